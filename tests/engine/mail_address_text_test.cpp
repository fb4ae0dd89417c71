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
  };
  for (const auto& c : kCases) {
    AddressUnits t(c.read, c.read + std::strlen(c.read));
    EXPECT_EQ(DropDoubledStops(&t), std::strcmp(c.read, c.want) != 0) << c.read;
    EXPECT_EQ(std::string(t.begin(), t.end()), c.want);
  }
  EXPECT_FALSE(DropDoubledStops(nullptr));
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
