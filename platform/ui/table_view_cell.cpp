/*
 * Builds a table row's cell and keeps its parts in place: content on the left, accessory and
 * delete button on the right, a grey selection background behind. The constructor only creates the
 * parts; attachParts puts them into the tree when the cell moves to a superview, is laid out, is
 * hit-tested or shows its delete button. The accessory setters swap a view and ask for layout, and
 * layoutSubviews then hands out the width from the right edge inwards. Highlight and selection are
 * separate flags joined in updateSelectionBackground.
 */
#include "platform/ui/table_view_cell.h"

#include <cmath>

#include "platform/foundation/user_defaults.h"

namespace platform::ui {

namespace {

// Kept free before the image and before the text; a third of it, 5, stays free to the right of the
// text.
constexpr double kSideMargin = 15;
constexpr double kDeleteButtonWidth = 82;

// The chevron or check mark of an accessory type, drawn in small squares.
class AccessoryMark : public View {
 public:
  AccessoryMark(TableViewCellAccessoryType type) : View(MakeRect(0, 0, TableViewCell::kAccessoryWidth, 20)), type_(type) {
    setUserInteractionEnabled(false);
  }
  std::string className() const override {
    // The check mark is the only special case, here and in drawRect: kDetailDisclosureButton is
    // named and drawn like the disclosure indicator.
    return type_ == TableViewCellAccessoryType::kCheckmark ? "CheckmarkAccessory" : "DisclosureAccessory";
  }
  bool drawsContent() const override { return true; }
  void drawRect(BitmapContext& ctx, const Rect& rect) override {
    double cx = RectMidX(rect), cy = RectMidY(rect);
    const double d = 1.5;  // the stroke
    if (type_ == TableViewCellAccessoryType::kCheckmark) {
      ctx.setFillColor({0, 0.48, 1, 1, nullptr});
      // The short stroke runs from (cx - 6, cy - 1) to (cx - 2, cy + 3), where the long one starts
      // and climbs to (cx + 6, cy - 7). Steps of 0.5 are smaller than the 1.5 squares, so they
      // overlap into a solid line.
      for (double t = 0; t <= 4; t += 0.5) ctx.fillRect(MakeRect(cx - 6 + t, cy + t - 1, d, d));
      for (double t = 0; t <= 10; t += 0.5) ctx.fillRect(MakeRect(cx - 2 + t * 0.8, cy + 3 - t, d, d));
    } else {
      ctx.setFillColor({0.78, 0.78, 0.8, 1, nullptr});
      // Both arms start at cx - 2, 5 above and 5 below the middle, and meet at (cx + 3, cy) when t
      // reaches 5.
      for (double t = 0; t <= 5; t += 0.5) {
        ctx.fillRect(MakeRect(cx - 2 + t, cy - 5 + t, d, d));
        ctx.fillRect(MakeRect(cx - 2 + t, cy + 5 - t, d, d));
      }
    }
  }

 private:
  TableViewCellAccessoryType type_;
};

}  // namespace

TableViewCell::TableViewCell(TableViewCellStyle style, std::string reuseIdentifier)
    : View(MakeRect(0, 0, 320, 44)),
      style_(style),
      reuseIdentifier_(std::move(reuseIdentifier)),
      contentView_(std::make_shared<View>(MakeRect(0, 0, 320, 44))),
      selectionBackground_(std::make_shared<View>(MakeRect(0, 0, 320, 44))),
      textLabel_(std::make_shared<Label>()),
      imageView_(std::make_shared<ImageView>()) {
  setBackgroundColor(WhiteColor());
  contentView_->setClipsToBounds(true);
  selectionBackground_->setBackgroundColor({0.85, 0.85, 0.85, 1, nullptr});
  selectionBackground_->setHidden(true);
  selectionBackground_->setUserInteractionEnabled(false);
  textLabel_->setFont(Font::SystemFont(style == TableViewCellStyle::kSubtitle ? 18 : 17));
  contentView_->addSubview(imageView_);
  contentView_->addSubview(textLabel_);
  // The default style leaves detailTextLabel_ null. The style has no setter, so layoutSubviews can
  // use the label unchecked in the other three cases.
  if (style != TableViewCellStyle::kDefault) {
    detailTextLabel_ = std::make_shared<Label>();
    detailTextLabel_->setFont(Font::SystemFont(style == TableViewCellStyle::kSubtitle ? 12 : 15));
    detailTextLabel_->setTextColor(style == TableViewCellStyle::kValue2 ? Color{0.32, 0.4, 0.57, 1, nullptr} : GrayColor());
    if (style == TableViewCellStyle::kValue1) detailTextLabel_->setTextAlignment(TextAlignment::kRight);
    contentView_->addSubview(detailTextLabel_);
  }
}

// Makes a fresh mark even for an unchanged type; attachParts adds it at the next layout or hit
// test, unless an accessory view takes its place.
void TableViewCell::setAccessoryType(TableViewCellAccessoryType type) {
  accessoryType_ = type;
  if (typeAccessory_) typeAccessory_->removeFromSuperview();
  typeAccessory_ = nullptr;
  if (type != TableViewCellAccessoryType::kNone) typeAccessory_ = std::make_shared<AccessoryMark>(type);
  setNeedsLayout();
}

// Passing nullptr brings the type's mark back, since typeAccessory_ is kept while a custom view
// hides it.
void TableViewCell::setAccessoryView(ViewRef view) {
  if (accessoryView_) accessoryView_->removeFromSuperview();
  accessoryView_ = std::move(view);
  setNeedsLayout();
}

// The parts join the tree here rather than in the constructor, where the
// cell cannot yet be their superview.
void TableViewCell::attachParts() {
  // Checking the superview first makes repeated calls harmless, so each entry point can call this
  // freely.
  if (contentView_->superview().get() != this) {
    // Index 0 puts the background behind the content; swapped, it would cover the text while the
    // cell is selected.
    insertSubview(selectionBackground_, 0);
    insertSubview(contentView_, 1);
  }
  const ViewRef& accessory = accessoryView_ ? accessoryView_ : typeAccessory_;
  if (accessoryView_ && typeAccessory_) typeAccessory_->removeFromSuperview();
  if (accessory && accessory->superview().get() != this) addSubview(accessory);
}

void TableViewCell::didMoveToSuperview() { attachParts(); }

ViewRef TableViewCell::hitTest(const Point& point, const Event* event) {
  // An accessory set since the last layout is not in the tree yet, and a touch could not find it
  // without this.
  attachParts();
  return View::hitTest(point, event);
}

void TableViewCell::layoutSubviews() {
  attachParts();
  Rect b = bounds();
  // The right edge still free, moved left by each part. At width 320 a 20 wide accessory sits at
  // 290 and the content ends at 285; with the delete button open, these become 208 and 203.
  double right = b.size.width;
  if (deleteButton_) {
    right -= kDeleteButtonWidth;
    deleteButton_->setFrame(MakeRect(right, 0, kDeleteButtonWidth, b.size.height));
  }
  const ViewRef& accessory = accessoryView_ ? accessoryView_ : typeAccessory_;
  if (accessory) {
    Size s = accessory->bounds().size;
    accessory->setFrame(MakeRect(right - kAccessoryMargin - s.width, (b.size.height - s.height) / 2, s.width, s.height));
    right -= kAccessoryMargin + s.width + kAccessoryMargin / 2;
  }
  // Covers the full bounds, not just the content, so the grey also shows behind the accessory.
  selectionBackground_->setFrame(b);
  contentView_->setFrame(MakeRect(0, 0, right, b.size.height));

  double h = b.size.height, x = kSideMargin;
  if (imageView_->image()) {
    Size s = imageView_->image()->size();
    imageView_->setFrame(MakeRect(x, (h - s.height) / 2, s.width, s.height));
    x += s.width + kSideMargin;
  } else {
    imageView_->setFrame({});
  }
  // In a 320 wide cell with neither image nor accessory this is 320 - 15 - 5 = 300. The floor of 0
  // keeps a narrow cell from giving negative widths.
  double w = std::max(0.0, right - x - kSideMargin / 3);
  switch (style_) {
    case TableViewCellStyle::kDefault: textLabel_->setFrame(MakeRect(x, 0, w, h)); break;
    case TableViewCellStyle::kSubtitle:
      // At the height of 44 the title spans 1 to 23 and the detail 25 to 41; both move with the
      // middle of a taller row.
      textLabel_->setFrame(MakeRect(x, h / 2 - 21, w, 22));
      detailTextLabel_->setFrame(MakeRect(x, h / 2 + 3, w, 16));
      break;
    case TableViewCellStyle::kValue1:
      textLabel_->setFrame(MakeRect(x, 0, w / 2, h));
      detailTextLabel_->setFrame(MakeRect(x + w / 2, 0, w / 2, h));
      break;
    case TableViewCellStyle::kValue2:
      // The detail label comes first in a fixed column of 70, followed by a gap of 10 before the
      // title.
      detailTextLabel_->setFrame(MakeRect(x, 0, 70, h));
      textLabel_->setFrame(MakeRect(x + 80, 0, std::max(0.0, w - 80), h));
      break;
  }
}

void TableViewCell::setHighlighted(bool highlighted, bool /*animated*/) {
  highlighted_ = highlighted;
  updateSelectionBackground();
}

void TableViewCell::setSelected(bool selected, bool /*animated*/) {
  selected_ = selected;
  updateSelectionBackground();
}

void TableViewCell::updateSelectionBackground() {
  // selectionStyle is a plain field, so a change to it shows only at the next call of
  // setHighlighted or setSelected. Every style but kNone gives the same grey.
  bool shown = (highlighted_ || selected_) && selectionStyle != TableViewCellSelectionStyle::kNone;
  selectionBackground_->setHidden(!shown);
}

void TableViewCell::prepareForReuse() {
  hideDeleteConfirmation();
  // Goes through the virtual setters so that subclasses see the reset too. Text, image and
  // accessory stay as they were until the cell's user replaces them.
  setHighlighted(false, false);
  setSelected(false, false);
}

std::string TableViewCell::DeleteButtonTitle() {
  auto languages = UserDefaults::standard().stringArrayForKey("AppleLanguages");
  // rfind with position 0 tests the prefix only: "zh-Hans" matches, "en-US" does not. A missing or
  // empty list gives the English title.
  bool chinese = languages && !languages->empty() && languages->front().rfind("zh", 0) == 0;
  return chinese ? "删除" : "Delete";
}

void TableViewCell::showDeleteConfirmation(std::function<void()> onDelete) {
  // Drops a button still showing, so a second call replaces it together with its callback.
  hideDeleteConfirmation();
  deleteButton_ = std::make_shared<Button>();
  deleteButton_->setBackgroundColor({1, 0.23, 0.19, 1, nullptr});
  deleteButton_->setTitle(DeleteButtonTitle(), kControlStateNormal);
  deleteButton_->setTitleColor(WhiteColor(), kControlStateNormal);
  deleteButton_->addAction([onDelete = std::move(onDelete)](Control&) {
    if (onDelete) onDelete();
  }, kControlEventTouchUpInside);
  // The other parts must be in the tree first, so that the button added next lies on top of them.
  attachParts();
  addSubview(deleteButton_);
  // Gives the button its frame at once instead of waiting for the next layout pass.
  layoutSubviews();
}

void TableViewCell::hideDeleteConfirmation() {
  if (!deleteButton_) return;
  deleteButton_->removeFromSuperview();
  deleteButton_ = nullptr;
  // The next layout gives the button's width back to the content and accessory.
  setNeedsLayout();
}

}  // namespace platform::ui
