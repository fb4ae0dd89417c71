/*
 * Builds the bar and its buttons hidden below a card's list, and moves bar and list together when
 * editing starts or ends. The slide works from the current frames, so calls must alternate between
 * entering and leaving editing.
 */
#include "app/local/card_editing_bar.h"

#include "platform/foundation/color.h"

namespace app {

namespace ui = platform::ui;

std::shared_ptr<ui::View> MakeCardEditingBar(double width, double y) {
  auto bar = std::make_shared<ui::View>(platform::MakeRect(0, y, width, kCardEditingBarHeight));
  bar->setBackgroundColor(platform::WhiteColor());
  return bar;
}

std::shared_ptr<ui::Button> MakeCardBarButton(const std::string& title, double x, double width) {
  auto button = std::make_shared<ui::Button>(platform::MakeRect(x, 0, width, 40));
  button->layer().setCornerRadius(2);
  button->layer().setBorderWidth(0.5);
  button->layer().setBorderColor(platform::LightGrayColor());
  button->setTitle(title, ui::kControlStateNormal);
  button->setTitleColor(platform::BlackColor(), ui::kControlStateNormal);
  return button;
}

void SlideCardEditingBar(ui::View& host, const std::shared_ptr<ui::TableView>& table,
                         const std::shared_ptr<ui::View>& bar, bool editing) {
  host.bringSubviewToFront(bar.get());
  // y grows downwards, so entering editing subtracts: a bar at y 500 goes to 455 and a table 300
  // high shrinks to 256. Leaving adds the same amounts back.
  const double sign = editing ? -1 : 1;
  ui::View::animate(0.2, [table, bar, sign] {
    platform::Rect t = table->frame();
    t.size.height += sign * 44;
    table->setFrame(t);
    platform::Rect b = bar->frame();
    b.origin.y += sign * kCardEditingBarHeight;
    bar->setFrame(b);
  });
}

}  // namespace app
