// The card editor's rows: the cell of each table row (category button,
// value, edit button), prompt styling, the current row's highlight and the
// field image a tapped row shows in the strip.
#include <any>

#include "kit/card_data_resource.h"
#include "kit/cardmodel/card_edit_view_controller.h"
#include "kit/cardmodel/category_titles.h"
#include "kit/cardmodel/kit_picture_size.h"
#include "kit/global_resource.h"
#include "kit/kit_image_helpers.h"
#include "kit/kit_resources.h"
#include "kit/kit_text_measure.h"
#include "kit/text_compare.h"
#include "platform/foundation/debug_log.h"
#include "platform/ui/image_view.h"

namespace kit {

namespace ui = platform::ui;

namespace {

// Both texts set, not empty and equal ignoring case.
bool SamePrompt(const OptionalText& text, const OptionalText& prompt) {
  // Both emptiness checks come before the dereferences, so an empty prompt matches no text, not
  // even an empty one.
  return IsNonEmpty(text) && IsNonEmpty(prompt) && EqualsIgnoringCase(*text, *prompt);
}

OptionalText Prompt(int32_t category) { return cardDataResource::shareInstance()->getHandString(category); }

std::shared_ptr<ui::Button> CreateButton(const std::string& highlightName, double* imageHeight) {
  auto button = std::make_shared<ui::Button>();
  platform::ImageRef highlight = globalFunction::loadImage(highlightName, {0, 0, 0, 8}, kResizingModeStretch);
  button->setBackgroundImage(highlight, ui::kControlStateHighlighted);
  if (imageHeight) *imageHeight = KitPictureSize(highlight).height;
  button->setTitleColor(platform::BlackColor(), ui::kControlStateNormal);
  return button;
}

}  // namespace

// Groups are not table sections: they are laid end to end in one section, and getIndexPathByRow
// turns a flat row number back into a group and a position in it.
int cardTovanEditViewController::numberOfSectionsInTableView(ui::TableView& /*table*/) { return 1; }

// Sums all groups, since the table knows only section 0. Groups of 3 and 4 rows plus the single
// image row give 8; with no groups the result is 0.
int cardTovanEditViewController::tableViewNumberOfRowsInSection(ui::TableView& /*table*/, int section) {
  int rows = 0;
  if (section >= 0 && static_cast<size_t>(section) < groupsArrray_.size()) {
    for (const Group& group : groupsArrray_) rows += static_cast<int>(group.size());
  }
  platform::DebugLogf("nRowNumberInSection = %d", rows);
  return rows;
}

double cardTovanEditViewController::tableViewHeightForRowAtIndexPath(ui::TableView& /*table*/,
                                                                     const IndexPath& indexPath) {
  return getCellHeight(getIndexPathByRow(indexPath.row));
}

ui::TableViewCellRef cardTovanEditViewController::tableViewCellForRowAtIndexPath(ui::TableView& /*table*/,
                                                                                 const IndexPath& indexPath) {
  const IndexPath path = getIndexPathByRow(indexPath.row);
  const bool common = isCommonCardViewCell(path);
  const platform::Rect rect{{0, 0}, {fTableViewCellWidth_, getCellHeight(path)}};
  ui::TableViewCellRef cell = common ? getCommonCardDataCell4IndexPath(path, rect) : getCardImageShowCell();
  // The highlight belongs to viewing a side recognized from an image; edit mode sets none. The
  // static cast holds because getCommonCardDataCell4IndexPath returns only
  // selectBackgroundColorCell objects.
  if (common && !editMode_ && recognizedSide()) {
    auto selectable = std::static_pointer_cast<selectBackgroundColorCell>(cell);
    const bool current = indexPath.row == nCurrentSelectRowIndex_;
    // A row that is not current is cleared every time, since a reused cell may still carry the
    // highlight of its former row. The current row is set only if its cell is not highlighted yet.
    if (!current || !selectable->currentSelected()) selectable->setCurrentSelected(current);
  }
  // Has to run for reused cells too: their buttons still hold the number of the row they served
  // before.
  setButtonIndexRow(indexPath.row, *cell);
  cell->selectionStyle = ui::TableViewCellSelectionStyle::kNone;
  return cell;
}

// In view mode insertItems2Group ends the groups with one whose first entry is null, and only a
// path into that last group gives false. Edit mode adds no such group, so there a path gives true.
bool cardTovanEditViewController::isCommonCardViewCell(const IndexPath& path) const {
  if (!(handCard() || !editMode_)) return true;
  if (groupsArrray_.empty() || path.section != static_cast<int>(groupsArrray_.size()) - 1) return true;
  const Group& last = groupsArrray_.back();
  return !(!last.empty() && last.front() == nullptr);
}

// The image row gets an empty, transparent cell under its own reuse identifier, which keeps it
// apart from the field cells. It has no tagged container, so setButtonIndexRow leaves it alone.
ui::TableViewCellRef cardTovanEditViewController::getCardImageShowCell() {
  ui::TableViewCellRef cell = tableView_->dequeueReusableCell(kImageCellIdentifier);
  if (!cell) {
    cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::kDefault, kImageCellIdentifier);
    cell->setBackgroundColor(platform::ClearColor());
    cell->contentView()->setBackgroundColor(platform::ClearColor());
  }
  return cell;
}

// Views and button actions are created once per cell. What depends on the row (fonts, frames,
// alpha, texts) is set again for a reused cell, or it would still show its former row.
ui::TableViewCellRef cardTovanEditViewController::getCommonCardDataCell4IndexPath(const IndexPath& path,
                                                                                  const platform::Rect& bounds) {
  std::string title, value;
  // The return value is the item's display state. State 1 puts the container one cell width to the
  // left, where clipping hides it: with a width of 300 it starts at -300. State 5 makes it
  // transparent.
  const int32_t state = getItemType(&title, &value, path);
  const double x = bounds.origin.x, y = bounds.origin.y, w = bounds.size.width, h = bounds.size.height;
  const double containerX = state == 1 ? x - w : x;
  // Half the difference between the view and the cell width: a view of 320 and cells of 300 give
  // 10, so the label starts at 80.
  const double m = (view()->bounds().size.width - fTableViewCellWidth_) / 2;

  auto cell = std::dynamic_pointer_cast<selectBackgroundColorCell>(tableView_->dequeueReusableCell(kNormalCellIdentifier));
  ui::ViewRef container;
  std::shared_ptr<ui::Button> category, edit;
  std::shared_ptr<ui::Label> label;
  double bh = 0;
  if (cell) {
    container = cell->contentView()->viewWithTag(kContainerTag);
    container->setFrame({{containerX, y}, {w, h}});
    category = std::dynamic_pointer_cast<ui::Button>(container->viewWithTag(kCategoryButtonTag));
    label = std::dynamic_pointer_cast<ui::Label>(container->viewWithTag(kValueLabelTag));
    edit = std::dynamic_pointer_cast<ui::Button>(container->viewWithTag(kEditButtonTag));
    // The picture height is known only while the button is being created, so a reused cell takes
    // it back from the button's frame.
    bh = category->frame().size.height;
  } else {
    cell = std::make_shared<selectBackgroundColorCell>(ui::TableViewCellStyle::kDefault, kNormalCellIdentifier);
    cell->setBackgroundColor(platform::ClearColor());
    cell->contentView()->setBackgroundColor(platform::ClearColor());
    cell->contentView()->setClipsToBounds(true);
    container = std::make_shared<ui::View>(platform::Rect{{containerX, y}, {w, h}});
    container->setTag(kContainerTag);
    cell->contentView()->addSubview(container);

    // The controller owns the table and with it these cells, so a strong reference in the button
    // actions would keep the controller alive through a cycle.
    std::weak_ptr<cardTovanEditViewController> weak = self();
    category = CreateButton("category_button_pressed", &bh);
    category->titleLabel().setFont(plabelFont_);
    category->titleLabel().shadowOffset = {0, 1};
    category->titleLabel().shadowColor = platform::WhiteColor();
    category->titleLabel().adjustsFontSizeToFitWidth = true;
    category->setTitleColor(platform::MakeColor(104.0 / 255, 104.0 / 255, 104.0 / 255), ui::kControlStateNormal);
    category->setTitleShadowColor(platform::WhiteColor(), ui::kControlStateNormal);
    category->setTag(kCategoryButtonTag);
    category->addAction([weak](ui::Control& control) {
      if (auto s = weak.lock()) s->categoryButtonPressed(&control);
    }, ui::kControlEventTouchUpInside);
    container->addSubview(category);

    label = std::make_shared<ui::Label>(platform::Rect{{m + 70, 10}, {180, 20}});
    label->setBackgroundColor(platform::ClearColor());
    label->setTag(kValueLabelTag);
    label->setFont(plabelFont_);
    container->addSubview(label);

    // The x given here only sets the width, as the button is moved to 255 below. With m at 10, x
    // is 263, and in a view of 320 the width is 320 - 10 - 263 = 47.
    edit = createAccessorButton(m + 70 + 180 + 3, h);
    edit->setTag(kEditButtonTag);
    container->addSubview(edit);
  }
  setContentLabelFontAndTextColor(*label, path);
  const platform::Size editSize = edit->frame().size;
  edit->setFrame({{255, (h - editSize.height) / 2}, editSize});
  container->setAlpha(state == 5 ? 0 : 1);
  category->setFrame({{m - 3, (h - bh) / 2}, {editSize.width, bh}});
  category->setTitle(title, ui::kControlStateNormal);
  label->setText(value);
  // The 12 points above and below match the 24 that getCardItemHeight adds: a row of 64 leaves 40
  // for the text. The width of 180 is also the one used to measure the text and count its lines,
  // so these values have to change together.
  label->setFrame({{m + 70, 12}, {180, h - 24}});
  label->setNumberOfLines(static_cast<int>(globalFunction::getNumberOfLines(value, plabelFont_, 180)));
  return cell;
}

std::shared_ptr<ui::Button> cardTovanEditViewController::createAccessorButton(double x, double cellHeight) {
  platform::ImageRef background = globalFunction::loadImage("card_detail_edit_bk", {0, 8, 0, 0}, kResizingModeStretch);
  const double pictureHeight = KitPictureSize(background).height;
  // On a screen that is not retina the button gets half the picture's height: 44 becomes 22.
  const double b = globalResource::shareInstance()->isRetainScreen() ? pictureHeight : pictureHeight / 2;
  const double vw = view()->bounds().size.width;
  const double aw = vw - (vw - fTableViewCellWidth_) / 2 - x;
  auto button = std::make_shared<ui::Button>(platform::Rect{{x, (cellHeight - b) / 2}, {aw, b}});
  button->setBackgroundImage(background, ui::kControlStateHighlighted);
  platform::ImageRef icon = globalFunction::loadRecognizeImage("edititem");
  const platform::Size is = KitPictureSize(icon);
  auto iconView = std::make_shared<ui::ImageView>(platform::Rect{{aw - is.width - 10, (b - is.height) / 2}, is});
  iconView->setImage(icon);
  iconView->setUserInteractionEnabled(false);
  button->addSubview(iconView);
  std::weak_ptr<cardTovanEditViewController> weak = self();
  button->addAction([weak](ui::Control& control) {
    if (auto s = weak.lock()) s->accessoryButtonPressed(&control);
  }, ui::kControlEventTouchUpInside);
  return button;
}

void cardTovanEditViewController::setContentLabelFontAndTextColor(ui::Label& label, const IndexPath& path) const {
  const bool prompt = isHandItem(path);
  label.setFont(prompt ? pPromptFont_ : plabelFont_);
  label.setTextColor(prompt ? platform::BlueColor() : platform::BlackColor());
}

// Stores the flat table row, not the group path, on both buttons, so a press can be traced to its
// row whichever cell carries it.
void cardTovanEditViewController::setButtonIndexRow(int64_t row, ui::TableViewCell& cell) {
  ui::ViewRef container = cell.contentView()->viewWithTag(kContainerTag);
  if (!container) return;
  for (int tag : {kCategoryButtonTag, kEditButtonTag}) {
    if (auto button = container->viewWithTag(tag)) button->setAssociatedValue(kRowNumberKey, row);
  }
}

// Fills both texts and returns the display state. With a null output or a path without an item it
// returns 0 and leaves the strings as they were.
int32_t cardTovanEditViewController::getItemType(std::string* title, std::string* value, const IndexPath& path) const {
  if (!title || !value) return 0;
  RowRef row = rowAt(path);
  if (!row) return 0;
  const ItemRef& item = row->cardItem();
  const int c = row->arrayType();
  // The order of the casts counts: a TovanIMItem is also a commonItem and has to be tried first. A
  // company or an address can fill two rows, so the row's category c picks the half to show, such
  // as companyName in one row and title in the other.
  if (auto name = std::dynamic_pointer_cast<nameItem>(item)) {
    *title = CategoryTitle(kCategoryName);
    *value = name->getDisplayName().value_or("");
  } else if (auto company = std::dynamic_pointer_cast<companyItem>(item)) {
    *title = CategoryTitle(c == kCategoryCompany ? kCategoryCompany : kCategoryTitle);
    *value = (c == kCategoryCompany ? company->companyName : company->title).value_or("");
  } else if (auto im = std::dynamic_pointer_cast<TovanIMItem>(item)) {
    *title = getCommonItemKey(*im).value_or("");
    *value = im->strItemValue().value_or("");
  } else if (auto common = std::dynamic_pointer_cast<commonItem>(item)) {
    *title = common->itemType() == kItemKindPhone ? globalResource::shareInstance()->getPhoneCategory(common->typeIndex())
                                                  : getCommonItemKey(*common).value_or("");
    *value = common->strItemValue().value_or("");
  } else if (auto address = std::dynamic_pointer_cast<fullAddressItem>(item)) {
    *title = CategoryTitle(c == kCategoryAddress ? kCategoryAddress : kCategoryZip);
    *value = (c == kCategoryAddress ? address->strStreet : address->strPostCode).value_or("");
  }
  return item->displayState();
}

std::optional<std::string> cardTovanEditViewController::getCommonItemKey(const commonItem& item) const {
  switch (item.itemType()) {
    case kItemKindPhone: return CategoryTitle(kCategoryPhone);
    case kItemKindMail: return CategoryTitle(kCategoryEmail);
    case kItemKindURL: return CategoryTitle(kCategoryWeb);
    case kItemKindIM: return CategoryTitle(kCategoryIM);
    case kItemKindNote: return CategoryTitle(kCategoryNote);
    default: return std::nullopt;
  }
}

// True while a row of a hand card still holds the prompt text, which makes
// setContentLabelFontAndTextColor show it in blue italics instead of plain black.
bool cardTovanEditViewController::isHandItem(const IndexPath& path) const {
  if (!handCard()) return false;
  RowRef row = rowAt(path);
  if (!row) return false;
  const ItemRef& item = row->cardItem();
  if (auto name = std::dynamic_pointer_cast<nameItem>(item)) return SamePrompt(name->strName, Prompt(kCategoryName));
  if (auto common = std::dynamic_pointer_cast<commonItem>(item)) {
    const int32_t c = common->getItemArrayType();
    return c >= 0 && SamePrompt(common->strItemValue(), Prompt(c));
  }
  if (auto company = std::dynamic_pointer_cast<companyItem>(item)) {
    return company->companyName ? SamePrompt(company->companyName, Prompt(kCategoryCompany))
                                : SamePrompt(company->title, Prompt(kCategoryTitle));
  }
  if (auto address = std::dynamic_pointer_cast<fullAddressItem>(item)) {
    return address->strStreet ? SamePrompt(address->strStreet, Prompt(kCategoryAddress))
                              : SamePrompt(address->strPostCode, Prompt(kCategoryZip));
  }
  return false;
}

// On a card that is not a hand card this is true for any text. On a hand card only the category's
// prompt gives false, so an unset or empty text gives true as well.
bool cardTovanEditViewController::checkItemIsNotHandItem(const OptionalText& text, int32_t category) const {
  return !(handCard() && SamePrompt(text, Prompt(category)));
}

// Records the row before the selection is handled, so that tableViewCellForRowAtIndexPath
// highlights the right row when cells are made later. Returning the path unchanged lets the
// selection go on.
std::optional<ui::IndexPath> cardTovanEditViewController::tableViewWillSelectRowAtIndexPath(ui::TableView& /*table*/,
                                                                                            const IndexPath& indexPath) {
  nCurrentSelectRowIndex_ = indexPath.row;
  return indexPath;
}

void cardTovanEditViewController::tableViewDidSelectRowAtIndexPath(ui::TableView& table, const IndexPath& indexPath) {
  const IndexPath path = getIndexPathByRow(indexPath.row);
  auto tapped = std::dynamic_pointer_cast<selectBackgroundColorCell>(table.cellForRowAtIndexPath(indexPath));
  if (!editMode_ && recognizedSide() && tapped) {
    // Clearing the visible cells is enough: a row scrolled in later gets its highlight from
    // tableViewCellForRowAtIndexPath. The tapped cell is among them, so it has to be set after the
    // loop.
    for (const auto& cell : table.visibleCells()) {
      if (auto selectable = std::dynamic_pointer_cast<selectBackgroundColorCell>(cell)) selectable->setCurrentSelected(false);
    }
    tapped->setCurrentSelected(true);
  }
  showImage(path);
}

// The image row and paths out of range have no item, so a tap there leaves the strip as it is.
void cardTovanEditViewController::showImage(const IndexPath& path) {
  if (!recognizedSide()) return;
  RowRef row = rowAt(path);
  if (!row) return;
  const ItemRef& item = row->cardItem();
  const int c = row->arrayType();
  bool known = false;
  const DataRef data = FieldImageData(item, c, &known);
  if (!infoImageView_) return;
  // Converted only if FieldImageData knew the field and returned data. Otherwise, or if the
  // conversion gives nothing, the strip falls back to its prompt label.
  platform::ImageRef image = known && data ? globalFunction::convertDate2Image(*data) : nullptr;
  if (image) {
    infoImageView_->setImageShowing(image);
  } else {
    infoImageView_->showPromptLabel();
  }
}

}  // namespace kit
