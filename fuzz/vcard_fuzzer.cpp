// vCard files through the contact store: the text is read as cards, each
// person written back and read again, and the file is read by an address book
// over a home of its own, changed, saved and read back.
//
// Besides "never crash": a person written and read again writes the same card
// text (writing and reading agree), and a save never loses a person.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/scratch_folder.h"
#include "platform/contacts/address_book.h"
#include "platform/contacts/vcard.h"
#include "platform/foundation/app_home.h"

namespace {

void CheckWriteReadAgrees(const platform::PersonRecord& person) {
  const std::string card = platform::WriteVCard(person);
  std::vector<platform::PersonRecord> again;
  std::string error;
  if (!platform::ReadVCards(card, &again, &error) || again.size() != 1) std::abort();
  if (platform::WriteVCard(again[0]) != card) std::abort();
  again[0].compositeName();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  platform::SetHomeDirectory(fuzz::MakeScratchFolder("vcard_fuzz"));
  std::promise<bool> granted;
  platform::AddressBook::requestAccess([&granted](bool ok) { granted.set_value(ok); });
  if (!granted.get_future().get()) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<platform::PersonRecord> people;
  std::string error;
  const bool read = platform::ReadVCards(text, &people, &error);
  if (!read && error.empty()) std::abort();  // a refusal always says why
  for (const platform::PersonRecord& p : people) CheckWriteReadAgrees(p);

  // The same text as a file of the store.
  const std::filesystem::path folder = platform::AddressBook::ContactsDirectory();
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  std::filesystem::create_directories(folder);
  FILE* f = std::fopen((folder / "card.vcf").c_str(), "wb");
  if (f == nullptr) std::abort();
  if (size > 0 && std::fwrite(data, 1, size, f) != size) std::abort();
  std::fclose(f);
  std::shared_ptr<platform::AddressBook> book = platform::AddressBook::Create();
  const std::vector<std::shared_ptr<platform::PersonRecord>> inBook = book->people();
  if (inBook.size() != (read ? people.size() : 0)) std::abort();
  if (inBook.empty()) return 0;
  inBook[0]->note += "\n(checked)";
  if (!book->save(&error)) std::abort();
  book->revert();
  if (book->personCount() != inBook.size()) std::abort();
  return 0;
}
