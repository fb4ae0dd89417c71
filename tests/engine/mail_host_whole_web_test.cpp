#include "engine/fields/second_pass/mail_host_whole_web.h"

#include <gtest/gtest.h>

#include "tests/engine/mail_web_record_fixture.h"
#include "tests/support/block_part_builder.h"

namespace engine {
namespace {

using testsupport::MailWebRecord;
using testsupport::SlotText;
using testsupport::Utf8;

TEST(IsWellFormedHost, LabelsJoinedByStopsEndingInATopLevelName) {
  const struct {
    const char* host;
    bool well;
  } kCases[] = {
      {"acme.co.jp", true},   {"acme-lab.com", true}, {"acme.asia", true},  {"acme.vff", false},
      {"acme.eo1p", false},   {"acmejp", false},      {"acme.xq", false},   {"acme..jp", false},
      {"-acme.jp", false},    {"acme.j", false},      {"ac me.jp", false},  {"", false},
  };
  for (const auto& c : kCases) EXPECT_EQ(IsWellFormedHost(AsciiUnits(c.host)), c.well) << c.host;
}

TEST(MendMisformedMailHostFromWeb, AHostThatIsNoneTakesTheWebHostAFewEditsOff) {
  const struct {
    const char16_t* mail;
    const char16_t* web;
    const char* want;
  } kCases[] = {
      {u"li@acme.vff", u"www.acme.vn", "li@acme.vn"},                  // a country code read as three letters
      {u"li@acme.eo1p", u"http://www.acme.co.jp/en", "li@acme.co.jp"},  // its stop lost, j read as a digit
      {u"li@acjp", u"acme.jp", "li@acjp"},                             // three edits off a short host
      {u"li@abjp", u"ab.jp", "li@ab.jp"},                              // a short host's stop lost
      {u"li@acme.vn", u"www.acne.vn", "li@acme.vn"},                   // a well-formed host is kept
      {u"li@acme.vff", u"www.acme.vfn", "li@acme.vff"},                // the web's none either
      {u"li@gmall.c0m", u"www.acme.com", "li@gmall.c0m"},              // another host: too far apart
      {u"li@acme.vff", u"", "li@acme.vff"},                            // no web line
  };
  for (const auto& c : kCases) {
    auto r = MailWebRecord(c.mail, c.web);
    const bool changed = Utf8(c.mail) != c.want;
    EXPECT_EQ(MendMisformedMailHostFromWeb(r.get()), changed ? 1 : 0) << c.want;
    EXPECT_EQ(Utf8(SlotText(r.get(), 3)), c.want);
  }
  EXPECT_EQ(MendMisformedMailHostFromWeb(nullptr), 0);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(MendMailCodeAfterCo, ACodeAfterCoOneLetterOffOneThatHandsItOutIsThatCode) {
  const struct {
    const char16_t* mail;
    const char* want;
  } kCases[] = {
      {u"li@acme.co.jo", "li@acme.co.jp"},  // one letter off "jp" alone
      {u"li@acme.co.jr", "li@acme.co.jr"},  // one off "jp" and "kr": left
      {u"li@acme.co.jp", "li@acme.co.jp"},  // a code that hands out "co"
      {u"li@acme.jo", "li@acme.jo"},        // no "co" before it
      {u"li@acme.co.vi", "li@acme.co.vi"},  // two letters off every one
      {u"li@acme.ne", "li@acme.net"},       // "net" cut short
      {u"li@acme.ne.jp", "li@acme.ne.jp"},  // "ne" not the last label
      {u"li@ne", "li@ne"},                  // a host of one label
  };
  for (const auto& c : kCases) {
    auto r = testsupport::MailWebRecord(c.mail, u"");
    const bool changed = testsupport::Utf8(c.mail) != c.want;
    EXPECT_EQ(MendMailCodeAfterCo(r.get()), changed ? 1 : 0) << c.want;
    EXPECT_EQ(testsupport::Utf8(testsupport::SlotText(r.get(), 3)), c.want);
  }
  EXPECT_EQ(MendMailCodeAfterCo(nullptr), 0);
}

}  // namespace
}  // namespace engine
