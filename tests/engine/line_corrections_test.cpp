#include "engine/recognition/line_corrections.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/block_words_fixture.h"
#include "tests/engine/latin_cells_fixture.h"
#include "tests/engine/scripted_cells.h"

namespace engine {
namespace {

using testsupport::BlockWords;
using testsupport::Narrow;
using testsupport::Reader;
using testsupport::ScriptedCells;
using testsupport::WordLayout;

TEST(ClearJunkWord, PunctuationAndStrokeRunsAreDeleted) {
  struct Case {
    const char* behaviour;
    std::u16string text;
    int deleted;
  };
  const Case kCases[] = {
      {"three symbols of five are junk", u".,1l.", 1},
      {"symbols and strokes above half are junk", u"a1l/", 1},
      {"a word is kept", u"Tom", 0},
      {"one symbol in three is kept", u"a.b", 0},
      {"an e-mail address is kept", u"li@ab.com", 0},
      {"an e-mail line full of marks and strokes is kept", u"E-mai_:yi-y@iim_ixi-b).iid.cn", 0},
      {"marks around an '@' without a host are junk", u"._@:-1l.", 1},
  };
  for (const Case& c : kCases) {
    BlockWords b;
    b.Word(c.text, WordLayout{});
    const int n = static_cast<int>(c.text.size());
    EXPECT_EQ(ClearJunkWord(b.context(), 0, n), c.deleted) << c.behaviour;
    if (c.deleted == 1) {
      for (int k = 0; k < n; ++k) {
        EXPECT_EQ(b.cell(k).code[0], 0) << c.behaviour;
        EXPECT_EQ(b.cell(k).confidence, 0) << c.behaviour;
        EXPECT_EQ(b.cell(k).count, 1) << c.behaviour;
      }
    } else {
      EXPECT_EQ(Narrow(b.Text(0, n)), Narrow(c.text)) << c.behaviour;
    }
  }
}

TEST(IsChineseNumeralRun, MostlyNumeralsReadWithConfidence) {
  struct Case {
    const char* behaviour;
    std::u16string text;
    int conf;
    bool numerals;
  };
  const Case kCases[] = {
      {"eleven numerals", u"一三八一二三四五六七八", 90, true},
      {"numerals with phone marks", u"(一二)三四-五", 90, true},
      {"digits do not count", u"13812345678", 90, false},
      {"a name is no numeral run", u"王小明", 90, false},
      {"weak readings do not count", u"一二三四", 20, false},
  };
  for (const Case& c : kCases) {
    BlockWords b;
    b.Word(c.text, WordLayout{.conf = c.conf, .cjk = 1});
    EXPECT_EQ(IsChineseNumeralRun(b.cells(), 0, static_cast<int>(c.text.size())), c.numerals) << c.behaviour;
  }
  EXPECT_FALSE(IsChineseNumeralRun(nullptr, 0, 3));
}

TEST(CorrectBlockLines, ChineseNumeralsBecomeALandline) {
  BlockWords b;
  b.Word(u"一三八一二三四五六七八", WordLayout{.cjk = 1});
  CorrectBlockLines(b.context());
  EXPECT_EQ(Narrow(b.Text(0, 11)), "13812345678");
  EXPECT_EQ(b.word(0)->fieldHint, 3);
}

TEST(CorrectBlockLines, NarrowCellAmongNumeralsBecomesADash) {
  BlockWords b;
  b.Word(u"一三八1二三四五六七八", WordLayout{.cjk = 1});
  b.cell(3).x1 = static_cast<int16_t>(b.cell(3).x0 + 10);  // narrower than half its 30 rows
  CorrectBlockLines(b.context());
  EXPECT_EQ(Narrow(b.Text(0, 11)), "138-2345678");
  EXPECT_EQ(b.word(0)->fieldHint, 3);
}

TEST(CorrectBlockLines, JunkEntryLeavesAndTheNextMovesUp) {
  BlockWords b;
  b.Word(u"Tom", WordLayout{.x = 0, .height = 31});
  b.Word(u".,1l.", WordLayout{.x = 200, .height = 32});
  b.Word(u"Lee", WordLayout{.x = 400, .height = 33});
  RecognizerContext* c = b.context();
  CorrectBlockLines(c);
  ASSERT_EQ(c->textLines[0]->wordCount, 2);
  EXPECT_EQ(c->textLines[0]->words[0], b.word(0));
  EXPECT_EQ(c->textLines[0]->words[1], b.word(2));
  EXPECT_EQ(c->lineTable.lineCount, 2);
  EXPECT_EQ(c->lineTable.lineCharHeight[1], 33);
  EXPECT_EQ(c->cellCount, 6);
  EXPECT_EQ(c->lineTable.lineStart[1], 3);
  EXPECT_EQ(c->lineTable.lineStart[2], 6);
  EXPECT_EQ(b.word(2)->pieces[0]->firstCell, 3);
}

TEST(CorrectBlockLines, LineLeftWithoutEntriesLeavesTheBlock) {
  BlockWords b;
  b.Word(u".,:.", WordLayout{});
  b.Line();
  b.Word(u"Tom", WordLayout{.y0 = 200, .y1 = 230});
  RecognizerContext* c = b.context();
  CorrectBlockLines(c);
  ASSERT_EQ(c->textLineCount, 1);
  EXPECT_EQ(c->textLines[0]->words[0], b.word(1));
  EXPECT_EQ(c->cellCount, 3);
  EXPECT_EQ(c->lineTable.lineCount, 1);
}

// A label ending in a colon takes the entry to its right as its value when
// it is level with it and closer than five character heights.
TEST(CorrectBlockLines, LabelColonJoinsItsValue) {
  struct Case {
    const char* behaviour;
    int gap;
    bool joined;
  };
  const Case kCases[] = {
      {"two character heights apart", 60, true},
      {"five character heights apart", 150, false},
  };
  for (const Case& c : kCases) {
    BlockWords b;
    b.Word(u"Tel:", WordLayout{.x = 0});
    const int x = b.word(0)->x1 + c.gap;
    b.Word(u"62345678", WordLayout{.x = x});
    RecognizerContext* ctx = b.context();
    CorrectBlockLines(ctx);
    if (c.joined) {
      EXPECT_EQ(ctx->textLines[0]->wordCount, 1) << c.behaviour;
      EXPECT_EQ(ctx->lineTable.lineCount, 1) << c.behaviour;
      EXPECT_EQ(b.word(0)->pieceCount, 2) << c.behaviour;
      EXPECT_EQ(b.word(0)->x1, b.word(1)->x1) << c.behaviour;
      EXPECT_EQ(ctx->lineTable.lineStart[1], ctx->cellCount) << c.behaviour;
      EXPECT_EQ(b.word(0)->fieldHint, 3) << c.behaviour;
    } else {
      EXPECT_EQ(ctx->textLines[0]->wordCount, 2) << c.behaviour;
      EXPECT_EQ(ctx->lineTable.lineCount, 2) << c.behaviour;
    }
  }
}

// A number after a fax number on the same line continues it when close, and
// is typed as fax when apart.
TEST(CorrectBlockLines, PhoneEntryAfterAFaxEntry) {
  struct Case {
    const char* behaviour;
    int gap;
    bool appended;
  };
  const Case kCases[] = {
      {"a third of its height away", 10, true},
      {"its full height away", 30, false},
  };
  for (const Case& c : kCases) {
    BlockWords b;
    b.Word(u"62345678", WordLayout{.x = 0, .hint = 5});
    const int x = b.word(0)->x1 + c.gap;
    b.Word(u"87654321", WordLayout{.x = x});
    RecognizerContext* ctx = b.context();
    CorrectBlockLines(ctx);
    if (c.appended) {
      EXPECT_EQ(ctx->textLines[0]->wordCount, 1) << c.behaviour;
      EXPECT_EQ(ctx->lineTable.lineCount, 1) << c.behaviour;
      EXPECT_EQ(b.word(0)->pieceCount, 2) << c.behaviour;
      EXPECT_EQ(ctx->lineTable.lineStart[1], 16) << c.behaviour;
    } else {
      EXPECT_EQ(ctx->textLines[0]->wordCount, 2) << c.behaviour;
      EXPECT_EQ(b.word(1)->fieldHint, 5) << c.behaviour;
    }
  }
}

// A number with a label of its own (a fax beside a telephone on one line)
// keeps its own type, close or apart.
TEST(CorrectBlockLines, LabelledNumberBesideAnotherKeepsItsType) {
  for (const int gap : {10, 30, 120}) {
    BlockWords b;
    b.Word(u"62345678", WordLayout{.x = 0, .hint = 3});
    const int x = b.word(0)->x1 + gap;
    b.Word(u"87654321", WordLayout{.x = x, .hint = 5});
    RecognizerContext* ctx = b.context();
    CorrectBlockLines(ctx);
    ASSERT_EQ(ctx->textLines[0]->wordCount, 2) << gap;
    EXPECT_EQ(b.word(0)->fieldHint, 3) << gap;
    EXPECT_EQ(b.word(1)->fieldHint, 5) << gap;
  }
}

// A number after a tax number's label is no telephone: its entry is read as
// Latin text and keeps no number type; the same digits alone are a landline.
TEST(CorrectBlockLines, TaxNumberIsNoTelephone) {
  struct Case {
    const char* behaviour;
    std::u16string text;
    int hint;
  };
  const Case kCases[] = {
      {"a tax code", u"Tax code: 0312884905", 13},
      {"a VAT number", u"VAT 0312884905", 13},
      {"the digits alone", u"0312884905", 3},
      {"a longer word first", u"Taxi 0312884905", 3},
  };
  for (const Case& c : kCases) {
    BlockWords b;
    b.Word(c.text, WordLayout{});
    CorrectBlockLines(b.context());
    EXPECT_EQ(b.word(0)->fieldHint, c.hint) << c.behaviour;
  }
}

// The e-mail and web rebuild of a Latin entry works on its value: a label
// read as Chinese characters, or one or two letters and a colon, before it
// stays as read, while Latin marks before a web address are still taken for
// a misread prefix.
TEST(CorrectBlockLines, ShortLabelBeforeAnAddressStays) {
  struct Case {
    const char* behaviour;
    std::u16string text;
    std::u16string expected;
  };
  const Case kCases[] = {
      {"a Chinese label and its colon", u"网址:www.abc.cn", u"网址:www.abc.cn"},
      {"a Chinese label without a colon", u"网址www.abc.cn", u"网址www.abc.cn"},
      {"Latin marks before the address", u"i.:www.abc.cn", u"~~~www.abc.cn"},
      {"a one-letter web label", u"W:www.abc.cn", u"W:www.abc.cn"},
      {"a one-letter e-mail label", u"E:li@abc.com", u"E:li@abc.com"},
  };
  for (const Case& c : kCases) {
    BlockWords b;
    b.Word(c.text, WordLayout{.hint = c.text.find(u'@') != std::u16string::npos ? 7 : 8});
    CorrectBlockLines(b.context());
    EXPECT_EQ(Narrow(b.Text(0, b.context()->cellCount)), Narrow(c.expected)) << c.behaviour;
  }
}

// A Latin entry read with fair confidence, where Chinese characters read
// fairly span a third of its width, is a Chinese line whose other characters
// fell apart into parts read as letters: it is read again as Chinese.
TEST(CorrectBlockLines, EntryPartlyReadAsChineseIsReadAgainAsChinese) {
  BlockWords b;
  b.Word(u"合Il朗润", WordLayout{.w = 16});
  ScriptedCells script;
  script.Add(Reader::kFull, 0, 16, u'合', 90);
  script.Add(Reader::kFull, 18, 52, u'肥', 80);
  script.Add(Reader::kFull, 54, 70, u'朗', 90);
  script.Add(Reader::kFull, 72, 88, u'润', 90);
  CorrectBlockLines(b.context());
  EXPECT_EQ(b.context()->cellCount, 4);
  EXPECT_EQ(b.Text(0, b.context()->cellCount), u"合肥朗润");
  EXPECT_EQ(b.context()->lineTable.lineIsCjk[0], 1);
}

TEST(CorrectBlockLines, FirstCleanNameEndsTheNameSearch) {
  const WordLayout first{.y0 = 100, .y1 = 140, .w = 40, .gap = 5, .conf = 80, .cjk = 1};
  const WordLayout second{.y0 = 200, .y1 = 240, .w = 40, .gap = 5, .conf = 80, .cjk = 1};
  {
    BlockWords b;
    b.Word(u"李明", second);
    CorrectBlockLines(b.context());
    EXPECT_EQ(b.word(0)->fieldHint, 0) << "a name alone is found";
  }
  BlockWords b;
  b.Word(u"王伟", first);
  b.Line();
  b.Word(u"李明", second);
  CorrectBlockLines(b.context());
  EXPECT_EQ(b.word(0)->fieldHint, 0);
  EXPECT_EQ(b.word(1)->fieldHint, 13);
}

// A vertical entry cut again from the block image: one cell per run of inked
// rows, from the entry's bottom edge up.
struct VerticalLineFixture {
  BlockWords b;
  ScriptedCells script;
  int end;
  explicit VerticalLineFixture(const std::u16string& text = u"abc") : end(static_cast<int>(text.size())) {
    b.Word(text, WordLayout{.x = 100, .y0 = 100, .y1 = 400, .w = 10, .gap = 0, .hint = 7});
    b.Block(0, 501, 0, 501);
    script.Add({Reader::kCell, -1, -1, 90, u'a', 90});
  }
  // Three letters and a full stop between the first two from the bottom.
  void Letters() {
    b.Ink(105, 126, 110, 140);
    b.Ink(105, 126, 150, 170);
    b.Ink(113, 118, 175, 180);
    b.Ink(105, 126, 190, 220);
  }
};

TEST(ResegmentVerticalWord, CutsOneCellPerRunOfInkedRows) {
  VerticalLineFixture f;
  f.Letters();
  RecognizerContext* c = f.b.context();
  ResegmentVerticalWord(c, f.b.word(0), 0, &f.end);
  EXPECT_EQ(f.end, 4);
  EXPECT_EQ(c->cellCount, 4);
  EXPECT_EQ(Narrow(f.b.Text(0, 4)), "a.aa");
  EXPECT_EQ(f.b.cell(0).y0, 189);  // the bottom-most run first, tightened to its ink
  EXPECT_EQ(f.b.cell(0).y1, 220);
  EXPECT_EQ(f.b.cell(1).confidence, 100);
  // The full stop stands as a piece of its own.
  std::vector<std::u16string> pieces = f.b.Pieces(f.b.word(0));
  ASSERT_EQ(pieces.size(), 3u);
  EXPECT_EQ(Narrow(pieces[0]), "a");
  EXPECT_EQ(Narrow(pieces[1]), ".");
  EXPECT_EQ(Narrow(pieces[2]), "aa");
}

TEST(ResegmentVerticalWord, CellsAfterTheEntryMoveWithIt) {
  VerticalLineFixture f;
  f.Letters();
  RecognizerContext* c = f.b.context();
  c->cellCount = 599;
  f.b.cell(3).code[0] = u'Z';
  f.b.cell(598).code[0] = u'Y';
  ResegmentVerticalWord(c, f.b.word(0), 0, &f.end);
  EXPECT_EQ(c->cellCount, 600);
  EXPECT_EQ(f.b.cell(4).code[0], u'Z');
  EXPECT_EQ(f.b.cell(599).code[0], u'Y');
}

// The cells made would take the block past the working limit of 600 cells:
// nothing changes, and nothing is written past the cells in use.
TEST(ResegmentVerticalWord, NoChangeWhenTheCellCountWouldPass600) {
  VerticalLineFixture f;
  f.Letters();
  RecognizerContext* c = f.b.context();
  c->cellCount = 600;
  f.b.cell(600).code[0] = u'Q';
  ResegmentVerticalWord(c, f.b.word(0), 0, &f.end);
  EXPECT_EQ(c->cellCount, 600);
  EXPECT_EQ(f.end, 3);
  EXPECT_EQ(Narrow(f.b.Text(0, 3)), "abc");
  EXPECT_EQ(f.b.cell(600).code[0], u'Q');
  EXPECT_EQ(f.b.word(0)->pieceCount, 1);
}

TEST(ResegmentVerticalWord, NoChangeForTooFewOrTooManyRuns) {
  struct Case {
    const char* behaviour;
    int runs;  // one-row runs of ink, two rows apart
  };
  const Case kCases[] = {
      {"fewer runs than cells", 2},
      {"a hundredth run", 100},
  };
  for (const Case& c : kCases) {
    VerticalLineFixture f;
    for (int k = 0; k < c.runs; ++k) f.b.Ink(105, 126, 102 + 2 * k, 103 + 2 * k);
    RecognizerContext* ctx = f.b.context();
    ResegmentVerticalWord(ctx, f.b.word(0), 0, &f.end);
    EXPECT_EQ(ctx->cellCount, 3) << c.behaviour;
    EXPECT_EQ(f.end, 3) << c.behaviour;
    EXPECT_EQ(Narrow(f.b.Text(0, 3)), "abc") << c.behaviour;
  }
}

TEST(ResegmentVerticalWord, EntryOutsideEveryBlockLosesItsCells) {
  BlockWords b;
  b.Word(u"a@b", WordLayout{.x = 100, .y0 = 100, .y1 = 400, .w = 10, .gap = 0, .hint = 7});
  int end = 3;
  ResegmentVerticalWord(b.context(), b.word(0), 0, &end);
  EXPECT_EQ(Narrow(b.Text(0, 3)), "~~~");
  for (int k = 0; k < 3; ++k) EXPECT_EQ(b.cell(k).confidence, 0);
}

TEST(ResegmentVerticalWord, LabelColonKeepsTheLabelCells) {
  // A label letter, its colon, then the value; only the value is cut again,
  // from the bottom edge of the cell after the colon.
  VerticalLineFixture f(u"a:bc");
  f.Letters();
  f.b.cell(2).y1 = 230;
  RecognizerContext* c = f.b.context();
  ResegmentVerticalWord(c, f.b.word(0), 0, &f.end);
  EXPECT_EQ(f.end, 6);
  EXPECT_EQ(c->cellCount, 6);
  EXPECT_EQ(Narrow(f.b.Text(0, 6)), "a:a.aa");
}

}  // namespace
}  // namespace engine
