/*
 * Turns card text into content lines and back. Reading needs a fixed order: UnfoldLines joins the
 * physical lines, ParseContentLine takes one logical line apart, SplitValue cuts its value into
 * components, and UnescapeText comes last. Writing runs the other way: EscapeText and
 * QuoteParameter protect the pieces, then FoldLine wraps the assembled line. The functions share
 * no state and return strings that own their bytes.
 */
#include "platform/contacts/vcard_text.h"

#include <unicode/utf8.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdint>

namespace platform::vcard {
namespace {

// The cast to unsigned char matters: std::toupper is undefined for the negative values that
// non-ASCII bytes have where char is signed.
std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  // Sizes are compared first because this form of std::equal reads as many characters from b as a
  // holds.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// Reads one parameter value at line[*pos]: quoted (caret-decoded) or bare,
// ending before ',', ';' or ':'. False for an unterminated quote.
bool ReadParameterValue(std::string_view line, size_t* pos, std::string* out) {
  size_t i = *pos;
  if (i < line.size() && line[i] == '"') {
    const size_t close = line.find('"', i + 1);
    if (close == std::string_view::npos) return false;
    const std::string_view raw = line.substr(i + 1, close - i - 1);
    for (size_t k = 0; k < raw.size(); ++k) {
      // The pairs ^^, ^' and ^n become a caret, a double quote and a line feed, so a^^b^'c reads
      // as a^b"c. A caret before another character, or at the end, stays as it is.
      if (raw[k] == '^' && k + 1 < raw.size() && (raw[k + 1] == '^' || raw[k + 1] == 'n' || raw[k + 1] == 'N' ||
                                                   raw[k + 1] == '\'')) {
        const char next = raw[++k];
        *out += next == '^' ? '^' : next == '\'' ? '"' : '\n';
      } else {
        *out += raw[k];
      }
    }
    *pos = close + 1;
    return true;
  }
  const size_t end = line.find_first_of(",;:", i);
  // A bare value has to be followed by a delimiter; a line that ends inside its parameters fails
  // here.
  if (end == std::string_view::npos) return false;
  *out = std::string(line.substr(i, end - i));
  *pos = end;
  return true;
}

}  // namespace

// Repeated parameters and value lists come out alike: TYPE=home;TYPE=cell and TYPE=home,cell both
// give home, cell.
std::vector<std::string> ContentLine::parameterValues(std::string_view wanted) const {
  std::vector<std::string> out;
  for (const Parameter& p : parameters) {
    if (EqualsIgnoringCase(p.name, wanted)) out.insert(out.end(), p.values.begin(), p.values.end());
  }
  return out;
}

// Ignoring case is needed because ParseContentLine stores bare parameters in upper case:
// "TEL;CELL:" has to match "cell".
bool ContentLine::hasType(std::string_view type) const {
  for (const std::string& value : parameterValues("TYPE")) {
    if (EqualsIgnoringCase(value, type)) return true;
  }
  return false;
}

std::vector<std::string> UnfoldLines(std::string_view text) {
  std::vector<std::string> lines;
  bool lastWasContent = false;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // The flag turns true with the first line kept and stays so, which guarantees that
    // lines.back() exists. A continuation after a blank line therefore still joins the line before
    // the blank. An indented line at the very start has nothing to join and is kept whole, with
    // its indent.
    if (!line.empty() && (line[0] == ' ' || line[0] == '\t') && lastWasContent) {
      lines.back() += line.substr(1);
    } else if (!line.empty()) {
      lines.emplace_back(line);
      lastWasContent = true;
    }
    start = end + 1;
  }
  return lines;
}

// On false, *out may already hold a group, a name and some parameters, so callers should use it
// only on true.
bool ParseContentLine(std::string_view line, ContentLine* out) {
  *out = ContentLine();
  const size_t nameEnd = line.find_first_of(";:");
  if (nameEnd == std::string_view::npos || nameEnd == 0) return false;
  std::string_view name = line.substr(0, nameEnd);
  // The last dot divides group from name: "a.b.TEL" gives group "a.b" and name "TEL".
  if (const size_t dot = name.rfind('.'); dot != std::string_view::npos) {
    out->group = std::string(name.substr(0, dot));
    name = name.substr(dot + 1);
  }
  if (name.empty()) return false;
  out->name = Upper(name);
  size_t pos = nameEnd;
  while (pos < line.size() && line[pos] == ';') {
    ++pos;
    const size_t end = line.find_first_of("=;:", pos);
    if (end == std::string_view::npos) return false;
    Parameter parameter;
    const std::string paramName = Upper(line.substr(pos, end - pos));
    pos = end;
    if (line[pos] == '=') {
      parameter.name = paramName;
      do {
        ++pos;
        std::string value;
        // This leaves pos on the delimiter after the value. A comma there means another value of
        // the same parameter, so TYPE=home,cell takes two rounds.
        if (!ReadParameterValue(line, &pos, &value)) return false;
        parameter.values.push_back(std::move(value));
      } while (pos < line.size() && line[pos] == ',');
    } else {
      // A bare parameter of old cards: an encoding or a type.
      const bool encoding = paramName == "BASE64" || paramName == "B" || paramName == "QUOTED-PRINTABLE";
      parameter.name = encoding ? "ENCODING" : "TYPE";
      parameter.values.push_back(paramName);
    }
    // Drops a parameter that has an equals sign but no name, as in ";=x". Its value was still
    // read, so pos stays in step.
    if (!parameter.name.empty()) out->parameters.push_back(std::move(parameter));
  }
  // Also rejects text after a closing quote, such as TYPE="a"b:, since the loop stops at the b.
  if (pos >= line.size() || line[pos] != ':') return false;
  out->value = std::string(line.substr(pos + 1));
  return true;
}

std::string FoldLine(std::string_view line) {
  std::string out;
  size_t pos = 0;
  size_t room = 75;
  // A line of 200 ASCII octets is cut after 75, then after 74 more, leaving 51. With their leading
  // spaces the physical lines are 75, 75 and 52 octets long. The test also guarantees cut <
  // line.size(), so line[cut] below is in range.
  while (line.size() - pos > room) {
    size_t cut = pos + room;
    // Never split a UTF-8 character: back up over continuation bytes.
    while (cut > pos && (static_cast<uint8_t>(line[cut]) & 0xC0) == 0x80) --cut;
    if (cut == pos) cut = pos + room;  // not UTF-8; split where the octets fall
    out.append(line.substr(pos, cut - pos));
    out += "\r\n ";
    pos = cut;
    room = 74;  // the leading space takes one octet
  }
  out.append(line.substr(pos));
  out += "\r\n";
  return out;
}

std::string EscapeText(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    switch (c) {
      case '\\': out += "\\\\"; break;
      case ',': out += "\\,"; break;
      case ';': out += "\\;"; break;
      case '\n': out += "\\n"; break;
      // CRLF and a lone CR each become one escaped line break, so text read back has LF only.
      case '\r':
        out += "\\n";
        if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        break;
      default: out += c;
    }
  }
  return out;
}

std::string UnescapeText(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    // A backslash before anything but n or N just disappears, leaving the character after it. One
    // at the very end has nothing to escape and is kept.
    if (text[i] == '\\' && i + 1 < text.size()) {
      const char next = text[++i];
      out += (next == 'n' || next == 'N') ? '\n' : next;
    } else {
      out += text[i];
    }
  }
  return out;
}

// Escapes are copied through untouched, so each part still needs UnescapeText. Unescaping before
// the split would lose the difference between data and separators: a\;b;c has to give a\;b and c.
std::vector<std::string> SplitValue(std::string_view value, char separator) {
  // Starts with one part, so an empty value yields one empty string and n separators yield n + 1
  // parts.
  std::vector<std::string> parts(1);
  for (size_t i = 0; i < value.size(); ++i) {
    if (value[i] == '\\' && i + 1 < value.size()) {
      parts.back() += value[i];
      parts.back() += value[++i];
    } else if (value[i] == separator) {
      parts.emplace_back();
    } else {
      parts.back() += value[i];
    }
  }
  return parts;
}

// The reverse of the quoted branch of ReadParameterValue, except that CR is dropped; CRLF thus
// becomes a single ^n.
std::string QuoteParameter(std::string_view value) {
  std::string out = "\"";
  for (const char c : value) {
    if (c == '^') {
      out += "^^";
    } else if (c == '"') {
      out += "^'";
    } else if (c == '\n') {
      out += "^n";
    } else if (c != '\r') {
      out += c;
    }
  }
  return out + "\"";
}

bool IsValidUtf8(std::string_view text) {
  if (text.size() > static_cast<size_t>(INT32_MAX)) return false;  // the decoder counts in 32 bits
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  const int32_t length = static_cast<int32_t>(text.size());
  int32_t i = 0;
  while (i < length) {
    UChar32 c;
    // U8_NEXT moves i past the sequence it reads and sets c negative when that sequence is
    // ill-formed.
    U8_NEXT(bytes, i, length, c);
    if (c < 0) return false;
  }
  return true;
}

}  // namespace platform::vcard
