// mail_web_host_company.cpp: the host of an e-mail or web address spelt
// from the company's Chinese name.
//
//   void                      CardWordsOf()
//   void                      CardHostLabelsOf()
//   std::vector<std::string>  CompanyHostSpellings()
//   int                       MendHostFromCompany()
//   int                       AgreeHostsOnCompany()

#include "engine/fields/second_pass/mail_web_host_company.h"

#include <algorithm>

#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/mail_web_slots.h"
#include "engine/fields/second_pass/mail_web_spelling.h"
#include "engine/fields/second_pass/word_score_cache.h"
#include "engine/recognition/mail_web_address.h"

namespace engine {

namespace {

constexpr int kShortestRun = 2;
constexpr int kLongestRun = 6;
// Spellings of one run of characters (characters read more than one way).
constexpr int kRunSpellings = 4;
// The fewest cells of a host label read again.
constexpr int kShortestLabel = 3;

bool IsOpeningBracket(uint16_t c) { return c == '(' || c == 0xFF08; }
bool IsClosingBracket(uint16_t c) { return c == ')' || c == 0xFF09; }

// Whether the label's cells read, case aside, as a generic top-level name
// ("com" of ".com.cn") or "www": names no company's host is spelt from.
bool IsFixedLabel(const LineContext* ctx, const std::vector<int>& label) {
  uint16_t units[4];
  const int n = static_cast<int>(label.size());
  if (n > 4) return false;
  for (int k = 0; k < n; ++k) units[k] = ToLowerLatin(ctx->path.items[label[k]].code);
  const bool www = n == 3 && units[0] == 'w' && units[1] == 'w' && units[2] == 'w';
  return www || IsCommonTopLevel(units, n);
}

// The fewest w cells opening a web label that are its "www" run in
// ("wwwacme" of "www.acme"), and the fewest cells left after them.
constexpr int kRunInWww = 3;
constexpr int kLeftAfterWww = 5;

// Leaves out of a web host's label the w cells opening it, three or more, when
// five cells or more follow: the "www" prefix (with its stop, or the scheme's
// marks, read as w) run into the host's first label, which is no part of the
// company's name.
void DropRunInWww(const LineContext* ctx, std::vector<int>* label) {
  size_t w = 0;
  while (w < label->size() && ToLowerLatin(ctx->path.items[(*label)[w]].code) == 'w') ++w;
  if (w < kRunInWww || label->size() < w + kLeftAfterWww) return;
  label->erase(label->begin(), label->begin() + static_cast<std::ptrdiff_t>(w));
}

// The index of the '@' on the path, or -1.
int AtSign(const LineContext* ctx) {
  for (int i = 0; i < static_cast<int>(ctx->path.count); ++i) {
    if (ctx->path.items[i].code == '@') return i;
  }
  return -1;
}

// The host of a web text: [*start, *end) after a scheme and "www.", up to
// its path.
void WebHostSpan(const uint16_t* t, int n, int* start, int* end) {
  auto opens = [&](int from, const char* word) {
    for (int k = 0; word[k] != 0; ++k) {
      if (from + k >= n || ToLowerLatin(t[from + k]) != static_cast<uint16_t>(word[k])) return false;
    }
    return true;
  };
  int s = opens(0, "https://") ? 8 : (opens(0, "http://") ? 7 : 0);
  if (opens(s, "www.")) s += 4;
  int e = s;
  while (e < n && t[e] != '/') ++e;
  *start = s;
  *end = e;
}

// The labels of t[from, end) split at full stops, lower case.
std::vector<std::string> SplitHost(const uint16_t* t, int from, int end) {
  std::vector<std::string> labels(1);
  for (int k = from; k < end; ++k) {
    if (t[k] == '.') {
      labels.emplace_back();
    } else {
      labels.back().push_back(static_cast<char>(t[k] < 128 ? ToLowerLatin(t[k]) : '?'));
    }
  }
  return labels;
}

// Writes labels joined by full stops over t[from, end) of slot s (n units).
void RewriteHost(RecognitionResult* result, int s, int n, int from, int end, const std::vector<std::string>& labels) {
  AddressUnits text(result->text[s], result->text[s] + from);
  for (size_t k = 0; k < labels.size(); ++k) {
    if (k > 0) text.push_back('.');
    for (const char c : labels[k]) text.push_back(static_cast<uint16_t>(c));
  }
  text.insert(text.end(), result->text[s] + end, result->text[s] + n);
  WriteSlotText(result, s, n, text);
}

int EditDistanceOf(const std::string& a, const std::string& b) {
  const AddressUnits x(a.begin(), a.end()), y(b.begin(), b.end());
  return TextEditDistance(x.data(), static_cast<int>(x.size()), y.data(), static_cast<int>(y.size()));
}

// Adds to words the labels of t[from, end) but the last that may spell a
// company's name (CardWordsOf).
void AddHostLabels(const uint16_t* t, int from, int end, CardWords* words) {
  const std::vector<std::string> labels = SplitHost(t, from, end);
  for (size_t k = 0; k + 1 < labels.size() && words->hostLabelCount < kMaxHostLabels; ++k) {
    const std::string& l = labels[k];
    const AddressUnits units(l.begin(), l.end());
    const bool letters = std::all_of(l.begin(), l.end(), [](char c) { return c >= 'a' && c <= 'z'; });
    if (!letters || l.size() < kShortestLabel || l.size() > kMaxHostLabelLetters || l == "www" ||
        IsCommonTopLevel(units.data(), static_cast<int>(units.size()))) {
      continue;
    }
    char(*held)[kMaxHostLabelLetters + 1] = words->hostLabels + words->hostLabelCount;
    if (std::find_if(words->hostLabels, held, [&](const char* h) { return l == h; }) != held) continue;
    std::copy(l.begin(), l.end(), words->hostLabels[words->hostLabelCount]);
    words->hostLabels[words->hostLabelCount++][l.size()] = 0;
  }
}

}  // namespace

void CardHostLabelsOf(const RecognitionResult* result, CardWords* words) {
  words->hostLabelCount = 0;
  int mail = -1, at = -1;
  if (FindMailAddress(result, &mail, &at)) {
    AddHostLabels(result->text[mail], at + 1, SlotTextLength(result, mail), words);
  }
  const int web = FindWebSlot(result);
  if (web < 0) return;
  int start = 0, end = 0;
  WebHostSpan(result->text[web], SlotTextLength(result, web), &start, &end);
  AddHostLabels(result->text[web], start, end, words);
}

/*
 * CardWordsOf
 * Notes:
 *   1. The city a company name carries in brackets ("永盛建筑（郑州）") is no
 *      part of its host; a city before the name ("济南长城") is, as a run, no
 *      worse than any other and is kept.
 */
void CardWordsOf(const RecognitionResult* result, CardWords* words) {
  CardNameWordsOf(result, &words->name);
  words->companyLength = 0;
  words->hostLabelCount = 0;
  if (result == nullptr) return;
  const int count = std::clamp(result->count, 0, kResultSlots);
  for (int s = 0; s < count; ++s) {
    if (result->FieldCode[s] != kHintCompany) continue;
    int n = 0, depth = 0;
    for (int k = 0; k < kSlotTextMax && result->text[s][k] != 0 && n < kMaxCompanyChars; ++k) {
      const uint16_t c = result->text[s][k];
      if (IsOpeningBracket(c)) {
        ++depth;
      } else if (IsClosingBracket(c)) {
        depth = std::max(depth - 1, 0);
      } else if (depth == 0 && c >= kFirstCjk) {
        words->company[n++] = c;
      }
    }
    if (n < kShortestRun) continue;
    words->companyLength = n;
    return;
  }
}

std::vector<std::string> CompanyHostSpellings(const uint16_t* chars, int n) {
  std::vector<std::string> out;
  for (int a = 0; a < n; ++a) {
    for (int len = kShortestRun; len <= kLongestRun && a + len <= n; ++len) {
      for (const std::string& s : PinyinSpellings(chars + a, len, kRunSpellings)) {
        for (const bool initials : {false, true}) {
          const std::string letters = SpellingLetters(s.c_str(), initials ? SpellingForm::kInitials : SpellingForm::kWhole);
          if (std::find(out.begin(), out.end(), letters) == out.end()) out.push_back(letters);
        }
      }
    }
  }
  return out;
}

/*
 * MendHostFromCompany
 * Notes:
 *   1. A label is the run of cells between marks ('.', '-', '/', ':', '@',
 *      blanks) that a full stop follows: the last label, a top-level name,
 *      is never a company's; nor is a web path's part after the host (the
 *      first '/' after a full stop ends the host), a generic top-level name
 *      before a country's (".com.cn") or a "www".
 *   2. Only letters the cells' readings allow are written, by the rules of
 *      the user part (ReadCellsAsSpelling), no digits after.
 *   3. A label the company's name does not spell whole may open with it, a
 *      word of the trade run in after ("changchengtech", "baichuanit"): the name's
 *      whole pinyin is then read from the label's first cells.
 *   4. A web host's first label may hold the "www" before it, its stop (and
 *      the scheme's marks) read as w ("wwwwchamgchengtech"): those w cells are
 *      left out of the label read.
 */
int MendHostFromCompany(LineContext* ctx, const CardWords* words) {
  if (ctx == nullptr || words == nullptr || words->companyLength < kShortestRun || ctx->isCjk) return 0;
  if (ctx->fieldCode != kHintMail && ctx->fieldCode != kHintWeb) return 0;
  int first = 0;
  if (ctx->fieldCode == kHintMail) {
    first = AtSign(ctx) + 1;
    if (first <= 0) return 0;
  }
  const std::vector<std::string> spellings = CompanyHostSpellings(words->company, words->companyLength);
  auto isMark = [](uint16_t c) { return c == '.' || c == '-' || c == '/' || c == ':' || c == '@' || c == ' '; };
  int changed = 0;
  bool stopSeen = false;
  for (int i = first; i < static_cast<int>(ctx->path.count); ++i) {
    std::vector<int> label;
    for (; i < static_cast<int>(ctx->path.count) && !isMark(ctx->path.items[i].code); ++i) label.push_back(i);
    if (i >= static_cast<int>(ctx->path.count)) break;
    const uint16_t mark = ctx->path.items[i].code;
    if (mark == '/' && stopSeen) break;  // the path
    stopSeen = stopSeen || mark == '.';
    if (mark != '.' || static_cast<int>(label.size()) < kShortestLabel || IsFixedLabel(ctx, label)) continue;
    if (ctx->fieldCode == kHintWeb) DropRunInWww(ctx, &label);
    SpellingRead read = ReadCellsAsSpelling(ctx, label, spellings, false);
    if (!read.changed) read = ReadCellsAsSpelling(ctx, label, spellings, false, false, true);
    if (!read.changed) continue;
    i -= read.removed;
    ++changed;
  }
  return changed;
}

/*
 * AgreeHostsOnCompany
 * Notes:
 *   1. A company's e-mail and web hosts are mostly one name, and the two
 *      lines misread it each their own way ("jiaxin" beside "jiaxjn"); the
 *      record-level repair that gives the e-mail the web's labels
 *      (MendMailHostFromWeb) would carry the web's misreading over. The one
 *      that spells the company's name is the name.
 *   2. Labels shorter than three letters ("en", "hq") and the top-level name
 *      are left alone, as are labels more than two edits apart (two names)
 *      or of lengths two or more apart (a label that took in its neighbour
 *      over a stop read as '-' or lost: "m-acme", "enacme").
 */
int AgreeHostsOnCompany(RecognitionResult* result) {
  if (result == nullptr) return 0;
  int mail = -1, at = -1;
  const int web = FindWebSlot(result);
  if (web < 0 || !FindMailAddress(result, &mail, &at)) return 0;
  CardWords words;
  CardWordsOf(result, &words);
  if (words.companyLength < kShortestRun) return 0;
  const std::vector<std::string> spellings = CompanyHostSpellings(words.company, words.companyLength);
  auto spelt = [&](const std::string& label) { return std::find(spellings.begin(), spellings.end(), label) != spellings.end(); };

  const int mailLength = SlotTextLength(result, mail), webLength = SlotTextLength(result, web);
  int webStart = 0, webEnd = 0;
  WebHostSpan(result->text[web], webLength, &webStart, &webEnd);
  std::vector<std::string> m = SplitHost(result->text[mail], at + 1, mailLength);
  std::vector<std::string> w = SplitHost(result->text[web], webStart, webEnd);
  int changedMail = 0, changedWeb = 0;
  for (size_t k = 2; k <= std::min(m.size(), w.size()); ++k) {
    std::string& a = m[m.size() - k];
    std::string& b = w[w.size() - k];
    const size_t longer = std::max(a.size(), b.size()), shorter = std::min(a.size(), b.size());
    if (a == b || shorter < kShortestLabel || longer > shorter + 1 || EditDistanceOf(a, b) > 2) continue;
    if (spelt(a) && !spelt(b)) {
      b = a;
      ++changedWeb;
    } else if (spelt(b) && !spelt(a)) {
      a = b;
      ++changedMail;
    }
  }
  if (changedMail > 0) RewriteHost(result, mail, mailLength, at + 1, mailLength, m);
  if (changedWeb > 0) RewriteHost(result, web, webLength, webStart, webEnd, w);
  return changedMail + changedWeb;
}

}  // namespace engine
