#include "engine/fields/second_pass/mail_user_near_name.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/engine/mail_web_record_fixture.h"
#include "tests/support/block_part_builder.h"

namespace engine {
namespace {

using testsupport::NamedMailRecord;
using testsupport::SlotText;
using testsupport::Utf8;

TEST(MendMailUserNearName, AUserPartAFewEditsOffTheNamesAddressTakesIt) {
  const struct {
    const char16_t* name;
    const char16_t* mail;
    const char* want;
  } kCases[] = {
      {u"Mark Brenner", u"bremmer-m@acme.net", "brenner-m@acme.net"},   // letters read as others
      {u"James Hollis", u"james_jh@acme.co.jp", "james_h@acme.co.jp"},  // a letter read in
      {u"Tran Thi Son", u"on.tran@acme.co.uk", "son.tran@acme.co.uk"},  // the first letter lost
      {u"Thomas Reed", u"01omas@acme.asia", "thomas@acme.asia"},        // letters read as digits
      {u"Dana Lowell", u"dlow-ell@acme.com", "dlowell@acme.com"},       // a mark read in
      {u"Aki Sakamoto", u"as.akamo30@acme.jp", "asakamoto@acme.jp"},    // closing letters read as digits
      {u"Lena Wang", u"wanq88@acme.cn", "wang88@acme.cn"},              // the mailbox's own digits kept
      {u"Lena Wang", u"wang8@acme.cn", "wang8@acme.cn"},                // the name and a digit already
      {u"Lena Wang", u"lena.wang@acme.cn", "lena.wang@acme.cn"},        // the name's address already
      {u"Lena Wang", u"sa1es@acme.cn", "sa1es@acme.cn"},                // a role word's
      {u"Lena Wang", u"wen.g@acme.cn", "wen.g@acme.cn"},                // more than a third of its units off
      {u"Lena Wang", u"lena:wang@acme.cn", "lena:wang@acme.cn"},        // two marks equally near
      {u"Lena Wang", u"pr.desk@acme.cn", "pr.desk@acme.cn"},            // another mailbox
      {u"Liao Ning", u"linda-liao@acme.cn", "linda-liao@acme.cn"},      // a given name the card prints apart
      {u"Cevin Wei", u"kevin4929@acme.cn", "kevin4929@acme.cn"},        // a given name the name line misreads
      {u"龙延福", u"longvanf@acme.cn", "longyanfu@acme.cn"},           // a Chinese name's address
      {u"李娜舂", u"linachun@acme.cn", "linachun@acme.cn"},            // the name's character misread
  };
  for (const auto& c : kCases) {
    auto r = NamedMailRecord(c.name, c.mail);
    const bool changed = Utf8(c.mail) != c.want;
    EXPECT_EQ(MendMailUserNearName(r.get()), changed ? 1 : 0) << c.want;
    EXPECT_EQ(Utf8(SlotText(r.get(), 3)), c.want);
  }
  EXPECT_EQ(MendMailUserNearName(nullptr), 0);
}

TEST(NameMailUsers, TheNameWordsMakeWordsInitialsAndMarks) {
  auto r = NamedMailRecord(u"Mark Brenner", u"x@acme.net");
  CardNameWords words;
  CardNameWordsOf(r.get(), &words);
  const std::vector<std::string> users = NameMailUsers(&words);
  for (const char* want : {"mark", "brenner", "brenner-m", "m.brenner", "mark_brenner", "brennermark", "mbrenner"}) {
    EXPECT_NE(std::find(users.begin(), users.end(), want), users.end()) << want;
  }
  for (const char* not_made : {"m", "mb", "b.m", "markmark"}) {
    EXPECT_EQ(std::find(users.begin(), users.end(), not_made), users.end()) << not_made;
  }
  EXPECT_TRUE(NameMailUsers(nullptr).empty());
}

}  // namespace
}  // namespace engine
