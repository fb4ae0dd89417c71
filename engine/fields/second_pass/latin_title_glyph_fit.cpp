// latin_title_glyph_fit.cpp: a refused title line's words fitted by their
// glyphs to the title vocabulary.
//
//   int  FitLatinTitleGlyphs()

#include "engine/fields/second_pass/latin_title_glyph_fit.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/latin_title.h"
#include "engine/fields/second_pass/latin_title_words.h"
#include "engine/recognition/cjk_code_distance.h"
#include "engine/recognition/feature_classifier.h"
#include "engine/recognition/latin_word_fix.h"
#include "engine/recognition/look_alikes.h"

namespace engine {

namespace {

constexpr int64_t kNoFit = std::numeric_limits<int64_t>::max() / 4;
// A cell spans at most this many cut gaps: small print's cuts split a wide
// letter (an M, a w) into many pieces.
constexpr int kMaxCellGaps = 7;
constexpr int kLetters = 52;
constexpr int kMeasuredCodes = kLetters + 1;

bool IsCutColumn(const LineContext* ctx, int c) {
  const int f = CutFlagAt(ctx, c);
  return f == kFixedCut || f == kTentativeCut;
}

uint16_t LetterCode(int k) { return static_cast<uint16_t>(k < 26 ? 'a' + k : 'A' + (k - 26)); }

int LetterIndex(char c) { return c >= 'a' && c <= 'z' ? c - 'a' : (c >= 'A' && c <= 'Z' ? 26 + (c - 'A') : -1); }

// The cells of a title line: its cut columns (the cut after each: every cut
// flag, every end of a path character and both edges of every blank run)
// and each cell's distances to the letters; a cell of blank columns only is
// a gap between letters and costs nothing. A cell's distances are measured
// the first time a fit asks for them: most spans of a line fit no title word
// by width or reading, and their cells are never weighed.
class LineCells {
 public:
  LineCells(LineContext* ctx, CodeDistanceFn measure, int a, int e) : ctx_(ctx), measure_(measure) {
    cuts_.push_back(a - 1);
    for (int c = a; c < e; ++c) {
      bool cut = IsCutColumn(ctx, c) || (ColumnInkAt(ctx, c) > 0) != (ColumnInkAt(ctx, c + 1) > 0);
      for (uint64_t i = 0; i < ctx->path.count && !cut; ++i) cut = ctx->path.items[i].endColumn == c;
      if (cut) cuts_.push_back(c);
    }
    cuts_.push_back(e);
    const int m = static_cast<int>(cuts_.size());
    for (int i = 0; i + 1 < m; ++i) {
      bool blank = true;
      for (int c = cuts_[i] + 1; c <= cuts_[i + 1] && blank; ++c) blank = ColumnInkAt(ctx, c) == 0;
      blank_.push_back(blank);
    }
    widest_ = 2 * std::max({ctx->lineHeight, ctx->charHeight, 1});
    charHeight_ = std::max(ctx->charHeight, 1);
    for (int k = 0; k < kLetters; ++k) codes_[k] = LetterCode(k);
    codes_[kLetters] = '0';
    distances_.assign(static_cast<size_t>(m) * m * kLetters, -1);
    measured_.assign(static_cast<size_t>(m) * m, 0);
  }

  // False when a cell could not be measured: the classifier has no fine
  // model, and no cell of the line can be.
  bool ok() const { return ok_ && cuts_.size() >= 2; }
  int Cuts() const { return static_cast<int>(cuts_.size()); }
  int Column(int i) const { return cuts_[static_cast<size_t>(i)]; }
  // Whether the cell after cut i is blank.
  bool BlankAfter(int i) const { return blank_[static_cast<size_t>(i)]; }

  // The least width-weighted distance sum of cells reading word over cuts
  // from .. to (each letter one cell, blank cells between letters free);
  // kNoFit when none.
  int64_t Fit(const std::string& word, int from, int to) {
    std::vector<int64_t> row(static_cast<size_t>(to - from + 1), kNoFit), next(row.size());
    row[0] = 0;
    for (size_t k = 0; k < word.size(); ++k) {
      const int letter = LetterIndex(word[k]);
      if (letter < 0) return kNoFit;  // only letters have distances
      std::fill(next.begin(), next.end(), kNoFit);
      for (int i = from; i < to; ++i) {
        const int64_t before = row[static_cast<size_t>(i - from)];
        if (before >= kNoFit) continue;
        for (int j = i + 1; j <= to && j - i <= kMaxCellGaps; ++j) {
          const int32_t d = Cell(i, j)[letter];
          if (d < 0) continue;
          int64_t& slot = next[static_cast<size_t>(j - from)];
          slot = std::min(slot, before + int64_t{d} * (cuts_[j] - cuts_[i]));
        }
      }
      // a blank cell after a letter is the gap before the next one
      for (int j = from + 1; j < to; ++j) {
        if (k + 1 < word.size() && BlankAfter(j) && next[static_cast<size_t>(j - from)] < kNoFit) {
          int64_t& slot = next[static_cast<size_t>(j + 1 - from)];
          slot = std::min(slot, next[static_cast<size_t>(j - from)]);
        }
      }
      row.swap(next);
    }
    return row[static_cast<size_t>(to - from)];
  }

  // The same with each cell read as the letter it fits best, any number of
  // cells: the least a reading of that ink can cost.
  int64_t FreeFit(int from, int to) {
    std::vector<int64_t> best(static_cast<size_t>(to - from + 1), kNoFit);
    best[0] = 0;
    for (int j = from + 1; j <= to; ++j) {
      int64_t& slot = best[static_cast<size_t>(j - from)];
      if (BlankAfter(j - 1)) slot = best[static_cast<size_t>(j - 1 - from)];
      for (int i = std::max(from, j - kMaxCellGaps); i < j; ++i) {
        const int64_t before = best[static_cast<size_t>(i - from)];
        const int32_t* d = Cell(i, j);
        if (before >= kNoFit || d[0] < 0) continue;
        slot = std::min(slot, before + int64_t{*std::min_element(d, d + kLetters)} * (cuts_[j] - cuts_[i]));
      }
    }
    return best[static_cast<size_t>(to - from)];
  }

 private:
  // The letter distances of the cell from cut i to cut j, all -1 for a cell
  // no letter is read in: one starting or spanning a blank, wider than two
  // line heights or more than kMaxCellGaps cut gaps.
  const int32_t* Cell(int i, int j) {
    int32_t* d = &distances_[Index(i, j, 0)];
    uint8_t& measured = measured_[Index(i, j, 0) / kLetters];
    if (measured) return d;
    measured = 1;
    if (j - i > kMaxCellGaps || cuts_[j] - cuts_[i] > widest_) return d;
    for (int k = i; k < j; ++k) {
      // a blank a column or two wide inside the cell: a thin stroke of a wide
      // letter (the middle of an M) lost to the blur
      const bool inside = k > i && k + 1 < j && 8 * (cuts_[k + 1] - cuts_[k]) <= charHeight_;
      if (blank_[static_cast<size_t>(k)] && !inside) return d;
    }
    CopyColumnStrip(ctx_, cuts_[i] + 1, cuts_[j]);
    if (ctx_->stripWidth <= 0) return d;
    int32_t shapes[kMeasuredCodes];
    if (measure_(ctx_->classifier, ctx_->workImage.data(), ctx_->rows, ctx_->stripWidth, codes_, kMeasuredCodes,
                 shapes) != kMeasuredCodes) {
      ok_ = false;
      std::fill(d, d + kLetters, -1);
      return d;
    }
    for (int k = 0; k < kLetters; ++k) d[k] = ShapeDistance(shapes, k);
    return d;
  }

  // The distance of letter k (an index of codes_) from measured: its own,
  // or for a letter the classifier keeps no class of (kMissingClassDistance:
  // c, o, s, w and others share one shape in both cases) its other case's,
  // and failing that for o the zero's.
  static int32_t ShapeDistance(const int32_t* measured, int k) {
    if (measured[k] != kMissingClassDistance) return measured[k];
    const int other = k < 26 ? k + 26 : k - 26;
    if (measured[other] != kMissingClassDistance) return measured[other];
    const bool o = k == 'o' - 'a' || k == 26 + ('O' - 'A');
    return o && measured[kLetters] != kMissingClassDistance ? measured[kLetters] : measured[k];
  }

  size_t Index(int i, int j, int letter) const {
    const size_t m = cuts_.size();
    return (static_cast<size_t>(i) * m + static_cast<size_t>(j)) * kLetters + static_cast<size_t>(letter);
  }
  std::vector<int> cuts_;
  std::vector<bool> blank_;  // per cell between neighbouring cuts
  LineContext* ctx_;
  CodeDistanceFn measure_;
  int widest_ = 0;
  int charHeight_ = 1;
  uint16_t codes_[kMeasuredCodes] = {};  // the letters, then the zero an o may be kept under
  std::vector<int32_t> distances_;
  std::vector<uint8_t> measured_;  // per cell: its distances are known
  bool ok_ = true;
};

std::string Capitalised(std::string w) {
  w[0] = static_cast<char>(w[0] - 'a' + 'A');
  return w;
}

std::string Capitals(std::string w) {
  for (char& c : w) c = static_cast<char>(c - 'a' + 'A');
  return w;
}

// The vocabulary word (in one of its three cases) that fits the cells
// from .. to best, its cost and the free reading's.
struct WordFit {
  std::string word;
  int64_t cost = kNoFit;
  int64_t free = kNoFit;
  int64_t width = 1;  // columns
  int64_t second = kNoFit;  // the next vocabulary word's cost
  int start = 0;            // the word's first column
  int end = 0;              // the word's last column
};

// The letters, in small letters, of the path characters whose middle lies in
// columns a .. e.
std::vector<uint16_t> ReadingOf(const Xiao_Shuzu<S_Character>& path, int a, int e) {
  std::vector<uint16_t> letters;
  for (uint64_t i = 0; i < path.count; ++i) {
    const S_Character& ch = path.items[i];
    const int middle = (ch.startColumn + ch.endColumn) / 2;
    uint16_t c = ch.code;
    if (middle < a || middle > e || !(IsLatinLetter(c) || IsDigit(c))) continue;
    if (c >= 'A' && c <= 'Z') c = static_cast<uint16_t>(c - 'A' + 'a');
    letters.push_back(c);
  }
  return letters;
}

// The edit distance from word (small letters) to reading, one of the word's
// wide letters (m, w) read as two units counting as one letter off: small
// blurred print parts an M or a W into two narrow glyphs ("ii", "vf").
int ReadingDistance(const std::string& word, const std::vector<uint16_t>& reading) {
  const size_t n = word.size(), m = reading.size();
  std::vector<std::vector<int>> d(n + 1, std::vector<int>(m + 1, 0));
  for (size_t i = 0; i <= n; ++i) d[i][0] = static_cast<int>(i);
  for (size_t j = 0; j <= m; ++j) d[0][j] = static_cast<int>(j);
  for (size_t i = 1; i <= n; ++i) {
    const uint16_t c = ToLowerLatin(static_cast<uint16_t>(word[i - 1]));
    for (size_t j = 1; j <= m; ++j) {
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (c == reading[j - 1] ? 0 : 1)});
      if ((c == 'm' || c == 'w') && j >= 2) d[i][j] = std::min(d[i][j], d[i - 1][j - 2] + 1);
    }
  }
  return d[n][m];
}

WordFit FitSpan(const LineContext* ctx, LineCells& cells, int from, int to, const char* const* vocabulary,
                int count, int charHeight) {
  WordFit fit;
  const int width = cells.Column(to) - cells.Column(from);
  const std::vector<uint16_t> decoded = ReadingOf(ctx->path, cells.Column(from) + 1, cells.Column(to));
  const std::vector<uint16_t> first = ReadingOf(ctx->firstReading, cells.Column(from) + 1, cells.Column(to));
  for (int v = 0; v < count; ++v) {
    const std::string word = vocabulary[v];
    const int n = static_cast<int>(word.size());
    // a word's letters are a third to one and a half character heights wide
    if (3 * width < n * charHeight || 2 * width > 3 * n * charHeight) continue;
    // and the readings spell it at least half right
    const int off = std::min(ReadingDistance(word, decoded), ReadingDistance(word, first));
    if (2 * off > n + 1) continue;
    int64_t wordCost = kNoFit;
    std::string wordForm;
    for (const std::string& form : {word, Capitalised(word), Capitals(word)}) {
      const int64_t cost = cells.Fit(form, from, to);
      if (cost < wordCost) {
        wordCost = cost;
        wordForm = form;
      }
    }
    if (wordCost < fit.cost) {
      fit.second = fit.cost;
      fit.cost = wordCost;
      fit.word = wordForm;
    } else if (wordCost < fit.second) {
      fit.second = wordCost;
    }
  }
  if (fit.cost < kNoFit) fit.free = cells.FreeFit(from, to);
  fit.width = std::max(width, 1);
  fit.start = cells.Column(from) + 1;
  fit.end = cells.Column(to);
  return fit;
}

enum class TitleCase { kSmall, kCapitalised, kCapitals };

// The letter's case by its ink: for a letter whose two cases share a shape
// (c, o, p, s, u, v, w, x, z) its top against the line's small letters of
// their own shape (a, e, m, n, r) read small: a capital stands more than a
// quarter taller above their base; 0 small, 1 capital, -1 when the line
// shows no such small letter, or no tall letter (a capital of its own shape,
// b, d, f, h, k, l, t) a quarter taller than them (its sizes tell nothing),
// or the letter no ink. Other letters keep the case they were read in.
class LetterCases {
 public:
  LetterCases(const LineContext* ctx, int a, int e) : ctx_(ctx) {
    std::vector<int> tops, bases, tallTops;
    for (uint64_t i = 0; i < ctx->path.count; ++i) {
      const S_Character& ch = ctx->path.items[i];
      const int middle = (ch.startColumn + ch.endColumn) / 2;
      const bool small = IsXHeightDistinctChar(ch.code) && IsDistinctLowerLetter(ch.code);
      const bool tall = IsDistinctUpperLetter(ch.code) || (ch.code < 128 && std::strchr("bdfhklt", ch.code) != nullptr);
      InkBox box{};
      if (middle < a || middle > e || !(small || tall) || ch.code == 0) continue;
      if (MeasureInkBox(ctx, ch.startColumn, ch.endColumn, &box) == 0) continue;
      if (tall) {
        tallTops.push_back(box.upper);
        continue;
      }
      tops.push_back(box.upper);
      bases.push_back(box.lower);
    }
    if (tops.empty() || tallTops.empty()) return;
    xTop_ = Median(tops);
    base_ = Median(bases);
    sized_ = xTop_ > base_ && Taller(Median(tallTops));
  }

  int Capital(const S_Character& ch) const {
    if (!IsCaseAlikeLetter(ch.code)) return IsUpperLatin(ch.code) ? 1 : 0;
    InkBox box{};
    if (!sized_ || MeasureInkBox(ctx_, ch.startColumn, ch.endColumn, &box) == 0) return -1;
    return Taller(box.upper) ? 1 : 0;
  }

 private:
  static int Median(std::vector<int>& v) {
    std::nth_element(v.begin(), v.begin() + static_cast<ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
  }
  // Whether ink reaching up to top stands more than a quarter taller than the small letters.
  bool Taller(int top) const { return 4 * (top - base_) > 5 * (xTop_ - base_); }

  const LineContext* ctx_;
  int xTop_ = 0;
  int base_ = 0;
  bool sized_ = false;
};

// The case the decoded letters of columns a .. e were set in: capitals when
// most letters whose case is known (LetterCases) are capitals, else
// capitalised when a word's first letter is a capital (or its first cell
// reads as a digit), else small letters.
TitleCase CaseOfReading(const LineContext* ctx, int a, int e, const std::vector<WordFit>& words) {
  const LetterCases cases(ctx, a, e);
  int letters = 0, capitals = 0;
  bool capitalStart = false;
  size_t word = 0;
  bool wordStarted = false;
  for (uint64_t i = 0; i < ctx->path.count; ++i) {
    const S_Character& ch = ctx->path.items[i];
    const int middle = (ch.startColumn + ch.endColumn) / 2;
    if (middle < a || middle > e || (!IsLatinLetter(ch.code) && (ch.code < u'0' || ch.code > u'9'))) continue;
    while (word < words.size() && middle > words[word].end) {
      ++word;
      wordStarted = false;
    }
    // a word's first cell read as a digit stands as tall as a capital ("8usiness")
    if (!IsLatinLetter(ch.code)) {
      if (!wordStarted) capitalStart = true;
      wordStarted = true;
      continue;
    }
    const int capital = cases.Capital(ch);
    // a first letter of unknown case keeps the case it was read in
    if (!wordStarted && (capital == 1 || (capital < 0 && IsUpperLatin(ch.code)))) capitalStart = true;
    wordStarted = true;
    if (capital < 0) continue;
    ++letters;
    capitals += capital;
  }
  if (2 * capitals > letters) return TitleCase::kCapitals;
  return capitalStart ? TitleCase::kCapitalised : TitleCase::kSmall;
}

// Whether the decoded path reads a space inside the word's columns over a
// blank as wide as a word gap (a fifth of the character height, and half
// the widest blank between the fitted words, wordGap, when there are
// several): the word would join what the reading and the ink both part.
bool SpansReadSpace(const LineContext* ctx, const WordFit& w, int charHeight, int wordGap) {
  for (uint64_t i = 0; i < ctx->path.count; ++i) {
    const S_Character& ch = ctx->path.items[i];
    if (ch.code != ' ' || ch.startColumn <= w.start || ch.endColumn >= w.end) continue;
    int left = (ch.startColumn + ch.endColumn) / 2, right = left;
    if (ColumnInkAt(ctx, left) > 0) continue;
    while (left > w.start && ColumnInkAt(ctx, left - 1) == 0) --left;
    while (right < w.end && ColumnInkAt(ctx, right + 1) == 0) ++right;
    const int blank = right - left + 1;
    if (5 * blank >= charHeight && 2 * blank >= wordGap) return true;
  }
  return false;
}

// The last ink column of the word that ends at column e or runs on past it:
// ink after e that no blank of a word gap (a fifth of the character height)
// parts from it.
int LastLetterColumn(const LineContext* ctx, int e, int charHeight) {
  int last = e;
  for (int c = e + 1; c < ctx->cols && 5 * (c - last - 1) < charHeight; ++c) {
    if (ColumnInkAt(ctx, c) > 0) last = c;
  }
  return last;
}

// The words of vocabulary the ink of the line's decoded path fits, written
// to text when every word fits (notes 2 to 9 of FitLatinTitleGlyphs) and
// accept takes the words; 1 then, else 0.
int FitGlyphWords(LineContext* ctx, CodeDistanceFn measure, const char* const* vocabulary, int vocabularyCount,
                  bool (*accept)(const uint16_t*, int), uint16_t* text, int* length) {
  if (ctx == nullptr || ctx->classifier == nullptr || text == nullptr || length == nullptr) return 0;
  if (measure == nullptr) measure = MeasureCodeDistances;
  int a = -1, e = -1;
  for (uint64_t i = 0; i < ctx->path.count; ++i) {
    const S_Character& ch = ctx->path.items[i];
    if (ch.code == ' ' || ch.startColumn < 0 || ch.endColumn < ch.startColumn) continue;
    if (a < 0) a = ch.startColumn;
    e = ch.endColumn;
  }
  while (a >= 0 && a < e && ColumnInkAt(ctx, a) == 0) ++a;
  while (e > a && ColumnInkAt(ctx, e) == 0) --e;
  if (a < 0 || e <= a || e >= ctx->cols) return 0;
  e = LastLetterColumn(ctx, e, std::max(ctx->charHeight, 1));  // note 7
  LineCells cells(ctx, measure, a, e);
  if (!cells.ok()) return 0;
  const int charHeight = std::max(ctx->charHeight, 1);
  // Words start after a blank cell (or at the line's start) and end before
  // one (or at its end): boundaries are those cuts.
  const int m = cells.Cuts();
  std::vector<int> bounds{0};
  for (int i = 0; i + 1 < m;) {
    if (!cells.BlankAfter(i)) {
      ++i;
      continue;
    }
    // a run of blank cells (a cut may part one blank in two) is one gap (note 11)
    int j = i + 1;
    while (j + 1 < m && cells.BlankAfter(j)) ++j;
    // a blank between words is a fifth of the character height or wider; one between letters narrower
    if (5 * (cells.Column(j) - cells.Column(i)) >= charHeight) {
      bounds.push_back(i);
      bounds.push_back(j);
    }
    i = j;
  }
  bounds.push_back(m - 1);
  // best[b]: the least cost of words over the line up to bound b (an even
  // index of bounds: where a word may start); from[b] the word ending there.
  const int nb = static_cast<int>(bounds.size());
  std::vector<int64_t> best(static_cast<size_t>(nb), kNoFit);
  std::vector<int> from(static_cast<size_t>(nb), -1);
  std::vector<WordFit> fits(static_cast<size_t>(nb));
  best[0] = 0;
  for (int s = 0; s + 1 < nb; s += 2) {
    if (best[static_cast<size_t>(s)] >= kNoFit) continue;
    for (int t = s + 1; t < nb; t += 2) {
      const int width = cells.Column(bounds[static_cast<size_t>(t)]) - cells.Column(bounds[static_cast<size_t>(s)]);
      if (width > 16 * charHeight) break;
      const WordFit fit =
          FitSpan(ctx, cells, bounds[static_cast<size_t>(s)], bounds[static_cast<size_t>(t)], vocabulary, vocabularyCount, charHeight);
      if (fit.cost >= kNoFit) continue;
      // the word ends at bound t; the next starts at t + 1 (after the blank)
      const size_t next = static_cast<size_t>(t + 1 < nb ? t + 1 : t);
      const int64_t total = best[static_cast<size_t>(s)] + fit.cost;
      if (total < best[next]) {
        best[next] = total;
        from[next] = s;
        fits[next] = fit;
      }
    }
  }
  const size_t end = static_cast<size_t>(nb - 1);
  if (!cells.ok() || best[end] >= kNoFit) return 0;  // a cell the classifier could not measure: no fit (note 6)
  std::vector<WordFit> words;
  for (size_t b = end; b > 0; b = static_cast<size_t>(from[b])) words.insert(words.begin(), fits[b]);
  std::string title;
  bool fitting = true;
  const TitleCase titleCase = CaseOfReading(ctx, a, e, words);
  int wordGap = 0;  // the widest blank between two fitted words (note 10)
  for (size_t k = 1; k < words.size(); ++k) wordGap = std::max(wordGap, words[k].start - words[k - 1].end - 1);
  for (const WordFit& w : words) {
    fitting = fitting && w.cost - w.free <= kTitleWordFitMargin * w.width &&
              !SpansReadSpace(ctx, w, charHeight, wordGap) &&
              (w.second >= kNoFit || w.second - w.cost >= kTitleWordLead * w.width);
    if (!title.empty()) title += ' ';
    std::string word = w.word;
    for (char& c : word) c = static_cast<char>(ToLowerLatin(static_cast<uint16_t>(c)));
    if (titleCase == TitleCase::kCapitals) word = Capitals(word);
    if (titleCase == TitleCase::kCapitalised && word != "and") word = Capitalised(word);
    title += word;
  }
  if (!fitting || title.empty() || words.size() > 5 || static_cast<int>(title.size()) >= kLineTextUnits) return 0;
  std::vector<uint16_t> units(title.begin(), title.end());
  if (!accept(units.data(), static_cast<int>(units.size()))) return 0;
  std::copy(units.begin(), units.end(), text);
  *length = static_cast<int>(units.size());
  return 1;
}

}  // namespace

/*
 * FitLatinTitleGlyphs
 * See the header.
 * Notes:
 *   1. Small serif print blurs a title past the word lists ("Conscxfax)t",
 *      "Sa/b /tepzeenra"), while each glyph still fits the letter it is
 *      better than most: the ink, not the decoded letters, is fitted.
 *   2. Words are parted at blanks of a fifth of the character height or
 *      wider; narrower blanks part letters. A word's cells tile its ink,
 *      letter gaps free, and the words so found are the least costly
 *      sequence over the line.
 *   3. A vocabulary word is weighed only when its letters would be a third
 *      to one and a half character heights wide and the decoded or the
 *      first reading of its span spells it at least about half right (a
 *      wide letter, m or w, read as two narrow units counts as one letter
 *      off: ReadingDistance): the glyphs alone tell a word from its
 *      look-alikes poorly ("founder" for "Manager" in a blurred line).
 *   4. Every word must fit within kTitleWordFitMargin per column of the free
 *      reading and lead every other vocabulary word by kTitleWordLead per
 *      column; otherwise nothing is written. Nor is anything written when a
 *      word runs over a space the decoded path reads on a blank as wide as a
 *      word gap (SpansReadSpace): a word fitted over the remains of two
 *      ("founder" over a line the crop cut in half) fits the ink alike.
 *   5. The words are written in the case the decoded letters were set in
 *      (CaseOfReading), "and" in small letters. A letter whose two cases
 *      share a shape is read in either as often as not: its case is told
 *      by its height over the line's small letters (LetterCases).
 *   6. A cell's distances are measured only when a fit first asks for them
 *      (LineCells::Cell). A classifier that cannot measure one cannot
 *      measure any (it lacks its fine model), so a failed measurement
 *      anywhere means no fit, as it would had every cell been measured first.
 *   7. The first pass may leave a title's last letter out of its boxes (a t
 *      close after an s): ink running on from the path's last cell, with no
 *      blank as wide as a word gap between, is the word's end.
 *   8. The classifier keeps one class for a letter whose two cases share a
 *      shape (c, o, p, s, u, v, w, x, z under the capital, o under the zero):
 *      such a letter is weighed by that class (LineCells::ShapeDistance), not
 *      at the flat distance of a missing class, under which any ink read as
 *      it cheaply and a blurred word of those letters beat the right one.
 *   9. A cell may hold a blank of an eighth of the character height or less
 *      between its letter's strokes: blur loses the thin middle stroke of a
 *      wide letter (an M's), and the letter is one cell all the same.
 *  10. A space read inside a word on a blank less than half as wide as the
 *      widest blank between the line's fitted words parts no words: small
 *      print sets some letters as far apart as a fifth of their height
 *      ("Sect ion") while its words stand much farther apart.
 *  11. A word gap is the whole run of blank cells between two words: a cut
 *      inside a blank parts it into cells each narrower than a word gap,
 *      and a word's span ending on such a cell fitted no word at all
 *      ("Chief Technical Officer" lost its middle word).
 */
int FitLatinTitleGlyphs(LineContext* ctx, CodeDistanceFn measure, uint16_t* text, int* length) {
  int count = 0;
  const char* const* vocabulary = LatinTitleVocabulary(&count);
  return FitGlyphWords(ctx, measure, vocabulary, count, LooksLikeLatinTitle, text, length);
}

/*
 * FitLatinCompanyUnitGlyphs
 * See the header.
 */
int FitLatinCompanyUnitGlyphs(LineContext* ctx, CodeDistanceFn measure, uint16_t* text, int* length) {
  int count = 0;
  const char* const* vocabulary = LatinCompanyUnitVocabulary(&count);
  return FitGlyphWords(ctx, measure, vocabulary, count, NamesCompanyUnit, text, length);
}

namespace {

// Whether text names a unit of the company or, failing that, a post.
bool NamesUnitOrPost(const uint16_t* text, int n) { return NamesCompanyUnit(text, n) || LooksLikeLatinTitle(text, n); }

}  // namespace

/*
 * FitLatinNoteGlyphs
 * See the header.
 */
int FitLatinNoteGlyphs(LineContext* ctx, CodeDistanceFn measure, uint16_t* text, int* length, bool* post) {
  int count = 0;
  const char* const* vocabulary = LatinCompanyUnitVocabulary(&count);
  const int fitted = FitGlyphWords(ctx, measure, vocabulary, count, NamesUnitOrPost, text, length);
  if (post != nullptr) *post = fitted == 1 && !NamesCompanyUnit(text, *length);
  return fitted;
}

}  // namespace engine
