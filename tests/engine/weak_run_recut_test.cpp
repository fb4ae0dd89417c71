#include "engine/recognition/weak_run_recut.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/image/layout_records.h"
#include "tests/engine/scripted_cells.h"

namespace engine {
namespace {

using testsupport::CellFixture;
using testsupport::Reader;
using testsupport::ScriptedCells;
using testsupport::ScriptedReading;

// One Latin line entry of one piece over a 400 x 40 block whose ink the
// case draws; characters 28 high.
struct RunFixture : CellFixture {
  std::vector<uint8_t> image = std::vector<uint8_t>(400 * 40, 255);
  TextBlock block{};
  WordPiece piece{};
  TextWord word{};
  RunFixture() {
    block.pixels = image.data();
    block.x0 = 0;
    block.x1 = 401;
    block.y0 = 0;
    block.y1 = 41;
    context->blocks[0] = &block;
    context->blockCount = 1;
    context->lineTable.lineCharHeight[0] = 28;
    context->lineTable.lineCount = 1;
    word.pieces[0] = &piece;
    word.pieceCount = 1;
    word.x1 = 400;
    word.y1 = 40;
  }
  void Ink(int x0, int x1, int y0, int y1) {  // columns x0 .. x1, rows y0 .. y1
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) image[y * 400 + x] = 0;
    }
  }
  void Entry() {
    piece.charCount = context->cellCount;
    context->lineTable.lineStart[0] = 0;
    context->lineTable.lineStart[1] = context->cellCount;
  }
  std::u16string Codes() const {
    std::u16string s;
    for (int i = 0; i < context->cellCount; ++i) s += cells[i].code[0] == 0 ? u'_' : char16_t(cells[i].code[0]);
    return s;
  }
};

// Three bold serif w touch at their serifs (a thin band of ink at the top of
// the joining columns); the boxes cut the blot elsewhere and every part reads
// weakly. The joins are found and the three letters taken when each reads as
// the same letter; parts reading as different letters are left.
TEST(RecutWeakLetterRuns, SerifJoinedRepeatedLettersAreCutAtTheJoins) {
  struct Case {
    const char* name;
    uint16_t third;  // the reading of the third letter
    std::u16string expected;
  };
  const Case kCases[] = {{"www", 'W', u"WWW"}, {"parts read differently", 'V', u"inn_"}};
  for (const Case& c : kCases) {
    RunFixture f;
    f.Ink(101, 198, 1, 27);
    for (int x : {134, 167}) {
      for (int y = 4; y <= 27; ++y) f.image[y * 400 + x] = 255;  // only the serif rows join
    }
    f.Add('i', 63, 100, 115, 0, 28);
    f.Add('n', 18, 115, 150, 0, 28);
    f.Add('n', 21, 150, 185, 0, 28);
    f.Add(0, 0, 185, 199, 0, 28);
    f.Entry();
    ScriptedCells script;
    script.Add(Reader::kCell, 100, 134, 'W', 60);
    script.Add(Reader::kCell, 134, 167, 'W', 70);
    script.Add(Reader::kCell, 167, 199, c.third, 85);
    const int changed = RecutWeakLetterRuns(f.context.get(), &f.word, 0, f.context->cellCount);
    EXPECT_EQ(f.Codes(), c.expected) << c.name;
    EXPECT_EQ(f.piece.charCount, f.context->cellCount) << c.name;
    EXPECT_EQ(f.context->lineTable.lineStart[1], f.context->cellCount) << c.name;
    EXPECT_EQ(changed, c.expected.size() == 3 ? 1 : 0) << c.name;
    if (c.expected.size() == 3) {
      EXPECT_EQ(f.cells[1].x0, 134) << c.name;
      EXPECT_EQ(f.cells[1].x1, 167) << c.name;
    }
  }
}

// A hyphen touching the digit after it (652-8436) is read with the digit's
// left half as another digit, the digit's right half weakly. Cut at the
// thin join, the short flat mark off the foot is the hyphen; a mark on the
// foot is no hyphen and the digits stay as read.
TEST(RecutWeakLetterRuns, HyphenTouchingADigitIsCutOffIt) {
  struct Case {
    const char* name;
    int markY0, markY1;  // rows the mark reader leaves the mark with
    std::u16string expected;
  };
  const Case kCases[] = {{"mid-height mark", 12, 16, u"2-84"}, {"mark on the foot", 0, 4, u"2494"}};
  for (const Case& c : kCases) {
    RunFixture f;
    f.Ink(101, 119, 1, 27);  // 2
    f.Ink(121, 127, 12, 15);  // the hyphen
    f.Ink(128, 128, 13, 14);  // its thin join to the 8
    f.Ink(129, 143, 1, 27);  // 8
    f.Ink(146, 157, 1, 27);  // 4
    f.Add('2', 91, 100, 120, 0, 28);
    f.Add('4', 100, 120, 133, 0, 28);
    f.Add('9', 44, 133, 144, 0, 28);
    f.Add('4', 84, 145, 158, 0, 28);
    f.Entry();
    ScriptedCells script;
    script.Add(Reader::kCell, 120, 133, '4', 100);
    script.Add(Reader::kCell, 133, 144, '9', 44);
    script.Add(Reader::kCell, 145, 158, '4', 84);
    ScriptedReading mark{Reader::kCell, 120, 128, -1, '.', 100};
    mark.newY0 = c.markY0;
    mark.newY1 = c.markY1;
    script.Add(mark);
    script.Add(Reader::kCell, 128, 144, '8', 65);
    RecutWeakLetterRuns(f.context.get(), &f.word, 0, f.context->cellCount);
    EXPECT_EQ(f.Codes(), c.expected) << c.name;
    EXPECT_EQ(f.piece.charCount, 4) << c.name;
  }
}

}  // namespace
}  // namespace engine
