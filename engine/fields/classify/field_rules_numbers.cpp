// Numbers, labelled fields, addresses and notes of the first-step
// classification.
//
//   int   IsPhoneLikeRun()
//   void  ExtractNumberAndLabelFields()
//   void  ClassifyAddressLines()
//   void  AddRemainingWordsAsNotes()

#include <algorithm>

#include "engine/core/text_vocabulary.h"
#include "engine/fields/classify/block_words.h"
#include "engine/fields/classify/field_rules.h"
#include "engine/fields/classify/international_mobile.h"
#include "engine/fields/classify/number_after_web_label.h"
#include "engine/fields/classify/number_label_kind.h"
#include "engine/fields/classify/place_label_post_code.h"
#include "engine/recognition/fold_latin_case.h"
#include "engine/recognition/latin_labels.h"
#include "engine/recognition/street_number_lines.h"

namespace engine {

namespace {

// Removes units [from, from + n) of a slot with their scores and boxes.
void RemoveUnits(RecognitionResult* r, int slot, int* length, int from, int n) {
  if (n <= 0 || from < 0 || from >= *length) return;
  if (from + n > *length) n = *length - from;
  for (int i = from; i + n < *length; ++i) {
    r->text[slot][i] = r->text[slot][i + n];
    r->charInfo[slot][i] = r->charInfo[slot][i + n];
    r->charRect[slot][i] = r->charRect[slot][i + n];
  }
  *length -= n;
  for (int i = *length; i < *length + n && i < kSlotTextUnits; ++i) r->text[slot][i] = 0;
}

bool StartsWith(const uint16_t* t, int length, int at, const char* s) {
  for (int i = 0; s[i] != 0; ++i) {
    if (at + i >= length || t[at + i] != static_cast<uint16_t>(s[i])) return false;
  }
  return true;
}

// An 'o' or 'O' standing between two digits of a number, closing it after a
// digit (only blanks after it), or opening it before a digit (only blanks or
// a '(' before it: the 0 of an area code), is a misread zero; one before a
// mainland mobile number (1, then 3 to 9) is a mark read as a letter, no
// zero.
bool IsZeroInNumber(const uint16_t* t, int p, int first, int end) {
  if (t[p] != 'o' && t[p] != 'O') return false;
  const bool digitAfter = p + 1 < end && IsDigit(t[p + 1]);
  if (p > first && IsDigit(t[p - 1])) {
    if (digitAfter) return true;
    for (int i = p + 1; i < end; ++i) {
      if (t[i] > 32) return false;
    }
    return true;
  }
  if (!digitAfter) return false;
  if (t[p + 1] == '1' && p + 2 < end && t[p + 2] >= '3' && t[p + 2] <= '9') return false;
  for (int i = first; i < p; ++i) {
    if (t[i] != ' ' && t[i] != '(') return false;
  }
  return true;
}

// Whether a landline, telephone or fax text is really a mobile number.
// A text that holds nothing but an eleven-digit number starting 13 to 19 is
// one, whatever its label said: mobiles start 13 to 19, and a card's "phone"
// label is often put before a mobile.
bool ReadsAsMobile(const uint16_t* t, int n) {
  if (HoldsMainlandMobileNumber(t, n)) return true;
  auto at = [&](int i) -> uint16_t { return i < n ? t[i] : 0; };
  auto is13 = [&](int i) { return StartsWith(t, n, i, "13") || StartsWith(t, n, i, "-13"); };
  if (StartsWith(t, n, 0, "13")) return true;
  if ((at(0) == '+' || n == 12) && StartsWith(t, n, 1, "13")) return true;
  if ((StartsWith(t, n, 0, "86") || (n == 13 && (at(0) == '8' || at(1) == '6'))) && is13(2)) return true;
  if ((StartsWith(t, n, 0, "+86") || (n == 14 && (at(0) == '+' || at(1) == '8' || at(2) == '6'))) && is13(3)) {
    return true;
  }
  if (at(0) == '(') {
    for (int q = 1; q < n - 10; ++q) {
      if (t[q] == ')') return StartsWith(t, n, q + 1, "13");
    }
  }
  return false;
}

// Puts a '+' before the slot's text, with the score and box of its first
// unit; false when the slot is full.
bool InsertLeadingPlus(RecognitionResult* r, int slot, int* length) {
  if (*length <= 0 || *length >= kSlotTextMax) return false;
  for (int i = *length; i > 0; --i) {
    r->text[slot][i] = r->text[slot][i - 1];
    r->charInfo[slot][i] = r->charInfo[slot][i - 1];
    r->charRect[slot][i] = r->charRect[slot][i - 1];
  }
  r->text[slot][0] = '+';
  ++*length;
  return true;
}

// Whether x[0 .. n) is a North American number whose '+' was lost before its
// code: "1(", an area code of three digits opening 2 to 9, ')', and seven
// digits more, '-' or blanks between them.
bool CodeOneBeforeAreaCode(const uint16_t* x, int n) {
  if (n < 7 || x[0] != '1' || x[1] != '(' || x[2] < '2' || x[2] > '9' || !IsDigit(x[3]) || !IsDigit(x[4]) ||
      x[5] != ')') {
    return false;
  }
  int digits = 0;
  for (int i = 6; i < n; ++i) {
    if (IsDigit(x[i])) {
      ++digits;
    } else if (x[i] != '-' && x[i] != ' ') {
      return false;
    }
  }
  return digits == 7;
}

// Settles the parentheses of a number text; returns the new length.
void SettleParentheses(RecognitionResult* r, int slot, int* n) {
  uint16_t* t = r->text[slot];
  // A '(' followed by another '(' before any ')' becomes a space; a ')'
  // without an open '(' becomes a space.
  int open = -1;
  for (int i = 0; i < *n; ++i) {
    if (t[i] == '(') {
      if (open >= 0) t[open] = ' ';
      open = i;
    } else if (t[i] == ')') {
      if (open < 0) {
        t[i] = ' ';
      } else {
        open = -1;
      }
    }
  }
  // Groups in parentheses without a digit and without 'p' go with their
  // parentheses.
  for (int i = 0; i < *n; ++i) {
    if (t[i] != '(') continue;
    int close = -1;
    for (int j = i + 1; j < *n; ++j) {
      if (t[j] == ')') {
        close = j;
        break;
      }
      if (t[j] == '(') break;
    }
    if (close < 0) continue;
    bool keep = false;
    for (int j = i + 1; j < close; ++j) {
      if (IsDigit(t[j]) || t[j] == 'p') keep = true;
    }
    if (!keep) {
      RemoveUnits(r, slot, n, i, close - i + 1);
      --i;
    }
  }
  // A '(' still open at the end becomes a space.
  open = -1;
  for (int i = 0; i < *n; ++i) {
    if (t[i] == '(') open = i;
    if (t[i] == ')') open = -1;
  }
  if (open >= 0) t[open] = ' ';
}

// The four telephone kinds.
bool IsPhoneKind(int code) { return code >= kHintLandline && code <= kHintMobile; }

// Whether the value of word w after its label's colon is an area code in
// brackets and nothing more: '(', two to five digits, ')'.
bool HoldsOnlyAreaCode(const RecognizerContext* ctx, int w) {
  const uint16_t* t = ctx->blockText;
  const int s = WordStart(ctx, w), e = WordEnd(ctx, w);
  int from = s;
  for (int p = s; p < e; ++p) {
    if (t[p] == ':') {
      from = p + 1;
      break;
    }
  }
  int digits = 0;
  bool open = false, closed = false;
  for (int p = from; p < e; ++p) {
    const uint16_t c = t[p];
    if (c <= 32) continue;
    if (closed) return false;
    if (c == '(' && !open) {
      open = true;
    } else if (c == ')' && open) {
      closed = true;
    } else if (IsDigit(c) && open) {
      ++digits;
    } else {
      return false;
    }
  }
  return closed && digits >= 2 && digits <= 5;
}

// Whether word w + 1 carries on word w's number on its row: no label, a
// digit first and a run like a phone number, its middle within w's rows and
// its start right of w within two of w's heights.
bool ContinuesNumberOnRow(const RecognizerContext* ctx, int w) {
  if (w + 1 >= BlockWordCount(ctx)) return false;
  const TextWord* a = BlockWord(ctx, w);
  const TextWord* b = BlockWord(ctx, w + 1);
  const int hint = WordHint(ctx, w + 1);
  if (a == nullptr || b == nullptr || (hint != kHintUndecided && !IsPhoneKind(hint))) return false;
  const int h = a->y1 - a->y0;
  const int middle = (b->y0 + b->y1) / 2;
  if (h <= 0 || middle < a->y0 || middle > a->y1 || b->x0 <= a->x1 || b->x0 - a->x1 > 2 * h) return false;
  const uint16_t* t = ctx->blockText;
  const int s = WordStart(ctx, w + 1), e = WordEnd(ctx, w + 1);
  int first = -1;
  for (int p = s; p < e; ++p) {
    if (t[p] == ':') return false;
    if (first < 0 && t[p] > 32) first = p;
  }
  return first >= 0 && IsDigit(t[first]) && IsPhoneLikeRun(t, s, e) == 1;
}

// A word the first pass typed by its label: copies the value after the label
// (on to the end of word last, which carries on its number) and settles its
// kind. Returns false when the record is full.
bool WriteTypedWord(RecognizerContext* ctx, int w, int kind, int last) {
  RecognitionResult* r = ctx->result;
  uint16_t* t = ctx->blockText;
  const int s = WordStart(ctx, w), e = WordEnd(ctx, last);
  int from = s;
  if (IsNumberField(kind)) {
    for (int p = s; p < e; ++p) {
      if (t[p] == ':') {
        from = p + 1;
        break;
      }
    }
  } else {
    for (int p = s; p < e && p < s + 12; ++p) {
      if (t[p] == ':') {
        if (p < s + (e - s) / 2) from = p + 1;
        break;
      }
    }
  }
  if (r->count > kResultSlots - 1) return false;
  const int slot = r->count;
  const bool cjk = WordIsCjk(ctx, w);
  const int to = e - 1;
  int n = 0;
  r->text[slot][0] = 0;
  if (IsNumberField(kind)) {
    int digits = 0;
    for (int p = from; p < to; ++p) {
      if (IsDigit(t[p])) ++digits;
    }
    int copied = 0;
    // A country code read glued to the label before the colon, its '+' lost,
    // joins the number (GluedCountryCode): cut at the colon, it was dropped.
    // Its '+' comes back with the other numbers that lost it (CleanPhone).
    int code0 = 0;
    const int glued = from > s ? GluedCountryCode(t, s, from - 1, to, &code0) : 0;
    for (int p = code0; p < code0 + glued; ++p) {
      if (AppendUnitToSlot(ctx, slot, &n, t[p], p)) ++digits;
    }
    for (int p = from; p < to; ++p) {
      uint16_t c = t[p];
      if (cjk && c <= 32) continue;
      if (IsZeroInNumber(t, p, from, to)) c = '0';
      if (c == 'P' || c == 'X' || c == 'p' || c == 'x') t[p] = c = 'p';
      if (c == '_') t[p] = c = '-';
      bool take = false;
      if (IsDigit(c) || c == 'p') {
        take = true;
      } else if (c >= '!' && c <= '/' && c != '&' && c != ',' && c != '.') {
        take = true;
      } else if (c == ' ' && copied > 8 && digits >= 14) {
        take = true;
      }
      if (take && AppendUnitToSlot(ctx, slot, &n, c, p)) ++copied;
    }
  } else if (kind == kHintMail || kind == kHintWeb) {
    for (int p = from; p < to; ++p) {
      const uint16_t c = t[p];
      if (c > 32 && c < kFirstCjk) AppendUnitToSlot(ctx, slot, &n, FoldLatinCase(c), p);
    }
  } else {
    n = CopyTextToSlot(ctx, from, to, cjk, slot);
  }

  int code = kind;
  const int labelled = IsPhoneKind(kind) ? NumberKindOfLabel(t, s, e) : -1;
  if (labelled >= 0 && !(labelled == kHintLandline && kind == kHintTelephone)) code = labelled;  // note 7
  uint16_t* x = r->text[slot];
  auto fixedLine = [&] { return code == kHintLandline || code == kHintTelephone || code == kHintFax; };
  if (fixedLine() && ReadsAsMobile(x, n) && !OpensWithCountryCodeOne(t, from, to)) code = kHintMobile;  // note 8
  if (IsNumberField(code)) {
    if (n == 6) {
      bool allDigits = true;
      for (int i = 0; i < 6; ++i) allDigits = allDigits && IsDigit(x[i]);
      code = allDigits ? kHintPostCode : kHintUndecided;
    }
    if (CodeOneBeforeAreaCode(x, n)) {
      // "Fax: 1 (415) 555-0142": the 1 is the country code, its '+' lost
      // (read as a speck); taken for a stray cell it went, and the number
      // its code.
      InsertLeadingPlus(r, slot, &n);
    } else if (n >= 2 && IsDigit(x[0]) && (x[1] == '(' || x[1] == '+')) {
      RemoveUnits(r, slot, &n, 0, 1);
    } else if (n >= 3 && IsDigit(x[1]) && x[2] == '+') {
      RemoveUnits(r, slot, &n, 0, 2);
      if (n == 0) code = kHintUndecided;
    }
    // Judged once a stray cell before the '+' (an icon read as a digit) is gone.
    if (fixedLine() && HoldsInternationalMobileNumber(x, n)) code = kHintMobile;
    for (int i = 0; i < 6 && i < n; ++i) {
      if (x[i] == 'p') x[i] = ' ';
    }
    SettleParentheses(r, slot, &n);
    int lead = 0;
    while (lead < n && x[lead] == ' ') ++lead;
    RemoveUnits(r, slot, &n, 0, lead);
    if (n < 6) code = kHintUndecided;
  }
  x[n] = 0;
  SetSlotRectFromWord(ctx, slot, w);
  if (last != w) {
    // The slot's box takes in the word carrying on the number.
    const TextWord* b = BlockWord(ctx, last);
    SlotRect& rect = r->rect[slot];
    const int x0 = std::min<int>(rect.x, b->x0), y0 = std::min<int>(rect.y, b->y0);
    const int x1 = std::max<int>(rect.x + rect.w, b->x1), y1 = std::max<int>(rect.y + rect.h, b->y1);
    rect = SlotRect{x0, y0, x1 - x0, y1 - y0};
  }
  r->FieldCode[slot] = code;
  r->numberLabel[slot] = static_cast<int8_t>(labelled >= 0 ? labelled : kNoNumberLabel);
  r->count = slot + 1;
  return true;
}

}  // namespace

/*
 * IsPhoneLikeRun
 *   text         UTF-16 text
 *   first, end   the run
 * Returns 1 when the run reads like a phone number.
 * Notes:
 *   1. Only visible units count; most of them must be digits or phone marks
 *      and they must fill most of the run (not a few digits in a sentence).
 */
int IsPhoneLikeRun(const uint16_t* text, int first, int end) {
  if (text == nullptr || end <= first) return 0;
  int n = 0, high = 0, phone = 0;
  for (int p = first; p < end; ++p) {
    const uint16_t c = text[p];
    if (c <= 32) continue;
    ++n;
    if (c > kLastCjkShorter) ++high;
    if (IsDigit(c) || c == '(' || c == ')' || c == '+' || c == '-' || c == '_') ++phone;
  }
  return (high < 7 && phone > n / 2 && n >= (end - first) * 5 / 8) ? 1 : 0;
}

/*
 * ExtractNumberAndLabelFields
 *   ctx   context
 * Notes:
 *   1. An unlabelled word that reads like a phone number gives its digits
 *      alone: 11 digits starting with 1, or a number starting 13 or 8613, is
 *      a mobile; a number starting 0 with too few digits for an area code
 *      and a number gets no slot; the rest are landlines.
 *   2. Mainland mobile numbers begin 13 to 19; taking every 11-digit number
 *      that starts with 1 as a mobile keeps 15x and 18x numbers from being
 *      typed as landlines.
 *   3. Labelled words keep what follows their label, cleaned by their kind;
 *      a six-digit value is a post code.
 *   4. An 'o' or 'O' between two digits of a number, closing it after a
 *      digit or opening it before one, is read as the zero it stands for;
 *      leaving it out lost a digit of the number (the 0 of an area code).
 *   5. A number after a tax number's label ("Tax code: 0312 884 905") stays a
 *      note with its label, never a telephone.
 *   6. A labelled number whose word ends after its area code in brackets
 *      ("Tel: (0551)"), the rest of the number the next word on the same row
 *      ("2945 6284", cut off by the line finding), takes that word in: alone,
 *      the area code was too short for a number and lost, and the rest was
 *      read without it.
 *   7. A Latin label before a number ("Fax:", "M.", "Mobile:") gives its
 *      kind (NumberKindOfLabel) over the kind the first pass left: on some
 *      paths it lost the label's kind and every number became a telephone.
 *   8. A number opening "+1 " is North American, not a mainland mobile,
 *      though its digits are eleven and start 1 (OpensWithCountryCodeOne).
 *   9. A phone-like word that opens with a label the label finder missed
 *      ("Mobiwe . +81 ...", "Fab: ...") keeps the kind its letters name
 *      (NumberKindOfLabel) and records it as the slot's numberLabel, as a
 *      labelled word does (note 7): typed by its digits alone the mobile
 *      became a telephone and the card's mobile was lost. Digits that read
 *      as a mobile stay a mobile whatever the label.
 *  10. A house number and its short place word ("8-20-2 Sample") fill most
 *      of a line with digits and hyphens, so the line reads like a number;
 *      with too few digits for one it got no slot and the address lost the
 *      line. Such a line (TextOpensWithStreetNumber) is left undecided, for
 *      the address rules and the notes.
 *  11. A place's name and post code whose last letter was read as a colon
 *      ("Sample Cit: 289-1310") was typed as a labelled number and kept its
 *      digits alone; such a word (ReadsAsPlaceBeforePostCode) is an address
 *      line, written whole.
 *  12. A word typed as a web or e-mail address by a short label ("W:", the
 *      wide M of "M:" or "MOB" read as a W) whose value is a telephone
 *      number alone (NumberAfterWebLabel: seven digits or more, no
 *      letter) is a number: no web or e-mail address is digits alone, and
 *      written as an address the number was lost. It is typed as the
 *      telephone numbers are, by its digits.
 */
void ExtractNumberAndLabelFields(RecognizerContext* ctx) {
  RecognitionResult* r = ctx->result;
  const int n = BlockWordCount(ctx);
  for (int w = 0; w < n; ++w) {
    const int hint = WordHint(ctx, w);
    if (hint == kHintName || hint == kHintTitle || hint == kHintCompany) continue;
    const int s = WordStart(ctx, w), e = WordEnd(ctx, w);
    if (hint == kHintUndecided && !WordIsCjk(ctx, w) && IsPhoneLikeRun(ctx->blockText, s, e) &&
        !OpensWithTaxLabel(ctx->blockText + s, e - s)) {
      SetWordHint(ctx, w, 3);
      if (r->count > kResultSlots - 1) return;
      const int slot = r->count;
      int len = 0;
      r->text[slot][0] = 0;
      for (int p = s; p < e; ++p) {
        const uint16_t c = IsZeroInNumber(ctx->blockText, p, s, e) ? '0' : ctx->blockText[p];
        if (IsDigit(c) && AppendUnitToSlot(ctx, slot, &len, c, p)) {
          r->charInfo[slot][len - 1] = 0;
        }
      }
      const uint16_t* x = r->text[slot];
      int code = -1;
      if (len >= 7) {
        const bool countryOne = OpensWithCountryCodeOne(ctx->blockText, s, e);  // note 8
        if (StartsWith(x, len, 0, "13") || StartsWith(x, len, 0, "8613") || (len == 11 && x[0] == '1' && !countryOne)) {
          code = kHintMobile;
        } else if ((x[0] == '0' && len < 10) || (StartsWith(x, len, 0, "00") && len < 13)) {
          code = -1;
        } else {
          code = kHintLandline;
        }
      }
      if (code < 0) {
        ClearSlot(r, slot);
        // an address line opening with its house number stays a line (note 10)
        if (TextOpensWithStreetNumber(ctx->blockText + s, e - s)) SetWordHint(ctx, w, kHintUndecided);
        continue;
      }
      // note 9: a label read before the digits, missed by the label finder, keeps its kind
      const int labelled = NumberKindOfLabel(ctx->blockText, s, e);
      if (labelled >= 0 && code == kHintLandline) code = labelled;
      SetSlotRectFromWord(ctx, slot, w);
      r->FieldCode[slot] = code;
      r->numberLabel[slot] = static_cast<int8_t>(labelled >= 0 ? labelled : kNoNumberLabel);
      r->count = slot + 1;
      continue;
    }
    if (hint == kHintUndecided) {
      const int line = LineOfWord(ctx, w);
      if (w > 0 && LineOfWord(ctx, w - 1) == line && WordHint(ctx, w - 1) == kHintAddress) {
        SetWordHint(ctx, w, kHintAddress);
        WriteWordSlot(ctx, w, kHintAddress);
      }
      continue;
    }
    if (IsPhoneKind(hint) && !WordIsCjk(ctx, w) && ReadsAsPlaceBeforePostCode(ctx->blockText + s, e - s)) {
      SetWordHint(ctx, w, kHintAddress);  // note 11
      if (r->count <= kResultSlots - 1) WriteWordSlot(ctx, w, kHintAddress);
      continue;
    }
    if ((hint == kHintWeb || hint == kHintMail) && !WordIsCjk(ctx, w) &&
        NumberAfterWebLabel(ctx->blockText, s, e)) {
      // note 12: a number's label misread as a web or e-mail label
      SetWordHint(ctx, w, kHintLandline);
      if (!WriteTypedWord(ctx, w, kHintLandline, w)) return;
      continue;
    }
    int last = w;
    if (IsPhoneKind(hint) && HoldsOnlyAreaCode(ctx, w) && ContinuesNumberOnRow(ctx, w)) {
      last = w + 1;  // note 6
      SetWordHint(ctx, last, hint);
    }
    if (!WriteTypedWord(ctx, w, hint, last)) return;
    w = last;
  }
}

/*
 * ReadsAsPlace
 *   text         UTF-16 text
 *   first, end   the run
 * Returns 1 when the run reads as a Chinese address without its label: three
 * kinds of place words or more (province, city, district, road, number,
 * floor, room, building ...) among six Chinese characters or more, and no
 * company ending.
 * Notes:
 *   1. A Song or Kai face misreads a few characters of an address; the place
 *      words that stay right still tell it from a company or a title.
 */
int ReadsAsPlace(const uint16_t* text, int first, int end) {
  if (text == nullptr || end <= first) return 0;
  // Each string is one kind of place word.
  static const char16_t* const kPlaceKinds[] = {u"省", u"市", u"区區县縣", u"镇鎮乡鄉村", u"路街巷弄道",
                                                 u"号號", u"楼樓层層", u"室", u"座栋棟幢"};
  constexpr int kKinds = sizeof(kPlaceKinds) / sizeof(kPlaceKinds[0]);
  bool seen[kKinds] = {};
  int cjk = 0, kinds = 0;
  for (int p = first; p < end; ++p) {
    const uint16_t c = text[p];
    if (IsCjkUnit(c)) ++cjk;
    if (p + 1 < end && ((c == u'公' && text[p + 1] == u'司') || (c == u'集' && text[p + 1] == u'团'))) return 0;
    for (int k = 0; k < kKinds; ++k) {
      for (const char16_t* q = kPlaceKinds[k]; *q != 0 && !seen[k]; ++q) {
        if (c == static_cast<uint16_t>(*q)) {
          seen[k] = true;
          ++kinds;
        }
      }
    }
  }
  return cjk >= 6 && kinds >= 3 ? 1 : 0;
}

/*
 * ClassifyAddressLines
 *   ctx   context
 * Notes:
 *   1. An unlabelled Chinese word that reads as a place (ReadsAsPlace) is an
 *      address. Words that share a line with a phone number, post code or
 *      address are address parts; without any address yet, the line right before a line of
 *      numbers is taken as the address.
 */
void ClassifyAddressLines(RecognizerContext* ctx) {
  RecognitionResult* r = ctx->result;
  const int n = BlockWordCount(ctx);
  const int nl = ctx->textLineCount < kTextLineSlots ? ctx->textLineCount : kTextLineSlots;
  bool anyAddress = false;
  for (int w = 0; w < n; ++w) anyAddress = anyAddress || WordHint(ctx, w) == kHintAddress;
  auto holds = [&](int l, bool withAddress) {
    const int f = FirstWordOfLine(ctx, l);
    for (int k = f; k < f + LineWords(ctx, l); ++k) {
      const int h = WordHint(ctx, k);
      if (IsNumberField(h) || (withAddress && h == kHintAddress)) return true;
    }
    return false;
  };
  bool wrote = false;
  for (int w = 0; w < n; ++w) {
    if (WordHint(ctx, w) != kHintUndecided || !WordIsCjk(ctx, w) ||
        !ReadsAsPlace(ctx->blockText, WordStart(ctx, w), WordEnd(ctx, w))) {
      continue;
    }
    if (r->count > kResultSlots - 1) break;
    SetWordHint(ctx, w, kHintAddress);
    const int slot = WriteWordSlot(ctx, w, kHintAddress);
    if (slot >= 0 && r->text[slot][0] == 0) {
      r->count = slot;
      ClearSlot(r, slot);
    } else if (slot >= 0) {
      anyAddress = true;
    }
  }
  for (int l = 0; l < nl; ++l) {
    if (!holds(l, true)) continue;
    const int f = FirstWordOfLine(ctx, l);
    for (int k = f; k < f + LineWords(ctx, l); ++k) {
      if (WordHint(ctx, k) != kHintUndecided) continue;
      SetWordHint(ctx, k, kHintAddress);
      if (r->count > kResultSlots - 1) continue;
      const int slot = WriteWordSlot(ctx, k, kHintAddress);
      if (slot >= 0 && r->text[slot][0] == 0) {
        r->count = slot;
        ClearSlot(r, slot);
      } else if (slot >= 0) {
        wrote = true;
      }
    }
  }
  if (wrote || anyAddress) return;
  for (int l = 0; l + 1 < nl; ++l) {
    const int f = FirstWordOfLine(ctx, l);
    if (f < 0 || WordHint(ctx, f) != kHintUndecided || !holds(l + 1, false)) continue;
    for (int k = f; k < f + LineWords(ctx, l) && WordHint(ctx, k) == kHintUndecided; ++k) {
      SetWordHint(ctx, k, kHintAddress);
      WriteWordSlot(ctx, k, kHintAddress);
    }
    return;
  }
}

void AddRemainingWordsAsNotes(RecognizerContext* ctx) {
  const int n = BlockWordCount(ctx);
  for (int w = 0; w < n; ++w) {
    if (WordHint(ctx, w) != kHintUndecided) continue;
    if (ctx->result->count > kResultSlots - 1) return;
    WriteWordSlot(ctx, w, kNoteFieldCode);
  }
}

}  // namespace engine
