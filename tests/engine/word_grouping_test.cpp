#include "engine/image/word_grouping.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/fields/recognizer_storage.h"
#include "tests/engine/line_fixture.h"

namespace engine {
namespace {

// TextWords of one piece each, given by their boxes, and the TextLine slots.
struct Words {
  std::vector<WordPiece> pieces = std::vector<WordPiece>(kWordPiecePool);
  std::vector<TextWord> words = std::vector<TextWord>(kTextWordSlots);
  std::vector<TextLine> lines = std::vector<TextLine>(kTextLineSlots);
  std::unique_ptr<RecognizerStorage> ctx = testsupport::NewLineContext();
  int count = 0;

  Words() {
    for (int i = 0; i < kTextLineSlots; ++i) ctx->textLines[i] = &lines[i];
  }
  void Add(int x0, int x1, int y0, int y1) {
    WordPiece* p = &pieces[count];
    *p = WordPiece{};
    p->x0 = static_cast<int16_t>(x0);
    p->x1 = static_cast<int16_t>(x1);
    p->y0 = static_cast<int16_t>(y0);
    p->y1 = static_cast<int16_t>(y1);
    p->charCount = 1;
    TextWord* w = &words[count++];
    *w = TextWord{};
    w->pieces[0] = p;
    w->pieceCount = 1;
    w->fieldHint = kNoFieldHint;
    w->x0 = p->x0;
    w->x1 = p->x1;
    w->y0 = p->y0;
    w->y1 = p->y1;
  }
  int Group() { return GroupWordsIntoLines(ctx.get(), words.data(), count); }
};

TEST(WordGrouping, RunsLowerThan16OrNarrowerThan24PixelsAreDropped) {
  struct Case {
    const char* name;
    int width;
    int height;
    int lines;
  };
  const Case kCases[] = {
      {"15 high", 200, 15, 1},
      {"16 high", 200, 16, 2},
      {"small print, 19 high", 200, 19, 2},
      {"23 wide", 23, 40, 1},
      {"24 wide", 24, 40, 2},
  };
  for (const Case& c : kCases) {
    Words w;
    w.Add(100, 400, 500, 540);
    w.Add(100, 100 + c.width, 300, 300 + c.height);
    ASSERT_EQ(w.Group(), 1) << c.name;
    EXPECT_EQ(w.ctx->textLineCount, c.lines) << c.name;
  }
}

TEST(WordGrouping, StackedLinesOfSmallPrintStayApart) {
  // Four lines of small print 19 pixels high and 21 apart, as a card's
  // telephone, mobile, fax and e-mail lines in a 7-point face.
  Words w;
  for (int i = 0; i < 4; ++i) w.Add(100, 380, 100 + 40 * i, 119 + 40 * i);
  ASSERT_EQ(w.Group(), 1);
  ASSERT_EQ(w.ctx->textLineCount, 4);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(w.lines[i].wordCount, 1) << i;
    EXPECT_EQ(w.lines[i].y0, 220 - 40 * i) << i;
  }
}

// A card with an address block per office has more than a dozen lines: up to
// 24 lines pass the first grouping, the 25th fails it.
TEST(WordGrouping, TwentyFifthLineFailsTwentyFourPass) {
  for (int groups : {11, 12, 24, 25}) {
    Words w;
    for (int i = 0; i < groups; ++i) w.Add(100, 400, 2000 - 80 * i, 2040 - 80 * i);
    EXPECT_EQ(w.Group(), groups == 25 ? -1 : 1) << groups;
    if (groups != 25) { EXPECT_EQ(w.ctx->textLineCount, groups) << groups; }
  }
}

TEST(WordGrouping, LinesAreKeptFromTheBottomUpAndRowsLeftToRight) {
  Words w;
  // Given top first: three text rows 20 pixels apart (merged and regrouped
  // into rows), the middle row in two short words 40 pixels apart.
  w.Add(100, 500, 100, 140);
  w.Add(230, 320, 160, 200);
  w.Add(100, 190, 160, 200);
  w.Add(100, 500, 220, 260);
  ASSERT_EQ(w.Group(), 1);
  ASSERT_EQ(w.ctx->textLineCount, 3);
  EXPECT_EQ(w.lines[0].y0, 220);
  EXPECT_EQ(w.lines[1].y0, 160);
  ASSERT_EQ(w.lines[1].wordCount, 2);
  EXPECT_EQ(w.lines[1].words[0]->x0, 100);
  EXPECT_EQ(w.lines[1].words[1]->x0, 230);
  EXPECT_EQ(w.lines[1].x0, 100);
  EXPECT_EQ(w.lines[1].x1, 320);
  EXPECT_EQ(w.lines[2].y0, 100);
}

TEST(WordGrouping, HorizontalAndVerticalRunsNeverShareALine) {
  Words w;
  w.Add(100, 500, 300, 340);  // horizontal
  w.Add(520, 560, 250, 450);  // vertical, overlapping its rows
  ASSERT_EQ(w.Group(), 1);
  ASSERT_EQ(w.ctx->textLineCount, 2);
  for (int i = 0; i < 2; ++i) EXPECT_EQ(w.lines[i].wordCount, 1);
}

TEST(WordGrouping, LineReachingThirtyWordsFails) {
  for (int n : {29, 30}) {
    Words w;
    for (int i = 0; i < n; ++i) w.Add(30 * i, 30 * i + 26, 100, 130);
    EXPECT_EQ(w.Group(), n == 30 ? -1 : 1) << n;
  }
}

TEST(WordGrouping, MergeTextLinesMovesWordsInOrder) {
  Words w;
  w.Add(100, 200, 100, 140);
  w.Add(300, 400, 102, 140);
  w.lines[0] = TextLine{};
  w.lines[0].words[0] = &w.words[1];
  w.lines[0].wordCount = 1;
  w.lines[0].x0 = 300;
  w.lines[0].x1 = 400;
  w.lines[0].y0 = 102;
  w.lines[0].y1 = 140;
  w.lines[1] = TextLine{};
  w.lines[1].words[0] = &w.words[0];
  w.lines[1].wordCount = 1;
  EXPECT_EQ(MergeTextLines(w.ctx.get(), 0, 1), 1);
  ASSERT_EQ(w.lines[0].wordCount, 2);
  EXPECT_EQ(w.lines[0].words[0], &w.words[0]);
  EXPECT_EQ(w.lines[0].x0, 100);
  w.lines[2] = TextLine{};
  EXPECT_EQ(MergeTextLines(w.ctx.get(), 0, 2), -1);  // empty source
  EXPECT_EQ(MergeTextLines(w.ctx.get(), 0, kTextLineSlots), -1);
  w.lines[0].wordCount = kWordsPerLine;
  EXPECT_EQ(MergeTextLines(w.ctx.get(), 0, 1), -1);  // full target
}

TEST(WordGrouping, BadInput) {
  Words w;
  EXPECT_EQ(w.Group(), -1);  // no words
  w.Add(100, 110, 100, 110);
  EXPECT_EQ(w.Group(), -1);  // none left after the size filter
  EXPECT_EQ(GroupWordsIntoLines(nullptr, w.words.data(), 1), -5);
  EXPECT_EQ(GroupWordsIntoLines(w.ctx.get(), nullptr, 1), -5);
  EXPECT_EQ(GroupWordsIntoLines(w.ctx.get(), w.words.data(), kTextWordSlots + 1), -1);
  w.ctx->textLines[3] = nullptr;
  EXPECT_EQ(GroupWordsIntoLines(w.ctx.get(), w.words.data(), 1), -5);
}

}  // namespace
}  // namespace engine
