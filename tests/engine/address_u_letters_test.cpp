// Tests of a u of a Latin address's place name read as a b or a j.
#include "engine/fields/second_pass/address_u_letters.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/block_part_builder.h"

namespace engine {
namespace {

using testsupport::ApplyToFourthSlot;
using testsupport::Utf8;

// A b between two consonants, or after one closing the word, is a u; a b
// next to a vowel, or beside the consonants English words set it by, stays.
TEST(ReadUsInAddressWords, ABBetweenConsonantsIsAU) {
  struct Case {
    std::u16string text;
    int code;
    const char* after;
  };
  const Case kCases[] = {
      {u"1-25-7 Sample-cho, Efbto-ku, Portvale 719-6648", 11, "1-25-7 Sample-cho, Efuto-ku, Portvale 719-6648"},
      {u"District 6, Vbng Tau, Vietnam", 11, "District 6, Vung Tau, Vietnam"},
      {u"3F Fufb Building, 8-22 Sample", 11, "3F Fufu Building, 8-22 Sample"},  // closing the word
      {u"Kobe 658-9650, Japan", 11, "Kobe 658-9650, Japan"},                      // after a vowel
      {u"12 Westbrook Road, Ashby", 11, "12 Westbrook Road, Ashby"},              // before r and y
      {u"5 Lambton Lane, Colby, Suburb", 11, "5 Lambton Lane, Colby, Suburb"},    // after m, l and r
      {u"7 Hobbs Street, Lisbon", 11, "7 Hobbs Street, Lisbon"},                  // a double b, a vowel after
      {u"Sb 5, Portvale", 11, "Sb 5, Portvale"},                                  // too short a word
      {u"4 Vbng Road", 13, "4 Vbng Road"},                                        // a note is left
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(ApplyToFourthSlot(ReadUsInAddressWords, c.text, c.code), c.after) << Utf8(c.text);
  }
  ReadUsInAddressWords(nullptr);
}

// A j closing a word after an f, s, y or z is a u; one after other letters,
// opening or inside a word, or after a capital, stays.
TEST(ReadUsInAddressWords, AJClosingAWordIsAU) {
  struct Case {
    std::u16string text;
    int code;
    const char* after;
  };
  const Case kCases[] = {
      {u"4-29-24 Sample, 13F Mikowasj Bldg., Portvale", 11, "4-29-24 Sample, 13F Mikowasu Bldg., Portvale"},
      {u"8-2 Sampa, Tsuzj-ku, Portvale", 11, "8-2 Sampa, Tsuzu-ku, Portvale"},
      {u"2-22-3 Sample-machj, Portvale", 11, "2-22-3 Sample-machj, Portvale"},  // "-chi" as likely
      {u"4 Sampakj, Portvale", 11, "4 Sampakj, Portvale"},                      // "-ki" as likely
      {u"12 Jade Road, Sajo, Portvale", 11, "12 Jade Road, Sajo, Portvale"},  // opening or inside a word
      {u"12 Elm Road, TAJ, Portvale", 11, "12 Elm Road, TAJ, Portvale"},      // after a capital
      {u"12 Elm Road, Aj, Portvale", 11, "12 Elm Road, Aj, Portvale"},        // too short a word
      {u"13F Mikowasj Bldg.", 13, "13F Mikowasj Bldg."},                      // a note is left
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(ApplyToFourthSlot(ReadUsInAddressWords, c.text, c.code), c.after) << Utf8(c.text);
  }
}

}  // namespace
}  // namespace engine
