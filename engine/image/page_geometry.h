// The page record shared by the driver and the page stages.
#pragma once

namespace engine {

// Eleven ints, in this order. The driver sets the three page pairs (cols, rows)
// from the full-resolution page; MinPoolDownscale writes the factor and the
// reduced size; RotateImage writes the rotated size and, from it, the
// full-resolution size (rotated size x factor); block extraction reads the last
// four.
struct PageGeometry {
  int factor;       // reduction factor, 4 .. 7
  int reducedCols;  // size of the reduced page
  int reducedRows;
  int rotatedCols;  // size of the reduced page after the small-angle rotation
  int rotatedRows;
  int pageCols;     // the full-resolution page being cut into blocks
  int pageRows;
  int sourceCols;   // the page handed to the reduction
  int sourceRows;
  int fullCols;     // frame of the block boxes at full resolution
  int fullRows;
};

static_assert(sizeof(PageGeometry) == 11 * sizeof(int), "PageGeometry is 11 ints");

// Sets the three page pairs to (cols, rows) and clears the other fields.
inline void InitPageGeometry(PageGeometry* g, int cols, int rows) {
  *g = PageGeometry{};
  g->pageCols = g->sourceCols = g->fullCols = cols;
  g->pageRows = g->sourceRows = g->fullRows = rows;
}

}  // namespace engine
