// english_name_refused.cpp: a refused Latin line beside a Chinese name read
// as its English name.
//
//   bool         LooselySpells()
//   std::string  PinyinNameOfWords()
//   int          ReadRefusedLineAsPinyinName()

#include "engine/fields/second_pass/english_name_refused.h"

#include <algorithm>

#include "engine/core/text_vocabulary.h"
#include "engine/fields/classify/recognition_result.h"
#include "engine/fields/second_pass/english_given_names.h"
#include "engine/fields/second_pass/mail_web_host_company.h"
#include "engine/fields/second_pass/mail_web_spelling.h"
#include "engine/recognition/text_helpers.h"

namespace engine {

namespace {

// The fewest cells of a word of the name: a one-cell word is a speck or an
// initial, too little to match.
constexpr size_t kFewestWordCells = 2;

int Distance(const std::string& a, const std::string& b) {
  EditDistanceResult d{};
  EditDistance(reinterpret_cast<const uint8_t*>(a.data()), static_cast<int>(a.size()),
               reinterpret_cast<const uint8_t*>(b.data()), static_cast<int>(b.size()), &d);
  return d.distance;
}

std::string Capitalised(const std::string& word, bool capitals) {
  std::string out = word;
  for (size_t k = 0; k < out.size(); ++k) {
    const char c = out[k];
    if (capitals || k == 0) out[k] = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  }
  return out;
}

// LooselySpelledOf, with fewEdits (a list of many names, which the Chinese name does not
// vouch for) no more edits than a third of the spelling's letters.
const std::string* LooseMatch(const std::string& read, const std::vector<std::string>& spellings,
                              bool fewEdits = false) {
  const std::string* best = nullptr;
  int bestDistance = 0;
  for (const std::string& s : spellings) {
    if (!LooselySpells(read, s)) continue;
    const int d = Distance(read, s);
    if (fewEdits && 3 * d > static_cast<int>(s.size())) continue;
    if (best == nullptr || d < bestDistance) {
      best = &s;
      bestDistance = d;
    }
  }
  return best;
}

// A mark a speck or a serif's foot beside a small letter is read as; no
// part of a name.
bool IsStrayNameMark(uint16_t c) {
  return c == '.' || c == ',' || c == '(' || c == ')' || c == ':' || c == ';' || c == '\'';
}

}  // namespace

const std::string* LooselySpelledOf(const std::string& read, const std::vector<std::string>& spellings) {
  return LooseMatch(read, spellings);
}

bool LooselySpells(const std::string& read, const std::string& spelling) {
  if (read.size() < kFewestWordCells || spelling.size() < 2) return false;
  std::string r = read;
  // a w whose two strokes were cut apart and read as two letters
  if (spelling[0] == 'w' && r.size() >= 2 && (r.compare(0, 2, "iv") == 0 || r.compare(0, 2, "vv") == 0)) {
    r.replace(0, 2, "w");
  }
  if (r[0] != spelling[0]) return false;
  const int allowed = static_cast<int>((spelling.size() + 1) / 2);
  return Distance(r, spelling) <= allowed;
}

/*
 * PinyinNameOfWords
 * Notes:
 *   1. Cards in China print the holder's English name beside the Chinese
 *      one as the pinyin, surname first or last, or as an English given
 *      name before the pinyin surname. Small Latin print in a Chinese face
 *      or a serif face may be misread letter by letter until the word lists
 *      refuse the line; yet each word still opens with its own letter and
 *      keeps about half its letters. Both words must so match, the first
 *      letters too: two words matching the one name by chance are rare.
 *   2. An English given name is one of many the Chinese name does not
 *      vouch for: it may be no more than a third of its letters off
 *      ("Ssevvn" of "Steven", not "Sales" of "Sally").
 */
std::string PinyinNameOfWords(const std::vector<std::string>& read, bool capitals, const CardNameWords& words) {
  if (read.size() != 2 || words.chineseCount < 2) return {};
  std::vector<std::string> surname, given;
  for (int k = 0; k < words.spellingCount[0]; ++k) {
    surname.push_back(SpellingLetters(words.spellings[0][k], SpellingForm::kWhole));
  }
  for (int w = 1; w < words.chineseCount; ++w) {
    for (int k = 0; k < words.spellingCount[w]; ++k) {
      given.push_back(SpellingLetters(words.spellings[w][k], SpellingForm::kWhole));
    }
  }
  const std::string* a = nullptr;
  const std::string* b = nullptr;
  if ((a = LooseMatch(read[0], surname)) != nullptr && (b = LooseMatch(read[1], given)) != nullptr) {
    return Capitalised(*a, capitals) + " " + Capitalised(*b, capitals);
  }
  if ((b = LooseMatch(read[1], surname)) != nullptr &&
      ((a = LooseMatch(read[0], given)) != nullptr || (a = LooseMatch(read[0], EnglishGivenNames(), true)) != nullptr)) {
    return Capitalised(*a, capitals) + " " + Capitalised(*b, capitals);
  }
  return {};
}

int ReadRefusedLineAsPinyinName(const LineContext* ctx, uint16_t* text, int* length) {
  if (ctx == nullptr || text == nullptr || length == nullptr || ctx->cardWords == nullptr || ctx->isCjk) return 0;
  const CardNameWords& words = ctx->cardWords->name;
  if (words.chineseCount < 2) return 0;
  std::vector<std::string> read;
  std::string word;
  int capitalsCount = 0, small = 0;
  bool capitals = true;  // every word set in capitals: more capitals than small letters
  for (uint64_t i = 0; i <= ctx->path.count; ++i) {
    const uint16_t c = i < ctx->path.count ? ctx->path.items[i].code : ' ';
    if (c == ' ') {
      if (!word.empty()) read.push_back(word);
      if (!word.empty()) capitals = capitals && capitalsCount > small;
      word.clear();
      capitalsCount = small = 0;
      continue;
    }
    if (!IsLatinLetter(c) && !IsDigit(c)) return 0;
    capitalsCount += IsUpperLatin(c) ? 1 : 0;
    small += IsLowerLatin(c) ? 1 : 0;
    word.push_back(static_cast<char>(IsLatinLetter(c) ? ToLowerLatin(c) : c));
  }
  if (read.size() != 2) return 0;
  for (const std::string& w : read) {
    if (std::none_of(w.begin(), w.end(), [](char c) { return c >= 'a' && c <= 'z'; })) return 0;
  }
  const std::string name = PinyinNameOfWords(read, capitals, words);
  if (name.empty() || static_cast<int>(name.size()) >= kLineTextUnits) return 0;
  for (size_t k = 0; k < name.size(); ++k) text[k] = static_cast<uint16_t>(name[k]);
  *length = static_cast<int>(name.size());
  return 1;
}

/*
 * FirstReadingAsPinyinName
 * See the header.
 * Notes:
 *   1. The second reading of a small Latin line may come out worse than
 *      the first step's ("Dx) Banguo" where it read "Dt) Hanguo") and be
 *      refused; the first step's text then still holds the English name, a
 *      speck read as a mark beside its letters. Both words must match the
 *      Chinese name as PinyinNameOfWords asks, so a line of other words is
 *      left.
 */
bool FirstReadingAsPinyinName(const uint16_t* first, int n, const CardNameWords& words, uint16_t* text,
                              int* length) {
  if (first == nullptr || text == nullptr || length == nullptr || words.chineseCount < 2) return false;
  std::vector<std::string> read;
  std::string word;
  int capitalsCount = 0, small = 0;
  bool capitals = true;  // every word set in capitals: more capitals than small letters
  for (int k = 0; k <= n; ++k) {
    const uint16_t c = k < n ? first[k] : ' ';
    if (c == ' ') {
      if (!word.empty()) {
        read.push_back(word);
        capitals = capitals && capitalsCount > small;
      }
      word.clear();
      capitalsCount = small = 0;
      continue;
    }
    if (IsStrayNameMark(c)) continue;
    if (!IsLatinLetter(c) && !IsDigit(c)) return false;
    capitalsCount += IsUpperLatin(c) ? 1 : 0;
    small += IsLowerLatin(c) ? 1 : 0;
    word.push_back(static_cast<char>(IsLatinLetter(c) ? ToLowerLatin(c) : c));
  }
  if (read.size() != 2) return false;
  for (const std::string& w : read) {
    if (std::none_of(w.begin(), w.end(), [](char c) { return c >= 'a' && c <= 'z'; })) return false;
  }
  const std::string name = PinyinNameOfWords(read, capitals, words);
  if (name.empty() || static_cast<int>(name.size()) > kSlotTextMax) return false;
  for (size_t k = 0; k < name.size(); ++k) text[k] = static_cast<uint16_t>(name[k]);
  *length = static_cast<int>(name.size());
  return true;
}

}  // namespace engine
