#include "engine/fields/second_pass/mail_user_role_word.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/text_vocabulary.h"
#include "tests/engine/mail_web_record_fixture.h"
#include "tests/support/block_part_builder.h"

namespace engine {
namespace {

using testsupport::NamedMailRecord;
using testsupport::SlotText;
using testsupport::Utf8;

TEST(MendMailUserRoleWord, AUserPartALetterOffARoleWordIsTheWord) {
  const struct {
    const char16_t* name;
    const char16_t* mail;
    const char* want;
  } kCases[] = {
      {u"Lena Moss", u"infb@acme.co.jp", "info@acme.co.jp"},            // a letter misread
      {u"Lena Moss", u"soppoft@acme.com", "support@acme.com"},          // two apart in a long word
      {u"Lena Moss", u"SALEF@ACME.COM", "SALES@ACME.COM"},              // case as read
      {u"Lena Moss", u"info@acme.com", "info@acme.com"},                // the word already
      {u"Lena Moss", u"utfo@acme.com", "utfo@acme.com"},                // two off in a short word
      {u"Lena Moss", u"suqqort@acme.com", "suqqort@acme.com"},          // two side by side
      {u"Lena Moss", u"info2@acme.com", "info2@acme.com"},              // not letters only
      {u"Lena Moss", u"i.nfo@acme.com", "i.nfo@acme.com"},              // a mark
      {u"Ada Salem", u"salem@acme.com", "salem@acme.com"},              // the holder's name
      {u"Lena Moss", u"offce@acme.com", "office@acme.com"},             // a narrow letter lost
      {u"Lena Moss", u"OFFCE@ACME.COM", "OFFICE@ACME.COM"},
      {u"Lena Moss", u"servce@acme.com", "service@acme.com"},
      {u"Lena Moss", u"suport@acme.com", "suport@acme.com"},            // a wide letter lost
      {u"Lena Moss", u"ffice@acme.com", "ffice@acme.com"},              // the first letter lost
      {u"Lena Moss", u"offie@acme.com", "offie@acme.com"},              // a wide letter lost
      {u"Lena Moss", u"ifo@acme.com", "ifo@acme.com"},                  // a short word
  };
  for (const auto& c : kCases) {
    auto r = NamedMailRecord(c.name, c.mail);
    const bool changed = Utf8(c.mail) != c.want;
    EXPECT_EQ(MendMailUserRoleWord(r.get()), changed ? 1 : 0) << c.want;
    EXPECT_EQ(Utf8(SlotText(r.get(), 3)), c.want);
  }
  EXPECT_EQ(MendMailUserRoleWord(nullptr), 0);
}

}  // namespace
}  // namespace engine
