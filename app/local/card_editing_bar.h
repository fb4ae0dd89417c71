// The bar under a card's field list that holds "更新名片" while the card is
// being edited: its buttons and how it slides in and out with the list.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/button.h"
#include "platform/ui/table_view.h"
#include "platform/ui/view.h"

namespace app {

inline constexpr double kCardEditingBarHeight = 45;

// The bar itself: white, the full `width`, its top at `y` (the bottom of the
// host, so it starts hidden below the list).
std::shared_ptr<platform::ui::View> MakeCardEditingBar(double width, double y);

// A bar button: 40 high at (x, 0), 2-point corners, a light grey border and
// a black title.
std::shared_ptr<platform::ui::Button> MakeCardBarButton(const std::string& title, double x, double width);

// Brings `bar` to the front of `host` and slides it up by its height while
// `editing` (down when leaving), the table growing shorter by one row height
// as the bar comes in.
// REQUIRES: `table` and `bar` are subviews of `host`.
void SlideCardEditingBar(platform::ui::View& host, const std::shared_ptr<platform::ui::TableView>& table,
                         const std::shared_ptr<platform::ui::View>& bar, bool editing);

}  // namespace app
