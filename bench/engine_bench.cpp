// Speed and memory of the engine's recognise call on rendered card photos in
// a font left out of training: EngineRecognize per card (corners found on
// the card's preview beforehand, as the kit does), and the initialise and
// release pair that runs once per photograph around it.
//
// Reported: the time of one EngineRecognize (per card, and over all cards
// with the median of the repetitions) and the process's peak resident memory.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <vector>

#include "engine/core/process_state.h"
#include "engine/fields/engine_api.h"
#include "engine/image/card_corners.h"
#include "tests/support/card_renderer.h"

namespace {

constexpr int kCards = 10;
constexpr uint32_t kFirstSeed = 5001;

struct BenchCard {
  std::vector<uint8_t> grey;
  engine::cardCornerPoints quad{};
  int previewRows = 1;
  int slots = 0;
};

// The engine prints its diagnostic lines; keep them out of the report.
class QuietStdout {
 public:
  QuietStdout() {
    std::fflush(stdout);
    saved_ = dup(1);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    close(null);
  }
  ~QuietStdout() {
    std::fflush(stdout);
    dup2(saved_, 1);
    close(saved_);
  }

 private:
  int saved_;
};

const std::vector<BenchCard>& Cards() {
  static const std::vector<BenchCard> cards = [] {
    std::vector<BenchCard> out;
    QuietStdout quiet;
    for (int k = 0; k < kCards; ++k) {
      testsupport::CardRenderOptions options;
      options.seed = kFirstSeed + k;
      options.heldOutFont = true;
      testsupport::RenderedCard card = testsupport::RenderCard(options);
      BenchCard b;
      int rows = testsupport::kPreviewRows, cols = testsupport::kPreviewCols;
      engine::cardCornerPoints corners{};
      engine::DetectCardCorners(card.preview.data(), &rows, &cols, &corners);
      b.quad = engine::StoredCardQuad;
      b.previewRows = engine::PreviewRows;
      b.grey = std::move(card.grey);
      out.push_back(std::move(b));
    }
    return out;
  }();
  return cards;
}

double PeakResidentMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024.0;
}

void RecognizeCard(const BenchCard& card, std::vector<uint8_t>* buffer, benchmark::State& state) {
  state.PauseTiming();
  *buffer = card.grey;
  engine::StoredCardQuad = card.quad;
  engine::PreviewRows = card.previewRows;
  state.ResumeTiming();
  const int n = engine::EngineRecognize(buffer->data(), testsupport::kPhotoRows, testsupport::kPhotoCols);
  benchmark::DoNotOptimize(n);
}

void BM_EngineRecognizePerCard(benchmark::State& state) {
  const BenchCard& card = Cards()[state.range(0)];
  QuietStdout quiet;
  if (engine::EngineInit() != 1) {
    state.SkipWithError("EngineInit failed");
    return;
  }
  std::vector<uint8_t> buffer;
  for (auto _ : state) RecognizeCard(card, &buffer, state);
  engine::EngineRelease();
  state.counters["peak_rss_MB"] = PeakResidentMegabytes();
}
BENCHMARK(BM_EngineRecognizePerCard)->DenseRange(0, kCards - 1)->Unit(benchmark::kMillisecond);

void BM_EngineRecognizeAllCards(benchmark::State& state) {
  const std::vector<BenchCard>& cards = Cards();
  QuietStdout quiet;
  if (engine::EngineInit() != 1) {
    state.SkipWithError("EngineInit failed");
    return;
  }
  std::vector<uint8_t> buffer;
  int64_t k = 0;
  int recognised = 0;
  for (auto _ : state) {
    const BenchCard& card = cards[k++ % kCards];
    state.PauseTiming();
    buffer = card.grey;
    engine::StoredCardQuad = card.quad;
    engine::PreviewRows = card.previewRows;
    state.ResumeTiming();
    recognised += engine::EngineRecognize(buffer.data(), testsupport::kPhotoRows, testsupport::kPhotoCols) > 0;
  }
  engine::EngineRelease();
  state.counters["recognised_share"] = k > 0 ? static_cast<double>(recognised) / k : 0;
  state.counters["peak_rss_MB"] = PeakResidentMegabytes();
}
BENCHMARK(BM_EngineRecognizeAllCards)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_EngineInitRelease(benchmark::State& state) {
  QuietStdout quiet;
  for (auto _ : state) {
    const int ok = engine::EngineInit();
    benchmark::DoNotOptimize(ok);
    engine::EngineRelease();
  }
  state.counters["peak_rss_MB"] = PeakResidentMegabytes();
}
BENCHMARK(BM_EngineInitRelease)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
