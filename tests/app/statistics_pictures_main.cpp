// Draws docs/screens/statistics-line.png and statistics-pie.png: the card
// statistics screen logged in, against a fake card service, with each
// chart's page rendered by headless Chromium (the browser harness) and
// shown in its web view.
//
//   statistics_pictures OUTDIR
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/service/card_statistics_view_controller.h"
#include "platform/foundation/bundle.h"
#include "platform/foundation/date_time.h"
#include "tests/app/picture_fixture.h"
#include "tests/support/browser.h"

namespace ui = platform::ui;
namespace fs = std::filesystem;

namespace {

// Seven consecutive days of counts, the last one on the date the clock is fixed to in main.
const char kGrowthReply[] =
    R"([{"time":"2015-03-04","value":3},{"time":"2015-03-05","value":8},{"time":"2015-03-06","value":6},)"
    R"({"time":"2015-03-07","value":2},{"time":"2015-03-08","value":11},{"time":"2015-03-09","value":9},)"
    R"({"time":"2015-03-10","value":14}])";
// The pie reply uses the same two keys as the growth reply, so here "time" carries the name of a
// slice.
const char kPieReply[] =
    R"([{"time":"IT","value":12},{"time":"金融","value":7},{"time":"制造","value":5},{"time":"教育","value":3}])";

// Renders the web view's page in the browser beside a copy of the chart
// templates and shows the picture in the view.
bool RenderPage(ui::WebView& web, const fs::path& work, const std::string& name) {
  // The page goes into the copied templates folder, which main must have created first, because
  // opening an ofstream creates no directories.
  fs::path page = work / "charts" / name;
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the browser opens it.
  std::ofstream(page, std::ios::binary) << web.loadedHTML();
  fs::path png = work / (name + ".png");
  const platform::Size size = web.bounds().size;
  if (!testsupport::Screenshot(ui::FileURLForPath(page), static_cast<int>(size.width), static_cast<int>(size.height),
                               png, 2)) {
    return false;
  }
  platform::ImageRef picture = platform::ReadImageFile(png);
  if (!picture) return false;
  // At scale 2 the picture counts two pixels for each point, so a capture 640 pixels wide fills a
  // view 320 points wide.
  web.setPagePicture(picture->withScale(2, platform::ImageOrientation::kUp));
  return true;
}

int Fail(const std::string& what) { return apppictures::Fail("statistics_pictures", what); }

}  // namespace

int main(int argc, char** argv) {
  const std::optional<fs::path> out = apppictures::OutputFolder(argc, argv, "statistics_pictures");
  if (!out) return 2;
  if (testsupport::FindChromium().empty()) return Fail("Chromium is needed to render the charts");
  // The zone is set both in the process environment, which child processes inherit, and in the
  // platform layer. With it the fixed instant below, 04:00 UTC, reads as noon of the same day.
  setenv("TZ", "Asia/Shanghai", 1);
  platform::SetDefaultTimeZone("Asia/Shanghai");
  platform::SetFixedNow(1425960000);  // 2015-03-10 12:00:00
  apppictures::StartPictures();
  apppictures::PictureHome home("statistics_pictures");
  if (!home.ready()) return Fail("no temporary folder");
  const fs::path work = home.path();  // the chart pages and their pictures beside the home's folders
  // Lines.html only serves to locate the templates; its parent folder is what gets copied.
  auto charts = platform::Bundle::mainBundle()->pathForResource("Lines", "html", "charts");
  if (!charts) return Fail("no chart templates");
  fs::copy(charts->parent_path(), work / "charts", fs::copy_options::recursive);

  testsupport::FakeCardService fake;
  // One handler answers both charts by the end of the request path; a path that does not end in
  // GetCardPie gets the growth reply.
  fake.setHandler([](const testsupport::RecordedRequest& request) {
    bool pie = request.path.ends_with("GetCardPie");
    return testsupport::ScriptedReply::Json(pie ? kPieReply : kGrowthReply);
  });
  home.useCardService(fake);
  // The name and id stand for a logged-in user and have to be stored before the screen is shown,
  // since the growth request follows from showing it.
  auto& defaults = platform::UserDefaults::standard();
  defaults.setString("王伟", "username");
  defaults.setString("7", "userid");

  auto screen = std::make_shared<app::CardStatisticsViewController>("CardStatisticsViewController", nullptr);
  apppictures::PictureWindow shown(screen);
  if (!apppictures::AwaitReplies(fake, 1)) return Fail("no growth reply");
  // The picture is written only if the page was rendered; otherwise the || ends in the failure
  // branch.
  if (!RenderPage(*screen->contentView.lock(), work, "page-lines.html") ||
      !apppictures::WritePicture(*out, "statistics-line")) {
    return Fail("could not draw the line chart");
  }
  // The menu is opened first, then its row 0 is chosen, which leads to the pie request. The wait
  // below asks for 2 replies because the growth reply is still counted.
  screen->rightSideMenuButtonPressed();
  screen->menuPopover->selectRow(0);
  if (!apppictures::AwaitReplies(fake, 2)) return Fail("no pie reply");
  if (!RenderPage(*screen->pieChartWebView.lock(), work, "page-pie.html") ||
      !apppictures::WritePicture(*out, "statistics-pie")) {
    return Fail("could not draw the pie chart");
  }
  return 0;
}
