/*
 * Checks the repair of misread country codes at three levels: the test for a code, the mending of
 * one host span, and the mending of a record's e-mail and web slots. Each level leaves text alone
 * when it has no single best answer or nothing to mend, and accepts a null pointer as nothing to
 * do.
 */
#include "engine/fields/second_pass/host_country_codes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/engine/mail_web_record_fixture.h"
#include "tests/support/block_part_builder.h"

namespace engine {
namespace {

using testsupport::MailWebRecord;
using testsupport::SlotText;
using testsupport::Utf8;

TEST(IsCountryCode, TwoSmallLettersOfACountry) {
  const std::u16string yes[] = {u"jp", u"sg", u"vn", u"uk", u"cn", u"de"};
  // Refused for different reasons: the first three are no country's code, "JP" is in capitals, and
  // the last two have the wrong length.
  const std::u16string no[] = {u"lp", u"sq", u"xm", u"JP", u"com", u"j"};
  for (const auto& c : yes) EXPECT_TRUE(IsCountryCode(reinterpret_cast<const uint16_t*>(c.data()), static_cast<int>(c.size())));
  for (const auto& c : no) EXPECT_FALSE(IsCountryCode(reinterpret_cast<const uint16_t*>(c.data()), static_cast<int>(c.size())));
  EXPECT_FALSE(IsCountryCode(nullptr, 2));
}

TEST(MendCountryCodeLookalike, AHostEndingInNoCountryTakesTheOneItsLookalikesReach) {
  const struct {
    const char* read;
    const char* want;
  } kCases[] = {
      {"acme.co.lp", "acme.co.jp"},    // a one-stroke letter
      {"acme.co.fp", "acme.co.jp"},
      {"acme.com.sq", "acme.com.sg"},  // a bowl with a tail
      {"acme.com.xm", "acme.com.vn"},  // two changes, no code one change off
      {"acme.asi", "acme.asia"},       // a generic name cut short
      {"acme.com.sm", "acme.com.sm"},  // a country's code stays
      {"acme.com.am", "acme.com.am"},
      {"acme.co.ll", "acme.co.ll"},    // "lb", "li" ... equally near: left
      {"acme.com.pp", "acme.com.pp"},  // no look-alike reaches a code
      {"acme.inf0", "acme.inf0"},
      {"lp", "lp"},                    // a lone label names nothing
  };
  for (const auto& c : kCases) {
    AddressUnits t(c.read, c.read + std::strlen(c.read));
    // The answer must be true exactly when the text changed. A mend can lengthen the text, as
    // "asi" to "asia" does, so an end position taken before the call may be stale afterwards.
    EXPECT_EQ(MendCountryCodeLookalike(&t, 0, t.size()), std::strcmp(c.read, c.want) != 0) << c.read;
    EXPECT_EQ(std::string(t.begin(), t.end()), c.want);
  }
  EXPECT_FALSE(MendCountryCodeLookalike(nullptr, 0, 0));
}

TEST(MendAddressCountryCodes, MendsTheHostsOfTheEmailAndWebSlots) {
  const struct {
    std::u16string mail;
    std::u16string web;
    const char* wantMail;
    const char* wantWeb;
    // Counts the addresses changed, so a record with both slots mended gives 2. Capitals before
    // the '@' and the path after the host stay as they were.
    int changed;
  } kCases[] = {
      {u"Leo@acme.co.lp", u"http://www.acme.co.fp/en/", "Leo@acme.co.jp", "http://www.acme.co.jp/en/", 2},
      {u"leo@acme.asi", u"", "leo@acme.asia", "", 1},
      {u"leo@acme.com.sg", u"www.acme.com.sg", "leo@acme.com.sg", "www.acme.com.sg", 0},
      {u"www.acme.lp", u"", "www.acme.lp", "", 0},  // no '@': no e-mail address
  };
  for (const auto& c : kCases) {
    const auto r = MailWebRecord(c.mail, c.web);
    EXPECT_EQ(MendAddressCountryCodes(r.get()), c.changed) << Utf8(c.mail);
    // Slot 3 holds the e-mail address and slot 4 the web address.
    EXPECT_EQ(Utf8(SlotText(r.get(), 3)), c.wantMail);
    EXPECT_EQ(Utf8(SlotText(r.get(), 4)), c.wantWeb);
  }
  EXPECT_EQ(MendAddressCountryCodes(nullptr), 0);
}

}  // namespace
}  // namespace engine
