/*
 * Drives the image picker controller on a test window, from the files in a fresh home's Pictures
 * folder to the delegate's calls. Tests that need photos write them before the picker is shown,
 * then find cells and buttons by title and tap them. What the picker reports is collected by a
 * recording delegate, and time moves only as far as a test advances it. The titles depend on the
 * language list in the user defaults, which is shared state that the setup fixes to English.
 */
#include "platform/media/image_picker.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "platform/foundation/debug_log.h"
#include "platform/foundation/image_codec.h"
#include "platform/foundation/user_defaults.h"
#include "platform/ui/touch_input.h"
#include "tests/platform/temp_home_fixture.h"
#include "tests/platform/ui_test_fixture.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

struct RecordingPickerDelegate : ImagePickerControllerDelegate {
  void imagePickerController(ImagePickerController&, const ValueDictionary& info) override { picked.push_back(info); }
  void imagePickerControllerDidCancel(ImagePickerController&) override { ++cancels; }
  std::vector<ValueDictionary> picked;
  int cancels = 0;
};

class ImagePickerTest : public ui::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    home_ = testsupport::FreshTestDirectory("image_picker_test");
    SetHomeDirectory(home_);
    // Most tests find the bar's texts in English, so the language is pinned here. The language
    // test overrides it.
    UserDefaults::standard().setArray(nlohmann::json::array({"en"}), "AppleLanguages");
    // Starting from an empty log means that a file name found there later was logged by this test.
    ClearDebugLog();
  }
  void TearDown() override {
    UiTest::TearDown();
    // The home is pointed elsewhere before its folder is deleted, and the UI is already gone by
    // then, so nothing is left showing files from it.
    SetHomeDirectory({});
    fs::remove_all(home_);
  }

  // A 6 x 4 JPEG in the library, `age` seconds old, tagged with `orientation`.
  fs::path AddPhoto(const std::string& name, int age, ImageOrientation orientation = ImageOrientation::kUp) {
    const fs::path path = home_ / "Pictures" / name;
    fs::create_directories(path.parent_path());
    ImageRef image = Image::Make(PixelBuffer::Make(6, 4, PixelFormat::kRGB8), 1, orientation);
    EXPECT_TRUE(WriteFileBytes(path, EncodeJpeg(image.get(), 0.9)));
    // Files written in quick succession could carry nearly the same time. Setting the age outright
    // makes the newest-first order certain.
    fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::seconds(age));
    return path;
  }

  // A picker shown as the window's root, its delegate `delegate_`.
  std::shared_ptr<ImagePickerController> ShowPicker() {
    auto picker = std::make_shared<ImagePickerController>();
    picker->pickerDelegate = delegate_;
    window->setRootViewController(picker);
    Advance(0.1);
    return picker;
  }

  fs::path home_;
  std::shared_ptr<RecordingPickerDelegate> delegate_ = std::make_shared<RecordingPickerDelegate>();
};

TEST_F(ImagePickerTest, ListsTheLibraryNewestFirstInFourColumnsUnderItsTitle) {
  const char* names[] = {"e.jpg", "d.jpg", "c.jpg", "b.jpg", "a.jpg"};  // newest first
  // Ages run from 10 seconds for e.jpg to 50 for a.jpg, so a list in plain alphabetical order
  // would fail here.
  for (int i = 0; i < 5; ++i) AddPhoto(names[i], 10 * (i + 1));
  auto picker = ShowPicker();
  ASSERT_EQ(picker->photos().size(), 5u);
  EXPECT_EQ(picker->photos().front().filename(), "e.jpg");
  EXPECT_EQ(ui::FindViewsByTitle("Photos").size(), 1u);
  EXPECT_EQ(ui::FindViewsByTitle("Cancel").size(), 1u);

  std::vector<Rect> frames;
  for (const char* name : names) {
    auto found = ui::FindViewsByTitle(name);
    ASSERT_EQ(found.size(), 1u) << name;
    // Each cell's bounds start in its own coordinates. They are converted to shared ones so that
    // cells can be compared with each other, with the bar's 64 points and with the 320-point
    // width.
    frames.push_back(found[0]->convertRectTo(found[0]->bounds(), nullptr));
  }
  // Four across the 320-point width, the fifth starting the second row.
  for (int i = 1; i < 4; ++i) {
    EXPECT_EQ(frames[i].origin.y, frames[0].origin.y);
    EXPECT_GT(frames[i].origin.x, frames[i - 1].origin.x + frames[i - 1].size.width);
  }
  EXPECT_GE(frames[0].origin.y, 64);  // below the bar
  EXPECT_EQ(frames[4].origin.x, frames[0].origin.x);
  EXPECT_GT(frames[4].origin.y, frames[0].origin.y + frames[0].size.height);
  EXPECT_EQ(frames[0].size.width, frames[0].size.height);
  EXPECT_LE(frames[3].origin.x + frames[3].size.width, 320);
}

TEST_F(ImagePickerTest, ALibraryTallerThanTheScreenScrollsToItsLastRow) {
  // Ages fall from 1000 seconds for p100 to 971 for p129. Thirty photos in four columns make seven
  // full rows and one of two, and p100, the oldest, is the very last cell.
  for (int i = 0; i < 30; ++i) AddPhoto("p" + std::to_string(100 + i) + ".jpg", 1000 - i);  // p129 newest
  auto picker = ShowPicker();
  EXPECT_EQ(ui::FindViewsByTitle("p129.jpg").size(), 1u);
  EXPECT_TRUE(ui::FindViewsByTitle("p100.jpg").empty());  // below the visible grid
  // Each drag moves the finger up 400 points. The second that follows lets the grid come to rest
  // before the tap looks for its cell.
  ui::DragFrom({160, 500}, {160, 100});
  ui::DragFrom({160, 500}, {160, 100});
  Advance(1);
  ASSERT_TRUE(ui::TapTitle("p100.jpg"));
  ASSERT_EQ(delegate_->picked.size(), 1u);
  EXPECT_TRUE(ui::FindViewsByTitle("p129.jpg").empty());  // scrolled away
}

TEST_F(ImagePickerTest, TappingAPhotoByNameHandsItOverAndStaysShown) {
  AddPhoto("card.jpg", 5, ImageOrientation::kRight);
  AddPhoto("older.jpg", 50);
  auto picker = ShowPicker();
  ASSERT_TRUE(ui::TapTitle("card.jpg"));
  // No time is advanced between the tap and this check, so the photo has to be read and handed
  // over while the tap is handled.
  ASSERT_EQ(delegate_->picked.size(), 1u);
  // This refers into the delegate's vector, so another pick while it is in use could move the
  // entry and leave it dangling.
  const ValueDictionary& info = delegate_->picked[0];
  const ImageRef* image = info.at(kImagePickerControllerOriginalImage).object<ImageRef>();
  ASSERT_NE(image, nullptr);
  EXPECT_EQ((*image)->orientation(), ImageOrientation::kRight);
  EXPECT_EQ(*info.at(kImagePickerControllerMediaType).asString(), kImagePickerMediaTypeImage);
  EXPECT_EQ(delegate_->cancels, 0);
  Advance(1);
  // After a further second the picker is still the root: picking does not close it, and that step
  // is left to the delegate's owner.
  EXPECT_EQ(window->rootViewController(), picker);
  EXPECT_EQ(ui::FindViewsByTitle("older.jpg").size(), 1u);  // still showing
}

TEST_F(ImagePickerTest, CancelTellsTheDelegateAndNeverDismisses) {
  auto presenter = std::make_shared<ui::ViewController>();
  window->setRootViewController(presenter);
  auto picker = std::make_shared<ImagePickerController>();
  picker->pickerDelegate = delegate_;
  presenter->presentViewController(picker, true);
  // The presentation is animated, so the picker's frame matches the window only after time has
  // passed.
  Advance(1);
  EXPECT_EQ(picker->view()->frame(), window->bounds());  // slid all the way in
  ASSERT_TRUE(ui::TapTitle("Cancel"));
  Advance(1);
  EXPECT_EQ(delegate_->cancels, 1);
  EXPECT_TRUE(delegate_->picked.empty());
  // The second advanced after the tap would have let a dismissal animation finish, so a picker
  // that closed itself would be noticed here.
  EXPECT_EQ(presenter->presentedViewController(), picker);
}

TEST_F(ImagePickerTest, APhotoGoneBeforeItsTapSendsNothing) {
  const fs::path photo = AddPhoto("gone.jpg", 5);
  // The returned reference can be dropped because the window keeps the picker as its root.
  ShowPicker();
  // The file goes after the picker has listed it, so its cell is still there to tap. Reading fails
  // at the tap, which leaves the file name in the debug log and makes no call to the delegate.
  fs::remove(photo);
  ASSERT_TRUE(ui::TapTitle("gone.jpg"));
  EXPECT_TRUE(delegate_->picked.empty());
  EXPECT_TRUE(DebugLogContains("gone.jpg"));
}

TEST_F(ImagePickerTest, TitlesFollowTheFirstPreferredLanguage) {
  struct Case {
    std::vector<std::string> languages;
    const char* title;
    const char* cancel;
  };
  // Only the first language counts: "en" before "zh-Hans" gives English. Script, region and bare
  // forms of "zh" all give Chinese, while "zu" shares just the first letter and gets English, as
  // does an empty list.
  const Case kCases[] = {
      {{"zh-Hans"}, "照片", "取消"}, {{"zh_CN", "en"}, "照片", "取消"}, {{"zh"}, "照片", "取消"},
      {{"en", "zh-Hans"}, "Photos", "Cancel"}, {{"zu"}, "Photos", "Cancel"}, {{}, "Photos", "Cancel"},
  };
  for (const Case& c : kCases) {
    UserDefaults::standard().setArray(c.languages, "AppleLanguages");
    EXPECT_EQ(ImagePickerTitle(), c.title) << c.languages.size();
    EXPECT_EQ(ImagePickerCancelTitle(), c.cancel);
  }
  // Checks a live picker as well as the title functions. The language changes before the picker is
  // made, so its bar has to use the new one.
  UserDefaults::standard().setArray(nlohmann::json::array({"zh-Hant"}), "AppleLanguages");
  ShowPicker();
  EXPECT_EQ(ui::FindViewsByTitle("照片").size(), 1u);
  EXPECT_TRUE(ui::TapTitle("取消"));
  EXPECT_EQ(delegate_->cancels, 1);
}

}  // namespace
}  // namespace platform
