// Tests of the 3-4-4 shape of a domestic mobile restored.
#include "engine/fields/second_pass/mobile_hyphens.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace engine {
namespace {

struct Case {
  const char* what;
  const char16_t* text;
  int code;
  const char16_t* want;
};

// A record of one slot holding the case's text, unit k boxed at x = 10k.
std::unique_ptr<RecognitionResult> RecordOf(const Case& c) {
  // No terminator is written after the text below, so its end can be found only because the units
  // behind it are left cleared.
  auto r = std::make_unique<RecognitionResult>();
  std::memset(static_cast<void*>(r.get()), 0, sizeof *r);
  ClearRecognitionResult(r.get());
  r->count = 1;
  const std::u16string text = c.text;
  for (size_t k = 0; k < text.size(); ++k) {
    r->text[0][k] = text[k];
    r->charRect[0][k] = SlotRect{static_cast<int>(10 * k), 5, 8, 20};
  }
  r->FieldCode[0] = c.code;
  return r;
}

// Takes the rule as a function pointer, so both rewrites share one check. The text is compared
// even when 0 changes are expected: a rule that refuses a number must also leave its units as they
// were.
void ExpectRewritten(int (*rule)(RecognitionResult*), const Case& c, int wantChanged) {
  auto r = RecordOf(c);
  EXPECT_EQ(rule(r.get()), wantChanged) << c.what;
  const std::u16string got(reinterpret_cast<const char16_t*>(r->text[0]), SlotTextLength(r.get(), 0));
  EXPECT_EQ(got, std::u16string(c.want)) << c.what;
}

// The digits are 13812345678 in each case and come out cut after the third and the seventh,
// whether one hyphen or three came in.
TEST(RegroupMobileHyphens, AMobileWithMisplacedHyphensIsGrouped344) {
  const Case kCases[] = {
      {"the second hyphen lost", u"138-12345678", 6, u"138-1234-5678"},
      {"the first hyphen lost", u"1381234-5678", 6, u"138-1234-5678"},
      {"a gap read as a third hyphen", u"138-12-34-5678", 6, u"138-1234-5678"},
  };
  for (const Case& c : kCases) ExpectRewritten(RegroupMobileHyphens, c, 1);
}

// Each case misses one condition: eleven digits, a leading 1, code 6, or hyphens that stand singly
// between digits. A number without hyphens is left as printed, so the rule moves hyphens but does
// not introduce grouping.
TEST(RegroupMobileHyphens, OtherNumbersKeepTheirForm) {
  const Case kCases[] = {
      {"grouped 3-4-4 already", u"138-1234-5678", 6, u"138-1234-5678"},
      {"printed without hyphens", u"13812345678", 6, u"13812345678"},
      {"a digit lost", u"138-1234567", 6, u"138-1234567"},
      {"with its country code", u"+86-13812345678", 6, u"+86-13812345678"},
      {"not opening with 1", u"238-12345678", 6, u"238-12345678"},
      {"a telephone, not a mobile", u"0211-2345678", 3, u"0211-2345678"},
      {"a telephone slot of mobile shape", u"138-12345678", 3, u"138-12345678"},
      {"a hyphen at the end", u"13812345678-", 6, u"13812345678-"},
      {"two hyphens side by side", u"138--12345678", 6, u"138--12345678"},
  };
  for (const Case& c : kCases) ExpectRewritten(RegroupMobileHyphens, c, 0);
}

// The text grows from 12 units to 13, so boxes behind the new hyphen must move along with their
// digits. The '5' goes from unit 8 to unit 9 and keeps x = 80, and the last '8' goes from 11 to 12
// and keeps x = 110.
TEST(RegroupMobileHyphens, EachDigitKeepsItsBox) {
  const Case c{"the second hyphen lost", u"138-12345678", 6, u"138-1234-5678"};
  auto r = RecordOf(c);
  ASSERT_EQ(RegroupMobileHyphens(r.get()), 1);
  EXPECT_EQ(r->charRect[0][9].x, 80);   // '5', the ninth unit before
  EXPECT_EQ(r->charRect[0][8].x, 70);   // the new hyphen takes the box of the '4' before it
  EXPECT_EQ(r->charRect[0][12].x, 110); // the last '8'
}

// Null counts as nothing changed and returns 0, the same value as a refused number.
TEST(RegroupMobileHyphens, ANullRecordIsIgnored) { EXPECT_EQ(RegroupMobileHyphens(nullptr), 0); }

// Ten digits grouped 2-4-4 become 3-4-4 by putting a 1 in front, so 38-1234-5678 turns into
// 138-1234-5678.
TEST(RestoreMobileLeadingOne, AMobileGrouped244GetsItsOne) {
  const Case kCases[] = {
      {"opening with 3", u"38-1234-5678", 6, u"138-1234-5678"},
      {"opening with 9", u"99-8765-4321", 6, u"199-8765-4321"},
  };
  for (const Case& c : kCases) ExpectRewritten(RestoreMobileLeadingOne, c, 1);
}

// The 2-4-4 grouping is the evidence that the first digit is lost. The same ten digits without
// hyphens, or grouped 3-3-4, are therefore left, as are openings with 0 or 1 and slots of code 3.
TEST(RestoreMobileLeadingOne, OtherShapesAreLeftAlone) {
  const Case kCases[] = {
      {"whole already", u"138-1234-5678", 6, u"138-1234-5678"},
      {"opening with 1", u"18-1234-5678", 6, u"18-1234-5678"},
      {"opening with 0", u"02-1234-5678", 6, u"02-1234-5678"},
      {"ten digits without hyphens", u"3812345678", 6, u"3812345678"},
      {"grouped otherwise", u"381-234-5678", 6, u"381-234-5678"},
      {"a telephone slot", u"38-1234-5678", 3, u"38-1234-5678"},
  };
  for (const Case& c : kCases) ExpectRewritten(RestoreMobileLeadingOne, c, 0);
  EXPECT_EQ(RestoreMobileLeadingOne(nullptr), 0);
}

}  // namespace
}  // namespace engine
