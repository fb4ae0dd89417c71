// The failure alert over a run screen (its box, text, buttons and what they
// do) and the capture tips screen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "kit/global_resource.h"
#include "kit/help_view_controller.h"
#include "kit/recognize_failure_alert.h"
#include "platform/foundation/image_codec.h"
#include "platform/ui/image_view.h"
#include "platform/ui/label.h"
#include "platform/ui/render.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/screen_picture.h"
#include "platform/ui/touch_input.h"
#include "tests/kit/kit_screen_fixture.h"

namespace kit {
namespace {

using platform::ui::ViewControllerRef;

// The fixture gives the alert a delegate tied to kitScreen, on a stack of root, caller and
// kitScreen, so the effect of a button can be read from the stack.
class FailureAlertTest : public kittest::KitScreenTest {
 protected:
  void SetUp() override {
    KitScreenTest::SetUp();
    // Closing the alert leaves the kit, and this is the screen it goes back to.
    globalResource::shareInstance()->setBackController(caller);
    delegate = std::make_shared<recognizeFailureAlertDelegate>(kitScreen);
  }
  // Shows the alert and lets its appearance finish, so frames and button taps are final when it
  // returns.
  std::shared_ptr<alertViewWithScrollMessage> Show() {
    auto alert = showrecognizeResult(delegate);
    Settle();
    return alert;
  }
  std::shared_ptr<recognizeFailureAlertDelegate> delegate;
};

// The message box is 80 high from y 45 and the buttons are stacked below it. The checks go from
// top to bottom: box, label, then buttons.
TEST_F(FailureAlertTest, TheMessageSitsInItsBoxAboveTheThreeButtons) {
  auto alert = Show();
  ASSERT_TRUE(alert->isVisible());
  EXPECT_EQ(alert->title, "Recognize failed reason");
  EXPECT_EQ(alert->strText(), recognizeFailureMessageKey());
  // Three line breaks make the four lines that are too tall for the box.
  EXPECT_EQ(std::count(alert->strText().begin(), alert->strText().end(), '\n'), 3);
  EXPECT_EQ(alert->font()->pointSize(), 20);
  EXPECT_FALSE(alert->font()->isBold());
  const double width = alert->frame().size.width;
  ASSERT_NE(alert->scrollView(), nullptr);
  EXPECT_EQ(alert->scrollView()->superview(), alert);  // shown, above the platform's own views
  // Being last among the subviews puts the box on top, so nothing of the alert covers the text.
  EXPECT_EQ(alert->subviews().back(), alert->scrollView());
  EXPECT_EQ(alert->scrollView()->frame(), (platform::Rect{{10, 45}, {width - 20, 80}}));
  EXPECT_EQ(alert->scrollView()->layer().borderWidth(), 2);
  EXPECT_EQ(alert->scrollView()->layer().cornerRadius(), 10);
  // The four lines do not fit 80 points: the box scrolls.
  EXPECT_GT(alert->scrollView()->contentSize().height, 80);
  EXPECT_EQ(alert->label()->frame().origin, (platform::Point{10, 0}));
  // The box is 20 narrower than the alert, and the label keeps another 10 free on both sides
  // inside it, 40 in all.
  EXPECT_LE(alert->label()->frame().size.width, width - 40);
  ASSERT_EQ(alert->numberOfButtons(), 3);
  const std::vector<std::string> titles{"Hint", "Retake", "Close"};
  // Starts at the bottom of the box, 45 + 80 = 125, and then moves to the bottom of the button
  // just checked, so no button may touch the one above it or run past the alert.
  double y = 125;
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(alert->buttonTitleAtIndex(i), titles[i]);
    const platform::Rect f = alert->buttonViews()[i]->frame();
    EXPECT_GT(f.origin.y, y) << titles[i];
    EXPECT_LE(f.origin.y + f.size.height, alert->frame().size.height) << titles[i];
    y = f.origin.y + f.size.height;
  }
}

TEST_F(FailureAlertTest, ButtonsLeadToTheTipsBackOrOutOfTheKit) {
  struct Case {
    int index;
    const char* what;
  };
  for (const Case c : {Case{kFailureAlertHint, "tips"}, Case{kFailureAlertRetake, "back one"},
                       Case{kFailureAlertClose, "out"}}) {
    SCOPED_TRACE(c.what);
    // The pass before has changed the stack, and Close has cleared the stored screen, so both are
    // set up again.
    nav->setViewControllers({root, caller, kitScreen});
    globalResource::shareInstance()->setBackController(caller);
    Show()->tapButton(c.index);
    Settle();
    if (c.index == kFailureAlertHint) {
      // The tips go on top of the three screens already there; the kit screen remains underneath
      // to return to.
      ASSERT_EQ(Stack().size(), 4u);
      EXPECT_NE(std::dynamic_pointer_cast<helpViewController>(nav->topViewController()), nullptr);
    } else if (c.index == kFailureAlertRetake) {
      EXPECT_EQ(Stack(), (std::vector<ViewControllerRef>{root, caller}));
      // Retake and Close leave the same stack here, because the caller lies directly under the kit
      // screen. The stored screen tells them apart: going back one keeps it, leaving the kit
      // clears it.
      EXPECT_EQ(globalResource::shareInstance()->backController(), caller);
    } else {
      EXPECT_EQ(Stack(), (std::vector<ViewControllerRef>{root, caller}));
      EXPECT_EQ(globalResource::shareInstance()->backController(), nullptr);
    }
  }
}

// Two buttons stand side by side, so they share one y, 20 below the box's bottom edge at 125. The
// box keeps its place and size even for a short text.
TEST_F(FailureAlertTest, FewerThanThreeButtonsMakeARowAt145) {
  auto alert = std::make_shared<alertViewWithScrollMessage>("t", "", delegate, "OK", std::vector<std::string>{"Other"});
  alert->setText("short", platform::Font::SystemFont(20));
  alert->show();
  Settle();
  ASSERT_EQ(alert->buttonViews().size(), 2u);
  for (const auto& button : alert->buttonViews()) EXPECT_EQ(button->frame().origin.y, 145);
  EXPECT_EQ(alert->scrollView()->frame(), (platform::Rect{{10, 45}, {alert->frame().size.width - 20, 80}}));
  // The content is only as high as the label, here less than the box's 80, so there is nothing to
  // scroll.
  EXPECT_EQ(alert->scrollView()->contentSize().height, alert->label()->frame().size.height);
  EXPECT_LT(alert->label()->frame().size.height, 80);
}

// The tips are pushed over the kit screen with the caller stored, which lets a test tell leaving
// the kit from a plain step back.
class TipsScreenTest : public kittest::KitScreenTest {
 protected:
  void SetUp() override {
    KitScreenTest::SetUp();
    globalResource::shareInstance()->setBackController(caller);
    tips = helpViewController::Make();
    nav->pushViewController(tips, false);
    Settle();
  }
  std::shared_ptr<helpViewController> tips;
};

TEST_F(TipsScreenTest, HeaderPictureAndLabelsOverTheWholeScreen) {
  EXPECT_TRUE(nav->isNavigationBarHidden());
  ASSERT_NE(tips->imageView(), nullptr);
  // With the navigation bar hidden the view gets the full screen height, starting at y 0.
  EXPECT_EQ(tips->view()->frame(), (platform::Rect{{0, 0}, {320, 568}}));
  struct Expected {
    const char* text;
    platform::Rect frame;
    platform::TextAlignment alignment;
  };
  const Expected labels[] = {
      {"Tips", {{15, 0}, {65, 44}}, platform::TextAlignment::kLeft},
      {"How to capture correctly", {{70, 0}, {190, 44}}, platform::TextAlignment::kLeft},
      {"Make sure the corrners of card is aligned with the four markers", {{0, 44}, {320, 20}},
       platform::TextAlignment::kCenter},
  };
  // Labels are gathered in subview order and compared by index, so the order in which the screen
  // adds them matters here.
  std::vector<std::shared_ptr<platform::ui::InsetLabel>> found;
  for (const auto& v : tips->imageView()->subviews()) {
    if (auto label = std::dynamic_pointer_cast<platform::ui::InsetLabel>(v)) found.push_back(label);
  }
  ASSERT_EQ(found.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(found[i]->text(), labels[i].text);
    EXPECT_EQ(found[i]->frame(), labels[i].frame);
    EXPECT_EQ(found[i]->textAlignment(), labels[i].alignment);
    const platform::EdgeInsets insets = found[i]->textInsets();
    // The insets take up what the line of text leaves of the label's height, to within a point, so
    // a font change has to come with new insets.
    EXPECT_NEAR(insets.top + insets.bottom + found[i]->font()->lineHeight(), labels[i].frame.size.height, 1);
  }
  EXPECT_FALSE(found[0]->font()->isBold());
  EXPECT_TRUE(found[1]->font()->isBold());
  // Header 44 points high across the screen; the picture at half size, centred below it.
  const auto header = std::dynamic_pointer_cast<platform::ui::ImageView>(tips->imageView()->subviews()[0]);
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(header->frame(), (platform::Rect{{0, 0}, {320, 44}}));
  const auto picture = std::dynamic_pointer_cast<platform::ui::ImageView>(tips->imageView()->subviews()[1]);
  ASSERT_NE(picture, nullptr);
  // Centred across the screen: (320 - 240) / 2 = 40.
  EXPECT_EQ(picture->frame(), (platform::Rect{{40, 136}, {240, 320}}));

  // A picture of the screen is written only if this variable names a directory; an ordinary run
  // leaves no files.
  if (const char* dir = std::getenv("CARD_SCREENS_DIR"); dir != nullptr && *dir != '\0') {
    platform::ui::PrepareScreenPicture();
    const std::vector<uint8_t> png = platform::EncodePng(platform::ui::ScreenPicture().get());
    std::filesystem::create_directories(dir);
    std::ofstream(std::filesystem::path(dir) / "tips.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  }
}

// The point lies below the picture, which ends at 136 + 320 = 456, so the empty area answers too.
// The tap drops both the tips and the kit screen, down to the stored caller.
TEST_F(TipsScreenTest, ATapAnywhereLeavesTheKitAndTheBarShowsAgain) {
  EXPECT_TRUE(platform::ui::TapAt({160, 500}));
  Settle();
  EXPECT_EQ(Stack(), (std::vector<ViewControllerRef>{root, caller}));
  EXPECT_FALSE(nav->isNavigationBarHidden());
}

// An ordinary pop goes back just one screen, and the bar has to return then as well, without the
// tap that leaves the kit.
TEST_F(TipsScreenTest, TheBarShowsAgainWhenTheTipsArePopped) {
  nav->popViewControllerAnimated(false);
  Settle();
  EXPECT_FALSE(nav->isNavigationBarHidden());
  EXPECT_EQ(nav->topViewController(), kitScreen);
}

}  // namespace
}  // namespace kit
