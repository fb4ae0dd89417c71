// Draws the activity screens' pictures against a fake card service:
//
//   activity_pictures OUTDIR
//
// activity-list.png (a card's activities on a host screen), activity-new.png
// (the editor for a new activity), activity-type-chooser.png (its type
// chooser) and activity-change.png (the editor for a listed activity).
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "app/data/card_service_settings.h"
#include "app/data/http_transport.h"
#include "app/service/activity_manage_view.h"
#include "app/service/create_activity_view_controller.h"
#include "app/shell/screen_skeleton.h"
#include "platform/foundation/app_home.h"
#include "platform/foundation/date_time.h"
#include "platform/foundation/image_codec.h"
#include "platform/foundation/main_loop.h"
#include "platform/foundation/user_defaults.h"
#include "platform/ui/navigation_bar.h"
#include "platform/ui/navigation_controller.h"
#include "platform/ui/screen.h"
#include "platform/ui/screen_picture.h"
#include "platform/ui/screen_transition.h"
#include "platform/ui/script.h"
#include "platform/ui/window.h"
#include "tests/support/fake_card_service.h"

namespace ui = platform::ui;
namespace fs = std::filesystem;

namespace {

const char kActivities[] =
    R"({"Items":[)"
    R"({"Id":31,"Activitytype":3,"ActivitypeName":"电话拜访","Activitytime":"2015-03-09 16:20:00",)"
    R"("Content":"与王总电话沟通报价，下周再约面谈。","Cardid":12},)"
    R"({"Id":29,"Activitytype":5,"ActivitypeName":"上门拜访","Activitytime":"2015-03-05 10:00:00",)"
    R"("Content":"到公司介绍新产品。","Cardid":12},)"
    R"({"Id":27,"Activitytype":8,"ActivitypeName":"商务宴请","Activitytime":"2015-02-26 19:30:00",)"
    R"("Content":"","Cardid":12},)"
    R"({"Id":22,"Activitytype":3,"ActivitypeName":"电话拜访","Activitytime":"2015-02-15 09:10:00",)"
    R"("Content":"首次联系。","Cardid":12}]})";
const char kTypes[] =
    R"([{"Id":3,"Name":"电话拜访"},{"Id":5,"Name":"上门拜访"},{"Id":8,"Name":"商务宴请"},{"Id":9,"Name":"会议"}])";

// Lets requests end and screens settle.
void Settle() {
  auto& loop = platform::MainLoop::main();
  loop.runUntilAdvancing([] { return app::HttpTransport::shared().activeCount() == 0; }, 20);
  ui::SettleScreens(20);
  loop.advance(1);
  ui::SettleScreens(20);
}

bool Write(const fs::path& file) {
  return platform::WriteFileBytes(file, ui::ScreenPicturePng());
}

int Fail(const char* what) {
  std::fprintf(stderr, "activity_pictures: %s\n", what);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return Fail("usage: activity_pictures OUTDIR");
  const fs::path out = argv[1];
  fs::create_directories(out);
  char pattern[] = "/tmp/activity_pictures_XXXXXX";
  if (!mkdtemp(pattern)) return Fail("no temporary folder");
  platform::SetHomeDirectory(pattern);
  setenv("TZ", "Asia/Shanghai", 1);
  platform::SetDefaultTimeZone("Asia/Shanghai");
  platform::SetFixedNow(1425960000);  // 2015-03-10 12:00:00
  platform::MainLoop::main().useVirtualClock(true);
  ui::SetStatusBandInstalled(true);

  int status = 0;
  {
    testsupport::FakeCardService fake;
    fake.setHandler([](const testsupport::RecordedRequest& request) {
      if (request.path.ends_with("GetContactByCard")) return testsupport::ScriptedReply::Json(kActivities);
      if (request.path.ends_with("GetActivitytypeList")) return testsupport::ScriptedReply::Json(kTypes);
      return testsupport::ScriptedReply::Json(R"({"Info":"操作成功","Result":1})");
    });
    platform::UserDefaults::standard().setString(fake.baseUrl(), app::kCardServiceBaseURLKey);

    auto window = std::make_shared<ui::Window>(ui::MainScreenBounds());
    window->makeKeyAndVisible();
    // The host stands for the card management screen: the application's bar.
    auto host = std::make_shared<ui::ViewController>();
    auto nav = std::make_shared<ui::NavigationController>(host);
    window->setRootViewController(nav);
    app::ApplyScreenSkeleton(*host, "联系活动");
    nav->navigationBar()->setBarTintColor(platform::BlackColor());
    nav->navigationBar()->setTranslucent(true);
    Settle();
    const platform::Rect bounds = host->view()->bounds();
    auto list = app::ActivityManageView::initWithFrame(
        platform::MakeRect(0, 64, bounds.size.width, bounds.size.height - 64));
    list->parentViewController = host;
    host->view()->addSubview(list);
    list->configSourceDataWithCardId("12");
    Settle();
    if (!Write(out / "activity-list.png")) status = Fail("could not write activity-list.png");

    auto editor = app::CreateActivityViewController::initWithNibName("CreateActivityViewController", nullptr);
    editor->contactactivity.Id = 0;
    editor->contactactivity.Cardid = 12;
    nav->pushViewController(editor, true);
    Settle();
    if (auto text = editor->contentTextView.lock()) text->setText("与王总约定下周三到公司面谈合同细节。");
    if (!Write(out / "activity-new.png")) status = Fail("could not write activity-new.png");

    editor->chooseActivityType();
    Settle();
    if (!Write(out / "activity-type-chooser.png")) status = Fail("could not write activity-type-chooser.png");
    editor->removeCurrentWindow();
    Settle();

    nav->popViewControllerAnimated(false);
    Settle();
    list->tableViewDidSelectRowAtIndexPath(*list->contentTableView, {0, 0});
    Settle();
    if (!Write(out / "activity-change.png")) status = Fail("could not write activity-change.png");
    window->setRootViewController(nullptr);
  }
  platform::MainLoop::main().reset();
  std::error_code ec;
  fs::remove_all(pattern, ec);
  return status;
}
