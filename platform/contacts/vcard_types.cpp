/*
 * Maps labels and messaging services to their vCard spellings and back. Labels go out as TYPE
 * values and services as URI schemes, through two fixed tables and a few rules for what the tables
 * lack. Both mappings lose detail, since several labels or services can share one spelling, so
 * LabelForLine prefers an exact label carried on the line. The percent functions code user names
 * byte by byte.
 */
#include "platform/contacts/vcard_types.h"

#include <cctype>

#include "platform/contacts/labels.h"

namespace platform::vcard {
namespace {

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

struct PhoneType {
  const char* label;
  std::vector<std::string> types;
};

// Mobile and iPhone labels both write "cell", so the type alone can't tell them apart on reading.
// The table is built once, on the first call.
const std::vector<PhoneType>& PhoneTypes() {
  static const std::vector<PhoneType> table = {
      {kABPersonPhoneMobileLabel, {"cell"}},     {kABPersonPhoneIPhoneLabel, {"cell"}},
      {kABPersonPhoneMainLabel, {"voice"}},      {kABPersonPhoneHomeFAXLabel, {"home", "fax"}},
      {kABPersonPhoneWorkFAXLabel, {"work", "fax"}}, {kABPersonPhoneOtherFAXLabel, {"fax"}},
      {kABPersonPhonePagerLabel, {"pager"}},     {kABHomeLabel, {"home"}},
      {kABWorkLabel, {"work"}},
  };
  return table;
}

struct Scheme {
  const char* service;
  const char* scheme;
};

// Services in the order a scheme reads back: the first service of a scheme wins.
constexpr Scheme kSchemes[] = {
    {kABPersonInstantMessageServiceQQ, "x-qq"},
    {kABPersonInstantMessageServiceMSN, "msnim"},
    {kABPersonInstantMessageServiceGoogleTalk, "xmpp"},
    {"Jabber", "xmpp"},
    {"Skype", "skype"},
};

}  // namespace

// Labels are matched exactly, letter case included. Fax, pager and the other phone labels have
// types only when kind is kPhone.
std::vector<std::string> TypesForLabel(ValueKind kind, std::string_view label) {
  if (kind == ValueKind::kPhone) {
    for (const PhoneType& p : PhoneTypes()) {
      if (label == p.label) return p.types;
    }
    return {};
  }
  if (label == kABHomeLabel) return {"home"};
  if (label == kABWorkLabel) return {"work"};
  return {};
}

std::string LabelForLine(ValueKind kind, const ContentLine& line) {
  const std::vector<std::string> exact = line.parameterValues("X-CARD-LABEL");
  // An X-CARD-LABEL that is present but empty still counts, and gives an empty label.
  if (!exact.empty()) return exact.front();
  const bool home = line.hasType("home");
  const bool work = line.hasType("work");
  if (kind == ValueKind::kPhone) {
    // The narrower types are tested before plain home and work: "home,fax" has to read as home
    // fax, and "work,cell" reads as mobile. Where home and work are both given, home wins.
    if (line.hasType("fax")) {
      return home ? kABPersonPhoneHomeFAXLabel : work ? kABPersonPhoneWorkFAXLabel : kABPersonPhoneOtherFAXLabel;
    }
    if (line.hasType("pager")) return kABPersonPhonePagerLabel;
    if (line.hasType("iphone")) return kABPersonPhoneIPhoneLabel;
    if (line.hasType("cell") || line.hasType("mobile")) return kABPersonPhoneMobileLabel;
    if (line.hasType("main")) return kABPersonPhoneMainLabel;
  }
  if (home) return kABHomeLabel;
  if (work) return kABWorkLabel;
  return kind == ValueKind::kUrl ? kABPersonHomePageLabel : kABOtherLabel;
}

std::string SchemeForService(std::string_view service) {
  for (const Scheme& s : kSchemes) {
    if (Lower(service) == Lower(s.service)) return s.scheme;
  }
  // A service outside the table gets a scheme made of its lower-case letters and digits: "My Chat
  // 2" becomes "x-mychat2". A name with neither falls back to "x-im".
  std::string scheme = "x-";
  for (const char c : Lower(service)) {
    if (std::isalnum(static_cast<unsigned char>(c))) scheme += c;
  }
  return scheme.size() > 2 ? scheme : "x-im";
}

std::string ServiceForScheme(std::string_view scheme) {
  for (const Scheme& s : kSchemes) {
    // Only the argument is lowered, as the table's schemes are already in lower case. An unknown
    // scheme comes back unchanged, including its "x-" prefix.
    if (Lower(scheme) == s.scheme) return s.service;
  }
  return std::string(scheme);
}

std::string PercentEncode(std::string_view text) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char ch : text) {
    // Unsigned, so that c >> 4 stays within 0 to 15 as an index. Multi-byte characters are coded
    // one byte at a time: C3 A9 becomes %C3%A9.
    const auto c = static_cast<unsigned char>(ch);
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~' || c == '@' || c == '+') {
      out += ch;
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

std::string PercentDecode(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    // A percent sign without two hex digits after it stays as text, and std::stoi never sees input
    // it would throw on. Decoding is a single pass: "%2541" gives "%41", not "A".
    if (text[i] == '%' && i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
        std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
      out += static_cast<char>(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace platform::vcard
