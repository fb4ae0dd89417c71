/*
 * Checks how a contact's shown name is put together and how a person is saved as a file in the
 * home's Contacts folder. The fixture obtains access before each test, and the tests then work on
 * the shared book of the current home. A save that works leaves one file and no unsaved changes,
 * while a failed one leaves neither the file nor the person. A static hook can fail or hold back
 * the write.
 */
#include "platform/contacts/contact.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <thread>

#include "platform/contacts/labels.h"
#include "tests/platform/held_contacts_write.h"
#include "tests/platform/temp_home_fixture.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

class ContactTest : public testsupport::TempHomeTest {
 protected:
  ContactTest() : TempHomeTest("contact_test") {}
  void SetUp() override {
    TempHomeTest::SetUp();
    ::unsetenv("CARD_CONTACTS_ACCESS");
    // The answer comes through a callback, so wait for it before any test touches the book.
    std::promise<bool> answer;
    AddressBook::requestAccess([&](bool granted) { answer.set_value(granted); });
    ASSERT_TRUE(answer.get_future().get());
  }
  void TearDown() override {
    // The hook is static and would otherwise act on the next test's saves.
    AddressBook::SetSaveHookForTesting(nullptr);
    TempHomeTest::TearDown();
  }
  size_t FileCount() const {
    std::error_code ec;
    size_t n = 0;
    // A missing folder sets the error code instead of throwing, so the count is then 0.
    for (auto it = fs::directory_iterator(home_ / "Contacts", ec); !ec && it != fs::directory_iterator(); ++it) ++n;
    return n;
  }
  static std::shared_ptr<PersonRecord> Person() {
    auto p = std::make_shared<PersonRecord>();
    p->lastName = "张";
    p->phones.add("13800138000", kABPersonPhoneMobileLabel);
    return p;
  }
};

// The parts are joined by spaces as prefix, first name, nickname, last name, suffix. The
// organisation is used only when none of them is set.
TEST_F(ContactTest, DisplayNameJoinsTheNamePartsElseTheOrganisation) {
  struct Case {
    PersonRecord person;
    const char* expected;
  };
  auto make = [](auto fill) {
    PersonRecord p;
    fill(p);
    return p;
  };
  const Case kCases[] = {
      {make([](PersonRecord& p) {
         p.prefix = "Dr";
         p.firstName = "San";
         p.nickname = "Sunny";
         p.lastName = "Zhang";
         p.suffix = "Jr";
         p.middleName = "M";  // not part of the shown name
         p.organization = "Acme";
       }),
       "Dr San Sunny Zhang Jr"},
      {make([](PersonRecord& p) {
         p.firstName = "三";
         p.lastName = "张";
       }),
       "三 张"},
      {make([](PersonRecord& p) { p.nickname = "Cee"; }), "Cee"},
      {make([](PersonRecord& p) { p.organization = "Acme"; }), "Acme"},
      {PersonRecord{}, ""},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(Contact::WithRecord(std::make_shared<PersonRecord>(c.person))->displayName(), c.expected);
  }
  EXPECT_EQ(Contact::WithRecord(nullptr), nullptr);
}

TEST_F(ContactTest, TheSharedBookIsKeptPerHome) {
  const auto book = SharedAddressBook();
  EXPECT_EQ(SharedAddressBook(), book);
  SetHomeDirectory(home_ / "other");
  // The first book is still held here, so a new one cannot reuse its address and look the same.
  EXPECT_NE(SharedAddressBook(), book);
}

TEST_F(ContactTest, AddAndSaveWritesOneFile) {
  const auto person = Person();
  ASSERT_TRUE(AddPersonAndSave(*SharedAddressBook(), person));
  EXPECT_EQ(FileCount(), 1u);
  EXPECT_NE(person->recordID(), kABRecordInvalidID);
  EXPECT_FALSE(SharedAddressBook()->hasUnsavedChanges());
}

TEST_F(ContactTest, AFailedSaveLeavesNeitherAFileNorThePerson) {
  // A plain file with this name keeps the folder from being created, so the save has to fail.
  std::ofstream(home_ / "Contacts") << "a plain file where the folder belongs";
  const auto book = SharedAddressBook();
  std::string error;
  EXPECT_FALSE(AddPersonAndSave(*book, Person(), &error));
  EXPECT_FALSE(error.empty());
  // The person is taken out again, so a later save will not write it.
  EXPECT_EQ(book->personCount(), 0u);
  EXPECT_FALSE(book->hasUnsavedChanges());
  EXPECT_TRUE(fs::is_regular_file(home_ / "Contacts"));
}

TEST_F(ContactTest, TheSaveHookFailsAWrite) {
  AddressBook::SetSaveHookForTesting([] { return false; });
  const auto book = SharedAddressBook();
  EXPECT_FALSE(AddPersonAndSave(*book, Person()));
  EXPECT_EQ(book->personCount(), 0u);
  EXPECT_EQ(FileCount(), 0u);
  AddressBook::SetSaveHookForTesting(nullptr);
  // The same book can save again once the hook is cleared.
  EXPECT_TRUE(AddPersonAndSave(*book, Person()));
  EXPECT_EQ(FileCount(), 1u);
}

TEST_F(ContactTest, TheSaveHookHoldsAWriteUntilReleased) {
  testsupport::HeldContactsWrite held;
  held.Hold();
  // The save runs on its own thread because the hook blocks it.
  auto saving = std::async(std::launch::async, [] { return AddPersonAndSave(*SharedAddressBook(), Person()); });
  // Without this wait, the timeout below could merely mean that the save had not begun.
  held.WaitUntilEntered();
  EXPECT_EQ(saving.wait_for(std::chrono::seconds(0)), std::future_status::timeout);
  EXPECT_EQ(FileCount(), 0u);
  held.Release();
  EXPECT_TRUE(saving.get());
  EXPECT_EQ(FileCount(), 1u);
}

}  // namespace
}  // namespace platform
