// StatisticOptionList: the statistics screen's picker of a few texts, modal
// over the whole screen in a window of its own: black at alpha 0.7 behind a
// white box the screen's width minus 10 points wide and 44 points a row
// (at most 5 shown) plus 10 high, fading in and out over 0.2 seconds, with
// a check mark on one row. Touching a row runs the callback with the row's
// index and text, then the picker fades out; a touch outside the box closes
// it without a choice. (The least picker the screen needs; it takes the
// shape of the application's shared option list.)
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/window.h"

namespace app {

inline constexpr double kOptionListFadeSeconds = 0.2;

class StatisticOptionList {
 public:
  using Chosen = std::function<void(int index, const std::string& text)>;

  // Shows the picker of `texts` with the check mark on `marked` (-1: none);
  // a picker already showing is replaced.
  static void Show(std::vector<std::string> texts, int marked, Chosen chosen);
  // The picker's window while it shows or fades out; nullptr otherwise.
  static platform::ui::WindowRef CurrentWindow();
};

}  // namespace app
