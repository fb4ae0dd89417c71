// Tests of names set in spaced capitals, joined again from their boxes.
#include "engine/fields/second_pass/letter_spaced_name.h"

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

// A slot whose units are 30 columns wide (a space 0 wide) with the given
// blanks before each unit after the first.
struct Spaced {
  std::u16string text;
  std::vector<int> blanks;
};

class LetterSpacedNameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::memset(static_cast<void*>(r_.get()), 0, sizeof *r_);
    ClearRecognitionResult(r_.get());
    r_->count = 3;
  }
  int Add(const Spaced& s, int code) {
    const int i = r_->count++;
    int x = 100;
    for (size_t k = 0; k < s.text.size(); ++k) {
      if (k > 0) x += s.blanks[k - 1];
      const int w = s.text[k] == u' ' ? 0 : 30;
      r_->text[i][k] = s.text[k];
      r_->charRect[i][k] = SlotRect{x, 50, w, 40};
      x += w;
    }
    r_->FieldCode[i] = code;
    return i;
  }
  std::unique_ptr<RecognitionResult> r_ = std::make_unique<RecognitionResult>();
};

TEST_F(LetterSpacedNameTest, SpacesNoWiderThanTheLetterSpacingGo) {
  struct Case {
    const char* name;
    Spaced slot;
    int code;
    std::u16string after;
  };
  // "YOS H l TO TAKAMURA": letters 15 apart, the stray spaces 18 (9 + 9),
  // the word space 40 (20 + 20).
  const std::vector<int> tracked = {15, 15, 9, 9, 9, 9, 9, 9, 15, 20, 20, 15, 15, 15, 15, 15, 15, 15};
  const Case kCases[] = {
      {"spaced capitals", {u"YOS H l TO TAKAMURA", tracked}, 0, u"YOSHITO TAKAMURA"},
      {"a note is left as read", {u"YOS H l TO TAKAMURA", tracked}, 13, u"YOS H l TO TAKAMURA"},
      {"ordinary spacing", {u"Jo Ann Lee", {4, 12, 12, 4, 4, 12, 12, 4, 4}}, 0, u"Jo Ann Lee"},
      {"no wider space would stay", {u"AB CD", {15, 10, 10, 15}}, 0, u"AB CD"},
      {"Chinese is left alone", {u"王 小明 AB", {15, 10, 10, 15, 10, 10, 15}}, 0, u"王 小明 AB"},
  };
  for (const Case& c : kCases) {
    SetUp();
    const int i = Add(c.slot, c.code);
    JoinLetterSpacedName(r_.get());
    EXPECT_EQ(Utf8(SlotText(r_.get(), i)), Utf8(c.after)) << c.name;
  }
  JoinLetterSpacedName(nullptr);
}

TEST_F(LetterSpacedNameTest, OverlappingBoxesAreLetterSpacingAndThePartsFollow) {
  // "AV" kerned: its boxes overlap by 3; a stray space of -2 (a box read a
  // little wide) is letter spacing too.
  const int i = Add({u"DAV E SMITH", {6, -3, -2, -2, 20, 20, 6, 6, 6, 6}}, 0);
  r_->FieldCode[1] = 2;
  r_->FieldCode[2] = 1;
  JoinLetterSpacedName(r_.get());
  EXPECT_EQ(Utf8(SlotText(r_.get(), i)), "DAVE SMITH");
  EXPECT_EQ(Utf8(SlotText(r_.get(), 1)), "SMITH");
  EXPECT_EQ(Utf8(SlotText(r_.get(), 2)), "DAVE");
  EXPECT_EQ(r_->FieldCode[1], 2);
  EXPECT_EQ(r_->FieldCode[2], 1);
  EXPECT_EQ(r_->charRect[2][3].x, r_->charRect[i][3].x);  // the E keeps its box
}

TEST_F(LetterSpacedNameTest, MissingBoxesLeaveTheName) {
  const int i = Add({u"YOS H TO TAKAMURA", {15, 15, 10, 10, 10, 10, 15, 20, 20, 15, 15, 15, 15, 15, 15, 15}}, 0);
  r_->charRect[i][4].w = 0;  // the H without a box
  JoinLetterSpacedName(r_.get());
  EXPECT_EQ(Utf8(SlotText(r_.get(), i)), "YOS H TO TAKAMURA");
}

}  // namespace
}  // namespace engine
