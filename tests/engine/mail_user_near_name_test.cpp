#include "engine/fields/second_pass/mail_user_near_name.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/fields/second_pass/mail_user_glyph_edits.h"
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

TEST(MendMailUserNearName, EditsWeighedBySmallPrintSettleWhatPlainEditsLeave) {
  const struct {
    const char16_t* name;
    const char16_t* mail;
    const char* want;
  } kCases[] = {
      {u"Hiroko Aoki", u"hirom_a@acme.biz", "hiroko_a@acme.biz"},  // the mark kept, not read for a letter
      {u"Kumi Endo", u"kljmi@acme.jp", "kumi@acme.jp"},             // one letter read as two
      {u"Saki Nomura", u"sb_n@acme.jp", "saki_n@acme.jp"},          // two letters read as one
      {u"Kumi Endo", u"kum_xyz@acme.jp", "kum_xyz@acme.jp"},        // letters made up: too far
      {u"Lena Wang", u"wanq88@acme.cn", "wang88@acme.cn"},          // plain edits first: the digits kept
      {u"Lena Wang", u"lena:wang@acme.cn", "lena:wang@acme.cn"},    // two marks equally near still
      {u"李娜", u"lxq667@acme.cn", "lxq667@acme.cn"},              // a Chinese name's initials and digits
  };
  for (const auto& c : kCases) {
    auto r = NamedMailRecord(c.name, c.mail);
    const bool changed = Utf8(c.mail) != c.want;
    EXPECT_EQ(MendMailUserNearName(r.get()), changed ? 1 : 0) << c.want;
    EXPECT_EQ(Utf8(SlotText(r.get(), 3)), c.want);
  }
}

TEST(MendMailUserNearName, TwoWordsAroundTheNamesMarkMayMisreadUpToHalfTheLetters) {
  const struct {
    const char16_t* name;
    const char16_t* mail;
    const char* want;
  } kCases[] = {
      {u"王伟", u"wauq-wci@acme.cn", "wang-wei@acme.cn"},   // three of seven letters misread
      {u"王伟", u"wci_wauq@acme.cn", "wei_wang@acme.cn"},   // the words the other way round
      {u"王伟", u"mxyz-wel@acme.cn", "mxyz-wel@acme.cn"},   // more than half misread
      {u"王伟", u"wauq-xyz@acme.cn", "wauq-xyz@acme.cn"},   // a word keeping none of its letters
      {u"王伟", u"wauqw-ci@acme.cn", "wauqw-ci@acme.cn"},   // the mark elsewhere
      {u"王伟", u"wauq-wci8@acme.cn", "wauq-wci8@acme.cn"}, // a digit closing it
  };
  for (const auto& c : kCases) {
    auto r = NamedMailRecord(c.name, c.mail);
    const bool changed = Utf8(c.mail) != c.want;
    EXPECT_EQ(MendMailUserNearName(r.get()), changed ? 1 : 0) << c.want;
    EXPECT_EQ(Utf8(SlotText(r.get(), 3)), c.want);
  }
}

TEST(GlyphEditCost, LookAlikesAndSplitsCostLessThanOtherEdits) {
  const struct {
    const char* read;
    const char* printed;
    int cost;
  } kCases[] = {
      {"kumi", "kumi", 0},    {"kuml", "kumi", 1},  // a look-alike
      {"kumo", "kumi", 2},    {"kum", "kumi", 2},   // another letter, a letter lost
      {"kljmi", "kumi", 2},   {"kmi", "kumi", 2},   // one read as two, two as one
      {"ku.mi", "kumi", 3},   {"ku.mi", "ku_mi", 2},  // a mark read in, a mark read as another
      {"ku1mi", "kulmi", 1},  {"ku88", "kul", 4},  // a digit of a letter's shape; digits read as a letter
  };
  for (const auto& c : kCases) EXPECT_EQ(GlyphEditCost(c.read, c.printed), c.cost) << c.read << " " << c.printed;
  EXPECT_EQ(GlyphEditCost(std::string(41, 'a'), "a"), -1);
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
