/*
 * Feeds made-up line profiles to the splitters that cut a block into bands or strips, and those
 * into pieces, and checks the ranges they leave in the shared work object. The same line arrays
 * stand for rows or for columns, depending on the splitter: SplitBlockIntoBands and
 * SplitStripIntoPieces take rows, the other two columns. A test therefore fills the profile along
 * the right axis, calls one splitter, then reads only as many ranges as the count it returned.
 */
#include "engine/image/band_segmentation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace engine {
namespace {

using RangeList = std::vector<std::pair<int, int>>;

std::unique_ptr<BinarizationWork> MakeWork(int w, int h) {
  auto work = std::make_unique<BinarizationWork>();
  work->width = w;
  work->height = h;
  return work;
}

// Profile line of text (strong steps, dark pixels) or of paper (flat, bright).
void TextProfileLine(BinarizationWork* work, int i) {
  work->lineSum[i] = 120;
  work->lineStep[i] = 120;
  work->lineDarkest[i] = 10;
  work->lineBrightest[i] = 250;
}
// Sets the same four values as TextProfileLine, so text laid over a paper line leaves nothing of
// the paper behind.
void PaperLine(BinarizationWork* work, int i) {
  work->lineSum[i] = 245;
  work->lineStep[i] = 2;
  work->lineDarkest[i] = 240;
  work->lineBrightest[i] = 250;
}

// The second number of a pair is one past the range's last line, so touching ranges share a
// number.
RangeList Rows(const BinarizationWork& work, int count) {
  RangeList out;
  for (int k = 0; k < count; ++k) out.emplace_back(work.rowStart[k], work.rowEnd[k]);
  return out;
}
RangeList Columns(const BinarizationWork& work, int count) {
  RangeList out;
  for (int k = 0; k < count; ++k) out.emplace_back(work.columnStart[k], work.columnEnd[k]);
  return out;
}

// The 400 rows exceed the 192 allowed, and so would halves of 200, so halving has to go on to
// about 100 rows.
TEST(BandSegmentation, LongBlockWithoutGapsIsHalvedToEvenBands) {
  auto work = MakeWork(600, 400);
  std::fill(work->lineStep, work->lineStep + 400, uint8_t{60});
  int count = -1;
  SplitBlockIntoBands(work.get(), &count);
  ASSERT_GT(count, 0);
  const RangeList bands = Rows(*work, count);
  int lowest = 1 << 30;
  for (const auto& [s, e] : bands) lowest = std::min(lowest, e - s);
  for (const auto& [s, e] : bands) {
    EXPECT_LE(e - s, 192);
    EXPECT_LE(e - s, 2 * lowest);
  }
  EXPECT_EQ(bands.front().first, 0);
  EXPECT_EQ(bands.back().second, 400);
  // Each band must start where the one before ends, or rows of text would be lost or binarized
  // twice.
  for (size_t k = 1; k < bands.size(); ++k) EXPECT_EQ(bands[k].first, bands[k - 1].second);
}

TEST(BandSegmentation, BlankRowNearTheTopIsCutOffTheFirstBand) {
  auto work = MakeWork(600, 120);
  std::fill(work->lineStep, work->lineStep + 120, uint8_t{60});
  work->lineStep[0] = work->lineStep[1] = work->lineStep[2] = 0;
  work->lineStep[13] = 0;  // 10 rows below the first text row (3)
  int count = 0;
  SplitBlockIntoBands(work.get(), &count);
  ASSERT_GT(count, 0);
  // Rows 3 to 12 are too thin a run to stay in the band, which starts just past the blank row 13.
  EXPECT_EQ(work->rowStart[0], 14);
}

TEST(BandSegmentation, BlankRowsBetweenLinesSeparateBands) {
  auto work = MakeWork(600, 150);
  std::fill(work->lineStep, work->lineStep + 150, uint8_t{60});
  // A step of 5 is not zero but still counts as blank, so faint noise between lines does not join
  // them.
  for (int r = 60; r < 70; ++r) work->lineStep[r] = 5;
  int count = 0;
  SplitBlockIntoBands(work.get(), &count);
  ASSERT_EQ(count, 2);
  EXPECT_EQ(work->rowStart[0], 0);
  EXPECT_EQ(work->rowEnd[0], 60);
  // The second band keeps one blank row, 69, above its text at 70, while the first ends right at
  // its last text row, 59.
  EXPECT_EQ(work->rowStart[1], 69);
  EXPECT_EQ(work->rowEnd[1], 150);
}

TEST(BandSegmentation, TooManyBandsReportNone) {
  const int h = 2400;
  auto work = MakeWork(600, h);
  // Every 26th row is blank, which makes over 90 runs of text; the count must then be 0, not a
  // list cut short.
  for (int r = 0; r < h; ++r) work->lineStep[r] = (r % 26 == 25) ? 0 : 60;
  int count = -1;
  SplitBlockIntoBands(work.get(), &count);
  EXPECT_EQ(count, 0);
}

TEST(BandSegmentation, StripsSplitAtBlankColumns) {
  auto work = MakeWork(200, 600);
  std::fill(work->lineStep, work->lineStep + 200, uint8_t{60});
  for (int c = 90; c < 100; ++c) work->lineStep[c] = 0;
  int count = 0;
  SplitBlockIntoStrips(work.get(), &count);
  ASSERT_EQ(count, 2);
  EXPECT_EQ(Columns(*work, count), (RangeList{{0, 90}, {99, 200}}));
}

TEST(BandSegmentation, BlankBandGivesNoPiece) {
  auto work = MakeWork(300, 30);
  for (int c = 0; c < 300; ++c) PaperLine(work.get(), c);
  // Starting both results at -1 shows that the zeros are written by the call.
  int count = -1;
  int reference = -1;
  SplitBandIntoPieces(work.get(), &count, &reference, 30);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(reference, 0);
}

TEST(BandSegmentation, ContinuousTextIsCutEveryBandHeight) {
  auto work = MakeWork(300, 30);
  for (int c = 0; c < 300; ++c) TextProfileLine(work.get(), c);
  int count = 0;
  int reference = 0;
  SplitBandIntoPieces(work.get(), &count, &reference, 30);
  ASSERT_EQ(count, 10);
  for (int k = 0; k < count; ++k) {
    EXPECT_EQ(work->columnStart[k], 30 * k);
    EXPECT_EQ(work->columnEnd[k], 30 * k + 30);
  }
  // This is the 120 that TextProfileLine writes, so the two have to change together.
  EXPECT_EQ(reference, 120);
}

TEST(BandSegmentation, SpeckBeforeAWideGapIsDropped) {
  auto work = MakeWork(300, 30);
  for (int c = 0; c < 300; ++c) PaperLine(work.get(), c);
  // The speck is the three columns from 140, with 57 blank columns after it, more than the band
  // height of 30.
  const std::pair<int, int> kText[] = {{0, 30}, {35, 65}, {70, 100}, {140, 143}, {200, 260}};
  for (const auto& [s, e] : kText) {
    for (int c = s; c < e; ++c) TextProfileLine(work.get(), c);
  }
  int count = 0;
  int reference = 0;
  SplitBandIntoPieces(work.get(), &count, &reference, 30);
  // Pieces after a gap start one paper column early, hence 34, 69 and 199. The last text then
  // spans 61 columns and is cut at 229; the 31 left stay whole, as a single column over the band
  // height makes no piece of its own.
  EXPECT_EQ(Columns(*work, count),
            (RangeList{{0, 30}, {34, 65}, {69, 100}, {199, 229}, {229, 260}}));
}

TEST(BandSegmentation, StripNeedsMoreThanTwentyFourInkedRows) {
  struct Case {
    int inkedRows;
    bool pieces;
  };
  // 24 and 25 stand on either side of the limit, so a change of one row in it fails here.
  const Case kCases[] = {{24, false}, {25, true}, {200, true}};
  for (const Case& c : kCases) {
    auto work = MakeWork(40, 300);
    for (int r = 0; r < 300; ++r) PaperLine(work.get(), r);
    for (int r = 50; r < 50 + c.inkedRows; ++r) TextProfileLine(work.get(), r);
    int count = -1;
    SplitStripIntoPieces(work.get(), &count, 40);
    EXPECT_EQ(count > 0, c.pieces) << c.inkedRows;
  }
}

TEST(BandSegmentation, StripPiecesRunFromTheBottomUpAndCoverTheText) {
  auto work = MakeWork(40, 300);
  for (int r = 0; r < 300; ++r) PaperLine(work.get(), r);
  for (int r = 20; r < 280; ++r) TextProfileLine(work.get(), r);
  int count = 0;
  SplitStripIntoPieces(work.get(), &count, 40);
  ASSERT_GT(count, 1);
  const RangeList pieces = Rows(*work, count);
  // The strip starts at the paper row just above the text, whose neighbour
  // below carries the first strong step.
  EXPECT_EQ(pieces.front().second, 280);
  EXPECT_EQ(pieces.back().first, 19);
  for (size_t k = 1; k < pieces.size(); ++k) {
    EXPECT_EQ(pieces[k].second, pieces[k - 1].first);  // listed upwards, touching
  }
  // Cut every 40 rows from the bottom; the short rest joins the top piece.
  for (size_t k = 0; k + 1 < pieces.size(); ++k) {
    EXPECT_EQ(pieces[k].second - pieces[k].first, 40);
  }
  // From 19 to 280 there are 261 rows: five pieces of 40 take 200, and the top one gets the other
  // 61, a full 40 and the rest of 21.
  EXPECT_LT(pieces.back().second - pieces.back().first, 80);
}

}  // namespace
}  // namespace engine
