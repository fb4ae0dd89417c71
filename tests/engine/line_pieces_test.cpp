/*
 * Checks how a text line's box is cut along its length into pieces and each piece across into
 * sub-lines, on images drawn in memory. Grid holds the context and the image, and its Split makes
 * that image the current block before cutting. The tests then read counts and bounds from the
 * context's pieceGrid, and one looks at the image too, since the cut may write to it.
 */
#include "engine/image/line_pieces.h"

#include <gtest/gtest.h>

#include "engine/fields/recognizer_storage.h"
#include "engine/image/box_lookup.h"
#include "tests/engine/line_fixture.h"

namespace engine {
namespace {

using testsupport::AddBlock;
using testsupport::BinaryImage;
using testsupport::MakeBox;

struct Grid {
  std::unique_ptr<RecognizerStorage> ctx = testsupport::NewLineContext();
  BinaryImage image;
  explicit Grid(int w, int h) : image(w, h) {}
  // The block has to be added and found before the split can work on it. It sits at 0, 0, so the
  // same numbers serve as region and as local box. -100 keeps a failed lookup apart from the
  // split's own results.
  int Split(const TextBox& local) {
    AddBlock(ctx.get(), &image, 0, 0);
    const TextBox region = local;
    if (FindBlockOfBox(ctx.get(), &region) != 1) return -100;
    return SplitLineIntoPieces(ctx.get(), &local);
  }
  const PieceGrid& g() const { return ctx->pieceGrid; }
};

TEST(LinePieces, PiecesOf300AlongTheBox) {
  struct Case {
    const char* name;
    int width;
    int pieces;
    int lastLength;
  };
  // The cases fit a cut every 300 columns while more than 600 remain: 900 gives 300 + 600, 901
  // gives 300 + 300 + 301. Eight pieces is the cap, so at 2990 the last one takes 2990 - 7 * 300 =
  // 890.
  const Case kCases[] = {
      {"300 wide", 300, 1, 300},
      {"600 wide", 600, 1, 600},
      {"900 wide", 900, 2, 600},
      {"901 wide", 901, 3, 301},
      {"longer than eight pieces", 2990, 8, 890},
  };
  for (const Case& c : kCases) {
    Grid g(3000, 80);
    g.image.Fill(1, 10, c.width - 2, 40);
    ASSERT_EQ(g.Split(MakeBox(0, c.width, 5, 45)), 1) << c.name;
    EXPECT_EQ(g.g().gridColumns, c.pieces) << c.name;
    EXPECT_EQ(g.g().gridRows, 1) << c.name;
    const int last = c.pieces - 1;
    EXPECT_EQ(g.g().pieceEnd[last] - g.g().pieceStart[last], c.lastLength) << c.name;
    EXPECT_EQ(g.g().pieceStart[0], 0);
  }
}

TEST(LinePieces, TwoLinesAcrossABlankBandGiveTwoSubLines) {
  Grid g(1000, 140);
  g.image.Word(10, 20, 24, 30, 36, 8);
  g.image.Word(10, 80, 24, 30, 36, 8);
  ASSERT_EQ(g.Split(MakeBox(9, 960, 19, 117)), 1);
  ASSERT_EQ(g.g().gridColumns, 3);
  ASSERT_EQ(g.g().gridRows, 2);
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(g.g().subCount[i], 2) << i;
    EXPECT_GE(g.g().subStart[i][0], 56) << i;  // sub-line 0 is the lower line
    EXPECT_LE(g.g().subEnd[i][1], 57) << i;
  }
}

TEST(LinePieces, LowBoxKeepsOneSubLine) {
  Grid g(1000, 80);
  g.image.Word(10, 5, 24, 30, 24, 8);
  g.image.Word(10, 33, 24, 30, 24, 8);
  // Rows 29 to 32 are blank between the two words, yet a box only 56 rows high stays whole.
  ASSERT_EQ(g.Split(MakeBox(9, 960, 4, 60)), 1);
  EXPECT_EQ(g.g().gridRows, 1);
}

TEST(LinePieces, StrokeCrossingARowIsNoCut) {
  Grid g(1000, 140);
  g.image.Word(10, 20, 24, 30, 36, 8);
  g.image.Word(10, 80, 24, 30, 36, 8);
  // A tall stroke through the band in every piece: no row of the band is a
  // cut, and the pieces keep one sub-line.
  for (int x : {150, 450, 750}) g.image.Fill(x, 20, x + 2, 115);
  ASSERT_EQ(g.Split(MakeBox(9, 960, 19, 117)), 1);
  EXPECT_EQ(g.g().gridRows, 1);
}

TEST(LinePieces, IsolatedThinSubLineIsErased) {
  Grid g(1000, 200);
  g.image.Word(10, 20, 24, 30, 40, 8);
  g.image.Fill(10, 100, 950, 103);  // a rule 4 rows high, 36 rows from each line
  g.image.Word(10, 140, 24, 30, 40, 8);
  ASSERT_EQ(g.Split(MakeBox(9, 960, 19, 181)), 1);
  EXPECT_EQ(g.g().gridRows, 2);
  // 255 is a blank pixel: the split wiped the rule from the image itself, and gridRows does not
  // count it.
  for (int x = 10; x < 950; x += 50) EXPECT_EQ(g.image.get(x, 101), 255) << x;
}

TEST(LinePieces, NoCurrentImageFails) {
  auto ctx = testsupport::NewLineContext();
  const TextBox box = MakeBox(0, 100, 0, 50);
  EXPECT_EQ(SplitLineIntoPieces(ctx.get(), &box), -1);
  EXPECT_EQ(SplitLineIntoPieces(nullptr, &box), -5);
  EXPECT_EQ(SplitPiecesIntoRows(ctx.get(), &box), -1);
  EXPECT_EQ(SplitPiecesIntoColumns(ctx.get(), &box), -1);
}

}  // namespace
}  // namespace engine
