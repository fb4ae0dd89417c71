#include "kit/dh_warp_view.h"

#include <cmath>
#include <utility>

#include "platform/foundation/debug_log.h"
#include "platform/ui/layer.h"

namespace kit {

namespace {

constexpr int kUnknowns = 8;
constexpr int kColumns = kUnknowns + 1;

}  // namespace

DHWarpView::DHWarpView(const platform::Rect& frame) : View(frame), baseSize(frame.size) {}

void DHWarpView::warp() {
  const double w = bounds().size.width;
  const double h = bounds().size.height;
  platform::ui::Layer& layer = this->layer();
  if (layer.anchorPoint().x != 0 || layer.anchorPoint().y != 0) {
    // Transforms act about the top-left corner; the view stays in place.
    const platform::Rect kept = frame();
    layer.setAnchorPoint({0, 0});
    setFrame(kept);
  }
  const platform::Transform3D m =
      homographyMatrixFromSource({topLeft, topRight, bottomRight, bottomLeft}, {{{0, 0}, {w, 0}, {w, h}, {0, h}}});

  // The animation reports to this view while the view lives.
  std::shared_ptr<platform::ui::AnimationDelegate> self(shared_from_this(), this);
  auto move = std::make_shared<platform::ui::BasicAnimation>("transform");
  move->fromValue = platform::Transform3DIdentity();
  move->toValue = m;
  move->timingFunction = "linear";
  move->delegate = self;
  auto group = std::make_shared<platform::ui::AnimationGroup>();
  group->animations = {move};
  group->duration = kWarpAnimationDuration;
  group->delegate = self;
  platform::DebugLog("warp frame " + platform::RectToString(frame()));
  layer.addAnimation(group);
  // The model value: the picture stays transformed after the animation.
  layer.setTransform(m);
}

platform::Transform3D DHWarpView::homographyMatrixFromSource(const std::array<platform::Point, 4>& source,
                                                             const std::array<platform::Point, 4>& destination) {
  float a[kUnknowns][kColumns];
  for (int k = 0; k < 4; ++k) {
    const double x = source[k].x, y = source[k].y;
    const double X = destination[k].x, Y = destination[k].y;
    const double even[kColumns] = {-x, -y, -1, 0, 0, 0, x * X, y * X, -X};
    const double odd[kColumns] = {0, 0, 0, -x, -y, -1, x * Y, y * Y, -Y};
    for (int c = 0; c < kColumns; ++c) {
      a[2 * k][c] = static_cast<float>(even[c]);
      a[2 * k + 1][c] = static_cast<float>(odd[c]);
    }
  }
  getGaussianElimination(&a[0][0], kColumns);
  double hcoef[kUnknowns];
  for (int r = 0; r < kUnknowns; ++r) hcoef[r] = a[r][kColumns - 1];

  platform::Transform3D m;
  m.m11 = hcoef[0], m.m12 = hcoef[3], m.m13 = 0, m.m14 = hcoef[6];
  m.m21 = hcoef[1], m.m22 = hcoef[4], m.m23 = 0, m.m24 = hcoef[7];
  m.m31 = 0, m.m32 = 0, m.m33 = 1, m.m34 = 0;
  m.m41 = hcoef[2], m.m42 = hcoef[5], m.m43 = 0, m.m44 = 1;
  return m;
}

void DHWarpView::getGaussianElimination(float* matrix, int count) {
  if (matrix == nullptr || count < 2) return;
  const int n = count;
  const int rows = n - 1;
  auto at = [&](int r, int c) -> float& { return matrix[r * n + c]; };

  // Forward elimination with partial pivoting.
  for (int i = 0, j = 0; j < rows && i < n; ++i) {
    int best = j;
    for (int r = j + 1; r < rows; ++r) {
      if (std::fabs(at(r, i)) > std::fabs(at(best, i))) best = r;
    }
    const float pivot = at(best, i);
    if (pivot == 0) continue;  // nothing to eliminate in this column
    if (best != j) {
      for (int c = 0; c < n; ++c) std::swap(at(best, c), at(j, c));
    }
    for (int c = 0; c < n; ++c) at(j, c) /= pivot;
    for (int r = j + 1; r < rows; ++r) {
      const float factor = at(r, i);
      for (int c = 0; c < n; ++c) at(r, c) -= factor * at(j, c);
    }
    ++j;
  }
  // Back substitution, every diagonal entry taken as 1.
  for (int r = n - 3; r >= 0; --r) {
    for (int k = r + 1; k <= n - 2; ++k) at(r, n - 1) -= at(r, k) * at(k, n - 1);
  }
}

void DHWarpView::animationDidStart(const platform::ui::Animation& /*animation*/) {
  if (auto d = delegate.lock()) d->animationStart();
}

void DHWarpView::animationDidStop(const platform::ui::Animation& /*animation*/, bool finished) {
  // An animation cut short (removed, or its layer left the window) still
  // ends the warp: the run screen waits for this end before it finishes.
  platform::DebugLogf("warp animation stopped, finished = %d", finished ? 1 : 0);
  if (auto d = delegate.lock()) d->animationStop();
}

}  // namespace kit
