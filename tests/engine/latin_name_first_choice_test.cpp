/*
 * Checks when TakePersonLineAsFirstName puts a person's line in place of a first name that is a
 * company, a logo or garbage. Each case lays out a record with the name and its parts in slots 0
 * to 2 and further lines below, runs the function, and looks at both slots of the possible swap.
 * The height of a slot's rectangle matters as much as its text, because some swaps depend on how
 * the two heights compare. Tables cover when a swap happens; the last two tests cover the field
 * code given to the old name and the choice among several persons.
 */
#include "engine/fields/second_pass/latin_name_first_choice.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "tests/support/block_part_builder.h"

namespace engine {
namespace {

using testsupport::SlotText;
using testsupport::Utf8;

// The first step's record: the name in slot 0 (its parts in slots 1 and 2),
// then the lines given, stacked one below the other.
class TakePersonLineAsFirstNameTest : public ::testing::Test {
 protected:
  // Resets the record completely, so one test can run many cases on it. An empty name with height
  // 0 stands for a card where the first step found no name.
  void Start(const std::u16string& name, int height) {
    std::memset(static_cast<void*>(r_.get()), 0, sizeof *r_);
    ClearRecognitionResult(r_.get());
    r_->count = 3;
    r_->FieldCode[0] = kHintName;
    r_->FieldCode[1] = kHintFamilyName;
    r_->FieldCode[2] = kHintGivenName;
    for (size_t k = 0; k < name.size(); ++k) r_->text[0][k] = name[k];
    r_->rect[0] = SlotRect{100, 0, 400, height};
  }
  int Add(const std::u16string& text, int code, int height) {
    return testsupport::AddStackedSlot(r_.get(), text, code, height);
  }
  std::unique_ptr<RecognitionResult> r_ = std::make_unique<RecognitionResult>();
};

struct LineCase {
  const char* why;
  std::u16string name;  // the first step's name
  int nameHeight;
  std::u16string line;  // the person's line, or a line like one
  int code;
  int height;
  bool taken;
};

TEST_F(TakePersonLineAsFirstNameTest, APersonLineReplacesANameThatIsNone) {
  // Heights decide the doubtful names. Against a name 30 high, a person's line of 23 is taken (23
  // / 30 = 0.77) and one of 22 is not (0.73). Against garbage of 32, a line of 40 is 1.25 times as
  // high and is taken, but at 40 against 60 it is not. A logo's word gives way even to a line of
  // 30 under its 80, because the company line repeats it.
  const LineCase kCases[] = {
      {"a company word ends the name", u"ACME MEDIA GMBH", 40, u"SAMPLE Taro ", kHintCompany, 37, true},
      {"a logo's word: the company's", u"Acme", 80, u"Jane Q. Sample", kHintTitle, 30, true},
      {"a digit, the person at 0.75", u"4-2T Samplecho", 30, u"Jane Sample", kNoteFieldCode, 23, true},
      {"a digit, the person under 0.75", u"4-2T Samplecho", 30, u"Jane Sample", kNoteFieldCode, 22, false},
      {"garbage, the person 1.25 times it", u"Ersioc#ios Scclion", 32, u"Jane Sample", kNoteFieldCode, 40, true},
      {"garbage, the person smaller", u"Olivla Saali)le", 60, u"Jane Sample", kNoteFieldCode, 40, false},
      {"no name at all", u"", 0, u"JANE SAMPLE", kHintCompany, 30, true},
      {"the name is a person's", u"Jane Q. Sample", 30, u"John Sample", kNoteFieldCode, 60, false},
      {"a title a letter off", u"Acme Trading Co", 40, u"Sales Managet", kHintTitle, 40, false},
      {"the company's short name", u"Acme Trading Co", 40, u"Acme Orbit", kNoteFieldCode, 50, false},
      {"a place", u"Acme Trading Co", 40, u"Head Office", kNoteFieldCode, 50, false},
      {"a company", u"4-2T Samplecho", 30, u"Orbit Holdings Inc", kNoteFieldCode, 50, false},
      {"a Chinese name", u"\u738B\u5C0F\u660E", 40, u"Jane Sample", kNoteFieldCode, 50, false},
  };
  for (const LineCase& c : kCases) {
    Start(c.name, c.nameHeight);
    // Present in all cases: it makes "Acme" recognisable as the company's word, and it must never
    // be picked or lose its own code.
    const int company = Add(u"Acme Trading Inc.", kHintCompany, 30);
    const int line = Add(c.line, c.code, c.height);
    TakePersonLineAsFirstName(r_.get());
    EXPECT_EQ(r_->FieldCode[0], kHintName) << c.why;
    EXPECT_EQ(r_->FieldCode[company], kHintCompany) << c.why;
    EXPECT_EQ(Utf8(SlotText(r_.get(), 0)), Utf8(c.taken ? c.line : c.name)) << c.why;
    EXPECT_EQ(Utf8(SlotText(r_.get(), line)), Utf8(c.taken ? c.name : c.line)) << c.why;
    // The rectangle moves with the text, so slot 0 then has the height of the line it took.
    EXPECT_EQ(r_->rect[0].h, c.taken ? c.height : c.nameHeight) << c.why;
  }
  TakePersonLineAsFirstName(nullptr);
}

TEST_F(TakePersonLineAsFirstNameTest, ABrandOpeningTheCompanyLineGivesWayToThePerson) {
  struct Case {
    const char* why;
    std::u16string name;     // the first step's name, shaped as a person's
    std::u16string company;  // the company line
    std::u16string person;   // a note shaped as a person's name, smaller
    bool taken;
  };
  // The name has to open the company line, in either case of letters. "Taro Acme" shares a word
  // with it but starts with another, so it stays.
  const Case kCases[] = {
      {"the company's first words", u"Acme Star", u"Acme Star Trading Co., Ltd.", u"Jane Sample", true},
      {"in capitals", u"ACME STAR", u"Acme Star Foods Inc.", u"JANE SAMPLE", true},
      {"a person sharing the company's family word", u"Taro Acme", u"Acme Trading Inc.", u"Jane Sample", false},
      {"no company line it opens", u"John Smith", u"Acme Star Trading Inc.", u"Jane Sample", false},
  };
  for (const Case& c : kCases) {
    // The name is 70 high and the person 45, a ratio of 0.64. That is under the 0.75 asked of a
    // name with a digit, so the match with the company line must be what allows the swap.
    Start(c.name, 70);
    Add(c.company, kHintCompany, 30);
    const int line = Add(c.person, kNoteFieldCode, 45);
    TakePersonLineAsFirstName(r_.get());
    EXPECT_EQ(Utf8(SlotText(r_.get(), 0)), Utf8(c.taken ? c.person : c.name)) << c.why;
    EXPECT_EQ(Utf8(SlotText(r_.get(), line)), Utf8(c.taken ? c.name : c.person)) << c.why;
  }
}

TEST_F(TakePersonLineAsFirstNameTest, TheOldNameStaysTheCompanyOrANote) {
  // The old name goes into the person's former slot, whose code is then judged anew. "Acme Media
  // GmbH" keeps the company code, while "7 Samplecho" turns a title slot into a note.
  Start(u"Acme Media GmbH", 40);
  int line = Add(u"Jane Sample", kHintCompany, 30);
  TakePersonLineAsFirstName(r_.get());
  EXPECT_EQ(r_->FieldCode[line], kHintCompany);
  Start(u"7 Samplecho", 30);
  line = Add(u"Jane Sample", kHintTitle, 30);
  TakePersonLineAsFirstName(r_.get());
  EXPECT_EQ(r_->FieldCode[line], kNoteFieldCode);
}

TEST_F(TakePersonLineAsFirstNameTest, TheTallestPersonLineWins) {
  Start(u"Acme Trading Co", 40);
  Add(u"Jane Sample", kNoteFieldCode, 30);
  // The taller line is added second and is typed as a company, so neither the order nor the note
  // code can be what makes it win.
  Add(u"JOHN SAMPLE", kHintCompany, 45);
  TakePersonLineAsFirstName(r_.get());
  EXPECT_EQ(Utf8(SlotText(r_.get(), 0)), "JOHN SAMPLE");
  EXPECT_EQ(Utf8(SlotText(r_.get(), 1)), "SAMPLE");  // the family name written from it
  EXPECT_EQ(Utf8(SlotText(r_.get(), 2)), "JOHN");
}

}  // namespace
}  // namespace engine
