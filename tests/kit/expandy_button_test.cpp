// The flash-mode button: its sizes, opening, choosing and value-changed.
#include "kit/expandy_button.h"

#include <gtest/gtest.h>

#include "platform/ui/touch_input.h"
#include "tests/kit/kit_screen_fixture.h"

namespace kittest {
namespace {

namespace ui = platform::ui;

// The fixture puts a three-item button with its last item chosen on the kit screen and counts its
// value-changed events.
class ExpandyButtonTest : public KitScreenTest {
 protected:
  void SetUp() override {
    KitScreenTest::SetUp();
    button = kit::ExpandyButton::MakeWithImage({36, 60}, "is_camera_flash.png", {"Off", "On", "Auto"}, 2);
    button->addAction([this](ui::Control&) { ++changes; }, ui::kControlEventValueChanged);
    // The button starts hidden, and a hidden view would not take the taps.
    button->setHidden(false);
    kitScreen->view()->addSubview(button);
    Settle();
  }
  // A tap at a point of the button (its own coordinates).
  void TapButton(double x, double y) {
    // The tap goes in at a window point, so the button's own coordinates are converted first; they
    // keep their meaning while the button grows and shrinks.
    platform::Point p = button->convertPointTo({x, y}, nullptr);
    ASSERT_TRUE(ui::TapAt(p));
    Settle();
  }
  std::vector<double> LabelXs() const {
    std::vector<double> xs;
    for (const auto& label : button->labels()) xs.push_back(label->frame().origin.x);
    return xs;
  }

  std::shared_ptr<kit::ExpandyButton> button;
  int changes = 0;
};

// An item is 44 wide, with 25 before the first and 5 after the last: 25 + 44 + 5 = 74 shrunk, 25 +
// 3 * 44 + 5 = 162 open. While shrunk, the unchosen label is folded to width 0.
TEST_F(ExpandyButtonTest, StartsShrunkShowingTheChosenItemAndOpensToEveryItem) {
  EXPECT_EQ(button->frame(), (platform::Rect{{36, 60}, {74, 30}}));
  EXPECT_EQ(button->frameExpanded(), (platform::Rect{{36, 60}, {162, 30}}));
  EXPECT_EQ(button->selectedItem(), 2);
  EXPECT_FALSE(button->expanded());
  EXPECT_EQ(button->labels()[2]->frame().size.width, 44);
  EXPECT_EQ(button->labels()[0]->frame().size.width, 0);
  TapButton(50, 15);
  EXPECT_TRUE(button->expanded());
  EXPECT_EQ(button->frame(), button->frameExpanded());
  EXPECT_EQ(LabelXs(), (std::vector<double>{25, 69, 113}));
  EXPECT_TRUE(button->labels()[2]->font()->isBold());
  EXPECT_DOUBLE_EQ(button->labels()[0]->textColor().alpha, 0.8);
}

TEST_F(ExpandyButtonTest, ChoosingAnItemClosesTheButtonAndReportsOnlyAChange) {
  TapButton(50, 15);
  // The middle of the first label, which starts at 25 and is 44 wide. The tap before only opened
  // the button.
  TapButton(25 + 22, 15);  // "Off"
  EXPECT_FALSE(button->expanded());
  EXPECT_EQ(button->selectedItem(), 0);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(button->frame(), button->frameShrunk());
  TapButton(50, 15);
  TapButton(25 + 22, 15);  // "Off" again
  EXPECT_FALSE(button->expanded());
  // Choosing the item already chosen closes the button but sends no event.
  EXPECT_EQ(changes, 1);
}

// x 10 lies left of the first label at 25, so it picks no item.
TEST_F(ExpandyButtonTest, ATapOnTheIconOfAnOpenButtonLeavesItOpen) {
  TapButton(50, 15);
  TapButton(10, 15);
  EXPECT_TRUE(button->expanded());
  EXPECT_EQ(button->selectedItem(), 2);
}

// Covers one below the first index, one past the last and one far out; the choice stays and no
// event is sent.
TEST_F(ExpandyButtonTest, IndexesOutsideTheItemsChangeNothing) {
  for (int64_t k : {-1, 3, 100}) {
    button->setSelectedItem(k);
    EXPECT_EQ(button->selectedItem(), 2) << k;
  }
  EXPECT_EQ(changes, 0);
}

// Without a starting index the first item is chosen, and like the image variant this one begins
// hidden.
TEST_F(ExpandyButtonTest, TheTitleVariantShowsItsTitleAndStartsAtTheFirstItem) {
  auto titled = kit::ExpandyButton::MakeWithTitle({0, 0}, "Flash", {"A", "B"});
  ASSERT_TRUE(titled->titleLabelView());
  EXPECT_EQ(titled->titleLabelView()->text(), "Flash");
  EXPECT_EQ(titled->titleLabelView()->frame().origin.x, 5);
  EXPECT_EQ(titled->selectedItem(), 0);
  EXPECT_TRUE(titled->isHidden());
}

}  // namespace
}  // namespace kittest
