// Character boxes of a WordPiece turned into character cells.
//
//   Pieces
//     void  RecognizeLineSegment()
//     void  SplitWideSegments()
//     void  RecognizeVerticalCharBox()
//   One box
//     void  RecognizeCharBox()
//     int   NeedsFullClassifier()
//     int   FindSplitColumn()
//   Orientation vote support
//     int   IsCellBoxPlausible()

#include "engine/recognition/char_box_cells.h"

#include "engine/core/text_vocabulary.h"
#include "engine/core/work_buffer.h"
#include "engine/image/box_lookup.h"
#include "engine/recognition/cell_readers.h"
#include "engine/recognition/glyph_records.h"
#include "engine/recognition/line_table.h"
#include "engine/recognition/uncertain_code.h"

namespace engine {

namespace {

bool IsThinStroke(uint16_t c) { return c == '1' || c == 'I' || c == 'i' || c == 'l'; }

CharCell CellOfBox(const TextBox& box) {
  CharCell c{};
  c.x0 = box.x0;
  c.x1 = box.x1;
  c.y0 = box.y0;
  c.y1 = box.y1;
  return c;
}

void SetReading(CharCell& cell, uint16_t code, int confidence) {
  for (auto& k : cell.code) k = 0;
  cell.code[0] = code;
  cell.confidence = static_cast<uint16_t>(confidence);
  cell.count = 1;
}

// The last appended cell, or null.
const CharCell* LastCell(const RecognizerContext* context) {
  const int n = context->cellCount;
  if (n <= 0 || n > kMaxCharCells) return nullptr;
  return &context->cells[n - 1];
}

int CurrentLine(const RecognizerContext* context) {
  const int L = context->lineTable.curLine;
  return (L >= 0 && L < kLineEntrySlots) ? L : 0;
}

void ClearGlyphReading(RecognizerContext* context) {
  context->glyphResult.confidence = 0;
  context->glyphResult.count = 0;
}

// A part read alone: digits and B, D gain when weak; a tall colon is no colon.
void AdjustPart(CharCell& part) {
  const uint16_t c = part.code[0];
  if ((c == 'B' || c == 'D' || IsDigit(c)) && part.confidence <= 74) part.confidence += 25;
  if (c == ':' && part.y1 - part.y0 >= 36) part.confidence = 0;
}

// The column of x - reach .. x + reach holding the least ink between rows y0
// and y1 (exclusive) of the current block, nearest x on ties.
int EmptiestColumnNear(const RecognizerContext* context, int x, int reach, int y0, int y1) {
  int best = x, least = -1;
  for (int d = 0; d <= reach; ++d) {
    for (int side = 0; side < (d == 0 ? 1 : 2); ++side) {
      const int at = side == 0 ? x + d : x - d;
      const int bx = at - context->curBlockX0;
      if (bx < 0 || bx >= context->curBlockWidth) continue;
      int ink = 0;
      for (int y = y0 + 1; y < y1; ++y) {
        const int by = y - context->curBlockY0;
        if (by < 0 || by >= context->curBlockHeight) continue;
        if (context->curBlockImage[static_cast<long>(by) * context->curBlockWidth + bx] == 0) ++ink;
      }
      if (least < 0 || ink < least) {
        least = ink;
        best = at;
      }
    }
  }
  return best;
}

// Columns x0 .. x1 of box read as one cell.
CharCell ReadBoxPart(RecognizerContext* context, const TextBox& box, int x0, int x1) {
  CharCell c = CellOfBox(box);
  c.x0 = static_cast<int16_t>(x0);
  c.x1 = static_cast<int16_t>(x1);
  ReadCell(context, &c, 0);
  return c;
}

// A wide box of letter height may be one letter printed several times with
// the letters touching (www): it is cut into n parts, for the n from fewest
// up that give parts half to one and a half times as wide as high, each cut
// at the emptiest column within a fifth of a part of its equal-share mark
// (letters touch at a serif or a corner, not across their width), and the
// parts of the first n whose parts all read as the same letter or digit,
// each fairly and on average confidently, are appended. Returns the parts
// appended, 0 when the box stays whole.
int CutRepeatedLetters(RecognizerContext* context, WordPiece* piece, const TextBox& box, int fewest) {
  constexpr int kMaxParts = 6;
  const int dx = box.x1 - box.x0;
  const int dy = box.y1 - box.y0;
  const int H = context->lineTable.lineCharHeight[CurrentLine(context)];
  if (dy < 16 || 2 * dy < H) return 0;
  CharCell cut[kMaxParts];
  const bool image = FindBlockOfBox(context, &box) == 1;
  for (int parts = fewest; parts <= kMaxParts; ++parts) {
    if (2 * dx > 3 * dy * parts) continue;
    if (2 * dx < dy * parts) break;
    if (piece->charCount + parts - 1 > kBoxesPerPiece || context->cellCount + parts > kMaxCharCells) break;
    int marks[kMaxParts + 1];
    marks[0] = box.x0;
    marks[parts] = box.x1;
    for (int k = 1; k < parts; ++k) {
      const int mark = box.x0 + (k * dx) / parts;
      marks[k] = image ? EmptiestColumnNear(context, mark, dx / (parts * 5), box.y0, box.y1) : mark;
    }
    bool same = true;
    int sum = 0;
    for (int k = 0; k < parts && same; ++k) {
      const CharCell c = ReadBoxPart(context, box, marks[k], marks[k + 1]);
      const uint16_t code = c.code[0];
      const bool letter = IsLatinOrDigit(code);
      same = letter && c.confidence >= 26 && (k == 0 || code == cut[0].code[0]);
      sum += c.confidence;
      cut[k] = c;
    }
    if (!same || sum < 50 * parts) continue;
    for (int k = 0; k < parts; ++k) AppendCharCell(context, cut[k]);
    piece->charCount += parts - 1;
    return parts;
  }
  ClearGlyphReading(context);
  return 0;
}

// A wide box of letter height that is no repeated letter may be a run of
// small letters touching (the host of an e-mail or web address in small
// print): for each count n of parts 2/5 to 3/4 of a height wide, the box is
// cut at the emptiest column within a quarter part of each equal-share mark
// and the parts read; the count whose parts all read as letters or digits,
// each fairly, with the best average confidence (at least kRunConfidence)
// is appended. Returns the parts appended, 0 when the box stays whole.
int CutLetterRun(RecognizerContext* context, WordPiece* piece, const TextBox& box) {
  constexpr int kMaxParts = 12;
  constexpr int kRunConfidence = 60;
  const int dx = box.x1 - box.x0;
  const int dy = box.y1 - box.y0;
  const int H = context->lineTable.lineCharHeight[CurrentLine(context)];
  if (dy < 12 || 2 * dy < H) return 0;
  if (FindBlockOfBox(context, &box) != 1) return 0;
  CharCell best[kMaxParts], cut[kMaxParts];
  int bestParts = 0, bestMean = kRunConfidence - 1;
  for (int parts = (4 * dx + 3 * dy - 1) / (3 * dy); parts <= kMaxParts && 5 * dx >= 2 * dy * parts; ++parts) {
    if (piece->charCount + parts - 1 > kBoxesPerPiece || context->cellCount + parts > kMaxCharCells) break;
    int marks[kMaxParts + 1];
    marks[0] = box.x0;
    marks[parts] = box.x1;
    for (int k = 1; k < parts; ++k) {
      marks[k] = EmptiestColumnNear(context, box.x0 + (k * dx) / parts, dx / (parts * 4), box.y0, box.y1);
    }
    bool letters = true;
    int sum = 0;
    for (int k = 0; k < parts && letters; ++k) {
      letters = marks[k + 1] - marks[k] >= 3;
      if (!letters) break;
      const CharCell c = ReadBoxPart(context, box, marks[k], marks[k + 1]);
      letters = IsLatinOrDigit(c.code[0]) && c.confidence >= 26;
      sum += c.confidence;
      cut[k] = c;
    }
    if (!letters || sum / parts <= bestMean) continue;
    bestMean = sum / parts;
    bestParts = parts;
    for (int k = 0; k < parts; ++k) best[k] = cut[k];
  }
  ClearGlyphReading(context);
  if (bestParts == 0) return 0;
  for (int k = 0; k < bestParts; ++k) AppendCharCell(context, best[k]);
  piece->charCount += bestParts - 1;
  return bestParts;
}

// Whether the piece has a box to read; a piece without one is left with no
// characters.
bool HasFirstBox(WordPiece* piece) {
  if (piece->charCount >= 1 && piece->charBoxes[0] != nullptr) return true;
  piece->charCount = 0;
  return false;
}

}  // namespace

/*
 * IsCellBoxPlausible
 *   cell   the cell (code and confidence)
 *   w, h   its inner width and height
 * Returns 1 or 0.
 * Notes:
 *   1. Very flat or very tall boxes are no characters.
 *   2. A doubtful thin stroke in a box wider than half its height, any
 *      uncertain Latin reading, and a 0 or colon of character size may be a
 *      Chinese character seen at the wrong turn.
 */
int IsCellBoxPlausible(const CharCell* cell, int w, int h) {
  if (cell == nullptr) return 0;
  if (w >= (5 * h) / 2 || h >= (5 * w) / 2) return 0;
  const uint16_t c = cell->code[0];
  if (w > h / 2 && IsThinStroke(c) && cell->confidence < 75) return 1;
  if (IsUncertainCode(cell->confidence, c) == 1) return 1;
  if ((c == '0' || c == ':') && h / 2 < w && w < 2 * h && w >= 18) return 1;
  return 0;
}

/*
 * NeedsFullClassifier
 *   context   the recognizer context (the last reading, the line entry, cells)
 *   w, h      the box's inner width and height
 * Returns 1 when the box must be read by the 404-feature classifier.
 * Notes:
 *   1. The 32 x 32 classifier knows Latin letters, digits and marks only; a
 *      Chinese character comes out as a doubtful reading, often a thin
 *      stroke, or as a 0 or colon beside other Chinese characters.
 *   2. A box far wider than the line's characters is a run of Latin letters,
 *      not one Chinese character.
 */
int NeedsFullClassifier(RecognizerContext* context, int w, int h) {
  if (context == nullptr) return 0;
  if (w >= (5 * h) / 2 || h >= (5 * w) / 2) return 0;
  const uint16_t ch = context->glyphResult.codes[0];
  const int c = context->glyphResult.confidence;
  const CharCell* last = LastCell(context);
  if (IsThinStroke(ch) && (w > (3 * h) / 4 || (w > h / 2 && c < 75))) return 1;
  const bool uncertain = IsUncertainCode(static_cast<unsigned>(c), ch) == 1;
  if (uncertain && last != nullptr && last->code[0] >= 256 && last->confidence > 25) return 1;
  if (!uncertain) {
    const bool chineseBefore = last != nullptr && last->code[0] >= 256 && last->confidence >= 26;
    if (!((ch == '0' || (ch == ':' && h >= 24)) && chineseBefore)) return 0;
  }
  const int L = CurrentLine(context);
  const int H = context->lineTable.lineCharHeight[L];
  const int W = context->lineTable.lineCharWidth[L];
  if (w >= 2 * h && w >= W + H / 4) return 0;
  return (w > h / 2 || w >= W - H / 4) ? 1 : 0;
}

/*
 * FindSplitColumn
 *   context   the recognizer context (the current block)
 *   cell      the cell
 *   column    receives the column, a box x coordinate
 * Returns 1 when found, else 0.
 * Notes:
 *   1. The block is the one the last classification made current. Columns
 *      are tried outward from the middle, right before left, up to a quarter
 *      of the cell's width.
 */
int FindSplitColumn(RecognizerContext* context, const CharCell* cell, int* column) {
  if (context == nullptr || cell == nullptr || column == nullptr || context->curBlockImage == nullptr) return 0;
  const int bw = context->curBlockWidth;
  const int bh = context->curBlockHeight;
  const int x0 = cell->x0 - context->curBlockX0;
  const int x1 = cell->x1 - context->curBlockX0;
  const int y0 = cell->y0 - context->curBlockY0;
  const int y1 = cell->y1 - context->curBlockY0;
  const int n = x1 - x0 - 1;
  if (n < 4 || bw <= 0) return 0;
  const uint8_t* image = context->curBlockImage;
  auto nearlyBlank = [&](int x) {
    if (x < 0 || x >= bw) return false;
    int ink = 0;
    for (int y = y0 + 1; y <= y1 - 1; ++y) {
      if (y < 0 || y >= bh) continue;
      if (image[static_cast<long>(y) * bw + x] == 0 && ++ink > 1) return false;
    }
    return true;
  };
  const int mid = (x0 + x1) / 2;
  for (int i = 0; i < n / 4; ++i) {
    if (nearlyBlank(mid + i)) {
      *column = mid + i + context->curBlockX0;
      return 1;
    }
    if (i >= 1 && nearlyBlank(mid - i)) {
      *column = mid - i + context->curBlockX0;
      return 1;
    }
  }
  return 0;
}

/*
 * RecognizeCharBox
 *   context   the recognizer context
 *   piece     the WordPiece of the box (its cell count)
 *   box       the character box
 *   cell      the cell holding the box; read in place
 * Notes:
 *   1. Boxes the glyph classifier cannot place are read by the 404-feature
 *      classifier and count as Chinese.
 *   2. A weak Chinese reading of a box with a blank column near its middle
 *      may be two digits or letters printed close: both halves are read and
 *      the cut is kept when both read well, or one reads very well. The left
 *      half is appended at once; the cell becomes the right half. A piece of
 *      40 cells keeps no more.
 *   3. A "g" with the notches of 真 is checked against the 404-feature
 *      classifier.
 */
void RecognizeCharBox(RecognizerContext* context, WordPiece* piece, const TextBox* box, CharCell* cell) {
  if (context == nullptr || piece == nullptr || box == nullptr || cell == nullptr) return;
  ReadCell(context, cell, 0);
  const int w = box->x1 - box->x0 - 1;
  const int h = box->y1 - box->y0 - 1;
  LineTable& table = context->lineTable;
  if (NeedsFullClassifier(context, w, h) == 1) {
    ReadCellFull(context, cell, 0);
    ++table.lineCjkCells;
    int m = 0;
    if (cell->confidence <= 74 && FindSplitColumn(context, cell, &m) == 1) {
      CharCell a = *cell;
      CharCell b = *cell;
      a.x1 = static_cast<int16_t>(m);
      b.x0 = static_cast<int16_t>(m);
      ReadCell(context, &a, 0);
      ReadCell(context, &b, 0);
      AdjustPart(a);
      AdjustPart(b);
      const int ca = a.confidence;
      const int cb = b.confidence;
      const bool accepted = (ca >= 51 && cb >= 51) || (ca >= 76 && cb >= 26) || (ca >= 26 && cb >= 76) ||
                            (cb == 100 && (b.y1 - b.y0 < a.y1 - a.y0 || cell->confidence <= 25));
      if (accepted) {
        if (piece->charCount < kBoxesPerPiece && AppendCharCell(context, a) == 1) {
          ++piece->charCount;
          --table.lineCjkCells;
        }
        *cell = b;
      }
    }
    return;
  }
  const GlyphProfiles& g = context->glyphResult.profiles;
  if (cell->code[0] == 'g' && cell->confidence >= 26 && g.topNotchCount == 1 && g.leftNotchCount == 2 &&
      g.rightNotchCount == 2) {
    CharCell copy = *cell;
    ReadCellFull(context, &copy, 0);
    if ((copy.code[0] == 0x771F || copy.code[0] == 0x771E) && copy.confidence >= cell->confidence) {
      *cell = copy;
      ++table.lineCjkCells;
    }
  }
}

/*
 * RecognizeLineSegment
 *   context   the recognizer context
 *   word      the TextWord
 *   piece     its piece a, of one character box
 *   a         the piece's index in word
 * Notes:
 *   1. A low box (at most 3/8 of the character height, under 28) is a small
 *      mark; so is a box under 25 that lies wholly in the lower half of a
 *      Latin neighbour. Marks are read against the previous character and
 *      are dropped when nothing precedes them.
 *   2. A box more than twice as wide as high is one letter repeated (ww)
 *      when its parts read so; else a flat stroke (一) when low, else
 *      nothing readable.
 */
void RecognizeLineSegment(RecognizerContext* context, TextWord* word, WordPiece* piece, int a) {
  if (context == nullptr || word == nullptr || piece == nullptr || context->cells == nullptr) return;
  if (word->y1 - word->y0 > word->x1 - word->x0) {
    RecognizeVerticalCharBox(context, piece, a);
    return;
  }
  if (!HasFirstBox(piece)) return;
  const TextBox box = *piece->charBoxes[0];
  CharCell cell = CellOfBox(box);
  ClearGlyphReading(context);
  const int dx = box.x1 - box.x0;
  const int dy = box.y1 - box.y0;
  const int h = dy - 1;
  const int H = context->lineTable.lineCharHeight[CurrentLine(context)];
  const CharCell* last = LastCell(context);
  const int f = (a >= 1 && last != nullptr) ? last->y1 - last->y0 : 0;
  const bool lastPiece = a >= word->pieceCount - 1;
  const WordPiece* next = lastPiece ? nullptr : word->pieces[a + 1];
  const int hn = next != nullptr ? next->y1 - next->y0 : h;

  bool mark = h <= (3 * H) / 8 && h < 28;
  if (!mark) {
    const bool character =
        h > 24 || a == 0 || (last != nullptr && last->code[0] > kFirstCjk) ||
        (last != nullptr && 2 * h > f && box.y1 >= (last->y0 + last->y1) / 2) ||
        (next != nullptr && 2 * h >= hn && 2 * hn > f && box.y1 >= (next->y0 + next->y1) / 2);
    mark = !character;
  }
  if (!mark) {
    if (dx <= 2 * h) {
      RecognizeCharBox(context, piece, &box, &cell);
    } else if (CutRepeatedLetters(context, piece, box, 2) > 0 || CutLetterRun(context, piece, box) > 0) {
      return;
    } else if (dy <= H / 2) {
      SetReading(cell, kFlatStroke, 25);
      ++context->lineTable.lineCjkCells;
    }
    AppendCharCell(context, cell);
    return;
  }
  const WordPiece* previous = a >= 1 ? word->pieces[a - 1] : nullptr;
  if (previous != nullptr && previous->charCount > 0 && last != nullptr) {
    ReadMarkCell(context, &cell, last->y0, f / 5 - 1);
    if (context->glyphResult.confidence != 0) {
      AppendCharCell(context, cell);
      return;
    }
  }
  piece->charCount = 0;
}

/*
 * SplitWideSegments
 *   context   the recognizer context
 *   piece     a WordPiece of several character boxes
 * Notes:
 *   1. A box at least three times as wide as high holds no single
 *      character: it is appended unread, unless it is one letter repeated
 *      (www) or a run of small letters touching (CutLetterRun), which is
 *      cut into its letters.
 */
void SplitWideSegments(RecognizerContext* context, WordPiece* piece) {
  if (context == nullptr || piece == nullptr || context->cells == nullptr) return;
  int n = piece->charCount;
  if (n > kBoxesPerPiece) n = kBoxesPerPiece;
  for (int k = 0; k < n; ++k) {
    if (piece->charBoxes[k] == nullptr) continue;
    const TextBox box = *piece->charBoxes[k];
    CharCell cell = CellOfBox(box);
    const int dx = box.x1 - box.x0;
    const int dy = box.y1 - box.y0;
    if (dx < 3 * dy - 1) {
      RecognizeCharBox(context, piece, &box, &cell);
    } else if (CutRepeatedLetters(context, piece, box, 3) > 0 || CutLetterRun(context, piece, box) > 0) {
      continue;
    }
    AppendCharCell(context, cell);
  }
}

/*
 * RecognizeVerticalCharBox
 *   context   the recognizer context
 *   piece     the piece, of one character box
 *   a         its index in the TextWord
 * Notes:
 *   1. In vertical text Latin characters and digits stand turned; a narrow
 *      third to fifth piece is a colon (tall) or full stop (flat) by place.
 *   2. A flat box is read turned by 90 degrees first; a fair reading of a
 *      digit, bracket or sign is final, a very flat one is 一, and the rest
 *      are read as Chinese.
 *   3. 六 is often cut into 八 with its top stroke as the piece before; the
 *      two are read together and the pair kept as 六 when it reads so.
 */
void RecognizeVerticalCharBox(RecognizerContext* context, WordPiece* piece, int a) {
  if (context == nullptr || piece == nullptr || context->cells == nullptr) return;
  if (!HasFirstBox(piece)) return;
  const TextBox box = *piece->charBoxes[0];
  CharCell cell = CellOfBox(box);
  ClearGlyphReading(context);
  const int dx = box.x1 - box.x0;
  const int w = dx - 1;
  int h = box.y1 - box.y0 - 1;
  const int H = context->lineTable.lineCharHeight[CurrentLine(context)];
  const bool byPlace = a >= 2 && a <= 4 && dx <= (3 * H) / 8;
  LineTable& table = context->lineTable;

  if (h > w) {
    if (byPlace) {
      SetReading(cell, ':', 100);
    } else {
      ReadCell(context, &cell, 0);
      if (!(cell.code[0] == '0' && cell.confidence >= 100)) RecognizeCharBox(context, piece, &box, &cell);
    }
    AppendCharCell(context, cell);
    return;
  }
  if (byPlace) {
    SetReading(cell, '.', 100);
    AppendCharCell(context, cell);
    return;
  }
  ReadCell(context, &cell, 90);
  if (cell.code[0] == ':' && h >= 25) cell.confidence = 0;
  const uint16_t c = cell.code[0];
  const bool final = cell.confidence >= 26 &&
                     (c == 'x' || c == '(' || c == ')' || c == '+' || c == ':' || c == 'X' || IsDigit(c));
  if (!final) {
    if (dx > (5 * h) / 2) {
      SetReading(cell, kFlatStroke, 100);
    } else {
      ReadCellFull(context, &cell, 0);
      CharCell* last = context->cellCount > 0 ? &context->cells[context->cellCount - 1] : nullptr;
      bool eight = false;
      for (uint16_t k : cell.code) eight = eight || k == 0x516B;
      if (a >= 1 && eight && last != nullptr) {
        const int below = last->y0 - cell.y1;
        if (below < (3 * (last->y1 - last->y0)) / 8 && below < (3 * h) / 8) {
          CharCell joined = cell;
          joined.y1 = last->y1;
          ReadCellFull(context, &joined, 0);
          if (joined.code[0] == 0x516D) {
            last->code[0] = 0;
            last->confidence = 0;
            last->y1 = last->y0;
            cell = joined;
            h = cell.y1 - cell.y0 - 1;
          }
        }
      }
      if (w > 2 * h && cell.code[0] != 0x4E8C && cell.code[0] != 0x516B) {
        ReadCell(context, &cell, 90);
        const uint16_t second = cell.code[1];
        if (cell.count >= 2 && (second == '(' || second == ')' || IsDigit(second))) cell.code[0] = second;
      }
    }
    ++table.lineCjkCells;
  }
  AppendCharCell(context, cell);
}

}  // namespace engine
