// Draws the card management detail and sharing pictures against a fake card
// service:
//
//   card_manage_pictures OUTDIR
//
// card-manage-detail.png (the details tab), card-manage-menu.png (its menu
// open) and card-share.png (the sharing screen with two rows ticked).
#include <filesystem>
#include <memory>
#include <string>

#include "app/service/card_manage_detail_view_controller.h"
#include "app/service/card_share_view_controller.h"
#include "platform/foundation/json.h"
#include "platform/ui/navigation_bar.h"
#include "tests/app/picture_fixture.h"

namespace ui = platform::ui;
namespace fs = std::filesystem;
using apppictures::Settle;

namespace {

const char kUsers[] = R"([{"Id":5,"Word":"李娜"},{"Id":7,"Word":"张敏"},{"Id":9,"Word":"刘洋"},{"Id":11,"Word":"陈静"}])";

// Id 12 is the id that main puts in its record, and Maintenanceuser "7" is the Id of 张敏 in kUsers,
// though here it is a string and there a number. A change to either id has to be made on both
// sides.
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

int Fail(const std::string& what) { return apppictures::Fail("card_manage_pictures", what); }

}  // namespace

int main(int argc, char** argv) {
  const std::optional<fs::path> out = apppictures::OutputFolder(argc, argv, "card_manage_pictures");
  if (!out) return 2;
  apppictures::StartPictures();
  apppictures::PictureHome home("card_manage_pictures");
  if (!home.ready()) return Fail("no temporary folder");

  testsupport::FakeCardService fake;
  const std::string card = CardReply();
  // The lambda holds its own copy of the card text. Only the end of the path is compared, so
  // whatever precedes the method name does not matter, and any other call gets an empty but valid
  // JSON object.
  fake.setHandler([card](const testsupport::RecordedRequest& request) {
    if (request.path.ends_with("GetBusinessCardById")) return testsupport::ScriptedReply::Json(card);
    if (request.path.ends_with("GetUser")) return testsupport::ScriptedReply::Json(kUsers);
    return testsupport::ScriptedReply::Json("{}");
  });
  home.useCardService(fake);

  // Declared after home and fake, so it is destroyed before both of them. The plain root
  // controller gives the detail screen something to be pushed onto.
  apppictures::PictureWindow shown(std::make_shared<ui::ViewController>());
  shown.nav->navigationBar()->setBarTintColor(platform::BlackColor());
  shown.nav->navigationBar()->setTranslucent(true);
  Settle();

  // Only the id and name are given here; position, phone numbers and the rest exist only in
  // CardReply.
  app::CardModel record;
  record.Id = 12;
  record.Name = "王伟";
  auto screen = app::CardManageDetailViewController::initWithFrame(ui::MainScreenBounds(), record);
  shown.nav->pushViewController(screen, false);
  Settle();
  if (!apppictures::WritePicture(*out, "card-manage-detail")) return Fail("could not write card-manage-detail.png");
  screen->rightSideMenuButtonPressed();
  Settle();
  if (!apppictures::WritePicture(*out, "card-manage-menu")) return Fail("could not write card-manage-menu.png");
  // The same method closes the menu it opened above, so the menu is gone before the sharing screen
  // opens.
  screen->rightSideMenuButtonPressed();
  Settle();

  screen->openShare();
  Settle();
  // openShare hands nothing back here, so the new screen is taken from the top of the stack. The
  // cast gives null if any other kind of screen is there, including the detail screen itself.
  auto share = std::dynamic_pointer_cast<app::CardShareViewController>(shown.nav->topViewController());
  if (!share) return Fail("the sharing screen did not open");
  if (auto table = share->tableView.lock()) {
    // Rows 0 and 2 are chosen so that the unticked row 1 lies between two ticked ones in the
    // picture.
    share->tableViewDidSelectRowAtIndexPath(*table, {0, 0});
    share->tableViewDidSelectRowAtIndexPath(*table, {0, 2});
  }
  Settle();
  if (!apppictures::WritePicture(*out, "card-share")) return Fail("could not write card-share.png");
  return 0;
}
