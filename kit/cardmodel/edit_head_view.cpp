/*
 * Lays out the editor's head and runs the opening and closing of the card picture over it.
 * container_ is the state: null means closed, and displayImage() then builds the picture, slides
 * it in and zooms it; otherwise displayImage() starts the closing zoom, whose end reaches
 * onAnimationDone(), which slides the picture out and clears container_. The setters for card and
 * image store their value and also pass it to an existing picture view. The head must be owned by
 * a shared_ptr, as its animations and the toggle hold it weakly.
 */
#include "kit/cardmodel/edit_head_view.h"

#include "kit/cardmodel/kit_picture_size.h"
#include "kit/kit_resources.h"
#include "platform/ui/image_view.h"

namespace kit {

namespace ui = platform::ui;

namespace {

constexpr unsigned kAllStates[] = {ui::kControlStateNormal, ui::kControlStateHighlighted, ui::kControlStateDisabled,
                                   ui::kControlStateSelected};

// The button takes the size of its image and sits at the origin; the caller moves it into place.
// Without disabledToo the disabled state gets no image of its own here.
std::shared_ptr<ui::Button> PictureButton(const std::string& name, bool disabledToo) {
  platform::ImageRef image = globalFunction::loadRecognizeImage(name);
  auto button = std::make_shared<ui::Button>(platform::Rect{{0, 0}, KitPictureSize(image)});
  for (unsigned state : kAllStates) {
    if (state == ui::kControlStateDisabled && !disabledToo) continue;
    button->setBackgroundImage(image, state);
  }
  return button;
}

}  // namespace

editHeadView::editHeadView(const platform::Rect& frame) : View(frame) {
  setBackgroundColor(platform::ClearColor());
  const double w = frame.size.width;
  const double h = frame.size.height;

  platform::ImageRef separator = globalFunction::loadRecognizeImage("editcardheadseperator");
  // The strip's height comes from its image and the body takes the rest: with a head 100 high and
  // a strip of 2, the body starts at 2 and is 98 high.
  const double s = KitPictureSize(separator).height;
  auto top = std::make_shared<ui::ImageView>(platform::Rect{{0, 0}, {w, s}});
  top->setImage(separator);
  addSubview(top);
  auto body = std::make_shared<ui::View>(platform::Rect{{0, s}, {w, h - s}});
  body->setBackgroundColor(platform::PatternColor(globalFunction::loadRecognizeImage("cardeditbk")));
  addSubview(body);

  const platform::Rect avatarFrame{{16, 18}, {64, 64}};
  auto frameView = std::make_shared<ui::ImageView>(avatarFrame);
  frameView->setImage(globalFunction::loadImage("avatar_background", {9, 9, 9, 9}, kResizingModeStretch));
  addSubview(frameView);

  takeAvatar_ = PictureButton("default_avatar", true);
  const platform::Size a = takeAvatar_->frame().size;
  // Centres the button in the 64 by 64 frame: an image 50 wide gets an inset of 7 and starts at x
  // 16 + 7 = 23. A larger image gets a negative inset and stays centred.
  const float ix = (64 - static_cast<float>(a.width)) / 2;
  const float iy = (64 - static_cast<float>(a.height)) / 2;
  takeAvatar_->setFrame({{avatarFrame.origin.x + ix, avatarFrame.origin.y + iy}, a});
  addSubview(takeAvatar_);

  camera_ = PictureButton("card_edit_avatra_camera", true);
  const platform::Size c = camera_->frame().size;
  const platform::Rect af = takeAvatar_->frame();
  // The badge is centred on the avatar's right edge, with its bottom 5 above the avatar's. For an
  // avatar of 64 at (16, 18) and a badge of 20 by 16, x is 80 - 10 = 70 and y is 77 - 16 = 61. It
  // is added after the avatar so that it lies on top.
  const double bottom = af.origin.y + af.size.height - 5;
  camera_->setFrame({{af.origin.x + af.size.width - c.width / 2, bottom - c.height}, c});
  addSubview(camera_);

  platform::ImageRef titleImage = globalFunction::loadImageCapInsetsResizingModeNeedForce2Retia(
      "cardedittitlebk", {2, 2, 2, 2}, kResizingModeStretch, true);
  const double t = KitPictureSize(titleImage).height;
  auto title = std::make_shared<ui::View>(platform::Rect{{90, 28}, {209, t}});
  auto titleBackground = std::make_shared<ui::ImageView>(platform::Rect{{0, 0}, {209, t}});
  titleBackground->setImage(titleImage);
  title->addSubview(titleBackground);
  // Measured with the same size 20 font the label uses, to centre one line: a background 40 high
  // and a line of 24 put the label at y 8.
  const double l = platform::Font::SystemFont(20)->lineHeight();
  label_ = std::make_shared<ui::Label>(platform::Rect{{0, (t - l) / 2}, {209, l}});
  label_->setTextAlignment(platform::TextAlignment::kCenter);
  label_->setBackgroundColor(platform::ClearColor());
  label_->setTextColor(platform::BlackColor());
  label_->setFont(platform::Font::SystemFont(20));
  title->addSubview(label_);
  addSubview(title);
}

std::weak_ptr<editHeadView> editHeadView::weakSelf() {
  // shared_from_this() throws when no shared_ptr owns the view yet, so nothing that calls this may
  // run in the constructor.
  return std::static_pointer_cast<editHeadView>(shared_from_this());
}

void editHeadView::setNoNeedShowImageFunction(bool value) {
  noNeedShowImageFunction_ = value;
  // The toggle is built at most once; a repeated NO keeps the existing one. Its place is worked
  // out from the bounds at this moment.
  if (value || toggle_) return;
  platform::ImageRef normal = globalFunction::loadRecognizeImage("cardimagedisplay_normal");
  platform::ImageRef highlight = globalFunction::loadRecognizeImage("cardimagedisplay_highlight");
  const platform::Size size = KitPictureSize(normal);
  toggle_ = std::make_shared<ui::Button>(
      platform::Rect{{bounds().size.width - size.width, (bounds().size.height - size.height) / 2}, size});
  toggle_->setImage(normal, ui::kControlStateNormal);
  toggle_->setImage(highlight, ui::kControlStateHighlighted);
  // The selected state shows the highlight image, so the toggle looks pressed for as long as the
  // picture is open.
  toggle_->setImage(highlight, ui::kControlStateSelected);
  // The head owns the toggle and the toggle owns its action; a strong reference here would keep
  // both alive forever.
  std::weak_ptr<editHeadView> weak = weakSelf();
  toggle_->addAction([weak](ui::Control&) {
    if (auto self = weak.lock()) self->displayImage();
  }, ui::kControlEventTouchUpInside);
  addSubview(toggle_);
}

void editHeadView::setName(const std::optional<std::string>& name, bool isHandItem) {
  label_->setText(name.value_or(""));
  // Colour and font are set on each call, so a real name after a placeholder returns to upright
  // black.
  label_->setTextColor(isHandItem ? platform::GrayColor() : platform::BlackColor());
  label_->setFont(isHandItem ? platform::Font::ItalicSystemFont(20) : platform::Font::SystemFont(20));
}

void editHeadView::setEditCard(std::shared_ptr<cardContent> card) {
  editCard_ = std::move(card);
  if (displayImageView_) displayImageView_->setEditCard(editCard_);
}

void editHeadView::setDisplayImage(platform::ImageRef image) {
  displayImage_ = std::move(image);
  if (displayImageView_) setZoomImageViewContent(displayImageView_.get());
}

void editHeadView::setZoomImageViewContent(MRZoomScrollView* view) {
  // An explicit image wins over the card. When it is set back to nullptr the card is used again,
  // and with neither the view is left as it is.
  if (displayImage_) {
    view->setDisplayImage(displayImage_);
  } else if (editCard_) {
    view->setEditCard(editCard_);
  }
}

void editHeadView::setAvatar(platform::ImageRef image) {
  if (!image) image = globalFunction::loadRecognizeImage("socialavatar");
  // The disabled state is left out and keeps the picture set at construction. The button's frame
  // doesn't change either, whatever the size of the new image.
  for (unsigned state : {ui::kControlStateNormal, ui::kControlStateHighlighted, ui::kControlStateSelected}) {
    takeAvatar_->setBackgroundImage(image, state);
  }
}

void editHeadView::displayImage() {
  // Holds from the start of opening until the slide-out has ended, so a second call never builds a
  // second picture.
  if (container_) {
    if (container_->superview() && displayImageView_) {
      // Attached just before the closing zoom and taken off after the slide-out, so the head does
      // not attach itself for the opening zoom.
      displayImageView_->setAnimationDelegate(std::static_pointer_cast<animationProcessDelegate>(weakSelf().lock()));
      displayImageView_->startAnimation(false);
    }
    return;
  }
  if (toggle_) toggle_->setSelected(true);
  ui::ViewRef box;
  displayImageView_ = MRZoomScrollView::createZoomScrollView(&box, bounds());
  container_ = box;
  setZoomImageViewContent(displayImageView_.get());
  if (toggle_) {
    // The picture goes under the toggle, which has to stay reachable because it also closes the
    // picture.
    insertSubviewBelow(container_, toggle_.get());
    bringSubviewToFront(toggle_.get());
  } else {
    addSubview(container_);
  }
  std::weak_ptr<editHeadView> weak = weakSelf();
  ui::View::animate(kSlideSeconds, [box] {
    platform::Point c = box->center();
    // Moves left by the box's own width from wherever it was created: a centre x of 480 and a
    // width of 320 end at 160. onAnimationDone() adds the same width back.
    box->setCenter({c.x - box->frame().size.width, c.y});
  }, [weak](bool) {
    auto self = weak.lock();
    // The zoom starts only once the slide has ended, and not at all if the head has gone
    // meanwhile.
    if (self && self->displayImageView_) self->displayImageView_->startAnimation(true);
  });
}

void editHeadView::onAnimationDone() {
  // The local reference keeps the box alive through the slide, even if the head is destroyed
  // before it ends.
  ui::ViewRef box = container_;
  if (!box) return;
  std::weak_ptr<editHeadView> weak = weakSelf();
  ui::View::animate(kSlideSeconds, [box] {
    platform::Point c = box->center();
    box->setCenter({c.x + box->frame().size.width, c.y});
  }, [weak, box](bool) {
    auto self = weak.lock();
    if (!self) return;
    if (self->displayImageView_) self->displayImageView_->setAnimationDelegate({});
    if (self->toggle_) self->toggle_->setSelected(false);
    box->removeFromSuperview();
    // Cleared last, and only if it is still this box; from then on displayImage() opens a new
    // picture. displayImageView_ keeps the old view until that happens.
    if (self->container_ == box) self->container_ = nullptr;
  });
}

}  // namespace kit
