#include "engine/fields/page_stages.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/core/process_state.h"
#include "engine/core/recognizer_context.h"
#include "engine/core/work_buffer.h"
#include "engine/fields/recognizer_storage.h"
#include "engine/image/page_geometry.h"
#include "engine/image/warp.h"
#include "tests/support/card_renderer.h"

namespace engine {
namespace {

// A grey page of dark word blocks on light paper, its text lines turned so that
// the row grows with the column by tan(degrees).
void DrawTextPage(uint8_t* page, int cols, int rows, double degrees, bool blank = false) {
  const double a = degrees * M_PI / 180.0;
  const double c = std::cos(a), s = std::sin(a);
  const double cx = cols / 2.0, cy = rows / 2.0;
  for (int y = 0; y < rows; ++y) {
    for (int x = 0; x < cols; ++x) {
      uint8_t v = static_cast<uint8_t>(205 + (x * 13 + y * 7) % 11);  // paper with a little texture
      const double u = (x - cx) * c + (y - cy) * s;
      const double w = -(x - cx) * s + (y - cy) * c;
      const double lu = u + cols * 0.38, lw = w + rows * 0.36;
      if (!blank && lu >= 0 && lu < cols * 0.76 && lw >= 0 && lw < rows * 0.72) {
        const int line = static_cast<int>(lw) / 80;
        const int inLine = static_cast<int>(lw) % 80;
        const int cell = static_cast<int>(lu) % 210;  // a word of five 30-pixel characters
        if (line < 9 && inLine < 36 && cell < 5 * 42 - 12 && cell % 42 < 30) v = 40;
      }
      page[static_cast<size_t>(y) * cols + x] = v;
    }
  }
}

class PageStagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    work_.assign(kWorkBufferBytes, 0);
    TextOrientation = 0;
  }
  void TearDown() override { TextOrientation = 0; }

  int Run(double degrees, int preprocessed, int cols = 1600, int rows = 960) {
    DrawTextPage(work_.data() + kFullPageOffset, cols, rows, degrees);
    return RunPageStages(&context_, work_.data(), cols, rows, preprocessed, &geometry_, &out_);
  }

  std::vector<uint8_t> work_;
  RecognizerStorage context_;
  PageGeometry geometry_{};
  PageLayoutInput out_{};
};

TEST_F(PageStagesTest, ReadPreprocessedFlag) {
  struct Case {
    uint8_t byte0;
    int flag;
  };
  const Case kCases[] = {{1, 1}, {0, 0}, {255, 0}, {2, 0}};
  for (const Case& c : kCases) {
    work_[0] = c.byte0;
    EXPECT_EQ(ReadPreprocessedFlag(work_.data()), c.flag) << int{c.byte0};
  }
  EXPECT_EQ(ReadPreprocessedFlag(nullptr), 0);
}

TEST_F(PageStagesTest, LevelPageGoesToLayoutUnturned) {
  ASSERT_EQ(Run(0.0, 0), 1);
  EXPECT_EQ(geometry_.factor, 5);
  EXPECT_EQ(geometry_.reducedCols, 320);
  EXPECT_EQ(geometry_.reducedRows, 192);
  EXPECT_EQ(geometry_.fullCols, 1600);
  EXPECT_EQ(geometry_.fullRows, 960);
  EXPECT_EQ(geometry_.pageCols, 1600);
  EXPECT_EQ(out_.image, work_.data());
  EXPECT_EQ(out_.cols, 320);
  EXPECT_EQ(out_.rows, 192);
  EXPECT_EQ(out_.skew, 0);
  EXPECT_EQ(context_.pageSkew, 0);
  int ink = 0;
  for (int i = 0; i < 320 * 192; ++i) {
    ASSERT_TRUE(work_[i] == 0 || work_[i] == 255);
    ink += work_[i] == 0;
  }
  EXPECT_GT(ink, 1000);  // the word blocks survive the clean-up
  for (int x = 0; x < 320; ++x) EXPECT_EQ(work_[x], 255);  // white frame
}

TEST_F(PageStagesTest, SkewRules) {
  struct Case {
    const char* name;
    double degrees;
    int preprocessed;
    int result;
    int skew;        // applied skew, half degrees (+-1 for the measurement)
    int orientation; // TextOrientation afterwards
  };
  const Case kCases[] = {
      {"2 degrees is turned out", 2.0, 0, 1, 4, 0},
      {"-2 degrees is turned out", -2.0, 0, 1, -4, 0},
      {"preprocessed 2 degrees moves a step toward level", 2.0, 1, 1, 3, 0},
      {"5 degrees is left alone", 5.0, 0, 1, 0, 0},
      {"10 degrees asks for a quarter turn", 10.0, 0, -1, 0, 90},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    SetUp();
    ASSERT_EQ(Run(c.degrees, c.preprocessed), c.result);
    EXPECT_EQ(TextOrientation, c.orientation);
    if (c.result != 1) continue;
    EXPECT_NEAR(out_.skew, c.skew, 1);
    EXPECT_EQ(context_.pageSkew, out_.skew);
    if (out_.skew == 0) {
      EXPECT_EQ(out_.image, work_.data());
      continue;
    }
    // The turned copy lies right after the reduced page; its width is a multiple of 4.
    EXPECT_EQ(out_.image, work_.data() + 320 * 192);
    EXPECT_EQ(out_.cols % 4, 0);
    EXPECT_EQ(out_.cols, geometry_.rotatedCols);
    EXPECT_EQ(out_.rows, geometry_.rotatedRows);
    EXPECT_EQ(geometry_.fullCols, out_.cols * 5);
    EXPECT_EQ(geometry_.fullRows, out_.rows * 5);
    EXPECT_EQ(out_.image[0], 128);
  }
}

TEST_F(PageStagesTest, BlankPageAsksForQuarterTurn) {
  DrawTextPage(work_.data() + kFullPageOffset, 1600, 960, 0.0, /*blank=*/true);
  EXPECT_EQ(RunPageStages(&context_, work_.data(), 1600, 960, 0, &geometry_, &out_), -1);
  EXPECT_EQ(TextOrientation, 90);
}

TEST_F(PageStagesTest, PreprocessedFlagIsKeptForTheRetry) {
  // The warp used the card corners: byte 0 says so before the stages run.
  work_[0] = 1;
  const int flag = ReadPreprocessedFlag(work_.data());
  ASSERT_EQ(flag, 1);
  ASSERT_EQ(Run(2.0, flag), 1);
  const std::vector<uint8_t> first(work_.begin(), work_.begin() + 320 * 192);
  const int firstSkew = out_.skew;
  // The reduced page has been written over byte 0: reading it now would lose
  // the flag, so the retry passes the kept one.
  EXPECT_EQ(ReadPreprocessedFlag(work_.data()), 0);
  ASSERT_EQ(Run(2.0, flag), 1);
  EXPECT_EQ(out_.skew, firstSkew);
  EXPECT_TRUE(std::equal(first.begin(), first.end(), work_.begin()));
  // With the flag lost the page would take the other path.
  ASSERT_EQ(Run(2.0, 0), 1);
  EXPECT_NE(out_.skew, firstSkew);
}

TEST_F(PageStagesTest, PortraitPageOfTheRetry) {
  ASSERT_EQ(Run(0.0, 0, 960, 1600), 1);
  EXPECT_EQ(geometry_.factor, 5);
  EXPECT_EQ(geometry_.reducedCols, 192);
  EXPECT_EQ(geometry_.reducedRows, 320);
}

// A straightened card printed only in a band near its top and one near its
// bottom, on paper with a little grain: the page's middle holds grain alone.
void DrawEdgePrintedPage(uint8_t* page, int cols, int rows, bool middleLine) {
  for (int y = 0; y < rows; ++y) {
    for (int x = 0; x < cols; ++x) {
      // grain of a few grey levels in blotches of about 7 x 7 pixels
      uint32_t h = static_cast<uint32_t>(x / 7) * 73856093u ^ static_cast<uint32_t>(y / 7) * 19349663u;
      h = (h ^ (h >> 13)) * 1274126177u;
      uint8_t v = static_cast<uint8_t>(206 + (h >> 16) % 7);
      const bool topBand = y >= 90 && y < 126;
      const bool bottomBand = y >= 820 && y < 856;
      const bool middleBand = middleLine && y >= 460 && y < 496;
      const int cell = (x - 120) % 42;
      if ((topBand || bottomBand || middleBand) && x >= 120 && x < 120 + 12 * 42 && cell < 30) v = 60;
      page[static_cast<size_t>(y) * cols + x] = v;
    }
  }
}

TEST_F(PageStagesTest, EdgeMapFloodedByGrainIsMadeAgain) {
  struct Case {
    const char* name;
    bool middleLine;
  };
  // With print in the middle the first map is kept; without it the first map
  // is grain all over the page, and the second, from the whole page's
  // strongest gradient, keeps the print alone.
  const Case kCases[] = {{"print near the edges only", false}, {"print in the middle too", true}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    SetUp();
    DrawEdgePrintedPage(work_.data() + kFullPageOffset, 1600, 960, c.middleLine);
    ASSERT_EQ(RunPageStages(&context_, work_.data(), 1600, 960, 1, &geometry_, &out_), 1);
    EXPECT_EQ(TextOrientation, 0);
    EXPECT_EQ(out_.skew, 0);
    int ink = 0, inkBetween = 0;
    for (int y = 0; y < 192; ++y) {
      for (int x = 0; x < 320; ++x) {
        if (work_[y * 320 + x] != 0) continue;
        ++ink;
        // between the bands (and clear of a middle line)
        if ((y > 30 && y < 88) || (y > 104 && y < 160)) ++inkBetween;
      }
    }
    EXPECT_GT(ink, 200);          // the print survives
    EXPECT_LT(ink * 8, 320 * 192);  // no flood
    EXPECT_LT(inkBetween, 20);    // blank paper stays blank
  }
}

TEST_F(PageStagesTest, BadArguments) {
  EXPECT_EQ(RunPageStages(nullptr, work_.data(), 1600, 960, 0, &geometry_, &out_), -5);
  EXPECT_EQ(RunPageStages(&context_, nullptr, 1600, 960, 0, &geometry_, &out_), -5);
  EXPECT_EQ(RunPageStages(&context_, work_.data(), 1600, 960, 0, nullptr, &out_), -5);
  EXPECT_EQ(RunPageStages(&context_, work_.data(), 1600, 960, 0, &geometry_, nullptr), -5);
  EXPECT_EQ(RunPageStages(&context_, work_.data(), 0, 960, 0, &geometry_, &out_), -1);
  EXPECT_EQ(RunPageStages(&context_, work_.data(), 4000, 2000, 0, &geometry_, &out_), -1);
  // A page whose reduced side exceeds what the clean-up holds fails cleanly.
  EXPECT_LT(RunPageStages(&context_, work_.data(), 2400, 1000, 0, &geometry_, &out_), 0);
}

TEST_F(PageStagesTest, RenderedPhotoFromWarpToLayoutInput) {
  struct Case {
    uint32_t seed;
    bool corners;  // the corner search found the card
  };
  const Case kCases[] = {{2, true}, {9, true}, {2, false}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << "seed " << c.seed << (c.corners ? " with corners" : " default inset"));
    SetUp();
    testsupport::CardRenderOptions options;
    options.seed = c.seed;
    const testsupport::RenderedCard card = testsupport::RenderCard(options);
    ResetStoredCardQuad();
    if (c.corners) {
      for (int i = 0; i < 8; ++i) StoredCardQuad.v[i] = card.corners[i];
      PreviewRows = testsupport::kPreviewRows;
    }
    std::memcpy(work_.data() + kFullPageOffset, card.grey.data(), card.grey.size());
    int rows = testsupport::kPhotoRows, cols = testsupport::kPhotoCols;
    const int warped = NormalizeCardImage(work_.data() + kFullPageOffset, &rows, &cols);
    ResetStoredCardQuad();
    ASSERT_EQ(warped, c.corners ? 1 : 0);
    work_[0] = static_cast<uint8_t>(warped > 0);
    const int flag = ReadPreprocessedFlag(work_.data());
    const int result = RunPageStages(&context_, work_.data(), cols, rows, flag, &geometry_, &out_);
    if (c.corners) {
      // A straightened card is level and goes to layout as it is.
      ASSERT_EQ(result, 1);
      EXPECT_EQ(out_.skew, 0);
      EXPECT_EQ(out_.image, work_.data());
    } else {
      // The default inset keeps the card's tilt; whatever the rules decide, the
      // result is consistent with it.
      ASSERT_TRUE(result == 1 || result == -1);
      if (result == -1) {
        EXPECT_EQ(TextOrientation, 90);
      }
    }
    if (result == 1) {
      int ink = 0;
      for (int i = 0; i < out_.cols * out_.rows; ++i) ink += out_.image[i] == 0;
      EXPECT_GT(ink, 500);
    }
  }
}

}  // namespace
}  // namespace engine
