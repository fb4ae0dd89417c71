// Small binary pages for the layout tests: a paper page with scratch behind it
// (as the layout expects), character-like marks, and a context to run on.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/core/recognizer_context.h"
#include "engine/fields/recognizer_storage.h"
#include "engine/image/layout_records.h"
#include "engine/image/xy_cut.h"

namespace testsupport {

class LayoutPage {
 public:
  LayoutPage(int cols, int rows) : cols_(cols), rows_(rows), buf_(static_cast<size_t>(cols) * rows * 3 + 4096, 255) {}

  int cols() const { return cols_; }
  int rows() const { return rows_; }
  uint8_t* data() { return buf_.data(); }
  uint8_t& at(int x, int y) { return buf_[static_cast<size_t>(y) * cols_ + x]; }

  // Fills the inclusive rectangle with v.
  void Fill(int x0, int y0, int x1, int y1, uint8_t v = 0) {
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x)
        if (x >= 0 && y >= 0 && x < cols_ && y < rows_) at(x, y) = v;
  }
  // A character-like mark of w x h at (x, y): frame, a middle bar and a stem.
  void Glyph(int x, int y, int w, int h) {
    Fill(x, y, x + w - 1, y);
    Fill(x, y + h - 1, x + w - 1, y + h - 1);
    Fill(x, y, x, y + h - 1);
    Fill(x + w - 1, y, x + w - 1, y + h - 1);
    Fill(x, y + h / 2, x + w - 1, y + h / 2);
    Fill(x + w / 2, y, x + w / 2, y + h - 1);
  }
  // n marks of w x h, gap columns apart, starting at (x, y); returns the end
  // column (exclusive).
  int Word(int x, int y, int n, int w, int h, int gap = 2) {
    for (int i = 0; i < n; ++i) Glyph(x + i * (w + gap), y, w, h);
    return x + n * (w + gap) - gap;
  }

 private:
  int cols_;
  int rows_;
  std::vector<uint8_t> buf_;
};

inline std::unique_ptr<engine::RecognizerStorage> NewLayoutContext() {
  auto ctx = std::make_unique<engine::RecognizerStorage>();
  return ctx;
}

// Points the workspace at the page, builds the run images behind it, sets the
// region and puts the given boxes in the list as alive entries.
inline engine::LayoutWorkspace* PrepareWorkspace(engine::RecognizerContext* ctx, LayoutPage* page, int rx0, int rx1,
                                                 int ry0, int ry1,
                                                 const std::vector<engine::LayoutBlock>& entries) {
  engine::LayoutWorkspace* ws = &ctx->layout;
  const size_t area = static_cast<size_t>(page->cols()) * page->rows();
  ws->page = page->data();
  ws->width = page->cols();
  ws->height = page->rows();
  ws->rowInkRun = page->data() + area;
  ws->columnInkRun = page->data() + 2 * area;
  std::memset(ws->rowInkRun, 0, 2 * area);
  uintptr_t list = reinterpret_cast<uintptr_t>(page->data() + 3 * area);
  list = (list + 3) & ~static_cast<uintptr_t>(3);
  ws->blocks = reinterpret_cast<engine::LayoutBlock*>(list);
  engine::BuildInkRuns(ws->page, ws);
  ws->regionX0 = rx0;
  ws->regionX1 = rx1;
  ws->regionY0 = ry0;
  ws->regionY1 = ry1;
  for (int k = 0; k < engine::kLayoutListEntries; ++k) {
    ws->blocks[k] = engine::LayoutBlock{0, 0, 0, 0};
    ws->valid[k] = 0;
  }
  ws->blockCount = 0;
  for (const engine::LayoutBlock& b : entries) {
    ws->blocks[ws->blockCount] = b;
    ws->valid[ws->blockCount] = 1;
    ++ws->blockCount;
  }
  for (int i = 0; i < engine::kTextBlockSlots; ++i) ctx->blocks[i] = &ctx->blockRecords[i];
  return ws;
}

inline engine::LayoutBlock Box(int x0, int x1, int y0, int y1) {
  return engine::LayoutBlock{static_cast<int16_t>(x0), static_cast<int16_t>(x1), static_cast<int16_t>(y0),
                             static_cast<int16_t>(y1)};
}

}  // namespace testsupport
