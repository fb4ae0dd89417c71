// Progress overlays: a dark rounded box centred over a view, with a spinner
// (or, in text mode, no spinner) and an optional text below it. The overlay
// covers the whole view and takes its touches while it shows.
//
// show and hide fade over kProgressHUDFadeSeconds on the loop's clock when
// animated. Once hidden (after the fade) the overlay leaves its view when
// removeFromSuperViewOnHide is set, else it stays there hidden; then the
// delegate hears hudWasHidden.
//
// showWhileExecuting shows the overlay and runs the task on a worker thread
// of its own; when the task has returned, the main loop hides the overlay,
// so that hudWasHidden runs on the main thread after everything the task
// did.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/activity_indicator.h"
#include "platform/ui/label.h"
#include "platform/ui/view.h"

namespace platform::ui {

class ProgressHUD;

inline constexpr double kProgressHUDFadeSeconds = 0.3;

class ProgressHUDDelegate {
 public:
  virtual ~ProgressHUDDelegate() = default;
  virtual void hudWasHidden(ProgressHUD& /*hud*/) {}
};

enum class ProgressHUDMode { kIndeterminate, kText };

class ProgressHUD : public View {
 public:
  // An overlay the size of `view`'s bounds (not yet added to it).
  explicit ProgressHUD(const ViewRef& view);
  std::string className() const override { return "ProgressHUD"; }

  // A spinner without text added to `view` and shown; it leaves the view
  // when hidden. nullptr when `view` is null.
  static std::shared_ptr<ProgressHUD> showHUDAddedTo(const ViewRef& view, bool animated);
  // Hides the topmost overlay shown in `view`; false when there is none.
  static bool hideHUDForView(const ViewRef& view, bool animated);
  // The topmost overlay in `view` that is showing, nullptr when none.
  static std::shared_ptr<ProgressHUD> HUDForView(const ViewRef& view);
  // A text notice (no spinner) in `view` that hides itself after `seconds`.
  static std::shared_ptr<ProgressHUD> showNotice(const ViewRef& view, const std::string& text, double seconds);

  std::weak_ptr<ProgressHUDDelegate> delegate;

  ProgressHUDMode mode() const { return mode_; }
  void setMode(ProgressHUDMode mode);
  const std::string& labelText() const { return labelText_; }
  void setLabelText(const std::string& text);
  const std::string& detailsLabelText() const { return detailsText_; }
  void setDetailsLabelText(const std::string& text);
  // The smallest size of the box (points); the box grows to fit its content.
  Size minSize() const { return minSize_; }
  void setMinSize(const Size& size) { minSize_ = size; setNeedsLayout(); }
  bool removeFromSuperViewOnHide = false;
  // Dims the view around the box.
  bool dimBackground = false;

  // The box as laid out (this view's space).
  Rect boxFrame();
  bool isShowing() const { return showing_; }
  bool isTaskInProgress() const { return taskInProgress_; }

  void show(bool animated);
  void hide(bool animated);
  // Hides after `delay` seconds of the loop's clock.
  void hide(bool animated, double delay);
  // Shows the overlay, runs `task` on a worker thread and hides the overlay
  // on the main loop once the task has returned. Ignored while a task runs.
  void showWhileExecuting(std::function<void()> task, bool animated);

  void layoutSubviews() override;
  void didMoveToSuperview() override;

 private:
  void attachParts();
  void finishHide();

  ProgressHUDMode mode_ = ProgressHUDMode::kIndeterminate;
  std::string labelText_;
  std::string detailsText_;
  Size minSize_;
  ViewRef box_;
  std::shared_ptr<ActivityIndicator> spinner_;
  std::shared_ptr<Label> label_;
  std::shared_ptr<Label> details_;
  bool showing_ = false;
  bool taskInProgress_ = false;
  std::shared_ptr<ProgressHUD> taskHolder_;  // the overlay itself while its task runs
  uint64_t hideGeneration_ = 0;  // drops delayed hides and fade ends of earlier hides
};

}  // namespace platform::ui
