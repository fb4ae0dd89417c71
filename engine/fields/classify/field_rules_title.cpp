// Job titles of the first-step classification.
//
//   Word tests
//     int   IsTitleWord(), IsCjkTitleWord(), IsLatinTitleWord()
//   Slots
//     int   AddTitleSlot(), AddTitleSlotRange(), ClassifyTitleWords()
//     void  AddTitleSlotsOfLine(), FindTitleNearName()
//     int   FindTitleLineNearName()

#include <cstring>

#include "engine/fields/classify/block_words.h"
#include "engine/fields/classify/field_rules.h"
#include "engine/fields/classify/latin_tokens.h"
#include "engine/recognition/char_model.h"
#include "engine/recognition/surnames.h"
#include "engine/recognition/text_helpers.h"

namespace engine {

namespace {

// Extra conditions of some title words, by their index in the table.
bool TitleEntryHolds(int index, const uint8_t* tok, int n) {
  const uint8_t last = tok[n - 1];
  const uint8_t secondLast = n >= 2 ? tok[n - 2] : 0;
  switch (index) {
    case 13:
    case 14:
      return last == 't';
    case 15:
      return n >= 8;
    case 40:
      return n >= 10;
    case 12:
      return n >= 9;
    case 0: case 1: case 3: case 4: case 7: case 9: case 19: case 20: case 21: case 22:
    case 23: case 24: case 35: case 36: case 41: case 44:
      return last == 'a' || last == 'r' || secondLast == 'e' || secondLast == 'o';
    case 6:
      return n >= 9 && (last == 'r' || secondLast == 'o');
    case 109:
      return secondLast == 'u';
    default:
      return true;
  }
}

}  // namespace

/*
 * IsLatinTitleWord
 *   ctx   context
 *   w     word index
 * Returns 1 when a token of the word is (nearly) a job-title word.
 * Notes:
 *   1. A token is tried against an entry only when their first letters agree
 *      or the entry's second letter is among the token's first three, which
 *      keeps unrelated short words apart.
 *   2. Near matches of some entries must also end the way the real word
 *      ends ("-er", "-or", "-ist", ...): a one-letter misreading of those is
 *      common, an unrelated word of the same length is not.
 */
int IsLatinTitleWord(const RecognizerContext* ctx, int w) {
  LatinTokens tokens;
  SplitLatinTokens(ctx->blockText, WordStart(ctx, w), WordEnd(ctx, w), &tokens);
  const FieldKeywords& k = ctx->fieldKeywords;
  const int size = WordSize(ctx, w);
  for (int i = 0; i < tokens.count; ++i) {
    const uint8_t* tok = tokens.bytes[i];
    const int n = tokens.length[i];
    for (int e = 0; e < k.latinTitleWordCount; ++e) {
      const uint8_t* entry = k.latinTitleWords[e];
      const int m = static_cast<int>(strnlen(reinterpret_cast<const char*>(entry), kKeywordSlotBytes));
      if (m == 0) continue;
      const uint8_t t2 = n >= 3 ? tok[2] : 0;
      if (!(tok[0] == entry[0] || entry[1] == tok[0] || entry[1] == tok[1] || entry[1] == t2)) continue;
      EditDistanceResult ed{};
      EditDistance(tok, n, entry, m, &ed);
      const int D = ed.distance;
      const bool close = (D < (n + 3) / 4 && D < (m + 3) / 4) || (size < 37 && D < n / 2 && D < m / 2);
      if (close && TitleEntryHolds(e, tok, n)) return 1;
    }
  }
  return 0;
}

/*
 * IsCjkTitleWord
 *   ctx          context (variant map)
 *   start, end   block-text range of a Chinese word
 * Returns 1 when the word ends like a job title.
 * Notes:
 *   1. Titles end the word (销售经理, 市场部经理), so only the last three
 *      characters X, Y, Z are compared, in their preferred variant forms.
 *   2. 员, 官, 师 and 长 make a title after the first or second character of
 *      an entry (业务员, 部长); a word ending in 部 with more characters before
 *      names a department head's title only when the word is short.
 */
int IsCjkTitleWord(RecognizerContext* ctx, int start, int end) {
  const uint16_t* t = ctx->blockText;
  uint16_t xyz[3] = {0, 0, 0};  // Z, Y, X
  int pos[3] = {-1, -1, -1};
  int found = 0;
  for (int p = end - 1; p >= start && found < 3; --p) {
    if (!IsCjkUnit(t[p])) continue;
    xyz[found] = MapCharVariant(ctx->charModelRef, t[p]);
    pos[found] = p;
    ++found;
  }
  const uint16_t Z = xyz[0], Y = xyz[1], X = xyz[2];
  const FieldKeywords& k = ctx->fieldKeywords;
  for (int i = 0; i < k.cjkTitleWordCount; ++i) {
    const uint16_t e0 = k.cjkTitleWords[i][0], e1 = k.cjkTitleWords[i][1], e2 = k.cjkTitleWords[i][2];
    const bool lead = X == e0 || Y == e1;
    if (lead && (Z == u'员' || Z == u'官' || Z == u'师' || Z == u'长')) return 1;
    if (Y == e0 && Z == e1) return 1;
    if (lead && Z == e2) return 1;
  }
  if (X != 0 && Z == u'部' && pos[2] < start + 6) return 1;
  return 0;
}

/*
 * IsTitleWord
 *   ctx   context
 *   w     word index
 * Returns 1 when the word is a job title.
 * Notes:
 *   1. "Sales Ltd" would match "sales": a Latin word holding Ltd or Inc names
 *      a company instead and is never a title (the misread letters are set
 *      right in the block text on the way).
 */
int IsTitleWord(RecognizerContext* ctx, int w) {
  const int s = WordStart(ctx, w), e = WordEnd(ctx, w);
  if (e - s < 3) return 0;
  if (WordIsCjk(ctx, w)) return IsCjkTitleWord(ctx, s, e);
  if (HoldsCompanySuffix(ctx, s, e - 3)) return 0;
  return IsLatinTitleWord(ctx, w);
}

/*
 * AddTitleSlotRange
 *   ctx           context
 *   w             word index
 *   start, end    block-text range to copy (its last unit left out)
 *   addressTest   1: a text with house numbers becomes an address instead
 * Returns 1 when a title slot was written.
 * Notes:
 *   1. Digits 0 and 1 are not counted: they are often misread letters.
 */
int AddTitleSlotRange(RecognizerContext* ctx, int w, int start, int end, int addressTest) {
  RecognitionResult* r = ctx->result;
  if (r->count > kResultSlots - 1) return 0;
  const int slot = r->count;
  const int units = CopyTextToSlot(ctx, start, end - 1, WordIsCjk(ctx, w), slot);
  int digits = 0, cjk = 0;
  for (int i = 0; i < units; ++i) {
    const uint16_t c = r->text[slot][i];
    if (c >= '2' && c <= '9') ++digits;
    if (IsCjkUnit(c)) ++cjk;
  }
  SetWordHint(ctx, w, kHintTitle);
  if (addressTest && (digits > 1 || (digits == 1 && (cjk > 4 || units > 20)))) {
    SetWordHint(ctx, w, kHintAddress);
    ClearSlot(r, slot);
    return 0;
  }
  SetSlotRectFromWord(ctx, slot, w);
  r->FieldCode[slot] = kHintTitle;
  r->count = slot + 1;
  return 1;
}

int AddTitleSlot(RecognizerContext* ctx, int w, int addressTest) {
  if (ctx->result->count > kResultSlots - 1 || WordHint(ctx, w) != kHintUndecided) return 0;
  return AddTitleSlotRange(ctx, w, WordStart(ctx, w), WordEnd(ctx, w), addressTest);
}

/*
 * ClassifyTitleWords
 *   ctx     context
 *   named   in: a name is known; out: set when a title word gave the name
 * Returns 1 when a title slot was written.
 * Notes:
 *   1. A large Chinese word ending in 博士 is a name with its degree.
 *   2. A Chinese word that begins with a surname and two or three single
 *      characters before a longer piece holds a name and its title
 *      (王 明 销售经理): it is cut between them.
 *   3. On a short Chinese line the words beside a title, in about its size,
 *      are parts of the same title.
 */
int ClassifyTitleWords(RecognizerContext* ctx, int* named) {
  int wrote = 0;
  const int nl = ctx->textLineCount < kTextLineSlots ? ctx->textLineCount : kTextLineSlots;
  for (int l = 0; l < nl; ++l) {
    const int first = FirstWordOfLine(ctx, l);
    if (first < 0) continue;
    const int h0 = WordHint(ctx, first);
    if (h0 != kHintName && h0 != kHintTitle && h0 != kHintUndecided) continue;
    const int wc = LineWords(ctx, l);
    for (int w = first; w < first + wc; ++w) {
      const int hint = WordHint(ctx, w);
      if (!(hint == kHintTitle || (hint == kHintUndecided && IsTitleWord(ctx, w)))) continue;
      const int s = WordStart(ctx, w), e = WordEnd(ctx, w);
      const uint16_t* t = ctx->blockText;
      if (!*named && WordIsCjk(ctx, w) && e - s > 5) {
        int p = e - 1;
        while (p > s && t[p] <= 32) --p;
        bool doctor = false;
        if (t[p] == u'士') {
          int q = p - 1;
          if (q > s && t[q] == ' ') --q;
          doctor = q >= s && t[q] == u'博';
        }
        if (WordSize(ctx, w) > 48 && doctor) {
          ctx->lineTable.curLine = w;
          FillNameSlots(ctx);
          *named = 1;
          continue;
        }
        const TextWord* tw = BlockWord(ctx, w);
        if (IsSurnameChar(t[s], nullptr) == 1 && tw->pieceCount > 2) {
          auto pieceLen = [&](int i) { return tw->pieces[i] != nullptr ? tw->pieces[i]->charCount : 0; };
          int cut = -1;
          if (pieceLen(0) == 1 && pieceLen(1) == 1 && pieceLen(2) >= 2) {
            cut = s + 3;
          } else if (tw->pieceCount > 3 && pieceLen(0) == 1 && pieceLen(1) == 1 && pieceLen(2) == 1 &&
                     pieceLen(3) >= 2) {
            cut = s + 5;
          }
          if (cut >= 0 && cut < e) {
            ctx->lineTable.curLine = w;
            FillNameSlotsRange(ctx, w, s, cut);
            *named = 1;
            if (AddTitleSlotRange(ctx, w, cut, e, 0)) wrote = 1;
            continue;
          }
        }
      }
      const int became = AddTitleSlot(ctx, w, 1);
      if (became) wrote = 1;
      if (became && wc <= 4 && WordIsCjk(ctx, w)) {
        const int ts = WordSize(ctx, w);
        const int limit = *named ? ts * 5 / 4 : ts * 17 / 16;
        for (int o = first; o < first + wc; ++o) {
          if (o == w || WordHint(ctx, o) != kHintUndecided || !WordIsCjk(ctx, o)) continue;
          if (WordSize(ctx, o) <= limit && AddTitleSlot(ctx, o, 0)) wrote = 1;
        }
      }
    }
  }
  return wrote;
}

void AddTitleSlotsOfLine(RecognizerContext* ctx, int line, int firstWord) {
  const int wc = LineWords(ctx, line);
  for (int w = firstWord; w < firstWord + wc; ++w) {
    if (WordHint(ctx, w) == kHintUndecided) AddTitleSlot(ctx, w, 1);
  }
}

/*
 * FindTitleLineNearName
 *   ctx         context
 *   nameLine    the line of the name word (curLine)
 *   firstWord   receives the chosen line's first word
 * Returns the line to take titles from, or -1.
 * Notes:
 *   1. A title stands beside the name (level with it) or right before or
 *      after it, in print no larger than the name; a line that holds numbers
 *      is contact data, not a title.
 */
int FindTitleLineNearName(RecognizerContext* ctx, int nameLine, int* firstWord) {
  const int nl = ctx->textLineCount < kTextLineSlots ? ctx->textLineCount : kTextLineSlots;
  if (nameLine < 0 || nameLine >= nl) return -1;
  if (LineWords(ctx, nameLine) >= 2) {
    *firstWord = FirstWordOfLine(ctx, nameLine);
    return nameLine;
  }
  const int w = ctx->lineTable.curLine;
  const int s = (w >= 0 && w < BlockWordCount(ctx)) ? WordSize(ctx, w) : 0;
  const TextLine* N = ctx->textLines[nameLine];
  const bool nWide = N->x1 - N->x0 > N->y1 - N->y0;
  int after = -1, before = -1, level = -1;
  int afterGap = 0, beforeGap = 0;
  for (int l = 0; l < nl; ++l) {
    if (l == nameLine) continue;
    const int f = FirstWordOfLine(ctx, l);
    if (f < 0 || WordSize(ctx, f) > s) continue;
    if (WordHint(ctx, f) == kHintTitle) {
      *firstWord = f;
      return l;
    }
    if (WordHint(ctx, f) != kHintUndecided) continue;
    const TextLine* R = ctx->textLines[l];
    if ((R->x1 - R->x0 > R->y1 - R->y0) != nWide) continue;
    // Along: the reading direction's cross axis (rows for horizontal text).
    const int r0 = nWide ? R->y0 : R->x0, r1 = nWide ? R->y1 : R->x1;
    const int n0 = nWide ? N->y0 : N->x0, n1 = nWide ? N->y1 : N->x1;
    const int c0 = nWide ? R->x0 : R->y0, c1 = nWide ? R->x1 : R->y1;
    const int m0 = nWide ? N->x0 : N->y0, m1 = nWide ? N->x1 : N->y1;
    const bool overlaps = c0 <= m1 && c1 >= m0;
    if (r0 > n1 && overlaps && (after < 0 || r0 - n1 < afterGap)) {
      after = l;
      afterGap = r0 - n1;
    }
    if (r1 < n0 && overlaps && (before < 0 || n0 - r1 < beforeGap)) {
      before = l;
      beforeGap = n0 - r1;
    }
    const int mid = (r0 + r1) / 2;
    if (mid > n0 && mid < n1 && (r1 - r0) * 2 < (n1 - n0) * 3) level = l;
  }
  auto holdsNumbers = [&](int l) {
    const int f = FirstWordOfLine(ctx, l);
    for (int k = f; k < f + LineWords(ctx, l); ++k) {
      const int h = WordHint(ctx, k);
      if ((h >= 3 && h <= 6) || h == 12) return true;
    }
    return false;
  };
  int chosen = -1;
  if (level >= 0) {
    chosen = level;
  } else if (before >= 0 && !holdsNumbers(before)) {
    chosen = before;
  } else if (after >= 0 && !holdsNumbers(after)) {
    chosen = after;
  }
  if (chosen >= 0) *firstWord = FirstWordOfLine(ctx, chosen);
  return chosen;
}

void FindTitleNearName(RecognizerContext* ctx) {
  const int w = ctx->lineTable.curLine;
  const int line = LineOfWord(ctx, w);
  if (line < 0) return;
  int first = -1;
  const int found = FindTitleLineNearName(ctx, line, &first);
  if (found >= 0 && first >= 0) AddTitleSlotsOfLine(ctx, found, first);
}

}  // namespace engine
