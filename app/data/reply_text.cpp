// Turning a reply body into UTF-8 text.
#include "app/data/reply_text.h"

#include <unicode/ucnv.h>
#include <unicode/unistr.h>

#include <cctype>
#include <memory>

namespace app {
namespace {

// Decodes a reply body to UTF-8 in two steps: the charset name is taken from the Content-Type,
// then either the local ISO 8859-1 conversion or ICU does the decoding. The local conversion is
// also the fallback when ICU cannot open the named charset.
std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string Trim(std::string_view s) {
  size_t b = s.find_first_not_of(" \t");
  if (b == std::string_view::npos) return std::string();
  size_t e = s.find_last_not_of(" \t");
  return std::string(s.substr(b, e - b + 1));
}

std::string Latin1ToUtf8(std::string_view body) {
  std::string out;
  out.reserve(body.size());
  for (char ch : body) {
    unsigned char c = static_cast<unsigned char>(ch);
    // Bytes below 0x80 are the same in UTF-8; the rest become two bytes, so 0xE9 turns into 0xC3
    // 0xA9.
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

}  // namespace

std::string ContentTypeCharset(std::string_view contentType) {
  // The search starts at the first ";", which skips the media type. Each round examines one
  // parameter, and the first charset found wins, even with an empty value.
  size_t pos = contentType.find(';');
  while (pos != std::string_view::npos) {
    size_t next = contentType.find(';', pos + 1);
    std::string_view param = contentType.substr(
        pos + 1, next == std::string_view::npos ? std::string_view::npos : next - pos - 1);
    size_t eq = param.find('=');
    if (eq != std::string_view::npos && Lower(Trim(param.substr(0, eq))) == "charset") {
      std::string value = Trim(param.substr(eq + 1));
      if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
        value = value.substr(1, value.size() - 2);
      }
      return value;
    }
    pos = next;
  }
  return std::string();
}

std::string ReplyBodyToText(std::string_view body, std::string_view contentType) {
  std::string charset = ContentTypeCharset(contentType);
  if (charset.empty()) return Latin1ToUtf8(body);
  std::string lower = Lower(charset);
  if (lower == "iso-8859-1" || lower == "latin1" || lower == "iso8859-1") {
    return Latin1ToUtf8(body);
  }
  UErrorCode status = U_ZERO_ERROR;
  // This converter is only a probe: it tells whether ICU knows the name before the text is built,
  // and is closed at once.
  UConverter* converter = ucnv_open(charset.c_str(), &status);
  if (U_FAILURE(status) || converter == nullptr) return Latin1ToUtf8(body);
  ucnv_close(converter);
  // The ICU constructor takes an int32_t length, so a body too long for the cast below gives an
  // empty text.
  if (body.size() > static_cast<size_t>(INT32_MAX)) return std::string();
  icu::UnicodeString text(body.data(), static_cast<int32_t>(body.size()), charset.c_str());
  if (text.isBogus()) return Latin1ToUtf8(body);
  std::string out;
  text.toUTF8String(out);
  return out;
}

}  // namespace app
