// Universally unique identifiers over libuuid.
//
//   NewUuidString, NewLowerUuidString
#include "platform/foundation/uuid.h"

#include <uuid/uuid.h>

namespace platform {

// Draws 16 random bytes from libuuid and prints them into a 37-byte buffer, whose last byte, the
// terminating zero, the returned string leaves out.
std::string NewUuidString() {
  uuid_t id;
  uuid_generate_random(id);
  char text[37];
  uuid_unparse_upper(id, text);
  return std::string(text, 36);
}

std::string NewLowerUuidString() {
  uuid_t id;
  uuid_generate_random(id);
  char text[37];
  uuid_unparse_lower(id, text);
  return std::string(text, 36);
}

}  // namespace platform
