// Marks with no inner structure (a logo before a company name) are no
// characters; strokes of characters, small dots and outlines inside words
// are left alone.
#include "engine/fields/recognizer_storage.h"
#include "engine/recognition/solid_marks.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/recognizer_context.h"

namespace engine {
namespace {

constexpr int kW = 600, kH = 120;

// A block image of paper with cells along one row of characters 60 high
// (rows 30 .. 89), each cell 60 wide, 10 apart, from column 20; every cell
// is read as a Chinese character unless drawn otherwise.
struct MarkLine {
  std::vector<uint8_t> image = std::vector<uint8_t>(static_cast<size_t>(kW) * kH, 255);
  std::vector<CharCell> cells = std::vector<CharCell>(kMaxCharCells);
  std::unique_ptr<RecognizerStorage> context = std::make_unique<RecognizerStorage>();
  int count = 0;

  MarkLine() {
    context->cells = cells.data();
    context->curBlockX0 = 0;
    context->curBlockY0 = 0;
    context->curBlockWidth = kW;
    context->curBlockHeight = kH;
    context->curBlockImage = image.data();
  }
  // Adds a cell at column x0 (inclusive ink columns x0 .. x0 + w - 1) whose
  // ink is where inked(dx, dy) holds within the w x h box starting at row y0.
  int Cell(int x0, int w, int y0, int h, const std::function<bool(int, int)>& inked, uint16_t code = 0x4E2D) {
    for (int dy = 0; dy < h; ++dy) {
      for (int dx = 0; dx < w; ++dx) {
        if (inked(dx, dy)) image[static_cast<size_t>(y0 + dy) * kW + x0 + dx] = 0;
      }
    }
    CharCell& c = cells[count];
    c = CharCell{};
    c.code[0] = code;
    c.count = 1;
    c.confidence = 60;
    c.x0 = static_cast<int16_t>(x0 - 1);
    c.x1 = static_cast<int16_t>(x0 + w);
    c.y0 = static_cast<int16_t>(y0 - 1);
    c.y1 = static_cast<int16_t>(y0 + h);
    context->cellCount = count + 1;
    return count++;
  }
  // A character of strokes: a frame with a cross, 6 pixels thick.
  int Character(int x0) {
    return Cell(x0, 56, 32, 56, [](int x, int y) {
      return x < 6 || x >= 50 || y < 6 || y >= 50 || std::abs(x - 28) < 3 || std::abs(y - 28) < 3;
    });
  }
  int InkAt(int x, int y) const { return image[static_cast<size_t>(y) * kW + x] == 0; }
};

TEST(DropSolidMarks, SolidShapesAreDroppedAndTheirInkCleared) {
  struct Case {
    const char* shape;
    std::function<bool(int, int)> inked;  // over a 56 x 56 box
  } const kCases[] = {
      {"square", [](int, int) { return true; }},
      {"disc", [](int x, int y) { return (2 * x - 55) * (2 * x - 55) + (2 * y - 55) * (2 * y - 55) <= 56 * 56; }},
      {"diamond", [](int x, int y) { return std::abs(2 * x - 55) + std::abs(2 * y - 55) <= 56; }},
      {"triangle", [](int x, int y) { return 2 * std::abs(2 * x - 55) <= 2 * y + 1 + 1; }},
  };
  for (const Case& c : kCases) {
    MarkLine line;
    const int mark = line.Cell(20, 56, 32, 56, c.inked, u'口');
    for (int k = 1; k <= 4; ++k) line.Character(20 + 70 * k);
    EXPECT_EQ(1, DropSolidMarks(line.context.get(), 0, line.count, nullptr)) << c.shape;
    EXPECT_EQ(0, line.cells[mark].code[0]) << c.shape;
    EXPECT_FALSE(line.InkAt(48, 70)) << c.shape;
    EXPECT_EQ(0x4E2D, line.cells[1].code[0]) << c.shape;
    // the cleared mark is kept with its ink
    const ClearedMarks& kept = line.context->clearedMarks;
    ASSERT_EQ(1, kept.count) << c.shape;
    EXPECT_EQ(20, kept.mark[0].x) << c.shape;
    EXPECT_EQ(56, kept.mark[0].w) << c.shape;
    for (int y = 0; y < kept.mark[0].h; ++y) {
      for (int x = 0; x < kept.mark[0].w; ++x) {
        EXPECT_EQ(c.inked(x, y + kept.mark[0].y - 32), ClearedMarkInk(kept.mark[0], x, y)) << c.shape;
      }
    }
  }
}

TEST(DropSolidMarks, CharactersDotsAndOutlinesInsideWordsStay) {
  struct Case {
    const char* behaviour;
    int x0, w, y0, h;
    std::function<bool(int, int)> inked;
    uint16_t code;
  } const kCases[] = {
      {"a heavy character with merged strokes", 90, 56, 32, 56,
       [](int x, int y) { return (x < 30 && y < 30) || x >= 44 || y >= 46; }, 0x7406},
      {"a full stop", 90, 10, 78, 10, [](int, int) { return true; }, u'.'},
      {"a narrow bold digit", 90, 30, 32, 56, [](int x, int y) { return x < 14 || y < 14; }, u'7'},
      {"an outline between characters", 160, 56, 32, 56,
       [](int x, int y) { return x < 6 || x >= 50 || y < 6 || y >= 50; }, u'口'},
  };
  for (const Case& c : kCases) {
    MarkLine line;
    for (int k = 0; k < 5; ++k) {
      const int x = 20 + 70 * k;
      if (x == c.x0) line.Cell(c.x0, c.w, c.y0, c.h, c.inked, c.code);
      else line.Character(x);
    }
    EXPECT_EQ(0, DropSolidMarks(line.context.get(), 0, line.count, nullptr)) << c.behaviour;
    for (int i = 0; i < line.count; ++i) EXPECT_NE(0, line.cells[i].code[0]) << c.behaviour;
  }
}

TEST(DropSolidMarks, ASolidFigureReadAsADigitAfterAFigureStays) {
  struct Case {
    const char* behaviour;
    uint16_t before;  // the reading of the cell before the solid one; 0: the solid cell opens the span
    uint16_t reading;  // the solid cell's reading
    bool dropped;
  } const kCases[] = {
      {"a blurred 4 ending a number", u'1', u'4', false},
      {"a blurred 4 after a 1 read as l", u'l', u'4', false},
      {"a mark read as a Chinese character after a digit", u'1', u'口', true},
      {"a mark read as a digit after a label", 0x8BDD, u'4', true},
      {"a mark read as a digit opening the span", 0, u'4', true},
  };
  for (const Case& c : kCases) {
    MarkLine line;
    if (c.before != 0) line.cells[line.Character(20)].code[0] = c.before;
    const int solid = line.Cell(90, 56, 32, 56, [](int, int) { return true; }, c.reading);
    line.Character(160);
    EXPECT_EQ(c.dropped ? 1 : 0, DropSolidMarks(line.context.get(), 0, line.count, nullptr)) << c.behaviour;
    EXPECT_EQ(c.dropped, line.cells[solid].code[0] == 0) << c.behaviour;
  }
}

TEST(DropSolidMarks, AHollowedMarkApartBeforeChineseTextIsDropped) {
  auto ring = [](int x, int y) { return x < 9 || x >= 47 || y < 9 || y >= 47; };
  MarkLine line;
  line.Cell(20, 56, 32, 56, ring, u'口');
  for (int k = 0; k < 4; ++k) line.Character(110 + 62 * k);  // 34 columns after the mark, 6 between
  EXPECT_EQ(1, DropSolidMarks(line.context.get(), 0, line.count, nullptr));
  EXPECT_EQ(0, line.cells[0].code[0]);

  // The same outline as close to the next character as the others: a 口.
  MarkLine close;
  close.Cell(20, 56, 32, 56, ring, u'口');
  for (int k = 0; k < 4; ++k) close.Character(82 + 62 * k);
  EXPECT_EQ(0, DropSolidMarks(close.context.get(), 0, close.count, nullptr));
}

// An outline cut in two cells is a mark unless both halves read as digits:
// a house number set apart before its street ("10  Mill Road").
TEST(DropSolidMarks, AnOutlineInTwoCellsReadAsDigitsStays) {
  auto ring = [](int x, int y) { return x < 9 || x >= 47 || y < 9 || y >= 47; };
  struct Case {
    uint16_t left, right;
    int dropped;
  } const kCases[] = {{u'口', u'口', 2}, {u'1', u'0', 0}, {u'1', u'口', 2}};
  for (const Case& c : kCases) {
    MarkLine line;
    line.Cell(20, 28, 32, 56, ring, c.left);
    line.Cell(48, 28, 32, 56, [&](int x, int y) { return ring(x + 28, y); }, c.right);
    for (int k = 0; k < 4; ++k) line.Character(110 + 62 * k);  // 34 columns after the outline
    EXPECT_EQ(c.dropped, DropSolidMarks(line.context.get(), 0, line.count, nullptr)) << c.left << " " << c.right;
    EXPECT_EQ(c.dropped == 0, line.cells[0].code[0] != 0) << c.left << " " << c.right;
  }
}

// The block binarisation, following the light around a large dark shape,
// punches holes into it and opens its edges: the shape's filled outline is
// still nearly all ink, a character's outline holds the paper between its
// strokes.
TEST(DropSolidMarks, ASpeckledMarkApartBeforeChineseTextIsDropped) {
  struct Case {
    const char* shape;
    std::function<bool(int, int)> inked;  // over a 56 x 56 box
  } const kCases[] = {
      {"diamond with holes",
       [](int x, int y) {
         const bool hole = std::abs(x - 24) < 3 && std::abs(y - 20) < 6;
         const bool slit = y == 34 && x > 16 && x < 40;
         return std::abs(2 * x - 55) + std::abs(2 * y - 55) <= 56 && !hole && !slit;
       }},
      {"triangle opened at its slope",
       [](int x, int y) {
         const bool inside = 2 * std::abs(2 * x - 55) <= 2 * y + 2;
         const bool channel = y > 24 && y < 32 && x > 22 && x < 50;  // paper from the slope inwards
         return inside && !channel;
       }},
      {"ring of ink round specks",
       [](int x, int y) {
         const int dx = 2 * x - 55, dy = 2 * y - 55, r = dx * dx + dy * dy;
         const bool speck = r <= 32 * 32 && x % 8 < 2 && y % 3 < 2;
         return (r <= 56 * 56 && r >= 34 * 34) || speck;
       }},
      {"disc with a speckled middle",
       [](int x, int y) {
         const int dx = 2 * x - 55, dy = 2 * y - 55;
         return dx * dx + dy * dy <= 56 * 56 && !(std::abs(dx) < 16 && std::abs(dy) < 12 && (x + y) % 3 == 0);
       }},
  };
  for (const Case& c : kCases) {
    MarkLine line;
    line.Cell(20, 56, 32, 56, c.inked, u'令');
    for (int k = 0; k < 4; ++k) line.Character(110 + 62 * k);  // 34 columns after the mark, 6 between
    EXPECT_EQ(1, DropSolidMarks(line.context.get(), 0, line.count, nullptr)) << c.shape;
    EXPECT_EQ(0, line.cells[0].code[0]) << c.shape;

    // As close to the next character as the characters stand: kept.
    MarkLine close;
    close.Cell(20, 56, 32, 56, c.inked, u'令');
    for (int k = 0; k < 4; ++k) close.Character(82 + 62 * k);
    EXPECT_EQ(0, DropSolidMarks(close.context.get(), 0, close.count, nullptr)) << c.shape;
  }

  // A character of strokes apart before the others stays.
  MarkLine character;
  character.Character(20);
  for (int k = 0; k < 4; ++k) character.Character(110 + 62 * k);
  EXPECT_EQ(0, DropSolidMarks(character.context.get(), 0, character.count, nullptr));
}

// Characters of a face with wide side bearings stand further apart; the mark
// stands apart from them by more than their gap and an eighth of their height.
TEST(DropSolidMarks, AMarkBeforeWidelySetCharactersIsDropped) {
  auto speckled = [](int x, int y) { return std::abs(2 * x - 55) + std::abs(2 * y - 55) <= 56 && !(x % 9 == 4 && y % 7 == 3); };
  MarkLine line;
  line.Cell(20, 56, 32, 56, speckled, u'令');
  for (int k = 0; k < 4; ++k) line.Character(98 + 68 * k);  // 22 columns after the mark, 12 between
  EXPECT_EQ(1, DropSolidMarks(line.context.get(), 0, line.count, nullptr));
  EXPECT_EQ(0, line.cells[0].code[0]);

  MarkLine close;  // 14 after it: no further apart than the characters
  close.Cell(20, 56, 32, 56, speckled, u'令');
  for (int k = 0; k < 4; ++k) close.Character(90 + 68 * k);
  EXPECT_EQ(0, DropSolidMarks(close.context.get(), 0, close.count, nullptr));
}

TEST(DropSolidMarks, MissingArgumentsAndBlockAreRefusedOrSkipped) {
  EXPECT_EQ(-1, DropSolidMarks(nullptr, 0, 0, nullptr));
  MarkLine line;
  line.Cell(20, 56, 32, 56, [](int, int) { return true; });
  line.context->curBlockImage = nullptr;
  EXPECT_EQ(0, DropSolidMarks(line.context.get(), 0, line.count, nullptr));
  EXPECT_NE(0, line.cells[0].code[0]);
}

}  // namespace
}  // namespace engine
