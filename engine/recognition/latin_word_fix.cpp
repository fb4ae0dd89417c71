// Latin word character correction from letter heights.
//
//   Correction
//     void      CorrectLatinWordChars()
//     void      MeasureWordHeightModes(), MeasurePieceHeightModes()
//     int       LooksLikeCapitalsPiece()
//     void      CorrectOneHeightPiece(), CorrectTwoHeightPiece(),
//               CorrectThreeHeightPiece()
//     void      PromoteCandidate()
//     int       IsHeightSampleCell()
//   Character classes
//     int       IsXHeightChar(), IsXHeightDistinctChar()
//   Words
//     int       CompactWordCells()
//     int       IsLatinDictionaryWord()
//
// A word of small letters has cells of two heights (x-height letters and
// letters with ascenders or descenders); a word of capitals or digits has one.
// The classifiers confuse shapes that differ only in size (c C, o O 0, s S)
// or in position (p P, g 9); the heights of a piece's cells tell them apart.

#include "engine/recognition/latin_word_fix.h"

#include "engine/core/text_vocabulary.h"
#include "engine/recognition/latin_dictionary.h"
#include "engine/recognition/latin_records.h"
#include "engine/recognition/line_table_record.h"
#include "engine/recognition/text_helpers.h"

namespace engine {

namespace {

// Heights taking part in the modes: 16 < h <= 144, kept as v = h - 1.
constexpr int kMinSampleV = 16;
constexpr int kMaxSampleV = 143;
constexpr int kHistogramSlots = kMaxSampleV + 3;

bool IsLowShape(uint16_t code) { return IsIn(code, "+:aegjmnqry"); }
bool IsSmallTarget(uint16_t code) { return IsIn(code, "+0:COPSUVWXZaceimnoprsuvwxz"); }
bool IsDescender(uint16_t code) { return IsIn(code, "gjpqy"); }

// Cells every rule passes over: separator marks, + and t, and unread cells.
bool IsPassedOver(const CharCell& c) {
  return c.confidence == 0 || IsSeparatorPunct(c.code[0]) || c.code[0] == '+' || c.code[0] == 't';
}

// Promotes the first candidate 1 .. count - 1 for which test gives want.
template <typename Test>
void PromoteFirst(RecognizerContext* context, int index, Test test, bool want) {
  const CharCell& c = context->cells[index];
  const int n = c.count < kCellCandidates ? c.count : kCellCandidates;
  for (int k = 1; k < n; ++k) {
    if (test(c.code[k]) == want) {
      PromoteCandidate(context, index, k);
      return;
    }
  }
}

// Cells of a piece that lie in the cell array: [first, end).
int PieceEnd(const RecognizerContext* context, const WordPiece* piece) {
  int end = piece->firstCell + piece->charCount;
  if (end > context->cellCount) end = context->cellCount;
  return end;
}

// The mode search over a histogram of v = height - 1 (see MeasurePieceHeightModes).
// Writes count, modes and the window; returns the count.
int FindHeightModes(const int* hist, int vmin, int vmax, int* modes, int* window) {
  const int w = vmax <= 19 ? 3 : vmax / 5 - 1;
  *window = w;
  int mode0 = vmin;
  for (int v = vmin + 1; v < vmin + w && v <= kMaxSampleV; ++v) {
    if (hist[v] > hist[mode0]) mode0 = v;
    if (hist[v] == 0 && hist[v + 1] == 0) break;
  }
  modes[0] = mode0;
  modes[1] = vmax;
  modes[2] = vmax;
  int count = 1;
  if (vmax - mode0 >= w) {
    int last = mode0 + 2 * w < vmax ? mode0 + 2 * w : vmax;
    int best = -1;
    int v = mode0 + w;
    for (; v <= last; ++v) {
      if (hist[v] > 0 && (best < 0 || hist[v] > hist[best])) best = v;
      if (hist[v] == 0 && hist[v + 1] == 0) break;
    }
    if (best < 0) {
      for (int u = v; u <= vmax; ++u) {
        if (hist[u] > 0 && (best < 0 || hist[u] > hist[best])) best = u;
      }
    }
    modes[1] = best < 0 ? vmax : best;
    count = 2;
    if (vmax - modes[1] >= w) {
      last = modes[1] + 2 * w < vmax ? modes[1] + 2 * w : vmax;
      best = modes[1] + w;
      for (int u = best; u <= last; ++u) {
        if (hist[u] > hist[best]) best = u;
      }
      modes[2] = best;
      count = 3;
    }
  }
  return count;
}

// Adds the height samples of cells [first, end) to the histogram.
void AddHeightSamples(const RecognizerContext* context, int first, int end, int* hist, int* vmin, int* vmax) {
  for (int i = first; i < end; ++i) {
    if (!IsHeightSampleCell(context, i)) continue;
    const CharCell& c = context->cells[i];
    const int v = c.y1 - c.y0 - 1;
    if (v < kMinSampleV || v > kMaxSampleV) continue;
    ++hist[v];
    if (v < *vmin) *vmin = v;
    if (v > *vmax) *vmax = v;
  }
}

// The two-height rules; three is the three-height variant (capitals test off,
// short case-alike cells always folded, tall x-height promotion below 50 only).
void CorrectMultiHeightPiece(RecognizerContext* context, const WordPiece* piece, bool three) {
  const LatinHeightModes& m = context->latinHeightModes;
  const int first = piece->firstCell;
  const int end = PieceEnd(context, piece);
  const int capitals = three ? 0 : LooksLikeCapitalsPiece(context, first, piece->charCount);
  const int w = m.pieceModeWindow;
  const int P = m.pieceModes[0] + m.pieceModes[1];
  const int Wd = m.wordModes[0] + m.wordModes[1];
  CharCell* cells = context->cells;
  for (int i = first; i < end; ++i) {
    CharCell& c = cells[i];
    if (IsPassedOver(c)) continue;
    const int g = 2 * (c.y1 - c.y0 - 1);
    const bool weak = c.confidence < 50 || (c.confidence < 100 && g < Wd);
    if (g < P) {
      if (capitals == 1) {
        if (weak && c.count > 1 && IsLowShape(c.code[0])) PromoteFirst(context, i, IsLowShape, false);
        continue;
      }
      const uint16_t code = c.code[0];
      if (weak && c.count > 1 && !IsXHeightChar(code) && code != 'i' && !IsCaseAlikeLetter(code)) {
        PromoteFirst(context, i, IsSmallTarget, true);
        continue;
      }
      if (IsCaseAlikeLetter(code) && (three || code != '0' || g < Wd)) c.code[0] = FoldCaseAlikeLetter(code);
      continue;
    }
    // A tall P that stops short of the piece's ascender line (piece y1) but
    // reaches w rows past a neighbour's other end (y0) is a descending p.
    const bool pastNeighbour = (i > first && c.y0 + w <= cells[i - 1].y0) || (i + 1 < end && c.y0 + w <= cells[i + 1].y0);
    if (c.code[0] == 'P' && capitals == 0 && g > P && piece->y1 - c.y1 >= w && pastNeighbour) {
      c.code[0] = 'p';
      continue;
    }
    if (g <= P || piece->y1 - c.y1 >= w) continue;
    if (capitals == 1 && !IsIn(c.code[0], "()j@") && c.confidence < 50) {
      PromoteFirst(context, i, [](uint16_t k) { return IsIn(k, "()j@"); }, true);
    }
    const bool lowConfidence = three ? c.confidence < 50 : (c.confidence < 75 || (c.confidence < 100 && g > Wd));
    if (lowConfidence && c.count > 1 && IsXHeightDistinctChar(c.code[0])) {
      PromoteFirst(context, i, [](uint16_t k) { return IsXHeightDistinctChar(k) != 0; }, false);
    }
    if (capitals == 1) continue;
    const uint16_t code = c.code[0];
    if (code == '(' || code == ')' || code == '@') continue;
    // Top row w or more rows above the top row of a neighbouring cell of the piece.
    const bool higher = (i > first && c.y0 + w <= cells[i - 1].y0) || (i + 1 < end && c.y0 + w <= cells[i + 1].y0);
    if (IsDescender(code)) {
      if (!higher && c.confidence <= 74 && c.count >= 2) {
        PromoteFirst(context, i, [](uint16_t k) { return IsIn(k, "gjqy"); }, false);
      }
      continue;
    }
    if (higher) {
      if (c.confidence <= 74 && c.count > 1) {
        PromoteFirst(context, i, [](uint16_t k) { return k == 'P' || IsDescender(k); }, true);
      }
      c.code[0] = FoldCaseAlikeLetter(c.code[0]);
    }
  }
}

}  // namespace

/*
 * CorrectLatinWordChars
 *   context   the recognizer context (current block)
 * Notes:
 *   1. The running cell index advances over every word, also the Chinese
 *      words and those without modes, so it stays with the pieces' cells.
 *   2. A piece whose first cell is not where the walk stands means the
 *      pieces no longer describe the cell array; the whole correction ends.
 *   3. Pieces made only of digits and their look-alikes are left alone: a
 *      number has one height and nothing to fold.
 */
void CorrectLatinWordChars(RecognizerContext* context) {
  if (context == nullptr || context->cells == nullptr) return;
  LineTable& table = context->lineTable;
  table.curLine = 0;
  int i = 0;
  for (int l = 0; l < context->textLineCount && l < kTextLineSlots; ++l) {
    const TextLine* line = context->textLines[l];
    if (line == nullptr) continue;
    for (int k = 0; k < line->wordCount && k < kWordsPerLine; ++k) {
      const TextWord* word = line->words[k];
      if (word == nullptr) continue;
      const int entry = table.curLine;
      const bool latin = entry >= 0 && entry < kLineEntrySlots && table.lineIsCjk[entry] == 0;
      bool worked = false;
      if (word->pieceCount > 0 && latin) {
        MeasureWordHeightModes(context, word);
        worked = context->latinHeightModes.wordModeCount > 0;
      }
      for (int p = 0; p < word->pieceCount && p < kPiecesPerWord; ++p) {
        const WordPiece* piece = word->pieces[p];
        if (worked) {
          if (i >= context->cellCount) break;
          if (piece->firstCell != i) return;
          if (piece->charCount > 1) {
            const int end = PieceEnd(context, piece);
            bool letters = false;
            for (int j = piece->firstCell; j < end; ++j) {
              if (!IsDigitOrStrokeOrRound(context->cells[j].code[0])) letters = true;
            }
            if (letters) {
              MeasurePieceHeightModes(context, piece);
              switch (context->latinHeightModes.pieceModeCount) {
                case 1: CorrectOneHeightPiece(context, piece); break;
                case 2: CorrectTwoHeightPiece(context, piece); break;
                case 3: CorrectThreeHeightPiece(context, piece); break;
                default: break;
              }
            }
          }
        }
        i += piece->charCount;
      }
      table.curLine = entry + 1;
    }
  }
}

/*
 * MeasurePieceHeightModes / MeasureWordHeightModes
 *   context   the recognizer context
 *   piece     the piece (word: all its pieces)
 * Notes:
 *   1. Heights of 16 or less and above 144 are noise or joined lines and do
 *      not take part; marks, brackets, +, t and @ have no letter height.
 *   2. The window grows with the tallest sample (a fifth of it), so large
 *      print tolerates larger differences within one height class.
 *   3. The word's modes are only measured when its pieces follow one another
 *      in the cell array; otherwise the word has no modes.
 */
void MeasurePieceHeightModes(RecognizerContext* context, const WordPiece* piece) {
  if (context == nullptr || piece == nullptr || context->cells == nullptr) return;
  LatinHeightModes& m = context->latinHeightModes;
  m.pieceModeCount = 0;
  if (piece->charCount < 2) return;
  int hist[kHistogramSlots] = {};
  int vmin = kMaxSampleV + 1, vmax = -1;
  AddHeightSamples(context, piece->firstCell, PieceEnd(context, piece), hist, &vmin, &vmax);
  if (vmax < 0) return;
  m.pieceModeCount = FindHeightModes(hist, vmin, vmax, m.pieceModes, &m.pieceModeWindow);
}

void MeasureWordHeightModes(RecognizerContext* context, const TextWord* word) {
  if (context == nullptr || word == nullptr || context->cells == nullptr) return;
  LatinHeightModes& m = context->latinHeightModes;
  m.wordModeCount = 0;
  int hist[kHistogramSlots] = {};
  int vmin = kMaxSampleV + 1, vmax = -1;
  int cellsSeen = 0;
  int next = -1;
  for (int p = 0; p < word->pieceCount && p < kPiecesPerWord; ++p) {
    const WordPiece* piece = word->pieces[p];
    if (next >= 0 && piece->firstCell != next) return;
    next = piece->firstCell + piece->charCount;
    cellsSeen += piece->charCount;
    AddHeightSamples(context, piece->firstCell, PieceEnd(context, piece), hist, &vmin, &vmax);
  }
  if (cellsSeen < 2 || vmax < 0) return;
  int window = 0;
  m.wordModeCount = FindHeightModes(hist, vmin, vmax, m.wordModes, &window);
}

/*
 * LooksLikeCapitalsPiece
 *   context   the recognizer context (piece modes measured)
 *   first     the piece's first cell
 *   count     its cell count
 * Returns 1 when the piece reads as capitals or digits, else 0.
 * Notes:
 *   1. Confident short cells that can only be small letters (m n r a e + :)
 *      and confident tall cells that are not x-height shapes speak against
 *      capitals; other confident short cells speak for them.
 *   2. With no evidence either way, a bracket or at sign among the tallest
 *      cells decides (the second height comes from that mark alone).
 */
int LooksLikeCapitalsPiece(RecognizerContext* context, int first, int count) {
  if (context == nullptr || context->cells == nullptr || first < 0) return 0;
  int end = first + count;
  if (end > context->cellCount) end = context->cellCount;
  const CharCell* cells = context->cells;
  int b = -1;
  for (int i = first; i < end; ++i) {
    const int v = cells[i].y1 - cells[i].y0 - 1;
    if (v > b) b = v;
  }
  int e = 0;
  for (int i = first; i < end; ++i) {
    if (cells[i].y1 - cells[i].y0 - 1 == b && IsIn(cells[i].code[0], "()@")) e = 1;
  }
  const int P = context->latinHeightModes.pieceModes[0] + context->latinHeightModes.pieceModes[1];
  int l = 0, m = 0, k = 0;
  for (int i = first; i < end; ++i) {
    const CharCell& c = cells[i];
    const int v = c.y1 - c.y0 - 1;
    if (c.confidence <= 74 || 2 * v <= b) continue;
    const uint16_t code = c.code[0];
    if (2 * v < P) {
      if (IsIn(code, "mnr+:ae")) {
        ++l;
      } else if (!(IsCaseAlikeLetter(code) || code == 'c' || code == 'p')) {
        ++m;
      }
    } else if (2 * v > P) {
      ++k;
      if (!IsIn(code, "()+:@") && !IsXHeightChar(code)) ++l;
    }
  }
  if (l > 0 || k > 2) return 0;
  return m > 0 ? 1 : e;
}

/*
 * CorrectOneHeightPiece
 *   context   the recognizer context (word and piece modes measured)
 *   piece     the piece
 * Notes:
 *   1. A one-height piece clearly lower than the word's two heights holds
 *      small letters: weak readings that are not x-height shapes give way to
 *      an x-height candidate, and case-alike capitals fold.
 *   2. A capital- or digit-sized piece holds no x-height letters: a weak
 *      low shape gives way to another candidate, or, with none, its
 *      confidence is halved so later passes look at it again.
 */
void CorrectOneHeightPiece(RecognizerContext* context, const WordPiece* piece) {
  if (context == nullptr || piece == nullptr || context->cells == nullptr) return;
  const LatinHeightModes& m = context->latinHeightModes;
  const int Wd = m.wordModes[0] + m.wordModes[1];
  const int end = PieceEnd(context, piece);
  const bool small = m.wordModeCount != 1 && 2 * m.pieceModes[0] < Wd;
  for (int i = piece->firstCell; i < end; ++i) {
    CharCell& c = context->cells[i];
    if (IsPassedOver(c)) continue;
    const uint16_t code = c.code[0];
    if (small) {
      if (c.confidence < 50 && c.count > 1 && !IsXHeightChar(code) && code != 'i' && !IsCaseAlikeLetter(code)) {
        PromoteFirst(context, i, IsSmallTarget, true);
        continue;
      }
      if (IsCaseAlikeLetter(code)) c.code[0] = FoldCaseAlikeLetter(code);
    } else if (c.confidence <= 74 && IsLowShape(code)) {
      const int n = c.count < kCellCandidates ? c.count : kCellCandidates;
      int k = 1;
      while (k < n && IsLowShape(c.code[k])) ++k;
      if (k < n) {
        PromoteCandidate(context, i, k);
      } else {
        c.confidence = static_cast<uint16_t>(c.confidence / 2);
      }
    }
  }
}

/*
 * CorrectTwoHeightPiece / CorrectThreeHeightPiece
 *   context   the recognizer context (word and piece modes measured)
 *   piece     the piece
 * Notes:
 *   1. Short cells are x-height letters unless the piece looks like
 *      capitals; tall cells near the piece's bottom are ascender letters or
 *      capitals, and an x-height-only reading there is wrong.
 *   2. A tall cell standing w or more rows higher than a neighbour is an
 *      ascender or capital (P rather than p); a descender reading that does
 *      not stand higher is checked against its other descender candidates.
 *   3. A 0 among two heights may be a digit in a word of letters when it is
 *      as tall as the word's modes; with three heights it is always o.
 */
void CorrectTwoHeightPiece(RecognizerContext* context, const WordPiece* piece) {
  if (context == nullptr || piece == nullptr || context->cells == nullptr) return;
  CorrectMultiHeightPiece(context, piece, false);
}

void CorrectThreeHeightPiece(RecognizerContext* context, const WordPiece* piece) {
  if (context == nullptr || piece == nullptr || context->cells == nullptr) return;
  CorrectMultiHeightPiece(context, piece, true);
}

void PromoteCandidate(RecognizerContext* context, int index, int k) {
  if (context == nullptr || context->cells == nullptr || index < 0 || index >= kMaxCharCells) return;
  if (k < 1 || k >= kCellCandidates) return;
  PromoteCellCandidate(context->cells[index], k);
}

int IsHeightSampleCell(const RecognizerContext* context, int index) {
  if (context == nullptr || context->cells == nullptr || index < 0 || index >= kMaxCharCells) return 0;
  const CharCell& c = context->cells[index];
  if (c.confidence == 0) return 0;
  const uint16_t code = c.code[0];
  return IsSeparatorPunct(code) || IsIn(code, "()+t@") ? 0 : 1;
}

int IsXHeightChar(uint16_t code) { return IsIn(code, "+:acemnorsuvwxz") ? 1 : 0; }

int IsXHeightDistinctChar(uint16_t code) { return IsIn(code, "+:aemnr") ? 1 : 0; }

/*
 * CompactWordCells
 *   first   the word's first cell
 *   n       its cell count
 *   out     receives the codes of the usable cells, zero-terminated
 *   cells   the cell array
 * Returns the number of codes written.
 * Notes:
 *   1. A cell is unusable when it was emptied (code 0) while keeping a
 *      confidence, or when it is an unread Latin cell (confidence 0) other
 *      than a thin stroke; unusable cells keep their data at the run's end.
 */
int CompactWordCells(int first, int n, uint16_t* out, CharCell* cells) {
  if (n < 0 || out == nullptr || cells == nullptr || first < 0) return 0;
  int end = first + n;
  int i = first;
  while (i < end) {
    const CharCell c = cells[i];
    const bool unusable =
        (c.code[0] == 0 && c.confidence != 0) || (c.confidence == 0 && c.code[0] < 256 && !IsThinStrokeChar(c.code[0]));
    if (!unusable) {
      ++i;
      continue;
    }
    for (int j = i; j + 1 < first + n; ++j) cells[j] = cells[j + 1];
    cells[first + n - 1] = c;
    --end;
  }
  int k = 0;
  for (int j = first; j < end; ++j) out[k++] = cells[j].code[0];
  out[k] = 0;
  return k;
}

/*
 * IsLatinDictionaryWord
 *   model   the character model
 *   n       the word's length
 *   codes   its code units
 * Returns 1 when the dictionary knows the word, else 0.
 * Notes:
 *   1. Only letters and 0 (a common misreading of o) are accepted; a word
 *      with any other digit or mark is no dictionary word.
 *   2. A word the dictionary reads as two short words joined counts as known.
 */
int IsLatinDictionaryWord(const CharModel* model, int n, const uint16_t* codes) {
  constexpr int kMaxWord = 255;
  if (model == nullptr || codes == nullptr || n <= 0 || n > kMaxWord) return 0;
  uint16_t word[kMaxWord + 1];
  for (int i = 0; i < n; ++i) {
    const uint16_t c = codes[i];
    if (c >= 'A' && c <= 'Z') {
      word[i] = static_cast<uint16_t>(c + 0x20);
    } else if (c == '0') {
      word[i] = 'o';
    } else if (c >= 'a' && c <= 'z') {
      word[i] = c;
    } else {
      return 0;
    }
  }
  word[n] = 0;
  return LatinDictionaryLookup(model->latin, word) > 0 ? 1 : 0;
}

}  // namespace engine
