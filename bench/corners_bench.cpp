// Speed of the two calls the kit makes on its 960 x 720 preview: the card
// corner search (and its main parts at 160 columns) and the colour card
// enhancement.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/core/process_state.h"
#include "engine/image/card_corners.h"
#include "engine/image/colour_card.h"
#include "engine/image/colour_segmentation.h"
#include "engine/image/edges.h"
#include "engine/image/grey_image.h"
#include "tests/support/card_renderer.h"
#include "tests/support/quiet_stdout.h"

namespace {

constexpr int kCols = testsupport::kPreviewCols;
constexpr int kRows = testsupport::kPreviewRows;
constexpr int kSmallCols = 160;
constexpr int kSmallRows = 119;

const testsupport::RenderedCard& Card() {
  static const testsupport::RenderedCard card = [] {
    testsupport::CardRenderOptions options;
    options.seed = 2;
    options.tiltDegrees = 4;
    options.perspective = 6;
    options.background = 0;
    return testsupport::RenderCard(options);
  }();
  return card;
}

using testsupport::QuietStdout;

std::vector<uint8_t> SmallCopy() {
  std::vector<uint8_t> small(3 * kSmallCols * kSmallRows);
  engine::ResampleColorNearest(Card().preview.data(), small.data(), kCols, kRows, kSmallCols,
                               kSmallRows);
  return small;
}

// The whole search: arg 0 the rendered card (found in the first pass), arg 1 a
// uniform preview (all four passes run and fail).
void BM_DetectCardCorners(benchmark::State& state) {
  const std::vector<uint8_t> preview =
      state.range(0) == 0 ? Card().preview : std::vector<uint8_t>(3 * kCols * kRows, 128);
  engine::cardCornerPoints corners{};
  int found = 0;
  {
    QuietStdout quiet;
    for (auto _ : state) {
      int rows = kRows, cols = kCols;
      found = engine::DetectCardCorners(preview.data(), &rows, &cols, &corners);
      benchmark::DoNotOptimize(corners);
    }
  }
  state.counters["found"] = found;
  engine::ResetStoredCardQuad();
}
BENCHMARK(BM_DetectCardCorners)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The colour segmentation of the 160 x 119 copy.
void BM_SegmentImageGraph(benchmark::State& state) {
  const std::vector<uint8_t> small = SmallCopy();
  for (auto _ : state) {
    std::unique_ptr<uint8_t[]> seg =
        engine::SegmentImageGraph(small.data(), kSmallCols, kSmallRows, 30, 50, 0.6f);
    benchmark::DoNotOptimize(seg.get());
  }
}
BENCHMARK(BM_SegmentImageGraph)->Unit(benchmark::kMicrosecond);

// One edge map with its clean-up, as every pass makes it.
void BM_EdgeMap(benchmark::State& state) {
  std::vector<uint8_t> grey = SmallCopy();
  engine::ConvertBgrToGray(grey.data(), kSmallRows, kSmallCols);
  std::vector<uint8_t> work(6 * kSmallCols * kSmallRows);
  for (auto _ : state) {
    std::memcpy(work.data(), grey.data(), kSmallCols * kSmallRows);
    engine::BinarizeByGradient(work.data(), kSmallCols, kSmallRows, 0.4f, 0.1f);
    engine::RemoveSmallEdgeComponents(work.data(), kSmallCols, kSmallRows, 10);
    benchmark::DoNotOptimize(work.data());
  }
}
BENCHMARK(BM_EdgeMap)->Unit(benchmark::kMicrosecond);

// The enhancement of the card with the corners the search found, on a copy of
// the preview as the kit makes one.
void BM_EnhanceCardImage(benchmark::State& state) {
  engine::cardCornerPoints corners{};
  {
    QuietStdout quiet;
    int rows = kRows, cols = kCols;
    engine::DetectCardCorners(Card().preview.data(), &rows, &cols, &corners);
  }
  std::vector<uint8_t> image(Card().preview.size());
  for (auto _ : state) {
    std::memcpy(image.data(), Card().preview.data(), image.size());
    benchmark::DoNotOptimize(engine::EnhanceCardImage(image.data(), kRows, kCols, &corners));
  }
  engine::ResetStoredCardQuad();
}
BENCHMARK(BM_EnhanceCardImage)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
