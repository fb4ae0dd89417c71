#include "engine/fields/second_pass/first_reading_digits.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/engine/field_line_fixture.h"

namespace engine {
namespace {

// A path character over columns [start, end] read as code with distance score.
S_Character Char(uint16_t code, int start, int end, int score) {
  S_Character ch{};
  ch.code = code;
  ch.startColumn = start;
  ch.endColumn = end;
  ch.score = score;
  return ch;
}

std::u16string PathText(const LineContext& ctx) {
  std::u16string s;
  for (uint64_t i = 0; i < ctx.path.count; ++i) s.push_back(ctx.path.items[i].code);
  return s;
}

// The first reading of "(0321) 4567" over cells of 20 columns; the decoders'
// reading changes one cell (the fifth, a '1') as given.
TEST(RestoreFirstReadingDigits, TakesBackDigitsReadPoorlyInTheSameCell) {
  struct Case {
    const char* name;
    uint16_t code;   // the decoders' reading of the '1' cell
    int start, end;  // its columns (the first reading's: 80 .. 99)
    int score;       // its distance
    int from;        // the number's first path item
    std::u16string want;
  };
  const Case kCases[] = {
      {"a footed 1 read as 3, poorly", u'3', 80, 99, 918, 0, u"(0321)4567"},
      {"read as a bracket, poorly", u')', 80, 99, 973, 0, u"(0321)4567"},
      {"at the poor distance itself", u'3', 80, 99, kPoorDigitDistance, 0, u"(0321)4567"},
      {"read as 3 well enough", u'3', 80, 99, kPoorDigitDistance - 1, 0, u"(0323)4567"},
      {"kept from an earlier reading", u'3', 80, 99, 500, 0, u"(0323)4567"},
      {"a cell cut otherwise", u'3', 84, 99, 918, 0, u"(0323)4567"},
      {"in the label before the number", u'3', 80, 99, 918, 5, u"(0323)4567"},
  };
  const std::u16string first = u"(0321)4567";
  for (const Case& c : kCases) {
    auto ctx = std::make_unique<LineContext>();
    for (size_t i = 0; i < first.size(); ++i) {
      const int start = static_cast<int>(i) * 20;
      ctx->firstReading.push_back(Char(first[i], start, start + 19, 80));
      ctx->path.push_back(Char(first[i], start, start + 19, 200));
    }
    ctx->path.items[4] = Char(c.code, c.start, c.end, c.score);
    const int changed = RestoreFirstReadingDigits(ctx.get(), c.from);
    EXPECT_TRUE(PathText(*ctx) == c.want) << c.name;
    EXPECT_EQ(changed, c.want == first ? 1 : 0) << c.name;
  }
}

// A cell of columns 0 .. 19, rows 0 .. 29, holding a footed 1 (a stem three
// columns wide) or a 3 pinched at its waist (no column inked through).
std::unique_ptr<LineContext> OneCell(bool stem) {
  auto ctx = std::make_unique<LineContext>();
  ctx->rows = 30;
  ctx->cols = 20;
  ctx->lineImage.assign(30 * 20, 255);
  auto fill = [&](int c0, int r0, int c1, int r1) {
    for (int r = r0; r <= r1; ++r)
      for (int c = c0; c <= c1; ++c) ctx->lineImage[static_cast<size_t>(r) * 20 + c] = 0;
  };
  if (stem) {
    fill(8, 5, 10, 24);  // the stem
    fill(5, 5, 7, 8);    // its flag
    fill(5, 23, 13, 24); // its foot
  } else {
    fill(4, 5, 13, 7);    // top bar
    fill(12, 5, 13, 13);  // upper bowl's side
    fill(7, 12, 13, 14);  // waist
    fill(14, 14, 15, 24); // lower bowl's side
    fill(4, 22, 15, 24);  // foot bar
  }
  return ctx;
}

// The decoders read a 3 well enough where the first reading read a 1: the
// 1 comes back when the cell shows a stem through its height.
TEST(RestoreFirstReadingDigits, AOneReadAsAThreeShowsItsStem) {
  struct Case {
    const char* name;
    bool stem;
    uint16_t first;
    uint16_t code;
    std::u16string want;
  };
  const Case kCases[] = {
      {"a footed 1 read as 3", true, u'1', u'3', u"1"},
      {"a 3 the first reading took for a 1", false, u'1', u'3', u"3"},
      {"a stem under another digit read", true, u'1', u'8', u"8"},
      {"a first reading other than 1", true, u'7', u'3', u"3"},
  };
  for (const Case& c : kCases) {
    auto ctx = OneCell(c.stem);
    ctx->firstReading.push_back(Char(c.first, 0, 19, 80));
    ctx->path.push_back(Char(c.code, 0, 19, kPoorDigitDistance - 100));
    RestoreFirstReadingDigits(ctx.get(), 0);
    EXPECT_TRUE(PathText(*ctx) == c.want) << c.name;
  }
}

// A mark of the first reading, or a cell the first reading left blank, gives
// nothing back.
TEST(RestoreFirstReadingDigits, OnlyDigitsOfTheFirstReadingComeBack) {
  struct Case {
    const char* name;
    uint16_t firstCode;
    std::u16string want;
  };
  const Case kCases[] = {
      {"a digit", u'7', u"17"},
      {"a hyphen", u'-', u"14"},
      {"a bracket", u')', u"14"},
      {"a letter", u'l', u"14"},
  };
  for (const Case& c : kCases) {
    auto ctx = std::make_unique<LineContext>();
    ctx->firstReading.push_back(Char(u'1', 0, 9, 80));
    ctx->firstReading.push_back(Char(c.firstCode, 10, 29, 80));
    ctx->path.push_back(Char(u'1', 0, 9, 200));
    ctx->path.push_back(Char(u'4', 10, 29, 924));
    RestoreFirstReadingDigits(ctx.get(), 0);
    EXPECT_TRUE(PathText(*ctx) == c.want) << c.name;
  }
  EXPECT_EQ(RestoreFirstReadingDigits(nullptr, 0), 0);
}

// A bold serif 6 whose top curls back onto its bowl, closing a second
// counter, as the binarisation leaves it (20 rows, top row first).
const std::vector<std::string> kCurledSix = {
    ".....####...", "....######..", "...#########", "...###..####", "..###...####", ".####....###", ".###.....###",
    ".###...###..", ".#########..", ".###########", "####.....###", "####.....###", "####.....###", "####.....###",
    "####.....###", ".###.....###", ".###.....###", ".####..#####", "..##########", "...######...",
};
// An 8 of the same face: it pinches in between its bowls.
const std::vector<std::string> kWaistedEight = {
    "...#####....", "...######...", ".##########.", "###.....###.", "###.....###.", "###.....###.", "####....###.",
    ".#########..", "..#######...", "..#######...", ".#########..", ".###..#####.", "###.....####", "##.......###",
    "##.......###", "###......###", "####...#####", "###########.", ".#########..", "..#######...",
};

// A blot of ink enclosing nothing: as wide in the middle as a 6 without its
// waist, but no digit's counters.
const std::vector<std::string> kBlot(20, "############");

// One glyph drawn into a line 40 rows high (rows from the visual bottom up),
// decoded as `read` with a distance below the poor one, first read as `first`.
std::unique_ptr<testsupport::LineFixture> GlyphReadTwice(const std::vector<std::string>& art, char16_t read,
                                                         char16_t first) {
  const int w = static_cast<int>(art[0].size()), h = static_cast<int>(art.size());
  testsupport::LineImage img(40, w + 4);
  for (int i = 0; i < h; ++i) {
    for (int c = 0; c < w; ++c) {
      if (art[i][c] == '#') img.Fill(c, 11 + h - i, c, 11 + h - i);
    }
  }
  auto f = testsupport::DecodedLine(std::move(img), {{read, 0, 12, w, h, 80}}, 5);
  f->ctx->path.items[0].score = kPoorDigitDistance - 270;
  f->ctx->firstReading.push_back(Char(first, 0, w - 1, 80));
  return f;
}

// An 8 of the decoders over a cell the first reading read as 6 is a 6 when
// it has no waist, however well it matched.
TEST(RestoreFirstReadingDigits, TakesBackASixWithoutAWaistReadAsEight) {
  struct Case {
    const char* name;
    const std::vector<std::string>* art;
    char16_t first;
    std::u16string want;
  };
  const Case kCases[] = {
      {"a curled 6 read as 8", &kCurledSix, u'6', u"6"},
      {"an 8 with its waist stays", &kWaistedEight, u'6', u"8"},
      {"first read as 8 too", &kCurledSix, u'8', u"8"},
      {"first read as 0", &kCurledSix, u'0', u"8"},
      {"a blot enclosing nothing stays", &kBlot, u'6', u"8"},
  };
  for (const Case& c : kCases) {
    auto f = GlyphReadTwice(*c.art, u'8', c.first);
    ASSERT_EQ(f->initResult, 1) << c.name;
    RestoreFirstReadingDigits(f->ctx.get(), 0);
    EXPECT_TRUE(PathText(*f->ctx) == c.want) << c.name;
  }
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// On a card of mostly Latin print a poorly matched digit goes back to the
// first reading's only where the first pass was sure of it or the decoders'
// match is very poor; a Chinese card's goes back at any confidence.
TEST(RestoreFirstReadingDigits, LatinCardKeepsPoorMatchOverUnsureFirstDigit) {
  struct Case {
    const char* name;
    bool latinCard;
    int confidence;  // the first pass's, for its '3'
    int score;       // the decoders' distance for their '5'
    std::u16string want;
  };
  const Case kCases[] = {
      {"Latin card, unsure first digit, poor match", true, kSureFirstDigit - 1, kPoorDigitDistance, u"15"},
      {"Latin card, unsure first digit, just under very poor", true, 38, kVeryPoorDigitDistance - 1, u"15"},
      {"Latin card, unsure first digit, very poor match", true, 38, kVeryPoorDigitDistance, u"13"},
      {"Latin card, sure first digit, poor match", true, kSureFirstDigit, kPoorDigitDistance, u"13"},
      {"Latin card, good match", true, 90, kPoorDigitDistance - 1, u"15"},
      {"Chinese card, unsure first digit, poor match", false, 20, kPoorDigitDistance, u"13"},
  };
  for (const Case& c : kCases) {
    auto ctx = std::make_unique<LineContext>();
    ctx->latinCard = c.latinCard ? 1 : 0;
    ctx->firstReading.push_back(Char(u'1', 0, 9, 75));
    ctx->firstReading.push_back(Char(u'3', 10, 29, c.confidence));
    ctx->path.push_back(Char(u'1', 0, 9, 200));
    ctx->path.push_back(Char(u'5', 10, 29, c.score));
    RestoreFirstReadingDigits(ctx.get(), 0);
    EXPECT_TRUE(PathText(*ctx) == c.want) << c.name;
  }
}

}  // namespace
}  // namespace engine
