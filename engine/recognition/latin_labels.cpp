// Latin label words of a line entry.
//
//   void  TypeLineByLabel()
//   void  MatchLatinLabel()
//   int   IsSeparatedCell()
//   int   LatinLabelHint()
//   int   SpellMailLabel()
//   bool  OpensWithTaxLabel()
//
// Cards in Latin script label their values with words such as "phone",
// "email", "mobile", "website", "address", "postcode" or "facsimile" in several
// languages, or with abbreviations (Tel, Fax, Mob, Cel, Zip, Add, P.O. Box,
// M.P., P.C.). Short labels are recognised by fixed letter rules, longer ones
// by edit distance against the Latin keyword table of the context.

#include "engine/recognition/latin_labels.h"

#include <cstdint>

#include "engine/core/text_vocabulary.h"
#include "engine/recognition/latin_word_fix.h"
#include "engine/recognition/line_table_record.h"
#include "engine/recognition/text_helpers.h"

namespace engine {

namespace {

constexpr int kRuleConfidence = 100;
constexpr uint16_t kShi = 0x5341;  // 十, read for a plus sign

// The label cells b .. i - 1 and the rewriting of them.
struct Label {
  RecognizerContext* context;
  int b;
  int i;
  uint16_t at(int k) const { return k >= b && k < i ? context->cells[k].code[0] : 0; }
  uint16_t first() const { return at(b); }
  uint16_t second() const { return at(b + 1); }
  uint16_t third() const { return at(b + 2); }
  uint16_t fourth() const { return at(b + 3); }
  uint16_t fifth() const { return at(b + 4); }
  uint16_t last() const { return at(i - 1); }
  uint16_t last2() const { return at(i - 2); }
  uint16_t last3() const { return at(i - 3); }
  void Write(int k, uint16_t code) const {
    if (k < b || k >= i) return;
    context->cells[k].code[0] = code;
    context->cells[k].confidence = kRuleConfidence;
  }
  void Delete(int k) const { Write(k, 0); }
  void WriteFirst(const char16_t* s) const {
    for (int k = 0; s[k] != 0; ++k) Write(b + k, static_cast<uint16_t>(s[k]));
  }
  void WriteLast(const char16_t* s, int n) const {
    for (int k = 0; k < n; ++k) Write(i - n + k, static_cast<uint16_t>(s[k]));
  }
  // T e l over cells from k, an L staying L.
  void WriteTel(int k) const {
    Write(k, 'T');
    Write(k + 1, 'e');
    Write(k + 2, at(k + 2) == 'L' ? 'L' : 'l');
  }
};

bool IsThin(uint16_t c) { return IsThinStrokeChar(c) != 0; }
const char16_t kE[] = u"Ee\u00C9\u00E9";

// The rows for labels of three or more cells. Returns true when a row matched
// (its writing and hint done); *general is set when the rows send the label
// on to the general matching at once.
bool MatchLabelRows(const Label& L, TextWord* word, bool* general) {
  *general = false;
  const uint16_t f = L.first(), s = L.second(), t = L.third();
  const uint16_t l1 = L.last(), l2 = L.last2(), l3 = L.last3();
  if (s == '.' || s == ',') {
    if (IsIn(f, u"Pp") && IsIn(t, u"0Oo")) {
      L.WriteFirst(u"p.O");
      word->fieldHint = kHintAddress;
    } else if (IsIn(t, u"cC") || IsIn(f, u"Pp")) {
      L.WriteFirst(u"p.c");
      word->fieldHint = kHintPostCode;
    } else if (IsIn(f, u"Mm") || IsIn(t, u"pP")) {
      L.WriteFirst(u"M.p");
      word->fieldHint = kHintMobile;
    } else {
      *general = true;
      return false;
    }
    return true;
  }
  if (IsIn(l3, u"Aa") && (IsIn(l2, u"Dd") || (!IsIn(l2, u"Xx") && IsIn(l1, u"dD")))) {
    word->fieldHint = kHintAddress;
    return true;
  }
  if (IsIn(f, u"Aa") && (IsIn(s, u"dD") || IsIn(t, u"dD"))) {
    word->fieldHint = kHintAddress;
    return true;
  }
  if (f == 'E' && (IsIn(s, u"-M_m") || IsIn(t, u"AMam"))) {
    word->fieldHint = kHintMail;
    return true;
  }
  if (IsIn(l2, u"Mm") && IsIn(l1, u"Bb")) {
    word->fieldHint = kHintMobile;
    return true;
  }
  if (s == '-' || s == 'm' || (s == 'M' && IsIn(t, u"Aa")) || (s == '_' && IsIn(t, u"Mm"))) {
    word->fieldHint = kHintMail;
    return true;
  }
  if ((IsIn(l3, u"Ff") && (IsIn(l1, u"xX") || IsIn(l2, u"aA"))) || (IsIn(l1, u"xX") && IsIn(l2, u"aA"))) {
    L.WriteLast(u"Fax", 3);
    word->fieldHint = kHintFax;
    return true;
  }
  if ((IsIn(f, u"Ff") && (IsIn(t, u"xX") || IsIn(s, u"aA"))) || (IsIn(t, u"xX") && IsIn(s, u"aA"))) {
    L.WriteFirst(u"Fax");
    word->fieldHint = kHintFax;
    return true;
  }
  if ((IsIn(l1, u"lL") || IsIn(l2, kE)) && IsIn(l3, u"17ITt")) {
    L.WriteTel(L.i - 3);
    word->fieldHint = kHintLandline;
    return true;
  }
  const bool telLike = IsIn(t, u"lL") || IsIn(s, kE);
  if (!telLike) {
    if (l3 == 'B' && IsIn(l1, u"xX") && IsIn(l2, u"0Oo")) {
      L.WriteLast(u"Box", 3);
      word->fieldHint = kHintAddress;
      return true;
    }
    if (IsIn(f, u"Zz") && (IsThin(s) || IsIn(t, u"pP"))) {
      L.WriteFirst(u"Zip");
      word->fieldHint = kHintPostCode;
      return true;
    }
    if (IsThin(s) && IsIn(f, u"Dd")) {
      L.Write(L.b + 1, 'i');
      word->fieldHint = kHintLandline;
      return true;
    }
    if (f == 'H' && (IsIn(s, u"pP") || (IsThin(s) && IsIn(t, u"pP")))) {
      word->fieldHint = kHintMobile;
      return true;
    }
    if (IsIn(f, u"UWuw")) {
      word->fieldHint = kHintWeb;
      return true;
    }
    if (IsIn(f, u"Pp") && IsIn(t, u"nN")) {
      L.WriteFirst(u"Pin");
      return true;
    }
    return false;
  }
  if (IsIn(f, u"Cc")) {
    word->fieldHint = kHintMobile;
    return true;
  }
  if (IsIn(f, u"17ITt")) {
    if (IsIn(L.fifth(), u".,")) L.Delete(L.b + 4);
    if (IsIn(L.fourth(), u",.e\u00E9")) L.Delete(L.b + 3);
    L.WriteTel(L.b);
    word->fieldHint = kHintLandline;
    return true;
  }
  return false;
}

// The keyword matching of labels of five cells or more.
void MatchLabelKeyword(const Label& L, TextWord* word) {
  const int n = L.i - L.b;
  uint8_t bytes[kEditDistanceMaxLength + 1] = {};
  int length = 0;
  for (int k = L.b; k < L.i && length < kEditDistanceMaxLength; ++k) {
    uint16_t c = L.context->cells[k].code[0];
    if (c == '0') c = 'o';
    if (c == 0 || c > 254) continue;
    bytes[length++] = static_cast<uint8_t>(c);
  }
  AsciiToLower(bytes, length);
  for (int k = 0; k + 2 < length; ++k) {
    if (bytes[k] == 'm' && bytes[k + 1] == 'o' && bytes[k + 2] == 'b') {
      word->fieldHint = kHintMobile;
      return;
    }
  }
  const FieldKeywords& keys = L.context->fieldKeywords;
  int bestSlot = -1;
  int bestDistance = 10;
  int bestLength = 0;
  for (int slot = 0; slot < keys.latinLabelKeywordCount && slot < kLatinLabelWordCount; ++slot) {
    const uint8_t* kw = keys.LatinLabelKeywords[slot];
    int kwLength = 0;
    while (kwLength < kKeywordSlotBytes && kw[kwLength] != 0) ++kwLength;
    if (kwLength - n > 2 || n - kwLength > 2) continue;
    EditDistanceResult r{};
    EditDistance(bytes, length, kw, kwLength, &r);
    if (r.distance < bestDistance) {
      bestDistance = r.distance;
      bestSlot = slot;
      bestLength = kwLength;
    }
  }
  if (bestSlot < 0 || bestDistance >= (n + 1) / 2 || bestDistance > bestLength / 2) return;
  word->fieldHint = LatinLabelHint(bestSlot);
  // Overwritten from the right; a keyword longer than the label gives the
  // label its last letters only.
  const uint8_t* kw = keys.LatinLabelKeywords[bestSlot];
  for (int k = 1; k <= n; ++k) {
    const int cell = L.i - k;
    const int letter = bestLength - k;
    L.Write(cell, letter >= 0 ? static_cast<uint16_t>(kw[letter]) : 0);
  }
}

bool IsValueStart(uint16_t c) { return c == ':' || c == '(' || c == '+' || c == kShi || IsDigit(c); }

}  // namespace

int LatinLabelHint(int slot) {
  if (slot < 0) return kNoFieldHint;
  if (slot <= 11) return kHintLandline;
  if (slot <= 14) return kHintMail;
  if (slot <= 25) return kHintMobile;
  if (slot <= 27) return kHintWeb;
  if (slot <= 32) return kHintAddress;
  if (slot <= 35) return kHintPostCode;
  if (slot <= 38) return kHintFax;
  return kNoFieldHint;
}

/*
 * IsSeparatedCell
 *   context   the recognizer context
 *   k         the cell
 * Returns 1 when cell k stands apart, else 0.
 * Notes:
 *   1. A cell is separated when the gap before it reaches a quarter of the
 *      previous cell's height, or when it does not overlap the previous cell
 *      and more than one pixel of gap follows it.
 *   2. A colon is separated when half its own height of gap follows it, or
 *      when there are gaps on both sides of it.
 */
int IsSeparatedCell(const RecognizerContext* context, int k) {
  if (context == nullptr || context->cells == nullptr || k < 0 || k >= context->cellCount) return 0;
  const CharCell* cells = context->cells;
  const CharCell& c = cells[k];
  const CharCell* prev = k > 0 ? &cells[k - 1] : nullptr;
  const CharCell* next = k + 1 < context->cellCount ? &cells[k + 1] : nullptr;
  const bool gapAfter = next == nullptr || c.x1 + 1 < next->x0;
  if (c.code[0] == ':') {
    if (next == nullptr || c.x1 + (c.y1 - c.y0) / 2 <= next->x0) return 1;
    const bool gapBefore = prev == nullptr || prev->x1 + 1 < c.x0;
    return gapBefore && gapAfter ? 1 : 0;
  }
  if (prev == nullptr || prev->x1 + (prev->y1 - prev->y0) / 4 <= c.x0) return 1;
  return prev->x1 <= c.x0 && gapAfter ? 1 : 0;
}

/*
 * TypeLineByLabel
 *   context   the recognizer context
 *   word      the entry's TextWord
 *   entry     the entry's index in the line table
 * Notes:
 *   1. "F:" and "T:" are typed at once (fax, telephone).
 *   2. The value starts after a Tel/Fax label at the first colon, bracket,
 *      plus or digit that stands apart; in a Latin entry a confident '@' in
 *      its middle makes it an e-mail entry; otherwise the value starts at a
 *      separated colon or after a "Box".
 *   3. A typed label without its colon gets one written just before the value.
 */
void TypeLineByLabel(RecognizerContext* context, TextWord* word, int entry) {
  if (context == nullptr || word == nullptr || context->cells == nullptr) return;
  if (entry < 0 || entry >= kLineEntrySlots) return;
  const LineTable& table = context->lineTable;
  const int first = table.lineStart[entry];
  int end = table.lineStart[entry + 1];
  if (end > context->cellCount) end = context->cellCount;
  if (first < 0 || first >= end) return;
  CharCell* cells = context->cells;
  if (cells[first].code[0] == ':') cells[first].code[0] = 0;
  if (first + 1 < end && cells[first + 1].code[0] == ':' && cells[first].confidence > 25) {
    const uint16_t c = cells[first].code[0];
    if (c == 'F' || c == 'f') word->fieldHint = kHintFax;
    if (c == 'T' || c == 't') word->fieldHint = kHintLandline;
    return;
  }
  int p = -1;
  auto code = [&](int k) -> uint16_t { return k >= first && k < end ? cells[k].code[0] : 0; };
  const bool telFax = (IsIn(code(first), u"CT") && IsIn(code(first + 1), kE) && IsIn(code(first + 2), u"LlP")) ||
                      (code(first) == 'F' && IsIn(code(first + 1), u"aA") && IsIn(code(first + 2), u"xX"));
  if (telFax) {
    int k = first + 3;
    while (k < end - 5 && !IsValueStart(code(k))) ++k;
    if (k < end && IsSeparatedCell(context, k)) p = k;
  } else {
    if (table.lineIsCjk[entry] == 0) {
      for (int k = first + 5; k <= end - 6; ++k) {
        if (cells[k].code[0] == '@' && cells[k].confidence > 37) {
          word->fieldHint = kHintMail;
          return;
        }
      }
    }
    for (int k = first + 2; k < end - 1; ++k) {
      if (cells[k].code[0] == ':' && IsSeparatedCell(context, k)) {
        p = k;
        break;
      }
    }
    if (p < 0) {
      for (int k = first; k + 3 < end; ++k) {
        if (code(k) == 'B' && IsIn(code(k + 1), u"0Oo") && IsIn(code(k + 2), u"xX")) {
          p = k + 3;
          break;
        }
      }
    }
    if (p < 0) return;
  }
  if (p < 0) return;
  MatchLatinLabel(context, word, first, end, p);
  if (word->fieldHint == kHintAddress || word->fieldHint == kNoFieldHint || cells[p].code[0] == ':') return;
  int colon = p - 1;
  if (p - 2 >= first) {
    const int gapBefore = cells[p].x0 - cells[p - 1].x1;
    const int gapBeforePrev = cells[p - 1].x0 - cells[p - 2].x1;
    if (IsIn(cells[p - 1].code[0], u"BD") || gapBefore < gapBeforePrev / 2) colon = p - 2;
  }
  if (colon < first) return;
  cells[colon].code[0] = ':';
  cells[colon].confidence = kRuleConfidence;
}

/*
 * MatchLatinLabel
 *   context   the recognizer context (keyword table filled)
 *   word      the entry's TextWord, whose hint is set
 *   b         the label's first cell
 *   end       the entry's end (not needed)
 *   i         the label's end: its colon or first value cell
 * Notes:
 *   1. A closing bracket or a full stop before the value is not part of the
 *      label ("Tel.", "Fax)").
 *   2. Labels of three or more cells go through fixed letter rules first;
 *      the first that matches decides, and cells it names are written with
 *      confidence 100.
 *   3. A keyword a few letters longer than the label is written into the
 *      label's own cells only (its last letters); nothing before b changes.
 */
void MatchLatinLabel(RecognizerContext* context, TextWord* word, int b, int end, int i) {
  (void)end;
  if (context == nullptr || word == nullptr || context->cells == nullptr) return;
  if (i > context->cellCount) i = context->cellCount;
  if (b < 0 || b >= i) return;
  CharCell* cells = context->cells;
  if (cells[i - 1].code[0] == ')') {
    --i;
  } else if (cells[i - 1].code[0] == ',' || cells[i - 1].code[0] == '.') {
    cells[i - 1].code[0] = '.';
    --i;
  }
  if (i <= b) return;
  Label L{context, b, i};
  // "Tax code", "Tax ID": a tax number's label, which the Fax rows below
  // would take for a fax ("ax").
  if (i - b >= 3 && IsIn(L.first(), u"Tt") && IsIn(L.second(), u"aA") && IsIn(L.third(), u"xX")) return;
  bool general = false;
  if (i - b >= 3 && MatchLabelRows(L, word, &general)) return;
  (void)general;
  if (i - b > 11) {
    int start = -1;
    for (int k = i - 1; k >= i - 10 && k > b; --k) {
      if (cells[k].code[0] == ':') return;
      if (cells[k].x0 - cells[k - 1].x1 > 12) {
        start = k;
        break;
      }
    }
    if (start < 0 || i - start > 11) return;
    L.b = start;
  }
  const int n = L.i - L.b;
  const uint16_t f = L.first(), s = L.second(), t = L.third(), u = L.fourth();
  switch (n) {
    case 1:
      if (IsIn(f, u"Cc")) word->fieldHint = kHintMobile;
      if (f == 'F') word->fieldHint = kHintFax;
      if (f == 'T') word->fieldHint = kHintLandline;
      return;
    case 2:
      if (IsIn(f, u"Mm") && IsIn(s, u"BPbp")) {
        L.WriteFirst(u"mp");
        word->fieldHint = kHintMobile;
      } else if (IsIn(f, u"Pp") && IsIn(s, u"cC")) {
        L.WriteFirst(u"pc");
        word->fieldHint = kHintPostCode;
      } else if (IsIn(f, u"Qq") && IsIn(s, u"qQ")) {
        L.WriteFirst(u"qq");
        word->fieldHint = kHintQq;
      }
      return;
    case 3:
      // "Mob", the short form of "Mobile" many cards print.
      if (IsIn(f, u"Mm") && IsIn(s, u"0Oo") && IsIn(t, u"6Bb")) {
        L.WriteFirst(u"Mob");
        word->fieldHint = kHintMobile;
      }
      return;
    case 4:
      if (f == 'F') {
        L.WriteFirst(u"Fax");
        L.Delete(L.b + 3);
        word->fieldHint = kHintFax;
      } else if ((IsIn(f, u"Tt") && (IsIn(s, u"e\u00E9") || t == 'l' || IsIn(u, u"el\u00E9"))) ||
                 (IsIn(s, u"0Oo") && t == 'n' && u == 'e')) {
        L.WriteFirst(u"Tel");
        L.Delete(L.b + 3);
        word->fieldHint = kHintLandline;
      } else if (f == 'L' && (IsIn(u, u"eo") || t == 'n')) {
        L.WriteFirst(u"Line");
        word->fieldHint = kHintLandline;
      } else if (IsIn(f, u"Hh") || IsIn(u, u"pP")) {
        word->fieldHint = kHintWeb;
      }
      return;
    default:
      MatchLabelKeyword(L, word);
      return;
  }
}

namespace {

// Cell code c may stand for letter w of an e-mail label: the letter itself in
// either case, or a shape the letter is misread as.
bool MayBeMailLetter(uint16_t c, char16_t w) {
  switch (w) {
    case u'e':
      return IsIn(c, u"eEc\u00E9\u00C9");
    case u'm':
      return IsIn(c, u"mMn");
    case u'a':
      return IsIn(c, u"aA@");
    case u'i':
      return IsIn(c, u"iIl1j!");
    case u'l':
      return IsIn(c, u"lLI1|()![]");
    case u'-':
      return IsIn(c, u"-_~");
    default:
      return false;
  }
}

}  // namespace

/*
 * SpellMailLabel
 *   context  block part: cells, cellCount
 *   first    the first cell of an entry known to hold an e-mail address
 *   end      the cell after the entry
 * Returns 1 when the label was written, else 0.
 * Notes:
 *   1. The label rules type an e-mail entry by two of its letters (E then m,
 *      or an '@' among the value) and leave the rest as read: Email comes
 *      out as imai( or with its E unread. Once the entry holds an address,
 *      its label before the colon can only be one of the e-mail words, so
 *      four, five or six cells before a colon among the first eight are
 *      compared with "mail", "email" and "e-mail" of their own length.
 *   2. The label is written when all but one of its cells are the word's
 *      letters or shapes they are misread as (l read as ( or 1, a as @),
 *      the first cell's case kept for a capital E or M; cells already right
 *      keep their readings.
 */
int SpellMailLabel(RecognizerContext* context, int first, int end) {
  if (context == nullptr || context->cells == nullptr || first < 0) return 0;
  if (end > context->cellCount) end = context->cellCount;
  CharCell* cells = context->cells;
  int colon = -1;
  for (int k = first; k < end - 1 && k <= first + 6; ++k) {
    if (cells[k].code[0] == ':') {
      colon = k;
      break;
    }
  }
  const int n = colon - first;
  if (colon < 0 || n < 4) return 0;
  const char16_t* word = n == 4 ? u"mail" : (n == 5 ? u"email" : u"e-mail");
  int agree = 0, exact = 0;
  for (int k = 0; k < n; ++k) {
    uint16_t c = cells[first + k].code[0];
    agree += MayBeMailLetter(c, word[k]) ? 1 : 0;
    c = ToLowerLatin(c);
    exact += c == static_cast<uint16_t>(word[k]) ? 1 : 0;
  }
  if (agree < n - 1 || exact == n) return 0;
  for (int k = 0; k < n; ++k) {
    CharCell& cell = cells[first + k];
    uint16_t letter = static_cast<uint16_t>(word[k]);
    if (k == 0 && (cell.code[0] == 'E' || cell.code[0] == 'M')) letter = cell.code[0];
    if (cell.code[0] == letter) continue;
    for (auto& c : cell.code) c = 0;
    cell.code[0] = letter;
    cell.count = 1;
    cell.confidence = kRuleConfidence;
  }
  return 1;
}

bool OpensWithTaxLabel(const uint16_t* units, int n) {
  static const char* const kLabels[] = {"tax", "vat", "gst"};
  int p = 0;
  while (p < n && units[p] == ' ') ++p;
  int q = p;
  while (q < n && IsLatinLetter(units[q])) ++q;
  if (q - p != 3) return false;
  for (const char* label : kLabels) {
    bool same = true;
    for (int k = 0; k < 3; ++k) same = same && ToLowerLatin(units[p + k]) == static_cast<uint16_t>(label[k]);
    if (same) return true;
  }
  return false;
}

bool OpensWithTaxLabel(const TextWord* word, const CharCell* cells, int first, int end) {
  if (word == nullptr || cells == nullptr || word->pieceCount < 1 || word->pieces[0] == nullptr) return false;
  const int pieceEnd = first + word->pieces[0]->charCount;
  uint16_t units[5];
  int n = 0;
  for (int k = first; k < end && k < pieceEnd && n < 4; ++k) {
    if (cells[k].code[0] != 0) units[n++] = cells[k].code[0];
  }
  units[n++] = ' ';  // the piece ends the word
  return OpensWithTaxLabel(units, n);
}

}  // namespace engine
