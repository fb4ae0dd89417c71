// CardTag: a tag of the card service (a named attribute a server card can
// carry) with its option values.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/data/service_records.h"
#include "platform/foundation/object_mapper.h"

namespace app {

// An element of a tag's value list: a mapped option value, or an element of
// the reply that was not an object, kept as given.
using CardTagValueEntry = std::variant<TagidCardtagvalue, nlohmann::json>;

struct CardTag {
  std::optional<std::string> Tagname;
  std::optional<std::string> TagValue;
  std::optional<std::string> TagValueString;
  std::optional<std::string> Createtime;
  std::optional<std::int64_t> Id;
  std::optional<nlohmann::json> Guid;
  std::optional<std::vector<CardTagValueEntry>> TagidCardtagvalues;

  // Replaces the value list with `values` in order: each object becomes a
  // TagidCardtagvalue, any other element is kept unchanged. A `values` that
  // is not a list leaves the list unset.
  void setTagidCardtagvalues(const nlohmann::json& values);

  static const platform::RecordBindings<CardTag>& Bindings();
};

// The tag of a "GetCardTagById" reply; every property unset when the text is
// not a JSON object.
CardTag CardTagFromText(std::string_view text);

// The tags of a "GetAllCardTag" reply in reply order; empty when the text is
// not a JSON list.
std::vector<CardTag> CardTagsFromText(std::string_view text);

}  // namespace app
