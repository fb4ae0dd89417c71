/*
 * Checks the deciphering of blocks in which 256-byte permutations alternate with runs of
 * enciphered bytes. Fixed examples pin where a table is renewed and where input may end, malformed
 * blocks must fail with a count of 0, and shuffled blocks are compared with a plain byte-by-byte
 * decipherer kept here.
 */
#include "engine/recognition/descramble.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

namespace engine {
namespace {

// A permutation: byte i -> (i + shift) mod 256.
std::vector<uint8_t> Rotation(int shift) {
  std::vector<uint8_t> p(256);
  for (int i = 0; i < 256; ++i) p[i] = static_cast<uint8_t>((i + shift) & 0xFF);
  return p;
}

TEST(DescrambleModel, RenewsTheTableAfterEachPeriod) {
  // Period 2: output positions 0, 1, 2 use the first table; after position 2 a
  // new permutation; positions 3, 4 the second table.
  std::vector<uint8_t> in = Rotation(1);
  // Deciphering inverts the permutation: Rotation(1) sends 10 to 11, so these bytes give 10, 20
  // and 30. Under Rotation(10) further down, 50 and 60 give 40 and 50. Permutations yield no
  // output, so 517 input bytes leave a count of 5.
  for (uint8_t c : {11, 21, 31}) in.push_back(c);
  const std::vector<uint8_t> second = Rotation(10);
  in.insert(in.end(), second.begin(), second.end());
  for (uint8_t c : {50, 60}) in.push_back(c);
  std::vector<uint8_t> out(in.size());
  int n = -1;
  ASSERT_EQ(DescrambleModel(out.data(), in.data(), static_cast<int>(in.size()), &n, 2), 1);
  ASSERT_EQ(n, 5);
  const uint8_t expected[] = {10, 20, 30, 40, 50};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(out[i], expected[i]) << i;
}

// With period 2 a new table is due after the third byte. No bytes at all left there is a proper
// end, whereas a partial permutation of 255 bytes is rejected in the next test.
TEST(DescrambleModel, InputEndingWhereAPermutationIsDueIsComplete) {
  std::vector<uint8_t> in = Rotation(0);
  for (uint8_t c : {1, 2, 3}) in.push_back(c);
  std::vector<uint8_t> out(in.size());
  int n = -1;
  EXPECT_EQ(DescrambleModel(out.data(), in.data(), static_cast<int>(in.size()), &n, 2), 1);
  EXPECT_EQ(n, 3);
}

TEST(DescrambleModel, RejectsMalformedBlocks) {
  std::vector<uint8_t> shortTail = Rotation(0);
  for (int i = 0; i < 3; ++i) shortTail.push_back(7);
  shortTail.insert(shortTail.end(), 255, 0);  // a permutation is due: 255 bytes left
  std::vector<uint8_t> repeated = Rotation(0);
  // Now 8 stands twice and 9 is missing, so the table has no inverse.
  repeated[9] = repeated[8];
  repeated.push_back(1);
  std::vector<uint8_t> repeatedLater = Rotation(0);
  for (int i = 0; i < 3; ++i) repeatedLater.push_back(7);
  std::vector<uint8_t> bad = Rotation(0);
  bad[0] = 1;
  repeatedLater.insert(repeatedLater.end(), bad.begin(), bad.end());
  repeatedLater.push_back(4);
  struct Case {
    const char* name;
    std::vector<uint8_t> in;
    int period;
  };
  const Case kCases[] = {
      {"period 0", Rotation(0), 0},
      {"negative period", Rotation(0), -3},
      {"fewer than 256 bytes", std::vector<uint8_t>(255, 0), 4},
      {"255 bytes where a permutation is due", shortTail, 2},
      {"first permutation repeats a byte", repeated, 4},
      {"later permutation repeats a byte", repeatedLater, 2},
  };
  for (const Case& c : kCases) {
    std::vector<uint8_t> out(c.in.size() + 1);
    // Starts at 99 so that the 0 must come from the call, even in the last case, where three good
    // bytes precede the bad permutation.
    int n = 99;
    EXPECT_EQ(DescrambleModel(out.data(), c.in.data(), static_cast<int>(c.in.size()), &n, c.period), -1)
        << c.name;
    EXPECT_EQ(n, 0) << c.name;
  }
  int n = 0;
  std::vector<uint8_t> in = Rotation(0);
  EXPECT_EQ(DescrambleModel(nullptr, in.data(), 256, &n, 1), -1);
  // The input doubles as a valid output pointer, leaving the null count as the only wrong
  // argument.
  EXPECT_EQ(DescrambleModel(in.data(), in.data(), 256, nullptr, 1), -1);
}

// Deciphering byte by byte as the block's definition reads: after output
// position k (k > 0, k a multiple of period) the next permutation follows.
std::vector<uint8_t> DecipherByteByByte(const std::vector<uint8_t>& in, int period) {
  uint8_t table[256];
  for (int i = 0; i < 256; ++i) table[in[i]] = static_cast<uint8_t>(i);
  std::vector<uint8_t> out;
  size_t pos = 256;
  for (int k = 0; pos < in.size(); ++k) {
    out.push_back(table[in[pos++]]);
    // Skipping k = 0 gives the first table period + 1 bytes and later ones period: with period 1
    // it serves positions 0 and 1, the next only position 2. The 256 bytes that follow are read
    // unchecked, so callers must pass whole permutations.
    if (k > 0 && k % period == 0 && pos < in.size()) {
      for (int i = 0; i < 256; ++i) table[in[pos + i]] = static_cast<uint8_t>(i);
      pos += 256;
    }
  }
  return out;
}

TEST(DescrambleModel, GivesTheByteByByteDecipheringForAnyPeriod) {
  std::mt19937 rng(3);
  for (int period : {1, 2, 7, 255, 256, 1000, 1 << 30}) {
    for (int blocks : {1, 2, 5}) {
      for (int tail : {0, 1, 100}) {
        // blocks permutations, each followed by its bytes; the last run ends
        // after tail bytes (or where its table's bytes end).
        std::vector<uint8_t> in;
        for (int b = 0; b < blocks; ++b) {
          std::vector<uint8_t> p(256);
          std::iota(p.begin(), p.end(), 0);
          std::shuffle(p.begin(), p.end(), rng);
          in.insert(in.end(), p.begin(), p.end());
          const int full = b == 0 ? period + 1 : period;  // the bytes one table deciphers
          // The last run is capped at what its table may decipher: one block with period 1 and
          // tail 100 gets 2 bytes, since more would be taken for a permutation.
          const int run = b == blocks - 1 ? std::min(tail, full) : full;
          // At 1 << 30 with 2 or 5 blocks this leaves the first permutation alone, and the
          // expected output is empty. A single block still gets its tail bytes.
          if (run > 5000) break;  // a huge period has one run
          for (int i = 0; i < run; ++i) in.push_back(static_cast<uint8_t>(rng()));
        }
        const std::vector<uint8_t> want = DecipherByteByByte(in, period);
        std::vector<uint8_t> out(in.size());
        int n = -1;
        ASSERT_EQ(DescrambleModel(out.data(), in.data(), static_cast<int>(in.size()), &n, period), 1)
            << period << " " << blocks << " " << tail;
        // The buffer is as long as the input, permutations included, so it is cut to the reported
        // count before comparing.
        out.resize(n);
        EXPECT_EQ(out, want) << period << " " << blocks << " " << tail;
      }
    }
  }
}

}  // namespace
}  // namespace engine
