// The 32 x 32 glyph classifier's model: its classes, the placeholder that
// rejects every glyph, training that gives the same tables whatever the number
// of threads, and the report section kept apart from the rest of the report.
#include "tools/modelgen/lib/glyph32_trainer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <vector>

#include <unistd.h>

#include "engine/recognition/char_model.h"
#include "engine/recognition/glyph32_classifier.h"
#include "engine/recognition/glyph_records.h"
#include "tools/modelgen/lib/char_model_writer.h"
#include "tools/modelgen/lib/glyph_fonts.h"
#include "tools/modelgen/lib/trie_encoder.h"

namespace modelgen {
namespace {

// A character model holding the tables (and nothing else of note).
struct Model {
  // Held as 32-bit words for alignment, and owned beside the model so that the image lives as long
  // as the model loaded from it.
  std::vector<uint32_t> image;
  std::unique_ptr<engine::CharModel> model = std::make_unique<engine::CharModel>();
  int loaded = 0;
};

// Puts the tables into otherwise minimal contents, a full list of distinct class codes and a
// one-word dictionary, then writes the image and loads it with the engine. The load result is only
// stored, so each test has to check that it is 1 before it uses the model.
std::unique_ptr<Model> LoadGlyph32(const Glyph32Tables& tables) {
  auto m = std::make_unique<Model>();
  CharModelContents c;
  for (int i = 0; i < engine::kClassCodeCount; ++i) c.classCodes.push_back(static_cast<uint16_t>(0x4E00 + i));
  std::string error;
  EXPECT_TRUE(EncodeLatinDictionary({"a"}, &c.dictionary, &error)) << error;
  ApplyGlyph32Tables(tables, &c);
  std::vector<uint8_t> bytes;
  EXPECT_TRUE(WriteCharModelImage(c, &bytes, &error)) << error;
  // Rounded up to whole words and zero-filled, so the spare bytes after the image are defined; the
  // loader is still given the exact byte count.
  m->image.assign((bytes.size() + 3) / 4, 0);
  std::memcpy(m->image.data(), bytes.data(), bytes.size());
  m->loaded = engine::LoadCharModel(m->model.get(), reinterpret_cast<const uint8_t*>(m->image.data()),
                                    static_cast<int>(bytes.size()));
  return m;
}

TEST(Glyph32Classes, RejectClassFirstDigitsAtSixToFifteenCodesDistinct) {
  const std::vector<uint16_t> codes = Glyph32ClassCodes();
  ASSERT_EQ(codes.size(), static_cast<size_t>(engine::kGlyphClassCount));
  // Digit d has class 6 + d, so '0' is class 6 and '9' is class 15.
  for (int d = 0; d < 10; ++d) EXPECT_EQ(codes[6 + d], '0' + d);
  EXPECT_EQ(std::set<uint16_t>(codes.begin(), codes.end()).size(), codes.size());
  for (uint16_t c : codes) EXPECT_LT(c, 0x80);  // never taken for a Chinese reading
}

TEST(Glyph32Classes, CaseAlikeLettersAreDrawnAsOneClass) {
  struct Case {
    char32_t c;
    char32_t classCode;
  };
  // A classCode of 0 marks a character that belongs to no class, for which the lookup must give
  // -1. Elsewhere the two columns differ where letters share a class: both 'o' and 'O' are read as
  // '0', while 'a' and 'A' stay apart.
  const Case kCases[] = {{'o', '0'}, {'O', '0'}, {'c', 'C'}, {'x', 'X'}, {'a', 'a'},
                         {'A', 'A'}, {'7', '7'}, {'@', '@'}, {'?', 0},   {0x4E00, 0}};
  const std::vector<uint16_t> codes = Glyph32ClassCodes();
  for (const Case& c : kCases) {
    const int cls = Glyph32ClassOfChar(c.c);
    if (c.classCode == 0) {
      EXPECT_EQ(cls, -1) << static_cast<int>(c.c);
    } else {
      // Class 0 is the reject class, so a real character must land above it. The assertion also
      // keeps a -1 from being used as an index into the codes.
      ASSERT_GT(cls, 0) << static_cast<int>(c.c);
      EXPECT_EQ(codes[cls], c.classCode) << static_cast<int>(c.c);
      // The reverse direction: the class found for 'o' has the code '0', yet 'o' itself must be
      // among the characters drawn for it.
      const std::vector<char32_t> drawn = Glyph32ClassChars(cls);
      EXPECT_NE(std::find(drawn.begin(), drawn.end(), c.c), drawn.end()) << static_cast<int>(c.c);
    }
  }
  EXPECT_TRUE(Glyph32ClassChars(0).empty());
}

TEST(Glyph32Tables, AttributeRecordHoldsTheBoundsWhereTheLoaderReadsThem) {
  const int least[4] = {1, 2, 3, 4};
  const int greatest[4] = {5, 6, 7, 12};
  Glyph32Tables t = PlaceholderGlyph32Tables();
  // A single record in the middle is changed, so the values must arrive at index 17 of every
  // attribute array.
  t.attributeRecords[17] = Glyph32AttributeRecord(least, greatest);
  const auto m = LoadGlyph32(t);
  ASSERT_EQ(m->loaded, 1);
  // Arrays: least/greatest top, bottom, left, right; digits capped at 9.
  const int want[8] = {1, 5, 2, 6, 3, 7, 4, 9};
  // Least and greatest alternate: array 2k holds least[k] and array 2k + 1 holds greatest[k]. So
  // array 2 has least[1] = 2, and array 7 has greatest[3] = 12, lowered to 9.
  for (int a = 0; a < 8; ++a) EXPECT_EQ(m->model->attributes[a][17], want[a]) << a;
}

TEST(Glyph32Tables, PlaceholderRejectsEveryGlyph) {
  const auto m = LoadGlyph32(PlaceholderGlyph32Tables());
  ASSERT_EQ(m->loaded, 1);
  struct Case {
    const char* name;
    int width, height;
    bool ring;
  };
  const Case kCases[] = {{"solid block", 20, 30, false}, {"ring", 24, 24, true}, {"bar", 6, 30, false}};
  for (const Case& c : kCases) {
    // Starts as solid ink, since 0 is ink and 255 is paper. The ring then gets a hole: 24 pixels
    // less a border of 6 on each side leaves 12 by 12 of paper.
    std::vector<uint8_t> pixels(static_cast<size_t>(c.width) * c.height, 0);
    if (c.ring) {
      for (int y = 6; y < c.height - 6; ++y) {
        for (int x = 6; x < c.width - 6; ++x) pixels[y * c.width + x] = 255;
      }
    }
    engine::GlyphImage glyph{pixels.data(), c.width, c.height};
    auto result = std::make_unique<engine::GlyphResult>();
    // Zeroed first, so a nonzero codes[0] afterwards could only have been written by the
    // classifier.
    std::memset(result.get(), 0, sizeof(engine::GlyphResult));
    engine::ClassifyGlyph32(m->model.get(), &glyph, result.get());
    EXPECT_EQ(result->count, 0) << c.name;
    EXPECT_EQ(result->codes[0], 0) << c.name;
  }
}

TEST(Glyph32Training, SameTablesForAnyThreadCountAndTheyLoad) {
  Glyph32Tables one, three;
  Glyph32TrainSummary s1, s3;
  std::string error;
  ASSERT_TRUE(TrainGlyph32Tables(SmallGlyph32Options(1), &one, &s1, &error)) << error;
  // The same options apart from the thread count; each part of the tables is then compared on its
  // own, so a failure names the part that depends on the threads.
  ASSERT_TRUE(TrainGlyph32Tables(SmallGlyph32Options(3), &three, &s3, &error)) << error;
  EXPECT_GT(s1.latinSamples, 0);
  EXPECT_GT(s1.cjkSamples, 0);
  EXPECT_EQ(s1.latinSamples, s3.latinSamples);
  EXPECT_EQ(one.classCodes, three.classCodes);
  EXPECT_EQ(one.attributeRecords, three.attributeRecords);
  EXPECT_EQ(one.clusters.centres, three.clusters.centres);
  EXPECT_EQ(one.clusters.members, three.clusters.members);
  EXPECT_EQ(one.coarse, three.coarse);
  EXPECT_EQ(one.fine, three.fine);
  size_t members = 0;
  for (int c = 0; c < engine::kGlyphClassCount; ++c) {
    EXPECT_EQ(one.coarse[c].size(), static_cast<size_t>(engine::kCoarsePrototypesPerClass)) << c;
    // The reject class is allowed to have no fine prototypes, though it needs its full number of
    // coarse ones like the rest.
    if (c > 0) {
      EXPECT_FALSE(one.fine[c].empty()) << c;
    }
  }
  for (const auto& list : one.clusters.members) members += list.size();
  // The limit holds for the members of all clusters together, not for each cluster.
  EXPECT_LE(members, static_cast<size_t>(engine::kMaxClusterMembers));
  EXPECT_EQ(LoadGlyph32(one)->loaded, 1);
}

TEST(Glyph32Training, EvaluationCountsAddUp) {
  Glyph32Tables t;
  Glyph32TrainSummary s;
  std::string error;
  ASSERT_TRUE(TrainGlyph32Tables(SmallGlyph32Options(2), &t, &s, &error)) << error;
  Glyph32EvalOptions o;
  // The held-out font is kept off the training lists, so the counts come from letter shapes the
  // tables were not trained on.
  o.font = GlyphHeldOutFont();
  o.degradedPerChar = 1;
  o.cjkChars = 40;
  o.threads = 2;
  Glyph32Evaluation e;
  ASSERT_TRUE(EvaluateGlyph32Tables(t, o, &e, &error)) << error;
  EXPECT_GT(e.latinGlyphs, 0);
  EXPECT_EQ(e.cjkGlyphs, 40);
  // Folding can only turn a miss into a hit, so the folded count is never below the exact one.
  EXPECT_LE(e.latinCorrect, e.latinCorrectFolded);
  // A glyph without a result cannot also be a correct one, so the two counts add up to at most all
  // glyphs; the remainder was misread.
  EXPECT_LE(e.latinCorrectFolded + e.latinNoResult, e.latinGlyphs);
  // A glyph without a result is counted among the uncertain ones too.
  EXPECT_LE(e.cjkNoResult, e.cjkUncertain);
  EXPECT_LE(e.cjkUncertain, e.cjkGlyphs);
  // Only the font changes from the call that succeeded, so the failure is due to the missing file.
  o.font = "/nonexistent/font.ttf";
  EXPECT_FALSE(EvaluateGlyph32Tables(t, o, &e, &error));
}

TEST(Glyph32Report, SectionReplacedBetweenItsMarkersOthersKept) {
  // The process id in the name keeps test runs going on at the same time from sharing a file.
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("glyph32_report_" + std::to_string(getpid()) + ".md");
  {
    // The inner block closes the stream, so the text is on disk before the report writer opens the
    // file.
    std::ofstream out(path);
    out << "# Model report\n\nother section\n";
  }
  Glyph32Evaluation e;
  e.latinGlyphs = 10;
  e.latinCorrectFolded = 9;
  Glyph32EvalOptions o;
  o.font = "/fonts/font A";
  const std::string first = Glyph32ReportSection("small", Glyph32TrainSummary{}, e, o);
  std::string error;
  ASSERT_TRUE(WriteMarkedReportSection(path.string(), first, &error)) << error;
  // Changes the count and the font so that the two sections can be told apart: 8 of 10 glyphs must
  // be printed as 80.00%, and "font A" must be gone once the second section has replaced the
  // first.
  e.latinCorrectFolded = 8;
  o.font = "/fonts/font B";
  const std::string second = Glyph32ReportSection("small", Glyph32TrainSummary{}, e, o);
  ASSERT_TRUE(WriteMarkedReportSection(path.string(), second, &error)) << error;
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  const std::string s = text.str();
  // Text that stood in the report before any section was written must survive both writes.
  EXPECT_NE(s.find("other section"), std::string::npos);
  EXPECT_NE(s.find("font B"), std::string::npos);
  EXPECT_EQ(s.find("font A"), std::string::npos);
  EXPECT_NE(s.find("80.00%"), std::string::npos);
  std::filesystem::remove(path);
  EXPECT_FALSE(WriteMarkedReportSection("/nonexistent/dir/report.md", second, &error));
  // A section without its markers is refused, as a later write could not tell where it begins and
  // ends.
  EXPECT_FALSE(WriteMarkedReportSection(path.string(), "no markers", &error));
}

}  // namespace
}  // namespace modelgen
