/*
 * Draws icons beside rows of letters and checks which filled parts count as marks and what that
 * does to the splitting of a line. The first tests hand the pixels straight to FindRowGapMarks;
 * the later ones go through Grid, which registers the image as a block, splits it and then counts
 * the ink left in the same image. The drawing has to be finished before Split is called.
 */
#include "engine/image/row_gap_marks.h"

#include <gtest/gtest.h>

#include "engine/fields/recognizer_storage.h"
#include "engine/image/box_lookup.h"
#include "engine/image/line_pieces.h"
#include "tests/engine/line_fixture.h"

namespace engine {
namespace {

using testsupport::AddBlock;
using testsupport::BinaryImage;
using testsupport::MakeBox;

// A filled disc of radius r centred at (cx, cy); with hole > 0, a paper disc
// of that radius is left inside (an icon's white figure).
void Disc(BinaryImage* image, int cx, int cy, int r, int hole = 0) {
  for (int y = cy - r; y <= cy + r; ++y) {
    for (int x = cx - r; x <= cx + r; ++x) {
      const int d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
      // Both edges are inclusive, so radius 29 covers 59 rows. The hole is skipped, not painted
      // white: ink already there would stay.
      if (d <= r * r && d >= hole * hole) image->Fill(x, y, x, y);
    }
  }
}

// Two rows of letters 26 high (rows 20 .. 45 and 54 .. 79), eight blank rows
// apart, along the box.
void TwoRows(BinaryImage* image, int x0, int x1) {
  for (int x = x0; x + 18 < x1; x += 22) {
    image->Glyph(x, 20, 18, 26);
    image->Glyph(x, 54, 18, 26);
  }
}

TEST(RowGapMarks, FilledPartsTallerOrHeavierThanLettersAreMarks) {
  struct Case {
    const char* name;
    void (*draw)(BinaryImage*);
    int marks;
  };
  // The letters are 26 high and the two rows together 60. A hole of 14 leaves about 77% of the
  // disc's area inked and it still counts; a hole of 25 leaves about 26%, an outline. The disc of
  // radius 12 is 25 high, just under a letter, and the stroke is tall but only 6 columns wide.
  const Case kCases[] = {
      {"disc as tall as two rows", [](BinaryImage* im) { Disc(im, 30, 50, 29); }, 1},
      {"disc with a paper figure inside", [](BinaryImage* im) { Disc(im, 30, 50, 29, 14); }, 1},
      {"square block as tall as two rows", [](BinaryImage* im) { im->Fill(2, 20, 59, 79); }, 1},
      {"disc no taller than a letter", [](BinaryImage* im) { Disc(im, 30, 33, 12); }, 0},
      {"ring: an outline only", [](BinaryImage* im) { Disc(im, 30, 50, 29, 25); }, 0},
      {"stroke as tall as two rows", [](BinaryImage* im) { im->Fill(28, 20, 33, 79); }, 0},
  };
  for (const Case& c : kCases) {
    BinaryImage image(700, 100);
    TwoRows(&image, 70, 690);
    c.draw(&image);
    RowGapMarks marks;
    FindRowGapMarks(image.data(), image.cols(), 0, 700, 10, 90, &marks);
    EXPECT_EQ(static_cast<int>(marks.marks.size()), c.marks) << c.name;
  }
}

// The disc stands alone: with no letters in the range there is no letter height to compare it
// with.
TEST(RowGapMarks, NothingToMeasureAgainstGivesNoMarks) {
  BinaryImage image(200, 100);
  Disc(&image, 50, 50, 25);
  RowGapMarks marks;
  FindRowGapMarks(image.data(), image.cols(), 0, 200, 0, 100, &marks);
  EXPECT_TRUE(marks.marks.empty());
}

struct Grid {
  std::unique_ptr<RecognizerStorage> ctx = testsupport::NewLineContext();
  BinaryImage image;
  Grid(int w, int h) : image(w, h) {}
  int Split(const TextBox& local) {
    AddBlock(ctx.get(), &image, 0, 0);
    // The value -100 keeps a failed block lookup apart from the result of the split itself.
    if (FindBlockOfBox(ctx.get(), &local) != 1) return -100;
    return SplitLineIntoPieces(ctx.get(), &local);
  }
  int InkIn(int x0, int x1, int y0, int y1) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += image.get(x, y) == 0;
    return n;
  }
};

TEST(RowGapMarks, RowsBesideAnIconInEveryPieceSplitAndTheIconIsLeftOut) {
  struct Case {
    const char* name;
    int hole;
  };
  const Case kCases[] = {{"solid disc", 0}, {"disc with a paper figure", 14}};
  for (const Case& c : kCases) {
    Grid g(1000, 100);
    for (int x0 : {10, 310, 610}) {
      Disc(&g.image, x0 + 30, 50, 29, c.hole);
      TwoRows(&g.image, x0 + 66, x0 + 290);
    }
    // Each disc covers rows 21 .. 79 and so bridges the blank rows 46 .. 53 between the letter
    // rows. Two rows can be found in a piece only when the disc's ink is left out.
    ASSERT_EQ(g.Split(MakeBox(0, 960, 19, 81)), 1) << c.name;
    EXPECT_EQ(g.ctx->pieceGrid.gridRows, 2) << c.name;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(g.ctx->pieceGrid.subCount[i], 2) << c.name << " piece " << i;
    for (int x0 : {10, 310, 610}) EXPECT_EQ(g.InkIn(x0, x0 + 61, 19, 81), 0) << c.name;
  }
}

TEST(RowGapMarks, IconBesideOneRowStaysInTheImage) {
  Grid g(1000, 100);
  for (int x0 : {10, 310, 610}) {
    Disc(&g.image, x0 + 30, 50, 29);
    for (int x = x0 + 66; x + 18 < x0 + 290; x += 22) g.image.Glyph(x, 30, 18, 40);
  }
  // Counted over the whole image before the split, so that ink erased anywhere would show in the
  // comparison below.
  const int before = g.InkIn(0, 1000, 0, 100);
  ASSERT_EQ(g.Split(MakeBox(0, 960, 19, 81)), 1);
  EXPECT_EQ(g.ctx->pieceGrid.gridRows, 1);
  EXPECT_EQ(g.InkIn(0, 1000, 0, 100), before);
}

}  // namespace
}  // namespace engine
