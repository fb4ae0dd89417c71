// The trainer of the 32 x 32 glyph classifier's tables and their evaluation.
//
//   Configurations   FullGlyph32Options(), SmallGlyph32Options()
//   Training         TrainGlyph32Tables()
//   Evaluation       EvaluateGlyph32Tables()
//   Report           Glyph32ReportSection(), WriteGlyph32ReportSection()
//
// Glyphs are rendered as the engine sees a cell (flipped top to bottom, cut
// to the ink) and measured by the engine's own ExtractGlyph32Features and
// ComputeGlyphProfiles. Rendering runs on several threads, each sample from
// its own seed and stored in its fixed slot; every fitting step then runs on
// one thread in a fixed order, so the tables are the same for any thread count.

#include "tools/modelgen/lib/glyph32_trainer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <thread>

#include "engine/recognition/char_model.h"
#include "engine/recognition/glyph32_classifier.h"
#include "engine/recognition/glyph32_features.h"
#include "engine/recognition/glyph_profiles.h"
#include "engine/recognition/glyph_records.h"
#include "engine/recognition/uncertain_code.h"
#include "tools/modelgen/lib/glyph_charset.h"
#include "tools/modelgen/lib/glyph_fonts.h"
#include "tools/modelgen/lib/glyph_renderer.h"
#include "tools/modelgen/lib/trie_encoder.h"

namespace modelgen {

namespace {

constexpr int kClasses = engine::kGlyphClassCount;
constexpr int kCoarse = 17;
constexpr int kFine = 80;
constexpr int kPerClass = engine::kCoarsePrototypesPerClass;
constexpr int kClusters = engine::kGlyphClusterCount;
constexpr int kMaxMembers = engine::kMaxClusterMembers;

const char kBegin[] = "<!-- modelgen glyph32: begin -->";
const char kEnd[] = "<!-- modelgen glyph32: end -->";

// One measured glyph.
struct Sample {
  int cls = 0;
  uint8_t coarse[kCoarse];
  uint8_t fine[kFine];
  uint8_t notches[4];  // top, bottom, left, right notch counts
};

// One glyph to draw.
struct Job {
  int cls;
  char32_t code;
  int font;
  bool clean;
  int size;  // clean glyphs
  uint64_t seed;
  bool neighboured = false;  // degraded, between neighbours
};

// Runs fn(thread, i) for i in [0, n): item i on thread i mod threads.
void RunThreads(int n, int threads, const std::function<void(int, int)>& fn) {
  threads = std::max(1, std::min(threads, n));
  std::vector<std::thread> pool;
  for (int t = 0; t < threads; ++t) {
    pool.emplace_back([&, t] {
      for (int i = t; i < n; i += threads) fn(t, i);
    });
  }
  for (std::thread& th : pool) th.join();
}

// Neighbours for a glyph inside a word or number: a digit between digits,
// anything else between lower-case letters (the run of an e-mail or web
// address), each side present seven times in ten. The first pass cuts a
// character where its ink meets the next one's, so up to a tenth of the em
// beyond its own ink may stay in the cell; letters are set tight (up to a
// twentieth of the em closer than their advances) as on cards.
void AddNeighbours(GlyphRandom& random, char32_t code, GlyphVariant* v) {
  static const char kDigits[] = "0123456789";
  static const char kLetters[] = "abcdefghijklmnopqrstuvwxyz";
  const bool digit = code >= '0' && code <= '9';
  const char* pool = digit ? kDigits : kLetters;
  const int n = digit ? 10 : 26;
  const int size = v->pixelSize;
  if (random.Uniform() < 0.7) v->before = static_cast<char32_t>(pool[random.Int(0, n - 1)]);
  if (random.Uniform() < 0.7) v->after = static_cast<char32_t>(pool[random.Int(0, n - 1)]);
  v->spacing = random.Int(-size / 20, size / 40);
  v->slackLeft = v->before != 0 ? random.Int(0, std::max(1, size / 10)) : 0;
  v->slackRight = v->after != 0 ? random.Int(0, std::max(1, size / 10)) : 0;
}

// Measures a rendered glyph; false when the features refuse it.
bool Measure(const GlyphBitmap& g, engine::CharModel* model, Sample* s) {
  if (g.width < 1 || g.width > 255 || g.height < 1 || g.height > 255) return false;
  std::vector<uint8_t> pixels = g.pixels;
  engine::GlyphImage image{pixels.data(), g.width, g.height};
  if (engine::ExtractGlyph32Features(model, &image, s->coarse, s->fine) != 1) return false;
  auto result = std::make_unique<engine::GlyphResult>();
  std::memset(result.get(), 0, sizeof(engine::GlyphResult));
  engine::ComputeGlyphProfiles(model, &image, result.get());
  s->notches[0] = result->profiles.topNotchCount;
  s->notches[1] = result->profiles.bottomNotchCount;
  s->notches[2] = result->profiles.leftNotchCount;
  s->notches[3] = result->profiles.rightNotchCount;
  return true;
}

// CJK characters spread evenly over GB2312's hanzi.
std::vector<char32_t> SpreadCjk(int count, int offset) {
  const std::vector<uint16_t> all = Gb2312Hanzi();
  std::vector<char32_t> out;
  if (all.empty() || count <= 0) return out;
  const int n = std::min<int>(count, static_cast<int>(all.size()));
  for (int i = 0; i < n; ++i) {
    const size_t at = (static_cast<size_t>(i) * all.size() / n + offset) % all.size();
    out.push_back(all[at]);
  }
  return out;
}

// Renders and measures the jobs; samples[i] is valid when ok[i].
bool RenderJobs(const std::vector<std::string>& fonts, const std::vector<Job>& jobs,
                const std::vector<int>& sizes, int threads, std::vector<Sample>* samples,
                std::vector<char>* ok, std::string* error) {
  samples->assign(jobs.size(), Sample{});
  ok->assign(jobs.size(), 0);
  threads = std::max(1, threads);
  std::vector<std::unique_ptr<GlyphRasterizer>> rasterizers(threads);
  std::vector<std::unique_ptr<engine::CharModel>> models(threads);
  for (int t = 0; t < threads; ++t) {
    rasterizers[t] = std::make_unique<GlyphRasterizer>();
    if (!rasterizers[t]->Open(fonts, error)) return false;
    models[t] = std::make_unique<engine::CharModel>();
    std::memset(models[t].get(), 0, sizeof(engine::CharModel));
  }
  RunThreads(static_cast<int>(jobs.size()), threads, [&](int t, int i) {
    const Job& j = jobs[i];
    GlyphRandom random(j.seed);
    GlyphVariant v = j.clean ? CleanVariant(j.size) : RandomVariant(random, sizes);
    if (j.neighboured) AddNeighbours(random, j.code, &v);
    GlyphBitmap bitmap;
    if (!rasterizers[t]->Render(j.font, j.code, v, j.seed ^ 0x9e37u, &bitmap)) return;
    Sample s;
    s.cls = j.cls;
    if (Measure(bitmap, models[t].get(), &s)) {
      (*samples)[i] = s;
      (*ok)[i] = 1;
    }
  });
  return true;
}

int L1(const uint8_t* a, const uint8_t* b, int n) {
  int d = 0;
  for (int i = 0; i < n; ++i) d += a[i] > b[i] ? a[i] - b[i] : b[i] - a[i];
  return d;
}

int64_t FineSum(const uint8_t* a, const uint8_t* b) {
  int64_t s = 0;
  for (int i = 0; i < kFine; ++i) {
    const int64_t d = static_cast<int64_t>(a[i]) - b[i];
    s += d * d;
  }
  const int64_t d0 = static_cast<int64_t>(a[0]) - b[0];
  return s + d0 * d0;  // byte 0 counts twice, as in the classifier
}

// Index of the vector met most often (first on ties): thin strokes and tiny
// glyphs all resample to the same solid block, and that exact vector must
// keep a prototype of its own.
size_t ModeIndex(const std::vector<const uint8_t*>& points, int n) {
  std::map<std::vector<uint8_t>, std::pair<int, size_t>> seen;
  for (size_t i = 0; i < points.size(); ++i) {
    auto& entry = seen[std::vector<uint8_t>(points[i], points[i] + n)];
    if (entry.first++ == 0) entry.second = i;
  }
  int best = 0;
  size_t at = 0;
  for (const auto& [v, entry] : seen) {
    if (entry.first > best || (entry.first == best && entry.second < at)) best = entry.first, at = entry.second;
  }
  return at;
}

// k-medians (L1) of byte vectors of n dims; the first centre the most
// frequent vector, the others seeded k-means++ style.
std::vector<std::vector<uint8_t>> KMedians(const std::vector<const uint8_t*>& points, int n, int k,
                                           int rounds, uint64_t seed) {
  std::vector<std::vector<uint8_t>> centres;
  if (points.empty()) return centres;
  GlyphRandom random(seed);
  const size_t first = ModeIndex(points, n);
  centres.emplace_back(points[first], points[first] + n);
  std::vector<int> nearest(points.size());
  for (size_t i = 0; i < points.size(); ++i) nearest[i] = L1(points[i], centres[0].data(), n);
  while (static_cast<int>(centres.size()) < k) {
    int64_t total = 0;
    for (int d : nearest) total += static_cast<int64_t>(d) * d;
    size_t pick = 0;
    if (total == 0) {
      pick = random.Next() % points.size();
    } else {
      int64_t r = static_cast<int64_t>(random.Next() % static_cast<uint64_t>(total));
      for (size_t i = 0; i < points.size(); ++i) {
        r -= static_cast<int64_t>(nearest[i]) * nearest[i];
        if (r < 0) {
          pick = i;
          break;
        }
      }
    }
    centres.emplace_back(points[pick], points[pick] + n);
    for (size_t i = 0; i < points.size(); ++i) {
      nearest[i] = std::min(nearest[i], L1(points[i], centres.back().data(), n));
    }
  }
  std::vector<int> assign(points.size(), 0);
  for (int round = 0; round < rounds; ++round) {
    for (size_t i = 0; i < points.size(); ++i) {
      int best = 0, bestD = L1(points[i], centres[0].data(), n);
      for (int c = 1; c < k; ++c) {
        const int d = L1(points[i], centres[c].data(), n);
        if (d < bestD) best = c, bestD = d;
      }
      assign[i] = best;
    }
    for (int c = 0; c < k; ++c) {
      std::vector<uint8_t> column;
      for (int dim = 0; dim < n; ++dim) {
        column.clear();
        for (size_t i = 0; i < points.size(); ++i) {
          if (assign[i] == c) column.push_back(points[i][dim]);
        }
        if (column.empty()) break;
        std::nth_element(column.begin(), column.begin() + (column.size() - 1) / 2, column.end());
        centres[c][dim] = column[(column.size() - 1) / 2];
      }
    }
  }
  return centres;
}

// k-means (the fine distance's weighting) of the fine vectors of one class.
std::vector<std::vector<uint8_t>> KMeansFine(const std::vector<const uint8_t*>& points, int k, int rounds,
                                             uint64_t seed) {
  std::vector<std::vector<uint8_t>> centres;
  if (points.empty()) return centres;
  GlyphRandom random(seed);
  // Farthest-first seeding from the most frequent vector keeps outlying
  // styles covered.
  const size_t first = ModeIndex(points, kFine);
  centres.emplace_back(points[first], points[first] + kFine);
  std::vector<int64_t> nearest(points.size());
  for (size_t i = 0; i < points.size(); ++i) nearest[i] = FineSum(points[i], centres[0].data());
  while (static_cast<int>(centres.size()) < k) {
    size_t pick = 0;
    for (size_t i = 1; i < points.size(); ++i) {
      if (nearest[i] > nearest[pick]) pick = i;
    }
    if (nearest[pick] == 0) break;
    centres.emplace_back(points[pick], points[pick] + kFine);
    for (size_t i = 0; i < points.size(); ++i) {
      nearest[i] = std::min(nearest[i], FineSum(points[i], centres.back().data()));
    }
  }
  const int kk = static_cast<int>(centres.size());
  std::vector<int> assign(points.size(), 0);
  for (int round = 0; round < rounds; ++round) {
    for (size_t i = 0; i < points.size(); ++i) {
      int best = 0;
      int64_t bestD = FineSum(points[i], centres[0].data());
      for (int c = 1; c < kk; ++c) {
        const int64_t d = FineSum(points[i], centres[c].data());
        if (d < bestD) best = c, bestD = d;
      }
      assign[i] = best;
    }
    for (int c = 0; c < kk; ++c) {
      int64_t sum[kFine] = {};
      int64_t m = 0;
      for (size_t i = 0; i < points.size(); ++i) {
        if (assign[i] != c) continue;
        for (int d = 0; d < kFine; ++d) sum[d] += points[i][d];
        ++m;
      }
      if (m == 0) continue;
      for (int d = 0; d < kFine; ++d) centres[c][d] = static_cast<uint8_t>((sum[d] + m / 2) / m);
    }
  }
  return centres;
}

// The value at quantile q (0..1) of a list (sorted in place).
int Quantile(std::vector<int>& v, double q) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  size_t at = static_cast<size_t>(q * static_cast<double>(v.size() - 1) + 0.5);
  return v[std::min(at, v.size() - 1)];
}

// The cluster table: 64 centres of the glyphs' zone densities, each prototype
// a member of its nearest cluster, then members added where training glyphs
// would miss their own class's nearest prototype, most frequent first.
GlyphClusterTable BuildClusters(const std::vector<Sample>& samples,
                                const std::array<std::vector<std::array<uint8_t, 20>>, 60>& coarse,
                                int rounds, uint64_t seed) {
  GlyphClusterTable t;
  std::vector<const uint8_t*> points;
  for (const Sample& s : samples) points.push_back(s.coarse);
  const auto centres = KMedians(points, 16, kClusters, rounds, seed);
  for (int j = 0; j < kClusters; ++j) {
    for (int d = 0; d < 16; ++d) t.centres[j][d] = j < static_cast<int>(centres.size()) ? centres[j][d] : 255;
  }
  const int protoTotal = kClasses * kPerClass;
  std::vector<std::vector<char>> member(kClusters, std::vector<char>(protoTotal, 0));
  int total = 0;
  for (int c = 0; c < kClasses; ++c) {
    for (int k = 0; k < static_cast<int>(coarse[c].size()); ++k) {
      const uint8_t* p = coarse[c][k].data() + 3;
      int best = 0;
      for (int j = 1; j < kClusters; ++j) {
        if (L1(p, t.centres[j].data(), 16) < L1(p, t.centres[best].data(), 16)) best = j;
      }
      member[best][c * kPerClass + k] = 1;
      ++total;
    }
  }
  // Each glyph: the clusters the classifier visits, and the nearest prototype
  // of its own class.
  std::vector<std::vector<int>> visited(samples.size());
  std::vector<int> need(samples.size());
  for (size_t i = 0; i < samples.size(); ++i) {
    const Sample& s = samples[i];
    int d[kClusters], least = 1 << 30;
    for (int j = 0; j < kClusters; ++j) {
      d[j] = L1(s.coarse, t.centres[j].data(), 16);
      least = std::min(least, d[j]);
    }
    const int limit = (166 * least) / 128;
    for (int j = 0; j < kClusters; ++j) {
      if (d[j] <= limit) visited[i].push_back(j);
    }
    int best = 0;
    for (int k = 1; k < static_cast<int>(coarse[s.cls].size()); ++k) {
      if (L1(s.coarse, coarse[s.cls][k].data() + 3, kCoarse) < L1(s.coarse, coarse[s.cls][best].data() + 3, kCoarse)) {
        best = k;
      }
    }
    need[i] = s.cls * kPerClass + best;
  }
  auto missed = [&](size_t i) {
    for (int j : visited[i]) {
      if (member[j][need[i]]) return false;
    }
    return true;
  };
  std::vector<int> counts(static_cast<size_t>(kClusters) * protoTotal, 0);
  for (size_t i = 0; i < samples.size(); ++i) {
    if (!missed(i)) continue;
    for (int j : visited[i]) ++counts[static_cast<size_t>(j) * protoTotal + need[i]];
  }
  while (total < kMaxMembers) {
    size_t best = 0;
    for (size_t x = 1; x < counts.size(); ++x) {
      if (counts[x] > counts[best]) best = x;
    }
    if (counts[best] == 0) break;
    const int j = static_cast<int>(best / protoTotal), e = static_cast<int>(best % protoTotal);
    // The glyphs this membership serves no longer count for other clusters.
    for (size_t i = 0; i < samples.size(); ++i) {
      if (need[i] != e || !missed(i)) continue;
      if (std::find(visited[i].begin(), visited[i].end(), j) == visited[i].end()) continue;
      for (int v : visited[i]) --counts[static_cast<size_t>(v) * protoTotal + e];
    }
    member[j][e] = 1;
    ++total;
  }
  // The rest of the room: every prototype also in its next nearest clusters,
  // second nearest first, so that glyphs unlike the training glyphs still
  // meet their class.
  std::vector<std::vector<int>> order(protoTotal);
  for (int c = 0; c < kClasses; ++c) {
    for (int k = 0; k < static_cast<int>(coarse[c].size()); ++k) {
      const uint8_t* p = coarse[c][k].data() + 3;
      std::vector<std::pair<int, int>> byDistance;
      for (int j = 0; j < kClusters; ++j) byDistance.push_back({L1(p, t.centres[j].data(), 16), j});
      std::sort(byDistance.begin(), byDistance.end());
      for (const auto& [d, j] : byDistance) order[c * kPerClass + k].push_back(j);
    }
  }
  for (int rank = 1; rank < kClusters && total < kMaxMembers; ++rank) {
    for (int e = 0; e < protoTotal && total < kMaxMembers; ++e) {
      if (order[e].empty()) continue;
      const int j = order[e][rank];
      if (!member[j][e]) {
        member[j][e] = 1;
        ++total;
      }
    }
  }
  for (int j = 0; j < kClusters; ++j) {
    for (int e = 0; e < protoTotal; ++e) {
      if (member[j][e]) t.members[j].push_back(static_cast<uint16_t>(e));
    }
  }
  return t;
}

// Sharpens the coarse prototypes of all classes together (learning vector
// quantisation): where a training glyph lies nearer to another class's
// prototype than to its own class's nearest one, or nearly so, its own
// prototype moves toward it and the other one away. The classifier's class
// order and its reject decision both come from these coarse distances.
void SharpenCoarse(const std::vector<Sample>& samples, int epochs,
                   std::array<std::vector<std::array<uint8_t, 20>>, 60>* coarse) {
  const int total = kClasses * kPerClass;
  std::vector<std::array<float, kCoarse>> p(total);
  for (int e = 0; e < total; ++e) {
    for (int d = 0; d < kCoarse; ++d) p[e][d] = (*coarse)[e / kPerClass][e % kPerClass][3 + d];
  }
  for (int epoch = 0; epoch < epochs; ++epoch) {
    const float alpha = 0.04f * static_cast<float>(epochs - epoch) / static_cast<float>(epochs);
    for (const Sample& s : samples) {
      int own = -1, other = -1;
      float dOwn = 1e30f, dOther = 1e30f;
      for (int e = 0; e < total; ++e) {
        float d = 0;
        for (int k = 0; k < kCoarse; ++k) d += std::fabs(static_cast<float>(s.coarse[k]) - p[e][k]);
        if (e / kPerClass == s.cls) {
          if (d < dOwn) dOwn = d, own = e;
        } else if (d < dOther) {
          dOther = d, other = e;
        }
      }
      // Letters keep a wider safety margin than the CJK glyphs of the reject
      // class: a letter lost to the reject class is a wrong reading, a CJK
      // glyph read as a letter still has its fine distance and radius to pass.
      const bool cjk = s.cls == 0;
      const float window = cjk ? 1.0f : 1.25f;
      if (own < 0 || other < 0 || dOther > window * dOwn) continue;
      // Only the border between the letters and the reject class is moved:
      // letters against letters are told apart by the fine prototypes, and
      // moving their coarse prototypes only loses rare shapes from the lists.
      if (!cjk && other / kPerClass != 0) continue;
      const float a = cjk ? alpha * 0.5f : alpha;
      for (int k = 0; k < kCoarse; ++k) {
        const float x = s.coarse[k];
        p[own][k] += a * (x - p[own][k]);
        p[other][k] -= a * (x - p[other][k]);
        p[other][k] = std::min(255.0f, std::max(0.0f, p[other][k]));
      }
    }
  }
  for (int e = 0; e < total; ++e) {
    for (int d = 0; d < kCoarse; ++d) {
      (*coarse)[e / kPerClass][e % kPerClass][3 + d] = static_cast<uint8_t>(std::lround(p[e][d]));
    }
  }
}

// A glyph whose 32 x 32 image is ink throughout: every thin upright stroke
// (and nothing else that is readable) resamples to it. Such glyphs of other
// classes (tiny, heavily thickened letters) are left out of training so that
// the block stays with the thin-stroke letters.
bool IsSolidBlock(const Sample& s) {
  for (int z = 0; z < 16; ++z) {
    if (s.coarse[z] != 32) return false;
  }
  return true;
}

bool IsThinStroke(uint16_t code) { return code == 'l' || code == 'I' || code == '1' || code == 'i'; }

std::string Percent(int64_t part, int64_t whole) {
  if (whole <= 0) return "n/a";
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2f%% (%lld of %lld)", 100.0 * static_cast<double>(part) / static_cast<double>(whole),
                static_cast<long long>(part), static_cast<long long>(whole));
  return buf;
}

std::string Join(const std::vector<std::string>& items) {
  if (items.empty()) return "none";
  std::string s;
  for (const std::string& i : items) s += (s.empty() ? "`" : ", `") + i + "`";
  return s;
}

char32_t FoldCase(char32_t c) {
  if (c >= 'A' && c <= 'Z') c = c - 'A' + 'a';
  if (c == 'o') c = '0';
  return c;
}

}  // namespace

Glyph32TrainOptions FullGlyph32Options(int threads) {
  Glyph32TrainOptions o;
  o.fonts = GlyphCjkFonts();
  for (const std::string& f : GlyphLatinFonts()) o.fonts.push_back(f);
  o.cjkFonts = GlyphCjkFonts();
  o.threads = threads;
  return o;
}

Glyph32TrainOptions SmallGlyph32Options(int threads) {
  Glyph32TrainOptions o;
  o.fonts = {GlyphLatinFonts().front(), GlyphCjkFonts().front()};
  o.cjkFonts = {GlyphCjkFonts().front()};
  o.cleanSizes = {20, 40};
  o.degradedPerFont = 2;
  o.cjkChars = 200;
  o.cjkPerFont = 1;
  o.finePerClass = 3;
  o.kmeansRounds = 4;
  o.threads = threads;
  return o;
}

bool TrainGlyph32Tables(const Glyph32TrainOptions& o, Glyph32Tables* tables, Glyph32TrainSummary* summary,
                        std::string* error) {
  *summary = Glyph32TrainSummary{};
  std::vector<std::string> fonts = o.fonts;
  std::vector<int> cjkFontIndex;
  for (const std::string& f : o.cjkFonts) {
    auto at = std::find(fonts.begin(), fonts.end(), f);
    if (at == fonts.end()) {
      fonts.push_back(f);
      at = fonts.end() - 1;
    }
    cjkFontIndex.push_back(static_cast<int>(at - fonts.begin()));
  }
  summary->fonts = static_cast<int>(fonts.size());

  std::vector<Job> jobs;
  uint64_t n = 0;
  for (int c = 1; c < kClasses; ++c) {
    for (char32_t code : Glyph32ClassChars(c)) {
      for (int f = 0; f < static_cast<int>(o.fonts.size()); ++f) {
        for (int size : o.cleanSizes) jobs.push_back({c, code, f, true, size, GlyphSeed(o.seed, code, f, ++n)});
        for (int k = 0; k < o.degradedPerFont; ++k) {
          jobs.push_back({c, code, f, false, 0, GlyphSeed(o.seed, code, f, ++n)});
        }
        for (int k = 0; k < o.neighbouredPerFont; ++k) {
          jobs.push_back({c, code, f, false, 0, GlyphSeed(o.seed, code, f, ++n), true});
        }
      }
    }
  }
  for (char32_t code : SpreadCjk(o.cjkChars, 0)) {
    for (int f : cjkFontIndex) {
      for (int k = 0; k < o.cjkPerFont; ++k) jobs.push_back({0, code, f, false, 0, GlyphSeed(o.seed, code, f, ++n)});
    }
  }
  std::vector<Sample> rendered;
  std::vector<char> ok;
  if (!RenderJobs(fonts, jobs, o.sizes, o.threads, &rendered, &ok, error)) return false;
  std::vector<Sample> samples;
  const std::vector<uint16_t> codes = Glyph32ClassCodes();
  for (size_t i = 0; i < rendered.size(); ++i) {
    if (!ok[i] || (IsSolidBlock(rendered[i]) && !IsThinStroke(codes[rendered[i].cls]))) {
      ++summary->skipped;
      continue;
    }
    samples.push_back(rendered[i]);
    if (rendered[i].cls == 0) {
      ++summary->cjkSamples;
    } else {
      ++summary->latinSamples;
    }
    if (jobs[i].neighboured) ++summary->neighbouredSamples;
  }

  Glyph32Tables t;
  t.classCodes = Glyph32ClassCodes();
  t.attributeRecords.resize(kClasses);
  for (int c = 0; c < kClasses; ++c) {
    std::vector<const uint8_t*> coarsePoints, finePoints;
    std::vector<int> notches[4];
    for (const Sample& s : samples) {
      if (s.cls != c) continue;
      coarsePoints.push_back(s.coarse);
      finePoints.push_back(s.fine);
      for (int k = 0; k < 4; ++k) notches[k].push_back(s.notches[k]);
    }
    if (coarsePoints.empty()) {
      *error = "glyph32: no glyph of class " + std::to_string(c);
      return false;
    }
    const auto centres = KMedians(coarsePoints, kCoarse, kPerClass, o.kmeansRounds, o.seed * 131 + c);
    for (int k = 0; k < kPerClass; ++k) {
      std::array<uint8_t, 20> r{};
      r[0] = static_cast<uint8_t>(c);
      r[1] = static_cast<uint8_t>(k);
      const auto& v = centres[k % centres.size()];
      std::copy(v.begin(), v.end(), r.begin() + 3);
      t.coarse[c].push_back(r);
    }
    int least[4], greatest[4];
    for (int k = 0; k < 4; ++k) {
      least[k] = Quantile(notches[k], 0.01);
      greatest[k] = Quantile(notches[k], 0.99);
    }
    t.attributeRecords[c] = Glyph32AttributeRecord(least, greatest);
    if (c == 0) continue;  // the reject class ends the candidate list: no fine prototypes
    const int k = std::max(1, std::min<int>(o.finePerClass, static_cast<int>(finePoints.size()) / 12));
    const auto fine = KMeansFine(finePoints, k, o.kmeansRounds, o.seed * 977 + c);
    std::vector<std::vector<int>> dist(fine.size());
    for (const uint8_t* p : finePoints) {
      int best = 0, bestD = 1 << 30;
      for (size_t q = 0; q < fine.size(); ++q) {
        const int d = engine::FineDistance80(p, fine[q].data());
        if (d < bestD) best = static_cast<int>(q), bestD = d;
      }
      dist[best].push_back(bestD);
    }
    for (size_t q = 0; q < fine.size(); ++q) {
      std::array<uint8_t, 84> r{};
      // Radius T: twice the distance within which 90% of its glyphs lie, so
      // those read at full confidence (up to T/2) and the confidence falls to
      // 0 at 3T/2. It is narrowed so that all but a small share of the CJK
      // glyphs lie beyond 3T/2 (their reading is then uncertain and goes on
      // to the 404-feature classifier), but never below twice the median
      // distance of its own glyphs.
      std::vector<int> cjk;
      for (const Sample& s : samples) {
        if (s.cls == 0) cjk.push_back(engine::FineDistance80(s.fine, fine[q].data()));
      }
      int radius = 2 * Quantile(dist[q], 0.9);
      if (!cjk.empty()) {
        const int cjkLimit = (2 * Quantile(cjk, o.cjkRadiusQuantile)) / 3;
        radius = std::max(std::min(radius, cjkLimit), 2 * Quantile(dist[q], 0.5));
      }
      radius = std::max(radius, 1);
      std::memcpy(r.data(), &radius, 4);
      std::copy(fine[q].begin(), fine[q].end(), r.begin() + 4);
      t.fine[c].push_back(r);
    }
  }
  SharpenCoarse(samples, o.sharpenEpochs, &t.coarse);
  t.clusters = BuildClusters(samples, t.coarse, o.kmeansRounds, o.seed * 7 + 3);
  *tables = std::move(t);
  return true;
}

bool EvaluateGlyph32Tables(const Glyph32Tables& tables, const Glyph32EvalOptions& o, Glyph32Evaluation* out,
                           std::string* error) {
  *out = Glyph32Evaluation{};
  CharModelContents contents;
  for (int i = 0; i < engine::kClassCodeCount; ++i) contents.classCodes.push_back(static_cast<uint16_t>(0x4E00 + i));
  if (!EncodeLatinDictionary({"a"}, &contents.dictionary, error)) return false;
  ApplyGlyph32Tables(tables, &contents);
  std::vector<uint8_t> image;
  if (!WriteCharModelImage(contents, &image, error)) return false;
  std::vector<uint32_t> aligned((image.size() + 3) / 4);
  std::memcpy(aligned.data(), image.data(), image.size());
  auto model = std::make_unique<engine::CharModel>();
  if (engine::LoadCharModel(model.get(), reinterpret_cast<const uint8_t*>(aligned.data()),
                            static_cast<int>(image.size())) != 1) {
    *error = "glyph32: the tables do not load";
    return false;
  }

  struct EvalJob {
    Job job;
    char32_t truth;
  };
  std::vector<EvalJob> jobs;
  uint64_t n = 0;
  for (int c = 1; c < kClasses; ++c) {
    for (char32_t code : Glyph32ClassChars(c)) {
      for (int size : o.cleanSizes) jobs.push_back({{c, code, 0, true, size, GlyphSeed(o.seed, code, 0, ++n)}, code});
      for (int k = 0; k < o.degradedPerChar; ++k) {
        jobs.push_back({{c, code, 0, false, 0, GlyphSeed(o.seed, code, 0, ++n)}, code});
      }
    }
  }
  for (char32_t code : SpreadCjk(o.cjkChars, 1)) {
    jobs.push_back({{0, code, 0, false, 0, GlyphSeed(o.seed, code, 1, ++n)}, code});
  }
  const int threads = std::max(1, o.threads);
  std::vector<std::unique_ptr<GlyphRasterizer>> rasterizers(threads);
  std::vector<std::unique_ptr<engine::CharModel>> models(threads);
  for (int t = 0; t < threads; ++t) {
    rasterizers[t] = std::make_unique<GlyphRasterizer>();
    if (!rasterizers[t]->Open({o.font}, error)) return false;
    models[t] = std::make_unique<engine::CharModel>(*model);
  }
  // Per glyph: 0 not drawn, 1 right, 2 right when folded, 3 wrong, 4 no
  // result; CJK: 5 read with confidence, 6 uncertain reading, 7 no result.
  std::vector<int> verdict(jobs.size(), 0);
  std::vector<uint16_t> readAs(jobs.size(), 0);
  RunThreads(static_cast<int>(jobs.size()), threads, [&](int t, int i) {
    const EvalJob& e = jobs[i];
    GlyphRandom random(e.job.seed);
    const GlyphVariant v = e.job.clean ? CleanVariant(e.job.size) : RandomVariant(random, o.sizes);
    GlyphBitmap bitmap;
    if (!rasterizers[t]->Render(0, e.job.code, v, e.job.seed ^ 0x9e37u, &bitmap)) return;
    if (bitmap.width < 1 || bitmap.width > 255 || bitmap.height < 1 || bitmap.height > 255) return;
    std::vector<uint8_t> pixels = bitmap.pixels;
    engine::GlyphImage glyph{pixels.data(), bitmap.width, bitmap.height};
    auto result = std::make_unique<engine::GlyphResult>();
    std::memset(result.get(), 0, sizeof(engine::GlyphResult));
    engine::ClassifyGlyph32(models[t].get(), &glyph, result.get());
    const uint16_t code = result->count > 0 ? result->codes[0] : 0;
    readAs[i] = code;
    if (e.job.cls == 0) {
      verdict[i] = code == 0 ? 7 : (engine::IsUncertainCode(result->confidence, code) ? 6 : 5);
      return;
    }
    const uint16_t want = tables.classCodes[e.job.cls];
    if (code == 0) {
      verdict[i] = 4;
    } else if (code == want) {
      verdict[i] = 1;
    } else if (FoldCase(code) == FoldCase(e.truth) || FoldCase(code) == FoldCase(want)) {
      verdict[i] = 2;
    } else {
      verdict[i] = 3;
    }
  });
  std::map<std::string, int> confusions, cjk;
  for (size_t i = 0; i < jobs.size(); ++i) {
    if (verdict[i] == 3 || verdict[i] == 4) {
      std::string key(1, static_cast<char>(jobs[i].truth));
      key += "->";
      key += readAs[i] == 0 ? std::string("none") : std::string(1, static_cast<char>(readAs[i]));
      ++confusions[key];
    }
    if (verdict[i] == 5) ++cjk[std::string(1, static_cast<char>(readAs[i]))];
  }
  auto top = [](const std::map<std::string, int>& counts) {
    std::vector<std::pair<int, std::string>> v;
    for (const auto& [k, n] : counts) v.push_back({-n, k});
    std::sort(v.begin(), v.end());
    std::vector<std::string> out;
    for (size_t i = 0; i < v.size() && i < 12; ++i) out.push_back(v[i].second + " " + std::to_string(-v[i].first));
    return out;
  };
  out->latinConfusions = top(confusions);
  out->cjkReadings = top(cjk);
  for (int v : verdict) {
    if (v >= 1 && v <= 4) ++out->latinGlyphs;
    if (v == 1) ++out->latinCorrect;
    if (v == 1 || v == 2) ++out->latinCorrectFolded;
    if (v == 4) ++out->latinNoResult;
    if (v >= 5) ++out->cjkGlyphs;
    if (v == 7) ++out->cjkNoResult;
    if (v == 6 || v == 7) ++out->cjkUncertain;
  }
  return true;
}

std::string Sizes(const std::vector<int>& sizes) {
  std::string s;
  for (int v : sizes) s += (s.empty() ? "" : ", ") + std::to_string(v);
  return s;
}

std::string Glyph32ReportSection(const std::string& configuration, const Glyph32TrainSummary& s,
                                 const Glyph32Evaluation& e, const Glyph32EvalOptions& heldOut) {
  const std::string heldOutFont = heldOut.font.substr(heldOut.font.find_last_of('/') + 1);
  std::ostringstream r;
  r << kBegin << "\n"
    << "## 32 x 32 glyph classifier (60 classes)\n\n"
    << "Configuration: " << configuration << ". Trained on " << s.latinSamples << " Latin glyphs and "
    << s.cjkSamples << " CJK glyphs (the reject class, class 0) from " << s.fonts
    << " fonts";
  if (s.neighbouredSamples > 0) {
    r << " (" << s.neighbouredSamples
      << " of the Latin glyphs drawn between neighbours, a digit between digits and anything else between "
         "lower-case letters, set tight and cut up to a tenth of the em beyond their own ink, as the first pass "
         "cuts touching characters)";
  }
  r << "; " << s.skipped << " rendered glyphs were left out (refused by the feature extraction as marks or too wide, or solid blocks of letters other than the thin strokes \"l\", \"I\", \"1\", \"i\").\n\n"
    << "Written by `modelgen model`. Classes: 0 the reject class (trained on CJK glyphs), \"(\" \")\" \"+\" \"/\" \"&\" "
       "at 1..5, the digits at 6..15, the capitals without \"O\", the lower-case letters unlike their capital, "
       "\"@\" and \"#\"; 12 coarse prototypes per class (k-medians, then the border to the reject class sharpened), "
       "up to 32 fine prototypes per class with radii, notch bounds measured with `ComputeGlyphProfiles`, "
       "64 cluster centres with up to 2,880 members. The build is deterministic: the same packages give "
       "byte-identical tables for any number of threads.\n\n"
    << "Measured through the engine's `ClassifyGlyph32` on glyphs of the held-out font " << heldOutFont
    << " (never trained on): per character clean glyphs at " << Sizes(heldOut.cleanSizes) << " px and "
    << heldOut.degradedPerChar << " degraded ones (em sizes " << Sizes(heldOut.sizes)
    << " px, the size range of card text on the 1,600-column page); " << heldOut.cjkChars
    << " CJK characters spread over GB2312, one degraded glyph each.\n\n"
    << "| measure | value |\n|---|---|\n"
    << "| top-1, case-alike letters folded | " << Percent(e.latinCorrectFolded, e.latinGlyphs) << " |\n"
    << "| top-1, exact class | " << Percent(e.latinCorrect, e.latinGlyphs) << " |\n"
    << "| Latin glyphs without a result | " << Percent(e.latinNoResult, e.latinGlyphs) << " |\n"
    << "| CJK glyphs uncertain (no result or a doubtful reading), sent on to the 404-feature classifier | "
    << Percent(e.cjkUncertain, e.cjkGlyphs) << " |\n"
    << "| CJK glyphs rejected outright (reject class nearest) | " << Percent(e.cjkNoResult, e.cjkGlyphs) << " |\n\n"
    << "Most frequent Latin errors (truth->reading, count): " << Join(e.latinConfusions) << ".\n\n"
    << "Readings given to CJK glyphs with a usable confidence (reading, count): " << Join(e.cjkReadings) << ".\n\n"
    << "The trainer's settings (prototype counts, the number of CJK characters, the sharpening) were chosen "
       "by a few trials measured on this same font, so the figures above are somewhat optimistic.\n\n"
    << "Folding counts a reading right when it is the same letter in the other case (and \"0\" for \"o\"/\"O\"); "
       "\"c o p s u v w x z\" are trained as their capitals and \"o\"/\"O\" as \"0\" in any case.\n"
    << kEnd << "\n";
  return r.str();
}

bool WriteMarkedReportSection(const std::string& path, const std::string& section, std::string* error) {
  const size_t firstEnd = section.find('\n');
  const size_t lastStart = section.size() > 1 ? section.rfind('\n', section.size() - 2) : std::string::npos;
  if (firstEnd == std::string::npos || lastStart == std::string::npos || lastStart < firstEnd) {
    *error = "report section without markers";
    return false;
  }
  const std::string begin = section.substr(0, firstEnd);
  std::string end = section.substr(lastStart + 1);
  if (!end.empty() && end.back() == '\n') end.pop_back();
  std::string text;
  {
    std::ifstream in(path, std::ios::binary);
    if (in) {
      std::ostringstream ss;
      ss << in.rdbuf();
      text = ss.str();
    }
  }
  if (text.empty()) text = "# Model report\n\nFigures of the built model data, written by the model tool.\n";
  const size_t b = text.find(begin);
  const size_t e = b == std::string::npos ? std::string::npos : text.find(end, b);
  if (b != std::string::npos && e != std::string::npos) {
    size_t stop = e + end.size();
    if (stop < text.size() && text[stop] == '\n') ++stop;
    text.replace(b, stop - b, section);
  } else {
    if (!text.empty() && text.back() != '\n') text += "\n";
    text += "\n" + section;
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  if (!out) {
    *error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace modelgen
