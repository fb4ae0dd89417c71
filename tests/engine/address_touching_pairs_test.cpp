/*
 * Exercises SplitTouchingPairs, which replaces a cell read as one letter by the two letters its
 * ink really holds. A case gives distances for whole cells and for the strips cut from them,
 * smaller being better, plus a word list. SplitText builds the line, adds the strips, runs the
 * function and returns the path's text, and ExpectTouchingPairs checks that text with the return
 * value. A split needs both sides to agree: the strips must fit clearly better than the whole, and
 * the new letters must spell pieces of the list. What counts as clear enough depends on the field.
 */
#include "engine/fields/second_pass/address_touching_pairs.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/text_vocabulary.h"
#include "tests/engine/address_cell_fit_fixture.h"

namespace engine {
namespace {

using testsupport::CellFit;
using testsupport::ScriptedCellFits;

// A line's text, its whole cells' fits by index, the fits of strips cut out
// of a cell by their widths (cell i is 20 + i columns wide), the word list,
// the field and the text wanted.
struct TouchingPairCase {
  const char* what;
  std::u16string text;
  std::map<int, CellFit> cells;
  std::map<int, CellFit> strips;
  std::vector<std::u16string> words;
  int field;
  std::u16string want;
};

// "notn": cell 3 (23 columns) read n; its left 11 columns fit r, its right
// 12 fit i. "logisbcs": cell 5 (25 columns) read b; 12 columns fit t, 13 i.
const std::map<int, CellFit> kRiStrips = {{11, {{u'r', 350}}}, {12, {{u'i', 270}}}};
const std::map<int, CellFit> kTiStrips = {{12, {{u't', 420}}}, {13, {{u'i', 470}}}};

// The word list is declared before the line, so it outlives the context that points to it. Both
// end with this function, and the text is handed back as a copy.
std::u16string SplitText(const TouchingPairCase& c, CodeDistanceFn measure, bool classifier, int* changed) {
  testsupport::WordList words(c.words);
  auto line = testsupport::CellFitLine(c.text, c.cells, c.field);
  line->ctx->charHeight = 20;
  line->ctx->latinLexicon = &words.lexicon;
  if (!classifier) line->ctx->classifier = nullptr;
  // Strips go into the same table as the whole cells and would replace an entry of equal width.
  // The cases avoid that: whole cells start at 20 columns, and the strips are either under 14 or,
  // for the six cells of "xiukln", wider than the last cell's 25.
  for (const auto& [width, fit] : c.strips) ScriptedCellFits()[width] = fit;
  *changed = SplitTouchingPairs(line->ctx.get(), measure);
  return testsupport::PathText(line->ctx.get());
}

void ExpectTouchingPairs(const TouchingPairCase& c) {
  int changed = 0;
  EXPECT_EQ(SplitText(c, testsupport::MeasureScriptedCells, true, &changed), c.want) << c.what;
  // The return value is 1 for a line with one pair split and 0 for a line left as read.
  EXPECT_EQ(changed, c.want == c.text ? 0 : 1) << c.what;
}

TEST(SplitTouchingPairs, AJointLetterIsReadAsTheTwoLettersItsInkFits) {
  // The n scores 1200 as a whole against 350 and 270 for its strips, and "notri" then divides into
  // NO and TRI. The list is in capitals while the line is in small letters.
  const TouchingPairCase kCases[] = {
      {"r and i read n in an e-mail host", u"notn", {{3, {{u'n', 1200}}}}, kRiStrips, {u"NO", u"TRI"}, kHintMail,
       u"notri"},
      {"t and i read b in a web host", u"logisbcs", {{5, {{u'b', 920}}}}, kTiStrips, {u"LOGISTICS"}, kHintWeb,
       u"logistics"},
  };
  for (const TouchingPairCase& c : kCases) ExpectTouchingPairs(c);
}

TEST(SplitTouchingPairs, TheLetterReadStaysWhereInkOrWordsDoNotDecide) {
  // The first two rows lower the whole's distance to 500 and 650, and strips at 350 and 270 no
  // longer suffice. With TN in the list the run as read divides too, into NO and TN, so the words
  // give no reason to change it. The k is refused in a web host, though a k in an e-mail line can
  // be split, as "xiukln" shows below.
  const TouchingPairCase kCases[] = {
      {"the whole fits its letter almost as well", u"notn", {{3, {{u'n', 500}}}}, kRiStrips, {u"NO", u"TRI"},
       kHintMail, u"notn"},
      {"a well-read letter whose narrow pieces fit better still", u"notn", {{3, {{u'n', 650}}}}, kRiStrips,
       {u"NO", u"TRI"}, kHintMail, u"notn"},
      {"a piece fits its letter poorly", u"notn", {{3, {{u'n', 1200}}}}, {{11, {{u'r', 700}}}, {12, {{u'i', 270}}}},
       {u"NO", u"TRI"}, kHintMail, u"notn"},
      {"the pair spells no known pieces", u"notn", {{3, {{u'n', 1200}}}}, kRiStrips, {u"NOT"}, kHintMail, u"notn"},
      {"the read run splits as well", u"notn", {{3, {{u'n', 1200}}}}, kRiStrips, {u"NO", u"TN", u"TRI"},
       kHintMail, u"notn"},
      {"a letter that is no pair's shape, in a web host", u"notk", {{3, {{u'k', 1200}}}}, kRiStrips, {u"NO", u"TRI"},
       kHintWeb, u"notk"},
      {"a company line", u"notn", {{3, {{u'n', 1200}}}}, kRiStrips, {u"NO", u"TRI"}, kHintCompany, u"notn"},
  };
  for (const TouchingPairCase& c : kCases) ExpectTouchingPairs(c);
}

// In an e-mail address any letter, digit or capital read poorly may be two
// touching letters (the ink cut at one column fits two letters clearly), and
// two cells side by side cut at the wrong column are cut again.
TEST(SplitTouchingPairs, AnEmailCellReadPoorlyIsReadAsTheTwoLettersItsInkFits) {
  // The 6 is cell 0, 20 columns wide, cut into 9 and 11. In "xiukln" the strips of 26 and 28
  // columns are wider than the cells of k (23) and l (24), so they come from cutting the two cells
  // together.
  const TouchingPairCase kCases[] = {
      {"r and t read d in a host", u"smadone", {{3, {{u'd', 950}}}}, {{11, {{u'r', 450}}}, {12, {{u't', 430}}}},
       {u"ONE", u"SMART"}, kHintMail, u"smartone"},
      {"t and i read as a digit before letters", u"6na", {{0, {{u'6', 900}}}}, {{9, {{u't', 400}}}, {11, {{u'i', 300}}}},
       {u"NA", u"TI"}, kHintMail, u"tina"},
      {"two cells cut inside the second letter", u"xiukln", {{3, {{u'k', 1000}}}},
       {{26, {{u'j', 400}}}, {28, {{u'u', 420}}}}, {u"JUN", u"XIU"}, kHintMail, u"xiujun"},
  };
  for (const TouchingPairCase& c : kCases) {
    int changed = 0;
    EXPECT_EQ(SplitText(c, testsupport::MeasureScriptedCells, true, &changed), c.want) << c.what;
    EXPECT_EQ(changed, 1) << c.what;
  }
}

TEST(SplitTouchingPairs, AnEmailCellStaysWhereItsInkOrWordsDoNotDecide) {
  const std::map<int, CellFit> kRtStrips = {{11, {{u'r', 450}}}, {12, {{u't', 430}}}};
  // The first rows each move one number away from the "smadone" case that splits: the whole from
  // 950 to 700, then the r from 450 to 600. With SMA in place of SMART the letters r and t are
  // left over. In the sliver row the words would allow "smardone", but one strip is the d itself,
  // so nothing was joined.
  const TouchingPairCase kCases[] = {
      {"the cell fits its reading fairly", u"smadone", {{3, {{u'd', 700}}}}, kRtStrips, {u"ONE", u"SMART"},
       kHintMail, u"smadone"},
      {"a piece fits its letter poorly", u"smadone", {{3, {{u'd', 950}}}}, {{11, {{u'r', 600}}}, {12, {{u't', 430}}}},
       {u"ONE", u"SMART"}, kHintMail, u"smadone"},
      {"the letters spell no known pieces", u"smadone", {{3, {{u'd', 950}}}}, kRtStrips, {u"ONE", u"SMA"},
       kHintMail, u"smadone"},
      {"the letter read beside a sliver of ink", u"smadone", {{3, {{u'd', 950}}}},
       {{11, {{u'r', 450}}}, {12, {{u'd', 300}}}}, {u"ONE", u"SMARD"}, kHintMail, u"smadone"},
      {"a web address (its path's slashes fit l and i)", u"smadone", {{3, {{u'd', 950}}}}, kRtStrips,
       {u"ONE", u"SMART"}, kHintWeb, u"smadone"},
  };
  for (const TouchingPairCase& c : kCases) ExpectTouchingPairs(c);
}

TEST(SplitTouchingPairs, NothingWithoutAContextClassifierOrMeasure) {
  // A missing context gives -1, which keeps it apart from the 0 of a line that was looked at and
  // left.
  EXPECT_EQ(SplitTouchingPairs(nullptr, testsupport::MeasureScriptedCells), -1);
  const TouchingPairCase c = {"", u"notn", {{3, {{u'n', 1200}}}}, kRiStrips, {u"NO", u"TRI"}, kHintMail, u"notri"};
  int changed = 0;
  EXPECT_EQ(SplitText(c, testsupport::MeasureNothing, true, &changed), u"notn");
  EXPECT_EQ(changed, 0);
  EXPECT_EQ(SplitText(c, testsupport::MeasureScriptedCells, false, &changed), u"notn");
  EXPECT_EQ(changed, 0);
  // The same case with nothing withheld does split, so the zeros above come from the missing
  // measure and classifier and not from the line.
  EXPECT_EQ(SplitText(c, testsupport::MeasureScriptedCells, true, &changed), u"notri");
  EXPECT_EQ(changed, 1);
}

}  // namespace
}  // namespace engine
