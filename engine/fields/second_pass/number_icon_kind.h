// The kind of a number told by the small pictogram printed before it in
// place of a label (a handset, a fax machine, a phone standing up).
//
//   IconShapeKind()       the kind a pictogram's ink box and shape name
//   TypeNumbersByIcon()   unlabelled numbers typed by their pictogram
#pragma once

#include <cstdint>

#include "engine/fields/classify/recognition_result.h"

namespace engine {

// The kind (kHintLandline, kHintFax, kHintMobile) a shape names, or 0 when it
// names none. ink holds rows x cols bytes, nonzero for ink, the box of one
// connected run of ink (its ink touches all four sides); digitHeight is the
// height of the number's first digit.
// Notes:
//   1. A handset: wider than high (1.2 to 2.2 times), half a digit high to
//      1.1 digits, a third of its rows along one long side (the bar) inked
//      across, and in the other half the middle blank between two inked ear
//      pieces; either way up (the pages show it with the ear pieces on top).
//   2. A fax machine: about square (0.75 to 1.35 times as wide as high),
//      about a digit high, its lower part nearly solid, its paper a narrower
//      block on top (a top corner blank: a slant can set the paper flush
//      with one side of the box); either way up, like the handset.
//   3. A phone standing up: 0.3 to 0.75 times as wide as high, about a
//      digit high, a frame: its middle blank, and all four corners inked or,
//      where blur or a slant cleared them, straight sides (the rows an
//      eighth from top and bottom spanning four fifths of the widest row); a
//      digit 0 or a letter O is rounded, its corners blank, and narrows there.
//   4. Each test keeps a margin for blur and size; any other shape (a
//      letter of a lost label, a speck) names no kind.
int IconShapeKind(const uint8_t* ink, int rows, int cols, int digitHeight);

// In place: a telephone, fax or mobile slot (codes 3, 5, 6) with no Latin
// label read before it (numberLabel kNoNumberLabel) takes the kind the
// pictogram opening it names (IconShapeKind): when the text opens with a
// cell other than a digit or '(' before its first digit, the run of ink in
// that cell's box (the cell then goes, with the blanks after it, but for a
// '+' of the card's code: note 6); else the
// run of ink nearest left of the text, within two digit heights of it,
// reaching into the first digit's rows, or a mark the first reading cleared
// there when it is nearer (note 5). A null record is ignored.
// Notes:
//   1. Cards that print pictograms in place of labels give each number its
//      mark; without a word the engine typed such numbers by their digits
//      alone, a fax as a telephone.
//   2. Where the shape names no kind the digit-based typing stands.
//   3. The ink is the page's blocks' (IsInkAtPagePoint); a run reaching past
//      the searched window (a rule, a frame) is no pictogram.
//   4. Set close before the digits, the pictogram is read as a first cell
//      ('+' for a handset): the number gains a mark it does not have, and
//      the reader's box of that cell is where the pictogram's ink is. A real
//      '+', a letter of a lost label or a bracket names no kind and stays.
//   6. The pictogram's ink may run into a real '+' cell's box: a '+' before
//      a country code that another number of the card carries after its own
//      '+' stays while the kind is taken (a card prints its numbers of one
//      country alike).
//   5. The first reading clears a solid pictogram (a fax machine) from the
//      block's image as a mark that is no character; its ink is then gone
//      from the page's blocks, and the number lost its kind. Such a mark is
//      kept with its ink (clearedMarks) and looked at like the ink of the
//      page: a cleared mark inside the window, nearer than any ink left, is
//      the pictogram.
void TypeNumbersByIcon(RecognitionResult* result);

}  // namespace engine
