// Speed of the front of a recognition on a rendered 2048 x 1536 card photo:
// the warp to the 960 x 1600 page and the page stages (reduction, retinex,
// gradient binarisation, clean-up, skew estimate, rotation).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/core/process_state.h"
#include "engine/core/recognizer_context.h"
#include "engine/core/work_buffer.h"
#include "engine/fields/page_stages.h"
#include "engine/fields/recognizer_storage.h"
#include "engine/image/page_geometry.h"
#include "engine/image/warp.h"
#include "tests/support/card_renderer.h"

namespace {

const testsupport::RenderedCard& Card() {
  static const testsupport::RenderedCard card = [] {
    testsupport::CardRenderOptions options;
    options.seed = 5;
    options.tiltDegrees = 1.5;  // leaves a small skew on the page when no corners are used
    return testsupport::RenderCard(options);
  }();
  return card;
}

void StoreCorners(bool found) {
  engine::ResetStoredCardQuad();
  if (!found) return;
  for (int i = 0; i < 8; ++i) engine::StoredCardQuad.v[i] = Card().corners[i];
  engine::PreviewRows = testsupport::kPreviewRows;
}

// NormalizeCardImage on the photo (arg 1: with the card's corners; 0: default inset).
void BM_NormalizeCardImage(benchmark::State& state) {
  StoreCorners(state.range(0) == 1);
  std::vector<uint8_t> image(Card().grey.size());
  for (auto _ : state) {
    std::memcpy(image.data(), Card().grey.data(), Card().grey.size());
    int rows = testsupport::kPhotoRows, cols = testsupport::kPhotoCols;
    benchmark::DoNotOptimize(engine::NormalizeCardImage(image.data(), &rows, &cols));
  }
  engine::ResetStoredCardQuad();
}
BENCHMARK(BM_NormalizeCardImage)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// RunPageStages on the normalised page (arg 1: straightened card with retinex).
void BM_PageStages(benchmark::State& state) {
  const int preprocessed = static_cast<int>(state.range(0));
  StoreCorners(preprocessed == 1);
  std::vector<uint8_t> work(engine::kWorkBufferBytes);
  std::memcpy(work.data() + engine::kFullPageOffset, Card().grey.data(), Card().grey.size());
  int rows = testsupport::kPhotoRows, cols = testsupport::kPhotoCols;
  engine::NormalizeCardImage(work.data() + engine::kFullPageOffset, &rows, &cols);
  engine::ResetStoredCardQuad();
  engine::RecognizerStorage context{};
  engine::PageGeometry geometry{};
  engine::PageLayoutInput out{};
  int result = 0;
  for (auto _ : state) {
    result = engine::RunPageStages(&context, work.data(), cols, rows, preprocessed, &geometry, &out);
    benchmark::DoNotOptimize(result);
  }
  state.counters["skew"] = out.skew;
  state.counters["result"] = result;
  engine::TextOrientation = 0;
}
BENCHMARK(BM_PageStages)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// Warp and page stages together, as the recognise call runs them.
void BM_PhotoToLayoutInput(benchmark::State& state) {
  StoreCorners(true);
  std::vector<uint8_t> work(engine::kWorkBufferBytes);
  engine::RecognizerStorage context{};
  engine::PageGeometry geometry{};
  engine::PageLayoutInput out{};
  for (auto _ : state) {
    std::memcpy(work.data() + engine::kFullPageOffset, Card().grey.data(), Card().grey.size());
    int rows = testsupport::kPhotoRows, cols = testsupport::kPhotoCols;
    const int flag = engine::NormalizeCardImage(work.data() + engine::kFullPageOffset, &rows, &cols);
    benchmark::DoNotOptimize(engine::RunPageStages(&context, work.data(), cols, rows, flag, &geometry, &out));
  }
  engine::ResetStoredCardQuad();
  engine::TextOrientation = 0;
}
BENCHMARK(BM_PhotoToLayoutInput)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
