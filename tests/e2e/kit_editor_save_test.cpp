// `cardapp --kit-editor SOURCE --script FILE`: the editor's Save adds the
// card to the contacts of the home and returns to the host.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli/lib/cardapp_run.h"
#include "platform/foundation/main_loop.h"
#include "platform/foundation/worker_thread.h"
#include "tests/kit/kit_fixture.h"

namespace {

namespace fs = std::filesystem;

// Here the script is read from a file and the input stream stays empty. The app's home is a folder
// inside dir, so the contacts it writes go away with the rest in TearDown.
class KitEditorSaveTest : public kittest::KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    ::unsetenv("CARD_CONTACTS_ACCESS");
    dir = home_.string() + "_files";
    fs::create_directories(dir);
    std::ofstream(dir / "card.json")
        << R"({"fields": {"0": ["王伟"], "6": ["13800138000"], "10": ["甲公司"]}, "upsideDown": false})";
    platform::MainLoop::main().reset();
    platform::MainLoop::main().useVirtualClock(true);
  }
  void TearDown() override {
    platform::WorkerThread::WaitForAll(30);
    platform::MainLoop::main().reset();
    platform::MainLoop::main().useVirtualClock(false);
    ::unsetenv("CARD_CONTACTS_ACCESS");
    fs::remove_all(dir);
    KitTest::TearDown();
  }
  int Run(const std::string& script) {
    // The stream closes at the end of this statement, so the script is complete on disk before the
    // app opens it.
    std::ofstream(dir / "save.script") << script;
    std::istringstream in;
    out.str("");
    err.str("");
    return cardapp::RunCardapp({"--home", (dir / "home").string(), "--kit-editor", (dir / "card.json").string(),
                                "--script", (dir / "save.script").string()},
                               in, out, err);
  }
  std::vector<fs::path> CardFiles() const {
    std::vector<fs::path> files;
    std::error_code ec;
    // With the error code, a missing Contacts folder gives an empty list instead of an exception.
    // The refused save depends on this, as it may leave no such folder.
    for (const auto& e : fs::directory_iterator(dir / "home" / "Contacts", ec)) files.push_back(e.path());
    return files;
  }
  fs::path dir;
  std::ostringstream out, err;
};

TEST_F(KitEditorSaveTest, SaveShowsTheOutcomeAndReturnsToTheHostWithOneNewContact) {
  // The script checks the message before it taps OK, so a save that shows another outcome does not
  // pass.
  ASSERT_EQ(Run("tap \"Save\"\nwait 1\nexpect \"Save OK\"\ntap \"OK\"\nwait 1\ndump\n"), cardapp::kExitDone)
      << err.str();
  const std::string dump = out.str();
  EXPECT_NE(dump.find("Label (15, 74"), std::string::npos) << dump;  // the host's card text
  EXPECT_EQ(dump.find("\"Save\""), std::string::npos);  // the editor has gone
  const auto files = CardFiles();
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files.front().extension(), ".vcf");
  std::ifstream in(files.front(), std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  // In a vCard the family name is the first part of N, so the whole name is expected there, ahead
  // of the first semicolon.
  EXPECT_NE(text.str().find("N:王伟;"), std::string::npos) << text.str();
  EXPECT_NE(text.str().find("13800138000"), std::string::npos);
}

TEST_F(KitEditorSaveTest, RefusedAccessShowsTheHintAndTheEditorStays) {
  ::setenv("CARD_CONTACTS_ACCESS", "denied", 1);
  ASSERT_EQ(Run("tap \"Save\"\nwait 1\nexpect \"Pls Allow the App to visit phone contacts.\"\ntap \"OK\"\nwait 1\n"
                "dump\n"),
            cardapp::kExitDone)
      << err.str();
  // Dismissing the hint must not close the editor, so its Save button is still in the dump.
  EXPECT_NE(out.str().find("\"Save\""), std::string::npos);  // still the editor
  EXPECT_TRUE(CardFiles().empty());
}

}  // namespace
