#include "engine/image/piece_classes.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace engine {
namespace {

// A grey block with its class buffer and a work record describing one piece
// covering the whole block.
struct PieceFixture {
  int w;
  int h;
  std::vector<uint8_t> grey;
  std::vector<uint8_t> classes;
  std::unique_ptr<BinarizationWork> work = std::make_unique<BinarizationWork>();

  PieceFixture(int width, int height, uint8_t fill)
      : w(width), h(height), grey(width * height, fill), classes(width * height, kUnclassified) {
    work->width = w;
    work->height = h;
    work->grey = grey.data();
    work->binary = classes.data();
    work->pieceX0 = 0;
    work->pieceX1 = w;
    work->pieceTop = 0;
    work->pieceBottom = h;
  }
  void Thresholds(int low, int high) {
    work->lowThreshold = low;
    work->highThreshold = high;
  }
  uint8_t& G(int r, int c) { return grey[r * w + c]; }
  uint8_t Class(int r, int c) const { return classes[r * w + c]; }
};

TEST(PieceClasses, ThinStrokeJustAboveLowThresholdBecomesInk) {
  PieceFixture f(40, 12, 230);
  f.Thresholds(60, 160);
  for (int c = 5; c < 35; ++c) f.G(6, c) = 65;
  BinarizeShortPiece(f.work.get(), 80);
  for (int c = 5; c < 35; ++c) EXPECT_EQ(f.Class(6, c), kInk) << "column " << c;
  EXPECT_EQ(f.Class(5, 20), kPaper);
  EXPECT_EQ(f.Class(7, 20), kPaper);
}

// Five pixels between the thresholds, with a bright stop pixel on their left,
// are taken as one dark run (the stop pixel is passed over and left
// unclassified); four are settled one by one, so the stop pixel is classified.
TEST(PieceClasses, DarkRunNeedsFivePixels) {
  struct Case {
    int runLength;
    bool takenAsRun;
  };
  const Case kCases[] = {{5, true}, {4, false}};
  for (const Case& c : kCases) {
    PieceFixture f(20, 10, 240);
    f.Thresholds(60, 140);  // D = 80, stop at >= 180
    const int right = 12;
    for (int k = 0; k < c.runLength; ++k) f.G(5, right - k) = 120;
    const int stop = right - c.runLength;
    f.G(5, stop) = 200;
    BinarizeShortPiece(f.work.get(), 70);
    for (int k = 0; k < c.runLength; ++k) EXPECT_EQ(f.Class(5, right - k), kInk);
    EXPECT_EQ(f.Class(5, stop), c.takenAsRun ? kUnclassified : kPaper) << c.runLength;
  }
}

// The short variant's dark-line rule needs a piece of at least 16 rows: a dark
// pixel of the first row with brighter rows below is caught only then.
TEST(PieceClasses, ShortDarkLineRuleNeedsSixteenRows) {
  struct Case {
    int rows;
    uint8_t expected;
  };
  const Case kCases[] = {{15, kPaper}, {16, kInk}};
  for (const Case& c : kCases) {
    PieceFixture f(12, c.rows, 230);
    f.Thresholds(50, 90);
    f.G(0, 11) = 100;  // above Th, at or below the dark-line bound
    BinarizeShortPiece(f.work.get(), 120);
    EXPECT_EQ(f.Class(0, 11), c.expected) << c.rows << " rows";
  }
}

TEST(PieceClasses, NoDirectionFitsInATinyBlock) {
  PieceFixture f(7, 7, 150);
  f.work->row = 3;
  f.work->column = 3;
  f.work->value = 150;
  DirectionalMeanRange4(f.work.get());
  EXPECT_EQ(f.work->meanLow, 255);
  EXPECT_EQ(f.work->meanHigh, 0);

  PieceFixture tiny(4, 4, 120);
  tiny.Thresholds(60, 180);
  BinarizeShortPiece(tiny.work.get(), 70);
  for (uint8_t v : tiny.classes) EXPECT_EQ(v, kInk);
}

TEST(PieceClasses, DirectionalMeansRoundAndSkipDirectionsLeavingTheBlock) {
  PieceFixture f(20, 20, 100);
  for (int c = 0; c < 20; ++c) f.G(2, c) = 200;  // a bright row inside the up rays
  f.work->row = 5;
  f.work->column = 10;
  f.work->value = 100;
  DirectionalMeanRange4(f.work.get());
  EXPECT_EQ(f.work->meanLow, 100);
  EXPECT_EQ(f.work->meanHigh, (3 * 100 + 200 + 2) / 4);

  f.work->row = 2;  // up rays would leave the block
  f.work->value = 200;
  DirectionalMeanRange5(f.work.get());
  EXPECT_EQ(f.work->meanLow, 100);
  EXPECT_EQ(f.work->meanHigh, 200);
}

TEST(PieceClasses, RaysStopAfterTheFirstStrongStep) {
  PieceFixture f(20, 20, 100);
  f.work->rayStep = 20;
  f.G(9, 10) = 110;
  f.G(8, 10) = 200;  // a step: the ray stops after it
  f.G(7, 10) = 0;    // never reached
  f.work->row = 10;
  f.work->column = 10;
  f.work->value = 100;
  ScanRays4(f.work.get());
  EXPECT_EQ(f.work->rayBrightest[kRayUp], 200);
  EXPECT_EQ(f.work->rayDarkest[kRayUp], 100);
  EXPECT_EQ(f.work->rayBrightest[kRayDown], 100);
}

TEST(PieceClasses, UnclassifiedNeighboursDecideNothing) {
  PieceFixture f(10, 10, 100);
  f.work->row = 5;
  f.work->column = 5;
  f.work->value = 100;
  EXPECT_EQ(DecideFromNeighbours(f.work.get()), 0);
  EXPECT_EQ(f.Class(5, 5), kUnclassified);

  f.classes[4 * 10 + 5] = kPaper;  // upper neighbour paper, not brighter than the pixel
  EXPECT_EQ(DecideFromNeighbours(f.work.get()), 1);
  EXPECT_EQ(f.Class(5, 5), kPaper);

  f.classes[5 * 10 + 5] = kUnclassified;
  f.classes[5 * 10 + 6] = kInk;  // right neighbour ink and as bright: it wins
  EXPECT_EQ(DecideFromNeighbours(f.work.get()), 1);
  EXPECT_EQ(f.Class(5, 5), kInk);
}

// In the tall variant a pixel at or below the dark-line bound whose upper
// neighbour is ink and not darker is ink at once, although it lies above Th;
// the short variant (no such rule, pixel in the middle rows) leaves it paper.
TEST(PieceClasses, TallVariantFollowsAnInkNeighbour) {
  struct Case {
    bool tall;
    uint8_t expected;
  };
  const Case kCases[] = {{true, kInk}, {false, kPaper}};
  for (const Case& c : kCases) {
    PieceFixture f(10, 60, 230);
    f.Thresholds(50, 90);  // D = 40: a dark run stops at >= 110
    // Row 19: a run of greys from column 9 leftwards, stopped by column 3.
    f.G(19, 9) = 80;
    for (int k = 4; k <= 8; ++k) f.G(19, k) = 100;
    f.G(20, 5) = 100;  // above Th, below the bound 160
    if (c.tall) {
      BinarizeTallPiece(f.work.get(), 160);
    } else {
      BinarizeShortPiece(f.work.get(), 160);
    }
    EXPECT_EQ(f.Class(19, 5), kInk);
    EXPECT_EQ(f.Class(20, 5), c.expected) << (c.tall ? "tall" : "short");
  }
}

TEST(PieceClasses, GreyImageIsNeverWritten) {
  PieceFixture f(64, 60, 220);
  for (int r = 10; r < 50; ++r) {
    for (int c = 20; c < 26; ++c) f.G(r, c) = 30;
    f.G(r, 40) = static_cast<uint8_t>(100 + r);
  }
  const std::vector<uint8_t> before = f.grey;
  f.Thresholds(60, 150);
  BinarizeTallPiece(f.work.get(), 90);
  EXPECT_EQ(f.grey, before);
  for (int r = 10; r < 50; ++r) EXPECT_EQ(f.Class(r, 22), kInk);
  EXPECT_EQ(f.Class(5, 5), kPaper);
}

TEST(PieceClasses, PieceBoundsOutsideTheBlockAreClipped) {
  PieceFixture f(8, 8, 30);
  f.Thresholds(45, 45);
  f.work->pieceX0 = -4;
  f.work->pieceX1 = 100;
  f.work->pieceTop = -2;
  f.work->pieceBottom = 50;
  BinarizeShortPiece(f.work.get(), 60);
  for (uint8_t v : f.classes) EXPECT_EQ(v, kInk);
}

}  // namespace
}  // namespace engine
