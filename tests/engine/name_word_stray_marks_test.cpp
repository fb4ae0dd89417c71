// Tests of specks read inside the words of a Latin name.
#include "engine/fields/second_pass/name_word_stray_marks.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "tests/support/block_part_builder.h"

namespace engine {
namespace {

using testsupport::Utf8;

// Copies unit by unit through a pointer range, which converts each unit to char16_t without
// casting the pointer.
std::u16string Text(const RecognitionResult* r, int slot) {
  return std::u16string(r->text[slot], r->text[slot] + SlotTextLength(r, slot));
}

// Three things together mark a speck: at least two letters before it, a small letter after it, and
// more than a single blank between. "Daisu  ke" with two blanks is joined, "Anna lee" with one is
// not. "A." has one letter before the stop, and "Ann" opens with a capital.
TEST(JoinNameWordsAtSpecks, AMarkAfterTwoLettersBeforeASmallLetterIsInsideAWord) {
  struct Case {
    const char* behaviour;
    std::u16string name;
    std::u16string joined;
    std::u16string family;
  };
  const Case kCases[] = {
      {"a stop and a blank", u"Hoang Qu. oc Khoa", u"Hoang Quoc Khoa", u"Khoa"},
      {"a stop cleared to a blank", u"Daisu  ke Aoki", u"Daisuke Aoki", u"Aoki"},
      {"a comma", u"Megu, mi Aoki", u"Megumi Aoki", u"Aoki"},
      {"an initial's stop stays", u"Peter A. Whitfield", u"Peter A. Whitfield", u"Whitfield"},
      {"a word after a stop starts with a capital", u"Mary. Ann Lee", u"Mary. Ann Lee", u"Lee"},
      {"one blank is a word space", u"Anna lee", u"Anna lee", u"lee"},
  };
  for (const Case& c : kCases) {
    auto r = std::make_unique<RecognitionResult>();
    std::memset(static_cast<void*>(r.get()), 0, sizeof *r);
    ClearRecognitionResult(r.get());
    r->FieldCode[0] = kHintName;
    r->FieldCode[1] = kHintFamilyName;
    r->FieldCode[2] = kHintGivenName;
    r->count = 3;
    for (size_t k = 0; k < c.name.size(); ++k) r->text[0][k] = c.name[k];
    JoinNameWordsAtSpecks(r.get());
    EXPECT_EQ(Utf8(Text(r.get(), 0)), Utf8(c.joined)) << c.behaviour;
    // The family slot starts empty and is compared only where the name changed. For an unchanged
    // name the case's family value is not checked.
    if (c.joined != c.name) {
      EXPECT_EQ(Utf8(Text(r.get(), 1)), Utf8(c.family)) << c.behaviour;
    }
  }
  // A null record has to be passed over without a crash; there is no result to compare.
  JoinNameWordsAtSpecks(nullptr);
}

}  // namespace
}  // namespace engine
