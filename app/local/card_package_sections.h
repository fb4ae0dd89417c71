// The card package's sections: cards grouped by creation day or by the first
// letter of the name, and the order the section keys are shown in.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/data/db_records.h"

namespace app {

// Section key -> the cards under it, in the order of the list they came from.
using CardSections = std::map<std::string, std::vector<DBCardListItem>>;

// The by-name key: for a name of ASCII characters only its first character
// unchanged; otherwise hanziInitialLetter of its first UTF-16 unit ("#"
// outside U+4E00..U+9FA5); "#" for a missing or empty name.
std::string CardNameSectionKey(const std::optional<std::string>& name);

// Cards under their create_time text as stored (cards without one are left
// out), or under CardNameSectionKey.
CardSections SectionsByDay(const std::vector<DBCardListItem>& cards);
CardSections SectionsByName(const std::vector<DBCardListItem>& cards);

// Day keys by the day "yyyy-MM-dd" reads, earliest first; keys it cannot
// read come after, in text order.
std::vector<std::string> OrderDayKeys(const CardSections& sections);
// Name keys compared without case ("#" before digits and letters; "A" and
// "a" neighbours, "A" first).
std::vector<std::string> OrderNameKeys(const CardSections& sections);

// The sections holding only the cards of group `groupId`; sections left
// empty are dropped.
CardSections FilterByGroup(const CardSections& sections, std::int64_t groupId);

}  // namespace app

namespace app {

// A group button's title: the name when it has fewer than 7 UTF-16 units,
// else its first 6 (a character that would be cut in half is left out).
std::string GroupButtonTitle(const std::string& name);

}  // namespace app
