// The engine's box of text: four signed 16-bit values, exclusive on all sides.
#pragma once

#include <cstdint>

namespace engine {

// Ink lies in columns x0 + 1 .. x1 - 1 and rows y0 + 1 .. y1 - 1. After block
// mapping the values are full-resolution coordinates relative to the text region.
struct TextBox {
  int16_t x0;
  int16_t x1;
  int16_t y0;
  int16_t y1;
};

// Inner width and height of an exclusive box.
inline int InnerWidth(const TextBox& b) { return b.x1 - b.x0 - 1; }
inline int InnerHeight(const TextBox& b) { return b.y1 - b.y0 - 1; }

}  // namespace engine
