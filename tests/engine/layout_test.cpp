#include "engine/image/layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/recognizer_context.h"
#include "engine/core/work_buffer.h"
#include "engine/fields/page_stages.h"
#include "engine/fields/recognizer_storage.h"
#include "engine/image/binarize.h"
#include "engine/image/block_order.h"
#include "engine/image/edges.h"
#include "engine/image/page_geometry.h"
#include "tests/engine/layout_fixture.h"
#include "tests/support/card_renderer.h"

namespace engine {
namespace {

using testsupport::Box;
using testsupport::LayoutPage;
using testsupport::NewLayoutContext;

// ---- Failure codes ----

TEST(AnalyzeLayout, MissingPageOrContextIsMinusFive) {
  LayoutPage page(320, 192);
  auto ctx = NewLayoutContext();
  EXPECT_EQ(AnalyzeLayout(nullptr, 320, 192, ctx.get()), -5);
  EXPECT_EQ(AnalyzeLayout(page.data(), 320, 192, nullptr), -5);
}

// Vertical one-pixel bars every 4 columns over columns a .. b (b included) and
// rows top .. bottom: every row is closed, every bar column holds ink.
void DrawBars(LayoutPage* p, int a, int b, int top, int bottom) {
  for (int x = a; x <= b; x += 4) p->Fill(x, top, x, bottom);
  p->Fill(b, top, b, bottom);
}

TEST(AnalyzeLayout, PagesWithoutARegionFail) {
  struct Case {
    const char* name;
    int cols, rows;
    bool bars;  // print bars over most of the page
  };
  const Case kCases[] = {
      {"height 3: no margin search runs", 320, 3, true},
      {"blank page: no print begins", 320, 192, false},
      {"zero width", 0, 192, false},
  };
  for (const Case& c : kCases) {
    LayoutPage page(c.cols > 0 ? c.cols : 1, c.rows);
    if (c.bars) DrawBars(&page, 40, 280, 0, c.rows - 1);
    auto ctx = NewLayoutContext();
    EXPECT_EQ(AnalyzeLayout(page.data(), c.cols, c.rows, ctx.get()), -1) << c.name;
  }
}

TEST(AnalyzeLayout, UpperHalfWithoutAnOpenRowFails) {
  LayoutPage page(320, 192);
  // Bars 100 columns apart leave no paper run longer than two thirds of the width.
  for (int x = 2; x < 320; x += 100) page.Fill(x, 0, x + 1, 191);
  auto ctx = NewLayoutContext();
  EXPECT_EQ(AnalyzeLayout(page.data(), 320, 192, ctx.get()), -1);
}

int FindRegionOf(LayoutPage* page, engine::RecognizerContext* ctx) {
  LayoutWorkspace* ws = &ctx->layout;
  ws->page = page->data();
  ws->width = page->cols();
  ws->height = page->rows();
  return FindTextRegion(ws, ctx);
}

TEST(FindTextRegion, MarginsMustLieMoreThan59RowsApart) {
  struct Case {
    int printRows;  // rows of print starting at row 50
    int result;
  };
  // The margins settle on the paper rows just outside the print: 58 rows of
  // print put them 59 apart, 59 rows 60 apart.
  const Case kCases[] = {{58, -1}, {59, 1}, {120, 1}};
  for (const Case& c : kCases) {
    LayoutPage page(320, 192);
    DrawBars(&page, 40, 280, 50, 50 + c.printRows - 1);
    auto ctx = NewLayoutContext();
    EXPECT_EQ(FindRegionOf(&page, ctx.get()), c.result) << c.printRows;
    if (c.result == 1) {
      EXPECT_EQ(ctx->layout.regionY0, 49);
      EXPECT_EQ(ctx->layout.regionY1, 50 + c.printRows);
      EXPECT_EQ(ctx->layout.regionX0, 39);
      EXPECT_EQ(ctx->layout.regionX1, 281);
      EXPECT_EQ(ctx->region.x0, 39);
      EXPECT_EQ(ctx->region.y1, 50 + c.printRows);
    }
  }
}

// Small print set only a few rows high in the reduced page, above the rest:
// rows crossing its characters meet many runs of ink, or the two ends of the
// one outline the reduction merged a line of smaller print into, so it is
// print, while a thin rule or a speck above the print is passed over.
TEST(FindTextRegion, ShortLinesOfCharactersBeginThePrint) {
  struct Case {
    const char* name;
    bool characters;  // two lines of five rows of characters at rows 20 and 29
    bool rule;        // a rule of one row at row 20
    int outlineRows;  // rows of a closed outline 80 columns long at row 20 (0: none)
    int top;
  };
  const Case kCases[] = {
      {"small print above", true, false, 0, 19},
      {"a line of smaller print merged into one outline", false, false, 5, 19},
      {"a speck's outline four rows high", false, false, 4, 59},
      {"a rule above", false, true, 0, 59},
      {"nothing above", false, false, 0, 59},
  };
  for (const Case& c : kCases) {
    LayoutPage page(320, 192);
    DrawBars(&page, 40, 280, 60, 150);
    if (c.characters) {
      for (int y : {20, 29}) {
        for (int x = 120; x < 200; x += 6) page.Fill(x, y, x + 3, y + 4);
      }
    }
    if (c.rule) page.Fill(30, 20, 290, 20);
    if (c.outlineRows > 0) {
      const int bottom = 20 + c.outlineRows - 1;
      const int right = c.outlineRows >= 5 ? 199 : 123;
      page.Fill(120, 20, right, 20);
      page.Fill(120, bottom, right, bottom);
      page.Fill(120, 20, 120, bottom);
      page.Fill(right, 20, right, bottom);
    }
    auto ctx = NewLayoutContext();
    ASSERT_EQ(FindRegionOf(&page, ctx.get()), 1) << c.name;
    EXPECT_EQ(ctx->layout.regionY0, c.top) << c.name;
  }
}

// A short line of small print whose letters the reduction merged into one
// outline (a web address of a few letters at the card's edge): its rows meet
// only the outline's two sides, yet it is print. A solid mark of the same
// size is no line of characters and is passed over.
TEST(FindTextRegion, AShortLineMergedIntoOneOutlineBeginsThePrint) {
  struct Case {
    const char* name;
    bool outline;  // false: the mark is solid
    int top;
  };
  const Case kCases[] = {{"an outline of small print", true, 19}, {"a solid mark", false, 59}};
  for (const Case& c : kCases) {
    LayoutPage page(320, 192);
    DrawBars(&page, 40, 280, 60, 150);
    page.Fill(60, 20, 94, 25);                      // six rows, 35 columns
    if (c.outline) page.Fill(61, 21, 93, 24, 255);  // paper inside the outline
    auto ctx = NewLayoutContext();
    ASSERT_EQ(FindRegionOf(&page, ctx.get()), 1) << c.name;
    EXPECT_EQ(ctx->layout.regionY0, c.top) << c.name;
  }
}

TEST(FindTextRegion, RegionMustBeAtLeast80Wide) {
  struct Case {
    int lastInkColumn;
    int result;
  };
  const Case kCases[] = {{117, -1}, {118, 1}};
  for (const Case& c : kCases) {
    LayoutPage page(320, 192);
    DrawBars(&page, 40, c.lastInkColumn, 50, 150);
    auto ctx = NewLayoutContext();
    EXPECT_EQ(FindRegionOf(&page, ctx.get()), c.result) << c.lastInkColumn;
  }
}

TEST(FindTextRegion, SpecksAtTheLeftSideAreShavedOff) {
  struct Case {
    const char* name;
    bool speck;
    int left;
  };
  // Print from column 52; a speck column at 40 with two ink pixels moves the
  // left edge out to it, and the windows of nine columns right of it, inked in
  // fewer than two rows, move the edge six columns past themselves.
  const Case kCases[] = {{"no speck", false, 51}, {"speck column", true, 49}};
  for (const Case& c : kCases) {
    LayoutPage page(320, 192);
    DrawBars(&page, 52, 280, 50, 150);
    if (c.speck) {
      page.Fill(40, 90, 40, 90);
      page.Fill(40, 120, 40, 120);
    }
    auto ctx = NewLayoutContext();
    ASSERT_EQ(FindRegionOf(&page, ctx.get()), 1) << c.name;
    EXPECT_EQ(ctx->layout.regionX0, c.left) << c.name;
  }
}

// Specks along the top of the page (what is left of a band the card's
// corners cut through) count as print, and the top margin settles on a row
// whose paper run starts after a speck at column 75. A name block at the
// left, in columns 20 to 58, lies on the card's paper all the same (the
// bottom margin's run starts at column 2): the region reaches out to it
// whether or not the print inside the first margin's start has a gap.
TEST(FindTextRegion, PrintLeftOfAMarginRunStartedBySpecksStaysInside) {
  struct Case {
    const char* name;
    bool specks;
    bool nameBlock;
    int left;
  };
  const Case kCases[] = {
      {"specks and a name block at the left", true, true, 19},
      {"specks, nothing at the left", true, false, 79},
      {"a clean top, a name block at the left", false, true, 19},
  };
  for (const Case& c : kCases) {
    LayoutPage page(320, 192);
    DrawBars(&page, 80, 280, 40, 130);
    if (c.nameBlock) {
      page.Word(20, 140, 2, 18, 14);
      page.Word(20, 158, 3, 11, 8);
    }
    if (c.specks) {
      page.Fill(100, 2, 100, 2);  // row 2 narrowed, not open
      page.Fill(200, 2, 200, 2);
      page.Fill(75, 3, 75, 3);    // row 3 open, its run from column 76
      for (int y = 4; y <= 9; ++y) {
        for (int x = 100; x <= 250; x += 30) page.Fill(x, y, x, y);
      }
    }
    auto ctx = NewLayoutContext();
    ASSERT_EQ(FindRegionOf(&page, ctx.get()), 1) << c.name;
    EXPECT_EQ(ctx->layout.regionX0, c.left) << c.name;
  }
}

TEST(SegmentTextBlocks, SmallRegionsFailBeforeAnyPass) {
  struct Case {
    int w, h, result;
  };
  const Case kCases[] = {{79, 200, -1}, {200, 59, -1}};
  for (const Case& c : kCases) {
    LayoutPage page(320, 320);
    auto ctx = NewLayoutContext();
    LayoutWorkspace* ws = &ctx->layout;
    ws->page = page.data();
    ws->width = 320;
    ws->height = 320;
    ws->regionX0 = 10;
    ws->regionX1 = 10 + c.w;
    ws->regionY0 = 10;
    ws->regionY1 = 10 + c.h;
    EXPECT_EQ(SegmentTextBlocks(ws, ctx.get()), c.result) << c.w << "x" << c.h;
  }
  auto ctx = NewLayoutContext();
  ctx->layout.page = nullptr;
  EXPECT_EQ(SegmentTextBlocks(&ctx->layout, ctx.get()), -5);
}

TEST(AnalyzeLayout, SeparateWordsBecomeOneBlockEach) {
  // Words of five marks, five to a line, far enough apart to stay separate.
  // (A line pass appends a block's lines before the block dies, so more than 37
  // blocks entering it pass its 74-entry limit and fail the layout.)
  struct Case {
    int words;
    int result;
    int blocks;
  };
  const Case kCases[] = {{35, 1, 35}, {45, -1, 0}};
  for (const Case& c : kCases) {
    LayoutPage page(360, 260);
    for (int i = 0; i < c.words; ++i) page.Word(20 + (i % 5) * 68, 20 + (i / 5) * 22, 5, 7, 10, 1);
    auto ctx = NewLayoutContext();
    EXPECT_EQ(AnalyzeLayout(page.data(), 360, 260, ctx.get()), c.result) << c.words;
    EXPECT_EQ(ctx->blockCount, c.blocks) << c.words;
  }
}

// ---- A synthetic card ----

// A landscape card: a large name, lines of words, two columns below and a framed
// logo square at the top right.
void DrawLayoutCard(LayoutPage* p) {
  p->Word(30, 30, 3, 20, 20, 4);
  p->Word(30, 62, 4, 9, 10);
  p->Word(90, 62, 5, 9, 10);
  p->Word(30, 80, 6, 9, 10);
  p->Word(110, 80, 3, 9, 10);
  p->Word(30, 110, 5, 9, 10);
  p->Word(30, 126, 4, 9, 10);
  p->Word(30, 142, 6, 9, 10);
  p->Word(180, 110, 6, 9, 10);
  p->Word(180, 126, 3, 9, 10);
  p->Word(180, 142, 5, 9, 10);
  p->Fill(250, 25, 285, 27);
  p->Fill(250, 58, 285, 60);
  p->Fill(250, 25, 252, 60);
  p->Fill(283, 25, 285, 60);
}

bool Inside(const TextBlock* b, int x, int y) { return b->x0 < x && x < b->x1 && b->y0 < y && y < b->y1; }

TEST(AnalyzeLayout, SyntheticCardGivesItsLinesBottomUp) {
  LayoutPage page(320, 192);
  DrawLayoutCard(&page);
  std::vector<uint8_t> original(page.data(), page.data() + 320 * 192);
  auto ctx = NewLayoutContext();
  ctx->pageSkew = 2;
  ASSERT_EQ(AnalyzeLayout(page.data(), 320, 192, ctx.get()), 1);
  // The name, two lines of two words each (the words of a line kept apart as
  // separate blocks or joined), and two columns of three lines; the logo frame
  // is not text.
  ASSERT_GE(ctx->blockCount, 9);
  ASSERT_LE(ctx->blockCount, 13);
  for (int i = 0; i < ctx->blockCount; ++i) {
    const TextBlock* b = ctx->blocks[i];
    EXPECT_EQ(b->angle, 2) << i;
    EXPECT_LT(b->x1, 250) << "a block over the logo " << i;
    if (i > 0) {
      EXPECT_LE(b->y0, ctx->blocks[i - 1]->y1) << "bottom-up order at " << i;
    }
  }
  // Every ink pixel of the text lies strictly inside a block.
  for (int y = 0; y < 192; ++y) {
    for (int x = 0; x < 245; ++x) {
      if (original[y * 320 + x] != 0) continue;
      bool in = false;
      for (int i = 0; i < ctx->blockCount && !in; ++i) in = Inside(ctx->blocks[i], x, y);
      EXPECT_TRUE(in) << x << "," << y;
    }
  }
  // The region is the union of the blocks.
  EXPECT_EQ(ctx->region.x0, 29);
  EXPECT_EQ(ctx->region.y0, 29);
  EXPECT_EQ(ctx->region.y1, 152);
  // The page itself is only read.
  EXPECT_EQ(std::memcmp(original.data(), page.data(), original.size()), 0);
}

TEST(AnalyzeLayout, ALineOfSmallPrintBesideALargeNameKeepsItsBlock) {
  // The synthetic card with a line of small print four rows of ink high
  // beside its large name (a Latin name set small); a mark of the same height
  // but only twice as wide as high is a speck.
  struct Case {
    const char* name;
    int marks;   // marks of 5 x 4 in the small line, a column apart
    bool kept;
  };
  // Three marks (a short web address such as "acme.net" reduced) are three
  // times as wide as the line is high or more: a line.
  const Case kCases[] = {{"a small line of eight marks", 8, true},
                         {"a short small line of three marks", 3, true},
                         {"a speck of two marks", 2, false}};
  for (const Case& c : kCases) {
    LayoutPage page(320, 192);
    DrawLayoutCard(&page);
    const int end = page.Word(130, 40, c.marks, 5, 4, 1);
    auto ctx = NewLayoutContext();
    ASSERT_EQ(AnalyzeLayout(page.data(), 320, 192, ctx.get()), 1) << c.name;
    bool covered = false;
    for (int i = 0; i < ctx->blockCount; ++i) {
      covered = covered || (Inside(ctx->blocks[i], 130, 41) && Inside(ctx->blocks[i], end - 1, 42));
    }
    EXPECT_EQ(covered, c.kept) << c.name;
  }
}

TEST(AnalyzeLayout, LineRecordsArePlacedBehindThePageInTheWorkBuffer) {
  std::vector<uint8_t> work(kWorkBufferBytes, 255);
  LayoutPage page(320, 192);
  DrawLayoutCard(&page);
  std::memcpy(work.data(), page.data(), 320 * 192);
  auto ctx = NewLayoutContext();
  ctx->work = work.data();
  ctx->workEnd = kFullPageOffset + 1600 * 960;
  ASSERT_EQ(AnalyzeLayout(work.data(), 320, 192, ctx.get()), 1);
  for (int i = 0; i < kTextLineSlots; ++i) {
    const uint8_t* p = reinterpret_cast<const uint8_t*>(ctx->textLines[i]);
    EXPECT_EQ(p, work.data() + ctx->workEnd + i * kTextLineRecordBytes) << i;
  }
  for (int i = 0; i < kTextBlockSlots; ++i) EXPECT_EQ(ctx->blocks[i], &ctx->blockRecords[i]);
}

TEST(AnalyzeLayout, ScratchThatWouldReachTheFullPageIsRefused) {
  std::vector<uint8_t> work(kWorkBufferBytes, 255);
  // A page placed so close to the full-resolution page that its run images
  // would overwrite it.
  uint8_t* page = work.data() + kFullPageOffset - 320 * 192 * 2;
  LayoutPage card(320, 192);
  DrawLayoutCard(&card);
  std::memcpy(page, card.data(), 320 * 192);
  auto ctx = NewLayoutContext();
  ctx->work = work.data();
  ctx->workEnd = kFullPageOffset + 1600 * 960;
  EXPECT_EQ(AnalyzeLayout(page, 320, 192, ctx.get()), -1);
  for (size_t i = kFullPageOffset; i < kFullPageOffset + 1000; ++i) ASSERT_EQ(work[i], 255);
}

// ---- Rendered cards ----

// Cards are drawn once and shared: rendering dominates the cost under the
// sanitizers.
const testsupport::RenderedCard& SquareOnCard(uint32_t seed) {
  static std::map<uint32_t, std::unique_ptr<testsupport::RenderedCard>> cache;
  auto& slot = cache[seed];
  if (!slot) {
    testsupport::CardRenderOptions o;
    o.seed = seed;
    o.noDegradation = true;
    o.tiltDegrees = 1e-9;
    o.perspective = 1e-9;
    slot = std::make_unique<testsupport::RenderedCard>(testsupport::RenderCard(o));
  }
  return *slot;
}

// A photographed card (tilt, perspective, blur, noise, JPEG) as the warp
// straightens it.
const testsupport::RenderedCard& PhotographedCard(uint32_t seed) {
  static std::map<uint32_t, std::unique_ptr<testsupport::RenderedCard>> cache;
  auto& slot = cache[seed];
  if (!slot) {
    testsupport::CardRenderOptions o;
    o.seed = seed;
    slot = std::make_unique<testsupport::RenderedCard>(testsupport::RenderCard(o));
  }
  return *slot;
}

constexpr uint32_t kCardSeeds[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};

struct CardLayout {
  std::vector<uint8_t> work;
  std::unique_ptr<RecognizerStorage> ctx;
  uint8_t* image = nullptr;
  int cols = 0, rows = 0, factor = 0;
  int result = 0;
};

// The layout of a rendered page as the driver runs it: the page stages (with
// the edge clean-up) and layout on what they hand over.
std::unique_ptr<CardLayout> LayoutThroughPageStages(const testsupport::RenderedCard& card) {
  auto r = std::make_unique<CardLayout>();
  r->work.assign(kWorkBufferBytes, 0);
  std::memcpy(r->work.data() + kFullPageOffset, card.expectedPage.data(), card.expectedPage.size());
  r->ctx = NewLayoutContext();
  r->ctx->work = r->work.data();
  r->ctx->workEnd = kFullPageOffset + testsupport::kPageCols * testsupport::kPageRows;
  PageGeometry geometry{};
  PageLayoutInput input{};
  const int stages =
      RunPageStages(r->ctx.get(), r->work.data(), testsupport::kPageCols, testsupport::kPageRows, 1, &geometry, &input);
  EXPECT_EQ(stages, 1);
  EXPECT_EQ(input.skew, 0);
  r->image = input.image;
  r->cols = input.cols;
  r->rows = input.rows;
  r->factor = geometry.factor;
  if (stages == 1) r->result = AnalyzeLayout(r->image, r->cols, r->rows, r->ctx.get());
  return r;
}

// The layout of a rendered page binarised by the page stages' own functions but
// without the edge clean-up, which may take thin text lines for rules.
std::unique_ptr<CardLayout> LayoutOfBinarisedPage(const testsupport::RenderedCard& card) {
  auto r = std::make_unique<CardLayout>();
  r->work.assign(kWorkBufferBytes, 0);
  std::memcpy(r->work.data() + kFullPageOffset, card.expectedPage.data(), card.expectedPage.size());
  r->ctx = NewLayoutContext();
  r->ctx->work = r->work.data();
  r->ctx->workEnd = kFullPageOffset + testsupport::kPageCols * testsupport::kPageRows;
  PageGeometry geometry{};
  InitPageGeometry(&geometry, testsupport::kPageCols, testsupport::kPageRows);
  uint8_t* w = r->work.data();
  EXPECT_EQ(MinPoolDownscale(&geometry, w + kFullPageOffset, w), 1);
  r->cols = geometry.reducedCols;
  r->rows = geometry.reducedRows;
  r->factor = geometry.factor;
  EnhanceRetinex(w, r->rows, r->cols, 4.0);
  GaussianBlur(w, r->rows, r->cols, 1.0);
  BinarizeByGradient(w, r->cols, r->rows, 0.1f, 0.4f);
  WhitenBorder(w, 2, &geometry);
  r->image = w;
  r->result = AnalyzeLayout(r->image, r->cols, r->rows, r->ctx.get());
  return r;
}

// Share of the layout input's ink around a truth line (its reduced box widened
// by one) that lies strictly inside some block.
double LineInkInsideBlocks(const CardLayout& r, const testsupport::TruthLine& line, int* ink) {
  const int f = r.factor;
  int total = 0, inside = 0;
  for (int y = line.y0 / f - 1; y <= line.y1 / f + 1; ++y) {
    for (int x = line.x0 / f - 1; x <= line.x1 / f + 1; ++x) {
      if (x < 0 || y < 0 || x >= r.cols || y >= r.rows || r.image[y * r.cols + x] != 0) continue;
      ++total;
      for (int i = 0; i < r.ctx->blockCount; ++i) {
        if (Inside(r.ctx->blocks[i], x, y)) {
          ++inside;
          break;
        }
      }
    }
  }
  *ink = total;
  return total == 0 ? 1.0 : static_cast<double>(inside) / total;
}

// Share of the layout input's ink around all the card's truth lines that lies
// strictly inside some block, weighting each line by its ink.
double CardInkInsideBlocks(const CardLayout& r, const testsupport::RenderedCard& card) {
  int all = 0;
  double inside = 0;
  for (const testsupport::TruthLine& line : card.lines) {
    int ink = 0;
    inside += LineInkInsideBlocks(r, line, &ink) * ink;
    all += ink;
  }
  return all == 0 ? 1.0 : inside / all;
}

// Blocks count, order and paper checks shared by both inputs.
void ExpectSoundBlocks(const CardLayout& r, const testsupport::RenderedCard& card, uint32_t seed) {
  ASSERT_EQ(r.result, 1) << "seed " << seed;
  ASSERT_GE(r.ctx->blockCount, 1);
  ASSERT_LE(r.ctx->blockCount, kMaxTextBlocks);
  for (int i = 0; i + 1 < r.ctx->blockCount; ++i) {
    const TextBlock* p = r.ctx->blocks[i];
    const TextBlock* q = r.ctx->blocks[i + 1];
    const LayoutBlock a{p->x0, p->x1, p->y0, p->y1};
    const LayoutBlock b{q->x0, q->x1, q->y0, q->y1};
    // The comparator may claim both orders for a pair; only a pair it orders
    // the other way round consistently is out of order.
    EXPECT_FALSE(CompareBlocks(&b, &a) < 0 && CompareBlocks(&a, &b) > 0) << "seed " << seed << " blocks " << i;
  }
  // No block lies over blank paper: each holds some print of the page.
  const int f = r.factor;
  for (int i = 0; i < r.ctx->blockCount; ++i) {
    const TextBlock* b = r.ctx->blocks[i];
    int darkest = 255;
    for (int y = (b->y0 + 1) * f; y < b->y1 * f && y < testsupport::kPageRows; ++y)
      for (int x = (b->x0 + 1) * f; x < b->x1 * f && x < testsupport::kPageCols; ++x)
        darkest = std::min<int>(darkest, card.expectedPage[static_cast<size_t>(y) * testsupport::kPageCols + x]);
    EXPECT_LT(darkest, 160) << "seed " << seed << " block " << i;
  }
}

TEST(AnalyzeLayout, RenderedCardsCoverEveryTextLine) {
  for (uint32_t seed : kCardSeeds) {
    const testsupport::RenderedCard& card = SquareOnCard(seed);
    auto r = LayoutOfBinarisedPage(card);
    ExpectSoundBlocks(*r, card, seed);
    for (const testsupport::TruthLine& line : card.lines) {
      int ink = 0;
      const double share = LineInkInsideBlocks(*r, line, &ink);
      EXPECT_GE(share, 0.9) << "seed " << seed << " line at rows " << line.y0 << ".." << line.y1 << " (" << ink
                            << " ink pixels)";
    }
  }
}

TEST(AnalyzeLayout, RenderedCardsThroughThePageStages) {
  for (uint32_t seed : kCardSeeds) {
    const testsupport::RenderedCard& card = SquareOnCard(seed);
    auto r = LayoutThroughPageStages(card);
    ExpectSoundBlocks(*r, card, seed);
    // The edge clean-up may remove a thin line before layout sees it; of what
    // reaches layout, the blocks hold at least 90% on every card.
    EXPECT_GE(CardInkInsideBlocks(*r, card), 0.9) << "seed " << seed;
  }
}

TEST(AnalyzeLayout, PhotographedCardsThroughThePageStages) {
  for (uint32_t seed : {21u, 22u, 23u}) {
    const testsupport::RenderedCard& card = PhotographedCard(seed);
    auto r = LayoutThroughPageStages(card);
    ExpectSoundBlocks(*r, card, seed);
    EXPECT_GE(CardInkInsideBlocks(*r, card), 0.9) << "seed " << seed;
  }
}

TEST(AnalyzeLayout, TurnedPageIsLaidOutClearOfTheRotationFill) {
  for (uint32_t seed : {1u, 4u}) {
    const testsupport::RenderedCard& card = SquareOnCard(seed);
    // The page turned by 2 degrees (nearest pixel), paper outside.
    std::vector<uint8_t> work(kWorkBufferBytes, 0);
    uint8_t* page = work.data() + kFullPageOffset;
    const double a = 2.0 * 3.14159265358979 / 180, c = std::cos(a), s = std::sin(a);
    for (int y = 0; y < testsupport::kPageRows; ++y) {
      for (int x = 0; x < testsupport::kPageCols; ++x) {
        const long u = std::lround((x - 800) * c - (y - 480) * s + 800);
        const long v = std::lround((x - 800) * s + (y - 480) * c + 480);
        const bool on = u >= 0 && v >= 0 && u < testsupport::kPageCols && v < testsupport::kPageRows;
        page[y * testsupport::kPageCols + x] = on ? card.expectedPage[v * testsupport::kPageCols + u] : 235;
      }
    }
    auto ctx = NewLayoutContext();
    ctx->work = work.data();
    ctx->workEnd = kFullPageOffset + testsupport::kPageCols * testsupport::kPageRows;
    PageGeometry geometry{};
    PageLayoutInput input{};
    ASSERT_EQ(RunPageStages(ctx.get(), work.data(), testsupport::kPageCols, testsupport::kPageRows, 1, &geometry,
                            &input),
              1);
    ASSERT_NE(input.skew, 0) << seed;
    ASSERT_EQ(AnalyzeLayout(input.image, input.cols, input.rows, ctx.get()), 1) << seed;
    EXPECT_GE(ctx->blockCount, static_cast<int>(card.lines.size()) - 2) << seed;
    for (int i = 0; i < ctx->blockCount; ++i) {
      const TextBlock* b = ctx->blocks[i];
      EXPECT_GE(b->angle - input.skew, -3) << seed;
      EXPECT_LE(b->angle - input.skew, 3) << seed;
      const int xs[2] = {b->x0, b->x1}, ys[2] = {b->y0, b->y1};
      for (int x : xs)
        for (int y : ys) EXPECT_NE(input.image[y * input.cols + x], 128) << "seed " << seed << " block " << i;
    }
  }
}

TEST(AnalyzeLayout, RenderedCardSetHoldsTheLayoutsThatMatter) {
  bool chinese = false, latin = false, mixedSizes = false, twoColumns = false, logo = false;
  for (uint32_t seed : kCardSeeds) {
    const testsupport::RenderedCard& card = SquareOnCard(seed);
    int lowest = 1 << 30, highest = 0;
    for (const testsupport::TruthLine& a : card.lines) {
      for (char16_t ch : a.text) {
        chinese = chinese || ch >= 0x4E00;
        latin = latin || (ch >= u'A' && ch <= u'z');
      }
      lowest = std::min(lowest, a.y1 - a.y0);
      highest = std::max(highest, a.y1 - a.y0);
      for (const testsupport::TruthLine& b : card.lines) {
        if (a.y0 < b.y1 && b.y0 < a.y1 && a.x1 < b.x0) twoColumns = true;
      }
    }
    mixedSizes = mixedSizes || highest >= 2 * lowest;
    int darkPaper = 0;
    for (size_t i = 0; i < card.expectedPage.size(); ++i) darkPaper += card.expectedPage[i] < 160 && card.inkMask[i] != 0;
    logo = logo || darkPaper > 2000;
  }
  EXPECT_TRUE(chinese);
  EXPECT_TRUE(latin);
  EXPECT_TRUE(mixedSizes);
  EXPECT_TRUE(twoColumns);
  EXPECT_TRUE(logo);
}

}  // namespace
}  // namespace engine
