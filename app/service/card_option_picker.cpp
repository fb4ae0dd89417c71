#include "app/service/card_option_picker.h"

#include "app/service/statistic_option_list.h"

namespace app {

void ShowCardOptionPicker(const std::vector<std::string>& texts, std::function<void(int row)> chosen) {
  StatisticOptionList::Show(texts, -1, [chosen = std::move(chosen)](int index, const std::string&) {
    if (chosen) chosen(index);
  });
}

}  // namespace app
