// The kit's settings object: device and language facts, what creation
// writes, the stored settings and account values.
#include "kit/global_resource.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/foundation/debug_log.h"
#include "platform/foundation/keychain.h"
#include "tests/kit/kit_fixture.h"

namespace {

using kit::globalResource;
using platform::UserDefaults;

// Checks the settings singleton from the outside: the tests call its setters and then look at the
// raw defaults file, the keychain file or a newly created instance. FileText gives an empty string
// for a file that can't be opened, and DefaultsFile builds on that to parse the stored settings.
// State lives in the singleton and in UserDefaults::standard(), so a test that wants stored values
// read again must first call resetShareInstance().
std::string FileText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Reads the file again on each call, so it shows what is on disk at that moment. An empty text
// becomes a null value because parsing it would throw; contains() on null is simply false.
nlohmann::json DefaultsFile() {
  const std::string text = FileText(UserDefaults::standard().filePath());
  return text.empty() ? nlohmann::json() : nlohmann::json::parse(text);
}

class GlobalResourceTest : public kittest::KitTest {};

TEST_F(GlobalResourceTest, LanguageFlagsFollowTheFirstPreferredLanguage) {
  struct Case {
    nlohmann::json languages;
    bool chinese;
    bool traditional;
  };
  // The upper-case ZH-hant shows that case is ignored, and en before zh-Hans that later entries
  // don't count. An empty list and a null value both leave the two flags false.
  const Case kCases[] = {
      {{"ZH-hant", "en"}, true, true},
      {{"zh-Hans"}, true, false},
      {{"en", "zh-Hans"}, false, false},
      {nlohmann::json::array(), false, false},
      {nullptr, false, false},
  };
  for (const Case& c : kCases) {
    SetLanguages(c.languages);
    auto settings = globalResource::shareInstance();
    EXPECT_EQ(settings->chineseLocalization(), c.chinese) << c.languages;
    EXPECT_EQ(settings->traditionalChineseLocalization(), c.traditional) << c.languages;
  }
}

TEST_F(GlobalResourceTest, DeviceFactsComeFromVersionAndScale) {
  struct Case {
    const char* version;
    double scale;
    bool ios7;
    bool retina;
  };
  // The rows keep the two facts apart: 6.1 at scale 2 is retina without being bIOS7, and 7.0 at
  // scale 1 is the reverse. Scale 3 counts as retina too.
  const Case kCases[] = {
      {"7.0.3", 2, true, true}, {"6.1", 2, false, true}, {"7.0", 1, true, false}, {"8.1", 3, true, true},
  };
  for (const Case& c : kCases) {
    SetDevice(c.version, c.scale);
    auto settings = globalResource::shareInstance();
    EXPECT_EQ(settings->bIOS7(), c.ios7) << c.version;
    EXPECT_EQ(settings->isRetainScreen(), c.retina) << c.scale;
  }
}

TEST_F(GlobalResourceTest, CreationOnAFreshHomeWritesOnlyTheContactFlag) {
  auto settings = globalResource::shareInstance();
  EXPECT_FALSE(settings->bAutomaticSave2Contact());
  // Compares the whole file, so one more key written during creation would fail here.
  EXPECT_EQ(DefaultsFile(), (nlohmann::json{{"strAutomaticSave2Contact", false}}));
  EXPECT_EQ(UserDefaults::standard().filePath(), (home_ / "Library/Preferences/defaults.json").string());
}

TEST_F(GlobalResourceTest, CreationReadsAStoredContactFlag) {
  // Stored before the instance is asked for, since creation is what loads the flag. It must keep
  // this true and not replace it with the false that a fresh home gets.
  UserDefaults::standard().setBool(true, "strAutomaticSave2Contact");
  EXPECT_TRUE(globalResource::shareInstance()->bAutomaticSave2Contact());
}

TEST_F(GlobalResourceTest, SettersPersistUnderTheirKeys) {
  auto settings = globalResource::shareInstance();
  settings->setIsSave2Photo(true);
  settings->setIsSupportAutoMaticCapture(true);
  settings->setDisplayGroupGuideNumber(3);
  settings->setRegisterStatus(-2);
  settings->setLastUploaduserdataUTC(1.5e9);
  settings->setStrUUID("uu-1");
  settings->setRegisterAccount("reg@example.com");
  settings->setLastSyncTime("2014-03-07");
  // Looks at the file and not at the getters, so a setter that changed only its field would be
  // caught. The keys are the exact spellings on disk, registerccountkey included; writing under
  // another spelling would cut off values stored earlier.
  const nlohmann::json file = DefaultsFile();
  EXPECT_EQ(file["strSave2Photo"], true);
  EXPECT_EQ(file["strSupportAutoCapture"], true);
  EXPECT_EQ(file["strGroupButtonGuideShowNumber"], 3);
  EXPECT_EQ(file["status"], -2);
  EXPECT_EQ(file["strLastUploadUserdataTimeKey"], 1.5e9);
  EXPECT_EQ(file["uuid"], "uu-1");
  EXPECT_EQ(file["registerccountkey"], "reg@example.com");
  EXPECT_EQ(file["strLastSyncTimeKey"], "2014-03-07");

  // A new process reads them back through the getters that load.
  UserDefaults::standard().reload();
  // Without this the next shareInstance() would return the object whose fields the setters have
  // already filled, and nothing would prove that loading works.
  globalResource::resetShareInstance();
  auto again = globalResource::shareInstance();
  EXPECT_EQ(again->strUUID(), "uu-1");
  EXPECT_EQ(again->registerAccount(), "reg@example.com");
  EXPECT_EQ(again->lastUploaduserdataUTC(), 1.5e9);
  // The register account has its own key, so setting it must not make an account appear.
  EXPECT_FALSE(again->account().has_value());
}

TEST_F(GlobalResourceTest, SetAccountZeroesTheRevisionNumbers) {
  auto settings = globalResource::shareInstance();
  settings->setCardRevisionNumber(11);
  settings->setGroupRevisionNumber(12);
  // This is 2 to the power of 64 minus 1. It fits neither a signed 64-bit integer nor a double
  // exactly, so reading it back shows that the value stays unsigned all the way.
  settings->setImageRevisionNumber(18446744073709551615ull);
  UserDefaults* defaults = &UserDefaults::standard();
  EXPECT_EQ(globalResource::getULongLong4Key("strImageRevisionKey", defaults), 18446744073709551615ull);

  settings->setAccount("li@example.com");
  for (const char* key : {"strCardRevisionKey", "strGroupRevisionKey", "strImageRevisionKey"}) {
    EXPECT_EQ(globalResource::getULongLong4Key(key, defaults), 0u) << key;
    // The getter also answers 0 for a value of the wrong kind, so the file is checked as well. A
    // key that was removed instead of zeroed would read as null here and fail.
    EXPECT_EQ(DefaultsFile()[key], 0) << key;
  }
  EXPECT_EQ(settings->account(), "li@example.com");
  EXPECT_EQ(DefaultsFile()["accountkey"], "li@example.com");
}

TEST_F(GlobalResourceTest, PasswordAndTokenLiveOnlyInTheKeychain) {
  // Earlier log lines are dropped, so the check below concerns only what these setters log.
  platform::ClearDebugLog();
  auto settings = globalResource::shareInstance();
  settings->setPassword("s3cret-pass");
  settings->setStrToken("tok-123456");
  // Both files are searched as raw text, which finds a secret under whatever key or nesting it was
  // stored.
  const std::string keychain = FileText((home_ / "Library/Keychains/items.json").string());
  const std::string defaults = FileText(UserDefaults::standard().filePath());
  EXPECT_NE(keychain.find("s3cret-pass"), std::string::npos);
  EXPECT_NE(keychain.find("tok-123456"), std::string::npos);
  EXPECT_EQ(defaults.find("s3cret-pass"), std::string::npos);
  EXPECT_EQ(defaults.find("tok-123456"), std::string::npos);
  EXPECT_FALSE(platform::DebugLogContains("s3cret-pass"));
  EXPECT_EQ(platform::Keychain::standard().secret("passwordkey"), "s3cret-pass");
  EXPECT_EQ(platform::Keychain::standard().secret("token"), "tok-123456");

  // A new instance has no fields filled by the setters, so the two values below must come from the
  // keychain.
  globalResource::resetShareInstance();
  EXPECT_EQ(globalResource::shareInstance()->password(), "s3cret-pass");
  EXPECT_EQ(globalResource::shareInstance()->strToken(), "tok-123456");

  // Setting no password removes the item; an empty string left behind would still have a value.
  globalResource::shareInstance()->setPassword(std::nullopt);
  EXPECT_FALSE(platform::Keychain::standard().secret("passwordkey").has_value());
}

TEST_F(GlobalResourceTest, ResetUploadFlagWritesOnlyAChange) {
  auto settings = globalResource::shareInstance();
  // The flag is already false on a fresh home, so this is no change and the key stays absent.
  settings->setResetUpLoadFlagFile(false);
  EXPECT_FALSE(DefaultsFile().contains("strResetUploadFlagFile"));
  settings->setResetUpLoadFlagFile(true);
  EXPECT_EQ(DefaultsFile()["strResetUploadFlagFile"], true);
  // Removes the key behind the object's back. The next call compares true with the value the
  // object holds, finds no change and writes nothing, so the key stays away while the getter still
  // says true.
  UserDefaults::standard().removeObjectForKey("strResetUploadFlagFile");
  settings->setResetUpLoadFlagFile(true);
  EXPECT_FALSE(DefaultsFile().contains("strResetUploadFlagFile"));
  EXPECT_TRUE(settings->bResetUploadFlagFile());
}

TEST_F(GlobalResourceTest, GuideIsShownOnFirstStartAndAfterAVersionChange) {
  auto settings = globalResource::shareInstance();
  bool flag = false;
  // With no version stored the answer is true whatever the flag held, and the flag is set to true.
  // A null flag is accepted.
  EXPECT_TRUE(settings->checkNeedShowGuide(&flag));
  EXPECT_TRUE(flag);
  EXPECT_TRUE(settings->checkNeedShowGuide(nullptr));

  settings->updateShowGuideInfo();
  // Storing the current version is what ends the first-start state; the check after it finds equal
  // versions and returns false.
  EXPECT_EQ(DefaultsFile()["strCurrentVersionKey"], "1.0");
  flag = true;
  EXPECT_FALSE(settings->checkNeedShowGuide(&flag));

  // Now a version is stored but differs from 1.0. On this path the flag is an input: null or true
  // gives true, while false gives false.
  UserDefaults::standard().setString("0.9", "strCurrentVersionKey");
  EXPECT_TRUE(settings->checkNeedShowGuide(nullptr));
  flag = true;
  EXPECT_TRUE(settings->checkNeedShowGuide(&flag));
  flag = false;
  EXPECT_FALSE(settings->checkNeedShowGuide(&flag));
  EXPECT_FALSE(flag);  // not written on this path
}

TEST_F(GlobalResourceTest, PollingNameCountsSecondsSince2001AndStays) {
  // 978307200 is the Unix time of the start of 2001 in UTC. The difference of 12345.7 seconds is
  // cut, not rounded, to 12345.
  platform::SetFixedNow(978307200.0 + 12345.7);
  auto settings = globalResource::shareInstance();
  EXPECT_EQ(settings->pollingName(), "iphone_12345");
  // The clock moves on but the name must not, because it is made once for each instance.
  platform::SetFixedNow(978307200.0 + 99999);
  EXPECT_EQ(settings->pollingName(), "iphone_12345");

  platform::SetFixedNow(std::nullopt);
  globalResource::resetShareInstance();
  const std::string name = globalResource::shareInstance()->pollingName();
  // The prefix is 7 characters long, so a longer name has at least one character for the digit
  // check below. The number itself can't be predicted without a fixed clock.
  ASSERT_GT(name.size(), 7u);
  EXPECT_EQ(name.substr(0, 7), "iphone_");
  EXPECT_EQ(name.find_first_not_of("0123456789", 7), std::string::npos) << name;
}

TEST_F(GlobalResourceTest, ValuesOfTheWrongKindReadAsNothing) {
  auto settings = globalResource::shareInstance();
  UserDefaults& d = UserDefaults::standard();
  // The same digits are stored once as a number and once as text. Neither getter converts: the
  // number read as a string gives nothing, and the text read as a number gives 0.
  d.setInteger(42, "number");
  d.setString("42", "text");
  EXPECT_FALSE(settings->getString4Key("number").has_value());
  EXPECT_EQ(settings->getString4Key("text"), "42");
  EXPECT_FALSE(settings->getString4Key("").has_value());
  EXPECT_EQ(globalResource::getULongLong4Key("text", &d), 0u);
  EXPECT_EQ(globalResource::getULongLong4Key("number", &d), 42u);
  EXPECT_EQ(globalResource::getULongLong4Key("number", nullptr), 0u);
  EXPECT_EQ(globalResource::getULongLong4Key("", &d), 0u);
  EXPECT_EQ(settings->getDoublevalue4Key("text"), 0);
  EXPECT_EQ(settings->getDoublevalue4Key("missing"), 0);

  // Storing no value deletes the key, so a later read can't find the old text.
  settings->setString(std::nullopt, "text");
  EXPECT_FALSE(d.hasKey("text"));
  settings->setString("x", "");  // an empty key stores nothing
  settings->setULongLong(5, "");
  EXPECT_FALSE(d.hasKey(""));
}

TEST_F(GlobalResourceTest, FixedKeysAndLists) {
  EXPECT_EQ(globalResource::getUUIDKey(), "uuid");
  EXPECT_EQ(globalResource::getTokenKey(), "token");
  EXPECT_EQ(globalResource::getStatusKey(), "status");
  EXPECT_EQ(globalResource::getCompoundButtonEndWdith(), 10);
  auto settings = globalResource::shareInstance();
  // The whole list is compared, so the order and the spelling of each entry are fixed, Italy among
  // them.
  EXPECT_EQ(settings->recognizeLanArray(), (kit::TextList{"Spanish", "Dutch", "German", "French", "Italy"}));
  EXPECT_TRUE(settings->strCityList().empty());
  EXPECT_TRUE(settings->strProvinceList().empty());
  settings->setStrProvinceList({"广东"});
  EXPECT_EQ(settings->strProvinceList(), kit::TextList{"广东"});
  EXPECT_EQ(settings->backController(), nullptr);
  EXPECT_EQ(settings->showResultController(), nullptr);
}

TEST_F(GlobalResourceTest, CompoundImagesAreKeptResizableWithTenPointCaps) {
  auto settings = globalResource::shareInstance();
  platform::ImageRef normal = settings->normalCompoundButtonImage();
  ASSERT_NE(normal, nullptr);
  EXPECT_TRUE(normal->isResizable());
  EXPECT_EQ(normal->capInsets(), (platform::EdgeInsets{0, 10, 0, 10}));
  // The same pointer comes back, so the image is built once and then kept.
  EXPECT_EQ(settings->normalCompoundButtonImage(), normal);
  ASSERT_NE(settings->highLightCompoundImage(), nullptr);
  EXPECT_NE(settings->highLightCompoundImage(), normal);
  settings->setNormalCompoundButtonImage(nullptr);
  EXPECT_NE(settings->normalCompoundButtonImage(), nullptr);  // made again on the next read
}

}  // namespace
