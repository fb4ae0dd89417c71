#include "engine/image/line_cuts.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/fields/recognizer_storage.h"
#include "engine/image/box_lookup.h"
#include "engine/image/line_pieces.h"
#include "engine/image/text_lines.h"
#include "tests/engine/line_fixture.h"

namespace engine {
namespace {

using testsupport::AddBlock;
using testsupport::BinaryImage;
using testsupport::MakeBox;

struct Cut {
  std::vector<TextBox> boxes = std::vector<TextBox>(kLineBoxSlots);
  std::vector<int> alive = std::vector<int>(kLineBoxSlots);
  std::unique_ptr<RecognizerStorage> ctx = testsupport::NewLineContext();
  LineSet* set = &ctx->lineSet;

  Cut() {
    set->boxes = boxes.data();
    set->boxAlive = alive.data();
  }
  // Puts the candidate box at index `at` and prepares the block and grid.
  int Line(const TextBox& candidate, int at) {
    set->boxCount = at + 1;
    boxes[at] = candidate;
    if (FindBlockOfBox(ctx.get(), &boxes[at]) != 1) return -100;
    TextBox local = candidate;
    local.x0 = static_cast<int16_t>(local.x0 - ctx->curBlockX0);
    local.x1 = static_cast<int16_t>(local.x1 - ctx->curBlockX0);
    local.y0 = static_cast<int16_t>(local.y0 - ctx->curBlockY0);
    local.y1 = static_cast<int16_t>(local.y1 - ctx->curBlockY0);
    if (SplitLineIntoPieces(ctx.get(), &local) != 1) return -100;
    return CutLineIntoCharBoxes(ctx.get(), set, at);
  }
};

TEST(LineCuts, LineIsCutIntoCharacterBoxesLeftToRight) {
  BinaryImage image(500, 60);
  image.Word(20, 15, 10, 28, 30, 8);
  Cut c;
  AddBlock(c.ctx.get(), &image, 0, 0);
  ASSERT_EQ(c.Line(MakeBox(19, 380, 14, 45), 0), 1);
  ASSERT_EQ(c.set->boxCount, 11);
  for (int i = 1; i < 11; ++i) {
    const TextBox& b = c.boxes[i];
    EXPECT_EQ(b.x0, 19 + (i - 1) * 36) << i;
    EXPECT_EQ(b.x1, 48 + (i - 1) * 36) << i;
    EXPECT_EQ(b.y0, 14);
    EXPECT_EQ(b.y1, 45);
  }
}

TEST(LineCuts, NineHundredNinetyNinthBoxFails) {
  struct Case {
    const char* name;
    int countBefore;
    int result;
    int countAfter;
  };
  const Case kCases[] = {
      {"room for all ten", 900, 1, 911},
      {"two slots left", kMaxLineBoxes - 3, -1, kMaxLineBoxes},
      {"list full", kMaxLineBoxes - 1, -1, kMaxLineBoxes},
  };
  for (const Case& k : kCases) {
    BinaryImage image(500, 60);
    image.Word(20, 15, 10, 28, 30, 8);
    Cut c;
    AddBlock(c.ctx.get(), &image, 0, 0);
    EXPECT_EQ(c.Line(MakeBox(19, 380, 14, 45), k.countBefore), k.result) << k.name;
    EXPECT_EQ(c.set->boxCount, k.countAfter) << k.name;
  }
}

TEST(LineCuts, HundredthSegmentFails) {
  // 110 narrow marks along one line.
  BinaryImage image(1200, 50);
  image.Word(10, 10, 110, 6, 24, 4);
  Cut c;
  AddBlock(c.ctx.get(), &image, 0, 0);
  EXPECT_EQ(c.Line(MakeBox(9, 1110, 9, 35), 0), -1);
}

TEST(LineCuts, SingleSegmentOverAWideLineIsNoText) {
  BinaryImage image(500, 60);
  image.Fill(20, 20, 400, 40);
  Cut c;
  AddBlock(c.ctx.get(), &image, 0, 0);
  EXPECT_EQ(c.Line(MakeBox(19, 401, 19, 41), 0), -1);
}

TEST(LineCuts, TwoTouchingCharactersAreCutApart) {
  // Two large characters 60 x 60, four columns apart, whose middle bars run
  // into each other make one bridged segment about twice as wide as high:
  // print, crossed by three bars, cut into two boxes where the bar joins
  // them. A solid bar of the same size is a smear and gives no box.
  struct Case {
    const char* name;
    bool solid;
    int result;
    int boxes;
  };
  const Case kCases[] = {
      {"two touching characters", false, 1, 2},
      {"a smear as large", true, -1, 0},
  };
  for (const Case& k : kCases) {
    BinaryImage image(200, 90);
    if (k.solid) {
      image.Fill(20, 10, 143, 69);
    } else {
      image.Glyph(20, 10, 60, 60, 3);
      image.Glyph(84, 10, 60, 60, 3);
      image.Fill(80, 40, 83, 42);
    }
    Cut c;
    AddBlock(c.ctx.get(), &image, 0, 0);
    EXPECT_EQ(c.Line(MakeBox(19, 145, 9, 71), 0), k.result) << k.name;
    EXPECT_EQ(c.set->boxCount - 1, k.boxes) << k.name;
    if (k.boxes == 2) {
      EXPECT_NEAR(c.boxes[1].x0, 20, 2) << k.name;
      EXPECT_NEAR(c.boxes[1].x1, 81, 3) << k.name;
      EXPECT_NEAR(c.boxes[2].x0, 81, 3) << k.name;
      EXPECT_NEAR(c.boxes[2].x1, 144, 2) << k.name;
    }
  }
}

TEST(LineCuts, ColumnIsCutIntoCharacterBoxesFromTheBottomUp) {
  // A vertical column of 6 marks 30 x 30, 6 rows apart.
  BinaryImage image(60, 260);
  for (int i = 0; i < 6; ++i) image.Glyph(15, 20 + i * 36, 30, 30);
  Cut c;
  AddBlock(c.ctx.get(), &image, 0, 0);
  c.set->boxCount = 1;
  c.boxes[0] = MakeBox(14, 45, 19, 236);
  ASSERT_EQ(FindBlockOfBox(c.ctx.get(), &c.boxes[0]), 1);
  TextBox local = c.boxes[0];
  ASSERT_EQ(SplitLineIntoPieces(c.ctx.get(), &local), 1);
  ASSERT_EQ(CutColumnIntoCharBoxes(c.ctx.get(), c.set, 0), 1);
  ASSERT_EQ(c.set->boxCount, 7);
  EXPECT_GT(c.boxes[1].y0, c.boxes[2].y0);  // bottom first
  EXPECT_EQ(c.boxes[1].y1, 230);
}

TEST(LineCuts, CandidateSplitsStopWhenTheListIsFull) {
  BinaryImage image(400, 100);
  image.Word(20, 10, 8, 28, 30, 8);
  image.Word(20, 60, 8, 28, 30, 8);
  for (int full : {0, 1}) {
    Cut c;
    BinaryImage copy = image;
    AddBlock(c.ctx.get(), &copy, 0, 0);
    c.boxes[0] = MakeBox(19, 308, 9, 91);
    c.boxes[1] = MakeBox(500, 600, 500, 600);  // a second candidate outside any block
    c.set->boxCount = full ? kMaxLineBoxes : 2;
    EXPECT_EQ(SplitCandidateBoxes(c.ctx.get(), c.set), 1);
    EXPECT_EQ(c.set->boxCount, full ? kMaxLineBoxes : 3) << full;
  }
}

// A large last character with a blank row across its middle after a wide gap
// (as in 亮) looked like a tail of two small stacked lines; when re-cutting
// it as two lines finds no box in one of its halves, its box is kept and the
// run is left unsplit (the character used to be dropped).
TEST(LineCuts, LastCharacterWithABlankMiddleRowIsKept) {
  BinaryImage image(320, 100);
  image.Glyph(10, 10, 70, 80);
  image.Glyph(100, 10, 70, 80);
  image.Fill(235, 10, 240, 13);  // a dot on top
  image.Fill(200, 18, 269, 20);  // a bar under it
  image.Glyph(200, 52, 70, 38);  // the lower part, below blank rows
  Cut c;
  AddBlock(c.ctx.get(), &image, 0, 0);
  ASSERT_EQ(c.Line(MakeBox(9, 271, 9, 91), 0), 1);
  const int m0 = 1;
  ASSERT_EQ(c.set->boxCount, m0 + 3);
  const TextBox last = c.boxes[m0 + 2];
  c.set->wordBoxStart[100] = m0;
  EXPECT_EQ(SplitStackedLinePart(c.ctx.get(), c.set, 0), 0);
  ASSERT_EQ(c.set->boxCount, m0 + 3);
  const TextBox& kept = c.boxes[m0 + 2];
  EXPECT_EQ(kept.x0, last.x0);
  EXPECT_EQ(kept.x1, last.x1);
  EXPECT_EQ(kept.y0, last.y0);
  EXPECT_EQ(kept.y1, last.y1);
}

TEST(LineCuts, AFlatRunOfThreeSmallLettersIsCutIntoThem) {
  // After a character of the line, a flat run of small letters touching
  // ("www" in small print): three letters wide and as tall as letters, it is
  // cut into three boxes; five letters wide, or as thin as a stroke, it is
  // dropped as a rule or a hyphen is.
  struct Case {
    const char* name;
    int letters;  // 0: a thin bar as wide as three
    int boxes;
  };
  const Case kCases[] = {
      {"three touching letters", 3, 4},
      {"five touching letters", 5, 1},
      {"a thin bar", 0, 1},
  };
  for (const Case& k : kCases) {
    BinaryImage image(300, 50);
    image.Glyph(20, 10, 20, 24);
    int end = 106;
    if (k.letters > 0) {
      end = image.Word(60, 20, k.letters, 14, 12, 2);
      image.Fill(60, 30, end - 1, 31);  // the letters touch along their foot
    } else {
      image.Fill(60, 26, 105, 31);
    }
    Cut c;
    AddBlock(c.ctx.get(), &image, 0, 0);
    c.set->textFloor = 16;
    EXPECT_EQ(c.Line(MakeBox(19, end + 1, 9, 35), 0), 1) << k.name;
    EXPECT_EQ(c.set->boxCount - 1, k.boxes) << k.name;
    if (k.boxes == 4) {
      for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(c.boxes[2 + i].x0, 60 + 16 * i, 2) << k.name << i;
        EXPECT_NEAR(c.boxes[2 + i].x1, 74 + 16 * i, 2) << k.name << i;
      }
    }
  }
}

TEST(LineCuts, AFlatRunOfTwoSmallLettersIsCutIntoThem) {
  // Two touching x-height letters ("rm" inside a word of small print) make a
  // flat run two letters wide: it is cut into two boxes, so that the word is
  // not read without its middle. A hyphen bridged into two letters is wider
  // than two letters (5/2 heights or more) and is dropped as before.
  struct Case {
    const char* name;
    bool hyphen;  // a hyphen touching the first letter on its left
    int boxes;
  };
  const Case kCases[] = {
      {"two touching letters", false, 3},
      {"a hyphen bridged into two letters", true, 1},
  };
  for (const Case& k : kCases) {
    BinaryImage image(300, 50);
    image.Glyph(20, 10, 20, 24);
    const int start = k.hyphen ? 71 : 60;
    const int end = image.Word(start, 20, 2, 12, 12, 2);
    image.Fill(start, 30, end - 1, 31);  // the letters touch along their foot
    if (k.hyphen) image.Fill(60, 25, start, 26);
    Cut c;
    AddBlock(c.ctx.get(), &image, 0, 0);
    c.set->textFloor = 16;
    EXPECT_EQ(c.Line(MakeBox(19, end + 1, 9, 35), 0), 1) << k.name;
    EXPECT_EQ(c.set->boxCount - 1, k.boxes) << k.name;
    if (k.boxes == 3) {
      for (int i = 0; i < 2; ++i) {
        EXPECT_NEAR(c.boxes[2 + i].x0, 60 + 14 * i, 2) << k.name << i;
        EXPECT_NEAR(c.boxes[2 + i].x1, 72 + 14 * i, 2) << k.name << i;
      }
    }
  }
}

}  // namespace
}  // namespace engine
