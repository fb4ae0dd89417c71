// latin_company.cpp: the company of a card printed in Latin letters.
//
//   Tests
//     bool  IsCompanyWord()
//     bool  EndsWithCompanyWord()
//   Choice
//     void  PreferLatinCompany()         (with TakeCompanyFromName)
//     void  TypeCompanyReadAsAddress()   (both with TakeCompanyOfCodes)
//   Repair
//     void  PutCommaAfterCo()   (with IsJoinedStopMark, TakeCaseOfLtd,
//                                FoldCoToLtdCase, WriteGmbhCase,
//                                ReadStrokeBeforeCommaAsStop)
//     void  RestoreStopAfterCompanyWord()   (with StopInkAfter)

#include "engine/fields/second_pass/latin_company.h"

#include <cstring>

#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/field_image.h"
#include "engine/fields/second_pass/latin_company_form_case.h"
#include "engine/fields/second_pass/line_context.h"

namespace engine {

namespace {

const char* const kCompanyWords[] = {"CO",    "LTD",     "INC", "LLC", "LLP", "CORP", "CORPORATION",
                                     "COMPANY", "LIMITED", "JSC", "PLC", "GMBH", "PTE"};

bool HasChinese(const uint16_t* t, int n) {
  for (int k = 0; k < n; ++k) {
    if (t[k] >= 0x2E80) return true;
  }
  return false;
}

// Whether letters [from, to) spell word in any case.
bool SpellsWord(const uint16_t* t, int from, int to, const char* word) {
  int k = from;
  for (; k < to && *word != 0; ++k, ++word) {
    const uint16_t c = IsLowerLatin(t[k]) ? static_cast<uint16_t>(t[k] - 'a' + 'A') : t[k];
    if (c != static_cast<uint8_t>(*word)) return false;
  }
  return k == to && *word == 0;
}

// A mark a stop and a comma set together are read as (note 4 of
// PutCommaAfterCo).
bool IsJoinedStopMark(uint16_t c) { return c == '.' || c == '+' || c == '*' || c == ','; }

// "Co" at t[co] takes the case of "Ltd" at t[ltd] (note 5 of PutCommaAfterCo).
void TakeCaseOfLtd(uint16_t* t, int co, int ltd) {
  if (IsUpperLatin(t[ltd + 1]) || IsUpperLatin(t[ltd + 2])) return;  // "LTD"
  const bool capital = IsUpperLatin(t[ltd]);
  t[co] = capital ? 'C' : 'c';
  t[co + 1] = 'o';
}

// "CO" with an upright stroke read after it for its stop, a comma right
// after the stroke and then "Ltd" (a blank between or none): the stroke is
// the stop ("COL, Ltd." is "CO., Ltd."; note 8 of PutCommaAfterCo).
void ReadStrokeBeforeCommaAsStop(uint16_t* t, int n) {
  for (int k = 0; k + 7 <= n; ++k) {
    if ((k > 0 && IsLatinLetter(t[k - 1])) || !SpellsWord(t, k, k + 2, "CO")) continue;
    const uint16_t stroke = t[k + 2];
    const bool upright = stroke == 'L' || stroke == 'l' || stroke == 'I' || stroke == 'i';
    if (!upright || t[k + 3] != ',') continue;
    const int ltd = k + 4 + (t[k + 4] == ' ' ? 1 : 0);
    if (ltd + 3 > n || !SpellsWord(t, ltd, ltd + 3, "LTD") || (ltd + 3 < n && IsLatinLetter(t[ltd + 3]))) continue;
    t[k + 2] = '.';
  }
}

// "Co" with two blanks or more and no mark before "Ltd": the stop and the
// comma both went unread (note 10 of PutCommaAfterCo). The blanks become
// ".," and one blank; false when the text has no such place or no room.
bool WriteUnreadMarksAfterCo(RecognitionResult* r, int i, int n) {
  uint16_t* t = r->text[i];
  for (int k = 0; k + 2 < n; ++k) {
    if ((k > 0 && IsLatinLetter(t[k - 1])) || !SpellsWord(t, k, k + 2, "CO")) continue;
    int ltd = k + 2;
    while (ltd < n && t[ltd] == ' ') ++ltd;
    if (ltd - (k + 2) < 2 || ltd + 3 > n || !SpellsWord(t, ltd, ltd + 3, "LTD")) continue;
    if (ltd + 3 < n && IsLatinLetter(t[ltd + 3])) continue;
    const int shift = k + 5 - ltd;  // ".," and a blank in place of the blanks
    if (n + shift >= kSlotTextMax) return false;
    const SlotRect blank = r->charRect[i][k + 2];
    if (shift > 0) {
      for (int j = n - 1; j >= ltd; --j) {
        t[j + shift] = t[j];
        r->charInfo[i][j + shift] = r->charInfo[i][j];
        r->charRect[i][j + shift] = r->charRect[i][j];
      }
    } else if (shift < 0) {
      for (int j = ltd; j < n; ++j) {
        t[j + shift] = t[j];
        r->charInfo[i][j + shift] = r->charInfo[i][j];
        r->charRect[i][j + shift] = r->charRect[i][j];
      }
      for (int j = n + shift; j < n; ++j) t[j] = 0;
    }
    t[k + 2] = '.';
    t[k + 3] = ',';
    t[k + 4] = ' ';
    for (int j = k + 2; j < k + 5; ++j) {
      r->charInfo[i][j] = 0;
      r->charRect[i][j] = blank;
    }
    t[n + shift] = 0;
    return true;
  }
  return false;
}

// Every "Co" followed by marks and spaces and then "Ltd" takes its case.
void FoldCoToLtdCase(uint16_t* t, int n) {
  for (int k = 0; k + 2 < n; ++k) {
    if ((k > 0 && IsLatinLetter(t[k - 1])) || !SpellsWord(t, k, k + 2, "CO")) continue;
    int ltd = k + 2;
    while (ltd < n && (t[ltd] == '.' || t[ltd] == ',' || t[ltd] == ' ')) ++ltd;
    if (ltd == k + 2 || ltd + 3 > n || !SpellsWord(t, ltd, ltd + 3, "LTD")) continue;
    if (ltd + 3 < n && IsLatinLetter(t[ltd + 3])) continue;
    TakeCaseOfLtd(t, k, ltd);
  }
}

// Every word GMBH not in capitals is written "GmbH" (note 6 of
// PutCommaAfterCo).
void WriteGmbhCase(uint16_t* t, int n) {
  for (int k = 0; k + 4 <= n; ++k) {
    if ((k > 0 && IsLatinLetter(t[k - 1])) || (k + 4 < n && IsLatinLetter(t[k + 4]))) continue;
    if (!SpellsWord(t, k, k + 4, "GMBH")) continue;
    bool capitals = true;
    for (int j = k; j < k + 4; ++j) capitals = capitals && IsUpperLatin(t[j]);
    if (capitals) continue;
    t[k] = 'G';
    t[k + 1] = 'm';
    t[k + 2] = 'b';
    t[k + 3] = 'H';
  }
}

// The row the letters of a word stand on, from its capital's box and a small
// letter's after it, and the side their tops lie toward (+1: rows downward;
// the page's rows may run from the card's foot up): the side the small
// letter shares with the capital (note 3 of RestoreStopAfterCompanyWord).
void WordFoot(const SlotRect& capital, const SlotRect& small, int* foot, int* up) {
  const int low = small.y - capital.y, high = capital.y + capital.h - (small.y + small.h);
  const bool footFirst = (low < 0 ? -low : low) < (high < 0 ? -high : high);
  *foot = footFirst ? capital.y : capital.y + capital.h - 1;
  *up = footFirst ? 1 : -1;
}

// The last column of a comma's tail the page shows between columns from and
// to (exclusive) of a line standing on row foot (tops toward up) whose
// capitals are height high: ink reaching below the foot, two pixels or more,
// or -1 (note 9 of PutCommaAfterCo).
int CommaTailEnd(const RecognitionResult* r, int from, int to, int foot, int up, int height) {
  int ink = 0, last = -1;
  for (int x = from; x < to; ++x) {
    for (int d = 1; d <= height / 4; ++d) {
      if (IsInkAtPagePoint(x, foot - up * d, r) == 0) continue;
      ++ink;
      last = x;
    }
  }
  return ink >= 2 ? last : -1;
}

// The abbreviations a company name ends in that are written with a stop
// (note 1 of RestoreStopAfterCompanyWord).
const char* const kStoppedCompanyWords[] = {"CO", "INC", "CORP", "LTD"};

// The start of the closing run of letters of t (n units, trailing blanks
// and one stop after it aside) when that run is a stopped company word, else
// -1; *stop tells whether the stop follows it.
int ClosingStoppedWord(const uint16_t* t, int n, bool* stop) {
  while (n > 0 && t[n - 1] == ' ') --n;
  *stop = n > 0 && t[n - 1] == '.';
  if (*stop) --n;
  int start = n;
  while (start > 0 && IsLatinLetter(t[start - 1])) --start;
  if (start == n || start == 0 || t[start - 1] != ' ') return -1;
  for (const char* word : kStoppedCompanyWords) {
    if (SpellsWord(t, start, n, word)) return start;
  }
  return -1;
}

// Whether the page holds a stop's ink right after the box `last`, on a line
// whose capitals stand `height` high on the row `foot`, their tops toward
// `up` (+1 or -1: the page's rows may run either way): ink within a third of
// the height from the foot, within half a height after the box, and none
// past half the height there (note 2 of RestoreStopAfterCompanyWord).
bool StopInkAfter(const RecognitionResult* r, const SlotRect& last, int foot, int up, int height) {
  const int x0 = last.x + last.w + 1, x1 = last.x + last.w + height / 2;
  int low = 0;
  for (int x = x0; x <= x1; ++x) {
    for (int d = -height / 8; d <= height; ++d) {
      if (IsInkAtPagePoint(x, foot + up * d, r) == 0) continue;
      if (d > height / 2) return false;  // a letter's stroke: no stop
      if (d <= height / 3) ++low;
    }
  }
  return low >= 2;
}

// Whether the block holding the box `last` ends before the place a stop
// after it takes (within half the capitals' `height`): the page shows
// nothing there (note 4 of RestoreStopAfterCompanyWord).
bool StopPlaceOutsideBlock(const RecognitionResult* r, const SlotRect& last, int height) {
  const int n = r->blockCount < kResultBlocks ? r->blockCount : kResultBlocks;
  const int cx = last.x + last.w / 2, cy = last.y + last.h / 2;
  for (int i = 0; i < n; ++i) {
    const ResultBlock& b = r->block[i];
    if (b.pixels == nullptr || cx < b.x || cy < b.y || cx >= b.x + b.w || cy >= b.y + b.h) continue;
    return b.x + b.w <= last.x + last.w + height / 2;
  }
  return false;
}

// Whether t[0, end) holds a company abbreviation written with its stop
// ("Co." of "Co.,Ltd"; note 4 of RestoreStopAfterCompanyWord).
bool HoldsStoppedCompanyWord(const uint16_t* t, int end) {
  for (int k = 0; k < end;) {
    if (!IsLatinLetter(t[k])) {
      ++k;
      continue;
    }
    const int start = k;
    while (k < end && IsLatinLetter(t[k])) ++k;
    if (k >= end || t[k] != '.') continue;
    for (const char* word : kStoppedCompanyWords) {
      if (SpellsWord(t, start, k, word)) return true;
    }
  }
  return false;
}

}  // namespace

bool IsCompanyWord(const uint16_t* text, int from, int to) {
  if (text == nullptr) return false;
  for (const char* word : kCompanyWords) {
    if (SpellsWord(text, from, to, word)) return true;
  }
  return ReadsAsCompanyForm(text, from, to);  // a form read with look-alikes ("Umited", "lnc")
}

/*
 * EndsWithCompanyWord
 *   text, n   the slot text and its length
 * Notes:
 *   1. Marks and spaces around the words do not count: "Co.,Ltd." ends in
 *      LTD. A company word alone ("Co.") is no company name.
 *   2. A Japanese company writes its form as two initials, "K.K.": two
 *      single K's joined by a stop end a company name too, after a word of
 *      the name.
 */
bool EndsWithCompanyWord(const uint16_t* text, int n) {
  if (text == nullptr || n <= 0) return false;
  int runs = 0, lastStart = -1, lastEnd = -1, beforeStart = -1;
  for (int k = 0; k < n;) {
    if (!IsLatinLetter(text[k])) {
      ++k;
      continue;
    }
    const int start = k;
    while (k < n && IsLatinLetter(text[k])) ++k;
    ++runs;
    beforeStart = lastStart;
    lastStart = start;
    lastEnd = k;
  }
  if (runs < 2) return false;
  for (int k = lastEnd; k < n; ++k) {
    if (text[k] != '.' && text[k] != ',' && text[k] != ' ') return false;  // the word ends the text
  }
  if (IsCompanyWord(text, lastStart, lastEnd)) return true;
  // Note 2: "K.K.", a single K, a stop and a single K, after a name word.
  return runs >= 3 && lastEnd == lastStart + 1 && beforeStart == lastStart - 2 && text[lastStart - 1] == '.' &&
         SpellsWord(text, lastStart, lastEnd, "K") && SpellsWord(text, beforeStart, beforeStart + 1, "K");
}

namespace {

// Note 3 of TypeCompanyReadAsAddress: a digit rules a line out.
bool HoldsDigit(const uint16_t* t, int n) {
  for (int k = 0; k < n; ++k) {
    if (t[k] >= '0' && t[k] <= '9') return true;
  }
  return false;
}

// When no company slot holds Chinese or ends in a company word, the first
// slot of code first, else of code second, without Chinese or digits that
// ends in one becomes the company and the company slots become notes.
void TakeCompanyOfCodes(RecognitionResult* result, int first, int second) {
  if (result == nullptr) return;
  const int count = result->count < kResultSlots ? result->count : kResultSlots;
  for (int i = 0; i < count; ++i) {
    if (result->FieldCode[i] != kHintCompany) continue;
    const int n = SlotTextLength(result, i);
    if (HasChinese(result->text[i], n) || EndsWithCompanyWord(result->text[i], n)) return;
  }
  int best = -1;
  for (const int code : {first, second}) {
    for (int i = 0; i < count && best < 0; ++i) {
      const int n = SlotTextLength(result, i);
      const uint16_t* t = result->text[i];
      if (result->FieldCode[i] != code || HasChinese(t, n) || !EndsWithCompanyWord(t, n)) continue;
      if (code == kHintAddress && HoldsDigit(t, n)) continue;
      best = i;
    }
  }
  if (best < 0) return;
  for (int i = 0; i < count; ++i) {
    if (result->FieldCode[i] == kHintCompany) result->FieldCode[i] = kNoteFieldCode;
  }
  result->FieldCode[best] = kHintCompany;
}

// Note 4 of PreferLatinCompany: the name slot (code 0) ending in a company
// word, without Chinese or digits, moves to a new company slot when no
// company slot holds Chinese or ends in one; the company slots become notes.
void TakeCompanyFromName(RecognitionResult* result) {
  if (result == nullptr) return;
  const int count = result->count < kResultSlots ? result->count : kResultSlots;
  if (count >= kResultSlots || result->FieldCode[0] != kHintName) return;
  for (int i = 0; i < count; ++i) {
    if (result->FieldCode[i] != kHintCompany) continue;
    const int n = SlotTextLength(result, i);
    if (HasChinese(result->text[i], n) || EndsWithCompanyWord(result->text[i], n)) return;
  }
  const int n = SlotTextLength(result, 0);
  if (n == 0 || HasChinese(result->text[0], n) || HoldsDigit(result->text[0], n) ||
      !EndsWithCompanyWord(result->text[0], n)) {
    return;
  }
  for (int i = 0; i < count; ++i) {
    if (result->FieldCode[i] == kHintCompany) result->FieldCode[i] = kNoteFieldCode;
  }
  const int s = count;
  std::memcpy(result->text[s], result->text[0], sizeof result->text[s]);
  std::memcpy(result->charInfo[s], result->charInfo[0], sizeof result->charInfo[s]);
  std::memcpy(result->charRect[s], result->charRect[0], sizeof result->charRect[s]);
  result->rect[s] = result->rect[0];
  result->FieldCode[s] = kHintCompany;
  result->numberLabel[s] = kNoNumberLabel;
  result->count = s + 1;
  for (int i = 0; i < 3; ++i) {  // the name and its family and given names
    std::memset(result->text[i], 0, sizeof result->text[i]);
    std::memset(result->charInfo[i], 0, sizeof result->charInfo[i]);
  }
}

}  // namespace

/*
 * PreferLatinCompany
 *   result   the result record
 * Notes:
 *   1. A department or an office set large ("Retail Marketing Office") may
 *      be taken for the company; the line that ends in a company word is the
 *      company's name.
 *   2. A company slot holding Chinese is left alone, as is a record without
 *      such a note.
 *   3. The first step may type the company line as a title instead, set
 *      large near the name; no title ends in a company word, so a title
 *      that does is taken when no note does.
 *   4. Set large at the top of the card, the company line may be taken for
 *      the name itself ("SAMPLE MEDIA GMBH"); no person's name ends in a
 *      company word, so without a company that does, the name that does
 *      moves to a slot of its own as the company (TakeCompanyFromName),
 *      leaving the name empty for the later name steps.
 */
void PreferLatinCompany(RecognitionResult* result) {
  TakeCompanyOfCodes(result, kNoteFieldCode, kHintTitle);
  TakeCompanyFromName(result);
}

/*
 * TypeCompanyReadAsAddress
 *   result   the result record
 * Notes:
 *   1. A company line set apart ("Acme Inc.", "Acme Trading Co.,Ltd.") may
 *      be typed as the address by the first step.
 *   2. Taken before the notes are searched for the address, so that the
 *      address lines can still be found among them.
 *   3. A line of an address holds a number ("Suite 5, Sample Trading Co.
 *      Building"): a line with a digit stays.
 */
void TypeCompanyReadAsAddress(RecognitionResult* result) { TakeCompanyOfCodes(result, kHintAddress, kHintAddress); }

/*
 * PutCommaAfterCo
 *   result   the result record
 * Notes:
 *   1. The comma of "Co.,Ltd." touches the full stop before it and, in small
 *      print, is read with it as one stop. The joined mark shows in its box:
 *      a stop alone is about as wide as a stroke is thick (under a third of
 *      the height of the 'o' before it), a stop and a comma side by side at
 *      least half that height. So in a company slot without Chinese, "Co."
 *      whose stop is that wide, followed by "Ltd" (any case, with or without
 *      a space read between), gets its comma back; a narrow stop, "Co Ltd"
 *      and "Co.,Ltd." are left as read.
 *   2. The space read after such a stop stays only when its blank is a word
 *      space (the blank from the stop to the 'L' wider than a third of the 'o''s
 *      height); a narrower one is
 *      the gap a comma leaves before the next letter ("Co.,Ltd.").
 *   3. The comma takes the stop's box; a slot at its full length is left.
 *   4. The joined stop and comma may be read as another mark: a '+' or '*'
 *      (the two dots and the comma's tail), or a ',' alone. Between "Co"
 *      and "Ltd" such a mark, as wide as note 1 asks, is the stop and the
 *      comma.
 *   5. 'C' and 'o' are told from 'c' and 'O' by their size alone, which
 *      small print blurs, while "Ltd" has its ascenders: "Co" followed by
 *      "Ltd" takes its case ("CO.,Ltd" is "Co.,Ltd"; "CO., ltd." is
 *      "co., ltd."). "LTD" in capitals leaves "Co" as read.
 *   6. The German form is written "GmbH" in a name of small letters; read
 *      by the size of its letters it comes out "Gmbh". The word in any case
 *      but capitals takes that spelling.
 *   7. Two blanks between "Co." and "Ltd" hold a mark that was not read
 *      (the comma read as a sign that the cleaning made a blank): no company
 *      name is printed with two blanks there, so the first is the comma.
 *   8. A stop set close after the 'o' of "Co" may be read with a piece of
 *      the 'o' as an upright stroke (L, l, I, i). Before a comma and "Ltd"
 *      no word is spelled "CoL" or "COI": such a stroke is the stop.
 *   9. The reading may also keep the stop alone, narrow, and leave the
 *      comma touching it out as a blank ("Co. Ltd"). The comma shows on the
 *      page: its tail reaches below the line's foot between the stop and
 *      the 'L', where a blank has no ink. The stop then counts as wide as
 *      the ink to the tail's end, and notes 1 and 2 go on as for a joined
 *      mark.
 *  10. Both marks may go unread, each left as a blank ("Co  Ltd"): as in
 *      note 7, no name is printed with two blanks there, so "Co" followed
 *      by two blanks or more and "Ltd" is written "Co., Ltd".
 */
void PutCommaAfterCo(RecognitionResult* result) {
  if (result == nullptr) return;
  const int count = result->count < kResultSlots ? result->count : kResultSlots;
  for (int i = 0; i < count; ++i) {
    if (result->FieldCode[i] != kHintCompany) continue;
    uint16_t* t = result->text[i];
    const int n = SlotTextLength(result, i);
    if (HasChinese(t, n) || n >= kSlotTextMax) continue;
    for (int k = 0; k + 5 < n; ++k) {
      const bool wordStart = k == 0 || !IsLatinLetter(t[k - 1]);
      if (!wordStart || !SpellsWord(t, k, k + 2, "CO") || !IsJoinedStopMark(t[k + 2])) continue;
      if (t[k + 3] == ' ' && t[k + 4] == ' ' && k + 8 <= n && SpellsWord(t, k + 5, k + 8, "LTD") &&
          (k + 8 == n || !IsLatinLetter(t[k + 8]))) {
        t[k + 3] = ',';  // note 7: an unread mark
        break;
      }
      const bool spaced = t[k + 3] == ' ';
      const int ltd = k + 3 + (spaced ? 1 : 0);
      if (ltd + 3 > n || !SpellsWord(t, ltd, ltd + 3, "LTD") || (ltd + 3 < n && IsLatinLetter(t[ltd + 3]))) {
        continue;
      }
      // the 'o'; without a height of its own (a second reading longer than the first), half the line's
      const int height = result->charRect[i][k + 1].h > 0 ? result->charRect[i][k + 1].h : result->rect[i].h / 2;
      SlotRect stop = result->charRect[i][k + 2];
      if (height <= 0) continue;
      if (2 * stop.w < height && spaced) {  // note 9: the comma's tail beside a stop read alone
        int foot = 0, up = 0;
        WordFoot(result->charRect[i][k], result->charRect[i][k + 1], &foot, &up);
        const int tail = CommaTailEnd(result, stop.x + stop.w, result->charRect[i][ltd].x, foot, up, height);
        if (tail >= 0) stop.w = tail + 1 - stop.x;
      }
      if (2 * stop.w < height) continue;  // a stop alone
      t[k + 2] = '.';
      const int blank = result->charRect[i][ltd].x - (stop.x + stop.w);
      if (spaced && 3 * blank <= height) {
        t[k + 3] = ',';  // the comma's own gap, no word space
        result->charInfo[i][k + 3] = result->charInfo[i][k + 2];
        result->charRect[i][k + 3] = stop;
        break;
      }
      for (int j = n; j > k + 3; --j) {
        t[j] = t[j - 1];
        result->charInfo[i][j] = result->charInfo[i][j - 1];
        result->charRect[i][j] = result->charRect[i][j - 1];
      }
      t[k + 3] = ',';
      result->charRect[i][k + 3] = stop;
      t[n + 1] = 0;
      break;
    }
    WriteUnreadMarksAfterCo(result, i, SlotTextLength(result, i));  // note 10
    ReadStrokeBeforeCommaAsStop(t, SlotTextLength(result, i));
    FoldCoToLtdCase(t, SlotTextLength(result, i));
    WriteGmbhCase(t, SlotTextLength(result, i));
  }
}

/*
 * RestoreStopAfterCompanyWord
 *   result   the result record
 * Notes:
 *   1. "Co", "Inc", "Corp" and "Ltd" ending a company name are
 *      abbreviations and printed with their stop; the stop is a few pixels
 *      of ink the reading loses at the end of a line, or reads as a blank.
 *   2. The stop is put back only where the page shows it: ink after the
 *      word's last letter, low on the line (the bottom third of the height
 *      of the word's first letter, a capital), with nothing in the upper
 *      half there (no letter).
 *   3. The page's rows may run from the card's foot up: the side of the
 *      line the letters stand on is the side where the word's second letter
 *      (a small one: "Co", "Inc", "Ltd") meets the capital's box.
 *   4. The block the line was cut from may end right after the word's last
 *      letter, the stop left outside it, and the page then shows nothing
 *      there. A name that writes another of these abbreviations with its
 *      stop ("Co.,Ltd") writes the last one so too: the stop is put back.
 */
void RestoreStopAfterCompanyWord(RecognitionResult* result) {
  if (result == nullptr) return;
  const int count = result->count < kResultSlots ? result->count : kResultSlots;
  for (int i = 0; i < count; ++i) {
    if (result->FieldCode[i] != kHintCompany) continue;
    uint16_t* t = result->text[i];
    int n = SlotTextLength(result, i);
    while (n > 0 && t[n - 1] == ' ') --n;
    int start = n;
    while (start > 0 && IsLatinLetter(t[start - 1])) --start;
    if (start == n || start == 0 || n >= kSlotTextMax || HasChinese(t, n)) continue;
    bool stopped = false;
    for (const char* word : kStoppedCompanyWords) stopped = stopped || SpellsWord(t, start, n, word);
    if (!stopped) continue;
    const SlotRect& first = result->charRect[i][start];
    const SlotRect& small = result->charRect[i][start + 1];
    const SlotRect& last = result->charRect[i][n - 1];
    if (first.w <= 0 || small.w <= 0 || last.w <= 0 || first.h < 6) continue;
    int foot = 0, up = 0;
    WordFoot(first, small, &foot, &up);  // note 3
    const bool unseen = StopPlaceOutsideBlock(result, last, first.h) && HoldsStoppedCompanyWord(t, start);
    if (!unseen && !StopInkAfter(result, last, foot, up, first.h)) continue;
    t[n] = '.';
    result->charInfo[i][n] = 0;
    const int side = first.h / 4;
    result->charRect[i][n] = SlotRect{last.x + last.w + 1, up > 0 ? foot : foot - side + 1, side, side};
    for (int k = n + 1; k < kSlotTextUnits && t[k] != 0; ++k) t[k] = 0;
  }
}

bool ClosesWithStoppedCompanyWord(const uint16_t* text, int n) {
  bool stop = false;
  return text != nullptr && ClosingStoppedWord(text, n, &stop) >= 0 && stop;
}

void KeepFirstReadingsClosingStop(RecognitionResult* result, int slot) {
  if (result == nullptr || slot < 0 || slot >= kResultSlots || result->FieldCode[slot] != kHintCompany) return;
  uint16_t* t = result->text[slot];
  int n = SlotTextLength(result, slot);
  if (HasChinese(t, n)) return;
  while (n > 0 && t[n - 1] == ' ') --n;
  if (n > 1 && (t[n - 1] == ',' || t[n - 1] == ':' || t[n - 1] == ';') && IsLatinLetter(t[n - 2])) {
    bool stop = false;
    if (ClosingStoppedWord(t, n - 1, &stop) >= 0) t[n - 1] = '.';  // the stop read as another mark
    return;
  }
  bool stop = false;
  if (ClosingStoppedWord(t, n, &stop) < 0 || stop) return;
  if (n <= 0 || n >= kSlotTextMax) return;
  const SlotRect last = result->charRect[slot][n - 1];
  t[n] = '.';
  result->charInfo[slot][n] = 0;
  result->charRect[slot][n] = SlotRect{last.x + last.w + 1, last.y, last.w / 3 > 0 ? last.w / 3 : 1, last.h};
  for (int k = n + 1; k < kSlotTextUnits && t[k] != 0; ++k) t[k] = 0;
}

}  // namespace engine
