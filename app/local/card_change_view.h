// CardChangeView: the edit row of the one-field editors, made from the
// layout "CardChangeView": the field's label, a one-line text field and a
// delete button that empties the field.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/layout_owner.h"
#include "platform/ui/text_field.h"
#include "platform/ui/view.h"

namespace app {

class CardChangeView : public platform::ui::View, public platform::ui::LayoutOwner {
 public:
  std::string className() const override { return "CardChangeView"; }

  // Makes the layout class known (once).
  static void RegisterLayoutClass();

  // The delete button's action: empties the text field, then runs deleteBlock.
  void clearContent();
  void didDeleteOperation(std::function<void()> block) { deleteBlock_ = std::move(block); }

  void describeLayoutBindings(platform::ui::LayoutBinding& binding) override;

  std::weak_ptr<platform::ui::Label> titleLabel;
  std::weak_ptr<platform::ui::TextField> textField;
  std::weak_ptr<platform::ui::Button> deleteButton;

 private:
  std::function<void()> deleteBlock_;
};

}  // namespace app
