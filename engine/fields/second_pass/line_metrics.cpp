// Measures of a field line for its second-pass reading.
//
//   Text height
//     void  MeasureLineStrips()
//   Geometry
//     void  FitLine()
//     int   EstimateLineMetrics()
//   Character size
//     bool  EstimateCharSize()
//     int   EstimateCharPitch()
//     void  RefineCharPitch()
//   Line checks
//     int   IsLatinTextLine()
//     void  FixLookalikeCase()
//   Cells
//     bool  MeasureCellAtLine()

#include "engine/fields/second_pass/line_metrics.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/segment_costs.h"
#include "engine/recognition/look_alikes.h"
#include "engine/recognition/mail_web_address.h"

namespace engine {

namespace {

constexpr int kMaxFitPoints = 200;

struct PointSet {
  int xs[kMaxFitPoints];
  int ys[kMaxFitPoints];
  int count = 0;
  void Add(int x, int y) {
    if (count < kMaxFitPoints) {
      xs[count] = x;
      ys[count] = y;
      ++count;
    }
  }
  float MeanOffset(float slope) const {
    double sum = 0.0;
    for (int i = 0; i < count; ++i) sum += static_cast<double>(ys[i]) - static_cast<double>(slope) * xs[i];
    return static_cast<float>(sum / count);
  }
};

}  // namespace

/*
 * MeasureLineStrips
 *   image, rows, cols   the line image
 *   out                 receives the text height, 0 when there is none
 * Notes:
 *   1. Ten strips of cols / 10 columns; a strip's height is its bottom ink row
 *      less its top ink row. Strips taller than half the line are averaged when
 *      two or more are; otherwise strips above 0.4 of the line; otherwise the
 *      last strip alone. Ink in a strip or two of a tall logo does not decide.
 */
void MeasureLineStrips(const uint8_t* image, int rows, int cols, int* out) {
  if (out == nullptr) return;
  *out = 0;
  if (image == nullptr || rows <= 0 || cols <= 0) return;
  const int w = cols / 10;
  int heights[10];
  bool inked[10];
  for (int j = 0; j < 10; ++j) {
    int top = -1, bottom = -1;
    for (int r = 0; r < rows && top < 0; ++r) {
      for (int c = j * w; c < (j + 1) * w; ++c) {
        if (image[static_cast<size_t>(r) * cols + c] == 0) {
          top = r;
          break;
        }
      }
    }
    for (int r = rows - 1; r >= 0 && bottom < 0; --r) {
      for (int c = j * w; c < (j + 1) * w; ++c) {
        if (image[static_cast<size_t>(r) * cols + c] == 0) {
          bottom = r;
          break;
        }
      }
    }
    inked[j] = top >= 0;
    heights[j] = inked[j] ? bottom - top : 0;
  }
  double sum = 0.0;
  int n = 0;
  for (int j = 0; j < 10; ++j) {
    if (inked[j] && heights[j] > rows / 2) {
      sum += heights[j];
      ++n;
    }
  }
  if (n > 1) {
    *out = static_cast<int>(sum / n);
    return;
  }
  sum = 0.0;
  n = 0;
  for (int j = 0; j < 10; ++j) {
    if (inked[j] && heights[j] > 0.4 * rows) {
      sum += heights[j];
      ++n;
    }
  }
  if (n >= 1) {
    *out = static_cast<int>(sum / n);
    return;
  }
  if (inked[9]) *out = heights[9] + 1;
}

/*
 * FitLine
 *   xs, ys, count   the points (the first 200)
 *   slope, intercept   receive the fitted line
 * Notes:
 *   1. With no points or no spread in x there is no line; a flat one through
 *      the mean keeps every caller's arithmetic finite.
 */
void FitLine(const int* xs, const int* ys, int count, float* slope, float* intercept) {
  if (slope == nullptr || intercept == nullptr) return;
  *slope = 0.0f;
  *intercept = 0.0f;
  if (xs == nullptr || ys == nullptr || count <= 0) return;
  count = std::min(count, kMaxFitPoints);
  double mx = 0.0, my = 0.0;
  for (int i = 0; i < count; ++i) {
    mx += xs[i];
    my += ys[i];
  }
  mx /= count;
  my /= count;
  double sxy = 0.0, sxx = 0.0;
  for (int i = 0; i < count; ++i) {
    sxy += (xs[i] - mx) * (ys[i] - my);
    sxx += (xs[i] - mx) * (xs[i] - mx);
  }
  const double s = sxx > 0.0 ? sxy / sxx : 0.0;
  *slope = static_cast<float>(s);
  *intercept = static_cast<float>(my - s * mx);
}

/*
 * EstimateLineMetrics
 * Returns 1 when the geometry was fitted (or the CJK defaults stand), 0 when
 * a Latin line kept its window edges or found no sample slope.
 * Notes:
 *   1. Windows of half the strip height are measured; their mean ink height is
 *      the line and character height, their upper edges give the slope.
 *   2. A line with no inked window keeps the strip height as its character
 *      height: later steps divide by it.
 *   3. In Latin mode the samples (letters whose shape is known) refine the
 *      four lines: tall letters give the bottom, short ones the base line,
 *      descenders the top and the others the mean line.
 */
int EstimateLineMetrics(LineContext* ctx) {
  if (ctx == nullptr) return 0;
  const int rows = ctx->rows;
  const int cols = ctx->cols;
  ctx->lineSlope = 0.0f;
  ctx->bottomLine = 0.0f;
  ctx->baseLine = static_cast<float>(rows / 4);
  ctx->meanLine = static_cast<float>(rows * 3 / 4);
  ctx->topLine = static_cast<float>(rows - 1);
  const int entryHeight = ctx->charHeight;
  ctx->lineHeight = 0;
  ctx->charHeight = 0;

  const int h = entryHeight;
  const int w = std::max(1, h / 2 + (h < 2 ? 1 : 0));
  PointSet upperPoints;
  int inked = 0;
  long sumHeights = 0;
  int lowest = 0, lowestX = 0, highest = 0, highestX = 0;
  auto measure = [&](int f, int last) {
    InkBox box;
    if (MeasureInkBox(ctx, f, last, &box) == 0) return;
    const int x = f + w / 2;
    upperPoints.Add(x, box.upper);
    sumHeights += box.height;
    if (inked == 0 || box.lower < lowest) {
      lowest = box.lower;
      lowestX = x;
    }
    if (inked == 0 || box.upper > highest) {
      highest = box.upper;
      highestX = x;
    }
    ++inked;
  };
  int f = 0;
  while (f < cols - w) {
    measure(f, f + w - 1);
    f += w;
  }
  if (f != cols - 1) measure(f, cols - 1);

  if (inked > 0) {
    ctx->charHeight = static_cast<int>(sumHeights / inked);
  } else {
    ctx->charHeight = entryHeight;
  }
  ctx->lineHeight = ctx->charHeight;
  const int H = ctx->charHeight;

  float s = 0.0f, c = 0.0f;
  FitLine(upperPoints.xs, upperPoints.ys, upperPoints.count, &s, &c);

  if (ctx->isCjk) {
    if (upperPoints.count <= 20) return 1;
    ctx->lineSlope = s;
    ctx->topLine = c + static_cast<float>(H / 10);
    ctx->bottomLine = ctx->topLine - static_cast<float>(H) - static_cast<float>(H / 10);
    ctx->meanLine = ctx->topLine - static_cast<float>(H / 3);
    ctx->baseLine = (ctx->bottomLine + ctx->meanLine) / 2.0f;
    return 1;
  }
  if (inked == 0) return 0;
  if (inked <= 1) {
    const float L = static_cast<float>(lowest);
    const float U = static_cast<float>(highest);
    ctx->bottomLine = L;
    ctx->topLine = U;
    ctx->baseLine = L + (U - L + 1.0f) * 0.25f;
    ctx->meanLine = L + (U - L + 1.0f) * 0.75f;
    return 0;
  }
  ctx->lineSlope = s;
  ctx->meanLine = c;
  ctx->baseLine = (c + lowest - lowestX * s) / 2.0f;
  ctx->bottomLine = (c + lowest - lowestX * s - H) / 2.0f;
  ctx->topLine = (highest - highestX * s + c + static_cast<float>(H / 2)) / 2.0f;

  if (ctx->sampleCount == 0) return 1;
  PointSet D, N, T, S;
  for (uint64_t i = 0; i < ctx->sampleCount && i < static_cast<uint64_t>(kMaxLineSamples); ++i) {
    const CandidateList& sample = ctx->samples[i];
    const uint16_t code = sample.leadingCode;
    if (!(IsLatinLetter(code) || IsDigit(code) || code == '(' || code == ')' || code >= kFirstCjk)) continue;
    if (IsDescenderChar(code)) {
      D.Add(sample.box.centre, sample.box.upper);
    } else {
      N.Add(sample.box.centre, sample.box.upper);
    }
    if (IsTallChar(code)) {
      T.Add(sample.box.centre, sample.box.lower);
    } else {
      S.Add(sample.box.centre, sample.box.lower);
    }
  }
  int fits = 0;
  float kept = 0.0f;
  auto fit = [&](const PointSet& set, bool fromTall) {
    float fs = 0.0f, fc = 0.0f;
    FitLine(set.xs, set.ys, set.count, &fs, &fc);
    if (fromTall && (fs == 0.0f || std::isnan(fs))) fs = 0.0f;
    if (std::isnan(fs)) fs = 0.0f;
    if (fits == 0 || std::fabs(fs) > std::fabs(kept)) kept = fs;
    ++fits;
  };
  if (T.count >= 2) fit(T, true);
  if (D.count >= 2) fit(D, false);
  if (S.count > 1) fit(S, false);
  if (N.count >= 2) fit(N, false);
  if (fits == 0) return 0;
  const float slope = kept / static_cast<float>(fits);
  if (std::fabs(slope) < 0.03f) ctx->lineSlope = slope;
  if (T.count > 0) ctx->bottomLine = T.MeanOffset(ctx->lineSlope);
  if (S.count > 0) ctx->baseLine = S.MeanOffset(ctx->lineSlope);
  if (N.count > 0) ctx->meanLine = N.MeanOffset(ctx->lineSlope);
  if (D.count > 0) ctx->topLine = D.MeanOffset(ctx->lineSlope);
  if (ctx->topLine - ctx->meanLine < 5.0f) ctx->topLine = ctx->meanLine + 5.0f;
  if (ctx->baseLine - ctx->bottomLine < 5.0f) ctx->baseLine = ctx->bottomLine + 5.0f;
  return 1;
}

/*
 * EstimateCharSize
 * Returns true when at least one CJK or Latin sample was seen.
 * Notes:
 *   1. CJK samples give the pitch and the CJK height; a pitch far below the
 *      height (a narrow sample set) is raised to the height.
 */
bool EstimateCharSize(LineContext* ctx) {
  if (ctx == nullptr) return false;
  int cjk = 0, latin = 0;
  long widths = 0, heights = 0;
  for (uint64_t i = 0; i < ctx->sampleCount && i < static_cast<uint64_t>(kMaxLineSamples); ++i) {
    const CandidateList& s = ctx->samples[i];
    if (s.leadingCode >= kFirstCjk) {
      ++cjk;
      widths += s.box.width;
      heights += s.box.height;
    } else if ((IsDigit(s.leadingCode) || IsLatinLetter(s.leadingCode)) && !IsNarrowChar(s.leadingCode)) {
      ++latin;
    }
  }
  if (cjk > 0) {
    ctx->charPitch = static_cast<int>(widths / cjk);
    ctx->cjkCharHeight = static_cast<int>(heights / cjk);
  }
  if (ctx->charPitch < ctx->cjkCharHeight * 3 / 4) ctx->charPitch = ctx->cjkCharHeight;
  return cjk > 0 || latin > 0;
}

/*
 * EstimateCharPitch
 * Returns the typical blank-gap width of the line.
 * Notes:
 *   1. The gaps between characters are the short blank runs; the knee of
 *      their length histogram separates them from word gaps.
 *   2. Number lines have even digit spacing: a fixed share of the height.
 */
int EstimateCharPitch(const LineContext* ctx) {
  if (ctx == nullptr) return 24;
  const int h = ctx->charHeight;
  if (ctx->isCjk) return h;
  if (IsNumberField(ctx->fieldCode)) return h * 12 / 20;
  const int cap = std::max(h / 2, 0);
  std::vector<int> hist(static_cast<size_t>(cap) + 2, 0);
  int g = 0;
  int run = 0;
  for (int c = 0; c < ctx->cols; ++c) {
    if (ColumnInkAt(ctx, c) == 0) {
      ++run;
      continue;
    }
    if (run > 0) {
      ++hist[std::min(run, cap)];
      ++g;
    }
    run = 0;
  }
  if (g < 2 || h <= 0) return h > 0 ? h / 3 : 24;
  const int n = std::max(1, (ctx->textEnd - ctx->textStart) / h);
  int sum = 0;
  int knee = h;
  for (int k = 0; k <= cap; ++k) {
    sum += hist[k];
    const int longer = g - sum;
    const bool stop = g <= 20 ? (longer < 3 || n - sum < 3) : (sum > g * 3 / 4);
    if (stop) {
      knee = k + 1;
      break;
    }
  }
  const int b = std::max(h / 4, knee);
  int result = (h / 3 < b) ? h / 3 : 24;
  if (b <= 24 && sum < g) result = b;
  return result;
}

namespace {

// A weak first-pass reading, or one an address line cannot hold.
bool DoubtfulReading(const LineContext* ctx, const S_Character& ch) {
  if (ch.score < kDoubtfulCellScore) return true;
  if (ctx->fieldCode != kHintMail && ctx->fieldCode != kHintWeb) return false;
  const uint16_t c = ch.code;
  return !IsAddressReading(c);
}

}  // namespace

/*
 * DoubtfulBoundary
 *   i   a path character; the boundary is the one after it
 * Returns true when a stroke crosses the boundary (both columns beside it
 * hold ink) and either character beside it is doubtful (see RefineCharPitch).
 */
bool DoubtfulBoundary(const LineContext* ctx, int i) {
  if (ctx == nullptr || i < 0 || static_cast<uint64_t>(i) + 1 >= ctx->path.count) return false;
  const S_Character& ch = ctx->path.items[i];
  const S_Character& next = ctx->path.items[i + 1];
  if (ch.code == ' ' || next.code == ' ') return false;
  if (ColumnInkAt(ctx, ch.endColumn) == 0 || ColumnInkAt(ctx, ch.endColumn + 1) == 0) return false;
  return DoubtfulReading(ctx, ch) || DoubtfulReading(ctx, next);
}

/*
 * RefineCharPitch
 * Notes:
 *   1. Every path end becomes a fixed cut; a narrow space beside a '1' is
 *      taken back (the first pass often splits a '1' off its digits).
 *      An end that a stroke crosses, beside a weak reading (confidence
 *      under kDoubtfulCellScore) or a mark an address cannot hold, becomes
 *      a tentative cut: the first pass cuts a wide letter such as x into
 *      two halves read as ')' and 'c', and a fixed cut there would keep the
 *      decoders from ever reading the letter whole.
 *   2. charPitch is the mean ink width of the confirmed characters of about a
 *      character's height, or the character height when there are none.
 */
void RefineCharPitch(LineContext* ctx) {
  if (ctx == nullptr) return;
  ComputeColumnInk(ctx);
  ctx->gapWidth = EstimateCharPitch(ctx);
  const int h = ctx->charHeight;
  const int n = static_cast<int>(ctx->path.count);
  long sum = 0;
  int counted = 0;
  for (int i = 0; i < n; ++i) {
    S_Character& ch = ctx->path.items[i];
    if (CutFlagAt(ctx, ch.endColumn) == kNoCut && ch.endColumn >= 0 &&
        static_cast<size_t>(ch.endColumn) < ctx->cutFlags.size()) {
      SetCutFlag(ctx, ch.endColumn, DoubtfulBoundary(ctx, i) ? kTentativeCut : kFixedCut);
      ++ctx->cutsAdded;
    }
    if (ch.code == ' ' && i > 0) {
      const int width = ch.endColumn - ch.startColumn + 1;
      const bool besideOne = ctx->path.items[i - 1].code == '1' || (i + 1 < n && ctx->path.items[i + 1].code == '1');
      if (width < ctx->gapWidth * 1.3 && besideOne) {
        SetCutFlag(ctx, ch.endColumn, kNoCut);
        --ctx->cutsAdded;
      }
    }
    if (ch.status > 0) {
      CopyColumnStrip(ctx, ch.startColumn, ch.endColumn);
      InkBox box;
      if (MeasureInkBox(ctx, ch.startColumn, ch.endColumn, &box) == 1) {
        if (box.width > h / 2.0 && box.width < 1.2 * h) {
          sum += box.width;
          ++counted;
        }
      }
    }
  }
  ctx->charPitch = counted > 0 ? static_cast<int>(sum / counted) : ctx->charHeight;
}

/*
 * IsLatinTextLine
 * Returns 1 when the line has enough letters (or CJK) against its digits and
 * marks, or is a number or age field; otherwise 0 with the field code set to
 * 3 (a landline read as text).
 */
int IsLatinTextLine(LineContext* ctx) {
  if (ctx == nullptr) return 0;
  const int f = ctx->fieldCode;
  if (IsNumberField(f) || f == kHintQq) return 1;
  int L = 0, D = 0;
  for (uint64_t i = 0; i < ctx->path.count; ++i) {
    const uint16_t c = ctx->path.items[i].code;
    const int k = CharClassOf(c);
    if (k == 3 || k == 5) {
      ++L;
    } else if (k == 4 || k == 1 || c == ' ') {
      ++D;
    }
  }
  if (L > 2 || 3 * L >= D) return 1;
  ctx->fieldCode = kHintLandline;
  return 0;
}

namespace {

// Letters whose top tells their height by their shape alone: short small
// letters (the top at the small letters' height) and tall letters (capitals,
// digits and ascenders), none of them a size-case look-alike.
bool IsShortReference(uint16_t c) {
  return c == 'a' || c == 'e' || c == 'g' || c == 'n' || c == 'q' || c == 'r';
}

bool IsTallReference(uint16_t c) {
  if (IsDigit(c)) return true;
  if (IsUpperLatin(c)) return std::strchr(kSizeCaseCapitals, static_cast<char>(c)) == nullptr;
  return c == 'b' || c == 'd' || c == 'f' || c == 'h' || c == 'k' || c == 'l';
}

// The top (lower edge) of the path's reference letter of one kind whose ink
// stands nearest column x; false when the line holds none.
bool NearestReferenceTop(LineContext* ctx, bool tall, int x, float* top) {
  int best = -1;
  for (uint64_t i = 0; i < ctx->path.count; ++i) {
    const S_Character& ch = ctx->path.items[i];
    if (tall ? !IsTallReference(ch.code) : !IsShortReference(ch.code)) continue;
    InkBox box;
    if (MeasureInkBox(ctx, ch.startColumn, ch.endColumn, &box) == 0) continue;
    const int d = std::abs(box.centre - x);
    if (best < 0 || d < best) {
      best = d;
      *top = static_cast<float>(box.lower);
    }
  }
  return best >= 0;
}

}  // namespace

/*
 * FixLookalikeCase
 * Notes:
 *   1. Letters whose two cases differ only in size (c C, o O ...) are told
 *      apart by their lower edge: nearer the bottom line than the base line
 *      is upper case.
 *   2. Where the line also holds letters whose height their shape tells
 *      (short small letters such as a, e, n and tall ones such as A, d, 7),
 *      the nearest of each kind with tops two or more pixels apart, a
 *      look-alike takes the case of the nearer of those two measured tops
 *      instead: the base line of a short line with few samples is a guess
 *      halfway between the bottom line and the foot, above the small
 *      letters' real top, and turned "Amy" into "AMY". The nearest letters
 *      are used, not the line's mean, as a long line's height drifts.
 */
void FixLookalikeCase(LineContext* ctx) {
  if (ctx == nullptr) return;
  for (uint64_t i = 0; i < ctx->path.count; ++i) {
    S_Character& ch = ctx->path.items[i];
    if (ch.status != 100) continue;
    const uint16_t c = ch.code;
    bool upper = false, lower = false;
    for (const char* p = kSizeCaseCapitals; *p != 0; ++p) {
      if (c == static_cast<uint16_t>(*p)) upper = true;
      if (c == static_cast<uint16_t>(*p - 'A' + 'a')) lower = true;
    }
    if (!upper && !lower) continue;
    InkBox box;
    if (MeasureInkBox(ctx, ch.startColumn, ch.endColumn, &box) == 0) continue;
    const float t = ctx->lineSlope * box.centre;
    const float e = static_cast<float>(box.lower);
    float shortTop = 0.0f, tallTop = 0.0f;
    const bool measured = NearestReferenceTop(ctx, false, box.centre, &shortTop) &&
                          NearestReferenceTop(ctx, true, box.centre, &tallTop) && shortTop - tallTop >= 2.0f;
    const float toBottom = measured ? std::fabs(e - tallTop) : e - (ctx->bottomLine + t);
    const float toBase = measured ? std::fabs(e - shortTop) : (ctx->baseLine + t) - e;
    if (upper && toBottom > toBase) ch.code = static_cast<uint16_t>(c - 'A' + 'a');
    if (lower && toBottom < toBase) ch.code = static_cast<uint16_t>(c - 'a' + 'A');
  }
}

/*
 * MeasureCellAtLine
 *   The rules that tell a glyph by where its ink stands (a colon's dots, a
 *   p's stem below the foot, an 's' among the small letters) measure it so.
 */
bool MeasureCellAtLine(const LineContext* ctx, int k, CellInkAtLine* out) {
  if (k < 0 || k >= static_cast<int>(ctx->path.count)) return false;
  const S_Character& ch = ctx->path.items[k];
  InkBox box;
  if (MeasureInkBox(ctx, ch.startColumn, ch.endColumn, &box) == 0) return false;
  const float x = static_cast<float>(box.centre);
  out->box = box;
  out->top = ctx->baseLine + ctx->lineSlope * x;
  out->foot = ctx->meanLine + ctx->lineSlope * x;
  out->xh = ctx->meanLine - ctx->baseLine;
  return true;
}

}  // namespace engine
