// Writing one person as a vCard 4.0 card.
#include <string>
#include <vector>

#include "platform/contacts/vcard.h"
#include "platform/contacts/vcard_text.h"
#include "platform/contacts/vcard_types.h"
#include "platform/foundation/base64.h"
#include "platform/foundation/image_codec.h"

namespace platform {
namespace {

using vcard::EscapeText;
using vcard::ValueKind;

// Collects the card in one string. Its methods all append through Line, so folding and the closing
// CRLF are applied in one place and callers pass unfolded lines without an ending.
class CardWriter {
 public:
  void Line(const std::string& line) { out_ += vcard::FoldLine(line); }

  // Escapes the value itself and writes nothing when it is empty, unlike Labelled, which takes a
  // value already in its final form.
  void Text(const char* name, const std::string& value) {
    if (!value.empty()) Line(std::string(name) + ":" + EscapeText(value));
  }

  // NAME;TYPE=..;X-CARD-LABEL=..<extra>:value
  void Labelled(const char* name, ValueKind kind, const std::string& label, const std::string& extra,
                const std::string& value) {
    // For types home and fax the line starts TEL;TYPE=home,fax;X-CARD-LABEL="...". The extra text
    // must bring its own leading semicolon, since it is appended as it stands.
    std::string line = name;
    const std::vector<std::string> types = vcard::TypesForLabel(kind, label);
    if (!types.empty()) {
      line += ";TYPE=";
      for (size_t i = 0; i < types.size(); ++i) line += (i ? "," : "") + types[i];
    }
    // Written even when empty: without it a reader derives a label from the types.
    line += ";X-CARD-LABEL=" + vcard::QuoteParameter(label);
    Line(line + extra + ":" + value);
  }

  // Moves the text out, so this has to be the last call on the writer.
  std::string take() { return std::move(out_); }

 private:
  std::string out_;
};

// Parts are escaped one by one and joined with bare semicolons, which lets SplitValue find the
// borders again. Empty parts keep their place: A, B and three empty strings give "A;B;;;".
// Pointers avoid copying the strings into the list.
std::string Components(std::initializer_list<const std::string*> parts) {
  std::string out;
  bool first = true;
  for (const std::string* part : parts) {
    if (!first) out += ';';
    out += EscapeText(*part);
    first = false;
  }
  return out;
}

// The type comes from the image bytes themselves; a format other than JPEG or PNG gets the generic
// type.
std::string ImageMediaType(const std::vector<uint8_t>& data) {
  switch (SniffImageFormat(data.data(), data.size())) {
    case ImageFormat::kJpeg: return "image/jpeg";
    case ImageFormat::kPng: return "image/png";
    default: return "application/octet-stream";
  }
}

}  // namespace

std::string WriteVCard(const PersonRecord& p) {
  CardWriter w;
  w.Line("BEGIN:VCARD");
  w.Line("VERSION:4.0");
  if (!p.uid.empty()) w.Line("UID:" + p.uid);
  // Written even when the name is empty, because vCard 4.0 requires an FN property.
  w.Line("FN:" + EscapeText(p.compositeName()));
  w.Line("N:" + Components({&p.lastName, &p.firstName, &p.middleName, &p.prefix, &p.suffix}));
  w.Text("NICKNAME", p.nickname);
  if (!p.organization.empty() || !p.department.empty()) {
    // The semicolon between the two is a component separator and must stay unescaped. A department
    // without an organization gives "ORG:;Sales", so it remains the second component.
    w.Line("ORG:" + EscapeText(p.organization) + (p.department.empty() ? "" : ";" + EscapeText(p.department)));
  }
  w.Text("TITLE", p.jobTitle);
  w.Text("NOTE", p.note);
  if (!p.imageData.empty()) {
    w.Line("PHOTO:data:" + ImageMediaType(p.imageData) + ";base64," + Base64Encode(p.imageData));
  }
  for (const auto& e : p.phones.entries()) w.Labelled("TEL", ValueKind::kPhone, e.label, "", EscapeText(e.value));
  for (const auto& e : p.emails.entries()) w.Labelled("EMAIL", ValueKind::kEmail, e.label, "", EscapeText(e.value));
  for (const auto& e : p.urls.entries()) w.Labelled("URL", ValueKind::kUrl, e.label, "", EscapeText(e.value));
  for (const auto& e : p.addresses.entries()) {
    const PostalAddress& a = e.value;
    const std::string empty;
    const std::string extra = a.countryCode.empty() ? "" : ";CC=" + vcard::QuoteParameter(a.countryCode);
    // ADR has seven components by position. The first two, post office box and extended address,
    // are left empty so that the street lands in third place.
    w.Labelled("ADR", ValueKind::kAddress, e.label, extra,
               Components({&empty, &empty, &a.street, &a.city, &a.state, &a.zip, &a.country}));
  }
  for (const auto& e : p.instantMessages.entries()) {
    // The value needs no EscapeText: PercentEncode already turns commas, semicolons, backslashes
    // and line breaks into %XX. The quoted SERVICE-TYPE keeps the exact service name, which the
    // scheme alone may not give back.
    w.Labelled("IMPP", ValueKind::kAccount, e.label, ";SERVICE-TYPE=" + vcard::QuoteParameter(e.value.service),
               vcard::SchemeForService(e.value.service) + ":" + vcard::PercentEncode(e.value.username));
  }
  for (const auto& e : p.socialProfiles.entries()) {
    w.Labelled("SOCIALPROFILE", ValueKind::kAccount, e.label,
               ";SERVICE-TYPE=" + vcard::QuoteParameter(e.value.service) + ";VALUE=text",
               EscapeText(e.value.username));
  }
  // These are complete lines, name and value together, so they are folded but not escaped;
  // escaping here would alter values already in written form.
  for (const std::string& line : p.otherProperties) w.Line(line);
  w.Line("END:VCARD");
  return w.take();
}

}  // namespace platform
