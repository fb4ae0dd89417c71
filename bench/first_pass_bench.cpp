// Speed of the first recognition pass per card: RecognizeBlockLines over all
// blocks of a rendered card, with the compiled-in model. The front end
// (corner search, warp, layout, block images, line finding, orientation vote)
// runs once beforehand; every iteration puts its results back outside the
// timing, since the pass changes cells, words and lines in place.
// Argument: renderer seed; a second argument of 1 draws the card in the
// held-out font.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "tests/engine/first_pass_card_fixture.h"

namespace {

void BM_FirstPassPerCard(benchmark::State& state) {
  testsupport::FirstPassCard f;
  if (!f.Trained()) {
    state.SkipWithError("the embedded model holds placeholder classifiers");
    return;
  }
  testsupport::CardRenderOptions options;
  options.seed = static_cast<uint32_t>(state.range(0));
  options.heldOutFont = state.range(1) != 0;
  const testsupport::RenderedCard card = testsupport::RenderCard(options);
  if (f.Prepare(card) != 1) {
    state.SkipWithError("the front end failed on the rendered card");
    return;
  }
  f.Save();
  int result = 0;
  for (auto _ : state) {
    state.PauseTiming();
    f.Restore();
    state.ResumeTiming();
    result = f.FirstPass();
    benchmark::DoNotOptimize(result);
  }
  const engine::RecognizerContext* c = f.Context();
  state.counters["result"] = result;
  state.counters["lines"] = c->textLineCount;
  state.counters["entries"] = c->lineTable.lineCount;
  state.counters["cells"] = c->cellCount;
}
BENCHMARK(BM_FirstPassPerCard)
    ->Args({1, 0})
    ->Args({2, 0})
    ->Args({3, 0})
    ->Args({1, 1})
    ->Args({2, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
