// Reading vCard texts (4.0 as written here, and the 3.0 and 4.0 cards of
// desktop programs) into address-book people.
#include <cctype>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/contacts/vcard.h"
#include "platform/contacts/vcard_text.h"
#include "platform/contacts/vcard_types.h"
#include "platform/foundation/base64.h"

namespace platform {
namespace {

using vcard::ContentLine;
using vcard::UnescapeText;
using vcard::ValueKind;

// Parts missing at the end read as empty: "Doe;Jane" gives a family and a given name and three
// empty parts. Unescaping must follow the split, or an escaped semicolon would look like a
// separator.
std::string Component(const std::vector<std::string>& parts, size_t index) {
  return index < parts.size() ? UnescapeText(parts[index]) : std::string();
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    // The casts matter because tolower is undefined for negative char values, which UTF-8 bytes
    // can be.
    if (std::tolower(static_cast<unsigned char>(text[i])) != std::tolower(static_cast<unsigned char>(prefix[i]))) {
      return false;
    }
  }
  return true;
}

// The photo's bytes from a data URI or an inline Base64 value; false for a
// reference to elsewhere, which is never fetched.
bool ReadPhoto(const ContentLine& line, std::vector<uint8_t>* out) {
  std::string_view value = line.value;
  if (StartsWithIgnoringCase(value, "data:")) {
    const size_t comma = value.find(',');
    // The part before the comma must name Base64: "data:image/png;base64,AAAA" leaves "AAAA" to
    // decode, while a data URI in another encoding is refused.
    if (comma == std::string_view::npos || value.substr(0, comma).find(";base64") == std::string_view::npos) {
      return false;
    }
    value = value.substr(comma + 1);
  } else {
    bool inline64 = false;
    // Older cards carry the bytes directly and say so with ENCODING=b or ENCODING=BASE64; a value
    // without either is taken as a reference.
    for (const std::string& e : line.parameterValues("ENCODING")) {
      inline64 = inline64 || e == "b" || e == "B" || StartsWithIgnoringCase(e, "base64");
    }
    if (!inline64) return false;
  }
  auto bytes = Base64Decode(value);
  // An empty result is refused too, so the line is kept as read rather than lost.
  if (!bytes || bytes->empty()) return false;
  *out = std::move(*bytes);
  return true;
}

// Fills one person from the lines of one card. Read is called for each parsed line between BEGIN
// and END, then Finish once; the person is not owned and must outlive the reader.
class CardReader {
 public:
  explicit CardReader(PersonRecord* person) : p_(person) {}

  void Read(const std::string& raw, const ContentLine& line) {
    if (!ReadKnown(line)) p_->otherProperties.push_back(raw);
  }

  // Waits for the end of the card because N may come after FN. A formatted name equal to the
  // organisation is not copied, so a company's card keeps its name in the organisation alone.
  void Finish() {
    // A card with a formatted name only keeps it as the family name.
    if (p_->lastName.empty() && p_->firstName.empty() && p_->middleName.empty() && !formattedName_.empty() &&
        formattedName_ != p_->organization) {
      p_->lastName = formattedName_;
    }
  }

 private:
  // Takes the line into the person; false for lines kept as they are.
  bool ReadKnown(const ContentLine& line) {
    const std::string& n = line.name;
    // Dropped instead of kept, because kept lines are written back and the card is written as 4.0
    // whatever version it came in.
    if (n == "VERSION") return true;
    if (n == "FN") return Once(n, [&] { formattedName_ = UnescapeText(line.value); });
    // Taken as it stands, without the unescaping the text properties get.
    if (n == "UID") return Once(n, [&] { p_->uid = line.value; });
    if (n == "N") {
      return Once(n, [&] {
        // The parts come in the order family, given, middle, prefix, suffix.
        const auto parts = vcard::SplitValue(line.value, ';');
        p_->lastName = Component(parts, 0);
        p_->firstName = Component(parts, 1);
        p_->middleName = Component(parts, 2);
        p_->prefix = Component(parts, 3);
        p_->suffix = Component(parts, 4);
      });
    }
    if (n == "NICKNAME") return Once(n, [&] { p_->nickname = UnescapeText(line.value); });
    if (n == "TITLE") return Once(n, [&] { p_->jobTitle = UnescapeText(line.value); });
    if (n == "NOTE") return Once(n, [&] { p_->note = UnescapeText(line.value); });
    if (n == "ORG") {
      return Once(n, [&] {
        const auto parts = vcard::SplitValue(line.value, ';');
        p_->organization = Component(parts, 0);
        p_->department = Component(parts, 1);
      });
    }
    // The order of the tests matters: PHOTO is marked as seen only after its bytes were read. A
    // first photo that is a link is kept as a line, and a later inline one can still become the
    // image.
    if (n == "PHOTO") return !seen_.count(n) && ReadPhoto(line, &p_->imageData) && seen_.insert(n).second;
    if (n == "TEL") {
      std::string number = UnescapeText(line.value);
      // The number may come as a URI: "tel:+1-555-0100" is stored as "+1-555-0100".
      if (StartsWithIgnoringCase(number, "tel:")) number = number.substr(4);
      p_->phones.add(number, vcard::LabelForLine(ValueKind::kPhone, line));
      return true;
    }
    if (n == "EMAIL") {
      p_->emails.add(UnescapeText(line.value), vcard::LabelForLine(ValueKind::kEmail, line));
      return true;
    }
    if (n == "URL") {
      p_->urls.add(UnescapeText(line.value), vcard::LabelForLine(ValueKind::kUrl, line));
      return true;
    }
    if (n == "ADR") {
      const auto parts = vcard::SplitValue(line.value, ';');
      PostalAddress a;
      // The first three parts all go into the street, one per line with empty ones skipped: "Box
      // 5;;1 Main St" becomes "Box 5" and "1 Main St" on two lines.
      for (size_t i : {0, 1, 2}) {
        const std::string part = Component(parts, i);
        if (part.empty()) continue;
        a.street += (a.street.empty() ? "" : "\n") + part;
      }
      a.city = Component(parts, 3);
      a.state = Component(parts, 4);
      a.zip = Component(parts, 5);
      a.country = Component(parts, 6);
      const auto cc = line.parameterValues("CC");
      if (!cc.empty()) a.countryCode = cc.front();
      p_->addresses.add(a, vcard::LabelForLine(ValueKind::kAddress, line));
      return true;
    }
    if (n == "IMPP" || n == "X-IMPP") return ReadAccount(line, true);
    if (n == "SOCIALPROFILE" || n == "X-SOCIALPROFILE") return ReadAccount(line, false);
    return false;
  }

  bool ReadAccount(const ContentLine& line, bool messaging) {
    ServiceAccount account;
    // The service is looked for in SERVICE-TYPE, then X-SERVICE-TYPE, then TYPE for social
    // profiles only; a messaging account falls back on its URI scheme instead.
    std::vector<std::string> service = line.parameterValues("SERVICE-TYPE");
    if (service.empty()) service = line.parameterValues("X-SERVICE-TYPE");
    if (service.empty() && !messaging) service = line.parameterValues("TYPE");
    std::string value = line.value;
    const auto valueType = line.parameterValues("VALUE");
    const bool plainText = !valueType.empty() && StartsWithIgnoringCase(valueType.front(), "text");
    if (messaging) {
      const size_t colon = value.find(':');
      // Split at the first colon: "xmpp:a%40b" has the scheme "xmpp" and the user name "a@b".
      // Decoding follows the split, and a value without a colon is kept whole.
      if (colon != std::string::npos) {
        if (service.empty()) service.push_back(vcard::ServiceForScheme(value.substr(0, colon)));
        value = vcard::PercentDecode(value.substr(colon + 1));
      }
    } else if (plainText) {
      value = UnescapeText(value);
    }
    account.service = service.empty() ? "" : service.front();
    account.username = value;
    std::string label = vcard::LabelForLine(ValueKind::kAccount, line);
    // Without an exact label of its own the account is labelled with its service name, not with
    // the label mapped from TYPE.
    if (line.parameterValues("X-CARD-LABEL").empty()) label = account.service;
    (messaging ? p_->instantMessages : p_->socialProfiles).add(account, label);
    return true;
  }

  // Reads a single-valued property the first time; later ones are kept as read.
  template <class F>
  bool Once(const std::string& name, F read) {
    // A repeated property returns false here, so Read keeps the second line in otherProperties and
    // the first value stands.
    if (!seen_.insert(name).second) return false;
    read();
    return true;
  }

  PersonRecord* p_;
  std::set<std::string> seen_;
  std::string formattedName_;
};

}  // namespace

bool ReadVCards(std::string_view text, std::vector<PersonRecord>* people, std::string* error) {
  auto fail = [&](const std::string& reason) {
    if (error) *error = reason;
    return false;
  };
  // Skips a UTF-8 byte order mark, which would otherwise stick to the first BEGIN and make it text
  // outside a card.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  if (!vcard::IsValidUtf8(text)) return fail("not UTF-8 text");
  // Cards gather here and reach the caller only when the whole text is good, so a failure leaves
  // *people as it was.
  std::vector<PersonRecord> found;
  PersonRecord current;
  // Doubles as the state: set while inside a card, null between cards.
  std::unique_ptr<CardReader> reader;
  for (const std::string& raw : vcard::UnfoldLines(text)) {
    ContentLine line;
    const bool parsed = vcard::ParseContentLine(raw, &line);
    const bool begin = parsed && line.name == "BEGIN" && StartsWithIgnoringCase(line.value, "VCARD");
    const bool end = parsed && line.name == "END" && StartsWithIgnoringCase(line.value, "VCARD");
    if (!reader) {
      if (!begin) return fail("text outside a card: " + raw.substr(0, 40));
      // Reset for each card, since the last one was moved away. The reader keeps this variable's
      // address, and a new reader per card also forgets which properties were seen.
      current = PersonRecord();
      reader = std::make_unique<CardReader>(&current);
    } else if (begin) {
      return fail("a card inside a card");
    } else if (end) {
      // Must come before the move, as it may still set the family name.
      reader->Finish();
      found.push_back(std::move(current));
      reader.reset();
    } else if (parsed) {
      reader->Read(raw, line);
    } else {
      // A line that cannot be parsed is kept within a card, whereas outside one it fails the whole
      // text.
      current.otherProperties.push_back(raw);
    }
  }
  if (reader) return fail("a card without END:VCARD");
  if (found.empty()) return fail("no card");
  *people = std::move(found);
  return true;
}

}  // namespace platform
