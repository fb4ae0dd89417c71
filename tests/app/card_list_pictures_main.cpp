// Draws the server card lists into a folder (docs/screens/ in the
// repository), the cards coming from a fake card service on loopback:
//
//   card_list_pictures OUTDIR
//
// card-search-list.png (all cards), card-manage-list.png (management rows
// with positions), card-search-login-alert.png (the login prompt while
// nobody is logged in) and card-search-detail.png (a row's detail screen).
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/service/card_lists.h"
#include "app/shell/login_defaults.h"
#include "tests/app/picture_fixture.h"

namespace ui = platform::ui;
using apppictures::AwaitReplies;
using apppictures::Settle;

namespace {

// Reads three parallel arrays at the same index, so they must stay equally long and match the loop
// bound. For i = 3 the card gets Id 4, 刘洋, an empty position, the date 2015-03-13 and closeness 90
// - 21 = 69.
nlohmann::json Cards() {
  const char* names[] = {"王伟", "李娜", "张敏", "刘洋", "陈静", "杨帆", "赵磊", "黄丽"};
  const char* companies[] = {"星河科技有限公司", "华远贸易公司", "东方设计工作室", "北辰物流集团",
                             "青松教育科技",     "海川金融服务", "远航软件有限公司", "明光医疗器械"};
  const char* positions[] = {"总经理", "销售总监", "设计师", "", "项目经理", "客户经理", "工程师", "采购主管"};
  nlohmann::json items = nlohmann::json::array();
  for (int i = 0; i < 8; ++i) {
    // The phone number and the date are joined from text, so i must stay a single digit; here the
    // days run from 10 to 17 and closeness falls from 90 to 41.
    items.push_back({{"Id", i + 1},
                     {"Name", names[i]},
                     {"CompanyName", companies[i]},
                     {"Position", positions[i]},
                     {"Mobilphone", "1391234567" + std::to_string(i)},
                     {"Createtime", "2015-03-" + std::to_string(10 + i) + " 09:30:00"},
                     {"CloseValue", std::to_string(90 - i * 7)}});
  }
  return items;
}

// Picks the reply by the last segment of the request path. The page number is not looked at, so a
// request for a later page would get the same eight cards again.
testsupport::ScriptedReply Answer(const testsupport::RecordedRequest& request) {
  std::string method = request.path.substr(request.path.rfind('/') + 1);
  if (method == "GetCard") {
    // The total must equal the number of cards from Cards(), so that this one page counts as the
    // whole result.
    nlohmann::json page = {{"Items", Cards()}, {"TotalItemCount", 8}};
    return testsupport::ScriptedReply::Json(page.dump());
  }
  if (method == "GetBusinessCardById") {
    // The reply is the first card plus three more fields, whatever Id was asked. That fits the
    // detail picture, which opens row 0.
    nlohmann::json card = Cards()[0];
    card.update({{"GroupName", "客户"}, {"IndustryName", "信息技术"}, {"AreaName", "北京"}});
    return testsupport::ScriptedReply::Json(card.dump());
  }
  return testsupport::ScriptedReply::Json("{}");
}

// Shows `screen` as the root of a navigation stack and lets `drive` act.
bool Draw(const std::string& name, const std::filesystem::path& out, testsupport::FakeCardService& server,
          bool loggedIn, const std::shared_ptr<app::CardListViewController>& screen,
          const std::function<bool(app::CardListViewController&, ui::NavigationController&)>& drive) {
  apppictures::PictureHome home("card-list-pictures");
  if (!home.ready()) return false;
  home.useCardService(server);
  if (loggedIn) app::LoginDefaults::store("王伟", "7");

  apppictures::PictureWindow shown(screen);
  Settle();
  // A list without a login shows its prompt and sends no request, so there is no reply to wait
  // for.
  if (loggedIn && !AwaitReplies(server, 1)) return false;
  if (!drive(*screen, *shown.nav)) return false;
  Settle();
  return apppictures::WritePicture(out, name);
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<std::filesystem::path> out = apppictures::OutputFolder(argc, argv, "card_list_pictures");
  if (!out) return 2;
  apppictures::StartPictures();
  testsupport::FakeCardService server;
  server.setHandler(Answer);
  auto nothing = [](app::CardListViewController&, ui::NavigationController&) { return true; };
  // The chain stops at the first picture that fails, leaving the later ones undrawn, and the
  // program then returns 1; a missing output folder returns 2.
  const bool ok =
      Draw("card-search-list", *out, server, true, std::make_shared<app::CardSearchViewController>(), nothing) &&
      Draw("card-manage-list", *out, server, true, std::make_shared<app::CardManageViewController>(), nothing) &&
      Draw("card-search-login-alert", *out, server, false, std::make_shared<app::CardSearchViewController>(),
           nothing) &&
      Draw("card-search-detail", *out, server, true, std::make_shared<app::CardSearchViewController>(),
           [&server](app::CardListViewController& list, ui::NavigationController&) {
             list.tableViewDidSelectRowAtIndexPath(*list._tableView, {0, 0});
             Settle();
             // Two replies are expected here: the list's page and then the card of the opened row.
             return AwaitReplies(server, 2);
           });
  if (!ok) std::fprintf(stderr, "card_list_pictures: cannot write the pictures\n");
  return ok ? 0 : 1;
}
