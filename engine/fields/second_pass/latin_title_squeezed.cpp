// latin_title_squeezed.cpp: a refused title line's letters read as title words.
//
//   bool  ReadSqueezedLatinTitle()

#include "engine/fields/second_pass/latin_title_squeezed.h"

#include <algorithm>
#include <cstring>

#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/latin_look_alike_letters.h"
#include "engine/fields/second_pass/latin_title.h"
#include "engine/fields/second_pass/latin_title_words.h"

namespace engine {

namespace {

constexpr int kMostWords = 5;
constexpr int kLongestWord = 16;
// Marks a length that no words reach yet. Five words at no more than sixteen half letters each
// cost 80 at most, so a real cost stays far below it.
constexpr int kUnset = 1 << 20;

// The reading with its blanks left out: small letters, digits, any other
// mark kept as '?' (a wrong letter), and each unit's case.
struct Squeezed {
  uint8_t letters[kSqueezedTitleMaxUnits];
  bool capital[kSqueezedTitleMaxUnits];
  int length = 0;
  int capitals = 0;
  int marks = 0;
};

bool Squeeze(const uint16_t* units, int n, Squeezed* q) {
  int b = 0, e = n;
  while (b < e && units[b] == ' ') ++b;
  while (e > b && units[e - 1] == ' ') --e;
  for (int k = b; k < e; ++k) {
    const uint16_t c = units[k];
    if (c == ' ') continue;
    if (q->length >= kSqueezedTitleMaxUnits) return false;
    const bool letter = IsLatinLetter(c);
    q->letters[q->length] = letter ? static_cast<uint8_t>(ToLowerLatin(c)) : (IsDigit(c) ? static_cast<uint8_t>(c) : '?');
    q->capital[q->length] = IsUpperLatin(c);
    q->capitals += IsUpperLatin(c) ? 1 : 0;
    q->marks += letter ? 0 : 1;
    ++q->length;
  }
  // Digits count as marks here too, though they keep their own value in letters. Eight units with
  // three marks pass, with four they are refused.
  return q->length >= 4 && 2 * q->marks < q->length;
}

// The best way found to cover the first units of the reading.
struct Cover {
  int cost = kUnset;
  int words = 0;
  int from = -1;          // where the last word starts
  const char* word = nullptr;
};

void WriteTitle(const Squeezed& q, const Cover* cover, uint16_t* out, int* outLength) {
  const char* words[kMostWords];
  int starts[kMostWords];
  int count = 0;
  // Follows the links back from the end of the reading, so the words come last first and are
  // reversed below. Each from is smaller than its j, which brings the walk down to 0, and the
  // search chains no more than kMostWords words.
  for (int j = q.length; j > 0 && count < kMostWords; j = cover[j].from) {
    words[count] = cover[j].word;
    starts[count++] = cover[j].from;
  }
  std::reverse(words, words + count);
  std::reverse(starts, starts + count);
  int letters = 0;
  for (int k = 0; k < q.length; ++k) letters += IsLatinLetter(q.letters[k]) ? 1 : 0;
  // Only letters are weighed, digits and '?' left out: of 17 letters, nine capitals set the whole
  // title in capitals, "and" too.
  const bool allCapitals = 2 * q.capitals > letters;
  bool anyCapitalised = false;
  for (int w = 0; w < count; ++w) anyCapitalised = anyCapitalised || q.capital[starts[w]];
  int n = 0;
  for (int w = 0; w < count; ++w) {
    if (w > 0) out[n++] = ' ';
    const bool isAnd = std::strcmp(words[w], "and") == 0;
    const bool capitalised = !isAnd && anyCapitalised;
    for (int k = 0; words[w][k] != 0; ++k) {
      uint16_t c = static_cast<uint16_t>(words[w][k]);
      if (allCapitals || (k == 0 && capitalised)) c = ToUpperLatin(c);
      out[n++] = c;
    }
  }
  *outLength = n;
}

}  // namespace

/*
 * ReadSqueezedLatinTitle
 * See the header.
 */
bool ReadSqueezedLatinTitle(const uint16_t* units, int n, uint16_t* out, int* outLength) {
  if (units == nullptr || out == nullptr || outLength == nullptr || n <= 0) return false;
  Squeezed q;
  if (!Squeeze(units, n, &q)) return false;
  int vocabularySize = 0;
  const char* const* vocabulary = LatinTitleVocabulary(&vocabularySize);
  Cover cover[kSqueezedTitleMaxUnits + 1];
  cover[0].cost = 0;
  int dist[kSqueezedTitleMaxUnits + 1];
  // Links only run forward, so cover[i] is final once i is reached: all earlier starts have been
  // tried by then. Another order could extend a cover that is still to be replaced by a cheaper
  // one.
  for (int i = 0; i < q.length; ++i) {
    if (cover[i].cost == kUnset || cover[i].words >= kMostWords) continue;
    for (int v = 0; v < vocabularySize; ++v) {
      const char* word = vocabulary[v];
      const int m = static_cast<int>(std::strlen(word));
      if (m > kLongestWord) continue;
      const int span = std::min(q.length - i, m + m / 2);
      if (!LookAlikeDistances(q.letters + i, span, word, m, dist)) continue;
      for (int j = 1; j <= span; ++j) {
        // The word's length serves as half its letters, since dist counts halves: "manager" may
        // cost up to 7, three and a half letters.
        if (dist[j] > m) continue;  // note 2 (dist in half letters)
        const int cost = cover[i].cost + dist[j];
        Cover& c = cover[i + j];
        // At equal cost the cover with fewer words wins; when these tie too, the one found first
        // stays.
        if (cost < c.cost || (cost == c.cost && cover[i].words + 1 < c.words)) {
          c = {cost, cover[i].words + 1, i, word};
        }
      }
    }
  }
  const Cover& whole = cover[q.length];
  // Six tenths of a half letter per unit are three letters in ten: 17 units pass at cost 10 (100
  // against 102) and are refused at 11 (110).
  if (whole.cost == kUnset || 10 * whole.cost > 6 * q.length) return false;  // half letters
  uint16_t title[2 * kSqueezedTitleMaxUnits + kMostWords];
  int length = 0;
  WriteTitle(q, cover, title, &length);
  // The title is built in a local buffer, so a refusal here leaves out and *outLength as they
  // were.
  if (!LooksLikeLatinTitle(title, length)) return false;
  std::memcpy(out, title, sizeof(uint16_t) * length);
  *outLength = length;
  return true;
}

}  // namespace engine
