#include "engine/fields/second_pass/host_letter_shapes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace engine {
namespace {

std::vector<uint16_t> Units(const char* s) { return std::vector<uint16_t>(s, s + std::strlen(s)); }

TEST(LetterShapeEdits, CountsTheSlipsOfSmallPrintBetweenALabelAndItsName) {
  const struct {
    const char* read;
    const char* printed;
    int want;
  } kCases[] = {
      {"acme", "acme", 0},
      {"axw", "axvi", 1},                // "vi" run into w
      {"rnaple", "maple", 1},            // an m read as "rn"
      {"pacifcpnme", "pacificprime", 2},  // a thin i lost, "ri" read as n
      {"honzonfakon", "horizonfalcon", 2},  // "ri" as n, "lc" as k
      {"veflex", "vertex", 2},           // thin stems read as each other
      {"acmo", "acme", 1},               // open curves
      {"greefl", "green", 1},            // an n fallen apart into two strokes
      {"cflrlew", "curlew", 1},          // and a u
      {"sumit", "summit", -1},           // a round letter lost
      {"acmex", "acme", -1},             // a letter more
      {"acma", "acme", -1},              // other letters
  };
  for (const auto& c : kCases) EXPECT_EQ(LetterShapeEdits(Units(c.read), Units(c.printed)), c.want) << c.read;
  EXPECT_EQ(LetterShapeEdits(Units("abcdefghijklmnopqrstuvwxyzabcdefghij"), Units("a")), -1);  // too long
}

}  // namespace
}  // namespace engine
