// The steps of the first-step field classification (ClassifyFields in
// classify_fields.h runs them in order).
//
//   Names (field_rules_name.cpp)
//     FillNameSlots(), FillNameSlotsRange(), FindLabelledName(),
//     FindNameNearTitle(), FindNameFallback(), FindNameCandidatesBySize(),
//     FillNameAfterDoctorTitle(), IsDegreeSuffixAt(), LooksLikeNameWord(),
//     LooksLikeNameRange(), CountCjkChars()
//   Titles (field_rules_title.cpp)
//     ClassifyTitleWords(), IsTitleWord(), IsCjkTitleWord(), IsLatinTitleWord(),
//     AddTitleSlot(), AddTitleSlotRange(), AddTitleSlotsOfLine(),
//     FindTitleLineNearName(), FindTitleNearName()
//   Companies (field_rules_company.cpp)
//     IsCompanyWord(), IsLatinOrganisationWord(), AddCompanySlotsOfLine(),
//     ClassifyCompanyLines(), FindCompanyNearName()
//   Numbers, labels, addresses, notes (field_rules_numbers.cpp)
//     IsPhoneLikeRun(), ReadsAsPlace(), ExtractNumberAndLabelFields(), ClassifyAddressLines(),
//     AddRemainingWordsAsNotes()
//
// All take the context whose block part holds the lines, words and block text
// and whose `result` points at the record being filled; `lineTable.curLine`
// is the word under work (the name word). Word hints: 13 undecided, 0 name,
// 9 title, 10 company, 11 address, 3 to 6 and 12 numbers.
#pragma once

#include <cstdint>

#include "engine/core/recognizer_context.h"
#include "engine/core/text_vocabulary.h"

namespace engine {

// ---- Names. ----
// Fills slots 0, 1, 2 from the word at curLine (count unchanged).
void FillNameSlots(RecognizerContext* ctx);
// The same over blockText[start .. end) of word w (a word cut short).
void FillNameSlotsRange(RecognizerContext* ctx, int w, int start, int end);
// 1 when a word typed as a name by its label was found and filled, else 0.
int FindLabelledName(RecognizerContext* ctx);
int FindNameNearTitle(RecognizerContext* ctx);
int FindNameFallback(RecognizerContext* ctx);
// Up to 8 word indices into list; *count receives how many (0 or 1 after the
// narrowing). REQUIRES: list holds 8 ints.
void FindNameCandidatesBySize(RecognizerContext* ctx, int* list, int* count);
void FillNameAfterDoctorTitle(RecognizerContext* ctx, int line);
// 1 when a degree (PhD, BSc, MSc forms) starts at text position a of the word
// at curLine, else 0.
int IsDegreeSuffixAt(const RecognizerContext* ctx, int a);
int LooksLikeNameWord(const RecognizerContext* ctx, int w);
int LooksLikeNameRange(const RecognizerContext* ctx, int start, int end);
// Units of word w from U+4E00 to U+9F9F.
int CountCjkChars(const RecognizerContext* ctx, int w);

// ---- Titles. ----
// *named: in, whether a name is known; out, set when a title word gave it.
int ClassifyTitleWords(RecognizerContext* ctx, int* named);
int IsTitleWord(RecognizerContext* ctx, int w);
int IsCjkTitleWord(RecognizerContext* ctx, int start, int end);
int IsLatinTitleWord(const RecognizerContext* ctx, int w);
// Adds word w as a title when count <= 27 and w is undecided; with the address
// test a word with house numbers becomes an address (hint 11, no slot).
// Returns 1 when a title slot was written.
int AddTitleSlot(RecognizerContext* ctx, int w, int addressTest);
// The same over blockText[start .. end) of word w, whatever w's hint.
int AddTitleSlotRange(RecognizerContext* ctx, int w, int start, int end, int addressTest);
void AddTitleSlotsOfLine(RecognizerContext* ctx, int line, int firstWord);
// The line to take titles from, or -1; *firstWord its first word.
int FindTitleLineNearName(RecognizerContext* ctx, int nameLine, int* firstWord);
void FindTitleNearName(RecognizerContext* ctx);

// ---- Companies. ----
// May repair the word's text (Ltd, Inc, 有限公司) in the block text.
int IsCompanyWord(RecognizerContext* ctx, int w);
int IsLatinOrganisationWord(const RecognizerContext* ctx, int start, int end);
int AddCompanySlotsOfLine(RecognizerContext* ctx, int line, int firstWord);
int ClassifyCompanyLines(RecognizerContext* ctx);
void FindCompanyNearName(RecognizerContext* ctx);

// ---- Numbers, labels, addresses, notes. ----
// 1 when text[first .. end) reads like a phone number, else 0.
int IsPhoneLikeRun(const uint16_t* text, int first, int end);
// 1 when text[first .. end) reads as a Chinese address without its label:
// three kinds of place words (province, city, district, road, number, floor,
// room, building) among six Chinese characters or more, no company ending.
int ReadsAsPlace(const uint16_t* text, int first, int end);
void ExtractNumberAndLabelFields(RecognizerContext* ctx);
void ClassifyAddressLines(RecognizerContext* ctx);
void AddRemainingWordsAsNotes(RecognizerContext* ctx);

}  // namespace engine
