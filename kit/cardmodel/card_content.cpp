// The two-sided card: creation time, current side, its text form and its
// archive.
//
// Notes:
//  1. The platform has no generic archiving of declared properties, so the
//     card writes its sixteen properties itself, each under the property's
//     own name, through the getters: writing creates syncUUID and
//     groupIDArray when missing and fills createTimeByUTC from
//     strCreateDate. sideBImage is written as an image, groupIDArray as a
//     list, the sides by their own coding. Reading starts from a new card
//     and sets each property whose entry is present (null gives nil).
//  2. The three creation-time forms describe one instant, taken once.
#include "kit/cardmodel/card_content.h"

#include "kit/kit_dates.h"
#include "kit/kit_identifiers.h"
#include "platform/foundation/date_time.h"
#include "platform/foundation/debug_log.h"

namespace kit {

using platform::KeyedArchiver;
using platform::KeyedUnarchiver;
using platform::StringWithFormat;
using platform::Value;

namespace {

// Holds the two sides of a card and answers for whichever is current: the text getters and the
// plain text form both go through getCurrentSingleCard() and give nil or an empty text when that
// side is unset. Group ids, UUID and creation time are completed by const getters that store what
// they make, so logging or archiving a card can change it in memory. Reading an archive builds a
// fresh card first and then overwrites it entry by entry.
void AppendLine(std::string* text, const char* label, const OptionalText& value) {
  if (!IsNonEmpty(value)) return;
  *text += label;
  *text += *value;
  *text += "\n";
}

}  // namespace

cardContent::cardContent() {
  RegisterCardModelClasses();
  // The clock is read once because separate reads could fall on either side of midnight and give
  // the text and the number different days.
  const double now = platform::Now();
  strCreateDate_ = globalFunction::convertDate2ChineseDateString(now);
  ENCreateTime_ = globalFunction::convertDate2LocalizedString(now);
  createTimeByUTC_ = now;
}

// Side B stays unset, and side A is current by the constructor's default, so the getters answer
// from the new side at once.
std::shared_ptr<cardContent> cardContent::getByHandCardContent() {
  auto card = std::make_shared<cardContent>();
  card->handItem_ = true;
  card->sideACardContent_ = singleCardSideContent::getByHandSingleSideCard();
  return card;
}

std::shared_ptr<singleCardSideContent> cardContent::getCurrentSingleCard() const {
  // There is no fallback to the other side: with side B current but unset this is nullptr, even if
  // side A is filled.
  return bCurrentCardContentSideA_ ? sideACardContent_ : sideBCardContent_;
}

OptionalText cardContent::getMail() const {
  auto side = getCurrentSingleCard();
  return side ? side->getMail() : std::nullopt;
}

OptionalText cardContent::getMobile() const {
  auto side = getCurrentSingleCard();
  return side ? side->getMobile() : std::nullopt;
}

OptionalText cardContent::getCompany() const {
  auto side = getCurrentSingleCard();
  return side ? side->getCompany() : std::nullopt;
}

OptionalText cardContent::getChineseName() const {
  auto side = getCurrentSingleCard();
  return side ? side->getChineseName() : std::nullopt;
}

OptionalText cardContent::getENName() const {
  auto side = getCurrentSingleCard();
  return side ? side->getENName() : std::nullopt;
}

OptionalText cardContent::getAddress() const {
  auto side = getCurrentSingleCard();
  return side ? side->getCity() : std::nullopt;
}

// The reference is to the card's own list, so changes made through it stay in the card, even a
// const one. Setting the list to nil destroys what the reference points to.
platform::ValueArray& cardContent::groupIDArray() const {
  if (!groupIDArray_) groupIDArray_.emplace();
  return *groupIDArray_;
}

const std::string& cardContent::syncUUID() const {
  // Only nil is replaced; an empty string counts as set and is returned as it is.
  if (!syncUUID_) syncUUID_ = globalFunction::getUUID();
  return *syncUUID_;
}

double cardContent::createTimeByUTC() const {
  // A positive time wins over the date text, so changing strCreateDate later has no effect here
  // until the stored time is set to zero or less.
  if (createTimeByUTC_ > 0) return createTimeByUTC_;
  if (IsNonEmpty(strCreateDate_)) {
    createTimeByUTC_ = globalFunction::convertChineseDataString2UTC(*strCreateDate_);
  }
  return createTimeByUTC_;
}

// --- Text form

void cardContent::appendItems(std::string* text, const std::vector<std::shared_ptr<commonItem>>& items) {
  // An empty list adds nothing, not even the line breaks that set a list apart.
  if (text == nullptr || items.empty()) return;
  *text += "\n";
  // The break goes before each item, so the text ends without one: items "Tel" 123 and "Fax" 456
  // append two breaks, "Tel  123", one break, "Fax  456". A null item still leaves its empty line.
  for (const auto& item : items) {
    *text += "\n";
    if (!item) continue;
    if (OptionalText key = item->itemKey(); IsNonEmpty(key)) *text += *key;
    if (IsNonEmpty(item->strItemValue())) *text += "  " + *item->strItemValue();
  }
}

std::string cardContent::getCardContent() const {
  std::string text;
  text.reserve(200);
  auto side = getCurrentSingleCard();
  if (!side) return text;
  if (std::string name = side->getName(); !name.empty()) text += name + "\n\n";
  for (const auto& item : side->cardCompanyItems()) {
    if (!item) continue;
    AppendLine(&text, "公司:  ", item->companyName);
    AppendLine(&text, "部门", item->department);
    AppendLine(&text, "职称:  ", item->title);
  }
  appendItems(&text, side->cardPhones());
  // This break and the one before each address open the list with two breaks, as appendItems does.
  // Unlike there, a null or empty address adds no line of its own.
  if (!side->cardAddresses().empty()) text += "\n";
  for (const auto& item : side->cardAddresses()) {
    if (!item) continue;
    if (std::string address = item->getFullAddress(); !address.empty()) text += "\n地址:  " + address;
  }
  appendItems(&text, side->cardURLs());
  appendItems(&text, side->cardMails());
  // appendItems takes a list of commonItem pointers, so the IM entries are gathered into one
  // first.
  appendItems(&text, CommonItemList(side->cardIMs().begin(), side->cardIMs().end()));
  appendItems(&text, side->cardNoteArray());
  // The closing breaks are added only to a text with content, so a side with nothing to show still
  // gives "".
  if (!text.empty()) text += "\n\n\n";
  return text;
}

void cardContent::showContent() const {
  platform::DebugLog(StringWithFormat("bCurrentCardContentSideA = %d", {bCurrentCardContentSideA_ ? 1 : 0}));
  if (sideACardContent_) sideACardContent_->showContent();
  if (sideBCardContent_) sideBCardContent_->showContent();
  platform::DebugLog("groupID array:");
  // Reading through the getter creates the empty list when it was unset.
  for (const Value& id : groupIDArray()) platform::DebugLog(StringWithFormat("pNumber = %@", {id}));
}

// --- Archive

void cardContent::encodeWithCoder(KeyedArchiver& coder) const {
  coder.encodeUnsigned(nSideACardIndex_, "nSideACardIndex");
  coder.encodeUnsigned(nSideBCardIndex_, "nSideBCardIndex");
  coder.encodeBool(bCurrentCardContentSideA_, "bCurrentCardContentSideA");
  coder.encodeValue(Value(groupIDArray()), "groupIDArray");
  coder.encodeObject(sideACardContent_.get(), "sideACardContent");
  coder.encodeObject(sideBCardContent_.get(), "sideBCardContent");
  coder.encodeOptionalString(strCreateDate_, "strCreateDate");
  // The getter stores a new UUID in the card before it is written, so the card in memory and its
  // archive carry the same one.
  coder.encodeString(syncUUID(), "syncUUID");
  coder.encodeDouble(createTimeByUTC(), "createTimeByUTC");
  coder.encodeOptionalString(ENCreateTime_, "ENCreateTime");
  coder.encodeOptionalString(cardNote_, "cardNote");
  coder.encodeOptionalString(cardNoteCreateTime_, "cardNoteCreateTime");
  coder.encodeImage(sideBImage_.get(), "sideBImage");
  coder.encodeInteger(sideBRotate_, "sideBRotate");
  coder.encodeInteger(sideARotate_, "sideARotate");
  coder.encodeBool(handItem_, "handItem");
}

std::shared_ptr<cardContent> cardContent::initWithCoder(const KeyedUnarchiver& coder) {
  // The constructor dates the card now, so an archive without the creation entries gives a card
  // dated to the moment of reading.
  auto card = std::make_shared<cardContent>();
  // Testing for the entry first keeps the constructor's value, such as side A being current, where
  // the archive has none.
  auto has = [&coder](const char* key) { return coder.containsValueForKey(key); };
  if (has("nSideACardIndex")) card->nSideACardIndex_ = coder.decodeUnsigned("nSideACardIndex");
  if (has("nSideBCardIndex")) card->nSideBCardIndex_ = coder.decodeUnsigned("nSideBCardIndex");
  if (has("bCurrentCardContentSideA")) card->bCurrentCardContentSideA_ = coder.decodeBool("bCurrentCardContentSideA");
  if (has("groupIDArray")) {
    const Value ids = coder.decodeValue("groupIDArray");
    // An entry that is not an array gives nil, which groupIDArray() turns into an empty list on
    // the next read.
    card->groupIDArray_ = ids.asArray() ? std::optional(*ids.asArray()) : std::nullopt;
  }
  if (has("sideACardContent")) {
    card->sideACardContent_ = coder.decodeObjectOfClass<singleCardSideContent>("sideACardContent");
  }
  if (has("sideBCardContent")) {
    card->sideBCardContent_ = coder.decodeObjectOfClass<singleCardSideContent>("sideBCardContent");
  }
  if (has("strCreateDate")) card->strCreateDate_ = coder.decodeString("strCreateDate");
  // A null entry clears the UUID, and the next syncUUID() call then makes a new one.
  if (has("syncUUID")) card->syncUUID_ = coder.decodeString("syncUUID");
  if (has("createTimeByUTC")) card->createTimeByUTC_ = coder.decodeDouble("createTimeByUTC");
  if (has("ENCreateTime")) card->ENCreateTime_ = coder.decodeString("ENCreateTime");
  if (has("cardNote")) card->cardNote_ = coder.decodeString("cardNote");
  if (has("cardNoteCreateTime")) card->cardNoteCreateTime_ = coder.decodeString("cardNoteCreateTime");
  if (has("sideBImage")) card->sideBImage_ = coder.decodeImage("sideBImage");
  if (has("sideBRotate")) card->sideBRotate_ = coder.decodeInteger("sideBRotate");
  if (has("sideARotate")) card->sideARotate_ = coder.decodeInteger("sideARotate");
  if (has("handItem")) card->handItem_ = coder.decodeBool("handItem");
  return card;
}

}  // namespace kit
