// Tests of the cells of Chinese address numbers in the second reading: the
// units beside a number, and the cells beside them.
#include "engine/fields/second_pass/address_number_cells.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/text_vocabulary.h"

namespace engine {
namespace {

TEST(IsAddressNumberUnit, UnitsBesideANumber) {
  struct Case {
    char16_t code;
    bool unit;
  };
  const Case kCases[] = {{u'号', true},  {u'楼', true},  {u'层', true},  {u'室', true}, {u'座', true},
                         {u'栋', true},  {u'幢', true},  {u'弄', true},  {u'屋', false}, {u'搂', false},
                         {u'大', false}, {u'1', false},  {u'F', false}};
  for (const Case& c : kCases) EXPECT_EQ(IsAddressNumberUnit(c.code), c.unit) << static_cast<int>(c.code);
}

// A context whose path spells text (no image).
std::unique_ptr<LineContext> PathOf(const std::u16string& text) {
  auto ctx = std::make_unique<LineContext>();
  for (size_t i = 0; i < text.size(); ++i) {
    S_Character ch{};
    ch.code = text[i];
    ch.startColumn = static_cast<int>(10 * i);
    ch.endColumn = static_cast<int>(10 * i + 9);
    ctx->path.push_back(ch);
  }
  return ctx;
}

TEST(BesideAddressNumber, ChineseReadingsBesideAndBetweenDigitsAndUnits) {
  struct Case {
    std::u16string text;
    int index;
    bool beside;   // BesideAddressNumber
    bool between;  // BetweenAddressNumbers
  };
  const Case kCases[] = {
      {u"C座汐层", 2, true, true},     // two touching digits read as one character, between two units
      {u"座舱楼", 1, true, true},      // a word with the unit (座舱) between two units
      {u"2浴室", 1, true, true},       // between a digit and a unit
      {u"大厦筇楼", 2, true, false},   // before a unit only
      {u"8汐号", 1, true, true},
      {u"8汐中", 1, true, false},      // after a digit only
      {u"号中心", 1, true, false},     // after a unit only
      {u"中心大厦", 2, false, false},  // among characters
      {u"12层", 1, false, false},      // a digit itself is not a Chinese reading
      {u"汐层", 5, false, false},      // outside the path
      {u"汐层", -1, false, false},
  };
  for (const Case& c : kCases) {
    auto ctx = PathOf(c.text);
    EXPECT_EQ(BesideAddressNumber(ctx.get(), c.index), c.beside) << c.index;
    EXPECT_EQ(BetweenAddressNumbers(ctx.get(), c.index), c.between) << c.index;
  }
  EXPECT_FALSE(BesideAddressNumber(nullptr, 0));
  EXPECT_FALSE(BetweenAddressNumbers(nullptr, 1));
}

TEST(UnitAfterDigitBonus, OnlyAUnitRightAfterADigitGains) {
  struct Case {
    char16_t previous, code;
    int width, charHeight;
    int bonus;
  };
  const Case kCases[] = {
      {u'2', u'层', 30, 30, 150},  // a whole character's width
      {u'2', u'层', 15, 30, 75},   // by the segment's width
      {u'8', u'号', 30, 30, 150},
      {u'2', u'屋', 30, 30, 0},    // the look-alike gains nothing
      {u'B', u'座', 30, 30, 0},    // a building letter before 座
      {u'2', u'座', 30, 30, 0},    // 座 follows a letter, not a number
      {u'中', u'层', 30, 30, 0},
      {u'2', u'层', 30, 0, 0},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(UnitAfterDigitBonus(c.previous, c.code, c.width, c.charHeight), c.bonus)
        << static_cast<int>(c.previous) << " " << static_cast<int>(c.code);
  }
}

}  // namespace
}  // namespace engine
