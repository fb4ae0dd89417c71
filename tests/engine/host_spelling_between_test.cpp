/*
 * Checks the edit count between two spellings, where a pair of letters read as one costs a single
 * edit, and the choice of a listed spelling that lies between two differing host readings.
 */
#include "engine/fields/second_pass/host_spelling_between.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// Widens char by char, which keeps the values only for ASCII text.
std::vector<uint16_t> U(const std::string& s) { return std::vector<uint16_t>(s.begin(), s.end()); }

TEST(MergeEdits, TwoLettersReadAsOneCountOnce) {
  EXPECT_EQ(MergeEdits(U("tavdu"), U("tavolu")), 1);   // "ol" as d
  EXPECT_EQ(MergeEdits(U("kaorn"), U("kaon")), 1);     // an n as "rn"
  EXPECT_EQ(MergeEdits(U("acme"), U("acme")), 0);
  // The two lost letters, "s" and "i", cost one edit each.
  EXPECT_EQ(MergeEdits(U("lveroak"), U("silveroak")), 2);
  EXPECT_EQ(MergeEdits(U(std::string(40, 'a')), U("acme")), -1);
}

TEST(SpellingBetweenReadings, TheSpellingBothHostsAreOffAtOtherLetters) {
  struct Case {
    const char* mail;
    const char* web;
    std::vector<std::string> spellings;
    // Index into spellings of the one chosen, or -1 for none: 1 picks "silveroak".
    int want;
  };
  const Case kCases[] = {
      {"tavdu", "tavob", {"tavolu"}, 0},
      {"siluenoak", "lveroak", {"silver", "silveroak", "silver-oak"}, 1},
      {"silvroak", "silvroac", {"silveroak"}, -1},      // a misreading shared
      {"silveroaks", "silvenoaks", {"silveroak"}, -1},  // the hosts' own name
      {"silveroak", "silvenoak", {"silveroak"}, -1},    // one host spells it
      {"acnx", "acnex", {"acme"}, -1},                  // a short name
      {"tavdu", "tavdu", {"tavolu"}, -1},               // the hosts agree
  };
  for (const Case& c : kCases) {
    std::vector<std::vector<uint16_t>> spellings;
    for (const std::string& s : c.spellings) spellings.push_back(U(s));
    EXPECT_EQ(SpellingBetweenReadings(U(c.mail), U(c.web), spellings), c.want) << c.mail << " " << c.web;
  }
}

}  // namespace
}  // namespace engine
