// ExpandyButton: a compact option button, a rounded translucent pill with an
// icon (or a title) at its left and the chosen item's label next to it. A
// tap opens it sideways to show every item; a tap on an item chooses it,
// closes the button and, when the choice changed, sends value-changed.
//
// Make it with ExpandyButton::Make... (views live in shared pointers). The
// button starts hidden and shrunk; the caller shows it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/geometry.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"

namespace kit {

// Sizes of the button, chosen once per process by the device's idiom.
struct ExpandyMetrics {
  double leadWidth, height, leadX, titleWidth, itemHeight, firstItemX, itemWidth, fontSize, borderWidth, itemY;
};
const ExpandyMetrics& CurrentExpandyMetrics();

class ExpandyButton : public platform::ui::Button {
 public:
  // The icon variant: the kit image `imageName` at the lead.
  static std::shared_ptr<ExpandyButton> MakeWithImage(const platform::Point& point, const std::string& imageName,
                                                      const std::vector<std::string>& names, int64_t selectedItem);
  // The title variant: a black label with `title` at the lead.
  static std::shared_ptr<ExpandyButton> MakeWithTitle(const platform::Point& point, const std::string& title,
                                                      const std::vector<std::string>& names, int64_t selectedItem = 0);

  explicit ExpandyButton(const platform::Rect& frame) : Button(frame) {}
  std::string className() const override { return "ExpandyButton"; }

  int64_t selectedItem() const { return selectedItem_; }
  // Chooses item k and closes the button; an index outside the items changes
  // nothing. Sends value-changed when the chosen index changes.
  void setSelectedItem(int64_t k);

  bool expanded() const { return expanded_; }
  const platform::Rect& frameExpanded() const { return frameExpanded_; }
  const platform::Rect& frameShrunk() const { return frameShrunk_; }
  double buttonWidth() const { return buttonWidth_; }
  const std::vector<std::shared_ptr<platform::ui::Label>>& labels() const { return labels_; }
  const std::shared_ptr<platform::ui::Label>& titleLabelView() const { return titleLabel_; }

  // The touch-up-inside handler: opens a shrunk button, or chooses the label
  // under `touchInSelf` (the touch in the button's coordinates) of an open one.
  void chooseLabel(const platform::Point& touchInSelf);

  void touchesEnded(const platform::ui::TouchSet& touches, const platform::ui::Event& event) override;

 private:
  void initCommon(const platform::Point& point, const std::vector<std::string>& names, int64_t selectedItem);

  bool expanded_ = false;
  std::shared_ptr<platform::ui::Label> titleLabel_;
  platform::Rect frameExpanded_;
  platform::Rect frameShrunk_;
  double buttonWidth_ = 0;
  int64_t selectedItem_ = -1;
  std::vector<std::shared_ptr<platform::ui::Label>> labels_;
  platform::Point lastTouch_;
};

}  // namespace kit
