// Clean-up of the result slots by field type, and slot merging.
//
//   By type
//     void  CleanFieldsByType()
//     void  SplitPhoneNumbersAtSpaces()
//     void  ReplacePunctuationByType()
//     void  ApplyNameFallback()
//   Merging
//     void  MergeNeighbourSlots()
//     void  AppendSlotText(), MergeSlotsWithSpace()
//     int   IntervalsOverlapEnough()

#include "engine/fields/second_pass/field_cleanup.h"

#include <cstring>

#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/field_text_finish.h"
#include "engine/recognition/mail_web_address.h"

namespace engine {

namespace {

bool IsPhoneKind(int code) { return code >= 3 && code <= 6; }

int SlotCount(const RecognitionResult* r) {
  if (r->count < 0) return 0;
  return r->count < kResultSlots ? r->count : kResultSlots;
}

int TextLength(const RecognitionResult* r, int slot) {
  int n = 0;
  while (n < kSlotTextMax && r->text[slot][n] != 0) ++n;
  return n;
}

void SetLength(RecognitionResult* r, int slot, int n) {
  for (int i = n; i < kSlotTextUnits; ++i) r->text[slot][i] = 0;
}

// Keeps a slot box at a non-negative position and size.
void KeepRectSound(SlotRect* r) {
  if (r->x < 0) {
    r->w += r->x;
    r->x = 0;
  }
  if (r->y < 0) {
    r->h += r->y;
    r->y = 0;
  }
  if (r->w < 0) r->w = 0;
  if (r->h < 0) r->h = 0;
}


// Keeps only the units after position p.
void KeepAfter(RecognitionResult* r, int slot, int p) { RemoveSlotUnits(r, slot, 0, p + 1); }

void EmptySlotText(RecognitionResult* r, int slot) {
  std::memset(r->text[slot], 0, sizeof r->text[slot]);
}

bool Holds(const uint16_t* t, int n, const char16_t* word) {
  int m = 0;
  while (word[m] != 0) ++m;
  for (int i = 0; i + m <= n; ++i) {
    bool all = true;
    for (int j = 0; j < m && all; ++j) all = t[i + j] == static_cast<uint16_t>(word[j]);
    if (all) return true;
  }
  return false;
}

// Appends units of slot s after d's first dn units (at most 199 in all).
int AppendUnits(RecognitionResult* r, int d, int dn, int s) {
  const int sn = TextLength(r, s);
  for (int i = 0; i < sn && dn < kSlotTextMax; ++i, ++dn) {
    r->text[d][dn] = r->text[s][i];
    r->charInfo[d][dn] = r->charInfo[s][i];
    r->charRect[d][dn] = r->charRect[s][i];
  }
  SetLength(r, d, dn);
  return dn;
}

void EmptySource(RecognitionResult* r, int s) {
  EmptySlotText(r, s);
  r->rect[s].w = 0;
  r->rect[s].h = 0;
}

// Whether a number without its '+' opens with the country code of a region
// whose cards print their numbers in international form, and holds the 11
// to 13 digits of a whole international number (a local number of a Chinese
// card holds eight at most, one with its area code opens with 0; a North
// American number without its +1 holds ten, and its area code may open the
// same way).
bool OpensWithLostCountryCode(const uint16_t* t, int n) {
  static const char* const kCodes[] = {"81", "82", "84", "65", "44", "61", "49", "33", "60", "62"};
  if (n < 2) return false;
  bool known = false;
  for (const char* code : kCodes) known = known || (t[0] == code[0] && t[1] == code[1]);
  int digits = 0;
  for (int k = 0; k < n; ++k) {
    if (IsDigit(t[k])) {
      ++digits;
    } else if (t[k] != '-' && t[k] != ' ') {
      return false;
    }
  }
  return known && digits >= 11 && digits <= 13;
}

// Whether a number opens with China's country code 86 and holds the ten
// digits or more of a whole number behind it (a local number of eight
// digits may open with 86 as well: "8640 3039").
bool OpensWithChinaCode(const uint16_t* t, int n) {
  if (n < 2 || t[0] != '8' || t[1] != '6') return false;
  int digits = 0;
  for (int k = 0; k < n; ++k) digits += IsDigit(t[k]) ? 1 : 0;
  return digits >= 10;
}

void CleanPhone(RecognitionResult* r, int i) {
  int n = TextLength(r, i);
  uint16_t* t = r->text[i];
  if (n >= 7 && n <= 198 && (OpensWithChinaCode(t, n) || OpensWithLostCountryCode(t, n))) {
    for (int k = n; k > 0; --k) {
      t[k] = t[k - 1];
      r->charInfo[i][k] = r->charInfo[i][k - 1];
      r->charRect[i][k] = r->charRect[i][k - 1];
    }
    t[0] = '+';
    ++n;
    SetLength(r, i, n);
  }
  while (n > 0 && !IsDigit(t[n - 1])) --n;
  SetLength(r, i, n);
}

// A host name whose last label reads "en" after a generic one ("acme.com.en")
// ends in the country code cn: no top-level domain is "en", and c and e
// differ by one stroke. The host is text[from .. end).
void MendCountryCodeEn(uint16_t* t, int from, int end) {
  if (end - from < 8 || t[end - 3] != '.' || t[end - 2] != 'e' || t[end - 1] != 'n') return;
  for (const char* generic : kThreeLetterTopLevels) {
    bool same = t[end - 7] == '.';
    for (int k = 0; k < 3 && same; ++k) same = t[end - 6 + k] == static_cast<uint16_t>(generic[k]);
    if (same) {
      t[end - 2] = 'c';
      return;
    }
  }
}

void CleanWeb(RecognitionResult* r, int i) {
  const int n = TextLength(r, i);
  uint16_t* t = r->text[i];
  int colon = -1;
  for (int k = 0; k < n; ++k) {
    t[k] = ToLowerLatin(t[k]);
    // a label's colon, not a scheme's ("http://")
    if (t[k] == ':' && !(k + 2 < n && t[k + 1] == '/' && t[k + 2] == '/')) colon = k;
  }
  // a colon after "www." (or a scheme) and a host's first unit is a mark
  // read inside the host, not a label's: the host before it is kept
  const int hostStart = WebHostStart(t, n);
  if (colon > hostStart && hostStart > 0 && (IsLatinLetter(t[hostStart]) || IsDigit(t[hostStart]))) {
    RemoveSlotUnits(r, i, colon, 1);
  } else if (colon >= 1) {
    KeepAfter(r, i, colon);
  }
  const int m = TextLength(r, i);
  int hostEnd = WebHostStart(t, m);
  while (hostEnd < m && t[hostEnd] != '/' && t[hostEnd] != ' ') ++hostEnd;
  MendCountryCodeEn(t, 0, hostEnd);
}

void CleanEmail(RecognitionResult* r, int i) {
  const int n = TextLength(r, i);
  uint16_t* t = r->text[i];
  int at[5];
  int j = 0, colon = -1;
  for (int k = 0; k < n; ++k) {
    t[k] = ToLowerLatin(t[k]);
    if (t[k] == '@') {
      if (j < 5) at[j] = k;
      ++j;
    }
    if (t[k] == ':' && k >= 1) colon = k;
  }
  if (j == 0 || j > 3) {
    EmptySlotText(r, i);
    return;
  }
  if (colon >= 1) {
    if (colon < at[j - 1]) {
      if (j == 1) {
        KeepAfter(r, i, colon);
      } else {
        KeepAfter(r, i, at[j - 2] > colon ? at[j - 2] : colon);
      }
    }
    return;
  }
  if (j >= 2) KeepAfter(r, i, at[j - 2]);
  int end = TextLength(r, i);
  while (end > 0 && t[end - 1] == ' ') --end;
  MendCountryCodeEn(t, 0, end);
}

// Removes the spaces in front of a text (an e-mail address holds none; a
// stray label letter before it was turned into one by the re-reading).
void DropLeadingSpaces(RecognitionResult* r, int i) {
  const int n = TextLength(r, i);
  int lead = 0;
  while (lead < n && r->text[i][lead] == ' ') ++lead;
  if (lead > 0) RemoveSlotUnits(r, i, 0, lead);
}

// Slot i's text length without trailing spaces, and its last '@' (-1: none).
void AddressEnd(const RecognitionResult* r, int i, int* n, int* at) {
  *n = TextLength(r, i);
  *at = TrimmedLastAt(r->text[i], n);
}

// The host name of a web address of wn units: [*ws, *we), without the scheme,
// "www.", a path from the first '/' after the host, and trailing spaces.
void WebHostSpan(const uint16_t* web, int wn, int* ws, int* we) {
  *ws = WebHostStart(web, wn);
  *we = *ws;
  while (*we < wn && web[*we] != '/') ++*we;
  while (*we > *ws && web[*we - 1] == ' ') --*we;
}

// Completes e-mail slot i's host name from a web slot naming the same host:
// see CleanFieldsByType, note 5.
void CompleteHostFromWeb(RecognitionResult* r, int i, int count) {
  int n = 0, at = -1;
  AddressEnd(r, i, &n, &at);
  if (at < 0 || n - (at + 1) < 2) return;
  const uint16_t* host = &r->text[i][at + 1];
  const int hn = n - (at + 1);
  int lastDot = -1;
  for (int k = 0; k < hn; ++k) {
    if (host[k] == '.') lastDot = k;
  }
  const bool noStop = lastDot < 0;
  if (!noStop && hn - lastDot - 1 != 1) return;  // a whole last part: nothing to complete
  for (int w = 0; w < count; ++w) {
    if (w == i || r->FieldCode[w] != kHintWeb || r->text[w][0] == 0) continue;
    const uint16_t* web = r->text[w];
    int ws = 0, we = 0;
    WebHostSpan(web, TextLength(r, w), &ws, &we);
    if (we - ws <= hn) continue;
    bool same = true;
    for (int k = 0; k < hn && same; ++k) same = web[ws + k] == host[k];
    if (!same) continue;
    bool rest = true, restStop = false;
    for (int k = ws + hn; k < we; ++k) {
      rest = rest && IsHostUnit(web[k]);
      restStop = restStop || web[k] == '.';
    }
    // A host without a stop takes a whole ending (".cn"); a cut last part
    // takes only its own letters.
    if (!rest || (noStop && web[ws + hn] != '.') || (!noStop && restStop)) continue;
    if (n + (we - ws - hn) > kSlotTextMax) return;
    const SlotRect last = r->charRect[i][n - 1];
    for (int k = ws + hn; k < we; ++k, ++n) {
      r->text[i][n] = web[k];
      r->charInfo[i][n] = 0;
      r->charRect[i][n] = SlotRect{last.x + (last.w > 0 ? last.w : 0), last.y, 0, 0};
      KeepRectSound(&r->charRect[i][n]);
    }
    SetLength(r, i, n);
    return;
  }
}

// Takes one mark of a host name ('-' or '.') from a web slot into e-mail slot
// i: see CleanFieldsByType, note 6.
void TakeHostMarkFromWeb(RecognitionResult* r, int i, int count) {
  int n = 0, at = -1;
  AddressEnd(r, i, &n, &at);
  if (at < 0 || n - (at + 1) < 3) return;
  uint16_t* host = &r->text[i][at + 1];
  const int hn = n - (at + 1);
  for (int w = 0; w < count; ++w) {
    if (w == i || r->FieldCode[w] != kHintWeb || r->text[w][0] == 0) continue;
    const uint16_t* web = r->text[w];
    int ws = 0, we = 0;
    WebHostSpan(web, TextLength(r, w), &ws, &we);
    const uint16_t* wh = web + ws;
    const int whn = we - ws;
    int first = 0;
    while (first < hn && first < whn && host[first] == wh[first]) ++first;
    if (first == 0 || first >= hn || first >= whn || (wh[first] != '-' && wh[first] != '.')) continue;
    if (whn == hn) {
      // The mark was read as another unit: the rest must agree.
      bool same = true;
      for (int k = first + 1; k < hn && same; ++k) same = host[k] == wh[k];
      if (!same || !IsHostUnit(host[first]) || host[first] == '.' || host[first] == '-') continue;
      host[first] = wh[first];
      return;
    }
    const int full = TextLength(r, i);
    if (whn == hn + 1 && full < kSlotTextMax) {
      // The mark was lost: the rest must agree one unit further on.
      bool same = true;
      for (int k = first; k < hn && same; ++k) same = host[k] == wh[k + 1];
      if (!same) continue;
      const int p = at + 1 + first;
      for (int k = full; k > p; --k) {
        r->text[i][k] = r->text[i][k - 1];
        r->charInfo[i][k] = r->charInfo[i][k - 1];
        r->charRect[i][k] = r->charRect[i][k - 1];
      }
      r->text[i][p] = wh[first];
      r->charInfo[i][p] = 0;
      const SlotRect& prev = r->charRect[i][p - 1];
      r->charRect[i][p] = SlotRect{prev.x + (prev.w > 0 ? prev.w : 0), prev.y, 0, 0};
      KeepRectSound(&r->charRect[i][p]);
      SetLength(r, i, full + 1);
      return;
    }
  }
}

}  // namespace

/*
 * CleanFieldsByType
 *   result   the result record
 * Notes:
 *   1. A phone text that begins with the country code 86 (and holds ten
 *      digits or more, a local number's eight being no whole number) gets
 *      its '+', and
 *      letters or marks after the last digit go. So does a whole
 *      international number opening with another country code of the
 *      region ("81-3-1234-5678", "842812345678": the small '+' lost).
 *   2. Web and e-mail texts lose a label before a colon; an e-mail needs an
 *      at sign (at most three: more is a misreading of something else). The
 *      space left in front of an e-mail by a stray label letter goes. A
 *      colon after a web address's "www." (or scheme) and a letter or digit
 *      of its host is a mark read inside the host ("www.acme.:co.jp"): it
 *      goes alone, the host before it kept.
 *   3. A "company" naming a road, province, district, city or village and
 *      no 公司, 集团 or 市场 is an address.
 *   4. A text starting or ending with an at sign is a note; a note of one or
 *      two units is noise; a short Chinese text with 主管 inside is a title. *   5. An e-mail host name cut short (no full stop at all, or a last part of
 *      one letter: "acme", "acme.c") is completed from a web slot whose host
 *      name starts with it: a host without a stop takes the web's ending from
 *      its stop on, a one-letter part the rest of that part. A whole host
 *      name is never changed, nor one the web slot does not extend.
 *   6. Narrow marks are what a reading loses or takes for a letter: an
 *      e-mail host name that differs from the web slot's host name only by a
 *      '-' or '.' the web has and the e-mail lost, or read as another unit
 *      ("dongfangomedia.com" beside "dongfang-media.com"), takes that mark.
 *      Letters and digits are never taken from the web.
 */
void CleanFieldsByType(RecognitionResult* result) {
  if (result == nullptr) return;
  const int count = SlotCount(result);
  for (int i = 0; i < count; ++i) {
    if (result->text[i][0] == 0) continue;
    const int code = result->FieldCode[i];
    if (IsPhoneKind(code)) CleanPhone(result, i);
    if (code == kHintWeb) {
      CleanWeb(result, i);
      DropLeadingSpaces(result, i);
    }
    if (code == kHintMail) {
      CleanEmail(result, i);
      DropLeadingSpaces(result, i);
    }
    int n = TextLength(result, i);
    uint16_t* t = result->text[i];
    if (code == kHintCompany) {
      const bool place = Holds(t, n, u"路") || Holds(t, n, u"省") || Holds(t, n, u"区") || Holds(t, n, u"市") ||
                         Holds(t, n, u"村");
      if (place && !Holds(t, n, u"公司") && !Holds(t, n, u"集团") && !Holds(t, n, u"市场")) {
        result->FieldCode[i] = kHintAddress;
      }
    }
    if (n > 0 && t[0] == '@') {
      result->FieldCode[i] = kHintUndecided;
      t[0] = ' ';
    }
    if (n > 0 && t[n - 1] == '@') {
      result->FieldCode[i] = kHintUndecided;
      t[n - 1] = ' ';
    }
    if (result->FieldCode[i] == kHintUndecided && n <= 2) {
      EmptySlotText(result, i);
      n = 0;
    }
    int chinese = 0;
    for (int k = 0; k < n; ++k) chinese += IsCjkOrAbove(t[k]) ? 1 : 0;
    if (n > 0 && chinese <= 6 && result->FieldCode[i] != kHintTitle) {
      for (int k = 1; k + 1 < n; ++k) {
        if (t[k] == u'主' && t[k + 1] == u'管') {
          result->FieldCode[i] = kHintTitle;
          break;
        }
      }
    }
  }
  for (int i = 0; i < count; ++i) {
    if (result->FieldCode[i] != kHintMail || result->text[i][0] == 0) continue;
    TakeHostMarkFromWeb(result, i, count);
    CompleteHostFromWeb(result, i, count);
  }
}

void RemoveSlotUnits(RecognitionResult* result, int slot, int from, int n) {
  const int len = TextLength(result, slot);
  if (n <= 0 || from < 0 || from >= len) return;
  if (from + n > len) n = len - from;
  for (int i = from; i + n < len; ++i) {
    result->text[slot][i] = result->text[slot][i + n];
    result->charInfo[slot][i] = result->charInfo[slot][i + n];
    result->charRect[slot][i] = result->charRect[slot][i + n];
  }
  SetLength(result, slot, len - n);
}

bool InsertSlotUnit(RecognitionResult* result, int slot, int at, uint16_t c) {
  const int len = TextLength(result, slot);
  if (at < 0 || at > len || len >= kSlotTextMax || len == 0) return false;
  for (int i = len; i > at; --i) {
    result->text[slot][i] = result->text[slot][i - 1];
    result->charInfo[slot][i] = result->charInfo[slot][i - 1];
    result->charRect[slot][i] = result->charRect[slot][i - 1];
  }
  const int beside = at < len ? at + 1 : at - 1;
  result->text[slot][at] = c;
  result->charInfo[slot][at] = result->charInfo[slot][beside];
  result->charRect[slot][at] = result->charRect[slot][beside];
  SetLength(result, slot, len + 1);
  return true;
}

int IntervalsOverlapEnough(int a, int na, int b, int nb) {
  if (na <= 0 || nb <= 0) return 0;
  const int lo = a > b ? a : b;
  const int hi = (a + na < b + nb) ? a + na : b + nb;
  const int c = hi > lo ? hi - lo : 0;
  const int pa = 100 * c / na;
  const int pb = 100 * c / nb;
  return ((pa >= 71 && pb >= 71) || pa + pb > 160) ? 1 : 0;
}

/*
 * AppendSlotText
 *   result   the result record
 *   d, s     destination (the left piece) and source (the right piece)
 * Notes:
 *   1. Two full texts would make more than 199 units: the joined text is cut
 *      at 199 and stays zero-terminated, and no score or box is written past
 *      the slot's 200.
 *   2. The width never goes negative, whatever the order of the two boxes.
 */
void AppendSlotText(RecognitionResult* result, int d, int s) {
  if (result == nullptr || d == s || d < 0 || s < 0 || d >= kResultSlots || s >= kResultSlots) return;
  AppendUnits(result, d, TextLength(result, d), s);
  SlotRect& dr = result->rect[d];
  const SlotRect& sr = result->rect[s];
  dr.w = sr.x + sr.w - dr.x;
  KeepRectSound(&dr);
  EmptySource(result, s);
}

/*
 * MergeSlotsWithSpace
 *   result   the result record
 *   d, s     destination (the lower line) and source
 * Notes:
 *   1. As AppendSlotText, the joined text is cut at 199 units.
 *   2. The space between the two gets a zero-size box at the end of d's box
 *      (not the -1 box of a space of the block text).
 */
void MergeSlotsWithSpace(RecognitionResult* result, int d, int s) {
  if (result == nullptr || d == s || d < 0 || s < 0 || d >= kResultSlots || s >= kResultSlots) return;
  int dn = TextLength(result, d);
  SlotRect& dr = result->rect[d];
  const SlotRect sr = result->rect[s];
  if (dn < kSlotTextMax) {
    result->text[d][dn] = ' ';
    result->charInfo[d][dn] = 0;
    result->charRect[d][dn] = SlotRect{dr.x + (dr.w > 0 ? dr.w : 0), dr.y, 0, 0};
    KeepRectSound(&result->charRect[d][dn]);
    ++dn;
    SetLength(result, d, dn);
  }
  AppendUnits(result, d, dn, s);
  const int bottom = (dr.y + dr.h > sr.y + sr.h) ? dr.y + dr.h : sr.y + sr.h;
  const int x = dr.x < sr.x ? dr.x : sr.x;
  const int y = dr.y < sr.y ? dr.y : sr.y;
  const int w = dr.w > sr.w ? dr.w : sr.w;
  dr = SlotRect{x, y, w, bottom - y};
  KeepRectSound(&dr);
  EmptySource(result, s);
}

/*
 * MergeNeighbourSlots
 *   result   the result record
 * Notes:
 *   1. Slots of one code and one script lying side by side on the same rows
 *      are one field the first step cut in two: the left one takes the right
 *      one's text.
 *   2. Address lines stacked closely under each other are one address: the
 *      lower slot takes the upper one's text after a space.
 *   3. Phone numbers (3 and 6) are never joined.
 *   4. A slot that has given its text away takes part in no further merge.
 */
void MergeNeighbourSlots(RecognitionResult* result) {
  if (result == nullptr) return;
  const int count = SlotCount(result);
  bool chinese[kResultSlots] = {};
  for (int i = 0; i < count; ++i) {
    for (int k = 0; k < kSlotTextMax && result->text[i][k] != 0; ++k) {
      if (IsCjkOrAbove(result->text[i][k])) chinese[i] = true;
    }
  }
  auto horizontal = [&](int i) { return result->rect[i].w >= result->rect[i].h; };
  for (int i = 0; i < count; ++i) {
    const int code = result->FieldCode[i];
    if (result->text[i][0] == 0 || !horizontal(i) || code == kHintLandline || code == kHintMobile) continue;
    for (int j = i + 1; j < count; ++j) {
      if (result->text[i][0] == 0) break;
      if (chinese[j] != chinese[i] || !horizontal(j) || result->text[j][0] == 0) continue;
      if (result->FieldCode[j] != code) continue;
      const SlotRect a = result->rect[i];
      const SlotRect b = result->rect[j];
      const int v = (a.h + b.h) / 4;
      const bool jRight = b.x >= a.x + a.w && b.x - (a.x + a.w) <= v;
      const bool iRight = a.x >= b.x + b.w && a.x - (b.x + b.w) <= v;
      if ((jRight || iRight) && IntervalsOverlapEnough(b.y, b.h, a.y, a.h)) {
        if (jRight) {
          AppendSlotText(result, i, j);
        } else {
          AppendSlotText(result, j, i);
        }
        break;
      }
      if (code != kHintAddress) continue;
      const int T = -((a.h + b.h) / 10);
      const double limit = 1.2 * v;
      const int dx = a.x > b.x ? a.x - b.x : b.x - a.x;
      const int iBelow = a.y - (b.y + b.h);
      const int jBelow = b.y - (a.y + a.h);
      if (iBelow > T && iBelow < limit && dx < 10 * v) MergeSlotsWithSpace(result, i, j);
      if (jBelow > T && jBelow < limit && dx < 10 * v && result->text[i][0] != 0) MergeSlotsWithSpace(result, j, i);
    }
  }
}

/*
 * SplitPhoneNumbersAtSpaces
 *   result   the result record
 * Notes:
 *   1. A space between two groups that are each long enough to be a number
 *      (after an international or trunk prefix) splits the slot: the second
 *      number gets a new slot of the same code. Any other space goes.
 *   2. The split boxes come from the character boxes, which may have been
 *      left behind by earlier space removals and may be the -1 boxes of
 *      spaces; they are used only when sound and always kept inside the old
 *      slot's box, so neither part ends with a negative size.
 *   3. With all 28 slots in use a slot is not split (its text is kept).
 *   4. A slot left with four digits or fewer is no number and is emptied.
 */
void SplitPhoneNumbersAtSpaces(RecognitionResult* result) {
  if (result == nullptr) return;
  for (int i = 0; i < SlotCount(result); ++i) {
    if (!IsPhoneKind(result->FieldCode[i]) || result->text[i][0] == 0) continue;
    uint16_t* t = result->text[i];
    int digitLimit = -1;
    for (int k = 0; k < TextLength(result, i);) {
      if (t[k] != ' ') {
        ++k;
        continue;
      }
      const int n = TextLength(result, i);
      int b = k - 1;
      while (b >= 0 && t[b] != ' ' && t[b] != '+') --b;
      const int groupStart = b + 1;
      const int m = k - groupStart;
      int next = k + 1;
      while (next < n && t[next] != ' ') ++next;
      int lastDash = k;
      for (int q = k + 1; q < next; ++q) {
        if (t[q] == '-') lastDash = q;
      }
      const int g = next - lastDash - 1;
      bool split = false;
      if (m > 5) {
        int nn = m;
        if (groupStart == 0) {
          if (t[0] == '0' && t[1] == '0') {
            nn = m - 2;
          } else if (t[0] == '0') {
            nn = m - 1;
          }
        }
        for (int q = groupStart; q < k; ++q) nn -= t[q] == '-' ? 1 : 0;
        const int plusAdjusted = t[0] == '+' ? nn - 2 : nn;
        split = nn > 5 && plusAdjusted > 5 && g - 1 > 5;
      }
      if (split) {
        if (result->count >= kResultSlots) break;
        const int ns = result->count;
        EmptySlotText(result, ns);
        int len = 0;
        for (int q = k + 1; q < n && len < kSlotTextMax; ++q, ++len) {
          result->text[ns][len] = t[q];
          result->charInfo[ns][len] = result->charInfo[i][q];
          result->charRect[ns][len] = result->charRect[i][q];
        }
        result->FieldCode[ns] = result->FieldCode[i];
        result->numberLabel[ns] = kNoNumberLabel;
        result->rect[ns] = result->rect[i];
        SlotRect& old = result->rect[i];
        if (old.w >= old.h) {
          const int right = old.x + old.w;
          int nx = result->charRect[i][k + 1].x;
          if (result->charRect[i][k + 1].w <= 0 || nx < old.x || nx > right) nx = old.x + old.w / 2;
          SlotRect& fresh = result->rect[ns];
          fresh.x = nx;
          fresh.w = right - nx;
          int end = -1;
          const SlotRect& sp = result->charRect[i][k];
          if (sp.w > 0 && sp.x >= old.x) end = sp.x + sp.w;
          for (int q = k - 1; end < 0 && q >= 0; --q) {
            const SlotRect& c = result->charRect[i][q];
            if (c.w > 0 && c.x >= old.x) end = c.x + c.w;
          }
          if (end < 0 || end > right) end = nx;
          old.w = end - old.x;
          KeepRectSound(&old);
          KeepRectSound(&fresh);
        }
        SetLength(result, i, k);
        result->count = ns + 1;
        digitLimit = k;
        break;
      }
      for (int q = k; q + 1 < n; ++q) t[q] = t[q + 1];
      SetLength(result, i, n - 1);
      k = 0;
    }
    const int upTo = digitLimit >= 0 ? digitLimit : TextLength(result, i);
    int digits = 0;
    for (int q = 0; q < upTo; ++q) digits += IsDigit(t[q]) ? 1 : 0;
    if (digits <= 4) EmptySlotText(result, i);
  }
}

/*
 * ReplacePunctuationByType
 *   result   the result record
 * Notes:
 *   1. Phone texts keep only '+', '-' and digits-like marks: ')' becomes the
 *      '-' it stands for after an area code.
 *   2. Unbalanced parentheses are misread letters: ')' goes and '(' is the
 *      letter c it most often is.
 *   3. A company, address, title or other text without Chinese keeps its
 *      commas, colons and slashes (KeepsLatinPunctuation); a web address
 *      its scheme's colon and its slashes.
 *   4. A Latin text that keeps its punctuation keeps a '#' before a digit:
 *      it is the sign of a unit or floor number ("Tower Road, #12-34 Acme
 *      Centre"), printed so on the card and part of the address; a blank in
 *      its place left two blanks and a bare number. The sign opens a word:
 *      a '#' between digits ("7#27") is a misread hyphen and goes. The
 *      address line may still be an other line here (it joins the address
 *      later).
 *   5. Chinese text runs without blanks: a mark read between two Chinese
 *      characters is a stray stroke (the tail of a brush face's hook) and
 *      goes without leaving a blank (大道78号/时代中心).
 */
void ReplacePunctuationByType(RecognitionResult* result) {
  if (result == nullptr) return;
  const int count = SlotCount(result);
  for (int i = 0; i < count; ++i) {
    uint16_t* t = result->text[i];
    const bool phone = IsPhoneKind(result->FieldCode[i]);
    const bool latin = KeepsLatinPunctuation(AnyCjkOrAbove(t, TextLength(result, i)), result->FieldCode[i]);
    const bool web = result->FieldCode[i] == kHintWeb;
    int n = TextLength(result, i);
    for (int k = 0; k < n; ++k) {
      const uint16_t c = t[k];
      // note 4: a unit number's sign ("#12-34")
      const bool unit = latin && c == '#' && k + 1 < n && IsDigit(t[k + 1]) && (k == 0 || t[k - 1] == ' ');
      const bool kept = (latin && (c == ',' || c == '/' || c == ':')) || (web && (c == '/' || c == ':')) || unit;
      const bool mark = c == '!' || c == '#' || c == '$' || c == '%' || c == '*' || c == ',' || c == '/' ||
                        c == '\\' || c == ':' || c == '=';
      if (!kept && mark && !phone && k > 0 && k + 1 < n && t[k - 1] >= kFirstCjk && t[k + 1] >= kFirstCjk) {
        RemoveSlotUnits(result, i, k, 1);  // note 5
        --n;
        --k;
      } else if (!kept && mark) {
        t[k] = ' ';
      } else if (phone && c == '(') {
        t[k] = ' ';
      } else if (phone && c == ')') {
        t[k] = '-';
      }
    }
    int lastOpen = -1, lastClose = -1;
    for (int k = 0; k < n; ++k) {
      if (t[k] == '(') lastOpen = k;
      if (t[k] == ')') lastClose = k;
    }
    const bool balanced = lastOpen >= 0 && lastClose >= 0 && lastOpen < lastClose && lastClose - lastOpen >= 2;
    if (!balanced && (lastOpen >= 0 || lastClose >= 0)) {
      for (int k = 0; k < n; ++k) {
        if (t[k] == ')') t[k] = ' ';
        if (t[k] == '(') t[k] = 'c';
      }
    }
  }
}

/*
 * ApplyNameFallback
 *   result   the result record
 * Notes:
 *   1. Without a name, a two- or three-character Chinese title, company,
 *      address or note is most likely the name.
 */
void ApplyNameFallback(RecognitionResult* result) {
  if (result == nullptr) return;
  const int count = SlotCount(result);
  for (int i = 0; i < count; ++i) {
    if (result->text[i][0] != 0 && result->FieldCode[i] == kHintName) return;
  }
  for (int i = 0; i < count; ++i) {
    const int n = TextLength(result, i);
    const int code = result->FieldCode[i];
    const bool plainField =
        code == kHintTitle || code == kHintCompany || code == kHintAddress || code == kHintUndecided;
    if ((n == 2 || n == 3) && result->text[i][0] >= kFirstCjk && plainField) {
      result->FieldCode[i] = kHintName;
    }
  }
}

}  // namespace engine
