// latin_name_elsewhere.cpp: a person's name typed as the title or company.
//
//   bool  OpensWithGivenName()
//   void  SwapSlots()
//   void  TakeGivenNameLineAsName()

#include "engine/fields/second_pass/latin_name_elsewhere.h"

#include <string>
#include <utility>

#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/english_given_names.h"
#include "engine/fields/second_pass/latin_company.h"
#include "engine/fields/second_pass/latin_name.h"
#include "engine/fields/second_pass/latin_name_parts.h"
#include "engine/fields/second_pass/latin_title.h"

namespace engine {

namespace {

// Whether the first word of t (n units) spells a common English given name,
// case aside.
bool OpensWithGivenName(const uint16_t* t, int n) {
  int k = 0;
  while (k < n && t[k] == ' ') ++k;
  std::string word;
  for (; k < n && IsLatinLetter(t[k]); ++k) word += static_cast<char>(ToLowerLatin(t[k]));
  if (word.size() < 2 || (k < n && t[k] != ' ')) return false;
  for (const std::string& given : EnglishGivenNames()) {
    if (given == word) return true;
  }
  return false;
}

void SwapSlots(RecognitionResult* r, int a, int b) {
  std::swap(r->text[a], r->text[b]);
  std::swap(r->charInfo[a], r->charInfo[b]);
  std::swap(r->charRect[a], r->charRect[b]);
  std::swap(r->rect[a], r->rect[b]);
}

}  // namespace

/*
 * TakeGivenNameLineAsName
 * See the header, notes 1 and 2.
 */
void TakeGivenNameLineAsName(RecognitionResult* result) {
  if (result == nullptr || result->FieldCode[0] != kHintName) return;
  const int count = result->count < kResultSlots ? result->count : kResultSlots;
  const int nameLength = SlotTextLength(result, 0);
  if (count <= 3 || AnyCjkOrAbove(result->text[0], nameLength) ||
      OpensWithGivenName(result->text[0], nameLength)) {
    return;
  }
  int found = -1;
  for (int i = 3; i < count; ++i) {
    if (result->FieldCode[i] != kHintTitle && result->FieldCode[i] != kHintCompany) continue;
    const int n = SlotTextLength(result, i);
    const uint16_t* t = result->text[i];
    if (!OpensWithGivenName(t, n) || !LooksLikeLatinPersonName(t, n, nullptr)) continue;
    if (EndsWithCompanyWord(t, n) || LooksLikeLatinTitle(t, n)) continue;
    if (found >= 0) return;  // note 2
    found = i;
  }
  if (found < 0) return;
  SwapSlots(result, 0, found);
  WriteLatinNameParts(result, 0);
}

}  // namespace engine
