/*
 * Drives a table footer that asks for more rows. AttachTo ties it to a table through a drag-end
 * observer; a pull or a tap runs the action straight away, while beginLoading posts it to the main
 * loop. pendingAction_ is the id of that posted run, 0 when none is waiting, and the calls that
 * end a load cancel it. The table and the target are held weakly, and runAction checks both before
 * calling out.
 */
#include "platform/ui/load_more_footer.h"

#include "platform/foundation/main_loop.h"

namespace platform::ui {

std::shared_ptr<LoadMoreFooter> LoadMoreFooter::FooterOf(const TableView& table) {
  return std::dynamic_pointer_cast<LoadMoreFooter>(table.tableFooterView());
}

std::shared_ptr<LoadMoreFooter> LoadMoreFooter::AttachTo(const std::shared_ptr<TableView>& table, std::weak_ptr<void> target,
                                                         std::function<void()> action) {
  auto footer = AttachTo(table, std::move(action));
  if (footer) {
    // Tells a footer made without a target from one whose target has died, since an empty weak
    // pointer also counts as expired.
    footer->hasTarget_ = true;
    footer->target_ = std::move(target);
  }
  return footer;
}

std::shared_ptr<LoadMoreFooter> LoadMoreFooter::AttachTo(const std::shared_ptr<TableView>& table,
                                                         std::function<void()> callback) {
  if (!table) return nullptr;
  // Someone may still hold the old footer, so its observer and any waiting action are removed here
  // instead of being left to its destructor.
  if (auto old = FooterOf(*table)) old->detach();
  auto footer = std::make_shared<LoadMoreFooter>();
  footer->action_ = std::move(callback);
  footer->table_ = table;
  footer->setFrame(MakeRect(0, 0, table->bounds().size.width, kHeight));
  // A strong capture would let the observer keep a replaced footer alive.
  std::weak_ptr<View> weak = footer;
  footer->observerId_ = table->addDragEndObserver([weak](ScrollView& scroll) {
    if (auto f = std::static_pointer_cast<LoadMoreFooter>(weak.lock())) f->dragEnded(scroll);
  });
  // Short lists can be pulled too.
  table->alwaysBounceVertical = true;
  table->setTableFooterView(footer);
  return footer;
}

LoadMoreFooter::LoadMoreFooter() : View(MakeRect(0, 0, 320, kHeight)) {
  label_ = std::make_shared<Label>();
  label_->setFont(Font::SystemFont(14));
  label_->setTextColor(MakeWhite(0.45));
  label_->setTextAlignment(TextAlignment::kCenter);
  label_->setText(kIdleText);
  spinner_ = std::make_shared<ActivityIndicator>(ActivityIndicatorStyle::kGray);
}

LoadMoreFooter::~LoadMoreFooter() {
  if (pendingAction_) MainLoop::main().cancel(pendingAction_);
  if (auto table = table_.lock()) table->removeDragEndObserver(observerId_);
}

void LoadMoreFooter::detach() {
  if (auto table = table_.lock()) table->removeDragEndObserver(observerId_);
  // With the table forgotten, the destructor does not remove the observer a second time, and
  // runAction refuses to run.
  table_.reset();
  if (pendingAction_) MainLoop::main().cancel(pendingAction_);
  pendingAction_ = 0;
}

// The parts join the tree here rather than in the constructor, where the
// footer cannot yet be their superview.
void LoadMoreFooter::attachParts() {
  if (label_->superview().get() == this) return;
  addSubview(label_);
  addSubview(spinner_);
}

void LoadMoreFooter::didMoveToSuperview() { attachParts(); }

void LoadMoreFooter::layoutSubviews() {
  attachParts();
  Rect b = bounds();
  label_->setFrame(MakeRect(0, 0, b.size.width, b.size.height));
  double textWidth = MeasureText(label_->text(), label_->font()).width;
  Size s = spinner_->bounds().size;
  // The spinner ends 8 points left of the centred text. With a width of 320, text 84 wide and a
  // spinner of 20, the text starts at 118 and the spinner at 118 - 20 - 8 = 90.
  spinner_->setFrame(MakeRect((b.size.width - textWidth) / 2 - s.width - 8, (b.size.height - s.height) / 2, s.width, s.height));
}

void LoadMoreFooter::setState(LoadMoreState state) {
  state_ = state;
  label_->setText(state == LoadMoreState::kIdle      ? kIdleText
                  : state == LoadMoreState::kLoading ? kLoadingText
                                                     : kCompleteText);
  if (state == LoadMoreState::kLoading) {
    spinner_->startAnimating();
  } else {
    spinner_->stopAnimating();
  }
  // The new text has another width, so the spinner's place must be worked out again.
  setNeedsLayout();
  layoutIfNeeded();
}

void LoadMoreFooter::runAction() {
  pendingAction_ = 0;
  if (state_ != LoadMoreState::kLoading || !table_.lock()) return;
  if (hasTarget_ && target_.expired()) return;
  // The action may replace this footer; the reference and the copied function keep both alive
  // until it returns.
  auto keep = shared_from_this();
  if (auto action = action_) action();
}

void LoadMoreFooter::startLoadingFromUser() {
  if (state_ != LoadMoreState::kIdle) return;
  // The state changes before the action runs, so an action that finishes at once can call
  // endLoading and have it take effect.
  setState(LoadMoreState::kLoading);
  runAction();
}

void LoadMoreFooter::beginLoading() {
  if (state_ == LoadMoreState::kLoading) return;
  setState(LoadMoreState::kLoading);
  std::weak_ptr<View> weak = shared_from_this();
  // The id is kept so that the run can be called off: endLoading 0.4 seconds after beginLoading
  // means the action does not run.
  pendingAction_ = MainLoop::main().postDelayed(kBeginLoadingDelaySeconds, [weak] {
    if (auto self = std::static_pointer_cast<LoadMoreFooter>(weak.lock())) self->runAction();
  });
}

void LoadMoreFooter::endLoading() {
  if (state_ != LoadMoreState::kLoading) return;
  if (pendingAction_) MainLoop::main().cancel(pendingAction_);
  pendingAction_ = 0;
  setState(LoadMoreState::kIdle);
}

// Works from any state. Pulls and taps are then ignored, because both need the idle state.
void LoadMoreFooter::noticeNoMoreData() {
  if (pendingAction_) MainLoop::main().cancel(pendingAction_);
  pendingAction_ = 0;
  setState(LoadMoreState::kComplete);
}

void LoadMoreFooter::resetNoMoreData() {
  if (state_ == LoadMoreState::kComplete) setState(LoadMoreState::kIdle);
}

void LoadMoreFooter::dragEnded(ScrollView& scroll) {
  auto table = table_.lock();
  if (state_ != LoadMoreState::kIdle || !table || table.get() != &scroll || table->tableFooterView().get() != this) return;
  Point offset = scroll.contentOffset();
  // Both tests use content coordinates, with half a point of slack for rounding. Take a footer
  // ending at 1044, a table 500 high with no inset and a maximum offset of 544: letting go at 560
  // shows content down to 1060 and is past the end, so loading starts; at 544.3 it does not.
  double visibleBottom = offset.y + scroll.bounds().size.height - scroll.contentInset().bottom;
  bool shownInFull = RectMaxY(frame()) <= visibleBottom + 0.5;
  bool pastTheEnd = offset.y > scroll.maximumContentOffset().y + 0.5;
  if (shownInFull && pastTheEnd) startLoadingFromUser();
}

// Leaves out the base class's handling; the tap counts when the touch ends.
void LoadMoreFooter::touchesBegan(const TouchSet&, const Event&) {}

void LoadMoreFooter::touchesEnded(const TouchSet&, const Event&) { startLoadingFromUser(); }

}  // namespace platform::ui
