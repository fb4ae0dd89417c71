// The record of the first pass's line entries, the recognizer context's
// `lineTable` (the edits that keep it in step are in recognition/line_table.h).
#pragma once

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
