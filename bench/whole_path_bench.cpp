// The whole card path, photo file to fields, stage by stage, on rendered
// card photos across the card faces (the untouched evaluation range's first
// photos, 2048 x 1536 JPEG):
//
//   BM_LoadPhoto          read, decode, orientation (LoadCardPhoto)
//   BM_Framing            the preview(s) and the corner search (FrameCardPhoto)
//   BM_GreyImage          the 2048 x 1536 grey image of the framing
//   BM_EngineInitRelease  EngineInit and EngineRelease
//   BM_EngineRecognize    EngineRecognize on the grey image (init and release apart)
//   BM_FieldReads         the three reads of every slot
//   BM_ResultDictionary   the recognizeDict with every field's PNG
//   BM_WholePath          all of it through cardscan's kit flow (worker thread
//                         included: process CPU time), per card
//   BM_WholePathBySize/N  the same card photo N x 3N/4 pixels, N = 1024..4096
//
// Each iteration takes the next photo in turn, so a figure is the mean over
// the photos (the stages after the recognition run once per photo: their
// set-up is a whole recognition). The peak_rss_mib counter is the process's peak so far.
// scripts/bench measures the whole process beside Tesseract (see
// scripts/bench-whole-path).

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli/lib/card_recognition.h"
#include "cli/lib/card_recognition_framing.h"
#include "cli/lib/photo_input.h"
#include "engine/fields/engine_api.h"
#include "engine/image/card_corners.h"
#include "kit/image_conversions.h"
#include "kit/image_scaling.h"
#include "kit/recognition_engine.h"
#include "kit/recognition_run.h"
#include "kit/recognize_dict.h"
#include "platform/foundation/image_codec.h"
#include "tests/support/card_renderer.h"
#include "tests/support/image_files.h"
#include "tests/support/quiet_stdout.h"

namespace {

namespace fs = std::filesystem;
using testsupport::QuietStdout;

constexpr int kPhotos = 20;
constexpr uint32_t kFirstSeed = 100001;  // the untouched evaluation range

double PeakRssMib() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024.0;
}

fs::path WorkDir() {
  static const fs::path dir = [] {
    fs::path d = fs::temp_directory_path() / ("whole_path_bench_" + std::to_string(getpid()));
    fs::create_directories(d);
    return d;
  }();
  return dir;
}

// The photos as files, and what each stage needs from the one before.
struct Card {
  std::string path;
  platform::ImageRef photo;
  cardscan::CardFraming framing;
  std::vector<uint8_t> grey;
};

const std::vector<Card>& Cards() {
  static const std::vector<Card> cards = [] {
    QuietStdout quiet;
    std::vector<Card> out;
    for (int k = 0; k < kPhotos; ++k) {
      testsupport::CardRenderOptions options;
      options.seed = kFirstSeed + k;
      options.varied = true;
      Card card;
      card.path = (WorkDir() / ("card-" + std::to_string(options.seed) + ".jpg")).string();
      testsupport::WriteFileBytes(card.path, testsupport::RenderCard(options).photoJpeg);
      std::string error;
      card.photo = cardscan::LoadCardPhoto(card.path, &error);
      card.framing = cardscan::FrameCardPhoto(card.photo);
      card.grey = cardscan::MakeFramedGreyImage(card.framing);
      out.push_back(std::move(card));
    }
    return out;
  }();
  return cards;
}

// Sets the engine's stored corners as the run's preview stage leaves them.
void SearchFramedPreview(const Card& card) {
  std::vector<uint8_t> preview = card.framing.preview;
  engine::cardCornerPoints corners{};
  int rows = kit::kEnginePreviewRows, cols = kit::kEnginePreviewCols;
  engine::DetectCardCorners(preview.data(), &rows, &cols, &corners);
}

template <class Stage>
void EachCard(benchmark::State& state, Stage stage) {
  const std::vector<Card>& cards = Cards();
  QuietStdout quiet;
  size_t k = 0;
  for (auto _ : state) {
    stage(cards[k % cards.size()], state);
    ++k;
  }
  state.counters["peak_rss_mib"] = PeakRssMib();
}

void BM_LoadPhoto(benchmark::State& state) {
  EachCard(state, [](const Card& card, benchmark::State&) {
    std::string error;
    benchmark::DoNotOptimize(cardscan::LoadCardPhoto(card.path, &error));
  });
}
BENCHMARK(BM_LoadPhoto)->Unit(benchmark::kMillisecond);

void BM_Framing(benchmark::State& state) {
  EachCard(state, [](const Card& card, benchmark::State&) {
    benchmark::DoNotOptimize(cardscan::FrameCardPhoto(card.photo));
  });
}
BENCHMARK(BM_Framing)->Unit(benchmark::kMillisecond);

void BM_GreyImage(benchmark::State& state) {
  EachCard(state, [](const Card& card, benchmark::State&) {
    benchmark::DoNotOptimize(cardscan::MakeFramedGreyImage(card.framing));
  });
}
BENCHMARK(BM_GreyImage)->Unit(benchmark::kMillisecond);

void BM_EngineInitRelease(benchmark::State& state) {
  EachCard(state, [](const Card&, benchmark::State&) {
    engine::EngineInit();
    engine::EngineRelease();
  });
}
BENCHMARK(BM_EngineInitRelease)->Unit(benchmark::kMillisecond);

void BM_EngineRecognize(benchmark::State& state) {
  EachCard(state, [](const Card& card, benchmark::State& s) {
    s.PauseTiming();
    SearchFramedPreview(card);
    std::vector<uint8_t> grey = card.grey;
    engine::EngineInit();
    s.ResumeTiming();
    benchmark::DoNotOptimize(engine::EngineRecognize(grey.data(), kit::kEngineGreyRows, kit::kEngineGreyCols));
    s.PauseTiming();
    engine::EngineRelease();
    s.ResumeTiming();
  });
}
BENCHMARK(BM_EngineRecognize)->Unit(benchmark::kMillisecond)->Iterations(kPhotos);

// Runs fn between a recognition of the card and the release, timed alone.
template <class Fn>
void AfterRecognition(const Card& card, benchmark::State& s, Fn fn) {
  s.PauseTiming();
  SearchFramedPreview(card);
  std::vector<uint8_t> grey = card.grey;
  engine::EngineInit();
  const int n = engine::EngineRecognize(grey.data(), kit::kEngineGreyRows, kit::kEngineGreyCols);
  s.ResumeTiming();
  fn(n);
  s.PauseTiming();
  engine::EngineRelease();
  s.ResumeTiming();
}

void BM_FieldReads(benchmark::State& state) {
  auto engine = kit::MakeEngineCalls();
  EachCard(state, [&](const Card& card, benchmark::State& s) {
    AfterRecognition(card, s, [&](int n) {
      for (int i = 0; i < n; ++i) {
        benchmark::DoNotOptimize(engine->EngineGetFieldText(i));
        benchmark::DoNotOptimize(engine->EngineGetFieldType(i));
        benchmark::DoNotOptimize(engine->EngineGetFieldImage(i));
      }
    });
  });
}
BENCHMARK(BM_FieldReads)->Unit(benchmark::kMillisecond)->Iterations(kPhotos);

void BM_ResultDictionary(benchmark::State& state) {
  auto engine = kit::MakeEngineCalls();
  EachCard(state, [&](const Card& card, benchmark::State& s) {
    AfterRecognition(card, s, [&](int n) {
      s.PauseTiming();
      struct Slot {
        int code;
        std::u16string text;
        kit::FieldImage image;
      };
      std::vector<Slot> slots;
      for (int i = 0; i < n; ++i)
        slots.push_back({engine->EngineGetFieldType(i), engine->EngineGetFieldText(i), engine->EngineGetFieldImage(i)});
      s.ResumeTiming();
      auto dict = std::make_shared<kit::recognizeDict>();
      for (const Slot& slot : slots) {
        if (!kit::recognizeDict::isFieldKey(slot.code)) continue;
        dict->insertRecognizedItem(
            slot.code,
            kit::Utf16ToUtf8(reinterpret_cast<const uint16_t*>(slot.text.data()), static_cast<int>(slot.text.size())),
            kit::recognitionRun::UIImageWithChar(slot.image.rows, slot.image.cols, slot.image.pixels.data(),
                                                 slot.image.pixels.size()));
      }
      benchmark::DoNotOptimize(dict);
    });
  });
}
BENCHMARK(BM_ResultDictionary)->Unit(benchmark::kMillisecond)->Iterations(kPhotos);

void BM_WholePath(benchmark::State& state) {
  EachCard(state, [](const Card& card, benchmark::State&) {
    std::string error;
    platform::ImageRef photo = cardscan::LoadCardPhoto(card.path, &error);
    benchmark::DoNotOptimize(cardscan::RecognizeCardPhoto(photo, false));
  });
}
BENCHMARK(BM_WholePath)->Unit(benchmark::kMillisecond)->Iterations(kPhotos)->MeasureProcessCPUTime()->UseRealTime();

// The first card's photo scaled to N x 3N/4 and saved as JPEG (quality 92).
std::string PhotoOfSize(int n) {
  const std::string path = (WorkDir() / ("size-" + std::to_string(n) + ".jpg")).string();
  if (fs::exists(path)) return path;
  platform::ImageRef scaled = kit::imageByScalingToSize(Cards()[0].photo.get(), platform::Size{double(n), n * 0.75});
  const platform::PixelBuffer rgb = scaled->pixelsAs(platform::PixelFormat::kRGB8);
  testsupport::WriteJpeg(path, rgb.pixels.data(), rgb.width, rgb.height, 3, 92);
  return path;
}

void BM_WholePathBySize(benchmark::State& state) {
  const std::string path = PhotoOfSize(static_cast<int>(state.range(0)));
  QuietStdout quiet;
  for (auto _ : state) {
    std::string error;
    platform::ImageRef photo = cardscan::LoadCardPhoto(path, &error);
    benchmark::DoNotOptimize(cardscan::RecognizeCardPhoto(photo, false));
  }
  state.counters["pixels"] = static_cast<double>(state.range(0)) * state.range(0) * 3 / 4;
  state.counters["peak_rss_mib"] = PeakRssMib();
}
BENCHMARK(BM_WholePathBySize)
    ->Arg(1024)
    ->Arg(2048)
    ->Arg(4096)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
