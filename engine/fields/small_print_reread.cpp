// small_print_reread.cpp: small print read again at twice the size.
//
//   NeedsSideReading()        whether a side reading could be taken at all
//   HasSmallPrintLine()       whether a side page would hold a line
//   ComposeSmallPrintPage()   the small lines enlarged onto a side page
//   KeepContactSlots()        the side reading cut to its e-mail and web slots
//   TakeSideReadings()        the side readings kept where clearly better
//   IsWellFormedMail(), IsWellFormedWeb()   the parses both readings are judged by

#include "engine/fields/small_print_reread.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/mail_user_spells_name.h"

namespace engine {

namespace {

// A line box at most this high (page pixels) is small print: its x-height is
// then under about ten pixels.
constexpr int kSmallLineHeight = 32;
constexpr int kMinLineHeight = 6;
constexpr int kScale = 2;

bool IsSideCandidate(const RecognitionResult* r, int slot) {
  const int code = r->FieldCode[slot];
  if (code != kHintMail && code != kHintWeb) return false;
  const SlotRect& b = r->rect[slot];
  return b.h >= kMinLineHeight && b.h <= kSmallLineHeight && b.w > 2 * b.h && r->text[slot][0] != 0;
}

// The page boxes (x0, y0, x1, y1) of result's small contact lines, each
// with a margin of a quarter of its height, and their slot boxes in lines.
int SmallLineBoxes(const RecognitionResult* result, int cols, int rows, int dx, int dy, int boxes[][4],
                   SideLine* lines) {
  int n = 0;
  for (int i = 3; i < std::min(result->count, kResultSlots) && n < kSideLineSlots; ++i) {
    if (!IsSideCandidate(result, i)) continue;
    const SlotRect& b = result->rect[i];
    const int m = b.h / 4 + 2;
    const int x0 = std::max(0, dx + b.x - m), y0 = std::max(0, dy + b.y - m);
    const int x1 = std::min(cols, dx + b.x + b.w + m), y1 = std::min(rows, dy + b.y + b.h + m);
    if (x1 <= x0 || y1 <= y0) continue;
    boxes[n][0] = x0;
    boxes[n][1] = y0;
    boxes[n][2] = x1;
    boxes[n][3] = y1;
    lines[n].source = b;
    ++n;
  }
  return n;
}

int SideMargin(int cols) { return cols / 16; }

// Whether the box, enlarged, fits the side page between its two margins.
bool FitsSidePage(const int box[4], int cols) { return 2 * SideMargin(cols) + kScale * (box[2] - box[0]) <= cols; }

// Paper grey: the brightest tenth of the box's pixels begins here.
int PaperGrey(const uint8_t* page, int cols, int x0, int y0, int x1, int y1) {
  int histogram[256] = {};
  int n = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      ++histogram[page[y * cols + x]];
      ++n;
    }
  }
  int seen = 0;
  for (int v = 255; v > 0; --v) {
    seen += histogram[v];
    if (10 * seen >= n) return v;
  }
  return 255;
}

// Bilinear enlargement of the page box x0 .. x1 - 1, y0 .. y1 - 1 to
// (dx, dy) on side.
void EnlargeInto(const uint8_t* page, int cols, int rows, int x0, int y0, int x1, int y1, uint8_t* side,
                 int dx, int dy) {
  const int w = kScale * (x1 - x0);
  const int h = kScale * (y1 - y0);
  for (int v = 0; v < h; ++v) {
    // Sample centres: (v + 0.5) / 2 - 0.5 in source pixels, in quarters.
    const int sy4 = 2 * v - 1 + 4 * y0;
    const int ya = std::clamp(sy4 >> 2, 0, rows - 1);
    const int yb = std::min(ya + 1, rows - 1);
    const int fy = sy4 & 3;
    uint8_t* out = side + (dy + v) * cols + dx;
    for (int u = 0; u < w; ++u) {
      const int sx4 = 2 * u - 1 + 4 * x0;
      const int xa = std::clamp(sx4 >> 2, 0, cols - 1);
      const int xb = std::min(xa + 1, cols - 1);
      const int fx = sx4 & 3;
      const int top = page[ya * cols + xa] * (4 - fx) + page[ya * cols + xb] * fx;
      const int bottom = page[yb * cols + xa] * (4 - fx) + page[yb * cols + xb] * fx;
      out[u] = static_cast<uint8_t>((top * (4 - fy) + bottom * fy + 8) / 16);
    }
  }
}

// Unsharp mask over the w x h box at (x0, y0): each pixel moves away from
// the mean of its 5 x 5 neighbourhood by that difference.
void Sharpen(uint8_t* image, int cols, int x0, int y0, int w, int h) {
  if (w < 5 || h < 5) return;
  std::vector<uint8_t> copy(static_cast<size_t>(w) * h);
  for (int v = 0; v < h; ++v) std::memcpy(copy.data() + v * w, image + (y0 + v) * cols + x0, w);
  for (int v = 2; v + 2 < h; ++v) {
    for (int u = 2; u + 2 < w; ++u) {
      int sum = 0;
      for (int a = -2; a <= 2; ++a) {
        for (int b = -2; b <= 2; ++b) sum += copy[(v + a) * w + u + b];
      }
      const int c = copy[v * w + u];
      image[(y0 + v) * cols + x0 + u] = static_cast<uint8_t>(std::clamp(c + (c - sum / 25), 0, 255));
    }
  }
}

int TextLength(const uint16_t* s) {
  int n = 0;
  while (n < kSlotTextMax && s[n] != 0) ++n;
  return n;
}

bool IsHostUnit(uint16_t u) { return (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '-'; }

// Host of s from `from` to `end`: labels of host units joined by single dots,
// the last of two or more letters. Returns the host's end, or -1.
int HostEnd(const uint16_t* s, int from, int end) {
  int labels = 0, labelStart = from, i = from;
  for (; i <= end; ++i) {
    if (i < end && IsHostUnit(s[i])) continue;
    if (i == labelStart) return -1;
    ++labels;
    if (i == end || s[i] != '.') break;
    labelStart = i + 1;
  }
  if (labels < 2) return -1;
  for (int k = labelStart; k < i; ++k) {
    if (s[k] < 'a' || s[k] > 'z') return -1;
  }
  return i - labelStart >= 2 ? i : -1;
}

// The length of the scheme ("https://", "http://") a web value opens with, or 0.
int SchemeLength(const uint16_t* s) {
  const int n = TextLength(s);
  for (const char* scheme : {"https://", "http://"}) {
    const int k = static_cast<int>(std::strlen(scheme));
    if (n >= k && std::equal(scheme, scheme + k, s)) return k;
  }
  return 0;
}

// The host of a mail or web value, without a leading "www.": [start, end).
bool DomainOf(const uint16_t* s, int code, int* start, int* end) {
  const int n = TextLength(s);
  int from = 0;
  if (code == kHintMail) {
    while (from < n && s[from] != '@') ++from;
    if (from == n) return false;
    ++from;
  } else {
    from = SchemeLength(s);
  }
  if (n - from > 4 && s[from] == 'w' && s[from + 1] == 'w' && s[from + 2] == 'w' && s[from + 3] == '.') from += 4;
  int stop = from;
  while (stop < n && s[stop] != '/') ++stop;
  if (stop <= from) return false;
  *start = from;
  *end = stop;
  return true;
}

bool SameDomain(const uint16_t* a, int codeA, const uint16_t* b, int codeB) {
  int a0 = 0, a1 = 0, b0 = 0, b1 = 0;
  if (!DomainOf(a, codeA, &a0, &a1) || !DomainOf(b, codeB, &b0, &b1)) return false;
  return a1 - a0 == b1 - b0 && std::equal(a + a0, a + a1, b + b0);
}

bool IsWellFormed(const uint16_t* s, int code) {
  return code == kHintMail ? IsWellFormedMail(s) != 0 : IsWellFormedWeb(s) != 0;
}

int FirstSlotOf(const RecognitionResult* r, int code) {
  for (int i = 0; i < std::min(r->count, kResultSlots); ++i) {
    if (r->FieldCode[i] == code) return i;
  }
  return -1;
}

// 1 when some mail or web slot of r other than `skip` shares text's domain.
bool DomainShared(const RecognitionResult* r, int skip, const uint16_t* text, int code) {
  for (int i = 0; i < std::min(r->count, kResultSlots); ++i) {
    if (i == skip || (r->FieldCode[i] != kHintMail && r->FieldCode[i] != kHintWeb)) continue;
    if (r->FieldCode[i] == code) continue;
    if (SameDomain(r->text[i], r->FieldCode[i], text, code)) return true;
  }
  return false;
}

// Whether the domains of a and b are one host a letter apart at most: the
// shorter, of eight units or more, ends the longer at a label's start (an
// e-mail host under the web's domain, "mail.acme.com" beside "acme.com"), and
// the two differ in at most one unit, a letter for a letter. Small print
// misreads a letter or two on either line; one letter in eight is the
// reading's fault, not another host.
bool NearDomain(const uint16_t* a, int codeA, const uint16_t* b, int codeB) {
  constexpr int kMinNearDomain = 8;
  int a0 = 0, a1 = 0, b0 = 0, b1 = 0;
  if (!DomainOf(a, codeA, &a0, &a1) || !DomainOf(b, codeB, &b0, &b1)) return false;
  if (a1 - a0 < b1 - b0) {
    std::swap(a, b);
    std::swap(a0, b0);
    std::swap(a1, b1);
  }
  const int m = b1 - b0;
  if (m < kMinNearDomain) return false;
  const int from = a1 - m;  // where the shorter would start in the longer
  if (from > a0 && a[from - 1] != '.') return false;
  int differ = 0;
  for (int k = 0; k < m; ++k) {
    const uint16_t x = a[from + k], y = b[b0 + k];
    if (x == y) continue;
    const bool letters = x >= 'a' && x <= 'z' && y >= 'a' && y <= 'z';
    if (!letters || ++differ > 1) return false;
  }
  return true;
}

// 1 when some mail or web slot of r other than `skip`, of the other kind,
// has text's domain (as DomainShared) or one near it (NearDomain).
bool DomainNearlyShared(const RecognitionResult* r, int skip, const uint16_t* text, int code) {
  for (int i = 0; i < std::min(r->count, kResultSlots); ++i) {
    if (i == skip || (r->FieldCode[i] != kHintMail && r->FieldCode[i] != kHintWeb)) continue;
    if (r->FieldCode[i] == code) continue;
    if (SameDomain(r->text[i], r->FieldCode[i], text, code) || NearDomain(r->text[i], r->FieldCode[i], text, code)) {
      return true;
    }
  }
  return false;
}

// Whether some mail or web slot of r not of kind `code` has a domain that
// could be a well-formed value's: host units and dots, its last label two or
// more letters.
bool OtherKindLooksLikeHost(const RecognitionResult* r, int code) {
  for (int i = 0; i < std::min(r->count, kResultSlots); ++i) {
    const int other = r->FieldCode[i];
    if ((other != kHintMail && other != kHintWeb) || other == code) continue;
    int start = 0, end = 0;
    if (!DomainOf(r->text[i], other, &start, &end)) continue;
    int lastLabel = start;
    bool hostUnits = true;
    for (int k = start; k < end && hostUnits; ++k) {
      if (r->text[i][k] == '.') lastLabel = k + 1;
      hostUnits = IsHostUnit(r->text[i][k]) || r->text[i][k] == '.';
    }
    bool letters = hostUnits && end - lastLabel >= 2;
    for (int k = lastLabel; k < end && letters; ++k) letters = r->text[i][k] >= 'a' && r->text[i][k] <= 'z';
    if (letters) return true;
  }
  return false;
}

// The page box the side slot's middle row was enlarged from, or null.
const SlotRect* SourceOf(const SlotRect& sideRect, const SideLine* lines, int lineCount) {
  const int middle = sideRect.y + sideRect.h / 2;
  for (int k = 0; k < lineCount; ++k) {
    if (middle >= lines[k].top && middle < lines[k].bottom) return &lines[k].source;
  }
  return nullptr;
}

void WriteSlot(RecognitionResult* r, int slot, const RecognitionResult* side, int from, int code,
               const SlotRect& rect) {
  std::memcpy(r->text[slot], side->text[from], sizeof(r->text[slot]));
  std::memcpy(r->charInfo[slot], side->charInfo[from], sizeof(r->charInfo[slot]));
  std::memset(r->charRect[slot], 0, sizeof(r->charRect[slot]));
  r->FieldCode[slot] = code;
  r->rect[slot] = rect;
  r->numberLabel[slot] = kNoNumberLabel;
}

// Puts the k units of scheme before slot's text, each with the score of the
// text's first unit; a text that would not fit stays as it is.
void PrependScheme(RecognitionResult* r, int slot, const uint16_t* scheme, int k) {
  const int n = TextLength(r->text[slot]);
  if (n == 0 || n + k > kSlotTextMax) return;
  for (int i = n; i >= 0; --i) {
    r->text[slot][i + k] = r->text[slot][i];
    r->charInfo[slot][i + k] = r->charInfo[slot][i];
  }
  for (int i = 0; i < k; ++i) {
    r->text[slot][i] = scheme[i];
    r->charInfo[slot][i] = r->charInfo[slot][k];
  }
}

// Puts the user part of own (text and scores, up to its '@') before the '@'
// of slot's mail value; a value that would not fit or parse stays as it is.
void PutUserPart(RecognitionResult* r, int slot, const uint16_t* ownText, const uint8_t* ownInfo) {
  int user = 0;
  while (ownText[user] != 0 && ownText[user] != '@') ++user;
  const uint16_t* text = r->text[slot];
  int at = 0;
  while (text[at] != 0 && text[at] != '@') ++at;
  const int host = TextLength(text) - at;
  if (ownText[user] != '@' || text[at] != '@' || user + host > kSlotTextMax) return;
  uint16_t joined[kSlotTextUnits] = {};
  uint8_t info[kSlotTextUnits] = {};
  std::copy(ownText, ownText + user, joined);
  std::copy(ownInfo, ownInfo + user, info);
  std::copy(text + at, text + at + host, joined + user);
  std::copy(r->charInfo[slot] + at, r->charInfo[slot] + at + host, info + user);
  if (!IsWellFormedMail(joined)) return;
  std::memcpy(r->text[slot], joined, sizeof joined);
  std::memcpy(r->charInfo[slot], info, sizeof info);
}

}  // namespace

/*
 * NeedsSideReading
 * Notes:
 *   1. It answers as TakeSideReadings would for any side value: a kind is
 *      kept when the card's own value parses with a shared domain, and a side
 *      value is taken only when its domain is that of a slot of the other
 *      kind, which must then look like a host (host units and dots, ending in
 *      a label of two or more letters). Otherwise nothing could change and
 *      the side page is not made.
 */
int NeedsSideReading(const RecognitionResult* result) {
  if (result == nullptr) return 0;
  for (const int code : {kHintMail, kHintWeb}) {
    const int own = FirstSlotOf(result, code);
    if (own < 0) continue;  // the other kind then has no slot to look like a host
    if (IsWellFormed(result->text[own], code) && DomainShared(result, own, result->text[own], code)) continue;
    if (OtherKindLooksLikeHost(result, code)) return 1;
  }
  return 0;
}

int KeepContactSlots(RecognitionResult* result) {
  if (result == nullptr) return 0;
  int kept = 3;
  for (int i = 3; i < std::min(result->count, kResultSlots); ++i) {
    if (result->FieldCode[i] != kHintMail && result->FieldCode[i] != kHintWeb) continue;
    if (i != kept) {
      std::memcpy(result->text[kept], result->text[i], sizeof(result->text[i]));
      std::memcpy(result->charInfo[kept], result->charInfo[i], sizeof(result->charInfo[i]));
      std::memcpy(result->charRect[kept], result->charRect[i], sizeof(result->charRect[i]));
      result->FieldCode[kept] = result->FieldCode[i];
      result->rect[kept] = result->rect[i];
      result->numberLabel[kept] = result->numberLabel[i];
    }
    ++kept;
  }
  for (int i = 0; i < 3; ++i) result->text[i][0] = 0;
  result->count = kept;
  return kept - 3;
}

int IsWellFormedMail(const uint16_t* text) {
  if (text == nullptr) return 0;
  const int n = TextLength(text);
  int at = 0;
  while (at < n && text[at] != '@') ++at;
  if (at == 0 || at >= n - 1) return 0;
  for (int i = 0; i < at; ++i) {
    const uint16_t u = text[i];
    if (!IsHostUnit(u) && u != '.' && u != '_') return 0;
  }
  if (text[0] == '.' || text[at - 1] == '.') return 0;
  return HostEnd(text, at + 1, n) == n ? 1 : 0;
}

int IsWellFormedWeb(const uint16_t* text) {
  if (text == nullptr) return 0;
  int start = 0, end = 0;
  if (!DomainOf(text, kHintWeb, &start, &end)) return 0;
  if (HostEnd(text, start, end) != end) return 0;
  const int n = TextLength(text);
  for (int i = end; i < n; ++i) {
    const uint16_t u = text[i];
    if (!IsHostUnit(u) && u != '/' && u != '.' && u != '_') return 0;
  }
  return 1;
}

int HasSmallPrintLine(const RecognitionResult* result, int cols, int rows, int dx, int dy) {
  if (result == nullptr || cols <= 0 || rows <= 0) return 0;
  int boxes[kSideLineSlots][4];
  SideLine lines[kSideLineSlots];
  const int n = SmallLineBoxes(result, cols, rows, dx, dy, boxes, lines);
  for (int k = 0; k < n; ++k) {
    if (FitsSidePage(boxes[k], cols)) return 1;
  }
  return 0;
}

/*
 * ComposeSmallPrintPage
 * Notes:
 *   1. Each line is taken with a margin of a quarter of its height all
 *      round (more would take in the lines above and below), and set one
 *      strip under the other, spread over the side page's height (layout
 *      wants a text region of some height), left-aligned with a margin; a
 *      line too wide for the page is left out.
 *   2. The enlargement is bilinear, then sharpened (an unsharp mask of its
 *      5 x 5 mean): the blur of the photo, enlarged, would otherwise close
 *      the counters again at binarisation.
 *   3. Each strip is stretched so that its paper grey (the bright tenth of
 *      its box) becomes white, the side page's own grey: no edge is found
 *      between strip and page.
 */
int ComposeSmallPrintPage(const uint8_t* page, int cols, int rows, int dx, int dy,
                          const RecognitionResult* result, uint8_t* side, int sideRows, SideLine* lines) {
  if (page == nullptr || side == nullptr || result == nullptr || lines == nullptr || cols <= 0 || rows <= 0 ||
      sideRows <= 0) {
    return 0;
  }
  int boxes[kSideLineSlots][4];
  const int n = SmallLineBoxes(result, cols, rows, dx, dy, boxes, lines);
  if (n == 0) return 0;
  std::memset(side, 255, static_cast<size_t>(cols) * sideRows);
  const int margin = SideMargin(cols);
  int total = 0, fitting = 0;
  for (int k = 0; k < n; ++k) {
    if (!FitsSidePage(boxes[k], cols)) continue;
    total += kScale * (boxes[k][3] - boxes[k][1]);
    ++fitting;
  }
  // The strips spread over the page's height (layout wants a text region of
  // some height), at least half a strip apart.
  const int room = sideRows - 2 * (sideRows / 16) - total;
  const int gap = fitting > 1 ? room / (fitting - 1) : 0;
  int y = fitting > 1 ? sideRows / 16 : (sideRows - total) / 2;
  int placed = 0;
  for (int k = 0; k < n; ++k) {
    const int w = kScale * (boxes[k][2] - boxes[k][0]);
    const int h = kScale * (boxes[k][3] - boxes[k][1]);
    if (!FitsSidePage(boxes[k], cols)) continue;
    if (y + h > sideRows - sideRows / 16 || (fitting > 1 && gap < h / 2)) break;
    EnlargeInto(page, cols, rows, boxes[k][0], boxes[k][1], boxes[k][2], boxes[k][3], side, margin, y);
    Sharpen(side, cols, margin, y, w, h);
    const int paper = std::max(1, PaperGrey(page, cols, boxes[k][0], boxes[k][1], boxes[k][2], boxes[k][3]));
    for (int v = y; v < y + h; ++v) {
      for (uint8_t* p = side + v * cols + margin; p < side + v * cols + margin + w; ++p) {
        *p = static_cast<uint8_t>(std::min(255, *p * 255 / paper));
      }
    }
    lines[placed] = lines[k];
    lines[placed].top = y;
    lines[placed].bottom = y + h;
    ++placed;
    y += h + gap;
  }
  return placed;
}

namespace {

// Whether the side value side differs from the card's value own only where
// the card read an l (or capital I) and the side page an i, the same length
// otherwise unit for unit: at twice the size the i's dot stands clear of its
// stem, while on the card's small line it merges into an l.
bool SideDotsCardsStems(const uint16_t* own, const uint16_t* side) {
  const int n = TextLength(own);
  if (n == 0 || TextLength(side) != n) return false;
  int dotted = 0;
  for (int i = 0; i < n; ++i) {
    if (own[i] == side[i]) continue;
    if (side[i] != 'i' || (own[i] != 'l' && own[i] != 'I')) return false;
    ++dotted;
  }
  return dotted > 0;
}

}  // namespace

/*
 * TakeSideReadings
 * Notes:
 *   1. Only mail and web values are taken: both parse strictly, and the
 *      domain a card's mail and web lines share is evidence both readings
 *      can be judged by.
 *   2. The evidence must come from the card's own reading of the other
 *      line: a side mail value whose domain is the card's web domain (or the
 *      other way round). The side reading's mail and web agreeing with each
 *      other is no evidence, as both repeat one misreading of the same
 *      letters.
 *   3. The card's value is kept when it parses and its domain is shared
 *      too: the readings then differ only where nothing judges them.
 *   4. Only a slot of the kind is rewritten; a kind the card lacks is not
 *      added (a value read only on the side page is not checked by a
 *      second reading).
 *   5. A web value the card read with its scheme ("http://") keeps it when
 *      the side value has none: the side page's strip is the slot's
 *      first-pass box, which the scheme's ink may lie outside of (the card's
 *      own reading gave the scheme's cells back, AddLeftSchemeCells).
 *   6. The side reading knows no name: a card's e-mail user part that spells
 *      the holder's name (MailUserSpellsName) stays before the side value's
 *      host when the side's user part does not ("j.sato" beside "SATO Jun",
 *      read "jisato" on the side page); the name line is set large and read
 *      well, the side page only judges the host.
 *   7. A card's web value that does not parse (a '/' or a digit read inside
 *      its host, "acme.net42n") is no web address at all, so a side value
 *      that parses is taken without the e-mail's evidence: it can only
 *      mend, never undo a right value.
 *   8. The side value's domain need only be near the other kind's
 *      (NearDomain): an e-mail host under the web's domain ("m.acme.com")
 *      shares it, and the card's own small line may misread a letter of
 *      the host the side page reads right.
 *   9. A side e-mail value that parses and differs from the card's only by
 *      i read where the card read l ("sophla@acmelogistlcs.cn" against
 *      "sophia@acmelogistics.cn") is taken on no other evidence: the side
 *      page's larger print shows the i's dot the card's small line merged
 *      into its stem, and the two readings agree on every other unit.
 */
int TakeSideReadings(RecognitionResult* result, const RecognitionResult* side, const SideLine* lines,
                     int lineCount) {
  if (result == nullptr || side == nullptr || lines == nullptr) return 0;
  int changed = 0;
  for (const int code : {kHintMail, kHintWeb}) {
    const int own = FirstSlotOf(result, code);
    const int from = FirstSlotOf(side, code);
    if (own < 0 || from < 0 || !IsWellFormed(side->text[from], code)) continue;
    const SlotRect* source = SourceOf(side->rect[from], lines, lineCount);
    if (source == nullptr) continue;
    const bool ownWellFormed = IsWellFormed(result->text[own], code);
    const bool ownCannotBe = code == kHintWeb && !ownWellFormed;  // note 7
    const bool dotsStems = code == kHintMail && SideDotsCardsStems(result->text[own], side->text[from]);  // note 9
    if (!ownCannotBe && !dotsStems && !DomainNearlyShared(result, own, side->text[from], code)) continue;  // note 8
    if (dotsStems) {
      WriteSlot(result, own, side, from, code, *source);
      ++changed;
      continue;
    }
    if (ownWellFormed && DomainShared(result, own, result->text[own], code)) continue;
    uint16_t scheme[8] = {};
    const int schemeLength = code == kHintWeb ? SchemeLength(result->text[own]) : 0;
    std::copy(result->text[own], result->text[own] + schemeLength, scheme);
    const bool keepUser = code == kHintMail && MailUserSpellsName(result, result->text[own]) != 0 &&
                          MailUserSpellsName(result, side->text[from]) == 0;  // note 6
    uint16_t ownText[kSlotTextUnits];
    uint8_t ownInfo[kSlotTextUnits];
    std::memcpy(ownText, result->text[own], sizeof ownText);
    std::memcpy(ownInfo, result->charInfo[own], sizeof ownInfo);
    WriteSlot(result, own, side, from, code, *source);
    if (keepUser) PutUserPart(result, own, ownText, ownInfo);
    if (schemeLength > 0 && SchemeLength(result->text[own]) == 0) PrependScheme(result, own, scheme, schemeLength);  // note 5
    ++changed;
  }
  return changed;
}

}  // namespace engine
