// Tests of the Latin company name printed over two lines.
#include "engine/fields/second_pass/latin_company_lines.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/block_part_builder.h"

namespace engine {
namespace {

using testsupport::SlotText;
using testsupport::Utf8;

using CompanyLine = testsupport::BoxedSlot;

// Checks how a Latin company name printed over two lines becomes one value, and the three
// questions asked about such lines. Most tests fill slots from slot 3 on with text, field code and
// box, then either run JoinLatinCompanyLines on the result in place and compare the company
// values, or ask StandsAboveLegalFormLine or OpensLongerCompanyLine about slot 3.
// ReadsAsLegalFormOnly works on bare text and needs no result. Codes are 10 for a company, 13 for
// a note, 9 for a title and 11 for an address.
class JoinLatinCompanyLinesTest : public ::testing::Test {
 protected:
  void Fill(const std::vector<CompanyLine>& lines) { testsupport::FillBoxedSlots(r_.get(), lines); }
  // Two company slots come back as one string with " | " between them, so a wanted text holding
  // that mark means the lines were left apart.
  std::string Companies() const { return testsupport::TextsOfCode(r_.get(), 10); }
  std::unique_ptr<RecognitionResult> r_ = std::make_unique<RecognitionResult>();
};

// Boxes 30 rows high: the company word line on rows 100..129, the line above
// it 8 rows higher.
constexpr SlotRect kFormLine{100, 100, 200, 30};
constexpr SlotRect kNameLine{100, 138, 400, 30};

// Here the form line is already the company and the line above is a note to be drawn in. A title
// above, code 9, is not taken.
TEST_F(JoinLatinCompanyLinesTest, TheNameLineAboveJoinsALegalFormLine) {
  struct Case {
    const char* name;
    std::vector<CompanyLine> lines;
    std::string want;
  };
  // The blank may be as high as a line but no higher. With boxes 30 rows high and the form line
  // ending at row 129, a name at y 160 leaves 30 blank rows and joins, while y 161 leaves 31 and
  // does not. The lower line may carry one word of the name beside its form: "Holdings K.K."
  // joins, "Coral Holdings K.K." counts as a name of its own. Digits, a heading's colon or a fifth
  // word keep the upper line out.
  const Case kCases[] = {
      {"the legal form alone", {{u"Acme Trading", 13, kNameLine}, {u"Co., Ltd.", 10, kFormLine}},
       "Acme Trading Co., Ltd."},
      {"one word of the name with it", {{u"Harbour Bright", 13, kNameLine}, {u"Global Inc.", 10, kFormLine}},
       "Harbour Bright Global Inc."},
      {"a name with its marks", {{u"Smith & Sample-Jones", 13, kNameLine}, {u"LLC", 10, kFormLine}},
       "Smith & Sample-Jones LLC"},
      {"the initials K.K. with a word of the name", {{u"Acme Coral", 13, kNameLine}, {u"Holdings K.K.", 10, kFormLine}},
       "Acme Coral Holdings K.K."},
      {"two words with the initials", {{u"Acme", 13, kNameLine}, {u"Coral Holdings K.K.", 10, kFormLine}},
       "Coral Holdings K.K."},
      {"a whole name below stays", {{u"Research Division", 13, kNameLine}, {u"Acme Sample Trading Co.", 10, kFormLine}},
       "Acme Sample Trading Co."},
      {"an address line above", {{u"12 Harbour Road", 13, kNameLine}, {u"Co., Ltd.", 10, kFormLine}}, "Co., Ltd."},
      {"a heading above", {{u"Head Office:", 13, kNameLine}, {u"Co., Ltd.", 10, kFormLine}}, "Co., Ltd."},
      {"five words above", {{u"One Two Three Four Five", 13, kNameLine}, {u"Co., Ltd.", 10, kFormLine}},
       "Co., Ltd."},
      {"a line set apart", {{u"Acme Trading", 13, SlotRect{100, 170, 400, 30}}, {u"Co., Ltd.", 10, kFormLine}},
       "Co., Ltd."},
      {"a blank of a whole line's height", {{u"Acme Trading", 13, SlotRect{100, 160, 400, 30}}, {u"Co., Ltd.", 10, kFormLine}},
       "Acme Trading Co., Ltd."},
      {"a blank of 0.9 line", {{u"Acme Trading", 13, SlotRect{100, 157, 400, 30}}, {u"Co., Ltd.", 10, kFormLine}},
       "Acme Trading Co., Ltd."},
      {"a blank over a line's height", {{u"Acme Trading", 13, SlotRect{100, 161, 400, 30}}, {u"Co., Ltd.", 10, kFormLine}},
       "Co., Ltd."},
      {"a title above", {{u"Sales Manager", 9, kNameLine}, {u"Co., Ltd.", 10, kFormLine}}, "Co., Ltd."},
      {"no company word", {{u"Acme Trading", 13, kNameLine}, {u"Partners", 10, kFormLine}}, "Partners"},
  };
  for (const Case& c : kCases) {
    Fill(c.lines);
    JoinLatinCompanyLines(r_.get());
    EXPECT_EQ(Companies(), c.want) << c.name;
  }
  JoinLatinCompanyLines(nullptr);
}

// The other direction: the upper line is the company and the form below it was left a note. The
// upper line must not hold a company word yet, or "Acme Trading Co." would gain a second form from
// "Limited".
TEST_F(JoinLatinCompanyLinesTest, ALegalFormNoteBelowJoinsACompanyWithoutOne) {
  struct Case {
    const char* name;
    std::vector<CompanyLine> lines;
    std::string want;
  };
  // Joining does not mend spelling: "Umlted" is recognised as a form but goes into the name as it
  // was read.
  const Case kCases[] = {
      {"the legal form below", {{u"Acme Trading", 10, kNameLine}, {u"Corporation", 13, kFormLine}},
       "Acme Trading Corporation"},
      {"the form read with a U for L and i", {{u"Acme Trading", 10, kNameLine}, {u"Umlted", 13, kFormLine}},
       "Acme Trading Umlted"},
      {"with one word of the name", {{u"Acme", 10, kNameLine}, {u"Trading Co., Ltd.", 13, kFormLine}},
       "Acme Trading Co., Ltd."},
      {"a company word already", {{u"Acme Trading Co.", 10, kNameLine}, {u"Limited", 13, kFormLine}},
       "Acme Trading Co."},
      {"a whole name below", {{u"Research Division", 10, kNameLine}, {u"Acme Sample Trading Co.", 13, kFormLine}},
       "Research Division"},
      {"no company word below", {{u"Acme Trading", 10, kNameLine}, {u"Sales Department", 13, kFormLine}},
       "Acme Trading"},
      {"a company with digits", {{u"Acme 21 Trading", 10, kNameLine}, {u"Corporation", 13, kFormLine}},
       "Acme 21 Trading"},
      {"a title below", {{u"Acme Trading", 10, kNameLine}, {u"Corporation", 9, kFormLine}}, "Acme Trading"},
      {"set apart", {{u"Acme Trading", 10, SlotRect{100, 170, 400, 30}}, {u"Corporation", 13, kFormLine}},
       "Acme Trading"},
  };
  for (const Case& c : kCases) {
    Fill(c.lines);
    JoinLatinCompanyLines(r_.get());
    EXPECT_EQ(Companies(), c.want) << c.name;
  }
}

// Both lines already carry code 10, so without a join the card would give two companies. The
// limits on spacing, digits and whole names hold here too, and four words above the form are still
// accepted.
TEST_F(JoinLatinCompanyLinesTest, TwoCompanyValuesOverALegalFormLineBecomeOne) {
  struct Case {
    const char* name;
    std::vector<CompanyLine> lines;
    std::string want;
  };
  const Case kCases[] = {
      {"the form alone below", {{u"Acme Trading Asia Pacific", 10, kNameLine}, {u"Limited", 10, kFormLine}},
       "Acme Trading Asia Pacific Limited"},
      {"one word of the name with the form", {{u"Harbour Bright", 10, kNameLine}, {u"Global Inc.", 10, kFormLine}},
       "Harbour Bright Global Inc."},
      {"a whole company above stays", {{u"Acme Trading Co.", 10, kNameLine}, {u"Limited", 10, kFormLine}},
       "Acme Trading Co. | Limited"},
      {"a whole company below stays", {{u"Research Division", 10, kNameLine}, {u"Acme Sample Trading Co.", 10, kFormLine}},
       "Research Division | Acme Sample Trading Co."},
      {"an address line above", {{u"12 Harbour Road", 10, kNameLine}, {u"Limited", 10, kFormLine}},
       "12 Harbour Road | Limited"},
      {"set apart", {{u"Acme Trading", 10, SlotRect{100, 170, 400, 30}}, {u"Limited", 10, kFormLine}},
       "Acme Trading | Limited"},
  };
  for (const Case& c : kCases) {
    Fill(c.lines);
    JoinLatinCompanyLines(r_.get());
    EXPECT_EQ(Companies(), c.want) << c.name;
  }
}

// Looks at the slots themselves, since the joined text alone would not show which slot holds it or
// what box it has.
TEST_F(JoinLatinCompanyLinesTest, TheJoinedCompanyTakesTheUpperSlotAndBothBoxes) {
  Fill({{u"Acme Trading", 13, kNameLine}, {u"Co., Ltd.", 10, kFormLine}});
  JoinLatinCompanyLines(r_.get());
  EXPECT_EQ(r_->FieldCode[3], 10);
  // A zero first unit makes the lower slot empty; its words now stand in slot 3 and would
  // otherwise appear twice.
  EXPECT_EQ(r_->text[4][0], 0);
  EXPECT_EQ(r_->rect[3].y, kFormLine.y);
  // The box is the union of both lines: it starts at the form line's y of 100 and ends at 138 + 30
  // = 168, so its height becomes 68.
  EXPECT_EQ(r_->rect[3].y + r_->rect[3].h, kNameLine.y + kNameLine.h);
}

// A question only, asked of a line typed as an address. Stray marks inside either text do not
// change the answer, but the lower line must carry code 10; the same form left a note gives false.
TEST_F(JoinLatinCompanyLinesTest, ALineJustAboveALegalFormLineStandsAboveIt) {
  struct Case {
    const char* name;
    std::vector<CompanyLine> lines;  // slot 3 is the line asked about
    bool want;
  };
  // The last two cases fail on place alone. At y 62 the line covers rows 62..91, 8 blank rows from
  // the form but under it. At x 700 it has the right rows, yet the form line ends at x 299, so the
  // two share no column.
  const Case kCases[] = {
      {"above the legal form", {{u"Acme Tra , di,n,g", 11, kNameLine}, {u"Co : , Ltd .", 10, kFormLine}}, true},
      {"above one word and the form", {{u"Acme", 11, kNameLine}, {u"Trading Co., Ltd.", 10, kFormLine}}, true},
      {"above a whole company", {{u"Research", 11, kNameLine}, {u"Acme Sample Trading Co.", 10, kFormLine}}, false},
      {"above a form left a note", {{u"Acme Trading", 11, kNameLine}, {u"Co., Ltd.", 13, kFormLine}}, false},
      {"set apart", {{u"Acme Trading", 11, SlotRect{100, 170, 400, 30}}, {u"Co., Ltd.", 10, kFormLine}}, false},
      {"below the form", {{u"Acme Trading", 11, SlotRect{100, 62, 400, 30}}, {u"Co., Ltd.", 10, kFormLine}}, false},
      {"beside it", {{u"Acme Trading", 11, SlotRect{700, 138, 400, 30}}, {u"Co., Ltd.", 10, kFormLine}}, false},
  };
  for (const Case& c : kCases) {
    Fill(c.lines);
    EXPECT_EQ(StandsAboveLegalFormLine(r_.get(), 3), c.want) << c.name;
  }
  EXPECT_FALSE(StandsAboveLegalFormLine(nullptr, 3));
  // The cases fill slots 3 and 4 only, so slot 40 has no line to judge and the answer must be
  // false.
  EXPECT_FALSE(StandsAboveLegalFormLine(r_.get(), 40));
}

TEST(ReadsAsLegalFormOnly, OneOrTwoFormsAndNothingElse) {
  struct Case {
    std::u16string text;
    bool form;
  };
  // "Co." needs a second form after it, while "Corporation" or "LIMITED" is enough alone. Forms
  // may follow each other without a blank, as in "co.,ltd.", and look-alikes count. A third form,
  // a number or a word of a name makes the answer false.
  const Case kCases[] = {
      {u"LIMITED", true},
      {u"UMITED", true},  // L and I read as one U
      {u"Corporation", true},
      {u"Co., Ltd.", true},
      {u"co.,ltd.", true},
      {u"Pte. Ltd.", true},
      {u"lnc.", true},  // l for I
      {u"Co.", false},  // a short form alone
      {u"Acme Inc.", false},
      {u"Co., Ltd. Inc.", false},  // three forms
      {u"Limited 5", false},
      {u"Partners", false},
      {u"", false},
  };
  for (const Case& c : kCases) {
    // The function takes uint16_t, a type distinct from char16_t, so the units are copied over.
    // The copy has no closing zero; the length passed is what bounds the reading.
    std::vector<uint16_t> t(c.text.begin(), c.text.end());
    EXPECT_EQ(ReadsAsLegalFormOnly(t.data(), static_cast<int>(t.size())), c.form) << Utf8(c.text);
  }
  // The length is 3 on purpose: the null pointer itself has to be refused, not just an empty text.
  EXPECT_FALSE(ReadsAsLegalFormOnly(nullptr, 3));
}

// The line must match the other's opening words, letter case aside, and the other must go on after
// them. Equal texts give false, and so does "Jane Acme", which shares a word but not the opening.
TEST_F(JoinLatinCompanyLinesTest, ABrandOpensALongerCompanyLine) {
  struct Case {
    const char* name;
    std::vector<CompanyLine> lines;
    bool opens;  // slot 3 opens another slot's company line
  };
  // The longer line counts when it is typed as a company, or when it is a note ending in a company
  // word: "Acme Star Global Inc." with code 13 qualifies, "Acme Star Plaza" does not.
  const Case kCases[] = {
      {"the company's first words", {{u"Acme Star", 0, kNameLine}, {u"Acme Star Trading Co., Ltd.", 10, kFormLine}},
       true},
      {"in another case", {{u"ACME STAR", 9, kNameLine}, {u"Acme Star Inc.", 10, kFormLine}}, true},
      {"a note ending in a company word",
       {{u"Acme Star", 0, kNameLine}, {u"Acme Star Global Inc.", 13, kFormLine}}, true},
      {"the whole company", {{u"Acme Star Inc.", 0, kNameLine}, {u"Acme Star Inc.", 10, kFormLine}}, false},
      {"a person sharing a word", {{u"Jane Acme", 0, kNameLine}, {u"Acme Star Trading Inc.", 10, kFormLine}},
       false},
      {"other words", {{u"Jane Sample", 0, kNameLine}, {u"Acme Star Trading Inc.", 10, kFormLine}}, false},
      {"a note that is no company", {{u"Acme Star", 0, kNameLine}, {u"Acme Star Plaza", 13, kFormLine}}, false},
  };
  for (const Case& c : kCases) {
    Fill(c.lines);
    EXPECT_EQ(OpensLongerCompanyLine(r_.get(), 3), c.opens) << c.name;
  }
  EXPECT_FALSE(OpensLongerCompanyLine(nullptr, 3));
  // No case puts a line in slot 27, so there is nothing there that could open another.
  EXPECT_FALSE(OpensLongerCompanyLine(r_.get(), 27));
}

}  // namespace
}  // namespace engine
