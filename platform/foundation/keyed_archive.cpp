// Keyed archiving.
//
//   RegisterCodingClass
//   KeyedArchiver: archivedDataWithRootObject and the encode* writers
//   KeyedUnarchiver: unarchiveObjectWithData and the decode* readers
//
// Archive layout (JSON):
//   {"$archiver": "KeyedArchiver", "$version": 1, "$root": OBJECT}
//   OBJECT = {"$class": NAME, "$keys": {KEY: VALUE, ...}}
//   VALUE  = null | true | false | number | "text" | [VALUE, ...]
//          | OBJECT | {"$data": BASE64} | {"$image": BASE64 PNG, "scale": S,
//            "orientation": N} | {"$dict": {KEY: VALUE, ...}}
//
// Notes:
//  1. Integers are written as JSON integers and doubles as JSON reals, so a
//     value reads back with the kind it was written with.
//  2. The text is read with the JSON depth limit, which also bounds the
//     recursion of making nested objects.
#include "platform/foundation/keyed_archive.h"

#include <cmath>
#include <map>
#include <mutex>

#include "platform/foundation/base64.h"
#include "platform/foundation/debug_log.h"
#include "platform/foundation/image_codec.h"
#include "platform/foundation/json.h"

namespace platform {

namespace {

// Guards the registry. It is released before a factory runs, because a factory may decode nested
// objects, which take this lock again.
std::mutex g_archive_mu;
// Built on first use and not deleted, so classes can register from static initialisers in other
// files and the map outlives static destructors.
std::map<std::string, CodingFactory>& Registry() {
  static auto* registry = new std::map<std::string, CodingFactory>();
  return *registry;
}

// Gives the object a fresh key table, so its keys cannot clash with those of the object holding
// it. Nested objects come back here through encodeObject. An object referenced twice is written
// twice, and the references must form no cycle, since each one recurses.
nlohmann::json EncodeObject(const Coding& object) {
  nlohmann::json keys = nlohmann::json::object();
  KeyedArchiver child(&keys);
  object.encodeWithCoder(child);
  return nlohmann::json{{"$class", object.codingClassName()}, {"$keys", std::move(keys)}};
}

// Recurses through arrays and dictionaries. A dictionary is wrapped in "$dict" so that an entry of
// its own named "$data" or "$class" is not taken for a marker by DecodeValue.
nlohmann::json EncodeValue(const Value& v) {
  switch (v.kind()) {
    case Value::Kind::kBool:
      return *v.asBool();
    case Value::Kind::kInteger:
      return *v.asInteger();
    case Value::Kind::kReal:
      return *v.asReal();
    case Value::Kind::kString:
      return *v.asString();
    case Value::Kind::kBytes:
      return nlohmann::json{{"$data", Base64Encode(*v.asBytes())}};
    case Value::Kind::kArray: {
      nlohmann::json a = nlohmann::json::array();
      for (const Value& e : *v.asArray()) a.push_back(EncodeValue(e));
      return a;
    }
    case Value::Kind::kDictionary: {
      nlohmann::json d = nlohmann::json::object();
      for (const auto& [k, e] : *v.asDictionary()) d[k] = EncodeValue(e);
      return nlohmann::json{{"$dict", std::move(d)}};
    }
    // A kind without a case above becomes null and reads back as an empty Value.
    default:
      return nullptr;
  }
}

// Each contains test must precede its lookup, because operator[] on a const json requires the key
// to exist. Callers rely on this check before reading the class name as a string.
bool IsObject(const nlohmann::json& j) {
  return j.is_object() && j.contains("$class") && j["$class"].is_string() && j.contains("$keys") &&
         j["$keys"].is_object();
}

CodingRef DecodeObject(const nlohmann::json& j) {
  if (!IsObject(j)) return nullptr;
  std::string name = j["$class"].get<std::string>();
  // The factory is copied out under the lock and called after it is released.
  CodingFactory factory;
  {
    std::lock_guard<std::mutex> lock(g_archive_mu);
    auto it = Registry().find(name);
    if (it != Registry().end()) factory = it->second;
  }
  if (!factory) {
    DebugLog("archive: no class named \"" + name + "\"");
    return nullptr;
  }
  // The child borrows the parsed tree, so a factory must take what it needs before returning and
  // not keep the coder.
  KeyedUnarchiver child(&j["$keys"]);
  return factory(child);
}

// Turns parsed JSON back into a Value, the reverse of EncodeValue. Anything it cannot read becomes
// an empty Value instead of failing the whole tree.
Value DecodeValue(const nlohmann::json& j) {
  switch (j.type()) {
    case nlohmann::json::value_t::boolean:
      return Value(j.get<bool>());
    // The parser gives non-negative integers the unsigned type and negative ones the signed type,
    // so both lead to an integer Value.
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
      return Value(static_cast<long long>(j.get<int64_t>()));
    case nlohmann::json::value_t::number_float:
      return Value(j.get<double>());
    case nlohmann::json::value_t::string:
      return Value(j.get<std::string>());
    case nlohmann::json::value_t::array: {
      ValueArray a;
      // An unreadable element stays as an empty Value, so the others keep their positions.
      for (const auto& e : j) a.push_back(DecodeValue(e));
      return Value(std::move(a));
    }
    case nlohmann::json::value_t::object: {
      if (j.contains("$data") && j["$data"].is_string()) {
        auto bytes = Base64Decode(j["$data"].get<std::string>());
        return bytes ? Value(std::move(*bytes)) : Value();
      }
      if (j.contains("$dict") && j["$dict"].is_object()) {
        ValueDictionary d;
        for (auto it = j["$dict"].begin(); it != j["$dict"].end(); ++it) d[it.key()] = DecodeValue(it.value());
        return Value(std::move(d));
      }
      if (IsObject(j)) {
        CodingRef object = DecodeObject(j);
        return object ? Value::Object(object, "<" + j["$class"].get<std::string>() + ">") : Value();
      }
      // Objects without a known marker end here, including "$image" ones, which are read through
      // decodeImage.
      return Value();
    }
    default:
      return Value();
  }
}

}  // namespace

// Registering a name again replaces its factory. The name must match the class's codingClassName
// and be registered before an archive using it is read.
void RegisterCodingClass(const std::string& name, CodingFactory factory) {
  std::lock_guard<std::mutex> lock(g_archive_mu);
  Registry()[name] = std::move(factory);
}

std::string KeyedArchiver::archivedDataWithRootObject(const Coding& root) {
  nlohmann::json archive = {{"$archiver", "KeyedArchiver"}, {"$version", 1}, {"$root", EncodeObject(root)}};
  return DumpJson(archive);
}

// These writers store into the key table of the object being encoded; writing the same key again
// replaces the earlier value.
void KeyedArchiver::encodeBool(bool value, const std::string& key) { (*keys_)[key] = value; }
void KeyedArchiver::encodeInteger(int64_t value, const std::string& key) { (*keys_)[key] = value; }
void KeyedArchiver::encodeUnsigned(uint64_t value, const std::string& key) { (*keys_)[key] = value; }
void KeyedArchiver::encodeDouble(double value, const std::string& key) { (*keys_)[key] = value; }
// Text should be UTF-8, since DumpJson replaces invalid sequences; raw data belongs in
// encodeBytes.
void KeyedArchiver::encodeString(const std::string& value, const std::string& key) { (*keys_)[key] = value; }
// A nil key is still present: containsValueForKey answers true for it, while decodeString gives
// nullopt.
void KeyedArchiver::encodeNil(const std::string& key) { (*keys_)[key] = nullptr; }

void KeyedArchiver::encodeOptionalString(const std::optional<std::string>& value, const std::string& key) {
  if (value) {
    encodeString(*value, key);
  } else {
    encodeNil(key);
  }
}

void KeyedArchiver::encodeObject(const Coding* object, const std::string& key) {
  if (!object) {
    encodeNil(key);
    return;
  }
  (*keys_)[key] = EncodeObject(*object);
}

void KeyedArchiver::encodeObjects(const std::vector<CodingRef>& objects, const std::string& key) {
  nlohmann::json list = nlohmann::json::array();
  for (const CodingRef& o : objects) {
    // Null entries are left out, so the list can be shorter than `objects`.
    if (o) list.push_back(EncodeObject(*o));
  }
  (*keys_)[key] = std::move(list);
}

void KeyedArchiver::encodeValue(const Value& value, const std::string& key) { (*keys_)[key] = EncodeValue(value); }

void KeyedArchiver::encodeBytes(const Bytes& value, const std::string& key) {
  (*keys_)[key] = nlohmann::json{{"$data", Base64Encode(value)}};
}

void KeyedArchiver::encodeImage(const Image* image, const std::string& key) {
  std::vector<uint8_t> png = EncodePng(image);
  // EncodePng gives no bytes for a null image, so this test also protects the uses of `image`
  // below. Scale and orientation are stored beside the PNG, which holds the unturned pixels.
  if (png.empty()) {
    encodeNil(key);
    return;
  }
  (*keys_)[key] = nlohmann::json{
      {"$image", Base64Encode(png)}, {"scale", image->scale()}, {"orientation", static_cast<int>(image->orientation())}};
}

// Parses, checks the envelope, then builds the root, whose factory pulls in nested objects. Each
// stage has its own error text, such as "not an archive: invalid JSON". "$version" is not
// compared.
CodingRef KeyedUnarchiver::unarchiveObjectWithData(std::string_view data, std::string* error) {
  std::string why;
  std::optional<nlohmann::json> archive = ParseJson(data, JsonLimits{}, &why);
  if (!archive) {
    if (error) *error = "not an archive: " + why;
    return nullptr;
  }
  if (!archive->is_object() || !archive->contains("$archiver") || (*archive)["$archiver"] != "KeyedArchiver" ||
      !archive->contains("$root")) {
    if (error) *error = "not an archive";
    return nullptr;
  }
  // Success depends on the root alone; a nested object that cannot be made reaches its parent's
  // factory as nullptr.
  CodingRef root = DecodeObject((*archive)["$root"]);
  if (!root && error) *error = "archive root cannot be made";
  return root;
}

// The pointer refers into the parsed tree and is null for a missing key. A key holding JSON null
// gives a non-null pointer, so readers must still check the type.
const nlohmann::json* KeyedUnarchiver::Find(const std::string& key) const {
  if (!keys_ || !keys_->is_object()) return nullptr;
  auto it = keys_->find(key);
  return it == keys_->end() ? nullptr : &*it;
}

bool KeyedUnarchiver::containsValueForKey(const std::string& key) const { return Find(key) != nullptr; }

// Numbers count as true unless zero. Missing keys and other kinds read as false, so use
// containsValueForKey to tell them apart.
bool KeyedUnarchiver::decodeBool(const std::string& key) const {
  const nlohmann::json* j = Find(key);
  if (!j) return false;
  if (j->is_boolean()) return j->get<bool>();
  if (j->is_number()) return j->get<double>() != 0;
  return false;
}

int64_t KeyedUnarchiver::decodeInteger(const std::string& key) const {
  const nlohmann::json* j = Find(key);
  if (!j) return 0;
  if (j->is_number_integer()) return j->get<int64_t>();
  if (j->is_number_float()) {
    double d = j->get<double>();
    // Reals lose their fraction, 2.9 giving 2 and -2.9 giving -2. The bound lies just below 2^63,
    // about 9.22e18, past which the cast would be undefined.
    return std::fabs(d) < 9.2e18 ? static_cast<int64_t>(d) : 0;
  }
  if (j->is_boolean()) return j->get<bool>() ? 1 : 0;
  return 0;
}

uint64_t KeyedUnarchiver::decodeUnsigned(const std::string& key) const {
  const nlohmann::json* j = Find(key);
  if (!j) return 0;
  // Non-negative integers are read here at full 64-bit width; other kinds take decodeInteger's
  // conversions, so 3.7 gives 3.
  if (j->is_number_unsigned()) return j->get<uint64_t>();
  return static_cast<uint64_t>(decodeInteger(key));
}

double KeyedUnarchiver::decodeDouble(const std::string& key) const {
  const nlohmann::json* j = Find(key);
  // Integers are accepted and converted, but a boolean gives 0, unlike in decodeInteger.
  if (!j || !j->is_number()) return 0;
  return j->get<double>();
}

std::optional<std::string> KeyedUnarchiver::decodeString(const std::string& key) const {
  const nlohmann::json* j = Find(key);
  if (!j || !j->is_string()) return std::nullopt;
  return j->get<std::string>();
}

CodingRef KeyedUnarchiver::decodeObject(const std::string& key) const {
  const nlohmann::json* j = Find(key);
  return j ? DecodeObject(*j) : nullptr;
}

// A missing key or a value that is no list gives nullopt, while an empty list gives an empty
// vector. Entries that cannot be made are dropped, so positions may shift.
std::optional<std::vector<CodingRef>> KeyedUnarchiver::decodeObjects(const std::string& key) const {
  const nlohmann::json* j = Find(key);
  if (!j || !j->is_array()) return std::nullopt;
  std::vector<CodingRef> out;
  for (const auto& e : *j) {
    if (CodingRef o = DecodeObject(e)) out.push_back(std::move(o));
  }
  return out;
}

Value KeyedUnarchiver::decodeValue(const std::string& key) const {
  const nlohmann::json* j = Find(key);
  return j ? DecodeValue(*j) : Value();
}

std::optional<Bytes> KeyedUnarchiver::decodeBytes(const std::string& key) const {
  const nlohmann::json* j = Find(key);
  if (!j || !j->is_object() || !j->contains("$data") || !(*j)["$data"].is_string()) return std::nullopt;
  return Base64Decode((*j)["$data"].get<std::string>());
}

ImageRef KeyedUnarchiver::decodeImage(const std::string& key) const {
  const nlohmann::json* j = Find(key);
  if (!j || !j->is_object() || !j->contains("$image") || !(*j)["$image"].is_string()) return nullptr;
  auto png = Base64Decode((*j)["$image"].get<std::string>());
  if (!png) return nullptr;
  ImageRef image = DecodeImage(*png);
  if (!image) return nullptr;
  // Fields of another kind are ignored rather than trusted.
  double scale = j->contains("scale") && (*j)["scale"].is_number() ? (*j)["scale"].get<double>() : 1.0;
  int64_t orientation =
      j->contains("orientation") && (*j)["orientation"].is_number_integer() ? (*j)["orientation"].get<int64_t>() : 0;
  // Written as !(scale > 0) so that NaN fails too. If either field is out of range both are
  // dropped: scale 0 with orientation 3 returns the image as decoded, at scale 1.
  if (!(scale > 0) || orientation < 0 || orientation > 7) return image;
  return image->withScale(scale, static_cast<ImageOrientation>(orientation));
}

}  // namespace platform
