// Cuts around a hyphen that touches the digit after it in a phone number.
//
//   int  AddDigitHyphenCuts()

#include "engine/fields/second_pass/digit_hyphen_cuts.h"

#include <algorithm>

#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/underscore_cuts.h"

namespace engine {

namespace {

// Shares of the digit height (see AddDigitHyphenCuts notes 2 to 5).
constexpr float kBandTop = 0.3f;      // the stroke's rows start this far below the digits' top
constexpr float kBandFoot = 0.9f;     // and end above this
constexpr float kMaxThick = 0.3f;     // its rows at most
constexpr float kMinWidth = 0.42f;    // its columns at least
constexpr float kMaxStem = 0.4f;      // a stem a bar crosses is at most this wide
constexpr float kMinDigitLeft = 0.5f; // ink after the cut at least

// The digits' height: from their top (the bottom line, the image being stored
// upside down) to their foot (the mean line).
float DigitHeight(const LineContext* ctx) { return ctx->meanLine - ctx->bottomLine; }

// True when column c holds ink and all of it is one stroke of at most thick
// rows in the middle of the digits.
bool MiddleStrokeColumn(const LineContext* ctx, int c, int thick) {
  InkBox box;
  if (MeasureInkBox(ctx, c, c, &box) == 0 || box.height > thick) return false;
  const float h = DigitHeight(ctx);
  const float top = ctx->bottomLine + ctx->lineSlope * static_cast<float>(c);
  return static_cast<float>(box.lower) >= top + kBandTop * h && static_cast<float>(box.upper) <= top + kBandFoot * h;
}

// True when, past the ink beside the run first .. last on either side (at
// most kMaxStem digit heights of it), the same kind of stroke goes on: the
// run is one side of a bar crossing a stem.
bool CrossesAStem(const LineContext* ctx, int first, int last, int thick) {
  const int stem = static_cast<int>(kMaxStem * DigitHeight(ctx));
  for (const int step : {1, -1}) {
    int c = step > 0 ? last + 1 : first - 1;
    for (int k = 0; k <= stem && ColumnInkAt(ctx, c) > 0; ++k, c += step) {
      if (k > 0 && MiddleStrokeColumn(ctx, c, thick)) return true;
    }
  }
  return false;
}

// Columns of ink from c on, up to the first blank one.
int InkColumnsFrom(const LineContext* ctx, int c) {
  int n = 0;
  while (ColumnInkAt(ctx, c + n) > 0) ++n;
  return n;
}

}  // namespace

/*
 * AddDigitHyphenCuts
 * Notes:
 *   1. Set tight, or blurred by the photo, a hyphen joins the digit after it
 *      ("-5", "-6"): the decoders read the two as one wide digit, most often
 *      a '4' (its bar on the left), and the number loses a digit. Columns
 *      holding nothing but a thin stroke in the middle of the digits are cut
 *      out, and the segment check reads the cell as '-'.
 *   2. The band is the digits' own (their height, not the x-height of the
 *      label's letters): a hyphen lies a third to nine tenths of the way
 *      down from their top, and may be as thick as a bold face's stems.
 *   3. 0.42 digit heights keeps out the short ends of a '4' bar and the
 *      arms of a '+' (a quarter of it or less); a run crossing a stem is a
 *      bar in any case.
 *   4. Only a run touching the ink after it is cut: the tail of a '4' bar
 *      after its stem touches the stem before it and ends in a blank.
 *   5. A hyphen joined to the tip of a '4' bar that sticks out left of its
 *      slant is one run with it; cut there, the '4' keeps only its stem and
 *      reads as '1'. Less than half a digit height of ink left after the
 *      run is such a stem, and the run is left to the decoders.
 */
int AddDigitHyphenCuts(LineContext* ctx) {
  if (ctx == nullptr) return -1;
  if (!IsNumberField(ctx->fieldCode) || ctx->lineImage.empty()) return 0;
  const float h = DigitHeight(ctx);
  if (!(h > 4.0f)) return 0;
  const int thick = std::max(UnderscoreRows(ctx), static_cast<int>(kMaxThick * h));
  const int minWidth = std::max(3, static_cast<int>(kMinWidth * h + 0.5f));
  const int from = std::max(ctx->textStart, 0);
  int runs = 0;
  for (int c = from; c < ctx->cols;) {
    if (!MiddleStrokeColumn(ctx, c, thick)) {
      ++c;
      continue;
    }
    int end = c;
    while (end + 1 < ctx->cols && MiddleStrokeColumn(ctx, end + 1, thick)) ++end;
    if (c > from && end - c + 1 >= minWidth && ColumnInkAt(ctx, end + 1) > 0 &&
        static_cast<float>(InkColumnsFrom(ctx, end + 1)) >= kMinDigitLeft * h && !CrossesAStem(ctx, c, end, thick)) {
      CutOutColumns(ctx, c, end);
      ++runs;
    }
    c = end + 1;
  }
  return runs;
}

}  // namespace engine
