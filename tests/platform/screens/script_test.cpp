// Scripts: parsing, steps on the virtual clock, failures by line, pictures.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/foundation/image_codec.h"
#include "platform/ui/alert_view.h"
#include "platform/ui/bar_item_view.h"
#include "platform/ui/navigation_controller.h"
#include "platform/ui/screen_picture.h"
#include "platform/ui/gesture.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/script.h"
#include "platform/ui/text_field.h"
#include "tests/platform/screens/screen_test_fixture.h"

namespace platform::ui {
namespace {

TEST(ScriptParseTest, ReadsEveryStepAndRefusesBadLinesByNumber) {
  Script script;
  std::string error;
  ASSERT_TRUE(ParseScript("# comment\n\ntap \"添加 \\\"名片\\\"\" 2\ntap 10,20\nlongpress \"x\" 2\nlongpress 1,2\n"
                          "swipe 0,0 100,0 0.5\nwait 2\nshot home-1\ndump\nexpect \"OK\"\r\n",
                          &script, &error))
      << error;
  ASSERT_EQ(script.steps.size(), 9u);
  EXPECT_EQ(script.steps[0].text, "添加 \"名片\"");
  EXPECT_EQ(script.steps[0].index, 2);
  EXPECT_EQ(script.steps[0].line, 3);
  EXPECT_EQ(script.steps[1].from, MakePoint(10, 20));
  EXPECT_EQ(script.steps[2].seconds, 2);
  EXPECT_EQ(script.steps[3].seconds, 1);
  EXPECT_EQ(script.steps[4].to, MakePoint(100, 0));
  EXPECT_EQ(script.steps[6].text, "home-1");

  struct Case {
    const char* text;
    const char* error;
  };
  const Case bad[] = {
      {"tap\n", "line 1: expected a text in double quotes or a point X,Y"},
      {"wait 1\ntap \"open\n", "line 2: the text has no closing quote"},
      {"wait -1\n", "line 1: expected seconds"},
      {"wait lots\n", "line 1: expected seconds"},
      {"shot ../x\n", "line 1: expected a picture name"},
      {"tap \"a\" 0\n", "line 1: expected which match"},
      {"dump now\n", "line 1: unexpected \"now\" at the end"},
      {"typing \"x\"\n", "line 1: unknown step \"typing\""},
      {"type x\n", "line 1: expected a text in double quotes"},
      {"key enter\n", "line 1: expected return, backspace or tab"},
      {"pinch 1,2\n", "line 1: expected a scale"},
      {"pinch 1,2 0\n", "line 1: expected a scale"},
      {"pinch 2 1\n", "line 1: expected a point"},
      {"swipe 1,2\n", "line 1: expected two points"},
  };
  for (const Case& c : bad) {
    SCOPED_TRACE(c.text);
    EXPECT_FALSE(ParseScript(c.text, &script, &error));
    // Compares the beginning of the message, so the parser may add more detail after the expected
    // words.
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
  }
}

class ScriptTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    // The process id keeps test processes running at the same time from writing into, or deleting,
    // one another's pictures.
    shots = std::filesystem::temp_directory_path() / ("script_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(shots);
  }
  void TearDown() override {
    // Popups and the status band are global and would leak into the next test, so they are cleared
    // before the base fixture takes down the window.
    PopupView::resetAll();
    SetStatusBandInstalled(false);
    std::filesystem::remove_all(shots);
    ScreenTest::TearDown();
  }
  // Parses and runs a script in one go. Parse errors and step errors both come back through error,
  // and nothing runs if parsing fails. The dump output adds up over the calls made within one
  // test.
  bool Run(const std::string& text, std::string* error) {
    Script script;
    if (!ParseScript(text, &script, error)) return false;
    ScriptRunner runner(script, {shots, &output});
    bool ok = runner.run();
    *error = runner.error();
    return ok;
  }
  std::filesystem::path shots;
  std::ostringstream output;
};

TEST_F(ScriptTest, InputStepsAreFollowedByASecond) {
  int taps = 0;
  auto button = MakeBarButton("Go", nullptr, Font::SystemFont(17), BlackColor(), [&] { ++taps; });
  button->setFrame(MakeRect(100, 100, 60, 40));
  window->addSubview(button);
  std::string error;
  ASSERT_TRUE(Run("tap \"Go\"\nwait 2.5\ntap 130,120\nexpect \"Go\"\n", &error)) << error;
  EXPECT_EQ(taps, 2);
  // The wait and expect steps add no time of their own, so the total is 1.05 + 2.5 + 1.05 = 4.6 s.
  EXPECT_NEAR(Now(), 1.05 + 2.5 + 1.05, 1e-9);  // each tap takes 0.05 s, then 1 s
}

TEST_F(ScriptTest, TypeKeyAndPinchReachTheFocusedInputAndTheGestures) {
  auto field = std::make_shared<TextField>(MakeRect(20, 100, 200, 31));
  field->setPlaceholder("name");
  window->addSubview(field);
  auto zoomed = std::make_shared<View>(MakeRect(0, 200, 320, 200));
  double scale = 0;
  auto pinch = std::make_shared<PinchGestureRecognizer>();
  pinch->addAction([&](GestureRecognizer& g) { scale = static_cast<PinchGestureRecognizer&>(g).scale; });
  zoomed->addGestureRecognizer(pinch);
  window->addSubview(zoomed);
  std::string error;
  EXPECT_FALSE(Run("wait 1\ntype \"x\"\n", &error));
  EXPECT_EQ(error, "line 2: no text input has the focus");
  EXPECT_FALSE(Run("key tab\n", &error));
  EXPECT_EQ(error, "line 1: no text input has the focus");
  // The empty field is found by its placeholder, and the tap gives it the focus. Backspace then
  // removes the x, leaving two characters. The pinch point is the centre of the zoomed view, which
  // spans y 200 to 400.
  ASSERT_TRUE(Run("tap \"name\"\ntype \"王伟x\"\nkey backspace\nkey return\npinch 160,300 2\n", &error)) << error;
  EXPECT_EQ(field->text(), "王伟");
  EXPECT_NEAR(scale, 2, 0.01);
  ResetKeyboard();
}

TEST_F(ScriptTest, AFailingStepNamesItsLine) {
  std::string error;
  EXPECT_FALSE(Run("wait 1\n\nexpect \"missing\"\nwait 5\n", &error));
  EXPECT_EQ(error, "line 3: nothing shows \"missing\"");
  // The clock stands at 1 because the failed expect took no time and the 5 second wait after it
  // was skipped.
  EXPECT_DOUBLE_EQ(Now(), 1);  // later steps did not run
  EXPECT_FALSE(Run("tap \"nothing\" 2\n", &error));
  EXPECT_EQ(error, "line 1: no view shows \"nothing\" 2 times");
}

TEST_F(ScriptTest, StepsGoOnInsideAModalAlert) {
  int answered = -2;
  auto button = MakeBarButton("Save", nullptr, Font::SystemFont(17), BlackColor(), [&] {
    auto alert = std::make_shared<AlertView>("Save OK", "", std::weak_ptr<AlertViewDelegate>(), "OK");
    // runModal() does not return until the alert is answered, so the tap on Save is still in
    // progress while the next steps run. The runner has to carry on from inside the modal loop, or
    // the script would hang here.
    answered = alert->runModal();
  });
  button->setFrame(MakeRect(100, 100, 60, 40));
  window->addSubview(button);
  std::string error;
  ASSERT_TRUE(Run("tap \"Save\"\nexpect \"Save OK\"\ntap \"OK\"\nwait 1\n", &error)) << error;
  // The starting value of -2 is no button's index, so 0 proves that runModal() returned with the
  // OK button.
  EXPECT_EQ(answered, 0);
}

TEST_F(ScriptTest, ShotWritesTheScreenWithTheStatusBandAndDumpListsWindows) {
  SetStatusBandInstalled(true);
  auto screen = Screen("Home");
  screen->title = "Home";
  window->setRootViewController(std::make_shared<NavigationController>(screen));
  std::string error;
  ASSERT_TRUE(Run("shot home\ndump\n", &error)) << error;
  std::ifstream in(shots / "home.png", std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ImageRef image = DecodeImage(bytes.data(), bytes.size());
  ASSERT_TRUE(image);
  // The 320 by 568 point screen is written at two pixels per point.
  EXPECT_EQ(image->size(), MakeSize(640, 1136));
  std::string dump = output.str();
  EXPECT_NE(dump.find("NavigationBar (0, 20, 320, 44)"), std::string::npos) << dump;
  EXPECT_NE(dump.find("\"12:00\""), std::string::npos);
  // "Window" is also found inside "StatusBarWindow", but 9 characters in, so the check still fails
  // if no other window is listed first.
  EXPECT_LT(dump.find("Window"), dump.find("StatusBarWindow"));  // back to front
  // The same screen gives the same bytes.
  EXPECT_EQ(ScreenPicturePng(), ScreenPicturePng());
}

}  // namespace
}  // namespace platform::ui
