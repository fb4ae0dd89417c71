// Latin character corrections in the line entries of a block.
//
//   Entries
//     void  CorrectLatinEntry()
//     void  FixSlashAndCross()
//   Cells
//     int   ReadLoneBracketsAsLetters()
//     void  FixSeparatorPunct()
//     void  MergeLetterFragments()
//     void  DigitsToLettersInWord()
//     void  FixLettersByHeight()
//   E-mail and web texts
//     bool  OpensWithTouchingWebPrefix()
//     void  RebuildMailWebText()
//     void  ShiftPiecesAfterInsert()
//
// Latin entries on a card mix words, digits and punctuation: names, titles,
// phone numbers, e-mail and web addresses. Each piece of an entry is judged a
// word or a number from its confident cells, and its letters, digits and
// marks are corrected to match.

#include "engine/recognition/latin_line_fix.h"

#include <cstdint>
#include <cstdlib>
#include <initializer_list>

#include "engine/core/text_vocabulary.h"
#include "engine/image/box_lookup.h"
#include "engine/recognition/broken_stem_join.h"
#include "engine/recognition/cell_readers.h"
#include "engine/recognition/latin_word_fix.h"
#include "engine/recognition/line_table.h"
#include "engine/recognition/look_alikes.h"
#include "engine/recognition/mail_web_address.h"
#include "engine/recognition/phone_numbers.h"
#include "engine/recognition/text_helpers.h"

namespace engine {

namespace {

constexpr int kRuleConfidence = 100;

bool IsDigit19(uint16_t c) { return c >= '1' && c <= '9'; }
int Height(const CharCell& c) { return c.y1 - c.y0; }
int Width(const CharCell& c) { return c.x1 - c.x0; }

void Write(CharCell& c, uint16_t code, int confidence = kRuleConfidence) {
  c.code[0] = code;
  c.confidence = static_cast<uint16_t>(confidence);
}
// A cell joined into its neighbour: a space of no width and confidence 0.
void Empty(CharCell& c, int16_t at) {
  c.code[0] = ' ';
  c.confidence = 0;
  c.x0 = at;
  c.x1 = at;
}
void Span(CharCell& c, const CharCell& other) {
  if (other.x0 < c.x0) c.x0 = other.x0;
  if (other.x1 > c.x1) c.x1 = other.x1;
  if (other.y0 < c.y0) c.y0 = other.y0;
  if (other.y1 > c.y1) c.y1 = other.y1;
}

// Takes the first candidate 1 .. count - 1 that passes test; count becomes 1.
template <typename Test>
bool TakeCandidate(CharCell& c, Test test) {
  const int n = c.count < kCellCandidates ? c.count : kCellCandidates;
  for (int k = 1; k < n; ++k) {
    if (c.code[k] != 0 && test(c.code[k])) {
      c.code[0] = c.code[k];
      c.count = 1;
      return true;
    }
  }
  return false;
}

bool Touching(const CharCell& left, const CharCell& right) { return right.x0 <= left.x1; }
bool SameBottom(const CharCell& a, const CharCell& b) { return std::abs(a.y1 - b.y1) <= 1; }

// Cells of the entry's pieces, counted from first.
struct Span2 {
  int start;
  int n;
};
int EntryPieces(const RecognizerContext* context, const TextWord* word, int first, Span2* out) {
  int k = 0, at = first;
  for (int p = 0; p < word->pieceCount && p < kPiecesPerWord; ++p) {
    int n = word->pieces[p]->charCount;
    if (at + n > context->cellCount) n = context->cellCount - at;
    if (n < 0) n = 0;
    out[k++] = {at, n};
    at += word->pieces[p]->charCount;
  }
  return k;
}

// Opens a cell at index q (a copy of cell q - 1) and keeps the pieces and the
// entry end in step. Returns false when the table is full.
bool InsertAt(RecognizerContext* context, int q, int* end) {
  if (q <= 0 || InsertCharCell(context, q - 1) < 0) return false;
  ShiftPiecesAfterInsert(context, q, 1);
  ++*end;
  return true;
}

// Writes text over cells from, replacing cells from .. to - 1 (to exclusive):
// missing cells are inserted before to, surplus cells are deleted.
// Returns the index after the written text.
int Rewrite(RecognizerContext* context, int from, int to, const char* text, int* end) {
  int n = 0;
  while (text[n] != 0) ++n;
  while (to - from < n) {
    if (!InsertAt(context, to, end)) break;
    ++to;
  }
  CharCell* cells = context->cells;
  for (int k = 0; k < n && from + k < to; ++k) {
    Write(cells[from + k], static_cast<uint8_t>(text[k]));
    cells[from + k].count = 1;
  }
  for (int k = from + n; k < to; ++k) {
    cells[k].code[0] = 0;
    cells[k].confidence = 0;
  }
  return to;
}

// The median of v[0 .. n - 1] (n >= 1); v is sorted in place.
int MedianOf(int* v, int n) {
  for (int i = 1; i < n; ++i) {
    const int x = v[i];
    int j = i;
    for (; j > 0 && v[j - 1] > x; --j) v[j] = v[j - 1];
    v[j] = x;
  }
  return v[n / 2];
}

// True when a row of cell c between rows from and to (exclusive) holds no
// ink of the block image across the cell's inner columns, with ink above
// it: the gap under the dot of an i.
bool HasGapUnderDot(RecognizerContext* context, const CharCell& c, int from, int to) {
  if (FindBlockOfCell(context, &c) != 1 || context->curBlockImage == nullptr) return false;
  auto inkInRow = [&](int y) {
    const int by = y - context->curBlockY0;
    if (by < 0 || by >= context->curBlockHeight) return false;
    for (int x = c.x0 + 1; x < c.x1; ++x) {
      const int bx = x - context->curBlockX0;
      if (bx < 0 || bx >= context->curBlockWidth) continue;
      if (context->curBlockImage[static_cast<long>(by) * context->curBlockWidth + bx] == 0) return true;
    }
    return false;
  };
  bool inkAbove = false;
  for (int y = to - 1; y > from; --y) {
    if (inkInRow(y)) {
      inkAbove = true;
    } else if (inkAbove) {
      return true;
    }
  }
  return false;
}

// The full stop closing a web value's prefix first .. dot - 1 that is the
// three w of "www" misread as other letters, or -1: the prefix, before the
// first full stop within eight cells, deleted ones not counted (or a colon:
// the stop read together with the last w's edge; past eight cells with the
// deleted ones, no blank in it), holds a w or v among the readings of two of its
// cells (a word such as "news" or "wave" holds one), a host with a full
// stop of its own follows ("wave.com" is a whole host), and the prefix stays
// within the x-height band of the value's small letters (no ascender or
// descender: no letter of www has one) and is three to five and a half
// x-heights wide, three letters as wide as w (a w is one and a quarter to
// one and three quarters of the x-height); letters after the full stop are
// needed to measure the band.
int TouchingWebPrefix(const CharCell* cells, int first, int end) {
  int dot = -1;
  int live = 0;  // cells deleted in place (code 0) are not counted
  for (int k = first; k < end && live <= 8; ++k) {
    if (cells[k].code[0] != 0) ++live;
    if (cells[k].code[0] == '.' || cells[k].code[0] == ':') {
      dot = k;
      break;
    }
  }
  if (dot < first + 2) return -1;
  // Beyond eight cells counted with the deleted ones, a blank splits words.
  for (int k = first; k < dot && dot > first + 8; ++k) {
    if (cells[k].code[0] == ' ') return -1;
  }
  constexpr int kSamples = 64;
  int feet[kSamples], tops[kSamples];
  int n = 0;
  for (int k = dot + 1; k < end && n < kSamples; ++k) {
    if (!IsIn(cells[k].code[0], "acemnorsuvwxz") || cells[k].confidence < 50) continue;
    feet[n] = cells[k].y0;
    tops[n] = cells[k].y1;
    ++n;
  }
  if (n < 3) return -1;
  const int base = MedianOf(feet, n), top = MedianOf(tops, n);
  const int xHeight = top - base;
  if (xHeight < 6) return -1;
  int w = 0;
  for (int k = first; k < dot; ++k) {
    const CharCell& c = cells[k];
    if (c.code[0] == 0) continue;
    if (4 * std::abs(c.y0 - base) > xHeight || 4 * std::abs(c.y1 - top) > xHeight) return -1;
    bool v = false;
    for (int j = 0; j < c.count && j < kCellCandidates; ++j) v = v || IsIn(c.code[j], "wWvV");
    w += v ? 1 : 0;
  }
  // A host follows: a name and its domain, another full stop after this one.
  bool host = false;
  for (int k = dot + 2; k < end && !host; ++k) host = cells[k].code[0] == '.';
  const int span = cells[dot - 1].x1 - cells[first].x0;
  if (w < 2 || !host || span < 3 * xHeight || 2 * span > 11 * xHeight) return -1;
  return dot;
}

}  // namespace

/*
 * ReadLoneBracketsAsLetters
 *   context   the recognizer context (cells, blocks)
 *   first     the entry's first cell
 *   end       the cell after the entry
 * Returns the brackets read again as letters.
 * Notes:
 *   1. The thin letters l and i of some faces read as '(' or ')'
 *      (gaomin(iang, she,we)hai). A bracket comes in pairs and reaches
 *      below the line's base; a bracket with no partner in the entry, with
 *      a letter on one side and a letter or an address mark (: @ . - _) on
 *      the other, that stands on the base of the entry's small letters
 *      (within a sixth of the x-height) and rises a quarter of the
 *      x-height above their top, is a letter.
 *   2. It is an i when a row of its cell above the x-height holds no ink
 *      under ink higher up (the dot), else an l. The reading stays weak
 *      (50).
 *   3. The base and top are the medians of the feet and tops of the cells
 *      read as small letters without ascender or descender (a c e m n o r
 *      s u v w x z); at least two are needed.
 */
int ReadLoneBracketsAsLetters(RecognizerContext* context, int first, int end) {
  if (context == nullptr || context->cells == nullptr || first < 0) return 0;
  if (end > context->cellCount) end = context->cellCount;
  CharCell* cells = context->cells;
  constexpr int kSamples = 64;
  int feet[kSamples], tops[kSamples];
  int n = 0, opens = 0, closes = 0;
  for (int k = first; k < end; ++k) {
    const uint16_t code = cells[k].code[0];
    if (code == '(') ++opens;
    if (code == ')') ++closes;
    if (n < kSamples && code != 0 && IsIn(code, "acemnorsuvwxz")) {
      feet[n] = cells[k].y0;
      tops[n] = cells[k].y1;
      ++n;
    }
  }
  if ((opens == 0 && closes == 0) || n < 2) return 0;
  const int base = MedianOf(feet, n);
  const int top = MedianOf(tops, n);
  const int xHeight = top - base;
  if (xHeight < 6) return 0;
  int changed = 0;
  for (int k = first; k < end; ++k) {
    CharCell& c = cells[k];
    const uint16_t code = c.code[0];
    if (code != '(' && code != ')') continue;
    if ((code == '(' && closes > 0) || (code == ')' && opens > 0)) continue;
    int b = k - 1, a = k + 1;
    while (b >= first && cells[b].code[0] == 0) --b;
    while (a < end && cells[a].code[0] == 0) ++a;
    const uint16_t before = b >= first ? cells[b].code[0] : 0;
    const uint16_t after = a < end ? cells[a].code[0] : 0;
    const bool joins = (IsLatinLetter(before) && (IsLatinLetter(after) || IsAddressPunct(after))) ||
                       (IsLatinLetter(after) && IsAddressPunct(before));
    if (!joins) continue;
    const int foot = c.y0 - base;
    if (6 * (foot < 0 ? -foot : foot) > xHeight || 4 * (c.y1 - top) < xHeight) continue;
    const uint16_t read = HasGapUnderDot(context, c, top - 1, c.y1) ? 'i' : 'l';
    c.code[0] = read;
    for (int j = 1; j < kCellCandidates; ++j) c.code[j] = 0;
    c.count = 1;
    c.confidence = 50;
    ++changed;
  }
  return changed;
}

/*
 * FixSeparatorPunct
 *   context    the recognizer context
 *   k          the cell
 *   pieceEnd   whether the cell ends its piece
 * Notes:
 *   1. Two marks in a row are a full stop and a comma ("., ." after ".").
 *   2. A mark standing clear of the baseline of both neighbours is a dash
 *      when it floats at mid-height close before the next cell; otherwise it
 *      is noise and goes, unless it ends its piece.
 */
void FixSeparatorPunct(RecognizerContext* context, int k, bool pieceEnd) {
  if (context == nullptr || context->cells == nullptr || k < 0 || k >= context->cellCount) return;
  CharCell* cells = context->cells;
  CharCell& c = cells[k];
  const bool hasNext = k + 1 < context->cellCount;
  const uint16_t code = c.code[0];
  if (!IsSeparatorPunct(code)) {
    if (k > 0 && hasNext && IsIn(cells[k - 1].code[0], ".,") && cells[k + 1].code[0] == ',') cells[k + 1].code[0] = '.';
    return;
  }
  if (!hasNext) return;
  CharCell& next = cells[k + 1];
  if ((code == '.' && next.code[0] == '.') || (code == ',' && IsIn(next.code[0], ".,"))) {
    c.code[0] = '.';
    next.code[0] = ',';
    return;
  }
  if ((code != '.' && code != ',') || IsIn(next.code[0], ",-.")) return;
  const int hn = Height(next);
  if (c.y0 - next.y0 < hn / 4) return;
  if (k > 0 && c.y0 - cells[k - 1].y0 < Height(cells[k - 1]) / 4) return;
  if (next.y1 - c.y1 > hn / 4 && next.x0 - c.x1 <= 2 * Width(c)) {
    Write(c, '-', 50);
  } else if (!pieceEnd) {
    c.code[0] = 0;
  }
}

/*
 * MergeLetterFragments
 *   context   the recognizer context
 *   k         the cell; its right neighbour is cell k + 1
 * Notes:
 *   1. A letter printed with a gap in it comes out as two cells: v v is w,
 *      n \ is m, r l or r ) is n, \ / is v, and \ between two touching cells is the
 *      middle stroke of an N. The joined neighbour stays as a space of no
 *      width so that the cell indices do not move.
 */
void MergeLetterFragments(RecognizerContext* context, int k) {
  if (context == nullptr || context->cells == nullptr || k < 0 || k + 1 >= context->cellCount) return;
  CharCell* cells = context->cells;
  CharCell& c = cells[k];
  CharCell& n = cells[k + 1];
  const uint16_t a = c.code[0], b = n.code[0];
  if (IsIn(a, "Vv") && IsIn(b, "Vv")) {
    Span(c, n);
    c.code[0] = 'w';
    Empty(n, c.x1);
  } else if (a == 'i' && IsIn(b, "Ii")) {
    if ((n.confidence < 76 && c.confidence >= 26) || (n.confidence >= 76 && c.confidence > 50)) {
      n.code[0] = 'l';
    } else if (n.confidence >= 76 && c.confidence <= 50) {
      c.code[0] = 'l';
    }
  } else if ((a == 'n' && b == '\\') || (a == 'r' && IsIn(b, "1il)"))) {
    if (SameBottom(c, n) && Touching(c, n)) {
      Span(c, n);
      Write(c, a == 'n' ? 'm' : 'n', 80);
      c.count = 1;
      Empty(n, c.x1);
    }
  } else if (a == 'n' && b == '/') {
    const int16_t mid = static_cast<int16_t>((c.x0 + c.x1) / 2);
    c.code[0] = 'r';
    c.x1 = mid;
    n.code[0] = 'v';
    n.x0 = mid;
    n.confidence = 50;
  } else if (a == '\\' && b == '/') {
    Span(c, n);
    c.code[0] = 'v';
    c.count = 1;
    Empty(n, c.x1);
  } else if (a == '\\' && k > 0) {
    CharCell& p = cells[k - 1];
    if (Touching(p, c) && Touching(c, n) && 4 * (n.x1 - p.x0) <= 5 * Height(n)) {
      Span(n, p);
      Span(n, c);
      n.code[0] = 'N';
      n.count = 1;
      p.code[0] = 0;
      p.confidence = 0;
      p.x1 = p.x0;
      c.code[0] = 0;
      c.confidence = 0;
      c.x1 = c.x0;
    }
  }
}

/*
 * DigitsToLettersInWord
 *   context     the recognizer context
 *   s           the piece's first cell
 *   e           the entry's first cell
 *   n           the piece's cell count
 *   digitFlag   the piece holds a clear digit
 * Notes:
 *   1. Weak digits inside a word are letters read wrongly: 1 beside I or l
 *      of the same height is an H (or n after a small letter), 7 is T, a 6
 *      starting the word off the baseline is G, others take their first
 *      letter candidate.
 *   2. Digits beside a confident digit (when the piece holds a clear digit),
 *      or before "/" or "F", are left alone (fractions, floors).
 *   3. A 0 that does not start a confident digit run is the letter O
 *      (ReadZerosOutsideDigitRunsAsO, with the other rules of the 0).
 */
void DigitsToLettersInWord(RecognizerContext* context, int s, int e, int n, bool digitFlag) {
  if (context == nullptr || context->cells == nullptr || s < 0 || n <= 0) return;
  CharCell* cells = context->cells;
  const int end = s + n < context->cellCount ? s + n : context->cellCount;
  const int count = context->cellCount;
  auto at = [&](int k) -> const CharCell* { return k >= 0 && k < count ? &cells[k] : nullptr; };
  auto confident = [](const CharCell* c, uint16_t code) { return c != nullptr && c->code[0] == code && c->confidence > 50; };
  auto nonDigit = [](uint16_t code) { return !IsDigit(code); };
  for (int j = s; j < end; ++j) {
    CharCell& c = cells[j];
    const uint16_t code = c.code[0];
    if (c.confidence > 74 || !IsDigit19(code)) continue;
    if (confident(at(j + 1), '/') || confident(at(j + 1), 'F') || confident(at(j + 2), 'F')) continue;
    if (digitFlag) {
      const CharCell* p = at(j - 1);
      const CharCell* q = at(j + 1);
      if ((p != nullptr && IsDigit(p->code[0]) && p->confidence > 50) ||
          (q != nullptr && IsDigit(q->code[0]) && q->confidence > 50)) {
        continue;
      }
    }
    const int h = Height(c);
    const int o = h / 4;
    auto sameHeight = [&](const CharCell& a, const CharCell& b) {
      const int x0 = a.x0 < b.x0 ? a.x0 : b.x0;
      const int x1 = a.x1 > b.x1 ? a.x1 : b.x1;
      return std::abs(a.y0 - b.y0) <= o && std::abs(a.y1 - b.y1) <= o && 4 * (x1 - x0) <= 5 * h;
    };
    auto joinPrevious = [&](CharCell& prev) {
      const CharCell* before = at(j - 2);
      Span(c, prev);
      c.code[0] = before != nullptr && IsLowerLatin(before->code[0]) ? 'n' : 'H';
      c.count = 1;
      prev.code[0] = 0;
      prev.confidence = 0;
    };
    CharCell* prev = j > s ? &cells[j - 1] : nullptr;
    CharCell* next = j + 1 < end ? &cells[j + 1] : nullptr;
    if (code == '1' || code == '4') {
      const bool prevStroke = prev != nullptr &&
                              (IsIn(prev->code[0], code == '1' ? "Il" : "1Iil") ||
                               (code == '1' && prev->code[0] == 'i' && prev->confidence < 75));
      if (prevStroke && Touching(*prev, c) && sameHeight(*prev, c)) {
        joinPrevious(*prev);
        continue;
      }
      if (code == '1' && next != nullptr && IsIn(next->code[0], "Iil") && Touching(c, *next) && sameHeight(c, *next)) {
        Span(c, *next);
        c.code[0] = 'H';
        c.count = 1;
        next->code[0] = 0;
        next->confidence = 0;
        continue;
      }
      if (code == '4' || c.confidence <= 49) TakeCandidate(c, nonDigit);
      continue;
    }
    if (code == '7') {
      if (c.confidence <= 49) c.code[0] = 'T';
      continue;
    }
    if (code == '6' && j == s && next != nullptr && std::abs(next->y1 - c.y1) > o) {
      c.code[0] = 'G';
      continue;
    }
    bool change = code == '9' || c.confidence < 50;
    for (const CharCell* nb : {static_cast<const CharCell*>(prev), static_cast<const CharCell*>(next)}) {
      if (nb == nullptr) continue;
      if (nb->y1 - c.y1 >= o) change = true;
      if (IsLowerLatin(nb->code[0]) && std::abs(nb->y1 - c.y1) <= o) change = true;
    }
    if (change) TakeCandidate(c, nonDigit);
  }
  ReadZerosOutsideDigitRunsAsO(context, e, s, end);
}

/*
 * FixLettersByHeight
 *   context    the recognizer context
 *   e          the entry's first cell
 *   s          the piece's first cell
 *   n          the piece's cell count
 *   rotation   0, or 90 for a vertical entry (for the cells read again)
 * Notes:
 *   1. The piece's heights fall into an x-height class and, with ascenders,
 *      a tall class; the classes decide between I, l and i, between 9 and g
 *      and between small and capital look-alikes.
 *   2. A letter after T that starts under the T's bar is read again from
 *      the T's right edge (or with its bottom raised when level).
 */
void FixLettersByHeight(RecognizerContext* context, int e, int s, int n, int rotation) {
  if (context == nullptr || context->cells == nullptr || s < 0 || n <= 0) return;
  CharCell* cells = context->cells;
  const int end = s + n < context->cellCount ? s + n : context->cellCount;
  int hist[146] = {};
  int b = -1, d = 1000, samples = 0, lowest = -100000;
  for (int k = s; k < end; ++k) {
    const CharCell& c = cells[k];
    if (c.y1 > lowest) lowest = c.y1;
    if (c.confidence == 0 || c.code[0] == 0 || IsSeparatorPunct(c.code[0]) || IsIn(c.code[0], "()@")) continue;
    const int v = c.y1 - c.y0 - 1;
    if (v < 16 || v > 143) continue;
    ++hist[v];
    ++samples;
    if (v > b) b = v;
    if (v < d) d = v;
  }
  if (samples == 0) return;
  const int f = b / 6 > 3 ? b / 6 : 3;
  int x = d, t = b;
  bool two = false;
  if (samples >= 2 && d >= b / 2) {
    x = d;
    for (int v = d; v < d + f && v <= 143; ++v) {
      if (hist[v] > hist[x]) x = v;
    }
    if (b - x >= f) {
      two = true;
      const int top = b < x + 2 * f ? b : x + 2 * f;
      t = x + f;
      for (int v = x + f; v <= top; ++v) {
        if (hist[v] > hist[t]) t = v;
      }
    } else {
      x = d;
    }
  }
  bool ascender = false;
  if (two && b - t < f) {
    for (int k = s; k < end; ++k) {
      const CharCell& c = cells[k];
      if (c.y1 - c.y0 - 1 != b || lowest - c.y1 > f) continue;
      if ((k > s && cells[k - 1].y0 - c.y0 >= f) || (k + 1 < end && cells[k + 1].y0 - c.y0 >= f)) ascender = true;
    }
  }
  const CharModel& model = context->charModel;
  for (int k = s; k < end; ++k) {
    CharCell& c = cells[k];
    if (IsSeparatorPunct(c.code[0])) continue;
    const int h = c.y1 - c.y0 - 1;
    CharCell* prev = k > s ? &cells[k - 1] : nullptr;
    if (prev != nullptr && prev->code[0] == 'T' && c.confidence < 75 && !IsIn(c.code[0], "Iil") &&
        c.x0 - prev->x1 <= Width(c) / 2) {
      if (std::abs(c.y1 - prev->y1) <= Height(c) / 4) {
        c.y1 = static_cast<int16_t>(c.y1 - f);
      } else {
        c.x0 = prev->x1;
      }
      ReadCell(context, &c, rotation);
      const int m = c.count < kCellCandidates ? c.count : kCellCandidates;
      for (int j = 0; j < m; ++j) {
        if (IsXHeightChar(c.code[j]) || c.code[j] == 'P') {
          c.code[0] = FoldCaseAlikeLetter(c.code[j]);
          c.count = 1;
          break;
        }
      }
      continue;
    }
    if (k > s && ((c.code[0] == 'I' && !ascender) || (c.code[0] == 'i' && k == end - 2))) {
      const uint16_t old = c.code[0];
      ReadCell(context, &c, rotation);
      if (c.confidence >= 76) c.code[0] = old;
      const bool flags = model.smallGlyph != 0 || model.twoPart != 0;
      if (c.code[0] == 'I') {
        const bool afterW = k - 2 >= s && IsIn(cells[k - 2].code[0], "wW");
        c.code[0] = flags || afterW ? 'i' : 'l';
      } else if (c.confidence < 75 && k + 1 < end && cells[k + 1].code[0] == 'a' && !flags &&
                 !IsIn(cells[k - 1].code[0], "Sdns")) {
        c.code[0] = 'l';
      }
      continue;
    }
    if (two && c.confidence < 75 && c.count > 1 && !IsCaseAlikeLetter(c.code[0]) && !IsXHeightDistinctChar(c.code[0]) &&
        !IsIn(c.code[0], "it")) {
      const bool shortCell = 2 * h < t + x;
      const bool afterLow = prev != nullptr && IsIn(prev->code[0], "+:aemnr") && shortCell;
      if ((afterLow || (prev != nullptr && prev->code[0] == 'T')) && std::abs(prev->y1 - c.y1) <= f) {
        if (c.code[0] == '9') {
          c.code[0] = 'g';
        } else if (std::abs(prev->y0 - c.y0) <= f && IsIn(c.code[0], "1l") && prev->code[0] == 'n' && Touching(*prev, c)) {
          Span(c, *prev);
          Write(c, 'm', 50);
          prev->code[0] = 0;
          prev->confidence = 0;
        }
      } else if (shortCell && !ascender) {
        CharCell copy = c;
        ReadCell(context, &copy, rotation);
        const int m = copy.count < kCellCandidates ? copy.count : kCellCandidates;
        for (int j = 1; j < m; ++j) {
          const uint16_t cand = copy.code[j];
          if (IsXHeightChar(cand) || cand == 'i' || IsCaseAlikeLetter(cand)) {
            c = copy;
            c.code[0] = cand;
            c.count = 1;
            break;
          }
        }
      }
      continue;
    }
    if (c.code[0] == '0' && std::abs(h - x) <= f &&
        (k == e || (k > 0 && (cells[k - 1].confidence < 75 || !IsDigit(cells[k - 1].code[0]))))) {
      c.code[0] = 'o';
    }
  }
}

namespace {

// A piece of one cell after another piece: a comma after a lone capital is a
// full stop, a 0 after a capital an O; an '@' is noted.
void FixOneCellPiece(RecognizerContext* context, int s, int previousCount, LatinEntryFindings* found) {
  CharCell* cells = context->cells;
  CharCell& c = cells[s];
  const CharCell& prev = cells[s - 1];
  if (c.code[0] == ',' && previousCount == 1 && IsUpperLatin(prev.code[0])) c.code[0] = '.';
  FixSeparatorPunct(context, s, true);
  if (c.code[0] == '@') found->atPos = s;
  if (c.code[0] == '0' && ZeroAfterCapitalIsO(prev.code[0])) c.code[0] = 'O';
}

// What the cells of one piece show (note 1 of CorrectLatinEntry), gathered
// while each cell gets the repairs of its neighbours.
struct PieceEvidence {
  bool lowerSeen = false, wordLike = false, digitSeen = false;
  int lastLetter = -1, zeros = 0, digits = 0, caps = 0, letters = 0;
};

// The cell repairs of the piece of n cells from s, and its evidence; finds
// the web address start and the '@'.
PieceEvidence ReadPieceCells(RecognizerContext* context, int first, int s, int n, LatinEntryFindings* found) {
  CharCell* cells = context->cells;
  const int last = s + n - 1;
  PieceEvidence ev;
  for (int k = s; k <= last && k < context->cellCount; ++k) {
    CharCell& c = cells[k];
    if (k + 2 <= last && c.code[0] == 'o' && cells[k + 1].code[0] == 'o' && cells[k + 2].code[0] == 'o') {
      c.code[0] = cells[k + 1].code[0] = cells[k + 2].code[0] = '0';
    }
    FixSeparatorPunct(context, k, k == last);
    if (c.code[0] == ')' && k < last && cells[k + 1].code[0] == '(') {
      CharCell& open = cells[k + 1];
      const bool level = 6 * std::abs(c.y1 - open.y1) < Height(c);
      const bool wide = 3 * Width(c) > 2 * Width(open);
      Span(c, open);
      c.code[0] = level && wide ? 'x' : 'k';
      c.count = 1;
      open.code[0] = 0;
      open.confidence = 0;
    }
    if (c.code[0] == '9' && c.count > 1 && c.code[1] == 'g') {
      const CharCell* ref = k < last ? &cells[k + 1] : (k > s ? &cells[k - 1] : nullptr);
      if (ref != nullptr && ref->y0 - c.y0 > Height(c) / 4) c.code[0] = 'g';
    }
    if (k == s && n >= 3) {
      if (IsIn(c.code[0], "lJ") && cells[k + 1].code[0] == 'n') c.code[0] = 'I';
      if (IsIn(c.code[0], "vV") && cells[k + 2].code[0] == 'c' && cells[k + 1].code[0] != 'a') cells[k + 1].code[0] = 'i';
    }
    if (k == s && k < last && c.code[0] == '8' && c.confidence < 100 && IsLowerLatin(cells[k + 1].code[0])) c.code[0] = 'B';
    if (k < last) {
      CharCell& nx = cells[k + 1];
      if (found->webPos == -1) {
        if (c.confidence > 50 && nx.confidence > 50 && IsIn(c.code[0], "Ww") &&
            (IsIn(nx.code[0], "Ww") || (nx.code[0] == 'e' && k + 2 <= last && cells[k + 2].code[0] == 'b'))) {
          found->webPos = k;
        } else if (c.code[0] == 'h' && nx.code[0] == 't' && k + 2 <= last && cells[k + 2].code[0] == 't') {
          found->webPos = k;
        }
      }
      const bool stroke = IsIn(c.code[0], "1l") || (c.code[0] == 'I' && k > s);
      if (stroke && (nx.code[0] == 'n' || (k > s && cells[k - 1].code[0] == 'n'))) c.code[0] = 'i';
      if (IsIn(c.code[0], "1Il") && IsIn(nx.code[0], "cC") && k > s && IsIn(cells[k - 1].code[0], "Wflmrstw")) {
        c.code[0] = 'i';
      }
      if (k == s + 1 && IsIn(c.code[0], "1l") && IsIn(cells[s].code[0], "wW")) c.code[0] = 'i';
      MergeLetterFragments(context, k);
    } else if (n >= 4 && IsIn(c.code[0], "iI")) {
      const uint16_t a = cells[k - 2].code[0], b = cells[k - 1].code[0];
      if ((a == 'v' && b == 'e') || ((a == 'i' || a == 'u') && b == 'a')) c.code[0] = 'l';
    }
    const uint16_t code = c.code[0];
    if (IsLowerLatin(code) && code != 'l' && code != 'i') ev.lowerSeen = true;
    if (c.confidence >= 51 && c.confidence <= 74) {
      if (IsDistinctUpperLetter(code) && !IsIn(code, "BIX")) {
        ev.wordLike = true;
        ev.lastLetter = k;
      } else if (code >= '2' && code <= '9') {
        ev.digitSeen = true;
      }
    } else if (c.confidence >= 75) {
      if ((IsLowerLatin(code) && code != 'o' && code != 'x') || code == '/') ev.wordLike = true;
      if (IsUpperLatin(code) && code != 'X') {
        ev.wordLike = true;
        if (!IsCaseAlikeLetter(code) && code != 'I') ev.lastLetter = k;
      }
      if (IsDigit19(code)) ev.digitSeen = true;
    }
    if (c.confidence > 25) {
      if (code == '0') ++ev.zeros;
      if (IsDigit19(code)) ++ev.digits;
      if (IsUpperLatin(code)) ++ev.caps;
      if (IsUpperLatin(code) || IsLowerLatin(code)) ++ev.letters;
      if (code == '@' && k != first) found->atPos = k;
    }
  }
  return ev;
}

// True when the piece of n cells from s (the p-th) is a number by its
// evidence and the dashes around it; a number loses the word evidence when
// its digits outweigh its letters.
bool IsNumberPiece(const RecognizerContext* context, int s, int n, int p, PieceEvidence& ev) {
  const CharCell* cells = context->cells;
  const int last = s + n - 1;
  const bool dashBefore = s > 0 && cells[s - 1].code[0] == '-';
  const bool dashAfter = last + 1 < context->cellCount && cells[last + 1].code[0] == '-';
  if (ev.letters > 1 && ev.digits <= ev.letters && (p == 0 || !dashBefore)) ev.wordLike = true;
  bool number = ev.digitSeen;
  if (!number) {
    number = !(ev.digits < 3 && ev.zeros < 4 && (ev.zeros + ev.digits < n / 2 || ev.letters >= n / 2));
    if (!number && !ev.wordLike && n < 5 && ev.digits + ev.zeros > 0 && (dashBefore || dashAfter)) number = true;
  }
  if (n < 4 && (2 * ev.caps <= n || ev.caps < 2) && dashBefore && dashAfter) {
    const bool digitBeyond = (s >= 2 && IsDigit(cells[s - 2].code[0])) ||
                             (last + 2 < context->cellCount && IsDigit(cells[last + 2].code[0]));
    if (digitBeyond) {
      number = true;
      ev.wordLike = false;
    }
  }
  if (number && ev.zeros + ev.digits > 2 * ev.letters) ev.wordLike = false;
  return number;
}

// Note 3 of CorrectLatinEntry: in an entry of several capitalised pieces a
// piece's first letter, a small letter weakly read or standing no higher
// than its neighbours, takes its capital (Oi reads Di).
void CapitalizePieceStarts(RecognizerContext* context, const Span2* pieces, int pieceCount) {
  CharCell* cells = context->cells;
  for (int p = 0; p < pieceCount; ++p) {
    const int s = pieces[p].start;
    if (pieces[p].n < 2) continue;
    CharCell& c = cells[s];
    const CharCell& nx = cells[s + 1];
    if (c.code[0] == 'O' && nx.code[0] == 'i') {
      c.code[0] = 'D';
      continue;
    }
    if ((c.confidence < 50 || c.code[0] == 'l') && IsDistinctLowerLetter(c.code[0]) && c.code[0] != 't') {
      const bool aboveNext = nx.y1 - c.y1 > 1;
      const bool abovePrev = p > 0 && s > 0 && cells[s - 1].y1 - c.y1 > 1;
      if (!aboveNext && !abovePrev) {
        if (IsIn(c.code[0], "il")) {
          c.code[0] = 'I';
        } else {
          TakeCandidate(c, IsUpperLatin);
        }
      }
    }
  }
}

}  // namespace

/*
 * CorrectLatinEntry
 *   context   the recognizer context
 *   word      the entry's TextWord
 *   first     the entry's first cell
 *   found     receives atPos, webPos and the confident-cell count
 * Notes:
 *   1. Each piece is a word or a number by the evidence of its confident
 *      cells (letters, capitals, digits, zeros); words get their digits
 *      turned into letters and their letters checked by height, numbers get
 *      their letters forced to digits.
 *   2. Web addresses (www, http) and e-mail addresses ('@') are only found
 *      here; their rebuilding is RebuildMailWebText's.
 *   3. In an entry that is no address, with more than one piece starting with
 *      a capital, the other pieces' first letters are made capitals.
 */
void CorrectLatinEntry(RecognizerContext* context, TextWord* word, int first, LatinEntryFindings* found) {
  LatinEntryFindings local{-1, -1, 0};
  if (found == nullptr) found = &local;
  *found = {-1, -1, 0};
  if (context == nullptr || word == nullptr || context->cells == nullptr || first < 0) return;
  CharCell* cells = context->cells;
  Span2 pieces[kPiecesPerWord];
  const int pieceCount = EntryPieces(context, word, first, pieces);
  int end = first;
  for (int p = 0; p < pieceCount; ++p) end = pieces[p].start + pieces[p].n;
  int confident = 0, capitals = 0;
  bool longPiece = false;
  for (int p = 0; p < pieceCount; ++p) longPiece = longPiece || pieces[p].n >= 5;
  for (int k = first; k < end; ++k) {
    if (cells[k].confidence > 25) {
      ++confident;
      if (IsUpperLatin(cells[k].code[0])) ++capitals;
    }
  }
  found->confident = confident;
  const bool capitalsEntry = longPiece && 2 * capitals > confident;
  if (end > first && IsIn(cells[first].code[0], ",-.:")) cells[first].confidence = 0;
  const int rotation = word->x1 - word->x0 < word->y1 - word->y0 ? 90 : 0;
  const bool joinBroken = rotation == 0 && word->fieldHint != kHintMail && word->fieldHint != kHintWeb &&
                          !LooksLikeMailOrWeb(cells, first, end);
  int piecesStartingCapital = 0;
  for (int p = 0; p < pieceCount; ++p) {
    const int s = pieces[p].start;
    const int n = pieces[p].n;
    if (n <= 0) continue;
    if (p < word->pieceCount) word->pieces[p]->firstCell = s;
    if (IsUpperLatin(cells[s].code[0])) ++piecesStartingCapital;
    if (n == 1) {
      if (p > 0) FixOneCellPiece(context, s, pieces[p - 1].n, found);
      continue;
    }
    const int last = s + n - 1;
    if (joinBroken) JoinBrokenStemLetters(context, s, n);
    PieceEvidence ev = ReadPieceCells(context, first, s, n, found);
    const bool number = IsNumberPiece(context, s, n, p, ev);
    const bool mostlyCapitals = 2 * ev.caps > n && ev.caps > 1;
    bool heightChecked = false;
    if (!capitalsEntry && ev.lowerSeen && (!mostlyCapitals || ev.lastLetter <= s) && ev.wordLike) {
      FixLettersByHeight(context, first, s, n, rotation);
      heightChecked = true;
    }
    if (found->webPos == -1 && !heightChecked) {
      const int upTo = capitalsEntry || mostlyCapitals ? last : ev.lastLetter;
      for (int k = s; k <= upTo && k < context->cellCount; ++k) {
        CharCell& c = cells[k];
        if (IsIn(c.code[0], "il")) {
          c.code[0] = 'I';
        } else if (c.confidence < 75 && (IsDistinctLowerLetter(c.code[0]) || (!number && IsDigit19(c.code[0])))) {
          TakeCandidate(c, IsUpperLatin);
        }
      }
    }
    if (ev.wordLike) {
      DigitsToLettersInWord(context, s, first, n, ev.digitSeen);
    } else if (!number || n > 13) {
      if (cells[s].code[0] == '0' && ZeroOpeningPieceIsO(cells[s + 1].code[0])) cells[s].code[0] = 'O';
    } else {
      const int bottom = word->pieces[p]->y1;
      for (int k = s; k <= last; ++k) {
        CharCell& c = cells[k];
        if ((c.confidence < 76 || IsIn(c.code[0], "Sgos")) && std::abs(bottom - c.y1) <= Height(c) / 4) {
          ForceDigit(context, cells, k);
        }
      }
    }
    for (int k = s + 1; k < last; ++k) {
      if (IsIn(cells[k].code[0], "oO") && cells[k - 1].code[0] == '(' && cells[k + 1].code[0] == ')') cells[k].code[0] = '0';
    }
  }
  ReadLoneBracketsAsLetters(context, first, end);
  if (piecesStartingCapital > 1 && found->atPos < 0 && found->webPos < 0) {
    CapitalizePieceStarts(context, pieces, pieceCount);  // note 3
  }
}

/*
 * FixSlashAndCross
 *   context   the recognizer context
 *   word      the entry's TextWord
 *   first     the entry's first cell
 * Notes:
 *   1. A weak '/' between small letters is an l; an x between two digits is
 *      a multiplication sign. Leading marks of a piece are passed over.
 */
void FixSlashAndCross(RecognizerContext* context, TextWord* word, int first) {
  if (context == nullptr || word == nullptr || context->cells == nullptr || first < 0) return;
  CharCell* cells = context->cells;
  Span2 pieces[kPiecesPerWord];
  const int count = EntryPieces(context, word, first, pieces);
  for (int p = 0; p < count; ++p) {
    const int s = pieces[p].start, end = s + pieces[p].n;
    int k = s;
    while (k < end && IsIn(cells[k].code[0], ",./:\\")) ++k;
    for (int j = k + 1; j + 1 < end; ++j) {
      CharCell& c = cells[j];
      const uint16_t a = cells[j - 1].code[0], b = cells[j + 1].code[0];
      if (c.code[0] == '/' && c.confidence < 75 && IsLowerLatin(a) && IsLowerLatin(b)) c.code[0] = 'l';
      if (IsIn(c.code[0], "xX") && IsDigit(a) && IsDigit(b)) c.code[0] = '*';
    }
  }
}

/*
 * ShiftPiecesAfterInsert
 *   context   the recognizer context
 *   index     where the cells were inserted
 *   count     how many
 * Notes:
 *   1. A piece would pass its 40 boxes: the walk stops and the pieces after
 *      it keep their first cells (the block then holds a piece of fewer
 *      cells than its text, which the assembly tolerates).
 */
void ShiftPiecesAfterInsert(RecognizerContext* context, int index, int count) {
  if (context == nullptr || count == 0) return;
  bool grown = false;
  for (int l = 0; l < context->textLineCount && l < kTextLineSlots; ++l) {
    TextLine* line = context->textLines[l];
    if (line == nullptr) continue;
    for (int g = 0; g < line->wordCount && g < kWordsPerLine; ++g) {
      TextWord* word = line->words[g];
      if (word == nullptr) continue;
      for (int p = 0; p < word->pieceCount && p < kPiecesPerWord; ++p) {
        WordPiece* piece = word->pieces[p];
        if (grown) {
          piece->firstCell += count;
          continue;
        }
        const bool holds = index == 0 ? true
                                      : piece->firstCell <= index - 1 && index - 1 < piece->firstCell + piece->charCount;
        if (!holds) continue;
        if (piece->charCount + count > kBoxesPerPiece) return;
        piece->charCount += count;
        grown = true;
      }
    }
  }
}

namespace {

// Note 1 of RebuildMailWebText: the e-mail label before the '@' at a, and the
// letters after a digit of the local part. a and w move with cells inserted
// before them.
void RebuildMailLabelAndUser(RecognizerContext* context, int first, int* end, int& w, int& a) {
  CharCell* cells = context->cells;
  auto code = [&](int k) -> uint16_t { return k >= first && k < *end ? cells[k].code[0] : 0; };
  int colon = -1;
  if (a == first) {
    for (int k = first; k < first + 7 && k < *end; ++k) {
      if (code(k) == ':') {
        colon = k;
        break;
      }
    }
  } else {
    for (int k = a - 1; k >= first && k >= a - 15; --k) {
      if (code(k) == ':') {
        colon = k;
        break;
      }
    }
  }
  if (colon >= 0) {
    int h = -1;
    for (int k = colon - 1; k >= first && k >= a - 12; --k) {
      if (IsIn(code(k), "eE") && cells[k].confidence > 25) {
        h = k;
        break;
      }
    }
    if (h < 0 && IsIn(code(first), "eE") && cells[first].confidence > 25 && colon - first <= 11) h = first;
    if (h - first == 5 && code(first + 1) == 'm' && code(first + 2) == 'a') h = first;
    if (h < 0) h = first;
    if (IsIn(code(h), "eE") || code(h + 1) == 'm') {
      if (colon - h - 1 > 8) {
        for (int k = h + 1; k + 1 < colon && k <= h + 6; ++k) {
          if (IsIn(code(k), "1Iil") && IsIn(code(k + 1), "1Iil")) {
            cells[k].code[0] = 'i';
            cells[k + 1].code[0] = 'l';
            ++k;
          }
        }
      } else {
        const bool dash = code(h + 1) == '-' || code(h + 2) == 'm' || (code(h + 1) == '+' && code(h + 2) == 'n');
        const int before = *end;
        Rewrite(context, h, colon, dash ? "e-mail" : "email", end);
        const int grown = *end - before;
        if (a >= colon) a += grown;
        if (w >= colon) w += grown;
      }
    }
  }
  int digit = -1;
  for (int k = first; k < a; ++k) {
    if (IsDigit(code(k)) && cells[k].confidence > 25) {
      digit = k;
      break;
    }
  }
  for (int k = digit + 1; digit >= 0 && k < a; ++k) {
    CharCell& c = cells[k];
    if (!IsLowerLatin(c.code[0]) && !IsUpperLatin(c.code[0])) continue;
    const int n = c.count < kCellCandidates ? c.count : kCellCandidates;
    for (int j = n - 1; j >= 1; --j) {
      if (IsDigit(c.code[j])) {
        c.code[0] = c.code[j];
        break;
      }
    }
  }
}

// Note 2 of RebuildMailWebText: the web label and the prefix of the value
// from w ("www" or "http").
void RebuildWebLabelAndPrefix(RecognizerContext* context, int first, int* end, int w) {
  CharCell* cells = context->cells;
  auto code = [&](int k) -> uint16_t { return k >= first && k < *end ? cells[k].code[0] : 0; };
  int h = -1;
  if (w == first) {
    for (int k = first; k <= first + 10 && k < *end; ++k) {
      if (code(k) == 'h') {
        h = k;
        break;
      }
    }
  } else {
    for (int k = w; k >= first && k >= w - 10; --k) {
      if (code(k) == 'h') {
        h = k;
        break;
      }
    }
  }
  auto labelStart = [&](int o) {
    return (IsIn(code(o), "Ww") && (code(o + 1) == 'e' || code(o + 2) == 'b' || IsIn(code(o + 3), "Ss"))) ||
           (code(o + 1) == 'e' && code(o + 2) == 'b');
  };
  int o = -1;
  for (int k = w; k >= first && k >= w - 10; --k) {
    if (labelStart(k)) {
      o = k;
      break;
    }
  }
  const bool labelled = o >= 0;
  if (o < 0) o = w;
  if (o < first + 4) {
    for (int k = first; k < o; ++k) {
      cells[k].code[0] = 0;
      cells[k].count = 0;
    }
  }
  int mark = -1;
  if (labelled) {
    for (int k = o + 1; k <= o + 8 && k < *end; ++k) {
      // an h right before the label's colon is its b misread ("Weh:"), not
      // the first letter of a scheme
      if (code(k) == 'h' && code(k + 1) == ':' && code(k + 2) != '/') continue;
      if (code(k) == ':' || code(k) == 'h') {
        mark = k;
        break;
      }
    }
  }
  if (mark >= 0) {
    const bool site = IsIn(code(o + 3), "sS");
    const int labelEnd = code(mark) == ':' ? mark + 1 : mark;
    const int value = Rewrite(context, o, labelEnd, site ? "Website:" : "Web:", end);
    int dot = -1, ws = 0;
    for (int k = value; k < *end && k < value + 14; ++k) {
      if (code(k) == '.') {
        dot = k;
        break;
      }
      if (IsIn(code(k), "wW")) ++ws;
    }
    if (dot >= 0 && ws > 0) {
      const bool plain = code(value) != 'h' && code(value + 1) != 'h' && ws <= 7;
      Rewrite(context, value, dot + 1, plain ? "www." : "http://www.", end);
    }
  } else if (h >= 0) {
    int dot = -1;
    bool ww = false;
    for (int k = h + 1; k <= h + 13 && k < *end; ++k) {
      if (k <= h + 10 && IsIn(code(k), "wW") && IsIn(code(k + 1), "wW")) ww = true;
      if (code(k) == '.') {
        dot = k;
        break;
      }
    }
    if (ww && dot >= 0) Rewrite(context, h, dot + 1, "http://www.", end);
  }
}

// Note 3 of RebuildMailWebText: the ".com" ending, after the '@' at a or the
// web value at w.
void RebuildDotCom(RecognizerContext* context, int first, int* end, int w, int a) {
  CharCell* cells = context->cells;
  auto code = [&](int k) -> uint16_t { return k >= first && k < *end ? cells[k].code[0] : 0; };
  // A full stop touching the c of ".com" after the '@' or in a web value
  // reads as one wide letter before "om" (jiahe.com read jiahezom): a cell
  // not after a full stop, read weakly as no letter wide by nature (m, w),
  // wider than the o after it by more than a seventh, followed by "om" that
  // ends the entry or a full stop, is ".c".
  if ((a >= first || w >= first)) {
    for (int k = (a >= first ? a : w) + 2; k + 2 < *end; ++k) {
      if (code(k + 1) != 'o' || code(k + 2) != 'm' || IsIn(code(k), ".cmwMW") || code(k - 1) == '.') continue;
      if (k + 3 < *end && code(k + 3) != '.' && code(k + 3) != 0) continue;
      if (20 * Width(cells[k]) < 23 * Width(cells[k + 1]) || cells[k].confidence >= 75) continue;
      Rewrite(context, k, k + 1, ".c", end);
      break;
    }
  }
  for (int k = first + 3; k <= *end - 4; ++k) {
    if (code(k) != '.') continue;
    const int p = k + 1, q = k + 2, r = k + 3;
    auto closes = [&](int x) {
      return x == *end - 1 || IsIn(code(x + 1), "./") || (x + 1 < *end && cells[x + 1].x0 - cells[x].x1 >= Height(cells[x]));
    };
    const int hits = (code(p) == 'c') + (code(q) == 'o') + (code(r) == 'm');
    if (closes(r) && hits >= 2) {
      Write(cells[p], 'c');
      Write(cells[q], 'o');
      Write(cells[r], 'm');
    } else if (code(p) == 'c' && code(q) == 'o' && r + 1 < *end && closes(r + 1)) {
      Write(cells[p], 'c');
      Write(cells[q], 'o');
      Write(cells[r], 'm');
      cells[r + 1].code[0] = 0;
      cells[r + 1].confidence = kRuleConfidence;
    }
  }
}

}  // namespace

/*
 * RebuildMailWebText
 *   context   the recognizer context
 *   first     the entry's first cell
 *   end       the entry's end (raised by inserted cells)
 *   w         where "www" or "http" begins, or -1
 *   a         the '@', or -1
 * Notes:
 *   1. The e-mail label becomes "email" or "e-mail" with its colon right
 *      after it; letters of the local part after a digit take their digit
 *      candidates; commas are full stops.
 *   2. A web label becomes "Web:" or "Website:"; a value prefix made of w
 *      (or starting with h) becomes "www." or "http://www.". Prefixes are
 *      only rewritten over cells that read as a prefix (some w before the
 *      first full stop), so "example.com" keeps its name. A value with
 *      neither a "www" found nor an '@' whose first full stop closes a
 *      prefix shaped like three touching w (TouchingWebPrefix) gets "www."
 *      too.
 *   3. Endings that read two of c, o, m become ".com"; a weak wide cell
 *      before an "om" closing the name is its full stop and c touching.
 *   4. Cells are inserted only while the table has room; surplus cells are
 *      deleted in place (code 0), which the block text leaves out.
 */
/*
 * OpensWithTouchingWebPrefix
 *   context   the recognizer context
 *   first     the value's first cell
 *   end       the cell after the entry
 * Returns true when the value opens with the three w of "www" misread as
 * other letters (TouchingWebPrefix), its stop and a host.
 * Notes:
 *   1. An entry with no web label found and no "www" read (a "W:" label is
 *      one letter) is still a web address when its prefix is so shaped: the
 *      shape asks for w or v readings, the x-height band, three w widths and
 *      a host of two labels, which no other field's value shows.
 */
bool OpensWithTouchingWebPrefix(const RecognizerContext* context, int first, int end) {
  if (context == nullptr || context->cells == nullptr || first < 0) return false;
  if (end > context->cellCount) end = context->cellCount;
  return TouchingWebPrefix(context->cells, first, end) > first;
}

void RebuildMailWebText(RecognizerContext* context, int first, int* end, int w, int a) {
  if (context == nullptr || context->cells == nullptr || end == nullptr || first < 0) return;
  if (*end > context->cellCount) *end = context->cellCount;
  if (a >= first && a < *end) RebuildMailLabelAndUser(context, first, end, w, a);  // note 1
  CharCell* cells = context->cells;
  for (int k = first; k < *end; ++k) {
    if (cells[k].code[0] == ',') cells[k].code[0] = '.';
  }
  if (w >= first && w < *end) RebuildWebLabelAndPrefix(context, first, end, w);  // note 2
  if (w < 0 && a < 0) {
    const int dot = TouchingWebPrefix(cells, first, *end);
    if (dot > first) Rewrite(context, first, dot + 1, "www.", end);
  }
  RebuildDotCom(context, first, end, w, a);  // note 3
}

}  // namespace engine
