// The body the two one-field editors share: a pushed screen titled "修改名片"
// with a back button and a save button, holding the edit row CardChangeView
// (label and value) at (0, 64), 50 high. The value field takes the keyboard
// once the screen has appeared. Save hands the texts to the subclass, then
// pops; back only pops; the delete button empties the field, then tells the
// subclass (the editor stays: its caller pops it).
#pragma once

#include <memory>
#include <string>

#include "app/local/card_change_view.h"
#include "platform/ui/view_controller.h"

namespace app {

class FieldEditorViewController : public platform::ui::ViewController {
 public:
  // `name` is the field's label, `value` its text.
  FieldEditorViewController(std::string name, std::string value);

  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;

  // Save: saved(label, value), then pop, animated.
  void rightSideMenuButtonPressed();
  // Back: pop, animated; nothing is reported.
  void leftSideMenuButtonPressed();

  std::shared_ptr<CardChangeView> targetView;

 protected:
  virtual void saved(const std::string& label, const std::string& value) = 0;
  virtual void cleared() = 0;

 private:
  std::string name_, value_;
};

// CardEdittingViewController: the editor whose save callback receives the
// label and the value and whose clear callback receives two empty texts.
class CardEdittingViewController : public FieldEditorViewController {
 public:
  using Operation = std::function<void(const std::string& label, const std::string& value)>;
  CardEdittingViewController(std::string name, std::string value)
      : FieldEditorViewController(std::move(name), std::move(value)) {}
  std::string className() const override { return "CardEdittingViewController"; }

  void setCompleteOpertion(Operation block) { operationBlock = std::move(block); }
  void didDeleteBtnPressed(Operation block) { didDeleteBlock = std::move(block); }

  Operation operationBlock;
  Operation didDeleteBlock;

 protected:
  void saved(const std::string& label, const std::string& value) override {
    if (operationBlock) operationBlock(label, value);
  }
  void cleared() override {
    if (didDeleteBlock) didDeleteBlock("", "");
  }
};

}  // namespace app
