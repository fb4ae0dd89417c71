/*
 * Sorts cards into sections by stored day text or by name key, orders the keys for display and
 * filters sections by group. CardSections is a map and so keeps its keys in byte order; the
 * ordering functions return a separate list of keys and leave the map as it is. GroupButtonTitle
 * stands apart and shortens a name for a button.
 */
#include "app/local/card_package_sections.h"

#include <algorithm>
#include <cctype>
#include <tuple>

#include "app/local/hanzi_initial_letter.h"
#include "platform/foundation/date_time.h"

namespace app {

namespace {

// The first UTF-16 unit of UTF-8 `text` (a high surrogate for characters
// past U+FFFF, 0xFFFD for bytes that are not UTF-8).
char16_t FirstUtf16Unit(const std::string& text) {
  // Needs a non-empty text, which CardNameSectionKey ensures. The lead byte gives the length and
  // the top bits, and each following byte adds six more: E5 A7 93 gives 5, then 0x167, then
  // 0x59D3.
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  const size_t n = text.size();
  char32_t c = 0xFFFD;
  size_t len = 0;
  if (s[0] < 0x80) {
    return s[0];
  } else if ((s[0] & 0xE0) == 0xC0) {
    c = s[0] & 0x1F, len = 2;
  } else if ((s[0] & 0xF0) == 0xE0) {
    c = s[0] & 0x0F, len = 3;
  } else if ((s[0] & 0xF8) == 0xF0) {
    c = s[0] & 0x07, len = 4;
  }
  if (len == 0 || n < len) return 0xFFFD;
  for (size_t i = 1; i < len; ++i) {
    if ((s[i] & 0xC0) != 0x80) return 0xFFFD;
    c = (c << 6) | (s[i] & 0x3F);
  }
  // The high surrogate alone: U+20000 gives 0xD840.
  if (c > 0xFFFF) return static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
  return static_cast<char16_t>(c);
}

bool IsAscii(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](char ch) { return static_cast<unsigned char>(ch) < 0x80; });
}

std::string Lower(const std::string& text) {
  std::string out = text;
  // tolower is undefined for negative values other than EOF, hence the cast to unsigned char.
  for (char& ch : out) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return out;
}

std::vector<std::string> Keys(const CardSections& sections) {
  std::vector<std::string> keys;
  for (const auto& [key, cards] : sections) keys.push_back(key);
  return keys;
}

}  // namespace

std::string CardNameSectionKey(const std::optional<std::string>& name) {
  if (!name || name->empty()) return "#";
  // The case is kept: "Bob" goes under "B" and "bob" under "b". One non-ASCII character anywhere
  // sends the name to the line below, even when it starts with a Latin letter.
  if (IsAscii(*name)) return name->substr(0, 1);
  return std::string(1, hanziInitialLetter(FirstUtf16Unit(*name)));
}

CardSections SectionsByDay(const std::vector<DBCardListItem>& cards) {
  CardSections sections;
  for (const DBCardListItem& card : cards) {
    if (card.create_time) sections[*card.create_time].push_back(card);
  }
  return sections;
}

CardSections SectionsByName(const std::vector<DBCardListItem>& cards) {
  CardSections sections;
  for (const DBCardListItem& card : cards) sections[CardNameSectionKey(card.name)].push_back(card);
  return sections;
}

std::vector<std::string> OrderDayKeys(const CardSections& sections) {
  struct Entry {
    std::optional<double> day;
    std::string key;
  };
  std::vector<Entry> entries;
  for (const std::string& key : Keys(sections)) entries.push_back({platform::ParseDate(key, "yyyy-MM-dd"), key});
  // Readable days first by day (keys of one day by text), then the others by text.
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    // false sorts before true, so !day puts the readable keys first. std::cref makes the tuple
    // refer to the key instead of copying it.
    return std::make_tuple(!a.day, a.day.value_or(0), std::cref(a.key)) <
           std::make_tuple(!b.day, b.day.value_or(0), std::cref(b.key));
  });
  std::vector<std::string> keys;
  for (const Entry& e : entries) keys.push_back(e.key);
  return keys;
}

std::vector<std::string> OrderNameKeys(const CardSections& sections) {
  std::vector<std::string> keys = Keys(sections);
  std::sort(keys.begin(), keys.end(), [](const std::string& a, const std::string& b) {
    // The unchanged key breaks ties between keys that differ only in case, giving "A", "a", "B"
    // where the map has "A", "B", "a".
    return std::make_pair(Lower(a), std::cref(a)) < std::make_pair(Lower(b), std::cref(b));
  });
  return keys;
}

CardSections FilterByGroup(const CardSections& sections, std::int64_t groupId) {
  CardSections out;
  for (const auto& [key, cards] : sections) {
    std::vector<DBCardListItem> kept;
    for (const DBCardListItem& card : cards) {
      // A card without a gid counts as group 0, so groupId 0 selects the ungrouped cards.
      if (card.gid.value_or(0) == groupId) kept.push_back(card);
    }
    if (!kept.empty()) out[key] = std::move(kept);
  }
  return out;
}

}  // namespace app

namespace app {

std::string GroupButtonTitle(const std::string& name) {
  // Walk the UTF-8 lead bytes: a 4-byte character is two UTF-16 units.
  size_t units = 0, end = 0, cutAt = std::string::npos;
  for (size_t i = 0; i < name.size(); i = end) {
    const unsigned char lead = static_cast<unsigned char>(name[i]);
    const size_t len = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : (lead & 0xF8) == 0xF0 ? 4 : 1;
    end = std::min(name.size(), i + len);
    const size_t next = units + (len == 4 ? 2 : 1);
    // Five one-unit characters and a 4-byte one make 7 units, so the cut falls before the last and
    // five characters remain.
    if (next > 6 && cutAt == std::string::npos) cutAt = i;
    units = next;
  }
  if (units < 7) return name;
  return name.substr(0, cutAt);
}

}  // namespace app
