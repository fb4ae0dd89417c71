// The editor's Save button and Back around a contact save.
#include <gtest/gtest.h>


#include "kit/cardmodel/card_edit_contact_save.h"
#include "tests/kit/cardmodel/card_editor_fixture.h"
#include "tests/kit/cardmodel/contacts_fixture.h"
#include "tests/platform/held_contacts_write.h"

namespace kit {
namespace {

using platform::AddressBook;
using platform::ui::TapTitle;

// Drives Save and Back through their titles on a recognised card and watches the navigation stack,
// the alerts and the contact files. One test holds the contact write open to look at the editor in
// the middle of a save, then releases it; the other leaves a row removal unfinished. In both,
// neither button may act until the pending work is over.
class EditorSaveTest : public kittest::WithContacts<cardeditortest::CardEditorTest>, public kittest::AlertAnswerer {
 protected:
  // Access is granted before the editor opens; if that fails, the assertion ends SetUp and the
  // test body is skipped.
  void SetUp() override {
    WithContacts::SetUp();
    ASSERT_TRUE(GrantAccess());
    Open(cardeditortest::RecognisedCard(), false);
  }
  bool EditorShown() { return Stack().back() == editor; }
};

TEST_F(EditorSaveTest, SaveAddsTheCardWhileBackAndSaveWaitAndTheEditorLeavesAfterOK) {
  testsupport::HeldContactsWrite held;
  held.Hold();
  ASSERT_TRUE(TapTitle("Save"));
  // Without this wait the checks below could run before the write has begun.
  held.WaitUntilEntered();

  const auto hud = editor->contactSave()->hudWithResultResponse();
  ASSERT_TRUE(hud);
  EXPECT_TRUE(hud->isShowing());
  EXPECT_EQ(hud->superview(), editor->view());
  EXPECT_EQ(hud->labelText(), "Saving to Contacts...");
  // The bar stays tappable, but Back and Save wait for the save.
  EXPECT_TRUE(TapTitle("Back"));
  EXPECT_TRUE(TapTitle("Save"));
  Settle();
  EXPECT_TRUE(EditorShown());
  EXPECT_TRUE(alerts.empty());

  held.Release();
  // The alert has to be answered for the editor to leave, so the loop runs until it has gone.
  ASSERT_TRUE(RunAnswering([&] { return !EditorShown(); }));
  EXPECT_EQ(alerts, std::vector<std::string>{"Save OK||OK"});
  ASSERT_EQ(CardFiles().size(), 1u);
  const std::string file = ReadText(CardFiles().front());
  for (const char* text : {"N:王伟;", "ORG:甲公司", "TITLE:经理", "13800138000", "010-88886666", "中关村大街1号",
                           "100080"}) {
    EXPECT_NE(file.find(text), std::string::npos) << text;
  }
}

TEST_F(EditorSaveTest, SaveAndBackDoNothingWhileARowRemovalIsPending) {
  editor->deleteItem(editor->allItemsArray()[kCategoryPhone].front());
  // Confirms the removal is still unfinished; otherwise the ignored taps would prove nothing.
  ASSERT_TRUE(editor->rowChangePending());
  EXPECT_TRUE(TapTitle("Save"));
  EXPECT_TRUE(TapTitle("Back"));
  Settle();
  EXPECT_TRUE(EditorShown());
  EXPECT_EQ(editor->contactSave()->hudWithResultResponse(), nullptr);
  EXPECT_FALSE(std::filesystem::exists(Contacts()));
}

}  // namespace
}  // namespace kit
