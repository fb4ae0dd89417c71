// The classifier entry points through which the first pass reads cells.
//
//   const CellReaders*  SetCellReaders()
//   void                ReadCell(), ReadCellFull(), ReadMarkCell()
//   uint16_t            ReadCellRestricted()
//   void                ReadDigitCell()
//   uint16_t            ReadCellBesideNone()
//   int                 ReadCellDistances()

#include "engine/recognition/cell_readers.h"

#include "engine/recognition/char_cells.h"

namespace engine {

namespace {

// Replacement readers, or null for the engine's own.
const CellReaders* gReaders = nullptr;

}  // namespace

/*
 * SetCellReaders
 *   readers   the readers to use from now on; null restores the engine's own
 * Returns the readers in place before (null: the engine's own).
 * Notes:
 *   1. Replacement readers serve recorded or scripted readings; a member
 *      left null keeps the engine's reader for that entry point.
 */
const CellReaders* SetCellReaders(const CellReaders* readers) {
  const CellReaders* previous = gReaders;
  gReaders = readers;
  return previous;
}

void ReadCell(RecognizerContext* context, CharCell* cell, int angle) {
  if (gReaders != nullptr && gReaders->cell != nullptr) {
    gReaders->cell(context, cell, angle);
  } else {
    RecognizeCell(context, cell, angle);
  }
}

void ReadCellFull(RecognizerContext* context, CharCell* cell, int angle) {
  if (gReaders != nullptr && gReaders->cellFull != nullptr) {
    gReaders->cellFull(context, cell, angle);
  } else {
    RecognizeCellFull(context, cell, angle);
  }
}

void ReadMarkCell(RecognizerContext* context, CharCell* cell, int top, int step) {
  if (gReaders != nullptr && gReaders->markCell != nullptr) {
    gReaders->markCell(context, cell, top, step);
  } else {
    RecognizeMarkCell(context, cell, top, step);
  }
}

void ReadDigitCell(RecognizerContext* context, CharCell* cell, int angle) {
  if (gReaders != nullptr && gReaders->cellDigit != nullptr) {
    gReaders->cellDigit(context, cell, angle);
  } else {
    RecognizeDigitCell(context, cell, angle);
  }
}

uint16_t ReadCellBesideNone(RecognizerContext* context, CharCell* cell, const char16_t* wanted) {
  if (gReaders != nullptr && gReaders->cellBesideNone != nullptr) {
    return gReaders->cellBesideNone(context, cell, wanted);
  }
  return RecognizeCellBesideNone(context, cell, wanted);
}

uint16_t ReadCellRestricted(RecognizerContext* context, const CharCell* cell, const uint16_t* allowed, int n) {
  if (gReaders != nullptr && gReaders->cellRestricted != nullptr) {
    return gReaders->cellRestricted(context, cell, allowed, n);
  }
  return RecognizeCellRestricted(context, cell, allowed, n);
}

int ReadCellDistances(RecognizerContext* context, const CharCell* cell, const uint16_t* codes, int n,
                      int32_t* distances) {
  if (gReaders != nullptr && gReaders->cellDistances != nullptr) {
    return gReaders->cellDistances(context, cell, codes, n, distances);
  }
  return MeasureCellCodeDistances(context, cell, codes, n, distances);
}

}  // namespace engine
