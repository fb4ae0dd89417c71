/*
 * Runs one queue of panels for the whole program. show either presents a panel at once or lines it
 * up, and present gives it a window and animates it in. dismissWithClickedButtonIndex fades it
 * out, and its finish step then presents the next panel in line. dismissing_ marks the time from
 * the start of a dismissal, while dismissed_ is set only once the panel is gone, which is what
 * runModal waits for.
 */
#include "platform/ui/popup_view.h"

#include <algorithm>
#include <deque>

#include "platform/foundation/main_loop.h"
#include "platform/ui/bar_item_view.h"
#include "platform/ui/modal_loop.h"
#include "platform/ui/screen.h"

namespace platform::ui {

namespace {

// Owns the panels, so a caller may let go of one after show. The shown slot stays taken through
// the fade-out, and waiting panels leave from the front, in the order they were shown.
struct Queue {
  std::shared_ptr<PopupView> shown;
  std::deque<std::shared_ptr<PopupView>> waiting;
};

// Never destroyed: a shown panel's window must not outlive the window list at exit.
Queue& ThePopups() {
  static auto* queue = new Queue();
  return *queue;
}

}  // namespace

std::shared_ptr<PopupView> PopupView::visiblePopup() { return ThePopups().shown; }

void PopupView::resetAll() {
  Queue& q = ThePopups();
  if (auto shown = q.shown) {
    if (shown->window_) shown->window_->setHidden(true);
    shown->removeFromSuperview();  // the window holds the panel and the panel its window
    shown->window_.reset();
  }
  q.shown.reset();
  q.waiting.clear();
}

std::string PopupView::buttonTitleAtIndex(int index) const {
  return index >= 0 && index < numberOfButtons() ? titles_[index] : "";
}

int PopupView::addButtonWithTitle(const std::string& title, std::function<void()> handler) {
  titles_.push_back(title);
  int index = numberOfButtons() - 1;
  if (handler) handlers_[index] = std::move(handler);
  return index;
}

// Handlers are keyed by index apart from the titles, so one can be set before its button is added.
// An empty function may be stored, and tapButton skips it.
void PopupView::setButtonHandler(int index, std::function<void()> handler) { handlers_[index] = std::move(handler); }

bool PopupView::isVisible() const { return ThePopups().shown.get() == this && !dismissing_; }

void PopupView::show() {
  Queue& q = ThePopups();
  auto self = std::static_pointer_cast<PopupView>(shared_from_this());
  if (q.shown.get() == this || std::find(q.waiting.begin(), q.waiting.end(), self) != q.waiting.end()) return;
  // Cleared so that a panel can be shown again; a dismissed_ left from the last time would end
  // runModal's wait at once.
  dismissed_ = false;
  dismissing_ = false;
  if (q.shown) {
    q.waiting.push_back(self);
    return;
  }
  q.shown = self;
  present();
}

ViewRef PopupView::makeButton(int index, const Color& color, bool bold) {
  std::weak_ptr<View> weak = shared_from_this();
  return MakeBarButton(buttonTitleAtIndex(index), nullptr, bold ? Font::BoldSystemFont(17) : Font::SystemFont(17),
                       color, [weak, index] {
                         if (auto self = std::static_pointer_cast<PopupView>(weak.lock())) self->tapButton(index);
                       });
}

void PopupView::present() {
  Rect screen = MainScreenBounds();
  for (auto& v : buttonViews_) v->removeFromSuperview();
  buttonViews_.clear();
  buildLayout(screen);
  window_ = std::make_shared<Window>(screen);
  window_->setWindowLevel(kWindowLevelAlert);
  window_->setBackgroundColor(MakeWhite(0, 0.4));
  window_->addSubview(shared_from_this());
  willPresent();
  // Must be read before the new window becomes key, or the panel would remember its own window as
  // the one to go back to.
  previousKey_ = KeyWindow();
  window_->makeKeyAndVisible();
  Rect target = frame();
  setFrame(appearFrom(target));
  setAlpha(0);
  auto self = std::static_pointer_cast<PopupView>(shared_from_this());
  View::animate(kPopupAnimationDuration, [&] {
    setFrame(target);
    setAlpha(1);
  }, [self](bool) {
    // A panel dismissed while still appearing gets no didPresent.
    if (!self->dismissing_) self->didPresent();
  });
}

void PopupView::tapButton(int index) {
  if (!isVisible() || index < 0 || index >= numberOfButtons()) return;
  auto self = std::static_pointer_cast<PopupView>(shared_from_this());
  if (auto it = handlers_.find(index); it != handlers_.end() && it->second) {
    // Runs a copy, since the handler may replace its own entry in handlers_ while it is running.
    auto handler = it->second;
    handler();
  }
  clicked(index);
  // Does nothing if the handler or clicked has already dismissed the panel, so the index given
  // there stands.
  dismissWithClickedButtonIndex(index, true);
}

void PopupView::dismissWithClickedButtonIndex(int index, bool animated) {
  Queue& q = ThePopups();
  auto self = std::static_pointer_cast<PopupView>(shared_from_this());
  // A waiting panel was never on screen, so it gets no willDismiss or didDismiss, but dismissed_
  // is still set to let runModal return.
  if (auto it = std::find(q.waiting.begin(), q.waiting.end(), self); it != q.waiting.end()) {
    q.waiting.erase(it);
    dismissed_ = true;
    dismissedWith_ = index;
    return;
  }
  if (q.shown != self || dismissing_) return;
  dismissing_ = true;
  willDismiss(index);
  auto finish = [self, index](bool) {
    Queue& queue = ThePopups();
    if (self->window_) self->window_->setHidden(true);
    self->removeFromSuperview();
    if (auto previous = self->previousKey_.lock(); previous && !previous->isHidden()) previous->makeKeyWindow();
    self->window_.reset();
    // The slot is freed before didDismiss, so a panel shown from that call presents at once, ahead
    // of those waiting; the check on queue.shown below then leaves the queue alone.
    if (queue.shown == self) queue.shown.reset();
    self->dismissed_ = true;
    self->dismissedWith_ = index;
    self->didDismiss(index);
    if (!queue.shown && !queue.waiting.empty()) {
      auto next = queue.waiting.front();
      queue.waiting.pop_front();
      queue.shown = next;
      next->present();
    }
  };
  if (!animated) {
    finish(true);
    return;
  }
  View::animate(kPopupAnimationDuration, [&] { setAlpha(0); }, finish);
}

int PopupView::runModal() {
  auto self = std::static_pointer_cast<PopupView>(shared_from_this());
  show();
  bool done = RunModalLoop([self] { return self->dismissed_; });
  return done ? dismissedWith_ : -1;
}

}  // namespace platform::ui
