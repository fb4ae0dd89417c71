// Records of page layout analysis and the text blocks it hands on.
//
// Layout cuts the reduced binary page (0 ink, 255 paper, 128 outside the page
// after a small-angle rotation) into rectangles kept in a list of LayoutBlocks;
// the cut passes, the clean-up and the block output all share the
// LayoutWorkspace. The surviving rectangles become TextBlocks, which every later
// stage of the engine reads.
//
// Layout conventions: divisions truncate toward zero and come after the
// multiplication (v*3/4). In a block bw = x1 - x0 and bh = y1 - y0; RW and RH are
// the width and height of the text region.
//
// Running ink counts (two W x H byte images):
//   rowInkRun[y][x]    = ink pixels of row y in columns 1..x, modulo 256;
//   columnInkRun[y][x] = ink pixels of column x in rows 1..y, modulo 256;
// row 0 and column 0 hold 0. The ink of a span is the difference of two bytes
// read as unsigned numbers, without reduction: after a wrap it can be negative.
#pragma once

#include <cstdint>

namespace engine {

// Capacities of the layout list and of the parts of one cut.
inline constexpr int kLayoutListEntries = 150;  // entry 149 is never usable
inline constexpr int kLayoutPartSlots = 100;
// Entries a pass may leave standing (alive or dead) before it fails.
inline constexpr int kLayoutListLimit = 74;

// Bytes reserved per line record behind the full-resolution page; the line
// finder's TextLine must fit in it.
inline constexpr int kTextLineRecordBytes = 512;

// One rectangle of the layout list in reduced-page pixels. The ink of a fitted
// rectangle lies strictly inside it.
struct LayoutBlock {
  int16_t x0;
  int16_t x1;
  int16_t y0;
  int16_t y1;
};

// The layout's working record (the recognizer context's `layout`).
struct LayoutWorkspace {
  // Text region; at the end of the block output the union of the blocks.
  int regionX0;
  int regionX1;
  int regionY0;
  int regionY1;
  // Start column and length of the long paper run of the top (0) and bottom (1)
  // margin rows the region search settled on.
  int marginRunStart0;
  int marginRunLength0;
  int marginRunStart1;
  int marginRunLength1;

  uint8_t* rowInkRun;
  uint8_t* columnInkRun;
  uint8_t* page;  // the binary page, W x H; the run images and list follow it
  LayoutBlock* blocks;  // the list, kLayoutListEntries entries

  // Parts into which the current pass cuts the current block.
  int partX0[kLayoutPartSlots];
  int partX1[kLayoutPartSlots];
  int partY0[kLayoutPartSlots];
  int partY1[kLayoutPartSlots];
  int rowPartCount;     // parts of a pass that cuts at rows
  int columnPartCount;  // parts of a pass that cuts at columns

  int width;   // W of the page
  int height;  // H of the page

  // The block the current pass is cutting.
  int blockX0;
  int blockX1;
  int blockY0;
  int blockY1;

  int valid[kLayoutListEntries];  // 1 when list entry k is alive
  int blockCount;                 // entries in the list, alive or not
  // Picture-shaped blocks whose ink stood in lines along their long side:
  // counted by the clean-up, which keeps them when keepLineStacks is set
  // (by the driver, for a second layout) and drops them otherwise.
  int droppedLineStacks;
  int keepLineStacks;
};

// One output text block.
struct TextBlock {
  // The block's image, set by block mapping: (h + 5) rows of w bytes with
  // w = x1 - x0 - 1 and h = y1 - y0 - 1.
  uint8_t* pixels;
  // Exclusive box: reduced-page pixels after layout, full-resolution pixels
  // relative to the region after block mapping.
  int16_t x0;
  int16_t x1;
  int16_t y0;
  int16_t y1;
  // Rotation in half degrees: the page skew plus the block's own correction.
  int angle;
};

}  // namespace engine
