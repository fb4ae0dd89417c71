// at_sign_shape.cpp: the ring-round-a shape of an '@', and an '@' the
// reading lost put back.
//
//   bool  LooksLikeAtSign()
//   int   RestoreAtSignCell()

#include "engine/fields/second_pass/at_sign_shape.h"

#include <algorithm>

#include "engine/fields/second_pass/mail_cell_readings.h"

namespace engine {

namespace {

// Runs of ink along a row or a column of the line image (0 for ink): the
// pixels a .. b of row `at` (across) or of column `at` (down).
enum class Along { kRow, kColumn };

int InkRuns(const LineContext* ctx, Along along, int at, int a, int b) {
  int runs = 0;
  bool in = false;
  for (int i = a; i <= b; ++i) {
    const int r = along == Along::kRow ? at : i;
    const int c = along == Along::kRow ? i : at;
    const bool ink = ctx->lineImage[static_cast<size_t>(r) * ctx->cols + c] == 0;
    if (ink && !in) ++runs;
    in = ink;
  }
  return runs;
}

// Readings of a cell looked through for an '@', and how far behind the first
// the '@' may stand.
constexpr int kAtSearchReadings = 30;
constexpr int kAtSignMaxMargin = 300;

// The distance by which the classifier ranks '@' behind its first reading
// of cell ch, or -1 when '@' is not among its readings.
int AtSignMargin(LineContext* ctx, const S_Character& ch) {
  CellReadings readings;
  ReadColumns(ctx, ch.startColumn, ch.endColumn, kAtSearchReadings, &readings);
  for (int k = 0; k < readings.count; ++k) {
    if (readings.codes[k] == '@') return std::max(0, readings.distances[k] - readings.distances[0]);
  }
  return -1;
}

// A path opening with "www" or "http": a web address the first pass typed as
// an e-mail line.
bool OpensAsWebAddress(const LineContext* ctx) {
  const int n = static_cast<int>(ctx->path.count);
  auto spells = [&](const char* word) {
    for (int k = 0; word[k] != 0; ++k) {
      if (k >= n || ToLowerLatin(ctx->path.items[k].code) != static_cast<uint16_t>(word[k])) return false;
    }
    return true;
  };
  return spells("www") || spells("http");
}

// Note 4 of RestoreAtSignCell: two neighbouring cells between letters or
// digits, after the path's last blank or comma (an address holds none, an
// address line does) and before the host's last stop, each narrower than
// 0.85 of an x-height, whose ink together is an x-height wide or more, 1.15
// x-heights high or more and as wide as high (0.8 to 1.15), become one '@'
// cell when their joined columns read as '@' first, or within
// kAtSignMaxMargin of the first where the ink is a ring round an a
// (LooksLikeAtSign); the best margin wins. Returns that cell's index, or -1.
int RestoreSplitAtSign(LineContext* ctx, int lastStop, float xh) {
  const int n = static_cast<int>(ctx->path.count);
  // an address holds no blank or comma: the pair stands after the last one
  int from = 1;
  for (int k = 0; k < n; ++k) {
    const uint16_t c = ctx->path.items[k].code;
    if (c == ' ' || c == ',') from = k + 2;
  }
  int best = -1, bestMargin = 0;
  for (int i = from; i + 2 < lastStop; ++i) {
    const S_Character& a = ctx->path.items[i];
    const S_Character& b = ctx->path.items[i + 1];
    if (a.code == ' ' || a.code == '.' || b.code == ' ' || b.code == '.' ||
        !IsLatinOrDigit(ctx->path.items[i - 1].code) || !IsLatinOrDigit(ctx->path.items[i + 2].code)) {
      continue;
    }
    InkBox box{};
    if (MeasureInkBox(ctx, a.startColumn, b.endColumn, &box) == 0) continue;
    // pieces of a ring: each narrower than a small letter
    if (a.endColumn - a.startColumn + 1 >= 0.85f * xh || b.endColumn - b.startColumn + 1 >= 0.85f * xh) continue;
    if (box.width < xh || box.height < 1.15f * xh || 5 * box.width < 4 * box.height ||
        20 * box.width > 23 * box.height) {
      continue;
    }
    S_Character joined = a;
    joined.endColumn = b.endColumn;
    const int margin = AtSignMargin(ctx, joined);
    const bool ring = LooksLikeAtSign(ctx, a.startColumn, b.endColumn, box);
    if (margin < 0 || margin > (ring ? kAtSignMaxMargin : 0) || (best >= 0 && margin >= bestMargin)) continue;
    best = i;
    bestMargin = margin;
  }
  if (best < 0) return -1;
  ctx->path.items[best].code = '@';
  ctx->path.items[best].endColumn = ctx->path.items[best + 1].endColumn;
  for (int k = best + 1; k + 1 < n; ++k) ctx->path.items[k] = ctx->path.items[k + 1];
  ctx->path.count = n - 1;
  ctx->fieldCode = kHintMail;
  return best;
}

}  // namespace

/*
 * LooksLikeAtSign
 * Notes:
 *   1. Across its middle an '@' is crossed by the ring's left side, the a's
 *      bowl and stem and the ring's right side; down its middle by the
 *      ring's top, the a's top and foot and the ring's foot. No letter or
 *      digit is crossed three times both ways (m and w only across, e, a, g,
 *      8 and B only down).
 *   2. Three lines each way, two of which must show it: in a small or bold
 *      print one of them runs along a stroke.
 */
bool LooksLikeAtSign(const LineContext* ctx, int first, int last, const InkBox& ink) {
  if (ctx == nullptr || ctx->lineImage.empty() || ink.width < 6 || ink.height < 6) return false;
  const float xh = ctx->meanLine - ctx->baseLine;
  if (xh > 0 && ink.height < 1.15f * xh) return false;
  if (5 * ink.width < 3 * ink.height || 2 * ink.width > 3 * ink.height) return false;
  const int top = ctx->rows - 1 - ink.upper, bottom = ctx->rows - 1 - ink.lower;
  if (top < 0 || bottom >= ctx->rows || ink.left < first || ink.right > last) return false;
  int across = 0, down = 0;
  for (const int fifths : {4, 5, 6}) {
    const int r = top + (bottom - top) * fifths / 10;
    const int c = ink.left + (ink.right - ink.left) * fifths / 10;
    across += InkRuns(ctx, Along::kRow, r, ink.left, ink.right) >= 3 ? 1 : 0;
    down += InkRuns(ctx, Along::kColumn, c, top, bottom) >= 3 ? 1 : 0;
  }
  return across >= 2 && down >= 2;
}

/*
 * RestoreAtSignCell
 * Notes:
 *   1. The photo's blur fills in the ring of a small '@' and the reading
 *      takes the blob for o, b, c or e; the line, read without an '@', fell
 *      to the notes ("infobacme.net", "fansenoacme.cn").
 *   2. Such a blob is still as tall as an '@' (above the small letters) and
 *      as wide as an x-height, which no small round letter is and no tall
 *      letter but a wide capital; among such cells between the user part and
 *      a full stop of the host, the one whose readings rank '@' closest to
 *      their first is the '@'. The '@' must stand within 300 of the first
 *      reading: a web address the first pass typed as an e-mail line has
 *      round or tall wide letters too, and their readings rank '@' further
 *      behind; one opening with "www" or "http" is left alone.
 *   3. In a face whose '@' is small (no taller than its round small
 *      letters) the blob is not tall, yet the cell's own readings put '@'
 *      first: the language model alone made it a c or an o. A cell as wide
 *      as an x-height whose readings rank '@' first is the '@' at any height.
 *   4. In some faces a cut runs through the ring and the '@' is read as two
 *      cells ("3(D1" for "3@1"); when no one cell qualifies, two neighbours
 *      whose ink together has the '@''s shape and reads as '@' become one.
 */
int RestoreAtSignCell(LineContext* ctx) {
  if (ctx == nullptr || ctx->isCjk || ctx->fieldCode == kHintMail || ctx->lineImage.empty()) return -1;
  const int n = static_cast<int>(ctx->path.count);
  int lastStop = -1;
  for (int i = 0; i < n; ++i) {
    const uint16_t c = ctx->path.items[i].code;
    if (c == '@') return -1;
    int next = i + 1;  // a blank may stand after the stop
    while (next < n && ctx->path.items[next].code == ' ') ++next;
    if (c == '.' && next < n && IsLatinOrDigit(ctx->path.items[next].code)) lastStop = i;
  }
  const float xh = ctx->meanLine - ctx->baseLine;
  if (lastStop < 3 || !(xh > 0.0f) || OpensAsWebAddress(ctx)) return -1;
  int best = -1, bestMargin = 0;
  for (int i = 1; i + 1 < lastStop; ++i) {
    const S_Character& ch = ctx->path.items[i];
    if (ch.code == ' ' || ch.code == '.' || !IsLatinOrDigit(ctx->path.items[i - 1].code) ||
        !IsLatinOrDigit(ctx->path.items[i + 1].code)) {
      continue;
    }
    InkBox box{};
    if (MeasureInkBox(ctx, ch.startColumn, ch.endColumn, &box) == 0) continue;
    if (box.width < xh) continue;
    const int margin = AtSignMargin(ctx, ch);
    const bool tall = box.height >= 1.15f * xh;
    if (margin < 0 || margin > (tall ? kAtSignMaxMargin : 0) || (best >= 0 && margin >= bestMargin)) continue;
    best = i;
    bestMargin = margin;
  }
  if (best < 0) return RestoreSplitAtSign(ctx, lastStop, xh);
  ctx->path.items[best].code = '@';
  ctx->fieldCode = kHintMail;
  return best;
}

}  // namespace engine
