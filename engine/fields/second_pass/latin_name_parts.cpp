// latin_name_parts.cpp: the family and given name slots of a Latin name.

#include "engine/fields/second_pass/latin_name_parts.h"

#include <cstring>

#include "engine/core/text_vocabulary.h"

namespace engine {

namespace {

constexpr int kFamilySlot = 1;
constexpr int kGivenSlot = 2;

void CopyUnits(RecognitionResult* r, int from, int begin, int end, int to) {
  std::memset(r->text[to], 0, sizeof r->text[to]);
  std::memset(r->charInfo[to], 0, sizeof r->charInfo[to]);
  std::memset(r->charRect[to], 0, sizeof r->charRect[to]);
  int n = 0;
  for (int k = begin; k < end && n < kSlotTextMax; ++k, ++n) {
    r->text[to][n] = r->text[from][k];
    r->charInfo[to][n] = r->charInfo[from][k];
    r->charRect[to][n] = r->charRect[from][k];
  }
  r->rect[to] = r->rect[from];
}

}  // namespace

/*
 * WriteLatinNameParts
 *   result     the result record
 *   nameSlot   the slot holding the whole name
 * Notes:
 *   1. Spaces around the words are left out of both parts; a given name of
 *      several words keeps the spaces between them.
 */
void WriteLatinNameParts(RecognitionResult* result, int nameSlot) {
  if (result == nullptr || nameSlot < 0 || nameSlot >= result->count || nameSlot >= kResultSlots ||
      nameSlot == kFamilySlot || nameSlot == kGivenSlot || result->count <= kGivenSlot ||
      result->FieldCode[kFamilySlot] != kHintFamilyName || result->FieldCode[kGivenSlot] != kHintGivenName) {
    return;
  }
  const uint16_t* t = result->text[nameSlot];
  int end = SlotTextLength(result, nameSlot);
  while (end > 0 && t[end - 1] == ' ') --end;
  int begin = 0;
  while (begin < end && t[begin] == ' ') ++begin;
  int space = end - 1;
  while (space > begin && t[space] != ' ') --space;
  if (space <= begin) {
    CopyUnits(result, nameSlot, end, end, kFamilySlot);
    CopyUnits(result, nameSlot, begin, end, kGivenSlot);
  } else {
    int givenEnd = space;
    while (givenEnd > begin && t[givenEnd - 1] == ' ') --givenEnd;
    CopyUnits(result, nameSlot, space + 1, end, kFamilySlot);
    CopyUnits(result, nameSlot, begin, givenEnd, kGivenSlot);
  }
  result->FieldCode[kFamilySlot] = kHintFamilyName;
  result->FieldCode[kGivenSlot] = kHintGivenName;
}

}  // namespace engine
