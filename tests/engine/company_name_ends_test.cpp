// Tests of the stray units taken off the ends of a Chinese company name.
#include "engine/fields/second_pass/company_name_ends.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "tests/support/block_part_builder.h"

namespace engine {
namespace {

using testsupport::SlotText;
using testsupport::Utf8;

// Pins which single units are dropped before and after the name, and which tails are kept because
// they are longer or belong to the name.
TEST(TrimChineseCompanyEnds, StrayUnitsAtTheEndsGo) {
  struct Case {
    std::u16string text;
    int code;
    const char* after;
  };
  // One unit after the closing 公司 goes, as the l does, while the three units of " Co" stay. A
  // closing bracket goes only when no bracket is open: (天津) is already complete in the third case,
  // but in (天津有限公司) the last bracket closes the pair. A blank inside the name is taken out too.
  const Case kCases[] = {
      {u"杭州德润医疗器械有限公司司", 10, "杭州德润医疗器械有限公司"},
      {u"重庆卓越软件有限责任公司l", 10, "重庆卓越软件有限责任公司"},
      {u"中泰生物科技(天津)有限责任公司)", 10, "中泰生物科技(天津)有限责任公司"},
      {u"匚)利民贸易(宁波)有限公司", 10, "利民贸易(宁波)有限公司"},
      {u"延 青岛易达文化传媒集团有限公司", 10, "青岛易达文化传媒集团有限公司"},
      {u"盛世环保科技 股份有限公司", 10, "盛世环保科技股份有限公司"},
      {u"中泰生物科技(天津有限公司)", 10, "中泰生物科技(天津有限公司)"},  // the bracket closes one
      {u"华为技术有限公司北京分公司", 10, "华为技术有限公司北京分公司"},
      {u"华为技术有限公司 Co", 10, "华为技术有限公司 Co"},                // a longer tail stays
      {u"Acme Trading Co., Ltd.", 10, "Acme Trading Co., Ltd."},           // no 公司: left alone
      {u"杭州德润医疗器械有限公司司", 11, "杭州德润医疗器械有限公司司"},   // not a company slot
  };
  auto r = std::make_unique<RecognitionResult>();
  for (const Case& c : kCases) {
    // One record serves all the cases and the loop below writes no terminating zero, so without
    // clearing, a shorter name would keep the tail of a longer one before it.
    std::memset(static_cast<void*>(r.get()), 0, sizeof *r);
    ClearRecognitionResult(r.get());
    r->count = 4;
    for (size_t k = 0; k < c.text.size(); ++k) {
      r->text[3][k] = c.text[k];
      // Each box starts at ten times its unit's index, so a box's x tells which unit it was made
      // for.
      r->charRect[3][k] = SlotRect{static_cast<int32_t>(10 * k), 0, 9, 9};
    }
    r->FieldCode[3] = c.code;
    TrimChineseCompanyEnds(r.get());
    EXPECT_EQ(Utf8(SlotText(r.get(), 3)), c.after) << Utf8(c.text);
  }
  // The boxes move with the units they belong to.
  std::memset(static_cast<void*>(r.get()), 0, sizeof *r);
  ClearRecognitionResult(r.get());
  r->count = 4;
  const std::u16string marked = u"匚)利民贸易有限公司";
  for (size_t k = 0; k < marked.size(); ++k) {
    r->text[3][k] = marked[k];
    r->charRect[3][k] = SlotRect{static_cast<int32_t>(10 * k), 0, 9, 9};
  }
  r->FieldCode[3] = 10;
  TrimChineseCompanyEnds(r.get());
  // Two of the ten units go from the front, so the first box left is the old third one, at 20, and
  // the last is the old tenth, at 90. The text must end with a zero at index 8.
  EXPECT_EQ(r->charRect[3][0].x, 20);
  EXPECT_EQ(r->charRect[3][7].x, 90);
  EXPECT_EQ(r->text[3][8], 0);
  TrimChineseCompanyEnds(nullptr);
}

// A first unit goes only when it both stands well apart and differs in height from the name: 56
// high with a gap of 16 goes, 40 high with that gap stays, and 56 high with a gap of 8 stays.
TEST(TrimChineseCompanyEnds, ALogoReadAsAUnitApartBeforeTheNameGoes) {
  // The name's characters are 40 wide, 40 high, 5 apart; the first unit
  // stands gap columns before the second and is height rows high.
  struct Case {
    const char* name;
    std::u16string text;
    int gap;
    int height;
    const char* after;
  };
  const Case kCases[] = {
      {"a taller mark far apart", u"口安达医疗器械有限公司", 16, 56, "安达医疗器械有限公司"},
      {"a shorter mark far apart", u"耂长城环保科技有限公司", 25, 34, "长城环保科技有限公司"},
      {"a digit far apart", u"0佳信咨询股份有限公司", 16, 52, "佳信咨询股份有限公司"},
      {"a character of the name's height far apart", u"长城环保科技有限公司", 16, 40, "长城环保科技有限公司"},
      {"a taller mark close by", u"口安达医疗器械有限公司", 8, 56, "口安达医疗器械有限公司"},
  };
  auto r = std::make_unique<RecognitionResult>();
  for (const Case& c : kCases) {
    std::memset(static_cast<void*>(r.get()), 0, sizeof *r);
    ClearRecognitionResult(r.get());
    r->count = 4;
    int x = 0;
    for (size_t k = 0; k < c.text.size(); ++k) {
      r->text[3][k] = c.text[k];
      const int h = k == 0 ? c.height : 40;
      r->charRect[3][k] = SlotRect{static_cast<int32_t>(x), 0, 40, static_cast<int32_t>(h)};
      // Only the first step uses the case's gap; with 16, the second unit starts at 56 and the
      // third at 101.
      x += 40 + (k == 0 ? c.gap : 5);
    }
    r->FieldCode[3] = 10;
    TrimChineseCompanyEnds(r.get());
    EXPECT_EQ(Utf8(SlotText(r.get(), 3)), c.after) << c.name;
  }
}

}  // namespace
}  // namespace engine
