// chinese_address_note.cpp: a Chinese address left as a note.
//
//   bool  ReadsAsChineseAddress()
//   void  TypeChineseAddressNote()

#include "engine/fields/second_pass/chinese_address_note.h"

#include "engine/core/text_vocabulary.h"

namespace engine {

namespace {

// Chinese characters an address has at least.
constexpr int kLeastAddressCharacters = 8;
// The place level stands among this many first characters.
constexpr int kLevelWithin = 6;

bool IsPlaceLevel(uint16_t c) { return c == u'省' || c == u'市' || c == u'区' || c == u'县'; }

}  // namespace

/*
 * ReadsAsChineseAddress
 *   text, length   a slot's text
 * Notes:
 *   1. A heavy face's 号 falls apart into a box over a hook, read as a mark
 *      and a colon ("706f:"), and the first step may then type the line as
 *      a note; the second reading reads it whole. A province, city, district
 *      or county at its start and a house number are the address's own
 *      shape: a company names a city at most, a title or a name neither.
 */
bool ReadsAsChineseAddress(const uint16_t* text, int length) {
  if (text == nullptr || length <= 0) return false;
  int chinese = 0;
  bool level = false, number = false;
  for (int k = 0; k < length; ++k) {
    const uint16_t c = text[k];
    if (!IsCjk(c)) continue;
    ++chinese;
    if (chinese <= kLevelWithin && IsPlaceLevel(c)) level = true;
    if (c == u'号' && k > 0 && text[k - 1] >= '0' && text[k - 1] <= '9') number = true;
  }
  return chinese >= kLeastAddressCharacters && level && number;
}

/*
 * TypeChineseAddressNote
 *   result   the result record
 * Notes:
 *   1. Only a card without an address slot: a second address-shaped note
 *      beside a typed address (a branch office) stays a note.
 */
void TypeChineseAddressNote(RecognitionResult* result) { TypeFirstNote(result, kHintAddress, ReadsAsChineseAddress); }

}  // namespace engine
