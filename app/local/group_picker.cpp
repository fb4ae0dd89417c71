#include "app/local/group_picker.h"

namespace app {

namespace ui = platform::ui;

namespace {
constexpr const char* kCellIdentifier = "cell";
}  // namespace

std::shared_ptr<GroupPicker> GroupPicker::Show(const platform::Rect& frame, std::vector<DBGroup> groups, Chosen chosen) {
  auto picker = std::make_shared<GroupPicker>();
  picker->groups_ = std::move(groups);
  picker->chosen_ = std::move(chosen);
  picker->popover = std::make_shared<ui::ListPopover>(frame);
  picker->popover->dataSource = picker;
  picker->popover->delegate = picker;
  picker->popover->listView()->setScrollEnabled(true);
  picker->popover->setTitle("请选择分组");
  picker->popover->show();
  return picker;
}

int GroupPicker::listPopoverNumberOfRowsInSection(ui::ListPopover& /*popover*/, int /*section*/) {
  return static_cast<int>(groups_.size());
}

ui::TableViewCellRef GroupPicker::listPopoverCellForIndexPath(ui::ListPopover& popover, const ui::IndexPath& indexPath) {
  auto cell = popover.listView()->dequeueReusableCell(kCellIdentifier);
  if (!cell) cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::kDefault, kCellIdentifier);
  const size_t row = static_cast<size_t>(indexPath.row);
  cell->textLabel()->setText(row < groups_.size() ? groups_[row].name.value_or("") : "");
  return cell;
}

double GroupPicker::listPopoverHeightForRowAtIndexPath(ui::ListPopover& /*popover*/, const ui::IndexPath& /*indexPath*/) {
  return 60;
}

void GroupPicker::listPopoverDidSelectIndexPath(ui::ListPopover& /*popover*/, const ui::IndexPath& indexPath) {
  const size_t row = static_cast<size_t>(indexPath.row);
  if (row < groups_.size() && chosen_) chosen_(groups_[row]);
}

}  // namespace app
