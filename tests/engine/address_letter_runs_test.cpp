#include "engine/fields/second_pass/address_letter_runs.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tests/engine/field_line_fixture.h"

namespace engine {
namespace {

using testsupport::Answer;
using testsupport::FirstPassChar;
using testsupport::FitLineGeometry;
using testsupport::LineFixture;
using testsupport::LineImage;
using testsupport::PathText;
using testsupport::Script;

using Candidates = std::vector<std::pair<char16_t, int>>;

class AddressLetterRunsTest : public ::testing::Test {
 protected:
  void TearDown() override { Script() = nullptr; }
};

// A line of solid glyphs, one per letter of text, glyph i being 5 + i
// columns wide (so a scripted classifier can tell the cells apart), with
// the path set to text over exactly those cells.
std::unique_ptr<LineFixture> AddressLine(const std::u16string& text, int field, const Lexicon* latin) {
  std::vector<std::pair<int, int>> cells;
  int x = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const int w = 5 + static_cast<int>(i);
    cells.push_back({x, x + w - 1});
    x += w + 3;
  }
  LineImage img(40, cells.back().second + 1);
  std::vector<FirstPassChar> chars;
  for (size_t i = 0; i < text.size(); ++i) {
    img.Fill(cells[i].first, 10, cells[i].second, 29);
    chars.push_back({text[i], cells[i].first, 10, cells[i].second - cells[i].first + 1, 20, 80});
  }
  auto f = std::make_unique<LineFixture>(std::move(img), chars, field, 0, 20, latin);
  LineContext* ctx = f->ctx.get();
  FitLineGeometry(ctx);
  ctx->fieldCode = static_cast<uint8_t>(field);
  ctx->path.count = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    S_Character ch{};
    ch.code = text[i];
    ch.startColumn = cells[i].first;
    ch.endColumn = cells[i].second;
    ch.score = 300;
    ctx->path.push_back(ch);
  }
  return f;
}

// Every cell reads as its own letter except the cells listed, which answer
// their candidates (by cell width 5 + index).
void ScriptCells(const std::u16string& text, const std::map<int, Candidates>& special) {
  Script() = [text, special](const uint8_t*, int, int width, uint16_t* codes, int32_t* scores, int maxCount) {
    const int i = width - 5;
    auto it = special.find(i);
    if (it != special.end()) return Answer(it->second, codes, scores, maxCount);
    if (i < 0 || i >= static_cast<int>(text.size())) return 0;
    return Answer({{text[static_cast<size_t>(i)], 300}, {u'x', 900}}, codes, scores, maxCount);
  };
}

TEST(KnownPieceCountTest, SplitsIntoTheFewestKnownPieces) {
  testsupport::WordList words({u"CON", u"CONSULT", u"LEI", u"LIN", u"SULT", u"TAI", u"ZHENG"});
  struct Case {
    std::u16string run;
    int pieces;
  };
  const Case kCases[] = {
      {u"linlei", 2},           {u"LinLei", 2}, {u"zhengtaiconsult", 3},  // consult is one piece
      {u"finlei", 0},           {u"l", 0},      {u"zhengtaiconsutt", 0},
  };
  for (const Case& c : kCases) {
    std::vector<uint16_t> units(c.run.begin(), c.run.end());
    EXPECT_EQ(KnownPieceCount(&words.lexicon, units.data(), static_cast<int>(units.size())), c.pieces);
  }
  const uint16_t ab[] = {'l', 'i', 'n'};
  EXPECT_EQ(KnownPieceCount(nullptr, ab, 3), 0);
}

TEST_F(AddressLetterRunsTest, CloseLetterIsChosenWhenItMakesTheRunSplitIntoKnownPieces) {
  // "finlei" read in an address whose first cell reads 'f' just ahead of
  // 'l': "lin" + "lei" are known, so the close 'l' wins; a clearly read 'f',
  // a run that already splits, and a line that is no address stay.
  testsupport::WordList words({u"LEI", u"LIN"});
  struct Case {
    const char* name;
    std::u16string text;
    int field;
    int lDistance;
    std::u16string want;
  };
  const Case kCases[] = {
      {"close l in an e-mail", u"finlei", 7, 340, u"linlei"},
      {"close l in a web address", u"finlei", 8, 340, u"linlei"},
      {"clear f", u"finlei", 7, 300 + kCloseLetterMargin + 60, u"finlei"},
      {"not an address", u"finlei", 10, 340, u"finlei"},
  };
  for (const Case& c : kCases) {
    ScriptCells(c.text, {{0, {{u'f', 300}, {u'l', c.lDistance}}}});
    auto f = AddressLine(c.text, c.field, &words.lexicon);
    LineContext* ctx = f->ctx.get();
    const int changed = ChooseKnownLetterRuns(ctx);
    EXPECT_EQ(PathText(ctx), c.want) << c.name;
    EXPECT_EQ(changed, c.want == c.text ? 0 : 1) << c.name;
  }
}

TEST_F(AddressLetterRunsTest, FewestKnownPiecesWinOverTheSmallestRise) {
  // "fila": the first cell reads 't' (rise 4) a little closer than 'l' (rise
  // 39); "ti" + "la" splits too, but the one word "lila" wins. A cell kept
  // from the first pass (distance 500) is read again as well.
  testsupport::WordList words({u"LA", u"LILA", u"TI"});
  const std::u16string text = u"fila";
  ScriptCells(text, {{0, {{u'f', 300}, {u't', 304}, {u'l', 339}}}});
  auto f = AddressLine(text, 7, &words.lexicon);
  f->ctx->path.items[0].score = 500;
  EXPECT_EQ(ChooseKnownLetterRuns(f->ctx.get()), 1);
  EXPECT_EQ(PathText(f->ctx.get()), u"lila");
}

TEST_F(AddressLetterRunsTest, KnownRunTakesACloseLetterOnlyForFewerPieces) {
  // "consuft" splits as con + su + ft; the close 'l' makes it the one word
  // "consult". "tangfu" (tang + fu) and "tanglu" (tang + lu) split alike,
  // so the read run stays.
  testsupport::WordList words({u"CON", u"CONSULT", u"FT", u"FU", u"LU", u"SU", u"TANG"});
  struct Case {
    std::u16string text;
    int cell;
    std::u16string want;
  };
  const Case kCases[] = {{u"consuft", 5, u"consult"}, {u"tangfu", 4, u"tangfu"}};
  for (const Case& c : kCases) {
    ScriptCells(c.text, {{c.cell, {{u'f', 300}, {u'l', 340}}}});
    auto f = AddressLine(c.text, 7, &words.lexicon);
    ChooseKnownLetterRuns(f->ctx.get());
    EXPECT_EQ(PathText(f->ctx.get()), c.want);
  }
}

TEST_F(AddressLetterRunsTest, DigitOneBetweenLettersIsReadAsPartOfTheRun) {
  // "yu1ining": the '1' reads level with 'l'; as a letter the run is
  // yu + li + ning. A '1' after the letters ("ning1") is a digit and stays.
  testsupport::WordList words({u"LI", u"NING", u"YU"});
  struct Case {
    std::u16string text;
    int cell;
    std::u16string want;
  };
  const Case kCases[] = {{u"yu1ining", 2, u"yulining"}, {u"ning1", 4, u"ning1"}};
  for (const Case& c : kCases) {
    ScriptCells(c.text, {{c.cell, {{u'1', 300}, {u'l', 298}}}});
    auto f = AddressLine(c.text, 7, &words.lexicon);
    ChooseKnownLetterRuns(f->ctx.get());
    EXPECT_EQ(PathText(f->ctx.get()), c.want);
  }
}

TEST_F(AddressLetterRunsTest, KnownRunAndRunsBetweenMarksAreKept) {
  // "lin.lei": each run splits on its own; the close 'f' of the first cell
  // never replaces a letter of a run that is already known.
  testsupport::WordList words({u"FIN", u"LEI", u"LIN"});
  const std::u16string text = u"lin.lei";
  ScriptCells(text, {{0, {{u'l', 300}, {u'f', 310}}}, {3, {{u'.', 100}}}});
  auto f = AddressLine(text, 7, &words.lexicon);
  EXPECT_EQ(ChooseKnownLetterRuns(f->ctx.get()), 0);
  EXPECT_EQ(PathText(f->ctx.get()), text);
  EXPECT_EQ(ChooseKnownLetterRuns(nullptr), -1);
}

// An address line read "Ibai" whose first cell (columns 0..4) is redrawn as
// a bare stem: reaching well above the small letters (rows 10..29) it is an
// l; as tall as they are, under a dot, an i. An I among capitals stays.
TEST_F(AddressLetterRunsTest, CapitalIBesideSmallLettersIsReadByItsStem) {
  testsupport::WordList words({u"BAI"});
  struct Case {
    const char* name;
    std::u16string text;
    int stemTop;  // first row of the stem in cell 0
    bool dot;     // a dot at rows 5..7 over it
    std::u16string want;
  };
  const Case kCases[] = {
      {"a stem standing above the small letters is an l", u"Ibai", 2, false, u"lbai"},
      {"a small stem under a dot is an i", u"Ibai", 10, true, u"ibai"},
      {"an I among capitals stays", u"IBM", 2, false, u"IBM"},
  };
  for (const Case& c : kCases) {
    ScriptCells(c.text, {});
    auto f = AddressLine(c.text, 7, &words.lexicon);
    LineContext* ctx = f->ctx.get();
    for (int r = 0; r < ctx->rows; ++r) {
      for (int col = 0; col <= 4; ++col) {
        const bool ink = (r >= c.stemTop && r <= 29) || (c.dot && r >= 5 && r <= 7);
        ctx->lineImage[static_cast<size_t>(r) * ctx->cols + col] = ink ? 0 : 255;
      }
    }
    const int changed = ChooseKnownLetterRuns(ctx);
    EXPECT_EQ(PathText(ctx), c.want) << c.name;
    EXPECT_EQ(changed, c.want == c.text ? 0 : 1) << c.name;
  }
}

}  // namespace
}  // namespace engine
