// How the run screen settles what its run leaves open: one run per screen
// however often it appears, an interrupted warp still ends the warp, and a
// screen that has been popped or released is left alone by its run.
#include <gtest/gtest.h>

#include "kit/alert_view_with_scroll_message.h"
#include "kit/help_view_controller.h"
#include "kit/recognize_failure_alert.h"
#include "platform/ui/layer.h"
#include "platform/ui/popup_view.h"
#include "tests/kit/run_screen_fixture.h"

namespace kit {
namespace {

using kittest::RunScreenTest;
using platform::ui::ViewControllerRef;

// Counts the warps started on one layer, a warp being recorded as an animation of kind "group".
// Ended animations still count, so a second warp shows up however late the check comes.
int WarpsOn(const platform::ui::Layer& layer) {
  int n = 0;
  for (const auto& a : platform::ui::StartedAnimations()) n += a.layer == &layer && a.kind == "group";
  return n;
}

TEST_F(RunScreenTest, ALaterAppearanceShowsTheLastStateAndRunsNothingAgain) {
  for (bool succeeds : {true, false}) {
    SCOPED_TRACE(succeeds);
    // Zero recognized slots make the run fail even though the script holds a slot. SetUp builds a
    // new engine, so the script has to be set again in each round.
    if (!succeeds) fake->recognizeResult = 0;
    Show();
    ASSERT_TRUE(Pump([&] { return screen->processPreviewImageFinished(); }));
    // One second covers the whole warp as well as the 0.5 s pause and the 0.01 s delay that come
    // before the grey image.
    Advance(1.0);
    ASSERT_TRUE(Pump([&] { return run->ended(); }));
    Settle();
    if (succeeds) {
      ASSERT_EQ(Stack().back(), result);
      nav->popViewControllerAnimated(false);  // the result screen goes: the run screen shows again
    } else {
      ASSERT_NE(screen->failureAlert(), nullptr);
      screen->failureAlert()->tapButton(kFailureAlertHint);
      Settle();
      ASSERT_NE(std::dynamic_pointer_cast<helpViewController>(Stack().back()), nullptr);
      nav->popViewControllerAnimated(false);  // the tips go
    }
    // The state is taken after the run screen has come back and before 30 more seconds pass. A
    // restarted run would add engine calls, a grey image or a warp in that time.
    const auto calls = fake->calls();
    const std::string title = barTitle();
    const platform::ImageRef shown = warpView().layer().contents();
    const platform::Transform3D transform = warpView().layer().transform();
    Advance(30);
    EXPECT_EQ(Stack(), (std::vector<ViewControllerRef>{root, caller, screen}));
    EXPECT_EQ(fake->calls(), calls);
    EXPECT_EQ(greyImages, 1);
    // The failed round has its one warp too, because the corners were found and only the
    // recognition failed.
    EXPECT_EQ(WarpsOn(warpView().layer()), 1);
    EXPECT_EQ(barTitle(), title);
    EXPECT_EQ(progress(), 1.0);
    EXPECT_FALSE(screen->animationTimerRunning());
    EXPECT_EQ(warpView().layer().contents(), shown);
    EXPECT_EQ(warpView().layer().transform(), transform);
    EXPECT_EQ(result->received.size(), succeeds ? 1u : 0u);
    EXPECT_EQ(platform::ui::PopupView::visiblePopup(), nullptr);  // no second alert
    if (succeeds) {
      EXPECT_EQ(shown, run->savedEnhanceImage());
      EXPECT_TRUE(platform::Transform3DIsIdentity(transform));
    }
    // Each round needs a fresh fixture. The last SetUp here is matched by the TearDown that gtest
    // runs after the test body, so the two calls must stay in this order.
    TearDown();
    SetUp();
  }
}

TEST_F(RunScreenTest, AWarpRemovedBeforeItsEndStillEndsTheWarp) {
  Show();
  ASSERT_TRUE(Pump([&] { return screen->processPreviewImageFinished(); }));
  // At 0.51 s the grey image is made, so the enhancement and the recognition can both end while
  // the warp has 0.49 s left.
  Advance(0.51);
  ASSERT_TRUE(Pump([&] { return run->bEnhanceImageDone() && run->bRecognizeFinished(); }));
  EXPECT_FALSE(handedOff());
  // Removing the animation must count as its end. With the other two strands done, the hand-off
  // waits for nothing else, and it has to come without the clock moving on from 0.51.
  warpView().layer().removeAllAnimations();  // 0.51 s into the one-second warp
  ASSERT_TRUE(Pump([&] { return handedOff(); }));
  EXPECT_EQ(Now(), 0.51);
  EXPECT_EQ(warpView().layer().contents(), run->savedEnhanceImage());
}

TEST_F(RunScreenTest, APoppedScreenIsLeftAloneByItsRun) {
  struct Case {
    const char* name;
    bool succeeds;
    bool popBeforeSecondPhase;
  };
  const Case kCases[] = {
      {"success, popped during the recognition", true, false},
      {"failure, popped during the recognition", false, false},
      {"popped during the warp, before the second phase", true, true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    if (!c.succeeds) fake->recognizeResult = 0;
    // The hold keeps the recognition from ending before the pop. In the third case the call is
    // never reached, so the hold has no effect there.
    fake->hold("EngineRecognize");
    Show();
    ASSERT_TRUE(Pump([&] { return screen->processPreviewImageFinished(); }));
    if (!c.popBeforeSecondPhase) {
      Advance(0.51);
      ASSERT_TRUE(Pump([&] { return fake->waiting("EngineRecognize"); }));
    }
    nav->popViewControllerAnimated(false);
    EXPECT_EQ(Stack(), (std::vector<ViewControllerRef>{root, caller}));
    fake->release("EngineRecognize");
    // A screen popped before the second phase starts neither recognition nor enhancement, so
    // StrandsEnded() would stay false and the pump would run into its time limit.
    if (!c.popBeforeSecondPhase) {
      ASSERT_TRUE(Pump([&] { return StrandsEnded(); }));
    }
    Advance(30);
    Settle();
    EXPECT_EQ(Stack(), (std::vector<ViewControllerRef>{root, caller}));
    EXPECT_TRUE(result->received.empty());
    EXPECT_EQ(screen->failureAlert(), nullptr);
    EXPECT_EQ(platform::ui::PopupView::visiblePopup(), nullptr);
    EXPECT_FALSE(screen->animationTimerRunning());
    // The grey image starts both the worker and the enhancement; a count of 0 shows that the pop
    // stopped the run ahead of them.
    EXPECT_EQ(greyImages, c.popBeforeSecondPhase ? 0 : 1);
    TearDown();
    SetUp();
  }
}

TEST_F(RunScreenTest, AReleasedScreenIsNeverTouchedByItsRun) {
  for (bool succeeds : {true, false}) {
    SCOPED_TRACE(succeeds);
    if (!succeeds) fake->recognizeResult = 0;
    // Both strands are held so that neither can report before the screen is gone.
    fake->hold("EngineRecognize");
    fake->hold("EnhanceCardImage");
    Show();
    ASSERT_TRUE(Pump([&] { return screen->processPreviewImageFinished(); }));
    Advance(0.51);
    ASSERT_TRUE(Pump([&] { return fake->waiting("EngineRecognize") && fake->waiting("EnhanceCardImage"); }));
    nav->popViewControllerAnimated(false);
    // After the pop the fixture's pointer must be the last owner. If the run or one of its strands
    // kept a strong reference, gone would not expire. From here on, helpers that go through
    // screen, such as progress(), must not be called; StrandsEnded() needs only run.
    std::weak_ptr<SelectViewController> gone = screen;
    screen.reset();
    ASSERT_TRUE(gone.expired());
    fake->release("EngineRecognize");
    fake->release("EnhanceCardImage");
    ASSERT_TRUE(Pump([&] { return StrandsEnded(); }));
    Advance(30);
    Settle();
    EXPECT_EQ(Stack(), (std::vector<ViewControllerRef>{root, caller}));
    EXPECT_TRUE(result->received.empty());
    EXPECT_EQ(platform::ui::PopupView::visiblePopup(), nullptr);
    TearDown();
    SetUp();
  }
}

}  // namespace
}  // namespace kit
