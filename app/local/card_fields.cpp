/*
 * Maps field codes and row labels to DBCard columns through one table, and joins or splits the
 * values packed into a column. A label found here gives a pointer to member, which the caller
 * applies to a record of its own.
 */
#include "app/local/card_fields.h"

namespace app {

namespace {

struct FieldColumn {
  const char* label;
  std::optional<std::string> DBCard::*column;
};

// By field code.
constexpr FieldColumn kFields[] = {
    {"姓名", &DBCard::name},      {"名字", &DBCard::sur_name}, {"名称", &DBCard::post_name},
    {"固话", &DBCard::job_tel},   {"电话", &DBCard::home_tel}, {"传真", &DBCard::fax},
    {"手机", &DBCard::mobile},    {"邮件", &DBCard::mail},     {"网址", &DBCard::url},
    {"职称", &DBCard::title},     {"公司", &DBCard::company},  {"地址", &DBCard::address},
    {"邮编", &DBCard::post_code}, {"备注", &DBCard::note},     {"年龄", &DBCard::age},
    {"部门", &DBCard::department}, {"生日", &DBCard::birthday}, {"日期", &DBCard::date},
};

}  // namespace

std::string getKeyName(int code) {
  // The position in kFields is the code, so reordering the entries changes what a code means: 3
  // gives "固话".
  if (code < 0 || code >= static_cast<int>(std::size(kFields))) return "";
  return kFields[code].label;
}

std::optional<std::string> DBCard::*ColumnForLabel(const std::string& label) {
  for (const FieldColumn& field : kFields) {
    if (label == field.label) return field.column;
  }
  return nullptr;
}

std::string parseProperty(const std::optional<std::string>& current, const std::string& value) {
  if (!current || current->empty()) return value;
  return *current + "|" + value;
}

std::vector<std::string> SplitCardValues(const std::string& text) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t bar = text.find('|'); bar != std::string::npos; bar = text.find('|', start)) {
    parts.push_back(text.substr(start, bar - start));
    start = bar + 1;
  }
  // The text after the last bar is a part even when empty, so "a|" gives "a" and "".
  parts.push_back(text.substr(start));
  return parts;
}

}  // namespace app
