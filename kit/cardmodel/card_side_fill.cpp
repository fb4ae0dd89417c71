// Filling a card side from recognised values and bringing it into one-part
// form: filing by field code, the company and address item finders, the
// Chinese address split, the conversion and the display pairs.
//
// Notes:
//  1. The address split searches the markers "中国", "省", "市", "(" and ")"
//     once each, for their first occurrence. Positions are meant in UTF-16
//     units; every marker is a whole character of the basic plane, so byte
//     offsets of the UTF-8 text order and cut the text exactly as UTF-16
//     positions would, and no character is ever split.
//  2. Markers out of order never fail the split nor give a part a negative
//     extent: a "省" before the end of "中国" drops the province (the search
//     start goes back to 0); a "市" before the search start gives no city; a
//     ")" before the "(" counts as no post code and the street runs to the
//     end; a "(" before the street's start does not end the street.
#include <string>

#include "kit/cardmodel/card_side.h"
#include "kit/kit_text_checks.h"
#include "platform/foundation/debug_log.h"

namespace kit {

using platform::StringWithFormat;
using platform::Value;

namespace {

// The largest size_t, so a marker that was not found compares as lying behind every real position.
// The order checks below therefore test for kNone first.
constexpr size_t kNone = std::string::npos;

// The text from `from` up to `to` (exclusive).
std::string Slice(const std::string& text, size_t from, size_t to) { return text.substr(from, to - from); }

// An index of 0 or more counts as found; a negative one means the text is not in the list.
bool InList(const std::string& text, const TextList& list) { return globalResource::getItemIndex(text, list) >= 0; }

// Two nils do not count as equal, so a missing text is never taken for its prompt.
bool EqualsText(const OptionalText& a, const OptionalText& b) { return a && b && *a == *b; }

// The walk of a display pair: each item gives its first text when that is
// still unknown and the item has it, else its second text when that is still
// unknown. Once both are known, each flag tells whether its text is only its
// prompt; the walk ends when neither is.
template <class Item>
void FindDisplayPair(const std::vector<std::shared_ptr<Item>>& items, OptionalText Item::*firstField,
                     OptionalText Item::*secondField, const OptionalText& firstPrompt,
                     const OptionalText& secondPrompt, OptionalText* first, OptionalText* second, bool* firstIsPrompt,
                     bool* secondIsPrompt) {
  for (const auto& item : items) {
    if (!item) continue;
    // One item gives at most one text per visit. With items {A, 1} and {B, 2}, the first gives "A"
    // and the second, as the first text is now known, gives "2". A value the caller left in an out
    // counts as known and is kept.
    if (!*first && IsNonEmpty((*item).*firstField)) {
      *first = (*item).*firstField;
    } else if (!*second && IsNonEmpty((*item).*secondField)) {
      *second = (*item).*secondField;
    }
    // The flags are written only when both texts are known. With just one found they keep what the
    // caller put there, so callers start them at false.
    if (*first && *second) {
      *firstIsPrompt = EqualsText(*first, firstPrompt);
      *secondIsPrompt = EqualsText(*second, secondPrompt);
      if (!*firstIsPrompt && !*secondIsPrompt) return;
    }
  }
}

}  // namespace

// --- Filing

std::shared_ptr<commonItem> singleCardSideContent::createCommonItem(const OptionalText& value,
                                                                    const DataRef& imageData, int32_t typeIndex,
                                                                    int32_t itemType) {
  // Only builds the item and touches no list; the caller files it.
  auto item = std::make_shared<commonItem>();
  item->setStrItemValue(value);
  item->setItemImageData(imageData);
  item->setTypeIndex(typeIndex);
  item->setItemType(itemType);
  return item;
}

void singleCardSideContent::insertValue(const OptionalText& value, const DataRef& imageData, int32_t key) {
  // A nil value is logged as an empty Value, since dereferencing an empty optional is undefined.
  platform::DebugLog(
      StringWithFormat("strValue = %@,nKey = %d", {value ? Value(*value) : Value(), static_cast<int>(key)}));
  switch (key) {
    case kFieldName:
      // The name item is reused, so a second name replaces the text and image of the first while
      // the item's other name parts stay.
      if (!cardNameItem_) cardNameItem_ = std::make_shared<nameItem>();
      cardNameItem_->strName = value;
      cardNameItem_->setItemImageData(imageData);
      break;
    case kFieldLandline:
      // Landline, telephone, fax and mobile share one list in order of arrival. Only the type
      // index (3, 2, 6 and 0) tells them apart afterwards.
      cardPhones_.push_back(createCommonItem(value, imageData, 3, kItemKindPhone));
      break;
    case kFieldTelephone:
      cardPhones_.push_back(createCommonItem(value, imageData, 2, kItemKindPhone));
      break;
    case kFieldFax:
      cardPhones_.push_back(createCommonItem(value, imageData, 6, kItemKindPhone));
      break;
    case kFieldMobile:
      cardPhones_.push_back(createCommonItem(value, imageData, 0, kItemKindPhone));
      break;
    case kFieldMail:
      cardMails_.push_back(createCommonItem(value, imageData, 1, kItemKindMail));
      break;
    case kFieldWebsite:
      cardURLs_.push_back(createCommonItem(value, imageData, 0, kItemKindURL));
      break;
    case kFieldTitle: {
      // Each title gets an item of its own instead of joining the last company item. A type of -1
      // marks the parts this item does not carry; convertData uses the same values for its title
      // items.
      auto item = std::make_shared<companyItem>();
      item->setItemImageData(imageData);
      item->eCompanyStrItemType = -1;
      item->eDepartmentStrItemType = -1;
      item->eTitleStrItemType = 2;
      item->title = value;
      cardCompanyItems_.push_back(std::move(item));
      break;
    }
    case kFieldCompany: {
      // Mirror of the title case: type 0 for the company name, -1 for department and title.
      auto item = std::make_shared<companyItem>();
      item->setItemImageData(imageData);
      item->companyName = value;
      item->eCompanyStrItemType = 0;
      item->eDepartmentStrItemType = -1;
      item->eTitleStrItemType = -1;
      cardCompanyItems_.push_back(std::move(item));
      break;
    }
    case kFieldAddress: {
      // The text goes into the street whole; splitting into province and city happens only through
      // setFullAddressItem.
      auto item = std::make_shared<fullAddressItem>();
      item->setItemImageData(imageData);
      item->strStreet = value;
      cardAddresses_.push_back(std::move(item));
      break;
    }
    case kFieldPostCode: {
      // The code stands in an item of its own, so its picture is the item's own image and not
      // zipImageData, which is for a code that shares an item with an address.
      auto item = std::make_shared<fullAddressItem>();
      item->setItemImageData(imageData);
      item->strPostCode = value;
      cardAddresses_.push_back(std::move(item));
      break;
    }
    case kFieldNote:
      cardNoteArray_.push_back(createCommonItem(value, imageData, -1, kItemKindNote));
      break;
    case kFieldDate:
      // There is one birthday, so a later date replaces an earlier one; cardDates_ is not touched.
      cardBirthday_ = createCommonItem(value, imageData, -1, kItemKindBirthday);
      break;
    default:
      break;  // 1, 2, 14, 15, 16 and unknown codes file nothing
  }
}

std::shared_ptr<companyItem> singleCardSideContent::GetCompanyForTitle() {
  // The test is for nil, so a title of "" already counts as taken. The caller has to set the title
  // itself: until it does, another call returns the same item.
  if (!cardCompanyItems_.empty() && cardCompanyItems_.back() && !cardCompanyItems_.back()->title) {
    return cardCompanyItems_.back();
  }
  cardCompanyItems_.push_back(std::make_shared<companyItem>());
  return cardCompanyItems_.back();
}

std::shared_ptr<companyItem> singleCardSideContent::getCompanyItem() {
  // Looks only at the last item. If that one holds a title but no company name yet, the company
  // joins it and both share one item.
  if (!cardCompanyItems_.empty() && cardCompanyItems_.back() && !cardCompanyItems_.back()->companyName) {
    return cardCompanyItems_.back();
  }
  cardCompanyItems_.push_back(std::make_shared<companyItem>());
  return cardCompanyItems_.back();
}

// --- Addresses

std::shared_ptr<fullAddressItem> singleCardSideContent::setFullAddressItem(const OptionalText& text,
                                                                           const DataRef& imageData) {
  std::shared_ptr<fullAddressItem> item;
  // The conditional yields a temporary shared_ptr whose life the reference extends. It is not a
  // reference into the vector, so the push_back below cannot leave it dangling.
  const auto& last = cardAddresses_.empty() ? nullptr : cardAddresses_.back();
  // The split always sets a street, if only "", so an item it has filled no longer passes this
  // test and the next address gets a new one.
  if (last && !last->strStreet && !last->strState && !last->strCity) {
    item = last;
  } else {
    item = std::make_shared<fullAddressItem>();
    cardAddresses_.push_back(item);
  }
  return setFullAddressItemImageDataInItem(text, imageData, item);
}

std::shared_ptr<fullAddressItem> singleCardSideContent::setFullAddressItemImageDataInItem(
    const OptionalText& text, const DataRef& imageData, const std::shared_ptr<fullAddressItem>& item) {
  if (!item) return item;
  // A nil text is split like "": no marker is found, province, city and post code become nil, the
  // street "", and the country is still set.
  const std::string address = text.value_or("");
  const auto settings = globalResource::shareInstance();
  const size_t china = address.find("中国");
  const size_t province = address.find("省");
  const size_t city = address.find("市");
  const size_t open = address.find("(");
  const size_t close = address.find(")");
  const size_t kMarker = std::string("省").size();  // "省" and "市" are as long

  // 1-2. Start and province.
  size_t start = china == kNone ? 0 : china + std::string("中国").size();
  OptionalText state;
  if (province != kNone) {
    // The order check must come before Slice: with the end before the start the unsigned length
    // would wrap and take the rest of the text. In "中国广东省深圳市南山路1号(518000)" the start is byte 6 and
    // "省" is at 12, giving "广东" if listed; the start then moves to 15.
    if (province >= start && InList(Slice(address, start, province), settings->strProvinceList())) {
      state = Slice(address, start, province);
      start = province + kMarker;
    } else {
      // Also reached for a province that is not in the list; the city name tested next then begins
      // at the start of the text.
      start = 0;
    }
  }
  // 3. City.
  OptionalText cityText;
  // In the example "市" is at byte 21, so bytes 15 to 20 give "深圳". A name that is not in the list
  // leaves the city nil.
  if (city != kNone && city >= start) {
    const std::string name = Slice(address, start, city);
    if (InList(name, settings->strCityList())) cityText = name;
  }
  // 4. Post code; the street ends at the "(" when a code was taken or no
  // ")" follows anywhere.
  OptionalText postCode;
  bool streetEndsAtOpen = false;
  if (open != kNone) {
    // Has to be tested before the comparison below, because kNone is greater than any position and
    // would pass as a ")" after the "(".
    if (close == kNone) {
      streetEndsAtOpen = true;
    } else if (close > open) {
      const std::string code = Slice(address, open + 1, close);
      // A bracket without an integer is part of the street: "南山路(A座)" keeps its brackets and
      // yields no post code.
      if (globalFunction::isInteger(code)) {
        postCode = code;
        streetEndsAtOpen = true;
      }
    }
  }
  // 5. Street.
  size_t streetStart = 0;
  // The cut depends on the markers alone, not on whether the names were listed. "市" takes
  // precedence over "省"; in the example the street starts at byte 24.
  if (city != kNone) {
    streetStart = city + kMarker;
  } else if (province != kNone) {
    streetStart = province + kMarker;
  }
  // The check on the "(" keeps the length from wrapping below zero. In the example the "(" is at
  // byte 37, leaving "南山路1号".
  const size_t streetEnd = streetEndsAtOpen && open >= streetStart ? open : address.size();
  const std::string street = Slice(address, streetStart, streetEnd);

  // 6.
  item->strPostCode = postCode;
  // Every part is assigned, nil included, so nothing the item held in these fields before the
  // split remains.
  item->strCity = cityText;
  item->strState = state;
  item->strStreet = street;
  item->strCountry = "中国";
  item->setItemImageData(imageData);
  return item;
}

std::shared_ptr<fullAddressItem> singleCardSideContent::getFullAddressItemForPostCode(const OptionalText& postCode,
                                                                                      const DataRef& imageData) {
  std::shared_ptr<fullAddressItem> item;
  const auto& last = cardAddresses_.empty() ? nullptr : cardAddresses_.back();
  // Unlike the address finder, this one treats "" as free. An address split without a code leaves
  // the post code nil, so a code filed right after it joins the same item.
  if (last && !IsNonEmpty(last->strPostCode)) {
    item = last;
  } else {
    item = std::make_shared<fullAddressItem>();
    cardAddresses_.push_back(item);
  }
  item->strPostCode = postCode;
  // Kept apart from the item's own image, which may show the address line; convertData hands it to
  // the code's own item when it separates the two.
  item->zipImageData = imageData;
  return item;
}

// --- Conversion into one-part items

bool singleCardSideContent::convertData() {
  // Tells whether there was anything to convert, not whether something changed, so a second run on
  // the same card returns true again.
  bool converted = false;
  if (cardNameItem_) {
    converted = true;
    nameItem& name = *cardNameItem_;
    const bool hasSurName = IsNonEmpty(name.strSurName);
    if (hasSurName && IsNonEmpty(name.strName)) {
      // Family name first, without a separator: "AB" and "C" become "ABC". The family name is
      // cleared below, so a second run does not prepend it again.
      name.strName = *name.strSurName + *name.strName;
    } else if (hasSurName) {
      name.strName = name.strSurName;
    }
    // Middle name, nickname, prefix, postfix and pinyin are dropped, not merged into the name.
    name.strMiddleName = name.strNamePostFix = name.strNamePinYin = name.strNamePrefix = std::nullopt;
    name.strSurNamePinYin = name.strSurName = name.strNickame = std::nullopt;
  }
  if (!cardCompanyItems_.empty()) {
    converted = true;
    // Two lists, so that all company items end up before all title items, each group in its former
    // order.
    CompanyItemList companies, titles;
    for (const auto& item : cardCompanyItems_) {
      if (!item) continue;
      const bool hasCompanyPart = IsNonEmpty(item->companyName) || IsNonEmpty(item->department);
      // An item with both parts is divided: the title moves with its image to a new item, and the
      // old one stays as the company. The copies must be made before the old fields are cleared.
      if (IsNonEmpty(item->title) && hasCompanyPart) {
        auto titleItem = std::make_shared<companyItem>();
        titleItem->title = item->title;
        titleItem->eCompanyStrItemType = titleItem->eDepartmentStrItemType = -1;
        titleItem->eTitleStrItemType = 2;
        titleItem->setItemImageData(item->titleImageData);
        titles.push_back(std::move(titleItem));
        item->titleImageData = nullptr;
        item->title = std::nullopt;
      }
      if (hasCompanyPart) {
        if (IsNonEmpty(item->companyName) && IsNonEmpty(item->department)) {
          // Joined without a separator. The department is cleared afterwards, so another run does
          // not append it twice.
          item->companyName = *item->companyName + *item->department;
        } else if (IsNonEmpty(item->department)) {
          item->companyName = item->department;
        }
        item->eCompanyStrItemType = 0;
        item->eDepartmentStrItemType = item->eTitleStrItemType = -1;
        item->department = std::nullopt;
        item->titleImageData = nullptr;
        // The same object is kept, not a copy, so holders of this item see the converted fields.
        companies.push_back(item);
      } else {
        // Items without company name and department land here, even one without a title.
        item->eCompanyStrItemType = item->eDepartmentStrItemType = -1;
        item->eTitleStrItemType = 2;
        item->setItemImageData(item->titleImageData);
        item->titleImageData = nullptr;
        titles.push_back(item);
      }
    }
    // Assigned only after the loop, which is still walking this list.
    cardCompanyItems_ = std::move(companies);
    cardCompanyItems_.insert(cardCompanyItems_.end(), titles.begin(), titles.end());
  }
  if (!cardAddresses_.empty()) {
    converted = true;
    AddressItemList streets, postCodes;
    for (const auto& item : cardAddresses_) {
      if (!item) continue;
      const bool hasAddressPart = IsNonEmpty(item->strState) || IsNonEmpty(item->strCity) || IsNonEmpty(item->strStreet);
      // Same division as for companies: the code leaves with its image for an item of its own, and
      // the address line stays in the old one.
      if (IsNonEmpty(item->strPostCode) && hasAddressPart) {
        auto codeItem = std::make_shared<fullAddressItem>();
        codeItem->strPostCode = item->strPostCode;
        codeItem->setItemImageData(item->zipImageData);
        postCodes.push_back(std::move(codeItem));
        item->zipImageData = nullptr;
        item->strPostCode = std::nullopt;
      }
      if (hasAddressPart) {
        std::string line;
        // Province, city and street are joined in this order without their markers: "广东", "深圳" and
        // "南山路1号" give "广东深圳南山路1号". The country is neither joined nor cleared.
        for (const OptionalText* part : {&item->strState, &item->strCity, &item->strStreet}) {
          if (IsNonEmpty(*part)) line += **part;
        }
        item->strState = item->strCity = std::nullopt;
        item->strStreet = line;
        item->zipImageData = nullptr;
        streets.push_back(item);
      } else if (IsNonEmpty(item->strPostCode)) {
        item->strCity = item->strState = item->strStreet = std::nullopt;
        item->setItemImageData(item->zipImageData);
        item->zipImageData = nullptr;
        postCodes.push_back(item);
      }  // an item with neither is dropped
    }
    // Address lines first, then post codes, each in their former order.
    cardAddresses_ = std::move(streets);
    cardAddresses_.insert(cardAddresses_.end(), postCodes.begin(), postCodes.end());
  }
  return converted;
}

// --- Display pairs

void singleCardSideContent::getDisplayAddress(OptionalText* address, OptionalText* zipCode, bool* isHandAddress,
                                              bool* isHandZip) const {
  // Without both text outs nothing is written, the flags included.
  if (address == nullptr || zipCode == nullptr) return;
  bool handAddress = false, handZip = false;
  // Only the street is read as the address, so a province or city held apart shows up only once
  // convertData has joined them into it.
  FindDisplayPair(cardAddresses_, &fullAddressItem::strStreet, &fullAddressItem::strPostCode, HandString(kCategoryAddress),
                  HandString(kCategoryZip), address, zipCode, &handAddress, &handZip);
  if (isHandAddress) *isHandAddress = handAddress;
  if (isHandZip) *isHandZip = handZip;
}

OptionalText singleCardSideContent::getDisplayTitle(bool* isHandTitle) const {
  // Stays true when no title exists; the result is then nil.
  if (isHandTitle) *isHandTitle = true;
  const OptionalText prompt = HandString(kCategoryTitle);
  OptionalText last;
  for (const auto& item : cardCompanyItems_) {
    if (!item || !IsNonEmpty(item->title)) continue;
    last = item->title;
    // The first title that is not the prompt wins. If there are only prompts, the last of them is
    // returned and the flag stays true.
    if (!EqualsText(last, prompt)) {
      if (isHandTitle) *isHandTitle = false;
      return last;
    }
  }
  return last;
}

void singleCardSideContent::getDisplayCompany(OptionalText* company, OptionalText* title, bool* isHandCompany,
                                              bool* isHandTitle) const {
  bool handCompany = false, handTitle = false;
  // Unlike getDisplayAddress, a missing text out still leads to both flags being set, to false.
  if (company != nullptr && title != nullptr) {
    // The title is the walk's first text and the company its second, so outs and flags are passed
    // in that order. On a converted card the leading company items have no title and give the
    // company, and the title items after them give the title.
    FindDisplayPair(cardCompanyItems_, &companyItem::title, &companyItem::companyName, HandString(kCategoryTitle),
                    HandString(kCategoryCompany), title, company, &handTitle, &handCompany);
  }
  if (isHandCompany) *isHandCompany = handCompany;
  if (isHandTitle) *isHandTitle = handTitle;
}

}  // namespace kit
