// The recognition run screen over the scripted engine on the virtual clock:
// its layout, the two progress phases and their gate, the view corners, the
// warp, the swap to the enhanced card in either order, and the end: the
// hand-off to the caller's result screen or the failure alert.
#include <gtest/gtest.h>

#include "kit/alert_view_with_scroll_message.h"
#include "kit/recognize_failure_alert.h"
#include "platform/ui/bar_button_item.h"
#include "platform/ui/layer.h"
#include "platform/ui/screen.h"
#include "tests/kit/run_screen_fixture.h"

namespace kit {
namespace {

using kittest::RunScreenTest;

// The taller screen adds 88 points: the bar moves down by all of them (351 to 439), the card by
// half (79.5 to 123.5), as it is centered in the space above the bar: (439 - 192) / 2 = 123.5.
TEST_F(RunScreenTest, LaysOutTheCardAboveTheBarOnBothScreens) {
  struct Case {
    double height;
    double cardBeforeBar, barY, cardY;
  };
  const Case kCases[] = {{568, 156, 439, 123.5}, {480, 112, 351, 79.5}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.height);
    // The screen size has to be set before Make(), since the card view already has its first frame
    // when Make() returns.
    platform::ui::SetMainScreen({{320, c.height}, 2});
    Make();
    EXPECT_EQ(screen->seview()->frame(), (platform::Rect{{0, c.cardBeforeBar}, {320, 192}}));
    // Asking for the view loads it, which places the bar and lifts the card by 32.5 points to make
    // room.
    screen->view();
    EXPECT_EQ(screen->progressbar()->frame(), (platform::Rect{{3, c.barY}, {314, 45}}));
    EXPECT_EQ(screen->seview()->frame(), (platform::Rect{{0, c.cardY}, {320, 192}}));
    ASSERT_NE(screen->progressbar()->backgroundImage, nullptr);
    ASSERT_NE(screen->progressbar()->foregroundImage, nullptr);
    EXPECT_TRUE(screen->progressbar()->backgroundImage->isResizable());
    EXPECT_EQ(screen->progressbar()->foregroundImage->capInsets(), (platform::EdgeInsets{0, 10, 0, 10}));
    EXPECT_EQ(screen->progressbar()->titlePosition, 0);
    EXPECT_EQ(screen->progressbar()->progress(), 0);
    TearDown();
    SetUp();
  }
}

TEST_F(RunScreenTest, ShowsTheTitleWithoutWayBackOverThePatternedBackground) {
  Show();
  platform::ui::NavigationItem& item = screen->navigationItem();
  EXPECT_EQ(item.title(), "Recognizing");
  EXPECT_EQ(item.leftBarButtonItem(), nullptr);
  EXPECT_TRUE(item.hidesBackButton());
  EXPECT_FALSE(nav->isNavigationBarHidden());
  EXPECT_NE(screen->view()->backgroundColor().pattern, nullptr);
  EXPECT_EQ(screen->seview()->superview(), screen->view());
  // The last subview is drawn on top, so the card lies over everything else on the screen.
  EXPECT_EQ(screen->view()->subviews().back(), screen->seview());
  EXPECT_EQ(warpView().layer().contents(), photo);
}

// All three engine calls are held, so each step on the way is reached by the clock or by a release
// and can be checked by itself.
TEST_F(RunScreenTest, PhasesRunOnTheClockAndTheGreyImageWaitsForTheSecond) {
  fake->hold("DetectCardCorners");
  fake->hold("EngineRecognize");
  fake->hold("EnhanceCardImage");
  Show();
  ASSERT_TRUE(Pump([&] { return fake->waiting("DetectCardCorners"); }));
  EXPECT_EQ(barTitle(), "Recognizing");
  EXPECT_EQ(screen->dCurrentExpectProgressTime(), 8);
  Advance(1.0);
  // One second is ten ticks of 0.025 each, with an expected time of 8.
  EXPECT_NEAR(progress(), 0.25, 1e-9);
  double highest = 0;
  // Thirty more seconds would carry the bar far past its end at that rate. The highest value is
  // kept so that a brief overshoot is caught as well.
  for (int i = 0; i < 300; ++i) {
    Advance(0.1);
    highest = std::max(highest, progress());
  }
  EXPECT_EQ(highest, kProgressCeiling);
  EXPECT_EQ(fake->calls(), std::vector<std::string>{"DetectCardCorners"});
  EXPECT_EQ(greyImages, 0);

  fake->release("DetectCardCorners");
  ASSERT_TRUE(Pump([&] { return screen->processPreviewImageFinished(); }));
  EXPECT_EQ(progress(), 1.0);  // the preview-done step
  EXPECT_FALSE(screen->animationTimerRunning());
  // The full bar stands for half a second before the second phase. The pause is split into 0.49
  // and 0.01 to pin its end.
  Advance(0.49);
  EXPECT_EQ(barTitle(), "Recognizing");
  EXPECT_EQ(progress(), 1.0);
  Advance(0.01);
  EXPECT_EQ(barTitle(), "Cuttinging Edges,Enhance");
  EXPECT_EQ(progress(), 0);
  EXPECT_EQ(screen->dCurrentExpectProgressTime(), 18);
  // The grey image is due 0.01 s into the phase. Stopping 1 ms short and draining the loop shows
  // that it does not come early.
  Advance(0.009);
  platform::MainLoop::main().runUntilIdle();
  EXPECT_EQ(greyImages, 0);
  EXPECT_EQ(fake->calls(), std::vector<std::string>{"DetectCardCorners"});
  Advance(0.001);  // 0.01 s into the second phase
  ASSERT_TRUE(Pump([&] { return fake->waiting("EngineRecognize") && fake->waiting("EnhanceCardImage"); }));
  EXPECT_EQ(greyImages, 1);
  // 0.01 + 0.8905 is 0.9005 s, half a millisecond past the ninth tick. Nine ticks make 0.1 with an
  // expected time of 18.
  Advance(0.8905);  // 0.9 s into the second phase (the ticks' sums run a hair late)
  EXPECT_NEAR(progress(), 0.1, 1e-9);

  // The end of the recognition alone fills the bar and stops the timer. The warp is over by now,
  // so the hand-off waits for the enhancement only.
  fake->release("EngineRecognize");
  ASSERT_TRUE(Pump([&] { return progress() == 1.0; }));
  EXPECT_TRUE(fake->waiting("EnhanceCardImage"));  // the bar is full while the enhancement runs
  EXPECT_FALSE(screen->animationTimerRunning());
  EXPECT_FALSE(handedOff());
  fake->release("EnhanceCardImage");
  ASSERT_TRUE(Pump([&] { return handedOff(); }));
}

// The preview may be done before the screen appears or after it. Both orders must lead to one
// warp, one second phase and one grey image.
TEST_F(RunScreenTest, ThePreviewDoneStepRunsOnceInEitherOrder) {
  for (bool previewFirst : {true, false}) {
    SCOPED_TRACE(previewFirst);
    fake->hold("EngineRecognize");
    if (!previewFirst) fake->hold("DetectCardCorners");
    Make();
    if (previewFirst) {
      ASSERT_TRUE(Pump([&] { return screen->processPreviewImageFinished(); }));
    }
    // Even with the corners known, no animation may start while the screen is not shown.
    EXPECT_TRUE(platform::ui::StartedAnimations().empty());
    nav->pushViewController(screen, false);
    // In the round where the preview came first nothing is held under this name, and the release
    // has no effect.
    fake->release("DetectCardCorners");
    ASSERT_TRUE(Pump([&] { return screen->processPreviewImageFinished(); }));
    EXPECT_EQ(progress(), 1.0);
    Advance(0.5);
    EXPECT_EQ(barTitle(), "Cuttinging Edges,Enhance");
    // Five more seconds leave time for a second warp or a second grey image to show up.
    Advance(5);
    int warps = 0;
    for (const auto& a : platform::ui::StartedAnimations()) warps += a.kind == "group";
    EXPECT_EQ(warps, 1);
    ASSERT_TRUE(Pump([&] { return fake->waiting("EngineRecognize"); }));
    EXPECT_EQ(greyImages, 1);
    TearDown();
    SetUp();
  }
}

TEST_F(RunScreenTest, ViewCornersAreTheEngineCornersMirroredOntoTheCardView) {
  // Four uneven corners, so that a swapped pair or a missing mirror can't pass by symmetry.
  fake->corners = {{120, 90, 840, 70, 880, 650, 90, 610}};  // TL, TR, BR, BL of the mirrored preview
  fake->hold("EngineRecognize");
  Show();
  ASSERT_TRUE(Pump([&] { return screen->processPreviewImageFinished(); }));
  const float* e = fake->corners.v;
  // Scales the 960 x 720 preview to the 320 x 192 view and flips x. The engine's top left (120,
  // 90) becomes (320 - 40, 24) = (280, 24), which is the view's top right; that is why left and
  // right change places in the checks below.
  auto viewCorner = [&](int k) {
    return platform::Point{static_cast<float>(320 - e[2 * k] * 320.0 / 960), static_cast<float>(192.0f * e[2 * k + 1] / 720)};
  };
  const DHWarpView& warp = warpView();
  EXPECT_EQ(warp.topLeft, viewCorner(1));
  EXPECT_EQ(warp.topRight, viewCorner(0));
  EXPECT_EQ(warp.bottomLeft, viewCorner(2));
  EXPECT_EQ(warp.bottomRight, viewCorner(3));
  EXPECT_EQ(screen->seview()->maskView->frame(), (platform::Rect{{0, 0}, {320, 192}}));
  // The warp puts each of them on its view corner.
  const platform::Transform3D m = warp.layer().transform();
  // The clock has not moved since the warp began, so the layer must carry the final transform from
  // the start, with the animation only playing towards it.
  const std::pair<platform::Point, platform::Point> onto[] = {
      {warp.topLeft, {0, 0}}, {warp.topRight, {320, 0}}, {warp.bottomRight, {320, 192}}, {warp.bottomLeft, {0, 192}}};
  for (const auto& [from, to] : onto) {
    const platform::Point p = platform::Transform3DApplyToPoint(from, m);
    EXPECT_NEAR(p.x, to.x, 1e-3);
    EXPECT_NEAR(p.y, to.y, 1e-3);
  }
}

// The warp and the enhancement end in either order; the recognition may end
// before the warp. The enhanced card, unwarped, replaces the photo, and the
// hand-off follows the last of the three.
TEST_F(RunScreenTest, TheEnhancedCardReplacesTheWarpedPhotoInEitherOrder) {
  for (bool warpFirst : {true, false}) {
    SCOPED_TRACE(warpFirst);
    if (warpFirst) fake->hold("EnhanceCardImage");
    Show();
    ASSERT_TRUE(Pump([&] { return screen->processPreviewImageFinished(); }));
    // Kept for comparison: the transform must stay exactly this until the enhanced card is swapped
    // in.
    const platform::Transform3D warped = warpView().layer().transform();
    EXPECT_FALSE(platform::Transform3DIsIdentity(warped));
    if (warpFirst) {
      // Recognition and warp are both over here, which leaves the enhancement as the only thing
      // the swap and the hand-off wait for.
      Advance(1.0);  // the warp ends; the second phase has begun
      ASSERT_TRUE(Pump([&] { return run->bRecognizeFinished(); }));
      EXPECT_EQ(warpView().layer().transform(), warped);
      EXPECT_EQ(warpView().layer().contents(), photo);
      EXPECT_FALSE(handedOff());
      fake->release("EnhanceCardImage");
      ASSERT_TRUE(Pump([&] { return handedOff(); }));
    } else {
      Advance(0.51);  // the second phase and the grey image
      ASSERT_TRUE(Pump([&] { return run->bEnhanceImageDone() && run->bRecognizeFinished(); }));
      // Both ended before the warp: the warped photo stays, the hand-off waits.
      EXPECT_EQ(warpView().layer().transform(), warped);
      EXPECT_EQ(warpView().layer().contents(), photo);
      EXPECT_FALSE(handedOff());
      // 0.51 + 0.48 is 0.99 s, just short of the one-second warp; the last 0.01 s ends it. The
      // hand-off is then checked without pumping, so it must follow within the same advance.
      Advance(0.48);
      EXPECT_FALSE(handedOff());
      Advance(0.01);
      EXPECT_TRUE(handedOff());
    }
    const platform::ImageRef card = warpView().layer().contents();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card, run->savedEnhanceImage());
    // 960 x 576 is three times the 320 x 192 card view, so the card fills it without distortion.
    EXPECT_EQ(card->pixelWidth(), 960);
    EXPECT_EQ(card->pixelHeight(), 576);
    // The enhanced card is already straight. If the swap left the warp's transform in place, the
    // card would be warped a second time.
    EXPECT_TRUE(platform::Transform3DIsIdentity(warpView().layer().transform()));
    ASSERT_EQ(result->received.size(), 1u);
    EXPECT_EQ(result->received[0]->cardImage(), card);
    TearDown();
    SetUp();
  }
}

TEST_F(RunScreenTest, WithoutCornersThereIsNoWarpNoEnhancementAndThePhotoIsHandedOver) {
  fake->cornersFound = false;
  fake->slots = {{0, u"王伟"}};
  Show();
  ASSERT_TRUE(Pump([&] { return screen->processPreviewImageFinished(); }));
  // With no corners the warp counts as done at once; otherwise the hand-off would wait for an
  // animation that does not start.
  EXPECT_TRUE(run->bWrapAnimationDone());
  EXPECT_TRUE(platform::ui::StartedAnimations().empty());
  Advance(0.51);
  ASSERT_TRUE(Pump([&] { return handedOff(); }));
  EXPECT_EQ(fake->count("EnhanceCardImage"), 0);
  // Other animations may have started by now, so the check looks at the card's layer and not for
  // an empty list.
  for (const auto& a : platform::ui::StartedAnimations()) EXPECT_NE(a.layer, &warpView().layer());
  EXPECT_EQ(warpView().layer().contents(), photo);
  ASSERT_EQ(result->received.size(), 1u);
  // With no enhanced card to hand over, the dictionary gets the original photo.
  EXPECT_EQ(result->received[0]->cardImage(), photo);
}

TEST_F(RunScreenTest, TheStackEndsWithTheResultScreenHoldingTheDictionary) {
  fake->slots = {{0, u"王伟"}, {6, u"13800138000"}};
  // A text orientation of 180 must reach the dictionary as upsideDown() being true.
  fake->orientation = 180;
  Show();
  ASSERT_TRUE(Pump([&] { return screen->processPreviewImageFinished(); }));
  Advance(1.0);
  ASSERT_TRUE(Pump([&] { return handedOff(); }));
  Settle();
  EXPECT_EQ(Stack(), (std::vector<platform::ui::ViewControllerRef>{root, caller, screen, result}));
  ASSERT_EQ(result->received.size(), 1u);
  const recognizeDictRef& dict = result->received[0];
  EXPECT_EQ(dict, screen->recognizeDict());  // the very same dictionary
  // 0 and 6 come from the slots; 18 and 19 are added by the run itself.
  EXPECT_EQ(dict->keys(), (std::vector<int>{0, 6, 18, 19}));
  EXPECT_TRUE(dict->upsideDown());
  EXPECT_EQ(screen->failureAlert(), nullptr);
}

TEST_F(RunScreenTest, AFailedRunShowsTheAlertOnlyAfterTheLastEvent) {
  fake->recognizeResult = 0;
  fake->hold("EnhanceCardImage");
  Show();
  ASSERT_TRUE(Pump([&] { return screen->processPreviewImageFinished(); }));
  Advance(0.51);
  ASSERT_TRUE(Pump([&] { return run->bCardRecognizeFail(); }));
  // The bar fills on failure too, well before the alert may appear.
  EXPECT_EQ(progress(), 1.0);
  EXPECT_EQ(screen->failureAlert(), nullptr);  // the warp and the enhancement still run
  fake->release("EnhanceCardImage");
  ASSERT_TRUE(Pump([&] { return run->bEnhanceImageDone(); }));
  EXPECT_EQ(screen->failureAlert(), nullptr);
  // 0.51 + 0.49 makes the full second of the warp, the last of the three ends. The alert is
  // checked without pumping, so it must be there as soon as the warp is over.
  Advance(0.49);  // the warp ends
  ASSERT_NE(screen->failureAlert(), nullptr);
  Settle();
  EXPECT_TRUE(screen->failureAlert()->isVisible());
  EXPECT_EQ(screen->failureAlert()->title, "Recognize failed reason");
  EXPECT_TRUE(result->received.empty());
  // A failure does not change the stack by itself; the run screen stays below the alert until a
  // button is tapped.
  EXPECT_EQ(Stack().back(), screen);
  // "Retake" pops the run screen.
  screen->failureAlert()->tapButton(kFailureAlertRetake);
  Settle();
  EXPECT_EQ(Stack(), (std::vector<platform::ui::ViewControllerRef>{root, caller}));
}

}  // namespace
}  // namespace kit
