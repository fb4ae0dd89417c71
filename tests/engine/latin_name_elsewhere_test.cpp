// Tests of a person's name typed as the title or company taken as the name.
#include "engine/fields/second_pass/latin_name_elsewhere.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "tests/support/block_part_builder.h"

namespace engine {
namespace {

using testsupport::SlotText;
using testsupport::Utf8;

class TakeGivenNameLineAsNameTest : public ::testing::Test {
 protected:
  // Zeroes the record, then clears it, and reserves slots 0 to 2 for the name, its family part and
  // its given part. Tests also call it by hand between cases, so that nothing is left from the
  // case before.
  void SetUp() override {
    std::memset(static_cast<void*>(r_.get()), 0, sizeof *r_);
    ClearRecognitionResult(r_.get());
    r_->count = 3;
    r_->FieldCode[0] = 0;
    r_->FieldCode[1] = 2;
    r_->FieldCode[2] = 1;
  }
  // Writes no end mark and relies on the zeroed text, so it should fill a slot once per SetUp: a
  // shorter second text would keep the tail of the first. An empty text writes nothing.
  void Put(int slot, const std::u16string& text) {
    for (size_t k = 0; k < text.size(); ++k) {
      r_->text[slot][k] = text[k];
      r_->charRect[slot][k] = SlotRect{10 + 12 * static_cast<int>(k), 20 * slot, 10, 16};
    }
  }
  // The first line added lands in slot 3, after the reserved ones.
  int Add(const std::u16string& text, int code) {
    const int i = r_->count++;
    Put(i, text);
    r_->FieldCode[i] = code;
    return i;
  }
  std::unique_ptr<RecognitionResult> r_ = std::make_unique<RecognitionResult>();
};

TEST_F(TakeGivenNameLineAsNameTest, ALineOpeningWithAGivenNameTradesPlacesWithTheName) {
  struct Case {
    std::u16string name;
    std::u16string other;
    int code;
    bool traded;
  };
  // The rejected cases each change one thing about a pair that would trade: the present name
  // already has a given name, the line holds a company word or a title, it lacks a given name, or
  // its code is 13.
  const Case kCases[] = {
      {u"Sample Orbit", u"Grace Sampleton", 9, true},
      {u"Sample Energy", u"Thomas Collins", 10, true},   // a family name that is a word
      {u"", u"Grace Sampleton", 9, true},
      {u"Sarah Sample", u"Grace Sampleton", 9, false},   // the name has a given name
      {u"Sample Orbit", u"Grace Trading Co.", 10, false},  // a company word
      {u"Sample Orbit", u"Grace Sample Manager", 9, false},  // a title
      {u"Sample Orbit", u"Sales Sampleton", 9, false},   // no given name
      {u"Sample Orbit", u"Grace Sampleton", 13, false},  // a note
  };
  for (const Case& c : kCases) {
    SetUp();
    Put(0, c.name);
    const int other = Add(c.other, c.code);
    TakeGivenNameLineAsName(r_.get());
    EXPECT_EQ(Utf8(SlotText(r_.get(), 0)), Utf8(c.traded ? c.other : c.name)) << Utf8(c.other);
    // A trade moves the texts only. The old name ends up in the other slot, and that slot keeps
    // its field code.
    EXPECT_EQ(Utf8(SlotText(r_.get(), other)), Utf8(c.traded ? c.name : c.other)) << Utf8(c.other);
    EXPECT_EQ(r_->FieldCode[other], c.code);
  }
  SetUp();  // two such lines: no choice
  Put(0, u"Sample Orbit");
  Add(u"Grace Sampleton", 9);
  Add(u"Thomas Sampleton", 10);
  TakeGivenNameLineAsName(r_.get());
  EXPECT_EQ(Utf8(SlotText(r_.get(), 0)), "Sample Orbit");
  // Passes if the call returns without touching the null record.
  TakeGivenNameLineAsName(nullptr);
}

TEST_F(TakeGivenNameLineAsNameTest, TheNamePartsAreWrittenFromTheNewName) {
  // The trade must also refresh slots 1 and 2, or they would still describe the name that was
  // moved away.
  Put(0, u"Sample Orbit");
  Add(u"Grace Sampleton", 9);
  TakeGivenNameLineAsName(r_.get());
  EXPECT_EQ(Utf8(SlotText(r_.get(), 1)), "Sampleton");
  EXPECT_EQ(Utf8(SlotText(r_.get(), 2)), "Grace");
}

}  // namespace
}  // namespace engine
