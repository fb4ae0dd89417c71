// Writer of the engine's stored word lists (engine/recognition/lexicon.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace modelgen {

// Writes words as a stored word list: sorted in the engine's unit order (a
// proper prefix first), duplicates removed. Returns false (with *error set)
// when a word is empty, longer than 200 units, or holds a 0 unit.
bool WriteLexicon(std::vector<std::u16string> words, std::vector<uint8_t>* out,
                  std::string* error);

// Converts UTF-8 text to UTF-16 (no checks beyond well-formed input).
std::u16string Utf16(const std::string& utf8);

}  // namespace modelgen
