// Binding of the plain model block: word lists, n-gram model, classifier tables.
//
//   Arena
//     void   ResetArenaAllocator()
//     void*  ArenaAllocate()
//   Loading
//     int    LoadLanguageModels()
//     void   PublishCharModel()
//     int    ReleaseLanguageModels()
//     int    SetClassifierCharset()
//   Helpers (file-local)
//     SubBlocks          the four length-prefixed sub-blocks of block B
//     BindFinePart()     the per-class quadratic model
//     BindCoarsePart()   projection and product-quantised pre-selection
//
// The tables are bound in place: nothing of block B is copied. Every table's
// extent is checked against the length that holds it, so a damaged block is
// refused at loading instead of being read past its end by a classification.

#include "engine/recognition/language_models.h"

#include <cstring>

#include "engine/recognition/feature_classifier.h"
#include "engine/recognition/model_cursor.h"
#include "engine/recognition/ngram.h"

namespace engine {

CharClassifier* ActiveCharClassifier = nullptr;

namespace {

// The bump allocator: start, cursor and size.
uint8_t* gArenaStart = nullptr;
uint8_t* gArenaCursor = nullptr;
int64_t gArenaSize = 0;

constexpr int64_t kArenaAlign = 8;

// Reads a length-prefixed part: *data and *length, then pads to 4.
bool TakePart(ModelCursor& c, const uint8_t** data, int32_t* length) {
  return c.I32(length) && c.Take(*length, data) && c.Pad();
}

bool BindFinePart(const uint8_t* part, int32_t length, FineModel* f) {
  ModelCursor c(part, length);
  int32_t a, b, cc, d, e;
  if (!c.I32(&a) || !c.I32(&b) || !c.I32(&cc) || !c.I32(&d) || !c.I32(&e)) return false;
  if (a != kFineCodewordDims || b != kFineSubspaces || cc != kFineEigenvectors ||
      d != kFineCodewords || e <= 0) {
    return false;
  }
  // Record size (A*B)*(C/A) + 4*(A*B + 2C) + 8, rounded up to a multiple of 4.
  const int recordBytes = AlignUp4(a * b * (cc / a) + 4 * (a * b + 2 * cc) + 8);
  if (recordBytes != kClassRecordBytes) return false;
  const int32_t* codebook;
  const uint16_t* codes;
  if (!c.Table(static_cast<int64_t>(a) * d, &codebook) || !c.Table(e, &codes) || !c.Pad()) return false;
  const int64_t recordOffset = c.pos();
  if (!c.Take(static_cast<int64_t>(e) * recordBytes, nullptr)) return false;
  *f = FineModel{};
  f->classCount = e;
  f->dims = a * b;
  f->eigenvectors = cc;
  f->codewords = d;
  f->usable = 1;
  f->recordOffset = static_cast<int>(recordOffset);
  f->recordBytes = recordBytes;
  f->codewordDims = a;
  f->subspaceEigen = b * cc;
  f->subspaces = b;
  f->classCodes = codes;
  f->codebook = codebook;
  f->part = part;
  return true;
}

bool BindCoarsePart(const uint8_t* part, int32_t length, CharClassifier* k) {
  ModelCursor c(part, length);
  int32_t out, in, base, p, q, s, reserved, u, v, w;
  int16_t projShift, scaleShift;
  if (!c.I32(&out) || !c.I32(&in) || !c.I32(&base)) return false;
  if (out != kProjectedDims || in != kGlyphFeatureCount) return false;
  if (!c.Table(static_cast<int64_t>(out) * in, &k->projection)) return false;
  if (!c.I32(&p) || !c.I32(&q) || !c.I32(&s) || !c.I32(&reserved) || !c.I32(&u) ||
      !c.I32(&v) || !c.I32(&w) || !c.I16(&projShift) || !c.I16(&scaleShift)) {
    return false;
  }
  if (p != kCoarseSubspaceDims || q != kCoarseSubspaces || s != kCoarseCodewords) return false;
  if (u <= 0 || v <= 0 || w != u || u != k->fine.classCount) return false;
  const uint16_t* reservedTable;
  if (!c.Table(static_cast<int64_t>(p) * q, &k->coarseMean) ||
      !c.Table(static_cast<int64_t>(p) * q, &k->coarseScale) ||
      !c.Table(static_cast<int64_t>(s) * p, &k->coarseCodebook) || !c.Pad() ||
      !c.Table(static_cast<int64_t>(v) * q, &k->clusterCodes) || !c.Pad() ||
      !c.Table(u, &k->classCluster) || !c.Table(u, &reservedTable) ||
      !c.Table(v, &k->clusterSizes) || !c.Table(2 * static_cast<int64_t>(v), &reservedTable) ||
      !c.Table(w, &k->coarseClassCodes) || !c.Pad() ||
      !c.Table(static_cast<int64_t>(u) * q, &k->classMeanCodes)) {
    return false;
  }
  for (int32_t i = 0; i < u; ++i) {
    if (k->classCluster[i] >= v) return false;
  }
  k->clusterCount = v;
  k->classCount = u;
  k->projectionShift = projShift;
  k->scaleShift = scaleShift;
  k->subspaceDims = p;
  k->subspaces = q;
  k->codewords = s;
  k->classCodeCount = w;
  k->projectedDims = out;
  k->featureCount = in;
  k->shiftBase = base;
  return true;
}

bool BindClassifier(const uint8_t* data, int32_t length, CharClassifier* k) {
  ModelCursor c(data, length);
  const uint8_t* fine;
  const uint8_t* coarse;
  int32_t fineLength, coarseLength;
  if (!TakePart(c, &fine, &fineLength) || !TakePart(c, &coarse, &coarseLength)) return false;
  return BindFinePart(fine, fineLength, &k->fine) && BindCoarsePart(coarse, coarseLength, k);
}

// The pre-selection's class lists per cluster, from the arena; without room
// (or for tables the lists cannot describe) they stay null and the
// pre-selection reads every class's cluster instead.
void ListClassesInArena(CharClassifier* k) {
  if (k->clusterCount < 0 || k->clusterCount > 65536 || k->classCount < 0 || k->classCount > 65536) return;
  auto* start = static_cast<int32_t*>(ArenaAllocate((k->clusterCount + 1) * static_cast<int>(sizeof(int32_t))));
  auto* classes = static_cast<uint16_t*>(ArenaAllocate(k->classCount * static_cast<int>(sizeof(uint16_t))));
  if (start == nullptr || classes == nullptr || ListClassesByCluster(k, start, classes) != 1) return;
  k->clusterClassStart = start;
  k->clusterClasses = classes;
}

}  // namespace

void ResetArenaAllocator(uint8_t* start, int size) {
  gArenaStart = start;
  gArenaCursor = start;
  gArenaSize = start == nullptr || size < 0 ? 0 : size;
}

/*
 * ArenaAllocate
 *   bytes   size of the allocation
 * Returns the allocation, or null.
 * Notes:
 *   1. An allocation succeeds only while the new cursor stays strictly below
 *      start + size: one that would end exactly at the end fails.
 *   2. Allocations start on 8-byte boundaries (the records hold pointers).
 */
void* ArenaAllocate(int bytes) {
  if (gArenaStart == nullptr || bytes < 0) return nullptr;
  const int64_t used = gArenaCursor - gArenaStart;
  const int64_t at = (used + kArenaAlign - 1) & ~(kArenaAlign - 1);
  if (at + bytes >= gArenaSize) return nullptr;
  gArenaCursor = gArenaStart + at + bytes;
  return gArenaStart + at;
}

/*
 * LoadLanguageModels
 *   holder        receives the arena address (its ModelArena header)
 *   arena         the model arena (2,097,152 bytes in the engine)
 *   arenaSize     its size
 *   blockB        the plain model block
 *   blockLength   its length
 * Returns 1, or -1 (nothing further bound).
 * Notes:
 *   1. The header, then the LanguageModels record and one 131,072-byte block for
 *      the classifier come from the arena, then the Chinese word list's
 *      lookup aids and the classes listed by cluster (both left out when the
 *      arena has no room); the tables stay in block B.
 *   2. Each sub-block's length, and every table inside it, is checked against
 *      the length that holds it: the block's lengths are data, and a table bound
 *      past its end would be read past it by every classification.
 *   3. The n-gram model is bound process-wide (ngram.h) as part of the load.
 */
int LoadLanguageModels(ModelArena** holder, uint8_t* arena, int arenaSize, const uint8_t* blockB,
                       int blockLength) {
  if (holder == nullptr || arena == nullptr) return -1;
  if (arenaSize < static_cast<int>(sizeof(ModelArena))) return -1;
  if (reinterpret_cast<uintptr_t>(arena) % kArenaAlign != 0) return -1;
  ModelArena* header = reinterpret_cast<ModelArena*>(arena);
  header->blockB = blockB;
  header->blockLength = blockLength;
  header->models = nullptr;
  *holder = header;
  const int headerBytes = static_cast<int>((sizeof(ModelArena) + kArenaAlign - 1) & ~(kArenaAlign - 1));
  ResetArenaAllocator(arena + headerBytes, arenaSize - headerBytes);

  auto* models = static_cast<LanguageModels*>(ArenaAllocate(sizeof(LanguageModels)));
  if (models == nullptr) return -1;
  *models = LanguageModels{};
  auto* classifier = static_cast<CharClassifier*>(ArenaAllocate(kClassifierWorkBytes));
  if (classifier == nullptr) return -1;
  *classifier = CharClassifier{};

  if (blockB == nullptr || blockLength < 0) return -1;
  if (reinterpret_cast<uintptr_t>(blockB) % 4 != 0) return -1;
  ModelCursor c(blockB, blockLength);
  const uint8_t* part[4];
  int32_t length[4];
  for (int i = 0; i < 4; ++i) {
    if (!TakePart(c, &part[i], &length[i])) return -1;
  }
  if (BindLexicon(part[0], length[0], &models->chineseWords) != 1) return -1;
  // The Chinese tails are looked up by the thousand per card, most of them
  // absent: the list gets its lookup aids (none without room).
  if (auto* index = static_cast<LexiconIndex*>(ArenaAllocate(sizeof(LexiconIndex)))) {
    IndexLexicon(&models->chineseWords, index);
  }
  if (BindLexicon(part[1], length[1], &models->latinWords) != 1) return -1;
  if (BindNgramModel(part[2], length[2]) != 1) return -1;
  if (!BindClassifier(part[3], length[3], classifier)) {
    UnbindNgramModel();
    return -1;
  }
  ListClassesInArena(classifier);
  classifier->charset = kCharsetAll;
  models->classifier = classifier;
  header->models = models;
  return 1;
}

void PublishCharModel(const ModelArena* holder) {
  ActiveCharClassifier =
      holder != nullptr && holder->models != nullptr ? holder->models->classifier : nullptr;
}

/*
 * ReleaseLanguageModels
 *   holder   the arena header LoadLanguageModels filled
 * Returns 1.
 * Notes:
 *   1. The arena is freed right after this call, so the published classifier is
 *      cleared too when it lives there; a classification after release then
 *      finds no classifier instead of freed memory.
 *   2. The n-gram model points into the model copy, which is freed with the
 *      arena: its binding is cleared as well, so no lookup reads freed memory.
 */
int ReleaseLanguageModels(ModelArena* holder) {
  if (holder == nullptr || holder->models == nullptr) return 1;
  UnbindNgramModel();
  if (ActiveCharClassifier == holder->models->classifier) ActiveCharClassifier = nullptr;
  holder->models->classifier = nullptr;
  return 1;
}

int SetClassifierCharset(CharClassifier* classifier, int flags) {
  if (classifier == nullptr) return -1;
  classifier->charset = flags;
  return 1;
}

}  // namespace engine
