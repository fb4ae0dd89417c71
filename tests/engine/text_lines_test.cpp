#include "engine/image/text_lines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/process_state.h"
#include "engine/core/work_buffer.h"
#include "engine/fields/block_pipeline.h"
#include "engine/fields/line_finding_step.h"
#include "engine/fields/page_layout_step.h"
#include "engine/fields/recognizer_storage.h"
#include "engine/image/card_corners.h"
#include "engine/image/warp.h"
#include "engine/image/word_grouping.h"
#include "tests/engine/line_fixture.h"
#include "tests/support/card_renderer.h"
#include "tests/support/homography.h"

namespace engine {
namespace {

using testsupport::AddBlock;
using testsupport::BinaryImage;

constexpr int kLinesPageCols = testsupport::kPageCols;
constexpr int kLinesPageRows = testsupport::kPageRows;

// A rendered card photo run through the front end: corner search on the
// preview, warp of the grey photo, page stages and layout, blocks (mapping,
// extraction, binarisation) and line finding.
struct FrontEndRun {
  testsupport::RenderedCard card;
  std::vector<uint8_t> work = std::vector<uint8_t>(kWorkBufferBytes, 0);
  std::unique_ptr<RecognizerStorage> ctx = std::make_unique<RecognizerStorage>();
  PageGeometry geometry{};
  int corners = 0;
  int result = 0;
  cardCornerPoints found{};

  explicit FrontEndRun(uint32_t seed) {
    testsupport::CardRenderOptions options;
    options.seed = seed;
    card = testsupport::RenderCard(options);
    int rows = testsupport::kPreviewRows, cols = testsupport::kPreviewCols;
    corners = DetectCardCorners(card.preview.data(), &rows, &cols, &found);
    std::memcpy(work.data() + kFullPageOffset, card.grey.data(), card.grey.size());
    rows = testsupport::kPhotoRows;
    cols = testsupport::kPhotoCols;
    const int warped = NormalizeCardImage(work.data() + kFullPageOffset, &rows, &cols);
    ResetStoredCardQuad();
    PageLayoutInput input{};
    result = RunPageLayoutStep(ctx.get(), work.data(), cols, rows, warped > 0 ? 1 : 0, &geometry, &input);
    if (result < 0) return;
    result = PrepareBlockLines(ctx.get(), work.data() + kFullPageOffset, &geometry);
  }

  // A TextLine's ink box on the page, inclusive.
  testsupport::TruthLine PageBox(const TextLine& l) const {
    testsupport::TruthLine t;
    t.x0 = l.x0 + 1 + ctx->region.x0;
    t.x1 = l.x1 - 1 + ctx->region.x0;
    t.y0 = l.y0 + 1 + ctx->region.y0;
    t.y1 = l.y1 - 1 + ctx->region.y0;
    return t;
  }

  // A rendered line's box moved from the renderer's page (warped with the true
  // corners) to the engine's page (warped with the corners found): the same
  // card point is compared, not the same pixel.
  testsupport::TruthLine OnEnginePage(const testsupport::TruthLine& t) const {
    const double rect[8] = {0, 0, kLinesPageCols - 1, 0, kLinesPageCols - 1, kLinesPageRows - 1, 0, kLinesPageRows - 1};
    double trueQuad[8], foundQuad[8];
    for (int i = 0; i < 8; ++i) {
      trueQuad[i] = card.corners[i];
      foundQuad[i] = found.v[i];
    }
    testsupport::Homography toTrue, toFound;
    if (!testsupport::HomographyFromQuads(trueQuad, rect, &toTrue) ||
        !testsupport::HomographyFromQuads(foundQuad, rect, &toFound)) {
      return t;
    }
    const testsupport::Homography fromTrue = toTrue.Inverse();
    testsupport::TruthLine out = t;
    out.x0 = kLinesPageCols;
    out.y0 = kLinesPageRows;
    out.x1 = -1;
    out.y1 = -1;
    for (int corner = 0; corner < 4; ++corner) {
      const double col = corner & 1 ? t.x1 : t.x0;
      const double row = corner & 2 ? t.y1 : t.y0;
      double px = 0, py = 0, u = 0, v = 0;
      fromTrue.Apply(kLinesPageCols - 1 - col, kLinesPageRows - 1 - row, &px, &py);
      toFound.Apply(px, py, &u, &v);
      const int c = static_cast<int>(std::lround(kLinesPageCols - 1 - u));
      const int r = static_cast<int>(std::lround(kLinesPageRows - 1 - v));
      out.x0 = std::min(out.x0, c);
      out.x1 = std::max(out.x1, c);
      out.y0 = std::min(out.y0, r);
      out.y1 = std::max(out.y1, r);
    }
    return out;
  }
};

double IoU(const testsupport::TruthLine& a, const testsupport::TruthLine& b) {
  const int ix = std::min(a.x1, b.x1) - std::max(a.x0, b.x0) + 1;
  const int iy = std::min(a.y1, b.y1) - std::max(a.y0, b.y0) + 1;
  if (ix <= 0 || iy <= 0) return 0;
  const double inter = static_cast<double>(ix) * iy;
  const double ua = static_cast<double>(a.x1 - a.x0 + 1) * (a.y1 - a.y0 + 1);
  const double ub = static_cast<double>(b.x1 - b.x0 + 1) * (b.y1 - b.y0 + 1);
  return inter / (ua + ub - inter);
}

bool IsHan(char16_t c) { return c >= 0x4E00 && c <= 0x9FA5; }

// Share of a's area that lies inside b.
double Covered(const testsupport::TruthLine& a, const testsupport::TruthLine& b) {
  const int ix = std::min(a.x1, b.x1) - std::max(a.x0, b.x0) + 1;
  const int iy = std::min(a.y1, b.y1) - std::max(a.y0, b.y0) + 1;
  if (ix <= 0 || iy <= 0) return 0;
  return static_cast<double>(ix) * iy / (static_cast<double>(a.x1 - a.x0 + 1) * (a.y1 - a.y0 + 1));
}

int BoxesOf(const TextLine& l) {
  int n = 0;
  for (int w = 0; w < l.wordCount; ++w)
    for (int p = 0; p < l.words[w]->pieceCount; ++p) n += l.words[w]->pieces[p]->charCount;
  return n;
}

// Seed 6 is left out: layout gives one of its lines (an e-mail address after
// its label) a block over the label only, so the address never reaches the
// line finder.
TEST(TextLines, RenderedCardsGiveOneTextLinePerLine) {
  for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 7u, 8u}) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    FrontEndRun run(seed);
    ASSERT_EQ(run.corners, 1);
    ASSERT_EQ(run.result, 1);
    const RecognizerContext& c = *run.ctx;
    std::vector<testsupport::TruthLine> found;
    for (int i = 0; i < c.textLineCount; ++i) found.push_back(run.PageBox(*c.textLines[i]));

    std::vector<testsupport::TruthLine> moved;
    for (const testsupport::TruthLine& t : run.card.lines) moved.push_back(run.OnEnginePage(t));
    // Each rendered line lies in exactly one TextLine. A TextLine holds one
    // rendered line, or several on the same text row: the grouping keeps a
    // run of one block together and joins a short neighbour less than 73
    // pixels away on the row (a name and the title beside it). Its box
    // matches the union of what it holds with IoU >= 0.5.
    std::vector<int> owner(moved.size(), -1);
    for (size_t t = 0; t < moved.size(); ++t) {
      int holders = 0;
      for (size_t i = 0; i < found.size(); ++i) {
        if (Covered(moved[t], found[i]) >= 0.5) {
          ++holders;
          owner[t] = static_cast<int>(i);
        }
      }
      EXPECT_EQ(holders, 1) << "line " << t << " at " << moved[t].x0 << "," << moved[t].y0;
    }
    std::vector<testsupport::TruthLine> rows;
    std::vector<int> matchOf;
    for (size_t i = 0; i < found.size(); ++i) {
      testsupport::TruthLine u;
      int held = 0;
      for (size_t t = 0; t < moved.size(); ++t) {
        if (owner[t] != static_cast<int>(i)) continue;
        if (held == 0) {
          u = moved[t];
        } else {
          EXPECT_TRUE(moved[t].y0 <= u.y1 && u.y0 <= moved[t].y1) << "TextLine " << i << " joins two rows";
          u.x0 = std::min(u.x0, moved[t].x0);
          u.x1 = std::max(u.x1, moved[t].x1);
          u.y0 = std::min(u.y0, moved[t].y0);
          u.y1 = std::max(u.y1, moved[t].y1);
          u.text += moved[t].text;
        }
        ++held;
      }
      EXPECT_GE(held, 1) << "TextLine " << i << " holds no rendered line";
      if (held == 0) continue;
      EXPECT_GE(IoU(u, found[i]), 0.5) << "TextLine " << i;
      rows.push_back(u);
      matchOf.push_back(static_cast<int>(i));
    }

    // Kept from the bottom of the block upward: of two lines in the same
    // column, the earlier one lies lower (larger stored rows).
    for (size_t i = 0; i < found.size(); ++i) {
      for (size_t j = i + 1; j < found.size(); ++j) {
        if (found[i].x0 > found[j].x1 || found[j].x0 > found[i].x1) continue;
        EXPECT_GT(found[i].y0 + found[i].y1, found[j].y0 + found[j].y1) << i << " before " << j;
      }
    }

    // Chinese lines: character boxes within 10% of the characters.
    int han = 0;
    int boxes = 0;
    for (size_t t = 0; t < rows.size(); ++t) {
      int chars = 0, hanChars = 0;
      for (char16_t ch : rows[t].text) {
        if (ch == u' ') continue;
        ++chars;
        hanChars += IsHan(ch);
      }
      if (matchOf[t] < 0 || 2 * hanChars < chars) continue;
      han += chars;
      boxes += BoxesOf(*c.textLines[matchOf[t]]);
    }
    ASSERT_GT(han, 0);
    EXPECT_LE(std::abs(boxes - han) * 10, han) << boxes << " boxes for " << han << " characters";

    // Latin names: one word piece per word.
    for (size_t t = 0; t < rows.size(); ++t) {
      const std::u16string& text = rows[t].text;
      const bool latin = !text.empty() && std::all_of(text.begin(), text.end(), [](char16_t ch) {
        return ch == u' ' || (ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z');
      });
      if (!latin || matchOf[t] < 0) continue;
      const int words = 1 + static_cast<int>(std::count(text.begin(), text.end(), u' '));
      const TextLine& l = *c.textLines[matchOf[t]];
      int pieces = 0;
      for (int w = 0; w < l.wordCount; ++w) pieces += l.words[w]->pieceCount;
      EXPECT_EQ(pieces, words) << "line " << t;
    }
  }
}

// Everything the line finding leaves: lines, words, pieces and boxes.
std::vector<int> Signature(const RecognizerContext& c) {
  std::vector<int> s = {c.textLineCount, c.lineSet.wordCount, c.lineSet.boxCount, c.lineSet.piecesUsed};
  for (int i = 0; i < c.textLineCount; ++i) {
    const TextLine& l = *c.textLines[i];
    s.insert(s.end(), {l.x0, l.x1, l.y0, l.y1, l.wordCount});
    for (int w = 0; w < l.wordCount; ++w) {
      const TextWord& word = *l.words[w];
      s.insert(s.end(), {word.x0, word.x1, word.y0, word.y1, word.pieceCount});
      for (int p = 0; p < word.pieceCount; ++p) {
        const WordPiece& piece = *word.pieces[p];
        s.insert(s.end(), {piece.x0, piece.x1, piece.y0, piece.y1, piece.charCount});
        for (int b = 0; b < piece.charCount; ++b) {
          const TextBox& box = *piece.charBoxes[b];
          s.insert(s.end(), {box.x0, box.x1, box.y0, box.y1});
        }
      }
    }
  }
  return s;
}

TEST(TextLines, FrontEndGivesIdenticalLinesWhenRunTwice) {
  FrontEndRun first(7);
  ASSERT_EQ(first.result, 1);
  FrontEndRun second(7);
  ASSERT_EQ(second.result, 1);
  EXPECT_EQ(Signature(*first.ctx), Signature(*second.ctx));
  EXPECT_EQ(first.ctx->orientationResult, 0);
  EXPECT_EQ(TextOrientation, 0);
  EXPECT_EQ(first.ctx->cellCount, 0);
}

// A context whose LineSet arrays and TextLine records live in vectors.
struct LineScratch {
  std::vector<TextBox> boxes = std::vector<TextBox>(kLineBoxSlots);
  std::vector<int> alive = std::vector<int>(kLineBoxSlots);
  std::vector<TextBox> accepted = std::vector<TextBox>(kLineBoxSlots);
  std::vector<TextBox> group = std::vector<TextBox>(kGroupBoxSlots);
  std::vector<TextWord> words = std::vector<TextWord>(kTextWordSlots);
  std::vector<WordPiece> pieces = std::vector<WordPiece>(kWordPiecePool);
  std::vector<TextLine> lines = std::vector<TextLine>(kTextLineSlots);
  std::unique_ptr<RecognizerStorage> ctx = testsupport::NewLineContext();

  LineScratch() {
    LineSet* s = &ctx->lineSet;
    s->boxes = boxes.data();
    s->boxAlive = alive.data();
    s->acceptedBoxes = accepted.data();
    s->groupBoxes = group.data();
    s->words = words.data();
    s->piecePool = pieces.data();
    ResetLineSet(s);
    for (int i = 0; i < kTextLineSlots; ++i) ctx->textLines[i] = &lines[i];
  }
  int Find() {
    ResetLineSet(&ctx->lineSet);
    const int r = FindTextLines(ctx.get(), &ctx->lineSet);
    if (r < 0) return r;
    return GroupWordsIntoLines(ctx.get(), ctx->lineSet.words, ctx->lineSet.wordCount);
  }
};

TEST(TextLines, TwoLinesStackedInOneBoxAreSeparated) {
  // Two lines of 30-pixel marks 6 rows apart in one block: one candidate box
  // cut at the blank band.
  BinaryImage image(700, 120);
  image.Word(20, 20, 12, 28, 30, 6);
  image.Word(20, 56, 10, 28, 30, 6);
  BinaryImage other(400, 60);
  other.Word(20, 15, 8, 28, 30, 6);
  LineScratch s;
  AddBlock(s.ctx.get(), &image, 0, 200);
  AddBlock(s.ctx.get(), &other, 0, 0);
  ASSERT_EQ(s.Find(), 1);
  ASSERT_EQ(s.ctx->textLineCount, 3);
  // Bottom of the block first: the lower line (larger rows) of the first block.
  EXPECT_GT(s.ctx->textLines[0]->y0, s.ctx->textLines[1]->y1);
  EXPECT_EQ(BoxesOf(*s.ctx->textLines[0]), 10);
  EXPECT_EQ(BoxesOf(*s.ctx->textLines[1]), 12);
}

TEST(TextLines, UnderlineUnderAWordIsErased) {
  // Four plain marks, then 18 marks joined by an underline in the stored rows
  // above them (the card's underline, flipped): the underline is erased and
  // the underlined marks are cut one by one.
  BinaryImage image(900, 90);
  const int plainEnd = image.Word(30, 30, 4, 28, 30, 6);
  const int start = plainEnd + 30;
  const int end = image.Word(start, 30, 18, 28, 30, 6);
  image.Fill(start - 4, 26, end + 4, 29);  // 4 rows of underline joined to the marks
  BinaryImage other(400, 60);
  other.Word(20, 15, 8, 28, 30, 6);
  LineScratch s;
  AddBlock(s.ctx.get(), &image, 0, 200);
  AddBlock(s.ctx.get(), &other, 0, 0);
  ASSERT_EQ(s.Find(), 1);
  for (int y = 25; y <= 29; ++y) {
    int ink = 0;
    for (int x = start - 4; x <= end + 4; ++x) ink += image.get(x, y) == 0;
    EXPECT_EQ(ink, 0) << "row " << y;
  }
  ASSERT_GE(s.ctx->textLineCount, 1);
  EXPECT_EQ(BoxesOf(*s.ctx->textLines[0]), 22);
}

TEST(TextLines, TwoSmallLinesStackedBeforeLargerTextAreCutApart) {
  // Four narrow marks in two stacked rows (a two-row label), then large
  // characters as high as both rows.
  BinaryImage image(700, 100);
  for (int i = 0; i < 4; ++i) {
    image.Glyph(20 + i * 32, 10, 26, 30);
    image.Glyph(20 + i * 32, 50, 26, 30);
  }
  image.Word(170, 10, 5, 70, 70, 10);
  BinaryImage other(400, 60);
  other.Word(20, 15, 8, 28, 30, 6);
  LineScratch s;
  AddBlock(s.ctx.get(), &image, 0, 200);
  AddBlock(s.ctx.get(), &other, 0, 0);
  ResetLineSet(&s.ctx->lineSet);
  ASSERT_EQ(FindTextLines(s.ctx.get(), &s.ctx->lineSet), 1);
  const LineSet& set = s.ctx->lineSet;
  int small = 0, tall = 0;
  for (int i = set.wordBoxStart[0]; i < set.wordBoxStart[1]; ++i) {
    const TextBox& b = set.acceptedBoxes[i];
    if (b.y1 - b.y0 <= 32) ++small;
    if (b.y1 - b.y0 > 60) ++tall;
  }
  EXPECT_EQ(small, 8);  // the label's marks, one box each
  EXPECT_EQ(tall, 5);   // the large characters
}

TEST(TextLines, CandidateEdgeCases) {
  struct Case {
    const char* name;
    int inkRows;
    int inkCols;
    int candidates;
  };
  const Case kCases[] = {
      {"16 rows of ink", 16, 200, 0},
      {"17 rows of ink", 17, 200, 1},
      {"24 columns of ink", 40, 24, 0},
      {"25 columns of ink", 40, 25, 1},
  };
  for (const Case& c : kCases) {
    // Two blocks of print of the usual size beside it: the page's floor
    // stays at 16 rows.
    BinaryImage image(300, 80);
    image.Fill(10, 20, 10 + c.inkCols - 1, 20 + c.inkRows - 1);
    BinaryImage usual(300, 80);
    usual.Fill(10, 10, 200, 49);
    BinaryImage usual2(300, 80);
    usual2.Fill(10, 10, 200, 49);
    LineScratch s;
    AddBlock(s.ctx.get(), &image, 0, 0);
    AddBlock(s.ctx.get(), &usual, 0, 100);
    AddBlock(s.ctx.get(), &usual2, 0, 200);
    EXPECT_EQ(FindCandidateBoxes(s.ctx.get(), &s.ctx->lineSet), c.candidates + 2) << c.name;
    EXPECT_EQ(s.ctx->lineSet.textFloor, 16) << c.name;
  }
  // A speck in the top 13 rows of a wide block, a blank row below it: the
  // candidate starts below that blank row.
  BinaryImage image(300, 80);
  image.Fill(100, 2, 101, 3);
  image.Fill(10, 20, 200, 50);
  LineScratch s;
  AddBlock(s.ctx.get(), &image, 0, 0);
  ASSERT_EQ(FindCandidateBoxes(s.ctx.get(), &s.ctx->lineSet), 1);
  EXPECT_EQ(s.ctx->lineSet.boxes[0].y0, 19);
  EXPECT_EQ(s.ctx->lineSet.boxes[0].y1, 51);
  // A page with a single candidate fails line finding.
  EXPECT_EQ(s.Find(), -1);
}

TEST(TextLines, SmallPrintPageLowersTheFloor) {
  // A card seen small: its blocks' ink is 14 to 22 rows high. Lines down to
  // 13 rows of ink are candidates there; 12 rows or fewer are not.
  struct Case {
    const char* name;
    int inkRows;
    int candidates;  // of the tested block
  };
  const Case kCases[] = {
      {"16 rows of ink", 16, 1},
      {"13 rows of ink", 13, 1},
      {"12 rows of ink", 12, 0},
      {"3 rows of ink (a rule)", 3, 0},
  };
  for (const Case& c : kCases) {
    BinaryImage image(300, 60);
    image.Fill(10, 20, 200, 20 + c.inkRows - 1);
    LineScratch s;
    AddBlock(s.ctx.get(), &image, 0, 0);
    const int sizes[] = {14, 18, 20, 22};
    BinaryImage others[4] = {BinaryImage(300, 60), BinaryImage(300, 60), BinaryImage(300, 60), BinaryImage(300, 60)};
    for (int k = 0; k < 4; ++k) {
      others[k].Fill(10, 20, 200, 20 + sizes[k] - 1);
      AddBlock(s.ctx.get(), &others[k], 0, 100 * (k + 1));
    }
    EXPECT_EQ(FindCandidateBoxes(s.ctx.get(), &s.ctx->lineSet), c.candidates + 4) << c.name;
    EXPECT_EQ(s.ctx->lineSet.textFloor, 12) << c.name;
  }
}

// The words found on a page of three blocks: image at (0, imageY) and two
// plain lines of eight markW x markH marks, markGap apart, from row top;
// -1 when the line finding fails.
int WordsBesideTwoPlainLines(BinaryImage* image, int imageY, int markW, int markH, int markGap, int top) {
  BinaryImage other(400, 60);
  other.Word(20, top, 8, markW, markH, markGap);
  BinaryImage third(400, 60);
  third.Word(20, top, 8, markW, markH, markGap);
  LineScratch s;
  AddBlock(s.ctx.get(), image, 0, imageY);
  AddBlock(s.ctx.get(), &other, 0, 0);
  AddBlock(s.ctx.get(), &third, 0, 100);
  ResetLineSet(&s.ctx->lineSet);
  if (FindTextLines(s.ctx.get(), &s.ctx->lineSet) != 1) return -1;
  return s.ctx->lineSet.wordCount;
}

TEST(TextLines, SmallPrintLettersAreNoMarks) {
  // A line of small print on a page of small print: eleven letters, x-height
  // ones under 13 rows and capitals. Marks are still marks when they are
  // under half the line's height beside letters of 16 rows.
  struct Case {
    const char* name;
    int tall;   // rows of the capitals (every third letter)
    int small;  // rows of the other letters
    int words;  // words of the page: two plain lines, and this one when grouped
  };
  const Case kCases[] = {
      {"capitals 13 rows, x-height 9 rows", 13, 9, 3},
      {"capitals 14 rows, x-height 10 rows", 14, 10, 3},
      {"letters 16 rows, specks 4 rows", 16, 4, 2},
  };
  for (const Case& c : kCases) {
    BinaryImage image(800, 60);
    int x = 20;
    for (int i = 0; i < 11; ++i) {
      const int h = i % 3 == 0 ? c.tall : c.small;
      image.Glyph(x, 40 - h, 8, h);
      x += 14;
    }
    EXPECT_EQ(WordsBesideTwoPlainLines(&image, 200, 10, 16, 5, 20), c.words) << c.name;
  }
}

TEST(TextLines, RunOfManySmallMarksIsLeftUngrouped) {
  // 11 boxes of which 4 are lower than 13 pixels: a run that is mostly marks.
  BinaryImage image(800, 80);
  int x = 20;
  for (int i = 0; i < 11; ++i) {
    const int h = i % 3 == 1 ? 10 : 30;
    image.Glyph(x, 50 - h, h == 10 ? 10 : 24, h);
    x += 40;
  }
  EXPECT_EQ(WordsBesideTwoPlainLines(&image, 300, 28, 30, 6, 15), 2);  // only the two plain blocks
}

TEST(TextLines, MissingArguments) {
  LineScratch s;
  EXPECT_EQ(FindTextLines(nullptr, &s.ctx->lineSet), -5);
  EXPECT_EQ(FindTextLines(s.ctx.get(), nullptr), -5);
  EXPECT_EQ(FindCandidateBoxes(nullptr, &s.ctx->lineSet), -5);
  EXPECT_EQ(SplitCandidateBoxes(s.ctx.get(), nullptr), 0);
  EXPECT_EQ(RunLineFinding(nullptr), -5);
}

}  // namespace
}  // namespace engine
