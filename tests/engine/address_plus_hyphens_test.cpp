// Tests of the hyphen inside a Latin address word or number read as a plus
// or as a blank.
#include "engine/fields/second_pass/address_plus_hyphens.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/support/block_part_builder.h"

namespace engine {
namespace {

using testsupport::ApplyToFourthSlot;
using testsupport::ApplyWithUnitBox;
using testsupport::BoxedSlot;
using testsupport::FillBoxedSlots;
using testsupport::SlotText;
using testsupport::Utf8;

// Boxes a unit of a slot standing on rows 200 .. 230 is given.
constexpr SlotRect kDash{0, 212, 8, 5};    // a low, wide speck at the letters' middle
constexpr SlotRect kStop{0, 200, 5, 4};    // on the base line
constexpr SlotRect kTall{0, 200, 12, 30};  // a letter's height
constexpr SlotRect kSlotBox{100, 200, 400, 30};

// A slot's text, the unit given a box, the box, the slot's code and the
// text after the rule.
struct BoxCase {
  std::u16string text;
  int unit;
  SlotRect box;
  int code;
  const char* after;
};

// A '+' between two small letters or two digits of an address is its hyphen;
// one after a capital or a blank, or outside an address, stays.
TEST(ReadPlusInAddressAsHyphens, APlusInsideAWordOrNumberIsAHyphen) {
  struct Case {
    std::u16string text;
    int code;
    const char* after;
  };
  const Case kCases[] = {
      {u"Sample+ku, Portvale, 123+4567", 11, "Sample-ku, Portvale, 123-4567"},
      {u"2F, 1+2+8 Elm Road, Portvale", 11, "2F, 1-2-8 Elm Road, Portvale"},
      {u"12 Elm Road, Portvale TEL+81", 11, "12 Elm Road, Portvale TEL+81"},  // after a capital
      {u"12 Elm Road, Portvale +81", 11, "12 Elm Road, Portvale +81"},        // after a blank
      {u"Sample+ku, Portvale", 13, "Sample+ku, Portvale"},                   // a note is left
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(ApplyToFourthSlot(ReadPlusInAddressAsHyphens, c.text, c.code), c.after) << Utf8(c.text);
  }
  ReadPlusInAddressAsHyphens(nullptr);
}

// A blank whose box holds a low, wide speck at the letters' middle was a
// hyphen; a blank without ink, or with a stop's or a letter's ink, stays.
TEST(ReadDashBlanksInAddressAsHyphens, ABlankHoldingADashIsAHyphen) {
  constexpr SlotRect kNoInk{0, 0, 8, 0};
  const BoxCase kCases[] = {
      {u"17F Elm Square, 7 27 Sample-machi", 17, kDash, 11, "17F Elm Square, 7-27 Sample-machi"},
      {u"4-13 Sample machi, Portvale", 11, kDash, 11, "4-13 Sample-machi, Portvale"},
      {u"17F Elm Square, 7 27 Sample-machi", 17, kNoInk, 11, "17F Elm Square, 7 27 Sample-machi"},
      {u"17F Elm Square, 7 27 Sample-machi", 17, kStop, 11, "17F Elm Square, 7 27 Sample-machi"},
      {u"17F Elm Square, 7 27 Sample-machi", 17, kTall, 11, "17F Elm Square, 7 27 Sample-machi"},
      {u"12 Elm Road Ward 8", 11, kDash, 11, "12 Elm Road Ward 8"},  // a capital after it
      {u"17F Elm Square, 7 27 Sample-machi", 17, kDash, 13, "17F Elm Square, 7 27 Sample-machi"},  // a note
  };
  for (const BoxCase& c : kCases) {
    EXPECT_EQ(ApplyWithUnitBox(ReadDashBlanksInAddressAsHyphens, c.text, c.code, kSlotBox, c.unit, c.box), c.after)
        << Utf8(c.text);
  }
  ReadDashBlanksInAddressAsHyphens(nullptr);
}

// A letter before a place suffix whose box holds only a dash's ink was the
// suffix's hyphen; a letter's ink, a word that is no place suffix, or a
// capital before it keep the reading.
TEST(ReadDashCellsBeforePlaceSuffixes, ADashReadAsALetterBeforeASuffixIsAHyphen) {
  const BoxCase kCases[] = {
      {u"4-15 Sampletcho, Portvale", 11, kDash, 11, "4-15 Sample-cho, Portvale"},
      {u"Elm Bldg., Samplexku", 17, kDash, 11, "Elm Bldg., Sample-ku"},
      {u"Sampletxcho 12", 6, kDash, 11, "Sampletxcho 12"},  // a letter's ink beside the dash
      {u"4-15 Sampletcho, Portvale", 11, kTall, 11, "4-15 Sampletcho, Portvale"},
      {u"4-15 Sampletcho, Portvale", 11, kStop, 11, "4-15 Sampletcho, Portvale"},
      {u"4-15 Sampletchome, Portvale", 11, kDash, 11, "4-15 Sampletchome, Portvale"},  // no suffix closes it
      {u"4-15 SampleTcho, Portvale", 11, kDash, 11, "4-15 SampleTcho, Portvale"},
      {u"4-15 Sampletcho, Portvale", 11, kDash, 13, "4-15 Sampletcho, Portvale"},  // a note
  };
  for (const BoxCase& c : kCases) {
    EXPECT_EQ(ApplyWithUnitBox(ReadDashCellsBeforePlaceSuffixes, c.text, c.code, kSlotBox, c.unit, c.box), c.after)
        << Utf8(c.text);
  }
  ReadDashCellsBeforePlaceSuffixes(nullptr);
}

// A dash cut into two cells, each holding a part of its ink, is one hyphen.
TEST(ReadDashCellsBeforePlaceSuffixes, ADashCutIntoTwoCellsIsOneHyphen) {
  auto r = std::make_unique<RecognitionResult>();
  FillBoxedSlots(r.get(), {BoxedSlot{u"4-15 Sampletycho, Portvale", 11, kSlotBox}});
  r->charRect[3][11] = SlotRect{r->charRect[3][11].x + 2, 212, 7, 5};  // t and y: the dash's two halves
  r->charRect[3][12] = SlotRect{r->charRect[3][12].x, 212, 1, 5};
  ReadDashCellsBeforePlaceSuffixes(r.get());
  EXPECT_EQ(Utf8(SlotText(r.get(), 3)), "4-15 Sample-cho, Portvale");
}

}  // namespace
}  // namespace engine
