// The card editor's contact export in two halves that never share an item:
// TakeContactSnapshot copies the texts and labels of the editor's ten
// category lists on the main thread; BuildContactRecord turns the copy into
// a new address-book person on any thread.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/cardmodel/card_items.h"
#include "platform/contacts/person_record.h"
#include "platform/foundation/image.h"

namespace kit {

// The editor's category lists, at their ItemCategory positions.
using CategoryLists = std::array<std::vector<std::shared_ptr<baseItem>>, 10>;

struct ContactSnapshot {
  struct Labelled {
    std::string value;
    std::string label;
    bool operator==(const Labelled&) const = default;
  };
  struct Account {
    std::string service;
    std::string username;
    bool socialProfile = false;  // IMIndex 3
    bool operator==(const Account&) const = default;
  };

  std::optional<std::string> familyName;  // the first name item's strName
  platform::ImageRef avatar;              // nullptr: no image
  bool hasNoteList = false;               // the note list has items
  std::string note;                       // the notes' texts joined
  std::string organization;               // the company names joined
  std::string jobTitle;                   // the titles joined
  std::vector<Labelled> streets, postCodes, phones, mails, webs;
  std::vector<Account> accounts;
};

// Copies what the contact is made of. A text that is missing, empty or
// still the hand-entry prompt (cardDataResource::isStringPrompt) counts as
// none and is left out (for the name: no family name). Labels are each
// item's itemLabel ("" when nil); a post code's label is the address book's
// label of that title (getCommonRefString section 3). The avatar is the kit
// image "defaultavatar". Main thread (it reads the kit's shared tables).
ContactSnapshot TakeContactSnapshot(const CategoryLists& lists);

// A new person of the snapshot: family name, image (PNG), note, organisation,
// job title, addresses (streets, then post codes as ZIP), phones, e-mails,
// web addresses, messaging accounts and social profiles, each account under
// its service as label. Safe on any thread.
std::shared_ptr<platform::PersonRecord> BuildContactRecord(const ContactSnapshot& snapshot);

}  // namespace kit
