// Scores and small helpers of the segmentation decoders.
//
//   Beams
//     void      InsertBest()
//     void      RemoveDuplicateCodes()
//   Segments
//     bool      AllColumnsBlank()
//     uint16_t  ConfirmedCodeAt()
//   Word and pair scores
//     int       WordShapeScore()
//     int       WordTailScore()
//     int       TransitionScore()
//     bool      IsAddressNumberPair()

#include "engine/fields/second_pass/decoder_scores.h"

#include <algorithm>
#include <vector>

#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/segment_costs.h"
#include "engine/recognition/lexicon.h"
#include "engine/recognition/traditional_simplified.h"

namespace engine {

namespace {

// Building words after a number (号 室 层 ...), and before one (厦 号 ... 街 路).
constexpr char16_t kAfterDigit[] = u"号室层層幢座弄戶户栋棟楼樓段番級级號行道間间";
constexpr char16_t kBeforeDigit[] = u"厦号室层層幢座廈弄戶户栋棟楼樓段番級级號行街路道間间";

}  // namespace

bool IsAddressNumberPair(uint16_t a, uint16_t b) {
  if (IsLatinLetter(a) && (b == u'室' || b == u'座')) return true;
  if (IsDigit(a) && IsIn(b, kAfterDigit)) return true;
  if (IsDigit(b) && IsIn(a, kBeforeDigit)) return true;
  return false;
}

/*
 * InsertBest
 * Notes:
 *   1. Stable: among equal scores the nodes already held and the earlier new
 *      nodes stay first, so a decoder run is reproducible.
 */
void InsertBest(DecoderNode* beam, int* beamCount, const DecoderNode* newNodes, int newCount, int capacity) {
  if (beam == nullptr || beamCount == nullptr || capacity <= 0) return;
  for (int i = 0; i < newCount; ++i) {
    const DecoderNode& node = newNodes[i];
    int pos = *beamCount;
    while (pos > 0 && beam[pos - 1].score < node.score) --pos;
    if (pos >= capacity) continue;
    const int last = std::min(*beamCount, capacity - 1);
    for (int k = last; k > pos; --k) beam[k] = beam[k - 1];
    beam[pos] = node;
    if (*beamCount < capacity) ++*beamCount;
  }
}

void RemoveDuplicateCodes(CandidateList* list) {
  if (list == nullptr) return;
  for (int i = 0; i < list->count; ++i) {
    for (int j = i + 1; j < list->count; ++j) {
      if (list->codes[j] != list->codes[i]) continue;
      for (int k = j; k + 1 < list->count; ++k) {
        list->codes[k] = list->codes[k + 1];
        list->distances[k] = list->distances[k + 1];
      }
      --list->count;
      break;
    }
  }
}

bool AllColumnsBlank(const int* columnInk, int from, int to) {
  if (columnInk == nullptr) return true;
  for (int c = from; c <= to; ++c) {
    if (columnInk[c] != 0) return false;
  }
  return true;
}

/*
 * ConfirmedCodeAt
 *   start, end   a lattice segment
 * Returns the code of the path character (from before the decoder run) over
 * exactly the segment when its status is at least 1, else 0.
 * Notes:
 *   1. A confirmed ',' is taken as '.': inside a word it is a full stop.
 */
uint16_t ConfirmedCodeAt(LineContext* ctx, int start, int end) {
  if (ctx == nullptr) return 0;
  for (uint64_t i = 0; i < ctx->path.count; ++i) {
    S_Character& ch = ctx->path.items[i];
    if (ch.startColumn != start || ch.endColumn != end) continue;
    if (ch.status < 1) return 0;
    if (ch.code == ',') ch.code = '.';
    return ch.code;
  }
  return 0;
}

/*
 * WordShapeScore
 * Notes:
 *   1. Runs of one kind (digits, CJK, letters of one case) read well; a run of
 *      marks, or a mark after a mark, is unlikely. Room numbers like 12F are
 *      allowed on company and address lines.
 */
int WordShapeScore(const TinyString& word, int f) {
  const int n = static_cast<int>(word.length);
  if (n <= 1) return -50;
  const uint16_t c = word.units[n - 1];
  const uint16_t p = word.units[n - 2];
  const bool hasQ = n >= 3;
  const uint16_t q = hasQ ? word.units[n - 3] : 0;
  const int kc = CharClassOf(c), kp = CharClassOf(p);
  if (IsUpperLatin(p) && IsLatinLetter(c)) return 0;
  if (kc == kp && (kc == 4 || kc == 5)) {
    if (c == '0' && p == '0') return 100;
    return kc == 5 ? 60 : 50;
  }
  if (kc == kp && kc == 3) {
    if ((IsLowerLatin(c) && IsLowerLatin(p)) || (IsUpperLatin(c) && IsUpperLatin(p)) ||
        (IsUpperLatin(p) && IsLowerLatin(c) && hasQ && !IsLatinLetter(q))) {
      return 15;
    }
    if (IsUpperLatin(c) && IsLowerLatin(p) && (f == kHintCompany || f == kHintAddress)) return 0;
    return -50;
  }
  if (kc < 3 && kp < 3) return -1000;
  if (IsDigit(p) && (kc == kp || kc != 5) && (f == kHintCompany || f == kHintAddress) &&
      (c == 'F' || c == 'f' || c == '-')) {
    return 50;
  }
  return -50;
}

/*
 * WordTailScore
 * Notes:
 *   1. CJK words are matched by their tail (the word grows while decoding);
 *      traditional characters are retried in their simplified forms.
 *   2. A number beside a building word (12号, 3楼, A座) always counts.
 */
int WordTailScore(const TinyString& word, const Lexicon* latinLexicon, const Lexicon* chineseLexicon, bool isCjk) {
  int score = 0;
  const int n = static_cast<int>(word.length);
  if (isCjk) {
    if (chineseLexicon != nullptr) {
      score = MatchLexiconSuffix(*chineseLexicon, word);
      if (score == 0 && n >= 1) {
        TinyString mapped = word;
        for (int i = std::max(0, n - 4); i < n; ++i) mapped.units[i] = TraditionalToSimplified(mapped.units[i]);
        score = MatchLexiconSuffix(*chineseLexicon, mapped);
      }
    }
  } else if (latinLexicon != nullptr) {
    score = LexiconContainsUpper(*latinLexicon, word);
  }
  if (n >= 2 && IsAddressNumberPair(word.units[n - 2], word.units[n - 1])) score = 5;
  return score;
}

/*
 * TransitionScore
 * Notes:
 *   1. Letters, digits and the marks of addresses start from a small loss,
 *      other marks from a large one; runs of one kind gain, case changes
 *      inside a word lose.
 */
int TransitionScore(uint16_t p, uint16_t c, int f, bool narrowPrevious) {
  int d = -250;
  if (c == '@' || c == '.' || IsLatinLetter(c) || IsDigit(c) || c == '(' || c == ')') d += 200;
  if (c == '@' && f == kHintMail) d += 20;
  if (p == '-' && IsDigit(c) && f == kHintAddress) d += 100;
  const int kc = CharClassOf(c), kp = CharClassOf(p);
  if (kc == kp && (kc == 4 || kc == 5)) {
    if (p == '0' && c == '0') return 100;
    if (p == '1' && c == '1') return 20;
    return 60;
  }
  if (kc == kp && kc == 3) {
    if (IsUpperLatin(p) == IsUpperLatin(c)) return 15;
    if (IsUpperLatin(c) && IsLowerLatin(p)) return (f == kHintCompany || f == kHintAddress) ? 0 : -100;
    return narrowPrevious ? -500 : 0;
  }
  if (kc <= 2 && kp < 3) return -1000;
  if (IsDigit(p) && (f == kHintCompany || f == kHintAddress) && (c == 'F' || c == 'f' || c == '-')) return 50;
  return d;
}

}  // namespace engine
