// The character variant table of the character model (traditional and other
// variant forms to simplified ones), built from Unihan, and the surname
// characters whose traditional forms it must cover.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "tools/modelgen/lib/text_sources.h"

namespace modelgen {

// The Unihan fields the text part reads.
std::set<std::string> UnihanVariantFields();   // from Unihan_Variants
std::set<std::string> UnihanMappingFields();   // from Unihan_OtherMappings
std::set<std::string> UnihanReadingFields();   // from Unihan_Readings

// The standard simplified characters (kTGH); empty when the field is absent.
std::set<uint32_t> StandardCharacters(const UnihanFields& unihan);

// The single-character surnames and the characters of the two-character
// surnames that field classification tests after MapCharVariant.
const std::vector<uint32_t>& SurnameCharacters();

// Builds the variant table: key -> replacement, both in U+4E00..U+9FFF, no key
// mapping to itself and no replacement that is itself a key. Keys are
// characters outside the standard set with a simplified form (kSimplifiedVariant),
// or characters whose Z or semantic variant is standard (or simplifies to a
// standard character); every traditional form of a surname character maps
// to that surname character.
std::map<uint16_t, uint16_t> BuildVariantTable(const UnihanFields& unihan);

// code through the table (unchanged when it is not a key).
inline uint32_t MapVariant(const std::map<uint16_t, uint16_t>& table, uint32_t code) {
  if (code > 0xFFFF) return code;
  const auto it = table.find(static_cast<uint16_t>(code));
  return it == table.end() ? code : it->second;
}

}  // namespace modelgen
