// The form body of the card-service requests: name=value pairs joined by "&",
// names and values as UTF-8 with every byte but ASCII letters, digits, "-",
// "." and "_" written as "%XX" (upper-case hex). So "+" becomes %2B, the
// space %20 and "~" %7E.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace app {

// One form value: a text, a number sent as its decimal text, or a flag sent
// as "true" or "false".
class FormValue {
 public:
  FormValue(bool flag) : text_(flag ? "true" : "false") {}
  FormValue(std::string text) : text_(std::move(text)) {}
  FormValue(const char* text) : text_(text ? text : "") {}
  FormValue(std::string_view text) : text_(text) {}
  FormValue(int number) : text_(std::to_string(number)) {}
  FormValue(long number) : text_(std::to_string(number)) {}
  FormValue(long long number) : text_(std::to_string(number)) {}
  FormValue(unsigned number) : text_(std::to_string(number)) {}
  FormValue(unsigned long number) : text_(std::to_string(number)) {}
  FormValue(unsigned long long number) : text_(std::to_string(number)) {}

  const std::string& text() const { return text_; }
  bool operator==(const FormValue& other) const = default;

 private:
  std::string text_;
};

// Form fields by name; the order on the wire is not significant.
using FormFields = std::map<std::string, FormValue>;

// `text` with every byte but [A-Za-z0-9-._] escaped as %XX.
std::string FormEscape(std::string_view text);

// "name=value&name=value" of every field, escaped; "" for no fields.
std::string FormBody(const FormFields& fields);

}  // namespace app
