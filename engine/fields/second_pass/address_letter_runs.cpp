// Letters of e-mail and web addresses chosen by what addresses are made of.
//
//   Piece splitting
//     int KnownPieceCount()
//   Address letters
//     int ChooseKnownLetterRuns()
//
// The user parts and host names on cards are pinyin syllables (names, company
// words) and English words joined directly: "linlei", "zhengtaiconsult". The
// word lists know the pieces, not the joined run, so a run is checked by
// splitting it into the fewest known pieces. Thin letters (l, f, t, i) often
// read almost level with each other; when the read run splits into nothing
// and a choice of near-level candidates splits fully, that choice is the
// better reading. A clearly read letter is never overruled.

#include "engine/fields/second_pass/address_letter_runs.h"

#include <algorithm>
#include <vector>

#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/glyph_cuts.h"
#include "engine/fields/second_pass/segment_costs.h"
#include "engine/recognition/feature_classifier.h"
#include "engine/recognition/lexicon.h"

namespace engine {

namespace {

constexpr int kMaxRunLetters = 40;
constexpr int kMaxPieceLetters = 19;
constexpr int kCharsetLatinDigitsPunct = 28;
constexpr int kMaxAlternates = 3;      // per cell
constexpr int kMaxOpenCells = 8;       // cells with alternates per run
constexpr int kMaxChangedLetters = 3;  // per run

// Close lower-case candidates of one path cell (distance rise each).
struct CellChoices {
  int position;
  uint16_t codes[kMaxAlternates];
  int rise[kMaxAlternates];
  int count;
};


// Reads cell [a, e] as the decoders do and fills the close alternates of
// code. Returns false when the cell gives none.
bool ReadCell(LineContext* ctx, const S_Character& ch, CellChoices* out) {
  out->count = 0;
  CandidateList& list = ctx->candidates;
  const int a = ch.startColumn, e = ch.endColumn;
  if (a < 0 || e < a || e >= ctx->cols) return false;
  if (CheckSegmentAgainstLine(ctx, a, e) == 1) return false;
  SetClassifierCharset(ctx->classifier, kCharsetLatinDigitsPunct);
  CopyColumnStrip(ctx, a, e);
  TrimEdgeOverhang(ctx, a);
  if (ctx->stripWidth <= 0) return false;
  LineClassifyFn fn = ctx->classify != nullptr ? ctx->classify : ClassifyCharImage;
  int n = fn(ctx->classifier, ctx->workImage.data(), ctx->rows, ctx->stripWidth, list.codes, list.distances, 30);
  list.count = std::clamp(n, 0, 30);
  if (list.count == 0) return false;
  for (int k = 0; k < list.count; ++k) CharPositionCost(ctx, k);
  const float ratio = static_cast<float>(list.box.width) / static_cast<float>(std::max(list.box.height, 1));
  ShapeRatioRescore(list.codes, list.distances, list.count, ratio);
  FieldRescore(ctx->fieldCode, list.codes, list.count, list.distances);
  if (list.count > 1) SortScoresWithLabels(list.distances, list.codes, 0, list.count - 1);
  // a bare stem keeps the decoders' judgement of its shape (crossbar, height,
  // dot): an l standing above the small letters is no close i
  if ((ch.code == 'l' || ch.code == 'i') && list.count > 1 && StemShapeRescore(ctx, a, e, list.codes, list.distances, list.count) == 1) {
    SortScoresWithLabels(list.distances, list.codes, 0, list.count - 1);
  }
  int own = -1;
  for (int k = 0; k < list.count; ++k) {
    if (list.codes[k] == ch.code) {
      own = list.distances[k];
      break;
    }
  }
  if (own < 0) return false;
  for (int k = 0; k < list.count && out->count < kMaxAlternates; ++k) {
    const uint16_t c = list.codes[k];
    const int rise = list.distances[k] - own;
    if (rise > kCloseLetterMargin) break;
    if (!IsLowerLatin(c) || c == ch.code) continue;
    bool seen = false;
    for (int j = 0; j < out->count; ++j) seen = seen || out->codes[j] == c;
    if (seen) continue;
    out->codes[out->count] = c;
    out->rise[out->count] = rise;
    ++out->count;
  }
  return out->count > 0;
}

struct Best {
  int limit = 0;  // pieces of the read run (0: it does not split)
  int cost = 0;
  int pieces = 0;
  bool found = false;
  std::vector<uint16_t> letters;
};

// Tries every choice of at most kMaxChangedLetters alternates over the open
// cells from index i on.
void Search(const Lexicon* lexicon, std::vector<uint16_t>& letters, const std::vector<CellChoices>& cells,
            size_t i, int changed, int cost, Best* best) {
  if (i == cells.size()) {
    if (changed == 0) return;
    const int pieces = KnownPieceCount(lexicon, letters.data(), static_cast<int>(letters.size()));
    if (pieces == 0 || (best->limit > 0 && pieces >= best->limit)) return;
    if (!best->found || pieces < best->pieces || (pieces == best->pieces && cost < best->cost)) {
      best->found = true;
      best->cost = cost;
      best->pieces = pieces;
      best->letters = letters;
    }
    return;
  }
  Search(lexicon, letters, cells, i + 1, changed, cost, best);
  if (changed >= kMaxChangedLetters) return;
  const CellChoices& c = cells[i];
  const uint16_t keep = letters[static_cast<size_t>(c.position)];
  for (int k = 0; k < c.count; ++k) {
    letters[static_cast<size_t>(c.position)] = c.codes[k];
    Search(lexicon, letters, cells, i + 1, changed + 1, cost + c.rise[k], best);
  }
  letters[static_cast<size_t>(c.position)] = keep;
}

// A '1' or '0' between two lower-case letters of the path: a thin or round
// letter read as a digit ("yu1ining"), looked at as part of the run.
bool LetterLikeDigitAt(const LineContext* ctx, int i) {
  const int n = static_cast<int>(ctx->path.count);
  const uint16_t c = ctx->path.items[i].code;
  if ((c != '1' && c != '0') || i == 0 || i + 1 >= n) return false;
  return IsLowerLatin(ctx->path.items[i - 1].code) && IsLowerLatin(ctx->path.items[i + 1].code);
}

// Re-picks the run path[first .. end); returns the letters changed.
int ChooseRun(LineContext* ctx, int first, int end) {
  const Lexicon* lexicon = ctx->latinLexicon;
  std::vector<uint16_t> letters;
  for (int i = first; i < end; ++i) letters.push_back(ctx->path.items[i].code);
  const int n = end - first;
  if (n < 3 || n > kMaxRunLetters) return 0;
  const int readPieces = KnownPieceCount(lexicon, letters.data(), n);
  std::vector<CellChoices> cells;
  for (int i = first; i < end && static_cast<int>(cells.size()) < kMaxOpenCells; ++i) {
    CellChoices c{};
    if (ReadCell(ctx, ctx->path.items[i], &c)) {
      c.position = i - first;
      cells.push_back(c);
    }
  }
  if (cells.empty()) return 0;
  Best best;
  best.limit = readPieces;
  Search(lexicon, letters, cells, 0, 0, 0, &best);
  if (!best.found) return 0;
  int changed = 0;
  for (int i = 0; i < n; ++i) {
    S_Character& ch = ctx->path.items[first + i];
    if (ch.code != best.letters[static_cast<size_t>(i)]) {
      ch.code = best.letters[static_cast<size_t>(i)];
      ++changed;
    }
  }
  return changed;
}

// An upper-case I beside a lower-case letter of an address: the same bare
// stem as an l (and as an i without its dot). Addresses are written in lower
// case, so the stem's height over the small letters and a dot over it pick
// l or i. Returns true when the cell was re-read.
bool ReadCapitalStem(LineContext* ctx, int i) {
  S_Character& ch = ctx->path.items[i];
  const int n = static_cast<int>(ctx->path.count);
  if (ch.code != 'I') return false;
  const bool lowerBeside = (i > 0 && IsLowerLatin(ctx->path.items[i - 1].code)) ||
                           (i + 1 < n && IsLowerLatin(ctx->path.items[i + 1].code));
  if (!lowerBeside || ch.startColumn < 0 || ch.endColumn < ch.startColumn) return false;
  uint16_t codes[2] = {'l', 'i'};
  int32_t distances[2] = {0, 0};
  if (StemShapeRescore(ctx, ch.startColumn, ch.endColumn, codes, distances, 2) != 1) return false;
  ch.code = distances[0] <= distances[1] ? codes[0] : codes[1];
  return true;
}

}  // namespace

/*
 * KnownPieceCount
 *   lexicon          the Latin word list (upper-case words)
 *   letters, length  the run
 * Returns the fewest known pieces, or 0.
 * Notes:
 *   1. Pieces of one letter are not taken: almost any run would split.
 *   2. Fewest pieces is the longest-known-pieces reading: "consult" counts
 *      as one piece, not "con" + "sult".
 */
int KnownPieceCount(const Lexicon* lexicon, const uint16_t* letters, int length) {
  if (lexicon == nullptr || letters == nullptr || length < 2 || length > kMaxRunLetters) return 0;
  constexpr int kNone = 1000;
  int fewest[kMaxRunLetters + 1];
  fewest[0] = 0;
  for (int e = 1; e <= length; ++e) {
    fewest[e] = kNone;
    for (int s = std::max(0, e - kMaxPieceLetters); s <= e - 2; ++s) {
      if (fewest[s] == kNone || fewest[s] + 1 >= fewest[e]) continue;
      TinyString piece;
      for (int i = s; i < e; ++i) piece.push_back(ToLowerLatin(letters[i]));
      if (LexiconContainsUpper(*lexicon, piece) > 0) fewest[e] = fewest[s] + 1;
    }
  }
  return fewest[length] == kNone ? 0 : fewest[length];
}

/*
 * ChooseKnownLetterRuns
 *   ctx   the line after decoding (path, cuts, field code, word list)
 * Returns the letters changed, or -1 for a null context.
 * Notes:
 *   1. Only runs of lower-case letters between marks, digits or blanks are
 *      looked at (a '1' or '0' between two of their letters belongs to the
 *      run). A run that already splits into known pieces changes only for
 *      a choice that splits into fewer ("consuft" reads zheng+tai+con+su+
 *      ft, "consult" zheng+tai+consult).
 *   2. Every cell of the run is classified again as the decoders read it, so
 *      the distances compared are the decoders' own; a cell kept from the
 *      first pass is read again too (the first pass confuses the same thin
 *      letters).
 *   3. Among the choices that split, the fewest pieces win (the longest
 *      known pieces: "medical", not "medic" + "at"), then the smallest total
 *      distance rise.
 *   4. Before the runs, an upper-case I beside a lower-case letter is read
 *      as l or i by its stem's height and dot (lower-casing the address
 *      would otherwise turn every I into an i: "lbai" read "ibai"), and a
 *      cell read l or i keeps that judgement when it is read again.
 */
int ChooseKnownLetterRuns(LineContext* ctx) {
  if (ctx == nullptr) return -1;
  if ((ctx->fieldCode != kHintMail && ctx->fieldCode != kHintWeb) || ctx->latinLexicon == nullptr || ctx->isCjk) {
    return 0;
  }
  const int saved = ctx->classifier != nullptr ? ctx->classifier->charset : 0;
  const int n = static_cast<int>(ctx->path.count);
  int changed = 0;
  for (int k = 0; k < n; ++k) changed += ReadCapitalStem(ctx, k) ? 1 : 0;
  int i = 0;
  while (i < n) {
    if (!IsLowerLatin(ctx->path.items[i].code)) {
      ++i;
      continue;
    }
    int e = i;
    while (e < n && (IsLowerLatin(ctx->path.items[e].code) || LetterLikeDigitAt(ctx, e))) ++e;
    changed += ChooseRun(ctx, i, e);
    i = e;
  }
  if (ctx->classifier != nullptr) ctx->classifier->charset = saved;
  return changed;
}

}  // namespace engine
