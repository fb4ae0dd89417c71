// Chinese personal names, US state codes and the character-pair plausibility of
// Chinese lines.
//
//   Surnames and names
//     int   IsCompoundSurname()
//     int   CheckChineseName()
//   US addresses
//     int   IsUsStateCode()
//     int   HasUsStateAndZip()
//   Character pairs
//     int   IsDubiousCjkLine()
//     void  FixCjkBigrams()

#include "engine/recognition/chinese_names.h"

#include "engine/core/text_vocabulary.h"
#include "engine/core/work_buffer.h"
#include "engine/recognition/cell_readers.h"
#include "engine/recognition/char_model.h"
#include "engine/recognition/char_pairs.h"
#include "engine/recognition/glyph_records.h"
#include "engine/recognition/line_table_record.h"
#include "engine/recognition/surnames.h"

namespace engine {

namespace {

// The two-character surnames, first and second character of each.
constexpr char16_t kCompoundSurnames[][2] = {
    {u'欧', u'阳'}, {u'慕', u'容'}, {u'司', u'马'}, {u'上', u'官'}, {u'夏', u'侯'}, {u'诸', u'葛'},
    {u'万', u'俟'}, {u'闻', u'人'}, {u'东', u'方'}, {u'赫', u'连'}, {u'皇', u'甫'}, {u'尉', u'迟'},
    {u'公', u'羊'}, {u'公', u'孙'}, {u'公', u'冶'}, {u'申', u'屠'}, {u'澹', u'台'}, {u'宗', u'政'},
    {u'濮', u'阳'}, {u'淳', u'于'}, {u'单', u'于'}, {u'太', u'叔'}, {u'仲', u'孙'}, {u'轩', u'辕'},
    {u'令', u'狐'}, {u'徐', u'离'}, {u'宇', u'文'}, {u'司', u'徒'}, {u'长', u'孙'}, {u'司', u'空'},
};
static_assert(sizeof kCompoundSurnames / sizeof kCompoundSurnames[0] == 30);

// The state codes of the 50 states and the District of Columbia, two
// characters each.
constexpr char kUsStateCodes[] =
    "AKALARAZCACOCTDCDEFLGAHIIAIDILINKSKYLAMAMDMEMIMNMOMSMTNCNDNENHNJNMNVNYOHOKORPARISCSDTNTXUTVAVTWAWIWVWY";

// The misread forms, kept apart from the true codes for clarity.
constexpr char kMisreadStateCodes[] = "0H0K0RC0M0HiHlMiMlRiRlWiWliAiDiLiNlAlDlLlN";

constexpr int kTrueStateCodeCount = 51;
constexpr int kMisreadStateCodeCount = 21;
static_assert(sizeof kUsStateCodes - 1 == 2 * kTrueStateCodeCount);
static_assert(sizeof kMisreadStateCodes - 1 == 2 * kMisreadStateCodeCount);

bool PairInList(const char* list, int pairs, uint16_t a, uint16_t b) {
  for (int k = 0; k < pairs; ++k) {
    if (static_cast<uint16_t>(static_cast<unsigned char>(list[2 * k])) == a &&
        static_cast<uint16_t>(static_cast<unsigned char>(list[2 * k + 1])) == b) {
      return true;
    }
  }
  return false;
}

// The character model the engine loaded (its own member when no other is set).
CharModel* ModelOf(RecognizerContext* context) {
  return context->charModelRef != nullptr ? context->charModelRef : &context->charModel;
}

bool LineEntryValid(const RecognizerContext* context, int L) {
  if (L < 0 || L >= kLineEntrySlots) return false;
  const LineTable& t = context->lineTable;
  const int first = t.lineStart[L];
  const int end = t.lineStart[L + 1];
  return first >= 0 && end >= first && end <= kMaxCharCells;
}

// A restricted re-reading of cell i among the allowed entries; the reading
// replaces the cell's code and confidence when it reaches 31. Returns 1 when it
// replaced them.
int ReadRestrictedAndKeep(RecognizerContext* context, int i, const uint16_t* allowed, int n) {
  CharCell copy = context->cells[i];
  const uint16_t code = ReadCellRestricted(context, &copy, allowed, n);
  const int confidence = context->glyphResult.confidence;
  if (code == 0 || confidence < 31) return 0;
  context->cells[i].code[0] = code;
  context->cells[i].confidence = static_cast<uint16_t>(confidence);
  return 1;
}

}  // namespace

/*
 * IsCompoundSurname
 *   first, second   the two characters (UTF-16)
 * Returns 1 for one of the 30 two-character surnames, else 0.
 */
int IsCompoundSurname(uint16_t first, uint16_t second) {
  for (const auto& pair : kCompoundSurnames) {
    if (static_cast<uint16_t>(pair[0]) == first && static_cast<uint16_t>(pair[1]) == second) return 1;
  }
  return 0;
}

/*
 * CheckChineseName
 *   context   the recognizer context (cells, line table, blockHasCjk)
 *   L         the line entry
 *   doubt     receives the doubt flag (may be null)
 * Returns 1 for a name, else 0.
 * Notes:
 *   1. Only two to four Chinese cells, the first at least 30 pixels tall and
 *      none touching the next, are examined: a name is printed large and
 *      spaced.
 *   2. Two cells: the first must be a surname, and the doubt is the surname's.
 *      Three cells: a surname first gives a name at once. Otherwise (and for
 *      four cells) the doubt is cleared and a compound surname decides.
 *   3. Outside a Chinese block nothing further is tried. Inside one, a first
 *      cell standing well apart (more than half the character height, and,
 *      when it is as tall as the name, more than one and a half times the gap
 *      inside the name) that is followed by a surname is a mark printed before
 *      the name: it is deleted and the rest is an uncertain name.
 *   4. *doubt is not written when a two- or three-cell line fails before the
 *      compound-surname step.
 */
int CheckChineseName(RecognizerContext* context, int L, int* doubt) {
  if (context == nullptr || context->cells == nullptr || !LineEntryValid(context, L)) return 0;
  int unused = 0;
  if (doubt == nullptr) doubt = &unused;
  const LineTable& t = context->lineTable;
  CharCell* cells = context->cells;
  const int first = t.lineStart[L];
  const int end = t.lineStart[L + 1];
  const int n = end - first;
  if (n < 2 || n > 4) return 0;
  if (cells[first].y1 - cells[first].y0 < 30) return 0;
  for (int i = first; i < end; ++i) {
    if (!IsCjkOrAbove(cells[i].code[0])) return 0;
    if (i + 1 < end && cells[i + 1].x0 == cells[i].x1) return 0;
  }
  CharModel* model = ModelOf(context);
  const uint16_t s1 = MapCharVariant(model, cells[first].code[0]);
  if (n == 2) return IsSurnameChar(s1, doubt);
  if (n == 3 && IsSurnameChar(s1, doubt) == 1) return 1;

  const uint16_t s2 = MapCharVariant(model, cells[first + 1].code[0]);
  *doubt = 0;
  if (IsCompoundSurname(s1, s2) == 1) return 1;
  if (context->blockHasCjk == 0) return 0;

  const CharCell& a = cells[first];
  const CharCell& b = cells[first + 1];
  const CharCell& c = cells[first + 2];
  const int gap = b.x0 - a.x1;
  if (gap <= t.lineCharHeight[L] / 2) return 0;
  if ((3 * (b.y1 - b.y0)) / 4 < a.y1 - a.y0) {
    const int g2 = c.x0 - b.x1;
    if (gap <= (3 * g2) / 2) return 0;
  }
  int ignored = 0;
  *doubt = 1;
  if (IsSurnameChar(s2, &ignored) == 1) {
    CharCell& mark = cells[first];
    mark.code[0] = 0;
    mark.x1 = mark.x0;
    mark.confidence = b.confidence;
    return 1;
  }
  return 0;
}

/*
 * IsUsStateCode
 *   first, second   the two characters, in order
 * Returns 1 for an accepted state code, else 0.
 * Notes:
 *   1. Besides the 51 true codes, the misreadings of O as zero and of I as i
 *      or l are accepted, in the positions where they occur; the test is
 *      case-sensitive otherwise (ca is no code, Il is none).
 */
int IsUsStateCode(uint16_t first, uint16_t second) {
  if (PairInList(kUsStateCodes, kTrueStateCodeCount, first, second)) return 1;
  return PairInList(kMisreadStateCodes, kMisreadStateCodeCount, first, second) ? 1 : 0;
}

/*
 * HasUsStateAndZip
 *   word    the TextWord (its pieces' cell counts)
 *   cells   the block's cell array
 *   first   the index of the word's first cell
 * Returns 1 when a state code is followed by a ZIP code, else 0.
 * Notes:
 *   1. The state code is a piece of exactly two cells, at least the third
 *      piece, not the last, and more than four cells into the word: the
 *      street and town come before it.
 *   2. More than half of the up to ten cells before it must be letters, and
 *      the pieces after it (up to three, stopping once they reach five cells)
 *      must hold at least five cells, more than half of them digits.
 */
int HasUsStateAndZip(const TextWord* word, const CharCell* cells, int first) {
  if (word == nullptr || cells == nullptr || first < 0) return 0;
  const int pieces = word->pieceCount < kPiecesPerWord ? word->pieceCount : kPiecesPerWord;
  for (int a = 0; a < pieces; ++a) {
    if (word->pieces[a] == nullptr) return 0;
  }
  int p = first;
  for (int a = 0; a < pieces; ++a) {
    const int count = word->pieces[a]->charCount;
    if (count == 2 && a >= 2 && a != pieces - 1 && p > first + 4 && p + 1 < kMaxCharCells &&
        IsUsStateCode(cells[p].code[0], cells[p + 1].code[0]) == 1) {
      int letters = 0;
      const int from = p - 10 > first ? p - 10 : first;
      for (int i = from; i < p; ++i) letters += IsLatinLetter(cells[i].code[0]) ? 1 : 0;
      if (2 * letters > p - from) {
        const int zipStart = p + 2;
        int zipEnd = zipStart + word->pieces[a + 1]->charCount;
        if (zipEnd < p + 7 && a < pieces - 2) zipEnd += word->pieces[a + 2]->charCount;
        if (zipEnd < p + 7 && a < pieces - 3) zipEnd += word->pieces[a + 3]->charCount;
        if (zipEnd >= p + 7 && zipEnd <= kMaxCharCells) {
          int digits = 0;
          for (int i = zipStart; i < zipEnd; ++i) digits += IsDigit(cells[i].code[0]) ? 1 : 0;
          if (2 * digits > zipEnd - zipStart) return 1;
        }
      }
    }
    p += count;
    if (p < first || p > kMaxCharCells) return 0;
  }
  return 0;
}

/*
 * IsDubiousCjkLine
 *   context   the recognizer context (cells, character model)
 *   first     the span's first cell
 *   end       the cell after the span
 *   count     receives the number of Chinese cells (may be null)
 * Returns 1 when the span's Chinese is dubious, 0 when plausible.
 * Notes:
 *   1. A span wholly of Chinese cells of which at least half read
 *      confidently (above 30; the last cell's confidence is not counted) is
 *      plausible.
 *   2. Otherwise the span is plausible when neighbouring Chinese cells form
 *      known character pairs: at least one, and at least a quarter of the
 *      neighbouring pairs.
 */
int IsDubiousCjkLine(RecognizerContext* context, int first, int end, int* count) {
  if (count != nullptr) *count = 0;
  if (context == nullptr || context->cells == nullptr) return 1;
  if (first < 0) first = 0;
  if (end > kMaxCharCells) end = kMaxCharCells;
  const CharCell* cells = context->cells;
  CharModel* model = ModelOf(context);
  int chinese = 0, confident = 0, pairs = 0, known = 0;
  for (int i = first; i < end - 1; ++i) {
    if (!IsCjkOrAbove(cells[i].code[0])) continue;
    ++chinese;
    if (cells[i].confidence > 30) ++confident;
    if (IsCjkOrAbove(cells[i + 1].code[0])) {
      ++pairs;
      if (IsKnownCharPair(model, cells[i].code[0], cells[i + 1].code[0]) == 1) ++known;
    }
  }
  if (end - 1 >= first && IsCjkOrAbove(cells[end - 1].code[0])) ++chinese;
  if (count != nullptr) *count = chinese;
  const int span = end > first ? end - first : 0;
  if (chinese == span && confident >= chinese / 2) return 0;
  if (known >= 1 && known >= pairs / 4) return 0;
  return 1;
}

/*
 * FixCjkBigrams
 *   context   the recognizer context (cells, character model)
 *   first     the span's first cell
 *   end       the cell after the span
 * Notes:
 *   1. Each Chinese cell is first judged by the character after it (when that
 *      one is Chinese and read at 25 or more), else by the one before it.
 *   2. When the pair table proposes a set of partners, the cell is read again
 *      restricted to them and the reading is kept from confidence 31 on.
 *   3. When the next character vouched for the cell but no restricted reading
 *      replaced it, that next character is at least a fair reading (37).
 */
void FixCjkBigrams(RecognizerContext* context, int first, int end) {
  if (context == nullptr || context->cells == nullptr) return;
  if (first < 0) first = 0;
  if (end > kMaxCharCells) end = kMaxCharCells;
  CharCell* cells = context->cells;
  CharModel* model = ModelOf(context);
  uint16_t allowed[kPairClassListCapacity];
  for (int i = first; i < end; ++i) {
    if (!IsCjkOrAbove(cells[i].code[0])) continue;
    int length = 0;
    if (i < end - 1 && IsCjkOrAbove(cells[i + 1].code[0]) && cells[i + 1].confidence >= 25 &&
        PromoteByNextCharPair(model, i, cells, allowed, &length) == 1) {
      const int kept = length > 0 ? ReadRestrictedAndKeep(context, i, allowed, length) : 0;
      if (kept == 0 && cells[i + 1].confidence <= 36) cells[i + 1].confidence = 37;
      continue;
    }
    if (i > first && IsCjkOrAbove(cells[i - 1].code[0]) && cells[i - 1].confidence >= 25 &&
        PromoteByPrevCharPair(model, i, cells, allowed, &length) == 1 && length > 0) {
      ReadRestrictedAndKeep(context, i, allowed, length);
    }
  }
}

}  // namespace engine
