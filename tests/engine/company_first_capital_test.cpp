// Tests of the capital put back at the start of a Latin company name.
#include "engine/fields/second_pass/company_first_capital.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/block_part_builder.h"

namespace engine {
namespace {

using testsupport::ApplyToFourthSlot;
using testsupport::Utf8;

TEST(ReadCompanyFirstCapital, ASameShapeSmallLetterOpeningACapitalisedNameIsCapital) {
  struct Case {
    std::u16string text;
    int code;
    const char* after;
  };
  const Case kCases[] = {
      {u"kite Sample Foods Pte. Ltd.", 10, "Kite Sample Foods Pte. Ltd."},
      {u"kite Logistics JSC", 10, "Kite Logistics JSC"},
      {u"  orla Sample Co., Ltd.", 10, "  Orla Sample Co., Ltd."},         // blanks before it
      {u"tave Sample Corp.", 10, "tave Sample Corp."},                  // t has its own capital
      {u"kite sample co., ltd.", 10, "kite sample co., ltd."},          // a name set in small letters
      {u"kite SAMPLE LTD.", 10, "kite SAMPLE LTD."},                    // in capitals: no case to follow
      {u"kite Sample co., ltd.", 10, "kite Sample co., ltd."},          // a word opening small after it
      {u"ox Sample Ltd.", 10, "ox Sample Ltd."},                        // a short word
      {u"kiTe Sample Ltd.", 10, "kiTe Sample Ltd."},                    // a capital inside it
      {u"sample@kite.com Sample", 10, "sample@kite.com Sample"},        // a value read in
      {u"kite Sample Foods Ltd.", 13, "kite Sample Foods Ltd."},        // a note is left
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(ApplyToFourthSlot(ReadCompanyFirstCapital, c.text, c.code), c.after) << Utf8(c.text);
  }
  ReadCompanyFirstCapital(nullptr);
}

}  // namespace
}  // namespace engine
