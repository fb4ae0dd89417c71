// Tests of a three-letter company form run into the word before it.
#include "engine/fields/second_pass/company_form_run_in.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/block_part_builder.h"

namespace engine {
namespace {

using testsupport::ApplyToFourthSlot;
using testsupport::Utf8;

TEST(SetRunInCompanyFormApart, AFormInCapitalsRunIntoTheLastWordStandsApart) {
  struct Case {
    std::u16string text;
    int code;
    const char* after;
  };
  const Case kCases[] = {
      {u"Sample EnergyjSC", kHintCompany, "Sample Energy JSC"},     // a small look-alike first
      {u"Sample TradingLLC.", kHintCompany, "Sample Trading LLC."},  // the stop stays
      {u"Sample MedialNC", kHintCompany, "Sample Media INC"},        // a stem read for the I
      {u"Sample Zinc", kHintCompany, "Sample Zinc"},                 // a word in small letters
      {u"Sample AxJSC", kHintCompany, "Sample AxJSC"},               // too short a run
      {u"SAMPLEJSC", kHintCompany, "SAMPLEJSC"},                     // no small letter before
      {u"Sample EnergyjSC", kHintTitle, "Sample EnergyjSC"},        // another field
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(ApplyToFourthSlot(SetRunInCompanyFormApart, c.text, c.code), c.after) << Utf8(c.text);
  }
  SetRunInCompanyFormApart(nullptr);
}

}  // namespace
}  // namespace engine
