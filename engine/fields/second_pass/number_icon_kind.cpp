// number_icon_kind.cpp: a number's kind told by the pictogram before it.
//
//   int   IconShapeKind()
//   void  TypeNumbersByIcon()

#include "engine/fields/second_pass/number_icon_kind.h"

#include <cstddef>
#include <vector>

#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/field_cleanup.h"
#include "engine/fields/second_pass/field_image.h"

namespace engine {

namespace {

// Per mille of ink in rows [r0, r1) and columns [c0, c1) of the box.
int InkShare(const uint8_t* ink, int cols, int r0, int r1, int c0, int c1) {
  if (r1 <= r0 || c1 <= c0) return 0;
  long n = 0;
  for (int r = r0; r < r1; ++r) {
    for (int c = c0; c < c1; ++c) n += ink[static_cast<size_t>(r) * cols + c] != 0 ? 1 : 0;
  }
  return static_cast<int>(1000 * n / (static_cast<long>(r1 - r0) * (c1 - c0)));
}

// The handset with its bar along the top (up) or the bottom (note 1).
bool HandsetFacing(const uint8_t* ink, int rows, int cols, bool up) {
  const int band = rows / 3 > 0 ? rows / 3 : 1, half = rows / 2, third = cols / 3;
  const int barFrom = up ? 0 : rows - band, earFrom = up ? rows - half : 0;
  if (InkShare(ink, cols, barFrom, barFrom + band, 0, cols) < 600) return false;
  if (InkShare(ink, cols, earFrom, earFrom + half, third + 1, cols - third - 1) > 250) return false;
  return InkShare(ink, cols, earFrom, earFrom + half, 0, third) >= 550 &&
         InkShare(ink, cols, earFrom, earFrom + half, cols - third, cols) >= 550;
}

bool LooksLikeHandset(const uint8_t* ink, int rows, int cols, int h) {
  if (10 * cols < 12 * rows || 10 * cols > 22 * rows) return false;
  if (2 * rows < h || 10 * rows > 11 * h) return false;
  return HandsetFacing(ink, rows, cols, true) || HandsetFacing(ink, rows, cols, false);
}

// The fax machine with its paper on top (up) or below (note 2).
bool FaxMachineFacing(const uint8_t* ink, int rows, int cols, bool up) {
  const int paper = rows / 3, quarter = cols / 4, body = rows - paper - rows / 10 - 1;
  const int bodyFrom = up ? rows - body : 0, paperFrom = up ? 0 : rows - paper;
  if (InkShare(ink, cols, bodyFrom, bodyFrom + body, 0, cols) < 800) return false;
  if (InkShare(ink, cols, paperFrom, paperFrom + paper, quarter + 1, cols - quarter - 1) < 650) return false;
  const int corner = quarter * 3 / 4 > 0 ? quarter * 3 / 4 : 1;
  const int cornerRows = paper * 3 / 4 > 0 ? paper * 3 / 4 : 1;
  const int cornerFrom = up ? 0 : rows - cornerRows;
  return InkShare(ink, cols, cornerFrom, cornerFrom + cornerRows, 0, corner) <= 250 ||
         InkShare(ink, cols, cornerFrom, cornerFrom + cornerRows, cols - corner, cols) <= 250;
}

bool LooksLikeFaxMachine(const uint8_t* ink, int rows, int cols, int h) {
  if (100 * cols < 75 * rows || 100 * cols > 135 * rows) return false;
  if (10 * rows < 7 * h || 10 * rows > 15 * h) return false;
  return FaxMachineFacing(ink, rows, cols, true) || FaxMachineFacing(ink, rows, cols, false);
}

// The ink's width across row r: from its first inked column to its last.
int RowSpan(const uint8_t* ink, int cols, int r) {
  int first = -1, last = -1;
  for (int c = 0; c < cols; ++c) {
    if (ink[static_cast<size_t>(r) * cols + c] == 0) continue;
    if (first < 0) first = c;
    last = c;
  }
  return first < 0 ? 0 : last - first + 1;
}

// A frame whose corners blur or a slant clears from its box: the rows an
// eighth from its top and bottom span four fifths of its widest row or
// more (a 0 or an O narrows there, being rounded).
bool StraightSided(const uint8_t* ink, int rows, int cols) {
  int widest = 0;
  for (int r = 0; r < rows; ++r) {
    const int span = RowSpan(ink, cols, r);
    if (span > widest) widest = span;
  }
  const int e = rows / 8;
  return 5 * RowSpan(ink, cols, e) >= 4 * widest && 5 * RowSpan(ink, cols, rows - 1 - e) >= 4 * widest;
}

bool LooksLikeStandingPhone(const uint8_t* ink, int rows, int cols, int h) {
  if (100 * cols < 30 * rows || 100 * cols > 75 * rows) return false;
  if (10 * rows < 7 * h || 10 * rows > 15 * h) return false;
  const int cr = rows / 8 > 1 ? rows / 8 : 2, cc = cols / 5 > 1 ? cols / 5 : 2;
  const int corners[4] = {InkShare(ink, cols, 0, cr, 0, cc), InkShare(ink, cols, 0, cr, cols - cc, cols),
                          InkShare(ink, cols, rows - cr, rows, 0, cc), InkShare(ink, cols, rows - cr, rows, cols - cc, cols)};
  bool framed = true;
  for (int s : corners) framed = framed && s >= 500;
  if (!framed && !StraightSided(ink, rows, cols)) return false;
  // a case has both its sides inked along its middle: a bracket before the
  // number ("(0532)") is a thin stroke on one side only
  const int left = InkShare(ink, cols, rows / 4, rows - rows / 4, 0, cc);
  const int right = InkShare(ink, cols, rows / 4, rows - rows / 4, cols - cc, cols);
  if (left < 250 || right < 250) return false;
  return InkShare(ink, cols, rows / 4, rows - rows / 4, cols * 2 / 5, cols - cols * 2 / 5) <= 200;
}

struct InkRun {
  int left = 0, top = 0, right = -1, bottom = -1;
  bool clipped = false;
  std::vector<uint8_t> grid;  // the window's pixels: 1 ink, 2 in the run
};

// The run of ink holding (x, y) within the window [x0, x1] x [y0, y1] of the
// page, its pixels joined across gaps of up to two pixels (a pictogram drawn
// in parts, a bar over two ear pieces, stays one run).
InkRun RunAt(const RecognitionResult* r, int x, int y, int x0, int y0, int x1, int y1) {
  InkRun run;
  const int w = x1 - x0 + 1, hh = y1 - y0 + 1;
  run.grid.assign(static_cast<size_t>(w) * hh, 0);
  for (int yy = y0; yy <= y1; ++yy) {
    for (int xx = x0; xx <= x1; ++xx) run.grid[static_cast<size_t>(yy - y0) * w + (xx - x0)] = IsInkAtPagePoint(xx, yy, r) ? 1 : 0;
  }
  run.left = run.right = x - x0;
  run.top = run.bottom = y - y0;
  std::vector<int> stack{(y - y0) * w + (x - x0)};
  run.grid[static_cast<size_t>(stack[0])] = 2;
  while (!stack.empty()) {
    const int at = stack.back();
    stack.pop_back();
    const int cx = at % w, cy = at / w;
    if (cx < run.left) run.left = cx;
    if (cx > run.right) run.right = cx;
    if (cy < run.top) run.top = cy;
    if (cy > run.bottom) run.bottom = cy;
    if (cx == 0 || cy == 0 || cx == w - 1 || cy == hh - 1) run.clipped = true;
    for (int dy = -3; dy <= 3; ++dy) {
      for (int dx = -3; dx <= 3; ++dx) {
        const int nx = cx + dx, ny = cy + dy;
        if (nx < 0 || ny < 0 || nx >= w || ny >= hh) continue;
        uint8_t& g = run.grid[static_cast<size_t>(ny) * w + nx];
        if (g != 1) continue;
        g = 2;
        stack.push_back(ny * w + nx);
      }
    }
  }
  return run;
}

// The kind IconShapeKind gives the box of the run of ink holding (x, y)
// within the window (every ink of the box: the run's parts and what stands
// between them), or 0 for a run reaching the window's edge.
int RunKind(const RecognitionResult* r, int x, int y, int x0, int y0, int x1, int y1, int h) {
  const InkRun run = RunAt(r, x, y, x0, y0, x1, y1);
  if (run.clipped) return 0;  // note 3
  const int cols = run.right - run.left + 1, rows = run.bottom - run.top + 1;
  const int w = x1 - x0 + 1;
  std::vector<uint8_t> box(static_cast<size_t>(rows) * cols, 0);
  for (int rr = 0; rr < rows; ++rr) {
    for (int cc = 0; cc < cols; ++cc) {
      box[static_cast<size_t>(rr) * cols + cc] = run.grid[static_cast<size_t>(rr + run.top) * w + (cc + run.left)] != 0 ? 1 : 0;
    }
  }
  return IconShapeKind(box.data(), rows, cols, h);
}

// The kind IconShapeKind gives a mark the first reading cleared (note 5).
int ClearedMarkKind(const ClearedMark& m, int h) {
  std::vector<uint8_t> box(static_cast<size_t>(m.h) * m.w, 0);
  for (int rr = 0; rr < m.h; ++rr) {
    for (int cc = 0; cc < m.w; ++cc) box[static_cast<size_t>(rr) * m.w + cc] = ClearedMarkInk(m, cc, rr) ? 1 : 0;
  }
  return IconShapeKind(box.data(), m.h, m.w, h);
}

// The cleared mark lying wholly within columns [x0, x1] and rows [y0, y1]
// and reaching into rows [d0, d1), the one ending furthest right, or null.
const ClearedMark* NearestClearedMark(const RecognitionResult* r, int x0, int x1, int y0, int y1, int d0, int d1) {
  const ClearedMarks& marks = r->clearedMarks;
  const int count = marks.count < kClearedMarkSlots ? marks.count : kClearedMarkSlots;
  const ClearedMark* best = nullptr;
  for (int k = 0; k < count; ++k) {
    const ClearedMark& m = marks.mark[k];
    if (m.x < x0 || m.x + m.w - 1 > x1 || m.y < y0 || m.y + m.h - 1 > y1) continue;
    if (m.y >= d1 || m.y + m.h <= d0) continue;
    if (best == nullptr || m.x + m.w > best->x + best->w) best = &m;
  }
  return best;
}

// The kind the pictogram opening the slot names, or 0; *cell is set to the
// index of the cell the pictogram was read as (note 4), else -1.
int SlotIconKind(const RecognitionResult* r, int slot, int* cell) {
  *cell = -1;
  const int n = SlotTextLength(r, slot);
  int f = 0;
  while (f < n && r->text[slot][f] == ' ') ++f;
  int k = f;
  while (k < n && !IsDigit(r->text[slot][k])) ++k;
  if (k >= n) return 0;
  const SlotRect& d = r->charRect[slot][k];
  const int h = d.h;
  if (d.w <= 0 || h < 6) return 0;
  const int y0 = d.y - h / 2, y1 = d.y + h + h / 2;
  if (y0 < 0) return 0;
  if (k > f && r->text[slot][f] != '(') {
    // the first cell, read as a mark or a letter, may be the pictogram
    const SlotRect& c = r->charRect[slot][f];
    const int x0 = c.x - h, x1 = d.x - 2;
    if (c.w > 0 && x0 >= 0 && x1 > c.x + c.w / 2) {
      for (int x = c.x; x < c.x + c.w; ++x) {
        for (int y = c.y; y < c.y + c.h; ++y) {
          if (!IsInkAtPagePoint(x, y, r)) continue;
          const int kind = RunKind(r, x, y, x0, y0, x1, y1, h);
          if (kind != 0) *cell = f;
          return kind;
        }
      }
    }
    return 0;
  }
  const SlotRect& e = r->charRect[slot][f];
  if (e.w <= 0) return 0;
  const int x1 = e.x - 2, x0 = e.x - 2 * h;
  if (x0 < 0) return 0;
  // the nearest inked column left of the number, within the digit's rows,
  // or a mark cleared from the block nearer still (note 5)
  const ClearedMark* mark = NearestClearedMark(r, x0 + 1, x1 - 1, y0 + 1, y1 - 1, d.y, d.y + h);
  const int markEnd = mark != nullptr ? mark->x + mark->w - 1 : x0;
  for (int x = x1; x > markEnd; --x) {
    for (int y = d.y; y < d.y + h; ++y) {
      if (IsInkAtPagePoint(x, y, r)) return RunKind(r, x, y, x0, y0, x1, y1, h);
    }
  }
  return mark != nullptr ? ClearedMarkKind(*mark, h) : 0;
}

// Whether the cell taken for the pictogram is a '+' opening a country code
// that another number of the card carries after its own '+': the pictogram's
// ink ran into the '+' cell's box, and the '+' is the number's own (a card
// prints its numbers of one country alike), so it stays.
bool KeepsPlusOfCardCode(const RecognitionResult* r, int slot, int cell) {
  const int n = SlotTextLength(r, slot);
  if (r->text[slot][cell] != '+' || cell + 2 >= n) return false;
  const uint16_t c0 = r->text[slot][cell + 1], c1 = r->text[slot][cell + 2];
  if (!IsDigit(c0) || !IsDigit(c1) || c0 == '0' || c0 == '1') return false;
  const int count = r->count < kResultSlots ? r->count : kResultSlots;
  for (int j = 0; j < count; ++j) {
    const int code = r->FieldCode[j];
    if (j == slot || code < kHintLandline || code > kHintMobile || SlotTextLength(r, j) < 3) continue;
    if (r->text[j][0] == '+' && r->text[j][1] == c0 && r->text[j][2] == c1) return true;
  }
  return false;
}

}  // namespace

/*
 * IconShapeKind
 * See the header, notes 1 to 4.
 */
int IconShapeKind(const uint8_t* ink, int rows, int cols, int digitHeight) {
  if (ink == nullptr || rows < 5 || cols < 3 || digitHeight <= 0) return 0;
  if (LooksLikeHandset(ink, rows, cols, digitHeight)) return kHintLandline;
  if (LooksLikeFaxMachine(ink, rows, cols, digitHeight)) return kHintFax;
  if (LooksLikeStandingPhone(ink, rows, cols, digitHeight)) return kHintMobile;
  return 0;
}

/*
 * TypeNumbersByIcon
 * See the header, notes 1 to 4.
 */
void TypeNumbersByIcon(RecognitionResult* result) {
  if (result == nullptr) return;
  const int count = result->count < kResultSlots ? result->count : kResultSlots;
  for (int i = 0; i < count; ++i) {
    const int code = result->FieldCode[i];
    if (code != kHintLandline && code != kHintFax && code != kHintMobile) continue;
    if (result->numberLabel[i] != kNoNumberLabel) continue;
    int cell = -1;
    const int kind = SlotIconKind(result, i, &cell);
    if (kind == 0) continue;
    result->FieldCode[i] = kind;
    if (cell >= 0 && !KeepsPlusOfCardCode(result, i, cell)) {
      int next = cell + 1;
      while (next < SlotTextLength(result, i) && result->text[i][next] == ' ') ++next;
      RemoveSlotUnits(result, i, cell, next - cell);
    }
  }
}

}  // namespace engine
