// The name of the card: the three reserved slots and the rules that find the
// name word.
//
//   Filling
//     void  FillNameSlots(), FillNameSlotsRange(), FillNameAfterDoctorTitle()
//   Finding
//     int   FindLabelledName(), FindNameNearTitle(), FindNameFallback()
//     void  FindNameCandidatesBySize()
//   Word tests
//     int   IsDegreeSuffixAt(), LooksLikeNameWord(), LooksLikeNameRange(),
//           CountCjkChars()

#include "engine/core/text_vocabulary.h"
#include "engine/fields/classify/block_words.h"
#include "engine/fields/classify/field_rules.h"
#include "engine/recognition/char_model.h"
#include "engine/recognition/look_alikes.h"
#include "engine/recognition/surnames.h"

namespace engine {

namespace {

// Compound family names (simplified, traditional and mixed forms).
constexpr char16_t kCompoundFamilyNames[][2] = {
    {u'上', u'官'}, {u'东', u'方'}, {u'令', u'狐'}, {u'公', u'冶'}, {u'公', u'孙'}, {u'公', u'孫'},
    {u'公', u'羊'}, {u'司', u'徒'}, {u'司', u'空'}, {u'司', u'馬'}, {u'司', u'马'}, {u'夏', u'侯'},
    {u'宇', u'文'}, {u'尉', u'迟'}, {u'尉', u'遲'}, {u'慕', u'容'}, {u'東', u'方'}, {u'欧', u'阳'},
    {u'歐', u'陽'}, {u'淳', u'于'}, {u'澹', u'台'}, {u'申', u'屠'}, {u'皇', u'甫'}, {u'諸', u'葛'},
    {u'诸', u'葛'}, {u'赫', u'连'}, {u'赫', u'連'}, {u'軒', u'轅'}, {u'軒', u'辕'}, {u'轩', u'轅'},
    {u'轩', u'辕'}, {u'長', u'冶'}, {u'長', u'孙'}, {u'長', u'孫'}, {u'長', u'羊'}, {u'长', u'冶'},
    {u'长', u'孙'}, {u'长', u'孫'}, {u'长', u'羊'},
};
static_assert(sizeof kCompoundFamilyNames / sizeof kCompoundFamilyNames[0] == 39);

bool IsCompoundFamilyName(uint16_t a, uint16_t b) {
  for (const auto& p : kCompoundFamilyNames) {
    if (static_cast<uint16_t>(p[0]) == a && static_cast<uint16_t>(p[1]) == b) return true;
  }
  return false;
}

// Units a name keeps: digits, letters and everything up to U+4DFF.
bool OutsideNameRange(uint16_t c) { return c < '0' || c > 0x4DFF; }

uint16_t TextAt(const RecognizerContext* ctx, int p) {
  return p >= 0 && p < kBlockTextUnits ? ctx->blockText[p] : 0;
}

int Width(const TextWord* w) { return w->x1 - w->x0; }
int Height(const TextWord* w) { return w->y1 - w->y0; }
int LineWidth(const TextLine* l) { return l->x1 - l->x0; }
int LineHeight(const TextLine* l) { return l->y1 - l->y0; }

int RegionWidth(const RecognizerContext* ctx) { return ctx->region.x1 - ctx->region.x0; }
int RegionHeight(const RecognizerContext* ctx) { return ctx->region.y1 - ctx->region.y0; }

int LineWordCount(const RecognizerContext* ctx, int l) {
  const TextLine* tl = ctx->textLines[l];
  if (tl == nullptr || tl->wordCount <= 0) return 0;
  int wc = tl->wordCount < kWordsPerLine ? tl->wordCount : kWordsPerLine;
  const int first = FirstWordOfLine(ctx, l);
  const int n = BlockWordCount(ctx);
  if (first < 0) return 0;
  if (first + wc > n) wc = n - first;
  return wc;
}

// The largest word of line l (the first of equal sizes), or -1.
int LargestWordOfLine(const RecognizerContext* ctx, int l) {
  const int first = FirstWordOfLine(ctx, l);
  const int wc = LineWordCount(ctx, l);
  int best = -1;
  for (int k = first; k < first + wc; ++k) {
    if (best < 0 || WordSize(ctx, k) > WordSize(ctx, best)) best = k;
  }
  return best;
}

bool ShortChinese(const RecognizerContext* ctx, int k) { return (CountCjkChars(ctx, k) & ~1) == 2; }

// Whether the first gap of line l (top of a word less the bottom of the next)
// is at least 3/2 of each later gap.
bool FirstGapDominates(const RecognizerContext* ctx, int l) {
  const int first = FirstWordOfLine(ctx, l);
  const int wc = LineWordCount(ctx, l);
  if (wc < 2) return true;
  const int g0 = BlockWord(ctx, first)->y0 - BlockWord(ctx, first + 1)->y1;
  for (int i = 1; i + 1 < wc; ++i) {
    const int g = BlockWord(ctx, first + i)->y0 - BlockWord(ctx, first + i + 1)->y1;
    if (!(g0 >= g * 3 / 2)) return false;
  }
  return true;
}

// The last word of line l with hint 9, or -1.
int LastTitleWordOfLine(const RecognizerContext* ctx, int l) {
  const int first = FirstWordOfLine(ctx, l);
  const int wc = LineWordCount(ctx, l);
  for (int k = first + wc - 1; k >= first; --k) {
    if (WordHint(ctx, k) == kHintTitle) return k;
  }
  return -1;
}

}  // namespace

int CountCjkChars(const RecognizerContext* ctx, int w) {
  int n = 0;
  for (int p = WordStart(ctx, w); p < WordEnd(ctx, w); ++p) {
    if (IsCjkUpTo(ctx->blockText[p], kLastCjkShorter)) ++n;
  }
  return n;
}

/*
 * LooksLikeNameRange
 *   ctx          context
 *   start, end   block-text range
 * Returns 1 when the range reads like a personal name, else 0.
 * Notes:
 *   1. A Latin name has at least two parts (a separator run between them, and
 *      the space after the word's last piece), so one long word is no name.
 *   2. More than five separator runs is a sentence or an address.
 */
int LooksLikeNameRange(const RecognizerContext* ctx, int start, int end) {
  int runs = 0, cjk = 0, letters = 0;
  bool inRun = false;
  for (int p = start; p < end && p < kBlockTextUnits; ++p) {
    const uint16_t c = ctx->blockText[p];
    if (c == ' ' || c == ',' || c == '-' || c == '.' || c == '_') {
      if (!inRun) ++runs;
      inRun = true;
      continue;
    }
    inRun = false;
    if (c > 0x4DFF) {
      ++cjk;
    } else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
      ++letters;
    }
  }
  if (runs > 5) return 0;
  return ((letters > 3 && runs > 1) || cjk > 1) ? 1 : 0;
}

int LooksLikeNameWord(const RecognizerContext* ctx, int w) {
  return LooksLikeNameRange(ctx, WordStart(ctx, w), WordEnd(ctx, w));
}

/*
 * IsDegreeSuffixAt
 *   ctx   context (curLine: the word being tested)
 *   a     text position
 * Returns 1 when a degree starts at a: PhD, Ph.D., Ph. D, Ph D, BSc, MSc.
 */
int IsDegreeSuffixAt(const RecognizerContext* ctx, int a) {
  const int w = ctx->lineTable.curLine;
  const int c = (w >= 0 && w < BlockWordCount(ctx)) ? WordEnd(ctx, w) : 0;
  auto u = [&](int p) { return TextAt(ctx, p); };
  auto dotOrComma = [](uint16_t x) { return x == '.' || x == ','; };
  if (u(a) == 'P' && u(a + 1) == 'h') {
    if (u(a + 2) == 'D') return 1;
    if (dotOrComma(u(a + 2)) && u(a + 3) == 'D' && dotOrComma(u(a + 4)) && a < c - 4) return 1;
    if (u(a + 2) == ' ' && dotOrComma(u(a + 3)) && u(a + 4) == ' ' && u(a + 5) == 'D' && u(a + 6) == ' ' &&
        a < c - 6) {
      return 1;
    }
    if (u(a + 2) == ' ' && u(a + 3) == 'D' && a < c - 3) return 1;
  }
  if ((u(a) == 'B' || u(a) == 'M') && (u(a + 1) == 's' || u(a + 1) == 'S') &&
      (u(a + 2) == 'c' || u(a + 2) == 'C')) {
    return 1;
  }
  return 0;
}

/*
 * FillNameSlotsRange
 *   ctx          context
 *   w            the name word
 *   start, end   the part of its text that holds the name
 * Notes:
 *   1. A Chinese name fills slot 0 with its characters, slot 1 with the
 *      family name (one character, or a compound family name of two when a
 *      given name follows) and slot 2 with the given name.
 *   2. A Latin name is trimmed of leading and trailing marks; digits that the
 *      first pass read in place of letters are turned back in the slot and in
 *      the block text, so later steps see the same letters. Its last space
 *      divides family name (after it) and given name (before it); a name
 *      without a space goes whole into the given name.
 *   3. The slots are reserved: count is not changed.
 */
void FillNameSlotsRange(RecognizerContext* ctx, int w, int start, int end) {
  RecognitionResult* r = ctx->result;
  if (r == nullptr || w < 0 || w >= BlockWordCount(ctx)) return;
  for (int i = 0; i < 3; ++i) ClearSlot(r, i);
  int n0 = 0, n1 = 0, n2 = 0;
  uint16_t* t = ctx->blockText;
  if (start < 0) start = 0;
  if (end > kBlockTextUnits - 1) end = kBlockTextUnits - 1;

  if (WordIsCjk(ctx, w)) {
    int p = start;
    while (p < end && t[p] <= 254) ++p;
    int l = end;
    while (l > p && t[l - 1] < 255) --l;
    for (int q = p; q < l; ++q) {
      if (IsCjkUnit(t[q])) AppendUnitToSlot(ctx, 0, &n0, t[q], q);
    }
    int given = l;
    if (p < l) {
      AppendUnitToSlot(ctx, 1, &n1, t[p], p);
      int q = p + 1;
      while (q < l && t[q] < 255) ++q;
      given = q;
      if (q < l && q + 1 < l && IsCompoundFamilyName(t[p], t[q])) {
        AppendUnitToSlot(ctx, 1, &n1, t[q], q);
        given = q + 1;
      }
    }
    for (int q = given; q < l; ++q) {
      if (IsCjkUnit(t[q])) AppendUnitToSlot(ctx, 2, &n2, t[q], q);
    }
  } else {
    int s = start;
    const uint16_t first = s < end ? t[s] : 0;
    const bool keepFirst =
        IsCjkUnit(first) && IsSurnameChar(MapCharVariant(ctx->charModelRef, first), nullptr) == 1;
    if (!keepFirst) {
      while (s < end && OutsideNameRange(t[s])) ++s;
    }
    int e = end;
    while (e > s && OutsideNameRange(t[e - 1])) --e;
    for (int p = s; p < e; ++p) {
      const uint16_t c = t[p];
      if (c == ':') continue;
      if (c == ' ') {
        const uint16_t next = TextAt(ctx, p + 1);
        const uint16_t prev = TextAt(ctx, p - 1);
        if (next == ',' || next == '-' || next == '.' || next == ':' || next == '_') continue;
        if (prev == '-' || prev == '_') continue;
      }
      t[p] = DigitAsLetter(c);
      AppendUnitToSlot(ctx, 0, &n0, t[p], p);
    }
    int space = -1;
    for (int p = e - 2; p > s; --p) {
      if (t[p] == ' ') {
        space = p;
        break;
      }
    }
    if (space >= 0) {
      for (int p = space + 1; p < e; ++p) {
        if (t[p] != ' ') AppendUnitToSlot(ctx, 1, &n1, t[p], p);
      }
      for (int p = s; p < space; ++p) AppendUnitToSlot(ctx, 2, &n2, t[p], p);
    } else {
      for (int p = s; p < e; ++p) AppendUnitToSlot(ctx, 2, &n2, t[p], p);
    }
  }
  SetWordHint(ctx, w, kHintName);
  for (int i = 0; i < 3; ++i) SetSlotRectFromWord(ctx, i, w);
  r->FieldCode[0] = kHintName;
  r->FieldCode[1] = kHintFamilyName;
  r->FieldCode[2] = kHintGivenName;
}

void FillNameSlots(RecognizerContext* ctx) {
  const int w = ctx->lineTable.curLine;
  if (w < 0 || w >= BlockWordCount(ctx)) return;
  FillNameSlotsRange(ctx, w, WordStart(ctx, w), WordEnd(ctx, w));
}

int FindLabelledName(RecognizerContext* ctx) {
  ctx->lineTable.curLine = 0;
  const int n = BlockWordCount(ctx);
  for (int k = 0; k < n; ++k) {
    if (WordHint(ctx, k) == kHintName) {
      ctx->lineTable.curLine = k;
      FillNameSlots(ctx);
      return 1;
    }
  }
  return 0;
}

namespace {

// The title word the name search of FindNameNearTitle starts from: word T of
// line L, of size d.
struct TitleAnchor {
  int T = -1, L = -1, d = 0;
};

// Note 1: the card's last title word, found from the last line up.
TitleAnchor LastTitleWord(const RecognizerContext* ctx) {
  TitleAnchor at;
  const int nl = ctx->textLineCount < kTextLineSlots ? ctx->textLineCount : kTextLineSlots;
  for (int l = nl - 1; l >= 0 && at.T < 0; --l) {
    const int first = FirstWordOfLine(ctx, l);
    if (first < 0) continue;
    for (int k = first + LineWordCount(ctx, l) - 1; k >= first; --k) {
      if (WordHint(ctx, k) == kHintTitle) {
        at.T = k;
        at.L = l;
        break;
      }
    }
  }
  if (at.T >= 0) at.d = WordSize(ctx, at.T);
  return at;
}

// Notes 1 and 2: the line above the anchor's line that may hold the name, or
// -1; a title line on the way that does not fit becomes the anchor.
int NameLineAbove(const RecognizerContext* ctx, TitleAnchor* at) {
  for (int i = at->L - 1; i >= 0;) {
    const TextLine* A = ctx->textLines[i];
    const TextLine* Ln = ctx->textLines[at->L];
    if (i >= 1) {
      const TextLine* P = ctx->textLines[i - 1];
      if ((A->x0 > Ln->x1 && A->x0 > P->x1) || (A->x1 < Ln->x0 && A->x1 < P->x0)) {
        --i;
        continue;
      }
    }
    const TextWord* tw = BlockWord(ctx, at->T);
    bool taken = false;
    if ((Width(tw) > Height(tw)) == (LineWidth(A) > LineHeight(A))) {
      const int lmx = (Ln->x0 + Ln->x1) / 2, lmy = (Ln->y0 + Ln->y1) / 2;
      const bool byColumn = A->x0 < lmx && (A->x1 > lmx || (A->x0 + A->x1) / 2 > Ln->x0);
      const bool byRow = A->y0 <= lmy && A->y1 >= lmy && A->y1 <= Ln->y1 + 2 * at->d;
      taken = (byColumn || byRow) && LineHeight(A) >= A->y0 - Ln->y1 && LineWidth(A) >= Ln->x0 - A->x1;
    }
    if (taken) return i;
    const int tt = LastTitleWordOfLine(ctx, i);
    if (tt < 0) return -1;
    at->T = tt;
    at->L = i;
    at->d = WordSize(ctx, at->T);
    --i;
  }
  return -1;
}

// Note 1: the line below the anchor's line when it may hold the name, or -1.
int NameLineBelow(const RecognizerContext* ctx, const TitleAnchor& at) {
  const int nl = ctx->textLineCount < kTextLineSlots ? ctx->textLineCount : kTextLineSlots;
  if (at.L + 1 >= nl) return -1;
  const TextLine* B = ctx->textLines[at.L + 1];
  const TextLine* Ln = ctx->textLines[at.L];
  const TextWord* tw = BlockWord(ctx, at.T);
  const bool bWide = LineWidth(B) > LineHeight(B);
  const bool shapeOk = (Height(tw) >= Width(tw) || bWide) && !(Height(tw) > Width(tw) && bWide);
  const int lmx = (Ln->x0 + Ln->x1) / 2, lmy = (Ln->y0 + Ln->y1) / 2;
  const bool contains = (B->x0 <= lmx && lmx <= B->x1) || (B->y0 <= lmy && lmy <= B->y1);
  const bool heightOk = LineHeight(B) >= Ln->y0 - B->y1 || LineHeight(Ln) / 2 >= Ln->y0 - B->y1;
  const bool refused = LineWidth(B) < B->x0 - Ln->x1;
  return shapeOk && contains && heightOk && !refused ? at.L + 1 : -1;
}

// The name candidate among the title line's words (narrower than o), or -1:
// its first word when larger than the title or set apart, else its largest.
int NameInTitleLine(const RecognizerContext* ctx, const TitleAnchor& at, int o) {
  if (LineWordCount(ctx, at.L) < 2) return -1;
  const int F = FirstWordOfLine(ctx, at.L);
  const int d = at.d;
  const TextWord* fw = BlockWord(ctx, F);
  const TextWord* w2 = BlockWord(ctx, F + 1);
  if (WordHint(ctx, F) == kHintUndecided && (WordSize(ctx, F) > d * 5 / 4 || fw->y0 - w2->y1 > d / 2) &&
      Width(fw) < o && LooksLikeNameWord(ctx, F)) {
    return F;
  }
  const int G = LargestWordOfLine(ctx, at.L);
  const TextWord* gw = BlockWord(ctx, G);
  const bool excluded = WordHint(ctx, G) != kHintUndecided || Width(gw) >= o ||
                        (ctx->blockHasCjk == 0 && BlockWord(ctx, at.T)->y0 >= gw->y1 && d * 5 / 4 >= WordSize(ctx, G));
  if (!excluded && LooksLikeNameWord(ctx, G)) return G;
  if (WordHint(ctx, F) == kHintUndecided && LooksLikeNameWord(ctx, F) && Width(fw) < o) return F;
  return -1;
}

// The name candidate of neighbouring line li (-1 for none): its largest word,
// at least the title's size d, when its first word is undecided and narrower
// than o.
int NameInNeighbourLine(const RecognizerContext* ctx, int li, int d, int o) {
  if (li < 0) return -1;
  const int f = FirstWordOfLine(ctx, li);
  if (f < 0 || WordHint(ctx, f) != kHintUndecided || Width(BlockWord(ctx, f)) >= o) return -1;
  const int G = LargestWordOfLine(ctx, li);
  if (G >= 0 && WordSize(ctx, G) >= d && LooksLikeNameWord(ctx, G)) return G;
  return -1;
}

// Note 3: the name among the title line's candidate c and the neighbouring
// lines' a (above) and b (below); -1 for none.
int ChooseNameNearTitle(const RecognizerContext* ctx, const TitleAnchor& at, int c, int a, int b) {
  auto size = [&](int k) { return WordSize(ctx, k); };
  auto shortCjk = [&](int k) { return ShortChinese(ctx, k); };
  if (c < 0) {
    if (a < 0 || b < 0) return a >= 0 ? a : b;
    if (!shortCjk(a)) return (!shortCjk(b) && size(a) > size(b)) ? a : b;
    return (shortCjk(b) && size(b) > size(a)) ? b : a;
  }
  const bool beaten = (a >= 0 && size(a) > size(c)) || (b >= 0 && size(b) > size(c));
  if (!beaten) return c;
  const bool gapCond = WordIsCjk(ctx, c) || !FirstGapDominates(ctx, at.L);
  const bool sizeCond = size(c) < at.d * 9 / 8 || c > at.T;
  if (!gapCond || !sizeCond) return c;
  if (shortCjk(c)) {
    if (a >= 0 && shortCjk(a) && size(a) > size(c)) return a;
    if (b >= 0 && shortCjk(b) && size(b) > size(c)) return b;
    return c;
  }
  if (a < 0 || !shortCjk(a)) {
    if (a >= 0 && (b < 0 || !shortCjk(b))) return (b >= 0 && size(b) > size(a)) ? b : a;
    return b;
  }
  return (b >= 0 && shortCjk(b) && size(b) > size(a)) ? b : a;
}

}  // namespace

/*
 * FindNameNearTitle
 *   ctx   context
 * Returns 1 when a name was filled, else 0.
 * Notes:
 *   1. The last title word of the card anchors the search: a name stands in
 *      the title's line, or in the line next to it, usually in larger print.
 *   2. A title word in a neighbouring line that does not fit becomes the new
 *      anchor, so stacked title lines are walked through.
 *   3. A short Chinese name (two or three characters) beats a longer word of
 *      similar size, and a larger word beats a smaller one.
 */
int FindNameNearTitle(RecognizerContext* ctx) {
  TitleAnchor at = LastTitleWord(ctx);
  if (at.T < 0) return 0;
  const int n = BlockWordCount(ctx);
  const int o = RegionWidth(ctx) * 3 / 4;
  int above = -1, below = -1;
  bool onlyOwnLine = false;
  if (at.T + 1 < n && LineOfWord(ctx, at.T + 1) == at.L && WordHint(ctx, at.T + 1) == kHintUndecided) {
    const TextWord* tw = BlockWord(ctx, at.T);
    const TextWord* nx = BlockWord(ctx, at.T + 1);
    if (nx->x0 > tw->x1 && nx->y1 > tw->y0) onlyOwnLine = true;
  }
  if (!onlyOwnLine) {
    above = NameLineAbove(ctx, &at);
    below = NameLineBelow(ctx, at);
  }
  const int first = FirstWordOfLine(ctx, at.L);
  const int wc = LineWordCount(ctx, at.L);
  const int c = NameInTitleLine(ctx, at, o);
  const int a = NameInNeighbourLine(ctx, above, at.d, o);
  const int b = NameInNeighbourLine(ctx, below, at.d, o);
  const int choice = ChooseNameNearTitle(ctx, at, c, a, b);
  if (choice < 0) return 0;

  ctx->lineTable.curLine = choice;
  FillNameSlots(ctx);
  for (int k = first; k < first + wc; ++k) {
    if (WordHint(ctx, k) != kHintUndecided) continue;
    if (IsCompanyWord(ctx, k)) {
      AddCompanySlotsOfLine(ctx, at.L, first);
    } else {
      AddTitleSlot(ctx, k, 1);
    }
  }
  return 1;
}

/*
 * FindNameCandidatesBySize
 *   ctx     context
 *   list    receives up to 8 word indices
 *   count   receives their number (1 after narrowing several down)
 * Notes:
 *   1. On a Chinese card the name is the word printed larger than its
 *      neighbours, or a word of two or three Chinese characters.
 *   2. Nine or more candidates mean the sizes say nothing: none is returned.
 */
void FindNameCandidatesBySize(RecognizerContext* ctx, int* list, int* count) {
  *count = 0;
  const int n = BlockWordCount(ctx);
  int cands = 0, largest = -1;
  auto nonSpaceUnits = [&](int k) {
    int u = 0;
    for (int p = WordStart(ctx, k); p < WordEnd(ctx, k); ++p) {
      if (ctx->blockText[p] > 32) ++u;
    }
    return u;
  };
  auto allChineseShort = [&](int k) {
    int u = 0;
    for (int p = WordStart(ctx, k); p < WordEnd(ctx, k); ++p) {
      const uint16_t c = ctx->blockText[p];
      if (c <= 32) continue;
      if (!IsCjkUnit(c)) return false;
      ++u;
    }
    return u == 2 || u == 3;
  };
  auto larger = [&](int k, int num, int den) {
    const int s = WordSize(ctx, k);
    return (k > 0 && s > WordSize(ctx, k - 1) * num / den) || (k + 1 < n && s > WordSize(ctx, k + 1) * num / den);
  };
  for (int k = 0; k < n; ++k) {
    if (WordHint(ctx, k) != kHintUndecided || !WordIsCjk(ctx, k)) continue;
    const bool big = larger(k, 5, 4);
    if (big && (largest < 0 || WordSize(ctx, k) > WordSize(ctx, largest))) largest = k;
    if (big || allChineseShort(k)) {
      if (cands == 8) return;
      list[cands++] = k;
    }
  }
  if (cands == 0) {
    for (int k = 0; k < n && cands < 8; ++k) {
      if (WordHint(ctx, k) != kHintUndecided || !WordIsCjk(ctx, k)) continue;
      if (larger(k, 9, 8)) {
        if (largest < 0 || WordSize(ctx, k) > WordSize(ctx, largest)) largest = k;
        list[cands++] = k;
      }
    }
  }
  if (cands < 2) {
    *count = cands;
    return;
  }
  auto pick = [&](auto accept) {
    int taken[4];
    int m = 0;
    for (int i = 0; i < cands && m < 4; ++i) {
      if (nonSpaceUnits(list[i]) > 7) continue;
      if (accept(list[i])) taken[m++] = list[i];
    }
    if (m == 0) return -1;
    int best = taken[0];
    for (int i = 1; i < m; ++i) {
      if (WordSize(ctx, taken[i]) > WordSize(ctx, taken[0]) * 5 / 4) best = taken[i];
    }
    return best;
  };
  int chosen = pick([&](int k) {
    const int c = CountCjkChars(ctx, k);
    return c == 2 || c == 3;
  });
  if (chosen < 0) chosen = pick([&](int k) { return nonSpaceUnits(k) <= 5; });
  if (chosen < 0) chosen = largest;
  if (chosen < 0) return;
  list[0] = chosen;
  *count = 1;
}

/*
 * FillNameAfterDoctorTitle
 *   ctx    context
 *   line   a line whose first word begins with "Dr"
 * Notes:
 *   1. "Dr. Jane Doe" read as one word of three pieces is the name itself;
 *      a shorter "Dr" word is followed by the name in the next word.
 */
void FillNameAfterDoctorTitle(RecognizerContext* ctx, int line) {
  const int W = FirstWordOfLine(ctx, line);
  if (W < 0) return;
  const TextWord* tw = BlockWord(ctx, W);
  const bool single = LineWordCount(ctx, line) == 1;
  const int nl = ctx->textLineCount < kTextLineSlots ? ctx->textLineCount : kTextLineSlots;
  int name = W;
  if (tw->pieceCount < 4) {
    if (single && tw->pieceCount == 3) {
      name = W;
    } else if (single && line == nl - 1) {
      return;
    } else {
      name = W + 1;
    }
  }
  if (name >= BlockWordCount(ctx)) return;
  ctx->lineTable.curLine = name;
  FillNameSlots(ctx);
}

/*
 * FindNameFallback
 *   ctx   context
 * Returns 1 when a name was filled, else 0.
 * Notes:
 *   1. A Chinese card takes the one word that stands out by size.
 *   2. Otherwise Latin lines that look like names are marked: a degree after
 *      the name settles it at once; one marked line is the name when it is not
 *      smaller than what follows; among several, the larger and higher one.
 */
int FindNameFallback(RecognizerContext* ctx) {
  const int n = BlockWordCount(ctx);
  if (ctx->blockHasCjk != 0) {
    int list[8];
    int count = 0;
    FindNameCandidatesBySize(ctx, list, &count);
    if (count != 1) return 0;
    ctx->lineTable.curLine = list[0];
    FillNameSlots(ctx);
    return 1;
  }
  const int nl = ctx->textLineCount < kTextLineSlots ? ctx->textLineCount : kTextLineSlots;
  bool marked[kTextLineSlots] = {};
  int markedCount = 0, lastMarked = -1;
  for (int l = 0; l < nl; ++l) {
    const int W = FirstWordOfLine(ctx, l);
    if (W < 0 || WordHint(ctx, W) != kHintUndecided || WordIsCjk(ctx, W)) continue;
    const int s = WordStart(ctx, W), e = WordEnd(ctx, W);
    const uint16_t* t = ctx->blockText;
    if (e - s >= 3 && t[s] == 'D' && t[s + 1] == 'r' && (t[s + 2] == ' ' || t[s + 2] == ',' || t[s + 2] == '.')) {
      FillNameAfterDoctorTitle(ctx, l);
      return 1;
    }
    int letters = 0;
    for (int p = s; p < e; ++p) {
      const uint16_t c = t[p];
      if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c >= 0x100) ++letters;
    }
    if (letters < 4 || letters > 30) continue;
    ctx->lineTable.curLine = W;
    int D = 0;
    for (int a = s; a < e - 2; ++a) {
      if (IsDegreeSuffixAt(ctx, a)) {
        D = a;
        break;
      }
    }
    if (LineWordCount(ctx, l) >= 2 && IsDegreeSuffixAt(ctx, WordStart(ctx, W + 1))) D = WordStart(ctx, W + 1);
    const bool cutAtDegree = D >= 1 && D >= (s + e) / 2 - 3;
    const int looks = cutAtDegree ? LooksLikeNameRange(ctx, s, D) : LooksLikeNameWord(ctx, W);
    if (looks && (Width(BlockWord(ctx, W)) < RegionWidth(ctx) * 3 / 4 || RegionHeight(ctx) > RegionWidth(ctx))) {
      if (D >= 1) {
        ctx->lineTable.curLine = W;
        FillNameSlots(ctx);
        return 1;
      }
      marked[l] = true;
      ++markedCount;
      lastMarked = l;
    }
  }
  if (markedCount == 1) {
    const int W = FirstWordOfLine(ctx, lastMarked);
    ctx->lineTable.curLine = W;
    if (W + 1 >= n || WordSize(ctx, W) >= WordSize(ctx, W + 1)) {
      FillNameSlots(ctx);
      return 1;
    }
  }
  int cand[2];
  int candCount = 0;
  for (int l = 0; l < nl && candCount < 2; ++l) {
    if (!marked[l]) continue;
    const int W = FirstWordOfLine(ctx, l);
    const int wc = LineWordCount(ctx, l);
    bool ok = false;
    if (wc >= 2) {
      ok = true;
      for (int k = W + 1; k < W + wc; ++k) {
        if (WordSize(ctx, W) < WordSize(ctx, k)) ok = false;
      }
    } else if (l != nl - 1 && W + 1 < n) {
      ok = WordSize(ctx, W) >= WordSize(ctx, W + 1) * 9 / 8;
    }
    if (ok) cand[candCount++] = W;
  }
  if (candCount > 0) {
    int chosen = cand[0];
    if (candCount == 2) {
      const int A = cand[0], B = cand[1];
      const TextWord* aw = BlockWord(ctx, A);
      const TextWord* bw = BlockWord(ctx, B);
      const bool aSingle = LineWordCount(ctx, LineOfWord(ctx, A)) == 1;
      const bool bSeveral = LineWordCount(ctx, LineOfWord(ctx, B)) >= 2;
      const bool first = aw->y0 < bw->y1 || WordSize(ctx, A) < WordSize(ctx, B) * 3 / 2 ||
                         (aSingle && bSeveral && aw->y0 - bw->y1 > Height(aw));
      const bool second = (aw->x0 > bw->x1 && A == 0) || aw->x0 > (bw->x0 + bw->x1) / 2 ||
                          WordSize(ctx, B) >= WordSize(ctx, A) * 9 / 8;
      if (first && second) chosen = B;
    }
    ctx->lineTable.curLine = chosen;
    FillNameSlots(ctx);
    return 1;
  }
  int pickA = -1, pickB = -1;
  for (int l = 0; l + 1 < nl; ++l) {
    if (!marked[l] || LineWordCount(ctx, l) != 1) continue;
    const int W = FirstWordOfLine(ctx, l);
    if (W + 1 >= n) continue;
    const int gap = ctx->textLines[l + 1]->y0 - ctx->textLines[l]->y1;
    if (WordSize(ctx, W) >= WordSize(ctx, W + 1) && gap < WordSize(ctx, W) * 2 / 3) pickA = W;
    if (WordSize(ctx, W) > WordSize(ctx, W + 1)) pickB = W;
  }
  const int chosen = pickA >= 0 ? pickA : pickB;
  if (chosen < 0) return 0;
  ctx->lineTable.curLine = chosen;
  FillNameSlots(ctx);
  return 1;
}

}  // namespace engine
