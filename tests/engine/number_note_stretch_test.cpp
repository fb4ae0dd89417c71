/*
 * Checks two steps that part a telephone number from the label or note before it.
 * NumberStretchStart looks through a decoded path for the cell where the number begins.
 * DropBoxesBeforeColumn works on a line's text and boxes, taking away the leading ones that end
 * before a column and moving the rest to the front. Each test runs a table of lines and closes
 * with a null argument.
 */
#include "engine/fields/second_pass/number_note_stretch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/text_vocabulary.h"
#include "tests/engine/field_line_fixture.h"

namespace engine {
namespace {

using testsupport::DecodedLine;
using testsupport::EvenChars;
using testsupport::LineImage;

TEST(NumberStretchStart, ANoteTurnsIntoANumberWhereItsDigitsOutweighItsLetters) {
  struct Case {
    const char* name;
    std::u16string path;  // the note's decoded path, one cell a unit
    // Index of the cell the number starts at, spaces counted, or -1 when the path holds no number.
    int want;
  };
  // A bracket that opens the number wins over an earlier digit: in "WJV 3 (027)" the 3 at cell 4
  // is passed over for cell 6. A label's bracket does not count: "(f t 0371-" starts at the 0 in
  // cell 5.
  const Case kCases[] = {
      {"a label read as letters, one digit as a letter", u"twt (0571) 4537 40s8", 4},
      {"three digits read as capitals", u"W4: (0512) SOX 3073", 4},
      {"a label's digit before the bracket", u"WJV 3 (027) 8363.30.lo", 6},
      {"a number with its country code", u"+86 10 5762 1965", 0},
      {"no bracket: the first digit", u"tel 80581266", 4},
      {"a label's mark read as a bracket", u"(f t 0371- 55410525", 5},
      {"an area code's 0 read as an o", u"W: (o571) 4537 4058", 3},
      {"a name", u"Jane Sample", -1},
      {"an address with a long number", u"Suite 5701803 Harbour Road", -1},
      {"seven digits are no telephone number", u"Room 1234567", -1},
      {"a label of six cells", u"Mobile 131 9446 2381", 7},
      {"an address line closing in a post code", u"Minato-ku, Tokyo 123-4567", -1},
      {"too many words before the number", u"Main Office 0512 5073 3373", -1},
      {"too many letters among the digits", u"(0512) SOXAB 3073", -1},
  };
  for (const Case& c : kCases) {
    LineImage image(30, 12 * static_cast<int>(c.path.size()) + 2);
    auto f = DecodedLine(image, EvenChars(c.path, 0, 10, 0, 30), kHintUndecided);
    EXPECT_EQ(NumberStretchStart(f->ctx.get()), c.want) << c.name;
  }
  EXPECT_EQ(NumberStretchStart(nullptr), -1);
}

TEST(DropBoxesBeforeColumn, TheNumberTakesItsOwnBoxesNotTheLabels) {
  struct Case {
    const char* name;
    // A box goes only if it ends before this column: at 30 the second box (12 to 22) goes, the
    // third (24 to 34) stays.
    int from;
    std::vector<int> wantX;  // the boxes' x in order after the call
    std::u16string wantText;  // the units go with their boxes
  };
  // first-pass units at x 0, 12, 24, 36, 48, each 10 wide
  const Case kCases[] = {
      {"the label's two boxes go", 24, {24, 36, 48, 0, 0}, u"012"},
      {"a column inside a box keeps it", 30, {24, 36, 48, 0, 0}, u"012"},
      {"the first box reaches past the column", 5, {0, 12, 24, 36, 48}, u"ab012"},
      {"no box ends past the column", 200, {0, 12, 24, 36, 48}, u"ab012"},
  };
  for (const Case& c : kCases) {
    // Zeroed so that text[5] ends the string compared below.
    FieldLine line{};
    for (int j = 0; j < 5; ++j) {
      line.text[j] = u"ab012"[j];
      line.boxes[j][0] = 12 * j;
      line.boxes[j][2] = 10;
    }
    DropBoxesBeforeColumn(&line, c.from);
    std::vector<int> x;
    for (int j = 0; j < 5; ++j) x.push_back(line.boxes[j][0]);
    EXPECT_EQ(x, c.wantX) << c.name;
    // Reads up to the first zero unit, so units left over behind the moved ones would fail the
    // comparison.
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(line.text)), c.wantText) << c.name;
  }
  DropBoxesBeforeColumn(nullptr, 0);
}

}  // namespace
}  // namespace engine
