// latin_address_lines.cpp: the lines of a Latin address printed over two or
// three lines.
//
//   Tests
//     bool  ReadsAsAddressLine(), SetJustAbove(), SetAboveWithin()   (public)
//     bool  SetLineBelow(), PostCodeLineBelow()
//     bool  ReadsAsOneWordAddressLine(), JoinsAsAddressLine()
//     bool  ReadsAsCountryLine(), CompanyLineOfAddress()
//     bool  SitsOnBaseline(), StopReachesBelowBaseline()
//   Typing
//     void  TypeLatinAddressByLines()
//   Joining
//     void  JoinLatinAddressLines()
//     void  EndWithComma(), JoinSecondLineBelow(), JoinCountryLineBelow()

#include "engine/fields/second_pass/latin_address_lines.h"

#include <algorithm>

#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/address_country_words.h"
#include "engine/fields/second_pass/field_cleanup.h"
#include "engine/fields/second_pass/latin_post_code.h"
#include "engine/recognition/street_number_lines.h"

namespace engine {

namespace {

constexpr int kMostLinesAbove = 2;

int UsedSlots(const RecognitionResult* r) { return r->count < kResultSlots ? r->count : kResultSlots; }

// The slot holding text that is set just above slot s (just below it when
// below is set) and overlaps it, or -1; a slot of another kind there (a
// company, a title) stops the search.
int SlotJustAbove(const RecognitionResult* r, int s, bool below = false) {
  int found = -1;
  for (int i = 0; i < UsedSlots(r); ++i) {
    if (i == s || i == 1 || i == 2 || r->text[i][0] == 0) continue;
    if (!(below ? SetJustAbove(r->rect[s], r->rect[i]) : SetJustAbove(r->rect[i], r->rect[s]))) continue;
    if (found >= 0) return -1;  // two lines side by side above: no single one
    found = i;
  }
  return found;
}

// Note 2 of TypeLatinAddressByLines: slot s ReadsAsAddressLine with six
// letters or more.
bool ReadsAsWordyAddressLine(const RecognitionResult* r, int s) {
  const int n = SlotTextLength(r, s);
  int letters = 0;
  for (int k = 0; k < n; ++k) letters += IsLatinLetter(r->text[s][k]) ? 1 : 0;
  return letters >= 6 && ReadsAsAddressLine(r->text[s], n);
}

// Note 9 of JoinLatinAddressLines: text t (n units) is one word, no Chinese,
// no '@' and no closing ':', of four letters or more, that opens with a house
// number or holds a "NNN-NNNN" post code.
bool ReadsAsOneWordAddressLine(const uint16_t* t, int n) {
  while (n > 0 && t[n - 1] == ' ') --n;
  int first = 0;
  while (first < n && t[first] == ' ') ++first;
  if (first == n || t[n - 1] == ':' || AnyCjkOrAbove(t, n)) return false;
  int letters = 0;
  for (int k = first; k < n; ++k) {
    if (t[k] == ' ' || t[k] == '@') return false;
    letters += IsLatinLetter(t[k]) ? 1 : 0;
  }
  return letters >= 4 && (TextOpensWithStreetNumber(t + first, n - first) || FindPostCode(t + first, n - first) >= 0);
}

// Whether slot s's text joins an address as one of its lines: it reads as an
// address line, or as one such line read as a single word (note 9).
bool JoinsAsAddressLine(const RecognitionResult* r, int s) {
  const int n = SlotTextLength(r, s);
  return ReadsAsAddressLine(r->text[s], n) || ReadsAsOneWordAddressLine(r->text[s], n);
}

// Whether unit c sits on the baseline: a digit, a capital but J and Q, or a
// small letter without a tail below.
bool SitsOnBaseline(uint16_t c) {
  if (IsDigit(c)) return true;
  if (IsUpperLatin(c)) return c != 'J' && c != 'Q';
  return IsLatinLetter(c) && c != 'g' && c != 'j' && c != 'p' && c != 'q' && c != 'y';
}

// Note 12 of JoinLatinAddressLines: whether the '.' at unit k of slot s
// reaches below the baseline of the word before it (the page's rows count
// upward) by two pixels and a tenth of the word's height or more, as a
// comma's tail does and a stop does not, and is one mark: at most two
// fifths of the word's height wide (a stop and a comma read as one cell,
// ".," after "Bldg", is wider).
bool StopReachesBelowBaseline(const RecognitionResult* r, int s, int k) {
  const SlotRect& stop = r->charRect[s][k];
  if (stop.w <= 0 || stop.h <= 0) return false;
  int bottoms[8];
  int count = 0, tall = 0;
  for (int j = k - 1; j >= 0 && count < 8 && r->text[s][j] != ' ' && r->text[s][j] != ','; --j) {
    const SlotRect& c = r->charRect[s][j];
    if (!SitsOnBaseline(r->text[s][j]) || c.h <= 0) continue;
    bottoms[count++] = c.y;
    tall = c.h > tall ? c.h : tall;
  }
  if (count < 2) return false;
  std::sort(bottoms, bottoms + count);
  const int drop = bottoms[count / 2] - stop.y;
  return drop >= 2 && 10 * drop >= tall && 5 * stop.w <= 2 * tall;
}

// Note 3 of JoinLatinAddressLines: slot s, its blanks at the end cut, ends
// in a comma (one added when it did not, or its closing '.' read as the
// comma it is, note 12); false when no room is left for the comma and the
// line to join.
bool EndWithComma(RecognitionResult* r, int s, int joining) {
  int n = SlotTextLength(r, s);
  while (n > 0 && r->text[s][n - 1] == ' ') r->text[s][--n] = 0;
  if (n == 0 || n + 2 + SlotTextLength(r, joining) > kSlotTextMax) return false;
  if (r->text[s][n - 1] == '.' && StopReachesBelowBaseline(r, s, n - 1)) {
    r->text[s][n - 1] = ',';
  } else if (r->text[s][n - 1] != ',') {
    r->text[s][n] = ',';
    r->charInfo[s][n] = 0;
    const SlotRect& last = r->charRect[s][n - 1];
    r->charRect[s][n] = SlotRect{last.x + last.w, last.y, 0, 0};
  }
  return true;
}

// Note 6 of JoinLatinAddressLines: whether box down stands one line's room
// below box up (a line between them lost or typed apart): the blank between
// them over half and at most 2.6 times the smaller height, their columns
// shared over half the narrower one.
bool SetLineBelow(const SlotRect& up, const SlotRect& down) {
  const int tall = up.h < down.h ? up.h : down.h;
  const int blank = up.y - (down.y + down.h);
  if (tall <= 0 || 2 * blank <= tall || 10 * blank > 26 * tall) return false;
  const int left = up.x > down.x ? up.x : down.x;
  const int right = up.x + up.w < down.x + down.w ? up.x + up.w : down.x + down.w;
  const int narrow = up.w < down.w ? up.w : down.w;
  return narrow > 0 && 2 * (right - left) > narrow;
}

// The one note set a line's room below address slot a that reads as its
// last line (note 6), or -1.
int PostCodeLineBelow(const RecognitionResult* r, int a) {
  int found = -1;
  for (int i = 0; i < UsedSlots(r); ++i) {
    if (i == a || i == 1 || i == 2 || r->FieldCode[i] != kNoteFieldCode || r->text[i][0] == 0) continue;
    if (!SetLineBelow(r->rect[a], r->rect[i])) continue;
    const int n = SlotTextLength(r, i);
    if (!ReadsAsPostCodeLine(r->text[i], n) || !ReadsAsAddressLine(r->text[i], n)) continue;
    if (found >= 0) return -1;
    found = i;
  }
  return found;
}

// Note 7 of JoinLatinAddressLines: while address slot a holds no post code
// yet, the one note set just below it that reads as an address line joins
// after it.
void JoinSecondLineBelow(RecognitionResult* r, int a) {
  if (ReadsAsPostCodeLine(r->text[a], SlotTextLength(r, a))) return;
  const int down = SlotJustAbove(r, a, true);
  if (down < 0 || r->FieldCode[down] != kNoteFieldCode || !JoinsAsAddressLine(r, down)) return;
  if (EndWithComma(r, a, down)) MergeSlotsWithSpace(r, a, down);
}

// Note 10 of JoinLatinAddressLines: slot s's text is a country's line, no
// digit, two words or more, no '@', no closing ':', no Chinese, closing
// with a country's name ("Sample City, Vietnam").
bool ReadsAsCountryLine(const RecognitionResult* r, int s) {
  const uint16_t* t = r->text[s];
  int n = SlotTextLength(r, s);
  while (n > 0 && t[n - 1] == ' ') --n;
  if (n == 0 || t[n - 1] == ':' || AnyCjkOrAbove(t, n)) return false;
  int words = 0;
  for (int k = 0; k < n; ++k) {
    if (IsDigit(t[k]) || t[k] == '@') return false;
    words += t[k] != ' ' && (k == 0 || t[k - 1] == ' ') ? 1 : 0;
  }
  return words >= 2 && ClosesWithCountryWord(t, n);
}

// Note 10 of JoinLatinAddressLines: the note set just below address slot a,
// which does not close with its country yet, that reads as a country's
// line joins after it.
void JoinCountryLineBelow(RecognitionResult* r, int a) {
  if (ClosesWithCountryWord(r->text[a], SlotTextLength(r, a))) return;
  const int down = SlotJustAbove(r, a, true);
  if (down < 0 || r->FieldCode[down] != kNoteFieldCode || !ReadsAsCountryLine(r, down)) return;
  if (EndWithComma(r, a, down)) MergeSlotsWithSpace(r, a, down);
}

// Note 11 of JoinLatinAddressLines: slot s, typed as the company, is one of
// the address's lines: it reads as an address line (a number among its
// words) and another slot holds the company's text.
bool CompanyLineOfAddress(const RecognitionResult* r, int s) {
  if (r->FieldCode[s] != kHintCompany || !ReadsAsAddressLine(r->text[s], SlotTextLength(r, s))) return false;
  for (int i = 0; i < UsedSlots(r); ++i) {
    if (i != s && r->FieldCode[i] == kHintCompany && r->text[i][0] != 0 &&
        !ReadsAsAddressLine(r->text[i], SlotTextLength(r, i))) {
      return true;
    }
  }
  return false;
}

}  // namespace

// Note 2 of JoinLatinAddressLines: a digit, two words, no '@', no label
// colon at the end, letters at least as many as digits (or a house number
// opening it, note 8), no Chinese.
bool ReadsAsAddressLine(const uint16_t* t, int n) {
  if (n == 0 || AnyCjkOrAbove(t, n)) return false;
  int digits = 0, letters = 0, words = 0;
  bool inWord = false;
  int last = n - 1;
  while (last >= 0 && t[last] == ' ') --last;
  if (last < 0 || t[last] == ':') return false;
  for (int k = 0; k < n; ++k) {
    if (t[k] == '@') return false;
    digits += IsDigit(t[k]) ? 1 : 0;
    letters += IsLatinLetter(t[k]) ? 1 : 0;
    const bool wordUnit = t[k] != ' ';
    if (wordUnit && !inWord) ++words;
    inWord = wordUnit;
  }
  return digits > 0 && words >= 2 && (letters >= digits || TextOpensWithStreetNumber(t, n));
}

// Whether slot up stands directly above slot down (the page's rows count
// upward: a line above has the larger y): the blank between them at most
// the smaller height (one line's: an address already joined is as high as
// its lines; small print is set with a blank of nearly a line's height
// between its lines), a fifth of it overlapping allowed, and their columns
// shared over half the narrower one.
bool SetJustAbove(const SlotRect& up, const SlotRect& down) { return SetAboveWithin(up, down, 10); }

// As SetJustAbove, the blank at most blankTenths tenths of the smaller height
// (a company's lines are set with more lead than an address's).
bool SetAboveWithin(const SlotRect& up, const SlotRect& down, int blankTenths) {
  const int tall = up.h < down.h ? up.h : down.h;
  const int blank = up.y - (down.y + down.h);
  if (tall <= 0 || 5 * blank < -tall || 10 * blank > blankTenths * tall) return false;
  const int left = up.x > down.x ? up.x : down.x;
  const int right = up.x + up.w < down.x + down.w ? up.x + up.w : down.x + down.w;
  const int narrow = up.w < down.w ? up.w : down.w;
  return narrow > 0 && 2 * (right - left) > narrow;
}

/*
 * TypeLatinAddressByLines
 *   result   the result record
 * Notes:
 *   1. An address without a post code ("142 Sample Street, Ward 10," over
 *      "District 10, Sample City, Vietnam") gives the first step no mark to
 *      type it by, nor TypeLatinAddressByPostCode; the card then has no
 *      address. Two lines of an address set one under the other, each with
 *      a number among its words, mark it: a lone such line may be a
 *      department's or a product's. The upper one becomes the address and
 *      JoinLatinAddressLines, run after, joins the lower.
 *   2. Each line holds six letters or more: a place's or street's name; a
 *      blurred line read as marks and a letter or two ("7 H.") is none.
 */
void TypeLatinAddressByLines(RecognitionResult* result) {
  if (result == nullptr) return;
  for (int i = 0; i < UsedSlots(result); ++i) {
    if (result->FieldCode[i] == kHintAddress && result->text[i][0] != 0) return;
  }
  int first = -1;
  for (int i = 0; i < UsedSlots(result); ++i) {
    if (result->FieldCode[i] != kNoteFieldCode || !ReadsAsWordyAddressLine(result, i)) continue;
    const int down = SlotJustAbove(result, i, true);
    if (down < 0 || result->FieldCode[down] != kNoteFieldCode || !ReadsAsWordyAddressLine(result, down)) continue;
    if (first < 0 || result->rect[i].y > result->rect[first].y) first = i;
  }
  if (first >= 0) result->FieldCode[first] = kHintAddress;
}

/*
 * JoinLatinAddressLines
 *   result   the result record
 * Notes:
 *   1. The first step types an address line by its post code, its country or
 *      its place words, which a Latin card prints on the address's last
 *      line; the lines above it ("Unit 4, 12 Harbour Road,") stay notes and
 *      the address is cut to its last line.
 *   2. A line above joins only when it reads as a line of an address: a
 *      number in it, two words or more, letters at least as many as digits
 *      (no phone number), no '@' (an e-mail line) and no ':' at its end (a
 *      heading such as "Head Office:").
 *   3. Lines are joined as printed lines of an address are written on one:
 *      after a comma, the printed one when the line ends in it.
 *   4. The joined address takes the upper slot, so a card's slots keep their
 *      top-to-bottom order; an address with Chinese is left alone.
 *   5. The first step may instead type an upper line by its building or
 *      street words ("12F Acme Bldg.") and leave the last line, with the
 *      post code and country, a note: one such line set just below the
 *      address joins after it, by the test of note 2.
 *   6. When the line between them is lost or typed apart (a street number
 *      read as a phone number), the last line stands a line's room below
 *      the address; a note there that also holds a post code and places
 *      (ReadsAsPostCodeLine) is that last line and joins after it.
 *   7. An address typed by its first line ("24F Acme Center," after an
 *      "Address:" label) has two lines below it; when the line joined
 *      below holds no post code yet, one more line just below joins too. An
 *      address holding its post code is whole: the line below it is the
 *      next office's.
 *   8. A hyphenated house number holds more digits than its short place
 *      word has letters ("8-20-2 Sample," between a building line and the
 *      line with the post code); refused by its letters, it was left out of
 *      the address. A phone number has seven digits or more and no word of
 *      three letters right after them, so such a line reads as an address
 *      line too.
 *   9. Small print may read a line's blanks as none, or as stops
 *      ("1-7-11Sample-machi,", "153-2187.Japan"): the line is one word and
 *      fails the test of note 2. Beside an address, a word of four letters
 *      or more that opens with a house number or holds a post code's
 *      "NNN-NNNN" group is such a line all the same (ReadsAsOneWordAddressLine);
 *      a phone number has no letters, a label's word no digits.
 *  10. A Vietnamese address closes with a line of its city and country and
 *      no number ("Sample City, Vietnam"), which fails the test of note 2
 *      and was left out. A note set just below an address that does not
 *      close with its country yet, with two words or more and no digit,
 *      closing with a country's name, is that line and joins after it.
 *  11. The lines of an address set under the company's name may be typed
 *      as the company's further lines ("Floor 12, Sample Tower," under
 *      "Sample Ltd."). A company slot set just above the address that reads
 *      as an address line (a number among its words), while another
 *      company slot that does not holds the company's name, joins as a
 *      note does.
 *  12. A line's closing comma may read as a stop ("Sample Bldg 4F." over
 *      "7-25 Sample,"), and the comma added after it gave "4F.,". A stop
 *      sits on the baseline; a comma's tail reaches below it. A closing
 *      '.' whose box reaches two pixels and a tenth of the word's height or
 *      more below the baseline of the letters before it is the comma; a
 *      stop that closes an abbreviation ("Bldg.") keeps the comma added.
 *      A printed ".," read as one cell reaches below the baseline too, but
 *      is wide: a '.' wider than two fifths of the word's height is left.
 */
void JoinLatinAddressLines(RecognitionResult* result) {
  if (result == nullptr) return;
  bool joinedInto[kResultSlots] = {};
  for (int a = 0; a < UsedSlots(result); ++a) {
    if (joinedInto[a] || result->FieldCode[a] != kHintAddress || result->text[a][0] == 0) continue;
    if (AnyCjkOrAbove(result->text[a], SlotTextLength(result, a))) continue;
    const int down = SlotJustAbove(result, a, true);
    if (down >= 0 && result->FieldCode[down] == kNoteFieldCode && JoinsAsAddressLine(result, down)) {
      if (EndWithComma(result, a, down)) MergeSlotsWithSpace(result, a, down);
      JoinSecondLineBelow(result, a);  // note 7
    } else {
      const int last = PostCodeLineBelow(result, a);  // note 6
      if (last >= 0 && EndWithComma(result, a, last)) MergeSlotsWithSpace(result, a, last);
    }
    JoinCountryLineBelow(result, a);  // note 10
    int address = a;
    for (int joined = 0; joined < kMostLinesAbove; ++joined) {
      const int up = SlotJustAbove(result, address);
      if (up < 0) break;
      const bool note = result->FieldCode[up] == kNoteFieldCode && JoinsAsAddressLine(result, up);
      if (!note && !CompanyLineOfAddress(result, up)) break;  // note 11
      if (!EndWithComma(result, up, address)) break;
      MergeSlotsWithSpace(result, up, address);
      result->FieldCode[up] = kHintAddress;
      joinedInto[up] = true;
      address = up;
    }
  }
}

}  // namespace engine
