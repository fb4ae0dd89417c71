// Tests of the company form closing a Latin company name, read with
// look-alikes, written as the form.
#include "engine/fields/second_pass/latin_company_form_case.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/block_part_builder.h"

namespace engine {
namespace {

using testsupport::ApplyToFourthSlot;
using testsupport::Utf8;

TEST(WriteCompanyFormReadAlike, TheClosingFormReadWithLookAlikesIsWrittenAsTheForm) {
  struct Case {
    std::u16string text;
    int code;
    const char* after;
  };
  const Case kCases[] = {
      {u"SAMPLE MEDIA C0., lTD.", 10, "SAMPLE MEDIA CO., LTD."},  // a zero; a case of its own
      {u"Sample Media C0., Ltd.", 10, "Sample Media Co., Ltd."},  // the name's case
      {u"Sample Holdings C0., LTD.", 10, "Sample Holdings CO., LTD."},  // the other form word's case
      {u"Sample Labs lnc.", 10, "Sample Labs Inc."},              // l for I
      {u"Sample Works C0RP", 10, "Sample Works CORP"},            // the word's own capitals
      {u"Sample Works L1MITED", 10, "Sample Works LIMITED"},
      {u"Sample River Umited", 10, "Sample River Limited"},      // L and i read as one U
      {u"SAMPLE RIVER UMlTED", 10, "SAMPLE RIVER LIMITED"},
      {u"SAMPLE PRECISION CO.y LTD.", 10, "SAMPLE PRECISION CO., LTD."},  // a comma read as 'y'
      {u"Sample Toy Ltd.", 10, "Sample Toy Ltd."},
      {u"Sample Trading Co., Ltd.", 10, "Sample Trading Co., Ltd."},  // read as printed
      {u"SAMPLE Ltd", 10, "SAMPLE Ltd"},
      {u"C0., lTD.", 10, "C0., lTD."},                        // no word of the name
      {u"Sample Studio 10", 10, "Sample Studio 10"},          // no form
      {u"SAMPLE MEDIA C0.", 13, "SAMPLE MEDIA C0."},          // a note is left
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(ApplyToFourthSlot(WriteCompanyFormReadAlike, c.text, c.code), c.after) << Utf8(c.text);
  }
  WriteCompanyFormReadAlike(nullptr);
}

TEST(JoinStopInsideCompanyForm, AFormReadWithAStopInsideIsWrittenAsTheForm) {
  struct Case {
    std::u16string text;
    int code;
    const char* after;
  };
  const Case kCases[] = {
      {u"Sample Marine Pte+ l.td.", 10, "Sample Marine Pte. Ltd."},  // the L's foot read as a stop
      {u"Sample Energy Co., l.td.", 13, "Sample Energy Co., Ltd."},  // a note too
      {u"SAMPLE MEDIA CO., 1.TD.", 10, "SAMPLE MEDIA CO., LTD."},    // capitals after capitals
      {u"sample media co., l.td.", 10, "sample media co., ltd."},    // small letters after small
      {u"Sample Trading Co+ l.td.", 10, "Sample Trading Co+ Ltd."},  // after Co the mark is left
      {u"Sample Energy l.td.", 10, "Sample Energy l.td."},           // no form word before
      {u"Co., l.td.", 10, "Co., l.td."},                             // no word of the name
      {u"Sample Co., l.tx.", 10, "Sample Co., l.tx."},               // no form
      {u"Sample Co., Al.td.", 10, "Sample Co., Al.td."},             // two units before the stop
      {u"Sample Co., l.td.", 9, "Sample Co., l.td."},                // a title is left
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(ApplyToFourthSlot(JoinStopInsideCompanyForm, c.text, c.code), c.after) << Utf8(c.text);
  }
  JoinStopInsideCompanyForm(nullptr);
}

TEST(WriteLtdReadAfterCo, AThreeUnitWordOpeningWithAnLAfterCoIsLtd) {
  struct Case {
    std::u16string text;
    int code;
    const char* after;
  };
  const Case kCases[] = {
      {u"Sample Bright Co., LIo.", 13, "Sample Bright Co., Ltd."},  // a note
      {u"Sample Asia Co+ LcO.", 10, "Sample Asia Co+ Ltd."},        // its marks left
      {u"SAMPLE ASIA CO., 1TO.", 10, "SAMPLE ASIA CO., LTD."},      // capitals after CO
      {u"Sample Asia C0.,lcd", 10, "Sample Asia C0.,Ltd"},
      {u"Sample Asia Co., Ltd.", 10, "Sample Asia Co., Ltd."},      // the form already
      {u"Sample Asia Co. LLC", 10, "Sample Asia Co. LLC"},
      {u"Sample Asia Co., Lab", 9, "Sample Asia Co., Lab"},         // a title is left
      {u"Sample Asia Co., Lucky", 10, "Sample Asia Co., Lucky"},    // a longer word
      {u"Sample Asia Inc., LIo.", 10, "Sample Asia Inc., LIo."},    // no Co before it
      {u"Co., LIo.", 10, "Co., LIo."},                              // no word of the name
      {u"Sample Asia Co., Xlo.", 10, "Sample Asia Co., Xlo."},      // no L
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(ApplyToFourthSlot(WriteLtdReadAfterCo, c.text, c.code), c.after) << Utf8(c.text);
  }
  WriteLtdReadAfterCo(nullptr);
}

}  // namespace
}  // namespace engine
