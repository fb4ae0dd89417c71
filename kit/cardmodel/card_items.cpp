// The card items: labels, copies, dictionary form and keyed archive.
//
// Notes:
//  1. Sub-title lists are read from the kit's settings object on every
//     call, so a change of language is seen at once.
//  2. An item read back from an archive is made by plain construction, not
//     by its class's own init: a company item has typeIndex 0 and part codes
//     0, an IM item takes itemType from the archive. Hosts write archives of
//     this form by hand, so the keys and this rule are fixed.
//  3. A copy takes the label through its getter, so a copied item without a
//     label of its own carries the computed one from then on.
#include "kit/cardmodel/card_items.h"

#include "kit/card_data_resource.h"
#include "kit/kit_resources.h"
#include "platform/foundation/debug_log.h"

namespace kit {

using platform::KeyedArchiver;
using platform::KeyedUnarchiver;
using platform::StringWithFormat;
using platform::Value;
using platform::ValueDictionary;

namespace {

// Returns an owning pointer, so a caller that keeps it in a local can take references to the lists
// inside and still have them alive while it looks up a title.
std::shared_ptr<globalResource> Settings() { return globalResource::shareInstance(); }

// Unset text becomes an empty Value rather than being left out, so the arguments of a log format
// stay lined up with their %@ marks.
Value TextValue(const OptionalText& text) { return text ? Value(*text) : Value(); }

// Tests for set, not for non-empty: an empty string still gets its key, while unset text leaves no
// key at all. DecodeIfPresent relies on that difference.
void EncodeIfSet(KeyedArchiver& coder, const OptionalText& text, const std::string& key) {
  if (text) coder.encodeString(*text, key);
}

// A missing key leaves the field as construction made it, so an archive with fewer keys still
// reads. The key must be spelled exactly as in the matching encodeWithCoder, or the value is
// silently skipped.
void DecodeIfPresent(const KeyedUnarchiver& coder, const std::string& key, OptionalText* text) {
  if (coder.containsValueForKey(key)) *text = coder.decodeString(key);
}

int32_t DecodeInt32(const KeyedUnarchiver& coder, const std::string& key) {
  return static_cast<int32_t>(coder.decodeInteger(key));
}

}  // namespace

OptionalText HandString(int32_t category) { return cardDataResource::shareInstance()->getHandString(category); }

// --- baseItem

OptionalText baseItem::itemLabel() const { return itemLabel_ ? itemLabel_ : getItemLabel(); }

// Null is ignored, so this call cannot remove an image; RestoreBase does that by assigning the
// fields directly. Data and flag are set together here.
void baseItem::setItemImageData(const DataRef& data) {
  if (!data) return;
  itemImageData_ = data;
  hasImage_ = true;
}

// Copies the base fields into an item the caller has already made, which lets each subclass create
// its own type first. If this item has no image data, whatever data the target held stays.
void baseItem::clone(baseItem* target) const {
  if (target == nullptr) return;
  target->setItemImageData(itemImageData_);
  // Must follow setItemImageData, which turns the flag on whenever there is data. Assigning it
  // afterwards gives the target the source's own flag, even where that is false beside existing
  // data.
  target->hasImage_ = hasImage_;
  target->itemLabel_ = itemLabel();
  target->typeIndex_ = typeIndex_;
}

void baseItem::restore(const baseItem* saved) { RestoreBase(saved); }

// The shared part of each restore. Null resets the four base fields. Otherwise the image is
// assigned directly, so a saved item without an image also clears this one's, which clone into a
// target would not do.
void baseItem::RestoreBase(const baseItem* saved) {
  if (saved == nullptr) {
    itemImageData_ = nullptr;
    hasImage_ = false;
    itemLabel_ = std::nullopt;
    typeIndex_ = 0;
    return;
  }
  itemImageData_ = saved->itemImageData_;
  hasImage_ = saved->hasImage_;
  // Goes through the getter, so a label the saved item merely computed becomes this item's own
  // label and no longer follows later changes to its fields or type index.
  itemLabel_ = saved->itemLabel();
  typeIndex_ = saved->typeIndex_;
}

// Adds to the caller's dictionary without clearing it, so subclasses can put their keys in the
// same one. The label is read from the field, so a computed label is not written; the type index
// is written even when it is 0.
void baseItem::archiveData2Dict(ValueDictionary* dict) const {
  if (dict == nullptr) return;
  if (IsNonEmpty(itemLabel_)) (*dict)["strBaseItemUserDefinedLabel"] = *itemLabel_;
  (*dict)["strBaseItemSubCategoryIndex"] = typeIndex_;
}

void baseItem::showContent() const { platform::DebugLog(StringWithFormat("hasImage = %d", {hasImage_ ? 1 : 0})); }

// Writes nothing: image, label and type index are not archived at this level. commonItem writes
// the type index itself; the other item classes here leave it out.
void baseItem::encodeWithCoder(KeyedArchiver&) const {}

// --- nameItem

std::shared_ptr<nameItem> nameItem::getNameItemByHand() {
  auto item = std::make_shared<nameItem>();
  // The hand text goes into the name part alone, where getDisplayName finds it without needing a
  // surname.
  item->strName = HandString(kCategoryName);
  return item;
}

// Joins surname and name with no space, so "Li" and "Ming" give "LiMing". The tests are for set,
// not for non-empty: a set but empty surname with no name returns the empty string, and the
// nickname is not tried. Prefix, middle name and postfix take no part.
OptionalText nameItem::getDisplayName() const {
  if (strSurName && strName) return *strSurName + *strName;
  if (strSurName) return strSurName;
  if (strName) return strName;
  return strNickame;
}

std::shared_ptr<baseItem> nameItem::clone() const {
  auto copy = std::make_shared<nameItem>();
  copy->strNamePrefix = strNamePrefix;
  copy->strSurName = strSurName;
  copy->strSurNamePinYin = strSurNamePinYin;
  copy->strName = strName;
  copy->strNamePinYin = strNamePinYin;
  copy->strMiddleName = strMiddleName;
  copy->strNamePostFix = strNamePostFix;
  copy->strNickame = strNickame;
  copy->avatarImagedata = avatarImagedata;
  // The qualified name picks the base version that fills a target; the clone() of this class takes
  // no argument and would make another item.
  baseItem::clone(copy.get());
  return copy;
}

void nameItem::restore(const baseItem* saved) {
  const auto* from = dynamic_cast<const nameItem*>(saved);
  // Null and items of another class both end here, before anything is changed. So null does not
  // clear a name item, unlike fullAddressItem::restore.
  if (from == nullptr) return;
  RestoreBase(from);
  strNamePrefix = from->strNamePrefix;
  strSurName = from->strSurName;
  strSurNamePinYin = from->strSurNamePinYin;
  strName = from->strName;
  strNamePinYin = from->strNamePinYin;
  strMiddleName = from->strMiddleName;
  strNamePostFix = from->strNamePostFix;
  strNickame = from->strNickame;
  avatarImagedata = from->avatarImagedata;
}

void nameItem::showContent() const {
  platform::DebugLog("show card name");
  baseItem::showContent();
  platform::DebugLog(StringWithFormat("%@ %@ %@ %@ %@ %@",
                                      {TextValue(strSurName), TextValue(strName), TextValue(strMiddleName),
                                       TextValue(strNamePostFix), TextValue(strNamePrefix), TextValue(strNickame)}));
}

// Keys are written for the text parts that are set. The avatar data is not among them, so an item
// read back has none from the archive.
void nameItem::encodeWithCoder(KeyedArchiver& coder) const {
  baseItem::encodeWithCoder(coder);
  EncodeIfSet(coder, strSurName, "strNameItemSurName");
  EncodeIfSet(coder, strSurNamePinYin, "strNameItemSurNamePinYin");
  EncodeIfSet(coder, strName, "strNameItemName");
  EncodeIfSet(coder, strNamePinYin, "strNameItemNamePinYin");
  EncodeIfSet(coder, strMiddleName, "strNameItemMiddleName");
  // The spelling of this key is part of the archive form and is repeated in initWithCoder;
  // changing one side alone would lose the postfix.
  EncodeIfSet(coder, strNamePostFix, "strNameItemPosifix");
  EncodeIfSet(coder, strNamePrefix, "strNameItemPrefix");
  EncodeIfSet(coder, strNickame, "strNameItemNickName");
}

std::shared_ptr<nameItem> nameItem::initWithCoder(const KeyedUnarchiver& coder) {
  auto item = std::make_shared<nameItem>();
  DecodeIfPresent(coder, "strNameItemSurName", &item->strSurName);
  DecodeIfPresent(coder, "strNameItemSurNamePinYin", &item->strSurNamePinYin);
  DecodeIfPresent(coder, "strNameItemName", &item->strName);
  DecodeIfPresent(coder, "strNameItemNamePinYin", &item->strNamePinYin);
  DecodeIfPresent(coder, "strNameItemMiddleName", &item->strMiddleName);
  DecodeIfPresent(coder, "strNameItemPosifix", &item->strNamePostFix);
  DecodeIfPresent(coder, "strNameItemPrefix", &item->strNamePrefix);
  DecodeIfPresent(coder, "strNameItemNickName", &item->strNickame);
  return item;
}

// --- commonItem

std::shared_ptr<commonItem> commonItem::getHandItem(int32_t kind) {
  // An IM item needs its own class to hold the service index and build its label, so the kind
  // decides the class here and is then set on either one.
  std::shared_ptr<commonItem> item =
      kind == kItemKindIM ? std::make_shared<TovanIMItem>() : std::make_shared<commonItem>();
  item->setItemType(kind);
  const int32_t arrayType = getItemArrayTypeBySectionType(kind);
  // Kinds without a list of their own, such as society, date or birthday, get kCategoryNone from
  // the mapping. The sign test keeps a negative number away from HandString and leaves the value
  // as constructed.
  if (arrayType >= 0) item->setStrItemValue(HandString(arrayType));
  return item;
}

// Translates an item kind into the number of the category list that holds it. The two numberings
// are separate, so a kind must not be used directly as a list index.
int32_t commonItem::getItemArrayTypeBySectionType(int32_t kind) {
  switch (kind) {
    case kItemKindPhone:
      return kCategoryPhone;
    case kItemKindMail:
      return kCategoryEmail;
    case kItemKindURL:
      return kCategoryWeb;
    case kItemKindIM:
      return kCategoryIM;
    case kItemKindNote:
      return kCategoryNote;
    default:
      return kCategoryNone;
  }
}

// Returns nullopt for a null list or an index outside it. With three titles, 0 to 2 give a title,
// while 3 and -1 give nothing. The negative test comes before the unsigned cast, which would
// otherwise turn -1 into a huge number.
OptionalText commonItem::getItemKeyAtIndex(const TextList* list, int64_t index) {
  if (list == nullptr || index < 0 || static_cast<uint64_t>(index) >= list->size()) return std::nullopt;
  return (*list)[static_cast<size_t>(index)];
}

// Chooses the title list by kind and picks the entry at typeIndex. editorTitles matters for phones
// alone, which have two lists; the other kinds give the same answer either way. A type index
// beyond the list gives nullopt.
OptionalText commonItem::getItemKey(bool editorTitles) const {
  const auto settings = Settings();
  switch (itemType_) {
    case kItemKindPhone:
      return getItemKeyAtIndex(editorTitles ? &settings->strTovanPhoneSubTypes() : &settings->strPhoneSubTitles(),
                               typeIndex());
    case kItemKindMail:
      return getItemKeyAtIndex(&settings->strCommonSubTitles(), typeIndex());
    case kItemKindURL:
      return getItemKeyAtIndex(&settings->strURLSubTitles(), typeIndex());
    case kItemKindIM:
      return getItemKeyAtIndex(&settings->strTovanIMSubType(), typeIndex());
    case kItemKindSociety:
      return getItemKeyAtIndex(&settings->strSocietySubType(), typeIndex());
    case kItemKindDate:
      return getItemKeyAtIndex(&settings->strDateTypes(), typeIndex());
    case kItemKindNote:
      // Notes and birthdays have one fixed title, so their type index is not looked at.
      return RecognizeText("Note");
    case kItemKindBirthday:
      return RecognizeText("Birthday");
    default:
      return std::nullopt;
  }
}

OptionalText commonItem::getSubCategoryKey() const {
  // The label field itself, not its getter: a computed label would hide the
  // editor's titles.
  if (IsNonEmpty(itemLabelField())) return itemLabelField();
  // Asks for the editor's titles, so a phone is named from the same list that getSubCategoryType
  // offers for choosing.
  return getItemKey(true);
}

// Returns a copy of the list, which the caller may keep after the settings change. Mail and common
// items share one list; kinds outside the cases get nullopt, meaning there are no sub-titles to
// choose from.
std::optional<TextList> commonItem::getSubCategoryType() const {
  const auto settings = Settings();
  switch (itemType_) {
    case kItemKindMail:
    case kItemKindCommon:
      return settings->strCommonSubTitles();
    case kItemKindURL:
      return settings->strURLSubTitles();
    case kItemKindPhone:
      return settings->strTovanPhoneSubTypes();
    default:
      return std::nullopt;
  }
}

OptionalText commonItem::getCardImagePromptLabel() const {
  OptionalText key = itemKey();
  if (key) return key;
  // A phone whose type index matches no title falls back to the first entry of the plain phone
  // list, not the editor's. With an empty list the result is still nullopt.
  if (itemType_ == kItemKindPhone) return getItemKeyAtIndex(&Settings()->strPhoneSubTitles(), 0);
  return std::nullopt;
}

// Fills a target made by the caller, so commonItem::clone and TovanIMItem::clone share it while
// each creates its own class. IMIndex_ is not covered here.
void commonItem::setCommonItemValue(commonItem* target) const {
  if (target == nullptr) return;
  target->setTypeIndex(typeIndex());
  target->strItemValue_ = strItemValue_;
  target->itemType_ = itemType_;
  baseItem::clone(target);
}

std::shared_ptr<baseItem> commonItem::clone() const {
  auto copy = std::make_shared<commonItem>();
  setCommonItemValue(copy.get());
  return copy;
}

// Accepts a saved item of this class or one derived from it; null or another class changes
// nothing. The class of this object and any IMIndex_ are not affected.
void commonItem::restore(const baseItem* saved) {
  const auto* from = dynamic_cast<const commonItem*>(saved);
  if (from == nullptr) return;
  RestoreBase(from);
  strItemValue_ = from->strItemValue_;
  itemType_ = from->itemType_;
  setTypeIndex(from->typeIndex());
}

// Kind and type index are written as numbers even when 0, but an empty value is left out, so a
// reader of the dictionary must allow for a missing strItemValue.
void commonItem::archiveData2Dict(ValueDictionary* dict) const {
  if (dict == nullptr) return;
  baseItem::archiveData2Dict(dict);
  (*dict)["strItemtype"] = itemType_;
  if (IsNonEmpty(strItemValue_)) (*dict)["strItemValue"] = *strItemValue_;
}

void commonItem::showContent() const {
  baseItem::showContent();
  platform::DebugLog(
      StringWithFormat("%@ %@ %d", {TextValue(itemKey()), TextValue(strItemValue_), static_cast<int>(itemType_)}));
}

void commonItem::encodeWithCoder(KeyedArchiver& coder) const {
  baseItem::encodeWithCoder(coder);
  // Written here because the base call above writes nothing. Unlike the dictionary form, which
  // uses strBaseItemSubCategoryIndex, the archive keeps the type index under strTypeIndex.
  coder.encodeInteger(typeIndex(), "strTypeIndex");
  coder.encodeOptionalString(strItemValue_, "strItemValue");
  coder.encodeInteger(itemType_, "strItemtype");
}

// Reads the fields shared with IM items into an item that already exists. Each key is optional, so
// whatever the caller set beforehand is the default for a missing key.
void commonItem::DecodeCommon(const KeyedUnarchiver& coder) {
  if (coder.containsValueForKey("strTypeIndex")) setTypeIndex(DecodeInt32(coder, "strTypeIndex"));
  DecodeIfPresent(coder, "strItemValue", &strItemValue_);
  if (coder.containsValueForKey("strItemtype")) itemType_ = DecodeInt32(coder, "strItemtype");
}

std::shared_ptr<commonItem> commonItem::initWithCoder(const KeyedUnarchiver& coder) {
  auto item = std::make_shared<commonItem>();
  item->DecodeCommon(coder);
  return item;
}

// --- TovanIMItem

std::shared_ptr<TovanIMItem> TovanIMItem::getHandItem() {
  // The kind is not set here and stays as construction left it, whereas commonItem::getHandItem
  // sets it explicitly.
  auto item = std::make_shared<TovanIMItem>();
  item->setStrItemValue(HandString(kCategoryIM));
  return item;
}

// Builds "title(service)": with titles "Home" and "Chat" the result is "Home(Chat)". If one index
// is out of range, its half is dropped, giving "Home" or "(Chat)". With neither the text is empty
// but still set, so callers testing for nullopt do not see it as missing.
OptionalText TovanIMItem::itemKey() const {
  const auto settings = Settings();
  std::string text;
  if (OptionalText common = getItemKeyAtIndex(&settings->strCommonSubTitles(), typeIndex())) text += *common;
  if (OptionalText service = getItemKeyAtIndex(&settings->strIMSubType(), IMIndex_)) text += "(" + *service + ")";
  return text;
}

std::shared_ptr<baseItem> TovanIMItem::clone() const {
  auto copy = std::make_shared<TovanIMItem>();
  // The service index has to be copied here, because setCommonItemValue knows only the fields of
  // commonItem.
  copy->IMIndex_ = IMIndex_;
  setCommonItemValue(copy.get());
  return copy;
}

void TovanIMItem::restore(const baseItem* saved) {
  const auto* from = dynamic_cast<const TovanIMItem*>(saved);
  // A plain commonItem is refused too, since it has no service index. Passing this test also means
  // the commonItem::restore below accepts the item, so a restore is not left half done.
  if (from == nullptr) return;
  IMIndex_ = from->IMIndex_;
  commonItem::restore(from);
}

ValueDictionary TovanIMItem::archiveData2Dict() const {
  ValueDictionary dict;
  // The form with an argument puts in the label, type index, kind and value; the service index is
  // then added to the same dictionary.
  archiveData2Dict(&dict);
  dict["strIMItemIMIndex"] = IMIndex_;
  return dict;
}

void TovanIMItem::showContent() const {
  platform::DebugLog("show IM content");
  commonItem::showContent();
  platform::DebugLog(StringWithFormat("%@", {TextValue(itemKey())}));
}

void TovanIMItem::encodeWithCoder(KeyedArchiver& coder) const {
  commonItem::encodeWithCoder(coder);
  coder.encodeInteger(IMIndex_, "strIMItemIMIndex");
}

std::shared_ptr<TovanIMItem> TovanIMItem::initWithCoder(const KeyedUnarchiver& coder) {
  auto item = std::make_shared<TovanIMItem>();
  item->setItemType(0);  // plain construction: the kind comes from the archive alone
  item->DecodeCommon(coder);
  // Without this key the service index keeps its constructed value, so an archive written as a
  // plain commonItem can still be read as an IM item.
  if (coder.containsValueForKey("strIMItemIMIndex")) item->IMIndex_ = DecodeInt32(coder, "strIMItemIMIndex");
  return item;
}

// --- companyItem

std::shared_ptr<companyItem> companyItem::getHandCompnyItem() {
  auto item = std::make_shared<companyItem>();
  item->companyName = HandString(kCategoryCompany);
  return item;
}

std::shared_ptr<companyItem> companyItem::getHandTitleItem() {
  auto item = std::make_shared<companyItem>();
  item->title = HandString(kCategoryTitle);
  return item;
}

// The company name wins over the title: an item with both is labelled "CO", one with just a title
// "Title", and one with just a department has no label. A clone of a company-name item stores "CO"
// as its own label, so replacing the name by a title in that clone does not change the label to
// "Title".
OptionalText companyItem::getItemLabel() const {
  if (IsNonEmpty(companyName)) return RecognizeText("CO");
  if (IsNonEmpty(title)) return RecognizeText("Title");
  return std::nullopt;
}

std::optional<TextList> companyItem::getSubCategoryType() const { return Settings()->strCommonSubTitles(); }

std::shared_ptr<baseItem> companyItem::clone() const {
  auto copy = std::make_shared<companyItem>();
  // The part codes are not taken from the source: the copy gets 0 for company, department and
  // title, whatever this item holds.
  copy->eCompanyStrItemType = copy->eDepartmentStrItemType = copy->eTitleStrItemType = 0;
  copy->companyName = companyName;
  copy->department = department;
  copy->title = title;
  baseItem::clone(copy.get());
  return copy;
}

// Brings back the base fields and the three texts. The part codes are left as they are in this
// item, and null or another class changes nothing.
void companyItem::restore(const baseItem* saved) {
  const auto* from = dynamic_cast<const companyItem*>(saved);
  if (from == nullptr) return;
  RestoreBase(from);
  companyName = from->companyName;
  department = from->department;
  title = from->title;
}

void companyItem::showContent() const {
  platform::DebugLog("show company content");
  baseItem::showContent();
  platform::DebugLog(
      StringWithFormat("%@ %@ %@", {TextValue(companyName), TextValue(department), TextValue(title)}));
}

// Holds the three texts alone. The type index is not written, which is why initWithCoder sets it
// to a fixed 0 instead of reading it.
void companyItem::encodeWithCoder(KeyedArchiver& coder) const {
  baseItem::encodeWithCoder(coder);
  EncodeIfSet(coder, companyName, "strCompanyItemCompanyName");
  EncodeIfSet(coder, department, "strCompanyItemDepartmentName");
  EncodeIfSet(coder, title, "strCompanyItemTitleName");
}

std::shared_ptr<companyItem> companyItem::initWithCoder(const KeyedUnarchiver& coder) {
  auto item = std::make_shared<companyItem>();
  item->setTypeIndex(0);  // plain construction, see Notes
  DecodeIfPresent(coder, "strCompanyItemCompanyName", &item->companyName);
  DecodeIfPresent(coder, "strCompanyItemDepartmentName", &item->department);
  DecodeIfPresent(coder, "strCompanyItemTitleName", &item->title);
  return item;
}

// --- fullAddressItem

std::shared_ptr<fullAddressItem> fullAddressItem::getHandAddressItem() {
  auto item = std::make_shared<fullAddressItem>();
  // The whole hand text sits in the street part, so getFullAddress returns it without commas
  // added.
  item->strStreet = HandString(kCategoryAddress);
  return item;
}

std::shared_ptr<fullAddressItem> fullAddressItem::getHandZipItem() {
  auto item = std::make_shared<fullAddressItem>();
  item->strPostCode = HandString(kCategoryZip);
  return item;
}

// The label follows the type index, not the address parts, so an empty address can still have one.
// An index outside the common titles gives no label.
OptionalText fullAddressItem::getItemLabel() const {
  return commonItem::getItemKeyAtIndex(&Settings()->strCommonSubTitles(), typeIndex());
}

std::optional<TextList> fullAddressItem::getSubCategoryType() const { return Settings()->strCommonSubTitles(); }

// Skips unset and empty pieces, and puts the comma before a piece only when text is already there.
// That way missing parts leave no leading, trailing or doubled commas.
void fullAddressItem::addString(const OptionalText& piece, std::string* text) {
  if (text == nullptr || !IsNonEmpty(piece)) return;
  if (!text->empty()) *text += ",";
  *text += *piece;
}

// Joins the parts from country down to post code. Country "US", no state, city "Boston", street "1
// Main St" and post code "02110" give "US,Boston,1 Main St,02110". With no parts the result is an
// empty string. The loop goes over pointers to avoid copying each text.
std::string fullAddressItem::getFullAddress() const {
  std::string text;
  for (const OptionalText* part : {&strCountry, &strState, &strCity, &strStreet, &strPostCode}) addString(*part, &text);
  platform::DebugLog(text);
  return text;
}

std::shared_ptr<baseItem> fullAddressItem::clone() const {
  auto copy = std::make_shared<fullAddressItem>();
  copy->strCountry = strCountry;
  copy->strState = strState;
  copy->strCity = strCity;
  copy->strStreet = strStreet;
  copy->strPostCode = strPostCode;
  baseItem::clone(copy.get());
  return copy;
}

// Null has a meaning of its own here: it clears the address and the base fields. The name, common
// and company items ignore null instead.
void fullAddressItem::restore(const baseItem* saved) {
  const auto* from = dynamic_cast<const fullAddressItem*>(saved);
  // The cast gives null both for a null argument and for an item of another class. Testing saved
  // as well separates them: a wrong class returns unchanged, and null goes on to the clearing
  // below.
  if (saved != nullptr && from == nullptr) return;
  RestoreBase(from);
  strCountry = from ? from->strCountry : std::nullopt;
  strState = from ? from->strState : std::nullopt;
  strCity = from ? from->strCity : std::nullopt;
  strStreet = from ? from->strStreet : std::nullopt;
  strPostCode = from ? from->strPostCode : std::nullopt;
}

void fullAddressItem::showContent() const {
  platform::DebugLog("show address content");
  baseItem::showContent();
  platform::DebugLog(StringWithFormat("%@ %@ %@ %@ %@ %d",
                                      {TextValue(strStreet), TextValue(strCity), TextValue(strState),
                                       TextValue(strCountry), TextValue(strPostCode), static_cast<int>(typeIndex())}));
}

// Writes the parts that are set, but not the type index. An address read back therefore has the
// type index of a new item, and its computed label follows from that.
void fullAddressItem::encodeWithCoder(KeyedArchiver& coder) const {
  baseItem::encodeWithCoder(coder);
  EncodeIfSet(coder, strStreet, "strAddressItemStreet");
  EncodeIfSet(coder, strCity, "strAddressItemCity");
  EncodeIfSet(coder, strState, "strAddressItemState");
  EncodeIfSet(coder, strCountry, "strAddressItemCountry");
  EncodeIfSet(coder, strPostCode, "strAddressItemPostCode");
}

std::shared_ptr<fullAddressItem> fullAddressItem::initWithCoder(const KeyedUnarchiver& coder) {
  auto item = std::make_shared<fullAddressItem>();
  DecodeIfPresent(coder, "strAddressItemStreet", &item->strStreet);
  DecodeIfPresent(coder, "strAddressItemCity", &item->strCity);
  DecodeIfPresent(coder, "strAddressItemState", &item->strState);
  DecodeIfPresent(coder, "strAddressItemCountry", &item->strCountry);
  DecodeIfPresent(coder, "strAddressItemPostCode", &item->strPostCode);
  return item;
}

}  // namespace kit
