#include "engine/fields/second_pass/latin_company.h"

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

TEST(EndsWithCompanyWord, LastRunOfLettersIsACompanyWord) {
  struct Case {
    std::u16string text;
    bool company;
  };
  const Case kCases[] = {
      {u"Techno Project Japan Co.", true},
      {u"Techno Brave Co.,Ltd.", true},
      {u"Newbees co., ltd.", true},
      {u"Acme Holdings LLC", true},
      {u"Widget Works, Inc.", true},
      {u"JOINT STOCK COMPANY", true},
      {u"Business Design Office", false},
      {u"Co.", false},                 // a company word alone
      {u"Costco", false},              // only a whole run counts
      {u"Acme Co. Tower 3", false},    // the word must end the text
  };
  for (const Case& c : kCases) {
    std::vector<uint16_t> t(c.text.begin(), c.text.end());
    EXPECT_EQ(EndsWithCompanyWord(t.data(), static_cast<int>(t.size())), c.company) << Utf8(c.text);
  }
  EXPECT_FALSE(EndsWithCompanyWord(nullptr, 3));
}

class PreferLatinCompanyTest : public ::testing::Test {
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

TEST_F(PreferLatinCompanyTest, NoteEndingInACompanyWordReplacesACompanyWithout) {
  struct Case {
    std::u16string company;  // empty: no company slot
    bool replaced;
  };
  const Case kCases[] = {
      {u"Business Design Office", true},
      {u"", true},
      {u"Techno Brave Co.,Ltd.", false},  // already a company name
      {u"深圳市腾达科技", false},          // Chinese: left alone
  };
  for (const Case& c : kCases) {
    SetUp();
    const int company = c.company.empty() ? -1 : Add(c.company, 10);
    Add(u"Head Office", 13);
    const int note = Add(u"Techno Project Japan Co.", 13);
    PreferLatinCompany(r_.get());
    EXPECT_EQ(r_->FieldCode[note], c.replaced ? 10 : 13) << Utf8(c.company);
    if (company >= 0) {
      EXPECT_EQ(r_->FieldCode[company], c.replaced ? 13 : 10) << Utf8(c.company);
    }
  }
  PreferLatinCompany(nullptr);
}

TEST_F(PreferLatinCompanyTest, CoLtdGetsTheCommaItsStopHid) {
  struct Case {
    std::u16string text;
    int code;
    std::u16string after;
  };
  const Case kCases[] = {
      {u"Newbees co. ltd.", 10, u"Newbees co., ltd."},
      {u"ASAHI SANGYO VIETNAM CO. LTD.", 10, u"ASAHI SANGYO VIETNAM CO., LTD."},
      {u"Acme Co. Ltd", 10, u"Acme Co., Ltd"},
      {u"Acme Co., Ltd.", 10, u"Acme Co., Ltd."},  // already there
      {u"Acme Co.,Ltd.", 10, u"Acme Co.,Ltd."},
      {u"Acme Co Ltd", 10, u"Acme Co Ltd"},        // no stop read: nothing to split
      {u"Taco. Ltd.", 10, u"Taco. Ltd."},          // "co" inside a word
      {u"Acme Co. Ltda", 10, u"Acme Co. Ltda"},    // another word
      {u"Acme Co. Ltd.", 13, u"Acme Co. Ltd."},    // a note is left as read
  };
  for (const Case& c : kCases) {
    SetUp();
    const int i = Add(c.text, c.code);
    for (size_t k = 0; k < c.text.size(); ++k) r_->charRect[i][k] = SlotRect{static_cast<int>(k) * 10, 0, 9, 20};
    PutCommaAfterCo(r_.get());
    EXPECT_EQ(Utf8(SlotText(r_.get(), i)), Utf8(c.after)) << Utf8(c.text);
    if (c.after.size() > c.text.size()) {
      const size_t comma = c.after.find(u',');
      EXPECT_EQ(r_->charRect[i][comma].x, r_->charRect[i][comma - 1].x);  // the stop's box
      EXPECT_EQ(r_->charRect[i][comma + 2].x, static_cast<int>(comma + 1) * 10);  // "L" keeps its own
    }
  }
  PutCommaAfterCo(nullptr);
}

}  // namespace
}  // namespace engine
