// Contact activities recorded against a server card, and the activity types.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/foundation/object_mapper.h"

namespace app {

// One activity. Id, Activitytype and Cardid hold the reply's value as given
// (normally a number; a text stays a text).
struct Contactactivity {
  std::optional<nlohmann::json> Id;            // 0 for an activity not stored yet
  std::optional<nlohmann::json> Activitytype;  // the Id of its ActivityTypeObject
  std::optional<std::string> Activitytime;     // "yyyy-MM-dd HH:mm:ss"
  std::optional<std::string> ActivitypeName;
  std::optional<std::string> Content;
  std::optional<nlohmann::json> Cardid;
  std::optional<std::string> Activitytype1;
  std::optional<std::string> Createtime;
  std::optional<std::string> StrActivitytime;

  // The form dictionary of "AddContact": exactly "Id", "Activitytype",
  // "Activitytime", "Content" and "Cardid", each a text (a number as its
  // decimal text, a text unchanged). An unset Id is written "0"; any other
  // unset field as an empty text.
  nlohmann::json getDictionaryData() const;

  static const platform::RecordBindings<Contactactivity>& Bindings();
};

// One activity type.
struct ActivityTypeObject {
  std::optional<int> Closevalue;
  std::optional<nlohmann::json> Contactactivities;
  std::optional<std::string> Createtime;
  std::optional<std::int64_t> Id;
  std::optional<std::string> Name;

  static const platform::RecordBindings<ActivityTypeObject>& Bindings();
};

}  // namespace app
