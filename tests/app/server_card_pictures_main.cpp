// Draws the server card detail into a folder (docs/screens/ in the
// repository), the card coming from a fake card service on loopback:
//
//   server_card_pictures OUTDIR
//
// server-card-detail.png (view mode), server-card-editing.png (editing
// mode with its bar) and server-card-call-prompt.png (the call prompt of
// the mobile row).
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/service/card_detail_view.h"
#include "platform/foundation/base64.h"
#include "tests/app/picture_fixture.h"

namespace ui = platform::ui;
using apppictures::Settle;

namespace {

// A card-like picture as Base64 JPEG.
std::string CardPicture() {
  return platform::Base64Encode(platform::EncodeJpeg(apppictures::CardLikePicture(30, 90, 160).get(), 0.85));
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
  apppictures::PictureHome home("server-card-pictures");
  if (!home.ready()) return false;
  home.useCardService(server);

  auto host = std::make_shared<ui::ViewController>();
  host->title = "名片详情";
  apppictures::PictureWindow shown(host);
  Settle();
  const platform::Rect screen = ui::MainScreenBounds();
  app::CardModel record;
  record.Id = 5;
  auto view = app::CardDetailView::Make(
      platform::MakeRect(0, 64, screen.size.width, screen.size.height - 64), record);
  view->setBackgroundColor(platform::WhiteColor());
  view->parentViewController = host;
  host->view()->addSubview(view);
  if (!apppictures::AwaitReplies(server, 1)) return false;
  drive(*view);
  Settle();
  return apppictures::WritePicture(out, name);
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<std::filesystem::path> out = apppictures::OutputFolder(argc, argv, "server_card_pictures");
  if (!out) return 2;
  apppictures::StartPictures();
  testsupport::FakeCardService server;
  server.setDefaultReply(testsupport::ScriptedReply::Json(CardReply()));
  const bool ok = Draw("server-card-detail", *out, server, [](app::CardDetailView&) {}) &&
                  Draw("server-card-editing", *out, server, [](app::CardDetailView& v) { v.setCardEditting(true); }) &&
                  Draw("server-card-call-prompt", *out, server, [](app::CardDetailView& v) { v.callByNumber(3); });
  if (!ok) std::fprintf(stderr, "server_card_pictures: cannot write the pictures\n");
  return ok ? 0 : 1;
}
