// Latin lines of solid glyphs with one kind of mark drawn where the text
// holds '.', for the tests of the repairs that read a stop's ink again.
//
//   MarkLineWith()   the line, each '.' drawn by the test's own function
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/engine/field_line_fixture.h"

namespace testsupport {

// A line of solid glyphs 10 columns wide, 3 apart, one per code of text, of
// the given field. The line's rows count upward as the page's do (row 0 is
// its foot): letters and digits stand on row 10 and rise to row 25; a blank
// is an empty cell; each '.' is drawn by drawMark(image, x), x the cell's
// first column. First-pass boxes span rows 5..25 (a comma's tail included).
// The letter height is set to 16.
inline std::unique_ptr<LineFixture> MarkLineWith(const std::u16string& text, int field,
                                                 const std::function<void(LineImage&, int)>& drawMark) {
  LineImage img(36, static_cast<int>(text.size()) * 13 + 4);
  std::vector<FirstPassChar> chars;
  int x = 0;
  for (char16_t c : text) {
    if (c == u'.') {
      drawMark(img, x);
    } else if (c != u' ') {
      img.Fill(x, 10, x + 9, 25);
    }
    chars.push_back({c, x, 5, 10, 21, 80});
    x += 13;
  }
  auto f = DecodedLine(std::move(img), chars, field);
  f->ctx->charHeight = 16;
  return f;
}

}  // namespace testsupport
