// The read-only server card view: loading without an overlay, the fixed
// maintenance line, calls on mobile and landline rows only, the one-button
// bar, and rows that open the one-field editor without reaching the card.
#include "app/service/card_mine_and_search_detail_view.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/service/card_package_editing_view_controller.h"
#include "platform/ui/progress_hud.h"
#include "platform/ui/view_dump.h"
#include "tests/app/server_card_detail_fixture.h"

namespace apptest {
namespace {

using nlohmann::json;

class CardMineAndSearchDetailTest : public ServerCardDetailTest {
 protected:
  // The reply has to be in place before the view is made, because making the view is what leads to
  // the first request. The record carries only the id, so the texts the tests look for come from
  // `card`. The overlay is checked before the request is awaited, while a loading overlay would
  // still be up. A failed ASSERT here leaves Open only, not the calling test.
  void Open(const json& card) {
    replies["GetBusinessCardById"] = card.dump();
    app::CardModel record;
    record.Id = 5;
    view = Host<app::CardMineAndSearchDetailView>(std::make_shared<ui::ViewController>(), [&](const platform::Rect& f) {
      return app::CardMineAndSearchDetailView::Make(f, record);
    });
    EXPECT_FALSE(ui::ProgressHUD::HUDForView(view));
    ASSERT_TRUE(AwaitRequests(1));
  }
  std::shared_ptr<app::CardMineAndSearchDetailView> view;
};

// Name, mobile, landline and fax are the four values behind the four rows expected in section 0,
// in that order.
const json kCard = {{"Id", 5},         {"Name", "王伟"},        {"Mobilphone", "139"},
                    {"Telephone", "010"}, {"Fax", "020"},        {"Maintenanceuser", "7"},
                    {"Createtime", "2015-03-10 12:00:00"}};

TEST_F(CardMineAndSearchDetailTest, LoadsWithoutOverlayAndShowsTheFixedMaintenanceLine) {
  Open(kCard);
  EXPECT_EQ(LastForm("GetBusinessCardById")["id"], "5");
  SectionRows rows = Rows(*view);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].size(), 4u);
  ASSERT_TRUE(Cell(*view, 2, 0));
  // The card has Maintenanceuser "7", yet nothing is expected between the colon and the comma: the
  // line does not take the id from the card.
  EXPECT_NE(ui::DumpScreen().find("维护人1:,最后维护时间: "), std::string::npos);
}

TEST_F(CardMineAndSearchDetailTest, OnlyMobileAndLandlineRowsOfferACall) {
  Open(kCard);
  const bool kCalls[] = {false, true, true, false};  // 姓名, 手机, 固话, 传真
  for (int row = 0; row < 4; ++row) EXPECT_EQ(Cell(*view, 0, row)->accessoryView() != nullptr, kCalls[row]) << row;
  // Row 2 is the landline, so the number dialled after the confirmation is the card's Telephone,
  // "010".
  view->callByNumber(2);
  ASSERT_TRUE(TapAlertButton("确定"));
  EXPECT_EQ(ui::Application::shared().openedURLs(), std::vector<std::string>{"tel://010"});
}

TEST_F(CardMineAndSearchDetailTest, TheBarHoldsOneInertButtonAndRowsEditNothing) {
  Open(kCard);
  EXPECT_EQ(view->updataBackgroundView->subviews().size(), 1u);
  EXPECT_EQ(view->updataButton->frame(), platform::MakeRect(5, 0, 310, 40));
  view->setCardEditting(true);
  Settle();
  ASSERT_TRUE(Tap("更新名片"));
  // The one request is the load made in Open; a second would mean that the tap had sent something,
  // even with editing switched on.
  EXPECT_EQ(fake.requestCount(), 1u);
  EXPECT_FALSE(ShownAlert());

  TapRow(*view, 0, 1);
  auto editor = std::dynamic_pointer_cast<app::CardPackageEditingViewController>(nav->topViewController());
  ASSERT_TRUE(editor);
  EXPECT_EQ(editor->targetView->titleLabel.lock()->text(), "手机");
  EXPECT_EQ(editor->targetView->textField.lock()->text(), "139");
  // A changed value is saved on purpose: the card must still hold "139" at the end, and the
  // request count must still be 1.
  editor->targetView->textField.lock()->setText("000");
  ASSERT_TRUE(Tap("save"));
  TapRow(*view, 1, 0);  // classification rows open the editor too
  EXPECT_TRUE(std::dynamic_pointer_cast<app::CardPackageEditingViewController>(nav->topViewController()));
  EXPECT_EQ(view->card->Mobilphone, "139");
  EXPECT_EQ(fake.requestCount(), 1u);
}

}  // namespace
}  // namespace apptest
