// CardTag: a tag of the card service with its option values.
#include "app/data/card_tag.h"

#include "platform/foundation/json.h"

namespace app {

// Maps card service tags between JSON and CardTag. Reply text is parsed first, then the object
// mapper fills each tag through Bindings(), whose entry for the value list calls
// setTagidCardtagvalues. That setter tells an unset list from an empty one, and the writer keeps
// the difference: unset leaves the key out, empty writes [].
void CardTag::setTagidCardtagvalues(const nlohmann::json& values) {
  if (!values.is_array()) {
    TagidCardtagvalues.reset();
    return;
  }
  std::vector<CardTagValueEntry> list;
  list.reserve(values.size());
  for (const nlohmann::json& element : values) {
    if (element.is_object()) {
      list.emplace_back(platform::RecordFromDictionary<TagidCardtagvalue>(element));
    } else {
      list.emplace_back(element);
    }
  }
  TagidCardtagvalues = std::move(list);
}

const platform::RecordBindings<CardTag>& CardTag::Bindings() {
  static const platform::RecordBindings<CardTag> b = [] {
    platform::RecordBindings<CardTag> list = {
        platform::Bind("Tagname", &CardTag::Tagname),
        platform::Bind("TagValue", &CardTag::TagValue),
        platform::Bind("TagValueString", &CardTag::TagValueString),
        platform::Bind("Createtime", &CardTag::Createtime),
        platform::Bind("Id", &CardTag::Id),
        platform::Bind("Guid", &CardTag::Guid)};
    // The value list needs its own reader and writer because its elements may be of mixed kinds,
    // which the plain member bindings above do not handle.
    platform::FieldBinding<CardTag> values;
    values.name = "TagidCardtagvalues";
    values.read = [](CardTag& tag, const nlohmann::json& v, platform::MapStyle) {
      tag.setTagidCardtagvalues(v);
    };
    values.write = [](const CardTag& tag, nlohmann::json& out) {
      if (!tag.TagidCardtagvalues) return;
      nlohmann::json list = nlohmann::json::array();
      for (const CardTagValueEntry& e : *tag.TagidCardtagvalues) {
        // Mapped values are turned back into JSON objects and other elements go out as they came
        // in, so a list such as [{...}, 5] keeps its order and its 5.
        if (const TagidCardtagvalue* v = std::get_if<TagidCardtagvalue>(&e)) {
          list.push_back(platform::RecordToJson(*v));
        } else {
          list.push_back(std::get<nlohmann::json>(e));
        }
      }
      out["TagidCardtagvalues"] = std::move(list);
    };
    list.push_back(std::move(values));
    return list;
  }();
  return b;
}

namespace {

// Text that does not parse becomes JSON null, so the two readers below treat it like a reply of
// the wrong kind and report no error to the caller.
nlohmann::json ParsedOrNull(std::string_view text) {
  std::optional<nlohmann::json> value = platform::ParseJson(text);
  return value ? std::move(*value) : nlohmann::json();
}

}  // namespace

CardTag CardTagFromText(std::string_view text) {
  return platform::RecordFromDictionary<CardTag>(ParsedOrNull(text));
}

std::vector<CardTag> CardTagsFromText(std::string_view text) {
  return platform::RecordsFromDictionaries<CardTag>(ParsedOrNull(text));
}

}  // namespace app
