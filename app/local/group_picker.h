// The group picker of the card screens: a list popover titled "请选择分组"
// with one 60-point row per stored group; choosing one reports it.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "app/data/db_records.h"
#include "platform/ui/list_popover.h"

namespace app {

class GroupPicker : public platform::ui::ListPopoverDataSource,
                    public platform::ui::ListPopoverDelegate,
                    public std::enable_shared_from_this<GroupPicker> {
 public:
  using Chosen = std::function<void(const DBGroup& group)>;
  // Shows the picker at `frame` (screen points). The caller keeps the
  // returned picker while it shows.
  static std::shared_ptr<GroupPicker> Show(const platform::Rect& frame, std::vector<DBGroup> groups, Chosen chosen);

  int listPopoverNumberOfRowsInSection(platform::ui::ListPopover& popover, int section) override;
  platform::ui::TableViewCellRef listPopoverCellForIndexPath(platform::ui::ListPopover& popover,
                                                             const platform::ui::IndexPath& indexPath) override;
  double listPopoverHeightForRowAtIndexPath(platform::ui::ListPopover& popover,
                                            const platform::ui::IndexPath& indexPath) override;
  void listPopoverDidSelectIndexPath(platform::ui::ListPopover& popover,
                                     const platform::ui::IndexPath& indexPath) override;

  std::shared_ptr<platform::ui::ListPopover> popover;

 private:
  std::vector<DBGroup> groups_;
  Chosen chosen_;
};

}  // namespace app
