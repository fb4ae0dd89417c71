// A small pictogram before a number (a handset, a printer) read as a 0.
//
//   DropIconCellBeforeNumber()   a lone 0 standing apart before a number goes
#pragma once

#include "engine/fields/classify/recognition_result.h"

namespace engine {

// In place: a telephone, fax or mobile slot (codes 3, 5, 6) whose text opens
// with a lone '0' whose box, of a digit's size (three quarters of the next
// character's height and half its width or more), stands apart from the next
// character's by at least two fifths of the taller one's height, the next a
// digit and seven digits or more after it, loses that '0' (and the blanks
// after it). A null
// record is ignored.
// Notes:
//   1. Cards set a pictogram a little way before a number in place of its
//      label; the reader takes its outline for a 0 ("0080-1234-5678",
//      "091234567") and the number gains a digit it does not have.
//   2. The digits of a number stand close; no numbering writes a lone 0
//      before the rest, a group apart (the trunk 0 keeps its brackets,
//      "(0)"), so a 0 with such a gap after it is no digit of the number.
//   3. The boxes are the second reading's, set on the row by the line
//      reader; a slot without boxes (zero width) is left alone.
//   4. A box smaller than a digit is no pictogram read as one: the reader's
//      boxes can stand one place off the text, the first then the box of the
//      label's colon ("MOBILE : 090 ...", a real 0 dropped).
void DropIconCellBeforeNumber(RecognitionResult* result);

}  // namespace engine
