// The first-step field classification.
//
//   int  ClassifyFields()

#include "engine/fields/classify/classify_fields.h"

#include "engine/core/text_vocabulary.h"
#include "engine/fields/classify/block_words.h"
#include "engine/fields/classify/field_rules.h"

namespace engine {

/*
 * ClassifyFields
 *   ctx   context; ctx->result is the record to fill
 * Returns 1, or -1 when there is nothing to classify.
 * Notes:
 *   1. Slots 0, 1 and 2 are reserved for the name (codes 0, 2, 1) and new
 *      slots start at 3, whether or not a name is found.
 *   2. The order matters: a name typed by its label first; titles (which
 *      may carry the name with them) and companies before the name is looked
 *      for near a title or by size, so that decided words are out of the way;
 *      numbers and labelled fields before the address lines they mark; the
 *      words left over become notes.
 *   3. Every step stops writing once 28 slots are in use.
 */
int ClassifyFields(RecognizerContext* ctx) {
  if (ctx == nullptr || ctx->result == nullptr) return -1;
  if (ctx->textLineCount <= 0) return -1;
  const int nl = ctx->textLineCount < kTextLineSlots ? ctx->textLineCount : kTextLineSlots;
  for (int l = 0; l < nl; ++l) {
    const TextLine* tl = ctx->textLines[l];
    if (tl == nullptr) return -1;
    for (int k = 0; k < tl->wordCount && k < kWordsPerLine; ++k) {
      if (tl->words[k] == nullptr) return -1;
    }
  }
  RecognitionResult* r = ctx->result;
  for (int i = 0; i < 3; ++i) ClearSlot(r, i);
  r->FieldCode[0] = kHintName;
  r->FieldCode[1] = kHintFamilyName;
  r->FieldCode[2] = kHintGivenName;
  if (r->count < 0) r->count = 0;

  int named = FindLabelledName(ctx);
  r->count = 3;
  const int titled = ClassifyTitleWords(ctx, &named);
  const int companied = ClassifyCompanyLines(ctx);
  if (!named) {
    named = FindNameNearTitle(ctx);
    if (!named) named = FindNameFallback(ctx);
  }
  ExtractNumberAndLabelFields(ctx);
  ClassifyAddressLines(ctx);
  if (!titled) FindTitleNearName(ctx);
  if (!companied) FindCompanyNearName(ctx);
  AddRemainingWordsAsNotes(ctx);
  return 1;
}

}  // namespace engine
