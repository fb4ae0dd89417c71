// cardapp run in-process: options, the script checked before launch, steps,
// pictures and exit statuses.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli/lib/cardapp_run.h"
#include "platform/foundation/main_loop.h"
#include "platform/ui/window.h"
#include "tests/e2e/app_run_reset.h"

namespace {

namespace fs = std::filesystem;

// Checks the command's own contract by calling RunCardapp directly with arguments, a script and
// string streams. Run feeds the script through standard input, while other tests write it to a
// file and pass --script. Each test judges the exit status together with the two output streams
// and the pictures on disk. The main loop and the windows belong to the process, so SetUp resets
// the loop and TearDown resets the app before the directory is removed.
class CardappTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's directory.
    dir = fs::temp_directory_path() / ("cardapp_test_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    platform::MainLoop::main().reset();
  }
  void TearDown() override {
    testsupport::ResetAfterAppRun();
    fs::remove_all(dir);
  }
  int Run(std::vector<std::string> args, const std::string& script) {
    std::istringstream in(script);
    out.str("");
    err.str("");
    return cardapp::RunCardapp(args, in, out, err);
  }
  fs::path dir;
  std::ostringstream out, err;
};

TEST_F(CardappTest, UsageAndScriptErrorsStopBeforeLaunch) {
  struct Case {
    std::vector<std::string> args;
    std::string script;
    const char* err;
  };
  const Case cases[] = {
      {{"--windowed"}, "", "cardapp: unknown argument \"--windowed\""},
      {{"--window"}, "", "cardapp: this build has no window"},
      {{"--home"}, "", "cardapp: --home needs a value"},
      {{"--script", "/nonexistent/script.txt"}, "", "cardapp: cannot read the script"},
      {{}, "wait 1\nfly away\n", "line 2: unknown step \"fly\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.err);
    EXPECT_EQ(Run(c.args, c.script), cardapp::kExitUsage);
    // Only the beginning of the message is compared, so a case may leave out what follows, such as
    // usage text.
    EXPECT_EQ(err.str().rfind(c.err, 0), 0u) << err.str();
    EXPECT_EQ(out.str(), "");
    // No window and no output together show that the run stopped before the launch.
    EXPECT_TRUE(platform::ui::VisibleWindows().empty());
  }
}

TEST_F(CardappTest, RunsTheScriptOnThePlaceholderScreen) {
  fs::path shots = dir / "shots";
  ASSERT_EQ(Run({"--home", (dir / "home").string(), "--shots", shots.string()}, "# start\nwait 1\nshot first\ndump\n"),
            cardapp::kExitDone)
      << err.str();
  EXPECT_TRUE(fs::exists(shots / "first.png"));
  EXPECT_NE(out.str().find("Window (0, 0, 320, 568)"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("\"12:00\""), std::string::npos);
  EXPECT_EQ(err.str(), "");
}

TEST_F(CardappTest, WindowRunsTheScriptOnTheRealClockThenStaysUntilClosed) {
  std::string log;
  cardapp::WindowHooks window;
  bool display = false;
  // The hook notes which clock the main loop uses at the moment of opening. It captures `display`
  // by reference, so the same hook refuses on the first run and succeeds on the second.
  window.open = [&](std::string* error) {
    log += platform::MainLoop::main().usesVirtualClock() ? "open(virtual) " : "open(real) ";
    if (!display) *error = "no display";
    return display;
  };
  window.runUntilClosed = [&] { log += "closed "; };
  fs::path script = dir / "steps.txt";
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before the run reads it.
  std::ofstream(script) << "wait 0.01\nshot w\n";
  std::vector<std::string> args{"--window", "--home", (dir / "home").string(), "--script", script.string(),
                                "--shots", dir.string()};
  std::istringstream in("never read");
  EXPECT_EQ(cardapp::RunCardapp(args, in, out, err, &window), cardapp::kExitUsage);
  EXPECT_EQ(err.str(), "cardapp: no display\n");
  // A window that cannot open stops the run before the script, so the shot is not taken.
  EXPECT_FALSE(fs::exists(dir / "w.png"));
  display = true;
  // These runs bypass Run, which would have cleared the streams, so the first message is removed
  // by hand.
  err.str("");
  EXPECT_EQ(cardapp::RunCardapp(args, in, out, err, &window), cardapp::kExitDone) << err.str();
  EXPECT_TRUE(fs::exists(dir / "w.png"));
  // Two opens but a single close: the refused run does not wait for a window to be closed.
  EXPECT_EQ(log, "open(real) open(real) closed ");
}

TEST_F(CardappTest, AFailingStepEndsWithItsLine) {
  fs::path script = dir / "steps.txt";
  std::ofstream(script) << "wait 1\ntap \"添加名片\"\nshot never\n";
  EXPECT_EQ(Run({"--script", script.string(), "--shots", dir.string()}, ""), cardapp::kExitStepFailed);
  EXPECT_EQ(err.str(), "line 2: no view shows \"添加名片\"\n");
  EXPECT_FALSE(fs::exists(dir / "never.png"));
}

TEST(CardappLanguageTest, ChineseLocalesGiveSimplifiedChinese) {
  EXPECT_EQ(cardapp::LanguagesForLocale("zh_CN.UTF-8"), (std::vector<std::string>{"zh-Hans"}));
  // Traditional Chinese locales also map to zh-Hans. The encoding suffix makes no difference, and
  // "C" or an empty locale falls back to English.
  EXPECT_EQ(cardapp::LanguagesForLocale("zh_TW"), (std::vector<std::string>{"zh-Hans"}));
  EXPECT_EQ(cardapp::LanguagesForLocale("en_US.UTF-8"), (std::vector<std::string>{"en"}));
  EXPECT_EQ(cardapp::LanguagesForLocale("C"), (std::vector<std::string>{"en"}));
  EXPECT_EQ(cardapp::LanguagesForLocale(""), (std::vector<std::string>{"en"}));
}

}  // namespace
