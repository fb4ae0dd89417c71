// The engine's working context and handle.
//
// One RecognizerContext exists per initialised engine. Its block part is rebuilt
// for every page by the driver, the front end and the first pass; the field
// classification and the second pass read it. Nothing locks it: one recognition
// runs at a time.
//
// Only what several stages share is defined in core/ and held here by value
// (scripts/check-layering keeps core below image, recognition and fields). A
// working record that one stage owns is defined beside that stage and only
// declared here: the context holds a reference to it, and RecognizerStorage
// (fields/recognizer_storage.h) keeps the records and wires the references once
// at initialisation.
#pragma once

#include <cstdint>

#include "engine/core/block_text.h"
#include "engine/core/char_cell.h"
#include "engine/core/cleared_marks.h"
#include "engine/core/field_keywords_record.h"
#include "engine/core/text_box.h"
#include "engine/core/work_buffer.h"

namespace engine {

struct TextBlock;
struct TextLine;
struct CharCell;
struct RecognitionResult;
struct CharModel;
struct GlyphImage;
struct GlyphResult;
struct BinarizationWork;
struct LayoutWorkspace;
struct LineSet;
struct PieceGrid;
struct CharSegments;
struct SlantHistograms;
struct LineTable;
struct LatinHeightModes;

struct RecognizerContext {
  // ---- Block part: valid for the page being recognised. ----

  // Text blocks of the page (layout makes at most 49) and their count.
  TextBlock* blocks[kTextBlockSlots];
  int blockCount;

  // The text region, replaced by the union of the blocks at the end of layout and
  // rewritten by block mapping.
  TextBox region;

  // Start of the work buffer and the work-end offset (1,024,000 + rows x cols of
  // the full-resolution page), both set by the driver before layout.
  uint8_t* work;
  int workEnd;

  // Page skew in half degrees; 0 when the page was not rotated.
  int pageSkew;
  // The preprocessed flag (1 when the warp used the detected corners), read from
  // work byte 0 before the page stages write over it and kept for the retry on
  // the page turned by a quarter turn.
  int preprocessed;

  // Text lines of the page in reading order and their count.
  TextLine* textLines[kTextLineSlots];
  int textLineCount;

  // The 800-slot character-cell array and the number of cells in use.
  CharCell* cells;
  int cellCount;

  // First-pass line entries (one per TextWord) and the block's Chinese flag.
  LineTable& lineTable;
  int blockHasCjk;

  // The block text (zero-terminated) and per unit its confidence byte and box
  // (-1, -1, -1, -1 for spaces and line ends).
  uint16_t blockText[kBlockTextUnits];
  uint8_t blockCharInfo[kBlockTextUnits];
  TextBox blockCharBox[kBlockTextUnits];
  int blockTextLength;

  // Latin word repairs: the height modes of the word and piece under work, and
  // the per-column ink contours (block rows) of the contour re-cutting, indexed
  // by block column.
  LatinHeightModes& latinHeightModes;
  int16_t ColumnInkTop[kColumnInkSlots];
  int16_t ColumnInkBottom[kColumnInkSlots];

  // Keyword tables of the field classification, filled once per initialisation.
  FieldKeywords fieldKeywords;

  // The block under work.
  int curBlockX0;
  int curBlockY0;
  int curBlockWidth;
  int curBlockHeight;
  uint8_t* curBlockImage;
  uint8_t* curBlockBinary;
  // The marks cleared from the block images since the page's layout began.
  ClearedMarks clearedMarks;

  // Orientation vote in degrees: -180 before the vote, then 0, 90, 180 or 270.
  int orientationResult;
  // Set by a recognition whose words decided no orientation (the page was read
  // as it lies); readUndecidedTurned asks the next one to read such a page
  // turned by 180 degrees instead.
  int orientationUndecided;
  int readUndecidedTurned;
  // Set to 1 once the blocks are mapped to full resolution.
  int blocksMapped;

  // Layout's working record and the TextBlock records `blocks` points at (kept
  // with the context, clear of the work buffer areas that later stages
  // overwrite).
  LayoutWorkspace& layout;
  TextBlock (&blockRecords)[kTextBlockSlots];

  // Block binarisation's working record (profiles, range lists, current piece).
  BinarizationWork& binarizationWork;

  // Line finding: the page's LineSet (arrays in the block pipeline's scratch),
  // the pieces and sub-lines of the candidate box under work, the segments of
  // one line and the slant histograms.
  LineSet& lineSet;
  PieceGrid& pieceGrid;
  CharSegments& charSegments;
  SlantHistograms& slantHistograms;

  // ---- Outside the block part. ----

  // The result record the classification writes, set by the driver.
  RecognitionResult* result;
  // The character model loaded at initialisation.
  CharModel* charModelRef;
  // The character model itself, bound by LoadCharModel into the deciphered image.
  CharModel& charModel;

  // The shared glyph image (buffer in the block pipeline's scratch) and the
  // shared classifier output with its contour data.
  GlyphImage& glyphImage;
  GlyphResult& glyphResult;
};

// The engine handle returned by the initialise call.
struct InputData {
  RecognizerContext* pGlobal;
  // The image work buffer of kWorkBufferBytes. Byte 0: 1 when the warp used the
  // detected quadrilateral. Reduced page and page scratch from 0; full-resolution
  // page from kFullPageOffset; after block mapping, the block images from 0.
  uint8_t* work;
  // Width and height of the card page now in the work buffer.
  int32_t cols;
  int32_t rows;
};

}  // namespace engine
