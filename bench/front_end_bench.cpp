// Speed of the whole front end on a rendered card photo: from the 960 x 720
// preview and the 2048 x 1536 grey photo to the text lines of the page
// (corner search, warp, page stages, layout, block mapping, extraction,
// binarisation, line finding and grouping), and of the line finding alone.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/core/process_state.h"
#include "engine/core/recognizer_context.h"
#include "engine/core/work_buffer.h"
#include "engine/fields/block_pipeline.h"
#include "engine/fields/line_finding_step.h"
#include "engine/fields/page_layout_step.h"
#include "engine/fields/recognizer_storage.h"
#include "engine/image/card_corners.h"
#include "engine/image/page_geometry.h"
#include "engine/image/warp.h"
#include "tests/support/card_renderer.h"

namespace {

const testsupport::RenderedCard& Card() {
  static const testsupport::RenderedCard card = [] {
    testsupport::CardRenderOptions options;
    options.seed = 2;
    return testsupport::RenderCard(options);
  }();
  return card;
}

struct FrontEnd {
  std::vector<uint8_t> work = std::vector<uint8_t>(engine::kWorkBufferBytes);
  std::unique_ptr<engine::RecognizerStorage> context = std::make_unique<engine::RecognizerStorage>();
  engine::PageGeometry geometry{};

  // Photo to the blocks' binary images (everything before line finding).
  int ToBlocks() {
    std::destroy_at(context.get());  // back to all zero, in the same memory
    std::construct_at(context.get());
    int rows = testsupport::kPreviewRows, cols = testsupport::kPreviewCols;
    engine::cardCornerPoints corners{};
    engine::DetectCardCorners(Card().preview.data(), &rows, &cols, &corners);
    std::memcpy(work.data() + engine::kFullPageOffset, Card().grey.data(), Card().grey.size());
    rows = testsupport::kPhotoRows;
    cols = testsupport::kPhotoCols;
    const int warped = engine::NormalizeCardImage(work.data() + engine::kFullPageOffset, &rows, &cols);
    engine::ResetStoredCardQuad();
    engine::PageLayoutInput input{};
    const int laid = engine::RunPageLayoutStep(context.get(), work.data(), cols, rows, warped > 0 ? 1 : 0,
                                               &geometry, &input);
    if (laid < 0) return laid;
    return engine::PrepareBlockLines(context.get(), work.data() + engine::kFullPageOffset, &geometry);
  }
};

// The whole front end, photo to text lines, as a recognition runs it.
void BM_PhotoToTextLines(benchmark::State& state) {
  FrontEnd f;
  int result = 0;
  for (auto _ : state) {
    result = f.ToBlocks();
    benchmark::DoNotOptimize(result);
  }
  state.counters["result"] = result;
  state.counters["lines"] = f.context->textLineCount;
  state.counters["words"] = f.context->lineSet.wordCount;
  state.counters["boxes"] = f.context->lineSet.boxCount;
}
BENCHMARK(BM_PhotoToTextLines)->Unit(benchmark::kMillisecond);

// Line finding and grouping alone, on the block images of one front-end run
// (as its line finding left them); every iteration restores them first, since
// the line finder cleans them in place.
void BM_LineFinding(benchmark::State& state) {
  FrontEnd f;
  f.ToBlocks();
  engine::RecognizerContext* c = f.context.get();
  std::vector<std::vector<uint8_t>> saved;
  for (int i = 0; i < c->blockCount; ++i) {
    const engine::TextBlock* b = c->blocks[i];
    const size_t n = static_cast<size_t>(b->x1 - b->x0 - 1) * (b->y1 - b->y0 - 1);
    saved.emplace_back(b->pixels, b->pixels + n);
  }
  int result = 0;
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < c->blockCount; ++i) std::memcpy(c->blocks[i]->pixels, saved[i].data(), saved[i].size());
    state.ResumeTiming();
    result = engine::RunLineFinding(c);
    benchmark::DoNotOptimize(result);
  }
  state.counters["result"] = result;
  state.counters["lines"] = c->textLineCount;
}
BENCHMARK(BM_LineFinding)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
