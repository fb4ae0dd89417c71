// address_label.cpp: the label in front of a Chinese or Latin address.
//
//   int   ChineseAddressLabelEnd(), LatinAddressLabelEnd()
//   void  DropChineseAddressLabels(), DropLatinAddressLabels()

#include "engine/fields/second_pass/address_label.h"

#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/field_cleanup.h"

namespace engine {

namespace {

// Units that stand between a label and its value.
bool IsLabelSeparator(uint16_t c) { return c == ':' || c == u'：' || c == ' ' || c == '/' || c == '.'; }

// True when units [0, n) spell the start of "address" (three letters or
// more), case aside.
bool SpellsAddressWord(const uint16_t* t, int n) {
  static constexpr char kWord[] = "address";
  if (n < 3 || n > 7) return false;
  for (int i = 0; i < n; ++i) {
    if (ToLowerLatin(t[i]) != static_cast<uint16_t>(kWord[i])) return false;
  }
  return true;
}

// The end of the label word at the text's start (before its separators), or
// 0; *bare is set when the word needs no separator after it (地址 itself).
int LabelWordEnd(const uint16_t* t, int n, bool* bare) {
  *bare = false;
  int letters = 0;
  while (letters < n && IsLatinLetter(t[letters])) ++letters;
  if (letters > 0) return SpellsAddressWord(t, letters) ? letters : 0;
  if (n < 2 || !IsCjk(t[0])) return 0;
  // 地 址 printed letter-spaced
  if (n >= 3 && t[0] == u'地' && t[1] == ' ' && t[2] == u'址') return 3;
  if (!IsCjk(t[1])) return 0;
  if (t[0] == u'地' && t[1] == u'址') {
    *bare = true;
    return 2;
  }
  // one of the two misread: the other and a separator tell the label
  return (t[0] == u'地' || t[1] == u'址') ? 2 : 0;
}

}  // namespace

/*
 * ChineseAddressLabelEnd
 *   text, length   the slot's text
 * Returns the units the label and its separators take, or 0.
 * Notes:
 *   1. The first step types an address line by its words and leaves the
 *      label in front of the value when it reads the label itself badly
 *      ("地址冫", "A街:", "Ad奁"); the second reading then spells it again
 *      ("地址:", "Add:") and the label stays in the address.
 *   2. A misread label keeps one of its characters (蛐址 for 地址); with a
 *      separator after it no address begins so. Without a separator only
 *      地址 itself is taken: a place name may begin with 地.
 */
int ChineseAddressLabelEnd(const uint16_t* text, int length) {
  if (text == nullptr || length <= 0) return 0;
  bool bare = false;
  const int word = LabelWordEnd(text, length, &bare);
  if (word == 0) return 0;
  int end = word;
  while (end < length && IsLabelSeparator(text[end])) ++end;
  if (end == word && !bare) return 0;
  return end < length && IsCjk(text[end]) ? end : 0;
}

/*
 * LatinAddressLabelEnd
 *   text, length   the slot's text
 * Returns the units the label and its separators take, or 0.
 * Notes:
 *   1. A Latin card prints "Add:" or "Address:" before the address's first
 *      line; the first step types the line after it as the address and
 *      leaves the label's line a note, which the address's lines join with
 *      its label. A place's name may begin with the label's letters
 *      ("Addington"), so the word needs its colon or stop.
 *   2. Set small, the label's colon can run into its last letter and read
 *      as one more letter ("Addz", "Addf"). No word of an address is "Add"
 *      and a letter other than the r of "Address" before a house number, so
 *      such a word before a blank and a digit is the label.
 */
int LatinAddressLabelEnd(const uint16_t* text, int length) {
  if (text == nullptr || length <= 0) return 0;
  int word = 0;
  while (word < length && IsLatinLetter(text[word])) ++word;
  if (word == 4 && SpellsAddressWord(text, 3) && ToLowerLatin(text[3]) != 'r') {  // note 2: "Addz 7-24"
    int end = word;
    while (end < length && text[end] == ' ') ++end;
    return end > word && end < length && IsDigit(text[end]) ? end : 0;
  }
  if (!SpellsAddressWord(text, word)) return 0;
  int end = word;
  bool mark = false;
  for (; end < length && IsLabelSeparator(text[end]); ++end) {
    if (text[end] == ':' || text[end] == '.') mark = true;
  }
  return mark && end < length && (IsLatinLetter(text[end]) || IsDigit(text[end])) ? end : 0;
}

/*
 * DropChineseAddressLabels, DropLatinAddressLabels
 *   result   the result record
 */
namespace {

void DropAddressLabels(RecognitionResult* result, int (*labelEnd)(const uint16_t*, int)) {
  if (result == nullptr) return;
  const int count = result->count < kResultSlots ? result->count : kResultSlots;
  for (int i = 0; i < count; ++i) {
    if (result->FieldCode[i] != kHintAddress) continue;
    const int end = labelEnd(result->text[i], SlotTextLength(result, i));
    if (end > 0) RemoveSlotUnits(result, i, 0, end);
  }
}

}  // namespace

void DropChineseAddressLabels(RecognitionResult* result) { DropAddressLabels(result, ChineseAddressLabelEnd); }

void DropLatinAddressLabels(RecognitionResult* result) { DropAddressLabels(result, LatinAddressLabelEnd); }

}  // namespace engine
