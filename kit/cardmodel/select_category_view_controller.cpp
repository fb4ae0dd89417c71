/*
 * Lists category titles in a table and reports the tapped one to one of two weakly held delegates.
 * The move delegate is tried first, for a tap as well as for the back button; the add delegate is
 * asked only when there is no live move delegate. Delegates say through their takes... methods
 * which calls they accept, and these are checked before the calls are made. The list and the
 * selected index are read as the table asks for cells.
 */
#include "kit/cardmodel/select_category_view_controller.h"

#include "kit/add_title_view.h"
#include "kit/cardmodel/edit_view_controller.h"
#include "kit/global_resource.h"
#include "kit/kit_resources.h"
#include "kit/kit_text_checks.h"
#include "kit/kit_view_factories.h"
#include "platform/ui/navigation_controller.h"
#include "platform/ui/screen.h"

namespace kit {

namespace ui = platform::ui;

void selectcategoryViewController::setDelegateAndTitle(std::weak_ptr<getSelectItem> delegate, const std::string& title) {
  delegate_ = std::move(delegate);
  this->title = title;
}

void selectcategoryViewController::setAddnewItemDelegate(std::weak_ptr<itemEdit> delegate) {
  addnewItemDelegate_ = std::move(delegate);
  title = RecognizeText("Add");
}

void selectcategoryViewController::viewDidLoad() {
  commonUIBaseViewController::viewDidLoad();
  // Needs the controller to be owned by a shared_ptr already. The button's action holds it weakly,
  // so the bar item does not keep the screen alive.
  std::weak_ptr<selectcategoryViewController> weak =
      std::static_pointer_cast<selectcategoryViewController>(shared_from_this());
  AddTitleView::setleftBarButtonItem(*this, std::nullopt, "back_normal", "back_highlight", [weak] {
    if (auto s = weak.lock()) s->back();
  });
  const platform::Rect b = view()->bounds();
  // The height comes from the screen, not from the view: 480 points give a table of 416.
  tableView_ = std::make_shared<ui::TableView>(
      platform::Rect{b.origin, {b.size.width, ui::MainScreenBounds().size.height - 20 - 44}}, ui::TableViewStyle::kGrouped);
  tableView_->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(weak.lock()));
  tableView_->dataSource = std::static_pointer_cast<ui::TableViewDataSource>(weak.lock());
  tableView_->setBackgroundColor(platform::ClearColor());
  view()->addSubview(tableView_);
  // Index 0 puts the picture behind the table, whose clear background lets it show through.
  view()->insertSubview(globalFunction::getDefaultBackgroundImageView(view()->bounds()), 0);
}

int selectcategoryViewController::tableViewNumberOfRowsInSection(ui::TableView& /*table*/, int /*section*/) {
  return static_cast<int>(categoryList_.size());
}

ui::TableViewCellRef selectcategoryViewController::tableViewCellForRowAtIndexPath(ui::TableView& table,
                                                                                  const ui::IndexPath& indexPath) {
  ui::TableViewCellRef cell = table.dequeueReusableCell("Cell");
  if (!cell) cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::kDefault, "Cell");
  const size_t row = static_cast<size_t>(indexPath.row);
  // A reused cell still carries another row's text and checkmark, so both are set on every call,
  // even when there is nothing to show.
  cell->textLabel()->setText(row < categoryList_.size() ? categoryList_[row] : std::string());
  // The default index of -1 matches no row, so no checkmark appears.
  cell->setAccessoryType(indexPath.row == currentSelectIndex_ ? ui::TableViewCellAccessoryType::kCheckmark
                                                              : ui::TableViewCellAccessoryType::kNone);
  return cell;
}

void selectcategoryViewController::tableViewDidSelectRowAtIndexPath(ui::TableView& table,
                                                                    const ui::IndexPath& indexPath) {
  const size_t row = static_cast<size_t>(indexPath.row);
  // A negative row turns into a huge size_t and is refused here as well.
  if (row >= categoryList_.size()) return;
  // A copy, so the title stays valid even if a delegate call replaces the list.
  const std::string chosen = categoryList_[row];
  if (auto d = delegate()) {
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
    if (auto cell = table.cellForRowAtIndexPath(indexPath)) cell->setAccessoryType(ui::TableViewCellAccessoryType::kCheckmark);
    // Skips an index that is unset or outside the list, and the tapped row itself, which would
    // lose the checkmark it has just been given. The old row may also have no cell at the moment,
    // hence the null test.
    if (currentSelectIndex_ >= 0 && currentSelectIndex_ < static_cast<int>(categoryList_.size()) &&
        currentSelectIndex_ != indexPath.row) {
      if (auto old = table.cellForRowAtIndexPath({0, currentSelectIndex_})) {
        old->setAccessoryType(ui::TableViewCellAccessoryType::kNone);
      }
    }
    if (d->takesSendSelectItem()) d->sendSelectItem(chosen);
    return;
  }
  auto add = addnewItemDelegate();
  // Checked before the edit screen is built, since nobody else would take it.
  if (!add || !add->takesOnSelectCategoryControllerBack()) return;
  auto screen = editViewController::Make();
  // The category is the title's position in the shared category array, not the tapped row, so the
  // list shown here may have a different order or leave titles out.
  const int32_t category =
      static_cast<int32_t>(globalFunction::getStringPosition(chosen, globalResource::shareInstance()->categoryArray()));
  screen->setEditItem(nullptr, category, -1);
  screen->setDelegate(addnewItemDelegate_);
  add->onSelectCategoryControllerBack(screen);
}

// In the move use the pop happens whether or not the delegate wants to hear of the cancel. In the
// add use nothing is popped here: the delegate gets cancelAction and then, if it takes it, a null
// screen in place of an edit screen.
void selectcategoryViewController::back() {
  if (auto d = delegate()) {
    if (d->takesCancelSelect()) d->cancelSelect();
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
    return;
  }
  auto add = addnewItemDelegate();
  if (!add || !add->takesCancelAction()) return;
  add->cancelAction();
  if (add->takesOnSelectCategoryControllerBack()) add->onSelectCategoryControllerBack(nullptr);
}

}  // namespace kit
