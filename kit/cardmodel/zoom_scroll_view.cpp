/*
 * Shows a card picture in a scroll view that acts as its own delegate and zooms a fixed-size root
 * view. Make has to finish the construction, because the delegate link and the double tap need a
 * shared pointer to the view. Double taps and startAnimation only ask the scroll view to zoom; the
 * delegate methods then keep the root centred and pass on the end of the zoom.
 */
#include "kit/cardmodel/zoom_scroll_view.h"

#include <algorithm>

#include "kit/cardmodel/kit_picture_size.h"
#include "kit/kit_resources.h"

namespace kit {

namespace ui = platform::ui;

namespace {
constexpr double kRootWidth = 320, kRootHeight = 192;
}  // namespace

std::shared_ptr<MRZoomScrollView> MRZoomScrollView::Make(const platform::Rect& frame) {
  auto view = std::make_shared<MRZoomScrollView>(frame);
  view->delegate = std::static_pointer_cast<ui::ScrollViewDelegate>(view);
  // Repeats the constructor's call, this time with the delegate in place.
  view->setZoomScale(view->minScale_, false);
  auto tap = std::make_shared<ui::TapGestureRecognizer>();
  tap->numberOfTapsRequired = 2;
  // The view owns the image view, which carries the recognizer, so a strong capture would form a
  // cycle and the view would never be freed.
  std::weak_ptr<MRZoomScrollView> weak = view;
  tap->addAction([weak](ui::GestureRecognizer& g) {
    auto self = weak.lock();
    if (self && g.state() == ui::GestureState::kEnded) self->zoomAboutPoint(g.locationInView(g.view().get()));
  });
  view->imageView_->addGestureRecognizer(tap);
  return view;
}

MRZoomScrollView::MRZoomScrollView(const platform::Rect& frame) : ScrollView(frame) {
  root_ = std::make_shared<ui::View>(platform::Rect{{0, 0}, {kRootWidth, kRootHeight}});
  imageView_ = std::make_shared<ui::ImageView>(platform::Rect{{0, 0}, {kRootWidth, kRootHeight}});
  // The double tap is attached to this view, so it has to accept touches.
  imageView_->setUserInteractionEnabled(true);
  root_->addSubview(imageView_);
  addSubview(root_);
  setContentSize({kRootWidth, kRootHeight});
  const float w = static_cast<float>(frame.size.width);
  const float h = static_cast<float>(frame.size.height);
  // The smaller ratio lets the whole root fit: a 320 x 96 view gives min(1, 0.5) = 0.5.
  minScale_ = std::min(w / static_cast<float>(kRootWidth), h / static_cast<float>(kRootHeight));
  // A view without width or height would zoom to nothing: keep a usable scale.
  if (!(minScale_ > 0)) minScale_ = 1;
  maximumZoomScale = kMaxScale;
  minimumZoomScale = minScale_;
  setZoomScale(minScale_, false);
}

std::shared_ptr<MRZoomScrollView> MRZoomScrollView::createZoomScrollView(ui::ViewRef* container,
                                                                          const platform::Rect& frame) {
  if (container == nullptr) return nullptr;
  platform::ImageRef background = globalFunction::loadRecognizeImage("editcardimagebk");
  platform::ImageRef line = globalFunction::loadRecognizeImage("cardimagedisplayseperatorline");
  const double bh = KitPictureSize(background).height;
  const double lh = KitPictureSize(line).height;
  const double w = frame.size.width;
  auto box = std::make_shared<ui::View>(platform::Rect{{frame.origin.x + w, frame.origin.y}, {w, bh + lh}});
  auto backgroundView = std::make_shared<ui::ImageView>(platform::Rect{{0, 0}, {w, bh}});
  backgroundView->setImage(background);
  auto lineView = std::make_shared<ui::ImageView>(platform::Rect{{0, bh}, {w, lh}});
  lineView->setImage(line);
  // Covers the background picture only, not the line below it. If that picture is missing, bh is 0
  // and the smallest scale falls back to 1.
  auto zoom = Make({{0, 0}, {w, bh}});
  zoom->showsHorizontalScrollIndicator = false;
  zoom->showsVerticalScrollIndicator = false;
  box->addSubview(backgroundView);
  box->addSubview(lineView);
  box->addSubview(zoom);
  *container = box;
  return zoom;
}

void MRZoomScrollView::setDisplayImage(platform::ImageRef image) {
  displayImage_ = std::move(image);
  // A null image clears only the stored one; the image view keeps what it was showing.
  if (displayImage_) {
    imageView_->setImage(displayImage_);
    imageView_->setHidden(false);
  }
}

void MRZoomScrollView::setEditCard(std::shared_ptr<cardContent> card) {
  editCard_ = std::move(card);
  // A null card does not bring the image view back; setDisplayImage with a picture does.
  if (editCard_) imageView_->setHidden(true);
}

void MRZoomScrollView::startAnimation(bool zoomIn) { setZoomScale(zoomIn ? kMaxScale : minScale_, true); }

void MRZoomScrollView::zoomAboutPoint(const platform::Point& point) {
  const float s = static_cast<float>(zoomScale()) * 1.5f;
  if (!(s > 0)) return;
  // The visible area at the new scale: a 320 x 192 view at scale 1 gets s 1.5 and asks for about
  // 213 x 128 around the point. The test above keeps s from being a zero divisor.
  const double w = frame().size.width / s;
  const double h = frame().size.height / s;
  zoomToRect({{point.x - w / 2, point.y - h / 2}, {w, h}}, true);
}

ui::ViewRef MRZoomScrollView::viewForZoomingInScrollView(ui::ScrollView& /*scrollView*/) { return root_; }

void MRZoomScrollView::scrollViewDidZoom(ui::ScrollView& /*scrollView*/) {
  const platform::Size content = contentSize();
  const platform::Size size = bounds().size;
  // On an axis where the content is smaller than the view, the root is centred in the view,
  // otherwise in the content. Content 192 high in a view of 240 gets y 120, which leaves 24 points
  // above and below.
  const double x = content.width > size.width ? content.width / 2 : size.width / 2;
  const double y = content.height > size.height ? content.height / 2 : size.height / 2;
  root_->setCenter({x, y});
}

void MRZoomScrollView::scrollViewDidEndZooming(ui::ScrollView& /*scrollView*/, ui::View* /*view*/, double scale) {
  // Settles on the final scale without animation before the delegate hears that the zoom is done.
  setZoomScale(scale, false);
  if (auto d = animationDelegate()) d->onAnimationDone();
}

}  // namespace kit
