/*
 * Checks the rules that recognise Chinese names, compound surnames, US state codes with a zip, and
 * Chinese lines of doubtful reading. The tests lay out character cells in a CellFixture and call
 * the rule on a line, a word or a range of cells. Some rules only report, while CheckChineseName
 * can also delete a leading mark and FixCjkBigrams rewrites codes and confidences in the cells.
 * The pair-based tests load a small model into the fixture's context first.
 */
#include "engine/recognition/chinese_names.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/recognition/char_model.h"
#include "engine/recognition/surnames.h"
#include "tests/engine/model_bytes.h"
#include "tests/engine/scripted_cells.h"

namespace engine {
namespace {

using testsupport::CellFixture;
using testsupport::Reader;
using testsupport::ScriptedCells;

TEST(CompoundSurname, PairsInOrder) {
  EXPECT_EQ(IsCompoundSurname(u'诸', u'葛'), 1);
  EXPECT_EQ(IsCompoundSurname(u'司', u'空'), 1);
  EXPECT_EQ(IsCompoundSurname(u'欧', u'阳'), 1);
  EXPECT_EQ(IsCompoundSurname(u'葛', u'诸'), 0);
  EXPECT_EQ(IsCompoundSurname(u'王', u'伟'), 0);
}

// Line entry 0 over the cells of a text, 40 high, 45 apart.
struct NameFixture : CellFixture {
  // Cells are 40 wide at a step of 45, which leaves a gap of 5 between neighbours; the next line's
  // start doubles as the end of this one.
  void Line(const std::u16string& text, int height = 40) {
    for (char16_t ch : text) {
      const int x = 45 * context->cellCount;
      Add(static_cast<uint16_t>(ch), 80, x, x + 40, 0, height);
    }
    context->lineTable.lineStart[0] = 0;
    context->lineTable.lineStart[1] = context->cellCount;
    context->lineTable.lineCharHeight[0] = height;
    context->lineTable.lineCount = 1;
  }
};

TEST(CheckChineseName, NamesAndDoubt) {
  struct Case {
    const char* name;
    std::u16string text;
    int height;
    int result;
    int doubt;  // -1: not written
  };
  // Result and doubt are separate: 华伟 is accepted with doubt 1. Most refusals leave doubt at -1,
  // but the four-cell line without a compound surname gets as far as writing 0.
  const Case kCases[] = {
      {"王伟 is a clean name", u"王伟", 40, 1, 0},
      {"华伟 is an uncertain name", u"华伟", 40, 1, 1},
      {"first cell 18 high is not examined", u"王伟", 18, 0, -1},
      {"三 cells with a surname", u"王小伟", 40, 1, 0},
      {"诸葛亮 through the compound surnames", u"诸葛亮", 40, 1, 0},
      {"two cells without a surname", u"公司", 40, 0, -1},
      {"five cells", u"王小伟大明", 40, 0, -1},
      {"Latin cell", u"王A", 40, 0, -1},
      {"four cells, no compound, not a Chinese block", u"有限公司", 40, 0, 0},
  };
  for (const Case& c : kCases) {
    NameFixture f;
    f.Line(c.text, c.height);
    int doubt = -1;
    EXPECT_EQ(CheckChineseName(f.context.get(), 0, &doubt), c.result) << c.name;
    EXPECT_EQ(doubt, c.doubt) << c.name;
  }
}

TEST(CheckChineseName, TouchingCellsNeverMakeAName) {
  NameFixture f;
  f.Line(u"王伟");
  // Closes the gap of 5 and changes nothing else, so the same text that passes in NamesAndDoubt
  // fails here.
  f.cells[1].x0 = f.cells[0].x1;
  int doubt = -1;
  EXPECT_EQ(CheckChineseName(f.context.get(), 0, &doubt), 0);
}

TEST(CheckChineseName, MarkBeforeANameIsDeleted) {
  struct Case {
    const char* name;
    int blockHasCjk;
    int gap;  // after the mark
    int result;
    int doubt;
    uint16_t first;
  };
  // Half the height of 40 is 20, and the gap must exceed it: 30 passes and 20 does not. Both the
  // gap and the Chinese block are needed before the mark is removed.
  const Case kCases[] = {
      {"mark apart in a Chinese block", 1, 30, 1, 1, 0},
      {"not a Chinese block", 0, 30, 0, 0, u'口'},
      {"gap not above half the height", 1, 20, 0, 0, u'口'},
  };
  for (const Case& c : kCases) {
    NameFixture f;
    f.Add(u'口', 60, 0, 40, 0, 40);
    f.Add(u'王', 70, 40 + c.gap, 80 + c.gap, 0, 40);
    f.Add(u'伟', 80, 85 + c.gap, 125 + c.gap, 0, 40);
    f.context->lineTable.lineStart[1] = 3;
    f.context->lineTable.lineCharHeight[0] = 40;
    f.context->blockHasCjk = c.blockHasCjk;
    int doubt = -1;
    EXPECT_EQ(CheckChineseName(f.context.get(), 0, &doubt), c.result) << c.name;
    EXPECT_EQ(doubt, c.doubt) << c.name;
    EXPECT_EQ(f.cells[0].code[0], c.first) << c.name;
    if (c.result == 1) {
      // The deleted cell stays in the array with code 0 and no width, so later indices do not
      // shift. It takes over the confidence 70 of 王, the cell after it.
      EXPECT_EQ(f.cells[0].x1, f.cells[0].x0) << c.name;
      EXPECT_EQ(f.cells[0].confidence, 70) << c.name;
    }
  }
}

TEST(UsStateCode, CaseSensitivePairs) {
  struct Case {
    const char* pair;
    int result;
  };
  // Look-alikes are accepted: l or i for I, and the digit 0 for O, so lL reads as IL and C0 as CO.
  // Il fails because its l also counts as I, not as a lower-case L.
  const Case kCases[] = {
      {"IL", 1}, {"lL", 1}, {"Il", 0}, {"TX", 1}, {"CA", 1}, {"ca", 0}, {"0H", 1},
      {"OH", 1}, {"C0", 1}, {"iN", 1}, {"DC", 1}, {"XX", 0}, {"WY", 1}, {"Wl", 1},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(IsUsStateCode(static_cast<uint16_t>(c.pair[0]), static_cast<uint16_t>(c.pair[1])), c.result)
        << c.pair;
  }
}

TEST(HasUsStateAndZip, StateCodeMustFollowStreetAndTown) {
  struct Case {
    const char* name;
    std::vector<std::string> pieces;
    int result;
  };
  // Digits are counted across pieces, so 787 and 01 together make the five of a zip, while 787
  // alone does not.
  const Case kCases[] = {
      {"town, state, zip: state is the second piece", {"Austin", "TX", "78701"}, 0},
      {"suite and number in front", {"Suite", "100", "Austin", "TX", "78701"}, 1},
      {"zip too short", {"Suite", "100", "Austin", "TX", "787"}, 0},
      {"zip in two pieces", {"Suite", "100", "Austin", "TX", "787", "01"}, 1},
      {"lower-case state", {"Suite", "100", "Austin", "tx", "78701"}, 0},
  };
  for (const Case& c : kCases) {
    CellFixture f;
    // Sized once up front, because the word stores pointers to these elements and growing the
    // vector would invalidate them.
    std::vector<WordPiece> pieces(c.pieces.size());
    TextWord word{};
    f.Add('#', 90, 0, 5, 0, 30);  // a cell before the word
    for (size_t a = 0; a < c.pieces.size(); ++a) {
      for (char ch : c.pieces[a]) f.Add(static_cast<uint16_t>(ch), 90, 0, 5, 0, 30);
      pieces[a].charCount = static_cast<int>(c.pieces[a].size());
      word.pieces[a] = &pieces[a];
    }
    word.pieceCount = static_cast<int>(c.pieces.size());
    // The 1 is the index of the word's first cell. Pieces carry only their lengths here, so their
    // characters are located by counting on from that index.
    EXPECT_EQ(HasUsStateAndZip(&word, f.cells.data(), 1), c.result) << c.name;
  }
}

// Pairs U+4E02 U+4E03 and U+4E20 U+4E21 in a hand-made character model.
class CjkPairs : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::MiniModel m;
    m.firstCodes = {0x4E02, 0x4E20};
    m.followerRanges = {{1, 0}, {1, 1}};
    m.followers = {0x4E03, 0x4E21};
    m.secondCodes = {0x4E03, 0x4E21};
    m.predecessorRanges = {{1, 0}, {1, 1}};
    m.predecessors = {0x4E02, 0x4E20};
    image_ = m.Build();
    ASSERT_EQ(LoadCharModel(&f_.context->charModel, image_.data(), static_cast<int>(image_.size())), 1);
  }
  std::vector<uint8_t> image_;
  CellFixture f_;
};

TEST_F(CjkPairs, DubiousLines) {
  struct Case {
    const char* name;
    std::vector<std::pair<uint16_t, int>> cells;
    int result;
    int count;
  };
  // The count covers the Chinese cells only, so a Latin cell is left out of it. One known pair is
  // enough to clear a line that weak cells or a Latin cell would otherwise make dubious.
  const Case kCases[] = {
      {"four confident Chinese cells, no pairs", {{0x4E10, 90}, {0x4E11, 90}, {0x4E12, 90}, {0x4E13, 90}}, 0, 4},
      {"weak cells, one known pair of three", {{0x4E02, 10}, {0x4E03, 10}, {0x4E12, 10}, {0x4E13, 10}}, 0, 4},
      {"weak cells, no known pair", {{0x4E10, 10}, {0x4E11, 10}, {0x4E12, 10}}, 1, 3},
      {"a Latin cell among confident ones", {{0x4E10, 90}, {'A', 90}, {0x4E12, 90}}, 1, 2},
      {"Latin cell but a known pair", {{0x4E02, 90}, {0x4E03, 90}, {'A', 90}}, 0, 2},
  };
  for (const Case& c : kCases) {
    f_.context->cellCount = 0;
    for (const auto& [code, confidence] : c.cells) f_.Add(code, confidence, 0, 10, 0, 10);
    int count = -1;
    EXPECT_EQ(IsDubiousCjkLine(f_.context.get(), 0, f_.context->cellCount, &count), c.result) << c.name;
    EXPECT_EQ(count, c.count) << c.name;
  }
}

TEST_F(CjkPairs, BigramsConfirmAndReread) {
  ScriptedCells script;
  // A pairing weak cell is raised to 25 and vouches for its partner (37).
  f_.Add(0x4E20, 20, 0, 10, 0, 10);
  f_.Add(0x4E21, 30, 20, 30, 0, 10);
  // A weak cell without a pairing candidate is read among the partners.
  f_.Add(0x4E07, 10, 40, 50, 0, 10);
  f_.Add(0x4E03, 60, 60, 70, 0, 10);
  // Answers the restricted reading of the box from 40 to 50, the third cell. 0x4E02 is the partner
  // that the model lists before 0x4E03, the cell that follows.
  script.Add(Reader::kRestricted, 40, 50, 0x4E02, 40);
  // The end index is exclusive, so this call leaves the second pair of cells for the next one.
  FixCjkBigrams(f_.context.get(), 0, 2);
  EXPECT_EQ(f_.cells[0].confidence, 25);
  EXPECT_EQ(f_.cells[1].confidence, 37);
  FixCjkBigrams(f_.context.get(), 2, 4);
  EXPECT_EQ(f_.cells[2].code[0], 0x4E02);
  EXPECT_EQ(f_.cells[2].confidence, 40);
  EXPECT_EQ(f_.cells[3].confidence, 60);
}

}  // namespace
}  // namespace engine
