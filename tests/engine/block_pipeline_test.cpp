/*
 * Runs the block step on rendered cards whose ink mask is known and checks the binary images it
 * leaves in the work buffer. A fixture puts the page inside that buffer and lists blocks in
 * reduced-page coordinates; PrepareBlockLines then maps region and blocks to full-page pixels and
 * gives the blocks their images. Images and scratch share the buffer with the page, so several
 * tests copy the page beforehand and compare it afterwards. Other cases take their blocks from the
 * layout step, overfill the buffer or leave inputs out.
 */
#include "engine/fields/block_pipeline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/core/work_buffer.h"
#include "engine/fields/page_layout_step.h"
#include "engine/fields/recognizer_storage.h"
#include "engine/image/block_scratch.h"
#include "tests/support/card_renderer.h"

namespace engine {
namespace {

constexpr int kFactor = 5;
constexpr int kPipelinePageCols = testsupport::kPageCols;
constexpr int kPipelinePageRows = testsupport::kPageRows;

// The engine's work buffer with a rendered card's page at kFullPageOffset, and a
// context whose region and blocks are given on the page reduced by 5, as layout
// leaves them.
struct PipelineFixture {
  testsupport::RenderedCard card;
  // The nonzero fill gives the later check for cleared scratch cells its meaning: cells that were
  // not cleared would still hold 0xA5.
  std::vector<uint8_t> work = std::vector<uint8_t>(kWorkBufferBytes, 0xA5);
  std::unique_ptr<RecognizerStorage> ctx = std::make_unique<RecognizerStorage>();
  PageGeometry geometry{};

  explicit PipelineFixture(uint32_t seed) {
    testsupport::CardRenderOptions options;
    options.seed = seed;
    options.noDegradation = true;
    card = testsupport::RenderCard(options);
    std::copy(card.expectedPage.begin(), card.expectedPage.end(), work.begin() + kFullPageOffset);
    ctx->work = work.data();
    // An offset from work, not a pointer. It marks the first byte behind the page, and the dense
    // card test adds it to work.data().
    ctx->workEnd = kFullPageOffset + kPipelinePageCols * kPipelinePageRows;
    InitPageGeometry(&geometry, kPipelinePageCols, kPipelinePageRows);
    // LineBlocks and the tests divide page positions by this same factor, so blocks map back to
    // their place only while both agree.
    geometry.factor = kFactor;
    geometry.reducedCols = kPipelinePageCols / kFactor;
    geometry.reducedRows = kPipelinePageRows / kFactor;
  }
  // Points into the live buffer, so a test that looks for overwriting must copy the page before
  // the call.
  const uint8_t* Page() const { return work.data() + kFullPageOffset; }
  void Region(int x0, int x1, int y0, int y1) {
    ctx->region = TextBox{static_cast<int16_t>(x0), static_cast<int16_t>(x1),
                          static_cast<int16_t>(y0), static_cast<int16_t>(y1)};
  }
  // The pixels stay null until PrepareBlockLines supplies an image. The block list holds pointers,
  // entry i pointing at record i.
  void AddBlock(int x0, int x1, int y0, int y1) {
    const int i = ctx->blockCount;
    ctx->blockRecords[i] = TextBlock{nullptr, static_cast<int16_t>(x0), static_cast<int16_t>(x1),
                                     static_cast<int16_t>(y0), static_cast<int16_t>(y1), 0};
    ctx->blocks[i] = &ctx->blockRecords[i];
    ctx->blockCount = i + 1;
  }
  // One block per truth line, in reduced-page pixels around the line.
  void LineBlocks() {
    // The limits start inverted so that the first line's block sets all four.
    int rx0 = kPipelinePageCols, rx1 = 0, ry0 = kPipelinePageRows, ry1 = 0;
    for (const testsupport::TruthLine& l : card.lines) {
      // A line from x 112 to 500 gives (112 - 12) / 5 = 20 and (500 + 12) / 5 + 1 = 103. Division
      // rounds down, so the far edge gets one column more; the clamps keep the box one pixel
      // inside the reduced page.
      const int x0 = std::max(1, (l.x0 - 12) / kFactor);
      const int x1 = std::min(kPipelinePageCols / kFactor - 2, (l.x1 + 12) / kFactor + 1);
      const int y0 = std::max(1, (l.y0 - 10) / kFactor);
      const int y1 = std::min(kPipelinePageRows / kFactor - 2, (l.y1 + 10) / kFactor + 1);
      AddBlock(x0, x1, y0, y1);
      rx0 = std::min(rx0, x0);
      rx1 = std::max(rx1, x1);
      ry0 = std::min(ry0, y0);
      ry1 = std::max(ry1, y1);
    }
    Region(rx0, rx1, ry0, ry1);
  }
};

// Share of a block's pixels whose binary class matches the ink mask at the same
// page position, within one pixel at the mask's ink edges.
double BlockAgreement(const PipelineFixture& f, const TextBlock& b) {
  // Block edges are exclusive: x0 = 10 and x1 = 31 leave columns 11 to 30, so w is 20. The image
  // rows are packed w bytes apart.
  const int w = b.x1 - b.x0 - 1;
  const int h = b.y1 - b.y0 - 1;
  // Mapped block coordinates count from the region's corner, so both offsets are needed to reach
  // the page; the 1 steps over the exclusive edge.
  const int px0 = f.ctx->region.x0 + b.x0 + 1;
  const int py0 = f.ctx->region.y0 + b.y0 + 1;
  auto maskInk = [&](int r, int c) {
    return f.card.inkMask[static_cast<size_t>(py0 + r) * kPipelinePageCols + px0 + c] == 0;
  };
  size_t agree = 0;
  for (int r = 0; r < h; ++r) {
    for (int c = 0; c < w; ++c) {
      const bool ink = b.pixels[r * w + c] == 0;
      bool ok = false;
      for (int dr = -1; dr <= 1 && !ok; ++dr) {
        for (int dc = -1; dc <= 1 && !ok; ++dc) {
          const int rr = r + dr;
          const int cc = c + dc;
          // A pixel passes when one of up to nine mask pixels inside the block has its class. A
          // stroke edge shifted by one pixel passes, while a speck in the middle of blank paper
          // fails.
          ok = (dr == 0 && dc == 0 && maskInk(r, c) == ink) ||
               (rr >= 0 && cc >= 0 && rr < h && cc < w && maskInk(rr, cc) == ink);
        }
      }
      agree += ok;
    }
  }
  return static_cast<double>(agree) / (w * h);
}

TEST(BlockPipeline, MapsExtractsAndBinarisesTheBlocksOfACard) {
  PipelineFixture f(2);
  f.LineBlocks();
  const std::vector<uint8_t> page(f.Page(), f.Page() + kPipelinePageCols * kPipelinePageRows);
  ASSERT_EQ(PrepareBlockLines(f.ctx.get(), f.Page(), &f.geometry), 1);
  EXPECT_EQ(f.ctx->blocksMapped, 1);
  ASSERT_GE(f.ctx->blockCount, 1);
  const TextBlock* first = f.ctx->blocks[0];
  EXPECT_EQ(f.ctx->curBlockWidth, first->x1 - first->x0 - 1);
  EXPECT_EQ(f.ctx->curBlockHeight, first->y1 - first->y0 - 1);

  // Scratch behind the first block's binary image; its cells cleared.
  uint8_t* scratch = BlockScratchStart(f.ctx.get());
  ASSERT_NE(scratch, nullptr);
  // The scratch starts at the image's size rounded up to a multiple of 4: an image of 21 by 10
  // takes 210 bytes, so the scratch would start 212 behind its first pixel.
  EXPECT_EQ(scratch, first->pixels + ((f.ctx->curBlockWidth * f.ctx->curBlockHeight + 3) & ~3));
  EXPECT_EQ(reinterpret_cast<uint8_t*>(f.ctx->cells), scratch + kScratchCellsOffset);
  EXPECT_TRUE(std::all_of(scratch + kScratchCellsOffset,
                          scratch + kScratchCellsOffset + kScratchCellsBytes,
                          [](uint8_t v) { return v == 0; }));
  // On this card the whole scratch has to end before the page begins.
  EXPECT_LE(scratch + kBlockScratchBytes, f.work.data() + kFullPageOffset);

  EXPECT_TRUE(std::equal(page.begin(), page.end(), f.Page()));  // the page is intact
  for (int i = 0; i < f.ctx->blockCount; ++i) {
    EXPECT_GE(BlockAgreement(f, *f.ctx->blocks[i]), 0.97) << "block " << i;
  }
}

// A dense card whose block images and scratch do not fit in front of the page:
// they are laid out behind it, and the page is read intact.
TEST(BlockPipeline, DenseCardLeavesThePageIntact) {
  PipelineFixture f(1);
  f.Region(0, kPipelinePageCols / kFactor, 0, kPipelinePageRows / kFactor);
  // Six strips that share their edges, rows 4 to 34, 34 to 64 and so on to 184. Five times larger
  // on the page, each needs roughly 1560 * 150 = 234,000 bytes.
  for (int k = 0; k < 6; ++k) f.AddBlock(4, 316, 4 + 30 * k, 34 + 30 * k);
  const std::vector<uint8_t> page(f.Page(), f.Page() + kPipelinePageCols * kPipelinePageRows);
  ASSERT_EQ(PrepareBlockLines(f.ctx.get(), f.Page(), &f.geometry), 1);
  EXPECT_TRUE(std::equal(page.begin(), page.end(), f.Page()));
  EXPECT_GE(f.ctx->blocks[f.ctx->blockCount - 1]->pixels, f.work.data() + f.ctx->workEnd);
  for (int i = 0; i < f.ctx->blockCount; ++i) {
    const TextBlock& b = *f.ctx->blocks[i];
    const int n = (b.x1 - b.x0 - 1) * (b.y1 - b.y0 - 1);
    EXPECT_TRUE(std::all_of(b.pixels, b.pixels + n, [](uint8_t v) { return v == 0 || v == 255; }));
  }
}

TEST(BlockPipeline, CardFittingNowhereFailsWithoutTouchingThePage) {
  PipelineFixture f(1);
  f.Region(0, kPipelinePageCols / kFactor, 0, kPipelinePageRows / kFactor);
  // The same nearly page-sized box eight times: about 1560 * 920 bytes each, over 11 million
  // together.
  for (int k = 0; k < 8; ++k) f.AddBlock(4, 316, 4, 188);
  const std::vector<uint8_t> page(f.Page(), f.Page() + kPipelinePageCols * kPipelinePageRows);
  EXPECT_EQ(RecognizeBlocks(f.ctx.get(), f.Page(), &f.geometry), -1);
  EXPECT_TRUE(std::equal(page.begin(), page.end(), f.Page()));
}

// The block step after the driver's page step and layout on rendered cards:
// every block that was not turned (angle 0) agrees with the ink mask at its
// place on the page.
TEST(BlockPipeline, BinarisesTheBlocksLayoutFinds) {
  for (uint32_t seed = 1; seed <= 3; ++seed) {
    PipelineFixture f(seed);
    PageLayoutInput input{};
    // Layout supplies the region and blocks here, so the fixture's own Region and AddBlock are not
    // used.
    ASSERT_EQ(RunPageLayoutStep(f.ctx.get(), f.work.data(), kPipelinePageCols, kPipelinePageRows, 1, &f.geometry, &input), 1)
        << "seed " << seed;
    ASSERT_EQ(PrepareBlockLines(f.ctx.get(), f.Page(), &f.geometry), 1) << "seed " << seed;
    int compared = 0;
    for (int i = 0; i < f.ctx->blockCount; ++i) {
      const TextBlock& b = *f.ctx->blocks[i];
      // A turned block's pixels no longer lie where the mask has them, so a comparison by position
      // would mean nothing.
      if (b.angle != 0) continue;
      ++compared;
      EXPECT_GE(BlockAgreement(f, b), 0.97) << "seed " << seed << ", block " << i;
    }
    // Without this check a seed whose blocks were all turned would pass with nothing compared.
    EXPECT_GT(compared, 0) << "seed " << seed;
  }
}

TEST(BlockPipeline, MissingInputs) {
  PipelineFixture f(1);
  f.LineBlocks();
  // The block list is still filled here, so -5 can only stem from the null argument; a context
  // without blocks gives -1 below.
  EXPECT_EQ(RecognizeBlocks(nullptr, f.Page(), &f.geometry), -5);
  EXPECT_EQ(RecognizeBlocks(f.ctx.get(), nullptr, &f.geometry), -5);
  EXPECT_EQ(RecognizeBlocks(f.ctx.get(), f.Page(), nullptr), -5);
  f.ctx->blockCount = 0;
  EXPECT_EQ(RecognizeBlocks(f.ctx.get(), f.Page(), &f.geometry), -1);
  EXPECT_EQ(BlockScratchStart(f.ctx.get()), nullptr);
}

}  // namespace
}  // namespace engine
