// Tests of the marks around a Latin company form, tidied.
#include "engine/fields/second_pass/latin_company_marks.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/block_part_builder.h"

namespace engine {
namespace {

using testsupport::ApplyToFourthSlot;
using testsupport::Utf8;

TEST(TidyCompanyFormMarks, TheMarksAroundTheCompanyFormAreTidied) {
  struct Case {
    std::u16string text;
    int code;
    const char* after;
  };
  const Case kCases[] = {
      {u"Sample Media CO., LTD.,", 10, "Sample Media CO., LTD."},     // nothing after the form
      {u"Sample Global Co.,, Ltd.", 10, "Sample Global Co., Ltd."},  // a mark read twice
      {u"Sample Software co.. ltd.", 10, "Sample Software co., ltd."},  // stop and comma after Co
      {u"SAMPLE MATERIALS CO,, LTD.", 10, "SAMPLE MATERIALS CO., LTD."},
      {u"Sample Design. LLC", 10, "Sample Design LLC"},            // no stop after a name word
      {u"Sample Vietnam.Limited", 10, "Sample Vietnam Limited"},
      {u"Sample Vietnam. k.k.", 10, "Sample Vietnam K.K."},
      {u"Sample Vietnam K.k", 10, "Sample Vietnam K.K."},          // the initials' closing stop
      {u"Sample Intl. Co.", 10, "Sample Intl. Co."},               // an abbreviation
      {u"Sample Co., Ltd.", 10, "Sample Co., Ltd."},
      {u"Sample Design. LLC", 13, "Sample Design. LLC"},           // a note is left
      {u"Sample Design. Group,", 10, "Sample Design. Group,"},     // no company form
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(ApplyToFourthSlot(TidyCompanyFormMarks, c.text, c.code), c.after) << Utf8(c.text);
  }
  TidyCompanyFormMarks(nullptr);
}

}  // namespace
}  // namespace engine
