/*
 * Copies the editor's lists into plain texts and then fills a new person record from that copy.
 * All filtering happens while copying: prompts, empty texts and items of an unexpected class are
 * dropped there, so the building half adds what it finds without further checks. The order of the
 * lists is kept in the record.
 */
#include "kit/cardmodel/contact_snapshot.h"

#include "kit/card_data_resource.h"
#include "kit/global_resource.h"
#include "kit/kit_resources.h"
#include "platform/foundation/image_codec.h"

namespace kit {
namespace {

// The text when it is a value: set, not empty and no prompt.
std::optional<std::string> SnapshotText(const OptionalText& text) {
  // The emptiness test comes first because the prompt test dereferences the text.
  if (!IsNonEmpty(text) || cardDataResource::shareInstance()->isStringPrompt(*text)) return std::nullopt;
  return text;
}

std::string Label(const baseItem& item) { return item.itemLabel().value_or(""); }

template <class T>
const T* As(const std::shared_ptr<baseItem>& item) {
  // Null for an item of another class and for a null item alike. The pointer is borrowed and lives
  // only as long as the list holds the item.
  return dynamic_cast<const T*>(item.get());
}

// The labelled values of a list of commonItems.
std::vector<ContactSnapshot::Labelled> CommonValues(const std::vector<std::shared_ptr<baseItem>>& list) {
  std::vector<ContactSnapshot::Labelled> out;
  for (const auto& item : list) {
    const auto* common = As<commonItem>(item);
    if (!common) continue;
    // A skipped item leaves no gap, so positions in the result need not be those in the list.
    if (auto value = SnapshotText(common->strItemValue())) out.push_back({*value, Label(*common)});
  }
  return out;
}

}  // namespace

ContactSnapshot TakeContactSnapshot(const CategoryLists& lists) {
  ContactSnapshot s;
  // Only the first name item counts; front() needs the list to be non-empty.
  if (!lists[kCategoryName].empty()) {
    if (const auto* name = As<nameItem>(lists[kCategoryName].front())) s.familyName = SnapshotText(name->strName);
  }
  s.avatar = globalFunction::loadRecognizeImage("defaultavatar");
  // Depends on the list having items, not on their text: a list holding just a prompt yields an
  // empty note, while an empty list leaves the record's note untouched.
  s.hasNoteList = !lists[kCategoryNote].empty();
  for (const auto& item : lists[kCategoryNote]) {
    // Texts are joined with no separator: "a" and "b" become "ab". Company names and titles below
    // are joined the same way.
    if (const auto* note = As<commonItem>(item)) s.note += SnapshotText(note->strItemValue()).value_or("");
  }
  for (const auto& item : lists[kCategoryCompany]) {
    if (const auto* company = As<companyItem>(item)) s.organization += SnapshotText(company->companyName).value_or("");
  }
  // Titles are read from company items too, but only from those in the title list; the title of an
  // item in the company list is not used here. Streets and post codes are split between their
  // lists in the same way.
  for (const auto& item : lists[kCategoryTitle]) {
    if (const auto* company = As<companyItem>(item)) s.jobTitle += SnapshotText(company->title).value_or("");
  }
  for (const auto& item : lists[kCategoryAddress]) {
    const auto* address = As<fullAddressItem>(item);
    if (!address) continue;
    if (auto street = SnapshotText(address->strStreet)) s.streets.push_back({*street, Label(*address)});
  }
  const auto resource = globalResource::shareInstance();
  for (const auto& item : lists[kCategoryZip]) {
    const auto* address = As<fullAddressItem>(item);
    if (!address) continue;
    if (auto zip = SnapshotText(address->strPostCode)) {
      // A street keeps the item's own label, while a post code's label goes through the shared
      // table first.
      s.postCodes.push_back({*zip, resource->getCommonRefStringSection(Label(*address), 3)});
    }
  }
  s.phones = CommonValues(lists[kCategoryPhone]);
  s.mails = CommonValues(lists[kCategoryEmail]);
  s.webs = CommonValues(lists[kCategoryWeb]);
  for (const auto& item : lists[kCategoryIM]) {
    const auto* im = As<TovanIMItem>(item);
    if (!im) continue;
    if (auto user = SnapshotText(im->strItemValue())) s.accounts.push_back({Label(*im), *user, im->IMIndex() == 3});
  }
  return s;
}

std::shared_ptr<platform::PersonRecord> BuildContactRecord(const ContactSnapshot& s) {
  auto person = std::make_shared<platform::PersonRecord>();
  if (s.familyName) person->lastName = *s.familyName;
  // Encoded here rather than while copying, so the PNG work falls on the thread that builds the
  // record.
  if (s.avatar) person->imageData = platform::EncodePng(s.avatar.get());
  if (s.hasNoteList) person->note = s.note;
  person->organization = s.organization;
  person->jobTitle = s.jobTitle;
  // Streets and post codes are never merged into one address: two streets and one post code give
  // three addresses, each with a single field set.
  for (const auto& street : s.streets) {
    platform::PostalAddress address;
    address.street = street.value;
    person->addresses.add(address, street.label);
  }
  for (const auto& zip : s.postCodes) {
    platform::PostalAddress address;
    address.zip = zip.value;
    person->addresses.add(address, zip.label);
  }
  for (const auto& phone : s.phones) person->phones.add(phone.value, phone.label);
  for (const auto& mail : s.mails) person->emails.add(mail.value, mail.label);
  for (const auto& web : s.webs) person->urls.add(web.value, web.label);
  for (const auto& account : s.accounts) {
    // A reference, so that add() changes the person's own list and not a copy.
    auto& list = account.socialProfile ? person->socialProfiles : person->instantMessages;
    list.add(platform::ServiceAccount{account.service, account.username}, account.service);
  }
  return person;
}

}  // namespace kit
