// The classifier entry points through which the first pass and its repairs read
// cells.
//
//   ReadCell(), ReadCellFull(), ReadMarkCell(), ReadCellRestricted(), ReadDigitCell()
//   ReadCellBesideNone(), ReadCellDistances()
//   SetCellReaders()   replaces the readers (recorded readings), or restores them
//
// By default every reader is the engine's own cell recognition. A set of
// replacement readers lets the passes be driven by recorded or scripted
// readings; it is process-wide, like the rest of the engine's recognition
// state, and serves one recognition at a time.
#pragma once

#include <cstdint>

#include "engine/core/char_cell.h"
#include "engine/core/recognizer_context.h"

namespace engine {

struct CellReaders {
  // The 32 x 32 glyph classifier on a cell turned by angle degrees.
  void (*cell)(RecognizerContext* context, CharCell* cell, int angle);
  // The 404-feature classifier on a cell turned by angle degrees.
  void (*cellFull)(RecognizerContext* context, CharCell* cell, int angle);
  // A small mark read against a reference top and step.
  void (*markCell)(RecognizerContext* context, CharCell* cell, int top, int step);
  // The 404-feature classifier restricted to n allowed entries; best code or 0.
  uint16_t (*cellRestricted)(RecognizerContext* context, const CharCell* cell, const uint16_t* allowed,
                             int n);
  // The 32 x 32 digit classifier on a cell turned by angle degrees.
  void (*cellDigit)(RecognizerContext* context, CharCell* cell, int angle);
  // The 32 x 32 glyph classifier at angle 0; when the glyph is nearest the
  // no-character class, the best of the next three classes that is wanted.
  uint16_t (*cellBesideNone)(RecognizerContext* context, CharCell* cell, const char16_t* wanted);
  // The 404-feature classifier's distances from the cell's glyph to n codes;
  // n, or 0 when nothing was measured.
  int (*cellDistances)(RecognizerContext* context, const CharCell* cell, const uint16_t* codes, int n,
                       int32_t* distances);
};

// Installs readers (null: the engine's own); returns the readers in place
// before. A null member of readers falls back to the engine's own reader.
const CellReaders* SetCellReaders(const CellReaders* readers);

// The readers in use. REQUIRES: context and cell not null.
void ReadCell(RecognizerContext* context, CharCell* cell, int angle);
void ReadCellFull(RecognizerContext* context, CharCell* cell, int angle);
void ReadMarkCell(RecognizerContext* context, CharCell* cell, int top, int step);
uint16_t ReadCellRestricted(RecognizerContext* context, const CharCell* cell, const uint16_t* allowed, int n);
void ReadDigitCell(RecognizerContext* context, CharCell* cell, int angle);
uint16_t ReadCellBesideNone(RecognizerContext* context, CharCell* cell, const char16_t* wanted);
int ReadCellDistances(RecognizerContext* context, const CharCell* cell, const uint16_t* codes, int n,
                      int32_t* distances);

}  // namespace engine
