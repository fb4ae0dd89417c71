/*
 * Checks the cleaning of a box in a black-and-white image, where ink is 0 and paper 255: isolated
 * pixels and runs of up to three flip to the other colour, longer lines stay. Each test draws a
 * small pattern, cleans one box in place and looks at single pixels or at the total ink. The box
 * limits both what is changed and which neighbours are counted, and a box that is too small or
 * leaves the image changes nothing.
 */
#include "engine/image/box_noise.h"

#include <gtest/gtest.h>

#include "tests/engine/line_fixture.h"

namespace engine {
namespace {

using testsupport::BinaryImage;
using testsupport::MakeBox;

TEST(SpeckClean, LoneInkAndLonePaperPixelsFlip) {
  BinaryImage image(40, 40);
  image.Fill(10, 10, 10, 10);   // lone ink pixel on paper
  image.Fill(20, 20, 30, 30);   // ink square with a paper hole
  // Painted after the square, whose fill would otherwise cover the hole.
  image.Fill(25, 25, 25, 25, 255);
  CleanBoxNoise(image.data(), image.cols(), image.rows(), MakeBox(0, 40, 0, 40));
  EXPECT_EQ(image.get(10, 10), 255);
  EXPECT_EQ(image.get(25, 25), 0);
  EXPECT_EQ(image.get(20, 20), 0);  // the square's corner has two ink neighbours
}

TEST(SpeckClean, ThinRunsUpToThreeFlipLongerLinesStay) {
  struct Case {
    const char* name;
    int length;
    bool horizontal;
    bool survives;
  };
  const Case kCases[] = {
      {"run of two", 2, true, false},   {"run of three", 3, true, false},
      {"line of four", 4, true, true},  {"line of nine", 9, true, true},
      {"column of three", 3, false, false}, {"column of five", 5, false, true},
  };
  for (const Case& c : kCases) {
    BinaryImage image(30, 30);
    for (int i = 0; i < c.length; ++i) {
      if (c.horizontal) {
        image.at(10 + i, 15) = 0;
      } else {
        image.at(15, 10 + i) = 0;
      }
    }
    CleanBoxNoise(image.data(), image.cols(), image.rows(), MakeBox(0, 30, 0, 30));
    // A run goes as a whole or stays as a whole: three pixels leave 0, four leave 4, so a line
    // isn't worn away from its ends.
    EXPECT_EQ(image.CountInk(), c.survives ? c.length : 0) << c.name;
  }
}

TEST(SpeckClean, OnlyTheBoxIsCleaned) {
  BinaryImage image(40, 40);
  image.at(5, 5) = 0;
  image.at(20, 20) = 0;
  CleanBoxNoise(image.data(), image.cols(), image.rows(), MakeBox(15, 25, 15, 25));
  EXPECT_EQ(image.get(5, 5), 0);
  EXPECT_EQ(image.get(20, 20), 255);
}

TEST(SpeckClean, CornersAndBordersCountOnlyNeighboursInsideTheBox) {
  // A corner pixel whose only ink neighbours lie outside the box is a speck
  // of the box.
  BinaryImage image(20, 20);
  // The ink covers 0..4 both ways, so (4, 4) is the one ink pixel inside the box; its neighbours
  // (3, 4) and (4, 3) lie outside and don't protect it.
  image.Fill(0, 0, 4, 4);
  CleanBoxNoise(image.data(), image.cols(), image.rows(), MakeBox(4, 12, 4, 12));
  EXPECT_EQ(image.get(4, 4), 255);
  // A box two pixels high flips a pair along its border.
  BinaryImage thin(20, 20);
  thin.at(5, 3) = 0;
  thin.at(6, 3) = 0;
  thin.at(7, 3) = 0;
  thin.at(8, 3) = 0;
  CleanBoxNoise(thin.data(), thin.cols(), thin.rows(), MakeBox(5, 7, 3, 5));
  EXPECT_EQ(thin.get(5, 3), 255);
  EXPECT_EQ(thin.get(6, 3), 255);
  // The right edge is exclusive: box 5..7 holds columns 5 and 6, so two pixels of the run of four
  // are seen and flipped, and column 7 is kept.
  EXPECT_EQ(thin.get(7, 3), 0);
}

TEST(SpeckClean, BoxesTooSmallOrOutsideTheImageAreRefused) {
  struct Case {
    const char* name;
    TextBox box;
  };
  const Case kCases[] = {
      {"one column", MakeBox(10, 11, 0, 10)},
      {"one row", MakeBox(0, 10, 10, 11)},
      {"wider than the image", MakeBox(0, 31, 0, 10)},
      {"fits but placed past the right edge", MakeBox(20, 40, 0, 10)},
      {"fits but placed past the bottom", MakeBox(0, 10, 25, 35)},
      {"negative origin", MakeBox(-5, 5, 0, 10)},
  };
  for (const Case& c : kCases) {
    BinaryImage image(30, 30);
    // Ink on each third row and column makes 100 lone pixels of the kind that cleaning flips, so
    // an unchanged count shows that the box was refused.
    for (int y = 0; y < 30; y += 3)
      for (int x = 0; x < 30; x += 3) image.at(x, y) = 0;
    const int before = image.CountInk();
    CleanBoxNoise(image.data(), image.cols(), image.rows(), c.box);
    EXPECT_EQ(image.CountInk(), before) << c.name;
  }
  CleanBoxNoise(nullptr, 10, 10, MakeBox(0, 5, 0, 5));
}

}  // namespace
}  // namespace engine
