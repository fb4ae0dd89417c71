// Accuracy of cardscan on rendered card photos, read end to end (JPEG,
// decode, the kit's conversions, corner search, the engine).
//
// UntouchedVariedCardsKeepTheirFloors reads the first photos of the
// untouched evaluation range of varied cards (every face of the card fonts;
// tests/eval/cardeval_main.cpp measures the whole range) and fails when a
// field's share falls under its floor, a few points under the figures
// measured when the floors were set (docs/performance.md).
//
// HeldOutFontPhotosAreMeasured reads the older sets of classic cards in
// WenQuanYi Micro Hei alone (seeds 5001.., CARDSCAN_ACCURACY_FIRST_SEED=N
// for another set) and pins only that the run works; it prints the figures,
// and with CARDSCAN_ACCURACY_REPORT=FILE writes them there as Markdown:
//   CARDSCAN_ACCURACY_REPORT=/tmp/accuracy.md build/default/tests/e2e_tests
//       --gtest_filter='CardscanAccuracy*'
// With CARDSCAN_ACCURACY_MISSES=1 both list every field they missed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/eval/card_evaluation.h"
#include "tests/support/card_renderer.h"

namespace {

namespace fs = std::filesystem;

#if defined(__SANITIZE_ADDRESS__)
constexpr int kHeldOutPhotos = 4;  // the sanitizer build checks the run, not the figures
constexpr int kUntouchedPhotos = 4;
#else
constexpr int kHeldOutPhotos = 50;
constexpr int kUntouchedPhotos = 60;
#endif
constexpr uint32_t kDefaultFirstSeed = 5001;
constexpr uint32_t kUntouchedFirstSeed = 100001;  // the untouched evaluation range's first seed

// The first seed of the held-out-font set; CARDSCAN_ACCURACY_FIRST_SEED
// measures another set of the same size.
uint32_t FirstSeed() {
  const char* text = std::getenv("CARDSCAN_ACCURACY_FIRST_SEED");
  if (text == nullptr || *text == '\0') return kDefaultFirstSeed;
  char* end = nullptr;
  const unsigned long seed = std::strtoul(text, &end, 10);
  return *end == '\0' && seed > 0 && seed < 1000000 ? static_cast<uint32_t>(seed) : kDefaultFirstSeed;
}

// Renders and reads `count` photos from `first`; every run must end with
// cardscan's status 0 or 1.
cardeval::EvalReport Measure(uint32_t first, int count, bool varied, bool heldOut) {
  const fs::path dir = fs::temp_directory_path() / ("cardscan_accuracy_" + std::to_string(getpid()));
  fs::create_directories(dir);
  cardeval::EvalReport report;
  for (int k = 0; k < count; ++k) {
    testsupport::CardRenderOptions options;
    options.seed = first + static_cast<uint32_t>(k);
    options.varied = varied;
    options.heldOutFont = heldOut;
    const testsupport::RenderedCard card = testsupport::RenderCard(options);
    EXPECT_FALSE(card.photoJpeg.empty());
    const cardeval::CardOutcome outcome = cardeval::EvaluateCard(card, dir.string());
    EXPECT_TRUE(outcome.status == 0 || outcome.status == 1) << "seed " << options.seed;
    if (std::getenv("CARDSCAN_ACCURACY_MISSES")) {
      for (const std::string& miss : outcome.misses) std::printf("seed %u %s\n", outcome.seed, miss.c_str());
    }
    report.Add(outcome);
  }
  fs::remove_all(dir);
  return report;
}

TEST(CardscanAccuracy, UntouchedVariedCardsKeepTheirFloors) {
  const cardeval::EvalReport report = Measure(kUntouchedFirstSeed, kUntouchedPhotos, true, false);
  std::printf("%s", report.Table().c_str());
#if !defined(__SANITIZE_ADDRESS__)
  // Floors in percent, a few points under the figures measured on these
  // photos when they were set (docs/performance.md).
  struct Floor {
    int field;  // an EvalField, or -1 for all fields together, -2 for the four core fields of a card
    double percent;
  };
  const Floor kFloors[] = {
      {-1, 85},                    {-2, 48},                     {cardeval::kEvalName, 90},
      {cardeval::kEvalEnglishName, 92}, {cardeval::kEvalMobile, 93}, {cardeval::kEvalLandline, 95},
      {cardeval::kEvalEmail, 57}, {cardeval::kEvalWeb, 57},    {cardeval::kEvalTitle, 88},
      {cardeval::kEvalCompany, 88}, {cardeval::kEvalAddress, 87}, {cardeval::kEvalFax, 93},
  };
  const cardeval::Tally& t = report.overall;
  EXPECT_EQ(kUntouchedPhotos, t.recognised);
  for (const Floor& f : kFloors) {
    const double share = f.field == -1 ? t.FieldShare() : f.field == -2 ? t.CoreShare() : t.Share(f.field);
    const char* name = f.field == -1 ? "all fields" : f.field == -2 ? "core four" : cardeval::EvalFieldName(f.field);
    EXPECT_GE(share, f.percent) << name;
  }
#endif
}

TEST(CardscanAccuracy, HeldOutFontPhotosAreMeasured) {
  const uint32_t firstSeed = FirstSeed();
  const cardeval::EvalReport report = Measure(firstSeed, kHeldOutPhotos, false, true);
  const cardeval::Tally& t = report.overall;
  EXPECT_EQ(kHeldOutPhotos, t.cards);
  std::ostringstream text;
  text << "## cardscan accuracy on held-out-font photos\n\n"
       << kHeldOutPhotos << " rendered photos (seeds " << firstSeed << ".." << firstSeed + kHeldOutPhotos - 1
       << ", classic cards in WenQuanYi Micro Hei only), read by cardscan end to end; texts compared as "
          "tests/eval/card_evaluation.h says.\n\n";
  char line[160];
  std::snprintf(line, sizeof line, "name, mobile, e-mail and company all exactly right: %d of %d (%.0f%%)\n\n",
                t.coreRight, t.cards, t.CoreShare());
  text << line << report.Table();
  std::printf("%s", text.str().c_str());
  if (const char* file = std::getenv("CARDSCAN_ACCURACY_REPORT")) std::ofstream(file) << text.str();
}

}  // namespace
