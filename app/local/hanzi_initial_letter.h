// hanziInitialLetter: the letter a Chinese character's name is filed under in
// the card package's by-name sections.
#pragma once

#include <cstdint>

namespace app {

inline constexpr char16_t kFirstTableHanzi = 0x4E00;
inline constexpr char16_t kLastTableHanzi = 0x9FA5;

// For U+4E00 to U+9FA5: the lower-case first letter of the character's
// Mandarin reading (never "i", "u" or "v"). Every other unit gives '#'.
char hanziInitialLetter(char16_t unit);

}  // namespace app
