// Tests of the country closing a Latin address put back from its look-alikes.
#include "engine/fields/second_pass/address_country_words.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/block_part_builder.h"

namespace engine {
namespace {

using testsupport::ApplyToFourthSlot;
using testsupport::Utf8;

TEST(SpellAddressCountryWords, TheClosingCountryIsSpelledInTheCaseMostlyRead) {
  struct Case {
    std::u16string text;
    int code;
    const char* after;
  };
  const Case kCases[] = {
      {u"Sampa-ku, Kyoto 123-4567, Japon", 11, "Sampa-ku, Kyoto 123-4567, Japan"},
      {u"Ward 5, District 3, Hue, Vietnom", 11, "Ward 5, District 3, Hue, Vietnam"},
      {u"Sampa-ku, Kyoto 123-4567, Jbpan", 11, "Sampa-ku, Kyoto 123-4567, Japan"},  // any one letter
      {u"Sampa-ku, Kyoto 123-4567, Jdpon", 11, "Sampa-ku, Kyoto 123-4567, Jdpon"},  // two letters off
      {u"Acme Centre, Singepore 233723", 11, "Acme Centre, Singepore 233723"},  // not closing
      {u"Sampa-ku, Kyoto 123-4567 jaPAN", 11, "Sampa-ku, Kyoto 123-4567 JAPAN"},
      {u"Sampa-ku, Kyoto 123-4567 JApAN", 11, "Sampa-ku, Kyoto 123-4567 JAPAN"},
      {u"1-7 Sampa, Chine-ku, Sendai", 11, "1-7 Sampa, Chine-ku, Sendai"},  // a place's own name
      {u"Sampa-ku, Kyoto 123-4567,Japon", 11, "Sampa-ku, Kyoto 123-4567,Japan"},
      {u"Sampa-ku, Kyoto 123-4567Japon", 11, "Sampa-ku, Kyoto 123-4567 Japan"},  // glued to the post code
      {u"Sampa-ku, Kyoto 123-4567JAPAN", 11, "Sampa-ku, Kyoto 123-4567 JAPAN"},
      {u"Sampa District 123456Vietnam", 11, "Sampa District 123456 Vietnam"},
      {u"Sampa-ku, Kyoto12Japon", 11, "Sampa-ku, Kyoto12Japon"},              // two digits: no post code
      {u"Sampa-ku, KyotoJapon", 11, "Sampa-ku, KyotoJapon"},                  // no blank or comma
      {u"Sampa-ku, Kyoto 123-4567 JA", 11, "Sampa-ku, Kyoto 123-4567 JAPAN"},  // cut at the line's end
      {u"Sampa-ku, Kyoto 123-4567, Jap", 11, "Sampa-ku, Kyoto 123-4567, Japan"},
      {u"Ward 5, District 3, Hai Phong 100000, VIET", 11, "Ward 5, District 3, Hai Phong 100000, VIETNAM"},
      {u"Sampa-ku, Kyoto 123-4567, J", 11, "Sampa-ku, Kyoto 123-4567, J"},    // one letter: no case to take
      {u"Sampa-ku, Kyoto 123-4567 Ja", 11, "Sampa-ku, Kyoto 123-4567 Japan"},
      {u"Sampa Road, Kyoto Ja", 11, "Sampa Road, Kyoto Ja"},                  // no post code before it
      {u"Sampa Road, Portvale 12345 CA", 11, "Sampa Road, Portvale 12345 CA"},  // a zip code and a state
      {u"Sampa-ku, Kyoto 123-4567 Jx", 11, "Sampa-ku, Kyoto 123-4567 Jx"},    // opens no country
      {u"Kyoto 123-4567, Japon", 13, "Kyoto 123-4567, Japon"},                // a note is left
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(ApplyToFourthSlot(SpellAddressCountryWords, c.text, c.code), c.after) << Utf8(c.text);
  }
  SpellAddressCountryWords(nullptr);
}

TEST(ClosesWithCountryWord, TheClosingWordSpellsACountry) {
  struct Case {
    std::u16string text;
    bool closes;
  };
  const Case kCases[] = {
      {u"Port Vale, Vietnam", true},
      {u"Port Vale. VIETNAM", true},
      {u"Port Vale, Vietnom", true},       // one look-alike
      {u"Port Vale, Japan, ", true},       // its comma and blank after it
      {u"Port Vale, Sampleland", false},
      {u"Vietnam", false},                 // no word before it
      {u"Port Vale,Vietnamese", false},
      {u"Port Vale, Jdpon", false},        // two letters off
      {u"Sampa-ku, Kyoto 123-4567Japan", false},  // glued to the digits
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(ClosesWithCountryWord(reinterpret_cast<const uint16_t*>(c.text.data()), static_cast<int>(c.text.size())), c.closes) << Utf8(c.text);
  }
  EXPECT_FALSE(ClosesWithCountryWord(nullptr, 0));
}

}  // namespace
}  // namespace engine
