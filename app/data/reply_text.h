// Turning a reply body into UTF-8 text by the charset its Content-Type names.
#pragma once

#include <string>
#include <string_view>

namespace app {

// The charset parameter of a Content-Type value ("" when none), unquoted.
std::string ContentTypeCharset(std::string_view contentType);

// `body` decoded with the charset that `contentType` names, as UTF-8; when it
// names none, or one that is not known, the body is read as ISO 8859-1.
// Invalid byte sequences become U+FFFD; never fails.
std::string ReplyBodyToText(std::string_view body, std::string_view contentType);

}  // namespace app
