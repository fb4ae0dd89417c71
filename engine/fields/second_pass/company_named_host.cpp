// company_named_host.cpp: the e-mail host mended from the company's name.
//
//   Spellings
//     std::vector<Units>  CompanySpellings()
//   Repair
//     int   MendMailHostFromCompany()

#include "engine/fields/second_pass/company_named_host.h"

#include <algorithm>
#include <vector>

#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/latin_company.h"
#include "engine/fields/second_pass/word_score_cache.h"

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

// The company's first words (runs of two letters or more, company words
// left out) in lower case, at most kMostWords.
std::vector<Units> CompanyWords(const uint16_t* t, int n) {
  std::vector<Units> words;
  for (int k = 0; k < n && static_cast<int>(words.size()) < kMostWords;) {
    if (!IsLatinLetter(t[k])) {
      ++k;
      continue;
    }
    const int start = k;
    while (k < n && IsLatinLetter(t[k])) ++k;
    if (k - start < 2 || IsCompanyWord(t, start, k)) continue;
    Units w;
    for (int j = start; j < k; ++j) w.push_back(ToLowerLatin(t[j]));
    words.push_back(w);
  }
  return words;
}

// Each word alone, and the first two and three written together and joined
// by '-'.
std::vector<Units> CompanySpellings(const std::vector<Units>& words) {
  std::vector<Units> out(words);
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
  return out;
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
 *      is a name and not another line typed as the company. Its words
 *      alone count as spellings too, so that a host naming one of them
 *      stays.
 *   3. Two edits are allowed only for six letters or more, one for four or
 *      more: a short name is another name with one letter changed. A label
 *      as near to two spellings is left as read, as is one that already
 *      spells the name.
 *   4. The web address's host has the last word: a label it holds is left
 *      as read (the company line is the one misread then), and two edits
 *      are mended only when it holds the company's spelling.
 *   5. The units written past the old length take the last unit's box.
 */
int MendMailHostFromCompany(RecognitionResult* result) {
  if (result == nullptr) return 0;
  const int company = CompanySlot(result);
  if (company < 0) return 0;
  int mail = -1, at = -1;
  const int count = std::min(result->count, kResultSlots);
  for (int i = 0; i < count && mail < 0; ++i) {
    if (result->FieldCode[i] != kHintMail || result->text[i][0] == 0) continue;
    mail = i;
    const int n = SlotTextLength(result, i);
    for (int k = 0; k < n; ++k) {
      if (result->text[i][k] != '@') continue;
      if (at >= 0) return 0;  // two '@'
      at = k;
    }
  }
  if (mail < 0 || at < 1) return 0;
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
  const std::vector<Units> spellings =
      CompanySpellings(CompanyWords(result->text[company], SlotTextLength(result, company)));
  int best = -1, bestEdits = 3;
  bool tie = false;
  for (size_t s = 0; s < spellings.size(); ++s) {
    const Units& w = spellings[s];
    const int d = TextEditDistance(label.data(), static_cast<int>(label.size()), w.data(), static_cast<int>(w.size()));
    if (d == 0) return 0;
    const int size = static_cast<int>(w.size());
    if ((d == 1 && size < 4) || (d == 2 && size < 6) || d > 2) continue;
    if (d < bestEdits) {
      best = static_cast<int>(s);
      bestEdits = d;
      tie = false;
    } else if (d == bestEdits && spellings[s] != spellings[static_cast<size_t>(best)]) {
      tie = true;
    }
  }
  if (best < 0 || tie) return 0;
  const Units& w = spellings[static_cast<size_t>(best)];
  const std::vector<Units> web = WebLabels(result);
  const bool webSaysLabel = std::find(web.begin(), web.end(), label) != web.end();
  const bool webSaysName = std::find(web.begin(), web.end(), w) != web.end();
  if (webSaysLabel || (bestEdits == 2 && !webSaysName)) return 0;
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

}  // namespace engine
