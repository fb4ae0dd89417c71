#include "engine/fields/second_pass/mail_host_near_company.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/text_vocabulary.h"
#include "tests/engine/field_line_fixture.h"
#include "tests/engine/mail_web_record_fixture.h"
#include "tests/support/block_part_builder.h"

namespace engine {
namespace {

using testsupport::MailWebRecord;
using testsupport::SlotText;
using testsupport::Utf8;

// The record of MailWebRecord with the company line in slot 0.
std::unique_ptr<RecognitionResult> CompanyMailRecord(const std::u16string& company, const std::u16string& mail) {
  auto r = MailWebRecord(mail, u"");
  for (size_t k = 0; k < company.size(); ++k) r->text[0][k] = company[k];
  r->FieldCode[0] = kHintCompany;
  return r;
}

TEST(MendMailHostNearCompany, AHostLabelAFewEditsOffTheCompanysWordsTakesThem) {
  const testsupport::WordList words({u"BIGHT", u"BRIGHT", u"KITE", u"NORD", u"NORT", u"NORTH", u"ORBIT", u"SOFTWARE"});
  const struct {
    const char16_t* company;
    const char16_t* mail;
    const char* want;
  } kCases[] = {
      {u"Xomi Software Co., Ltd.", u"jo@xomisofnvare.co.jp", "jo@xomisoftware.co.jp"},  // a brand kept, a listed word mended
      {u"Orbit North Trading", u"li@orbimofth.com.vn", "li@orbitnorth.com.vn"},          // three edits in ten letters
      {u"Orbit North Trading", u"li@orbit-nortb.com", "li@orbit-north.com"},             // hyphened words
      {u"Savoqtx Plastics", u"li@savoqu.com.sg", "li@savoqu.com.sg"},    // an unlisted brand the host spells otherwise
      {u"Orbit North Trading", u"li@orbit-north.com", "li@orbit-north.com"},  // the company's label already
      {u"Orbit North Trading", u"li@ornth.com", "li@ornth.com"},              // more than a third of its letters off
      {u"Orbit North Trading", u"li@orbimorth", "li@orbimorth"},              // a host of one label
      {u"Nord Nort", u"li@norx.com", "li@norx.com"},                          // two labels equally near
      {u"Sun Blue Asia JSC", u"li@soa.com", "li@sba.com"},  // initials of a run of words, unlisted
      {u"Bight Kite Logistics", u"li@brightkite.com", "li@brightkite.com"},  // the company misread as known words
      {u"Orbit North Trading", u"li@onorth.com", "li@onorth.com"},              // initials and a whole word
  };
  for (const auto& c : kCases) {
    auto r = CompanyMailRecord(c.company, c.mail);
    const bool changed = Utf8(c.mail) != c.want;
    EXPECT_EQ(MendMailHostNearCompany(r.get(), &words.lexicon), changed ? 1 : 0) << c.want;
    EXPECT_EQ(Utf8(SlotText(r.get(), 3)), c.want);
  }
  auto unlisted = CompanyMailRecord(u"Xomi Software Co., Ltd.", u"jo@xomisofnvare.co.jp");
  EXPECT_EQ(MendMailHostNearCompany(unlisted.get(), nullptr), 0);  // no word list: only words spelt as read
  EXPECT_EQ(MendMailHostNearCompany(nullptr, &words.lexicon), 0);
}

TEST(MendMailHostNearCompany, EditsWeighedBySmallPrintReachALabelPlainEditsDoNot) {
  const testsupport::WordList words({u"HARBOR", u"RIVER", u"STAR", u"ZENITH"});
  const struct {
    const char16_t* company;
    const char16_t* mail;
    const char* want;
  } kCases[] = {
      {u"Zenith Star Foods", u"li@zaidlstar.co.jp", "li@zenithstar.co.jp"},  // "nith" read as "aidl": four plain edits
      {u"Harbor River Inc.", u"li@hadorrlvef.com", "li@harborriver.com"},    // look-alikes and other letters
      {u"Zenith Star Foods", u"li@stellar.com", "li@stellar.com"},           // a host of another word
  };
  for (const auto& c : kCases) {
    auto r = CompanyMailRecord(c.company, c.mail);
    const bool changed = Utf8(c.mail) != c.want;
    EXPECT_EQ(MendMailHostNearCompany(r.get(), &words.lexicon), changed ? 1 : 0) << c.want;
    EXPECT_EQ(Utf8(SlotText(r.get(), 3)), c.want);
  }
}

TEST(MendMailHostNearCompany, InitialsButForOneDigitAreTheInitials) {
  const testsupport::WordList words({u"PEAK"});
  const struct {
    const char16_t* company;
    const char16_t* mail;
    const char* want;
  } kCases[] = {
      {u"Zeta Peak Co., Ltd.", u"li@7p.co.uk", "li@zp.co.uk"},       // a digit for the first initial
      {u"Rova Mile Tech Inc.", u"li@r6t.com", "li@rmt.com"},         // for an inner one
      {u"Zeta Peak Co., Ltd.", u"li@77.co.uk", "li@77.co.uk"},       // two digits: no initials kept
      {u"Zeta Peak Co., Ltd.", u"li@7q.co.uk", "li@7q.co.uk"},       // a digit and another letter
      {u"Zeta Peak Co., Ltd.", u"li@zp.co.uk", "li@zp.co.uk"},       // the initials already
  };
  for (const auto& c : kCases) {
    auto r = CompanyMailRecord(c.company, c.mail);
    const bool changed = Utf8(c.mail) != c.want;
    EXPECT_EQ(MendMailHostNearCompany(r.get(), &words.lexicon), changed ? 1 : 0) << c.want;
    EXPECT_EQ(Utf8(SlotText(r.get(), 3)), c.want);
  }
}

TEST(CompanyHostLabels, RunsOfTheCompanysWordsJoinedOrHyphened) {
  auto r = CompanyMailRecord(u"Blue Energy Asia Co.", u"x@y.com");
  std::vector<std::string> labels;
  for (const CompanyHostLabel& l : CompanyHostLabels(r.get())) labels.push_back(l.label);
  for (const char* want : {"blue", "blueenergy", "blue-energy", "blueenergyasia", "energy-asia", "co", "be", "bea", "eac"}) {
    EXPECT_NE(std::find(labels.begin(), labels.end(), want), labels.end()) << want;
  }
  EXPECT_EQ(std::find(labels.begin(), labels.end(), "blueenergyasiaco"), labels.end());  // four words
  EXPECT_EQ(std::find(labels.begin(), labels.end(), "beac"), labels.end());
  EXPECT_TRUE(CompanyHostLabels(nullptr).empty());
}

}  // namespace
}  // namespace engine
