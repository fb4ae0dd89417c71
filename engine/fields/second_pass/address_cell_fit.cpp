// address_cell_fit.cpp: the fit of one address cell's glyph to given codes.
//
//   std::vector<int32_t>  PathCellDistances()

#include "engine/fields/second_pass/address_cell_fit.h"

#include "engine/recognition/cjk_code_distance.h"

namespace engine {

/*
 * PathCellDistances
 *   ctx       the line and its decoded path
 *   measure   the measuring call (null: MeasureCodeDistances)
 *   i         a path index
 *   codes     the characters to measure the cell's glyph against
 * Notes:
 *   1. The glyph is the cell's columns of the line image (the work image is
 *      overwritten), trimmed by the measuring call as by the classifier.
 *   2. Empty when nothing was measured (a cell without columns, a classifier
 *      without its fine model): every code would fit equally, and a caller
 *      choosing among them would choose blindly.
 */
std::vector<int32_t> PathCellDistances(LineContext* ctx, CodeDistanceFn measure, int i,
                                       const std::vector<uint16_t>& codes) {
  std::vector<int32_t> distances(codes.size(), 0);
  if (measure == nullptr) measure = MeasureCodeDistances;
  const S_Character& ch = ctx->path.items[i];
  CopyColumnStrip(ctx, ch.startColumn, ch.endColumn);
  const int count = static_cast<int>(codes.size());
  if (ctx->stripWidth <= 0 || count == 0 ||
      measure(ctx->classifier, ctx->workImage.data(), ctx->rows, ctx->stripWidth, codes.data(), count,
              distances.data()) != count) {
    return {};
  }
  return distances;
}

}  // namespace engine
