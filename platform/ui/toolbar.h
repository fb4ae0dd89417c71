// The toolbar: a 44-point bar of items at the bottom of a navigation stack
// or anywhere in a view. Items go from the left margin rightwards, 8 apart;
// flexible spaces share the width left over, fixed spaces take their width.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/color.h"
#include "platform/ui/bar_button_item.h"
#include "platform/ui/view.h"

namespace platform::ui {

class Toolbar : public View {
 public:
  explicit Toolbar(const Rect& frame = {});
  std::string className() const override { return "Toolbar"; }

  const std::vector<BarButtonItemRef>& items() const { return items_; }
  void setItems(std::vector<BarButtonItemRef> items, bool animated = false);
  bool isTranslucent() const { return translucent_; }
  void setTranslucent(bool translucent);
  void setBarTintColor(std::optional<Color> color);
  void setTintColor(std::optional<Color> color);
  // The view showing items()[i] (nullptr for spaces).
  ViewRef viewForItemAt(size_t i) const { return i < views_.size() ? views_[i] : nullptr; }

  void layoutSubviews() override;
  Size sizeThatFits(const Size& size) const override { return {size.width, 44}; }

 private:
  void rebuild();
  void updateBackground();
  std::vector<BarButtonItemRef> items_;
  std::vector<ViewRef> views_;
  ViewRef background_;
  bool translucent_ = true;
  std::optional<Color> barTint_, tint_;
};

}  // namespace platform::ui
