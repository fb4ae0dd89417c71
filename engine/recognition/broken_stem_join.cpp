#include "engine/recognition/broken_stem_join.h"

#include <cstdint>
#include "engine/core/text_vocabulary.h"
#include "engine/recognition/cell_readers.h"

namespace engine {

namespace {

// The small letters whose stems are joined only by a thin arch or bowl.
bool IsMultiStemLetter(uint16_t code) { return code != 0 && code < 128 && IsIn(code, "hmnu"); }

// A part of such a letter cut at its arch reads as a thin stroke.
bool IsStrokePart(uint16_t code) { return code != 0 && code < 128 && IsIn(code, "Il1itfJj()!|"); }

// A dotted letter read fairly is a letter of its own ("ri" is no n); so is an
// f opening the pair, whose hook touches the next letter (fi, fl, ft).
bool IsOwnLetter(const CharCell& c, bool first) {
  return (c.confidence >= 50 && IsIn(c.code[0], "ij")) || (first && c.code[0] == 'f');
}

// Cells k .. k + parts - 1 (their box) as one cell, read.
CharCell ReadJoined(RecognizerContext* context, int k, int parts) {
  CharCell joined = context->cells[k];
  for (int i = 1; i < parts; ++i) {
    const CharCell& o = context->cells[k + i];
    if (o.x1 > joined.x1) joined.x1 = o.x1;
    if (o.y0 < joined.y0) joined.y0 = o.y0;
    if (o.y1 > joined.y1) joined.y1 = o.y1;
  }
  ReadCell(context, &joined, 0);
  return joined;
}

// Whether cells k .. k + parts - 1 may be the parts of one broken letter
// (note 1).
bool MayBeParts(const CharCell* cells, int k, int parts) {
  int weakest = 100, top = cells[k].y0, foot = cells[k].y1;
  for (int i = 0; i < parts; ++i) {
    const CharCell& c = cells[k + i];
    if (!IsStrokePart(c.code[0]) || c.confidence >= 80 || IsOwnLetter(c, i == 0)) return false;
    if (i > 0 && c.x0 > cells[k + i - 1].x1) return false;
    if (c.confidence < weakest) weakest = c.confidence;
    if (c.y0 < top) top = c.y0;
    if (c.y1 > foot) foot = c.y1;
  }
  return weakest < 50 && 2 * (cells[k + parts - 1].x1 - cells[k].x0) <= 3 * (foot - top);
}

}  // namespace

/*
 * JoinBrokenStemLetters
 *   context   the recognizer context
 *   s, n      the piece's first cell and its cell count
 * Notes:
 *   1. Two or three neighbouring cells that touch (no blank column between
 *      them), each read as a thin stroke (I l 1 i t f J j brackets) under
 *      confidence 80 and one of them under 50, none a fairly read i or j
 *      and no f opening them, together no wider than one and a half times
 *      their height, may be one letter the character boxes cut at its arch.
 *   2. Their joined box is read; it replaces them when it reads as h, m, n
 *      or u at all (confidence 5 or more): the classifier is sure of no
 *      broken letter, and strokes side by side do not read as an arch.
 *      Pairs are tried before triples.
 */
int JoinBrokenStemLetters(RecognizerContext* context, int s, int n) {
  if (context == nullptr || context->cells == nullptr || s < 0 || n < 2) return 0;
  CharCell* cells = context->cells;
  const int last = s + n - 1 < context->cellCount - 1 ? s + n - 1 : context->cellCount - 1;
  int joins = 0;
  for (int k = s; k < last; ++k) {
    for (int parts = 2; parts <= 3 && k + parts - 1 <= last; ++parts) {
      if (!MayBeParts(cells, k, parts)) continue;
      const CharCell joined = ReadJoined(context, k, parts);
      if (!IsMultiStemLetter(joined.code[0]) || joined.confidence < 5) continue;
      const int16_t right = cells[k + parts - 1].x1;
      cells[k] = joined;
      cells[k].count = 1;
      for (int i = 1; i < parts; ++i) {  // a space of no width: the indices do not move
        cells[k + i].code[0] = ' ';
        cells[k + i].confidence = 0;
        cells[k + i].x0 = right;
        cells[k + i].x1 = right;
      }
      ++joins;
      k += parts - 1;
      break;
    }
  }
  return joins;
}

bool LooksLikeMailOrWeb(const CharCell* cells, int first, int end) {
  if (cells == nullptr) return false;
  for (int k = first; k < end; ++k) {
    if (cells[k].code[0] == '@') return true;
    if (k + 1 < end && IsIn(cells[k].code[0], "wW") && IsIn(cells[k + 1].code[0], "wW")) return true;
    if (k + 1 < end && cells[k].code[0] == ':' && cells[k + 1].code[0] == '/') return true;
  }
  return false;
}

}  // namespace engine
