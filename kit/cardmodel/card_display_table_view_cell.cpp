/*
 * Builds a table row from a label column, a value column and a button after the value, and can put
 * a picture in the label's place or a divider line across the row. The constructor fixes the
 * horizontal positions from the kit's language. After that, setShowButton and setPromptImage
 * change widths and visibility, and the layout pass moves views vertically without touching their
 * x or size. Labels and button live in the content view, while the picture and the divider are
 * added to the cell itself and are placed by the cell's own bounds.
 */
#include "kit/cardmodel/card_display_table_view_cell.h"

#include "kit/cardmodel/kit_picture_size.h"
#include "kit/global_resource.h"
#include "kit/kit_resources.h"
#include "platform/ui/screen.h"

namespace kit {

namespace ui = platform::ui;

namespace {
double gValueWidth = 190;  // shared by every cell, set by the latest one made
}  // namespace

double cardDisplayTableViewCell::valueWidth() { return gValueWidth; }

cardDisplayTableViewCell::cardDisplayTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : selectBackgroundColorCell(style, std::move(reuseIdentifier)) {
  const bool chinese = globalResource::shareInstance()->chineseLocalization();
  // The columns follow from these two widths. In Chinese the label spans x 10 to 44 and the value
  // 64 to 274, with the button starting at 274; otherwise they are 10 to 74, 94 to 284 and 284.
  labelWidth_ = chinese ? 34 : 64;
  gValueWidth = chinese ? 210 : 190;
  contenlLabel_ = createLabel({{labelWidth_ + 30, 11}, {gValueWidth, 21}});
  promptLabel_ = createLabel({{10, 11}, {labelWidth_, 21}});
  promptLabel_->shadowColor = platform::WhiteColor();
  promptLabel_->shadowOffset = {0, 1};
  promptLabel_->setTextColor(platform::GrayColor());
  platform::ImageRef normal = globalFunction::loadRecognizeImage("sms");
  const platform::Size size = KitPictureSize(normal);
  // Until a layout with the button shown centres it, it stands a quarter of
  // its picture above the cell's top.
  button_ = std::make_shared<ui::Button>(
      platform::Rect{{labelWidth_ + 30 + gValueWidth, -size.height / 2}, size});
  button_->setBackgroundImage(normal, ui::kControlStateNormal);
  button_->setBackgroundImage(globalFunction::loadRecognizeImage("sms_pressed"), ui::kControlStateHighlighted);
  contentView()->addSubview(button_);
}

std::shared_ptr<ui::Label> cardDisplayTableViewCell::createLabel(const platform::Rect& frame) {
  auto label = std::make_shared<ui::Label>(frame);
  label->setBackgroundColor(platform::ClearColor());
  // Zero lines means no line limit, so long text wraps by character within whatever frame height
  // the label is given; setLayout centres that height but does not compute it.
  label->setNumberOfLines(0);
  label->setLineBreakMode(platform::LineBreakMode::kCharWrap);
  contentView()->addSubview(label);
  return label;
}

void cardDisplayTableViewCell::setShowButton(bool show) {
  showButton_ = show;
  platform::Rect f = contenlLabel_->frame();
  // Outside Chinese the button stands at x 284 and the value at 94, so the shown button leaves 284
  // - 3 - 94 = 187 instead of 190.
  f.size.width = show ? button_->frame().origin.x - 3 - f.origin.x : gValueWidth;
  contenlLabel_->setFrame(f);
  button_->setHidden(!show);
  setNeedsLayout();
}

void cardDisplayTableViewCell::setPromptImage(platform::ImageRef image) {
  if (image) {
    promptLabel_->setHidden(true);
    if (!promptImageView_) {
      promptImageView_ = std::make_shared<ui::ImageView>(platform::Rect{});
      addSubview(promptImageView_);
    }
    const platform::Size size = KitPictureSize(image);
    promptImageView_->setImage(image);
    // Centres the picture in the label column: 20 points wide in a column of 34 gives x = 10 + 7 =
    // 17. A picture wider than the column sticks out equally on both sides.
    promptImageView_->setFrame({{10 + (labelWidth_ - size.width) / 2, (bounds().size.height - size.height) / 2}, size});
    promptImageView_->setHidden(false);
  } else {
    promptLabel_->setHidden(false);
    promptLabel_->setTextColor(platform::MakeColor(56.0 / 255, 130.0 / 255, 165.0 / 255));
    if (promptImageView_) promptImageView_->setHidden(true);
  }
}

void cardDisplayTableViewCell::setNeedSeperatorLineImageView(bool need) {
  needSeperatorLine_ = need;
  if (need) {
    addSeperatorLine();
  } else if (auto line = viewWithTag(kDividerTag); line && line.get() != this) {
    // The comparison with this keeps a cell that itself carries the divider's tag from being taken
    // out of its table.
    line->removeFromSuperview();
  }
  setSupportSelectBackground(!need);
}

void cardDisplayTableViewCell::addSeperatorLine() {
  for (const auto& view : subviews()) {
    // One divider per cell: repeated calls stop here, so a reused cell does not collect lines.
    if (view->tag() == kDividerTag) return;
  }
  platform::ImageRef image = globalFunction::loadImage("card_detail_line", {0, 0, 0, 0}, kResizingModeStretch);
  const double picture = KitPictureSize(image).height;
  const double h = ui::MainScreenScale() > 1 ? picture : picture / 2;
  auto line = std::make_shared<ui::ImageView>(
      platform::Rect{{10, (bounds().size.height - h) / 2}, {bounds().size.width - 20, h}});
  line->setImage(image);
  line->setTag(kDividerTag);
  addSubview(line);
}

void cardDisplayTableViewCell::setLayout() {
  const double h = bounds().size.height;
  auto centre = [h](const ui::ViewRef& view) {
    platform::Rect f = view->frame();
    // A 21 point label in a 44 point row lands at y = 11.5. Views taller than the row get a
    // negative y and overlap it equally above and below.
    f.origin.y = (h - f.size.height) / 2;
    view->setFrame(f);
  };
  if (!promptLabel_->isHidden()) centre(promptLabel_);
  centre(contenlLabel_);
  if (promptImageView_ && !promptImageView_->isHidden()) centre(promptImageView_);
  if (showButton_) centre(button_);
  for (const auto& view : subviews()) {
    if (view->tag() == kDividerTag) centre(view);
  }
}

void cardDisplayTableViewCell::layoutSubviews() {
  setLayout();
  selectBackgroundColorCell::layoutSubviews();
}

}  // namespace kit
