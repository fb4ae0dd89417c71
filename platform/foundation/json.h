// JSON reading and writing over nlohmann::json, with limits: text longer than
// the size limit or nested deeper than the depth limit is refused before it is
// parsed. Reading never throws; top-level fragments ("12", "\"a\"") are allowed.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace platform {

struct JsonLimits {
  size_t maxBytes = 16u << 20;  // 16 MiB
  int maxDepth = 64;            // arrays and objects nested in each other
};

// Parses `text`. Returns nullopt for invalid JSON, text over the size limit,
// or nesting deeper than the depth limit. Never throws.
std::optional<nlohmann::json> ParseJson(std::string_view text, const JsonLimits& limits = {});

// Like ParseJson, and on failure sets *error to a short reason when given.
std::optional<nlohmann::json> ParseJson(std::string_view text, const JsonLimits& limits, std::string* error);

// Nesting depth of arrays/objects in `text` (strings are skipped); stops
// counting once `stopAt` is exceeded. Text need not be valid JSON.
int JsonNestingDepth(std::string_view text, int stopAt);

// Writes `value` as compact JSON (indent < 0) or indented. Invalid UTF-8 in
// strings is replaced with U+FFFD instead of throwing.
std::string DumpJson(const nlohmann::json& value, int indent = -1);

}  // namespace platform
