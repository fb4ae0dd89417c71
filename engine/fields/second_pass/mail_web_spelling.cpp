// mail_web_spelling.cpp: cells of an e-mail or web address read as one of a
// list of spellings.
//
//   std::vector<std::string>  PinyinSpellings()
//   std::string               SpellingLetters()
//   SpellingRead              ReadCellsAsSpelling()

#include "engine/fields/second_pass/mail_web_spelling.h"

#include <algorithm>

#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/mail_cell_readings.h"
#include "engine/recognition/pinyin_readings.h"

namespace engine {

namespace {

// ---- The cells' readings ----

// Readings of a cell looked through, and how far behind a cell's first
// reading a letter may stand to be read there.
constexpr int kCellReadings = 12;
constexpr int kReadingMargin = 250;

void ReadCell(LineContext* ctx, int first, int last, CellReadings* out) {
  ReadColumns(ctx, first, last, kCellReadings, out);
}

// Whether reading c of a cell stands for letter (lower case): a capital is
// its small letter, and a capital I, a 1 and a 0 are drawn as l, l and o.
bool StandsFor(uint16_t c, char letter) {
  if (ToLowerLatin(c) == static_cast<uint16_t>(letter)) return true;
  return ((c == 'I' || c == '1') && letter == 'l') || (c == '0' && letter == 'o');
}

// How far behind the first reading the readings hold letter, or -1 when
// they do not within margin.
int LetterMargin(const CellReadings& r, char letter, int margin) {
  for (int k = 0; k < r.count; ++k) {
    const int behind = r.distances[k] - r.distances[0];
    if (behind > margin) break;
    if (StandsFor(r.codes[k], letter)) return behind;
  }
  return -1;
}

// The first digit the readings hold within the margin, or 0; *behind
// receives how far behind the first reading it stands.
uint16_t DigitReading(const CellReadings& r, int* behind) {
  for (int k = 0; k < r.count; ++k) {
    if (r.distances[k] - r.distances[0] > kReadingMargin) break;
    if (!IsDigit(r.codes[k])) continue;
    if (behind != nullptr) *behind = r.distances[k] - r.distances[0];
    return r.codes[k];
  }
  return 0;
}

// A run of an address's cells, with its readings.
struct Run {
  std::vector<int> items;               // path indices
  std::vector<CellReadings> single;     // readings of each cell
  std::vector<CellReadings> pair;       // readings of cells k and k + 1 as one
};

// ---- Aligning a run's cells to a spelling ----

constexpr int kNoWay = 1 << 28;
// An alignment's cost: its edits, each kEdit, and how far behind their
// first readings the cells' readings it took stand.
constexpr int kEdit = 10000;

enum class Step : uint8_t { kNone, kSame, kRead, kJoin, kLost };

struct Alignment {
  int cost = kNoWay;
  int end = 0;  // cells aligned to the letters; the rest are digits (or a word, left as read)
  std::vector<Step> steps;  // per letter
};

// Whether a letter is thin enough for a reading to lose it whole: an i or an
// l merged into its neighbour's cell, an r, t, f or j squeezed between two.
bool MayBeLost(char letter) {
  return letter == 'i' || letter == 'l' || letter == 'r' || letter == 't' || letter == 'f' || letter == 'j';
}

// The fewest cells of a word after a spelling (SpellingTail::kWord).
constexpr int kShortestWordAfter = 2;

// The cheapest alignment of the run's cells to letters, then digits when
// digits may follow or a word of two letters or more when one may: a cell
// read as the letter costs nothing, a cell whose readings hold it one, two
// cells read together as it one, and (when lostLetters) a thin letter no cell
// holds one, and the margin.
Alignment Align(LineContext* ctx, Run& run, const std::string& letters, bool digitsAfter, bool lostLetters,
                bool wordAfter) {
  const int n = static_cast<int>(run.items.size());
  const int L = static_cast<int>(letters.size());
  std::vector<int> cost((n + 1) * (L + 1), kNoWay);
  std::vector<Step> how((n + 1) * (L + 1), Step::kNone);
  auto at = [&](int c, int j) { return c * (L + 1) + j; };
  cost[at(0, 0)] = 0;
  for (int c = 0; c <= n; ++c) {
    for (int j = 0; j < L; ++j) {
      const int here = cost[at(c, j)];
      if (here >= kNoWay) continue;
      if (lostLetters && MayBeLost(letters[j]) && here + kEdit + kReadingMargin < cost[at(c, j + 1)]) {
        cost[at(c, j + 1)] = here + kEdit + kReadingMargin;
        how[at(c, j + 1)] = Step::kLost;
      }
      if (c == n) continue;
      const S_Character& ch = ctx->path.items[run.items[c]];
      const char want = letters[j];
      int step = kNoWay;
      Step kind = Step::kNone;
      if (ToLowerLatin(ch.code) == static_cast<uint16_t>(want)) {
        step = 0;
        kind = Step::kSame;
      } else {
        if (run.single[c].count < 0) ReadCell(ctx, ch.startColumn, ch.endColumn, &run.single[c]);
        const int behind = LetterMargin(run.single[c], want, kReadingMargin);
        if (behind >= 0) {
          step = kEdit + behind;
          kind = Step::kRead;
        }
      }
      if (here + step < cost[at(c + 1, j + 1)]) {
        cost[at(c + 1, j + 1)] = here + step;
        how[at(c + 1, j + 1)] = kind;
      }
      if (c + 1 < n) {
        const S_Character& next = ctx->path.items[run.items[c + 1]];
        if (run.pair[c].count < 0) ReadCell(ctx, ch.startColumn, next.endColumn, &run.pair[c]);
        if (LetterMargin(run.pair[c], want, 0) == 0 && here + kEdit < cost[at(c + 2, j + 1)]) {
          cost[at(c + 2, j + 1)] = here + kEdit;
          how[at(c + 2, j + 1)] = Step::kJoin;
        }
      }
    }
  }
  // The digits after the letters: a cell read as a digit costs nothing, a
  // letter whose readings hold a digit one ("wangwei8l" of "wangwei81").
  Alignment best;
  if (wordAfter) {
    // The word after keeps its reading: the letters take the cells before it.
    for (int m = n - kShortestWordAfter; m >= 1; --m) {
      bool letters = true;
      for (int k = m; k < n && letters; ++k) letters = IsLatinLetter(ctx->path.items[run.items[k]].code);
      if (letters && cost[at(m, L)] < best.cost) {
        best.cost = cost[at(m, L)];
        best.end = m;
      }
    }
  }
  int tailCost = 0;
  for (int m = n; m >= 1 && (digitsAfter || m == n) && !wordAfter; --m) {
    if (m < n) {
      const S_Character& ch = ctx->path.items[run.items[m]];
      if (!IsDigit(ch.code)) {
        if (run.single[m].count < 0) ReadCell(ctx, ch.startColumn, ch.endColumn, &run.single[m]);
        int behind = 0;
        if (!IsLatinLetter(ch.code) || DigitReading(run.single[m], &behind) == 0) break;
        tailCost += kEdit + behind;
      }
    }
    if (cost[at(m, L)] + tailCost < best.cost) {
      best.cost = cost[at(m, L)] + tailCost;
      best.end = m;
    }
  }
  if (best.cost >= kNoWay) return best;
  best.steps.assign(L, Step::kNone);
  for (int c = best.end, j = L; j > 0; --j) {
    best.steps[j - 1] = how[at(c, j)];
    c -= how[at(c, j)] == Step::kJoin ? 2 : (how[at(c, j)] == Step::kLost ? 0 : 1);
  }
  return best;
}

// Two spellings of other letters whose costs are as many edits and lie this
// close are as likely as each other.
constexpr int kRivalMargin = 50;

// The fewest letters of a spelling a word may follow: a name's whole pinyin
// ("changcheng" of "changchengtech"), not its initials, which a word's own first
// letters match too often.
constexpr int kShortestSpellingBeforeWord = 5;

// The edits a spelling of L letters may take.
int EditsAllowed(int L) { return L <= 4 ? 1 : (L <= 8 ? 2 : 3); }

// The spelling the run is read as (ReadCellsAsSpelling notes 2 and 3), or
// null; *alignment receives its alignment.
const std::string* ChooseSpelling(LineContext* ctx, Run& run, const std::vector<std::string>& spellings,
                                  bool digitsAfter, bool lostLetters, bool wordAfter, Alignment* alignment) {
  std::vector<std::pair<const std::string*, Alignment>> aligned;
  for (const std::string& s : spellings) {
    if (wordAfter && static_cast<int>(s.size()) < kShortestSpellingBeforeWord) continue;
    Alignment a = Align(ctx, run, s, digitsAfter, lostLetters, wordAfter);
    if (a.cost < kNoWay) aligned.emplace_back(&s, std::move(a));
  }
  const std::string* best = nullptr;
  *alignment = Alignment{};
  for (const auto& [s, a] : aligned) {
    if (a.cost < alignment->cost) {
      best = s;
      *alignment = a;
    }
  }
  const int cost = alignment->cost;
  if (best == nullptr || cost < kEdit) return nullptr;
  const int length = static_cast<int>(best->size());
  if (cost / kEdit > EditsAllowed(length) + (lostLetters && length <= 4 ? 1 : 0)) return nullptr;
  for (const auto& [s, a] : aligned) {
    if (*s != *best && a.cost / kEdit == cost / kEdit && a.cost <= cost + kRivalMargin) return nullptr;
  }
  return best;
}

// Writes the spelling into the run's cells (see Align); joined cells become
// one, and a lost letter a new item at the cell boundary where it was lost.
// Returns the number of path items removed (less those added).
int WriteSpelling(LineContext* ctx, const Run& run, const std::string& letters, const Alignment& a,
                  bool wordAfter) {
  std::vector<S_Character> items(ctx->path.items, ctx->path.items + ctx->path.count);
  std::vector<int> drop;
  std::vector<std::pair<int, S_Character>> added;  // before which path index
  const int cells = static_cast<int>(run.items.size());
  int c = 0;
  for (size_t j = 0; j < letters.size(); ++j) {
    if (a.steps[j] == Step::kLost) {
      const int before = c < cells ? run.items[c] : run.items[cells - 1] + 1;
      const S_Character& next = items[c < cells ? run.items[c] : run.items[cells - 1]];
      S_Character lost = next;
      lost.code = static_cast<uint16_t>(letters[j]);
      lost.startColumn = c < cells ? next.startColumn : next.endColumn;
      lost.endColumn = lost.startColumn;
      added.emplace_back(before, lost);
      continue;
    }
    S_Character& ch = items[run.items[c]];
    ch.code = static_cast<uint16_t>(letters[j]);
    if (a.steps[j] == Step::kJoin) {
      ch.endColumn = items[run.items[c + 1]].endColumn;
      drop.push_back(run.items[c + 1]);
      c += 2;
    } else {
      c += 1;
    }
  }
  for (int k = a.end; k < cells && !wordAfter; ++k) {
    S_Character& ch = items[run.items[k]];
    if (!IsDigit(ch.code)) ch.code = DigitReading(run.single[k], nullptr);
  }
  std::vector<S_Character> out;
  const int total = static_cast<int>(items.size());
  for (int i = 0; i <= total; ++i) {
    for (const auto& [before, ch] : added) {
      if (before == i) out.push_back(ch);
    }
    if (i == total || std::find(drop.begin(), drop.end(), i) != drop.end()) continue;
    out.push_back(items[i]);
  }
  ctx->path.count = 0;
  for (const S_Character& ch : out) ctx->path.push_back(ch);
  return static_cast<int>(drop.size()) - static_cast<int>(added.size());
}

}  // namespace

/*
 * PinyinSpellings
 * Notes:
 *   1. Each character by each of its readings (PinyinReadings), first
 *      readings first; a reading with the u with diaeresis ("lv") also
 *      written u ("lu"), as addresses write it both ways.
 */
std::vector<std::string> PinyinSpellings(const uint16_t* chars, int n, int max) {
  std::vector<std::string> out{""};
  for (int i = 0; i < n; ++i) {
    const char* found[kMaxPinyinReadings];
    const int count = PinyinReadings(chars[i], found, kMaxPinyinReadings);
    if (count == 0) return {};
    // The u with diaeresis ("lv") is also written u ("lu").
    std::vector<std::string> readings(found, found + count);
    for (int r = 0; r < count; ++r) {
      std::string u = found[r];
      std::replace(u.begin(), u.end(), 'v', 'u');
      if (std::find(readings.begin(), readings.end(), u) == readings.end()) readings.push_back(u);
    }
    std::vector<std::string> next;
    for (const std::string& prefix : out) {
      for (const std::string& reading : readings) {
        if (static_cast<int>(next.size()) < max) next.push_back(prefix.empty() ? reading : prefix + " " + reading);
      }
    }
    out.swap(next);
  }
  return out;
}

std::string SpellingLetters(const char* spelling, SpellingForm form) {
  std::string out;
  bool start = true;
  for (const char* p = spelling; *p != 0; ++p) {
    if (*p == ' ') {
      start = true;
      continue;
    }
    if (form == SpellingForm::kWhole || (form == SpellingForm::kInitials && start) ||
        (form == SpellingForm::kFirst && out.empty())) {
      out.push_back(*p);
    }
    start = false;
  }
  return out;
}

/*
 * ReadCellsAsSpelling
 * Notes:
 *   1. The run is aligned to each spelling, digits may follow when the
 *      caller allows ("wangwei88"): a cell read as the spelling's letter
 *      costs nothing, a cell whose classifier readings hold the letter
 *      within 250 of the first reading costs one edit (c/e, i/l/j, u/v, r/n
 *      are each other's second readings), two cells whose joined ink reads
 *      first as the letter one edit ("vv" of a w); a letter after the
 *      spelling read as a digit's look-alike whose readings hold the digit
 *      one edit. A letter no reading of the cell allows is no alignment:
 *      the spelling is never written over what the ink shows.
 *   2. The cheapest spelling is taken when it needs one edit or more and no
 *      more than its length allows (one up to four letters, two up to
 *      eight, three beyond).
 *   3. A spelling of other letters as many edits off whose readings stand
 *      within 50 of the cheapest's makes the run too doubtful to change.
 *   4. With lostLetters (a name, whose spellings are few and whose letters
 *      are set close) a thin letter no cell holds costs one edit and the
 *      whole margin: an i or an r the cuts merged into a neighbour
 *      ("Ruzhong" of "Ruizhong", "Eic" of "Eric"), and a spelling of up to
 *      four letters may take two edits ("Ila" of "Jia"). An e-mail
 *      address's letters are never lost so, its spellings being many.
 *   5. With wordAfter (a host label of a name run into a word: "changchengtech",
 *      "baichuanit") the spelling, of five letters or more, takes the run's
 *      first cells and a word of two letters or more after it keeps its
 *      reading; a run already opening with a spelling is left, as in note 2.
 */
SpellingRead ReadCellsAsSpelling(LineContext* ctx, const std::vector<int>& items,
                                 const std::vector<std::string>& spellings, bool digitsAfter, bool lostLetters,
                                 bool wordAfter) {
  SpellingRead out;
  if (ctx == nullptr || items.empty()) return out;
  Run run;
  run.items = items;
  run.single.assign(items.size(), CellReadings{});
  run.pair.assign(items.size(), CellReadings{});
  Alignment alignment;
  const std::string* spelling = ChooseSpelling(ctx, run, spellings, digitsAfter, lostLetters, wordAfter, &alignment);
  if (spelling == nullptr) return out;
  out.changed = true;
  out.removed = WriteSpelling(ctx, run, *spelling, alignment, wordAfter);
  return out;
}

}  // namespace engine
