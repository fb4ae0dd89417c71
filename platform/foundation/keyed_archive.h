// Keyed archiving: objects write their values under keys into an archive
// and are made again from it by class name.
//
//   class Item : public platform::Coding {
//     std::string codingClassName() const override { return "nameItem"; }
//     void encodeWithCoder(platform::KeyedArchiver& coder) const override {
//       if (name) coder.encodeString(*name, "strNameItemName");
//     }
//   };
//   platform::RegisterCodingClass("nameItem", [](platform::KeyedUnarchiver& coder) {
//     auto item = std::make_shared<Item>();
//     if (coder.containsValueForKey("strNameItemName")) item->name = coder.decodeString("strNameItemName");
//     return item;
//   });
//
// The archive is JSON text. Reading refuses (nullptr, with a reason) text
// that is not an archive, nests too deeply, or names an unregistered
// class; a value of an unexpected kind reads as absent.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/foundation/image.h"
#include "platform/foundation/value.h"

namespace platform {

class KeyedArchiver;
class KeyedUnarchiver;

class Coding {
 public:
  virtual ~Coding() = default;
  virtual std::string codingClassName() const = 0;
  virtual void encodeWithCoder(KeyedArchiver& coder) const = 0;
};

using CodingRef = std::shared_ptr<Coding>;
using CodingFactory = std::function<CodingRef(KeyedUnarchiver& coder)>;

// Registers how to make an object of class `name` from an archive (its
// initWithCoder). A later registration of the same name replaces it.
void RegisterCodingClass(const std::string& name, CodingFactory factory);

class KeyedArchiver {
 public:
  // The archive of `root` as text.
  static std::string archivedDataWithRootObject(const Coding& root);

  // Writers take the value first, then the key; a later write of a key
  // replaces the earlier one.
  void encodeBool(bool value, const std::string& key);
  void encodeInteger(int64_t value, const std::string& key);
  void encodeUnsigned(uint64_t value, const std::string& key);
  void encodeDouble(double value, const std::string& key);
  void encodeString(const std::string& value, const std::string& key);
  void encodeNil(const std::string& key);
  void encodeOptionalString(const std::optional<std::string>& value, const std::string& key);  // nil when absent
  void encodeObject(const Coding* object, const std::string& key);                            // nil for null
  void encodeObjects(const std::vector<CodingRef>& objects, const std::string& key);          // nulls skipped
  void encodeValue(const Value& value, const std::string& key);  // objects inside become nil
  void encodeBytes(const Bytes& value, const std::string& key);
  void encodeImage(const Image* image, const std::string& key);  // as PNG; nil for null

  explicit KeyedArchiver(nlohmann::json* keys) : keys_(keys) {}

 private:
  nlohmann::json* keys_;
};

class KeyedUnarchiver {
 public:
  // The root object of an archive; nullptr with a reason in *error.
  static CodingRef unarchiveObjectWithData(std::string_view data, std::string* error = nullptr);

  template <class T>
  static std::shared_ptr<T> unarchiveObjectOfClass(std::string_view data, std::string* error = nullptr) {
    return std::dynamic_pointer_cast<T>(unarchiveObjectWithData(data, error));
  }

  bool containsValueForKey(const std::string& key) const;

  // Readers answer 0 / false / nullopt / nullptr for an absent key or a value
  // of another kind (integers and doubles read as each other).
  bool decodeBool(const std::string& key) const;
  int64_t decodeInteger(const std::string& key) const;
  uint64_t decodeUnsigned(const std::string& key) const;
  double decodeDouble(const std::string& key) const;
  std::optional<std::string> decodeString(const std::string& key) const;
  CodingRef decodeObject(const std::string& key) const;
  template <class T>
  std::shared_ptr<T> decodeObjectOfClass(const std::string& key) const {
    return std::dynamic_pointer_cast<T>(decodeObject(key));
  }
  // The objects of a list (elements that cannot be made are left out).
  std::optional<std::vector<CodingRef>> decodeObjects(const std::string& key) const;
  template <class T>
  std::optional<std::vector<std::shared_ptr<T>>> decodeObjectsOfClass(const std::string& key) const {
    std::optional<std::vector<CodingRef>> all = decodeObjects(key);
    if (!all) return std::nullopt;
    std::vector<std::shared_ptr<T>> out;
    for (const CodingRef& o : *all) {
      if (auto t = std::dynamic_pointer_cast<T>(o)) out.push_back(std::move(t));
    }
    return out;
  }
  Value decodeValue(const std::string& key) const;
  std::optional<Bytes> decodeBytes(const std::string& key) const;
  ImageRef decodeImage(const std::string& key) const;

  explicit KeyedUnarchiver(const nlohmann::json* keys) : keys_(keys) {}

 private:
  const nlohmann::json* Find(const std::string& key) const;
  const nlohmann::json* keys_;
};

}  // namespace platform
