/*
 * Runs FitAddressPlaceNames over short scripted Chinese lines and compares the text left on the
 * line's path with the wanted one. A fit is a distance, so a smaller number means the glyph looks
 * more like the character. CellFitLine takes its fits by the cell's index in the text, while
 * DrawnCellLine takes them by width in columns, which lets a test script a glyph that exists once
 * two cells are joined. MeasureScriptedCells hands these numbers to the function, which edits the
 * line in place, so the path must be read after the call.
 */
#include "engine/fields/second_pass/address_place_names.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/text_vocabulary.h"
#include "tests/engine/address_cell_fit_fixture.h"

namespace engine {
namespace {

using testsupport::CellFit;
using testsupport::CellFitCase;
using testsupport::CellFitLine;
using testsupport::MeasureScriptedCells;
using testsupport::PathText;

TEST(FitAddressPlaceNames, AMisreadPlaceTakesTheNameItsGlyphsFit) {
  // The second and third rows script no distance for 郊, the character read. They hold the limit
  // for 鄞 between 700, which is taken, and 800, which is not. In the last row 巾 fits 400 better
  // than 中, yet 中原区 is already a place and stays.
  const CellFitCase kCases[] = {
      {"a character the glyph fits better", u"宁波市郊州区", {{3, {{u'郊', 500}, {u'鄞', 400}}}}, kHintAddress,
       u"宁波市鄞州区"},
      {"one fitting worse within the margin", u"宁波市郊州区", {{3, {{u'鄞', 700}}}}, kHintAddress,
       u"宁波市鄞州区"},
      {"one beyond the margin", u"宁波市郊州区", {{3, {{u'鄞', 800}}}}, kHintAddress, u"宁波市郊州区"},
      {"a slot opening after a letter", u"宁波市l郊州区", {{4, {{u'郊', 500}, {u'鄞', 400}}}}, kHintAddress,
       u"宁波市l鄞州区"},
      {"a slot running through a digit", u"宁波市郊8州区", {{3, {{u'郊', 500}, {u'鄞', 400}}}},
       kHintAddress, u"宁波市郊8州区"},
      {"a lone letter inside a slot", u"济南市历F区", {{4, {{u'F', 500}, {u'下', 400}}}}, kHintAddress,
       u"济南市历下区"},
      {"a company line", u"宁波市郊州区", {{3, {{u'郊', 500}, {u'鄞', 400}}}}, kHintCompany, u"宁波市郊州区"},
      {"a place name read is kept", u"郑州市中原区", {{3, {{u'中', 700}, {u'巾', 300}}}}, kHintAddress,
       u"郑州市中原区"},
  };
  testsupport::ExpectCellFits(FitAddressPlaceNames, kCases);
}

// 玄 fits 200 better than 大 in both 大武 rows, but a place name needs its level character too. With 区
// at 500, 100 behind 医, both characters change. At 800 it is 400 behind, the slot does not close,
// and 大 stays as well.
TEST(FitAddressPlaceNames, ALevelCharacterReadAsALookAlikeEndsTheSlot) {
  struct Case {
    const char* what;
    std::u16string text;
    int districtMark;  // the distance of 区 from the glyph read 医
    std::u16string want;
  };
  const Case kCases[] = {
      {"区 close to the reading", u"江苏省大武医", 500, u"江苏省玄武区"},
      {"区 far from it", u"江苏省大武医", 800, u"江苏省大武医"},
      {"only the level misread", u"江苏省玄武医", 500, u"江苏省玄武区"},
  };
  for (const Case& c : kCases) {
    const std::map<int, CellFit> fits = {{3, {{u'大', 600}, {u'玄', 400}}},
                                         {5, {{u'医', 400}, {u'区', c.districtMark}}}};
    auto line = CellFitLine(c.text, fits, kHintAddress);
    FitAddressPlaceNames(line->ctx.get(), MeasureScriptedCells);
    EXPECT_EQ(PathText(line->ctx.get()), c.want) << c.what;
  }
}

// 县 at 680 is 20 nearer than 区 at 700, so trying just the nearest level character would find no
// place and leave 燃 standing.
TEST(FitAddressPlaceNames, AMisreadLevelIsTriedAsEveryLevelItsGlyphFits) {
  // the glyph read 燃 fits 县 a little better than 区, but only 玄武区 is a place
  const std::map<int, CellFit> fits = {{5, {{u'燃', 400}, {u'县', 680}, {u'区', 700}}}};
  auto line = CellFitLine(u"江苏省玄武燃", fits, kHintAddress);
  FitAddressPlaceNames(line->ctx.get(), MeasureScriptedCells);
  EXPECT_EQ(PathText(line->ctx.get()), u"江苏省玄武区");
}

TEST(FitAddressPlaceNames, ARoadNameIsFittedUnlessItIsAWord) {
  // 科技 is a word of the list; the table holds 和平路 and 科教路 is no road of it
  const testsupport::WordList words({u"科技"});
  struct Case {
    const char* what;
    std::u16string text;
    std::map<int, CellFit> fits;
    std::u16string want;
  };
  // 和 and 平 are each 100 worse than the characters read in the first row and still win, since they
  // make a road of the table. In the second they are 200 better and lose, because 科技 is in the
  // word list.
  const Case kCases[] = {
      {"a road name misread", u"徐汇区泰夺路", {{3, {{u'泰', 500}, {u'和', 600}}}, {4, {{u'夺', 500}, {u'平', 600}}}},
       u"徐汇区和平路"},
      {"a road named by a word", u"徐汇区科技路", {{3, {{u'科', 500}, {u'和', 300}}}, {4, {{u'技', 500}, {u'平', 300}}}},
       u"徐汇区科技路"},
  };
  for (const Case& c : kCases) {
    auto line = CellFitLine(c.text, c.fits, kHintAddress);
    // The context keeps a plain pointer to the list, so the list is declared outside the loop and
    // outlives each line.
    line->ctx->chineseLexicon = &words.lexicon;
    FitAddressPlaceNames(line->ctx.get(), MeasureScriptedCells);
    EXPECT_EQ(PathText(line->ctx.get()), c.want) << c.what;
  }
}

TEST(FitAddressPlaceNames, ALeftStrokeReadAsALetterIsJoinedWhenThePlaceThenFits) {
  // 鄞 cut into "f" and 郊; the other cells 21..27 columns wide (pitch 23)
  struct Case {
    const char* what;
    int letterStart;  // the letter's first column; the rest starts at 71
    CellFit joined;   // the fit of the joined glyph (columns letterStart..89)
    std::u16string want;
  };
  // Joined from column 66 the glyph is 24 columns wide, about the pitch of 23; from column 60 it
  // is 30 and is refused with the very same distances.
  const Case kCases[] = {
      {"joined within the pitch", 66, {{u'郊', 700}, {u'鄞', 200}}, u"宁波市鄞州区"},
      {"the joined glyph fits no place better", 66, {{u'郊', 300}}, u"宁波市f郊州区"},
      {"the two wider than the pitch", 60, {{u'郊', 700}, {u'鄞', 200}}, u"宁波市f郊州区"},
  };
  for (const Case& c : kCases) {
    // The ink of f stays on columns 66..70 in each row. The row starting at 60 therefore differs
    // by its cell bounds, not by its ink.
    const std::vector<testsupport::DrawnCell> cells = {
        {u'宁', 0, 20, {{0, 20}}},       {u'波', 21, 42, {{21, 42}}},   {u'市', 43, c.letterStart - 1, {{43, 59}}},
        {u'f', c.letterStart, 70, {{66, 70}}}, {u'郊', 71, 89, {{71, 89}}}, {u'州', 90, 115, {{90, 115}}},
        {u'区', 116, 142, {{116, 142}}}};
    // Keys are widths in columns, so no two glyphs here may share one. 鄞 scores 800 in the 19
    // columns of 郊 alone and can win through the joined entry, where it scores 200.
    const std::map<int, CellFit> fits = {{21, {{u'宁', 300}}},
                                         {22, {{u'波', 300}}},
                                         {c.letterStart - 43, {{u'市', 300}}},
                                         {19, {{u'郊', 300}, {u'鄞', 800}}},
                                         {26, {{u'州', 300}}},
                                         {27, {{u'区', 300}}},
                                         {90 - c.letterStart, c.joined}};
    auto line = testsupport::DrawnCellLine(cells, 143, fits, kHintAddress);
    FitAddressPlaceNames(line->ctx.get(), MeasureScriptedCells);
    EXPECT_EQ(PathText(line->ctx.get()), c.want) << c.what;
  }
}

TEST(FitAddressPlaceNames, NothingWithoutAContextClassifierOrMeasure) {
  testsupport::ExpectNoFitWithoutMeasures(
      FitAddressPlaceNames,
      {"a misread place", u"宁波市郊州区", {{3, {{u'郊', 500}, {u'鄞', 400}}}}, kHintAddress, u""});
}

}  // namespace
}  // namespace engine
