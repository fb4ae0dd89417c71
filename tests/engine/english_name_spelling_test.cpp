/*
 * Runs two name-mending steps on scripted lines: MendEnglishNameFromPinyin, which works from the
 * card's Chinese name, and MendNameFromCommonNames, which works where the card has none. Each case
 * gives the text as read, the other readings its cells offer and the card's name slots, and
 * MendByNameWords applies the step to them. The tests compare the text left and the number of
 * changes; one looks at the distances on the path instead.
 */
#include "engine/fields/second_pass/english_name_spelling.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/fields/classify/recognition_result.h"
#include "tests/engine/address_cells_fixture.h"

namespace engine {
namespace {

using testsupport::ScriptedLine;

// Puts the line under the note field code, whereas the common-name test calls the fixture itself
// with the name code. The distances are collected only when a vector is passed.
std::u16string Mend(const ScriptedLine& line, const std::vector<std::u16string>& names, int* changed,
                    std::vector<int>* scores = nullptr) {
  return testsupport::MendByNameWords(line, kNoteFieldCode, names, MendEnglishNameFromPinyin, changed, scores);
}

// A name line, the card's name slots, the line mended and the words changed.
struct Case {
  const char* why;
  // The parts are the text, each cell's second reading, and the reading of a cell joined with the
  // next. Both lists go by position in the text, blanks included, and may stop early. In "Cindy
  // Wamg" the entry at index 8 offers an n for the m; in "Wang Dahoflg" the joined entry at index
  // 9 reads f and l as one n.
  ScriptedLine line;
  std::vector<std::u16string> names;
  std::u16string want;
  int changed;
};

// A wrong letter is replaced only if a reading of its cell holds the wanted one: "Wamg" is mended
// with an n on offer and stays with a t. Thin letters are the exception, as they can vanish
// without leaving a cell: "Xa" becomes "Xia" and "Eic" becomes "Eric", but the n missing from
// "Wag" is not supplied.
TEST(MendEnglishNameFromPinyin, WordsOffThePinyinAreReadAsIt) {
  // A restored blank counts as a change of its own, so "WangDahomg" gives 2: one for the blank,
  // one for the m. An English given name is mended only in front of the card's surname: "Hanry
  // Wang" becomes "Henry Wang", while "Wang Hanry" and "Hanry Lee" stay although the e is on
  // offer. A bracket inside a word becomes an i only when its cell offers that letter.
  const std::vector<Case> kCases = {
      {"two cells read together as an n", {u"Wang Dahoflg", {}, {"", "", "", "", "", "", "", "", "", "n"}},
       {u"王大宏"}, u"Wang Dahong", 1},
      {"the surname by a cell's second reading", {u"Cindy Wamg", {"", "", "", "", "", "", "", "", "n40"}, {}},
       {u"王芳"}, u"Cindy Wang", 1},
      {"a word set in capitals stays so", {u"WANG DAHOMG", {"", "", "", "", "", "", "", "", "", "N40"}, {}},
       {u"王大宏"}, u"WANG DAHONG", 1},
      {"the given name lost its capital", {u"Guo jiarang", {"", "", "", "", "", "", "", "f60"}, {}},
       {u"郭家方"}, u"Guo Jiafang", 1},
      {"a speck read as a stop", {u"Lia.ng Wei", {}, {}}, {u"梁伟"}, u"Liang Wei", 1},
      {"an English given name stays", {u"Jenny Wang", {}, {}}, {u"王芳"}, u"Jenny Wang", 0},
      {"no reading holds the n", {u"Cindy Wamg", {"", "", "", "", "", "", "", "", "t40"}, {}}, {u"王芳"},
       u"Cindy Wamg", 0},
      {"four words are no name", {u"Sales Dept Wamg Co", {"", "", "", "", "", "", "", "", "", "", "", "n40"}, {}},
       {u"王芳"}, u"Sales Dept Wamg Co", 0},
      {"a number is no name", {u"Wamg 12", {"", "", "n40"}, {}}, {u"王芳"}, u"Wamg 12", 0},
      {"no Chinese name", {u"Jame Sample", {"", "", "n40"}, {}}, {u"Jane Sample"}, u"Jame Sample", 0},
      {"a lost blank put back", {u"WangDahong", {}, {}}, {u"王大宏"}, u"Wang Dahong", 1},
      {"a lost blank and a misread letter", {u"WangDahomg", {"", "", "", "", "", "", "", "", "n40"}, {}},
       {u"王大宏"}, u"Wang Dahong", 2},
      {"no pinyin: the blank stays out", {u"AcmeTrading", {}, {}}, {u"王芳"}, u"AcmeTrading", 0},
      {"two capitals inside: no blank", {u"AcmeBigTrade", {}, {}}, {u"王芳"}, u"AcmeBigTrade", 0},
      {"an English given name read right stays", {u"Henry Wang", {}, {}}, {u"王芳"}, u"Henry Wang", 0},
      {"an English given name with a second reading", {u"Hanry Wang", {"", "e40"}, {}}, {u"王芳"},
       u"Henry Wang", 1},
      {"no given name after the surname", {u"Wang Hanry", {"", "", "", "", "", "", "e40"}, {}}, {u"王芳"},
       u"Wang Hanry", 0},
      {"no surname: no given name", {u"Hanry Lee", {"", "e40"}, {}}, {u"王芳"}, u"Hanry Lee", 0},
      {"a thin letter lost whole", {u"Lin Xa", {}, {}}, {u"林夏"}, u"Lin Xia", 1},
      {"a thin letter lost inside", {u"Lin Ruzhen", {}, {}}, {u"林瑞珍"}, u"Lin Ruizhen", 1},
      {"a given name's lost r", {u"Eic Lin", {}, {}}, {u"林夏"}, u"Eric Lin", 1},
      {"a wide letter is never lost", {u"Wag Wei", {}, {}}, {u"王伟"}, u"Wag Wei", 0},
      {"a short surname two letters off", {u"Ila Cheng", {"j40", "i40"}, {}}, {u"贾成"}, u"Jia Cheng", 1},
      {"a bracket read for an i", {u"Lin Ru)zhen", {"", "", "", "", "", "", "i90"}, {}}, {u"林瑞珍"},
       u"Lin Ruizhen", 1},
      {"a bracket no reading makes a letter", {u"Lin Ru)zhen", {"", "", "", "", "", "", ""}, {}}, {u"林瑞珍"},
       u"Lin Ru)zhen", 0},
      {"a bracket closing a word is no letter", {u"Lin (Wamg)", {"", "", "", "", "", "", "", "n40"}, {}},
       {u"林瑞珍"}, u"Lin (Wamg)", 0},
  };
  for (const Case& c : kCases) {
    // Starts at -1, so a call that never sets the count fails even where 0 is wanted.
    int changed = -1;
    EXPECT_EQ(Mend(c.line, c.names, &changed), c.want) << c.why;
    EXPECT_EQ(changed, c.changed) << c.why;
  }
}

TEST(MendEnglishNameFromPinyin, TheCellsOfAWordSpellingThePinyinAreSure) {
  struct Case {
    const char* why;
    ScriptedLine line;
    std::vector<std::u16string> names;
    // The blank has an item too and is never sure: "Wang Wei" has eight entries, with false at
    // index 4.
    std::vector<bool> sure;  // per path item: its distance is the vouched one
  };
  // A word is vouched for as a whole, either by the pinyin or by the list of given names. In
  // "Hanry Wamg" the second word is sure once mended to "Wang", while "Hanry" has no reading with
  // an e, stays unlisted and keeps its distances.
  const std::vector<Case> kCases = {
      {"both words spell the pinyin", {u"Wang Wei", {}, {}}, {u"王伟"},
       {true, true, true, true, false, true, true, true}},
      {"a word of no list keeps its distances", {u"Quox Wang", {}, {}}, {u"王伟"},
       {false, false, false, false, false, true, true, true, true}},
      {"a mended word", {u"Hanry Wamg", {"", "", "", "", "", "", "", "", "n40"}, {}}, {u"王伟"},
       {false, false, false, false, false, false, true, true, true, true}},
      {"a given name of the list", {u"Henry Wang", {}, {}}, {u"王伟"},
       {true, true, true, true, true, false, true, true, true, true}},
  };
  for (const Case& c : kCases) {
    int changed = -1;
    std::vector<int> scores;
    Mend(c.line, c.names, &changed, &scores);
    // Stops the test on a size mismatch, since the loop below indexes the scores by the wanted
    // list.
    ASSERT_EQ(scores.size(), c.sure.size()) << c.why;
    // The check works both ways: an item that is not sure must have a distance other than 0.
    for (size_t k = 0; k < c.sure.size(); ++k) EXPECT_EQ(scores[k] == 0, c.sure[k]) << c.why << " item " << k;
  }
}

TEST(MendEnglishNameFromPinyin, WithoutWordsOrContextNothingChanges) {
  EXPECT_EQ(MendEnglishNameFromPinyin(nullptr, nullptr), 0);
  int changed = -1;
  // The n is on offer here, but the card has no name slots, so nothing says that the word should
  // be "Wang".
  EXPECT_EQ(Mend({u"Cindy Wamg", {"", "", "", "", "", "", "", "", "n40"}, {}}, {}, &changed), u"Cindy Wamg");
  EXPECT_EQ(changed, 0);
}

// This step is stricter with short words and lost letters than the pinyin one. Joining the first
// two cells of "Jun" into an A would give "An", and joining those of "Oka" into an m would give
// "ma"; both are refused. "Daki" gets no i put in, though the pinyin step does restore such thin
// letters.
TEST(MendNameFromCommonNames, WordsOffACommonNameAreReadAsIt) {
  // Changes to gaps count like changes to words: "Michaef.Reed" gives 2, one for the stop turned
  // into a blank and one for the l. The stop in "A.Reed" follows an initial and stays. The row
  // with 王芳 repeats the first row's line and reading, so the Chinese name alone is what holds the
  // step back.
  const std::vector<Case> kCases = {
      {"an l read as an f", {u"Michaef Reed", {"", "", "", "", "", "", "l40"}, {}}, {}, u"Michael Reed", 1},
      {"an r and an n read together as an m",
       {u"Hiroki Shirnizu", {}, {"", "", "", "", "", "", "", "", "", "", "m"}}, {}, u"Hiroki Shimizu", 1},
      {"a word of a capital name stays in capitals", {u"Bul BAO THU", {"", "", "i40"}, {}}, {}, u"BUI BAO THU", 1},
      {"an initial between the words", {u"Peter A. Reeb", {"", "", "", "", "", "", "", "", "", "", "", "", "d40"}, {}},
       {}, u"Peter A. Reed", 1},
      {"a word cut at a wide gap is joined", {u"Sachiko Yam amoto", {}, {}}, {}, u"Sachiko Yamamoto", 1},
      {"a short word is not read as a name it shares one letter with",
       {u"Aya Oka", {}, {"", "", "", "", "m"}}, {}, u"Aya Oka", 0},
      {"a stop read in the gap between the words", {u"Michaef.Reed", {"", "", "", "", "", "", "l40"}, {}}, {},
       u"Michael Reed", 2},
      {"an initial's stop stays", {u"Peter A.Reed", {}, {}}, {}, u"Peter A.Reed", 0},
      {"a name the list lacks stays", {u"Olivia Lindqvist", {}, {}}, {}, u"Olivia Lindqvist", 0},
      {"a short word is not read as a two-letter name", {u"Jun Watanabe", {}, {"A"}}, {}, u"Jun Watanabe", 0},
      {"a name the list lacks gets no thin letter its cells never held", {u"Kenta Daki", {}, {}}, {},
       u"Kenta Daki", 0},
      {"no reading holds the letter", {u"Michaef Reed", {"", "", "", "", "", "", "t40"}, {}}, {}, u"Michaef Reed", 0},
      {"a card with a Chinese name is read by its pinyin",
       {u"Michaef Reed", {"", "", "", "", "", "", "l40"}, {}}, {u"王芳"}, u"Michaef Reed", 0},
      {"five words are no name", {u"Sales Team Reeb Group Co", {"", "", "", "", "", "", "", "", "", "", "", "d40"}, {}},
       {}, u"Sales Team Reeb Group Co", 0},
  };
  for (const Case& c : kCases) {
    int changed = -1;
    EXPECT_EQ(testsupport::MendByNameWords(c.line, kHintName, c.names, MendNameFromCommonNames, &changed), c.want)
        << c.why;
    EXPECT_EQ(changed, c.changed) << c.why;
  }
}

}  // namespace
}  // namespace engine
