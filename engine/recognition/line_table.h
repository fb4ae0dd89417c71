// The first pass's line entries: one entry per TextWord of a block, in block
// order. The repair passes address a word by its entry; the block text
// assembly reuses `lineStart` and `curLine` for the field classification.
#pragma once

#include "engine/core/work_buffer.h"  // kMaxLineEntries: entries started per block

namespace engine {

inline constexpr int kLineEntrySlots = 100;

struct LineTable {
  // Entry L covers cells lineStart[L] .. lineStart[L + 1] - 1. After the block
  // text assembly: entry w is the text offset of TextWord w, and the entry
  // after the last TextWord holds the text length.
  int lineStart[kLineEntrySlots + 1];
  int lineCharHeight[kLineEntrySlots];  // largest character-box height
  int lineCharWidth[kLineEntrySlots];   // mean inner width of regular characters
  int lineIsCjk[kLineEntrySlots];       // 1 when the entry counts as Chinese
  int lineCjkCells;                     // Chinese cells of the entry under work
  int curLine;                          // entry under work; after assembly the TextWord count
  int lineCount;                        // number of entries
};

}  // namespace engine
