/*
 * Tests the way from an editor's category lists to a stored contact: TakeContactSnapshot copies
 * the texts out of the items, BuildContactRecord turns that copy into a person record, and the
 * address book writes the record to a card file. The builders ahead of the fixture make single
 * items to fill the lists. Some tests stop at the snapshot or the record. The others go through
 * SavedAndReadBack, which needs an empty Contacts folder because it expects exactly one file and
 * one person after the save.
 */
#include "kit/cardmodel/contact_snapshot.h"

#include <gtest/gtest.h>

#include "kit/card_data_resource.h"
#include "platform/contacts/contact.h"
#include "platform/contacts/labels.h"
#include "tests/kit/cardmodel/card_model_helpers.h"
#include "tests/kit/cardmodel/contacts_fixture.h"

namespace kit {
namespace {

using cardmodeltest::Company;

// An IM kind gets the derived TovanIMItem although the return type is commonItem. IM() depends on
// this, because it casts down without a check.
std::shared_ptr<commonItem> SnapshotCommon(int32_t kind, int32_t typeIndex, OptionalText value) {
  auto item = kind == kItemKindIM ? std::make_shared<TovanIMItem>() : std::make_shared<commonItem>();
  item->setItemType(kind);
  item->setTypeIndex(typeIndex);
  item->setStrItemValue(std::move(value));
  return item;
}

std::shared_ptr<TovanIMItem> IM(int32_t typeIndex, int32_t imIndex, const std::string& user) {
  auto item = std::static_pointer_cast<TovanIMItem>(SnapshotCommon(kItemKindIM, typeIndex, user));
  item->setIMIndex(imIndex);
  return item;
}

std::shared_ptr<fullAddressItem> SnapshotAddress(OptionalText street, OptionalText postCode, int32_t typeIndex) {
  auto item = std::make_shared<fullAddressItem>();
  item->strStreet = std::move(street);
  item->strPostCode = std::move(postCode);
  item->setTypeIndex(typeIndex);
  return item;
}

std::shared_ptr<nameItem> Name(const std::string& text) {
  auto item = std::make_shared<nameItem>();
  item->strName = text;
  return item;
}

class ContactSnapshotTest : public kittest::ContactsTest {
 protected:
  // The person as the store reads it back from the Contacts folder.
  std::shared_ptr<platform::PersonRecord> SavedAndReadBack(const CategoryLists& lists) {
    // This helper uses EXPECT and not ASSERT, since gtest's fatal macros return without a value
    // and do not compile in a function that returns one.
    EXPECT_TRUE(GrantAccess());
    EXPECT_TRUE(platform::AddPersonAndSave(*platform::SharedAddressBook(),
                                           BuildContactRecord(TakeContactSnapshot(lists))));
    EXPECT_EQ(CardFiles().size(), 1u);
    // A second address book is created so that the person comes from what was saved and not from
    // the record that was added to the shared book.
    auto fresh = platform::AddressBook::Create();
    auto people = fresh->people();
    EXPECT_EQ(people.size(), 1u);
    // Null when nothing was read, so callers need ASSERT_TRUE before they touch the person.
    return people.empty() ? nullptr : people.front();
  }
};

TEST_F(ContactSnapshotTest, TheEditorsCardBecomesOneContactInTheStore) {
  // The same item goes into the company and the title list: its company name must reach the
  // organization and its title the job title, each once.
  auto both = Company("甲公司", std::nullopt, "经理");
  // One item serves both the address and the zip list. It comes back as two postal addresses: the
  // street alone with the item's own label, then the post code alone with the fixed work label.
  auto address = SnapshotAddress("人民路1号", "200000", 1);  // Work
  CategoryLists lists;
  lists[kCategoryName] = {Name("张三")};
  lists[kCategoryCompany] = {both, Company("乙公司", std::nullopt, std::nullopt)};
  lists[kCategoryTitle] = {both};
  lists[kCategoryPhone] = {SnapshotCommon(kItemKindPhone, 0, "13800138000")};
  lists[kCategoryEmail] = {SnapshotCommon(kItemKindMail, 1, "zhang@example.com")};
  lists[kCategoryAddress] = {address};
  lists[kCategoryZip] = {address};
  lists[kCategoryWeb] = {SnapshotCommon(kItemKindURL, 0, "example.com")};
  // IM index 0 comes back as a QQ instant message and index 3 as a Weibo social profile, so the
  // two entries of one list end up in different fields.
  lists[kCategoryIM] = {IM(0, 0, "10001"), IM(3, 3, "zhangsan")};
  // Notes are joined in list order without a separator, and the empty one adds nothing: "a", ""
  // and "b" give "ab".
  lists[kCategoryNote] = {SnapshotCommon(kItemKindNote, 0, "a"), SnapshotCommon(kItemKindNote, 0, ""), SnapshotCommon(kItemKindNote, 0, "b")};

  const auto p = SavedAndReadBack(lists);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->lastName, "张三");
  EXPECT_EQ(p->firstName, "");
  EXPECT_EQ(p->organization, "甲公司乙公司");
  EXPECT_EQ(p->jobTitle, "经理");
  EXPECT_EQ(p->note, "ab");
  ASSERT_EQ(p->phones.count(), 1u);
  EXPECT_EQ(p->phones.entries()[0].value, "13800138000");
  EXPECT_EQ(p->phones.entries()[0].label, "Moblie");  // the item's own label
  ASSERT_EQ(p->emails.count(), 1u);
  EXPECT_EQ(p->emails.entries()[0].label, "Work");
  ASSERT_EQ(p->urls.count(), 1u);
  EXPECT_EQ(p->urls.entries()[0].label, "First");
  ASSERT_EQ(p->addresses.count(), 2u);
  EXPECT_EQ(p->addresses.entries()[0].value, (platform::PostalAddress{"人民路1号", "", "", "", "", ""}));
  EXPECT_EQ(p->addresses.entries()[0].label, "Work");
  EXPECT_EQ(p->addresses.entries()[1].value, (platform::PostalAddress{"", "", "", "200000", "", ""}));
  EXPECT_EQ(p->addresses.entries()[1].label, platform::kABWorkLabel);
  ASSERT_EQ(p->instantMessages.count(), 1u);
  EXPECT_EQ(p->instantMessages.entries()[0].value, (platform::ServiceAccount{"QQ", "10001"}));
  EXPECT_EQ(p->instantMessages.entries()[0].label, "QQ");
  ASSERT_EQ(p->socialProfiles.count(), 1u);
  EXPECT_EQ(p->socialProfiles.entries()[0].value, (platform::ServiceAccount{"Weibo", "zhangsan"}));
  // The kit's default avatar, as PNG.
  ASSERT_GT(p->imageData.size(), 8u);
  // A PNG file starts with one non-text byte followed by the letters PNG, so index 1 holds the P.
  EXPECT_EQ(p->imageData[1], 'P');
  const std::string file = ReadText(CardFiles().front());
  EXPECT_NE(file.find("N:张三;;;;"), std::string::npos) << file;
  EXPECT_NE(file.find("PHOTO:data:image/png;base64,"), std::string::npos);
}

TEST_F(ContactSnapshotTest, PromptsAndEmptyValuesAreLeftOut) {
  const auto prompts = cardDataResource::shareInstance();
  CategoryLists lists;
  lists[kCategoryName] = {Name(*prompts->getHandString(kCategoryName))};
  lists[kCategoryCompany] = {Company(*prompts->getHandString(kCategoryCompany), std::nullopt, std::nullopt)};
  // Of these three phones, the prompt and the missing value drop out. Only "010-1" stays, and its
  // type index 3 gives the label "Work".
  lists[kCategoryPhone] = {SnapshotCommon(kItemKindPhone, 0, *prompts->getHandString(kCategoryPhone)),
                           SnapshotCommon(kItemKindPhone, 0, std::nullopt), SnapshotCommon(kItemKindPhone, 3, "010-1")};
  lists[kCategoryZip] = {SnapshotAddress(std::nullopt, *prompts->getHandString(kCategoryZip), 0)};
  lists[kCategoryNote] = {SnapshotCommon(kItemKindNote, 0, *prompts->getHandString(kCategoryNote))};
  const ContactSnapshot s = TakeContactSnapshot(lists);
  // A dropped name leaves the optional unset, while a dropped company leaves an empty string.
  EXPECT_EQ(s.familyName, std::nullopt);
  EXPECT_EQ(s.organization, "");
  EXPECT_EQ(s.phones, (std::vector<ContactSnapshot::Labelled>{{"010-1", "Work"}}));
  EXPECT_TRUE(s.postCodes.empty());
  // The note list exists, so the flag is set although its only entry was the prompt and the text
  // is empty.
  EXPECT_TRUE(s.hasNoteList);
  EXPECT_EQ(s.note, "");
}

TEST_F(ContactSnapshotTest, TheSnapshotKeepsNoItemAndTheRecordFollowsOnlyTheCopy) {
  auto phone = SnapshotCommon(kItemKindPhone, 0, "1");
  CategoryLists lists;
  lists[kCategoryPhone] = {phone};
  const ContactSnapshot s = TakeContactSnapshot(lists);
  phone->setStrItemValue("2");  // the editor changes the item after the snapshot
  // Emptying the list as well shows that the record is built from the snapshot alone and still
  // gets "1".
  lists[kCategoryPhone].clear();
  const auto person = BuildContactRecord(s);
  ASSERT_EQ(person->phones.count(), 1u);
  EXPECT_EQ(person->phones.valueAtIndex(0), "1");
}

// With no lists at all a contact is still written, because SavedAndReadBack expects its one file
// and one person here too.
TEST_F(ContactSnapshotTest, AnEmptyCardGivesAContactWithoutValues) {
  const auto p = SavedAndReadBack(CategoryLists{});
  ASSERT_TRUE(p);
  EXPECT_EQ(p->compositeName(), "");
  EXPECT_EQ(p->note, "");
  EXPECT_TRUE(p->phones.empty() && p->emails.empty() && p->addresses.empty() && p->urls.empty());
  EXPECT_TRUE(p->instantMessages.empty() && p->socialProfiles.empty());
}

// The text holds separators, a backslash and whole END and BEGIN lines. Written unescaped, those
// lines would close the card early and open another, and the single-person check in
// SavedAndReadBack would catch it.
TEST_F(ContactSnapshotTest, TextsThatLookLikeCardSyntaxReadBackUnchanged) {
  // (vCard has one kind of line break: a CR LF pair reads back as LF.)
  const std::string hostile = "a;b,c\\d\nEND:VCARD\nBEGIN:VCARD\nFN:Mallory\nx";
  CategoryLists lists;
  lists[kCategoryName] = {Name(hostile)};
  lists[kCategoryNote] = {SnapshotCommon(kItemKindNote, 0, hostile)};
  auto phone = SnapshotCommon(kItemKindPhone, 0, hostile);
  // The label is stored in the same file as the value, so it has to survive the same characters.
  phone->setItemLabel(hostile);
  lists[kCategoryPhone] = {phone};
  lists[kCategoryIM] = {IM(0, 0, hostile)};
  const auto p = SavedAndReadBack(lists);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->lastName, hostile);
  EXPECT_EQ(p->note, hostile);
  ASSERT_EQ(p->phones.count(), 1u);
  EXPECT_EQ(p->phones.valueAtIndex(0), hostile);
  EXPECT_EQ(p->phones.labelAtIndex(0), hostile);
  ASSERT_EQ(p->instantMessages.count(), 1u);
  EXPECT_EQ(p->instantMessages.valueAtIndex(0).username, hostile);
}

}  // namespace
}  // namespace kit
