/*
 * Assembles a bar of equally wide picture buttons from two parallel lists of picture names.
 * createViewWithButtonNumber takes the bar's size from the background picture, walks from left to
 * right placing buttons and separators, and hands the finished list to the bar. Each button holds
 * two stacked image views, which its layout keeps centred, and its state setters show or hide the
 * upper one. Names missing from a list travel as empty strings and end as views without a picture,
 * so the number of buttons depends on n alone.
 */
#include "kit/cardmodel/card_edit_bottom_view.h"

#include "kit/cardmodel/kit_picture_size.h"
#include "kit/kit_resources.h"

namespace kit {

namespace ui = platform::ui;

namespace {

std::shared_ptr<ui::ImageView> PictureView(const std::string& name) {
  platform::ImageRef image = name.empty() ? nullptr : globalFunction::loadRecognizeImage(name);
  auto view = std::make_shared<ui::ImageView>(platform::Rect{{0, 0}, KitPictureSize(image)});
  view->setImage(image);
  // The picture lies on top of its button; with interaction off, touches pass through to the
  // button below.
  view->setUserInteractionEnabled(false);
  return view;
}

std::string NameAt(const std::vector<std::string>& names, int i) {
  return i >= 0 && static_cast<size_t>(i) < names.size() ? names[static_cast<size_t>(i)] : std::string();
}

}  // namespace

void littleImageButton::setNormalImageHighlightImage(const std::string& normalName, const std::string& highlightName) {
  // The old pair leaves first, so calling this again replaces the pictures instead of stacking new
  // ones over them.
  if (normal_) normal_->removeFromSuperview();
  if (highlight_) highlight_->removeFromSuperview();
  normal_ = PictureView(normalName);
  highlight_ = PictureView(highlightName);
  highlight_->setHidden(true);
  addSubview(normal_);
  // Added after the normal picture, because later subviews draw on top; hiding it is then enough
  // to show the normal one again.
  addSubview(highlight_);
  setNeedsLayout();
}

void littleImageButton::layoutSubviews() {
  Button::layoutSubviews();
  const platform::Rect b = bounds();
  const platform::Point middle{b.origin.x + b.size.width / 2, b.origin.y + b.size.height / 2};
  // Moving the centre leaves the size alone, so pictures are neither stretched nor cropped to the
  // button.
  if (normal_) normal_->setCenter(middle);
  if (highlight_) highlight_->setCenter(middle);
}

void littleImageButton::setHighlighted(bool highlighted) {
  Button::setHighlighted(highlighted);
  if (highlight_) highlight_->setHidden(!highlighted);
}

void littleImageButton::setSelected(bool selected) {
  Button::setSelected(selected);
  if (highlight_) highlight_->setHidden(!selected);
}

std::shared_ptr<littleImageButton> cardEditBottomView::createButtonWithNormalImageNmae(const std::string& normalName,
                                                                                     const std::string& highlightName,
                                                                                     const platform::Rect& frame) {
  auto button = std::make_shared<littleImageButton>();
  button->setNormalImageHighlightImage(normalName, highlightName);
  button->setFrame(frame);
  // Centres the pictures at once, since the frame was set after they were added at (0, 0).
  button->layoutIfNeeded();
  return button;
}

std::shared_ptr<cardEditBottomView> cardEditBottomView::createViewWithButtonNumber(
    int n, const std::vector<std::string>& normalNames, const std::vector<std::string>& highlightNames) {
  platform::ImageRef background =
      globalFunction::loadImage("card_edit_bottom_buttons_bk", platform::EdgeInsets{0, 0, 0, 0}, kResizingModeStretch);
  const platform::Size size = KitPictureSize(background);
  const double W = size.width;
  const double H = size.height;
  auto bar = std::make_shared<cardEditBottomView>(platform::Rect{{0, 0}, {W, H}});
  auto backgroundView = std::make_shared<ui::ImageView>(platform::Rect{{0, 0}, {W, H}});
  backgroundView->setImage(background);
  bar->addSubview(backgroundView);

  platform::ImageRef line = globalFunction::loadRecognizeImage("card_edit_vertical_seperator_line");
  const platform::Size ls = KitPictureSize(line);
  std::vector<std::shared_ptr<littleImageButton>> buttons;
  // With n below 1 the bar keeps its background and gets an empty button list; the test also keeps
  // the division below away from zero.
  if (n >= 1) {
    buttons.reserve(static_cast<size_t>(n));
    // A 320 point bar with three buttons and 1 point separators gives (320 - 2) / 3 = 106: buttons
    // start at 0, 107 and 214, separators at 106 and 213.
    const float bw = (static_cast<float>(W) - static_cast<float>(n - 1) * static_cast<float>(ls.width)) / static_cast<float>(n);
    double x = 0;
    for (int i = 0; i < n; ++i) {
      auto button = createButtonWithNormalImageNmae(NameAt(normalNames, i), NameAt(highlightNames, i),
                                                    {{x, 0}, {bw, H}});
      bar->addSubview(button);
      buttons.push_back(button);
      x += bw;
      if (i != n - 1) {
        auto separator = std::make_shared<ui::ImageView>(platform::Rect{{x, (H - ls.height) / 2}, ls});
        separator->setImage(line);
        bar->addSubview(separator);
      }
      x += ls.width;
    }
  }
  bar->setButtons(std::move(buttons));
  return bar;
}

}  // namespace kit
