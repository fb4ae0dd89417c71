// Hand-made model data for the engine's loader tests: little-endian byte
// building, a stored word list and a minimal character-model image whose items
// a test can set one by one. Independent of the model tool's writers, so the
// loaders are checked against the format itself.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace testsupport {

// An append-only buffer. Each writer returns the object itself, so a chained call lays its fields
// down from left to right.
class Bytes {
 public:
  std::vector<uint8_t> v;
  Bytes& U8(int x) {
    v.push_back(static_cast<uint8_t>(x));
    return *this;
  }
  // Low byte first: 0x4E00 is stored as 00 4E. Bits above the sixteenth are dropped.
  Bytes& U16(int x) { return U8(x & 0xFF).U8((x >> 8) & 0xFF); }
  // Takes 64 bits so that signed and unsigned 32-bit values both pass unchanged. -1 is stored as
  // FF FF FF FF, and anything above 32 bits is cut off.
  Bytes& I32(int64_t x) {
    for (int k = 0; k < 4; ++k) U8(static_cast<int>((static_cast<uint64_t>(x) >> (8 * k)) & 0xFF));
    return *this;
  }
  // Stores the float's bit pattern, not its rounded value: 1.0f is 0x3F800000, written 00 00 80
  // 3F.
  Bytes& F32(float f) {
    uint32_t u;
    std::memcpy(&u, &f, 4);
    return I32(u);
  }
  Bytes& Raw(const std::vector<uint8_t>& b) {
    v.insert(v.end(), b.begin(), b.end());
    return *this;
  }
  Bytes& Zeros(size_t n) {
    v.insert(v.end(), n, 0);
    return *this;
  }
  // Fills up to a multiple of 4 counted from the buffer's own start, and adds nothing when already
  // there. A section built in a separate buffer would be aligned to that buffer, not to the image.
  Bytes& Pad() {
    while (v.size() % 4 != 0) v.push_back(0);
    return *this;
  }
};

// A stored word list of already sorted UTF-16 words.
inline std::vector<uint8_t> StoredWordList(const std::vector<std::u16string>& words) {
  Bytes b;
  b.I32(static_cast<int64_t>(words.size()));
  // Offsets count from the start of the offset table, leaving out the 4-byte count before it. For
  // the words "ab" and "c" they are 8 and 8 + 2 * 3 = 14, as each word carries a zero unit.
  int64_t offset = 4 * static_cast<int64_t>(words.size());
  for (const auto& w : words) {
    b.I32(offset);
    offset += 2 * static_cast<int64_t>(w.size() + 1);
  }
  for (const auto& w : words) {
    for (char16_t u : w) b.U16(u);
    b.U16(0);
  }
  return b.v;
}

// Items of a minimal character-model image; defaults give a valid image.
struct MiniModel {
  std::string alphabet = "a";
  int wordCount = 0;
  int rootOffset = 0;
  std::vector<uint8_t> nodes = {0x00};  // an empty root list
  // A negative override means the true size is written. Zero or more is written in its place while
  // the data stays the same, which lets a test state a count that the data does not match. The
  // other overrides work alike.
  int64_t nodeAreaSizeOverride = -1;
  std::vector<uint8_t> labelArea;
  // Written at whatever length it has, with no count in front. A test that replaces it has to keep
  // 64 entries or every later section shifts.
  std::vector<uint16_t> labelOffsets = std::vector<uint16_t>(64, 0);
  std::vector<int32_t> sharedTargets = std::vector<int32_t>(64, 0);
  int checkWord = 1234;
  std::vector<std::string> shortWords;
  std::vector<uint16_t> glyphClassCodes;
  // When set it must hold at least 10,403 codes, since Build reads that many without checking the
  // size.
  std::vector<uint16_t> classCodes;  // default: 10,403 codes from U+4E00
  std::vector<uint16_t> firstCodes, secondCodes;
  std::vector<std::pair<int, int>> followerRanges, predecessorRanges;  // {count, first}
  std::vector<uint16_t> followers, predecessors;
  int64_t firstCountOverride = -1;
  std::vector<uint16_t> variantKeys, variantValues;
  int64_t variantCountOverride = -1;
  std::vector<uint8_t> attributeRecords;  // 60 x 22, default zeros
  std::vector<int> clusterCountsA = std::vector<int>(64, 0);
  std::vector<uint16_t> membersA;
  std::vector<int> clusterCountsB = std::vector<int>(64, 0);
  std::vector<int> coarseCounts = std::vector<int>(60, 0);
  std::vector<int> fineCounts = std::vector<int>(60, 0);
  std::vector<int> prototypeCounts = std::vector<int>(2048, 0);
  // The final size of the image: Build fills with zeros up to it, or cuts the image there when it
  // is smaller.
  size_t length = 1428916;

  // Writes the sections in the order the image holds them. Nearly all positions follow from the
  // sizes before them, so a field moved, or a Pad left out, displaces what comes after.
  std::vector<uint8_t> Build() const {
    Bytes b;
    b.Zeros(256).I32(static_cast<int64_t>(alphabet.size()));
    for (char c : alphabet) b.U8(c);
    b.Pad().I32(wordCount).I32(rootOffset);
    b.I32(nodeAreaSizeOverride >= 0 ? nodeAreaSizeOverride : static_cast<int64_t>(nodes.size()));
    b.Raw(nodes).Pad().I32(static_cast<int64_t>(labelArea.size())).Raw(labelArea).Pad();
    for (uint16_t o : labelOffsets) b.U16(o);
    for (int32_t t : sharedTargets) b.I32(t);
    b.U16(0).U16(checkWord);
    // The table has 403 entries whatever the test supplies: missing words become a zero length
    // byte and surplus ones are ignored. The length is one byte, so a word must stay under 256
    // characters.
    for (int i = 0; i < 403; ++i) {
      const std::string w = i < static_cast<int>(shortWords.size()) ? shortWords[i] : "";
      b.U8(static_cast<int>(w.size()));
      for (char c : w) b.U8(c);
    }
    b.Pad();
    for (int i = 0; i < 60; ++i) b.U8(0);
    b.Pad();
    for (int i = 0; i < 60; ++i) b.U16(i < static_cast<int>(glyphClassCodes.size()) ? glyphClassCodes[i] : 0);
    for (int i = 0; i < 10403; ++i) {
      // The default codes run from 0x4E00 to 0x4E00 + 10402 = 0x76A2.
      b.U16(classCodes.empty() ? 0x4E00 + i : classCodes[i]);
    }
    PairSide(b, firstCodes, followerRanges, followers, firstCountOverride);
    PairSide(b, secondCodes, predecessorRanges, predecessors, -1);
    b.Pad().I32(variantCountOverride >= 0 ? variantCountOverride : static_cast<int64_t>(variantKeys.size()));
    for (uint16_t k : variantKeys) b.U16(k);
    b.Pad();
    for (uint16_t k : variantValues) b.U16(k);
    b.Pad();
    if (attributeRecords.empty()) {
      b.Zeros(60 * 22);
    } else {
      b.Raw(attributeRecords);
    }
    Clusters(b, clusterCountsA, membersA);
    Clusters(b, clusterCountsB, {});
    int sum = 0;
    // Each count is stored in one byte while the sum uses the full value, so counts have to lie in
    // 0..255 for the 20-byte records behind them to match.
    for (int c : coarseCounts) b.U8(c), sum += c;
    b.Zeros(20 * static_cast<size_t>(sum));
    sum = 0;
    for (int c : fineCounts) b.U8(c), sum += c;
    b.Zeros(84 * static_cast<size_t>(sum));
    b.Zeros(6272);
    int64_t sc = 0;
    for (int c : prototypeCounts) {
      b.Zeros(64).I32(c);
      sc += c;
    }
    // Two bytes per counted item, rounded up to an even number of items to keep 4-byte alignment:
    // a sum of 3 gives 8 bytes.
    b.Zeros(2 * static_cast<size_t>(sc + (sc % 2)));
    if (b.v.size() < length) b.Zeros(length - b.v.size());
    b.v.resize(length);
    return b.v;
  }

 private:
  // Writes one side of the pair table: the count, the codes, a {count, first} range per entry,
  // then the shared list. Ranges are not checked against the list, so a test can make one reach
  // past its end.
  static void PairSide(Bytes& b, const std::vector<uint16_t>& codes,
                       const std::vector<std::pair<int, int>>& ranges,
                       const std::vector<uint16_t>& list, int64_t countOverride) {
    b.Pad().I32(countOverride >= 0 ? countOverride : static_cast<int64_t>(codes.size()));
    for (uint16_t c : codes) b.U16(c);
    b.Pad();
    for (auto [count, first] : ranges) b.U16(count).U16(first);
    for (uint16_t c : list) b.U16(c);
    b.Pad();
  }
  // Members are taken by value because they are resized to the sum of the counts: missing ones
  // become 0 and surplus ones are dropped. An odd number of them gets one more zero unit for
  // alignment.
  static void Clusters(Bytes& b, const std::vector<int>& counts, std::vector<uint16_t> members) {
    int64_t sum = 0;
    for (int c : counts) {
      b.Zeros(16).I32(c);
      sum += c;
    }
    members.resize(static_cast<size_t>(sum < 0 ? 0 : sum));
    for (uint16_t m : members) b.U16(m);
    if (sum % 2 != 0) b.U16(0);
  }
};

}  // namespace testsupport
