/*
 * Sizes a view to the text of an inner text view, within a range of line counts. Edits reach it
 * through Relay, the inner view's delegate, which calls refreshHeight and then tells the outer
 * delegate; changes to text, font or line limits in code call refreshHeight directly. The view
 * needs a shared_ptr owner before then, since refreshHeight calls shared_from_this.
 */
#include "platform/ui/growing_text_view.h"

#include <algorithm>
#include <cmath>

namespace platform::ui {

// The inner text view's delegate, passing its events on to the growing
// view's delegate.
class GrowingTextView::Relay : public TextViewDelegate {
 public:
  explicit Relay(GrowingTextView* owner) : owner_(owner) {}
  // Called by the owner's destructor: the inner view can be shared through internalTextView and
  // outlive the owner, and later events must not follow the raw pointer.
  void detach() { owner_ = nullptr; }

  bool textViewShouldBeginEditing(TextView&) override {
    auto d = live();
    return !d || d->growingTextViewShouldBeginEditing(*owner_);
  }
  void textViewDidBeginEditing(TextView&) override {
    if (auto d = live()) d->growingTextViewDidBeginEditing(*owner_);
  }
  bool textViewShouldEndEditing(TextView&) override {
    auto d = live();
    return !d || d->growingTextViewShouldEndEditing(*owner_);
  }
  void textViewDidEndEditing(TextView&) override {
    if (auto d = live()) d->growingTextViewDidEndEditing(*owner_);
  }
  bool textViewShouldChangeTextInRangeReplacementText(TextView& view, size_t location, size_t length,
                                                      const std::string& text) override {
    if (!owner_) return true;
    auto d = live();
    // Only a lone line break counts as the return key; pasted text that merely contains one goes
    // to the general check below. When the return is accepted, false keeps the break out of the
    // text.
    if (text == "\n" && d && d->growingTextViewShouldReturn(*owner_)) {
      view.resignFirstResponder();
      return false;
    }
    return !d || d->growingTextViewShouldChangeTextInRangeReplacementText(*owner_, location, length, text);
  }
  void textViewDidChange(TextView&) override {
    if (!owner_) return;
    // Delegate calls may release the growing view; this keeps it alive until the last one returns.
    auto keep = owner_->shared_from_this();
    owner_->refreshHeight();
    if (auto d = live()) d->growingTextViewDidChange(*owner_);
  }

 private:
  std::shared_ptr<GrowingTextViewDelegate> live() const { return owner_ ? owner_->delegate.lock() : nullptr; }
  GrowingTextView* owner_;
};

GrowingTextView::GrowingTextView(const Rect& frame) : View(frame) {
  inner_ = std::make_shared<TextView>(MakeRect(0, 0, frame.size.width, frame.size.height));
  inner_->setAutoresizingMask(kFlexibleWidth | kFlexibleHeight);
  inner_->setBackgroundColor(ClearColor());
  relay_ = std::make_shared<Relay>(this);
  inner_->setDelegate(relay_);
}

GrowingTextView::~GrowingTextView() { relay_->detach(); }

// The inner view joins the tree here rather than in the constructor, where
// the growing view cannot yet be its superview.
void GrowingTextView::attachParts() {
  // Layout calls this repeatedly, so it does nothing once the inner view is attached.
  if (inner_->superview().get() == this) return;
  inner_->setFrame(bounds());
  addSubview(inner_);
}

void GrowingTextView::didMoveToSuperview() { attachParts(); }

void GrowingTextView::layoutSubviews() { attachParts(); }

void GrowingTextView::setText(const std::string& text) {
  inner_->setText(text);
  refreshHeight();
}

void GrowingTextView::setFont(FontRef font) {
  inner_->setFont(std::move(font));
  refreshHeight();
}

void GrowingTextView::setMinNumberOfLines(int lines) {
  minLines_ = std::max(1, lines);
  // Raising the maximum keeps the range ordered, as std::clamp in fittingHeight requires: with 1
  // to 3 lines, a minimum of 5 gives 5 to 5.
  maxLines_ = std::max(maxLines_, minLines_);
  refreshHeight();
}

void GrowingTextView::setMaxNumberOfLines(int lines) {
  maxLines_ = std::max(1, lines);
  minLines_ = std::min(minLines_, maxLines_);
  refreshHeight();
}

double GrowingTextView::heightForLines(int lines) const {
  return std::ceil(lines * inner_->font()->lineHeight() + 2 * TextView::kTextInsetVertical);
}

double GrowingTextView::fittingHeight() const {
  double needed = std::ceil(inner_->textHeight(bounds().size.width));
  return std::clamp(needed, heightForLines(minLines_), heightForLines(maxLines_));
}

void GrowingTextView::refreshHeight() {
  auto keep = shared_from_this();
  double height = fittingHeight();
  // For less than half a point the frame stays and the delegate hears nothing; the scroll offset
  // is still set below, since typing past the largest size adds lines without changing the height.
  bool changes = std::fabs(height - bounds().size.height) >= 0.5;
  if (changes) {
    if (auto d = delegate.lock()) d->growingTextViewWillChangeHeight(*this, height);
    // Read after the delegate's call, so that an origin it changed there is kept.
    Rect f = frame();
    f.size.height = height;
    auto apply = [this, f] {
      setFrame(f);
      inner_->setFrame(bounds());
    };
    if (animateHeightChange) {
      View::animate(kGrowingAnimationSeconds, apply);
    } else {
      apply();
    }
  }
  // Past the largest size the newest line stays in sight.
  inner_->setContentOffset({0, std::max(0.0, inner_->contentSize().height - inner_->bounds().size.height)});
  if (changes) {
    if (auto d = delegate.lock()) d->growingTextViewDidChangeHeight(*this, height);
  }
}

}  // namespace platform::ui
