#include "engine/fields/second_pass/first_reading_digits.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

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

}  // namespace
}  // namespace engine
