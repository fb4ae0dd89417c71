/*
 * Turns people of the shared address book into phone entries and finds contacts by comparing those
 * entries with given texts. Entries hold the number and label as stored; the FromDic readers
 * reduce the number to digits and translate the label, and the phone lookups compare only these
 * reduced forms. Callers therefore pass plain digits and translated labels. FirstContact and
 * FirstContactWithEntry carry the walk for most lookups, and equalContactByAddressBookContacts
 * chains several of them from one criterion to the next.
 */
#include "kit/cardmodel/contact_data.h"

#include <functional>
#include <utility>

#include "kit/text_compare.h"
#include "platform/contacts/labels.h"

namespace kit {
namespace ContactData {
namespace {

using platform::PersonRecord;

// The result points into the entry, so it must not outlive it; OptionalText makes the copy that is
// handed out.
const std::string* Text(const PhoneEntry& entry, const char* key) {
  auto it = entry.find(key);
  return it == entry.end() ? nullptr : it->second.asString();
}

std::optional<std::string> OptionalText(const std::string* text) {
  return text ? std::optional<std::string>(*text) : std::nullopt;
}

// An entry of the values in order, ending at the first missing one. The
// store keeps "no label" as the empty label.
PhoneEntry MakeEntry(const std::optional<std::string>& name, const std::optional<std::string>& number,
                     const std::optional<std::string>& label) {
  PhoneEntry entry;
  // A gap drops everything after it: with a name and a label but no number, the entry holds the
  // name alone.
  if (!name) return entry;
  entry[kPhoneNameDicDefine] = *name;
  if (!number) return entry;
  entry[kPhoneNumberDicDefine] = *number;
  if (!label || label->empty()) return entry;
  entry[kPhoneLabelDicDefine] = *label;
  return entry;
}

// A missing value equals nothing, not even "". An entry without a number thus never matches empty
// digits, while a stored number such as "abc" reduces to "" and does.
bool Equals(const std::optional<std::string>& a, const std::string& b) { return a && *a == b; }

// The first contact, walking contactsArray in order, that `match` accepts.
ContactRef FirstContact(const std::function<bool(const ContactRef&)>& match) {
  for (const ContactRef& contact : contactsArray()) {
    if (match(contact)) return contact;
  }
  return nullptr;
}

// The first contact with an entry that `match` accepts.
ContactRef FirstContactWithEntry(const std::function<bool(const ContactRef&, const PhoneEntry&)>& match) {
  // People are the outer loop and their numbers the inner one, so a match on an early person's
  // last number wins over a later person's first. A person without numbers is never accepted.
  return FirstContact([&](const ContactRef& contact) {
    for (const PhoneEntry& entry : getPhoneNumberAndPhoneLabelArray(contact)) {
      if (match(contact, entry)) return true;
    }
    return false;
  });
}

// Only the stored side is reduced to digits. A stored "+1 555-01" matches "155501" but neither
// "55501" nor "1 555-01".
bool HasDigits(const PhoneEntry& entry, const std::string& digits) {
  return Equals(getPhoneNumberFromDic(entry), digits);
}

// The label is compared after translation, so a stored kABWorkLabel is found by "工作". An entry
// without a label matches no text.
bool HasLabel(const PhoneEntry& entry, const std::string& label) { return Equals(getPhoneLabelFromDic(entry), label); }

}  // namespace

std::vector<ContactRef> contactsArray() {
  std::vector<ContactRef> out;
  for (auto& person : platform::SharedAddressBook()->people()) out.push_back(platform::Contact::WithRecord(person));
  return out;
}

PhoneEntryList getPhoneNumberAndPhoneLabelArray(const ContactRef& contact) {
  PhoneEntryList out;
  if (!contact) return out;
  // Read once, since each entry of this person carries the same name.
  const std::string name = contact->displayName();
  for (const auto& phone : contact->record()->phones.entries()) out.push_back(MakeEntry(name, phone.value, phone.label));
  return out;
}

PhoneEntryList getPhoneNumberAndPhoneLabelArrayFromABRecodID(const std::shared_ptr<PersonRecord>& record,
                                                             int64_t index) {
  // The range is checked at 64 bits before the narrowing to size_t, so a large index can't wrap
  // into a valid position where size_t is smaller.
  if (!record || index < 0 || static_cast<uint64_t>(index) >= record->phones.count()) return {};
  const size_t i = static_cast<size_t>(index);
  return {MakeEntry(record->compositeName(), record->phones.valueAtIndex(i), record->phones.labelAtIndex(i))};
}

std::optional<std::string> getPhoneNumberFromDic(const PhoneEntry& entry) {
  return getPhoneNumberFomat(OptionalText(Text(entry, kPhoneNumberDicDefine)));
}

std::optional<std::string> getPhoneNameFromDic(const PhoneEntry& entry) {
  return OptionalText(Text(entry, kPhoneNameDicDefine));
}

std::optional<std::string> getPhoneLabelFromDic(const PhoneEntry& entry) {
  static const std::pair<const char*, const char*> kChineseLabels[] = {
      {platform::kABPersonPhoneMobileLabel, "移动电话"}, {platform::kABHomeLabel, "住宅"},
      {platform::kABWorkLabel, "工作"},                   {platform::kABPersonPhoneMainLabel, "主要"},
      {platform::kABPersonPhoneHomeFAXLabel, "住宅传真"}, {platform::kABPersonPhoneWorkFAXLabel, "工作传真"},
      {platform::kABPersonPhonePagerLabel, "传呼"},       {platform::kABOtherLabel, "其它"},
  };
  const std::string* label = Text(entry, kPhoneLabelDicDefine);
  if (!label) return std::nullopt;
  // Only an exact match with a stored constant is translated; a custom label falls through and is
  // returned as it is.
  for (const auto& [stored, chinese] : kChineseLabels) {
    if (*label == stored) return std::string(chinese);
  }
  return *label;
}

std::optional<std::string> getPhoneNumberFomat(const std::optional<std::string>& text) {
  if (!text || text->empty()) return std::nullopt;
  std::string digits;
  // Works byte by byte. The bytes of a multi-byte UTF-8 character lie outside '0'..'9', so
  // full-width digits are dropped along with signs and spaces: "+86 10-55" gives "861055".
  for (const char c : *text) {
    if (c >= '0' && c <= '9') digits += c;
  }
  return digits;
}

bool doesStringContain(const std::optional<std::string>& text, const std::string& character) {
  if (!text || text->empty()) return false;
  size_t i = 0;
  // Each round cuts out one whole code point and compares it with all of `character`. In "a中" the
  // pieces are one and three bytes long. An empty `character`, or one of several code points,
  // never matches, because a piece is exactly one code point.
  while (i < text->size()) {
    size_t next = i + 1;  // past the lead byte and its continuation bytes
    while (next < text->size() && (static_cast<unsigned char>((*text)[next]) & 0xC0) == 0x80) ++next;
    if (text->compare(i, next - i, character) == 0) return true;
    i = next;
  }
  return false;
}

bool searchResult(const std::string& text, const std::string& query) { return HasPrefixIgnoringCase(text, query); }

std::optional<PhoneEntry> hasContactsExistInAddressBookByPhone(const std::string& digits) {
  for (const ContactRef& contact : contactsArray()) {
    const PhoneEntryList entries = getPhoneNumberAndPhoneLabelArray(contact);
    // Only the first entry is looked at, unlike in the lookups built on FirstContactWithEntry: a
    // person whose second number has these digits is passed over. The empty test must come first,
    // as front() needs an element.
    if (entries.empty() || !HasDigits(entries.front(), digits)) continue;
    return MakeEntry(getPhoneNameFromDic(entries.front()), digits, getPhoneLabelFromDic(entries.front()));
  }
  return std::nullopt;
}

// Digits and label must meet in the same entry; a person with the digits under one label and the
// wanted label on another number is no match.
ContactRef byPhoneNumberAndLabelToGetContact(const std::string& digits, const std::string& label) {
  return FirstContactWithEntry(
      [&](const ContactRef&, const PhoneEntry& entry) { return HasDigits(entry, digits) && HasLabel(entry, label); });
}

ContactRef byPhoneNumberAndNameToGetContact(const std::string& name, const std::string& digits) {
  return FirstContactWithEntry([&](const ContactRef& contact, const PhoneEntry& entry) {
    return HasDigits(entry, digits) && contact->displayName() == name;
  });
}

ContactRef byNameToGetContact(const std::string& name) {
  return FirstContact([&](const ContactRef& contact) { return contact->displayName() == name; });
}

ContactRef byPhoneNumberlToGetContact(const std::string& digits, const std::string& label) {
  // The label only opens or closes this lookup; it is not compared with the labels of the entries.
  if (label != kUnknownPhoneLabel) return nullptr;
  return FirstContactWithEntry([&](const ContactRef&, const PhoneEntry& entry) { return HasDigits(entry, digits); });
}

std::optional<std::string> getContactsNameByPhoneNumberAndLabel(const std::string& digits, const std::string& label) {
  const ContactRef contact = byPhoneNumberAndLabelToGetContact(digits, label);
  return contact ? std::optional<std::string>(contact->displayName()) : std::nullopt;
}

std::optional<std::string> equalContactByAddressBookContacts(const std::string& name, const std::string& digits,
                                                             const std::string& label, bool phoneOrLabel,
                                                             bool nameFirst) {
  // The steps run from one criterion to the next, and each runs only while nobody has been found:
  // name alone (if nameFirst), digits with label, name with digits, and digits alone for the
  // unknown label. Changing the order can change which person answers.
  ContactRef contact = nameFirst ? byNameToGetContact(name) : nullptr;
  if (!contact) contact = byPhoneNumberAndLabelToGetContact(digits, label);
  if (!contact) contact = byPhoneNumberAndNameToGetContact(name, digits);
  if (!contact && label == kUnknownPhoneLabel) contact = byPhoneNumberlToGetContact(digits, label);
  if (!contact) return std::nullopt;

  const PhoneEntryList entries = getPhoneNumberAndPhoneLabelArray(contact);
  // Both start as "", which is the answer when the person has no numbers, or has several and none
  // fits both digits and label. nullopt is thus kept apart from "person found, entry not settled".
  std::optional<std::string> foundDigits = std::string(), foundLabel = std::string();
  // A single number is taken without comparing it. A person found by name whose only number is 111
  // answers "111" even when the card says 222. With several numbers, digits and label must both
  // fit.
  if (entries.size() == 1) {
    foundDigits = getPhoneNumberFromDic(entries.front());
    foundLabel = getPhoneLabelFromDic(entries.front());
  } else {
    for (const PhoneEntry& entry : entries) {
      if (HasDigits(entry, digits) && HasLabel(entry, label)) {
        foundDigits = getPhoneNumberFromDic(entry);
        foundLabel = getPhoneLabelFromDic(entry);
        break;
      }
    }
  }
  return phoneOrLabel ? foundDigits : foundLabel;
}

bool addPhone(const ContactRef& contact, const std::string& phone) {
  if (!contact) return false;
  // A fresh list is filled and moved over the old one, so all earlier numbers and their labels go.
  // The phone text is stored as given, without reduction to digits.
  platform::MultiStringValue phones;
  phones.add(phone, platform::kABPersonPhoneMainLabel);
  contact->record()->phones = std::move(phones);
  return true;
}

bool removeSelfFromAddressBook(const ContactRef& contact, std::string* /*error*/) {
  if (!contact) return false;
  const auto book = platform::SharedAddressBook();
  // The save runs only after a successful removal, so a failed removal writes nothing. NO does not
  // tell which of the two steps failed.
  return book->removeRecord(contact->record()) && book->save();
}

}  // namespace ContactData
}  // namespace kit
