// upright_rules.cpp: thin upright rules erased from a binary block image.
//
//   EraseUprightRules   find each rule by its shape and make it paper
//   EraseRuleStubs      the pieces of a rule cut with the lines beside it
//
// A rule is traced from its top down as a chain of thin runs of ink, one a
// row, each touching the one above it; a straightened card's rule still
// leans a pixel or so over its length, so the chain may drift sideways. Rows
// of no ink or of a wider run (a letter touching the rule) are bridged when
// they are few.

#include "engine/image/upright_rules.h"

#include <cstdlib>
#include <vector>

namespace engine {

namespace {

// Rows of no thin run a chain may bridge in a row.
constexpr int kBridgedRows = 2;
// Pixels beside a rule's run looked at for text standing close to it.
constexpr int kClearance = 3;

struct RowRun {
  int y;
  int x0;  // inclusive columns of the thin run; those of the run above on a bridged row
  int x1;
  bool thin;
};

struct BlockImage {
  uint8_t* pixels;
  int cols;
  int rows;

  bool Ink(int x, int y) const {
    return x >= 0 && x < cols && y >= 0 && y < rows && pixels[static_cast<int64_t>(y) * cols + x] == 0;
  }
  // The run of ink through (x, y), inclusive.
  void RunThrough(int x, int y, int* x0, int* x1) const {
    *x0 = x;
    *x1 = x;
    while (Ink(*x0 - 1, y)) --*x0;
    while (Ink(*x1 + 1, y)) ++*x1;
  }
};

// The chain of runs below the thin run [x0, x1] of row y, that run first.
std::vector<RowRun> TraceChain(const BlockImage& image, int y, int x0, int x1) {
  std::vector<RowRun> chain{RowRun{y, x0, x1, true}};
  int a = x0, b = x1, missed = 0;
  for (int row = y + 1; row < image.rows && missed <= kBridgedRows; ++row) {
    int found = -1;
    for (int x = a - 1; x <= b + 1 && found < 0; ++x) {
      if (image.Ink(x, row)) found = x;
    }
    int r0 = 0, r1 = 0;
    if (found >= 0) image.RunThrough(found, row, &r0, &r1);
    if (found >= 0 && r1 - r0 + 1 <= kUprightRuleMaxWidth) {
      chain.push_back(RowRun{row, r0, r1, true});
      a = r0;
      b = r1;
      missed = 0;
    } else {
      chain.push_back(RowRun{row, a, b, false});
      ++missed;
    }
  }
  while (!chain.empty() && !chain.back().thin) chain.pop_back();
  return chain;
}

// Whether the chain is a rule (notes 1 and 2 of EraseUprightRules).
bool IsRule(const BlockImage& image, const std::vector<RowRun>& chain) {
  const int length = chain.back().y - chain.front().y + 1;
  if (length < kUprightRuleMinLength) return false;
  int widest = 0, thinRows = 0, crowded = 0;
  for (const RowRun& r : chain) {
    if (!r.thin) continue;
    ++thinRows;
    if (r.x1 - r.x0 + 1 > widest) widest = r.x1 - r.x0 + 1;
    bool close = false;
    for (int d = 2; d <= kClearance && !close; ++d) close = image.Ink(r.x0 - d, r.y) || image.Ink(r.x1 + d, r.y);
    crowded += close ? 1 : 0;
  }
  const int drift = std::abs((chain.back().x0 + chain.back().x1) - (chain.front().x0 + chain.front().x1)) / 2;
  return length >= kUprightRuleSlenderness * widest && 4 * thinRows >= 3 * length && 4 * crowded <= thinRows &&
         8 * drift <= length;
}

// A stick at one end of a block: its columns and its centre in the blocks'
// frame.
struct Stub {
  TextBlock* block;
  int c0;  // inclusive columns in the block image
  int c1;
  int centre;
};

// Columns of the block image holding ink.
bool ColumnHasInk(const BlockImage& image, int x) {
  for (int y = 0; y < image.rows; ++y) {
    if (image.Ink(x, y)) return true;
  }
  return false;
}

// The stick at the block's left end (step 1) or right end (step -1), if any
// (note 1 of EraseRuleStubs).
bool FindStub(const BlockImage& image, int step, int* c0, int* c1) {
  const int first = step > 0 ? 0 : image.cols - 1;
  int x = first;
  while (x >= 0 && x < image.cols && !ColumnHasInk(image, x)) x += step;
  const int start = x;
  while (x >= 0 && x < image.cols && ColumnHasInk(image, x)) x += step;
  const int width = (x - start) * step;
  if (width <= 0 || width > kUprightRuleMaxWidth || x < 0 || x >= image.cols) return false;
  const int end = x - step;
  int gap = 0;
  while (x >= 0 && x < image.cols && !ColumnHasInk(image, x)) {
    x += step;
    ++gap;
  }
  if (x < 0 || x >= image.cols || 4 * gap < image.rows) return false;
  const int lo = start < end ? start : end, hi = start < end ? end : start;
  int inkRows = 0;
  for (int y = 0; y < image.rows; ++y) {
    bool ink = false;
    for (int c = lo; c <= hi && !ink; ++c) ink = image.Ink(c, y);
    inkRows += ink ? 1 : 0;
  }
  if (10 * inkRows < 9 * image.rows) return false;
  *c0 = lo;
  *c1 = hi;
  return true;
}

}  // namespace

/*
 * EraseUprightRules
 *   image   binary block image (0 ink, anything else paper), erased in place
 *   cols    bytes per row
 *   rows    rows
 * Returns the number of rules erased.
 * Notes:
 *   1. A rule is a chain of thin runs of ink (kUprightRuleMaxWidth pixels or
 *      fewer) down kUprightRuleMinLength rows or more, each run touching the
 *      one above, at most kBridgedRows rows at a time without one; three
 *      rows in four hold a thin run, and the chain leans at most one pixel
 *      in eight.
 *   2. It must be slender (its length kUprightRuleSlenderness times its
 *      widest run) and stand clear of the text: on at most a quarter of its
 *      rows is there ink two or three pixels beside its run. The vertical
 *      strokes of large characters are shorter, and those long enough have
 *      strokes joined across them that end the chain.
 *   3. Only the rule's runs are made paper (on a bridged row, the columns of
 *      the run above): text that touched it keeps the rest of its ink.
 *   4. Every thin run is looked at once: a chain traced and refused is not
 *      traced again from its middle rows.
 */
int EraseUprightRules(uint8_t* pixels, int cols, int rows) {
  if (pixels == nullptr || cols <= 0 || rows < kUprightRuleMinLength) return 0;
  const BlockImage image{pixels, cols, rows};
  std::vector<uint8_t> seen(static_cast<size_t>(cols) * rows, 0);
  int erased = 0;
  for (int y = 0; y + kUprightRuleMinLength <= rows; ++y) {
    for (int x = 0; x < cols; ++x) {
      if (!image.Ink(x, y) || seen[static_cast<size_t>(y) * cols + x] != 0) continue;
      int x0 = 0, x1 = 0;
      image.RunThrough(x, y, &x0, &x1);
      const int end = x1;
      if (x1 - x0 + 1 <= kUprightRuleMaxWidth) {
        const std::vector<RowRun> chain = TraceChain(image, y, x0, x1);
        for (const RowRun& r : chain) {
          if (!r.thin) continue;
          for (int c = r.x0; c <= r.x1; ++c) seen[static_cast<size_t>(r.y) * cols + c] = 1;
        }
        if (IsRule(image, chain)) {
          for (const RowRun& r : chain) {
            for (int c = r.x0; c <= r.x1; ++c) pixels[static_cast<int64_t>(r.y) * cols + c] = 255;
          }
          ++erased;
        }
      }
      x = end;
    }
  }
  return erased;
}

/*
 * EraseRuleStubs
 *   blocks   the text blocks, their images erased in place
 *   count    entries of blocks
 * Returns the number of sticks erased.
 * Notes:
 *   1. A stick is the first (or last) stretch of inked columns of a block,
 *      kUprightRuleMaxWidth wide or less, ink on nine rows in ten of the
 *      block's height, and followed by a paper gap of a quarter of the
 *      block's height or more: a letter standing first has its word close
 *      after it, and a line's letters rarely fill its whole height.
 *   2. A stick is erased only when a stick of another block stands on the
 *      same columns (centres four pixels apart or less) and the two blocks
 *      together reach kUprightRuleMinLength rows: the pieces of one rule.
 */
int EraseRuleStubs(TextBlock* const* blocks, int count) {
  if (blocks == nullptr || count <= 0) return 0;
  std::vector<Stub> stubs;
  for (int i = 0; i < count; ++i) {
    TextBlock* block = blocks[i];
    if (block == nullptr || block->pixels == nullptr) continue;
    const BlockImage image{block->pixels, block->x1 - block->x0 - 1, block->y1 - block->y0 - 1};
    if (image.cols <= 0 || image.rows <= 0) continue;
    for (int step : {1, -1}) {
      int c0 = 0, c1 = 0;
      if (FindStub(image, step, &c0, &c1)) stubs.push_back(Stub{block, c0, c1, block->x0 + (c0 + c1) / 2});
    }
  }
  std::vector<bool> lined(stubs.size(), false);
  for (size_t a = 0; a < stubs.size(); ++a) {
    for (size_t b = a + 1; b < stubs.size(); ++b) {
      const Stub& s = stubs[a];
      const Stub& t = stubs[b];
      if (s.block == t.block || std::abs(s.centre - t.centre) > 4) continue;
      const int top = s.block->y0 < t.block->y0 ? s.block->y0 : t.block->y0;
      const int bottom = s.block->y1 > t.block->y1 ? s.block->y1 : t.block->y1;
      if (bottom - top < kUprightRuleMinLength) continue;
      lined[a] = lined[b] = true;
    }
  }
  int erased = 0;
  for (size_t a = 0; a < stubs.size(); ++a) {
    if (!lined[a]) continue;
    const Stub& s = stubs[a];
    const int cols = s.block->x1 - s.block->x0 - 1, rows = s.block->y1 - s.block->y0 - 1;
    for (int y = 0; y < rows; ++y) {
      for (int c = s.c0; c <= s.c1; ++c) s.block->pixels[static_cast<int64_t>(y) * cols + c] = 255;
    }
    ++erased;
  }
  return erased;
}

}  // namespace engine
