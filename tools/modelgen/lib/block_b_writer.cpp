// Writers of the plain model block and its n-gram and classifier sub-blocks.
//
//   bool                  WriteNgramModel()
//   bool                  WriteClassifierTables()
//   std::vector<uint8_t>  WriteBlockB()

#include "tools/modelgen/lib/block_b_writer.h"

#include <algorithm>

#include "engine/recognition/language_models.h"
#include "engine/recognition/ngram.h"
#include "tools/modelgen/lib/byte_writer.h"

namespace modelgen {

namespace {

// The constant false lets a check set its message and leave the calling function in one statement.
// error may be null, and the text is then dropped.
bool BlockFail(std::string* error, const std::string& what) {
  if (error != nullptr) *error = what;
  return false;
}

// Fills the table to its fixed length: 3 levels are written as those 3 floats, then 0.0f for the
// remaining entries. Levels past kNgramTableEntries would be dropped, so WriteNgramModel refuses
// longer tables before it calls this.
void WriteTable(ByteWriter& w, const std::vector<float>& levels) {
  for (int i = 0; i < engine::kNgramTableEntries; ++i) {
    w.F32(i < static_cast<int>(levels.size()) ? levels[i] : 0.0f);
  }
}

// Appends a length-prefixed part padded to a multiple of 4.
void Part(ByteWriter& w, const std::vector<uint8_t>& bytes) {
  // The stored length leaves out the padding: a part of 5 bytes becomes the int32 5, the 5 bytes
  // and 3 zero bytes, 12 in all. An empty part takes just its 4-byte length.
  w.I32(static_cast<int32_t>(bytes.size()));
  w.Bytes(bytes);
  w.Pad4();
}

}  // namespace

// Works in two passes over the sorted unigrams. The first checks the levels and counts the
// bigrams, because their total stands ahead of the records; the second writes the records and
// collects the sorted bigram lists, which follow the last record.
bool WriteNgramModel(const NgramTables& t, std::vector<uint8_t>* out, std::string* error) {
  const size_t levels = engine::kNgramTableEntries;
  if (t.unigramLogProb.size() > levels || t.backoff.size() > levels || t.bigramLogProb.size() > levels) {
    return BlockFail(error, "n-gram: a table holds more than 255 levels");
  }
  std::vector<const NgramTables::Unigram*> order;
  for (const auto& u : t.unigrams) order.push_back(&u);
  std::sort(order.begin(), order.end(), [](auto* a, auto* b) { return a->code < b->code; });
  int64_t bigramTotal = 0;
  for (size_t i = 0; i < order.size(); ++i) {
    const auto& u = *order[i];
    // Equal codes are neighbours after the sort, so comparing with the previous entry finds every
    // repeat.
    if (i > 0 && order[i - 1]->code == u.code) return BlockFail(error, "n-gram: a code given twice");
    if (u.level >= t.unigramLogProb.size()) return BlockFail(error, "n-gram: unigram level outside its table");
    if (u.backoffLevel != engine::kNgramNoBackoff && u.backoffLevel >= t.backoff.size()) {
      return BlockFail(error, "n-gram: back-off level outside its table");
    }
    for (const auto& b : u.bigrams) {
      if (b.level >= t.bigramLogProb.size()) return BlockFail(error, "n-gram: bigram level outside its table");
    }
    bigramTotal += static_cast<int64_t>(u.bigrams.size());
  }
  out->clear();
  ByteWriter w(out);
  w.I32(static_cast<int32_t>(order.size()));
  w.I32(static_cast<int32_t>(bigramTotal));
  WriteTable(w, t.unigramLogProb);
  WriteTable(w, t.backoff);
  WriteTable(w, t.bigramLogProb);
  int64_t first = 0;
  std::vector<std::vector<NgramTables::Bigram>> sorted;
  for (const auto* u : order) {
    std::vector<NgramTables::Bigram> b = u->bigrams;
    std::sort(b.begin(), b.end(), [](const auto& x, const auto& y) { return x.code < y.code; });
    for (size_t i = 1; i < b.size(); ++i) {
      // The counts and level tables are already in *out here, so this failure leaves the output
      // partly filled; use it only after a true result.
      if (b[i].code == b[i - 1].code) return BlockFail(error, "n-gram: a bigram given twice");
    }
    w.U16(u->code);
    w.U8(u->level);
    w.U8(u->backoffLevel);
    if (b.empty()) {
      // A unigram without bigrams gets this marker and -1 in place of a range, and first does not
      // advance.
      w.I32(engine::kNgramNoBigramFirst);
      w.I32(-1);
    } else {
      w.I32(static_cast<int32_t>(first));
      // The range is inclusive and counts bigrams, not bytes: lists of 3 and 2 bigrams give 0 to 2
      // and 3 to 4.
      w.I32(static_cast<int32_t>(first + static_cast<int64_t>(b.size()) - 1));
    }
    first += static_cast<int64_t>(b.size());
    // The move comes after b.size() has been added to first, since it gives up b's contents. Lists
    // are kept in record order, which is what makes the ranges written above point at the right
    // bigrams.
    sorted.push_back(std::move(b));
  }
  for (const auto& list : sorted) {
    for (const auto& b : list) {
      w.U16(b.code);
      w.U8(b.level);
    }
  }
  return true;
}

bool WriteClassifierTables(const ClassifierTables& t, std::vector<uint8_t>* out, std::string* error) {
  const size_t e = t.classCodes.size();
  const size_t v = t.clusterSizes.size();
  const size_t q = engine::kCoarseSubspaces;
  if (e == 0 || v == 0) return BlockFail(error, "classifier: no classes or no clusters");
  // The vectors are written without checking them again, so their sizes must agree with the class
  // count here.
  if (t.fineCodebook.size() != 2 * engine::kFineCodewords || t.records.size() != e ||
      !std::is_sorted(t.classCodes.begin(), t.classCodes.end())) {
    return BlockFail(error, "classifier: fine part sizes do not match");
  }
  if (t.projection.size() != engine::kProjectedDims * engine::kGlyphFeatureCount ||
      t.coarseMean.size() != engine::kProjectedDims || t.coarseScale.size() != engine::kProjectedDims ||
      t.coarseCodebook.size() != 2 * engine::kCoarseCodewords || t.clusterCodes.size() != v * q ||
      t.classCluster.size() != e || t.classMeanCodes.size() != e * q) {
    return BlockFail(error, "classifier: coarse part sizes do not match");
  }
  for (uint16_t c : t.classCluster) {
    if (c >= v) return BlockFail(error, "classifier: class cluster outside the clusters");
  }

  // The part is built in its own buffer because Part writes the length ahead of the bytes.
  std::vector<uint8_t> fine;
  ByteWriter f(&fine);
  f.I32(engine::kFineCodewordDims);
  f.I32(engine::kFineSubspaces);
  f.I32(engine::kFineEigenvectors);
  f.I32(engine::kFineCodewords);
  f.I32(static_cast<int32_t>(e));
  for (int32_t x : t.fineCodebook) f.I32(x);
  for (uint16_t c : t.classCodes) f.U16(c);
  // An odd class count ends 2 bytes short of a multiple of 4: 3 codes take 6 bytes and get 2 zero
  // bytes.
  f.Pad4();
  for (const auto& r : t.records) {
    // The 240 code bytes are a multiple of 4, so the integers after them stay aligned without
    // padding.
    f.Bytes(r.eigenCodes, sizeof r.eigenCodes);
    for (int32_t x : r.mean) f.I32(x);
    for (uint32_t x : r.eigenvalues) f.U32(x);
    for (int32_t x : r.additive) f.I32(x);
    f.I32(r.residualDivisor);
    f.I32(r.constant);
  }

  std::vector<uint8_t> coarse;
  ByteWriter c(&coarse);
  c.I32(engine::kProjectedDims);
  c.I32(engine::kGlyphFeatureCount);
  c.I32(t.shiftBase);
  for (int16_t x : t.projection) c.I16(x);
  c.I32(engine::kCoarseSubspaceDims);
  c.I32(engine::kCoarseSubspaces);
  c.I32(engine::kCoarseCodewords);
  c.I32(t.reserved);
  c.I32(static_cast<int32_t>(e));
  c.I32(static_cast<int32_t>(v));
  c.I32(static_cast<int32_t>(e));
  c.I16(t.projectionShift);
  c.I16(t.scaleShift);
  for (int16_t x : t.coarseMean) c.I16(x);
  for (uint16_t x : t.coarseScale) c.U16(x);
  for (int16_t x : t.coarseCodebook) c.I16(x);
  c.Pad4();
  c.Bytes(t.clusterCodes);
  // A cluster has kCoarseSubspaces code bytes, 30 of them, so an odd number of clusters needs 2
  // zero bytes here.
  c.Pad4();
  for (uint16_t x : t.classCluster) c.U16(x);
  c.Zeros(2 * e);  // reserved
  for (uint16_t x : t.clusterSizes) c.U16(x);
  c.Zeros(4 * v);  // two reserved tables
  for (uint16_t x : t.classCodes) c.U16(x);
  // The uint16 tables since the last padding hold 3e + 3v values; 3 classes and 2 clusters make 15
  // values, 30 bytes, and 2 zero bytes follow.
  c.Pad4();
  c.Bytes(t.classMeanCodes);
  c.Pad4();

  // Nothing can fail from here on, and *out was not touched before, so a rejected set of tables
  // leaves the caller's bytes as they were.
  out->clear();
  ByteWriter w(out);
  Part(w, fine);
  Part(w, coarse);
  return true;
}

// No tag is written, so a part is known only by its place in this order. An empty sub-block still
// takes its 4-byte length: four empty ones give 16 bytes.
std::vector<uint8_t> WriteBlockB(const std::vector<uint8_t>& chineseWords,
                                 const std::vector<uint8_t>& latinWords,
                                 const std::vector<uint8_t>& ngram,
                                 const std::vector<uint8_t>& classifier) {
  std::vector<uint8_t> out;
  ByteWriter w(&out);
  Part(w, chineseWords);
  Part(w, latinWords);
  Part(w, ngram);
  Part(w, classifier);
  return out;
}

}  // namespace modelgen
