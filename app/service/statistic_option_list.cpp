/*
 * Builds the picker as a window holding a dim layer and a box with a button for each shown text,
 * then stores it in the slot behind Current. A touch on the dim layer or on a row ends in Close,
 * which fades the window out and empties the slot. The touch handlers hold the window weakly,
 * because the window's own views hold the handlers.
 */
#include "app/service/statistic_option_list.h"

#include <algorithm>

#include "platform/foundation/color.h"
#include "platform/foundation/font.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/screen.h"
#include "platform/ui/touch_catcher.h"

namespace app {

namespace ui = platform::ui;

namespace {

constexpr double kRowHeight = 44;
constexpr size_t kMostRowsShown = 5;

// The picker showing; kept here until its fade-out ends.
ui::WindowRef& Current() {
  static ui::WindowRef window;
  return window;
}

// User interaction doubles as the "still open" flag: the first call turns it off, and a second
// call during the fade returns at once.
void Close(const ui::WindowRef& window) {
  if (!window || !window->isUserInteractionEnabled()) return;
  window->setUserInteractionEnabled(false);  // one close only
  ui::View::animate(kOptionListFadeSeconds, [window] { window->setAlpha(0); }, [window](bool) {
    window->setHidden(true);
    // Another picker may have taken the slot during the fade, so only the window still in it
    // empties it.
    if (Current() == window) Current().reset();
  });
}

}  // namespace

void StatisticOptionList::Show(std::vector<std::string> texts, int marked, Chosen chosen) {
  // The old picker vanishes without a fade, and its callback does not run.
  if (auto old = Current()) {
    old->setHidden(true);
    Current().reset();
  }
  platform::Rect screen = ui::MainScreenBounds();
  auto window = std::make_shared<ui::Window>(screen);
  window->setWindowLevel(ui::kWindowLevelNormal + 1);
  std::weak_ptr<ui::Window> weakWindow = window;

  auto dim = std::make_shared<ui::TouchCatcher>(window->bounds());
  dim->setBackgroundColor(platform::MakeWhite(0, 0.7));
  dim->onTap = [weakWindow] { Close(weakWindow.lock()); };
  window->addSubview(dim);

  // Two texts give a box of 44 * 2 + 10 = 98 points; eight texts are cut to five rows and 230
  // points.
  size_t shown = std::min(texts.size(), kMostRowsShown);
  double boxWidth = screen.size.width - 10, boxHeight = kRowHeight * shown + 10;
  auto box = std::make_shared<ui::View>(platform::MakeRect(5, (screen.size.height - boxHeight) / 2, boxWidth, boxHeight));
  box->setBackgroundColor(platform::WhiteColor());
  box->layer().setCornerRadius(4);
  box->layer().shadowOpacity = 0.5;
  window->addSubview(box);

  auto shared = std::make_shared<Chosen>(std::move(chosen));
  for (size_t i = 0; i < shown; ++i) {
    auto row = std::make_shared<ui::Button>(platform::MakeRect(0, 5 + kRowHeight * i, boxWidth, kRowHeight));
    row->setTitle(texts[i], ui::kControlStateNormal);
    row->setTitleColor(platform::BlackColor(), ui::kControlStateNormal);
    row->titleLabel().setFont(platform::Font::SystemFont(17));
    row->contentHorizontalAlignment = ui::ContentHorizontalAlignment::kLeft;
    row->contentEdgeInsets = {0, 15, 0, 40};
    int index = static_cast<int>(i);
    // The handler needs its own copy, since `texts` ends with this call.
    std::string text = texts[i];
    row->addAction([weakWindow, shared, index, text](ui::Control&) {
      auto window = weakWindow.lock();
      if (!window || !window->isUserInteractionEnabled()) return;
      // Runs before the close, so the callback may call Show itself; this window then fades while
      // the new one holds the slot.
      if (*shared) (*shared)(index, text);
      Close(window);
    }, ui::kControlEventTouchUpInside);
    box->addSubview(row);
    if (index == marked) {
      auto check = std::make_shared<ui::Label>(platform::MakeRect(boxWidth - 40, 5 + kRowHeight * i, 30, kRowHeight));
      check->setText("✓");
      check->setTextColor(platform::MakeColor(0, 0.48, 1));
      check->setFont(platform::Font::BoldSystemFont(20));
      // Lets a touch on the check mark reach the row button beneath it.
      check->setUserInteractionEnabled(false);
      box->addSubview(check);
    }
  }

  Current() = window;
  window->setAlpha(0);
  window->makeKeyAndVisible();
  ui::View::animate(kOptionListFadeSeconds, [window] { window->setAlpha(1); });
}

ui::WindowRef StatisticOptionList::CurrentWindow() { return Current(); }

}  // namespace app
