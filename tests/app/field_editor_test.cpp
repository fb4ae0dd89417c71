// The two one-field editors: save, clear and back, which callback runs with
// what, and whether the editor stays; the keyboard opens on the value.
#include <gtest/gtest.h>

#include <optional>

#include "app/local/field_editor_view_controller.h"
#include "app/service/card_package_editing_view_controller.h"
#include "tests/app/app_screen_fixture.h"

namespace apptest {
namespace {

// What the callbacks heard, in the order of their texts.
struct Heard {
  // An unset optional means the callback never ran, while a vector of empty strings means it ran
  // with empty texts. The tests rely on telling these two apart.
  std::optional<std::vector<std::string>> saved, cleared;
};

enum class Step { kSave, kEditThenSave, kClear, kClearThenSave, kBack };
// The last kind is the package editor with neither callback set, to show that its buttons work
// without a listener.
enum class Kind { kEditting, kPackageEditing, kPackageEditingWithoutCallbacks };

class FieldEditorTest : public AppScreenTest {
 protected:
  // Pushes the editor for ("手机", "13800138000") over a root screen.
  std::shared_ptr<app::FieldEditorViewController> Open(Kind kind, Heard* heard) {
    // The root goes in first so that the editor has a screen below it to return to when save or
    // back pops it.
    Show(std::make_shared<ui::ViewController>());
    std::shared_ptr<app::FieldEditorViewController> editor;
    if (kind == Kind::kEditting) {
      auto e = std::make_shared<app::CardEdittingViewController>("手机", "13800138000");
      // The callbacks hold the bare pointer, so the caller's Heard has to outlive every tap on the
      // editor.
      e->setCompleteOpertion([heard](const std::string& l, const std::string& v) { heard->saved = {{l, v}}; });
      e->didDeleteBtnPressed([heard](const std::string& a, const std::string& b) { heard->cleared = {{a, b}}; });
      editor = e;
    } else {
      auto e = std::make_shared<app::CardPackageEditingViewController>("手机", "13800138000");
      if (kind == Kind::kPackageEditing) {
        e->setCompleteOpertion([heard](const std::string& v) { heard->saved = {{v}}; });
        e->didDeleteOpertion([heard](const std::string& v) { heard->cleared = {{v}}; });
      }
      editor = e;
    }
    // The push is animated, so the screens must settle before a test looks up views or taps
    // buttons.
    nav->pushViewController(editor, true);
    Settle();
    return editor;
  }
};

TEST_F(FieldEditorTest, ShowsTheFieldWithTheKeyboardOpen) {
  Heard heard;
  auto editor = Open(Kind::kEditting, &heard);
  ASSERT_TRUE(editor->targetView);
  EXPECT_EQ(editor->targetView->frame(), platform::MakeRect(0, 64, 320, 50));
  EXPECT_EQ(editor->targetView->titleLabel.lock()->text(), "手机");
  auto field = editor->targetView->textField.lock();
  EXPECT_EQ(field->text(), "13800138000");
  EXPECT_TRUE(field->isFirstResponder());
  EXPECT_EQ(ui::FindViewsByTitle("修改名片").size(), 1u);
  EXPECT_EQ(ui::FindViewsByTitle("save").size(), 1u);
}

TEST_F(FieldEditorTest, SaveClearAndBack) {
  using V = std::vector<std::string>;
  // For saved and cleared, nullopt demands that the callback did not run at all.
  struct Case {
    Kind kind;
    Step step;
    std::optional<V> saved, cleared;
    bool stays;
    const char* field;  // the field's text afterwards
  };
  // Clear reports the emptied value and leaves the editor open; save reports the current value and
  // closes it. For kEditting, clear passes two empty strings, yet a save right after it still
  // passes the label: first {"", ""}, then {"手机", ""}.
  const Case kCases[] = {
      {Kind::kEditting, Step::kSave, V{"手机", "13800138000"}, std::nullopt, false, "13800138000"},
      {Kind::kEditting, Step::kEditThenSave, V{"手机", ""}, std::nullopt, false, ""},
      {Kind::kEditting, Step::kClear, std::nullopt, V{"", ""}, true, ""},
      {Kind::kEditting, Step::kClearThenSave, V{"手机", ""}, V{"", ""}, false, ""},
      {Kind::kEditting, Step::kBack, std::nullopt, std::nullopt, false, "13800138000"},
      {Kind::kPackageEditing, Step::kSave, V{"13800138000"}, std::nullopt, false, "13800138000"},
      {Kind::kPackageEditing, Step::kEditThenSave, V{""}, std::nullopt, false, ""},
      {Kind::kPackageEditing, Step::kClear, std::nullopt, V{""}, true, ""},
      {Kind::kPackageEditing, Step::kBack, std::nullopt, std::nullopt, false, "13800138000"},
      {Kind::kPackageEditingWithoutCallbacks, Step::kClear, std::nullopt, std::nullopt, true, ""},
      {Kind::kPackageEditingWithoutCallbacks, Step::kSave, std::nullopt, std::nullopt, false, "13800138000"},
  };
  for (const Case& c : kCases) {
    // Gives each row its own number in a failure message: kPackageEditing with kClear is 1 * 10 +
    // 2 = 12. This stays unique while there are fewer than ten steps.
    SCOPED_TRACE(static_cast<int>(c.kind) * 10 + static_cast<int>(c.step));
    Heard heard;
    auto editor = Open(c.kind, &heard);
    // The locked pointer keeps the field alive, so its text can still be read below after the
    // editor has left the stack.
    auto field = editor->targetView->textField.lock();
    switch (c.step) {
      case Step::kSave: Tap("save"); break;
      case Step::kEditThenSave:
        field->setText("");
        Tap("save");
        break;
      case Step::kClear: Tap("card_field_delete"); break;
      case Step::kClearThenSave:
        Tap("card_field_delete");
        Tap("save");
        break;
      case Step::kBack: Tap("return_back_normal"); break;
    }
    EXPECT_EQ(heard.saved, c.saved);
    EXPECT_EQ(heard.cleared, c.cleared);
    // Whether the editor stayed is read from the stack: it must still be the top screen after
    // clear, and no longer be it after save or back.
    EXPECT_EQ(nav->topViewController() == editor, c.stays);
    EXPECT_EQ(field->text(), c.field);
    // Takes this row's screens down before the next row opens its own.
    window->setRootViewController(nullptr);
    Clear();
  }
}

}  // namespace
}  // namespace apptest
