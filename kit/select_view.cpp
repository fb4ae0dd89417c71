/*
 * Nests a warp view inside a clipping mask view, shows the photo as the warp view's layer content,
 * and passes sizing and warp events to a weakly held delegate. Make has to build the view, because
 * the constructor alone leaves both inner views null.
 */
#include "kit/select_view.h"

#include "platform/ui/screen.h"

namespace kit {

std::shared_ptr<SelectView> SelectView::Make(const platform::Rect& frame, platform::ImageRef photo) {
  auto view = std::make_shared<SelectView>(frame);
  const platform::Rect inside = view->bounds();
  view->dhWrapView = std::make_shared<DHWarpView>(inside);
  view->dhWrapView->setBackgroundColor(platform::BlackColor());
  if (photo != nullptr) view->displayImage = std::move(photo);
  // shared_from_this needs an owning shared_ptr, so this wiring cannot move into the constructor.
  view->dhWrapView->delegate = std::static_pointer_cast<SelectView>(view->shared_from_this());
  view->maskView = std::make_shared<platform::ui::View>(inside);
  view->maskView->addSubview(view->dhWrapView);
  view->maskView->setClipsToBounds(true);
  view->addSubview(view->maskView);
  return view;
}

SelectView::SelectView(const platform::Rect& frame) : View(frame) {}

void SelectView::onMove2Window() {
  if (dhWrapView != nullptr) dhWrapView->layer().setContents(displayImage);
}

void SelectView::sizeCard(const platform::Size& size) {
  if (maskView == nullptr || dhWrapView == nullptr) return;
  // Both inner views take the same size, and the mask view is then centred; the warp view keeps
  // its origin inside the mask.
  maskView->setFrame({maskView->frame().origin, size});
  dhWrapView->setFrame({dhWrapView->frame().origin, size});
  maskView->setCenter({bounds().size.width / 2, bounds().size.height / 2});
}

void SelectView::setImageCardViewSize() {
  const double w = platform::ui::MainScreenBounds().size.width;
  // A 375-point screen gives 375 x 225. The delegate is called before this method returns, with no
  // animation in between.
  sizeCard(w > 320 ? platform::Size{w, w / 320 * 192} : platform::Size{320, 192});
  if (auto d = delegate.lock()) d->didCardViewResizeAnimationStop(*this);
}

void SelectView::restoreImagePreViewSize() { sizeCard({480, 360}); }

void SelectView::layoutSubviews() { setNeedsDisplay(); }

void SelectView::animationStop() {
  if (auto d = delegate.lock()) d->didAnimationStop(*this);
}

}  // namespace kit
