#include "engine/fields/second_pass/underscore_cuts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/core/text_vocabulary.h"
#include "engine/fields/classify/recognition_result.h"
#include "tests/engine/field_line_fixture.h"

namespace engine {
namespace {

using testsupport::EvenChars;
using testsupport::LineFixture;
using testsupport::LineImage;

// A 40-row line stored upside down as the engine keeps it: upward row u is
// image row 39 - u. The letters stand from the base line (upward 10) to the
// mean line (upward 25), their foot; an underscore lies just past it.
struct FootCase {
  const char* name;
  int field;
  int strokeLeft, strokeRight;  // columns of the stroke between the letters
  int strokeLow, strokeHigh;    // its upward rows
  bool cut;                     // cut before and after the stroke, none inside
};

// The first reading of a line: text's characters over columns starts[k] ..
// ends[k], each of score 300.
void SetFirstReading(LineContext* ctx, const std::u16string& text, const int* starts, const int* ends) {
  ctx->path.count = 0;
  for (size_t k = 0; k < text.size(); ++k) {
    S_Character ch{};
    ch.code = text[k];
    ch.startColumn = starts[k];
    ch.endColumn = ends[k];
    ch.score = 300;
    ctx->path.push_back(ch);
  }
}

// The test line of a case: a letter at columns 8..19 and one at 32..43, the
// case's stroke, the metrics above, no cuts, the column ink computed.
std::unique_ptr<LineFixture> StrokeLine(const FootCase& c) {
  LineImage img(40, 60);
  img.Fill(8, 39 - 25, 19, 39 - 10);
  img.Fill(32, 39 - 25, 43, 39 - 10);
  img.Fill(c.strokeLeft, 39 - c.strokeHigh, c.strokeRight, 39 - c.strokeLow);
  auto f = std::make_unique<LineFixture>(std::move(img), EvenChars(u"ab", 0, 30, 0, 40), c.field, 0, 30);
  LineContext* ctx = f->ctx.get();
  testsupport::SetSmallLetterMetrics(ctx);
  ctx->textStart = 0;
  ctx->cutFlags.assign(ctx->cutFlags.size(), kNoCut);
  ComputeColumnInk(ctx);
  return f;
}

TEST(AddUnderscoreCuts, AStrokeAtTheFootBetweenLettersGetsACellOfItsOwn) {
  const FootCase kCases[] = {
      {"an underscore touching both letters", kHintMail, 18, 33, 26, 28, true},
      {"a thin underscore half inside the foot", kHintMail, 18, 33, 24, 25, true},
      {"touching foot serifs are too short", kHintMail, 18, 23, 25, 27, false},
      {"a stroke in the middle band is a hyphen's", kHintMail, 18, 33, 16, 18, false},
      {"a block as thick as a letter is none", kHintMail, 18, 33, 26, 33, false},
      {"a company line has no underscores", kHintCompany, 18, 33, 26, 28, false},
  };
  for (const FootCase& c : kCases) {
    const auto f = StrokeLine(c);
    ASSERT_EQ(f->initResult, 1) << c.name;
    LineContext* ctx = f->ctx.get();
    SetCutFlag(ctx, 25, kFixedCut);  // a first-pass cut through the stroke
    const int runs = AddUnderscoreCuts(ctx);
    EXPECT_EQ(runs, c.cut ? 1 : 0) << c.name;
    if (!c.cut) continue;
    EXPECT_EQ(CutFlagAt(ctx, 19), kFixedCut) << c.name;
    EXPECT_EQ(CutFlagAt(ctx, 31), kFixedCut) << c.name;
    for (int k = 20; k < 31; ++k) EXPECT_EQ(CutFlagAt(ctx, k), kNoCut) << c.name << " column " << k;
  }
}

// The same line: a stroke standing apart from both letters (columns 8..19 and
// 32..43), blank columns on either side of it.
TEST(AddUnderscoreCuts, AnUnderscoreStandingApartIsCutOutToo) {
  const FootCase kCases[] = {
      {"an underscore standing apart", kHintMail, 22, 29, 26, 28, true},
      {"a thin one well under the foot", kHintMail, 22, 29, 32, 33, true},
      {"too short: a stop", kHintMail, 24, 27, 26, 28, false},
      {"a hyphen standing apart is left to the blanks", kHintMail, 22, 29, 16, 18, false},
  };
  for (const FootCase& c : kCases) {
    const auto f = StrokeLine(c);
    ASSERT_EQ(f->initResult, 1) << c.name;
    LineContext* ctx = f->ctx.get();
    EXPECT_EQ(AddUnderscoreCuts(ctx), c.cut ? 1 : 0) << c.name;
    if (!c.cut) continue;
    EXPECT_EQ(CutFlagAt(ctx, c.strokeLeft - 1), kFixedCut) << c.name;
    EXPECT_EQ(CutFlagAt(ctx, c.strokeRight), kFixedCut) << c.name;
    for (int k = c.strokeLeft; k < c.strokeRight; ++k) EXPECT_EQ(CutFlagAt(ctx, k), kNoCut) << c.name << " column " << k;
  }
}

TEST(AddHyphenCuts, AStrokeInTheMiddleTouchingALetterGetsACellOfItsOwn) {
  // The same line: a stroke from column strokeLeft to 33 touching the letter
  // at columns 32..43 (the first letter ends at 19, a blank column after it).
  const FootCase kCases[] = {
      {"a hyphen touching the next letter", kHintMail, 21, 33, 16, 18, true},
      {"in a web line too", kHintWeb, 21, 33, 16, 18, true},
      {"a stroke at the foot is no hyphen", kHintMail, 21, 33, 24, 26, false},
      {"a stroke at the small letters' top is none", kHintWeb, 21, 33, 10, 12, false},
      {"too short: the crossing of an x", kHintMail, 28, 33, 16, 18, false},
      {"a company line has no hyphen cuts", kHintCompany, 21, 33, 16, 18, false},
  };
  for (const FootCase& c : kCases) {
    const auto f = StrokeLine(c);
    ASSERT_EQ(f->initResult, 1) << c.name;
    LineContext* ctx = f->ctx.get();
    EXPECT_EQ(AddHyphenCuts(ctx), c.cut ? 1 : 0) << c.name;
    if (!c.cut) continue;
    EXPECT_EQ(CutFlagAt(ctx, c.strokeLeft - 1), kFixedCut) << c.name;
    EXPECT_EQ(CutFlagAt(ctx, 31), kFixedCut) << c.name;
  }
}

// A line of two words' letters (columns 8..19 and 32..43, small or rising
// above the x-height) with a stroke in the middle band (upward 16 to
// strokeHigh) from column 18 to strokeRight touching them, read first as
// text: the first reading's characters cover columns 0..25 and 26..59. A
// stroke to the line's last column has no letter after it; one from column
// strokeLeft past 20 stands a blank apart from the first letter.
struct WordStrokeCase {
  const char* name;
  int field;
  std::u16string reading;
  bool tallLeft, tallRight;
  int strokeRight, strokeHigh;
  bool cut;
  int strokeLeft = 18;
};

std::unique_ptr<LineFixture> WordStrokeLine(const WordStrokeCase& c) {
  LineImage img(40, 60);
  img.Fill(8, 39 - 25, 19, 39 - (c.tallLeft ? 2 : 10));
  if (c.strokeRight < 59) img.Fill(32, 39 - 25, 43, 39 - (c.tallRight ? 2 : 10));
  img.Fill(c.strokeLeft, 39 - c.strokeHigh, c.strokeRight, 39 - 16);
  auto f = std::make_unique<LineFixture>(std::move(img), EvenChars(c.reading, 0, 25, 0, 40), c.field, 0, 30);
  LineContext* ctx = f->ctx.get();
  testsupport::SetSmallLetterMetrics(ctx);
  ctx->fieldCode = static_cast<uint8_t>(c.field);
  ctx->textStart = 0;
  ctx->cutFlags.assign(ctx->cutFlags.size(), kNoCut);
  const int starts[] = {0, 26}, ends[] = {25, 59};
  SetFirstReading(ctx, c.reading, starts, ends);
  ComputeColumnInk(ctx);
  return f;
}

TEST(AddHyphenCuts, AHyphenBetweenTheWordsOfAnAddressOrANoteIsCutOut) {
  const WordStrokeCase kCases[] = {
      {"an address's hyphen touching small letters", kHintAddress, u"ab", false, false, 33, 18, true},
      {"a note's hyphen", kNoteFieldCode, u"ab", false, false, 33, 18, true},
      {"an ascender on one side", kHintAddress, u"ab", false, true, 33, 18, true},
      {"a capital's bar between two tall stems", kHintAddress, u"ab", true, true, 33, 18, false},
      {"an e-mail line's stroke between tall stems", kHintMail, u"ab", true, true, 33, 18, true},
      {"a digit's bar in an address number", kHintAddress, u"14", false, false, 33, 18, false},
      {"a number's hyphen a blank after its digit", kHintAddress, u"1a", false, false, 33, 18, false, 21},
      {"a stroke cut off by the crop's end", kHintAddress, u"ab", false, false, 59, 18, false},
      {"a blot less than twice as wide as high", kHintAddress, u"ab", false, false, 27, 20, false},
      {"the same blot in an e-mail line", kHintMail, u"ab", false, false, 27, 20, true},
      {"a title line has no hyphen cuts", kHintTitle, u"ab", false, false, 33, 18, false},
  };
  for (const WordStrokeCase& c : kCases) {
    const auto f = WordStrokeLine(c);
    ASSERT_EQ(f->initResult, 1) << c.name;
    LineContext* ctx = f->ctx.get();
    EXPECT_EQ(AddHyphenCuts(ctx), c.cut ? 1 : 0) << c.name;
    if (!c.cut) continue;
    EXPECT_EQ(CutFlagAt(ctx, 19), kFixedCut) << c.name;
    EXPECT_EQ(CutFlagAt(ctx, std::min(c.strokeRight, 31)), kFixedCut) << c.name;
  }
}

TEST(AddHyphenCuts, ASliverOfTheTouchedLetterStaysWithItInAnAddress) {
  // x-height 15: cuts up to 2 columns inside the letters beside the hyphen
  // (columns 20..31) leave slivers; in an address they go, and one further
  // in stays; an e-mail line keeps its cuts.
  for (const int field : {kHintAddress, kHintMail}) {
    const WordStrokeCase c{"a hyphen", field, u"ab", false, false, 33, 18, true};
    const auto f = WordStrokeLine(c);
    ASSERT_EQ(f->initResult, 1);
    LineContext* ctx = f->ctx.get();
    for (const int k : {14, 18, 33}) SetCutFlag(ctx, k, kTentativeCut);
    ASSERT_EQ(AddHyphenCuts(ctx), 1) << field;
    EXPECT_EQ(CutFlagAt(ctx, 19), kFixedCut) << field;
    EXPECT_EQ(CutFlagAt(ctx, 31), kFixedCut) << field;
    const int sliverCut = field == kHintAddress ? kNoCut : kTentativeCut;
    EXPECT_EQ(CutFlagAt(ctx, 18), sliverCut) << field;
    EXPECT_EQ(CutFlagAt(ctx, 33), sliverCut) << field;
    EXPECT_EQ(CutFlagAt(ctx, 14), kTentativeCut) << field;
  }
}

TEST(AddUnderscoreCuts, NullContext) {
  EXPECT_EQ(AddUnderscoreCuts(nullptr), -1);
  EXPECT_EQ(AddHyphenCuts(nullptr), -1);
}

// A line of four cells read as text (each 13 columns, from column 8 on, 3
// apart): letters from the base line (upward 10) to their foot (upward 25);
// cell 1 holds a stem at stemLeft..stemRight down to upward 28 and a foot
// stroke at strokeLeft..strokeRight (upward 26..28) touching it.
struct JoinedUnderscoreCase {
  const char* name;
  int field;
  std::u16string text;
  int stemLeft, stemRight;
  int strokeLeft, strokeRight;
  std::u16string want;
};

// A block letter in each cell of text but skip and an '@'.
void DrawLetters(LineImage& img, const std::u16string& text, int skip) {
  for (int k = 0; k < 4; ++k) {
    if (k != skip && text[static_cast<size_t>(k)] != u'@') img.Fill(8 + 16 * k, 39 - 25, 20 + 16 * k, 39 - 10);
  }
}

// The fixture of a four-cell line drawn in img, its path read as text, the
// stroke test metrics and the column ink set.
std::unique_ptr<LineFixture> FourCellLine(LineImage img, const std::u16string& text, int field) {
  auto f = std::make_unique<LineFixture>(std::move(img), EvenChars(text, 8, 13, 0, 40), field, 0, 30);
  LineContext* ctx = f->ctx.get();
  testsupport::SetSmallLetterMetrics(ctx);
  ctx->fieldCode = static_cast<uint8_t>(field);
  const int starts[] = {7, 23, 39, 55}, ends[] = {21, 37, 53, 69};
  SetFirstReading(ctx, text, starts, ends);
  ComputeColumnInk(ctx);
  return f;
}

std::unique_ptr<LineFixture> JoinedUnderscoreLine(const JoinedUnderscoreCase& c) {
  LineImage img(40, 80);
  DrawLetters(img, c.text, 1);
  img.Fill(c.stemLeft, 39 - 28, c.stemRight, 39 - 10);
  if (c.strokeRight >= c.strokeLeft) img.Fill(c.strokeLeft, 39 - 28, c.strokeRight, 39 - 26);
  img.Fill(8 + 16 * 3, 39 - 25, 20 + 16 * 3, 39 - 10);
  return FourCellLine(std::move(img), c.text, c.field);
}

TEST(SplitUnderscoresFromLetters, AnUnderscoreJoinedToALettersTailGetsItsOwnCell) {
  // cell 1 spans columns 23..37; x-height 15, so 8 stroke columns are an
  // underscore's and 4 a descender's hook
  const JoinedUnderscoreCase kCases[] = {
      {"before a j's hook", kHintMail, u"ajb@", 33, 36, 23, 34, u"a_jb@"},
      {"after a g's tail", kHintMail, u"agb@", 24, 27, 26, 37, u"ag_b@"},
      {"a descender's own hook", kHintMail, u"ajb@", 33, 36, 29, 34, u"ajb@"},
      {"a stem and no stroke", kHintMail, u"ajb@", 33, 36, 0, -1, u"ajb@"},
      {"an @ read over the ink", kHintMail, u"a@jb", 33, 36, 23, 34, u"a@jb"},
      {"a web line", kHintWeb, u"ajb@", 33, 36, 23, 34, u"ajb@"},
  };
  for (const JoinedUnderscoreCase& c : kCases) {
    const auto f = JoinedUnderscoreLine(c);
    ASSERT_EQ(f->initResult, 1) << c.name;
    LineContext* ctx = f->ctx.get();
    const int split = SplitUnderscoresFromLetters(ctx);
    EXPECT_EQ(testsupport::PathText(ctx), c.want) << c.name;
    EXPECT_EQ(split, c.want == c.text ? 0 : 1) << c.name;
  }
  EXPECT_EQ(SplitUnderscoresFromLetters(nullptr), -1);
}

// A line of four cells as JoinedUnderscoreLine lays them (x-height 15);
// cell `cell` holds a t's stem at columns 49..51 and a stroke (`band`: 'm'
// in the middle of the small letters at 40..48, upward 15..17; 'f' standing
// apart below their foot at 40..52, upward 31..35, lower than an underscore
// the cuts take, its end under the stem; 0 none).
struct MarkInitialCase {
  const char* name;
  int field;
  std::u16string text;
  int cell;
  char band;
  std::u16string want;
};

std::unique_ptr<LineFixture> MarkInitialLine(const MarkInitialCase& c) {
  LineImage img(40, 80);
  DrawLetters(img, c.text, c.cell);
  const int shift = 16 * (c.cell - 2);
  if (c.band == 'm') img.Fill(40 + shift, 39 - 17, 48 + shift, 39 - 15);
  if (c.band == 'f') img.Fill(40 + shift, 39 - 35, 52 + shift, 39 - 31);
  img.Fill(49 + shift, 39 - 25, 51 + shift, 39 - 10);
  return FourCellLine(std::move(img), c.text, c.field);
}

TEST(SplitMarkFromInitial, AMarkReadIntoTheInitialBeforeTheAtGetsItsOwnCell) {
  const MarkInitialCase kCases[] = {
      {"a hyphen touching the initial", kHintMail, u"ab4@", 2, 'm', u"ab-t@"},
      {"an underscore apart below the initial", kHintMail, u"abj@", 2, 'f', u"ab_t@"},
      {"an initial without a stroke", kHintMail, u"abt@", 2, 0, u"abt@"},
      {"a stroke away from the '@'", kHintMail, u"a4b@", 1, 'm', u"a4b@"},
      {"a mark before the cell", kHintMail, u"a-4@", 2, 'm', u"a-4@"},
      {"a web line", kHintWeb, u"ab4@", 2, 'm', u"ab4@"},
  };
  // the stem alone reads as a mark, then t; with the stroke's end below it as y
  testsupport::Script() = [](const uint8_t* pixels, int height, int width, uint16_t* codes, int32_t* scores,
                             int maxCount) {
    bool strokeEnd = false;
    for (int r = 39 - 35; r <= 39 - 31 && r < height; ++r) {
      for (int x = 0; x < width; ++x) strokeEnd = strokeEnd || pixels[r * width + x] == 0;
    }
    if (strokeEnd) return testsupport::Answer({{u'y', 800}, {u't', 900}}, codes, scores, maxCount);
    return testsupport::Answer({{u'!', 800}, {u't', 900}}, codes, scores, maxCount);
  };
  for (const MarkInitialCase& c : kCases) {
    const auto f = MarkInitialLine(c);
    ASSERT_EQ(f->initResult, 1) << c.name;
    LineContext* ctx = f->ctx.get();
    const int split = SplitMarkFromInitial(ctx);
    EXPECT_EQ(testsupport::PathText(ctx), c.want) << c.name;
    EXPECT_EQ(split, c.want == c.text ? 0 : 1) << c.name;
  }
  testsupport::Script() = nullptr;
  EXPECT_EQ(SplitMarkFromInitial(nullptr), -1);
}

}  // namespace
}  // namespace engine
