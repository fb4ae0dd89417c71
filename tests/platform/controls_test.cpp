/*
 * Exercises the controls by their values, by touches sent through the fixture's window, by
 * measured layout and by drawn pixels. Controls that are to be touched must first be added to the
 * window, while the rest are created alone and asked directly. Actions append to a log or raise a
 * counter, so the checks cover which events fired, in what order and how often.
 */
#include "platform/ui/button.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/activity_indicator.h"
#include "platform/ui/gesture.h"
#include "platform/ui/image_view.h"
#include "platform/ui/page_control.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui/render.h"
#include "platform/ui/rich_text_label.h"
#include "platform/ui/switch.h"
#include "platform/ui/touch_input.h"
#include "tests/platform/ui_test_fixture.h"

namespace platform::ui {
namespace {

// Makes an opaque image of one colour. The name, if given, lets a test tell which image a control
// is showing.
ImageRef Solid(int w, int h, uint8_t r, uint8_t g, uint8_t b, const std::string& name = "") {
  PixelBuffer px = PixelBuffer::Make(w, h, PixelFormat::kRGBA8);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      uint8_t* p = px.row(y) + x * 4;
      p[0] = r, p[1] = g, p[2] = b, p[3] = 255;
    }
  }
  ImageRef image = Image::Make(std::move(px));
  return name.empty() ? image : image->withName(name);
}

class ControlsTest : public UiTest {};

TEST_F(ControlsTest, ButtonValuesPerStateFallBackToNormal) {
  auto b = std::make_shared<Button>(MakeRect(0, 0, 100, 40));
  b->setTitle("normal", kControlStateNormal);
  b->setTitle("pressed", kControlStateHighlighted);
  b->setTitleColor(RedColor(), kControlStateDisabled);
  b->setBackgroundImage(Solid(4, 4, 0, 0, 255, "bg_normal"), kControlStateNormal);
  b->setBackgroundImage(Solid(4, 4, 255, 0, 0, "bg_selected"), kControlStateSelected);
  // Being selected and highlighted together has no values of its own here. The title then comes
  // from the highlighted state and the background from the selected one, so each value is looked
  // up separately before falling back to normal.
  struct Case {
    const char* name;
    bool highlighted, enabled, selected;
    const char* title;
    Color color;
    const char* background;
  };
  const Case kCases[] = {
      {"normal", false, true, false, "normal", WhiteColor(), "bg_normal"},
      {"highlighted", true, true, false, "pressed", WhiteColor(), "bg_normal"},
      {"disabled", false, false, false, "normal", RedColor(), "bg_normal"},
      {"selected", false, true, true, "normal", WhiteColor(), "bg_selected"},
      {"selected and highlighted", true, true, true, "pressed", WhiteColor(), "bg_selected"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // The button is shared by the cases, so each case sets all three flags.
    b->setEnabled(c.enabled);
    b->setSelected(c.selected);
    b->setHighlighted(c.highlighted);
    EXPECT_EQ(b->currentTitle(), c.title);
    EXPECT_EQ(b->currentTitleColor(), c.color);
    EXPECT_EQ(b->currentBackgroundImage()->name(), c.background);
    EXPECT_EQ(b->displayedImageName(), c.background);
  }
}

TEST_F(ControlsTest, TouchEventsReachTargetsWhileTheyLive) {
  auto b = std::make_shared<Button>(MakeRect(100, 100, 100, 40));
  window->addSubview(b);
  std::string log;
  // The owner's value is not used. It serves as a lifetime: the button holds it weakly and skips
  // its actions once it has gone.
  auto owner = std::make_shared<int>(0);
  b->addTarget(std::weak_ptr<void>(owner), [&](Control&) { log += "down "; }, kControlEventTouchDown);
  b->addTarget(std::weak_ptr<void>(owner), [&](Control&) { log += "up-in "; }, kControlEventTouchUpInside);
  b->addAction([&](Control&) { log += "up-out "; }, kControlEventTouchUpOutside);
  TapAt({150, 120});
  EXPECT_EQ(log, "down up-in ");
  log.clear();
  // The button ends at y = 140, so the finger lifts 260 points below it.
  DragFrom({150, 120}, {150, 400});  // far past the 70-point allowance
  EXPECT_EQ(log, "down up-out ");
  log.clear();
  b->setEnabled(false);
  TapAt({150, 120});
  EXPECT_EQ(log, "");
  b->setEnabled(true);
  owner.reset();
  TapAt({150, 120});
  EXPECT_EQ(log, "");  // the target is gone: skipped
  // A null target matches every owner, so this also removes the action that was added without one.
  b->removeTarget(nullptr, kControlEventAllEvents);
  EXPECT_EQ(b->actionCount(), 0u);
}

// A button whose highlight and selection setters are overridden, as a
// subclass showing a highlight picture would.
class RecordingButton : public Button {
 public:
  using Button::Button;
  // Logs a capital letter for on and a small one for off, then calls the base so that the state
  // really changes.
  void setHighlighted(bool h) override {
    log += h ? "H" : "h";
    Button::setHighlighted(h);
  }
  void setSelected(bool s) override {
    log += s ? "S" : "s";
    Button::setSelected(s);
  }
  EdgeInsets alignmentRectInsets() const override { return {0, 10, 0, 0}; }
  std::string log;
};

TEST_F(ControlsTest, OverriddenStateSettersSeeEveryChange) {
  auto b = std::make_shared<RecordingButton>(MakeRect(0, 0, 100, 40));
  window->addSubview(b);
  b->setSelected(true);
  TapAt({50, 20});
  // "S" is the direct call, then "H" and "h" are the press and release of the tap. The tap leaves
  // the selection alone, so no "s" follows.
  EXPECT_EQ(b->log, "SHh");
  EXPECT_TRUE(b->isSelected());
  EXPECT_FALSE(b->isHighlighted());
  EXPECT_EQ(b->alignmentRectInsets().left, 10);
}

TEST_F(ControlsTest, TitleAndContentEdgeInsetsMoveTheTitle) {
  auto b = std::make_shared<Button>(MakeRect(0, 0, 100, 40));
  b->setTitle("OK", kControlStateNormal);
  Rect plain = b->titleRectForContentRect(b->contentRectForBounds(b->bounds()));
  b->titleEdgeInsets = {0, 10, 0, 0};
  Rect right = b->titleRectForContentRect(b->contentRectForBounds(b->bounds()));
  EXPECT_DOUBLE_EQ(right.origin.x - plain.origin.x, 5);  // centred in a box 10 narrower
  // A negative inset widens the box by 10 on the left, so the centred title moves 5 the other way.
  b->titleEdgeInsets = {0, -10, 0, 0};
  Rect left = b->titleRectForContentRect(b->contentRectForBounds(b->bounds()));
  EXPECT_DOUBLE_EQ(left.origin.x - plain.origin.x, -5);
  b->titleEdgeInsets = {};
  b->contentEdgeInsets = {1, 1, 1, 1};
  b->contentHorizontalAlignment = ContentHorizontalAlignment::kLeft;
  EXPECT_DOUBLE_EQ(b->titleRectForContentRect(b->contentRectForBounds(b->bounds())).origin.x, 1);
  Size fit = b->sizeThatFits({});
  // The insets add 1 point on each side to the width of the text.
  EXPECT_EQ(fit.width, MeasureText("OK", b->titleLabel().font()).width + 2);
}

TEST_F(ControlsTest, SwitchAndPageControlSendValueChanged) {
  auto s = std::make_shared<Switch>(MakeRect(10, 10, 0, 0));
  auto pages = std::make_shared<PageControl>(MakeRect(0, 100, 320, 37));
  pages->setNumberOfPages(3);
  window->addSubview(s);
  window->addSubview(pages);
  int switched = 0, paged = 0;
  s->addAction([&](Control&) { ++switched; }, kControlEventValueChanged);
  pages->addAction([&](Control&) { ++paged; }, kControlEventValueChanged);
  // The switch keeps its own size, although the frame it was given was empty.
  EXPECT_EQ(s->frame().size, (Size{51, 31}));
  TapAt({30, 25});
  EXPECT_TRUE(s->isOn());
  EXPECT_EQ(switched, 1);
  // The middle of the control is x = 160. A tap to the right of it moves one page on, and a tap to
  // the left moves one back.
  TapAt({300, 118});
  EXPECT_EQ(pages->currentPage(), 1);
  TapAt({20, 118});
  TapAt({20, 118});  // already the first page: nothing changes
  EXPECT_EQ(pages->currentPage(), 0);
  // One step forward and one back. The second tap on the left changed nothing and sent no event.
  EXPECT_EQ(paged, 2);
  // With three pages, 9 is brought down to the last index, 2.
  pages->setCurrentPage(9);
  EXPECT_EQ(pages->currentPage(), 2);
}

// Touch handling is off by default for image views, so even an attached recognizer stays silent
// until it is enabled.
TEST_F(ControlsTest, ImageViewsRefuseTouchesUntilEnabled) {
  auto iv = std::make_shared<ImageView>(Solid(20, 10, 0, 0, 0, "resource.bundle/photo"));
  iv->setFrame(MakeRect(0, 0, 100, 100));
  window->addSubview(iv);
  auto tap = std::make_shared<TapGestureRecognizer>();
  int taps = 0;
  tap->addAction([&](GestureRecognizer&) { ++taps; });
  iv->addGestureRecognizer(tap);
  TapAt({50, 50});
  EXPECT_EQ(taps, 0);
  iv->setUserInteractionEnabled(true);
  TapAt({50, 50});
  EXPECT_EQ(taps, 1);
  EXPECT_EQ(iv->displayedImageName(), "resource.bundle/photo");
  // The view is found by the last part of its image name, without the bundle folder.
  EXPECT_TRUE(TapTitle("photo"));
}

TEST_F(ControlsTest, ProgressIsClampedAndFillsItsShare) {
  ProgressBar bar(MakeRect(3, 0, 314, 45));
  // Values are held to 0 through 1, and NaN counts as 0. For 0.6 the filled part is 314 * 0.6 =
  // 188.4 wide.
  for (auto [in, out] : {std::pair{0.6, 0.6}, {-1.0, 0.0}, {2.0, 1.0}, {NAN, 0.0}}) {
    bar.setProgress(in);
    EXPECT_EQ(bar.progress(), out);
    EXPECT_DOUBLE_EQ(bar.progressRect().size.width, 314 * out);
  }
}

TEST_F(ControlsTest, ProgressBarDrawsItsStretchedImagesAndTitle) {
  ProgressBar bar(MakeRect(0, 0, 200, 40));
  // The 10-point caps keep their width, so only the middle 10 of the 30 points stretch.
  bar.backgroundImage = Solid(30, 20, 0, 0, 255)->resizable({0, 10, 0, 10}, 1);
  bar.foregroundImage = Solid(30, 20, 0, 255, 0)->resizable({0, 10, 0, 10}, 1);
  // Half of 200 puts the edge at x = 100, so the samples at 95 and 105 fall on either side of it.
  bar.setProgress(0.5);
  ImageRef shot = SnapshotView(&bar, 1);
  ASSERT_NE(shot, nullptr);
  // Refers to the variable and not to one picture, so after the second snapshot it reads the new
  // one.
  auto rgb = [&](int x, int y) {
    uint8_t rgba[4];
    ReadPixelRGBA(shot->bitmap().row(y) + x * BytesPerPixel(shot->bitmap().format), shot->bitmap().format, rgba);
    return std::array<int, 3>{rgba[0], rgba[1], rgba[2]};
  };
  EXPECT_EQ(rgb(5, 5), (std::array<int, 3>{0, 255, 0}));     // the part done
  EXPECT_EQ(rgb(95, 5), (std::array<int, 3>{0, 255, 0}));
  EXPECT_EQ(rgb(105, 5), (std::array<int, 3>{0, 0, 255}));   // the rest: the track
  EXPECT_EQ(rgb(195, 35), (std::array<int, 3>{0, 0, 255}));
  // The title, in white, centred on the bar.
  bar.setTitle("Recognizing");
  shot = SnapshotView(&bar, 1);
  // Only pure white is counted, not the blended edges of letters. Any amount will do, since the
  // exact shapes depend on the font.
  int white = 0;
  for (int y = 12; y < 28; ++y) {
    for (int x = 0; x < 200; ++x) white += rgb(x, y) == std::array<int, 3>{255, 255, 255};
  }
  EXPECT_GT(white, 0);
  EXPECT_EQ(rgb(3, 20), (std::array<int, 3>{0, 255, 0}));
}

TEST_F(ControlsTest, RichTextRunsAndTheMarkupKeptAsText) {
  FontRef f = Font::SystemFont(14);
  auto runs = ParseRichText("Fax<font size=10>(H)</font>", f, BlackColor());
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].text, "Fax");
  EXPECT_EQ(runs[0].font->pointSize(), 14);
  EXPECT_EQ(runs[1].text, "(H)");
  EXPECT_EQ(runs[1].font->pointSize(), 10);
  RichTextLabel label;
  label.setText("Fax<font size=10>(H)</font>");
  label.setFont(f);
  // The label returns its text with the markup in place; plainText() is the form without tags.
  EXPECT_EQ(label.text(), "Fax<font size=10>(H)</font>");
  EXPECT_EQ(label.displayedText(), "Fax<font size=10>(H)</font>");
  EXPECT_EQ(label.plainText(), "Fax(H)");
  // Three of the six characters are set at 10 points, so the label is narrower than the same text
  // at 14 throughout.
  EXPECT_LT(label.sizeThatFits({}).width, MeasureText("Fax(H)", f).width);
  // Broken or unknown markup shows as written.
  EXPECT_EQ(PlainRichText("a<font size=x>b</font>"), "a<font size=x>b</font>");
  // Bold tags are taken out, while the unsupported italic tags and the single "<" stay as text.
  EXPECT_EQ(PlainRichText("<b>bold</b> <i>x</i> 1<2"), "bold <i>x</i> 1<2");
}

TEST_F(ControlsTest, InsetLabelDrawsWithinItsInsets) {
  InsetLabel label(MakeRect(0, 0, 200, 40));
  label.setText("Card");
  FontRef f = Font::BoldSystemFont(16);
  label.setFont(f);
  // Shares the spare height out in whole points. If d were 20.6, the top would get 11 and the
  // bottom 20 - 11 = 9, which together make floor(d).
  double d = 40 - f->lineHeight();
  double top = std::ceil(d / 2);
  label.setTextInsets({top, 0, std::floor(d) - top, 0});
  Rect r = label.textRectForBounds(label.bounds(), 1);
  EXPECT_EQ(r.origin.y, top);
  EXPECT_EQ(label.sizeThatFits({}).height, MeasureText("Card", f).height + std::floor(d));
}

TEST_F(ControlsTest, LabelsMeasureTheirLines) {
  Label label(MakeRect(0, 0, 180, 200));
  label.setText("The quick brown fox jumps over the lazy dog");
  label.setFont(Font::SystemFont(16));
  EXPECT_EQ(label.sizeThatFits({180, 0}), (Size{332, 24}));  // one line: never broken
  // Zero lifts the limit on lines, so the text wraps within 180 points: the width falls from 332
  // to 177 and the height grows from 24 to 47.
  label.setNumberOfLines(0);
  EXPECT_EQ(label.sizeThatFits({180, 0}), (Size{177, 47}));
  EXPECT_FALSE(label.isUserInteractionEnabled());
}

TEST_F(ControlsTest, ActivityIndicatorHidesWhenStopped) {
  ActivityIndicator spinner(ActivityIndicatorStyle::kWhiteLarge);
  EXPECT_TRUE(spinner.isHidden());
  spinner.startAnimating();
  EXPECT_FALSE(spinner.isHidden());
  EXPECT_TRUE(spinner.isAnimating());
  spinner.stopAnimating();
  EXPECT_TRUE(spinner.isHidden());
  // Clearing the flag shows an indicator that is already stopped, with no new start needed.
  spinner.setHidesWhenStopped(false);
  EXPECT_FALSE(spinner.isHidden());
}

}  // namespace
}  // namespace platform::ui
