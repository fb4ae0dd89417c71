// address_touching_pairs.cpp: two touching letters of an address read as
// one letter of their joint shape.
//
//   Any two letters of an e-mail address
//     LetterFits(), CellDistance(), BestPairCut(), RunCell(),
//     ReadCellsAsPair(), DoubtfulDistance(), ReadDoubtfulCells()
//   Repair
//     int      SplitTouchingPairs()
//
// In small serif or blurred print the r's arm meets the next stem, the t's
// bar meets the i: "notri" reads "notn", "logistics" reads "logisbcs". The
// decoders take the joint ink for the one letter of its shape when that
// letter fits better than the two pieces do separately. In an address the
// letters are pinyin and English pieces, so a run that splits into known
// pieces only with the pair, and whose ink fits the pair cut at one column,
// is read as the pair. In an e-mail address the same holds for any two
// letters: "smartone" read "smadone" (r and t as d), "tina" read "6na", and
// two cells cut inside a letter ("xiujun" read "xiukln") are cut again.

#include "engine/fields/second_pass/address_touching_pairs.h"

#include <algorithm>
#include <vector>

#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/address_letter_runs.h"
#include "engine/recognition/cjk_code_distance.h"
#include "engine/recognition/feature_classifier.h"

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
// An e-mail cell is read as any two letters only when its ink fits no one
// letter or digit better than this.
constexpr int32_t kDoubtfulCell = 750;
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

// The lower-case letters a glyph of columns [a, e] fits, best first, with
// their distances; empty when not measured. A letter whose two cases share
// one shape (c, o, s, ...) has its class under one case only, so each letter
// is measured in both cases and the nearer counts.
std::vector<std::pair<int32_t, uint16_t>> LetterFits(LineContext* ctx, CodeDistanceFn measure, int a, int e) {
  CopyColumnStrip(ctx, a, e);
  if (ctx->stripWidth <= 0) return {};
  uint16_t codes[52];
  int32_t distances[52];
  for (int k = 0; k < 26; ++k) {
    codes[k] = static_cast<uint16_t>('a' + k);
    codes[26 + k] = ToUpperLatin(codes[k]);
    distances[k] = distances[26 + k] = kMissingClassDistance;
  }
  if (measure(ctx->classifier, ctx->workImage.data(), ctx->rows, ctx->stripWidth, codes, 52, distances) != 52) return {};
  std::vector<std::pair<int32_t, uint16_t>> fits;
  for (int k = 0; k < 26; ++k) {
    const int32_t d = std::min(distances[k], distances[26 + k]);
    if (d != kMissingClassDistance) fits.emplace_back(d, codes[k]);  // no class: not measured
  }
  std::sort(fits.begin(), fits.end());
  return fits;
}

// The distance of a cell's glyph to the character it fits best: its
// reading (a letter in either case), any other letter or a digit;
// kMissingClassDistance when its reading has no class of its own (o is
// folded with 0), -1 when not measured.
int32_t CellDistance(LineContext* ctx, CodeDistanceFn measure, const S_Character& ch) {
  int32_t best = StripDistance(ctx, measure, ch.startColumn, ch.endColumn, ch.code);
  if (best >= 0 && IsLatinLetter(ch.code)) {
    const int32_t d = StripDistance(ctx, measure, ch.startColumn, ch.endColumn,
                                    IsLowerLatin(ch.code) ? ToUpperLatin(ch.code) : ToLowerLatin(ch.code));
    if (d >= 0) best = std::min(best, d);
  }
  if (best < 0 || best == kMissingClassDistance) return best;
  const auto letters = LetterFits(ctx, measure, ch.startColumn, ch.endColumn);
  if (!letters.empty()) best = std::min(best, letters.front().first);
  for (uint16_t digit = '0'; digit <= '9'; ++digit) {
    const int32_t d = StripDistance(ctx, measure, ch.startColumn, ch.endColumn, digit);
    if (d >= 0 && d != kMissingClassDistance) best = std::min(best, d);
  }
  return best;
}

// A cell's best cut into two letters: the cut and each piece's letters that
// fit within kPieceChoice of its best.
struct PairCut {
  int cut = -1;
  int32_t worst = 0;  // the poorer piece's best distance
  std::vector<std::pair<int32_t, uint16_t>> left, right;
};
constexpr int32_t kPieceChoice = 200;

PairCut BestPairCut(LineContext* ctx, CodeDistanceFn measure, int a, int e) {
  PairCut best;
  const int narrowest = std::max(2, ctx->charHeight / 6);
  for (int x = a + narrowest - 1; x + narrowest <= e; ++x) {
    auto l = LetterFits(ctx, measure, a, x);
    auto r = LetterFits(ctx, measure, x + 1, e);
    if (l.empty() || r.empty()) continue;
    const int32_t worst = std::max(l[0].first, r[0].first);
    if (best.cut >= 0 && worst >= best.worst) continue;
    best.cut = x;
    best.worst = worst;
    best.left = std::move(l);
    best.right = std::move(r);
  }
  for (auto* side : {&best.left, &best.right}) {
    size_t keep = 0;
    while (keep < side->size() && keep < 6 && (*side)[keep].first - (*side)[0].first <= kPieceChoice) ++keep;
    side->resize(keep);
  }
  return best;
}

// A letter cell, or a doubtful digit or capital beside a lower-case letter:
// part of a run of address letters.
bool RunCell(const LineContext* ctx, int i) {
  const uint16_t c = ctx->path.items[i].code;
  if (IsLowerLatin(c)) return true;
  if (!IsDigit(c) && !IsUpperLatin(c)) return false;
  const int n = static_cast<int>(ctx->path.count);
  const uint16_t before = i > 0 ? ctx->path.items[i - 1].code : 0;
  const uint16_t after = i + 1 < n ? ctx->path.items[i + 1].code : 0;
  // a digit beside another digit belongs to a number
  if (IsDigit(c) && (IsDigit(before) || IsDigit(after))) return false;
  return IsLowerLatin(before) || IsLowerLatin(after);
}

// Reads path cells [i, i + count) (one cell, or two side by side), the
// poorer of them fitting any one character at own, as the two lower-case letters
// their ink fits clearly when cut at one column, when their run then splits
// into known pieces (fewer than it did). Returns true when the path changed.
bool ReadCellsAsPair(LineContext* ctx, CodeDistanceFn measure, int i, int count, int32_t own) {
  const S_Character& head = ctx->path.items[i];
  const S_Character& tail = ctx->path.items[i + count - 1];
  const int a = head.startColumn, e = tail.endColumn;
  if (ctx->charHeight <= 0 || (e - a + 1) * 10 < ctx->charHeight * 6) return false;
  const int n = static_cast<int>(ctx->path.count);
  int first = i, end = i + count;
  while (first > 0 && IsLowerLatin(ctx->path.items[first - 1].code)) --first;
  while (end < n && IsLowerLatin(ctx->path.items[end].code)) ++end;
  if (end - first < 2 || end - first + 2 > kMaxRunLetters) return false;
  const PairCut pair = BestPairCut(ctx, measure, a, e);
  if (pair.cut < 0 || pair.worst > kClearPiece || own - pair.worst < kPairMargin) return false;
  std::vector<uint16_t> letters;
  bool allLower = true;
  for (int k = first; k < end; ++k) {
    letters.push_back(ToLowerLatin(ctx->path.items[k].code));
    allLower = allLower && IsLowerLatin(ctx->path.items[k].code);
  }
  const int readPieces = allLower ? KnownPieceCount(ctx->latinLexicon, letters.data(), end - first) : 0;
  const auto at = letters.begin() + (i - first);
  int bestPieces = 0;
  int32_t bestCost = 0;
  std::pair<int32_t, uint16_t> bestLeft{}, bestRight{};
  for (const auto& l : pair.left) {
    for (const auto& r : pair.right) {
      // one cell: the letter read beside a sliver of ink is a stray piece,
      // not a second letter; two cells: the same letters cut elsewhere
      if (count == 1 && (l.second == ToLowerLatin(head.code) || r.second == ToLowerLatin(head.code))) continue;
      if (count == 2 && l.second == ToLowerLatin(head.code) && r.second == ToLowerLatin(tail.code)) continue;
      std::vector<uint16_t> split(letters.begin(), at);
      split.push_back(l.second);
      split.push_back(r.second);
      split.insert(split.end(), at + count, letters.end());
      const int pieces = KnownPieceCount(ctx->latinLexicon, split.data(), static_cast<int>(split.size()));
      if (pieces == 0 || (readPieces > 0 && pieces >= readPieces)) continue;
      const int32_t cost = l.first + r.first;
      if (bestPieces == 0 || pieces < bestPieces || (pieces == bestPieces && cost < bestCost)) {
        bestPieces = pieces;
        bestCost = cost;
        bestLeft = l;
        bestRight = r;
      }
    }
  }
  if (bestPieces == 0) return false;
  if (count == 1) return SplitPathCell(ctx, i, pair.cut, bestLeft.second, bestLeft.first, bestRight.second, bestRight.first);
  S_Character& left = ctx->path.items[i];
  S_Character& right = ctx->path.items[i + 1];
  left.endColumn = pair.cut;
  left.code = bestLeft.second;
  left.score = bestLeft.first;
  right.startColumn = pair.cut + 1;
  right.code = bestRight.second;
  right.score = bestRight.first;
  return true;
}

// How poorly cell i fits any one character (CellDistance), or -1 when that
// is not measured or the cell is no letter of a run.
int32_t DoubtfulDistance(LineContext* ctx, CodeDistanceFn measure, int i) {
  if (!RunCell(ctx, i)) return -1;
  const int32_t own = CellDistance(ctx, measure, ctx->path.items[i]);
  return own == kMissingClassDistance ? -1 : own;
}

// Cell i alone, else cells i and i + 1 together, read as two letters.
// Returns the cells the path gained (0 or 1), or -1 when nothing changed.
int ReadDoubtfulCells(LineContext* ctx, CodeDistanceFn measure, int i) {
  const int32_t own = DoubtfulDistance(ctx, measure, i);
  if (own >= kDoubtfulCell && ReadCellsAsPair(ctx, measure, i, 1, own)) return 1;
  if (i + 1 >= static_cast<int>(ctx->path.count)) return -1;
  if (!RunCell(ctx, i) || !RunCell(ctx, i + 1)) return -1;
  const int32_t next = DoubtfulDistance(ctx, measure, i + 1);
  if (std::max(own, next) >= kDoubtfulCell && ReadCellsAsPair(ctx, measure, i, 2, std::max(own, next))) return 0;
  return -1;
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
 *   3. Then, in an e-mail line, each letter cell (or a digit or capital
 *      beside a lower-case letter, not beside another digit) whose ink fits
 *      no one letter or digit well (kDoubtfulCell), else it and the cell
 *      after it together, is read as the two lower-case letters its ink fits
 *      best when cut at one column: each piece clearly (kClearPiece), the
 *      two kPairMargin better than the whole, and the run then splitting
 *      into known pieces (fewer than it did), the letters chosen among those
 *      within kPieceChoice of each piece's best. A split never keeps the
 *      letter read beside a new one (a sliver of stray ink). Web lines are
 *      left out: the strokes of a path's slashes fit l and i.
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
  // note 3
  for (int k = 0; ctx->fieldCode == kHintMail && k < static_cast<int>(ctx->path.count); ++k) {
    const int gained = ReadDoubtfulCells(ctx, measure, k);
    if (gained < 0) continue;
    ++changed;
    k += gained;
  }
  return changed;
}

}  // namespace engine
