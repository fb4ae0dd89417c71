// The scheme before a web address read back from its letters and the ink of
// its marks.
//
//   Scheme
//     bool  ReadWebScheme()
//     int   AddLeftSchemeCells()

#include "engine/fields/second_pass/web_scheme.h"

#include <algorithm>
#include <cmath>

#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/line_metrics.h"

namespace engine {

namespace {

// Cells after "http" that may belong to the scheme: its 's', the colon and
// the two slashes.
constexpr int kMaxSchemeMarks = 5;
// "http" is looked for among the path's first cells (a label read as letters
// may come before it).
constexpr int kSchemeSearch = 8;
// Cells from the 'h' to the host of a scheme read letter by letter as other
// letters ("hdosv/www.", "https://" in a bold small face).
constexpr int kMinBlurredScheme = 5;
constexpr int kMaxBlurredScheme = 8;

// Mean column of the ink in the upward rows from lo to hi of columns a..e,
// or -1 when they hold none. Upward row u is image row rows - 1 - u.
double InkColumnMean(const LineContext* ctx, int a, int e, int lo, int hi) {
  long sum = 0, count = 0;
  for (int u = std::max(lo, 0); u <= hi && u < ctx->rows; ++u) {
    const uint8_t* row = &ctx->lineImage[static_cast<size_t>(ctx->rows - 1 - u) * ctx->cols];
    for (int c = std::max(a, 0); c <= e && c < ctx->cols; ++c) {
      if (row[c] != 0) continue;
      sum += c;
      ++count;
    }
  }
  return count == 0 ? -1.0 : static_cast<double>(sum) / count;
}

// True when cell k is a slash: read as one, or a glyph read as a letter
// without a descender whose ink rises above the small letters, reaches down
// to their foot, and either runs on below it or leans (the ink of its upper
// third stands a fifth of its height or more to one side of the ink of its
// lower third), as no upright letter's does. The line image is stored upside
// down: upward values grow towards the foot (the mean line).
bool SlashCell(const LineContext* ctx, int k) {
  const S_Character& ch = ctx->path.items[k];
  if (ch.code == '/' || ch.code == '\\') return true;
  if (IsDescenderChar(ch.code) || ch.code == ' ') return false;
  InkBox box;
  if (MeasureInkBox(ctx, ch.startColumn, ch.endColumn, &box) == 0) return false;
  const float x = static_cast<float>(box.centre);
  const float top = ctx->baseLine + ctx->lineSlope * x;   // the small letters' top
  const float foot = ctx->meanLine + ctx->lineSlope * x;  // their foot
  const float xh = ctx->meanLine - ctx->baseLine;
  if (!(box.lower < top - 0.15f * xh && box.upper >= foot - 0.1f * xh)) return false;
  if (box.upper > foot + 0.1f * xh) return true;
  const int third = std::max(1, box.height / 3);
  const double high = InkColumnMean(ctx, box.left, box.right, box.lower, box.lower + third - 1);
  const double low = InkColumnMean(ctx, box.left, box.right, box.upper - third + 1, box.upper);
  if (high < 0.0 || low < 0.0) return false;
  return std::abs(high - low) >= 0.2 * box.height;
}

// True when the ink of cell k's box holds ink in the middle third of its
// height, as an s's spine does and a colon's two dots do not.
bool InkAcrossMiddle(const LineContext* ctx, int k, const InkBox& box) {
  const int third = std::max(1, box.height / 3);
  const S_Character& ch = ctx->path.items[k];
  InkBox middle;
  // image rows run downward from the top: upward row u is image row rows - 1 - u
  return MeasureInkBoxInRows(ctx, ch.startColumn, ch.endColumn, ctx->rows - 1 - (box.upper - third),
                             ctx->rows - 1 - (box.lower + third), &middle) != 0;
}

// True when cell k holds an 's' read as another letter: ink as wide as half
// the x-height or more standing between the small letters' top and foot (a
// colon is narrower, a 'p' reaches below the foot). The top is the line's, or
// that of the p in cell p: where the line's estimate stands low, an s is
// still level with the p beside it, as a capital is not, and has ink across
// its middle, as a blurred colon as wide has not.
bool SmallLetterCell(const LineContext* ctx, int k, int p) {
  if (!IsLatinLetter(ctx->path.items[k].code)) return false;
  CellInkAtLine c, pCell;
  if (!MeasureCellAtLine(ctx, k, &c)) return false;
  const bool belowTop = c.box.lower > c.top - 0.15f * c.xh ||
                        (MeasureCellAtLine(ctx, p, &pCell) && c.box.lower > pCell.box.lower - 0.15f * c.xh &&
                         InkAcrossMiddle(ctx, k, c.box));
  return c.box.width >= 0.5f * c.xh && belowTop && c.box.upper < c.foot + 0.1f * c.xh;
}

// True when cell k, read as a stop, is a sliver of the p before it: a
// scheme holds no stop, and its ink is narrower than a fifth of the x-height.
bool PSliverCell(const LineContext* ctx, int k) {
  if (ctx->path.items[k].code != '.') return false;
  CellInkAtLine c;
  return !MeasureCellAtLine(ctx, k, &c) || c.box.width < 0.2f * c.xh;
}

// True when cell k holds the p of "http": read as one ('P', or 'D' of a
// capital reading), or read as a round letter ('o', 'O', '0') while its ink
// runs on below the small letters' foot, as the p's stem does and no o's.
bool SchemePCell(const LineContext* ctx, int k) {
  const uint16_t c = ctx->path.items[k].code;
  if (c == 'p' || c == 'P' || c == 'D') return true;
  if (c != 'o' && c != 'O' && c != '0') return false;
  InkBox box;
  const S_Character& ch = ctx->path.items[k];
  if (MeasureInkBox(ctx, ch.startColumn, ch.endColumn, &box) == 0) return false;
  const float foot = ctx->meanLine + ctx->lineSlope * static_cast<float>(box.centre);
  const float xh = ctx->meanLine - ctx->baseLine;
  return xh > 0.0f && box.upper > foot + 0.1f * xh;
}

// True when the ink of cell k runs below the small letters' foot by a
// quarter of the x-height or more, as a p's stem does.
bool DescendsBelowFoot(const LineContext* ctx, int k) {
  CellInkAtLine c;
  return MeasureCellAtLine(ctx, k, &c) && c.xh > 0.0f && c.box.upper >= c.foot + 0.25f * c.xh;
}

// True when the ink of cell h + 1 (read as the first t after the 'h' of
// cell h) is as wide as the h's or wider: two t touching, as one t is
// narrower than an h (note 6 of ReadWebScheme).
bool TwoTouchingT(const LineContext* ctx, int h) {
  CellInkAtLine hCell, tCell;
  return MeasureCellAtLine(ctx, h, &hCell) && MeasureCellAtLine(ctx, h + 1, &tCell) &&
         tCell.box.width >= hCell.box.width;
}

// True when cell k (read as the p of "http") holds an 's' by its ink: it
// stands on the foot and is as wide as 60% of the x-height or more (a colon
// read there is narrower). Note 6 of ReadWebScheme.
bool ShiftedSCell(const LineContext* ctx, int k) {
  CellInkAtLine c;
  return MeasureCellAtLine(ctx, k, &c) && !DescendsBelowFoot(ctx, k) && c.box.width >= 0.6f * c.xh;
}

// Note 5 of ReadWebScheme: an 'h' five to eight cells before the host, no
// blank between, a slash's ink just before the host.
bool ReadBlurredScheme(const LineContext* ctx, int host, WebScheme* scheme) {
  const int n = static_cast<int>(ctx->path.count);
  if (host > n || host < 6 || !SlashCell(ctx, host - 1)) return false;
  for (int h = std::max(0, host - kMaxBlurredScheme); h + kMinBlurredScheme <= host; ++h) {
    const uint16_t c = ctx->path.items[h].code;
    if (c != 'h' && c != 'H') continue;
    bool secure = false;
    for (int i = h + 1; i < host; ++i) {
      const uint16_t m = ctx->path.items[i].code;
      if (m == ' ') return false;
      secure = secure || m == 's' || m == 'S' || m == '5';
    }
    scheme->start = h;
    scheme->end = host;
    scheme->secure = secure;
    return true;
  }
  return false;
}

}  // namespace

/*
 * ReadWebScheme
 * Notes:
 *   1. The letters of "http" are read well in every face; its marks are not:
 *      the colon comes out as 't', 'z', 'x' or '3', the slashes as 'f', 'J',
 *      'V' or a pair of them ("httpst/f/", "httpptJV"), and the address lost
 *      its scheme or kept the damage.
 *   2. Before a known host start (the "www" found), every cell after
 *      "http" and its 's' belongs to the scheme's marks. Otherwise the
 *      scheme ends after its last slash: a slash read as two cells
 *      gives two, two slashes read as one cell give one, and one other cell
 *      may stand between two (a sliver of a slash read as a letter). A slash
 *      is told by its ink (SlashCell), not by its reading.
 *   3. An 'S' or '5' after "http" is its 's', and so is a letter of the
 *      small letters' size wider than a colon (SmallLetterCell: "httpp",
 *      "httpP").
 *   4. The p of "http" may be read as a round letter whose stem the reading
 *      missed ("htto:/", SchemePCell tells it by the ink below the foot), and
 *      a t may be read as two ("htttp").
 *   5. Before a known host, a scheme whose letters after its 'h' were all
 *      misread ("hdosv/www") is still one: five to eight cells from an 'h'
 *      to the host with no blank among them, the last a slash by its ink; an
 *      's' read among them makes it "https". A label before the address
 *      ("Home: www") has a blank after its colon and no slash.
 *   6. The two t of "https" touching are read as one wide 't', and the
 *      letters after them shift by one: the p is read as the second 't'
 *      and the 's' as the 'p' ("http" from "https"). The ink tells it: the
 *      first t's ink is as wide as the h's (TwoTouchingT), the cell before
 *      the one read as the p runs below the foot as only the p does
 *      (DescendsBelowFoot), and the cell read as the p stands on the foot,
 *      wider than a colon (ShiftedSCell); the scheme is "https". A bold
 *      face's colon read as the p is narrower: "http" stays.
 *   7. The p's last column may be cut off as a cell of its own and read as a
 *      stop ("http.s"): a stop no wider than a fifth of the x-height just
 *      after the p is passed over, and the cell after it is looked at as the
 *      's'. Where the line's top was estimated low, the s is told by its top
 *      level with the p's (SmallLetterCell).
 */
bool ReadWebScheme(const LineContext* ctx, int host, WebScheme* scheme) {
  if (ctx == nullptr || scheme == nullptr) return false;
  const int n = static_cast<int>(ctx->path.count);
  auto code = [&](int i) { return ctx->path.items[i].code; };
  auto isT = [&](int i) { return code(i) == 't' || code(i) == 'T'; };
  int h = -1, k = -1;
  for (int i = 0; i + 3 < n && i < kSchemeSearch; ++i) {
    if (!((code(i) == 'h' || code(i) == 'H') && isT(i + 1) && isT(i + 2))) continue;
    // a t split in two ("htttp") gives one cell more
    const int p = i + 3 + (i + 4 < n && isT(i + 3) && !SchemePCell(ctx, i + 3) ? 1 : 0);
    if (!SchemePCell(ctx, p)) continue;
    h = i;
    k = p + 1;
    break;
  }
  if (h < 0) return host >= 0 && ReadBlurredScheme(ctx, host, scheme);
  const bool shifted = TwoTouchingT(ctx, h) && DescendsBelowFoot(ctx, k - 2) && ShiftedSCell(ctx, k - 1);
  const int p = k - 1;
  if (!shifted && k + 1 < n && PSliverCell(ctx, k)) ++k;  // note 7
  const bool secure =
      shifted || (k < n && (code(k) == 's' || code(k) == 'S' || code(k) == '5' || SmallLetterCell(ctx, k, p)));
  if (secure && !shifted) ++k;  // the shifted scheme's 's' is the cell read as its p
  int end = -1;
  if (host >= 0) {
    if (host > k && host - k <= kMaxSchemeMarks) end = host;
  } else {
    int slashes = 0;
    for (int i = k; i < n && i < k + kMaxSchemeMarks; ++i) {
      if (SlashCell(ctx, i)) {
        ++slashes;
        end = i + 1;
      } else if (slashes >= 2 || (slashes == 1 && !(i + 1 < n && SlashCell(ctx, i + 1)))) {
        break;
      }
    }
  }
  if (end < 0) return false;
  scheme->start = h;
  scheme->end = end;
  scheme->secure = secure;
  return true;
}

namespace {

bool CropColumnHasInk(const FieldLine* line, int c) {
  for (int r = 0; r < line->rows; ++r) {
    if (line->pixels[static_cast<size_t>(r) * line->cols + c] == 0) return true;
  }
  return false;
}

}  // namespace

/*
 * AddLeftSchemeCells
 * Notes:
 *   1. The first pass takes "http:" before "//www.acme.com" for a label and
 *      hands over the text from the slashes on; the crop still holds the
 *      scheme's letters. They are the ink run ending just before the first
 *      cell, with no blank inside it as wide as half the line height (the
 *      gap after a label's colon is wider), two to four and a half line
 *      heights wide as "http:" and "https:" are.
 *   2. Each piece of ink between blank columns becomes a cell read weakly
 *      (score 0), so the decoders cut and read it afresh.
 *   3. With dropIcon, the run's first piece is left out: a small icon printed
 *      close before the scheme (a screen, a globe) joins the run, and read as
 *      a letter it keeps the reading from opening with the scheme. The run
 *      left must still hold two pieces or more and be as wide as a scheme,
 *      up to five and a half line heights (the icon's gap is the only wide
 *      one it lost); the caller keeps that reading only when it spells the
 *      scheme.
 */
int AddLeftSchemeCells(FieldLine* line, bool dropIcon) {
  if (line == nullptr) return -1;
  if (line->FieldCode != kHintWeb || line->pixels == nullptr || line->rows <= 0 || line->cols <= 0) return 0;
  if (line->text[0] != '/' && line->text[0] != ':') return 0;
  int length = 0;
  while (length < kLineTextUnits - 1 && line->text[length] != 0) ++length;
  const int x0 = line->boxes[0][0];
  const int h = line->boxes[0][3];
  if (x0 <= 0 || x0 >= line->cols || h <= 0) return 0;
  int right = x0 - 1;
  while (right >= 0 && !CropColumnHasInk(line, right)) --right;
  if (right < 0 || x0 - 1 - right > h / 2) return 0;
  int left = right, blank = 0;
  for (int c = right - 1; c >= 0; --c) {
    if (CropColumnHasInk(line, c)) {
      left = c;
      blank = 0;
    } else if (++blank > h / 2) {
      break;
    }
  }
  struct Piece {
    int a, b;
  };
  Piece pieces[9];
  int count = 0;
  for (int c = left; c <= right;) {
    if (!CropColumnHasInk(line, c)) {
      ++c;
      continue;
    }
    int e = c;
    while (e + 1 <= right && CropColumnHasInk(line, e + 1)) ++e;
    if (count == (dropIcon ? 9 : 8)) return 0;  // no scheme is cut into more pieces
    pieces[count++] = {c, e};
    c = e + 1;
  }
  int first = 0;
  if (dropIcon) {
    if (count < 3) return 0;
    first = 1;
    left = pieces[1].a;
  }
  const int width = right - left + 1;
  if (2 * width < 4 * h || 2 * width > (dropIcon ? 11 : 9) * h) return 0;
  count -= first;
  if (count == 0 || length + count > kLineTextUnits - 1) return 0;
  for (int i = length - 1; i >= 0; --i) {
    line->text[i + count] = line->text[i];
    line->scores[i + count] = line->scores[i];
    for (int k = 0; k < 4; ++k) line->boxes[i + count][k] = line->boxes[i][k];
  }
  line->text[length + count] = 0;
  for (int i = 0; i < count; ++i) {
    line->text[i] = 'x';
    line->scores[i] = 0;
    line->boxes[i][0] = pieces[first + i].a;
    line->boxes[i][1] = line->boxes[count][1];
    line->boxes[i][2] = pieces[first + i].b - pieces[first + i].a + 1;
    line->boxes[i][3] = line->boxes[count][3];
  }
  return count;
}

}  // namespace engine
