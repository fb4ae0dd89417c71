// Working record of block binarisation.
//
// BinarizationWork holds the fields that the block binariser shares with its
// pixel classification (piece_classes) and its band, strip and piece cuts
// (band_segmentation): the block under work, the pixel being classified, the
// thresholds and bounds of the current piece, the line profiles and the two
// range lists. The recognizer context refers to it; nothing in it carries from
// one block to the next.
#pragma once

#include <cstdint>

namespace engine {

// Longest block side the line profiles can describe.
inline constexpr int kProfileLength = 2400;
// Slots of a range list; at most kMaxRanges of them are filled.
inline constexpr int kRangeSlots = 80;
inline constexpr int kMaxRanges = 79;
// A row or column whose greatest grey step is below this is blank.
inline constexpr int kBlankStep = 20;

// Pixel classes of the binary image.
inline constexpr uint8_t kInk = 0;
inline constexpr uint8_t kPaper = 255;
// A pixel no piece has classified yet: neither ink nor paper, so that the
// neighbour rules treat it as undecided. It ends as paper.
inline constexpr uint8_t kUnclassified = 128;

// Directions of the ray extremes.
enum RayDirection { kRayUp = 0, kRayDown = 1, kRayLeft = 2, kRayRight = 3 };

struct BinarizationWork {
  // ---- Current block. ----
  int blockX0;          // box x0 and y0 of the block
  int blockY0;
  int width;            // w: columns of the block image
  int height;           // h: rows of the block image
  uint8_t* grey;        // pre-processed grey image, w x h (only inverted here)
  uint8_t* binary;      // pixel classes, w x h: kInk, kPaper or kUnclassified

  // ---- Current pixel. ----
  int rowOffset;  // row x w
  int column;
  int row;
  int value;      // its grey value v

  // ---- Neighbourhood range: least and greatest directional mean. ----
  int meanLow;
  int meanHigh;

  // ---- Thresholds of the current piece. ----
  int lowThreshold;   // Tl
  int highThreshold;  // Th
  int rayStep;        // min(Th - Tl, 20)
  int midGrey;        // (Tl + Th) / 2

  // ---- Ray extremes, indexed by RayDirection. ----
  int rayDarkest[4];
  int rayBrightest[4];

  // ---- Bounds of the current piece (ends exclusive). ----
  int pieceX0;
  int pieceX1;
  int pieceTop;
  int pieceBottom;

  // ---- Line profiles, indexed by row or by column. ----
  int lineSum[kProfileLength];         // grey sum, or mean grey after rounding
  uint8_t lineStep[kProfileLength];    // greatest grey step
  uint8_t lineDarkest[kProfileLength];
  uint8_t lineBrightest[kProfileLength];

  // ---- Range lists: [start, end) pairs. ----
  int rowStart[kRangeSlots];
  int rowEnd[kRangeSlots];
  int columnStart[kRangeSlots];
  int columnEnd[kRangeSlots];
};

}  // namespace engine
