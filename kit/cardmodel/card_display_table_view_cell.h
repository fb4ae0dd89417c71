// cardDisplayTableViewCell: a label-and-value row with an optional action
// button, a picture in place of the label, and a divider line; a divider row
// never shows the selectable highlight.
#pragma once

#include <memory>
#include <string>

#include "kit/cardmodel/select_background_color_cell.h"
#include "platform/ui/button.h"
#include "platform/ui/image_view.h"
#include "platform/ui/label.h"

namespace kit {

class cardDisplayTableViewCell : public selectBackgroundColorCell {
 public:
  // The divider's tag.
  static constexpr int kDividerTag = 100;

  // Column widths by the kit's language: 34 and 210 in Chinese, else 64
  // and 190 (the value width is shared by all these cells).
  explicit cardDisplayTableViewCell(platform::ui::TableViewCellStyle style = platform::ui::TableViewCellStyle::kDefault,
                                    std::string reuseIdentifier = "");
  std::string className() const override { return "cardDisplayTableViewCell"; }

  bool showButton() const { return showButton_; }
  // YES: the value ends 3 points before the shown button; NO: the value
  // takes the shared width and the button hides.
  void setShowButton(bool show);
  // An image hides the label and shows the picture at half its size in the
  // label column; nullptr shows the label again in blue-grey.
  void setPromptImage(platform::ImageRef image);
  bool needSeperatorLineImageView() const { return needSeperatorLine_; }
  void setNeedSeperatorLineImageView(bool need);
  void addSeperatorLine();

  const std::shared_ptr<platform::ui::Label>& promptLabel() const { return promptLabel_; }
  const std::shared_ptr<platform::ui::Label>& contenlLabel() const { return contenlLabel_; }
  const std::shared_ptr<platform::ui::Button>& button() const { return button_; }
  const std::shared_ptr<platform::ui::ImageView>& promptImageView() const { return promptImageView_; }
  static double valueWidth();

  void setLayout();
  void layoutSubviews() override;
  void setSelected(bool selected, bool animated) override { selectBackgroundColorCell::setSelected(selected, animated); }

 private:
  std::shared_ptr<platform::ui::Label> createLabel(const platform::Rect& frame);

  double labelWidth_ = 64;
  bool showButton_ = false;
  bool needSeperatorLine_ = false;
  std::shared_ptr<platform::ui::Label> promptLabel_;
  std::shared_ptr<platform::ui::Label> contenlLabel_;
  std::shared_ptr<platform::ui::Button> button_;
  std::shared_ptr<platform::ui::ImageView> promptImageView_;
};

}  // namespace kit
