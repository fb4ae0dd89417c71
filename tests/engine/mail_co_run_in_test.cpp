#include "engine/fields/second_pass/mail_co_run_in.h"

#include <gtest/gtest.h>

#include "tests/engine/mail_web_record_fixture.h"
#include "tests/support/block_part_builder.h"

namespace engine {
namespace {

using testsupport::MailWebRecord;
using testsupport::SlotText;
using testsupport::Utf8;

TEST(MendMailCoRunIn, CoAndACountryCodeReadAsOneLabelGetTheirStopBack) {
  const struct {
    const char16_t* mail;
    const char* want;
  } kCases[] = {
      {u"li@acme.cojp", "li@acme.co.jp"},    // the stop lost
      {u"li@acme.cauk", "li@acme.co.uk"},    // an o read as an a
      {u"li@acme.eo1p", "li@acme.co.jp"},    // a c read as an e, a j as a 1
      {u"li@acme.01p", "li@acme.co.jp"},     // a unit of "co" lost
      {u"li@acme.co.jp", "li@acme.co.jp"},   // well formed
      {u"li@acme.cojo", "li@acme.cojo"},     // no code of those countries
      {u"li@acme.bojp", "li@acme.bojp"},     // no round unit before it
      {u"li@acme.info", "li@acme.info"},     // a generic name
      {u"li@acme.ocojp", "li@acme.ocojp"},   // five units
      {u"li@cojp", "li@cojp"},               // a host of one label
  };
  for (const auto& c : kCases) {
    auto r = MailWebRecord(c.mail, u"");
    const bool changed = Utf8(c.mail) != c.want;
    EXPECT_EQ(MendMailCoRunIn(r.get()), changed ? 1 : 0) << c.want;
    EXPECT_EQ(Utf8(SlotText(r.get(), 3)), c.want);
  }
  EXPECT_EQ(MendMailCoRunIn(nullptr), 0);
}

}  // namespace
}  // namespace engine
