/*
 * Builds a tips page on top of one image view, which comes from the layout's outlet or, failing
 * that, is made on load. On load it stacks a header, a picture centred in the space below and
 * three labels from createLabel, then attaches one tap recognizer whose action goes back to the
 * previous controller. The appear and disappear hooks hide the navigation bar and bring it back.
 */
#include "kit/help_view_controller.h"

#include <cmath>

#include "kit/kit_resources.h"
#include "platform/ui/gesture.h"
#include "platform/ui/image_view.h"
#include "platform/ui/label.h"
#include "platform/ui/navigation_controller.h"
#include "platform/ui/screen.h"

namespace kit {

std::shared_ptr<helpViewController> helpViewController::Make() {
  return std::make_shared<helpViewController>("helpViewController", globalFunction::recognizeResourceBundle());
}

helpViewController::helpViewController(std::string layoutName, std::shared_ptr<platform::Bundle> bundle)
    : commonUIBaseViewController(std::move(layoutName), std::move(bundle)) {}

void helpViewController::describeLayoutBindings(platform::ui::LayoutBinding& binding) {
  binding.outlet("imageView", &imageView_);
}

void helpViewController::viewDidLoad() {
  if (imageView_ == nullptr) {
    // No layout (a missing kit bundle): the same view, made here.
    imageView_ = std::make_shared<platform::ui::ImageView>(view()->bounds());
    view()->addSubview(imageView_);
  }
  // Positions are worked out once, from the main screen's size and not the view's bounds; nothing
  // here moves them if the view is resized later.
  const platform::Size screen = platform::ui::MainScreenBounds().size;
  const double w = screen.width;
  const double h = screen.height;
  imageView_->setBackgroundColor(platform::BlackColor());

  platform::ImageRef head = globalFunction::loadImageCapInsetsResizingModeNeedForce2Retia(
      "help_head", platform::EdgeInsets{0, 40, 0, 40}, kResizingModeStretch, true);
  // Without the header image the height is 0, so the picture's area below starts at the top of the
  // screen.
  const double hh = head != nullptr ? head->size().height : 0;
  auto header = std::make_shared<platform::ui::ImageView>(platform::Rect{{0, 0}, {w, hh}});
  header->setImage(head);
  imageView_->addSubview(header);

  platform::ImageRef show = globalFunction::loadRecognizeImage("help_show");
  if (show != nullptr) {
    const double pw = show->size().width;
    const double ph = show->size().height;
    // The picture takes half its image's size. On a 320 x 480 screen with a 44 high header, a 400
    // x 600 image is shown at 200 x 300: x = (320 - 200) / 2 = 60, y = 44 + (480 - 20 - 44 - 300)
    // / 2 = 102.
    const float x = static_cast<float>(w - pw / 2) / 2;
    const float y = static_cast<float>(hh + static_cast<float>(static_cast<float>(h - 20 - hh) - ph / 2) / 2);
    auto picture = std::make_shared<platform::ui::ImageView>(platform::Rect{{x, y}, {pw / 2, ph / 2}});
    picture->setImage(show);
    imageView_->addSubview(picture);
  }

  imageView_->addSubview(createLabel(RecognizeText("Tips"), 20, {{15, 0}, {65, 44}}, true,
                                     platform::TextAlignment::kLeft));
  imageView_->addSubview(createLabel(RecognizeText("How to capture correctly"), 15, {{70, 0}, {190, 44}}, false,
                                     platform::TextAlignment::kLeft));
  imageView_->addSubview(createLabel(RecognizeText("Make sure the corrners of card is aligned with the four markers"),
                                     8, {{0, 44}, {w, 20}}, false, platform::TextAlignment::kCenter));

  auto tap = std::make_shared<platform::ui::TapGestureRecognizer>();
  // The action holds the controller weakly: the controller owns the view, which takes the
  // recognizer, so a strong capture could keep all of them alive. shared_from_this() needs an
  // owning shared_ptr, as Make() provides.
  std::weak_ptr<helpViewController> self = std::static_pointer_cast<helpViewController>(shared_from_this());
  tap->addAction([self](platform::ui::GestureRecognizer&) {
    if (auto screen = self.lock()) screen->imageViewTaped();
  });
  imageView_->addGestureRecognizer(tap);
  imageView_->setUserInteractionEnabled(true);
}

void helpViewController::viewWillAppear(bool /*animated*/) {
  if (auto nav = navigationController()) nav->setNavigationBarHidden(true, false);
}

void helpViewController::viewWillDisappear(bool /*animated*/) {
  if (auto nav = navigationController()) nav->setNavigationBarHidden(false, false);
}

void helpViewController::imageViewTaped() { back2PreviousController(); }

std::shared_ptr<platform::ui::InsetLabel> createLabel(const std::string& text, double fontSize,
                                                      const platform::Rect& frame, bool isBold,
                                                      platform::TextAlignment aligment) {
  // The flag picks the regular face when set, as the tips' table expects.
  platform::FontRef font = isBold ? platform::Font::SystemFont(fontSize) : platform::Font::BoldSystemFont(fontSize);
  auto label = std::make_shared<platform::ui::InsetLabel>(frame);
  label->setFont(font);
  label->setText(text);
  // The insets are whole numbers adding up to floor(d), so the line keeps at least its own height.
  // For a 44 high frame and a 17.9 line, d = 26.1, top = 14 and bottom = 12, leaving 18.
  const float d = static_cast<float>(frame.size.height - font->lineHeight());
  const double top = std::ceil(d / 2);
  label->setTextInsets({top, 0, std::floor(d) - top, 0});
  label->setTextColor(platform::WhiteColor());
  label->setTextAlignment(aligment);
  label->setBackgroundColor(platform::ClearColor());
  return label;
}

}  // namespace kit
