// Tests of the second telephone of a card without a fax typed as the fax.
#include "engine/fields/second_pass/second_landline_fax.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/engine/number_slot_fixture.h"

namespace engine {
namespace {

// A case: the slots before and their codes after TypeSecondLandlineAsFax.
struct FaxCase {
  const char* what;
  std::vector<NumberSlot> slots;
  // One code per slot, in the order of the slots and not of the page: 3 is a telephone, 5 a fax, 6
  // a mobile.
  std::vector<int> codes;
};

// The text of the case is printed on a mismatch, since all cases of a table share this one check.
void ExpectFaxCodes(const FaxCase& c) { EXPECT_EQ(CodesAfterRule(c.slots, TypeSecondLandlineAsFax), c.codes) << c.what; }

// Page rows count upward from the card's foot: row1 is the top line.
TEST(TypeSecondLandlineAsFax, TheLaterOfTwoTelephonesIsTheFax) {
  const SlotRect row1{100, 300, 280, 24}, row2{100, 250, 280, 24}, row3{100, 200, 280, 24};
  // Position on the page decides which number is later, not slot order: in the note case slot 0
  // lies lowest and becomes the fax. On one row the gap counts: 121 and 60 columns at height 26
  // make a fax, 20 at height 24 does not. Exactly two usable telephones are needed, so a third
  // one, a fax already read, a repeat of the same digits or a piece too short leaves the codes
  // alone. Fifteen digits pass only after a '+' or a leading 0.
  const FaxCase kCases[] = {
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
      {"a number read out of a note takes the last slot, above the fax",
       {{u"0371-5550147", 3, row3}, {u"15300001234", 6, row2}, {u"037155512345", 3, row1}},
       {5, 6, 3}},
      {"an address line read as fifteen digits: no number",
       {{u"114002871190646", 3, row1}, {u"+842855517766", 3, row2}},
       {3, 3}},
      {"fifteen digits after a '+', or after a 0",
       {{u"+86 0571 8888 12345", 3, row1}, {u"0086 571 8888 1234", 3, row2}},
       {3, 5}},
      {"three telephones", {{u"021-53729439", 3, row1}, {u"021-93415097", 3, row2}, {u"021-7777777", 3, row3}}, {3, 3, 3}},
  };
  for (const FaxCase& c : kCases) ExpectFaxCodes(c);
  // There is no result to compare here: the call only has to return when given null.
  TypeSecondLandlineAsFax(nullptr);
}

TEST(TypeSecondLandlineAsFax, ANumberLabelledAsATelephoneStaysOne) {
  const SlotRect row1{100, 300, 280, 24}, row2{100, 250, 280, 24}, row3{100, 200, 280, 24};
  // The fourth value of a slot is the kind its label gave. Only a landline hint on the later
  // number keeps it a telephone; the same hint on the first number does not protect the second,
  // nor does a fax hint on the second.
  const FaxCase kCases[] = {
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
  for (const FaxCase& c : kCases) ExpectFaxCodes(c);
}

// Page rows count upward from the card's foot: row1 is the top line.
TEST(TypeSameExchangeLandlineAsFax, AnUnlabelledNumberUnderItsTelephonesExchangeIsTheFax) {
  // Lines are 30 rows apart. The names skip row4, which would be at 210, so row3 and row5 are not
  // neighbours, and row1 and row6 lie 150 apart.
  const SlotRect row1{100, 300, 280, 24}, row2{100, 270, 280, 24}, row3{100, 240, 280, 24}, row5{100, 180, 280, 24};
  const SlotRect row6{100, 150, 280, 24};
  // Unlike the rule above, this one also works when the card has a fax already. The pairs that
  // match share all digits before the last four, whatever the punctuation: 206-632-2176 and
  // 2066328754 both begin 206632. The lower number of a pair becomes the fax, or the right one on
  // a shared row, in whichever order the slots come. There the gap matters again: 356 - (15 + 277)
  // = 64 columns is enough at height 27, 310 - 292 = 18 is not.
  const FaxCase kCases[] = {
      {"two offices: the lost fax under the first office's telephone",
       {{u"+1 (415) 304-1893", 3, row1}, {u"+1 (415) 304-8768", 3, row2}, {u"+81 3 7464 8751", 3, row5},
        {u"+81 3 7464 3820", 5, row6, kHintFax}},
       {3, 5, 3, 5}},
      {"a fax read already elsewhere on the card",
       {{u"052-672-1572", 3, row1}, {u"052-672-0955", 5, row2}, {u"206-632-2176", 3, row5}, {u"2066328754", 3, row6}},
       {3, 5, 3, 5}},
      {"the lower one read after a telephone's label",
       {{u"+1 (415) 304-1893", 3, row1}, {u"+1 (415) 304-8768", 3, row2, kHintLandline}, {u"+1 212 705 3007", 5, row3}},
       {3, 3, 5}},
      {"another exchange", {{u"+65 6969 2423", 3, row1}, {u"+65 6412 8909", 3, row2}, {u"+65 1", 5, row3}}, {3, 3, 5}},
      {"not the next row", {{u"045-413-7970", 3, row1}, {u"045-413-9888", 3, row6}, {u"045-1", 5, row3}}, {3, 3, 5}},
      {"the upper one", {{u"045-413-9888", 3, row2}, {u"045-413-7970", 3, row1}, {u"045-1", 5, row6}}, {5, 3, 5}},
      {"too few digits", {{u"413-7970", 3, row1}, {u"413-9888", 3, row2}, {u"045-1", 5, row6}}, {3, 3, 5}},
      {"the fax beside its telephone on one row, an entry's gap further",
       {{u"0355501234", 3, {15, 189, 277, 27}}, {u"0355505678", 3, {356, 189, 241, 26}}, {u"2125551234", 5, row6}},
       {3, 5, 5}},
      {"beside but close: two numbers after one label",
       {{u"0355501234", 3, {15, 189, 277, 27}}, {u"0355505678", 3, {310, 189, 241, 26}}, {u"045-1", 5, row6}},
       {3, 3, 5}},
      {"beside on the left",
       {{u"0355505678", 3, {356, 189, 241, 26}}, {u"0355501234", 3, {15, 189, 277, 27}}, {u"045-1", 5, row6}},
       {5, 3, 5}},
  };
  for (const FaxCase& c : kCases) {
    // CodesAfterRule is called directly because ExpectFaxCodes is tied to the other rule.
    EXPECT_EQ(CodesAfterRule(c.slots, TypeSameExchangeLandlineAsFax), c.codes) << c.what;
  }
  TypeSameExchangeLandlineAsFax(nullptr);
}

}  // namespace
}  // namespace engine
