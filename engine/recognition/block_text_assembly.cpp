// block_text_assembly.cpp: the first recognition pass of a block and its text.
//
//   The pass
//     int   RecognizeBlockText()
//     void  MergeLineEntries()
//   The text
//     int   AssembleBlockText()
//
// The pass runs its stages in a fixed order: the first reading of every
// line, the joining of line entries, the Latin re-segmentation, the word
// regrouping, the Latin word corrections, the line corrections and the
// choice among the Chinese cells' candidates. The text
// then holds every piece's characters followed by a space, and a line end
// after the last piece of a line, with a confidence byte and a box per unit.

#include "engine/recognition/block_text_assembly.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/text_vocabulary.h"
#include "engine/image/line_records.h"
#include "engine/recognition/cjk_candidate_choice.h"
#include "engine/recognition/first_pass.h"
#include "engine/recognition/latin_resegment.h"
#include "engine/recognition/latin_word_fix.h"
#include "engine/recognition/line_corrections.h"
#include "engine/recognition/line_table_record.h"
#include "engine/recognition/text_helpers.h"
#include "engine/recognition/word_regrouping.h"

namespace engine {

namespace {

constexpr int kMinBlockCells = 11;
constexpr int kMergePieceLimit = 39;
constexpr int kLargeTextHeight = 48;
constexpr int kLineJoinGap = 119;
constexpr int kWordJoinGap = 95;
constexpr int kLastPieceStart = 989;  // a piece may start no later
constexpr int kLastLineEnd = 988;     // a line end may stand no later

int PieceCountOf(const TextWord* word) { return std::clamp(word->pieceCount, 0, kPiecesPerWord); }

int Mid(int a, int b) { return (a + b) / 2; }

// Entry e + 1 leaves the table: entry e takes in its cells; the starts,
// heights, widths and flags of the entries after it move down by one.
void DropNextEntry(LineTable& t, int e) {
  const int n = std::min(t.lineCount, kLineEntrySlots);
  for (int k = e + 1; k < n; ++k) t.lineStart[k] = t.lineStart[k + 1];
  for (int k = e + 1; k + 1 < n; ++k) {
    t.lineCharHeight[k] = t.lineCharHeight[k + 1];
    t.lineCharWidth[k] = t.lineCharWidth[k + 1];
    t.lineIsCjk[k] = t.lineIsCjk[k + 1];
  }
  t.lineCount = n - 1;
}

// The tests both joins share: no hints, not Chinese, heights within three
// quarters of each other with one of them large, middles close, room for the
// pieces.
bool CanJoin(const LineTable& t, int e, const TextWord* r, const TextWord* s) {
  if (e + 1 >= std::min(t.lineCount, kLineEntrySlots)) return false;
  if (r->fieldHint != kNoFieldHint || s->fieldHint != kNoFieldHint) return false;
  if (t.lineIsCjk[e] != 0 || t.lineIsCjk[e + 1] != 0) return false;
  const int hA = t.lineCharHeight[e];
  const int hB = t.lineCharHeight[e + 1];
  if (!(hA >= 3 * hB / 4 && hB >= 3 * hA / 4 && (hA > kLargeTextHeight || hB > kLargeTextHeight))) return false;
  const int d = std::abs(Mid(r->y0, r->y1) - Mid(s->y0, s->y1));
  if (!(d < hA / 4 || d < hB / 4)) return false;
  return PieceCountOf(r) + PieceCountOf(s) <= kMergePieceLimit;
}

void TakePieces(TextWord* r, const TextWord* s) {
  for (int p = 0; p < PieceCountOf(s) && r->pieceCount < kPiecesPerWord; ++p) {
    r->pieces[r->pieceCount++] = s->pieces[p];
  }
}

// The case rule of a word of g >= 2 units: the first keeps its case; a 'P'
// after a small letter is small; the others follow the majority of capitals.
void FixWordCase(uint16_t* s, int g) {
  if (g < 2) return;
  int capitals = 0;
  for (int q = 1; q < g; ++q) {
    if (IsUpperLatin(s[q])) ++capitals;
  }
  for (int q = 1; q < g; ++q) {
    if (s[q] == 'P' && IsLowerLatin(s[q - 1])) s[q] = 'p';
  }
  const bool small = capitals < (3 * g) / 4;
  for (int q = 1; q < g; ++q) {
    s[q] = small ? ToLowerLatin(s[q]) : ToUpperLatin(s[q]);
  }
}

bool IsColonNeighbour(uint16_t u) { return IsSeparatorPunct(u) || u == ':'; }

}  // namespace

/*
 * MergeLineEntries
 *   context  the block part after the first reading
 * Notes:
 *   1. Line finding may cut one line of large Latin text (a company name, a
 *      large heading) into separate lines or runs; entries of similar large
 *      height, level with each other and close, are joined back.
 *   2. Joining keeps the entries' cells in place: the cells of the joined
 *      entry already follow those of the entry it joins.
 */
void MergeLineEntries(RecognizerContext* context) {
  if (context == nullptr) return;
  LineTable& t = context->lineTable;
  int e = 0;
  int li = 0;
  while (li < std::min(context->textLineCount, kTextLineSlots)) {
    TextLine* line = context->textLines[li];
    if (line == nullptr) {
      ++li;
      continue;
    }
    // 1. A one-TextWord line and the line beside it.
    if (line->wordCount == 1 && li + 1 < context->textLineCount) {
      TextLine* Q = context->textLines[li + 1];
      TextWord* r = line->words[0];
      TextWord* s = Q != nullptr && Q->wordCount >= 1 ? Q->words[0] : nullptr;
      if (r != nullptr && s != nullptr && Q->x0 > line->x1 && CanJoin(t, e, r, s) && s->x0 - r->x1 <= kLineJoinGap &&
          (Q->wordCount == 1 ||
           (Q->wordCount == 2 && Q->words[1] != nullptr && Q->words[1]->x0 > s->x1 &&
            Q->words[1]->y1 >= Mid(s->y0, s->y1)))) {
        TakePieces(r, s);
        t.lineCharHeight[e] = std::max(t.lineCharHeight[e], t.lineCharHeight[e + 1]);
        DropNextEntry(t, e);
        r->x0 = std::min(r->x0, s->x0);
        r->y0 = std::min(r->y0, s->y0);
        r->x1 = std::max(r->x1, s->x1);
        r->y1 = std::max(r->y1, s->y1);
        if (Q->wordCount == 2) {
          line->words[1] = Q->words[1];
          line->wordCount = 2;
        }
        line->x0 = std::min(line->x0, Q->x0);
        line->y0 = std::min(line->y0, Q->y0);
        line->x1 = std::max(line->x1, Q->x1);
        line->y1 = std::max(line->y1, Q->y1);
        RemoveTextLine(context, li + 1);
        continue;  // the same line again
      }
    }
    // 2. Neighbouring TextWords of one line.
    if (line->wordCount >= 2) {
      int k = 0;
      while (k + 1 < std::min(line->wordCount, kWordsPerLine)) {
        TextWord* r = line->words[k];
        TextWord* s = line->words[k + 1];
        const int gap = s != nullptr && r != nullptr ? s->x0 - r->x1 : 0;
        if (r != nullptr && s != nullptr && CanJoin(t, e + k, r, s) && Mid(r->y0, r->y1) > s->y0 &&
            Mid(s->y0, s->y1) > r->y0 && gap > 0 && gap <= kWordJoinGap) {
          TakePieces(r, s);
          t.lineCharHeight[e + k] = std::max(t.lineCharHeight[e + k], t.lineCharHeight[e + k + 1]);
          DropNextEntry(t, e + k);
          r->x0 = std::min(r->x0, s->x0);
          r->x1 = std::max(r->x1, s->x1);
          r->y1 = std::max(r->y1, s->y1);
          r->y0 = std::max(r->y0, s->y0);
          const int n = std::min(line->wordCount, kWordsPerLine);
          for (int j = k + 1; j + 1 < n; ++j) line->words[j] = line->words[j + 1];
          line->words[n - 1] = nullptr;
          line->wordCount = n - 1;
          continue;  // the same k with its new neighbour
        }
        ++k;
      }
    }
    // 3.
    e += std::max(line->wordCount, 1);
    ++li;
  }
}

/*
 * AssembleBlockText
 *   context  the block part after the corrections
 * Returns 1, or -1 when the text does not fit.
 * Notes:
 *   1. A TextWord is written when at least two of its cells are usable
 *      (confidence above 25, or a Chinese reading of any confidence) and no
 *      piece holds 40 cells; otherwise its hint is dropped to 13.
 *   2. Every piece is followed by a space; a line end follows the last piece
 *      of a line, and of a TextWord whose next TextWord stands higher.
 *   3. The text keeps room for its terminator: a piece whose units, space and
 *      line end would not fit fails the assembly before anything is written
 *      past the text.
 *   4. Around every colon the separator marks next to it become spaces, so a
 *      label reads "Tel :" whatever marks the reading put beside its colon.
 */
int AssembleBlockText(RecognizerContext* context) {
  if (context == nullptr || context->cells == nullptr) return -1;
  CharCell* cells = context->cells;
  LineTable& t = context->lineTable;
  uint16_t* text = context->blockText;
  for (int i = 0; i < kBlockTextUnits; ++i) {
    text[i] = 0;
    context->blockCharInfo[i] = 0;
    context->blockCharBox[i] = TextBox{-1, -1, -1, -1};
  }
  context->blockTextLength = 0;
  t.curLine = 0;
  int p = 0;
  int b = 0;
  const int lines = std::min(context->textLineCount, kTextLineSlots);
  for (int li = 0; li < lines; ++li) {
    const TextLine* line = context->textLines[li];
    if (line == nullptr) continue;
    const int words = std::min(line->wordCount, kWordsPerLine);
    for (int g = 0; g < words; ++g) {
      TextWord* T = line->words[g];
      if (T == nullptr) continue;
      if (t.curLine < kLineEntrySlots) t.lineStart[t.curLine] = p;
      const int pieces = PieceCountOf(T);
      int total = 0;
      bool fullPiece = false;
      for (int m = 0; m < pieces; ++m) {
        total += std::max(T->pieces[m]->charCount, 0);
        if (T->pieces[m]->charCount >= kBoxesPerPiece) fullPiece = true;
      }
      if (b + total > kMaxCharCells) return -1;
      int k = 0;
      // A name printed large keeps a Chinese reading even of confidence 0:
      // its two or three characters are read again by the second reading.
      const int height = t.curLine < kLineEntrySlots ? t.lineCharHeight[t.curLine] : 0;
      const int leastChinese = IsLargeShortWord(T, height) == 1 ? 0 : 1;
      for (int j = b; j < b + total; ++j) {
        const int c = cells[j].confidence;
        if (c > 25 || (c >= leastChinese && cells[j].code[0] >= 256)) ++k;
      }
      if (pieces == 0 || k < 2 || fullPiece) {
        T->fieldHint = kNoFieldHint;
        b += total;
        ++t.curLine;
        continue;
      }
      for (int m = 0; m < pieces; ++m) {
        WordPiece* piece = T->pieces[m];
        const int n = std::max(piece->charCount, 0);
        uint16_t s[kBoxesPerPiece + 1];
        piece->firstCell = b;
        const int gl = CompactWordCells(b, n, s, cells);
        FixWordCase(s, gl);
        if (p > kLastPieceStart || p + gl + 3 > kBlockTextUnits) return -1;
        for (int q = 0; q < gl; ++q) {
          text[p + q] = s[q];
          context->blockCharInfo[p + q] = static_cast<uint8_t>(cells[b + q].confidence & 0xFF);
          context->blockCharBox[p + q] = TextBox{cells[b + q].x0, cells[b + q].x1, cells[b + q].y0, cells[b + q].y1};
        }
        p += gl;
        b += n;
        piece->charCount = gl;
        text[p++] = ' ';
      }
      const TextWord* next = g + 1 < words ? line->words[g + 1] : nullptr;
      if (next == nullptr || next->y1 <= Mid(T->y0, T->y1)) {
        if (p > kLastLineEnd) return -1;
        text[p++] = '\n';
      }
      ++t.curLine;
    }
  }
  if (t.curLine < kLineEntrySlots + 1) t.lineStart[t.curLine] = p;
  for (int i = 0; i < p; ++i) {
    if (text[i] != ':') continue;
    for (int j = i - 1; j >= 0 && IsColonNeighbour(text[j]); --j) text[j] = ' ';
    for (int j = i + 1; j < p && IsColonNeighbour(text[j]); ++j) text[j] = ' ';
  }
  text[p] = 0;
  context->blockTextLength = p;
  return 1;
}

/*
 * RecognizeBlockText
 *   context  the block part with its TextLines; the cell count is 0
 * Returns 1 or a negative code (see the header).
 * Notes:
 *   1. The Latin re-segmentation inserts cells; a block that reaches 600
 *      cells by then is given up rather than corrected with no room left.
 *   2. The likely-candidate choice (simplified and common characters first)
 *      runs twice: at the end of the line pass (SettleBlockEntries), before
 *      the entries are merged and re-segmented, and again after the word and
 *      line corrections, which read cells anew and undo it.
 */
int RecognizeBlockText(RecognizerContext* context) {
  if (context == nullptr || context->cells == nullptr) return -1;
  if (context->textLineCount <= 0) return -1;
  const int r = RecognizeBlockLines(context);  // ends with the first choice (note 2)
  if (r < 0) return r;
  MergeLineEntries(context);
  if (context->cellCount < kMinBlockCells || context->textLineCount <= 0) return -1;
  ResegmentLatinWords(context);
  if (context->cellCount >= kCellInsertLimit) return -1;
  RegroupWords(context);
  CorrectLatinWordChars(context);
  CorrectBlockLines(context);
  PreferLikelyCjkCandidates(context);  // note 2
  if (context->cellCount < kMinBlockCells || context->textLineCount <= 0 || context->lineTable.lineCount < 2) {
    return -1;
  }
  return AssembleBlockText(context);
}

}  // namespace engine
