// ContactData: lookups of people in the address book by phone number, phone
// label and name; a person's phone numbers as phone entries; numbers reduced
// to their digits and standard phone labels in Chinese; a single main number
// for a person; removing a person. Class operations only, so a namespace.
//
//   contactsArray                          everyone, as contacts
//   getPhoneNumberAndPhoneLabelArray...    phone entries of a person
//   getPhone{Number,Name,Label}FromDic     reading an entry
//   getPhoneNumberFomat, doesStringContain, searchResult   text helpers
//   hasContactsExist... equalContact...    lookups (first match wins)
//   addPhone, removeSelfFromAddressBook    changes
//
// Everything works on the shared address book of the current home and asks
// for no access: without access the book shows nobody. Nothing is cached;
// every lookup reads the people again. Main thread.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/contacts/contact.h"
#include "platform/foundation/value.h"

namespace kit {

// A phone entry: up to three texts under these keys, filled in this order;
// a missing value ends the entry (a number without a label has no label key).
inline constexpr char kPhoneNameDicDefine[] = "KPhoneNameDicDefine";
inline constexpr char kPhoneNumberDicDefine[] = "KPhoneNumberDicDefine";
inline constexpr char kPhoneLabelDicDefine[] = "KPhoneLabelDicDefine";
using PhoneEntry = platform::ValueDictionary;
using PhoneEntryList = std::vector<PhoneEntry>;

using ContactRef = std::shared_ptr<platform::Contact>;

// The label text the lookups treat as "any label" (byPhoneNumberlToGetContact).
inline constexpr char kUnknownPhoneLabel[] = "未知";

namespace ContactData {

// Every person of the shared book as a contact, in the book's order.
std::vector<ContactRef> contactsArray();

// One entry per phone number of the contact's person, in order: the display
// name, the number and the label as stored. Empty for none or a null contact.
PhoneEntryList getPhoneNumberAndPhoneLabelArray(const ContactRef& contact);
// The entry of the number at position `index` of the record's phone list,
// named by the record's composite name, as a list of one; empty for a null
// record or a position outside the list (negative included).
PhoneEntryList getPhoneNumberAndPhoneLabelArrayFromABRecodID(const std::shared_ptr<platform::PersonRecord>& record,
                                                             int64_t index);

// The entry's number by getPhoneNumberFomat; its name; its label translated
// to Chinese for the standard phone labels, other labels unchanged. nullopt
// when the entry lacks the value.
std::optional<std::string> getPhoneNumberFromDic(const PhoneEntry& entry);
std::optional<std::string> getPhoneNameFromDic(const PhoneEntry& entry);
std::optional<std::string> getPhoneLabelFromDic(const PhoneEntry& entry);

// The digits 0-9 of the text in order ("" when it has none); nullopt for a
// missing or empty text.
std::optional<std::string> getPhoneNumberFomat(const std::optional<std::string>& text);
// YES when some character (UTF-8 code point) of `text` equals `character`;
// NO for a missing or empty text.
bool doesStringContain(const std::optional<std::string>& text, const std::string& character);
// YES when `text` begins with `query`, letters compared without case.
bool searchResult(const std::string& text, const std::string& query);

// The first person whose first phone entry has exactly these digits, as a new
// entry of the display name, the digits and the translated label; nullopt
// when nobody matches.
std::optional<PhoneEntry> hasContactsExistInAddressBookByPhone(const std::string& digits);
// The first contact with an entry of these digits and this translated label.
ContactRef byPhoneNumberAndLabelToGetContact(const std::string& digits, const std::string& label);
// The first contact of this display name with an entry of these digits.
ContactRef byPhoneNumberAndNameToGetContact(const std::string& name, const std::string& digits);
// The first contact of this display name.
ContactRef byNameToGetContact(const std::string& name);
// With the label "未知", the first contact with an entry of these digits;
// with any other label, nullptr.
ContactRef byPhoneNumberlToGetContact(const std::string& digits, const std::string& label);
// The display name of byPhoneNumberAndLabelToGetContact's contact.
std::optional<std::string> getContactsNameByPhoneNumberAndLabel(const std::string& digits, const std::string& label);
// Matches a card's name, number and label against the book and answers the
// matched person's digits (phoneOrLabel YES) or translated label (NO); the
// name is tried first when nameFirst is YES. nullopt when nobody matches.
std::optional<std::string> equalContactByAddressBookContacts(const std::string& name, const std::string& digits,
                                                             const std::string& label, bool phoneOrLabel,
                                                             bool nameFirst);

// Replaces the person's numbers by the single `phone` under the main label.
// The book is not saved. NO for a null contact.
bool addPhone(const ContactRef& contact, const std::string& phone);
// Removes the person from the shared book and saves it; the result of the
// save, NO when the removal failed. `error` (may be null) is not written.
bool removeSelfFromAddressBook(const ContactRef& contact, std::string* error);

}  // namespace ContactData
}  // namespace kit
