/*
 * Checks that adding, copying and removing character cells keeps the cell array, cellCount and the
 * line table in step. Cells builds a context over its own slot array with two line entries; a test
 * edits it and then compares codes, count or line starts. Entry i runs from lineStart[i] up to
 * lineStart[i + 1], so the last start is also the cell count.
 */
#include "engine/recognition/line_table.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/recognizer_context.h"
#include "engine/fields/recognizer_storage.h"

namespace engine {
namespace {

struct Cells {
  std::unique_ptr<RecognizerStorage> context = std::make_unique<RecognizerStorage>();
  // The context keeps a raw pointer into this array, so it gets its full capacity at once and must
  // not be resized.
  std::vector<CharCell> slots = std::vector<CharCell>(kMaxCharCells);

  // count cells, cell i with code 'a' + i % 26 and x0 = i; two line entries
  // splitting them at split.
  Cells(int count, int split) {
    context->cells = slots.data();
    for (int i = 0; i < count; ++i) {
      CharCell c{};
      c.code[0] = static_cast<uint16_t>('a' + i % 26);
      c.x0 = static_cast<int16_t>(i);
      slots[i] = c;
    }
    context->cellCount = count;
    // Two entries need three starts: 6 cells split at 3 give 0, 3, 6, that is abc and def.
    LineTable& t = context->lineTable;
    t.lineCount = 2;
    t.lineStart[0] = 0;
    t.lineStart[1] = split;
    t.lineStart[2] = count;
  }
};

TEST(AppendCharCell, StopsAtTheArrayCapacity) {
  Cells c(kMaxCharCells - 1, 0);
  CharCell cell{};
  cell.code[0] = 'z';
  EXPECT_EQ(AppendCharCell(c.context.get(), cell), 1);
  EXPECT_EQ(c.context->cellCount, kMaxCharCells);
  EXPECT_EQ(c.slots[kMaxCharCells - 1].code[0], 'z');
  EXPECT_EQ(AppendCharCell(c.context.get(), cell), -1);
  EXPECT_EQ(c.context->cellCount, kMaxCharCells);
}

TEST(InsertCharCell, OpensACopyAfterTheCellAndShiftsLaterEntries) {
  Cells c(6, 3);
  ASSERT_EQ(InsertCharCell(c.context.get(), 1), 1);
  EXPECT_EQ(c.context->cellCount, 7);
  const char expected[] = "abbcdef";
  for (int i = 0; i < 7; ++i) EXPECT_EQ(c.slots[i].code[0], expected[i]) << i;
  EXPECT_EQ(c.slots[2].x0, 1);  // a copy of the cell being split
  // Starts above the given index move up by one: for index 1, 3 becomes 4 and 6 becomes 7, while 0
  // stays.
  const LineTable& t = c.context->lineTable;
  EXPECT_EQ(t.lineStart[0], 0);
  EXPECT_EQ(t.lineStart[1], 4);
  EXPECT_EQ(t.lineStart[2], 7);
}

TEST(InsertCharCell, LastCellOfAnEntryGrowsThatEntry) {
  Cells c(6, 3);
  // Start 3 lies above index 2, so the copy placed at 3 falls to the first entry and the second
  // still opens with d.
  ASSERT_EQ(InsertCharCell(c.context.get(), 2), 1);
  EXPECT_EQ(c.context->lineTable.lineStart[1], 4);
  ASSERT_EQ(InsertCharCell(c.context.get(), 6), 1);  // the block's last cell
  EXPECT_EQ(c.context->lineTable.lineStart[2], 8);
  EXPECT_EQ(c.slots[7].code[0], 'f');
}

TEST(InsertCharCell, RefusedFrom600CellsOnAndOutsideTheCells) {
  struct Case {
    int count, p, result;
  };
  const Case kCases[] = {{599, 0, 1}, {600, 0, -1}, {10, 10, -1}, {10, -1, -1}};
  for (const Case& k : kCases) {
    Cells c(k.count, 1);
    EXPECT_EQ(InsertCharCell(c.context.get(), k.p), k.result) << k.count << " " << k.p;
    EXPECT_EQ(c.context->cellCount, k.count + (k.result == 1 ? 1 : 0));
  }
}

TEST(RemoveCharCell, ClosesTheGapAndShiftsLaterEntries) {
  Cells c(6, 3);
  ASSERT_EQ(RemoveCharCell(c.context.get(), 1), 1);
  EXPECT_EQ(c.context->cellCount, 5);
  const char expected[] = "acdef";
  for (int i = 0; i < 5; ++i) EXPECT_EQ(c.slots[i].code[0], expected[i]) << i;
  EXPECT_EQ(c.context->lineTable.lineStart[1], 2);
  EXPECT_EQ(c.context->lineTable.lineStart[2], 5);
  // The first cell of an entry: the entry keeps its start.
  ASSERT_EQ(RemoveCharCell(c.context.get(), 2), 1);
  // Start 2 is not above the removed index 2, so it stays and now points at e; only the end drops,
  // from 5 to 4.
  EXPECT_EQ(c.context->lineTable.lineStart[1], 2);
  EXPECT_EQ(c.context->lineTable.lineStart[2], 4);
  EXPECT_EQ(RemoveCharCell(c.context.get(), 4), -1);
  EXPECT_EQ(c.context->cellCount, 4);
}

}  // namespace
}  // namespace engine
