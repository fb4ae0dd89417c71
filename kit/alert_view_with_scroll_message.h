// alertViewWithScrollMessage: an alert that carries a long message in a
// bordered box of its own, which scrolls when the text is taller than it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/font.h"
#include "platform/ui/alert_view.h"

namespace platform::ui {
class Label;
class ScrollView;
}  // namespace platform::ui

namespace kit {

class alertViewWithScrollMessage : public platform::ui::AlertView {
 public:
  using AlertView::AlertView;
  std::string className() const override { return "alertViewWithScrollMessage"; }

  // Keeps the text and font; the first call makes the box (a white scroll
  // view with a border of 2 and corners of 10) and its label (any number of
  // lines, word wrapping, clear background) and adds the box to the alert.
  void setText(const std::string& text, const platform::FontRef& font);

  const std::shared_ptr<platform::ui::ScrollView>& scrollView() const { return scrollView_; }
  const std::shared_ptr<platform::ui::Label>& label() const { return label_; }
  const std::string& strText() const { return strText_; }
  const platform::FontRef& font() const { return font_; }

 protected:
  // The platform's alert layout, then the box again on top (the platform
  // rebuilds the alert's subviews when it is shown), without the platform's
  // rules between button rows: the kit moves the buttons and they would
  // cut across them.
  void buildLayout(const platform::Rect& bounds) override;

 private:
  std::shared_ptr<platform::ui::ScrollView> scrollView_;
  std::shared_ptr<platform::ui::Label> label_;
  std::string strText_;
  platform::FontRef font_;
};

// Lays an alert out as the kit presents it: moved up by 45 and 90 taller;
// for an alertViewWithScrollMessage the box at (10, 45, width - 20, 80)
// holding the measured text, and three or more buttons spread evenly, in
// button order, over the space below the box (fewer buttons: a row at y 145).
void layoutAlertForPresenting(platform::ui::AlertView& alert);

}  // namespace kit
