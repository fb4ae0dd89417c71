// Working record of the Latin word repairs, the context's `latinHeightModes`:
// the height modes of the word and of the piece under work.
#pragma once

namespace engine {

// Height modes of the current word (over all its pieces) and of the current
// piece, each kept as height - 1, with the window used to find the piece's.
struct LatinHeightModes {
  int wordModeCount;  // 0 .. 3
  int wordModes[3];
  int pieceModeCount;  // 0 .. 3
  int pieceModes[3];
  int pieceModeWindow;
};

}  // namespace engine
