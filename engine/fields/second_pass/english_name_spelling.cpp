// english_name_spelling.cpp: an English name line read by the pinyin of the
// Chinese name beside it.
//
//   int  MendEnglishNameFromPinyin()

#include "engine/fields/second_pass/english_name_spelling.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/english_given_names.h"
#include "engine/fields/second_pass/mail_web_spelling.h"

namespace engine {

namespace {

// The distance a cell of a word spelling the holder's pinyin is given: the
// Chinese name vouches for its letters as surely as a clean glyph.
constexpr int kVouchedDistance = 0;

// A word of the line: path items [start, end), blanks outside it.
struct NameRun {
  int start;
  int end;
};

// Whether item k of a run [start, end) is a stop between two letters: a
// speck the reading took for a mark ("Xu.e").
bool IsSpeckStop(const LineContext* ctx, int start, int end, int k) {
  return ctx->path.items[k].code == '.' && k > start && k + 1 < end &&
         IsLatinLetter(ctx->path.items[k - 1].code) && IsLatinLetter(ctx->path.items[k + 1].code);
}

// Whether c is a mark a thin letter is misread as ("Ru)zhong", "T|na").
bool IsThinLetterMark(uint16_t c) {
  return c == ')' || c == '(' || c == '|' || c == '!' || c == ']' || c == '[';
}

// The line's words when it has a name's shape: two or three runs, each of two
// or more items that are letters, the digits 0 and 1 (read for o and l), or
// inside it a speck stop or a mark a thin letter is misread as. Empty otherwise.
std::vector<NameRun> NameShapedRuns(const LineContext* ctx) {
  std::vector<NameRun> runs;
  const int n = static_cast<int>(ctx->path.count);
  for (int k = 0; k < n;) {
    if (ctx->path.items[k].code == ' ') {
      ++k;
      continue;
    }
    const int start = k;
    while (k < n && ctx->path.items[k].code != ' ') ++k;
    if (k - start < 2) return {};
    for (int j = start; j < k; ++j) {
      const uint16_t c = ctx->path.items[j].code;
      const bool inside = j > start && j + 1 < k;
      if (!IsLatinLetter(c) && c != '0' && c != '1' && !IsSpeckStop(ctx, start, k, j) &&
          !(inside && IsThinLetterMark(c))) {
        return {};
      }
    }
    runs.push_back({start, k});
  }
  if (runs.size() < 2 || runs.size() > 3) return {};
  return runs;
}

// Whether the letters of run (speck stops left out) spell one of spellings,
// case aside.
bool SpellsOneOf(const LineContext* ctx, const NameRun& run, const std::vector<std::string>& spellings) {
  std::string letters;
  for (int k = run.start; k < run.end; ++k) {
    const uint16_t c = ctx->path.items[k].code;
    if (c != '.') letters.push_back(static_cast<char>(IsLatinLetter(c) ? ToLowerLatin(c) : c));
  }
  for (const std::string& s : spellings) {
    if (s == letters) return true;
  }
  return false;
}

// Removes the speck stops of run from the path; returns how many.
int DropSpeckStops(LineContext* ctx, const NameRun& run) {
  const int n = static_cast<int>(ctx->path.count);
  int out = 0, dropped = 0;
  for (int k = 0; k < n; ++k) {
    if (k >= run.start && k < run.end && IsSpeckStop(ctx, run.start, run.end, k)) {
      ++dropped;
      continue;
    }
    ctx->path.items[out++] = ctx->path.items[k];
  }
  ctx->path.count = static_cast<uint64_t>(out);
  return dropped;
}

// Where a line of one word (blanks at its ends aside) lost the blank between
// a name's two words ("HeJingyao"): the one capital that follows a small
// letter. -1 when there is no such capital, or more than one.
int LostBlankAt(const LineContext* ctx) {
  const int n = static_cast<int>(ctx->path.count);
  int first = 0, end = n;
  while (first < end && ctx->path.items[first].code == ' ') ++first;
  while (end > first && ctx->path.items[end - 1].code == ' ') --end;
  int at = -1;
  for (int k = first + 1; k < end; ++k) {
    const uint16_t c = ctx->path.items[k].code;
    if (c == ' ') return -1;
    if (!IsUpperLatin(c) || !IsLowerLatin(ctx->path.items[k - 1].code)) continue;
    if (at >= 0) return -1;
    at = k;
  }
  return at;
}

// Puts a blank before path item k, between its neighbours' columns.
void InsertBlank(LineContext* ctx, int k) {
  S_Character blank{};
  blank.code = ' ';
  blank.startColumn = ctx->path.items[k - 1].endColumn + 1;
  blank.endColumn = std::max(blank.startColumn, ctx->path.items[k].startColumn);
  blank.score = ctx->path.items[k].score;
  std::vector<S_Character> items(ctx->path.items, ctx->path.items + ctx->path.count);
  items.insert(items.begin() + k, blank);
  ctx->path.count = 0;
  for (const S_Character& ch : items) ctx->path.push_back(ch);
}

// Run's letters capitalised as a name word (capitals stays all capitals,
// else the first letter alone) and made sure (note 5).
void WriteNameWordCase(LineContext* ctx, const NameRun& run, bool capitals) {
  for (int k = run.start; k < run.end; ++k) {
    const uint16_t c = ctx->path.items[k].code;
    const bool upper = capitals || k == run.start;
    ctx->path.items[k].code = upper ? ToUpperLatin(c) : ToLowerLatin(c);
    ctx->path.items[k].score = kVouchedDistance;
  }
}

// Whether run holds no small letter.
bool InCapitals(const LineContext* ctx, const NameRun& run) {
  bool capitals = true;
  for (int k = run.start; k < run.end; ++k) capitals = capitals && !IsLowerLatin(ctx->path.items[k].code);
  return capitals;
}

// The items of run that are no speck stop.
std::vector<int> RunCells(const LineContext* ctx, const NameRun& run) {
  std::vector<int> items;
  for (int k = run.start; k < run.end; ++k) {
    if (ctx->path.items[k].code != '.') items.push_back(k);
  }
  return items;
}

}  // namespace

/*
 * MendEnglishNameFromPinyin
 *   ctx    a decoded line of the second reading
 *   words  the card holder's name words (may be null: nothing is done)
 * Returns the number of words changed.
 * Notes:
 *   1. Only a line of a name's shape is read (two or three words of
 *      letters): a title, a company or an address line holds marks, digits
 *      or more words, and their words are no pinyin of the holder's name.
 *      A bracket, a bar or a '!' inside a word is a thin letter misread
 *      ("Ru)zhong") and is read with the word's cells.
 *   2. Each word is read as the surname's or the given name's pinyin whole
 *      (every reading of each character: 曾 ceng and zeng) by
 *      ReadCellsAsSpelling: a letter is written only where the cell's
 *      classifier readings hold it, or two cells' joined ink reads first as
 *      it ("fl" of an n), or a thin letter was lost whole ("Ruzhong"),
 *      within the edits the spelling's length allows. An
 *      English given name ("Jenny") is no pinyin of the given name and stays.
 *   3. A name word opens with a capital: a word set in capitals stays so,
 *      any other is written with its first letter a capital ("jiarang" of
 *      "Jiafang" lost its capital too).
 *   4. A stop read between two letters of a word is a speck: it is dropped
 *      when the word without it spells a pinyin or is read as one.
 *   5. A word that spells the pinyin is sure of its letters: its cells take
 *      a clean glyph's distance, so that a line of hard-to-read letters
 *      (a serif face's "Jingyao") is not refused as too uncertain when the
 *      Chinese name vouches for them.
 *   6. A line of one word with one capital after a small letter lost the
 *      blank before that capital ("HeJingyao", "YaoJieyang"): the blank is
 *      put back, and kept when a word then spells the pinyin.
 *   7. Of two words the second spelling the surname's pinyin, the first is
 *      an English given name ("Steven Wei") or the given name's pinyin: one
 *      that is neither is read as a common English given name
 *      (EnglishGivenNames) the same way, and made sure when it spells one.
 */
int MendEnglishNameFromPinyin(LineContext* ctx, const CardNameWords* words) {
  if (ctx == nullptr || words == nullptr || ctx->isCjk || ctx->lineImage.empty()) return 0;
  if (words->chineseCount < 2) return 0;
  std::vector<std::string> spellings;
  for (int w = 0; w < words->chineseCount; ++w) {
    for (int k = 0; k < words->spellingCount[w]; ++k) {
      spellings.push_back(SpellingLetters(words->spellings[w][k], SpellingForm::kWhole));
    }
  }
  const std::vector<S_Character> before(ctx->path.items, ctx->path.items + ctx->path.count);
  const int blank = LostBlankAt(ctx);  // note 6
  if (blank > 0) InsertBlank(ctx, blank);
  const size_t runCount = NameShapedRuns(ctx).size();
  int changed = 0, spelt = 0;
  bool pinyin[3] = {};  // the runs that spell the pinyin
  for (size_t r = 0; r < runCount; ++r) {
    NameRun run = NameShapedRuns(ctx)[r];  // again: a change before moves the items
    const bool capitals = InCapitals(ctx, run);
    const std::vector<int> items = RunCells(ctx, run);
    bool spells = SpellsOneOf(ctx, run, spellings);
    int removed = 0;
    if (!spells) {
      const SpellingRead read = ReadCellsAsSpelling(ctx, items, spellings, false, true);
      spells = read.changed;
      removed = read.removed;
      if (spells) ++changed;
    }
    if (!spells) continue;
    ++spelt;
    pinyin[r] = true;
    run.end -= removed;
    const int dropped = DropSpeckStops(ctx, run);
    if (dropped > 0 && removed == 0) ++changed;
    run.end -= dropped;
    WriteNameWordCase(ctx, run, capitals);
  }
  if (runCount == 2 && !pinyin[0] && pinyin[1]) {  // note 7
    const NameRun run = NameShapedRuns(ctx)[0];
    const bool capitals = InCapitals(ctx, run);
    bool given = SpellsOneOf(ctx, run, EnglishGivenNames());
    if (!given && ReadCellsAsSpelling(ctx, RunCells(ctx, run), EnglishGivenNames(), false, true).changed) {
      given = true;
      ++changed;
    }
    if (given) WriteNameWordCase(ctx, NameShapedRuns(ctx)[0], capitals);
  }
  if (blank > 0 && spelt == 0) {
    ctx->path.count = 0;
    for (const S_Character& ch : before) ctx->path.push_back(ch);
  } else if (blank > 0) {
    ++changed;
  }
  return changed;
}

}  // namespace engine
