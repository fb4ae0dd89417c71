// DHWarpView: the photo of a card in a layer, turned by a perspective
// transform until the card's four corners sit on the view's four corners.
//
//   warp                                   animates identity -> M over 1 s
//   homographyMatrixFromSource()           the 4 x 4 layer transform M
//   getGaussianElimination()               solves the 8 x 9 system in place
#pragma once

#include <array>
#include <memory>

#include "platform/foundation/geometry.h"
#include "platform/ui/animation.h"
#include "platform/ui/view.h"

namespace kit {

// What the holder of a warp view hears of its animation.
class wrapAnimationStopDelegate {
 public:
  virtual ~wrapAnimationStopDelegate() = default;
  virtual void animationStart() {}
  virtual void animationStop() {}
};

// Seconds the perspective animation takes.
inline constexpr double kWarpAnimationDuration = 1.0;

class DHWarpView : public platform::ui::View, public platform::ui::AnimationDelegate {
 public:
  explicit DHWarpView(const platform::Rect& frame = {});
  std::string className() const override { return "DHWarpView"; }

  std::weak_ptr<wrapAnimationStopDelegate> delegate;
  platform::Size baseSize;  // the size given at creation
  platform::Point topLeft, topRight, bottomRight, bottomLeft;  // the card's corners, view coordinates

  // Animates the layer's transform from the identity to the map that puts
  // the four corners on the view's corners (linear, 1 s) and keeps that map
  // as the layer's transform. Transforms act about the view's top-left
  // corner from the first warp on; the view's frame stays where it was.
  void warp();

  // The layer transform (row vectors: (x, y, 0, 1) times M) that maps each
  // source point onto its destination after the perspective divide. A
  // degenerate source (three points on a line) gives whatever the solvable
  // rows give; it never fails.
  static platform::Transform3D homographyMatrixFromSource(const std::array<platform::Point, 4>& source,
                                                          const std::array<platform::Point, 4>& destination);

  // Solves the (count - 1) x count augmented system `matrix` (row-major) in
  // place by elimination with partial pivoting; the last column then holds
  // the solution. A zero pivot column is skipped.
  // REQUIRES: count >= 2 and matrix holds (count - 1) * count floats.
  static void getGaussianElimination(float* matrix, int count);

  // AnimationDelegate: the start, and the end (finished or cut short, so
  // that the holder never waits for a warp that will not finish).
  void animationDidStart(const platform::ui::Animation& animation) override;
  void animationDidStop(const platform::ui::Animation& animation, bool finished) override;
};

}  // namespace kit
