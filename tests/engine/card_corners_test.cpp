#include "engine/image/card_corners.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/process_state.h"
#include "tests/support/card_renderer.h"

namespace engine {
namespace {

constexpr int kPreviewCols = 960;
constexpr int kPreviewRows = 720;

// A flat card (corners TL, TR, BR, BL at pixel centres) on a flat table, with
// anti-aliased borders and a little deterministic noise; 3 bytes per pixel.
std::vector<uint8_t> DrawCard(const float quad[8], int card, int table) {
  std::vector<uint8_t> img(3 * kPreviewCols * kPreviewRows);
  uint32_t noise = 12345;
  for (int y = 0; y < kPreviewRows; ++y) {
    for (int x = 0; x < kPreviewCols; ++x) {
      int inside = 0;
      for (int sy = 0; sy < 4; ++sy) {
        for (int sx = 0; sx < 4; ++sx) {
          const float px = x + (sx + 0.5f) / 4 - 0.5f, py = y + (sy + 0.5f) / 4 - 0.5f;
          bool in = true;
          for (int k = 0; k < 4; ++k) {
            const float ax = quad[2 * k], ay = quad[2 * k + 1];
            const float bx = quad[(2 * k + 2) % 8], by = quad[(2 * k + 3) % 8];
            if ((bx - ax) * (py - ay) - (by - ay) * (px - ax) < 0) in = false;
          }
          inside += in;
        }
      }
      noise = noise * 1103515245u + 12345u;
      const int n = static_cast<int>((noise >> 16) % 7) - 3;
      const float a = inside / 16.0f;
      for (int c = 0; c < 3; ++c) {
        const float v = a * card + (1 - a) * (table + 8 * (c - 1)) + n;
        img[3 * (y * kPreviewCols + x) + c] = static_cast<uint8_t>(std::clamp(v, 0.0f, 255.0f));
      }
    }
  }
  return img;
}

// The corners of a card of the given size turned by degrees about (cx, cy).
void TurnedCard(float cx, float cy, float width, float height, float degrees, float quad[8]) {
  const float a = degrees * 3.14159265f / 180.0f;
  const float base[8] = {-width / 2, -height / 2, width / 2, -height / 2,
                         width / 2,  height / 2,  -width / 2, height / 2};
  for (int i = 0; i < 4; ++i) {
    quad[2 * i] = cx + base[2 * i] * std::cos(a) - base[2 * i + 1] * std::sin(a);
    quad[2 * i + 1] = cy + base[2 * i] * std::sin(a) + base[2 * i + 1] * std::cos(a);
  }
}

int Detect(const std::vector<uint8_t>& preview, cardCornerPoints* corners, std::string* out) {
  int rows = kPreviewRows, cols = kPreviewCols;
  testing::internal::CaptureStdout();
  const int result = DetectCardCorners(preview.data(), &rows, &cols, corners);
  *out = testing::internal::GetCapturedStdout();
  return result;
}

bool IsZero(const cardCornerPoints& q) {
  return std::all_of(std::begin(q.v), std::end(q.v), [](float v) { return v == 0.0f; });
}

TEST(DetectCardCorners, FindsFlatCardsWithinEightPixels) {
  struct Case {
    const char* name;
    float degrees;
    int card, table;
    float centreX = 480, width = 640;
  };
  const Case kCases[] = {
      {"white card on a dark table", 0, 228, 45},
      {"dark card on a light table", 0, 70, 215},
      {"turned by +10 degrees", 10, 228, 45},
      {"turned by -10 degrees", -10, 228, 45},
      {"light card turned on a light table", 7, 245, 150},
      // Its right side lies 3 pixels past the frame: the last pass gives it a
      // side on the frame's outermost column.
      {"running past the right edge", 0, 228, 45, 598, 730},
  };
  for (const Case& c : kCases) {
    float quad[8];
    TurnedCard(c.centreX, 360, c.width, c.width * 0.6f, c.degrees, quad);
    const std::vector<uint8_t> preview = DrawCard(quad, c.card, c.table);
    cardCornerPoints corners{};
    std::string out;
    ASSERT_EQ(Detect(preview, &corners, &out), 1) << c.name << "\n" << out;
    for (int i = 0; i < 8; ++i) EXPECT_NEAR(corners.v[i], quad[i], 8.0f) << c.name << " " << i;
    for (int i = 0; i < 8; ++i) EXPECT_EQ(StoredCardQuad.v[i], corners.v[i]) << c.name;
    EXPECT_EQ(PreviewRows, kPreviewRows) << c.name;
    EXPECT_EQ(out.rfind("1 detect!\n", 0), 0u) << c.name;
    if (c.centreX != 480) {  // found by the last pass only
      EXPECT_EQ(out, "1 detect!\n2 detect!\n3 detect!\n4 detect!\n") << c.name;
    }
  }
}

// Flat cards turned by 25 to 40 degrees: no pass's bands hold their sides'
// lines, and a last search placing lines by where they cross the middle of the
// reduced copy finds them.
TEST(DetectCardCorners, FindsCardsTurnedUpTo40DegreesWithinEightPixels) {
  struct Case {
    float degrees;
  };
  const Case kCases[] = {{30}, {-35}, {40}};
  for (const Case& c : kCases) {
    float quad[8];
    TurnedCard(480, 360, 520, 520 * 0.6f, c.degrees, quad);
    const std::vector<uint8_t> preview = DrawCard(quad, 228, 45);
    cardCornerPoints corners{};
    std::string out;
    ASSERT_EQ(Detect(preview, &corners, &out), 1) << c.degrees << "\n" << out;
    for (int i = 0; i < 8; ++i) EXPECT_NEAR(corners.v[i], quad[i], 8.0f) << c.degrees << " degrees, " << i;
  }
}

TEST(DetectCardCorners, FindsRenderedCardsWithinEightPixels) {
  // Photographs from the card renderer: lighting, table texture, shadow,
  // blur, noise and JPEG, the preview mirrored row by row as the kit hands it
  // over. One seed per pose; the truth is the card's corners in that preview.
  constexpr double kSquare = 1e-9;  // the renderer's value for "no turn"
  struct Case {
    const char* name;
    uint32_t seed;
    double tilt, perspective;
    bool touchFrameEdge;
    int background;  // 0 dark table, 1 light table
  };
  const Case kCases[] = {
      {"frontal on a dark table", 2, kSquare, kSquare, false, 0},
      {"frontal on a light table", 2, kSquare, kSquare, false, 1},
      {"turned +10 degrees, dark table", 2, 10, kSquare, false, 0},
      {"turned -10 degrees, dark table", 3, -10, kSquare, false, 0},
      {"turned +10 degrees, light table", 5, 10, kSquare, false, 1},
      {"turned -10 degrees, light table", 8, -10, kSquare, false, 1},
      {"strong perspective (20 degrees), dark table", 2, kSquare, 20, false, 0},
      {"strong perspective (15 degrees), light table", 6, kSquare, 15, false, 1},
      {"touching the frame edge, dark table", 6, kSquare, kSquare, true, 0},
      {"touching the frame edge, light table", 5, kSquare, kSquare, true, 1},
  };
  for (const Case& c : kCases) {
    testsupport::CardRenderOptions options;
    options.seed = c.seed;
    options.tiltDegrees = c.tilt;
    options.perspective = c.perspective;
    options.touchFrameEdge = c.touchFrameEdge;
    options.background = c.background;
    const testsupport::RenderedCard card = testsupport::RenderCard(options);
    ASSERT_EQ(card.preview.size(), 3u * kPreviewCols * kPreviewRows);
    cardCornerPoints corners{};
    std::string out;
    ASSERT_EQ(Detect(card.preview, &corners, &out), 1) << c.name << "\n" << out;
    for (int i = 0; i < 8; ++i)
      EXPECT_NEAR(corners.v[i], card.corners[i], 8.0f) << c.name << ", corner value " << i;
    for (int i = 0; i < 8; ++i) EXPECT_EQ(StoredCardQuad.v[i], corners.v[i]) << c.name;
  }
}

// Renders the card of options and expects the search to find it with every
// corner value within 12 pixels of the drawn one.
void ExpectCornersWithinTwelvePixels(const testsupport::CardRenderOptions& options,
                                     const char* name) {
  const testsupport::RenderedCard card = testsupport::RenderCard(options);
  ASSERT_EQ(card.preview.size(), 3u * kPreviewCols * kPreviewRows);
  cardCornerPoints corners{};
  std::string out;
  ASSERT_EQ(Detect(card.preview, &corners, &out), 1) << name << "\n" << out;
  for (int i = 0; i < 8; ++i)
    EXPECT_NEAR(corners.v[i], card.corners[i], 12.0f) << name << ", corner value " << i;
}

// Photographs whose table patches closed a quadrilateral of their own in an
// early pass (a pass's quadrilateral counts only when the photograph's own
// edges carry its sides), or pushed the card's side out of every pass's
// search bands (a last search looks half way in).
// (The wrong quadrilaterals were 100 to 750 pixels off.) Seed 9050, a card
// right of centre on a light grey-green mottled table, is found by the third
// pass within 6 pixels.
TEST(DetectCardCorners, FindsCardsOnMottledTablesWithinTwelvePixels) {
  struct Case {
    const char* name;
    uint32_t seed;
  };
  const Case kCases[] = {
      {"table patches closed a quadrilateral (seed 142)", 142},
      {"card side outside every pass's bands (seed 155)", 155},
      {"table patches closed a quadrilateral (seed 192)", 192},
      {"light mottled table, card right of centre (seed 9050)", 9050},
  };
  for (const Case& c : kCases) {
    testsupport::CardRenderOptions options;
    options.seed = c.seed;
    options.heldOutFont = true;
    ExpectCornersWithinTwelvePixels(options, c.name);
  }
}

// Varied cards no pass finds with every side half on the photograph's edges
// (a coloured band along one side, low contrast against the table): the
// first pass closed a quadrilateral across rows of text, its weakest side
// 0 to 8% on the edges, 52 to 80 pixels off; a later pass found the card,
// 10 to 44%. The best-supported one is taken.
TEST(DetectCardCorners, UnsupportedQuadrilateralsGiveWayToBetterSupportedOnes) {
  struct Case {
    const char* name;
    uint32_t seed;
  };
  const Case kCases[] = {
      {"text rows as the bottom side (seed 401206)", 401206},
      {"text rows as the bottom side (seed 401220)", 401220},
      {"pass 0 all but unsupported (seed 401692)", 401692},
      {"pass 0 all but unsupported (seed 403168)", 403168},
  };
  for (const Case& c : kCases) {
    testsupport::CardRenderOptions options;
    options.seed = c.seed;
    options.varied = true;
    ExpectCornersWithinTwelvePixels(options, c.name);
  }
}

// A photo where the photograph's strong edges hold no pass's quadrilateral
// and the first pass's was 190 pixels off: the faint edges hold a later
// pass's sides (the card's border) nearly whole and the first's weakest side
// less than half, so the later one is taken.
TEST(DetectCardCorners, QuadrilateralsOffTheFaintEdgesGiveWayToOnesOnThem) {
  struct Case {
    const char* name;
    uint32_t seed;
  };
  const Case kCases[] = {
      {"first pass 190 pixels off (seed 600056)", 600056},
  };
  for (const Case& c : kCases) {
    testsupport::CardRenderOptions options;
    options.seed = c.seed;
    options.heldOutFont = true;
    ExpectCornersWithinTwelvePixels(options, c.name);
  }
}

// A survey of the search on renderer photos with the held-out font, three
// sets of 50 seeds: CARD_CORNER_SURVEY=1 prints per photo whether the card
// was found, how many passes ran, and the largest corner error in preview
// pixels, then per set the counts within 8 and 16 pixels, the mean error and
// each side's mean offset outward (negative: the side lies inside the card).
// Without the switch the test does nothing.
TEST(DetectCardCorners, SurveyOfRenderedPhotos) {
  if (std::getenv("CARD_CORNER_SURVEY") == nullptr) GTEST_SKIP() << "set CARD_CORNER_SURVEY=1";
  for (const uint32_t firstSeed : {5001u, 7001u, 9001u}) {
    int found = 0, within8 = 0, within16 = 0;
    double total = 0;
    double outward[4] = {};  // top, right, bottom, left
    for (uint32_t seed = firstSeed; seed < firstSeed + 50; ++seed) {
      testsupport::CardRenderOptions options;
      options.seed = seed;
      options.heldOutFont = true;
      const testsupport::RenderedCard card = testsupport::RenderCard(options);
      cardCornerPoints corners{};
      std::string out;
      const int result = Detect(card.preview, &corners, &out);
      const int passes = static_cast<int>(std::count(out.begin(), out.end(), '\n'));
      float worst = 0;
      for (int i = 0; i < 8; ++i) worst = std::max(worst, std::fabs(corners.v[i] - card.corners[i]));
      if (result == 1) {
        // Outward offset of each side's middle (positive: outside the card).
        const float* f = corners.v;
        const float* t = card.corners;
        const float side[4] = {((t[1] + t[3]) - (f[1] + f[3])) / 2, ((f[2] + f[4]) - (t[2] + t[4])) / 2,
                               ((f[5] + f[7]) - (t[5] + t[7])) / 2, ((t[0] + t[6]) - (f[0] + f[6])) / 2};
        for (int k = 0; k < 4; ++k) outward[k] += side[k];
        ++found;
        within8 += worst <= 8;
        within16 += worst <= 16;
        total += std::min(worst, 100.0f);
      }
      std::printf("seed %u: %s passes %d worst %.1f\n", seed, result == 1 ? "found" : "MISSED", passes,
                  result == 1 ? worst : -1.0f);
    }
    std::printf("set %u: found %d of 50, within 8 px %d, within 16 px %d, mean capped error %.2f\n",
                firstSeed, found, within8, within16, found ? total / found : 0.0);
    if (found > 0)
      std::printf("set %u: mean outward offset top %.2f right %.2f bottom %.2f left %.2f\n", firstSeed,
                  outward[0] / found, outward[1] / found, outward[2] / found, outward[3] / found);
  }
}

TEST(DetectCardCorners, UniformPreviewRunsAllPassesAndFindsNothing) {
  const std::vector<uint8_t> preview(3 * kPreviewCols * kPreviewRows, 128);
  cardCornerPoints corners{};
  std::string out;
  EXPECT_EQ(Detect(preview, &corners, &out), -1);
  EXPECT_EQ(out, "1 detect!\n2 detect!\n3 detect!\n4 detect!\n");
  EXPECT_TRUE(IsZero(StoredCardQuad));
}

TEST(DetectCardCorners, FailedSearchClearsAnEarlierCard) {
  float quad[8];
  TurnedCard(480, 360, 640, 384, 0, quad);
  cardCornerPoints corners{};
  std::string out;
  ASSERT_EQ(Detect(DrawCard(quad, 228, 45), &corners, &out), 1);
  ASSERT_FALSE(IsZero(StoredCardQuad));
  EXPECT_EQ(Detect(std::vector<uint8_t>(3 * kPreviewCols * kPreviewRows, 30), &corners, &out), -1);
  EXPECT_TRUE(IsZero(StoredCardQuad));
  EXPECT_EQ(PreviewRows, 1);
}

TEST(DetectCardCorners, RefusesSizesItsArithmeticCannotTake) {
  struct Case {
    const char* name;
    int rows, cols;
  };
  // The buffer is large enough for every size tried: only the size decides.
  const std::vector<uint8_t> preview(3 * kPreviewCols * kPreviewRows, 90);
  const Case kCases[] = {
      {"no columns", 720, 0},
      {"negative columns", 720, -960},
      {"negative rows", -720, 960},
      {"scale becomes 0", 1, 200000},
      {"taller than wide", 720, 500},  // reduced height 230 > 160
      {"too flat for a card", 20, 960},
  };
  for (const Case& c : kCases) {
    StoredCardQuad.v[0] = 5.0f;
    PreviewRows = 77;
    int rows = c.rows, cols = c.cols;
    cardCornerPoints corners{};
    testing::internal::CaptureStdout();
    EXPECT_EQ(DetectCardCorners(preview.data(), &rows, &cols, &corners), -1) << c.name;
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << c.name;
    EXPECT_TRUE(IsZero(StoredCardQuad)) << c.name;
    EXPECT_EQ(PreviewRows, 1) << c.name;
  }
}

TEST(DetectCardCorners, MissingInputGivesZeroAndResets) {
  StoredCardQuad.v[2] = 9.0f;
  int rows = kPreviewRows, cols = kPreviewCols;
  cardCornerPoints corners{};
  const std::vector<uint8_t> preview(3 * kPreviewCols * kPreviewRows, 90);
  EXPECT_EQ(DetectCardCorners(nullptr, &rows, &cols, &corners), 0);
  EXPECT_TRUE(IsZero(StoredCardQuad));
  EXPECT_EQ(DetectCardCorners(preview.data(), nullptr, &cols, &corners), 0);
  EXPECT_EQ(DetectCardCorners(preview.data(), &rows, &cols, nullptr), 0);
}

// The card's own border lies on the quadrilateral DrawCard is given; sides
// started 3 to 5 pixels off (and tilted) land on it to a fraction of a pixel.
TEST(RefineCardSides, MovesRoughSidesOntoTheBorder) {
  struct Case {
    const char* name;
    float degrees;
    int card, table;
  };
  const Case kCases[] = {
      {"square-on light card on a dark table", 0.0f, 228, 45},
      {"card turned 5 degrees", 5.0f, 228, 45},
      {"dark card turned -12 degrees on a light table", -12.0f, 60, 200},
  };
  const float push[8] = {4, -3, -5, 2, 3, 5, -4, -3};
  for (const Case& c : kCases) {
    float quad[8];
    TurnedCard(480, 360, 640, 384, c.degrees, quad);
    const std::vector<uint8_t> preview = DrawCard(quad, c.card, c.table);
    cardCornerPoints corners;
    for (int i = 0; i < 8; ++i) corners.v[i] = quad[i] + push[i];
    EXPECT_EQ(RefineCardSides(preview.data(), kPreviewRows, kPreviewCols, 0u, &corners), 4) << c.name;
    for (int i = 0; i < 8; ++i) EXPECT_NEAR(corners.v[i], quad[i], 0.3f) << c.name << ", corner value " << i;
  }
}

TEST(RefineCardSides, KeepsTheSidesPlacedOnTheFrame) {
  float quad[8];
  TurnedCard(480, 360, 640, 384, 0.0f, quad);
  const std::vector<uint8_t> preview = DrawCard(quad, 228, 45);
  // Top and left held 2 pixels outside the border: the top-left corner stays,
  // the other sides move onto the card.
  cardCornerPoints corners;
  const float start[8] = {quad[0] - 2, quad[1] - 2, quad[2] + 3, quad[3] - 2,
                          quad[4] + 3, quad[5] + 3, quad[6] - 2, quad[7] + 3};
  std::copy(start, start + 8, corners.v);
  EXPECT_EQ(RefineCardSides(preview.data(), kPreviewRows, kPreviewCols, 1u | 8u, &corners), 2);
  EXPECT_NEAR(corners.v[0], start[0], 0.01f);
  EXPECT_NEAR(corners.v[1], start[1], 0.01f);
  EXPECT_NEAR(corners.v[2], quad[2], 0.3f);  // right side refined, top kept
  EXPECT_NEAR(corners.v[3], start[1], 0.01f);
  EXPECT_NEAR(corners.v[4], quad[4], 0.3f);
  EXPECT_NEAR(corners.v[5], quad[5], 0.3f);
  EXPECT_NEAR(corners.v[6], start[0], 0.01f);  // left side kept, bottom refined
  EXPECT_NEAR(corners.v[7], quad[7], 0.3f);
}

TEST(RefineCardSides, LeavesCornersWithoutABorderAndRefusesBadInput) {
  const std::vector<uint8_t> uniform(3 * kPreviewCols * kPreviewRows, 128);
  const cardCornerPoints start = {{100, 80, 860, 90, 850, 640, 110, 630}};
  cardCornerPoints corners = start;
  EXPECT_EQ(RefineCardSides(uniform.data(), kPreviewRows, kPreviewCols, 0u, &corners), 0);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(corners.v[i], start.v[i]) << i;
  EXPECT_EQ(RefineCardSides(nullptr, kPreviewRows, kPreviewCols, 0u, &corners), -5);
  EXPECT_EQ(RefineCardSides(uniform.data(), kPreviewRows, kPreviewCols, 0u, nullptr), -5);
  EXPECT_EQ(RefineCardSides(uniform.data(), 2, kPreviewCols, 0u, &corners), -1);
  // A collapsed quadrilateral is no card: nothing changes.
  cardCornerPoints collapsed = {{100, 80, 102, 80, 102, 82, 100, 82}};
  EXPECT_EQ(RefineCardSides(uniform.data(), kPreviewRows, kPreviewCols, 0u, &collapsed), 0);
  EXPECT_EQ(collapsed.v[2], 102.0f);
}

// On rendered photos the refined corners sit on the card's corner pixels
// (centres at whole preview coordinates), where the 160-column search leaves
// them up to a few pixels off.
TEST(RefineCardSides, PlacesRenderedCardsWithinOnePixel) {
  for (const uint32_t seed : {2u, 3u, 4u}) {
    testsupport::CardRenderOptions options;
    options.seed = seed;
    const testsupport::RenderedCard card = testsupport::RenderCard(options);
    cardCornerPoints corners{};
    std::string out;
    ASSERT_EQ(Detect(card.preview, &corners, &out), 1) << "seed " << seed;
    EXPECT_EQ(RefineCardSides(card.preview.data(), kPreviewRows, kPreviewCols, 0u, &corners), 4) << "seed " << seed;
    // The renderer's corners scale photo positions by 960 / 2048 alone; the
    // preview's pixel centres sit half a photo-to-preview step further.
    const float t = 960.0f / 2048.0f;
    for (int i = 0; i < 8; ++i)
      EXPECT_NEAR(corners.v[i], card.corners[i] + 0.5f * t - 0.5f, 1.0f) << "seed " << seed << ", corner value " << i;
  }
}

TEST(ResampleColorNearest, TakesTheTruncatedSourcePosition) {
  // 6 x 4 source, pixel value = 10 * row + column in all three bytes.
  std::vector<uint8_t> src(3 * 6 * 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x)
      for (int c = 0; c < 3; ++c) src[3 * (y * 6 + x) + c] = static_cast<uint8_t>(10 * y + x + c);
  std::vector<uint8_t> dst(3 * 3 * 2, 0);
  ASSERT_EQ(ResampleColorNearest(src.data(), dst.data(), 6, 4, 3, 2), 1);
  const int expected[2][3] = {{0, 2, 4}, {20, 22, 24}};
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 3; ++j)
      for (int c = 0; c < 3; ++c) EXPECT_EQ(dst[3 * (i * 3 + j) + c], expected[i][j] + c);
  EXPECT_EQ(ResampleColorNearest(nullptr, dst.data(), 6, 4, 3, 2), 0);
  EXPECT_EQ(ResampleColorNearest(src.data(), dst.data(), 6, 4, 0, 2), 0);
}

TEST(MaskCardRegion, KeepsRegionsOfTheMiddleAndBlanksFeatureless) {
  struct Case {
    const char* name;
    int blockFrom, blockTo;  // square of value 200 on 50 (none when from > to)
    int mode;
    int centreValue;  // value expected at (20, 20); -1: image unchanged
    int borderValue;  // value expected at (0, 0)
  };
  const Case kCases[] = {
      {"uniform image is blanked", 1, 0, 0, 0, 0},
      {"uniform image is blanked in mode 1", 1, 0, 1, 0, 0},
      {"background absent from the middle is cleared", 10, 30, 0, 200, 0},
      {"mode 1 clears nothing", 10, 30, 1, 200, 50},
      {"too small a rare region blanks all", 18, 22, 1, 0, 0},
      {"mode 2 never blanks", 1, 0, 2, 50, 50},
      {"mode 2 clears what the middle lacks", 10, 30, 2, 200, 0},
  };
  for (const Case& c : kCases) {
    std::vector<uint8_t> img(40 * 40, 50);
    for (int y = c.blockFrom; y <= c.blockTo; ++y)
      for (int x = c.blockFrom; x <= c.blockTo; ++x) img[y * 40 + x] = 200;
    ASSERT_EQ(MaskCardRegion(img.data(), 40, 40, c.mode), 1) << c.name;
    EXPECT_EQ(img[20 * 40 + 20], c.centreValue) << c.name;
    EXPECT_EQ(img[0], c.borderValue) << c.name;
  }
  std::vector<uint8_t> img(16, 1);
  EXPECT_EQ(MaskCardRegion(nullptr, 4, 4, 0), -5);
  EXPECT_EQ(MaskCardRegion(img.data(), 4, 4, 3), -1);
  EXPECT_EQ(MaskCardRegion(img.data(), 0, 4, 0), -1);
}

TEST(MarkFrameEdges, MarksCardPixelsOnePixelInsideTheFrame) {
  const int rows = 8, cols = 10;
  std::vector<uint8_t> seg(rows * cols, 0), edges(rows * cols, 255);
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < 5; ++x) seg[y * cols + x] = 90;  // the card fills the left half
  ASSERT_EQ(MarkFrameEdges(seg.data(), edges.data(), rows, cols), 1);
  for (int y = 0; y < rows; ++y) {
    for (int x = 0; x < cols; ++x) {
      const bool onFrame = y == 1 || y == rows - 2 || x == 1 || x == cols - 2;
      EXPECT_EQ(edges[y * cols + x], (onFrame && x < 5) ? 0 : 255) << x << "," << y;
    }
  }
  EXPECT_EQ(MarkFrameEdges(seg.data(), nullptr, rows, cols), -5);
}

}  // namespace
}  // namespace engine
