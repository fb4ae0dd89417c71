// JSON reading and writing with limits.
//
//   ParseJson, JsonNestingDepth, DumpJson
//
// Notes:
//  1. The depth is measured by a plain scan before parsing, so deep input is
//     refused without building (or recursively destroying) a deep tree.
//  2. The parser runs with exceptions off; a failed parse answers nullopt.
#include "platform/foundation/json.h"

namespace platform {

int JsonNestingDepth(std::string_view text, int stopAt) {
  int depth = 0;
  int deepest = 0;
  bool in_string = false;
  bool escaped = false;
  for (char c : text) {
    if (in_string) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        in_string = false;
      }
      continue;
    }
    switch (c) {
      case '"':
        in_string = true;
        break;
      case '[':
      case '{':
        ++depth;
        if (depth > deepest) {
          deepest = depth;
          if (deepest > stopAt) return deepest;
        }
        break;
      case ']':
      case '}':
        if (depth > 0) --depth;
        break;
      default:
        break;
    }
  }
  return deepest;
}

std::optional<nlohmann::json> ParseJson(std::string_view text, const JsonLimits& limits, std::string* error) {
  auto fail = [error](const char* why) -> std::optional<nlohmann::json> {
    if (error) *error = why;
    return std::nullopt;
  };
  if (text.size() > limits.maxBytes) return fail("JSON text too large");
  if (JsonNestingDepth(text, limits.maxDepth) > limits.maxDepth) return fail("JSON nested too deeply");
  nlohmann::json value = nlohmann::json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (value.is_discarded()) return fail("invalid JSON");
  return value;
}

std::optional<nlohmann::json> ParseJson(std::string_view text, const JsonLimits& limits) {
  return ParseJson(text, limits, nullptr);
}

std::string DumpJson(const nlohmann::json& value, int indent) {
  return value.dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace platform
