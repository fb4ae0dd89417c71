// singleCardSideContent: one side of a recognised card: a name item, lists
// of company, phone, mail, address, web, IM, social-network, date and note
// items, and a birthday item.
//
//   record, archive, backup    card_side.cpp
//   read-outs, search, pinyin  card_side.cpp
//   filling and normalising    card_side_fill.cpp
//
// The side owns its items; the card editor holds the same item objects.
// Everything runs on the main thread.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "kit/cardmodel/card_items.h"
#include "platform/foundation/keyed_archive.h"

namespace kit {

using CompanyItemList = std::vector<std::shared_ptr<companyItem>>;
using CommonItemList = std::vector<std::shared_ptr<commonItem>>;
using AddressItemList = std::vector<std::shared_ptr<fullAddressItem>>;
using IMItemList = std::vector<std::shared_ptr<TovanIMItem>>;

// Field codes of recognised values (the engine's contact-field codes).
enum FieldCode : int32_t {
  kFieldName = 0,
  kFieldLandline = 3,
  kFieldTelephone = 4,
  kFieldFax = 5,
  kFieldMobile = 6,
  kFieldMail = 7,
  kFieldWebsite = 8,
  kFieldTitle = 9,
  kFieldCompany = 10,
  kFieldAddress = 11,
  kFieldPostCode = 12,
  kFieldNote = 13,
  kFieldDate = 17,
};

class singleCardSideContent : public platform::Coding {
 public:
  // A new empty name item, empty lists, no birthday.
  singleCardSideContent();
  static std::shared_ptr<singleCardSideContent> getByHandSingleSideCard();

  // --- Archive. Writing drops the company items without any text from the
  // side itself first; notes are not archived. Reading starts from a new
  // side and replaces each field whose key is present.
  std::string codingClassName() const override { return "singleCardSideContent"; }
  void encodeWithCoder(platform::KeyedArchiver& coder) const override;
  static std::shared_ptr<singleCardSideContent> initWithCoder(const platform::KeyedUnarchiver& coder);

  // Keeps only the company items with a non-empty title, department or
  // company name, in order.
  void deleteBadCompanyItem();

  // Takes a backup of copies of every item (replacing an earlier one).
  void backUp();
  // YES with a backup: the name item takes its fields back, and every list
  // and the birthday take the backup's copies. In every case the backup is
  // dropped.
  void restore(bool rollBack);
  bool hasBackUp() const { return pSavedSingleSideCard_ != nullptr; }

  // --- Read-outs.
  // Family + given name, else the nickname; "" when nothing is set.
  std::string getName() const;
  // The first non-empty company name / title; nil when there is none.
  OptionalText getCompany() const;
  OptionalText getTitle() const;
  // The value of the last mail item (nil or empty included).
  OptionalText getMail() const;
  // The first mobile or iPhone number; when that has no value and the user
  // reads Chinese, the first phone that reads as a mobile number.
  OptionalText getMobile() const;
  // Always nil (the kit's surname helper answers nil).
  OptionalText getChineseName() const;
  OptionalText getENName() const { return std::nullopt; }
  // The city of the last address item without its "市".
  OptionalText getCity() const;
  // Given, middle, family name, nickname, then the company and address
  // texts, without separators.
  std::string getCompareString() const;
  // Whether the given name's pinyin (lower-case toneless syllables joined
  // without separators, a polyphone read by its first reading) contains the
  // text, letter case ignored. YES for a nil or empty text.
  bool contain(const OptionalText& text) const;
  void showContent() const;

  // --- Filling and normalising (card_side_fill.cpp).
  // Files one recognised value under its field code.
  void insertValue(const OptionalText& value, const DataRef& imageData, int32_t key);
  static std::shared_ptr<commonItem> createCommonItem(const OptionalText& value, const DataRef& imageData,
                                                      int32_t typeIndex, int32_t itemType);
  // The company item a title / company name goes into (the last one while
  // that part is nil, else a new one appended).
  std::shared_ptr<companyItem> GetCompanyForTitle();
  std::shared_ptr<companyItem> getCompanyItem();
  // Splits the text into the last address item while its street, state and
  // city are nil, else into a new one appended.
  std::shared_ptr<fullAddressItem> setFullAddressItem(const OptionalText& text, const DataRef& imageData);
  // Splits a Chinese address text into province, city, street and post code
  // of `item` (country "中国"); see card_side_fill.cpp. Returns the item.
  std::shared_ptr<fullAddressItem> setFullAddressItemImageDataInItem(const OptionalText& text,
                                                                     const DataRef& imageData,
                                                                     const std::shared_ptr<fullAddressItem>& item);
  // The post code into the last address item while its post code is nil or
  // empty, else into a new one appended.
  std::shared_ptr<fullAddressItem> getFullAddressItemForPostCode(const OptionalText& postCode,
                                                                 const DataRef& imageData);
  // One name text, company items holding a company or a title, address
  // items holding an address line or a post code. YES when there was a name
  // item, a company item or an address item to convert.
  bool convertData();
  // The display pairs and whether each text is only its prompt. Text outs
  // are expected nil on entry (a value there counts as found); flag outs
  // may be null.
  void getDisplayAddress(OptionalText* address, OptionalText* zipCode, bool* isHandAddress, bool* isHandZip) const;
  OptionalText getDisplayTitle(bool* isHandTitle) const;
  void getDisplayCompany(OptionalText* company, OptionalText* title, bool* isHandCompany, bool* isHandTitle) const;

  // --- Properties.
  uint64_t cardDBIndex() const { return nCardDBIndex_; }
  void setCardDBIndex(uint64_t value) { nCardDBIndex_ = value; }
  bool recognizedByImage() const { return bRecognizedByImage_; }
  void setRecognizedByImage(bool value) { bRecognizedByImage_ = value; }
  const std::shared_ptr<nameItem>& cardNameItem() const { return cardNameItem_; }
  void setCardNameItem(std::shared_ptr<nameItem> item) { cardNameItem_ = std::move(item); }
  CompanyItemList& cardCompanyItems() { return cardCompanyItems_; }
  const CompanyItemList& cardCompanyItems() const { return cardCompanyItems_; }
  void setCardCompanyItems(CompanyItemList list) { cardCompanyItems_ = std::move(list); }
  CommonItemList& cardPhones() { return cardPhones_; }
  const CommonItemList& cardPhones() const { return cardPhones_; }
  void setCardPhones(CommonItemList list) { cardPhones_ = std::move(list); }
  CommonItemList& cardMails() { return cardMails_; }
  const CommonItemList& cardMails() const { return cardMails_; }
  void setCardMails(CommonItemList list) { cardMails_ = std::move(list); }
  AddressItemList& cardAddresses() { return cardAddresses_; }
  const AddressItemList& cardAddresses() const { return cardAddresses_; }
  void setCardAddresses(AddressItemList list) { cardAddresses_ = std::move(list); }
  CommonItemList& cardURLs() { return cardURLs_; }
  const CommonItemList& cardURLs() const { return cardURLs_; }
  void setCardURLs(CommonItemList list) { cardURLs_ = std::move(list); }
  IMItemList& cardIMs() { return cardIMs_; }
  const IMItemList& cardIMs() const { return cardIMs_; }
  void setCardIMs(IMItemList list) { cardIMs_ = std::move(list); }
  CommonItemList& cardSocietys() { return cardSocietys_; }
  const CommonItemList& cardSocietys() const { return cardSocietys_; }
  void setCardSocietys(CommonItemList list) { cardSocietys_ = std::move(list); }
  CommonItemList& cardDates() { return cardDates_; }
  const CommonItemList& cardDates() const { return cardDates_; }
  void setCardDates(CommonItemList list) { cardDates_ = std::move(list); }
  const std::shared_ptr<commonItem>& cardBirthday() const { return cardBirthday_; }
  void setCardBirthday(std::shared_ptr<commonItem> item) { cardBirthday_ = std::move(item); }
  CommonItemList& cardNoteArray() { return cardNoteArray_; }
  const CommonItemList& cardNoteArray() const { return cardNoteArray_; }
  void setCardNoteArray(CommonItemList list) { cardNoteArray_ = std::move(list); }
  int32_t cardTemplateIndex() const { return cardTemplateIndex_; }
  void setCardTemplateIndex(int32_t value) { cardTemplateIndex_ = value; }

 private:
  // deleteBadCompanyItem on the (mutable) list; writing runs it.
  void DropEmptyCompanyItems() const;

  uint64_t nCardDBIndex_ = 0;
  std::shared_ptr<nameItem> cardNameItem_;
  // Mutable: writing the archive cleans it (see encodeWithCoder).
  mutable CompanyItemList cardCompanyItems_;
  CommonItemList cardPhones_;
  CommonItemList cardMails_;
  AddressItemList cardAddresses_;
  CommonItemList cardURLs_;
  IMItemList cardIMs_;
  CommonItemList cardSocietys_;
  CommonItemList cardDates_;
  std::shared_ptr<commonItem> cardBirthday_;
  CommonItemList cardNoteArray_;
  int32_t cardTemplateIndex_ = 0;
  bool bRecognizedByImage_ = false;
  int32_t nCompanyEditItemIndex_ = -1;
  int32_t nAddressEditItemIndex_ = -1;
  std::shared_ptr<singleCardSideContent> pSavedSingleSideCard_;
};

}  // namespace kit
