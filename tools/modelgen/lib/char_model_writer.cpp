// Writer of the character-model image.
//
//   bool  WriteCharModelImage()
//
// Items are written in the order the engine's loader reads them, with its
// padding; the pair tables are derived from the pair list (both sides), the
// variant tables from the variant list.

#include "tools/modelgen/lib/char_model_writer.h"

#include <algorithm>
#include <map>

#include "engine/core/work_buffer.h"
#include "engine/recognition/char_model.h"
#include "tools/modelgen/lib/byte_writer.h"

namespace modelgen {

namespace {

bool WriterFail(std::string* error, const char* what) {
  if (error != nullptr) *error = std::string("character model: ") + what;
  return false;
}

// Writes neither a count nor padding; callers add these where the format has them.
void WriteCodes(ByteWriter& w, const std::vector<uint16_t>& codes) {
  for (uint16_t c : codes) w.U16(c);
}

// One side of the pair tables: keys, {count, first} records, the lists.
bool WritePairSide(ByteWriter& w, const std::map<uint16_t, std::vector<uint16_t>>& side,
                   std::string* error) {
  w.Pad4();
  // Keys, records and lists are written in three loops over the same map, so all follow ascending
  // key order and the record at position i belongs to the key at position i.
  w.I32(static_cast<int32_t>(side.size()));
  for (const auto& [key, list] : side) w.U16(key);
  w.Pad4();
  size_t first = 0;
  for (const auto& [key, list] : side) {
    // Only the start of a list must fit in 16 bits, not its end: the last list may start at 65,535
    // and run on past it.
    if (list.size() > 0xFFFF || first > 0xFFFF) return WriterFail(error, "pair list too long");
    w.U16(static_cast<uint16_t>(list.size()));
    // first counts codes from the start of the joined lists: lists of 2 and 3 codes give the
    // records {2, 0} and {3, 2}.
    w.U16(static_cast<uint16_t>(first));
    first += list.size();
  }
  for (const auto& [key, list] : side) WriteCodes(w, list);
  w.Pad4();
  return true;
}

// Writes a 16-byte centre and a member count for each cluster, then all members as one joined
// list. No start index is stored; a cluster's members begin at the sum of the counts before it.
bool WriteClusters(ByteWriter& w, const GlyphClusterTable& t, std::string* error) {
  std::vector<uint16_t> all;
  for (int i = 0; i < engine::kGlyphClusterCount; ++i) {
    w.Bytes(t.centres[i].data(), 16);
    w.I32(static_cast<int32_t>(t.members[i].size()));
    all.insert(all.end(), t.members[i].begin(), t.members[i].end());
  }
  if (all.size() > static_cast<size_t>(engine::kMaxClusterMembers)) {
    return WriterFail(error, "too many cluster members");
  }
  WriteCodes(w, all);
  // The clusters take 20 bytes each, so only an odd number of 2-byte members can break the 4-byte
  // alignment; one zero code restores it.
  if (all.size() % 2 != 0) w.U16(0);
  return true;
}

}  // namespace

bool WriteCharModelImage(const CharModelContents& c, std::vector<uint8_t>* image,
                         std::string* error) {
  const LatinDictionaryImage& d = c.dictionary;
  // This check also guards the fill below, where 256 minus a larger size would wrap to a huge
  // unsigned count.
  if (c.reserved.size() > 256) return WriterFail(error, "reserved block over 256 bytes");
  if (c.shortWords.size() > static_cast<size_t>(engine::kShortWordCount)) return WriterFail(error, "too many short words");
  // The loops below write exactly 60 slots and would silently leave out further entries.
  if (c.entryBytes.size() > 60 || c.glyphClassCodes.size() > 60 || c.attributeRecords.size() > 60) {
    return WriterFail(error, "more than 60 entries");
  }
  // The codes are written without a count, so their number must be exact.
  if (c.classCodes.size() != static_cast<size_t>(engine::kClassCodeCount) ||
      !std::is_sorted(c.classCodes.begin(), c.classCodes.end())) {
    return WriterFail(error, "class codes must be 10,403 ascending codes");
  }

  // Pad4 aligns by the vector's whole size, so starting from an empty vector makes the padding
  // count from the start of the image. Checks further down can still fail and leave a partial
  // image.
  image->clear();
  ByteWriter w(image);
  // Items 1 to 13: the dictionary.
  w.Bytes(c.reserved);
  w.Zeros(256 - c.reserved.size());
  w.I32(static_cast<int32_t>(d.alphabet.size()));
  w.Bytes(d.alphabet);
  w.Pad4();
  w.I32(d.wordCount);
  w.I32(d.rootOffset);
  w.I32(static_cast<int32_t>(d.nodeArea.size()));
  w.Bytes(d.nodeArea);
  w.Pad4();
  w.I32(static_cast<int32_t>(d.labelArea.size()));
  w.Bytes(d.labelArea);
  w.Pad4();
  for (uint16_t o : d.labelOffsets) w.U16(o);
  for (int32_t t : d.sharedTargets) w.I32(t);
  w.U16(c.reservedValue);
  w.U16(engine::kDictionaryCheckWord);
  // Item 14.
  for (int i = 0; i < engine::kShortWordCount; ++i) {
    // Every slot is written: a missing word becomes a single zero length byte, while a word of 3
    // letters takes 4 bytes.
    const std::string word = i < static_cast<int>(c.shortWords.size()) ? c.shortWords[i] : std::string();
    if (word.size() > static_cast<size_t>(engine::kMaxShortWordLength)) return WriterFail(error, "short word over 6 letters");
    w.U8(static_cast<uint8_t>(word.size()));
    w.Bytes(reinterpret_cast<const uint8_t*>(word.data()), word.size());
  }
  // Item 15.
  w.Pad4();
  for (int i = 0; i < 60; ++i) {
    const std::vector<uint8_t> e = i < static_cast<int>(c.entryBytes.size()) ? c.entryBytes[i] : std::vector<uint8_t>();
    if (e.size() > 12) return WriterFail(error, "entry over 12 bytes");
    w.U8(static_cast<uint8_t>(e.size()));
    w.Bytes(e);
  }
  // Items 16 and 17.
  w.Pad4();
  for (int i = 0; i < 60; ++i) w.U16(i < static_cast<int>(c.glyphClassCodes.size()) ? c.glyphClassCodes[i] : 0);
  WriteCodes(w, c.classCodes);
  // Items 18 to 25.
  std::map<uint16_t, std::vector<uint16_t>> followers, predecessors;
  std::vector<std::pair<uint16_t, uint16_t>> pairs = c.pairs;
  std::sort(pairs.begin(), pairs.end());
  // unique removes only neighbouring repeats, so the sort must come first. It also leaves the
  // follower lists in ascending order.
  pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
  for (const auto& [a, b] : pairs) {
    if (a < 0x4E00 || b < 0x4E00) return WriterFail(error, "pair of a code below U+4E00");
    // Each pair is filed under both of its codes: (4E00, 4E05) and (4E01, 4E05) give two follower
    // lists of one code and a single predecessor list, 4E05 with 4E00 and 4E01.
    followers[a].push_back(b);
    predecessors[b].push_back(a);
  }
  for (auto& [key, list] : predecessors) std::sort(list.begin(), list.end());
  if (!WritePairSide(w, followers, error) || !WritePairSide(w, predecessors, error)) return false;
  // Items 26 to 28.
  std::map<uint16_t, uint16_t> variants;
  for (const auto& [key, value] : c.variants) {
    if (key < 0x4E00) return WriterFail(error, "variant key below U+4E00");
    // emplace keeps the first value and reports a repeated key, so a key given twice is refused
    // even when both values agree.
    if (!variants.emplace(key, value).second) return WriterFail(error, "variant key given twice");
  }
  if (variants.size() > static_cast<size_t>(engine::kMaxVariants)) return WriterFail(error, "too many variants");
  w.Pad4();
  w.I32(static_cast<int32_t>(variants.size()));
  // The map puts the keys in ascending order; the values follow in a second loop over the same
  // map, so both lists match by position.
  for (const auto& [key, value] : variants) w.U16(key);
  w.Pad4();
  for (const auto& [key, value] : variants) w.U16(value);
  w.Pad4();
  // Item 29.
  for (int i = 0; i < 60; ++i) {
    // Missing records are written as zeros. The 60 records of 22 bytes make 1,320 bytes, so the
    // cluster tables after them start aligned.
    std::array<uint8_t, 22> r{};
    if (i < static_cast<int>(c.attributeRecords.size())) r = c.attributeRecords[i];
    w.Bytes(r.data(), r.size());
  }
  // Items 30 to 33.
  size_t coarseTotal = 0;
  // The total is needed beforehand so that the loop below can tell whether more prototypes follow
  // a class.
  for (const auto& list : c.coarsePrototypes) coarseTotal += list.size();
  // The classifier addresses coarse prototype k of class c as record 12 c + k:
  // every class before the last one with prototypes must hold exactly 12.
  for (size_t cls = 0, seen = 0; cls < c.coarsePrototypes.size(); ++cls) {
    const size_t n = c.coarsePrototypes[cls].size();
    // Sizes 12, 12, 5 and then zeros pass: at the third class 24 + 5 reaches the total of 29.
    // Sizes 12, 5, 12 fail at the second, as 17 is below 29. An empty class ahead of a filled one
    // fails too.
    if (n > 12 || (seen < coarseTotal && seen + n < coarseTotal && n != 12)) {
      return WriterFail(error, "coarse prototypes are not 12 per class");
    }
    seen += n;
  }
  for (const auto& list : c.clustersA.members) {
    for (uint16_t e : list) {
      // A member is a prototype number, 12 c + k, so 60 classes allow at most 0 to 719; with 29
      // prototypes only 0 to 28 exist.
      if (e >= 720 || e >= coarseTotal) return WriterFail(error, "cluster member without a coarse prototype");
    }
  }
  if (!WriteClusters(w, c.clustersA, error) || !WriteClusters(w, c.clustersB, error)) return false;
  // Items 34 to 37.
  for (const auto& list : c.coarsePrototypes) {
    if (list.size() > 255) return WriterFail(error, "more than 255 coarse prototypes in a class");
    w.U8(static_cast<uint8_t>(list.size()));
  }
  // The counts of all 60 classes come before the first prototype. With 60 count bytes and
  // prototypes of 20 or 84 bytes, these items keep the 4-byte alignment without padding.
  for (const auto& list : c.coarsePrototypes) {
    for (const auto& p : list) w.Bytes(p.data(), p.size());
  }
  for (const auto& list : c.finePrototypes) {
    if (list.size() > 255) return WriterFail(error, "more than 255 fine prototypes in a class");
    w.U8(static_cast<uint8_t>(list.size()));
  }
  for (const auto& list : c.finePrototypes) {
    for (const auto& p : list) w.Bytes(p.data(), p.size());
  }
  // Items 38 and 39.
  if (c.prototypeHead.size() > static_cast<size_t>(engine::kPrototypeBlockHead) ||
      c.prototypeRecords.size() > static_cast<size_t>(engine::kPrototypeRecords) ||
      c.prototypeCounts.size() > static_cast<size_t>(engine::kPrototypeRecords)) {
    return WriterFail(error, "prototype block too large");
  }
  w.Bytes(c.prototypeHead);
  w.Zeros(engine::kPrototypeBlockHead - c.prototypeHead.size());
  // Summed in 64 bits, because the int32 counts together could overflow 32 bits.
  int64_t sum = 0;
  for (int i = 0; i < engine::kPrototypeRecords; ++i) {
    std::array<uint8_t, 64> r{};
    if (i < static_cast<int>(c.prototypeRecords.size())) r = c.prototypeRecords[i];
    // Records and counts are filled up separately, so a slot past the end of either list gets
    // zeros for that part alone.
    const int32_t n = i < static_cast<int>(c.prototypeCounts.size()) ? c.prototypeCounts[i] : 0;
    // A negative count could cancel out in the sum: 5 and -2 would match a list of 3 codes.
    if (n < 0) return WriterFail(error, "negative prototype count");
    sum += n;
    w.Bytes(r.data(), r.size());
    w.I32(n);
  }
  // The list is stored without its own length or start indexes, so the counts must account for
  // exactly its codes.
  if (sum != static_cast<int64_t>(c.prototypeList.size()) || sum > engine::kMaxPrototypeMembers) {
    return WriterFail(error, "prototype list does not match its counts");
  }
  WriteCodes(w, c.prototypeList);
  if (c.prototypeList.size() % 2 != 0) w.U16(0);

  // Must come before the final fill, where a larger image would make the unsigned difference wrap.
  if (image->size() > static_cast<size_t>(engine::kCharModelImageBytes)) {
    return WriterFail(error, "items exceed the image length");
  }
  w.Zeros(engine::kCharModelImageBytes - image->size());
  return true;
}

}  // namespace modelgen
