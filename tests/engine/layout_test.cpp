#include "engine/image/layout.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "tests/engine/layout_fixture.h"

namespace engine {
namespace {

using testsupport::LayoutPage;
using testsupport::NewLayoutContext;

// A landscape card: a large name, two lines of words, two columns below and a
// framed logo square at the top right.
void DrawCard(LayoutPage* p) {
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

TEST(AnalyzeLayout, SyntheticCardSmoke) {
  LayoutPage page(320, 192);
  DrawCard(&page);
  auto ctx = NewLayoutContext();
  const int rc = AnalyzeLayout(page.data(), 320, 192, ctx.get());
  std::printf("rc %d region %d %d %d %d count %d\n", rc, ctx->region.x0, ctx->region.x1, ctx->region.y0,
              ctx->region.y1, ctx->blockCount);
  for (int i = 0; i < ctx->blockCount; ++i) {
    const TextBlock* b = ctx->blocks[i];
    std::printf("  %d: x %d..%d y %d..%d angle %d\n", i, b->x0, b->x1, b->y0, b->y1, b->angle);
  }
  EXPECT_EQ(rc, 1);
}

}  // namespace
}  // namespace engine
