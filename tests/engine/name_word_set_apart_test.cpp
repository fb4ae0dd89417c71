/*
 * Checks two repairs that judge a name's blanks against each other: one cuts off an outer word
 * standing far apart, the other joins a word split by a blank much narrower than the rest.
 * NameRecord lays words out with exact blank widths, and each test reads slot 0 back after the
 * repair. Both also check that a name part is written again, since a changed full name would
 * otherwise disagree with slots 1 and 2.
 */
#include "engine/fields/second_pass/name_word_set_apart.h"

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

// A name slot of `words` laid out left to right: letters 30 wide with blanks
// of 4 between them, blanks[w] between word w and the next (a blank unit
// between them spans it); `unboxed` >= 0 leaves that unit without a box.
std::unique_ptr<RecognitionResult> NameRecord(const std::vector<std::u16string>& words, const std::vector<int>& blanks,
                                              int unboxed = -1) {
  auto r = std::make_unique<RecognitionResult>();
  std::memset(static_cast<void*>(r.get()), 0, sizeof *r);
  ClearRecognitionResult(r.get());
  r->count = 3;
  r->FieldCode[0] = kHintName;
  r->FieldCode[1] = kHintFamilyName;
  r->FieldCode[2] = kHintGivenName;
  // n is the next unit of the slot and x the next free column. Blanks take up a unit as well,
  // which matters when choosing `unboxed`.
  int n = 0, x = 10;
  for (size_t w = 0; w < words.size(); ++w) {
    for (size_t k = 0; k < words[w].size(); ++k) {
      r->text[0][n] = words[w][k];
      r->charRect[0][n++] = SlotRect{x, 0, 30, 40};
      // No 4-column gap follows a word's last letter, so the blank unit starts right at the
      // letter's edge and is exactly blanks[w] wide.
      x += 30 + (k + 1 < words[w].size() ? 4 : 0);
    }
    if (w + 1 < words.size()) {
      r->text[0][n] = ' ';
      r->charRect[0][n++] = SlotRect{x, 0, blanks[w], 40};
      x += blanks[w];
    }
  }
  if (unboxed >= 0) r->charRect[0][unboxed] = SlotRect{};
  r->rect[0] = SlotRect{10, 0, x - 10, 40};
  return r;
}

// The wide blank has to be over three times the other: 90 / 25 = 3.6 and 80 / 25 = 3.2 cut the
// word, while 70 / 25 = 2.8 leaves it. With two words there is no second blank to compare with.
// Unit 3 is the E of ACME, right beside the wide blank, and without its box the name is left
// whole.
TEST(CutWordSetApartFromName, AnOuterWordFarApartGoes) {
  struct Case {
    const char* why;
    std::vector<std::u16string> words;
    std::vector<int> blanks;
    int unboxed;
    std::string name;
  };
  const Case kCases[] = {
      {"a logo's word before the name", {u"ACME", u"Jane", u"Sample"}, {90, 25}, -1, "Jane Sample"},
      {"a mark after the name", {u"Jane", u"Sample", u"ACME"}, {25, 80}, -1, "Jane Sample"},
      {"even spaces", {u"Jane", u"Q.", u"Sample"}, {25, 28}, -1, "Jane Q. Sample"},
      {"under three times", {u"ACME", u"Jane", u"Sample"}, {70, 25}, -1, "ACME Jane Sample"},
      {"two words only", {u"ACME", u"Sample"}, {90}, -1, "ACME Sample"},
      {"a letter beside the blank without a box", {u"ACME", u"Jane", u"Sample"}, {90, 25}, 3, "ACME Jane Sample"},
  };
  for (const Case& c : kCases) {
    auto r = NameRecord(c.words, c.blanks, c.unboxed);
    CutWordSetApartFromName(r.get());
    EXPECT_EQ(Utf8(SlotText(r.get(), 0)), c.name) << c.why;
    // The layout fills only slot 0, so slot 1 stays empty unless the repair writes the parts. An
    // empty slot 1 thus shows that nothing was rewritten.
    const bool cut = c.name == "Jane Sample";
    EXPECT_EQ(Utf8(SlotText(r.get(), 1)), cut ? "Sample" : "") << c.why;  // the parts written again
  }
  CutWordSetApartFromName(nullptr);
}

// The narrow blank must be under half the other: 12 of 31 and 10 of 30 are joined, 15 of 30 is
// not. Width alone is not enough, as an initial keeps its blank at 10 of 30, even when its stop
// was read as a blank. A single capital cut off a longer word is still joined.
TEST(JoinNameWordCutInTwo, ABlankFarNarrowerThanTheOthersGoes) {
  struct Case {
    const char* why;
    std::vector<std::u16string> words;
    std::vector<int> blanks;
    std::string name;
  };
  const Case kCases[] = {
      {"a word cut at a wider letter gap", {u"TETS", u"UYA", u"SAMPLE"}, {12, 31}, "TETSUYA SAMPLE"},
      {"the cut in the last word", {u"Jane", u"Sam", u"ple"}, {30, 10}, "Jane Sample"},
      {"half of the other blank", {u"TETS", u"UYA", u"SAMPLE"}, {15, 30}, "TETS UYA SAMPLE"},
      {"an initial's stop", {u"Jane", u"Q.", u"Sample"}, {10, 30}, "Jane Q. Sample"},
      {"an initial whose stop was read as a blank", {u"Jane", u"l ", u"Sample"}, {10, 30}, "Jane l  Sample"},
      {"one letter cut off a word", {u"TETSUY", u"A", u"SAMPLE"}, {12, 31}, "TETSUYA SAMPLE"},
      {"two words only", {u"TETS", u"UYA"}, {12}, "TETS UYA"},
  };
  for (const Case& c : kCases) {
    auto r = NameRecord(c.words, c.blanks);
    JoinNameWordCutInTwo(r.get());
    EXPECT_EQ(Utf8(SlotText(r.get(), 0)), c.name) << c.why;
  }
  // The table compares only slot 0, so a fresh record is used to see the joined word reach the
  // given name.
  auto r = NameRecord({u"TETS", u"UYA", u"SAMPLE"}, {12, 31});
  JoinNameWordCutInTwo(r.get());
  EXPECT_EQ(Utf8(SlotText(r.get(), 2)), "TETSUYA");  // the given name written again
  JoinNameWordCutInTwo(nullptr);
}

}  // namespace
}  // namespace engine
