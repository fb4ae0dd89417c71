// CardShareListCell: a row of the sharing screen's list of colleagues, made
// from the layout "CardShareListCell" of the main bundle; one label,
// nameLabel, for a user's display name. The sharing screen registers it:
//   table->registerLayout("CardShareListCell", nullptr, kCardShareListCellIdentifier);
#pragma once

#include <memory>
#include <string>

#include "platform/ui/label.h"
#include "platform/ui/layout_owner.h"
#include "platform/ui/table_view_cell.h"

namespace app {

inline constexpr const char* kCardShareListCellIdentifier = "CardShareListCellIdentifier";

class CardShareListCell : public platform::ui::TableViewCell, public platform::ui::LayoutOwner {
 public:
  CardShareListCell() : platform::ui::TableViewCell(platform::ui::TableViewCellStyle::kDefault, kCardShareListCellIdentifier) {}
  std::string className() const override { return "CardShareListCell"; }

  void describeLayoutBindings(platform::ui::LayoutBinding& binding) override;

  std::weak_ptr<platform::ui::Label> nameLabel;
};

}  // namespace app
