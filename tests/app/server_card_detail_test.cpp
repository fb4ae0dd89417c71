// The server card detail view: loading, rows, calling, the editing bar, the
// one-field edits, the pickers, the tags and the save, against the fake
// card service on the virtual clock.
#include "app/service/card_detail_view.h"

#include <gtest/gtest.h>

#include <optional>

#include <nlohmann/json.hpp>

#include "app/data/card_http_request_service.h"
#include "app/local/field_editor_view_controller.h"
#include "app/local/custom_option_view.h"
#include "platform/foundation/base64.h"
#include "platform/foundation/bitmap_context.h"
#include "platform/foundation/image_codec.h"
#include "platform/foundation/json.h"
#include "platform/ui/view_dump.h"
#include "platform/ui/progress_hud.h"
#include "tests/app/server_card_detail_fixture.h"

namespace apptest {
namespace {

using nlohmann::json;

// Runs the detail view on scripted JSON: a test alters this card, Open serves it and waits for the
// load, and the outcome is read from the view's rows, its card, the alerts and the recorded
// request forms. Rows are addressed by section: 0 holds the contact fields, 1 the classification,
// then come the tags if the card has an attribute list, and last the maintenance line, so that
// line is in section 2 or 3. AwaitRequests takes a total since the last fake.clear(), with the
// load as number 1. The card as it stands passes the checks of the save.
json BaseCard() {
  return {{"Id", 5},
          {"Name", "王伟"},
          {"Mobilphone", "13912345678"},
          {"Maintenanceuser", "7"},
          {"Createtime", "2015-03-10 12:00:00"}};
}

class CardDetailViewTest : public ServerCardDetailTest {
 protected:
  // Opens the view on `card` (the reply of "GetBusinessCardById") and waits
  // for it to load.
  void Open(const json& card, std::shared_ptr<ui::ViewController> host = nullptr) {
    // The reply has to be in place before the view is made, because making the view already starts
    // the load.
    replies["GetBusinessCardById"] = card.dump();
    if (!host) host = std::make_shared<EditingHost>();
    // The parameter hides the member of the same name, hence this->. The member keeps the host
    // alive for the rest of the test, after the parameter is gone.
    this->host = host;
    app::CardModel record;
    // The record carries nothing but the Id. What the tests see afterwards comes from the scripted
    // reply.
    record.Id = 5;
    view = Host<app::CardDetailView>(host, [&](const platform::Rect& frame) { return app::CardDetailView::Make(frame, record); });
    ASSERT_TRUE(AwaitRequests(1));
  }
  // Switches editing on directly and lets the bar and the table come to rest. Each call moves them
  // again, so a test that calls it twice must also switch editing off twice to get back.
  void Edit() {
    view->setCardEditting(true);
    Settle();
  }
  // Opens contact row `row` in the one-field editor.
  std::shared_ptr<app::CardEdittingViewController> OpenEditor(int section, int row) {
    TapRow(*view, section, row);
    // The cast gives null when the tap opened no editor, so callers assert the result before they
    // use it.
    return std::dynamic_pointer_cast<app::CardEdittingViewController>(nav->topViewController());
  }
  // True while an option list shows in a window of its own.
  static bool OptionListShown() {
    for (const auto& window : ui::Application::shared().windows()) {
      // Walks each window's views with a stack of its own instead of recursion. Searching all
      // windows matters because the list does not sit in the tree of the detail view.
      std::vector<ui::ViewRef> views = {window};
      while (!views.empty()) {
        ui::ViewRef v = views.back();
        views.pop_back();
        if (std::dynamic_pointer_cast<app::OptionTableView>(v)) return true;
        for (const auto& sub : v->subviews()) views.push_back(sub);
      }
    }
    return false;
  }
  void ChooseOption(const std::string& text) {
    // Checked first because the tap goes by title: without a list, a detail row with the same text
    // could be hit instead and the test would go wrong in a confusing way.
    ASSERT_TRUE(OptionListShown());
    ASSERT_TRUE(Tap(text)) << text;
  }

  std::shared_ptr<ui::ViewController> host;
  std::shared_ptr<app::CardDetailView> view;
};

TEST_F(CardDetailViewTest, LoadsTheCardOfTheRecordsIdUnderAnOverlay) {
  replies["GetBusinessCardById"] = BaseCard().dump();
  auto host = std::make_shared<EditingHost>();
  app::CardModel record;
  record.Id = 5;
  // Must show up nowhere: the request uses the record's Id, and the name checked at the end is the
  // one from the reply.
  record.Name = "ignored";
  view = Host<app::CardDetailView>(host, [&](const platform::Rect& f) { return app::CardDetailView::Make(f, record); });
  // Read before any waiting, so it shows that the overlay is there from the moment the view is
  // made.
  EXPECT_TRUE(ui::ProgressHUD::HUDForView(view));
  EXPECT_TRUE(view->dataSourceArr().empty());
  ASSERT_TRUE(AwaitRequests(1));
  EXPECT_EQ(LastForm("GetBusinessCardById")["id"], "5");
  EXPECT_FALSE(ui::ProgressHUD::HUDForView(view));
  EXPECT_EQ(view->card->Name, "王伟");
}

// Builds the view by hand, since Open would script a reply. The fixture closes the connection for
// a method that has no entry in replies.
TEST_F(CardDetailViewTest, AFailedFetchHidesTheOverlayAndLeavesTheListEmpty) {
  auto host = std::make_shared<EditingHost>();
  app::CardModel record;
  record.Id = 5;
  view = Host<app::CardDetailView>(host, [&](const platform::Rect& f) { return app::CardDetailView::Make(f, record); });
  ASSERT_TRUE(AwaitRequests(1));  // no reply scripted: the connection closes
  EXPECT_FALSE(ui::ProgressHUD::HUDForView(view));
  EXPECT_TRUE(view->dataSourceArr().empty());
}

TEST_F(CardDetailViewTest, FieldValuesSplitIntoRows) {
  struct Case {
    json mobile;  // null: absent
    std::vector<std::string> rows;
  };
  // Empty parts are kept: "a||b" gives three rows, the middle one empty, and an empty string gives
  // one empty row. An absent field gives no row at all.
  const Case kCases[] = {
      {"a|b", {"a", "b"}}, {"a||b", {"a", "", "b"}}, {"", {""}}, {nullptr, {}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.mobile.dump());
    json card = {{"Id", 5}, {"Name", "王伟"}};
    if (!c.mobile.is_null()) card["Mobilphone"] = c.mobile;
    Open(card);
    SectionRows rows = Rows(*view);
    // Contact fields, classification and maintenance line. There is no tag section, because the
    // card has no attribute list.
    ASSERT_EQ(rows.size(), 3u);
    std::vector<std::pair<std::string, std::string>> expected = {{"姓名", "王伟"}};
    for (const auto& v : c.rows) expected.emplace_back("手机", v);
    EXPECT_EQ(rows[0], expected);
    // Drops the recorded load, or AwaitRequests(1) in the next Open would be satisfied at once by
    // the old request.
    fake.clear();
  }
}

TEST_F(CardDetailViewTest, ClassificationAndMaintenanceRows) {
  json card = BaseCard();
  card["GroupName"] = "客户";
  Open(card);
  SectionRows rows = Rows(*view);
  ASSERT_EQ(rows.size(), 3u);  // no attribute list: no tag section
  // Classification rows are there even when the card lacks the value, and then read "(null)".
  EXPECT_EQ(rows[1], (std::vector<std::pair<std::string, std::string>>{
                         {"分组", "客户"}, {"行业", "(null)"}, {"地区", "(null)"}}));
  auto line = Cell(*view, 2, 0);
  ASSERT_TRUE(line);
  // The maintenance text is looked up in the screen dump because its data row has an empty label
  // and value. The cell was fetched just before to scroll the line into view, so that it has been
  // drawn.
  EXPECT_NE(ui::DumpScreen().find("维护人:7,最后维护时间:2015-03-10 12:00:00"), std::string::npos);
}

TEST_F(CardDetailViewTest, TheMaintenanceLineKeepsTheTextItsCellWasMadeWith) {
  Open(BaseCard());
  ASSERT_TRUE(Cell(*view, 2, 0));
  // The card now says 8, but the reused cell goes on showing 7: its text is set when the cell is
  // made, not when the rows are reloaded.
  view->card->Maintenanceuser = "8";
  view->reloadRows();
  ASSERT_TRUE(Cell(*view, 2, 0));
  const std::string screen = ui::DumpScreen();
  EXPECT_NE(screen.find("维护人:7,"), std::string::npos);
  EXPECT_EQ(screen.find("维护人:8,"), std::string::npos);
}

TEST_F(CardDetailViewTest, TagRowsFollowTheirNumbersAndHideNamelessAttributes) {
  json card = BaseCard();
  // An empty list differs from an absent one: it gives four sections with an empty third, where a
  // card without the key has three.
  card["CardidPlusattributeofcards"] = json::array();
  Open(card);
  SectionRows rows = Rows(*view);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_TRUE(rows[2].empty());  // an empty list: an empty tag section

  // Three attributes give two rows. The one without a name stays in the card and matters again
  // when the tags are saved.
  card["CardidPlusattributeofcards"] = {
      {{"TagName", "爱好"}, {"Tagid", 1}, {"OptionValue", "篮球"}, {"Optionid", 11}},
      {{"Tagid", 2}, {"Optionid", 22}},  // no name: kept, not shown
      {{"TagName", "级别"}, {"Tagid", 3}, {"Optionid", 33}},  // no option text: empty value
  };
  fake.clear();
  Open(card);
  rows = Rows(*view);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[2], (std::vector<std::pair<std::string, std::string>>{{"爱好", "篮球"}, {"级别", ""}}));
}

std::string JpegBase64(int width, int height) {
  // Scale 1 makes one point one pixel, so the JPEG has exactly the width and height asked for.
  auto context = platform::ImageContext::Begin(platform::MakeSize(width, height), true, 1);
  context->fillRect(platform::MakeRect(0, 0, width, height), platform::MakeColor(0.2, 0.4, 0.8));
  auto image = context->image();
  return platform::Base64Encode(platform::EncodeJpeg(image.get(), 0.9));
}

TEST_F(CardDetailViewTest, TheCardImageFillsTheAreaOnlyWhenItDecodes) {
  json card = BaseCard();
  card["Base64Image"] = JpegBase64(160, 96);
  Open(card);
  ASSERT_TRUE(view->cardImageView->image());
  // 160 by 96 doubled is 320 by 192, so the picture spans the full width of the view without
  // distortion.
  EXPECT_EQ(view->cardImageView->frame(), platform::MakeRect(0, 0, 320, 192));

  // Two ways to fail: text that is not base64, and proper base64 whose bytes are no image. Both
  // must end with no image and the dark background.
  for (const std::string& bad : std::vector<std::string>{"not base64!", platform::Base64Encode(std::string_view("plain text"))}) {
    SCOPED_TRACE(bad);
    card["Base64Image"] = bad;
    fake.clear();
    Open(card);
    EXPECT_FALSE(view->cardImageView->image());
    EXPECT_EQ(view->cardImageView->backgroundColor(), platform::DarkGrayColor());
  }
}

TEST_F(CardDetailViewTest, PhoneRowsOfferACallInViewModeOnly) {
  json card = BaseCard();
  card["Telephone"] = "010-1";
  card["Fax"] = "010-2";
  card["Email"] = "w@x.com";
  // This tag has the same label as the mobile field. That it gets no call button shows that the
  // choice does not rest on the label alone.
  card["CardidPlusattributeofcards"] = {{{"TagName", "手机"}, {"Tagid", 1}, {"OptionValue", "x"}, {"Optionid", 2}}};
  Open(card);
  // 姓名, 手机, 固话, 传真, 邮箱
  const bool kCalls[] = {false, true, true, true, false};
  for (int row = 0; row < 5; ++row) {
    EXPECT_EQ(Cell(*view, 0, row)->accessoryView() != nullptr, kCalls[row]) << row;
  }
  EXPECT_EQ(Cell(*view, 2, 0)->accessoryView(), nullptr);  // a tag named "手机"
  Edit();
  // In editing mode a row leads to an editor, so the call button gives way to the arrow on each
  // row, the name and e-mail rows included.
  for (int row = 0; row < 5; ++row) {
    auto cell = Cell(*view, 0, row);
    EXPECT_EQ(cell->accessoryView(), nullptr) << row;
    EXPECT_EQ(cell->accessoryType(), ui::TableViewCellAccessoryType::kDisclosureIndicator);
  }
}

TEST_F(CardDetailViewTest, TheCallPromptOpensTheTelAddressOnConfirmOnly) {
  Open(BaseCard());
  // Row 0 is the name, so row 1 is the mobile number. callByNumber further down takes the same row
  // number.
  auto button = Cell(*view, 0, 1)->accessoryView();
  ASSERT_TRUE(button);
  ASSERT_TRUE(TapView(*button));
  auto alert = ShownAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->title, "手机");
  EXPECT_EQ(alert->message, "您是否要拨打号码: 13912345678");
  EXPECT_EQ(AlertButtons(*alert), (std::vector<std::string>{"取消", "确定"}));
  ASSERT_TRUE(TapAlertButton("取消"));
  // Checked before the second prompt, since the list of opened addresses keeps growing and could
  // not tell later which button opened one.
  EXPECT_TRUE(ui::Application::shared().openedURLs().empty());

  view->callByNumber(1);
  ASSERT_TRUE(TapAlertButton("确定"));
  EXPECT_EQ(ui::Application::shared().openedURLs(), std::vector<std::string>{"tel://13912345678"});
}

TEST_F(CardDetailViewTest, ANumberThatFormsNoAddressOpensNothing) {
  for (const char* number : {"139 1234", "电话", "13\x01"}) {
    json card = BaseCard();
    card["Mobilphone"] = number;
    fake.clear();
    Open(card);
    view->callByNumber(1);
    ASSERT_TRUE(TapAlertButton("确定"));
    EXPECT_TRUE(ui::Application::shared().openedURLs().empty()) << number;
  }
}

TEST_F(CardDetailViewTest, EditingRaisesTheBarAndShortensTheTableRelativeToWhereTheyAre) {
  Open(BaseCard());
  const platform::Rect table = view->theTableView->frame();
  // The view is 504 high, so a bar that starts at 504 lies just below its visible part.
  EXPECT_EQ(view->updataBackgroundView->frame(), platform::MakeRect(0, 504, 320, 45));
  Edit();
  EXPECT_EQ(view->updataBackgroundView->frame().origin.y, 504 - 45);
  // The table gives up 44 while the bar rises by 45, so the two overlap by one point.
  EXPECT_EQ(view->theTableView->frame().size.height, table.size.height - 44);
  Edit();  // twice: the bar moves twice
  EXPECT_EQ(view->updataBackgroundView->frame().origin.y, 504 - 90);
  // Each call undoes one step, so two are needed after two Edit calls: 414, then 459, then 504.
  // Calls that do not pair up would leave the bar out of place.
  view->setCardEditting(false);
  view->setCardEditting(false);
  Settle();
  EXPECT_EQ(view->updataBackgroundView->frame().origin.y, 504);
  EXPECT_EQ(view->theTableView->frame(), table);
}

TEST_F(CardDetailViewTest, FieldEditsChangeOnlyTheOpenedPart) {
  struct Case {
    const char* field;  // card key
    json before;
    int row;            // the row in the contact section
    const char* value;  // nullptr: delete
    json after;         // null: absent
  };
  // Row 0 is the name, so "a|b" fills rows 1 and 2. The "a|a" cases show that a part is found by
  // its position and not by its text: changing row 2 gives "a|c", not "c|a". Deleting the sole
  // part of the address leaves an empty string, while deleting the name removes the key.
  const Case kCases[] = {
      {"Mobilphone", "a|b", 2, "c", "a|c"},
      {"Mobilphone", "a|b", 2, nullptr, "a"},
      {"Mobilphone", "a|a", 2, "c", "a|c"},
      {"Mobilphone", "a|a", 1, nullptr, "a"},
      {"Address", "x", 2, nullptr, ""},
      {"Name", "王伟", 0, nullptr, nullptr},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.field) + " " + c.before.dump() + " row " + std::to_string(c.row));
    // The mobile number "1" fills row 1, which puts the address in row 2, where its case expects
    // it.
    json card = {{"Id", 5}, {"Name", "王伟"}, {"Mobilphone", "1"}};
    card[c.field] = c.before;
    fake.clear();
    Open(card);
    Edit();
    auto editor = OpenEditor(0, c.row);
    ASSERT_TRUE(editor);
    if (c.value) {
      editor->targetView->textField.lock()->setText(c.value);
      ASSERT_TRUE(Tap("save"));
    } else {
      ASSERT_TRUE(Tap("card_field_delete"));
    }
    EXPECT_NE(nav->topViewController(), editor);
    // Compares the JSON the service builds from the card, so the check covers what a save would
    // send and not just what the rows show.
    json saved = json::parse(platform::DumpJson(app::CardHttpRequestService().getBusinessCard(*view->card)));
    // An absent key is turned into null, so that it can be compared with the table's null.
    EXPECT_EQ(saved.contains(c.field) ? saved[c.field] : json(nullptr), c.after);
  }
}

TEST_F(CardDetailViewTest, TheMaintenanceRowOpensAnEmptyEditorThatChangesNothing) {
  Open(BaseCard());
  Edit();
  const app::CardModel before = *view->card;
  // Without a tag section the maintenance line is section 2. It belongs to no card field, so the
  // editor opens with an empty title and text.
  auto editor = OpenEditor(2, 0);
  ASSERT_TRUE(editor);
  EXPECT_EQ(editor->targetView->titleLabel.lock()->text(), "");
  EXPECT_EQ(editor->targetView->textField.lock()->text(), "");
  editor->targetView->textField.lock()->setText("x");
  ASSERT_TRUE(Tap("save"));
  EXPECT_EQ(Rows(*view)[0], (std::vector<std::pair<std::string, std::string>>{{"姓名", "王伟"}, {"手机", "13912345678"}}));
  EXPECT_EQ(view->card->Name, before.Name);
}

TEST_F(CardDetailViewTest, ClassificationPickersSetNameAndIdOfTheChosenRecord) {
  struct Case {
    int row;
    const char* method;
    const char* reply;
    const char* chosen;
    // Pointers to members let one loop body check a different pair of card fields for each picker.
    std::optional<std::string> app::CardModel::*name;
    std::optional<std::int64_t> app::CardModel::*id;
  };
  const Case kCases[] = {
      {0, "GetGroupByUserId", R"([{"Id":3,"Name":"客户"},{"Name":"无编号"},{"Id":4,"Name":"供应商"}])", "供应商",
       &app::CardModel::GroupName, &app::CardModel::Gourpid},
      {1, "GetAllIndustry", R"([{"Words":"无编号"},{"Id":8,"Words":"金融"}])", "金融", &app::CardModel::IndustryName,
       &app::CardModel::Industryid},
      {2, "GetAllArea", R"([{"Id":9,"Words":"北京"},{"Id":10}])", "北京", &app::CardModel::AreaName,
       &app::CardModel::Areaid},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.method);
    // Replaces the whole map, so replies of the case before are gone. Open puts the card's reply
    // back in.
    replies = {{c.method, c.reply}};
    fake.clear();
    Open(BaseCard());
    Edit();
    TapRow(*view, 1, c.row);
    ASSERT_TRUE(AwaitRequests(2));
    if (std::string(c.method) == "GetGroupByUserId") {
      EXPECT_EQ(LastForm(c.method)["userId"], "1");
    }
    EXPECT_FALSE(ui::TapTitle("无编号"));  // records without an id are left out
    // Leaving out a record shifts the list against the reply: "供应商" is third in the reply but
    // second in the list. The id 4 checked below shows that the choice is matched to the right
    // record.
    ChooseOption(c.chosen);
    EXPECT_EQ((*view->card).*c.name, c.chosen);
    EXPECT_EQ(Rows(*view)[1][static_cast<size_t>(c.row)].second, c.chosen);
    const std::int64_t ids[] = {4, 8, 9};
    EXPECT_EQ((*view->card).*c.id, ids[c.row]);
  }
}

TEST_F(CardDetailViewTest, AFailedChoiceRequestChangesNothing) {
  Open(BaseCard());
  // Cleared after Open, so the load has succeeded and just the choice requests fail.
  replies.clear();  // every request now fails
  Edit();
  for (int row = 0; row < 3; ++row) TapRow(*view, 1, row);
  // The load plus one request for each of the three rows.
  ASSERT_TRUE(AwaitRequests(4));
  EXPECT_FALSE(OptionListShown());
  EXPECT_EQ(Rows(*view)[1][0].second, "(null)");
}

// Two tags share the option text "篮球" but have the option ids 11 and 21, so code that finds an
// option by its text would mix them up. The third has no name: it is not shown but must survive a
// save.
json TwoTagsWithOneOptionText() {
  json card = BaseCard();
  card["CardidPlusattributeofcards"] = {
      {{"TagName", "爱好"}, {"Tagid", 1}, {"OptionValue", "篮球"}, {"Optionid", 11}},
      {{"TagName", "运动"}, {"Tagid", 2}, {"OptionValue", "篮球"}, {"Optionid", 21}},
      {{"Tagid", 6}, {"Optionid", 61}},
  };
  return card;
}

// The attribute list of the last "AddBusinessCard": Tagid, Optionid, Cardid.
std::vector<std::vector<std::string>> SavedTags(const std::map<std::string, std::string>& form) {
  std::vector<std::vector<std::string>> tags;
  const json card = json::parse(form.at("card"));
  for (const json& t : card["CardidPlusattributeofcards"]) {
    // Reading the ids as strings throws if they were sent as numbers, so the form of the ids is
    // checked along with their values.
    tags.push_back({t["Tagid"].get<std::string>(), t["Optionid"].get<std::string>(), t["Cardid"].get<std::string>()});
  }
  return tags;
}

TEST_F(CardDetailViewTest, ATagValueIsChosenFromItsListAndSavedWithItsOwnIds) {
  Open(TwoTagsWithOneOptionText());
  replies["GetCardTagById"] =
      R"({"Id":1,"Tagname":"爱好","TagidCardtagvalues":[{"Id":12,"Optionvalue":"足球"},{"Optionvalue":"无编号"},{"Id":13,"Optionvalue":"网球"}]})";
  // The save is answered with a refusal, as this test cares only about the form that was sent.
  replies["AddBusinessCard"] = R"({"Result":0,"Info":"未保存"})";
  Edit();
  TapRow(*view, 2, 0);
  ASSERT_TRUE(AwaitRequests(2));
  EXPECT_EQ(LastForm("GetCardTagById")["id"], "1");
  EXPECT_FALSE(ui::TapTitle("无编号"));
  // Third in the reply but second in the list, because the value without an id is left out. It
  // must still be saved with option id 13.
  ChooseOption("网球");
  EXPECT_EQ(Rows(*view)[2], (std::vector<std::pair<std::string, std::string>>{{"爱好", "网球"}, {"运动", "篮球"}}));
  ASSERT_TRUE(Tap("更新名片"));
  ASSERT_TRUE(AwaitRequests(3));
  // The tags came without a Cardid, so the "5" in each of them is filled in from the card on
  // saving. The unnamed tag goes along with its ids unchanged.
  EXPECT_EQ(SavedTags(LastForm("AddBusinessCard")),
            (std::vector<std::vector<std::string>>{{"1", "13", "5"}, {"2", "21", "5"}, {"6", "61", "5"}}));
}

TEST_F(CardDetailViewTest, ATagWithoutIdOpensNoValueList) {
  json card = BaseCard();
  card["CardidPlusattributeofcards"] = {{{"TagName", "爱好"}, {"OptionValue", "篮球"}}};
  Open(card);
  Edit();
  TapRow(*view, 2, 0);
  // Nothing should be sent, so there is no request to wait for. LastForm reports a count of "0"
  // for a method that was never called.
  Settle();
  EXPECT_EQ(LastForm("GetCardTagById")["count"], "0");
}

TEST_F(CardDetailViewTest, AddingATagSkipsNamesTheCardHasAndNeverDisplacesATag) {
  Open(TwoTagsWithOneOptionText());
  replies["GetAllCardTag"] = R"([{"Id":1,"Tagname":"爱好"},{"Id":7,"Tagname":"级别"},{"Tagname":"无编号"}])";
  replies["AddBusinessCard"] = R"({"Result":0,"Info":"未保存"})";
  Edit();
  ASSERT_TRUE(Tap("添加属性"));
  ASSERT_TRUE(AwaitRequests(2));
  ChooseOption("爱好");  // the card has it: nothing changes
  EXPECT_EQ(Rows(*view)[2].size(), 2u);
  ASSERT_TRUE(Tap("添加属性"));
  // The list is fetched anew for each tap: the load is 1, the first tap 2, this one 3 and the save
  // 4.
  ASSERT_TRUE(AwaitRequests(3));
  EXPECT_FALSE(ui::TapTitle("无编号"));
  ChooseOption("级别");  // its row (1) is a number in use: it goes after the last
  EXPECT_EQ(Rows(*view)[2], (std::vector<std::pair<std::string, std::string>>{
                                {"爱好", "篮球"}, {"运动", "篮球"}, {"级别", ""}}));
  ASSERT_TRUE(Tap("更新名片"));
  ASSERT_TRUE(AwaitRequests(4));
  // A tag without a value goes without an option id (written as "0").
  EXPECT_EQ(SavedTags(LastForm("AddBusinessCard")),
            (std::vector<std::vector<std::string>>{{"1", "11", "5"}, {"2", "21", "5"}, {"6", "61", "5"}, {"7", "0", "5"}}));
}

TEST_F(CardDetailViewTest, TheSaveChecksStopTheSaveInOrder) {
  struct Case {
    json changes;
    const char* message;
  };
  // The first and third cases break two rules at once and fix the order: name, then mobile, then
  // e-mail. The e-mail is checked as one text, so two addresses joined with "|" do not pass, and
  // neither does a single space, while a card without the field does.
  const Case kCases[] = {
      {{{"Name", nullptr}, {"Mobilphone", ""}}, "姓名不能为空"},
      {{{"Name", ""}}, "姓名不能为空"},
      {{{"Mobilphone", nullptr}, {"Email", "bad"}}, "手机不能为空"},
      {{{"Email", "a@b.com|c@d.com"}}, "邮件格式不正确"},
      {{{"Email", " "}}, "邮件格式不正确"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.changes.dump());
    json card = BaseCard();
    for (const auto& [key, value] : c.changes.items()) {
      // Null in the table means that the key is taken out, which is a different case from an empty
      // string.
      if (value.is_null()) card.erase(key);
      else card[key] = value;
    }
    fake.clear();
    Open(card);
    Edit();
    ASSERT_TRUE(Tap("更新名片"));
    auto alert = ShownAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title, "提示");
    EXPECT_EQ(alert->message, c.message);
    EXPECT_EQ(AlertButtons(*alert), std::vector<std::string>{"OK"});
    ASSERT_TRUE(TapAlertButton("OK"));
    Settle();
    // The refusal comes before anything is sent, so the service sees no save request.
    EXPECT_EQ(LastForm("AddBusinessCard")["count"], "0");
    EXPECT_EQ(view->card->Createuser, "7");  // set before the checks
  }
}

TEST_F(CardDetailViewTest, TheReplyIsShownAndAPositiveResultEndsEditingInViewAndHost) {
  struct Case {
    const char* reply;
    const char* message;
    bool ends;
  };
  // A result above 0 ends editing even when the reply has no text. The alert then shows an empty
  // message.
  const Case kCases[] = {
      {R"({"Result":0,"Info":"保存失败"})", "保存失败", false},
      {R"({"Result":1,"Info":"保存成功"})", "保存成功", true},
      {R"({"Result":1})", "", true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.reply);
    replies = {{"AddBusinessCard", c.reply}};
    fake.clear();
    auto host = std::make_shared<EditingHost>();
    json card = BaseCard();
    card["Email"] = "w@x.com";
    Open(card, host);
    Edit();
    ASSERT_TRUE(Tap("更新名片"));
    ASSERT_TRUE(AwaitRequests(2));
    auto form = LastForm("AddBusinessCard");
    json sent = json::parse(form["card"]);
    // The card was loaded without a Createuser. The "7" is the value the fixture stored for the
    // login, filled in by the save.
    EXPECT_EQ(sent["Createuser"], "7");
    EXPECT_EQ(sent["Maintenanceuser"], "7");
    EXPECT_EQ(sent["Email"], "w@x.com");
    auto alert = ShownAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title, "");
    EXPECT_EQ(alert->message, c.message);
    EXPECT_EQ(AlertButtons(*alert), std::vector<std::string>{"确定"});
    EXPECT_EQ(view->isEdittingCard, !c.ends);
    EXPECT_EQ(host->isEdittingCard, !c.ends);
    // Ending editing brings the bar back down to 504. Otherwise it stays raised at 504 - 45 = 459,
    // ready for another try.
    EXPECT_EQ(view->updataBackgroundView->frame().origin.y, c.ends ? 504 : 504 - 45);
    ASSERT_TRUE(TapAlertButton("确定"));
  }
}

TEST_F(CardDetailViewTest, AHostWithoutTheInterfaceIsLeftAloneAndAFailedSaveIsSilent) {
  // A plain controller does not implement CardDetailHost, so there is no flag to clear on it. The
  // view must still end its own editing.
  Open(BaseCard(), std::make_shared<ui::ViewController>());
  replies["AddBusinessCard"] = R"({"Result":1,"Info":"保存成功"})";
  Edit();
  ASSERT_TRUE(Tap("更新名片"));
  ASSERT_TRUE(AwaitRequests(2));
  EXPECT_FALSE(view->isEdittingCard);
  ASSERT_TRUE(TapAlertButton("确定"));

  // From here on the connection closes without a reply. The save then shows no alert and leaves
  // editing on, so the changes are not lost.
  replies.clear();
  Edit();
  ASSERT_TRUE(Tap("更新名片"));
  ASSERT_TRUE(AwaitRequests(3));
  EXPECT_FALSE(ShownAlert());
  EXPECT_TRUE(view->isEdittingCard);
}

TEST_F(CardDetailViewTest, WithoutACardChoicesChangeNothingAndTheSaveStopsAtTheName) {
  // The reply is valid JSON but a string, not an object, so the load ends without a card.
  Open("not a card");
  EXPECT_FALSE(view->card);
  // No contact rows, the three classification rows with "(null)", and the maintenance row with its
  // empty label and value.
  EXPECT_EQ(Rows(*view), (SectionRows{{}, {{"分组", "(null)"}, {"行业", "(null)"}, {"地区", "(null)"}}, {{"", ""}}}));
  EXPECT_NE(ui::DumpScreen().find("维护人:(null),最后维护时间:(null)"), std::string::npos);
  replies["GetGroupByUserId"] = R"([{"Id":3,"Name":"客户"}])";
  Edit();
  TapRow(*view, 1, 0);
  ASSERT_TRUE(AwaitRequests(2));
  // The picker works without a card, but there is nothing to put the choice into, and choosing
  // must not create a card.
  ChooseOption("客户");
  EXPECT_FALSE(view->card);
  // With no card there is no name either, so the save stops at its first check.
  ASSERT_TRUE(Tap("更新名片"));
  ASSERT_TRUE(ShownAlert());
  EXPECT_EQ(ShownAlert()->message, "姓名不能为空");
}

}  // namespace
}  // namespace apptest
