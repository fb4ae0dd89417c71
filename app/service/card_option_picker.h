// The option list the server card detail opens for groups, industries,
// regions and tags: a modal picker of texts over the whole screen with no
// row marked. `chosen` receives the chosen row's index; closing the picker
// without a choice calls nothing.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace app {

void ShowCardOptionPicker(const std::vector<std::string>& texts, std::function<void(int row)> chosen);

}  // namespace app
