// english_name_spelling.cpp: an English name line read by the pinyin of the
// Chinese name beside it.
//
//   int  MendEnglishNameFromPinyin()
//   int  MendNameFromCommonNames()

#include "engine/fields/second_pass/english_name_spelling.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/common_name_words.h"
#include "engine/fields/second_pass/english_given_names.h"
#include "engine/fields/second_pass/mail_web_spelling.h"
#include "engine/recognition/text_helpers.h"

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

// The line's runs between its blanks.
std::vector<NameRun> BlankSeparatedRuns(const LineContext* ctx) {
  std::vector<NameRun> runs;
  const int n = static_cast<int>(ctx->path.count);
  for (int k = 0; k < n;) {
    if (ctx->path.items[k].code == ' ') {
      ++k;
      continue;
    }
    const int start = k;
    while (k < n && ctx->path.items[k].code != ' ') ++k;
    runs.push_back({start, k});
  }
  return runs;
}

// Whether run is a word of a name: two or more items that are letters, the
// digits 0 and 1 (read for o and l), or inside it a mark a thin letter is
// misread as, or (with specks) a speck stop.
bool IsLetterWord(const LineContext* ctx, const NameRun& run, bool specks) {
  if (run.end - run.start < 2) return false;
  for (int j = run.start; j < run.end; ++j) {
    const uint16_t c = ctx->path.items[j].code;
    const bool inside = j > run.start && j + 1 < run.end;
    if (!IsLatinLetter(c) && c != '0' && c != '1' && !(specks && IsSpeckStop(ctx, run.start, run.end, j)) &&
        !(inside && IsThinLetterMark(c))) {
      return false;
    }
  }
  return true;
}

// The line's words when it has a name's shape: two or three runs, each a
// word of a name (IsLetterWord, speck stops allowed). Empty otherwise.
std::vector<NameRun> NameShapedRuns(const LineContext* ctx) {
  std::vector<NameRun> runs = BlankSeparatedRuns(ctx);
  for (const NameRun& run : runs) {
    if (!IsLetterWord(ctx, run, true)) return {};
  }
  if (runs.size() < 2 || runs.size() > 3) return {};
  return runs;
}

// The letters of run, lower case (speck stops left out).
std::string RunLetters(const LineContext* ctx, const NameRun& run) {
  std::string letters;
  for (int k = run.start; k < run.end; ++k) {
    const uint16_t c = ctx->path.items[k].code;
    if (c != '.') letters.push_back(static_cast<char>(IsLatinLetter(c) ? ToLowerLatin(c) : c));
  }
  return letters;
}

// Whether the letters of run (speck stops left out) spell one of spellings,
// case aside.
bool SpellsOneOf(const LineContext* ctx, const NameRun& run, const std::vector<std::string>& spellings) {
  const std::string letters = RunLetters(ctx, run);
  return std::find(spellings.begin(), spellings.end(), letters) != spellings.end();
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

// Puts the path back as it was (items).
void RestorePath(LineContext* ctx, const std::vector<S_Character>& items) {
  ctx->path.count = 0;
  for (const S_Character& ch : items) ctx->path.push_back(ch);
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

// Whether run is a name's initial: a capital, a stop after it or not ("A.").
bool IsInitial(const LineContext* ctx, const NameRun& run) {
  const int length = run.end - run.start;
  if (length < 1 || length > 2 || !IsUpperLatin(ctx->path.items[run.start].code)) return false;
  return length == 1 || ctx->path.items[run.start + 1].code == '.';
}

// The fewest and most words of a Latin name line ("Peter A. Whitfield",
// "Nguyen Thi Thu Ha").
constexpr size_t kFewestNameWords = 2;
constexpr size_t kMostNameWords = 4;

// The line's words when it has a Latin name's shape: two to four runs, each
// an initial or a word of a name (IsLetterWord, no speck stop), one word at
// least. Empty otherwise.
std::vector<NameRun> LatinNameRuns(const LineContext* ctx) {
  std::vector<NameRun> runs = BlankSeparatedRuns(ctx);
  bool word = false;
  for (const NameRun& run : runs) {
    if (IsInitial(ctx, run)) continue;
    if (!IsLetterWord(ctx, run, false)) return {};
    word = true;
  }
  if (!word || runs.size() < kFewestNameWords || runs.size() > kMostNameWords) return {};
  return runs;
}

// The fewest other words in capitals that show a name set in capitals: one
// alone may be the family name set so before a capitalised given name
// ("SAKAMOTO Junichi").
constexpr int kCapitalWordsOfCapitalName = 2;

// Whether word r of a name line's runs is set in capitals: more of its
// letters capitals than small, or two other words or more in capitals
// ("Bul BAO THU", its U and I read small).
bool SetInCapitals(const LineContext* ctx, const std::vector<NameRun>& runs, size_t r) {
  int capitals = 0, small = 0;
  for (int k = runs[r].start; k < runs[r].end; ++k) {
    capitals += IsUpperLatin(ctx->path.items[k].code) ? 1 : 0;
    small += IsLowerLatin(ctx->path.items[k].code) ? 1 : 0;
  }
  int capitalWords = 0;
  for (size_t o = 0; o < runs.size(); ++o) {
    if (o != r && !IsInitial(ctx, runs[o]) && InCapitals(ctx, runs[o])) ++capitalWords;
  }
  return capitals > small || capitalWords >= kCapitalWordsOfCapitalName;
}

// Whether a name word was read as another no further from its letters than
// the spelling's edits allow: a cell pair joined as one letter counts two
// ("Ok" read as an m), so that a short word is never read as a name it
// shares barely a letter with.
bool NearEnough(const std::string& read, const std::string& name) {
  EditDistanceResult d{};
  EditDistance(reinterpret_cast<const uint8_t*>(read.data()), static_cast<int>(read.size()),
               reinterpret_cast<const uint8_t*>(name.data()), static_cast<int>(name.size()), &d);
  const int L = static_cast<int>(name.size());
  // a name of two letters keeps one edit: two would reach it from almost any
  // short word ("Jun" as "An", its "Ju" read together as an A)
  const int allowed = (L <= 4 ? 1 : (L <= 8 ? 2 : 3)) + (L >= 3 && L <= 4 ? 1 : 0);
  return d.distance <= allowed;
}

// Removes the blank between the runs r and r + 1 of a name line when the
// second opens with a small letter and the two spell a common name word
// together ("Yam amoto"): a name word opens with a capital, so the cut
// between the letters was a wide gap inside one word. Returns whether it did.
bool JoinSplitNameWord(LineContext* ctx, const std::vector<NameRun>& runs, size_t r) {
  const NameRun& first = runs[r];
  const NameRun& second = runs[r + 1];
  if (IsInitial(ctx, first) || !IsLowerLatin(ctx->path.items[second.start].code)) return false;
  const std::string letters = RunLetters(ctx, first) + RunLetters(ctx, second);
  const std::vector<std::string>& names = CommonNameWords();
  if (std::find(names.begin(), names.end(), letters) == names.end()) return false;
  int out = first.end;
  for (int k = first.end; k < static_cast<int>(ctx->path.count); ++k) {
    if (k < second.start) continue;  // the blanks between
    ctx->path.items[out++] = ctx->path.items[k];
  }
  ctx->path.count = static_cast<uint64_t>(out);
  return true;
}

// Reads as blanks the stops between a small letter and a capital
// ("Michaef.Reed"): the gap between two name words read as a speck. An
// initial's stop follows a capital and stays. Returns how many.
int StopsBetweenWordsAsBlanks(LineContext* ctx) {
  int read = 0;
  for (uint64_t k = 1; k + 1 < ctx->path.count; ++k) {
    S_Character& ch = ctx->path.items[k];
    if (ch.code == '.' && IsLowerLatin(ctx->path.items[k - 1].code) && IsUpperLatin(ctx->path.items[k + 1].code)) {
      ch.code = ' ';
      ++read;
    }
  }
  return read;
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
    RestorePath(ctx, before);
  } else if (blank > 0) {
    ++changed;
  }
  return changed;
}

/*
 * MendNameFromCommonNames
 *   ctx    a decoded line of the second reading
 *   words  the card holder's name words, or null
 * Returns the number of words changed.
 * Notes:
 *   1. A card with a Chinese name has its Latin name read by the name's
 *      pinyin (MendEnglishNameFromPinyin); this reads the others.
 *   2. A word already spelling a common name word stays; any other is read
 *      as the likeliest common name word its cells' readings hold, a few
 *      look-alike letters off ("Michaef", "Shirnizu": an f and an l, an rn
 *      and an m are each other's readings; "Wllitfield": two cells read
 *      together as an h), only when no other name word is as near
 *      (ReadCellsAsSpelling notes 2 and 3). A rarer name the list lacks
 *      is left as read unless its cells read as a listed one. The name
 *      word taken is no further from the word's letters than the edits
 *      allow, two cells read together counting two: a short word is not
 *      read as a name it shares one letter with ("Oka" as "Mai"). No thin
 *      letter is taken as lost (ReadCellsAsSpelling note 4): the list's
 *      spellings are many, and a rarer name a thin letter short of a
 *      listed one ("Daki" of "Daiki") is a name of its own.
 *   3. The mended word is made sure as MendEnglishNameFromPinyin makes a
 *      pinyin word (its note 5), in capitals when most of its letters were
 *      or two other words are ("Bul BAO THU").
 *   4. First, a word opening with a small letter that spells a common name
 *      word with the word before it was cut from it at a wide gap between
 *      two letters ("Yam amoto"): the blank between them is removed.
 *   5. Before all, a stop between a small letter and a capital is the gap
 *      between two words read as a speck ("Michaef.Reed"): it is read as a
 *      blank when the line then has a name's shape.
 */
int MendNameFromCommonNames(LineContext* ctx, const CardNameWords* words) {
  if (ctx == nullptr || ctx->isCjk || ctx->lineImage.empty()) return 0;
  if (words != nullptr && words->chineseCount >= 2) return 0;  // note 1
  const std::vector<S_Character> decoded(ctx->path.items, ctx->path.items + ctx->path.count);
  int changed = StopsBetweenWordsAsBlanks(ctx);  // note 5
  if (changed > 0 && LatinNameRuns(ctx).empty()) {
    RestorePath(ctx, decoded);
    return 0;
  }
  for (size_t r = 0; r + 1 < LatinNameRuns(ctx).size(); ++r) {  // note 4
    if (JoinSplitNameWord(ctx, LatinNameRuns(ctx), r)) ++changed;
  }
  const size_t runCount = LatinNameRuns(ctx).size();
  for (size_t r = 0; r < runCount; ++r) {
    const NameRun run = LatinNameRuns(ctx)[r];  // again: a change before moves the items
    if (IsInitial(ctx, run) || SpellsOneOf(ctx, run, CommonNameWords())) continue;
    const bool capitals = SetInCapitals(ctx, LatinNameRuns(ctx), r);
    const std::string read = RunLetters(ctx, run);
    const std::vector<S_Character> before(ctx->path.items, ctx->path.items + ctx->path.count);
    if (!ReadCellsAsSpelling(ctx, RunCells(ctx, run), CommonNameWords(), false, false).changed) continue;
    const NameRun mended = LatinNameRuns(ctx)[r];
    if (!NearEnough(read, RunLetters(ctx, mended))) {  // note 2
      RestorePath(ctx, before);
      continue;
    }
    ++changed;
    WriteNameWordCase(ctx, mended, capitals);
  }
  return changed;
}

}  // namespace engine
