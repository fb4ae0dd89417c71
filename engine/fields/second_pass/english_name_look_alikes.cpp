// english_name_look_alikes.cpp: the English name beside a Chinese name read
// again by letter look-alikes.
//
//   void  ReadEnglishNameLookAlikes()

#include "engine/fields/second_pass/english_name_look_alikes.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/english_given_names.h"
#include "engine/fields/second_pass/latin_name.h"
#include "engine/fields/second_pass/look_alike_swaps.h"
#include "engine/recognition/pinyin_readings.h"
#include "engine/recognition/surname_pinyin.h"

namespace engine {

namespace {

// Letter groups as read, and what they may stand for: strokes run together
// or cut apart ("rn" and "m", "ll" and "h", a u cut into a stem and a hook
// read as "ij" or "ix", an L run into the i after it read as a U), a stem
// read with or without its bar or dot ("l" and "f", "l" and "i", a t's bar
// lost to an r's arm), a v with a speck below its point read as a y.
const LookAlikeSwap kLookAlikes[] = {
    {"rn", "m"}, {"m", "rn"}, {"ll", "h"}, {"li", "h"}, {"ll", "n"}, {"n", "ri"}, {"vv", "w"},
    {"vs", "w"}, {"f", "l"},  {"l", "f"},  {"l", "i"},  {"i", "l"},  {"cl", "d"}, {"c", "e"},
    {"ij", "u"}, {"ix", "u"}, {"ia", "u"}, {"u", "li"}, {"y", "v"}, {"r", "t"},
};

// The most swaps a word takes.
constexpr int kMostSwaps = 2;

// A word of the slot: units [start, end).
struct Word {
  int start;
  int end;
};

// The slot's words when it reads as a name: two or three words of letters
// between blanks. Empty otherwise.
std::vector<Word> NameWords(const uint16_t* t, int n) {
  std::vector<Word> words;
  for (int k = 0; k < n;) {
    if (t[k] == ' ') {
      ++k;
      continue;
    }
    const int start = k;
    while (k < n && t[k] != ' ') {
      if (!IsLatinLetter(t[k])) return {};
      ++k;
    }
    words.push_back({start, k});
  }
  if (words.size() < 2 || words.size() > 3) return {};
  return words;
}

std::string Lowered(const uint16_t* t, const Word& w) {
  std::string s;
  for (int k = w.start; k < w.end; ++k) s.push_back(static_cast<char>(ToLowerLatin(t[k])));
  return s;
}

// Word w of the slot spelled as spelling (lower case): in capitals when most
// of its letters were, else capitalised. The units after it move; an added
// letter takes the box and score of the word's last one. Returns false, the
// slot unchanged, when it has no room.
bool Respell(RecognitionResult* result, int slot, const Word& w, const std::string& spelling) {
  uint16_t* t = result->text[slot];
  const int n = SlotTextLength(result, slot);
  const int m = static_cast<int>(spelling.size());
  if (n - (w.end - w.start) + m > kSlotTextMax) return false;
  int capitals = 0;
  for (int k = w.start; k < w.end; ++k) capitals += IsUpperLatin(t[k]) ? 1 : 0;
  const bool allCapitals = w.end - w.start >= 2 && capitals * 2 > w.end - w.start;
  uint16_t text[kSlotTextUnits];
  uint8_t info[kSlotTextUnits];
  SlotRect boxes[kSlotTextUnits];
  int length = 0;
  for (int k = 0; k < w.start; ++k, ++length) {
    text[length] = t[k];
    info[length] = result->charInfo[slot][k];
    boxes[length] = result->charRect[slot][k];
  }
  for (int j = 0; j < m; ++j, ++length) {
    const int from = w.start + std::min(j, w.end - w.start - 1);
    const uint16_t c = static_cast<uint8_t>(spelling[j]);
    text[length] = allCapitals || j == 0 ? ToUpperLatin(c) : c;
    info[length] = result->charInfo[slot][from];
    boxes[length] = result->charRect[slot][from];
  }
  for (int k = w.end; k < n; ++k, ++length) {
    text[length] = t[k];
    info[length] = result->charInfo[slot][k];
    boxes[length] = result->charRect[slot][k];
  }
  for (int k = 0; k < kSlotTextUnits; ++k) {
    t[k] = k < length ? text[k] : 0;
    result->charInfo[slot][k] = k < length ? info[k] : 0;
    result->charRect[slot][k] = k < length ? boxes[k] : SlotRect{};
  }
  return true;
}

// Reads the English name in slot i again (see the header); family is the
// surname's pinyin, capitalised; givenPinyin the spellings of the given
// name's pinyin (GivenNamePinyin).
void ReadSlot(RecognitionResult* result, int i, const std::string& family,
              const std::vector<std::string>& givenPinyin) {
  std::vector<Word> words = NameWords(result->text[i], SlotTextLength(result, i));
  if (words.empty()) return;
  const std::vector<std::string> families = {family};
  int familyWord = -1;
  for (size_t w = 0; w < words.size(); ++w) {
    if (Lowered(result->text[i], words[w]) == family) familyWord = static_cast<int>(w);
  }
  const Word& last = words.back();
  if (familyWord < 0 && words.size() == 2 && last.end - last.start == 1 && family.size() >= 2 &&
      ToLowerLatin(result->text[i][last.start]) == static_cast<uint8_t>(family[0])) {  // note 4
    if (!Respell(result, i, last, family)) return;
    familyWord = 1;
    words = NameWords(result->text[i], SlotTextLength(result, i));
  }
  if (familyWord < 0) {  // the one word a look-alike swap or two off the surname's pinyin
    int best = 0, bestWord = -1;
    bool tie = false;
    std::string found;
    for (size_t w = 0; w < words.size(); ++w) {
      const int swaps = SwapsToOneOf(Lowered(result->text[i], words[w]), kLookAlikes, kMostSwaps, families, &found);
      if (swaps == 0) continue;
      if (bestWord < 0 || swaps < best) {
        best = swaps;
        bestWord = static_cast<int>(w);
        tie = false;
      } else if (swaps == best) {
        tie = true;
      }
    }
    if (bestWord < 0 || tie || !Respell(result, i, words[bestWord], family)) return;
    familyWord = bestWord;
    words = NameWords(result->text[i], SlotTextLength(result, i));
  }
  if (words.size() == 2 && familyWord == 0 && !givenPinyin.empty()) {  // note 5
    const std::string second = Lowered(result->text[i], words[1]);
    if (std::find(givenPinyin.begin(), givenPinyin.end(), second) != givenPinyin.end()) return;
    std::string found;
    if (SwapsToOneOf(second, kLookAlikes, kMostSwaps, givenPinyin, &found) > 0) Respell(result, i, words[1], found);
    return;
  }
  if (words.size() != 2 || familyWord != 1) return;
  const std::vector<std::string>& given = EnglishGivenNames();
  const std::string first = Lowered(result->text[i], words[0]);
  if (std::find(given.begin(), given.end(), first) != given.end()) return;
  std::string found;
  if (SwapsToOneOf(first, kLookAlikes, kMostSwaps, given, &found) > 0) Respell(result, i, words[0], found);
}

// Every pinyin spelling of the Chinese name's characters after its surname's
// `skip`, one reading of each run together; empty when a character has no
// reading or the spellings grow too many.
std::vector<std::string> GivenNamePinyin(const uint16_t* t, int n, int skip) {
  std::vector<std::string> spellings = {""};
  int seen = 0;
  for (int k = 0; k < n; ++k) {
    if (t[k] == ' ' || seen++ < skip) continue;
    const char* readings[kMaxPinyinReadings];
    const int count = PinyinReadings(t[k], readings, kMaxPinyinReadings);
    if (count <= 0) return {};
    std::vector<std::string> longer;
    for (const std::string& s : spellings) {
      for (int r = 0; r < count; ++r) longer.push_back(s + readings[r]);
    }
    if (longer.size() > 64) return {};
    spellings = std::move(longer);
  }
  if (spellings.size() == 1 && spellings[0].empty()) return {};
  return spellings;
}

}  // namespace

/*
 * ReadEnglishNameLookAlikes
 * Notes:
 *   1. Cards in China print the holder's English name beside the Chinese
 *      one: the pinyin of the surname with an English given name before it
 *      ("Steven Wei") or the given name's pinyin after it. The Chinese name
 *      is read far more surely than the small Latin letters, so a word of
 *      the English name a look-alike swap or two off the surname's pinyin
 *      is that pinyin misread ("Yix" of Yu, its u cut in two).
 *   2. Another spelling of the surname ("Chan" beside 陈, "Wong" beside
 *      王) differs by vowels that are no look-alikes, and stays.
 *   3. Only the fewest swaps count, and a word two spellings are as near
 *      to stays (two words as near the surname, two given names as near).
 *   4. A given name followed by its surname's initial alone ("Lily Y") lost
 *      the surname's other letters at the line's end (the line cut short,
 *      or its letters too faint to read): the initial is the surname's
 *      pinyin written out.
 *   5. With the family name first the given name is most often the pinyin
 *      of the Chinese given name ("Chen Mingliang"), read as surely as the
 *      surname: a second word a look-alike swap or two off one, and only
 *      one, of its spellings is so spelled.
 */
void ReadEnglishNameLookAlikes(RecognitionResult* result) {
  if (result == nullptr) return;
  const int count = result->count < kResultSlots ? result->count : kResultSlots;
  int name = -1;
  for (int i = 0; i < count && name < 0; ++i) {
    if (result->FieldCode[i] == kHintName && HoldsChineseName(result->text[i], SlotTextLength(result, i))) name = i;
  }
  if (name < 0) return;
  int surnameChars = 0;
  const char* pinyin = SurnamePinyin(result->text[name], SlotTextLength(result, name), &surnameChars);
  if (pinyin == nullptr) return;
  const std::vector<std::string> givenPinyin = GivenNamePinyin(result->text[name], SlotTextLength(result, name), surnameChars);
  std::string family;
  for (const char* p = pinyin; *p != 0; ++p) family.push_back(static_cast<char>(ToLowerLatin(static_cast<uint8_t>(*p))));
  for (int i = 0; i < count; ++i) {
    if (i == name || i == 1 || i == 2 || result->FieldCode[i] != kHintName) continue;
    ReadSlot(result, i, family, givenPinyin);
  }
}

}  // namespace engine
