// globalResource: the kit's one process-wide settings object.
//
// It holds the live state of a kit run (the caller's result screen and the
// screen to return to), facts about the device and the user's language
// worked out at creation, settings and account values kept in the user
// defaults (password and login token in the keychain only), and the label
// tables of the card editor.
//
//   shareInstance, resetShareInstance          the instance
//   saveValue ... getULongLong4Key             storage primitives
//   setIsAutomaticSave2Contact ... setAccount  settings and account values
//   pollingName, checkNeedShowGuide            other values
//   initSubTitle, getItemIndex ... getIMRef    label tables (global_resource_labels.cpp)
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/image.h"
#include "platform/foundation/value.h"

namespace platform {
class UserDefaults;
namespace ui {
class ViewController;  // the platform's screen class
}  // namespace ui
}  // namespace platform

namespace kit {

using TextList = std::vector<std::string>;

class globalResource {
 public:
  // Creation: reads the device's version and screen, writes NO under
  // "strAutomaticSave2Contact" when it holds nothing, builds the label
  // tables and the language flags. Nothing else is read from the defaults.
  globalResource();
  globalResource(const globalResource&) = delete;
  globalResource& operator=(const globalResource&) = delete;

  // The one instance, made on the first call. Safe from any thread.
  static std::shared_ptr<globalResource> shareInstance();
  // Forgets the instance, so the next shareInstance makes a new one (tests:
  // another device, language or home).
  static void resetShareInstance();

  // The first entry of the user defaults' "AppleLanguages"; nullopt when the
  // key is missing or the list is empty.
  static std::optional<std::string> getCurrentLocale();
  static std::string getUUIDKey() { return "uuid"; }
  static std::string getTokenKey() { return "token"; }
  static std::string getStatusKey() { return "status"; }
  // The width of each end cap of a compound button.
  static float getCompoundButtonEndWdith() { return 10; }

  // --- Run state (strong references, null until set).
  std::shared_ptr<platform::ui::ViewController> backController() const;
  void setBackController(std::shared_ptr<platform::ui::ViewController> controller);
  std::shared_ptr<platform::ui::ViewController> showResultController() const;
  void setShowResultController(std::shared_ptr<platform::ui::ViewController> controller);

  // --- Device and language facts, fixed at creation.
  bool bIOS7() const { return bIOS7_; }
  void setBIOS7(bool value) { bIOS7_ = value; }
  bool isRetainScreen() const { return isRetainScreen_; }
  bool chineseLocalization() const { return chineseLocalization_; }
  void setChineseLocalization(bool value) { chineseLocalization_ = value; }
  bool traditionalChineseLocalization() const { return traditionalChineseLocalization_; }
  void setTraditionalChineseLocalization(bool value) { traditionalChineseLocalization_ = value; }

  // --- Storage primitives over the standard user defaults (key last).
  // Store and synchronise at once.
  void saveValue(bool value, const std::string& key);
  void setInterValue(int32_t value, const std::string& key);
  void setDoubleValue(double value, const std::string& key);
  // The stored number; 0 when the key holds nothing or no number.
  double getDoublevalue4Key(const std::string& key);
  // Stores the text under a non-empty key; nullopt removes the key's value.
  void setString(const std::optional<std::string>& text, const std::string& key);
  // The stored value when the key is non-empty and the value is a text.
  std::optional<std::string> getString4Key(const std::string& key);
  // Stores the number under a non-empty key.
  void setULongLong(uint64_t value, const std::string& key);
  // The number stored under `key` in `defaults` (not necessarily the
  // standard ones); 0 for an empty key, null defaults or a value that is no
  // number.
  static uint64_t getULongLong4Key(const std::string& key, platform::UserDefaults* defaults);

  // --- Settings: member, then the user defaults.
  bool bAutomaticSave2Contact() const { return bAutomaticSave2Contact_; }
  void setIsAutomaticSave2Contact(bool value);
  bool bSave2Photo() const { return bSave2Photo_; }
  void setIsSave2Photo(bool value);
  bool IsSupportAutoMaticCapture() const { return bSupportAutoMaticCapture_; }
  void setIsSupportAutoMaticCapture(bool value);
  bool bResetUploadFlagFile() const { return bResetUploadFlagFile_; }
  // Writes only when the value differs from the member.
  void setResetUpLoadFlagFile(bool value);
  int32_t displayContactGuideNumber() const { return displayContactGuideNumber_; }
  void setDisplayContactGuideNumber(int32_t value);
  int32_t displaySaveOptionGuideNumber() const { return displaySaveOptionGuideNumber_; }
  void setDisplaySaveOptionGuideNumber(int32_t value);
  int32_t displayCenterButtonGuideNumber() const { return displayCenterButtonGuideNumber_; }
  void setDisplayCenterButtonGuideNumber(int32_t value);
  int32_t displayShareButtonGuideNumber() const { return displayShareButtonGuideNumber_; }
  void setDisplayShareButtonGuideNumber(int32_t value);
  int32_t displayGroupGuideNumber() const { return displayGroupGuideNumber_; }
  void setDisplayGroupGuideNumber(int32_t value);
  int32_t registerStatus() const { return registerStatus_; }
  void setRegisterStatus(int32_t value);
  // Loaded from "strLastUploadUserdataTimeKey" while the member is at most 0.
  double lastUploaduserdataUTC();
  void setLastUploaduserdataUTC(double value);

  // --- Account values: a getter loads its member when it is unset.
  std::optional<std::string> strUUID();
  void setStrUUID(const std::optional<std::string>& value);
  // The login token and the password live in the keychain only.
  std::optional<std::string> strToken();
  void setStrToken(const std::optional<std::string>& value);
  std::optional<std::string> account();
  // Zeroes the card, image and group revision numbers, then stores the account.
  void setAccount(const std::optional<std::string>& value);
  std::optional<std::string> registerAccount();
  void setRegisterAccount(const std::optional<std::string>& value);
  std::optional<std::string> password();
  void setPassword(const std::optional<std::string>& value);
  void setLastSyncTime(const std::optional<std::string>& value);
  void setCardRevisionNumber(uint64_t value);
  void setGroupRevisionNumber(uint64_t value);
  void setImageRevisionNumber(uint64_t value);

  // --- Other values.
  // "iphone_%d" with the whole seconds since 1 January 2001 at the first read.
  std::string pollingName();
  // Writes the application's "CFBundleVersion" under "strCurrentVersionKey".
  void updateShowGuideInfo();
  // YES on the first start (and *flag := YES); otherwise YES when the stored
  // and the current version differ, ANDed with *flag when given.
  bool checkNeedShowGuide(bool* flag);

  // The compound button's images (made on first read, then kept).
  platform::ImageRef normalCompoundButtonImage();
  void setNormalCompoundButtonImage(platform::ImageRef image);
  platform::ImageRef highLightCompoundImage();
  void setHighLightCompoundImage(platform::ImageRef image);

  // --- Label tables (kit texts are looked up once, at creation).
  void initSubTitle();
  const TextList& strCompanySubTitles() const { return strCompanySubTitles_; }
  void setStrCompanySubTitles(TextList v) { strCompanySubTitles_ = std::move(v); }
  const TextList& strTovanPhoneSubTypes() const { return strTovanPhoneSubTypes_; }
  void setStrTovanPhoneSubTypes(TextList v) { strTovanPhoneSubTypes_ = std::move(v); }
  const TextList& strPhoneSubTitles() const { return strPhoneSubTitles_; }
  void setStrPhoneSubTitles(TextList v) { strPhoneSubTitles_ = std::move(v); }
  const TextList& strCommonSubTitles() const { return strCommonSubTitles_; }
  void setStrCommonSubTitles(TextList v) { strCommonSubTitles_ = std::move(v); }
  const TextList& strURLSubTitles() const { return strURLSubTitles_; }
  void setStrURLSubTitles(TextList v) { strURLSubTitles_ = std::move(v); }
  const TextList& strTovanIMSubType() const { return strTovanIMSubType_; }
  void setStrTovanIMSubType(TextList v) { strTovanIMSubType_ = std::move(v); }
  const TextList& strIMSubType() const { return strIMSubType_; }
  void setStrIMSubType(TextList v) { strIMSubType_ = std::move(v); }
  const TextList& strSocietySubType() const { return strSocietySubType_; }
  void setStrSocietySubType(TextList v) { strSocietySubType_ = std::move(v); }
  const TextList& strSocietyImages() const { return strSocietyImages_; }
  void setStrSocietyImages(TextList v) { strSocietyImages_ = std::move(v); }
  const TextList& strDateTypes() const { return strDateTypes_; }
  void setStrDateTypes(TextList v) { strDateTypes_ = std::move(v); }
  const TextList& categoryArray() const { return categoryArray_; }
  void setCategoryArray(TextList v) { categoryArray_ = std::move(v); }
  const TextList& recognizeLanArray() const { return recognizeLanArray_; }
  // Lists nothing in the kit fills; a host may set them (empty = absent).
  const TextList& strCityList() const { return strCityList_; }
  void setStrCityList(TextList v) { strCityList_ = std::move(v); }
  const TextList& strCountryList() const { return strCountryList_; }
  void setStrCountryList(TextList v) { strCountryList_ = std::move(v); }
  const TextList& strProvinceList() const { return strProvinceList_; }
  void setStrProvinceList(TextList v) { strProvinceList_ = std::move(v); }
  const platform::ValueDictionary& itemDict() const { return itemDict_; }
  void setItemDict(platform::ValueDictionary v) { itemDict_ = std::move(v); }
  const TextList& doubleChineseNames() const { return doubleChineseNames_; }

  // The first index whose entry equals the text; -1 when none does.
  static int64_t getItemIndex(const std::string& text, const TextList& list);
  // The same search; when nothing matches, 1 for this object's
  // strCommonSubTitles (compared by content), else 0.
  int64_t getItemIndexInArray(const std::string& text, const TextList& list) const;
  // The search in the table of a card-item section: 1 phone, 2 and 3 common,
  // 4 web, 5 messaging, 6 social, 8 dates; 0 for any other section.
  int64_t getItemIndexInSection(const std::string& text, int32_t section) const;

  // Contact-store labels by sub-type index (defaults for any other index).
  static std::string getPhoneRefString(int64_t index);
  static std::string getCommonRefString(int64_t index);
  static std::string getURLRefString(int64_t index);
  static std::string getIMRef(int64_t index);
  std::string getCommonRefStringSection(const std::string& text, int32_t section) const;

  // The title of a phone row, and of an item by sub-type and category.
  std::string getPhoneCategory(int32_t index) const;
  std::optional<std::string> getCommonItemCategory(int32_t subType, int32_t category) const;

 private:
  static void StoreNumber(uint64_t value, const std::string& key, uint64_t* member);
  std::optional<std::string> SecretItem(const std::string& item, std::optional<std::string>* member);
  void SetSecretItem(const std::optional<std::string>& value, const std::string& item,
                     std::optional<std::string>* member);

  mutable std::mutex controllers_mu_;
  std::shared_ptr<platform::ui::ViewController> backController_;
  std::shared_ptr<platform::ui::ViewController> showResultController_;

  bool bIOS7_ = false;
  bool isRetainScreen_ = true;
  bool chineseLocalization_ = false;
  bool traditionalChineseLocalization_ = false;

  bool bAutomaticSave2Contact_ = false;
  bool bSave2Photo_ = false;
  bool bSupportAutoMaticCapture_ = false;
  bool bResetUploadFlagFile_ = false;
  int32_t displayContactGuideNumber_ = 0;
  int32_t displaySaveOptionGuideNumber_ = 0;
  int32_t displayCenterButtonGuideNumber_ = 0;
  int32_t displayShareButtonGuideNumber_ = 0;
  int32_t displayGroupGuideNumber_ = 0;
  int32_t registerStatus_ = 0;
  double lastUploaduserdataUTC_ = 0;
  std::optional<std::string> strUUID_, strToken_, strAccount_, strRegisterAccount_, strPassword_, lastSyncTime_;
  uint64_t cardRevisionNumber_ = 0, groupRevisionNumber_ = 0, imageRevisionNumber_ = 0;

  std::optional<std::string> pollingName_;
  platform::ImageRef normalCompoundButtonImage_, highLightCompoundImage_;

  TextList strCompanySubTitles_, strTovanPhoneSubTypes_, strPhoneSubTitles_, strCommonSubTitles_,
      strURLSubTitles_, strTovanIMSubType_, strIMSubType_, strSocietySubType_, strSocietyImages_, strDateTypes_,
      categoryArray_, recognizeLanArray_;
  TextList strCityList_, strCountryList_, strProvinceList_, doubleChineseNames_;
  platform::ValueDictionary itemDict_;
};

}  // namespace kit
