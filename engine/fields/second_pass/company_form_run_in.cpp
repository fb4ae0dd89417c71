// company_form_run_in.cpp: a company form run into the word before it.
//
//   void  SetRunInCompanyFormApart()

#include "engine/fields/second_pass/company_form_run_in.h"

#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/vocabulary_slot_words.h"

namespace engine {

namespace {

constexpr int kFormLetters = 3;
constexpr int kFewestRunLetters = 6;

const char* const kThreeLetterForms[] = {"JSC", "LLC", "LLP", "PLC", "LTD", "INC", "PTE"};

bool IsStem(uint16_t c) { return c == 'l' || c == 'I' || c == '1' || c == '|' || c == 'L'; }

// The three-letter form t[from, from + 3) spells in any case, a stem read
// for its I or L, or null.
const char* ThreeLetterFormOf(const uint16_t* t, int from) {
  for (const char* form : kThreeLetterForms) {
    bool same = true;
    for (int k = 0; k < kFormLetters && same; ++k) {
      const uint16_t c = t[from + k], f = static_cast<uint8_t>(form[k]);
      // A stem stands for either letter: "lNC" matches INC though its 'l' capitalises to L, and
      // "ITD" matches LTD.
      same = ToUpperLatin(c) == f || ((f == 'I' || f == 'L') && IsStem(c));
    }
    if (same) return form;
  }
  return nullptr;
}

}  // namespace

/*
 * SetRunInCompanyFormApart
 * See the header.
 */
void SetRunInCompanyFormApart(RecognitionResult* result) {
  if (result == nullptr) return;
  const int count = result->count < kResultSlots ? result->count : kResultSlots;
  for (int i = 0; i < count; ++i) {
    if (result->FieldCode[i] != kHintCompany) continue;
    const uint16_t* t = result->text[i];
    const int n = SlotTextLength(result, i);
    // The split adds one blank, so the text grows to n + 1 units, which must stay below
    // kSlotTextMax.
    if (n + 1 >= kSlotTextMax || AnyCjkOrAbove(t, n)) continue;
    int end = n;
    while (end > 0 && (t[end - 1] == ' ' || t[end - 1] == '.' || t[end - 1] == ',')) --end;
    int start = end;
    while (start > 0 && IsLatinLetter(t[start - 1])) --start;
    const int form = end - kFormLetters;
    // Six letters at least put form three or more past start, so t[form - 1] lies inside the run.
    // In "EnergyjSC" form is 6 and t[5] is 'y', the small letter required before the form.
    if (end - start < kFewestRunLetters || !IsUpperLatin(t[start]) || !IsLowerLatin(t[form - 1])) continue;
    int capitals = 0;
    for (int k = form; k < end; ++k) capitals += IsUpperLatin(t[k]) ? 1 : 0;
    // Two capitals are asked for, not three, so that "jSC" passes while the ending of an ordinary
    // word in small letters does not.
    const char* spelled = capitals >= 2 ? ThreeLetterFormOf(t, form) : nullptr;
    if (spelled == nullptr) continue;
    RebuiltSlot out;
    for (int k = 0; k < n; ++k) {
      if (k == form) out.Push(result, i, k, ' ');
      out.Push(result, i, k, k >= form && k < end ? static_cast<uint16_t>(spelled[k - form]) : t[k]);
    }
    // t points into the slot being rewritten, so the new text is built whole in out first. Marks
    // after the form are copied unchanged: "EnergyjSC." becomes "Energy JSC.".
    out.WriteTo(result, i);
  }
}

}  // namespace engine
