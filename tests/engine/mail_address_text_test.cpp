#include "engine/fields/second_pass/mail_address_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "engine/core/text_vocabulary.h"
#include "tests/engine/mail_web_record_fixture.h"
#include "tests/support/block_part_builder.h"

namespace engine {
namespace {

using testsupport::MailWebRecord;
using testsupport::SlotText;
using testsupport::Utf8;

TEST(DropDoubledStops, ARunOfStopsIsOneStop) {
  const struct {
    const char* read;
    const char* want;
  } kCases[] = {
      {"jane@acme..com", "jane@acme.com"},
      {"jane..lee@mail...acme.cn", "jane.lee@mail.acme.cn"},
      {"jane.lee@acme.com", "jane.lee@acme.com"},
      {"a.lee@.acme.com.sg", "a.lee@acme.com.sg"},  // a stop beside the '@'
      {"a.lee.@acme.com", "a.lee@acme.com"},
  };
  for (const auto& c : kCases) {
    AddressUnits t(c.read, c.read + std::strlen(c.read));
    EXPECT_EQ(DropDoubledStops(&t), std::strcmp(c.read, c.want) != 0) << c.read;
    EXPECT_EQ(std::string(t.begin(), t.end()), c.want);
  }
  EXPECT_FALSE(DropDoubledStops(nullptr));
}

TEST(DropLabelInUser, AMailLabelReadIntoTheUserPartIsDropped) {
  const struct {
    const char* read;
    const char* want;
  } kCases[] = {
      {"emailjane@acme.com", "jane@acme.com"},
      {"e-mail:jane@acme.com", "jane@acme.com"},   // its colon read as a mark
      {"E-mailjane@acme.com", "jane@acme.com"},
      {"-mallinfo@acme.jp", "info@acme.jp"},       // its E lost, an i read as l
      {"ernailjane@acme.com", "ernailjane@acme.com"},  // an m read as two letters
      {"-maltjane@acme.com", "-maltjane@acme.com"},    // two letters look-alikes
      {"mailbox@acme.com", "mailbox@acme.com"},        // "mail" alone opens user names
      {"email@acme.com", "email@acme.com"},            // nothing after it
      {"emailj@acme.com", "emailj@acme.com"},          // one unit after it
      {"email.@acme.com", "email.@acme.com"},
      {"emailjane", "emailjane"},                      // no '@'
  };
  for (const auto& c : kCases) {
    AddressUnits t(c.read, c.read + std::strlen(c.read));
    EXPECT_EQ(DropLabelInUser(&t), std::strcmp(c.read, c.want) != 0) << c.read;
    EXPECT_EQ(std::string(t.begin(), t.end()), c.want);
  }
  EXPECT_FALSE(DropLabelInUser(nullptr));
}

TEST(MendMailAddressText, TheFirstAddressLosesDoubledStopsAndLookalikeTopLevelLetters) {
  const struct {
    std::u16string mail;
    const char* want;
  } kCases[] = {
      {u"jane-lee@acme..com", "jane-lee@acme.com"},
      {u"leo@acme.not.cn", "leo@acme.net.cn"},   // look-alike letters before the country code
      {u"leo@acme.CORN", "leo@acme.com"},        // the host in lower case
      {u"Leo@acme.com", "Leo@acme.com"},         // the user part keeps its case
      {u"leo@acme.co", "leo@acme.co"},
      {u"leo@@acme..com", "leo@@acme..com"},     // no one '@': not an address
      {u"emailleo@acme.com", "leo@acme.com"},      // a label read into the user part
      {u"leo@acmejp ", "leo@acme.jp "},            // the host's lost stop, the blank kept
      {u"leo@acme-com.sg", "leo@acme.com.sg"},
      {u"leo@acme.com.jp", "leo@acme.co.jp"},
  };
  for (const auto& c : kCases) {
    const auto r = MailWebRecord(c.mail, u"");
    EXPECT_EQ(MendMailAddressText(r.get()), Utf8(c.mail) != c.want ? 1 : 0) << Utf8(c.mail);
    EXPECT_EQ(Utf8(SlotText(r.get(), 3)), c.want);
  }
  EXPECT_EQ(MendMailAddressText(nullptr), 0);
}

}  // namespace
}  // namespace engine
