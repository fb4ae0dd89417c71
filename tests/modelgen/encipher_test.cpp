/*
 * Enciphers generated bytes and lets the engine's descrambler undo the work, which shows that the
 * two sides agree on the format. Both need the same period; the seed only selects the permutations
 * and is not passed to the descrambler. The remaining tests cover repeatability, the permutation
 * generator and a refused period.
 */
#include "tools/modelgen/lib/encipher.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/recognition/descramble.h"

namespace modelgen {
namespace {

// As 37 is odd, each full run of 256 bytes contains every value once. Adding i / 256 shifts the
// next run, which starts at 1 instead of 0, so misplaced runs are noticed.
std::vector<uint8_t> Pattern(size_t n) {
  std::vector<uint8_t> v(n);
  for (size_t i = 0; i < n; ++i) v[i] = static_cast<uint8_t>((i * 37 + i / 256) & 0xFF);
  return v;
}

TEST(EncipherModel, DescrambleModelRestoresThePlainBytes) {
  struct Case {
    size_t length;
    int period;
  };
  // Covers empty input, a period of 1, periods equal to and far beyond the length, and a single
  // byte left over after a full period, as in 1001 with 1000.
  const Case kCases[] = {{0, 5}, {1, 1}, {10, 1}, {1000, 7}, {1001, 1000}, {1000, 999}, {4096, 4096},
                         {5000, 64}, {2, 1000000}};
  for (const Case& c : kCases) {
    const std::vector<uint8_t> plain = Pattern(c.length);
    std::vector<uint8_t> cipher;
    std::string error;
    ASSERT_TRUE(EncipherModel(plain, c.period, 42, &cipher, &error)) << error;
    std::vector<uint8_t> out(cipher.size());
    // Starts at -1 so that the empty case proves the length is really written.
    int n = -1;
    ASSERT_EQ(engine::DescrambleModel(out.data(), cipher.data(), static_cast<int>(cipher.size()), &n,
                                      c.period),
              1)
        << c.length << "/" << c.period;
    ASSERT_EQ(n, static_cast<int>(c.length));
    out.resize(n);
    EXPECT_EQ(out, plain) << c.length << "/" << c.period;
  }
}

TEST(EncipherModel, SeedChoosesThePermutations) {
  const std::vector<uint8_t> plain = Pattern(3000);
  std::vector<uint8_t> a, b, c;
  // The error pointer may be null when the caller does not want the text.
  ASSERT_TRUE(EncipherModel(plain, 500, 7, &a, nullptr));
  ASSERT_TRUE(EncipherModel(plain, 500, 7, &b, nullptr));
  ASSERT_TRUE(EncipherModel(plain, 500, 8, &c, nullptr));
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  // Skips the first 256 bytes of the output and compares what follows with the start of the plain
  // bytes.
  EXPECT_NE(std::vector<uint8_t>(a.begin() + 256, a.begin() + 756),
            std::vector<uint8_t>(plain.begin(), plain.begin() + 500));
  // the wrong period does not restore the bytes
  std::vector<uint8_t> out(a.size());
  int n = 0;
  // A wrong period may be refused or may give other bytes; both outcomes are accepted.
  if (engine::DescrambleModel(out.data(), a.data(), static_cast<int>(a.size()), &n, 499) == 1) {
    out.resize(n);
    EXPECT_NE(out, plain);
  }
}

TEST(SeededPermutation, IsAPermutation) {
  uint64_t state = 1;
  const std::vector<uint8_t> p = SeededPermutation(&state);
  // A byte has 256 possible values, so 256 distinct ones mean that none is missing.
  EXPECT_EQ(std::set<uint8_t>(p.begin(), p.end()).size(), 256u);
}

TEST(EncipherModel, RejectsAPeriodBelowOne) {
  std::vector<uint8_t> out;
  std::string error;
  EXPECT_FALSE(EncipherModel(Pattern(10), 0, 1, &out, &error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace modelgen
