// latin_card_company.cpp: a Latin card's company line over its Chinese one.
//
//   void  PreferLatinCompanyOnLatinCard()

#include "engine/fields/second_pass/latin_card_company.h"

#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/latin_company.h"

namespace engine {

namespace {

bool SlotHoldsChinese(const RecognitionResult* result, int s) {
  const int n = SlotTextLength(result, s);
  for (int k = 0; k < n; ++k) {
    if (result->text[s][k] >= 0x2E80) return true;
  }
  return false;
}

bool SlotHoldsLatinLetter(const RecognitionResult* result, int s) {
  const int n = SlotTextLength(result, s);
  for (int k = 0; k < n; ++k) {
    if (IsLatinLetter(result->text[s][k])) return true;
  }
  return false;
}

}  // namespace

/*
 * PreferLatinCompanyOnLatinCard
 * Notes:
 *   1. A card printed for readers of English may print its company's
 *      Chinese or Japanese name under the Latin one. A company line holding
 *      Chinese counts as a company by its script alone (PreferLatinCompany
 *      then keeps it), so the Chinese line was taken and the Latin company
 *      left a note. A card whose name, title and address are all Latin is
 *      such a card: its company is its Latin company line.
 */
void PreferLatinCompanyOnLatinCard(RecognitionResult* result) {
  if (result == nullptr) return;
  const int count = result->count < kResultSlots ? result->count : kResultSlots;
  if (count <= 0 || result->FieldCode[0] != kHintName || !SlotHoldsLatinLetter(result, 0) ||
      SlotHoldsChinese(result, 0)) {
    return;
  }
  bool chineseCompany = false;
  for (int i = 0; i < count; ++i) {
    const int code = result->FieldCode[i];
    if ((code == kHintTitle || code == kHintAddress) && SlotHoldsChinese(result, i)) return;
    if (code == kHintCompany && SlotHoldsChinese(result, i)) chineseCompany = true;
  }
  if (!chineseCompany) return;
  for (int i = 0; i < count; ++i) {
    if (result->FieldCode[i] != kNoteFieldCode || SlotHoldsChinese(result, i) ||
        !EndsWithCompanyWord(result->text[i], SlotTextLength(result, i))) {
      continue;
    }
    for (int k = 0; k < count; ++k) {
      if (result->FieldCode[k] == kHintCompany) result->FieldCode[k] = kNoteFieldCode;
    }
    result->FieldCode[i] = kHintCompany;
    return;
  }
}

}  // namespace engine
