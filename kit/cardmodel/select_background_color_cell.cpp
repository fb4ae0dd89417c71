/*
 * Puts a rounded view behind a table cell's content while the cell is touched or marked as
 * current. Touch and mark both go through setBackground, which finds the view by its tag, so no
 * member has to be kept in step with it.
 */
#include "kit/cardmodel/select_background_color_cell.h"

#include <memory>

namespace kit {

namespace {

// Bounds of 320 x 44 give a 312 x 42 frame at (4, 1).
platform::Rect HighlightFrame(const platform::Rect& bounds) {
  return {{bounds.origin.x + 4, bounds.origin.y + 1}, {bounds.size.width - 8, bounds.size.height - 2}};
}

}  // namespace

selectBackgroundColorCell::selectBackgroundColorCell(platform::ui::TableViewCellStyle style, std::string reuseIdentifier)
    : TableViewCell(style, std::move(reuseIdentifier)) {}

void selectBackgroundColorCell::setCurrentSelected(bool value) {
  // Stored before the call below, because setBackground reads it to decide whether the highlight
  // may go.
  currentSelected_ = value;
  if (supportSelectBackground_) setBackground(value);
}

platform::ui::ViewRef selectBackgroundColorCell::highlightView() const {
  for (const auto& view : contentView()->subviews()) {
    if (view->tag() == kHighlightTag) return view;
  }
  return nullptr;
}

void selectBackgroundColorCell::setBackground(bool show) {
  if (show) {
    // Touching the current row finds its highlight already there; a second one would darken it.
    if (highlightView() != nullptr) return;
    auto highlight = std::make_shared<platform::ui::View>(HighlightFrame(bounds()));
    highlight->layer().setCornerRadius(5);
    highlight->setBackgroundColor(platform::MakeColor(0, 0, 0, 0.18));
    highlight->setTag(kHighlightTag);
    highlight->setUserInteractionEnabled(false);
    contentView()->insertSubview(highlight, 0);
    contentView()->setClipsToBounds(true);
  } else if (!currentSelected_) {
    // Not reached when a touch ends on the current row, which therefore stays highlighted.
    if (auto highlight = highlightView()) highlight->removeFromSuperview();
  }
}

void selectBackgroundColorCell::setHighlighted(bool highlighted, bool animated) {
  TableViewCell::setHighlighted(highlighted, animated);
  if (supportSelectBackground_) setBackground(highlighted);
}

void selectBackgroundColorCell::layoutSubviews() {
  TableViewCell::layoutSubviews();
  // The highlight was sized when it was added, so it must follow later changes of the cell's
  // bounds.
  if (auto highlight = highlightView()) highlight->setFrame(HighlightFrame(bounds()));
}

}  // namespace kit
