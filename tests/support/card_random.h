// A small seeded random source for the test card renderer.
//
// The renderer must give byte-identical cards for the same seed on every run,
// so it uses its own generator (splitmix64) and its own integer-based normal
// deviates instead of the standard library's distributions, whose results
// are left to each library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace testsupport {

class CardRandom {
 public:
  // Seeds are hashed first, so that neighbouring seeds give unrelated
  // streams (not the same stream shifted by one step).
  explicit CardRandom(uint64_t seed) : state_(Mix(seed + 0x632BE59BD9B4E019ull)) {}

  // A derived, independent stream (one per concern: content, layout, pose...).
  CardRandom Fork(uint64_t stream) const { return CardRandom(Mix(state_) ^ Mix(stream * 0xD1B54A32D192ED03ull)); }

  uint64_t Next() { return Mix(state_ += 0x9E3779B97F4A7C15ull); }

  // REQUIRES: lo <= hi. Uniform integer in lo .. hi inclusive.
  int Int(int lo, int hi) {
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo) + 1;
    return lo + static_cast<int>(Next() % span);
  }
  // Uniform in [0, 1).
  double Unit() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
  double Uniform(double lo, double hi) { return lo + (hi - lo) * Unit(); }
  bool Chance(double p) { return Unit() < p; }
  // Approximately standard normal: sum of 12 uniforms minus 6 (Irwin-Hall).
  double Normal() {
    double s = 0;
    for (int i = 0; i < 12; ++i) s += Unit();
    return s - 6.0;
  }
  // REQUIRES: n > 0. Index in 0 .. n-1.
  size_t Index(size_t n) { return static_cast<size_t>(Next() % n); }
  template <typename T>
  const T& Pick(const std::vector<T>& v) { return v[Index(v.size())]; }
  template <typename T, size_t N>
  const T& Pick(const T (&a)[N]) { return a[Index(N)]; }

 private:
  static uint64_t Mix(uint64_t z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  uint64_t state_;
};

}  // namespace testsupport
