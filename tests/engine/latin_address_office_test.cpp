// Tests of the first office's address chosen on a Latin card printing several.
#include "engine/fields/second_pass/latin_address_office.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/block_part_builder.h"

namespace engine {
namespace {

using Line = testsupport::BoxedSlot;

// Checks which line ends up as the address when a Latin card prints more than one office. Each
// case lays out lines with a box and a field code, 11 for an address and 13 for a note, lets
// PreferFirstOfficeAddress change the result in place, then reads back the text of the slots coded
// 11. When an earlier office wins, its note takes code 11 and the address it beats goes back to
// 13. The cases of a test reuse r_, so Fill has to come before each call.
class PreferFirstOfficeAddressTest : public ::testing::Test {
 protected:
  void Fill(const std::vector<Line>& lines) { testsupport::FillBoxedSlots(r_.get(), lines); }
  // Gathers every slot coded 11, so a line of the second office that kept its code would show up
  // as an extra value and fail the comparison.
  std::string Addresses() const { return testsupport::TextsOfCode(r_.get(), 11); }
  std::unique_ptr<RecognitionResult> r_ = std::make_unique<RecognitionResult>();
};

// Two offices in one column, rows counting upward: the first office's lines
// on rows 400..460, the second's on rows 100..160.
constexpr SlotRect kFirstHeading{100, 470, 200, 24};
// A box is x, y, width, height, with y its lowest row: the street covers rows 436..459 and the
// last line under it 400..423, which leaves 12 blank rows between them.
constexpr SlotRect kFirstStreet{100, 436, 400, 24};
constexpr SlotRect kFirstLast{100, 400, 420, 24};
// The second office repeats the first one's spacing 300 rows lower at the same x, so the two
// differ in height only.
constexpr SlotRect kSecondStreet{100, 136, 400, 24};
constexpr SlotRect kSecondLast{100, 100, 420, 24};

// The line with the post code is the one that takes over; the heading and street of the first
// office stay notes, as the wanted text shows.
TEST_F(PreferFirstOfficeAddressTest, TheFirstOfficesLastLineBecomesTheAddress) {
  struct Case {
    const char* name;
    std::vector<Line> lines;
    std::string want;
  };
  // Column order comes before row order. A post code line spanning x 100..519 beats an address at
  // x 700 even with y 100 against 300, while an office at x 900 loses to an address at x 100
  // although it stands 300 rows higher. Inside one column the larger y wins. A rival also needs a
  // post code: "12 Sample Road, Ward 4" has digits and the better place, yet changes nothing.
  const Case kCases[] = {
      {"the second office typed",
       {{u"Head Office", 13, kFirstHeading},
        {u"12 Sample Road,", 13, kFirstStreet},
        {u"Springfield, CA 94105, USA", 13, kFirstLast},
        {u"Branch Office 3-4 Sample-cho,", 13, kSecondStreet},
        {u"Sample-ku, Kobe 651-0011 Japan", 11, kSecondLast}},
       "Springfield, CA 94105, USA"},
      {"two lines of the second office typed",
       {{u"Springfield, CA 94105, USA", 13, kFirstLast},
        {u"3-4 Sample-cho,", 11, kSecondStreet},
        {u"Sample-ku, Kobe 651-0011 Japan", 11, kSecondLast}},
       "Springfield, CA 94105, USA"},
      {"the first office typed already",
       {{u"Springfield, CA 94105, USA", 11, kFirstLast},
        {u"Sample-ku, Kobe 651-0011 Japan", 13, kSecondLast}},
       "Springfield, CA 94105, USA"},
      {"no post code above",
       {{u"12 Sample Road,", 13, kFirstStreet},
        {u"Sample-ku, Kobe 651-0011 Japan", 11, kSecondLast}},
       "Sample-ku, Kobe 651-0011 Japan"},
      {"a telephone line above",
       {{u"Tel 555-1234", 13, kFirstLast},
        {u"Sample-ku, Kobe 651-0011 Japan", 11, kSecondLast}},
       "Sample-ku, Kobe 651-0011 Japan"},
      {"an office in another column",
       {{u"Springfield, CA 94105, USA", 13, SlotRect{900, 400, 420, 24}},
        {u"Sample-ku, Kobe 651-0011 Japan", 11, kSecondLast}},
       "Sample-ku, Kobe 651-0011 Japan"},
      {"an office below",
       {{u"Sample-ku, Kobe 651-0011 Japan", 11, kFirstLast},
        {u"Springfield, CA 94105, USA", 13, kSecondLast}},
       "Sample-ku, Kobe 651-0011 Japan"},
      // Offices side by side read column by column, left to right.
      {"an office on the left, on the address's rows",
       {{u"Springfield, CA 94105, USA", 13, SlotRect{100, 100, 420, 24}},
        {u"District 3, Can Tho, Vietnam", 11, SlotRect{700, 102, 420, 24}}},
       "Springfield, CA 94105, USA"},
      {"an office on the right",
       {{u"District 3, Can Tho, Vietnam", 11, SlotRect{100, 100, 420, 24}},
        {u"Springfield, CA 94105, USA", 13, SlotRect{700, 100, 420, 24}}},
       "District 3, Can Tho, Vietnam"},
      {"an office on the left, rows above",
       {{u"Springfield, CA 94105, USA", 13, SlotRect{100, 300, 420, 24}},
        {u"District 3, Can Tho, Vietnam", 11, SlotRect{700, 100, 420, 24}}},
       "Springfield, CA 94105, USA"},
      {"an office on the left, rows below",
       {{u"Springfield, CA 94105, USA", 13, SlotRect{100, 100, 420, 24}},
        {u"District 3, Can Tho, Vietnam", 11, SlotRect{700, 300, 420, 24}}},
       "Springfield, CA 94105, USA"},
      {"two offices in the left column: the upper",
       {{u"Springfield, CA 94105, USA", 13, SlotRect{100, 300, 420, 24}},
        {u"Riverton, WA 98001, USA", 13, SlotRect{100, 100, 420, 24}},
        {u"District 3, Can Tho, Vietnam", 11, SlotRect{700, 200, 420, 24}}},
       "Springfield, CA 94105, USA"},
      {"a line on the left without a post code",
       {{u"12 Sample Road, Ward 4", 13, SlotRect{100, 100, 420, 24}},
        {u"District 3, Can Tho, Vietnam", 11, SlotRect{700, 100, 420, 24}}},
       "District 3, Can Tho, Vietnam"},
      {"a Chinese address",
       {{u"Springfield, CA 94105, USA", 13, kFirstLast},
        {u"\u5E7F\u5DDE\u5E02\u5929\u6CB3\u533A 510000", 11, kSecondLast}},
       "\xE5\xB9\xBF\xE5\xB7\x9E\xE5\xB8\x82\xE5\xA4\xA9\xE6\xB2\xB3\xE5\x8C\xBA 510000"},
  };
  for (const Case& c : kCases) {
    // Has to replace what the previous case left in r_, because the call before it may have
    // changed the field codes.
    Fill(c.lines);
    PreferFirstOfficeAddress(r_.get());
    EXPECT_EQ(Addresses(), c.want) << c.name;
  }
  PreferFirstOfficeAddress(nullptr);
}

// Three post code lines share a column at y 400, 250 and 100, with the lowest typed as the
// address. They fill slots 3, 4 and 5 in the order given.
TEST_F(PreferFirstOfficeAddressTest, TheTopmostOfSeveralOfficesWins) {
  Fill({{u"Springfield, CA 94105, USA", 13, kFirstLast},
        {u"Riverton, WA 98001, USA", 13, SlotRect{100, 250, 420, 24}},
        {u"Sample-ku, Kobe 651-0011 Japan", 11, kSecondLast}});
  PreferFirstOfficeAddress(r_.get());
  EXPECT_EQ(Addresses(), "Springfield, CA 94105, USA");
  EXPECT_EQ(r_->FieldCode[5], 13);  // the second office's line, a note again
  // Riverton is nearer to the old address than Springfield is, yet stays a note: height decides,
  // not nearness.
  EXPECT_EQ(r_->FieldCode[4], 13);
}

}  // namespace
}  // namespace engine
