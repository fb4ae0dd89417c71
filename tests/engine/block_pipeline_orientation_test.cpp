// The orientation step of the block pipeline on a rendered card photo run
// through corners, warp, page stages and layout: an undecided vote ends the
// block step with -9, and the driver then reads the page as it lies; a vote of 180 becomes the text orientation, the blocks are
// turned and their lines found again, and the first pass writes the text.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/process_state.h"
#include "engine/core/work_buffer.h"
#include "engine/fields/block_pipeline.h"
#include "engine/fields/page_layout_step.h"
#include "engine/fields/recognize_card.h"
#include "engine/fields/recognizer_storage.h"
#include "engine/image/card_corners.h"
#include "engine/image/warp.h"
#include "tests/engine/scripted_cells.h"
#include "tests/support/card_renderer.h"

namespace engine {
namespace {

using testsupport::Reader;
using testsupport::ScriptedCells;
using testsupport::ScriptedReading;

struct LaidOutCard {
  testsupport::RenderedCard card;
  std::vector<uint8_t> work = std::vector<uint8_t>(kWorkBufferBytes, 0);
  std::unique_ptr<RecognizerStorage> ctx = std::make_unique<RecognizerStorage>();
  PageGeometry geometry{};
  int laidOut = 0;

  explicit LaidOutCard(uint32_t seed, bool english = false) {
    testsupport::CardRenderOptions options;
    options.seed = seed;
    options.english = english;
    card = testsupport::RenderCard(options);
    int rows = testsupport::kPreviewRows, cols = testsupport::kPreviewCols;
    cardCornerPoints found{};
    DetectCardCorners(card.preview.data(), &rows, &cols, &found);
    if (!card.grey.empty()) std::memcpy(work.data() + kFullPageOffset, card.grey.data(), card.grey.size());
    rows = testsupport::kPhotoRows;
    cols = testsupport::kPhotoCols;
    const int warped = NormalizeCardImage(work.data() + kFullPageOffset, &rows, &cols);
    ResetStoredCardQuad();
    PageLayoutInput input{};
    laidOut = RunPageLayoutStep(ctx.get(), work.data(), cols, rows, warped > 0 ? 1 : 0, &geometry, &input);
  }
  int Run() { return RecognizeBlocks(ctx.get(), work.data() + kFullPageOffset, &geometry); }
  // Reads the whole page of cols x rows in the work buffer, as the driver does.
  int RunWholePage(int cols, int rows) {
    InputData handle{};
    handle.pGlobal = ctx.get();
    handle.work = work.data();
    handle.cols = cols;
    handle.rows = rows;
    RecognitionResult result{};
    return RecognizeCardImage(&handle, &result);
  }
  // Turns the page of cols x rows in the work buffer a quarter turn
  // clockwise, into a page of rows x cols.
  void TurnPage(int cols, int rows) {
    uint8_t* page = work.data() + kFullPageOffset;
    const std::vector<uint8_t> lying(page, page + static_cast<size_t>(cols) * rows);
    for (int r = 0; r < cols; ++r) {
      for (int c = 0; c < rows; ++c) page[static_cast<size_t>(r) * rows + c] = lying[static_cast<size_t>(rows - 1 - c) * cols + r];
    }
  }
};

TEST(BlockPipelineOrientation, NoReadableTextEndsTheCardWithMinus9) {
  LaidOutCard f(1);
  ASSERT_EQ(f.laidOut, 1);
  ScriptedCells nothing;  // every reading refused
  EXPECT_EQ(f.Run(), -9);
  EXPECT_LT(f.ctx->orientationResult, 0);
  EXPECT_GT(f.ctx->textLineCount, 0);  // the lines were found; no word voted
}

TEST(BlockPipelineOrientation, VoteOf180TurnsTheBlocksAndFindsTheLinesAgain) {
  LaidOutCard f(1);
  ASSERT_EQ(f.laidOut, 1);
  ScriptedCells s;
  // Every box reads as a strong 'R' turned by 180 degrees, and as a letter
  // without an up and down at 0, which the first pass reads after the turn.
  for (int angle : {90, 270}) s.Add(ScriptedReading{Reader::kCell, -1, -1, angle, u'R', 10});
  s.Add(ScriptedReading{Reader::kCell, -1, -1, 0, u'o', 90});
  s.Add(ScriptedReading{Reader::kCell, -1, -1, 180, u'R', 95});
  TextOrientation = 0;
  const int result = f.Run();
  EXPECT_EQ(result, 1);
  EXPECT_EQ(f.ctx->orientationResult, 180);
  EXPECT_EQ(TextOrientation, 180);
  EXPECT_GT(f.ctx->textLineCount, 0);
  EXPECT_GT(f.ctx->blockTextLength, 0);  // the first pass read the turned lines
  TextOrientation = 0;
}

TEST(BlockPipelineOrientation, TheDriverReadsAnUndecidedPageAsItLies) {
  LaidOutCard f(1);
  ASSERT_EQ(f.laidOut, 1);
  // Every box reads as an 'o' at every angle: no word tells up from down.
  ScriptedCells s;
  s.Add(ScriptedReading{Reader::kCell, -1, -1, -1, u'o', 90});
  ASSERT_EQ(f.Run(), -9);  // the block step alone cannot settle it
  TextOrientation = 90;
  const int rc = f.RunWholePage(f.geometry.pageCols, f.geometry.pageRows);
  EXPECT_NE(rc, -9);
  EXPECT_EQ(f.ctx->orientationResult, 0);
  EXPECT_EQ(TextOrientation, 0);
  EXPECT_GT(f.ctx->blockTextLength, 0);  // the first pass read the page upright
  TextOrientation = 0;
}

TEST(BlockPipelineOrientation, AnUndecidedPageWhoseLinesRunUpItAsksForAQuarterTurn) {
  LaidOutCard f(1);
  ASSERT_EQ(f.laidOut, 1);
  // The card's page turned by a quarter into a standing page: its lines run
  // up the page, as a standing card's do once warped onto the page.
  const int cols = f.geometry.pageCols, rows = f.geometry.pageRows;
  f.TurnPage(cols, rows);
  ScriptedCells s;
  s.Add(ScriptedReading{Reader::kCell, -1, -1, -1, u'o', 90});  // no word tells up from down
  TextOrientation = 0;
  EXPECT_EQ(f.RunWholePage(rows, cols), -1);
  EXPECT_EQ(TextOrientation, 90);  // the driver reads the page again turned by a quarter
  TextOrientation = 0;
}

// A quarter turn voted on a lying page whose blocks stand: layout cut a
// standing card's lines into blocks fitted to its large print and lost or
// merged the small lines, so the driver asks for the whole page turned by a
// quarter instead of reading the turned blocks, with few words found or a
// whole card's. On a page already standing (the caller's second attempt) the
// blocks are read as they voted.
TEST(BlockPipelineOrientation, AQuarterVoteOnStandingBlocksOfALyingPageAsksForAQuarterTurn) {
  struct Case {
    const char* name;
    bool english;   // English seed 6: a standing card lying on the page
    int paperFrom;  // columns from here on papered over (cols: none)
    bool turnPage;  // the page turned into a standing one first
    bool sentBack;  // the step fails asking for a quarter turn, blocks unread
  };
  const Case kCases[] = {{"a few standing words on a lying page", true, 800, false, true},
                         {"a standing card's words on a lying page", true, 1600, false, true},
                         {"a lying card on a standing page", false, 1600, true, false}};
  for (const Case& c : kCases) {
    LaidOutCard f(c.english ? 6 : 1, c.english);
    int cols = 1600, rows = 960;
    uint8_t* page = f.work.data() + kFullPageOffset;
    // The page as the warp makes it, straightened from the found corners.
    std::memcpy(page, f.card.expectedPage.data(), f.card.expectedPage.size());
    f.work[kPreprocessedFlagOffset] = 1;
    for (int r = 0; r < rows && c.paperFrom < cols; ++r) {
      std::memset(page + static_cast<size_t>(r) * cols + c.paperFrom, page[0], cols - c.paperFrom);
    }
    if (c.turnPage) {
      f.TurnPage(cols, rows);
      std::swap(cols, rows);
    }
    ScriptedCells s;
    // Every box reads as a strong 'R' turned by a quarter, weak otherwise.
    for (int angle : {0, 180, 270}) s.Add(ScriptedReading{Reader::kCell, -1, -1, angle, u'R', 10});
    s.Add(ScriptedReading{Reader::kCell, -1, -1, 90, u'R', 95});
    TextOrientation = 0;
    const int rc = f.RunWholePage(cols, rows);
    const bool blocksRead = s.calls(Reader::kFull) > 0;  // the first pass ran
    EXPECT_EQ(rc == -1 && TextOrientation == 90 && !blocksRead, c.sentBack) << c.name;
    TextOrientation = 0;
  }
}

}  // namespace
}  // namespace engine
