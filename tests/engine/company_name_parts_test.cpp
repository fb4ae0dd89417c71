// Tests of a Chinese company name parted at a bracket, joined again.
#include "engine/fields/second_pass/company_name_parts.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "tests/support/block_part_builder.h"

namespace engine {
namespace {

using testsupport::SlotText;
using testsupport::Utf8;

// Slot 1 (the left part) ends at column 400, slot 2 (the company) starts gap
// columns after it; both 40 rows high, slot 2 `drop` rows lower.
TEST(JoinChineseCompanyParts, PartsMeetingAtABracketJoin) {
  struct Case {
    const char* name;
    std::u16string left;
    int leftCode;
    std::u16string company;
    int gap;
    int drop;
    const char* want;  // the company's text after the step
  };
  const Case kCases[] = {
      {"a note ending in its bracket", u"永盛贸易(厦门)", 13, u"股份有限公司", 30, 0, "永盛贸易(厦门)股份有限公司"},
      {"a company opening with its bracket", u"汇智生物科技", 13, u"(南京)股份有限公司", 30, 0,
       "汇智生物科技(南京)股份有限公司"},
      {"a second company value", u"众合软件(广州)", 10, u"有限责任公司", 30, 8, "众合软件(广州)有限责任公司"},
      {"no bracket where they meet", u"汇智生物科技", 13, u"股份有限公司", 30, 0, "股份有限公司"},
      {"a title is no part", u"安达信息(成都)", 9, u"集团有限公司", 30, 0, "集团有限公司"},
      {"too far apart", u"永盛贸易(厦门)", 13, u"股份有限公司", 45, 0, "股份有限公司"},
      {"on another row", u"永盛贸易(厦门)", 13, u"股份有限公司", 30, 25, "股份有限公司"},
  };
  auto r = std::make_unique<RecognitionResult>();
  for (const Case& c : kCases) {
    std::memset(static_cast<void*>(r.get()), 0, sizeof *r);
    ClearRecognitionResult(r.get());
    r->count = 3;
    for (size_t k = 0; k < c.left.size(); ++k) r->text[1][k] = c.left[k];
    for (size_t k = 0; k < c.company.size(); ++k) r->text[2][k] = c.company[k];
    r->FieldCode[1] = c.leftCode;
    r->FieldCode[2] = kHintCompany;
    r->rect[1] = SlotRect{100, 0, 300, 40};
    r->rect[2] = SlotRect{400 + c.gap, c.drop, 240, 40};
    const bool joined = JoinChineseCompanyParts(r.get()) == 1;
    const int company = joined ? 1 : 2;
    EXPECT_EQ(r->FieldCode[company], kHintCompany) << c.name;
    EXPECT_EQ(Utf8(SlotText(r.get(), company)), c.want) << c.name;
    if (joined) {
      EXPECT_EQ(r->text[2][0], 0) << c.name;
    }
  }
  EXPECT_EQ(JoinChineseCompanyParts(nullptr), 0);
}

}  // namespace
}  // namespace engine
