// Draws the activity screens' pictures against a fake card service:
//
//   activity_pictures OUTDIR
//
// activity-list.png (a card's activities on a host screen), activity-new.png
// (the editor for a new activity), activity-type-chooser.png (its type
// chooser) and activity-change.png (the editor for a listed activity).
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/service/activity_manage_view.h"
#include "app/service/create_activity_view_controller.h"
#include "app/shell/screen_skeleton.h"
#include "platform/foundation/date_time.h"
#include "platform/ui/navigation_bar.h"
#include "tests/app/picture_fixture.h"

namespace ui = platform::ui;
namespace fs = std::filesystem;
using apppictures::Settle;

namespace {

// The adjacent literals join into one JSON text. The first entry is the one opened for the change
// picture, and the third has empty content.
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

// Puts the tool's name on the message; main returns the result as its exit code.
int Fail(const std::string& what) { return apppictures::Fail("activity_pictures", what); }

}  // namespace

// Walks one session through the four screens in order, each picture starting from the state the
// last one left. It returns 2 without an output folder and 0 once all four are written.
int main(int argc, char** argv) {
  const std::optional<fs::path> out = apppictures::OutputFolder(argc, argv, "activity_pictures");
  if (!out) return 2;
  // Sets the zone for both the C library and the platform's own date code. With the fixed clock,
  // times in the pictures do not depend on the machine or the day.
  setenv("TZ", "Asia/Shanghai", 1);
  platform::SetDefaultTimeZone("Asia/Shanghai");
  platform::SetFixedNow(1425960000);  // 2015-03-10 12:00:00
  apppictures::StartPictures();
  apppictures::PictureHome home("activity_pictures");
  if (!home.ready()) return Fail("no temporary folder");

  testsupport::FakeCardService fake;
  // Answers by the end of the request path. A method other than the two lists gets a plain
  // success, so no request is left without a reply.
  fake.setHandler([](const testsupport::RecordedRequest& request) {
    if (request.path.ends_with("GetContactByCard")) return testsupport::ScriptedReply::Json(kActivities);
    if (request.path.ends_with("GetActivitytypeList")) return testsupport::ScriptedReply::Json(kTypes);
    return testsupport::ScriptedReply::Json(R"({"Info":"操作成功","Result":1})");
  });
  // Comes before any screen is made, so that the first request already goes to the fake.
  home.useCardService(fake);

  // The host stands for the card management screen: the application's bar.
  auto host = std::make_shared<ui::ViewController>();
  apppictures::PictureWindow shown(host);
  app::ApplyScreenSkeleton(*host, "联系活动");
  shown.nav->navigationBar()->setBarTintColor(platform::BlackColor());
  shown.nav->navigationBar()->setTranslucent(true);
  Settle();
  const platform::Rect bounds = host->view()->bounds();
  // Starts 64 points down and is that much shorter, so it ends at the host's bottom edge: a host
  // 568 high gives a list 504 high.
  auto list = app::ActivityManageView::initWithFrame(
      platform::MakeRect(0, 64, bounds.size.width, bounds.size.height - 64));
  list->parentViewController = host;
  host->view()->addSubview(list);
  list->configSourceDataWithCardId("12");
  // Lets the reply arrive and the rows appear before the picture is taken.
  Settle();
  if (!apppictures::WritePicture(*out, "activity-list")) return Fail("could not write activity-list.png");

  auto editor = app::CreateActivityViewController::initWithNibName("CreateActivityViewController", nullptr);
  // Id 0 marks a new activity, in contrast to the listed one opened at the end.
  editor->contactactivity.Id = 0;
  editor->contactactivity.Cardid = 12;
  shown.nav->pushViewController(editor, true);
  Settle();
  // Filled in only after the push has settled, when the editor's text view can be expected to
  // exist.
  if (auto text = editor->contentTextView.lock()) text->setText("与王总约定下周三到公司面谈合同细节。");
  if (!apppictures::WritePicture(*out, "activity-new")) return Fail("could not write activity-new.png");

  editor->chooseActivityType();
  Settle();
  if (!apppictures::WritePicture(*out, "activity-type-chooser")) {
    return Fail("could not write activity-type-chooser.png");
  }
  // Closes the type chooser so that it does not show in the last picture.
  editor->removeCurrentWindow();
  Settle();

  // Goes back to the list, which must be on top again before a row opens the next editor.
  shown.nav->popViewControllerAnimated(false);
  Settle();
  // Calls the selection handler directly instead of sending a touch. Row 0 is the activity with Id
  // 31.
  list->tableViewDidSelectRowAtIndexPath(*list->contentTableView, {0, 0});
  Settle();
  if (!apppictures::WritePicture(*out, "activity-change")) return Fail("could not write activity-change.png");
  return 0;
}
