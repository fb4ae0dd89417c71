// The face of a synthetic English-language business card: its contents laid
// out as such cards are (a logo block, the name set apart, one or two
// columns, several offices under headings, department lines, labels or
// icons before the numbers) in Latin faces with bold and italic cuts, drawn
// with FreeType onto a 1600 x 960 card.
#pragma once

#include "tests/support/card_content_english.h"
#include "tests/support/card_layout.h"
#include "tests/support/card_random.h"

namespace testsupport {

// Lays out and draws `content`; the layout kind, faces, sizes, colours, logo
// and decorations are drawn from `rng`. A portrait card (*portrait set) is
// laid out on a 960 x 1600 canvas and stored turned a quarter turn
// counter-clockwise in the 1600 x 960 face (its top along the face's left
// edge), so a quarter turn clockwise shows it upright. Line values are the
// printed texts without labels; fieldCode 13 marks lines the truth leaves
// out (department, office heading, word mark, Japanese line). latinFace is
// the body text's face; cjkFace is empty. Throws std::runtime_error when a
// font cannot be opened.
CardFace DrawEnglishCardFace(const EnglishCardContent& content, CardRandom& rng, bool* portrait);

}  // namespace testsupport
