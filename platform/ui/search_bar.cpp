/*
 * Builds a search bar from a text field and a cancel button and relays their events to the bar's
 * delegate. Field editing, text changes and cancel taps pass through one FieldDelegate, which
 * looks the delegate up afresh for each call. The parts are attached lazily by attachParts(),
 * reached from layout, from joining a superview or from taking focus. showsCancel_ decides the
 * field's width, so it has to change before the frames are computed.
 */
#include "platform/ui/search_bar.h"

#include <algorithm>

namespace platform::ui {

namespace {

constexpr double kMargin = 8, kFieldHeight = 28, kCancelWidth = 60;

}  // namespace

// Passes the inner field's editing to the bar's delegate.
class SearchBar::FieldDelegate : public TextFieldDelegate {
 public:
  explicit FieldDelegate(SearchBar* bar) : bar_(bar) {}
  void detach() { bar_ = nullptr; }

  bool textFieldShouldBeginEditing(TextField&) override {
    // With no delegate, or after detach(), editing may begin; bar_ is read only once live() has
    // found a delegate, which implies bar_ is set.
    auto d = live();
    return !d || d->searchBarShouldBeginEditing(*bar_);
  }
  void textFieldDidBeginEditing(TextField&) override {
    if (auto d = live()) d->searchBarTextDidBeginEditing(*bar_);
  }
  bool textFieldShouldEndEditing(TextField&) override {
    auto d = live();
    return !d || d->searchBarShouldEndEditing(*bar_);
  }
  void textFieldDidEndEditing(TextField&) override {
    if (auto d = live()) d->searchBarTextDidEndEditing(*bar_);
  }
  void textChanged() {
    if (auto d = live()) d->searchBarTextDidChange(*bar_, bar_->text());
  }
  void cancelTapped() {
    if (auto d = live()) d->searchBarCancelButtonClicked(*bar_);
  }
  bool textFieldShouldReturn(TextField&) override {
    if (auto d = live()) d->searchBarSearchButtonClicked(*bar_);
    // False with or without a delegate; ending the editing is not done here.
    return false;
  }

 private:
  // The shared pointer keeps the delegate alive for the length of the call made through it.
  std::shared_ptr<SearchBarDelegate> live() const { return bar_ ? bar_->liveDelegate() : nullptr; }
  SearchBar* bar_;
};

SearchBar::SearchBar(const Rect& frame) : View(frame) {
  setBackgroundColor(MakeColor(0.79, 0.79, 0.81));
  field_ = std::make_shared<TextField>();
  field_->borderStyle = TextBorderStyle::kRoundedRect;
  field_->returnKeyType = ReturnKeyType::kSearch;
  field_->setFont(Font::SystemFont(14));
  field_->layer().setCornerRadius(5);
  field_->setClipsToBounds(true);
  fieldDelegate_ = std::make_shared<FieldDelegate>(this);
  field_->delegate = fieldDelegate_;
  // The actions hold the relay weakly, so they do nothing once it has gone with the bar.
  std::weak_ptr<FieldDelegate> relay = fieldDelegate_;
  field_->addAction([relay](Control&) {
    if (auto r = relay.lock()) r->textChanged();
  }, kControlEventEditingChanged);

  cancel_ = std::make_shared<Button>();
  cancel_->setTitle("Cancel", kControlStateNormal);
  cancel_->setTitleColor(MakeColor(0, 0.48, 1), kControlStateNormal);
  cancel_->setTitleColor(MakeColor(0, 0.48, 1, 0.4), kControlStateHighlighted);
  cancel_->titleLabel().setFont(Font::SystemFont(16));
  cancel_->addAction([relay](Control&) {
    if (auto r = relay.lock()) r->cancelTapped();
  }, kControlEventTouchUpInside);
  cancel_->setHidden(true);
}

// The parts join the tree here rather than in the constructor, where the bar
// cannot yet be their superview.
void SearchBar::attachParts() {
  // Also ends the recursion with layoutSubviews(): the nested call finds the field already
  // attached.
  if (field_->superview().get() == this) return;
  addSubview(field_);
  addSubview(cancel_);
  layoutSubviews();
}

void SearchBar::didMoveToSuperview() { attachParts(); }

bool SearchBar::becomeFirstResponder() {
  attachParts();
  return field_->becomeFirstResponder();
}

SearchBar::~SearchBar() {
  // The field and button may outlive the bar (a focus held elsewhere): their calls must not reach it.
  fieldDelegate_->detach();
}

Rect SearchBar::fieldFrame() const {
  Rect b = bounds();
  // In a bar 320 wide the field is 304 wide without the button. With it, a further 52 go, leaving
  // 252: the field ends at 8 + 252 = 260, just where the button starts.
  double width = b.size.width - 2 * kMargin - (showsCancel_ ? kCancelWidth - kMargin : 0);
  return MakeRect(kMargin, (b.size.height - kFieldHeight) / 2, std::max(0.0, width), kFieldHeight);
}

void SearchBar::layoutSubviews() {
  attachParts();
  field_->setFrame(fieldFrame());
  Rect b = bounds();
  cancel_->setFrame(MakeRect(b.size.width - kCancelWidth, 0, kCancelWidth, b.size.height));
}

void SearchBar::setShowsCancelButton(bool shows, bool animated) {
  if (shows == showsCancel_) return;
  showsCancel_ = shows;
  auto apply = [this] {
    field_->setFrame(fieldFrame());
    cancel_->setAlpha(showsCancel_ ? 1 : 0);
  };
  // Unhidden before the fade, or the button would stay invisible while it runs.
  if (shows) cancel_->setHidden(false);
  if (animated) {
    cancel_->setAlpha(shows ? 0 : 1);
    // The animated path needs the bar to be owned by a shared_ptr; the weak reference tells the
    // completion whether the bar still exists.
    std::weak_ptr<View> weak = shared_from_this();
    View::animate(kSearchBarAnimationSeconds, apply, [weak, this](bool) {
      // Tests the present state, not the one requested: if the button was shown again during a
      // fade-out, it stays visible.
      if (weak.lock() && !showsCancel_) cancel_->setHidden(true);
    });
  } else {
    apply();
    cancel_->setHidden(!shows);
  }
}

void SearchBar::setCancelButtonTitle(const std::string& title) { cancel_->setTitle(title, kControlStateNormal); }

}  // namespace platform::ui
