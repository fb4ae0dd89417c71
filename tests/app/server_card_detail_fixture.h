// The server card detail views hosted in a plain screen on a navigation
// stack, against the fake card service: replies by method, the requests'
// forms, the rows as (label, value) per section, and taps on rows.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/service/card_detail_host.h"
#include "app/service/server_card_view.h"
#include "app/shell/login_defaults.h"
#include "tests/app/app_screen_fixture.h"

namespace apptest {

using SectionRows = std::vector<std::vector<std::pair<std::string, std::string>>>;

// A host screen that takes the cleared editing flag.
class EditingHost : public ui::ViewController, public app::CardDetailHost {
 public:
  void setIsEdittingCard(bool editing) override { isEdittingCard = editing; }
  bool isEdittingCard = true;
};

class ServerCardDetailTest : public AppScreenTest {
 protected:
  void SetUp() override {
    AppScreenTest::SetUp();
    app::LoginDefaults::store("王伟", "7");
    fake.setHandler([this](const testsupport::RecordedRequest& request) {
      const std::string method = request.path.substr(request.path.rfind('/') + 1);
      auto it = replies.find(method);
      if (it == replies.end()) {
        testsupport::ScriptedReply none;
        none.closeWithoutReply = true;
        return none;
      }
      return testsupport::ScriptedReply::Json(it->second);
    });
  }

  // Hosts `view` (made by `make` for the frame below the bar) in `host`.
  template <typename View, typename Make>
  std::shared_ptr<View> Host(const std::shared_ptr<ui::ViewController>& host, Make make) {
    Show(host);
    auto view = make(platform::MakeRect(0, 64, 320, 504));
    view->setBackgroundColor(platform::WhiteColor());
    view->parentViewController = host;
    host->view()->addSubview(view);
    return view;
  }

  // The form of the last request to `method`, with "count" the number of
  // such requests.
  std::map<std::string, std::string> LastForm(const std::string& method) {
    std::map<std::string, std::string> form;
    int count = 0;
    for (const auto& r : fake.requests()) {
      if (r.path.substr(r.path.rfind('/') + 1) != method) continue;
      form = r.form;
      ++count;
    }
    form["count"] = std::to_string(count);
    return form;
  }

  static SectionRows Rows(app::ServerCardView& view) {
    SectionRows rows;
    for (const auto& section : view.dataSourceArr()) {
      rows.emplace_back();
      for (const auto& row : section) rows.back().emplace_back(row.label, row.value);
    }
    return rows;
  }

  static std::shared_ptr<ui::TableViewCell> Cell(app::ServerCardView& view, int section, int row) {
    view.theTableView->scrollToRowAtIndexPath({section, row}, ui::TableViewScrollPosition::kNone, false);
    view.theTableView->layoutIfNeeded();
    return view.theTableView->cellForRowAtIndexPath({section, row});
  }

  void TapRow(app::ServerCardView& view, int section, int row) {
    auto cell = Cell(view, section, row);
    ASSERT_TRUE(cell);
    ASSERT_TRUE(TapView(*cell));
  }

  std::map<std::string, std::string> replies;
};

}  // namespace apptest
