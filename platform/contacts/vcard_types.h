// How labels and services meet vCard: the TYPE values a label is written
// with, the label a card's TYPE values read as, and the URI schemes of
// messaging services.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/contacts/vcard_text.h"

namespace platform::vcard {

enum class ValueKind { kPhone, kEmail, kUrl, kAddress, kAccount };

// The TYPE values (lower case) written for `label` on a value of `kind`;
// empty for labels without a vCard type (Other, a user's own label).
std::vector<std::string> TypesForLabel(ValueKind kind, std::string_view label);

// The label of a value read from `line`: its X-CARD-LABEL when present, else
// the standard label its TYPE values map to.
std::string LabelForLine(ValueKind kind, const ContentLine& line);

// The URI scheme written for a messaging service ("xmpp" for GoogleTalk),
// and the service a scheme reads as when a card names none.
std::string SchemeForService(std::string_view service);
std::string ServiceForScheme(std::string_view scheme);

// Percent-encoding of user names inside messaging URIs.
std::string PercentEncode(std::string_view text);
std::string PercentDecode(std::string_view text);

}  // namespace platform::vcard
