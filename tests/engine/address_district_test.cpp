// Tests of the district's 区 read as 医 in a Chinese address.
#include "engine/fields/second_pass/address_district.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/block_part_builder.h"

namespace engine {
namespace {

using testsupport::ApplyToFourthSlot;
using testsupport::Utf8;

TEST(ReadDistrictMark, A医InTheDistrictsPlaceIs区) {
  struct Case {
    std::u16string text;
    int code;
    const char* after;
  };
  const Case kCases[] = {
      {u"浙江省杭州市余杭医学院路47号", 11, "浙江省杭州市余杭区学院路47号"},
      {u"济南市市中医学院路99号", 11, "济南市市中区学院路99号"},   // a district named 市中
      {u"成都市人侯医科技路50号", 11, "成都市人侯区科技路50号"},
      {u"杭州市余杭区医学院路47号", 11, "杭州市余杭区医学院路47号"}, // the address holds its 区
      {u"杭州市第一人民医院", 11, "杭州市第一人民医院"},           // a hospital
      {u"杭州市中医药大学路8号", 11, "杭州市中医药大学路8号"},
      {u"杭州市医科大学路8号", 11, "杭州市医科大学路8号"},         // no district name before it
      {u"杭州市余杭医学院", 11, "杭州市余杭医学院"},               // no road after it
      {u"杭州市东西南北中医学院路8号", 11, "杭州市东西南北中医学院路8号"},  // too far from 市
      {u"杭州市余杭医学院路47号", 10, "杭州市余杭医学院路47号"},   // a company is left as read
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(ApplyToFourthSlot(ReadDistrictMark, c.text, c.code), c.after) << Utf8(c.text);
  }
  ReadDistrictMark(nullptr);
}

}  // namespace
}  // namespace engine
