// The compiled-in model: the region embedded in the engine library splits
// into its two blocks, the initialisation steps (decipher block A, load the
// character model into the context, bind block B in the arena, publish the
// classifier) all succeed on it, and rendered lines of Latin and Chinese text
// are read through the cell classifiers.
#include "engine/core/model_region.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/recognizer_context.h"
#include "engine/core/work_buffer.h"
#include "engine/fields/recognizer_storage.h"
#include "engine/recognition/cell_image_classifier.h"
#include "engine/recognition/char_model.h"
#include "engine/recognition/descramble.h"
#include "engine/recognition/glyph32_classifier.h"
#include "engine/recognition/glyph_records.h"
#include "engine/recognition/language_models.h"
#include "engine/recognition/uncertain_code.h"
#include "tests/support/card_fonts.h"
#include "tests/support/card_renderer.h"

namespace engine {
namespace {

TEST(ModelRegion, EmbeddedRegionIsAlignedAndSplitsIntoTwoBlocks) {
  const uint8_t* region = ModelRegionData();
  ASSERT_NE(region, nullptr);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(region) % 4, 0u);
  const uint8_t* a = nullptr;
  const uint8_t* b = nullptr;
  int na = 0, nb = 0;
  ASSERT_EQ(SplitModelRegion(region, ModelRegionLength(), &a, &na, &b, &nb), 1);
  EXPECT_EQ(a, region + 4);
  EXPECT_EQ(b, region + 8 + na);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(b) % 4, 0u);
  EXPECT_GT(na, kCharModelImageBytes);  // the image and its permutations
  EXPECT_GT(nb, 0);
}

TEST(ModelRegion, MalformedRegionsAreRefused) {
  struct Case {
    const char* name;
    std::vector<int32_t> words;  // little-endian int32 words of the region
  };
  const Case kCases[] = {
      {"too short", {4}},
      {"negative block A", {-4, 0}},
      {"block A past the end", {400, 0, 0}},
      {"block A length not a multiple of 4", {2, 0, 0}},
      {"block B past the end", {4, 0, 8, 0}},
      {"bytes after block B", {4, 0, 0, 0}},
      {"negative block B", {0, -4}},
  };
  for (const Case& c : kCases) {
    std::vector<uint8_t> bytes(4 * c.words.size());
    for (size_t i = 0; i < c.words.size(); ++i) std::memcpy(&bytes[4 * i], &c.words[i], 4);
    const uint8_t* a = bytes.data();
    const uint8_t* b = bytes.data();
    int na = 7, nb = 7;
    EXPECT_EQ(SplitModelRegion(bytes.data(), static_cast<int>(bytes.size()), &a, &na, &b, &nb), -1) << c.name;
    EXPECT_EQ(a, nullptr) << c.name;
    EXPECT_EQ(b, nullptr) << c.name;
    EXPECT_EQ(na + nb, 0) << c.name;
  }
  const std::vector<int32_t> good = {4, 99, 4, 42};
  std::vector<uint8_t> bytes(16);
  std::memcpy(bytes.data(), good.data(), 16);
  const uint8_t* a = nullptr;
  const uint8_t* b = nullptr;
  int na = 0, nb = 0;
  EXPECT_EQ(SplitModelRegion(bytes.data(), 16, &a, &na, &b, &nb), 1);
  EXPECT_EQ(na, 4);
  EXPECT_EQ(nb, 4);
  EXPECT_EQ(b, bytes.data() + 12);
  EXPECT_EQ(SplitModelRegion(nullptr, 16, &a, &na, &b, &nb), -1);
}

// The initialisation steps on the embedded model, as the initialise call
// takes them: the deciphered image and the arena stay alive until release.
TEST(ModelRegion, InitialisationStepsLoadTheEmbeddedModel) {
  const uint8_t* blockA = nullptr;
  const uint8_t* blockB = nullptr;
  int lengthA = 0, lengthB = 0;
  ASSERT_EQ(SplitModelRegion(ModelRegionData(), ModelRegionLength(), &blockA, &lengthA, &blockB, &lengthB), 1);

  auto context = std::make_unique<RecognizerStorage>();
  std::vector<uint32_t> image((static_cast<size_t>(lengthA) + 3) / 4);
  uint8_t* plain = reinterpret_cast<uint8_t*>(image.data());
  int plainLength = 0;
  ASSERT_EQ(DescrambleModel(plain, blockA, lengthA, &plainLength, kModelCipherPeriod), 1);
  EXPECT_EQ(plainLength, kCharModelImageBytes);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(context.get()) % 4, 0u);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(plain) % 4, 0u);
  ASSERT_EQ(LoadCharModel(&context->charModel, plain, plainLength), 1);
  int count = 0;
  EXPECT_NE(GetCodeTable(&context->charModel, &count), nullptr);
  EXPECT_EQ(count, kClassCodeCount);
  EXPECT_NE(context->charModel.clusters, nullptr);
  EXPECT_EQ(context->charModel.glyphClassCodes[6], u'0');  // digits at classes 6 .. 15
  EXPECT_EQ(context->charModel.glyphClassCodes[15], u'9');

  std::vector<uint64_t> arena(kModelArenaBytes / 8);
  ModelArena* holder = nullptr;
  ASSERT_EQ(LoadLanguageModels(&holder, reinterpret_cast<uint8_t*>(arena.data()), kModelArenaBytes, blockB,
                               lengthB),
            1);
  ASSERT_NE(holder, nullptr);
  ASSERT_NE(holder->models, nullptr);
  EXPECT_GT(holder->models->chineseWords.wordCount, 0);
  EXPECT_GT(holder->models->latinWords.wordCount, 0);
  PublishCharModel(holder);
  EXPECT_EQ(ActiveCharClassifier, holder->models->classifier);
  EXPECT_NE(ActiveCharClassifier, nullptr);
  EXPECT_EQ(ReleaseLanguageModels(holder), 1);
  EXPECT_EQ(ActiveCharClassifier, nullptr);
}

// The embedded model, loaded as the initialise call loads it.
struct EmbeddedModel {
  std::unique_ptr<RecognizerStorage> context = std::make_unique<RecognizerStorage>();
  std::vector<uint32_t> image;
  std::vector<uint64_t> arena = std::vector<uint64_t>(kModelArenaBytes / 8);
  ModelArena* holder = nullptr;
  bool ok = false;

  EmbeddedModel() {
    const uint8_t* a = nullptr;
    const uint8_t* b = nullptr;
    int na = 0, nb = 0, n = 0;
    if (SplitModelRegion(ModelRegionData(), ModelRegionLength(), &a, &na, &b, &nb) != 1) return;
    image.resize((static_cast<size_t>(na) + 3) / 4);
    uint8_t* plain = reinterpret_cast<uint8_t*>(image.data());
    if (DescrambleModel(plain, a, na, &n, kModelCipherPeriod) != 1) return;
    if (LoadCharModel(&context->charModel, plain, n) != 1) return;
    if (LoadLanguageModels(&holder, reinterpret_cast<uint8_t*>(arena.data()), kModelArenaBytes, b, nb) != 1) return;
    PublishCharModel(holder);
    ok = true;
  }
  ~EmbeddedModel() {
    if (holder != nullptr) ReleaseLanguageModels(holder);
  }
};

// The characters of a rendered line, each cut to its ink box as a binary glyph
// (0 ink, 255 paper) in the engine's page orientation.
struct LineGlyph {
  char32_t truth;
  std::vector<uint8_t> pixels;
  int width, height;
};

std::vector<LineGlyph> RenderLineGlyphs(const std::u16string& text, int pixelSize,
                                        const std::string& font = testsupport::HeldOutFont()) {
  testsupport::TextLineOptions o;
  o.font = font;
  o.pixelSize = pixelSize;
  o.pageOrientation = true;
  const testsupport::RenderedTextLine line = testsupport::RenderTextLine(text, o);
  std::vector<LineGlyph> out;
  for (const testsupport::CharBox& b : line.chars) {
    LineGlyph g{b.codePoint, {}, b.x1 - b.x0 + 1, b.y1 - b.y0 + 1};
    for (int y = b.y0; y <= b.y1; ++y) {
      for (int x = b.x0; x <= b.x1; ++x) g.pixels.push_back(line.grey[y * line.cols + x] < 128 ? 0 : 255);
    }
    out.push_back(std::move(g));
  }
  return out;
}

char32_t Fold(char32_t c) {
  if (c >= 'A' && c <= 'Z') return c - 'A' + 'a';
  return c == 'o' ? '0' : c;
}

// A Latin line goes through the 32 x 32 classifier; a Chinese line is left
// uncertain there (so the first pass sends every box on) and is read by the
// 404-feature classifier. Readings are printed; the checks are floors that any
// trained model passes, not figures of one build.
TEST(ModelRegion, RenderedLinesAreReadThroughTheCellClassifiers) {
  EmbeddedModel m;
  ASSERT_TRUE(m.ok);
  CharModel* model = &m.context->charModel;
  auto result = std::make_unique<GlyphResult>();

  const std::u16string latin = u"Tel 13800138000 Fax wang@example.com";
  int latinRight = 0, latinGlyphs = 0;
  std::string read;
  for (LineGlyph& g : RenderLineGlyphs(latin, 40)) {
    GlyphImage image{g.pixels.data(), g.width, g.height};
    std::memset(result.get(), 0, sizeof(GlyphResult));
    ClassifyGlyph32(model, &image, result.get());
    const uint16_t code = result->count > 0 ? result->codes[0] : u'_';
    read += static_cast<char>(code < 0x80 ? code : '?');
    ++latinGlyphs;
    latinRight += Fold(code) == Fold(g.truth);
  }
  std::printf("32 x 32 reading: %s (%d of %d)\n", read.c_str(), latinRight, latinGlyphs);
  EXPECT_GE(2 * latinRight, latinGlyphs);

  const std::u16string chinese = u"北京市海淀区中关村大街";
  int uncertain = 0, chineseRight = 0, chineseGlyphs = 0, withCandidates = 0;
  for (LineGlyph& g : RenderLineGlyphs(chinese, 48)) {
    std::vector<uint8_t> copy = g.pixels;
    GlyphImage image{copy.data(), g.width, g.height};
    std::memset(result.get(), 0, sizeof(GlyphResult));
    ClassifyGlyph32(model, &image, result.get());
    uncertain += IsUncertainCode(result->confidence, result->count > 0 ? result->codes[0] : 0);
    GlyphImage full{g.pixels.data(), g.width, g.height};
    std::memset(result.get(), 0, sizeof(GlyphResult));
    const int n = ClassifyCellImage(model, &full, result.get());
    withCandidates += n > 0;
    chineseRight += n > 0 && result->codes[0] == g.truth;
    ++chineseGlyphs;
  }
  std::printf("404-feature reading: %d of %d right, 32 x 32 uncertain on %d\n", chineseRight, chineseGlyphs,
              uncertain);
  EXPECT_EQ(chineseGlyphs, static_cast<int>(chinese.size()));
  EXPECT_EQ(withCandidates, chineseGlyphs);
  EXPECT_GE(2 * uncertain, chineseGlyphs);
  EXPECT_GE(2 * chineseRight, chineseGlyphs);
}

// The committed model must be the trained one: common card characters set
// in a training face and in the held-out face are read right first by the
// 404-feature classifier, and letters and digits by the 32 x 32 classifier,
// far above what a placeholder or a small test build reads.
TEST(ModelRegion, CommittedModelIsTrained) {
  EmbeddedModel m;
  ASSERT_TRUE(m.ok);
  CharModel* model = &m.context->charModel;
  auto result = std::make_unique<GlyphResult>();
  const std::u16string chinese =
      u"有限公司科技股份集团北京上海广州深圳市区路号大厦经理总监电话手机传真邮箱网址地址王李张刘陈杨黄赵";
  const std::u16string latin = u"abcdefghijkmnpqrstuvwxyz0123456789ABCDEFGHKLMNPRSTUVWXYZ@";
  for (const std::string& font : {testsupport::TrainingCjkFonts().front(), testsupport::HeldOutFont()}) {
    int right = 0, glyphs = 0;
    for (LineGlyph& g : RenderLineGlyphs(chinese, 48, font)) {
      GlyphImage image{g.pixels.data(), g.width, g.height};
      std::memset(result.get(), 0, sizeof(GlyphResult));
      right += ClassifyCellImage(model, &image, result.get()) > 0 && result->codes[0] == g.truth;
      ++glyphs;
    }
    EXPECT_EQ(static_cast<int>(chinese.size()), glyphs) << font;
    EXPECT_GE(100 * right, 90 * glyphs) << font << ": " << right << " of " << glyphs << " Chinese characters";
  }
  for (const std::string& font : {testsupport::TrainingLatinFonts().front(), testsupport::HeldOutFont()}) {
    int right = 0, glyphs = 0;
    for (LineGlyph& g : RenderLineGlyphs(latin, 40, font)) {
      GlyphImage image{g.pixels.data(), g.width, g.height};
      std::memset(result.get(), 0, sizeof(GlyphResult));
      ClassifyGlyph32(model, &image, result.get());
      right += result->count > 0 && Fold(result->codes[0]) == Fold(g.truth);
      ++glyphs;
    }
    EXPECT_GE(100 * right, 85 * glyphs) << font << ": " << right << " of " << glyphs << " letters and digits";
  }
}

}  // namespace
}  // namespace engine
