// Tests of the landline area codes agreed with the city of the card's address.
#include "engine/fields/second_pass/city_area_codes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/support/block_part_builder.h"

namespace engine {
namespace {

using testsupport::AddStackedSlot;
using testsupport::SlotText;

// One address and one number on the same card. Equal number and want mean that the rule must leave
// the number alone, and the test derives the expected return value from that.
struct AreaCase {
  const char* what;
  const char16_t* address;
  int code;  // the number's field code
  const char16_t* number;
  const char16_t* want;  // the number after the rule
};

TEST(AgreeAreaCodesWithAddressCity, ACodeOneDigitOffTheCitysIsWrittenAsTheCitys) {
  // Suzhou's code is 0512: 0532 differs from it in one digit and is rewritten, while 0571 differs
  // in two and is kept as a real code of another place. The same allowance of one digit covers the
  // country code, so +88 571 becomes +86 571, but it is not granted twice: +88 572 has both parts
  // off and stays. The separators and the digits after the code must come through unchanged.
  const AreaCase kCases[] = {
      {"a telephone with a dash", u"江苏省苏州市吴中区中山路12号", 3, u"0532-66517613", u"0512-66517613"},
      {"a fax in international form", u"辽宁省大连市中山区人民路8号", 5, u"+864124040388", u"+864114040388"},
      {"a code misread as another city's", u"安徽省合肥市蜀山区长江路3号", 5, u"(0557) 9058 3340",
       u"(0551) 9058 3340"},
      {"a road named after another city", u"上海市黄浦区苏州路9号", 3, u"031-66517613", u"021-66517613"},
      {"a code of two digits", u"北京市海淀区学院路5号", 4, u"020 6283 1190", u"010 6283 1190"},
      {"the city's own code", u"江苏省苏州市吴中区中山路12号", 3, u"0512-66517613", u"0512-66517613"},
      {"two digits off: another city's office", u"江苏省苏州市吴中区中山路12号", 3, u"0571-66517613",
       u"0571-66517613"},
      {"a mobile", u"北京市海淀区学院路5号", 3, u"+86 130 0744 7071", u"+86 130 0744 7071"},
      {"too few digits after the code", u"江苏省苏州市吴中区中山路12号", 5, u"0532-661761", u"0532-661761"},
      {"another country", u"江苏省苏州市吴中区中山路12号", 3, u"+81 532 6651 7613", u"+81 532 6651 7613"},
      {"the country code's 6 read as 8", u"浙江省杭州市余杭区光明路6号", 3, u"+8857131209056", u"+8657131209056"},
      {"the country code's 6 read as 0", u"浙江省杭州市余杭区光明路6号", 5, u"+80 571 3120 9056",
       u"+86 571 3120 9056"},
      {"a country sharing the city's code", u"江苏省苏州市吴中区中山路12号", 3, u"+81 512 6651 7613",
       u"+81 512 6651 7613"},
      {"the country code and the city's code both off", u"浙江省杭州市余杭区光明路6号", 3, u"+88 572 3120 9056",
       u"+88 572 3120 9056"},
      {"a place name inside a road's name only", u"苏州路9号", 3, u"0532-66517613", u"0532-66517613"},
      {"not a landline slot", u"江苏省苏州市吴中区中山路12号", 6, u"0532-66517613", u"0532-66517613"},
      {"letters in the number", u"江苏省苏州市吴中区中山路12号", 3, u"0532-6651761x", u"0532-6651761x"},
  };
  for (const AreaCase& c : kCases) {
    // A fresh result for each case, so that no address of an earlier case can take part in the
    // choice of city.
    auto r = std::make_unique<RecognitionResult>();
    ClearRecognitionResult(r.get());
    AddStackedSlot(r.get(), c.address, kHintAddress, 30);
    const int slot = AddStackedSlot(r.get(), c.number, c.code, 30);
    // Wrapping one side in a string compares the characters; two bare char16_t pointers would
    // compare addresses.
    const bool changes = std::u16string(c.want) != c.number;
    // The return value is checked along with the text, so a rewrite that goes unreported, or a
    // report without a rewrite, fails too.
    EXPECT_EQ(AgreeAreaCodesWithAddressCity(r.get()), changes ? 1 : 0) << c.what;
    EXPECT_EQ(SlotText(r.get(), slot), std::u16string(c.want)) << c.what;
  }
}

// The two addresses give 0512 for Suzhou and 0532 for Qingdao. Neither may win by standing first
// on the card.
TEST(AgreeAreaCodesWithAddressCity, AddressesNamingCitiesOfTwoCodesDecideNothing) {
  auto r = std::make_unique<RecognitionResult>();
  ClearRecognitionResult(r.get());
  AddStackedSlot(r.get(), u"江苏省苏州市吴中区中山路12号", kHintAddress, 30);
  AddStackedSlot(r.get(), u"山东省青岛市市南区香港路7号", kHintAddress, 30);
  // 0522 is one digit off both codes, in the third place, so either city alone would be near
  // enough to claim it.
  const int slot = AddStackedSlot(r.get(), u"0522-66517613", kHintLandline, 30);
  EXPECT_EQ(AgreeAreaCodesWithAddressCity(r.get()), 0);
  EXPECT_EQ(SlotText(r.get(), slot), u"0522-66517613");
}

}  // namespace
}  // namespace engine
