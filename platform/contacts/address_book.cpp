/*
 * Keeps the contacts in memory as a list of entries, each tying a shared person record to the card
 * file it belongs to and to the card text last read or written. Methods that touch the entries
 * lock mu_ and go through EnsureLoaded, which checks access and reads the folder on first use.
 * Callers edit records directly and the book is not told, so edits are found by writing the card
 * again and comparing it with savedText. Removals are queued by file until save() rewrites or
 * deletes those files.
 */
#include "platform/contacts/address_book.h"

#include <algorithm>
#include <set>

#include "platform/contacts/vcard.h"
#include "platform/foundation/app_home.h"
#include "platform/foundation/atomic_file.h"
#include "platform/foundation/debug_log.h"
#include "platform/foundation/image_codec.h"
#include "platform/foundation/uuid.h"

namespace platform {
namespace {

constexpr size_t kMaxCardFileBytes = 16u << 20;
constexpr char kNoAccess[] = "access to the contacts is not granted";

bool IsCardFile(const std::filesystem::path& path) {
  std::string ext = path.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  return ext == ".vcf" || ext == ".vcard";
}

void SetError(std::string* error, const std::string& text) {
  if (error) *error = text;
}

// The mutex and the slot are function-local statics, built on first use, so static initialisation
// order does not matter to them.
std::mutex& SaveHookMutex() {
  static std::mutex mu;
  return mu;
}

AddressBook::SaveHook& SaveHookSlot() {
  static AddressBook::SaveHook hook;
  return hook;
}

// True when no hook is set or the hook lets the save go on.
bool RunSaveHook() {
  // The hook is copied under the lock and called after it is released, so a hook that blocks does
  // not hold up SetSaveHookForTesting.
  AddressBook::SaveHook hook;
  {
    std::lock_guard<std::mutex> lock(SaveHookMutex());
    hook = SaveHookSlot();
  }
  return !hook || hook();
}

}  // namespace

std::shared_ptr<AddressBook> AddressBook::Create() { return std::shared_ptr<AddressBook>(new AddressBook()); }

std::filesystem::path AddressBook::ContactsDirectory() { return HomeDirectory() / "Contacts"; }

// A key is a file path and the card's position in it, such as "a.vcf#0". The map outlives reloads:
// emplace leaves a known key alone, so a card read again at the same position gets its earlier id,
// and nextId_ moves on only for a new key.
ABRecordID AddressBook::IdFor(const std::string& key) {
  auto [it, added] = idsByKey_.emplace(key, nextId_);
  if (added) ++nextId_;
  return it->second;
}

void AddressBook::Load() {
  // Set before the folder is looked at, so a missing folder counts as a loaded, empty book and is
  // not checked again until revert().
  loaded_ = true;
  entries_.clear();
  removedFiles_.clear();
  touchedFiles_.clear();
  const std::filesystem::path dir = ContactsDirectory();
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec)) {
    if (std::filesystem::exists(dir, ec)) DebugLog("contacts: " + dir.string() + " is not a folder");
    return;
  }
  std::vector<std::filesystem::path> files;
  for (const auto& item : std::filesystem::directory_iterator(dir, ec)) {
    if (item.is_regular_file(ec) && IsCardFile(item.path())) files.push_back(item.path());
  }
  // Directory order is unspecified; sorting makes ids go out in path order.
  std::sort(files.begin(), files.end());
  for (const auto& file : files) {
    std::vector<uint8_t> bytes;
    std::vector<PersonRecord> people;
    // Stands for a failed read; a parse failure replaces it with the parser's own reason.
    std::string reason = "cannot be read or is over 16 MiB";
    if (!ReadFileBytes(file, &bytes, kMaxCardFileBytes) ||
        !ReadVCards(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), &people, &reason)) {
      DebugLog("contacts: skipped " + file.filename().string() + ": " + reason);
      continue;
    }
    for (size_t i = 0; i < people.size(); ++i) {
      auto person = std::make_shared<PersonRecord>(std::move(people[i]));
      person->recordID_ = IdFor(file.string() + "#" + std::to_string(i));
      // savedText is the card as this program writes it, not the file's bytes, so a card laid out
      // differently by another program does not count as changed just because it was loaded.
      entries_.push_back(Entry{person, file, WriteVCard(*person)});
    }
  }
}

// The status is asked for on each call, so a grant given after the book was made takes effect at
// the next use.
bool AddressBook::EnsureLoaded() {
  if (authorizationStatus() != ABAuthorizationStatus::kAuthorized) return false;
  if (!loaded_) Load();
  return true;
}

std::vector<std::shared_ptr<PersonRecord>> AddressBook::people() {
  std::lock_guard<std::mutex> lock(mu_);
  std::vector<std::shared_ptr<PersonRecord>> out;
  if (!EnsureLoaded()) return out;
  for (const Entry& e : entries_) out.push_back(e.person);
  std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
    const std::string na = a->compositeName(), nb = b->compositeName();
    return na != nb ? na < nb : a->recordID() < b->recordID();
  });
  return out;
}

size_t AddressBook::personCount() {
  std::lock_guard<std::mutex> lock(mu_);
  return EnsureLoaded() ? entries_.size() : 0;
}

std::shared_ptr<PersonRecord> AddressBook::personWithRecordID(ABRecordID id) {
  std::lock_guard<std::mutex> lock(mu_);
  if (!EnsureLoaded()) return nullptr;
  for (const Entry& e : entries_) {
    if (e.person->recordID() == id) return e.person;
  }
  return nullptr;
}

bool AddressBook::addRecord(const std::shared_ptr<PersonRecord>& person, std::string* error) {
  std::lock_guard<std::mutex> lock(mu_);
  if (!EnsureLoaded()) return SetError(error, kNoAccess), false;
  if (!person) return SetError(error, "no person"), false;
  for (const Entry& e : entries_) {
    if (e.person == person) return SetError(error, "the person is already in the book"), false;
  }
  // The id is taken straight from the counter because there is no file yet to form a key. The
  // empty file path marks the entry as unsaved until save() picks a name.
  person->recordID_ = nextId_++;
  entries_.push_back(Entry{person, {}, {}});
  return true;
}

bool AddressBook::removeRecord(const std::shared_ptr<PersonRecord>& person, std::string* error) {
  std::lock_guard<std::mutex> lock(mu_);
  if (!EnsureLoaded()) return SetError(error, kNoAccess), false;
  auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.person == person; });
  if (it == entries_.end()) return SetError(error, "the person is not in the book"), false;
  // Copied because erasing the entry destroys its path.
  const std::filesystem::path file = it->file;
  entries_.erase(it);
  if (!file.empty()) {
    // Asked after the erase, so only other people count. With two cards in a file, removing the
    // first person queues a rewrite and removing the second queues a deletion; the file is then in
    // both lists, and save() writes it without cards before deleting it.
    const bool othersStay = std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.file == file; });
    (othersStay ? touchedFiles_ : removedFiles_).push_back(file);
  }
  return true;
}

bool AddressBook::hasUnsavedChanges() {
  std::lock_guard<std::mutex> lock(mu_);
  if (!EnsureLoaded()) return false;
  if (!removedFiles_.empty() || !touchedFiles_.empty()) return true;
  return std::any_of(entries_.begin(), entries_.end(),
                     [](const Entry& e) { return e.file.empty() || WriteVCard(*e.person) != e.savedText; });
}

void AddressBook::SetSaveHookForTesting(SaveHook hook) {
  std::lock_guard<std::mutex> lock(SaveHookMutex());
  SaveHookSlot() = std::move(hook);
}

bool AddressBook::save(std::string* error) {
  if (!RunSaveHook()) return SetError(error, "the contacts cannot be written now"), false;
  std::lock_guard<std::mutex> lock(mu_);
  if (!EnsureLoaded()) return SetError(error, kNoAccess), false;
  const std::filesystem::path dir = ContactsDirectory();
  std::error_code ec;
  // The error code is not read here; the folder check that follows decides, whether the folder is
  // new or was already there.
  std::filesystem::create_directories(dir, ec);
  if (!std::filesystem::is_directory(dir, ec)) {
    return SetError(error, "the contacts folder " + dir.string() + " cannot be made"), false;
  }
  std::filesystem::permissions(dir, std::filesystem::perms::owner_all, ec);

  // A set, so a file that both lost a person and holds an edited one is written once.
  std::set<std::filesystem::path> dirty(touchedFiles_.begin(), touchedFiles_.end());
  for (Entry& e : entries_) {
    if (e.file.empty()) {
      const std::string id = NewLowerUuidString();
      if (e.person->uid.empty()) e.person->uid = "urn:uuid:" + id;
      // savedText stays empty until the write succeeds, so after a failure the next save() sees a
      // difference and tries the same file again.
      e.file = dir / (id + ".vcf");
      dirty.insert(e.file);
    } else if (WriteVCard(*e.person) != e.savedText) {
      dirty.insert(e.file);
    }
  }
  for (const auto& file : dirty) {
    std::string text;
    std::vector<Entry*> written;
    // The file is rebuilt from everyone in it, since writing only the changed person would drop
    // the others' cards.
    for (Entry& e : entries_) {
      if (e.file != file) continue;
      written.push_back(&e);
      text += WriteVCard(*e.person);
    }
    if (!WriteFileAtomically(file.string(), text.data(), text.size(), {0600, false})) {
      return SetError(error, "cannot write " + file.string()), false;
    }
    // Updated file by file after each write, so a later failure leaves the earlier files counted
    // as saved.
    for (Entry* e : written) e->savedText = WriteVCard(*e->person);
    touchedFiles_.erase(std::remove(touchedFiles_.begin(), touchedFiles_.end(), file), touchedFiles_.end());
  }
  while (!removedFiles_.empty()) {
    // A file that is already gone gives false without an error and counts as removed. A path
    // leaves the queue only after this check, so the rest wait for the next save().
    if (!std::filesystem::remove(removedFiles_.back(), ec) && ec) {
      return SetError(error, "cannot remove " + removedFiles_.back().string()), false;
    }
    removedFiles_.pop_back();
  }
  return true;
}

void AddressBook::revert() {
  std::lock_guard<std::mutex> lock(mu_);
  // Loading makes new record objects, so a record handed out before the reload is then a stranger
  // to removeRecord, which compares pointers.
  loaded_ = false;
  EnsureLoaded();
}

}  // namespace platform
