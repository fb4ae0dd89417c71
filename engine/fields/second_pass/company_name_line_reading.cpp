// company_name_line_reading.cpp: a refused line above a company's legal form
// read again as the company's first line; a refused title line read again as
// the company's.
//
//   int  ReadLineAsCompanyName()
//   int  ReadTitleLineAsCompany()

#include "engine/fields/second_pass/company_name_line_reading.h"

#include <memory>

#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/latin_company.h"
#include "engine/fields/second_pass/latin_company_lines.h"

namespace engine {

namespace {

constexpr int kFewestNameLetters = 4;

bool HoldsDigitOrAt(const uint16_t* text, int n) {
  for (int k = 0; k < n; ++k) {
    if (IsDigit(text[k]) || text[k] == '@') return true;
  }
  return false;
}

// The line read by reader as a note: 1 and the reading in text, *length and
// note, or 0 (a line holding Chinese, a refused reading or another kind).
int ReadAsNote(const FieldLine& line, FieldLine* note, uint16_t* text, int* length, const ModelArena* models,
               CompanyLineReader reader) {
  for (int k = 0; k < kLineTextUnits && line.text[k] != 0; ++k) {
    if (line.text[k] >= 0x80) return 0;
  }
  *note = line;
  note->FieldCode = kNoteFieldCode;
  int n = 0;
  if (reader(note, text, &n, models) != 1 || note->FieldCode != kNoteFieldCode) return 0;
  while (n > 0 && text[n - 1] == ' ') --n;
  *length = n;
  return 1;
}

int LatinLetters(const uint16_t* text, int n) {
  int letters = 0;
  for (int k = 0; k < n; ++k) letters += IsLatinLetter(text[k]) ? 1 : 0;
  return letters;
}

}  // namespace

int ReadLineAsCompanyName(FieldLine* line, uint16_t* text, int* length, const ModelArena* models,
                          CompanyLineReader reader) {
  if (line == nullptr || text == nullptr || length == nullptr || reader == nullptr) return 0;
  // note 2 of the header: a note's reading, not a company's
  auto note = std::make_unique<FieldLine>();
  int n = 0;
  if (ReadAsNote(*line, note.get(), text, &n, models, reader) != 1) return 0;
  if (!ReadsAsCompanyNameLine(text, n) || LatinLetters(text, n) < kFewestNameLetters ||
      EndsWithCompanyWord(text, n)) {
    return 0;
  }
  *line = *note;
  *length = n;
  return 1;
}

int ReadTitleLineAsCompany(FieldLine* line, uint16_t* text, int* length, const ModelArena* models,
                           CompanyLineReader reader) {
  if (line == nullptr || text == nullptr || length == nullptr || reader == nullptr) return 0;
  auto note = std::make_unique<FieldLine>();
  int n = 0;
  if (ReadAsNote(*line, note.get(), text, &n, models, reader) != 1) return 0;
  if (HoldsDigitOrAt(text, n) || !EndsWithCompanyWord(text, n)) return 0;
  *line = *note;
  *length = n;
  return 1;
}

}  // namespace engine
