#include "engine/fields/second_pass/open_top_letters.h"

#include <gtest/gtest.h>

#include <span>
#include <string>

#include "engine/fields/second_pass/latin_line_repairs.h"
#include "tests/engine/field_line_fixture.h"
#include "tests/engine/mark_line_fixture.h"

namespace engine {
namespace {

using testsupport::LineImage;
using testsupport::PathText;

// The outlines the '.' cell of "y.an" is drawn as (standing on row 10, ten
// rows high, ten columns wide, strokes two thick): a u (arms and a foot), an
// o (closed all round), two stems (no foot), a u with serifs reaching in over
// its counter but leaving it open.
enum class Shape { kU, kO, kStems, kSerifU };

std::unique_ptr<testsupport::LineFixture> ShapeLine(Shape shape, char16_t code, int field) {
  auto f = testsupport::MarkLineWith(u"y.an", field, [shape](LineImage& img, int x) {
    img.Fill(x, 10, x + 1, 19);
    img.Fill(x + 8, 10, x + 9, 19);
    if (shape != Shape::kStems) img.Fill(x, 10, x + 9, 11);
    if (shape == Shape::kO) img.Fill(x, 18, x + 9, 19);
    if (shape == Shape::kSerifU) {
      img.Fill(x, 18, x + 3, 19);
      img.Fill(x + 6, 18, x + 9, 19);
    }
  });
  for (uint64_t i = 0; i < f->ctx->path.count; ++i) {
    if (f->ctx->path.items[i].code == '.') f->ctx->path.items[i].code = code;
  }
  return f;
}

TEST(ReadOpenTopOsAsU, AnOWhoseCounterOpensUpwardIsU) {
  const struct {
    const char* name;
    Shape shape;
    char16_t code;
    int field;
    std::u16string want;
  } kCases[] = {
      {"a u in an e-mail user", Shape::kU, u'o', 7, u"yuan"},
      {"a serif u in a web host", Shape::kSerifU, u'o', 8, u"yuan"},
      {"a u in an address word", Shape::kU, u'o', 11, u"yuan"},
      {"a closed o stays", Shape::kO, u'o', 7, u"yoan"},
      {"a counter open at the foot too is left", Shape::kStems, u'o', 7, u"yoan"},
      {"only o cells are read again", Shape::kU, u'a', 7, u"yaan"},
  };
  for (const auto& c : kCases) {
    auto f = ShapeLine(c.shape, c.code, c.field);
    ASSERT_EQ(f->initResult, 1) << c.name;
    EXPECT_EQ(ReadOpenTopOsAsU(f->ctx.get()), c.want == u"yuan" ? 1 : 0) << c.name;
    EXPECT_TRUE(PathText(f->ctx.get()) == c.want) << c.name;
  }
  EXPECT_EQ(ReadOpenTopOsAsU(nullptr), -1);
}

TEST(ReadOpenTopOsAsU, RunsFromTheLatinLineRepairTableForLatinTextLines) {
  const std::span<const LineRepair> step = testsupport::LatinRepairStep("ReadOpenTopOsAsU");
  ASSERT_EQ(step.size(), 1u);
  for (int field : {7, 0}) {  // an e-mail line is mended, a name line left alone
    auto f = ShapeLine(Shape::kU, u'o', field);
    ASSERT_EQ(f->initResult, 1);
    RunLatinLineRepairs(f->ctx.get(), step);
    EXPECT_TRUE(PathText(f->ctx.get()) == (field == 7 ? u"yuan" : u"yoan")) << field;
  }
}

// "d..bo" with its two '.' cells read as codes first and second and laid
// edge to edge: a serif u drawn across both (arms 23 columns apart joined by
// a foot), or a t's stem and, apart from it, a y whose tail hangs below the
// line.
std::unique_ptr<testsupport::LineFixture> PairLine(bool u, char16_t first, char16_t second, int field) {
  int drawn = 0;
  auto f = testsupport::MarkLineWith(u"d..bo", field, [u, &drawn](LineImage& img, int x) {
    if (drawn++ > 0) return;
    if (u) {
      img.Fill(x, 10, x + 3, 19);
      img.Fill(x, 18, x + 5, 19);
      img.Fill(x + 19, 10, x + 22, 19);
      img.Fill(x + 17, 18, x + 22, 19);
      img.Fill(x, 10, x + 22, 11);
    } else {
      img.Fill(x + 3, 10, x + 5, 22);
      img.Fill(x + 13, 12, x + 14, 19);
      img.Fill(x + 21, 12, x + 22, 19);
      img.Fill(x + 13, 12, x + 22, 13);
      img.Fill(x + 17, 5, x + 18, 12);
    }
  });
  auto& path = f->ctx->path;
  path.items[1].code = first;
  path.items[2].code = second;
  path.items[1].endColumn = path.items[2].startColumn - 1;
  return f;
}

TEST(ReadOpenTopPairsAsU, AStemAndAYWhoseInkOpensUpwardAreOneU) {
  const struct {
    const char* name;
    bool u;
    char16_t first, second;
    int field;
    std::u16string want;
  } kCases[] = {
      {"t and y over a u in an e-mail user", true, u't', u'y', 7, u"dubo"},
      {"l and v over a u in an address word", true, u'l', u'v', 11, u"dubo"},
      {"a t and a y with its tail stay", false, u't', u'y', 7, u"dtybo"},
      {"other pairs are left", true, u'a', u'y', 7, u"daybo"},
  };
  for (const auto& c : kCases) {
    auto f = PairLine(c.u, c.first, c.second, c.field);
    ASSERT_EQ(f->initResult, 1) << c.name;
    const std::u16string& want = c.want;
    EXPECT_EQ(ReadOpenTopPairsAsU(f->ctx.get()), want == u"dubo" ? 1 : 0) << c.name;
    EXPECT_TRUE(PathText(f->ctx.get()) == want) << c.name;
  }
  EXPECT_EQ(ReadOpenTopPairsAsU(nullptr), -1);
}

TEST(ReadOpenTopPairsAsU, RunsFromTheLatinLineRepairTableForLatinTextLines) {
  const std::span<const LineRepair> step = testsupport::LatinRepairStep("ReadOpenTopPairsAsU");
  ASSERT_EQ(step.size(), 1u);
  for (int field : {7, 0}) {  // an e-mail line is mended, a name line left alone
    auto f = PairLine(true, u't', u'y', field);
    ASSERT_EQ(f->initResult, 1);
    RunLatinLineRepairs(f->ctx.get(), step);
    EXPECT_TRUE(PathText(f->ctx.get()) == (field == 7 ? u"dubo" : u"dtybo")) << field;
  }
}

// The outlines of the '.' cell of "q.u": two stems whose feet run together,
// with a dot over the left one or without; the dotted pair with its right
// stem stopping below the dot's top (no stem of the cell's full height); a
// d (the same stems with a bowl closed over its counter).
enum class Pair { kDottedStems, kBareStems, kLowRightStem, kBowl };

std::unique_ptr<testsupport::LineFixture> StemPairLine(Pair pair, char16_t code, int field) {
  auto f = testsupport::MarkLineWith(u"q.u", field, [pair](LineImage& img, int x) {
    img.Fill(x + 1, 10, x + 2, 19);
    img.Fill(x + 7, 10, x + 8, pair == Pair::kLowRightStem ? 21 : 25);
    img.Fill(x + 1, 10, x + 8, 11);
    if (pair == Pair::kBowl) img.Fill(x + 1, 18, x + 8, 19);
    if (pair == Pair::kDottedStems || pair == Pair::kLowRightStem) img.Fill(x + 1, 22, x + 2, 23);
  });
  for (uint64_t i = 0; i < f->ctx->path.count; ++i) {
    if (f->ctx->path.items[i].code == '.') f->ctx->path.items[i].code = code;
  }
  return f;
}

// A measure that fits a glyph with a blank row between its inked rows (a
// dot over a stem) to i and any other to l; every other code fits worse:
// the right piece must not be read by the left one's dot.
int MeasureDotsAsI(CharClassifier*, uint8_t* pixels, int height, int width, const uint16_t* codes, int count,
                   int32_t* distances) {
  bool inked = false, gap = false, dotted = false;
  for (int r = 0; r < height; ++r) {
    bool row = false;
    for (int c = 0; c < width; ++c) row = row || pixels[static_cast<size_t>(r) * width + c] == 0;
    if (row && gap) dotted = true;
    if (row) inked = true;
    if (!row && inked) gap = true;
  }
  for (int k = 0; k < count; ++k) {
    distances[k] = codes[k] == (dotted ? u'i' : u'l') ? 100 : 500;
  }
  return count;
}

TEST(ReadOpenTopDsAsStems, ADOpenUpwardWithADotOverItsLeftIsIAndAStem) {
  const struct {
    const char* name;
    Pair pair;
    char16_t code;
    int field;
    std::u16string want;
  } kCases[] = {
      {"two stems in a company word", Pair::kDottedStems, u'd', 10, u"qilu"},
      {"two stems in a web host", Pair::kDottedStems, u'd', 8, u"qilu"},
      {"a d with its bowl stays", Pair::kBowl, u'd', 10, u"qdu"},
      {"a d open upward without a dot stays", Pair::kBareStems, u'd', 10, u"qdu"},
      {"no stem of the full height on the right stays", Pair::kLowRightStem, u'd', 10, u"qdu"},
      {"only d cells are cut", Pair::kDottedStems, u'a', 10, u"qau"},
  };
  for (const auto& c : kCases) {
    auto f = StemPairLine(c.pair, c.code, c.field);
    ASSERT_EQ(f->initResult, 1) << c.name;
    EXPECT_EQ(ReadOpenTopDsAsStems(f->ctx.get(), MeasureDotsAsI), c.want == u"qilu" ? 1 : 0) << c.name;
    EXPECT_TRUE(PathText(f->ctx.get()) == c.want) << c.name;
  }
  EXPECT_EQ(ReadOpenTopDsAsStems(nullptr), -1);
}

TEST(ReadOpenTopDsAsStems, RunsFromTheLatinLineRepairTableForLatinTextLines) {
  const std::span<const LineRepair> step = testsupport::LatinRepairStep("ReadOpenTopDsAsStems");
  ASSERT_EQ(step.size(), 1u);
  auto f = StemPairLine(Pair::kDottedStems, u'd', 0);  // a name line is left alone
  ASSERT_EQ(f->initResult, 1);
  RunLatinLineRepairs(f->ctx.get(), step);
  EXPECT_TRUE(PathText(f->ctx.get()) == u"qdu");
}

}  // namespace
}  // namespace engine
