// feature_classifier.cpp: matching of the 404-feature classifier.
//
//   Entry point
//     ClassifyCharImage            features, projection, pre-selection, fine
//                                  scores, expansion, charset filter
//   Pre-selection
//     ProjectFeatures              404 features to 60 dimensions
//     ProjectGlyph                 a glyph's features, projected
//     PreselectByClusters          product-quantised cluster and class search
//                                  (PreselectNearest: sorted only as far as read)
//   Fine scoring
//     FineMatchCandidates          quadratic distance of the best 100
//     FindClassIndices, ClassQuadraticDistance
//   Candidate lists
//     ExpandConfusableCandidates   add look-alike Latin readings
//     FilterCandidatesByCharset, RemoveCandidateCode
//     SortScoresWithLabels         ascending sort of keys with labels
//
// Sums that the tables are made for stay within 32 bits; where a broken or
// extreme table could overflow them, the sums are taken wider and wrapped (or,
// for distances, limited) so that the result never depends on undefined
// arithmetic.

#include "engine/recognition/feature_classifier.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <iterator>
#include <vector>

#include "engine/core/char_cell.h"
#include "engine/core/code_set.h"
#include "engine/core/text_vocabulary.h"
#include "engine/recognition/glyph_features.h"
#include "engine/recognition/glyph_records.h"
#include "engine/recognition/nearest_first.h"

namespace engine {

namespace {

// Codes that addresses and titles are written with; candidates among them are
// kept beyond the requested count.
constexpr uint16_t kAddressChars[230] = {
    0x53A6, 0x56FD, 0x5E7F, 0x8857, 0x9053, 0x5355, 0x5143, 0x65B0, 0x533A, 0x4E1C, 0x8DEF, 0x897F,
    0x5317, 0x5357, 0x533A, 0x53F7, 0x56ED, 0x697C, 0x5EA7, 0x5F04, 0x5BA4, 0x5C42, 0x680B, 0x9644,
    0x52A9, 0x4EE3, 0x8868, 0x4E8B, 0x8463, 0x603B, 0x88C1, 0x76D1, 0x7763, 0x5BDF, 0x533B, 0x4E13,
    0x4F1A, 0x5382, 0x957F, 0x573A, 0x5904, 0x6BB5, 0x9986, 0x80A1, 0x884C, 0x8239, 0x8BFE, 0x53BF,
    0x9547, 0x4E61, 0x6751, 0x5E02, 0x7701, 0x7F72, 0x673A, 0x6821, 0x7AD9, 0x5E97, 0x8F66, 0x961F,
    0x7EC4, 0x7BA1, 0x4EFB, 0x5E2D, 0x529E, 0x6301, 0x7F16, 0x8F91, 0x59D4, 0x5BA1, 0x8005, 0x987E,
    0x95EE, 0x7EAA, 0x79D8, 0x6388, 0x58EB, 0x7EC3, 0x535A, 0x6F14, 0x7855, 0x8BB2, 0x4E66, 0x8BB0,
    0x54A8, 0x8BE2, 0x6267, 0x9500, 0x552E, 0x6559, 0x5BFC, 0x5DE5, 0x7A0B, 0x7ECF, 0x6D4E, 0x8BBE,
    0x8BA1, 0x5E08, 0x79D1, 0x8D1F, 0x8D23, 0x4EBA, 0x6280, 0x672F, 0x526F, 0x7406, 0x8425, 0x4E1A,
    0x5458, 0x6709, 0x9650, 0x516C, 0x53F8, 0x5927, 0x5B66, 0x9662, 0x4E2D, 0x5FC3, 0x52A1, 0x5F00,
    0x53D1, 0x90E8, 0x7814, 0x7A76, 0x6240, 0x5BB6, 0x5730, 0x4E0D, 0x52A8, 0x4EA7, 0x5C40, 0x534F,
    0x51FA, 0x7248, 0x793E, 0x9152, 0x96C6, 0x56E2, 0x94F6, 0x4E0A, 0x6D77, 0x5317, 0x4EAC, 0x5DDE,
    0x6DF1, 0x5733, 0x839E, 0x73E0, 0x95E8, 0x60E0, 0x5C71, 0x5EC8, 0x570B, 0x5EE3, 0x55AE, 0x5340,
    0x6771, 0x5340, 0x865F, 0x5712, 0x6A13, 0x5C64, 0x68DF, 0x7E3D, 0x88C1, 0x76E3, 0x7763, 0x5BDF,
    0x91AB, 0x5C08, 0x6703, 0x5EE0, 0x9577, 0x5834, 0x8655, 0x9928, 0x8AB2, 0x7E23, 0x93AE, 0x9109,
    0x7F72, 0x6A5F, 0x8ECA, 0x968A, 0x7D44, 0x8FA6, 0x7DE8, 0x8F2F, 0x5BE9, 0x9867, 0x554F, 0x7D00,
    0x7DF4, 0x78A9, 0x8B1B, 0x66F8, 0x8A18, 0x8AEE, 0x8A62, 0x57F7, 0x92B7, 0x5C0E, 0x7D93, 0x6FDF,
    0x8A2D, 0x8A08, 0x5E2B, 0x8CA0, 0x8CAC, 0x8853, 0x71DF, 0x696D, 0x54E1, 0x5B78, 0x52D9, 0x958B,
    0x767C, 0x52D5, 0x7522, 0x5354, 0x96C6, 0x5718, 0x9280, 0x73E0, 0x9580, 0x60E0, 0x4EFD, 0x53E3,
    0x56FD, 0x90AE,
};

constexpr uint16_t kPunctuation[48] = {
    0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027, 0x0028, 0x0029, 0x002A, 0x002B, 0x002C,
    0x002D, 0x002E, 0x002F, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F, 0x0040, 0x005B, 0x005C,
    0x005D, 0x005E, 0x0060, 0x007B, 0x007C, 0x007D, 0x007E, 0x00A3, 0x00A7, 0x00B1, 0x00D7, 0x00F7,
    0x2018, 0x2019, 0x201C, 0x201D, 0x2026, 0x3001, 0x3002, 0x3005, 0x300A, 0x300B, 0x00A5, 0x20AC,
};

// Distance table of the pre-selection: subspace x codeword. One table for the
// process, rewritten by every classification.
int32_t PreselectDistances[kCoarseSubspaces][kCoarseCodewords];

// The classes of the taken clusters, a bit per class (at most 65,536 classes
// have cluster lists); rewritten by every classification like the table.
uint64_t TakenClassBits[65536 / 64];

int32_t Saturate32(int64_t v) {
  if (v > INT32_MAX) return INT32_MAX;
  if (v < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(v);
}

constexpr CodeSet kAddressCharSet = MakeCodeSet(kAddressChars, static_cast<int>(std::size(kAddressChars)));
constexpr CodeSet kPunctuationSet = MakeCodeSet(kPunctuation, static_cast<int>(std::size(kPunctuation)));

bool IsAddressChar(uint16_t code) { return kAddressCharSet.Has(code); }

bool IsPunctuation(uint16_t code) { return kPunctuationSet.Has(code); }

bool RemovedByCharset(uint16_t c, int charset) {
  if (!(charset & kCharsetCjk) && IsCjk(c)) return true;
  if (!(charset & kCharsetPunct) && IsPunctuation(c)) return true;
  if (!(charset & kCharsetLatin) && IsLatinLetter(c)) return true;
  if (!(charset & kCharsetDigits) && IsDigit(c)) return true;
  return false;
}

// Points the fine record's current-class fields at class index.
void PointAtClassRecord(FineModel* fine, int index) {
  const uint8_t* r = fine->part + fine->recordOffset + static_cast<int64_t>(fine->recordBytes) * index;
  fine->record = r;
  fine->mean = reinterpret_cast<const int32_t*>(r + 240);
  fine->eigenvalues = reinterpret_cast<const uint32_t*>(r + 480);
  fine->additive = reinterpret_cast<const int32_t*>(r + 512);
  fine->residualDivisor = reinterpret_cast<const int32_t*>(r + 544);
  fine->constant = reinterpret_cast<const int32_t*>(r + 548);
}

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define FEATURE_AVX2_CLONE __attribute__((target_clones("avx2", "default")))
#else
#define FEATURE_AVX2_CLONE
#endif

// True when every |x[d] - centre| is at most 32,767, so that the sum of two
// squares fits int32 without saturating: |x[d]| plus the largest |centre|
// (|codeword| times the largest scale, shifted) stays within it.
bool PreselectFitsInt32(const int32_t* x, const CharClassifier* classifier, int scaleShift) {
  int32_t largestCode = 0;
  for (int j = 0; j < kCoarseCodewords * kCoarseSubspaceDims; ++j) {
    const int32_t c = classifier->coarseCodebook[j];
    largestCode = std::max(largestCode, c < 0 ? -c : c);
  }
  int32_t largestScale = 0;
  int32_t largestX = 0;
  for (int d = 0; d < kProjectedDims; ++d) {
    largestScale = std::max<int32_t>(largestScale, classifier->coarseScale[d]);
    largestX = std::max(largestX, x[d] < 0 ? -x[d] : x[d]);
  }
  // Rounding towards minus infinity makes a negative centre at most one
  // further from zero than the shifted magnitude.
  const int64_t largestCentre = ((static_cast<int64_t>(largestCode) * largestScale) >> scaleShift) + 1;
  return largestX + largestCentre <= 32767;
}

// The table of FillPreselectDistances in int32, for codebooks and x that
// PreselectFitsInt32 accepts: the same sums, exact, by loops that vectorise.
FEATURE_AVX2_CLONE
void FillPreselectDistancesInt32(const int32_t* x, const CharClassifier* classifier, int scaleShift) {
  const int16_t* codebook = classifier->coarseCodebook;
  for (int i = 0; i < kCoarseSubspaces; ++i) {
    const int32_t x0 = x[2 * i], x1 = x[2 * i + 1];
    const int32_t scale0 = classifier->coarseScale[2 * i], scale1 = classifier->coarseScale[2 * i + 1];
    for (int j = 0; j < kCoarseCodewords; ++j) {
      const int32_t d0 = x0 - ((codebook[2 * j] * scale0) >> scaleShift);
      const int32_t d1 = x1 - ((codebook[2 * j + 1] * scale1) >> scaleShift);
      PreselectDistances[i][j] = d0 * d0 + d1 * d1;
    }
  }
}

// Fills the pre-selection's distance table (subspace x codeword) for x.
void FillPreselectDistances(const int32_t* x, const CharClassifier* classifier) {
  const int scaleShift = classifier->scaleShift < 0 ? 0 : (classifier->scaleShift > 31 ? 31 : classifier->scaleShift);
  static_assert(kCoarseSubspaceDims == 2, "the int32 table pairs two dimensions");
  if (PreselectFitsInt32(x, classifier, scaleShift)) {
    FillPreselectDistancesInt32(x, classifier, scaleShift);
    return;
  }
  for (int i = 0; i < kCoarseSubspaces; ++i) {
    for (int j = 0; j < kCoarseCodewords; ++j) {
      int64_t s = 0;
      for (int k = 0; k < kCoarseSubspaceDims; ++k) {
        const int d = kCoarseSubspaceDims * i + k;
        const int32_t centre = (static_cast<int32_t>(classifier->coarseCodebook[j * kCoarseSubspaceDims + k]) *
                                static_cast<int32_t>(classifier->coarseScale[d])) >> scaleShift;
        const int64_t diff = static_cast<int64_t>(x[d]) - centre;
        s += diff * diff;
      }
      PreselectDistances[i][j] = Saturate32(s);
    }
  }
}

// The low 32 bits of the sum of features[i] row[i]: each product of two int16
// is exact in int32, and the low 32 bits of a sum depend only on those of its
// terms, so unsigned 32-bit sums (which wrap, and vectorise) give them.
FEATURE_AVX2_CLONE
int32_t ProjectionRowSum(const int16_t* features, const int16_t* row, int inputs) {
  uint32_t sum = 0;
  for (int i = 0; i < inputs; ++i) {
    sum += static_cast<uint32_t>(static_cast<int32_t>(features[i]) * static_cast<int32_t>(row[i]));
  }
  return static_cast<int32_t>(sum);
}

// The eight eigenvector projections of ClassQuadraticDistance: acc[c] sums
// centred[d] times component c mod 2 of codeword byte 4 d + c / 2. The eight
// products of one dimension are one vector operation; unsigned sums wrap, so
// the order of the additions does not matter.
FEATURE_AVX2_CLONE
void EigenvectorProjections(const uint32_t* centred, const uint8_t* record, const int32_t* codebook,
                            uint32_t* acc) {
  static_assert(kFineEigenvectors == 8 && kFineCodewordDims == 2, "eight eigenvectors as four codeword pairs");
  typedef uint32_t Lanes __attribute__((vector_size(32)));
  Lanes sum = {};
  for (int d = 0; d < kProjectedDims; ++d) {
    uint32_t components[kFineEigenvectors];
    for (int pair = 0; pair < kFineEigenvectors / 2; ++pair) {
      std::memcpy(components + 2 * pair, codebook + record[4 * d + pair] * kFineCodewordDims, 2 * sizeof(uint32_t));
    }
    Lanes e;
    std::memcpy(&e, components, sizeof e);
    sum += e * centred[d];
  }
  std::memcpy(acc, &sum, sizeof sum);
}

// Product-quantised distance of the 30 codeword indices to the table's x.
int32_t QuantisedDistance(const uint8_t* indices) {
  int64_t s = 0;
#pragma GCC unroll 30
  for (int i = 0; i < kCoarseSubspaces; ++i) s += PreselectDistances[i][indices[i]];
  return Saturate32(s);
}

// Marks the clusters that the nearest-first walk takes: by their distance
// threshold, or through the sorted order when ties decide it.
void MarkNearestClusters(const CharClassifier* classifier, int clusters, uint8_t* taken) {
  std::vector<int32_t> clusterDistance(clusters);
  for (int v = 0; v < clusters; ++v) {
    clusterDistance[v] = QuantisedDistance(classifier->clusterCodes + v * kCoarseSubspaces);
  }
  if (TakeNearestClusters(clusterDistance.data(), classifier->clusterSizes, clusters, kPreselectClassTarget,
                          taken)) {
    return;
  }
  std::vector<uint16_t> clusterIndex(clusters);
  for (int v = 0; v < clusters; ++v) clusterIndex[v] = static_cast<uint16_t>(v);
  if (clusters > 0) SortScoresWithLabels(clusterDistance.data(), clusterIndex.data(), 0, clusters - 1);
  std::memset(taken, 0, static_cast<size_t>(clusters));
  int total = 0;
  for (int k = 0; k < clusters; ++k) {
    taken[clusterIndex[k]] = 1;
    total += classifier->clusterSizes[clusterIndex[k]];
    if (total >= kPreselectClassTarget) break;
  }
}

// The classes of the taken clusters in ascending order (as the scan of every
// class's cluster finds them), at most kMaxFeatureCandidates, with their
// quantised distances: the clusters' lists mark a bit per class, and the set
// bits are read in order.
int ScoreTakenClasses(const CharClassifier* classifier, int clusters, const uint8_t* taken, uint16_t* codes,
                      int32_t* scores) {
  const int words = (classifier->classCount + 63) / 64;
  std::memset(TakenClassBits, 0, sizeof(uint64_t) * words);
  for (int v = 0; v < clusters; ++v) {
    if (!taken[v]) continue;
    for (int i = classifier->clusterClassStart[v]; i < classifier->clusterClassStart[v + 1]; ++i) {
      const int u = classifier->clusterClasses[i];
      TakenClassBits[u >> 6] |= uint64_t{1} << (u & 63);
    }
  }
  int n = 0;
  for (int w = 0; w < words && n < kMaxFeatureCandidates; ++w) {
    for (uint64_t bits = TakenClassBits[w]; bits != 0 && n < kMaxFeatureCandidates; bits &= bits - 1) {
      const int u = w * 64 + std::countr_zero(bits);
      codes[n] = classifier->coarseClassCodes[u];
      scores[n] = QuantisedDistance(classifier->classMeanCodes + u * kCoarseSubspaces);
      ++n;
    }
  }
  return n;
}

/*
 * PreselectNearest
 *   as PreselectByClusters, plus
 *   wanted   how many leading candidates (after the charset filter) must be in
 *            their sorted places
 * Notes:
 *   1. The candidates are sorted only until the first wanted of them that pass
 *      the charset filter are in place; the rest keep their scores but not
 *      their order. The leading ones are those of the full sort, ties included.
 */
int PreselectNearest(const int16_t* projected, int dims, const CharClassifier* classifier, uint16_t* codes,
                     int32_t* scores, int* count, int charset, int wanted) {
  if (count != nullptr) *count = 0;
  if (projected == nullptr || classifier == nullptr || codes == nullptr || scores == nullptr ||
      count == nullptr || dims < kProjectedDims || classifier->coarseMean == nullptr) {
    return 0;
  }
  int32_t x[kProjectedDims];
  for (int d = 0; d < kProjectedDims; ++d) {
    x[d] = static_cast<int16_t>(projected[d] - classifier->coarseMean[d]);
  }
  FillPreselectDistances(x, classifier);

  const int clusters = classifier->clusterCount > 65535 ? 65535 : classifier->clusterCount;
  std::vector<uint8_t> taken(clusters, 0);
  MarkNearestClusters(classifier, clusters, taken.data());

  int n = 0;
  if (classifier->clusterClassStart != nullptr && classifier->clusterClasses != nullptr) {
    n = ScoreTakenClasses(classifier, clusters, taken.data(), codes, scores);
  } else {
    for (int u = 0; u < classifier->classCount && n < kMaxFeatureCandidates; ++u) {
      const int v = classifier->classCluster[u];
      if (v >= clusters || !taken[v]) continue;
      codes[n] = classifier->coarseClassCodes[u];
      scores[n] = QuantisedDistance(classifier->classMeanCodes + u * kCoarseSubspaces);
      ++n;
    }
  }
  if (n > 0) {
    DeferredRanges deferred;
    PartialScoreSort(scores, codes, 0, n - 1, wanted, &deferred);
    int sorted = SortDeferredBelow(scores, codes, wanted, n - 1, &deferred);
    int passing = 0, counted = 0;
    while (true) {
      for (; counted < sorted; ++counted) passing += RemovedByCharset(codes[counted], charset) ? 0 : 1;
      if (passing >= wanted || sorted > n - 1) break;
      sorted = SortDeferredBelow(scores, codes, sorted + 1, n - 1, &deferred);
    }
  }
  FilterCandidatesByCharset(codes, scores, &n, charset);
  *count = n;
  return n;
}

}  // namespace

/*
 * SortScoresWithLabels
 *   keys     int32 keys
 *   labels   16-bit labels moved with their keys
 *   first, last   inclusive range
 * Notes:
 *   1. A quicksort on the middle key; the right part is sorted by recursion,
 *      the left part by the loop.
 */
void SortScoresWithLabels(int32_t* keys, uint16_t* labels, int first, int last) {
  PartialScoreSort(keys, labels, first, last, last + 1, nullptr);
}

/*
 * ListClassesByCluster
 *   classifier   the coarse tables (classCluster, counts)
 *   start        out: V + 1 positions
 *   classes      out: U class indices, grouped by cluster, ascending in each
 * Returns 1, or 0 when the lists cannot be made.
 * Notes:
 *   1. A counting sort on the cluster: one pass counts, one places.
 */
int ListClassesByCluster(const CharClassifier* classifier, int32_t* start, uint16_t* classes) {
  if (classifier == nullptr || start == nullptr || classes == nullptr || classifier->classCluster == nullptr) {
    return 0;
  }
  const int clusters = classifier->clusterCount, count = classifier->classCount;
  if (clusters < 0 || count < 0 || count > 65536) return 0;
  for (int v = 0; v <= clusters; ++v) start[v] = 0;
  for (int u = 0; u < count; ++u) {
    const int v = classifier->classCluster[u];
    if (v >= clusters) return 0;
    ++start[v + 1];
  }
  for (int v = 0; v < clusters; ++v) start[v + 1] += start[v];
  std::vector<int32_t> next(start, start + clusters);
  for (int u = 0; u < count; ++u) classes[next[classifier->classCluster[u]]++] = static_cast<uint16_t>(u);
  return 1;
}

/*
 * RemoveCandidateCode
 *   codes, scores   the list
 *   count           in/out: its length
 *   code            the code to remove, every occurrence
 */
void RemoveCandidateCode(uint16_t* codes, int32_t* scores, int* count, uint16_t code) {
  if (codes == nullptr || scores == nullptr || count == nullptr) return;
  int k = 0;
  for (int i = 0; i < *count; ++i) {
    if (codes[i] == code) continue;
    codes[k] = codes[i];
    scores[k] = scores[i];
    ++k;
  }
  *count = k;
}

/*
 * FilterCandidatesByCharset
 *   codes, scores, count   the list
 *   charset                flags: 2 CJK, 4 punctuation, 8 digits, 16 letters
 * Notes:
 *   1. Codes outside the four classes (such as "_") always stay.
 *   2. One pass removes what the class-by-class removal would, in the same order.
 */
void FilterCandidatesByCharset(uint16_t* codes, int32_t* scores, int* count, int charset) {
  if (codes == nullptr || scores == nullptr || count == nullptr) return;
  int k = 0;
  for (int i = 0; i < *count; ++i) {
    if (RemovedByCharset(codes[i], charset)) continue;
    codes[k] = codes[i];
    scores[k] = scores[i];
    ++k;
  }
  *count = k;
}

/*
 * ProjectFeatures
 *   features     n features in; the 60 projections out, the rest 0
 *   classifier   projection matrix and shifts
 *   n            404
 * Returns 60 (0 for a missing argument).
 * Notes:
 *   1. Each row sum is an int32 shifted right by base - shift (4) bits.
 */
int ProjectFeatures(int16_t* features, const CharClassifier* classifier, int n) {
  if (features == nullptr || classifier == nullptr || classifier->projection == nullptr) return 0;
  const int dims = kProjectedDims;
  const int inputs = classifier->featureCount < n ? classifier->featureCount : n;
  int shift = classifier->shiftBase - classifier->projectionShift;
  if (shift < 0) shift = 0;
  if (shift > 31) shift = 31;
  int16_t out[kProjectedDims];
  for (int j = 0; j < dims; ++j) {
    const int16_t* row = classifier->projection + j * classifier->featureCount;
    out[j] = static_cast<int16_t>(ProjectionRowSum(features, row, inputs) >> shift);
  }
  for (int i = 0; i < n; ++i) features[i] = i < dims ? out[i] : 0;
  return dims;
}

/*
 * ProjectGlyph
 *   classifier   projection matrix and shifts
 *   pixels       glyph, 0 ink; cleaned and trimmed in place
 *   height, width   its size
 *   features     out: kGlyphFeatureCount values, the 60 projections first
 * Returns 60 (0 for a missing argument).
 * Notes:
 *   1. Shared by ClassifyCharImage and the direct measures of chosen codes
 *      (MeasureCodeDistances), so both score the same projected glyph.
 */
int ProjectGlyph(const CharClassifier* classifier, uint8_t* pixels, int height, int width, int16_t* features) {
  if (classifier == nullptr || pixels == nullptr || features == nullptr || width <= 0 || height <= 0) return 0;
  GlyphImage glyph{pixels, width, height};
  uint8_t bytes[kGlyphFeatureCount];
  ExtractGlyphFeatures(&glyph, bytes, bytes + 64, bytes + 260);
  for (int i = 0; i < kGlyphFeatureCount; ++i) features[i] = bytes[i];
  return ProjectFeatures(features, classifier, kGlyphFeatureCount);
}

/*
 * PreselectByClusters
 *   projected    60 projected features
 *   dims         60
 *   classifier   coarse tables
 *   codes, scores, count   out: the candidates, ascending by distance
 *   charset      flags for the final filter
 * Returns the number of candidates.
 * Notes:
 *   1. Distances are product-quantised: 30 subspaces of 2 dimensions share one
 *      codebook, so a table of 30 x 256 partial distances scores every cluster
 *      and class by 30 look-ups.
 *   2. Clusters are taken nearest first until they hold 1,500 classes; all
 *      their classes become candidates, at most 1,600 (the arrays' size).
 */
int PreselectByClusters(const int16_t* projected, int dims, const CharClassifier* classifier,
                        uint16_t* codes, int32_t* scores, int* count, int charset) {
  return PreselectNearest(projected, dims, classifier, codes, scores, count, charset, kMaxFeatureCandidates);
}

/*
 * FindClassIndices
 *   classCodes   the fine part's class codes (77 non-CJK first, ascending)
 *   code         the code looked for
 *   classCount   number of classes
 *   indices      out: up to 3 class indices
 * Returns how many were found.
 * Notes:
 *   1. A CJK character may have neighbouring classes of the same code
 *      (several shapes of one character); they are all scored.
 */
int FindClassIndices(const uint16_t* classCodes, uint16_t code, int classCount, int* indices) {
  if (classCodes == nullptr || indices == nullptr || classCount <= 0) return 0;
  if (code < kFirstCjk) {
    const int n = classCount < kFixedLatinClasses ? classCount : kFixedLatinClasses;
    for (int i = 0; i < n; ++i) {
      if (classCodes[i] == code) {
        indices[0] = i;
        return 1;
      }
    }
    return 0;
  }
  int lo = 0, hi = classCount - 1, found = -1;
  while (lo <= hi) {
    const int mid = lo + (hi - lo) / 2;
    if (classCodes[mid] == code) {
      found = mid;
      break;
    }
    if (classCodes[mid] < code) {
      lo = mid + 1;
    } else {
      hi = mid - 1;
    }
  }
  if (found < 0) return 0;
  int n = 0;
  indices[n++] = found;
  if (found > 0 && classCodes[found - 1] == code) indices[n++] = found - 1;
  if (found + 1 < classCount && classCodes[found + 1] == code) indices[n++] = found + 1;
  return n;
}

/*
 * ClassQuadraticDistance
 *   fine     the fine-model record (current class pointed at)
 *   x        60 features (projected >> 4)
 *   index    class index
 * Returns the distance; 750 for a zero eigenvalue or a bad index.
 * Notes:
 *   1. T sums each principal component's energy over its eigenvalue; the
 *      residual (R - Q, energy outside the 8 eigenvectors) is divided by the
 *      residual divisor.
 *   2. Q can exceed R for a glyph far outside the class (the eigenvectors are
 *      quantised): the residual is then 0, never a wrapped huge value.
 *   3. The sums keep 32 bits. They are formed in unsigned arithmetic, which
 *      wraps, so extreme table values change the distance but are never a
 *      signed overflow.
 */
int32_t ClassQuadraticDistance(FineModel* fine, const int32_t* x, int index) {
  if (fine == nullptr || x == nullptr || index < 0 || index >= fine->classCount) {
    return kMissingClassDistance;
  }
  PointAtClassRecord(fine, index);
  // Only the low 32 bits of each sum count, and those of a product or a sum
  // depend only on the low 32 bits of its terms: the sums are taken in
  // unsigned 32-bit arithmetic (which wraps and vectorises).
  uint32_t centred[kProjectedDims];
  for (int d = 0; d < kProjectedDims; ++d) {
    centred[d] = 8 * static_cast<uint32_t>(x[d]) - static_cast<uint32_t>(fine->mean[d]);
  }
  // The projections read the eigenvectors' codewords in place: eigenvectors
  // are stored as codeword indices, component d of eigenvector c being
  // component c mod 2 of codeword byte 4 d + c / 2.
  uint32_t acc[kFineEigenvectors];
  EigenvectorProjections(centred, fine->record, fine->codebook, acc);
  uint32_t q = 0, t = 0;
  for (int c = 0; c < kFineEigenvectors; ++c) {
    const int32_t p = static_cast<int32_t>(acc[c]) >> 7;
    const uint32_t value = fine->eigenvalues[c];
    if (value == 0) return kMissingClassDistance;
    const uint32_t pp = static_cast<uint32_t>(p) * static_cast<uint32_t>(p);
    q += pp;
    t += pp / value + static_cast<uint32_t>(fine->additive[c]);
  }
  uint32_t r = 0;
  for (int d = 0; d < kProjectedDims; ++d) {
    const uint32_t v = 2 * centred[d];  // 16 x - 2 mean
    r += v * v;
  }
  const uint32_t residual = r > q ? r - q : 0;
  const uint32_t divisor = static_cast<uint32_t>(*fine->residualDivisor);
  const uint32_t term = divisor == 0 ? 0 : residual / divisor;
  const uint32_t total =
      t + static_cast<uint32_t>(*fine->constant) * static_cast<uint32_t>(kProjectedDims - kFineEigenvectors) + term;
  return static_cast<int32_t>(total >> 5);
}

/*
 * FineMatchCandidates
 *   fine        a copy of the fine-model record (its class fields change)
 *   projected   60 projected features
 *   scores, codes, count   the list; the first min(count, 100) are rescored
 * Returns 1; -1 when the fine model is marked unusable (list unchanged).
 */
int FineMatchCandidates(FineModel* fine, const int16_t* projected, int32_t* scores,
                        uint16_t* codes, int* count) {
  if (fine == nullptr || projected == nullptr || scores == nullptr || codes == nullptr ||
      count == nullptr || !fine->usable || fine->classCodes == nullptr) {
    return -1;
  }
  int32_t x[kProjectedDims];
  for (int i = 0; i < kProjectedDims; ++i) x[i] = projected[i] >> 4;
  const int k = *count < kFineMatchLimit ? *count : kFineMatchLimit;
  for (int q = 0; q < k; ++q) {
    int indices[3];
    const int n = FindClassIndices(fine->classCodes, codes[q], fine->classCount, indices);
    int32_t best = kMissingClassDistance;
    for (int i = 0; i < n; ++i) {
      const int32_t d = ClassQuadraticDistance(fine, x, indices[i]);
      if (i == 0 || d < best) best = d;
    }
    scores[q] = best;
  }
  if (k > 0) SortScoresWithLabels(scores, codes, 0, k - 1);
  *count = k;
  return 1;
}

/*
 * ExpandConfusableCandidates
 *   codes, scores   the list; its first count entries are rewritten
 *   count           entries kept
 *   cjk             nonzero: "-" also stands for the flat stroke 一
 * Notes:
 *   1. Shapes the classifier cannot tell apart get all their readings, so
 *      that the charset filter and the word lists can choose: 0/O/o, l/I/1
 *      (then f and T further off), upper and lower case of letters that look
 *      alike in both, -/一/_, Q/0.
 *   2. Of 1, l and I only the first candidate is expanded; the later ones
 *      would repeat its readings.
 */
void ExpandConfusableCandidates(uint16_t* codes, int32_t* scores, int count, int cjk) {
  if (codes == nullptr || scores == nullptr || count <= 0) return;
  if (count > kMaxFeatureCandidates) count = kMaxFeatureCandidates;
  uint16_t oc[kMaxFeatureCandidates];
  int32_t os[kMaxFeatureCandidates];
  std::memcpy(oc, codes, sizeof(uint16_t) * count);
  std::memcpy(os, scores, sizeof(int32_t) * count);
  int n = 0;
  auto emit = [&](uint16_t c, int32_t s) {
    if (n < count) {
      codes[n] = c;
      scores[n] = s;
      ++n;
    }
  };
  bool oneSeen = false;
  for (int i = 0; i < count && n < count; ++i) {
    const uint16_t c = oc[i];
    const int32_t s = os[i];
    switch (c) {
      case '0':
        emit('0', s);
        emit('O', s);
        emit('o', s);
        break;
      case '1':
      case 'l':
      case 'I':
        if (oneSeen) break;
        oneSeen = true;
        emit('l', s);
        emit('I', s);
        emit('1', s);
        emit('f', s + 200);
        emit('T', s + 400);
        break;
      case 'C':
      case 'K':
      case 'P':
      case 'S':
      case 'U':
      case 'V':
      case 'W':
      case 'X':
      case 'Z':
        emit(c, s);
        emit(static_cast<uint16_t>(c + ('a' - 'A')), s);
        break;
      case '-':
        emit('-', s);
        if (cjk) emit(kFlatStroke, s);
        emit('_', s);
        break;
      case 'Q':
        emit('Q', s);
        emit('0', s + 50);
        break;
      default:
        emit(c, s);
        break;
    }
  }
}

/*
 * ClassifyCharImage
 *   classifier   tables and charset flags
 *   pixels       glyph, 0 ink; cleaned and trimmed in place
 *   height, width   its size (1 .. 256)
 *   codes, scores   out: candidates best first, score = distance + rank
 *   maxCount     most candidates returned
 * Returns the number of candidates written.
 * Notes:
 *   1. With CJK allowed the candidates come from the cluster search; address
 *      characters among the 500 after the first maxCount are kept as well,
 *      since they decide an address line that the first few would miss.
 *   2. Without CJK the 77 (with letters) or 23 non-CJK classes are scored
 *      directly.
 *   3. The rank added to the distance keeps equal distances in rank order.
 */
int ClassifyCharImage(CharClassifier* classifier, uint8_t* pixels, int height, int width,
                      uint16_t* codes, int32_t* scores, int maxCount) {
  if (classifier == nullptr || pixels == nullptr || codes == nullptr || scores == nullptr ||
      maxCount <= 0 || width <= 0 || height <= 0) {
    return 0;
  }
  int16_t features[kGlyphFeatureCount];
  ProjectGlyph(classifier, pixels, height, width, features);

  uint16_t candCodes[kMaxFeatureCandidates];
  int32_t candScores[kMaxFeatureCandidates];
  int count = 0;
  const int charset = classifier->charset;
  if (charset & kCharsetCjk) {
    // Only the first maxCount and the address window after them are read.
    const int wanted = maxCount < kMaxFeatureCandidates ? maxCount + kAddressCandidateWindow : kMaxFeatureCandidates;
    PreselectNearest(features, kProjectedDims, classifier, candCodes, candScores, &count, charset, wanted);
    const int b = count < maxCount ? count : maxCount;
    const int end = count < b + kAddressCandidateWindow ? count : b + kAddressCandidateWindow;
    int k = b;
    for (int i = b; i < end; ++i) {
      if (!IsAddressChar(candCodes[i])) continue;
      candCodes[k] = candCodes[i];
      candScores[k] = candScores[i];
      ++k;
    }
    count = k;
  } else if (classifier->fine.classCodes != nullptr) {
    int n = (charset & kCharsetLatin) ? kFixedLatinClasses : kFixedDigitClasses;
    if (n > classifier->fine.classCount) n = classifier->fine.classCount;
    for (int i = 0; i < n; ++i) {
      candCodes[i] = classifier->fine.classCodes[i];
      candScores[i] = 0;
    }
    count = n;
  }
  FineModel fine = classifier->fine;
  FineMatchCandidates(&fine, features, candScores, candCodes, &count);
  ExpandConfusableCandidates(candCodes, candScores, count, charset & kCharsetCjk);
  FilterCandidatesByCharset(candCodes, candScores, &count, charset);
  const int n = count < maxCount ? count : maxCount;
  for (int i = 0; i < n; ++i) {
    codes[i] = candCodes[i];
    scores[i] = static_cast<int32_t>(static_cast<int64_t>(candScores[i]) + i > INT32_MAX
                                         ? INT32_MAX
                                         : candScores[i] + i);
  }
  return n;
}

}  // namespace engine
