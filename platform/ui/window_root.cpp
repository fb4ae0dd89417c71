// Windows' root screens, and the layout pass over the screens that show.
#include "platform/ui/navigation_controller.h"
#include "platform/ui/view_controller.h"
#include "platform/ui/window.h"

namespace platform::ui {

namespace {

// If A presents B and B presents C, the result is C; null gives null.
ViewControllerRef TopPresented(ViewControllerRef vc) {
  while (vc && vc->presentedViewController()) vc = vc->presentedViewController();
  return vc;
}

void LayoutTree(const ViewControllerRef& vc) {
  // A screen whose view is not loaded is skipped together with everything below it.
  if (!vc || !vc->isViewLoaded()) return;
  if (auto nav = std::dynamic_pointer_cast<NavigationController>(vc)) nav->layoutStack();
  vc->layoutViewIfNeeded();
  for (auto& child : vc->appearanceChildren()) LayoutTree(child);
  if (auto p = vc->presentedViewController()) LayoutTree(p);
}

}  // namespace

void Window::setRootViewController(std::shared_ptr<ViewController> root) {
  if (root_ == root) return;
  bool visible = !isHidden();
  if (auto old = root_) {
    // The topmost presented screen is the one that hears it disappears, since it covers the root.
    // Both views are taken out, but only where this window is their direct superview.
    auto shown = TopPresented(old);
    if (visible) shown->beginAppearanceTransition(false, false);
    if (shown->isViewLoaded() && shown->view()->superview().get() == this) shown->view()->removeFromSuperview();
    if (old->isViewLoaded() && old->view()->superview().get() == this) old->view()->removeFromSuperview();
    if (visible) shown->endAppearanceTransition();
  }
  root_ = std::move(root);
  if (!root_) return;
  ViewRef v = root_->view();
  v->setFrame(bounds());
  // Index 0 puts the root's view behind the window's other subviews.
  insertSubview(v, 0);
  if (visible) {
    root_->beginAppearanceTransition(true, false);
    // Layout runs between the two appearance calls, so the view has its size by the time it has
    // appeared. A hidden window leaves this to rootVisibilityChanged.
    LayoutTree(root_);
    root_->endAppearanceTransition();
  }
}

void Window::rootVisibilityChanged(bool visible) {
  auto shown = TopPresented(root_);
  if (!shown) return;
  shown->beginAppearanceTransition(visible, false);
  // Starts at the root, not at the topmost screen, so covered screens are laid out as well.
  if (visible) LayoutTree(root_);
  shown->endAppearanceTransition();
}

void LayoutVisibleScreens() {
  for (auto& w : VisibleWindows()) {
    LayoutTree(w->rootViewController());
    w->layoutIfNeeded();
  }
}

}  // namespace platform::ui
