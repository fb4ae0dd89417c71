// The list pickers of the card screens: a list popover with a title and one
// 60-point row per text; choosing a row reports its index. The group picker
// is one titled "请选择分组" over the stored groups.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/data/db_records.h"
#include "platform/ui/list_popover.h"

namespace app {

class ListPicker : public platform::ui::ListPopoverDataSource,
                   public platform::ui::ListPopoverDelegate,
                   public std::enable_shared_from_this<ListPicker> {
 public:
  using Chosen = std::function<void(size_t index)>;
  // Shows the picker at `frame` (screen points), scrolling. The caller keeps
  // the returned picker while it shows.
  static std::shared_ptr<ListPicker> Show(const platform::Rect& frame, const std::string& title,
                                          std::vector<std::string> texts, Chosen chosen);

  int listPopoverNumberOfRowsInSection(platform::ui::ListPopover& popover, int section) override;
  platform::ui::TableViewCellRef listPopoverCellForIndexPath(platform::ui::ListPopover& popover,
                                                             const platform::ui::IndexPath& indexPath) override;
  double listPopoverHeightForRowAtIndexPath(platform::ui::ListPopover& popover,
                                            const platform::ui::IndexPath& indexPath) override;
  void listPopoverDidSelectIndexPath(platform::ui::ListPopover& popover,
                                     const platform::ui::IndexPath& indexPath) override;

  std::shared_ptr<platform::ui::ListPopover> popover;

 private:
  std::vector<std::string> texts_;
  Chosen chosen_;
};

// The group picker: "请选择分组" over `groups`; `chosen` gets the picked group.
std::shared_ptr<ListPicker> ShowGroupPicker(const platform::Rect& frame, const std::vector<DBGroup>& groups,
                                            std::function<void(const DBGroup& group)> chosen);

}  // namespace app
