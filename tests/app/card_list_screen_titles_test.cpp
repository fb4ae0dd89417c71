// The service's card lists: each shows its title in the skeleton's title view
// and the menu button, and loads inside a navigation stack without trouble.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "app/service/card_lists.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/navigation_controller.h"
#include "tests/platform/ui_test_fixture.h"

namespace app {
namespace {

namespace ui = platform::ui;

class CardListScreenTitlesTest : public ui::UiTest {};

// The image shown by the last left bar item's button.
std::string LeftButtonImage(ui::ViewController& screen) {
  auto items = screen.navigationItem().leftBarButtonItems();
  if (items.size() != 2 || !items[0]->isFixedSpace() || items[0]->width != -15) return "";
  auto button = std::dynamic_pointer_cast<ui::Button>(items[1]->customView);
  return button ? button->displayedImageName() : "";
}

TEST_F(CardListScreenTitlesTest, EachShowsItsTitleAndLeftButton) {
  struct Case {
    std::function<ui::ViewControllerRef()> make;
    const char* className;
    const char* title;
    const char* leftImage;
  };
  const Case kCases[] = {
      {[] { return std::make_shared<CardManageViewController>(); }, "CardManageViewController", "名片管理",
       "icon_menu.png"},
      {[] { return std::make_shared<CardOfMineViewController>(); }, "CardOfMineViewController", "我的名片",
       "icon_menu.png"},
      {[] { return std::make_shared<CardSearchViewController>(); }, "CardSearchViewController", "全名片检索",
       "icon_menu.png"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.className);
    auto screen = c.make();
    auto nav = std::make_shared<ui::NavigationController>(screen);
    window->setRootViewController(nav);
    Advance(1);
    EXPECT_EQ(screen->className(), c.className);
    auto title = std::dynamic_pointer_cast<ui::Label>(screen->navigationItem().titleView());
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text(), c.title);
    EXPECT_EQ(title->frame().size, platform::MakeSize(100, 30));  // the bar centres it
    EXPECT_EQ(LeftButtonImage(*screen), c.leftImage);
    window->setRootViewController(nullptr);
  }
}

}  // namespace
}  // namespace app
