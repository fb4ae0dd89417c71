// Records of text-line finding.
//
// Line finding turns the binary text blocks into runs of character boxes, one
// run per stretch of a text line, and cuts every run into words:
//   LineSet    the working record of one page: the boxes, the accepted
//              character boxes, the run being grouped, the TextWords and the
//              WordPiece pool (arrays in the block pipeline's scratch);
//   TextWord   one run of character boxes along a text line;
//   WordPiece  one word of a run, a list of character boxes;
//   TextLine   a group of TextWords on the same or adjacent text lines.
// The working tables of the line finder the context refers to:
//   PieceGrid        the pieces and stacked sub-lines of one candidate box;
//   CharSegments     the segments found along one line;
//   SlantHistograms  the four column histograms of the slant check.
//
// Boxes are TextBoxes (exclusive on all sides, full-resolution text-region
// coordinates). A box is horizontal when its height is less than its width.
// Lines and words are kept from the bottom of the block upward (from row 0 of
// the stored page) and from left to right within a row; vertical text from
// right to left and from the bottom upward within a column.
#pragma once

#include <cstdint>

#include "engine/core/text_box.h"
#include "engine/core/text_vocabulary.h"

namespace engine {

// Capacities.
inline constexpr int kLineBoxSlots = 1000;       // boxes, acceptedBoxes, boxAlive
inline constexpr int kGroupBoxSlots = 80;        // groupBoxes: a run holds at most 79
inline constexpr int kMaxRunBoxes = 79;
inline constexpr int kTextWordSlots = 100;
inline constexpr int kWordPiecePool = 200;
inline constexpr int kPagePieceLimit = 180;      // pieces a page may use
inline constexpr int kPiecesPerWord = 40;
inline constexpr int kBoxesPerPiece = 40;
inline constexpr int kWordsPerLine = 30;
inline constexpr int kWordBoxStartSlots = 103;   // entries 100..102 mark the parts of a split line
inline constexpr int kNoFieldHint = kHintUndecided;  // TextWord::fieldHint when none is set

struct WordPiece;
struct TextWord;

// One word of a run.
struct WordPiece {
  int16_t x0;
  int16_t x1;
  int16_t y0;
  int16_t y1;
  int charCount;   // character boxes (at most 40); the first pass reuses it for cells
  int firstCell;   // set by the first pass: index of the word's first CharCell
  TextBox* charBoxes[kBoxesPerPiece];  // into LineSet::acceptedBoxes
};

// One run of character boxes along a text line.
struct TextWord {
  WordPiece* pieces[kPiecesPerWord];  // in order along the line
  int16_t x0;
  int16_t x1;
  int16_t y0;
  int16_t y1;
  int pieceCount;  // at most 40
  int fieldHint;   // FieldCode hint, set by the first pass (13 = none)
};

// One group of runs.
struct TextLine {
  TextWord* words[kWordsPerLine];
  int16_t x0;  // union of the words' boxes
  int16_t x1;
  int16_t y0;
  int16_t y1;
  int wordCount;  // at most 30
};

// The working record of line finding for one page. The block pipeline points
// the arrays into its scratch and clears the counts before every line finding.
struct LineSet {
  TextBox* boxes;          // kLineBoxSlots: candidate line boxes, then character boxes
  TextBox* acceptedBoxes;  // kLineBoxSlots: boxes accepted into words
  TextBox* groupBoxes;     // kGroupBoxSlots: the run being grouped
  TextWord* words;         // kTextWordSlots
  int* boxAlive;           // kLineBoxSlots: 1 alive, 0 consumed or dropped
  WordPiece* nextPiece;    // next free piece of the kWordPiecePool pool
  int wordCount;
  int boxCount;
  int piecesUsed;
  // Entry m: index in acceptedBoxes of TextWord m's first box; entry m + 1 its
  // end. Entries 100, 101, 102: the parts of a split line.
  int wordBoxStart[kWordBoxStartSlots];
  WordPiece* piecePool;    // first piece of the pool (nextPiece's start)
  // Least ink height of a text line on this page (TextHeightFloor of the
  // blocks' ink, set by FindCandidateBoxes; 16 at the usual scale).
  int textFloor;
};

// ---- Working tables of the line finder (the context's block part refers to them). ----

inline constexpr int kMaxLinePieces = 8;
inline constexpr int kMaxSubLines = 8;
inline constexpr int kPieceLength = 300;

// Pieces of one candidate box and their stacked sub-lines, in local
// coordinates of the current block. A wide box's pieces run left to right and
// its sub-lines are numbered from the bottom up; a tall box's pieces run from
// the bottom up and its sub-columns from the right leftward.
struct PieceGrid {
  int pieceStart[kMaxLinePieces];  // along-the-line extent [start, end)
  int pieceEnd[kMaxLinePieces];
  int subCount[kMaxLinePieces];
  int subStart[kMaxLinePieces][kMaxSubLines];  // exclusive bounds; 0, 0 = empty placeholder
  int subEnd[kMaxLinePieces][kMaxSubLines];
  int gridRows;     // wide box: sub-lines after alignment; tall box: pieces
  int gridColumns;  // wide box: pieces; tall box: sub-columns after alignment
};

inline constexpr int kSegmentSlots = 100;  // at most 99 segments per cut

// Segments found along one line, local coordinates, exclusive bounds.
struct CharSegments {
  int segLeft[kSegmentSlots];
  int segRight[kSegmentSlots];
  int segTop[kSegmentSlots];
  int segBottom[kSegmentSlots];
};

inline constexpr int kSlantBins = 2400;

// Column histograms of the slant check: plain and sheared by 1/3, 1/4, 1/5.
// 8-bit counters that wrap at 256.
struct SlantHistograms {
  uint8_t bins[4][kSlantBins];
};

}  // namespace engine
