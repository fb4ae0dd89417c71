// Maps JSON objects onto records by property name, and records back to JSON.
//
// A record lists its properties once, as a table of (name, member) bindings:
//
//   struct CardPlus {
//     std::optional<int64_t> Cardid;
//     std::optional<std::string> TagName;
//     static const platform::RecordBindings<CardPlus>& Bindings() {
//       static const platform::RecordBindings<CardPlus> b = {
//           platform::Bind("Cardid", &CardPlus::Cardid),
//           platform::Bind("TagName", &CardPlus::TagName)};
//       return b;
//     }
//   };
//
// Every property is a std::optional: a key that is missing (or null, or of a
// kind that cannot be converted) leaves it unset. Names match exactly, case
// included; keys without a property are ignored. Supported property types:
// std::string, bool, int, int64_t, uint64_t, double, nlohmann::json (any
// value, kept as given), another record, and std::vector of records.
//
// Conversions: a number given for a text becomes its decimal text; a numeric
// text given for a number becomes the number (a text that is not numeric
// leaves it unset); booleans read as 1/0. In the dictionary style a list
// given for a text is stored as its elements' texts joined by ",".
#pragma once

#include <cerrno>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/foundation/json.h"

namespace platform {

// How a mapper reads values. kJson: the JSON-text-to-record mapper;
// kDictionary: the dictionary-to-object mapper (lists join into texts).
enum class MapStyle { kJson, kDictionary };

template <class R>
struct FieldBinding {
  std::string name;
  std::function<void(R&, const nlohmann::json&, MapStyle)> read;  // sets or leaves unset
  std::function<void(const R&, nlohmann::json&)> write;           // adds name: value when set
};

template <class R>
using RecordBindings = std::vector<FieldBinding<R>>;

template <class T>
concept MappedRecord = requires {
  { T::Bindings() } -> std::convertible_to<const RecordBindings<T>&>;
};

template <MappedRecord R>
R RecordFromDictionary(const nlohmann::json& object);
template <MappedRecord R>
nlohmann::json RecordToJson(const R& record);

namespace mapper_detail {

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {
  using Element = T;
};

// The text of a scalar JSON value ("12", "1.5", "abc", "1"/"0" for booleans).
inline std::optional<std::string> ScalarText(const nlohmann::json& v) {
  if (v.is_string()) return v.get<std::string>();
  if (v.is_boolean()) return std::string(v.get<bool>() ? "1" : "0");
  if (v.is_number_float()) {
    double d = v.get<double>();
    if (std::trunc(d) == d && std::fabs(d) < 9e15) return std::to_string(static_cast<int64_t>(d));
  }
  if (v.is_number()) return DumpJson(v);
  return std::nullopt;
}

// A whole text read as a number; nullopt when it is not one.
inline std::optional<double> NumericText(const std::string& s) {
  if (s.empty()) return std::nullopt;
  const char* begin = s.c_str();
  char* end = nullptr;
  errno = 0;
  double d = std::strtod(begin, &end);
  while (end && (*end == ' ' || *end == '\t')) ++end;
  if (end == begin || *end != '\0' || errno == ERANGE || !std::isfinite(d)) return std::nullopt;
  return d;
}

template <class T>
std::optional<T> Convert(const nlohmann::json& v, MapStyle style) {
  if (v.is_null()) return std::nullopt;
  if constexpr (std::is_same_v<T, std::string>) {
    if (v.is_array() && style == MapStyle::kDictionary) {
      std::string joined;
      bool first = true;
      for (const nlohmann::json& e : v) {
        if (!first) joined += ",";
        first = false;
        std::optional<std::string> t = ScalarText(e);
        joined += t ? *t : DumpJson(e);
      }
      return joined;
    }
    return ScalarText(v);
  } else if constexpr (std::is_same_v<T, bool>) {
    if (v.is_boolean()) return v.get<bool>();
    if (v.is_number()) return v.get<double>() != 0;
    if (v.is_string()) {
      std::string s = v.get<std::string>();
      if (s == "true" || s == "YES" || s == "yes") return true;
      if (s == "false" || s == "NO" || s == "no") return false;
      std::optional<double> d = NumericText(s);
      if (d) return *d != 0;
    }
    return std::nullopt;
  } else if constexpr (std::is_integral_v<T>) {
    if (v.is_number_integer() && !v.is_number_unsigned()) {
      int64_t i = v.get<int64_t>();
      if (i < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
          (i > 0 && static_cast<uint64_t>(i) > static_cast<uint64_t>(std::numeric_limits<T>::max())))
        return std::nullopt;
      return static_cast<T>(i);
    }
    if (v.is_number_unsigned()) {
      uint64_t u = v.get<uint64_t>();
      if (u > static_cast<uint64_t>(std::numeric_limits<T>::max())) return std::nullopt;
      return static_cast<T>(u);
    }
    if (v.is_boolean()) return static_cast<T>(v.get<bool>() ? 1 : 0);
    std::optional<double> d;
    if (v.is_number_float()) d = v.get<double>();
    if (v.is_string()) d = NumericText(v.get<std::string>());
    if (!d) return std::nullopt;
    double t = std::trunc(*d);
    if (!(t >= static_cast<double>(std::numeric_limits<T>::min()) &&
          t < static_cast<double>(std::numeric_limits<T>::max())))
      return std::nullopt;
    return static_cast<T>(t);
  } else if constexpr (std::is_floating_point_v<T>) {
    if (v.is_number()) return v.get<T>();
    if (v.is_boolean()) return static_cast<T>(v.get<bool>() ? 1 : 0);
    if (v.is_string()) {
      std::optional<double> d = NumericText(v.get<std::string>());
      if (d) return static_cast<T>(*d);
    }
    return std::nullopt;
  } else if constexpr (std::is_same_v<T, nlohmann::json>) {
    return v;
  } else if constexpr (MappedRecord<T>) {
    if (!v.is_object()) return std::nullopt;
    return RecordFromDictionary<T>(v);
  } else if constexpr (IsVector<T>::value) {
    using E = typename IsVector<T>::Element;
    if (!v.is_array()) return std::nullopt;
    T out;
    for (const nlohmann::json& e : v) {
      std::optional<E> item = Convert<E>(e, style);
      if (item) out.push_back(std::move(*item));
    }
    return out;
  } else {
    static_assert(sizeof(T) == 0, "unsupported property type");
  }
}

template <class T>
nlohmann::json ToJson(const T& value) {
  if constexpr (MappedRecord<T>) {
    return RecordToJson(value);
  } else if constexpr (IsVector<T>::value) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& e : value) list.push_back(ToJson(e));
    return list;
  } else {
    return nlohmann::json(value);
  }
}

}  // namespace mapper_detail

// A binding of the property `name` to `member`.
template <class R, class T>
FieldBinding<R> Bind(std::string name, std::optional<T> R::*member) {
  FieldBinding<R> b;
  b.name = name;
  b.read = [member](R& record, const nlohmann::json& v, MapStyle style) {
    record.*member = mapper_detail::Convert<T>(v, style);
  };
  b.write = [member, name](const R& record, nlohmann::json& out) {
    if (record.*member) out[name] = mapper_detail::ToJson(*(record.*member));
  };
  return b;
}

// Fills `record` from the keys of `object` that name a property (others are
// left as they were). Does nothing when `object` is not an object.
template <MappedRecord R>
void FillRecord(R& record, const nlohmann::json& object, MapStyle style) {
  if (!object.is_object()) return;
  for (const FieldBinding<R>& b : R::Bindings()) {
    auto it = object.find(b.name);
    if (it != object.end()) b.read(record, *it, style);
  }
}

// Dictionary-to-object mapper: always a record; every property unset when
// `object` is not an object.
template <MappedRecord R>
R RecordFromDictionary(const nlohmann::json& object) {
  R record{};
  FillRecord(record, object, MapStyle::kDictionary);
  return record;
}

// Dictionaries-to-objects over a list: one record per element (elements that
// are not objects give records with every property unset).
template <MappedRecord R>
std::vector<R> RecordsFromDictionaries(const nlohmann::json& list) {
  std::vector<R> out;
  if (!list.is_array()) return out;
  for (const nlohmann::json& e : list) out.push_back(RecordFromDictionary<R>(e));
  return out;
}

// JSON-to-record mapper over a parsed value: nullopt unless it is an object.
template <MappedRecord R>
std::optional<R> RecordFromJson(const nlohmann::json& value) {
  if (!value.is_object()) return std::nullopt;
  R record{};
  FillRecord(record, value, MapStyle::kJson);
  return record;
}

// JSON-to-record mapper over text: nullopt for text that is not JSON (within
// the default limits) or not an object.
template <MappedRecord R>
std::optional<R> RecordFromJsonText(std::string_view text) {
  std::optional<nlohmann::json> value = ParseJson(text);
  if (!value) return std::nullopt;
  return RecordFromJson<R>(*value);
}

// A JSON list of records as text: nullopt unless it is a list; elements that
// are not objects are skipped.
template <MappedRecord R>
std::optional<std::vector<R>> RecordsFromJsonText(std::string_view text) {
  std::optional<nlohmann::json> value = ParseJson(text);
  if (!value || !value->is_array()) return std::nullopt;
  std::vector<R> out;
  for (const nlohmann::json& e : *value) {
    std::optional<R> r = RecordFromJson<R>(e);
    if (r) out.push_back(std::move(*r));
  }
  return out;
}

// The record as a JSON object of its set properties.
template <MappedRecord R>
nlohmann::json RecordToJson(const R& record) {
  nlohmann::json out = nlohmann::json::object();
  for (const FieldBinding<R>& b : R::Bindings()) b.write(record, out);
  return out;
}

// The record as compact JSON text.
template <MappedRecord R>
std::string RecordToJsonText(const R& record) {
  return DumpJson(RecordToJson(record));
}

}  // namespace platform
