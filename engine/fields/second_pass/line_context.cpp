// The working record of the second-pass line reading and its shared measures.
//
//   Context
//     int   InitLineContext()
//     void  ReleaseLineContext()
//     void  CopyColumnStrip()
//     int   MeasureInkBox()
//     void  ComputeColumnInk()
//     int   CountCutPositions()
//     int   CutFlagAt(), ColumnInkAt()
//     void  SetCutFlag()
//   Character shapes
//     bool  IsDescenderChar(), IsTallChar(), IsNarrowChar(), IsWideChar()

#include "engine/fields/second_pass/line_context.h"

#include <algorithm>
#include <cstring>

#include "engine/recognition/feature_classifier.h"

namespace engine {

/*
 * InitLineContext
 *   ctx          the context to set up
 *   line         the field line (its rows and cols)
 *   classifier   the 404-feature classifier, not owned (may be null in tests)
 * Returns 1, or -1 for a missing argument or a line of no pixels.
 * Notes:
 *   1. The cut flags are sized by the crop: a crop may be wider than the
 *      1,600 columns of a page, and every column of it needs a flag.
 *   2. Everything else is filled by InitLine.
 */
int InitLineContext(LineContext* ctx, const FieldLine* line, CharClassifier* classifier) {
  if (ctx == nullptr || line == nullptr) return -1;
  if (line->rows <= 0 || line->cols <= 0) return -1;
  ctx->path.count = 0;
  ctx->firstReading.count = 0;
  ctx->sampleCount = 0;
  ctx->rows = line->rows;
  ctx->cols = line->cols;
  ctx->stripWidth = 0;
  ctx->classifier = classifier;
  ctx->classify = ClassifyCharImage;
  const size_t pixels = static_cast<size_t>(line->rows) * static_cast<size_t>(line->cols);
  ctx->lineImage.assign(pixels, 255);
  ctx->workImage.assign(pixels, 255);
  ctx->columnInk.assign(static_cast<size_t>(line->cols) + 10, 0);
  ctx->cutFlags.assign(static_cast<size_t>(std::max(line->cols, kMinCutFlagColumns)) + 1, kNoCut);
  return 1;
}

/*
 * ReleaseLineContext
 *   Frees the images, the column ink and the cut flags.
 */
void ReleaseLineContext(LineContext* ctx) {
  if (ctx == nullptr) return;
  std::vector<uint8_t>().swap(ctx->lineImage);
  std::vector<uint8_t>().swap(ctx->workImage);
  std::vector<int>().swap(ctx->columnInk);
  std::vector<int>().swap(ctx->cutFlags);
}

/*
 * CopyColumnStrip
 *   Copies columns a..b of every row of the line image into the work image,
 *   rows of b - a + 1 bytes. A range outside the image is clamped; an empty
 *   range leaves a strip of width 0.
 */
void CopyColumnStrip(LineContext* ctx, int a, int b) {
  if (ctx == nullptr) return;
  a = std::max(a, 0);
  b = std::min(b, ctx->cols - 1);
  if (b < a || ctx->lineImage.empty()) {
    ctx->stripWidth = 0;
    return;
  }
  const int w = b - a + 1;
  ctx->stripWidth = w;
  if (ctx->workImage.size() < static_cast<size_t>(w) * ctx->rows) {
    ctx->workImage.resize(static_cast<size_t>(w) * ctx->rows);
  }
  for (int r = 0; r < ctx->rows; ++r) {
    std::memcpy(&ctx->workImage[static_cast<size_t>(r) * w],
                &ctx->lineImage[static_cast<size_t>(r) * ctx->cols + a], static_cast<size_t>(w));
  }
}

/*
 * MeasureInkBox
 *   first, last   column range of the line image (clamped)
 *   box           receives the ink box
 * Returns 1, or 0 when the range holds no ink.
 */
int MeasureInkBox(const LineContext* ctx, int first, int last, InkBox* box) {
  return ctx == nullptr ? 0 : MeasureInkBoxInRows(ctx, first, last, 0, ctx->rows - 1, box);
}

int MeasureInkBoxInRows(const LineContext* ctx, int first, int last, int fromRow, int toRow, InkBox* box) {
  if (ctx == nullptr || box == nullptr || ctx->lineImage.empty()) return 0;
  first = std::max(first, 0);
  last = std::min(last, ctx->cols - 1);
  fromRow = std::max(fromRow, 0);
  toRow = std::min(toRow, ctx->rows - 1);
  if (last < first) return 0;
  int left = -1, right = -1, top = -1, bottom = -1;
  for (int r = fromRow; r <= toRow; ++r) {
    const uint8_t* row = &ctx->lineImage[static_cast<size_t>(r) * ctx->cols];
    for (int c = first; c <= last; ++c) {
      if (row[c] != 0) continue;
      if (left < 0 || c < left) left = c;
      if (c > right) right = c;
      if (top < 0) top = r;
      bottom = r;
    }
  }
  if (left < 0) return 0;
  box->left = left;
  box->right = right;
  box->lower = ctx->rows - 1 - bottom;
  box->upper = ctx->rows - 1 - top;
  box->width = right - left + 1;
  box->height = bottom - top + 1;
  box->centre = (left + right) / 2;
  return 1;
}

/*
 * ComputeColumnInk
 *   columnInk[c] := number of ink pixels of column c of the line image.
 */
void ComputeColumnInk(LineContext* ctx) {
  if (ctx == nullptr) return;
  if (ctx->columnInk.size() < static_cast<size_t>(ctx->cols) + 10) {
    ctx->columnInk.resize(static_cast<size_t>(ctx->cols) + 10, 0);
  }
  std::fill(ctx->columnInk.begin(), ctx->columnInk.begin() + ctx->cols, 0);
  if (ctx->lineImage.empty()) return;
  for (int r = 0; r < ctx->rows; ++r) {
    const uint8_t* row = &ctx->lineImage[static_cast<size_t>(r) * ctx->cols];
    for (int c = 0; c < ctx->cols; ++c) {
      if (row[c] == 0) ++ctx->columnInk[c];
    }
  }
}

/*
 * CountCutPositions
 *   column   a column of the line
 * Returns the index of column among the cut columns (flag 0 or 2) from
 * textStart to cols - 1, or their total when column is not one of them.
 */
int CountCutPositions(const LineContext* ctx, int column) {
  if (ctx == nullptr) return 0;
  int n = 0;
  for (int c = std::max(ctx->textStart, 0); c < ctx->cols; ++c) {
    const int f = CutFlagAt(ctx, c);
    if (f != kFixedCut && f != kTentativeCut) continue;
    if (c == column) break;
    ++n;
  }
  return n;
}

int CutFlagAt(const LineContext* ctx, int c) {
  if (c < 0 || static_cast<size_t>(c) >= ctx->cutFlags.size()) return kNoCut;
  return ctx->cutFlags[c];
}

void SetCutFlag(LineContext* ctx, int c, int flag) {
  if (c < 0 || static_cast<size_t>(c) >= ctx->cutFlags.size()) return;
  ctx->cutFlags[c] = flag;
}

int ColumnInkAt(const LineContext* ctx, int c) {
  if (c < 0 || c >= ctx->cols || static_cast<size_t>(c) >= ctx->columnInk.size()) return 0;
  return ctx->columnInk[c];
}

bool IsDescenderChar(uint16_t c) {
  return c == 'g' || c == 'j' || c == 'p' || c == 'q' || c == 'y' || c == ')' || c == '(';
}

bool IsTallChar(uint16_t c) {
  if (IsUpperLatin(c) || IsDigit(c)) return true;
  switch (c) {
    case 'b': case 'd': case 'f': case 'h': case 'i': case 'j': case 'k': case 'l':
    case ')': case '(': case '/': case '\\': case '@':
      return true;
    default:
      return false;
  }
}

bool IsNarrowChar(uint16_t c) {
  switch (c) {
    case '-': case 'f': case 't': case 'i': case 'l': case 'j': case 'I': case '1':
    case ',': case '.': case ':': case ';': case '(': case ')': case '{': case '}':
    case '[': case ']': case '/': case '\\':
      return true;
    default:
      return false;
  }
}

void JoinWithNextCharacter(LineContext* ctx, uint64_t i, uint16_t code) {
  S_Character& a = ctx->path.items[i];
  const S_Character& b = ctx->path.items[i + 1];
  a.code = code;
  a.endColumn = b.endColumn;
  a.score = std::max(a.score, b.score);
  for (uint64_t j = i + 1; j + 1 < ctx->path.count; ++j) ctx->path.items[j] = ctx->path.items[j + 1];
  --ctx->path.count;
}

bool IsWideChar(uint16_t c) { return c == 'w' || c == 'W' || c == 'M' || c == 'm' || c == '@'; }

}  // namespace engine
