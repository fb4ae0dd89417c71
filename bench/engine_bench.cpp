// Speed and memory of the engine's recognise call on rendered card photos in
// a font left out of training: EngineRecognize per card (corners found on
// the card's preview beforehand, as the kit does), and the initialise and
// release pair that runs once per photograph around it.
//
// Reported: the time of one EngineRecognize (per card, and over all cards
// with the median of the repetitions), the process's peak resident memory,
// and the share of the card's printed characters found in the fields. For
// comparison, the same photos (their JPEG files) read by Tesseract
// (`tesseract PHOTO stdout -l chi_sim+eng`, Debian packages tesseract-ocr and
// tesseract-ocr-chi-sim; skipped when it is not installed; one thread): wall
// time per photo and the share of printed characters found in its text.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/core/process_state.h"
#include "engine/fields/engine_api.h"
#include "engine/image/card_corners.h"
#include "tests/support/card_renderer.h"
#include "tests/support/image_files.h"
#include "tests/support/quiet_stdout.h"

namespace {

constexpr int kCards = 10;
constexpr uint32_t kFirstSeed = 5001;

using CharCounts = std::map<char32_t, int>;

struct BenchCard {
  std::vector<uint8_t> grey;
  engine::cardCornerPoints quad{};
  int previewRows = 1;
  std::string jpegPath;  // the photo as a file, for Tesseract
  CharCounts printed;    // the card's printed characters, spaces left out
  int printedTotal = 0;
};

void CountChar(char32_t c, CharCounts* counts) {
  if (c != ' ' && c != '\n' && c != '\t' && c != '\r' && c != 0x3000) ++(*counts)[c];
}

// Characters of found also printed on the card, each counted at most as
// often as it is printed.
int CharsFound(const CharCounts& printed, const CharCounts& found) {
  int n = 0;
  for (const auto& [c, k] : found) {
    auto it = printed.find(c);
    if (it != printed.end()) n += std::min(k, it->second);
  }
  return n;
}

CharCounts Utf8Chars(const std::string& s) {
  CharCounts counts;
  for (size_t i = 0; i < s.size();) {
    const unsigned char b = static_cast<unsigned char>(s[i]);
    int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 1;
    if (i + len > s.size()) break;
    char32_t c = len == 1 ? b : b & (0xFF >> (len + 1));
    for (int k = 1; k < len; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    CountChar(c, &counts);
    i += len;
  }
  return counts;
}

// What the engine's slots hold after a successful recognition of n slots.
CharCounts EngineChars(int n) {
  CharCounts counts;
  for (int i = 0; i < n; ++i) {
    engine::EngineGetFieldText(i);
    for (int k = 0; k < ENGINE_FIELD_TEXT_UNITS && engine::recognizedFieldText[k] != 0; ++k) {
      CountChar(engine::recognizedFieldText[k], &counts);
    }
  }
  return counts;
}

using testsupport::QuietStdout;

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
      const std::filesystem::path file =
          std::filesystem::temp_directory_path() / ("engine_bench_" + std::to_string(options.seed) + ".jpg");
      b.jpegPath = file.string();
      testsupport::WriteFileBytes(b.jpegPath, card.photoJpeg);
      for (const testsupport::TruthLine& line : card.lines) {
        for (char16_t c : line.text) CountChar(c, &b.printed);
      }
      for (const auto& [c, k] : b.printed) b.printedTotal += k;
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
  int64_t printed = 0;
  int64_t found = 0;
  for (auto _ : state) {
    const BenchCard& card = cards[k++ % kCards];
    state.PauseTiming();
    buffer = card.grey;
    engine::StoredCardQuad = card.quad;
    engine::PreviewRows = card.previewRows;
    state.ResumeTiming();
    const int n = engine::EngineRecognize(buffer.data(), testsupport::kPhotoRows, testsupport::kPhotoCols);
    state.PauseTiming();
    recognised += n > 0;
    printed += card.printedTotal;
    found += CharsFound(card.printed, EngineChars(n));
    state.ResumeTiming();
  }
  engine::EngineRelease();
  state.counters["recognised_share"] = k > 0 ? static_cast<double>(recognised) / k : 0;
  state.counters["chars_found_share"] = printed > 0 ? static_cast<double>(found) / printed : 0;
  state.counters["peak_rss_MB"] = PeakResidentMegabytes();
}
BENCHMARK(BM_EngineRecognizeAllCards)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kCards)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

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

// Tesseract on the same photos, one process per photo, in turn.
void BM_TesseractAllCards(benchmark::State& state) {
  if (std::system("command -v tesseract >/dev/null 2>&1") != 0) {
    state.SkipWithError("tesseract is not installed (Debian packages tesseract-ocr, tesseract-ocr-chi-sim)");
    return;
  }
  const std::vector<BenchCard>& cards = Cards();
  int64_t k = 0;
  int64_t printed = 0;
  int64_t found = 0;
  for (auto _ : state) {
    const BenchCard& card = cards[k++ % kCards];
    // One thread, as the engine runs on one.
    const std::string command =
        "OMP_THREAD_LIMIT=1 tesseract '" + card.jpegPath + "' stdout -l chi_sim+eng 2>/dev/null";
    const auto start = std::chrono::steady_clock::now();
    std::string text;
    if (FILE* pipe = popen(command.c_str(), "r")) {
      char chunk[4096];
      size_t got;
      while ((got = std::fread(chunk, 1, sizeof chunk, pipe)) > 0) text.append(chunk, got);
      pclose(pipe);
    }
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    printed += card.printedTotal;
    found += CharsFound(card.printed, Utf8Chars(text));
  }
  state.counters["chars_found_share"] = printed > 0 ? static_cast<double>(found) / printed : 0;
}
BENCHMARK(BM_TesseractAllCards)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kCards);

}  // namespace

BENCHMARK_MAIN();
