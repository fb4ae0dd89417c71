/*
 * Draws the focus mark and runs its timed pulse. startIndicatorAnimation shows the layer and adds
 * an animation group with the layer as delegate; the group's end comes back through
 * animationDidStop, which hides the layer again.
 */
#include "kit/my_camera_layer.h"

#include <cmath>

#include "platform/foundation/debug_log.h"
#include "platform/foundation/path.h"

namespace kit {

namespace ui = platform::ui;

void MyCameraLayer::drawInContext(platform::BitmapContext& ctx) {
  platform::Rect clip = ctx.clipBoundingBox();
  double w = clip.size.width, h = clip.size.height;
  // The width alone sets the length of all four ticks: a box 60 wide gets ticks of 10, vertical
  // ones included.
  double t = static_cast<float>(w / 6);
  platform::Path path;
  auto line = [&](platform::Point a, platform::Point b) {
    path.moveTo(a);
    path.lineTo(b);
  };
  line({0, h / 2}, {t, h / 2});
  line({w / 2, h}, {w / 2, h - t});
  line({w, h / 2}, {w - t, h / 2});
  line({w / 2, 0}, {w / 2, t});
  path.closePath();
  platform::StrokePath(ctx, path, platform::WhiteColor(), 1);
}

void MyCameraLayer::startIndicatorAnimation() {
  setHidden(false);
  // The old pulse goes first, so another tap starts from the beginning. Its stop counts as
  // unfinished and does not hide the box.
  removeAnimation("cameraAnimation");
  auto scale = std::make_shared<ui::BasicAnimation>("transform.scale");
  scale->fromValue = 1.05;
  scale->toValue = 0.95;
  scale->duration = 0.8;
  scale->repeatCount = 3;
  auto group = std::make_shared<ui::AnimationGroup>();
  group->animations = {scale};
  // Three runs of 0.8 s take 2.4 s; the group lasts 5.4 s, so the box stays for about 3 s more.
  // The delegate sits on the group, so hiding waits for its end.
  group->duration = 5.4;
  group->timingFunction = "easeInEaseOut";
  group->removedOnCompletion = true;
  group->delegate = std::static_pointer_cast<MyCameraLayer>(shared_from_this());
  addAnimation(group, "cameraAnimation");
}

void MyCameraLayer::animationDidStop(const ui::Animation& /*animation*/, bool finished) {
  platform::DebugLog("animationDidStop, flag = " + std::to_string(finished ? 1 : 0));
  if (finished) setHidden(true);
}

}  // namespace kit
