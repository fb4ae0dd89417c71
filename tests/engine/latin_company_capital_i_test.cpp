// Tests of the capital I read as a stem in a company name set in capitals.
#include "engine/fields/second_pass/latin_company_capital_i.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/block_part_builder.h"

namespace engine {
namespace {

using testsupport::ApplyToFourthSlot;
using testsupport::Utf8;

TEST(ReadStemsAsCapitalI, AStemInAWordOfCapitalsIsTheCapitalI) {
  struct Case {
    std::u16string text;
    int code;
    const char* after;
  };
  const Case kCases[] = {
      {u"DIMl PLASTICS CORPORATION", 10, "DIMI PLASTICS CORPORATION"},  // a small l
      {u"AXV1 DESIGN CO., LTD.", 10, "AXVI DESIGN CO., LTD."},          // a one
      {u"SAMPLE |NDUSTRIES INC.", 10, "SAMPLE INDUSTRIES INC."},        // a bar
      {u"SAMPLE DESIGN CO., lTD.", 10, "SAMPLE DESIGN CO., lTD."},      // a company form
      {u"Diml Plastics Corp.", 10, "Diml Plastics Corp."},              // small letters
      {u"SAMPLE 21ST CO.", 10, "SAMPLE 21ST CO."},                      // another digit
      {u"AXl CO.", 10, "AXl CO."},                                      // too few capitals
      {u"DIMl PLASTICS CORPORATION", 13, "DIMl PLASTICS CORPORATION"},  // a note
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(ApplyToFourthSlot(ReadStemsAsCapitalI, c.text, c.code), c.after) << Utf8(c.text);
  }
  ReadStemsAsCapitalI(nullptr);
}

}  // namespace
}  // namespace engine
