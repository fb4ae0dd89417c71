// globalResource: creation, storage primitives, settings and account values.
//
// Notes:
//  1. The password and the login token go to the keychain items
//     "passwordkey" and "token" only; a cleared value removes the item.
//     Neither is ever logged.
//  2. The instance is made under a lock, so two threads asking first get
//     the same object.
#include "kit/global_resource.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "kit/kit_resources.h"
#include "platform/foundation/bundle.h"
#include "platform/foundation/date_time.h"
#include "platform/foundation/keychain.h"
#include "platform/foundation/user_defaults.h"
#include "platform/ui/screen.h"

namespace kit {

namespace {

// Keeps the kit's settings and account values in members of one shared object and writes each
// change through to the user defaults, or to the keychain for the token and the password. The
// constructor reads just the automatic-save setting from storage; the UUID, the account names, the
// secrets and the last upload time are fetched by their getters when the member is still unset.
// Setters update the member first and then the store, going through the storage primitives. Some
// of those synchronise at once, while setString and setULongLong leave that to the caller. One
// mutex covers the instance pointer and another the two screen controllers.
constexpr const char* kAutomaticSave2ContactKey = "strAutomaticSave2Contact";
constexpr const char* kSave2PhotoKey = "strSave2Photo";
constexpr const char* kSupportAutoCaptureKey = "strSupportAutoCapture";
constexpr const char* kResetUploadFlagFileKey = "strResetUploadFlagFile";
constexpr const char* kContactGuideKey = "strContactGuideShowNumber";
constexpr const char* kSaveOptionGuideKey = "strSaveOptionGuideShowNumber";
constexpr const char* kCenterButtonGuideKey = "strCenterButtonGuideShowNumber";
constexpr const char* kShareButtonGuideKey = "strShareButtonGuideShowNumber";
constexpr const char* kGroupButtonGuideKey = "strGroupButtonGuideShowNumber";
constexpr const char* kLastUploadUserdataTimeKey = "strLastUploadUserdataTimeKey";
constexpr const char* kAccountKey = "accountkey";
// The spelling is part of the stored data: with another one, registerAccount would no longer find
// a value saved under this key.
constexpr const char* kRegisterAccountKey = "registerccountkey";
constexpr const char* kPasswordItem = "passwordkey";
constexpr const char* kLastSyncTimeKey = "strLastSyncTimeKey";
constexpr const char* kCardRevisionKey = "strCardRevisionKey";
constexpr const char* kGroupRevisionKey = "strGroupRevisionKey";
constexpr const char* kImageRevisionKey = "strImageRevisionKey";
constexpr const char* kCurrentVersionKey = "strCurrentVersionKey";

// Seconds from 1970 to the platform's reference date, 1 January 2001.
constexpr double kReferenceDateOffset = 978307200;

// Guards g_instance. It is not recursive, and shareInstance holds it while the constructor runs,
// so nothing the constructor calls may ask for the instance again.
std::mutex g_instance_mu;
std::shared_ptr<globalResource> g_instance;

platform::UserDefaults& Defaults() { return platform::UserDefaults::standard(); }

// Gives nullopt when the entry is not a text, so callers must handle an unknown version.
std::optional<std::string> BundleVersion() {
  const platform::Value version = platform::Bundle::mainBundle()->objectForInfoDictionaryKey("CFBundleVersion");
  if (const std::string* text = version.asString()) return *text;
  return std::nullopt;
}

}  // namespace

globalResource::globalResource() {
  bIOS7_ = platform::ui::SystemMajorVersion() >= 7;
  platform::UserDefaults& defaults = Defaults();
  // Asks for the object first because a bool alone can't tell a stored false from a key that was
  // never written.
  if (defaults.objectForKey(kAutomaticSave2ContactKey)) {
    bAutomaticSave2Contact_ = defaults.boolForKey(kAutomaticSave2ContactKey);
  } else {
    defaults.setBool(false, kAutomaticSave2ContactKey);
  }
  defaults.synchronize();
  // Also sets the two language flags from the user's language list, so they are valid once
  // construction ends.
  initSubTitle();
  // A scale of 1 gives false, 2 or 3 gives true.
  isRetainScreen_ = !(platform::ui::MainScreenScale() <= 1);
}

std::shared_ptr<globalResource> globalResource::shareInstance() {
  std::lock_guard<std::mutex> lock(g_instance_mu);
  if (!g_instance) g_instance = std::make_shared<globalResource>();
  return g_instance;
}

// Drops just this reference: code that still holds the old pointer keeps using the old object,
// with its own cached members, beside the new one.
void globalResource::resetShareInstance() {
  std::lock_guard<std::mutex> lock(g_instance_mu);
  g_instance.reset();
}

std::optional<std::string> globalResource::getCurrentLocale() {
  std::optional<nlohmann::json> list = Defaults().arrayForKey("AppleLanguages");
  // The checks run in this order so that entry 0 is touched only in a list that has one, and get
  // is reached only for a text.
  if (!list || list->empty() || !(*list)[0].is_string()) return std::nullopt;
  return (*list)[0].get<std::string>();
}

// --- Run state.

std::shared_ptr<platform::ui::ViewController> globalResource::backController() const {
  std::lock_guard<std::mutex> lock(controllers_mu_);
  // Returns a copy of the pointer made under the lock, so the caller's controller stays alive even
  // if another thread replaces the member right after.
  return backController_;
}

void globalResource::setBackController(std::shared_ptr<platform::ui::ViewController> controller) {
  std::lock_guard<std::mutex> lock(controllers_mu_);
  backController_ = std::move(controller);
}

std::shared_ptr<platform::ui::ViewController> globalResource::showResultController() const {
  std::lock_guard<std::mutex> lock(controllers_mu_);
  return showResultController_;
}

void globalResource::setShowResultController(std::shared_ptr<platform::ui::ViewController> controller) {
  std::lock_guard<std::mutex> lock(controllers_mu_);
  showResultController_ = std::move(controller);
}

// --- Storage primitives.

void globalResource::saveValue(bool value, const std::string& key) {
  Defaults().setBool(value, key);
  Defaults().synchronize();
}

void globalResource::setInterValue(int32_t value, const std::string& key) {
  Defaults().setInteger(value, key);
  Defaults().synchronize();
}

void globalResource::setDoubleValue(double value, const std::string& key) {
  Defaults().setDouble(value, key);
  Defaults().synchronize();
}

double globalResource::getDoublevalue4Key(const std::string& key) {
  std::optional<nlohmann::json> value = Defaults().objectForKey(key);
  // A stored bool is no number to the JSON library, so it gives 0 too; without the check, get
  // would throw on a text.
  if (!value || !value->is_number()) return 0;
  return value->get<double>();
}

// Doesn't synchronise, unlike saveValue and the number setters above. A caller that needs the
// value flushed at once must do it, as updateShowGuideInfo does.
void globalResource::setString(const std::optional<std::string>& text, const std::string& key) {
  if (key.empty()) return;
  if (text) {
    Defaults().setString(*text, key);
  } else {
    Defaults().removeObjectForKey(key);
  }
}

std::optional<std::string> globalResource::getString4Key(const std::string& key) {
  if (key.empty()) return std::nullopt;
  std::optional<nlohmann::json> value = Defaults().objectForKey(key);
  // The type check comes before get, which throws when the stored value is not a text.
  if (!value || !value->is_string()) return std::nullopt;
  return value->get<std::string>();
}

void globalResource::setULongLong(uint64_t value, const std::string& key) {
  if (key.empty()) return;
  Defaults().setUnsigned(value, key);
}

// Accepts the number in whichever form it was stored and brings it into the unsigned 64-bit range:
// negatives become 0, fractions are cut off, and too large values stop at the maximum.
uint64_t globalResource::getULongLong4Key(const std::string& key, platform::UserDefaults* defaults) {
  if (key.empty() || defaults == nullptr) return 0;
  std::optional<nlohmann::json> value = defaults->objectForKey(key);
  if (!value) return 0;
  // Must come before the integer test, which is true for unsigned numbers as well; read as
  // int64_t, a value above 9223372036854775807 would turn negative and end up as 0.
  if (value->is_number_unsigned()) return value->get<uint64_t>();
  if (value->is_number_integer()) {
    const int64_t v = value->get<int64_t>();
    return v > 0 ? static_cast<uint64_t>(v) : 0;
  }
  if (value->is_number_float()) {
    const double v = value->get<double>();
    // Written as a negated comparison so that NaN also gives 0.
    if (!(v > 0)) return 0;
    // As a double this literal rounds up to 2 to the power of 64. Converting a value that large to
    // uint64_t is undefined, so it is capped before the cast.
    if (v >= 18446744073709551615.0) return std::numeric_limits<uint64_t>::max();
    // Truncates towards zero: 7.9 gives 7.
    return static_cast<uint64_t>(v);
  }
  return 0;
}

// --- Settings.

void globalResource::setIsAutomaticSave2Contact(bool value) {
  bAutomaticSave2Contact_ = value;
  saveValue(value, kAutomaticSave2ContactKey);
}

void globalResource::setIsSave2Photo(bool value) {
  bSave2Photo_ = value;
  saveValue(value, kSave2PhotoKey);
}

void globalResource::setIsSupportAutoMaticCapture(bool value) {
  bSupportAutoMaticCapture_ = value;
  saveValue(value, kSupportAutoCaptureKey);
}

void globalResource::setResetUpLoadFlagFile(bool value) {
  if (value == bResetUploadFlagFile_) return;
  bResetUploadFlagFile_ = value;
  saveValue(value, kResetUploadFlagFileKey);
}

void globalResource::setDisplayContactGuideNumber(int32_t value) {
  displayContactGuideNumber_ = value;
  setInterValue(value, kContactGuideKey);
}

void globalResource::setDisplaySaveOptionGuideNumber(int32_t value) {
  displaySaveOptionGuideNumber_ = value;
  setInterValue(value, kSaveOptionGuideKey);
}

void globalResource::setDisplayCenterButtonGuideNumber(int32_t value) {
  displayCenterButtonGuideNumber_ = value;
  setInterValue(value, kCenterButtonGuideKey);
}

void globalResource::setDisplayShareButtonGuideNumber(int32_t value) {
  displayShareButtonGuideNumber_ = value;
  setInterValue(value, kShareButtonGuideKey);
}

void globalResource::setDisplayGroupGuideNumber(int32_t value) {
  displayGroupGuideNumber_ = value;
  setInterValue(value, kGroupButtonGuideKey);
}

// The key comes from getStatusKey, so the value is stored under "status".
void globalResource::setRegisterStatus(int32_t value) {
  registerStatus_ = value;
  setInterValue(value, getStatusKey());
}

double globalResource::lastUploaduserdataUTC() {
  // Zero stands for "not loaded yet", so as long as nothing positive is stored each call reads the
  // defaults again. The negated test treats NaN as unset too.
  if (!(lastUploaduserdataUTC_ > 0)) lastUploaduserdataUTC_ = getDoublevalue4Key(kLastUploadUserdataTimeKey);
  return lastUploaduserdataUTC_;
}

void globalResource::setLastUploaduserdataUTC(double value) {
  lastUploaduserdataUTC_ = value;
  setDoubleValue(value, kLastUploadUserdataTimeKey);
}

// --- Account values.

std::optional<std::string> globalResource::strUUID() {
  // An absent value is not remembered: while the member is empty, each call looks in the defaults
  // again. The account and registerAccount getters work the same way.
  if (!strUUID_) strUUID_ = getString4Key(getUUIDKey());
  return strUUID_;
}

void globalResource::setStrUUID(const std::optional<std::string>& value) {
  strUUID_ = value;
  setString(value, getUUIDKey());
}

// Shared by the token and password getters: the keychain is asked only while the member is empty,
// and the answer is kept in the member the caller points to.
std::optional<std::string> globalResource::SecretItem(const std::string& item, std::optional<std::string>* member) {
  if (!*member) *member = platform::Keychain::standard().secret(item);
  return *member;
}

// Member and keychain item change together. If a cleared value left the item in place, the next
// SecretItem call would find the member empty and load the old secret again.
void globalResource::SetSecretItem(const std::optional<std::string>& value, const std::string& item,
                                   std::optional<std::string>* member) {
  *member = value;
  if (value) {
    platform::Keychain::standard().setSecret(*value, item);
  } else {
    platform::Keychain::standard().remove(item);
  }
}

std::optional<std::string> globalResource::strToken() { return SecretItem(getTokenKey(), &strToken_); }

void globalResource::setStrToken(const std::optional<std::string>& value) {
  SetSecretItem(value, getTokenKey(), &strToken_);
}

std::optional<std::string> globalResource::password() { return SecretItem(kPasswordItem, &strPassword_); }

void globalResource::setPassword(const std::optional<std::string>& value) {
  SetSecretItem(value, kPasswordItem, &strPassword_);
}

std::optional<std::string> globalResource::account() {
  if (!strAccount_) strAccount_ = getString4Key(kAccountKey);
  return strAccount_;
}

void globalResource::setAccount(const std::optional<std::string>& value) {
  // Revision numbers belong to the account's data, so they restart with it. This happens on every
  // call, even when the same account is set again.
  setCardRevisionNumber(0);
  setImageRevisionNumber(0);
  setGroupRevisionNumber(0);
  strAccount_ = value;
  setString(value, kAccountKey);
}

std::optional<std::string> globalResource::registerAccount() {
  if (!strRegisterAccount_) strRegisterAccount_ = getString4Key(kRegisterAccountKey);
  return strRegisterAccount_;
}

void globalResource::setRegisterAccount(const std::optional<std::string>& value) {
  strRegisterAccount_ = value;
  setString(value, kRegisterAccountKey);
}

void globalResource::setLastSyncTime(const std::optional<std::string>& value) {
  lastSyncTime_ = value;
  setString(value, kLastSyncTimeKey);
}

// Zero is stored as a number and doesn't remove the key, so after setAccount the three revision
// keys exist and hold 0.
void globalResource::setCardRevisionNumber(uint64_t value) {
  cardRevisionNumber_ = value;
  setULongLong(value, kCardRevisionKey);
}

void globalResource::setGroupRevisionNumber(uint64_t value) {
  groupRevisionNumber_ = value;
  setULongLong(value, kGroupRevisionKey);
}

void globalResource::setImageRevisionNumber(uint64_t value) {
  imageRevisionNumber_ = value;
  setULongLong(value, kImageRevisionKey);
}

// --- Other values.

std::string globalResource::pollingName() {
  // Built once per instance, so the name stays the same however much time passes between calls.
  if (!pollingName_) {
    // Moves the 1970-based time to the 2001 base and drops the fraction: 978307260.7 gives 60.7,
    // then 60, and the name "iphone_60".
    const double seconds = std::floor(platform::Now() - kReferenceDateOffset);
    pollingName_ = "iphone_" + std::to_string(static_cast<long long>(seconds));
  }
  return *pollingName_;
}

void globalResource::updateShowGuideInfo() {
  // With no readable bundle version this removes the key, and checkNeedShowGuide then answers as
  // on a first start.
  setString(BundleVersion(), kCurrentVersionKey);
  Defaults().synchronize();
}

// Only compares and stores nothing, so the answer stays true until updateShowGuideInfo records the
// current version.
bool globalResource::checkNeedShowGuide(bool* flag) {
  std::optional<nlohmann::json> stored = Defaults().objectForKey(kCurrentVersionKey);
  if (!stored || stored->is_null()) {
    if (flag != nullptr) *flag = true;
    return true;
  }
  // A stored value that isn't a text counts as empty, and an empty version on either side makes
  // the result false.
  const std::string storedText = stored->is_string() ? stored->get<std::string>() : "";
  const std::string current = BundleVersion().value_or("");
  bool result = !storedText.empty() && !current.empty() && storedText != current;
  // Here the flag is only read. With "12" stored and "13" current, the result is true for a null
  // flag or a true one, and false when *flag is false.
  if (flag != nullptr) result = result && *flag;
  return result;
}

platform::ImageRef globalResource::normalCompoundButtonImage() {
  // If loading fails the member stays null, so the next call tries again. Setting a null image
  // likewise makes the next read load the file.
  if (!normalCompoundButtonImage_) {
    const float end = getCompoundButtonEndWdith();
    if (platform::ImageRef image = globalFunction::loadRecognizeImage("compound_normal.png")) {
      // The end caps, 10 wide each, keep their size while the part between them is tiled to fill
      // the button.
      normalCompoundButtonImage_ = image->resizable({0, end, 0, end}, kResizingModeTile);
    }
  }
  return normalCompoundButtonImage_;
}

void globalResource::setNormalCompoundButtonImage(platform::ImageRef image) {
  normalCompoundButtonImage_ = std::move(image);
}

platform::ImageRef globalResource::highLightCompoundImage() {
  if (!highLightCompoundImage_) {
    const float end = getCompoundButtonEndWdith();
    if (platform::ImageRef image = globalFunction::loadRecognizeImage("compound_pressed.png")) {
      highLightCompoundImage_ = image->resizable({0, end, 0, end}, kResizingModeTile);
    }
  }
  return highLightCompoundImage_;
}

void globalResource::setHighLightCompoundImage(platform::ImageRef image) {
  highLightCompoundImage_ = std::move(image);
}

}  // namespace kit
