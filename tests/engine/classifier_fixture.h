// A hand-built 404-feature classifier for the classifier and cell tests.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/recognition/language_models.h"

namespace testsupport {

// A hand-built classifier: a zero projection (every glyph projects to 0), one
// cluster holding every class, class distances set through the codeword of
// the class mean (codeword j = (10 j, 10 j), so the pre-selection distance
// grows with j), and fine records whose distance is additive / 32 (zero
// eigenvectors, zero means).
struct ClassifierFixture {
  // The three vectors run in parallel, one entry per class in the order of the Add calls. That
  // index is also the class's position in the mean codes and the fine records.
  std::vector<uint16_t> codes;
  std::vector<int> meanCode;
  std::vector<int32_t> additive;

  std::vector<int16_t> projection = std::vector<int16_t>(60 * 404, 0);
  std::vector<int16_t> coarseMean = std::vector<int16_t>(60, 0);
  // 1024 is 1 << 10, matching the scaleShift of 10 set in Build.
  std::vector<uint16_t> coarseScale = std::vector<uint16_t>(60, 1024);
  // 256 codewords of 2 values each, filled in by Build.
  std::vector<int16_t> coarseCodebook = std::vector<int16_t>(512);
  std::vector<uint8_t> clusterCodes = std::vector<uint8_t>(30, 0);
  std::vector<uint16_t> classCluster, clusterSizes;
  std::vector<uint8_t> classMeanCodes;
  std::vector<int32_t> fineCodebook = std::vector<int32_t>(512, 0);
  std::vector<uint8_t> records;
  engine::CharClassifier k{};

  // The distance is stored times 32 to cancel the division in the fine score: a distance of 5 is
  // kept as 160. The mean must lie in 0..255, since Build narrows it to one byte.
  void Add(uint16_t code, int mean, int32_t distance) {
    codes.push_back(code);
    meanCode.push_back(mean);
    additive.push_back(distance * 32);
  }

  // The returned classifier lives inside the fixture and points into its vectors, so the fixture
  // must outlive it and must not be copied in its place. Classes added later need another Build,
  // as growing the vectors can move their storage.
  engine::CharClassifier* Build(int charset, bool usable = true) {
    const int u = static_cast<int>(codes.size());
    for (int j = 0; j < 256; ++j) coarseCodebook[2 * j] = coarseCodebook[2 * j + 1] = static_cast<int16_t>(10 * j);
    classCluster.assign(u, 0);
    clusterSizes = {static_cast<uint16_t>(u)};
    classMeanCodes.clear();
    // The same codeword is repeated for all 30 subspaces of 2 dimensions, so a class with mean 3
    // lies at 30 in each of the 60 dimensions.
    for (int i = 0; i < u; ++i) classMeanCodes.insert(classMeanCodes.end(), 30, static_cast<uint8_t>(meanCode[i]));
    records.assign(static_cast<size_t>(u) * engine::kClassRecordBytes, 0);
    for (int i = 0; i < u; ++i) {
      uint8_t* r = records.data() + i * engine::kClassRecordBytes;
      for (int c = 0; c < 8; ++c) {
        const uint32_t one = 1;
        // The record is a plain byte buffer, so values are copied in with memcpy at their byte
        // offsets rather than written through a typed pointer.
        std::memcpy(r + 480 + 4 * c, &one, 4);
      }
      std::memcpy(r + 512, &additive[i], 4);
      // A divisor of 1 leaves the value it divides unchanged, and the zero fill of the record
      // would otherwise put 0 there.
      const int32_t divisor = 1;
      std::memcpy(r + 544, &divisor, 4);
    }
    // Starts from an empty classifier, so a second Build keeps nothing from the first.
    k = engine::CharClassifier{};
    k.clusterCount = 1;
    k.classCount = u;
    k.projectionShift = 4;
    k.scaleShift = 10;
    k.coarseMean = coarseMean.data();
    k.coarseScale = coarseScale.data();
    k.coarseCodebook = coarseCodebook.data();
    k.clusterCodes = clusterCodes.data();
    k.classCluster = classCluster.data();
    k.clusterSizes = clusterSizes.data();
    k.coarseClassCodes = codes.data();
    k.classMeanCodes = classMeanCodes.data();
    k.subspaceDims = 2;
    k.subspaces = 30;
    k.codewords = 256;
    k.classCodeCount = u;
    k.projectedDims = 60;
    k.featureCount = 404;
    k.shiftBase = 8;
    k.projection = projection.data();
    engine::FineModel& f = k.fine;
    f.classCount = u;
    f.dims = 60;
    f.eigenvectors = 8;
    f.codewords = 256;
    f.usable = usable ? 1 : 0;
    f.recordOffset = 0;
    f.recordBytes = engine::kClassRecordBytes;
    f.codewordDims = 2;
    // 240 is the 30 subspaces times the 8 eigenvectors.
    f.subspaceEigen = 240;
    f.subspaces = 30;
    f.classCodes = codes.data();
    f.codebook = fineCodebook.data();
    f.part = records.data();
    k.charset = charset;
    return &k;
  }
};

}  // namespace testsupport
