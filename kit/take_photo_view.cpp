/*
 * Builds the camera view's stack and keeps its four corner marks and four arrow layers in step
 * with the layout and the state of the shot. Make creates the subviews; each layout pass then
 * sizes them and runs createArrowIndicator, which places the marks and makes the arrows on its
 * first full run. startAnimation therefore has nothing to pulse until that has happened, and
 * stopAnimation ends the pulse. The takeCardImage_ flag gates both the placing and the pulse.
 */
#include "kit/take_photo_view.h"

#include <optional>

#include "kit/kit_resources.h"
#include "platform/foundation/debug_log.h"
#include "platform/ui/animation.h"
#include "platform/ui/screen.h"

namespace kit {

namespace ui = platform::ui;
using platform::Point;
using platform::Rect;

namespace {

constexpr double kMarkSize = 45;

struct MarkPlaces {
  double left, right, top, bottom;
};

// The marks' places by screen height; nullopt leaves the frames as they are.
std::optional<MarkPlaces> PlacesForHeight(float h) {
  // A 480 high screen takes the first row, 568 exactly the second, 600 none, 667 the third, 736
  // and up the last. left and right are the marks' origins, so with a 45 wide mark the third row
  // spans 38 to 337, which leaves 38 on each side of a 375 wide screen.
  if (h < 568) return MarkPlaces{33, 244, 14, 369};
  if (h == 568) return MarkPlaces{33, 244, 57, 412};
  if (h < 667) return std::nullopt;
  if (h < 736) return MarkPlaces{38, 292, 67, 500};
  return MarkPlaces{41, 328, 75, 562};
}

}  // namespace

std::shared_ptr<TakePhotoView> TakePhotoView::Make() {
  auto view = std::make_shared<TakePhotoView>();
  view->initSubControls();
  return view;
}

TakePhotoView::~TakePhotoView() { platform::DebugLog("take photo view  released"); }

void TakePhotoView::initSubControls() {
  cameraView = std::make_shared<ui::View>();
  controlView = std::make_shared<ui::View>();
  leftBottomImageView = std::make_shared<ui::ImageView>();
  leftTopImageView = std::make_shared<ui::ImageView>();
  rightTopImageView = std::make_shared<ui::ImageView>();
  rightBottomImageView = std::make_shared<ui::ImageView>();
  for (const auto& mark : {leftBottomImageView, leftTopImageView, rightTopImageView, rightBottomImageView}) {
    controlView->addSubview(mark);
  }
  staticCameraImageView = std::make_shared<ui::ImageView>(globalFunction::loadRecognizeImage("is_camera_static_iris.jpg"));
  // Added after the marks, so the iris picture covers them while it is opaque.
  controlView->addSubview(staticCameraImageView);
  addSubview(cameraView);
  addSubview(controlView);
}

ui::LayerRef TakePhotoView::getLayer() {
  // Each call adds another layer; createArrowIndicator therefore asks for one only while an arrow
  // field is empty.
  auto layer = std::make_shared<ui::Layer>();
  layer->setBorderColor(platform::WhiteColor());
  layer->setBackgroundColor(platform::ClearColor());
  layer->setBorderWidth(0);
  layer->needsDisplayOnBoundsChange = true;
  layer->setHidden(true);
  this->layer().addSublayer(layer);
  return layer;
}

Point TakePhotoView::getLeftTopImagePosition() const {
  // The camera screen hangs its flash button on this point, so the marks need their places first.
  return leftTopImageView ? leftTopImageView->frame().origin : Point{};
}

void TakePhotoView::createArrowIndicator() {
  if (!takeCardImage_ || !controlView) return;
  cameraView->setFrame(bounds());
  controlView->setFrame(bounds());
  platform::DebugLog("createArrowIndicator,self.bounds = " + platform::RectToString(bounds()));
  if (auto backdrop = controlView->viewWithTag(1000)) backdrop->setFrame(controlView->bounds());
  if (auto places = PlacesForHeight(static_cast<float>(ui::MainScreenBounds().size.height))) {
    leftTopImageView->setFrame({{places->left, places->top}, {kMarkSize, kMarkSize}});
    rightTopImageView->setFrame({{places->right, places->top}, {kMarkSize, kMarkSize}});
    leftBottomImageView->setFrame({{places->left, places->bottom}, {kMarkSize, kMarkSize}});
    rightBottomImageView->setFrame({{places->right, places->bottom}, {kMarkSize, kMarkSize}});
  }
  // Holds the address of the arrow field, not a copy, so the loop can fill an empty one in place.
  struct Arrow {
    ui::LayerRef* layer;
    const std::shared_ptr<ui::ImageView>* mark;
    double dx, dy;
    const char* picture;
  };
  // The offsets move each arrow 2 points in toward the card: a top left mark at (33, 14) puts its
  // arrow at (35, 16), a bottom right one at (244, 369) at (242, 367).
  for (const Arrow& arrow : {Arrow{&pLeftTopArrow, &leftTopImageView, 2, 2, "left_top_arrow_focusing.png"},
                             Arrow{&pLeftBottomArrow, &leftBottomImageView, 2, -2, "left_bottom_arrow_focusing.png"},
                             Arrow{&pRightTopArrow, &rightTopImageView, -2, 2, "right_top_arrow_focusing.png"},
                             Arrow{&pRightBottomArrow, &rightBottomImageView, -2, -2,
                                   "right_bottom_arrow_focusing.png"}}) {
    if (!*arrow.layer) *arrow.layer = getLayer();
    Rect mark = (*arrow.mark)->frame();
    (*arrow.layer)->setFrame({{mark.origin.x + arrow.dx, mark.origin.y + arrow.dy}, mark.size});
    (*arrow.layer)->setContents(globalFunction::loadRecognizeImage(arrow.picture));
  }
  leftTopImageView->setImage(globalFunction::loadRecognizeImage("left_top_focusing.png"));
  leftBottomImageView->setImage(globalFunction::loadRecognizeImage("leftt_bottom_focusing.png"));
  rightBottomImageView->setImage(globalFunction::loadRecognizeImage("right_bottom_focusing.png"));
  rightTopImageView->setImage(globalFunction::loadRecognizeImage("right_top_focusing.png"));
}

void TakePhotoView::layoutSubviews() {
  if (controlView) {
    controlView->setFrame(bounds());
    if (auto backdrop = controlView->viewWithTag(kCameraBackdropTag)) backdrop->setFrame(bounds());
    cameraView->setFrame(bounds());
    staticCameraImageView->setFrame(controlView->bounds());
  }
  createArrowIndicator();
  View::layoutSubviews();
}

void TakePhotoView::startAnimation() {
  // One arrow stands for all four, since createArrowIndicator makes them in the same pass.
  if (!takeCardImage_ || !pLeftTopArrow) return;
  struct Pulse {
    const ui::LayerRef& layer;
    double dx, dy;
  };
  for (const Pulse& pulse : {Pulse{pLeftTopArrow, -5, -5}, Pulse{pRightTopArrow, 5, -5},
                             Pulse{pRightBottomArrow, 5, 5}, Pulse{pLeftBottomArrow, -5, 5}}) {
    pulse.layer->setHidden(false);
    Point p = pulse.layer->position();
    AddAnimationForLayer(*pulse.layer, {p.x + pulse.dx, p.y + pulse.dy});
  }
}

void TakePhotoView::AddAnimationForLayer(ui::Layer& layer, const Point& to) {
  // The layer's own position is left alone: the move starts there, goes to the target in 0.2 s and
  // back in another 0.2, and removing it leaves the arrow at rest in its frame.
  auto move = std::make_shared<ui::BasicAnimation>("position");
  move->toValue = to;
  move->duration = 0.2;
  move->fillMode = ui::Animation::FillMode::kForwards;
  move->autoreverses = true;
  move->repeatCount = ui::kRepeatForever;
  layer.addAnimation(move, "position");
}

void TakePhotoView::stopAnimation() {
  for (const auto& arrow : {pLeftTopArrow, pRightTopArrow, pLeftBottomArrow, pRightBottomArrow}) {
    // No arrow exists before the first layout that gets through createArrowIndicator, and a stop
    // may come earlier.
    if (!arrow) continue;
    arrow->removeAllAnimations();
    arrow->setHidden(true);
  }
  if (leftTopImageView) {
    leftTopImageView->setImage(globalFunction::loadRecognizeImage("left_top_focused.png"));
    leftBottomImageView->setImage(globalFunction::loadRecognizeImage("leftt_bottom_focused.png"));
    rightBottomImageView->setImage(globalFunction::loadRecognizeImage("right_bottom_focused.png"));
    rightTopImageView->setImage(globalFunction::loadRecognizeImage("right_top_focused.png"));
  }
  setNeedsDisplay();
}

void TakePhotoView::setTakeCardImage(bool take) {
  takeCardImage_ = take;
  // true ends here and unhides nothing; marks and arrows hidden by an earlier false stay so until
  // something else shows them.
  if (take) return;
  for (const auto& mark : {leftTopImageView, rightTopImageView, leftBottomImageView, rightBottomImageView}) {
    if (mark) mark->setHidden(true);
  }
  for (const auto& arrow : {pLeftTopArrow, pRightTopArrow, pLeftBottomArrow, pRightBottomArrow}) {
    if (arrow) arrow->setHidden(true);
  }
}

}  // namespace kit
