#include "engine/fields/second_pass/digit_counters.h"

#include "engine/fields/second_pass/field_text_finish.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/engine/field_line_fixture.h"

namespace engine {
namespace {

using testsupport::DecodedLine;
using testsupport::FirstPassChar;
using testsupport::LineFixture;
using testsupport::LineImage;
using testsupport::PathText;

// Drawn digits 16 rows high, top row first, as a brush face's thin strokes
// come out of the binarisation.
const std::vector<std::string> kRing = {
    "...#####...", "..##...##..", ".##.....##.", ".##.....##.", ".##.....##.", ".##.....##.",
    ".##.....##.", ".##.....##.", ".##.....##.", ".##.....##.", ".##.....##.", ".##.....##.",
    ".##.....##.", ".##.....##.", "..##...##..", "...#####...",
};
// A 9 whose bowl is open where it meets the stem and whose tail curls back up.
const std::vector<std::string> kOpenNine = {
    "...#####...", "..##...##..", ".##.....##.", ".##.....##.", ".##.....##.", ".##.....##.",
    "..##....##.", "...###..##.", "........##.", "........##.", "........##.", ".##.....##.",
    ".##.....##.", ".##....##..", "..##..##...", "...####....",
};
// A 3 whose ends carry heavy dots.
const std::vector<std::string> kDottedThree = {
    "..######..", ".##....##.", "###.....##", "###.....##", ".......##.", "......##..",
    ".....##...", "....####..", "......##..", ".......##.", "........##", "###.....##",
    "###.....##", ".##....##.", "..######..", "..........",
};
// A dotted 3 whose broad waist reaches left of its middle on four rows.
const std::vector<std::string> kBroadWaistThree = {
    "..######..", ".##....##.", "###.....##", "###.....##", ".......##.", "....####..",
    "....###...", "...#####..", "....####..", ".......##.", "........##", "###.....##",
    "###.....##", ".##....##.", "..######..", "..........",
};
// A 1 whose heavy flag reaches far left: its stem leaves the left half bare.
const std::vector<std::string> kHeavyFlagOne = {
    "....####.", "..######.", "########.", "#######..", "....####.", "....####.",
    "....####.", "....####.", "....####.", "....####.", "....####.", "....####.",
    "....####.", "....####.", "....####.", "....####.",
};
// A narrow 1 with a flag and a foot.
const std::vector<std::string> kNarrowFootedOne = {
    "..##.", ".###.", "####.", "..##.", "..##.", "..##.", "..##.", "..##.",
    "..##.", "..##.", "..##.", "..##.", "..##.", "..##.", "#####", "#####",
};
const std::vector<std::string> kEight = {
    "..######..", ".##....##.", ".##....##.", ".##....##.", ".##....##.", "..##..##..",
    "...####...", "..##..##..", ".##....##.", ".##....##.", ".##....##.", ".##....##.",
    ".##....##.", ".##....##.", "..######..", "..........",
};
// A 6: one counter low, its upper stroke left of the middle alone.
const std::vector<std::string> kSix = {
    "....####..", "..##......", ".##.......", ".##.......", ".##.......", ".##.......",
    ".##.####..", ".###...##.", ".##....##.", ".##....##.", ".##....##.", ".##....##.",
    ".##....##.", ".##....##.", "..######..", "..........",
};

// A 3 whose heavy upper dot hangs down to its middle arm and closes the
// upper arm; the lower arm lies open on the left.
const std::vector<std::string> kDotClosedThree = {
    "..#######...", ".##.....##..", "###......##.", "###......##.", ".###.....##.", "...###..##..",
    ".....####...", ".......###..", "........###.", ".........##.", ".........###", "###......###",
    "####.....##.", ".###....###.", "..#######...", "............",
};
// An 8 whose thin lower left stroke broke: its lower bowl lies open on the
// left, but its crossing reaches far left of the middle.
const std::vector<std::string> kOpenBowlEight = {
    "..#######...", ".##.....##..", ".##.....##..", ".##.....##..", "..##...##...", "...#####....",
    ".#########..", "..........##", "..........##", "##........##", "##........##", "##........##",
    ".##......##.", "..########..", "............", "............",
};
// A 1 with a heavy flag and a foot as wide as the box: one straight stem
// between them, the flag sloping down from the stem's top.
const std::vector<std::string> kFootedFlagOne = {
    "....###....", "..######...", "#########..", "#########..", "....#####..", "....####...",
    "....####...", "....####...", "....####...", "....####...", "....####...", "....####...",
    "....####...", "....####...", "###########", "###########",
};
// A small serif 3 whose bowls are little more than its right side: a
// straight stroke on the middle rows, under its upper arm.
const std::vector<std::string> kSerifThree = {
    ".########..", "###########", "......####.", "......####.", ".....#####.", ".....####..",
    "....#####..", ".....####..", "......####.", "......####.", "......####.", "......####.",
    "......####.", "......####.", "###########", ".#########.",
};

// A 1 with its flag and foot, one piece.
const std::vector<std::string> kOne = {
    "....##...", "...###...", "..####...", ".#####...", "...###...", "...###...",
    "...###...", "...###...", "...###...", "...###...", "...###...", "...###...",
    "...###...", "...###...", ".#######.", ".#######.",
};
// A 4 whose thin bar broke: its stem, and a piece of its diagonal apart on
// the left, low.
const std::vector<std::string> kBrokenFour = {
    "......###", ".....####", ".....####", ".....####", "......###", "......###",
    "......###", "......###", "..##..###", ".###..###", ".###..###", "......###",
    "......###", "......###", "......###", ".....####",
};
// A 1 with a speck high beside its flag.
const std::vector<std::string> kOneSpeckHigh = {
    ".....###", ".##..###", ".##..###", ".##..###", ".....###", ".....###",
    ".....###", ".....###", ".....###", ".....###", ".....###", ".....###",
    ".....###", ".....###", ".....###", ".....###",
};

// A 1 with the end of the hyphen before it inside its cell.
const std::vector<std::string> kOneAfterHyphen = {
    "......###", "......###", "......###", "......###", "......###", "......###",
    "......###", ".####..##", ".####..##", ".####..##", "......###", "......###",
    "......###", "......###", "......###", "......###",
};

// Two 0s run together into one cell: two counters side by side.
const std::vector<std::string> kTwoRings = {
    "...#####..#####..", "..##...####...##.", ".##.....##.....##", ".##.....##.....##",
    ".##.....##.....##", ".##.....##.....##", ".##.....##.....##", ".##.....##.....##",
    ".##.....##.....##", ".##.....##.....##", ".##.....##.....##", ".##.....##.....##",
    ".##.....##.....##", ".##.....##.....##", "..##...####...##.", "...#####..#####..",
};

// The glyph turned half round (a 9 into a 6).
std::vector<std::string> HalfTurn(const std::vector<std::string>& art) {
  std::vector<std::string> out(art.rbegin(), art.rend());
  for (std::string& row : out) row = std::string(row.rbegin(), row.rend());
  return out;
}

// A line 40 rows high of the given glyphs, 3 columns apart, read as codes.
// The line image's rows run from the visual bottom up: the art's top row
// goes to row 27, its bottom one to row 12.
std::unique_ptr<LineFixture> GlyphLine(const std::vector<std::vector<std::string>>& glyphs,
                                       const std::u16string& codes, int field) {
  LineImage img(40, static_cast<int>(glyphs.size()) * 14 + 4);
  std::vector<FirstPassChar> chars;
  int x = 0;
  for (size_t g = 0; g < glyphs.size(); ++g) {
    const std::vector<std::string>& art = glyphs[g];
    const int w = static_cast<int>(art[0].size());
    for (size_t i = 0; i < art.size(); ++i) {
      for (int c = 0; c < w; ++c) {
        if (art[i][c] == '#') img.Fill(x + c, 27 - static_cast<int>(i), x + c, 27 - static_cast<int>(i));
      }
    }
    chars.push_back({codes[g], x, 12, w, 16, 80});
    x += w + 3;
  }
  return DecodedLine(std::move(img), chars, field);
}

TEST(ReadDigitsByOpenSides, ZerosAndEightsOpenWhereThatDigitNeverIsAreReadAgain) {
  struct Case {
    const char* name;
    std::vector<std::vector<std::string>> glyphs;
    std::u16string read;
    int field;
    std::u16string want;
  };
  const Case kCases[] = {
      {"a 9 read as 0", {kRing, kOpenNine, kRing}, u"000", 3, u"090"},
      {"a 6 read as 0", {kEight, HalfTurn(kOpenNine), kEight}, u"808", 5, u"868"},
      {"a dotted 3 read as 8", {kRing, kDottedThree, kEight}, u"088", 6, u"038"},
      {"a dotted 3 with a broad waist read as 8", {kRing, kBroadWaistThree, kEight}, u"088", 5, u"038"},
      {"an 8 holding one counter stays", {kSix, kEight}, u"88", 3, u"88"},
      {"a 3 whose dot closes its upper arm read as 8", {kRing, kDotClosedThree, kEight}, u"088", 3, u"038"},
      {"an 8 whose lower bowl broke open stays", {kRing, kOpenBowlEight, kRing}, u"080", 3, u"080"},
      {"a 1 with a heavy flag and a wide foot read as 3", {kRing, kFootedFlagOne, kRing}, u"030", 5, u"010"},
      {"a serif 3 straight on its middle rows stays", {kRing, kSerifThree, kRing}, u"030", 5, u"030"},
      {"a 1 with a heavy flag read as 3", {kRing, kHeavyFlagOne, kRing}, u"030", 3, u"010"},
      {"a narrow 1 with a foot read as 3", {kRing, kNarrowFootedOne, kRing}, u"030", 5, u"010"},
      {"a 3 whose lower arm reaches left stays", {kRing, kDottedThree, kRing}, u"030", 3, u"030"},
      {"a 3 beside no digit stays", {kHeavyFlagOne}, u"3", 3, u"3"},
      {"closed rings and eights stay", {kRing, kEight, kRing}, u"080", 3, u"080"},
      {"an 8 read as 0", {kRing, kEight, kRing}, u"000", 3, u"080"},
      {"two 0s run into one cell stay", {kRing, kTwoRings, kRing}, u"000", 3, u"000"},
      {"a 0 beside no digit stays", {kOpenNine}, u"0", 3, u"0"},
      {"a broken 4 read as 1", {kRing, kBrokenFour, kOne}, u"011", 5, u"041"},
      {"a broken 4 read as a mark between digits", {kRing, kBrokenFour, kRing}, u"0_0", 3, u"040"},
      {"a mark after the last digit stays", {kRing, kBrokenFour}, u"0_", 3, u"0_"},
      {"a 1 of one piece stays", {kOne, kOne, kRing}, u"110", 6, u"110"},
      {"a piece beside the flag is no diagonal", {kOneSpeckHigh, kRing}, u"10", 3, u"10"},
      {"a hyphen's end beside a 1 is no diagonal", {kRing, kOneAfterHyphen, kRing}, u"010", 6, u"010"},
  };
  for (const Case& c : kCases) {
    auto f = GlyphLine(c.glyphs, c.read, c.field);
    ASSERT_EQ(f->initResult, 1) << c.name;
    EXPECT_EQ(ReadDigitsByOpenSides(f->ctx.get()), testsupport::DifferingUnits(c.read, c.want)) << c.name;
    EXPECT_TRUE(PathText(f->ctx.get()) == c.want) << c.name;
  }
  EXPECT_EQ(ReadDigitsByOpenSides(nullptr), -1);
}

// An 8 of small print whose bowls filled in: it encloses nothing, and its
// thin waist lies right of the middle on two rows.
const std::vector<std::string> kFilledEight = {
    "..######..", ".########.", ".########.", ".########.", "..######..", ".....###..",
    ".....###..", "..######..", ".########.", "##########", "##########", "##########",
    "##########", "##########", ".########.", "..######..",
};

TEST(ReadDigitsByOpenSides, AFilledEightBothReadingsTakeForAnEightStaysOnALatinCard) {
  struct Case {
    const char* name;
    bool latinCard;
    char16_t firstCode;  // the first reading's code for the middle cell
    std::u16string want;
  };
  const Case kCases[] = {
      {"both readings say 8 on a Latin card", true, u'8', u"080"},
      {"the first reading said 3", true, u'3', u"030"},
      {"the first reading said 8 on a card of other print", false, u'8', u"030"},
  };
  for (const Case& c : kCases) {
    auto f = GlyphLine({kRing, kFilledEight, kRing}, u"080", 3);
    ASSERT_EQ(f->initResult, 1) << c.name;
    LineContext* ctx = f->ctx.get();
    ctx->latinCard = c.latinCard ? 1 : 0;
    ctx->firstReading.count = 0;
    const char16_t codes[] = {u'0', c.firstCode, u'0'};
    for (uint64_t i = 0; i < ctx->path.count; ++i) {
      S_Character ch = ctx->path.items[i];
      ch.code = codes[i];
      ch.score = 80;
      ctx->firstReading.push_back(ch);
    }
    const char16_t read = c.want[1];
    EXPECT_EQ(ReadDigitsByOpenSides(ctx), read == u'8' ? 0 : 1) << c.name;
    EXPECT_TRUE(PathText(ctx) == c.want) << c.name;
  }
}

TEST(FinishFieldText, TheDigitsOfAnAddressAreReadByTheirOpenSidesToo) {
  struct Case {
    const char* name;
    std::u16string read;
    int field;
    bool cjk;
    std::u16string want;
  };
  // A road word, a dotted 3 read as 8, an 8, and the number's unit.
  const Case kCases[] = {
      {"a Chinese address", u"路88号", kHintAddress, true, u"路38号"},
      {"a Chinese company line", u"路88号", kHintCompany, true, u"路88号"},
      {"a Latin address", u"A88B", kHintAddress, false, u"A88B"},
  };
  for (const Case& c : kCases) {
    auto f = GlyphLine({kRing, kDottedThree, kEight, kRing}, c.read, c.field);
    ASSERT_EQ(f->initResult, 1) << c.name;
    f->ctx->isCjk = c.cjk ? 1 : 0;
    FinishFieldText(f->ctx.get());
    EXPECT_TRUE(PathText(f->ctx.get()) == c.want) << c.name;
  }
}

TEST(MeasureDigitShape, CountsTheCountersAndWhereTheyLie) {
  struct Case {
    const char* name;
    std::vector<std::string> glyph;
    int counters;
    bool lowerHalfOnly;  // every counter under the middle
  };
  const Case kCases[] = {
      {"a ring", kRing, 1, false},
      {"an eight", kEight, 2, false},
      {"an open nine", kOpenNine, 0, false},
      {"a six", kSix, 1, true},
  };
  for (const Case& c : kCases) {
    auto f = GlyphLine({c.glyph}, u"0", 3);
    ASSERT_EQ(f->initResult, 1) << c.name;
    DigitShape s{};
    ASSERT_EQ(MeasureDigitShape(f->ctx.get(), 0, static_cast<int>(c.glyph[0].size()) - 1, &s), 1) << c.name;
    EXPECT_EQ(s.counters, c.counters) << c.name;
    if (c.counters > 0) {
      EXPECT_EQ(2 * s.counterHigh < s.height, c.lowerHalfOnly) << c.name;
    }
  }
}

}  // namespace
}  // namespace engine
