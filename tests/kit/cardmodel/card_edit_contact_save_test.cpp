/*
 * Drives the saving of an edited card to the system contacts, from the tap to the files left on
 * disk. The fixture builds the saver over callbacks that read its own members when called, so a
 * test changes lists or flags and then starts the save. Access is settled first, then a worker
 * writes the contact while an overlay covers the editor, and an alert tells the result; the editor
 * leaves once it is answered. Tests run the main loop until the count of leaves or alerts moves,
 * then look at the contact files.
 */
#include "kit/cardmodel/card_edit_contact_save.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <future>
#include <sstream>
#include <string>

#include "platform/contacts/labels.h"
#include "platform/foundation/debug_log.h"
#include "platform/ui/alert_view.h"
#include "platform/ui/button.h"
#include "platform/ui/modal_loop.h"
#include "platform/ui/touch_input.h"
#include "tests/kit/cardmodel/contacts_fixture.h"
#include "tests/platform/held_contacts_write.h"

namespace kit {
namespace {

using platform::AddressBook;
using platform::MainLoop;
using platform::ui::PopupView;

// Counts leaves and notes the count at each answered alert, which is how a test can tell that the
// editor waited for OK.
class ContactSaveTest : public kittest::ContactsScreenTest, public kittest::AlertAnswerer {
 protected:
  void SetUp() override {
    kittest::ContactsScreenTest::SetUp();
    auto name = std::make_shared<nameItem>();
    name->strName = "张三";
    phone = std::make_shared<commonItem>();
    phone->setItemType(kItemKindPhone);
    phone->setStrItemValue("13800138000");
    lists[kCategoryName] = {name};
    lists[kCategoryPhone] = {phone};
    ContactSaveEditor editor;
    editor.view = [this] {
      viewAskedOffMain = viewAskedOffMain || !platform::IsMainThread();
      return kitScreen->view();
    };
    editor.hasRows = [this] { return hasRows; };
    // The lambda returns a copy of the lists, but the items in it are shared pointers, so a later
    // edit of phone still reaches the same object.
    editor.lists = [this] { return lists; };
    editor.rowChangePending = [this] { return rowChangePending; };
    editor.leave = [this] {
      ++leaves;
      kitScreen->back2PreviousController();
    };
    save = cardEditContactSave::Make(std::move(editor));
    onAnswer = [this] { leavesWhenAnswered.push_back(leaves); };
  }
  void TearDown() override {
    save.reset();
    kittest::ContactsScreenTest::TearDown();
  }

  std::shared_ptr<commonItem> phone;
  CategoryLists lists;
  bool hasRows = true, rowChangePending = false, viewAskedOffMain = false;
  int leaves = 0;
  std::shared_ptr<cardEditContactSave> save;
  std::vector<int> leavesWhenAnswered;
};

TEST_F(ContactSaveTest, TheOverlayCoversTheEditorWhileAHeldWriteRunsAndTheEditorLeavesAfterOK) {
  ASSERT_TRUE(GrantAccess());
  int rowTaps = 0;
  auto row = std::make_shared<platform::ui::Button>(platform::MakeRect(20, 200, 280, 44));
  row->setTitle("Row", platform::ui::kControlStateNormal);
  row->addAction([&](platform::ui::Control&) { ++rowTaps; }, platform::ui::kControlEventTouchUpInside);
  kitScreen->view()->addSubview(row);
  // Shows that the row can be tapped without the overlay; the missing taps later would prove
  // nothing otherwise.
  ASSERT_TRUE(platform::ui::TapTitle("Row"));
  ASSERT_EQ(rowTaps, 1);

  testsupport::HeldContactsWrite held;
  // The hold is set before the save starts, or the worker could finish before the overlay is
  // looked at.
  held.Hold();
  save->save2SystemContactAction();
  held.WaitUntilEntered();  // the worker is inside the write

  const auto hud = save->hudWithResultResponse();
  ASSERT_TRUE(hud);
  EXPECT_TRUE(hud->isShowing());
  EXPECT_EQ(hud->labelText(), "Saving to Contacts...");
  EXPECT_EQ(hud->superview(), kitScreen->view());
  EXPECT_GE(hud->boxFrame().size.width, 135);
  EXPECT_GE(hud->boxFrame().size.height, 135);
  // Taps land on the overlay; Save does nothing; the editor's later changes
  // do not reach the contact.
  EXPECT_FALSE(platform::ui::TapTitle("Row"));
  // The middle of the 280 by 44 row, tapped by position, because the lookup by title above might
  // fail for another reason than the overlay.
  platform::ui::TapAt(row->convertPointTo(platform::MakePoint(140, 22), nullptr));
  EXPECT_EQ(rowTaps, 1);
  EXPECT_TRUE(save->isBusy());
  save->save2SystemContactAction();
  // The item is shared with the lists handed to the saver, so 999 stays out of the file only if
  // the values were taken before the held write went on.
  phone->setStrItemValue("999");
  lists[kCategoryPhone].clear();
  Settle();
  EXPECT_TRUE(hud->isShowing());
  EXPECT_TRUE(alerts.empty());
  EXPECT_TRUE(CardFiles().empty());

  held.Release();
  ASSERT_TRUE(RunAnswering([&] { return leaves == 1; }));
  EXPECT_EQ(alerts, std::vector<std::string>{"Save OK||OK"});
  EXPECT_EQ(leavesWhenAnswered, std::vector<int>{0});  // left only after OK
  EXPECT_EQ(hud->superview(), nullptr);
  EXPECT_FALSE(save->bSavedOK());
  EXPECT_FALSE(save->isBusy());
  EXPECT_NE(Stack().back(), kitScreen);
  ASSERT_EQ(CardFiles().size(), 1u);
  const std::string file = ReadText(CardFiles().front());
  EXPECT_NE(file.find("13800138000"), std::string::npos);
  // The editor's later number is on no telephone line (the card's UID is
  // random and may hold any digits).
  std::istringstream lines(file);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("TEL", 0) == 0) EXPECT_EQ(line.find("999"), std::string::npos) << line;
  }
  EXPECT_FALSE(viewAskedOffMain);

  // A second save reuses the overlay.
  AddressBook::SetSaveHookForTesting(nullptr);
  // With no hook in place this write is not held; it adds another contact instead of replacing the
  // first, hence two files below.
  save->save2SystemContactAction();
  EXPECT_EQ(save->hudWithResultResponse(), hud);
  ASSERT_TRUE(RunAnswering([&] { return leaves == 2; }));
  EXPECT_EQ(CardFiles().size(), 2u);
}

TEST_F(ContactSaveTest, AnUndecidedAccessIsAskedForAndTheAnswerHandledOnTheMainThread) {
  platform::ClearDebugLog();
  ASSERT_EQ(AddressBook::authorizationStatus(), platform::ABAuthorizationStatus::kNotDetermined);
  // Access has not been granted here, so the save first asks and goes on from the answer; two taps
  // must still give one alert and one file.
  save->save2SystemContactAction();
  EXPECT_TRUE(save->isBusy());  // a second tap while asking does nothing
  save->save2SystemContactAction();
  ASSERT_TRUE(RunAnswering([&] { return leaves == 1; }));
  EXPECT_EQ(alerts, std::vector<std::string>{"Save OK||OK"});
  const auto log = platform::DebugLogLines();
  EXPECT_NE(std::find(log.begin(), log.end(), "eABAuthorizStatus= 0 "), log.end());
  EXPECT_NE(std::find(log.begin(), log.end(), "granted = 1"), log.end());
  EXPECT_FALSE(viewAskedOffMain);
  EXPECT_EQ(CardFiles().size(), 1u);
}

TEST_F(ContactSaveTest, RefusedAccessShowsTheHintEveryTimeAndTheEditorStays) {
  ::setenv("CARD_CONTACTS_ACCESS", "denied", 1);
  // The refusal is met twice because the hint must return on each tap; the alerts pile up, so
  // their number equals the tap's.
  for (int tap = 1; tap <= 2; ++tap) {
    save->save2SystemContactAction();
    ASSERT_TRUE(RunAnswering([&] { return alerts.size() == static_cast<size_t>(tap); }));
    EXPECT_EQ(alerts.back(), "Hint|Pls Allow the App to visit phone contacts.|OK");
    EXPECT_FALSE(save->isBusy());
  }
  EXPECT_EQ(leaves, 0);
  EXPECT_EQ(save->hudWithResultResponse(), nullptr);
  EXPECT_EQ(Stack().back(), kitScreen);
  EXPECT_FALSE(std::filesystem::exists(Contacts()));
}

TEST_F(ContactSaveTest, OutcomesOfNothingToSaveAndOfWritesThatFail) {
  struct Case {
    const char* what;
    std::function<void()> arrange;
    const char* title;
    size_t files;
  };
  // What counts is hasRows, not the lists: empty lists with rows still save a contact without
  // values, while no rows fail although the phone is in the lists. In the last two the write
  // itself fails.
  const Case kCases[] = {
      {"a card without items", [this] { lists = {}; }, "Save OK", 1},
      {"no rows at all", [this] { hasRows = false; }, "保存失败!", 0},
      {"the Contacts folder is a plain file",
       [this] { std::ofstream(Contacts()) << "not a folder"; }, "保存失败!", 0},
      {"the store refuses the write", [] { AddressBook::SetSaveHookForTesting([] { return false; }); },
       "保存失败!", 0},
  };
  const auto base = home_;
  int n = 0;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    home_ = base / std::to_string(++n);  // a home and a book of its own
    platform::SetHomeDirectory(home_);
    ASSERT_TRUE(GrantAccess());
    // Undoes what the case before arranged, such as the emptied phone list or a refusing hook, and
    // so must come before arrange.
    lists[kCategoryPhone] = {phone};
    hasRows = true;
    AddressBook::SetSaveHookForTesting(nullptr);
    c.arrange();
    alerts.clear();
    const int leavesBefore = leaves;
    save->save2SystemContactAction();
    // The editor leaves after a failed write too, unlike after refused access; leaves runs on
    // across the cases, so the wait is for one more.
    ASSERT_TRUE(RunAnswering([&] { return leaves == leavesBefore + 1; }));
    EXPECT_EQ(alerts, std::vector<std::string>{std::string(c.title) + "||OK"});
    // In the third case Contacts is a plain file with no cards to list, so it counts as 0.
    EXPECT_EQ(std::filesystem::is_directory(Contacts()) ? CardFiles().size() : 0u, c.files);
  }
  // The card without items gave a contact without values.
  home_ = base / "1";
  ASSERT_EQ(CardFiles().size(), 1u);
  EXPECT_EQ(ReadText(CardFiles().front()).find("TEL"), std::string::npos);
  EXPECT_EQ(ReadText(base / "3" / "Contacts"), "not a folder");
  home_ = base;
}

TEST_F(ContactSaveTest, SaveDoesNothingWhileARowMoveOrRemovalIsPending) {
  ASSERT_TRUE(GrantAccess());
  rowChangePending = true;
  // Busy without a save under way: a pending row change is enough, and the tap then brings neither
  // overlay nor alert.
  EXPECT_TRUE(save->isBusy());
  save->save2SystemContactAction();
  Settle();
  EXPECT_EQ(save->hudWithResultResponse(), nullptr);
  EXPECT_EQ(PopupView::visiblePopup(), nullptr);
  EXPECT_FALSE(std::filesystem::exists(Contacts()));
}

TEST_F(ContactSaveTest, StandardLabelsByItemKindAndIndex) {
  struct Case {
    int32_t kind;
    int32_t typeIndex;
    std::string expected;
  };
  // Index 10 runs past the phone labels and 3 past the mail ones; both fall back to the mobile
  // label. A phone index of -1 gives Work, as does the note.
  const Case kCases[] = {
      {kItemKindPhone, 0, platform::kABPersonPhoneMobileLabel}, {kItemKindPhone, 1, platform::kABPersonPhoneIPhoneLabel},
      {kItemKindPhone, 5, platform::kABPersonPhoneHomeFAXLabel}, {kItemKindPhone, 9, platform::kABOtherLabel},
      {kItemKindPhone, 10, platform::kABPersonPhoneMobileLabel}, {kItemKindURL, 0, platform::kABPersonHomePageLabel},
      {kItemKindURL, 2, platform::kABWorkLabel},                 {kItemKindMail, 0, platform::kABHomeLabel},
      {kItemKindMail, 2, platform::kABOtherLabel},               {kItemKindMail, 3, platform::kABPersonPhoneMobileLabel},
      {kItemKindNote, 1, platform::kABWorkLabel},                {kItemKindPhone, -1, platform::kABWorkLabel},
  };
  for (const Case& c : kCases) {
    commonItem item;
    item.setItemType(c.kind);
    item.setTypeIndex(c.typeIndex);
    EXPECT_EQ(cardEditContactSave::getRefString(&item), c.expected) << c.kind << " " << c.typeIndex;
  }
  nameItem name;
  EXPECT_EQ(cardEditContactSave::getRefString(&name), platform::kABWorkLabel);
  EXPECT_EQ(cardEditContactSave::getRefString(nullptr), platform::kABWorkLabel);

  // Services go by index 0 to 3; 4 and -1 lie outside and give QQ, the same as 0.
  const std::pair<int32_t, std::string> kIMCases[] = {
      {0, platform::kABPersonInstantMessageServiceQQ}, {1, platform::kABPersonInstantMessageServiceMSN},
      {2, platform::kABPersonInstantMessageServiceGoogleTalk}, {3, platform::kABPersonSocialProfileServiceSinaWeibo},
      {4, platform::kABPersonInstantMessageServiceQQ}, {-1, platform::kABPersonInstantMessageServiceQQ}};
  for (const auto& [index, expected] : kIMCases) {
    TovanIMItem im;
    im.setIMIndex(index);
    EXPECT_EQ(cardEditContactSave::getIMRef(&im), expected) << index;
  }
}

}  // namespace
}  // namespace kit
