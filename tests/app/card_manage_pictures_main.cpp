// Draws the card management detail and sharing pictures against a fake card
// service:
//
//   card_manage_pictures OUTDIR
//
// card-manage-detail.png (the details tab), card-manage-menu.png (its menu
// open) and card-share.png (the sharing screen with two rows ticked).
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "app/data/card_service_settings.h"
#include "app/data/http_transport.h"
#include "app/service/card_manage_detail_view_controller.h"
#include "app/service/card_share_view_controller.h"
#include "platform/foundation/app_home.h"
#include "platform/foundation/image_codec.h"
#include "platform/foundation/json.h"
#include "platform/foundation/main_loop.h"
#include "platform/foundation/user_defaults.h"
#include "platform/ui/navigation_bar.h"
#include "platform/ui/navigation_controller.h"
#include "platform/ui/screen.h"
#include "platform/ui/screen_picture.h"
#include "platform/ui/script.h"
#include "platform/ui/window.h"
#include "tests/support/fake_card_service.h"

namespace ui = platform::ui;
namespace fs = std::filesystem;

namespace {

const char kUsers[] = R"([{"Id":5,"Word":"李娜"},{"Id":7,"Word":"张敏"},{"Id":9,"Word":"刘洋"},{"Id":11,"Word":"陈静"}])";

std::string CardReply() {
  nlohmann::json card = {{"Id", 12},
                         {"Name", "王伟"},
                         {"CompanyName", "星河科技有限公司"},
                         {"Position", "总经理"},
                         {"Mobilphone", "13912345678"},
                         {"Telephone", "010-62345678"},
                         {"Email", "wang.wei@xinghe.example"},
                         {"GroupName", "客户"},
                         {"IndustryName", "信息技术"},
                         {"AreaName", "北京"},
                         {"Maintenanceuser", "7"},
                         {"Createtime", "2015-03-10 12:00:00"}};
  return card.dump();
}

// Lets requests end and screens settle.
void Settle() {
  auto& loop = platform::MainLoop::main();
  loop.runUntilAdvancing([] { return app::HttpTransport::shared().activeCount() == 0; }, 20);
  ui::SettleScreens(20);
  loop.advance(1);
  ui::SettleScreens(20);
}

int Fail(const char* what) {
  std::fprintf(stderr, "card_manage_pictures: %s\n", what);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return Fail("usage: card_manage_pictures OUTDIR");
  const fs::path out = argv[1];
  fs::create_directories(out);
  char pattern[] = "/tmp/card_manage_pictures_XXXXXX";
  if (!mkdtemp(pattern)) return Fail("no temporary folder");
  platform::SetHomeDirectory(pattern);
  platform::MainLoop::main().useVirtualClock(true);
  ui::SetStatusBandInstalled(true);

  int status = 0;
  {
    testsupport::FakeCardService fake;
    const std::string card = CardReply();
    fake.setHandler([card](const testsupport::RecordedRequest& request) {
      if (request.path.ends_with("GetBusinessCardById")) return testsupport::ScriptedReply::Json(card);
      if (request.path.ends_with("GetUser")) return testsupport::ScriptedReply::Json(kUsers);
      return testsupport::ScriptedReply::Json("{}");
    });
    platform::UserDefaults::standard().setString(fake.baseUrl(), app::kCardServiceBaseURLKey);

    auto window = std::make_shared<ui::Window>(ui::MainScreenBounds());
    window->makeKeyAndVisible();
    auto root = std::make_shared<ui::ViewController>();
    auto nav = std::make_shared<ui::NavigationController>(root);
    nav->navigationBar()->setBarTintColor(platform::BlackColor());
    nav->navigationBar()->setTranslucent(true);
    window->setRootViewController(nav);
    Settle();

    app::CardModel record;
    record.Id = 12;
    record.Name = "王伟";
    auto screen = app::CardManageDetailViewController::initWithFrame(ui::MainScreenBounds(), record);
    nav->pushViewController(screen, false);
    Settle();
    if (!platform::WriteFileBytes(out / "card-manage-detail.png", ui::ScreenPicturePng())) {
      status = Fail("could not write card-manage-detail.png");
    }
    screen->rightSideMenuButtonPressed();
    Settle();
    if (!platform::WriteFileBytes(out / "card-manage-menu.png", ui::ScreenPicturePng())) {
      status = Fail("could not write card-manage-menu.png");
    }
    screen->rightSideMenuButtonPressed();
    Settle();

    screen->openShare();
    Settle();
    auto share = std::dynamic_pointer_cast<app::CardShareViewController>(nav->topViewController());
    if (!share) return Fail("the sharing screen did not open");
    if (auto table = share->tableView.lock()) {
      share->tableViewDidSelectRowAtIndexPath(*table, {0, 0});
      share->tableViewDidSelectRowAtIndexPath(*table, {0, 2});
    }
    Settle();
    if (!platform::WriteFileBytes(out / "card-share.png", ui::ScreenPicturePng())) {
      status = Fail("could not write card-share.png");
    }
    window->setRootViewController(nullptr);
  }
  platform::MainLoop::main().reset();
  std::error_code ec;
  fs::remove_all(pattern, ec);
  return status;
}
