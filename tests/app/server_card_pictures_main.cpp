// Draws the server card detail into a folder (docs/screens/ in the
// repository), the card coming from a fake card service on loopback:
//
//   server_card_pictures OUTDIR
//
// server-card-detail.png (view mode), server-card-editing.png (editing
// mode with its bar) and server-card-call-prompt.png (the call prompt of
// the mobile row).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/data/card_service_settings.h"
#include "app/data/http_transport.h"
#include "app/service/card_detail_view.h"
#include "platform/foundation/app_home.h"
#include "platform/foundation/base64.h"
#include "platform/foundation/image_codec.h"
#include "platform/foundation/main_loop.h"
#include "platform/foundation/user_defaults.h"
#include "platform/ui/alert_view.h"
#include "platform/ui/navigation_controller.h"
#include "platform/ui/popup_view.h"
#include "platform/ui/screen.h"
#include "platform/ui/screen_picture.h"
#include "platform/ui/screen_transition.h"
#include "platform/ui/script.h"
#include "platform/ui/window.h"
#include "tests/support/fake_card_service.h"

namespace ui = platform::ui;

namespace {

void Settle() {
  ui::SettleScreens(20);
  platform::MainLoop::main().advance(1);
  ui::SettleScreens(20);
}

// A card-like picture as Base64 JPEG: a light face, a band, dark text bars.
std::string CardPicture() {
  const int w = 400, h = 240;
  auto pixels = platform::PixelBuffer::Make(w, h, platform::PixelFormat::kRGBA8);
  for (int y = 0; y < h; ++y) {
    uint8_t* row = pixels.row(y);
    for (int x = 0; x < w; ++x) {
      uint8_t c[3] = {246, 244, 238};
      if (y < 50) c[0] = 30, c[1] = 90, c[2] = 160;
      const bool bar = (y >= 80 && y < 104 && x >= 30 && x < 190) || (y >= 130 && y < 142 && x >= 30 && x < 300) ||
                       (y >= 160 && y < 172 && x >= 30 && x < 260) || (y >= 190 && y < 202 && x >= 30 && x < 320);
      if (bar) c[0] = c[1] = c[2] = 60;
      row[4 * x] = c[0], row[4 * x + 1] = c[1], row[4 * x + 2] = c[2], row[4 * x + 3] = 255;
    }
  }
  auto image = platform::Image::Make(std::move(pixels));
  return platform::Base64Encode(platform::EncodeJpeg(image.get(), 0.85));
}

std::string CardReply() {
  nlohmann::json card = {
      {"Id", 5},
      {"Name", "王伟"},
      {"CompanyName", "星河科技有限公司"},
      {"Position", "总经理"},
      {"Mobilphone", "13912345678|13800138000"},
      {"Telephone", "010-62345678"},
      {"Email", "wang.wei@xinghe.example"},
      {"GroupName", "客户"},
      {"IndustryName", "信息技术"},
      {"AreaName", "北京"},
      {"Maintenanceuser", "7"},
      {"Createtime", "2015-03-10 12:00:00"},
      {"Base64Image", CardPicture()},
      {"CardidPlusattributeofcards",
       {{{"TagName", "级别"}, {"Tagid", 1}, {"OptionValue", "重要"}, {"Optionid", 11}}}},
  };
  return card.dump();
}

// Shows the detail of the card in a host screen and lets `drive` act on it.
bool Draw(const std::string& name, const std::filesystem::path& out, testsupport::FakeCardService& server,
          const std::function<void(app::CardDetailView&)>& drive) {
  std::string pattern = (std::filesystem::temp_directory_path() / "server-card-pictures-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return false;
  platform::SetHomeDirectory(pattern);
  platform::MainLoop::main().reset();
  ui::ResetScreenTransitions();
  ui::PopupView::resetAll();
  platform::UserDefaults::standard().setString(server.baseUrl(), app::kCardServiceBaseURLKey);

  const platform::Rect screen = ui::MainScreenBounds();
  auto window = std::make_shared<ui::Window>(screen);
  window->makeKeyAndVisible();
  auto host = std::make_shared<ui::ViewController>();
  host->title = "名片详情";
  window->setRootViewController(std::make_shared<ui::NavigationController>(host));
  Settle();
  app::CardModel record;
  record.Id = 5;
  auto view = app::CardDetailView::Make(
      platform::MakeRect(0, 64, screen.size.width, screen.size.height - 64), record);
  view->setBackgroundColor(platform::WhiteColor());
  view->parentViewController = host;
  host->view()->addSubview(view);
  server.waitForRequests(server.requestCount() + 1, 20);
  platform::MainLoop::main().runUntilAdvancing([] { return app::HttpTransport::shared().activeCount() == 0; }, 20);
  Settle();
  drive(*view);
  Settle();
  const bool ok = platform::WriteFileBytes(out / (name + ".png"), ui::ScreenPicturePng());

  ui::PopupView::resetAll();
  window->setRootViewController(nullptr);
  platform::SetHomeDirectory({});
  std::filesystem::remove_all(pattern);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: server_card_pictures OUTDIR\n");
    return 2;
  }
  const std::filesystem::path out = argv[1];
  std::filesystem::create_directories(out);
  platform::MainLoop::main().useVirtualClock(true);
  ui::AddSettleCheck([] { return app::HttpTransport::shared().activeCount() > 0; });
  ui::SetStatusBandInstalled(true);
  testsupport::FakeCardService server;
  server.setDefaultReply(testsupport::ScriptedReply::Json(CardReply()));
  const bool ok = Draw("server-card-detail", out, server, [](app::CardDetailView&) {}) &&
                  Draw("server-card-editing", out, server, [](app::CardDetailView& v) { v.setCardEditting(true); }) &&
                  Draw("server-card-call-prompt", out, server, [](app::CardDetailView& v) { v.callByNumber(3); });
  if (!ok) std::fprintf(stderr, "server_card_pictures: cannot write the pictures\n");
  return ok ? 0 : 1;
}
