// box_slant.cpp: deslanting a wide line box.
//
//   CorrectBoxSlant   choose among the plain and three sheared histograms
//   ShearBoxRows      shift the box's rows in the current block image
//
// The histograms are the context's SlantHistograms: 8-bit counters (they
// wrap at 256), four tables of kSlantBins.

#include "engine/image/box_slant.h"

#include <cstring>

#include "engine/image/grey_image.h"
#include "engine/image/line_records.h"

namespace engine {

namespace {

bool BoxInBlock(const RecognizerContext* c, const TextBox* b) {
  return b->x0 >= 0 && b->y0 >= 0 && b->x1 <= c->curBlockWidth && b->y1 <= c->curBlockHeight &&
         b->x0 < b->x1 && b->y0 < b->y1;
}

struct HistogramStats {
  int maximum;  // Mx
  int mean;     // Mn: mean x 100
  int spread;   // Sd: ten times the standard deviation
};

// Statistics of one histogram over its non-zero span; false when empty.
bool Measure(const uint8_t* h, HistogramStats* s) {
  int m = 0;
  for (int i = 0; i < kSlantBins; ++i) {
    if (h[i] != 0) {
      m = i;
      break;
    }
  }
  int d = 0;
  for (int i = kSlantBins - 1; i >= 1; --i) {
    if (h[i] != 0) {
      d = i + 1;
      break;
    }
  }
  if (d <= m) return false;
  const int span = d - m;
  int64_t sum = 0;
  int maximum = 0;
  for (int i = m; i < d; ++i) {
    sum += h[i];
    if (h[i] > maximum) maximum = h[i];
  }
  const int64_t rounded = (2 * sum + span) / (2 * span);
  int64_t sq = 0;
  for (int i = m; i < d; ++i) sq += (h[i] - rounded) * (h[i] - rounded);
  s->maximum = maximum;
  s->mean = static_cast<int>(sum * 100 / span);
  const int64_t v = (100 * sq + span / 2) / span;
  s->spread = IntSqrt(static_cast<uint32_t>(v > 0xFFFFFFFFLL ? 0xFFFFFFFFLL : v));
  return true;
}

}  // namespace

/*
 * ShearBoxRows
 *   context  current block image and size
 *   box      local box, in/out (x0 and x1 follow the shifted ink)
 *   g        divisor: a row moves one column per g rows from ref
 *   ref      the row that stays in place
 * Notes:
 *   1. Rows below ref (s > 0) move left within x0 .. x1 - 1, rows above it
 *      move right within x0 + 1 .. x1; freed columns become paper. The right
 *      end is kept inside the block's image.
 */
int ShearBoxRows(RecognizerContext* context, TextBox* box, int g, int ref) {
  if (context == nullptr || box == nullptr) return -5;
  uint8_t* image = context->curBlockImage;
  if (image == nullptr || g < 1 || !BoxInBlock(context, box)) return -1;
  const int W = context->curBlockWidth;
  const int x0 = box->x0;
  const int x1 = box->x1 < W ? box->x1 : W - 1;
  for (int r = box->y0 + 1; r <= box->y1 - 1; ++r) {
    const int s = (r - ref) / g;
    uint8_t* row = image + static_cast<int64_t>(r) * W;
    if (s > 0) {
      // Left within x0 .. x1 - 1.
      for (int c = x0; c <= x1 - 1; ++c) row[c] = c + s <= x1 - 1 ? row[c + s] : 255;
    } else if (s < 0) {
      const int t = -s;
      for (int c = x1; c >= x0 + 1; --c) row[c] = c - t >= x0 + 1 ? row[c - t] : 255;
    }
  }
  auto shiftOfRowWithInk = [&](int col, bool lowest) {
    int found = 0;
    if (col >= 0 && col < W) {
      if (lowest) {
        for (int r = box->y1 - 1; r >= box->y0 + 1; --r) {
          if (image[static_cast<int64_t>(r) * W + col] == 0) {
            found = r;
            break;
          }
        }
      } else {
        for (int r = box->y0 + 1; r <= box->y1 - 1; ++r) {
          if (image[static_cast<int64_t>(r) * W + col] == 0) {
            found = r;
            break;
          }
        }
      }
    }
    return (found - ref) / g;
  };
  int nx0 = box->x0 - shiftOfRowWithInk(box->x0 + 1, true);
  int nx1 = box->x1 - shiftOfRowWithInk(box->x1 - 1, false);
  if (nx0 < 0) nx0 = 0;
  if (nx1 > W - 1) nx1 = W - 1;
  if (nx1 <= nx0) nx1 = nx0 + 1;
  box->x0 = static_cast<int16_t>(nx0);
  box->x1 = static_cast<int16_t>(nx1);
  return 1;
}

/*
 * CorrectBoxSlant
 *   context  current block image and size; slantHistograms is scratch
 *   box      local box, in/out
 * Notes:
 *   1. Histogram 0 counts the ink per column; histograms 1 to 3 count it
 *      after shearing by 1/3, 1/4 and 1/5 of a column per row about a
 *      reference row. Italic text gives a sharper (more spread) sheared
 *      histogram.
 *   2. A sheared histogram replaces the best when its spread is at least 10
 *      higher, or higher with a mean or peak at least as large; the rows are
 *      sheared (by one more than its divisor, a gentler slope) only when its
 *      peak clearly beats all the others and its spread is clearly (at least
 *      10) above the plain histogram's. Upright text whose diagonal strokes
 *      give a sheared histogram a marginally higher spread and peak (a
 *      Chinese name in a large face) is left alone: shearing it would slant
 *      every character for the classifiers.
 */
int CorrectBoxSlant(RecognizerContext* context, TextBox* box) {
  if (context == nullptr || box == nullptr) return -5;
  uint8_t* image = context->curBlockImage;
  if (image == nullptr || !BoxInBlock(context, box)) return -1;
  const int W = context->curBlockWidth;
  int first = -1, last = -1;
  for (int c = box->x0 + 1; c < box->x1; ++c) {
    bool ink = false;
    for (int r = box->y0 + 1; r < box->y1 && !ink; ++r) ink = image[static_cast<int64_t>(r) * W + c] == 0;
    if (ink) {
      if (first < 0) first = c;
      last = c;
    }
  }
  if (first >= 0) {
    box->x0 = static_cast<int16_t>(first - 1);
    box->x1 = static_cast<int16_t>(last + 1);
  }
  const int q = (box->y1 - box->y0) / 3;
  if ((box->x1 - box->x0) + q >= 3600) return -1;
  const int ref = box->x0 <= q ? box->y1 - 1 : box->y0 + 1;

  SlantHistograms* h = &context->slantHistograms;
  std::memset(h, 0, sizeof(*h));
  for (int r = box->y0 + 1; r <= box->y1 - 1; ++r) {
    const uint8_t* row = image + static_cast<int64_t>(r) * W;
    const int d = r - ref;
    for (int x = box->x0 + 1; x <= box->x1 - 1 && x < W; ++x) {
      if (row[x] != 0) continue;
      if (x < kSlantBins) ++h->bins[0][x];
      const int s3 = x - d / 3;
      if (s3 > kSlantBins - 1) break;
      const int s4 = x - d / 4;
      const int s5 = x - d / 5;
      if (s3 < 0 || s4 > kSlantBins - 1 || s5 > kSlantBins - 1) continue;
      ++h->bins[1][s3];
      ++h->bins[2][s4];
      ++h->bins[3][s5];
    }
  }
  HistogramStats s[4];
  for (int i = 0; i < 4; ++i) {
    if (!Measure(h->bins[i], &s[i])) return -1;
  }
  int best = 0;
  for (int i = 3; i >= 1; --i) {
    if (s[i].spread >= s[best].spread + 10 ||
        (s[i].spread > s[best].spread && (s[i].mean >= s[best].mean || s[i].maximum > s[best].maximum))) {
      best = i;
    }
  }
  if (best != 0 && s[best].maximum >= s[0].maximum && s[best].spread >= s[0].spread + 10) {
    bool clear = true;
    for (int i = 1; i <= 3; ++i) {
      if (!(32 * s[best].maximum > 31 * s[i].maximum)) clear = false;
      if (!(16 * s[i].maximum > 15 * s[0].maximum)) clear = false;
    }
    if (clear) ShearBoxRows(context, box, best + 3, ref);
  }
  return 1;
}

}  // namespace engine
