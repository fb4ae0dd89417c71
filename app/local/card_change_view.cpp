/*
 * Connects the edit row's label, field and delete button to its layout, and on delete empties the
 * field and then runs the block handed to didDeleteOperation.
 */
#include "app/local/card_change_view.h"

#include "platform/ui/layout_registry.h"

namespace app {

namespace ui = platform::ui;

void CardChangeView::RegisterLayoutClass() {
  static bool done = false;
  if (done) return;
  done = true;
  ui::RegisterLayoutClass("CardChangeView", [] { return std::make_shared<CardChangeView>(); });
}

void CardChangeView::clearContent() {
  if (auto field = textField.lock()) field->setText("");
  // The block runs even when the field is gone.
  if (deleteBlock_) deleteBlock_();
}

void CardChangeView::describeLayoutBindings(ui::LayoutBinding& binding) {
  binding.outlet("titleLabel", &titleLabel);
  binding.outlet("textField", &textField);
  binding.outlet("deleteButton", &deleteButton);
  binding.action("clearContent:", [this](ui::View*) { clearContent(); });
}

}  // namespace app
