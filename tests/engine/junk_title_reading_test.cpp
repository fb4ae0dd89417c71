// Tests of the glyphs of a junk entry fitted to a title word at its end.
#include "engine/recognition/junk_title_reading.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/fields/classify/field_keywords.h"
#include "engine/recognition/cjk_half_join.h"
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

}  // namespace
}  // namespace engine
