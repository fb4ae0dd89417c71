// Graph-based colour segmentation.
//
//   Forest
//     DisjointSet::DisjointSet(), ~DisjointSet(), find(), join()
//
//   Segmentation
//     std::unique_ptr<uint8_t[]> SegmentImageGraph()
//
//   Helpers (file-local)
//     SmoothChannel()     separable Gaussian with clamped borders
//     BuildEdges()        four graph edges per pixel, colour distances
//     MergeSmallRegions() one pass joining regions below a size limit
//
// Pixels are graph nodes; edges join each pixel to its right, lower,
// lower-right and upper-right neighbours, weighted by the distance of their
// smoothed colours. Regions grow in order of increasing weight while the edge
// is no heavier than each region's internal threshold (its heaviest merged
// edge plus k / size). Small regions are then absorbed until at most 50 remain.

#include "engine/image/colour_segmentation.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/image/segmentation_graph.h"

namespace engine {

DisjointSet::DisjointSet(int elements) : elts(new Element[elements]), num(elements) {
  for (int i = 0; i < elements; ++i) elts[i] = Element{0, i, 1};
}

DisjointSet::~DisjointSet() { delete[] elts; }

int DisjointSet::find(int x) {
  int y = x;
  while (y != elts[y].parent) y = elts[y].parent;
  elts[x].parent = y;
  return y;
}

void DisjointSet::join(int x, int y) {
  if (elts[x].rank > elts[y].rank) {
    elts[y].parent = x;
    elts[x].size += elts[y].size;
  } else {
    elts[x].parent = y;
    elts[y].size += elts[x].size;
    if (elts[x].rank == elts[y].rank) elts[y].rank++;
  }
  num--;
}

namespace {

constexpr int kMaxPixels = 4000000;
// The small-region merge repeats until at most this many regions remain.
constexpr int kMaxRegions = 50;

// Convolves every row of src with the symmetric mask, clamping indices at the
// row ends, and writes the result transposed into dst (height x width).
void ConvolveRowsTransposed(const image<float>& src, image<float>& dst,
                            const std::vector<float>& mask) {
  const int width = src.width();
  const int height = src.height();
  const int len = static_cast<int>(mask.size());
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      float sum = mask[0] * src.at(x, y);
      for (int i = 1; i < len; ++i) {
        const int left = std::max(x - i, 0);
        const int right = std::min(x + i, width - 1);
        sum += mask[i] * (src.at(left, y) + src.at(right, y));
      }
      dst.at(y, x) = sum;
    }
  }
}

// Gaussian smoothing of one channel in place: two transposing row passes.
void SmoothChannel(image<float>& channel, float sigma) {
  const float s = std::max(sigma, 0.01f);
  const int len = static_cast<int>(std::ceil(s * 4.0f)) + 1;
  std::vector<float> mask(static_cast<size_t>(len));
  for (int i = 0; i < len; ++i) {
    const float t = static_cast<float>(i) / s;
    mask[i] = static_cast<float>(std::exp(-0.5 * static_cast<double>(t * t)));
  }
  float sum = 0.0f;
  for (int i = 1; i < len; ++i) sum += std::fabs(mask[i]);
  sum = 2.0f * sum + std::fabs(mask[0]);
  for (float& m : mask) m /= sum;

  image<float> transposed(channel.height(), channel.width(), false);
  ConvolveRowsTransposed(channel, transposed, mask);
  ConvolveRowsTransposed(transposed, channel, mask);
}

float ColourDistance(const image<float>& r, const image<float>& g, const image<float>& b,
                     int x1, int y1, int x2, int y2) {
  const float dr = r.at(x1, y1) - r.at(x2, y2);
  const float dg = g.at(x1, y1) - g.at(x2, y2);
  const float db = b.at(x1, y1) - b.at(x2, y2);
  return std::sqrt(dr * dr + dg * dg + db * db);
}

std::vector<edge> BuildEdges(const image<float>& r, const image<float>& g,
                             const image<float>& b) {
  const int width = r.width();
  const int height = r.height();
  std::vector<edge> edges;
  edges.reserve(static_cast<size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const int p = y * width + x;
      if (x < width - 1)
        edges.push_back({ColourDistance(r, g, b, x, y, x + 1, y), p, p + 1});
      if (y < height - 1)
        edges.push_back({ColourDistance(r, g, b, x, y, x, y + 1), p, p + width});
      if (x < width - 1 && y < height - 1)
        edges.push_back({ColourDistance(r, g, b, x, y, x + 1, y + 1), p, p + width + 1});
      if (x < width - 1 && y > 0)
        edges.push_back({ColourDistance(r, g, b, x, y, x + 1, y - 1), p, p - width + 1});
    }
  }
  return edges;
}

// Joins the two regions of every edge when either is smaller than limit.
void MergeSmallRegions(DisjointSet& forest, const std::vector<edge>& edges, int64_t limit) {
  for (const edge& e : edges) {
    const int a = forest.find(e.a);
    const int b = forest.find(e.b);
    if (a != b && (forest.size(a) < limit || forest.size(b) < limit)) forest.join(a, b);
  }
}

}  // namespace

/*
 * SegmentImageGraph
 *   source      3-byte colour image, width x height
 *   k           merge threshold constant (larger k, larger regions)
 *   minSize     regions below this many pixels are absorbed by a neighbour
 *   sigma       Gaussian smoothing before the graph is built
 * Returns the new segmentation buffer (4 * width * height bytes), or nullptr
 * for bad arguments.
 *
 * Notes:
 *   1. The smoothing removes sensor noise that would otherwise split flat
 *      areas; the mask has ceil(4 sigma) + 1 taps (sigma at least 0.01).
 *   2. The merge limit grows by minSize per extra pass (2 minSize, 3 minSize,
 *      ...) until at most 50 regions remain: the corner search needs a few
 *      large regions, not a faithful segmentation. The graph is connected, so
 *      the loop ends at the latest when one region is left.
 *   3. Region levels spread over 0 .. 255 by rank, so neighbouring regions
 *      differ in grey and the edge detector finds their borders.
 *   4. minSize below 1 is refused: the growing limit would stay at or below 0
 *      and the merge loop would never end.
 */
std::unique_ptr<uint8_t[]> SegmentImageGraph(const uint8_t* source, int width, int height,
                                              float k, int minSize, float sigma) {
  if (source == nullptr) return nullptr;
  if (width <= 0 || height <= 0 || static_cast<int64_t>(width) * height > kMaxPixels)
    return nullptr;
  if (minSize < 1 || !std::isfinite(k) || !std::isfinite(sigma)) return nullptr;

  const int n = width * height;
  image<rgb> colour(width, height, false);
  for (int i = 0; i < n; ++i)
    colour.data[i] = rgb{source[3 * i], source[3 * i + 1], source[3 * i + 2]};
  image<float> r(width, height, false), g(width, height, false), b(width, height, false);
  for (int i = 0; i < n; ++i) {
    r.data[i] = colour.data[i].r;
    g.data[i] = colour.data[i].g;
    b.data[i] = colour.data[i].b;
  }
  SmoothChannel(r, sigma);
  SmoothChannel(g, sigma);
  SmoothChannel(b, sigma);

  std::vector<edge> edges = BuildEdges(r, g, b);
  std::sort(edges.begin(), edges.end(),
            [](const edge& x, const edge& y) { return x.w < y.w; });

  DisjointSet forest(n);
  std::vector<float> threshold(static_cast<size_t>(n), k);
  for (const edge& e : edges) {
    int a = forest.find(e.a);
    const int bRoot = forest.find(e.b);
    if (a != bRoot && e.w <= threshold[a] && e.w <= threshold[bRoot]) {
      forest.join(a, bRoot);
      a = forest.find(a);
      threshold[a] = e.w + k / static_cast<float>(forest.size(a));
    }
  }

  MergeSmallRegions(forest, edges, minSize);
  for (int64_t f = 2; forest.num_sets() > kMaxRegions; ++f)
    MergeSmallRegions(forest, edges, static_cast<int64_t>(minSize) * f);

  const int count = forest.num_sets();
  std::vector<int> level(static_cast<size_t>(n), 0);
  int region = 0;
  for (int i = 0; i < n; ++i)
    if (forest.find(i) == i) level[i] = region++ * 255 / count;
  std::unique_ptr<uint8_t[]> out(new uint8_t[4 * static_cast<size_t>(n)]());
  for (int i = 0; i < n; ++i) {
    const uint8_t v = static_cast<uint8_t>(level[forest.find(i)]);
    out[3 * i] = out[3 * i + 1] = out[3 * i + 2] = v;
  }
  return out;
}

}  // namespace engine
