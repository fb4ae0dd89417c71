/*
 * Checks how the host of an e-mail or web address is corrected from the company name on the same
 * card. CompanyHostSpellings turns Chinese characters into the Latin labels a host may use, and
 * CardWordsOf gathers the company and the holder's name from a record. MendHostFromCompany then
 * mends one decoded line where its cells' readings allow a spelling, while AgreeHostsOnCompany
 * works later, on a finished record, and lets the host that spells the company correct the other.
 * MendHost and HostsRecord build the input for these two steps.
 */
#include "engine/fields/second_pass/mail_web_host_company.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/text_vocabulary.h"
#include "tests/engine/address_cells_fixture.h"

namespace engine {
namespace {

using testsupport::NameCompanyRecord;
using testsupport::PathText;
using testsupport::Script;
using testsupport::ScriptedAddressLine;
using testsupport::ScriptedLine;

std::vector<std::string> SpellingsOf(const std::u16string& company) {
  const std::vector<uint16_t> chars(company.begin(), company.end());
  return CompanyHostSpellings(chars.data(), static_cast<int>(chars.size()));
}

bool Holds(const std::vector<std::string>& spellings, const std::string& s) {
  return std::find(spellings.begin(), spellings.end(), s) != spellings.end();
}

// The characters read dong fang huan bao ke ji. A run may start anywhere, even across two words as
// in fanghuan, and is written either in full or by first letters, never a mix of both.
TEST(CompanyHostSpellings, EveryRunOfTwoToSixCharactersWholeAndByInitials) {
  const std::vector<std::string> s = SpellingsOf(u"东方环保科技");
  for (const char* want : {"dongfang", "df", "huanbao", "fanghuan", "dfhbkj", "hbkj", "dongfanghuanbaokeji"}) {
    EXPECT_TRUE(Holds(s, want)) << want;
  }
  EXPECT_FALSE(Holds(s, "d"));         // one character is no run
  EXPECT_FALSE(Holds(s, "dongfangh"));  // a run is whole or by initials
  // No spelling may be listed twice, though different runs or readings could give the same
  // letters.
  for (size_t k = 0; k < s.size(); ++k) {
    EXPECT_EQ(std::count(s.begin(), s.end(), s[k]), 1) << s[k];
  }
  // The first character has two readings, chang and zhang, and a host may use either, so both must
  // be listed.
  EXPECT_TRUE(Holds(SpellingsOf(u"长城"), "changcheng"));
  EXPECT_TRUE(Holds(SpellingsOf(u"长城"), "zhangcheng"));  // every reading
  EXPECT_TRUE(SpellingsOf(u"长").empty());
}

TEST(CardWordsOf, TheFirstChineseCompanyWithoutItsBracketedCity) {
  struct Case {
    std::vector<std::u16string> companies;
    std::u16string want;
  };
  // The brackets go together with what they hold, both in full-width and in ASCII form. In the
  // second case the Latin company comes first but is passed over for the Chinese one.
  const Case kCases[] = {
      {{u"永盛建筑（郑州）有限公司"}, u"永盛建筑有限公司"},
      {{u"Acme Trading Co., Ltd.", u"阿克米贸易(上海)有限公司"}, u"阿克米贸易有限公司"},
      {{u"Acme Trading Co., Ltd."}, u""},
  };
  for (const Case& c : kCases) {
    auto r = NameCompanyRecord({u"王伟"});
    for (const std::u16string& company : c.companies) {
      // Companies are appended behind the slots the record already has, in the order of the case,
      // which is what makes "first" mean something here.
      const int s = r->count++;
      for (size_t k = 0; k < company.size(); ++k) r->text[s][k] = company[k];
      r->FieldCode[s] = kHintCompany;
    }
    CardWords words;
    CardWordsOf(r.get(), &words);
    EXPECT_EQ(std::u16string(words.company, words.company + words.companyLength), c.want);
    // The holder's name is gathered in the same call: wang and wei.
    EXPECT_EQ(words.name.count, 2);
  }
}

std::u16string MendHost(const ScriptedLine& line, int field, const std::u16string& company, int* changed) {
  auto f = ScriptedAddressLine(line, field);
  CardWords words;
  // The record is a temporary that is gone after this statement, while the words are used in the
  // next one, so they must not point into it.
  CardWordsOf(NameCompanyRecord({u"王伟"}, company).get(), &words);
  *changed = MendHostFromCompany(f->ctx.get(), &words);
  // The script is shared state that outlives this call; it is cleared once the mending is done so
  // that nothing run later finds this line's readings.
  Script() = nullptr;
  return PathText(f->ctx.get());
}

// A label changes only if the company offers the spelling and the cells allow every letter that
// differs: dfhbki becomes dfhbkj because its i may be a j, and stays when the cell offers an l
// instead.
TEST(MendHostFromCompany, HostLabelsTakeTheCompanysSpellingWhereTheCellsAllow) {
  struct Case {
    const char* why;
    ScriptedLine line;
    int field;
    std::u16string company;
    std::u16string want;
  };
  const std::vector<Case> kCases = {
      {"initials of a run", {u"jane@dfhbki.cc", {"", "", "", "", "", "", "", "", "", "", "j120"}, {}}, kHintMail,
       u"东方环保科技有限公司", u"jane@dfhbkj.cc"},
      {"a word whole", {u"www.chamgcheng.org", {"", "", "", "", "", "", "", "n60"}, {}}, kHintWeb, u"长城机械有限公司",
       u"www.changcheng.org"},
      {"two cells read as one letter", {u"www.baichtlan.net", {}, {"", "", "", "", "", "", "", "", "", "u"}},
       kHintWeb, u"百川实业有限公司", u"www.baichuan.net"},
      {"no reading allows it", {u"jane@dfhbki.cc", {"", "", "", "", "", "", "", "", "", "", "l120"}, {}}, kHintMail,
       u"东方环保科技有限公司", u"jane@dfhbki.cc"},
      {"the user part is no host", {u"dfhbki@acme.cc", {"", "", "", "", "", "j120"}, {}}, kHintMail,
       u"东方环保科技有限公司", u"dfhbki@acme.cc"},
      {"the top-level name is no company's", {u"www.acme.chamg", {"", "", "", "", "", "", "", "", "", "", "", "", "n60"}, {}},
       kHintWeb, u"长城机械有限公司", u"www.acme.chamg"},
      {"nor a path", {u"acme.cn/chamgcheng.html", {"", "", "", "", "", "", "", "", "", "", "", "n60"}, {}}, kHintWeb,
       u"长城机械有限公司", u"acme.cn/chamgcheng.html"},
      {"nor a generic name before the country's", {u"www.acme.com.cn", {}, {"", "", "", "", "", "", "", "", "", "c"}},
       kHintWeb, u"长明机械有限公司", u"www.acme.com.cn"},
      {"nor another line", {u"www.chamgcheng.org", {"", "", "", "", "", "", "", "n60"}, {}}, kHintCompany,
       u"长城机械有限公司", u"www.chamgcheng.org"},
      {"no company", {u"www.chamgcheng.org", {"", "", "", "", "", "", "", "n60"}, {}}, kHintWeb, u"",
       u"www.chamgcheng.org"},
  };
  for (const Case& c : kCases) {
    int changed = -1;
    const std::u16string got = MendHost(c.line, c.field, c.company, &changed);
    EXPECT_EQ(got, c.want) << c.why;
    // One mended line counts as 1, and an untouched one must report 0 rather than leave the -1.
    EXPECT_EQ(changed, got == c.line.read ? 0 : 1) << c.why;
  }
  EXPECT_EQ(MendHostFromCompany(nullptr, nullptr), 0);
}

// Here the label is longer than the company's spelling: changcheng opens it and a further word
// follows. The rest must be more than one letter, so tech will do and x won't, and the opening
// must be a full spelling, as two initials would fit too many labels by chance.
TEST(MendHostFromCompany, ALabelOpeningWithTheNameBeforeAWordOrAfterARunInWww) {
  struct Case {
    const char* why;
    ScriptedLine line;
    int field;
    std::u16string want;
  };
  // Cell 7 is the m of chamgcheng, which may be an n. The list also fits the line starting
  // wwwwchamg, since its fourth w takes the place of the dot and the m keeps its index.
  const std::vector<std::string> m7 = {"", "", "", "", "", "", "", "n60"};
  const std::vector<Case> kCases = {
      {"the name before a word", {u"www.chamgchengtech.com", m7, {}}, kHintWeb, u"www.changchengtech.com"},
      {"in an e-mail host too", {u"jane@chamgchengtech.cn", {"", "", "", "", "", "", "", "", "n60"}, {}}, kHintMail,
       u"jane@changchengtech.cn"},
      {"the www run in before it", {u"wwwwchamgchengtech.cn", m7, {}}, kHintWeb, u"wwwwchangchengtech.cn"},
      {"a word of one letter", {u"www.chamgchengx.com", m7, {}}, kHintWeb, u"www.chamgchengx.com"},
      {"no reading allows it", {u"www.chamgchengtech.com", {"", "", "", "", "", "", "", "l60"}, {}}, kHintWeb,
       u"www.chamgchengtech.com"},
      {"initials are too short to open a label", {u"www.cgacme.com", {"", "", "", "", "", "c60"}, {}}, kHintWeb,
       u"www.cgacme.com"},
      {"a label opening with the name already", {u"www.changchengtecb.com", {}, {}}, kHintWeb,
       u"www.changchengtecb.com"},
  };
  for (const Case& c : kCases) {
    int changed = -1;
    const std::u16string got = MendHost(c.line, c.field, u"长城机械有限公司", &changed);
    EXPECT_EQ(got, c.want) << c.why;
    EXPECT_EQ(changed, got == c.line.read ? 0 : 1) << c.why;
  }
}

// A record of a name, a company, an e-mail address (slot 5) and a web
// address (slot 6).
std::unique_ptr<RecognitionResult> HostsRecord(const std::u16string& company, const std::u16string& mail,
                                               const std::u16string& web) {
  auto r = NameCompanyRecord({u"王伟"}, company);
  // The e-mail address goes in before the web address, and the test below relies on that order to
  // find both slots.
  for (const auto& [text, code] : {std::pair{mail, kHintMail}, std::pair{web, kHintWeb}}) {
    const int s = r->count++;
    for (size_t k = 0; k < text.size(); ++k) {
      r->text[s][k] = text[k];
      r->charRect[s][k] = SlotRect{static_cast<int32_t>(10 * k), 0, 8, 12};
    }
    r->FieldCode[s] = code;
  }
  return r;
}

// One host must spell the company and the other must be a near misreading of it: jiaxin corrects
// jiaxjn in either direction. If neither spells it there is nothing to go by, and acme and acne
// both stay. The label m-mywlkj also stays beside mywlkj, as it holds more than a misread letter,
// and so does the top-level name con beside com.
TEST(AgreeHostsOnCompany, TheHostThatSpellsTheCompanyIsTheOthersToo) {
  struct Case {
    const char* why;
    std::u16string company, mail, web;
    std::u16string wantMail, wantWeb;
  };
  const Case kCases[] = {
      {"the web's misread", u"佳信网络有限公司", u"kim@jiaxin.com", u"www.jiaxjn.com", u"kim@jiaxin.com",
       u"www.jiaxin.com"},
      {"the e-mail's misread", u"佳信网络有限公司", u"kim@mail.jiaxjn.com", u"http://www.jiaxin.com/en",
       u"kim@mail.jiaxin.com", u"http://www.jiaxin.com/en"},
      {"initials", u"东方环保科技有限公司", u"kim@dfhbki.cc", u"dfhbkj.cc", u"kim@dfhbkj.cc", u"dfhbkj.cc"},
      {"neither spells it", u"佳信网络有限公司", u"kim@acme.com", u"www.acne.com", u"kim@acme.com", u"www.acne.com"},
      {"both spell it", u"佳信网络有限公司", u"kim@jiaxin.com", u"www.jiaxin.com", u"kim@jiaxin.com",
       u"www.jiaxin.com"},
      {"a label that took in its neighbour", u"铭远网络科技有限公司", u"kim@m.mywlkj.net", u"m-mywlkj.net",
       u"kim@m.mywlkj.net", u"m-mywlkj.net"},
      {"the top-level name", u"佳信网络有限公司", u"kim@jiaxin.con", u"www.jiaxin.com", u"kim@jiaxin.con",
       u"www.jiaxin.com"},
      {"no company", u"", u"kim@jiaxin.com", u"www.jiaxjn.com", u"kim@jiaxin.com", u"www.jiaxjn.com"},
  };
  for (const Case& c : kCases) {
    auto r = HostsRecord(c.company, c.mail, c.web);
    // Counted from the end, since HostsRecord appends these two last, whatever slots the name and
    // company took.
    const int mail = r->count - 2, web = r->count - 1;
    const int changed = AgreeHostsOnCompany(r.get());
    const std::u16string gotMail(r->text[mail], r->text[mail] + SlotTextLength(r.get(), mail));
    const std::u16string gotWeb(r->text[web], r->text[web] + SlotTextLength(r.get(), web));
    EXPECT_EQ(gotMail, c.wantMail) << c.why;
    EXPECT_EQ(gotWeb, c.wantWeb) << c.why;
    // The result is the number of slots changed, worked out here from the texts themselves, so a
    // change that isn't reported fails as well.
    EXPECT_EQ(changed, (gotMail != c.mail ? 1 : 0) + (gotWeb != c.web ? 1 : 0)) << c.why;
  }
  EXPECT_EQ(AgreeHostsOnCompany(nullptr), 0);
}

}  // namespace
}  // namespace engine
