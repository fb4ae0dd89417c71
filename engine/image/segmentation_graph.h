// Records of the graph-based colour segmentation: a plain two-dimensional image,
// a colour pixel, a weighted pixel-graph edge and a union-find forest.
#pragma once

#include <cstdint>

namespace engine {

// A width x height image of T, row-major, with a pointer per row.
template <class T>
class image {
 public:
  // Allocates the data and the row pointers; clears the data when init is true.
  image(int width, int height, bool init = true);
  ~image();
  image(const image&) = delete;
  image& operator=(const image&) = delete;

  int width() const { return w; }
  int height() const { return h; }
  // REQUIRES: 0 <= x < width, 0 <= y < height.
  T& at(int x, int y) { return access[y][x]; }
  const T& at(int x, int y) const { return access[y][x]; }

  T* data;
  T** access;

 private:
  int w, h;
};

template <class T>
image<T>::image(int width, int height, bool init) : w(width), h(height) {
  data = new T[static_cast<size_t>(w) * h];
  access = new T*[h];
  if (init)
    for (size_t i = 0; i < static_cast<size_t>(w) * h; ++i) data[i] = T();
  for (int i = 0; i < h; ++i) access[i] = data + static_cast<size_t>(i) * w;
}

template <class T>
image<T>::~image() {
  delete[] data;
  delete[] access;
}

// One colour pixel: a source pixel's bytes 0, 1, 2 become r, g, b.
struct rgb {
  uint8_t r, g, b;
};

// An edge of the pixel graph: its weight and the indices y * width + x of its ends.
struct edge {
  float w;
  int a, b;
};

// Union-find forest over the pixels, with union by rank and region sizes.
class DisjointSet {
 public:
  // REQUIRES: elements > 0.
  explicit DisjointSet(int elements);
  ~DisjointSet();
  DisjointSet(const DisjointSet&) = delete;
  DisjointSet& operator=(const DisjointSet&) = delete;

  // Root of x's set; the parent of x itself is set to that root.
  int find(int x);
  // REQUIRES: x and y are distinct roots. Hangs the lower-ranked root below the other.
  void join(int x, int y);
  int size(int x) const { return elts[x].size; }
  int num_sets() const { return num; }

 private:
  struct Element {
    int rank, parent, size;
  };
  Element* elts;
  int num;
};

}  // namespace engine
