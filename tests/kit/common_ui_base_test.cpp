// The kit screens' base: leaving the kit and handing a result to the
// caller's result screen.
#include <gtest/gtest.h>

#include "kit/common_ui_base_view_controller.h"
#include "kit/global_resource.h"
#include "tests/kit/kit_screen_fixture.h"

namespace kit {
namespace {

using platform::ui::ViewController;
using platform::ui::ViewControllerRef;

// A result screen that may or may not take the dictionary.
class ResultScreen : public ViewController, public cardSDKProtocol {
 public:
  explicit ResultScreen(bool answers) : answers_(answers) {}
  bool respondsToSetRecognizedData() const override { return answers_; }
  // Notes whether this screen was already on top of the stack when the dictionary arrived. That
  // has to be recorded during the call, because afterwards the order can no longer be told.
  void setRecognizedData(const recognizeDictRef& dict) override {
    received = dict;
    onStackWhenReceived = navigationController() != nullptr &&
                          navigationController()->topViewController().get() == this;
  }
  recognizeDictRef received;
  bool onStackWhenReceived = false;

 private:
  bool answers_;
};

using CommonUIBaseTest = kittest::KitScreenTest;

// The layout is chosen at construction, so after the flag is turned off a new controller is built
// instead of asking kitScreen again.
TEST_F(CommonUIBaseTest, ContentStaysClearOfTheBarsFromVersionSeven) {
  EXPECT_EQ(kitScreen->edgesForExtendedLayout, platform::ui::kRectEdgeNone);
  globalResource::shareInstance()->setBIOS7(false);
  EXPECT_EQ(commonUIBaseViewController().edgesForExtendedLayout, platform::ui::kRectEdgeAll);
}

TEST_F(CommonUIBaseTest, LeavingTheKitGoesBackToTheStoredScreenAndClearsIt) {
  globalResource::shareInstance()->setBackController(caller);
  // Both bars are hidden beforehand so that leaving has something to restore.
  nav->setNavigationBarHidden(true, false);
  platform::ui::Application::shared().setStatusBarHidden(true);
  kitScreen->back2PreviousController();
  Settle();
  EXPECT_EQ(Stack(), (std::vector<ViewControllerRef>{root, caller}));
  EXPECT_EQ(globalResource::shareInstance()->backController(), nullptr);
  EXPECT_FALSE(nav->isNavigationBarHidden());
  EXPECT_FALSE(platform::ui::Application::shared().isStatusBarHidden());
}

// Two ways to have no usable target: nothing stored, and a stored screen that is not on the stack.
// Both end at the root, and the stored screen is cleared in either case.
TEST_F(CommonUIBaseTest, LeavingTheKitGoesToTheRootWhenNoStoredScreenIsOnTheStack) {
  for (bool stored : {false, true}) {
    SCOPED_TRACE(stored);
    if (stored) globalResource::shareInstance()->setBackController(std::make_shared<ViewController>());
    // The pass before has popped down to the root, so the stack is built again.
    nav->setViewControllers({root, caller, kitScreen});
    kitScreen->back2PreviousController();
    Settle();
    EXPECT_EQ(Stack(), (std::vector<ViewControllerRef>{root}));
    EXPECT_EQ(globalResource::shareInstance()->backController(), nullptr);
  }
}

TEST_F(CommonUIBaseTest, HandOffPushesFirstThenGivesTheSameDictionary) {
  auto result = std::make_shared<ResultScreen>(true);
  globalResource::shareInstance()->setShowResultController(result);
  auto dict = std::make_shared<recognizeDict>();
  EXPECT_TRUE(handOffRecognizedResult(*kitScreen, dict));
  // The same object is expected, not an equal copy.
  EXPECT_EQ(result->received, dict);
  // Checked before Settle: the dictionary is handed over within the call itself, not after the
  // push animation.
  EXPECT_TRUE(result->onStackWhenReceived);
  Settle();
  EXPECT_EQ(Stack(), (std::vector<ViewControllerRef>{root, caller, kitScreen, result}));
}

// The screen is asked first whether it takes the dictionary. A refusal skips only the delivery;
// the push still happens and the call still returns true.
TEST_F(CommonUIBaseTest, AResultScreenThatDoesNotAnswerIsPushedAndGetsNothing) {
  auto result = std::make_shared<ResultScreen>(false);
  globalResource::shareInstance()->setShowResultController(result);
  EXPECT_TRUE(handOffRecognizedResult(*kitScreen, std::make_shared<recognizeDict>()));
  EXPECT_EQ(result->received, nullptr);
  Settle();
  EXPECT_EQ(nav->topViewController(), result);
}

// With nowhere to show the result, the call returns false and leaves the kit by the same route as
// back2PreviousController, down to the stored screen.
TEST_F(CommonUIBaseTest, WithoutAResultScreenTheKitIsLeft) {
  globalResource::shareInstance()->setBackController(caller);
  EXPECT_FALSE(handOffRecognizedResult(*kitScreen, std::make_shared<recognizeDict>()));
  Settle();
  EXPECT_EQ(Stack(), (std::vector<ViewControllerRef>{root, caller}));
}

}  // namespace
}  // namespace kit
