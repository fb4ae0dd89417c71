// latin_post_code.cpp: the post code of a Latin address as a field.
//
//   Finding
//     int   FindPostCode(), FindDigitPostCode()   (with PlaceWordBefore)
//   Tests
//     bool  ReadsAsPostCodeLine()
//   Fields
//     void  TakePostCodeFromLatinAddress()
//     void  TypeLatinAddressByPostCode()

#include "engine/fields/second_pass/latin_post_code.h"

#include <cstring>

#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/address_state_codes.h"
#include "engine/fields/second_pass/latin_address_lines.h"
#include "engine/recognition/look_alikes.h"

namespace engine {

namespace {

constexpr int kPostCodeUnits = 8;  // "NNN-NNNN"
constexpr int kWholePhoneDigits = 9;  // the fewest of a number with its area code (note 5)
constexpr int kSixDigitCode = 6;        // "Singapore 049315"
constexpr int kShortestGluedPlace = 4;  // letters of a place word before a glued code (note 11)

bool JoinsNumber(uint16_t c) { return IsDigit(c) || c == '-'; }

// The digit c stands for in a post code: a digit itself, or a letter of its
// shape (note 6: I l | f J 1, O o 0, S 5, B 8); 0 for none.
uint16_t PostCodeDigit(uint16_t c) {
  if (IsDigit(c)) return c;
  switch (c) {
    case 'I': case 'l': case '|': case 'f': case 'J': return '1';
    case 'O': case 'o': return '0';
    case 'S': return '5';
    case 'B': return '8';
    default: return 0;
  }
}

// Whether t[k .. k + units) reads as a post code's digits (the unit at
// skip, when not -1, left out): all digits, or (note 6) at most two
// look-alikes among digits with no letter or digit touching the run.
bool PostCodeDigits(const uint16_t* t, int n, int k, int units, int skip) {
  int alikes = 0;
  for (int j = k; j < k + units; ++j) {
    if (j == skip) continue;
    if (PostCodeDigit(t[j]) == 0) return false;
    alikes += IsDigit(t[j]) ? 0 : 1;
  }
  if (alikes == 0) return true;
  const auto touches = [](uint16_t c) { return IsDigit(c) || IsLatinLetter(c) || PostCodeDigit(c) != 0; };
  return alikes <= 2 && (k == 0 || !touches(t[k - 1])) && (k + units == n || !touches(t[k + units]));
}

}  // namespace

// A stop next to the group between digits joins it to a longer number too.
int FindPostCode(const uint16_t* t, int n) {
  for (int k = 0; k + kPostCodeUnits <= n; ++k) {
    if (t[k + 3] != '-' && t[k + 3] != '.') continue;
    if (!PostCodeDigits(t, n, k, kPostCodeUnits, k + 3)) continue;
    if (k > 0 && (JoinsNumber(t[k - 1]) || (t[k - 1] == '.' && k > 1 && IsDigit(t[k - 2])))) continue;
    const int after = k + kPostCodeUnits;
    if (after < n && (JoinsNumber(t[after]) || (t[after] == '.' && after + 1 < n && IsDigit(t[after + 1])))) continue;
    return k;
  }
  return -1;
}

namespace {

// Note 7 of TakePostCodeFromLatinAddress: where a "NNN-NNNN" starts in t
// whose hyphen group reads "DNNN-NNNN" with a Latin letter right before
// the stray digit D ("Saitarn4862-0667"), or -1.
int FindGluedPostCode(const uint16_t* t, int n) {
  for (int k = 2; k + kPostCodeUnits <= n; ++k) {
    if (!IsDigit(t[k - 1]) || !IsLatinLetter(t[k - 2]) || t[k + 3] != '-') continue;
    if (FindPostCode(t + k, n - k) != 0) continue;
    bool digits = true;
    for (int j = k; j < k + kPostCodeUnits; ++j) digits = digits && (j == k + 3 || IsDigit(t[j]));
    if (digits) return k;
  }
  return -1;
}

// Whether a and b make a state's two capitals, as read (note 6).
bool ReadsAsStateCode(uint16_t a, uint16_t b) { return StateCodesReadAs(a, b, nullptr) > 0; }

// Note 2 of TakePostCodeFromLatinAddress: whether the word ending just
// before t[k - 1] (a blank) is a place's name, or for five digits a state's
// two capitals.
bool PlaceWordBefore(const uint16_t* t, int k, int digits) {
  if (k < 2 || t[k - 1] != ' ') return false;
  int start = k - 1;
  while (start > 0 && IsLatinLetter(t[start - 1])) --start;
  if (digits == 5 && k - 1 - start == 1 && start > 0 && t[start - 1] == '0') --start;  // "0R" (note 6)
  const int letters = k - 1 - start;
  if (start > 0 && t[start - 1] != ' ' && t[start - 1] != ',') return false;
  if (digits == 5 && letters == 2 && IsUpperLatin(t[start]) && IsUpperLatin(t[start + 1])) return true;
  // a state read with a small l for its I or L, after its place's comma
  const auto closesPlace = [](uint16_t c) { return c == ',' || c == '.'; };  // a comma read as a stop
  const bool afterComma = start > 1 && (closesPlace(t[start - 1]) || (t[start - 1] == ' ' && closesPlace(t[start - 2])));
  if (digits == 5) return letters == 2 && afterComma && ReadsAsStateCode(t[start], t[start + 1]);
  return letters >= 3 && IsUpperLatin(t[start]);
}

// Where a standalone run of five or six digits after a place word (note 2)
// starts in t, or -1; *units gets its length.
int FindDigitPostCode(const uint16_t* t, int n, int* units) {
  for (int k = 0; k < n; ++k) {
    if (PostCodeDigit(t[k]) == 0 || (k > 0 && (JoinsNumber(t[k - 1]) || PostCodeDigit(t[k - 1]) != 0))) continue;
    int end = k;
    while (end < n && PostCodeDigit(t[end]) != 0) ++end;
    const int digits = end - k;
    // Note 6: a comma before the country read as a hyphen ("65867-USA").
    const bool country = digits == 5 && end + 1 < n && t[end] == '-' && IsUpperLatin(t[end + 1]);
    const bool closed = end == n || t[end] == ',' || t[end] == '.' || t[end] == ' ' || country;
    // Note 8: six digits closing the address after its place's comma.
    const bool closingAfterComma = digits == 6 && end == n && k >= 2 && t[k - 1] == ' ' && t[k - 2] == ',';
    if ((digits == 5 || digits == 6) && closed && PostCodeDigits(t, n, k, digits, -1) &&
        (PlaceWordBefore(t, k, digits) || closingAfterComma)) {
      *units = digits;
      return k;
    }
    k = end;
  }
  return -1;
}

// Note 9 of TakePostCodeFromLatinAddress: whether the word ending just
// before t[k - 1] (a blank) is a place's name read with a few wrong units:
// for six digits a word of four units or more opening with a capital, three
// in four of its units letters ("CanT6o", "SI&gapom"); for five digits three
// capitals after the place's comma, a state with one capital read as two
// ("XIA" for "MA").
bool GarbledPlaceWordBefore(const uint16_t* t, int k, int digits) {
  if (k < 2 || t[k - 1] != ' ' || t[k - 2] == ' ' || t[k - 2] == ',') return false;
  int start = k - 1;
  while (start > 0 && t[start - 1] != ' ' && t[start - 1] != ',') --start;
  const int units = k - 1 - start;
  int letters = 0, capitals = 0;
  for (int j = start; j < k - 1; ++j) {
    letters += IsLatinLetter(t[j]) ? 1 : 0;
    capitals += IsUpperLatin(t[j]) ? 1 : 0;
  }
  if (digits == 6) return units >= 4 && IsUpperLatin(t[start]) && 4 * letters >= 3 * units;
  return digits == 5 && units == 3 && capitals == 3 && start > 1 && t[start - 1] == ' ' && t[start - 2] == ',';
}

// Note 9: where a standalone run of five or six digits (digits only)
// closing a part of the line after a place word read with a few wrong units
// starts in t, or -1; *units gets its length.
int FindGarbledPlacePostCode(const uint16_t* t, int n, int* units) {
  for (int k = 1; k < n; ++k) {
    if (!IsDigit(t[k]) || JoinsNumber(t[k - 1]) || IsLatinLetter(t[k - 1])) continue;
    int end = k;
    while (end < n && IsDigit(t[end])) ++end;
    const int digits = end - k;
    const bool closed = end == n || t[end] == ',' || t[end] == '.' || t[end] == ' ';
    if ((digits == 5 || digits == 6) && closed && GarbledPlaceWordBefore(t, k, digits)) {
      *units = digits;
      return k;
    }
    k = end;
  }
  return -1;
}

// Note 11 of TakePostCodeFromLatinAddress: where six digits closing t start
// when they follow a stray digit glued to a word of four letters or more
// opening with a capital ("Samplon0461869"), or -1.
int FindGluedSixDigitCode(const uint16_t* t, int n) {
  while (n > 0 && t[n - 1] == ' ') --n;
  const int stray = n - kSixDigitCode - 1;
  if (stray < kShortestGluedPlace) return -1;
  for (int k = stray; k < n; ++k) {
    if (!IsDigit(t[k])) return -1;
  }
  int start = stray;
  while (start > 0 && IsLatinLetter(t[start - 1])) --start;
  if (stray - start < kShortestGluedPlace || !IsUpperLatin(t[start])) return -1;
  if (start > 0 && t[start - 1] != ' ' && t[start - 1] != ',') return -1;
  return stray + 1;
}

// Whether note text t (n units) may hold a post code by note 9: Latin, no
// '@' or ':', at least as many letters as digits (as ReadsAsPostCodeLine).
bool MayHoldGarbledPostCode(const uint16_t* t, int n) {
  if (AnyCjkOrAbove(t, n)) return false;
  int letters = 0, digits = 0;
  for (int k = 0; k < n; ++k) {
    if (t[k] == '@' || t[k] == ':') return false;
    letters += IsLatinLetter(t[k]) ? 1 : 0;
    digits += IsDigit(t[k]) ? 1 : 0;
  }
  return letters >= digits;
}

// Where the post code of slot text t (n units) of the given code (address
// or note) starts, or -1, *units getting its length: by notes 1 to 8, or
// when garbled by note 9 alone.
int PostCodeIn(const uint16_t* t, int n, int code, bool garbled, int* units) {
  if (AnyCjkOrAbove(t, n)) return -1;
  if (garbled) {
    if (code == kNoteFieldCode && !MayHoldGarbledPostCode(t, n)) return -1;
    const int at = FindGarbledPlacePostCode(t, n, units);
    if (at >= 0) return at;
    *units = kSixDigitCode;
    return FindGluedSixDigitCode(t, n);  // note 11
  }
  if (code == kNoteFieldCode && !ReadsAsPostCodeLine(t, n)) return -1;
  int at = FindPostCode(t, n);
  if (at < 0) at = FindDigitPostCode(t, n, units);
  if (at < 0 && code == kHintAddress) at = FindGluedPostCode(t, n);  // note 7
  return at;
}

// A new slot after the last one: units [at, at + units) of slot i as the
// post code, with their scores and boxes and a box around them.
void CopyPostCodeSlot(RecognitionResult* result, int i, int at, int units) {
  const int s = result->count;
  const uint16_t* t = result->text[i];
  std::memset(result->text[s], 0, sizeof result->text[s]);
  std::memset(result->charInfo[s], 0, sizeof result->charInfo[s]);
  std::memset(result->charRect[s], 0, sizeof result->charRect[s]);
  for (int j = 0; j < units; ++j) {
    result->text[s][j] = t[at + j];
    result->charInfo[s][j] = result->charInfo[i][at + j];
    result->charRect[s][j] = result->charRect[i][at + j];
  }
  const SlotRect& first = result->charRect[i][at];
  const SlotRect& last = result->charRect[i][at + units - 1];
  result->rect[s] = result->rect[i];
  if (first.w > 0 && last.w > 0 && last.x + last.w > first.x) {
    result->rect[s].x = first.x;
    result->rect[s].w = last.x + last.w - first.x;
  }
  result->FieldCode[s] = kHintPostCode;
  result->numberLabel[s] = kNoNumberLabel;
  result->count = s + 1;
}

// Whether t (n units) is the three-and-four-digit group alone ("651-0011").
bool IsBarePostCode(const uint16_t* t, int n) {
  while (n > 0 && t[n - 1] == ' ') --n;
  if (n != kPostCodeUnits || FindPostCode(t, n) != 0) return false;
  for (int k = 0; k < n; ++k) {
    if (k != 3 && !IsDigit(t[k])) return false;  // a number's slot: its letters are no look-alikes
  }
  return true;
}

// The digits of slot i's text.
int DigitCount(const RecognitionResult* result, int i) {
  const int n = SlotTextLength(result, i);
  int digits = 0;
  for (int k = 0; k < n; ++k) digits += IsDigit(result->text[i][k]) ? 1 : 0;
  return digits;
}

bool IsNumberCode(int code) { return code == kHintLandline || code == kHintFax || code == kHintMobile; }

// Note 10 of TakePostCodeFromLatinAddress: where the three-and-four-digit
// group starts in t (n units, all digits but its hyphen) with two stray
// digits before it ("52423-3152") or one after it ("421-99149"), or -1.
int PostCodeWithStrayDigits(const uint16_t* t, int n) {
  while (n > 0 && t[n - 1] == ' ') --n;
  for (int k = 0; k < n; ++k) {
    if (!IsDigit(t[k]) && !(t[k] == '-' && k > 0)) return -1;
  }
  int hyphens = 0, hyphen = -1;
  for (int k = 0; k < n; ++k) {
    if (t[k] != '-') continue;
    ++hyphens;
    hyphen = k;
  }
  if (hyphens != 1) return -1;
  const int before = hyphen, after = n - hyphen - 1;
  if (after == 4 && before == 5 && t[0] != '0') return hyphen - 3;  // no trunk 0
  if (before == 3 && after == 5) return 0;
  return -1;
}

// Whether slot s stands directly below or above an address slot without
// Chinese.
bool BesideLatinAddressSlot(const RecognitionResult* result, int s, int count) {
  for (int a = 0; a < count; ++a) {
    if (a == s || result->FieldCode[a] != kHintAddress || result->text[a][0] == 0) continue;
    if (AnyCjkOrAbove(result->text[a], SlotTextLength(result, a))) continue;
    if (SetJustAbove(result->rect[a], result->rect[s]) || SetJustAbove(result->rect[s], result->rect[a])) return true;
  }
  return false;
}

// Note 10 of TakePostCodeFromLatinAddress: a number slot beside a Latin
// address that reads as its post code with stray digits gives the code in a
// new slot and becomes a note; whether one did.
bool TakePostCodeFromNumberLine(RecognitionResult* result, int count) {
  for (int i = 0; i < count && count < kResultSlots; ++i) {
    if (!IsNumberCode(result->FieldCode[i]) && result->FieldCode[i] != kHintTelephone) continue;
    const int at = PostCodeWithStrayDigits(result->text[i], SlotTextLength(result, i));
    if (at < 0 || !BesideLatinAddressSlot(result, i, count)) continue;
    CopyPostCodeSlot(result, i, at, kPostCodeUnits);
    result->FieldCode[i] = kNoteFieldCode;
    result->numberLabel[i] = kNoNumberLabel;
    return true;
  }
  return false;
}

// Note 2 of TypeLatinAddressByPostCode: whether slot i's text holds neither a
// digit nor Chinese.
bool IsBareLatinWords(const RecognitionResult* result, int i) {
  const int n = SlotTextLength(result, i);
  return !AnyCjkOrAbove(result->text[i], n) && DigitCount(result, i) == 0;
}

}  // namespace

/*
 * TakePostCodeFromLatinAddress
 *   result   the result record
 * Notes:
 *   1. A Latin card prints its post code inside the address line, with no
 *      label the first step could type it by; the three-and-four-digit
 *      group is the form those cards use, and no phone number stands alone
 *      in an address line in that form. The address keeps its text.
 *   2. Other countries print a run of digits: five after a state's two
 *      capitals ("Austin, TX 73301"), six after a place's name ("Singapore
 *      049315", "Hanoi 100000"). A run standing alone after such a word and
 *      closing a part of the line is taken; a unit or room number is
 *      shorter ("Suite 1200") or joined by a hyphen ("#12-34").
 *   3. Small print reads the hyphen of the three-and-four-digit group as a
 *      stop ("Kobe 650.0011"); no address prints that group with a stop, so
 *      it is taken as the post code and the hyphen is put back in the
 *      address too.
 *   4. An address line the first step left a note ("Sample-shi, 538-1223
 *      Japan" below the address it belongs to) holds the post code as well;
 *      with no address holding one, a note that ReadsAsPostCodeLine gives it.
 *   5. A post code closing the address set apart from it is cut off as a
 *      number of its own and typed a telephone by its digits ("... Sample
 *      City" and "289-1310"). No phone number printed on a card where the
 *      others carry their area codes (nine digits or more) has seven digits
 *      alone; with no label read before it, such a lone three-and-four-digit
 *      group is the post code.
 *   6. Small print reads a digit of the code as a letter of its shape
 *      ("ll3-1486", "f00-1598", a 1's flag and foot read as a J in "J75-7594")
 *      and a state's I or L as a small l
 *      ("Springfield, ll 29783", its comma perhaps read as a stop). A run
 *      of one of the forms above whose other units are digits, with at
 *      most two such letters and no letter touching it, is the code with
 *      those letters made digits, in the address too; a two-letter word
 *      after the place's comma that reads as a state this way counts as
 *      the state, and so does one whose O is read as a zero ("0R 32549")
 *      or whose capital is read as its small letter of the same shape
 *      ("cA 65867"). A five-digit run closed by a hyphen and a capital
 *      ("65867-USA") is closed by the country's comma read as a hyphen.
 *   7. A misread end of the place's name may leave a digit glued between
 *      its letters and the code ("Saitarn4862-0667" for "Saitama
 *      862-0667"). No number of an address reads as letters, then four
 *      digits, a hyphen and four digits; in an address slot the last three
 *      and four digits of that group, all digits, are the code.
 *   8. A place's name read badly loses the word note 2 wants ("Singapore
 *      972287" read "5irjRIYWV, 972287"); a run of six digits closing the
 *      address after the place's comma and a blank is the code all the
 *      same: a unit or room number neither closes an address nor follows
 *      its place.
 *   9. A place's name read with a wrong unit or two ("CanT6o 840000",
 *      "SI&gapom 740104") or a state's capital read as two ("XIA 44029")
 *      fails note 2 and lets a later note's code (another office's) be
 *      taken instead. When no address holds a code by notes 1 to 8, a run
 *      of six digits after a word opening with a capital, mostly letters,
 *      or of five after three capitals following the place's comma,
 *      standing alone and closing a part of the line, is the address's
 *      code; the notes are read the same way after note 4 finds none.
 *  10. The post code's line read as digits all through, its place word's
 *      letters lost or taken for digits, is typed a number: "52423-3152"
 *      for "Sample-shi 423-3152", "421-99149" for "421-9914 Sample-shi".
 *      No telephone number groups five digits without a
 *      trunk 0 before four, or three before five; set directly against a
 *      Latin address (a label read before it is the next line's), its
 *      three-and-four-digit group is the post code and the line a note.
 *      It is part of that address, so it comes before the notes (another
 *      office's address).
 *  11. As note 7 for six digits: a place word whose last letter is read as
 *      a digit and whose blank is lost runs into the code ("Samplon0461869"
 *      for "Samplone 461869"). A line's last seven digits glued to a word of
 *      four letters or more opening with a capital are no number of an
 *      address but that; the last six are the code, taken as note 9's are.
 */
void TakePostCodeFromLatinAddress(RecognitionResult* result) {
  if (result == nullptr) return;
  const int count = result->count < kResultSlots ? result->count : kResultSlots;
  for (int i = 0; i < count; ++i) {
    if (result->FieldCode[i] == kHintPostCode && result->text[i][0] != 0) return;
  }
  // the address first, then the notes (note 4); in each, a place word read
  // with a few wrong units only after none read well (note 9)
  for (const int code : {kHintAddress, kNoteFieldCode}) {
    if (code == kNoteFieldCode && TakePostCodeFromNumberLine(result, count)) return;  // note 10
    for (const bool garbled : {false, true}) {
      for (int i = 0; i < count && count < kResultSlots; ++i) {
        if (result->FieldCode[i] != code) continue;
        int units = kPostCodeUnits;
        const int at = PostCodeIn(result->text[i], SlotTextLength(result, i), code, garbled, &units);
        if (at < 0) continue;
        if (units == kPostCodeUnits) result->text[i][at + 3] = '-';  // note 3
        for (int j = at; j < at + units; ++j) {  // note 6
          if (result->text[i][j] != '-') result->text[i][j] = PostCodeDigit(result->text[i][j]);
        }
        CopyPostCodeSlot(result, i, at, units);
        return;
      }
    }
  }
  // a bare group typed as a number (note 5)
  int longest = 0;
  for (int i = 0; i < count; ++i) {
    const int digits = IsNumberCode(result->FieldCode[i]) ? DigitCount(result, i) : 0;
    if (digits > longest) longest = digits;
  }
  if (longest < kWholePhoneDigits) return;
  for (int i = 0; i < count; ++i) {
    if (!IsNumberCode(result->FieldCode[i]) || result->numberLabel[i] != kNoNumberLabel) continue;
    if (!IsBarePostCode(result->text[i], SlotTextLength(result, i))) continue;
    result->FieldCode[i] = kHintPostCode;
    return;
  }
}

/*
 * ReadsAsPostCodeLine
 *   t, n   a slot's text and its length
 * Notes:
 *   1. A phone number with a label ("Tel 555-1234") has the same group as a
 *      post code; its label is shorter than its digits, while a place's
 *      name and country are longer, so the line needs as many letters as
 *      digits. A line with '@' (an e-mail) or ':' (a label or heading) or
 *      Chinese is none.
 */
bool ReadsAsPostCodeLine(const uint16_t* t, int n) {
  if (t == nullptr || n <= 0 || AnyCjkOrAbove(t, n)) return false;
  int letters = 0, digits = 0;
  for (int k = 0; k < n; ++k) {
    if (t[k] == '@' || t[k] == ':') return false;
    letters += IsLatinLetter(t[k]) ? 1 : 0;
    digits += IsDigit(t[k]) ? 1 : 0;
  }
  int units = 0;
  return letters >= digits && (FindPostCode(t, n) >= 0 || FindDigitPostCode(t, n, &units) >= 0);
}

/*
 * TypeLatinAddressByPostCode
 *   result   the result record
 * Notes:
 *   1. The first step types an address by its Chinese place words; a Latin
 *      card's last address line ("Sample-ku, Kobe 651-0011 Japan") may stay
 *      a note and the card have no address at all. A post code in one of
 *      the forms TakePostCodeFromLatinAddress reads marks that line
 *      (ReadsAsPostCodeLine).
 *   2. The first step may instead type a line of Latin words without a
 *      digit as the address (a logo's name beside a line of numbers) and
 *      leave the address's lines notes. An address line holds a number
 *      (its house number, post code or floor); such an address gives way
 *      to the note with the post code and becomes a note.
 */
void TypeLatinAddressByPostCode(RecognitionResult* result) {
  if (result == nullptr) return;
  const int count = result->count < kResultSlots ? result->count : kResultSlots;
  for (int i = 0; i < count; ++i) {
    if (result->FieldCode[i] == kHintAddress && result->text[i][0] != 0 && !IsBareLatinWords(result, i)) return;
  }
  for (int i = 0; i < count; ++i) {
    if (result->FieldCode[i] != kNoteFieldCode || !ReadsAsPostCodeLine(result->text[i], SlotTextLength(result, i))) {
      continue;
    }
    for (int j = 0; j < count; ++j) {  // note 2
      if (result->FieldCode[j] == kHintAddress) result->FieldCode[j] = kNoteFieldCode;
    }
    result->FieldCode[i] = kHintAddress;
    return;
  }
}

}  // namespace engine
