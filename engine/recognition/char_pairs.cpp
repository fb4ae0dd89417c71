// Promotion of a cell's candidate by the character pairs of the character model.
//
//   int  PromoteCellByPair()
//
// PromoteByPrevCharPair and PromoteByNextCharPair (char_pairs.h) read the cell
// array and call PromoteCellByPair with one cell and its neighbour.

#include "engine/core/text_vocabulary.h"
#include "engine/recognition/char_pairs.h"

namespace engine {

namespace {

constexpr int kMaxCandidates = 4;

}  // namespace

/*
 * PromoteCellByPair
 *   model                 the loaded character model
 *   side                  whether the neighbour stands before or after the cell
 *   neighbourCode         the neighbour's best code
 *   neighbourConfidence   the neighbour's confidence
 *   codes                 the cell's candidates, best first
 *   confidence            the cell's confidence
 *   count                 the cell's candidate count
 *   classList             receives class indices (see the header)
 *   listLength            receives their number
 * Returns 1 or 0.
 * Notes:
 *   1. Characters are compared in their variant-mapped forms, as the pair
 *      tables hold them; the neighbour's record is taken before any candidate
 *      is mapped, because each mapping's search overwrites the last-found
 *      position.
 *   2. A candidate below U+4E00 ends the decision at once: Latin and digit cells
 *      are never judged by Chinese pairs, and the cell stays untouched.
 *   3. When the best candidate does not pair, a confident cell (above 36 and
 *      either clearly better than its neighbour or 50 and more) is kept: the
 *      neighbour is then the likelier error.
 *   4. A weak cell (24 or less) with no pairing candidate is sent back to the
 *      classifier restricted to the neighbour's partners; the list is capped at
 *      its capacity.
 */
int PromoteCellByPair(CharModel* model, PairSide side, uint16_t neighbourCode, int neighbourConfidence,
                      uint16_t* codes, uint16_t* confidence, int count, uint16_t* classList,
                      int* listLength) {
  if (listLength != nullptr) *listLength = 0;
  if (model == nullptr || codes == nullptr || confidence == nullptr || classList == nullptr ||
      listLength == nullptr) {
    return 0;
  }
  const bool previous = side == PairSide::kPrevious;
  const uint16_t* keys = previous ? model->firstCharCodes : model->secondCharCodes;
  const int keyCount = previous ? model->firstCharCount : model->secondCharCount;
  const PairRange* ranges = previous ? model->followerRanges : model->predecessorRanges;
  const uint16_t* partners = previous ? model->followers : model->predecessors;
  if (keys == nullptr) return 0;

  const uint16_t a = MapCharVariant(model, neighbourCode);
  if (SearchCodeRange(model, keys, a, 0, keyCount) == 0) return 0;
  const PairRange range = ranges[model->lastFound];
  const int g = *confidence;

  if (count > kMaxCandidates) count = kMaxCandidates;
  for (int k = 0; k < count; ++k) {
    const uint16_t c = codes[k];
    if (c < kFirstCjk) return 0;
    const uint16_t mc = MapCharVariant(model, c);
    if (SearchCodeRange(model, partners, mc, range.first, range.first + range.count) == 1) {
      codes[k] = codes[0];
      codes[0] = c;
      if (*confidence <= 24) *confidence = 25;
      return 1;
    }
    if (k == 0 && g > 36 && (neighbourConfidence < g + 25 || g >= 50)) return 0;
  }
  if (g > 24) return 0;
  int n = range.count < kPairClassListCapacity ? range.count : kPairClassListCapacity;
  for (int j = 0; j < n; ++j) {
    classList[j] = static_cast<uint16_t>(ClassIndexOfCode(model, partners[range.first + j]));
  }
  *listLength = n;
  return 1;
}

}  // namespace engine
