// Segment checks and candidate costs of the second-pass decoders.
//
//   Classes
//     int   CharClassOf()
//   Segment checks
//     int   CheckSegmentAgainstLine()
//     int   SegmentGapPenalty()
//     bool  IsCutGlyphPiece()
//   Candidate costs
//     void  CharPositionCost()
//     int   CharSizeCost()
//     void  FieldRescore()
//     void  ShapeRatioRescore()
//     int   PairPenalty()
//     void  StemShapeRescore()
//     int   DottedStemRescore()

#include "engine/fields/second_pass/segment_costs.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/core/text_vocabulary.h"
#include "engine/fields/classify/recognition_result.h"
#include "engine/fields/second_pass/glyph_cuts.h"
#include "engine/fields/second_pass/underscore_cuts.h"

namespace engine {

namespace {

// A cost kept inside int range whatever the geometry.
int ClampCost(double a) {
  if (!(a >= 0.0)) return 0;
  if (a > 1000000.0) return 1000000;
  return static_cast<int>(a);
}

int32_t SaturatingAdd(int32_t d, int64_t add) {
  const int64_t v = static_cast<int64_t>(d) + add;
  if (v > 100000000) return 100000000;
  if (v < -100000000) return -100000000;
  return static_cast<int32_t>(v);
}

bool InkAt(const LineContext* ctx, int r, int c) {
  if (r < 0 || r >= ctx->rows || c < 0 || c >= ctx->cols) return false;
  return ctx->lineImage[static_cast<size_t>(r) * ctx->cols + c] == 0;
}

// Percentage of the ink rows of column c that also have ink in column n.
int ContactPercent(const LineContext* ctx, int c, int n) {
  int rowsWithInk = 0, shared = 0;
  for (int r = 0; r < ctx->rows; ++r) {
    if (!InkAt(ctx, r, c)) continue;
    ++rowsWithInk;
    if (InkAt(ctx, r, n)) ++shared;
  }
  return rowsWithInk == 0 ? 0 : shared * 100 / rowsWithInk;
}

// Drops from boxes (components of the strip starting at column a) the
// slivers of a neighbouring glyph: a component at most 2 columns wide at the
// strip's left or right edge whose rows hold ink in the column beyond that
// edge. Returns true when one was dropped; *count is updated.
bool DropEdgeSlivers(const LineContext* ctx, int a, ComponentBox* boxes, int* count) {
  const int last = ctx->stripWidth - 1;
  bool dropped = false;
  int kept = 0;
  for (int i = 0; i < *count; ++i) {
    const ComponentBox& c = boxes[i];
    int beyond = -1;
    if (c.left == 0) beyond = a - 1;
    if (c.right == last) beyond = a + last + 1;
    bool sliver = beyond >= 0 && c.right - c.left + 1 <= 2 && !(c.left == 0 && c.right == last);
    if (sliver) {
      bool joined = false;
      for (int r = c.top; r <= c.bottom && !joined; ++r) joined = InkAt(ctx, r, beyond);
      sliver = joined;
    }
    if (sliver) {
      dropped = true;
      continue;
    }
    boxes[kept++] = c;
  }
  *count = kept;
  return dropped;
}

}  // namespace

int CharClassOf(uint16_t c) {
  if (IsCjk(c)) return 5;
  if (IsLatinLetter(c)) return 3;
  if (IsDigit(c)) return 4;
  switch (c) {
    case ',': case '-': case '.': case ';': case '_': case 0x3002: case 0xFF0C: case 0xFF1B:
      return 1;
    case '#': case '&': case '(': case ')': case '*': case '+': case '/': case '@': case '[': case ']':
    case 0xFF01: case 0xFF05: case 0xFF1F: case 0xFF20:
      return 2;
    case '"': case 0x2019: case 0x201C: case 0x201D: case 0xFF02:
      return 0;
    default:
      return 6;
  }
}

namespace {

// A flat stroke between two digits of a number that touches both (a bold
// face's hyphen runs into the 9 on each side of "029-96"): half as wide
// again as high and less than half the x-height thick.
bool GluedNumberHyphen(const LineContext* ctx, int W, int H, float xh) {
  return IsNumberField(ctx->fieldCode) && 2 * W >= 3 * H && 2.0f * static_cast<float>(H) < xh;
}

// A hyphen between two words of an address or a note that touches the
// letters on both sides ("yo-cho" set tight): the cell holds nothing but the
// flat stroke AddHyphenCuts cuts out (WordHyphenCell).
bool GluedWordHyphen(const LineContext* ctx, int a, int e) {
  if (ctx->fieldCode != kHintAddress && ctx->fieldCode != kNoteFieldCode) return false;
  return WordHyphenCell(ctx, a, e);
}

}  // namespace

/*
 * CheckSegmentAgainstLine
 *   a, e   first and last column of the segment
 * Returns 1 (small mark, the only candidate now), -3 (glued to a neighbour),
 * -2 (off the line) or -1.
 * Notes:
 *   1. The line position is read at the segment's centre column. (It was
 *      read at a + e / 2, half the segment's distance from the line's start
 *      too far along: on a sloping line the last digits of a number, 4 rows
 *      off, were taken for marks and read from the marks' charset.)
 *   2. A mark is small, of one component, and identified by its size and its
 *      middle against the mean line: '.', then ',', then '-'. A hyphen is a
 *      flat stroke, wider than high; a speck or a sliver of a neighbouring
 *      letter left in the cell is not one. A mark half as wide again as it
 *      is high is no full stop or comma (on small print a hyphen's size
 *      passes their tests).
 *   3. A mark that shares most of its edge rows with the columns beside it is
 *      part of a larger glyph; it is not read as a mark.
 *   4. A sliver of a neighbouring glyph at the segment's edge (2 columns at
 *      most, its ink running on beyond the edge: the ear of a g before a
 *      hyphen) is no part of the mark: the mark is measured without it.
 *   5. In an e-mail line a cell whose ink is one flat stroke (twice as wide
 *      as high, a third of the x-height wide or more, no thicker than
 *      UnderscoreRows) at the foot of the letters (UnderscoreFoot: the mean
 *      line of the upside-down line image) is an underscore ("lin_wei");
 *      read as a glyph, it scales to a dot or a dash and the address loses
 *      it.
 *   6. In an address or a note a flat stroke touching the letters on both
 *      sides ("yo-cho" set tight) is a hyphen when it is one AddHyphenCuts
 *      cuts out (GluedWordHyphen), as in a number (GluedNumberHyphen).
 */
int CheckSegmentAgainstLine(LineContext* ctx, int a, int e) {
  if (ctx == nullptr) return -1;
  const float x = static_cast<float>((a + e) / 2);
  const float base = ctx->baseLine + ctx->lineSlope * x;
  const float mean = ctx->meanLine + ctx->lineSlope * x;
  const float mid = (base + mean) / 2.0f;
  const float xh = mean - base;
  CopyColumnStrip(ctx, a, e);
  InkBox& box = ctx->candidates.box;
  if (MeasureInkBox(ctx, a, e, &box) == 0) {
    box = InkBox{a, 0, e, 0, 0, 0, (a + e) / 2};
    return -1;
  }
  bool small = box.width < 20 && box.width <= 2 * ctx->lineHeight / 3 && box.height <= 2 * ctx->charHeight / 3;
  if (small) {
    ComponentBox boxes[kMaxComponents];
    int count = 0, largest = -1;
    FindConnectedComponents(ctx->workImage.data(), ctx->stripWidth, ctx->rows, boxes, &count, &largest);
    if (count > 1 && DropEdgeSlivers(ctx, std::max(a, 0), boxes, &count) && count == 1) {
      const ComponentBox& c = boxes[0];
      box.left = std::max(a, 0) + c.left;
      box.right = std::max(a, 0) + c.right;
      box.lower = ctx->rows - 1 - c.bottom;
      box.upper = ctx->rows - 1 - c.top;
      box.width = c.right - c.left + 1;
      box.height = c.bottom - c.top + 1;
      box.centre = (box.left + box.right) / 2;
    }
    small = count == 1 && boxes[0].bottom - boxes[0].top + 1 < 20;
  }
  const float lo = static_cast<float>(box.lower);
  const float up = static_cast<float>(box.upper);
  const float m = (lo + up) / 2.0f;
  const int W = box.width;
  const int H = box.height;
  bool off = lo > mid || up < mid || H < xh / 2.0f;
  if ((lo > (base + mid) / 2.0f || up < (mean + mid) / 2.0f) && H < xh) off = true;
  // An underscore (note 5): a flat stroke alone in the cell, lying at the
  // line's foot, in an e-mail address.
  const bool footStroke = box.height <= UnderscoreRows(ctx) && 2 * box.height <= box.width && 3 * box.width >= xh &&
                          UnderscoreFoot(ctx, x, lo, up);
  if (ctx->fieldCode == kHintMail && footStroke) {
    ctx->candidates.codes[0] = '_';
    ctx->candidates.distances[0] = kSmallMarkDistance;
    ctx->candidates.count = 1;
    box.centre = (a + e) / 2;
    return 1;
  }
  if (!small) return off ? -2 : -1;

  int P = 0, Q = 0;
  if (a > 0 && e != ctx->cols - 1) {
    P = ContactPercent(ctx, a, a - 1);
    Q = ContactPercent(ctx, e, e + 1);
  }
  const bool glued = P > 80 || Q > 80;
  if (glued) {
    for (int i = 0; i < 10; ++i) ctx->candidates.distances[i] = SaturatingAdd(ctx->candidates.distances[i], 1000);
  }
  const int M = std::max(7, static_cast<int>(0.33 * ctx->charHeight));
  const bool loose = P < 70 || Q == 0;
  const float dm = std::fabs(m - mean);
  uint16_t mark = 0;
  const bool flat = 2 * W >= 3 * H;  // half as wide again as high: a hyphen
  if (W < M && H < M && dm < M && loose && !flat) {
    mark = '.';
  } else if (std::abs(W - H) < M && W < 2 * M && H < 2 * M && dm < 10 && loose && !flat) {
    mark = '.';
  } else if (H < 3 * M && W < 2 * M && dm < M && loose && !flat) {
    mark = ',';
  } else if (base <= m && m <= mean && H <= 2 * M && W > H && (P < 70 || Q <= 69 || GluedNumberHyphen(ctx, W, H, xh) || GluedWordHyphen(ctx, a, e))) {
    mark = '-';
  }
  // A full stop reaching under the line's foot, taller than wide, is a comma.
  if (mark == '.' && 4 * H >= 5 * W && up - mean >= std::max(2.0f, 0.1f * xh)) mark = ',';
  if (mark != 0) {
    ctx->candidates.codes[0] = mark;
    ctx->candidates.distances[0] = kSmallMarkDistance;
    ctx->candidates.count = 1;
    box.centre = (a + e) / 2;
    return 1;
  }
  if (glued) return -3;
  return off ? -2 : -1;
}

/*
 * CharPositionCost
 *   k   the candidate
 * Notes:
 *   1. Each class has its place between the four lines: marks low, tall
 *      letters reaching the bottom line, descenders the top line (the lines
 *      count upward from the foot of the image).
 *   2. The strokes of 1 I i l are examined row by row: the wrong number of
 *      gaps or a bent edge makes the reading less likely.
 */
void CharPositionCost(LineContext* ctx, int k) {
  if (ctx == nullptr || k < 0 || k >= ctx->candidates.count || k >= kMaxLineCandidates) return;
  CandidateList& cand = ctx->candidates;
  const InkBox& box = cand.box;
  const uint16_t c = cand.codes[k];
  const int cls = CharClassOf(c);
  const float t = ctx->lineSlope * box.centre;
  const float bottom = ctx->bottomLine + t, base = ctx->baseLine + t;
  const float mean = ctx->meanLine + t, top = ctx->topLine + t;
  const float xh = mean - base;
  const float lo = static_cast<float>(box.lower), up = static_cast<float>(box.upper);
  const float mid = (lo + up) / 2.0f;
  double A = 0.0;
  if (ctx->isCjk) {
    if (cls == 1) {
      A = box.height > 19 ? 2000.0 : 0.0;
    } else if (c == kFlatStroke) {
      A = (lo > base - 5 && lo < mean) ? 0.0 : 2000.0;
      if (box.height > xh / 2.0f) A = 2000.0;
    } else {
      const double dv = mid - (base + mean) / 2.0f;
      A = dv * dv;
    }
  } else {
    int blank = 0;
    for (int col = box.left; col <= box.right; ++col) {
      if (ColumnInkAt(ctx, col) == 0) ++blank;
    }
    A = blank >= 3 ? 2000.0 : 0.0;
    if (cls == 1) {
      if (lo < (base + mean) / 2.0f || box.height > xh) {
        A = 2000.0;
      } else {
        A += static_cast<double>(mid - mean) * (mid - mean);
      }
    } else if (cls == 2 || cls == 3 || cls == 4) {
      if (c != '*') {
        double lower;
        if (!IsTallChar(c)) {
          lower = A + static_cast<double>(base - lo) * (base - lo);
        } else if (c == 'i') {
          lower = static_cast<double>(static_cast<long long>(A + static_cast<double>(bottom - lo) * (bottom - lo)) / 2);
        } else {
          lower = A + static_cast<double>(bottom - lo) * (bottom - lo) + (lo > base ? 2000.0 : 0.0);
        }
        const double upper = IsDescenderChar(c) ? static_cast<double>(top - up) * (top - up)
                                                : static_cast<double>(mean - up) * (mean - up);
        A = lower + upper;
      }
    }
    const bool stroke = c == '1' || c == 'I' || c == 'i' || c == 'l';
    if (stroke && box.width < 200 && ctx->rows < 200) {
      const int topRow = ctx->rows - 1 - box.upper;
      const int bottomRow = ctx->rows - 1 - box.lower;
      std::vector<int> leftEdge(ctx->rows, -1), rightEdge(ctx->rows, -1), rowInk(ctx->rows, 0);
      std::vector<int> colInk(box.width, 0);
      for (int r = 0; r < ctx->rows; ++r) {
        for (int col = box.left; col <= box.right; ++col) {
          if (!InkAt(ctx, r, col)) continue;
          if (leftEdge[r] < 0) leftEdge[r] = col;
          rightEdge[r] = col;
          ++rowInk[r];
          ++colInk[col - box.left];
        }
      }
      int v = 0, w = 0, g = 0, s = 0;
      for (int r = 0; r < ctx->rows; ++r) {
        if (rowInk[r] == 0) continue;
        ++v;
        const float upward = static_cast<float>(ctx->rows - 1 - r);
        if (upward >= base && upward <= mean) ++w;
        if (r > 0 && rowInk[r - 1] == 0) ++g;
      }
      for (int col = 0; col < box.width; ++col) {
        if (colInk[col] >= 0.75 * xh) ++s;
      }
      int32_t& d = cand.distances[k];
      if (c == 'i' && g == 1) d = SaturatingAdd(d, 40);
      if ((c != 'i' && xh >= v) || s < 2 || 3 * v <= 2 * xh || xh <= 0.0f || 100.0 * w / xh < 60.0) A = 2000.0;
      if (c != 'i' && g > 1) d = SaturatingAdd(d, 100);
      if (d >= 750) d = SaturatingAdd(d, d);
      const int middle = (topRow + bottomRow) / 2;
      long E = 0, F = 0, G = 0, Hs = 0;
      int I = 0, J = 0, n = 0;
      for (int r = 1; r < ctx->rows; ++r) {
        if (rowInk[r] == 0 || rowInk[r - 1] == 0) continue;
        ++n;
        const int dr = rightEdge[r] - rightEdge[r - 1];
        const int dl = leftEdge[r] - leftEdge[r - 1];
        if (r > middle) {
          E += dr;
          G += dl;
        } else {
          F += dr;
          Hs += dl;
        }
        if (dr != 0) ++I;
        if (dl != 0) ++J;
      }
      const bool bent = n < 2 * J || n < 2 * I || ((G > 0) != (Hs > 0) && G != 0 && Hs != 0 && n < 3 * std::labs(Hs - G)) ||
                        ((E > 0) != (F > 0) && E != 0 && F != 0 && n < 3 * std::labs(F - E));
      if (bent) d = static_cast<int32_t>(std::min(1.0e8, d * (c == '1' ? 1.2 : 1.5)));
    }
  }
  cand.distances[k] = SaturatingAdd(cand.distances[k], ClampCost(A));
}

/*
 * CharSizeCost
 *   k   the candidate
 * Returns the size score (0 or negative).
 * Notes:
 *   1. Each code has an expected width against the line height; the squared
 *      miss is scaled by the character height so that lines of any size weigh
 *      alike. A mark as wide or tall as half the line is no mark.
 */
int CharSizeCost(const LineContext* ctx, int k) {
  if (ctx == nullptr || k < 0 || k >= ctx->candidates.count || k >= kMaxLineCandidates) return 0;
  const uint16_t c = ctx->candidates.codes[k];
  const double w = ctx->candidates.box.width;
  const double h = ctx->candidates.box.height;
  const double H = ctx->lineHeight;
  const int C = ctx->charHeight;
  if (C <= 0) return 0;
  const int cls = CharClassOf(c);
  double e;
  int scale;
  if (cls == 5) {
    e = (ctx->charPitch - w) * (ctx->charPitch - w);
    scale = -1000000;
  } else if (cls == 1) {
    if (H / 2.0 < (c == '_' ? h : w)) return -1000;
    e = 0.0;
    scale = -100000;
  } else {
    scale = -100000;
    if (IsWideChar(c)) {
      e = (H - 0.8 * w) * (H - 0.8 * w);
    } else if (IsNarrowChar(c)) {
      e = static_cast<double>(C) * C / 3.0;
    } else if (IsLowerLatin(c)) {
      e = (1.2 * H - w) * (H - 1.2 * w);
    } else {
      e = (H - w) * (H - w);
    }
  }
  const double r = static_cast<double>((scale / C) / C) * e / 1000.0;
  if (r < -1.0e8) return -100000000;
  if (r > 1.0e8) return 100000000;
  return static_cast<int>(r);
}

/*
 * SegmentGapPenalty
 * Returns 200 for a segment with real blank columns inside its ink or one far
 * wider than a character, else the number of blank columns.
 */
int SegmentGapPenalty(const LineContext* ctx) {
  if (ctx == nullptr) return 0;
  const InkBox& box = ctx->candidates.box;
  int i = 0;
  for (int c = box.left; c <= box.right; ++c) {
    if (ColumnInkAt(ctx, c) == 0) ++i;
  }
  if (i > 0 && (i > box.width / 6 || i > ctx->charHeight / 6)) return 200;
  if (box.width > 1.7 * ctx->charPitch) return 200;
  return i;
}

namespace {

// True when the ink of columns h..g falls into parts (8-connected within the
// columns) of which one runs on across the left end and another across the
// right end, and none stays inside: the end of one glyph and the start of
// the next where they overlap with no blank column between (the right of a
// 6 beside the bar of a 7).
bool HoldsTwoGlyphEnds(const LineContext* ctx, int h, int g) {
  const int rows = ctx->rows;
  const int w = g - h + 1;
  if (w <= 0 || h < 0 || g >= ctx->cols) return false;
  auto ink = [&](int r, int c) {
    return r >= 0 && r < rows && c >= 0 && c < ctx->cols && ctx->lineImage[static_cast<size_t>(r) * ctx->cols + c] == 0;
  };
  std::vector<int> part(static_cast<size_t>(rows) * w, -1);
  std::vector<int> stack;
  bool left = false, right = false;
  int parts = 0;
  for (int r0 = 0; r0 < rows; ++r0) {
    for (int c0 = h; c0 <= g; ++c0) {
      if (!ink(r0, c0) || part[static_cast<size_t>(r0) * w + (c0 - h)] >= 0) continue;
      bool runsLeft = false, runsRight = false;
      stack.assign(1, r0 * w + (c0 - h));
      part[static_cast<size_t>(r0) * w + (c0 - h)] = parts;
      while (!stack.empty()) {
        const int at = stack.back();
        stack.pop_back();
        const int r = at / w, c = at % w + h;
        for (int dr = -1; dr <= 1; ++dr) {
          for (int dc = -1; dc <= 1; ++dc) {
            const int rr = r + dr, cc = c + dc;
            if (!ink(rr, cc)) continue;
            if (cc < h) {
              runsLeft = true;
            } else if (cc > g) {
              runsRight = true;
            } else if (part[static_cast<size_t>(rr) * w + (cc - h)] < 0) {
              part[static_cast<size_t>(rr) * w + (cc - h)] = parts;
              stack.push_back(rr * w + (cc - h));
            }
          }
        }
      }
      ++parts;
      if (runsLeft == runsRight) return false;  // a part inside, or one across the whole piece
      left = left || runsLeft;
      right = right || runsRight;
    }
  }
  return left && right;
}

}  // namespace

/*
 * IsCutGlyphPiece
 *   h, g   first and last column of the segment
 * Returns true when the segment holds pieces cut off glyphs, no glyph.
 * Notes:
 *   1. The cuts searched inside a cell of touching digits also part a digit
 *      from an end of its own strokes (the foot serif or the flag of a 1, the
 *      bar of a 4). Such a piece is narrow, its ink runs on across one of its
 *      cuts, and it lies at the foot or the head of the line's characters, or
 *      at both (the left ends of a 1's flag and foot), with no ink across the
 *      middle fifth of their height; read alone it passes for a hyphen, a
 *      stop, a colon or a 1.
 *   2. A segment whose ink runs on across a cut and has a blank column inside
 *      holds the end of one glyph and the start of the next (the tip of a 4's
 *      bar and the flag of the 1 after it). So does a narrow one whose ink
 *      falls into two parts, one running on to the left and one to the
 *      right, where two glyphs overlap with no blank column between them
 *      (the right of a 6 above the start of a 7's bar: "6779" for 679).
 *   3. The glyphs around the piece (a pitch either side: the digits of its
 *      number, shorter than Chinese characters) give the height.
 */
bool IsCutGlyphPiece(const LineContext* ctx, int h, int g) {
  if (ctx == nullptr) return false;
  InkBox piece;
  if (MeasureInkBox(ctx, h, g, &piece) == 0) return false;
  const bool runsOn = (ColumnInkAt(ctx, h - 1) > 0 && ColumnInkAt(ctx, h) > 0) ||
                      (ColumnInkAt(ctx, g) > 0 && ColumnInkAt(ctx, g + 1) > 0);
  if (!runsOn) return false;
  for (int c = piece.left; c <= piece.right; ++c) {
    if (ColumnInkAt(ctx, c) == 0) return true;
  }
  if (2 * piece.width > ctx->charPitch) return false;
  if (HoldsTwoGlyphEnds(ctx, h, g)) return true;
  InkBox near;
  if (MeasureInkBox(ctx, h - ctx->charPitch, g + ctx->charPitch, &near) == 0) return false;
  // image rows of the middle fifth of the glyphs' height around the piece
  const int top = ctx->rows - 1 - near.upper;
  const int from = top + (2 * near.height) / 5;
  const int to = top + (3 * near.height + 4) / 5 - 1;
  for (int r = std::max(from, 0); r <= to && r < ctx->rows; ++r) {
    const uint8_t* row = &ctx->lineImage[static_cast<size_t>(r) * ctx->cols];
    for (int c = piece.left; c <= piece.right; ++c) {
      if (row[c] == 0) return false;
    }
  }
  return true;
}

/*
 * FieldRescore
 *   fieldCode           the line's field
 *   codes, count, distances   the candidates
 * Notes:
 *   1. Number fields favour digits and phone punctuation and push back
 *      everything else but letters (read later as digits) and CJK.
 *   2. Other fields turn unlikely marks into spaces; e-mail and web lines allow
 *      only letters, digits, '.', '@' and '-' (host names hold hyphens), an
 *      e-mail line '_' too (user names hold underscores) and a web line '/'
 *      and ':' (a scheme and a path).
 */
void FieldRescore(int fieldCode, uint16_t* codes, int count, int32_t* distances) {
  if (codes == nullptr || distances == nullptr) return;
  for (int i = 0; i < count; ++i) {
    uint16_t& c = codes[i];
    int32_t& d = distances[i];
    const int k = CharClassOf(c);
    if (IsNumberField(fieldCode)) {
      const bool phone = IsDigit(c) || c == ' ' || c == '#' || c == '(' || c == ')' || c == '*' || c == '+' ||
                         c == ',' || c == '-' || c == '.' || c == '/';
      if (phone) {
        d = SaturatingAdd(d, -20);
      } else if (k != 3 && k != 5) {
        d = SaturatingAdd(d, 1000);
      }
      continue;
    }
    switch (c) {
      case '!': case '$': case '%': case '*': case '<': case '=': case '>': case '[': case ']': case '{': case '}':
        c = ' ';
        d = SaturatingAdd(d, 300);
        break;
      default:
        break;
    }
    if (fieldCode == kHintMail || fieldCode == kHintWeb) {
      if (c == ',') c = '.';
      if (c == '(' || c == ')') {
        c = ' ';
        d = SaturatingAdd(d, 300);
      }
      const bool underscore = c == '_' && fieldCode == kHintMail;  // a user name may hold one
      const bool schemeOrPath = (c == '/' || c == ':') && fieldCode == kHintWeb;
      if (!IsLatinLetter(c) && !IsDigit(c) && c != '.' && c != '@' && c != '-' && !underscore && !schemeOrPath) {
        c = ' ';
        d = SaturatingAdd(d, 5000);
      }
    } else {
      const bool kept = IsLatinLetter(c) || IsDigit(c) || CharClassOf(c) == 5 || c == ' ' || c == '#' ||
                        c == '&' || c == '(' || c == ')' || c == '+' || c == '-' || c == '.' || c == '/' ||
                        c == ':' || c == '@';
      if (!kept) {
        c = ' ';
        d = SaturatingAdd(d, 300);
      }
    }
    if (fieldCode != kHintMail) {
      if (c == '@') d = SaturatingAdd(d, 100);
      if (c == '/') d = SaturatingAdd(d, (fieldCode == kHintWeb || fieldCode == kHintAddress) ? -100 : 1000);
    } else if (c == '/') {
      d = SaturatingAdd(d, 1000);
    }
  }
}

/*
 * ShapeRatioRescore
 *   ratio   ink width / ink height of the segment
 * Notes:
 *   1. Flat strokes are wide, strokes of 1 I i l narrow; a reading that
 *      contradicts the ratio is set to 2,000, out of the running.
 */
void ShapeRatioRescore(uint16_t* codes, int32_t* distances, int count, float ratio) {
  if (codes == nullptr || distances == nullptr) return;
  const float x = ratio;
  for (int i = 0; i < count; ++i) {
    const uint16_t c = codes[i];
    int32_t& d = distances[i];
    if (c == kFlatStroke) {
      if (x < 3.0f) d = 2000;
    } else if (c == '_') {
      if (x < 3.0f) d = 2000;
    } else if (c == '*' || c == '+' || c == ',' || c == '-' || c == '.' || c == '@') {
      if (x < 0.3f) d = 2000;
    } else if (c == 'I' || c == 'i' || c == 'l' || c == '1') {
      if (x > 0.7f) d = 2000;
    } else if (c == '!') {
      d = SaturatingAdd(d, 200);
    }
    if (x < 0.3f && !IsNarrowChar(c)) d = SaturatingAdd(d, 200);
  }
}

/*
 * PairPenalty
 * Returns -50 for two narrow codes side by side (a cut through one glyph
 * gives such pairs); 'f' and the pairs l-i, i-l are common and exempt.
 */
int PairPenalty(uint16_t previous, uint16_t current) {
  if (previous == 'f' || current == 'f') return 0;
  if ((previous == 'l' && current == 'i') || (previous == 'i' && current == 'l')) return 0;
  if (IsNarrowChar(previous) && IsNarrowChar(current)) return -50;
  return 0;
}

namespace {

bool IsBareStemCode(uint16_t c) { return c == 'l' || c == 'i' || c == 'I'; }
bool IsBarredStemCode(uint16_t c) { return c == 'f' || c == 't'; }

// Which end of a stem (rows lo..hi, height H, in columns a..e) stands on
// the base line: the end where the ink of most neighbouring columns (within
// two stem heights either side) ends too, as every letter stands on the base
// line and only tall ones reach the other end. Returns +1 for hi, -1 for lo,
// 0 when neither end is clearly shared.
int StemFootSide(const LineContext* ctx, int a, int e, int lo, int hi, int H) {
  const int near = std::max(2, H / 8);
  int atLo = 0, atHi = 0;
  for (int c = std::max(0, a - 2 * H); c <= std::min(ctx->cols - 1, e + 2 * H); ++c) {
    if (c >= a && c <= e) continue;
    int first = -1, last = -1;
    for (int r = std::max(0, lo - near); r <= std::min(ctx->rows - 1, hi + near); ++r) {
      if (!InkAt(ctx, r, c)) continue;
      if (first < 0) first = r;
      last = r;
    }
    if (first < 0) continue;
    if (std::abs(first - lo) <= near) ++atLo;
    if (std::abs(last - hi) <= near) ++atHi;
  }
  if (atHi >= 4 && atHi * 10 >= atLo * 15) return 1;
  if (atLo >= 4 && atLo * 10 >= atHi * 15) return -1;
  return 0;
}

// 1 when a separate dot sits over the stem (columns left..right, its upper
// end at row top, rows rising by step, height H): at least one blank row
// above it, then ink over the stem no taller than half the stem, within a
// stem height; 0 when nothing lies above the stem there, -1 when something
// else does.
int StemDotAbove(const LineContext* ctx, int left, int right, int top, int step, int H) {
  auto rowInk = [&](int r) {
    for (int c = left - 1; c <= right + 1; ++c) {
      if (InkAt(ctx, r, c)) return true;
    }
    return false;
  };
  auto inside = [&](int r) { return r >= 0 && r < ctx->rows; };
  int r = top + step;
  int gap = 0;
  while (inside(r) && gap < H && !rowInk(r)) {
    r += step;
    ++gap;
  }
  if (!inside(r) || gap >= H) return 0;
  int dotRows = 0;
  while (inside(r) && rowInk(r)) {
    ++dotRows;
    r += step;
  }
  return dotRows <= std::max(2, H / 2) ? 1 : -1;
}

// The height of the small letters near columns a..e, measured from the
// stem's foot row upward (rows rising by step): the 30th percentile of the
// height of the inked columns within two stem heights either side that stand
// on the foot. 0 when fewer than 4 columns count.
int SmallLetterHeight(const LineContext* ctx, int a, int e, int foot, int step, int H) {
  std::vector<int> heights;
  for (int c = std::max(0, a - 2 * H); c <= std::min(ctx->cols - 1, e + 2 * H); ++c) {
    if (c >= a && c <= e) continue;
    bool stands = false;
    for (int k = -1; k <= H / 4 && !stands; ++k) stands = InkAt(ctx, foot + step * k, c);
    if (!stands) continue;
    int k = 2 * H;
    while (k > 0 && !InkAt(ctx, foot + step * k, c)) --k;
    heights.push_back(k + 1);
  }
  if (heights.size() < 4) return 0;
  std::sort(heights.begin(), heights.end());
  return heights[heights.size() * 3 / 10];
}

bool IsOneRivalCode(uint16_t c) { return c == 'l' || c == 'I'; }

// Small letters of bowls, arches and curves (none is a lone thin stem), and
// the barred stems t and f: none has a dot over it.
bool IsRoundSmallLetter(uint16_t c) {
  return c == 'a' || c == 'c' || c == 'e' || c == 'm' || c == 'n' || c == 'o' || c == 'r' || c == 's' ||
         c == 'u' || c == 'v' || c == 'w' || c == 'x' || c == 'z' || c == 't' || c == 'f';
}

// The thin stem of columns a..e: its columns left..right (the run around the
// column with the most ink between the base and mean lines, with the columns
// holding 40% of that ink) and its rows top..bottom (the run of rows through
// the middle of that band in which the stem columns hold ink). False when
// the ink there is no stem as thin as a third of the band.
bool FindThinStem(const LineContext* ctx, int a, int e, int* left, int* right, int* top, int* bottom) {
  a = std::max(a, 0);
  e = std::min(e, ctx->cols - 1);
  const int W = e - a + 1;
  const int R = ctx->rows;
  const float base = ctx->baseLine + ctx->lineSlope * static_cast<float>(a + W / 2);
  const float mean = ctx->meanLine + ctx->lineSlope * static_cast<float>(a + W / 2);
  if (W < 2 || W > 200 || R > 400 || !(mean - base >= 6.0f)) return false;
  std::vector<int> bandInk(static_cast<size_t>(W), 0);
  for (int r = 0; r < R; ++r) {
    const float u = static_cast<float>(R - 1 - r);
    if (u < base || u > mean) continue;
    for (int c = 0; c < W; ++c) {
      if (InkAt(ctx, r, a + c)) ++bandInk[static_cast<size_t>(c)];
    }
  }
  const int peak = static_cast<int>(std::max_element(bandInk.begin(), bandInk.end()) - bandInk.begin());
  const int most = bandInk[static_cast<size_t>(peak)];
  if (most < 0.5f * (mean - base)) return false;
  int l = peak, r = peak;
  while (l > 0 && bandInk[static_cast<size_t>(l - 1)] * 10 >= most * 4) --l;
  while (r < W - 1 && bandInk[static_cast<size_t>(r + 1)] * 10 >= most * 4) ++r;
  l += a;
  r += a;
  if (r - l + 1 > std::max(2, static_cast<int>(0.35f * (mean - base)))) return false;
  auto stemRow = [&](int row) {
    for (int c = l; c <= r; ++c) {
      if (InkAt(ctx, row, c)) return true;
    }
    return false;
  };
  const int middle = std::clamp(R - 1 - static_cast<int>((base + mean) / 2.0f), 0, R - 1);
  if (!stemRow(middle)) return false;
  int t = middle, b = middle;
  while (t > 0 && stemRow(t - 1)) --t;
  while (b < R - 1 && stemRow(b + 1)) ++b;
  *left = l;
  *right = r;
  *top = t;
  *bottom = b;
  return true;
}

// Tells a digit 1 from a bare l or I by the head of the stem (columns
// left..right of the cell starting at column a, rows top..bottom; headStep
// +1 when the head is at bottom, -1 when it is at top). Returns the code that loses: 'l' (standing for l and
// I) when a flag leaves the head to the left, '1' when the head and the
// foot are bare on the left and the head on the right too, else 0.
uint16_t OneOrBareStem(const LineContext* ctx, int a, int left, int right, int top, int bottom, int headStep) {
  const int H = bottom - top + 1;
  const int head = headStep > 0 ? bottom : top;
  auto runFrom = [&](int r, int c, int step, int limit) {
    int n = 0;
    while (n < limit && InkAt(ctx, r, c + step * n)) ++n;
    return n;
  };
  const int reach = std::max(3, H / 5);
  // a flag stays inside the cell: ink running on to its edge is a neighbour's
  const int limit = std::min(std::max(reach, H / 2), left - a);
  int headLeft = 0, headRight = 0, flagRows = 0, middleLeft = 0, footLeft = 0;
  for (int k = 0; k < H; ++k) {
    const int r = head - headStep * k;
    const int l = runFrom(r, left - 1, -1, limit);
    if (k * 100 < H * 30) {
      headLeft = std::max(headLeft, l);
      headRight = std::max(headRight, runFrom(r, right + 1, 1, limit));
      if (l >= 2) ++flagRows;
    } else if (k * 100 >= H * 40 && k * 100 <= H * 80) {
      middleLeft = std::max(middleLeft, l);
    } else if (k * 100 > H * 85) {
      footLeft = std::max(footLeft, l);
    }
  }
  // the flag ends short of the limit: an arch running on to another stem
  // (the right stem of an n) is no flag
  if (headLeft >= reach && headLeft < limit && flagRows >= std::max(2, H / 8) && 2 * headRight < reach &&
      middleLeft <= 1) {
    return 'l';
  }
  if (headLeft <= 1 && headRight <= 1 && footLeft <= 1) return '1';
  return 0;
}

}  // namespace

/*
 * StemShapeRescore
 *   a, e    first and last column of the segment
 *   codes, distances, count   the segment's candidates, sorted
 * Returns 1 when distances changed, 0 when the check did not apply, -1 for
 * bad arguments.
 * Notes:
 *   1. The classifier ranks a bare stem (l, i, I) and a stem with a crossbar
 *      (f, t) almost level on some faces, and both readings often make
 *      words. The check applies only when the first candidate is one of
 *      them and a candidate of the other shape (or l against i) lies
 *      within 400 of it.
 *   2. The stem is the column run with the most ink between the base and
 *      mean lines (with the columns holding 40% of that ink, so a
 *      ragged edge is part of it); its height is the run of rows, around the middle of that
 *      band, in which the stem columns hold ink. The band is measured from
 *      the stem itself, not from the line's mean line, which an e-mail line
 *      full of tall letters places too high.
 *   3. A crossbar is a run of ink leaving the stem to the left, in the same
 *      row, by a sixth of the stem's height (3 columns at least), between 40%
 *      and 92% of that height: connected to the stem, so a sliver of a neighbouring letter
 *      in the cell is no bar, and below the top, so a serif or an f's hook
 *      is none either. The run may leave the cell (a tight cut puts the bar
 *      outside it).
 *   4. A stem with a bar loses its bare readings (+400); a stem with nothing
 *      on either side in the band loses f and t (+400); else nothing is
 *      decided.
 *   5. When l and i are the close readings, the stem's own height decides,
 *      measured against the small letters beside it (their 30th percentile
 *      height from the stem's foot), not against the mean line, which lines
 *      full of tall letters place at the ascenders. The foot is the stem end
 *      the neighbours' ink ends at too. A stem standing 25% above the small
 *      letters with nothing over it loses i; a stem no taller than them
 *      (15% allowed) under a separate dot loses l (+400 each).
 *   6. When 1 and l (or I) are the close readings, the head of the stem
 *      decides: a flag leaving it to the left (a fifth of the stem's height,
 *      over an eighth of its rows, nothing as long to the right, a bare
 *      middle) is a 1, and l and I lose; a stem bare at its head on both
 *      sides and at its foot on the left is no 1 (+400 each). The head is
 *      the end away from the foot; when the neighbours do not tell the foot,
 *      a flag at one end only, or bare ends, decide. A flag ends inside the
 *      cell, short of half the stem's height: ink running on to the cell's
 *      edge or to another stem (an n's arch) is no flag.
 *   7. In an e-mail line a flagged stem is a 1 whatever the classifier ranks
 *      first (the flag passes for a 7's bar): the 1 takes the first
 *      candidate's distance, entering the list in its last place when it is
 *      not in it, and l and I lose 400.
 */
int StemShapeRescore(const LineContext* ctx, int a, int e, uint16_t* codes, int32_t* distances, int count) {
  if (ctx == nullptr || codes == nullptr || distances == nullptr || count < 2) return -1;
  const bool stemFirst = IsBareStemCode(codes[0]) || IsBarredStemCode(codes[0]);
  if (!stemFirst && codes[0] != '1' && ctx->fieldCode != kHintMail) return 0;
  bool rival = false, dotRival = false, oneRival = false;
  for (int k = 1; k < count && distances[k] - distances[0] <= 400; ++k) {
    if (stemFirst && (IsBareStemCode(codes[0]) ? IsBarredStemCode(codes[k]) : IsBareStemCode(codes[k]))) rival = true;
    if ((codes[0] == 'l' && codes[k] == 'i') || (codes[0] == 'i' && codes[k] == 'l')) dotRival = true;
    if (codes[0] == '1' ? IsOneRivalCode(codes[k]) : (IsOneRivalCode(codes[0]) && codes[k] == '1')) oneRival = true;
  }
  // An address line: any other reading of a stem may hide a 1 the
  // classifier ranks low or not at all (its flag read as a 7's bar).
  const bool unlistedOne = ctx->fieldCode == kHintMail && codes[0] != '1' && !oneRival;
  oneRival = oneRival || unlistedOne;
  if (!rival && !dotRival && !oneRival) return 0;
  a = std::max(a, 0);
  e = std::min(e, ctx->cols - 1);

  // 2. The stem columns and rows.
  int left = 0, right = 0, top = 0, bottom = 0;
  if (!FindThinStem(ctx, a, e, &left, &right, &top, &bottom)) return 0;
  const int H = bottom - top + 1;
  int changed = 0;
  if (dotRival) {
    const int side = StemFootSide(ctx, a, e, top, bottom, H);
    const int foot = side > 0 ? bottom : top;
    const int step = side > 0 ? -1 : 1;
    int dot = side == 0 ? -1 : StemDotAbove(ctx, left, right, side > 0 ? top : bottom, step, H);
    if (side == 0) {
      // a stem as tall as its neighbours: a dot at one end only marks an i
      const bool upper = StemDotAbove(ctx, left, right, top, -1, H) == 1;
      const bool lower = StemDotAbove(ctx, left, right, bottom, 1, H) == 1;
      if (upper != lower) dot = 1;
    }
    const int small = side == 0 ? 0 : SmallLetterHeight(ctx, a, e, foot, step, H);
    int loser = 0;
    if (dot == 1 && (small == 0 || H * 100 <= small * 115)) loser = 'l';
    if (dot == 0 && small > 0 && H * 100 >= small * 125) loser = 'i';
    for (int k = 0; loser != 0 && k < count; ++k) {
      if (codes[k] != loser) continue;
      distances[k] = SaturatingAdd(distances[k], 400);
      changed = 1;
    }
  }
  if (oneRival) {
    const int side = StemFootSide(ctx, a, e, top, bottom, H);
    uint16_t loser = 0;
    if (side != 0) {
      loser = OneOrBareStem(ctx, a, left, right, top, bottom, side > 0 ? -1 : 1);
    } else {
      // neither end shared with the neighbours: a flag at one end only, or
      // a stem bare at both ends
      const uint16_t up = OneOrBareStem(ctx, a, left, right, top, bottom, -1);
      const uint16_t down = OneOrBareStem(ctx, a, left, right, top, bottom, 1);
      if ((up == 'l') != (down == 'l')) loser = 'l';
      if (up == '1' && down == '1') loser = '1';
    }
    if (unlistedOne && loser == 'l') {
      // only a flag at the head makes the missed 1: it takes the first
      // candidate's distance (the last place of the list when unlisted),
      // and l and I lose as below
      int one = count - 1;
      for (int k = 0; k < count; ++k) {
        if (codes[k] == '1') one = k;
      }
      codes[one] = '1';
      distances[one] = distances[0];
      changed = 1;
    }
    if (unlistedOne && loser == '1') loser = 0;
    for (int k = 0; loser != 0 && k < count; ++k) {
      if (loser == '1' ? codes[k] != '1' : !IsOneRivalCode(codes[k])) continue;
      distances[k] = SaturatingAdd(distances[k], 400);
      changed = 1;
    }
  }
  if (!rival) return changed;

  // 3. Runs leaving the stem in the bar band.
  const int reach = std::max(3, H / 6);
  const int limit = std::max(reach, H / 2);
  int leftRun = 0, rightRun = 0;
  for (int r = top; r <= bottom; ++r) {
    const int height = bottom - r;  // rows above the stem's foot
    if (height * 100 < H * 40 || height * 100 > H * 92) continue;
    int n = 0;
    while (n < limit && InkAt(ctx, r, left - 1 - n)) ++n;
    leftRun = std::max(leftRun, n);
    n = 0;
    while (n < limit && InkAt(ctx, r, right + 1 + n)) ++n;
    rightRun = std::max(rightRun, n);
  }
  const bool barred = leftRun >= reach;
  const bool bare = leftRun <= 1 && rightRun <= 1;
  if (!barred && !bare) return changed;
  for (int k = 0; k < count; ++k) {
    if (barred ? !IsBareStemCode(codes[k]) : !IsBarredStemCode(codes[k])) continue;
    distances[k] = SaturatingAdd(distances[k], 400);
    changed = 1;
  }
  return changed;
}

/*
 * DottedStemRescore
 *   a, e    first and last column of the segment
 *   codes, distances, count   the segment's candidates, sorted
 * Returns 1 when distances changed, 0 when the check did not apply, -1 for
 * bad arguments.
 * Notes:
 *   1. An i read as a round small letter (s, a, o ...) or as a t or f loses
 *      its dot's meaning to the field rules that push the first readings
 *      ('{', ':') away. The check applies when the first candidate is such a
 *      letter and an i or j lies within 400 of it.
 *   2. The segment's ink must be one thin stem (measured as for the
 *      crossbar check) under a separate dot: at least one blank row above
 *      the stem's head, then ink over it no taller than half the stem. The
 *      head is the end away from the foot the neighbours stand on; when
 *      they do not tell, a dot at one end only decides.
 *   3. Then every such letter among the candidates loses 400: no bowl or
 *      curve is a lone stem, no t or f has a dot, and a dot marks the i and
 *      j alone.
 */
int DottedStemRescore(const LineContext* ctx, int a, int e, uint16_t* codes, int32_t* distances, int count) {
  if (ctx == nullptr || codes == nullptr || distances == nullptr || count < 2) return -1;
  if (!IsRoundSmallLetter(codes[0])) return 0;
  bool rival = false;
  for (int k = 1; k < count && distances[k] - distances[0] <= 400; ++k) {
    if (codes[k] == 'i' || codes[k] == 'j') rival = true;
  }
  if (!rival) return 0;
  int left = 0, right = 0, top = 0, bottom = 0;
  if (!FindThinStem(ctx, a, e, &left, &right, &top, &bottom)) return 0;
  const int H = bottom - top + 1;
  const int side = StemFootSide(ctx, std::max(a, 0), std::min(e, ctx->cols - 1), top, bottom, H);
  bool dotted = false;
  if (side != 0) {
    dotted = StemDotAbove(ctx, left, right, side > 0 ? top : bottom, side > 0 ? -1 : 1, H) == 1;
  } else {
    dotted = (StemDotAbove(ctx, left, right, top, -1, H) == 1) != (StemDotAbove(ctx, left, right, bottom, 1, H) == 1);
  }
  if (!dotted) return 0;
  for (int k = 0; k < count; ++k) {
    if (IsRoundSmallLetter(codes[k])) distances[k] = SaturatingAdd(distances[k], 400);
  }
  return 1;
}

}  // namespace engine

