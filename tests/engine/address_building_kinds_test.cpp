/*
 * Checks how FitBuildingKindWords mends the word that ends a building's name. Each case gives a
 * line, glyph fits by cell index, a field hint and the text wanted, where a lower fit is better.
 * The shared helpers do the running and comparing.
 */
#include "engine/fields/second_pass/address_building_kinds.h"

#include <gtest/gtest.h>

#include "engine/core/text_vocabulary.h"
#include "tests/engine/address_cell_fit_fixture.h"

namespace engine {
namespace {

using testsupport::CellFitCase;

TEST(FitBuildingKindWords, TheEndOfABuildingNameTakesTheKindWordItsGlyphsFit) {
  // In the first case cells 6 and 7, 放 and 日, take 技 at 500 and 园 at 450, which completes 科技园. The
  // last four must stay as they are.
  const CellFitCase kCases[] = {
      {"a three-character kind", u"88号财富科放日15楼", {{6, {{u'技', 500}}}, {7, {{u'园', 450}}}}, kHintAddress,
       u"88号财富科技园15楼"},
      {"two kinds that fit alike: the more common", u"119号中心大戠28楼", {{7, {{u'院', 480}, {u'厦', 500}}}},
       kHintAddress, u"119号中心大厦28楼"},
      {"one beyond the margin", u"119号中心大戠28楼", {{7, {{u'厦', 750}}}}, kHintAddress, u"119号中心大戠28楼"},
      {"a name that ends in a kind already", u"88号国际广场", {{5, {{u'大', 200}}}, {6, {{u'厦', 200}}}},
       kHintAddress, u"88号国际广场"},
      {"no house number before it", u"财富科放日15楼", {{3, {{u'技', 500}}}, {4, {{u'园', 450}}}}, kHintAddress,
       u"财富科放日15楼"},
      {"a company line", u"88号财富科放日15楼", {{6, {{u'技', 500}}}, {7, {{u'园', 450}}}}, kHintCompany,
       u"88号财富科放日15楼"},
  };
  testsupport::ExpectCellFits(FitBuildingKindWords, kCases);
}

TEST(FitBuildingKindWords, NothingWithoutAContextClassifierOrMeasure) {
  testsupport::ExpectNoFitWithoutMeasures(
      FitBuildingKindWords,
      {"a three-character kind", u"88号财富科放日15楼", {{6, {{u'技', 500}}}, {7, {{u'园', 450}}}}, kHintAddress, u""});
}

}  // namespace
}  // namespace engine
