// The text layer of vCard files: content lines, folding, escaping and
// parameters (RFC 6350, with RFC 6868 for parameter values).
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::vcard {

// One parameter: its name in upper case and its values (a TYPE=a,b parameter
// has two). A bare parameter of old cards ("TEL;CELL:") reads as TYPE=CELL.
struct Parameter {
  std::string name;
  std::vector<std::string> values;
};

struct ContentLine {
  std::string group;  // "item1" of "item1.TEL", else empty
  std::string name;   // upper case
  std::vector<Parameter> parameters;
  std::string value;  // as written, still escaped

  // Every value of every parameter named `name` (any case), in order.
  std::vector<std::string> parameterValues(std::string_view name) const;
  // Whether some TYPE value equals `type`, letter case ignored.
  bool hasType(std::string_view type) const;
};

// The logical lines of a text: folded lines joined, CRLF or LF endings, empty
// lines dropped.
std::vector<std::string> UnfoldLines(std::string_view text);

// Parses one logical line; false when it has no name or no colon.
bool ParseContentLine(std::string_view line, ContentLine* out);

// `line` folded into physical lines of at most 75 octets, never inside a
// UTF-8 character, each ended by CRLF; continuation lines begin with a space.
std::string FoldLine(std::string_view line);

// Text value escaping: backslash, comma, semicolon and line breaks.
std::string EscapeText(std::string_view text);
std::string UnescapeText(std::string_view text);

// Splits a value at unescaped `separator`s (components of N, ADR, ORG).
std::vector<std::string> SplitValue(std::string_view value, char separator);

// A parameter value, quoted and caret-encoded so that any text survives.
std::string QuoteParameter(std::string_view value);

// True when `text` is well-formed UTF-8.
bool IsValidUtf8(std::string_view text);

}  // namespace platform::vcard
