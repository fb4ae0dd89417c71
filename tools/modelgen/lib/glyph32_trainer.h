// The 60-class model of the 32 x 32 glyph classifier: its classes, its tables
// as the character-model image stores them, a placeholder that rejects every
// glyph, and the trainer that builds them from rendered glyphs.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/modelgen/lib/char_model_writer.h"

namespace modelgen {

// The classifier's items of the character-model image.
struct Glyph32Tables {
  std::vector<uint16_t> classCodes;                      // item 16: 60 codes
  std::vector<std::array<uint8_t, 22>> attributeRecords;  // item 29: notch bounds
  GlyphClusterTable clusters;                            // items 30, 31
  std::array<std::vector<std::array<uint8_t, 20>>, 60> coarse;  // items 34, 35
  std::array<std::vector<std::array<uint8_t, 84>>, 60> fine;    // items 36, 37
};

// The 60 class codes: class 0 the reject class (code 0), "(" ")" "+" "/" "&"
// at 1 .. 5, the digits "0" .. "9" at 6 .. 15, then the upper-case letters
// without "O" (read as "0"), the lower-case letters whose shape differs from
// their capital, "@" and "#".
std::vector<uint16_t> Glyph32ClassCodes();

// The class a character is trained as: its own class, or the class of the
// capital (or digit) it cannot be told apart from at 32 x 32 ("o" -> "0",
// "O" -> "0", "c" -> "C", ...). -1 for a character outside the classes.
int Glyph32ClassOfChar(char32_t c);

// The characters drawn for a class (its code and the case-alike letters
// folded into it).
std::vector<char32_t> Glyph32ClassChars(int classIndex);

// One attribute record: the notch-count bounds of a class as ASCII digits
// (least and greatest top, bottom, left and right notch counts, each 0 .. 9).
std::array<uint8_t, 22> Glyph32AttributeRecord(const int least[4], const int greatest[4]);

// Tables that reject every glyph: class 0 alone has prototypes, all in one
// cluster; bounds 0 .. 8 for every class.
Glyph32Tables PlaceholderGlyph32Tables();

// Puts the tables into the character-model contents (items 16, 29 to 31 and
// 34 to 37; cluster table B is a copy of table A).
void ApplyGlyph32Tables(const Glyph32Tables& tables, CharModelContents* contents);

}  // namespace modelgen
