// Contact activities and activity types.
#include "app/data/contact_activity.h"

#include <cmath>

#include "platform/foundation/json.h"

namespace app {
namespace {

// The standard text of a value: a number as its decimal text, a text as is.
std::string ValueText(const std::optional<nlohmann::json>& value, const char* unset) {
  // A field that is missing and one that the reply gave as an explicit null are treated alike:
  // both yield the caller's fallback text.
  if (!value || value->is_null()) return unset;
  const nlohmann::json& v = *value;
  if (v.is_string()) return v.get<std::string>();
  if (v.is_number_integer()) return platform::DumpJson(v);
  if (v.is_number_float()) {
    double d = v.get<double>();
    // A whole number held as floating point loses its fraction part, so 12.0 gives "12", while 2.5
    // falls through to DumpJson. The 9e15 limit lies just below 2^53, where doubles still hold
    // every integer exactly and the cast to long long cannot overflow. Infinity fails the limit
    // and NaN fails the comparison.
    if (std::trunc(d) == d && std::fabs(d) < 9e15) {
      return std::to_string(static_cast<long long>(d));
    }
    return platform::DumpJson(v);
  }
  if (v.is_boolean()) return v.get<bool>() ? "1" : "0";
  // Only arrays and objects normally get this far; they are written as JSON text.
  return platform::DumpJson(v);
}

}  // namespace

nlohmann::json Contactactivity::getDictionaryData() const {
  nlohmann::json d = nlohmann::json::object();
  // Id alone falls back to "0", the mark of an activity not stored yet.
  d["Id"] = ValueText(Id, "0");
  d["Activitytype"] = ValueText(Activitytype, "");
  d["Activitytime"] = Activitytime.value_or("");
  d["Content"] = Content.value_or("");
  d["Cardid"] = ValueText(Cardid, "");
  return d;
}

const platform::RecordBindings<Contactactivity>& Contactactivity::Bindings() {
  using C = Contactactivity;
  // The table is built once, on first use, and shared by all later calls. It covers more fields
  // than getDictionaryData() sends, so a field added here is not posted until it is added there
  // too.
  static const platform::RecordBindings<Contactactivity> b = {
      platform::Bind("Id", &C::Id),
      platform::Bind("Activitytype", &C::Activitytype),
      platform::Bind("Activitytime", &C::Activitytime),
      platform::Bind("ActivitypeName", &C::ActivitypeName),
      platform::Bind("Content", &C::Content),
      platform::Bind("Cardid", &C::Cardid),
      platform::Bind("Activitytype1", &C::Activitytype1),
      platform::Bind("Createtime", &C::Createtime),
      platform::Bind("StrActivitytime", &C::StrActivitytime)};
  return b;
}

const platform::RecordBindings<ActivityTypeObject>& ActivityTypeObject::Bindings() {
  using A = ActivityTypeObject;
  static const platform::RecordBindings<ActivityTypeObject> b = {
      platform::Bind("Closevalue", &A::Closevalue),
      platform::Bind("Contactactivities", &A::Contactactivities),
      platform::Bind("Createtime", &A::Createtime), platform::Bind("Id", &A::Id),
      platform::Bind("Name", &A::Name)};
  return b;
}

}  // namespace app
