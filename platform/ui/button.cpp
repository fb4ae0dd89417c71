/*
 * Stores a button's look per control state, then measures, lays out and draws the look of the
 * current state. The values sit in maps keyed by state bits, and Lookup picks the entry, so the
 * current... getters, sizeThatFits and drawRect agree on what is showing. Layout starts from the
 * content rectangle, where image and title are aligned as one pair and then split into two
 * rectangles. The title label supplies the font and line settings, but its text is not set here:
 * drawRect draws the title itself.
 */
#include "platform/ui/button.h"

#include <algorithm>

#include "platform/foundation/image_drawing.h"
#include "platform/ui/rich_text_label.h"

namespace platform::ui {

namespace {

// A plain, case-sensitive search. "<font" is left open so that attributes may follow, and a title
// with other tags alone is treated as plain text.
bool IsRich(const std::string& title) { return title.find("<font") != std::string::npos || title.find("<b>") != std::string::npos; }

}  // namespace

Button::Button(const Rect& frame, ButtonType type) : Control(frame), type_(type), titleLabel_(std::make_shared<Label>()) {
  titleLabel_->setFont(Font::SystemFont(15));
  titleLabel_->setTextAlignment(TextAlignment::kCenter);
  titleLabel_->setLineBreakMode(LineBreakMode::kTruncateMiddle);
  if (type == ButtonType::kSystem) {
    titleColors_[kControlStateNormal] = MakeColor(0, 0.478, 1);
    titleColors_[kControlStateHighlighted] = MakeColor(0, 0.478, 1, 0.3);
    titleColors_[kControlStateDisabled] = MakeWhite(0.56);
  } else {
    titleColors_[kControlStateNormal] = WhiteColor();
  }
}

// Tries the exact state, then for selected plus highlighted each of the two, then normal. Other
// combinations, such as disabled plus highlighted, go straight from the exact state to normal.
// Returns null when there is no normal entry either; the pointer leads into the map, so it must
// not be kept past a change to that entry.
template <class T>
const T* Button::Lookup(const std::map<unsigned, T>& values, unsigned state) {
  auto it = values.find(state);
  if (it != values.end()) return &it->second;
  // Selected and highlighted together fall back to selected, then highlighted.
  if ((state & kControlStateSelected) && (state & kControlStateHighlighted)) {
    if ((it = values.find(kControlStateSelected)) != values.end()) return &it->second;
    if ((it = values.find(kControlStateHighlighted)) != values.end()) return &it->second;
  }
  it = values.find(kControlStateNormal);
  return it == values.end() ? nullptr : &it->second;
}

void Button::setTitle(const std::string& title, unsigned state) {
  // An empty title removes the entry. Stored as "", it would be found by Lookup and hide the
  // normal title in that state.
  if (title.empty()) titles_.erase(state); else titles_[state] = title;
  setNeedsDisplay();
}
void Button::setTitleColor(const Color& color, unsigned state) { titleColors_[state] = color; setNeedsDisplay(); }
void Button::setTitleShadowColor(const Color& color, unsigned state) { titleShadowColors_[state] = color; }
void Button::setImage(ImageRef image, unsigned state) {
  // A null image likewise removes the entry, so the state falls back to the normal image.
  if (image) images_[state] = std::move(image); else images_.erase(state);
  setNeedsDisplay();
}
void Button::setBackgroundImage(ImageRef image, unsigned state) {
  if (image) backgrounds_[state] = std::move(image); else backgrounds_.erase(state);
  setNeedsDisplay();
}

std::string Button::titleForState(unsigned state) const {
  // Exact match without fallback, unlike currentTitle.
  auto it = titles_.find(state);
  return it == titles_.end() ? "" : it->second;
}
ImageRef Button::imageForState(unsigned state) const {
  auto it = images_.find(state);
  return it == images_.end() ? nullptr : it->second;
}
ImageRef Button::backgroundImageForState(unsigned state) const {
  auto it = backgrounds_.find(state);
  return it == backgrounds_.end() ? nullptr : it->second;
}

std::string Button::currentTitle() const {
  const std::string* t = Lookup(titles_, state());
  return t ? *t : "";
}
Color Button::currentTitleColor() const {
  const Color* c = Lookup(titleColors_, state());
  return c ? *c : WhiteColor();
}
ImageRef Button::currentImage() const {
  const ImageRef* i = Lookup(images_, state());
  return i ? *i : nullptr;
}
ImageRef Button::currentBackgroundImage() const {
  const ImageRef* i = Lookup(backgrounds_, state());
  return i ? *i : nullptr;
}

std::string Button::displayedImageName() const {
  // An image without a name is passed over in favour of the background's name, which may itself be
  // empty.
  if (ImageRef i = currentImage(); i && !i->name().empty()) return i->name();
  if (ImageRef b = currentBackgroundImage()) return b->name();
  return "";
}

Size Button::titleSize() const {
  std::string title = currentTitle();
  if (title.empty()) return {0, 0};
  // Chooses the measurer by the same test drawRect uses to choose how to draw, so size and drawing
  // match.
  if (IsRich(title)) return MeasureRichText(title, titleLabel_->font());
  return MeasureText(title, titleLabel_->font());
}

Rect Button::contentRectForBounds(const Rect& bounds) const { return InsetRect(bounds, contentEdgeInsets); }

namespace {

// Places a box of `size` in `area` by the content alignments.
Rect Align(const Size& size, const Rect& area, ContentHorizontalAlignment h, ContentVerticalAlignment v) {
  // Starts at the area's top left corner, so the left and top cases change nothing. A box larger
  // than the area is not cut: 120 wide centred in 100 starts 10 before the area. Fill replaces the
  // box's size on that axis.
  Rect r{area.origin, size};
  switch (h) {
    case ContentHorizontalAlignment::kCenter: r.origin.x = RectMidX(area) - size.width / 2; break;
    case ContentHorizontalAlignment::kRight: r.origin.x = RectMaxX(area) - size.width; break;
    case ContentHorizontalAlignment::kFill: r.size.width = area.size.width; break;
    case ContentHorizontalAlignment::kLeft: break;
  }
  switch (v) {
    case ContentVerticalAlignment::kCenter: r.origin.y = RectMidY(area) - size.height / 2; break;
    case ContentVerticalAlignment::kBottom: r.origin.y = RectMaxY(area) - size.height; break;
    case ContentVerticalAlignment::kFill: r.size.height = area.size.height; break;
    case ContentVerticalAlignment::kTop: break;
  }
  return r;
}

}  // namespace

Rect Button::imageRectForContentRect(const Rect& content) const {
  ImageRef image = currentImage();
  if (!image) return {};
  Size is = image->size();
  Size ts = titleSize();
  // Image and title are placed as one block, the image first. In a content 200 wide, a 20 wide
  // image and a 60 wide title make 80, which centred starts at 60, so the image spans 60 to 80.
  Rect pair = Align({is.width + ts.width, std::max(is.height, ts.height)}, content, contentHorizontalAlignment,
                    contentVerticalAlignment);
  // The block gives the horizontal place alone. Vertically the image is aligned again by its own
  // height, so an image shorter than the title is still centred, and vertical fill stretches it.
  Rect r = Align(is, MakeRect(pair.origin.x, content.origin.y, is.width, content.size.height),
                 ContentHorizontalAlignment::kLeft, contentVerticalAlignment);
  // Applied after alignment, so these insets change the finished rectangle and leave the title
  // where it is.
  return InsetRect(r, imageEdgeInsets);
}

Rect Button::titleRectForContentRect(const Rect& content) const {
  Size ts = titleSize();
  ImageRef image = currentImage();
  Size is = image ? image->size() : Size{0, 0};
  // Title insets shrink the area before alignment, so when centred a one-sided inset moves the
  // title by half: with the 200, 20 and 60 wide sizes, a left inset of 10 starts the title at 85
  // instead of 80.
  Rect area = InsetRect(content, titleEdgeInsets);
  if (titleLabel_->numberOfLines() != 1 && !currentTitle().empty()) {
    // A wrapping title takes the width it is given.
    double width = std::max(0.0, area.size.width - is.width);
    // Replaces the unwrapped size, as wrapping makes the title narrower and taller.
    ts = SizeWithFont(currentTitle(), titleLabel_->font(), {width, area.size.height}, LineBreakMode::kWordWrap,
                      titleLabel_->numberOfLines());
  }
  // The title gives way to the image: 120 wide beside a 20 wide image in an area of 100, it is cut
  // to 80. The inner maximum keeps the width from going negative when the image is wider than the
  // area.
  ts.width = std::min(ts.width, std::max(0.0, area.size.width - is.width));
  Rect pair = Align({is.width + ts.width, std::max(is.height, ts.height)}, area, contentHorizontalAlignment,
                    contentVerticalAlignment);
  return Align(ts, MakeRect(pair.origin.x + is.width, area.origin.y, ts.width, area.size.height),
               ContentHorizontalAlignment::kLeft, contentVerticalAlignment);
}

// Ignores the offered size. Widths add up and the larger height counts; the background image then
// sets a minimum before the content insets are added. A 60 wide title, a 20 wide image and insets
// of 10 on both sides give 100, but 140 with a 120 wide background. Title and image insets are not
// counted.
Size Button::sizeThatFits(const Size& /*size*/) const {
  Size ts = titleSize();
  ImageRef image = currentImage();
  Size is = image ? image->size() : Size{0, 0};
  Size s{ts.width + is.width, std::max(ts.height, is.height)};
  if (ImageRef bg = currentBackgroundImage()) {
    s.width = std::max(s.width, bg->size().width);
    s.height = std::max(s.height, bg->size().height);
  }
  return {s.width + contentEdgeInsets.left + contentEdgeInsets.right,
          s.height + contentEdgeInsets.top + contentEdgeInsets.bottom};
}

void Button::drawRect(BitmapContext& ctx, const Rect& /*rect*/) {
  Rect b = bounds();
  // Painted from back to front: background over the full bounds, then the image, then the title.
  if (ImageRef bg = currentBackgroundImage()) DrawImageInRect(ctx, bg.get(), b);
  Rect content = contentRectForBounds(b);
  if (ImageRef image = currentImage()) DrawImageInRect(ctx, image.get(), imageRectForContentRect(content));
  std::string title = currentTitle();
  if (title.empty()) return;
  Rect tr = titleRectForContentRect(content);
  Color color = currentTitleColor();
  if (IsRich(title)) {
    DrawRichText(ctx, title, tr, titleLabel_->font(), color, titleLabel_->textAlignment());
    // Rich titles end here, so the line limit, font shrinking and shadow below do not apply to
    // them.
    return;
  }
  int lines = titleLabel_->numberOfLines();
  LineBreakMode mode = lines == 1 ? titleLabel_->lineBreakMode() : LineBreakMode::kWordWrap;
  // A one-line title whose label shrinks to fit is drawn in the smaller font.
  FontRef font = titleLabel_->font();
  if (titleLabel_->adjustsFontSizeToFitWidth && lines == 1) {
    double width = MeasureText(title, font).width;
    if (width > tr.size.width && width > 0) {
      double minimum = titleLabel_->minimumFontSize > 0 ? titleLabel_->minimumFontSize : 1;
      // Scales the font by the ratio of room to text: 15 points measuring 200 wide in 150 becomes
      // 11.25, or 12 if that is the minimum. With the minimum in force the text may still be too
      // wide, and the line-break mode then deals with it.
      font = font->withSize(std::max(font->pointSize() * tr.size.width / width, minimum));
    }
  }
  // The extra half point keeps a title whose box is exactly its measured width from being broken
  // or cut through rounding.
  TextLayout layout = LayoutText(title, font, tr.size.width + 0.5, lines, mode);
  // Centres the laid-out text on the title rectangle's middle, so text taller than the rectangle
  // overhangs equally above and below.
  Rect box = MakeRect(tr.origin.x, RectMidY(tr) - layout.size.height / 2, tr.size.width, layout.size.height);
  const Color* shadow = Lookup(titleShadowColors_, state());
  // The label's shadowColor acts as a switch and its offset is used, while the colour drawn comes
  // from the button's own map. The shadow goes first so that the title covers it.
  if (shadow && !shadow->isClear() && titleLabel_->shadowColor) {
    DrawTextLayout(ctx, layout, RectOffset(box, titleLabel_->shadowOffset.width, titleLabel_->shadowOffset.height),
                   font, *shadow, TextAlignment::kCenter);
  }
  DrawTextLayout(ctx, layout, box, font, color, TextAlignment::kCenter);
}

}  // namespace platform::ui
