// Initialisation of a field line and the word-list marking of its path.
//
//   int   InitLine()
//   void  MarkLexiconWords()
//   int   MatchChineseWordTail()
//   bool  HasCjkText()

#include "engine/fields/second_pass/line_init.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/decoder_scores.h"
#include "engine/recognition/lexicon.h"
#include "engine/recognition/traditional_simplified.h"

namespace engine {

namespace {

bool BlankColumn(const LineContext* ctx, int c) { return ColumnInkAt(ctx, c) == 0; }

// The boundary between path characters k - 1 and k (k's start is right after
// k - 1's end). When a stroke crosses it and a blank column lies at most
// `sliver` columns to one side, the few inked columns between belong to the
// character on that side: the boundary moves to the blank column.
void MoveSliverBoundary(LineContext* ctx, uint64_t k, int sliver) {
  S_Character& prev = ctx->path.items[k - 1];
  S_Character& ch = ctx->path.items[k];
  const int b = prev.endColumn;
  if (BlankColumn(ctx, b) || BlankColumn(ctx, b + 1)) return;
  // The start of k is the end of k - 1's last stroke.
  for (int c = b + 2; c <= b + 1 + sliver && c < ch.endColumn; ++c) {
    if (!BlankColumn(ctx, c)) continue;
    int inkAfter = c + 1;
    while (inkAfter <= ch.endColumn && BlankColumn(ctx, inkAfter)) ++inkAfter;
    if (inkAfter > ch.endColumn) return;
    prev.endColumn = c - 1;
    ch.startColumn = c;
    return;
  }
  // The end of k - 1 is the start of k's first stroke.
  for (int c = b - 1; c >= b - sliver && c > prev.startColumn; --c) {
    if (!BlankColumn(ctx, c)) continue;
    int inkBefore = c - 1;
    while (inkBefore >= prev.startColumn && BlankColumn(ctx, inkBefore)) --inkBefore;
    if (inkBefore < prev.startColumn) return;
    prev.endColumn = inkBefore;
    ch.startColumn = inkBefore + 1;
    return;
  }
}

bool IsWideLetter(uint16_t c) { return c == 'm' || c == 'w' || c == 'M' || c == 'W'; }

// The ink width of path character ch (its cell width when it has no ink).
int InkWidth(const LineContext* ctx, const S_Character& ch) {
  InkBox box;
  if (MeasureInkBox(ctx, ch.startColumn, ch.endColumn, &box) == 0) return ch.endColumn - ch.startColumn + 1;
  return box.width;
}

// The median ink width of the path's letters (m and w left out), or 0 when
// fewer than 4 count.
int TypicalLetterWidth(const LineContext* ctx) {
  std::vector<int> widths;
  for (uint64_t i = 0; i < ctx->path.count; ++i) {
    const S_Character& ch = ctx->path.items[i];
    if (!IsLatinLetter(ch.code) || IsWideLetter(ch.code)) continue;
    widths.push_back(InkWidth(ctx, ch));
  }
  if (widths.size() < 4) return 0;
  std::nth_element(widths.begin(), widths.begin() + widths.size() / 2, widths.end());
  return widths[widths.size() / 2];
}

// Columns c..: the first inked column at or after c up to last, or -1.
int FirstInkedColumn(const LineContext* ctx, int c, int last) {
  for (; c <= last; ++c) {
    if (!BlankColumn(ctx, c)) return c;
  }
  return -1;
}

// An e-mail address whose first letter the first pass left out (taking it
// for the end of its label) gets that letter back as an unread cell: a
// glyph of a letter's size standing close before the text (no wider a gap
// than between letters, a third of the line height at most) and far from
// anything left of it. Returns true when a cell was added.
bool TakeInLeadingGlyph(LineContext* ctx, int lineHeight) {
  if (ctx->path.count == 0 || ctx->path.count >= static_cast<uint64_t>(kTinyCapacity)) return false;
  const S_Character& first = ctx->path.items[0];
  const int H = std::max(lineHeight, 1);
  const int inkStart = FirstInkedColumn(ctx, std::max(first.startColumn, 0), first.endColumn);
  if (inkStart <= 0) return false;
  int c = inkStart - 1;
  while (c >= 0 && BlankColumn(ctx, c)) --c;
  const int gapRight = inkStart - 1 - c;
  if (c < 0 || gapRight > H / 3) return false;
  const int right = c;
  while (c >= 0 && (!BlankColumn(ctx, c) || (c > 0 && !BlankColumn(ctx, c - 1)))) --c;
  const int left = c + 1;
  int d = c;
  while (d >= 0 && BlankColumn(ctx, d)) --d;
  const int gapLeft = c - d;
  const int width = right - left + 1;
  if (width < H / 4 || width > H + H / 5) return false;
  if (gapLeft < std::max(2 * gapRight + 2, H / 3)) return false;
  InkBox box;
  if (MeasureInkBox(ctx, left, right, &box) == 0 || 2 * box.height < H) return false;
  for (uint64_t k = ctx->path.count; k > 0; --k) ctx->path.items[k] = ctx->path.items[k - 1];
  ++ctx->path.count;
  S_Character glyph{};
  glyph.code = '?';
  glyph.startColumn = left;
  glyph.endColumn = right;
  glyph.score = 0;
  ctx->path.items[0] = glyph;
  ctx->path.items[1].startColumn = right + 1;
  ctx->textStart = left;
  return true;
}

}  // namespace

/*
 * InitLine
 *   ctx                 the context (InitLineContext done)
 *   line                the field line; space runs are written back into it
 *   latinLexicon, chineseLexicon   the word lists (may be null)
 *   isCjk               1 for the CJK mode
 *   stripHeight         the line's text height
 * Returns 1, or -1 when the first-pass text cannot become a path.
 * Notes:
 *   1. Characters follow each other without gaps: a character starts right
 *      after the previous one ends, and its end is pulled back over blank
 *      columns, so that the columns between characters belong to the next.
 *      In the Latin mode, a first-pass boundary that leaves a sliver of one
 *      glyph (a stroke crossing the boundary, a blank column within a few
 *      columns) in its neighbour's cell moves to that blank column: the
 *      sliver beside a gap would read as a mark or spoil its neighbour.
 *   2. The first character's box may start left of the crop (the crop is cut
 *      from a box that may lie a little inside the text); the text start is
 *      kept inside the image.
 *   3. Lines far wider than their text are cut 1 column after it; rows outside
 *      the character boxes are whitened (neighbouring lines' ink).
 *   4. An e-mail line whose text starts just after a letter-sized glyph
 *      standing apart from the label (the first pass took the address's first
 *      letter for the label's end: "ui.hou" for gui.hou) starts at that glyph,
 *      as an unread cell ('?', score 0) the decoders read.
 *   5. A first-pass space between two boxes that touch has no blank to hold
 *      and is left out; the line is still read (an e-mail line whose '@' the
 *      first pass missed gets its second reading).
 *   6. In an e-mail or web line, a character box without width after other
 *      characters, starting inside the crop (the first pass left the last
 *      glyph of "jane@acme.com" or a w of its "www" without width), counts
 *      as one column wide: the address is read again rather than keeping
 *      its first-pass text for want of a path. A first box without width,
 *      one outside the crop, or one of another line still fails the line.
 *   7. In the CJK mode, a character box without width outside the crop
 *      with more characters after it is left out: the first pass left a
 *      cell of no ink in the entry (a 司 of no width before the 司 of
 *      "公司"), and failing the line for it would keep the first-pass text
 *      unread. A last box so still fails the line: the crop may have cut
 *      off that glyph, and the first-pass text holds it.
 */
int InitLine(LineContext* ctx, FieldLine* line, const Lexicon* latinLexicon, const Lexicon* chineseLexicon,
             int isCjk, int stripHeight) {
  if (ctx == nullptr || line == nullptr || line->pixels == nullptr) return -1;
  if (line->rows <= 0 || line->cols <= 0) return -1;
  ctx->isCjk = static_cast<uint8_t>(isCjk ? 1 : 0);
  ctx->latinLexicon = latinLexicon;
  ctx->chineseLexicon = chineseLexicon;
  ctx->textStart = 0;
  ctx->textEnd = 0;
  ctx->decoderRuns = 0;
  ctx->path.count = 0;
  ctx->fieldCode = static_cast<uint8_t>(line->FieldCode);
  ctx->firstStepCode = static_cast<uint8_t>(line->firstStepCode);
  ctx->latinCard = line->latinCard;
  ctx->cols = line->cols;
  ctx->rows = line->rows;
  ctx->cutFlags.assign(static_cast<size_t>(std::max(line->cols, kMinCutFlagColumns)) + 1, kNoCut);

  int prevEnd = -1;
  int topY = INT_MAX, bottomY = INT_MIN;
  int i = 0;
  while (i < kLineTextUnits && line->text[i] != 0) {
    const uint16_t c = line->text[i];
    if (c == ' ') {
      if (i == 0) {
        ++i;
        continue;
      }
      const int runStart = i;
      while (i < kLineTextUnits && line->text[i] == ' ') ++i;
      if (i >= kLineTextUnits || line->text[i] == 0) break;  // trailing spaces end the text
      if (ctx->path.count == 0) continue;  // spaces before the first character
      const int nextX = std::clamp(line->boxes[i][0], -line->cols, 2 * line->cols);
      const int width = nextX - prevEnd - 1;
      if (width < 1) continue;  // touching neighbours: no blank to hold
      line->scores[runStart] = 100;
      line->boxes[runStart][0] = prevEnd + 1;
      line->boxes[runStart][2] = width;
      S_Character sp{};
      sp.code = ' ';
      sp.startColumn = prevEnd + 1;
      sp.endColumn = nextX;
      sp.score = 100;
      ctx->path.push_back(sp);
      prevEnd = nextX;
      continue;
    }
    // Boxes far outside the crop are held near it so that no sum overflows.
    const int x = std::clamp(line->boxes[i][0], -line->cols, 2 * line->cols);
    const int y = std::clamp(line->boxes[i][1], -line->rows, 2 * line->rows);
    int w = std::min(line->boxes[i][2], 2 * line->cols);
    // A glyph of an address after others the first pass left without width
    // inside the crop is still a glyph there (note 6).
    const bool address = line->FieldCode == kHintMail || line->FieldCode == kHintWeb;
    if (w < 1 && address && ctx->path.count > 0 && x >= 0 && x < line->cols) w = 1;
    const int h = std::clamp(line->boxes[i][3], -line->rows, 2 * line->rows);
    // A Chinese character without width outside the crop, with more text
    // after it, holds no ink of this line (note 7).
    if (w < 1 && isCjk && ctx->path.count > 0 && (x < 0 || x >= line->cols) && i + 1 < kLineTextUnits &&
        line->text[i + 1] > ' ') {
      ++i;
      continue;
    }
    if (w < 1) return -1;
    S_Character ch{};
    ch.code = c;
    ch.endColumn = x + w;
    ch.startColumn = ctx->path.count == 0 ? x : prevEnd + 1;
    ch.score = line->scores[i];
    if (ctx->path.count == 0) {
      ch.startColumn = std::clamp(ch.startColumn, 0, line->cols - 1);
      ch.endColumn = std::max(ch.endColumn, ch.startColumn);
    }
    ctx->path.push_back(ch);
    prevEnd = ch.endColumn;
    topY = std::min(topY, y);
    bottomY = std::max(bottomY, y + h);
    ++i;
  }
  if (ctx->path.count == 0) return -1;
  ctx->textEnd = ctx->path.items[ctx->path.count - 1].endColumn;

  ctx->cutsAdded = 0;
  ctx->textStart = std::clamp(ctx->path.items[0].startColumn, 0, line->cols - 1);
  if (line->cols - 1 - ctx->textEnd > 20) ctx->cols = ctx->textEnd + 1;
  const int cols = ctx->cols;
  ctx->lineImage.assign(static_cast<size_t>(ctx->rows) * cols, 255);
  if (ctx->workImage.size() < ctx->lineImage.size()) ctx->workImage.resize(ctx->lineImage.size());
  for (int r = 0; r < ctx->rows; ++r) {
    if (r < topY || r >= bottomY) continue;
    std::memcpy(&ctx->lineImage[static_cast<size_t>(r) * cols], line->pixels + static_cast<size_t>(r) * line->cols,
                static_cast<size_t>(cols));
  }
  ctx->lineHeight = stripHeight;
  ctx->charHeight = stripHeight;
  ctx->charPitch = stripHeight;
  ctx->cjkCharHeight = stripHeight;

  ComputeColumnInk(ctx);
  const int sliver = std::max(2, stripHeight / 10);
  for (uint64_t k = 1; k < ctx->path.count; ++k) {
    S_Character& ch = ctx->path.items[k];
    ch.startColumn = ctx->path.items[k - 1].endColumn + 1;
    if (ch.code == ' ') continue;
    if (!isCjk && ctx->path.items[k - 1].code != ' ') MoveSliverBoundary(ctx, k, sliver);
    while (ch.endColumn > ch.startColumn && ColumnInkAt(ctx, ch.endColumn) == 0) --ch.endColumn;
  }
  if (!isCjk && ctx->fieldCode == kHintMail) TakeInLeadingGlyph(ctx, stripHeight);
  ctx->firstReading = ctx->path;
  return 1;
}

/*
 * MarkLexiconWords
 * Notes:
 *   1. Latin: letters of a word of 3 or more letters found in the word list
 *      are confirmed (100); a 'p' of a number (extension) too. A word with a
 *      letter whose ink is 1.7 times as wide as the line's typical letter's
 *      (median; m and w aside) is not: the cell holds two glyphs the first pass read as one
 *      ("honda" from hongda, its g inside the d's cell).
 *   2. CJK: the characters of a word tail found in the list are confirmed.
 *   3. A leading '+' of a number is always right.
 */
void MarkLexiconWords(LineContext* ctx) {
  if (ctx == nullptr) return;
  const int n = static_cast<int>(ctx->path.count);
  const int f = ctx->fieldCode;
  for (int i = 0; i < n; ++i) ctx->path.items[i].status = 0;
  if (!ctx->isCjk) {
    TinyString word;
    int wordStart = 0;
    const int typical = TypicalLetterWidth(ctx);
    auto close = [&](int end) {
      bool swollen = false;
      for (int k = wordStart; k < end && typical > 0; ++k) {
        const S_Character& ch = ctx->path.items[k];
        if (IsWideLetter(ch.code)) continue;
        if (10 * InkWidth(ctx, ch) > 17 * typical) swollen = true;
      }
      if (word.length > 2 && !swollen && ctx->latinLexicon != nullptr &&
          LexiconContains(*ctx->latinLexicon, word) == 1) {
        for (int k = wordStart; k < end; ++k) ctx->path.items[k].status = 100;
      }
      word = TinyString();
    };
    for (int i = 0; i < n; ++i) {
      S_Character& ch = ctx->path.items[i];
      const uint16_t c = ch.code;
      if (f >= 3 && f <= 6 && c == 'p') ch.status = 100;
      if (c == ' ') ch.status = 1;
      if (IsLatinLetter(c)) {
        if (word.length == 0) wordStart = i;
        word.push_back(IsLowerLatin(c) ? static_cast<uint16_t>(c - 'a' + 'A') : c);
      } else {
        close(i);
      }
    }
    close(n);
  } else {
    TinyString word;
    for (int i = 0; i < n; ++i) {
      const uint16_t c = ctx->path.items[i].code;
      if (c < kFirstCjk) {
        word = TinyString();
        continue;
      }
      word.push_back(c);
      if (word.length >= 2 && c != 0x53E3) {
        const int k = MatchChineseWordTail(word, ctx->chineseLexicon);
        for (int j = std::max(0, i - k + 1); j <= i && k > 0; ++j) ctx->path.items[j].status = 100;
      }
    }
    for (int i = 0; i < n; ++i) {
      if (ctx->path.items[i].status != 100) ctx->path.items[i].status = 0;
    }
  }
  if (IsNumberField(f) && n > 0 && ctx->path.items[0].code == '+') ctx->path.items[0].status = 100;
}

/*
 * MatchChineseWordTail
 *   word             two or more codes
 *   chineseLexicon   the Chinese word list (may be null)
 * Returns the length of the confirmed tail, or 0.
 * Notes:
 *   1. Traditional characters are tried again in their simplified forms.
 *   2. A number beside a building word (12号, 3楼, A座) confirms two codes.
 */
int MatchChineseWordTail(const TinyString& word, const Lexicon* chineseLexicon) {
  const int n = static_cast<int>(word.length);
  if (n < 2) return 0;
  if (chineseLexicon != nullptr) {
    int k = MatchLexiconSuffix(*chineseLexicon, word);
    if (k > 0) return k;
    TinyString mapped = word;
    for (int i = 0; i < n; ++i) mapped.units[i] = TraditionalToSimplified(mapped.units[i]);
    k = MatchLexiconSuffix(*chineseLexicon, mapped);
    if (k > 0) return k;
  }
  return IsAddressNumberPair(word.units[n - 2], word.units[n - 1]) ? 2 : 0;
}

bool HasCjkText(const LineContext* ctx) {
  if (ctx == nullptr) return false;
  const uint64_t n = ctx->path.count;
  uint64_t k = 0;
  for (uint64_t i = 0; i < n; ++i) {
    if (ctx->path.items[i].code >= kFirstCjk) ++k;
  }
  return k > 3 || (k > 1 && 2 * k > n);
}

}  // namespace engine
