#include "engine/fields/second_pass/mail_top_level_generic.h"

#include <gtest/gtest.h>

#include "tests/engine/mail_web_record_fixture.h"
#include "tests/support/block_part_builder.h"

namespace engine {
namespace {

using testsupport::MailWebRecord;
using testsupport::SlotText;
using testsupport::Utf8;

TEST(MendMailTopLevelGeneric, ALastLabelALetterOffOneGenericNameTakesIt) {
  const struct {
    const char16_t* mail;
    const char* want;
  } kCases[] = {
      {u"li@acme.nit", "li@acme.net"},        // an e read as an i
      {u"li@acme.co.bix", "li@acme.co.biz"},  // after a second-level label
      {u"li@acme.net", "li@acme.net"},        // a top-level name already
      {u"li@acme.xix", "li@acme.xix"},        // two letters off every name
      {u"li@acme.nat.jp", "li@acme.nat.jp"},  // not the last label
      {u"li@acme.neto", "li@acme.neto"},      // four letters
      {u"li@acme.nEt", "li@acme.nEt"},        // a capital: no small letters' label
      {u"li@nit", "li@nit"},                  // a host of one label
  };
  for (const auto& c : kCases) {
    auto r = MailWebRecord(c.mail, u"");
    const bool changed = Utf8(c.mail) != c.want;
    EXPECT_EQ(MendMailTopLevelGeneric(r.get()), changed ? 1 : 0) << c.want;
    EXPECT_EQ(Utf8(SlotText(r.get(), 3)), c.want);
  }
  EXPECT_EQ(MendMailTopLevelGeneric(nullptr), 0);
}

}  // namespace
}  // namespace engine
