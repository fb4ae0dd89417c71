/*
 * Checks how people and their phone numbers are looked up, read out, changed and removed in an
 * address book that is backed by vCard files. Most tests find a person by display name, take the
 * phone entries from that contact and pass them to helpers that turn a stored number into digits
 * and a stored label into display text. Numbers and labels stay raw in the entries, so a lookup by
 * number expects digits while an entry may still hold hyphens. A phone change stays in memory
 * until the shared book is saved, whereas removing a person deletes the file at once. Files have
 * to be seeded before the book is read.
 */
#include "kit/cardmodel/contact_data.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "platform/contacts/labels.h"
#include "tests/kit/cardmodel/contacts_fixture.h"

namespace kit {
namespace {

using Text = std::optional<std::string>;
namespace CD = ContactData;

class ContactDataTest : public kittest::ContactsTest {
 protected:
  // The base set-up goes first because seeding builds on it, and access is granted once the files
  // are there. The people differ on purpose: Alice has two numbers, Bob has three including a fax
  // with two types, Carol has a nickname and a number with an empty label, and Acme has only an
  // organisation and one number.
  void SetUp() override {
    kittest::ContactsTest::SetUp();
    Seed("alice", {"N:Liddell;Alice;;;", "TEL;TYPE=cell:+1 (2) 3", "TEL;TYPE=iphone:555-0100"});
    Seed("bob", {"N:Stone;Bob;;;", "TEL;TYPE=work:138 0013 8000", "TEL;TYPE=home:139-0000-0000",
                 "TEL;TYPE=fax,home:66"});
    Seed("carol", {"N:Ng;Carol;;;", "NICKNAME:Cee", "TEL;X-CARD-LABEL=\"\":010-6000"});
    Seed("acme", {"ORG:Acme", "TEL;TYPE=main:400 800"});
    ASSERT_TRUE(GrantAccess());
  }

  // Expects the full display name, nickname included: "Carol Cee Ng", not "Carol Ng". It answers
  // nullptr for nobody, and most callers use the result directly, so a changed seed name can crash
  // a test instead of failing it.
  static ContactRef Named(const std::string& name) { return CD::byNameToGetContact(name); }
};

// Texts a lookup answers; nullopt stands for nil.
Text NameOf(const ContactRef& contact) { return contact ? Text(contact->displayName()) : std::nullopt; }
// Turns an entry into its description so that it fits the same text column as the other answers.
// The expected value has to be built through platform::Value as well, or the two texts could
// differ in form.
Text EntryText(const std::optional<PhoneEntry>& entry) {
  return entry ? Text(platform::Value(*entry).description()) : std::nullopt;
}

TEST_F(ContactDataTest, LookupsAndTextHelpersFollowTheirRules) {
  // The answer is a function so that each lookup runs in the loop below and a failure can be
  // reported with its description.
  struct Case {
    const char* what;
    std::function<Text()> answer;
    Text expected;
  };
  // Lookups compare digits on the stored side only: Bob's 138 0013 8000 is found as 13800138000,
  // but a query with hyphens or blanks finds nobody. The search by phone alone looks at a person's
  // first number, so Alice is found by 123 and not by 5550100, while the search with 未知 reaches
  // her second number under any label.
  const Case kCases[] = {
      {"digits of a dialled text", [] { return CD::getPhoneNumberFomat("+1 (2) 3"); }, "123"},
      {"a text without digits", [] { return CD::getPhoneNumberFomat("abc"); }, ""},
      {"the empty text", [] { return CD::getPhoneNumberFomat(""); }, std::nullopt},
      {"mobile label in Chinese",
       [] { return CD::getPhoneLabelFromDic(CD::getPhoneNumberAndPhoneLabelArray(Named("Alice Liddell")).at(0)); },
       "移动电话"},
      {"the iPhone label unchanged",
       [] { return CD::getPhoneLabelFromDic(CD::getPhoneNumberAndPhoneLabelArray(Named("Alice Liddell")).at(1)); },
       "iPhone"},
      {"home fax label in Chinese",
       [] { return CD::getPhoneLabelFromDic(CD::getPhoneNumberAndPhoneLabelArray(Named("Bob Stone")).at(2)); },
       "住宅传真"},
      {"found by the first number",
       [] { return EntryText(CD::hasContactsExistInAddressBookByPhone("123")); },
       platform::Value(PhoneEntry{{kPhoneNameDicDefine, "Alice Liddell"},
                                  {kPhoneNumberDicDefine, "123"},
                                  {kPhoneLabelDicDefine, "移动电话"}})
           .description()},
      {"never by the second number", [] { return EntryText(CD::hasContactsExistInAddressBookByPhone("5550100")); },
       std::nullopt},
      {"never for a text with hyphens",
       [] { return EntryText(CD::hasContactsExistInAddressBookByPhone("138-0013-8000")); }, std::nullopt},
      {"never for a text with blanks",
       [] { return EntryText(CD::hasContactsExistInAddressBookByPhone("138 0013 8000")); }, std::nullopt},
      {"number and label", [] { return NameOf(CD::byPhoneNumberAndLabelToGetContact("13900000000", "住宅")); },
       "Bob Stone"},
      {"number with another label", [] { return NameOf(CD::byPhoneNumberAndLabelToGetContact("13900000000", "工作")); },
       std::nullopt},
      {"name and number", [] { return NameOf(CD::byPhoneNumberAndNameToGetContact("Carol Cee Ng", "0106000")); },
       "Carol Cee Ng"},
      {"any label with 未知", [] { return NameOf(CD::byPhoneNumberlToGetContact("5550100", "未知")); },
       "Alice Liddell"},
      {"another label than 未知", [] { return NameOf(CD::byPhoneNumberlToGetContact("5550100", "工作")); },
       std::nullopt},
      {"name of the number's person", [] { return CD::getContactsNameByPhoneNumberAndLabel("400800", "主要"); },
       "Acme"},
      {"found by name, single number, other digits: its digits",
       [] { return CD::equalContactByAddressBookContacts("Acme", "999", "住宅", true, true); }, "400800"},
      {"found by name, single number: its label",
       [] { return CD::equalContactByAddressBookContacts("Acme", "999", "住宅", false, true); }, "主要"},
      {"found by name, two numbers, none matching",
       [] { return CD::equalContactByAddressBookContacts("Bob Stone", "1", "工作", true, true); }, ""},
      {"found by name, the matching one of several",
       [] { return CD::equalContactByAddressBookContacts("Bob Stone", "13800138000", "工作", false, true); }, "工作"},
      {"number first, then 未知",
       [] { return CD::equalContactByAddressBookContacts("x", "5550100", "未知", true, false); }, ""},
      {"nobody", [] { return CD::equalContactByAddressBookContacts("x", "1", "工作", true, true); }, std::nullopt},
      {"prefix without case", [] { return Text(CD::searchResult("Zhang San", "zh") ? "YES" : "NO"); }, "YES"},
      {"query longer than the text", [] { return Text(CD::searchResult("Zh", "Zhang") ? "YES" : "NO"); }, "NO"},
      {"a CJK character", [] { return Text(CD::doesStringContain("张三", "三") ? "YES" : "NO"); }, "YES"},
      {"no such character", [] { return Text(CD::doesStringContain("张三", "李") ? "YES" : "NO"); }, "NO"},
      {"empty text contains nothing", [] { return Text(CD::doesStringContain("", "a") ? "YES" : "NO"); }, "NO"},
  };
  // In equalContactByAddressBookContacts the fourth argument chooses digits (true) or label
  // (false). Found by name, Acme's single number is answered even though 999 differs, but Bob has
  // several and "1" matches none, so the answer is an empty text. Nil is kept for the case where
  // nobody is found, so callers must not treat the two alike.
  for (const Case& c : kCases) EXPECT_EQ(c.answer(), c.expected) << c.what;
}

TEST_F(ContactDataTest, EntriesCarryDisplayNameNumberAndLabelAsStored) {
  const auto all = CD::contactsArray();
  ASSERT_EQ(all.size(), 4u);
  EXPECT_EQ(all[0]->displayName(), "Acme");  // the organisation when nameless

  const PhoneEntryList alice = CD::getPhoneNumberAndPhoneLabelArray(Named("Alice Liddell"));
  ASSERT_EQ(alice.size(), 2u);
  // The entry keeps the number as typed and the label as the address book constant. The entry from
  // the search by phone differs: it carries the digits 123 and the translated label 移动电话.
  EXPECT_EQ(alice[0], (PhoneEntry{{kPhoneNameDicDefine, "Alice Liddell"},
                                  {kPhoneNumberDicDefine, "+1 (2) 3"},
                                  {kPhoneLabelDicDefine, platform::kABPersonPhoneMobileLabel}}));
  // A number stored without a label: the entry has no label key.
  const PhoneEntryList carol = CD::getPhoneNumberAndPhoneLabelArray(Named("Carol Cee Ng"));
  ASSERT_EQ(carol.size(), 1u);
  EXPECT_EQ(carol[0].count(kPhoneLabelDicDefine), 0u);
  // The helper strips the hyphen on reading, so 010-6000 in the entry becomes 0106000.
  EXPECT_EQ(CD::getPhoneNumberFromDic(carol[0]), "0106000");
  EXPECT_EQ(CD::getPhoneLabelFromDic(carol[0]), std::nullopt);
  EXPECT_EQ(CD::getPhoneNameFromDic(carol[0]), "Carol Cee Ng");
  EXPECT_TRUE(CD::getPhoneNumberAndPhoneLabelArray(nullptr).empty());
}

TEST_F(ContactDataTest, EntryByPositionUsesTheCompositeNameAndRefusesOutsidePositions) {
  const auto record = Named("Bob Stone")->record();
  // The position counts from 0, so 1 is Bob's home number. The answer is still a list, with one
  // entry for a valid position and none otherwise.
  const PhoneEntryList second = CD::getPhoneNumberAndPhoneLabelArrayFromABRecodID(record, 1);
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(second[0], (PhoneEntry{{kPhoneNameDicDefine, record->compositeName()},
                                   {kPhoneNumberDicDefine, "139-0000-0000"},
                                   {kPhoneLabelDicDefine, platform::kABHomeLabel}}));
  // Tests below the first position, one past the last of Bob's three numbers, and a value beyond
  // 32 bits. The low 32 bits of 1 << 40 are all zero, so a position cut down to 32 bits would
  // become 0 and wrongly answer the first number.
  for (const int64_t outside : {int64_t{-1}, int64_t{3}, int64_t{1} << 40}) {
    EXPECT_TRUE(CD::getPhoneNumberAndPhoneLabelArrayFromABRecodID(record, outside).empty()) << outside;
  }
  EXPECT_TRUE(CD::getPhoneNumberAndPhoneLabelArrayFromABRecodID(nullptr, 0).empty());

  // A nameless person's number keeps its number and label.
  auto nameless = std::make_shared<platform::PersonRecord>();
  nameless->phones.add("1", platform::kABOtherLabel);
  // Three keys means that the name key is present even though the person has no name.
  EXPECT_EQ(CD::getPhoneNumberAndPhoneLabelArrayFromABRecodID(nameless, 0).at(0).size(), 3u);
}

TEST_F(ContactDataTest, AddPhoneReachesTheFileOnlyWhenTheBookIsSaved) {
  const ContactRef bob = Named("Bob Stone");
  ASSERT_EQ(bob->record()->phones.count(), 3u);
  ASSERT_TRUE(CD::addPhone(bob, "010-1234"));
  // addPhone replaces the whole list: Bob's three numbers give way to the new one, labelled as
  // main. The count of 3 checked beforehand makes that visible.
  ASSERT_EQ(bob->record()->phones.count(), 1u);
  EXPECT_EQ(bob->record()->phones.labelAtIndex(0), platform::kABPersonPhoneMainLabel);
  // The record in memory has already changed here, but the file has not. Without a save the new
  // number would exist only in this process.
  EXPECT_EQ(ReadText(Contacts() / "bob.vcf").find("010-1234"), std::string::npos);

  ASSERT_TRUE(platform::SharedAddressBook()->save());
  const std::string saved = ReadText(Contacts() / "bob.vcf");
  EXPECT_NE(saved.find("010-1234"), std::string::npos);
  // The save writes the replaced list, so the old numbers are gone from the file too and cannot be
  // read back from it.
  EXPECT_EQ(saved.find("139-0000-0000"), std::string::npos);
  EXPECT_FALSE(CD::addPhone(nullptr, "1"));
}

TEST_F(ContactDataTest, RemovingAPersonRemovesTheFile) {
  ASSERT_TRUE(std::filesystem::exists(Contacts() / "carol.vcf"));
  std::string unused;
  // No save is called between this and the check of the file: removal takes effect on disk by
  // itself, unlike addPhone.
  EXPECT_TRUE(CD::removeSelfFromAddressBook(Named("Carol Cee Ng"), &unused));
  EXPECT_FALSE(std::filesystem::exists(Contacts() / "carol.vcf"));
  EXPECT_EQ(CD::contactsArray().size(), 3u);
  EXPECT_EQ(Named("Carol Cee Ng"), nullptr);
  // Somebody no longer in the book cannot be removed again.
  const auto stranger = platform::Contact::WithRecord(std::make_shared<platform::PersonRecord>());
  // The record was made outside the book, so there is nothing to remove and the answer is false.
  // Passing nullptr for the message text is allowed.
  EXPECT_FALSE(CD::removeSelfFromAddressBook(stranger, nullptr));
  EXPECT_FALSE(CD::removeSelfFromAddressBook(nullptr, nullptr));
}

// Derives from ContactsTest directly, so nobody is seeded and access is left to each test to grant
// or deny.
class EmptyContactDataTest : public kittest::ContactsTest {};

TEST_F(EmptyContactDataTest, AnEmptyFolderHasNobodyAndEveryLookupAnswersNil) {
  std::filesystem::create_directories(Contacts());
  // Access must really be granted here, or the empty answers below could come from a refusal
  // instead of an empty folder.
  ASSERT_TRUE(GrantAccess());
  EXPECT_TRUE(CD::contactsArray().empty());
  EXPECT_EQ(CD::hasContactsExistInAddressBookByPhone("123"), std::nullopt);
  EXPECT_EQ(CD::byNameToGetContact(""), nullptr);
  EXPECT_EQ(CD::byPhoneNumberAndLabelToGetContact("123", "移动电话"), nullptr);
  EXPECT_EQ(CD::byPhoneNumberAndNameToGetContact("", "123"), nullptr);
  EXPECT_EQ(CD::byPhoneNumberlToGetContact("123", "未知"), nullptr);
  EXPECT_EQ(CD::getContactsNameByPhoneNumberAndLabel("123", "移动电话"), std::nullopt);
  // Nil and not an empty text, even with 未知 as the label, because no person was found by name or
  // number.
  EXPECT_EQ(CD::equalContactByAddressBookContacts("", "123", "未知", true, true), std::nullopt);
}

TEST_F(EmptyContactDataTest, WithoutAccessTheBookShowsNobody) {
  // Somebody is seeded so that the empty book can only be the result of the denied access.
  Seed("alice", {"N:Liddell;Alice;;;", "TEL;TYPE=cell:123"});
  ::setenv("CARD_CONTACTS_ACCESS", "denied", 1);
  EXPECT_TRUE(CD::contactsArray().empty());
  EXPECT_EQ(CD::byNameToGetContact("Alice Liddell"), nullptr);
}

}  // namespace
}  // namespace kit
