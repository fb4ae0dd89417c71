// Tests of the channel a coloured card's grey image is taken in.
#include "engine/image/ink_channel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine {
namespace {

struct Rgb {
  int r, g, b;
};

// A 320 x 240 card of paper colour, with rows of print (short dark strokes
// covering about a tenth of the card) when ink is given, and a little grain.
std::vector<uint8_t> DrawCard(Rgb paper, Rgb ink, bool print, int bytesPerPixel) {
  constexpr int kCols = 320, kRows = 240;
  std::vector<uint8_t> pixels(static_cast<size_t>(kCols) * kRows * bytesPerPixel, 255);
  for (int y = 0; y < kRows; ++y) {
    for (int x = 0; x < kCols; ++x) {
      const bool inked = print && (y / 6) % 3 == 1 && (x / 4) % 3 != 2 && x > 20 && x < 300;
      const Rgb c = inked ? ink : paper;
      const int grain = ((x * 7 + y * 13) % 5) - 2;
      uint8_t* p = pixels.data() + (static_cast<size_t>(y) * kCols + x) * bytesPerPixel;
      p[0] = static_cast<uint8_t>(std::clamp(c.r + grain, 0, 255));
      p[1] = static_cast<uint8_t>(std::clamp(c.g + grain, 0, 255));
      p[2] = static_cast<uint8_t>(std::clamp(c.b + grain, 0, 255));
    }
  }
  return pixels;
}

TEST(ChooseInkChannel, ADeepColouredCardIsReadInItsPapersChannel) {
  struct Case {
    const char* what;
    Rgb paper, ink;
    bool print;
    int expected;
  };
  const Case kCases[] = {
      {"black on white keeps the luma", {248, 248, 246}, {25, 25, 25}, true, -1},
      {"blue print on cream keeps the luma", {250, 246, 225}, {20, 30, 70}, true, -1},
      {"black on pale blue keeps the luma", {230, 238, 248}, {30, 30, 30}, true, -1},
      {"black on deep red: the red channel", {150, 25, 30}, {25, 25, 25}, true, 0},
      // The luma weighs green most: on green stock it keeps two thirds of the channel's contrast.
      {"black on dark green keeps the luma", {30, 110, 50}, {20, 20, 20}, true, -1},
      {"black on deep orange: the red channel", {210, 90, 20}, {20, 20, 20}, true, 0},
      {"black on deep blue: the blue channel", {28, 47, 150}, {20, 20, 25}, true, 2},
      {"dim light on a red card: still red", {96, 18, 22}, {14, 12, 12}, true, 0},
      {"dark red on pink (print of the paper's hue) keeps the luma", {230, 120, 130}, {120, 20, 30}, true, -1},
      {"a red card with no print in the window keeps the luma", {150, 25, 30}, {25, 25, 25}, false, -1},
  };
  for (const Case& c : kCases) {
    for (int bytesPerPixel : {3, 4}) {
      const std::vector<uint8_t> pixels = DrawCard(c.paper, c.ink, c.print, bytesPerPixel);
      ColourWindow w;
      w.pixels = pixels.data();
      w.stride = static_cast<size_t>(320) * bytesPerPixel;
      w.bytesPerPixel = bytesPerPixel;
      w.x0 = 0, w.y0 = 0, w.x1 = 320, w.y1 = 240;
      EXPECT_EQ(ChooseInkChannel(w), c.expected) << c.what << ", " << bytesPerPixel << " bytes a pixel";
    }
  }
}

TEST(ChooseInkChannel, AnEmptyOrMissingWindowKeepsTheLuma) {
  const std::vector<uint8_t> pixels = DrawCard({150, 25, 30}, {25, 25, 25}, true, 3);
  struct Case {
    const uint8_t* pixels;
    int x1, y1, bytesPerPixel;
  };
  const Case kCases[] = {
      {nullptr, 320, 240, 3},        // no pixels
      {pixels.data(), 0, 240, 3},    // no columns
      {pixels.data(), 320, 0, 3},    // no rows
      {pixels.data(), 5, 5, 3},      // too few samples to judge
      {pixels.data(), 320, 240, 2},  // not a colour layout
  };
  for (const Case& c : kCases) {
    ColourWindow w;
    w.pixels = c.pixels;
    w.stride = 320 * 3;
    w.bytesPerPixel = c.bytesPerPixel;
    w.x1 = c.x1, w.y1 = c.y1;
    EXPECT_EQ(ChooseInkChannel(w), -1) << c.x1 << " x " << c.y1;
  }
}

}  // namespace
}  // namespace engine
