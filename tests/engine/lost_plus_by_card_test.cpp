// Tests of the '+' before a country code restored from the card's other
// numbers.
#include "engine/fields/second_pass/lost_plus_by_card.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/fields/second_pass/mobile_hyphens.h"

namespace engine {
namespace {

// A slot's field code and text. The cases use 3 to 6 for slots that hold numbers, 6 where they
// speak of a mobile, and 11 for a slot the rules must pass over.
struct NumberSlot {
  int code;
  const char16_t* text;
};

std::unique_ptr<RecognitionResult> CardOfNumbers(const std::vector<NumberSlot>& slots) {
  auto r = std::make_unique<RecognitionResult>();
  // Only the units of each text are copied below, with no terminator, so the rest of the record
  // has to be cleared beforehand.
  std::memset(static_cast<void*>(r.get()), 0, sizeof *r);
  ClearRecognitionResult(r.get());
  r->count = static_cast<int>(slots.size());
  for (size_t i = 0; i < slots.size(); ++i) {
    const std::u16string text = slots[i].text;
    for (size_t k = 0; k < text.size(); ++k) r->text[i][k] = text[k];
    r->FieldCode[i] = slots[i].code;
  }
  return r;
}

std::u16string NumberText(const RecognitionResult* r, int slot) {
  return std::u16string(reinterpret_cast<const char16_t*>(r->text[slot]), SlotTextLength(r, slot));
}

struct PlusCase {
  const char* what;
  NumberSlot carrier;  // a number of the card that kept its '+'
  NumberSlot number;
  const char16_t* want;
};

// The card of the case's two numbers after the rule: the carrier unchanged,
// the number as wanted.
void ExpectRestored(const PlusCase& c, int wantChanged) {
  auto r = CardOfNumbers({c.carrier, c.number});
  // The return value is the count of changed numbers. The case's label goes into the message
  // because all cases fail on these same lines.
  EXPECT_EQ(RestorePlusByCardCodes(r.get()), wantChanged) << c.what;
  EXPECT_EQ(NumberText(r.get(), 1), std::u16string(c.want)) << c.what;
  EXPECT_EQ(NumberText(r.get(), 0), std::u16string(c.carrier.text)) << c.what;
}

TEST(RestorePlusByCardCodes, ANumberOpeningWithAnotherNumbersCodeGetsItsPlus) {
  // With the code in place the lengths must agree as well: 65 6703 4772 and +65 6703 2732 both
  // have ten digits. Without it, 2855513344 is two digits shorter than the carrier and shares
  // 285551 with what follows 84, so +84 goes in front. Stray digits are dropped when the rest
  // fits: 7481455598765 without 74 has eleven digits opening 81, like its carrier. Ten digits
  // opening 80 or 70 in a mobile slot take +81 from a carrier of that code.
  const PlusCase kCases[] = {
      {"grouped by blanks", {5, u"+65 6703 2732"}, {4, u"65 6703 4772"}, u"+65 6703 4772"},
      {"read without its blanks", {5, u"+6567032732"}, {3, u"6567034772"}, u"+6567034772"},
      {"a mobile grouped 2-4-4", {4, u"+65-6123-4567"}, {6, u"65-9165-0135"}, u"+65-9165-0135"},
      {"a code of three digits", {4, u"+852 2123 4567"}, {6, u"852 9123 4567"}, u"+852 9123 4567"},
      {"the code lost with its '+', on the carrier's exchange", {3, u"+8428-55517766"}, {3, u"2855513344"},
       u"+842855513344"},
      {"a label read as two digits before the code", {3, u"+81355512345"}, {3, u"7481455598765"}, u"+81455598765"},
      {"the '+' read as a digit", {3, u"+84 28 5551 7766"}, {5, u"4842855513344"}, u"+842855513344"},
      {"a mobile of code 81 without its code", {3, u"+81 3 5551 2345"}, {6, u"80 5551-7766"}, u"+8180 5551-7766"},
      {"one opening 70, read whole", {5, u"+81-45-555-1234"}, {6, u"7055517766"}, u"+817055517766"},
  };
  for (const PlusCase& c : kCases) ExpectRestored(c, 1);
}

TEST(RestorePlusByCardCodes, OtherNumbersAreLeftAlone) {
  // Near misses of the cases above. 65 6703 47721 has eleven digits to the carrier's ten, and 6567
  // 0347 72 has ten but its first group is not the code alone. 6337 9028 shares the carrier's
  // exchange, yet stays a local number. Stray digits are not dropped when a blank sets them apart,
  // as in 74 81455598765, nor when there are three.
  const PlusCase kCases[] = {
      {"a local number without the code", {5, u"+65 6703 2732"}, {4, u"6703 4772"}, u"6703 4772"},
      {"another code", {5, u"+81 3 1234 5678"}, {4, u"65 6703 4772"}, u"65 6703 4772"},
      {"another length", {5, u"+65 6703 2732"}, {4, u"65 6703 47721"}, u"65 6703 47721"},
      {"a first group longer than the code", {5, u"+65 6703 2732"}, {4, u"6567 0347 72"}, u"6567 0347 72"},
      {"a code of one digit", {4, u"+1 415 555 1234"}, {6, u"1 415 555 9876"}, u"1 415 555 9876"},
      {"letters in the number", {4, u"+65 6703 2732"}, {6, u"65 6703 477x"}, u"65 6703 477x"},
      {"not a number slot", {4, u"+65 6703 2732"}, {11, u"65 6703 4772"}, u"65 6703 4772"},
      {"the carrier not a number slot", {11, u"+65 6703 2732"}, {4, u"65 6703 4772"}, u"65 6703 4772"},
      {"without the code, another exchange", {3, u"+8428-55517766"}, {3, u"2866613344"}, u"2866613344"},
      {"without the code, a local number of eight digits", {3, u"+65 6337 7901"}, {5, u"6337 9028"}, u"6337 9028"},
      {"without the code, a code of one digit", {3, u"+1 415 555 1234"}, {5, u"415 555 9876"}, u"415 555 9876"},
      {"digits before the code, in groups", {3, u"+81355512345"}, {3, u"74 81455598765"}, u"74 81455598765"},
      {"three digits before the code", {3, u"+81355512345"}, {3, u"74181455598765"}, u"74181455598765"},
      {"digits before another code", {3, u"+81355512345"}, {3, u"7484455598765"}, u"7484455598765"},
      {"a mobile opening 80 beside another code", {3, u"+1 415 555 1234"}, {6, u"808 555 1234"}, u"808 555 1234"},
      {"a mobile opening 80 with its 0 kept", {3, u"+81 3 5551 2345"}, {6, u"080-5551-7766"}, u"080-5551-7766"},
      {"ten digits opening 81, no mobile's", {3, u"+81 3 5551 2345"}, {6, u"81-5551-7766"}, u"81-5551-7766"},
      {"nine digits opening 80", {3, u"+81 3 5551 2345"}, {6, u"80-551-7766"}, u"80-551-7766"},
  };
  for (const PlusCase& c : kCases) ExpectRestored(c, 0);
  EXPECT_EQ(RestorePlusByCardCodes(nullptr), 0);
}

// The code run into the number's first group, the '+' and the blank after
// the code lost together: the carrier's exchange tells; a mobile of code 81
// written with its code tells by its twelve digits alone.
TEST(RestorePlusByCardCodes, ACodeRunIntoTheFirstGroupGetsItsPlus) {
  // 656703 is 65 followed by the carrier's 6703. In 6567034-772 the group runs one digit further,
  // and its carrier has no grouping, so the shared digits 656703 have to tell. The carriers of the
  // last two cases have codes 84 and 65, so neither supplies the +81.
  const PlusCase kRestored[] = {
      {"on the carrier's exchange, hyphen before the line", {5, u"+65-6703-2270"}, {3, u"656703-4772"}, u"+656703-4772"},
      {"on the carrier's exchange, one group longer", {5, u"+6567031044"}, {3, u"6567034-772"}, u"+6567034-772"},
      {"a mobile of code 81 with its code", {3, u"+84 28 5551 7766"}, {6, u"8190-5551-7766"}, u"+8190-5551-7766"},
      {"one opening 70", {3, u"+65 6703 2732"}, {6, u"817055517766"}, u"+817055517766"},
  };
  for (const PlusCase& c : kRestored) ExpectRestored(c, 1);
  // 656811 parts from the carrier's digits after 656, and 6567 holds too little of the exchange to
  // tell. Of the two mobile cases, one has twelve digits but 45 after the 81, the other has 90
  // there but eleven digits: prefix and length are both required.
  const PlusCase kLeft[] = {
      {"another exchange", {5, u"+65-6703-2270"}, {3, u"656811-4772"}, u"656811-4772"},
      {"the code's group only two digits longer", {5, u"+65-6703-2270"}, {3, u"6567-034772"}, u"6567-034772"},
      {"an opening 0", {5, u"+65-6703-2270"}, {3, u"0656703-4772"}, u"0656703-4772"},
      {"a code of one digit", {5, u"+1-415-555-1234"}, {3, u"1415555-9876"}, u"1415555-9876"},
      {"twelve digits opening 81, then no mobile's prefix", {3, u"+84 28 5551 7766"}, {6, u"8145-5551-7766"},
       u"8145-5551-7766"},
      {"eleven digits opening 8190", {3, u"+84 28 5551 7766"}, {6, u"8190-551-7766"}, u"8190-551-7766"},
  };
  for (const PlusCase& c : kLeft) ExpectRestored(c, 0);
}

// With its '+' back, a foreign mobile grouped 2-4-4 is no Chinese mobile that
// lost its 1.
TEST(RestorePlusByCardCodes, KeepsAForeignMobileFromGettingALeadingOne) {
  auto r = CardOfNumbers({{4, u"+65-6123-4567"}, {6, u"65-9165-0135"}});
  // This has to run first. A Chinese mobile is grouped 3-4-4, so one without its 1 is 2-4-4, the
  // very shape of 65-9165-0135; only the '+' tells them apart.
  RestorePlusByCardCodes(r.get());
  EXPECT_EQ(RestoreMobileLeadingOne(r.get()), 0);
  EXPECT_EQ(NumberText(r.get(), 1), u"+65-9165-0135");
}

TEST(RestorePlusOfCodeOneRunIn, ANorthAmericanNumberRunIntoItsCodeGetsItsPlus) {
  // The grouping decides, with no carrier needed: 1650-555-0142 is 4-3-4, a 1 run into the area
  // code 650, while the same digits grouped 3-4-4 stay as they are. The second slot repeats the
  // first text under code 11, which shows that the field code counts too.
  const struct {
    const char16_t* text;
    const char16_t* want;
  } kCases[] = {
      {u"1650-555-0142", u"+1650-555-0142"},
      {u"+1650-555-0142", u"+1650-555-0142"},  // its '+' kept
      {u"165-0555-0142", u"165-0555-0142"},    // a Chinese mobile's shape
      {u"1380-123-4567", u"+1380-123-4567"},   // the shape, whatever the digits
      {u"1050-555-0142", u"1050-555-0142"},    // no area code opens with 0
      {u"650-555-0142", u"650-555-0142"},      // no code
      {u"16505550142", u"16505550142"},        // no grouping to tell by
  };
  for (const auto& c : kCases) {
    auto r = CardOfNumbers({{6, c.text}, {11, u"1650-555-0142"}});
    RestorePlusOfCodeOneRunIn(r.get());
    EXPECT_EQ(NumberText(r.get(), 0), std::u16string(c.want));
    EXPECT_EQ(NumberText(r.get(), 1), u"1650-555-0142");  // not a number slot
  }
  EXPECT_EQ(RestorePlusOfCodeOneRunIn(nullptr), 0);
}

// With its '+' back, the number is no Chinese mobile to regroup.
TEST(RestorePlusOfCodeOneRunIn, KeepsTheNumberFromBeingRegroupedAsAChineseMobile) {
  auto r = CardOfNumbers({{6, u"1650-555-0142"}});
  // Without the '+', these eleven digits opening 165 could pass for a mobile to be written
  // 165-0555-0142, so this call comes before the regrouping.
  RestorePlusOfCodeOneRunIn(r.get());
  EXPECT_EQ(RegroupMobileHyphens(r.get()), 0);
  EXPECT_EQ(NumberText(r.get(), 0), u"+1650-555-0142");
}

TEST(CountryCodeLength, FollowsFromTheFirstDigits) {
  // The first digit alone does not settle the length: 81 has two digits and 852 three. An opening
  // 0 gives 0, and so does 65 on its own although 6567034772 gives 2, so callers must take 0 as no
  // code found.
  const struct {
    const char* digits;
    int want;
  } kCases[] = {{"14155551234", 1}, {"74951234567", 1}, {"6567034772", 2}, {"81312345678", 2},
                {"85221234567", 3}, {"97141234567", 3}, {"0312345678", 0}, {"65", 0}};
  for (const auto& c : kCases) {
    EXPECT_EQ(CountryCodeLength(c.digits, static_cast<int>(std::strlen(c.digits))), c.want) << c.digits;
  }
}

}  // namespace
}  // namespace engine
