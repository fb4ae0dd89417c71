/*
 * Builds the card editor's screen from one side of a card and keeps its rows, heights and layout
 * together. Card data goes into allItemsArray_, one list per category; insertItems2Group turns the
 * lists into groupsArrray_ and a parallel heightArray_, and the table shows the groups as one flat
 * section. After a change to the lists the groups have to be rebuilt before the table reloads,
 * which viewDidAppear does when bNeedReloadTableView_ is set. The view and tableView_ must exist
 * before setEditMode lays out the head, the table and the bottom bar.
 */
#include "kit/cardmodel/card_edit_view_controller.h"

#include <algorithm>

#include "kit/add_title_view.h"
#include "kit/card_data_resource.h"
#include "kit/cardmodel/bar_item_state.h"
#include "kit/cardmodel/kit_picture_size.h"
#include "kit/global_resource.h"
#include "kit/kit_image_helpers.h"
#include "kit/kit_resources.h"
#include "kit/kit_text_measure.h"
#include "platform/foundation/debug_log.h"
#include "platform/foundation/main_loop.h"
#include "platform/ui/image_view.h"
#include "platform/ui/navigation_controller.h"
#include "platform/ui/screen.h"

namespace kit {

namespace ui = platform::ui;

namespace {

// A kit picture as a pattern colour, tiled at double density.
platform::Color KitPattern(const std::string& name) {
  platform::ImageRef image = globalFunction::loadRecognizeImage(name);
  // A picture of scale 1 is relabelled as scale 2, so 640 pixels cover 320 points; one already at
  // 2 or more stays as it is.
  if (image && image->scale() < 2) image = image->withScale(2, image->orientation());
  return platform::PatternColor(image);
}

}  // namespace

// Size 16 is also what getCardItemHeight measures with; if the two differ, long values no longer
// fit their rows.
cardTovanEditViewController::cardTovanEditViewController()
    : plabelFont_(platform::Font::SystemFont(16)), pPromptFont_(platform::Font::ItalicSystemFont(16)) {}

// Needs the controller to be owned by a shared_ptr already, so it cannot be used in the
// constructor.
std::shared_ptr<cardTovanEditViewController> cardTovanEditViewController::self() {
  return std::static_pointer_cast<cardTovanEditViewController>(shared_from_this());
}

std::shared_ptr<singleCardSideContent> cardTovanEditViewController::side() const {
  return editCard_ ? editCard_->getCurrentSingleCard() : nullptr;
}

bool cardTovanEditViewController::recognizedSide() const {
  auto s = side();
  return s && s->recognizedByImage();
}

bool cardTovanEditViewController::handCard() const { return editCard_ && editCard_->handItem(); }

// Tells whether group 0 is the name to title group. insertItems2Group drops an empty group, so
// without it the phone to note group moves up to 0.
bool cardTovanEditViewController::headGroupExists() const {
  for (int c = kCategoryName; c <= kCategoryTitle; ++c) {
    if (!allItemsArray_[static_cast<size_t>(c)].empty()) return true;
  }
  return false;
}

// ---- Entry and screen ----

void cardTovanEditViewController::setEditMode(bool editMode, std::shared_ptr<cardContent> card) {
  editMode_ = editMode;
  editCard_ = std::move(card);
  distributeCardData();
  createHeadView(view()->bounds());
  setHeadData();
  createBottomView();
  // Save waits for a first change here, and saveEditCard then enables it. Viewing a card that is
  // not a hand card leaves Save as it was.
  if (editMode_ || handCard()) setSaveEnabled(false);
}

void cardTovanEditViewController::viewDidLoad() {
  commonUIBaseViewController::viewDidLoad();
  const platform::Rect screen = ui::MainScreenBounds();
  view()->setFrame({{0, 0}, {screen.size.width, screen.size.height - 44 - 20}});
  auto background = std::make_shared<ui::ImageView>(view()->bounds());
  background->setImage(globalFunction::loadRecognizeImage("cardeditbk"));
  background->setAutoresizingMask(ui::kFlexibleWidth | ui::kFlexibleHeight);
  view()->insertSubview(background, 0);

  tableView_ = std::make_shared<ui::TableView>(view()->bounds(), ui::TableViewStyle::kPlain);
  tableView_->separatorStyle = ui::TableViewCellSeparatorStyle::kNone;
  tableView_->setBackgroundColor(platform::ClearColor());
  tableView_->separatorColor = platform::ClearColor();
  tableView_->dataSource = std::static_pointer_cast<ui::TableViewDataSource>(self());
  tableView_->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(self()));
  view()->addSubview(tableView_);

  // The controller holds contactSave_, which is given these hooks, so a strong pointer in them
  // would make a cycle. Once the controller is gone the hooks answer with null, false or empty
  // lists, or do nothing.
  std::weak_ptr<cardTovanEditViewController> weak = self();
  ContactSaveEditor hooks;
  hooks.view = [weak]() -> ui::ViewRef {
    auto s = weak.lock();
    return s ? s->view() : nullptr;
  };
  hooks.hasRows = [weak] {
    auto s = weak.lock();
    if (!s || !s->side()) return false;
    for (const Group& group : s->groupsArrray_) {
      if (!group.empty()) return true;
    }
    return false;
  };
  hooks.lists = [weak] {
    auto s = weak.lock();
    return s ? s->allItemsArray_ : CategoryLists{};
  };
  hooks.rowChangePending = [weak] {
    auto s = weak.lock();
    return s && s->rowChangePending();
  };
  // Goes straight to back2Previous, because back() does nothing while a save is busy.
  hooks.leave = [weak] {
    if (auto s = weak.lock()) s->back2Previous();
  };
  contactSave_ = cardEditContactSave::Make(std::move(hooks));
  AddTitleView::setleftBarButtonItem(*this, RecognizeText("Back"), "back_normal", "back_highlight", [weak] {
    if (auto s = weak.lock()) s->back();
  });
  AddTitleView::setrightBarButtonItem(*this, RecognizeText("Save"), "ok_normal", "ok_pressed", [weak] {
    if (auto s = weak.lock()) s->save2SystemContact();
  });
}

// The rebuilt groups must be in place before reloadData, since the table takes its row counts,
// heights and cells from them. The scroll comes last because it needs the new rows. Clearing the
// flag makes the next appearance reload without a rebuild.
void cardTovanEditViewController::viewDidAppear(bool /*animated*/) {
  if (!tableView_) return;
  if (bNeedReloadTableView_) {
    insertItems2Group();
    bNeedReloadTableView_ = false;
    tableView_->reloadData();
    scrollTableView();
  } else {
    tableView_->reloadData();
  }
}

void cardTovanEditViewController::back() {
  if (contactSave_ && contactSave_->isBusy()) return;
  back2Previous();
}

void cardTovanEditViewController::save2SystemContact() {
  if (contactSave_) contactSave_->save2SystemContactAction();
}

bool cardTovanEditViewController::rowChangePending() const {
  return deleteItem_ != nullptr || rowSliding_;
}

ui::BarButtonItemRef cardTovanEditViewController::saveButtonItem() {
  return navigationItem().rightBarButtonItem();
}

bool cardTovanEditViewController::isSaveEnabled() { return IsRightBarItemEnabled(*this); }

void cardTovanEditViewController::setSaveEnabled(bool enabled) { SetRightBarItemEnabled(*this, enabled); }

void cardTovanEditViewController::saveEditCard() {
  if (!isSaveEnabled()) setSaveEnabled(true);
}

void cardTovanEditViewController::updateCardImage() {
  saveEditCard();
  if (!recognizedSide() && editCardHeadView_) editCardHeadView_->setEditCard(editCard_);
}

bool cardTovanEditViewController::supportRightGesture() const { return editMode_ ? false : handCard(); }

// Empties the category lists only; the groups and heights keep the old rows until
// insertItems2Group runs.
void cardTovanEditViewController::removeAllData() {
  for (auto& list : allItemsArray_) list.clear();
}

// ---- Lists and groups ----

void cardTovanEditViewController::distributeCardData() {
  insertCardData2Array();
  insertItems2Group();
}

// Appends without clearing, so loading another card needs removeAllData first, or its rows follow
// the old ones. Without a card side the lists stay as they are.
void cardTovanEditViewController::insertCardData2Array() {
  auto s = side();
  if (!s) return;
  auto& lists = allItemsArray_;
  if (s->cardNameItem() && IsNonEmpty(s->cardNameItem()->strName)) lists[kCategoryName].push_back(s->cardNameItem());
  // A company with both a name and a title goes into two lists as the same object and becomes two
  // rows, told apart by their category. Addresses are split the same way into street and post
  // code.
  for (const auto& company : s->cardCompanyItems()) {
    if (IsNonEmpty(company->companyName)) lists[kCategoryCompany].push_back(company);
    if (IsNonEmpty(company->title)) lists[kCategoryTitle].push_back(company);
  }
  for (const auto& phone : s->cardPhones()) lists[kCategoryPhone].push_back(phone);
  for (const auto& mail : s->cardMails()) lists[kCategoryEmail].push_back(mail);
  for (const auto& address : s->cardAddresses()) {
    if (IsNonEmpty(address->strStreet)) lists[kCategoryAddress].push_back(address);
    if (IsNonEmpty(address->strPostCode)) lists[kCategoryZip].push_back(address);
  }
  for (const auto& url : s->cardURLs()) lists[kCategoryWeb].push_back(url);
  for (const auto& im : s->cardIMs()) lists[kCategoryIM].push_back(im);
  for (const auto& note : s->cardNoteArray()) lists[kCategoryNote].push_back(note);
}

// Rebuilds groups and heights in one go, because rowAt and getCellHeight use the same path on both
// arrays and the indexes have to match.
void cardTovanEditViewController::insertItems2Group() {
  groupsArrray_.clear();
  heightArray_.clear();
  auto addGroup = [this](int first, int last) {
    Group group;
    for (int c = first; c <= last; ++c) {
      for (const auto& item : allItemsArray_[static_cast<size_t>(c)]) {
        auto row = std::make_shared<cardItemdata>();
        row->setCardItemdata(item);
        row->setArrayType(c);
        group.push_back(row);
      }
    }
    // An empty group is left out, so a group's index depends on the data; getLastRowPosition
    // allows for that.
    if (!group.empty()) groupsArrray_.push_back(std::move(group));
  };
  addGroup(kCategoryName, kCategoryTitle);
  addGroup(kCategoryPhone, kCategoryNote);
  for (const Group& group : groupsArrray_) {
    std::vector<double> heights;
    for (const RowRef& row : group) heights.push_back(getItemHeight(row));
    heightArray_.push_back(std::move(heights));
  }
  // View mode ends with the image row, a group holding a null entry by which isCommonCardViewCell
  // knows it. Its height is pushed here too, so both arrays stay equally long. It is added after
  // the measuring loop, which would give it 44.
  if (!editMode_) {
    if (cardImagesArray_.empty()) cardImagesArray_.push_back(nullptr);
    heightArray_.push_back({kImageRowHeight});
    groupsArrray_.push_back(cardImagesArray_);
  }
  setInitRecognizedItemImage();
}

// ---- Positions and heights ----

cardTovanEditViewController::RowRef cardTovanEditViewController::rowAt(const IndexPath& path) const {
  // Gives null for a path outside the groups, for the image row and for a row without an item, so
  // callers can use cardItem() after one null test.
  if (path.section < 0 || path.row < 0 || static_cast<size_t>(path.section) >= groupsArrray_.size()) return nullptr;
  const Group& group = groupsArrray_[static_cast<size_t>(path.section)];
  if (static_cast<size_t>(path.row) >= group.size()) return nullptr;
  const RowRef& row = group[static_cast<size_t>(path.row)];
  return row && row->cardItem() ? row : nullptr;
}

// Takes group sizes off the row until it fits. With groups of 3, 4 and 1, row 5 becomes 5 - 3 = 2
// in group 1. Row 8 runs past the end and gives group 3, row 0, for which rowAt returns null and
// getCellHeight 44.
ui::IndexPath cardTovanEditViewController::getIndexPathByRow(int64_t row) const {
  int section = 0;
  for (const Group& group : groupsArrray_) {
    if (row < static_cast<int64_t>(group.size())) return {section, static_cast<int>(row)};
    row -= static_cast<int64_t>(group.size());
    ++section;
  }
  return {section, static_cast<int>(row)};
}

// The inverse of getIndexPathByRow: with groups of 3 and 4, row 2 of group 1 becomes 3 + 2 = 5 in
// the table's only section.
ui::IndexPath cardTovanEditViewController::getRealIndexPathByReferenceIndexPath(const IndexPath& path) const {
  int64_t row = path.row;
  for (int s = 0; s < path.section && static_cast<size_t>(s) < groupsArrray_.size(); ++s) {
    row += static_cast<int64_t>(groupsArrray_[static_cast<size_t>(s)].size());
  }
  return {0, static_cast<int>(row)};
}

// Position of a category's last item within its group: the sizes of the lists from the group's
// first category up to this one, less 1. Lists of 1 and 2 items give 3 - 1 = 2. If they are all
// empty the result is -1, and a category outside both ranges gives 0.
int64_t cardTovanEditViewController::getRowIndex(int32_t category) const {
  int first = -1;
  if (category >= kCategoryName && category <= kCategoryTitle) first = kCategoryName;
  if (category >= kCategoryPhone && category <= kCategoryNote) first = kCategoryPhone;
  if (first < 0) return 0;
  int64_t sum = 0;
  for (int c = first; c <= category; ++c) sum += static_cast<int64_t>(allItemsArray_[static_cast<size_t>(c)].size());
  return sum - 1;
}

ui::IndexPath cardTovanEditViewController::getLastRowPosition(int32_t category) const {
  const int group = category > kCategoryTitle && headGroupExists() ? 1 : 0;
  return {group, static_cast<int>(getRowIndex(category))};
}

double cardTovanEditViewController::getCellHeight(const IndexPath& path) const {
  if (path.section < 0 || path.row < 0 || static_cast<size_t>(path.section) >= heightArray_.size()) return 44;
  const auto& heights = heightArray_[static_cast<size_t>(path.section)];
  if (static_cast<size_t>(path.row) >= heights.size()) return 44;
  return heights[static_cast<size_t>(path.row)];
}

double cardTovanEditViewController::getItemHeight(const RowRef& row) const {
  if (!row || !row->cardItem()) return 44;
  return getCardItemHeight(row->cardItem(), row->arrayType());
}

double cardTovanEditViewController::getCardItemHeight(const ItemRef& item, int32_t category) const {
  OptionalText text;
  if (auto company = std::dynamic_pointer_cast<companyItem>(item)) {
    if (category == kCategoryCompany) text = company->companyName;
    if (category == kCategoryTitle) text = company->title;
  } else if (auto address = std::dynamic_pointer_cast<fullAddressItem>(item)) {
    if (category == kCategoryAddress) text = address->strStreet;
    if (category == kCategoryZip) text = address->strPostCode;
  } else if (auto name = std::dynamic_pointer_cast<nameItem>(item)) {
    text = name->strName;
  } else if (auto common = std::dynamic_pointer_cast<commonItem>(item)) {
    text = common->strItemValue();
  }
  double h = 0;
  if (IsNonEmpty(text)) h = globalFunction::getFitSize(*text, platform::Font::SystemFont(16), 180, 10).height;
  // The 24 is the space around the label: text 40 high gives a row of 64, while text 15 high gives
  // 39 and is raised to 44. A row without text also gets 44.
  return std::max(h + 24, 44.0);
}

// ---- Head, strip, bar ----

platform::Rect cardTovanEditViewController::createHeadView(const platform::Rect& rect) {
  platform::Rect head{};
  // Edit mode and hand cards get the head with the name, other cards the image strip.
  // distributeCardData may already have made the strip; createInfoImageView then changes nothing
  // and the existing container is measured. With neither, head stays zero.
  if (editMode_ || handCard()) {
    createEditHead(rect, handCard());
    head = editCardHeadView_->frame();
  } else {
    createInfoImageView(rect);
    if (infoImageContainer_) head = infoImageContainer_->bounds();
  }
  const double t = setTableViewBackground(head);
  platform::Rect taller = head;
  taller.size.height += t;
  adjustTableViewFrame(taller);
  return head;
}

void cardTovanEditViewController::createEditHead(const platform::Rect& rect, bool noShowImageFunction) {
  if (!editCardHeadView_) {
    editCardHeadView_ = std::make_shared<editHeadView>(platform::Rect{rect.origin, {rect.size.width, 100}});
    editCardHeadView_->setNoNeedShowImageFunction(noShowImageFunction);
    view()->addSubview(editCardHeadView_);
  }
  setHeadData();
}

// Returns the area left below the strip: from 320 by 416 with a strip of 50, that is 320 by 366
// starting 50 lower. If the strip is not wanted or already exists, rect comes back unchanged.
platform::Rect cardTovanEditViewController::createInfoImageView(const platform::Rect& rect) {
  if (editMode_ || !recognizedSide() || infoImageView_) return rect;
  infoImageView_ = globalFunction::createLoopAnimationView(false);
  const double s = KitPictureSize(globalFunction::loadRecognizeImage("editcardheadseperator")).height;
  const double w = rect.size.width;
  const double sh = infoImageView_->frame().size.height;
  auto separator = std::make_shared<ui::ImageView>(platform::Rect{{0, 0}, {w, s}});
  separator->setImage(globalFunction::loadRecognizeImage("editcardheadseperator"));
  infoImageContainer_ = std::make_shared<ui::View>(platform::Rect{{0, 0}, {w, s + sh}});
  auto band = std::make_shared<ui::View>(platform::Rect{{0, s}, {w, sh}});
  band->setBackgroundColor(KitPattern("cardeditbk"));
  platform::Rect stripFrame = infoImageView_->frame();
  stripFrame.origin.y = s;
  infoImageView_->setFrame(stripFrame);
  infoImageContainer_->addSubview(separator);
  infoImageContainer_->addSubview(band);
  infoImageContainer_->addSubview(infoImageView_);
  view()->addSubview(infoImageContainer_);
  const double ch = infoImageContainer_->frame().size.height;
  return {{rect.origin.x, rect.origin.y + ch}, {rect.size.width, rect.size.height - ch}};
}

// Besides placing the pictures, this sets fTableViewCellWidth_ from the bottom picture, so it must
// run before adjustTableViewFrame and before cells are built. The result is the top picture's
// height, which createHeadView adds to the head so that the table starts below both.
double cardTovanEditViewController::setTableViewBackground(const platform::Rect& head) {
  platform::ImageRef top = globalFunction::loadImage("card_detail_back_top", {0, 0, 0, 0}, kResizingModeStretch);
  if (top && !globalResource::shareInstance()->isRetainScreen()) top = top->withScale(2, top->orientation());
  const platform::Size ts = KitPictureSize(top);
  const double vw = view()->bounds().size.width;
  const double vh = view()->bounds().size.height;
  const double x = (vw - ts.width) / 2;
  const double y = head.origin.y + head.size.height;
  auto topView = std::make_shared<ui::ImageView>(platform::Rect{{x, y}, ts});
  topView->setImage(top);
  platform::ImageRef bottomImage = globalFunction::loadRecognizeImage("card_detail_back_bottom");
  const double bw = KitPictureSize(bottomImage).width;
  auto lower = std::make_shared<ui::View>(platform::Rect{{x, y + ts.height}, {ts.width, vh - y - ts.height}});
  lower->setBackgroundColor(KitPattern("card_detail_back_bottom"));
  if (editMode_ && editCardHeadView_) {
    view()->insertSubviewBelow(topView, editCardHeadView_.get());
  } else {
    view()->insertSubviewBelow(topView, tableView_.get());
  }
  view()->insertSubviewBelow(lower, tableView_.get());
  fTableViewCellWidth_ = static_cast<float>(bw);
  return ts.height;
}

// Works on the current frame, so each call takes the height off again. A table of 320 by 416, a
// head of 120 and cells of 300 give x 10, y 120 and a size of 300 by 296.
void cardTovanEditViewController::adjustTableViewFrame(const platform::Rect& head) {
  const platform::Rect f = tableView_->frame();
  const double w = fTableViewCellWidth_;
  tableView_->setFrame({{(f.size.width - w) / 2, head.origin.y + head.size.height},
                        {w, f.size.height - head.size.height}});
}

void cardTovanEditViewController::createBottomView() {
  std::vector<std::string> names;
  if (editMode_) {
    names = {"card_edit_delete", "card_edit_add", "card_edit_select_template", "card_edit_export"};
    if (recognizedSide()) names.erase(names.begin() + 2);
  } else {
    names = {"card_edit_add"};
  }
  const std::vector<std::string> highlights(names.size(), "card_edit_highlight");
  bottomView_ = cardEditBottomView::createViewWithButtonNumber(static_cast<int>(names.size()), names, highlights);
  const platform::Size bar = bottomView_->frame().size;
  platform::Rect tf = tableView_->frame();
  // The bar's height comes off the table as it stands after the head was laid out, so the last
  // rows are not covered by the bar.
  tf.size.height -= bar.height;
  tableView_->setFrame(tf);
  const platform::Rect vb = view()->bounds();
  bottomView_->setFrame({{(vb.size.width - bar.width) / 2, vb.size.height - bar.height}, bar});
  view()->addSubview(bottomView_);
  if (bottomView_->buttons().empty()) return;
  std::weak_ptr<cardTovanEditViewController> weak = self();
  bottomView_->buttons().front()->addAction([weak](ui::Control&) {
    if (auto s = weak.lock()) s->addNewItem();
  }, ui::kControlEventTouchUpInside);
}

// The name is that of side A, whichever side is current. It counts as a prompt only on an exact
// match, and a missing name is passed on as nullopt.
void cardTovanEditViewController::setHeadData() {
  if (!editCardHeadView_ || !editCard_) return;
  auto sideA = editCard_->sideACardContent();
  OptionalText name = sideA && sideA->cardNameItem() ? sideA->cardNameItem()->strName : std::nullopt;
  const OptionalText prompt = cardDataResource::shareInstance()->getHandString(0);
  const bool isPrompt = IsNonEmpty(name) && prompt && *name == *prompt;
  editCardHeadView_->setName(name, isPrompt);
}

// Starts the strip with the first row's picture. A strip that already shows an image is left
// alone, so rebuilding the groups does not undo a picture picked by a tap. In edit mode
// createInfoImageView makes no strip and the method ends there.
void cardTovanEditViewController::setInitRecognizedItemImage() {
  if (!recognizedSide() || (infoImageView_ && infoImageView_->imageShowing())) return;
  RowRef first = rowAt({0, 0});
  if (!first) return;
  createInfoImageView(view()->bounds());
  if (!infoImageView_) return;
  const DataRef& data = first->cardItem()->itemImageData();
  platform::ImageRef image = data ? globalFunction::convertDate2Image(*data) : nullptr;
  if (image) infoImageView_->setImageShowing(image);
}

void cardTovanEditViewController::scrollTableView() {
  if (!currentEditIndexPath_ || !tableView_) return;
  const int row = getRealIndexPathByReferenceIndexPath(*currentEditIndexPath_).row;
  const std::vector<IndexPath> visible = tableView_->indexPathsForVisibleRows();
  for (const IndexPath& path : visible) {
    if (path.row == row && row != 0 && row != static_cast<int>(visible.size()) - 1) return;
  }
  // The scroll is posted to the main loop, and by the time it runs the table may be gone or have
  // fewer rows; hence the weak pointer and the second check of the row.
  std::weak_ptr<ui::TableView> table = tableView_;
  platform::MainLoop::main().post([table, row] {
    auto t = table.lock();
    if (t && row >= 0 && row < t->numberOfRowsInSection(0)) {
      t->scrollToRowAtIndexPath({0, row}, ui::TableViewScrollPosition::kMiddle, true);
    }
  });
}

}  // namespace kit
