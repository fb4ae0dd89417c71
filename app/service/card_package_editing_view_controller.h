// CardPackageEditingViewController: the one-field editor whose save callback
// receives the value alone and whose delete callback receives "".
#pragma once

#include <functional>
#include <string>

#include "app/local/field_editor_view_controller.h"

namespace app {

// Adapts FieldEditorViewController's two hooks to replaceable callbacks. Whoever opens the editor
// sets them before the user saves or deletes, and setting one again replaces the earlier one.
class CardPackageEditingViewController : public FieldEditorViewController {
 public:
  using Operation = std::function<void(const std::string& value)>;
  CardPackageEditingViewController(std::string name, std::string value)
      : FieldEditorViewController(std::move(name), std::move(value)) {}
  std::string className() const override { return "CardPackageEditingViewController"; }

  void setCompleteOpertion(Operation block) { operationBlock = std::move(block); }
  void didDeleteOpertion(Operation block) { didDeleteBlock = std::move(block); }

  Operation operationBlock;
  Operation didDeleteBlock;

 protected:
  // The label is dropped, so a caller editing several fields must remember in its callback which
  // one was opened. With no callback set, the value goes nowhere.
  void saved(const std::string& /*label*/, const std::string& value) override {
    if (operationBlock) operationBlock(value);
  }
  void cleared() override {
    if (didDeleteBlock) didDeleteBlock("");
  }
};

}  // namespace app
