// helpViewController: the capture tips, a full-screen picture under a header
// with three labels; a tap anywhere leaves the kit.
#pragma once

#include <memory>
#include <string>

#include "kit/common_ui_base_view_controller.h"
#include "platform/foundation/text_layout.h"

namespace platform::ui {
class ImageView;
class InsetLabel;
}  // namespace platform::ui

namespace kit {

class helpViewController : public commonUIBaseViewController {
 public:
  // The screen from the kit bundle's layout "helpViewController".
  static std::shared_ptr<helpViewController> Make();
  helpViewController(std::string layoutName, std::shared_ptr<platform::Bundle> bundle);

  std::string className() const override { return "helpViewController"; }
  void describeLayoutBindings(platform::ui::LayoutBinding& binding) override;
  void viewDidLoad() override;
  // The navigation bar is hidden while the tips show and shown again after.
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  bool prefersStatusBarHidden() const override { return true; }
  bool shouldAutorotateToInterfaceOrientation(int orientation) const override { return orientation == 1; }
  // A tap anywhere leaves the kit.
  void imageViewTaped();

  const std::shared_ptr<platform::ui::ImageView>& imageView() const { return imageView_; }

 private:
  std::shared_ptr<platform::ui::ImageView> imageView_;
};

// A white label over a clear background whose one line sits vertically
// centred in `frame` (top inset half the spare height, rounded up). The
// regular system font of `fontSize` when `isBold` is set, the bold one when
// it is clear.
std::shared_ptr<platform::ui::InsetLabel> createLabel(const std::string& text, double fontSize,
                                                      const platform::Rect& frame, bool isBold,
                                                      platform::TextAlignment aligment);

}  // namespace kit
