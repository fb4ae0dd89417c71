// Tests of the romanised Japanese place names of a Latin address mended by
// their syllables.
#include "engine/fields/second_pass/japanese_place_morae.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/block_part_builder.h"

namespace engine {
namespace {

using testsupport::ApplyToFourthSlot;
using testsupport::Utf8;

// Romanised syllables: vowels, consonants before the vowels they take, a
// closing or pre-consonant n, doubled consonants; not the syllables the
// romanisation spells otherwise, nor digits or stray letters.
TEST(SpellsJapaneseMorae, WordsOfRomanisedSyllables) {
  const struct {
    const char* word;
    bool spells;
  } kCases[] = {
      {"tsuranesa", true}, {"sapporo", true},  {"kyoto", true},    {"shimaruku", true}, {"hatchi", true},
      {"fukuoka", true},   {"gaseka", true},   {"sendai", true},   {"t5uranesa", false}, {"kozklka", false},
      {"matsnki", false},  {"tiku", false},    {"sita", false},    {"fa", false},        {"kyi", false},
      {"nyo", true},       {"mn", false},      {"", true},
  };
  for (const auto& c : kCases) EXPECT_EQ(SpellsJapaneseMorae(c.word), c.spells) << c.word;
}

struct Case {
  std::u16string text;
  int code;
  const char* after;
};

// A place name where one look-alike stands, and one way only makes it
// syllables, is so spelled; one that splits two ways or none, one in no
// place name's place, outside a Japanese address or in a note stays.
TEST(ReadJapanesePlaceNameMorae, APlaceNameTakesTheOneSyllableSpelling) {
  const Case kCases[] = {
      {u"2-27-8 T5uranesa, Yoga City 872-6635 JAPAN", 11, "2-27-8 Tsuranesa, Yoga City 872-6635 JAPAN"},
      {u"1-23 Gaseka, 907-5064 YayominQ-ku, Portvale, Japan", 11, "1-23 Gaseka, 907-5064 Yayomino-ku, Portvale, Japan"},
      {u"9-29-14 Kifuha, Matsnki-shi, 931-5961 JAPAN", 11, "9-29-14 Kifuha, Matsuki-shi, 931-5961 JAPAN"},
      {u"8-26-13 Kozklka, Nena-ku, Portvale 168-2192", 11, "8-26-13 Kozuka, Nena-ku, Portvale 168-2192"},
      {u"6-8 Riotasu-machi, koe-ku, Portvale, Japan", 11, "6-8 Riotasu-machi, Koe-ku, Portvale, Japan"},
      {u"2-24 Mdgama-machi, Gasu-shi 189-7739 Japan", 11, "2-24 Mdgama-machi, Gasu-shi 189-7739 Japan"},  // o a e
      {u"1-13 Sample, Narnotsu-ku, Portvale, Japan", 11, "1-13 Sample, Narnotsu-ku, Portvale, Japan"},  // m or u
      {u"4-2 Karasufa, Sample-ku, Portvale, Japan", 11, "4-2 Karasufa, Sample-ku, Portvale, Japan"},  // t or i
      {u"5-28 Sample, rstzku-ku, Portvale, Japan", 11, "5-28 Sample, rstzku-ku, Portvale, Japan"},  // no syllables
      {u"Elm Bldg 5F, 2-2 Sumida, Portvale, Japan", 11, "Elm Bldg 5F, 2-2 Sumida, Portvale, Japan"},  // syllables
      {u"Bldg 5F, 2-2 Sumida, Portvale, Japan", 11, "Bldg 5F, 2-2 Sumida, Portvale, Japan"},  // no name's place
      {u"2-27-8 T5uranesa, Yoga City 872-6635", 11, "2-27-8 T5uranesa, Yoga City 872-6635"},  // not Japanese
      {u"2-27-8 T5uranesa, Yoga-ku 872-6635 JAPAN", 13, "2-27-8 T5uranesa, Yoga-ku 872-6635 JAPAN"},  // a note
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(ApplyToFourthSlot(ReadJapanesePlaceNameMorae, c.text, c.code), c.after) << Utf8(c.text);
  }
  ReadJapanesePlaceNameMorae(nullptr);
}

}  // namespace
}  // namespace engine
