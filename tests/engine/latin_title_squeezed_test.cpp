// Tests of refused title readings read again as title words.
#include "engine/fields/second_pass/latin_title_squeezed.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/block_part_builder.h"

namespace engine {
namespace {

using testsupport::Utf8;

// Checks that a misread line is turned into the title whose words it nearly spells, and that
// names, companies, departments and noise are refused. Each row runs through one call that returns
// whether a title was found and, if so, fills a buffer and a length. An empty title in the table
// stands for a refusal.
TEST(ReadSqueezedLatinTitle, LettersAFewOffATitlesWordsAreThatTitle) {
  struct Case {
    const char* behaviour;
    std::u16string reading;
    std::u16string title;  // empty: not a title
  };
  // Costs add up over a word: "Difecfof" has f for r, t and r, three halves, so it counts as 1.5
  // letters off "Director" instead of 3.
  const Case kCases[] = {
      {"a mark for a letter and a letter lost", u"Ma/keting Dreclor", u"Marketing Director"},
      {"the blank lost between two words", u"AfarketingDircctor", u"Marketing Director"},
      {"a blank set inside a word", u"Enginec r", u"Engineer"},
      {"two letters of a word of eight", u"Chaimlan", u"Chairman"},
      {"small letters stay small", u"team /eader", u"team leader"},
      {"capitals stay capitals", u"COUNTRV MANAGFR", u"COUNTRY MANAGER"},
      {"a digit for a letter", u"pre9dent", u"president"},
      {"shape-alike letters cost half a letter: f for r and t", u"Difecfof", u"Director"},
      {"two narrow letters read for one: rn for m", u"Rnanaqer", u"Manager"},
      {"a capital M read as its two halves, af", u"Pzcject.Afonoger", u"Project Manager"},
      {"a capital M read as a mark and an f", u"Senior)fondge", u"Senior Manager"},
      {"round letters: a read for o and o for a", u"Cansoltonf", u"Consultant"},
      {"a name", u"Tomoko Kato", u""},
      {"a name in capitals", u"HASEGAWA Hiroki", u""},
      {"a company", u"Lenneax Precision K. k.", u""},
      {"a department: no head word last", u"Sales Departmnt", u""},
      {"too far from every title", u"Gefbenr XA089e", u""},
      {"marks more than letters", u"#/(#)( /#", u""},
  };
  for (const Case& c : kCases) {
    std::vector<uint16_t> in(c.reading.begin(), c.reading.end());
    // A title can outgrow its reading, as "pre9dent" with 8 units becomes "president" with 9, so
    // the buffer isn't sized by the input.
    uint16_t out[2 * kSqueezedTitleMaxUnits + 5] = {};
    int length = 0;
    const bool read = ReadSqueezedLatinTitle(in.data(), static_cast<int>(in.size()), out, &length);
    EXPECT_EQ(read, !c.title.empty()) << c.behaviour;
    // A failed EXPECT doesn't end the test, so this guard keeps a refused row from comparing text.
    // A row wrongly accepted does get here, and the failure then shows the title it was given.
    if (read) {
      EXPECT_EQ(Utf8(std::u16string(out, out + length)), Utf8(c.title)) << c.behaviour;
    }
  }
}

}  // namespace
}  // namespace engine
