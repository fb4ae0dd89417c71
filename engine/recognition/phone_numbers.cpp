// Phone numbers and label splitting.
//
//   Phone entries
//     void  FixPhoneLine()
//     void  MarkExtensionWords()
//     void  ForceDigit()
//     bool  IsNumberLikeRun()
//   Label splitting
//     void  FindLabelSplitPoints()
//     int   SplitLineAtLabels()
//
// Phone numbers carry a label before or after them, extension words (转, 分机,
// ext), brackets and letters misread for digits; several label-value groups
// often share one line. The extension mark inside a number is 'p'.

#include "engine/recognition/phone_numbers.h"

#include <cstdint>

#include "engine/core/text_vocabulary.h"
#include "engine/recognition/char_cells.h"
#include "engine/recognition/label_words.h"
#include "engine/recognition/latin_labels.h"
#include "engine/recognition/line_table_record.h"
#include "engine/recognition/look_alikes.h"
#include "engine/recognition/text_helpers.h"

namespace engine {

namespace {

constexpr int kRuleConfidence = 100;
constexpr int kFallbackDigitConfidence = 26;  // usable, but below every classifier reading kept
constexpr int kLeastNumberDigits = 3;  // fewer digits make no telephone number (note 3 of IsNumberLikeRun)
constexpr uint16_t kZhuan = 0x8F6C;   // 转
constexpr uint16_t kZhuanT = 0x8F49;  // 轉
constexpr uint16_t kHuo = 0x6216;     // 或
constexpr uint16_t kFen = 0x5206;     // 分
constexpr uint16_t kJi = 0x673A;      // 机
constexpr uint16_t kJiT = 0x6A5F;     // 機
constexpr uint16_t kShi = 0x5341;     // 十

// A ',' or '.' at k standing clear of the baseline of the digit beside it
// (its bottom above that digit's lowest quarter) is no mark of the number
// but a speck cut off a digit: a full stop sits on the baseline and a comma
// reaches below it.
bool IsSpeckAmongDigits(const CharCell* cells, int k, int from, int to) {
  const CharCell* digit = nullptr;
  if (k > from && IsDigit(cells[k - 1].code[0])) {
    digit = &cells[k - 1];
  } else if (k + 1 < to && IsDigit(cells[k + 1].code[0])) {
    digit = &cells[k + 1];
  }
  if (digit == nullptr) return false;
  const int h = digit->y1 - digit->y0;
  return h >= 8 && cells[k].y1 < digit->y1 - h / 4;
}

// A '.' or ',' at k that opens a number (a digit right after it, none close
// before it: a mark such as a telephone icon may stand apart before it) and
// stands across the middle of that digit, a third of its height tall or more,
// is the number's '+' read small: a full stop sits on the baseline and a
// speck cut off a digit is smaller.
bool IsPlusReadAsStop(const CharCell* cells, int k, int first, int end) {
  const uint16_t c = cells[k].code[0];
  if ((c != '.' && c != ',') || k + 1 >= end || !IsDigit(cells[k + 1].code[0])) return false;
  const CharCell& mark = cells[k];
  const CharCell& digit = cells[k + 1];
  const int h = digit.y1 - digit.y0;
  if (k > first && IsDigit(cells[k - 1].code[0]) && 2 * (mark.x0 - cells[k - 1].x1) < h) return false;
  const int mh = mark.y1 - mark.y0;
  const int mw = mark.x1 - mark.x0;
  if (h < 8 || 3 * mh < h || 4 * mw < h || 2 * mw < mh || 2 * mh < mw) return false;
  const int middle = (mark.y0 + mark.y1) / 2;
  return middle > digit.y0 + h / 3 && middle < digit.y1 - h / 3;
}
bool IsExtensionChar(uint16_t c) { return c == kZhuan || c == kZhuanT || c == kHuo; }
bool IsJi(uint16_t c) { return c == kJi || c == kJiT; }

void SetCode(CharCell& c, uint16_t code, int confidence) {
  c.code[0] = code;
  c.confidence = static_cast<uint16_t>(confidence);
}
void DeleteCell(CharCell& c) {
  c.code[0] = 0;
  c.confidence = 0;
}

// Cells [start, start + n) of each piece of word, pieces counted from first.
struct PieceSpan {
  int start;
  int n;
};
int PieceSpans(const TextWord* word, int first, PieceSpan* out) {
  int k = 0;
  int at = first;
  for (int p = 0; p < word->pieceCount && p < kPiecesPerWord; ++p) {
    out[k++] = {at, word->pieces[p]->charCount};
    at += word->pieces[p]->charCount;
  }
  return k;
}

// The first digit of a piece that opens with a Latin label run together
// with its number ("Fax0371"): two to six Latin letters, then three digits or
// more making half the cells left or more. -1 for any other piece.
int DigitsAfterLabelLetters(const CharCell* cells, const PieceSpan& s) {
  int d = s.start;
  while (d < s.start + s.n && IsLatinLetter(cells[d].code[0])) ++d;
  const int letters = d - s.start;
  if (letters < 2 || letters > 6 || d >= s.start + s.n || !IsDigit(cells[d].code[0])) return -1;
  int digits = 0;
  for (int k = d; k < s.start + s.n; ++k) digits += IsDigit(cells[k].code[0]) ? 1 : 0;
  return digits >= 3 && 2 * digits >= s.start + s.n - d ? d : -1;
}

// The height of the first digit in cells [from, from + 3) before end, or 0.
int NextDigitHeight(const CharCell* cells, int from, int end) {
  for (int k = from; k < end && k < from + 3; ++k) {
    if (IsDigit(cells[k].code[0])) return cells[k].y1 - cells[k].y0;
  }
  return 0;
}

// A cell read as a one-stroke look-alike of 1 (I, l, i, |, ':', '!') that
// stands as tall as the digits of height h (four fifths of it or more) and
// no wider than half of it: one tall stroke, a 1. A colon is two dots no
// taller than the small letters.
bool IsTallOneStroke(const CharCell& c, int h) {
  const uint16_t code = c.code[0];
  if (!IsOneStroke(code) && code != 'i' && code != ':' && code != '!') return false;
  return h >= 8 && 5 * (c.y1 - c.y0) >= 4 * h && 2 * (c.x1 - c.x0) <= h;
}

// The '+' of an international number run together with its label in one
// piece ("Tel+1", an icon and "+1"): a '+' after the piece's first cell
// followed by one to three cells to the piece's end, each a digit or a tall
// one stroke (IsTallOneStroke) against the first digit after the piece.
// Returns the '+' cell, or -1.
int PlusOpeningInPiece(const CharCell* cells, const PieceSpan& s, int end) {
  const int last = s.start + s.n;
  int plus = -1;
  for (int k = s.start + 1; k < last; ++k) {
    if (cells[k].code[0] == '+') plus = k;
  }
  if (plus < 0 || plus + 1 >= last || last - plus - 1 > 3) return -1;
  const int h = NextDigitHeight(cells, last, end);
  if (h < 8) return -1;
  for (int k = plus + 1; k < last; ++k) {
    if (!IsDigit(cells[k].code[0]) && !IsTallOneStroke(cells[k], h)) return -1;
  }
  return plus;
}

// A colon at k inside the number: the cells between it and a '(' or '+'
// before it, one to three, are all digits or their look-alikes ("( S :" for
// "(52)"). A label holds no bracket or '+' before its colon, so the colon is
// a misread ')' or digit of the area code, and ending the label there cut
// the country code and the area code off the number.
bool IsColonInsideNumber(const CharCell* cells, int first, int k) {
  int j = k - 1;
  while (j >= first && j >= k - 3 && (IsDigit(cells[j].code[0]) || IsIn(cells[j].code[0], u"OoIlSsBZz|"))) --j;
  return j >= first && j < k - 1 && (cells[j].code[0] == '(' || cells[j].code[0] == '+');
}

// The first piece of an entry is the label "Office" read as digits and
// look-alikes ("016ce", "01(icc", "01868"): it opens with a 0 or O and a
// stem (the ff read 1, l, i, f or '('), holds four to seven cells, and either
// holds a Latin letter other than the extension marks p and x, or holds five
// cells or more before eight digits or more: no number holds letters, and no
// national number opens with five digits before eight more.
bool IsLabelReadAsDigits(const CharCell* cells, const PieceSpan& s, int end) {
  if (s.n < 4 || s.n > 7 || !IsIn(cells[s.start].code[0], u"0Oo") ||
      !IsIn(cells[s.start + 1].code[0], u"1lIif(|")) {
    return false;
  }
  for (int k = s.start + 2; k < s.start + s.n; ++k) {
    if (IsLatinLetter(cells[k].code[0]) && !IsIn(cells[k].code[0], u"pPxX")) return true;
  }
  int digits = 0;
  for (int k = s.start + s.n; k < end; ++k) digits += IsDigit(cells[k].code[0]) ? 1 : 0;
  return s.n >= 5 && digits >= 8;
}

// Cells from .. to - 1 are all digits (none is also true).
bool AllDigits(const CharCell* cells, int from, int to) {
  for (int k = from; k < to; ++k) {
    if (!IsDigit(cells[k].code[0])) return false;
  }
  return true;
}

// A 1 or a one-stroke letter.
bool IsOneLike(uint16_t c) { return c == '1' || IsOneStroke(c); }

// A cell read for a bracket beside digits: the bracket itself, a 1 or a
// one-stroke letter, or (closing a group of digits) any letter or mark
// that is no separator of the number ("70y", "45J").
bool MayBeBracket(uint16_t c) {
  return c == '(' || c == ')' || c == '1' || IsOneStroke(c) || (!IsDigit(c) && !IsSeparatorPunct(c) && c != '+');
}

// The brackets of an area code after the number's country code misread
// (pieces p, p + 1, p + 2 of the number cells from .. to - 1), written back
// as brackets: a lone '(' or 1 and a group of two to four digits closed by
// a cell that is no digit, or a 1 ("+81 ( 70y 5424 ..." for "+81 (70) 5424
// ..."), or after the code 1 a group of five whose first and last cells are
// brackets so read around three digits ("+1 t2121 ..." for "+1 (212) ...";
// no North American area code opens with 1). More of the number must
// follow. Only the first country code is looked at.
void MarkMisreadAreaBrackets(CharCell* cells, const PieceSpan* spans, int count, int from, int to) {
  for (int p = 0; p + 3 < count; ++p) {
    const PieceSpan& code = spans[p];
    if (code.start < from || cells[code.start].code[0] != '+') continue;
    const PieceSpan& open = spans[p + 1];
    const PieceSpan& area = spans[p + 2];
    if (code.n < 2 || code.n > 4 || spans[p + 3].start >= to) return;
    const int close = area.start + area.n - 1;
    const uint16_t o = cells[open.start].code[0];
    if (open.n == 1 && (o == '(' || o == '1' || IsOneStroke(o)) && area.n >= 3 && area.n <= 5 &&
        AllDigits(cells, area.start, close) && MayBeBracket(cells[close].code[0])) {
      SetCode(cells[open.start], '(', kRuleConfidence);
      SetCode(cells[close], ')', kRuleConfidence);
    } else if (code.n == 2 && IsOneLike(cells[code.start + 1].code[0]) && open.n == 5 &&
               MayBeBracket(cells[open.start].code[0]) && MayBeBracket(cells[open.start + 4].code[0]) &&
               AllDigits(cells, open.start + 1, open.start + 4)) {
      SetCode(cells[open.start], '(', kRuleConfidence);
      SetCode(cells[open.start + 4], ')', kRuleConfidence);
    }
    return;
  }
}

// Half or more of the piece's cells are digits.
bool MostlyDigits(const CharCell* cells, const PieceSpan& s) {
  int digits = 0;
  for (int k = s.start; k < s.start + s.n; ++k) digits += IsDigit(cells[k].code[0]) ? 1 : 0;
  return s.n > 0 && 2 * digits >= s.n;
}

// A piece counts wholly as digits once it holds a digit other than 0 and 1
// while its first cell's confidence exceeds 50; otherwise by its share.
bool CountsAsDigits(const CharCell* cells, const PieceSpan& s) {
  if (s.n <= 0) return false;
  if (cells[s.start].confidence > 50) {
    for (int k = s.start; k < s.start + s.n; ++k) {
      const uint16_t c = cells[k].code[0];
      if (IsDigit(c) && c != '0' && c != '1') return true;
    }
  }
  return MostlyDigits(cells, s);
}

int GapBefore(const CharCell* cells, int j) { return cells[j].x0 - cells[j - 1].x1; }

bool IsChineseLabelChar(uint16_t c) { return c != kFlatStroke && IsCjkUpTo(c, kLastCjkShorter); }

// 电话 電話 电邮 传真 邮件 邮箱 邮编 手机 and their traditional forms.
bool IsChineseSplitLabel(uint16_t a, uint16_t b) {
  if (a == 0x7535 || a == 0x96FB) return b == 0x8BDD || b == 0x8A71 || b == 0x90AE || b == 0x90F5;
  if (a == 0x4F20 || a == 0x50B3) return b == 0x771F;
  if (a == 0x90AE || a == 0x90F5) return b == 0x4EF6 || b == 0x7BB1 || b == 0x7F16 || b == 0x7DE8;
  if (a == 0x624B) return IsJi(b);
  return false;
}

void AddPoint(int* points, int* count, int p) {
  if (*count < kMaxLabelSplitPoints) points[(*count)++] = p;
}

// Entry index of word in block order, or -1.
int FindWordInLines(RecognizerContext* context, int entry, int* lineIndex, int* position) {
  int e = 0;
  for (int l = 0; l < context->textLineCount && l < kTextLineSlots; ++l) {
    TextLine* line = context->textLines[l];
    if (line == nullptr) continue;
    for (int g = 0; g < line->wordCount && g < kWordsPerLine; ++g) {
      if (e == entry) {
        *lineIndex = l;
        *position = g;
        return 1;
      }
      ++e;
    }
  }
  return -1;
}

// A free TextWord slot after the highest in use, or null.
TextWord* NewWordSlot(RecognizerContext* context) {
  LineSet& set = context->lineSet;
  if (set.words == nullptr) return nullptr;
  int next = set.wordCount;
  for (int l = 0; l < context->textLineCount && l < kTextLineSlots; ++l) {
    const TextLine* line = context->textLines[l];
    if (line == nullptr) continue;
    for (int g = 0; g < line->wordCount && g < kWordsPerLine; ++g) {
      const long index = line->words[g] - set.words;
      if (index >= 0 && index < kTextWordSlots && index + 1 > next) next = static_cast<int>(index + 1);
    }
  }
  if (next >= kTextWordSlots) return nullptr;
  set.wordCount = next + 1;
  return &set.words[next];
}

// The hint given by the first three cells of a piece ("Tel", "Fax", "Email").
int HintOfPieceStart(const CharCell* cells, int s, int n) {
  const uint16_t a = cells[s].code[0];
  const uint16_t b = n > 1 ? cells[s + 1].code[0] : 0;
  const uint16_t c = n > 2 ? cells[s + 2].code[0] : 0;
  if ((a == 'T' && (b == 'e' || c == 'l')) || (a == 'e' && b == 'l')) return kHintLandline;
  if ((a == 'F' && (b == 'a' || c == 'x')) || (a == 'a' && b == 'x')) return kHintFax;
  if (a == 'E' && (IsIn(b, u"ma-_") || c == 'm')) return kHintMail;
  return -1;
}

// Paper regions enclosed by ink inside the cell's box (paper not reached
// from the box's edge through paper, four-way), each of two pixels or more;
// -1 without a block image or for a box larger than 64 x 96. An 8 holds two
// counters stacked, a 0 one.
int EnclosedCounters(const RecognizerContext* context, const CharCell& c) {
  constexpr int kMaxW = 64, kMaxH = 96;
  if (context == nullptr || context->curBlockImage == nullptr) return -1;
  const int w = c.x1 - c.x0, h = c.y1 - c.y0;
  if (w < 3 || h < 3 || w > kMaxW || h > kMaxH) return -1;
  // 0 paper not yet reached, 1 ink, 2 reached paper
  unsigned char mark[kMaxW * kMaxH];
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const int bx = c.x0 + x - context->curBlockX0, by = c.y0 + y - context->curBlockY0;
      const bool inside = bx >= 0 && by >= 0 && bx < context->curBlockWidth && by < context->curBlockHeight;
      mark[y * w + x] = inside && context->curBlockImage[static_cast<long>(by) * context->curBlockWidth + bx] == 0;
    }
  }
  int stack[kMaxW * kMaxH];
  // Fills the paper region at (x, y) and returns its size.
  auto fill = [&](int x, int y) {
    int top = 0, size = 0;
    mark[y * w + x] = 2;
    stack[top++] = y * w + x;
    while (top > 0) {
      const int p = stack[--top];
      ++size;
      const int px = p % w, py = p / w;
      const int next[4][2] = {{px - 1, py}, {px + 1, py}, {px, py - 1}, {px, py + 1}};
      for (const auto& n : next) {
        if (n[0] < 0 || n[1] < 0 || n[0] >= w || n[1] >= h || mark[n[1] * w + n[0]] != 0) continue;
        mark[n[1] * w + n[0]] = 2;
        stack[top++] = n[1] * w + n[0];
      }
    }
    return size;
  };
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if ((x == 0 || y == 0 || x == w - 1 || y == h - 1) && mark[y * w + x] == 0) fill(x, y);
    }
  }
  int counters = 0;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (mark[y * w + x] == 0 && fill(x, y) >= 2) ++counters;
    }
  }
  return counters;
}

}  // namespace

/*
 * ForceDigit
 *   context   the recognizer context
 *   cells     the cell array
 *   k         the cell
 * Notes:
 *   1. x and X stay (a multiplication or extension mark), as do the
 *      separator marks; I and l are the 1 they look like.
 *   2. A cell at most half as wide as high whose own further readings hold
 *      1, I or l is the 1 (a 1 read first as a bracket or as j): no other
 *      digit is that narrow, and the digit classifier, given such a sliver,
 *      may answer 2 or 7.
 *   3. Anything else is read again by the digit classifier. When it refuses
 *      the cell, a digit among the cell's own further readings is taken, or
 *      the 1 of an I or l among them (a narrow 1 read first as t or f);
 *      only a cell with neither is deleted.
 *   4. A cell at most half as wide as high read first as f, j, t, '!' or
 *      '|', refused as above, is the 1 too: a stem with a flag or a foot,
 *      the narrowest digit, and no other.
 */
void ForceDigit(RecognizerContext* context, CharCell* cells, int k) {
  if (context == nullptr || cells == nullptr || k < 0 || k >= kMaxCharCells) return;
  CharCell& c = cells[k];
  const uint16_t code = c.code[0];
  if (code == 'x' || code == 'X' || IsSeparatorPunct(code) || IsDigit(code)) return;
  if (IsOneLetter(code)) {
    c.code[0] = '1';
    return;
  }
  uint16_t readings[kCellCandidates];
  const int count = c.count < 1 ? 1 : (c.count > kCellCandidates ? kCellCandidates : c.count);
  for (int j = 0; j < kCellCandidates; ++j) readings[j] = c.code[j];
  const bool narrow = 2 * (c.x1 - c.x0) <= c.y1 - c.y0;
  if (narrow) {
    for (int j = 1; j < count; ++j) {
      if (readings[j] == '1' || IsOneLetter(readings[j])) {
        c.code[0] = '1';
        if (c.confidence < kFallbackDigitConfidence) c.confidence = kFallbackDigitConfidence;
        return;
      }
    }
  }
  RecognizeDigitCell(context, &c, 0);
  if (c.confidence != 0) return;
  c.code[0] = 0;
  for (int j = 1; j < count; ++j) {
    const uint16_t r = readings[j];
    if (IsDigit(r) || IsOneLetter(r)) {
      c.code[0] = IsDigit(r) ? r : '1';
      c.confidence = kFallbackDigitConfidence;
      return;
    }
  }
  if (narrow && IsIn(readings[0], u"fjt!|")) {
    c.code[0] = '1';  // note 4
    c.confidence = kFallbackDigitConfidence;
  }
}

/*
 * IsNumberLikeRun
 *   cells   the cell array
 *   first   the run's first cell
 *   end     the cell after it
 *   h       the run's character height
 * Returns true when the run reads as a phone number.
 * Notes:
 *   1. Large print (48 or more) is never a number; a confident '@' makes the
 *      run an e-mail address.
 *   2. Half the cells digits or number marks make a number; a third only
 *      with at most one word of letters beside them (a label run together
 *      with its number), not a place line ending in its post code.
 *   3. A run of fewer than kLeastNumberDigits digits is no number, however
 *      few its cells: a short word whose last letter reads as a digit ("Ab0",
 *      a title of three capitals in small print) was typed as a telephone
 *      number, gave no number for its lack of digits and was lost from
 *      every field.
 */
bool IsNumberLikeRun(const CharCell* cells, int first, int end, int h) {
  if (cells == nullptr || first < 0 || end > kMaxCharCells || first >= end) return false;
  if (h >= 48) return false;
  int counted = 0, number = 0, digits = 0, words = 0, letters = 0;
  for (int k = first; k < end; ++k) {
    const CharCell& c = cells[k];
    if (c.confidence == 0) continue;
    if (c.code[0] == '@' && c.confidence > 37) return false;
    ++counted;
    if (IsDigit(c.code[0]) || IsIn(c.code[0], u"()+-_")) ++number;
    if (IsDigit(c.code[0])) ++digits;
    // Runs of two or more letters.
    letters = IsLatinLetter(c.code[0]) ? letters + 1 : 0;
    if (letters == 2) ++words;
  }
  if (digits < kLeastNumberDigits) return false;  // note 3
  const int n = end - first;
  // A third of number cells makes a number only beside one word (its label):
  // words on both sides or several of them make a place line with its post
  // code ("Okayama, 700-0824 JAPAN", "Setagaya, Tokyo, 154-0004").
  return counted >= 3 * n / 4 && (number >= counted / 2 || (number > 7 && 3 * number >= n && words <= 1));
}

/*
 * MarkExtensionWords
 *   context   the recognizer context
 *   word      the entry's TextWord
 *   first     the entry's first cell
 *   label     the label end; pieces starting after it are treated
 * Notes:
 *   1. 转 / 或, 分机 and "ext." name an extension; the number keeps a 'p' in
 *      their place and the rest of the word is deleted.
 */
void MarkExtensionWords(RecognizerContext* context, TextWord* word, int first, int label) {
  if (context == nullptr || word == nullptr || context->cells == nullptr) return;
  CharCell* cells = context->cells;
  PieceSpan spans[kPiecesPerWord];
  const int count = PieceSpans(word, first, spans);
  const int limit = context->cellCount;
  for (int p = 0; p < count; ++p) {
    const int s = spans[p].start;
    const int n = spans[p].n;
    if (s <= label || s + n > limit) continue;
    if (n == 1) {
      if (IsExtensionChar(cells[s].code[0])) SetCode(cells[s], 'p', kRuleConfidence);
    } else if (n == 2) {
      if (cells[s].code[0] == kFen) {
        const bool ji = IsJi(cells[s + 1].code[0]);
        SetCode(cells[s], 'p', kRuleConfidence);
        SetCode(cells[s + 1], 0, ji ? kRuleConfidence : cells[s + 1].confidence);
      } else if (IsIn(cells[s].code[0], u"0Oo") && IsIn(cells[s + 1].code[0], u"rR")) {
        SetCode(cells[s], 'O', kRuleConfidence);
        SetCode(cells[s + 1], 'r', kRuleConfidence);
      }
    } else if (n >= 3) {
      if (IsIn(cells[s].code[0], u"eE") && (IsIn(cells[s + 1].code[0], u"xX") || IsIn(cells[s + 2].code[0], u"tT"))) {
        SetCode(cells[s], 'p', kRuleConfidence);
        SetCode(cells[s + 1], 0, kRuleConfidence);
        SetCode(cells[s + 2], 0, kRuleConfidence);
        if (s + 3 < limit && IsIn(cells[s + 3].code[0], u".,")) DeleteCell(cells[s + 3]);
        continue;
      }
      for (int k = s; k < s + n - 1; ++k) {
        const uint16_t c = cells[k].code[0];
        if (IsExtensionChar(c)) {
          SetCode(cells[k], 'p', cells[k].confidence);
        } else if (c == kFen) {
          SetCode(cells[k], 'p', cells[k].confidence);
          DeleteCell(cells[k + 1]);
        } else if (IsJi(cells[k + 1].code[0])) {
          cells[k].confidence = kRuleConfidence;
          cells[k + 1].confidence = kRuleConfidence;
        }
      }
    }
  }
}

/*
 * FixPhoneLine
 *   context   the recognizer context
 *   word      the entry's TextWord
 *   first     the entry's first cell
 *   end       the cell after its last
 * Notes:
 *   1. The label ends at a colon with at least five cells after it; else at
 *      the cell before the first piece that starts the number; else a label
 *      after the number (转, "ext", a Chinese pair) is looked for.
 *   2. Within the number, brackets are kept, P and X marks become the
 *      extension 'p', and other letters are read again as digits. A ',' or
 *      '.' beside a digit whose bottom stands well above the digit's is a
 *      speck cut off a digit and is deleted.
 *   3. Ten digits starting with 3 after the label are a Chinese mobile
 *      number whose 1 was read as the label's colon.
 *   4. A mobile number's label goes when its colon became the number's 1;
 *      a label whose colon stands before eleven digits is kept, so the block
 *      text holds it (手机:13912345678 keeps 手机).
 *   5. First of all, a '+' printed small before an international number
 *      and read as a full stop or comma (IsPlusReadAsStop) becomes the '+'
 *      again, so that it opens the number instead of joining the label.
 *   6. Only after the number's first digit is a group in brackets a note
 *      ("(ext)", "(UK)") left as read, and a P or X the extension mark: a
 *      group in brackets opening the number is its area code, read as
 *      digits like the rest ("(os32)" is "(0532)"), and a P or X opening it
 *      is no extension but a digit misread (the "(0" of "(0532)" run
 *      together), read again as one.
 *   7. A label run together with its number in one piece ("Fax0371-...",
 *      the colon lost) ends at the piece's first digit: the number starts
 *      there, not at the next piece.
 *   8. Likewise a label run together with the '+' and a one- to
 *      three-digit country code ("Tel+1 (555) ...", an icon and "+1") ends
 *      before the '+' (PlusOpeningInPiece): else the number started at the
 *      next piece and the country code's 1, a tall stroke read as l, i or
 *      ':', became the label's colon. Such a stroke is read as 1, and a
 *      "colon" right after a '+' that is one tall stroke is no colon.
 *   9. No country code starts with 0: a "0" right after the number's '+'
 *      whose ink encloses two counters (EnclosedCounters; a 0 has one) is
 *      an 8 misread.
 *  10. A label holds no '+': one after the label's letters, at most five
 *      cells before the piece that starts the number (a bracket, a digit, a
 *      piece apart; not a '+' of its own), opens the number, its country code misread as letters
 *      or marks ("Tel.+8a4, (28) ..."). The label ends at its own letters
 *      and closing mark, so the country code stays in the number. A code
 *      read as digits only is left where it was: the field text joins a
 *      country code glued to the label back to its number, read whole.
 *  11. A colon whose cells back to a '(' or '+' are one to three digits or
 *      look-alikes lies inside the number (IsColonInsideNumber): "TEL. +81
 *      (52) 655 6333" read "... ( S : 2856333" is no label before "2856333".
 *  12. A first piece that is the label "Office" read as digits and
 *      look-alikes (IsLabelReadAsDigits: "016ce", "01868") does not start
 *      the number: the number starts at the next piece, the label ends before
 *      it, and its digits no longer open the number. The label names a
 *      telephone: the number is not taken for a mainland mobile (note 3).
 *  13. The brackets of an area code after the country code misread
 *      (MarkMisreadAreaBrackets: "+81 ( 70y 5424 2199", "+81 1 701 ...",
 *      "+1 t2121 131 5003") are written back as brackets: read again as
 *      digits they lengthened the number by two.
 *  14. A P or X among the first six digits of a number opened by '+' is a
 *      digit misread ("+813p208 5718"), read again as one: an international
 *      number holds its country code, area code and more before any
 *      extension, and taken for the extension mark the digit was lost.
 */
void FixPhoneLine(RecognizerContext* context, TextWord* word, int first, int end) {
  if (context == nullptr || word == nullptr || context->cells == nullptr) return;
  if (end > context->cellCount) end = context->cellCount;
  if (first < 0 || first >= end) return;
  CharCell* cells = context->cells;
  for (int k = first; k < end; ++k) {
    if (IsPlusReadAsStop(cells, k, first, end)) SetCode(cells[k], '+', kRuleConfidence);
  }
  int colon = -1;
  for (int k = first + 1; k < end; ++k) {
    if (cells[k].code[0] == ':') {
      colon = k;
      break;
    }
  }
  // note 8: a colon right after a '+' that is one tall stroke is a 1
  if (colon > first && cells[colon - 1].code[0] == '+' &&
      IsTallOneStroke(cells[colon], NextDigitHeight(cells, colon + 1, end))) {
    SetCode(cells[colon], '1', kRuleConfidence);
    colon = -1;
  }
  if (colon == end - 1) return;
  if (colon >= 0 && (end - colon - 1 < 5 || IsColonInsideNumber(cells, first, colon))) colon = -1;  // note 11
  int L = first - 1;
  bool officeLabel = false;  // note 12
  if (colon >= 0) {
    L = colon;
  } else {
    PieceSpan spans[kPiecesPerWord];
    const int count = PieceSpans(word, first, spans);
    const int h = context->lineTable.curLine >= 0 && context->lineTable.curLine < kLineEntrySlots
                      ? context->lineTable.lineCharHeight[context->lineTable.curLine]
                      : 0;
    int s = -1;
    for (int p = 0; p < count && spans[p].start < end; ++p) {
      const int at = spans[p].start;
      if (spans[p].n <= 0) continue;
      if (p == 0 && count > 1 && IsLabelReadAsDigits(cells, spans[0], end)) {
        officeLabel = true;  // note 12
        continue;
      }
      const uint16_t c = cells[at].code[0];
      const bool apart = at > first && cells[at - 1].x1 + 3 * h / 4 < cells[at].x0;
      if (c == '(' || c == '+' || IsDigit(c) || c == kShi || apart || MostlyDigits(cells, spans[p])) {
        if (c == kShi) cells[at].code[0] = '+';
        s = at;
        // note 10
        if (p > 0 && c != '+') {
          for (int k = at - 5 > first ? at - 5 : first + 1; k < at; ++k) {
            if (cells[k].code[0] == '+') {
              if (!AllDigits(cells, k + 1, at)) s = k;
              break;
            }
          }
        }
        break;
      }
      const int inside = DigitsAfterLabelLetters(cells, spans[p]);
      if (inside > at) {
        s = inside;  // note 7
        break;
      }
      const int plus = PlusOpeningInPiece(cells, spans[p], end);
      if (plus > at) {
        for (int k = plus + 1; k < spans[p].start + spans[p].n; ++k) {
          if (!IsDigit(cells[k].code[0])) SetCode(cells[k], '1', kRuleConfidence);
        }
        s = plus;  // note 8
        break;
      }
    }
    if (s >= 0) {
      if (first < s && s < end - 3) {
        if (officeLabel && s == spans[1].start) {
          word->fieldHint = kHintLandline;
          SetCode(cells[s - 1], ':', cells[s - 1].confidence);
        } else if (s > first + 1 && (cells[s - 1].code[0] > 0xFF || cells[s - 2].code[0] > 0xFF)) {
          CorrectLabelWord(context, word, s);
        } else {
          MatchLatinLabel(context, word, first, end, s);
          SetCode(cells[s - 1], ':', cells[s - 1].confidence);
        }
        L = s - 1;
      }
    } else {
      int n = -1;
      for (int p = count - 1; p >= 0; --p) {
        if (spans[p].start + spans[p].n <= end && CountsAsDigits(cells, spans[p])) {
          n = spans[p].start + spans[p].n;
          break;
        }
      }
      if (n > first + 5 && n < end - 1) {
        int t = n;
        if (cells[t].code[0] == '(' && t + 1 < end) ++t;
        const uint16_t a = cells[t].code[0];
        const uint16_t b = t + 1 < end ? cells[t + 1].code[0] : 0;
        if (a == kZhuan || a == kZhuanT) {
          SetCode(cells[t], 'p', kRuleConfidence);
          word->fieldHint = kHintLandline;
        } else if (t + 1 < end && a < 0x100 && b < 0x100 && a != 0 && b != 0) {
          MatchLatinLabel(context, word, t, end, t + 2);
          for (int k = t; k < end; ++k) DeleteCell(cells[k]);
        } else if (t + 1 < end && a >= kFirstCjk && b >= kFirstCjk) {
          if (t + 2 < context->cellCount) CorrectLabelWord(context, word, t + 2);
          end = t;
          L = first;
        }
      }
    }
  }
  MarkExtensionWords(context, word, first, L);
  const int q = (end - first) / 4;
  int from = first, to = L;
  if (L < end - q && (L <= first + q || L <= (first + end) / 2 || (L + 1 < end && IsDigit(cells[L + 1].code[0])))) {
    from = L + 1;
    to = end;
  }
  if (from < 0) from = 0;
  {
    PieceSpan spans[kPiecesPerWord];
    MarkMisreadAreaBrackets(cells, spans, PieceSpans(word, first, spans), from, to);  // note 13
  }
  bool digitSeen = false;   // a digit of the number stands before cell k
  int digitsBefore = 0;     // the digits of the number before cell k
  bool plusOpened = false;  // a '+' opens the number
  int areaClose = -1;       // the ')' of an area code in brackets opening the number
  for (int k = from; k < to; ++k) {
    digitSeen = digitSeen || (k > from && IsDigit(cells[k - 1].code[0]));
    digitsBefore += k > from && IsDigit(cells[k - 1].code[0]) ? 1 : 0;
    plusOpened = plusOpened || (!digitSeen && cells[k].code[0] == '+');
    CharCell& c = cells[k];
    const uint16_t code = c.code[0];
    if (code == 0 || k == areaClose) continue;
    if ((code == ',' || code == '.') && IsSpeckAmongDigits(cells, k, from, to)) {
      DeleteCell(c);
      continue;
    }
    if (code == '(') {
      if (k + 1 < to && cells[k + 1].code[0] == ')') {
        SetCode(c, '0', c.confidence);
        DeleteCell(cells[k + 1]);
        ++k;
        continue;
      }
      int close = -1;
      for (int j = k + 1; j < to; ++j) {
        if (cells[j].code[0] == ')') {
          close = j;
          break;
        }
      }
      if (close >= 0 && digitSeen) {
        k = close;
        continue;
      }
      if (close >= 0) {
        areaClose = close;  // note 6
        continue;
      }
    }
    // note 14: no extension inside an international number's first six digits
    if (c.confidence < 88 && IsIn(code, u"PXpx") && digitSeen && (!plusOpened || digitsBefore >= 6)) {
      c.code[0] = 'p';
      continue;
    }
    if (code == '+' && (k == from || (k > 0 && cells[k].x0 - cells[k - 1].x1 > (c.y1 - c.y0) / 2))) continue;
    if (c.confidence >= 88 && !IsIn(code, u"BDIgl")) continue;
    if (!IsDigit(code)) {
      ForceDigit(context, cells, k);
    } else if (c.confidence <= 49) {
      c.confidence = 50;
    }
  }
  // note 9: no country code starts with 0; a "0" holding two counters is an 8
  for (int k = from; k + 1 < to; ++k) {
    if (cells[k].code[0] == '+' && cells[k + 1].code[0] == '0' && EnclosedCounters(context, cells[k + 1]) == 2) {
      SetCode(cells[k + 1], '8', kRuleConfidence);
    }
  }
  const bool mobile11 = end - L == 11 && L + 1 < end && cells[L + 1].code[0] == '3';
  const bool mobile12 = end - L == 12 && L + 2 < end && (cells[L + 1].code[0] == '1' || cells[L + 2].code[0] == '3');
  if ((mobile11 || mobile12) && !officeLabel) {
    if (mobile11 && L >= 0) SetCode(cells[L], '1', kRuleConfidence);
    // A label still ended by its colon (12 cells from L on) stays: it is
    // read text, and the colon keeps it apart from the number (note 4).
    if (!mobile12 || L < 0 || cells[L].code[0] != ':') {
      for (int k = first; k < L; ++k) DeleteCell(cells[k]);
    }
    word->fieldHint = kHintMobile;
  }
}

/*
 * FindLabelSplitPoints
 *   context   the recognizer context
 *   entry     the line entry
 *   points    receives up to six split points, in scanning order
 *   count     receives their number
 * Notes:
 *   1. Points are separated colons, the value starts after Tel / Fax, and the
 *      cells after Chinese label pairs; with one early point, or none, wide
 *      gaps mark further groups.
 *   2. A colon after "p" + one cell or after 分机 is an extension written
 *      with a colon; it becomes 'p'.
 */
void FindLabelSplitPoints(RecognizerContext* context, int entry, int* points, int* count) {
  if (count != nullptr) *count = 0;
  if (context == nullptr || context->cells == nullptr || points == nullptr || count == nullptr) return;
  if (entry < 0 || entry >= kLineEntrySlots) return;
  const LineTable& table = context->lineTable;
  const int f = table.lineStart[entry];
  int e = table.lineStart[entry + 1];
  if (e > context->cellCount) e = context->cellCount;
  if (f < 0 || f >= e) return;
  CharCell* cells = context->cells;
  const int h = table.lineCharHeight[entry];
  for (int i = f + 1; i <= e - 2 && *count < kMaxLabelSplitPoints; ++i) {
    const uint16_t c = cells[i].code[0];
    if (c == ':' && IsSeparatedCell(context, i)) {
      const uint16_t a = i >= f + 5 ? cells[i - 2].code[0] : 0;
      const uint16_t b = i >= f + 5 ? cells[i - 1].code[0] : 0;
      if (i >= f + 5 && ((a == 'p' && b != 0) || (a == kFen && IsJi(b)))) {
        SetCode(cells[i], 'p', cells[i].confidence);
        for (int k = i - 2; k < i; ++k) {
          cells[k].code[0] = 0;
          cells[k].x1 = cells[k].x0;
          cells[k].confidence = kRuleConfidence;
        }
      } else {
        AddPoint(points, count, i);
      }
      continue;
    }
    if (i < e - 8) {
      const uint16_t b = cells[i + 1].code[0], d = cells[i + 2].code[0];
      if ((IsIn(c, u"CTct") && IsIn(b, u"eE") && IsIn(d, u"Llp")) || (IsIn(c, u"Ff") && IsIn(b, u"aA") && IsIn(d, u"xX"))) {
        int v = i + 3;
        while (v < e - 5) {
          const uint16_t w = cells[v].code[0];
          if (w == ':' || w == '(' || w == '+' || w == kShi || IsDigit(w)) break;
          ++v;
        }
        if (v < e - 5 && IsSeparatedCell(context, v)) {
          AddPoint(points, count, v);
          i = v;
        }
        continue;
      }
    }
    if (IsChineseLabelChar(c) && i + 2 < e && IsChineseLabelChar(cells[i + 1].code[0]) &&
        IsChineseSplitLabel(c, cells[i + 1].code[0])) {
      const int quarter = (cells[i].y1 - cells[i].y0) / 4;
      const bool before = i == f || GapBefore(cells, i) > quarter;
      const bool after = GapBefore(cells, i + 2) > quarter;
      if (before && after) {
        AddPoint(points, count, i + 2);
        i += 2;
      }
    }
  }
  if (*count == 1) {
    const int p0 = points[0];
    if ((p0 < f + 9 || p0 < f + (e - f) / 4) && p0 + 4 < e - 1) {
      for (int j = p0 + 4; j < e && *count < kMaxLabelSplitPoints; ++j) {
        if (GapBefore(cells, j) > h) {
          AddPoint(points, count, j + 2);
          j += 2;
        }
      }
    }
  } else if (*count == 0 && h <= 48 && e - f >= 10 && !IsNumberLikeRun(cells, f, e, h)) {
    int largest = -1, second = -1;
    for (int j = f + 2; j <= e - 2; ++j) {
      const int g = GapBefore(cells, j);
      if (g > largest) {
        second = largest;
        largest = g;
      } else if (g > second) {
        second = g;
      }
    }
    if (second * 2 < largest && largest > h && h > 0) {
      AddPoint(points, count, f + 2);
      for (int j = f + 2; j < e && *count < kMaxLabelSplitPoints; ++j) {
        if (GapBefore(cells, j) > h) {
          AddPoint(points, count, j + 2);
          j += 2;
        }
      }
      if (*count == 1) *count = 0;
    }
  }
}

/*
 * SplitLineAtLabels
 *   context   the recognizer context (entry curLine, its cells from
 *             lineStart[curLine] to lineStart[curLine + 1])
 * Returns -1, 1 or 1 + the number of splits (see the header).
 * Notes:
 *   1. Pairs of split points are cut from the last to the first, each at the
 *      widest gap between them, on a boundary of pieces; the part before the
 *      cut becomes a new entry before the entry, in its TextLine and in the
 *      line table.
 *   2. A block holds at most 96 entries: a split that would start a 97th is
 *      not made, and the splits made so far stand.
 *   3. Address entries (hint 11) are never split.
 */
int SplitLineAtLabels(RecognizerContext* context) {
  if (context == nullptr || context->cells == nullptr) return -1;
  LineTable& table = context->lineTable;
  const int L = table.curLine;
  if (L < 0 || L >= kMaxLineEntries) return -1;
  const int b = table.lineStart[L];
  const int d = table.lineStart[L + 1] < context->cellCount ? table.lineStart[L + 1] : context->cellCount;
  int points[kMaxLabelSplitPoints + 1];
  int count = 0;
  FindLabelSplitPoints(context, L, points, &count);
  if (count > 5) return -1;
  if (count == 1) {
    const int p0 = points[0];
    if ((p0 > b + 9 && p0 > b + (d - b) / 4) || p0 > (b + d) / 2) {
      points[1] = p0;
      points[0] = b;
      count = 2;
    }
  }
  if (count < 2) return 1;
  int lineIndex = -1, position = -1;
  if (FindWordInLines(context, L, &lineIndex, &position) < 0) return -1;
  TextLine* line = context->textLines[lineIndex];
  if (line->wordCount + (count - 1) > kWordsPerLine) return -1;
  if (line->words[position]->fieldHint == kHintAddress) return 1;
  CharCell* cells = context->cells;
  const int h = table.lineCharHeight[L];
  int result = 1;
  for (int k = count - 2; k >= 0; --k) {
    const int u = points[k], v = points[k + 1];
    TextWord* word = line->words[position];
    int lo = (u + v) / 2 < u + 7 ? (u + v) / 2 : u + 7;
    int cut = -1, widest = -1;
    for (int j = lo + 1; j <= v - 2 && j < d; ++j) {
      if (j <= 0) continue;
      const int g = GapBefore(cells, j);
      if (g > widest) {
        widest = g;
        cut = j;
      }
    }
    if (cut < 0) continue;
    int lastDigit = -1;
    for (int j = lo + 1; j <= v - 2 && j < d; ++j) {
      if (IsDigit(cells[j].code[0])) lastDigit = j;
    }
    if (lastDigit >= 0 && lastDigit + 1 < d) {
      const int g = GapBefore(cells, lastDigit + 1);
      if (g > h / 4 && g > widest / 2) cut = lastDigit + 1;
    }
    // Piece boundaries of the word: the cell index where each piece starts.
    PieceSpan spans[kPiecesPerWord];
    const int pieces = PieceSpans(word, table.lineStart[L], spans);
    int boundary = -1;
    if (widest > h / 4) {
      for (int p = 1; p < pieces; ++p) {
        if (spans[p].start == cut && !(p == 1 && u == b && cut <= b + 10)) boundary = p;
      }
      if (boundary > 0) {
        const PieceSpan& before = spans[boundary - 1];
        const int hint = HintOfPieceStart(cells, before.start, before.n);
        if (hint >= 0) word->fieldHint = hint;
        if (cut <= b + 10) boundary = -1;
      }
    } else if (v - u >= 10) {
      for (int p = pieces - 1; p >= 1; --p) {
        const int s = spans[p].start;
        if (s >= v || s <= u + 6) continue;
        const uint16_t c = cells[s].code[0];
        const uint16_t prev = cells[s - 1].code[0];
        if (IsUpperLatin(c) && (prev == ')' || IsDigit(prev))) {
          boundary = p;
          break;
        }
      }
    }
    if (boundary <= 0) continue;
    // The 96-entry limit of the block and the TextWord slots.
    const int entries = table.lineCount > L + 1 ? table.lineCount : L + 1;
    if (entries + 1 > kMaxLineEntries) break;
    TextWord* fresh = NewWordSlot(context);
    if (fresh == nullptr) return result > 1 ? result : -1;
    *fresh = *word;
    fresh->pieceCount = boundary;
    for (int p = boundary; p < word->pieceCount; ++p) word->pieces[p - boundary] = word->pieces[p];
    word->pieceCount -= boundary;
    fresh->x1 = fresh->pieces[boundary - 1]->x1;
    word->x0 = word->pieces[0]->x0;
    fresh->fieldHint = kNoFieldHint;
    word->fieldHint = kNoFieldHint;
    for (int g = line->wordCount; g > position; --g) line->words[g] = line->words[g - 1];
    line->words[position] = fresh;
    ++line->wordCount;
    for (int j = entries; j > L; --j) {
      table.lineStart[j + 1] = table.lineStart[j];
      table.lineCharHeight[j] = table.lineCharHeight[j - 1];
      table.lineCharWidth[j] = table.lineCharWidth[j - 1];
      table.lineIsCjk[j] = table.lineIsCjk[j - 1];
    }
    table.lineStart[L + 1] = spans[boundary].start;
    table.lineCount = entries + 1;
    ++result;
  }
  return result;
}

}  // namespace engine
