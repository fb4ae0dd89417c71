#include "engine/image/upright_rules.h"

#include <gtest/gtest.h>

#include "tests/engine/line_fixture.h"

namespace engine {
namespace {

using testsupport::AddBlock;
using testsupport::BinaryImage;
using testsupport::NewLineContext;

// A rule `width` pixels wide from row y0 to y1 (inclusive) at column x,
// leaning one column right every `leanEvery` rows (0: upright).
void DrawRule(BinaryImage* image, int x, int y0, int y1, int width, int leanEvery) {
  for (int y = y0; y <= y1; ++y) {
    const int shift = leanEvery > 0 ? (y - y0) / leanEvery : 0;
    image->Fill(x + shift, y, x + shift + width - 1, y);
  }
}

// Five lines of glyphs to the right of column 40 of a 400 x 300 block.
void DrawColumn(BinaryImage* image) {
  for (int line = 0; line < 5; ++line) image->Word(60, 20 + 55 * line, 8, 24, 30, 6);
}

TEST(UprightRules, ARuleBesideAColumnIsErasedAndTheTextKept) {
  struct Case {
    const char* name;
    int width;
    int leanEvery;
  };
  const Case kCases[] = {{"upright, 3 wide", 3, 0}, {"leaning, 3 wide", 3, 60}, {"upright, 1 wide", 1, 0},
                         {"leaning, 6 wide", 6, 45}};
  for (const Case& c : kCases) {
    BinaryImage text(400, 300);
    DrawColumn(&text);
    BinaryImage image(400, 300);
    DrawColumn(&image);
    DrawRule(&image, 20, 5, 294, c.width, c.leanEvery);
    EXPECT_EQ(EraseUprightRules(image.data(), image.cols(), image.rows()), 1) << c.name;
    EXPECT_EQ(image.CountInk(), text.CountInk()) << c.name;
  }
}

TEST(UprightRules, StrokesBarsAndShortSticksStay) {
  struct Case {
    const char* name;
    int x0, y0, x1, y1;  // the upright mark
    int crossEvery;      // rows between strokes joined across it (0: none)
  };
  const Case kCases[] = {
      {"a stroke crossed every 40 rows", 20, 5, 23, 294, 40},
      {"a bar 12 wide", 20, 5, 31, 294, 0},
      {"a stick of 80 rows", 20, 100, 22, 179, 0},
      {"a stroke squat for its width", 20, 5, 27, 120, 0},
  };
  for (const Case& c : kCases) {
    BinaryImage image(400, 300);
    DrawColumn(&image);
    image.Fill(c.x0, c.y0, c.x1, c.y1);
    for (int y = c.y0 + c.crossEvery; c.crossEvery > 0 && y < c.y1; y += c.crossEvery) {
      image.Fill(c.x0 - 10, y, c.x1 + 10, y + 2);
    }
    const int ink = image.CountInk();
    EXPECT_EQ(EraseUprightRules(image.data(), image.cols(), image.rows()), 0) << c.name;
    EXPECT_EQ(image.CountInk(), ink) << c.name;
  }
}

TEST(UprightRules, ARuleCrowdedByTextStays) {
  BinaryImage image(400, 300);
  DrawRule(&image, 20, 5, 294, 3, 0);
  for (int y = 5; y < 294; y += 4) image.Fill(25, y, 30, y + 2);  // ink two pixels off the rule on most rows
  const int ink = image.CountInk();
  EXPECT_EQ(EraseUprightRules(image.data(), image.cols(), image.rows()), 0);
  EXPECT_EQ(image.CountInk(), ink);
}

// A one-line block of 300 x 40 whose line starts at column `textAt`, with a
// stick 3 wide as tall as the block at column `stickAt` (-1: none).
struct LineBlock {
  int stickAt;
  int textAt;
};

TEST(UprightRules, StubsOfOneRuleInLineBlocksAreErased) {
  struct Case {
    const char* name;
    LineBlock blocks[3];
    int blockCount;
    int erased;
  };
  const Case kCases[] = {
      {"three stubs in line", {{0, 30}, {0, 30}, {1, 31}}, 3, 3},
      {"two stubs in line", {{0, 30}, {2, 30}, {0, 0}}, 2, 2},
      {"one stub alone", {{0, 30}, {-1, 30}, {-1, 30}}, 3, 0},
      {"stubs out of line", {{0, 30}, {20, 50}, {40, 70}}, 3, 0},
      {"a stick close to its word", {{0, 8}, {0, 8}, {0, 8}}, 3, 0},
  };
  for (const Case& c : kCases) {
    auto ctx = NewLineContext();
    std::vector<std::unique_ptr<BinaryImage>> images;
    int textInk = 0;
    for (int b = 0; b < c.blockCount; ++b) {
      images.push_back(std::make_unique<BinaryImage>(300, 40));
      BinaryImage* image = images.back().get();
      image->Word(c.blocks[b].textAt, 5, 6, 22, 28, 6);
      textInk += image->CountInk();
      if (c.blocks[b].stickAt >= 0) image->Fill(c.blocks[b].stickAt, 0, c.blocks[b].stickAt + 2, 39);
      AddBlock(ctx.get(), image, 700, 100 + 60 * b);
    }
    EXPECT_EQ(EraseRuleStubs(ctx->blocks, ctx->blockCount), c.erased) << c.name;
    if (c.erased == c.blockCount) {
      int ink = 0;
      for (const auto& image : images) ink += image->CountInk();
      EXPECT_EQ(ink, textInk) << c.name;
    }
  }
}

}  // namespace
}  // namespace engine
