#include "engine/recognition/text_orientation.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/engine/block_words_fixture.h"
#include "tests/engine/scripted_cells.h"

namespace engine {
namespace {

using testsupport::BlockWords;
using testsupport::Reader;
using testsupport::ScriptedCells;
using testsupport::ScriptedReading;
using testsupport::WordLayout;

constexpr int kAngles[4] = {0, 180, 90, 270};

// Every 32 x 32 reading of the cells in columns x0 .. x1 (any cell when -1):
// code at angle `best` with confidence c, and the same code with confidence
// other at the three other turns.
void ReadBestAt(ScriptedCells& s, int x0, uint16_t code, int best, int c, int other) {
  for (int a : kAngles) {
    s.Add(ScriptedReading{Reader::kCell, x0, -1, a, code, a == best ? c : other});
  }
}

TEST(TextOrientation, LetterWeights) {
  struct Case {
    int c;
    int score, strong;
  };
  const Case kCases[] = {{25, 0, 0}, {26, 2, 0}, {50, 2, 0}, {51, 4, 1}, {75, 4, 1}, {76, 6, 2}, {100, 6, 2}};
  for (const Case& c : kCases) {
    int score[4] = {}, strong[4] = {};
    AddLetterVote(c.c, score, strong, 2);
    EXPECT_EQ(score[2], c.score) << c.c;
    EXPECT_EQ(strong[2], c.strong) << c.c;
    EXPECT_EQ(score[0] + score[1] + score[3], 0) << c.c;
  }
}

TEST(TextOrientation, ChineseWeights) {
  struct Case {
    int c;
    int score, strong;
  };
  const Case kCases[] = {{24, 0, 0}, {25, 1, 0}, {29, 1, 0}, {30, 2, 0}, {36, 2, 0}, {37, 3, 0}, {49, 3, 0},
                         {50, 4, 2}, {61, 4, 2}, {62, 5, 2}, {74, 5, 2}, {75, 7, 3}, {86, 7, 3}, {87, 8, 3}};
  for (const Case& c : kCases) {
    int score[4] = {}, strong[4] = {};
    AddCjkVote(c.c, score, strong, 1);
    EXPECT_EQ(score[1], c.score) << c.c;
    EXPECT_EQ(strong[1], c.strong) << c.c;
  }
}

TEST(TextOrientation, FiveChineseCharactersReadUprightDecide0) {
  BlockWords b;
  b.Word(u"字字字字字", WordLayout{.y0 = 100, .y1 = 140, .w = 40, .cjk = 1});
  ScriptedCells s;
  ReadBestAt(s, -1, u'字', 0, 90, 20);
  RecognizerContext* c = b.context();
  c->lineTable.curLine = 7;
  DetectTextOrientation(c);
  EXPECT_EQ(c->orientationResult, 0);
  EXPECT_EQ(c->lineTable.curLine, 0);
  EXPECT_EQ(s.calls(Reader::kCell), 20);  // every box at four turns
}

TEST(TextOrientation, TwoStrongLettersDecideAsSoonAsRead) {
  BlockWords b;
  b.Word(u"RRRR", WordLayout{.y0 = 100, .y1 = 140, .w = 30});
  ScriptedCells s;
  ReadBestAt(s, -1, u'R', 180, 80, 30);
  RecognizerContext* c = b.context();
  DetectTextOrientation(c);
  EXPECT_EQ(c->orientationResult, 180);
  EXPECT_EQ(s.calls(Reader::kCell), 8);  // decided at the second letter
}

TEST(TextOrientation, LetterWithAStrongSecondTurnIsWeakened) {
  // 'a' read best at 90 with 80, but also 40 at another turn: 55 (one strong
  // vote each), so three letters are needed.
  BlockWords b;
  b.Word(u"aaaaa", WordLayout{.y0 = 100, .y1 = 140, .w = 30});
  ScriptedCells s;
  ReadBestAt(s, -1, u'a', 90, 80, 40);
  RecognizerContext* c = b.context();
  DetectTextOrientation(c);
  EXPECT_EQ(c->orientationResult, 90);
  EXPECT_EQ(s.calls(Reader::kCell), 12);
}

TEST(TextOrientation, WordsThatGiveNoDirectionLeaveItUndecided) {
  struct Case {
    const char* behaviour;
    std::u16string text;
  };
  const Case kCases[] = {
      {"single characters", u"R"},
      {"a word about as wide as high", u"RR"},
  };
  for (const Case& c : kCases) {
    BlockWords b;
    b.Word(c.text, WordLayout{.y0 = 100, .y1 = 140, .w = 30});
    b.Line();
    b.Word(c.text, WordLayout{.y0 = 200, .y1 = 240, .w = 30});
    ScriptedCells s;
    ReadBestAt(s, -1, u'R', 180, 90, 10);
    RecognizerContext* ctx = b.context();
    DetectTextOrientation(ctx);
    EXPECT_EQ(ctx->orientationResult, kOrientationUndecided) << c.behaviour;
    EXPECT_EQ(s.calls(Reader::kCell), 0) << c.behaviour;
  }
}

TEST(TextOrientation, BlockWithoutLinesIsUndecided) {
  BlockWords b;
  DetectTextOrientation(b.context());
  EXPECT_EQ(b.context()->orientationResult, kOrientationUndecided);
}

TEST(TextOrientation, BoxesBelowTwentyRowsAreNotExamined) {
  struct Case {
    int rows;
    int result;
  };
  const Case kCases[] = {{19, kOrientationUndecided}, {20, 180}};
  for (const Case& c : kCases) {
    BlockWords b;
    b.Word(u"RRRRR", WordLayout{.y0 = 100, .y1 = 100 + c.rows, .w = 20});
    ScriptedCells s;
    ReadBestAt(s, -1, u'R', 180, 80, 30);
    RecognizerContext* ctx = b.context();
    DetectTextOrientation(ctx);
    EXPECT_EQ(ctx->orientationResult, c.result) << c.rows << " rows";
  }
}

// Four large words that read alike at every turn hand over from the largest
// down; a fifth, smaller one is never asked.
TEST(TextOrientation, OnlyTheFourLargestWordsAreAsked) {
  struct Case {
    int undecidedLarge;  // large words that do not decide
    int result;
  };
  const Case kCases[] = {{3, 180}, {4, kOrientationUndecided}};
  for (const Case& c : kCases) {
    BlockWords b;
    ScriptedCells s;
    for (int w = 0; w < c.undecidedLarge; ++w) {
      b.Line();
      const int x = 1000 * w;
      b.Word(u"xxx", WordLayout{.x = x, .y0 = 100 * w, .y1 = 100 * w + 60 - w, .w = 40});
      ReadBestAt(s, -1, u'x', 0, 60, 60);
    }
    b.Line();
    b.Word(u"RRR", WordLayout{.x = 5000, .y0 = 900, .y1 = 930, .w = 20});
    ReadBestAt(s, 5000, u'R', 180, 80, 30);
    ReadBestAt(s, 5022, u'R', 180, 80, 30);
    RecognizerContext* ctx = b.context();
    DetectTextOrientation(ctx);
    EXPECT_EQ(ctx->orientationResult, c.result) << c.undecidedLarge << " large words";
  }
}

// Doubtful readings are read again by the feature classifier upright and
// upside down; a Chinese character that reads well only turned votes 180.
TEST(TextOrientation, FeatureReadingsOfChineseCharactersDecideUpsideDown) {
  BlockWords b;
  b.Word(u"xxxx", WordLayout{.y0 = 100, .y1 = 140, .w = 40});
  ScriptedCells s;
  ReadBestAt(s, -1, u'x', 0, 20, 20);  // doubtful at every turn
  s.Add(ScriptedReading{Reader::kFull, -1, -1, 0, u'字', 10});
  s.Add(ScriptedReading{Reader::kFull, -1, -1, 180, u'字', 90});
  RecognizerContext* c = b.context();
  DetectTextOrientation(c);
  EXPECT_EQ(c->orientationResult, 180);
}

TEST(TextOrientation, TurnSymmetricCharactersCarryNoVote) {
  BlockWords b;
  b.Word(u"xxxx", WordLayout{.y0 = 100, .y1 = 140, .w = 40});
  ScriptedCells s;
  ReadBestAt(s, -1, u'x', 0, 20, 20);
  s.Add(ScriptedReading{Reader::kFull, -1, -1, 0, u'中', 10});
  s.Add(ScriptedReading{Reader::kFull, -1, -1, 180, u'中', 90});
  RecognizerContext* c = b.context();
  DetectTextOrientation(c);
  EXPECT_EQ(c->orientationResult, kOrientationUndecided);
}


// A letter whose opposite turn reads almost as well as its best (an 'e'
// that turned by 180 degrees is nearly an 'e' again) votes weakly: two such
// letters no longer decide, two with a clear up and down still do.
TEST(TextOrientation, LetterThatReadsAlikeUpsideDownVotesWeakly) {
  struct Case {
    int upright;  // confidence of the upright reading; the best is 95 at 180
    int result;
  };
  const Case kCases[] = {{30, 180}, {70, 180}, {72, kOrientationUndecided}, {90, kOrientationUndecided}};
  for (const Case& c : kCases) {
    BlockWords b;
    b.Word(u"ee", WordLayout{.y0 = 100, .y1 = 130, .w = 32});
    ScriptedCells s;
    s.Add(ScriptedReading{Reader::kCell, -1, -1, 180, u'e', 95});
    s.Add(ScriptedReading{Reader::kCell, -1, -1, 0, u'e', c.upright});
    s.Add(ScriptedReading{Reader::kCell, -1, -1, 90, u'e', 10});
    s.Add(ScriptedReading{Reader::kCell, -1, -1, 270, u'e', 10});
    RecognizerContext* ctx = b.context();
    DetectTextOrientation(ctx);
    EXPECT_EQ(ctx->orientationResult, c.result) << "upright " << c.upright;
  }
}

}  // namespace
}  // namespace engine
