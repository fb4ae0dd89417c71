/*
 * Checks that a line wrongly filed as e-mail (code 7) is moved to the address (11) or to the notes
 * (13). BreaksMailSyntaxBadly judges the text alone and wants at least two faults, so a slightly
 * misread address stays e-mail. GiveBrokenMailToAddress then refiles such lines in the result, and
 * JoinLatinAddressLines, run after it, merges the address lines into one text. A card's single
 * e-mail line is kept even when it is badly broken.
 */
#include "engine/fields/second_pass/broken_mail_values.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/fields/second_pass/latin_address_lines.h"
#include "tests/support/block_part_builder.h"

namespace engine {
namespace {

using Line = testsupport::BoxedSlot;

// Boxes 30 rows high: the address's last line on rows 100..129, the line
// above it 8 rows higher; the e-mail line far below.
constexpr SlotRect kAddress{100, 100, 400, 30};
// Rows count upward: the address ends at row 129, and 138 leaves 8 free rows between the two
// boxes.
constexpr SlotRect kAbove{100, 138, 600, 30};
// Rows 20..49 leave 50 free rows below the address, so this line isn't its neighbour.
constexpr SlotRect kMailRow{100, 20, 400, 30};

TEST(BreaksMailSyntaxBadlyTest, CountsTwoBreaksOrMore) {
  struct Case {
    const char16_t* text;
    bool want;
  };
  const Case kCases[] = {
      {u"jane@acme.example", false},
      {u"li@.acme.com", false},            // a stray dot beside the '@' alone
      {u"jane@acmecom", false},            // a lost stop alone
      {u" jane@acme.co.jp ", false},       // blanks at the ends
      {u"4.2f.b+3@.harbourside", true},    // '@' before a stop, no host
      {u"Suite 4, 12@Mill Road", true},    // a comma, blanks
      {u"Acme Sales Team@acme.com", false},  // several blanks alone
      {u"Acme Sales Team@acme", true},       // several blanks, no host
      {u"jane@acme,com", true},            // a comma, no host
  };
  for (const Case& c : kCases) {
    const std::u16string t = c.text;
    // The length is passed along, and blanks at either end are part of the text handed over.
    EXPECT_EQ(BreaksMailSyntaxBadly(reinterpret_cast<const uint16_t*>(t.data()), static_cast<int>(t.size())),
              c.want)
        << testsupport::Utf8(t);
  }
}

TEST(GiveBrokenMailToAddressTest, AddressLinesJoinTheAddressOtherLinesBecomeNotes) {
  struct Case {
    const char* name;
    std::vector<Line> lines;
    std::string mail, address, notes;
  };
  // The '@', with a stop right after it, becomes a blank when a line joins the address, but stays
  // in a line sent to the notes. In the second case \"jane@acmecom\" has one fault and remains
  // e-mail while its neighbour moves.
  const Case kCases[] = {
      {"an address line read with an '@'",
       {{u"4.2f.b+3@.harbourside", 7, kAbove},
        {u"Port Vale, 204-1234", 11, kAddress},
        {u"jane@acme.example", 7, kMailRow}},
       "jane@acme.example",
       "4.2f.b+3 harbourside, Port Vale, 204-1234",
       ""},
      {"an address line with commas",
       {{u"Suite 4, 12@Mill Road,", 7, kAbove},
        {u"Port Vale, 204-1234", 11, kAddress},
        {u"jane@acmecom", 7, kMailRow}},
       "jane@acmecom",
       "Suite 4, 12 Mill Road, Port Vale, 204-1234",
       ""},
      {"a line of words",
       {{u"Sales and Marketing@.team", 7, kAbove},
        {u"Port Vale, 204-1234", 11, kAddress},
        {u"jane@acme.example", 7, kMailRow}},
       "jane@acme.example",
       "Port Vale, 204-1234",
       "Sales and Marketing@.team"},
      {"a misread address stays",
       {{u"li@.acme.com", 7, kMailRow}, {u"jo@acme.example", 7, kAbove}},
       "li@.acme.com | jo@acme.example",
       "",
       ""},
      {"a card's lone e-mail line stays",
       {{u"ja@n1 ac2 me.c", 7, kMailRow}, {u"Port Vale, 204-1234", 11, kAddress}},
       "ja@n1 ac2 me.c",
       "Port Vale, 204-1234",
       ""},
  };
  auto r = std::make_unique<RecognitionResult>();
  for (const Case& c : kCases) {
    testsupport::FillBoxedSlots(r.get(), c.lines);
    GiveBrokenMailToAddress(r.get());
    // The joining has to come second, since it can merge a moved line only once that line carries
    // the address code.
    JoinLatinAddressLines(r.get());
    EXPECT_EQ(testsupport::TextsOfCode(r.get(), 7), c.mail) << c.name;
    EXPECT_EQ(testsupport::TextsOfCode(r.get(), 11), c.address) << c.name;
    EXPECT_EQ(testsupport::TextsOfCode(r.get(), 13), c.notes) << c.name;
  }
  // Nothing is asserted here; the call just has to return on a null result.
  GiveBrokenMailToAddress(nullptr);
}

}  // namespace
}  // namespace engine
