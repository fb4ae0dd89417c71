// The shape of an '@': a ring round a small letter a. The classifier often
// ranks it below letters (b, e, 1) or marks it takes for a star or a hash,
// and an e-mail line that loses its '@' falls to the notes.
//
//   LooksLikeAtSign()   a segment's ink crossed three times or more both
//                       across and down its middle
//   RestoreAtSignCell()  the '@' of an e-mail line decoded without one
#pragma once

#include "engine/fields/second_pass/line_context.h"

namespace engine {

// True when the ink of columns first..last (its box in ink) has the shape of
// an '@': about as wide as high, taller than the small letters, and on at
// least two of the three rows and two of the three columns through its middle
// (at 2/5, 1/2 and 3/5 of the box) three or more separate runs of ink: the
// ring's two sides with the a's bowl between them.
// REQUIRES: ink measured on the line image over first..last; the line
//           metrics are estimated.
bool LooksLikeAtSign(const LineContext* ctx, int first, int last, const InkBox& ink);

// A line read as an e-mail line whose decoded path holds no '@' (the decoder
// then made it a note) gets its '@' back: of the path's cells between a
// letter or digit and a full stop of the host, those whose ink rises 1.15
// x-heights or more and is an x-height wide or more, the one whose readings
// hold '@' nearest their first becomes '@', and the line an e-mail line
// again; when no one cell qualifies, two narrow neighbours after the path's
// last blank or comma whose ink together is an '@''s (as wide as high,
// above the small letters, a ring round an a or read as '@' first) become
// one '@' cell, the path one cell shorter. Returns that cell's index, or -1 (nothing changed) when no cell
// qualifies, the path holds an '@' or a stop after none, the line is still
// typed as e-mail or is read in the CJK mode.
// REQUIRES: the path's columns index lineImage; the line metrics are
//           estimated.
int RestoreAtSignCell(LineContext* ctx);

}  // namespace engine
