#include "engine/fields/second_pass/latin_name_misplaced.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "tests/engine/field_line_fixture.h"
#include "tests/support/block_part_builder.h"

namespace engine {
namespace {

using testsupport::SlotText;
using testsupport::Utf8;

// Sorted, as the stored lists are.
const std::vector<std::u16string> kWords = {u"ACCOUNTING", u"DIRECTOR", u"FINANCE", u"MANAGER",
                                            u"PUBLIC",     u"SALES",    u"TRADING"};
// The same with the person's words listed, as the stored list holds many
// given and family names.
const std::vector<std::u16string> kWordsWithNames = {u"ACCOUNTING", u"DIRECTOR", u"FINANCE", u"JANE",   u"MANAGER",
                                                     u"PUBLIC",     u"SALES",    u"SAMPLE",  u"TRADING"};

// A text test's answer on s, handed over as units and a length.
template <typename TextTest>
bool OnUnits(const std::u16string& s, TextTest test) {
  std::vector<uint16_t> t(s.begin(), s.end());
  return test(t.data(), static_cast<int>(t.size()));
}

// One text and the answer a text test must give on it.
struct TextCase {
  std::u16string text;
  bool answer;
};

TEST(ReadsAsNoPerson, CompanyEndingsPlaceWordsAndDigits) {
  using Case = TextCase;
  const Case kCases[] = {
      {u"Acme Trading Co", true},       // a company word ends it
      {u"Sample Media GMBH", true},
      {u"Acme Holdings JSC", true},
      {u"l2 Sample Road", true},        // a road, and a digit
      {u"5F Sample Square", true},
      {u"4 27-8 Samplecho", true},      // digits alone
      {u"Jane Q. Sample", false},
      {u"SAMPLE Taro", false},
      {u"Acme", false},                 // one word: PreferLatinPersonName's case
      {u"Corporation", true},           // a company word alone
      {u" Ltd. ", true},
  };
  for (const Case& c : kCases) EXPECT_EQ(OnUnits(c.text, ReadsAsNoPerson), c.answer) << Utf8(c.text);
  EXPECT_FALSE(ReadsAsNoPerson(nullptr, 3));
}

TEST(ReadsAsPersonWithInitials, MiddleInitialsPassOtherMarksDoNot) {
  testsupport::WordList words(kWords);
  using Case = TextCase;
  const Case kCases[] = {
      {u"Jane Q. Sample", true},        // a middle initial set aside
      {u"Jane Sample", true},
      {u"JANE Q. R. SAMPLE", true},     // two of them
      {u"Q. Sample", false},            // an initial first: one word left
      {u"Jane Sample Q.", false},       // an initial last
      {u"Jane Sample, Ltd.", false},    // other marks
      {u"Finance Manager", false},      // listed words
  };
  const auto person = [&words](const uint16_t* t, int n) { return ReadsAsPersonWithInitials(t, n, &words.lexicon); };
  for (const Case& c : kCases) EXPECT_EQ(OnUnits(c.text, person), c.answer) << Utf8(c.text);
}

class TakePersonNameFromMisplacedTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::memset(static_cast<void*>(r_.get()), 0, sizeof *r_);
    ClearRecognitionResult(r_.get());
    r_->count = 3;  // slot 1 the family name (code 2), slot 2 the given name (code 1)
    r_->FieldCode[1] = 2;
    r_->FieldCode[2] = 1;
  }
  int Add(const std::u16string& text, int code, int height) {
    return testsupport::AddStackedSlot(r_.get(), text, code, height);
  }
  void SetName(const std::u16string& text, int height) {
    for (size_t k = 0; k < text.size(); ++k) r_->text[0][k] = text[k];
    r_->FieldCode[0] = 0;
    r_->rect[0] = SlotRect{100, 0, 400, height};
  }
  std::unique_ptr<RecognitionResult> r_ = std::make_unique<RecognitionResult>();
};

TEST_F(TakePersonNameFromMisplacedTest, PersonLineReplacesACompanyOrAddressName) {
  testsupport::WordList words(kWords);
  struct Case {
    std::u16string name;       // what the first step took for the name
    std::u16string person;     // the person's line
    int personCode;            // its code
    std::u16string family;     // slot 1 once taken
  };
  const Case kCases[] = {
      {u"Acme Trading Co", u"Jane Q. Sample", 13, u"Sample"},
      {u"Corporation", u"Jane Sample", 13, u"Sample"},      // a company word alone
      {u"Acme Trading Co", u"SAMPLE Taro", 10, u"Taro"},  // typed as the company
      {u"l2 Sample Road", u"Jane Sample", 13, u"Sample"},
      {u"5F Sample Square", u"Jane Sample", 13, u"Sample"},
  };
  for (const Case& c : kCases) {
    SetUp();
    SetName(c.name, 40);
    const int title = Add(u"Sales Manager", 9, 30);
    const int person = Add(c.person, c.personCode, 30);
    const int dept = Add(u"Finance and Accounting", 13, 30);
    TakePersonNameFromMisplaced(r_.get(), &words.lexicon);
    EXPECT_EQ(r_->FieldCode[person], 0) << Utf8(c.name);
    EXPECT_EQ(r_->FieldCode[0], 13) << Utf8(c.name);  // the old name is a note
    EXPECT_EQ(Utf8(SlotText(r_.get(), 0)), Utf8(c.name));
    EXPECT_EQ(r_->FieldCode[title], 9);
    EXPECT_EQ(r_->FieldCode[dept], 13);
    EXPECT_EQ(Utf8(SlotText(r_.get(), 1)), Utf8(c.family)) << Utf8(c.name);
  }
}

TEST_F(TakePersonNameFromMisplacedTest, LeavesPersonNamesAndMisreadTitlesAlone) {
  testsupport::WordList words(kWords);
  struct Case {
    std::u16string name;
    std::u16string other;
    int otherCode;
  };
  const Case kCases[] = {
      {u"Jane Sample", u"John Sample", 13},                // the name is a person's
      {u"Acme Trading Co", u"Sales Representatlve", 13},   // a misread title: a listed word
      {u"Acme Trading Co", u"Public Relatlons", 13},       // a department
      {u"Acme Trading Co", u"Marketlng Director", 9},      // a title slot
      {u"Acme Trading Co", u"Sample Holdings Ltd", 13},    // a company
      {u"Acme Trading Co", u"Sample Building", 13},        // a place
      {u"Acme Trading Co", u"Jane 12 Sample", 13},         // digits
      {u"\u4E2D\u6587 Co", u"Jane Sample", 13},            // a name holding Chinese
  };
  for (const Case& c : kCases) {
    SetUp();
    SetName(c.name, 40);
    const int other = Add(c.other, c.otherCode, 30);
    TakePersonNameFromMisplaced(r_.get(), &words.lexicon);
    EXPECT_EQ(r_->FieldCode[0], 0) << Utf8(c.name) << " / " << Utf8(c.other);
    EXPECT_EQ(r_->FieldCode[other], c.otherCode) << Utf8(c.name) << " / " << Utf8(c.other);
  }
  TakePersonNameFromMisplaced(nullptr, &words.lexicon);
}

TEST_F(TakePersonNameFromMisplacedTest, AListedPersonLineIsTakenWhenSetLarge) {
  testsupport::WordList words(kWordsWithNames);
  struct Case {
    const char* why;
    int personHeight;  // the name is 40 high, the title 28
    int personCode;
    bool taken;
  };
  const Case kCases[] = {
      {"as tall as the name", 40, 13, true},
      {"0.8 of the name", 32, 10, true},
      {"under 0.8 of the name", 31, 13, false},
      {"no taller than the title", 28, 13, false},
  };
  for (const Case& c : kCases) {
    SetUp();
    SetName(u"Acme Trading Co", 40);
    Add(u"Sales Manager", 9, 28);
    const int person = Add(u"JANE SAMPLE", c.personCode, c.personHeight);
    TakePersonNameFromMisplaced(r_.get(), &words.lexicon);
    EXPECT_EQ(r_->FieldCode[person] == 0, c.taken) << c.why;
  }
}

TEST_F(TakePersonNameFromMisplacedTest, AFarTallerPersonNoteReplacesAPersonLikeName) {
  testsupport::WordList words(kWords);
  struct Case {
    const char* why;
    std::u16string person;  // the note; the name "Logistlcs Sectlon" is 26 high, the title 32
    int height;
    int code;
    bool taken;
  };
  const Case kCases[] = {
      {"1.5 times the name", u"JANE SAMPLE", 39, 13, true},
      {"far taller, mixed case", u"Jane Q. Sample", 48, 13, true},
      {"under 1.5 times the name", u"JANE SAMPLE", 38, 13, false},
      {"typed as the company", u"Jane Sample", 48, 10, false},
      {"listed words", u"Finance Director", 48, 13, false},
      {"no person's words", u"ACME Trading Co", 48, 13, false},
  };
  for (const Case& c : kCases) {
    SetUp();
    SetName(u"Logistlcs Sectlon", 26);
    Add(u"Sales Manager", 9, 32);
    const int person = Add(c.person, c.code, c.height);
    TakePersonNameFromMisplaced(r_.get(), &words.lexicon);
    EXPECT_EQ(r_->FieldCode[person] == 0, c.taken) << c.why;
    EXPECT_EQ(r_->FieldCode[0] == 0, !c.taken) << c.why;
  }
  // No taller than the title: the title is set larger than the person's name.
  SetUp();
  SetName(u"Logistlcs Sectlon", 26);
  Add(u"Sales Manager", 9, 44);
  const int person = Add(u"JANE SAMPLE", 13, 40);
  TakePersonNameFromMisplaced(r_.get(), &words.lexicon);
  EXPECT_EQ(r_->FieldCode[person], 13);
  // A name without a box has no height to be far taller than.
  SetUp();
  SetName(u"Jane Sample", 0);
  const int company = Add(u"ACME GMBKI", 13, 34);
  TakePersonNameFromMisplaced(r_.get(), &words.lexicon);
  EXPECT_EQ(r_->FieldCode[0], 0);
  EXPECT_EQ(r_->FieldCode[company], 13);
}

TEST_F(TakePersonNameFromMisplacedTest, WithoutANameACompanyReadAsAPersonIsTheName) {
  testsupport::WordList words(kWords);
  struct Case {
    std::u16string text;
    int code;
    bool taken;
  };
  const Case kCases[] = {
      {u"Jane Q. Sample", 10, true},
      {u"Jane Sample", 13, false},          // a note: PreferLatinPersonName's
      {u"Acme Sample Co", 10, false},       // a company
  };
  for (const Case& c : kCases) {
    SetUp();
    const int slot = Add(c.text, c.code, 30);
    TakePersonNameFromMisplaced(r_.get(), &words.lexicon);
    EXPECT_EQ(r_->FieldCode[slot] == 0, c.taken) << Utf8(c.text);
  }
}

TEST_F(TakePersonNameFromMisplacedTest, TallestPersonLineWins) {
  testsupport::WordList words(kWords);
  SetName(u"Acme Trading Co", 40);
  const int small = Add(u"John Sample", 13, 20);
  const int tall = Add(u"Jane Sample", 13, 36);
  TakePersonNameFromMisplaced(r_.get(), &words.lexicon);
  EXPECT_EQ(r_->FieldCode[tall], 0);
  EXPECT_EQ(r_->FieldCode[small], 13);
}

}  // namespace
}  // namespace engine
