/*
 * Hands out one shared address book per home, replaced when the home changes, and builds a
 * contact's display name from its record. Adding a person for good is an add followed by a save,
 * with the add undone if the save fails.
 */
#include "platform/contacts/contact.h"

#include <mutex>

#include "platform/foundation/app_home.h"

namespace platform {

std::shared_ptr<AddressBook> SharedAddressBook() {
  static std::mutex mu;
  static std::shared_ptr<AddressBook> book;
  static uint64_t bookHome = 0;
  std::lock_guard<std::mutex> lock(mu);
  const uint64_t home = HomeGeneration();
  // Callers still holding the earlier book keep it alive; only new calls get the new one.
  if (!book || home != bookHome) {
    book = AddressBook::Create();
    bookHome = home;
  }
  return book;
}

bool AddPersonAndSave(AddressBook& book, const std::shared_ptr<PersonRecord>& person, std::string* error) {
  if (!book.addRecord(person, error)) return false;
  if (book.save(error)) return true;
  // Called without the error pointer, so the reason given by save() is not overwritten.
  book.removeRecord(person);
  return false;
}

std::shared_ptr<Contact> Contact::WithRecord(std::shared_ptr<PersonRecord> record) {
  if (!record) return nullptr;
  return std::shared_ptr<Contact>(new Contact(std::move(record)));
}

std::string Contact::displayName() const {
  const PersonRecord& p = *record_;
  std::string out;
  for (const std::string* part : {&p.prefix, &p.firstName, &p.nickname, &p.lastName, &p.suffix}) {
    if (part->empty()) continue;
    if (!out.empty()) out += ' ';
    out += *part;
  }
  return out.empty() ? p.organization : out;
}

}  // namespace platform
