#include "engine/recognition/char_box_cells.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/image/layout_records.h"
#include "engine/recognition/glyph_records.h"
#include "tests/engine/scripted_cells.h"

namespace engine {
namespace {

using testsupport::CellFixture;
using testsupport::Reader;
using testsupport::ScriptedCells;

TextBox SpanBox(int x0, int x1, int y0, int y1) {
  return TextBox{static_cast<int16_t>(x0), static_cast<int16_t>(x1), static_cast<int16_t>(y0),
                 static_cast<int16_t>(y1)};
}

// A horizontal TextWord of one-box pieces; line entry 0 with character height H.
struct SegmentFixture : CellFixture {
  std::vector<TextBox> boxes;
  std::vector<WordPiece> pieces;
  TextWord word{};
  std::vector<uint8_t> image = std::vector<uint8_t>(400 * 100, 255);
  TextBlock block{};
  SegmentFixture(const std::vector<TextBox>& b, int H, int W = 0) : boxes(b), pieces(b.size()) {
    for (size_t a = 0; a < b.size(); ++a) {
      pieces[a].x0 = b[a].x0;
      pieces[a].x1 = b[a].x1;
      pieces[a].y0 = b[a].y0;
      pieces[a].y1 = b[a].y1;
      pieces[a].charCount = 1;
      pieces[a].charBoxes[0] = &boxes[a];
      word.pieces[a] = &pieces[a];
    }
    word.pieceCount = static_cast<int>(b.size());
    word.x0 = 0;
    word.x1 = 400;
    word.y0 = 0;
    word.y1 = 80;
    context->lineTable.lineCharHeight[0] = H;
    context->lineTable.lineCharWidth[0] = W;
    context->curBlockImage = image.data();
    context->curBlockWidth = 400;
    context->curBlockHeight = 100;
  }
  // The image becomes the block the cut columns are looked for in.
  void UseImageAsBlock() {
    block.pixels = image.data();
    block.x0 = 0;
    block.x1 = 401;
    block.y0 = 0;
    block.y1 = 101;
    context->blocks[0] = &block;
    context->blockCount = 1;
  }
  void Run() {
    for (int a = 0; a < word.pieceCount; ++a) {
      pieces[a].firstCell = context->cellCount;
      RecognizeLineSegment(context.get(), &word, &pieces[a], a);
    }
  }
};

TEST(RecognizeLineSegment, SmallMarksFollowAPieceWithCells) {
  struct Case {
    const char* name;
    bool first;  // the mark is the TextWord's first piece
    int cells;
  };
  const Case kCases[] = {
      {"after a character: read as a mark", false, 2},
      {"first piece: dropped", true, 1},
  };
  for (const Case& c : kCases) {
    const TextBox character = SpanBox(0, 40, 0, 65);
    const TextBox mark = SpanBox(50, 60, 0, 20);  // inner height 19 in a line of 64
    std::vector<TextBox> boxes = c.first ? std::vector<TextBox>{mark, character} : std::vector<TextBox>{character, mark};
    SegmentFixture f(boxes, 64, 40);
    ScriptedCells script;
    script.Add(Reader::kCell, 0, 40, 'A', 90);
    script.Add(Reader::kMark, 50, 60, '.', 100);
    f.Run();
    EXPECT_EQ(f.context->cellCount, c.cells) << c.name;
    EXPECT_EQ(f.pieces[c.first ? 0 : 1].charCount, c.first ? 0 : 1) << c.name;
    EXPECT_EQ(script.calls(Reader::kMark), c.first ? 0 : 1) << c.name;
  }
}

TEST(RecognizeLineSegment, LowBoxIsACharacterOnlyAfterChinese) {
  struct Case {
    const char* name;
    uint16_t before;
    int marks;
  };
  const Case kCases[] = {
      {"after a Latin cell: a mark", 'A', 1},
      {"after a Chinese cell: a character", 0x4E2D, 0},
  };
  for (const Case& c : kCases) {
    // Inner height 20 in a line of 40, lying above the middle of both neighbours.
    SegmentFixture f({SpanBox(0, 30, 0, 41), SpanBox(40, 60, 30, 51), SpanBox(70, 100, 0, 41)}, 40, 30);
    ScriptedCells script;
    script.Add(Reader::kCell, 0, 30, c.before, 90);
    script.Add(Reader::kCell, 40, 60, 'x', 90);
    script.Add(Reader::kMark, 40, 60, '-', 100);
    script.Add(Reader::kCell, 70, 100, 'B', 90);
    f.Run();
    EXPECT_EQ(script.calls(Reader::kMark), c.marks) << c.name;
    EXPECT_EQ(f.context->cellCount, 3) << c.name;
  }
}

TEST(RecognizeLineSegment, FlatBoxBecomesTheFlatStroke) {
  SegmentFixture f({SpanBox(0, 40, 0, 41), SpanBox(50, 110, 10, 30)}, 40, 30);  // 60 x 20: dx > 2h, dy <= H / 2
  ScriptedCells script;
  script.Add(Reader::kCell, 0, 40, 0x4E2D, 90);
  f.Run();
  ASSERT_EQ(f.context->cellCount, 2);
  EXPECT_EQ(f.cells[1].code[0], 0x4E00);
  EXPECT_EQ(f.cells[1].confidence, 25);
  EXPECT_EQ(f.context->lineTable.lineCjkCells, 1);
}

// "www" printed with the letters touching is one box three letters wide: it
// is cut into three when every part reads as the same letter; else the box
// stays one unread cell.
TEST(RecognizeLineSegment, RepeatedTouchingLettersAreCutApart) {
  struct Case {
    const char* name;
    uint16_t middle;
    std::u16string expected;
  };
  const Case kCases[] = {{"www", 'w', u"www"}, {"parts read differently", 'v', std::u16string(1, u'\0')}};
  for (const Case& c : kCases) {
    SegmentFixture f({SpanBox(100, 199, 0, 28)}, 37, 20);  // 99 x 28 in a line 37 high
    ScriptedCells script;
    script.Add(Reader::kCell, 100, 133, 'w', 80);
    script.Add(Reader::kCell, 133, 166, c.middle, 80);
    script.Add(Reader::kCell, 166, 199, 'w', 80);
    f.Run();
    const std::u16string& expected = c.expected;
    ASSERT_EQ(f.context->cellCount, static_cast<int>(expected.size())) << c.name;
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(f.cells[i].code[0], expected[i]) << c.name;
    EXPECT_EQ(f.pieces[0].charCount, static_cast<int>(expected.size())) << c.name;
  }
}

// The letters of "www" touch at a corner, not at the equal-share marks: each
// cut is made at the emptiest column near its mark, and the parts are taken
// when they all read as the same letter, each fairly and on average well.
TEST(RecognizeLineSegment, RepeatedLettersAreCutAtTheirGaps) {
  struct Case {
    const char* name;
    int first, second, third;  // confidences of the three parts
    std::u16string expected;
  };
  const Case kCases[] = {
      {"all read well", 80, 80, 80, u"www"},
      {"one weak part among good ones", 30, 85, 90, u"www"},
      {"weak on average", 30, 40, 60, std::u16string(1, u'\0')},
  };
  for (const Case& c : kCases) {
    SegmentFixture f({SpanBox(100, 199, 0, 28)}, 37, 20);  // 99 x 28 in a line 37 high
    for (int y = 1; y < 28; ++y) {
      for (int x = 101; x < 199; ++x) {
        if (x != 136 && x != 163) f.image[y * 400 + x] = 0;
      }
    }
    f.UseImageAsBlock();
    ScriptedCells script;
    script.Add(Reader::kCell, 100, 136, 'w', c.first);
    script.Add(Reader::kCell, 136, 163, 'w', c.second);
    script.Add(Reader::kCell, 163, 199, 'w', c.third);
    f.Run();
    ASSERT_EQ(f.context->cellCount, static_cast<int>(c.expected.size())) << c.name;
    for (size_t i = 0; i < c.expected.size(); ++i) EXPECT_EQ(f.cells[i].code[0], c.expected[i]) << c.name;
    if (c.expected.size() == 3) {
      EXPECT_EQ(f.cells[1].x0, 136) << c.name;
      EXPECT_EQ(f.cells[1].x1, 163) << c.name;
    }
  }
}

// Small letters of an address host touch into one box five letters wide:
// it is cut at its thinnest columns when every part reads as a letter and
// the parts read well on average; else the box stays one unread cell.
TEST(RecognizeLineSegment, RunOfTouchingSmallLettersIsCutAtItsThinColumns) {
  struct Case {
    const char* name;
    uint16_t middle;  // the reading of the third part
    int confidence;   // the confidence of every part
    std::u16string expected;
  };
  const Case kCases[] = {
      {"all parts read as letters", 'b', 80, u"orbit"},
      {"a part is no letter", 0x4E2D, 80, std::u16string(1, u'\0')},
      {"weak on average", 'b', 40, std::u16string(1, u'\0')},
  };
  for (const Case& c : kCases) {
    SegmentFixture f({SpanBox(100, 160, 0, 20)}, 20, 12);  // 60 x 20 in a line 20 high
    for (int y = 1; y < 20; ++y) {
      for (int x = 101; x < 160; ++x) {
        if (x % 12 != 4) f.image[y * 400 + x] = 0;  // blank columns 112, 124, 136, 148
      }
    }
    f.UseImageAsBlock();
    ScriptedCells script;
    const uint16_t letters[] = {'o', 'r', c.middle, 'i', 't'};
    for (int k = 0; k < 5; ++k) script.Add(Reader::kCell, 100 + 12 * k, 112 + 12 * k, letters[k], c.confidence);
    f.Run();
    ASSERT_EQ(f.context->cellCount, static_cast<int>(c.expected.size())) << c.name;
    for (size_t i = 0; i < c.expected.size(); ++i) EXPECT_EQ(f.cells[i].code[0], c.expected[i]) << c.name;
    EXPECT_EQ(f.pieces[0].charCount, static_cast<int>(c.expected.size())) << c.name;
  }
}

TEST(RecognizeCharBox, WeakChineseReadingCutIntoTwoDigits) {
  struct Case {
    const char* name;
    int leftConfidence, rightConfidence;
    int cells;
  };
  const Case kCases[] = {
      {"1 and 8 read with 40 and 60 (65 and 85 after the rise)", 40, 60, 2},
      {"1 and 8 read with 20 and 20", 20, 20, 1},
  };
  for (const Case& c : kCases) {
    SegmentFixture f({SpanBox(10, 51, 10, 50)}, 40, 40);
    ScriptedCells script;
    script.Add(Reader::kCell, 10, 51, '1', 20);
    script.Add(Reader::kFull, 10, 51, 0x4E2D, 60);
    script.Add(Reader::kCell, 10, 30, '1', c.leftConfidence);
    script.Add(Reader::kCell, 30, 51, '8', c.rightConfidence);
    f.Run();
    ASSERT_EQ(f.context->cellCount, c.cells) << c.name;
    EXPECT_EQ(f.pieces[0].charCount, c.cells) << c.name;
    if (c.cells == 2) {
      EXPECT_EQ(f.cells[0].code[0], '1') << c.name;
      EXPECT_EQ(f.cells[0].confidence, 65) << c.name;
      EXPECT_EQ(f.cells[1].code[0], '8') << c.name;
      EXPECT_EQ(f.cells[1].confidence, 85) << c.name;
      EXPECT_EQ(f.context->lineTable.lineCjkCells, 0) << c.name;
    } else {
      EXPECT_EQ(f.cells[0].code[0], 0x4E2D) << c.name;
      EXPECT_EQ(f.context->lineTable.lineCjkCells, 1) << c.name;
    }
  }
}

TEST(RecognizeCharBox, NotchedGBecomesZhen) {
  SegmentFixture f({SpanBox(0, 40, 0, 41)}, 40, 40);
  ScriptedCells script;
  GlyphProfiles& g = f.context->glyphResult.profiles;
  g.topNotchCount = 1;
  g.leftNotchCount = 2;
  g.rightNotchCount = 2;
  script.Add(Reader::kCell, 0, 40, 'g', 50);
  script.Add(Reader::kFull, 0, 40, 0x771F, 50);
  f.Run();
  ASSERT_EQ(f.context->cellCount, 1);
  EXPECT_EQ(f.cells[0].code[0], 0x771F);
  EXPECT_EQ(f.context->lineTable.lineCjkCells, 1);
}

TEST(RecognizeVerticalCharBox, NarrowThirdPieceIsColonOrStop) {
  struct Case {
    const char* name;
    TextBox third;
    uint16_t code;
  };
  const Case kCases[] = {
      {"tall", SpanBox(10, 16, 100, 120), ':'},
      {"flat", SpanBox(10, 16, 100, 104), '.'},
  };
  for (const Case& c : kCases) {
    SegmentFixture f({SpanBox(0, 41, 0, 41), SpanBox(0, 41, 45, 86), c.third}, 40, 40);
    f.word.x1 = 41;
    f.word.y1 = 200;
    ScriptedCells script;
    script.Add(Reader::kAny, -1, -1, 0x4E2D, 90);
    f.Run();
    ASSERT_EQ(f.context->cellCount, 3) << c.name;
    EXPECT_EQ(f.cells[2].code[0], c.code) << c.name;
    EXPECT_EQ(f.cells[2].confidence, 100) << c.name;
  }
}

TEST(IsCellBoxPlausible, ShapesAndReadings) {
  struct Case {
    const char* name;
    uint16_t code;
    int confidence, w, h, result;
  };
  const Case kCases[] = {
      {"flat box", 'A', 10, 50, 20, 0},
      {"weak thin stroke", 'l', 60, 20, 30, 1},
      {"uncertain reading", 'A', 20, 20, 30, 1},
      {"zero of character size", '0', 90, 20, 30, 1},
      {"small zero", '0', 90, 10, 15, 0},
      {"confident letter", 'A', 90, 20, 30, 0},
  };
  for (const Case& c : kCases) {
    CharCell cell{};
    cell.code[0] = c.code;
    cell.confidence = static_cast<uint16_t>(c.confidence);
    EXPECT_EQ(IsCellBoxPlausible(&cell, c.w, c.h), c.result) << c.name;
  }
}

}  // namespace
}  // namespace engine
