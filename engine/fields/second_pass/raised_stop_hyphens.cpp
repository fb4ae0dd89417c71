// raised_stop_hyphens.cpp: hyphens of a Latin address read as full stops.
//
//   Measures
//     bool  RaisedMarkRows()
//     int   WordCharNear()
//   Repair
//     int   ReadRaisedStopsAsHyphens()
//     int   ReadAddressMarksByPlace()
//     bool  IsRaisedBarBetweenLetters()

#include "engine/fields/second_pass/raised_stop_hyphens.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/ink_bands.h"

namespace engine {

namespace {

// The ink rows of columns first..last as the line's rows count upward (row 0
// the foot): *foot the lowest, *top the highest; false without ink.
bool RaisedMarkRows(const LineContext* ctx, int first, int last, InkBox* box, int* foot, int* top) {
  if (MeasureInkBox(ctx, first, last, box) == 0) return false;
  *foot = ctx->rows - 1 - box->upper;
  *top = ctx->rows - 1 - box->lower;
  return true;
}

// The index of the first item from k on, stepping by step, that is not a
// blank; -1 when the path ends first.
int WordCharNear(const LineContext* ctx, int k, int step) {
  const int n = static_cast<int>(ctx->path.count);
  while (k >= 0 && k < n && ctx->path.items[k].code == ' ') k += step;
  return k >= 0 && k < n ? k : -1;
}

// Where the mark at path item k stands beside the letters or digits on either
// side (blanks skipped; ReadRaisedStopsAsHyphens notes 2 and 3): false when a
// side is missing or no letter or digit, when both sides have descenders, or
// when the mark has no ink.
struct MarkPlace {
  int foot = -1;    // the higher foot of the two sides
  int height = 0;   // the taller side's height
  InkBox own{};     // the mark's ink
  int markFoot = 0;
  int markTop = 0;
};

bool MeasureMarkPlace(const LineContext* ctx, int k, MarkPlace* place) {
  const int sides[2] = {WordCharNear(ctx, k - 1, -1), WordCharNear(ctx, k + 1, 1)};
  for (int side : sides) {
    if (side < 0) return false;
    const S_Character& ch = ctx->path.items[side];
    if (!IsLatinLetter(ch.code) && !IsDigit(ch.code)) return false;
    InkBox box{};
    int chFoot = 0, chTop = 0;
    if (IsDescenderChar(ch.code) || !RaisedMarkRows(ctx, ch.startColumn, ch.endColumn, &box, &chFoot, &chTop)) {
      continue;
    }
    place->foot = std::max(place->foot, chFoot);
    place->height = std::max(place->height, chTop - chFoot + 1);
  }
  if (place->foot < 0) return false;
  const S_Character& mark = ctx->path.items[k];
  return RaisedMarkRows(ctx, mark.startColumn, mark.endColumn, &place->own, &place->markFoot, &place->markTop);
}

// A mark at least twice as wide as high whose ink lies wholly under the
// letters' foot: an underscore.
bool IsLowBar(const MarkPlace& p) { return p.markTop < p.foot && p.own.width >= 2 * p.own.height; }

// A mark at least as wide as high, at most half the letters' height, its foot
// a fifth of their height (two rows at least) over theirs and its middle
// under two thirds of it: a hyphen.
bool IsRaisedBar(const MarkPlace& p) {
  const int rise = std::max(2, p.height / 5);
  const bool raised = p.markFoot - p.foot >= rise && 3 * (p.markFoot + p.markTop - 2 * p.foot) <= 4 * p.height;
  return raised && p.own.width >= p.own.height && 2 * p.own.height <= p.height;
}

// True when the ink of columns first..last is a blot on the letters' foot
// and, apart from it, ink in their upper half only: a stop under the
// overhang of the letter before it (an r's arm over the stop of "r.co").
// foot and height are the neighbours' (MarkPlace), in image rows, row 0 the
// foot.
bool IsStopUnderOverhang(const LineContext* ctx, int first, int last, int foot, int height) {
  first = std::max(first, 0);
  last = std::min(last, ctx->cols - 1);
  if (last < first || first < 1 || height < 6) return false;
  // ink of rows from..to that runs on from the column before the cell
  auto runsIn = [&](int from, int to) {
    for (int q = from; q <= to; ++q) {
      const uint8_t* row = &ctx->lineImage[static_cast<size_t>(q) * ctx->cols];
      if (row[first - 1] == 0 && row[first] == 0) return true;
    }
    return false;
  };
  RowBand bands[2];
  if (RowInkBands(ctx, first, last, bands, 2) < 2) return false;
  const int blotFoot = bands[0].foot, blotTop = bands[0].top;
  const int upperFoot = bands[1].foot, upperTop = bands[1].top;
  // a round dot may sink under a flat foot as an o's bowl does (note 5 of ReadAddressMarksByPlace)
  const bool onFoot = blotFoot - foot <= std::max(1, height / 10) && foot - blotFoot <= std::max(2, height / 8);
  const bool blot = onFoot && 3 * (blotTop - blotFoot + 1) <= height && !runsIn(blotFoot, blotTop);
  // the upper ink runs in from the letter before (a colon's dot stands alone)
  const bool overhang = 2 * (upperFoot - foot) >= height && runsIn(upperFoot, upperTop);
  return blot && overhang && upperFoot - blotTop - 1 >= std::max(2, height / 6);
}

}  // namespace

bool IsRaisedBarBetweenLetters(const LineContext* ctx, int k) {
  if (ctx == nullptr || ctx->lineImage.empty() || k <= 0 || k + 1 >= static_cast<int>(ctx->path.count)) return false;
  MarkPlace p;
  if (!MeasureMarkPlace(ctx, k, &p)) return false;
  // a long thin bar clear of the neighbours' foot and top; its middle is not
  // asked for, the neighbours' height may take in an ascender's edge
  const bool raised = p.markFoot - p.foot >= std::max(2, p.height / 5) &&
                      p.foot + p.height - 1 - p.markTop >= std::max(2, p.height / 8);
  return raised && p.own.width >= 2 * p.own.height && 2 * p.own.height <= p.height;
}

/*
 * ReadRaisedStopsAsHyphens
 *   ctx   the decoded line
 * Returns the codes changed, 0 for other fields, -1 for a null context.
 * Notes:
 *   1. In small print a hyphen is a blot a few pixels across, and the
 *      reading, which sizes each cell to the same box, takes it for a stop:
 *      "Sample-ku" comes out "Sample.ku", "2-8-14" as "2-8.14". The place of
 *      the ink tells them apart: a stop sits on the letters' foot, a hyphen
 *      floats at the middle of the small letters. The line's rows count
 *      upward (row 0 is its foot).
 *   2. The foot and height are those of the letters or digits on either side
 *      (blanks the decoder left beside the mark skipped); one with a
 *      descender (g j p q y) gives no foot, the other one then serves, and
 *      the higher foot of the two is taken: a stop after a letter misread
 *      for one without its descender stays a stop.
 *   3. The mark: at least as wide as high (a middle dot or a comma is not),
 *      at most half the neighbours' height, its foot a fifth of that height
 *      (two rows at least) over their foot, its middle under two thirds of
 *      it (an apostrophe or a degree sign sits higher).
 *   4. Company lines are left: their legal forms' stops ("Co.,Ltd.") are read
 *      by their own repairs, and a hyphen there is rare.
 */
int ReadRaisedStopsAsHyphens(LineContext* ctx) {
  if (ctx == nullptr) return -1;
  const int f = ctx->fieldCode;
  if (f != kHintAddress && f != kHintPostCode && f != kHintUndecided) return 0;
  if (ctx->isCjk || ctx->lineImage.empty()) return 0;
  const int n = static_cast<int>(ctx->path.count);
  int changed = 0;
  for (int k = 1; k + 1 < n; ++k) {
    S_Character& mark = ctx->path.items[k];
    if (mark.code != '.') continue;
    MarkPlace place;
    if (MeasureMarkPlace(ctx, k, &place) && IsRaisedBar(place)) {
      mark.code = '-';
      ++changed;
    }
  }
  return changed;
}

/*
 * ReadAddressMarksByPlace
 *   ctx   the decoded line
 * Returns the codes changed, 0 for other fields, -1 for a null context.
 * Notes:
 *   1. An address's host and user name hold stops and hyphens between
 *      letters, and small print reads either for the other: "acme-com.sg"
 *      for "acme.com.sg", "acme.build.com" for "acme-build.com". The place
 *      of the ink decides as in an address (ReadRaisedStopsAsHyphens).
 *   2. A '-' is a stop when its ink is at most half the letters' height,
 *      its foot within a tenth of their height (one row at least) of
 *      theirs and its top under half their height: a hyphen's bar floats
 *      over the foot.
 *   3. A web line's '-' is left: the web host is mended from the e-mail
 *      host later, and a '-' where the e-mail host has a stop is what tells
 *      that repair the web's first label was misread (MendWebHostFromMail
 *      note 2).
 *   4. A stop close after a letter with an arm (r, f) shares its cell with
 *      the arm's end, and the two read as one letter ("harbortco" for
 *      "harbor.co"). A small letter's cell whose ink is a blot on the foot,
 *      apart from the arm running in from the letter before at the top of
 *      the small letters with a clear band between, is the stop; a colon's
 *      upper dot stands alone and is no arm.
 *   5. The stop's dot is round and, like an o's bowl, sinks a little under
 *      the flat foot of the r beside it (two rows, an eighth of the letters'
 *      height); it never stands as far over that foot.
 *   6. An underscore of an e-mail's user name is a bar under the letters'
 *      foot, and the reading, sizing each cell to the same box, takes it
 *      for a stop or a hyphen ("nam.v" for "nam_v"). A mark before the '@'
 *      at least twice as wide as high whose ink stands wholly under the
 *      neighbours' foot is the underscore; a host holds none.
 */
int ReadAddressMarksByPlace(LineContext* ctx) {
  if (ctx == nullptr) return -1;
  const int f = ctx->fieldCode;
  if (f != kHintMail && f != kHintWeb) return 0;
  if (ctx->isCjk || ctx->lineImage.empty()) return 0;
  const int n = static_cast<int>(ctx->path.count);
  int at = -1;  // the last '@': an underscore stands only before it
  for (int k = 0; k < n; ++k) {
    if (ctx->path.items[k].code == '@') at = k;
  }
  int changed = 0;
  for (int k = 1; k + 1 < n; ++k) {
    S_Character& mark = ctx->path.items[k];
    MarkPlace p;
    if (IsLowerLatin(mark.code) && mark.code != 'i' && mark.code != 'j' && MeasureMarkPlace(ctx, k, &p) &&
        IsStopUnderOverhang(ctx, mark.startColumn, mark.endColumn, p.foot, p.height)) {
      mark.code = '.';  // note 4
      ++changed;
      continue;
    }
    if (mark.code != '.' && mark.code != '-') continue;
    if (!MeasureMarkPlace(ctx, k, &p)) continue;
    if (f == kHintMail && k < at && IsLowBar(p)) {
      mark.code = '_';  // note 6
      ++changed;
      continue;
    }
    const bool onFoot = p.markFoot - p.foot <= std::max(1, p.height / 10) && 2 * (p.markTop - p.foot + 1) <= p.height &&
                        2 * p.own.height <= p.height;
    const uint16_t code = mark.code == '.' ? (IsRaisedBar(p) ? '-' : '.') : (onFoot && f == kHintMail ? '.' : '-');
    if (code == mark.code) continue;
    mark.code = code;
    ++changed;
  }
  return changed;
}

}  // namespace engine
