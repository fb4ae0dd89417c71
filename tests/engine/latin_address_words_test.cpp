// Tests of a Latin address's words and marks put back from their look-alikes.
#include "engine/fields/second_pass/latin_address_words.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/block_part_builder.h"

namespace engine {
namespace {

using testsupport::ApplyToFourthSlot;
using testsupport::Utf8;

TEST(NearestAddressWord, OneLookAlikeOfOneWordOnly) {
  struct Case {
    std::u16string word;
    const char* nearest;  // null: none
  };
  const Case kCases[] = {
      {u"Centro", "centre"},   {u"Statfon", "station"}, {u"Stat1on", "station"}, {u"Tovver", "tower"},
      {u"Buiclling", nullptr}, {u"Bullding", "building"}, {u"Floar", "floor"},  {u"Centre", nullptr},
      {u"Lake", nullptr},      {u"Lune", nullptr},        {u"Road", nullptr},     {u"Rood", "road"},
      {u"Sample", nullptr},    {u"Ro", nullptr},
  };
  for (const Case& c : kCases) {
    const char* got = NearestAddressWord(reinterpret_cast<const uint16_t*>(c.word.data()), static_cast<int>(c.word.size()));
    EXPECT_STREQ(got, c.nearest) << Utf8(c.word);
  }
}

TEST(SpellLatinAddressWords, WordsAndMarksOfAnAddressPutBack) {
  struct Case {
    std::u16string text;
    int code;
    const char* after;
  };
  const Case kCases[] = {
      {u"74 Elm Road, #12-76 Acme Centro, Sampleton 958409", 11, "74 Elm Road, #12-76 Acme Centre, Sampleton 958409"},
      {u"168 Statfon Road, SAMPLE TOVVER", 11, "168 Station Road, SAMPLE TOWER"},
      {u"2-4-2 Samplekukho, Eya-ku, Kyoto", 11, "2-4-2 Sampleku-cho, Eya-ku, Kyoto"},
      {u"12F AcmeTOwer, 8-7 Sample", 11, "12F Acme Tower, 8-7 Sample"},  // run together
      {u"12F SampleCentro", 11, "12F Sample Centre"},
      {u"12F McTower, ACME TOWER", 11, "12F McTower, ACME TOWER"},     // two letters before
      {u"12 Sample H0a Street", 11, "12 Sample Hoa Street"},            // a short word's o
      {u"2-9 Sample-ch0, Kyoto", 11, "2-9 Sample-cho, Kyoto"},
      {u"Unit B0, Fl0 20, 10F", 11, "Unit B0, Fl0 20, 10F"},           // a number's run
      {u"Sample-ku, Kyoto 455-5598,Japan", 11, "Sample-ku, Kyoto 455-5598,Japan"},  // printed so too
      {u"1-10.22 Sample-machi, 7F Acme Bldg", 11, "1-10-22 Sample-machi, 7F Acme Bldg"},
      {u"Fl. 3.5, 12 Lake Road", 11, "Fl. 3.5, 12 Lake Road"},           // no hyphen: a stop
      {u"Sample-shi 329-093.2", 11, "Sample-shi 329-093.2"},             // a post code's run
      {u"12 Kho Road, Sample", 11, "12 Kho Road, Sample"},               // a short word stays
      {u"173 Xlill Road, Sampleton", 11, "173 Mill Road, Sampleton"},     // an M read as X and l
      {u"4-30 Sampo, Okocbi Center, Mosafucbi-cho", 11, "4-30 Sampo, Okochi Center, Mosafuchi-cho"},  // h as b
      {u"Cbo Road, Acbt", 11, "Cbo Road, Acbt"},  // no small letter before, no vowel after
      {u"261 Hung 8jnh Street, 8ujldjng 5, Rjtao-ku", 11, "261 Hung Binh Street, Building 5, Ritao-ku"},  // i as j, B as 8
      {u"8th Fl., 8F Rijswijk, Shjosumi, Mikowasj 8oo-1234", 11, "8th Fl., 8F Rijswijk, Shjosumi, Mikowasj 8oo-1234"},  // j before vowels
      {u"12 XIamo Road, Unit XII", 11, "12 Mamo Road, Unit XII"},         // a number in capitals stays
      {u"Acme Centro, 455-5598", 13, "Acme Centro, 455-5598"},  // a note is left
      {u"info@acme-centro.com", 11, "info@acme-centro.com"},             // a mail address
      {u"深圳 Centro", 11, "深圳 Centro"},                               // Chinese: left alone
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(ApplyToFourthSlot(SpellLatinAddressWords, c.text, c.code), c.after) << Utf8(c.text);
  }
  SpellLatinAddressWords(nullptr);
}

}  // namespace
}  // namespace engine
