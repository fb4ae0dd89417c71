// The activity editor against the fake card service, on the virtual clock:
// new and change mode, the type chooser and its fades, sending, updating,
// deleting, and the tap that ends typing.
#include "app/service/create_activity_view_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/local/custom_option_view.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/touch_input.h"
#include "tests/app/activity_fixture.h"

namespace app {
namespace {

namespace ui = platform::ui;

// Request numbers in these tests start at 0, and a fresh editor's first request is the one for the
// type list. The first activity it sends or deletes is therefore request 1, and the total is then
// 2.
class CreateActivityTest : public apptest::ActivityTest {
 protected:
  void SetUp() override {
    apptest::ActivityTest::SetUp();
    Answer("GetActivitytypeList", apptest::kThreeTypes);
  }

  // A change-mode editor for the activity `json`, pushed on the stack.
  void PushChangeEditor(const std::string& json) {
    // Taken before the editor exists, so the wait below is for one more request than whatever the
    // fake has already seen.
    size_t before = fake.requestCount();
    ShowHost();
    editor = CreateActivityViewController::initWithNibName("CreateActivityViewController", nullptr);
    // Filled in before the push, so the view loads with the activity already in place.
    editor->contactactivity = platform::RecordFromDictionary<Contactactivity>(*platform::ParseJson(json));
    nav->pushViewController(editor, true);
    ASSERT_TRUE(AwaitRequests(before + 1));
  }

  // Taps "选择类型" and lays the chooser's window out, as the application's
  // loop does before the next touch.
  void OpenChooser() {
    ASSERT_TRUE(Tap("选择类型"));
    ASSERT_TRUE(editor->window);
    ui::LayoutVisibleScreens();
  }

  std::string TypeLabel() { return editor->currentActivityTypeLabel.lock()->text(); }

  // Taps "发送" and waits for `requests` requests in all.
  void Send(size_t requests) {
    ASSERT_TRUE(Tap("发送"));
    // `requests` is the total since the fake was last cleared, not the number this tap adds, so
    // the first send of a new editor is `Send(2)`.
    ASSERT_TRUE(AwaitRequests(requests));
  }

  // The chooser's box, panel and list (the window's subviews: the catcher,
  // then the box holding the panel holding the list).
  ui::ViewRef Box() { return editor->window->subviews().at(1); }
  // Whether the log shows `view`'s opacity animated over 0.2 s.
  static bool FadedOverTwoTenths(const ui::View& view) {
    for (const ui::AnimationRecord& r : ui::StartedAnimations()) {
      // The layer is matched by address and the log is not cleared here. A test that wants a later
      // fade must clear the log first, or the opening fade would satisfy it.
      if (r.layer == &view.layer() && r.what == "opacity" && r.duration == kActivityChooserFadeSeconds) return true;
    }
    return false;
  }
  std::shared_ptr<OptionTableView> List() {
    // Gives null when the innermost view is not an option list. The chooser must be open, since
    // the path starts at the editor's window.
    return std::dynamic_pointer_cast<OptionTableView>(Box()->subviews().at(0)->subviews().at(0));
  }
};

TEST_F(CreateActivityTest, NewModeAsksForTypesAtOnceAndNamesTheFirst) {
  ShowHost();
  editor = CreateActivityViewController::initWithNibName("CreateActivityViewController", nullptr);
  editor->contactactivity.Id = 0;
  editor->contactactivity.Cardid = 12;
  ASSERT_FALSE(editor->isViewLoaded());
  // The request has to arrive while the view is still unloaded, which shows that creating the
  // editor is enough to ask for the types.
  ASSERT_TRUE(fake.waitForRequests(1, 10));
  EXPECT_EQ(Request(0)["method"], "GetActivitytypeList");

  nav->pushViewController(editor, true);
  ASSERT_TRUE(AwaitRequests(1));
  EXPECT_FALSE(editor->isChangeMode());
  EXPECT_EQ(editor->navigationItem().titleView()->displayedText(), "新建活动");
  // Change mode puts two items here, the second being the delete button; a new activity has
  // nothing to delete.
  EXPECT_TRUE(editor->navigationItem().rightBarButtonItems().empty());
  EXPECT_EQ(editor->navigationItem().leftBarButtonItems().size(), 2u);
  auto update = editor->updataButton.lock();
  // Update is both hidden and disabled in new mode, while send, cancel and the type chooser are
  // visible and enabled.
  EXPECT_TRUE(update->isHidden());
  EXPECT_FALSE(update->isEnabled());
  for (const auto& weak : {editor->sendActivityButton, editor->cancelButton, editor->optionButton}) {
    EXPECT_FALSE(weak.lock()->isHidden());
    EXPECT_TRUE(weak.lock()->isEnabled());
  }
  EXPECT_EQ(editor->sendActivityButton.lock()->layer().cornerRadius(), 2);
  EXPECT_EQ(editor->sendActivityButton.lock()->layer().borderWidth(), 0.5);
  EXPECT_FALSE(editor->iconImageView.lock()->isHidden());
  ASSERT_TRUE(editor->activityTypeList);
  EXPECT_EQ(editor->activityTypeList->size(), 3u);
  EXPECT_EQ(TypeLabel(), "电话拜访");
}

// The reverse order of the test above: the reply is in before any label exists, so the name can be
// set only once the view loads.
TEST_F(CreateActivityTest, TypesThatComeBeforeTheViewNameTheFirstWhenItLoads) {
  editor = CreateActivityViewController::initWithNibName("CreateActivityViewController", nullptr);
  editor->contactactivity.Id = 0;
  ASSERT_TRUE(AwaitRequests(1));
  ASSERT_TRUE(editor->activityTypeList);
  ASSERT_FALSE(editor->isViewLoaded());
  Show(editor);
  EXPECT_EQ(TypeLabel(), "电话拜访");
}

TEST_F(CreateActivityTest, ChooserShowsTheTypesInABoxOverTheScreen) {
  PushNewEditor();
  ASSERT_TRUE(ui::TapTitle("选择类型"));
  ASSERT_TRUE(editor->window);
  ui::WindowRef window = editor->window;
  EXPECT_TRUE(window->isKeyWindow());
  EXPECT_EQ(window->frame(), ui::MainScreenBounds());
  EXPECT_EQ(window->backgroundColor(), platform::MakeWhite(0, 0.7));
  ui::ViewRef box = Box();
  // Three rows of 44 plus a margin of 5 above and below give a height of 142. Centred on a screen
  // 568 high, the box starts at y = 213.
  EXPECT_EQ(box->frame(), platform::MakeRect(5, (568 - 142) / 2.0, 310, 44 * 3 + 10));
  EXPECT_EQ(box->layer().cornerRadius(), 5);
  EXPECT_EQ(box->layer().borderWidth(), 0.5);
  EXPECT_EQ(box->layer().borderColor(), platform::WhiteColor());
  EXPECT_EQ(box->layer().shadowOffset, (platform::Size{5, 5}));
  EXPECT_EQ(box->layer().shadowOpacity, 0.5);
  ui::ViewRef panel = box->subviews().at(0);
  EXPECT_EQ(panel->frame(), platform::MakeRect(5, 5, 300, 132));
  EXPECT_TRUE(panel->clipsToBounds());
  auto list = List();
  ASSERT_TRUE(list);
  EXPECT_EQ(list->cellArr, (std::vector<std::string>{"电话拜访", "上门拜访", "商务宴请"}));
  // The first type carries the check mark before anything is chosen, matching the name the label
  // already shows.
  EXPECT_EQ(list->cellForRowAtIndexPath({0, 0})->accessoryType(), ui::TableViewCellAccessoryType::kCheckmark);
  EXPECT_EQ(list->cellForRowAtIndexPath({0, 2})->accessoryType(), ui::TableViewCellAccessoryType::kNone);

  // It fades in over 0.2 s to its full alpha.
  EXPECT_EQ(window->alpha(), 1.0);
  EXPECT_TRUE(FadedOverTwoTenths(*window));
}

TEST_F(CreateActivityTest, ChoosingTheThirdTypeNamesItAndSendsIt) {
  PushNewEditor();
  OpenChooser();
  // Held here because the editor drops its own reference when the fade ends, and the test still
  // has to see that the window is hidden.
  ui::WindowRef window = editor->window;
  // The window goes when its 0.2 s fade ends.
  ui::ClearAnimationLog();
  ASSERT_TRUE(ui::TapTitle("商务宴请"));
  EXPECT_EQ(TypeLabel(), "商务宴请");
  EXPECT_EQ(editor->selectIndex, 2u);
  // The choice takes effect at once, but the window stays until the fade is over.
  EXPECT_TRUE(editor->window);
  EXPECT_TRUE(FadedOverTwoTenths(*window));
  // Just past the 0.2 s fade, so its completion has run.
  platform::MainLoop::main().advance(0.25);
  EXPECT_FALSE(editor->window);
  EXPECT_TRUE(window->isHidden());

  // Opened again, the check mark is on the chosen type.
  OpenChooser();
  EXPECT_EQ(List()->cellForRowAtIndexPath({0, 2})->accessoryType(), ui::TableViewCellAccessoryType::kCheckmark);
  ASSERT_TRUE(Tap("商务宴请"));
  Send(2);
  // What is sent is the Id of the chosen type, 8, and not its position in the list, 2.
  EXPECT_EQ(Contivity(1)["Activitytype"], "8");
}

TEST_F(CreateActivityTest, ATouchOutsideTheBoxClosesTheChooserWithoutAChoice) {
  PushNewEditor();
  OpenChooser();
  // The box for three types starts at y = 213, so a touch at y = 40 falls outside it.
  ASSERT_TRUE(ui::TapAt({160, 40}));
  platform::MainLoop::main().advance(0.25);
  EXPECT_FALSE(editor->window);
  EXPECT_EQ(TypeLabel(), "电话拜访");
  EXPECT_EQ(editor->selectIndex, 0u);
}

TEST_F(CreateActivityTest, TheChooserBoxGrowsWithTheTypes) {
  nlohmann::json types = nlohmann::json::array();
  for (int i = 0; i < 8; ++i) types.push_back({{"Id", i + 1}, {"Name", "类型" + std::to_string(i)}});
  Answer("GetActivitytypeList", types.dump());
  PushNewEditor();
  OpenChooser();
  // Eight rows give 8 * 44 + 10 = 362 for the height, and the width stays at 310.
  EXPECT_EQ(Box()->frame().size, (platform::Size{310, 44 * 8 + 10}));
}

TEST_F(CreateActivityTest, SendRecordsANewActivityEachTimeAndShowsTheReplyInfo) {
  PushNewEditor();
  Answer("AddContact", R"({"Code":0,"Info":"添加成功","Result":1})");
  ASSERT_TRUE(TypeInto(*editor->contentTextView.lock(), "谈了报价"));
  // Typing lays a cover over the whole screen that takes the next tap, so it must go before "发送"
  // can be reached.
  editor->clearScreen();
  Send(2);
  EXPECT_EQ(Request(1)["method"], "AddContact");
  // Numbers go out as decimal texts. The Id "0" marks a new activity, and "3" is the Id of the
  // first type, which was never chosen by hand.
  EXPECT_EQ(Contivity(1), (nlohmann::json{{"Id", "0"},
                                          {"Activitytype", "3"},
                                          {"Activitytime", apptest::kActivityNowText},
                                          {"Content", "谈了报价"},
                                          {"Cardid", "12"}}));
  auto alert = ShownAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->title, "");
  EXPECT_EQ(alert->message, "添加成功");
  EXPECT_EQ(AlertButtons(*alert), std::vector<std::string>{"确定"});
  ASSERT_TRUE(TapAlertButton("确定"));
  EXPECT_EQ(TopEditor(), editor);

  // A second send is a second new activity, at the new time.
  platform::SetFixedNow(apptest::kActivityNow + 61);
  Send(3);
  // The successful first reply does not give the editor an Id, so sending again adds another
  // activity rather than changing the first. The time moves on 61 seconds, from 12:00:00 to
  // 12:01:01.
  EXPECT_EQ(Contivity(2)["Id"], "0");
  EXPECT_EQ(Contivity(2)["Activitytime"], "2015-03-10 12:01:01");
  ASSERT_TRUE(TapAlertButton("确定"));
  EXPECT_FALSE(editor->isChangeMode());
}

TEST_F(CreateActivityTest, EmptyTextIsSentAsEmptyContent) {
  PushNewEditor();
  Send(2);
  EXPECT_EQ(Contivity(1)["Content"], "");
}

// A failed request, an empty list and a reply that is no list all leave the editor without a type,
// and it then refuses to send.
TEST_F(CreateActivityTest, WithoutTypesSendSaysSoAndSendsNothing) {
  struct Case {
    const char* name;
    bool fails;
    std::string types;
  };
  for (const Case& c : {Case{"type request failed", true, ""}, Case{"empty type list", false, "[]"},
                        Case{"types not a list", false, R"({"Items":[]})"}}) {
    SCOPED_TRACE(c.name);
    if (c.fails) Fail("GetActivitytypeList");
    else Answer("GetActivitytypeList", c.types);
    // The request count and the old screens are dropped, so each case starts with an editor whose
    // type request is the first.
    fake.clear();
    nav.reset();
    PushNewEditor();
    EXPECT_EQ(TypeLabel(), "");
    ASSERT_TRUE(Tap("发送"));
    auto alert = ShownAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title, "提示");
    EXPECT_EQ(alert->message, "没有可选的活动类型");
    EXPECT_EQ(AlertButtons(*alert), std::vector<std::string>{"确定"});
    ASSERT_TRUE(TapAlertButton("确定"));
    // Gives a wrongly sent request time to arrive before the count; the one request expected is
    // that for the types.
    Settle();
    EXPECT_EQ(fake.requestCount(), 1u);
  }
}

// For a send, `Result` does not decide whether an alert appears. Any reply that arrives brings
// one, with an empty message when no `Info` can be read from it, and only a failed request stays
// silent.
TEST_F(CreateActivityTest, ReplyAlertsShowInfoOrNothing) {
  struct Case {
    const char* name;
    std::string reply;
    bool fails;
    bool alert;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"Result 0 shows its Info too", R"({"Info":"类型不存在","Result":0})", false, true, "类型不存在"},
      {"no Info", R"({"Result":1})", false, true, ""},
      {"not a status object", "[1,2]", false, true, ""},
      {"not JSON", "oops", false, true, ""},
      {"a failed request", "", true, false, ""},
  };
  PushNewEditor();
  size_t requests = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.fails) Fail("AddContact");
    else Answer("AddContact", c.reply);
    // One editor serves all the cases, so the total grows by one each time, from 2 to 6, and the
    // failed request counts as well.
    Send(++requests);
    auto alert = ShownAlert();
    ASSERT_EQ(alert != nullptr, c.alert);
    if (alert) {
      EXPECT_EQ(alert->message, c.message);
      // The alert has to be dismissed before the next case can tap "发送".
      ASSERT_TRUE(TapAlertButton("确定"));
    }
    EXPECT_EQ(TopEditor(), editor);
  }
}

TEST_F(CreateActivityTest, UpdateSendsTheListedActivityWithTheEditedTextAndANewTime) {
  PushChangeEditor(
      R"({"Id":31,"Activitytype":5,"ActivitypeName":"上门拜访","Activitytime":"2015-03-01 09:00:00",)"
      R"("Content":"谈了报价","Cardid":12,"Createtime":"2015-03-01 09:00:00"})");
  EXPECT_EQ(TypeLabel(), "上门拜访");  // the type list does not rename it
  Answer("AddContact", R"({"Info":"修改成功","Result":1})");
  // The typed text joins the end of the loaded content, giving "谈了报价，已签约" in the request.
  ASSERT_TRUE(TypeInto(*editor->contentTextView.lock(), "，已签约"));
  editor->clearScreen();
  ASSERT_TRUE(Tap("提交更新"));
  ASSERT_TRUE(AwaitRequests(2));
  // The whole object is compared, so the type's name and the creation time of the listed activity
  // must not be sent along. The activity time is the present one, not the 09:00:00 it was listed
  // with.
  EXPECT_EQ(Contivity(1), (nlohmann::json{{"Id", "31"},
                                          {"Activitytype", "5"},
                                          {"Activitytime", apptest::kActivityNowText},
                                          {"Content", "谈了报价，已签约"},
                                          {"Cardid", "12"}}));
  ASSERT_TRUE(ShownAlert());
  EXPECT_EQ(ShownAlert()->message, "修改成功");
}

// The editor leaves only when `Result` is 1, as a number or as the text "1". A refusal shows its
// `Info` and stays, and a failed request stays without an alert.
TEST_F(CreateActivityTest, DeleteAsksThenSendsTheIdAndLeavesOnSuccess) {
  struct Case {
    const char* name;
    std::string id;  // as the list sent it
    std::string reply;
    bool fails;
    bool alert;
    std::string message;
    bool leaves;
  };
  const std::vector<Case> cases = {
      {"Result 1", "31", R"({"Info":"删除成功","Result":1})", false, true, "删除成功", true},
      {"Id as decimal text", R"("31")", R"({"Info":"删除成功","Result":"1"})", false, true, "删除成功", true},
      {"Result 0", "31", R"({"Info":"删除失败","Result":0})", false, true, "删除失败", false},
      {"a failed request", "31", "", true, false, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fake.clear();
    nav.reset();
    // `c.id` is pasted in as raw JSON, so the case with inner quotes yields a string Id and the
    // others a number.
    PushChangeEditor(R"({"Id":)" + c.id + R"(,"Activitytype":3,"ActivitypeName":"电话拜访","Cardid":12})");
    if (c.fails) Fail("DeleteContact");
    else Answer("DeleteContact", c.reply);
    auto right = editor->navigationItem().rightBarButtonItems();
    ASSERT_EQ(right.size(), 2u);

    // "取消" sends nothing.
    ASSERT_TRUE(TapView(*right[1]->customView));
    auto ask = ShownAlert();
    ASSERT_TRUE(ask);
    EXPECT_EQ(ask->title, "删除操作");
    EXPECT_EQ(ask->message, "你确定要删除电话拜访吗?");
    EXPECT_EQ(AlertButtons(*ask), (std::vector<std::string>{"取消", "确定"}));
    ASSERT_TRUE(TapAlertButton("取消"));
    Settle();
    // Still just the type request, so asking and then cancelling has sent nothing.
    EXPECT_EQ(fake.requestCount(), 1u);

    ASSERT_TRUE(TapView(*right[1]->customView));
    ASSERT_TRUE(TapAlertButton("确定"));
    ASSERT_TRUE(AwaitRequests(2));
    EXPECT_EQ(Request(1)["method"], "DeleteContact");
    // Both forms of the Id reach the service as the same text.
    EXPECT_EQ(Request(1)["contactId"], "31");
    auto result = ShownAlert();
    ASSERT_EQ(result != nullptr, c.alert);
    if (result) {
      EXPECT_EQ(result->title, "");
      EXPECT_EQ(result->message, c.message);
      EXPECT_EQ(AlertButtons(*result), std::vector<std::string>{"确定"});
      // The reply alone does not pop the editor; closing the alert does, so the user can read the
      // message first.
      EXPECT_EQ(TopEditor(), editor);  // until the alert goes
      ASSERT_TRUE(TapAlertButton("确定"));
    }
    // With the editor popped there is no editor on top, and `TopEditor` gives null.
    EXPECT_EQ(TopEditor() == nullptr, c.leaves);
  }
}

TEST_F(CreateActivityTest, TypingLaysACoverThatEndsEditingOnATap) {
  PushNewEditor();
  auto text = editor->contentTextView.lock();
  ASSERT_TRUE(TypeInto(*text, "会议"));
  EXPECT_TRUE(text->isFirstResponder());
  ASSERT_TRUE(editor->screenCover);
  EXPECT_EQ(editor->screenCover->superview(), editor->view());
  EXPECT_EQ(editor->screenCover->frame(), ui::MainScreenBounds());
  EXPECT_TRUE(ui::IsKeyboardShown());

  // A tap on the text itself lands on the cover too.
  ASSERT_TRUE(TapView(*text));
  EXPECT_FALSE(text->isFirstResponder());
  EXPECT_FALSE(ui::IsKeyboardShown());
  EXPECT_FALSE(editor->screenCover);
  EXPECT_EQ(text->text(), "会议");
}

TEST_F(CreateActivityTest, BackAndCancelPopTheEditor) {
  for (bool useCancel : {false, true}) {
    SCOPED_TRACE(useCancel ? "cancel" : "back");
    nav.reset();
    PushNewEditor();
    if (useCancel) {
      ASSERT_TRUE(Tap("取消"));
    } else {
      // The back button is the second of the two items on the left.
      ASSERT_TRUE(TapView(*editor->navigationItem().leftBarButtonItems().at(1)->customView));
    }
    EXPECT_EQ(nav->topViewController(), host);
  }
}

TEST(ActivityIdValueTest, ReadsNumbersAndDecimalTexts) {
  struct Case {
    const char* id;
    std::int64_t value;
  };
  // A text must be a decimal number from end to end, so a trailing letter or a leading space gives
  // 0. 1e300 does not fit in 64 bits and gives 0 as well, as do values of other JSON kinds.
  for (const Case& c : {Case{"31", 31}, Case{"31.0", 31}, Case{"\"31\"", 31}, Case{"\"-4\"", -4}, Case{"0", 0},
                        Case{"\"31a\"", 0}, Case{"\"\"", 0}, Case{"\" 31\"", 0}, Case{"null", 0}, Case{"true", 0},
                        Case{"[31]", 0}, Case{"1e300", 0}}) {
    Contactactivity activity;
    activity.Id = *platform::ParseJson(c.id);
    EXPECT_EQ(ActivityIdValue(activity), c.value) << c.id;
  }
  // An activity with no Id set reads as 0, the same value the new-mode tests use.
  EXPECT_EQ(ActivityIdValue(Contactactivity{}), 0);
}

}  // namespace
}  // namespace app
