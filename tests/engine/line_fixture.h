// Binary text blocks for the line-finding tests: a context holding blocks with
// binary images (0 ink, 255 paper) and helpers to draw marks into them.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/recognizer_context.h"
#include "engine/fields/recognizer_storage.h"
#include "engine/image/layout_records.h"
#include "engine/image/text_lines.h"

namespace testsupport {

// A binary image of cols x rows with (rows + 5) rows of storage, as the block
// images are laid out.
class BinaryImage {
 public:
  BinaryImage(int cols, int rows) : cols_(cols), rows_(rows), pixels_(static_cast<size_t>(cols) * (rows + 5), 255) {}
  int cols() const { return cols_; }
  int rows() const { return rows_; }
  uint8_t* data() { return pixels_.data(); }
  uint8_t& at(int x, int y) { return pixels_[static_cast<size_t>(y) * cols_ + x]; }
  uint8_t get(int x, int y) const { return pixels_[static_cast<size_t>(y) * cols_ + x]; }
  // Fills the inclusive rectangle (clipped) with v.
  void Fill(int x0, int y0, int x1, int y1, uint8_t v = 0) {
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x)
        if (x >= 0 && y >= 0 && x < cols_ && y < rows_) at(x, y) = v;
  }
  // A character-like mark w x h with its top-left ink pixel at (x, y): frame,
  // middle bar and stem, strokes `stroke` pixels thick.
  void Glyph(int x, int y, int w, int h, int stroke = 2) {
    Fill(x, y, x + w - 1, y + stroke - 1);
    Fill(x, y + h - stroke, x + w - 1, y + h - 1);
    Fill(x, y, x + stroke - 1, y + h - 1);
    Fill(x + w - stroke, y, x + w - 1, y + h - 1);
    Fill(x, y + h / 2, x + w - 1, y + h / 2 + stroke - 1);
    Fill(x + w / 2, y, x + w / 2 + stroke - 1, y + h - 1);
  }
  // n marks of w x h, gap columns apart, from (x, y); returns the end column
  // (exclusive).
  int Word(int x, int y, int n, int w, int h, int gap) {
    for (int i = 0; i < n; ++i) Glyph(x + i * (w + gap), y, w, h);
    return x + n * (w + gap) - gap;
  }
  int CountInk() const {
    int n = 0;
    for (int y = 0; y < rows_; ++y)
      for (int x = 0; x < cols_; ++x) n += get(x, y) == 0;
    return n;
  }

 private:
  int cols_;
  int rows_;
  std::vector<uint8_t> pixels_;
};

inline std::unique_ptr<engine::RecognizerStorage> NewLineContext() {
  auto ctx = std::make_unique<engine::RecognizerStorage>();
  for (int i = 0; i < engine::kTextBlockSlots; ++i) ctx->blocks[i] = &ctx->blockRecords[i];
  return ctx;
}

// Appends a block whose interior is the image, its box's top-left edge lines
// at (x0, y0) in region coordinates.
inline engine::TextBlock* AddBlock(engine::RecognizerContext* ctx, BinaryImage* image, int x0, int y0) {
  engine::TextBlock* b = ctx->blocks[ctx->blockCount++];
  b->pixels = image->data();
  b->x0 = static_cast<int16_t>(x0);
  b->y0 = static_cast<int16_t>(y0);
  b->x1 = static_cast<int16_t>(x0 + image->cols() + 1);
  b->y1 = static_cast<int16_t>(y0 + image->rows() + 1);
  b->angle = 0;
  return b;
}

inline engine::TextBox MakeBox(int x0, int x1, int y0, int y1) {
  return engine::TextBox{static_cast<int16_t>(x0), static_cast<int16_t>(x1), static_cast<int16_t>(y0),
                         static_cast<int16_t>(y1)};
}

// A LineSet over exact-size arrays, so that a write past any of them is seen
// by the address sanitizer.
struct LineSetArrays {
  std::vector<engine::TextBox> boxes = std::vector<engine::TextBox>(engine::kLineBoxSlots);
  std::vector<int> alive = std::vector<int>(engine::kLineBoxSlots);
  std::vector<engine::TextBox> accepted = std::vector<engine::TextBox>(engine::kLineBoxSlots);
  std::vector<engine::TextBox> group = std::vector<engine::TextBox>(engine::kGroupBoxSlots);
  std::vector<engine::TextWord> words = std::vector<engine::TextWord>(engine::kTextWordSlots);
  std::vector<engine::WordPiece> pieces = std::vector<engine::WordPiece>(engine::kWordPiecePool);
  engine::LineSet set{};

  LineSetArrays() {
    set.boxes = boxes.data();
    set.boxAlive = alive.data();
    set.acceptedBoxes = accepted.data();
    set.groupBoxes = group.data();
    set.words = words.data();
    set.piecePool = pieces.data();
    engine::ResetLineSet(&set);
  }
  // n character boxes w x h with the given gap, from x on rows y .. y + h.
  void Run(int n, int x, int y, int w, int h, int gap) {
    for (int i = 0; i < n; ++i) {
      boxes[set.boxCount++] = MakeBox(x, x + w, y, y + h);
      x += w + gap;
    }
  }
  void Append(int x0, int x1, int y0, int y1) { boxes[set.boxCount++] = MakeBox(x0, x1, y0, y1); }
};

}  // namespace testsupport
