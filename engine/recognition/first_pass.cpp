// The first recognition pass over one text block.
//
//   Pass
//     int   RecognizeBlockLines()
//   Line measures
//     void  EstimateLineTextHeight()
//     void  EstimateTextHeightInSpan()
//     int   IsLargeShortWord()
//   Cell rules
//     void  ForceDigitRun()
//     int   IsSuspectCjkCell()
//     int   TakeUnreadCellAsAt()
//     int   ClearChineseAfterAt()
//   Labels
//     int   ReadLeadingLabelPair()
//     int   ReadLeadingLatinLabel()
//     int   ReadTouchingLabelLetters()
//   Entry repairs (the table: entry_repairs.cpp)
//     int   JoinSplitRadicals()
//     int   TakeDigitsAmongDigits()
//   Chinese lines
//     int   JoinTallColonParts()
//     int   ReadCompanySuffix()
//     int   SettleCjkLineReadings()
//     int   SplitDigitPairsBeforeUnits()

#include "engine/recognition/first_pass.h"

#include "engine/core/text_vocabulary.h"
#include "engine/core/work_buffer.h"
#include "engine/image/box_lookup.h"
#include "engine/recognition/cell_merge_split.h"
#include "engine/recognition/cell_readers.h"
#include "engine/recognition/char_box_cells.h"
#include "engine/recognition/cjk_candidate_choice.h"
#include "engine/recognition/chinese_names.h"
#include "engine/recognition/entry_repairs.h"
#include "engine/recognition/label_words.h"
#include "engine/recognition/latin_labels.h"
#include "engine/recognition/line_dashes.h"
#include "engine/recognition/solid_marks.h"
#include "engine/recognition/line_table.h"
#include "engine/recognition/look_alikes.h"
#include "engine/recognition/mail_web_address.h"
#include "engine/recognition/phone_numbers.h"

namespace engine {

namespace {

constexpr int kMaxCellsPerBlock = kCellInsertLimit - 1;  // 599
constexpr int kMaxJoinedPieces = 39;

// Characters of contact labels, spared from re-reading in a Chinese block.
constexpr char16_t kLabelChars[] =
    u"专件传住信傳分厂号地址宅家專廠总手机機热熱电直真码碼站箱網線編總线编网號話话邮郵電頁页";
static_assert(sizeof kLabelChars / sizeof kLabelChars[0] - 1 == 43);

int Min(int a, int b) { return a < b ? a : b; }
int Max(int a, int b) { return a > b ? a : b; }

int WordCellCount(const TextWord* word) {
  int n = 0;
  const int pieces = Min(word->pieceCount, kPiecesPerWord);
  for (int a = 0; a < pieces; ++a) {
    if (word->pieces[a] != nullptr) n += Max(word->pieces[a]->charCount, 0);
  }
  return n;
}

// Calls visit(word) for every word of the block's TextLines in order; the
// counts are read afresh after every call, since a visit may join words.
template <typename Visit>
void ForEachBlockWord(RecognizerContext* context, Visit visit) {
  for (int li = 0; li < context->textLineCount && li < kTextLineSlots; ++li) {
    TextLine* line = context->textLines[li];
    if (line == nullptr) continue;
    for (int g = 0; g < line->wordCount && g < kWordsPerLine; ++g) {
      TextWord* word = line->words[g];
      if (word != nullptr) visit(word);
    }
  }
}

// Gives word's pieces their first cells from cell c on; returns the cell
// after them.
int NumberWordPieces(TextWord* word, int c) {
  for (int a = 0; a < word->pieceCount && a < kPiecesPerWord; ++a) {
    if (word->pieces[a] == nullptr) continue;
    word->pieces[a]->firstCell = c;
    c += Max(word->pieces[a]->charCount, 0);
  }
  return c;
}

// Removes word g from line.
void RemoveWord(TextLine* line, int g) {
  for (int j = g; j + 1 < line->wordCount; ++j) line->words[j] = line->words[j + 1];
  --line->wordCount;
}

// Appends the pieces of from to into (the box grows: least x0, greatest x1,
// greatest y1 and greatest y0).
void JoinWords(TextWord* into, const TextWord* from) {
  for (int a = 0; a < from->pieceCount && into->pieceCount < kPiecesPerWord; ++a) {
    into->pieces[into->pieceCount++] = from->pieces[a];
  }
  into->x0 = static_cast<int16_t>(Min(into->x0, from->x0));
  into->x1 = static_cast<int16_t>(Max(into->x1, from->x1));
  into->y1 = static_cast<int16_t>(Max(into->y1, from->y1));
  into->y0 = static_cast<int16_t>(Max(into->y0, from->y0));
}

// The number fix of a re-read cell of a number line.
void FixNumberCell(CharCell& cell, int pauseConfidence) {
  if (!IsDigit(cell.code[0]) && cell.count >= 2) {
    const int count = Min(cell.count, kCellCandidates);
    for (int k = 1; k < count; ++k) {
      const uint16_t c = cell.code[k];
      if (c == '#') {
        cell.code[0] = '#';
      } else if (IsDigit(c)) {
        cell.code[0] = c;
        break;
      }
    }
  }
  const int w = cell.x1 - cell.x0;
  const int h = cell.y1 - cell.y0;
  if (IsDigit(cell.code[0]) && cell.confidence <= 25 && w <= (3 * h) / 4) cell.confidence = 26;
  if (cell.code[0] == '#' && w <= h) {
    cell.code[0] = 'p';
    cell.confidence = static_cast<uint16_t>(pauseConfidence);
  }
}

// Counts of regular boxes or cells, for the width estimates.
struct WidthStats {
  int k = 0;
  int sum = 0;
  int widest = 0;
  void Add(int inner) {
    ++k;
    sum += inner;
    widest = Max(widest, inner);
  }
  int Mean() const { return k > 0 ? sum / k : 0; }
};

// The narrowed band of step 3 of both estimates.
struct Band {
  int lower;
  int upper;
};
Band NarrowBand(int H, int m, int g) {
  const int q = H / 4;
  const int g4 = g / 4;
  const int r = (q < g4 && g4 < (3 * q) / 2) ? g4 : q;
  return Band{Max(m - r, H / 2), Min(g, m + r)};
}

// The address evidence of an entry without label or Chinese flag.
bool HasAddressEvidence(const CharCell* cells, int c, int end) {
  for (int i = c; i < end; ++i) {
    const uint16_t code = cells[i].code[0];
    if (IsAddressKeywordChar(code)) return true;
    if (i + 1 < end) {
      const uint16_t next = cells[i + 1].code[0];
      if ((code == 0x5927 || code == 0x5E7F) && next > kFirstCjk) return true;  // 大 广
      if (code > kFirstCjk && (next == 0x53A6 || next == 0x573A)) return true;  // 厦 场
    }
  }
  return false;
}

// A label half read this well lets its partner's later candidates complete
// the word.
constexpr int kSureLabelHalf = 75;

// 电 or 電, the first character of the telephone label.
bool IsPhoneLabelFirst(uint16_t c) { return c == 0x7535 || c == 0x96FB; }

// The digits among the first eight cells from first on, before end.
int CountDigits(const CharCell* cells, int first, int end) {
  int n = 0;
  for (int i = first; i < end && i < first + 8; ++i) n += IsDigit(cells[i].code[0]) ? 1 : 0;
  return n;
}

// The candidates ra of a and rb of b, taken together, spell a label word.
bool SpellsLabel(const CharCell& a, int ra, const CharCell& b, int rb) {
  if (ra >= Min(a.count, kCellCandidates) || rb >= Min(b.count, kCellCandidates)) return false;
  return IsLabelWordPair(a.code[ra], b.code[rb]) == 1;
}

// Latin label words printed before a colon on Chinese cards, small letters.
constexpr const char* kLatinLabelWords[] = {"add",  "addr", "address", "tel", "phone", "fax",  "cel", "cell",
                                            "mob",  "mobile", "email", "mail", "web",  "website", "zip", "url"};

// Confidence given to the letters of a Latin label read again and spelled.
constexpr int kSpelledLabelConfidence = 80;

// Cell code c may be letter w of a label word: the letter in either case, or
// for an l one of the strokes it is misread as.
bool MayBeLabelLetter(uint16_t c, char w) {
  c = ToLowerLatin(c);
  if (c == static_cast<uint16_t>(w)) return true;
  return w == 'l' && (c == ')' || c == '(' || c == '1' || c == 'i' || c == '|' || c == '!');
}

// Some reading among the first count codes of cell may be letter w.
bool CellMayBeLetter(const CharCell& cell, char w) {
  const int count = Max(Min(cell.count, kCellCandidates), 1);
  for (int k = 0; k < count; ++k) {
    if (MayBeLabelLetter(cell.code[k], w)) return true;
  }
  return false;
}

// Ink pixels of column x of the current block between rows y0 and y1
// (exclusive), in region coordinates.
int ColumnInkInBlock(const RecognizerContext* context, int x, int y0, int y1) {
  const int bx = x - context->curBlockX0;
  if (context->curBlockImage == nullptr || bx < 0 || bx >= context->curBlockWidth) return 0;
  int ink = 0;
  for (int y = y0 + 1; y < y1; ++y) {
    const int by = y - context->curBlockY0;
    if (by < 0 || by >= context->curBlockHeight) continue;
    ink += context->curBlockImage[static_cast<long>(by) * context->curBlockWidth + bx] == 0 ? 1 : 0;
  }
  return ink;
}

// The n codes, small letters compared, spell one of the Latin label words.
bool SpellsLatinLabel(const uint16_t* codes, int n) {
  for (const char* w : kLatinLabelWords) {
    int k = 0;
    for (; k < n && w[k] != 0; ++k) {
      uint16_t c = codes[k];
      c = ToLowerLatin(c);
      if (c != static_cast<uint16_t>(w[k])) break;
    }
    if (k == n && w[k] == 0) return true;
  }
  return false;
}

}  // namespace

/*
 * ReadLeadingLabelPair
 *   context   the recognizer context (cells, line table)
 *   word      the TextWord of the entry
 *   start     the entry's first cell
 *   end       the cell after the entry
 * Returns the entry's end after the change (end when nothing changed).
 * Notes:
 *   1. A two-character Chinese label before the colon of a number or
 *      address line is often cut at the pitch of the Latin text after it:
 *      电话 comes out as I 6 f -, 邮箱 as 8 8 箱, 网址 as M 址. The cells
 *      before a colon among the first nine, together about two squares of
 *      their own height wide, are read again as two characters, cut at the
 *      cell edge nearest their middle (or at the middle when no edge lies
 *      within a fifth of the height of it).
 *   2. The two readings replace the run only when they spell a contact label
 *      word (a known label pair, 传真 or 邮箱) from their best candidates, a
 *      second candidate allowed on one side (any candidate when the other
 *      side reads surely, as 址 does in 询址): Latin labels (Tel, Fax, Add)
 *      cut the same way read as no label word and stay as they are.
 *   3. A 电 whose partner reads as no label character, before a number,
 *      opens the telephone label: the partner is 话 (电诂 reads 电话); a 邮
 *      whose partner reads as no label character or as nothing, before an
 *      address with an '@', opens the mailbox label: the partner is 箱.
 *   4. A run that already reads as a label word is left alone; a single
 *      unread wide cell is opened into two.
 */
int ReadLeadingLabelPair(RecognizerContext* context, TextWord* word, int start, int end) {
  if (context == nullptr || context->cells == nullptr || word == nullptr || start < 0) return end;
  end = Min(end, context->cellCount);
  CharCell* cells = context->cells;
  int colon = -1;
  for (int i = start + 1; i < end - 1 && i <= start + 8; ++i) {
    if (cells[i].code[0] == ':') {
      colon = i;
      break;
    }
  }
  if (colon < 0) return end;
  const int m = colon - start;
  if (m == 2 && IsLabelWordPair(cells[start].code[0], cells[start + 1].code[0]) == 1) return end;
  const int x0 = cells[start].x0;
  const int x1 = cells[colon - 1].x1;
  int y0 = cells[start].y0, y1 = cells[start].y1;
  for (int i = start + 1; i < colon; ++i) {
    y0 = Min(y0, cells[i].y0);
    y1 = Max(y1, cells[i].y1);
  }
  const int h = y1 - y0;
  const int w = x1 - x0;
  if (h <= 0 || 5 * w < 8 * h || 2 * w > 5 * h) return end;
  const int mid = x0 + w / 2;
  int cut = -1, nearest = h / 5 + 1;
  for (int k = start + 1; k < colon; ++k) {
    const int edge = (cells[k - 1].x1 + cells[k].x0) / 2;
    const int d = edge > mid ? edge - mid : mid - edge;
    if (d < nearest) {
      nearest = d;
      cut = k;
    }
  }
  CharCell a{}, b{};
  a.y0 = b.y0 = static_cast<int16_t>(y0);
  a.y1 = b.y1 = static_cast<int16_t>(y1);
  a.x0 = static_cast<int16_t>(x0);
  b.x1 = static_cast<int16_t>(x1);
  a.x1 = cut >= 0 ? cells[cut - 1].x1 : static_cast<int16_t>(mid);
  b.x0 = cut >= 0 ? cells[cut].x0 : static_cast<int16_t>(mid);
  if (a.x1 - a.x0 < 2 || b.x1 - b.x0 < 2) return end;
  ReadCellFull(context, &a, 0);
  ReadCellFull(context, &b, 0);
  int ra = -1, rb = -1;
  if (SpellsLabel(a, 0, b, 0)) {
    ra = rb = 0;
  } else if (SpellsLabel(a, 1, b, 0)) {
    ra = 1;
    rb = 0;
  } else if (SpellsLabel(a, 0, b, 1)) {
    ra = 0;
    rb = 1;
  } else {
    for (int k = 2; k < kCellCandidates && ra < 0; ++k) {
      if (b.confidence >= kSureLabelHalf && SpellsLabel(a, k, b, 0)) {
        ra = k;
        rb = 0;
      } else if (a.confidence >= kSureLabelHalf && SpellsLabel(a, 0, b, k)) {
        ra = 0;
        rb = k;
      }
    }
    if (ra < 0 && IsPhoneLabelFirst(a.code[0]) && IsCjkOrAbove(b.code[0]) && CountDigits(cells, colon + 1, end) >= 5) {
      b.code[0] = a.code[0] == 0x96FB ? 0x8A71 : 0x8BDD;  // 電話 or 电话
      ra = rb = 0;
    }
    if (ra < 0 && IsMailLabelFirst(a.code[0]) && (b.code[0] == 0 || IsCjkOrAbove(b.code[0])) &&
        HasAtSign(cells, colon + 1, end)) {
      b.code[0] = 0x7BB1;  // 邮箱 or 郵箱
      b.count = Max(b.count, 1);
      ra = rb = 0;
    }
    if (ra < 0) return end;
  }
  if (ra > 0) PromoteCellCandidate(a, ra);
  if (rb > 0) PromoteCellCandidate(b, rb);
  if (m == 1) {
    WordPiece* owner = PieceOfCell(word, start, start);
    if (owner == nullptr || owner->charCount >= kBoxesPerPiece || InsertCharCell(context, start) != 1) return end;
    ++owner->charCount;
    ++colon;
    ++end;
  }
  while (colon - start > 2) {
    WordPiece* owner = PieceOfCell(word, start, start + 2);
    if (owner == nullptr || RemoveCharCell(context, start + 2) != 1) break;
    --owner->charCount;
    --colon;
    --end;
  }
  if (colon - start != 2) return end;
  cells[start] = a;
  cells[start + 1] = b;
  return end;
}

namespace {
// The colon closing a label of two to maxCells cells at the head of cells
// start .. end - 1, with a cell after it; -1 when there is none.
int LabelColon(const CharCell* cells, int start, int end, int maxCells) {
  for (int i = start + 2; i < end - 1 && i <= start + maxCells; ++i) {
    if (cells[i].code[0] == ':') return i;
  }
  return -1;
}
}  // namespace

/*
 * ReadLeadingLatinLabel
 *   context   the recognizer context (cells)
 *   start     the entry's first cell
 *   end       the cell after the entry
 * Returns 1 when the label cells were rewritten, else 0.
 * Notes:
 *   1. A Latin label before the colon of a Chinese line (Add before an
 *      address, Tel before a number) is read by the full classifier among
 *      Chinese characters and comes out as strokes and radicals: Add reads
 *      厶砬砬. Its cells are narrower than high, which a Chinese label's
 *      are not.
 *   2. The two to seven cells before a colon among the first eight, one of
 *      them at least read as Chinese and every one narrower than high, are
 *      read again by the glyph classifier; only when the best readings
 *      together spell a Latin label word do they replace the cells (with
 *      confidence at least 80): a Chinese label, or a Latin one misread, is
 *      left as it was.
 */
int ReadLeadingLatinLabel(RecognizerContext* context, int start, int end) {
  constexpr int kMaxLabelCells = 7;
  if (context == nullptr || context->cells == nullptr || start < 0) return 0;
  end = Min(end, context->cellCount);
  CharCell* cells = context->cells;
  const int colon = LabelColon(cells, start, end, kMaxLabelCells);
  if (colon < 0) return 0;
  bool chinese = false;
  for (int i = start; i < colon; ++i) {
    const CharCell& c = cells[i];
    if (c.x1 - c.x0 >= c.y1 - c.y0) return 0;
    if (IsCjkOrAbove(c.code[0])) chinese = true;
  }
  if (!chinese) return 0;
  CharCell read[kMaxLabelCells];
  uint16_t codes[kMaxLabelCells] = {};
  const int n = colon - start;
  for (int k = 0; k < n; ++k) {
    read[k] = cells[start + k];
    ReadCell(context, &read[k], 0);
    codes[k] = read[k].code[0];
  }
  if (!SpellsLatinLabel(codes, n)) return 0;
  for (int k = 0; k < n; ++k) {
    if (read[k].confidence < kSpelledLabelConfidence) read[k].confidence = kSpelledLabelConfidence;
    cells[start + k] = read[k];
  }
  return 1;
}

/*
 * ReadTouchingLabelLetters
 *   context   the recognizer context (cells, line table, the blocks)
 *   word      the TextWord of the entry
 *   start     the entry's first cell
 *   end       the cell after the entry
 * Returns the entry's end after the change (end when nothing changed).
 * Notes:
 *   1. Two letters of a Latin label that touch (the c and e of Cell) make one
 *      wide cell that reads as a symbol (&), and the label spells nothing.
 *      A label of two to six cells before a colon, no cell read as Chinese,
 *      with exactly one cell at least five quarters as wide as high, is read
 *      again: the wide cell cut at its emptiest column in the middle third,
 *      both parts and every other cell read by the glyph classifier.
 *   2. The cells are kept only when, position by position, some reading of
 *      each (the new ones or the cell's own candidates; for an l also the
 *      strokes it is misread as) gives the letters of a Latin label word one
 *      letter longer than the label: the wide cell becomes two cells of the
 *      word's letters, confidence 80. A label that already spells a word,
 *      or whose readings spell none, is left as it was.
 */
int ReadTouchingLabelLetters(RecognizerContext* context, TextWord* word, int start, int end) {
  constexpr int kMaxLabelCells = 6;
  if (context == nullptr || context->cells == nullptr || word == nullptr || start < 0) return end;
  end = Min(end, context->cellCount);
  CharCell* cells = context->cells;
  const int colon = LabelColon(cells, start, end, kMaxLabelCells);
  if (colon < 0) return end;
  const int n = colon - start;
  int wide = -1;
  uint16_t codes[kMaxLabelCells] = {};
  for (int i = start; i < colon; ++i) {
    const CharCell& c = cells[i];
    if (IsCjkOrAbove(c.code[0]) || c.code[0] == ':') return end;
    codes[i - start] = c.code[0];
    if (4 * (c.x1 - c.x0) >= 5 * (c.y1 - c.y0)) {
      if (wide >= 0) return end;
      wide = i;
    }
  }
  if (wide < 0 || SpellsLatinLabel(codes, n)) return end;

  // The emptiest column of the wide cell's middle third, nearest the middle.
  const CharCell& w = cells[wide];
  if (FindBlockOfCell(context, &w) != 1) return end;
  const int third = (w.x1 - w.x0) / 3;
  const int middle = (w.x0 + w.x1) / 2;
  int cut = -1, least = -1;
  for (int d = 0; d <= third / 2 + 1; ++d) {
    for (int side = 0; side < (d == 0 ? 1 : 2); ++side) {
      const int x = side == 0 ? middle + d : middle - d;
      if (x <= w.x0 + third || x >= w.x1 - third) continue;
      const int ink = ColumnInkInBlock(context, x, w.y0, w.y1);
      if (least < 0 || ink < least) {
        least = ink;
        cut = x;
      }
    }
  }
  if (cut < 0) return end;

  // The readings, the wide cell's two parts in its place.
  CharCell read[kMaxLabelCells + 1];
  CharCell own[kMaxLabelCells + 1];
  int m = 0;
  for (int i = start; i < colon; ++i) {
    if (i == wide) {
      CharCell left = cells[i], right = cells[i];
      left.x1 = static_cast<int16_t>(cut);
      right.x0 = static_cast<int16_t>(cut);
      own[m] = CharCell{};
      read[m++] = left;
      own[m] = CharCell{};
      read[m++] = right;
    } else {
      own[m] = cells[i];
      read[m++] = cells[i];
    }
  }
  for (int k = 0; k < m; ++k) ReadCell(context, &read[k], 0);
  const char* spelled = nullptr;
  for (const char* lw : kLatinLabelWords) {
    int k = 0;
    for (; k < m && lw[k] != 0; ++k) {
      if (!CellMayBeLetter(read[k], lw[k]) && !(own[k].count > 0 && CellMayBeLetter(own[k], lw[k]))) break;
    }
    if (k == m && lw[k] == 0) {
      spelled = lw;
      break;
    }
  }
  if (spelled == nullptr) return end;

  WordPiece* owner = PieceOfCell(word, start, wide);
  if (owner == nullptr || owner->charCount >= kBoxesPerPiece || InsertCharCell(context, wide) != 1) return end;
  ++owner->charCount;
  bool after = false;
  for (int a = 0; a < word->pieceCount && a < kPiecesPerWord; ++a) {
    if (after && word->pieces[a] != nullptr) ++word->pieces[a]->firstCell;
    if (word->pieces[a] == owner) after = true;
  }
  for (int k = 0; k < m; ++k) {
    CharCell& c = cells[start + k];
    const uint16_t kept = c.code[0];
    c = read[k];
    for (auto& code : c.code) code = 0;
    c.code[0] = static_cast<uint16_t>(spelled[k]);
    if (k == 0 && kept == static_cast<uint16_t>(spelled[0] - 32)) c.code[0] = kept;
    c.count = 1;
    c.confidence = kSpelledLabelConfidence;
  }
  return end + 1;
}

namespace {

// Steps 8.1 to 8.6 for one entered word; returns the entry's end.
int EnterWord(RecognizerContext* context, TextWord* word, int start, int big) {
  LineTable& t = context->lineTable;
  CharCell* cells = context->cells;
  const int L = t.curLine;
  word->fieldHint = kNoFieldHint;
  t.lineStart[L] = start;
  int end = Min(start + WordCellCount(word), context->cellCount);
  t.lineStart[L + 1] = end;
  t.lineCount = L + 1;
  if (end - start >= 3 && big == 0 && word->x1 - word->x0 > word->y1 - word->y0) {
    end = ReadLeadingLabelPair(context, word, start, end);
    t.lineStart[L + 1] = end;
    ReadLeadingLatinLabel(context, start, end);
    end = ReadTouchingLabelLetters(context, word, start, end);
    t.lineStart[L + 1] = end;
  }
  EstimateTextHeightInSpan(context, start, end);
  int k = 0, confident = 0;
  for (int i = start; i < end; ++i) {
    if (IsCjkOrAbove(cells[i].code[0])) {
      ++k;
      if (cells[i].confidence > 25) ++confident;
    }
  }
  t.lineCjkCells = k;
  if (end - start >= 3 && big == 0) {
    ScanLabelKeywords(context, word, start, &end);
    if (word->fieldHint == kNoFieldHint) TypeLineByLabel(context, word, L);
    if (word->fieldHint == kHintMail) {
      int best = -1;
      for (int i = start + 4; i <= end - 6; ++i) {
        if (cells[i].code[0] == '@' && (best < 0 || cells[i].confidence > cells[best].confidence)) best = i;
      }
      if (best >= 0 && cells[best].confidence < 80) cells[best].confidence = 80;
    }
  }
  const int n = end - start;
  int cjk = (k >= n / 2) || (k >= 2 && n <= 6) || (k > (3 * n) / 8 && k >= 7) ? 1 : 0;
  if (confident == 0 && big == 0) cjk = 0;
  if (n >= 3 && cells[start].code[0] == 0x5730 && cells[start + 1].code[0] == 0x5740 &&
      cells[start + 2].code[0] == ':' && confident >= n / 4 && confident >= 4) {
    cjk = 1;
  }
  if (cjk == 1 && big == 0) {
    if ((confident <= (3 * k) / 8 && k <= (3 * n) / 4) || (confident <= k / 2 && k <= (n + 1) / 2) ||
        (confident <= k / 4 && k < n)) {
      cjk = 0;
    }
  }
  // An entry the address label opens and that reads half Chinese is Chinese
  // however weakly its characters read: the Chinese repairs cut its cells
  // anew, while read as Latin it is cleared as junk.
  if (cjk == 0 && big == 0 && word->fieldHint == kHintAddress && 2 * k >= n && confident >= 2) cjk = 1;
  t.lineIsCjk[L] = cjk;
  ++t.curLine;
  t.lineStart[t.curLine] = end;
  return end;
}

// Thin Latin readings that a left-hand radical (讠 亻 氵 扌 纟) is taken for
// when it stands apart from the rest of its character.
bool IsRadicalLookAlike(uint16_t c) {
  return c == 'i' || c == 'I' || c == 'l' || c == '1' || c == 't' || c == 'j' || c == '!' || c == '|' ||
         c == ':' || c == ';';
}

}  // namespace

int JoinSplitRadicals(RecognizerContext* context, TextWord* word, int first, int end) {
  CharCell* cells = context->cells;
  int joins = 0;
  for (int i = first; i + 1 < end && i + 1 < context->cellCount; ++i) {
    const CharCell& a = cells[i];
    const CharCell& b = cells[i + 1];
    if (IsCjkOrAbove(a.code[0]) || !IsCjkOrAbove(b.code[0]) || !IsRadicalLookAlike(a.code[0])) continue;
    const int h = b.y1 - b.y0;
    const int span = b.x1 - a.x0;
    if (h <= 0 || 2 * (a.x1 - a.x0) >= h || 2 * (a.y1 - a.y0) < h) continue;
    if (b.x0 - a.x1 > Max(2, h / 10) || 4 * span > 5 * h || 4 * span < 3 * h) continue;
    CharCell joined = a;
    joined.x1 = b.x1;
    joined.y0 = static_cast<int16_t>(Min(a.y0, b.y0));
    joined.y1 = static_cast<int16_t>(Max(a.y1, b.y1));
    ReadCellFull(context, &joined, 0);
    if (!IsCjkOrAbove(joined.code[0]) || joined.confidence <= 25) continue;
    WordPiece* owner = PieceOfCell(word, first, i + 1);
    if (owner == nullptr || RemoveCharCell(context, i + 1) != 1) continue;
    --owner->charCount;
    cells[i] = joined;
    --end;
    ++joins;
  }
  return joins;
}

namespace {

// Characters that follow a number in an address: 23楼, 1306室, 916号.
constexpr char16_t kNumberUnits[] = u"号楼室层栋座幢弄";

// The units that two digits cut as one Chinese character are looked for
// before, and the confidence each digit of the cut must reach.
constexpr char16_t kPairUnits[] = u"号楼室";
constexpr int kFairDigit = 40;

// The first of candidates 1 .. 3 of cell that is in set, or 0.
int CandidateIn(const CharCell& cell, const char16_t* set) {
  for (int k = 1; k < Min(cell.count, kCellCandidates); ++k) {
    if (cell.code[k] != 0 && IsIn(cell.code[k], set)) return k;
  }
  return 0;
}

}  // namespace

/*
 * SplitDigitPairsBeforeUnits
 *   context   the recognizer context (cells, line table)
 *   word      the TextWord whose pieces hold the entry's cells
 *   first     the entry's first cell
 *   end       the cell after the entry
 * Returns the cells added.
 * Notes:
 *   1. Two digits printed close before a number unit (77号, 33号) make one
 *      box of a Chinese character's size, and the 404-feature classifier
 *      reads a Chinese character in it (方, 韶). A Chinese reading right
 *      before 号, 楼 or 室, after a digit or itself unsure, is cut at its
 *      middle and both halves are read by the letter classifier; when both
 *      read as digits with fair confidence (an I, l or | as 1), the two
 *      digits replace it.
 *   2. The entry is walked from its end, so that a narrow reading before a
 *      pair cut here then stands beside a digit (SettleCjkLineReadings).
 */
int SplitDigitPairsBeforeUnits(RecognizerContext* context, TextWord* word, int first, int end) {
  if (context == nullptr || context->cells == nullptr || word == nullptr || first < 0) return 0;
  end = Min(end, context->cellCount);
  CharCell* cells = context->cells;
  int added = 0;
  for (int i = end - 2; i >= first; --i) {
    const CharCell& cell = cells[i];
    if (!IsCjkOrAbove(cell.code[0]) || !IsIn(cells[i + 1].code[0], kPairUnits)) continue;
    const bool digitBefore = i > first && IsDigit(cells[i - 1].code[0]);
    if (!digitBefore && cell.confidence >= 50) continue;
    const int mid = (cell.x0 + cell.x1) / 2;
    if (mid - cell.x0 < 3 || cell.x1 - mid < 3) continue;
    CharCell a = cell, b = cell;
    a.x1 = static_cast<int16_t>(mid);
    b.x0 = static_cast<int16_t>(mid);
    ReadCell(context, &a, 0);
    ReadCell(context, &b, 0);
    CharCell* halves[2] = {&a, &b};
    bool digits = true;
    for (CharCell* half : halves) {
      uint16_t d = half->code[0];
      if (IsOneStroke(d)) d = '1';
      half->code[0] = d;
      if (!IsDigit(d) || half->confidence < kFairDigit) digits = false;
    }
    if (!digits) continue;
    WordPiece* owner = PieceOfCell(word, first, i);
    if (owner == nullptr || owner->charCount >= kBoxesPerPiece || InsertCharCell(context, i) != 1) continue;
    ++owner->charCount;
    cells[i] = a;
    cells[i + 1] = b;
    ++added;
  }
  return added;
}

/*
 * JoinTallColonParts
 *   context   the recognizer context (cells, line table, the blocks)
 *   word      the TextWord whose pieces hold the cells from first on
 *   first     the entry's first cell
 *   end       the cell after the entry
 *   height    the entry's character height
 * Returns the cells removed.
 * Notes:
 *   1. A character whose middle is two upright strokes with a gap between
 *      (高, the 口 parts standing apart) is cut into slivers, and a sliver
 *      with two blots reads as ':' at full confidence. A colon of a Chinese
 *      line stands at most two thirds of the characters' height; a ':' cell
 *      three quarters as tall or more is part of a character.
 *   2. Such a cell is joined with the cells touching it (gaps of two pixels
 *      at most) that are weakly read (below 50) or read ':' themselves,
 *      while the run stays within six fifths of the height wide. A run at
 *      least three quarters of the height wide is read as one character by
 *      the full classifier and replaces its cells when that reading is a
 *      Chinese character of confidence 40 or more.
 */
int JoinTallColonParts(RecognizerContext* context, TextWord* word, int first, int end, int height) {
  constexpr int kWeakPart = 50;
  constexpr int kJoinedConfidence = 40;
  if (context == nullptr || context->cells == nullptr || word == nullptr || first < 0 || height <= 0) return 0;
  end = Min(end, context->cellCount);
  CharCell* cells = context->cells;
  int removed = 0;
  for (int i = first; i < end; ++i) {
    if (cells[i].code[0] != ':' || 4 * (cells[i].y1 - cells[i].y0) < 3 * height) continue;
    auto joinable = [&](const CharCell& c) { return c.code[0] == ':' || c.confidence < kWeakPart; };
    int a = i, b = i;
    int x0 = cells[i].x0, x1 = cells[i].x1;
    while (a > first && joinable(cells[a - 1]) && cells[a - 1].x1 >= x0 - 2 && 5 * (x1 - cells[a - 1].x0) <= 6 * height) {
      --a;
      x0 = Min(x0, cells[a].x0);
    }
    while (b + 1 < end && joinable(cells[b + 1]) && cells[b + 1].x0 <= x1 + 2 &&
           5 * (cells[b + 1].x1 - x0) <= 6 * height) {
      ++b;
      x1 = Max(x1, cells[b].x1);
    }
    if (b == a || 4 * (x1 - x0) < 3 * height) continue;
    CharCell joined{};
    joined.x0 = static_cast<int16_t>(x0);
    joined.x1 = static_cast<int16_t>(x1);
    joined.y0 = cells[a].y0;
    joined.y1 = cells[a].y1;
    for (int k = a + 1; k <= b; ++k) {
      joined.y0 = Min(joined.y0, cells[k].y0);
      joined.y1 = Max(joined.y1, cells[k].y1);
    }
    ReadCellFull(context, &joined, 0);
    if (!IsCjkOrAbove(joined.code[0]) || joined.confidence < kJoinedConfidence) continue;
    for (int k = b; k > a; --k) {
      WordPiece* owner = PieceOfCell(word, first, k);
      if (owner == nullptr || RemoveCharCell(context, k) != 1) break;
      --owner->charCount;
      --end;
      ++removed;
    }
    cells[a] = joined;
    i = a;
  }
  return removed;
}

/*
 * ReadCompanySuffix
 *   context   the recognizer context (cells, line table, the blocks)
 *   word      the TextWord whose pieces hold the cells from first on
 *   first     the entry's first cell
 *   end       the cell after the entry
 * Returns 1 when the cells before 公司 were replaced, else 0.
 * Notes:
 *   1. 有限公司 closes most company names, and 有限 is cut badly often: the
 *      left-hand 阝 of 限 stands apart and the cuts fall inside both
 *      characters (有限 reads 亻釦4). The run of cells before 公司 that is
 *      about two characters wide (from seven to nine quarters of the width
 *      of 公), of two to four cells, not reading 有限 already, is cut in two
 *      at the emptiest column within a fifth of a character of its middle,
 *      and both halves are read by the full classifier.
 *   2. The halves replace the run only when 有 is among the left half's
 *      candidates and 限 among the right half's: any other company word
 *      before 公司 is left as it was read.
 */
int ReadCompanySuffix(RecognizerContext* context, TextWord* word, int first, int end) {
  constexpr uint16_t kGong = 0x516C, kSi = 0x53F8, kYou = 0x6709, kXian = 0x9650;
  constexpr int kSuffixConfidence = 50;
  if (context == nullptr || context->cells == nullptr || word == nullptr || first < 0) return 0;
  end = Min(end, context->cellCount);
  CharCell* cells = context->cells;
  int g = -1;
  for (int i = first + 2; i + 1 < end; ++i) {
    if (cells[i].code[0] == kGong && cells[i + 1].code[0] == kSi) {
      g = i;
      break;
    }
  }
  if (g < 0 || (cells[g - 2].code[0] == kYou && cells[g - 1].code[0] == kXian)) return 0;
  const int unit = cells[g].x1 - cells[g].x0;
  if (unit <= 0) return 0;
  const int x1 = cells[g - 1].x1;
  int j = g - 1;
  while (j > first && 4 * (x1 - cells[j].x0) < 7 * unit) --j;
  const int n = g - j;
  const int x0 = cells[j].x0;
  if (n < 2 || n > 4 || 4 * (x1 - x0) < 7 * unit || 4 * (x1 - x0) > 9 * unit) return 0;
  CharCell left{}, right{};
  left.x0 = static_cast<int16_t>(x0);
  right.x1 = static_cast<int16_t>(x1);
  left.y0 = right.y0 = cells[j].y0;
  left.y1 = right.y1 = cells[j].y1;
  for (int k = j + 1; k < g; ++k) {
    left.y0 = right.y0 = Min(left.y0, cells[k].y0);
    left.y1 = right.y1 = Max(left.y1, cells[k].y1);
  }
  if (FindBlockOfCell(context, &left) != 1) return 0;
  const int middle = (x0 + x1) / 2;
  int cut = middle, least = -1;
  for (int d = 0; d <= unit / 5; ++d) {
    for (int side = 0; side < (d == 0 ? 1 : 2); ++side) {
      const int x = side == 0 ? middle + d : middle - d;
      const int ink = ColumnInkInBlock(context, x, left.y0, left.y1);
      if (least < 0 || ink < least) {
        least = ink;
        cut = x;
      }
    }
  }
  left.x1 = static_cast<int16_t>(cut);
  right.x0 = static_cast<int16_t>(cut);
  ReadCellFull(context, &left, 0);
  ReadCellFull(context, &right, 0);
  auto candidate = [](const CharCell& c, uint16_t code) {
    for (int k = 0; k < Min(Max(c.count, 1), kCellCandidates); ++k) {
      if (c.code[k] == code) return k;
    }
    return -1;
  };
  const int a = candidate(left, kYou);
  const int b = candidate(right, kXian);
  if (a < 0 || b < 0) return 0;
  if (a > 0) PromoteCellCandidate(left, a);
  if (b > 0) PromoteCellCandidate(right, b);
  left.confidence = static_cast<uint16_t>(Max(left.confidence, kSuffixConfidence));
  right.confidence = static_cast<uint16_t>(Max(right.confidence, kSuffixConfidence));
  for (int k = g - 1; k >= j + 2; --k) {
    WordPiece* owner = PieceOfCell(word, first, k);
    if (owner == nullptr || RemoveCharCell(context, k) != 1) return 0;
    --owner->charCount;
  }
  cells[j] = left;
  cells[j + 1] = right;
  return 1;
}

/*
 * SettleCjkLineReadings
 *   context   the recognizer context (cells, line table)
 *   first     the entry's first cell
 *   end       the cell after the entry
 *   height    the entry's character height
 * Returns the cells changed.
 * Notes:
 *   1. The digits of an address are read with the Chinese characters around
 *      them, and a 1 comes out as 三, 王 or 土. No Chinese character is as
 *      narrow as a digit: a Chinese reading less than 3/5 of the character
 *      height wide beside a digit is read again as a letter or digit, and a
 *      digit (an I, l or | as 1) takes its place, however weakly read: the
 *      shape is a digit's or a stroke's, whatever the classifier's doubt.
 *   2. A weak letter, digit or mark in a cell as wide as a Chinese character,
 *      with no digit beside it, is a Chinese character the letter classifier
 *      took (上 read as 1): the 404-feature classifier's Chinese reading
 *      replaces it when it reads better.
 *   3. A number in an address is followed by its unit (23楼, 916号): an
 *      unsure Chinese reading right after a digit gives way to a unit among
 *      its candidates (耳 to 号).
 *   4. A bracket opened before the cell and not closed after it: a reading
 *      with ')' among its candidates is the closing bracket.
 */
int SettleCjkLineReadings(RecognizerContext* context, int first, int end, int height) {
  if (context == nullptr || context->cells == nullptr || first < 0 || height <= 0) return 0;
  end = Min(end, context->cellCount);
  CharCell* cells = context->cells;
  int changed = 0;
  int open = -1;  // the last '(' without its ')'
  for (int i = first; i < end; ++i) {
    CharCell& cell = cells[i];
    const uint16_t code = cell.code[0];
    const bool digitBefore = i > first && IsDigit(cells[i - 1].code[0]);
    const bool digitAfter = i + 1 < end && IsDigit(cells[i + 1].code[0]);
    if (IsCjkOrAbove(code) && 5 * (cell.x1 - cell.x0) < 3 * height && (digitBefore || digitAfter)) {
      CharCell copy = cell;
      ReadCell(context, &copy, 0);
      uint16_t digit = copy.code[0];
      if (IsOneStroke(digit)) digit = '1';
      if (IsDigit(digit) && copy.confidence > 0) {
        copy.code[0] = digit;
        if (copy.confidence <= 25) copy.confidence = 26;
        cell = copy;
        ++changed;
        continue;
      }
    }
    if (!IsCjkOrAbove(code) && code > ' ' && cell.confidence < 50 && 5 * (cell.x1 - cell.x0) >= 4 * height &&
        !digitBefore && !digitAfter) {
      CharCell copy = cell;
      ReadCellFull(context, &copy, 0);
      if (IsCjkOrAbove(copy.code[0]) && copy.confidence > 25 && copy.confidence > cell.confidence) {
        cell = copy;
        ++changed;
        continue;
      }
    }
    if (IsCjkOrAbove(code) && digitBefore && cell.confidence < 50 && !IsIn(code, kNumberUnits)) {
      const int k = CandidateIn(cell, kNumberUnits);
      if (k > 0) {
        PromoteCellCandidate(cell, k);
        ++changed;
      }
    }
    if (cell.code[0] == '(') {
      open = i;
    } else if (cell.code[0] == ')') {
      open = -1;
    } else if (open >= 0 && 2 * (cell.x1 - cell.x0) < height) {
      bool closedLater = false;
      for (int j = i + 1; j < end && !closedLater; ++j) closedLater = cells[j].code[0] == ')';
      const int k = closedLater ? 0 : CandidateIn(cell, u")");
      if (k > 0) {
        PromoteCellCandidate(cell, k);
        open = -1;
        ++changed;
      }
    }
  }
  return changed;
}

int TakeDigitsAmongDigits(RecognizerContext* context, int first, int end) {
  CharCell* cells = context->cells;
  int start = first;
  for (int i = first; i < end; ++i) {
    if (cells[i].code[0] == ':') {
      start = i + 1;
      break;
    }
  }
  bool opened = false;  // a '(' before the cell
  for (int i = start; i < end; ++i) {
    CharCell& cell = cells[i];
    const uint16_t code = cell.code[0];
    if (code == '(') opened = true;
    if (code == ')' && !opened && i > start && i + 1 < end && IsDigit(cells[i - 1].code[0]) &&
        IsDigit(cells[i + 1].code[0])) {
      for (int k = 1; k < Min(cell.count, kCellCandidates); ++k) {
        if (IsDigit(cell.code[k])) {
          PromoteCellCandidate(cell, k);
          break;
        }
      }
      continue;
    }
    if (!IsLatinLetter(code) || code == 'x' || code == 'X' || code == 'p') continue;
    const uint16_t before = i > start ? cells[i - 1].code[0] : 0;
    const uint16_t after = i + 1 < end ? cells[i + 1].code[0] : 0;
    const bool prevDigit = IsDigit(before);
    const bool nextDigit = IsDigit(after);
    const bool prevMark = i == start || before == '-' || before == '(' || before == ')';
    const bool nextMark = i + 1 == end || after == '-' || after == '(' || after == ')';
    if (!(prevDigit && (nextDigit || nextMark)) && !(prevMark && nextDigit)) continue;
    if (IsOneLetter(code)) {
      cell.code[0] = '1';
      continue;
    }
    for (int k = 1; k < Min(cell.count, kCellCandidates); ++k) {
      if (IsDigit(cell.code[k])) {
        PromoteCellCandidate(cell, k);
        break;
      }
    }
  }
  return 0;
}

namespace {

// The typed entry repairs over the block's entries in order.
void FixTypedEntryReadings(RecognizerContext* context) {
  int c = 0;
  ForEachBlockWord(context, [&](TextWord* word) {
    const int first = c;
    const int end = Min(c + WordCellCount(word), context->cellCount);
    c = end;
    RunEntryRepairs(EntryPhase::kTyped, {context, word, first, end, 0}, -1);
  });
}

// The end of the pass, for Chinese and plain blocks alike (note 6 of
// RecognizeBlockLines): the typed entry repairs, then the first of the block's
// two likely-candidate choices. Returns 1.
int SettleBlockEntries(RecognizerContext* context) {
  FixTypedEntryReadings(context);
  PreferLikelyCjkCandidates(context);
  return 1;
}

// The pieces' first cells counted anew over the block's words in order.
void RenumberPieces(RecognizerContext* context) {
  int c = 0;
  ForEachBlockWord(context, [&](TextWord* word) { c = NumberWordPieces(word, c); });
}

}  // namespace

/*
 * IsLargeShortWord
 *   word     the TextWord
 *   height   its character height
 * Returns 1 for two or three characters of height 73 or more.
 * Notes:
 *   1. The characters are two or three one-box pieces, or one piece of two
 *      or three boxes: a name printed large.
 */
int IsLargeShortWord(const TextWord* word, int height) {
  if (word == nullptr || height < 73) return 0;
  const int n = word->pieceCount;
  if (n == 2 || n == 3) {
    for (int a = 0; a < n; ++a) {
      if (word->pieces[a] == nullptr || word->pieces[a]->charCount != 1) return 0;
    }
    return 1;
  }
  if (n == 1 && word->pieces[0] != nullptr) {
    const int boxes = word->pieces[0]->charCount;
    return (boxes == 2 || boxes == 3) ? 1 : 0;
  }
  return 0;
}

/*
 * EstimateLineTextHeight
 *   context   the recognizer context (line table, entry curLine)
 *   word      the TextWord
 * Notes:
 *   1. The character height is the largest box extent across the line:
 *      heights for horizontal text, widths for vertical text.
 *   2. Regular boxes (character-sized and aligned with the word's top and
 *      bottom) give the mean width; a word mostly of them is Chinese.
 *   3. When one box is far wider than the mean, the mean is taken again over
 *      a band around it.
 */
void EstimateLineTextHeight(RecognizerContext* context, const TextWord* word) {
  if (context == nullptr || word == nullptr) return;
  LineTable& t = context->lineTable;
  const int L = t.curLine;
  if (L < 0 || L >= kLineEntrySlots) return;
  const bool horizontal = word->x1 - word->x0 > word->y1 - word->y0;
  const int pieces = Min(word->pieceCount, kPiecesPerWord);
  auto forEachBox = [&](auto&& fn) {
    for (int a = 0; a < pieces; ++a) {
      const WordPiece* piece = word->pieces[a];
      if (piece == nullptr) continue;
      const int boxes = Min(piece->charCount, kBoxesPerPiece);
      for (int b = 0; b < boxes; ++b) {
        if (piece->charBoxes[b] != nullptr) fn(*piece->charBoxes[b]);
      }
    }
  };
  int N = 0, H = 0;
  forEachBox([&](const TextBox& box) {
    ++N;
    H = Max(H, horizontal ? box.y1 - box.y0 - 1 : box.x1 - box.x0 - 1);
  });
  t.lineCharHeight[L] = H;
  auto aligned = [&](const TextBox& box) { return word->y1 - box.y1 < H / 4 && box.y0 - word->y0 < H / 4; };
  WidthStats regular;
  forEachBox([&](const TextBox& box) {
    const int dx = box.x1 - box.x0;
    if (dx <= 2 * H && dx - 1 > H / 2 && aligned(box)) regular.Add(dx - 1);
  });
  int m = regular.Mean();
  int g = regular.widest;
  if (regular.k == 0) m = g = H / 2;
  t.lineIsCjk[L] = regular.k > (2 * N) / 3 ? 1 : 0;
  t.lineCharWidth[L] = m;
  if (g - m > H / 4) {
    const Band band = NarrowBand(H, m, g);
    WidthStats narrowed;
    forEachBox([&](const TextBox& box) {
      const int inner = box.x1 - box.x0 - 1;
      if (band.lower < inner && inner <= band.upper && aligned(box)) narrowed.Add(inner);
    });
    if (narrowed.k >= 2) {
      t.lineCharWidth[L] = narrowed.Mean();
      if (narrowed.k > (2 * N) / 3) t.lineIsCjk[L] = 1;
    } else {
      t.lineCharWidth[L] = narrowed.k == 1 ? narrowed.sum : 0;
    }
  }
}

/*
 * EstimateTextHeightInSpan
 *   context   the recognizer context (cells, line table, entry curLine)
 *   first     the span's first cell
 *   end       the cell after the span
 * Notes:
 *   1. Brackets, slashes and '@' reach above and below the characters and do
 *      not set the height.
 *   2. A well-read cell up to twice the height wide counts as regular, as
 *      does any cell of Chinese proportions.
 */
void EstimateTextHeightInSpan(RecognizerContext* context, int first, int end) {
  if (context == nullptr || context->cells == nullptr) return;
  LineTable& t = context->lineTable;
  const int L = t.curLine;
  if (L < 0 || L >= kLineEntrySlots) return;
  first = Max(first, 0);
  end = Min(end, kMaxCharCells);
  const int n = end - first;
  if (n <= 0) {
    t.lineCharHeight[L] = 0;
    t.lineCharWidth[L] = 0;
    t.lineIsCjk[L] = 0;
    return;
  }
  const CharCell* cells = context->cells;
  int H = 0, top = 2400, bottom = 0;
  for (int i = first; i < end; ++i) {
    const uint16_t c = cells[i].code[0];
    if (c == '(' || c == ')' || c == '/' || c == '@' || c == '\\') continue;
    H = Max(H, cells[i].y1 - cells[i].y0 - 1);
    top = Min(top, cells[i].y0);
    bottom = Max(bottom, cells[i].y1);
  }
  t.lineCharHeight[L] = H;
  auto aligned = [&](const CharCell& c) { return bottom - c.y1 < H / 4 && c.y0 - top < H / 4; };
  WidthStats regular;
  for (int i = first; i < end; ++i) {
    const CharCell& c = cells[i];
    const int dx = c.x1 - c.x0;
    const bool shaped = (c.confidence >= 38 && dx <= 2 * H) || (dx <= (3 * H) / 2 && dx - 1 > (2 * H) / 3);
    if (shaped && aligned(c)) regular.Add(dx - 1);
  }
  int m = regular.Mean();
  int g = regular.widest;
  if (regular.k == 0) m = g = H / 2;
  t.lineIsCjk[L] = regular.k > (2 * n) / 3 ? 1 : 0;
  t.lineCharWidth[L] = m;
  if (g - m > H / 4) {
    const Band band = NarrowBand(H, m, g);
    WidthStats narrowed;
    for (int i = first; i < end; ++i) {
      const CharCell& c = cells[i];
      const int dx = c.x1 - c.x0;
      const bool inBand = (c.confidence >= 38 && dx <= 2 * H) || (dx - 1 <= band.upper && dx > band.lower);
      if (inBand && aligned(c)) narrowed.Add(dx - 1);
    }
    if (narrowed.k >= 1) {
      if (narrowed.k > (2 * n) / 3) t.lineIsCjk[L] = 1;
      t.lineCharWidth[L] = narrowed.Mean();
    } else {
      t.lineCharWidth[L] = g;
    }
  }
}

/*
 * ForceDigitRun
 *   context   the recognizer context
 *   cells     the cell array
 *   first     the piece's first cell
 *   n         its cell count
 * Notes:
 *   1. Seven or eight cells are a number only in brackets, "(0755)", and
 *      then only the inside is made digits.
 *   2. The run must be at least five digits or look-alikes (B D I O g i l o)
 *      with at most one other cell.
 */
void ForceDigitRun(RecognizerContext* context, CharCell* cells, int first, int n) {
  if (context == nullptr || cells == nullptr || first < 0 || n <= 0 || first + n > kMaxCharCells) return;
  int from = first, count = n;
  if (n == 7 || n == 8) {
    if (cells[first].code[0] != '(' || cells[first + n - 1].code[0] != ')') return;
    from = first + 1;
    count = n - 2;
  }
  if (count < 5) return;
  int digitLike = 0;
  for (int i = from; i < from + count; ++i) digitLike += IsDigitOrRunLookAlike(cells[i].code[0]) ? 1 : 0;
  if (digitLike < 5 || count - digitLike > 1) return;
  for (int i = from; i < from + count; ++i) {
    ForceDigit(context, cells, i);
    cells[i].confidence = 80;
  }
}

/*
 * IsSuspectCjkCell
 *   context   the recognizer context (cells)
 *   i         the cell
 * Returns 1 or 0.
 * Notes:
 *   1. In a Latin line a Chinese reading is doubtful when weak, when a colon
 *      follows within four cells (a Latin label), or when it stands before a
 *      Latin run and is hardly taller than the next character.
 */
int IsSuspectCjkCell(RecognizerContext* context, int i) {
  if (context == nullptr || context->cells == nullptr || i < 0 || i >= context->cellCount) return 0;
  const CharCell* cells = context->cells;
  const CharCell& cell = cells[i];
  if (!IsCjkOrAbove(cell.code[0])) return 0;
  if (cell.confidence < 50) return 1;
  const int count = Min(context->cellCount, kMaxCharCells);
  for (int k = i + 1; k <= i + 4 && k < count; ++k) {
    if (cells[k].code[0] == ':') return 1;
  }
  if (count - 1 - i >= 5) {
    const CharCell& next = cells[i + 1];
    if (!IsCjkOrAbove(next.code[0]) && cell.y1 - cell.y0 < (5 * (next.y1 - next.y0)) / 4) return 1;
  }
  return 0;
}

/*
 * LimitSplitEntries
 *   line   the TextLine
 *   g      the index of the first of the words to enter
 *   r      the number of words to enter (a word and those split off it)
 *   room   the entries the block may still start
 * Returns the number of words to enter: r, or room after joining the words
 * beyond it back into the last one allowed; -1 when no room is left or the
 * joined word would hold more than 40 pieces.
 * Notes:
 *   1. A joined word takes its parts' pieces in order and the union of their
 *      boxes (with the larger top, as every join of the pass), so its cells
 *      stay one run and its entry covers them all.
 */
int LimitSplitEntries(TextLine* line, int g, int r, int room) {
  if (line == nullptr || g < 0 || r < 1 || g + r > line->wordCount) return -1;
  for (int j = g; j < g + r; ++j) {
    if (line->words[j] == nullptr) return -1;
  }
  if (r <= room) return r;
  if (room <= 0) return -1;
  TextWord* into = line->words[g + room - 1];
  int pieces = into->pieceCount;
  for (int j = g + room; j < g + r; ++j) pieces += line->words[j]->pieceCount;
  if (pieces > kPiecesPerWord) return -1;
  for (int j = g + room; j < g + r; ++j) JoinWords(into, line->words[j]);
  for (int j = g + r - 1; j >= g + room; --j) RemoveWord(line, j);
  return room;
}


namespace {

// Where the walk over a block's words stands: the line, the word's index in
// it and the word, the word's line-table entry and its first cell. A colon
// join (note 2 of RecognizeBlockLines) moves the walk back to the word before.
struct EntryWalk {
  TextLine* line;
  int g;
  TextWord* word;
  int L;
  int start;
};

// Note 1 of RecognizeBlockLines: a word of characters 192 pixels or taller
// becomes an entry without cells.
void EnterEmptyEntry(RecognizerContext* context, TextWord* word) {
  LineTable& t = context->lineTable;
  const int L = t.curLine;
  t.lineIsCjk[L] = 0;
  word->pieceCount = 0;
  t.lineStart[L] = context->cellCount;
  t.lineStart[L + 1] = context->cellCount;
  t.lineCount = L + 1;
  ++t.curLine;
}

// Piece o of the word read into cells. In a large short word (big) a low last
// cell that is not the flat stroke is left unread.
void ReadPiece(RecognizerContext* context, TextWord* word, WordPiece* piece, int o, int big) {
  CharCell* cells = context->cells;
  piece->firstCell = context->cellCount;
  if (piece->charCount == 1) {
    RecognizeLineSegment(context, word, piece, o);
    if (big == 1 && context->cellCount > piece->firstCell) {
      CharCell& last = cells[context->cellCount - 1];
      if (last.code[0] != kFlatStroke && last.y1 - last.y0 <= 23) last.code[0] = 0;
    }
  } else {
    SplitWideSegments(context, piece);
  }
}

// Note 2 of RecognizeBlockLines, a colon read first in the word: the word
// joins the word before when it stands close after it, and the walk goes on
// in the joined word after its first piece (*o). Returns whether it joined.
bool JoinColonToPrevious(RecognizerContext* context, EntryWalk& w, int* o) {
  LineTable& t = context->lineTable;
  const CharCell* cells = context->cells;
  if (w.g < 1 || context->cellCount <= w.start || cells[w.start].code[0] != ':' || w.line->words[w.g - 1] == nullptr) {
    return false;
  }
  TextWord* previous = w.line->words[w.g - 1];
  const int d = w.word->x0 - previous->x1;
  if (!(d > 0 && previous->pieceCount + w.word->pieceCount <= kMaxJoinedPieces &&
        previous->y0 < (w.word->y0 + w.word->y1) / 2 && d < 2 * t.lineCharHeight[w.L])) {
    return false;
  }
  const int at = previous->pieceCount;
  JoinWords(previous, w.word);
  RemoveWord(w.line, w.g);
  --t.curLine;
  --w.g;
  w.L = t.curLine;
  w.start = t.lineStart[w.L];
  w.word = previous;
  *o = at;  // the loop goes on after the joined word's first piece
  return true;
}

// Note 2 of RecognizeBlockLines, a colon read last in the word's last piece
// o: the next word, close beside it on the same middle, joins it.
void JoinColonToNext(RecognizerContext* context, EntryWalk& w, int o) {
  const LineTable& t = context->lineTable;
  const CharCell* cells = context->cells;
  TextWord* word = w.word;
  if (!(w.g < w.line->wordCount - 1 && o == word->pieceCount - 1 && context->cellCount > 0 &&
        cells[context->cellCount - 1].code[0] == ':' && t.lineCharHeight[w.L] <= 59 &&
        w.line->words[w.g + 1] != nullptr)) {
    return;
  }
  TextWord* next = w.line->words[w.g + 1];
  const int gap = next->x0 - word->x1;
  const int mid = (word->y0 + word->y1) / 2 - (next->y0 + next->y1) / 2;
  if (gap > 0 && word->pieceCount + next->pieceCount <= kMaxJoinedPieces &&
      (mid < 0 ? -mid : mid) <= t.lineCharHeight[w.L] / 4 && gap < 5 * t.lineCharHeight[w.L]) {
    JoinWords(word, next);
    RemoveWord(w.line, w.g + 1);
  }
}

// Notes 1 and 2 of RecognizeBlockLines: the word's pieces read into cells,
// with the colon joins; a piece of five to eight cells that reads as a
// number is read as digits. Returns 1, or -1 when the block holds too many
// cells.
int ReadWordPieces(RecognizerContext* context, EntryWalk& w, int big) {
  for (int o = 0; o < w.word->pieceCount && o < kPiecesPerWord; ++o) {
    WordPiece* piece = w.word->pieces[o];
    if (piece == nullptr) continue;
    ReadPiece(context, w.word, piece, o, big);
    if (context->cellCount > kMaxCellsPerBlock) return -1;
    if (o == 0 && JoinColonToPrevious(context, w, &o)) continue;
    JoinColonToNext(context, w, o);
    if (piece->charCount >= 5 && piece->charCount <= 8) {
      ForceDigitRun(context, context->cells, piece->firstCell, piece->charCount);
    }
  }
  return 1;
}

// Note 3 of RecognizeBlockLines: the word's cells cleared of solid marks and
// given back their hyphens, then cut at labels into entries. Returns the
// entries made (w.g moves to the last word entered), 0 when the splitter
// dropped the word (w.g moves back before it), or -1 when the block is given
// up.
int EnterSplitWord(RecognizerContext* context, EntryWalk& w, int big) {
  LineTable& t = context->lineTable;
  TextLine* line = w.line;
  const int g = w.g;
  // Solid marks (a logo before a company name) are no characters.
  DropSolidMarks(context, w.start, context->cellCount, g + 1 < line->wordCount ? line->words[g + 1] : nullptr);
  // Hyphens the cutting dropped as flat strokes come back between letters
  // and digits; once more after the re-reading of the block pass, for a
  // letter first read as a Chinese character.
  RecoverLineDashes(context, w.word, w.start, context->cellCount);
  t.lineStart[w.L] = w.start;
  t.lineStart[w.L + 1] = context->cellCount;
  t.lineCount = w.L + 1;
  int r = SplitLineAtLabels(context);
  if (r < 0) {
    RemoveWord(line, g);
    w.g = g - 1;
    context->cellCount = w.start;
    return 0;
  }
  r = LimitSplitEntries(line, g, Min(r, line->wordCount - g), kMaxLineEntries - t.curLine);
  if (r < 0) return -1;
  int start = w.start;
  for (int j = 0; j < r; ++j) {
    if (line->words[g + j] != nullptr) start = EnterWord(context, line->words[g + j], start, big);
  }
  w.g = g + Max(r, 1) - 1;
  return Max(r, 1);
}

// Notes 1 to 3 of RecognizeBlockLines: every word read into cells as a line
// entry, joined with a label's neighbour, split at labels. Returns 1, or -1
// when the block is given up.
int ReadBlockEntries(RecognizerContext* context) {
  LineTable& t = context->lineTable;
  for (int li = 0; li < context->textLineCount && li < kTextLineSlots; ++li) {
    TextLine* line = context->textLines[li];
    if (line == nullptr) continue;
    for (int g = 0; g < line->wordCount && g < kWordsPerLine; ++g) {
      TextWord* word = line->words[g];
      if (word == nullptr) continue;
      if (t.curLine >= kMaxLineEntries) {
        context->cellCount = 0;
        return -1;
      }
      EstimateLineTextHeight(context, word);
      if (t.lineCharHeight[t.curLine] >= 192) {
        EnterEmptyEntry(context, word);
        continue;
      }
      t.lineCjkCells = 0;
      EntryWalk w{line, g, word, t.curLine, context->cellCount};
      const int big = IsLargeShortWord(word, t.lineCharHeight[w.L]);
      if (ReadWordPieces(context, w, big) < 0) return -1;
      const int entered = EnterSplitWord(context, w, big);
      g = w.g;
      if (entered < 0) {
        context->cellCount = 0;
        return -1;
      }
      if (entered == 0 && line->wordCount == 0) {  // the line's last word dropped: the line goes
        for (int j = li; j + 1 < context->textLineCount; ++j) context->textLines[j] = context->textLines[j + 1];
        --context->textLineCount;
        --li;
        break;
      }
    }
  }
  return 1;
}

// Note 4 of RecognizeBlockLines: true when the block is Chinese. A block
// without plausible Chinese has no Chinese entry left. *total receives the
// Chinese entries' cell count and *chineseEntries their number.
bool DecideChineseBlock(RecognizerContext* context, int* total, int* chineseEntries) {
  LineTable& t = context->lineTable;
  t.lineCount = t.curLine;
  bool plausible = false;
  for (int L = 0; L < t.lineCount; ++L) {
    if (t.lineIsCjk[L] != 1) continue;
    int count = 0;
    if (IsDubiousCjkLine(context, t.lineStart[L], t.lineStart[L + 1], &count) == 0) plausible = true;
    *total += count;
    ++*chineseEntries;
  }
  context->blockHasCjk = 0;
  if (!plausible) {
    for (int L = 0; L < t.lineCount; ++L) t.lineIsCjk[L] = 0;
    return false;
  }
  if (*chineseEntries == 0 || *total <= context->cellCount / 16 || *total <= 10) return false;
  context->blockHasCjk = 1;
  return true;
}

// Notes 5 and 6 of RecognizeBlockLines in a Chinese block: the Chinese
// entries repaired (or found dubious and taken as Latin), the others' weak
// Chinese readings read again and repaired as Latin. Returns 1.
int RepairChineseBlock(RecognizerContext* context, int total, int chineseEntries) {
  LineTable& t = context->lineTable;
  CharCell* cells = context->cells;
  t.curLine = 0;
  int c = 0;
  ForEachBlockWord(context, [&](TextWord* word) {
    if (t.curLine >= t.lineCount) return;
    const int L = t.curLine;
    const int end = Min(c + WordCellCount(word), context->cellCount);
    t.lineStart[L + 1] = end;
    if (word->fieldHint == kNoFieldHint && t.lineIsCjk[L] == 0 && c < end && HasAddressEvidence(cells, c, end)) {
      t.lineIsCjk[L] = 1;
    }
    if (word->pieceCount == 0 || t.lineCharHeight[L] == 0) {
      ++t.curLine;
      c = end;
      return;
    }
    if (t.lineIsCjk[L] == 1) {
      RefineCjkLineCells(context, word, L);
      int count = 0;
      if (chineseEntries <= 3 && IsLargeShortWord(word, t.lineCharHeight[L]) == 0 &&
          IsDubiousCjkLine(context, c, end, &count) == 1) {
        total -= count;
        if (total <= context->cellCount / 16 || total <= 10) context->blockHasCjk = 0;
        t.lineIsCjk[L] = 0;
        word->fieldHint = kNoFieldHint;
      } else {
        RunEntryRepairs(EntryPhase::kChinese, {context, word, c, 0, t.lineCharHeight[L]}, L);
      }
    }
    if (t.lineIsCjk[L] == 0) {
      const int now = Min(t.lineStart[L + 1], context->cellCount);
      for (int i = c; i < now; ++i) {
        CharCell& cell = cells[i];
        if (cell.code[0] < 256 || cell.confidence > 49) continue;
        if (cell.confidence >= 25 && IsIn(cell.code[0], kLabelChars)) continue;
        ReadCell(context, &cell, 0);
        if (IsNumberField(word->fieldHint)) FixNumberCell(cell, 26);
      }
      RunEntryRepairs(EntryPhase::kLatin, {context, word, c, 0, t.lineCharHeight[L]}, L);
    }
    const int hint = word->fieldHint;
    if (IsNumberField(hint) || hint == kHintMail || hint == kHintWeb) t.lineIsCjk[L] = 0;
    ++t.curLine;
    c = NumberWordPieces(word, c);
  });
  return SettleBlockEntries(context);
}

// Notes 5 and 6 of RecognizeBlockLines in a block that is not Chinese: only
// entries that still read mostly Chinese are repaired as Chinese, stray
// Chinese readings of the others are read again. Returns 1.
int RepairPlainBlock(RecognizerContext* context) {
  LineTable& t = context->lineTable;
  CharCell* cells = context->cells;
  t.curLine = 0;
  int joins = 0;
  ForEachBlockWord(context, [&](TextWord* word) {
    if (t.curLine >= t.lineCount) return;
    const int L = t.curLine;
    const int first = t.lineStart[L];
    const int end = Min(t.lineStart[L + 1], context->cellCount);
    if (t.lineIsCjk[L] == 1) {
      if (IsLargeShortWord(word, t.lineCharHeight[L]) == 0 && IsDubiousCjkLine(context, first, end, nullptr) == 1) {
        t.lineIsCjk[L] = 0;
      } else {
        int chinese = 0;
        for (int i = first; i < end; ++i) {
          const uint16_t code = cells[i].code[0];
          if (IsCjkUpTo(code, kLastCjkShort) && cells[i].confidence > 25) ++chinese;
        }
        t.lineIsCjk[L] = (end - first < 5 || 2 * chinese > end - first) ? 1 : 0;
        if (t.lineIsCjk[L] == 1) {
          joins += RunEntryRepairs(EntryPhase::kChinese, {context, word, first, 0, t.lineCharHeight[L]}, L);
        }
      }
    } else {
      for (int i = first; i < end; ++i) {
        if (IsSuspectCjkCell(context, i) == 1) {
          ReadCell(context, &cells[i], 0);
          if (IsNumberField(word->fieldHint)) FixNumberCell(cells[i], 80);
        }
      }
      joins += RunEntryRepairs(EntryPhase::kLatin, {context, word, first, 0, t.lineCharHeight[L]}, L);
    }
    ++t.curLine;
  });
  if (joins > 0) RenumberPieces(context);
  return SettleBlockEntries(context);
}

}  // namespace

/*
 * RecognizeBlockLines
 *   context   the recognizer context (TextLines, cells, line table)
 * Returns 1, or -1 (see the header).
 * Notes:
 *   1. Each TextWord is read piece by piece into cells and becomes one line
 *      entry. A word of characters 192 pixels or taller holds no text: its
 *      entry covers no cells (its start and end are the cell count).
 *   2. A label colon read at the start of a word, or at the end of one, joins
 *      the word with its neighbour: label and value belong to one entry.
 *   3. The label splitter may cut a word into several entries. A block
 *      starts at most 96 entries: words split off beyond that are joined
 *      back into the last entry allowed (and when even that cannot be, the
 *      block is given up like one with too many words), so no entry is
 *      written past the table.
 *   4. The block is Chinese when its Chinese entries hold plausible Chinese
 *      of more than ten cells and more than a sixteenth of the cells; then
 *      the Chinese entries are repaired and the others' weak Chinese readings
 *      read again, else only stray Chinese readings of Latin lines are.
 *   5. The Chinese repairs join cut characters only in Chinese entries; in
 *      the other entries (a label before a number) a left radical read as a
 *      thin Latin letter is joined back to its character when the two read
 *      as one Chinese character.
 *   6. Last, entries typed as phone numbers take digits for letters between
 *      digits, e-mail and web addresses an o for a low 0 among small
 *      letters, and Chinese cells the candidate that the block's script and
 *      the character model prefer (the block text repeats that choice after
 *      its own corrections).
 */
int RecognizeBlockLines(RecognizerContext* context) {
  if (context == nullptr || context->cells == nullptr) return -1;
  LineTable& t = context->lineTable;
  context->cellCount = 0;
  t.curLine = 0;
  t.lineStart[0] = 0;
  if (context->textLineCount <= 0) {
    t.lineCount = 0;
    context->blockHasCjk = 0;
    return 1;
  }
  if (ReadBlockEntries(context) < 0) return -1;  // notes 1 to 3
  int total = 0, chineseEntries = 0;
  if (DecideChineseBlock(context, &total, &chineseEntries)) {  // note 4
    return RepairChineseBlock(context, total, chineseEntries);
  }
  return RepairPlainBlock(context);
}

/*
 * TakeUnreadCellAsAt
 *   context      the recognizer context
 *   start, end   an entry typed as an e-mail address, with no '@' read in it
 * Returns 1 when a cell was made the '@', else 0.
 * Notes:
 *   1. The '@' is the widest and roundest glyph of an address and the one the
 *      letter classifier most often turns away as no character at all: the
 *      entry then reads as a note. One cell left without any reading, wide
 *      (at least a third wider than the entry's typical letter) and as tall as
 *      its tallest letters, standing after the first letters and with a '.'
 *      among the cells after it (the domain), is taken as the '@'.
 *   2. Two unread cells give no choice, and nothing is changed.
 */
int TakeUnreadCellAsAt(RecognizerContext* context, int start, int end) {
  if (context == nullptr || context->cells == nullptr || start < 0) return 0;
  if (end > context->cellCount) end = context->cellCount;
  if (end - start < 6) return 0;
  CharCell* cells = context->cells;
  constexpr int kWidthSamples = 64;
  int widths[kWidthSamples];
  int n = 0, tall = 0;
  for (int i = start; i < end; ++i) {
    const CharCell& c = cells[i];
    if (c.code[0] == '@') return 0;
    if (c.count == 0 || c.code[0] < 'A' || c.code[0] > 'z') continue;
    if (n < kWidthSamples) widths[n++] = c.x1 - c.x0;
    tall = Max(tall, c.y1 - c.y0);
  }
  if (n < 4) return 0;
  for (int a = 1; a < n; ++a) {
    for (int b = a; b > 0 && widths[b - 1] > widths[b]; --b) {
      const int t = widths[b];
      widths[b] = widths[b - 1];
      widths[b - 1] = t;
    }
  }
  const int typical = widths[n / 2];
  int pick = -1;
  for (int i = start; i < end; ++i) {
    if (cells[i].count != 0 || cells[i].code[0] != 0) continue;
    if (pick >= 0) return 0;
    pick = i;
  }
  if (pick < start + 2 || pick > end - 4) return 0;
  CharCell& c = cells[pick];
  if (3 * (c.x1 - c.x0) < 4 * typical || 8 * (c.y1 - c.y0) < 7 * tall) return 0;
  bool dot = false;
  for (int i = pick + 2; i < end - 1 && !dot; ++i) dot = cells[i].code[0] == '.';
  if (!dot) return 0;
  c.code[0] = '@';
  c.count = 1;
  c.confidence = 80;
  return 1;
}

/*
 * ClearChineseAfterAt
 *   context      the recognizer context
 *   start, end   an entry typed as an e-mail address
 * Returns the cells cleared.
 * Notes:
 *   1. An address holds no Chinese character: a Chinese reading after the
 *      '@' is a run of letters cut wrongly (il. read as one character). It
 *      is left unread, so that the Latin re-segmentation cuts it anew, as it
 *      does every unread cell among letters.
 */
int ClearChineseAfterAt(RecognizerContext* context, int start, int end) {
  if (context == nullptr || context->cells == nullptr || start < 0) return 0;
  end = Min(end, context->cellCount);
  int cleared = 0;
  bool afterAt = false;
  for (int i = start; i < end; ++i) {
    CharCell& cell = context->cells[i];
    if (cell.code[0] == '@') afterAt = true;
    if (!afterAt || !IsCjkOrAbove(cell.code[0])) continue;
    for (auto& k : cell.code) k = 0;
    cell.count = 0;
    cell.confidence = 0;
    ++cleared;
  }
  return cleared;
}

}  // namespace engine
