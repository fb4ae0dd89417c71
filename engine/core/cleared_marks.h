// The solid marks the first reading clears from the block images (a
// pictogram before a number, a bullet before a name), kept with their ink so
// that later rules can still see what stood there.
//
//   ClearedMarks       the page's list of cleared marks
//   KeepClearedMark()  a mark added with its ink
//   ClearedMarkInk()   whether a kept mark has ink at a point of its box
#pragma once

#include <cstdint>

namespace engine {

inline constexpr int kClearedMarkSlots = 16;
inline constexpr int kClearedMarkSide = 96;  // the longest side kept, in pixels

// One cleared mark: the box of its ink on the page and that ink, one bit a
// pixel in rows of w bits.
struct ClearedMark {
  int32_t x, y, w, h;
  uint8_t ink[kClearedMarkSide * kClearedMarkSide / 8];
};

struct ClearedMarks {
  ClearedMark mark[kClearedMarkSlots];
  int32_t count;
};

// Adds the mark whose ink fills the box x, y, w, h (page columns and rows),
// its pixels told by inkAt(column, row). A box with a side over
// kClearedMarkSide, an empty one, or a full list adds nothing.
template <typename InkAt>
void KeepClearedMark(ClearedMarks* marks, int x, int y, int w, int h, InkAt inkAt) {
  if (marks == nullptr || marks->count < 0 || marks->count >= kClearedMarkSlots) return;
  if (w <= 0 || h <= 0 || w > kClearedMarkSide || h > kClearedMarkSide) return;
  ClearedMark& m = marks->mark[marks->count++];
  m.x = x;
  m.y = y;
  m.w = w;
  m.h = h;
  for (int i = 0; i < w * h; ++i) {
    const uint8_t bit = static_cast<uint8_t>(1u << (i % 8));
    if (inkAt(x + i % w, y + i / w)) {
      m.ink[i / 8] = static_cast<uint8_t>(m.ink[i / 8] | bit);
    } else {
      m.ink[i / 8] = static_cast<uint8_t>(m.ink[i / 8] & ~bit);
    }
  }
}

// Whether mark m had ink at column col and row row of its box (0-based);
// false outside the box.
inline bool ClearedMarkInk(const ClearedMark& m, int col, int row) {
  if (col < 0 || row < 0 || col >= m.w || row >= m.h) return false;
  const int i = row * m.w + col;
  return (m.ink[i / 8] >> (i % 8) & 1u) != 0;
}

}  // namespace engine
