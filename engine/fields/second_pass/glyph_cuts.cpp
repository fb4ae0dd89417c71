// Connected components, cut columns and cell cleaning of glyph strips.
//
//   void  FindConnectedComponents()
//   void  FindCutColumns()
//   int   CleanCharCell()
//   int   TrimEdgeOverhang()

#include "engine/fields/second_pass/glyph_cuts.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace engine {

namespace {

struct Run {
  int start;
  int end;
  int comp;
};

int FindRoot(std::vector<int>& parent, int i) {
  while (parent[i] != i) {
    parent[i] = parent[parent[i]];
    i = parent[i];
  }
  return i;
}

}  // namespace

/*
 * FindConnectedComponents
 *   image, width, height   the strip (0 ink), rows of width bytes
 *   boxes, count, largest  receive the component boxes
 * Notes:
 *   1. The strip is read as if framed by two white pixels, so every component
 *      ends inside the scan. Runs of ink of one column join the components of
 *      the runs they share rows with in the column before; a component that
 *      gets no run in a column is finished and written out.
 *   2. The twentieth component ends the search: a strip of many specks is
 *      noise, and its first components are enough to tell.
 */
void FindConnectedComponents(const uint8_t* image, int width, int height, ComponentBox* boxes, int* count,
                             int* largest) {
  if (count != nullptr) *count = 0;
  if (largest != nullptr) *largest = -1;
  if (image == nullptr || boxes == nullptr || count == nullptr || width <= 0 || height <= 0) return;
  const int pw = width + 4;
  std::vector<int> parent;
  std::vector<ComponentBox> box;  // padded coordinates
  std::vector<char> written;
  std::vector<Run> prev, cur;
  auto ink = [&](int px, int py) {
    const int x = px - 2, y = py - 2;
    if (x < 0 || y < 0 || x >= width || y >= height) return false;
    return image[static_cast<size_t>(y) * width + x] == 0;
  };
  int n = 0;
  for (int x = 0; x < pw && n < kMaxComponents; ++x) {
    cur.clear();
    int y = 0;
    while (y < height + 4) {
      if (!ink(x, y)) {
        ++y;
        continue;
      }
      const int s = y;
      while (y < height + 4 && ink(x, y)) ++y;
      cur.push_back({s, y - 1, -1});
    }
    for (Run& r : cur) {
      int root = -1;
      for (const Run& p : prev) {
        if (p.start > r.end || r.start > p.end) continue;
        const int pr = FindRoot(parent, p.comp);
        if (root < 0) {
          root = pr;
        } else if (pr != root) {
          parent[pr] = root;
          box[root].left = std::min(box[root].left, box[pr].left);
          box[root].top = std::min(box[root].top, box[pr].top);
          box[root].right = std::max(box[root].right, box[pr].right);
          box[root].bottom = std::max(box[root].bottom, box[pr].bottom);
        }
      }
      if (root < 0) {
        root = static_cast<int>(parent.size());
        parent.push_back(root);
        box.push_back({x, r.start, x, r.end});
        written.push_back(0);
      }
      r.comp = root;
      box[root].left = std::min(box[root].left, x);
      box[root].right = std::max(box[root].right, x);
      box[root].top = std::min(box[root].top, r.start);
      box[root].bottom = std::max(box[root].bottom, r.end);
    }
    for (const Run& p : prev) {
      const int pr = FindRoot(parent, p.comp);
      if (written[pr]) continue;
      bool continues = false;
      for (const Run& r : cur) {
        if (FindRoot(parent, r.comp) == pr) {
          continues = true;
          break;
        }
      }
      if (continues) continue;
      written[pr] = 1;
      ComponentBox b = box[pr];
      b.left = std::clamp(b.left - 2, 0, width - 1);
      b.right = std::clamp(b.right - 2, 0, width - 1);
      b.top = std::clamp(b.top - 2, 0, height - 1);
      b.bottom = std::clamp(b.bottom - 2, 0, height - 1);
      boxes[n++] = b;
      if (n >= kMaxComponents) break;
    }
    prev.swap(cur);
  }
  *count = n;
  if (largest != nullptr) {
    long best = -1;
    for (int i = 0; i < n; ++i) {
      const long area = static_cast<long>(boxes[i].right - boxes[i].left + 1) * (boxes[i].bottom - boxes[i].top + 1);
      if (area > best) {
        best = area;
        *largest = i;
      }
    }
  }
}

/*
 * FindCutColumns
 *   image, height, width   the glyph strip
 *   cuts, count            receive the cut columns (column 0 first)
 *   charHeight             the line's character height
 * Notes:
 *   1. Touching characters meet where the outline jumps (top or bottom ink row,
 *      ink count) or where the bottom has a dent; such a column with little
 *      ink, at least d = charHeight / 5 after the last cut, is a candidate.
 *      Without such signs a light column every d columns is offered.
 */
void FindCutColumns(const uint8_t* image, int height, int width, int* cuts, int* count, int charHeight) {
  if (count != nullptr) *count = 0;
  if (image == nullptr || cuts == nullptr || count == nullptr || height <= 0 || width <= 0) return;
  int d = charHeight / 5 + ((charHeight > -4 && charHeight < 4) ? 1 : 0);
  if (d < 1) d = 1;
  std::vector<int> top(width, height), bottom(width, -1), ink(width, 0);
  int firstInked = -1;
  for (int c = 0; c < width; ++c) {
    for (int r = 0; r < height; ++r) {
      if (image[static_cast<size_t>(r) * width + c] != 0) continue;
      if (top[c] == height) top[c] = r;
      bottom[c] = r;
      ++ink[c];
    }
    if (ink[c] > 0 && firstInked < 0) firstInked = c;
  }
  int n = 0;
  cuts[n++] = 0;
  if (firstInked < 0) {
    *count = n;
    return;
  }
  const double light = 3.2 * d;
  int last = 0;
  for (int c = std::max(firstInked + d, 1); c <= width - d - 1 && n < width + 1; ++c) {
    if (ink[c] == 0 && ink[c - 1] > 0) {
      cuts[n++] = c;
      last = c;
      continue;
    }
    if (c - last < d) continue;
    bool sign = std::abs(bottom[c - 1] - bottom[c]) > charHeight / 8.0 ||
                std::abs(top[c - 1] - top[c]) > charHeight / 8.0 || std::abs(ink[c - 1] - ink[c]) > charHeight / 2.0;
    if (!sign && c + 1 < width) {
      sign = (bottom[c] > bottom[c - 1] && bottom[c] > bottom[c + 1]) ||
             (bottom[c] < bottom[c - 1] && bottom[c] < bottom[c + 1]);
    }
    if ((sign && ink[c] < light) || (!sign && (c - last) % d == 0 && ink[c] < light)) {
      cuts[n++] = c;
      last = c;
    }
  }
  *count = n;
}

/*
 * CleanCharCell
 *   a, b   the cell's columns
 * Returns 1 when stray ink was whitened, else 0.
 * Notes:
 *   1. A well-read character that sits where its shape belongs is left alone.
 *   2. Only small components that overlap the main one in columns are stray
 *      ink (a touching neighbour's serif, a speck); large ones are part of the
 *      reading and are kept.
 */
int CleanCharCell(LineContext* ctx, int a, int b) {
  if (ctx == nullptr) return 0;
  a = std::max(a, 0);
  CopyColumnStrip(ctx, a, b);
  if (ctx->isCjk) return 0;
  const int w = ctx->stripWidth;
  const int rows = ctx->rows;
  if (w <= 0) return 0;
  const CandidateList& cand = ctx->candidates;
  if (cand.count > 0 && cand.distances[0] <= 450) {
    const uint16_t code = cand.codes[0];
    const float t = ctx->lineSlope * cand.box.centre;
    const float lowMid = ((ctx->bottomLine + t) + (ctx->baseLine + t)) / 2.0f;
    const float highMid = ((ctx->meanLine + t) + (ctx->topLine + t)) / 2.0f;
    const float lo = static_cast<float>(cand.box.lower);
    const float up = static_cast<float>(cand.box.upper);
    const bool tall = IsTallChar(code);
    const bool condA = (tall && lowMid < lo) || (!tall && code != 't' && lowMid > lo);
    bool condB = false;
    if (code != '@') {
      condB = (IsDescenderChar(code) && up < highMid) || (!IsDescenderChar(code) && highMid < up);
    }
    if (!condA && !condB) return 0;
  }
  ComponentBox boxes[kMaxComponents];
  int count = 0, largest = -1;
  FindConnectedComponents(ctx->workImage.data(), w, rows, boxes, &count, &largest);
  if (count <= 1 || largest < 0) return 0;
  const ComponentBox& M = boxes[largest];
  const long mArea = static_cast<long>(M.right - M.left + 1) * (M.bottom - M.top + 1);
  long others = 0;
  int dl = w, dr = -1;
  for (int i = 0; i < count; ++i) {
    if (i == largest) continue;
    others += static_cast<long>(boxes[i].right - boxes[i].left + 1) * (boxes[i].bottom - boxes[i].top + 1);
    dl = std::min(dl, boxes[i].left);
    dr = std::max(dr, boxes[i].right);
  }
  const double boxW = std::max(cand.box.width, 1);
  const double boxH = std::max(cand.box.height, 1);
  if (others / boxW / boxH > 0.33) return 0;
  if (static_cast<double>(others) / static_cast<double>(mArea) > 0.33) return 0;
  if (dr < M.left - 1 || dl > M.right + 1) return 0;
  const int inside = std::max(0, std::min(M.right, dr) - std::max(M.left, dl) + 1);
  const int mWidth = M.right - M.left + 1;
  if (inside < 0.3 * mWidth && inside < 0.3 * (dr - dl + 1)) return 0;
  uint8_t* img = ctx->workImage.data();
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < w; ++c) {
      if (r < M.top || r > M.bottom || c < M.left || c > M.right) img[static_cast<size_t>(r) * w + c] = 255;
    }
  }
  for (int i = 0; i < count; ++i) {
    if (i == largest) continue;
    for (int c = boxes[i].left; c <= boxes[i].right; ++c) {
      for (int r = boxes[i].top; r < boxes[i].bottom; ++r) img[static_cast<size_t>(r) * w + c] = 255;
    }
  }
  InkBox& box = ctx->candidates.box;
  box.left = M.left + a;
  box.right = M.right + a;
  box.lower = rows - 1 - M.bottom;
  box.upper = rows - 1 - M.top;
  box.width = M.right - M.left + 1;
  box.height = M.bottom - M.top + 1;
  box.centre = (box.left + box.right) / 2;
  return 1;
}

/*
 * TrimEdgeOverhang
 *   ctx   the context; its work image holds the strip, its candidate box is
 *         set when the strip changes
 *   a     the strip's first column in the line
 * Returns 1 when ink was whitened, else 0.
 * Notes:
 *   1. Hooks and tails of letters reach over their neighbours (the top of an
 *      'f', the tail of a 'g'); cut at the columns between, the piece left in
 *      the next cell stretches that cell's ink box to the full line height,
 *      and an 'e' reads as a 'd'. Such a piece is small, touches the strip's
 *      edge and lies beside the character, above or below it, never over its
 *      columns or rows; the broken stroke of a letter shares its rows.
 */
int TrimEdgeOverhang(LineContext* ctx, int a) {
  if (ctx == nullptr || ctx->isCjk) return 0;
  const int w = ctx->stripWidth;
  const int rows = ctx->rows;
  if (w <= 0 || rows <= 0) return 0;
  ComponentBox boxes[kMaxComponents];
  int count = 0, largest = -1;
  uint8_t* img = ctx->workImage.data();
  FindConnectedComponents(img, w, rows, boxes, &count, &largest);
  if (count <= 1 || largest < 0) return 0;
  const ComponentBox M = boxes[largest];
  const long mArea = static_cast<long>(M.right - M.left + 1) * (M.bottom - M.top + 1);
  bool changed = false;
  for (int i = 0; i < count; ++i) {
    if (i == largest) continue;
    const ComponentBox& b = boxes[i];
    const long area = static_cast<long>(b.right - b.left + 1) * (b.bottom - b.top + 1);
    const bool atEdge = b.left == 0 || b.right == w - 1;
    const bool beside = b.right < M.left || b.left > M.right;
    const bool apart = b.bottom < M.top || b.top > M.bottom;
    if (!atEdge || !beside || !apart || 4 * area >= mArea) continue;
    for (int r = b.top; r <= b.bottom; ++r) {
      for (int c = b.left; c <= b.right; ++c) img[static_cast<size_t>(r) * w + c] = 255;
    }
    changed = true;
  }
  if (!changed) return 0;
  int left = w, right = -1, top = rows, bottom = -1;
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < w; ++c) {
      if (img[static_cast<size_t>(r) * w + c] != 0) continue;
      left = std::min(left, c);
      right = std::max(right, c);
      top = std::min(top, r);
      bottom = std::max(bottom, r);
    }
  }
  if (right < 0) return 0;
  InkBox& box = ctx->candidates.box;
  box.left = left + a;
  box.right = right + a;
  box.lower = rows - 1 - bottom;
  box.upper = rows - 1 - top;
  box.width = right - left + 1;
  box.height = bottom - top + 1;
  box.centre = (box.left + box.right) / 2;
  return 1;
}

}  // namespace engine
