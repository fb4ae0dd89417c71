#include "engine/recognition/junk_cjk_reading.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/fields/classify/field_keywords.h"
#include "tests/engine/scripted_cells.h"

namespace engine {
namespace {

using testsupport::CellFixture;
using testsupport::Reader;
using testsupport::ScriptedCells;

// A title of three characters 38 high (设计师) whose left and right parts
// stand apart, cut into six narrow cells read as letters: one TextWord of two
// pieces, the first holding the first four cells.
struct TitleFixture : CellFixture {
  WordPiece head{};
  WordPiece tail{};
  TextWord word{};
  TitleFixture() {
    word.x0 = 100;
    word.x1 = 214;
    word.y0 = 0;
    word.y1 = 38;
    word.pieces[0] = &head;
    word.pieces[1] = &tail;
    word.pieceCount = 2;
    Add('l', 40, 100, 112, 1, 38);
    Add('S', 35, 113, 130, 0, 37);
    Add('I', 45, 140, 150, 2, 38);
    Add('f', 30, 151, 170, 0, 38);
    Add('i', 50, 180, 190, 1, 38);
    Add('f', 25, 191, 214, 0, 36);
    head.charCount = 4;
    tail.charCount = 2;
    context->lineTable.lineStart[0] = 0;
    context->lineTable.lineStart[1] = 6;
    context->lineTable.lineCount = 1;
  }
  std::u16string Codes() const {
    std::u16string s;
    for (int i = 0; i < context->cellCount; ++i) s += static_cast<char16_t>(cells[i].code[0]);
    return s;
  }
};

// The parts grouped by the character height and read by the full
// classifier: kept when most groups read as fair Chinese characters, left
// when the groups read weakly, as letters, or only as strokes.
TEST(ReadJunkEntryAsChinese, PartsReadAsChineseCharactersOnlyWhenMostReadFairly) {
  struct Case {
    const char* name;
    char16_t joined;          // what each pair of parts reads as
    int joinedConfidence;
    char16_t part;            // what each part alone reads as (0: nothing)
    int partConfidence;
    std::u16string codes;
  };
  const Case kCases[] = {
      {"pairs read as fair characters", u'设', 80, 0, 0, u"设计师"},
      {"pairs read weakly", u'设', 30, 0, 0, u"lSIfif"},
      {"pairs read as letters", 'H', 90, 0, 0, u"lSIfif"},
      {"parts read as strokes, pairs as nothing", 0, 0, u'丨', 100, u"lSIfif"},
  };
  for (const Case& c : kCases) {
    TitleFixture f;
    ScriptedCells script;
    script.Add(Reader::kFull, -1, -1, c.part, c.partConfidence);
    const bool fair = c.joined == u'设';
    script.Add(Reader::kFull, 100, 130, c.joined, c.joinedConfidence);
    script.Add(Reader::kFull, 140, 170, fair ? u'计' : c.joined, c.joinedConfidence);
    script.Add(Reader::kFull, 180, 214, fair ? u'师' : c.joined, c.joinedConfidence);
    int end = 6;
    const int kept = ReadJunkEntryAsChinese(f.context.get(), &f.word, 0, &end);
    EXPECT_EQ(f.Codes(), c.codes) << c.name;
    EXPECT_EQ(kept, f.context->cellCount == 3 ? 3 : 0) << c.name;
    EXPECT_EQ(end, f.context->cellCount) << c.name;
    EXPECT_EQ(f.head.charCount + f.tail.charCount, f.context->cellCount) << c.name;
    EXPECT_EQ(f.context->lineTable.lineStart[1], f.context->cellCount) << c.name;
    if (kept == 3) {
      EXPECT_EQ(f.head.charCount, 2) << c.name;
      EXPECT_EQ(f.cells[2].x0, 180) << c.name;
      EXPECT_EQ(f.cells[2].x1, 214) << c.name;
      EXPECT_EQ(f.cells[2].y0, 0) << c.name;
      EXPECT_EQ(f.cells[2].y1, 38) << c.name;
    }
  }
}

// A group may cross a piece (the pieces of a line cut at Latin spacing split
// characters): the parts of 计 on either side of the pieces' border join,
// each piece losing the cells joined away from it. Vertical entries and bad
// arguments are left.
TEST(ReadJunkEntryAsChinese, GroupsCrossPiecesVerticalEntriesAndBadArgumentsAreLeft) {
  {
    TitleFixture f;
    ScriptedCells script;
    f.head.charCount = 3;
    f.tail.charCount = 3;
    script.Add(Reader::kFull, 100, 130, u'设', 80);
    script.Add(Reader::kFull, 140, 170, u'计', 80);
    script.Add(Reader::kFull, 180, 214, u'师', 80);
    int end = 6;
    EXPECT_EQ(ReadJunkEntryAsChinese(f.context.get(), &f.word, 0, &end), 3);
    EXPECT_EQ(f.Codes(), u"设计师");
    EXPECT_EQ(end, 3);
    EXPECT_EQ(f.head.charCount, 2);
    EXPECT_EQ(f.tail.charCount, 1);
  }
  {
    TitleFixture f;
    ScriptedCells script;
    f.word.y1 = 400;
    script.Add(Reader::kFull, -1, -1, u'设', 90);
    int end = 6;
    EXPECT_EQ(ReadJunkEntryAsChinese(f.context.get(), &f.word, 0, &end), 0);
    EXPECT_EQ(script.calls(Reader::kFull), 0);
  }
  TitleFixture f;
  int end = 6, beyond = 7;
  EXPECT_EQ(ReadJunkEntryAsChinese(nullptr, &f.word, 0, &end), -1);
  EXPECT_EQ(ReadJunkEntryAsChinese(f.context.get(), nullptr, 0, &end), -1);
  EXPECT_EQ(ReadJunkEntryAsChinese(f.context.get(), &f.word, -1, &end), -1);
  EXPECT_EQ(ReadJunkEntryAsChinese(f.context.get(), &f.word, 0, &beyond), -1);
  EXPECT_EQ(ReadJunkEntryAsChinese(f.context.get(), &f.word, 0, nullptr), -1);
}

// Brackets read fairly between characters fallen apart keep their first
// reading (the full classifier reads them as nothing); a character's left
// part read fairly as a bracket still joins the rest when the two read as
// one character, though only weakly.
TEST(ReadJunkEntryAsChinese, BracketsReadAloneKeepTheirReading) {
  struct Group {
    int x0, x1;
    char16_t code;
    int confidence;
  };
  struct Case {
    const char* name;
    char16_t third, sixth;  // the first reading of cells 2 and 5 (0: as the fixture has it)
    std::vector<Group> groups;
    int kept;
    std::u16string codes;
  };
  const Case kCases[] = {
      {"brackets around a place", '(', ')', {{100, 130, u'南', 80}, {151, 190, u'京', 80}}, 4, u"南(京)"},
      {"a left part read as a bracket", ')', 0, {{100, 130, u'南', 80}, {140, 170, u'有', 60}, {180, 214, u'京', 80}},
       3, u"南有京"},
  };
  for (const Case& c : kCases) {
    TitleFixture f;
    for (const auto& [cell, code] : {std::pair{2, c.third}, std::pair{5, c.sixth}}) {
      if (code == 0) continue;
      f.cells[cell].code[0] = code;
      f.cells[cell].confidence = 100;
    }
    f.head.charCount = 6;
    f.tail.charCount = 0;
    f.word.pieceCount = 1;
    ScriptedCells script;
    script.Add(Reader::kFull, -1, -1, 0, 0);
    for (const Group& g : c.groups) script.Add(Reader::kFull, g.x0, g.x1, g.code, g.confidence);
    int end = 6;
    EXPECT_EQ(ReadJunkEntryAsChinese(f.context.get(), &f.word, 0, &end), c.kept) << c.name;
    EXPECT_EQ(f.Codes(), c.codes) << c.name;
  }
}

// A junk entry of three character-wide groups read weakly: kept as Chinese
// when its last glyphs fit a title word; left when they do not, when a
// group's ink stands only a letter's x-height high or a group across a
// piece's border is narrower than three quarters of the height (a Latin word,
// whose letters group into weak look-alikes too), or when no group reads
// with any confidence.
TEST(ReadJunkEntryAsChinese, WeakGroupsEndingInATitleWordAreKept) {
  struct Case {
    const char* name;
    int wordDistance;  // of the 2nd and 3rd group's glyphs to 总 and 裁 (readings: 1000)
    int middleTop;     // the top row the middle group's ink starts at
    int confidence;    // of every group's reading
    int lastRight;     // the right edge of the last group
    int headCells;     // cells of the first piece (the last group crosses into the second from 5 on)
    std::u16string codes;
  };
  const Case kCases[] = {
      {"glyphs near 总裁", 1200, 0, 20, 214, 4, u"孲总裁"},
      {"glyphs far from every title word", 1600, 0, 20, 214, 4, u"lSIfif"},
      {"a group of a letter's x-height", 1200, 12, 20, 214, 4, u"lSIfif"},
      {"every group read with no confidence (a logo's letters)", 1200, 0, 0, 214, 4, u"lSIfif"},
      {"a narrow group inside a piece", 1200, 0, 20, 206, 4, u"孲总裁"},
      {"a narrow group across a piece's border (letters)", 1200, 0, 20, 206, 5, u"lSIfif"},
  };
  for (const Case& c : kCases) {
    TitleFixture f;
    f.cells[5].x1 = static_cast<int16_t>(c.lastRight);
    f.head.charCount = c.headCells;
    f.tail.charCount = 6 - c.headCells;
    InitFieldKeywords(f.context.get());
    ScriptedCells script;
    script.Add(Reader::kFull, -1, -1, 0, 0);  // a part alone reads as nothing
    script.Add(Reader::kFull, 100, 130, u'孲', c.confidence);
    script.Add({Reader::kFull, 140, 170, -1, u'兹', c.confidence, 0, c.middleTop, 38});
    script.Add(Reader::kFull, 180, c.lastRight, u'规', c.confidence);
    const uint16_t own[3] = {u'孲', u'兹', u'规'};
    const int groups[3][2] = {{100, 130}, {140, 170}, {180, c.lastRight}};
    for (int g = 0; g < 3; ++g) script.AddDistance(groups[g][0], groups[g][1], own[g], 1000);
    script.AddDistance(140, 170, u'总', c.wordDistance);
    script.AddDistance(180, c.lastRight, u'裁', c.wordDistance);
    int end = 6;
    const int kept = ReadJunkEntryAsChinese(f.context.get(), &f.word, 0, &end);
    EXPECT_EQ(f.Codes(), c.codes) << c.name;
    EXPECT_EQ(kept, c.codes.size() == 3 ? 3 : 0) << c.name;
    EXPECT_EQ(end, f.context->cellCount) << c.name;
  }
}

}  // namespace
}  // namespace engine
