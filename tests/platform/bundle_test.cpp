/*
 * Builds a small app bundle on disk and checks lookups in it: version keys, localised texts,
 * resource paths and images by name. The fixture points the process-wide main bundle and home at
 * that tree, fixes the preferred language and empties the image cache, then undoes the paths and
 * cache in TearDown. Tests add further files before asking for them. The strings parser is also
 * tested by itself on a literal text.
 */
#include "platform/foundation/bundle.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/foundation/app_home.h"
#include "platform/foundation/image_codec.h"
#include "platform/foundation/image_named.h"
#include "platform/foundation/user_defaults.h"
#include "tests/platform/temp_home_fixture.h"

namespace platform {
namespace {

void Write(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  // The unnamed stream closes at the end of the statement, so the file is complete when the helper
  // returns.
  std::ofstream(path, std::ios::binary) << text;
}

void WritePng(const std::filesystem::path& path, int w, int h) {
  std::filesystem::create_directories(path.parent_path());
  // A failed assertion leaves only this helper; the calling test is marked as failed but carries
  // on.
  ASSERT_TRUE(WriteFileBytes(path, EncodePng(Image::Make(PixelBuffer::Make(w, h, PixelFormat::kGrey8)).get())));
}

class BundleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = testsupport::FreshTestDirectory("bundle_test");
    SetHomeDirectory(root_ / "home");
    // The choice of strings table follows this list, so it is pinned to English here and a test
    // that needs another order sets its own.
    UserDefaults::standard().setStringArray({"en"}, "AppleLanguages");
    bundle_ = root_ / "app";
    // CFBundleVersion is left out so that the built-in 1.0 can be seen.
    Write(bundle_ / "Info.json", R"({"CFBundleShortVersionString": "2.3", "Extra": 1})");
    Write(bundle_ / "resource.bundle" / "en.lproj" / "recognize.strings",
          "/* kit texts */\n\"Name\" = \"Name\";\n\"Retake\" = \"Take again\";\n// done\n");
    // The doubled backslashes put the escapes \U91cd and \U62cd into the file as text, and the
    // parser has to turn them into 重拍.
    Write(bundle_ / "resource.bundle" / "zh-Hans.lproj" / "recognize.strings", "\"Retake\" = \"\\U91cd\\U62cd\";\n");
    SetMainBundlePath(bundle_);
    // Tests reuse the same root, so an image cached by name earlier could otherwise answer for a
    // new file.
    ClearImageCache();
  }
  void TearDown() override {
    SetMainBundlePath({});
    SetHomeDirectory({});
    ClearImageCache();
    std::filesystem::remove_all(root_);
  }
  std::filesystem::path root_, bundle_;
};

TEST_F(BundleTest, MainBundleVersionKeys) {
  auto main = Bundle::mainBundle();
  EXPECT_EQ(main->bundlePath(), bundle_);
  EXPECT_EQ(main->objectForInfoDictionaryKey("CFBundleShortVersionString").description(), "2.3");
  EXPECT_EQ(main->objectForInfoDictionaryKey("CFBundleVersion").description(), "1.0");  // built-in
  EXPECT_TRUE(main->objectForInfoDictionaryKey("Missing").isNil());
}

TEST_F(BundleTest, MissingLocalisationKeyAnswersItself) {
  auto kit = Bundle::bundleWithPath(bundle_ / "resource.bundle");
  ASSERT_TRUE(kit);
  EXPECT_EQ(kit->localizedString("Retake", "", "recognize"), "Take again");
  // An empty fallback yields the key, a non-empty one yields itself, and a missing table behaves
  // like a missing key.
  EXPECT_EQ(kit->localizedString("Pls edit name", "", "recognize"), "Pls edit name");
  EXPECT_EQ(kit->localizedString("Pls edit name", "fallback", "recognize"), "fallback");
  EXPECT_EQ(kit->localizedString("Retake", "", "no-such-table"), "Retake");
}

TEST_F(BundleTest, PreferredLanguageChoosesTheTable) {
  UserDefaults::standard().setStringArray({"zh-Hans", "en"}, "AppleLanguages");
  auto kit = Bundle::bundleWithPath(bundle_ / "resource.bundle");
  EXPECT_EQ(kit->localizedString("Retake", "", "recognize"), "重拍");
  // Preference decides the order; alphabetically en would come first.
  EXPECT_EQ(kit->localizations(), (std::vector<std::string>{"zh-Hans", "en"}));
}

TEST_F(BundleTest, ResourcePathsStayInsideTheBundle) {
  Write(bundle_ / "Lines.html", "<html></html>");
  auto main = Bundle::mainBundle();
  EXPECT_EQ(main->pathForResource("Lines", "html"), bundle_ / "Lines.html");
  // The caller does not name en.lproj: the language folder is searched as part of the lookup.
  EXPECT_EQ(main->pathForResource("recognize", "strings", "resource.bundle"),
            bundle_ / "resource.bundle" / "en.lproj" / "recognize.strings");
  EXPECT_FALSE(main->pathForResource("Pie", "html").has_value());
  // This path leads back to the Lines.html that exists, so the refusal comes from leaving the
  // bundle, not from a missing file.
  EXPECT_FALSE(main->pathForResource("../app/Lines", "html").has_value());
  EXPECT_EQ(Bundle::bundleWithPath(root_ / "nothing"), nullptr);
}

TEST_F(BundleTest, ImagesByNameAreCachedAndPreferDoubleDensity) {
  WritePng(bundle_ / "resource.bundle" / "nav.png", 10, 4);
  WritePng(bundle_ / "resource.bundle" / "nav@2x.png", 20, 8);
  WritePng(bundle_ / "clean.png", 6, 6);
  ImageRef nav = ImageNamed("resource.bundle/nav");
  ASSERT_TRUE(nav);
  EXPECT_EQ(nav->scale(), 2);
  // 20 x 8 pixels at scale 2 make 10 x 4 points. The plain file would give the same size, so the
  // scale is what shows which one was loaded.
  EXPECT_EQ(nav->size(), (Size{10, 4}));
  EXPECT_EQ(ImageNamed("resource.bundle/nav"), nav);  // the cached object
  EXPECT_TRUE(ImageNamed("clean.png"));
  EXPECT_EQ(ImageNamed("missing"), nullptr);
  size_t cached = ImageCacheSize();
  EXPECT_EQ(ImageNamed(""), nullptr);
  EXPECT_EQ(ImageCacheSize(), cached);
}

TEST(StringsTableTest, ParsesEscapesCommentsAndStopsAtGarbage) {
  // Covers a leading byte order mark, escapes, an unquoted key and a key without a value, which
  // stands for itself. The missing value after d ends the parse, so e is not read although it is
  // well formed, and the entries before it are kept.
  auto table = ParseStringsTable("\xEF\xBB\xBF\"a\" = \"x\\\"y\\n\";\n/* c */ b = \"2\"; \"c\";\n\"d\" = ; \"e\" = \"5\";");
  EXPECT_EQ(table.at("a"), "x\"y\n");
  EXPECT_EQ(table.at("b"), "2");
  EXPECT_EQ(table.at("c"), "c");
  EXPECT_EQ(table.count("e"), 0u);
}

}  // namespace
}  // namespace platform
