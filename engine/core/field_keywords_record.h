// The keyword tables of the field classification, held in the recognizer
// context (filled and read through fields/field_keywords.h).
#pragma once

#include <cstdint>

namespace engine {

inline constexpr int kCjkTitleWordCount = 93;
inline constexpr int kLatinTitleWordCount = 118;
inline constexpr int kOrganisationWordCount = 5;
inline constexpr int kLatinLabelWordCount = 39;
inline constexpr int kKeywordSlotBytes = 16;
inline constexpr int kChineseSurnameCount = 537;

// The four tables with their counts, in the context's block part.
struct FieldKeywords {
  uint16_t cjkTitleWords[kCjkTitleWordCount][3];
  int cjkTitleWordCount;
  uint8_t latinTitleWords[kLatinTitleWordCount][kKeywordSlotBytes];
  int latinTitleWordCount;
  uint8_t organisationWords[kOrganisationWordCount][kKeywordSlotBytes];
  int organisationWordCount;
  uint8_t LatinLabelKeywords[kLatinLabelWordCount][kKeywordSlotBytes];
  int latinLabelKeywordCount;
};

}  // namespace engine
