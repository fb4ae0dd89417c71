// The card editor's item changes: adding, changing, deleting and moving a
// row's value to another category. A change is recorded by the callback
// (lists, side, displayState, the row being changed) while the other screen
// is on top; the editor's next appearance reloads the table and the changed
// row's animation finishes it.
//
// Two-part items (a company item with a company name and a title, an address
// item with a street and a post code) stand in two rows. When one part is
// deleted or moved away, the side keeps the item while its other part has
// text, and drops it only once neither is left.
#include <algorithm>
#include <any>

#include "kit/cardmodel/card_edit_view_controller.h"
#include "kit/cardmodel/edit_view_controller.h"
#include "kit/cardmodel/select_category_view_controller.h"
#include "kit/kit_navigation.h"
#include "kit/kit_resources.h"
#include "kit/global_resource.h"
#include "kit/kit_text_checks.h"
#include "platform/foundation/main_loop.h"
#include "platform/ui/navigation_controller.h"

namespace kit {

namespace ui = platform::ui;

namespace {

// Change kinds of the side update.
constexpr int kChangeReplace = 1, kChangeRemove = 4, kChangeAdd = 5;

// An item of another type than the list's fails the cast and is ignored, so the side's typed lists
// cannot receive a wrong item or a null.
template <class T>
void AppendTo(std::vector<std::shared_ptr<T>>& list, const std::shared_ptr<baseItem>& item) {
  if (auto typed = std::dynamic_pointer_cast<T>(item)) list.push_back(typed);
}

// Compares pointers, not text: of two phone rows with the same number, just the given one goes.
template <class T>
void RemoveFrom(std::vector<std::shared_ptr<T>>& list, const std::shared_ptr<baseItem>& item) {
  list.erase(std::remove_if(list.begin(), list.end(), [&](const std::shared_ptr<T>& x) { return x == item; }),
             list.end());
}

// Whether a two-part item still holds text in either part.
bool HasPartLeft(const std::shared_ptr<baseItem>& item) {
  // Callers clear the part being removed before asking, so what is found here is the other part.
  // Items of one part answer false and can be dropped at once.
  if (auto company = std::dynamic_pointer_cast<companyItem>(item)) {
    return IsNonEmpty(company->companyName) || IsNonEmpty(company->title);
  }
  if (auto address = std::dynamic_pointer_cast<fullAddressItem>(item)) {
    return IsNonEmpty(address->strStreet) || IsNonEmpty(address->strPostCode);
  }
  return false;
}

// Runs `f` on the side's list of category c (none for the name or another value).
template <class F>
void WithSideList(singleCardSideContent& side, int32_t c, F&& f) {
  // The lists have different element types, so f must be a generic callable. Company and title
  // share one list, as do address and zip, which is why one two-part object can stand for two
  // rows.
  switch (c) {
    case kCategoryCompany: case kCategoryTitle: f(side.cardCompanyItems()); break;
    case kCategoryPhone: f(side.cardPhones()); break;
    case kCategoryEmail: f(side.cardMails()); break;
    case kCategoryAddress: case kCategoryZip: f(side.cardAddresses()); break;
    case kCategoryWeb: f(side.cardURLs()); break;
    case kCategoryIM: f(side.cardIMs()); break;
    case kCategoryNote: f(side.cardNoteArray()); break;
    default: break;
  }
}

void SideAppend(singleCardSideContent& side, int32_t c, const std::shared_ptr<baseItem>& item) {
  WithSideList(side, c, [&](auto& list) { AppendTo(list, item); });
}

void SideRemove(singleCardSideContent& side, int32_t c, const std::shared_ptr<baseItem>& item) {
  // For a company item with name "A" and title "B", deleting the title leaves "A" and the item
  // stays in the side; deleting the name afterwards finds no text and removes it.
  if (HasPartLeft(item)) return;  // its other part still shows in the editor
  WithSideList(side, c, [&](auto& list) { RemoveFrom(list, item); });
}

// The side's name text.
void SetSideName(singleCardSideContent& side, const OptionalText& name) {
  // Copies the text into the side's own name object, made here if there is none; the editor's name
  // row may be a different object.
  if (!side.cardNameItem()) side.setCardNameItem(std::make_shared<nameItem>());
  side.cardNameItem()->strName = name;
}

// The category of a common item's kind; -1 for kinds without a list.
int32_t CommonCategory(int32_t kind) {
  // The messaging kind is not covered and gives -1, so callers test for TovanIMItem themselves.
  switch (kind) {
    case kItemKindPhone: return kCategoryPhone;
    case kItemKindMail: return kCategoryEmail;
    case kItemKindURL: return kCategoryWeb;
    case kItemKindNote: return kCategoryNote;
    default: return -1;
  }
}

// Guards the indexing of allItemsArray_; -1, the mark for no category, is rejected too.
bool InRange(int32_t c) { return c >= kCategoryName && c <= kCategoryNote; }

}  // namespace

// ---- Entry points ----

void cardTovanEditViewController::addNewItem() {
  auto picker = std::make_shared<selectcategoryViewController>();
  // Passing -1 matches no category, so the name is offered just when the card has no name row yet.
  picker->setCategoryList(getCategoryListWithType(-1));
  picker->setAddnewItemDelegate(std::static_pointer_cast<itemEdit>(self()));
  if (auto nav = globalFunction::createNavigationController(picker, "nav")) presentViewController(nav, true);
}

void cardTovanEditViewController::accessoryButtonPressed(ui::View* button) {
  auto path = getIndexPathForSubView(button);
  if (!path) return;
  // The edit screen answers later through updateItem, deleteItem or cancelAction, which carry no
  // position; this path tells them which row was meant.
  currentEditIndexPath_ = path;
  RowRef row = rowAt(*path);
  auto screen = editViewController::Make();
  if (!editMode_ && !handCard()) screen->setRecognizedCardMode(true);
  if (editMode_ && !recognizedSide()) screen->setEditCard(editCard_);
  // The edit type comes from the row's category rather than from the item, since the same company
  // item can stand in a company row and a title row.
  screen->setEditItem(row->cardItem(), -1, getEditItemType(row->arrayType()));
  screen->setDelegate(std::static_pointer_cast<itemEdit>(self()));
  if (auto nav = navigationController()) nav->pushViewController(screen, true);
}

void cardTovanEditViewController::categoryButtonPressed(ui::View* button) {
  auto path = getIndexPathForSubView(button);
  if (!path) return;
  // Besides the titles, this call stores the row's category and its index in that category, which
  // the lookup below and reDistributeObject rely on, so it must come first.
  auto list = getCategoryList(*path);
  if (!list) return;
  currentEditIndexPath_ = path;
  auto picker = std::make_shared<selectcategoryViewController>();
  picker->setCategoryList(*list);
  picker->setDelegateAndTitle(std::static_pointer_cast<getSelectItem>(self()), RecognizeText("Select New Category"));
  const TextList& titles = globalResource::shareInstance()->categoryArray();
  const std::string present = static_cast<size_t>(eEditCategoryIndex_) < titles.size()
                                  ? titles[static_cast<size_t>(eEditCategoryIndex_)]
                                  : std::string();
  // Looks the title up in the offered list, whose positions differ from category numbers when the
  // name is left out: category 1 then stands at position 0.
  picker->setCurrentSelectIndex(static_cast<int>(globalFunction::getStringPosition(present, *list)));
  if (auto nav = navigationController()) nav->pushViewController(picker, true);
}

std::optional<ui::IndexPath> cardTovanEditViewController::getIndexPathForSubView(const ui::View* button) const {
  if (!button) return std::nullopt;
  const std::any* value = button->associatedValue(kRowNumberKey);
  // The pointer form of any_cast gives null for another stored type, so the row number must have
  // been stored as exactly int64_t.
  const int64_t* row = value ? std::any_cast<int64_t>(value) : nullptr;
  if (!row) return std::nullopt;
  const IndexPath path = getIndexPathByRow(*row);
  // A number whose row no longer exists is turned away here, so callers can use rowAt on the
  // returned path without a null test.
  if (!rowAt(path)) return std::nullopt;
  return path;
}

std::vector<std::string> cardTovanEditViewController::getCategoryListWithType(int32_t category) const {
  const TextList& titles = globalResource::shareInstance()->categoryArray();
  std::vector<std::string> list;
  for (size_t i = 0; i < titles.size() && i < 10; ++i) {
    // Holds the card to one name: the name title is offered if there is no name row, or if the row
    // being changed is the name itself. Otherwise ten titles shrink to nine.
    if (i == 0 && !(category == kCategoryName || nameArray().empty())) continue;
    list.push_back(titles[i]);
  }
  return list;
}

std::optional<std::vector<std::string>> cardTovanEditViewController::getCategoryList(const IndexPath& path) {
  RowRef row = rowAt(path);
  if (!row) return std::nullopt;
  const int32_t c = row->arrayType();
  const int64_t index = getRowIndexInArray(row->cardItem(), c);
  // Returns before the two members are written, so a failed lookup leaves the previous values in
  // place.
  if (index < 0) return std::nullopt;
  eEditCategoryIndex_ = c;
  nEditRowIndex_ = index;
  return getCategoryListWithType(c);
}

int64_t cardTovanEditViewController::getRowIndexInArray(const ItemRef& item, int32_t category) const {
  if (!InRange(category)) return -1;
  const ItemList& list = allItemsArray_[static_cast<size_t>(category)];
  // Finds the object itself, not an equal text, so rows with the same value keep separate indexes.
  auto it = std::find(list.begin(), list.end(), item);
  return it == list.end() ? -1 : static_cast<int64_t>(it - list.begin());
}

int32_t cardTovanEditViewController::getItemArrayType() const {
  RowRef row = currentEditIndexPath_ ? rowAt(*currentEditIndexPath_) : nullptr;
  return row ? row->arrayType() : -1;
}

// ---- itemEdit ----

void cardTovanEditViewController::onSelectCategoryControllerBack(const ui::ViewControllerRef& controller) {
  auto nav = navigationController();
  // Pushed without animation beneath the presented picker, so the next screen is already in place
  // when the picker is dismissed with one.
  if (controller && nav) nav->pushViewController(controller, false);
  // The picker may be presented by this controller or by its navigation controller, so both are
  // tried.
  if (presentedViewController()) {
    dismissViewControllerAnimated(true);
  } else if (nav && nav->presentedViewController()) {
    nav->dismissViewControllerAnimated(true);
  }
}

void cardTovanEditViewController::beginUpdateItem() { saveEditCard(); }

void cardTovanEditViewController::addNewItemResponse(const ItemRef& item) {
  bNeedReloadTableView_ = true;
  if (!item) return;
  // Comes before the item's state or the lists change, the same order as in deleteItem and
  // sendSelectItem.
  saveEditCard();
  // The display state picks the animation the row gets when it next appears: 1 slides it in, 2
  // slides it out, 3 flips it, 4 fades it out, 5 fades it in, and 0 does nothing.
  item->setDisplayState(5);
  int32_t c = -1;
  // Tested ahead of commonItem, because CommonCategory would answer -1 for the messaging kind and
  // the new item would be lost.
  if (std::dynamic_pointer_cast<TovanIMItem>(item)) {
    c = kCategoryIM;
  } else if (std::dynamic_pointer_cast<nameItem>(item)) {
    c = kCategoryName;
    updateEditHeadName(item, false);
  } else if (auto company = std::dynamic_pointer_cast<companyItem>(item)) {
    // One new item makes one row. If both name and title are present the company category wins,
    // and a present but empty name is enough for it.
    if (company->companyName) c = kCategoryCompany;
    else if (company->title) c = kCategoryTitle;
  } else if (auto common = std::dynamic_pointer_cast<commonItem>(item)) {
    c = CommonCategory(common->itemType());
  } else if (auto address = std::dynamic_pointer_cast<fullAddressItem>(item)) {
    if (IsNonEmpty(address->strStreet)) c = kCategoryAddress;
    else if (IsNonEmpty(address->strPostCode)) c = kCategoryZip;
  } else {
    bNeedReloadTableView_ = false;
    return;
  }
  // Reached with -1 by a company or address without a usable part and by a common kind without a
  // list; nothing is added, though the reload flag stays set.
  if (c < 0) return;
  allItemsArray_[static_cast<size_t>(c)].push_back(item);
  eWillMoveIndex_ = c;
  // Asked for after the item is in its list, as in reDistributeObject. tableViewWillDisplayCell
  // compares rows with this path to find the one to animate.
  currentEditIndexPath_ = getLastRowPosition(c);
  updateCardContent(nullptr, -1, item, c, kChangeAdd);
}

void cardTovanEditViewController::updateItem(const ItemRef& item) {
  if (!currentEditIndexPath_ || !item) return;
  const IndexPath path = *currentEditIndexPath_;
  // heightArray_ is indexed directly below, so both positions are checked against its present
  // size; a path that no longer fits makes the update do nothing.
  if (path.section < 0 || path.row < 0 || static_cast<size_t>(path.section) >= heightArray_.size() ||
      static_cast<size_t>(path.row) >= heightArray_[static_cast<size_t>(path.section)].size()) {
    return;
  }
  RowRef row = rowAt(path);
  const int32_t c = row ? row->arrayType() : -1;
  // The row's height is kept in a table, so it is worked out again for the changed text before the
  // row is shown.
  heightArray_[static_cast<size_t>(path.section)][static_cast<size_t>(path.row)] = getCardItemHeight(item, c);
  item->setDisplayState(3);
  if (auto name = std::dynamic_pointer_cast<nameItem>(item)) {
    updateEditHeadName(item, false);
    // A name added or moved in is its own object: the side takes its text.
    if (auto s = side()) SetSideName(*s, name->strName);
  }
  updateCardImage();
}

void cardTovanEditViewController::deleteItem(const ItemRef& item) {
  if (item) {
    saveEditCard();
    // Only marks the row. The lists stay whole until removeItem, so the row still exists to be
    // faded out; a null item clears a pending deletion.
    item->setDisplayState(4);
  }
  deleteItem_ = item;
}

// Without a path tableViewWillDisplayCell animates nothing and updateItem ignores a late answer.
void cardTovanEditViewController::cancelAction() { currentEditIndexPath_.reset(); }

// ---- getSelectItem ----

void cardTovanEditViewController::sendSelectItem(const std::string& title) {
  // Searched in the full title list, not the offered one, so the position is a category number
  // that can be compared with eEditCategoryIndex_.
  const int64_t t = globalFunction::getStringPosition(title, globalResource::shareInstance()->categoryArray());
  if (t == eEditCategoryIndex_ || t >= 10 || eEditCategoryIndex_ >= 10) return;
  RowRef row = currentEditIndexPath_ ? rowAt(*currentEditIndexPath_) : nullptr;
  if (!row) return;  // no row is being moved
  saveEditCard();
  // Records the target and leaves the lists as they are. The slide-out that state 2 starts ends in
  // reDistributeObject, which performs the move.
  eWillMoveIndex_ = static_cast<int32_t>(t);
  row->cardItem()->setDisplayState(2);
}

void cardTovanEditViewController::cancelSelect() { currentEditIndexPath_.reset(); }

// ---- Completing a change ----

void cardTovanEditViewController::removeItem() {
  if (!deleteItem_) return;
  const ItemRef item = deleteItem_;
  int32_t c = -1;
  if (std::dynamic_pointer_cast<nameItem>(item)) {
    c = kCategoryName;
    auto& names = allItemsArray_[kCategoryName];
    names.erase(std::remove(names.begin(), names.end(), item), names.end());
  } else if (std::dynamic_pointer_cast<companyItem>(item) || std::dynamic_pointer_cast<fullAddressItem>(item)) {
    // The object alone does not tell which of its two parts was deleted; the category of the row
    // being edited does. currentEditIndexPath_ must therefore still be set here and is cleared at
    // the end.
    c = getItemArrayType();
    // Must come before updateCardContent: SideRemove keeps an item that still has text, so the
    // deleted part has to be empty by then.
    resetCompanyAndAddressData(item, c);
    if (c == kCategoryCompany || c == kCategoryTitle || c == kCategoryAddress || c == kCategoryZip) {
      auto& list = allItemsArray_[static_cast<size_t>(c)];
      // Leaves this category's list only. If the company name of a two-part item goes, the title
      // list still holds the same object and its row remains.
      list.erase(std::remove(list.begin(), list.end(), item), list.end());
    }
  } else if (auto common = std::dynamic_pointer_cast<commonItem>(item)) {
    c = std::dynamic_pointer_cast<TovanIMItem>(item) ? kCategoryIM : CommonCategory(common->itemType());
    if (c >= 0) {
      auto& list = allItemsArray_[static_cast<size_t>(c)];
      list.erase(std::remove(list.begin(), list.end(), item), list.end());
    } else {
      // A kind without a list erases no row. The side update then looks in the notes, where the
      // search by pointer finds nothing unless this very object is there.
      c = kCategoryNote;
    }
  } else {
    deleteItem_ = nullptr;
    return;
  }
  showImage({0, 0});
  updateCardContent(nullptr, -1, item, c, kChangeRemove);
  // The groups are rebuilt from the changed lists before the table reloads, so the reload does not
  // show the old rows.
  insertItems2Group();
  if (tableView_) tableView_->reloadData();
  currentEditIndexPath_.reset();
  deleteItem_ = nullptr;
}

void cardTovanEditViewController::reDistributeObject() {
  const int32_t a = eEditCategoryIndex_;
  if (!InRange(a) || !currentEditIndexPath_) return;  // no row is being moved
  ItemList& from = allItemsArray_[static_cast<size_t>(a)];
  // The index was stored when the category picker opened, so it is checked against the list as it
  // is now.
  if (nEditRowIndex_ < 0 || static_cast<size_t>(nEditRowIndex_) >= from.size() || !from[static_cast<size_t>(nEditRowIndex_)]) {
    return;
  }
  const int32_t b = eWillMoveIndex_;
  const ItemRef old = from[static_cast<size_t>(nEditRowIndex_)];
  // Converted before the reset, which wipes the text being carried over. Moving the title
  // "Manager" to the notes makes a note "Manager", then clears the title; a company item that
  // still has a name stays in the side and in its company row.
  const ItemRef moved = convertObj(old, a, b);
  resetCompanyAndAddressData(old, a);
  from.erase(from.begin() + nEditRowIndex_);
  // convertObj gives null for a category it does not know, and a null must not enter a list.
  if (moved && InRange(b)) allItemsArray_[static_cast<size_t>(b)].push_back(moved);
  // Points at the row in its new place, so that row, made with state 1, slides in after the
  // reload.
  currentEditIndexPath_ = getLastRowPosition(b);
  updateCardContent(old, a, moved, b, kChangeReplace);
  insertItems2Group();
  if (tableView_) tableView_->reloadData();
  std::weak_ptr<cardTovanEditViewController> weak = self();
  // Scrolling waits for a later turn of the main loop, after the reload above; the weak pointer
  // covers the editor closing in between.
  platform::MainLoop::main().postDelayed(0.01, [weak] {
    if (auto s = weak.lock()) s->scrollTableView();
  }, this);
}

void cardTovanEditViewController::animationStop() {
  rowSliding_ = false;
  // Gives back the touches that the slide-out of a moved row switched off; for the other
  // animations that end here it changes nothing.
  if (isViewLoaded()) view()->setUserInteractionEnabled(true);
  currentEditIndexPath_.reset();
}

// ---- Helpers ----

cardTovanEditViewController::ItemRef cardTovanEditViewController::convertObj(const ItemRef& item, int32_t from,
                                                                             int32_t to) {
  const OptionalText value = getItemValue(item, from);
  // The old name leaves the head view before the new item is made; if the new item is a name, its
  // text is put there afterwards.
  if (std::dynamic_pointer_cast<nameItem>(item)) updateEditHeadName(item, true);
  // The row's picture goes along just for a recognized side; otherwise the new item is made
  // without one.
  const DataRef image = recognizedSide() && item ? item->itemImageData() : nullptr;
  ItemRef made = getItemObj(to, value, image);
  if (std::dynamic_pointer_cast<nameItem>(made)) updateEditHeadName(made, false);
  return made;
}

// The category decides which half of a two-part item is read. An item whose type does not fit the
// category gives nullopt, and getItemObj then makes an item without text.
OptionalText cardTovanEditViewController::getItemValue(const ItemRef& item, int32_t category) {
  switch (category) {
    case kCategoryName:
      if (auto name = std::dynamic_pointer_cast<nameItem>(item)) return name->getDisplayName();
      return std::nullopt;
    case kCategoryCompany:
    case kCategoryTitle:
      if (auto company = std::dynamic_pointer_cast<companyItem>(item)) {
        return category == kCategoryCompany ? company->companyName : company->title;
      }
      return std::nullopt;
    case kCategoryAddress:
    case kCategoryZip:
      if (auto address = std::dynamic_pointer_cast<fullAddressItem>(item)) {
        return category == kCategoryAddress ? address->strStreet : address->strPostCode;
      }
      return std::nullopt;
    default:
      if (auto common = std::dynamic_pointer_cast<commonItem>(item)) return common->strItemValue();
      return std::nullopt;
  }
}

cardTovanEditViewController::ItemRef cardTovanEditViewController::getItemObj(int32_t category, const OptionalText& value,
                                                                             const DataRef& imageData) {
  ItemRef made;
  auto common = [&](int32_t kind) {
    auto item = std::make_shared<commonItem>();
    item->setItemType(kind);
    item->setStrItemValue(value);
    return item;
  };
  switch (category) {
    case kCategoryName: {
      auto name = std::make_shared<nameItem>();
      name->strName = value;
      made = name;
      break;
    }
    case kCategoryCompany:
    case kCategoryTitle: {
      auto company = std::make_shared<companyItem>();
      const bool isCompany = category == kCategoryCompany;
      (isCompany ? company->companyName : company->title) = value;
      // Only the filled part gets a number of its own, 0 for a company name or 2 for a title; the
      // parts not carried stand at -1.
      company->eCompanyStrItemType = isCompany ? 0 : -1;
      company->eDepartmentStrItemType = -1;
      company->eTitleStrItemType = isCompany ? -1 : 2;
      made = company;
      break;
    }
    case kCategoryPhone: {
      auto phone = common(kItemKindPhone);
      phone->setTypeIndex(3);
      made = phone;
      break;
    }
    case kCategoryEmail: made = common(kItemKindMail); break;
    case kCategoryAddress:
    case kCategoryZip: {
      auto address = std::make_shared<fullAddressItem>();
      (category == kCategoryAddress ? address->strStreet : address->strPostCode) = value;
      made = address;
      break;
    }
    case kCategoryWeb: made = common(kItemKindURL); break;
    case kCategoryIM: {
      auto im = std::make_shared<TovanIMItem>();
      im->setStrItemValue(value);
      im->setItemType(kItemKindIM);
      made = im;
      break;
    }
    case kCategoryNote: made = common(kItemKindNote); break;
    // Leaves before the shared steps below, which use the new item without a null test.
    default: return nullptr;
  }
  // A newly made item starts in state 1, so its row slides in when the table shows it.
  made->setDisplayState(1);
  if (imageData) made->setItemImageData(imageData);
  return made;
}

// Clears one part together with its own picture and leaves the other part alone. The company name
// and the street use the item's general picture, while title and zip have separate ones. Items of
// other types pass through unchanged.
void cardTovanEditViewController::resetCompanyAndAddressData(const ItemRef& item, int32_t category) {
  if (auto company = std::dynamic_pointer_cast<companyItem>(item)) {
    if (category == kCategoryCompany) {
      company->companyName.reset();
      company->clearItemImageData();
    } else if (category == kCategoryTitle) {
      company->title.reset();
      company->titleImageData.reset();
    }
  } else if (auto address = std::dynamic_pointer_cast<fullAddressItem>(item)) {
    if (category == kCategoryAddress) {
      address->strStreet.reset();
      address->clearItemImageData();
    } else if (category == kCategoryZip) {
      address->strPostCode.reset();
      address->zipImageData.reset();
    }
  }
}

// Clears the given part only when the other one has text. With name "A" and title "B", the title
// category clears "B"; with no name, the title stays, so the item is not left without text.
void cardTovanEditViewController::checkItem(const ItemRef& item, int32_t category) {
  if (!side()) return;
  if (auto company = std::dynamic_pointer_cast<companyItem>(item)) {
    if (category == kCategoryTitle && IsNonEmpty(company->companyName)) resetCompanyAndAddressData(item, kCategoryTitle);
    if (category == kCategoryCompany && IsNonEmpty(company->title)) resetCompanyAndAddressData(item, kCategoryCompany);
  } else if (auto address = std::dynamic_pointer_cast<fullAddressItem>(item)) {
    if (category == kCategoryZip && IsNonEmpty(address->strStreet)) resetCompanyAndAddressData(item, kCategoryZip);
    if (category == kCategoryAddress && IsNonEmpty(address->strPostCode)) resetCompanyAndAddressData(item, kCategoryAddress);
  }
}

// Brings the side in line with a change already made to the editor's lists. A replacement uses
// both item and category pairs; an addition or a removal uses the new pair alone, so for a removal
// newItem is the deleted item. Without a side it does nothing.
void cardTovanEditViewController::updateCardContent(const ItemRef& oldItem, int32_t oldCategory, const ItemRef& newItem,
                                                    int32_t newCategory, int changeType) {
  auto s = side();
  if (!s) return;
  const bool oldList = oldItem && InRange(oldCategory);
  const bool newList = newItem && InRange(newCategory);
  // The name has no list: leaving clears the side's name, arriving sets it.
  if (oldList && oldCategory == kCategoryName) SetSideName(*s, std::nullopt);
  if (newList && newCategory == kCategoryName) {
    // An item in the new pair normally arrives, but in a removal it is the one leaving, so the
    // name is cleared instead of set.
    if (changeType == kChangeRemove) {
      SetSideName(*s, std::nullopt);  // a deleted name row clears the side's name
      updateEditHeadName(newItem, true);
    } else if (auto name = std::dynamic_pointer_cast<nameItem>(newItem)) {
      SetSideName(*s, name->strName);
    }
  }
  if (oldList || newList) {
    switch (changeType) {
      case kChangeAdd:
        if (newList) SideAppend(*s, newCategory, newItem);
        break;
      case kChangeRemove:
        if (newList) SideRemove(*s, newCategory, newItem);
        break;
      case kChangeReplace:
        // The caller has already emptied the moved part, so SideRemove keeps the old item just
        // when its other part has text. For the name category both calls do nothing, as it has no
        // list.
        if (oldList) SideRemove(*s, oldCategory, oldItem);
        if (newList) SideAppend(*s, newCategory, newItem);
        break;
      default: break;
    }
  }
  updateCardImage();
}

void cardTovanEditViewController::updateEditHeadName(const ItemRef& item, bool isRemoveAction) {
  auto name = std::dynamic_pointer_cast<nameItem>(item);
  if (!name || !editCardHeadView_) return;
  if (isRemoveAction) {
    editCardHeadView_->setName(std::nullopt, false);
  } else {
    editCardHeadView_->setName(name->strName, false);
  }
}

// ---- Row animations ----

void cardTovanEditViewController::tableViewWillDisplayCell(ui::TableView& /*table*/, ui::TableViewCell& cell,
                                                           const IndexPath& indexPath) {
  // The table numbers its rows straight through; the path splits that number into group and row,
  // the form currentEditIndexPath_ has.
  const IndexPath path = getIndexPathByRow(indexPath.row);
  RowRef row = rowAt(path);
  if (!row || !currentEditIndexPath_ || path != *currentEditIndexPath_) return;
  const int32_t state = row->cardItem()->displayState();
  std::weak_ptr<ui::View> container = cell.contentView()->viewWithTag(kContainerTag);
  std::weak_ptr<cardTovanEditViewController> weak = self();
  // Started from the main loop, once the table has finished preparing the cell. The state is
  // passed by value because it is reset below before the posted call runs, and the weak pointers
  // cover a cell or editor gone by then.
  platform::MainLoop::main().post([weak, container, state] {
    auto s = weak.lock();
    auto view = container.lock();
    if (s && view) s->runRowAnimation(view, state);
  });
  // Back to 0 at once, so the animation does not play again when the row scrolls out and returns.
  row->cardItem()->setDisplayState(0);
}

void cardTovanEditViewController::runRowAnimation(const std::shared_ptr<ui::View>& container, int32_t state) {
  std::weak_ptr<cardTovanEditViewController> weak = self();
  // Turns a member function into a completion callback. It ignores the finished flag, so the next
  // step also follows an interrupted animation, and it does nothing if the editor is gone.
  auto then = [weak](void (cardTovanEditViewController::*step)()) {
    return [weak, step](bool) {
      if (auto s = weak.lock()) ((*s).*step)();
    };
  };
  const double w = container->frame().size.width;
  auto slide = [container](double dx) {
    platform::Rect f = container->frame();
    f.origin.x += dx;
    container->setFrame(f);
  };
  switch (state) {
    case 1:
      // Slides right by one width, so a 320 point container ends at 0 if it starts at -320. The
      // change block captures locals by reference and must run before this method returns; the
      // completion holds its own copies.
      ui::View::animate(kRowAnimationSeconds, [&] { slide(w); }, then(&cardTovanEditViewController::animationStop));
      break;
    case 2:
      // Touches stay off from here through the move and the slide-in at the new place, until
      // animationStop, so no second change can start from the screen while row positions shift.
      rowSliding_ = true;
      view()->setUserInteractionEnabled(false);
      ui::View::animate(kRowAnimationSeconds, [&] { slide(-w); },
                        then(&cardTovanEditViewController::reDistributeObject));
      break;
    case 3:
      // The change block is empty because the row already shows its new value; the flip just draws
      // attention to it.
      ui::View::transition(container, kRowAnimationSeconds, ui::kTransitionFlipFromLeft, [] {},
                           then(&cardTovanEditViewController::animationStop));
      break;
    case 4:
      // The row fades while its item is still in the lists; the step that follows the fade comes
      // only on completion.
      ui::View::animate(kRowAnimationSeconds, [&] { container->setAlpha(0); },
                        then(&cardTovanEditViewController::RemoveAnimationStop));
      break;
    case 5:
      ui::View::animate(kRowAnimationSeconds, [&] { container->setAlpha(1); },
                        then(&cardTovanEditViewController::animationStop));
      break;
    default: break;
  }
}

}  // namespace kit
