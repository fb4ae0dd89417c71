// The character n-gram model and its lookup.
//
//   int   BindNgramModel()
//   void  UnbindNgramModel()
//   int   NgramLookup()

#include "engine/recognition/ngram.h"

#include <cstring>

namespace engine {

NgramModel BoundNgramModel = {};

/*
 * BindNgramModel
 *   data, length   sub-block 3 of the plain model block
 * Returns 1, or -1 with the binding cleared.
 * Notes:
 *   1. The lookup indexes the bigram records with the ranges stored in the
 *      unigram records, so each range is checked once here against G.
 */
int BindNgramModel(const uint8_t* data, int length) {
  UnbindNgramModel();
  if (data == nullptr || length < kNgramRecordsOffset) return -1;
  if (reinterpret_cast<uintptr_t>(data) % 4 != 0) return -1;
  int32_t u, g;
  std::memcpy(&u, data, 4);
  std::memcpy(&g, data + 4, 4);
  if (u < 0 || g < 0) return -1;
  const int64_t need = kNgramRecordsOffset + 12 * static_cast<int64_t>(u) +
                       kNgramBigramRecordBytes * static_cast<int64_t>(g);
  if (need > length) return -1;
  const NgramUnigram* unigrams = reinterpret_cast<const NgramUnigram*>(data + kNgramRecordsOffset);
  for (int32_t i = 0; i < u; ++i) {
    const NgramUnigram& r = unigrams[i];
    if (r.firstBigram > r.lastBigram) continue;  // no bigrams
    if (r.firstBigram < 0 || r.lastBigram >= g) return -1;
  }
  BoundNgramModel.header = reinterpret_cast<const int32_t*>(data);
  BoundNgramModel.unigramLogProb = reinterpret_cast<const float*>(data + kNgramUnigramOffset);
  BoundNgramModel.backoff = reinterpret_cast<const float*>(data + kNgramBackoffOffset);
  BoundNgramModel.bigramLogProb = reinterpret_cast<const float*>(data + kNgramBigramOffset);
  BoundNgramModel.unigrams = unigrams;
  BoundNgramModel.bigrams = data + kNgramRecordsOffset + 12 * static_cast<int64_t>(u);
  return 1;
}

void UnbindNgramModel() { BoundNgramModel = NgramModel{}; }

namespace {

uint16_t BigramCode(const uint8_t* bigrams, int32_t i) {
  const uint8_t* p = bigrams + kNgramBigramRecordBytes * static_cast<int64_t>(i);
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

}  // namespace

/*
 * NgramLookup
 *   codes     one (order 1) or two (order 2) UTF-16 codes
 *   order     1 or 2
 *   logProb   receives the log-probability reached
 *   backoff   receives the back-off weight reached
 * Returns 1 found, 0 not found.
 * Notes:
 *   1. Order 2 runs the unigram step first and keeps its outputs when the pair
 *      is not found, so a caller can back off with them; a found pair gives its
 *      bigram log-probability and back-off 0.0.
 *   2. A back-off index of 255 means the code has no back-off weight (0.0).
 *   3. Each float table holds 255 entries (indices 0..254); a record whose
 *      log-probability index is 255 points past its table and counts as not
 *      found.
 *   4. Any other order, or an unbound model, gives 0 with both outputs 0.0.
 */
int NgramLookup(const uint16_t* codes, int order, float* logProb, float* backoff) {
  float lp = 0.0f, bo = 0.0f;
  int result = 0;
  const NgramModel& m = BoundNgramModel;
  if (codes != nullptr && (order == 1 || order == 2) && m.header != nullptr) {
    const int32_t u = m.header[0];
    int32_t lo = 0, hi = u - 1, found = -1;
    while (lo <= hi) {
      const int32_t mid = lo + (hi - lo) / 2;
      const uint16_t c = m.unigrams[mid].code;
      if (c < codes[0]) {
        lo = mid + 1;
      } else if (c > codes[0]) {
        hi = mid - 1;
      } else {
        found = mid;
        break;
      }
    }
    if (found >= 0 && m.unigrams[found].logProbIndex < kNgramTableEntries) {
      const NgramUnigram& r = m.unigrams[found];
      lp = m.unigramLogProb[r.logProbIndex];
      bo = r.backoffIndex == kNgramNoBackoff ? 0.0f : m.backoff[r.backoffIndex];
      if (order == 1) {
        result = 1;
      } else if (r.firstBigram <= r.lastBigram) {
        int32_t blo = r.firstBigram, bhi = r.lastBigram;
        while (blo <= bhi) {
          const int32_t mid = blo + (bhi - blo) / 2;
          const uint16_t c = BigramCode(m.bigrams, mid);
          if (c < codes[1]) {
            blo = mid + 1;
          } else if (c > codes[1]) {
            bhi = mid - 1;
          } else {
            const uint8_t index = m.bigrams[kNgramBigramRecordBytes * static_cast<int64_t>(mid) + 2];
            if (index < kNgramTableEntries) {
              lp = m.bigramLogProb[index];
              bo = 0.0f;
              result = 1;
            }
            break;
          }
        }
      }
    }
  }
  if (logProb != nullptr) *logProb = lp;
  if (backoff != nullptr) *backoff = bo;
  return result;
}

}  // namespace engine
