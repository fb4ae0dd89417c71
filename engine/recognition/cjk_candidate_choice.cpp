// cjk_candidate_choice.cpp: the choice among a Chinese cell's candidates.
//
//   The stage
//     int   PreferLikelyCjkCandidates()
//     int   PreferLikelyCellCandidate()
//   Character tests
//     int   IsSimplifiedText()
//     int   IsSimplifiedOnlyChar()
//     int   IsRareCjkChar()
//
// The classifier ranks a cell's candidates by shape alone. Three confusions
// are common and cannot be settled by shape: a traditional form that looks
// like the simplified one (廈 for 厦), a rare variant that looks like a
// common character (眀 for 明), and two common characters of similar shape
// (固 for 团 in 集团). The block as a whole and the character model settle
// them.

#include "engine/recognition/cjk_candidate_choice.h"

#include "engine/core/text_vocabulary.h"
#include "engine/image/line_records.h"
#include "engine/recognition/ngram.h"
#include "engine/recognition/traditional_simplified.h"

namespace engine {

namespace {

constexpr float kUnknown = -99.0f;
constexpr float kRareChar = -6.0f;       // log10 frequency below which a reading is rare
constexpr float kFarMoreCommon = 3.0f;   // an alternative a thousand times as frequent
constexpr float kFarMoreLikely = 2.0f;   // a context score a hundred times as high
constexpr int kSureShape = 75;           // a confidence at which the shape decides alone
constexpr int kUnsureShape = 50;         // below it the context may decide
constexpr int kContextRun = 5;           // Chinese cells of a word read in context

bool ModelIsBound() { return BoundNgramModel.header != nullptr && BoundNgramModel.unigrams != nullptr; }

// The character model's log10 frequency of code, kUnknown when it is not known.
float CharLogFrequency(uint16_t code) {
  float logProb = 0.0f, backoff = 0.0f;
  const uint16_t codes[1] = {code};
  return NgramLookup(codes, 1, &logProb, &backoff) == 1 ? logProb : kUnknown;
}

// log10 P(b | a) under the back-off model; *seen is set when the pair itself
// is known.
float PairScore(uint16_t a, uint16_t b, bool* seen) {
  float logProb = 0.0f, backoff = 0.0f;
  const uint16_t pair[2] = {a, b};
  if (NgramLookup(pair, 2, &logProb, &backoff) == 1) {
    *seen = true;
    return logProb;
  }
  const uint16_t first[1] = {a};
  float unused = 0.0f;
  if (NgramLookup(first, 1, &unused, &backoff) != 1) backoff = 0.0f;
  return backoff + CharLogFrequency(b);
}

int CandidateCount(const CharCell& cell) { return cell.count < kCellCandidates ? cell.count : kCellCandidates; }

// A candidate worth taking instead of the reading: Chinese, not rare, and in
// a simplified block not traditional.
bool IsPlausibleAlternative(uint16_t code, bool simplifiedBlock) {
  if (!IsCjkOrAbove(code) || CharLogFrequency(code) < kRareChar) return false;
  return !simplifiedBlock || TraditionalToSimplified(code) == code;
}

// Rule 1: a traditional reading in a simplified block takes its simplified
// form when the classifier offers it. Returns 1 when the cell changed.
int PreferSimplifiedForm(CharCell& cell) {
  const uint16_t form = TraditionalToSimplified(cell.code[0]);
  if (form == cell.code[0]) return 0;
  for (int k = 1; k < CandidateCount(cell); ++k) {
    if (cell.code[k] == form) {
      PromoteCellCandidate(cell, k);
      return 1;
    }
  }
  return 0;
}

// Rule 2: a rare reading of an unsure shape gives way to the first plausible
// candidate far more common. Returns 1 when the cell changed.
int PreferCommonChar(CharCell& cell, bool simplifiedBlock) {
  if (cell.confidence >= kSureShape) return 0;
  const float own = CharLogFrequency(cell.code[0]);
  if (own >= kRareChar) return 0;
  for (int k = 1; k < CandidateCount(cell); ++k) {
    const uint16_t alt = cell.code[k];
    if (!IsPlausibleAlternative(alt, simplifiedBlock) || CharLogFrequency(alt) < own + kFarMoreCommon) continue;
    PromoteCellCandidate(cell, k);
    return 1;
  }
  return 0;
}

// The context score of code between the Chinese readings before and after
// (0 for none); *seen when a pair with a neighbour is known.
float ContextScore(uint16_t before, uint16_t code, uint16_t after, bool* seen) {
  float score = before != 0 ? PairScore(before, code, seen) : CharLogFrequency(code);
  if (after != 0) score += PairScore(code, after, seen);
  return score;
}

// The characters that follow a number in an address (916号, 23楼, 1306室).
bool IsNumberUnit(uint16_t code) {
  for (const char16_t* u = u"号楼室层栋座幢弄"; *u != 0; ++u) {
    if (static_cast<uint16_t>(*u) == code) return true;
  }
  return false;
}

// Rule 3: in a run of Chinese text, an unsure reading gives way to the
// plausible candidate that its neighbours make far more likely, when a pair
// with a neighbour is known to the model. A number unit right after a digit
// stays: the number is its context, which the model's pairs do not hold.
// Returns 1 when the cell changed.
int PreferLikelyInContext(CharCell* cells, int i, int first, int end, bool simplifiedBlock) {
  CharCell& cell = cells[i];
  if (cell.confidence >= kUnsureShape) return 0;
  if (i > first && IsDigit(cells[i - 1].code[0]) && IsNumberUnit(cell.code[0])) return 0;
  const uint16_t before = i > first && IsCjkOrAbove(cells[i - 1].code[0]) ? cells[i - 1].code[0] : 0;
  const uint16_t after = i + 1 < end && IsCjkOrAbove(cells[i + 1].code[0]) ? cells[i + 1].code[0] : 0;
  if (before == 0 && after == 0) return 0;
  bool unused = false;
  const float own = ContextScore(before, cell.code[0], after, &unused);
  int best = -1;
  float bestScore = own + kFarMoreLikely;
  for (int k = 1; k < CandidateCount(cell); ++k) {
    const uint16_t alt = cell.code[k];
    if (!IsPlausibleAlternative(alt, simplifiedBlock)) continue;
    bool seen = false;
    const float score = ContextScore(before, alt, after, &seen);
    if (seen && score >= bestScore) {
      best = k;
      bestScore = score;
    }
  }
  if (best < 0) return 0;
  PromoteCellCandidate(cell, best);
  return 1;
}

// +1 for a simplified-only character, -1 for a traditional form, else 0.
int ScriptMark(uint16_t c) {
  if (!IsCjkOrAbove(c)) return 0;
  if (TraditionalToSimplified(c) != c) return -1;
  return IsSimplifiedOnlyChar(c) == 1 ? 1 : 0;
}

}  // namespace

/*
 * PreferLikelyCellCandidate
 *   cell             a Chinese cell (others are left alone)
 *   simplifiedText   1 when the text around the cell is simplified
 * Returns 1 when the reading changed, 0 when not, -1 for a null cell.
 * Notes:
 *   1. Notes 1, 2 and 4 of PreferLikelyCjkCandidates, for a cell read on
 *      its own (a field line read again).
 */
int PreferLikelyCellCandidate(CharCell* cell, int simplifiedText) {
  if (cell == nullptr) return -1;
  if (!IsCjkOrAbove(cell->code[0])) return 0;
  const bool simplified = simplifiedText == 1;
  if (simplified && PreferSimplifiedForm(*cell) == 1) return 1;
  return ModelIsBound() ? PreferCommonChar(*cell, simplified) : 0;
}

/*
 * IsSimplifiedText
 *   codes, count   UTF-16 code units
 * Returns 1 or 0.
 */
int IsSimplifiedText(const uint16_t* codes, int count) {
  if (codes == nullptr) return 0;
  int balance = 0;
  for (int i = 0; i < count; ++i) balance += ScriptMark(codes[i]);
  return balance > 0 ? 1 : 0;
}

/*
 * IsSimplifiedOnlyChar
 *   code   a UTF-16 code unit
 * Returns 1 or 0.
 * Notes:
 *   1. Such a character never appears in traditional text, so one of them
 *      marks the text around it as simplified.
 */
int IsSimplifiedOnlyChar(uint16_t code) {
  if (!IsCjkOrAbove(code) || TraditionalToSimplified(code) != code) return 0;
  int count = 0;
  const TraditionalPair* table = TraditionalTable(&count);
  for (int i = 0; i < count; ++i) {
    if (table[i].simplified == code && table[i].traditional != code) return 1;
  }
  return 0;
}

int IsRareCjkChar(uint16_t code) { return ModelIsBound() && CharLogFrequency(code) < kRareChar ? 1 : 0; }

/*
 * PreferLikelyCjkCandidates
 *   context   the block part after the first pass (cells, cell count, the
 *             TextWords whose pieces hold the cells in order)
 * Returns the number of cells whose reading changed, or -1.
 * Notes:
 *   1. A block is simplified when its readings hold more simplified-only
 *      characters than traditional ones. There a traditional reading gives
 *      way to its simplified form, but only when the classifier offers that
 *      form too: a traditional reading whose simplified form looks different
 *      is what the ink shows and stays.
 *   2. A rare reading (one the character model does not know, or knows as
 *      rarer than one in a million) of a cell whose shape is not sure is far
 *      more often a misreading of a common character that looks alike: the
 *      first candidate that is not rare and at least a thousand times as
 *      frequent takes its place.
 *   3. In a word of five Chinese readings or more (a company or an address,
 *      not a name, whose characters follow no word list), an unsure reading
 *      gives way to the candidate that its two neighbours make a hundred
 *      times as likely, when the model knows a pair it forms with them; a
 *      number unit (号 楼 室) right after a digit is kept (耳科 outweighs
 *      号科 in the model, but not after 877).
 *   4. Without a bound model only note 1 applies. The confidence stays: it
 *      measures the shape, which is the same.
 */
int PreferLikelyCjkCandidates(RecognizerContext* context) {
  if (context == nullptr || context->cells == nullptr) return -1;
  CharCell* cells = context->cells;
  const int n = context->cellCount < kMaxCharCells ? context->cellCount : kMaxCharCells;
  int balance = 0;
  for (int i = 0; i < n; ++i) balance += ScriptMark(cells[i].code[0]);
  const bool simplifiedBlock = balance > 0;
  const bool model = ModelIsBound();
  int changed = 0;
  for (int i = 0; i < n; ++i) changed += PreferLikelyCellCandidate(&cells[i], simplifiedBlock ? 1 : 0);
  if (!model) return changed;
  const int lines = context->textLineCount < kTextLineSlots ? context->textLineCount : kTextLineSlots;
  int b = 0;
  for (int li = 0; li < lines; ++li) {
    const TextLine* line = context->textLines[li];
    if (line == nullptr) continue;
    const int words = line->wordCount < kWordsPerLine ? line->wordCount : kWordsPerLine;
    for (int g = 0; g < words; ++g) {
      const TextWord* word = line->words[g];
      if (word == nullptr) continue;
      int total = 0;
      const int pieces = word->pieceCount < kPiecesPerWord ? word->pieceCount : kPiecesPerWord;
      for (int a = 0; a < pieces; ++a) {
        if (word->pieces[a] != nullptr && word->pieces[a]->charCount > 0) total += word->pieces[a]->charCount;
      }
      const int first = b;
      const int end = b + total < n ? b + total : n;
      b += total;
      int chinese = 0;
      for (int i = first; i < end; ++i) chinese += IsCjkOrAbove(cells[i].code[0]) ? 1 : 0;
      if (chinese < kContextRun) continue;
      for (int i = first; i < end; ++i) {
        if (IsCjkOrAbove(cells[i].code[0])) changed += PreferLikelyInContext(cells, i, first, end, simplifiedBlock);
      }
    }
  }
  return changed;
}

}  // namespace engine
