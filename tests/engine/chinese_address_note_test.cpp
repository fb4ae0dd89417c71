// Tests of a Chinese address left as a note, typed as the address.
#include "engine/fields/second_pass/chinese_address_note.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/block_part_builder.h"

namespace engine {
namespace {

using testsupport::AddStackedSlot;
using testsupport::Utf8;

TEST(ReadsAsChineseAddress, APlaceLevelAtTheStartAndAHouseNumber) {
  struct Case {
    std::u16string text;
    bool address;
  };
  const Case kCases[] = {
      {u"天津市河西区长江路706号科技大楼A座22楼", true},
      {u"广东省深圳市福田区软件园路618号", true},
      {u"海淀区学院路30号科技大厦5层", true},
      {u"北京示例科技有限公司", false},           // a company: no house number
      {u"上海示例贸易有限公司301号", false},       // no level among the first six
      {u"天津市河西区长江路科技大楼A座22楼", false},  // no number before 号
      {u"市区路8号", false},                       // too few characters
      {u"Room 706, 8 Sample Road", false},
      {u"", false},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(ReadsAsChineseAddress(reinterpret_cast<const uint16_t*>(c.text.data()), static_cast<int>(c.text.size())),
              c.address)
        << Utf8(c.text);
  }
  EXPECT_FALSE(ReadsAsChineseAddress(nullptr, 4));
}

// The first address-shaped note becomes the address of a card without one;
// beside a typed address, or when no note has the shape, nothing changes.
TEST(TypeChineseAddressNote, TheFirstAddressNoteOfACardWithoutAnAddress) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::u16string, int>> slots;
    std::vector<int> codes;  // after the rule
  };
  const Case kCases[] = {
      {"a note with the address's shape",
       {{u"示例科技有限公司", 10}, {u"天津市河西区长江路706号科技大楼A座22楼", 13}},
       {10, 11}},
      {"the first of two such notes",
       {{u"天津市河西区长江路706号科技大楼", 13}, {u"上海市徐汇区中山路8号示例大厦", 13}},
       {11, 13}},
      {"an address typed already",
       {{u"上海市徐汇区中山路8号示例大厦", 11}, {u"天津市河西区长江路706号科技大楼", 13}},
       {11, 13}},
      {"a note of another shape", {{u"示例科技有限公司北京分公司", 13}}, {13}},
      {"an address-shaped company stays the company", {{u"天津市河西区长江路706号科技大楼", 10}}, {10}},
  };
  for (const Case& c : kCases) {
    auto r = std::make_unique<RecognitionResult>();
    ClearRecognitionResult(r.get());
    for (const auto& [text, code] : c.slots) AddStackedSlot(r.get(), text, code, 30);
    TypeChineseAddressNote(r.get());
    for (size_t i = 0; i < c.codes.size(); ++i) EXPECT_EQ(r->FieldCode[i], c.codes[i]) << c.name << " slot " << i;
  }
  TypeChineseAddressNote(nullptr);
}

}  // namespace
}  // namespace engine
