// narrow_sevens.cpp: the digit one read as seven.
//
//   Measures
//     int   InkWidth()
//     bool  StandsOnFoot()
//     int   MedianOtherDigitWidth()
//   Repair
//     int   ReadNarrowSevensAsOnes()

#include "engine/fields/second_pass/narrow_sevens.h"

#include <algorithm>
#include <vector>

#include "engine/core/text_vocabulary.h"

namespace engine {

namespace {

// Ink width of path item k; 0 without ink.
int InkWidth(const LineContext* ctx, int k) {
  InkBox box{};
  const S_Character& ch = ctx->path.items[k];
  return MeasureInkBox(ctx, ch.startColumn, ch.endColumn, &box) == 1 ? box.width : 0;
}

// True when path item k's lowest rows (an eighth of its ink height, two at
// least) spread over half its ink width or more, centred under its right
// half: the foot serif of a 1 whose flag sticks out left. A 7 ends in the
// narrow tip of its stroke, left of its middle.
bool StandsOnFoot(const LineContext* ctx, int k) {
  InkBox box{}, foot{};
  const S_Character& ch = ctx->path.items[k];
  if (MeasureInkBox(ctx, ch.startColumn, ch.endColumn, &box) == 0) return false;
  const int low = ctx->rows - 1 - box.upper;  // image row of the ink's foot
  const int band = std::max(2, box.height / 8);
  if (MeasureInkBoxInRows(ctx, ch.startColumn, ch.endColumn, low, low + band - 1, &foot) == 0) return false;
  return 2 * foot.width >= box.width && foot.centre >= box.centre;
}

bool DigitAt(const LineContext* ctx, int k) {
  return k >= 0 && k < static_cast<int>(ctx->path.count) && IsDigit(ctx->path.items[k].code);
}

}  // namespace

/*
 * MedianOtherDigitWidth
 *   ctx       the decoded line
 *   leaveOut  a digit read again, left out with the 1s
 * Notes:
 *   1. A 1 is a stem and its flag, narrower than any other figure of a
 *      face; the digit read again would measure itself.
 */
int MedianOtherDigitWidth(const LineContext* ctx, uint16_t leaveOut) {
  std::vector<int> widths;
  for (int k = 0; k < static_cast<int>(ctx->path.count); ++k) {
    const uint16_t c = ctx->path.items[k].code;
    if (!IsDigit(c) || c == '1' || c == leaveOut) continue;
    const int w = InkWidth(ctx, k);
    if (w > 0) widths.push_back(w);
  }
  if (widths.size() < 2) return 0;
  std::sort(widths.begin(), widths.end());
  return widths[widths.size() / 2];
}

/*
 * ReadNarrowSevensAsOnes
 *   ctx   the decoded line
 * Returns the codes changed, 0 for the fields left alone, -1 for a null
 *   context.
 * Notes:
 *   1. The 1 of many sans and rounded faces carries a long flag: in small
 *      print the reading takes the flag for the bar of a 7 ("130-0415"
 *      read "730-0415"). The figures of a face are of one width, but a 1's
 *      ink is a stem and its flag, under half a figure wide, while a 7's bar
 *      spans the figure: measured against the line's other digits (neither
 *      1 nor 7), a true 7 is 0.8 of their width or more, a 1 so read 0.65 or
 *      less.
 *   2. A 7 under 0.8 of their width that stands on a foot as wide as half
 *      its ink, centred right of its middle, is a 1 too: the serif 1 of a
 *      bold face ("(0551)" read "(0557)") is wider than a plain one, but a
 *      7 ends in a narrow tip.
 *   3. Only a 7 beside another digit is read again (a number's digit, not a
 *      mark or a letter read as 7).
 */
int ReadNarrowSevensAsOnes(LineContext* ctx) {
  if (ctx == nullptr) return -1;
  const int f = ctx->fieldCode;
  if (f == kHintName || f == kHintTitle || f == kHintMail || f == kHintWeb) return 0;
  if (ctx->isCjk || ctx->lineImage.empty()) return 0;
  int reference = -1;  // measured at the first 7
  int changed = 0;
  for (int k = 0; k < static_cast<int>(ctx->path.count); ++k) {
    S_Character& ch = ctx->path.items[k];
    if (ch.code != '7' || (!DigitAt(ctx, k - 1) && !DigitAt(ctx, k + 1))) continue;
    if (reference < 0) reference = MedianOtherDigitWidth(ctx, '7');
    const int w = InkWidth(ctx, k);
    const bool narrow = 10 * w < 7 * reference;
    const bool footed = 10 * w < 8 * reference && StandsOnFoot(ctx, k);
    if (reference > 0 && w > 0 && (narrow || footed)) {
      ch.code = '1';
      ++changed;
    }
  }
  return changed;
}

}  // namespace engine
