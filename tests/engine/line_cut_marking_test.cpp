#include "engine/fields/second_pass/line_cut_marking.h"

#include <gtest/gtest.h>

#include "engine/fields/second_pass/line_metrics.h"
#include "tests/engine/field_line_fixture.h"

namespace engine {
namespace {

using testsupport::Answer;
using testsupport::FirstPassChar;
using testsupport::LineFixture;
using testsupport::LineImage;
using testsupport::Script;

// Solid glyphs 12 columns wide, 4 apart, rows 5..24 of 30; one first-pass
// character per glyph.
std::unique_ptr<LineFixture> Glyphs(const std::u16string& text, int field, int isCjk, int width = 12) {
  LineImage img(30, 16 * static_cast<int>(text.size()) + 4);
  std::vector<FirstPassChar> chars;
  for (size_t i = 0; i < text.size(); ++i) {
    const int x = 2 + 16 * static_cast<int>(i);
    img.Fill(x, 5, x + width - 1, 24);
    chars.push_back({text[i], x, 5, width, 20, 80});
  }
  return std::make_unique<LineFixture>(std::move(img), chars, field, isCjk, 20);
}

class CutMarkingTest : public ::testing::Test {
 protected:
  void TearDown() override { Script() = nullptr; }
};

TEST_F(CutMarkingTest, PathEndsBecomeFixedOrTentativeCuts) {
  auto f = Glyphs(u"中文字", 11, 1);
  ASSERT_EQ(f->initResult, 1);
  LineContext* ctx = f->ctx.get();
  ctx->path.items[0].status = 100;
  MarkCutsFromPath(ctx);
  EXPECT_EQ(CutFlagAt(ctx, ctx->path.items[0].endColumn), kFixedCut);
  EXPECT_EQ(CutFlagAt(ctx, ctx->path.items[1].endColumn), kFixedCut);  // fixed again by the last character
  EXPECT_EQ(CutFlagAt(ctx, ctx->path.items[2].endColumn), kFixedCut);
  EXPECT_EQ(ctx->charPitch, 12);  // the confirmed character's ink width
  EXPECT_EQ(ctx->gapWidth, ctx->charHeight);
}

TEST_F(CutMarkingTest, UnconfirmedMiddleCharacterGetsATentativeCut) {
  auto f = Glyphs(u"中文字字", 11, 1);
  ASSERT_EQ(f->initResult, 1);
  LineContext* ctx = f->ctx.get();
  MarkCutsFromPath(ctx);
  EXPECT_EQ(CutFlagAt(ctx, ctx->path.items[1].endColumn), kTentativeCut);
  EXPECT_EQ(ctx->charPitch, ctx->charHeight);  // nothing confirmed
}

TEST_F(CutMarkingTest, SamplesAreTheReadingsTheClassifierConfirms) {
  Script() = [](const uint8_t*, int, int width, uint16_t* codes, int32_t* scores, int maxCount) {
    (void)width;
    return Answer({{u'o', 100}, {u'0', 150}, {u'c', 200}}, codes, scores, maxCount);
  };
  struct Case {
    std::u16string text;
    int field;
    int status100;  // index given status 100 first, or -1
    size_t samples;
    std::vector<int> statuses;
    char16_t leading;  // of the first sample
  };
  const Case kCases[] = {
      {u"Oxc", 10, -1, 1, {1, 0, 0}, u'O'},   // O matches o (the path's case stays); c is only third
      {u"Oxc", 4, -1, 2, {1, 0, 1}, u'O'},    // number field: the third candidate counts
      {u"kxs", 10, 2, 1, {0, 0, 100}, u's'},  // confirmed s is kept whatever the reading
  };
  for (const Case& c : kCases) {
    auto f = Glyphs(c.text, c.field, 0);
    ASSERT_EQ(f->initResult, 1);
    LineContext* ctx = f->ctx.get();
    if (c.status100 >= 0) ctx->path.items[c.status100].status = 100;
    CollectAdaptiveSamples(ctx);
    EXPECT_EQ(ctx->sampleCount, c.samples);
    for (size_t i = 0; i < c.statuses.size(); ++i) EXPECT_EQ(ctx->path.items[i].status, c.statuses[i]) << i;
    if (ctx->sampleCount > 0) {
      EXPECT_EQ(ctx->samples[0].leadingCode, c.leading);
    }
  }
}

TEST_F(CutMarkingTest, SampleStandsForItsConfirmedPathCode) {
  Script() = [](const uint8_t*, int, int, uint16_t* codes, int32_t* scores, int maxCount) {
    return Answer({{u'W', 100}, {u'w', 120}}, codes, scores, maxCount);
  };
  auto f = Glyphs(u"wv", 10, 0);
  ASSERT_EQ(f->initResult, 1);
  CollectAdaptiveSamples(f->ctx.get());
  ASSERT_EQ(f->ctx->sampleCount, 1u);
  EXPECT_EQ(f->ctx->samples[0].leadingCode, u'w');
  EXPECT_EQ(f->ctx->path.items[0].status, 1);
  EXPECT_EQ(f->ctx->path.items[1].status, 0);  // 'v' read as 'W': no sample
}

TEST_F(CutMarkingTest, WeakCharactersGetCutsAndNumberMarksAreLeftAlone) {
  auto f = Glyphs(u"1a2", 4, 0, 14);
  ASSERT_EQ(f->initResult, 1);
  LineContext* ctx = f->ctx.get();
  ctx->lineHeight = 20;
  ctx->charHeight = 20;
  for (uint64_t i = 0; i < ctx->path.count; ++i) ctx->path.items[i].score = 800;
  EXPECT_EQ(AddCutsInWeakChars(ctx), -1);  // the weak digits are cut in the middle
  EXPECT_EQ(ctx->path.items[1].status, 20);
  const S_Character& first = ctx->path.items[0];
  EXPECT_EQ(CutFlagAt(ctx, (first.startColumn + first.endColumn) / 2), kTentativeCut);
}

TEST_F(CutMarkingTest, WeakMarkWiderThanTheLineHeightInANumberIsCut) {
  // A number whose first pass put a hyphen and the next digit into one cell
  // read as a mark: a weak mark that wide is cut like a weak digit; a weak
  // mark of a character's width is left alone.
  struct Case {
    const char* name;
    int markWidth;
    int score;
    bool cut;
  };
  const Case kCases[] = {
      {"wide weak mark", 30, 800, true},
      {"wide well-read mark", 30, 300, false},
      {"narrow weak mark", 12, 800, false},
  };
  for (const Case& c : kCases) {
    LineImage img(30, 70);
    img.Fill(2, 5, 13, 24);                            // digit
    img.Fill(18, 14, 25, 16);                          // hyphen
    if (c.markWidth > 12) img.Fill(30, 5, 41, 24);     // digit joined to it
    const int markEnd = 18 + c.markWidth - 1;
    img.Fill(markEnd + 4, 5, markEnd + 15, 24);        // digit
    const std::vector<FirstPassChar> chars = {{u'1', 2, 5, 12, 20, 80},
                                              {u'*', 18, 5, c.markWidth, 20, 80},
                                              {u'2', markEnd + 4, 5, 12, 20, 80}};
    LineFixture f(std::move(img), chars, 6, 0, 20);
    ASSERT_EQ(f.initResult, 1) << c.name;
    LineContext* ctx = f.ctx.get();
    ctx->lineHeight = 20;
    ctx->charHeight = 20;
    for (uint64_t i = 0; i < ctx->path.count; ++i) ctx->path.items[i].score = 100;
    ctx->path.items[1].score = c.score;
    EXPECT_EQ(AddCutsInWeakChars(ctx), c.cut ? -1 : 1) << c.name;
    EXPECT_EQ(ctx->path.items[1].status == 20, !c.cut) << c.name;
  }
}

TEST_F(CutMarkingTest, AHyphenJoinedToAWeakCharacterIsCutOff) {
  // A weak cell: a digit (columns 2..15) with a 12-column stroke joined to
  // its right; only a thin stroke across the middle of the ink is a hyphen.
  struct Case {
    const char* name;
    int strokeTop, strokeBottom;  // rows of the stroke (0: none)
    bool cut;                     // a cut after column 15
  };
  const Case kCases[] = {
      {"a hyphen across the middle", 13, 15, true},
      {"a bar along the top", 5, 7, false},
      {"a thick block", 9, 20, false},
      {"no stroke", 0, 0, false},
  };
  for (const Case& c : kCases) {
    LineImage img(30, 60);
    img.Fill(2, 5, 15, 24);
    if (c.strokeBottom > 0) img.Fill(16, c.strokeTop, 27, c.strokeBottom);
    img.Fill(32, 5, 45, 24);
    const std::vector<FirstPassChar> chars = {{u'4', 2, 5, 26, 20, 80}, {u'2', 32, 5, 14, 20, 80}};
    LineFixture f(std::move(img), chars, 6, 0, 20);
    ASSERT_EQ(f.initResult, 1) << c.name;
    LineContext* ctx = f.ctx.get();
    ctx->lineHeight = 20;
    ctx->charHeight = 20;
    ctx->path.items[0].score = 800;
    ctx->path.items[1].score = 100;
    AddCutsInWeakChars(ctx);
    EXPECT_EQ(CutFlagAt(ctx, 15) == kTentativeCut, c.cut) << c.name;
  }
}

TEST_F(CutMarkingTest, WellReadCharactersBesideBlankColumnsAreKept) {
  auto f = Glyphs(u"abc", 10, 0);
  ASSERT_EQ(f->initResult, 1);
  LineContext* ctx = f->ctx.get();
  for (uint64_t i = 0; i < ctx->path.count; ++i) ctx->path.items[i].score = 100;
  EXPECT_EQ(AddCutsInWeakChars(ctx), 1);
  for (uint64_t i = 0; i < ctx->path.count; ++i) EXPECT_EQ(ctx->path.items[i].status, 20);
}

TEST_F(CutMarkingTest, RefineCharPitchFixesEndsAndTakesBackSpacesBesideAOne) {
  LineImage img(30, 80);
  img.Fill(2, 5, 13, 24);
  img.Fill(20, 5, 23, 24);
  std::vector<FirstPassChar> chars = {{u'a', 2, 5, 12, 20, 80}, {u' ', 0, 0, 0, 0, 0}, {u'1', 18, 5, 6, 20, 80}};
  LineFixture f(std::move(img), chars, 10, 0, 20);
  ASSERT_EQ(f.initResult, 1);
  LineContext* ctx = f.ctx.get();
  ctx->path.items[0].status = 100;
  RefineCharPitch(ctx);
  EXPECT_EQ(CutFlagAt(ctx, ctx->path.items[0].endColumn), kFixedCut);
  EXPECT_EQ(CutFlagAt(ctx, ctx->path.items[1].endColumn), kNoCut);  // narrow space before a '1'
  EXPECT_EQ(CutFlagAt(ctx, ctx->path.items[2].endColumn), kFixedCut);
  EXPECT_EQ(ctx->charPitch, 12);
}

TEST_F(CutMarkingTest, CjkSamplesGiveThePitchAndHeight) {
  auto f = Glyphs(u"ab", 10, 0);
  ASSERT_EQ(f->initResult, 1);
  LineContext* ctx = f->ctx.get();
  ctx->charPitch = 5;
  ctx->cjkCharHeight = 20;
  ctx->sampleCount = 2;
  ctx->samples[0].leadingCode = u'中';
  ctx->samples[0].box = InkBox{0, 0, 21, 23, 22, 24, 10};
  ctx->samples[1].leadingCode = u'文';
  ctx->samples[1].box = InkBox{0, 0, 23, 25, 24, 26, 11};
  EXPECT_TRUE(EstimateCharSize(ctx));
  EXPECT_EQ(ctx->charPitch, 23);
  EXPECT_EQ(ctx->cjkCharHeight, 25);
  ctx->sampleCount = 0;
  ctx->charPitch = 5;
  EXPECT_FALSE(EstimateCharSize(ctx));
  EXPECT_EQ(ctx->charPitch, 25);  // raised to the CJK height
}

}  // namespace
}  // namespace engine
