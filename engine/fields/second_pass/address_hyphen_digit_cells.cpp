// address_hyphen_digit_cells.cpp: a hyphen of an address or telephone
// number touching a digit, or standing close before it, the pair read as one
// wide character, cut apart.
//
//   InkBox  InkOf()
//   int     MedianDigitWidthBesides()
//   bool    IsDashInk()
//   bool    ReadSureDigit()
//   bool    SplitAtDash()
//   int     SplitHyphenDigitCells()

#include "engine/fields/second_pass/address_hyphen_digit_cells.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/address_cell_fit.h"
#include "engine/fields/second_pass/address_number_glyphs.h"
#include "engine/fields/second_pass/mail_cell_readings.h"
#include "engine/recognition/language_models.h"

namespace engine {

namespace {

// A cell holding a digit and a dash is wider than a digit by the dash and
// its gap, narrower than two digits and a gap would make it (tenths of the
// median digit width).
constexpr int kLeastWidthTenths = 13;
constexpr int kMostWidthTenths = 24;
// The digit must read as well as an address number's digit read again.
constexpr int kSureDigitDistance = kTrustedNumberDigit;

// Ink box of columns first .. last; width 0 without ink.
InkBox InkOf(const LineContext* ctx, int first, int last) {
  InkBox box{};
  if (first > last || MeasureInkBox(ctx, first, last, &box) != 1) box.width = 0;
  return box;
}

// The median ink width of the path's digit cells other than 1s and cell k;
// 0 for fewer than three of them.
int MedianDigitWidthBesides(const LineContext* ctx, int k) {
  std::vector<int> widths;
  for (int i = 0; i < static_cast<int>(ctx->path.count); ++i) {
    const S_Character& ch = ctx->path.items[i];
    if (i == k || !IsDigit(ch.code) || ch.code == '1') continue;
    const int w = InkOf(ctx, ch.startColumn, ch.endColumn).width;
    if (w > 0) widths.push_back(w);
  }
  if (widths.size() < 3) return 0;
  std::sort(widths.begin(), widths.end());
  return widths[widths.size() / 2];
}

// Whether ink box d is a dash within the cell's ink rows cell: at least as
// wide as high, at most a third of the character height, its middle in the
// middle half of the cell's rows.
bool IsDashInk(const InkBox& d, const InkBox& cell, int charHeight) {
  if (d.width <= 0 || d.width < d.height || 3 * d.height > charHeight) return false;
  const int rows = cell.upper - cell.lower;
  const int middle2 = d.upper + d.lower - 2 * cell.lower;  // twice the dash's middle above the cell's lowest ink row
  return rows > 0 && 2 * middle2 >= rows && 2 * middle2 <= 3 * rows;
}

// The first digit reading of columns first .. last; false without one read
// within kSureDigitDistance.
bool ReadSureDigit(LineContext* ctx, int first, int last, uint16_t* code, int32_t* distance) {
  CellReadings r;
  ReadColumnsIn(ctx, first, last, 1, kCharsetDigits, &r);
  if (r.count <= 0 || !IsDigit(r.codes[0]) || r.distances[0] > kSureDigitDistance) return false;
  *code = r.codes[0];
  *distance = r.distances[0];
  return true;
}

// Cell k cut into a dash at one end of its ink and a digit; false when no
// cut gives both.
bool SplitAtDash(LineContext* ctx, int k, const InkBox& ink) {
  const S_Character cell = ctx->path.items[k];
  int bestCut = -1;
  bool dashFirst = false;
  uint16_t bestDigit = 0;
  int32_t bestDistance = kSureDigitDistance + 1;
  const int inkLast = ink.left + ink.width - 1;
  const bool numberLine = IsNumberField(ctx->fieldCode);
  for (int cut = ink.left + 1; cut < inkLast - 1; ++cut) {
    const bool hairJoin = ColumnInkAt(ctx, cut) <= 1 || ColumnInkAt(ctx, cut + 1) <= 1;
    for (const bool first : {true, false}) {
      const InkBox dash = first ? InkOf(ctx, ink.left, cut) : InkOf(ctx, cut + 1, inkLast);
      if (!IsDashInk(dash, ink, ctx->charHeight)) continue;
      uint16_t digit = 0;
      int32_t distance = 0;
      const bool read = first ? ReadSureDigit(ctx, cut + 1, cell.endColumn, &digit, &distance)
                              : ReadSureDigit(ctx, cell.startColumn, cut, &digit, &distance);
      // a number's dash after its digit meets it by a hair at most (note 3)
      if (read && numberLine && !first && !hairJoin) continue;
      if (read && distance < bestDistance) {
        bestCut = cut;
        dashFirst = first;
        bestDigit = digit;
        bestDistance = distance;
      }
    }
  }
  if (bestCut < 0) return false;
  return dashFirst ? SplitPathCell(ctx, k, bestCut, '-', bestDistance, bestDigit, bestDistance)
                   : SplitPathCell(ctx, k, bestCut, bestDigit, bestDistance, '-', bestDistance);
}

}  // namespace

/*
 * SplitHyphenDigitCells
 *   ctx   the line's context
 * Notes:
 *   1. An address number's hyphen is a short dash set close to the digits
 *      ("123-4567"); small print joins it to the digit beside it and the
 *      decoder reads the pair as one wide glyph: a digit ("9234918") or a
 *      mark ("32&2174"). The number then loses its hyphen and a digit.
 *   2. Such a cell is wider than a digit and narrower than two; the dash at
 *      one end of its ink is low and short, set at the digits' middle, and
 *      the rest of the ink is one digit. Two touching digits have no such
 *      end and stay.
 *   3. Telephone numbers of photographed cards lose their hyphens so too,
 *      even a hyphen standing a column or two of paper before its digit: the
 *      decoder may still take the pair as one cell (a wide digit read badly),
 *      which the number line's own hyphen cuts (AddDigitHyphenCuts: a hyphen
 *      touching the digit) do not reach. There the decoder joins a hyphen
 *      to the digit after it; a dash at a cell's right end must meet its
 *      digit by a hair at most (a column of one ink pixel or none at the
 *      cut): a digit's own flat end (a 4's bar reaching right of its stem,
 *      the tail of a 6 run into the next cell) is joined to it whole.
 */
int SplitHyphenDigitCells(LineContext* ctx) {
  if (ctx == nullptr || (ctx->fieldCode != kHintAddress && !IsNumberField(ctx->fieldCode))) return 0;
  if (ctx->classifier == nullptr && ctx->classify == nullptr) return 0;
  ComputeColumnInk(ctx);
  int split = 0;
  for (int k = 1; k + 1 < static_cast<int>(ctx->path.count); ++k) {
    const S_Character& cell = ctx->path.items[k];
    if (!IsDigit(ctx->path.items[k - 1].code) || !IsDigit(ctx->path.items[k + 1].code)) continue;
    if (IsLatinLetter(cell.code) || cell.code == '-' || cell.code == ' ') continue;
    const InkBox ink = InkOf(ctx, cell.startColumn, cell.endColumn);
    const int median = MedianDigitWidthBesides(ctx, k);
    if (ink.width <= 0 || median <= 0) continue;
    if (10 * ink.width < kLeastWidthTenths * median || 10 * ink.width > kMostWidthTenths * median) continue;
    if (SplitAtDash(ctx, k, ink)) {
      ++split;
      ++k;  // the digit after the new hyphen
    }
  }
  return split;
}

}  // namespace engine
