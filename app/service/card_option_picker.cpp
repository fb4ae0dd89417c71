/*
 * Narrows CustomOptionView's selection callback to the row index, dropping the text and the last
 * argument. An empty `chosen` is accepted, and the choice is then ignored.
 */
#include "app/service/card_option_picker.h"

#include "app/local/custom_option_view.h"

namespace app {

void ShowCardOptionPicker(const std::vector<std::string>& texts, std::function<void(int row)> chosen) {
  auto picker = CustomOptionView::initWithParams(texts, -1);
  picker->didSelectIndexPath([chosen = std::move(chosen)](const platform::ui::IndexPath& indexPath,
                                                          const std::string&, int) {
    if (chosen) chosen(indexPath.row);
  });
}

}  // namespace app
