// Bar buttons of the kit's screens.
#include "kit/add_title_view.h"

#include "kit/kit_resources.h"
#include "kit/global_resource.h"
#include "kit/kit_text_measure.h"
#include "platform/foundation/color.h"
#include "platform/ui/image_view.h"
#include "platform/ui/label.h"

namespace kit::AddTitleView {

namespace ui = platform::ui;

// The normal image alone fixes the frame; the highlighted one never changes it. A 40 x 60 image
// gives 20 x 30 at y (44 - 30) / 2 = 7.
std::shared_ptr<aligmentButton> createButton(const std::string& normalImageName,
                                             const std::string& highLightImageName) {
  auto button = std::make_shared<aligmentButton>();
  platform::Size size{50, 30};
  if (!normalImageName.empty()) {
    platform::ImageRef normal = globalFunction::loadRecognizeImage(normalImageName);
    // A name that loads no image gives a zero size, not the 50 x 30 default, and so y 22; the
    // default holds only for an empty name.
    size = normal ? platform::Size{normal->size().width / 2, normal->size().height / 2} : platform::Size{};
    button->setImage(normal, ui::kControlStateNormal);
  }
  if (!highLightImageName.empty()) {
    button->setImage(globalFunction::loadRecognizeImage(highLightImageName), ui::kControlStateHighlighted);
  }
  button->setFrame(platform::Rect{{5, (44 - size.height) / 2}, size});
  button->titleLabel().setFont(platform::Font::BoldSystemFont(14));
  return button;
}

// Measures with the title and font the button has at the time of the call, so both must be set
// first; a later change of either does not refit the width.
void setButtonFrame(ui::Button* button) {
  if (button == nullptr) return;
  platform::Rect frame = button->frame();
  frame.size.width = globalFunction::getStringWidth(button->currentTitle(), button->titleLabel().font());
  button->setFrame(frame);
}

namespace {

// Runs `action` on touch-up-inside while the screen lives.
void Attach(ui::Control& control, ui::ViewController& screen, BarAction action) {
  // An empty std::function would throw when called, so without an action the button gets no target
  // and stays on the bar doing nothing.
  if (!action) return;
  // The weak pointer lets the target lapse with the screen without keeping it alive.
  // shared_from_this needs a screen already owned by a shared_ptr, so none of this can run from
  // the screen's constructor.
  control.addTarget(std::weak_ptr<void>(screen.shared_from_this()),
                    [action](ui::Control&) { action(); }, ui::kControlEventTouchUpInside);
}

ui::BarButtonItemRef TextItem(ui::ViewController& screen, const std::string& title, BarAction action) {
  ui::BarButtonItemRef item = ui::BarButtonItem::withTitle(title, ui::BarButtonItemStyle::kPlain);
  if (action) {
    item->setAction(std::weak_ptr<void>(screen.shared_from_this()), [action](ui::BarButtonItem&) { action(); });
  }
  return item;
}

// True also guarantees that the title holds a value, which is why the callers dereference it
// unchecked. A missing or empty title takes the image button path on every version.
bool IsSevenWithTitle(const std::optional<std::string>& title) {
  return globalResource::shareInstance()->bIOS7() && title && !title->empty();
}

}  // namespace

void setNavBarTitle(ui::ViewController& screen, const std::optional<std::string>& title,
                    const std::string& imageName) {
  // Tests for presence, not for content: an empty title still makes a label, and the image name is
  // then ignored.
  if (title) {
    auto label = std::make_shared<ui::Label>(platform::Rect{{0, 0}, {120, 44}});
    label->setBackgroundColor(platform::ClearColor());
    label->setFont(platform::Font::BoldSystemFont(18));
    label->setTextAlignment(platform::TextAlignment::kCenter);
    label->setTextColor(platform::WhiteColor());
    label->setText(*title);
    screen.navigationItem().setTitleView(label);
    return;
  }
  auto field = std::make_shared<ui::ImageView>(platform::Rect{{105, 2}, {300, 40}});
  field->setImage(globalFunction::loadRecognizeImage(imageName));
  auto glass = std::make_shared<ui::ImageView>(platform::Rect{{10, 8}, {18, 18}});
  glass->setImage(globalFunction::loadRecognizeImage("SS_buttonFangDaJing.png"));
  field->addSubview(glass);
  screen.navigationItem().setTitleView(field);
}

void setNavigationItem(ui::ViewController& screen, ui::BarButtonItemRef item, bool isLeftItem) {
  if (isLeftItem) {
    screen.navigationItem().setLeftBarButtonItem(std::move(item));
  } else {
    screen.navigationItem().setRightBarButtonItem(std::move(item));
  }
}

void setleftBarButtonItem(ui::ViewController& screen, const std::optional<std::string>& title,
                          const std::string& normalImage, const std::string& highLightImage, BarAction action) {
  // The version and title choose the kind of item; the image names go unused when the text item is
  // chosen.
  if (IsSevenWithTitle(title)) {
    setNavigationItem(screen, TextItem(screen, *title, std::move(action)), true);
    return;
  }
  auto button = createButton(normalImage, highLightImage);
  // The tag is what aligmentButton::alignmentRectInsets switches on, so without it the button
  // would get no edge inset from version 7 on.
  button->setTag(kLeftBarButtonTag);
  Attach(*button, screen, std::move(action));
  // Replaces the bold 14 font that createButton has set.
  button->titleLabel().setFont(platform::Font::SystemFont(13));
  setNavigationItem(screen, ui::BarButtonItem::withCustomView(button), true);
}

void setrightBarButtonItem(ui::ViewController& screen, const std::optional<std::string>& title,
                           const std::string& normalImage, const std::string& highLightImage, BarAction action) {
  if (IsSevenWithTitle(title)) {
    setNavigationItem(screen, TextItem(screen, *title, std::move(action)), false);
    return;
  }
  auto button = createButton(normalImage, highLightImage);
  if (title) {
    button->setTitle(*title, ui::kControlStateNormal);
    // Must follow setTitle, since the fit reads the current title. Only the width changes, so the
    // vertical centring from createButton holds.
    setButtonFrame(button.get());
  }
  button->setTag(kRightBarButtonTag);
  Attach(*button, screen, std::move(action));
  setNavigationItem(screen, ui::BarButtonItem::withCustomView(button), false);
}

// Works the same on all versions and sets the images as backgrounds, leaving the title to be drawn
// over them. It only builds the item; the caller puts it on the bar.
ui::BarButtonItemRef getBarItem(ui::ViewController& screen, const std::optional<std::string>& title,
                                const std::string& normalImage, const std::string& highLightImage,
                                BarAction action, int tag) {
  auto button = std::make_shared<aligmentButton>();
  button->setTag(tag);
  platform::Size size;
  if (!normalImage.empty()) {
    platform::ImageRef image = globalFunction::loadRecognizeImage(normalImage);
    button->setBackgroundImage(image, ui::kControlStateNormal);
    // A name that loads no image leaves the size at zero, as an empty name does.
    if (image) size = image->size();
  }
  if (!highLightImage.empty()) {
    button->setBackgroundImage(globalFunction::loadRecognizeImage(highLightImage), ui::kControlStateHighlighted);
  }
  Attach(*button, screen, std::move(action));
  if (title) button->setTitle(*title, ui::kControlStateNormal);
  button->setTitleColor(platform::WhiteColor(), ui::kControlStateNormal);
  const double shift = button->fAligment();
  // Only the left inset is used, with its sign giving the direction: 10 for tag 101, -10 for any
  // other tag, so titles of both bar buttons move toward their own edge.
  button->titleEdgeInsets =
      tag == kRightBarButtonTag ? platform::EdgeInsets{0, shift, 0, 0} : platform::EdgeInsets{0, -shift, 0, 0};
  button->titleLabel().setFont(platform::Font::SystemFont(13));
  // Halved here, once: an 80 x 60 background makes a 40 x 30 button.
  button->setFrame(platform::Rect{{0, 0}, {size.width / 2, size.height / 2}});
  return ui::BarButtonItem::withCustomView(button);
}

void setLefttButtonItem(ui::ViewController& screen, const std::optional<std::string>& title,
                        const std::string& normalImage, const std::string& highLightImage, BarAction action) {
  // The tag and the side flag must agree: kLeftBarButtonTag goes with true, kRightBarButtonTag
  // with false, or the title shift and insets would point away from the edge.
  setNavigationItem(screen, getBarItem(screen, title, normalImage, highLightImage, std::move(action), kLeftBarButtonTag),
                    true);
}

void setRightButtonItem(ui::ViewController& screen, const std::optional<std::string>& title,
                        const std::string& normalImage, const std::string& highLightImage, BarAction action) {
  setNavigationItem(screen,
                    getBarItem(screen, title, normalImage, highLightImage, std::move(action), kRightBarButtonTag),
                    false);
}

void setCenterBarButtonItem(ui::ViewController& screen, const std::optional<std::string>& title,
                            const std::string& imageName, BarAction action) {
  // A plain Button, not an aligmentButton, so no tag or alignment insets play a part.
  auto button = std::make_shared<ui::Button>(platform::Rect{{200, 5}, {72, 30}}, ui::ButtonType::kCustom);
  button->titleLabel().setFont(platform::Font::SystemFont(14));
  if (title) button->setTitle(*title, ui::kControlStateNormal);
  if (!imageName.empty()) {
    button->setBackgroundImage(globalFunction::loadRecognizeImage(imageName), ui::kControlStateNormal);
  }
  Attach(*button, screen, std::move(action));
  // Has to come before setTitleView, after which titleView() would return the new button and the
  // outgoing view would keep its old frame.
  if (ui::ViewRef current = screen.navigationItem().titleView()) current->setFrame(button->frame());
  screen.navigationItem().setTitleView(button);
}

}  // namespace kit::AddTitleView
