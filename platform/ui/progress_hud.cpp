/*
 * Shows a box of spinner and texts centred on an overlay, and hides it at once, after a fade,
 * after a delay or when a worker's task ends. Those ways of hiding meet in finishHide, which stops
 * the spinner, removes or hides the overlay and tells the delegate. hideGeneration_ ties the
 * pending callbacks to the state they were made in: show and hide raise it, and a callback holding
 * an older number does nothing. The static helpers build on the same show and hide calls.
 */
#include "platform/ui/progress_hud.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/main_loop.h"
#include "platform/foundation/worker_thread.h"

namespace platform::ui {

namespace {

constexpr double kMargin = 20, kPadding = 4, kSpinnerSize = 37;

}  // namespace

ProgressHUD::ProgressHUD(const ViewRef& view) : View(view ? view->bounds() : Rect{}) {
  setAutoresizingMask(kFlexibleWidth | kFlexibleHeight);
  box_ = std::make_shared<View>();
  box_->setBackgroundColor(MakeWhite(0, 0.8));
  box_->layer().setCornerRadius(10);
  spinner_ = std::make_shared<ActivityIndicator>(ActivityIndicatorStyle::kWhiteLarge);
  label_ = std::make_shared<Label>();
  label_->setFont(Font::BoldSystemFont(16));
  label_->setTextColor(WhiteColor());
  label_->setTextAlignment(TextAlignment::kCenter);
  details_ = std::make_shared<Label>();
  details_->setFont(Font::BoldSystemFont(12));
  details_->setTextColor(WhiteColor());
  details_->setTextAlignment(TextAlignment::kCenter);
  details_->setNumberOfLines(0);
  for (const ViewRef& part : {ViewRef(spinner_), ViewRef(label_), ViewRef(details_)}) box_->addSubview(part);
  setHidden(true);
}

// The box joins the tree here rather than in the constructor, where the
// overlay cannot yet be its superview.
void ProgressHUD::attachParts() {
  // Called from several places, so it adds the box only when it is not already in this overlay.
  if (box_->superview().get() != this) addSubview(box_);
}

void ProgressHUD::didMoveToSuperview() { attachParts(); }

void ProgressHUD::setMode(ProgressHUDMode mode) {
  mode_ = mode;
  setNeedsLayout();
}

void ProgressHUD::setLabelText(const std::string& text) {
  labelText_ = text;
  label_->setText(text);
  setNeedsLayout();
}

void ProgressHUD::setDetailsLabelText(const std::string& text) {
  detailsText_ = text;
  details_->setText(text);
  setNeedsLayout();
}

Rect ProgressHUD::boxFrame() {
  // Runs any pending layout first, so the frame reflects texts or sizes set just before.
  layoutIfNeeded();
  return box_->frame();
}

void ProgressHUD::layoutSubviews() {
  attachParts();
  Rect b = bounds();
  // Four margins are taken off, one outside and one inside the box on each side: in a view 320
  // wide, text gets at most 240.
  double maxWidth = std::max(0.0, b.size.width - 4 * kMargin);
  bool spinning = mode_ == ProgressHUDMode::kIndeterminate;
  Size labelSize = labelText_.empty() ? Size{} : label_->sizeThatFits({maxWidth, 1e6});
  labelSize.width = std::min(labelSize.width, maxWidth);
  Size detailsSize = detailsText_.empty() ? Size{} : details_->sizeThatFits({maxWidth, 1e6});
  detailsSize.width = std::min(detailsSize.width, maxWidth);

  double contentWidth = std::max({spinning ? kSpinnerSize : 0.0, labelSize.width, detailsSize.width});
  double contentHeight = 0;
  // Padding goes only between parts that have height. A spinner of 37 and a label 20 high give 37
  // + 4 + 20 = 61, and the box is then 101 high with its margins.
  auto stack = [&contentHeight](double h) {
    if (h <= 0) return;
    if (contentHeight > 0) contentHeight += kPadding;
    contentHeight += h;
  };
  stack(spinning ? kSpinnerSize : 0);
  stack(labelSize.height);
  stack(detailsSize.height);
  double width = std::ceil(std::max(contentWidth + 2 * kMargin, minSize_.width));
  double height = std::ceil(std::max(contentHeight + 2 * kMargin, minSize_.height));
  box_->setFrame(MakeRect(std::round((b.size.width - width) / 2), std::round((b.size.height - height) / 2), width, height));

  // Centres the content when minSize_ makes the box taller than needed. In the 101 high box the
  // spinner starts at 20 and the label at 20 + 37 + 4 = 61.
  double y = std::round((height - contentHeight) / 2);
  auto place = [&y, width](View& part, const Size& size, bool shown) {
    part.setHidden(!shown);
    if (!shown) return;
    part.setFrame(MakeRect(std::round((width - size.width) / 2), y, size.width, size.height));
    y += size.height + kPadding;
  };
  // The order and spacing here must match the stack calls above, or the parts would not fill the
  // height worked out for them.
  place(*spinner_, {kSpinnerSize, kSpinnerSize}, spinning);
  place(*label_, labelSize, !labelText_.empty());
  place(*details_, detailsSize, !detailsText_.empty());
}

void ProgressHUD::show(bool animated) {
  attachParts();
  // Voids a delayed hide or a fade end still pending from before, which would otherwise take down
  // the overlay now being shown.
  ++hideGeneration_;
  showing_ = true;
  setBackgroundColor(dimBackground ? MakeWhite(0, 0.5) : ClearColor());
  setHidden(false);
  if (mode_ == ProgressHUDMode::kIndeterminate) spinner_->startAnimating();
  setNeedsLayout();
  if (animated) {
    setAlpha(0);
    View::animate(kProgressHUDFadeSeconds, [this] { setAlpha(1); });
  } else {
    setAlpha(1);
  }
}

void ProgressHUD::hide(bool animated) {
  if (!showing_) return;
  // Cleared before the fade, so a second hide does nothing and HUDForView passes over an overlay
  // that is fading out.
  showing_ = false;
  uint64_t generation = ++hideGeneration_;
  if (!animated) {
    finishHide();
    return;
  }
  std::weak_ptr<View> weak = shared_from_this();
  View::animate(kProgressHUDFadeSeconds, [this] { setAlpha(0); }, [weak, generation](bool) {
    auto self = std::static_pointer_cast<ProgressHUD>(weak.lock());
    // If show ran during the fade, the number has moved on and the overlay stays.
    if (self && self->hideGeneration_ == generation) self->finishHide();
  });
}

void ProgressHUD::hide(bool animated, double delay) {
  std::weak_ptr<View> weak = shared_from_this();
  // The number is read but not raised, so a show or an effective hide before the delay ends
  // cancels this one. With delays of 1 and 3 seconds pending, the first hides the overlay and the
  // second is dropped.
  uint64_t generation = hideGeneration_;
  MainLoop::main().postDelayed(delay, [weak, generation, animated] {
    auto self = std::static_pointer_cast<ProgressHUD>(weak.lock());
    if (self && self->hideGeneration_ == generation) self->hide(animated);
  });
}

void ProgressHUD::finishHide() {
  // Leaving the superview may drop the last other reference, and the delegate call below still
  // needs the object.
  auto keep = shared_from_this();
  spinner_->stopAnimating();
  if (removeFromSuperViewOnHide) {
    removeFromSuperview();
  } else {
    setHidden(true);
  }
  if (auto d = delegate.lock()) d->hudWasHidden(*this);
}

void ProgressHUD::showWhileExecuting(std::function<void()> task, bool animated) {
  if (taskInProgress_ || !task) return;
  taskInProgress_ = true;
  show(animated);
  // The overlay keeps itself alive until the main loop has hidden it, so the
  // worker never holds the last reference to a view.
  taskHolder_ = std::static_pointer_cast<ProgressHUD>(shared_from_this());
  ProgressHUD* self = this;
  // The worker uses a plain pointer, which stays valid because taskHolder_ was set before the
  // thread started.
  WorkerThread::Start("ProgressHUD", 0.5, [self, animated, task = std::move(task)] {
    task();
    RunOnMainThread([self, animated] {
      // Moving the reference to a local ends the overlay's hold on itself, yet keeps it alive
      // until hide has returned.
      auto release = std::move(self->taskHolder_);
      // Cleared before hide, so a delegate told at once by an unanimated hide can start another
      // task.
      self->taskInProgress_ = false;
      self->hide(animated);
    });
  });
}

std::shared_ptr<ProgressHUD> ProgressHUD::showHUDAddedTo(const ViewRef& view, bool animated) {
  if (!view) return nullptr;
  auto hud = std::make_shared<ProgressHUD>(view);
  hud->removeFromSuperViewOnHide = true;
  view->addSubview(hud);
  hud->show(animated);
  return hud;
}

std::shared_ptr<ProgressHUD> ProgressHUD::HUDForView(const ViewRef& view) {
  if (!view) return nullptr;
  const auto& subviews = view->subviews();
  // Later subviews lie on top, so walking backwards finds the topmost overlay first.
  for (auto it = subviews.rbegin(); it != subviews.rend(); ++it) {
    auto hud = std::dynamic_pointer_cast<ProgressHUD>(*it);
    if (hud && hud->isShowing()) return hud;
  }
  return nullptr;
}

bool ProgressHUD::hideHUDForView(const ViewRef& view, bool animated) {
  auto hud = HUDForView(view);
  if (!hud) return false;
  // Set here so that an overlay made with the constructor also leaves the view, not just hides.
  hud->removeFromSuperViewOnHide = true;
  hud->hide(animated);
  return true;
}

std::shared_ptr<ProgressHUD> ProgressHUD::showNotice(const ViewRef& view, const std::string& text, double seconds) {
  if (!view) return nullptr;
  auto hud = std::make_shared<ProgressHUD>(view);
  // Set before show, which would otherwise start the spinner.
  hud->setMode(ProgressHUDMode::kText);
  hud->setLabelText(text);
  hud->removeFromSuperViewOnHide = true;
  view->addSubview(hud);
  hud->show(true);
  // Must follow show, which raises hideGeneration_ and would cancel a delayed hide asked for
  // earlier.
  hud->hide(true, seconds);
  return hud;
}

}  // namespace platform::ui
