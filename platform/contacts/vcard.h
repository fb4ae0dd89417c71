// vCard 4.0 reading and writing of address-book people.
//
// Written cards are UTF-8 with CRLF line ends, escaped and folded at 75
// octets. Each labelled value carries the vCard TYPE its label maps to, and
// its exact label in an X-CARD-LABEL parameter, so that desktop programs see
// the usual types and the store reads back the label it wrote. Cards of other
// programs (vCard 3.0 and 4.0, and the old bare type parameters) read with
// labels mapped from their TYPE. Properties the store does not read are kept
// in the person's otherProperties and written back unchanged.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/contacts/person_record.h"

namespace platform {

// Reads every card of `text`. False, with a reason in *error, when the text
// is not UTF-8 or not a sequence of BEGIN:VCARD .. END:VCARD blocks.
bool ReadVCards(std::string_view text, std::vector<PersonRecord>* people, std::string* error);

// One card for `person`, ending with CRLF.
std::string WriteVCard(const PersonRecord& person);

}  // namespace platform
