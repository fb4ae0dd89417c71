// Both glyph classifiers on a small model trained here on rendered glyphs and
// written by the model tool's writers: a glyph of every trained class, drawn
// at a size between the training sizes, is read back as that class.
//
// The trainer is deliberately simple: class means of the engine's own
// features, an identity-like projection onto the 60 features that differ most
// between the classes, a grid codebook for the pre-selection and eigenvectors
// of zero (so the quadratic score is the residual distance to the class mean).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/recognition/cell_image_classifier.h"
#include "engine/recognition/char_model.h"
#include "engine/recognition/feature_classifier.h"
#include "engine/recognition/glyph32_classifier.h"
#include "engine/recognition/glyph32_features.h"
#include "engine/recognition/glyph_features.h"
#include "engine/recognition/glyph_records.h"
#include "engine/recognition/language_models.h"
#include "engine/recognition/ngram.h"
#include "tests/modelgen/model_fixtures.h"
#include "tests/support/card_fonts.h"
#include "tests/support/card_renderer.h"
#include "tools/modelgen/lib/block_b_writer.h"
#include "tools/modelgen/lib/char_model_writer.h"
#include "tools/modelgen/lib/lexicon_writer.h"
#include "tools/modelgen/lib/trie_encoder.h"

namespace modelgen {
namespace {

// The class means in TrainFeatureClassifier divide by a fixed 4.0, so a change in the number of
// sizes here must be carried over there. The test sizes lie between neighbours of this list: 40
// between 36 and 44, 56 between 52 and 60, and the 48 used further down between 44 and 52.
constexpr int kTrainSizes[] = {36, 44, 52, 60};
constexpr int kTestSizes[] = {40, 56};

// A binary glyph as the engine sees it (flipped top to bottom, 0 ink).
struct Glyph {
  // Row by row without padding, so pixel (x, y) is at y * width + x.
  std::vector<uint8_t> pixels;
  int width = 0;
  int height = 0;
};

// Cuts the glyph out of a rendered one-character line by its character box, so the margin is not
// part of the result. When the renderer reports no character, the glyph comes back empty with
// width and height 0.
Glyph Render(char16_t code, int size) {
  testsupport::TextLineOptions o;
  o.pixelSize = size;
  o.margin = 2;
  o.pageOrientation = true;
  // Codes from 0x4E00 on keep the renderer's default font; the digits and letters used here lie
  // below it and take the first Latin training font.
  if (code < 0x4E00) o.font = testsupport::TrainingLatinFonts().front();
  const testsupport::RenderedTextLine line = testsupport::RenderTextLine(std::u16string(1, code), o);
  Glyph g;
  if (line.chars.empty()) return g;
  const testsupport::CharBox& b = line.chars.front();
  // The box corners are inclusive, hence the + 1: x0 = 2 and x1 = 21 give a width of 20.
  g.width = b.x1 - b.x0 + 1;
  g.height = b.y1 - b.y0 + 1;
  for (int y = b.y0; y <= b.y1; ++y) {
    // A grey of 127 still becomes ink (0), 128 already becomes background (255).
    for (int x = b.x0; x <= b.x1; ++x) g.pixels.push_back(line.grey[y * line.cols + x] < 128 ? 0 : 255);
  }
  return g;
}

// ---- The 32 x 32 classifier. ----

constexpr char16_t kGlyphClasses[] = {u'3', u'7', u'E', u'K', u'T', u'X'};

// Class index of a code: digits at 6 .. 15, the letters from 16 on; class 0
// is the reject class.
int GlyphClassIndex(char16_t c) {
  // '3' gives 9 and '7' gives 13. Digits return here, so the loop below only has to number the
  // letters.
  if (c >= u'0' && c <= u'9') return 6 + (c - u'0');
  int k = 16;
  for (char16_t g : kGlyphClasses) {
    if (g == c) return k;
    // Digits in the list do not advance the index, so E, K, T and X get 16, 17, 18 and 19 whatever
    // digits stand before them.
    if (!(g >= u'0' && g <= u'9')) ++k;
  }
  return 0;
}

// The prototypes take the 17 coarse bytes whole, while the cluster centres average only the first
// 16.
struct Vectors32 {
  std::array<uint8_t, 17> coarse{};
  std::array<uint8_t, 80> fine{};
};

// The glyph is taken by value because the image points straight into its pixels. The extraction is
// checked with EXPECT, since a fatal ASSERT cannot be used in a function that returns a value.
Vectors32 Features32(engine::CharModel* scratch, Glyph g) {
  engine::GlyphImage image{g.pixels.data(), g.width, g.height};
  Vectors32 v;
  EXPECT_EQ(engine::ExtractGlyph32Features(scratch, &image, v.coarse.data(), v.fine.data()), 1);
  return v;
}

// Each class of kGlyphClasses gets 12 coarse prototypes, one fine prototype per training size and
// a cluster of its own that lists its 12 coarse prototypes. The other classes and clusters keep
// filler values, so the tables have their full size although only six classes are trained.
CharModelContents TrainGlyph32() {
  CharModelContents c = testsupport::MinimalContents();
  std::string error;
  EXPECT_TRUE(EncodeLatinDictionary({"card", "phone"}, &c.dictionary, &error)) << error;
  // The ten digits get their codes even though only 3 and 7 are trained. Classes that are neither
  // a digit nor a listed letter keep code 0.
  c.glyphClassCodes.assign(60, 0);
  for (int i = 0; i < 10; ++i) c.glyphClassCodes[6 + i] = static_cast<uint16_t>(u'0' + i);
  for (char16_t g : kGlyphClasses) c.glyphClassCodes[GlyphClassIndex(g)] = g;
  c.attributeRecords.resize(60);
  for (auto& r : c.attributeRecords) {
    // Least and greatest notch counts 0 and 2 on every side.
    for (int offset : {5, 9, 13, 17}) r[offset] = '0';
    for (int offset : {7, 11, 15, 19}) r[offset] = '2';
  }
  // Untrained classes get their 12 prototypes too, because the cluster members below number
  // prototypes as 12 * class + slot.
  for (int cls = 0; cls < 60; ++cls) {
    c.coarsePrototypes[cls].resize(12);
    for (auto& p : c.coarsePrototypes[cls]) p.fill(255);  // far from every glyph
  }
  for (auto& centre : c.clustersA.centres) centre.fill(255);
  auto scratch = std::make_unique<engine::CharModel>();
  int cluster = 0;
  for (char16_t g : kGlyphClasses) {
    const int cls = GlyphClassIndex(g);
    std::vector<Vectors32> samples;
    for (int size : kTrainSizes) samples.push_back(Features32(scratch.get(), Render(g, size)));
    std::array<int, 16> centre{};
    // Four samples fill twelve slots in turn, so slots 0, 4 and 8 hold the glyph of size 36. The
    // copy starts at byte 3, and the three bytes before it keep the 255 of the fill above.
    for (int k = 0; k < 12; ++k) {
      const Vectors32& s = samples[k % samples.size()];
      std::copy(s.coarse.begin(), s.coarse.end(), c.coarsePrototypes[cls][k].begin() + 3);
    }
    for (const Vectors32& s : samples) {
      for (int i = 0; i < 16; ++i) centre[i] += s.coarse[i];
      // A fine record is a 4-byte radius in the machine's own byte order followed by the 80 fine
      // features, 84 bytes in all.
      std::array<uint8_t, 84> fine{};
      const uint32_t radius = 20000;
      std::memcpy(fine.data(), &radius, 4);
      std::copy(s.fine.begin(), s.fine.end(), fine.begin() + 4);
      c.finePrototypes[cls].push_back(fine);
    }
    // The mean is cut to a whole number: sums of 44 and 47 over four samples both give 11.
    for (int i = 0; i < 16; ++i) c.clustersA.centres[cluster][i] = static_cast<uint8_t>(centre[i] / samples.size());
    // Prototype numbers run across the classes: '3' has class index 9 and owns 108 to 119, 'X' has
    // 19 and owns 228 to 239.
    for (int k = 0; k < 12; ++k) c.clustersA.members[cluster].push_back(static_cast<uint16_t>(12 * cls + k));
    ++cluster;
  }
  return c;
}

TEST(TrainedGlyph32Classifier, ReadsBackEveryTrainedClass) {
  testsupport::LoadedModel loaded = testsupport::WriteAndLoad(TrainGlyph32());
  ASSERT_EQ(loaded.result, 1) << loaded.error;
  engine::CharModel* model = loaded.model.get();
  for (char16_t code : kGlyphClasses) {
    for (int size : kTestSizes) {
      // The glyph must stay alive through the call, because the image only points at its pixels.
      Glyph g = Render(code, size);
      engine::GlyphImage image{g.pixels.data(), g.width, g.height};
      engine::GlyphResult result{};
      engine::ClassifyGlyph32(model, &image, &result);
      EXPECT_EQ(result.codes[0], code) << "size " << size << " code " << static_cast<char>(code);
      EXPECT_GE(result.count, 1);
      EXPECT_LE(result.confidence, 100);
    }
  }
}

// The model also holds the four letters, so this shows the digit entry point finding the digits in
// a mixed model.
TEST(TrainedGlyph32Classifier, DigitClassifierReadsTrainedDigits) {
  testsupport::LoadedModel loaded = testsupport::WriteAndLoad(TrainGlyph32());
  ASSERT_EQ(loaded.result, 1) << loaded.error;
  for (char16_t code : {u'3', u'7'}) {
    Glyph g = Render(code, 48);
    engine::GlyphImage image{g.pixels.data(), g.width, g.height};
    engine::GlyphResult result{};
    engine::ClassifyDigitGlyph(loaded.model.get(), &image, &result);
    EXPECT_EQ(result.codes[0], code);
    EXPECT_GE(result.count, 1);
  }
}

// ---- The 404-feature classifier. ----

// Non-CJK classes first, all ascending.
constexpr char16_t kFeatureClasses[] = {u'3', u'7', u'E', u'K', u'T', u'X',
                                        u'中', u'人', u'口', u'国', u'大', u'山'};
constexpr int kClasses = static_cast<int>(std::size(kFeatureClasses));

// The three feature groups lie back to back in one vector: 64 values from 0, 196 from 64 and 144
// from 260, which makes 404.
std::array<uint8_t, 404> Features404(Glyph g) {
  engine::GlyphImage image{g.pixels.data(), g.width, g.height};
  std::array<uint8_t, 404> f{};
  EXPECT_EQ(engine::ExtractGlyphFeatures(&image, f.data(), f.data() + 64, f.data() + 260), 1);
  return f;
}

// Codeword of the 16 x 16 grid nearest to (a, b).
uint8_t GridCode(int a, int b) {
  // Adding half a step of 272 rounds to the nearest level: 1000 gives 1136 / 272 = 4, which stands
  // for 1088. The clamp keeps 4080, the greatest projected value (16 x 255), on level 15.
  auto level = [](int v) { return std::clamp((v + 136) / 272, 0, 15); };
  // The first coordinate is the low digit and the second the high one, the same order in which the
  // coarse codebook is filled. Levels 4 and 2 give code 36.
  return static_cast<uint8_t>(level(a) + 16 * level(b));
}

// Averages the features of each class over the training sizes, keeps the 60 that tell the classes
// apart best, and writes class records and pre-selection codes from those alone. The order in
// `chosen` ties the parts together: projection row d, mean d of a record and half of code d / 2
// refer to the same feature.
ClassifierTables TrainFeatureClassifier() {
  std::vector<std::array<double, 404>> means(kClasses);
  for (int u = 0; u < kClasses; ++u) {
    means[u].fill(0);
    for (int size : kTrainSizes) {
      const auto f = Features404(Render(kFeatureClasses[u], size));
      for (int i = 0; i < 404; ++i) means[u][i] += f[i] / 4.0;
    }
  }
  // The 60 features whose class means spread most.
  std::vector<std::pair<double, int>> spread;
  for (int i = 0; i < 404; ++i) {
    double m = 0, v = 0;
    for (int u = 0; u < kClasses; ++u) m += means[u][i] / kClasses;
    for (int u = 0; u < kClasses; ++u) v += (means[u][i] - m) * (means[u][i] - m);
    // The negated spread makes the ascending sort put the widest feature first; equal spreads fall
    // back to the lower feature index, so the choice is repeatable.
    spread.push_back({-v, i});
  }
  std::sort(spread.begin(), spread.end());

  ClassifierTables t;
  t.fineCodebook.assign(512, 0);
  t.projection.assign(60 * 404, 0);
  std::vector<int> chosen;
  for (int j = 0; j < 60; ++j) {
    chosen.push_back(spread[j].second);
    t.projection[j * 404 + spread[j].second] = 256;  // projected = 16 x feature
  }
  t.coarseMean.assign(60, 0);
  t.coarseScale.assign(60, 1024);
  t.coarseCodebook.resize(512);
  // The inverse of GridCode: entry 36 holds (4 x 272, 2 x 272) = (1088, 544). Step and digit order
  // must match there.
  for (int j = 0; j < 256; ++j) {
    t.coarseCodebook[2 * j] = static_cast<int16_t>((j % 16) * 272);
    t.coarseCodebook[2 * j + 1] = static_cast<int16_t>((j / 16) * 272);
  }
  for (int u = 0; u < kClasses; ++u) {
    t.classCodes.push_back(kFeatureClasses[u]);
    ClassifierTables::ClassRecord r;
    // This also zeroes the eigenvectors, which leaves the mean as the part of a record that
    // differs between classes.
    std::memset(&r, 0, sizeof r);
    // Stored at 8 times the feature, while the grid codes below use 16 times. Means over four
    // samples are whole quarters, so the product is exact: 100.25 gives 802.
    for (int d = 0; d < 60; ++d) r.mean[d] = static_cast<int32_t>(8 * means[u][chosen[d]] + 0.5);
    for (uint32_t& e : r.eigenvalues) e = 1;
    r.residualDivisor = 256;
    t.records.push_back(r);
    // Two neighbouring chosen features share a code, so 60 features make 30 codes per class.
    for (int i = 0; i < 30; ++i) {
      t.classMeanCodes.push_back(GridCode(static_cast<int>(16 * means[u][chosen[2 * i]]),
                                          static_cast<int>(16 * means[u][chosen[2 * i + 1]])));
    }
    // Each class is a cluster by itself, which is why the cluster codes can simply be a copy of
    // the class codes.
    t.classCluster.push_back(static_cast<uint16_t>(u));
    t.clusterSizes.push_back(1);
  }
  t.clusterCodes = t.classMeanCodes;
  return t;
}

// Owns the file bytes and the arena of a loaded block. The destructor body runs before the members
// are destroyed, so both buffers still exist while the models are released. The arena is a vector
// of 64-bit words to give it 8-byte alignment.
struct LoadedBlockB {
  std::vector<uint8_t> bytes;
  std::vector<uint64_t> arena = std::vector<uint64_t>(engine::kModelArenaBytes / 8);
  engine::ModelArena* holder = nullptr;
  ~LoadedBlockB() {
    if (holder != nullptr) engine::ReleaseLanguageModels(holder);
    engine::UnbindNgramModel();
  }
};

// Returns void because the ASSERT macros need that. A failed ASSERT leaves only this helper and
// the calling test goes on, so two of the tests check the active classifier before using it.
void LoadFeatureClassifier(LoadedBlockB* b) {
  std::vector<uint8_t> chinese, latin, ngram, tables;
  std::string error;
  ASSERT_TRUE(WriteLexicon({Utf16("名片")}, &chinese, &error)) << error;
  ASSERT_TRUE(WriteLexicon({u"CARD"}, &latin, &error)) << error;
  // The lexicons and the n-gram table hold a single entry each; only the classifier tables matter
  // to these tests.
  NgramTables n;
  n.unigramLogProb = {-5.0f};
  n.unigrams.push_back({0x4E2D, 0, 255, {}});
  ASSERT_TRUE(WriteNgramModel(n, &ngram, &error)) << error;
  ASSERT_TRUE(WriteClassifierTables(TrainFeatureClassifier(), &tables, &error)) << error;
  b->bytes = WriteBlockB(chinese, latin, ngram, tables);
  ASSERT_EQ(engine::LoadLanguageModels(&b->holder, reinterpret_cast<uint8_t*>(b->arena.data()),
                                       engine::kModelArenaBytes, b->bytes.data(),
                                       static_cast<int>(b->bytes.size())),
            1);
  // Comes after the load, which sets the holder. The tests below then reach the classifier through
  // ActiveCharClassifier or ClassifyCellImage, not through the holder.
  engine::PublishCharModel(b->holder);
}

TEST(TrainedFeatureClassifier, ClassifyCharImageReadsBackEveryTrainedClass) {
  LoadedBlockB b;
  LoadFeatureClassifier(&b);
  engine::CharClassifier* k = engine::ActiveCharClassifier;
  ASSERT_NE(k, nullptr);
  for (char16_t code : kFeatureClasses) {
    for (int size : kTestSizes) {
      Glyph g = Render(code, size);
      uint16_t codes[10];
      int32_t scores[10];
      engine::SetClassifierCharset(k, engine::kCharsetAll);
      // Height comes before width here, the reverse of the order in GlyphImage.
      const int n = engine::ClassifyCharImage(k, g.pixels.data(), g.height, g.width, codes, scores, 10);
      ASSERT_GE(n, 1);
      EXPECT_EQ(codes[0], code) << "size " << size;
      // The best candidate comes first with the lowest score, and no two scores may be equal.
      for (int i = 1; i < n; ++i) EXPECT_GT(scores[i], scores[i - 1]);
    }
  }
}

TEST(TrainedFeatureClassifier, LatinCharsetScoresTheFixedListWithoutCjk) {
  LoadedBlockB b;
  LoadFeatureClassifier(&b);
  engine::CharClassifier* k = engine::ActiveCharClassifier;
  ASSERT_NE(k, nullptr);
  engine::SetClassifierCharset(k, 28);
  for (char16_t code : {u'3', u'E', u'K', u'X'}) {
    Glyph g = Render(code, 48);
    uint16_t codes[10];
    int32_t scores[10];
    const int n = engine::ClassifyCharImage(k, g.pixels.data(), g.height, g.width, codes, scores, 10);
    ASSERT_GE(n, 1);
    EXPECT_EQ(codes[0], code);
    // The CJK classes are trained in the same tables, so their absence from the whole candidate
    // list, not just from first place, shows the charset at work.
    for (int i = 0; i < n; ++i) EXPECT_LT(codes[i], 0x4E00);
  }
}

TEST(TrainedFeatureClassifier, ClassifyCellImageReadsChineseCells) {
  LoadedBlockB b;
  LoadFeatureClassifier(&b);
  auto model = std::make_unique<engine::CharModel>();
  for (char16_t code : {u'中', u'口', u'国', u'山'}) {
    Glyph g = Render(code, 48);
    // Grows the buffer to the full image size with background. The glyph keeps its place in the
    // first width * height bytes.
    g.pixels.resize(engine::kGlyphImageBytes, 255);
    engine::GlyphImage image{g.pixels.data(), g.width, g.height};
    engine::GlyphResult result{};
    // No glyph model is loaded into this CharModel, so the trained classes can only come from the
    // published block. The call also leaves its return value in resultCount, which is separate
    // from result.count.
    const int n = engine::ClassifyCellImage(model.get(), &image, &result);
    ASSERT_GE(n, 1);
    EXPECT_EQ(result.codes[0], code);
    EXPECT_EQ(result.count, 10);
    EXPECT_LE(result.confidence, 100);
    EXPECT_EQ(model->resultCount, n);
  }
}

}  // namespace
}  // namespace modelgen
