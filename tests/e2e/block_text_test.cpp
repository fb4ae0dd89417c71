// The block text of rendered card photos, run from the photo through the
// whole front end and the first recognition pass.
//
// With trained classifiers in the embedded model, upright cards are voted 0
// and cards photographed upside down 180, and every card gives its text. The
// reading targets (every rendered line in the text, at least 95% of the
// characters right, upside-down cards read within two points of upright
// ones) depend on the classifiers' quality: their figures are printed on
// every run and held to the targets with CARD_TEXT_TARGETS=1 set:
//   CARD_TEXT_TARGETS=1 build/default/tests/e2e_tests --gtest_filter='RenderedCardText*'
// With placeholder classifiers there is nothing to read and the tests skip.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/model_region.h"
#include "engine/core/process_state.h"
#include "engine/core/work_buffer.h"
#include "engine/fields/engine_api.h"
#include "engine/fields/engine_state.h"
#include "engine/fields/recognize_card.h"
#include "engine/image/card_corners.h"
#include "engine/recognition/language_models.h"
#include "tests/support/card_renderer.h"

namespace {

// Classes the feature classifier needs before card text can be read.
constexpr int kCardClassCount = 77;

int TrainedClassCount() {
  const uint8_t* blockA = nullptr;
  const uint8_t* blockB = nullptr;
  int lengthA = 0, lengthB = 0;
  if (engine::SplitModelRegion(engine::ModelRegionData(), engine::ModelRegionLength(), &blockA, &lengthA, &blockB,
                               &lengthB) != 1) {
    return 0;
  }
  struct Free {
    void operator()(uint8_t* p) const { std::free(p); }
  };
  std::unique_ptr<uint8_t, Free> arena(static_cast<uint8_t*>(std::aligned_alloc(16, engine::kModelArenaBytes)));
  engine::ModelArena* holder = nullptr;
  if (arena == nullptr ||
      engine::LoadLanguageModels(&holder, arena.get(), engine::kModelArenaBytes, blockB, lengthB) != 1 ||
      holder == nullptr) {
    return 0;
  }
  const engine::CharClassifier* c = holder->models != nullptr ? holder->models->classifier : nullptr;
  const int classes = c == nullptr ? 0 : c->fine.classCount;
  engine::ReleaseLanguageModels(holder);
  return classes;
}

// A text as the comparison sees it: no spaces or line ends, full-width
// colons as ':', Latin letters small.
std::u16string Normalised(const std::u16string& s) {
  std::u16string out;
  for (char16_t c : s) {
    if (c == u' ' || c == u'\n' || c == u'\u3000') continue;
    if (c == u'\uFF1A') c = u':';
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
    out += c;
  }
  return out;
}

// Fewest edits that turn line into some stretch of text.
int BestStretchDistance(const std::u16string& line, const std::u16string& text) {
  std::vector<int> prev(text.size() + 1, 0), cur(text.size() + 1, 0);
  for (size_t i = 1; i <= line.size(); ++i) {
    cur[0] = static_cast<int>(i);
    for (size_t j = 1; j <= text.size(); ++j) {
      const int sub = prev[j - 1] + (line[i - 1] == text[j - 1] ? 0 : 1);
      cur[j] = std::min({sub, prev[j] + 1, cur[j - 1] + 1});
    }
    std::swap(prev, cur);
  }
  return *std::min_element(prev.begin(), prev.end());
}

struct CardText {
  int orientation = -1;
  int lines = 0, linesFound = 0;
  int chars = 0, charsRight = 0;
};

CardText ReadCard(uint32_t seed, bool upsideDown) {
  testsupport::CardRenderOptions options;
  options.seed = seed;
  options.upsideDown = upsideDown;
  const testsupport::RenderedCard card = testsupport::RenderCard(options);
  std::vector<uint8_t> preview = card.preview;
  int rows = testsupport::kPreviewRows, cols = testsupport::kPreviewCols;
  engine::cardCornerPoints corners{};
  engine::DetectCardCorners(preview.data(), &rows, &cols, &corners);
  std::vector<uint8_t> grey = card.grey;
  grey.resize(std::max<size_t>(grey.size(), 1536000));
  engine::EngineRecognize(grey.data(), testsupport::kPhotoRows, testsupport::kPhotoCols);

  CardText out;
  out.orientation = engine::EngineGetTextOrientation();
  const engine::RecognizerContext* c = engine::EngineHandle()->pGlobal;
  const std::u16string text = Normalised(std::u16string(reinterpret_cast<const char16_t*>(c->blockText),
                                                        static_cast<size_t>(std::max(c->blockTextLength, 0))));
  for (const testsupport::TruthLine& line : card.lines) {
    const std::u16string truth = Normalised(line.text);
    if (truth.empty()) continue;
    const int d = BestStretchDistance(truth, text);
    ++out.lines;
    if (2 * d <= static_cast<int>(truth.size())) ++out.linesFound;
    out.chars += static_cast<int>(truth.size());
    out.charsRight += std::max(0, static_cast<int>(truth.size()) - d);
  }
  return out;
}

// The block text the first step leaves for the page at the work buffer's
// page offset, and the orientation it settled; empty text on a failure.
std::u16string FirstStepText(const std::vector<uint8_t>& page, int* orientation) {
  engine::InputData* handle = engine::EngineHandle();
  std::copy(page.begin(), page.end(), handle->work + engine::kFullPageOffset);
  handle->work[engine::kPreprocessedFlagOffset] = 1;
  handle->rows = engine::kPageRows;
  handle->cols = engine::kPageCols;
  engine::TextOrientation = 0;
  static engine::RecognitionResult result;
  const int rc = engine::RecognizeCardImage(handle, &result);
  *orientation = engine::TextOrientation;
  if (rc < 0) return u"";
  const engine::RecognizerContext* c = handle->pGlobal;
  return std::u16string(reinterpret_cast<const char16_t*>(c->blockText),
                        static_cast<size_t>(std::max(c->blockTextLength, 0)));
}

class RenderedCardText : public ::testing::Test {
 protected:
  void SetUp() override {
    classes_ = TrainedClassCount();
    if (classes_ < kCardClassCount) return;
    ASSERT_EQ(engine::EngineInit(), 1);
  }
  void TearDown() override { engine::EngineRelease(); }
  bool Untrained() const { return classes_ < kCardClassCount; }
  int classes_ = 0;
};

constexpr uint32_t kSeeds[] = {1, 2, 3, 4};
constexpr uint32_t kTurnedSeeds[] = {1, 2};

TEST_F(RenderedCardText, CardsAreVotedTheirWayUpAndGiveTheirText) {
  if (Untrained()) {
    GTEST_SKIP() << "the embedded feature classifier holds " << classes_
                 << " classes: placeholder classifiers read no card text";
  }
  for (uint32_t seed : kSeeds) {
    const CardText t = ReadCard(seed, false);
    EXPECT_EQ(t.orientation, 0) << "seed " << seed;
    EXPECT_GT(t.charsRight, 0) << "seed " << seed;
  }
  for (uint32_t seed : kTurnedSeeds) {
    const CardText t = ReadCard(seed, true);
    EXPECT_EQ(t.orientation, 180) << "seed " << seed << " upside down";
    EXPECT_GT(t.charsRight, 0) << "seed " << seed << " upside down";
  }
}

// A card voted upside down has its page turned and read from the start: a
// page turned end to end gives the very text of the page itself (turning its
// binarised blocks instead lost lines and characters).
TEST_F(RenderedCardText, TurnedPageReadsLikeThePageItself) {
  if (Untrained()) {
    GTEST_SKIP() << "the embedded feature classifier holds " << classes_
                 << " classes: placeholder classifiers read no card text";
  }
  for (uint32_t seed : kTurnedSeeds) {
    testsupport::CardRenderOptions options;
    options.seed = seed;
    const testsupport::RenderedCard card = testsupport::RenderCard(options);
    std::vector<uint8_t> preview = card.preview;
    int rows = testsupport::kPreviewRows, cols = testsupport::kPreviewCols;
    engine::cardCornerPoints corners{};
    ASSERT_EQ(engine::DetectCardCorners(preview.data(), &rows, &cols, &corners), 1) << "seed " << seed;
    std::vector<uint8_t> grey = card.grey;
    grey.resize(std::max<size_t>(grey.size(), 1536000));
    engine::EngineRecognize(grey.data(), testsupport::kPhotoRows, testsupport::kPhotoCols);
    std::vector<uint8_t> page(grey.begin(), grey.begin() + engine::kPageRows * engine::kPageCols);

    int upright = -1, turned = -1;
    const std::u16string text = FirstStepText(page, &upright);
    std::reverse(page.begin(), page.end());
    const std::u16string turnedText = FirstStepText(page, &turned);
    EXPECT_EQ(upright, 0) << "seed " << seed;
    EXPECT_EQ(turned, 180) << "seed " << seed;
    EXPECT_FALSE(text.empty()) << "seed " << seed;
    EXPECT_TRUE(turnedText == text) << "seed " << seed;
  }
}

TEST_F(RenderedCardText, BlockTextMeetsTheReadingTargets) {
  if (Untrained()) {
    GTEST_SKIP() << "the embedded feature classifier holds " << classes_
                 << " classes: placeholder classifiers read no card text";
  }
  int chars = 0, right = 0, lines = 0, found = 0;
  for (uint32_t seed : kSeeds) {
    const CardText t = ReadCard(seed, false);
    chars += t.chars;
    right += t.charsRight;
    lines += t.lines;
    found += t.linesFound;
  }
  int turnedChars = 0, turnedRight = 0, uprightChars = 0, uprightRight = 0, turnedLines = 0, turnedFound = 0;
  for (uint32_t seed : kTurnedSeeds) {
    const CardText upright = ReadCard(seed, false);
    const CardText turned = ReadCard(seed, true);
    uprightChars += upright.chars;
    uprightRight += upright.charsRight;
    turnedChars += turned.chars;
    turnedRight += turned.charsRight;
    turnedLines += turned.lines;
    turnedFound += turned.linesFound;
  }
  ASSERT_GT(chars, 0);
  ASSERT_GT(turnedChars, 0);
  ASSERT_GT(uprightChars, 0);
  const double share = 100.0 * right / chars;
  const double uprightShare = 100.0 * uprightRight / uprightChars;
  const double turnedShare = 100.0 * turnedRight / turnedChars;
  std::printf("block text: %d of %d lines, %.1f%% of %d characters right upright; upside down %d of %d lines, "
              "%.1f%% against %.1f%% upright\n",
              found, lines, share, chars, turnedFound, turnedLines, turnedShare, uprightShare);
  if (std::getenv("CARD_TEXT_TARGETS") == nullptr) {
    GTEST_SKIP() << "figures printed; set CARD_TEXT_TARGETS=1 to hold them to the targets";
  }
  EXPECT_EQ(found, lines);
  EXPECT_GE(share, 95.0);
  EXPECT_EQ(turnedFound, turnedLines);
  EXPECT_GE(turnedShare, uprightShare - 2.0);
}

}  // namespace
