// The address book: the people of the user's contacts, kept as vCard 4.0
// files in <home>/Contacts, one file per person (a file of several cards
// written by another program stays one file).
//
// Changes (adding, removing, editing a person's record) stay in memory until
// save(), which writes each changed file atomically and removes the files of
// removed people; revert() drops them. A file that does not parse is skipped
// with a debug line and never rewritten or deleted.
//
// Access: the status starts not determined; the first request grants access
// and the grant is remembered under the home, unless the environment variable
// CARD_CONTACTS_ACCESS=denied refuses every request. Without access the book
// shows nobody and refuses changes. Methods are safe from any thread.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/contacts/person_record.h"

namespace platform {

enum class ABAuthorizationStatus { kNotDetermined = 0, kRestricted = 1, kDenied = 2, kAuthorized = 3 };

class AddressBook {
 public:
  // A book over the current home's Contacts folder, read when first used
  // with access.
  static std::shared_ptr<AddressBook> Create();

  static ABAuthorizationStatus authorizationStatus();
  // Asks for access; `completion` always runs on another thread, never the
  // caller's, with whether access is granted.
  static void requestAccess(std::function<void(bool granted)> completion);

  // <home>/Contacts (not created).
  static std::filesystem::path ContactsDirectory();

  // Everyone in the book, ordered by composite name, then by record id.
  std::vector<std::shared_ptr<PersonRecord>> people();
  size_t personCount();
  // nullptr when nobody has that id.
  std::shared_ptr<PersonRecord> personWithRecordID(ABRecordID id);

  // Adds a person (who gets a record id); false without access or when the
  // person is already in the book.
  bool addRecord(const std::shared_ptr<PersonRecord>& person, std::string* error = nullptr);
  // Removes a person of the book; false without access or for a stranger.
  bool removeRecord(const std::shared_ptr<PersonRecord>& person, std::string* error = nullptr);

  bool hasUnsavedChanges();
  // Writes the changes. False, with a reason, without access or when a file
  // cannot be written; what could not be written stays unsaved.
  bool save(std::string* error = nullptr);
  // Drops unsaved changes and reads the folder again.
  void revert();

  // Test hook: runs on the saving thread at the start of every save(), before
  // the book is locked; it may block to hold the write, and answering false
  // fails the save as an unwritable folder would (nothing is written). An
  // empty hook removes it. Safe from any thread.
  using SaveHook = std::function<bool()>;
  static void SetSaveHookForTesting(SaveHook hook);

 private:
  AddressBook() = default;
  struct Entry {
    std::shared_ptr<PersonRecord> person;
    std::filesystem::path file;  // empty until first saved
    std::string savedText;       // the person's card as last read or written
  };
  bool EnsureLoaded();  // REQUIRES: mu_ held. False without access.
  void Load();          // REQUIRES: mu_ held.
  ABRecordID IdFor(const std::string& key);

  std::mutex mu_;
  bool loaded_ = false;
  std::vector<Entry> entries_;
  std::vector<std::filesystem::path> removedFiles_;  // files whose people were all removed
  std::vector<std::filesystem::path> touchedFiles_;  // files that lost a person and keep others
  std::map<std::string, ABRecordID> idsByKey_;
  ABRecordID nextId_ = 1;
};

}  // namespace platform
