// A line entry the first pass took for Latin and read as junk, read again as
// Chinese characters.
//
// A Chinese line whose characters fall apart into their parts (a Kai face,
// whose strokes stand apart; a small bold serif title beside a large name)
// is cut by the character boxes into narrow parts, too few of them wide
// enough for the line to count as Chinese. Read as letters the parts give
// marks, strokes and nothing, and the entry would be cleared as junk.
//
// Notes:
//   1. The character height does not depend on the cutting: neighbouring
//      cells of one piece are grouped into boxes at most five quarters of
//      the height wide, and the grouping whose readings together are best
//      is found by dynamic programming over the cell borders. A group's
//      worth is its full-classifier confidence less the fair level, so
//      weak parts are worth less than the character they make together; a
//      group narrower than half the height read as a Chinese character is
//      a part of one (a stroke reads as 丨 with full confidence) and is
//      worth no more than a group read as nothing.
//   2. The grouping is kept when at least two groups, and at least two
//      thirds of the groups read at all, read as fair Chinese characters: a
//      line of true junk (a rule, a dotted line, a logo's letters) reads as
//      no such run. A group read as nothing (a speck, a comma between two
//      characters) stays an unread cell.
//   3. The pieces of a line cut at Latin spacing split a character's parts
//      (a bold serif face's strokes close up, and open again, at other
//      places than the letters'), so a group may cross a piece's border,
//      but not a blank wider than a fifth of the height: the parts of one
//      character stand closer. Each piece loses the cells joined away from
//      it into the group's first cell.
//   4. A grouping with too few fair characters is still kept when it is a
//      short run (two to six) of character-wide groups, each as high as the
//      line, whose last glyphs fit a title word (FitTitleWordEnding): a small
//      title in a heavy face reads as look-alikes throughout. A group whose
//      ink stands under seven eighths of the height is a letter's x-height,
//      and a group across a piece's border narrower than three quarters of
//      it letters joined over a blank, and the entry a Latin word; every
//      group must read as a Chinese character, and one at least with some
//      confidence (a heavy Latin logo's letters read as look-alikes with
//      none).
//   5. A cell read alone as a bracket keeps its first reading: the brackets
//      around a place in a company's name (科技（南京）有限公司) stand
//      between characters that fell apart. It counts neither for nor
//      against the grouping, and is worth no more than a cell read as
//      nothing: a character's left part read as a bracket (亻 of 有 as ')')
//      still joins the rest when the two read as one character.

#include "engine/recognition/junk_cjk_reading.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "engine/core/char_cell.h"
#include "engine/core/text_vocabulary.h"
#include "engine/core/work_buffer.h"
#include "engine/recognition/cell_readers.h"
#include "engine/recognition/cjk_half_join.h"
#include "engine/recognition/junk_title_reading.h"
#include "engine/recognition/line_table.h"

namespace engine {

namespace {

// Cells joined into one group at most.
constexpr int kMaxGroupCells = 6;
// Entries of more cells are left alone (the reading cost grows with them).
constexpr int kMaxEntryCells = 80;
// Character groups of a title at most (note 4).
constexpr int kMaxTitleGroups = 6;
// A title run holds a group read with this confidence at least (note 4).
constexpr int kLeastSureConfidence = 10;
// Characters lower than this are no Chinese text of a card.
constexpr int kLeastHeight = 20;
// A group crosses a blank between pieces at most a fifth of the height wide
// (note 3).
constexpr int kPieceGapFifths = 5;

// Cells i .. j - 1 joined into one box and read by the full classifier.
CharCell GroupRead(RecognizerContext* context, int i, int j) {
  const CharCell* cells = context->cells;
  CharCell c = cells[i];
  c.x1 = cells[j - 1].x1;
  for (int k = i + 1; k < j; ++k) {
    c.y0 = static_cast<int16_t>(std::min(c.y0, cells[k].y0));
    c.y1 = static_cast<int16_t>(std::max<int>(c.y1, cells[k].y1));
  }
  ReadCellFull(context, &c, 0);
  return c;
}

// A cell the first pass read fairly as a bracket: the full classifier knows
// no brackets and would read it as nothing (note 5).
bool IsFairBracket(const CharCell& c) {
  return (c.code[0] == '(' || c.code[0] == ')') && c.confidence >= kFairCharacter;
}

// A fair Chinese character at least half the height wide: a narrower one is
// a part of a character (a stroke reads as 丨 with full confidence).
bool FairChinese(const CharCell& c, int H) {
  return IsCjkOrAbove(c.code[0]) && c.confidence >= kFairCharacter && 2 * (c.x1 - c.x0) >= H;
}

}  // namespace

int ReadJunkEntryAsChinese(RecognizerContext* context, TextWord* word, int first, int* end) {
  if (context == nullptr || context->cells == nullptr || word == nullptr || end == nullptr || first < 0 ||
      *end > context->cellCount || first >= *end) {
    return -1;
  }
  if (word->x1 - word->x0 <= word->y1 - word->y0) return 0;
  const int n = *end - first;
  if (n < 2 || n > kMaxEntryCells) return 0;
  CharCell* cells = context->cells;
  int H = 0;
  for (int k = first; k < *end; ++k) H = std::max<int>(H, cells[k].y1 - cells[k].y0);
  if (H < kLeastHeight) return 0;

  // The piece of every cell: groups stay inside one piece.
  // Fixed arrays: the recognition allocates nothing of its own on the way.
  std::array<int, kMaxEntryCells> pieceOf;
  pieceOf.fill(-1);
  for (int k = 0; k < n; ++k) {
    const WordPiece* p = PieceOfCell(word, first, first + k);
    if (p == nullptr) return 0;
    for (int a = 0; a < word->pieceCount && a < kPiecesPerWord; ++a) {
      if (word->pieces[a] == p) {
        pieceOf[static_cast<std::size_t>(k)] = a;
        break;
      }
    }
    if (pieceOf[static_cast<std::size_t>(k)] < 0) return 0;
  }

  // best[k]: the worth of the best grouping of the first k cells; from[k]
  // where its last group starts.
  constexpr int kNone = -1000000;
  std::array<int, kMaxEntryCells + 1> best;
  std::array<int, kMaxEntryCells + 1> from;
  best.fill(kNone);
  from.fill(-1);
  std::array<CharCell, kMaxEntryCells * kMaxGroupCells> read{};
  best[0] = 0;
  for (int j = 1; j <= n; ++j) {
    for (int i = j - 1; i >= 0 && j - i <= kMaxGroupCells; --i) {
      if (i + 1 < j && pieceOf[static_cast<std::size_t>(i)] != pieceOf[static_cast<std::size_t>(i + 1)] &&
          kPieceGapFifths * (cells[first + i + 1].x0 - cells[first + i].x1) > H) {
        break;  // a blank between pieces wider than a character's parts stand apart
      }
      const int width = cells[first + j - 1].x1 - cells[first + i].x0;  // of the group
      if (j - i > 1 && 4 * width > 5 * H) break;
      if (best[static_cast<std::size_t>(i)] == kNone) continue;
      const bool bracket = j - i == 1 && IsFairBracket(cells[first + i]);
      const CharCell c = bracket ? cells[first + i] : GroupRead(context, first + i, first + j);
      read[static_cast<std::size_t>(j - 1) * kMaxGroupCells + (j - 1 - i)] = c;
      const bool part = IsCjkOrAbove(c.code[0]) && 2 * width < H;
      const int worth = (c.code[0] != 0 && !part && !bracket ? c.confidence : 0) - kFairCharacter;
      if (best[static_cast<std::size_t>(i)] + worth > best[static_cast<std::size_t>(j)]) {
        best[static_cast<std::size_t>(j)] = best[static_cast<std::size_t>(i)] + worth;
        from[static_cast<std::size_t>(j)] = i;
      }
    }
  }
  if (best[static_cast<std::size_t>(n)] == kNone) return 0;

  // The groups, last first.
  std::array<int, kMaxEntryCells> starts;
  std::size_t groupCount = 0;
  for (int j = n; j > 0; j = from[static_cast<std::size_t>(j)]) starts[groupCount++] = from[static_cast<std::size_t>(j)];
  int fair = 0, readGroups = 0;
  for (std::size_t g = 0; g < groupCount; ++g) {
    const int j = g == 0 ? n : starts[g - 1];
    const int i = starts[g];
    const CharCell& c = read[static_cast<std::size_t>(j - 1) * kMaxGroupCells + (j - 1 - i)];
    if (c.code[0] != 0 && !IsFairBracket(c)) ++readGroups;  // a bracket is no character (note 5)
    if (FairChinese(c, H)) ++fair;
  }
  const int groups = static_cast<int>(groupCount);
  if (fair < 2 || 3 * fair < 2 * readGroups) {
    // 4. Too few fair characters: a short run of character-wide groups may
    // still end in a title word its glyphs fit.
    std::array<CharCell, kMaxTitleGroups> chars;
    std::array<std::size_t, kMaxTitleGroups> slotOf;
    int charCount = 0, narrow = 0, sure = 0;
    for (std::size_t g = groupCount; g-- > 0;) {
      const int j = g == 0 ? n : starts[g - 1];
      const int i = starts[g];
      const std::size_t slot = static_cast<std::size_t>(j - 1) * kMaxGroupCells + static_cast<std::size_t>(j - 1 - i);
      if (2 * (read[slot].x1 - read[slot].x0) < H) {
        ++narrow;
        continue;
      }
      if (8 * (read[slot].y1 - read[slot].y0) < 7 * H) return 0;  // a letter's x-height, no character
      const bool crosses = pieceOf[static_cast<std::size_t>(i)] != pieceOf[static_cast<std::size_t>(j - 1)];
      if (crosses && 4 * (read[slot].x1 - read[slot].x0) < 3 * H) return 0;  // letters joined over a blank
      if (!IsCjkOrAbove(read[slot].code[0])) return 0;              // read as a letter or as nothing
      if (read[slot].confidence >= kLeastSureConfidence) ++sure;
      if (charCount == kMaxTitleGroups) return 0;
      chars[static_cast<std::size_t>(charCount)] = read[slot];
      slotOf[static_cast<std::size_t>(charCount)] = slot;
      ++charCount;
    }
    if (charCount < 2 || narrow > charCount || sure == 0) return 0;
    if (FitTitleWordEnding(context, chars.data(), charCount) <= 0) return 0;
    for (int k = 0; k < charCount; ++k) read[slotOf[static_cast<std::size_t>(k)]] = chars[static_cast<std::size_t>(k)];
  }

  for (std::size_t g = 0; g < groupCount; ++g) {
    const int j = g == 0 ? n : starts[g - 1];
    const int i = starts[g];
    const CharCell c = read[static_cast<std::size_t>(j - 1) * kMaxGroupCells + (j - 1 - i)];
    for (int k = j - 1; k > i; --k) {
      if (RemoveCharCell(context, first + k) != 1) return -1;
      WordPiece* owner = word->pieces[pieceOf[static_cast<std::size_t>(k)]];
      if (owner->charCount > 0) --owner->charCount;
      --*end;
    }
    cells[first + i] = c;
  }
  return groups;
}

}  // namespace engine
