// The card side as a record: creation, keyed archive, backup and rollback,
// read-outs, the search text, the pinyin match and the diagnostic dump.
//
// Notes:
//  1. The platform's encodeWithCoder is const, yet writing a side also
//     removes its empty company items from the side itself (hosts rely on
//     a written side being clean); the company list is therefore mutable.
//  2. Notes are not archived: a side read back has none.
//  3. A rollback puts the backup's copies themselves into the lists; item
//     objects held before it are no longer in the side.
#include "kit/cardmodel/card_side.h"

#include <algorithm>
#include <cctype>

#include "kit/kit_text_checks.h"
#include "platform/foundation/debug_log.h"
#include "platform/foundation/pinyin.h"

namespace kit {

using platform::KeyedArchiver;
using platform::KeyedUnarchiver;
using platform::StringWithFormat;
using platform::Value;

namespace {

// Gives the keyed archive the list as base references. The pointers are copied, not the items, so
// order and null entries stay as they are and the archiver works on the side's live objects.
template <class T>
std::vector<platform::CodingRef> AsCoding(const std::vector<std::shared_ptr<T>>& list) {
  return std::vector<platform::CodingRef>(list.begin(), list.end());
}

// Fills `list` from the archive. The list keeps its content when the key is missing or when
// decoding yields no list; in a freshly made side that means it stays empty.
template <class T>
void DecodeList(const KeyedUnarchiver& coder, const std::string& key, std::vector<std::shared_ptr<T>>* list) {
  if (!coder.containsValueForKey(key)) return;
  if (auto items = coder.decodeObjectsOfClass<T>(key)) *list = std::move(*items);
}

// Appends deep copies and doesn't clear `to`, so the target has to start empty. Null entries are
// left out, as are items whose clone() gives nothing or an object of another class, so the copy
// can be shorter than the source.
template <class T>
void CloneList(const std::vector<std::shared_ptr<T>>& from, std::vector<std::shared_ptr<T>>* to) {
  for (const auto& item : from) {
    if (auto copy = CloneItem(item)) to->push_back(std::move(copy));
  }
}

std::string AsciiLower(std::string text) {
  // The lambda takes unsigned char because std::tolower is undefined for negative values, which
  // the bytes of UTF-8 text above 127 become where char is signed.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

void AppendIfNonEmpty(const OptionalText& part, std::string* text) {
  if (IsNonEmpty(part)) *text += *part;
}

template <class T>
void ShowList(const char* name, const std::vector<std::shared_ptr<T>>& list) {
  platform::DebugLog(StringWithFormat("\n\n\n\n%s: %d items", {name, static_cast<int>(list.size())}));
  for (const auto& item : list) {
    if (item) item->showContent();
  }
}

}  // namespace

singleCardSideContent::singleCardSideContent() : cardNameItem_(std::make_shared<nameItem>()) {
  RegisterCardModelClasses();
}

std::shared_ptr<singleCardSideContent> singleCardSideContent::getByHandSingleSideCard() {
  return std::make_shared<singleCardSideContent>();
}

// --- Archive

void singleCardSideContent::encodeWithCoder(KeyedArchiver& coder) const {
  coder.encodeBool(bRecognizedByImage_, "strCardRecognizedFlag");
  coder.encodeObjects(AsCoding(cardAddresses_), "strCardAddress");
  // The birthday and the name item are written only when present. A side read back without these
  // keys keeps what its constructor made: no birthday, and an empty name item.
  if (cardBirthday_) coder.encodeObject(cardBirthday_.get(), "strCardBirthday");
  // Has to run before the company list is written, or the empty items would reach the archive.
  DropEmptyCompanyItems();
  coder.encodeObjects(AsCoding(cardCompanyItems_), "strCardCompanyItems");
  coder.encodeObjects(AsCoding(cardDates_), "strCardDates");
  coder.encodeObjects(AsCoding(cardMails_), "strCardMails");
  if (cardNameItem_) coder.encodeObject(cardNameItem_.get(), "strCardNameItem");
  coder.encodeObjects(AsCoding(cardPhones_), "strCardPhones");
  coder.encodeObjects(AsCoding(cardSocietys_), "strCardSocietys");
  coder.encodeObjects(AsCoding(cardIMs_), "strCardIMs");
  coder.encodeObjects(AsCoding(cardURLs_), "strCardURLs");
}

// Starts from a default side and overwrites only what the archive holds. The keys must match those
// in encodeWithCoder letter for letter, as a differing key is simply taken for a missing one.
std::shared_ptr<singleCardSideContent> singleCardSideContent::initWithCoder(const KeyedUnarchiver& coder) {
  auto side = std::make_shared<singleCardSideContent>();
  if (coder.containsValueForKey("strCardRecognizedFlag")) {
    side->bRecognizedByImage_ = coder.decodeBool("strCardRecognizedFlag");
  }
  DecodeList(coder, "strCardAddress", &side->cardAddresses_);
  if (coder.containsValueForKey("strCardBirthday")) {
    side->cardBirthday_ = coder.decodeObjectOfClass<commonItem>("strCardBirthday");
    platform::DebugLog(StringWithFormat(
        "birthday: %@", {side->cardBirthday_ ? Value(side->cardBirthday_->strItemValue().value_or("(null)"))
                                             : Value()}));
  }
  if (coder.containsValueForKey("strCardCompanyItems")) {
    DecodeList(coder, "strCardCompanyItems", &side->cardCompanyItems_);
    // Cleans again after reading, since an archive need not have been written by encodeWithCoder.
    side->deleteBadCompanyItem();
  }
  DecodeList(coder, "strCardDates", &side->cardDates_);
  DecodeList(coder, "strCardMails", &side->cardMails_);
  if (coder.containsValueForKey("strCardNameItem")) {
    // Replaces the constructor's name item with whatever was decoded. That may be null, which is
    // why the methods below test cardNameItem_ before using it.
    side->cardNameItem_ = coder.decodeObjectOfClass<nameItem>("strCardNameItem");
  }
  DecodeList(coder, "strCardPhones", &side->cardPhones_);
  DecodeList(coder, "strCardSocietys", &side->cardSocietys_);
  DecodeList(coder, "strCardIMs", &side->cardIMs_);
  DecodeList(coder, "strCardURLs", &side->cardURLs_);
  return side;
}

void singleCardSideContent::deleteBadCompanyItem() { DropEmptyCompanyItems(); }

// An item stays if at least one of its three texts is non-empty: a nil title, an empty company
// name and the department "Sales" are enough. Images don't count, so an item holding just an image
// is removed, as is a null entry.
void singleCardSideContent::DropEmptyCompanyItems() const {
  std::erase_if(cardCompanyItems_, [](const std::shared_ptr<companyItem>& item) {
    return !item || !(IsNonEmpty(item->title) || IsNonEmpty(item->department) || IsNonEmpty(item->companyName));
  });
}

// --- Backup

void singleCardSideContent::backUp() {
  auto saved = std::make_shared<singleCardSideContent>();
  saved->cardNameItem_ = CloneItem(cardNameItem_);
  saved->cardBirthday_ = CloneItem(cardBirthday_);
  CloneList(cardNoteArray_, &saved->cardNoteArray_);
  CloneList(cardAddresses_, &saved->cardAddresses_);
  CloneList(cardIMs_, &saved->cardIMs_);
  CloneList(cardPhones_, &saved->cardPhones_);
  CloneList(cardMails_, &saved->cardMails_);
  CloneList(cardSocietys_, &saved->cardSocietys_);
  CloneList(cardURLs_, &saved->cardURLs_);
  CloneList(cardDates_, &saved->cardDates_);
  CloneList(cardCompanyItems_, &saved->cardCompanyItems_);
  pSavedSingleSideCard_ = std::move(saved);
}

// Ends an edit. With `rollBack` the saved content comes back; without it the edits stand. Without
// a backup nothing changes.
void singleCardSideContent::restore(bool rollBack) {
  if (rollBack && pSavedSingleSideCard_) {
    singleCardSideContent& saved = *pSavedSingleSideCard_;
    // The name is restored in place, so holders of this name item see the old values again, unlike
    // holders of list items.
    if (cardNameItem_) cardNameItem_->restore(saved.cardNameItem_.get());
    cardNoteArray_ = saved.cardNoteArray_;
    cardBirthday_ = saved.cardBirthday_;
    cardAddresses_ = saved.cardAddresses_;
    cardIMs_ = saved.cardIMs_;
    cardPhones_ = saved.cardPhones_;
    cardMails_ = saved.cardMails_;
    cardSocietys_ = saved.cardSocietys_;
    cardURLs_ = saved.cardURLs_;
    cardDates_ = saved.cardDates_;
    cardCompanyItems_ = saved.cardCompanyItems_;
  }
  // Dropped in both cases. After a rollback this leaves the side's lists as the owners of the
  // copies, and a second restore(true) does nothing until backUp() is called again.
  pSavedSingleSideCard_.reset();
}

// --- Read-outs

std::string singleCardSideContent::getName() const {
  std::string name;
  if (!cardNameItem_) return name;
  AppendIfNonEmpty(cardNameItem_->strSurName, &name);
  AppendIfNonEmpty(cardNameItem_->strName, &name);
  if (name.empty()) AppendIfNonEmpty(cardNameItem_->strNickame, &name);
  return name;
}

// Searches on its own, independently of getTitle(). If the first item has only a title and the
// second only a company name, the two results come from different items.
OptionalText singleCardSideContent::getCompany() const {
  for (const auto& item : cardCompanyItems_) {
    if (item && IsNonEmpty(item->companyName)) return item->companyName;
  }
  return std::nullopt;
}

OptionalText singleCardSideContent::getTitle() const {
  for (const auto& item : cardCompanyItems_) {
    if (item && IsNonEmpty(item->title)) return item->title;
  }
  return std::nullopt;
}

// Looks at the last mail only. If that one has no value the result is nil, even when earlier mails
// have one.
OptionalText singleCardSideContent::getMail() const {
  if (cardMails_.empty() || !cardMails_.back()) return std::nullopt;
  return cardMails_.back()->strItemValue();
}

// First pass: the first phone with typeIndex 0 or 1 decides, and an empty text counts as a value.
// Second pass, under Chinese localization only: the first number of whatever typeIndex that
// isMobile() accepts.
OptionalText singleCardSideContent::getMobile() const {
  for (const auto& phone : cardPhones_) {
    if (phone && (phone->typeIndex() == 0 || phone->typeIndex() == 1)) {
      if (phone->strItemValue()) return phone->strItemValue();
      break;  // the first mobile has no value: later ones are not looked at
    }
  }
  if (!globalResource::shareInstance()->chineseLocalization()) return std::nullopt;
  for (const auto& phone : cardPhones_) {
    if (phone && globalFunction::isMobile(phone->strItemValue())) return phone->strItemValue();
  }
  return std::nullopt;
}

// Hands on the family name when it is non-empty, else the given name, never both joined.
OptionalText singleCardSideContent::getChineseName() const {
  if (!cardNameItem_) return std::nullopt;
  OptionalText chosen;
  if (IsNonEmpty(cardNameItem_->strSurName)) {
    chosen = cardNameItem_->strSurName;
  } else if (IsNonEmpty(cardNameItem_->strName)) {
    chosen = cardNameItem_->strName;
  } else {
    return std::nullopt;
  }
  return globalFunction::getChineseSurName(*chosen);
}

OptionalText singleCardSideContent::getCity() const {
  if (cardAddresses_.empty() || !cardAddresses_.back() || !cardAddresses_.back()->strCity) return std::nullopt;
  std::string city = *cardAddresses_.back()->strCity;
  const std::string marker = "市";
  // Removes each "市" from the last address's city, so "北京市" becomes "北京". The search resumes at
  // the erase position, because the following text has moved there; two markers in a row are both
  // caught. A city of just "市" gives the empty text, not nil.
  for (size_t at = city.find(marker); at != std::string::npos; at = city.find(marker, at)) city.erase(at, marker.size());
  return city;
}

// Joins the parts without separators, so a search can match across a boundary: given name "Ann"
// and family name "Lee" give "AnnLee", which contains "nL". Phones, mails and notes are not part
// of it.
std::string singleCardSideContent::getCompareString() const {
  std::string text;
  if (cardNameItem_) {
    for (const OptionalText* part : {&cardNameItem_->strName, &cardNameItem_->strMiddleName,
                                     &cardNameItem_->strSurName, &cardNameItem_->strNickame}) {
      AppendIfNonEmpty(*part, &text);
    }
  }
  for (const auto& item : cardCompanyItems_) {
    if (!item) continue;
    for (const OptionalText* part : {&item->companyName, &item->department, &item->title}) {
      AppendIfNonEmpty(*part, &text);
    }
  }
  for (const auto& item : cardAddresses_) {
    if (!item) continue;
    for (const OptionalText* part :
         {&item->strStreet, &item->strCity, &item->strState, &item->strCountry, &item->strPostCode}) {
      AppendIfNonEmpty(*part, &text);
    }
  }
  return text;
}

// An empty or nil search text matches every side, even one without a name. Otherwise only the
// given name is searched, not the family name or nickname.
bool singleCardSideContent::contain(const OptionalText& text) const {
  if (!IsNonEmpty(text)) return true;
  if (!cardNameItem_ || !IsNonEmpty(cardNameItem_->strName)) return false;
  // The empty separator joins the syllables, so a search may run across them. Both sides are
  // lowercased: if the pinyin is "XiaoMing", the search "Ming" is found as "ming" in "xiaoming".
  const std::string pinyin = AsciiLower(platform::ToPinyin(*cardNameItem_->strName, ""));
  if (pinyin.empty()) return false;
  return pinyin.find(AsciiLower(*text)) != std::string::npos;
}

void singleCardSideContent::showContent() const {
  platform::DebugLog(StringWithFormat("cardDBIndex = %llu", {static_cast<unsigned long long>(nCardDBIndex_)}));
  if (cardNameItem_) cardNameItem_->showContent();
  ShowList("company items", cardCompanyItems_);
  ShowList("phones", cardPhones_);
  ShowList("mails", cardMails_);
  ShowList("addresses", cardAddresses_);
  ShowList("social networks", cardSocietys_);
  ShowList("web addresses", cardURLs_);
  ShowList("dates", cardDates_);
  // A missing birthday item and a birthday without a value are logged alike, as a nil value.
  platform::DebugLog(StringWithFormat(
      "\n\n\n\nbirthday = %@, cardTemplateIndex = %d",
      {cardBirthday_ && cardBirthday_->strItemValue() ? Value(*cardBirthday_->strItemValue()) : Value(),
       static_cast<int>(cardTemplateIndex_)}));
  for (const auto& note : cardNoteArray_) {
    if (note) note->showContent();
  }
}

}  // namespace kit
