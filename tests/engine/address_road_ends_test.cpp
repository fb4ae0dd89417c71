#include "engine/fields/second_pass/address_road_ends.h"

#include <gtest/gtest.h>

#include "engine/core/text_vocabulary.h"
#include "tests/engine/address_cell_fit_fixture.h"

namespace engine {
namespace {

using testsupport::CellFitCase;

TEST(FitRoadEndsBeforeNumbers, TheCharacterBeforeAHouseNumberTakesTheRoadWordItsGlyphFits) {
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

}  // namespace
}  // namespace engine
