// editViewController: the item edit screen. It adds a new item of a chosen
// category (add mode) or changes an item of the card (modify mode): an
// optional image part (the field's image strip, or the zoomable card), then
// an edit row of a category button (its sub-categories in a tip popover), a
// text input and, in modify mode, a delete button. Save writes the text and
// tells the itemEdit delegate; Back undoes a sub-category choice; Delete
// asks first. Every delegate message is optional.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/cardmodel/card_content.h"
#include "kit/cardmodel/card_edit_protocols.h"
#include "kit/cardmodel/loop_animation_view.h"
#include "kit/cardmodel/zoom_scroll_view.h"
#include "kit/common_ui_base_view_controller.h"
#include "platform/foundation/notification_center.h"
#include "platform/ui/button.h"
#include "platform/ui/growing_text_view.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/rich_text_label.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/table_view.h"
#include "platform/ui/text_field.h"
#include "platform/ui/tip_popover.h"

namespace kit {

class editViewController : public commonUIBaseViewController,
                           public platform::ui::TableViewDataSource,
                           public platform::ui::TableViewDelegate,
                           public platform::ui::TextFieldDelegate,
                           public platform::ui::GrowingTextViewDelegate,
                           public platform::ui::TipPopoverDelegate {
 public:
  // The rich-text title label laid over the phone category button.
  static constexpr int kRichTitleTag = 100;
  static constexpr double kRowHeight = 60;

  // A screen from the kit bundle's layout "editViewController".
  static std::shared_ptr<editViewController> Make();
  editViewController(std::string layoutName, std::shared_ptr<platform::Bundle> bundle);
  ~editViewController() override;
  std::string className() const override { return "editViewController"; }

  // The configuring call (item nullptr in add mode): field image, control,
  // item and categories, the edit row, the title.
  void setEditItem(std::shared_ptr<baseItem> item, int32_t addType, int32_t editType);
  void setDelegate(std::weak_ptr<itemEdit> delegate) { delegate_ = std::move(delegate); }
  std::shared_ptr<itemEdit> delegate() const { return delegate_.lock(); }
  // Set before configuring: the image part shows the field's image strip.
  void setRecognizedCardMode(bool value) { recognizedCardMode_ = value; }
  bool recognizedCardMode() const { return recognizedCardMode_; }
  // Each builds the image part.
  void setDisplayImage(platform::ImageRef image);
  void setEditCard(std::shared_ptr<cardContent> card);

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  // ---- Actions ----
  void save();
  void back();
  // The delete button: "Confirm to Delete" with "Cancel" and "OK".
  void deleteItemAction();
  // The category button: opens or closes the sub-category popover.
  void showSubCategory(const platform::ui::ViewRef& sender);
  // A sub-category was chosen: phones take its type index, others its label.
  void saveCategory(int64_t row, const std::string& text);
  // The text of the control in use.
  std::string getText() const;
  void saveItemValue();

  // ---- What the screen holds ----
  const std::shared_ptr<baseItem>& editItem() const { return editItem_; }
  int32_t addNewItemtype() const { return addNewItemtype_; }
  int32_t editItemType() const { return editItemType_; }
  bool needEditField() const { return needEditField_; }
  platform::ui::KeyboardType keyboardType() const { return keyboardType_; }
  const std::shared_ptr<platform::ui::TextField>& textField() const { return textField_; }
  const std::shared_ptr<platform::ui::GrowingTextView>& textView() const { return textView_; }
  const std::shared_ptr<platform::ui::Button>& categoryButton() const { return categoryButton_; }
  const std::shared_ptr<platform::ui::Button>& deleteButton() const { return pDeleteButton_; }
  const platform::ui::ViewRef& containerView() const { return containerView_; }
  const std::shared_ptr<platform::ui::ScrollView>& rootContainerView() const { return rootContainerView_; }
  const std::shared_ptr<loopAnimationView>& infoImageView() const { return infoImageView_; }
  const std::shared_ptr<MRZoomScrollView>& zoomView() const { return zoomView_; }
  const OptionalText& strInitItemValue() const { return strInitItemValue_; }
  int64_t currentSelectRow() const { return currentSelectRow_; }
  const std::vector<std::shared_ptr<platform::ui::TipPopover>>& visiblePopTipViews() const { return visiblePopTipViews_; }
  double fAnimationMoveOffset() const { return fAnimationMoveOffset_; }
  // The category title shown (the rich label's text for phones).
  std::string categoryTitle() const;
  bool isSaveEnabled();

  // ---- Delegates ----
  int tableViewNumberOfRowsInSection(platform::ui::TableView& table, int section) override;
  platform::ui::TableViewCellRef tableViewCellForRowAtIndexPath(platform::ui::TableView& table,
                                                                const platform::ui::IndexPath& indexPath) override;
  void tableViewDidSelectRowAtIndexPath(platform::ui::TableView& table, const platform::ui::IndexPath& indexPath) override;
  void textFieldDidBeginEditing(platform::ui::TextField& field) override;
  bool textFieldShouldReturn(platform::ui::TextField& field) override;
  void growingTextViewDidChange(platform::ui::GrowingTextView& view) override;
  void growingTextViewWillChangeHeight(platform::ui::GrowingTextView& view, double height) override;
  bool growingTextViewShouldReturn(platform::ui::GrowingTextView& view) override;
  void popTipViewWasDismissedByUser(platform::ui::TipPopover& popover) override;

 private:
  std::weak_ptr<editViewController> weakSelf();
  int32_t category() const { return addNewItemtype_ != -1 ? addNewItemtype_ : editItemType_; }
  bool isPhone() const { return addNewItemtype_ == kCategoryPhone || editItemType_ == kCategoryPhone; }
  void setTitleBarTitle();
  void setKeyBoardType(int32_t editType, int32_t addType);
  void setDisplayBianryImage(const std::shared_ptr<baseItem>& item, int32_t addType, int32_t editType);
  void createImageView(platform::ImageRef image, std::shared_ptr<cardContent> card);
  void setAddNewItemtype(int32_t addType);
  void createBottomPartView(const platform::Rect& rect);
  OptionalText setCategoryButtonTitle();
  void adjustSubControlsFrame();
  const TextList& getSubCategory();
  void textFieldTextDidChange();
  void keyboardWillShow(const platform::Notification& note);
  void keyboardWillHide();
  void removeObservers();
  void setSaveEnabled(bool enabled);
  void pop();

  std::shared_ptr<baseItem> editItem_;
  int32_t addNewItemtype_ = -1;
  int32_t editItemType_ = -1;
  std::weak_ptr<itemEdit> delegate_;
  platform::ImageRef displayImage_;
  std::shared_ptr<cardContent> editCard_;
  platform::ui::ViewRef containerView_;
  std::shared_ptr<platform::ui::Button> pDeleteButton_;
  std::shared_ptr<platform::ui::GrowingTextView> textView_;
  std::shared_ptr<platform::ui::TextField> textField_;
  std::optional<TextList> pSubCategoryArray_;
  std::shared_ptr<platform::ui::Button> categoryButton_;
  std::shared_ptr<baseItem> backUpItem_;
  int64_t currentSelectRow_ = -1;
  OptionalText strInitItemValue_;
  std::shared_ptr<loopAnimationView> infoImageView_;
  platform::ui::ViewRef cardImageDisplayContainer_;
  std::shared_ptr<platform::ui::ScrollView> rootContainerView_;
  bool needEditField_ = false;
  platform::ui::KeyboardType keyboardType_ = platform::ui::KeyboardType::kDefault;
  double fAnimationMoveOffset_ = 0;
  bool recognizedCardMode_ = false;
  std::vector<std::shared_ptr<platform::ui::TipPopover>> visiblePopTipViews_;
  platform::ui::ViewRef currentPopTipViewTarget_;
  std::shared_ptr<MRZoomScrollView> zoomView_;
  std::vector<uint64_t> observers_;
};

}  // namespace kit
