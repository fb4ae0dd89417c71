// glyph32_classifier.cpp: the 60-class glyph classifier of the first pass.
//
//   Entry points
//     ClassifyGlyph32      any glyph: marks, two-part glyphs, then shape
//     ClassifyDigitGlyph   the ten digit classes only
//     ClassifyMarkGlyph    dash, dot, comma, colon by their shape
//   Matching
//     MatchGlyphClusters   coarse search through the 64 clusters
//     MatchGlyphPrototypes fine distances and the combined ranking
//     Glyph32Confidence    score margin times prototype radius factor
//
// The features are those of glyph32_features.h; the notches and shape rules
// those of glyph_profiles.h.

#include "engine/recognition/glyph32_classifier.h"

#include <cstring>

#include "engine/recognition/glyph32_features.h"
#include "engine/recognition/glyph_profiles.h"
#include "engine/recognition/glyph_records.h"

namespace engine {

namespace {

constexpr uint16_t kDash = 0x2D;
constexpr uint16_t kDot = 0x2E;
constexpr uint16_t kComma = 0x2C;
constexpr uint16_t kColon = 0x3A;
constexpr int kFirstDigitClass = 6;
constexpr int kAbsent = 65535;

const uint8_t* CoarsePrototype(const CharModel* m, int e) {
  return m->coarsePrototypes + e * kCoarsePrototypeBytes + 3;
}

const uint8_t* FinePrototype(const CharModel* m, int number) {
  return m->finePrototypes + number * kFinePrototypeBytes;
}

uint32_t PrototypeRadius(const CharModel* m, int number) {
  uint32_t r;
  std::memcpy(&r, FinePrototype(m, number), 4);
  return r;
}

// Clears what every classification starts from.
void StartResult(GlyphResult* result) {
  result->codes[0] = 0;
  result->confidence = 0;
  result->count = 0;
  result->profiles.topNotchCount = 0;
  result->profiles.bottomNotchCount = 0;
  result->profiles.leftNotchCount = 0;
  result->profiles.rightNotchCount = 0;
}

void SetSingle(GlyphResult* result, uint16_t code) {
  result->codes[0] = code;
  result->confidence = 100;
  result->count = 1;
}

void SetNone(GlyphResult* result) {
  result->codes[0] = 0;
  result->confidence = 0;
  result->count = 0;
}

bool ImageUsable(const GlyphImage* glyph) {
  return glyph != nullptr && glyph->pixels != nullptr && glyph->width >= 1 && glyph->width <= 255 &&
         glyph->height >= 1 && glyph->height <= 255;
}

// The five-six rule: "5" and "6" differ mainly in the one left notch of "5"
// (in its upper half as stored). Only the readings change places; the scores
// stay with their ranks so that the confidence sees a sorted pair.
void ApplyFiveSixRule(CharModel* model, const GlyphResult* result, int h) {
  if (model->candidateCount < 2) return;
  Glyph32Candidate& a = model->candidates[0];
  Glyph32Candidate& b = model->candidates[1];
  const bool pair = (a.code == '5' && b.code == '6') || (a.code == '6' && b.code == '5');
  if (!pair) return;
  const GlyphProfiles& g = result->profiles;
  const bool five = g.leftNotchCount == 1 && g.leftNotches[0] <= h / 2;
  const uint16_t want = five ? '5' : '6';
  if (a.code != want) {
    const uint16_t code = a.code, cls = a.classIndex;
    a.code = b.code;
    a.classIndex = b.classIndex;
    b.code = code;
    b.classIndex = cls;
  }
}

// Confidence of the ranked candidate list.
int ListConfidence(const CharModel* model, bool digits) {
  const Glyph32Candidate* c = model->candidates;
  const bool single = model->candidateCount < 2;
  const int s1 = single ? 0 : c[1].score;
  int64_t radius = 0;
  const int cls = c[0].classIndex;
  if (cls < kGlyphClassCount && model->finePrototypeCounts != nullptr &&
      model->finePrototypeCounts[cls] > 0 && model->bestFinePrototype >= 0 &&
      model->bestFinePrototype < model->finePrototypeTotal) {
    radius = PrototypeRadius(model, model->bestFinePrototype);
  }
  return Glyph32Confidence(c[0].score, s1, single, radius, c[0].fineDistance, digits);
}

}  // namespace

/*
 * Glyph32Confidence
 *   s0, s1   combined scores of the first two candidates
 *   single   true when there is only one candidate
 *   radius   radius T of the best fine prototype
 *   fine0    fine distance F0 of the first candidate
 *   digits   true for the digit classifier's wider radius band
 * Returns the confidence, 0 .. 100.
 * Notes:
 *   1. q = 100 for a clear winner (S1 >= 3 S0 / 2), else 50 plus the margin in
 *      per cent of S0.
 *   2. The glyph must lie within the prototype's radius: full up to T/2, then
 *      falling linearly to 0 at M = 2T - T/2 (2T for digits).
 */
int Glyph32Confidence(int s0, int s1, bool single, int64_t radius, int fine0, bool digits) {
  int q;
  if (single || s1 >= (3 * s0) / 2) {
    q = 100;
  } else if (s0 == 0) {
    q = 50;
  } else {
    q = static_cast<uint8_t>(50 + (100 * (s1 - s0)) / s0);
  }
  const int64_t t = radius;
  const int64_t f = fine0;
  int64_t factor;
  if (f <= t / 2) {
    factor = 100;
  } else {
    const int64_t m = digits ? 2 * t : 2 * t - t / 2;
    const int64_t divisor = m - t / 2;
    if (f > m || divisor == 0) {
      factor = 0;
    } else {
      factor = (100 * (m - f)) / divisor;
    }
  }
  return static_cast<uint8_t>((q * factor) / 100);
}

/*
 * MatchGlyphClusters
 *   model    coarseVector read; triedMask, bestCoarse, candidates written
 * Returns the number of candidates (0 .. 10).
 * Notes:
 *   1. Only clusters within 166/128 of the nearest one are visited, and each
 *      coarse prototype at most once per glyph (the tried masks).
 *   2. Four candidates are always kept; later ones only within 3/2 of the best.
 *   3. The limit product 166 x d needs 32 bits (d reaches 4,080).
 */
int MatchGlyphClusters(CharModel* model) {
  int d[kGlyphClusterCount];
  int least = kAbsent;
  for (int j = 0; j < kGlyphClusterCount; ++j) {
    d[j] = CoarseDistance16(model->coarseVector, model->clusters[j].centre);
    if (d[j] < least) least = d[j];
  }
  const int32_t limit = (166 * static_cast<int32_t>(least)) / 128;
  int member = 0;
  for (int j = 0; j < kGlyphClusterCount; ++j) {
    const int n = model->clusters[j].memberCount;
    if (d[j] <= limit) {
      for (int i = 0; i < n && member + i < model->clusterMemberTotal; ++i) {
        const int e = model->clusterMembers[member + i];
        const int c = e / kCoarsePrototypesPerClass, k = e % kCoarsePrototypesPerClass;
        if (c >= kGlyphClassCount || e >= model->coarsePrototypeTotal) continue;
        if (model->triedMask[c] & model->bitMasks[k]) continue;
        const int dist = CoarseDistance17(model->coarseVector, CoarsePrototype(model, e));
        if (model->triedMask[c] == 0 || dist < model->bestCoarse[c]) {
          model->bestCoarse[c] = static_cast<uint16_t>(dist);
        }
        model->triedMask[c] |= model->bitMasks[k];
      }
    }
    member += n;
  }

  int cls[kGlyphClassCount];
  int dist[kGlyphClassCount];
  int n = 0;
  for (int c = 0; c < kGlyphClassCount; ++c) {
    if (model->triedMask[c] == 0) continue;
    cls[n] = c;
    dist[n] = model->bestCoarse[c];
    ++n;
  }
  std::memset(model->candidates, 0, sizeof model->candidates);
  int best = 0;
  int p = 0;
  for (; p < kGlyph32Candidates; ++p) {
    int pick = -1;
    for (int i = 0; i < n; ++i) {
      if (cls[i] >= 0 && (pick < 0 || dist[i] < dist[pick])) pick = i;
    }
    if (pick < 0) break;
    if (dist[pick] == kAbsent) break;
    if (p == 0) best = dist[pick];
    if (p >= 4 && dist[pick] > (3 * best) / 2) break;
    Glyph32Candidate& out = model->candidates[p];
    out.code = model->glyphClassCodes[cls[pick]];
    out.classIndex = static_cast<uint16_t>(cls[pick]);
    out.coarseDistance = static_cast<uint16_t>(dist[pick]);
    cls[pick] = -1;
  }
  if (p < kGlyph32Candidates) model->candidates[p].code = 0;
  return p;
}

/*
 * MatchGlyphPrototypes
 *   model    fineVector and candidates read; candidates ranked,
 *            candidateCount and bestFinePrototype written
 * Notes:
 *   1. The combined score 10 x coarse + fine is saturated at 65535: a class
 *      without fine prototypes (fine distance 65535) must rank last, not wrap
 *      round to a small score.
 *   2. The selection sort keeps the first of equal scores first.
 */
void MatchGlyphPrototypes(CharModel* model) {
  int n = 0;
  while (n < model->candidateCount && n < kGlyph32Candidates && model->candidates[n].code != 0) {
    Glyph32Candidate& c = model->candidates[n];
    int fine = kAbsent, slot = 0;
    if (c.classIndex < kGlyphClassCount) {
      const int first = model->finePrototypeStart[c.classIndex];
      const int count = model->finePrototypeCounts[c.classIndex];
      for (int k = 0; k < count && first + k < model->finePrototypeTotal; ++k) {
        const int f = FineDistance80(model->fineVector, FinePrototype(model, first + k) + 4);
        if (k == 0 || f < fine) {
          fine = f;
          slot = k;
        }
      }
    }
    c.fineDistance = static_cast<uint16_t>(fine);
    c.fineSlot = static_cast<uint16_t>(slot);
    const int32_t score = 10 * static_cast<int32_t>(c.coarseDistance) + fine;
    c.score = static_cast<uint16_t>(score > kAbsent ? kAbsent : score);
    ++n;
  }
  model->candidateCount = n;
  for (int i = 0; i + 1 < n; ++i) {
    int pick = i;
    for (int j = i + 1; j < n; ++j) {
      if (model->candidates[j].score < model->candidates[pick].score) pick = j;
    }
    if (pick != i) {
      const Glyph32Candidate t = model->candidates[i];
      model->candidates[i] = model->candidates[pick];
      model->candidates[pick] = t;
    }
  }
  if (n > 0 && model->candidates[0].classIndex < kGlyphClassCount) {
    model->bestFinePrototype =
        model->finePrototypeStart[model->candidates[0].classIndex] + model->candidates[0].fineSlot;
  } else {
    model->bestFinePrototype = 0;
  }
}

/*
 * ClassifyMarkGlyph
 *   model    unused beyond the call contract
 *   glyph    the mark; its pixels are trimmed, its size fields kept
 *   result   confidence 100 and count 1 (0 and 0 without size)
 * Returns "-", ".", "," or ":".
 * Notes:
 *   1. Wide marks are dashes, square ones dots.
 *   2. A mark clearly taller than wide (r = 200 w / h above 132) is a comma
 *      when its ink leans to one end and to one side, else a dot.
 *   3. A narrow mark with an empty row in its middle half is a colon.
 */
uint16_t ClassifyMarkGlyph(CharModel* /*model*/, GlyphImage* glyph, GlyphResult* result) {
  if (result == nullptr) return 0;
  if (glyph == nullptr || glyph->pixels == nullptr || glyph->width <= 0 || glyph->height <= 0) {
    result->codes[0] = 0;
    result->confidence = 0;
    return 0;
  }
  int w = glyph->width, h = glyph->height;
  TrimGlyph(glyph->pixels, &w, &h);
  const uint8_t* p = glyph->pixels;
  uint16_t code;
  if (w >= 2 * h) {
    code = kDash;
  } else if (w >= h) {
    code = kDot;
  } else {
    const int r = static_cast<uint8_t>((200 * w) / h);
    if (r > 132 && h != 3) {
      int tl = 0, tr = 0, bl = 0, br = 0;
      for (int i = 0; i < h / 2; ++i) {
        for (int j = 0; j < w / 2; ++j) {
          tl += p[i * w + j] == 0;
          tr += p[i * w + (w - 1 - j)] == 0;
          bl += p[(h - 1 - i) * w + j] == 0;
          br += p[(h - 1 - i) * w + (w - 1 - j)] == 0;
        }
      }
      const int top = tl + tr, bottom = bl + br;
      if ((top < bottom && r == 133) || (tr < tl && br >= (3 * bl) / 2)) {
        code = kComma;
      } else if ((6 * top) / 5 < bottom && w + 1 < h) {
        code = kComma;
      } else {
        code = kDot;
      }
    } else {
      const int i0 = h / 4 + 1, i1 = (3 * h) / 4 - 1;
      if (i0 >= i1) {
        code = kComma;
      } else {
        code = kComma;
        for (int y = i0; y < i1; ++y) {
          bool ink = false;
          for (int x = 0; x < w && !ink; ++x) ink = p[y * w + x] == 0;
          if (!ink) {
            code = kColon;
            break;
          }
        }
      }
    }
  }
  result->codes[0] = code;
  result->confidence = 100;
  result->count = 1;
  return code;
}

/*
 * ClassifyGlyph32
 *   model    tables and working fields
 *   glyph    the glyph; cleaned and trimmed in place
 *   result   candidates, fine distances, confidence, count, contour data
 * Notes:
 *   1. Marks (small glyphs) and narrow two-part glyphs (":") are read before
 *      the shape search.
 *   2. Class 0 collects what is no character of the classifier: a glyph
 *      nearest to it has no result.
 *   3. Middling confidences are checked against the contour (shape rules).
 *      A two-part glyph read with low confidence is taken for ":", except a
 *      "2" (whose foot can stand apart).
 *   4. Candidates after the first are given while their score stays below
 *      twice the best.
 */
void ClassifyGlyph32(CharModel* model, GlyphImage* glyph, GlyphResult* result) {
  if (model == nullptr || result == nullptr) return;
  StartResult(result);
  if (!ImageUsable(glyph) || model->clusters == nullptr || model->glyphClassCodes == nullptr) return;
  std::memset(model->triedMask, 0, sizeof model->triedMask);
  model->candidateCount = 1;

  const int made = ExtractGlyph32Features(model, glyph, model->coarseVector, model->fineVector);
  ComputeGlyphProfiles(model, glyph, result);
  const int w = glyph->width, h = glyph->height;
  if (model->smallGlyph) {
    if (w < 2 * h) {
      SetSingle(result, ClassifyMarkGlyph(model, glyph, result));
    } else {
      SetSingle(result, kDash);
    }
    return;
  }
  if (model->twoPart && w < h / 2) {
    SetSingle(result, kColon);
    return;
  }
  if (!made) {
    SetNone(result);
    return;
  }
  const int found = MatchGlyphClusters(model);
  if (found == 0 || model->candidates[0].classIndex == 0) {
    SetNone(result);
    return;
  }
  model->candidateCount = kGlyph32Candidates;
  MatchGlyphPrototypes(model);
  ApplyFiveSixRule(model, result, h);
  if (model->candidateCount == 0) {
    SetNone(result);
    return;
  }
  int conf = ListConfidence(model, false);
  result->confidence = static_cast<uint16_t>(conf);
  if (!model->twoPart) {
    if (conf >= 26 && conf <= 74) ApplyGlyphShapeRules(model, result, w, h);
  } else if (conf < 38) {
    if (model->candidates[0].code == '2' && !(h < 36 && conf == 0)) {
      result->confidence = 26;
    } else {
      SetSingle(result, kColon);
      return;
    }
  }
  const Glyph32Candidate* c = model->candidates;
  result->codes[0] = c[0].code;
  result->distances[0] = c[0].fineDistance;
  int count = 4;
  for (int i = 1; i <= 3; ++i) {
    if (i >= model->candidateCount || c[i].code == 0 ||
        static_cast<int>(c[i].score) >= 2 * static_cast<int>(c[0].score)) {
      count = i;
      break;
    }
    result->codes[i] = c[i].code;
    result->distances[i] = c[i].fineDistance;
  }
  result->count = static_cast<uint16_t>(count);
}

/*
 * ClassifyDigitGlyph
 *   model, glyph, result   as ClassifyGlyph32
 * Notes:
 *   1. Used where only a digit may stand: every digit class is scored by its
 *      best coarse prototype, without the cluster search, marks or shape rules.
 *   2. The radius band is wider (up to 2T) than for the open classifier.
 */
void ClassifyDigitGlyph(CharModel* model, GlyphImage* glyph, GlyphResult* result) {
  if (model == nullptr || result == nullptr) return;
  StartResult(result);
  if (!ImageUsable(glyph) || model->glyphClassCodes == nullptr) return;
  std::memset(model->triedMask, 0, sizeof model->triedMask);
  model->candidateCount = 1;
  const int made = ExtractGlyph32Features(model, glyph, model->coarseVector, model->fineVector);
  if (!made) {
    SetNone(result);
    return;
  }
  ComputeGlyphProfiles(model, glyph, result);
  const int h = glyph->height;

  Glyph32Candidate* c = model->candidates;
  std::memset(model->candidates, 0, sizeof model->candidates);
  for (int i = 0; i < 10; ++i) {
    const int cls = kFirstDigitClass + i;
    int best = kAbsent;
    for (int k = 0; k < kCoarsePrototypesPerClass; ++k) {
      const int e = kCoarsePrototypesPerClass * cls + k;
      if (e >= model->coarsePrototypeTotal) break;
      const int d = CoarseDistance17(model->coarseVector, CoarsePrototype(model, e));
      if (d < best) best = d;
    }
    c[i].code = model->glyphClassCodes[cls];
    c[i].classIndex = static_cast<uint16_t>(cls);
    c[i].coarseDistance = static_cast<uint16_t>(best);
  }
  int pick = 0;
  for (int i = 1; i < 10; ++i) {
    if (c[i].coarseDistance < c[pick].coarseDistance) pick = i;
  }
  if (pick != 0) {
    const Glyph32Candidate t = c[0];
    c[0] = c[pick];
    c[pick] = t;
  }
  const int best = c[0].coarseDistance;
  int n = 1;
  for (int i = 1; i < 10; ++i) {
    if (c[i].coarseDistance > (3 * best) / 2) continue;
    c[n++] = c[i];
  }
  for (int i = n; i < kGlyph32Candidates; ++i) c[i] = Glyph32Candidate{};
  model->candidateCount = n;
  MatchGlyphPrototypes(model);
  ApplyFiveSixRule(model, result, h);
  if (model->candidateCount == 0) {
    SetNone(result);
    return;
  }
  result->confidence = static_cast<uint16_t>(ListConfidence(model, true));
  int count = 0;
  for (int i = 0; i < 4 && i < model->candidateCount; ++i) {
    result->codes[i] = c[i].code;
    count = i + 1;
  }
  result->count = static_cast<uint16_t>(count);
}

}  // namespace engine
