// line_corrections.cpp: the last correction pass over a block's line entries.
//
//   The pass
//     void  CorrectBlockLines()
//     void  RemoveLineEntry()
//   Entry tests and repairs
//     bool  IsChineseNumeralRun()
//     bool  IsJunkRun()
//     int   ClearJunkWord()
//     void  ResegmentVerticalWord()
//
// Every TextWord of the block is one line entry; its cells follow those of
// the entries before it in the cell array. The pass walks the entries in
// order, and entries may be joined to a neighbour or removed on the way: the
// walk always goes on with the entry that now follows. The FieldCode hints
// left on the TextWords are read by the field classification.

#include "engine/recognition/line_corrections.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/core/text_box.h"
#include "engine/core/text_vocabulary.h"
#include "engine/image/box_lookup.h"
#include "engine/image/ink_tighten.h"
#include "engine/recognition/cell_readers.h"
#include "engine/recognition/junk_cjk_reading.h"
#include "engine/recognition/chinese_names.h"
#include "engine/recognition/cjk_half_join.h"
#include "engine/recognition/latin_labels.h"
#include "engine/recognition/latin_line_fix.h"
#include "engine/recognition/line_table_record.h"
#include "engine/recognition/phone_numbers.h"
#include "engine/recognition/place_post_code_lines.h"
#include "engine/recognition/street_number_lines.h"
#include "engine/recognition/word_regrouping.h"

namespace engine {

namespace {

constexpr int kColonJoinPieces = 19;
// A Latin entry read with a mean confidence below this is read weakly.
constexpr int kWeakLatinEntry = 60;
constexpr int kVerticalCellLimit = 99;  // the 100th run gives up

int MeanConfidence(const CharCell* cells, int first, int end) {
  int sum = 0;
  for (int k = first; k < end; ++k) sum += cells[k].confidence;
  return end > first ? sum / (end - first) : 0;
}

// Chinese characters read fairly, two at least, span a third of the entry's
// width: a line of Chinese whose other characters fell apart into parts.
bool PartlyReadAsChinese(const CharCell* cells, int first, int end) {
  if (end <= first) return false;
  int count = 0, width = 0;
  for (int k = first; k < end; ++k) {
    if (!IsCjkOrAbove(cells[k].code[0]) || cells[k].confidence < kFairCharacter) continue;
    ++count;
    width += cells[k].x1 - cells[k].x0;
  }
  return count >= 2 && 3 * width >= cells[end - 1].x1 - cells[first].x0;
}

bool IsLetterOrDigit(uint16_t c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// A letter or digit right before an '@' among the cells, and after it a '.'
// followed by a letter.
bool SpellsMailAddress(const CharCell* cells, int first, int end) {
  for (int k = first + 1; k < end; ++k) {
    if (cells[k].code[0] != '@' || !IsLetterOrDigit(cells[k - 1].code[0])) continue;
    for (int j = k + 2; j + 1 < end; ++j) {
      const uint16_t next = cells[j + 1].code[0];
      if (cells[j].code[0] == '.' && ((next >= 'A' && next <= 'Z') || (next >= 'a' && next <= 'z'))) return true;
    }
  }
  return false;
}

int PieceCountOf(const TextWord* word) { return std::clamp(word->pieceCount, 0, kPiecesPerWord); }

int CellsOf(const TextWord* word) {
  int n = 0;
  for (int p = 0; p < PieceCountOf(word); ++p) {
    if (word->pieces[p] != nullptr) n += std::max(word->pieces[p]->charCount, 0);
  }
  return n;
}

// Sets the pieces' firstCell from start on; returns the entry's end.
int NumberPieces(TextWord* word, int start) {
  int at = start;
  for (int p = 0; p < PieceCountOf(word); ++p) {
    if (word->pieces[p] == nullptr) continue;
    word->pieces[p]->firstCell = at;
    at += std::max(word->pieces[p]->charCount, 0);
  }
  return at;
}

bool IsVertical(const TextWord* word) { return word->x1 - word->x0 < word->y1 - word->y0; }

bool IsPhoneHint(int hint) {
  return hint == kHintLandline || hint == kHintTelephone || hint == kHintFax || hint == kHintMobile ||
         hint == kHintPostCode;
}

// Removes word g from line (later words move down one).
void RemoveWordFromLine(TextLine* line, int g) {
  const int n = std::min(line->wordCount, kWordsPerLine);
  for (int k = g; k + 1 < n; ++k) line->words[k] = line->words[k + 1];
  if (n > 0) line->words[n - 1] = nullptr;
  line->wordCount = n - 1;
}

// Appends the pieces of from to into (at most kPiecesPerWord) and widens its box.
void AppendWord(TextWord* into, const TextWord* from) {
  for (int p = 0; p < PieceCountOf(from) && into->pieceCount < kPiecesPerWord; ++p) {
    into->pieces[into->pieceCount++] = from->pieces[p];
  }
  into->x0 = std::min(into->x0, from->x0);
  into->x1 = std::max(into->x1, from->x1);
  into->y0 = std::min(into->y0, from->y0);
  into->y1 = std::max(into->y1, from->y1);
}

bool IsNumeralCell(uint16_t code) {
  switch (code) {
    case '(': case ')': case '+': case '-': case '_':
    case 0x4E00: case 0x4E8C: case 0x4E09: case 0x56DB: case 0x4E94:
    case 0x516D: case 0x4E03: case 0x516B: case 0x4E5D:
      return true;
    default:
      return false;
  }
}

// The digit of a Chinese numeral, or 0.
uint16_t NumeralDigit(uint16_t code) {
  switch (code) {
    case 0x4E00: return '1';
    case 0x4E03: return '7';
    case 0x4E09: return '3';
    case 0x4E5D: return '9';
    case 0x4E8C: return '2';
    case 0x4E94: return '5';
    case 0x516B: return '8';
    case 0x516D: return '6';
    case 0x56DB: return '4';
    default: return 0;
  }
}

void SetCode(CharCell* cell, uint16_t code, int confidence) {
  cell->code[0] = code;
  for (int k = 1; k < kCellCandidates; ++k) cell->code[k] = 0;
  cell->confidence = static_cast<uint16_t>(confidence);
  cell->count = 1;
}

void DeleteCells(RecognizerContext* context, int first, int end) {
  for (int k = std::max(first, 0); k < end && k < kMaxCharCells; ++k) {
    context->cells[k].code[0] = 0;
    context->cells[k].confidence = 0;
  }
}

// The label colon of a vertical entry: a ':' with a read cell before it in
// the entry, so that the colon ends a label rather than opening the entry.
bool IsLabelColon(const CharCell* cells, int start, int k) {
  if (cells[k].code[0] != ':') return false;
  for (int j = start; j < k; ++j) {
    if (cells[j].code[0] != 0) return true;
  }
  return false;
}

bool IsPieceMark(uint16_t code) { return code == '.' || code == ':' || code == '@'; }

}  // namespace

/*
 * RemoveLineEntry
 *   context  the block part
 *   L        the entry that leaves
 */
void RemoveLineEntry(RecognizerContext* context, int L) {
  if (context == nullptr) return;
  LineTable& t = context->lineTable;
  const int n = std::min(t.lineCount, kLineEntrySlots);
  if (L < 0 || L >= n) return;
  for (int k = L; k + 1 < n; ++k) {
    t.lineCharHeight[k] = t.lineCharHeight[k + 1];
    t.lineIsCjk[k] = t.lineIsCjk[k + 1];
    t.lineCharWidth[k] = t.lineCharWidth[k + 1];
  }
  t.lineCount = n - 1;
}

/*
 * IsChineseNumeralRun
 *   cells       the cell array
 *   first, end  the run
 * Notes:
 *   1. Numerals are 一 .. 九 (no 〇 or 十) and the phone marks ( ) + - _;
 *      digits do not count as numerals, so a run already read as digits is
 *      left alone.
 *   2. Three quarters of the run must be read with some confidence.
 */
bool IsChineseNumeralRun(const CharCell* cells, int first, int end) {
  if (cells == nullptr || first < 0 || end > kMaxCharCells || first >= end) return false;
  int counted = 0, numerals = 0;
  for (int k = first; k < end; ++k) {
    if (cells[k].confidence < 26) continue;
    ++counted;
    if (IsNumeralCell(cells[k].code[0])) ++numerals;
  }
  return numerals > counted / 2 && counted >= 3 * (end - first) / 4;
}

/*
 * IsJunkRun, ClearJunkWord
 *   context     the block part
 *   first, end  the entry's cells
 * IsJunkRun tells whether the cells are junk; ClearJunkWord returns 1 when
 * it deleted them, else 0.
 * Notes:
 *   1. Symbols: , - . : _ # & @. Strokes: / 1 I \ i l and unread cells.
 *   2. Junk: symbols above a third of the run (rounded up), or symbols and
 *      strokes together above half of it.
 *   3. A run that spells an e-mail address (a letter or digit right before an
 *      '@', a '.' and a letter after it) is no junk however many marks it
 *      holds: the label's colon, the address's dots, hyphens and underscores
 *      and a small face's i, l and 1 read as strokes pass half of such a line.
 */
bool IsJunkRun(const RecognizerContext* context, int first, int end) {
  if (context == nullptr || context->cells == nullptr || first < 0 || end > kMaxCharCells || first >= end) {
    return false;
  }
  if (SpellsMailAddress(context->cells, first, end)) return false;
  const int n = end - first;
  int symbols = 0, strokes = 0;
  for (int k = first; k < end; ++k) {
    const CharCell& c = context->cells[k];
    const uint16_t code = c.code[0];
    if (code == ',' || code == '-' || code == '.' || code == ':' || code == '_' || code == '#' || code == '&' ||
        code == '@') {
      ++symbols;
    } else if (code == '/' || code == '1' || code == 'I' || code == '\\' || code == 'i' || code == 'l' ||
               c.confidence == 0) {
      ++strokes;
    }
  }
  return symbols > (n + 2) / 3 || symbols + strokes > (n + 1) / 2;
}

int ClearJunkWord(RecognizerContext* context, int first, int end) {
  if (!IsJunkRun(context, first, end)) return 0;
  for (int k = first; k < end; ++k) SetCode(&context->cells[k], 0, 0);
  return 1;
}

/*
 * ResegmentVerticalWord
 *   context  the block part
 *   word     the vertical entry
 *   start    its first cell
 *   end      its end; grows with the cells made
 * Notes:
 *   1. Vertical e-mail, web and phone texts are cut badly by the character
 *      boxes of horizontal text; blank rows across the entry's width separate
 *      its characters more reliably.
 *   2. A label colon moves the start past it: only the value is cut again.
 *   3. The runs are taken from the entry's bottom edge (its y1) upward, the
 *      order in which the entry's cells stand.
 *   4. Nothing changes when the cutting finds fewer characters than there are
 *      cells, 100 or more runs, or when the new cells would take the block
 *      past the working limit of kCellInsertLimit cells: the cell array holds
 *      kMaxCharCells slots, and the later passes insert only below the limit.
 *   5. Marks are told by their size against the entry's width w: a thin cell
 *      is '-' when long or centred, else '.'.
 */
void ResegmentVerticalWord(RecognizerContext* context, TextWord* word, int start, int* end) {
  if (context == nullptr || context->cells == nullptr || word == nullptr || end == nullptr) return;
  CharCell* cells = context->cells;
  const int oldStart = start;
  if (start < 0 || *end > context->cellCount || start > *end) return;
  if (PieceCountOf(word) == 0) return;  // no cells to cut again
  TextBox box{word->x0, word->x1, word->y0, word->y1};
  if (FindBlockOfBox(context, &box) != 1) {
    DeleteCells(context, start, *end);
    return;
  }
  const uint8_t* image = context->curBlockImage;
  const int W = context->curBlockWidth;
  const int H = context->curBlockHeight;
  const int bx = context->curBlockX0;
  const int by = context->curBlockY0;
  int rx0 = box.x0 - bx, rx1 = box.x1 - bx, ry0 = box.y0 - by, ry1 = box.y1 - by;

  // The label colon.
  int colon = -1;
  int examined = -1;
  for (int k = start; k < *end - 2; ++k) {
    examined = k;
    if (IsLabelColon(cells, oldStart, k)) {
      colon = k;
      start = k + 1;
      ry1 = std::min(ry1, cells[k + 1].y1 - by);
      break;
    }
  }

  // Runs of inked rows from the bottom edge up.
  TextBox runs[kVerticalCellLimit];
  int found = 0;
  const int left = std::max(rx0 + 1, 0);
  const int right = std::min(rx1, W);
  int runTop = -1;  // highest row of the run under way
  for (int y = std::min(ry1 - 1, H - 1); y >= std::max(ry0 + 1, 0) - 1; --y) {
    bool ink = false;
    if (y >= std::max(ry0 + 1, 0)) {
      const uint8_t* row = image + static_cast<long>(y) * W;
      for (int x = left; x < right; ++x) {
        if (row[x] == 0) {
          ink = true;
          break;
        }
      }
    }
    if (ink && runTop < 0) {
      if (found == kVerticalCellLimit) return;  // a 100th run
      runTop = y;
    } else if (!ink && runTop >= 0) {
      TextBox b{static_cast<int16_t>(rx0 + bx), static_cast<int16_t>(rx1 + bx), static_cast<int16_t>(y + by),
                static_cast<int16_t>(runTop + 1 + by)};
      TightenBox(context, &b);
      runs[found++] = b;
      runTop = -1;
    }
  }
  const int oldCount = *end - start;
  if (found < oldCount) return;
  const int after = context->cellCount - oldCount + found;
  if (after > kCellInsertLimit) return;

  // The new cells replace start .. *end - 1.
  const int tail = context->cellCount - *end;
  std::memmove(&cells[start + found], &cells[*end], sizeof(CharCell) * static_cast<size_t>(std::max(tail, 0)));
  context->cellCount = after;
  const int w = rx1 - rx0;
  const int centre = (rx0 + rx1) / 2 + bx;
  for (int k = 0; k < found; ++k) {
    CharCell& c = cells[start + k];
    c = CharCell{};
    c.x0 = runs[k].x0;
    c.x1 = runs[k].x1;
    c.y0 = runs[k].y0;
    c.y1 = runs[k].y1;
    const int cw = c.x1 - c.x0;
    const int ch = c.y1 - c.y0;
    if (cw > w / 4) {
      ReadCell(context, &c, 90);
    } else if (ch > w / 4 || (cw < ch && std::abs((c.x0 + c.x1) / 2 - centre) <= w / 4)) {
      SetCode(&c, '-', 100);
    } else {
      SetCode(&c, '.', 100);
    }
  }
  const int newEnd = start + found;
  *end = newEnd;

  // Pieces from q on are regrouped over the new cells.
  const int pieces = PieceCountOf(word);
  int q = 0;
  const int held = colon >= 0 ? colon : examined;
  if (held >= 0) {
    int at = oldStart;
    for (int p = 0; p < pieces; ++p) {
      const int n = word->pieces[p] != nullptr ? word->pieces[p]->charCount : 0;
      if (held >= at && held < at + n) {
        q = colon >= 0 ? p + 1 : p;
        break;
      }
      at += n;
    }
  }
  if (q > pieces / 2 || q >= pieces) q = 0;
  int first = oldStart;
  for (int p = 0; p < q; ++p) first += word->pieces[p]->charCount;
  int used = q;
  int runStart = first;
  for (int k = first; k <= newEnd; ++k) {
    const bool mark = k < newEnd && k > start && IsPieceMark(cells[k].code[0]);
    if (k < newEnd && !mark) continue;
    // Close the run before k (if any), then the mark alone.
    for (int part = 0; part < 2; ++part) {
      const int from = part == 0 ? runStart : k;
      const int to = part == 0 ? k : k + 1;
      if (part == 1 && !mark) break;
      if (to <= from) continue;
      WordPiece* piece = nullptr;
      if (used < pieces) {
        piece = word->pieces[used];
      } else if (used < kPiecesPerWord) {
        piece = TakeFreeWordPiece(context);
      }
      if (piece == nullptr) {
        // No piece left: the last piece takes the rest.
        WordPiece* lastPiece = word->pieces[used - 1];
        lastPiece->charCount = newEnd - lastPiece->firstCell;
        SetPieceBoxFromCells(context, lastPiece);
        word->pieceCount = used;
        return;
      }
      piece->firstCell = from;
      piece->charCount = to - from;
      SetPieceBoxFromCells(context, piece);
      word->pieces[used++] = piece;
    }
    runStart = k + 1;
  }
  if (used == 0) {
    // Every cell before the first new one: the first piece keeps them.
    word->pieces[0]->firstCell = oldStart;
    word->pieces[0]->charCount = newEnd - oldStart;
    used = 1;
  }
  for (int p = used; p < pieces; ++p) word->pieces[p] = nullptr;
  word->pieceCount = used;
}

namespace {

// The state of the walk.
struct Walk {
  RecognizerContext* context;
  int li;       // TextLine index
  int g;        // TextWord index in the line
  int L;        // entry (curLine)
  bool afterPhone;
  int nameFound;
};

// Step 3: the entry ends in a colon; the next entry of the line is its value.
void JoinAtColon(Walk& w, TextLine* line, TextWord* word, int* end) {
  RecognizerContext* context = w.context;
  LineTable& t = context->lineTable;
  if (w.g + 1 >= line->wordCount || PieceCountOf(word) > kColonJoinPieces) return;
  const CharCell* cells = context->cells;
  const bool lastColon = *end > 0 && *end - 1 < context->cellCount && cells[*end - 1].code[0] == ':';
  const bool nextColon = *end < context->cellCount && cells[*end].code[0] == ':';
  if (!lastColon && !nextColon) return;
  const int h = t.lineCharHeight[w.L];
  if (h > 59) return;
  TextWord* next = line->words[w.g + 1];
  if (next == nullptr || PieceCountOf(next) > kColonJoinPieces) return;
  if (!(word->x1 < next->x0)) return;
  if (std::abs((word->y0 + word->y1) / 2 - (next->y0 + next->y1) / 2) > h / 4) return;
  if (next->x0 - word->x1 >= 5 * h) return;
  *end += CellsOf(next);
  AppendWord(word, next);
  RemoveWordFromLine(line, w.g + 1);
  RemoveLineEntry(context, w.L + 1);
}

// Step 5.5: the phone path. Returns true when the entry was appended to the
// one before it (it then left the line).
bool PhonePath(Walk& w, TextLine* line, TextWord* word, int start, int end) {
  RecognizerContext* context = w.context;
  FixPhoneLine(context, word, start, end);
  const int own = word->fieldHint;
  if (word->fieldHint == kNoFieldHint) word->fieldHint = kHintLandline;
  w.afterPhone = true;
  if (w.g < 1) return false;
  TextWord* prev = line->words[w.g - 1];
  if (prev == nullptr) return false;
  const int v = prev->fieldHint;
  if (v != kHintLandline && v != kHintFax && v != kHintMobile) return false;
  // A number with a label of its own (a fax beside a telephone) keeps it.
  if (own != kNoFieldHint && own != v) return false;
  const int height = word->y1 - word->y0;
  if (prev->x1 < word->x0 && prev->y0 < word->y1 && word->x0 - prev->x1 < height / 2 &&
      PieceCountOf(prev) + PieceCountOf(word) < kPiecesPerWord) {
    AppendWord(prev, word);
    RemoveWordFromLine(line, w.g);
    RemoveLineEntry(context, w.L);
    return true;
  }
  word->fieldHint = v;
  return false;
}

// The first cell of an entry's value after a short label at its head: a
// label read as Chinese characters (with or without its colon), or one or two
// Latin letters and their colon ("E:", "W:"); start when there is none.
int ValueAfterShortLabel(const CharCell* cells, int start, int end) {
  int k = start;
  while (k < end && cells[k].code[0] >= kFirstCjk) ++k;
  if (k > start) {
    if (k < end && cells[k].code[0] == ':') ++k;
    return k < end ? k : start;
  }
  for (k = start; k < end && k < start + 2 && IsLatinLetter(cells[k].code[0]); ++k) {
  }
  if (k > start && k + 1 < end && cells[k].code[0] == ':') return k + 1;
  return start;
}

// Step 5.6: the Latin path. Returns the entry's end.
// Notes:
//   1. The e-mail and web rebuild works on the value after a short label:
//      a Chinese label (网址:, 邮箱:) or a one-letter one (W:) is read text the
//      rebuild would take for a misread prefix and delete, and a one-letter
//      e-mail label (E:) is no misread "email" to be spelt out.
//   2. A value with no web label or "www" found whose prefix is shaped like
//      the three touching w of "www" (OpensWithTouchingWebPrefix) is a web
//      address.
int LatinPath(Walk& w, TextWord* word, int start, int end) {
  RecognizerContext* context = w.context;
  LatinEntryFindings found{-1, -1, 0};
  CorrectLatinEntry(context, word, start, &found);
  end = start + CellsOf(word);
  const bool atIn = found.atPos >= start && found.atPos < end;
  const bool webIn = found.webPos >= start && found.webPos < end;
  const int value = ValueAfterShortLabel(context->cells, start, std::min(end, context->cellCount));
  if (!atIn && !webIn) {
    if (word->fieldHint == kNoFieldHint && OpensWithTouchingWebPrefix(context, value, end)) {
      word->fieldHint = kHintWeb;  // note 2
    }
    if (word->fieldHint == kHintWeb) {
      RebuildMailWebText(context, value, &end, found.webPos, found.atPos);
    } else if (found.confident >= 3) {
      FixSlashAndCross(context, word, start);
    }
    return start + CellsOf(word);
  }
  if (word->fieldHint == kNoFieldHint) word->fieldHint = webIn ? kHintWeb : kHintMail;
  RebuildMailWebText(context, value, &end, found.webPos, found.atPos);
  if (word->fieldHint == kHintMail) SpellMailLabel(context, start, start + CellsOf(word));
  return start + CellsOf(word);
}

// Step 6.3: the card holder's name.
void LookForName(Walk& w, TextWord* word, int start, int end) {
  RecognizerContext* context = w.context;
  LineTable& t = context->lineTable;
  int doubt = 0;
  if (CheckChineseName(context, w.L, &doubt) == 1) {
    if (doubt == 0) {
      word->fieldHint = kHintName;
      w.nameFound = 1;
    }
    return;
  }
  if (!context->blockHasCjk || PieceCountOf(word) < 2) return;
  const WordPiece* a = word->pieces[0];
  const WordPiece* b = word->pieces[1];
  if (a == nullptr || b == nullptr) return;
  const int h = t.lineCharHeight[w.L];
  const int rest = end - start - a->charCount;
  if (a->charCount < 2 || h >= 49 || b->x0 - a->x1 <= h / 2 || a->x1 - a->x0 >= 2 * h || rest < 2 || rest > 3) {
    return;
  }
  const int saved = t.lineStart[w.L];
  t.lineStart[w.L] = start + a->charCount;
  int doubt2 = 0;
  const int accepted = CheckChineseName(context, w.L, &doubt2);
  t.lineStart[w.L] = saved;
  if (accepted != 1) return;
  CharCell* cells = context->cells;
  for (int k = start; k < start + a->charCount; ++k) cells[k].code[0] = '0';
  cells[start].confidence = cells[start + a->charCount].confidence;
}

}  // namespace

/*
 * CorrectBlockLines
 *   context  the block part after the Latin word corrections
 * Notes:
 *   1. lineStart is written for every entry and the one after it as the walk
 *      goes; the pieces' firstCell are renumbered on the way, since entries
 *      before may have lost or gained cells.
 *   2. A junk entry's cells leave the cell array; the walk then stays at the
 *      same entry index with the entry that moved into it.
 *   3. The name check runs until the first clean name of the block.
 */
void CorrectBlockLines(RecognizerContext* context) {
  if (context == nullptr || context->cells == nullptr) return;
  LineTable& t = context->lineTable;
  CharCell* cells = context->cells;
  Walk w{context, 0, 0, 0, false, 0};
  t.curLine = 0;
  int run = 0;
  while (w.li < std::min(context->textLineCount, kTextLineSlots)) {
    TextLine* line = context->textLines[w.li];
    if (line == nullptr) {
      ++w.li;
      continue;
    }
    w.afterPhone = false;
    w.g = 0;
    bool lineGone = false;
    while (w.g < std::min(line->wordCount, kWordsPerLine)) {
      TextWord* word = line->words[w.g];
      if (word == nullptr || w.L >= kLineEntrySlots) {
        ++w.g;
        continue;
      }
      t.curLine = w.L;
      const int L = w.L;
      // 1. The entry's cells.
      int start = run;
      t.lineStart[L] = start;
      int end = NumberPieces(word, start);
      if (end > context->cellCount) end = context->cellCount;
      // 2. Vertical e-mail, web and phone entries.
      if (IsVertical(word) && (word->fieldHint == kHintMail || word->fieldHint == kHintWeb ||
                               (word->fieldHint == kNoFieldHint && w.afterPhone))) {
        ResegmentVerticalWord(context, word, start, &end);
        t.lineIsCjk[L] = 0;
      }
      // 3. A label colon joins its value.
      JoinAtColon(w, line, word, &end);
      NumberPieces(word, start);
      // 4.
      t.lineStart[L + 1] = end;

      // 5a. Chinese characters fallen apart into parts and read as weak
      // letters or junk, or as letters beside characters read fairly, are
      // read again as Chinese.
      if (PieceCountOf(word) > 0 && t.lineIsCjk[L] == 0 &&
          (IsJunkRun(context, start, end) || MeanConfidence(cells, start, end) < kWeakLatinEntry ||
           PartlyReadAsChinese(cells, start, end)) &&
          ReadJunkEntryAsChinese(context, word, start, &end) > 0) {
        t.lineIsCjk[L] = 1;
        t.lineStart[L + 1] = end;
      }

      if (PieceCountOf(word) > 0 && t.lineIsCjk[L] == 0) {
        // 5. A Latin entry.
        if (ClearJunkWord(context, start, end) == 1) {
          const int n = end - start;
          std::memmove(&cells[start], &cells[end],
                       sizeof(CharCell) * static_cast<size_t>(std::max(context->cellCount - end, 0)));
          context->cellCount -= n;
          RemoveWordFromLine(line, w.g);
          RemoveLineEntry(context, L);
          if (line->wordCount == 0) {
            RemoveTextLine(context, w.li);
            lineGone = true;
            break;
          }
          continue;
        }
        if (word->fieldHint == kNoFieldHint) TypeLineByLabel(context, word, L);
        // A misread label ("E-mail" as "Telmah") types no address as a number.
        if (IsPhoneHint(word->fieldHint) && SpellsMailAddress(cells, start, end)) word->fieldHint = kHintMail;
        if (w.g == 1 && word->fieldHint == kNoFieldHint && L >= 1) {
          TextWord* first = line->words[0];
          if (first != nullptr && PieceCountOf(first) == 1 && first->pieces[0] != nullptr &&
              (t.lineIsCjk[L - 1] == 0 || first->pieces[0]->charCount <= 2) &&
              IsNumberLikeRun(cells, start, end, t.lineCharHeight[L]) && std::abs(first->x0 - word->x0) <= 23) {
            const int labelStart = t.lineStart[L - 1];
            MatchLatinLabel(context, word, labelStart, end, start);
            DeleteCells(context, labelStart, start);
          }
        }
        const int hint = word->fieldHint;
        bool phone = IsPhoneHint(hint);
        if (!phone && hint != kHintAddress && !OpensWithTaxLabel(word, cells, start, end)) {
          // A house number before its place word, or a place word before its post
          // code, is no number (OpensWithStreetNumber, EndsWithPlacePostCode).
          phone = IsNumberLikeRun(cells, start, end, t.lineCharHeight[L]) && !OpensWithStreetNumber(cells, start, end) &&
                  !EndsWithPlacePostCode(cells, start, end);
        }
        if (phone) {
          if (PhonePath(w, line, word, start, end)) {
            // Appended to the entry before: its cells end here.
            run = start + CellsOf(word);
            t.lineStart[L] = run;
            continue;
          }
          end = start + CellsOf(word);
        } else {
          end = LatinPath(w, word, start, end);
        }
      } else {
        // 6. A Chinese entry.
        if (IsChineseNumeralRun(cells, start, end)) {
          for (int k = start; k < end; ++k) {
            const uint16_t digit = NumeralDigit(cells[k].code[0]);
            if (digit != 0) {
              cells[k].code[0] = digit;
            } else if (cells[k].x1 - cells[k].x0 < (cells[k].y1 - cells[k].y0) / 2) {
              cells[k].code[0] = '-';
            }
          }
          word->fieldHint = kHintLandline;
        }
        FixCjkBigrams(context, start, end);
        if (w.nameFound == 0) LookForName(w, word, start, end);
        end = start + CellsOf(word);
      }
      // 7.
      t.lineStart[L + 1] = end;
      run = end;
      ++w.L;
      ++w.g;
    }
    if (!lineGone) ++w.li;
  }
  t.curLine = w.L;
}

void RemoveTextLine(RecognizerContext* context, int li) {
  const int n = std::min(context->textLineCount, kTextLineSlots);
  TextLine* gone = context->textLines[li];
  for (int k = li; k + 1 < n; ++k) context->textLines[k] = context->textLines[k + 1];
  // The record stays reachable at the end of the list for the next page.
  if (n > 0) context->textLines[n - 1] = gone;
  context->textLineCount = n - 1;
}

}  // namespace engine
