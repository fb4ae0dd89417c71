// Runs of weak Latin cells cut again where the classifier reads them best.
//
//   RecutWeakLetterRuns()   the first pass's repair of one entry
//
// Bold serif letters touch at their serifs (the three w of a web address
// bridge into one blot), and the character boxes cut such a blot at the
// wrong columns: every part reads weakly. The run's cut candidates are its
// present cell edges, the blank gaps inside it and the columns of least ink
// (where serifs join); the parts between every two candidates are read, and
// the cuts whose parts read best, weighted by their widths, are taken when
// they spell one letter repeated (www) or digits with a hyphen that touched
// one of them. Reading every part is the step's cost: a run is read only
// when it has room for two wide letters or holds a digit, and only parts a
// fifth to six fifths of the letters' height wide are read.
#pragma once

#include "engine/core/recognizer_context.h"
#include "engine/image/line_records.h"

namespace engine {

// Cuts the weak runs of the entry first .. end - 1 (cells of word's pieces)
// again; returns the cells inserted or removed (later entries move with
// them). REQUIRES: word's pieces own the entry's cells in order.
int RecutWeakLetterRuns(RecognizerContext* context, TextWord* word, int first, int end);

}  // namespace engine
