// Tests of the family and given name slots written from a Latin name.
#include "engine/fields/second_pass/latin_name_parts.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "tests/support/block_part_builder.h"

namespace engine {
namespace {

using testsupport::SlotText;
using testsupport::Utf8;

// Each test starts from a cleared record of four slots in use: 1 and 2 receive the parts, and 3
// holds the full name to be split.
class LatinNamePartsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::memset(static_cast<void*>(r_.get()), 0, sizeof *r_);
    ClearRecognitionResult(r_.get());
    r_->count = 4;
    // The codes run opposite to the slot numbers: slot 1 is the family name with code 2, slot 2
    // the given name with code 1.
    r_->FieldCode[1] = 2;
    r_->FieldCode[2] = 1;
  }
  std::unique_ptr<RecognitionResult> r_ = std::make_unique<RecognitionResult>();
};

TEST_F(LatinNamePartsTest, LastWordIsTheFamilyNameTheRestTheGivenName) {
  struct Case {
    std::u16string name;
    const char* family;
    const char* given;
  };
  const Case kCases[] = {
      {u"YOSHITO TAKAMURA", "TAKAMURA", "YOSHITO"},
      {u"Doan Quang Long", "Long", "Doan Quang"},
      {u" Kenji  Moriyama ", "Moriyama", "Kenji"},  // spaces around and doubled
      {u"Lumorra", "", "Lumorra"},
      {u"", "", ""},
  };
  for (const Case& c : kCases) {
    // The record outlives each case, so it is cleared again before the next name.
    SetUp();
    const std::u16string stale = u"stale part text";
    // At 15 units the stale text is longer than every expected part, so a tail left behind would
    // show in the comparison.
    for (size_t k = 0; k < stale.size(); ++k) r_->text[1][k] = r_->text[2][k] = stale[k];
    for (size_t k = 0; k < c.name.size(); ++k) {
      r_->text[3][k] = c.name[k];
      // Box and score both vary with k, so a copied unit can be traced to its place in the name.
      r_->charRect[3][k] = SlotRect{10 * static_cast<int>(k), 5, 9, 20};
      r_->charInfo[3][k] = static_cast<uint8_t>(50 + k);
    }
    r_->rect[3] = SlotRect{10, 5, 300, 20};
    WriteLatinNameParts(r_.get(), 3);
    EXPECT_EQ(Utf8(SlotText(r_.get(), 1)), c.family) << Utf8(c.name);
    EXPECT_EQ(Utf8(SlotText(r_.get(), 2)), c.given) << Utf8(c.name);
    EXPECT_EQ(r_->FieldCode[1], 2);
    EXPECT_EQ(r_->FieldCode[2], 1);
    EXPECT_EQ(r_->rect[1].w, 300);
    // Trailing spaces are skipped first: in " Kenji  Moriyama " the last letter is at 15 and the
    // space before the word at 7, so the family name starts at 8, with score 58 and x 80.
    const size_t family = c.name.rfind(u' ', c.name.find_last_not_of(u' '));
    if (*c.family != 0) {  // the family name's first unit keeps its score and box
      EXPECT_EQ(r_->charInfo[1][0], r_->charInfo[3][family + 1]) << Utf8(c.name);
      EXPECT_EQ(r_->charRect[1][0].x, r_->charRect[3][family + 1].x) << Utf8(c.name);
    }
  }
}

TEST_F(LatinNamePartsTest, PartSlotsOrSlotsOutOfUseAreIgnored) {
  r_->text[1][0] = u'X';
  // A one-word name would empty slot 1, so the X surviving there shows that nothing was written.
  r_->text[3][0] = u'Y';
  // With a count of 4, slot 4 is the first one out of use.
  for (int slot : {1, 2, 4, -1}) WriteLatinNameParts(r_.get(), slot);
  EXPECT_EQ(Utf8(SlotText(r_.get(), 1)), "X");
  r_->FieldCode[1] = 13;  // slots 1 and 2 hold no name parts
  WriteLatinNameParts(r_.get(), 3);
  EXPECT_EQ(Utf8(SlotText(r_.get(), 1)), "X");
  WriteLatinNameParts(nullptr, 0);
}

}  // namespace
}  // namespace engine
