// Draws docs/screens/platform-navigation.png: four screens side by side, a
// navigation bar with a title view and items, an alert, an action sheet, and
// the side menu open.
//
//   navigation_picture OUT.png
#include <cstdio>
#include <fstream>
#include <memory>
#include <vector>

#include "platform/foundation/bitmap_context.h"
#include "platform/foundation/image_codec.h"
#include "platform/foundation/main_loop.h"
#include "platform/ui/action_sheet.h"
#include "platform/ui/alert_view.h"
#include "platform/ui/application.h"
#include "platform/ui/bar_item_view.h"
#include "platform/ui/navigation_controller.h"
#include "platform/ui/screen.h"
#include "platform/ui/screen_picture.h"
#include "platform/ui/side_menu.h"

namespace ui = platform::ui;
using platform::Color;
using platform::Font;
using platform::MakeColor;
using platform::MakeRect;

namespace {

// Channels come in as 0 to 255 and go out as 0 to 1. The divisor is 255.0 because integer division
// would turn each channel below 255 into 0; 64 gives about 0.25.
Color Rgb(int r, int g, int b) { return MakeColor(r / 255.0, g / 255.0, b / 255.0); }

// A list screen under a black translucent bar with a title view and items.
class CardsScreen : public ui::ViewController {
 public:
  void viewDidLoad() override {
    view()->setBackgroundColor(platform::WhiteColor());
    const char* names[] = {"王伟  经理", "李娜  工程师", "Zoe Chen  Designer", "张敏  销售总监", "刘洋  会计"};
    for (int i = 0; i < 5; ++i) {
      auto row = ui::MakeTextLabel(names[i], Font::SystemFont(16), platform::BlackColor());
      row->setTextAlignment(platform::TextAlignment::kLeft);
      // The view reaches up under the translucent bar, so rows start below the bar's bottom edge
      // at 64 (20 for the status band, 44 for the bar). Row 0 spans y 76 to 102, its separator
      // lies at 113, and row 1 starts at 126.
      row->setFrame(MakeRect(16, 64 + 12 + i * 50, 288, 26));
      view()->addSubview(row);
      auto line = std::make_shared<ui::View>(MakeRect(16, 64 + 49 + i * 50, 304, 0.5));
      line->setBackgroundColor(platform::MakeWhite(0.8));
      view()->addSubview(line);
    }
    auto title = ui::MakeTextLabel("本机名片", Font::BoldSystemFont(20), platform::WhiteColor());
    // The bar centres a title view by its width, so the x of 41 does not show: the title lands at
    // (320 - 100) / 2 = 110.
    title->setFrame(MakeRect(41, 0, 100, 30));
    navigationItem().setTitleView(title);
    auto menu = ui::MakeBarButton("菜单", nullptr, Font::SystemFont(15), platform::WhiteColor(), nullptr);
    menu->setFrame(MakeRect(0, 0, 30, 30));
    auto sort = ui::MakeBarButton("排序", nullptr, Font::SystemFont(15), platform::WhiteColor(), nullptr);
    sort->setFrame(MakeRect(0, 0, 35, 30));
    // Negative fixed spaces eat into the bar's 16 point side margins: the left button starts at 16
    // - 15 = 1, and the right one ends 16 - 10 = 6 points from the edge.
    navigationItem().setLeftBarButtonItems({ui::BarButtonItem::fixedSpace(-15), ui::BarButtonItem::withCustomView(menu)});
    navigationItem().setRightBarButtonItems({ui::BarButtonItem::fixedSpace(-10), ui::BarButtonItem::withCustomView(sort)});
  }
};

class MenuScreen : public ui::ViewController {
 public:
  void viewDidLoad() override {
    view()->setBackgroundColor(Rgb(64, 63, 63));
    auto header = std::make_shared<ui::View>(MakeRect(0, 20, 270, 45));
    header->setBackgroundColor(Rgb(40, 40, 40));
    auto title = ui::MakeTextLabel("功能列表", Font::BoldSystemFont(22), Rgb(225, 228, 227));
    title->setFrame(MakeRect(0, 10, 270, 26));
    header->addSubview(title);
    view()->addSubview(header);
    const char* rows[] = {"本机名片", "新增名片", "名片同步", "名片管理", "我的名片",
                          "全名片检索", "名片统计", "系统登陆", "系统设置"};
    for (int i = 0; i < 9; ++i) {
      auto row = ui::MakeTextLabel(rows[i], Font::BoldSystemFont(14), Rgb(225, 228, 227));
      row->setTextAlignment(platform::TextAlignment::kLeft);
      // The header ends at 20 + 45 = 65. Rows follow in steps of 44, the first at y 73 and the
      // ninth at 73 + 8 * 44 = 425.
      row->setFrame(MakeRect(70, 65 + 8 + i * 44, 160, 30));
      view()->addSubview(row);
    }
  }
};

// Moves the virtual clock, so no real second passes. One second outlasts the menu's 0.2 s slide,
// and each picture is taken after such a call so that it does not catch a screen half way.
void Settle() { platform::MainLoop::main().advance(1); }

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: navigation_picture OUT.png\n");
    return 2;
  }
  // Settle() relies on this: time has to be virtual before any screen starts an animation.
  platform::MainLoop::main().useVirtualClock(true);
  ui::SetStatusBandInstalled(true);
  auto window = std::make_shared<ui::Window>(ui::MainScreenBounds());
  auto cards = std::make_shared<CardsScreen>();
  auto nav = std::make_shared<ui::NavigationController>(cards);
  nav->navigationBar()->setBarTintColor(platform::BlackColor());
  nav->navigationBar()->setBarStyle(ui::BarStyle::kBlack);
  auto container = std::make_shared<ui::SideMenuContainerViewController>(nav, std::make_shared<MenuScreen>());
  window->setRootViewController(container);
  window->makeKeyAndVisible();
  ui::Application::shared().setStatusBarStyle(ui::StatusBarStyle::kLightContent);
  Settle();

  std::vector<platform::ImageRef> shots;
  shots.push_back(ui::ScreenPicture(1));
  auto alert = std::make_shared<ui::AlertView>("删除操作", "您确定要删除王伟吗?", std::weak_ptr<ui::AlertViewDelegate>(),
                                               "取消", std::vector<std::string>{"确认"});
  alert->show();
  Settle();
  shots.push_back(ui::ScreenPicture(1));
  // Closed without animation because the sheet opens straight after, with no Settle() in between;
  // a lingering alert would show up in the third picture.
  alert->dismissWithClickedButtonIndex(0, false);
  auto sheet = std::make_shared<ui::ActionSheet>("", std::weak_ptr<ui::ActionSheetDelegate>(), "取消操作", "删除分组",
                                                 std::vector<std::string>{"编辑分组"});
  sheet->showInView(cards->view());
  Settle();
  shots.push_back(ui::ScreenPicture(1));
  sheet->dismissWithClickedButtonIndex(2, false);
  container->toggleLeftSideMenuCompletion();
  Settle();
  shots.push_back(ui::ScreenPicture(1));

  const int gap = 16, w = 320, h = 568;
  // Four screens with a gap before, between and after them: 4 * 320 + 5 * 16 = 1360 wide and 568 +
  // 2 * 16 = 600 high.
  auto ctx = platform::BitmapContext::Create(4 * w + 5 * gap, h + 2 * gap);
  ctx->setFillColor(platform::MakeWhite(0.85));
  ctx->fillRect(MakeRect(0, 0, ctx->width(), ctx->height()));
  for (size_t i = 0; i < shots.size(); ++i) {
    // A missing picture ends the program before the output file is opened, so an earlier file at
    // that path is left as it was.
    if (!shots[i]) return 1;
    ctx->drawImage(MakeRect(gap + i * (w + gap), gap, w, h), shots[i].get());
  }
  auto image = ctx->makeImage();
  auto png = platform::EncodePng(image.get());
  std::ofstream out(argv[1], std::ios::binary);
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  return out ? 0 : 1;
}
