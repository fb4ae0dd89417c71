// latin_name_first_choice.cpp: the first step's name of a Latin card and the
// person's line that replaces it before the lines are read.
//
//   Tests
//     bool  ShapedAsPerson()       a person's name and no title, company or place
//     bool  SharesCompanyWord()    a word of the slot is the company's
//   Choice
//     void  TakePersonLineAsFirstName()

#include "engine/fields/second_pass/latin_name_first_choice.h"

#include <utility>

#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/latin_company.h"
#include "engine/fields/second_pass/latin_company_lines.h"
#include "engine/fields/second_pass/latin_name.h"
#include "engine/fields/second_pass/latin_name_misplaced.h"
#include "engine/fields/second_pass/latin_name_parts.h"
#include "engine/fields/second_pass/latin_title.h"
#include "engine/fields/second_pass/latin_title_words.h"

namespace engine {

namespace {

// A word of a text: units [start, end).
struct WordSpan {
  int start, end;
};

// The next word of t (n units) from *k on, separated by blanks; false when
// none is left.
bool NextWord(const uint16_t* t, int n, int* k, WordSpan* word) {
  while (*k < n && t[*k] == ' ') ++*k;
  if (*k >= n) return false;
  word->start = *k;
  while (*k < n && t[*k] != ' ') ++*k;
  word->end = *k;
  return true;
}

// Whether a word of the text is a company word or within a letter or two of
// a job-title word ("Managet": a title misread, not a family name).
bool HoldsCompanyOrTitleWord(const uint16_t* t, int n) {
  WordSpan w{};
  for (int k = 0; NextWord(t, n, &k, &w);) {
    if (IsCompanyWord(t, w.start, w.end)) return true;
    if (NearestLatinTitleWord(t + w.start, w.end - w.start) != nullptr) return true;
  }
  return false;
}

// Words of two letters or more.
int CountWords(const uint16_t* t, int n) {
  int words = 0;
  WordSpan w{};
  for (int k = 0; NextWord(t, n, &k, &w);) words += w.end - w.start >= 2 ? 1 : 0;
  return words;
}

bool SameWordCaseAside(const uint16_t* a, WordSpan x, const uint16_t* b, WordSpan y) {
  if (x.end - x.start != y.end - y.start) return false;
  for (int k = 0; k < x.end - x.start; ++k) {
    if (ToLowerLatin(a[x.start + k]) != ToLowerLatin(b[y.start + k])) return false;
  }
  return true;
}

// Whether slot i is a company line: typed so, or ending in a company word.
bool IsCompanyLine(const RecognitionResult* r, int i) {
  return r->FieldCode[i] == kHintCompany || EndsWithCompanyWord(r->text[i], SlotTextLength(r, i));
}

/*
 * ShapedAsPerson
 *   t, n   a slot's text and its length
 * Returns true when the text reads as a person's name (ReadsAsPersonWithInitials
 * without a list: "Jane Q. Sample" passes) and holds no title, company or
 * place word.
 */
bool ShapedAsPerson(const uint16_t* t, int n) {
  return ReadsAsPersonWithInitials(t, n, nullptr) && !LooksLikeLatinTitle(t, n) && !SpellsLatinTitle(t, n) &&
         !HoldsCompanyOrTitleWord(t, n) && !HoldsLatinPlaceWord(t, n);
}

/*
 * SharesCompanyWord
 *   r      the result record
 *   slot   a slot of it
 * Returns true when a word of three letters or more of the slot's text is,
 * case aside, a word of another company line (IsCompanyLine): a logo's or a
 * short name's word ("Acme" beside "Acme Trading Inc.").
 */
bool SharesCompanyWord(const RecognitionResult* r, int slot) {
  const int count = r->count < kResultSlots ? r->count : kResultSlots;
  const uint16_t* t = r->text[slot];
  const int n = SlotTextLength(r, slot);
  WordSpan w{};
  for (int k = 0; NextWord(t, n, &k, &w);) {
    if (w.end - w.start < 3) continue;
    for (int j = 0; j < count; ++j) {
      if (j == slot || j == 1 || j == 2 || !IsCompanyLine(r, j)) continue;
      const uint16_t* u = r->text[j];
      const int m = SlotTextLength(r, j);
      WordSpan v{};
      for (int q = 0; NextWord(u, m, &q, &v);) {
        if (SameWordCaseAside(t, w, u, v)) return true;
      }
    }
  }
  return false;
}

// Whether the card is printed in Chinese: its slots hold sixteen Chinese
// units or more (a few misread specks and marks hold fewer).
bool HoldsChineseLines(const RecognitionResult* r) {
  const int count = r->count < kResultSlots ? r->count : kResultSlots;
  int units = 0;
  for (int i = 0; i < count; ++i) {
    const int n = SlotTextLength(r, i);
    for (int k = 0; k < n; ++k) units += IsCjkOrAbove(r->text[i][k]) ? 1 : 0;
  }
  return units >= 16;
}

// Whether slot i may hold the person's line: a title, company, address or note.
bool MayHoldPerson(const RecognitionResult* r, int i) {
  const int code = r->FieldCode[i];
  return code == kHintTitle || code == kHintCompany || code == kHintAddress || code == kNoteFieldCode;
}

}  // namespace

/*
 * TakePersonLineAsFirstName
 * See the header.
 */
void TakePersonLineAsFirstName(RecognitionResult* result) {
  if (result == nullptr || result->count <= 3 || result->FieldCode[0] != kHintName) return;
  const int count = result->count < kResultSlots ? result->count : kResultSlots;
  const uint16_t* name = result->text[0];
  const int n = SlotTextLength(result, 0);
  if (AnyCjkOrAbove(name, n) || HoldsChineseLines(result)) return;
  const bool brand = n > 0 && OpensLongerCompanyLine(result, 0);  // note 2
  if (ShapedAsPerson(name, n) && !brand) return;
  const bool companySign = n > 0 && (brand || EndsWithCompanyWord(name, n) || SharesCompanyWord(result, 0));
  const bool noPerson = companySign || ReadsAsNoPerson(name, n) || CountWords(name, n) < 2;
  const int nameHeight = n > 0 ? result->rect[0].h : 0;
  int best = -1;
  for (int i = 3; i < count; ++i) {
    if (!MayHoldPerson(result, i) || SharesCompanyWord(result, i)) continue;
    if (!ShapedAsPerson(result->text[i], SlotTextLength(result, i))) continue;
    if (best < 0 || result->rect[i].h > result->rect[best].h) best = i;
  }
  if (best < 0) return;
  const int h = result->rect[best].h;
  const bool taken = 4 * h >= 5 * nameHeight || (noPerson && 4 * h >= 3 * nameHeight) || companySign;
  if (!taken) return;
  std::swap(result->text[0], result->text[best]);
  std::swap(result->charInfo[0], result->charInfo[best]);
  std::swap(result->charRect[0], result->charRect[best]);
  std::swap(result->rect[0], result->rect[best]);
  std::swap(result->numberLabel[0], result->numberLabel[best]);
  result->FieldCode[best] = EndsWithCompanyWord(result->text[best], SlotTextLength(result, best)) ? kHintCompany
                                                                                                   : kNoteFieldCode;
  WriteLatinNameParts(result, 0);
}

}  // namespace engine
