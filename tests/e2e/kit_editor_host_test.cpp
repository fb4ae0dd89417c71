// The host of the kit's card editor: the card of each source, the host's
// text after the editor, and `cardapp --kit-editor`.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "card_build_paths.h"
#include "cli/lib/cardapp_run.h"
#include "cli/lib/kit_editor_host.h"
#include "platform/foundation/image_codec.h"
#include "platform/foundation/keyed_archive.h"
#include "platform/foundation/main_loop.h"
#include "platform/foundation/worker_thread.h"
#include "platform/ui/touch_input.h"
#include "platform/ui/window.h"
#include "tests/kit/kit_fixture.h"

namespace {

namespace fs = std::filesystem;

// Tests reach the host at two levels: by loading a card straight from a source, or through Run,
// which plays a script against the app and collects what it prints. The main loop is shared by the
// whole process, so it is reset before and after each test to keep leftover work from reaching the
// next one.
class KitEditorHostTest : public kittest::KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    dir = fs::temp_directory_path() / ("kit_editor_host_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    platform::MainLoop::main().reset();
    platform::MainLoop::main().useVirtualClock(true);
  }
  void TearDown() override {
    // Workers are waited for first, so that a late one neither hands work to a loop already reset
    // nor uses files already deleted.
    platform::WorkerThread::WaitForAll(30);
    platform::MainLoop::main().reset();
    platform::MainLoop::main().useVirtualClock(false);
    fs::remove_all(dir);
    KitTest::TearDown();
  }
  std::string Write(const std::string& name, const std::string& data) {
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before its path is returned. Binary mode keeps the bytes of an archive unchanged.
    std::ofstream(dir / name, std::ios::binary) << data;
    return (dir / name).string();
  }
  int Run(std::vector<std::string> args, const std::string& script) {
    std::istringstream in(script);
    // Both streams are members and would otherwise keep the text of an earlier run; a test that
    // runs the app twice sees only the second run's output.
    out.str("");
    err.str("");
    return cardapp::RunCardapp(args, in, out, err);
  }
  fs::path dir;
  std::ostringstream out, err;
};

// Keys are field numbers written as strings: 0 is the name, 6 the mobile phones, 10 the company
// and 12 the zip code. They are out of numerical order, and field 6 has two values.
constexpr const char* kJson =
    R"({"fields": {"12": ["100080"], "0": ["王伟"], "6": ["13800138000", "13900139000"], "10": ["甲公司"]}, "upsideDown": false})";

TEST_F(KitEditorHostTest, RecognitionResultsBecomeASideRecognisedFromAnImage) {
  kit::recognizeDict dict;
  // The name is inserted between the two phones, and only the first phone has image bytes. The
  // checks below want the phones in the order of insertion and no image data where nullopt was
  // given.
  dict.insertRecognizedItem(6, "13800138000", std::vector<uint8_t>{1, 2});
  dict.insertRecognizedItem(0, "王伟", std::nullopt);
  dict.insertRecognizedItem(6, "13900139000", std::nullopt);
  auto card = cardapp::CardFromRecognizeDict(dict);
  auto side = card->sideACardContent();
  // The checks below go through this pointer, so the test has to stop here if it is null.
  ASSERT_NE(side, nullptr);
  EXPECT_TRUE(side->recognizedByImage());
  EXPECT_FALSE(card->handItem());
  EXPECT_EQ(side->cardNameItem()->strName, "王伟");
  ASSERT_EQ(side->cardPhones().size(), 2u);
  EXPECT_EQ(side->cardPhones()[0]->strItemValue(), "13800138000");
  ASSERT_NE(side->cardPhones()[0]->itemImageData(), nullptr);
  // The pointer is followed so that the bytes are compared, not the address.
  EXPECT_EQ(*side->cardPhones()[0]->itemImageData(), (platform::Bytes{1, 2}));
  EXPECT_EQ(side->cardPhones()[1]->itemImageData(), nullptr);
}

TEST_F(KitEditorHostTest, SourcesGiveTheirCards) {
  std::string error;
  auto json = cardapp::LoadKitEditorCard(Write("card.json", kJson), &error);
  ASSERT_NE(json, nullptr) << error;
  EXPECT_EQ(json->sideACardContent()->cardNameItem()->strName, "王伟");
  EXPECT_EQ(json->sideACardContent()->cardPhones().size(), 2u);
  EXPECT_EQ(json->getCompany(), "甲公司");

  // The bare word "hand" is a source of its own, not a path, and gives a card marked as entered by
  // hand.
  auto hand = cardapp::LoadKitEditorCard("hand", &error);
  ASSERT_NE(hand, nullptr);
  EXPECT_TRUE(hand->handItem());

  // A round trip: the card read from JSON is archived, written out and loaded again, and both
  // cards must give the same content.
  const std::string archive = platform::KeyedArchiver::archivedDataWithRootObject(*json);
  auto back = cardapp::LoadKitEditorCard(Write("card.archive", archive), &error);
  ASSERT_NE(back, nullptr) << error;
  EXPECT_EQ(back->getCardContent(), json->getCardContent());
}

TEST_F(KitEditorHostTest, BadSourcesAreRefusedWithAReason) {
  // Each JSON file breaks a different rule: this one ends too early, the next has a key that is
  // not a number, and the third has a number where a string belongs.
  const std::string notJson = Write("bad.json", "{\"fields\": [");
  const std::string badKey = Write("key.json", R"({"fields": {"name": ["王伟"]}})");
  const std::string badValue = Write("value.json", R"({"fields": {"0": [7]}})");
  const std::string badArchive = Write("bad.archive", "not an archive");
  const std::string notPhoto = Write("photo.jpg", "not a photo");
  for (const std::string& source : {std::string(""), (dir / "missing.json").string(), notJson, badKey, badValue,
                                    badArchive, notPhoto, (dir / "missing.png").string()}) {
    // Declared anew for each source, so a reason left by an earlier one cannot satisfy the check.
    std::string error;
    EXPECT_EQ(cardapp::LoadKitEditorCard(source, &error), nullptr) << source;
    EXPECT_FALSE(error.empty()) << source;
  }
}

TEST_F(KitEditorHostTest, PhotoGoesThroughTheKitsRunWithItsFieldImages) {
  std::string error;
  auto card = cardapp::LoadKitEditorCard(std::string(CARD_SOURCE_DIR) + "/samples/card-1.jpg", &error);
  ASSERT_NE(card, nullptr) << error;
  auto side = card->sideACardContent();
  EXPECT_TRUE(side->recognizedByImage());
  ASSERT_TRUE(kit::IsNonEmpty(side->cardNameItem()->strName));
  EXPECT_NE(side->cardNameItem()->itemImageData(), nullptr);
  // A photo without a card gives no card.
  platform::PixelBuffer pixels = platform::PixelBuffer::Make(640, 480, platform::PixelFormat::kRGB8);
  auto blank = platform::Image::Make(std::move(pixels));
  const std::string path = (dir / "blank.png").string();
  ASSERT_TRUE(platform::WriteFileBytes(path, platform::EncodePng(blank.get())));
  // This file is a valid picture, so the reason must be the absent card and not a failure to read,
  // as with photo.jpg in the test above.
  EXPECT_EQ(cardapp::LoadKitEditorCard(path, &error), nullptr);
  EXPECT_NE(error.find("no card"), std::string::npos) << error;
}

TEST_F(KitEditorHostTest, BackFromTheEditorShowsTheCardsTextOnTheHost) {
  const std::string source = Write("card.json", kJson);
  const std::string shots = (dir / "shots").string();
  ASSERT_EQ(Run({"--kit-editor", source, "--shots", shots}, "dump\ntap \"Back\"\nwait 1\ndump\n"),
            cardapp::kExitDone)
      << err.str();
  const std::string text = out.str();
  // The output holds two dumps in a row. The search passes the first dump's status bar window and
  // takes the next full-size window as the start of the second dump, which relies on the app's
  // window being listed before the status bar.
  const size_t second = text.find("Window (0, 0, 320, 568)", text.find("StatusBarWindow"));
  ASSERT_NE(second, std::string::npos) << text;
  const std::string editor = text.substr(0, second), host = text.substr(second);
  for (const char* row : {"\"Name\"", "\"王伟\"", "\"MPhone\"", "\"13900139000\"", "\"Company\"", "\"Zip\"", "\"Save\""}) {
    EXPECT_NE(editor.find(row), std::string::npos) << row;
  }
  EXPECT_NE(host.find("Label (15, 74"), std::string::npos) << host;
  EXPECT_NE(host.find("王伟"), std::string::npos);
  EXPECT_NE(host.find("13800138000"), std::string::npos);
  // The Save button was in the editor's dump, so its absence here shows that the editor has left
  // the screen.
  EXPECT_EQ(host.find("\"Save\""), std::string::npos);
}

TEST_F(KitEditorHostTest, ChangesByTapsReachTheCardTheHostShows) {
  const std::string source = Write("card.json", R"({"fields": {"0": ["王伟"], "6": ["13800138000"], "9": ["经理"], "10": ["甲公司"]}})");
  const std::string shots = (dir / "shots").string();
  // Modify the phone, then delete the company row: "Cancel" keeps it, "OK"
  // removes it while the title of the same item stays in the card.
  const char* script =
      "tap 290,342\ntap 190,94\ntype \"9\"\ntap \"Save\"\nwait 1\nexpect \"138001380009\"\n"
      "tap 290,246\ntap 297,94\ntap \"Cancel\"\nexpect \"Modify\"\ntap 297,94\ntap \"OK\"\nwait 2\n"
      "tap \"Back\"\nwait 1\ndump\n";
  // The typed 9 is added to the end of 13800138000, giving 138001380009. The bare numbers in the
  // script are screen positions, so a change of layout moves what they hit.
  ASSERT_EQ(Run({"--kit-editor", source, "--kit-edit", "--shots", shots}, script), cardapp::kExitDone) << err.str();
  const std::string text = out.str();
  EXPECT_NE(text.find("138001380009"), std::string::npos) << text;
  // Title and company belong to one item: deleting the company must leave the title in the host's
  // text.
  EXPECT_NE(text.find("经理"), std::string::npos);
  EXPECT_EQ(text.find("甲公司"), std::string::npos);
  EXPECT_EQ(text.find("Keyboard"), std::string::npos);  // the edit screen took its keyboard along

  // On a card typed by hand: add a name through the picker, then move it to Phone.
  const char* hand =
      "tap 160,546\ntap \"Name\"\nexpect \"Add\"\ntap 190,94\ntype \"王伟\"\ntap \"Save\"\nwait 1\n"
      "expect \"王伟\"\ntap 40,198\ntap \"Phone\"\nwait 2\ntap \"Back\"\nwait 1\ndump\n";
  ASSERT_EQ(Run({"--kit-editor", "hand", "--shots", shots}, hand), cardapp::kExitDone) << err.str();
  // After the move the name's text is listed as a phone, under the label Work.
  EXPECT_NE(out.str().find("Work  王伟"), std::string::npos) << out.str();
}

TEST_F(KitEditorHostTest, EditModeAndUsageErrors) {
  const std::string source = Write("card.json", kJson);
  const std::string shots = (dir / "shots").string();
  ASSERT_EQ(Run({"--kit-editor", source, "--kit-edit", "--shots", shots}, "dump\n"), cardapp::kExitDone) << err.str();
  EXPECT_NE(out.str().find("editHeadView"), std::string::npos);
  // Nothing has been changed yet, so edit mode opens with Save present but disabled.
  EXPECT_NE(out.str().find("\"Save\" [disabled]"), std::string::npos) << out.str();

  struct Case {
    std::vector<std::string> args;
    const char* err;
  };
  const Case cases[] = {{{"--kit-editor", (dir / "missing.json").string(), "--shots", shots}, "cardapp: cannot read"},
                        {{"--kit-edit"}, "cardapp: --kit-edit needs --kit-editor"},
                        {{"--kit-editor"}, "cardapp: --kit-editor needs a value"}};
  // The successful run above may have left this folder behind. Without its removal the loop could
  // not show that a usage error ends the run before the folder is made.
  fs::remove_all(shots);
  for (const Case& c : cases) {
    EXPECT_EQ(Run(c.args, "dump\n"), cardapp::kExitUsage) << c.err;
    // rfind with position 0 can match only at the start, so this asks whether the message begins
    // with the expected text.
    EXPECT_EQ(err.str().rfind(c.err, 0), 0u) << err.str();
    EXPECT_EQ(out.str(), "");
    EXPECT_FALSE(fs::exists(shots));
  }
}

}  // namespace
