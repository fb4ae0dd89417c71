#include "engine/fields/second_pass/leading_icon.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/text_vocabulary.h"
#include "tests/engine/field_line_fixture.h"

namespace engine {
namespace {

using testsupport::FirstPassChar;
using testsupport::LineImage;

// The ink drawn first on the line, as filled and cleared rectangles
// {x0, y0, x1, y1}.
struct Shape {
  std::vector<std::vector<int>> fill;
  std::vector<std::vector<int>> clear;
};

// An e-mail line of 30 rows: the shape's cell (columns 0 .. firstWidth - 1),
// then "name@acme.cn" in cells 10 columns wide from column `from`, each
// letter drawn as an open 'n' (two stems and a bar).
std::unique_ptr<testsupport::LineFixture> IconLine(const Shape& shape, int from, int firstWidth) {
  const std::u16string value = u"name@acme.cn";
  std::vector<FirstPassChar> chars;
  chars.push_back({u'o', 0, 0, firstWidth, 30, 80});
  int x = from;
  for (const char16_t c : value) {
    chars.push_back({c, x, 0, 10, 30, 80});
    x += 11;
  }
  LineImage image(30, x + 5);
  for (const auto& r : shape.fill) image.Fill(r[0], r[1], r[2], r[3]);
  for (const auto& r : shape.clear) {
    for (int y = r[1]; y <= r[3]; ++y) {
      for (int c = r[0]; c <= r[2]; ++c) image.pixels[static_cast<size_t>(y) * image.cols + c] = 255;
    }
  }
  for (int k = 0; k < static_cast<int>(value.size()); ++k) {
    const int a = from + 11 * k;
    image.Fill(a, 10, a + 2, 21);
    image.Fill(a + 7, 10, a + 9, 21);
    image.Fill(a, 10, a + 9, 12);
  }
  auto f = testsupport::DecodedLine(std::move(image), chars, kHintMail);
  f->ctx->lineHeight = 20;
  return f;
}

TEST(LeadingIconEnd, ASolidIconStandingApartIsNoLetterOfTheAddress) {
  struct Case {
    const char* why;
    Shape shape;
    int from;        // the address's first column
    int firstWidth;  // the first cell's width
    int want;
  };
  const Case kCases[] = {
      {"a filled box", {{{0, 6, 17, 21}}, {}}, 24, 18, 1},
      {"an envelope: a box with a small hollow", {{{0, 6, 17, 21}}, {{4, 10, 13, 13}}}, 24, 18, 1},
      {"a box photographed turned: its sides slanted a column or two",
       {{{0, 6, 15, 10}, {1, 11, 16, 15}, {2, 16, 17, 21}}, {{6, 12, 11, 14}}},
       24,
       18,
       1},
      {"a round letter: open corners and counter",
       {{{0, 6, 15, 21}}, {{4, 10, 11, 17}, {0, 6, 2, 8}, {13, 6, 15, 8}, {0, 19, 2, 21}, {13, 19, 15, 21}}},
       24,
       18,
       0},
      {"an E: its right side open", {{{0, 6, 3, 21}, {0, 6, 13, 8}, {0, 12, 11, 14}, {0, 19, 13, 21}}, {}}, 24, 18, 0},
      {"a narrow solid stem", {{{0, 6, 5, 21}}, {}}, 24, 18, 0},
      {"a filled box close to the address", {{{0, 6, 17, 21}}, {}}, 20, 18, 0},
      {"a filled box lower than half the line", {{{0, 14, 11, 21}}, {}}, 24, 18, 0},
      {"the box and the first letter in one cell", {{{0, 6, 17, 21}}, {}}, 24, 30, 0},
  };
  for (const Case& c : kCases) {
    auto f = IconLine(c.shape, c.from, c.firstWidth);
    if (c.firstWidth > c.from) {
      // one cell holds the box and the first letter: the path's next cell
      // is the address's second letter
      f->ctx->path.items[0].endColumn = c.from + 9;
      f->ctx->path.items[1].startColumn = c.from + 11;
    }
    EXPECT_EQ(LeadingIconEnd(f->ctx.get()), c.want) << c.why;
  }
  EXPECT_EQ(LeadingIconEnd(nullptr), 0);
}

}  // namespace
}  // namespace engine
