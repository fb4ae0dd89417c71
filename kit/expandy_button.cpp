/*
 * Switches one button between a shrunk frame showing a single item and an expanded frame showing
 * the items side by side. The Make functions build the button and run initCommon, which lays it
 * out and hooks up the tap. From then on touchesEnded records where the finger lifted, the
 * touch-up action passes that point to chooseLabel, and chooseLabel either opens the button or
 * hands the item hit to setSelectedItem, which closes it and reports a change. The expanded_ flag
 * decides which branch a tap takes, and a label's position in labels_ is its item index.
 */
#include "kit/expandy_button.h"

#include "kit/kit_resources.h"
#include "platform/foundation/text_layout.h"
#include "platform/ui/image_view.h"
#include "platform/ui/screen.h"
#include "platform/ui/touch.h"

namespace kit {

namespace ui = platform::ui;
using platform::Font;
using platform::Rect;

const ExpandyMetrics& CurrentExpandyMetrics() {
  // Set at the first use in the process, as the idiom does not change.
  static const ExpandyMetrics metrics = ui::UserInterfaceIdiom() == ui::Idiom::kPhone
                                            ? ExpandyMetrics{30, 30, 5, 35, 30, 25, 44, 12, 1, 0}
                                            : ExpandyMetrics{93, 64, 16, 75, 78, 86, 100, 24, 2, -6};
  return metrics;
}

namespace {

// Measured in the same regular system font the labels are given, so (height - h) / 2 centres the
// text vertically.
double TextHeight(const std::string& text, double fontSize) {
  return platform::MeasureText(text, Font::SystemFont(fontSize)).height;
}

}  // namespace

std::shared_ptr<ExpandyButton> ExpandyButton::MakeWithImage(const platform::Point& point, const std::string& imageName,
                                                            const std::vector<std::string>& names,
                                                            int64_t selectedItem) {
  // initCommon calls shared_from_this, so the button must already be owned by a shared pointer;
  // that is why this set-up is not in the constructor.
  auto button = std::make_shared<ExpandyButton>(Rect{});
  button->initCommon(point, names, selectedItem);
  const auto& m = CurrentExpandyMetrics();
  auto image = globalFunction::loadRecognizeImage(imageName);
  // A missing image yields an empty size, so the icon takes no space and the button still works.
  platform::Size size = image ? image->size() : platform::Size{};
  auto icon = std::make_shared<ui::ImageView>(image);
  icon->setFrame({{m.leadX, (m.height - size.height) / 2}, size});
  button->addSubview(icon);
  return button;
}

std::shared_ptr<ExpandyButton> ExpandyButton::MakeWithTitle(const platform::Point& point, const std::string& title,
                                                            const std::vector<std::string>& names,
                                                            int64_t selectedItem) {
  auto button = std::make_shared<ExpandyButton>(Rect{});
  button->initCommon(point, names, selectedItem);
  const auto& m = CurrentExpandyMetrics();
  double h = TextHeight(title, m.fontSize);
  auto label = std::make_shared<ui::Label>(Rect{{m.leadX, (m.height - h) / 2}, {m.titleWidth, h}});
  label->setText(title);
  label->setFont(Font::SystemFont(m.fontSize));
  label->setTextColor(platform::BlackColor());
  label->setBackgroundColor(platform::ClearColor());
  button->addSubview(label);
  button->titleLabel_ = label;
  return button;
}

void ExpandyButton::initCommon(const platform::Point& point, const std::vector<std::string>& names,
                               int64_t selectedItem) {
  const auto& m = CurrentExpandyMetrics();
  frameShrunk_ = {point, {m.leadWidth + m.itemWidth, m.height}};
  // Both frames share the same origin and differ only in width. On the phone, three items give 30
  // + 44 = 74 shrunk and 30 + 3 * 44 = 162 expanded.
  frameExpanded_ = {point, {m.leadWidth + m.itemWidth * static_cast<double>(names.size()), m.height}};
  buttonWidth_ = m.itemWidth;
  setFrame(frameShrunk_);
  for (size_t i = 0; i < names.size(); ++i) {
    double h = TextHeight(names[i], m.fontSize);
    auto label = std::make_shared<ui::Label>(
        Rect{{m.firstItemX + static_cast<double>(i) * m.itemWidth, (m.height - h) / 2}, {m.itemWidth, h}});
    label->setText(names[i]);
    label->setFont(Font::SystemFont(m.fontSize));
    label->setTextColor(platform::BlackColor());
    label->setBackgroundColor(platform::ClearColor());
    label->setTextAlignment(platform::TextAlignment::kCenter);
    addSubview(label);
    labels_.push_back(label);
  }
  // The button holds this action itself, so a strong pointer in the capture would form a cycle and
  // keep the button alive for good.
  std::weak_ptr<ExpandyButton> weak = std::static_pointer_cast<ExpandyButton>(shared_from_this());
  addAction(
      [weak](ui::Control&) {
        if (auto self = weak.lock()) self->chooseLabel(self->lastTouch_);
      },
      ui::kControlEventTouchUpInside);
  setBackgroundColor(platform::ClearColor());
  layer().setBackgroundColor(platform::MakeWhite(1, 0.2));
  layer().setBorderWidth(m.borderWidth);
  layer().setBorderColor(platform::BlackColor());
  layer().setCornerRadius(15);
  // Marked as open so that setSelectedItem below takes its closing branch and folds the labels
  // into the shrunk layout; this needs an index within names. As selectedItem_ starts at -1, even
  // item 0 counts as a change here, and the event goes out before the caller has the button.
  expanded_ = true;
  setHidden(true);
  setSelectedItem(selectedItem);
}

void ExpandyButton::touchesEnded(const ui::TouchSet& touches, const ui::Event& event) {
  // Stored before the base class handles the touch, so an action sent from there reads this point
  // and not that of an earlier tap.
  if (!touches.empty()) lastTouch_ = touches.front()->locationInView(this);
  Button::touchesEnded(touches, event);
}

void ExpandyButton::chooseLabel(const platform::Point& touchInSelf) {
  const auto& m = CurrentExpandyMetrics();
  ui::View::animate(0.25, [&] {
    if (expanded_) {
      for (size_t i = 0; i < labels_.size(); ++i) {
        auto& label = labels_[i];
        // The point is converted into each label's own coordinates and tested against its bounds.
        // On the phone the open labels start at 25, 69 and 113, so a touch at x 120 falls in item
        // 2.
        platform::Point p = label->convertPointFrom(touchInSelf, this);
        if (!platform::RectContainsPoint(label->bounds(), p)) continue;
        label->setFrame({{m.firstItemX, m.itemY}, {m.itemWidth, m.itemHeight}});
        setSelectedItem(static_cast<int64_t>(i));
        break;
      }
      // Leaves only the animation block. A tap that hit no label, such as one on the icon, ends
      // here with the button still open.
      return;
    }
    expanded_ = true;
    for (size_t i = 0; i < labels_.size(); ++i) {
      auto& label = labels_[i];
      label->setFrame({{m.firstItemX + static_cast<double>(i) * m.itemWidth, m.itemY}, {m.itemWidth, m.itemHeight}});
      // Only the current item turns bold and the others fade slightly; setSelectedItem puts the
      // regular font back on closing.
      if (static_cast<int64_t>(i) == selectedItem_) {
        label->setFont(Font::BoldSystemFont(m.fontSize));
      } else {
        label->setTextColor(platform::BlackColor().withAlpha(0.8));
      }
    }
    setFrame(frameExpanded_);
  });
}

void ExpandyButton::setSelectedItem(int64_t k) {
  // A negative index is refused as well as one past the end.
  if (k < 0 || k >= static_cast<int64_t>(labels_.size())) return;
  const auto& m = CurrentExpandyMetrics();
  if (expanded_) {
    ui::View::animate(0.25, [&] {
      for (size_t i = 0; i < labels_.size(); ++i) {
        auto& label = labels_[i];
        auto index = static_cast<int64_t>(i);
        label->setFont(Font::SystemFont(m.fontSize));
        // Labels before the chosen one shrink to zero width at its left edge, later ones at its
        // right edge, so they seem to fold into it. On the phone with item 1 of three chosen,
        // label 0 ends at x 25, label 1 spans 25 to 69 and label 2 ends at x 69.
        if (index < k) {
          label->setFrame({{m.firstItemX, m.itemY}, {0, m.itemHeight}});
        } else if (index > k) {
          label->setFrame({{m.firstItemX + m.itemWidth, m.itemY}, {0, m.itemHeight}});
        } else {
          label->setFrame({{m.firstItemX, m.itemY}, {m.itemWidth, m.itemHeight}});
          label->setTextColor(platform::BlackColor());
        }
      }
      setFrame(frameShrunk_);
    });
    expanded_ = false;
  }
  // Choosing the current item again closes an open button but sends nothing. The new index and the
  // closed state are stored before the event, so a handler that asks the button sees the final
  // values.
  if (k != selectedItem_) {
    selectedItem_ = k;
    sendActionsForControlEvents(ui::kControlEventValueChanged);
  }
}

}  // namespace kit
