// Code, variant and pair lookups of the character model.
//
//   const uint16_t*  GetCodeTable()
//   int              ClassIndexOfCode()
//   int              SearchCodeRange()
//   uint16_t         MapCharVariant()
//   int              IsKnownCharPair()

#include "engine/core/text_vocabulary.h"
#include "engine/recognition/char_model.h"

namespace engine {

namespace {

// Ranges of this many positions or fewer are scanned instead of halved.
constexpr int kScanRange = 16;

}  // namespace

const uint16_t* GetCodeTable(const CharModel* model, int* count) {
  const bool loaded = model != nullptr && model->classCodes != nullptr;
  if (count != nullptr) *count = loaded ? kClassCodeCount : 0;
  return loaded ? model->classCodes : nullptr;
}

/*
 * ClassIndexOfCode
 *   model   the loaded model
 *   code    a UTF-16 code
 * Returns the code's position in the class code table, or 0 when absent.
 * Notes:
 *   1. The first and last codes are answered without a search; a code absent
 *      from the table shares the answer of the first code (class 0).
 */
int ClassIndexOfCode(const CharModel* model, uint16_t code) {
  if (model == nullptr || model->classCodes == nullptr) return 0;
  const uint16_t* t = model->classCodes;
  if (code == t[0]) return 0;
  if (code == t[kClassCodeCount - 1]) return kClassCodeCount - 1;
  int lo = 0, hi = kClassCodeCount - 1;
  while (lo <= hi) {
    const int mid = (lo + hi) / 2;
    if (t[mid] == code) return mid;
    if (t[mid] < code) {
      lo = mid + 1;
    } else {
      hi = mid - 1;
    }
  }
  return 0;
}

/*
 * SearchCodeRange
 *   model   receives the found position in lastFound
 *   list    ascending codes
 *   code    the code sought
 *   lo, hi  the positions lo .. hi - 1 searched
 * Returns 1 found, 0 not found.
 * Notes:
 *   1. The pair and variant tables hold CJK characters only, so codes below
 *      U+4E00 are refused without a search.
 *   2. Long ranges are halved down to 16 positions, which are scanned from the
 *      top down.
 */
int SearchCodeRange(CharModel* model, const uint16_t* list, uint16_t code, int lo, int hi) {
  if (model == nullptr || list == nullptr || code < kFirstCjk) return 0;
  if (lo < 0 || hi <= lo) return 0;
  while (hi - lo > kScanRange) {
    const int mid = (lo + hi) / 2;
    if (list[mid] == code) {
      model->lastFound = mid;
      return 1;
    }
    if (list[mid] < code) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  for (int i = hi - 1; i >= lo; --i) {
    if (list[i] == code) {
      model->lastFound = i;
      return 1;
    }
  }
  return 0;
}

uint16_t MapCharVariant(CharModel* model, uint16_t code) {
  if (model == nullptr || code < kFirstCjk || model->variantKeys == nullptr) return code;
  if (SearchCodeRange(model, model->variantKeys, code, 0, model->variantCount) == 0) return code;
  return model->variantValues[model->lastFound];
}

/*
 * IsKnownCharPair
 *   model   the loaded model
 *   a, b    first and second character
 * Returns 1 when b may follow a, else 0.
 * Notes:
 *   1. Both characters are compared in their variant-mapped forms, the forms
 *      the pair tables are built in.
 *   2. The record of a is taken before b is mapped: the mapping's own search
 *      overwrites the last-found position.
 */
int IsKnownCharPair(CharModel* model, uint16_t a, uint16_t b) {
  if (model == nullptr || model->firstCharCodes == nullptr) return 0;
  const uint16_t ma = MapCharVariant(model, a);
  if (SearchCodeRange(model, model->firstCharCodes, ma, 0, model->firstCharCount) == 0) return 0;
  const PairRange range = model->followerRanges[model->lastFound];
  const uint16_t mb = MapCharVariant(model, b);
  return SearchCodeRange(model, model->followers, mb, range.first, range.first + range.count);
}

}  // namespace engine
