// The card editor's item changes, driven through its itemEdit and
// getSelectItem callbacks as the item edit screen and the category picker
// send them, then the editor's reappearance and its row animations on the
// virtual clock; checked in the editor and in the card's side.
#include <gtest/gtest.h>

#include "platform/ui/animation.h"
#include "tests/kit/cardmodel/card_editor_fixture.h"

namespace cardeditortest {
namespace {

using platform::ui::StartedAnimations;

// Plays the parts of the item edit screen and the category picker against a live editor. A press
// names the row being changed, a callback such as updateItem or deleteItem changes or marks the
// item, Reappear reloads the table and starts the row animation, and Advance moves the clock on to
// its end. Added and edited items are in the card's side as soon as the callback returns, whereas
// a deleted one stays there until its row has faded out. The order press, callback, Reappear,
// Advance therefore matters, and the waits are counted in kRow, the length of one row animation.
constexpr double kRow = cardTovanEditViewController::kRowAnimationSeconds;

class ItemChangesTest : public CardEditorTest {
 protected:
  // Time moves only through this clock, so a check can stand just before or just after an
  // animation's end without real waiting.
  void Advance(double seconds) { platform::MainLoop::main().advance(seconds); }
  // Whether an animation of `what` ran on a row container since the log was cleared.
  static bool ContainerAnimated(const std::string& what) {
    // Matches tag and kind together, so an opacity or position change of another view in the same
    // log does not count as a row animation.
    for (const auto& record : StartedAnimations()) {
      if (record.tag == cardTovanEditViewController::kContainerTag && record.what == what) return true;
    }
    return false;
  }
  // Presses a row's category button / edit button as the user would; the
  // screen it opens is closed again at once, the callbacks stand in for it.
  void PressCategory(int row) {
    // Calls the editor's handler directly with the view found by its tag; the editor works out the
    // row from that view, which is how currentEditIndexPath gets set.
    editor->categoryButtonPressed(Part(row, cardTovanEditViewController::kCategoryButtonTag).get());
    CloseOpenedScreen();
  }
  void PressEdit(int row) {
    editor->accessoryButtonPressed(Part(row, cardTovanEditViewController::kEditButtonTag).get());
    CloseOpenedScreen();
  }
  // Settle lets the pushed screen arrive before the pop back to the editor. The log is cleared
  // last, so a later ContainerAnimated sees nothing of the screen change itself.
  void CloseOpenedScreen() {
    Settle();
    nav->popToViewController(editor, false);
    platform::ui::ClearAnimationLog();
  }
  std::vector<std::string> Titles(int32_t category) { return editor->getCategoryListWithType(category); }
};

TEST_F(ItemChangesTest, CategoryListsOfferNameOnlyWithoutANameRow) {
  Open(RecognisedCard(), true);
  EXPECT_EQ(Titles(-1), (std::vector<std::string>{"Company", "Title", "Phone", "Email", "Address", "Zip", "Web", "IM", "Note"}));
  // With the name category as the argument the list holds the nine titles above plus Name, so a
  // name row can still offer its own category.
  EXPECT_EQ(Titles(kit::kCategoryName).size(), 10u);
  PressCategory(0);
  EXPECT_EQ(editor->currentEditIndexPath(), (IndexPath{0, 0}));
  nav->popViewControllerAnimated(false);
  Open(kit::cardContent::getByHandCardContent(), true);
  EXPECT_EQ(Titles(-1).front(), "Name");
}

// The side gets the very object that was passed in, at once, while the row appears only with the
// reload in Reappear. The card has no head group here, so the new phone's detail group is group 0
// and its position is {0, 0}.
TEST_F(ItemChangesTest, AddedItemFadesInAndJoinsTheSide) {
  Open(kit::cardContent::getByHandCardContent(), false);
  EXPECT_FALSE(editor->isSaveEnabled());
  auto phone = kit::commonItem::getHandItem(kit::kItemKindPhone);
  phone->setStrItemValue(std::string("13800138000"));
  editor->beginUpdateItem();
  editor->addNewItemResponse(phone);
  EXPECT_TRUE(editor->isSaveEnabled());
  ASSERT_EQ(Side()->cardPhones().size(), 1u);
  EXPECT_EQ(Side()->cardPhones()[0], phone);
  EXPECT_EQ(editor->currentEditIndexPath(), (IndexPath{0, 0}));
  platform::ui::ClearAnimationLog();
  Reappear();
  EXPECT_EQ(Rows(), std::vector<std::string>{"MPhone: 13800138000"});
  auto container = Part(0, cardTovanEditViewController::kContainerTag);
  EXPECT_TRUE(ContainerAnimated("opacity"));
  // The container's alpha is already 1 when the fade starts and the display state is back at 0;
  // only currentEditIndexPath waits for the animation to end.
  EXPECT_EQ(container->alpha(), 1);
  EXPECT_EQ(phone->displayState(), 0);
  Advance(kRow);
  EXPECT_EQ(editor->currentEditIndexPath(), std::nullopt);
}

// An added name is copied into the side's existing name object instead of replacing it, unlike a
// phone. updateItem must therefore carry the text across again, which the second half checks by
// changing only the added object.
TEST_F(ItemChangesTest, AddedNameShowsInTheHeadAndItsLaterChangeInTheSide) {
  Open(kit::cardContent::getByHandCardContent(), false);
  auto name = std::make_shared<kit::nameItem>();
  name->strName = "王伟";
  editor->addNewItemResponse(name);
  EXPECT_EQ(editor->editCardHeadView()->label()->text(), "王伟");
  EXPECT_EQ(Side()->cardNameItem()->strName, "王伟");
  Reappear();
  Advance(kRow);
  // The added name is not the side's own name object; a change still reaches the side.
  ASSERT_NE(Side()->cardNameItem(), name);
  PressEdit(0);
  name->strName = "李雷";
  editor->updateItem(name);
  EXPECT_EQ(Side()->cardNameItem()->strName, "李雷");
  EXPECT_EQ(editor->editCardHeadView()->label()->text(), "李雷");
}

// An address without any text, an item of the date kind and a null pointer each leave the rows
// alone and set no current row, so the reappearance has nothing to animate.
TEST_F(ItemChangesTest, ItemsThatFitNoCategoryAreNotAdded) {
  Open(RecognisedCard(), false);
  const size_t rows = Rows().size();
  auto empty = std::make_shared<kit::fullAddressItem>();
  editor->addNewItemResponse(empty);
  auto date = std::make_shared<kit::commonItem>();
  date->setItemType(kit::kItemKindDate);
  editor->addNewItemResponse(date);
  editor->addNewItemResponse(nullptr);
  Reappear();
  EXPECT_EQ(Rows().size(), rows);
  EXPECT_EQ(editor->currentEditIndexPath(), std::nullopt);
}

TEST_F(ItemChangesTest, ChangedItemTurnsOverAndItsRowGrows) {
  Open(RecognisedCard(), true);
  EXPECT_FALSE(editor->isSaveEnabled());
  PressEdit(3);
  // Table row 3 is the first phone: the head group fills rows 0 to 2, which makes it position 0 of
  // group 1.
  EXPECT_EQ(editor->currentEditIndexPath(), (IndexPath{1, 0}));
  auto phone = Side()->cardPhones()[0];
  std::string longText;
  // Six times twenty characters gives 120, too many for one line, so the row has to grow past the
  // 44 of a row without text.
  for (int i = 0; i < 6; ++i) longText += "一二三四五六七八九十一二三四五六七八九十";
  phone->setStrItemValue(longText);
  editor->beginUpdateItem();
  editor->updateItem(phone);
  EXPECT_TRUE(editor->isSaveEnabled());
  EXPECT_GT(editor->getCellHeight({1, 0}), 44);
  platform::ui::ClearAnimationLog();
  Reappear();
  EXPECT_TRUE(ContainerAnimated("flipFromLeft"));
  // The reloaded cell must take the new height and not keep the one measured before the change.
  EXPECT_EQ(Cell(3)->frame().size.height, editor->getCellHeight({1, 0}));
  Advance(kRow);
  EXPECT_EQ(editor->currentEditIndexPath(), std::nullopt);
}

// deleteItem only marks the item with display state 4; the item leaves the editor and the side
// when the fade ends. The two waits bracket that moment: after kRow - 0.01 there are still 7 rows,
// and 0.02 later, at kRow + 0.01, there are 6.
TEST_F(ItemChangesTest, DeletedRowFadesOutThenLeavesEditorAndSide) {
  Open(RecognisedCard(), false);
  TapRow(4);
  EXPECT_EQ(StripImageWidth(), 140);
  PressEdit(4);
  auto landline = Side()->cardPhones()[1];
  editor->deleteItem(landline);
  EXPECT_EQ(landline->displayState(), 4);
  Reappear();
  EXPECT_EQ(Rows().size(), 7u);  // still there while it fades
  EXPECT_EQ(Side()->cardPhones().size(), 2u);
  Advance(kRow - 0.01);
  EXPECT_EQ(Rows().size(), 7u);
  Advance(0.02);
  EXPECT_EQ(Rows().size(), 6u);
  ASSERT_EQ(Side()->cardPhones().size(), 1u);
  EXPECT_EQ(Side()->cardPhones()[0]->strItemValue(), "13800138000");
  EXPECT_EQ(StripImageWidth(), 100);  // the first row's image again
  EXPECT_EQ(editor->pendingDeleteItem(), nullptr);
}

// A move takes two row animations. Shortly after the first one the name has left its row and
// stands among the phones as a new item of sub-type 3, and after a second kRow the view accepts
// touches again and no row is current.
TEST_F(ItemChangesTest, MovingTheNameToPhoneMakesAPhoneAndClearsTheName) {
  Open(RecognisedCard(), true);
  PressCategory(0);
  editor->sendSelectItem("Phone");
  EXPECT_TRUE(editor->isSaveEnabled());
  platform::ui::ClearAnimationLog();
  Reappear();
  EXPECT_TRUE(ContainerAnimated("position"));
  EXPECT_FALSE(editor->view()->isUserInteractionEnabled());
  Advance(kRow + 0.05);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"Company: 甲公司", "Title: 经理", "MPhone: 13800138000",
                                              "Phone: 010-88886666", "Phone: 王伟", "Address: 中关村大街1号",
                                              "Zip: 100080"}));
  ASSERT_EQ(Side()->cardPhones().size(), 3u);
  EXPECT_EQ(Side()->cardPhones()[2]->typeIndex(), 3);
  // The side keeps its name object and only the text is cleared, so Side()->cardNameItem() can
  // still be dereferenced.
  EXPECT_EQ(Side()->cardNameItem()->strName, std::nullopt);
  EXPECT_EQ(editor->editCardHeadView()->label()->text(), "");
  Advance(kRow);
  EXPECT_TRUE(editor->view()->isUserInteractionEnabled());
  EXPECT_EQ(editor->currentEditIndexPath(), std::nullopt);
}

// One company item feeds both the Company and the Title row, and one address both Address and Zip.
// Moving one part must clear just that field and its image and leave the shared object in place
// with the other part.
TEST_F(ItemChangesTest, MovingOnePartOfATwoPartItemKeepsTheOtherInEditorAndSide) {
  Open(RecognisedCard(), true);
  auto company = Side()->cardCompanyItems()[0];
  auto address = Side()->cardAddresses()[0];
  PressCategory(2);  // the title row
  editor->sendSelectItem("Company");
  Reappear();
  Advance(kRow + 0.05);
  EXPECT_EQ(company->companyName, "甲公司");
  EXPECT_EQ(company->title, std::nullopt);
  ASSERT_EQ(Side()->cardCompanyItems().size(), 2u);
  EXPECT_EQ(Side()->cardCompanyItems()[0], company);
  auto moved = Side()->cardCompanyItems()[1];
  EXPECT_EQ(moved->companyName, "经理");
  // Lets the second animation of the move run out before the next row is pressed.
  Advance(kRow);

  // The post code is still row 6: the title left row 2 but came back as a second company row, so
  // the count stays at 7.
  PressCategory(6);  // the post-code row
  editor->sendSelectItem("Note");
  Reappear();
  Advance(kRow + 0.05);
  EXPECT_EQ(address->strStreet, "中关村大街1号");
  EXPECT_EQ(address->strPostCode, std::nullopt);
  EXPECT_EQ(address->zipImageData, nullptr);
  ASSERT_EQ(Side()->cardAddresses().size(), 1u);
  ASSERT_EQ(Side()->cardNoteArray().size(), 1u);
  EXPECT_EQ(Side()->cardNoteArray()[0]->strItemValue(), "100080");
}

// The picker may return the category the row already has. That must not count as an edit: Save
// stays off, the phone keeps display state 0 and no row slides, even over the two animation
// lengths a real move takes.
TEST_F(ItemChangesTest, ChoosingTheRowsOwnCategoryChangesNothing) {
  Open(RecognisedCard(), true);
  PressCategory(3);
  editor->sendSelectItem("Phone");
  EXPECT_FALSE(editor->isSaveEnabled());
  EXPECT_EQ(Side()->cardPhones()[0]->displayState(), 0);
  platform::ui::ClearAnimationLog();
  Reappear();
  Advance(kRow * 2);
  EXPECT_FALSE(ContainerAnimated("position"));
  EXPECT_EQ(Rows().size(), 7u);
  // The row stays current after such a choice until the picker is dismissed; cancelSelect is what
  // must leave no current row behind.
  editor->cancelSelect();
  EXPECT_EQ(editor->currentEditIndexPath(), std::nullopt);
}

// Both deletions pass the same company object, so the pressed row decides which part goes. The
// first clears companyName and keeps the item for its title; the second empties it, and only then
// does it leave the side.
TEST_F(ItemChangesTest, DeletingOnePartKeepsTheItemInTheSideUntilBothAreGone) {
  Open(RecognisedCard(), true);
  auto company = Side()->cardCompanyItems()[0];
  PressEdit(1);  // the company row
  editor->deleteItem(company);
  Reappear();
  Advance(kRow + 0.05);
  EXPECT_EQ(Rows().front(), "Name: 王伟");
  EXPECT_EQ(Rows()[1], "Title: 经理");
  ASSERT_EQ(Side()->cardCompanyItems().size(), 1u);
  EXPECT_EQ(company->companyName, std::nullopt);
  PressEdit(1);  // now the title row
  // With the company row gone the title has moved up from {0, 2} to {0, 1}; a stale position here
  // would delete the wrong part.
  ASSERT_EQ(editor->currentEditIndexPath(), (IndexPath{0, 1}));
  editor->deleteItem(company);
  Reappear();
  Advance(kRow + 0.05);
  EXPECT_TRUE(Side()->cardCompanyItems().empty());
}

TEST_F(ItemChangesTest, DeletingTheNameRowClearsTheSidesNameAndTheHead) {
  Open(RecognisedCard(), true);
  PressEdit(0);
  editor->deleteItem(Side()->cardNameItem());
  Reappear();
  Advance(kRow + 0.05);
  EXPECT_EQ(Rows().front(), "Company: 甲公司");
  EXPECT_EQ(Side()->cardNameItem()->strName, std::nullopt);
  EXPECT_EQ(editor->editCardHeadView()->label()->text(), "");
  // The card's text form is searched too, so the name may not survive in what the card gives out.
  EXPECT_EQ(card_->getCardContent().find("王伟"), std::string::npos);
}

// Without a press there is no current row, and these calls must return without touching the item,
// the rows or the Save state. A null sender is treated the same way.
TEST_F(ItemChangesTest, CallbacksWithoutARowDoNothing) {
  Open(RecognisedCard(), true);
  auto phone = Side()->cardPhones()[0];
  editor->updateItem(phone);  // no row being changed
  editor->sendSelectItem("Note");
  editor->reDistributeObject();
  editor->removeItem();
  editor->accessoryButtonPressed(nullptr);
  EXPECT_FALSE(editor->isSaveEnabled());
  EXPECT_EQ(phone->displayState(), 0);
  EXPECT_EQ(Rows().size(), 7u);
}

// The fixture and the navigation stack both own the editor, so both have to let go before the
// clock moves. The side outlives it through card_, and its two phones show that the fade's end did
// not remove one.
TEST_F(ItemChangesTest, PendingAnimationsDoNothingOnceTheEditorIsGone) {
  Open(RecognisedCard(), false);
  PressEdit(3);
  editor->deleteItem(Side()->cardPhones()[0]);
  Reappear();
  std::weak_ptr<cardTovanEditViewController> weak = editor;
  nav->popViewControllerAnimated(false);
  editor.reset();
  Advance(kRow * 2);
  EXPECT_EQ(weak.lock(), nullptr);
  EXPECT_EQ(Side()->cardPhones().size(), 2u);  // the removal never ran
}

}  // namespace
}  // namespace cardeditortest
