// company_named_host.cpp: hosts that spell a name read better on another
// line.
//
//   Spellings
//     std::vector<Units>  CompanySpellings(), WebLabels()
//     bool  FindMailHost(), FindWebNameLabel()
//     int   SchemeReadAsLetters(), WebLabelWord()
//     bool  IsBareHostWord()
//   Repairs
//     int   MendMailHostFromCompany()
//     int   MendWebHostFromCompany()
//     int   TakeWebNoteOfMailHost()
//     int   SettleHostsByCompanyLetters()   (with VoteOn, WriteSpelling)
//     int   MendCompanyBrandFromHosts()   (with HostsLabel, WordOfList, RespellBrandWord)

#include "engine/fields/second_pass/company_named_host.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/host_letter_shapes.h"
#include "engine/fields/second_pass/host_spelling_between.h"
#include "engine/fields/second_pass/latin_company.h"
#include "engine/fields/second_pass/mail_web_slots.h"
#include "engine/fields/second_pass/vocabulary_slot_words.h"
#include "engine/fields/second_pass/word_score_cache.h"
#include "engine/recognition/lexicon.h"
#include "engine/recognition/text_helpers.h"

namespace engine {

namespace {

using Units = std::vector<uint16_t>;

constexpr int kMostWords = 3;

// The first company slot without Chinese that ends in a company word, or -1.
int CompanySlot(const RecognitionResult* r) {
  const int count = std::min(r->count, kResultSlots);
  for (int i = 0; i < count; ++i) {
    const int n = SlotTextLength(r, i);
    if (r->FieldCode[i] == kHintCompany && n > 0 && !AnyCjkOrAbove(r->text[i], n) &&
        EndsWithCompanyWord(r->text[i], n)) {
      return i;
    }
  }
  return -1;
}

struct BrandWordSpan {
  int from, to;
};

// The company's first words (runs of two letters or more, company words
// left out), at most kMostWords, where they stand.
std::vector<BrandWordSpan> CompanyBrandWordSpans(const uint16_t* t, int n) {
  std::vector<BrandWordSpan> spans;
  for (int k = 0; k < n && static_cast<int>(spans.size()) < kMostWords;) {
    if (!IsLatinLetter(t[k])) {
      ++k;
      continue;
    }
    const int start = k;
    while (k < n && IsLatinLetter(t[k])) ++k;
    if (k - start >= 2 && !IsCompanyWord(t, start, k)) spans.push_back(BrandWordSpan{start, k});
  }
  return spans;
}

// The company's first words (CompanyBrandWordSpans) in lower case, or in
// their case as read.
std::vector<Units> CompanyWords(const uint16_t* t, int n, bool asRead = false) {
  std::vector<Units> words;
  for (const BrandWordSpan& span : CompanyBrandWordSpans(t, n)) {
    Units w;
    for (int j = span.from; j < span.to; ++j) w.push_back(asRead ? t[j] : ToLowerLatin(t[j]));
    words.push_back(w);
  }
  return words;
}

// Whether each of the company's first words (CompanyBrandWordSpans) is set
// in one case, or is a capital and small letters: a small letter after
// capitals ("SASAXlr") is a letter of the line misread.
bool BrandWordsWellCased(const uint16_t* t, int n) {
  for (const BrandWordSpan& span : CompanyBrandWordSpans(t, n)) {
    for (int j = span.from + 1; j + 1 < span.to; ++j) {
      if (IsUpperLatin(t[j]) != IsUpperLatin(t[j + 1])) return false;
    }
  }
  return true;
}

// The first word, and the first two and three written together and joined by
// '-', and the three with two of them written together.
std::vector<Units> CompanySpellings(const std::vector<Units>& words) {
  std::vector<Units> out;
  if (!words.empty()) out.push_back(words[0]);
  for (size_t k = 2; k <= words.size(); ++k) {
    Units together, hyphened;
    for (size_t j = 0; j < k; ++j) {
      if (j > 0) hyphened.push_back('-');
      together.insert(together.end(), words[j].begin(), words[j].end());
      hyphened.insert(hyphened.end(), words[j].begin(), words[j].end());
    }
    out.push_back(together);
    out.push_back(hyphened);
  }
  // three words, two of them written together ("acmetrade-systems")
  if (words.size() >= 3) {
    const Units& a = words[0];
    const Units& b = words[1];
    const Units& c = words[2];
    Units first(a), last(a);
    first.insert(first.end(), b.begin(), b.end());
    first.push_back('-');
    first.insert(first.end(), c.begin(), c.end());
    last.push_back('-');
    last.insert(last.end(), b.begin(), b.end());
    last.insert(last.end(), c.begin(), c.end());
    out.push_back(first);
    out.push_back(last);
  }
  return out;
}

// Whether label is spelling with one thin letter lost ("summt" of
// "summit"): small print merges an i or an l into its neighbour's cell.
bool LostThinLetter(const Units& label, const Units& spelling) {
  if (label.size() + 1 != spelling.size()) return false;
  for (size_t k = 0; k < spelling.size(); ++k) {
    const uint16_t c = spelling[k];
    if (c != 'i' && c != 'l' && c != 'j' && c != 't' && c != 'f' && c != 'r') continue;
    if (std::equal(label.begin(), label.begin() + static_cast<long>(k), spelling.begin()) &&
        std::equal(label.begin() + static_cast<long>(k), label.end(), spelling.begin() + static_cast<long>(k) + 1)) {
      return true;
    }
  }
  return false;
}

bool IsLabelUnit(uint16_t c) { return IsLowerLatin(c) || IsDigit(c) || c == '-'; }

// The labels of the first web address's host (code 8), in lower case, its
// scheme and path left out; none without a web address.
std::vector<Units> WebLabels(const RecognitionResult* r) {
  const int count = std::min(r->count, kResultSlots);
  for (int i = 0; i < count; ++i) {
    if (r->FieldCode[i] != kHintWeb || r->text[i][0] == 0) continue;
    const int n = SlotTextLength(r, i);
    int k = 0;
    for (int j = 0; j + 2 < n; ++j) {
      if (r->text[i][j] == ':' && r->text[i][j + 1] == '/' && r->text[i][j + 2] == '/') k = j + 3;
    }
    std::vector<Units> labels(1);
    for (; k < n && r->text[i][k] != '/'; ++k) {
      if (r->text[i][k] == '.') {
        labels.emplace_back();
      } else {
        labels.back().push_back(ToLowerLatin(r->text[i][k]));
      }
    }
    return labels;
  }
  return {};
}

// The first e-mail slot with text and the index of its one '@' (after its
// first unit); false when there is none, or it holds two.
bool FindMailHost(const RecognitionResult* r, int* mail, int* at) {
  const int count = std::min(r->count, kResultSlots);
  for (int i = 0; i < count; ++i) {
    if (r->FieldCode[i] != kHintMail || r->text[i][0] == 0) continue;
    const int n = SlotTextLength(r, i);
    *at = -1;
    for (int k = 0; k < n; ++k) {
      if (r->text[i][k] != '@') continue;
      if (*at >= 0) return false;
      *at = k;
    }
    *mail = i;
    return *at >= 1;
  }
  return false;
}

int CountLabels(const Units& host) { return 1 + static_cast<int>(std::count(host.begin(), host.end(), uint16_t{'.'})); }

// The name label of the web text t[0, n): the first label of its host (after
// a scheme, before a path) but a "www", as t[*first, *end). False when no
// label follows it (no host name).
bool FindWebNameLabel(const uint16_t* t, int n, int* first, int* end) {
  int start = 0;  // the host: start .. hostEnd - 1
  for (int j = 0; j + 2 < n; ++j) {
    if (t[j] == ':' && t[j + 1] == '/' && t[j + 2] == '/') {
      start = j + 3;
      break;
    }
  }
  int hostEnd = start;
  while (hostEnd < n && t[hostEnd] != '/') ++hostEnd;
  *first = start;
  while (*first < hostEnd) {
    int last = *first;
    while (last < hostEnd && t[last] != '.') ++last;
    const bool www = last - *first == 3 && ToLowerLatin(t[*first]) == 'w' && ToLowerLatin(t[*first + 1]) == 'w' &&
                     ToLowerLatin(t[*first + 2]) == 'w';
    if (!www) break;
    *first = last + 1;
  }
  *end = *first;
  while (*end < hostEnd && t[*end] != '.') ++*end;
  return *end < hostEnd;
}

}  // namespace

/*
 * MendMailHostFromCompany
 *   result   the result record
 * Notes:
 *   1. A company's e-mail host is most often its name, and the company line,
 *      set larger, is read better than the e-mail line; its letters are
 *      checked against each other by the word lists, the host's by nothing.
 *      One or two letters misread in a host label of the company's name
 *      ("qulllbrok" for a company "Quillbrook") are the company's spelling.
 *   2. The company line must end in a company word ("Co., Ltd."), so that it
 *      is a name and not another line typed as the company. A host naming
 *      one of its words stays.
 *   3. Two edits are allowed only for six letters or more, one for four or
 *      more: a short name is another name with one letter changed. One edit
 *      must be a letter for a letter and two leave the lengths at most one
 *      apart: a letter more or less at an end is a name of its own (an
 *      initial before a word, "tacme" beside "Acme"), but for a thin
 *      letter lost from a name of five letters or more ("summt" of
 *      "Summit"): small print merges an i or an l into its neighbour's cell,
 *      and a name one such letter shorter is rarely another name. A label
 *      that already spells the name is left as read; of spellings as near,
 *      the shorter is taken.
 *   4. The web address's host has the last word: a label it holds is left
 *      as read (the company line is the one misread then), and two edits
 *      are mended only when it holds the company's spelling.
 *   5. The units written past the old length take the last unit's box.
 *   6. Edits that are slips of letter shapes in small print (two touching
 *      letters read as one, "ri" as n, "vi" as w; a thin letter lost; a
 *      thin stem or an open curve read as its look-alike: LetterShapeEdits)
 *      are what the host's line gets wrong, while another name differs by
 *      any letters: one such slip mends a name of four letters or more
 *      ("axw" beside "Axvi Design Co."), two one of six or more
 *      ("pacifcpnme" beside "Pacific Prime Foods Co."), whatever the web
 *      host holds but the label as read. The company's words must be read
 *      in one case each (or a capital and small letters): a small letter
 *      among capitals ("SASAXlr") shows the company line misread, and its
 *      spelling is then no better than the host's.
 */
int MendMailHostFromCompany(RecognitionResult* result) {
  if (result == nullptr) return 0;
  const int company = CompanySlot(result);
  if (company < 0) return 0;
  int mail = -1, at = -1;
  if (!FindMailHost(result, &mail, &at)) return 0;
  uint16_t* t = result->text[mail];
  const int n = SlotTextLength(result, mail);
  int end = at + 1;  // the first label: at + 1 .. end - 1
  while (end < n && t[end] != '.') ++end;
  if (end == n || end == at + 1) return 0;
  Units label;
  for (int k = at + 1; k < end; ++k) {
    const uint16_t c = ToLowerLatin(t[k]);
    if (!IsLabelUnit(c)) return 0;
    label.push_back(c);
  }
  const std::vector<Units> words = CompanyWords(result->text[company], SlotTextLength(result, company));
  if (std::find(words.begin(), words.end(), label) != words.end()) return 0;  // one of its words
  const std::vector<Units> spellings = CompanySpellings(words);
  const bool wellCased = BrandWordsWellCased(result->text[company], SlotTextLength(result, company));
  int best = -1, bestEdits = 3;
  bool bestShaped = false;
  for (size_t s = 0; s < spellings.size(); ++s) {
    const Units& w = spellings[s];
    const int d = TextEditDistance(label.data(), static_cast<int>(label.size()), w.data(), static_cast<int>(w.size()));
    if (d == 0) return 0;
    const int size = static_cast<int>(w.size());
    const int longer = std::abs(size - static_cast<int>(label.size()));
    const bool letterForLetter = longer == 0 || (size >= 5 && LostThinLetter(label, w));
    const bool edited = !((d == 1 && (size < 4 || !letterForLetter)) || (d == 2 && (size < 6 || longer > 1)) || d > 2);
    // note 6: slips of letter shapes
    const int slips = size >= 4 && wellCased ? LetterShapeEdits(label, w) : -1;
    const bool shaped = slips >= 1 && slips <= (size >= 6 ? 2 : 1);
    if (!edited && !shaped) continue;
    const int edits = shaped ? slips : d;
    if (edits < bestEdits) {
      best = static_cast<int>(s);
      bestEdits = edits;
      bestShaped = shaped;
    }
  }
  if (best < 0) return 0;
  const Units& w = spellings[static_cast<size_t>(best)];
  const std::vector<Units> web = WebLabels(result);
  const bool webSaysLabel = std::find(web.begin(), web.end(), label) != web.end();
  const bool webSaysName = std::find(web.begin(), web.end(), w) != web.end();
  if (webSaysLabel || (bestEdits == 2 && !bestShaped && !webSaysName)) return 0;
  const int length = n - static_cast<int>(label.size()) + static_cast<int>(w.size());
  if (length > kSlotTextMax) return 0;
  Units mended(t, t + at + 1);
  mended.insert(mended.end(), w.begin(), w.end());
  mended.insert(mended.end(), t + end, t + n);
  for (int i = 0; i < length; ++i) {
    t[i] = mended[static_cast<size_t>(i)];
    if (i >= n) {
      result->charInfo[mail][i] = result->charInfo[mail][n - 1];
      result->charRect[mail][i] = result->charRect[mail][n - 1];
    }
  }
  for (int i = length; i < kSlotTextUnits; ++i) {
    t[i] = 0;
    result->charInfo[mail][i] = 0;
    result->charRect[mail][i] = SlotRect{};
  }
  return 1;
}

namespace {

// Note 5 of MendWebHostFromCompany: the name label t[first, end) that is a
// name of names (four letters or more) after one or two letters, the name
// being the e-mail host's first part too, loses those letters. True when
// the slot changed.
bool DropLettersBeforeCompanyName(RecognitionResult* result, int web, int first, int end,
                                  const std::vector<Units>& names, const std::vector<Units>& mailParts) {
  if (mailParts.empty()) return false;
  Units label;
  for (int j = first; j < end; ++j) {
    if (!IsLatinLetter(result->text[web][j])) return false;
    label.push_back(ToLowerLatin(result->text[web][j]));
  }
  for (const Units& w : names) {
    if (w.size() < 4 || label.size() <= w.size() || label.size() > w.size() + 2 || w != mailParts[0]) continue;
    if (!std::equal(w.begin(), w.end(), label.end() - static_cast<long>(w.size()))) continue;
    const int n = SlotTextLength(result, web);
    AddressUnits text(result->text[web], result->text[web] + n);
    const long cut = static_cast<long>(label.size() - w.size());
    text.erase(text.begin() + first, text.begin() + first + cut);
    return WriteSlotText(result, web, n, text);
  }
  return false;
}

}  // namespace

/*
 * MendWebHostFromCompany
 *   result   the result record
 * Notes:
 *   1. As for the e-mail host (MendMailHostFromCompany, note 1), a web host
 *      most often spells the company's name, and the company line is read
 *      better. A web host often joins a shortened word to the name by a
 *      hyphen ("acme-trd" for "Acme Trading"), so the label's hyphened
 *      parts are set against the company's words one by one.
 *   2. Only one letter for a letter, and only in a part of four letters or
 *      more: the length stays, and a short part is another word with one
 *      letter changed.
 *   3. The e-mail host has a say: a part it holds as read is left (the
 *      company line is the one misread then).
 *   4. But for a part holding one digit where the company's word has a
 *      letter ("crest6ak" beside "Crest Oak"): no name is so spelt, and
 *      the e-mail line, in the same face, misread the letter alike.
 *   5. A speck or an icon's edge before the host is read as a letter or two
 *      run into its name ("xacme.com"); a name may open with any letter,
 *      so they go only when the company's name and the e-mail host both
 *      spell the name without them.
 */
int MendWebHostFromCompany(RecognitionResult* result) {
  if (result == nullptr) return 0;
  const int company = CompanySlot(result);
  if (company < 0) return 0;
  const int count = std::min(result->count, kResultSlots);
  int web = -1;
  for (int i = 0; i < count && web < 0; ++i) {
    if (result->FieldCode[i] == kHintWeb && result->text[i][0] != 0) web = i;
  }
  if (web < 0) return 0;
  uint16_t* t = result->text[web];
  int first = 0, labelEnd = 0;
  if (!FindWebNameLabel(t, SlotTextLength(result, web), &first, &labelEnd)) return 0;
  const std::vector<Units> words = CompanyWords(result->text[company], SlotTextLength(result, company));
  std::vector<Units> mailParts;
  int mail = -1, at = -1;
  if (FindMailHost(result, &mail, &at)) {
    const int m = SlotTextLength(result, mail);
    mailParts.emplace_back();
    for (int k = at + 1; k < m; ++k) {
      const uint16_t c = ToLowerLatin(result->text[mail][k]);
      if (c == '.' || c == '-') {
        mailParts.emplace_back();
      } else {
        mailParts.back().push_back(c);
      }
    }
  }
  // the words alone, and the first two or three written together
  std::vector<Units> names = words;
  for (const Units& spelling : CompanySpellings(words)) {
    if (std::find(names.begin(), names.end(), spelling) == names.end()) names.push_back(spelling);
  }
  if (DropLettersBeforeCompanyName(result, web, first, labelEnd, names, mailParts)) return 1;  // note 5
  int mended = 0;
  for (int k = first; k < labelEnd;) {
    int partEnd = k;
    while (partEnd < labelEnd && t[partEnd] != '-') ++partEnd;
    Units part;
    int nonLetters = 0, digits = 0;
    for (int j = k; j < partEnd; ++j) {
      nonLetters += IsLatinLetter(t[j]) ? 0 : 1;
      digits += IsDigit(t[j]) ? 1 : 0;
      part.push_back(ToLowerLatin(t[j]));
    }
    // note 4: a digit for a letter is the same misreading on both lines
    const bool digitForLetter = nonLetters == 1 && digits == 1;
    const bool known = std::find(words.begin(), words.end(), part) != words.end() ||
                       (!digitForLetter && std::find(mailParts.begin(), mailParts.end(), part) != mailParts.end());
    if ((nonLetters == 0 || digitForLetter) && part.size() >= 4 && !known) {
      for (const Units& w : names) {
        if (w.size() != part.size() ||
            TextEditDistance(part.data(), static_cast<int>(part.size()), w.data(), static_cast<int>(w.size())) != 1) {
          continue;
        }
        for (int j = k; j < partEnd; ++j) {
          const uint16_t c = w[static_cast<size_t>(j - k)];
          t[j] = IsUpperLatin(t[j]) ? ToUpperLatin(c) : c;  // the case as read
        }
        ++mended;
        break;
      }
    }
    k = partEnd + 1;
  }
  return mended;
}

namespace {

// Note 4 of TakeWebNoteOfMailHost: t (blanks out, lower case) ends in host
// after two to six units opening with an h and holding a t and a p among the
// next four. Returns 2 for such a scheme with an s after its p ("https"), 1
// for one without, 0 when t is no such text.
int SchemeReadAsLetters(const Units& t, const Units& host) {
  if (t.size() < host.size() + 2 || t.size() > host.size() + 6) return 0;
  if (!std::equal(host.begin(), host.end(), t.end() - static_cast<long>(host.size()))) return 0;
  const size_t junk = t.size() - host.size();
  if (t[0] != 'h') return 0;
  size_t p = 0;
  bool letterT = false;
  for (size_t k = 1; k < junk && k < 5; ++k) {
    letterT = letterT || t[k] == 't';
    if (p == 0 && t[k] == 'p') p = k;
  }
  if (!letterT || p == 0) return 0;
  return p + 1 < junk && t[p + 1] == 's' ? 2 : 1;
}

// A unit the colon or a slash of a scheme is read as.
bool IsSchemeMark(uint16_t c) { return c == ':' || c == '/' || c == ';' || c == '.' || c == '|' || c == '\\'; }

// Note 7 of TakeWebNoteOfMailHost: t opens with "http" or "https", its h read
// as a b and its t as thin letters, and one to three of its marks. Returns
// the units of the scheme and marks (0 for none); *secure tells "https".
size_t SchemeWithMarks(const Units& t, bool* secure) {
  auto thin = [](uint16_t c) { return c == 't' || c == 'l' || c == 'f' || c == 'i' || c == '1'; };
  if (t.size() < 6 || (t[0] != 'h' && t[0] != 'b') || !thin(t[1]) || !thin(t[2]) || t[3] != 'p') return 0;
  size_t k = 4;
  *secure = t[k] == 's';
  if (*secure) ++k;
  const size_t marks = k;
  while (k < t.size() && k < marks + 3 && IsSchemeMark(t[k])) ++k;
  return k > marks ? k : 0;
}

// Whether rest is host with each of its stops read as one other unit, or
// every one lost, and nothing else apart ("acmeecom-cn" of "acme.com.cn").
bool HostWithStopsMisread(const Units& rest, const Units& host) {
  Units bare;
  for (uint16_t c : host) {
    if (c != '.') bare.push_back(c);
  }
  if (rest == bare) return true;
  if (rest.size() != host.size()) return false;
  for (size_t k = 0; k < host.size(); ++k) {
    if (host[k] != '.' && rest[k] != host[k]) return false;
    if (host[k] == '.' && !IsLatinOrDigit(rest[k]) && rest[k] != '-') return false;
  }
  return true;
}

// Note 5 of TakeWebNoteOfMailHost: text (n units) opens with a word of one
// or two units, the first a w, and a blank ("W: ", "Wt "). Returns the index
// after that blank, or 0.
int WebLabelWord(const uint16_t* text, int n) {
  if (n < 3 || ToLowerLatin(text[0]) != 'w') return 0;
  if (text[1] == ' ') return 2;
  return text[2] == ' ' && text[1] != '.' ? 3 : 0;
}

// Note 6 of TakeWebNoteOfMailHost: text (n units), blanks at its ends left
// out, is one word of a host's units only (letters, digits, '.', '-'),
// opening and ending with a letter or digit: "acme.neI", never "Acme House"
// nor ". acme".
bool IsBareHostWord(const uint16_t* text, int n) {
  int first = 0;
  while (first < n && text[first] == ' ') ++first;
  while (n > first && text[n - 1] == ' ') --n;
  if (n - first < 4) return false;
  for (int k = first; k < n; ++k) {
    const uint16_t c = text[k];
    if (!IsLatinOrDigit(c) && c != '.' && c != '-') return false;
  }
  return IsLatinOrDigit(text[first]) && IsLatinOrDigit(text[n - 1]);
}


// Note 8 of TakeWebNoteOfMailHost: t (blanks out, lower case) holds a run of
// three or four letters, two of them at least a w or a v but not "www" as
// printed, then a stop or a comma, with at most eight units before the run
// ("wyvw.", "x.avpw.", "webstewyvw."). Returns the index after that stop,
// or 0.
size_t WwwRunReadAsLetters(const Units& t) {
  for (size_t p = 0; p <= 8 && p < t.size(); ++p) {
    for (const size_t run : {size_t{4}, size_t{3}}) {
      if (p + run >= t.size() || (t[p + run] != '.' && t[p + run] != ',')) continue;
      int wide = 0;
      bool letters = true;
      for (size_t k = p; k < p + run; ++k) {
        letters = letters && IsLowerLatin(t[k]);
        wide += t[k] == 'w' || t[k] == 'v' ? 1 : 0;
      }
      const bool printed = run == 3 && t[p] == 'w' && t[p + 1] == 'w' && t[p + 2] == 'w';  // read well: not this rule's
      if (letters && wide >= 2 && !printed) return p + run + 1;
    }
  }
  return 0;
}

// Note 8 of TakeWebNoteOfMailHost: rest with its stops and commas left out,
// nothing but letters, digits and hyphens; empty when it holds another unit.
Units BareHostLetters(const Units& rest) {
  Units bare;
  for (uint16_t c : rest) {
    if (c == '.' || c == ',') continue;
    if (!IsLowerLatin(c) && !IsDigit(c) && c != '-') return {};
    bare.push_back(c);
  }
  return bare;
}

// Note 8 of TakeWebNoteOfMailHost: t (blanks out, lower case) holds a
// "www" read as other letters (WwwRunReadAsLetters) and after it the host's
// letters, stops and commas aside, within a third of host's in edits.
bool WwwRunBeforeMailHost(const Units& t, const Units& host) {
  const size_t after = WwwRunReadAsLetters(t);
  if (after == 0) return false;
  const Units bare = BareHostLetters(Units(t.begin() + static_cast<long>(after), t.end()));
  const Units bareHost = BareHostLetters(host);
  if (bare.empty() || bareHost.empty()) return false;
  const int d = TextEditDistance(bare.data(), static_cast<int>(bare.size()), bareHost.data(),
                                 static_cast<int>(bareHost.size()));
  return 3 * d <= static_cast<int>(bareHost.size());
}

}  // namespace

/*
 * TakeWebNoteOfMailHost
 *   result   the result record
 * Returns 1 when a note became the web address, else 0.
 * Notes:
 *   1. A company's web site is most often on its e-mail host, and a web line
 *      set after an icon in small rounded print is read worse than the
 *      e-mail line ("www.qulllbrook.)p" for "www.quillbrook.jp"); the reading of
 *      the host name then fails and the line stays a note. Its "www." is
 *      read well (three like letters and a stop), and says the line is a
 *      web address; the e-mail host, near enough, says which.
 *   2. Near enough: as many labels, and no more edits than a third of the
 *      host's length; another host ("www.acme.com" beside a free mail
 *      service's address) is far.
 *   3. A card with a web address already typed is left alone.
 *   4. A note that is the e-mail host as read, after a scheme whose colon
 *      and slashes were read as letters ("htpf yfkj.cn"-like: an h, then a t
 *      and a p among the next four units, six units at most before the
 *      host), is the web address on that host with its scheme.
 *   5. So is a note that opens with a web label read as a short word ("W:",
 *      "Wt") and a blank, the rest near the e-mail host: the address is that
 *      host, with no "www." the note did not show.
 *   6. And so is a note that is a host by itself, one word of a host's units
 *      near the e-mail host: a web address printed without "www." or a label
 *      ("acme.net" under "jo@acme.net"), a letter of it misread ("acme.neI").
 *      A short line of small print at the card's foot is read so, where the
 *      e-mail line above it is read well.
 *   7. And so is a note that opens with "http" or "https" read with its
 *      look-alikes (a b for the h, thin letters for the t) and one to three
 *      of its marks (a colon or slash read so), followed by the e-mail host
 *      letter for letter but for its stops, each read as one other unit or
 *      all lost ("bttp: acmeecom-cn"): the scheme's shape says web address,
 *      the e-mail host says which.
 *   8. And so is a note whose "www" was read as other letters, two of them
 *      at least a w or a v ("wyvw.", "avpw."), after at most a label word
 *      ("Website" misread), its host's stops lost or read as commas
 *      ("wyvw.acmefoodsjp"): the host's letters, stops aside, within a
 *      third of the e-mail host's in edits, say which host; the address is
 *      "www." and the e-mail host. Small print at a card's foot loses the
 *      stops and blurs the w's to v's and y's where the e-mail line above
 *      it is read well.
 */
int TakeWebNoteOfMailHost(RecognitionResult* result) {
  if (result == nullptr || !WebLabels(result).empty()) return 0;
  int mail = -1, at = -1;
  if (!FindMailHost(result, &mail, &at)) return 0;
  const int mailLength = SlotTextLength(result, mail);
  Units host;
  for (int k = at + 1; k < mailLength; ++k) host.push_back(ToLowerLatin(result->text[mail][k]));
  if (CountLabels(host) < 2) return 0;
  const int count = std::min(result->count, kResultSlots);
  for (int i = 0; i < count; ++i) {
    const int n = SlotTextLength(result, i);
    if (result->FieldCode[i] != kNoteFieldCode || n == 0 || AnyCjkOrAbove(result->text[i], n)) continue;
    Units t;
    for (int k = 0; k < n; ++k) {
      if (result->text[i][k] != ' ') t.push_back(ToLowerLatin(result->text[i][k]));
    }
    static const uint16_t kWww[] = {'w', 'w', 'w', '.'};
    const auto www = std::search(t.begin(), t.end(), std::begin(kWww), std::end(kWww));
    Units web(std::begin(kWww), std::end(kWww));
    Units rest;
    if (www != t.end() && www - t.begin() <= 3) {
      rest.assign(www + 4, t.end());
    } else if (const int label = WebLabelWord(result->text[i], n); label > 0) {
      // note 5: a web label read as a short word, the host after it
      web.clear();
      for (int k = label; k < n; ++k) {
        if (result->text[i][k] != ' ') rest.push_back(ToLowerLatin(result->text[i][k]));
      }
    } else if (const int scheme = SchemeReadAsLetters(t, host); scheme != 0) {
      // note 4: a scheme whose marks were read as letters, the host itself
      web = AsciiUnits(scheme == 2 ? "https://" : "http://");
      rest.assign(t.end() - static_cast<long>(host.size()), t.end());
    } else if (bool secure = false; SchemeWithMarks(t, &secure) > 0 &&
               HostWithStopsMisread(Units(t.begin() + static_cast<long>(SchemeWithMarks(t, &secure)), t.end()), host)) {
      // note 7: a scheme read with look-alikes, the host's stops misread
      web = AsciiUnits(secure ? "https://" : "http://");
      rest = host;
    } else if (WwwRunBeforeMailHost(t, host)) {
      // note 8: a "www" read as other letters, the host's stops lost
      rest = host;
    } else if (IsBareHostWord(result->text[i], n)) {
      // note 6: the host by itself
      web.clear();
      rest = t;
    } else {
      continue;
    }
    const int d = TextEditDistance(rest.data(), static_cast<int>(rest.size()), host.data(), static_cast<int>(host.size()));
    if (CountLabels(rest) != CountLabels(host) || 3 * d > static_cast<int>(host.size())) continue;
    web.insert(web.end(), host.begin(), host.end());
    if (static_cast<int>(web.size()) > kSlotTextMax) return 0;
    for (int k = 0; k < kSlotTextUnits; ++k) {
      const bool inside = k < static_cast<int>(web.size());
      result->text[i][k] = inside ? web[static_cast<size_t>(k)] : 0;
      if (k >= n) {
        result->charInfo[i][k] = inside ? result->charInfo[i][n - 1] : 0;
        result->charRect[i][k] = inside ? result->charRect[i][n - 1] : SlotRect{};
      }
    }
    result->FieldCode[i] = kHintWeb;
    return 1;
  }
  return 0;
}

namespace {

// The first label of the e-mail host when the web host's name label is the
// same, its hyphens left out; empty otherwise.
Units HostsLabel(const RecognitionResult* r) {
  int mail = -1, at = -1;
  if (!FindMailHost(r, &mail, &at)) return {};
  const int n = SlotTextLength(r, mail);
  Units label;
  for (int k = at + 1; k < n && r->text[mail][k] != '.'; ++k) label.push_back(ToLowerLatin(r->text[mail][k]));
  const std::vector<Units> web = WebLabels(r);
  const size_t name = !web.empty() && web[0] == Units{'w', 'w', 'w'} ? 1 : 0;
  if (label.empty() || name >= web.size() || web[name] != label) return {};
  label.erase(std::remove(label.begin(), label.end(), uint16_t{'-'}), label.end());
  return label;
}

// Whether label[at, at + the word's length) spells the word t[w] in small
// letters.
bool LabelSpellsWordAt(const Units& label, size_t at, const uint16_t* t, const BrandWordSpan& w) {
  const size_t length = static_cast<size_t>(w.to - w.from);
  if (at + length > label.size()) return false;
  for (size_t k = 0; k < length; ++k) {
    if (label[at + k] != ToLowerLatin(t[w.from + static_cast<int>(k)])) return false;
  }
  return true;
}

// Edits between letters and the word t[w] in small letters, or -1 when
// either is too long to measure or the letters hold another unit.
int LabelEditsFromWord(const Units& letters, const uint16_t* t, const BrandWordSpan& w) {
  const int m = static_cast<int>(letters.size()), n = w.to - w.from;
  if (m > kEditDistanceMaxLength || n > kEditDistanceMaxLength) return -1;
  uint8_t a[kEditDistanceMaxLength] = {}, b[kEditDistanceMaxLength] = {};
  for (int k = 0; k < m; ++k) {
    if (!IsLowerLatin(letters[static_cast<size_t>(k)])) return -1;
    a[k] = static_cast<uint8_t>(letters[static_cast<size_t>(k)]);
  }
  for (int k = 0; k < n; ++k) b[k] = static_cast<uint8_t>(ToLowerLatin(t[w.from + k]));
  EditDistanceResult d{};
  EditDistance(a, m, b, n, &d);
  return d.distance;
}

// Whether the word t[w] is a word of latinWords (null: none is).
bool WordOfList(const uint16_t* t, const BrandWordSpan& w, const Lexicon* latinWords) {
  if (latinWords == nullptr) return false;
  TinyString s;
  for (int k = w.from; k < w.to; ++k) s.push_back(t[k]);
  return LexiconContainsUpper(*latinWords, s) > 0;
}

// Writes letters over the word spans[odd] of slot c in the word's case
// (capitals when most of its letters are; a capital first when it opens with
// one or a later word does).
void RespellBrandWord(RecognitionResult* r, int c, const std::vector<BrandWordSpan>& spans, size_t odd, const Units& letters) {
  const uint16_t* t = r->text[c];
  const BrandWordSpan w = spans[odd];
  int capitals = 0;
  for (int k = w.from; k < w.to; ++k) capitals += IsUpperLatin(t[k]) ? 1 : 0;
  const bool allCapitals = 2 * capitals > w.to - w.from;
  bool capitalised = IsUpperLatin(t[w.from]);
  for (size_t j = odd + 1; j < spans.size(); ++j) capitalised = capitalised || IsUpperLatin(t[spans[j].from]);
  RebuiltSlot out;
  const int n = SlotTextLength(r, c);
  for (int k = 0; k < w.from; ++k) out.Push(r, c, k, t[k]);
  for (size_t q = 0; q < letters.size(); ++q) {
    const uint16_t letter = letters[q];
    const uint16_t written = allCapitals || (q == 0 && capitalised) ? ToUpperLatin(letter) : letter;
    const int at = std::min(w.from + static_cast<int>(q), w.to - 1);
    out.Push(r, c, at, written);
  }
  for (int k = w.to; k < n; ++k) out.Push(r, c, k, t[k]);
  out.WriteTo(r, c);
}

}  // namespace

/*
 * MendCompanyBrandFromHosts
 * See the header.
 */
int MendCompanyBrandFromHosts(RecognitionResult* result, const Lexicon* latinWords) {
  if (result == nullptr) return 0;
  const int c = CompanySlot(result);
  const Units label = c < 0 ? Units{} : HostsLabel(result);
  if (label.empty()) return 0;
  const uint16_t* t = result->text[c];
  const std::vector<BrandWordSpan> spans = CompanyBrandWordSpans(t, SlotTextLength(result, c));
  for (size_t words = 1; words <= spans.size(); ++words) {
    for (size_t odd = 0; odd < words; ++odd) {
      size_t head = 0, tail = label.size();
      bool spelled = true;
      for (size_t j = 0; j < odd && spelled; ++j) {
        spelled = LabelSpellsWordAt(label, head, t, spans[j]);
        head += static_cast<size_t>(spans[j].to - spans[j].from);
      }
      for (size_t j = words - 1; j > odd && spelled; --j) {
        const size_t length = static_cast<size_t>(spans[j].to - spans[j].from);
        spelled = tail >= head + length && LabelSpellsWordAt(label, tail - length, t, spans[j]);
        tail -= spelled ? length : 0;
      }
      if (!spelled || tail < head + 3) continue;
      const Units letters(label.begin() + static_cast<long>(head), label.begin() + static_cast<long>(tail));
      const int edits = LabelEditsFromWord(letters, t, spans[odd]);
      if (edits == 0) return 0;  // the company spells the hosts' name
      const int longer = std::max(static_cast<int>(letters.size()), spans[odd].to - spans[odd].from);
      const bool cut = static_cast<int>(letters.size()) != spans[odd].to - spans[odd].from;  // note 4
      if (edits < 0 || edits > 2 || 3 * edits > longer || !cut) continue;
      if (WordOfList(t, spans[odd], latinWords)) return 0;  // note 3: read as a word
      RespellBrandWord(result, c, spans, odd, letters);
      return 1;
    }
  }
  return 0;
}

namespace {

// How a spelling stands to the two hosts' labels of its length, letter by
// letter.
struct LabelVote {
  int mailOff = 0;    // letters where the e-mail's label differs from the spelling
  int webOff = 0;     // letters where the web's label differs from it
  int neither = 0;    // letters where neither label holds the spelling's
  int against = 0;    // letters where both labels hold another one
};

// Whether the company's letter as read is an i and the host's an l or a 1:
// the i's dot, lost in small print, was seen on the company line; or the
// company is set in capitals (capitals: its I stands for a small i, as no
// small l stands among capitals).
bool LostDotOfI(uint16_t company, uint16_t host, bool capitals) {
  return (company == 'i' || (capitals && company == 'I')) && (host == 'l' || host == '1');
}

// Whether every letter of spelling is a capital.
bool AllCapitals(const Units& spelling) {
  for (const uint16_t c : spelling) {
    if (!IsUpperLatin(c)) return false;
  }
  return !spelling.empty();
}

// Whether label (small letters) holds an i where spelling, of its length,
// holds an l: the spelling lost a dot the label's line kept (note 6).
bool HoldsDotSpellingLost(const Units& spelling, const Units& label) {
  if (spelling.size() != label.size()) return false;
  for (size_t k = 0; k < spelling.size(); ++k) {
    if (label[k] == 'i' && ToLowerLatin(spelling[k]) == 'l') return true;
  }
  return false;
}

// spelling in the company's case as read; mail and web in lower case.
LabelVote VoteOn(const Units& spelling, const Units& mail, const Units& web) {
  LabelVote v;
  const bool capitals = AllCapitals(spelling);
  for (size_t k = 0; k < spelling.size(); ++k) {
    const uint16_t letter = ToLowerLatin(spelling[k]);
    const bool mailOff = mail[k] != letter, webOff = web[k] != letter;
    v.mailOff += mailOff ? 1 : 0;
    v.webOff += webOff ? 1 : 0;
    v.neither += mailOff && webOff ? 1 : 0;
    v.against += mailOff && webOff && mail[k] == web[k] && !LostDotOfI(spelling[k], mail[k], capitals) ? 1 : 0;
    v.against += spelling[k] == 'l' && (mail[k] == 'i' || web[k] == 'i') ? 1 : 0;  // note 6
  }
  return v;
}

// Writes spelling over t[from, from + its length), each letter in the case
// it was read in.
void WriteSpelling(uint16_t* t, int from, const Units& spelling) {
  for (size_t k = 0; k < spelling.size(); ++k) {
    uint16_t& c = t[from + static_cast<int>(k)];
    const uint16_t letter = ToLowerLatin(spelling[k]);
    c = IsUpperLatin(c) ? ToUpperLatin(letter) : letter;
  }
}

}  // namespace

/*
 * SettleHostsByCompanyLetters
 *   result   the result record
 * Notes:
 *   1. The company line, the e-mail host and the web host are three
 *      readings of one name; where the two hosts differ from each other,
 *      letter by letter, the company line tells which holds the printed
 *      letter. Two lines agreeing on a letter the company does not hold
 *      outvote it: the company's spelling is then no reading of the host.
 *   2. One letter may be misread on both hosts alike ("k" and "4" for an
 *      "l"); no more, and each host within a quarter of its letters (one
 *      for a short name) of the spelling.
 *   3. Without this the repairs that take one host's label from the other
 *      copy a misread letter of the worse line over the right one
 *      ("fumen.net" over "lumen.net" beside "Lumen Inc.").
 *   4. But a small i the company line holds, where both hosts hold an l or
 *      a 1, is the printed letter: the hosts, set smaller, lose the i's
 *      dot alike, while no misreading adds a dot to an l. The hosts may
 *      then agree ("vovl.co.jp" on both beside "Vovi Corp."). So is the I
 *      of a company name set in capitals ("vovl.jp" beside "VOVI CORP."):
 *      no small l stands among capitals.
 *   5. Labels that no spelling of their length settles (of other lengths,
 *      or both of another length than the name) are settled by their edits
 *      off a spelling
 *      (SpellingBetweenReadings): each takes the one spelling that explains
 *      both readings, no misreading shared.
 *   6. The other way round, a small l the company line holds where a host
 *      holds an i is no reading of that host: the company line lost the
 *      dot its host kept ("luxixi.com" beside "Luxlxi Inc."), so that
 *      spelling settles nothing.
 */
int SettleHostsByCompanyLetters(RecognitionResult* result) {
  if (result == nullptr) return 0;
  const int company = CompanySlot(result);
  int mail = -1, at = -1;
  if (company < 0 || !FindMailHost(result, &mail, &at)) return 0;
  const int count = std::min(result->count, kResultSlots);
  int web = -1;
  for (int i = 0; i < count && web < 0; ++i) {
    if (result->FieldCode[i] == kHintWeb && result->text[i][0] != 0) web = i;
  }
  int webFirst = 0, webEnd = 0;
  if (web < 0 || !FindWebNameLabel(result->text[web], SlotTextLength(result, web), &webFirst, &webEnd)) return 0;
  const int mailLength = SlotTextLength(result, mail);
  int mailEnd = at + 1;
  while (mailEnd < mailLength && result->text[mail][mailEnd] != '.') ++mailEnd;
  if (mailEnd == mailLength) return 0;
  Units mailLabel, webLabel;
  for (int k = at + 1; k < mailEnd; ++k) mailLabel.push_back(ToLowerLatin(result->text[mail][k]));
  for (int k = webFirst; k < webEnd; ++k) webLabel.push_back(ToLowerLatin(result->text[web][k]));
  const std::vector<Units> words = CompanyWords(result->text[company], SlotTextLength(result, company), true);
  const int most = std::max(1, static_cast<int>(mailLabel.size()) / 4);  // note 2
  for (const Units& spelling : CompanySpellings(words)) {
    if (spelling.size() != mailLabel.size() || webLabel.size() != mailLabel.size() || mailLabel.size() < 4) continue;
    const LabelVote v = VoteOn(spelling, mailLabel, webLabel);
    if (v.mailOff == 0 && v.webOff == 0) return 0;
    if (v.against > 0 || v.neither > 1 || v.mailOff > most || v.webOff > most) continue;
    if (v.mailOff > 0) WriteSpelling(result->text[mail], at + 1, spelling);
    if (v.webOff > 0) WriteSpelling(result->text[web], webFirst, spelling);
    return (v.mailOff > 0 ? 1 : 0) + (v.webOff > 0 ? 1 : 0);
  }
  // note 5: no spelling of the labels' length settles them
  const std::vector<Units> spellings = CompanySpellings(CompanyWords(result->text[company], SlotTextLength(result, company)));
  const int pick = SpellingBetweenReadings(mailLabel, webLabel, spellings);
  if (pick < 0) return 0;
  const Units& spelling = spellings[static_cast<size_t>(pick)];
  if (HoldsDotSpellingLost(spelling, mailLabel) || HoldsDotSpellingLost(spelling, webLabel)) return 0;  // note 6
  const int webLength = SlotTextLength(result, web);
  Units mailText(result->text[mail], result->text[mail] + at + 1), webText(result->text[web], result->text[web] + webFirst);
  mailText.insert(mailText.end(), spelling.begin(), spelling.end());
  mailText.insert(mailText.end(), result->text[mail] + mailEnd, result->text[mail] + mailLength);
  webText.insert(webText.end(), spelling.begin(), spelling.end());
  webText.insert(webText.end(), result->text[web] + webEnd, result->text[web] + webLength);
  return (WriteSlotText(result, mail, mailLength, mailText) ? 1 : 0) +
         (WriteSlotText(result, web, webLength, webText) ? 1 : 0);
}

}  // namespace engine
