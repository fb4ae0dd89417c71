// Draws the pictures of the launched application into a folder
// (docs/screens/ in the repository), each from a fresh temporary home with
// a few stored cards and two groups:
//
//   package_pictures OUTDIR
//
// side-menu.png, card-package.png, card-package-by-name.png,
// group-actions.png, update-alert.png, card-detail.png,
// card-detail-editing.png, card-edit-field.png, recognize-result.png,
// option-picker.png, card-add.png. The release manifest comes from a
// fake server on loopback.
#include <functional>
#include <string>
#include <vector>

#include "app/data/db_operation.h"
#include "app/local/recognize_result_view_controller.h"
#include "app/shell/app_delegate.h"
#include "kit/recognize_dict.h"
#include "platform/foundation/image_named.h"
#include "platform/ui/application.h"
#include "platform/ui/side_menu.h"
#include "platform/ui/touch_input.h"
#include "tests/app/picture_fixture.h"

namespace ui = platform::ui;
using apppictures::Settle;

namespace {

// Writes a card-like picture named PICNAME.jpg into the documents folder.
void WriteCardPicture(const std::string& picName, uint8_t r, uint8_t g, uint8_t b) {
  // A fresh home may not have this folder yet, and the picture is written straight into it.
  std::filesystem::create_directories(platform::DocumentsDirectory());
  platform::WriteFileBytes(platform::DocumentsDirectory() / (picName + ".jpg"),
                           platform::EncodeJpeg(apppictures::CardLikePicture(r, g, b).get(), 0.85));
}

// An empty picName leaves pic_name unset instead of storing an empty name.
void AddCard(const std::string& name, const std::string& title, const std::string& company, const std::string& day,
             std::int64_t gid, const std::string& picName) {
  app::DBCard card;
  card.name = name;
  card.title = title;
  card.company = company;
  card.create_time = day;
  card.gid = gid;
  if (!picName.empty()) card.pic_name = picName;
  app::DBOperation().InsertCard(card);
}

// Two groups and five cards, three of them with pictures.
void SeedCards() {
  // The groups go in before the cards, and in this order, because the cards below refer to them by
  // gid 1 and 2. The card with gid 0 is in neither.
  app::DBOperation db;
  db.InsertGroup("客户");
  db.InsertGroup("同事");
  // These names must match the pic_name of the cards below, which leave out the .jpg that
  // WriteCardPicture adds.
  WriteCardPicture("1424995200000", 30, 90, 160);
  WriteCardPicture("1425254400000", 190, 60, 40);
  WriteCardPicture("1425254400001", 40, 130, 80);
  app::DBCard wang;
  wang.name = "王伟";
  wang.title = "总经理";
  wang.company = "星河科技有限公司";
  // Two numbers in one field, parted by '|'. The card-edit-field picture taps the title
  // "13912345678", so it depends on this second number being shown on its own.
  wang.mobile = "13800138000|13912345678";
  wang.job_tel = "010-62345678";
  wang.mail = "wang.wei@xinghe.example";
  wang.address = "北京市海淀区中关村大街1号";
  wang.create_time = "2015-02-28";
  wang.gid = 1;
  wang.pic_name = "1424995200000";
  app::DBOperation().InsertCard(wang);
  AddCard("李娜", "市场总监", "蓝海传媒", "2015-02-28", 2, "");
  AddCard("Zoe Chen", "Designer", "Northwind Studio", "2015-03-02", 1, "1425254400000");
  AddCard("张强", "工程师", "华南电子", "2015-03-02", 0, "1425254400001");
  AddCard("陈静", "会计", "立信会计师事务所", "2015-03-05", 2, "");
}

// Does nothing when no view has the title; the picture then shows the screen without the press.
void LongPressTitle(const std::string& title) {
  auto found = ui::FindViewsByTitle(title);
  if (found.empty()) return;
  const platform::Rect b = found.front()->bounds();
  // Presses the middle of the view. Its bounds are in its own coordinates, so the point is
  // converted before it is used as a touch position.
  ui::LongPressAt(found.front()->convertPointTo({platform::RectMidX(b), platform::RectMidY(b)}, nullptr), 1.0);
}

// Pushes a result screen holding a recognised card onto the centre stack.
void ShowRecognizedCard() {
  // Key 6 is inserted twice, so the result screen is drawn with two values of the same kind.
  auto dict = std::make_shared<kit::recognizeDict>();
  dict->insertRecognizedItem(0, "刘洋", std::nullopt);
  dict->insertRecognizedItem(6, "13800138000", std::nullopt);
  dict->insertRecognizedItem(6, "13912345678", std::nullopt);
  dict->insertRecognizedItem(7, "liu.yang@xinghe.example", std::nullopt);
  dict->insertRecognizedItem(9, "产品经理", std::nullopt);
  dict->insertRecognizedItem(10, "星河科技有限公司", std::nullopt);
  // Has to come before setCardImage, which loads this same file back.
  WriteCardPicture("recognized", 30, 90, 160);
  dict->setCardImage(platform::ImageWithContentsOfFile(platform::DocumentsDirectory() / "recognized.jpg"));
  dict->setUpsideDown(false);
  auto window = ui::KeyWindow();
  // Walks from the key window through the side menu to its centre stack. Each step gives null when
  // the one before is missing or of another type, and then nothing is pushed.
  auto menu = window ? std::dynamic_pointer_cast<ui::SideMenuContainerViewController>(window->rootViewController())
                     : nullptr;
  auto centre = menu ? std::dynamic_pointer_cast<ui::NavigationController>(menu->centerViewController()) : nullptr;
  if (!centre) return;
  auto screen = std::make_shared<app::RecognizeResultViewController>();
  centre->pushViewController(screen, false);
  screen->setRecognizedData(dict);
}

// One picture to draw: its file name without .png, the version the server offers, and the taps
// that lead to the screen.
struct Picture {
  const char* name;
  const char* manifestVersion;  // the published version ("1.0.0": the bundle's own, no offer)
  std::function<void()> drive;  // after launch, before the picture
};

// Built on the first call and kept for the whole run. Drives of several taps settle in between,
// because the next title can only be found once the screen it belongs to is up. The update alert
// needs no taps: its manifest offers 1.1.0, and the launch alone brings the alert up.
const std::vector<Picture>& Pictures() {
  static const std::vector<Picture> pictures = {
      {"side-menu", "1.0.0", [] { ui::TapTitle("icon_menu.png"); }},
      {"card-package", "1.0.0", [] {}},
      {"card-package-by-name", "1.0.0",
       [] {
         ui::TapTitle("icon_sort.png");
         Settle();
         ui::TapTitle("按姓名排序");
       }},
      {"group-actions", "1.0.0", [] { LongPressTitle("客户"); }},
      {"update-alert", "1.1.0", [] {}},
      {"card-detail", "1.0.0", [] { ui::TapTitle("王伟"); }},
      {"recognize-result", "1.0.0", [] { ShowRecognizedCard(); }},
      {"card-add", "1.0.0",
       [] {
         ui::TapTitle("icon_menu.png");
         Settle();
         ui::TapTitle("新增名片");
       }},
      {"option-picker", "1.0.0",
       [] {
         ShowRecognizedCard();
         Settle();
         ui::TapTitle("添加属性");
       }},
      {"card-detail-editing", "1.0.0",
       [] {
         ui::TapTitle("王伟");
         Settle();
         ui::TapTitle("icon_sort");
         Settle();
         ui::TapTitle("编辑名片");
       }},
      {"card-edit-field", "1.0.0",
       [] {
         ui::TapTitle("王伟");
         Settle();
         ui::TapTitle("icon_sort");
         Settle();
         ui::TapTitle("编辑名片");
         Settle();
         ui::TapTitle("13912345678");
       }},
  };
  return pictures;
}

// Draws one picture from start to end: home, server reply, cards, launch, taps, picture, teardown.
// False when the home could not be made or the picture could not be written.
bool Draw(const Picture& picture, const std::filesystem::path& out, testsupport::FakeCardService& server) {
  apppictures::PictureHome home("package-pictures");
  if (!home.ready()) return false;
  // A default reply rather than a queued one, so every request for the manifest gets it, however
  // many are sent. It replaces the one set for the previous picture.
  server.setDefaultReply(testsupport::ScriptedReply::WithType(
      200, "text/xml",
      std::string("<plist><dict><key>items</key><array><dict><key>assets</key><array/><key>metadata</key><dict>"
                  "<key>bundle-identifier</key><string>com.cardcapture.app</string><key>bundle-version</key>"
                  "<string>") +
          picture.manifestVersion + "</string></dict></dict></array></dict></plist>"));
  // Written after the home is made, so it lands in that home's defaults, and before the launch, so
  // the application finds the fake server's address.
  platform::UserDefaults::standard().setString(server.origin() + "/manifest.plist", app::kUpdateManifestURLKey);
  // The cards must be stored before the launch for the first screen to list them.
  SeedCards();

  auto delegate = std::make_shared<app::AppDelegate>();
  ui::Application::shared().launch(delegate);
  // Lets the first screen and the manifest's reply arrive before the taps look for titles.
  Settle();
  picture.drive();
  Settle();
  // The result is only kept here, so the teardown below runs even when writing failed.
  const bool ok = apppictures::WritePicture(out, picture.name);

  // Popups, screens and the application go while the home still exists; its folder is removed when
  // home leaves scope at the return. Without this, state would carry over into the next picture,
  // as all of them share one process.
  ui::PopupView::resetAll();
  delegate->window->setRootViewController(nullptr);
  ui::Application::shared().terminate();
  ui::Application::shared().reset();
  return ok;
}

}  // namespace

// Exits with 2 for wrong arguments, 1 at the first picture that fails, leaving the rest undrawn,
// and 0 when all are written.
int main(int argc, char** argv) {
  const std::optional<std::filesystem::path> out = apppictures::OutputFolder(argc, argv, "package_pictures");
  if (!out) return 2;
  // Needed once before the first Draw: it switches the main loop to the virtual clock that Settle
  // moves on by hand.
  apppictures::StartPictures();
  // One server serves the whole run and outlives each launched application.
  testsupport::FakeCardService server;
  for (const Picture& picture : Pictures()) {
    if (!Draw(picture, *out, server)) {
      std::fprintf(stderr, "package_pictures: cannot write %s.png\n", picture.name);
      return 1;
    }
  }
  return 0;
}
