// Tests of the comma after a Latin address word read as a full stop.
#include "engine/fields/second_pass/address_word_commas.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/block_part_builder.h"

namespace engine {
namespace {

using testsupport::ApplyToFourthSlot;
using testsupport::Utf8;

// A stop after a whole word inside the address is its comma; a stop after an
// abbreviation, or closing the address, stays.
TEST(ReadStopsAfterAddressWordsAsCommas, AStopAfterAWholeWordIsAComma) {
  struct Case {
    std::u16string text;
    int code;
    const char* after;
  };
  const Case kCases[] = {
      {u"12 Elm Road, Sample Centre. Portvale 349246", 11, "12 Elm Road, Sample Centre, Portvale 349246"},
      {u"Sample Centre., Portvale 349246", 11, "Sample Centre, Portvale 349246"},  // the joining comma added
      {u"1718 Elm Drive, Kingsbridge. CA 33481", 11, "1718 Elm Drive, Kingsbridge, CA 33481"},
      {u"Sample-ku. Kyoto 123-4567", 11, "Sample-ku, Kyoto 123-4567"},  // a hyphenated word
      {u"14F Acme Bldg. 3-27 Sample", 11, "14F Acme Bldg. 3-27 Sample"},  // an abbreviation
      {u"796 Station Ave., Portvale", 11, "796 Station Ave., Portvale"},
      {u"12 Elm Road, Portvale Japan.", 11, "12 Elm Road, Portvale Japan."},  // closing the address
      {u"12 Elm Road. Sample City. 292-1992", 11, "12 Elm Road, Sample City, 292-1992"},  // short address words
      {u"Kingsbridge, CA 33481. USA", 11, "Kingsbridge, CA 33481, USA"},                 // a number alone
      {u"Ward 3, District 9., Portvale", 11, "Ward 3, District 9., Portvale"},  // as printed
      {u"12 Elm Rd. Sample", 11, "12 Elm Rd. Sample"},      // an abbreviation
      {u"No. 5 Elm Lane, 7F. Acme", 11, "No. 5 Elm Lane, 7F. Acme"},  // no number alone
      {u"Sample Centre. Portvale", 13, "Sample Centre. Portvale"},           // a note is left
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(ApplyToFourthSlot(ReadStopsAfterAddressWordsAsCommas, c.text, c.code), c.after) << Utf8(c.text);
  }
  ReadStopsAfterAddressWordsAsCommas(nullptr);
}

// A comma read tight against the name after it gets its blank back where
// the address's other commas have blanks; a number's comma, and the commas
// of an address set tight, stay.
TEST(PutBlanksAfterAddressCommas, ATightCommaGetsItsBlank) {
  struct Case {
    std::u16string text;
    int code;
    const char* after;
  };
  const Case kCases[] = {
      {u"6-21 Elm, Sample-ku, Portvale 123-4567,Japan", 11, "6-21 Elm, Sample-ku, Portvale 123-4567, Japan"},
      {u"Sample-cho,12 Elm, Portvale, Japan", 11, "Sample-cho, 12 Elm, Portvale, Japan"},
      {u"Suite 12,1200 Elm Road, Portvale, Japan", 11, "Suite 12,1200 Elm Road, Portvale, Japan"},  // between digits
      {u"1-2-17,Sample,Sample-ku, Portvale,Japan", 11, "1-2-17,Sample,Sample-ku, Portvale,Japan"},   // set tight
      {u"Elm, Portvale,Japan", 11, "Elm, Portvale,Japan"},                      // as many of each
      {u"Elm, Portvale, Japan,", 11, "Elm, Portvale, Japan,"},                  // closing the address
      {u"Elm, Portvale, Sample,Japan", 13, "Elm, Portvale, Sample,Japan"},      // a note is left
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(ApplyToFourthSlot(PutBlanksAfterAddressCommas, c.text, c.code), c.after) << Utf8(c.text);
  }
  PutBlanksAfterAddressCommas(nullptr);
}

// A road's kind followed by a numbered part with only a blank between them
// lost its comma; other words after a road's kind, or an address without
// commas, stay.
TEST(PutCommasAfterRoadKinds, ANumberedPartAfterARoadKindGetsItsComma) {
  struct Case {
    std::u16string text;
    int code;
    const char* after;
  };
  const Case kCases[] = {
      {u"27 Sample Street Ward 8, District 6, Portvale", 11, "27 Sample Street, Ward 8, District 6, Portvale"},
      {u"5 Elm Road #12-28 Acme Centre, Portvale 233723", 11, "5 Elm Road, #12-28 Acme Centre, Portvale 233723"},
      {u"Suite 12, 1480 Park Avenue Suite 4, Portvale", 11, "Suite 12, 1480 Park Avenue, Suite 4, Portvale"},
      {u"796 King lane Unit 3, Portvale", 11, "796 King lane, Unit 3, Portvale"},
      {u"27 Sample Street, Ward 8, District 6", 11, "27 Sample Street, Ward 8, District 6"},  // already parted
      {u"27 Sample Street Ward 8 District 6", 11, "27 Sample Street Ward 8 District 6"},      // no commas at all
      {u"12 Station Road West, Portvale 123456", 11, "12 Station Road West, Portvale 123456"},  // no number after
      {u"12 Station Road Ab 5, Portvale", 11, "12 Station Road Ab 5, Portvale"},               // too short a word
      {u"12 Station Roads Ward 5, Portvale", 11, "12 Station Roads Ward 5, Portvale"},         // no road kind
      {u"27 Sample Street Ward 8, District 6", 13, "27 Sample Street Ward 8, District 6"},     // a note is left
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(ApplyToFourthSlot(PutCommasAfterRoadKinds, c.text, c.code), c.after) << Utf8(c.text);
  }
  PutCommasAfterRoadKinds(nullptr);
}

}  // namespace
}  // namespace engine
