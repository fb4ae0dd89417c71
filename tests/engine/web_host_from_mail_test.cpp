#include "engine/fields/second_pass/web_host_from_mail.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/text_vocabulary.h"
#include "tests/engine/slot_record_fixture.h"

namespace engine {
namespace {

using WebHostFromMailTest = testsupport::SlotRecordTest;

// The web's first label read from a "www" in narrow letters, the rest the
// e-mail host a letter or two off: the web is "www." and the e-mail host.
// Other shapes keep the web as read.
TEST_F(WebHostFromMailTest, AMisreadWwwBeforeTheMailHostIsMended) {
  struct Case {
    const char* mail;
    const char* web;
    const char* want;
  };
  const Case kCases[] = {
      {"info@brightoak.net", "ticwt.brlghtoak.net/about", "www.brightoak.net/about"},
      {"ann_lee@acmeway.com.cn", "http://nt.acmeway.ccxt.cn", "http://www.acmeway.com.cn"},
      {"ann@acmeway.com", "hq.acmewey.com", "hq.acmewey.com"},          // "hq" is a sub-label of its own
      {"ann@acmeway.com", "www.acmewey.com", "www.acmewey.com"},        // its "www" was read
      {"ann@acmeway.com", "nt.otherco.com", "nt.otherco.com"},          // another host
      {"ann@acmeway.com", "nt.acmeway.com", "nt.acmeway.com"},          // nothing misread in the host
      {"ann@abc.com", "nt.abe.com", "nt.abe.com"},                      // a short label is no evidence
      {"ann@acmeway.q1", "nt.acmewey.q1", "nt.acmewey.q1"},             // no top-level name
  };
  for (const Case& c : kCases) {
    SetUp();
    Add(c.mail, kHintMail);
    const int web = Add(c.web, kHintWeb);
    const bool changed = std::string(c.web) != c.want;
    EXPECT_EQ(MendWebHostFromMailHost(r_.get()), changed ? 1 : 0) << c.web;
    EXPECT_EQ(Text(web), c.want);
  }
  EXPECT_EQ(MendWebHostFromMailHost(nullptr), 0);
}

// A web host a letter or two off an e-mail host of its shape is that host;
// the scheme, "www." and path stay as read. Other shapes, hyphens and short
// labels two letters off keep the web as read; any e-mail slot may give it.
TEST_F(WebHostFromMailTest, AWebHostALetterOffTheMailHostTakesIt) {
  struct Case {
    const char* firstMail;
    const char* mail;
    const char* web;
    const char* want;
  };
  const Case kCases[] = {
      {nullptr, "kim@silvex.com", "www.sjrvex.com", "www.silvex.com"},                 // two in a label of six
      {nullptr, "bo@m.quorta.com", "n.quorta.com", "m.quorta.com"},                    // one in a label of one
      {nullptr, "bo@tenrel.co.jp", "https://www.tenret.co.jp/en/", "https://www.tenrel.co.jp/en/"},
      {"qx-m@d1j.5fm8ok", "bo@tenrel.com", "www.tenret.com", "www.tenrel.com"},         // the second slot
      {nullptr, "bo@tenrel.com", "www.tenrel.com", "www.tenrel.com"},                  // the same host
      {nullptr, "bo@quor.com", "www.qnar.com", "www.qnar.com"},                        // two in a label of four
      {nullptr, "bo@tenrel.com", "www.tenre-.com", "www.tenre-.com"},                  // a hyphen differs
      {nullptr, "bo@tenrel.com", "www.tenrels.com", "www.tenrels.com"},                // not as long
      {nullptr, "bo@tenrel.co.jp", "www.tenret.jp", "www.tenret.jp"},                  // other labels
      {nullptr, "bo@tenrel.q1", "www.tenret.q1", "www.tenret.q1"},                     // no top-level name
      {nullptr, "bo@gammax.com", "www.tenret.com", "www.tenret.com"},                  // another host
      {nullptr, "bo@tenrel.cu.jp", "www.tenrel.co.jp", "www.tenrel.co.jp"},           // a second-level name
      {nullptr, "bo@tenrel.col.sg", "www.tenrel.com.sg", "www.tenrel.com.sg"},         // a second-level name
      {nullptr, "bo@tenrel.vh", "tenrel.vn", "tenrel.vn"},                              // the top-level name
      {nullptr, "bo@hq.b1.tenrel.com", "hq.bj.tenrel.com", "hq.bj.tenrel.com"},       // a letter read as a digit
  };
  for (const Case& c : kCases) {
    SetUp();
    if (c.firstMail != nullptr) Add(c.firstMail, kHintMail);
    Add(c.mail, kHintMail);
    const int web = Add(c.web, kHintWeb);
    const bool changed = std::string(c.web) != c.want;
    EXPECT_EQ(MendWebHostLettersFromMailHost(r_.get()), changed ? 1 : 0) << c.web;
    EXPECT_EQ(Text(web), c.want);
  }
  EXPECT_EQ(MendWebHostLettersFromMailHost(nullptr), 0);
}

}  // namespace
}  // namespace engine
