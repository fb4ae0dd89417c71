/*
 * Checks how the part of an e-mail address before the '@' is mended from the card holder's name.
 * CardNameWordsOf turns a record's name slots into words, each with one or more Latin spellings,
 * and MendMailUserFromName takes a spelling, or a mailbox word such as sales, where the scripted
 * readings of the cells allow the letters it changes. Mend drives that second step, so a case is a
 * line, the names and the text wanted. The rows that must stay as read set the limits on how far a
 * name may overrule the cells.
 */
#include "engine/fields/second_pass/mail_user_name.h"

#include <gtest/gtest.h>

#include <cstring>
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

// The words as "spelling|spelling / spelling ...".
std::string WordsText(const CardNameWords& w) {
  std::string out;
  for (int i = 0; i < w.count; ++i) {
    if (i > 0) out += " / ";
    // A bar parts the spellings of one word and a slash parts the words, so "ceng|zeng / ying" is
    // two words, the first with two spellings.
    for (int k = 0; k < w.spellingCount[i]; ++k) out += (k > 0 ? "|" : "") + std::string(w.spellings[i][k]);
  }
  return out;
}

TEST(CardNameWordsOf, TheSurnameAndGivenNameInEveryReadingThenTheLatinWords) {
  struct Case {
    std::vector<std::u16string> names;
    const char* want;
  };
  const Case kCases[] = {
      {{u"王伟"}, "wang / wei"},
      {{u"欧阳明"}, "ou yang / ming"},              // a two-character surname
      {{u"曾莹", u"Sophia Zeng"}, "ceng|zeng / ying / sophia"},  // zeng is spelt already
      {{u"吕明"}, "lv|lu / ming"},                  // the u with diaeresis written both ways
      {{u"单明明"}, "dan|chan|shan / ming ming"},
      {{u"Jane Q. Sample"}, "jane / sample"},        // a lone letter is no word
      {{u"王"}, ""},                                 // one character is no name
      {{u"王大明小明"}, ""},                         // nor five
      {{u"王伟1"}, ""},
  };
  for (const Case& c : kCases) {
    CardNameWords words;
    const auto r = NameCompanyRecord(c.names);
    CardNameWordsOf(r.get(), &words);
    // The whole text is compared, so the order of words and spellings counts too. The narrowing to
    // bytes serves the failure message alone: Chinese characters don't fit in a char, and only
    // Latin names stay readable there.
    EXPECT_EQ(WordsText(words), c.want) << std::string(c.names[0].begin(), c.names[0].end());
  }
  CardNameWords words;
  CardNameWordsOf(nullptr, &words);
  EXPECT_EQ(words.count, 0);
}

std::u16string Mend(const ScriptedLine& line, const std::vector<std::u16string>& names, int* changed) {
  return testsupport::MendByNameWords(line, kHintMail, names, MendMailUserFromName, changed);
}

// Doubt leaves the text as read: for yv_y, a u at 100 against a y at 120 is too close to call,
// while a y at 190 lets the u through.
TEST(MendMailUserFromName, LettersTheCellsMayBeAreTakenFromTheName) {
  struct Case {
    const char* why;
    ScriptedLine line;
    std::vector<std::u16string> names;
    std::u16string want;
  };
  // The strings after the read text go by cell: a character the cell may also be, then how far
  // behind it is. In the first row cell 6, read as l, may be an i at 80, so wangwel becomes
  // wangwei; at 260 the i is refused. The "120" for wangwei8l is the digit 1 at 20. The last list
  // holds readings of a cell joined with the next one: w for cells 0 and 1 turns vvang88 into
  // wang88.
  const std::vector<Case> kCases = {
      {"an l whose readings hold the i", {u"wangwel@acme.cn", {"", "", "", "", "", "", "i80"}, {}},
       {u"王伟"}, u"wangwei@acme.cn"},
      {"no reading holds the i", {u"wangwel@acme.cn", {"", "", "", "", "", "", "t80"}, {}}, {u"王伟"},
       u"wangwel@acme.cn"},
      {"the i too far behind", {u"wangwel@acme.cn", {"", "", "", "", "", "", "i260"}, {}}, {u"王伟"},
       u"wangwel@acme.cn"},
      {"given name, stop, surname", {u"wei.wamg@acme.cn", {"", "", "", "", "", "", "n50"}, {}}, {u"王伟"},
       u"wei.wang@acme.cn"},
      {"the surname's other reading", {u"zeng_ytng@acme.cn", {"", "", "", "", "", "", "i13"}, {}}, {u"曾莹"},
       u"zeng_ying@acme.cn"},
      {"initials and surname", {u"wwamg@acme.cn", {"", "", "", "n40"}, {}}, {u"王伟"}, u"wwang@acme.cn"},
      {"two cells read together as a w", {u"vvang88@acme.cn", {}, {"w"}}, {u"王伟"}, u"wang88@acme.cn"},
      {"a digit after the name read as a letter", {u"wangwei8l@acme.cn", {"", "", "", "", "", "", "", "", "120"}, {}},
       {u"王伟"}, u"wangwei81@acme.cn"},
      {"the Latin name beside it", {u"jane.samqle@acme.cn", {"", "", "", "", "", "", "", "", "p90"}, {}},
       {u"Jane Sample"}, u"jane.sample@acme.cn"},
      {"a role's word stays", {u"sales.wang@acme.cn", {"", "", "", "", "", "", "", "", "", ""}, {}}, {u"王伟"},
       u"sales.wang@acme.cn"},
      {"a shared mailbox's word", {u"sa1es.wang@acme.cn", {"", "", "l40"}, {}}, {u"王伟"}, u"sales.wang@acme.cn"},
      {"a mailbox's word alone", {u"contaet@acme.cn", {"", "", "", "", "", "c60"}, {}}, {u"王伟"}, u"contact@acme.cn"},
      {"a mailbox's word no reading allows", {u"contaet@acme.cn", {}, {}}, {u"王伟"}, u"contaet@acme.cn"},
      {"two spellings as likely", {u"yv_y@acme.cn", {"", "u100 y120"}, {}}, {u"俞尧"}, u"yv_y@acme.cn"},
      {"one spelling likelier", {u"yv_y@acme.cn", {"", "u100 y190"}, {}}, {u"俞尧"}, u"yu_y@acme.cn"},
      {"a lone letter is no spelling", {u"w_l@acme.cn", {"", "", "i10"}, {}}, {u"王伟"}, u"w_l@acme.cn"},
      {"a short spelling two letters off stays", {u"ila@acme.cn", {"j40", "i40"}, {}}, {u"贾成"}, u"ila@acme.cn"},
      {"a lost letter is not put back in an address", {u"wangwe@acme.cn", {}, {}}, {u"王伟"}, u"wangwe@acme.cn"},
      {"no '@'", {u"wangwel.acme.cn", {"", "", "", "", "", "", "i80"}, {}}, {u"王伟"}, u"wangwel.acme.cn"},
  };
  for (const Case& c : kCases) {
    // No case expects -1, so a helper that left the count unset would fail the check below.
    int changed = -1;
    const std::u16string got = Mend(c.line, c.names, &changed);
    EXPECT_EQ(got, c.want) << c.why;
    // The count is 1 for a mended line, also where two cells became one letter.
    EXPECT_EQ(changed, got == c.line.read ? 0 : 1) << c.why;
  }
}

TEST(MendMailUserFromName, WithoutWordsOrContextNothingChanges) {
  EXPECT_EQ(MendMailUserFromName(nullptr, nullptr), 0);
  int changed = -1;
  // The cell allows the i just as in the first case above, so it is the empty name list that keeps
  // the l.
  EXPECT_EQ(Mend({u"wangwel@acme.cn", {"", "", "", "", "", "", "i80"}, {}}, {}, &changed), u"wangwel@acme.cn");
  EXPECT_EQ(changed, 0);
}

}  // namespace
}  // namespace engine
