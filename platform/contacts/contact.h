// The contact wrapper over the address book: the process's shared book, one
// object per person with the name to show, and adding a new person for good.
#pragma once

#include <memory>
#include <string>

#include "platform/contacts/address_book.h"
#include "platform/contacts/person_record.h"

namespace platform {

// The address book of the current home, made on first use and kept; when the
// home has changed since (another user, a test), a new one. Safe from any
// thread.
std::shared_ptr<AddressBook> SharedAddressBook();

// Adds `person` to `book` and saves the book, so the person reaches the
// contacts folder. When the save fails the person is taken out again and
// nothing of it stays in the book; false, with a reason in *error.
bool AddPersonAndSave(AddressBook& book, const std::shared_ptr<PersonRecord>& person, std::string* error = nullptr);

// One person of the address book.
class Contact {
 public:
  // nullptr for a null record.
  static std::shared_ptr<Contact> WithRecord(std::shared_ptr<PersonRecord> record);

  // The person's record, shared with the book (never null).
  const std::shared_ptr<PersonRecord>& record() const { return record_; }

  // The name to show: the non-empty prefix, given name, nickname, family
  // name and suffix joined by one blank; without any of them the
  // organisation; else "".
  std::string displayName() const;

 private:
  explicit Contact(std::shared_ptr<PersonRecord> record) : record_(std::move(record)) {}
  std::shared_ptr<PersonRecord> record_;
};

}  // namespace platform
