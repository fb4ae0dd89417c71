/*
 * Drives the HUD through the fixture's window and its clock. Advance moves time across the fade,
 * so a hide can be observed before the fade, when the HUD is still in its superview, and after it.
 * The task test leaves the main thread: the worker writes a local, and the delegate copies it when
 * told of the hide. That copy is how the test sees that the work came before the call.
 */
#include "platform/ui/progress_hud.h"

#include <gtest/gtest.h>

#include <atomic>

#include "platform/foundation/main_loop.h"
#include "platform/foundation/worker_thread.h"
#include "platform/ui/button.h"
#include "platform/ui/touch_input.h"
#include "tests/platform/ui_test_fixture.h"

namespace platform::ui {
namespace {

// Copies *value inside the callback instead of leaving it to the test body, so seen holds what was
// visible at the moment of the hide. A null value skips the copy.
struct HudLog : ProgressHUDDelegate {
  int hidden = 0;
  bool onMain = false;
  int seen = 0;            // what the task wrote, read when told
  const int* value = nullptr;
  void hudWasHidden(ProgressHUD&) override {
    ++hidden;
    onMain = IsMainThread();
    if (value) seen = *value;
  }
};

class ProgressHUDTest : public UiTest {};

TEST_F(ProgressHUDTest, SpinnerOverAViewTakesItsTouchesAndLeavesAfterTheFade) {
  auto button = std::make_shared<Button>(MakeRect(0, 0, 320, 568));
  int taps = 0;
  button->addAction([&](Control&) { ++taps; }, kControlEventTouchUpInside);
  window->addSubview(button);
  auto hud = ProgressHUD::showHUDAddedTo(window, true);
  ASSERT_TRUE(hud);
  EXPECT_EQ(hud->frame(), window->bounds());
  Rect box = hud->boxFrame();
  EXPECT_EQ(box.size, (Size{77, 77}));  // the spinner and its margins
  EXPECT_NEAR(box.origin.x + box.size.width / 2, 160, 0.5);
  EXPECT_NEAR(box.origin.y + box.size.height / 2, 284, 0.5);
  TapAt({160, 400});
  EXPECT_EQ(taps, 0);
  EXPECT_EQ(ProgressHUD::HUDForView(window), hud);
  EXPECT_TRUE(ProgressHUD::hideHUDForView(window, true));
  // The first hide already claimed the HUD, so the second finds none to hide although the view is
  // still attached while fading.
  EXPECT_FALSE(ProgressHUD::hideHUDForView(window, true));
  EXPECT_EQ(hud->superview(), window);  // fading
  Advance(kProgressHUDFadeSeconds);
  EXPECT_EQ(hud->superview(), nullptr);
  TapAt({160, 400});
  EXPECT_EQ(taps, 1);
}

TEST_F(ProgressHUDTest, TextNoticeHidesItselfAfterItsDuration) {
  auto notice = ProgressHUD::showNotice(window, "非法参数, 无法添加", 1);
  ASSERT_TRUE(notice);
  EXPECT_EQ(notice->mode(), ProgressHUDMode::kText);
  ASSERT_EQ(FindViewsByTitle("非法参数, 无法添加").size(), 1u);
  Rect box = notice->boxFrame();
  EXPECT_LT(box.size.height, 77);  // no spinner
  // The notice lasts 1 second, so 0.99 must leave it showing and the next 0.01 must end it.
  Advance(0.99);
  EXPECT_TRUE(notice->isShowing());
  Advance(0.01);
  EXPECT_FALSE(notice->isShowing());
  Advance(kProgressHUDFadeSeconds);
  EXPECT_EQ(notice->superview(), nullptr);
  EXPECT_TRUE(FindViewsByTitle("非法参数, 无法添加").empty());
}

TEST_F(ProgressHUDTest, TaskRunsOnAWorkerAndTheDelegateSeesItsWorkAfterTheHide) {
  auto host = std::make_shared<View>(MakeRect(0, 0, 320, 568));
  window->addSubview(host);
  auto hud = std::make_shared<ProgressHUD>(host);
  hud->setMinSize({135, 135});
  hud->setLabelText("Saving to Contacts...");
  auto log = std::make_shared<HudLog>();
  hud->delegate = log;
  host->addSubview(hud);
  int written = 0;
  log->value = &written;
  // Written on the worker and read here on the main thread, hence atomic. The plain int written
  // relies on the hide being reported after the task has finished.
  std::atomic<bool> onWorker{false};
  hud->showWhileExecuting([&] {
    onWorker = !IsMainThread();
    written = 42;
  }, true);
  EXPECT_TRUE(hud->isShowing());
  // The label may widen the box beyond the minimum of 135, but the height stays at it.
  EXPECT_GE(hud->boxFrame().size.width, 135);
  EXPECT_EQ(hud->boxFrame().size.height, 135);
  ASSERT_TRUE(MainLoop::main().runUntilAdvancing([&] { return log->hidden > 0; }, 10));
  EXPECT_TRUE(onWorker);
  EXPECT_TRUE(log->onMain);
  EXPECT_EQ(log->seen, 42);
  EXPECT_EQ(hud->superview(), host);  // kept, hidden, for the next save
  EXPECT_TRUE(hud->isHidden());
  EXPECT_FALSE(hud->isTaskInProgress());
  // The task refers to locals of this test, so the worker has to be done before they go out of
  // scope.
  EXPECT_TRUE(WorkerThread::WaitForAll(10));
}

TEST_F(ProgressHUDTest, ShowingAgainDropsAnEarlierDelayedHide) {
  auto log = std::make_shared<HudLog>();
  auto hud = std::make_shared<ProgressHUD>(window);
  hud->delegate = log;
  window->addSubview(hud);
  hud->show(false);
  hud->hide(false, 1);
  hud->show(false);
  // Two seconds pass the point where the dropped hide was due, one second after it was asked for.
  Advance(2);
  EXPECT_TRUE(hud->isShowing());
  hud->hide(false);
  // An unanimated hide tells the delegate without any Advance. A count of 1 also shows that the
  // dropped hide made no call.
  EXPECT_EQ(log->hidden, 1);
}

}  // namespace
}  // namespace platform::ui
