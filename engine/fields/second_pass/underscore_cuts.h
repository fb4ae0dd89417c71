// Cuts around an underscore or a hyphen that touches the letters beside it.
//
//   UnderscoreRows()      the thickest stroke read as an underscore
//   UnderscoreFoot()      whether ink lies where an underscore does
//   CutOutColumns()       a run of columns made a cell of its own
//   AddUnderscoreCuts()   an e-mail line's foot strokes between letters get
//                         cells of their own
//   AddHyphenCuts()       so do an address line's middle strokes
//   StrokeMarkOf()        the mark a cell holding one such stroke is
//   WordHyphenCell()      whether a cell holds a hyphen cut out so
//   SplitUnderscoresFromLetters()  an underscore read into a letter's cell
//   SplitMarkFromInitial()  a user part's closing mark and initial read as one
#pragma once

#include <cstdint>

#include "engine/fields/second_pass/line_context.h"

namespace engine {

// The most rows an underscore's stroke spans in the line.
// REQUIRES: the line metrics are estimated.
int UnderscoreRows(const LineContext* ctx);

// True when ink from upward row lower to upper at column x lies at the
// letters' foot, where an underscore is printed.
// REQUIRES: the line metrics are estimated.
bool UnderscoreFoot(const LineContext* ctx, float x, float lower, float upper);

// Columns first .. last become a cell of their own: fixed cuts before and
// after them, none inside.
void CutOutColumns(LineContext* ctx, int first, int last);

// In an e-mail line (field code 7), every run of columns whose only ink is
// one thin stroke at the letters' foot, at least half the x-height wide and
// touching a letter's ink at one end at least, becomes a cell of its own:
// fixed cuts before and after the run, none inside it. Returns the runs cut,
// 0 for other lines, -1 for a null context.
// REQUIRES: the line metrics are estimated (EstimateLineMetrics) and the cut
//           flags hold the first-pass cuts.
int AddUnderscoreCuts(LineContext* ctx);

// In an e-mail, web, address or note line (field codes 7, 8, 11, 13), every
// run of columns whose only ink is one thin stroke in the middle of the small
// letters, 0.45 x-heights wide or more and touching a letter's ink at one end
// at least, becomes a cell of its own. In an address or a note a run a digit
// of the first reading covers or stands beside (across a blank up to an
// x-height), or tall ink on both sides touches, is left, as is
// one at the line's last column or less than twice as wide as high; there
// cuts a sliver's width inside the letters a run touches are removed.
// Returns the runs cut, 0 for other lines, -1 for a null context.
// REQUIRES: as AddUnderscoreCuts.
int AddHyphenCuts(LineContext* ctx);

// The mark the line's columns first .. last hold when their only ink is one
// thin stroke (up to 0.4 x-heights thick, or as thick as UnderscoreRows) at
// least as wide as the cuts above take: '_' for a stroke at
// the letters' foot, '-' for one in the middle of the small letters; 0 for
// any other ink, none, or a null context.
// REQUIRES: the line metrics are estimated.
uint16_t StrokeMarkOf(const LineContext* ctx, int first, int last);

// True when columns first .. last hold one flat stroke in the middle of the
// small letters (StrokeMarkOf reads '-') that AddHyphenCuts would cut out of
// the line: in an address or a note no digit of the first reading stands
// beside it, nor tall ink on both sides (a capital's bar).
// REQUIRES: the line metrics are estimated.
bool WordHyphenCell(const LineContext* ctx, int first, int last);

// In an e-mail line's user part (field code 7, before the '@'): a letter's
// cell whose first (or last) columns, at least half the x-height of them,
// hold nothing but a thin stroke at the letters' foot, with other ink after
// (before) them and a letter or digit beside them, is split into '_' and the
// letter. Returns the cells split, 0 for other lines, -1 for a null context.
// REQUIRES: the line metrics are estimated.
int SplitUnderscoresFromLetters(LineContext* ctx);

// In an e-mail line (field code 7): the cell before the '@' whose ink opens
// with a thin stroke at the letters' foot or in their middle, followed by
// other ink, after a letter or digit, is split into the mark ('_', '-') and
// the initial, read again among the lower-case letters. Returns the cells
// split (0 or 1), 0 for other lines, -1 for a null context.
// REQUIRES: the line metrics are estimated.
int SplitMarkFromInitial(LineContext* ctx);

}  // namespace engine
