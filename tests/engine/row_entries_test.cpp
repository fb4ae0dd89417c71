/*
 * Lays runs of equal boxes into a line set and checks where a row is cut into separate words. The
 * boxes go through GroupLineBoxes, SplitWordByHeight and SplitRowEntries in that order, all
 * working on the same set. The first test pins the gap limit by itself, the others its effect on
 * the words.
 */
#include "engine/image/row_entries.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/image/char_boxes.h"
#include "tests/engine/line_fixture.h"

namespace engine {
namespace {

using Set = testsupport::LineSetArrays;

TEST(RowEntries, AGapPartsEntriesWhenWiderThanSevenFifthsOfTheHeight) {
  struct Case {
    int gap, height;
    bool parts;
  };
  // The limit is strict: at height 30 it is 30 * 7 / 5 = 42, so a gap of 42 holds and 43 parts. A
  // height of 0 parts nothing, and neither does an overlap (gap -5).
  const Case kCases[] = {{0, 30, false},  {30, 30, false}, {42, 30, false}, {43, 30, true},
                         {100, 30, true}, {10, 0, false},  {-5, 30, false}};
  for (const Case& c : kCases) {
    EXPECT_EQ(PartsRowEntries(c.gap, c.height), c.parts) << c.gap << " of " << c.height;
  }
}

// One row of runs of 4 boxes 24 x 32, the gaps between the runs given; the
// word is built and split. Returns the words' first and last columns.
std::vector<std::pair<int, int>> SplitRow(const std::vector<int>& gaps) {
  Set s;
  int x = 100;
  s.Run(4, x, 100, 24, 32, 4);
  for (int gap : gaps) {
    // A run is 4 * 28 - 4 = 108 columns wide, as no gap follows its last box; a gap of 60 puts the
    // second run at column 268.
    x += 4 * 28 - 4 + gap;
    s.Run(4, x, 100, 24, 32, 4);
  }
  EXPECT_EQ(GroupLineBoxes(&s.set, 0, s.set.boxCount), 1);
  EXPECT_EQ(SplitWordByHeight(&s.set), 1);
  EXPECT_EQ(SplitRowEntries(&s.set, 0), 1);
  std::vector<std::pair<int, int>> spans;
  for (int k = 0; k < s.set.wordCount; ++k) spans.emplace_back(s.words[k].x0, s.words[k].x1);
  return spans;
}

TEST(RowEntries, EntriesSideBySideBecomeWordsOfTheirOwn) {
  struct Case {
    const char* name;
    std::vector<int> gaps;
    size_t words;
  };
  const Case kCases[] = {
      {"word spaces", {12, 16}, 1},
      {"a label's room", {30}, 1},
      {"two entries", {60}, 2},
      {"three entries", {60, 90}, 3},
      {"an entry and a word after a space", {60, 14}, 2},
  };
  for (const Case& c : kCases) {
    const auto spans = SplitRow(c.gaps);
    EXPECT_EQ(spans.size(), c.words) << c.name;
    for (size_t k = 1; k < spans.size(); ++k) {
      EXPECT_LT(spans[k - 1].second, spans[k].first) << c.name;
    }
  }
}

TEST(RowEntries, OnlyTheWordsOfTheNewRunAreSplit) {
  Set s;
  s.Run(4, 100, 100, 24, 32, 4);
  s.Run(4, 100 + 4 * 28 + 56, 100, 24, 32, 4);
  ASSERT_EQ(GroupLineBoxes(&s.set, 0, s.set.boxCount), 1);
  ASSERT_EQ(SplitWordByHeight(&s.set), 1);
  const int first = s.set.boxCount;
  s.Run(4, 100, 200, 24, 32, 4);
  s.Run(4, 100 + 4 * 28 + 56, 200, 24, 32, 4);
  ASSERT_EQ(GroupLineBoxes(&s.set, first, s.set.boxCount), 1);
  ASSERT_EQ(SplitWordByHeight(&s.set), 1);
  // The 1 is the index of the first word to split. Word 0 has the same 60-column gap, so it would
  // be cut too if the index were ignored.
  ASSERT_EQ(SplitRowEntries(&s.set, 1), 1);
  ASSERT_EQ(s.set.wordCount, 3);
  EXPECT_EQ(s.words[0].pieceCount, 2);  // the earlier run stays whole
  EXPECT_EQ(s.words[1].y0, 200);
  EXPECT_EQ(s.words[2].y0, 200);
  EXPECT_LT(s.words[1].x1, s.words[2].x0);
}

}  // namespace
}  // namespace engine
