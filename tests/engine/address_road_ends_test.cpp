/*
 * Checks three repairs around road names in scripted address lines, where a smaller distance is a
 * better fit. FitRoadEndsBeforeNumbers replaces the character before a house number,
 * SplitRoadEndsFromNumbers cuts one wide cell into a road word and a digit, and FitAvenueWords
 * turns a look-alike before 道 into 大. They edit the line's path in place and leave a company line
 * as read. The last one also consults the context's Chinese word list, which has to be set before
 * the call.
 */
#include "engine/fields/second_pass/address_road_ends.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/text_vocabulary.h"
#include "tests/engine/address_cell_fit_fixture.h"

namespace engine {
namespace {

using testsupport::CellFitCase;

TEST(FitRoadEndsBeforeNumbers, TheCharacterBeforeAHouseNumberTakesTheRoadWordItsGlyphFits) {
  // 道 beats 选 by 16 in the first row. In the next two it is worse than 熜, by 289 (793 against 504)
  // and by 389 (793 against 404), so the margin lies between those two differences. In the 园 and 破
  // rows the road word fits 100 better and is still refused: 楼 follows the number in one, and 大道
  // already ends the road in the other.
  const CellFitCase kCases[] = {
      {"a confirmed look-alike", u"创业大选147号", {{3, {{u'选', 798}, {u'道', 782}}}}, kHintAddress,
       u"创业大道147号"},
      {"a rarer shape within the margin", u"高新大熜78号", {{3, {{u'熜', 504}, {u'道', 793}}}}, kHintAddress,
       u"高新大道78号"},
      {"one beyond the margin", u"高新大熜78号", {{3, {{u'熜', 404}, {u'道', 793}}}}, kHintAddress,
       u"高新大熜78号"},
      {"a number without 号", u"科技园6楼", {{2, {{u'园', 600}, {u'路', 500}}}}, kHintAddress, u"科技园6楼"},
      {"after a road word", u"大道破0号", {{2, {{u'破', 600}, {u'街', 500}}}}, kHintAddress, u"大道破0号"},
      {"a company line", u"创业大选147号", {{3, {{u'选', 798}, {u'道', 782}}}}, kHintCompany, u"创业大选147号"},
  };
  testsupport::ExpectCellFits(FitRoadEndsBeforeNumbers, kCases);
}

TEST(FitRoadEndsBeforeNumbers, NothingWithoutAContextClassifierOrMeasure) {
  testsupport::ExpectNoFitWithoutMeasures(
      FitRoadEndsBeforeNumbers,
      {"a confirmed look-alike", u"创业大选147号", {{3, {{u'选', 798}, {u'道', 782}}}}, kHintAddress, u""});
}

TEST(SplitRoadEndsFromNumbers, ARoadWordReadWithTheFirstDigitIsCutFromIt) {
  using testsupport::CellFit;
  // "光明X58号": X a wide cell over a road word's ink and a digit's
  const auto line = [](char16_t after, const std::map<int, CellFit>& fits, int field) {
    // Fits are looked up by width, and the 30 columns of 光, 明 and 号 are also those of the road
    // word's piece. The line's own characters are therefore added to the case's entry instead of
    // replacing it, which would lose 路.
    std::map<int, CellFit> scripted = fits;
    scripted[30].insert({{u'光', 300}, {u'明', 300}, {u'号', 300}});
    scripted[14].insert({u'5', 300});
    scripted[16].insert({u'8', 300});
    // The wide cell spans columns 60..104, with blank columns 87..91 between its two runs of ink.
    // The cut after 89 falls in the middle of that gap.
    return testsupport::DrawnCellLine({{u'光', 0, 29, {{3, 26}}},
                                       {u'明', 30, 59, {{33, 56}}},
                                       {u'鄘', 60, 104, {{63, 86}, {92, 102}}},
                                       {u'5', 105, 118, {{108, 115}}},
                                       {u'8', 119, 134, {{122, 131}}},
                                       {after, 135, 164, {{138, 161}}}},
                                      165, scripted, field);
  };
  struct Case {
    const char* what;
    char16_t after;
    std::map<int, CellFit> fits;
    int field;
    std::u16string want;
  };
  // cut after column 89: a road word's 30 columns and a digit's 15
  const Case kCases[] = {
      {"both pieces fit", u'号', {{45, {{u'鄘', 600}}}, {30, {{u'路', 400}}}, {15, {{u'6', 400}}}}, kHintAddress,
       u"光明路658号"},
      {"the whole fits better", u'号', {{45, {{u'鄘', 350}}}, {30, {{u'路', 400}}}, {15, {{u'6', 400}}}},
       kHintAddress, u"光明鄘58号"},
      {"no house number", u'楼', {{45, {{u'鄘', 600}}}, {30, {{u'路', 400}}}, {15, {{u'6', 400}}}}, kHintAddress,
       u"光明鄘58楼"},
      {"a company line", u'号', {{45, {{u'鄘', 600}}}, {30, {{u'路', 400}}}, {15, {{u'6', 400}}}}, kHintCompany,
       u"光明鄘58号"},
  };
  for (const Case& c : kCases) {
    auto l = line(c.after, c.fits, c.field);
    SplitRoadEndsFromNumbers(l->ctx.get(), testsupport::MeasureScriptedCells);
    EXPECT_EQ(testsupport::PathText(l->ctx.get()), c.want) << c.what;
  }
}

TEST(FitAvenueWords, ALookAlikeOfDaBeforeDaoThatMakesNoWordBecomesDa) {
  // invented list: 行道 is a word, 犬道 and 太道 are not
  const testsupport::WordList words({u"行道", u"大道"});
  // 大 may be worse than the character read by 80 or by 200 but not by 300, so the margin lies
  // between 200 and 300. 人行道 is 20 away, well inside it, and is kept because 行道 is in the list. A
  // digit before 道 stays even with 大 at 300.
  const CellFitCase kCases[] = {
      {"a look-alike within the margin", u"世纪太道88号", {{2, {{u'太', 560}, {u'大', 640}}}}, kHintAddress,
       u"世纪大道88号"},
      {"another look-alike, at the line's end", u"滨江犬道", {{2, {{u'犬', 500}, {u'大', 700}}}}, kHintAddress,
       u"滨江大道"},
      {"beyond the margin", u"世纪太道88号", {{2, {{u'太', 400}, {u'大', 700}}}}, kHintAddress,
       u"世纪太道88号"},
      {"a word with 道 is kept", u"人行道12号", {{1, {{u'行', 400}, {u'大', 420}}}}, kHintAddress,
       u"人行道12号"},
      {"a digit before 道", u"二环8道", {{2, {{u'大', 300}}}}, kHintAddress, u"二环8道"},
      {"a company line", u"世纪太道88号", {{2, {{u'太', 560}, {u'大', 640}}}}, kHintCompany, u"世纪太道88号"},
  };
  for (const CellFitCase& c : kCases) {
    auto line = testsupport::CellFitLine(c.text, c.fits, c.field);
    line->ctx->chineseLexicon = &words.lexicon;
    FitAvenueWords(line->ctx.get(), testsupport::MeasureScriptedCells);
    EXPECT_EQ(testsupport::PathText(line->ctx.get()), c.want) << c.what;
  }
}

TEST(FitAvenueWords, NothingWithoutAContextClassifierWordListOrMeasure) {
  const testsupport::WordList words({u"大道"});
  testsupport::ExpectNoListFitWithoutMeasures(
      FitAvenueWords,
      {"a look-alike", u"世纪太道88号", {{2, {{u'太', 560}, {u'大', 640}}}}, kHintAddress, u"世纪大道88号"},
      words.lexicon);
}

}  // namespace
}  // namespace engine
