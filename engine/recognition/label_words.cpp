// Contact label words of Chinese cards.
//
//   Typing and confirming a label pair
//     void     SetFieldTypeFromLabel()
//     void     MarkKnownLabelPair()
//     int      IsLabelWordPair()
//   Repairing a label
//     void     CorrectLabelWord()
//   Scanning a line entry
//     void     ScanLabelKeywords()
//     int16_t  FindCellSplitRow()

#include "engine/recognition/label_words.h"

#include <initializer_list>

#include "engine/core/text_vocabulary.h"
#include "engine/core/work_buffer.h"
#include "engine/image/box_lookup.h"
#include "engine/recognition/line_table.h"
#include "engine/recognition/cell_readers.h"

namespace engine {

namespace {

constexpr int kWeakLimit = 74;      // 74 or less: a label rule may rewrite the cell
constexpr int kLabelConfidence = 80;
constexpr int kRuleConfidence = 100;

// Chinese numerals one to nine, in order.
constexpr char16_t kNumerals[] = u"一二三四五六七八九";

bool Is(uint16_t code, char16_t c) { return code == static_cast<uint16_t>(c); }

int NumeralValue(uint16_t code) {
  for (int k = 0; k < 9; ++k) {
    if (static_cast<uint16_t>(kNumerals[k]) == code) return k + 1;
  }
  return 0;
}

bool IsWeak(const CharCell& c) { return c.confidence <= kWeakLimit; }
bool IsStrong(const CharCell& c) { return c.confidence > kWeakLimit; }

void SetIfWeak(CharCell& cell, char16_t c) {
  if (IsWeak(cell)) cell.code[0] = static_cast<uint16_t>(c);
}

// The known label pairs: every first character of a row with every second.
struct LabelPairRow {
  const char16_t* firsts;
  const char16_t* seconds;
};
constexpr LabelPairRow kKnownLabelPairs[] = {
    {u"专專热熱直", u"线線"},
    {u"住厂地廠网網", u"址站"},
    {u"信", u"箱"},
    {u"宅家", u"电電"},
    {u"寻", u"呼"},
    {u"总總手座", u"机機"},
    {u"电電", u"传傳報报話话邮郵"},
    {u"編编", u"号码碼號"},
    {u"邮郵", u"件码碼編编"},
};

// The cells in use, or 0 without a cell array.
int CellsInUse(const RecognizerContext* context) {
  if (context->cells == nullptr) return 0;
  int n = context->cellCount;
  if (n < 0) return 0;
  return n > kMaxCharCells ? kMaxCharCells : n;
}

// Confirms the label pair and types it.
void Accept(RecognizerContext* context, TextWord* word, int colon) {
  CharCell* cells = context->cells;
  cells[colon - 2].confidence = kLabelConfidence;
  cells[colon - 1].confidence = kLabelConfidence;
  SetFieldTypeFromLabel(context, word, colon);
}

void AcceptWithHint(RecognizerContext* context, TextWord* word, int colon, int hint) {
  CharCell* cells = context->cells;
  cells[colon - 2].confidence = kLabelConfidence;
  cells[colon - 1].confidence = kLabelConfidence;
  word->fieldHint = hint;
}

bool IsDigitLike(uint16_t code) {
  if (code >= '0' && code <= '9') return true;
  switch (code) {
    case '(':
    case ')':
    case '+':
    case '-':
    case 'X':
    case 'x':
      return true;
    default:
      return NumeralValue(code) != 0;
  }
}

bool IsNumberReading(uint16_t code) {
  return (code >= '0' && code <= '9') || code == '(' || code == ')' || code == '-';
}

}  // namespace

/*
 * SetFieldTypeFromLabel
 *   context   the recognizer context (cells)
 *   word      the TextWord whose hint is set
 *   colon     the index of the cell after the label
 * Notes:
 *   1. A label read at below 25 on either character is too weak to type a
 *      line.
 *   2. The rows are tried in order and the first match decides: the rarer,
 *      more specific words (灵通, 网址, the address words, 传真, 宅电) come
 *      before the general second characters (话, 真, 号, 件).
 */
void SetFieldTypeFromLabel(RecognizerContext* context, TextWord* word, int colon) {
  if (context == nullptr || word == nullptr || colon < 2 || colon > CellsInUse(context)) return;
  const CharCell& f = context->cells[colon - 2];
  const CharCell& s = context->cells[colon - 1];
  if (f.confidence < 25 || s.confidence < 25) return;
  const uint16_t F = f.code[0];
  const uint16_t S = s.code[0];
  int hint = -1;
  if (Is(F, u'灵') || Is(S, u'通')) {
    hint = kHintMobile;
  } else if (IsIn(F, u"网網") || IsIn(S, u"网網页頁")) {
    hint = kHintWeb;
  } else if (IsIn(S, u"部址社")) {
    hint = kHintAddress;
  } else if (IsIn(F, u"传傳")) {
    hint = kHintFax;
  } else if (IsIn(F, u"宅家")) {
    hint = kHintTelephone;
  } else if (IsIn(S, u"话話线線")) {
    hint = kHintLandline;
  } else if (IsIn(S, u"传傳真眞")) {
    hint = kHintFax;
  } else if (IsIn(F, u"总總")) {
    hint = kHintLandline;
  } else if (Is(F, u'手')) {
    hint = kHintMobile;
  } else if (IsIn(S, u"机機")) {
    hint = kHintLandline;  // 座机, 话机: a desk telephone
  } else if (IsIn(S, u"号號码碼编編马馬")) {
    hint = kHintPostCode;
  } else if (IsIn(S, u"件邮郵箱") || Is(F, u'信')) {
    hint = kHintMail;
  }
  if (hint >= 0) word->fieldHint = hint;
}

/*
 * MarkKnownLabelPair
 *   context   the recognizer context (cells)
 *   colon     the index of the cell after the label
 */
void MarkKnownLabelPair(RecognizerContext* context, int colon) {
  if (context == nullptr || colon < 2 || colon > CellsInUse(context)) return;
  CharCell& f = context->cells[colon - 2];
  CharCell& s = context->cells[colon - 1];
  for (const LabelPairRow& row : kKnownLabelPairs) {
    if (IsIn(f.code[0], row.firsts) && IsIn(s.code[0], row.seconds)) {
      f.confidence = kLabelConfidence;
      s.confidence = kLabelConfidence;
      return;
    }
  }
}

/*
 * IsLabelWordPair
 *   first, second   two character codes
 * Returns 1 when they spell a contact label word, else 0.
 * Notes:
 *   1. The known label pairs, and the fax and mailbox words that the repair
 *      rules settle without the pair table.
 */
int IsLabelWordPair(uint16_t first, uint16_t second) {
  for (const LabelPairRow& row : kKnownLabelPairs) {
    if (IsIn(first, row.firsts) && IsIn(second, row.seconds)) return 1;
  }
  if (IsIn(first, u"传傳") && IsIn(second, u"真眞")) return 1;
  if (IsIn(first, u"邮郵") && Is(second, u'箱')) return 1;
  return 0;
}

/*
 * CorrectLabelWord
 *   context   the recognizer context (cells)
 *   word      the TextWord of the label
 *   colon     the index of the cell after the label (normally a ':')
 * Notes:
 *   1. The label is F (colon - 2) and S (colon - 1); P (colon - 3) exists
 *      only from colon 3 on, so a label opening the line skips the rules that
 *      read it.
 *   2. The rules run in a fixed order and the first one that matches ends the
 *      repair. A rule rewrites only a weak cell (74 or less): a strongly read
 *      character is trusted over the partner it disagrees with.
 *   3. "Accepting" confirms both characters (80) and types the label.
 *   4. 子邮件 is the usual form of the e-mail label: after 子, the character
 *      after 邮 is 件 whatever it was read as.
 *   5. A 電 split into two narrow cells reads as a character before the
 *      label; when the pair together is as wide as that cell, the pair is
 *      taken as the one character.
 *   6. 邮箱 is a mailbox label as common as 信箱: a 邮 before 箱 is kept,
 *      however weakly read, and types the line as an e-mail address alike.
 */
void CorrectLabelWord(RecognizerContext* context, TextWord* word, int colon) {
  if (context == nullptr || word == nullptr || colon <= 1 || colon > CellsInUse(context)) return;
  CharCell* cells = context->cells;
  CharCell& f = cells[colon - 2];
  CharCell& s = cells[colon - 1];
  const bool hasP = colon >= 3;
  const uint16_t F = f.code[0];
  const uint16_t S = s.code[0];

  if (IsIn(S, u"话传报邮")) {
    SetIfWeak(f, u'电');
    Accept(context, word, colon);
  } else if (IsIn(S, u"話傳報郵")) {
    SetIfWeak(f, u'電');
    Accept(context, word, colon);
  } else if (Is(F, u'传') || Is(S, u'真')) {
    SetIfWeak(f, u'传');
    SetIfWeak(s, u'真');
    Accept(context, word, colon);
  } else if (Is(F, u'傳') || Is(S, u'眞')) {
    SetIfWeak(f, u'傳');
    SetIfWeak(s, u'眞');
    Accept(context, word, colon);
  } else if (IsIn(F, u"宅家") || IsIn(S, u"電电")) {
    SetIfWeak(f, u'宅');
    SetIfWeak(s, u'电');
    Accept(context, word, colon);
  } else if (IsIn(F, u"专热直")) {
    SetIfWeak(s, u'线');
    Accept(context, word, colon);
  } else if (IsIn(F, u"專熱")) {
    SetIfWeak(s, u'線');
    Accept(context, word, colon);
  } else if (IsIn(S, u"线線")) {
    if (IsStrong(f)) Accept(context, word, colon);
  } else if (IsIn(F, u"总手座")) {
    SetIfWeak(s, u'机');
    Accept(context, word, colon);
  } else if (Is(F, u'灵') || Is(S, u'通')) {
    AcceptWithHint(context, word, colon, kHintMobile);
  } else if (Is(F, u'總')) {
    SetIfWeak(s, u'機');
    AcceptWithHint(context, word, colon, kHintLandline);
  } else if (IsIn(S, u"机機")) {
    if (IsStrong(f)) Accept(context, word, colon);
  } else if (IsIn(F, u"住厂地廠网網")) {
    SetIfWeak(s, u'址');
    Accept(context, word, colon);
  } else if (IsIn(S, u"件編编")) {
    SetIfWeak(f, u'邮');
    Accept(context, word, colon);
  } else if (Is(F, u'信') || Is(S, u'箱')) {
    if (!IsIn(F, u"邮郵")) SetIfWeak(f, u'信');
    SetIfWeak(s, u'箱');
    Accept(context, word, colon);
  } else if (Is(F, u'寻')) {
    SetIfWeak(s, u'呼');
    Accept(context, word, colon);
  } else if (IsIn(F, u"編编")) {
    if (IsIn(S, u"号码碼號") || IsStrong(s)) Accept(context, word, colon);
  } else if (Is(S, u'址')) {
    if (IsStrong(f)) Accept(context, word, colon);
  } else if (Is(S, u'呼')) {
    SetIfWeak(f, u'寻');
    Accept(context, word, colon);
  } else if (hasP && IsIn(F, u"邮郵") && Is(cells[colon - 3].code[0], u'子')) {
    s.code[0] = static_cast<uint16_t>(u'件');
    s.confidence = kLabelConfidence;
    SetFieldTypeFromLabel(context, word, colon);
  } else if (IsIn(F, u"邮郵")) {
    if (IsIn(S, u"码碼") || IsStrong(s)) Accept(context, word, colon);
  } else if (Is(F, u'电')) {
    if (IsStrong(s)) Accept(context, word, colon);
  } else {
    bool merged = false;
    if (hasP) {
      const CharCell& p = cells[colon - 3];
      const int w = p.x1 - p.x0;
      int diff = s.x1 - f.x0 - w;
      if (diff < 0) diff = -diff;
      if (Is(p.code[0], u'電') && diff <= w / 8) {
        s.x0 = f.x0;
        f = p;
        merged = true;
      }
    }
    if (merged || Is(f.code[0], u'電')) {
      if (IsStrong(s)) Accept(context, word, colon);
      return;
    }
    MarkKnownLabelPair(context, colon);
    SetFieldTypeFromLabel(context, word, colon);
  }
}

/*
 * FindCellSplitRow
 *   context   the recognizer context (blocks, current block)
 *   cell      the cell to cut (read only)
 * Returns the row of page coordinates at which to cut the cell.
 * Notes:
 *   1. The rows nearest the middle are tried first, below before above, out
 *      to a quarter of the cell's height; the first row without ink across
 *      the cell is the cut.
 *   2. Without a block holding the cell, or for a cell under 4 rows, the
 *      middle row is the cut.
 */
int16_t FindCellSplitRow(RecognizerContext* context, const CharCell* cell) {
  if (cell == nullptr) return 0;
  const int m = (cell->y0 + cell->y1) / 2;
  if (context == nullptr || cell->y1 - cell->y0 < 4 || FindBlockOfCell(context, cell) == 0 ||
      context->curBlockImage == nullptr) {
    return static_cast<int16_t>(m);
  }
  const uint8_t* image = context->curBlockImage;
  const int bw = context->curBlockWidth;
  const int bh = context->curBlockHeight;
  auto rowIsBlank = [&](int row) {
    const int y = row - context->curBlockY0;
    if (y < 0 || y >= bh) return false;
    for (int x = cell->x0; x < cell->x1; ++x) {
      const int bx = x - context->curBlockX0;
      if (bx < 0 || bx >= bw) continue;
      if (image[static_cast<long>(y) * bw + bx] == 0) return false;
    }
    return true;
  };
  const int reach = (cell->y1 - cell->y0) / 4;
  for (int d = 0; d < reach; ++d) {
    if (rowIsBlank(m + d)) return static_cast<int16_t>(m + d);
    if (d >= 1 && rowIsBlank(m - d)) return static_cast<int16_t>(m - d);
  }
  return static_cast<int16_t>(m);
}

namespace {

// The entry ScanLabelKeywords works on.
struct LabelScan {
  RecognizerContext* context;
  TextWord* word;
  int start;
  int* end;        // raised by one per split
  int cjkOnEntry;  // the Chinese count on entry
  bool vertical;

  // Note 1: the Chinese count on entry against half the entry's current length.
  bool MostlyChinese() const { return cjkOnEntry > (*end - start) / 2; }
  uint16_t Code(int k) const { return context->cells[k].code[0]; }
};

// Note 2: the label's first cell, or -1 when there is none; *stopped when a
// Chinese cell that opens no label ended the search.
int FindLabel(const LabelScan& e, bool* stopped) {
  *stopped = false;
  for (int i = e.start; i < *e.end - 1; ++i) {
    if (e.Code(i) < 0xFF) continue;
    if (i + 2 < *e.end && e.Code(i + 2) == ':' && IsIn(e.Code(i), u"电電传傳手")) return i;
    for (int j = i; j + 1 < *e.end - 2 && j < i + 8; ++j) {
      const uint16_t next = e.Code(j + 1);
      if (next < 0x100 && next != 0xFF && next != '-') break;
      if (next >= 0x100 && e.Code(j + 2) == ':') return i;
    }
    if (e.vertical || e.MostlyChinese()) {
      *stopped = true;
      return -1;
    }
  }
  return -1;
}

// The label's cells from first up to its colon are at least fair readings.
// Returns the colon's cell, or the cell after the last one looked at.
int SettleLabelCells(const LabelScan& e, int first) {
  CharCell* cells = e.context->cells;
  for (int k = first;; ++k) {
    if (e.Code(k) == ':') return k;
    if (cells[k].confidence < 26) cells[k].confidence = 26;
    if (k + 1 >= *e.end - 2 || k >= first + 8) return k + 1;
  }
}

// Note 3: the cells after c, a long run of digits and numerals with few real
// Chinese characters in a vertical or mostly Chinese address-like entry, make
// the entry a landline number.
void TypeLandlineByDigits(const LabelScan& e, int c) {
  TextWord* word = e.word;
  if (!((e.vertical || e.MostlyChinese()) && *e.end - c >= 7 &&
        (word->fieldHint == kHintAddress || word->fieldHint == kHintUndecided))) {
    return;
  }
  const CharCell* cells = e.context->cells;
  int digitLike = 0, strongChinese = 0;
  for (int k = c + 1; k < *e.end; ++k) {
    const uint16_t ch = e.Code(k);
    if (IsDigitLike(ch)) {
      ++digitLike;
    } else if (ch >= kFirstCjk + 1 && cells[k].confidence > 25) {
      ++strongChinese;
    }
  }
  if (digitLike >= (3 * (*e.end - c) - 3) / 4 && digitLike >= 7 && strongChinese <= 3) {
    word->fieldHint = kHintLandline;
  }
}

// Notes 4 and 5: the tall cell k of a vertical number is cut in two when both
// halves read as numbers (and a cell is free), else left unread.
void SplitTallNumberCell(const LabelScan& e, int k) {
  RecognizerContext* context = e.context;
  CharCell* cells = context->cells;
  CharCell& cell = cells[k];
  const int16_t r = FindCellSplitRow(context, &cell);
  CharCell lower = cell;
  lower.y0 = r;
  CharCell upper = cell;
  upper.y1 = r;
  ReadCell(context, &lower, 90);
  ReadCell(context, &upper, 90);
  if (IsNumberReading(lower.code[0]) && IsNumberReading(upper.code[0])) {
    if (InsertCharCell(context, k) == 1) {
      cells[k] = lower;
      cells[k + 1] = upper;
      ++*e.end;
      TextWord* word = e.word;
      if (word->pieceCount >= 1 && word->pieces[word->pieceCount - 1] != nullptr) {
        ++word->pieces[word->pieceCount - 1]->charCount;
      }
    }
  } else {
    cell.code[0] = 0;
    cell.confidence = 0;
  }
}

// A cell of no width and no reading, confirmed (a dropped unit of a value).
void DropValueCell(CharCell& cell) {
  cell.code[0] = 0;
  cell.x1 = cell.x0;
  cell.confidence = kRuleConfidence;
}

// Note 4: the value after c behind a number, mail or web label is cleaned.
void CleanLabelValue(const LabelScan& e, int c) {
  RecognizerContext* context = e.context;
  LineTable& table = context->lineTable;
  CharCell* cells = context->cells;
  const int hint = e.word->fieldHint;
  const bool valueHint = hint == kHintLandline || hint == kHintTelephone || hint == kHintFax ||
                         hint == kHintMobile || hint == kHintMail || hint == kHintWeb ||
                         hint == kHintPostCode;
  if (!valueHint || c + 1 >= *e.end) return;
  const int wordWidth = e.word->x1 - e.word->x0;
  int wideCells = 0;
  for (int k = c + 1; k < *e.end; ++k) {
    CharCell& cell = cells[k];
    const uint16_t ch = cell.code[0];
    if (e.vertical) {
      if (cell.x1 - cell.x0 >= cell.y1 - cell.y0) ++wideCells;
      if (wideCells >= 3 && cell.x1 - cell.x0 < wordWidth / 2) {
        cell.code[0] = '-';
        cell.confidence = kRuleConfidence;
        continue;
      }
    }
    if (e.MostlyChinese() && ch == '-') {
      cell.code[0] = '1';
      continue;
    }
    if (IsIn(ch, u"转轉") || ch == 'X' || ch == 'x') {
      cell.code[0] = 'p';
      cell.confidence = kRuleConfidence;
      --table.lineCjkCells;
      continue;
    }
    if (k < *e.end - 2 && ch >= kFirstCjk + 1 && e.Code(k + 1) >= kFirstCjk + 1 &&
        (Is(ch, u'分') || IsIn(e.Code(k + 1), u"机機"))) {
      cell.code[0] = 'p';
      cell.confidence = kRuleConfidence;
      DropValueCell(cells[k + 1]);
      table.lineCjkCells -= 2;
      continue;
    }
    if (k < *e.end - 1 && ch >= kFirstCjk + 1 && e.Code(k + 1) >= kFirstCjk + 1 &&
        (Is(ch, u'直') || Is(e.Code(k + 1), u'拨'))) {
      DropValueCell(cell);
      DropValueCell(cells[k + 1]);
      continue;
    }
    if (ch < kFirstCjk) continue;
    --table.lineCjkCells;
    const int value = NumeralValue(ch);
    if (value != 0) {
      cell.code[0] = static_cast<uint16_t>('0' + value);
      cell.confidence = kRuleConfidence;
      continue;
    }
    const int cw = cell.x1 - cell.x0;
    if (e.vertical && cw > (3 * wordWidth) / 4 && cell.y1 - cell.y0 > (5 * cw) / 8) {
      SplitTallNumberCell(e, k);
      continue;
    }
    ReadCell(context, &cell, 0);
    if (hint == kHintMail && cell.code[0] == '@' && cell.confidence <= 24) cell.confidence = 25;
  }
}

// Note 6: the words just before the label (the colon at c) belong to it.
void ConfirmWordsBeforeLabel(const LabelScan& e, int c) {
  if (c <= e.start) return;
  CharCell* cells = e.context->cells;
  for (int k = c - 3; k >= c - 6 && k >= e.start; --k) {
    const CharCell& next = cells[k + 1];
    if (e.Code(k) < 0xFF || next.x0 - cells[k].x1 > next.x1 - next.x0) break;
    cells[k].confidence = kLabelConfidence;
  }
}

}  // namespace

/*
 * ScanLabelKeywords
 *   context   the recognizer context (cells, line table)
 *   word      the TextWord of the entry
 *   start     the entry's first cell
 *   end       in: the cell after the entry; out: raised by one per split
 * Notes:
 *   1. Only entries with some Chinese (1 to 39 cells) and at least two cells
 *      are scanned. "Mostly Chinese" compares the Chinese count on entry with
 *      half the entry's current length.
 *   2. A label is a Chinese cell followed, within nine cells of Latin marks
 *      ('-' and U+00FF pass), by a Chinese cell and a colon; 电, 傳, 手 ... two
 *      cells before a colon are labels at once. In a vertical or mostly
 *      Chinese entry the label must open the Chinese text: the first Chinese
 *      cell without one ends the search, and the value conversions begin at
 *      the entry's start.
 *   3. A long run of digits and numerals behind no label, with few real
 *      Chinese characters, is a landline number.
 *   4. Behind a number, mail or web label the value is cleaned: numerals
 *      become digits, 转/X/分机 become the dial pause 'p', 直拨 is dropped,
 *      tall cells of vertical numbers are cut in two, other Chinese cells are
 *      read again with the glyph classifier.
 *   5. A split is made only while fewer than 600 cells are in use; at that
 *      limit the tall cell is left as it is.
 *   6. The words just before the label (up to four Chinese cells, closely
 *      spaced) are part of the label line and are confirmed at 80.
 */
void ScanLabelKeywords(RecognizerContext* context, TextWord* word, int start, int* end) {
  if (context == nullptr || word == nullptr || end == nullptr || context->cells == nullptr) return;
  const int cjkOnEntry = context->lineTable.lineCjkCells;
  if (cjkOnEntry < 1 || cjkOnEntry > 39) return;
  if (start < 0 || !(start < *end - 1) || *end > CellsInUse(context)) return;
  const LabelScan e{context, word, start, end, cjkOnEntry, word->x1 - word->x0 < word->y1 - word->y0};
  bool stopped = false;
  const int label = FindLabel(e, &stopped);
  if (label < 0 && !stopped) return;
  int c = start - 1;  // the label's colon
  if (label >= 0) {
    c = SettleLabelCells(e, label);
    CorrectLabelWord(context, word, c);
  }
  TypeLandlineByDigits(e, c);
  CleanLabelValue(e, c);
  ConfirmWordsBeforeLabel(e, c);
}

}  // namespace engine
