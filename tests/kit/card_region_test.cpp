// Tests of the photo region around the card and its engine images.
#include "kit/card_region.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/image/card_corners.h"
#include "kit/image_conversions.h"
#include "tests/support/card_renderer.h"
#include "tests/support/framed_photo.h"
#include "tests/support/quiet_stdout.h"

namespace {

platform::ImageRef FlatImage(int w, int h) {
  platform::PixelBuffer px = platform::PixelBuffer::Make(w, h, platform::PixelFormat::kRGB8);
  std::fill(px.pixels.begin(), px.pixels.end(), 128);
  return platform::Image::Make(std::move(px));
}

// Corners of the photo rectangle [x0, x1] x [y0, y1] as the corner search
// gives them on the photo's aspect-fitted, row-mirrored preview.
engine::cardCornerPoints PreviewCorners(double w, double h, double x0, double y0, double x1, double y1) {
  const double s = std::min(960 / w, 720 / h);
  const double ox = (960 - w * s) / 2;
  const double oy = (720 - h * s) / 2;
  const double xs[4] = {x0, x1, x1, x0};
  const double ys[4] = {y0, y0, y1, y1};
  engine::cardCornerPoints c{};
  for (int i = 0; i < 4; ++i) {
    c.v[2 * i] = static_cast<float>(960 - (ox + xs[i] * s));
    c.v[2 * i + 1] = static_cast<float>(oy + ys[i] * s);
  }
  return c;
}

TEST(CardRegion, CardIsCutOutOfPhotosOfAnyShapeAtTheSameShare) {
  struct Case {
    const char* name;
    int w, h;                  // photo
    double x0, y0, x1, y1;     // the card in it
    bool whole;                // the photo is used whole
    bool inside;               // the region lies inside the photo
  };
  const Case kCases[] = {
      {"4:3, card fills it", 2048, 1536, 200, 300, 1800, 1260, true, true},
      {"4:3 16 MP, card small", 4608, 3456, 1500, 1200, 3100, 2160, false, true},
      {"square, card a fifth of it", 3120, 3120, 700, 1100, 2300, 2060, false, true},
      {"16:9, card in a corner", 1920, 1080, 20, 20, 700, 430, false, true},
      {"portrait 3:4, card across", 1200, 1600, 100, 500, 1100, 1100, false, false},
      {"1 MP 4:3, card small", 1152, 864, 400, 300, 800, 540, false, true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    platform::ImageRef photo = FlatImage(c.w, c.h);
    const engine::cardCornerPoints corners = PreviewCorners(c.w, c.h, c.x0, c.y0, c.x1, c.y1);
    bool whole = false;
    const platform::Rect r = kit::CardRegionInPhoto(*photo, &corners, &whole);
    EXPECT_EQ(whole, c.whole);
    EXPECT_NEAR(r.size.width * 3, r.size.height * 4, 1e-6 * r.size.width);
    // The card lies inside the region...
    EXPECT_LE(r.origin.x, c.x0 + 1);
    EXPECT_LE(r.origin.y, c.y0 + 1);
    EXPECT_GE(r.origin.x + r.size.width, c.x1 - 1);
    EXPECT_GE(r.origin.y + r.size.height, c.y1 - 1);
    if (!c.whole) {
      // ... spanning the share a framed card has, wherever the photo allows.
      const double share = std::max(c.x1 - c.x0, (c.y1 - c.y0) * 4 / 3) / r.size.width;
      EXPECT_GE(share, kit::kCardShareOfRegion - 0.01);
      if (c.inside) {
        EXPECT_NEAR(share, kit::kCardShareOfRegion, 0.01);
        EXPECT_GE(r.origin.x, -1e-6);
        EXPECT_GE(r.origin.y, -1e-6);
        EXPECT_LE(r.origin.x + r.size.width, c.w + 1e-6);
        EXPECT_LE(r.origin.y + r.size.height, c.h + 1e-6);
      }
    }
  }
}

TEST(CardRegion, WithoutCornersTheWholePhotoIsWidenedToFourByThree) {
  bool whole = false;
  const platform::Rect square = kit::CardRegionInPhoto(*FlatImage(900, 900), nullptr, &whole);
  EXPECT_FALSE(whole);
  EXPECT_DOUBLE_EQ(square.origin.x, -150);
  EXPECT_DOUBLE_EQ(square.size.width, 1200);
  EXPECT_DOUBLE_EQ(square.size.height, 900);
  kit::CardRegionInPhoto(*FlatImage(1600, 1200), nullptr, &whole);
  EXPECT_TRUE(whole);
}

TEST(CardRegion, RegionImagesRepeatThePhotoBorderAndMirrorRows) {
  // Left half black, right half white; the region reaches 100 px past the left.
  platform::PixelBuffer px = platform::PixelBuffer::Make(400, 300, platform::PixelFormat::kRGB8);
  for (int y = 0; y < 300; ++y) std::fill(px.row(y) + 600, px.row(y) + 1200, 255);
  platform::ImageRef photo = platform::Image::Make(std::move(px));
  const platform::Rect region{{-100, 0}, {400, 300}};
  const std::vector<uint8_t> grey = kit::MakeEngineGreyImageOfRegion(*photo, region);
  ASSERT_EQ(grey.size(), 2048u * 1536u);
  const uint8_t* row = grey.data() + 700 * 2048;
  // Unmirrored column u sits at 2047 - u; the region's left quarter repeats
  // the photo's black left edge, its right quarter is white.
  EXPECT_EQ(row[2047 - 10], 0);
  EXPECT_EQ(row[2047 - 700], 0);
  EXPECT_EQ(row[2047 - 1900], 255);
  const std::vector<uint8_t> preview = kit::MakeEnginePreviewOfRegion(*photo, region);
  ASSERT_EQ(preview.size(), 960u * 720u * 3u);
  EXPECT_EQ(preview[(360 * 960 + 959 - 10) * 3], 0);
  EXPECT_EQ(preview[(360 * 960 + 959 - 900) * 3], 255);
  EXPECT_TRUE(kit::MakeEngineGreyImageOfRegion(*photo, platform::Rect{{0, 0}, {0, 300}}).empty());
}

TEST(CardRegion, CornersFoundInTheCutOutFallOnTheCardInItsGreyImage) {
  testsupport::CardRenderOptions options;
  options.seed = 3;
  options.background = 0;
  const testsupport::RenderedCard card = testsupport::RenderCard(options);
  int offX = 0, offY = 0;
  // A square photo of the same table, the card a fifth of it.
  platform::ImageRef photo = testsupport::FramedCardPhoto(card, 2400, 2400, false, &offX, &offY);

  engine::cardCornerPoints corners{};
  const auto detect = [&corners](const std::vector<uint8_t>& preview) {
    testsupport::QuietStdout quiet;  // the search's progress lines
    int rows = 720, cols = 960;
    return engine::DetectCardCorners(preview.data(), &rows, &cols, &corners);
  };
  // The square photo widened to 4:3 shows as its aspect fit does.
  bool whole = true;
  const platform::Rect full = kit::CardRegionInPhoto(*photo, nullptr, &whole);
  ASSERT_EQ(detect(kit::MakeEnginePreviewOfRegion(*photo, full)), 1);
  const platform::Rect region = kit::CardRegionInPhoto(*photo, &corners, &whole);
  ASSERT_FALSE(whole);
  ASSERT_EQ(detect(kit::MakeEnginePreviewOfRegion(*photo, region)), 1);

  // The engine scales preview corners by 1536 / 720 onto its grey image;
  // each lands on a card corner there (the mirror swaps left and right).
  const double toGrey = 2048.0 / region.size.width;
  double cardWidth = 0;
  for (int i = 0; i < 4; ++i) {
    double nearest = 1e9;
    for (int k = 0; k < 4; ++k) {
      const double x = 2048 - (card.photoCorners[2 * k] + offX - region.origin.x) * toGrey;
      const double y = (card.photoCorners[2 * k + 1] + offY - region.origin.y) * toGrey;
      nearest = std::min(nearest, std::hypot(corners.v[2 * i] * 1536.0 / 720 - x, corners.v[2 * i + 1] * 1536.0 / 720 - y));
    }
    EXPECT_LT(nearest, 16) << "corner " << i;
  }
  cardWidth = (card.photoCorners[2] - card.photoCorners[0]) * toGrey;
  // The whole square photo would give the card 1536 / 2400 of its pixels.
  EXPECT_GT(cardWidth, 1.3 * (card.photoCorners[2] - card.photoCorners[0]) * 1536 / 2400);
}

// A card of paper colour with bars of black print (every third band of 8
// rows, from x 40 to w - 40), filling a w x h photo.
platform::ImageRef PrintedCard(int w, int h, const uint8_t (&paper)[3]) {
  platform::PixelBuffer px = platform::PixelBuffer::Make(w, h, platform::PixelFormat::kRGB8);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const bool ink = (y / 8) % 3 == 1 && x >= 40 && x < w - 40;
      uint8_t* p = px.row(y) + 3 * x;
      for (int c = 0; c < 3; ++c) p[c] = ink ? 20 : paper[c];
    }
  }
  return platform::Image::Make(std::move(px));
}

// The grey images of a card printed on deep-coloured stock take the channel
// of the paper's colour with the luma (InkChannelOfRegion): black print keeps
// at least 1.8 times the contrast the luma gives it; on white or pale stock
// the images stay the luma, paper and print where the luma puts them. Both
// the region's image and the whole photo's are so made.
TEST(CardRegion, GreyImagesOfADeepColouredCardPartPrintFromPaper) {
  struct Case {
    const char* what;
    uint8_t paper[3];
    int channel;
  };
  const Case kCases[] = {
      {"white", {248, 248, 246}, -1},
      {"pale blue", {230, 238, 248}, -1},
      {"deep red", {150, 25, 30}, 0},
      {"deep blue", {28, 47, 150}, 2},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    const platform::ImageRef photo = PrintedCard(800, 600, c.paper);
    const platform::Rect whole{{0, 0}, {800, 600}};
    EXPECT_EQ(kit::InkChannelOfRegion(*photo, whole), c.channel);
    const int luma = (299 * c.paper[0] + 587 * c.paper[1] + 114 * c.paper[2]) / 1000;
    for (const bool region : {true, false}) {
      SCOPED_TRACE(region ? "region" : "whole photo");
      const std::vector<uint8_t> grey =
          region ? kit::MakeEngineGreyImageOfRegion(*photo, whole) : kit::MakeEngineGreyImage(photo.get());
      ASSERT_EQ(grey.size(), static_cast<size_t>(kit::kEngineGreyCols) * kit::kEngineGreyRows);
      // The middle of a paper band (photo rows 0..7 -> grey rows 0..20) and of
      // a print band (photo rows 8..15 -> grey rows 20..41), scaled 2.56 times.
      const int paperLevel = grey[static_cast<size_t>(10) * kit::kEngineGreyCols + 1024];
      const int inkLevel = grey[static_cast<size_t>(31) * kit::kEngineGreyCols + 1024];
      if (c.channel < 0) {
        EXPECT_NEAR(paperLevel, luma, 1);
        EXPECT_NEAR(inkLevel, 20, 1);
      } else {
        EXPECT_NEAR(paperLevel, (luma + c.paper[c.channel] + 1) / 2, 1);
        EXPECT_GE(paperLevel - inkLevel, (luma - 20) * 9 / 5);
      }
    }
  }
}

}  // namespace

