// Draws the pictures of the login, settings and upload screens into a
// folder (docs/screens/ in the repository), each in a fresh temporary home:
//
//   app_screen_pictures OUTDIR
//
// system-login.png, system-login-welcome.png, pop-login.png,
// login-prompt.png, system-settings.png, card-sync.png.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/data/db_operation.h"
#include "app/local/card_synchronize_view_controller.h"
#include "app/shell/login_defaults.h"
#include "app/shell/pop_login_view_controller.h"
#include "app/shell/system_login_view_controller.h"
#include "app/shell/system_setting_view_controller.h"
#include "app/shell/wifi_setting.h"
#include "platform/foundation/bitmap_context.h"
#include "platform/foundation/user_defaults.h"
#include "platform/ui/navigation_controller.h"
#include "platform/ui/window.h"
#include "tests/app/picture_fixture.h"

namespace ui = platform::ui;

namespace {

// One second on the main loop gives a transition or fade started by the previous step time to end.
// Stages that start another one after Show call this again.
void Settle() { platform::MainLoop::main().advance(1); }

// A window whose root is a navigation stack over `screen`.
struct Stage {
  // Show fills in both pointers. A default-made Stage has a null window, which Draw allows for
  // before it detaches the root.
  std::shared_ptr<ui::Window> window;
  std::shared_ptr<ui::NavigationController> nav;
};

// Builds the window first, makes it visible, then sets the stack as its root, so the screen
// appears in a window that is already shown. The returned Stage owns the window, so dropping it
// early would lose what is to be drawn.
Stage Show(const ui::ViewControllerRef& screen) {
  Stage stage;
  stage.window = std::make_shared<ui::Window>(platform::MakeRect(0, 0, 320, 568));
  stage.window->makeKeyAndVisible();
  stage.nav = std::make_shared<ui::NavigationController>(screen);
  stage.window->setRootViewController(stage.nav);
  Settle();
  return stage;
}

// Stores four cards; the first three with a small picture of a card.
void AddCards() {
  struct Card {
    const char* name;
    const char* title;
    const char* company;
    const char* pic;
    double r, g, b;
  };
  // An empty pic marks a card without a picture; its three colour values are then never read.
  const Card kCards[] = {
      {"王伟", "销售经理", "上海远景科技有限公司", "1700000000001", 0.20, 0.35, 0.60},
      {"李娜", "高级工程师", "北京华信数据有限公司", "1700000000002", 0.55, 0.20, 0.20},
      {"Zoe Chen", "Designer", "Lumen Studio Ltd.", "1700000000003", 0.15, 0.45, 0.30},
      {"张敏", "财务总监", "广州明德会计师事务所", "", 0, 0, 0},
  };
  for (const Card& c : kCards) {
    app::DBCard card;
    card.name = c.name;
    card.title = c.title;
    card.company = c.company;
    // Tests the first character, so "" skips both the file and pic_name, which stays unset for
    // that card.
    if (*c.pic) {
      card.pic_name = c.pic;
      // An opaque 400 x 240 bitmap at scale 1: a pale ground, a 60-high band in the card's own
      // colour, and three grey bars in place of text.
      auto context = platform::ImageContext::Begin({400, 240}, true, 1);
      context->fillRect(platform::MakeRect(0, 0, 400, 240), platform::MakeColor(0.97, 0.97, 0.95));
      context->fillRect(platform::MakeRect(0, 0, 400, 60), platform::MakeColor(c.r, c.g, c.b));
      context->fillRect(platform::MakeRect(30, 100, 180, 24), platform::MakeColor(0.2, 0.2, 0.2));
      context->fillRect(platform::MakeRect(30, 150, 260, 12), platform::MakeColor(0.5, 0.5, 0.5));
      context->fillRect(platform::MakeRect(30, 180, 220, 12), platform::MakeColor(0.5, 0.5, 0.5));
      // pic_name is stored without an extension while the file has one: "1700000000001" goes with
      // "1700000000001.jpg". The folder belongs to the current home, so this must run after Draw
      // has set that home up.
      platform::WriteFileBytes(platform::DocumentsDirectory() / (std::string(c.pic) + ".jpg"),
                               platform::EncodeJpeg(context->image().get(), 0.9));
    }
    app::DBOperation().InsertCard(card);
  }
}

// The name serves both as the picture's name for WritePicture and in the error message. The stage
// is a function rather than a ready Stage because its screens and stored data must be made inside
// the home that Draw creates.
struct Picture {
  const char* name;
  // Sets the screens up; returns what must live until the picture is taken.
  std::function<Stage()> stage;
};

const std::vector<Picture>& Pictures() {
  static const std::vector<Picture> pictures = {
      {"system-login", [] { return Show(std::make_shared<app::SystemLoginViewController>()); }},
      {"system-login-welcome",
       [] {
         // The login is stored before the screen is made, so the screen finds it from the start.
         app::LoginDefaults::store("wang", "42");
         return Show(std::make_shared<app::SystemLoginViewController>());
       }},
      {"pop-login",
       [] {
         // A plain controller serves as the root to present over. The presentation starts after
         // Show has settled, hence the second Settle.
         Stage stage = Show(std::make_shared<ui::ViewController>());
         stage.nav->presentViewController(std::make_shared<app::PopLoginViewController>(), true);
         Settle();
         return stage;
       }},
      {"system-settings",
       [] {
         app::SetWifiOnlyUpload(true);
         return Show(std::make_shared<app::SystemSettingViewController>());
       }},
      {"card-sync",
       [] {
         AddCards();
         auto screen = std::make_shared<app::CardSynchronizeViewController>();
         Stage stage = Show(screen);
         // Selects the first and third cards by calling the table's delegate method directly, with
         // no touch involved.
         for (int row : {0, 2}) screen->tableViewDidSelectRowAtIndexPath(*screen->tableView, {0, row});
         Settle();
         return stage;
       }},
      {"login-prompt",
       [] {
         AddCards();
         auto screen = std::make_shared<app::CardSynchronizeViewController>();
         Stage stage = Show(screen);
         // One card is selected before synchronize() is called, and this stage stores no login
         // beforehand, unlike system-login-welcome.
         screen->tableViewDidSelectRowAtIndexPath(*screen->tableView, {0, 1});
         screen->synchronize();
         Settle();
         return stage;
       }},
  };
  return pictures;
}

// The home is declared before the stage, so it is destroyed after it: the screens go while their
// home still exists. A home that is not ready ends the drawing before any screen is built.
bool Draw(const Picture& picture, const std::filesystem::path& out) {
  apppictures::PictureHome home("app-pictures");
  if (!home.ready()) return false;
  Stage stage = picture.stage();
  const bool ok = apppictures::WritePicture(out, picture.name);
  // Runs whether or not the picture was written; the result is kept in ok so that the screens are
  // detached either way.
  if (stage.window) stage.window->setRootViewController(nullptr);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  // Exit codes: 2 without an output folder, 1 at the first picture that fails, with the later ones
  // not attempted, and 0 when all are drawn.
  const std::optional<std::filesystem::path> out = apppictures::OutputFolder(argc, argv, "app_screen_pictures");
  if (!out) return 2;
  apppictures::StartPictures();
  for (const Picture& picture : Pictures()) {
    if (!Draw(picture, *out)) {
      std::fprintf(stderr, "app_screen_pictures: cannot draw %s\n", picture.name);
      return 1;
    }
  }
  return 0;
}
