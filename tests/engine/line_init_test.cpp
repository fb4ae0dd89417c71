#include "engine/fields/second_pass/line_init.h"

#include <gtest/gtest.h>

#include "engine/fields/second_pass/line_cut_marking.h"
#include "engine/fields/second_pass/line_metrics.h"
#include "tests/engine/field_line_fixture.h"

namespace engine {
namespace {

using testsupport::EvenChars;
using testsupport::FirstPassChar;
using testsupport::LineFixture;
using testsupport::LineImage;
using testsupport::PathText;

TEST(InitLine, PathFromTheFirstPassTextWithSpaceRuns) {
  LineImage img(30, 200);
  img.Fill(0, 5, 9, 24);
  img.Fill(30, 5, 39, 24);
  const std::vector<FirstPassChar> chars = {
      {u' ', 0, 0, 0, 0, 0}, {u'A', 0, 5, 10, 20, 70}, {u' ', 0, 0, 0, 0, 0}, {u' ', 0, 0, 0, 0, 0},
      {u'B', 30, 5, 10, 20, 60}};
  LineFixture f(std::move(img), chars, 10, 0, 20);
  ASSERT_EQ(f.initResult, 1);
  const LineContext* ctx = f.ctx.get();
  ASSERT_EQ(ctx->path.count, 3u);
  EXPECT_EQ(ctx->path.items[0].code, u'A');
  EXPECT_EQ(ctx->path.items[0].startColumn, 0);
  EXPECT_EQ(ctx->path.items[0].endColumn, 10);
  EXPECT_EQ(ctx->path.items[1].code, u' ');
  EXPECT_EQ(ctx->path.items[1].startColumn, 11);
  EXPECT_EQ(ctx->path.items[1].endColumn, 30);
  EXPECT_EQ(ctx->path.items[1].score, 100);
  EXPECT_EQ(ctx->path.items[2].startColumn, 31);
  EXPECT_EQ(ctx->path.items[2].endColumn, 39);  // pulled back over blank columns
  EXPECT_EQ(f.line->scores[2], 100);
  EXPECT_EQ(f.line->boxes[2][0], 11);
  EXPECT_EQ(f.line->boxes[2][2], 19);
  EXPECT_EQ(ctx->cols, 41);  // more than 20 columns after the text: cut
  EXPECT_EQ(ctx->charHeight, 20);
  EXPECT_EQ(CutFlagAt(ctx, 10), kNoCut);
}

TEST(InitLine, FailsWithoutAPath) {
  struct Case {
    const char* name;
    std::vector<FirstPassChar> chars;
  };
  const Case kCases[] = {
      {"no characters", {}},
      {"only spaces", {{u' ', 0, 0, 0, 0, 0}, {u' ', 0, 0, 0, 0, 0}}},
      {"zero-width box", {{u'A', 0, 5, 0, 20, 70}}},
  };
  for (const Case& c : kCases) {
    LineFixture f(LineImage(30, 200), c.chars, 10, 0, 20);
    EXPECT_EQ(f.initResult, -1) << c.name;
  }
}

TEST(InitLine, ABoxWithoutWidthAfterOthersInsideTheCropIsOneColumnWide) {
  // The first pass left the last glyph of an address without width ("co"
  // and an m of no width): the line still becomes a path and is read again.
  struct Case {
    const char* name;
    int lastX;       // the box without width
    int field;       // the line's field code
    int wantResult;  // InitLine's result
  };
  const Case kCases[] = {
      {"inside the crop", 32, kHintMail, 1},
      {"of a web line", 32, kHintWeb, 1},
      {"at the crop's last column", 199, kHintMail, 1},
      {"left of the crop", -5, kHintMail, -1},
      {"right of the crop", 200, kHintMail, -1},
      {"of a company line", 32, kHintCompany, -1},
  };
  for (const Case& c : kCases) {
    LineImage img(30, 200);
    img.Fill(10, 5, 19, 24);
    img.Fill(21, 5, 30, 24);
    img.Fill(32, 5, 45, 24);  // the m's ink
    const std::vector<FirstPassChar> chars = {
        {u'c', 10, 5, 10, 20, 70}, {u'o', 21, 5, 10, 20, 70}, {u'm', c.lastX, 5, 0, 20, 70}};
    LineFixture f(std::move(img), chars, c.field, 0, 20);
    EXPECT_EQ(f.initResult, c.wantResult) << c.name;
    if (c.wantResult != 1) continue;
    ASSERT_EQ(f.ctx->path.count, 3u) << c.name;
    EXPECT_EQ(PathText(f.ctx.get()), u"com") << c.name;
  }
  LineFixture first(LineImage(30, 200), {{u'm', 32, 5, 0, 20, 70}, {u'o', 40, 5, 10, 20, 70}}, kHintMail, 0, 20);
  EXPECT_EQ(first.initResult, -1);  // a first box without width is no glyph to begin with
}

TEST(InitLine, AChineseBoxWithoutWidthOutsideTheCropBeforeMoreTextIsLeftOut) {
  // A company line "公司" whose first-pass entry holds a third cell of no
  // width: it is left out when text follows it, and fails the line when it
  // lies inside the crop or closes the text (the crop may have cut it off).
  struct Case {
    const char* name;
    int emptyX;        // the box without width
    bool last;         // it closes the text
    int wantResult;
  };
  const Case kCases[] = {
      {"left of the crop before more text", -47, false, 1},
      {"right of the crop before more text", 200, false, 1},
      {"inside the crop", 25, false, -1},
      {"closing the text", -47, true, -1},
  };
  for (const Case& c : kCases) {
    LineImage img(30, 200);
    img.Fill(0, 5, 19, 24);
    img.Fill(22, 5, 41, 24);
    std::vector<FirstPassChar> chars = {{u'公', 0, 5, 20, 20, 70}};
    if (c.last) chars.push_back({u'司', 22, 5, 20, 20, 70});
    chars.push_back({u'司', c.emptyX, -540, 0, 0, 70});
    if (!c.last) chars.push_back({u'司', 22, 5, 20, 20, 70});
    LineFixture f(std::move(img), chars, kHintCompany, 1, 20);
    EXPECT_EQ(f.initResult, c.wantResult) << c.name;
    if (c.wantResult != 1) continue;
    EXPECT_EQ(PathText(f.ctx.get()), u"公司") << c.name;
    EXPECT_EQ(f.ctx->path.items[1].endColumn, 41) << c.name;
  }
}

TEST(InitLine, ASpaceBetweenTouchingBoxesIsLeftOut) {
  // The first pass put a space between two boxes with no column between
  // them (an '@' it could not read lies under the second box's cell): the
  // line is still read, without a space cell.
  const std::vector<FirstPassChar> chars = {{u'A', 0, 5, 10, 20, 70}, {u' ', 0, 0, 0, 0, 0}, {u'B', 11, 5, 10, 20, 70}};
  LineFixture f(LineImage(30, 200), chars, 13, 0, 20);
  ASSERT_EQ(f.initResult, 1);
  const LineContext* ctx = f.ctx.get();
  ASSERT_EQ(ctx->path.count, 2u);
  EXPECT_EQ(ctx->path.items[0].code, u'A');
  EXPECT_EQ(ctx->path.items[1].code, u'B');
  EXPECT_EQ(ctx->path.items[1].startColumn, 11);
}

TEST(InitLine, LatinBoundaryLeavingASliverMovesToTheBlankColumn) {
  // Glyphs of rows 5..24 with a blank gap between; the first-pass boundary
  // lies inside one of them, leaving a sliver of it in the other's cell.
  struct Case {
    const char* name;
    std::vector<std::pair<int, int>> ink;  // column ranges of rows 5..24
    std::vector<std::pair<int, int>> specks;  // column ranges of rows 5..7
    int firstWidth;                           // first box x = 0
    int secondX, secondWidth;
    int firstEnd, secondStart;
  };
  const Case kCases[] = {
      {"sliver of the first glyph in the second cell", {{0, 14}, {20, 34}}, {{15, 16}}, 14, 15, 20, 16, 17},
      {"first column of the second glyph in the first cell", {{0, 14}, {18, 32}}, {}, 18, 19, 14, 14, 15},
      {"touching glyphs without a gap keep their boundary", {{0, 14}, {15, 29}}, {}, 14, 15, 15, 14, 15},
  };
  for (const Case& c : kCases) {
    LineImage img(30, 60);
    for (const auto& r : c.ink) img.Fill(r.first, 5, r.second, 24);
    for (const auto& r : c.specks) img.Fill(r.first, 5, r.second, 7);
    const std::vector<FirstPassChar> chars = {{u'a', 0, 5, c.firstWidth, 20, 70},
                                              {u'b', c.secondX, 5, c.secondWidth, 20, 70}};
    LineFixture f(std::move(img), chars, 7, 0, 20);
    ASSERT_EQ(f.initResult, 1) << c.name;
    ASSERT_EQ(f.ctx->path.count, 2u) << c.name;
    EXPECT_EQ(f.ctx->path.items[0].endColumn, c.firstEnd) << c.name;
    EXPECT_EQ(f.ctx->path.items[1].startColumn, c.secondStart) << c.name;
  }
}

TEST(InitLine, TextStartStaysInsideTheImage) {
  LineImage img(30, 100);
  img.Fill(0, 5, 9, 24);
  LineFixture f(std::move(img), {{u'中', -6, 5, 16, 20, 70}, {u'文', 12, 5, 10, 20, 70}}, 11, 1, 20);
  ASSERT_EQ(f.initResult, 1);
  EXPECT_EQ(f.ctx->textStart, 0);
  EXPECT_GE(f.ctx->path.items[0].startColumn, 0);
  MarkCutsFromPath(f.ctx.get());
  EXPECT_EQ(AddCutsInsideChars(f.ctx.get()), 1);
}

TEST(InitLine, BoxesFarOutsideTheCropStayHarmless) {
  LineImage img(30, 100);
  img.Fill(0, 5, 9, 24);
  LineFixture f(std::move(img), {{u'a', 0, 5, 10, 20, 70}, {u'b', 2147483600, -2147483600, 2147483600, 2147483600, 70}},
                10, 0, 20);
  ASSERT_EQ(f.initResult, 1);
  EXPECT_LE(f.ctx->textEnd, 4 * 100);
  ComputeColumnInk(f.ctx.get());
  MarkLexiconWords(f.ctx.get());
  RefineCharPitch(f.ctx.get());
}

TEST(InitLine, RowsOutsideTheBoxesAreWhitened) {
  LineImage img(30, 60);
  img.Fill(0, 0, 9, 29);  // ink over the whole height
  LineFixture f(std::move(img), {{u'l', 0, 5, 10, 20, 70}}, 10, 0, 20);
  ASSERT_EQ(f.initResult, 1);
  EXPECT_EQ(f.ctx->lineImage[static_cast<size_t>(2) * f.ctx->cols + 3], 255);
  EXPECT_EQ(f.ctx->lineImage[static_cast<size_t>(10) * f.ctx->cols + 3], 0);
  EXPECT_EQ(f.ctx->lineImage[static_cast<size_t>(26) * f.ctx->cols + 3], 255);
}

TEST(InitLine, AnEmailLineTakesInALetterLeftBeforeItsText) {
  // A label (columns 0..labelEnd), a glyph the first pass left out, and the
  // first-pass text "ui@a" from column 54 on, 12-column cells.
  struct Case {
    const char* name;
    int field;
    int labelEnd, glyphLeft, glyphRight;
    bool taken;
  };
  const Case kCases[] = {
      {"a letter standing apart from the label", 7, 17, 40, 51, true},
      {"a web address is left alone", 8, 17, 40, 51, false},
      {"a glyph close to the label belongs to it", 7, 37, 40, 51, false},
      {"a narrow mark is no letter", 7, 17, 48, 51, false},
  };
  for (const Case& c : kCases) {
    LineImage img(30, 200);
    img.Fill(0, 5, c.labelEnd, 24);
    img.Fill(c.glyphLeft, 5, c.glyphRight, 24);
    const std::vector<FirstPassChar> chars = EvenChars(u"ui@a", 54, 12, 5, 20);
    for (const FirstPassChar& ch : chars) img.Fill(ch.x, 5, ch.x + 11, 24);
    LineFixture f(std::move(img), chars, c.field, 0, 20);
    ASSERT_EQ(f.initResult, 1) << c.name;
    const LineContext* ctx = f.ctx.get();
    ASSERT_EQ(ctx->path.count, c.taken ? 5u : 4u) << c.name;
    EXPECT_EQ(ctx->path.items[0].code, c.taken ? u'?' : u'u') << c.name;
    EXPECT_EQ(ctx->textStart, c.taken ? c.glyphLeft : 54) << c.name;
    if (c.taken) {
      EXPECT_EQ(ctx->path.items[0].endColumn, c.glyphRight) << c.name;
      EXPECT_EQ(ctx->path.items[1].startColumn, c.glyphRight + 1) << c.name;
    }
  }
}

TEST(MarkLexiconWords, LatinWordsSpacesAndNumberMarks) {
  testsupport::WordList words({u"BEIJING", u"CO"});
  LineFixture f(LineImage(30, 400), EvenChars(u"+Beijing co p1", 0, 10, 5, 20), 4, 0, 20, &words.lexicon);
  ASSERT_EQ(f.initResult, 1);
  MarkLexiconWords(f.ctx.get());
  const LineContext* ctx = f.ctx.get();
  EXPECT_EQ(ctx->path.items[0].status, 100);  // leading '+' of a number
  for (int i = 1; i <= 7; ++i) EXPECT_EQ(ctx->path.items[i].status, 100) << i;
  EXPECT_EQ(ctx->path.items[8].status, 1);   // space
  EXPECT_EQ(ctx->path.items[9].status, 0);   // "co": too short
  EXPECT_EQ(ctx->path.items[12].status, 100);  // 'p' of a number
}

TEST(MarkLexiconWords, AWordWithATwoGlyphCellIsNotConfirmed) {
  // "honda" in 10-column cells, inked over 8 columns each; the 'd' cell of
  // a case holds two glyphs (inked over 18 columns).
  struct Case {
    const char* name;
    int dInk;  // ink width of the 'd' cell
    int status;
  };
  const Case kCases[] = {
      {"even letters confirm the word", 8, 100},
      {"a swollen letter leaves it unconfirmed", 18, 0},
  };
  testsupport::WordList words({u"HONDA"});
  for (const Case& c : kCases) {
    std::vector<FirstPassChar> chars = EvenChars(u"honda", 0, 10, 5, 20);
    chars[3].w = 20;
    chars[4].x = 54;
    LineImage img(30, 70);
    for (int i = 0; i < 5; ++i) img.Fill(chars[i].x, 5, chars[i].x + (i == 3 ? c.dInk : 8) - 1, 24);
    LineFixture f(std::move(img), chars, 7, 0, 20, &words.lexicon);
    ASSERT_EQ(f.initResult, 1) << c.name;
    MarkLexiconWords(f.ctx.get());
    for (int i = 0; i < 5; ++i) EXPECT_EQ(f.ctx->path.items[i].status, c.status) << c.name << " " << i;
  }
}

TEST(MarkLexiconWords, CjkWordTails) {
  testsupport::WordList words({u"北京", u"海淀"});
  LineFixture f(LineImage(30, 400), EvenChars(u"北京市12号口", 0, 10, 5, 20), 11, 1, 20, nullptr, &words.lexicon);
  ASSERT_EQ(f.initResult, 1);
  MarkLexiconWords(f.ctx.get());
  const LineContext* ctx = f.ctx.get();
  EXPECT_EQ(ctx->path.items[0].status, 100);
  EXPECT_EQ(ctx->path.items[1].status, 100);
  EXPECT_EQ(ctx->path.items[2].status, 0);
  EXPECT_EQ(ctx->path.items[5].status, 0);  // the word restarts at the digits: 号 alone
}

TEST(MatchChineseWordTail, ListTraditionalFormsAndAddressNumbers) {
  testsupport::WordList words({u"有限公司", u"电话"});
  auto word = [](const std::u16string& s) {
    TinyString t;
    for (char16_t c : s) t.push_back(c);
    return t;
  };
  EXPECT_EQ(MatchChineseWordTail(word(u"科技有限公司"), &words.lexicon), 4);
  EXPECT_EQ(MatchChineseWordTail(word(u"電話"), &words.lexicon), 2);
  EXPECT_EQ(MatchChineseWordTail(word(u"8号"), nullptr), 2);
  EXPECT_EQ(MatchChineseWordTail(word(u"B座"), nullptr), 2);
  EXPECT_EQ(MatchChineseWordTail(word(u"路9"), nullptr), 2);
  EXPECT_EQ(MatchChineseWordTail(word(u"号"), nullptr), 0);
  EXPECT_EQ(MatchChineseWordTail(word(u"中文"), &words.lexicon), 0);
}

TEST(HasCjkText, CountsOfCjkCodes) {
  struct Case {
    std::u16string text;
    bool result;
  };
  const Case kCases[] = {{u"北京市区", true}, {u"北京a", true}, {u"北京ab", false}, {u"北abc", false}};
  for (const Case& c : kCases) {
    LineFixture f(LineImage(30, 400), EvenChars(c.text, 0, 10, 5, 20), 10, 1, 20);
    ASSERT_EQ(f.initResult, 1);
    EXPECT_EQ(HasCjkText(f.ctx.get()), c.result);
  }
}

TEST(AddCutsInsideChars, TooManyCutsRejectTheLine) {
  // One very wide character full of thin strokes: cuts everywhere.
  LineImage img(30, 400);
  for (int x = 0; x < 390; x += 3) img.Fill(x, 5, x, 24);
  LineFixture f(std::move(img), {{u'中', 0, 5, 390, 20, 70}}, 11, 1, 20);
  ASSERT_EQ(f.initResult, 1);
  f.ctx->charHeight = 5;
  MarkCutsFromPath(f.ctx.get());
  EXPECT_EQ(AddCutsInsideChars(f.ctx.get()), -1);
}

TEST(AddCutsInsideChars, ALongChineseAddressOrCompanyKeepsItsManyCuts) {
  // Characters full of thin strokes (a Kai face's broken strokes, a bold
  // serif face's blots): cuts everywhere. An address or company line of ten
  // Chinese characters or more is no noise for it; a shorter one or a note
  // still is.
  struct Case {
    const char* name;
    int characters;
    int field;
    int result;
  };
  const Case kCases[] = {
      {"an address of ten characters", 10, 11, 1},
      {"a company of twelve characters", 12, 10, 1},
      {"an address of nine characters", 9, 11, -1},
      {"a note of ten characters", 10, 13, -1},
  };
  for (const Case& c : kCases) {
    LineImage img(30, 40 * c.characters);
    std::vector<FirstPassChar> chars;
    for (int k = 0; k < c.characters; ++k) {
      for (int x = 40 * k; x < 40 * k + 38; x += 3) img.Fill(x, 5, x, 24);
      chars.push_back({u'中', 40 * k, 5, 38, 20, 70});
    }
    LineFixture f(std::move(img), chars, c.field, 1, 20);
    ASSERT_EQ(f.initResult, 1) << c.name;
    f.ctx->charHeight = 5;
    MarkCutsFromPath(f.ctx.get());
    EXPECT_EQ(AddCutsInsideChars(f.ctx.get()), c.result) << c.name;
  }
}

TEST(AddCutsInsideChars, AChineseReadingBesideANumberIsSearchedForCuts) {
  // Two digits touching at their foot (columns 20..31 and 36..47, a bar
  // between) read as one Chinese character of a square's width, between two
  // characters that need no search. Beside a number unit or a digit the cell
  // is searched and the digits get their cut; among other characters it is
  // not. A cell the word list confirmed is searched only between two units
  // of an address (座舱 is a word, but a number stands between 座 and 楼).
  struct Case {
    const char* name;
    std::u16string text;  // the three first-pass readings
    bool confirmed;       // the middle reading confirmed by a word
    int field;
    bool cut;
  };
  const Case kCases[] = {
      {"between two units", u"座汐层", false, 11, true},
      {"after a digit", u"8汐中", false, 11, true},
      {"among characters", u"中汐文", false, 11, false},
      {"confirmed between two units", u"座舱楼", true, 11, true},
      {"confirmed beside one unit", u"中舱楼", true, 11, false},
      {"confirmed between two units of a company", u"座舱楼", true, 10, false},
  };
  for (const Case& c : kCases) {
    LineImage img(30, 90);
    img.Fill(2, 5, 15, 24);
    img.Fill(20, 5, 31, 24);
    img.Fill(32, 22, 35, 24);
    img.Fill(36, 5, 47, 24);
    img.Fill(52, 5, 65, 24);
    const std::vector<FirstPassChar> chars = {{c.text[0], 2, 5, 14, 20, 70},
                                              {c.text[1], 20, 5, 28, 20, 70},
                                              {c.text[2], 52, 5, 14, 20, 70}};
    LineFixture f(std::move(img), chars, c.field, 1, 20);
    ASSERT_EQ(f.initResult, 1) << c.name;
    LineContext* ctx = f.ctx.get();
    ctx->charHeight = 20;
    for (uint64_t i = 0; i < ctx->path.count; ++i) ctx->path.items[i].status = 0;
    if (c.confirmed) ctx->path.items[1].status = 100;
    MarkCutsFromPath(ctx);
    ctx->charPitch = 28;  // the middle cell is of the characters' width
    EXPECT_EQ(AddCutsInsideChars(ctx), 1) << c.name;
    bool cut = false;
    for (int x = 28; x <= 38; ++x) cut = cut || CutFlagAt(ctx, x) != kNoCut;
    EXPECT_EQ(cut, c.cut) << c.name;
  }
}

TEST(AddCutsInsideChars, NarrowReadingsRightBeforeANumberUnitLoseTheirConfirmation) {
  // A wide character, two narrow cells (two digits, 18 columns: too wide
  // for the search of cells under 0.6 pitches) and a wide last character,
  // all confirmed by the word list (土台 is a word). Right before
  // a number unit of an address the narrow run is digits and is read again;
  // before 座 (a building letter stands there), in a company line, or when
  // the cells are of a character's width, the confirmations stay.
  struct Case {
    const char* name;
    std::u16string text;
    int field;
    int narrowWidth;
    bool confirmed;  // the narrow cells' confirmation after the search
  };
  const Case kCases[] = {
      {"before 楼", u"厦土台楼", 11, 18, false},
      {"before 室", u"厦土台室", 11, 18, false},
      {"before 座", u"厦土台座", 11, 18, true},
      {"in a company", u"厦土台楼", 10, 18, true},
      {"cells of a character's width", u"厦土台楼", 11, 26, true},
  };
  for (const Case& c : kCases) {
    const int w = c.narrowWidth;
    LineImage img(30, 2 + 28 + 4 + 2 * (w + 4) + 28 + 4);
    std::vector<FirstPassChar> chars;
    int x = 2;
    const int widths[] = {28, w, w, 28};
    for (int k = 0; k < 4; ++k) {
      img.Fill(x, 5, x + widths[k] - 1, 24);
      chars.push_back({c.text[static_cast<size_t>(k)], x, 5, widths[k], 20, 70});
      x += widths[k] + 4;
    }
    LineFixture f(std::move(img), chars, c.field, 1, 20);
    ASSERT_EQ(f.initResult, 1) << c.name;
    LineContext* ctx = f.ctx.get();
    ctx->charHeight = 20;
    for (uint64_t i = 0; i < ctx->path.count; ++i) ctx->path.items[i].status = 100;
    MarkCutsFromPath(ctx);
    ctx->charPitch = 28;
    EXPECT_EQ(AddCutsInsideChars(ctx), 1) << c.name;
    EXPECT_EQ(ctx->path.items[1].status != 0, c.confirmed) << c.name;
    EXPECT_EQ(ctx->path.items[2].status != 0, c.confirmed) << c.name;
    EXPECT_NE(ctx->path.items[0].status, 0) << c.name;  // the wide character keeps it
  }
}

}  // namespace
}  // namespace engine
