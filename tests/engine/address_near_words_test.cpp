// Tests of the fixed words of a Latin address put back from readings two or
// three letters off.
#include "engine/fields/second_pass/address_near_words.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/block_part_builder.h"

namespace engine {
namespace {

using testsupport::ApplyToFourthSlot;
using testsupport::Utf8;

TEST(NearestFixedAddressWord, OnlyOneWordWithinTheCostItsLengthAllows) {
  struct Case {
    std::u16string word;
    const char* nearest;  // null: none
  };
  const Case kCases[] = {
      {u"Distnct", "district"},    // "ri" read as n
      {u"Dislnct", "district"},    // and an l for the t
      {u"Himshima", "hiroshima"},  // "ro" read as m
      {u"Sailama", "saitama"},     {u"Singepore", "singapore"}, {u"Sqcere", "square"},
      {u"Vietnarr", "vietnam"},    {u"Wafd", "ward"},           {u"Chib", "chiba"},
      {u"District", nullptr},      // spelled already
      {u"Sampa", nullptr},         {u"Lape", nullptr},  // a short word one unit off only
      {u"Ostawa", nullptr},        // a name two units off a short city
      {u"Parks", nullptr},         // a unit more than a short word
  };
  for (const Case& c : kCases) {
    const char* got =
        NearestFixedAddressWord(reinterpret_cast<const uint16_t*>(c.word.data()), static_cast<int>(c.word.size()));
    EXPECT_STREQ(got, c.nearest) << Utf8(c.word);
  }
}

TEST(SpellNearAddressWords, FixedWordsOfAnAddressSpelledInTheCaseRead) {
  struct Case {
    std::u16string text;
    int code;
    const char* after;
  };
  const Case kCases[] = {
      {u"45 Sample StreeC, Ward 8, Dqstnct 6, Sample Town, Vietnam", 11,
       "45 Sample Street, Ward 8, District 6, Sample Town, Vietnam"},
      {u"8-26 Sampa, Sampo-ku, Himshima, 123-4567, Japan", 11, "8-26 Sampa, Sampo-ku, Hiroshima, 123-4567, Japan"},
      {u"#26-96 Acme Centre, SIngaPore 948903", 11, "#26-96 Acme Centre, Singapore 948903"},  // oddly cased
      {u"Sampo-ku Chib 599-6066 JAPA", 11, "Sampo-ku Chiba 599-6066 JAPAN"},                // lost letters
      {u"1-7 Sampa, Chine-ku, Sendai", 11, "1-7 Sampa, Chine-ku, Sendai"},  // hyphened: a place's own name
      {u"476 Sample Driv.e, Sampleton", 11, "476 Sample Driv.e, Sampleton"},  // run on past a stop
      {u"12 Sample Distnct", 13, "12 Sample Distnct"},                       // a note is left
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(ApplyToFourthSlot(SpellNearAddressWords, c.text, c.code), c.after) << Utf8(c.text);
  }
  SpellNearAddressWords(nullptr);
}

}  // namespace
}  // namespace engine
