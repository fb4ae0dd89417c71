// cardTovanEditViewController: the kit's screen for checking and correcting
// one card and saving it as a new phone contact. It shows the items of the
// card's current side as one list of rows ordered by category, under a head
// (the editor head, or the field-image strip) and above a bottom bar.
//
//   screen, modes, groups, heights, head, bar   card_edit_view_controller.cpp
//   rows, taps, field images                    card_edit_rows.cpp
//   item changes and row animations             card_edit_item_changes.cpp
//   the Save button's contact save              cardEditContactSave
//
// The screen edits the card in place: its category lists hold the very item
// objects of the side. A host makes it, calls setEditMode once and pushes it.
// Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/cardmodel/card_content.h"
#include "kit/cardmodel/card_edit_bottom_view.h"
#include "kit/cardmodel/card_edit_contact_save.h"
#include "kit/cardmodel/card_edit_protocols.h"
#include "kit/cardmodel/edit_head_view.h"
#include "kit/cardmodel/loop_animation_view.h"
#include "kit/cardmodel/select_background_color_cell.h"
#include "kit/common_ui_base_view_controller.h"
#include "platform/foundation/font.h"
#include "platform/ui/bar_button_item.h"
#include "platform/ui/table_view.h"

namespace kit {

class cardTovanEditViewController : public commonUIBaseViewController,
                                    public platform::ui::TableViewDataSource,
                                    public platform::ui::TableViewDelegate,
                                    public itemEdit,
                                    public getSelectItem {
 public:
  using ItemRef = std::shared_ptr<baseItem>;
  using ItemList = std::vector<ItemRef>;
  using RowRef = std::shared_ptr<cardItemdata>;  // nullptr: the empty placeholder row
  using Group = std::vector<RowRef>;
  using IndexPath = platform::ui::IndexPath;

  // Seconds of a row animation, and the empty last row's height.
  static constexpr double kRowAnimationSeconds = 0.8;
  static constexpr double kImageRowHeight = 180;
  // Tags of a row's views.
  static constexpr int kContainerTag = 100, kCategoryButtonTag = 101, kValueLabelTag = 102, kEditButtonTag = 103;
  static constexpr const char* kNormalCellIdentifier = "strTovanNormalCellIdentifier";
  static constexpr const char* kImageCellIdentifier = "strTovanImageViewCellIdentifier";
  // The key of the row number attached to a row's two buttons.
  static constexpr const char* kRowNumberKey = "cardEditRowNumber";

  // Ten empty category lists, the fonts.
  cardTovanEditViewController();
  std::string className() const override { return "cardTovanEditViewController"; }

  // The entry: mode and card, lists and groups, head, name, bar; the Save
  // button starts disabled in edit mode and for a card typed in by hand.
  void setEditMode(bool editMode, std::shared_ptr<cardContent> card);

  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;

  // Leaves the editor (back2PreviousController); nothing while a save runs.
  void back();
  void back2Previous() { back2PreviousController(); }
  // Enables the Save button when disabled.
  void saveEditCard();
  // saveEditCard; then, for a side not recognised from an image, the card
  // goes to the editor head.
  void updateCardImage();
  bool supportRightGesture() const;
  // The Save button's action: the card as a new phone contact.
  void save2SystemContact();
  // The save behind the Save button (made with the view).
  const std::shared_ptr<cardEditContactSave>& contactSave() const { return contactSave_; }
  // A row move or removal is under way (its animation has not ended).
  bool rowChangePending() const;
  // Empties the ten lists.
  void removeAllData();
  // Operations kept for hosts; they do nothing.
  void backupCard() {}
  void confirmSave2SystemContact() {}
  void saveCard2LocalDB() {}
  void showSyncResult() {}
  void removeContact() {}
  void gotoSelectTemplateController() {}
  bool back2CardFolder() { return false; }

  // ---- Properties ----
  bool editMode() const { return editMode_; }
  const std::shared_ptr<cardContent>& editCard() const { return editCard_; }
  bool imageNeedRotate = false;
  platform::ImageRef changedAvatar;
  const std::shared_ptr<platform::ui::TableView>& tableView() const { return tableView_; }
  // The Save bar item, and whether it is enabled.
  platform::ui::BarButtonItemRef saveButtonItem();
  bool isSaveEnabled();

  // ---- Lists and groups ----
  const std::array<ItemList, 10>& allItemsArray() const { return allItemsArray_; }
  const ItemList& nameArray() const { return allItemsArray_[kCategoryName]; }
  const std::vector<Group>& groupsArrray() const { return groupsArrray_; }
  const std::vector<std::vector<double>>& heightArray() const { return heightArray_; }
  const std::shared_ptr<loopAnimationView>& infoImageView() const { return infoImageView_; }
  const std::shared_ptr<editHeadView>& editCardHeadView() const { return editCardHeadView_; }
  const std::shared_ptr<cardEditBottomView>& bottomView() const { return bottomView_; }
  float fTableViewCellWidth() const { return fTableViewCellWidth_; }
  const std::optional<IndexPath>& currentEditIndexPath() const { return currentEditIndexPath_; }
  int64_t nCurrentSelectRowIndex() const { return nCurrentSelectRowIndex_; }
  bool bNeedReloadTableView() const { return bNeedReloadTableView_; }
  const ItemRef& pendingDeleteItem() const { return deleteItem_; }

  void distributeCardData();
  void insertCardData2Array();
  void insertItems2Group();

  // ---- Positions and heights ----
  // Table row to group position (past the last group: the number of groups
  // as group, the rest as row).
  IndexPath getIndexPathByRow(int64_t row) const;
  // Group position to table row (section 0).
  IndexPath getRealIndexPathByReferenceIndexPath(const IndexPath& path) const;
  // The row of the last item of category c, and its group position.
  int64_t getRowIndex(int32_t category) const;
  IndexPath getLastRowPosition(int32_t category) const;
  double getCellHeight(const IndexPath& path) const;
  double getItemHeight(const RowRef& row) const;
  double getCardItemHeight(const ItemRef& item, int32_t category) const;
  // The row at a group position; nullptr outside the groups or for the placeholder.
  RowRef rowAt(const IndexPath& path) const;

  // ---- Head, strip, bar ----
  platform::Rect createHeadView(const platform::Rect& rect);
  void createEditHead(const platform::Rect& rect, bool noShowImageFunction);
  platform::Rect createInfoImageView(const platform::Rect& rect);
  double setTableViewBackground(const platform::Rect& head);
  void adjustTableViewFrame(const platform::Rect& head);
  void createBottomView();
  void setHeadData();
  void setInitRecognizedItemImage();
  void scrollTableView();

  // ---- Rows (card_edit_rows.cpp) ----
  int numberOfSectionsInTableView(platform::ui::TableView& table) override;
  int tableViewNumberOfRowsInSection(platform::ui::TableView& table, int section) override;
  double tableViewHeightForRowAtIndexPath(platform::ui::TableView& table, const IndexPath& indexPath) override;
  platform::ui::TableViewCellRef tableViewCellForRowAtIndexPath(platform::ui::TableView& table,
                                                                const IndexPath& indexPath) override;
  std::optional<IndexPath> tableViewWillSelectRowAtIndexPath(platform::ui::TableView& table,
                                                             const IndexPath& indexPath) override;
  void tableViewDidSelectRowAtIndexPath(platform::ui::TableView& table, const IndexPath& indexPath) override;
  bool isCommonCardViewCell(const IndexPath& path) const;
  // The row's displayState (0 without an item); its title and value.
  int32_t getItemType(std::string* title, std::string* value, const IndexPath& path) const;
  std::optional<std::string> getCommonItemKey(const commonItem& item) const;
  bool isHandItem(const IndexPath& path) const;
  bool checkItemIsNotHandItem(const OptionalText& text, int32_t category) const;
  void showImage(const IndexPath& path);

  // ---- Item changes (card_edit_item_changes.cpp) ----
  // Entry points: the bar's add button, a row's edit and category buttons.
  // They open the category picker and the item edit screen.
  void addNewItem();
  void accessoryButtonPressed(platform::ui::View* button);
  void categoryButtonPressed(platform::ui::View* button);
  // itemEdit.
  void onSelectCategoryControllerBack(const platform::ui::ViewControllerRef& controller) override;
  void beginUpdateItem() override;
  void addNewItemResponse(const ItemRef& item) override;
  void updateItem(const ItemRef& item) override;
  void deleteItem(const ItemRef& item) override;
  void cancelAction() override;
  bool takesOnSelectCategoryControllerBack() const override { return true; }
  bool takesBeginUpdateItem() const override { return true; }
  bool takesAddNewItemResponse() const override { return true; }
  bool takesUpdateItem() const override { return true; }
  bool takesDeleteItem() const override { return true; }
  bool takesCancelAction() const override { return true; }
  // getSelectItem.
  void sendSelectItem(const std::string& title) override;
  void cancelSelect() override;
  bool takesSendSelectItem() const override { return true; }
  bool takesCancelSelect() const override { return true; }
  // The row animations.
  void tableViewWillDisplayCell(platform::ui::TableView& table, platform::ui::TableViewCell& cell,
                                const IndexPath& indexPath) override;

  std::optional<IndexPath> getIndexPathForSubView(const platform::ui::View* button) const;
  std::vector<std::string> getCategoryListWithType(int32_t category) const;
  // The list for the row's category, with eEditCategoryIndex and
  // nEditRowIndex set; nullopt when the row's item is not in its list.
  std::optional<std::vector<std::string>> getCategoryList(const IndexPath& path);
  int64_t getRowIndexInArray(const ItemRef& item, int32_t category) const;
  static int32_t getEditItemType(int32_t category) { return category >= 0 && category <= 9 ? category : -1; }
  int32_t getItemArrayType() const;
  ItemRef convertObj(const ItemRef& item, int32_t from, int32_t to);
  static OptionalText getItemValue(const ItemRef& item, int32_t category);
  static ItemRef getItemObj(int32_t category, const OptionalText& value, const DataRef& imageData);
  static void resetCompanyAndAddressData(const ItemRef& item, int32_t category);
  void checkItem(const ItemRef& item, int32_t category);
  void updateCardContent(const ItemRef& oldItem, int32_t oldCategory, const ItemRef& newItem, int32_t newCategory,
                         int changeType);
  void updateEditHeadName(const ItemRef& item, bool isRemoveAction);
  void animationStop();
  void RemoveAnimationStop() { removeItem(); }
  void reDistributeObject();
  void removeItem();


 private:
  std::shared_ptr<cardTovanEditViewController> self();
  std::shared_ptr<singleCardSideContent> side() const;
  bool recognizedSide() const;
  bool handCard() const;
  bool headGroupExists() const;
  void setSaveEnabled(bool enabled);
  // Rows.
  platform::ui::TableViewCellRef getCommonCardDataCell4IndexPath(const IndexPath& path, const platform::Rect& bounds);
  platform::ui::TableViewCellRef getCardImageShowCell();
  std::shared_ptr<platform::ui::Button> createAccessorButton(double x, double cellHeight);
  void setContentLabelFontAndTextColor(platform::ui::Label& label, const IndexPath& path) const;
  void setButtonIndexRow(int64_t row, platform::ui::TableViewCell& cell);
  // Changes.
  ItemList* getEditArray(const ItemRef& item, int32_t category, bool isOldItem);
  void runRowAnimation(const std::shared_ptr<platform::ui::View>& container, int32_t state);

  bool editMode_ = false;
  std::shared_ptr<cardContent> editCard_;
  std::shared_ptr<platform::ui::TableView> tableView_;
  std::array<ItemList, 10> allItemsArray_;
  std::vector<Group> groupsArrray_;
  std::vector<std::vector<double>> heightArray_;
  Group cardImagesArray_;
  std::shared_ptr<loopAnimationView> infoImageView_;
  platform::ui::ViewRef infoImageContainer_;
  std::shared_ptr<editHeadView> editCardHeadView_;
  std::shared_ptr<cardEditBottomView> bottomView_;
  std::shared_ptr<cardEditContactSave> contactSave_;
  float fTableViewCellWidth_ = 0;
  platform::FontRef plabelFont_;
  platform::FontRef pPromptFont_;
  std::optional<IndexPath> currentEditIndexPath_;
  int32_t eEditCategoryIndex_ = 0;
  int64_t nEditRowIndex_ = 0;
  int32_t eWillMoveIndex_ = 0;
  ItemRef deleteItem_;
  bool bNeedReloadTableView_ = false;
  bool rowSliding_ = false;  // a row slides out before its move, which takes no touches
  int64_t nCurrentSelectRowIndex_ = 0;
  // Side-list placeholders of categories with no list of their own.
  ItemList noList_;
};

}  // namespace kit
