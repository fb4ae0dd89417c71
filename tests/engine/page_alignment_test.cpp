// A printout of where the page of a rendered photo lands, upright and
// photographed upside down: with PAGE_ALIGNMENT_SURVEY=<first seed> (and
// PAGE_ALIGNMENT_COUNT, default 10) it prints per photo each side's outward
// offset of the found corners from the card's corner pixels (preview pixels,
// positive outside), the page's shift against the renderer's expected page
// (page pixels, per quarter and mean), and per seed the shift between the
// upright page and the turned page reversed; then the means.
// Switches: PAGE_ALIGNMENT_REFINE=1 runs RefineCardSides on the corners found;
// PAGE_ALIGNMENT_CENTRES=1 scales the corners to the photograph about pixel
// centres, (p + 0.5) * rows / PreviewRows - 0.5, instead of p * rows /
// PreviewRows; PAGE_ALIGNMENT_TRUTH=1 warps with the card's own corners;
// PAGE_ALIGNMENT_HELD_OUT=1 renders with the held-out font.
// Without PAGE_ALIGNMENT_SURVEY the test does nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/process_state.h"
#include "engine/image/card_corners.h"
#include "engine/image/warp.h"
#include "tests/support/card_renderer.h"

namespace engine {
namespace {

constexpr int kPageCols = 1600;
constexpr int kReach = 12;

// The shift (dx, dy) that makes page(x, y) best match truth(x - dx, y - dy) in
// the box [x0, x1) x [y0, y1): least squares over whole shifts, refined by a
// parabola in each direction.
void BestShift(const std::vector<uint8_t>& page, const std::vector<uint8_t>& truth, int x0, int x1, int y0,
               int y1, double* dx, double* dy) {
  const int n = 2 * kReach + 1;
  std::vector<double> cost(static_cast<size_t>(n) * n, 0.0);
  for (int sy = -kReach; sy <= kReach; ++sy)
    for (int sx = -kReach; sx <= kReach; ++sx) {
      double sum = 0;
      for (int y = y0; y < y1; y += 2)
        for (int x = x0; x < x1; x += 2) {
          const int d = page[y * kPageCols + x] - truth[(y - sy) * kPageCols + (x - sx)];
          sum += d * d;
        }
      cost[(sy + kReach) * n + sx + kReach] = sum;
    }
  const int best = static_cast<int>(std::min_element(cost.begin(), cost.end()) - cost.begin());
  const int by = best / n - kReach, bx = best % n - kReach;
  auto at = [&](int sx, int sy) { return cost[(sy + kReach) * n + sx + kReach]; };
  auto vertex = [](double a, double b, double c) {
    const double den = a - 2 * b + c;
    return den > 0 ? 0.5 * (a - c) / den : 0.0;
  };
  *dx = bx + (std::abs(bx) < kReach ? vertex(at(bx - 1, by), at(bx, by), at(bx + 1, by)) : 0.0);
  *dy = by + (std::abs(by) < kReach ? vertex(at(bx, by - 1), at(bx, by), at(bx, by + 1)) : 0.0);
}

TEST(PageAlignment, SurveyOfRenderedPhotos) {
  const char* first = std::getenv("PAGE_ALIGNMENT_SURVEY");
  if (first == nullptr) GTEST_SKIP() << "set PAGE_ALIGNMENT_SURVEY=<first seed>";
  const int firstSeed = std::atoi(first);
  const char* countText = std::getenv("PAGE_ALIGNMENT_COUNT");
  const int count = countText != nullptr ? std::atoi(countText) : 10;
  const bool refine = std::getenv("PAGE_ALIGNMENT_REFINE") != nullptr;
  const bool centres = std::getenv("PAGE_ALIGNMENT_CENTRES") != nullptr;
  const bool truthCorners = std::getenv("PAGE_ALIGNMENT_TRUTH") != nullptr;
  const float t = 960.0f / 2048.0f;
  double sides[4] = {}, relative[2] = {}, relativeAbs[2] = {};
  int photos = 0, pairs = 0;
  for (int seed = firstSeed; seed < firstSeed + count; ++seed) {
    double shift[2][2] = {};
    bool both = true;
    for (int turned = 0; turned < 2; ++turned) {
      testsupport::CardRenderOptions options;
      options.seed = static_cast<uint32_t>(seed);
      options.upsideDown = turned == 1;
      options.heldOutFont = std::getenv("PAGE_ALIGNMENT_HELD_OUT") != nullptr;
      const testsupport::RenderedCard card = testsupport::RenderCard(options);
      std::vector<uint8_t> preview = card.preview;
      int rows = testsupport::kPreviewRows, cols = testsupport::kPreviewCols;
      cardCornerPoints corners{};
      testing::internal::CaptureStdout();
      const int found = DetectCardCorners(preview.data(), &rows, &cols, &corners);
      testing::internal::GetCapturedStdout();
      if (found != 1) {
        std::printf("seed %d %s: no card found\n", seed, turned ? "turned " : "upright");
        both = false;
        continue;
      }
      if (refine) RefineCardSides(card.preview.data(), rows, cols, 0u, &corners);
      // The card's corner pixels at preview pixel centres.
      float c[8];
      for (int k = 0; k < 8; ++k) c[k] = card.corners[k] + 0.5f * t - 0.5f;
      if (truthCorners) std::copy(c, c + 8, corners.v);
      const float* f = corners.v;
      const double out[4] = {((c[1] + c[3]) - (f[1] + f[3])) / 2, ((f[2] + f[4]) - (c[2] + c[4])) / 2,
                             ((f[5] + f[7]) - (c[5] + c[7])) / 2, ((c[0] + c[6]) - (f[0] + f[6])) / 2};
      for (int k = 0; k < 4; ++k) sides[k] += out[k];
      ++photos;

      std::vector<uint8_t> image = card.grey;
      image.resize(std::max<size_t>(image.size(), 1536000));
      const float factor = static_cast<float>(testsupport::kPhotoRows) / testsupport::kPreviewRows;
      cardCornerPoints quad;
      for (int k = 0; k < 8; ++k) quad.v[k] = centres ? (f[k] + 0.5f) * factor - 0.5f : f[k] * factor;
      ASSERT_EQ(WarpPerspective(image.data(), testsupport::kPhotoRows, testsupport::kPhotoCols, &quad, 960, 1600), 1);
      std::vector<uint8_t> page(image.begin(), image.begin() + 1536000);
      const int boxes[4][4] = {{40, 800, 40, 480}, {800, 1560, 40, 480}, {40, 800, 480, 920}, {800, 1560, 480, 920}};
      double q[4][2];
      for (int b = 0; b < 4; ++b)
        BestShift(page, card.expectedPage, boxes[b][0], boxes[b][1], boxes[b][2], boxes[b][3], &q[b][0], &q[b][1]);
      for (int a = 0; a < 2; ++a) shift[turned][a] = (q[0][a] + q[1][a] + q[2][a] + q[3][a]) / 4;
      std::printf("seed %d %s: sides out top %.2f right %.2f bottom %.2f left %.2f | page shift %.2f %.2f "
                  "(quarters %.1f,%.1f %.1f,%.1f %.1f,%.1f %.1f,%.1f)\n",
                  seed, turned ? "turned " : "upright", out[0], out[1], out[2], out[3], shift[turned][0],
                  shift[turned][1], q[0][0], q[0][1], q[1][0], q[1][1], q[2][0], q[2][1], q[3][0], q[3][1]);
    }
    if (!both) continue;
    // The turned page reversed end to end lies at minus its own shift.
    const double rel[2] = {shift[0][0] + shift[1][0], shift[0][1] + shift[1][1]};
    std::printf("seed %d: upright page against the turned page reversed %.2f %.2f\n", seed, rel[0], rel[1]);
    for (int a = 0; a < 2; ++a) relative[a] += rel[a], relativeAbs[a] += std::fabs(rel[a]);
    ++pairs;
  }
  if (photos > 0)
    std::printf("mean outward offset top %.2f right %.2f bottom %.2f left %.2f\n", sides[0] / photos,
                sides[1] / photos, sides[2] / photos, sides[3] / photos);
  if (pairs > 0)
    std::printf("upright against turned: mean %.2f %.2f, mean size %.2f %.2f page pixels\n", relative[0] / pairs,
                relative[1] / pairs, relativeAbs[0] / pairs, relativeAbs[1] / pairs);
}

}  // namespace
}  // namespace engine
