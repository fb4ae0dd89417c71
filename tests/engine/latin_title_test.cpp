#include "engine/fields/second_pass/latin_title.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/fields/classify/field_keywords.h"
#include "tests/support/block_part_builder.h"

namespace engine {
namespace {

using testsupport::Utf8;

TEST(LooksLikeLatinTitle, LastWordIsAJobTitleWord) {
  struct Case {
    std::u16string text;
    bool title;
  };
  const Case kCases[] = {
      {u"General Manager", true},
      {u"President and CEO", true},
      {u"Deputy Manager", true},
      {u"board director", true},
      {u"Sales & Marketing Director", true},
      {u"Director", true},
      {u"Finance Section", false},       // a department
      {u"Retail Marketing Office", false},
      {u"Manager 2", false},             // a digit
      {u"mgr@acme.com", false},
      {u"Senior Vice President of Global Sales Director", false},  // too many words
  };
  for (const Case& c : kCases) {
    std::vector<uint16_t> t(c.text.begin(), c.text.end());
    EXPECT_EQ(LooksLikeLatinTitle(t.data(), static_cast<int>(t.size())), c.title) << Utf8(c.text);
  }
  const std::u16string more[] = {u"Software Architect", u"Business Analyst", u"Partner", u"Section Chief"};
  for (const std::u16string& m : more) {
    std::vector<uint16_t> t(m.begin(), m.end());
    EXPECT_TRUE(LooksLikeLatinTitle(t.data(), static_cast<int>(t.size()))) << Utf8(m);
  }
  const uint16_t ceo[] = {'C', 'e', 'O'};
  EXPECT_TRUE(IsLatinTitleKeyword(ceo, 3));
  EXPECT_FALSE(IsLatinTitleKeyword(ceo, 2));
  EXPECT_FALSE(IsLatinTitleKeyword(nullptr, 3));
}

TEST(SpellsLatinTitle, EveryWordNearATitleWordAndTheLastAHeadWord) {
  struct Case {
    std::u16string text;
    bool title;
  };
  const Case kCases[] = {
      {u"Country Man.ager", true},          // a speck inside a word
      {u"Software Akhitect", true},         // two letters off
      {u"ManagtngDirector", true},          // the blank lost before a capital
      {u"Office M8nager", true},            // a digit read for a letter inside a word
      {u"Software Arcblect", false},        // three letters off: too far for a note
      {u"President and CE0", false},        // a digit
      {u"Markebng Section", false},         // a department's last word
      {u"Acme Direclor", false},            // a word near no title word
      {u"Head Offce", false},
      {u"Dlrector 5F", false},
  };
  for (const Case& c : kCases) {
    std::vector<uint16_t> t(c.text.begin(), c.text.end());
    EXPECT_EQ(SpellsLatinTitle(t.data(), static_cast<int>(t.size())), c.title) << Utf8(c.text);
  }
  EXPECT_FALSE(SpellsLatinTitle(nullptr, 3));
}

class PreferLatinTitleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::memset(static_cast<void*>(r_.get()), 0, sizeof *r_);
    ClearRecognitionResult(r_.get());
  }
  int Add(const std::u16string& text, int code) {
    const int i = r_->count++;
    for (size_t k = 0; k < text.size(); ++k) r_->text[i][k] = text[k];
    r_->FieldCode[i] = code;
    return i;
  }
  std::unique_ptr<RecognitionResult> r_ = std::make_unique<RecognitionResult>();
};

TEST_F(PreferLatinTitleTest, FirstTitleLikeNoteOrDigitlessAddressBecomesTheTitle) {
  struct Case {
    std::u16string text;
    int code;
    int codeAfter;
  };
  const Case kCases[] = {
      {u"General Manager", 13, 9},
      {u"General Manager", 11, 9},          // taken for an address line
      {u"Manager Building 5", 11, 11},      // an address: a number, and no title word last
      {u"Finance Section", 13, 13},
  };
  for (const Case& c : kCases) {
    SetUp();
    const int i = Add(c.text, c.code);
    Add(u"Deputy Manager", 13);             // a second title-like note stays a note
    PreferLatinTitle(r_.get());
    EXPECT_EQ(r_->FieldCode[i], c.codeAfter) << Utf8(c.text);
    EXPECT_EQ(r_->FieldCode[1], c.codeAfter == 9 ? 13 : 9) << Utf8(c.text);
  }
  SetUp();
  Add(u"Markebng Section", 13);
  const int misread = Add(u"Senior Direclor", 13);
  PreferLatinTitle(r_.get());
  EXPECT_EQ(r_->FieldCode[misread], 9);  // failing an exact title, a misread one
  SetUp();
  Add(u"Markebng Section", 13);
  const int squeezed = Add(u"Deputy Xlaxlager", 13);
  PreferLatinTitle(r_.get());
  EXPECT_EQ(r_->FieldCode[squeezed], 9);  // failing that, one a few letters off each word, written so
  EXPECT_EQ(Utf8(std::u16string(r_->text[squeezed], r_->text[squeezed] + SlotTextLength(r_.get(), squeezed))),
            "Deputy Manager");
  SetUp();
  Add(u"Senior Direclor", 13);
  const int exact = Add(u"Senior Director", 13);
  PreferLatinTitle(r_.get());
  EXPECT_EQ(r_->FieldCode[exact], 9);  // an exact title goes first
  SetUp();
  Add(u"Director", 9);
  const int note = Add(u"General Manager", 13);
  PreferLatinTitle(r_.get());
  EXPECT_EQ(r_->FieldCode[note], 13);  // a card with a title keeps it
  PreferLatinTitle(nullptr);
}

TEST_F(PreferLatinTitleTest, ATitleSlotNamingAUnitOrHoldingAnAddressPieceGivesWayToAPost) {
  struct Case {
    const char* behaviour;
    std::u16string other;
    int otherCode;
    int unitAfter;
    int otherAfter;
  };
  const Case kCases[] = {
      {"another title slot", u"Marketing Director", 9, 13, 9},
      {"a note that looks like a title", u"General Manager", 13, 13, 9},
      {"a note spelled as a title, a digit inside a word", u"Office M8nager", 13, 13, 9},
      {"no post anywhere: the unit stays", u"Riverside Park", 13, 9, 13},
  };
  // "Dept" is also a word of the shared title table: the unit is not taken
  // back from the notes. A digit glued to letters that spell no title is a
  // piece of an address line (a floor).
  const std::u16string units[] = {u"Head Office", u"Sales Department", u"IT Solutions Division",
                                  u"Quality Assurance Dept", u"rd. LindoAnnex2OF", u"Tower 5F"};
  for (const std::u16string& unit : units) {
    for (const Case& c : kCases) {
      SetUp();
      const int u = Add(unit, 9);
      const int o = Add(c.other, c.otherCode);
      PreferLatinTitle(r_.get());
      EXPECT_EQ(r_->FieldCode[u], c.unitAfter) << Utf8(unit) << ": " << c.behaviour;
      EXPECT_EQ(r_->FieldCode[o], c.otherAfter) << Utf8(unit) << ": " << c.behaviour;
    }
  }
  SetUp();
  const int misread = Add(u"Office M8nager", 9);
  Add(u"General Manager", 13);
  PreferLatinTitle(r_.get());
  EXPECT_EQ(r_->FieldCode[misread], 9);  // a digit misread inside a title word keeps the title
  SetUp();
  const int first = Add(u"Quality Assurance Dept", 9);
  const int second = Add(u"Overseas Sales Dept", 9);
  PreferLatinTitle(r_.get());
  EXPECT_EQ(r_->FieldCode[first], 9);  // no post anywhere: the first unit stays the title
  EXPECT_EQ(r_->FieldCode[second], 13);
}

TEST_F(PreferLatinTitleTest, ABrandTypedAsTheTitleGivesWayToAPost) {
  struct Case {
    const char* behaviour;
    std::u16string title;    // the title slot
    std::u16string company;  // the company slot
    int titleAfter;
    int noteAfter;  // the note "Business Analyst"
  };
  const Case kCases[] = {
      {"the company's first words", u"Acme Star", u"Acme Star Trading Co., Ltd.", 13, 9},
      {"one word of it", u"Acme", u"Acme Star Inc.", 13, 9},
      {"a title word last", u"Acme Director", u"Acme Director Holdings Inc.", 9, 13},
      {"the whole company", u"Acme Star Inc.", u"Acme Star Inc.", 9, 13},
      {"not the first words", u"Star Trading", u"Acme Star Trading Inc.", 9, 13},
  };
  for (const Case& c : kCases) {
    SetUp();
    r_->count = 3;  // slots 0 .. 2 are the name's, empty here
    const int title = Add(c.title, 9);
    Add(c.company, 10);
    const int note = Add(u"Business Analyst", 13);
    PreferLatinTitle(r_.get());
    EXPECT_EQ(r_->FieldCode[title], c.titleAfter) << c.behaviour;
    EXPECT_EQ(r_->FieldCode[note], c.noteAfter) << c.behaviour;
  }
}

TEST_F(PreferLatinTitleTest, ATitleTypedAsASpareCompanyLineBecomesTheTitle) {
  struct Case {
    const char* behaviour;
    std::u16string company;  // the first company slot
    std::u16string spare;    // a second company slot
    int titleCode;           // a title slot's code, or 0 for none
    int spareAfter;
  };
  const Case kCases[] = {
      {"beside a company line with its form", u"Sample Corp.", u"COUNTRY MANAGER", 0, 9},
      {"a form of letters alike", u"Sample Trading Co., Ltd.", u"Sales Manager", 0, 9},
      {"no other company line ends in a form", u"Sample Trading", u"Sales Director", 0, 10},
      {"the spare line itself ends in a form", u"Sample Corp.", u"Manager Ltd.", 0, 10},
      {"the line is no title", u"Sample Corp.", u"Sample", 0, 10},
      {"the card has a title", u"Sample Corp.", u"Sales Manager", 9, 10},
  };
  for (const Case& c : kCases) {
    SetUp();
    const int company = Add(c.company, 10);
    const int spare = Add(c.spare, 10);
    if (c.titleCode != 0) Add(u"Director", c.titleCode);
    PreferLatinTitle(r_.get());
    EXPECT_EQ(r_->FieldCode[company], 10) << c.behaviour;
    EXPECT_EQ(r_->FieldCode[spare], c.spareAfter) << c.behaviour;
  }
}

}  // namespace
}  // namespace engine
