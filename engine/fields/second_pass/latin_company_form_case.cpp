// latin_company_form_case.cpp: the company form closing a Latin company
// name, read with look-alikes, written as the form.
//
//   void  WriteCompanyFormReadAlike()
//   void  JoinStopInsideCompanyForm()   (with JoinSlotFormStop)
//   void  WriteLtdReadAfterCo()         (with WriteSlotLtdAfterCo)

#include "engine/fields/second_pass/latin_company_form_case.h"

#include <cstring>

#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/field_cleanup.h"

namespace engine {

namespace {

struct CompanyForm {
  const char* capitals;
  const char* usual;  // the form's case in a name of small letters
};

const CompanyForm kForms[] = {
    {"CO", "Co"},         {"LTD", "Ltd"}, {"INC", "Inc"}, {"CORP", "Corp"}, {"CORPORATION", "Corporation"},
    {"COMPANY", "Company"}, {"LIMITED", "Limited"}, {"LLC", "LLC"}, {"LLP", "LLP"}, {"JSC", "JSC"},
    {"PLC", "PLC"},       {"PTE", "PTE"}};

bool IsFormUnit(uint16_t c) { return IsLatinLetter(c) || c == '0' || c == '1' || c == '|'; }
bool IsFormMark(uint16_t c) { return c == '.' || c == ',' || c == ' '; }

// Whether c is the capital `want` read as itself or as a look-alike.
bool ReadsAs(uint16_t c, char want) {
  if (ToUpperLatin(c) == static_cast<uint16_t>(want)) return true;
  if (want == 'O') return c == '0';
  if (want == 'I') return c == '1' || c == '|' || c == 'l';
  if (want == 'L') return c == '1' || c == '|';
  return false;
}

// Whether t[k] is a 'U' read for the capitals "LI" at c (note 3 of the
// header): the L's stem and the i's stroke joined at their feet.
bool ReadsAsLi(const uint16_t* t, int k, const char* c) { return t[k] == 'U' && c[0] == 'L' && c[1] == 'I'; }

// The form t[from, to) reads as, or null.
const CompanyForm* FormRead(const uint16_t* t, int from, int to) {
  for (const CompanyForm& form : kForms) {
    int k = from;
    const char* c = form.capitals;
    while (k < to && *c != 0) {
      if (ReadsAsLi(t, k, c)) {
        ++k, c += 2;
      } else if (ReadsAs(t[k], *c)) {
        ++k, ++c;
      } else {
        break;
      }
    }
    if (k == to && *c == 0) return &form;
  }
  return nullptr;
}

// Whether t[from, to) is the form as printed: its letters in one case, or
// a capital followed by small letters.
bool ReadAsPrinted(const uint16_t* t, int from, int to, const CompanyForm& form) {
  bool upper = true, lower = true, restLower = true;
  for (int k = from; k < to; ++k) {
    if (ToUpperLatin(t[k]) != static_cast<uint16_t>(form.capitals[k - from])) return false;  // a look-alike
    upper = upper && IsUpperLatin(t[k]);
    lower = lower && IsLowerLatin(t[k]);
    if (k > from) restLower = restLower && IsLowerLatin(t[k]);
  }
  return upper || lower || (IsUpperLatin(t[from]) && restLower);
}

struct FormWord {
  int from, to;
  const CompanyForm* form;
};

// +1 when the letters of word after its first that are read as the form's
// own hold a capital first, -1 a small letter, 0 none.
int CaseOfLetters(const uint16_t* t, const FormWord& word) {
  for (int k = word.from + 1; k < word.to; ++k) {
    if (ToUpperLatin(t[k]) != static_cast<uint16_t>(word.form->capitals[k - word.from])) continue;
    return IsUpperLatin(t[k]) ? 1 : -1;
  }
  return 0;
}

// Whether words[w] is written in capitals (see the header): its own
// letters, else those of the other form words, else the name's.
bool WriteInCapitals(const uint16_t* t, const FormWord* words, int count, int w, int nameEnd) {
  const int own = CaseOfLetters(t, words[w]);
  if (own != 0) return own > 0;
  for (int v = 0; v < count; ++v) {
    const int other = v == w ? 0 : CaseOfLetters(t, words[v]);
    if (other != 0) return other > 0;
  }
  for (int k = 0; k < nameEnd; ++k) {
    if (IsLowerLatin(t[k])) return false;
  }
  return true;
}

// Whether t[k] is a 'y' read for the comma of "Co.," before a blank and
// the next form word (note 2 of WriteCompanyFormReadAlike).
bool CommaReadAsY(const uint16_t* t, int n, int k) {
  return k >= 3 && k + 1 < n && t[k] == 'y' && t[k - 1] == '.' && t[k + 1] == ' ' && ReadsAs(t[k - 2], 'O') &&
         ReadsAs(t[k - 3], 'C') && (k == 3 || !IsFormUnit(t[k - 4]));
}

// Writes spelling over t[from, to), opening a unit after the first when the
// spelling is one longer ("Umited"); returns the units added.
int WriteForm(RecognitionResult* r, int slot, int n, int from, int to, const char* spelling) {
  uint16_t* t = r->text[slot];
  const int length = static_cast<int>(std::strlen(spelling));
  const int added = length - (to - from);
  if (added < 0 || added > 1 || n + added > kSlotTextMax) return 0;
  if (added == 1) {
    for (int j = n; j > from + 1; --j) {
      t[j] = t[j - 1];
      r->charInfo[slot][j] = r->charInfo[slot][j - 1];
      r->charRect[slot][j] = r->charRect[slot][j - 1];
    }
    t[n + 1] = 0;
  }
  for (int j = 0; j < length; ++j) t[from + j] = static_cast<uint8_t>(spelling[j]);
  return added;
}

void WriteSlot(RecognitionResult* r, int slot, int n) {
  uint16_t* t = r->text[slot];
  FormWord words[4];
  int count = 0, k = n, comma = -1;
  while (count < 4) {
    int end = k;
    while (end > 0 && (IsFormMark(t[end - 1]) || (count > 0 && CommaReadAsY(t, n, end - 1)))) {
      if (t[end - 1] == 'y') comma = end - 1;
      --end;
    }
    int from = end;
    while (from > 0 && IsFormUnit(t[from - 1])) --from;
    const CompanyForm* form = from < end ? FormRead(t, from, end) : nullptr;
    if (form == nullptr) break;
    words[count++] = FormWord{from, end, form};
    k = from;
  }
  if (comma >= 0 && (count < 2 || words[count - 1].from > comma)) comma = -1;  // no form word before it
  if (count == 0) return;
  const int nameEnd = words[count - 1].from;
  bool nameWord = false;
  for (int j = 0; j < nameEnd; ++j) nameWord = nameWord || IsLatinLetter(t[j]);
  if (!nameWord || IsFormUnit(t[nameEnd - 1])) return;
  for (int w = 0; w < count; ++w) {
    const FormWord& word = words[w];
    if (ReadAsPrinted(t, word.from, word.to, *word.form)) continue;
    const bool capitals = WriteInCapitals(t, words, count, w, nameEnd);
    const char* spelling = capitals ? word.form->capitals : word.form->usual;
    const int added = WriteForm(r, slot, n, word.from, word.to, spelling);
    n += added;
    if (comma > word.from) comma += added;
  }
  if (comma >= 0) t[comma] = ',';
}

// A mark the stop after a company form may be read as.
bool IsReadStop(uint16_t c) { return c == '.' || c == '+' || c == '*' || c == ','; }

// Writes form over t[at, at + its length) in the case of the form word
// t[from, to) before it: capitals after capitals, small letters after small
// letters, else the form's usual case.
void WriteInCaseOf(uint16_t* t, int at, const CompanyForm& form, int from, int to) {
  bool upper = to - from > 1, lower = true;
  for (int k = from; k < to; ++k) {
    upper = upper && IsUpperLatin(t[k]);
    lower = lower && IsLowerLatin(t[k]);
  }
  const char* spelling = upper ? form.capitals : form.usual;
  for (int j = 0; spelling[j] != 0; ++j) {
    const uint16_t c = static_cast<uint8_t>(spelling[j]);
    t[at + j] = lower ? ToLowerLatin(c) : c;
  }
}

// Notes 1 and 2 of JoinStopInsideCompanyForm on slot i.
void JoinSlotFormStop(RecognitionResult* r, int i) {
  uint16_t* t = r->text[i];
  const int n = SlotTextLength(r, i);
  int end = n;
  while (end > 0 && IsFormMark(t[end - 1])) --end;
  int rest = end;
  while (rest > 0 && IsLatinLetter(t[rest - 1])) --rest;
  if (rest == end || rest < 3 || t[rest - 1] != '.' || !IsFormUnit(t[rest - 2]) || IsFormUnit(t[rest - 3])) return;
  const int first = rest - 2;
  uint16_t word[8] = {};
  const int length = end - rest + 1;
  if (length > 7) return;
  word[0] = t[first];
  for (int k = rest; k < end; ++k) word[k - rest + 1] = t[k];
  const CompanyForm* form = FormRead(word, 0, length);
  if (form == nullptr) return;
  int before = first;  // the end of the form word before, its marks aside
  while (before > 0 && (t[before - 1] == ' ' || IsReadStop(t[before - 1]))) --before;
  int from = before;
  while (from > 0 && IsFormUnit(t[from - 1])) --from;
  const CompanyForm* formBefore = from < before ? FormRead(t, from, before) : nullptr;
  if (before == first || formBefore == nullptr) return;
  bool nameWord = false;
  for (int k = 0; k < from; ++k) nameWord = nameWord || IsLatinLetter(t[k]);
  if (!nameWord) return;
  RemoveSlotUnits(r, i, first + 1, 1);
  WriteInCaseOf(t, first, *form, from, before);
  const bool coBefore = std::strcmp(formBefore->capitals, "CO") == 0;
  if (!coBefore && (t[before] == '+' || t[before] == '*')) t[before] = '.';
}

// Runs step on every company slot (code 10) and note (code 13) with text
// and without Chinese, '@' or '/'. A null record is ignored.
void ForEachLatinCompanyOrNote(RecognitionResult* result, void (*step)(RecognitionResult*, int)) {
  if (result == nullptr) return;
  const int count = result->count < kResultSlots ? result->count : kResultSlots;
  for (int i = 0; i < count; ++i) {
    if (result->FieldCode[i] != kHintCompany && result->FieldCode[i] != kNoteFieldCode) continue;
    const int n = SlotTextLength(result, i);
    if (n == 0 || AnyCjkOrAbove(result->text[i], n) || HoldsWebMark(result->text[i], n)) continue;
    step(result, i);
  }
}

// Whether c may be the L of "Ltd" as read: a capital or small L, or a stem
// read for it.
bool ReadsAsStemOfL(uint16_t c) { return c == 'L' || c == 'l' || c == 'I' || c == '1' || c == '|'; }

// Note 1 of WriteLtdReadAfterCo on slot i.
void WriteSlotLtdAfterCo(RecognitionResult* r, int i) {
  uint16_t* t = r->text[i];
  const int n = SlotTextLength(r, i);
  int end = n;
  while (end > 0 && (t[end - 1] == '.' || t[end - 1] == ' ')) --end;
  const int from = end - 3;
  if (from < 5 || !ReadsAsStemOfL(t[from]) || !IsFormUnit(t[from + 1]) || !IsFormUnit(t[from + 2])) return;
  if (FormRead(t, from, end) != nullptr) return;  // a form already ("LLC", "Ltd")
  int co = from;
  while (co > 0 && (IsReadStop(t[co - 1]) || t[co - 1] == ' ')) --co;
  if (co == from || co < 3 || IsFormUnit(t[co - 3]) || !ReadsAs(t[co - 2], 'C') || !ReadsAs(t[co - 1], 'O')) return;
  bool nameWord = false, smallInName = false;
  for (int k = 0; k < co - 2; ++k) {
    nameWord = nameWord || IsLatinLetter(t[k]);
    smallInName = smallInName || IsLowerLatin(t[k]);
  }
  if (!nameWord) return;
  const bool capitals = t[co - 1] == 'O' || (t[co - 1] == '0' && !smallInName);
  const char* spelling = capitals ? "LTD" : "Ltd";
  for (int j = 0; j < 3; ++j) t[from + j] = static_cast<uint8_t>(spelling[j]);
}

}  // namespace

bool ReadsAsCompanyForm(const uint16_t* text, int from, int to) {
  return text != nullptr && from < to && FormRead(text, from, to) != nullptr;
}

/*
 * WriteCompanyFormReadAlike
 * See the header, note 1.
 */
void WriteCompanyFormReadAlike(RecognitionResult* result) {
  if (result == nullptr) return;
  const int count = result->count < kResultSlots ? result->count : kResultSlots;
  for (int i = 0; i < count; ++i) {
    if (result->FieldCode[i] != kHintCompany) continue;
    const int n = SlotTextLength(result, i);
    if (n == 0 || AnyCjkOrAbove(result->text[i], n) || HoldsWebMark(result->text[i], n)) continue;
    WriteSlot(result, i, n);
  }
}

}  // namespace engine

namespace engine {

/*
 * JoinStopInsideCompanyForm
 * See the header.
 */
void JoinStopInsideCompanyForm(RecognitionResult* result) { ForEachLatinCompanyOrNote(result, JoinSlotFormStop); }

/*
 * WriteLtdReadAfterCo
 * See the header, note 1.
 */
void WriteLtdReadAfterCo(RecognitionResult* result) { ForEachLatinCompanyOrNote(result, WriteSlotLtdAfterCo); }

}  // namespace engine
