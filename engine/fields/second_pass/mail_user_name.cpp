// mail_user_name.cpp: the user part of an e-mail address spelt from the card
// holder's name.
//
//   void  CardNameWordsOf()
//   int   MendMailUserFromName()

#include "engine/fields/second_pass/mail_user_name.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/field_text_finish.h"
#include "engine/fields/second_pass/mail_cell_readings.h"
#include "engine/recognition/chinese_names.h"
#include "engine/recognition/mail_web_address.h"
#include "engine/recognition/pinyin_readings.h"

namespace engine {

namespace {

// ---- The name's words ----

// Appends word (syllables one blank apart) with its spellings unless a word
// already there has a spelling that is the same letters.
void AddWord(CardNameWords* words, const std::vector<std::string>& spellings) {
  if (spellings.empty() || words->count >= kMaxNameWords) return;
  auto letters = [](const std::string& s) {
    std::string out;
    for (const char c : s) {
      if (c != ' ') out.push_back(c);
    }
    return out;
  };
  for (int w = 0; w < words->count; ++w) {
    for (int k = 0; k < words->spellingCount[w]; ++k) {
      for (const std::string& s : spellings) {
        if (letters(words->spellings[w][k]) == letters(s)) return;
      }
    }
  }
  const int w = words->count++;
  words->spellingCount[w] = 0;
  for (const std::string& s : spellings) {
    if (words->spellingCount[w] >= kMaxWordSpellings) break;
    if (s.size() + 1 > static_cast<size_t>(kNameSpellingUnits)) continue;
    std::memcpy(words->spellings[w][words->spellingCount[w]++], s.c_str(), s.size() + 1);
  }
  if (words->spellingCount[w] == 0) --words->count;
}

// Every spelling of the characters (each by each of its readings), first
// readings first; empty when a character has no reading.
std::vector<std::string> SpellingsOf(const uint16_t* chars, int n) {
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
        if (static_cast<int>(next.size()) < kMaxWordSpellings) next.push_back(prefix.empty() ? reading : prefix + " " + reading);
      }
    }
    out.swap(next);
  }
  return out;
}

// The Chinese characters of a name slot: 2 to 4 of them, nothing else but blanks.
int ChineseNameChars(const RecognitionResult* r, int s, uint16_t* chars) {
  int n = 0;
  for (int k = 0; k < kSlotTextMax && r->text[s][k] != 0; ++k) {
    const uint16_t c = r->text[s][k];
    if (c == ' ') continue;
    if (c < kFirstCjk || n >= 4) return 0;
    chars[n++] = c;
  }
  return n >= 2 ? n : 0;
}

// The words of a Latin name slot: runs of two or more letters, lower case.
void AddLatinWords(const RecognitionResult* r, int s, CardNameWords* words) {
  std::string word;
  for (int k = 0; k <= kSlotTextMax; ++k) {
    const uint16_t c = k < kSlotTextMax ? r->text[s][k] : 0;
    if (IsLatinLetter(c)) {
      word.push_back(static_cast<char>(ToLowerLatin(c)));
      continue;
    }
    if (word.size() >= 2) AddWord(words, {word});
    word.clear();
    if (c == 0) break;
  }
}

// ---- The cells' readings ----

// Readings of a cell looked through, and how far behind a cell's first
// reading a letter may stand to be read there.
constexpr int kCellReadings = 12;
constexpr int kReadingMargin = 200;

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

// The user part's run of cells between marks, with its readings.
struct Run {
  std::vector<int> items;               // path indices
  std::vector<CellReadings> single;     // readings of each cell
  std::vector<CellReadings> pair;       // readings of cells k and k + 1 as one
};

// ---- Spellings built of the name's words ----

// The letters of a word's spelling in one of three forms: whole, the
// initials of its syllables, its first letter.
enum class Form { kWhole, kInitials, kFirst };

std::string FormOf(const char* spelling, Form form) {
  std::string out;
  bool start = true;
  for (const char* p = spelling; *p != 0; ++p) {
    if (*p == ' ') {
      start = true;
      continue;
    }
    if (form == Form::kWhole || (form == Form::kInitials && start) || (form == Form::kFirst && out.empty())) {
      out.push_back(*p);
    }
    start = false;
  }
  return out;
}

// Every spelling of one to three distinct words in any order, each in any
// form, of two letters or more (a lone letter is any initial), at most
// kMaxSpellings of them.
constexpr int kMaxSpellings = 4096;

void BuildSpellings(const CardNameWords* words, int depth, uint32_t used, const std::string& prefix,
                    std::vector<std::string>* out) {
  if (static_cast<int>(out->size()) >= kMaxSpellings) return;
  if (prefix.size() >= 2) out->push_back(prefix);
  if (depth == 3) return;
  for (int w = 0; w < words->count; ++w) {
    if ((used >> w) & 1u) continue;
    for (int k = 0; k < words->spellingCount[w]; ++k) {
      for (const Form form : {Form::kWhole, Form::kInitials, Form::kFirst}) {
        const std::string part = FormOf(words->spellings[w][k], form);
        if (form != Form::kWhole && part == FormOf(words->spellings[w][k], Form::kWhole)) continue;
        if (form == Form::kFirst && part == FormOf(words->spellings[w][k], Form::kInitials)) continue;
        BuildSpellings(words, depth + 1, used | (1u << w), prefix + part, out);
      }
    }
  }
}

// ---- Aligning a run's cells to a spelling ----

constexpr int kNoWay = 1 << 28;
// An alignment's cost: its edits, each kEdit, and how far behind their
// first readings the cells' readings it took stand.
constexpr int kEdit = 10000;

enum class Step : uint8_t { kNone, kSame, kRead, kJoin };

struct Alignment {
  int cost = kNoWay;
  int end = 0;  // cells aligned to the letters; the rest are digits
  std::vector<Step> steps;  // per letter
};

// The cheapest alignment of the run's cells to letters, then digits: a cell
// read as the letter costs nothing, a cell whose readings hold it one, two
// cells read together as it one.
Alignment Align(LineContext* ctx, Run& run, const std::string& letters) {
  const int n = static_cast<int>(run.items.size());
  const int L = static_cast<int>(letters.size());
  std::vector<int> cost((n + 1) * (L + 1), kNoWay);
  std::vector<Step> how((n + 1) * (L + 1), Step::kNone);
  auto at = [&](int c, int j) { return c * (L + 1) + j; };
  cost[at(0, 0)] = 0;
  for (int c = 0; c < n; ++c) {
    for (int j = 0; j < L; ++j) {
      const int here = cost[at(c, j)];
      if (here >= kNoWay) continue;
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
  int tailCost = 0;
  for (int m = n; m >= 1; --m) {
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
    c -= how[at(c, j)] == Step::kJoin ? 2 : 1;
  }
  return best;
}

// Two spellings of other letters whose costs are as many edits and lie this
// close are as likely as each other.
constexpr int kRivalMargin = 50;

// The edits a spelling of L letters may take.
int EditsAllowed(int L) { return L <= 4 ? 1 : (L <= 8 ? 2 : 3); }

// The spelling the run is read as (note 3 of MendMailUserFromName), or null;
// *alignment receives its alignment.
const std::string* ChooseSpelling(LineContext* ctx, Run& run, const std::vector<std::string>& spellings,
                                  Alignment* alignment) {
  std::vector<std::pair<const std::string*, Alignment>> aligned;
  for (const std::string& s : spellings) {
    Alignment a = Align(ctx, run, s);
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
  if (best == nullptr || cost < kEdit || cost / kEdit > EditsAllowed(static_cast<int>(best->size()))) return nullptr;
  for (const auto& [s, a] : aligned) {
    if (*s != *best && a.cost / kEdit == cost / kEdit && a.cost <= cost + kRivalMargin) return nullptr;
  }
  return best;
}

// Writes the spelling into the run's cells (see Align); joined cells become
// one. Returns the number of path items removed.
int WriteSpelling(LineContext* ctx, const Run& run, const std::string& letters, const Alignment& a) {
  std::vector<S_Character> items(ctx->path.items, ctx->path.items + ctx->path.count);
  std::vector<int> drop;
  int c = 0;
  for (size_t j = 0; j < letters.size(); ++j) {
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
  for (int k = a.end; k < static_cast<int>(run.items.size()); ++k) {
    S_Character& ch = items[run.items[k]];
    if (!IsDigit(ch.code)) ch.code = DigitReading(run.single[k], nullptr);
  }
  int out = 0;
  for (int i = 0; i < static_cast<int>(items.size()); ++i) {
    if (std::find(drop.begin(), drop.end(), i) != drop.end()) continue;
    ctx->path.items[out++] = items[i];
  }
  ctx->path.count = static_cast<uint64_t>(out);
  return static_cast<int>(drop.size());
}

}  // namespace

/*
 * CardNameWordsOf
 *   result  the record after the second reading of its slots (or before)
 *   words   receives the words
 * Notes:
 *   1. A character read more than one way gives every spelling (曾 "ceng"
 *      and "zeng"): a surname is often read otherwise than the character's
 *      first reading, and the e-mail address shows which.
 *   2. The family and given name slots (1 and 2) hold parts of slot 0 and
 *      add nothing.
 */
void CardNameWordsOf(const RecognitionResult* result, CardNameWords* words) {
  std::memset(words, 0, sizeof *words);
  if (result == nullptr) return;
  const int count = std::clamp(result->count, 0, kResultSlots);
  bool chinese = false;
  for (int s = 0; s < count; ++s) {
    if (s == 1 || s == 2 || result->FieldCode[s] != kHintName) continue;
    uint16_t chars[4];
    const int n = ChineseNameChars(result, s, chars);
    if (n == 0 || chinese) continue;
    chinese = true;
    const int surname = n >= 3 && IsCompoundSurname(chars[0], chars[1]) ? 2 : 1;
    AddWord(words, SpellingsOf(chars, surname));
    AddWord(words, SpellingsOf(chars + surname, n - surname));
  }
  for (int s = 0; s < count; ++s) {
    if (s == 1 || s == 2 || result->FieldCode[s] != kHintName) continue;
    AddLatinWords(result, s, words);
  }
}

/*
 * MendMailUserFromName
 *   ctx    a decoded Latin line read as an e-mail address
 *   words  the card holder's name words (may be null: nothing is done)
 * Returns the number of runs of the user part changed.
 * Notes:
 *   1. The user part runs from the address's start (EmailStart; after the
 *      last blank before the '@') to the '@'; it is taken run by run between
 *      its marks, since a name word and its separator ("wang.wei") or a
 *      role's word and a name ("sales-wwang") stand apart so.
 *   2. A run is aligned to each spelling the words make, digits may follow
 *      ("wangwei88"): a cell read as the spelling's letter costs nothing, a
 *      cell whose classifier readings hold the letter within a margin of
 *      the first reading costs one edit (c/e, i/l/j, u/v, r/n are each
 *      other's second readings), two cells read together as the letter one
 *      edit ("vv" of a w). A letter no reading of the cell allows is no
 *      alignment: the name is never written over what the ink shows.
 *   3. The cheapest spelling is taken when it needs one edit or more, no
 *      more than its length allows (one up to four letters, two up to
 *      eight, three beyond), and no other spelling of other letters is as
 *      cheap.
 */
int MendMailUserFromName(LineContext* ctx, const CardNameWords* words) {
  if (ctx == nullptr || words == nullptr || words->count == 0 || ctx->isCjk || ctx->lineImage.empty()) return 0;
  const int n = static_cast<int>(ctx->path.count);
  int at = -1;
  for (int i = 0; i < n && at < 0; ++i) {
    if (ctx->path.items[i].code == '@') at = i;
  }
  if (at <= 0) return 0;
  std::vector<std::string> spellings;
  BuildSpellings(words, 0, 0, "", &spellings);
  int changed = 0;
  for (int i = std::min(EmailStart(ctx), at); i < at; ++i) {
    Run run;
    for (; i < at && !IsAddressMark(ctx->path.items[i].code); ++i) {
      if (ctx->path.items[i].code != ' ') run.items.push_back(i);  // a blank is left out of the address
    }
    bool letters = false;
    for (const int k : run.items) letters = letters || IsLatinLetter(ctx->path.items[k].code);
    if (!letters) continue;
    run.single.assign(run.items.size(), CellReadings{});
    run.pair.assign(run.items.size(), CellReadings{});
    Alignment alignment;
    const std::string* spelling = ChooseSpelling(ctx, run, spellings, &alignment);
    if (spelling == nullptr) continue;
    const int removed = WriteSpelling(ctx, run, *spelling, alignment);
    at -= removed;
    i -= removed;
    ++changed;
  }
  return changed;
}

}  // namespace engine
