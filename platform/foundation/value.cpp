// The generic value.
//
//   Value kinds and reads, description, Describe, StringWithFormat,
//   ValueFromJson, ValueToJson
//
// Notes:
//  1. Lists and dictionaries are shared immutable trees: copying a value
//     is cheap, and a value never changes under its holder.
//  2. StringWithFormat hands each numeric conversion to snprintf with its
//     flags, width and precision, but always passes an argument of the type
//     the conversion names, so a mismatched format cannot read garbage.
#include "platform/foundation/value.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cctype>

#include "platform/foundation/base64.h"
#include "platform/foundation/json.h"

namespace platform {

// Holds one of nine kinds of data in a variant and reads it back strictly, loosely or as text. The
// typed reads answer for a matching kind, with booleans also read as integers and both as reals;
// integerValue, doubleValue and boolValue build on them, parse text, and otherwise fall back to
// zero or false. description renders a value, passing lists and dictionaries to DescribeAt, which
// recurses through Nested for their members. StringWithFormat draws its arguments through the
// loose reads and description, while the two JSON functions walk a whole tree recursively.
Value Value::Object(std::any object, std::string description) {
  Value v;
  v.v_ = std::make_shared<const ObjectBox>(ObjectBox{std::move(object), std::move(description)});
  return v;
}

// The cast relies on Kind listing its enumerators in the same order as the alternatives of Holder;
// a new kind must go at the same position in both.
Value::Kind Value::kind() const { return static_cast<Kind>(v_.index()); }

std::optional<bool> Value::asBool() const {
  if (auto* b = std::get_if<bool>(&v_)) return *b;
  return std::nullopt;
}

std::optional<int64_t> Value::asInteger() const {
  if (auto* i = std::get_if<int64_t>(&v_)) return *i;
  if (auto* b = std::get_if<bool>(&v_)) return *b ? 1 : 0;
  return std::nullopt;
}

std::optional<double> Value::asReal() const {
  if (auto* d = std::get_if<double>(&v_)) return *d;
  // Going through asInteger lets booleans through as well, so true reads as 1.0.
  if (auto i = asInteger()) return static_cast<double>(*i);
  return std::nullopt;
}

const std::string* Value::asString() const { return std::get_if<std::string>(&v_); }

const Bytes* Value::asBytes() const {
  auto* p = std::get_if<std::shared_ptr<const Bytes>>(&v_);
  return p ? p->get() : nullptr;
}

const ValueArray* Value::asArray() const {
  auto* p = std::get_if<std::shared_ptr<const ValueArray>>(&v_);
  return p ? p->get() : nullptr;
}

const ValueDictionary* Value::asDictionary() const {
  auto* p = std::get_if<std::shared_ptr<const ValueDictionary>>(&v_);
  return p ? p->get() : nullptr;
}

const std::any* Value::asObject() const {
  auto* p = std::get_if<std::shared_ptr<const ObjectBox>>(&v_);
  // Points into the shared box, so the pointer lasts only while some Value still holds that box.
  return p ? &(*p)->object : nullptr;
}

int64_t Value::integerValue() const {
  if (auto i = asInteger()) return *i;
  if (auto* d = std::get_if<double>(&v_)) {
    // The negated test also catches NaN, which fails every comparison. Converting a real outside
    // the int64_t range is undefined, and 9.2e18 lies just below the limit of about 9.223e18.
    if (!(std::fabs(*d) < 9.2e18)) return 0;
    return static_cast<int64_t>(*d);
  }
  // Reads the leading number and ignores the rest: "12abc" gives 12, "abc" gives 0, and a number
  // out of range sticks at the nearest limit.
  if (auto* s = asString()) return std::strtoll(s->c_str(), nullptr, 10);
  return 0;
}

double Value::doubleValue() const {
  if (auto d = asReal()) return *d;
  if (auto* s = asString()) return std::strtod(s->c_str(), nullptr);
  return 0;
}

bool Value::boolValue() const {
  // Text is judged by its first character alone, so "yes" and "7" are true while "no" and an empty
  // text are false.
  if (auto* s = asString()) {
    const char c = s->empty() ? '\0' : (*s)[0];
    return c == 'Y' || c == 'y' || c == 'T' || c == 't' || (c >= '1' && c <= '9');
  }
  return doubleValue() != 0;
}

namespace {

std::string RealText(double d) {
  if (std::isnan(d)) return "nan";
  if (std::isinf(d)) return d > 0 ? "inf" : "-inf";
  // Finds the shortest text that reads back as the same double. For 0.25, one digit gives "0.2",
  // which differs, and two give "0.25", which is returned. Seventeen digits are enough for any
  // finite double.
  for (int precision = 1; precision <= 17; ++precision) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.*g", precision, d);
    if (std::strtod(buf, nullptr) == d) return buf;
  }
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.17g", d);
  return buf;
}

// Texts inside lists and dictionaries are quoted when they hold anything
// but letters, digits and underscores.
std::string Nested(const Value& v, int depth);

std::string Indent(int depth) { return std::string(static_cast<size_t>(depth) * 4, ' '); }

// Members are indented one level deeper than the brackets; the opening bracket gets no indent here
// because the caller has already written what precedes it on that line.
std::string DescribeAt(const Value& v, int depth) {
  if (const ValueArray* a = v.asArray()) {
    std::string out = "(\n";
    for (size_t i = 0; i < a->size(); ++i) {
      out += Indent(depth + 1) + Nested((*a)[i], depth + 1);
      out += i + 1 < a->size() ? ",\n" : "\n";
    }
    return out + Indent(depth) + ")";
  }
  if (const ValueDictionary* d = v.asDictionary()) {
    std::string out = "{\n";
    for (const auto& [key, item] : *d) {
      out += Indent(depth + 1) + Nested(Value(key), depth + 1) + " = " + Nested(item, depth + 1) + ";\n";
    }
    return out + Indent(depth) + "}";
  }
  return v.description();
}

std::string Nested(const Value& v, int depth) {
  if (const std::string* s = v.asString()) {
    // An empty text starts out as not plain, so it shows as a pair of quotes instead of vanishing
    // from the list.
    bool plain = !s->empty();
    for (unsigned char c : *s) {
      // Bytes from 0x80 up count as plain, which keeps UTF-8 letters unquoted. The loop variable
      // is unsigned because isalnum is undefined for negative values other than EOF.
      if (!(std::isalnum(c) || c == '_' || c >= 0x80)) plain = false;
    }
    if (plain) return *s;
    std::string out = "\"";
    for (char c : *s) {
      if (c == '"' || c == '\\') out.push_back('\\');
      out.push_back(c);
    }
    return out + "\"";
  }
  return DescribeAt(v, depth);
}

}  // namespace

std::string Value::description() const {
  switch (kind()) {
    case Kind::kNil:
      return "(null)";
    case Kind::kBool:
      return std::get<bool>(v_) ? "1" : "0";
    case Kind::kInteger:
      return std::to_string(std::get<int64_t>(v_));
    case Kind::kReal:
      return RealText(std::get<double>(v_));
    case Kind::kString:
      return std::get<std::string>(v_);
    case Kind::kBytes: {
      static const char kHex[] = "0123456789abcdef";
      std::string out = "<";
      const Bytes& b = *asBytes();
      for (size_t i = 0; i < b.size(); ++i) {
        // A space goes before every fifth, ninth and so on byte, never before the first, giving
        // groups of eight hexadecimal digits.
        if (i > 0 && i % 4 == 0) out.push_back(' ');
        out.push_back(kHex[b[i] >> 4]);
        out.push_back(kHex[b[i] & 15]);
      }
      return out + ">";
    }
    case Kind::kArray:
    case Kind::kDictionary:
      return DescribeAt(*this, 0);
    case Kind::kObject:
      return std::get<std::shared_ptr<const ObjectBox>>(v_)->description;
  }
  return "(null)";
}

// Anything but a dictionary also answers nil, so lookups can be chained, as in v["a"]["b"],
// without checking each step.
Value Value::operator[](const std::string& key) const {
  if (const ValueDictionary* d = asDictionary()) {
    auto it = d->find(key);
    if (it != d->end()) return it->second;
  }
  return Value();
}

Value Value::at(size_t index) const {
  if (const ValueArray* a = asArray()) {
    if (index < a->size()) return (*a)[index];
  }
  return Value();
}

bool Value::operator==(const Value& other) const {
  if (kind() != other.kind()) {
    // Numbers compare by value across integer and real.
    auto a = asReal(), b = other.asReal();
    // The kinds are tested explicitly because asReal accepts booleans too: integer 2 equals real
    // 2.0, but true does not equal integer 1.
    bool numbers = (kind() == Kind::kInteger || kind() == Kind::kReal) &&
                   (other.kind() == Kind::kInteger || other.kind() == Kind::kReal);
    return numbers && a && b && *a == *b;
  }
  switch (kind()) {
    case Kind::kNil:
      return true;
    case Kind::kBytes:
      // Bytes, lists and dictionaries are compared by content; comparing the variants directly
      // would only compare the shared pointers.
      return *asBytes() == *other.asBytes();
    case Kind::kArray:
      return *asArray() == *other.asArray();
    case Kind::kDictionary:
      return *asDictionary() == *other.asDictionary();
    case Kind::kObject:
      // Objects are equal only when they share one box, since std::any has no comparison. Copies
      // of a Value match; two separate calls to Object do not, even with the same contents.
      return std::get<std::shared_ptr<const ObjectBox>>(v_) == std::get<std::shared_ptr<const ObjectBox>>(other.v_);
    default:
      return v_ == other.v_;
  }
}

std::string Describe(const Value* value) { return value ? value->description() : "(null)"; }

std::string StringWithFormat(const char* format, std::initializer_list<Value> args) {
  std::string out;
  if (!format) return out;
  const Value* next = args.begin();
  // Hands out the arguments in order and nil once they run out, which the numeric conversions then
  // read as 0.
  auto take = [&]() -> Value {
    if (next == args.end()) return Value();
    return *next++;
  };
  for (const char* p = format; *p;) {
    if (*p != '%') {
      out.push_back(*p++);
      continue;
    }
    // Remembers where the conversion began, so an unknown or unfinished one can be copied to the
    // output as written.
    const char* start = p++;
    if (*p == '%') {
      out.push_back('%');
      ++p;
      continue;
    }
    // Flags, width, precision (a "*" takes an argument).
    std::string conversion_text = "%";
    while (*p && std::strchr("-+ #0'", *p)) conversion_text.push_back(*p++);
    // Widths and precisions are capped so every conversion fits the buffer.
    auto number = [&]() {
      long long n = 0;
      if (*p == '*') {
        n = take().integerValue();
        ++p;
      } else {
        while (*p >= '0' && *p <= '9') {
          // Capping at each digit keeps a long run of digits from overflowing n. The clamp below
          // then limits the result, so "%9999d" gets a width of 300.
          n = std::min<long long>(n * 10 + (*p - '0'), 1000000);
          ++p;
        }
      }
      conversion_text += std::to_string(std::clamp<long long>(n < 0 ? -n : n, 0, 300));
    };
    // Width is read before precision, and both before the value, so "%*.*f" takes its three
    // arguments in the order printf does.
    number();
    if (*p == '.') {
      conversion_text.push_back(*p++);
      number();
    }
    while (*p && std::strchr("hlqzjtL", *p)) ++p;  // length letters: values carry their own size
    char conv = *p;
    // The format ended inside a conversion: "50%" reaches this point with start at the percent
    // sign, which is written out as it stands.
    if (!conv) {
      out.append(start);
      break;
    }
    ++p;
    char buf[512];
    buf[0] = '\0';
    switch (conv) {
      case '@':
        out += take().description();
        break;
      case 'd':
      case 'i':
        std::snprintf(buf, sizeof buf, (conversion_text + "lld").c_str(), static_cast<long long>(take().integerValue()));
        out += buf;
        break;
      case 'u':
      case 'x':
      case 'X':
      case 'o':
        // A negative integer is printed as its 64-bit two's complement pattern, so "%x" of -1
        // gives sixteen f's.
        std::snprintf(buf, sizeof buf, (conversion_text + "ll" + conv).c_str(),
                      static_cast<unsigned long long>(take().integerValue()));
        out += buf;
        break;
      case 'c':
        out.push_back(static_cast<char>(take().integerValue()));
        break;
      case 'f':
      case 'F':
      case 'e':
      case 'E':
      case 'g':
      case 'G':
      case 'a':
      case 'A':
        std::snprintf(buf, sizeof buf, (conversion_text + conv).c_str(), take().doubleValue());
        out += buf;
        break;
      case 's': {
        Value v = take();
        const std::string* s = v.asString();
        // A value that is not a text is rendered through description, so snprintf is always given
        // a real character pointer for "%s".
        std::string text = s ? *s : v.description();
        if (conversion_text == "%" || text.size() > 200) {
          out += text;
        } else {
          std::snprintf(buf, sizeof buf, (conversion_text + "s").c_str(), text.c_str());
          out += buf;
        }
        break;
      }
      default:
        // No argument is taken for the unknown letter itself, so the next conversion still gets
        // the one due to it.
        out.append(start, p);  // unknown conversion: kept as written
        break;
    }
  }
  return out;
}

Value ValueFromJson(const nlohmann::json& j) {
  switch (j.type()) {
    case nlohmann::json::value_t::boolean:
      return Value(j.get<bool>());
    case nlohmann::json::value_t::number_integer:
      return Value(static_cast<long long>(j.get<int64_t>()));
    case nlohmann::json::value_t::number_unsigned: {
      uint64_t u = j.get<uint64_t>();
      // An unsigned number above INT64_MAX becomes a real, because the cast to a signed integer
      // would turn it negative. 9223372036854775808 takes this path, and larger ones may lose
      // their low digits.
      if (u > static_cast<uint64_t>(INT64_MAX)) return Value(static_cast<double>(u));
      return Value(static_cast<long long>(u));
    }
    case nlohmann::json::value_t::number_float:
      return Value(j.get<double>());
    case nlohmann::json::value_t::string:
      return Value(j.get<std::string>());
    case nlohmann::json::value_t::array: {
      ValueArray a;
      for (const auto& e : j) a.push_back(ValueFromJson(e));
      return Value(std::move(a));
    }
    case nlohmann::json::value_t::object: {
      ValueDictionary d;
      for (auto it = j.begin(); it != j.end(); ++it) d[it.key()] = ValueFromJson(it.value());
      return Value(std::move(d));
    }
    // JSON null ends up here and becomes nil.
    default:
      return Value();
  }
}

// The switch settles the kind first, so the optionals and pointers dereferenced below are never
// empty.
nlohmann::json ValueToJson(const Value& v) {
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
      // JSON has no byte type, so the trip is one way: ValueFromJson gives this back as a text,
      // not as bytes.
      return Base64Encode(*v.asBytes());
    case Value::Kind::kArray: {
      nlohmann::json a = nlohmann::json::array();
      for (const Value& e : *v.asArray()) a.push_back(ValueToJson(e));
      return a;
    }
    case Value::Kind::kDictionary: {
      nlohmann::json o = nlohmann::json::object();
      for (const auto& [k, e] : *v.asDictionary()) o[k] = ValueToJson(e);
      return o;
    }
    default:
      return nullptr;
  }
}

}  // namespace platform
