// A fixture for the server card lists: the application screen fixture with
// the fake card service answering "GetCard" from a function of the request
// (pages of numbered cards by default) and every other method with "{}".
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/service/card_lists.h"
#include "app/shell/login_defaults.h"
#include "platform/foundation/debug_log.h"
#include "platform/ui/load_more_footer.h"
#include "platform/ui/progress_hud.h"
#include "tests/app/app_screen_fixture.h"

namespace apptest {

// A "GetCard" page of `count` cards numbered from `first` ("卡1", "公司1"...),
// with `total` matching cards.
inline std::string CardPage(int first, int count, long total) {
  std::string items;
  for (int i = first; i < first + count; ++i) {
    if (!items.empty()) items += ",";
    items += R"({"Id":)" + std::to_string(i) + R"(,"Name":"卡)" + std::to_string(i) + R"(","CompanyName":"公司)" +
             std::to_string(i) + R"(","Createtime":"2015-03-0)" + std::to_string(i % 9 + 1) +
             R"(","CloseValue":"85"})";
  }
  return R"({"Items":[)" + items + R"(],"TotalItemCount":)" + std::to_string(total) + "}";
}

class CardListTest : public AppScreenTest {
 protected:
  using Reply = testsupport::ScriptedReply;
  void SetUp() override {
    AppScreenTest::SetUp();
    platform::ClearDebugLog();
    state_ = std::make_shared<State>();
    // By default page p holds cards 20p-19.. of `total` matching cards.
    Pages(15);
    fake.setHandler([state = state_](const testsupport::RecordedRequest& request) {
      std::function<Reply(const testsupport::RecordedRequest&)> getCard;
      std::string method = request.path.substr(request.path.rfind('/') + 1);
      {
        std::lock_guard<std::mutex> lock(state->mutex);
        getCard = state->getCard;
        auto other = state->others.find(method);
        if (other != state->others.end()) return Reply::Json(other->second);
      }
      if (method == "GetCard") return getCard(request);
      return Reply::Json("{}");
    });
  }

  // "GetCard" answers with the function from now on.
  void AnswerGetCard(std::function<Reply(const testsupport::RecordedRequest&)> answer) {
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->getCard = std::move(answer);
  }
  // Numbered pages of `total` cards in all, held back by `gate` when given.
  void Pages(long total, std::shared_ptr<testsupport::ReplyGate> gate = nullptr) {
    AnswerGetCard([total, gate](const testsupport::RecordedRequest& request) {
      int page = std::stoi(request.form.at("pageNumber"));
      long first = 20L * page - 19;
      int count = first > total ? 0 : static_cast<int>(std::min<long>(20, total - first + 1));
      Reply reply = Reply::Json(CardPage(static_cast<int>(first), count, total));
      reply.gate = gate;
      return reply;
    });
  }
  // `method` (not "GetCard") answers `body` from now on.
  void Answer(const std::string& method, const std::string& body) {
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->others[method] = body;
  }
  void FailGetCard() {
    AnswerGetCard([](const testsupport::RecordedRequest&) {
      Reply reply;
      reply.closeWithoutReply = true;
      return reply;
    });
  }

  static void LogIn() { app::LoginDefaults::store("王伟", "7"); }

  template <class Screen>
  std::shared_ptr<Screen> ShowList() {
    auto screen = std::make_shared<Screen>();
    list = screen;
    Show(screen);
    return screen;
  }

  // The "GetCard" requests so far.
  std::vector<testsupport::RecordedRequest> GetCards() {
    std::vector<testsupport::RecordedRequest> found;
    for (auto& r : fake.requests()) {
      if (r.path.ends_with("/GetCard")) found.push_back(r);
    }
    return found;
  }
  // Waits until `count` "GetCard" requests have been answered and handled.
  bool AwaitGetCards(size_t count) {
    bool done = RunUntil([&] { return GetCards().size() >= count && app::HttpTransport::shared().activeCount() == 0; });
    platform::MainLoop::main().runUntilIdle();
    Settle();
    return done;
  }
  // Page, text and sort field of "GetCard" request `index`.
  std::vector<std::string> PageTextSort(size_t index) {
    auto all = GetCards();
    if (index >= all.size()) return {};
    auto& form = all[index].form;
    return {form["pageNumber"], form["companyOrName"], form["sortField"]};
  }

  std::shared_ptr<platform::ui::LoadMoreFooter> Footer() {
    return platform::ui::LoadMoreFooter::FooterOf(*list->_tableView);
  }
  // Taps the footer and waits for the requests to reach `count`.
  bool TapFooter(size_t count) {
    auto footer = Footer();
    if (!footer) return false;
    ShowFooter();
    return TapView(*footer) && AwaitRequests(count);
  }
  // Scrolls the list to its end, where the footer shows.
  void ShowFooter() {
    auto& table = *list->_tableView;
    ui::LayoutVisibleScreens();
    double bottom = table.contentSize().height - table.bounds().size.height;
    table.setContentOffset({0, bottom > 0 ? bottom : 0});
    Settle();
  }
  bool HasOverlay() { return platform::ui::ProgressHUD::HUDForView(list->view()) != nullptr; }
  static bool Logged(const std::string& line) {
    for (const std::string& l : platform::DebugLogLines()) {
      if (l == line) return true;
    }
    return false;
  }

  std::shared_ptr<app::CardListViewController> list;

 private:
  struct State {
    std::mutex mutex;
    std::function<Reply(const testsupport::RecordedRequest&)> getCard;
    std::map<std::string, std::string> others;
  };
  std::shared_ptr<State> state_;
};

}  // namespace apptest
