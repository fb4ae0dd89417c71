// Loading of the character model from its deciphered image.
//
//   int  LoadCharModel()
//
//   Steps (file-local)
//     LoadLatinTables()       items 1 to 15
//       LoadLatinDictionary()   items 1 to 14
//         ReadDictionaryHeader()  items 1 to 3
//         BindLatinDictionary()   items 4 to 13
//         ReadShortWords()        item 14
//     LoadGlyphTables()       items 16 to 39
//
// Every item is read through a cursor that refuses to move past the image's end,
// and every count that later lookups use as an index is checked against the data
// it indexes, so a bound model never sends a lookup outside its image.

#include <cstring>

#include "engine/recognition/char_model.h"
#include "engine/recognition/model_cursor.h"

namespace engine {

namespace {

// Takes n u16 codes and pads them to an even count.
bool TakeEvenCodes(ModelCursor& c, int64_t n, const uint16_t** where) {
  if (!c.Table(n, where)) return false;
  return (n % 2 == 0) || c.Take(2, nullptr);
}

bool ReadDictionaryHeader(ModelCursor& c, LatinDictionary* d) {
  int32_t n;
  const uint8_t* alphabet;
  if (!c.Take(kReservedBlockBytes, nullptr) || !c.I32(&n) || n < 0) return false;
  if (!c.Take(n, &alphabet)) return false;
  std::memset(d->alphabet, 0, sizeof d->alphabet);
  std::memcpy(d->alphabet, alphabet, n < kTrieAlphabetSlots ? n : kTrieAlphabetSlots);
  d->alphabetLength = n < kTrieAlphabetSlots ? n : kTrieAlphabetSlots;
  return true;
}

bool BindLatinDictionary(ModelCursor& c, LatinDictionary* d) {
  int32_t w, r, s, g;
  const uint8_t* nodes;
  if (!c.Pad() || !c.I32(&w) || !c.I32(&r) || !c.I32(&s)) return false;
  // Word numbers run from 3 to w + 3 and stay below the chain marker.
  if (w < 0 || w >= kInsideLabelWord - kFirstWordNumber) return false;
  if (s < 0 || !c.Take(s, &nodes)) return false;
  if (r < 0 || r >= s) return false;  // the root list lies in the node area
  if (!c.Pad() || !c.I32(&g) || g < 0) return false;
  const uint8_t* labels = nullptr;
  if (g > 0 && !c.Take(g, &labels)) return false;
  if (!c.Pad()) return false;
  for (int i = 0; i < kTrieLabelSlots; ++i) {
    if (!c.U16(&d->labelOffsets[i])) return false;
  }
  for (int i = 0; i < kTrieSharedTargets; ++i) {
    if (!c.I32(&d->sharedTargets[i])) return false;
  }
  uint16_t check;
  if (!c.U16(&d->reserved) || !c.U16(&check)) return false;
  if (check != kDictionaryCheckWord) return false;
  d->nodeBase = nodes;
  d->nodeAreaSize = s;
  d->rootChildren = nodes + r;
  d->labelArea = labels;
  d->labelAreaSize = g;
  d->wordCount = w;
  d->root = TrieState{};
  d->root.flags = kTrieComplete;
  d->root.firstWord = kFirstWordNumber;
  d->root.lastWord = w + kFirstWordNumber;
  d->root.children = d->rootChildren;
  return true;
}

bool ReadShortWords(ModelCursor& c, LatinDictionary* d) {
  for (int i = 0; i < kShortWordCount; ++i) {
    uint8_t n;
    const uint8_t* letters;
    if (!c.U8(&n) || n > kMaxShortWordLength || !c.Take(n, &letters)) return false;
    std::memset(d->shortWords[i], 0, kShortWordSlot);
    std::memcpy(d->shortWords[i], letters, n);
  }
  return true;
}

bool LoadLatinDictionary(ModelCursor& c, LatinDictionary* d) {
  return ReadDictionaryHeader(c, d) && BindLatinDictionary(c, d) && ReadShortWords(c, d);
}

bool LoadLatinTables(ModelCursor& c, CharModel* m) {
  if (!LoadLatinDictionary(c, &m->latin) || !c.Pad()) return false;
  for (int i = 0; i < kGlyphClassCount; ++i) {  // item 15, read over
    uint8_t n;
    if (!c.U8(&n) || !c.Take(n, nullptr)) return false;
  }
  return true;
}

// Reads a pair side: count, codes, ranges; checks every range against pairs.
bool ReadPairSide(ModelCursor& c, int32_t* count, const uint16_t** codes,
                  const PairRange** ranges) {
  const uint8_t* p;
  if (!c.Pad() || !c.I32(count) || *count < 0) return false;
  if (!c.Table(*count, codes) || !c.Pad()) return false;
  if (!c.Take(4 * static_cast<int64_t>(*count), &p)) return false;
  *ranges = reinterpret_cast<const PairRange*>(p);
  return true;
}

bool RangesFit(const PairRange* ranges, int count, int pairs) {
  for (int i = 0; i < count; ++i) {
    if (static_cast<int>(ranges[i].first) + ranges[i].count > pairs) return false;
  }
  return true;
}

// A cluster table and its member list; *total receives the member sum.
bool ReadClusterTable(ModelCursor& c, const GlyphCluster** table, const uint16_t** members,
                      int* total) {
  const uint8_t* p;
  if (!c.Take(kGlyphClusterCount * static_cast<int64_t>(sizeof(GlyphCluster)), &p)) return false;
  *table = reinterpret_cast<const GlyphCluster*>(p);
  int64_t sum = 0;
  for (int i = 0; i < kGlyphClusterCount; ++i) {
    if ((*table)[i].memberCount < 0) return false;
    sum += (*table)[i].memberCount;
  }
  if (sum > kMaxClusterMembers) return false;
  *total = static_cast<int>(sum);
  return TakeEvenCodes(c, sum, members);
}

bool LoadGlyphTables(ModelCursor& c, CharModel* m) {
  const uint8_t* p;
  // Items 16 and 17.
  if (!c.Pad() || !c.Table(kGlyphClassCount, &m->glyphClassCodes)) return false;
  if (!c.Table(kClassCodeCount, &m->classCodes)) return false;

  // Items 18 to 25.
  int32_t k1, k2;
  if (!ReadPairSide(c, &k1, &m->firstCharCodes, &m->followerRanges)) return false;
  int64_t pairs = 0;
  for (int i = 0; i < k1; ++i) pairs += m->followerRanges[i].count;
  if (!c.Table(pairs, &m->followers)) return false;
  if (!ReadPairSide(c, &k2, &m->secondCharCodes, &m->predecessorRanges)) return false;
  if (!c.Pad() || !c.Table(pairs, &m->predecessors)) return false;
  if (!RangesFit(m->followerRanges, k1, static_cast<int>(pairs)) ||
      !RangesFit(m->predecessorRanges, k2, static_cast<int>(pairs))) {
    return false;
  }
  m->firstCharCount = k1;
  m->secondCharCount = k2;
  m->pairCount = static_cast<int>(pairs);

  // Items 26 to 28.
  int32_t v;
  if (!c.Pad() || !c.I32(&v) || v < 0 || v > kMaxVariants) return false;
  if (!c.Table(v, &m->variantKeys) || !c.Pad()) return false;
  if (!c.Table(v, &m->variantValues) || !c.Pad()) return false;
  m->variantCount = v;

  // Item 29: the attribute digits.
  static const int kDigitOffsets[kAttributeArrays] = {9, 11, 5, 7, 13, 15, 17, 19};
  if (!c.Take(kGlyphClassCount * kAttributeRecordBytes, &p)) return false;
  for (int e = 0; e < kGlyphClassCount; ++e) {
    for (int a = 0; a < kAttributeArrays; ++a) {
      const uint8_t digit = p[e * kAttributeRecordBytes + kDigitOffsets[a]];
      m->attributes[a][e] = (digit >= '0' && digit <= '9') ? static_cast<uint8_t>(digit - '0') : 0;
    }
  }

  // Items 30 to 33: cluster tables A (current) and B (checked only).
  const GlyphCluster* tableB;
  const uint16_t* membersB;
  int totalB;
  if (!ReadClusterTable(c, &m->clusters, &m->clusterMembers, &m->clusterMemberTotal)) return false;
  if (!ReadClusterTable(c, &tableB, &membersB, &totalB)) return false;

  // Items 34 to 37: coarse and fine prototypes.
  int64_t coarse = 0, fine = 0;
  if (!c.Take(kGlyphClassCount, &m->coarsePrototypeCounts)) return false;
  for (int i = 0; i < kGlyphClassCount; ++i) coarse += m->coarsePrototypeCounts[i];
  if (!c.Take(coarse * kCoarsePrototypeBytes, &m->coarsePrototypes)) return false;
  if (!c.Take(kGlyphClassCount, &m->finePrototypeCounts)) return false;
  for (int i = 0; i < kGlyphClassCount; ++i) {
    m->finePrototypeStart[i] = static_cast<int>(fine);
    fine += m->finePrototypeCounts[i];
  }
  if (!c.Take(fine * kFinePrototypeBytes, &m->finePrototypes)) return false;
  m->coarsePrototypeTotal = static_cast<int>(coarse);
  m->finePrototypeTotal = static_cast<int>(fine);
  for (int i = 0; i < m->clusterMemberTotal; ++i) {
    const int e = m->clusterMembers[i];
    if (e >= kGlyphClassCount * kCoarsePrototypesPerClass || e >= coarse) return false;
  }

  // Items 38 and 39: the prototype block and list (checked only).
  if (!c.Take(kPrototypeBlockHead, nullptr)) return false;
  int64_t sumC = 0;
  for (int i = 0; i < kPrototypeRecords; ++i) {
    int32_t n;
    if (!c.Take(kPrototypeRecordBytes - 4, nullptr) || !c.I32(&n) || n < 0) return false;
    sumC += n;
  }
  if (sumC > kMaxPrototypeMembers) return false;
  const uint16_t* list;
  return TakeEvenCodes(c, sumC, &list);
}

}  // namespace

/*
 * LoadCharModel
 *   model    receives the bound model
 *   image    the deciphered character-model image
 *   length   its length in bytes
 * Returns 1, or -1 with the model cleared.
 * Notes:
 *   1. Only an image of exactly 1,428,916 bytes is a model image.
 *   2. The image must start on a 4-byte boundary: the model's tables are read as
 *      16- and 32-bit values in place.
 *   3. A dictionary check word other than 1234, or a short word of more than 6
 *      letters, means the items cannot be located reliably; the image is
 *      refused rather than read from a guessed position.
 *   4. Each count is checked before the data it sizes is taken, every item must
 *      end inside the image, and every pair range must lie inside the pair
 *      lists, so no lookup of a bound model reads past the image.
 *   5. V >= 10,404, S_A or S_B > 2,880 and S_C > 166,448 are refused as the
 *      format demands; negative counts are refused too.
 */
int LoadCharModel(CharModel* model, const uint8_t* image, int length) {
  if (model == nullptr) return -1;
  *model = CharModel{};
  if (image == nullptr || length != kCharModelImageBytes) return -1;
  if (reinterpret_cast<uintptr_t>(image) % 4 != 0) return -1;

  for (int k = 0; k < kBitMaskCount; ++k) model->bitMasks[k] = static_cast<uint16_t>(1u << k);
  ModelCursor cursor(image, length);
  if (!LoadLatinTables(cursor, model) || !LoadGlyphTables(cursor, model)) {
    *model = CharModel{};
    return -1;
  }
  return 1;
}

}  // namespace engine
