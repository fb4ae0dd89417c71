// Latin label words of a line entry ("Tel", "Fax", "E-mail", "Mobile",
// "P.O. Box", ...): finding the label before its colon or value, repairing its
// letters and setting the entry's FieldCode hint.
//
//   TypeLineByLabel()     locates the label of an entry and types it
//   MatchLatinLabel()     recognises a label by letter rules and keywords
//   IsSeparatedCell()     a cell set apart from its neighbours by gaps
//   LatinLabelHint()      the hint of a slot of the Latin keyword table
//   SpellMailLabel()      the label of an e-mail entry spelled out
//   OpensWithTaxLabel()   a run opening with a tax number's label
#pragma once

#include "engine/core/char_cell.h"
#include "engine/core/recognizer_context.h"
#include "engine/image/line_records.h"

namespace engine {

// Types line entry `entry` (cells lineStart[entry] .. lineStart[entry + 1] - 1,
// owned by word) by its label; may rewrite label cells and write a colon.
void TypeLineByLabel(RecognizerContext* context, TextWord* word, int entry);

// Recognises the label held by cells b .. i - 1 (i: its colon or first value
// cell; end, the entry's end, is not needed) and sets word's hint; rewrites
// label cells, only ever inside b .. i - 1.
void MatchLatinLabel(RecognizerContext* context, TextWord* word, int b, int end, int i);

// 1 when cell k is separated from its neighbours (see the notes), else 0.
// A missing neighbour counts as a gap. 0 for k outside the cells in use.
int IsSeparatedCell(const RecognizerContext* context, int k);

// Hint of keyword slot 0 .. 38 (3, 7, 6, 8, 11, 12 or 5); 13 outside.
int LatinLabelHint(int slot);

// In an entry first .. end - 1 holding an e-mail address, writes the label
// before its colon as "mail", "email" or "e-mail" (by its cell count, 4 to 6)
// when all but one of its cells read as that word's letters or their
// look-alikes. Returns 1 when cells were written, else 0.
int SpellMailLabel(RecognizerContext* context, int first, int end);

// Whether units[0 .. n) open with the label of a tax number: after any
// spaces, a first word of exactly the letters "tax", "vat" or "gst" in either
// case ("Tax code:", "VAT No.", "GST"). Such a number is never a telephone,
// though its digits fill most of its line.
bool OpensWithTaxLabel(const uint16_t* units, int n);
// The same test on the cells of word's first piece (its first word), which
// start at cell first; cells from end on are not read.
bool OpensWithTaxLabel(const TextWord* word, const CharCell* cells, int first, int end);

}  // namespace engine
