// Tests of Chinese job titles set right when one character is off.
#include "engine/fields/second_pass/chinese_titles.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/block_part_builder.h"

namespace engine {
namespace {

using testsupport::ApplyToFourthSlot;
using testsupport::SlotText;
using testsupport::Utf8;

TEST(NearestCommonTitle, OneCharacterOffACommonTitle) {
  struct Case {
    std::u16string text;
    const char16_t* title;  // null: none
  };
  const Case kCases[] = {
      {u"项日经理", u"项目经理"},
      {u"技术郵主管", u"技术部主管"},
      {u"人力妻源经理", u"人力资源经理"},
      {u"技术+总监", u"技术总监"},     // a speck between two words
      {u"项目经理", nullptr},          // a common title itself
      {u"时芥经理", nullptr},          // two characters off
      {u"总成助理", nullptr},          // between 总裁助理 and 总监助理
      {u"L经理", nullptr},             // between 总经理 and 副经理
      {u"菟事", nullptr},              // two characters are too few
      {u"项目经理人", nullptr},        // one Chinese character more
      {u"", nullptr},
  };
  for (const Case& c : kCases) {
    const char16_t* got =
        NearestCommonTitle(reinterpret_cast<const uint16_t*>(c.text.data()), static_cast<int>(c.text.size()));
    EXPECT_EQ(got == nullptr ? std::u16string() : std::u16string(got),
              c.title == nullptr ? std::u16string() : std::u16string(c.title))
        << Utf8(c.text);
  }
  EXPECT_EQ(NearestCommonTitle(nullptr, 4), nullptr);
}

TEST(RepairChineseTitles, OnlyTitleSlotsAreSetRight) {
  struct Case {
    std::u16string text;
    int code;
    const char* after;
  };
  const Case kCases[] = {
      {u"技术+总监", 9, "技术总监"},
      {u"人力资深经理", 9, "人力资源经理"},
      {u"人力资深经理", 13, "人力资深经理"},
      {u"人力资深经理", 10, "人力资深经理"},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(ApplyToFourthSlot(RepairChineseTitles, c.text, c.code), c.after) << Utf8(c.text);
  }
  RepairChineseTitles(nullptr);
}

TEST(ChineseTitleLists, ShortTitlesAreTwoCharactersAndTheOthersLonger) {
  struct Case {
    const char16_t* const* (*list)(int*);
    bool twoCharacters;
  };
  const Case kCases[] = {{ShortChineseTitles, true}, {CommonChineseTitles, false}};
  for (const Case& c : kCases) {
    int count = 0;
    const char16_t* const* titles = c.list(&count);
    ASSERT_GT(count, 10);
    for (int i = 0; i < count; ++i) {
      const std::u16string title(titles[i]);
      EXPECT_EQ(title.size() == 2, c.twoCharacters) << i;
      EXPECT_GE(title.size(), 2u) << i;
      for (int j = 0; j < i; ++j) EXPECT_NE(title, std::u16string(titles[j])) << i;
    }
  }
}

// A note that is a whole common title becomes the title of a card that has
// none (a small title beside a large name the first pass read in parts).
TEST(TypeTitleNote, WholeCommonTitleNoteOnACardWithoutATitle) {
  struct Slot {
    std::u16string text;
    int code;
  };
  struct Case {
    const char* behaviour;
    std::vector<Slot> slots;
    std::vector<int> codes;  // the slots' codes after the rule
  };
  const Case kCases[] = {
      {"a whole title note becomes the title", {{u"王伟", 1}, {u"设计师", 13}}, {1, 9}},
      {"a card with a title keeps the note", {{u"总经理", 9}, {u"设计师", 13}}, {9, 13}},
      {"two characters are too few", {{u"王伟", 1}, {u"经理", 13}}, {1, 13}},
      {"a title inside a longer note is no title", {{u"设计师事务所", 13}}, {13}},
      {"one character off is no title", {{u"设计帅", 13}}, {13}},
      {"only the first of two title notes", {{u"设计师", 13}, {u"工程师", 13}}, {9, 13}},
      {"a company slot is left alone", {{u"设计师", 10}}, {10}},
  };
  for (const Case& c : kCases) {
    auto r = std::make_unique<RecognitionResult>();
    std::memset(static_cast<void*>(r.get()), 0, sizeof *r);
    ClearRecognitionResult(r.get());
    r->count = static_cast<int>(c.slots.size());
    for (size_t i = 0; i < c.slots.size(); ++i) {
      for (size_t k = 0; k < c.slots[i].text.size(); ++k) r->text[i][k] = c.slots[i].text[k];
      r->FieldCode[i] = c.slots[i].code;
    }
    TypeTitleNote(r.get());
    for (size_t i = 0; i < c.codes.size(); ++i) {
      EXPECT_EQ(r->FieldCode[i], c.codes[i]) << c.behaviour << ", slot " << i;
      EXPECT_EQ(SlotText(r.get(), static_cast<int>(i)), c.slots[i].text) << c.behaviour << ", slot " << i;
    }
  }
  TypeTitleNote(nullptr);
}

}  // namespace
}  // namespace engine
