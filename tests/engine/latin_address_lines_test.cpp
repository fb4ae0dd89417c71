/*
 * Checks how the lines of a Latin address, recognised as separate text slots, are gathered into
 * one. Each case fills a result with lines, their field codes and boxes, runs one pass and
 * compares the texts left under the address code 11. JoinLatinAddressLines starts from a line that
 * already has this code and takes in neighbours above and below by their content and distance.
 * TypeLatinAddressByLines gives the code to a line on a card where no line has it. Code 13 marks
 * lines of no particular kind here, 10 the company and 9 a title.
 */
#include "engine/fields/second_pass/latin_address_lines.h"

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

using Line = testsupport::BoxedSlot;

// One result serves all the cases of a test, so Fill has to leave nothing of the case before, even
// when that one had more lines.
class JoinLatinAddressLinesTest : public ::testing::Test {
 protected:
  void Fill(const std::vector<Line>& lines) { testsupport::FillBoxedSlots(r_.get(), lines); }
  // Slots of the same code come out separated by a bar, so an address left in two slots would
  // differ from the joined text.
  std::string Addresses() const { return testsupport::TextsOfCode(r_.get(), 11); }
  std::unique_ptr<RecognitionResult> r_ = std::make_unique<RecognitionResult>();
};

// Boxes 30 rows high: the address on rows 100..129, the line above it 8 rows
// higher, the one above that 8 more.
constexpr SlotRect kAddress{100, 100, 400, 30};
// A box's y is its bottom row and grows upwards, so a larger y is higher on the card; this box
// covers rows 138 to 167.
constexpr SlotRect kAbove{100, 138, 600, 30};
constexpr SlotRect kTwoAbove{100, 176, 500, 30};
constexpr SlotRect kThreeAbove{100, 214, 500, 30};
// A line's room below kAbove: 46 rows of blank, a line and its spacing.
constexpr SlotRect kLineRoomBelow{100, 62, 400, 30};

// A line above joins when it looks like part of an address, lies over the address and is close
// enough. The two parts are set apart by a comma and a blank, or by the blank alone when the upper
// line already ends in a comma.
TEST_F(JoinLatinAddressLinesTest, AddressLinesAboveJoinTheAddress) {
  struct Case {
    const char* name;
    std::vector<Line> lines;
    std::string want;
  };
  // Content decides first: 8-20-2 Sumo is a house number with a place word, but the seven digits
  // of 555-1234 Tel read as a phone number. Distance comes next: the box at y 157 leaves 27 blank
  // rows above the address's top at 130 and joins, while the one at 170 leaves 40 and does not.
  // The box starting at column 520 lies to the right of the address, which ends at 500.
  const Case kCases[] = {
      {"a line above",
       {{u"Unit 4, 12 Harbour Road", 13, kAbove}, {u"Port Vale, 2041 Sampleland", 11, kAddress}},
       "Unit 4, 12 Harbour Road, Port Vale, 2041 Sampleland"},
      {"its own comma is not doubled",
       {{u"Unit 4, 12 Harbour Road,", 13, kAbove}, {u"Port Vale", 11, kAddress}},
       "Unit 4, 12 Harbour Road, Port Vale"},
      {"two lines above",
       {{u"Acme House 3F", 13, kTwoAbove}, {u"12 Harbour Road,", 13, kAbove}, {u"Port Vale", 11, kAddress}},
       "Acme House 3F, 12 Harbour Road, Port Vale"},
      {"no more than two",
       {{u"Block 9 East", 13, kThreeAbove},
        {u"Acme House 3F", 13, kTwoAbove},
        {u"12 Harbour Road,", 13, kAbove},
        {u"Port Vale", 11, kAddress}},
       "Acme House 3F, 12 Harbour Road, Port Vale"},
      {"a house number before a short place word",
       {{u"8-20-2 Sumo,", 13, kAbove}, {u"Port Vale, 204-1234", 11, kAddress}},
       "8-20-2 Sumo, Port Vale, 204-1234"},
      {"a number of seven digits before a short word",
       {{u"555-1234 Tel", 13, kAbove}, {u"Port Vale, 204-1234", 11, kAddress}},
       "Port Vale, 204-1234"},
      {"a line without a number",
       {{u"Retail Marketing Office", 13, kAbove}, {u"Port Vale", 11, kAddress}},
       "Port Vale"},
      {"a heading",
       {{u"Branch Office 2:", 13, kAbove}, {u"Port Vale", 11, kAddress}},
       "Port Vale"},
      {"an e-mail line",
       {{u"jane2@acme.example", 13, kAbove}, {u"Port Vale", 11, kAddress}},
       "Port Vale"},
      {"a phone number",
       {{u"+81 3 1234 5678 ext 9", 13, kAbove}, {u"Port Vale", 11, kAddress}},
       "Port Vale"},
      {"a line set with nearly a line's blank",
       {{u"12 Harbour Road", 13, SlotRect{100, 157, 600, 30}}, {u"Port Vale", 11, kAddress}},
       "12 Harbour Road, Port Vale"},
      {"a line set apart",
       {{u"12 Harbour Road", 13, SlotRect{100, 170, 600, 30}}, {u"Port Vale", 11, kAddress}},
       "Port Vale"},
      {"a line beside, not above",
       {{u"12 Harbour Road", 13, SlotRect{520, 138, 300, 30}}, {u"Port Vale", 11, kAddress}},
       "Port Vale"},
      {"a company above",
       {{u"Acme 21 Trading Co., Ltd.", 10, kAbove}, {u"Port Vale", 11, kAddress}},
       "Port Vale"},
      {"a Chinese address",
       {{u"12 Harbour Road", 13, kAbove}, {u"海港路12号", 11, kAddress}},
       "海港路12号"},
  };
  for (const Case& c : kCases) {
    Fill(c.lines);
    JoinLatinAddressLines(r_.get());
    EXPECT_EQ(Addresses(), c.want) << c.name;
  }
  // A missing result must simply be accepted; nothing can be checked after it.
  JoinLatinAddressLines(nullptr);
}

// Joining downwards goes on until a line with a post code has been taken, since that line closes
// the address. Lines above and below can join the same address in one call.
TEST_F(JoinLatinAddressLinesTest, TheLastLineJustBelowJoinsAfterTheAddress) {
  struct Case {
    const char* name;
    std::vector<Line> lines;
    std::string want;
  };
  // In the case of the next office, Suite 5, 12 Mill Road has a number and lies just as near, but
  // the post code line before it has already ended the address. Across a lost line only a post
  // code line may join: kLineRoomBelow leaves 46 blank rows under the address and is accepted, and
  // the box at y 20 ends at row 49, leaves 88 and is refused.
  const Case kCases[] = {
      {"the last line below",
       {{u"12F Acme Bldg.", 11, kAbove}, {u"Port Vale, 204-1234 Sampleland", 13, kAddress}},
       "12F Acme Bldg., Port Vale, 204-1234 Sampleland"},
      {"its comma is not doubled",
       {{u"12F Acme Bldg.,", 11, kAbove}, {u"Port Vale 20411", 13, kAddress}},
       "12F Acme Bldg., Port Vale 20411"},
      {"a line above and one below",
       {{u"3-4-5 Harbour-cho", 13, kTwoAbove},
        {u"12F Acme Bldg.", 11, kAbove},
        {u"Port Vale, 204-1234", 13, kAddress}},
       "3-4-5 Harbour-cho, 12F Acme Bldg., Port Vale, 204-1234"},
      // An address typed by its first line, two lines below it.
      {"two lines below, the first without a post code",
       {{u"24F Acme Center,", 11, kTwoAbove},
        {u"5-24-5 Harbour-cho,", 13, kAbove},
        {u"Port Vale, 204-1234 Sampleland", 13, kAddress}},
       "24F Acme Center, 5-24-5 Harbour-cho, Port Vale, 204-1234 Sampleland"},
      {"a house number line between the first line and the post code",
       {{u"16F Acme Tower", 11, kTwoAbove},
        {u"8-20-2 Sumo", 13, kAbove},
        {u"Port Vale 204-1234, Sampleland", 13, kAddress}},
       "16F Acme Tower, 8-20-2 Sumo, Port Vale 204-1234, Sampleland"},
      {"the next office's line below a post code",
       {{u"12F Acme Bldg.", 11, kThreeAbove},
        {u"Port Vale, 204-1234 Sampleland", 13, kTwoAbove},
        {u"Suite 5, 12 Mill Road", 13, kAbove}},
       "12F Acme Bldg., Port Vale, 204-1234 Sampleland"},
      {"a line below without a number",
       {{u"12F Acme Bldg.", 11, kAbove}, {u"Retail Marketing Office", 13, kAddress}},
       "12F Acme Bldg."},
      {"a phone number below",
       {{u"12F Acme Bldg.", 11, kAbove}, {u"+81 3 1234 5678 ext 9", 13, kAddress}},
       "12F Acme Bldg."},
      {"an e-mail line below",
       {{u"12F Acme Bldg.", 11, kAbove}, {u"jane2@acme.example", 13, kAddress}},
       "12F Acme Bldg."},
      // A line between them lost: the last line a line's room below.
      {"a post code line a line's room below",
       {{u"12F Acme Bldg.", 11, kAbove}, {u"Port Vale, 204-1234 Sampleland", 13, kLineRoomBelow}},
       "12F Acme Bldg., Port Vale, 204-1234 Sampleland"},
      {"a line a line's room below without a post code",
       {{u"12F Acme Bldg.", 11, kAbove}, {u"12 Harbour Road", 13, kLineRoomBelow}},
       "12F Acme Bldg."},
      {"a post code line further down",
       {{u"12F Acme Bldg.", 11, kAbove}, {u"Port Vale, 204-1234 Sampleland", 13, SlotRect{100, 20, 400, 30}}},
       "12F Acme Bldg."},
  };
  for (const Case& c : kCases) {
    Fill(c.lines);
    JoinLatinAddressLines(r_.get());
    EXPECT_EQ(Addresses(), c.want) << c.name;
  }
}

// Small print reads a line's blanks as none or as stops: the line is one word.
TEST_F(JoinLatinAddressLinesTest, AnAddressLineReadAsOneWordJoins) {
  struct Case {
    const char* name;
    std::vector<Line> lines;
    std::string want;
  };
  // Without blanks the digits have to tell the kinds apart. 204-1234 followed by a stop and
  // letters is a post code, while a third group, as in 204-1234-5678, makes it a phone number. The
  // host contains the same 204-1234, but its @ sign rules it out.
  const Case kCases[] = {
      {"a post code line below",
       {{u"12F Acme Bldg. 2-3-4", 11, kAbove}, {u"204-1234.Sampleland", 13, kAddress}},
       "12F Acme Bldg. 2-3-4, 204-1234.Sampleland"},
      {"a house number line above",
       {{u"3-4-5Harbour-cho,", 13, kAbove}, {u"Port Vale, 204-1234", 11, kAddress}},
       "3-4-5Harbour-cho, Port Vale, 204-1234"},
      {"a phone number below",
       {{u"12F Acme Bldg.", 11, kAbove}, {u"204-1234-5678", 13, kAddress}},
       "12F Acme Bldg."},
      {"a word without a number below",
       {{u"12F Acme Bldg.", 11, kAbove}, {u"Sampleland", 13, kAddress}},
       "12F Acme Bldg."},
      {"a host with a number below",
       {{u"12F Acme Bldg.", 11, kAbove}, {u"jane@acme204-1234.example", 13, kAddress}},
       "12F Acme Bldg."},
  };
  for (const Case& c : kCases) {
    Fill(c.lines);
    JoinLatinAddressLines(r_.get());
    EXPECT_EQ(Addresses(), c.want) << c.name;
  }
}

// A card whose address holds no post code: two address lines one under the
// other mark it.
TEST_F(JoinLatinAddressLinesTest, TwoAddressLinesOneUnderTheOtherAreTheAddressOfACardWithout) {
  struct Case {
    const char* name;
    std::vector<Line> lines;
    std::string want;
  };
  // Only the upper line of the pair receives code 11; the lower keeps 13 and is therefore absent
  // from the expected text. With four such lines the topmost pair decides and the rest stay
  // untyped. An empty expectation means that no line was typed.
  const Case kCases[] = {
      {"two lines",
       {{u"142 Sample Street, Ward 10,", 13, kAbove}, {u"District 10, Port Vale, Sampleland", 13, kAddress}},
       "142 Sample Street, Ward 10,"},
      {"the topmost pair",
       {{u"12 Harbour Road, Ward 3,", 13, kThreeAbove},
        {u"District 9, Port Vale", 13, kTwoAbove},
        {u"142 Sample Street, Ward 10,", 13, kAbove},
        {u"District 10, Port Vale", 13, kAddress}},
       "12 Harbour Road, Ward 3,"},
      {"a lone line", {{u"142 Sample Street, Ward 10,", 13, kAbove}}, ""},
      {"a line below without a number",
       {{u"142 Sample Street, Ward 10,", 13, kAbove}, {u"Port Vale, Sampleland", 13, kAddress}},
       ""},
      {"a phone number below",
       {{u"142 Sample Street, Ward 10,", 13, kAbove}, {u"+84 28 3854 5607", 13, kAddress}},
       ""},
      {"marks and a letter below",
       {{u"142 Sample Street, Ward 10,", 13, kAbove}, {u"7 H.", 13, kAddress}},
       ""},
      {"an address typed already",
       {{u"142 Sample Street, Ward 10,", 13, kAbove}, {u"Port Vale 2041", 11, kAddress}},
       "Port Vale 2041"},
  };
  for (const Case& c : kCases) {
    Fill(c.lines);
    // This pass types and does not join, so an address typed earlier comes out exactly as it went
    // in.
    TypeLatinAddressByLines(r_.get());
    EXPECT_EQ(Addresses(), c.want) << c.name;
  }
  TypeLatinAddressByLines(nullptr);
}

// A Vietnamese address closes with its city and country, no number in the line.
TEST_F(JoinLatinAddressLinesTest, ACountrysLineJustBelowJoinsAfterTheAddress) {
  struct Case {
    const char* name;
    std::vector<Line> lines;
    std::string want;
  };
  // A country name at the end stands in for the number that a line below otherwise needs. It is
  // matched loosely, so VIETNOM still counts, but at least one more word must stand before it. The
  // wider gap of 46 rows, open to a post code line, is closed to a country line, and an address
  // that already ends in a country takes no second one.
  const Case kCases[] = {
      {"a city and country below",
       {{u"142 Sample Street, Ward 10, District 10,", 11, kAbove}, {u"Port Vale, Vietnam", 13, kAddress}},
       "142 Sample Street, Ward 10, District 10, Port Vale, Vietnam"},
      {"the country read with a look-alike",
       {{u"142 Sample Street, Ward 10,", 11, kAbove}, {u"Port Vale. VIETNOM", 13, kAddress}},
       "142 Sample Street, Ward 10, Port Vale. VIETNOM"},
      {"after two lines joined below",
       {{u"142 Sample Street,", 11, kTwoAbove},
        {u"Ward 10, District 10,", 13, kAbove},
        {u"Port Vale, Vietnam", 13, kAddress}},
       "142 Sample Street, Ward 10, District 10, Port Vale, Vietnam"},
      {"an address closing with its country already",
       {{u"Ward 10, Port Vale, Vietnam", 11, kAbove}, {u"Harbour Town, Japan", 13, kAddress}},
       "Ward 10, Port Vale, Vietnam"},
      {"a line that closes with no country",
       {{u"142 Sample Street, Ward 10,", 11, kAbove}, {u"Port Vale, Sampleland", 13, kAddress}},
       "142 Sample Street, Ward 10,"},
      {"a single word",
       {{u"142 Sample Street, Ward 10,", 11, kAbove}, {u"Vietnam", 13, kAddress}},
       "142 Sample Street, Ward 10,"},
      {"a line set apart",
       {{u"142 Sample Street, Ward 10,", 11, kAbove}, {u"Port Vale, Vietnam", 13, kLineRoomBelow}},
       "142 Sample Street, Ward 10,"},
      {"a title below",
       {{u"142 Sample Street, Ward 10,", 11, kAbove}, {u"Sales Manager, Vietnam", 9, kAddress}},
       "142 Sample Street, Ward 10,"},
  };
  for (const Case& c : kCases) {
    Fill(c.lines);
    JoinLatinAddressLines(r_.get());
    EXPECT_EQ(Addresses(), c.want) << c.name;
  }
}

// An address's upper lines set under the company's name may be typed as the
// company's further lines.
TEST_F(JoinLatinAddressLinesTest, AddressLinesTypedAsTheCompanyJoinTheAddress) {
  struct Case {
    const char* name;
    std::vector<Line> lines;
    std::string want;
    std::string company;
  };
  // A company line can be given up only while another company line remains above it: Acme 21
  // Trading Co., Ltd. has a number and lies next to the address, yet as the only one it stays. A
  // further line still has to look like an address, so Sample Engineering Division, without a
  // number, stays too.
  const Case kCases[] = {
      {"two lines under the company",
       {{u"Acme Trading Ltd.", 10, kThreeAbove},
        {u"Floor 12, Sample Tower,", 10, kTwoAbove},
        {u"205 Harbour Road, Ward 8,", 10, kAbove},
        {u"District 2, Port Vale, Vietnam", 11, kAddress}},
       "Floor 12, Sample Tower, 205 Harbour Road, Ward 8, District 2, Port Vale, Vietnam",
       "Acme Trading Ltd."},
      {"the company's only line",
       {{u"Acme 21 Trading Co., Ltd.", 10, kAbove}, {u"Port Vale", 11, kAddress}},
       "Port Vale",
       "Acme 21 Trading Co., Ltd."},
      {"a company line without a number",
       {{u"Acme Trading Ltd.", 10, kTwoAbove},
        {u"Sample Engineering Division", 10, kAbove},
        {u"District 2, Port Vale", 11, kAddress}},
       "District 2, Port Vale",
       "Acme Trading Ltd. | Sample Engineering Division"},
  };
  for (const Case& c : kCases) {
    Fill(c.lines);
    JoinLatinAddressLines(r_.get());
    EXPECT_EQ(Addresses(), c.want) << c.name;
    // Lines that joined the address must be gone from the company, or the same text would appear
    // under both codes.
    EXPECT_EQ(testsupport::TextsOfCode(r_.get(), 10), c.company) << c.name;
  }
}

// A line's closing comma read as a stop: its tail reaches below the baseline.
TEST_F(JoinLatinAddressLinesTest, AClosingStopBelowTheBaselineIsTheComma) {
  struct Case {
    const char* name;
    int drop;    // rows the stop's box reaches below the line's
    int height;  // the stop's box height
    int width;   // the stop's box width
    std::string want;
  };
  // The letters are 20 rows high here. A stop reaching 2 or 3 rows below them is taken for a
  // comma, so the join adds only a blank and gives 4F, Port Vale. With a drop of 0 or 1 it remains
  // a stop and gets a comma after it. A box 13 wide is refused despite its drop of 3, since it
  // holds two marks.
  const Case kCases[] = {
      {"a comma's tail", 3, 6, 5, "Acme Bldg 4F, Port Vale, 204-1234"},
      {"two rows below", 2, 5, 5, "Acme Bldg 4F, Port Vale, 204-1234"},
      {"on the baseline", 0, 4, 4, "Acme Bldg 4F., Port Vale, 204-1234"},
      {"a row below", 1, 4, 4, "Acme Bldg 4F., Port Vale, 204-1234"},
      {"a stop and a comma read as one", 3, 9, 13, "Acme Bldg 4F., Port Vale, 204-1234"},
  };
  for (const Case& c : kCases) {
    // Filled anew for every case, because the join changes both the text and the slots.
    Fill({{u"Acme Bldg 4F.", 13, kAbove}, {u"Port Vale, 204-1234", 11, kAddress}});
    // The first line given to Fill lands in slot 3, and its last character is the stop.
    const int last = SlotTextLength(r_.get(), 3) - 1;
    for (int k = 0; k < last; ++k) r_->charRect[3][k].h = 20;  // the letters' height
    // Lowering the box's bottom row puts it under the line: with a drop of 3 it starts at 135
    // instead of 138.
    r_->charRect[3][last].y = kAbove.y - c.drop;
    r_->charRect[3][last].h = c.height;
    r_->charRect[3][last].w = c.width;
    JoinLatinAddressLines(r_.get());
    EXPECT_EQ(Addresses(), c.want) << c.name;
  }
}

// The address came from slot 4, but the joined text goes to slot 3, where the upper line was. Slot
// 3 therefore changes its code from 13 to 11, and slot 4 is left empty so that the lower line does
// not appear twice.
TEST_F(JoinLatinAddressLinesTest, TheJoinedAddressTakesTheUpperSlotAndBothBoxes) {
  Fill({{u"12 Harbour Road", 13, kAbove}, {u"Port Vale", 11, kAddress}});
  JoinLatinAddressLines(r_.get());
  EXPECT_EQ(r_->FieldCode[3], 11);
  EXPECT_EQ(Utf8(SlotText(r_.get(), 3)), "12 Harbour Road, Port Vale");
  EXPECT_EQ(r_->text[4][0], 0);
  // The box now spans both lines: its bottom is the address's row 100 and its top edge 138 + 30 =
  // 168, which makes it 68 rows high.
  EXPECT_EQ(r_->rect[3].y, kAddress.y);
  EXPECT_EQ(r_->rect[3].y + r_->rect[3].h, kAbove.y + kAbove.h);
}

}  // namespace
}  // namespace engine
