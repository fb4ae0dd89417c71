// Dashes recovered from the block image between the cells of a line entry.
#include "engine/recognition/line_dashes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/image/layout_records.h"
#include "tests/engine/latin_cells_fixture.h"

namespace engine {
namespace {

constexpr int kBlockW = 400;
constexpr int kBlockH = 200;

// A block of paper covering the fixture's cells, current for the searches.
struct DashBlock {
  // Every byte starts as 255 for paper, and Fill writes 0 for ink.
  std::vector<uint8_t> pixels = std::vector<uint8_t>(static_cast<size_t>(kBlockW) * (kBlockH + 5), 255);

  // Stores a raw pointer into pixels, so this object must outlive the searches and the vector must
  // not be resized. Ink added by a later Fill is still seen, as it goes into the same buffer.
  void Attach(RecognizerContext* c) {
    c->blockRecords[0].pixels = pixels.data();
    c->blockRecords[0].x0 = 0;
    c->blockRecords[0].y0 = 0;
    // The far edges lie one past the last column and row: 401 - 0 - 1 gives 400 columns, the row
    // stride Fill uses.
    c->blockRecords[0].x1 = kBlockW + 1;
    c->blockRecords[0].y1 = kBlockH + 1;
    c->blockCount = 1;
  }
  // Inks columns x0 .. x1 - 1 of rows y0 .. y1 - 1.
  void Fill(int x0, int x1, int y0, int y1) {
    // There is no bounds check; callers must keep x within 0..400 and y within the allocated rows.
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) pixels[static_cast<size_t>(y) * kBlockW + x] = 0;
  }
};

// The ends are exclusive, as in Fill: {5, 15, 112, 116} is 10 columns by 4 rows.
struct Bar {
  int dx0, dx1;  // columns after the left cell's right edge
  int y0, y1;    // rows
};

TEST(RecoverLineDashes, InsertsAFlatBarAtMidHeightBetweenLettersAndDigitsOnly) {
  // Cells are rows 100 .. 130 (ink 101 .. 129); the gap between the pieces is
  // 19 columns wide.
  struct Case {
    const char* behaviour;
    std::u16string text;
    // All bars are drawn into the same gap; the speck case repeats the accepted hyphen, so only
    // the extra ink can cause its refusal.
    std::vector<Bar> ink;
    std::u16string expected;
  } const kCases[] = {
      {"a hyphen at mid digit height", u"571 912", {{5, 15, 112, 116}}, u"571-912"},
      {"a hyphen low in the small letters", u"an ad", {{3, 18, 120, 125}}, u"an-ad"},
      {"an underscore on the base line", u"571 912", {{5, 15, 126, 129}}, u"571912"},
      {"a rule over the top", u"571 912", {{5, 15, 102, 105}}, u"571912"},
      {"a square dot", u"571 912", {{7, 12, 112, 117}}, u"571912"},
      {"a bar too thick for a dash", u"571 912", {{4, 17, 110, 120}}, u"571912"},
      {"a bar with a speck above it", u"571 912", {{5, 15, 112, 116}, {9, 11, 104, 106}}, u"571912"},
      {"a bar between Chinese characters", u"电话 号码", {{5, 15, 112, 116}}, u"电话号码"},
      {"a bar beside a colon", u"tel: 86", {{5, 15, 112, 116}}, u"tel:86"},
  };
  for (const Case& c : kCases) {
    testsupport::LatinCells f;
    DashBlock block;
    block.Attach(f.context());
    f.Word(c.text, 20);
    // The space takes no cell, so its index equals the number of cells before it: in "571 912" it
    // is 3 and cell 2 ends the left piece. This holds only for the first space.
    const int split = static_cast<int>(c.text.find(u' '));
    const int leftEdge = f.cell(split - 1).x1;
    for (const Bar& b : c.ink) block.Fill(leftEdge + b.dx0, leftEdge + b.dx1, b.y0, b.y1);
    const int before = f.context()->cellCount;
    const int added = RecoverLineDashes(f.context(), f.word(0), 0, before);
    EXPECT_EQ(f.Text(), c.expected) << c.behaviour;
    EXPECT_EQ(added, f.context()->cellCount - before) << c.behaviour;
    EXPECT_EQ(f.context()->lineTable.lineStart[1], f.context()->cellCount) << c.behaviour;
  }
}

TEST(RecoverLineDashes, TheDashJoinsTheLeftPieceAndLaterPiecesMove) {
  testsupport::LatinCells f;
  DashBlock block;
  block.Attach(f.context());
  f.Word(u"0571 9123 522", 20);
  const int leftEdge = f.cell(3).x1;
  block.Fill(leftEdge + 5, leftEdge + 15, 112, 116);
  ASSERT_EQ(RecoverLineDashes(f.context(), f.word(0), 0, f.context()->cellCount), 1);
  EXPECT_EQ(f.Text(), u"0571-9123522");
  const TextWord* w = f.word(0);
  EXPECT_EQ(w->pieces[0]->charCount, 5);
  // The pieces started at cells 0, 4 and 8; the dash takes index 4, pushing the later two to 5 and
  // 9.
  EXPECT_EQ(w->pieces[1]->firstCell, 5);
  EXPECT_EQ(w->pieces[2]->firstCell, 9);
  const CharCell& dash = f.cell(4);
  EXPECT_EQ(dash.confidence, kRecoveredDashConfidence);
  // The box edges lie one pixel outside the ink, which covers columns leftEdge + 5 to leftEdge +
  // 14 and rows 112 to 115.
  EXPECT_EQ(dash.x0, leftEdge + 4);
  EXPECT_EQ(dash.x1, leftEdge + 15);
  EXPECT_EQ(dash.y0, 111);
  EXPECT_EQ(dash.y1, 116);
}

TEST(RecoverLineDashes, RefusesBadArgumentsAndLeavesCellsWithoutAnImage) {
  testsupport::LatinCells f;
  f.Word(u"571 912", 20);
  EXPECT_EQ(RecoverLineDashes(nullptr, f.word(0), 0, 6), -1);
  EXPECT_EQ(RecoverLineDashes(f.context(), nullptr, 0, 6), -1);
  // The word has six cells, so an end of 7 runs past the list.
  EXPECT_EQ(RecoverLineDashes(f.context(), f.word(0), 0, 7), -1);
  EXPECT_EQ(RecoverLineDashes(f.context(), f.word(0), -1, 6), -1);
  EXPECT_EQ(RecoverLineDashes(f.context(), f.word(0), 0, 6), 0);  // no block holds the cells
  EXPECT_EQ(f.Text(), u"571912");
  CharCell dash{};
  EXPECT_EQ(FindDashBetween(f.context(), f.cell(2), f.cell(3), &dash), 0);
  EXPECT_EQ(FindDashBetween(f.context(), f.cell(2), f.cell(3), nullptr), 0);
}

}  // namespace
}  // namespace engine
