// Tests of the second telephone of a card without a fax typed as the fax.
#include "engine/fields/second_pass/second_landline_fax.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

struct Slot {
  std::u16string text;
  int code;
  SlotRect rect;
  int8_t label = kNoNumberLabel;
};

std::vector<int> CodesAfter(const std::vector<Slot>& slots) {
  auto r = std::make_unique<RecognitionResult>();
  std::memset(static_cast<void*>(r.get()), 0, sizeof *r);
  ClearRecognitionResult(r.get());
  r->count = static_cast<int>(slots.size());
  for (size_t i = 0; i < slots.size(); ++i) {
    for (size_t k = 0; k < slots[i].text.size(); ++k) r->text[i][k] = slots[i].text[k];
    r->FieldCode[i] = slots[i].code;
    r->rect[i] = slots[i].rect;
    r->numberLabel[i] = slots[i].label;
  }
  TypeSecondLandlineAsFax(r.get());
  std::vector<int> codes;
  for (size_t i = 0; i < slots.size(); ++i) codes.push_back(r->FieldCode[i]);
  return codes;
}

TEST(TypeSecondLandlineAsFax, TheLaterOfTwoTelephonesIsTheFax) {
  struct Case {
    const char* what;
    std::vector<Slot> slots;
    std::vector<int> codes;
  };
  const SlotRect row1{100, 200, 280, 24}, row2{100, 250, 280, 24}, row3{100, 300, 280, 24};
  const Case kCases[] = {
      {"telephone, mobile, fax lines",
       {{u"+8657143168946", 3, row1}, {u"19960928884", 6, row2}, {u"+8657184145242", 3, row3}},
       {3, 6, 5}},
      {"the fax line between others",
       {{u"0551-94807962", 3, row1}, {u"0551-4330464", 3, row2}, {u"15583536100", 6, row3}},
       {3, 5, 6}},
      {"the fax on the telephone's row, a label's room further",
       {{u"+8675587046866", 3, {769, 196, 320, 26}}, {u"+8675599746286", 3, {1210, 196, 260, 26}}},
       {3, 5}},
      {"the fax on the telephone's row, two heights further (the line finder's entry gap)",
       {{u"+86 10 1234 5678", 3, {100, 200, 300, 26}}, {u"+86 10 8765 4321", 3, {460, 200, 300, 26}}},
       {3, 5}},
      {"two numbers after one label, close on one row",
       {{u"010-12345678", 3, {100, 200, 200, 24}}, {u"010-87654321", 3, {320, 200, 200, 24}}},
       {3, 3}},
      {"a fax read already", {{u"021-53729439", 3, row1}, {u"021-93415097", 3, row2}, {u"021-1", 5, row3}}, {3, 3, 5}},
      {"one number read twice", {{u"021-53729439", 3, row1}, {u"02153729439", 3, row2}}, {3, 3}},
      {"a piece too short", {{u"021-53729439", 3, row1}, {u"4436", 3, row2}}, {3, 3}},
      {"an area code's 0 and too few digits", {{u"0462381", 3, row1}, {u"02757784500", 3, row2}}, {3, 3}},
      {"three telephones", {{u"021-53729439", 3, row1}, {u"021-93415097", 3, row2}, {u"021-7777777", 3, row3}}, {3, 3, 3}},
  };
  for (const Case& c : kCases) EXPECT_EQ(CodesAfter(c.slots), c.codes) << c.what;
  TypeSecondLandlineAsFax(nullptr);
}

TEST(TypeSecondLandlineAsFax, ANumberLabelledAsATelephoneStaysOne) {
  struct Case {
    const char* what;
    std::vector<Slot> slots;
    std::vector<int> codes;
  };
  const SlotRect row1{100, 200, 280, 24}, row2{100, 250, 280, 24}, row3{100, 300, 280, 24};
  const Case kCases[] = {
      {"\"T:\" before the second, a piece of the address read as the first",
       {{u"29-15700-60", 3, row1}, {u"0521234567", 3, row2, kHintLandline}, {u"07012345678", 6, row3, kHintMobile}},
       {3, 3, 6}},
      {"both labelled telephones (\"Tel\" and \"Direct\")",
       {{u"+44 20 1234 5678", 3, row1, kHintLandline}, {u"+44 20 8765 4321", 3, row2, kHintLandline}},
       {3, 3}},
      {"only the first labelled: the second is still the fax",
       {{u"+44 20 1234 5678", 3, row1, kHintLandline}, {u"+44 20 8765 4321", 3, row2}},
       {3, 5}},
      {"the second's label read as another kind the first pass did not take",
       {{u"+44 20 1234 5678", 3, row1}, {u"+44 20 8765 4321", 3, row2, kHintFax}},
       {3, 5}},
  };
  for (const Case& c : kCases) EXPECT_EQ(CodesAfter(c.slots), c.codes) << c.what;
}

}  // namespace
}  // namespace engine
