// Tests of the 404-feature classifier trainer on a tiny configuration: the
// tables load, read their own glyphs back through the engine's classifier,
// and come out byte-identical whatever the number of threads.

#include "tools/modelgen/lib/classifier_trainer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "tools/modelgen/lib/glyph_build.h"
#include "tools/modelgen/lib/glyph_fonts.h"

namespace modelgen {
namespace {

// 77 non-CJK classes and 40 frequent CJK characters, one font, few glyphs.
GlyphBuildConfig TinyConfig(int threads) {
  GlyphBuildConfig c = SmallGlyphConfig(40, threads);
  c.name = "tiny";
  c.training.cleanSizes = {24, 40};
  c.training.degradedPerFont = 3;
  c.validation.cleanSizes = {32};
  c.validation.degradedPerFont = 1;
  c.trainer.clusters = 12;
  c.evaluate = false;
  return c;
}

const GlyphBuildResult& TinyBuild() {
  static GlyphBuildResult* result = [] {
    auto* r = new GlyphBuildResult;
    std::string error;
    EXPECT_TRUE(RunGlyphBuild(TinyConfig(3), r, &error)) << error;
    return r;
  }();
  return *result;
}

TEST(GlyphClassifier, TablesHaveTheClassifierLayout) {
  const GlyphBuildResult& r = TinyBuild();
  ASSERT_EQ(r.codes.size(), 117u);
  EXPECT_EQ(r.tables.records.size(), 117u);
  EXPECT_EQ(r.tables.clusterSizes.size(), 12u);
  int sum = 0;
  for (uint16_t s : r.tables.clusterSizes) sum += s;
  EXPECT_EQ(sum, 117);
  // Every projection row fits the int16 projected value for any feature bytes.
  for (int j = 0; j < 60; ++j) {
    int l1 = 0;
    for (int i = 0; i < 404; ++i) l1 += std::abs(r.tables.projection[j * 404 + i]);
    EXPECT_LE(l1 * 255 / 16, 32767);
  }
  for (const auto& rec : r.tables.records) {
    for (uint32_t e : rec.eigenvalues) EXPECT_GT(e, 0u);
    EXPECT_GT(rec.residualDivisor, 0);
  }
}

TEST(GlyphClassifier, ReadsItsOwnGlyphsBack) {
  const GlyphBuildResult& r = TinyBuild();
  ASSERT_FALSE(r.tableBytes.empty());
  GlyphEvaluationOptions o;
  o.font = GlyphCjkFonts().front();  // the training font
  o.cleanSizes = {32};
  o.degradedPerClass = 0;
  o.threads = 2;
  GlyphEvaluation e;
  std::string error;
  ASSERT_TRUE(EvaluateClassifierTables(r.tableBytes, r.codes, o, &e, &error)) << error;
  EXPECT_EQ(e.cjkGlyphs, 40);
  EXPECT_GE(e.cjkCorrect, 38);
  EXPECT_GE(e.preselectTop10, 39);
  EXPECT_EQ(e.latinGlyphs, 77);
  EXPECT_GE(e.latinTop3, 65);
  int64_t binned = 0;
  for (int b = 0; b < 4; ++b) binned += e.correctByConfidence[b] + e.wrongByConfidence[b];
  EXPECT_EQ(binned, e.cjkGlyphs);
}

TEST(GlyphClassifier, TablesAreTheSameWhateverTheThreads) {
  GlyphBuildResult one;
  std::string error;
  GlyphBuildConfig c = TinyConfig(1);
  ASSERT_TRUE(RunGlyphBuild(c, &one, &error)) << error;
  EXPECT_EQ(one.tableBytes, TinyBuild().tableBytes);
}

TEST(GlyphClassifier, ClassesKeepTheirWholeQuadraticPartUnlessAsked) {
  // Taking a share of each class's own smallest part off its distance is
  // tried only on request; by default the distance scale is tuned on the
  // whole parts.
  EXPECT_EQ(TinyBuild().summary.ownShare, 0.0);
  GlyphBuildResult asked;
  std::string error;
  GlyphBuildConfig c = TinyConfig(3);
  c.trainer.ownShares = true;
  ASSERT_TRUE(RunGlyphBuild(c, &asked, &error)) << error;
  const double share = asked.summary.ownShare;
  EXPECT_TRUE(share == 0.0 || share == 0.25 || share == 0.5) << share;
  EXPECT_EQ(asked.tableBytes.size(), TinyBuild().tableBytes.size());
}

TEST(GlyphClassifier, ScaleTuningWeighsTheTrainingFacesAsAsked) {
  // Two faces: the second tunes the scale through a trial model that never
  // saw it; the first face's fresh glyphs, read by the final model, join them
  // with the asked weight. They read better, so weighing them more raises
  // the tuning glyphs' first-candidate share.
  struct Case {
    double weight;
  };
  const Case kCases[] = {{0.0}, {1000.0}};
  double top1[2] = {0, 0};
  for (int i = 0; i < 2; ++i) {
    GlyphBuildConfig c = TinyConfig(3);
    const std::vector<std::string> fonts = GlyphCjkFonts();
    c.training.cjkFonts = {fonts[0], fonts[4]};
    c.validation.cjkFonts = c.training.cjkFonts;
    c.trainer.tuningFont = 1;
    c.trainer.ownTuningWeight = kCases[i].weight;
    GlyphBuildResult r;
    std::string error;
    ASSERT_TRUE(RunGlyphBuild(c, &r, &error)) << error;
    EXPECT_TRUE(r.summary.tunedOnLeftOutFont);
    EXPECT_GT(r.summary.leftOutSamples, 0);
    top1[i] = r.summary.validationTop1;
  }
  EXPECT_GT(top1[1], top1[0]);
}

TEST(GlyphClassifier, ClassWithoutGlyphsIsAnError) {
  ClassFeatures train;
  train.perClass.resize(2);
  train.perClass[0].assign(404 * 3, 10);
  ClassifierTables tables;
  TrainerSummary summary;
  std::string error;
  EXPECT_FALSE(TrainClassifierTables({0x4E00, 0x4E01}, train, {}, TrainerOptions(), &tables, &summary, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(TrainClassifierTables({0x4E01, 0x4E00}, train, {}, TrainerOptions(), &tables, &summary, &error));
}

// Three classes told apart by two features: feature 0 moves by one step from
// class to class and hardly varies inside a class (the training faces agree on
// it), feature 1 moves by 10 steps against a spread of about 4; the other
// features are noise. A glyph of an unseen face easily differs by a step in
// feature 0, so the leading direction should rest on feature 1: the ridge
// added to the within-class scatter decides.
ClassFeatures TwoFeatureClasses() {
  ClassFeatures set;
  set.perClass.resize(3);
  uint32_t state = 12345;
  auto noise = [&state] {
    state = state * 1103515245u + 12345u;
    return static_cast<int>((state >> 16) % 15) - 7;
  };
  for (int c = 0; c < 3; ++c) {
    for (int s = 0; s < 200; ++s) {
      std::vector<uint8_t> f(404);
      for (int i = 2; i < 404; ++i) f[i] = static_cast<uint8_t>(128 + noise());
      f[0] = static_cast<uint8_t>(100 + c + (s % 100 == 0 ? 1 : 0));
      f[1] = static_cast<uint8_t>(100 + 10 * c + noise());
      set.perClass[c].insert(set.perClass[c].end(), f.begin(), f.end());
    }
  }
  return set;
}

TEST(GlyphClassifier, RidgeKeepsTheProjectionOffAFeatureTheFacesAgreeOn) {
  struct Case {
    double ridge;
    bool onSpreadFeature;  // the leading row separates the classes mainly by feature 1
  };
  const Case kCases[] = {{0.05, true}, {1e-3, false}};
  const ClassFeatures train = TwoFeatureClasses();
  for (const Case& c : kCases) {
    TrainerOptions o;
    o.ridge = c.ridge;
    o.threads = 2;
    ClassifierTables tables;
    TrainerSummary summary;
    std::string error;
    ASSERT_TRUE(TrainClassifierTables({0x4E00, 0x4E01, 0x4E02}, train, {}, o, &tables, &summary, &error)) << error;
    const double tight = std::abs(tables.projection[0]) * 1.0;
    const double spread = std::abs(tables.projection[1]) * 10.0;
    EXPECT_EQ(spread > tight, c.onSpreadFeature) << "ridge " << c.ridge << ": " << tight << " vs " << spread;
  }
}

// Projected glyphs of four classes along the first dimension: class 0 (not
// CJK) far off, class 1 spread widely around 0, class 2 tightly around 100,
// class 3 far off; the other dimensions carry a little noise. Between the plain
// means of classes 1 and 2 the border lies at 50, and the wide class's glyphs
// beyond it are read as class 2.
std::vector<std::vector<int16_t>> CrowdedBorderClasses() {
  std::vector<std::vector<int16_t>> y(4);
  uint32_t state = 777;
  auto uniform = [&state](int spread) {
    state = state * 1103515245u + 12345u;
    return static_cast<int>((state >> 8) % (2 * spread + 1)) - spread;
  };
  const int centre[4] = {-2000, 0, 100, 2000};
  const int spread[4] = {20, 45, 5, 20};
  for (int c = 0; c < 4; ++c) {
    for (int s = 0; s < 400; ++s) {
      // The sum of three uniform values: a bell shape.
      y[c].push_back(static_cast<int16_t>(centre[c] + uniform(spread[c]) + uniform(spread[c]) + uniform(spread[c])));
      for (int d = 1; d < 60; ++d) y[c].push_back(static_cast<int16_t>(uniform(3)));
    }
  }
  return y;
}

// Glyphs whose class's mean is the nearest of all classes' means.
int NearestMeanHits(const std::vector<std::vector<int16_t>>& y, const std::vector<double>& means) {
  int hits = 0;
  for (size_t c = 0; c < y.size(); ++c) {
    for (size_t s = 0; s < y[c].size() / 60; ++s) {
      size_t best = 0;
      double bestDistance = 1e300;
      for (size_t k = 0; k < y.size(); ++k) {
        double e = 0;
        for (int d = 0; d < 60; ++d) {
          double v = y[c][s * 60 + d] - means[k * 60 + d];
          e += v * v;
        }
        if (e < bestDistance) {
          bestDistance = e;
          best = k;
        }
      }
      hits += best == c ? 1 : 0;
    }
  }
  return hits;
}

TEST(GlyphClassifier, RefinedMeansReadMoreTrainingGlyphsNearest) {
  struct Case {
    int epochs;
    int threads;
  };
  const Case kCases[] = {{0, 1}, {4, 1}, {4, 3}};
  const std::vector<std::vector<int16_t>> y = CrowdedBorderClasses();
  std::vector<std::vector<double>> means;
  for (const Case& c : kCases) {
    TrainerOptions o;
    o.refineEpochs = c.epochs;
    o.threads = c.threads;
    means.push_back(RefineMeans(y, 1, o));
    ASSERT_EQ(means.back().size(), 4u * 60u);
  }
  // Without epochs the means are the plain ones.
  for (int c = 0; c < 4; ++c) {
    double sum = 0;
    for (size_t s = 0; s < y[c].size() / 60; ++s) sum += y[c][s * 60];
    EXPECT_NEAR(means[0][c * 60], sum / (y[c].size() / 60), 1e-9);
  }
  const int plain = NearestMeanHits(y, means[0]);
  const int refined = NearestMeanHits(y, means[1]);
  EXPECT_LT(plain, 1600);
  EXPECT_GT(refined, plain);
  // The border moved toward the tight class, and the class before the first
  // CJK class kept its plain mean.
  EXPECT_GT((means[1][60] + means[1][120]) / 2, (means[0][60] + means[0][120]) / 2);
  for (int d = 0; d < 60; ++d) EXPECT_EQ(means[1][d], means[0][d]);
  // The same means whatever the threads.
  EXPECT_EQ(means[1], means[2]);
}

TEST(GlyphClassifier, RefinedPreselectionKeepsTheClassModelsAndTheScale) {
  // Refining the pre-selection's means changes its tables only: the class
  // records and the distance scale the engine's thresholds rest on stay.
  GlyphBuildConfig c = TinyConfig(3);
  c.trainer.refineEpochs = 3;
  GlyphBuildResult refined;
  std::string error;
  ASSERT_TRUE(RunGlyphBuild(c, &refined, &error)) << error;
  const GlyphBuildResult& plain = TinyBuild();
  EXPECT_EQ(refined.summary.distanceScale, plain.summary.distanceScale);
  EXPECT_EQ(refined.summary.distanceOffset, plain.summary.distanceOffset);
  EXPECT_EQ(refined.tables.projection, plain.tables.projection);
  ASSERT_EQ(refined.tables.records.size(), plain.tables.records.size());
  for (size_t i = 0; i < plain.tables.records.size(); ++i) {
    const auto& a = refined.tables.records[i];
    const auto& b = plain.tables.records[i];
    EXPECT_EQ(0, std::memcmp(&a, &b, sizeof a)) << "class " << i;
  }
  EXPECT_NE(refined.tables.classMeanCodes, plain.tables.classMeanCodes);
}

TEST(GlyphClassifier, ReportSectionReplacesOnlyItsOwnPart) {
  // The process id keeps runs of this test in other build folders at the same time apart.
  std::string path = ::testing::TempDir() + "glyph_report_test." + std::to_string(getpid()) + ".md";
  {
    std::ofstream f(path, std::ios::trunc);
    f << "# Model report\n\nOther section.\n";
  }
  GlyphBuildConfig c = TinyConfig(1);
  std::string error;
  ASSERT_TRUE(WriteReportSection(path, GlyphReportSection(c, TinyBuild()), &error)) << error;
  ASSERT_TRUE(WriteReportSection(path, GlyphReportSection(c, TinyBuild()), &error)) << error;
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  std::string text = ss.str();
  EXPECT_NE(text.find("Other section."), std::string::npos);
  size_t first = text.find("## 404-feature classifier");
  ASSERT_NE(first, std::string::npos);
  EXPECT_EQ(text.find("## 404-feature classifier", first + 1), std::string::npos);
  std::remove(path.c_str());
}

}  // namespace
}  // namespace modelgen
