/*
 * Runs one edit of one card item, from building its row to handing the result to the delegate.
 * setEditItem picks the input control, builds the image part, then the row below it, and loads the
 * item's text into the control; strInitItemValue_ keeps that starting text, against which later
 * typing is compared to switch Save on or off. Typed text stays in the control until save() writes
 * it to the item, while a sub-category choice changes the item at once and leaves a clone in
 * backUpItem_ for back(). The recognized-card flag and the card belong before setEditItem, because
 * the row's position and the title are worked out there. save(), back() and a confirmed delete all
 * leave through pop().
 */
#include "kit/cardmodel/edit_view_controller.h"

#include <algorithm>
#include <cmath>

#include "kit/add_title_view.h"
#include "kit/card_data_resource.h"
#include "kit/cardmodel/bar_item_state.h"
#include "kit/cardmodel/category_titles.h"
#include "kit/cardmodel/kit_picture_size.h"
#include "kit/global_resource.h"
#include "kit/kit_image_helpers.h"
#include "kit/kit_resources.h"
#include "kit/kit_text_checks.h"
#include "platform/foundation/main_loop.h"
#include "platform/ui/action_sheet.h"
#include "platform/ui/image_view.h"
#include "platform/ui/navigation_controller.h"

namespace kit {

namespace ui = platform::ui;

namespace {

// The new item of a category in add mode.
std::shared_ptr<baseItem> NewItem(int32_t category) {
  // Phone, mail, URL and note items share one class and differ by this kind, which saveCategory
  // later reads to tell a phone from the rest.
  auto common = [](int32_t kind) {
    auto item = std::make_shared<commonItem>();
    item->setItemType(kind);
    return item;
  };
  switch (category) {
    case kCategoryName: return std::make_shared<nameItem>();
    // Two categories share companyItem here, as two share fullAddressItem below. The item alone
    // doesn't say which of its fields is being edited, so the reading and saving code also checks
    // category().
    case kCategoryCompany: case kCategoryTitle: return std::make_shared<companyItem>();
    case kCategoryPhone: return common(kItemKindPhone);
    case kCategoryEmail: return common(kItemKindMail);
    case kCategoryAddress: case kCategoryZip: return std::make_shared<fullAddressItem>();
    case kCategoryWeb: return common(kItemKindURL);
    case kCategoryIM: return std::make_shared<TovanIMItem>();
    case kCategoryNote: return common(kItemKindNote);
    // A category without a case gives no item; setCategoryButtonTitle, showSubCategory and
    // saveCategory each return early on a null item.
    default: return nullptr;
  }
}

}  // namespace

std::shared_ptr<editViewController> editViewController::Make() {
  return std::make_shared<editViewController>("editViewController", globalFunction::recognizeResourceBundle());
}

editViewController::editViewController(std::string layoutName, std::shared_ptr<platform::Bundle> bundle)
    : commonUIBaseViewController(std::move(layoutName), std::move(bundle)) {}

// Covers a screen destroyed without a viewWillDisappear call. After one, the token list is already
// empty and this does nothing.
editViewController::~editViewController() { removeObservers(); }

// Needs the screen to be owned by a shared_ptr, so it can't be used in the constructor. The screen
// holds its buttons and they hold their callbacks; a strong pointer in a callback would close that
// ring and keep the screen alive.
std::weak_ptr<editViewController> editViewController::weakSelf() {
  return std::static_pointer_cast<editViewController>(shared_from_this());
}

void editViewController::viewDidLoad() {
  commonUIBaseViewController::viewDidLoad();
  rootContainerView_ = std::make_shared<ui::ScrollView>(view()->bounds());
  rootContainerView_->setBackgroundColor(platform::ClearColor());
  rootContainerView_->showsVerticalScrollIndicator = false;
  view()->addSubview(rootContainerView_);
  setDefaultBackground();
  std::weak_ptr<editViewController> weak = weakSelf();
  AddTitleView::setleftBarButtonItem(*this, RecognizeText("Back"), "back_normal", "back_highlight", [weak] {
    if (auto s = weak.lock()) s->back();
  });
  AddTitleView::setrightBarButtonItem(*this, RecognizeText("Save"), "ok_normal", "ok_pressed", [weak] {
    if (auto s = weak.lock()) s->save();
  });
  // Nothing has changed yet, so Save starts off. The text callbacks and saveCategory switch it on.
  // This has to follow the creation of the right bar item whose state it sets.
  setSaveEnabled(false);
}

bool editViewController::isSaveEnabled() { return IsRightBarItemEnabled(*this); }
void editViewController::setSaveEnabled(bool enabled) { SetRightBarItemEnabled(*this, enabled); }

// ---- Configuring ----

void editViewController::setEditItem(std::shared_ptr<baseItem> item, int32_t addType, int32_t editType) {
  view();  // the screen's views exist before the edit row is built
  // Order matters here: the image part must exist before setAddNewItemtype reads its height, and
  // needEditField_ must be set before the row chooses its control. The item is moved from last,
  // since the image step still reads it.
  setDisplayBianryImage(item, addType, editType);
  setKeyBoardType(editType, addType);
  editItem_ = std::move(item);
  addNewItemtype_ = addType;
  // Both types must be stored before the next call, because building the row reads them through
  // category().
  editItemType_ = editType;
  setAddNewItemtype(addType);
  setTitleBarTitle();
}

// An add type of -1 means modify mode. A card whose handItem() is true gives the "Add" title in
// modify mode too. setEditCard doesn't refresh the title, so the card counts here if it was set
// earlier.
void editViewController::setTitleBarTitle() {
  const bool add = addNewItemtype_ != -1 || (editCard_ && editCard_->handItem());
  title = RecognizeText(add ? "Add" : "Modify");
}

// Reduces the two types to one deciding category. An addType of 0 to 8 wins; -1 hands the choice
// to editType if that is 0 to 9; otherwise it stays -2, for no decision. For example, addType 5
// with editType 2 gives 5, and addType -1 with editType 2 gives 2.
void editViewController::setKeyBoardType(int32_t editType, int32_t addType) {
  keyboardType_ = ui::KeyboardType::kDefault;
  int32_t deciding = -2;
  if (addType >= -1 && addType <= 8) deciding = addType;
  if (deciding == -1) deciding = editType >= 0 && editType <= 9 ? editType : -2;
  switch (deciding) {
    // needEditField_ true means a one-line TextField, false a GrowingTextView that can take
    // several lines. createBottomPartView, getText and adjustSubControlsFrame all follow this
    // flag.
    case kCategoryName: needEditField_ = true; keyboardType_ = ui::KeyboardType::kNamePhonePad; break;
    case kCategoryPhone: needEditField_ = true; keyboardType_ = ui::KeyboardType::kPhonePad; break;
    case kCategoryEmail: needEditField_ = true; keyboardType_ = ui::KeyboardType::kEmailAddress; break;
    case kCategoryZip: needEditField_ = true; keyboardType_ = ui::KeyboardType::kNumberPad; break;
    case kCategoryWeb: needEditField_ = true; keyboardType_ = ui::KeyboardType::kURL; break;
    case kCategoryIM: needEditField_ = true; break;
    case kCategoryCompany: case kCategoryTitle: case kCategoryAddress: case kCategoryNote: needEditField_ = false; break;
    default: break;
  }
}

// Takes the types as arguments because setEditItem calls it before storing them, when category()
// would still give the old ones. With no item, as in add mode, or no image data for the field, no
// strip is built and the image part stays as it was.
void editViewController::setDisplayBianryImage(const std::shared_ptr<baseItem>& item, int32_t addType,
                                               int32_t editType) {
  if (!recognizedCardMode_ || !item) return;
  const DataRef data = FieldImageData(item, addType != -1 ? addType : editType);
  if (data) setDisplayImage(globalFunction::convertDate2Image(*data));
}

void editViewController::setDisplayImage(platform::ImageRef image) {
  displayImage_ = image;
  createImageView(std::move(image), nullptr);
}

void editViewController::setEditCard(std::shared_ptr<cardContent> card) {
  editCard_ = card;
  createImageView(nullptr, std::move(card));
}

// Builds one of two image parts: the framed strip for an image in recognized-card mode, or else
// the zoom view for an image or a card. Either way the result becomes cardImageDisplayContainer_,
// whose height later decides where the row starts.
void editViewController::createImageView(platform::ImageRef image, std::shared_ptr<cardContent> card) {
  // Loads the view if needed, since viewDidLoad creates the rootContainerView_ measured on the
  // next line.
  view();
  const double w = rootContainerView_->bounds().size.width;
  if (recognizedCardMode_ && image) {
    infoImageView_ = globalFunction::createLoopAnimationView(false);
    const double h = infoImageView_->frame().size.height;
    auto part = std::make_shared<ui::View>(platform::Rect{{0, 0}, {w, h}});
    part->setBackgroundColor(platform::ClearColor());
    if (platform::ImageRef pattern = globalFunction::loadRecognizeImage("card_binary_image_bk")) {
      auto back = std::make_shared<ui::View>(part->bounds());
      back->setBackgroundColor(platform::PatternColor(pattern->withScale(2, pattern->orientation())));
      part->addSubview(back);
    }
    platform::ImageRef lineImage = globalFunction::loadImage("loop_bit_view_line", {0, 0, 0, 0}, kResizingModeStretch);
    const double lh = KitPictureSize(lineImage).height;
    // Puts the line on the bottom edge of the part: with h 60 and lh 2 it starts at y 58.
    auto line = std::make_shared<ui::ImageView>(platform::Rect{{0, h - lh}, {w, lh}});
    line->setImage(lineImage);
    part->addSubview(line);
    infoImageView_->setImageShowing(image);
    // Added last, so the strip is drawn above both the backdrop and the line.
    part->addSubview(infoImageView_);
    // A new image part replaces the former one instead of piling up over it.
    if (cardImageDisplayContainer_) cardImageDisplayContainer_->removeFromSuperview();
    cardImageDisplayContainer_ = part;
    rootContainerView_->addSubview(part);
    return;
  }
  // With nothing to show, the present image part is left in place.
  if (!image && !card) return;
  ui::ViewRef container;
  // The call hands back two things: the zoom view, kept for its content and animation, and through
  // the out parameter the container that is placed on the screen and measured.
  zoomView_ = MRZoomScrollView::createZoomScrollView(&container, view()->bounds());
  if (image) zoomView_->setDisplayImage(image);
  if (card) zoomView_->setEditCard(card);
  platform::Rect f = container->frame();
  f.origin.x = 0;
  container->setFrame(f);
  if (cardImageDisplayContainer_) cardImageDisplayContainer_->removeFromSuperview();
  cardImageDisplayContainer_ = container;
  rootContainerView_->addSubview(container);
}

// Builds the row under the image part and fills it. The top is read from the image part's height
// at this moment, so an image part built later doesn't move the row.
void editViewController::setAddNewItemtype(int32_t addType) {
  addNewItemtype_ = addType;
  const double top = cardImageDisplayContainer_ ? cardImageDisplayContainer_->frame().size.height : 0;
  createBottomPartView({{0, top}, {rootContainerView_->bounds().size.width, kRowHeight}});
  rootContainerView_->addSubview(containerView_);
  // In add mode the new item replaces whatever setEditItem stored; -1 keeps the item being
  // modified. This must come before setCategoryButtonTitle, which reads editItem_ and also needs
  // the button made by createBottomPartView.
  if (addType >= 0 && addType <= 9) editItem_ = NewItem(addType);
  const OptionalText text = setCategoryButtonTitle();
  std::string placeholder;
  // A value that is really a prompt must not be edited or saved as text. It moves to the
  // placeholder and the starting value becomes empty, so the first typed character counts as a
  // change.
  if (text && cardDataResource::shareInstance()->isStringPrompt(*text)) {
    strInitItemValue_ = std::string();
    placeholder = *text;
  } else {
    // Stays nullopt when the item has no value; the controls then show an empty string.
    strInitItemValue_ = text;
  }
  if (textField_) {
    textField_->setText(strInitItemValue_.value_or(""));
    textField_->setPlaceholder(placeholder);
  }
  if (textView_) {
    textView_->setText(strInitItemValue_.value_or(""));
    textView_->placeholder = placeholder;
  }
  // Comes last because it measures the finished controls.
  adjustSubControlsFrame();
}

// Lays the row out from left to right: category button, input control over a stretched background,
// and in modify mode the delete button. Positions follow from picture sizes: a category picture 50
// wide gives a button 60 wide at x 10, so the input background starts at 10 + 60 + 20 = 90.
void editViewController::createBottomPartView(const platform::Rect& rect) {
  containerView_ = std::make_shared<ui::View>(rect);
  containerView_->setBackgroundColor(platform::ClearColor());
  std::weak_ptr<editViewController> weak = weakSelf();

  platform::ImageRef normal = globalFunction::loadRecognizeImage("card_item_edit_sub_category_normal");
  const platform::Size bs = KitPictureSize(normal);
  categoryButton_ = std::make_shared<ui::Button>(platform::Rect{{10, (kRowHeight - bs.height) / 2}, {bs.width + 10, bs.height}});
  categoryButton_->setBackgroundImage(normal, ui::kControlStateNormal);
  categoryButton_->setBackgroundImage(normal, ui::kControlStateDisabled);
  categoryButton_->setBackgroundImage(globalFunction::loadRecognizeImage("card_item_edit_sub_category_highlight"),
                                      ui::kControlStateHighlighted);
  categoryButton_->setTitleColor(platform::WhiteColor(), ui::kControlStateNormal);
  const int32_t c = category();
  // These four categories offer no sub-category choice, so the button serves as a plain caption.
  // Its disabled state was given the normal picture above.
  categoryButton_->setEnabled(!(c == kCategoryName || c == kCategoryCompany || c == kCategoryTitle || c == kCategoryNote));
  categoryButton_->addAction([weak](ui::Control& control) {
    if (auto s = weak.lock()) s->showSubCategory(control.shared_from_this());
  }, ui::kControlEventTouchUpInside);
  containerView_->addSubview(categoryButton_);

  // The input is 30 narrower in modify mode, which leaves room for the delete button.
  const double W = addNewItemtype_ != -1 ? 200 : 170;
  const platform::Rect bf = categoryButton_->frame();
  const double X = bf.origin.x + bf.size.width + 20;
  // Rounds down to a whole coordinate: a button 31 high sits at (60 - 31) / 2 = 14.5, and the
  // input at 14.
  const double Y = std::floor(bf.origin.y);
  platform::ImageRef background = globalFunction::loadImageCapInsetsResizingModeNeedForce2Retia(
      "card_editItem_bk", {2, 2, 2, 2}, kResizingModeStretch, true);
  const double H = needEditField_ ? bf.size.height : KitPictureSize(background).height;
  auto backgroundView = std::make_shared<ui::ImageView>(platform::Rect{{X, Y}, {W + 10, H}});
  backgroundView->setImage(background);
  // Lets the background stretch with the row when growingTextViewWillChangeHeight makes the row
  // taller.
  backgroundView->setAutoresizingMask(ui::kFlexibleHeight);
  containerView_->addSubview(backgroundView);
  if (needEditField_) {
    textField_ = std::make_shared<ui::TextField>(platform::Rect{{X + 3, Y}, {W + 4, bf.size.height}});
    textField_->borderStyle = ui::TextBorderStyle::kNone;
    textField_->contentVerticalAlignment = ui::ContentVerticalAlignment::kCenter;
    textField_->setAutoresizingMask(ui::kFlexibleWidth | ui::kFlexibleHeight);
    textField_->returnKeyType = ui::ReturnKeyType::kDone;
    textField_->keyboardType = keyboardType_;
    textField_->setBackgroundColor(platform::ClearColor());
    textField_->setFont(platform::Font::SystemFont(15));
    textField_->delegate = std::static_pointer_cast<ui::TextFieldDelegate>(weak.lock());
    containerView_->addSubview(textField_);
  } else {
    textView_ = std::make_shared<ui::GrowingTextView>(platform::Rect{{X + 5, Y}, {W, H}});
    textView_->setFont(platform::Font::SystemFont(15));
    textView_->setBackgroundColor(platform::ClearColor());
    textView_->internalTextView()->scrollIndicatorInsets = {5, 0, 5, 3};
    textView_->internalTextView()->returnKeyType = ui::ReturnKeyType::kDone;
    textView_->setAutoresizingMask(ui::kFlexibleWidth);
    textView_->delegate = std::static_pointer_cast<ui::GrowingTextViewDelegate>(weak.lock());
    containerView_->addSubview(textView_);
  }
  // In add mode there is nothing to delete, so pDeleteButton_ stays null and code that walks the
  // buttons has to allow for that.
  if (addNewItemtype_ == -1) {
    platform::ImageRef image = globalFunction::loadRecognizeImage("card_item_edit_delete");
    const platform::Size ds = KitPictureSize(image);
    // Keeps a margin of 10 on the right and centres the button in the row's starting height: in a
    // row 320 wide, a picture 30 wide starts at x 280.
    pDeleteButton_ = std::make_shared<ui::Button>(
        platform::Rect{{rect.size.width - ds.width - 10, (kRowHeight - ds.height) / 2}, ds});
    pDeleteButton_->setImage(image, ui::kControlStateNormal);
    pDeleteButton_->setImage(image, ui::kControlStateHighlighted);
    pDeleteButton_->addAction([weak](ui::Control&) {
      if (auto s = weak.lock()) s->deleteItemAction();
    }, ui::kControlEventTouchUpInside);
    containerView_->addSubview(pDeleteButton_);
  }
}

// Does two jobs: it puts the sub-category or category name on the button and returns the item's
// current text. setAddNewItemtype uses both, while showSubCategory calls it just to refresh the
// name. Without a button or an item it returns nullopt and changes nothing.
OptionalText editViewController::setCategoryButtonTitle() {
  if (!categoryButton_ || !editItem_) return std::nullopt;
  const int32_t c = category();
  OptionalText text;
  OptionalText shown;
  if (auto company = std::dynamic_pointer_cast<companyItem>(editItem_)) {
    if (c == kCategoryCompany) {
      text = company->companyName;
      shown = RecognizeText("CO");
    } else if (c == kCategoryTitle) {
      text = company->title;
      shown = CategoryTitle(kCategoryTitle);
    }
  } else if (auto address = std::dynamic_pointer_cast<fullAddressItem>(editItem_)) {
    if (c == kCategoryAddress) text = address->strStreet;
    if (c == kCategoryZip) text = address->strPostCode;
    shown = address->itemLabel();
  } else if (auto name = std::dynamic_pointer_cast<nameItem>(editItem_)) {
    text = name->strName;
    shown = CategoryTitle(kCategoryName);
  } else if (auto common = std::dynamic_pointer_cast<commonItem>(editItem_)) {
    text = common->strItemValue();
    shown = common->getSubCategoryKey();
  }
  if (isPhone()) {
    // The label is found again by its tag, so repeated calls update one label instead of stacking
    // new ones.
    auto label = std::dynamic_pointer_cast<ui::RichTextLabel>(categoryButton_->viewWithTag(kRichTitleTag));
    if (!label) {
      label = std::make_shared<ui::RichTextLabel>(categoryButton_->bounds());
      label->setTag(kRichTitleTag);
      label->setTextColor(platform::WhiteColor());
      label->setTextAlignment(platform::TextAlignment::kCenter);
      // Lets touches pass through the label to the button beneath it.
      label->setUserInteractionEnabled(false);
      categoryButton_->addSubview(label);
    }
    label->setText(shown.value_or(""));
    // The rich label centres its line itself: it covers the button.
    label->setFrame(categoryButton_->bounds());
  } else {
    categoryButton_->setTitle(shown.value_or(""), ui::kControlStateNormal);
  }
  return text;
}

// Looks for the overlay label first, because for phones the name is set there and not as the
// button's own title. showSubCategory matches this text against the list to find the checked row.
std::string editViewController::categoryTitle() const {
  if (!categoryButton_) return "";
  if (auto label = std::dynamic_pointer_cast<ui::Label>(categoryButton_->viewWithTag(kRichTitleTag))) return label->text();
  return categoryButton_->titleForState(ui::kControlStateNormal);
}

// Makes the row tall enough for its lowest control and never makes it shorter. With an image part
// 100 high, a control ending at 170 in the view ends at 70 in the row, so a row of 60 grows to 70;
// one ending at 150 gives 50 and leaves the row alone.
void editViewController::adjustSubControlsFrame() {
  ui::View* lower = needEditField_ ? static_cast<ui::View*>(categoryButton_.get()) : textView_.get();
  if (!lower || !containerView_) return;
  const platform::Rect r = lower->convertRectTo(lower->bounds(), view().get());
  const double partHeight = cardImageDisplayContainer_ ? cardImageDisplayContainer_->frame().size.height : 0;
  const double bottom = r.origin.y + r.size.height - partHeight;
  platform::Rect f = containerView_->frame();
  if (bottom > f.size.height) {
    f.size.height = bottom;
    containerView_->setFrame(f);
  }
}

// ---- Appearance and keyboard ----

void editViewController::viewWillAppear(bool /*animated*/) {
  // Two appearances in a row without a disappearance would otherwise register every observer
  // twice.
  removeObservers();
  auto& center = platform::NotificationCenter::defaultCenter();
  std::weak_ptr<editViewController> weak = weakSelf();
  observers_.push_back(center.addObserver(ui::kTextFieldTextDidChangeNotification, [weak](const platform::Notification& n) {
    auto s = weak.lock();
    if (!s || !s->textField_) return;
    // The notification is observed for all text fields, so the sender is compared with this
    // screen's own. The pointer form of any_cast gives null instead of throwing when the object
    // has another type.
    const auto* field = std::any_cast<std::shared_ptr<ui::View>>(&n.object);
    if (field && field->get() == s->textField_.get()) s->textFieldTextDidChange();
  }));
  observers_.push_back(center.addObserver(ui::kKeyboardWillShowNotification, [weak](const platform::Notification& n) {
    if (auto s = weak.lock()) s->keyboardWillShow(n);
  }));
  observers_.push_back(center.addObserver(ui::kKeyboardWillHideNotification, [weak](const platform::Notification&) {
    if (auto s = weak.lock()) s->keyboardWillHide();
  }));
}

void editViewController::viewDidAppear(bool /*animated*/) {
  // zoomView_ is null unless createImageView took its zoom path.
  if (zoomView_) zoomView_->startAnimation(true);
}

// Observing ends with the appearance, so a keyboard shown for another screen doesn't shift this
// one.
void editViewController::viewWillDisappear(bool /*animated*/) { removeObservers(); }

void editViewController::removeObservers() {
  for (uint64_t token : observers_) platform::NotificationCenter::defaultCenter().removeObserver(token);
  // Clearing the list makes a repeated call harmless: no token is removed twice.
  observers_.clear();
}

// Makes the row reachable above the keyboard. With a view 480 high and a keyboard of 216, 264
// stays visible; a row ending at 300 is covered by 36, and that becomes the bottom inset. A row
// that already ends within the visible part returns early and nothing moves.
void editViewController::keyboardWillShow(const platform::Notification& note) {
  auto it = note.userInfo.find(ui::kKeyboardFrameEndUserInfoKey);
  const platform::Rect* keyboard = it != note.userInfo.end() ? it->second.object<platform::Rect>() : nullptr;
  if (!keyboard || !containerView_) return;
  const platform::Rect row = containerView_->convertRectTo(containerView_->bounds(), view().get());
  const double edge = row.origin.y + row.size.height;
  const double visible = view()->bounds().size.height - keyboard->size.height;
  if (edge <= visible) return;
  // A value other than 0 also records that the layout was changed; keyboardWillHide relies on it.
  fAnimationMoveOffset_ = edge - visible;
  const platform::Rect cf = containerView_->frame();
  const double rowBottom = cf.origin.y + cf.size.height;
  platform::Rect rf = rootContainerView_->frame();
  // Frame and content both end at the row's bottom edge, so the inset set below is what gives the
  // scroll view its extra room to scroll.
  rf.size.height = rowBottom;
  rootContainerView_->setFrame(rf);
  rootContainerView_->setContentSize({rootContainerView_->contentSize().width, rowBottom});
  const double offset = fAnimationMoveOffset_;
  auto root = rootContainerView_;
  ui::View::animate(0.3, [root, offset] { root->setContentInset({0, 0, offset, 0}); });
  std::weak_ptr<ui::ScrollView> weakRoot = rootContainerView_;
  // Runs in a later turn of the main loop, and holds the scroll view weakly because the screen may
  // be gone by then.
  platform::MainLoop::main().post([weakRoot] {
    if (auto r = weakRoot.lock()) r->flashScrollIndicators();
  });
}

void editViewController::keyboardWillHide() {
  // The row was never covered, so there is no layout to put back.
  if (fAnimationMoveOffset_ == 0) return;
  platform::Rect rf = rootContainerView_->frame();
  rf.size.height = view()->bounds().size.height;
  rootContainerView_->setFrame(rf);
  auto root = rootContainerView_;
  std::weak_ptr<editViewController> weak = weakSelf();
  ui::View::animate(0.3, [root] { root->setContentInset({0, 0, 0, 0}); }, [weak](bool) {
    // Reset once the animation has finished, so until then the offset still reports the shift.
    if (auto s = weak.lock()) s->fAnimationMoveOffset_ = 0;
  });
}

// ---- Text and Save enabling ----

std::string editViewController::getText() const {
  // Exactly one of the two controls is built for a given needEditField_. Before the row exists,
  // the result is an empty string.
  if (needEditField_ && textField_) return textField_->text();
  if (textView_) return textView_->text();
  return "";
}

// Save is on when the text differs from the starting value, and clearing a value counts as a
// change. Starting from "Ann", "Ann" turns Save off, while "Anna" and an empty field turn it on.
// Starting from nothing, an empty field turns it off and "A" turns it on.
void editViewController::textFieldTextDidChange() {
  const std::string text = textField_->text();
  if (!text.empty()) {
    setSaveEnabled(!IsNonEmpty(strInitItemValue_) || text != *strInitItemValue_);
  } else {
    setSaveEnabled(IsNonEmpty(strInitItemValue_));
  }
}

// Unlike the one-line field, empty text turns Save off here whatever the starting value was. With
// no starting value, any text counts as a change.
void editViewController::growingTextViewDidChange(ui::GrowingTextView& growing) {
  const std::string text = growing.text();
  setSaveEnabled(!text.empty() && (!strInitItemValue_ || text != *strInitItemValue_));
}

// Called before the change, so the control's frame still has the old height and d is negative when
// it grows. From 36 to 54, d is -18: the content and the row each gain 18, taking a row of 60 to
// 78.
void editViewController::growingTextViewWillChangeHeight(ui::GrowingTextView& growing, double height) {
  const double d = growing.frame().size.height - height;
  rootContainerView_->setContentSize({rootContainerView_->contentSize().width, rootContainerView_->contentSize().height - d});
  platform::Rect f = containerView_->frame();
  f.size.height -= d;
  containerView_->setFrame(f);
  for (const auto& button : {categoryButton_, pDeleteButton_}) {
    if (!button) continue;
    platform::Rect bf = button->frame();
    // Keeps the buttons centred in the resized row: in a row of 78, a button 30 high moves to y
    // 24.
    bf.origin.y = (f.size.height - bf.size.height) / 2;
    button->setFrame(bf);
  }
}

// The Return key works as Done: it ends editing, and false tells the control not to handle the key
// further.
bool editViewController::growingTextViewShouldReturn(ui::GrowingTextView& growing) {
  growing.resignFirstResponder();
  return false;
}

bool editViewController::textFieldShouldReturn(ui::TextField& field) {
  field.resignFirstResponder();
  return true;
}

void editViewController::textFieldDidBeginEditing(ui::TextField& /*field*/) {
  // Passing the button that opened the popover makes showSubCategory take its closing branch, so
  // starting to type puts the list away.
  if (!visiblePopTipViews_.empty()) showSubCategory(categoryButton_);
}

// ---- Save, Back, Delete ----

void editViewController::saveItemValue() {
  auto d = delegate();
  // Sent before the item is touched, so the delegate can still see its old text. This happens in
  // add mode as well as in modify mode.
  if (d && d->takesBeginUpdateItem()) d->beginUpdateItem();
  const std::string text = getText();
  const int32_t c = category();
  if (auto common = std::dynamic_pointer_cast<commonItem>(editItem_)) {
    common->setStrItemValue(text);
  } else if (auto name = std::dynamic_pointer_cast<nameItem>(editItem_)) {
    name->strName = text;
  } else if (auto company = std::dynamic_pointer_cast<companyItem>(editItem_)) {
    // The category picks which of the two fields receives the text; the other keeps its value. The
    // address branch works the same way.
    if (c == kCategoryTitle) company->title = text;
    if (c == kCategoryCompany) company->companyName = text;
  } else if (auto address = std::dynamic_pointer_cast<fullAddressItem>(editItem_)) {
    if (c == kCategoryAddress) address->strStreet = text;
    if (c == kCategoryZip) address->strPostCode = text;
  }
}

// The text goes into the item first, so the delegate receives it complete. The screen closes even
// if no delegate takes the message.
void editViewController::save() {
  saveItemValue();
  auto d = delegate();
  if (addNewItemtype_ != -1) {
    if (d && d->takesAddNewItemResponse()) d->addNewItemResponse(editItem_);
  } else if (d && d->takesUpdateItem()) {
    d->updateItem(editItem_);
  }
  pop();
}

void editViewController::back() {
  auto d = delegate();
  if (d && d->takesCancelAction()) d->cancelAction();
  // Typed text reached no item, so a sub-category choice is all there is to undo. backUpItem_ is
  // null unless saveCategory ran.
  if (backUpItem_ && editItem_) editItem_->restore(backUpItem_.get());
  pop();
}

void editViewController::pop() {
  // The screen ends its editing as it leaves, so the keyboard goes with it.
  if (textField_) textField_->resignFirstResponder();
  if (textView_) textView_->resignFirstResponder();
  // The popover is shown in this screen's view, so it is closed at once, without animation, before
  // the screen is popped.
  for (const auto& popover : visiblePopTipViews_) popover->dismissAnimated(false);
  visiblePopTipViews_.clear();
  currentPopTipViewTarget_ = nullptr;
  if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

// Nothing happens to the item until OK is pressed. Removing it is then left to the delegate, and
// the screen closes either way. The handler holds the screen weakly, as the sheet may outlast it.
void editViewController::deleteItemAction() {
  std::weak_ptr<editViewController> weak = weakSelf();
  auto sheet = ui::ActionSheet::WithHandlers(RecognizeText("Confirm to Delete"), RecognizeText("Cancel"), nullptr, "",
                                             nullptr, {{RecognizeText("OK"), [weak] {
                                                          auto s = weak.lock();
                                                          if (!s) return;
                                                          auto d = s->delegate();
                                                          if (d && d->takesDeleteItem()) d->deleteItem(s->editItem_);
                                                          s->pop();
                                                        }}});
  sheet->showInView(view());
}

// ---- Sub-categories ----

const TextList& editViewController::getSubCategory() {
  // The list is worked out on first use and kept while the screen lives, so the returned reference
  // stays valid. An item without sub-categories stores an empty list and isn't asked again.
  if (!pSubCategoryArray_) {
    TextList list;
    // Tested before commonItem, so an IM item gets the shared IM list even if it is also a
    // commonItem.
    if (std::dynamic_pointer_cast<TovanIMItem>(editItem_)) {
      list = globalResource::shareInstance()->strTovanIMSubType();
    } else if (auto common = std::dynamic_pointer_cast<commonItem>(editItem_)) {
      list = common->getSubCategoryType().value_or(TextList{});
    } else if (std::dynamic_pointer_cast<fullAddressItem>(editItem_)) {
      list = globalResource::shareInstance()->strCommonSubTitles();
    }
    pSubCategoryArray_ = std::move(list);
  }
  return *pSubCategoryArray_;
}

// Works as a switch: any open popover is closed first, then a new one opens unless the sender is
// the control that opened the last. Items other than commonItem and fullAddressItem have no list
// and return early.
void editViewController::showSubCategory(const ui::ViewRef& sender) {
  if (!editItem_ || addNewItemtype_ == kCategoryNote || editItemType_ == kCategoryNote) return;
  if (!std::dynamic_pointer_cast<commonItem>(editItem_) && !std::dynamic_pointer_cast<fullAddressItem>(editItem_)) return;
  for (const auto& popover : visiblePopTipViews_) popover->dismissAnimated(true);
  visiblePopTipViews_.clear();
  if (sender && sender == currentPopTipViewTarget_) {
    currentPopTipViewTarget_ = nullptr;
    // A row may have been chosen while the list was open, so the button's name is refreshed on
    // closing.
    setCategoryButtonTitle();
    return;
  }
  if (textField_) textField_->resignFirstResponder();
  if (textView_) textView_->resignFirstResponder();
  // Must run before the table asks for its rows, since the row count reads the stored list without
  // filling it.
  const TextList& list = getSubCategory();
  const std::string shown = categoryTitle();
  auto it = std::find(list.begin(), list.end(), shown);
  // -1 means the present name isn't in the list, and then no row gets a checkmark.
  currentSelectRow_ = it == list.end() ? -1 : static_cast<int64_t>(it - list.begin());
  auto table = std::make_shared<ui::TableView>(
      platform::Rect{{0, 0}, {100, std::min(44.0 * static_cast<double>(list.size()), 264.0)}}, ui::TableViewStyle::kPlain);
  table->separatorStyle = ui::TableViewCellSeparatorStyle::kNone;
  table->setBackgroundColor(platform::ClearColor());
  auto self = weakSelf().lock();
  table->dataSource = std::static_pointer_cast<ui::TableViewDataSource>(self);
  table->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(self));
  auto popover = std::make_shared<ui::TipPopover>(table);
  popover->bubbleColor = platform::GrayColor();
  popover->borderColor = platform::GrayColor();
  popover->animation = ui::TipAnimation::kPop;
  popover->dismissTapAnywhere = true;
  popover->delegate = std::static_pointer_cast<ui::TipPopoverDelegate>(self);
  // The popover points at the category button whoever the sender is; the sender matters just for
  // the open-or-close test.
  popover->presentPointingAtView(categoryButton_, view(), true);
  visiblePopTipViews_.push_back(popover);
  currentPopTipViewTarget_ = sender;
}

int editViewController::tableViewNumberOfRowsInSection(ui::TableView& /*table*/, int /*section*/) {
  return pSubCategoryArray_ ? static_cast<int>(pSubCategoryArray_->size()) : 0;
}

ui::TableViewCellRef editViewController::tableViewCellForRowAtIndexPath(ui::TableView& table,
                                                                        const ui::IndexPath& indexPath) {
  // A row outside the list gives an empty cell instead of reading past the end.
  const std::string text = static_cast<size_t>(indexPath.row) < getSubCategory().size()
                               ? getSubCategory()[static_cast<size_t>(indexPath.row)]
                               : std::string();
  ui::TableViewCellRef cell;
  if (isPhone()) {
    // Phone cells carry a rich label and plain cells don't, so each kind has its own reuse
    // identifier.
    cell = table.dequeueReusableCell("richTextTableViewCell");
    if (!cell) {
      cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::kDefault, "richTextTableViewCell");
      auto label = std::make_shared<ui::RichTextLabel>(platform::Rect{{10, 0}, {70, 44}});
      label->setTag(kRichTitleTag);
      label->setAutoresizingMask(ui::kFlexibleHeight);
      cell->contentView()->addSubview(label);
    }
    if (auto label = std::dynamic_pointer_cast<ui::Label>(cell->contentView()->viewWithTag(kRichTitleTag))) {
      label->setText(text);
    }
  } else {
    cell = table.dequeueReusableCell("selectOptionViewCell");
    if (!cell) cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::kDefault, "selectOptionViewCell");
    cell->textLabel()->setText(text);
  }
  cell->selectionStyle = ui::TableViewCellSelectionStyle::kNone;
  // Set on every pass, because a reused cell still has the mark of the row it showed before.
  cell->setAccessoryType(indexPath.row == currentSelectRow_ ? ui::TableViewCellAccessoryType::kCheckmark
                                                            : ui::TableViewCellAccessoryType::kNone);
  return cell;
}

void editViewController::tableViewDidSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) {
  table.deselectRowAtIndexPath(indexPath, true);
  // Tapping the checked row changes nothing and leaves the popover open.
  if (indexPath.row == currentSelectRow_) return;
  if (currentSelectRow_ >= 0) {
    // The old cell can be null, for instance when its row is scrolled out of sight.
    if (auto old = table.cellForRowAtIndexPath({0, static_cast<int>(currentSelectRow_)})) {
      old->setAccessoryType(ui::TableViewCellAccessoryType::kNone);
    }
  }
  if (auto cell = table.cellForRowAtIndexPath(indexPath)) cell->setAccessoryType(ui::TableViewCellAccessoryType::kCheckmark);
  const TextList& list = getSubCategory();
  if (static_cast<size_t>(indexPath.row) < list.size()) saveCategory(indexPath.row, list[static_cast<size_t>(indexPath.row)]);
  std::weak_ptr<editViewController> weak = weakSelf();
  // Closing waits for a later turn of the main loop, so the popover and its table aren't dismissed
  // inside the table's own callback. Passing the stored target selects the closing branch, which
  // also refreshes the button's name.
  platform::MainLoop::main().post([weak] {
    if (auto s = weak.lock()) s->showSubCategory(s->currentPopTipViewTarget_);
  });
}

void editViewController::saveCategory(int64_t /*row*/, const std::string& text) {
  if (text.empty() || !editItem_) return;
  // Cloned before the first choice and not again, so back() returns to the state before any
  // choice: after Home, then Work, then Fax, it restores Home.
  if (!backUpItem_) backUpItem_ = editItem_->clone();
  auto common = std::dynamic_pointer_cast<commonItem>(editItem_);
  if (common && common->itemType() == kItemKindPhone) {
    // A phone stores the position of the text in the phone list and drops its label, so the index
    // alone carries the choice.
    common->setTypeIndex(static_cast<int32_t>(
        globalFunction::getStringPosition(text, globalResource::shareInstance()->strTovanPhoneSubTypes())));
    common->setItemLabel(std::nullopt);
  } else {
    editItem_->setItemLabel(text);
  }
  // A new sub-category is a change in itself, so Save comes on even when the text is the same,
  // provided there is some text.
  setSaveEnabled(!getText().empty());
}

// Handles a popover the user closed by tapping elsewhere. Without clearing the target, the next
// tap on the category button would count as closing and open nothing. The entry is matched by
// address, since just a reference arrives here.
void editViewController::popTipViewWasDismissedByUser(ui::TipPopover& popover) {
  visiblePopTipViews_.erase(std::remove_if(visiblePopTipViews_.begin(), visiblePopTipViews_.end(),
                                           [&](const auto& p) { return p.get() == &popover; }),
                            visiblePopTipViews_.end());
  currentPopTipViewTarget_ = nullptr;
}

}  // namespace kit
