// A generic value: nil, boolean, integer, real, text, bytes, list,
// dictionary or any other object. Used for notification user information,
// archives and "%@" formatting, where the text of nil is "(null)".
#pragma once

#include <any>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace platform {

class Value;
using ValueArray = std::vector<Value>;
using ValueDictionary = std::map<std::string, Value>;
using Bytes = std::vector<uint8_t>;

class Value {
 public:
  enum class Kind { kNil, kBool, kInteger, kReal, kString, kBytes, kArray, kDictionary, kObject };

  Value() = default;  // nil
  Value(std::nullptr_t) {}
  Value(bool v) : v_(v) {}
  Value(int v) : v_(static_cast<int64_t>(v)) {}
  Value(long v) : v_(static_cast<int64_t>(v)) {}
  Value(long long v) : v_(static_cast<int64_t>(v)) {}
  Value(unsigned v) : v_(static_cast<int64_t>(v)) {}
  Value(unsigned long v) : v_(static_cast<int64_t>(v)) {}
  Value(unsigned long long v) : v_(static_cast<int64_t>(v)) {}
  Value(double v) : v_(v) {}
  Value(const char* v) : v_(v ? Holder(std::string(v)) : Holder()) {}
  Value(std::string v) : v_(std::move(v)) {}
  Value(Bytes v) : v_(std::make_shared<const Bytes>(std::move(v))) {}
  Value(ValueArray v) : v_(std::make_shared<const ValueArray>(std::move(v))) {}
  Value(ValueDictionary v) : v_(std::make_shared<const ValueDictionary>(std::move(v))) {}

  // Any other object (an image, a record). `description` is its "%@" text.
  static Value Object(std::any object, std::string description = "<object>");

  Kind kind() const;
  bool isNil() const { return kind() == Kind::kNil; }

  // Typed reads: nullopt / nullptr when the value is of another kind.
  std::optional<bool> asBool() const;
  std::optional<int64_t> asInteger() const;  // integers and booleans
  std::optional<double> asReal() const;      // any number
  const std::string* asString() const;
  const Bytes* asBytes() const;
  const ValueArray* asArray() const;
  const ValueDictionary* asDictionary() const;
  const std::any* asObject() const;
  template <class T>
  const T* object() const {
    const std::any* a = asObject();
    return a ? std::any_cast<T>(a) : nullptr;
  }

  // Loose reads in the platform's manner: numbers from numeric texts,
  // 0 / false / "" otherwise.
  int64_t integerValue() const;
  double doubleValue() const;
  bool boolValue() const;

  // The "%@" text: "(null)" for nil, "1"/"0" for booleans, decimal numbers,
  // texts as they are, bytes as "<0a0b0c0d 0e>", lists as "(\n    a,\n    b\n)",
  // dictionaries as "{\n    key = value;\n}".
  std::string description() const;

  // Member of a dictionary / element of a list; nil when absent.
  Value operator[](const std::string& key) const;
  Value at(size_t index) const;

  bool operator==(const Value& other) const;

 private:
  struct ObjectBox {
    std::any object;
    std::string description;
  };
  using Holder = std::variant<std::monostate, bool, int64_t, double, std::string, std::shared_ptr<const Bytes>,
                              std::shared_ptr<const ValueArray>, std::shared_ptr<const ValueDictionary>,
                              std::shared_ptr<const ObjectBox>>;
  Holder v_;
};

// The "%@" text of an optional value: "(null)" for nullptr.
std::string Describe(const Value* value);

// printf-style formatting where "%@" takes a Value's description. Also
// understands %d %i %u %x %X %o %c with the l/ll/h/z/q length letters, %f %e
// %g %a with width and precision, %s, %%. Missing arguments read as nil
// (numbers 0); never crashes on a mismatched format.
std::string StringWithFormat(const char* format, std::initializer_list<Value> args);

// Conversions to and from JSON (bytes become Base64 text; objects null).
Value ValueFromJson(const nlohmann::json& json);
nlohmann::json ValueToJson(const Value& value);

}  // namespace platform
