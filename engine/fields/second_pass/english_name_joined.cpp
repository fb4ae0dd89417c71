// english_name_joined.cpp: the English name beside a Chinese name read as one
// word.
//
//   int  JoinedEnglishNameSpaceAt()

#include "engine/fields/second_pass/english_name_joined.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/english_given_names.h"
#include "engine/recognition/pinyin_readings.h"
#include "engine/recognition/surname_pinyin.h"

namespace engine {

namespace {

// Whether s (lower case) from `at` is the pinyin of the characters
// chars[c ..), one reading of each, run together.
bool SpellsPinyin(const std::string& s, size_t at, const std::vector<uint16_t>& chars, size_t c) {
  if (c == chars.size()) return at == s.size();
  const char* readings[kMaxPinyinReadings];
  const int count = PinyinReadings(chars[c], readings, kMaxPinyinReadings);
  for (int r = 0; r < count; ++r) {
    const std::string reading = readings[r];
    if (reading.empty() || s.compare(at, reading.size(), reading) != 0) continue;
    if (SpellsPinyin(s, at + reading.size(), chars, c + 1)) return true;
  }
  return false;
}

}  // namespace

/*
 * JoinedEnglishNameSpaceAt
 *   t, n        the text and its length
 *   chinese, m  the Chinese name and its length
 * Notes:
 *   1. The small letters of the English name set beside a Chinese one are
 *      often read with the space between its words lost and the second
 *      word's capital read small; the Chinese name is read far more surely,
 *      so the word is cut where the surname's pinyin starts or ends.
 *   2. The other part must be a common English given name or the pinyin of
 *      the Chinese given name itself, so a company's short name or a word
 *      that merely opens with the surname's letters ("Wangda" beside 王明)
 *      stays one word.
 */
int JoinedEnglishNameSpaceAt(const uint16_t* t, int n, const uint16_t* chinese, int m) {
  if (t == nullptr || chinese == nullptr || n <= 0 || m <= 0) return -1;
  int first = 0, end = n;
  while (first < end && t[first] == ' ') ++first;
  while (end > first && t[end - 1] == ' ') --end;
  if (end - first < 5) return -1;
  std::string word;
  for (int k = first; k < end; ++k) {
    if (!IsLatinLetter(t[k]) || (k > first && IsUpperLatin(t[k]))) return -1;
    word.push_back(static_cast<char>(ToLowerLatin(t[k])));
  }
  int surnameChars = 0;
  const char* pinyin = SurnamePinyin(chinese, m, &surnameChars);
  if (pinyin == nullptr) return -1;
  std::string family;
  for (const char* p = pinyin; *p != 0; ++p) family.push_back(static_cast<char>(ToLowerLatin(static_cast<uint8_t>(*p))));
  std::vector<uint16_t> given;
  int seen = 0;
  for (int k = 0; k < m; ++k) {
    if (chinese[k] == ' ') continue;
    if (seen++ >= surnameChars) given.push_back(chinese[k]);
  }
  if (given.empty() || word.size() < family.size() + 2) return -1;
  const std::string rest = word.substr(0, word.size() - family.size());
  if (word.compare(rest.size(), family.size(), family) == 0) {  // given name, then family name
    const std::vector<std::string>& names = EnglishGivenNames();
    if (std::find(names.begin(), names.end(), rest) != names.end() || SpellsPinyin(rest, 0, given, 0)) {
      return first + static_cast<int>(rest.size());
    }
  }
  if (word.compare(0, family.size(), family) == 0 && SpellsPinyin(word, family.size(), given, 0)) {
    return first + static_cast<int>(family.size());
  }
  return -1;
}

}  // namespace engine
