#include "engine/recognition/junk_title_reading.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/fields/classify/field_keywords.h"
#include "engine/recognition/cjk_half_join.h"
#include "engine/recognition/junk_cjk_reading.h"
#include "tests/engine/scripted_cells.h"

namespace engine {
namespace {

using testsupport::CellFixture;
using testsupport::Reader;
using testsupport::ScriptedCells;

// Three character cells 38 high, 40 apart, read as look-alikes of a heavy
// face (no title word), their glyphs measured by scripted distances.
struct TitleCells : CellFixture {
  TitleCells() {
    InitFieldKeywords(context.get());
    Add(u'孲', 20, 100, 136, 0, 38);
    Add(u'兹', 10, 140, 176, 0, 38);
    Add(u'规', 15, 180, 216, 0, 38);
  }
  std::u16string Codes(int n) const {
    std::u16string s;
    for (int i = 0; i < n; ++i) s += static_cast<char16_t>(cells[i].code[0]);
    return s;
  }
};

// The last glyphs are fitted to the title words (two characters, three, or
// two and an ending 员 官 师 长): a word within the margin of the readings is
// written, a word whose characters lie far is not.
TEST(FitTitleWordEnding, GlyphsNearATitleWordTakeIt) {
  struct Case {
    const char* name;
    int second, third;            // distance of the 2nd and 3rd glyph to 总 and 裁 (readings: 1000)
    int firstToGong, thirdToShi;  // distance of the 1st glyph to 工, the 3rd to 师; 程 read as the 2nd
    int covered;
    std::u16string codes;
  };
  const Case kCases[] = {
      {"a heavy 总裁: its glyphs near the word", 1200, 1250, 0, 0, 2, u"孲总裁"},
      {"unrelated glyphs far from every word", 1500, 1500, 0, 0, 0, u"孲兹规"},
      {"one glyph on the word, one far", 1000, 2000, 0, 0, 0, u"孲兹规"},
      {"工程 and the ending 师", 0, 0, 1100, 1150, 3, u"工程师"},
  };
  for (const Case& c : kCases) {
    TitleCells f;
    ScriptedCells script;
    const bool gong = c.firstToGong != 0;
    if (gong) f.cells[1].code[0] = u'程';
    const uint16_t own[3] = {f.cells[0].code[0], f.cells[1].code[0], f.cells[2].code[0]};
    for (int i = 0; i < 3; ++i) script.AddDistance(f.cells[i].x0, f.cells[i].x1, own[i], 1000);
    if (gong) {
      script.AddDistance(100, 136, u'工', c.firstToGong);
      script.AddDistance(180, 216, u'师', c.thirdToShi);
    } else {
      script.AddDistance(140, 176, u'总', c.second);
      script.AddDistance(180, 216, u'裁', c.third);
    }
    EXPECT_EQ(FitTitleWordEnding(f.context.get(), f.cells.data(), 3), c.covered) << c.name;
    EXPECT_EQ(f.Codes(3), c.codes) << c.name;
    if (c.covered > 0) {
      EXPECT_EQ(f.cells[2].confidence, kFairCharacter) << c.name;
    }
  }
}

// Glyphs that cannot be measured, a single group and bad arguments fit nothing.
TEST(FitTitleWordEnding, UnmeasuredGlyphsAndBadArgumentsFitNothing) {
  TitleCells f;
  {
    ScriptedCells script;  // no distances: nothing measured
    EXPECT_EQ(FitTitleWordEnding(f.context.get(), f.cells.data(), 3), 0);
    script.AddDistance(180, 216, u'规', 1000);
    script.AddDistance(180, 216, u'长', 1000);
    EXPECT_EQ(FitTitleWordEnding(f.context.get(), f.cells.data() + 2, 1), 0);
  }
  EXPECT_EQ(f.Codes(3), u"孲兹规");
  EXPECT_EQ(FitTitleWordEnding(nullptr, f.cells.data(), 3), -1);
  EXPECT_EQ(FitTitleWordEnding(f.context.get(), nullptr, 3), -1);
}

// A junk entry of three character-wide groups read weakly: kept as Chinese
// when its last glyphs fit a title word; left when they do not, when a
// group's ink stands only a letter's x-height high (a Latin word, whose
// groups read as weak look-alikes too), or when no group reads with any
// confidence.
TEST(ReadJunkEntryAsChinese, WeakGroupsEndingInATitleWordAreKept) {
  struct Case {
    const char* name;
    int wordDistance;  // of the 2nd and 3rd group's glyphs to 总 and 裁 (readings: 1000)
    int middleTop;     // the top row the middle group's ink starts at
    int confidence;    // of every group's reading
    std::u16string codes;
  };
  const Case kCases[] = {
      {"glyphs near 总裁", 1200, 0, 20, u"孲总裁"},
      {"glyphs far from every title word", 1600, 0, 20, u"lSIfif"},
      {"a group of a letter's x-height", 1200, 12, 20, u"lSIfif"},
      {"every group read with no confidence (a logo's letters)", 1200, 0, 0, u"lSIfif"},
  };
  for (const Case& c : kCases) {
    CellFixture f;
    InitFieldKeywords(f.context.get());
    WordPiece head{}, tail{};
    TextWord word{};
    word.x0 = 100;
    word.x1 = 214;
    word.y1 = 38;
    word.pieces[0] = &head;
    word.pieces[1] = &tail;
    word.pieceCount = 2;
    const char16_t parts[] = u"lSIfif";
    const int cols[6][2] = {{100, 112}, {113, 130}, {140, 150}, {151, 170}, {180, 190}, {191, 214}};
    for (int k = 0; k < 6; ++k) f.Add(parts[k], 30, cols[k][0], cols[k][1], 0, 38);
    head.charCount = 4;
    tail.charCount = 2;
    f.context->lineTable.lineStart[1] = 6;
    f.context->lineTable.lineCount = 1;
    ScriptedCells script;
    script.Add(Reader::kFull, -1, -1, 0, 0);  // a part alone reads as nothing
    script.Add(Reader::kFull, 100, 130, u'孲', c.confidence);
    script.Add({Reader::kFull, 140, 170, -1, u'兹', c.confidence, 0, c.middleTop, 38});
    script.Add(Reader::kFull, 180, 214, u'规', c.confidence);
    const uint16_t own[3] = {u'孲', u'兹', u'规'};
    const int groups[3][2] = {{100, 130}, {140, 170}, {180, 214}};
    for (int g = 0; g < 3; ++g) script.AddDistance(groups[g][0], groups[g][1], own[g], 1000);
    script.AddDistance(140, 170, u'总', c.wordDistance);
    script.AddDistance(180, 214, u'裁', c.wordDistance);
    int end = 6;
    const int kept = ReadJunkEntryAsChinese(f.context.get(), &word, 0, &end);
    std::u16string codes;
    for (int i = 0; i < f.context->cellCount; ++i) codes += static_cast<char16_t>(f.cells[i].code[0]);
    EXPECT_EQ(codes, c.codes) << c.name;
    EXPECT_EQ(kept, c.codes.size() == 3 ? 3 : 0) << c.name;
    EXPECT_EQ(end, f.context->cellCount) << c.name;
  }
}

}  // namespace
}  // namespace engine
