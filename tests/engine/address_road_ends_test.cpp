#include "engine/fields/second_pass/address_road_ends.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/text_vocabulary.h"
#include "tests/engine/address_cell_fit_fixture.h"

namespace engine {
namespace {

using testsupport::CellFit;
using testsupport::CellFitLine;
using testsupport::MeasureScriptedCells;
using testsupport::PathText;

TEST(FitRoadEndsBeforeNumbers, TheCharacterBeforeAHouseNumberTakesTheRoadWordItsGlyphFits) {
  struct Case {
    const char* what;
    std::u16string text;
    std::map<int, CellFit> fits;
    int field;
    std::u16string want;
  };
  const Case kCases[] = {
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
  for (const Case& c : kCases) {
    auto line = CellFitLine(c.text, c.fits, c.field);
    FitRoadEndsBeforeNumbers(line->ctx.get(), MeasureScriptedCells);
    EXPECT_EQ(PathText(line->ctx.get()), c.want) << c.what;
  }
}

TEST(FitRoadEndsBeforeNumbers, NothingWithoutAContextOrClassifier) {
  EXPECT_EQ(FitRoadEndsBeforeNumbers(nullptr), 0);
  auto line = CellFitLine(u"创业大选147号", {{3, {{u'选', 798}, {u'道', 782}}}}, kHintAddress);
  line->ctx->classifier = nullptr;
  EXPECT_EQ(FitRoadEndsBeforeNumbers(line->ctx.get(), MeasureScriptedCells), 0);
  EXPECT_EQ(PathText(line->ctx.get()), u"创业大选147号");
}

TEST(FitRoadEndsBeforeNumbers, NothingWhenTheGlyphsCannotBeMeasured) {
  auto line = CellFitLine(u"创业大选147号", {{3, {{u'选', 798}, {u'道', 782}}}}, kHintAddress);
  EXPECT_EQ(FitRoadEndsBeforeNumbers(line->ctx.get(), testsupport::MeasureNothing), 0);
  EXPECT_EQ(PathText(line->ctx.get()), u"创业大选147号");
}

}  // namespace
}  // namespace engine
