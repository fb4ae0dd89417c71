// A hand-built 32 x 32 glyph model for the classifier and cell tests: the
// CharModel's table pointers point into vectors owned here. Classes get 12
// coarse prototypes each (all equal) and at most one fine prototype; each
// added class has a cluster of its own, centred on its coarse vector.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/recognition/char_model.h"

namespace testsupport {

struct GlyphModelFixture {
  std::unique_ptr<engine::CharModel> model = std::make_unique<engine::CharModel>();
  std::vector<uint16_t> classCodes = std::vector<uint16_t>(60, 0);
  std::vector<engine::GlyphCluster> clusters = std::vector<engine::GlyphCluster>(64);
  std::vector<std::vector<uint16_t>> clusterMembers = std::vector<std::vector<uint16_t>>(64);
  std::vector<uint16_t> members;
  std::vector<uint8_t> coarse = std::vector<uint8_t>(720 * 20, 255);
  std::vector<uint8_t> coarseCounts = std::vector<uint8_t>(60, 12);
  std::vector<uint8_t> fineCounts = std::vector<uint8_t>(60, 0);
  std::vector<std::vector<std::array<uint8_t, 84>>> fine =
      std::vector<std::vector<std::array<uint8_t, 84>>>(60);
  std::vector<uint8_t> fineFlat;
  int nextCluster = 0;

  GlyphModelFixture() {
    for (int i = 0; i < 10; ++i) classCodes[6 + i] = static_cast<uint16_t>('0' + i);
    for (auto& c : clusters) {
      std::memset(c.centre, 255, sizeof c.centre);
      c.memberCount = 0;
    }
    Bind();
  }

  // Class cls reads code; all 12 coarse prototypes hold coarseVector.
  void SetCoarse(int cls, uint16_t code, const std::array<uint8_t, 17>& coarseVector) {
    classCodes[cls] = code;
    for (int k = 0; k < 12; ++k) std::memcpy(&coarse[(12 * cls + k) * 20 + 3], coarseVector.data(), 17);
  }

  // A cluster holding the given prototype numbers, centred on centre.
  void AddCluster(const std::array<uint8_t, 16>& centre, const std::vector<uint16_t>& prototypes) {
    std::memcpy(clusters[nextCluster].centre, centre.data(), 16);
    clusterMembers[nextCluster] = prototypes;
    ++nextCluster;
  }

  // One fine prototype of class cls.
  void AddFine(int cls, uint32_t radius, const std::array<uint8_t, 80>& vector) {
    std::array<uint8_t, 84> p{};
    std::memcpy(p.data(), &radius, 4);
    std::memcpy(p.data() + 4, vector.data(), 80);
    fine[cls].push_back(p);
  }

  // Points the model at the tables (call after every change).
  void Bind() {
    engine::CharModel* m = model.get();
    for (int k = 0; k < 12; ++k) m->bitMasks[k] = static_cast<uint16_t>(1u << k);
    for (int c = 0; c < 60; ++c) {
      m->attributes[0][c] = m->attributes[2][c] = m->attributes[4][c] = m->attributes[6][c] = 0;
      m->attributes[1][c] = m->attributes[3][c] = m->attributes[5][c] = m->attributes[7][c] = 2;
    }
    m->glyphClassCodes = classCodes.data();
    members.clear();
    for (int j = 0; j < 64; ++j) {
      clusters[j].memberCount = static_cast<int32_t>(clusterMembers[j].size());
      members.insert(members.end(), clusterMembers[j].begin(), clusterMembers[j].end());
    }
    m->clusters = clusters.data();
    m->clusterMembers = members.data();
    m->clusterMemberTotal = static_cast<int>(members.size());
    m->coarsePrototypeCounts = coarseCounts.data();
    m->coarsePrototypes = coarse.data();
    m->coarsePrototypeTotal = 720;
    fineFlat.clear();
    int start = 0;
    for (int c = 0; c < 60; ++c) {
      fineCounts[c] = static_cast<uint8_t>(fine[c].size());
      m->finePrototypeStart[c] = start;
      start += static_cast<int>(fine[c].size());
      for (const auto& p : fine[c]) fineFlat.insert(fineFlat.end(), p.begin(), p.end());
    }
    m->finePrototypeCounts = fineCounts.data();
    m->finePrototypes = fineFlat.data();
    m->finePrototypeTotal = start;
  }
};

}  // namespace testsupport
