/*
 * Exercises line counting on a bare ink profile, on a box of a page, and in the review that
 * decides whether a layout block is dropped. The page tests draw either columns of small marks or
 * one solid rectangle in the same box, so the inner structure decides the result. In the review, a
 * stack of lines survives only when the workspace asks for it.
 */
#include "engine/image/stacked_lines.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/image/block_order.h"
#include "tests/engine/layout_fixture.h"

namespace engine {
namespace {

using testsupport::Box;
using testsupport::LayoutPage;

TEST(CountProfileLines, CountsRunsAboveAThirdOfThePeak) {
  struct Case {
    const char* name;
    std::vector<int> profile;
    int lines, widest;
  };
  // With a peak of 9 the threshold is 3, and an entry must exceed it: {9, 3, 9, 9, 2, 9} breaks at
  // the 3 and the 2 into runs of 1, 2 and 1, while a dip to 4 leaves one run of 6.
  const Case kCases[] = {
      {"empty profile", {0, 0, 0}, 0, 0},
      {"one solid run", {9, 9, 9, 9}, 1, 4},
      {"three lines split by blank entries", {6, 9, 0, 8, 7, 0, 0, 9}, 3, 2},
      {"valleys at a third of the peak split lines", {9, 3, 9, 9, 2, 9}, 3, 2},
      {"dips above a third do not", {9, 4, 9, 9, 5, 9}, 1, 6},
  };
  for (const Case& c : kCases) {
    // Starting at -1 shows that the widest run is written even for an empty profile, which expects
    // 0.
    int widest = -1;
    EXPECT_EQ(CountProfileLines(c.profile.data(), static_cast<int>(c.profile.size()), &widest), c.lines) << c.name;
    EXPECT_EQ(widest, c.widest) << c.name;
  }
}

// A standing line: count character marks stacked upward from (x, y). Lines
// start at different heights, as the letters of neighbouring lines do.
void StandingLine(LayoutPage* page, int x, int y, int count) {
  for (int i = 0; i < count; ++i) page->Glyph(x, y + i * 7, 5, 5);
}

TEST(HasStackedTextLines, FindsLinesAlongTheAskedDirectionOnly) {
  struct Case {
    const char* name;
    int lines;    // standing lines of marks, 9 columns apart
    bool solid;   // a solid mark fills the box instead
    bool standing;
    bool stacked;
  };
  const Case kCases[] = {
      {"six standing lines", 6, false, true, true},
      {"six standing lines asked as lying ones", 6, false, false, false},
      {"three standing lines are too few", 3, false, true, false},
      {"a solid mark", 0, true, true, false},
  };
  for (const Case& c : kCases) {
    LayoutPage page(320, 192);
    // Six lines start 0, 3, 6, 2, 5 and 1 rows down, so the 2-row gaps between marks never line up
    // across all of them and leave no blank row that would suggest lying lines.
    for (int k = 0; k < c.lines; ++k) StandingLine(&page, 200 + 9 * k, 100 + (3 * k) % 7, 10);
    if (c.solid) page.Fill(200, 100, 249, 179);
    EXPECT_EQ(HasStackedTextLines(page.data(), page.cols(), Box(199, 251, 99, 181), c.standing), c.stacked) << c.name;
  }
}

TEST(ReviewBlock, CountsAPictureWhoseInkStandsInLinesAndKeepsItWhenAsked) {
  struct Case {
    const char* name;
    bool lines;  // six standing lines, else a solid mark
    int keep;    // the workspace's keepLineStacks
    int drop, counted;
  };
  const Case kCases[] = {
      {"standing contact lines", true, 0, 1, 1},
      {"standing contact lines, stacks kept", true, 1, 0, 1},
      {"solid mark", false, 0, 1, 0},
      {"solid mark, stacks kept", false, 1, 1, 0},
  };
  for (const Case& c : kCases) {
    auto ctx = testsupport::NewLayoutContext();
    LayoutPage page(320, 192);
    if (c.lines) {
      for (int k = 0; k < 6; ++k) StandingLine(&page, 200 + 9 * k, 100 + (3 * k) % 7, 10);
    } else {
      page.Fill(200, 100, 249, 179);
    }
    page.Word(20, 121, 12, 9, 10);
    LayoutWorkspace* ws = testsupport::PrepareWorkspace(ctx.get(), &page, 10, 310, 10, 182,
                                                        {Box(199, 251, 99, 181), Box(19, 140, 120, 132)});
    // From 0, the end value is what this one review added: a kept stack still counts, a solid mark
    // is dropped uncounted.
    ws->droppedLineStacks = 0;
    ws->keepLineStacks = c.keep;
    EXPECT_EQ(ReviewBlock(ws, 0), c.drop) << c.name;
    EXPECT_EQ(ws->droppedLineStacks, c.counted) << c.name;
  }
}

}  // namespace
}  // namespace engine
