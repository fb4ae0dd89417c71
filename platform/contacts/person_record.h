// A person of the address book: name parts, organisation, note, image and
// labelled multi-values. Records are plain values until added to a book,
// which gives them a record identifier.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/contacts/multi_value.h"

namespace platform {

using ABRecordID = int32_t;
inline constexpr ABRecordID kABRecordInvalidID = -1;

class PersonRecord {
 public:
  std::string firstName;   // given name
  std::string middleName;
  std::string lastName;    // family name
  std::string prefix;
  std::string suffix;
  std::string nickname;
  std::string organization;
  std::string department;
  std::string jobTitle;
  std::string note;
  std::vector<uint8_t> imageData;  // JPEG or PNG bytes; empty for none

  MultiStringValue phones;
  MultiStringValue emails;
  MultiStringValue urls;
  MultiAddressValue addresses;
  MultiAccountValue instantMessages;
  MultiAccountValue socialProfiles;

  // The card's unique identifier; the book gives one to a person it saves
  // without one.
  std::string uid;
  // Content lines of the person's card that the store does not read, kept as
  // read (unfolded) and written back unchanged.
  std::vector<std::string> otherProperties;

  // kABRecordInvalidID until the person is added to a book.
  ABRecordID recordID() const { return recordID_; }

  // The name to show: family then given name without a space when either is
  // written in CJK characters, else prefix, given, middle, family name and
  // suffix with spaces; without any name part the organisation; else "".
  std::string compositeName() const;

 private:
  friend class AddressBook;
  ABRecordID recordID_ = kABRecordInvalidID;
};

}  // namespace platform
