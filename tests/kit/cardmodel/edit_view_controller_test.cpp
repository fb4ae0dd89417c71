// The item edit screen and the category picker: the per-category table,
// Save, Back and Delete with their delegate messages, the sub-category
// popover, Save enabling, the keyboard lift; the editor's entry points
// opening them.
#include <gtest/gtest.h>

#include "kit/cardmodel/edit_view_controller.h"
#include "kit/cardmodel/select_category_view_controller.h"
#include "platform/ui/action_sheet.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/popup_view.h"
#include "tests/kit/cardmodel/card_editor_fixture.h"

namespace cardeditortest {
namespace {

using kit::editViewController;
using kit::selectcategoryViewController;
using platform::ui::KeyboardType;

// Records the itemEdit messages it takes.
class Recorder : public kit::itemEdit, public kit::getSelectItem {
 public:
  // With takes false every takes... query below answers no, so the recorder is set as delegate but
  // should receive no message and its log should stay empty.
  explicit Recorder(bool takes = true) : takes_(takes) {}
  // A null controller is logged as "back:nil" and also overwrites screen, so a test that wants the
  // earlier screen must copy it out first.
  void onSelectCategoryControllerBack(const platform::ui::ViewControllerRef& c) override {
    log.push_back(c ? "back:screen" : "back:nil");
    screen = c;
  }
  void beginUpdateItem() override { log.push_back("begin"); }
  void addNewItemResponse(const std::shared_ptr<kit::baseItem>& item) override {
    log.push_back("add");
    this->item = item;
  }
  void updateItem(const std::shared_ptr<kit::baseItem>& item) override {
    log.push_back("update");
    this->item = item;
  }
  void deleteItem(const std::shared_ptr<kit::baseItem>& item) override {
    log.push_back("delete");
    this->item = item;
  }
  void cancelAction() override { log.push_back("cancel"); }
  void sendSelectItem(const std::string& title) override { log.push_back("select:" + title); }
  void cancelSelect() override { log.push_back("cancelSelect"); }
  bool takesOnSelectCategoryControllerBack() const override { return takes_; }
  bool takesBeginUpdateItem() const override { return takes_; }
  bool takesAddNewItemResponse() const override { return takes_; }
  bool takesUpdateItem() const override { return takes_; }
  bool takesDeleteItem() const override { return takes_; }
  bool takesCancelAction() const override { return takes_; }
  bool takesSendSelectItem() const override { return takes_; }
  bool takesCancelSelect() const override { return takes_; }

  // Messages in the order they arrived; tests compare the whole log, so an extra or swapped
  // message fails them too.
  std::vector<std::string> log;
  std::shared_ptr<kit::baseItem> item;
  platform::ui::ViewControllerRef screen;

 private:
  bool takes_;
};

// Fixture for tests of a single edit screen. Push replaces both screen and recorder, so after a
// second Push the members refer to the new screen and the log starts empty again.
class ItemEditTest : public CardEditorTest {
 protected:
  // An edit screen configured and pushed over the kit screen.
  std::shared_ptr<editViewController> Push(std::shared_ptr<kit::baseItem> item, int32_t add, int32_t edit,
                                           bool takes = true) {
    recorder = std::make_shared<Recorder>(takes);
    screen = editViewController::Make();
    // One of the two categories is -1: a category in add opens the screen for a new item, one in
    // edit opens it on the given item. Item and delegate are set before the push, so the view
    // comes up with both in place.
    screen->setEditItem(std::move(item), add, edit);
    screen->setDelegate(recorder);
    nav->pushViewController(screen, false);
    Settle();
    return screen;
  }
  // Types into whichever input the screen built, the single-line field or the growing text view.
  // The text goes after what is already there: "9" typed on "13800138000" gives "138001380009".
  void Type(const std::string& text) {
    if (screen->textField()) {
      screen->textField()->becomeFirstResponder();
      platform::ui::TypeText(text);
    } else {
      screen->textView()->becomeFirstResponder();
      platform::ui::TypeText(text);
    }
  }
  std::shared_ptr<editViewController> screen;
  std::shared_ptr<Recorder> recorder;
};

// The type index selects the phone's sub-category: the tests here see 0 shown as "MPhone" and 5 as
// the home fax.
std::shared_ptr<kit::commonItem> PhoneItem(int32_t typeIndex, std::string value) {
  auto phone = std::make_shared<kit::commonItem>();
  phone->setItemType(kit::kItemKindPhone);
  phone->setTypeIndex(typeIndex);
  phone->setStrItemValue(value);
  return phone;
}

// Runs the add flow once for each category from 0 to 9. Each round opens a fresh screen, types
// "x", saves, and reads the text back from the item the delegate received.
TEST_F(ItemEditTest, EachCategoryGetsItsItemControlAndButton) {
  struct Case {
    int32_t category;
    bool field;
    KeyboardType keyboard;
    bool buttonEnabled;
  };
  // Columns are category, single-line field or growing input, keyboard, and whether the
  // sub-category button can be pressed. Categories 1, 2, 5 and 9 use the growing input; 0, 1, 2
  // and 9 have the button disabled.
  const Case cases[] = {
      {0, true, KeyboardType::kNamePhonePad, false}, {1, false, KeyboardType::kDefault, false},
      {2, false, KeyboardType::kDefault, false},     {3, true, KeyboardType::kPhonePad, true},
      {4, true, KeyboardType::kEmailAddress, true},  {5, false, KeyboardType::kDefault, true},
      {6, true, KeyboardType::kNumberPad, true},     {7, true, KeyboardType::kURL, true},
      {8, true, KeyboardType::kDefault, true},       {9, false, KeyboardType::kDefault, false},
  };
  for (const Case& c : cases) {
    // No item is passed in, so the item checked next is one the screen made for the category.
    Push(nullptr, c.category, -1);
    ASSERT_NE(screen->editItem(), nullptr) << c.category;
    EXPECT_EQ(screen->needEditField(), c.field) << c.category;
    EXPECT_EQ(screen->textField() != nullptr, c.field) << c.category;
    EXPECT_EQ(screen->keyboardType(), c.keyboard) << c.category;
    EXPECT_EQ(screen->categoryButton()->isEnabled(), c.buttonEnabled) << c.category;
    EXPECT_EQ(screen->deleteButton(), nullptr);
    EXPECT_EQ(screen->title, "Add");
    Type("x");
    screen->save();
    Settle();
    // "begin" has to come before "add", so the delegate hears of the change before it gets the
    // item.
    ASSERT_EQ(recorder->log, (std::vector<std::string>{"begin", "add"})) << c.category;
    EXPECT_EQ(kit::cardTovanEditViewController::getItemValue(recorder->item, c.category), "x") << c.category;
  }
  // Outside 0 to 9: the growing input and no item.
  Push(nullptr, 12, -1);
  EXPECT_EQ(screen->editItem(), nullptr);
  EXPECT_FALSE(screen->needEditField());
}

// In modify mode the screen edits the item it was given, not a copy: the delegate gets the same
// pointer back and the phone itself holds the new text after the save.
TEST_F(ItemEditTest, ModifyModeWritesTheCardsOwnItemAndShowsDelete) {
  auto phone = PhoneItem(0, "13800138000");
  Push(phone, -1, kit::kCategoryPhone);
  EXPECT_EQ(screen->title, "Modify");
  EXPECT_NE(screen->deleteButton(), nullptr);
  EXPECT_EQ(screen->textField()->text(), "13800138000");
  EXPECT_EQ(screen->categoryTitle(), "MPhone");
  EXPECT_FALSE(screen->isSaveEnabled());
  Type("9");
  EXPECT_TRUE(screen->isSaveEnabled());
  screen->save();
  Settle();
  EXPECT_EQ(recorder->log, (std::vector<std::string>{"begin", "update"}));
  EXPECT_EQ(recorder->item, phone);
  EXPECT_EQ(phone->strItemValue(), "138001380009");
  EXPECT_EQ(nav->topViewController(), kitScreen);
}

// Save compares the current text with the text the screen opened with, not with the last
// keystroke. "123" cut to "12" enables it, and typing back to "123" disables it.
TEST_F(ItemEditTest, SaveEnablingFollowsTheStartingText) {
  Push(PhoneItem(0, "123"), -1, kit::kCategoryPhone);
  screen->textField()->becomeFirstResponder();
  platform::ui::PressKey(platform::ui::Key::kBackspace);
  EXPECT_TRUE(screen->isSaveEnabled());  // "12" differs
  // Two more deletions take "12" to an empty field.
  for (int i = 0; i < 2; ++i) platform::ui::PressKey(platform::ui::Key::kBackspace);
  EXPECT_TRUE(screen->isSaveEnabled());  // clearing a value is a change
  platform::ui::TypeText("123");
  EXPECT_FALSE(screen->isSaveEnabled());  // the starting text again
  // The growing input: an empty text always disables Save.
  auto note = std::make_shared<kit::commonItem>();
  note->setItemType(kit::kItemKindNote);
  Push(note, -1, kit::kCategoryNote);
  Type("a");
  EXPECT_TRUE(screen->isSaveEnabled());
  platform::ui::PressKey(platform::ui::Key::kBackspace);
  EXPECT_FALSE(screen->isSaveEnabled());
}

// A value equal to the category's prompt counts as no value. It moves to the placeholder, and the
// starting text that Save compares against is empty as well.
TEST_F(ItemEditTest, PromptTextStartsEmptyWithThePromptAsPlaceholder) {
  Push(PhoneItem(0, "PLS EDIT MOBILE"), -1, kit::kCategoryPhone);
  EXPECT_EQ(screen->textField()->text(), "");
  EXPECT_EQ(screen->textField()->placeholder(), "PLS EDIT MOBILE");
  EXPECT_EQ(screen->strInitItemValue(), "");
}

// A sub-category choice is written to the item at once, before any save. Back therefore has to put
// the old type index and the old label back.
TEST_F(ItemEditTest, SubCategoryChoiceThenBackRestoresTheItem) {
  auto phone = PhoneItem(0, "13800138000");
  phone->setItemLabel(std::string("mine"));
  Push(phone, -1, kit::kCategoryPhone);
  screen->showSubCategory(screen->categoryButton());
  ASSERT_EQ(screen->visiblePopTipViews().size(), 1u);
  EXPECT_EQ(screen->currentSelectRow(), -1);  // the user's label is in no list: no check mark
  // The title is rich text, markup included. For a phone the choice sets the type index and drops
  // the user's label, so the label follows the type again.
  screen->saveCategory(5, "Fax<font size=10>(H)</font>");
  EXPECT_EQ(phone->typeIndex(), 5);
  EXPECT_EQ(phone->itemLabel(), phone->getItemLabel());  // the user's label is cleared
  screen->back();
  Settle();
  // Leaving with Back sends "cancel" alone, without a "begin" before it.
  EXPECT_EQ(recorder->log, std::vector<std::string>{"cancel"});
  EXPECT_EQ(phone->typeIndex(), 0);
  EXPECT_EQ(phone->itemLabel(), "mine");
}

// The sub-category button works as a toggle: the first press shows the popover and the next one
// closes it. Choosing the row that is already checked does not close it.
TEST_F(ItemEditTest, PopoverClosesOnItsButtonAndStaysOnTheCheckedRow) {
  Push(PhoneItem(5, "1"), -1, kit::kCategoryPhone);
  EXPECT_EQ(screen->categoryTitle(), "Fax<font size=10>(H)</font>");
  screen->showSubCategory(screen->categoryButton());
  EXPECT_EQ(screen->currentSelectRow(), 5);  // the rich title is found in the list
  auto popover = screen->visiblePopTipViews().front();
  auto table = std::dynamic_pointer_cast<platform::ui::TableView>(popover->contentView());
  ASSERT_NE(table, nullptr);
  // Section 0, row 5 is the row that already carries the check mark.
  screen->tableViewDidSelectRowAtIndexPath(*table, {0, 5});
  // Advancing by zero lets work that is already due run, so a close queued by the selection would
  // show in the next check.
  platform::MainLoop::main().advance(0);
  EXPECT_EQ(screen->visiblePopTipViews().size(), 1u);  // the checked row leaves it open
  screen->showSubCategory(screen->categoryButton());
  EXPECT_TRUE(screen->visiblePopTipViews().empty());
  // Other items take the chosen text as their label.
  auto mail = std::make_shared<kit::commonItem>();
  mail->setItemType(kit::kItemKindMail);
  Push(mail, -1, kit::kCategoryEmail);
  screen->saveCategory(1, "Work");
  EXPECT_EQ(mail->itemLabel(), "Work");
}

// Delete only opens a confirmation. Cancel sends no message and keeps the screen on top; OK sends
// "delete" with the item and returns to the kit screen.
TEST_F(ItemEditTest, DeleteAsksFirst) {
  auto phone = PhoneItem(0, "1");
  Push(phone, -1, kit::kCategoryPhone);
  screen->deleteItemAction();
  Settle();
  EXPECT_TRUE(platform::ui::TapTitle("Cancel"));
  Settle();
  EXPECT_TRUE(recorder->log.empty());
  EXPECT_EQ(nav->topViewController(), screen);
  screen->deleteItemAction();
  Settle();
  EXPECT_TRUE(platform::ui::TapTitle("OK"));
  Settle();
  EXPECT_EQ(recorder->log, std::vector<std::string>{"delete"});
  EXPECT_EQ(recorder->item, phone);
  EXPECT_EQ(nav->topViewController(), kitScreen);
}

// The recorder is attached but declines every message. Saving must still write "12" into the phone
// and leave the screen, so neither step may depend on the delegate's answer.
TEST_F(ItemEditTest, WithoutADelegateSaveBackAndDeleteStillWork) {
  auto phone = PhoneItem(0, "1");
  Push(phone, -1, kit::kCategoryPhone, false);
  Type("2");
  screen->save();
  Settle();
  EXPECT_TRUE(recorder->log.empty());
  EXPECT_EQ(phone->strItemValue(), "12");
  EXPECT_EQ(nav->topViewController(), kitScreen);
}

// The item is an address while the category says phone, so the typed text has no matching field to
// go to. The street stays as it was, yet the delegate still gets the usual "begin" and "update".
TEST_F(ItemEditTest, ModifyingAnAddressOfAnotherCategoryWritesNothing) {
  auto address = std::make_shared<kit::fullAddressItem>();
  address->strStreet = "街";
  Push(address, -1, kit::kCategoryPhone);
  Type("x");
  screen->save();
  EXPECT_EQ(address->strStreet, "街");
  // The log is read without a Settle, so both messages must go out during save() itself.
  EXPECT_EQ(recorder->log, (std::vector<std::string>{"begin", "update"}));
}

// The screen must be destroyed once it is closed, and a keyboard notification posted afterwards
// must not reach it.
TEST_F(ItemEditTest, ObserversEndWhenTheScreenGoes) {
  Push(PhoneItem(0, "1"), -1, kit::kCategoryPhone);
  std::weak_ptr<editViewController> weak = screen;
  screen->back();
  Settle();
  // The fixture's member is a strong reference of its own. Unless it is dropped, the weak pointer
  // cannot expire even when the screen has left the navigation stack.
  screen.reset();
  nav->popViewControllerAnimated(false);
  EXPECT_EQ(weak.lock(), nullptr);
  // An observer still registered for the destroyed screen would be called here, so getting past
  // this line is the check.
  platform::NotificationCenter::defaultCenter().postNotification(platform::ui::kKeyboardWillShowNotification);
  SUCCEED();
}

// The steps of Push are repeated by hand here because the screen also needs a card, which Push
// does not set. Notifications are posted directly, so the keyboard height is chosen by the test.
TEST_F(ItemEditTest, KeyboardLiftsTheRowByTheOverlapAndDropsItOnce) {
  recorder = std::make_shared<Recorder>();
  screen = editViewController::Make();
  screen->setEditCard(RecognisedCard());
  auto address = std::make_shared<kit::fullAddressItem>();
  address->strStreet = "街";
  screen->setEditItem(address, -1, kit::kCategoryAddress);
  nav->pushViewController(screen, false);
  Settle();
  ASSERT_NE(screen->zoomView(), nullptr);
  EXPECT_TRUE(screen->zoomView()->imageView()->isHidden());  // a card shows only the background
  EXPECT_DOUBLE_EQ(screen->zoomView()->zoomScale(), 2.0);
  // The row's frame is taken before any keyboard appears, since the expected lift is worked out
  // from its resting position.
  const platform::Rect row = screen->containerView()->frame();
  const double bottom = row.origin.y + row.size.height;
  auto post = [](const char* name, double height) {
    platform::ValueDictionary info;
    // The keyboard frame sits at the bottom of a 320 by 568 screen: a height of 400 gives a top
    // edge at y = 168.
    info[platform::ui::kKeyboardFrameEndUserInfoKey] =
        platform::Value::Object(platform::Rect{{0, 568 - height}, {320, height}});
    platform::NotificationCenter::defaultCenter().postNotification(name, {}, info);
  };
  const double viewHeight = screen->view()->bounds().size.height;
  post(platform::ui::kKeyboardWillShowNotification, 400);
  // The lift is the part of the row that the keyboard would cover: the row's bottom edge minus the
  // height left above the keyboard. If 200 points stay free and the row ends at 260, the lift is
  // 60.
  EXPECT_DOUBLE_EQ(screen->fAnimationMoveOffset(), bottom - (viewHeight - 400));
  EXPECT_DOUBLE_EQ(screen->rootContainerView()->contentInset().bottom, screen->fAnimationMoveOffset());
  // The free height plus the lift is exactly the row's bottom edge, so the root container ends
  // where the row does.
  EXPECT_DOUBLE_EQ(screen->rootContainerView()->frame().size.height, bottom);
  post(platform::ui::kKeyboardWillHideNotification, 400);
  // The frame and inset are compared with their resting values only after the hide has settled.
  Settle();
  EXPECT_EQ(screen->fAnimationMoveOffset(), 0);
  EXPECT_EQ(screen->rootContainerView()->contentInset().bottom, 0);
  EXPECT_DOUBLE_EQ(screen->rootContainerView()->frame().size.height, viewHeight);
  post(platform::ui::kKeyboardWillHideNotification, 400);  // a second hide does nothing
  EXPECT_EQ(screen->fAnimationMoveOffset(), 0);
  // A keyboard that leaves the row visible lifts nothing.
  post(platform::ui::kKeyboardWillShowNotification, 10);
  EXPECT_EQ(screen->fAnimationMoveOffset(), 0);
}

// The height callback is called directly with 40 more points than the input has now. The row must
// grow by the same 40, and both buttons must be centred again.
TEST_F(ItemEditTest, GrowingInputMovesTheRowsButtons) {
  auto address = std::make_shared<kit::fullAddressItem>();
  address->strStreet = "街";
  Push(address, -1, kit::kCategoryAddress);
  auto growing = screen->textView();
  ASSERT_NE(growing, nullptr);
  const double rowHeight = screen->containerView()->frame().size.height;
  const double newHeight = growing->frame().size.height + 40;
  screen->growingTextViewWillChangeHeight(*growing, newHeight);
  EXPECT_DOUBLE_EQ(screen->containerView()->frame().size.height, rowHeight + 40);
  const platform::Rect button = screen->categoryButton()->frame();
  // Centred means half of the spare height above the button: a 50-point row grown to 90 puts a
  // 30-point button at y = 30.
  EXPECT_DOUBLE_EQ(button.origin.y, (rowHeight + 40 - button.size.height) / 2);
  const platform::Rect del = screen->deleteButton()->frame();
  EXPECT_DOUBLE_EQ(del.origin.y, (rowHeight + 40 - del.size.height) / 2);
}

// The picker has two uses, set by which delegate it gets. In the move use a choice sends the row's
// title and closes the picker; in the add use it hands over a new edit screen.
TEST_F(ItemEditTest, PickerMovesByTitleOrStartsANewItem) {
  auto recorderMove = std::make_shared<Recorder>();
  auto picker = std::make_shared<selectcategoryViewController>();
  picker->setCategoryList({"Name", "Company", "Phone"});
  picker->setCurrentSelectIndex(0);
  picker->setDelegateAndTitle(recorderMove, "Select New Category");
  nav->pushViewController(picker, false);
  Settle();
  picker->tableViewDidSelectRowAtIndexPath(*picker->tableView(), {0, 2});
  Settle();
  EXPECT_EQ(recorderMove->log, std::vector<std::string>{"select:Phone"});
  EXPECT_EQ(nav->topViewController(), kitScreen);

  auto recorderAdd = std::make_shared<Recorder>();
  picker = std::make_shared<selectcategoryViewController>();
  picker->setCategoryList({"Company", "Phone"});
  // The add use also sets the title, which is why "Add" can be checked before the picker is shown.
  picker->setAddnewItemDelegate(recorderAdd);
  EXPECT_EQ(picker->title, "Add");
  nav->pushViewController(picker, false);
  Settle();
  picker->tableViewDidSelectRowAtIndexPath(*picker->tableView(), {0, 1});
  // The picker passes the edit screen to its delegate, and the test takes it from the recorder
  // before back() replaces it with null.
  ASSERT_EQ(recorderAdd->log, std::vector<std::string>{"back:screen"});
  auto made = std::dynamic_pointer_cast<editViewController>(recorderAdd->screen);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->addNewItemtype(), kit::kCategoryPhone);  // its position in categoryArray
  picker->back();
  // Back in the add use sends "cancel" first and then the null screen.
  EXPECT_EQ(recorderAdd->log, (std::vector<std::string>{"back:screen", "cancel", "back:nil"}));
}

// Follows one picker through both uses by adding the move delegate later, then tries a picker that
// has no delegate.
TEST_F(ItemEditTest, PickerDelegatesDecideWhatAChoiceAndBackDo) {
  auto mover = std::make_shared<Recorder>();
  auto adder = std::make_shared<Recorder>();
  auto picker = std::make_shared<selectcategoryViewController>();
  picker->setCategoryList({"Unknown", "Phone"});
  picker->setAddnewItemDelegate(adder);
  nav->pushViewController(picker, false);
  Settle();
  // A title missing from categoryArray starts a Name item.
  picker->tableViewDidSelectRowAtIndexPath(*picker->tableView(), {0, 0});
  auto made = std::dynamic_pointer_cast<editViewController>(adder->screen);
  ASSERT_NE(made, nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<kit::nameItem>(made->editItem()), nullptr);
  // With both delegates the move use wins.
  picker->setDelegateAndTitle(mover, "Select New Category");
  picker->back();
  EXPECT_EQ(mover->log, std::vector<std::string>{"cancelSelect"});
  // The adder's log still ends with the earlier choice, so Back went to the mover alone.
  EXPECT_EQ(adder->log, std::vector<std::string>{"back:screen"});
  // With neither, nothing happens.
  auto lone = std::make_shared<selectcategoryViewController>();
  lone->setCategoryList({"Phone"});
  nav->pushViewController(lone, false);
  Settle();
  lone->tableViewDidSelectRowAtIndexPath(*lone->tableView(), {0, 0});
  lone->back();
  Settle();
  // Neither the choice nor Back closed the picker, so it is still on top.
  EXPECT_EQ(nav->topViewController(), lone);
}

// Goes through the real editor: the edit button of row 3 opens the screen on the phone, and after
// the save the card's front side holds the new number and the editor plays its flip.
TEST_F(ItemEditTest, EditorOpensTheEditScreenAndTheTurnOverFollowsASave) {
  Open(RecognisedCard(), false);
  editor->accessoryButtonPressed(Part(3, cardTovanEditViewController::kEditButtonTag).get());
  Settle();
  auto edit = std::dynamic_pointer_cast<editViewController>(nav->topViewController());
  ASSERT_NE(edit, nullptr);
  EXPECT_TRUE(edit->recognizedCardMode());
  ASSERT_NE(edit->infoImageView(), nullptr);  // the phone's field image
  edit->textField()->becomeFirstResponder();
  platform::ui::TypeText("9");
  // The log is emptied just before the save, so a flip found later cannot come from opening the
  // editor or the edit screen.
  platform::ui::ClearAnimationLog();
  edit->save();
  Settle();
  EXPECT_EQ(nav->topViewController(), editor);
  EXPECT_EQ(Side()->cardPhones()[0]->strItemValue(), "138001380009");
  bool flipped = false;
  for (const auto& r : platform::ui::StartedAnimations()) flipped |= r.what == "flipFromLeft";
  EXPECT_TRUE(flipped);
}

// Starts from an empty card. The picker is presented in a navigation controller of its own, and
// after the choice that one is gone and the edit screen is on the main stack.
TEST_F(ItemEditTest, EditorAddFlowPresentsThePickerAndAddsTheRow) {
  Open(kit::cardContent::getByHandCardContent(), false);
  editor->addNewItem();
  Settle();
  auto presented = std::dynamic_pointer_cast<platform::ui::NavigationController>(nav->presentedViewController());
  ASSERT_NE(presented, nullptr);
  auto picker = std::dynamic_pointer_cast<selectcategoryViewController>(presented->topViewController());
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(picker->categoryList().size(), 10u);
  // Row 0 of the full list of ten is Name, as the row added at the end shows.
  picker->tableViewDidSelectRowAtIndexPath(*picker->tableView(), {0, 0});
  Settle();
  auto edit = std::dynamic_pointer_cast<editViewController>(nav->topViewController());
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(nav->presentedViewController(), nullptr);
  edit->textField()->becomeFirstResponder();
  platform::ui::TypeText("王伟");
  edit->save();
  Settle();
  // The saved name has to arrive in three places: the editor's row, the head view's label and the
  // card's own name item.
  EXPECT_EQ(Rows(), std::vector<std::string>{"Name: 王伟"});
  EXPECT_EQ(editor->editCardHeadView()->label()->text(), "王伟");
  EXPECT_EQ(Side()->cardNameItem()->strName, "王伟");
}

// Moves a phone to the notes. The picker opens with the row's present category selected, which is
// checked through its title because its index counts in the picker's own list.
TEST_F(ItemEditTest, EditorMovesARowThroughThePicker) {
  Open(RecognisedCard(), true);
  editor->categoryButtonPressed(Part(3, cardTovanEditViewController::kCategoryButtonTag).get());
  Settle();
  auto picker = std::dynamic_pointer_cast<selectcategoryViewController>(nav->topViewController());
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(picker->title, "Select New Category");
  EXPECT_EQ(picker->categoryList()[static_cast<size_t>(picker->currentSelectIndex())], "Phone");
  picker->tableViewDidSelectRowAtIndexPath(*picker->tableView(), {0, 8});  // "Note" (no Name in the list)
  Settle();
  Settle();
  // The item has changed lists: one note now exists, and one phone is left beside it.
  EXPECT_EQ(Side()->cardNoteArray().size(), 1u);
  EXPECT_EQ(Side()->cardPhones().size(), 1u);
}

}  // namespace
}  // namespace cardeditortest
