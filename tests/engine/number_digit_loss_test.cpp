// Tests of a number's clean first reading kept against a second reading that
// loses digits of it or misreads its brackets.
#include "engine/fields/second_pass/number_digit_loss.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace engine {
namespace {

// A first and a second reading of one number line, and whether the rule
// keeps the first.
struct ReadingCase {
  const char* what;
  std::u16string first, second;
  bool want;
};

using ReadingRule = bool (*)(const uint16_t*, int, const uint16_t*, int);

void ExpectKept(ReadingRule rule, std::initializer_list<ReadingCase> cases) {
  for (const ReadingCase& c : cases) {
    EXPECT_EQ(rule(reinterpret_cast<const uint16_t*>(c.first.data()), static_cast<int>(c.first.size()),
                   reinterpret_cast<const uint16_t*>(c.second.data()), static_cast<int>(c.second.size())),
              c.want)
        << c.what;
  }
  EXPECT_FALSE(rule(nullptr, 0, nullptr, 0));
}

TEST(SecondReadingLosesDigits, AWholeMainlandNumberReadCleanStands) {
  ExpectKept(SecondReadingLosesDigits, {
      {"two digits run into a mark", u"+86 571 645 3064", u"+86571645 8", true},
      {"a mobile one digit short", u"17800115629", u"1780015629", true},
      {"a landline with its area code in brackets", u"(0574) 6453 3064", u"0574-645364", true},
      {"as many digits: a misread digit is no loss", u"(022) 5888 7536", u"022-58887538", false},
      {"a label read as digits, dropped from the front", u"77 (029) 5905 3854", u"029-59053854", false},
      {"a digit too many for a two-digit area code", u"023 1907 44504", u"023-90744504", false},
      {"letters in the first reading", u"Tel 0571 4537 4058", u"0571-4537405", false},
      {"too few digits for a whole number", u"4537 4058", u"453 4058", false},
      {"too few digits for its area code", u"03 7248 3639", u"037248369", false},
  });
}

TEST(SecondReadingMissesBrackets, AnInternationalNumberWithItsBracketsReadStands) {
  ExpectKept(SecondReadingMissesBrackets, {
      {"a closing bracket read as 1", u"+44(0)2071234567", u"+44 012071234567", true},
      {"the code's last digit run into the bracket", u"+33(60)1234-5678", u"+3  60-1234-5678", true},
      {"an opening bracket read as 1", u"+49 (30) 8123 4567", u"+49 1 30-8123 4567", true},
      {"a digit read as a bracket by the first reading", u"+1(45)5556751", u"+1 415-5556751", false},
      {"another digit read in a bracket's place", u"+81(2)6508185", u"+81 52-6508185", false},
      {"as many digits: a misread digit is no bracket", u"+44(0)2071234567", u"+44 0-2071234568", false},
      {"the extra digit far from the brackets", u"+44(0)2071234567", u"+44 0-20712345617", false},
      {"no '+' opens the number", u"(03)7248-3639", u"1037248-3639", false},
      {"no brackets in the first reading", u"+44 20 7123 4567", u"+44 120 7123 4567", false},
      {"letters in the first reading", u"Tel +44(0)2071234567", u"+44 012071234567", false},
  });
}

TEST(WholeNumberDigits, TheCountryPlanGivesTheDigitCount) {
  struct Case {
    const char* digits;
    bool international;
    int want;
  };
  for (const Case& c : std::initializer_list<Case>{
           {"12125550123", true, 11},   // code 1
           {"6561234567", true, 10},    // code 65
           {"81312345678", true, 11},   // a landline after 81
           {"819012345678", true, 12},  // a mobile after 81
           {"810312345678", true, 12},  // a landline with the 0 written after the code
           {"842412345678", true, 12},  // a landline after 84
           {"84912345678", true, 11},   // a mobile after 84
           {"4420712345", true, 0},     // a code whose plan is not known
           {"0312345678", false, 10},   // a domestic landline opening 03 to 06
           {"0241234567", false, 0},    // 02: ten or eleven digits by the country
           {"09012345678", false, 0},   // 09: ten or eleven digits by the country
           {"61234567", false, 0},      // no 0: may be a local number
           {"81", true, 0},             // too short to tell
       }) {
    const std::string d = c.digits;
    EXPECT_EQ(WholeNumberDigits(d.data(), static_cast<int>(d.size()), c.international), c.want) << c.digits;
  }
  EXPECT_EQ(WholeNumberDigits(nullptr, 0, true), 0);
}

// SecondReadingBreaksNumberShape with domestic numbers judged (a card of
// Latin print), and without (a Chinese card).
bool BreaksShapeLatinCard(const uint16_t* a, int na, const uint16_t* b, int nb) {
  return SecondReadingBreaksNumberShape(a, na, b, nb, true);
}
bool BreaksShapeChineseCard(const uint16_t* a, int na, const uint16_t* b, int nb) {
  return SecondReadingBreaksNumberShape(a, na, b, nb, false);
}

TEST(SecondReadingBreaksNumberShape, AFirstReadingTheCountryPlanFitsStands) {
  ExpectKept(BreaksShapeLatinCard, {
      {"a wide digit split in two", u"+842823098052", u"+84 282309 80152", true},
      {"two narrow digits run into one", u"+818071500821", u"+81 80-715008 1", true},
      {"a domestic landline a digit short", u"(03)1585-2899", u"03-1585-289", true},
      {"a '+' read before a domestic 0", u"+0458719226", u"+045871 922", true},
      {"the second reading fits its plan too", u"+81312345678", u"+81 90-1234-5678", false},
      {"the first reading does not fit its plan", u"+8131234567", u"+81 3-1234-56789", false},
      {"as many digits: a misread digit", u"+12063081255", u"+1 206-3031255", false},
      {"letters in the first reading", u"Tel +81312345678", u"+81 3-1234-567", false},
      {"a '+' inside the first reading", u"+81+31234567", u"+81 3-1234-567", false},
      {"a plan not known", u"+4420712345", u"+44 207123456", false},
  });
  ExpectKept(BreaksShapeChineseCard, {
      {"an international number is judged", u"+842823098052", u"+84 282309 80152", true},
      {"a domestic number is not", u"(03)1585-2899", u"03-1585-289", false},
  });
}

}  // namespace
}  // namespace engine
