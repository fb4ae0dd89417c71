/*
 * Checks that a final domain label read as "Am" becomes "vn" in the e-mail and web slots, and that
 * other spellings and incomplete addresses stay. A case builds a record from two texts, runs the
 * call once and reads both slots back.
 */
#include "engine/fields/second_pass/country_code_capitals.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/engine/mail_web_record_fixture.h"
#include "tests/support/block_part_builder.h"

namespace engine {
namespace {

using testsupport::MailWebRecord;
using testsupport::SlotText;
using testsupport::Utf8;

TEST(ReadCapitalCountryCodes, ACapitalPairTheReaderMakesOfACodeIsThatCode) {
  const struct {
    std::u16string mail;
    std::u16string web;
    const char* wantMail;
    const char* wantWeb;
    // Counts rewritten slots, not letters: "Am" in both addresses gives 2, in the e-mail alone 1.
    int changed;
  } kCases[] = {
      {u"leo@acme.Am", u"www.acme.Am", "leo@acme.vn", "www.acme.vn", 2},
      {u"leo@Acme.com.Am  ", u"", "leo@Acme.com.vn  ", "", 1},       // trailing blanks
      {u"leo@acme.am", u"www.acme.am", "leo@acme.am", "www.acme.am", 0},  // small letters: a code printed so
      {u"leo@acme.AM", u"", "leo@acme.AM", "", 0},                     // all capitals: printed so
      {u"acme.Am", u"", "acme.Am", "", 0},                             // no '@': no e-mail address
      {u"leo@.Am", u"Am", "leo@.Am", "Am", 0},                         // no label before the code
  };
  for (const auto& c : kCases) {
    const auto r = MailWebRecord(c.mail, c.web);
    EXPECT_EQ(ReadCapitalCountryCodes(r.get()), c.changed) << Utf8(c.mail);
    // The comparison covers the whole slot, so the trailing blanks and the capital in "Acme" must
    // survive.
    EXPECT_EQ(Utf8(SlotText(r.get(), 3)), c.wantMail);
    EXPECT_EQ(Utf8(SlotText(r.get(), 4)), c.wantWeb);
  }
  EXPECT_EQ(ReadCapitalCountryCodes(nullptr), 0);
}

}  // namespace
}  // namespace engine
