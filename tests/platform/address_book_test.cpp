/*
 * Runs the address book against a temporary home folder, where contacts are vCard files in
 * Contacts. A book is read from the files when it is created, changed in memory and written back
 * only by save, so the tests compare the files before and after that call. Access must be granted
 * before a book accepts changes, which the second fixture does for the tests that need it. The
 * later tests cover files the book did not write itself and a folder that cannot be written.
 */
#include "platform/contacts/address_book.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>
#include <thread>

#include "platform/contacts/labels.h"
#include "platform/contacts/vcard.h"
#include "platform/foundation/debug_log.h"
#include "tests/platform/temp_home_fixture.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the CR LF line ends for exact comparisons. A file that cannot be opened reads
// as an empty string.
std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteText(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  // The stream is a temporary, so the file is flushed and closed before the function returns.
  std::ofstream(path, std::ios::binary) << text;
}

// The error code keeps a missing folder from throwing; it gives an empty list instead. Directory
// order is unspecified, hence the sort.
std::vector<fs::path> FilesIn(const fs::path& dir) {
  std::vector<fs::path> out;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir, ec)) out.push_back(e.path());
  std::sort(out.begin(), out.end());
  return out;
}

// Asks for access and waits for the answer; reports the answering thread.
bool RequestAccess(std::thread::id* answeredOn = nullptr) {
  std::promise<std::pair<bool, std::thread::id>> answer;
  // The callback may use the local promise by reference because get() below blocks until the
  // answer has been set. A callback that is never called would hang the test here.
  AddressBook::requestAccess([&](bool granted) { answer.set_value({granted, std::this_thread::get_id()}); });
  const auto [granted, thread] = answer.get_future().get();
  if (answeredOn) *answeredOn = thread;
  return granted;
}

std::shared_ptr<PersonRecord> Person(const std::string& last, const std::string& first) {
  auto p = std::make_shared<PersonRecord>();
  p->lastName = last;
  p->firstName = first;
  p->phones.add("13800138000", kABPersonPhoneMobileLabel);
  return p;
}

// The access setting lives in the process environment, so it is cleared both before and after a
// test; otherwise a "denied" could reach the next one.
class AddressBookTest : public testsupport::TempHomeTest {
 protected:
  AddressBookTest() : TempHomeTest("address_book_test") {}
  void SetUp() override {
    TempHomeTest::SetUp();
    ::unsetenv("CARD_CONTACTS_ACCESS");
  }
  void TearDown() override {
    ::unsetenv("CARD_CONTACTS_ACCESS");
    TempHomeTest::TearDown();
  }
  fs::path Contacts() const { return home_ / "Contacts"; }
};

TEST_F(AddressBookTest, FirstRequestGrantsOnAnotherThreadAndIsRemembered) {
  EXPECT_EQ(AddressBook::authorizationStatus(), ABAuthorizationStatus::kNotDetermined);
  std::thread::id answeredOn;
  EXPECT_TRUE(RequestAccess(&answeredOn));
  EXPECT_NE(answeredOn, std::this_thread::get_id());
  EXPECT_EQ(AddressBook::authorizationStatus(), ABAuthorizationStatus::kAuthorized);
  // The second request is answered from the remembered decision, yet still on another thread and
  // not inside the call.
  EXPECT_TRUE(RequestAccess(&answeredOn));
  EXPECT_NE(answeredOn, std::this_thread::get_id());
}

TEST_F(AddressBookTest, DeniedSettingRefusesEveryRequestAndEveryChange) {
  ::setenv("CARD_CONTACTS_ACCESS", "denied", 1);
  EXPECT_EQ(AddressBook::authorizationStatus(), ABAuthorizationStatus::kDenied);
  std::thread::id answeredOn;
  EXPECT_FALSE(RequestAccess(&answeredOn));
  EXPECT_NE(answeredOn, std::this_thread::get_id());
  EXPECT_FALSE(RequestAccess());
  EXPECT_EQ(AddressBook::authorizationStatus(), ABAuthorizationStatus::kDenied);
  // A book can be created without access; adding and saving are what get refused. The last check
  // shows that not even the folder was made.
  auto book = AddressBook::Create();
  std::string error;
  EXPECT_FALSE(book->addRecord(Person("张", "三"), &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(book->save());
  EXPECT_FALSE(fs::exists(Contacts()));
}

class GrantedAddressBookTest : public AddressBookTest {
 protected:
  void SetUp() override {
    AddressBookTest::SetUp();
    // A fatal failure in SetUp keeps the test body from running, so the tests below can rely on
    // access.
    ASSERT_TRUE(RequestAccess());
  }
};

TEST_F(GrantedAddressBookTest, FilesChangeOnlyOnSave) {
  auto book = AddressBook::Create();
  auto person = Person("张", "三");
  ASSERT_TRUE(book->addRecord(person));
  // The record gets its ID when it is added, before any save, and adding the same object again is
  // refused.
  EXPECT_NE(person->recordID(), kABRecordInvalidID);
  EXPECT_FALSE(book->addRecord(person));
  EXPECT_TRUE(book->hasUnsavedChanges());
  EXPECT_TRUE(FilesIn(Contacts()).empty());

  ASSERT_TRUE(book->save());
  EXPECT_FALSE(book->hasUnsavedChanges());
  const auto files = FilesIn(Contacts());
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files[0].extension(), ".vcf");
  // The comparison comes after the save, when the record has its uid, so the file must hold the
  // person exactly as it now is in memory.
  EXPECT_EQ(ReadText(files[0]), WriteVCard(*person));
  EXPECT_FALSE(person->uid.empty());

  // A second book knows only what is on disk, so this checks the written file and not the first
  // book's memory.
  auto reread = AddressBook::Create();
  ASSERT_EQ(reread->personCount(), 1u);
  EXPECT_EQ(reread->people()[0]->compositeName(), "张三");
  EXPECT_EQ(reread->people()[0]->phones.labelAtIndex(0), kABPersonPhoneMobileLabel);

  // The change is made on the shared record without telling the book, which must notice it by
  // itself.
  person->note = "edited";
  EXPECT_TRUE(book->hasUnsavedChanges());
  EXPECT_EQ(ReadText(files[0]).find("edited"), std::string::npos);
  ASSERT_TRUE(book->save());
  EXPECT_NE(ReadText(files[0]).find("NOTE:edited"), std::string::npos);

  ASSERT_TRUE(book->removeRecord(person));
  EXPECT_EQ(book->personCount(), 0u);
  // Removal takes the person out of the list at once, but the file stays until the next save.
  EXPECT_TRUE(fs::exists(files[0]));
  ASSERT_TRUE(book->save());
  EXPECT_TRUE(FilesIn(Contacts()).empty());
}

TEST_F(GrantedAddressBookTest, RevertDropsUnsavedChanges) {
  auto book = AddressBook::Create();
  auto kept = Person("Smith", "John");
  ASSERT_TRUE(book->addRecord(kept));
  ASSERT_TRUE(book->save());
  ASSERT_TRUE(book->addRecord(Person("王", "伟")));
  // The added person may sort before or after John Smith, so the saved one is picked by name.
  // Revert then has both an unsaved addition and an unsaved removal to undo.
  ASSERT_TRUE(book->removeRecord(book->people()[0]->compositeName() == "John Smith" ? book->people()[0]
                                                                                    : book->people()[1]));
  book->revert();
  EXPECT_FALSE(book->hasUnsavedChanges());
  ASSERT_EQ(book->personCount(), 1u);
  EXPECT_EQ(book->people()[0]->compositeName(), "John Smith");
  EXPECT_EQ(book->personWithRecordID(book->people()[0]->recordID()), book->people()[0]);
  EXPECT_EQ(book->personWithRecordID(9999), nullptr);
}

TEST_F(GrantedAddressBookTest, PeopleAreOrderedByName) {
  auto book = AddressBook::Create();
  for (const auto& [last, first] : std::vector<std::pair<std::string, std::string>>{
           {"Young", "Zoe"}, {"Baker", "Amy"}, {"张", "三"}, {"Baker", "Amy"}}) {
    ASSERT_TRUE(book->addRecord(Person(last, first)));
  }
  const auto people = book->people();
  ASSERT_EQ(people.size(), 4u);
  EXPECT_EQ(people[0]->compositeName(), "Amy Baker");
  EXPECT_EQ(people[1]->compositeName(), "Amy Baker");
  // Equal names are ordered by record ID, which keeps the list the same from call to call.
  EXPECT_LT(people[0]->recordID(), people[1]->recordID());
  EXPECT_EQ(people[2]->compositeName(), "Zoe Young");
  EXPECT_EQ(people[3]->compositeName(), "张三");
  EXPECT_EQ(book->people(), people);
}

TEST_F(GrantedAddressBookTest, UnparseableFilesAreSkippedAndNeverTouched) {
  const std::string broken = "BEGIN:VCARD\r\nN:broken;;;;\r\n";  // no END
  WriteText(Contacts() / "broken.vcf", broken);
  WriteText(Contacts() / "notes.txt", "not a card");
  // Emptied first so that the message found below must come from this book's reading of the
  // folder.
  ClearDebugLog();
  auto book = AddressBook::Create();
  EXPECT_EQ(book->personCount(), 0u);
  EXPECT_TRUE(DebugLogContains("skipped broken.vcf"));
  ASSERT_TRUE(book->addRecord(Person("张", "三")));
  ASSERT_TRUE(book->save());
  EXPECT_EQ(ReadText(Contacts() / "broken.vcf"), broken);
  // The two files written above and the new card; the unreadable one is left byte for byte as it
  // was.
  EXPECT_EQ(FilesIn(Contacts()).size(), 3u);
}

TEST_F(GrantedAddressBookTest, RewriteKeepsUnknownPropertiesAndOtherPeopleOfTheFile) {
  // Two people share one file. One carries a property the book has no field for, which has to
  // survive a rewrite caused by another change.
  const std::string desktop =
      "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Smith;John;;;\r\nX-CUSTOM;X-P=1:kept\r\nEND:VCARD\r\n"
      "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Doe;Jane;;;\r\nTEL;TYPE=CELL:555\r\nEND:VCARD\r\n";
  WriteText(Contacts() / "export.vcf", desktop);
  auto book = AddressBook::Create();
  ASSERT_EQ(book->personCount(), 2u);
  EXPECT_FALSE(book->hasUnsavedChanges());
  ASSERT_TRUE(book->save());
  EXPECT_EQ(ReadText(Contacts() / "export.vcf"), desktop);  // nothing changed, nothing written

  auto people = book->people();
  // Jane Doe sorts before John Smith. The references point into this local list, so removing Jane
  // from the book does not invalidate them.
  auto& jane = people[0];
  auto& john = people[1];
  ASSERT_EQ(john->compositeName(), "John Smith");
  john->note = "met at the fair";
  ASSERT_TRUE(book->removeRecord(jane));
  ASSERT_TRUE(book->save());
  const std::string rewritten = ReadText(Contacts() / "export.vcf");
  EXPECT_NE(rewritten.find("X-CUSTOM;X-P=1:kept\r\n"), std::string::npos);
  EXPECT_NE(rewritten.find("NOTE:met at the fair"), std::string::npos);
  // The changed file is written out as version 4.0 although it was read as 3.0, whereas the save
  // without changes above left the old text alone.
  EXPECT_NE(rewritten.find("VERSION:4.0"), std::string::npos);
  EXPECT_EQ(rewritten.find("Jane"), std::string::npos);
  EXPECT_EQ(FilesIn(Contacts()).size(), 1u);  // no temporary left behind
}

TEST_F(GrantedAddressBookTest, SaveThatCannotWriteAnswersFalse) {
  // With a file in place of the folder, nothing can be created under that path.
  WriteText(Contacts(), "a plain file where the folder belongs");
  ClearDebugLog();
  auto book = AddressBook::Create();
  EXPECT_EQ(book->personCount(), 0u);
  ASSERT_TRUE(book->addRecord(Person("张", "三")));
  std::string error;
  EXPECT_FALSE(book->save(&error));
  EXPECT_FALSE(error.empty());
  // A failed save keeps the changes pending, so a later save can still write them.
  EXPECT_TRUE(book->hasUnsavedChanges());
  EXPECT_EQ(ReadText(Contacts()), "a plain file where the folder belongs");
}

}  // namespace
}  // namespace platform
