// latin_company_lines.cpp: a Latin company name printed over two lines.
//
//   Tests
//     bool  EndsCompanyNameLine()
//     bool  ReadsAsCompanyNameLine()
//     bool  NamesCompanyByLegalForm()
//     bool  StandsAboveLegalFormLine()
//   Joining
//     void  JoinLatinCompanyLines()

#include "engine/fields/second_pass/latin_company_lines.h"

#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/field_cleanup.h"
#include "engine/fields/second_pass/latin_address_lines.h"
#include "engine/fields/second_pass/latin_company.h"
#include "engine/fields/second_pass/latin_company_form_case.h"

namespace engine {

namespace {

constexpr int kMostNameWords = 4;
// Note 4 of JoinLatinCompanyLines: the blank above the legal form, in tenths
// of a line's height.
constexpr int kCompanyBlankTenths = 10;

int CompanySlotsUsed(const RecognitionResult* r) { return r->count < kResultSlots ? r->count : kResultSlots; }

}  // namespace

// Note 1 of JoinLatinCompanyLines.
bool EndsCompanyNameLine(const uint16_t* t, int n) {
  if (n <= 0 || AnyCjkOrAbove(t, n)) return false;
  int otherWords = 0;
  bool lastIsCompanyWord = false;
  for (int k = 0; k < n;) {
    if (IsDigit(t[k]) || t[k] == '@') return false;
    if (!IsLatinLetter(t[k])) {
      ++k;
      continue;
    }
    const int start = k;
    while (k < n && IsLatinLetter(t[k])) ++k;
    lastIsCompanyWord = IsCompanyWord(t, start, k);
    otherWords += lastIsCompanyWord ? 0 : 1;
  }
  if (!lastIsCompanyWord && EndsWithCompanyWord(t, n)) return otherWords - 2 <= 1;  // "K.K.": its two initials
  return lastIsCompanyWord && otherWords <= 1;
}

// Note 2 of JoinLatinCompanyLines.
bool ReadsAsCompanyNameLine(const uint16_t* t, int n) {
  int words = 0;
  bool inWord = false;
  for (int k = 0; k < n; ++k) {
    const uint16_t c = t[k];
    if (!IsLatinLetter(c) && c != ' ' && c != '&' && c != '-' && c != '.' && c != ',') return false;
    const bool wordUnit = c != ' ';
    if (wordUnit && !inWord) ++words;
    inWord = wordUnit;
  }
  return words >= 1 && words <= kMostNameWords;
}

bool NamesCompanyByLegalForm(const uint16_t* t, int n) {
  if (t == nullptr || !EndsWithCompanyWord(t, n)) return false;
  bool nameWord = false;
  for (int k = 0; k < n;) {
    const uint16_t c = t[k];
    if (!IsLatinLetter(c)) {
      if (c != ' ' && c != '&' && c != '-' && c != '.' && c != ',') return false;
      ++k;
      continue;
    }
    const int start = k;
    while (k < n && IsLatinLetter(t[k])) ++k;
    nameWord = nameWord || (k - start >= 3 && !IsCompanyWord(t, start, k));
  }
  return nameWord;
}

namespace {

// Note 6 of JoinLatinCompanyLines: a company slot set there stands as a note.
bool NoteOrCompany(const RecognitionResult* r, int i) {
  return r->FieldCode[i] == kNoteFieldCode || r->FieldCode[i] == kHintCompany;
}

// The note (or company, note 6) set directly above slot s, or -1 (none, or
// two side by side).
int NoteJustAbove(const RecognitionResult* r, int s) {
  int found = -1;
  for (int i = 0; i < CompanySlotsUsed(r); ++i) {
    if (i == s || i == 1 || i == 2 || r->text[i][0] == 0) continue;
    if (!SetAboveWithin(r->rect[i], r->rect[s], kCompanyBlankTenths)) continue;
    if (found >= 0) return -1;
    found = i;
  }
  return found >= 0 && NoteOrCompany(r, found) ? found : -1;
}

// Note 5 of JoinLatinCompanyLines: the note (or company, note 6) set directly
// below slot s, or -1 (none, or two side by side).
int NoteJustBelow(const RecognitionResult* r, int s) {
  int found = -1;
  for (int i = 0; i < CompanySlotsUsed(r); ++i) {
    if (i == s || i == 1 || i == 2 || r->text[i][0] == 0) continue;
    if (!SetAboveWithin(r->rect[s], r->rect[i], kCompanyBlankTenths)) continue;
    if (found >= 0) return -1;
    found = i;
  }
  return found >= 0 && NoteOrCompany(r, found) ? found : -1;
}

}  // namespace

namespace {

// The next word of t (n units) from *k on, set apart by blanks: [*start, *end).
bool NextBlankWord(const uint16_t* t, int n, int* k, int* start, int* end) {
  while (*k < n && t[*k] == ' ') ++*k;
  if (*k >= n) return false;
  *start = *k;
  while (*k < n && t[*k] != ' ') ++*k;
  *end = *k;
  return true;
}

bool SameLettersCaseAside(const uint16_t* a, int as, int ae, const uint16_t* b, int bs, int be) {
  if (ae - as != be - bs) return false;
  for (int k = 0; k < ae - as; ++k) {
    if (ToLowerLatin(a[as + k]) != ToLowerLatin(b[bs + k])) return false;
  }
  return true;
}

}  // namespace

bool OpensLongerCompanyLine(const RecognitionResult* r, int slot) {
  if (r == nullptr || slot < 0 || slot >= CompanySlotsUsed(r)) return false;
  const uint16_t* t = r->text[slot];
  const int n = SlotTextLength(r, slot);
  for (int j = 0; j < CompanySlotsUsed(r); ++j) {
    if (j == slot || j == 1 || j == 2) continue;
    const uint16_t* u = r->text[j];
    const int m = SlotTextLength(r, j);
    if (r->FieldCode[j] != kHintCompany && !EndsWithCompanyWord(u, m)) continue;
    int k = 0, q = 0, same = 0, ws = 0, we = 0, vs = 0, ve = 0;
    bool opens = true;
    while (NextBlankWord(t, n, &k, &ws, &we)) {
      if (!NextBlankWord(u, m, &q, &vs, &ve) || !SameLettersCaseAside(t, ws, we, u, vs, ve)) {
        opens = false;
        break;
      }
      ++same;
    }
    if (opens && same >= 1 && NextBlankWord(u, m, &q, &vs, &ve)) return true;
  }
  return false;
}

// Note 7 of JoinLatinCompanyLines.
bool ReadsAsLegalFormOnly(const uint16_t* t, int n) {
  if (t == nullptr || n <= 0) return false;
  bool longForm = false;
  int words = 0;
  for (int k = 0; k < n;) {
    if (t[k] == ' ' || t[k] == '.' || t[k] == ',') {
      ++k;
      continue;
    }
    const int start = k;
    while (k < n && t[k] != ' ' && t[k] != '.' && t[k] != ',') ++k;
    if (!ReadsAsCompanyForm(t, start, k)) return false;
    longForm = longForm || k - start >= 3;
    ++words;
  }
  return longForm && words <= 2;
}

// Whether a company slot (code 10) that is a legal form line
// (EndsCompanyNameLine) is set directly below slot s (note 4's blank).
bool StandsAboveLegalFormLine(const RecognitionResult* r, int s) {
  if (r == nullptr || s < 0 || s >= CompanySlotsUsed(r)) return false;
  for (int c = 0; c < CompanySlotsUsed(r); ++c) {
    if (c == s || r->FieldCode[c] != kHintCompany || r->text[c][0] == 0) continue;
    if (!SetAboveWithin(r->rect[s], r->rect[c], kCompanyBlankTenths)) continue;
    if (EndsCompanyNameLine(r->text[c], SlotTextLength(r, c))) return true;
  }
  return false;
}

/*
 * JoinLatinCompanyLines
 *   result   the result record
 * Notes:
 *   1. A long company name is printed over two lines, the legal form on the
 *      second ("Acme Trading" over "Co., Ltd."). The first step types the
 *      line with the company word as the company and leaves the name above
 *      it a note, so the company reads "Co., Ltd." alone. Only a company
 *      line that is the legal form, with at most one word of the name
 *      before it, looks for its first line: a full name ("Acme Trading
 *      Co., Ltd.") has none above.
 *   2. The line above joins when it reads as the words of a name: letters
 *      only, as a name's marks ('&', '-', '.', ','), one to four words. No
 *      digit, '@' or ':' (an address, an e-mail, a heading).
 *   3. The lines are joined with a space, as the name is written on one
 *      line, in the upper slot, which keeps the card's slots in order.
 *   4. A company is set in a larger cut with more lead than the address's
 *      lines: the blank between its two lines may be a whole line's height.
 *   5. The other way round, the first step may type the name's line as the
 *      company and leave the legal form below it a note ("Acme Trading" over
 *      "Corporation"): a company slot of letters that ends in no company
 *      word takes the note directly below it when that note is the legal
 *      form (note 1's test), the company becoming "<company> <note>".
 *   6. The first step may also type both lines as companies, the name's line
 *      and the legal form below it ("Acme Trading" over "Limited" as two
 *      company values): the line joined in counts as a note, so the two
 *      company values become one. A name line that ends in a company word
 *      ("Acme Trading Co." over "Limited") is a whole company and stays.
 *   7. The legal form's line alone holds no word the word lists know as a
 *      name's, so its second reading may refuse it ("UMITED") and empty it,
 *      and the name above it is left without its form. The refine step keeps
 *      such a refused company or note as first read when that reading is
 *      nothing but one or two forms (ReadsAsLegalFormOnly), so that it is
 *      joined here and its letters written as the form after.
 */
void JoinLatinCompanyLines(RecognitionResult* result) {
  if (result == nullptr) return;
  for (int c = 0; c < CompanySlotsUsed(result); ++c) {
    if (result->FieldCode[c] != kHintCompany || result->text[c][0] == 0) continue;
    if (!EndsCompanyNameLine(result->text[c], SlotTextLength(result, c))) continue;
    const int up = NoteJustAbove(result, c);
    if (up < 0) continue;
    int n = SlotTextLength(result, up);
    if (result->FieldCode[up] == kHintCompany && EndsWithCompanyWord(result->text[up], n)) continue;  // note 6
    while (n > 0 && result->text[up][n - 1] == ' ') result->text[up][--n] = 0;
    if (!ReadsAsCompanyNameLine(result->text[up], n)) continue;
    if (n + 1 + SlotTextLength(result, c) > kSlotTextMax) continue;
    MergeSlotsWithSpace(result, up, c);
    result->FieldCode[up] = kHintCompany;
  }
  for (int c = 0; c < CompanySlotsUsed(result); ++c) {  // note 5
    if (result->FieldCode[c] != kHintCompany || result->text[c][0] == 0) continue;
    int n = SlotTextLength(result, c);
    if (EndsWithCompanyWord(result->text[c], n) || !ReadsAsCompanyNameLine(result->text[c], n)) continue;
    const int down = NoteJustBelow(result, c);
    if (down < 0 || !EndsCompanyNameLine(result->text[down], SlotTextLength(result, down))) continue;
    while (n > 0 && result->text[c][n - 1] == ' ') result->text[c][--n] = 0;
    if (n + 1 + SlotTextLength(result, down) > kSlotTextMax) continue;
    MergeSlotsWithSpace(result, c, down);
  }
}

}  // namespace engine
