// cardEditBottomView: the card editor's bottom bar, one to four equally
// wide picture buttons (littleImageButton) on a background band, separated by
// thin vertical lines. The host gives the buttons their actions and places
// the bar.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/button.h"
#include "platform/ui/image_view.h"
#include "platform/ui/view.h"

namespace kit {

// A custom button drawing a centred picture, and a second picture over it
// while it is pressed or selected (whichever state change came last decides).
class littleImageButton : public platform::ui::Button {
 public:
  explicit littleImageButton(const platform::Rect& frame = {}) : Button(frame, platform::ui::ButtonType::kCustom) {}
  std::string className() const override { return "littleImageButton"; }

  // Loads both pictures into image views as large as they are (the
  // highlight one above, hidden). A missing name gives an empty image view.
  void setNormalImageHighlightImage(const std::string& normalName, const std::string& highlightName);
  void layoutSubviews() override;
  void setHighlighted(bool highlighted) override;
  void setSelected(bool selected) override;

  const std::shared_ptr<platform::ui::ImageView>& normalImageView() const { return normal_; }
  const std::shared_ptr<platform::ui::ImageView>& highlightImageView() const { return highlight_; }

 private:
  std::shared_ptr<platform::ui::ImageView> normal_;
  std::shared_ptr<platform::ui::ImageView> highlight_;
};

class cardEditBottomView : public platform::ui::View {
 public:
  using View::View;
  std::string className() const override { return "cardEditBottomView"; }

  // A bar as large as "card_edit_bottom_buttons_bk" at (0, 0) with n buttons
  // of width (W - (n - 1) x separator width) / n from the i-th names. A name
  // list shorter than n gives the missing buttons empty image views.
  static std::shared_ptr<cardEditBottomView> createViewWithButtonNumber(int n, const std::vector<std::string>& normalNames,
                                                                        const std::vector<std::string>& highlightNames);
  static std::shared_ptr<littleImageButton> createButtonWithNormalImageNmae(const std::string& normalName,
                                                                            const std::string& highlightName,
                                                                            const platform::Rect& frame);

  const std::vector<std::shared_ptr<littleImageButton>>& buttons() const { return buttons_; }
  void setButtons(std::vector<std::shared_ptr<littleImageButton>> buttons) { buttons_ = std::move(buttons); }
  // Connected to nothing.
  void buttonPressed() {}

 private:
  std::vector<std::shared_ptr<littleImageButton>> buttons_;
};

}  // namespace kit
