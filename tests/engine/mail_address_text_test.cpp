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

TEST(LabelBeforeGap, ALabelWhoseBlankWasLostGoesByItsBoxes) {
  const struct {
    std::u16string mail;
    int blankAfter;  // the unit after which the fixture's boxes get a wide blank, or -1
    int spacing;     // columns from one unit to the next (boxes 8 wide)
    const char* want;
  } kCases[] = {
      {u"E.jo.li@acme.com", 1, 10, "jo.li@acme.com"},
      {u"Email:kim@acme.com", 5, 10, "kim@acme.com"},
      {u"E4nail.kim@acme.com", 6, 10, "kim@acme.com"},     // the label misread
      {u"E.jo.li@acme.com", -1, 10, "E.jo.li@acme.com"},   // no blank: an initial
      {u"E.jo.li@acme.com", 1, 20, "E.jo.li@acme.com"},    // a letter-spaced line: no blank wider
      {u"a.jo.li@acme.com", 1, 10, "a.jo.li@acme.com"},    // no e: no label
      {u"E.k@acme.com", 1, 10, "E.k@acme.com"},            // one unit after it
      {u"Enquiries.jo@acme.com", 9, 10, "Enquiries.jo@acme.com"},  // a word too long for a label
  };
  for (const auto& c : kCases) {
    const auto r = MailWebRecord(c.mail, u"");
    for (size_t k = 0; k < c.mail.size(); ++k) {
      const int shift = c.blankAfter >= 0 && static_cast<int>(k) > c.blankAfter ? 12 : 0;
      r->charRect[3][k].x = static_cast<int32_t>(c.spacing * static_cast<int>(k) + shift);
    }
    MendMailAddressText(r.get());
    EXPECT_EQ(Utf8(SlotText(r.get(), 3)), c.want) << Utf8(c.mail);
  }
  EXPECT_EQ(LabelBeforeGap(nullptr, 3, 4), 0);
}

}  // namespace
}  // namespace engine
