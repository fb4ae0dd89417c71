/*
 * Runs the one-row editing screen. Loading the view builds the bar buttons and takes the edit row
 * from a layout, the appearance step gives its field the keyboard, and the buttons or the row's
 * delete action report back to the subclass. The row refers to its label and field weakly, so they
 * are looked up again at each use. Save reads the texts from these views; name_ and value_ only
 * supply the starting texts.
 */
#include "app/local/field_editor_view_controller.h"

#include "app/shell/screen_skeleton.h"
#include "platform/ui/layout_registry.h"
#include "platform/ui/navigation_controller.h"
#include "platform/ui/screen.h"

namespace app {

namespace ui = platform::ui;

FieldEditorViewController::FieldEditorViewController(std::string name, std::string value)
    : name_(std::move(name)), value_(std::move(value)) {}

void FieldEditorViewController::viewDidLoad() {
  view()->setFrame(ui::MainScreenBounds());
  view()->setBackgroundColor(platform::LightGrayColor());
  navigationItem().setTitleView(MakeTitleLabel("修改名片"));
  // Weak, because this screen owns the buttons and the row, and strong captures in their callbacks
  // would keep it alive.
  std::weak_ptr<FieldEditorViewController> weak =
      std::static_pointer_cast<FieldEditorViewController>(shared_from_this());
  auto back = MakeImageBarButton("return_back_normal", 30, [weak] {
    if (auto me = weak.lock()) me->leftSideMenuButtonPressed();
  }, "return_back_pressed");
  auto save = MakeImageBarButton("save", 35, [weak] {
    if (auto me = weak.lock()) me->rightSideMenuButtonPressed();
  });
  navigationItem().setLeftBarButtonItems({ui::BarButtonItem::fixedSpace(-15), back});
  navigationItem().setRightBarButtonItems({ui::BarButtonItem::fixedSpace(-10), save});

  // Registered before LoadLayout, so that the loader can create the row as a CardChangeView and
  // the cast below succeeds.
  CardChangeView::RegisterLayoutClass();
  auto objects = ui::LoadLayout("CardChangeView", nullptr, this);
  targetView = objects.empty() ? nullptr : std::dynamic_pointer_cast<CardChangeView>(objects.front());
  if (!targetView) return;  // the layout is missing: an empty screen
  targetView->setFrame(platform::MakeRect(0, 64, view()->bounds().size.width, 50));
  targetView->didDeleteOperation([weak] {
    if (auto me = weak.lock()) me->cleared();
  });
  view()->addSubview(targetView);
  if (auto label = targetView->titleLabel.lock()) label->setText(name_);
  if (auto field = targetView->textField.lock()) field->setText(value_);
}

void FieldEditorViewController::viewDidAppear(bool /*animated*/) {
  if (!targetView) return;
  if (auto field = targetView->textField.lock()) field->becomeFirstResponder();
}

void FieldEditorViewController::rightSideMenuButtonPressed() {
  std::string label, value;
  if (targetView) {
    if (auto l = targetView->titleLabel.lock()) label = l->text();
    if (auto f = targetView->textField.lock()) value = f->text();
  }
  // Reported before the pop, while the screen is still on the navigation stack.
  saved(label, value);
  if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

void FieldEditorViewController::leftSideMenuButtonPressed() {
  if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

}  // namespace app
