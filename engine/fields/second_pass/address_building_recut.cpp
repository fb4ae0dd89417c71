// address_building_recut.cpp: a building's name cut again at the character
// pitch.
//
//   int  RecutBuildingNameAtPitch()

#include "engine/fields/second_pass/address_building_recut.h"

#include <algorithm>
#include <cstdlib>
#include <cstdint>
#include <vector>

#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/address_building_words.h"
#include "engine/fields/second_pass/pair_word_fit.h"

namespace engine {

namespace {

// What the new cells' glyphs may fit their characters worse, cell for cell,
// than the run's glyphs fit its reading: half the margin of a building's
// word over a reading of two glyphs that spells none.
constexpr int kRecutCellMargin = kBuildingWordMargin / 2;

int CellWidth(const S_Character& ch) { return ch.endColumn - ch.startColumn + 1; }

// A cell's width off the pitch: under three quarters of it, or over 13/10.
bool OffPitch(int width, int pitch) { return 4 * width < 3 * pitch || 10 * width > 13 * pitch; }
bool FarWider(int width, int pitch) { return 10 * width > 13 * pitch; }

// The column within reach of column at with the least ink, the nearest of
// those: where one character ends and the next begins.
int LeastInkCut(const LineContext* ctx, int at, int reach) {
  int best = at;
  for (int d = 1; d <= reach; ++d) {
    for (const int x : {at - d, at + d}) {
      if (ColumnInkAt(ctx, x) < ColumnInkAt(ctx, best)) best = x;
    }
  }
  return best;
}

// Path characters first .. end - 1 replaced by the cells of cells.
void ReplacePathCells(LineContext* ctx, int first, int end, const std::vector<S_Character>& cells) {
  std::vector<S_Character> items(ctx->path.items, ctx->path.items + ctx->path.count);
  items.erase(items.begin() + first, items.begin() + end);
  items.insert(items.begin() + first, cells.begin(), cells.end());
  ctx->path.count = items.size();
  std::copy(items.begin(), items.end(), ctx->path.items);
}

// The mean distance of the glyphs of path characters first .. end - 1 to
// their own reading; -1 when one could not be measured.
int64_t MeanReadingDistance(LineContext* ctx, CodeDistanceFn measure, int first, int end) {
  int64_t sum = 0;
  for (int i = first; i < end; ++i) {
    const std::vector<int32_t> d = PathCellDistances(ctx, measure, i, {ctx->path.items[i].code});
    if (d.size() != 1) return -1;
    sum += d[0];
  }
  return sum / (end - first);
}

}  // namespace

/*
 * RecutBuildingNameAtPitch
 *   ctx       an address line after its CJK decoding
 *   measure   the measuring call (null: MeasureCodeDistances)
 * Notes:
 *   1. A heavy face's building name after the number (...76号财富大厦) is
 *      sometimes cut across its characters: the narrow left part of one
 *      read as a digit, the rest joined to the next character ("7懦" for
 *      财富), or the 号 and the name cut into two wide cells. No cell of the
 *      run then has the width of the line's characters, which the word fits
 *      after it need; cut at the pitch they read as the name.
 *   2. The pitch is the median width of the line's Chinese cells; the run's
 *      ink must span a whole number of them within a quarter over or a
 *      third short: the last character's blank after its ink is no ink.
 */
int RecutBuildingNameAtPitch(LineContext* ctx, CodeDistanceFn measure) {
  if (ctx == nullptr || ctx->fieldCode != kHintAddress || ctx->classifier == nullptr ||
      ctx->chineseLexicon == nullptr) {
    return 0;
  }
  const int pitch = ChineseCellPitch(ctx);
  if (pitch <= 0) return 0;
  int recut = 0;
  std::vector<uint32_t> pairs;
  for (int i = 1; i < static_cast<int>(ctx->path.count); ++i) {
    const S_Character* items = ctx->path.items;
    const bool afterMark = i >= 2 && items[i - 1].code == u'号' && IsDigit(items[i - 2].code);
    const bool afterDigits = IsDigit(items[i - 1].code) && !IsDigit(items[i].code);
    if (!afterMark && !afterDigits) continue;
    int end = i;
    bool wide = false;
    while (end < static_cast<int>(ctx->path.count) && OffPitch(CellWidth(items[end]), pitch)) {
      wide = wide || FarWider(CellWidth(items[end]), pitch);
      ++end;
    }
    if (!wide) continue;
    int a = items[i].startColumn, e = items[end - 1].endColumn;
    while (a < e && ColumnInkAt(ctx, a) == 0) ++a;  // the span of the run's ink
    while (e > a && ColumnInkAt(ctx, e) == 0) --e;
    const int span = e - a + 1;
    const int cellCount = afterMark ? 2 : 3;
    const int over = span - cellCount * pitch;  // the ink stops short of the last cell's blank
    if (4 * over > pitch || 3 * -over > pitch) continue;
    if (static_cast<int>(ctx->path.count) - (end - i) + cellCount > kTinyCapacity) continue;
    const int64_t before = MeanReadingDistance(ctx, measure, i, end);
    if (before < 0) continue;

    std::vector<S_Character> cells(cellCount, items[i]);
    for (int k = 0; k < cellCount; ++k) {
      cells[k].startColumn = k == 0 ? items[i].startColumn : LeastInkCut(ctx, a + k * span / cellCount, pitch / 6) + 1;
      cells[k].endColumn =
          k + 1 == cellCount ? items[end - 1].endColumn : LeastInkCut(ctx, a + (k + 1) * span / cellCount, pitch / 6);
    }
    const std::vector<S_Character> old(items + i, items + end);
    ReplacePathCells(ctx, i, end, cells);
    int64_t sum = 0;
    bool measured = true;
    if (!afterMark) {
      ctx->path.items[i].code = u'号';
      const std::vector<int32_t> d = PathCellDistances(ctx, measure, i, {u'号'});
      measured = d.size() == 1;
      if (measured) sum += d[0];
    }
    const int pair = afterMark ? i : i + 1;
    int64_t distance = 0, readingDistance = 0;
    const uint32_t word = measured ? NearestListWord(ctx, measure, pair, &pairs, &distance, &readingDistance) : 0;
    sum += distance;
    if (word == 0 || sum / cellCount > before + kRecutCellMargin) {
      ReplacePathCells(ctx, i, i + cellCount, old);
      continue;
    }
    ctx->path.items[pair].code = static_cast<uint16_t>(word >> 16);
    ctx->path.items[pair + 1].code = static_cast<uint16_t>(word & 0xFFFF);
    ++recut;
  }
  return recut;
}

}  // namespace engine
