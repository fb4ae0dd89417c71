#include "engine/fields/second_pass/segmentation_decoders.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/fields/second_pass/decoder_scores.h"
#include "engine/recognition/ngram.h"
#include "tests/engine/field_line_fixture.h"
#include "tests/engine/model_bytes.h"

namespace engine {
namespace {

using testsupport::Answer;
using testsupport::FirstPassChar;
using testsupport::FitLineGeometry;
using testsupport::LineFixture;
using testsupport::LineImage;
using testsupport::PathText;
using testsupport::Script;

using Candidates = std::vector<std::pair<char16_t, int>>;

// A 40-row line of solid glyphs (rows 10..29) at the given column ranges,
// ending at the last glyph; a fixed cut after every glyph; line geometry
// that fits the glyphs exactly.
std::unique_ptr<LineFixture> GlyphLine(const std::vector<std::pair<int, int>>& glyphs, int field, int isCjk,
                                       const Lexicon* latin = nullptr, const Lexicon* chinese = nullptr) {
  LineImage img(40, glyphs.back().second + 1);
  std::vector<FirstPassChar> chars;
  for (const auto& g : glyphs) {
    img.Fill(g.first, 10, g.second, 29);
    chars.push_back({isCjk ? u'中' : u'x', g.first, 10, g.second - g.first + 1, 20, 80});
  }
  auto f = std::make_unique<LineFixture>(std::move(img), chars, field, isCjk, 20, latin, chinese);
  LineContext* ctx = f->ctx.get();
  for (const auto& g : glyphs) SetCutFlag(ctx, g.second, kFixedCut);
  ctx->cutsAdded = static_cast<int>(glyphs.size());
  FitLineGeometry(ctx);
  for (uint64_t i = 0; i < ctx->path.count; ++i) ctx->path.items[i].status = 0;
  return f;
}

// The scripted classifier answers by the width of the strip it is shown.
void ScriptByWidth(std::map<int, Candidates> byWidth, Candidates otherwise = {{u'm', 950}}) {
  Script() = [byWidth, otherwise](const uint8_t*, int, int width, uint16_t* codes, int32_t* scores, int maxCount) {
    auto it = byWidth.find(width);
    return Answer(it != byWidth.end() ? it->second : otherwise, codes, scores, maxCount);
  };
}

// Marks path item i as a character the first pass confirmed over columns
// [start, end].
void ConfirmItem(LineContext* ctx, int i, int start, int end, char16_t code) {
  ctx->path.items[i].startColumn = start;
  ctx->path.items[i].endColumn = end;
  ctx->path.items[i].status = 1;
  ctx->path.items[i].code = code;
}

class DecoderTest : public ::testing::Test {
 protected:
  void TearDown() override { Script() = nullptr; }
};

TEST_F(DecoderTest, LineWithOneCutGivesOneCharacter) {
  ScriptByWidth({}, {{u'k', 100}, {u'h', 300}});
  for (int decoder = 0; decoder < 3; ++decoder) {
    auto f = GlyphLine({{0, 24}}, 10, decoder == 0 ? 1 : 0);
    LineContext* ctx = f->ctx.get();
    if (decoder == 0) ScriptByWidth({}, {{u'中', 100}});
    if (decoder == 0) { ASSERT_EQ(DecodeCjkLine(nullptr, ctx), 1); }
    if (decoder == 1) { ASSERT_EQ(DecodeLatinLineA(nullptr, ctx), 1); }
    if (decoder == 2) { ASSERT_EQ(DecodeLatinLineB(nullptr, ctx), 1); }
    ASSERT_EQ(ctx->path.count, 1u) << decoder;
    EXPECT_EQ(ctx->path.items[0].startColumn, 0);
    EXPECT_EQ(ctx->path.items[0].endColumn, 24);
    EXPECT_EQ(ctx->decoderRuns, 1);
    ScriptByWidth({}, {{u'k', 100}, {u'h', 300}});
  }
}

TEST_F(DecoderTest, LineWithoutCutsGivesAnEmptyPath) {
  ScriptByWidth({}, {{u'k', 100}});
  auto f = GlyphLine({{0, 24}}, 10, 0);
  SetCutFlag(f->ctx.get(), 24, kNoCut);
  ASSERT_EQ(DecodeLatinLineA(nullptr, f->ctx.get()), 1);
  EXPECT_EQ(f->ctx->path.count, 0u);
}

TEST_F(DecoderTest, BeamsFollowTheCutFlagsNotTheRunningCount) {
  // Glyphs 21 columns wide, 3 blank columns apart: strips of 21 and 24.
  for (int drift : {0, 1, 99}) {
    ScriptByWidth({{21, {{u'a', 50}}}, {24, {{u'b', 50}}}});
    auto f = GlyphLine({{0, 20}, {24, 44}, {48, 68}}, 10, 0);
    f->ctx->cutsAdded = drift;
    ASSERT_EQ(DecodeLatinLineA(nullptr, f->ctx.get()), 1);
    EXPECT_EQ(PathText(f->ctx.get()), u"abb") << drift;
  }
}

TEST_F(DecoderTest, AtSignMakesAnEmailLineAndItsAbsenceANote) {
  struct Case {
    int decoder;  // 1 = A, 2 = B
    int field;
    char16_t middle;
    int fieldAfter;
    int firstStep = 0;  // the first step's type of the line (0: none, a line read on trial)
  };
  const Case kCases[] = {
      {1, 10, u'@', 7}, {1, 7, u'n', 13}, {1, 3, u'@', 3},  // decoder A leaves a landline alone
      {2, 10, u'@', 7}, {2, 7, u'n', 13}, {2, 3, u'@', 7},
      // a web line an earlier decoder's stray '@' made an e-mail line is a web line again
      {2, 7, u'n', 8, 8}, {1, 7, u'n', 8, 8},
      // not a note read as a web line on trial, nor an e-mail line
      {2, 7, u'n', 13, 13}, {2, 7, u'n', 13, 7},
  };
  for (const Case& c : kCases) {
    ScriptByWidth({{21, {{u'a', 50}}}, {24, {{c.middle, 40}}}, {25, {{u'b', 50}}}});
    auto f = GlyphLine({{0, 20}, {24, 44}, {49, 69}}, c.field, 0);
    f->ctx->firstStepCode = static_cast<uint8_t>(c.firstStep);
    if (c.decoder == 1) { ASSERT_EQ(DecodeLatinLineA(nullptr, f->ctx.get()), 1); }
    if (c.decoder == 2) { ASSERT_EQ(DecodeLatinLineB(nullptr, f->ctx.get()), 1); }
    EXPECT_EQ(PathText(f->ctx.get()), std::u16string(u"a") + c.middle + u"b");
    EXPECT_EQ(f->ctx->fieldCode, c.fieldAfter) << c.decoder << " " << c.field << " " << c.firstStep;
  }
}

TEST_F(DecoderTest, CjkDecoderNeverChangesTheFieldCode) {
  ScriptByWidth({}, {{u'@', 50}});
  auto f = GlyphLine({{0, 24}}, 7, 1);
  ASSERT_EQ(DecodeCjkLine(nullptr, f->ctx.get()), 1);
  EXPECT_EQ(f->ctx->fieldCode, 7);
}

TEST_F(DecoderTest, WideGapAfterAFixedCutKeepsOnlyTheBestReadingBeforeIt) {
  // Two 20-column glyphs; the first reads 'x' (distance 0) or 'z' (20), the
  // second 'k'. "ZK" is a word: over a narrow gap the word wins; over a gap
  // wider than a third of the character height the decoder keeps only 'x'.
  testsupport::WordList words({u"ZK"});
  struct Case {
    int gap;
    std::u16string path;
  };
  const Case kCases[] = {{5, u"zk"}, {12, u"xk"}};
  for (const Case& c : kCases) {
    const int second = 20 + c.gap;
    ScriptByWidth({{20, {{u'x', 0}, {u'z', 20}}}, {c.gap + 20, {{u'k', 0}}}});
    auto f = GlyphLine({{0, 19}, {second, second + 19}}, 10, 0, &words.lexicon);
    ASSERT_EQ(DecodeLatinLineA(nullptr, f->ctx.get()), 1);
    EXPECT_EQ(PathText(f->ctx.get()), c.path) << c.gap;
  }
}

TEST_F(DecoderTest, ConfirmedCharacterIsKeptWithDistance200Or500) {
  ScriptByWidth({}, {{u'm', 100}});
  auto f = GlyphLine({{0, 20}, {24, 44}}, 10, 0);
  LineContext* ctx = f->ctx.get();
  // First-pass characters over exactly the two segments.
  ConfirmItem(ctx, 0, 0, 20, u'Q');
  ConfirmItem(ctx, 1, 21, 44, u'R');
  ASSERT_EQ(DecodeLatinLineA(nullptr, ctx), 1);
  ASSERT_EQ(PathText(ctx), u"QR");
  EXPECT_EQ(ctx->path.items[0].score, 200);
  EXPECT_EQ(ctx->path.items[1].score, 500);  // ends the line
}

TEST_F(DecoderTest, AConfirmedLetterOfANumberLineIsReadAgainAmongTheDigits) {
  struct Case {
    const char* name;
    int field;
    char16_t confirmed;
    const char16_t* want;
  };
  const Case kCases[] = {
      {"a 7 the first pass read as p, telephone", kHintTelephone, u'p', u"17"},
      {"the same in a mobile number", kHintMobile, u'p', u"17"},
      {"a capital in a fax number", kHintFax, u'T', u"17"},
      {"a confirmed digit stays", kHintTelephone, u'9', u"19"},
      {"a company line keeps its confirmed letter", kHintCompany, u'p', u"1p"},
  };
  for (const Case& c : kCases) {
    ScriptByWidth({{21, {{u'1', 300}}}, {24, {{u'7', 300}}}});
    auto f = GlyphLine({{0, 20}, {24, 44}}, c.field, 0);
    LineContext* ctx = f->ctx.get();
    ConfirmItem(ctx, 1, 21, 44, c.confirmed);
    ASSERT_EQ(DecodeLatinLineA(nullptr, ctx), 1) << c.name;
    EXPECT_EQ(PathText(ctx), std::u16string(c.want)) << c.name;
  }
}

TEST_F(DecoderTest, AConfirmedTOrFThatIsAPlainBarReadsL) {
  ScriptByWidth({}, {{u'm', 100}});
  struct Case {
    const char* name;
    char16_t confirmed;
    const char16_t* want;
  };
  const Case kCases[] = {
      {"a plain bar confirmed as t", u't', u"lR"},
      {"a plain bar confirmed as f", u'f', u"lR"},
      {"other confirmed letters stay", u'I', u"IR"},
  };
  for (const Case& c : kCases) {
    // A bar four columns wide and twenty rows tall, then a wide glyph.
    auto f = GlyphLine({{0, 3}, {8, 28}}, 10, 0);
    LineContext* ctx = f->ctx.get();
    ConfirmItem(ctx, 0, 0, 3, c.confirmed);
    ConfirmItem(ctx, 1, 4, 28, u'R');
    ASSERT_EQ(DecodeLatinLineA(nullptr, ctx), 1) << c.name;
    EXPECT_EQ(PathText(ctx), std::u16string(c.want)) << c.name;
  }
}

// Binds a character model that knows 明 as common (log10 -3) and its rare
// look-alike 眀 (-7) for its lifetime, and restores the binding it found.
struct BoundRareLookAlikeModel {
  NgramModel saved = BoundNgramModel;
  std::vector<uint8_t> bytes;
  BoundRareLookAlikeModel() {
    testsupport::Bytes b;
    b.I32(2).I32(0);
    for (int i = 0; i < 255; ++i) b.F32(-1.0f - 0.05f * static_cast<float>(i));  // level 40: -3, 120: -7
    for (int i = 0; i < 255; ++i) b.F32(0.0f);
    for (int i = 0; i < 255; ++i) b.F32(-0.5f);
    b.U16(0x660E).U8(40).U8(255).I32(2147483647).I32(-1);   // 明
    b.U16(0x7720).U8(120).U8(255).I32(2147483647).I32(-1);  // 眀
    bytes = b.v;
    EXPECT_EQ(BindNgramModel(bytes.data(), static_cast<int>(bytes.size())), 1);
  }
  ~BoundRareLookAlikeModel() { BoundNgramModel = saved; }
};

TEST_F(DecoderTest, CjkDecoderTakesTheCommonLookAlikeOfARareUnsureReading) {
  struct Case {
    const char* name;
    Candidates answer;
    char16_t want;
  };
  const Case kCases[] = {
      {"an unsure rare reading gives way", {{u'眀', 500}, {u'明', 540}}, u'明'},
      {"a clearly better rare shape stays", {{u'眀', 100}, {u'明', 400}}, u'眀'},
      {"a common reading stays", {{u'明', 500}, {u'眀', 540}}, u'明'},
  };
  BoundRareLookAlikeModel model;
  for (const Case& c : kCases) {
    ScriptByWidth({}, c.answer);
    auto f = GlyphLine({{0, 24}}, 10, 1);
    ASSERT_EQ(DecodeCjkLine(nullptr, f->ctx.get()), 1);
    EXPECT_EQ(PathText(f->ctx.get()), std::u16string(1, c.want)) << c.name;
  }
}

TEST_F(DecoderTest, DecoderBSplitsACellAtABlankColumnWithoutThePieceCharge) {
  // The earlier reading holds one cell over two glyphs two blank columns
  // apart, read 'x' at 500; each glyph alone reads at 250. A cut through
  // ink would have to beat the whole by the piece charge; a cut in the blank
  // columns parts no stroke and is not charged.
  struct Case {
    const char* name;
    int secondStart;  // the blank columns run from 15 to secondStart - 1
    int cut;          // the tentative cut column
    std::u16string path;
  };
  const Case kCases[] = {
      {"cut in the blank columns", 17, 15, u"ab"},
      {"cut through ink", 15, 14, u"x"},
  };
  for (const Case& c : kCases) {
    LineImage img(40, 35);
    img.Fill(0, 10, 14, 29);
    img.Fill(c.secondStart, 10, 33, 29);
    const std::vector<FirstPassChar> chars = {{u'x', 0, 10, 34, 20, 80}};
    LineFixture f(std::move(img), chars, 10, 0, 20);
    ASSERT_EQ(f.initResult, 1) << c.name;
    LineContext* ctx = f.ctx.get();
    SetCutFlag(ctx, 34, kFixedCut);  // the cell's end, one column after its ink
    SetCutFlag(ctx, c.cut, kTentativeCut);
    ctx->cutsAdded = 2;
    FitLineGeometry(ctx);
    ctx->path.items[0].status = 0;
    ScriptByWidth({{c.cut + 1, {{u'a', 250}}}, {34 - c.cut, {{u'b', 250}}}, {35, {{u'x', 500}}}});
    ASSERT_EQ(DecodeLatinLineB(nullptr, ctx), 1);
    EXPECT_EQ(PathText(ctx), c.path) << c.name;
  }
}

TEST_F(DecoderTest, DecoderBChargesANarrowPieceAsMuchAsAWholeLetter) {
  // One earlier cell over solid ink, read 'x' badly, with cuts after columns
  // 9 and 14. Every segment cuts the cell, so each pays the piece charge; a
  // sliver five columns wide must not pay less for being narrow, or "tfa"
  // (a stem, a sliver of it, a bowl) beats "ta" only by cutting more.
  struct Case {
    const char* name;
    int joinedDistance;  // the reading of the sliver and the bowl together
    std::u16string path;
  };
  const Case kCases[] = {
      {"the sliver joins the bowl it belongs to", 500, u"ta"},
      {"the three pieces stay when the joined reading is poor", 2000, u"tfa"},
  };
  for (const Case& c : kCases) {
    LineImage img(40, 35);
    img.Fill(0, 10, 33, 29);
    const std::vector<FirstPassChar> chars = {{u'x', 0, 10, 34, 20, 80}};
    LineFixture f(std::move(img), chars, 10, 0, 20);
    ASSERT_EQ(f.initResult, 1) << c.name;
    LineContext* ctx = f.ctx.get();
    SetCutFlag(ctx, 34, kFixedCut);
    SetCutFlag(ctx, 9, kTentativeCut);
    SetCutFlag(ctx, 14, kTentativeCut);
    ctx->cutsAdded = 3;
    FitLineGeometry(ctx);
    ctx->path.items[0].status = 0;
    ScriptByWidth({{10, {{u't', 400}}},
                   {5, {{u'f', 300}}},
                   {20, {{u'a', 400}}},
                   {25, {{u'a', c.joinedDistance}}},
                   {15, {{u'k', 2000}}},
                   {35, {{u'x', 2000}}}});
    ASSERT_EQ(DecodeLatinLineB(nullptr, ctx), 1);
    EXPECT_EQ(PathText(ctx), c.path) << c.name;
  }
}

TEST_F(DecoderTest, WordConfirmationLeavesOutTheClosingMarkAndBadlyReadLetters) {
  // "com" then a mark: the word list confirms the letters that look like
  // their codes; neither the mark after the word nor a letter read at 1,000
  // or worse (a cell of two joined letters) is confirmed.
  testsupport::WordList words({u"COM"});
  struct Case {
    int mDistance;
    std::vector<int> status;  // c, o, m, mark, n
  };
  const Case kCases[] = {
      {300, {1, 1, 1, 0, 0}},
      {1200, {1, 1, 0, 0, 0}},
  };
  for (const Case& c : kCases) {
    // Segments (blank columns go to the next) of widths 20, 24, 25, 12, 23.
    ScriptByWidth({{20, {{u'c', 50}}}, {24, {{u'o', 50}}}, {25, {{u'm', c.mDistance}}}, {12, {{u'_', 2000}}},
                   {23, {{u'n', 50}}}},
                  {{u'w', 3000}});
    auto f = GlyphLine({{0, 19}, {23, 43}, {47, 68}, {72, 80}, {84, 103}}, 7, 0, &words.lexicon);
    ASSERT_EQ(DecodeLatinLineA(nullptr, f->ctx.get()), 1);
    ASSERT_EQ(PathText(f->ctx.get()), u"com_n") << c.mDistance;
    for (size_t i = 0; i < c.status.size(); ++i) {
      EXPECT_EQ(f->ctx->path.items[i].status, c.status[i]) << c.mDistance << " at " << i;
    }
  }
}

TEST_F(DecoderTest, AFlatStrokeInANumberIsItsHyphen) {
  // Two digits with a flat stroke across the middle between them; the
  // classifier, scaling the stroke's strip to its ink box, reads it '*'.
  struct Case {
    const char* name;
    int field;
    std::u16string path;
  };
  const Case kCases[] = {
      {"a mobile number", 6, u"4-4"},
      {"a landline", 3, u"4-4"},
  };
  for (const Case& c : kCases) {
    LineImage img(40, 44);
    img.Fill(0, 10, 14, 29);
    img.Fill(18, 18, 25, 20);
    img.Fill(29, 10, 43, 29);
    const std::vector<FirstPassChar> chars = {
        {u'4', 0, 10, 15, 20, 80}, {u'*', 15, 10, 13, 20, 80}, {u'4', 28, 10, 16, 20, 80}};
    LineFixture f(std::move(img), chars, c.field, 0, 20);
    ASSERT_EQ(f.initResult, 1) << c.name;
    LineContext* ctx = f.ctx.get();
    for (int cut : {14, 27, 43}) SetCutFlag(ctx, cut, kFixedCut);
    ctx->cutsAdded = 3;
    FitLineGeometry(ctx);
    ScriptByWidth({{15, {{u'4', 100}}}, {16, {{u'4', 100}}}, {13, {{u'*', 300}}}});
    ASSERT_EQ(DecodeLatinLineA(nullptr, ctx), 1) << c.name;
    EXPECT_EQ(PathText(ctx), c.path) << c.name;
  }
}

TEST_F(DecoderTest, ANameLinePrefersAGivenNameCharacterAmongCloseReadings) {
  // Three name characters; the last reads 惫 a little better than 慧.
  struct Case {
    const char* name;
    int field;
    Candidates last;
    char16_t want;
  };
  const Case kCases[] = {
      {"a close given-name reading wins in a name", 0, {{u'惫', 883}, {u'慧', 926}}, u'慧'},
      {"a clearly better reading stays", 0, {{u'惫', 500}, {u'慧', 926}}, u'惫'},
      {"other lines are left alone", 10, {{u'惫', 883}, {u'慧', 926}}, u'惫'},
  };
  for (const Case& c : kCases) {
    ScriptByWidth({{25, {{u'范', 300}}}, {24, {{u'娟', 300}}}, {26, c.last}}, {{u'口', 1400}});
    auto f = GlyphLine({{0, 24}, {25, 48}, {49, 74}}, c.field, 1);
    ASSERT_EQ(DecodeCjkLine(nullptr, f->ctx.get()), 1) << c.name;
    const std::u16string text = PathText(f->ctx.get());
    ASSERT_EQ(text.size(), 3u) << c.name;
    EXPECT_EQ(text[2], c.want) << c.name;
  }
}

TEST_F(DecoderTest, ANumberUnitAfterItsDigitBeatsItsLookAlike) {
  // A digit (15 columns) and a unit (25 columns) of an address; the unit
  // reads better as its look-alike, by more than the unit's place after a
  // number in the word scores makes up.
  struct Case {
    const char* name;
    int field;
    Candidates first;
    Candidates second;
    std::u16string want;
  };
  const Case kCases[] = {
      {"a unit after a digit", 11, {{u'2', 300}}, {{u'屋', 500}, {u'层', 640}}, u"2层"},
      {"a unit after a digit", 11, {{u'7', 300}}, {{u'搂', 500}, {u'楼', 640}}, u"7楼"},
      {"a clearly better look-alike stays", 11, {{u'2', 300}}, {{u'屋', 200}, {u'层', 640}}, u"2屋"},
      {"no digit before it", 11, {{u'中', 300}}, {{u'屋', 500}, {u'层', 640}}, u"中屋"},
      {"a name line", 0, {{u'2', 300}}, {{u'屋', 500}, {u'层', 640}}, u"2屋"},
  };
  for (const Case& c : kCases) {
    ScriptByWidth({{15, c.first}, {25, c.second}}, {{u'口', 1400}});
    auto f = GlyphLine({{0, 14}, {15, 39}}, c.field, 1);
    ASSERT_EQ(DecodeCjkLine(nullptr, f->ctx.get()), 1) << c.name;
    EXPECT_EQ(PathText(f->ctx.get()), c.want) << c.name;
  }
}

TEST_F(DecoderTest, ANarrowStemBesideADigitIsReadAmongTheDigitsToo) {
  // A narrow stem (6 columns) right after a cell the first pass read as a
  // digit; read with every class it matches Chinese radicals best, with the
  // digits alone it is a 1. After a Chinese reading it is not read so.
  struct Case {
    const char* name;
    char16_t before;  // the first reading of the cell before it
    char16_t want;
  };
  const Case kCases[] = {
      {"beside a digit", u'4', u'1'},
      {"beside a Chinese reading", u'中', u'守'},
  };
  for (const Case& c : kCases) {
    auto f = GlyphLine({{0, 14}, {15, 20}}, 11, 1);
    LineContext* ctx = f->ctx.get();
    ctx->path.items[0].code = c.before;
    const CharClassifier* classifier = &f->classifier;
    Script() = [classifier](const uint8_t*, int, int width, uint16_t* codes, int32_t* scores, int maxCount) {
      if (width == 15) return Answer({{u'4', 300}}, codes, scores, maxCount);
      if (width != 6) return Answer({{u'口', 1400}}, codes, scores, maxCount);
      if (classifier->charset == kCharsetDigits) return Answer({{u'1', 400}, {u'7', 700}}, codes, scores, maxCount);
      return Answer({{u'守', 450}, {u'亻', 460}}, codes, scores, maxCount);
    };
    ASSERT_EQ(DecodeCjkLine(nullptr, ctx), 1) << c.name;
    const std::u16string text = PathText(ctx);
    ASSERT_EQ(text.size(), 2u) << c.name;
    EXPECT_EQ(text[1], c.want) << c.name;
  }
}

TEST_F(DecoderTest, APieceCutOffADigitIsNoDigitOrMark) {
  // A 1 with a foot serif (stem columns 5..9, foot 1..14 on rows 10..12 at
  // the line's foot): a cut after column 12 parts the foot's last two
  // columns. Read alone they pass for a stop, a 1 or an L, and the whole 1
  // reads far worse than its stem: without the rule, or with the charge
  // taken over the piece's own narrow width only, the stem and the stop win.
  LineImage img(40, 16);
  img.Fill(5, 10, 9, 29);
  img.Fill(1, 10, 14, 12);
  std::vector<FirstPassChar> chars = {{u'1', 0, 10, 16, 20, 80}};
  auto f = std::make_unique<LineFixture>(std::move(img), chars, 11, 1, 20);
  LineContext* ctx = f->ctx.get();
  SetCutFlag(ctx, 12, kTentativeCut);
  SetCutFlag(ctx, 15, kFixedCut);
  FitLineGeometry(ctx);
  ctx->path.items[0].status = 0;
  ScriptByWidth({{16, {{u'1', 1100}}}, {13, {{u'1', 300}}}, {3, {{u'.', 50}, {u'1', 60}, {u'L', 70}}}});
  ASSERT_EQ(DecodeCjkLine(nullptr, ctx), 1);
  EXPECT_EQ(PathText(ctx), u"1");
}

TEST(InsertBest, KeepsTheBestInOrderAndEqualScoresAfterHeldOnes) {
  DecoderNode beam[3]{};
  int count = 0;
  auto node = [](int score, uint16_t code) {
    DecoderNode n{};
    n.score = score;
    n.code = code;
    return n;
  };
  const DecoderNode first[] = {node(-10, 'a'), node(-5, 'b')};
  InsertBest(beam, &count, first, 2, 3);
  const DecoderNode second[] = {node(-5, 'c'), node(-1, 'd'), node(-20, 'e')};
  InsertBest(beam, &count, second, 3, 3);
  ASSERT_EQ(count, 3);
  EXPECT_EQ(beam[0].code, 'd');
  EXPECT_EQ(beam[1].code, 'b');
  EXPECT_EQ(beam[2].code, 'c');
}

TEST(RemoveDuplicateCodes, LaterRepeatsGo) {
  CandidateList list{};
  const uint16_t codes[] = {'a', 'b', 'a', 'c', 'b'};
  for (int i = 0; i < 5; ++i) {
    list.codes[i] = codes[i];
    list.distances[i] = i * 10;
  }
  list.count = 5;
  RemoveDuplicateCodes(&list);
  ASSERT_EQ(list.count, 3);
  EXPECT_EQ(list.codes[2], 'c');
  EXPECT_EQ(list.distances[2], 30);
}

TEST(DecoderScores, WordShapeTailAndTransition) {
  auto word = [](const std::u16string& s) {
    TinyString t;
    for (char16_t c : s) t.push_back(c);
    return t;
  };
  EXPECT_EQ(WordShapeScore(word(u"a"), 10), -50);
  EXPECT_EQ(WordShapeScore(word(u"00"), 10), 100);
  EXPECT_EQ(WordShapeScore(word(u"中文"), 10), 60);
  EXPECT_EQ(WordShapeScore(word(u"ab"), 10), 15);
  EXPECT_EQ(WordShapeScore(word(u"aB"), 11), 0);
  EXPECT_EQ(WordShapeScore(word(u".."), 10), -1000);
  EXPECT_EQ(WordShapeScore(word(u"1F"), 11), 50);
  EXPECT_EQ(WordTailScore(word(u"12号"), nullptr, nullptr, true), 5);
  EXPECT_EQ(WordTailScore(word(u"A座"), nullptr, nullptr, false), 5);
  testsupport::WordList latin({u"CHINA"});
  EXPECT_EQ(WordTailScore(word(u"China"), &latin.lexicon, nullptr, false), 5);
  EXPECT_EQ(TransitionScore('0', '0', 10, false), 100);
  EXPECT_EQ(TransitionScore('a', 'B', 13, false), -100);
  EXPECT_EQ(TransitionScore('a', 'B', 10, false), 0);
  EXPECT_EQ(TransitionScore('A', 'b', 10, true), -500);
  EXPECT_EQ(TransitionScore('.', ',', 10, false), -1000);
  EXPECT_EQ(TransitionScore(' ', '@', 7, false), -30);
}

}  // namespace
}  // namespace engine
