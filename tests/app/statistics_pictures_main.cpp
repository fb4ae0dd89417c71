// Draws docs/screens/statistics-line.png and statistics-pie.png: the card
// statistics screen logged in, against a fake card service, with each
// chart's page rendered by headless Chromium (the browser harness) and
// shown in its web view.
//
//   statistics_pictures OUTDIR
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/data/card_service_settings.h"
#include "app/data/http_transport.h"
#include "app/service/card_statistics_view_controller.h"
#include "platform/foundation/app_home.h"
#include "platform/foundation/bundle.h"
#include "platform/foundation/date_time.h"
#include "platform/foundation/image_codec.h"
#include "platform/foundation/main_loop.h"
#include "platform/foundation/user_defaults.h"
#include "platform/ui/navigation_controller.h"
#include "platform/ui/screen.h"
#include "platform/ui/screen_picture.h"
#include "platform/ui/window.h"
#include "tests/support/browser.h"
#include "tests/support/fake_card_service.h"

namespace ui = platform::ui;
namespace fs = std::filesystem;

namespace {

const char kGrowthReply[] =
    R"([{"time":"2015-03-04","value":3},{"time":"2015-03-05","value":8},{"time":"2015-03-06","value":6},)"
    R"({"time":"2015-03-07","value":2},{"time":"2015-03-08","value":11},{"time":"2015-03-09","value":9},)"
    R"({"time":"2015-03-10","value":14}])";
const char kPieReply[] =
    R"([{"time":"IT","value":12},{"time":"金融","value":7},{"time":"制造","value":5},{"time":"教育","value":3}])";

bool Settled(size_t requests, testsupport::FakeCardService& fake) {
  if (!fake.waitForRequests(requests, 20)) return false;
  auto& loop = platform::MainLoop::main();
  bool done = loop.runUntilAdvancing([] { return app::HttpTransport::shared().activeCount() == 0; }, 20);
  loop.advance(1);
  return done;
}

// Renders the web view's page in the browser beside a copy of the chart
// templates and shows the picture in the view.
bool RenderPage(ui::WebView& web, const fs::path& work, const std::string& name) {
  fs::path page = work / "charts" / name;
  std::ofstream(page, std::ios::binary) << web.loadedHTML();
  fs::path png = work / (name + ".png");
  const platform::Size size = web.bounds().size;
  if (!testsupport::Screenshot(ui::FileURLForPath(page), static_cast<int>(size.width), static_cast<int>(size.height),
                               png, 2)) {
    return false;
  }
  platform::ImageRef picture = platform::ReadImageFile(png);
  if (!picture) return false;
  web.setPagePicture(picture->withScale(2, platform::ImageOrientation::kUp));
  return true;
}

bool WritePicture(const fs::path& file) {
  std::vector<uint8_t> png = ui::ScreenPicturePng();
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  return !png.empty() && out.good();
}

int Fail(const char* what) {
  std::fprintf(stderr, "statistics_pictures: %s\n", what);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return Fail("usage: statistics_pictures OUTDIR");
  if (testsupport::FindChromium().empty()) return Fail("Chromium is needed to render the charts");
  const fs::path out = argv[1];
  char pattern[] = "/tmp/statistics_pictures_XXXXXX";
  if (!mkdtemp(pattern)) return Fail("no temporary folder");
  const fs::path work = pattern;
  auto charts = platform::Bundle::mainBundle()->pathForResource("Lines", "html", "charts");
  if (!charts) return Fail("no chart templates");
  fs::copy(charts->parent_path(), work / "charts", fs::copy_options::recursive);
  platform::SetHomeDirectory(work / "home");

  setenv("TZ", "Asia/Shanghai", 1);
  platform::SetDefaultTimeZone("Asia/Shanghai");
  platform::SetFixedNow(1425960000);  // 2015-03-10 12:00:00
  platform::MainLoop::main().useVirtualClock(true);

  int status = 0;
  {
    testsupport::FakeCardService fake;
    fake.setHandler([](const testsupport::RecordedRequest& request) {
      bool pie = request.path.ends_with("GetCardPie");
      return testsupport::ScriptedReply::Json(pie ? kPieReply : kGrowthReply);
    });
    auto& defaults = platform::UserDefaults::standard();
    defaults.setString(fake.baseUrl(), app::kCardServiceBaseURLKey);
    defaults.setString("王伟", "username");
    defaults.setString("7", "userid");

    auto window = std::make_shared<ui::Window>(ui::MainScreenBounds());
    window->makeKeyAndVisible();
    auto screen = std::make_shared<app::CardStatisticsViewController>("CardStatisticsViewController", nullptr);
    window->setRootViewController(std::make_shared<ui::NavigationController>(screen));
    if (!Settled(1, fake)) {
      status = Fail("no growth reply");
    } else if (!RenderPage(*screen->contentView.lock(), work, "page-lines.html") ||
               !WritePicture(out / "statistics-line.png")) {
      status = Fail("could not draw the line chart");
    } else {
      screen->rightSideMenuButtonPressed();
      screen->menuPopover->selectRow(0);
      if (!Settled(2, fake)) {
        status = Fail("no pie reply");
      } else if (!RenderPage(*screen->pieChartWebView.lock(), work, "page-pie.html") ||
                 !WritePicture(out / "statistics-pie.png")) {
        status = Fail("could not draw the pie chart");
      }
    }
    window->setRootViewController(nullptr);
  }
  platform::MainLoop::main().reset();
  std::error_code ec;
  fs::remove_all(work, ec);
  return status;
}
