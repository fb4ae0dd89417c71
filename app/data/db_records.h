// Rows of the local card database: a group, a whole card and the list form of
// a card. Every field is optional: an unset text is stored as NULL and a NULL
// column reads back unset (ids and group ids read back as 0).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace app {

// One t_group row.
struct DBGroup {
  std::optional<std::int64_t> Id;    // column id
  std::optional<std::string> name;
};

// One whole t_card row (is_shared is not part of the record).
struct DBCard {
  std::optional<std::int64_t> Id;    // column id
  std::optional<std::string> name;
  std::optional<std::string> sur_name;
  std::optional<std::string> post_name;
  std::optional<std::string> job_tel;
  std::optional<std::string> home_tel;
  std::optional<std::string> fax;
  std::optional<std::string> mobile;
  std::optional<std::string> mail;
  std::optional<std::string> url;
  std::optional<std::string> title;
  std::optional<std::string> company;
  std::optional<std::string> address;
  std::optional<std::string> post_code;
  std::optional<std::string> note;
  std::optional<std::string> age;
  std::optional<std::string> department;
  std::optional<std::string> date;
  std::optional<std::string> birthday;
  std::optional<std::string> pic_name;     // base name of the card's JPEG file
  std::optional<std::string> create_time;  // year-month-day text as stored
  std::optional<std::int64_t> gid;         // column group_id
};

// The list form of a card.
struct DBCardListItem {
  std::optional<std::int64_t> Id;
  std::optional<std::string> name;
  std::optional<std::string> title;
  std::optional<std::string> company;
  std::optional<std::string> pic_name;
  std::optional<std::string> create_time;
  std::optional<std::int64_t> gid;
};

}  // namespace app
