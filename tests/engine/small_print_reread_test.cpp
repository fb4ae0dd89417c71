#include "engine/fields/small_print_reread.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/text_vocabulary.h"

namespace engine {
namespace {

void Put(RecognitionResult* r, int slot, int code, const std::u16string& text, SlotRect rect = {100, 40, 400, 20}) {
  for (size_t i = 0; i < text.size(); ++i) r->text[slot][i] = text[i];
  r->text[slot][text.size()] = 0;
  r->FieldCode[slot] = code;
  r->rect[slot] = rect;
  if (r->count <= slot) r->count = slot + 1;
}

std::u16string Text(const RecognitionResult* r, int slot) {
  std::u16string s;
  for (int i = 0; r->text[slot][i] != 0; ++i) s.push_back(static_cast<char16_t>(r->text[slot][i]));
  return s;
}

std::unique_ptr<RecognitionResult> Empty() {
  auto r = std::make_unique<RecognitionResult>();
  ClearRecognitionResult(r.get());
  return r;
}

TEST(SmallPrintReread, ParsesMailAndWebValues) {
  struct Case {
    std::u16string text;
    int mail;
    int web;
  };
  const std::vector<Case> cases = {
      {u"info@example-trade.co.uk", 1, 0},   {u"a.b_c@x.com", 1, 0},
      {u"miura@oak.y.n", 0, 0},             {u"k.@4101d519.wjp", 0, 0},
      {u"@example.com", 0, 0},              {u"www.example.com", 0, 1},
      {u"https://www.example.com/en/", 0, 1}, {u"http://www.ex:ample.com", 0, 0},
      {u"example", 0, 0},                   {u"www.example.c0m", 0, 0},
  };
  for (const Case& c : cases) {
    std::vector<uint16_t> s(c.text.begin(), c.text.end());
    s.push_back(0);
    EXPECT_EQ(IsWellFormedMail(s.data()), c.mail) << std::string(c.text.begin(), c.text.end());
    EXPECT_EQ(IsWellFormedWeb(s.data()), c.web) << std::string(c.text.begin(), c.text.end());
  }
}

// The side reading's e-mail and web, each from the strip of one page line.
struct Rule {
  const char* what;
  std::u16string ownMail, ownWeb, sideMail, sideWeb;
  std::u16string wantMail, wantWeb;
};

// Reads each rule's card (its own mail and web lines, where given) with its
// side page and checks the values the card keeps.
void ExpectSideReadings(const std::vector<Rule>& rules) {
  for (const Rule& rule : rules) {
    auto card = Empty();
    if (!rule.ownMail.empty()) Put(card.get(), 3, kHintMail, rule.ownMail, {100, 40, 400, 20});
    if (!rule.ownWeb.empty()) Put(card.get(), 4, kHintWeb, rule.ownWeb, {100, 70, 400, 20});
    auto side = Empty();
    const SideLine lines[2] = {{{100, 40, 400, 20}, 30, 90}, {{100, 70, 400, 20}, 300, 360}};
    if (!rule.sideMail.empty()) Put(side.get(), 3, kHintMail, rule.sideMail, {60, 40, 800, 40});
    if (!rule.sideWeb.empty()) Put(side.get(), 4, kHintWeb, rule.sideWeb, {60, 310, 800, 40});
    TakeSideReadings(card.get(), side.get(), lines, 2);
    EXPECT_EQ(Text(card.get(), 3), rule.wantMail) << rule.what;
    EXPECT_EQ(Text(card.get(), 4), rule.wantWeb) << rule.what;
  }
}

TEST(SmallPrintReread, TakesASideValueOnlyByTheCardsOtherContactLine) {
  const std::vector<Rule> rules = {
      {"side mail's domain is the card's web domain", u"ann@exarnple.cz", u"www.example.com", u"ann@example.com",
       u"www.exarnple.cz", u"ann@example.com", u"www.example.com"},
      {"the card's mail does not parse", u"ann@exa.m.p", u"http://example.com", u"ann@example.com", u"",
       u"ann@example.com", u"http://example.com"},
      {"the card's own values agree", u"ann@example.com", u"www.example.com", u"arm@example.com",
       u"www.example.com", u"ann@example.com", u"www.example.com"},
      {"only the side values agree", u"ann@exarnple.cz", u"www.exannple.com", u"ann@exampie.com",
       u"www.exampie.com", u"ann@exarnple.cz", u"www.exannple.com"},
      {"the side value does not parse", u"ann@exarnple.cz", u"www.example.com", u"ann@example.c0m", u"",
       u"ann@exarnple.cz", u"www.example.com"},
      {"the card's web scheme stays before a side value without one", u"ann@example.com", u"http://www.exarnple.as",
       u"", u"www.example.com", u"ann@example.com", u"http://www.example.com"},
      {"a side value's own scheme stands", u"ann@example.com", u"http://www.exarnple.as", u"",
       u"https://www.example.com", u"ann@example.com", u"https://www.example.com"},
  };
  ExpectSideReadings(rules);
}

// The side page's larger print shows an i's dot that the card's small line
// merged into its stem: a side e-mail value that differs from the card's only
// by i where the card read l is taken with no other line's evidence; one
// that differs otherwise, or an l read for the card's i, is not.
TEST(SmallPrintReread, TakesASideMailThatDotsTheCardsStems) {
  const std::vector<Rule> rules = {
      {"i for l in user and host", u"sofla@pinelogistlcs.cn", u"www.pine.com", u"sofia@pinelogistics.cn", u"",
       u"sofia@pinelogistics.cn", u"www.pine.com"},
      {"i for a capital I", u"Ivo@oakhlll.net", u"www.oak.com", u"ivo@oakhill.net", u"", u"ivo@oakhill.net",
       u"www.oak.com"},
      {"an l for the card's i", u"sofia@pinelogistics.cn", u"www.pine.com", u"sofla@pinelogistlcs.cn", u"",
       u"sofia@pinelogistics.cn", u"www.pine.com"},
      {"another letter differs too", u"sofla@pinelogistlcs.cn", u"www.pine.com", u"sofia@pinelogistics.com",
       u"", u"sofla@pinelogistlcs.cn", u"www.pine.com"},
      {"of another length", u"sofla@pinelogistlcs.cn", u"www.pine.com", u"sofia@pinelogistic.cn", u"",
       u"sofla@pinelogistlcs.cn", u"www.pine.com"},
      {"the side mail does not parse", u"sofla@pinelogistlcs.cn", u"www.pine.com", u"sofia@pinelogistics.c1",
       u"", u"sofla@pinelogistlcs.cn", u"www.pine.com"},
      {"a web value is left to the domains", u"ann@pine.com", u"www.pinelogistlcs.cn", u"",
       u"www.pinelogistics.cn", u"ann@pine.com", u"www.pinelogistlcs.cn"},
  };
  ExpectSideReadings(rules);
}

// A side value whose domain is near the card's other contact line's (a host
// under it, or one letter off among eight or more units) is taken; one
// further off, or near only on a short domain, is not.
TEST(SmallPrintReread, TakesASideValueWhoseDomainIsNearTheCardsOtherLine) {
  const std::vector<Rule> rules = {
      {"the card's mail host a letter off", u"ann@brigbtlake.com", u"https://www.brightlaxe.co", u"",
       u"https://www.brightlake.com", u"ann@brigbtlake.com", u"https://www.brightlake.com"},
      {"the card's mail host a letter off under a sub-domain", u"ann@m.brigbtlake.com", u"https://www.brightlaxe.co", u"",
       u"https://www.brightlake.com", u"ann@m.brigbtlake.com", u"https://www.brightlake.com"},
      {"the card's mail host under the side web's domain", u"ann@mail.brightlake.com", u"www.brigh.tlake.cz",
       u"", u"www.brightlake.com", u"ann@mail.brightlake.com", u"www.brightlake.com"},
      {"two letters off", u"ann@brigbtlahe.com", u"www.brightlaxe.co", u"", u"www.brightlake.com",
       u"ann@brigbtlahe.com", u"www.brightlaxe.co"},
      {"a digit for a letter", u"ann@brightla5e.com", u"www.brightlaxe.co", u"", u"www.brightlake.com",
       u"ann@brightla5e.com", u"www.brightlaxe.co"},
      {"a short domain a letter off", u"ann@oat.vn", u"www.oax.vx", u"", u"www.oak.vn", u"ann@oat.vn",
       u"www.oax.vx"},
      {"the longer host not cut at a label", u"ann@xbrightlake.com", u"www.brightlaxe.co", u"",
       u"www.brightlake.com", u"ann@xbrightlake.com", u"www.brightlaxe.co"},
      {"a side mail by the card's web a letter off", u"ann@brigh.tlake.cz", u"www.brightlaxe.com",
       u"ann@brightlake.com", u"", u"ann@brightlake.com", u"www.brightlaxe.com"},
  };
  ExpectSideReadings(rules);
}

// A card's web value that does not parse is no address, so a side web value
// that parses replaces it with no e-mail evidence; a card's mail value that
// does not parse still waits for the web's.
TEST(SmallPrintReread, TakesAParsingSideWebValueForACardsWebThatDoesNotParse) {
  const std::vector<Rule> rules = {
      {"a digit read in the card's top-level name", u"ann@exarnple.cz", u"www.example.net42n", u"",
       u"www.example.net.cn", u"ann@exarnple.cz", u"www.example.net.cn"},
      {"a slash read inside the card's host", u"", u"www.exa/ple.com", u"", u"www.example.com", u"",
       u"www.example.com"},
      {"the card's scheme stays", u"", u"http://www.exa/ple.com", u"", u"www.example.com", u"",
       u"http://www.example.com"},
      {"the side web value does not parse either", u"", u"www.exa/ple.com", u"", u"www.exarnple.c0m", u"",
       u"www.exa/ple.com"},
      {"a card's web value that parses stays", u"ann@exarnple.cz", u"www.exannple.com", u"", u"www.example.com",
       u"ann@exarnple.cz", u"www.exannple.com"},
      {"a card's mail value that does not parse stays", u"ann@exa/ple.com", u"", u"ann@example.com", u"",
       u"ann@exa/ple.com", u""},
  };
  ExpectSideReadings(rules);
}

TEST(SmallPrintReread, KeepsTheCardsMailUserThatSpellsTheHoldersName) {
  struct Case {
    std::u16string name, ownMail, sideMail, wantMail;
  };
  const std::vector<Case> cases = {
      {u"SATO Jun", u"j.sato@exarnple.cz", u"jisato@example.com", u"j.sato@example.com"},    // the side's host only
      {u"SATO Jun", u"j.sato@exarnple.cz", u"jun.sato@example.com", u"jun.sato@example.com"},  // both spell it
      {u"SATO Jun", u"jlsato@exarnple.cz", u"j.sato@example.com", u"j.sato@example.com"},    // only the side's does
      {u"", u"j.sato@exarnple.cz", u"jisato@example.com", u"jisato@example.com"},           // no name to judge by
  };
  for (const Case& c : cases) {
    auto card = Empty();
    Put(card.get(), 0, kHintName, c.name);
    Put(card.get(), 3, kHintMail, c.ownMail, {100, 40, 400, 20});
    Put(card.get(), 4, kHintWeb, u"www.example.com", {100, 70, 400, 20});
    auto side = Empty();
    Put(side.get(), 3, kHintMail, c.sideMail, {60, 40, 800, 40});
    const SideLine line{{100, 40, 400, 20}, 30, 90};
    EXPECT_EQ(TakeSideReadings(card.get(), side.get(), &line, 1), 1);
    EXPECT_EQ(Text(card.get(), 3), c.wantMail) << std::string(c.sideMail.begin(), c.sideMail.end());
  }
}

TEST(SmallPrintReread, NeedsASideReadingOnlyWhereOneCouldBeTaken) {
  struct Case {
    std::u16string mail, web;
    int needed;
  };
  const std::vector<Case> cases = {
      {u"ann@example.com", u"www.example.com", 0},   // both parse with one domain
      {u"ann@exarnple.cz", u"www.example.com", 1},   // either could be replaced
      {u"ann@example.com", u"www.exarnple.c0m", 1},  // the web by the mail's domain
      {u"annexample.com", u"www.exarnple.c0m", 0},   // neither line holds a domain like a host
      {u"ann@exarnple.c0m", u"www.example.com-", 0},
  };
  for (const Case& c : cases) {
    auto card = Empty();
    Put(card.get(), 3, kHintMail, c.mail);
    Put(card.get(), 4, kHintWeb, c.web);
    EXPECT_EQ(NeedsSideReading(card.get()), c.needed) << std::string(c.mail.begin(), c.mail.end());
  }
}

TEST(SmallPrintReread, AddsNoKindTheCardLacks) {
  auto card = Empty();
  Put(card.get(), 3, kHintWeb, u"www.example.com");
  auto side = Empty();
  Put(side.get(), 3, kHintMail, u"ann@example.com", {60, 40, 800, 40});
  const SideLine line{{100, 40, 400, 20}, 30, 90};
  EXPECT_EQ(NeedsSideReading(card.get()), 0);
  EXPECT_EQ(TakeSideReadings(card.get(), side.get(), &line, 1), 0);
  EXPECT_EQ(card->count, 4);
}

TEST(SmallPrintReread, EnlargesTheSmallContactLinesOntoTheSidePage) {
  constexpr int kCols = 400, kRows = 200, kSideRows = 160;
  std::vector<uint8_t> page(kCols * kRows, 200);
  for (int y = 50; y < 60; ++y) {
    for (int x = 40; x < 140; x += 4) page[y * kCols + x] = 20;  // a small line of thin strokes
  }
  auto card = Empty();
  Put(card.get(), 3, kHintMail, u"ann@example.com", {30, 45, 120, 20});  // boxes lie at the region (5, 5)
  Put(card.get(), 4, kHintCompany, u"Example Ltd", {30, 100, 120, 20});
  Put(card.get(), 5, kHintWeb, u"www.example.com", {30, 120, 250, 60});  // not small print
  std::vector<uint8_t> side(kCols * kSideRows, 0);
  SideLine lines[kSideLineSlots];
  EXPECT_EQ(HasSmallPrintLine(card.get(), kCols, kRows, 5, 5), 1);
  EXPECT_EQ(HasSmallPrintLine(card.get(), kCols / 4, kRows, 5, 5), 0);  // too wide, enlarged, for a narrow page
  ASSERT_EQ(ComposeSmallPrintPage(page.data(), kCols, kRows, 5, 5, card.get(), side.data(), kSideRows, lines), 1);
  EXPECT_EQ(lines[0].source.y, 45);
  EXPECT_EQ(lines[0].bottom - lines[0].top, 2 * (20 + 2 * (20 / 4 + 2)));
  int ink = 0, white = 0;
  for (int v = lines[0].top; v < lines[0].bottom; ++v) {
    for (int u = 0; u < kCols; ++u) {
      ink += side[v * kCols + u] < 100;
      white += side[v * kCols + u] == 255;
    }
  }
  EXPECT_GT(ink, 2 * 2 * 25 * 10 / 2);  // the strokes, twice as wide and high
  EXPECT_GT(white, kCols);               // the paper stretched to white
}

}  // namespace
}  // namespace engine
