/*
 * Ties the layout's label outlet to the cell's nameLabel reference.
 */
#include "app/local/card_share_list_cell.h"

namespace app {

void CardShareListCell::describeLayoutBindings(platform::ui::LayoutBinding& binding) {
  binding.outlet("nameLabel", &nameLabel);
}

}  // namespace app
