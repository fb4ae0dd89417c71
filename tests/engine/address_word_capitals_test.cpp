// Tests of the capital put back at the start of a Latin address word.
#include "engine/fields/second_pass/address_word_capitals.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "tests/support/block_part_builder.h"

namespace engine {
namespace {

using testsupport::ApplyToFourthSlot;
using testsupport::Utf8;

TEST(ReadAddressWordCapitals, ASameShapeSmallLetterOpeningAnAddressWordIsCapital) {
  struct Case {
    std::u16string text;
    int code;
    const char* after;
  };
  const Case kCases[] = {
      {u"12 Elm Drive, kingsbridge, NY 12345", 11, "12 Elm Drive, Kingsbridge, NY 12345"},
      {u"Sample-ku, Kyoto 123-4567 japan", 11, "Sample-ku, Kyoto 123-4567 Japan"},
      {u"Sampleton,waterside", 11, "Sampleton,Waterside"},
      {u"7 Sample-cho, Sample-machi", 11, "7 Sample-cho, Sample-machi"},  // after a hyphen
      {u"rue de la Sample", 11, "rue de la Sample"},                     // short words
      {u"12 Elm Drive, madison", 11, "12 Elm Drive, madison"},          // m has its own capital
      {u"kings2ton Road", 11, "kings2ton Road"},                          // a digit inside
      {u"sample@acme.com", 11, "sample@acme.com"},                        // a value read in
      {u"12 Elm Drive, kingsbridge", 13, "12 Elm Drive, kingsbridge"},    // a note is left
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(ApplyToFourthSlot(ReadAddressWordCapitals, c.text, c.code), c.after) << Utf8(c.text);
  }
  ReadAddressWordCapitals(nullptr);
}

TEST(ReadAddressWordCapitals, ASmallLAmongCapitalsIsTheCapitalI) {
  struct Case {
    std::u16string text;
    int code;
    const char* after;
  };
  const Case kCases[] = {
      {u"Ward 14, District 12, Hue, VlETNAM", 11, "Ward 14, District 12, Hue, VIETNAM"},
      {u"1-2 Sample, MlNATO-KU, TOKYO", 11, "1-2 Sample, MINATO-KU, TOKYO"},
      {u"DlSTRlCT 1", 11, "DISTRICT 1"},
      {u"4th Fl., Sample Tower", 11, "4th Fl., Sample Tower"},  // one capital
      {u"Sample Hall, Cl", 11, "Sample Hall, Cl"},
      {u"Oak Villa, Seoul", 11, "Oak Villa, Seoul"},            // small letters besides
      {u"HAlL sample@acme.com", 11, "HAlL sample@acme.com"},      // a value read in
      {u"Hue, VlETNAM", 13, "Hue, VlETNAM"},                      // a note is left
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(ApplyToFourthSlot(ReadAddressWordCapitals, c.text, c.code), c.after) << Utf8(c.text);
  }
}

TEST(ReadAddressWordCapitals, AZeroOpeningSmallLettersIsTheCapitalO) {
  struct Case {
    std::u16string text;
    int code;
    const char* after;
  };
  const Case kCases[] = {
      {u"1-2 Sample, 0ku-shi, 123-4567 Japan", 11, "1-2 Sample, Oku-shi, 123-4567 Japan"},
      {u"0saka 123-4567", 11, "Osaka 123-4567"},
      {u"Sample,0ta-ku", 11, "Sample,Ota-ku"},
      {u"10th Fl., Sample", 11, "10th Fl., Sample"},    // a number's 0
      {u"Room 0a, Sample", 11, "Room 0a, Sample"},      // one letter after it
      {u"Sample 0kuX", 11, "Sample 0kuX"},              // not closed after small letters
      {u"1-2 Sample, 0ku-shi", 13, "1-2 Sample, 0ku-shi"},  // a note is left
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(ApplyToFourthSlot(ReadAddressWordCapitals, c.text, c.code), c.after) << Utf8(c.text);
  }
}

// A name printed twice in one address, one copy read with a stem for its i.
TEST(ReadAddressWordCapitals, AStemWhereOtherCopiesOfTheWordReadIIsTheI) {
  const std::pair<std::u16string, const char*> kCases[] = {
      {u"5F Kitamiya Bldg., KitamIya, Kitamlya", "5F Kitamiya Bldg., Kitamiya, Kitamiya"},
      {u"KitamIya, Kitamiya", "Kitamiya, Kitamiya"},     // a capital I between letters
      {u"2 Hill Road, Hiil Park", "2 Hill Road, Hiil Park"},  // a stem against a dot
      {u"Kitamlya, Kitamiya, Kitamlya", "Kitamlya, Kitamiya, Kitamlya"},
      {u"Mill Lane, Kitamiya", "Mill Lane, Kitamiya"},       // no copy
  };
  for (const auto& [text, after] : kCases) {
    EXPECT_EQ(ApplyToFourthSlot(ReadAddressWordCapitals, text, 11), after) << Utf8(text);
  }
  EXPECT_EQ(ApplyToFourthSlot(ReadAddressWordCapitals, u"KitamIya, Kitamiya", 13), "KitamIya, Kitamiya");
}

}  // namespace
}  // namespace engine
