// address_touching_pairs.cpp: two touching letters of an address read as
// one letter of their joint shape.
//
//   int  SplitTouchingPairs()
//
// In small serif or blurred print the r's arm meets the next stem, the t's
// bar meets the i: "notri" reads "notn", "logistics" reads "logisbcs". The
// decoders take the joint ink for the one letter of its shape when that
// letter fits better than the two pieces do separately. In an address the
// letters are pinyin and English pieces, so a run that splits into known
// pieces only with the pair, and whose ink fits the pair cut at one column,
// is read as the pair.

#include "engine/fields/second_pass/address_touching_pairs.h"

#include <algorithm>
#include <vector>

#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/address_letter_runs.h"
#include "engine/recognition/cjk_code_distance.h"

namespace engine {

namespace {

// A letter read and the two letters whose touching ink takes its shape.
struct TouchingShape {
  uint16_t read;
  uint16_t first;
  uint16_t second;
};
constexpr TouchingShape kTouchingShapes[] = {
    {'n', 'r', 'i'}, {'m', 'r', 'n'}, {'b', 't', 'i'}, {'d', 'c', 'l'}, {'h', 'l', 'i'}};

constexpr int kMaxRunLetters = 40;
// The whole cell fits the letter read no better than this (a doubtful
// letter): a narrow piece of a well-read wide letter often fits r, t or i
// better than the whole fits itself.
constexpr int32_t kDoubtfulLetter = 700;
// Each piece fits its letter at least this well (a clearly read letter).
constexpr int32_t kClearPiece = 550;
// The pieces fit their letters at least this much better than the whole
// cell fits the letter read.
constexpr int32_t kPairMargin = 200;

// Tries each touching shape of run path[first .. end); returns 1 when a cell
// was split.
int SplitInRun(LineContext* ctx, CodeDistanceFn measure, int first, int end) {
  const int n = end - first;
  if (n < 3 || n + 1 > kMaxRunLetters) return 0;
  std::vector<uint16_t> letters;
  for (int i = first; i < end; ++i) letters.push_back(ctx->path.items[i].code);
  const int readPieces = KnownPieceCount(ctx->latinLexicon, letters.data(), n);
  for (int i = first; i < end; ++i) {
    S_Character& ch = ctx->path.items[i];
    for (const TouchingShape& s : kTouchingShapes) {
      if (ch.code != s.read) continue;
      std::vector<uint16_t> split(letters.begin(), letters.begin() + (i - first));
      split.push_back(s.first);
      split.push_back(s.second);
      split.insert(split.end(), letters.begin() + (i - first) + 1, letters.end());
      const int pieces = KnownPieceCount(ctx->latinLexicon, split.data(), n + 1);
      if (pieces == 0 || (readPieces > 0 && pieces >= readPieces)) continue;
      const int32_t own = StripDistance(ctx, measure, ch.startColumn, ch.endColumn, ch.code);
      int cut = 0;
      int32_t left = 0, right = 0;
      const bool fit =
          own >= kDoubtfulLetter && FitCellPair(ctx, measure, ch.startColumn, ch.endColumn, s.first, s.second, &cut, &left, &right);
      if (!fit || std::max(left, right) > kClearPiece || own - std::max(left, right) < kPairMargin) continue;
      return SplitPathCell(ctx, i, cut, s.first, left, s.second, right) ? 1 : 0;
    }
  }
  return 0;
}

}  // namespace

/*
 * SplitTouchingPairs
 *   ctx       the line after decoding (path, cuts, field code, word list)
 *   measure   the measuring call (null: MeasureCodeDistances)
 * Notes:
 *   1. Runs are lower-case letters between marks, digits or blanks, as in
 *      ChooseKnownLetterRuns; at most one cell of a run is split.
 *   2. The word list alone would split any n or m it can: the ink must fit
 *      the two letters too, each piece measured against its letter, and the
 *      whole must fit the letter read poorly (kDoubtfulLetter).
 */
int SplitTouchingPairs(LineContext* ctx, CodeDistanceFn measure) {
  if (ctx == nullptr) return -1;
  if ((ctx->fieldCode != kHintMail && ctx->fieldCode != kHintWeb) || ctx->latinLexicon == nullptr || ctx->isCjk ||
      ctx->classifier == nullptr) {
    return 0;
  }
  if (measure == nullptr) measure = MeasureCodeDistances;
  int changed = 0;
  int i = 0;
  while (i < static_cast<int>(ctx->path.count)) {
    if (!IsLowerLatin(ctx->path.items[i].code)) {
      ++i;
      continue;
    }
    int e = i;
    while (e < static_cast<int>(ctx->path.count) && IsLowerLatin(ctx->path.items[e].code)) ++e;
    const int split = SplitInRun(ctx, measure, i, e);
    changed += split;
    i = e + split;
  }
  return changed;
}

}  // namespace engine
