/*
 * Checks RecutBuildingNameAtPitch on drawn lines whose building name was cut across its
 * characters. RecutLine puts a run of cells between a fixed start and 大厦, and the scripted measure
 * answers by the width of a strip, so a fit counts only if the new cuts give that width. One test
 * compares the resulting text, the other the columns of the new cells.
 */
#include "engine/fields/second_pass/address_building_recut.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/text_vocabulary.h"
#include "tests/engine/address_cell_fit_fixture.h"

namespace engine {
namespace {

using testsupport::CellFit;
using testsupport::DrawnCell;
using testsupport::MeasureScriptedCells;
using testsupport::PathText;

// "路12" then the cells: the characters 30 columns apart, the digits 15; fits
// by strip width (the width-30 strip answers every 30-column cell).
std::unique_ptr<testsupport::LineFixture> RecutLine(const std::vector<DrawnCell>& run,
                                                    const std::map<int, CellFit>& fits, int field) {
  std::vector<DrawnCell> cells = {{u'路', 0, 29, {{3, 26}}}, {u'1', 30, 44, {{35, 40}}}, {u'2', 45, 59, {{49, 55}}}};
  // A run has to fill columns 60 to 149, between the 2 that ends at 59 and the 大 that starts at
  // 150.
  cells.insert(cells.end(), run.begin(), run.end());
  cells.push_back({u'大', 150, 179, {{153, 176}}});
  cells.push_back({u'厦', 180, 209, {{183, 206}}});
  std::map<int, CellFit> scripted = fits;
  // Insertion adds to what a case has scripted for width 30, such as 富 in the second case, instead
  // of replacing it.
  scripted[30].insert({{u'路', 300}, {u'大', 300}, {u'厦', 300}});
  return testsupport::DrawnCellLine(cells, 210, scripted, field);
}

TEST(RecutBuildingNameAtPitch, ARunCutAcrossTheCharactersAfterTheNumberIsCutAtThePitch) {
  const testsupport::WordList words({u"和平", u"财富"});
  // 财 (a narrow left part apart) and 富 cut as "7" and one wide cell
  const std::vector<DrawnCell> afterMark = {{u'号', 60, 89, {{63, 86}}},
                                            {u'7', 90, 100, {{93, 99}}},
                                            {u'懦', 101, 149, {{102, 116}, {123, 146}}}};
  // 号 and the name cut into two wide cells
  const std::vector<DrawnCell> markJoined = {{u'取', 60, 106, {{63, 86}, {93, 99}, {102, 116}}},
                                             {u'惴', 107, 149, {{123, 146}}}};
  // the same, the last character's ink stopping a third of a pitch short
  const std::vector<DrawnCell> markJoinedShort = {{u'取', 60, 106, {{63, 86}, {93, 99}, {102, 116}}},
                                                  {u'惴', 107, 149, {{123, 143}}}};
  // letters and digits as narrow as they are: no wide cell
  const std::vector<DrawnCell> narrow = {{u'号', 60, 89, {{63, 86}}},
                                         {u'B', 90, 104, {{93, 101}}},
                                         {u'1', 105, 119, {{108, 112}}},
                                         {u'懦', 120, 149, {{123, 146}}}};
  struct Case {
    const char* what;
    const std::vector<DrawnCell>& run;
    std::map<int, CellFit> fits;
    int field;
    std::u16string want;
  };
  // The map keys are cell widths. In the first case 7 and 懦 are 11 and 49 columns wide; cut again,
  // the same 60 columns become 财 with 31 and 富 with 29. Where 号 is joined on, 47 + 43 columns
  // become 32 + 28 + 30. With the new cells at 850 instead of 500, the old cut stays.
  const Case kCases[] = {
      {"after 号", afterMark, {{11, {{u'7', 700}}}, {49, {{u'懦', 600}}}, {31, {{u'财', 500}}}, {29, {{u'富', 500}}}},
       kHintAddress, u"路12号财富大厦"},
      {"号 joined to the name", markJoined,
       {{47, {{u'取', 700}}}, {43, {{u'惴', 650}}}, {32, {{u'号', 450}}}, {28, {{u'财', 500}}}, {30, {{u'富', 500}}}},
       kHintAddress, u"路12号财富大厦"},
      {"its ink short of the run's cells", markJoinedShort,
       {{47, {{u'取', 700}}}, {43, {{u'惴', 650}}}, {31, {{u'号', 450}}}, {27, {{u'财', 500}}}, {32, {{u'富', 500}}}},
       kHintAddress, u"路12号财富大厦"},
      {"the new cells fit the word too ill", afterMark,
       {{11, {{u'7', 700}}}, {49, {{u'懦', 600}}}, {31, {{u'财', 850}}}, {29, {{u'富', 850}}}}, kHintAddress,
       u"路12号7懦大厦"},
      {"no wide cell", narrow, {{31, {{u'财', 300}}}, {29, {{u'富', 300}}}}, kHintAddress, u"路12号B1懦大厦"},
      {"a company line", afterMark,
       {{11, {{u'7', 700}}}, {49, {{u'懦', 600}}}, {31, {{u'财', 500}}}, {29, {{u'富', 500}}}}, kHintCompany,
       u"路12号7懦大厦"},
  };
  for (const Case& c : kCases) {
    // The recut changes the line's path in place, so each case builds its own line.
    auto line = RecutLine(c.run, c.fits, c.field);
    line->ctx->chineseLexicon = &words.lexicon;
    RecutBuildingNameAtPitch(line->ctx.get(), MeasureScriptedCells);
    EXPECT_EQ(PathText(line->ctx.get()), c.want) << c.what;
  }
}

TEST(RecutBuildingNameAtPitch, NewCellsTakeTheColumnsBetweenTheCharacters) {
  const testsupport::WordList words({u"财富"});
  auto line = RecutLine({{u'号', 60, 89, {{63, 86}}}, {u'7', 90, 100, {{93, 99}}},
                         {u'懦', 101, 149, {{102, 116}, {123, 146}}}},
                        {{11, {{u'7', 700}}}, {49, {{u'懦', 600}}}, {31, {{u'财', 500}}}, {29, {{u'富', 500}}}},
                        kHintAddress);
  line->ctx->chineseLexicon = &words.lexicon;
  // The assertion also guards the indexes below: 路, 1, 2 and 号 are items 0 to 3, so the two new
  // cells are items 4 and 5.
  ASSERT_EQ(RecutBuildingNameAtPitch(line->ctx.get(), MeasureScriptedCells), 1);
  // The old border between columns 100 and 101 ran through 财. The new one, after column 120, lies
  // in the blank between the ink ending at 116 and the ink starting at 123, and the cells meet
  // without gap or overlap.
  EXPECT_EQ(line->ctx->path.items[4].startColumn, 90);
  EXPECT_EQ(line->ctx->path.items[4].endColumn, 120);
  EXPECT_EQ(line->ctx->path.items[5].startColumn, 121);
  EXPECT_EQ(line->ctx->path.items[5].endColumn, 149);
}

}  // namespace
}  // namespace engine
