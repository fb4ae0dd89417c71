/*
 * Feeds a list popover from its own list of texts and turns a tapped row into a callback with the
 * row's index. The group picker is a thin layer over this: it makes one text per group in the same
 * order, so the index leads straight back to the group.
 */
#include "app/local/group_picker.h"

namespace app {

namespace ui = platform::ui;

namespace {
constexpr const char* kGroupCellIdentifier = "cell";
}  // namespace

std::shared_ptr<ListPicker> ListPicker::Show(const platform::Rect& frame, const std::string& title,
                                             std::vector<std::string> texts, Chosen chosen) {
  auto picker = std::make_shared<ListPicker>();
  picker->texts_ = std::move(texts);
  picker->chosen_ = std::move(chosen);
  picker->popover = std::make_shared<ui::ListPopover>(frame);
  // Source, delegate and title are in place before show(), so the list finds its texts when it
  // first asks for rows.
  picker->popover->dataSource = picker;
  picker->popover->delegate = picker;
  picker->popover->listView()->setScrollEnabled(true);
  picker->popover->setTitle(title);
  picker->popover->show();
  return picker;
}

int ListPicker::listPopoverNumberOfRowsInSection(ui::ListPopover& /*popover*/, int /*section*/) {
  return static_cast<int>(texts_.size());
}

ui::TableViewCellRef ListPicker::listPopoverCellForIndexPath(ui::ListPopover& popover, const ui::IndexPath& indexPath) {
  auto cell = popover.listView()->dequeueReusableCell(kGroupCellIdentifier);
  if (!cell) cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::kDefault, kGroupCellIdentifier);
  const size_t row = static_cast<size_t>(indexPath.row);
  cell->textLabel()->setText(row < texts_.size() ? texts_[row] : "");
  return cell;
}

double ListPicker::listPopoverHeightForRowAtIndexPath(ui::ListPopover& /*popover*/, const ui::IndexPath& /*indexPath*/) {
  return 60;
}

void ListPicker::listPopoverDidSelectIndexPath(ui::ListPopover& /*popover*/, const ui::IndexPath& indexPath) {
  const size_t row = static_cast<size_t>(indexPath.row);
  if (row < texts_.size() && chosen_) chosen_(row);
}

std::shared_ptr<ListPicker> ShowGroupPicker(const platform::Rect& frame, const std::vector<DBGroup>& groups,
                                            std::function<void(const DBGroup& group)> chosen) {
  std::vector<std::string> names;
  // A group without a name still gets a row, with empty text; skipping it would shift the later
  // indexes.
  for (const DBGroup& group : groups) names.push_back(group.name.value_or(""));
  // The callback holds its own copy of the groups, so the caller's vector may change while the
  // picker shows. The index is in range because the picker checks it against the equally long list
  // of names.
  return ListPicker::Show(frame, "请选择分组", std::move(names), [groups, chosen = std::move(chosen)](size_t row) {
    if (chosen) chosen(groups[row]);
  });
}

}  // namespace app
