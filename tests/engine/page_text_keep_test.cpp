// Thin text lines (e-mail and web addresses) keep their ink through the page
// stages, while rules and bars are still cleaned away.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/core/process_state.h"
#include "engine/core/recognizer_context.h"
#include "engine/core/work_buffer.h"
#include "engine/fields/page_stages.h"
#include "engine/fields/recognizer_storage.h"
#include "engine/image/binarize.h"
#include "engine/image/edges.h"
#include "engine/image/page_geometry.h"
#include "engine/image/warp.h"
#include "tests/support/card_renderer.h"

namespace engine {
namespace {

constexpr int kMapCols = 320, kMapRows = 192;

// A reduced-page edge map followed by the scratch CleanEdgeMap needs.
struct KeepEdgeMap {
  std::vector<uint8_t> buf = std::vector<uint8_t>(6 * kMapCols * kMapRows, 255);
  void Set(int x, int y) { buf[y * kMapCols + x] = 0; }
  int EdgeCount() const {
    return static_cast<int>(std::count(buf.begin(), buf.begin() + kMapCols * kMapRows, 0));
  }
};

// Outline of a rectangle: rows top and bottom, columns left and right.
void Outline(KeepEdgeMap* m, int left, int top, int right, int bottom) {
  for (int x = left; x <= right; ++x) m->Set(x, top), m->Set(x, bottom);
  for (int y = top; y <= bottom; ++y) m->Set(left, y), m->Set(right, y);
}

// A run of 16 letter outlines, 6 columns by 5 rows each, side by side and
// every other one a row lower: one component 96 columns long and 6 rows high,
// as a small Latin line looks on the reduced page.
void LetterRun(KeepEdgeMap* m, int left, int top) {
  for (int i = 0; i < 16; ++i) Outline(m, left + 6 * i, top + (i % 2), left + 6 * i + 5, top + (i % 2) + 4);
}

// A bar slanted by one row in 25 columns, 3 rows thick, its ends closed.
void SlantedBar(KeepEdgeMap* m, int left, int top) {
  for (int x = 0; x < 100; ++x) {
    const int y = top + x / 25;
    m->Set(left + x, y);
    m->Set(left + x, y + 3);
  }
  for (int y = 0; y <= 3; ++y) m->Set(left, top + y), m->Set(left + 99, top + 3 + y);
}

TEST(PageTextKeep, ThinRunsOfLettersStayAndRulesGo) {
  struct Case {
    const char* name;
    void (*draw)(KeepEdgeMap*);
    bool kept;  // every pixel stays (else none does)
  };
  const Case kCases[] = {
      {"letter run in the upper quarter stays", [](KeepEdgeMap* m) { LetterRun(m, 150, 30); }, true},
      {"letter run across the middle stays", [](KeepEdgeMap* m) { LetterRun(m, 150, 96); }, true},
      {"bar outline in the upper quarter goes", [](KeepEdgeMap* m) { Outline(m, 100, 30, 199, 33); }, false},
      {"bar outline with strokes but straight edges goes",
       [](KeepEdgeMap* m) {
         Outline(m, 100, 30, 199, 34);
         for (int x = 110; x < 190; x += 10)
           for (int y = 31; y <= 33; ++y) m->Set(x, y);
       },
       false},
      {"slanted bar without strokes goes", [](KeepEdgeMap* m) { SlantedBar(m, 100, 20); }, false},
  };
  for (const Case& c : kCases) {
    KeepEdgeMap m;
    c.draw(&m);
    const int before = m.EdgeCount();
    ASSERT_EQ(CleanEdgeMap(m.buf.data(), kMapCols, kMapRows), 1) << c.name;
    EXPECT_EQ(m.EdgeCount(), c.kept ? before : 0) << c.name;
  }
}

class PageTextKeepTest : public ::testing::Test {
 protected:
  void SetUp() override {
    work_.assign(kWorkBufferBytes, 0);
    TextOrientation = 0;
  }
  void TearDown() override {
    TextOrientation = 0;
    ResetStoredCardQuad();
  }

  // Edge map of the reduced page as the stages make it before the clean-up,
  // from the page at kFullPageOffset of work; the map lands at work + 0.
  static void EdgesBeforeCleanUp(uint8_t* work, int cols, int rows, PageGeometry* g) {
    InitPageGeometry(g, cols, rows);
    ASSERT_EQ(MinPoolDownscale(g, work + kFullPageOffset, work), 1);
    ASSERT_EQ(EnhanceRetinex(work, g->reducedRows, g->reducedCols, 4.0), 1);
    ASSERT_EQ(GaussianBlur(work, g->reducedRows, g->reducedCols, 1.0), 1);
    ASSERT_EQ(BinarizeByGradient(work, g->reducedCols, g->reducedRows, 0.1f, 0.4f), 1);
    ASSERT_EQ(WhitenBorder(work, 2, g), 1);
  }

  std::vector<uint8_t> work_;
  RecognizerStorage context_;
  PageGeometry geometry_{};
  PageLayoutInput out_{};
};

TEST_F(PageTextKeepTest, RenderedLinesKeepMostOfTheirInk) {
  struct Case {
    uint32_t seed;
    const char* what;
  };
  const Case kCases[] = {
      {5, "web address across the middle of the page"},
      {6, "e-mail address in the upper quarter"},
      {14, "web address at the top edge"},
      {18, "short e-mail run"},
      {1, "ordinary card"},
      {9, "ordinary card"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << "seed " << c.seed << ": " << c.what);
    SetUp();
    testsupport::CardRenderOptions options;
    options.seed = c.seed;
    const testsupport::RenderedCard card = testsupport::RenderCard(options);
    ResetStoredCardQuad();
    for (int i = 0; i < 8; ++i) StoredCardQuad.v[i] = card.corners[i];
    PreviewRows = testsupport::kPreviewRows;
    std::memcpy(work_.data() + kFullPageOffset, card.grey.data(), card.grey.size());
    int rows = testsupport::kPhotoRows, cols = testsupport::kPhotoCols;
    ASSERT_EQ(NormalizeCardImage(work_.data() + kFullPageOffset, &rows, &cols), 1);

    std::vector<uint8_t> before(work_);
    PageGeometry g{};
    EdgesBeforeCleanUp(before.data(), cols, rows, &g);
    ASSERT_EQ(RunPageStages(&context_, work_.data(), cols, rows, 1, &geometry_, &out_), 1);
    ASSERT_EQ(geometry_.reducedCols, g.reducedCols);
    ASSERT_EQ(geometry_.reducedRows, g.reducedRows);

    // The cleaned map stays at work + 0 even when layout gets a turned copy.
    const int rc = g.reducedCols, rr = g.reducedRows, f = g.factor;
    for (const testsupport::TruthLine& line : card.lines) {
      const int x0 = std::max(0, line.x0 / f - 1), x1 = std::min(rc - 1, line.x1 / f + 1);
      const int y0 = std::max(0, line.y0 / f - 1), y1 = std::min(rr - 1, line.y1 / f + 1);
      int ink = 0, kept = 0;
      for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
          if (before[y * rc + x] != 0) continue;
          ++ink;
          kept += work_[y * rc + x] == 0;
        }
      }
      EXPECT_GE(4 * kept, 3 * ink) << "line at page rows " << line.y0 << ".." << line.y1
                                   << ", columns " << line.x0 << ".." << line.x1 << ": " << kept
                                   << " of " << ink << " edge pixels kept";
    }
  }
}

// A solid bar in the upper part of a plain page, thin as a line of small text,
// leaves no edge behind; the text block below it keeps its edges.
TEST_F(PageTextKeepTest, SolidBarIsStillRemoved) {
  uint8_t* page = work_.data() + kFullPageOffset;
  const int cols = 1600, rows = 960;
  for (int y = 0; y < rows; ++y) {
    for (int x = 0; x < cols; ++x) {
      uint8_t v = static_cast<uint8_t>(205 + (x * 13 + y * 7) % 11);
      if (y >= 150 && y < 165 && x >= 300 && x < 1300) v = 40;  // the bar: 1000 x 15
      // Words of 30-pixel characters in three lines below the middle.
      const int ly = y - 520, lx = x - 300;
      if (ly >= 0 && ly < 3 * 80 && ly % 80 < 36 && lx >= 0 && lx < 1000 && lx % 210 < 198 &&
          lx % 42 < 30)
        v = 40;
      page[static_cast<size_t>(y) * cols + x] = v;
    }
  }
  ASSERT_EQ(RunPageStages(&context_, work_.data(), cols, rows, 1, &geometry_, &out_), 1);
  const int rc = geometry_.reducedCols;
  int barInk = 0, textInk = 0;
  for (int y = 150 / 5 - 2; y <= 165 / 5 + 2; ++y)
    for (int x = 300 / 5 - 2; x <= 1300 / 5 + 2; ++x) barInk += work_[y * rc + x] == 0;
  for (int y = 520 / 5; y < 760 / 5; ++y)
    for (int x = 300 / 5; x < 1300 / 5; ++x) textInk += work_[y * rc + x] == 0;
  EXPECT_EQ(barInk, 0);
  EXPECT_GT(textInk, 500);
}

}  // namespace
}  // namespace engine
