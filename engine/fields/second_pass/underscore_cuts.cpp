// Cuts around an underscore or a hyphen that touches the letters beside it.
//
//   Underscore shape
//     int   UnderscoreRows()
//     bool  UnderscoreFoot()
//   Cuts
//     void  CutOutColumns()
//     int   AddUnderscoreCuts()
//     int   AddHyphenCuts()
//   Cells
//     uint16_t  StrokeMarkOf()
//     int       SplitUnderscoresFromLetters()
//     int       SplitMarkFromInitial()

#include "engine/fields/second_pass/underscore_cuts.h"

#include <algorithm>

#include "engine/core/text_vocabulary.h"
#include "engine/fields/classify/recognition_result.h"
#include "engine/fields/second_pass/address_cell_fit.h"
#include "engine/recognition/feature_classifier.h"

namespace engine {

namespace {

// The most rows, in x-heights, a stroke alone in its cell spans
// (StrokeMarkOf note 3).
constexpr float kLoneStrokeRows = 0.4f;

// Where a stroke's column lies: kBelow is the foot band widened for a stroke
// standing apart below the letters (SplitMarkFromInitial note 2).
enum class Band { kFoot, kBelow, kMiddle };

// The classifier's charset of Latin letters, digits and marks, and the
// choices read from it.
constexpr int kCharsetLatinDigitsPunct = 28;
constexpr int kReadChoices = 10;

// The widest a stroke standing apart below the letters is blurred, and how
// far past the foot it reaches, in x-heights.
constexpr float kApartStrokeRows = 0.45f;
constexpr float kApartStrokeReach = 0.7f;
// The most columns, in x-heights, of the letter before a cell's edge that
// its cell may hold.
constexpr float kNeighbourEdge = 0.2f;

// True when column c holds ink and all of it is one stroke of at most
// `thick` rows lying in band: at the letters' foot (UnderscoreFoot), or in
// the middle of the small letters, a fifth of the x-height clear of their
// top and their foot, where a hyphen is printed.
bool StrokeOnlyColumn(const LineContext* ctx, int c, int thick, Band band) {
  int top = -1, bottom = -1;
  for (int r = 0; r < ctx->rows; ++r) {
    if (ctx->lineImage[static_cast<size_t>(r) * ctx->cols + c] != 0) continue;
    if (top < 0) top = r;
    bottom = r;
  }
  if (top < 0 || bottom - top + 1 > thick) return false;
  const float upper = static_cast<float>(ctx->rows - 1 - top);
  const float lower = static_cast<float>(ctx->rows - 1 - bottom);
  const float x = static_cast<float>(c);
  if (band == Band::kFoot) return UnderscoreFoot(ctx, x, lower, upper);
  const float xh = ctx->meanLine - ctx->baseLine;
  if (band == Band::kBelow) {
    const float footAt = ctx->meanLine + ctx->lineSlope * x;
    return UnderscoreFoot(ctx, x, lower, upper) ||
           (lower >= footAt - 0.25f * xh && upper <= footAt + kApartStrokeReach * xh);
  }
  const float smallTop = ctx->baseLine + ctx->lineSlope * x;
  const float foot = ctx->meanLine + ctx->lineSlope * x;
  return lower >= smallTop + 0.2f * xh && upper <= foot - 0.2f * xh;
}

// The columns, in x-heights, looked at beside a stroke for a stem
// (MayBeWordHyphen).
constexpr float kStemWidth = 0.25f;

// E-mail and web lines take every stroke the band and width allow.
bool InMailOrWebLine(const LineContext* ctx) { return ctx->fieldCode == kHintMail || ctx->fieldCode == kHintWeb; }

// The widest sliver, in x-heights, that a cut leaves between a stroke's cut
// and the letter it touches (JoinSliversToLetters).
constexpr float kSliverWidth = 0.15f;

// A stroke cut out of the ink (first .. last) leaves its neighbours' cuts as
// they were: an earlier cut a column or two inside the letter the stroke
// touches makes a sliver cell of the letter's edge, read as a mark of its own
// ("u[-" for "u-"). Such cuts go; the sliver stays with its letter.
void JoinSliversToLetters(LineContext* ctx, int first, int last) {
  const int sliver = std::max(1, static_cast<int>(kSliverWidth * (ctx->meanLine - ctx->baseLine)));
  for (int k = first - 2; k >= first - 1 - sliver && ColumnInkAt(ctx, k) > 0 && ColumnInkAt(ctx, k + 1) > 0; --k) {
    if (CutFlagAt(ctx, k) != kNoCut) SetCutFlag(ctx, k, kNoCut);
  }
  for (int k = last + 1; k < last + 1 + sliver && ColumnInkAt(ctx, k) > 0 && ColumnInkAt(ctx, k + 1) > 0; ++k) {
    if (CutFlagAt(ctx, k) != kNoCut) SetCutFlag(ctx, k, kNoCut);
  }
}

// The first reading of column c, or 0 where none covers it.
uint16_t ReadingAt(const LineContext* ctx, int c) {
  for (uint64_t i = 0; i < ctx->path.count; ++i) {
    const S_Character& ch = ctx->path.items[i];
    if (ch.startColumn <= c && c <= ch.endColumn) return ch.code;
  }
  return 0;
}

// True when ink in the columns first .. last rises well above the x-height:
// a capital, a digit or an ascender.
bool RisesAboveSmallLetters(const LineContext* ctx, int first, int last) {
  InkBox box;
  if (MeasureInkBox(ctx, first, last, &box) == 0) return false;
  const float xh = ctx->meanLine - ctx->baseLine;
  const float smallTop = ctx->baseLine + ctx->lineSlope * static_cast<float>((first + last) / 2);
  return static_cast<float>(box.lower) < smallTop - 0.2f * xh;
}

// True when the first reading has a digit over the run first .. last or in
// the first ink beside it, across a blank of up to an x-height: the stroke
// is a digit's bar or a number's own hyphen ("181-4030", where a cut off the
// 4's bar would take the hyphen into the digit's cell).
bool NextToDigit(const LineContext* ctx, int first, int last) {
  const int reach = std::max(2, static_cast<int>(ctx->meanLine - ctx->baseLine));
  for (int c = first; c <= last; ++c) {
    if (IsDigit(ReadingAt(ctx, c))) return true;
  }
  int c = first - 1;
  while (c > 0 && c >= first - reach && ColumnInkAt(ctx, c) == 0) --c;
  if (c >= 0 && ColumnInkAt(ctx, c) > 0 && IsDigit(ReadingAt(ctx, c))) return true;
  c = last + 1;
  while (c + 1 < ctx->cols && c <= last + reach && ColumnInkAt(ctx, c) == 0) ++c;
  return c < ctx->cols && ColumnInkAt(ctx, c) > 0 && IsDigit(ReadingAt(ctx, c));
}

// True unless the line is an address or a note and the run first .. last is
// no hyphen between words: there a digit of the first reading over it or
// beside it has it for a bar (the 4 of "1044") or is a number's, and tall ink touching it on both sides
// for a capital's bar (the H of "Hokosu"); a run less than twice as wide as
// high is a full stop's blot on a line whose metrics are off, and one at the
// line's last column was cut off by the crop. A hyphen touches a small
// letter.
bool MayBeWordHyphen(const LineContext* ctx, int first, int last) {
  if (InMailOrWebLine(ctx)) return true;
  if (last + 1 >= ctx->cols) return false;  // cut off by the crop's end
  InkBox run;
  if (MeasureInkBox(ctx, first, last, &run) == 0 || run.width < 2 * run.height) return false;  // a stop's blot
  if (NextToDigit(ctx, first, last)) return false;
  // a stem's width beside the run: the columns next to it may hold only the
  // bar's end
  const int stem = std::max(2, static_cast<int>(kStemWidth * (ctx->meanLine - ctx->baseLine)));
  return !(RisesAboveSmallLetters(ctx, first - stem, first - 1) && RisesAboveSmallLetters(ctx, last + 1, last + stem));
}

// Cuts out every run of stroke-only columns of band, minWidth wide or more:
// at the foot any such run, in the middle one touching a letter's ink at one
// end at least (see AddUnderscoreCuts, AddHyphenCuts).
// Returns the runs cut.
int CutStrokeRuns(LineContext* ctx, Band band, int minWidth) {
  const int thick = UnderscoreRows(ctx);
  int runs = 0;
  const int from = std::max(ctx->textStart, 0);
  for (int c = from; c < ctx->cols;) {
    if (!StrokeOnlyColumn(ctx, c, thick, band)) {
      ++c;
      continue;
    }
    int end = c;
    while (end + 1 < ctx->cols && StrokeOnlyColumn(ctx, end + 1, thick, band)) ++end;
    const bool touching = ColumnInkAt(ctx, c - 1) > 0 || ColumnInkAt(ctx, end + 1) > 0;
    if (band == Band::kMiddle && !MayBeWordHyphen(ctx, c, end)) {
      c = end + 1;
      continue;
    }
    // an underscore standing apart is cut out too (AddUnderscoreCuts note 4)
    if ((touching || band == Band::kFoot) && end - c + 1 >= minWidth && c > from) {
      CutOutColumns(ctx, c, end);
      if (band == Band::kMiddle && !InMailOrWebLine(ctx)) JoinSliversToLetters(ctx, c, end);
      ++runs;
    }
    c = end + 1;
  }
  return runs;
}

}  // namespace

void CutOutColumns(LineContext* ctx, int first, int last) {
  for (int k = first; k < last; ++k) SetCutFlag(ctx, k, kNoCut);
  SetCutFlag(ctx, first - 1, kFixedCut);
  SetCutFlag(ctx, last, kFixedCut);
}

/*
 * UnderscoreRows
 * Notes:
 *   1. A third of the character height, halved, as the segment check always
 *      allowed, or 0.35 x-heights: a bold face's underscore is as thick as
 *      its stems.
 */
int UnderscoreRows(const LineContext* ctx) {
  const int mark = std::max(7, static_cast<int>(0.33 * ctx->charHeight)) / 2 + 1;
  return std::max(mark, static_cast<int>(0.35f * (ctx->meanLine - ctx->baseLine)));
}

/*
 * UnderscoreFoot
 * Notes:
 *   1. The line image is stored upside down, so in the upward metrics the
 *      letters' foot is the mean line: full stops sit on it and descenders
 *      run on past it. An underscore lies from a quarter x-height inside it
 *      to 0.6 x-heights past it.
 */
bool UnderscoreFoot(const LineContext* ctx, float x, float lower, float upper) {
  const float foot = ctx->meanLine + ctx->lineSlope * x;
  const float xh = ctx->meanLine - ctx->baseLine;
  return lower >= foot - 0.25f * xh && upper <= foot + 0.6f * xh;
}

/*
 * AddUnderscoreCuts
 * Notes:
 *   1. An underscore spans its glyph's whole advance, so in most faces it
 *      touches the feet of the letters beside it ("robert_xiao"): no blank
 *      column parts it from them, the first pass reads the three as two
 *      cells ("2d", "jt") and the decoders never see the stroke alone.
 *      Columns holding nothing but a thin stroke at the foot are such a
 *      stroke; cut around them, the segment check reads the cell as '_'.
 *   2. Half the x-height keeps out a letter's foot serifs (two touching
 *      serifs are a fifth of it) and the hooks of descenders.
 *   3. The stroke's place and thickness are the segment check's
 *      (UnderscoreFoot, UnderscoreRows), which then reads the cell as '_'.
 *   4. An underscore standing apart, blank columns on both sides, is cut
 *      out as well: at the crop's lower edge only a row or two of it may be
 *      left, and the decoders then read it together with the letter after
 *      it ("lin_t" read as "lint", the t's cell taking the stroke in).
 */
int AddUnderscoreCuts(LineContext* ctx) {
  if (ctx == nullptr) return -1;
  if (ctx->fieldCode != kHintMail || ctx->lineImage.empty()) return 0;
  const float xh = ctx->meanLine - ctx->baseLine;
  if (!(xh > 2.0f)) return 0;
  return CutStrokeRuns(ctx, Band::kFoot, std::max(3, static_cast<int>(0.5f * xh + 0.5f)));
}

/*
 * AddHyphenCuts
 * Notes:
 *   1. Set tight, a hyphen touches the letter after it ("cindy-xu" read as
 *      "cindyxu", "jin-mingfan" as "jimmingfan"): columns holding nothing
 *      but a thin stroke in the middle of the small letters are cut out, and
 *      the segment check reads the cell as '-'.
 *   2. 0.45 x-heights keeps out the crossing of an x and the bar of an e
 *      (their columns hold more ink, or too few of them hold only the bar).
 *   3. So in an address or a note ("Tachimo-cho" read as "Tachimoxzbo"),
 *      but not where the stroke may be a digit's or a capital's bar or was
 *      cut off by the crop's end (MayBeWordHyphen).
 *   4. There a cut a column or two inside the letter the stroke touches
 *      would leave a sliver cell read as a mark ("u[-"): such cuts go
 *      (JoinSliversToLetters).
 */
int AddHyphenCuts(LineContext* ctx) {
  if (ctx == nullptr) return -1;
  if ((ctx->fieldCode != kHintMail && ctx->fieldCode != kHintWeb && ctx->fieldCode != kHintAddress &&
       ctx->fieldCode != kNoteFieldCode) ||
      ctx->lineImage.empty()) {
    return 0;
  }
  const float xh = ctx->meanLine - ctx->baseLine;
  if (!(xh > 2.0f)) return 0;
  return CutStrokeRuns(ctx, Band::kMiddle, std::max(3, static_cast<int>(0.45f * xh + 0.5f)));  // note 2
}

/*
 * StrokeMarkOf
 * Notes:
 *   1. The widths and bands are those of the cuts above (AddUnderscoreCuts,
 *      AddHyphenCuts): a cell whose only ink is such a stroke holds the mark
 *      whatever the classifier made of it.
 *   2. Every column with ink must be the stroke's: a letter's edge in the
 *      cell makes it no mark.
 *   3. A stroke printed apart from the letters is blurred by the photo on
 *      its own: up to 0.4 x-heights thick (the cuts' limit keeps letters'
 *      touching feet out, which note 2 does here).
 */
uint16_t StrokeMarkOf(const LineContext* ctx, int first, int last) {
  if (ctx == nullptr || ctx->lineImage.empty()) return 0;
  const float xh = ctx->meanLine - ctx->baseLine;
  if (!(xh > 2.0f)) return 0;
  first = std::max(first, 0);
  last = std::min(last, ctx->cols - 1);
  // note 3: a stroke alone in its cell may spread further
  const int thick = std::max(UnderscoreRows(ctx), static_cast<int>(kLoneStrokeRows * xh));
  for (const Band band : {Band::kFoot, Band::kMiddle}) {
    const float share = band == Band::kFoot ? 0.5f : 0.45f;
    const int minWidth = std::max(3, static_cast<int>(share * xh + 0.5f));
    int stroke = 0;
    bool clean = true;
    for (int c = first; c <= last && clean; ++c) {
      if (StrokeOnlyColumn(ctx, c, thick, band)) {
        ++stroke;
      } else if (ColumnInkAt(ctx, c) > 0) {
        clean = false;
      }
    }
    if (clean && stroke >= minWidth) return band == Band::kFoot ? '_' : '-';
  }
  return 0;
}

bool WordHyphenCell(const LineContext* ctx, int first, int last) {
  if (ctx == nullptr || ctx->lineImage.empty()) return false;
  return StrokeMarkOf(ctx, first, last) == '-' && MayBeWordHyphen(ctx, first, last);
}

namespace {

// The columns from `from` on, stepping by step (+1 or -1) but not past
// `limit`, that hold only a thin stroke at the foot: their count.
int FootStrokeColumns(const LineContext* ctx, int from, int limit, int step) {
  const int thick = UnderscoreRows(ctx);
  int count = 0;
  for (int c = from; (step > 0 ? c <= limit : c >= limit) && StrokeOnlyColumn(ctx, c, thick, Band::kFoot); c += step) {
    ++count;
  }
  return count;
}


}  // namespace

/*
 * SplitUnderscoresFromLetters
 * Notes:
 *   1. An underscore touching a descender's tail (the j of "an_jing", the g
 *      of "huang_li") makes one ink shape with the letter; the cut around
 *      the stroke (AddUnderscoreCuts) is there, but the decoders read the
 *      whole as the one wide letter and the underscore is lost.
 *   2. The cell's first (or last) columns holding nothing but a thin stroke
 *      at the foot, at least half the x-height of them as the cut takes
 *      (a descender's own hook is narrower), are the underscore; the rest of
 *      the cell, which must hold other ink, keeps the letter.
 *   3. Only a letter's cell of the user part, with a letter or digit on the
 *      stroke's side: an address never opens or closes its user part with
 *      '_', nor holds two marks together.
 */
int SplitUnderscoresFromLetters(LineContext* ctx) {
  if (ctx == nullptr) return -1;
  if (ctx->fieldCode != kHintMail || ctx->isCjk || ctx->lineImage.empty()) return 0;
  const float xh = ctx->meanLine - ctx->baseLine;
  if (!(xh > 2.0f)) return 0;
  const int minWidth = std::max(3, static_cast<int>(0.5f * xh + 0.5f));
  auto userUnit = [](uint16_t c) { return IsLatinLetter(c) || IsDigit(c); };
  int split = 0;
  for (int i = 1; i + 1 < static_cast<int>(ctx->path.count); ++i) {
    const S_Character ch = ctx->path.items[i];
    if (ch.code == '@') break;
    if (!IsLatinLetter(ch.code) || ch.startColumn < 0 || ch.endColumn - ch.startColumn + 1 <= minWidth) continue;
    const bool unitBefore = userUnit(ctx->path.items[i - 1].code);
    const bool unitAfter = userUnit(ctx->path.items[i + 1].code);
    const int lead = FootStrokeColumns(ctx, ch.startColumn, ch.endColumn, 1);
    const int tail = FootStrokeColumns(ctx, ch.endColumn, ch.startColumn, -1);
    const int width = ch.endColumn - ch.startColumn + 1;
    const bool leading = unitBefore && lead >= minWidth && lead < width &&
                         SplitPathCell(ctx, i, ch.startColumn + lead - 1, '_', ch.score, ch.code, ch.score);
    if (leading || (unitAfter && tail >= minWidth && tail < width &&
                    SplitPathCell(ctx, i, ch.endColumn - tail, ch.code, ch.score, '_', ch.score))) {
      ++i;
      ++split;
    }
  }
  return split;
}

namespace {

// The columns of a stroke of band opening the ink of columns first .. last:
// blank columns before the ink are passed over, and so is an edge of the
// letter before, up to a fifth of the x-height of columns (the cells' cut is
// not exact); then the stroke's columns are counted. Returns their count and
// sets *strokeEnd to the last.
int OpeningStrokeColumns(const LineContext* ctx, int first, int last, Band band, int thick, int* strokeEnd) {
  int c = std::max(first, 0);
  while (c <= last && ColumnInkAt(ctx, c) == 0) ++c;
  const int edge = c + static_cast<int>(kNeighbourEdge * (ctx->meanLine - ctx->baseLine));
  int s = c;
  while (s <= last && s <= edge && !StrokeOnlyColumn(ctx, s, thick, band)) ++s;
  if (s <= edge) c = s;
  int count = 0;
  for (; c <= last && StrokeOnlyColumn(ctx, c, thick, band); ++c) ++count;
  *strokeEnd = c - 1;
  return count;
}

// Whitens, in the work strip, the ink of upward rows low .. high of every
// column where it stands apart below the glyph's (the row above them blank).
void ClearStrokeRowsApart(LineContext* ctx, int low, int high) {
  const int w = ctx->stripWidth;
  auto at = [&](int c, int u) -> uint8_t& { return ctx->workImage[static_cast<size_t>(ctx->rows - 1 - u) * w + c]; };
  low = std::max(low, 1);
  high = std::min(high, ctx->rows - 1);
  for (int c = 0; c < w; ++c) {
    if (at(c, low - 1) == 0) continue;
    for (int u = low; u <= high; ++u) at(c, u) = 255;
  }
}

// The lower-case letter the classifier reads first in the glyph of path
// cell i, or 0 when it reads none; a stroke's rows low .. high (upward; none
// when low > high) are left out where they stand apart from the letter.
uint16_t NearestSmallLetter(LineContext* ctx, int i, int low, int high) {
  const S_Character& ch = ctx->path.items[i];
  if (ctx->classifier == nullptr) return 0;
  const int saved = ctx->classifier->charset;
  SetClassifierCharset(ctx->classifier, kCharsetLatinDigitsPunct);
  CopyColumnStrip(ctx, ch.startColumn, ch.endColumn);
  if (low <= high && ctx->stripWidth > 0) ClearStrokeRowsApart(ctx, low, high);
  uint16_t codes[kReadChoices];
  int32_t distances[kReadChoices];
  const LineClassifyFn fn = ctx->classify != nullptr ? ctx->classify : ClassifyCharImage;
  const int n = ctx->stripWidth > 0 ? fn(ctx->classifier, ctx->workImage.data(), ctx->rows, ctx->stripWidth, codes,
                                         distances, kReadChoices)
                                    : 0;
  ctx->classifier->charset = saved;
  for (int k = 0; k < std::min(n, kReadChoices); ++k) {
    if (IsLowerLatin(codes[k])) return codes[k];
  }
  return 0;
}

}  // namespace

/*
 * SplitMarkFromInitial
 * Notes:
 *   1. A user part often ends in a mark and the initial of a name ("lin_t",
 *      "chen-j"). Set tight, the mark and the initial make one ink shape or
 *      share one cell, read as one glyph ('j', '4') whose reading keeps
 *      neither: "lin_t" read "linj", "chen-t" read "chen4".
 *   2. The cell before the '@' whose ink opens with columns holding nothing
 *      but a thin stroke, as wide as the cuts take (AddUnderscoreCuts,
 *      AddHyphenCuts), at the foot or in the middle of the small letters, and
 *      holds other ink after them, is the mark and the initial. A stroke
 *      standing apart below the letters blurs on its own, as StrokeMarkOf's
 *      does: up to 0.45 x-heights thick, reaching 0.7 x-heights past the foot.
 *   3. The initial is read again among the lower-case letters (its cell's
 *      reading was that of the two glyphs), without the end of an underscore
 *      lying apart below it (a descender running into the stroke's rows
 *      keeps them); a letter or digit must stand before the mark, as a user
 *      part holds no two marks together.
 */
int SplitMarkFromInitial(LineContext* ctx) {
  if (ctx == nullptr) return -1;
  if (ctx->fieldCode != kHintMail || ctx->isCjk || ctx->lineImage.empty()) return 0;
  const float xh = ctx->meanLine - ctx->baseLine;
  if (!(xh > 2.0f)) return 0;
  const int n = static_cast<int>(ctx->path.count);
  int i = 0;
  while (i < n && ctx->path.items[i].code != '@') ++i;
  if (i >= n || i < 2) return 0;
  --i;
  const S_Character ch = ctx->path.items[i];
  const uint16_t before = ctx->path.items[i - 1].code;
  if (!(IsLatinLetter(ch.code) || IsDigit(ch.code)) || !(IsLatinLetter(before) || IsDigit(before))) return 0;
  if (ch.startColumn < 0 || ch.endColumn <= ch.startColumn) return 0;
  const int thick = std::max(UnderscoreRows(ctx), static_cast<int>(kApartStrokeRows * xh));
  for (const Band band : {Band::kBelow, Band::kMiddle}) {
    const float share = band == Band::kMiddle ? 0.45f : 0.5f;
    const int minWidth = std::max(3, static_cast<int>(share * xh + 0.5f));
    int strokeEnd = 0;
    const int stroke = OpeningStrokeColumns(ctx, ch.startColumn, ch.endColumn, band, thick, &strokeEnd);
    if (stroke < minWidth || strokeEnd >= ch.endColumn) continue;
    bool inkAfter = false;
    for (int c = strokeEnd + 1; c <= ch.endColumn && !inkAfter; ++c) inkAfter = ColumnInkAt(ctx, c) > 0;
    if (!inkAfter) continue;
    const uint16_t mark = band == Band::kMiddle ? '-' : '_';
    InkBox strokeBox{};
    const bool below = band == Band::kBelow && MeasureInkBox(ctx, strokeEnd - stroke + 1, strokeEnd, &strokeBox) == 1;
    if (!SplitPathCell(ctx, i, strokeEnd, mark, ch.score, ch.code, ch.score)) return 0;
    const uint16_t initial = NearestSmallLetter(ctx, i + 1, below ? strokeBox.lower : 1, below ? strokeBox.upper : 0);
    if (initial != 0) ctx->path.items[i + 1].code = initial;
    return 1;
  }
  return 0;
}

}  // namespace engine
