/*
 * Checks the tables of steps that rescore a character's candidate readings. A step has a name, a
 * guard and a function; RunRescorers goes through a chain in order and runs the steps whose guard
 * agrees with the segment's facts, each editing the same candidate list in place. Guards and order
 * are tested with tracing steps, the real chains both as a whole and one named step at a time.
 * Codes and distances are parallel arrays, of which the first count entries are in use, and a
 * smaller distance is a better reading.
 */
#include "engine/fields/second_pass/candidate_rescorers.h"

#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <set>
#include <string>
#include <vector>

namespace engine {
namespace {

TEST(CandidateRescorers, GuardsFollowTheSegmentFacts) {
  struct Case {
    bool numberField, latinText, classified;
    bool always, latin, notNumber, classifiedLatin;
  };
  // The first three values are the facts, the other four the expected answers in the order of the
  // guards checked below. The second row differs from the first in classified alone, and just the
  // last guard changes with it.
  const Case kCases[] = {
      {false, true, true, true, true, true, true},
      {false, true, false, true, true, true, false},
      {true, false, true, true, false, false, false},
      {false, false, true, true, false, true, false},  // a CJK line: no letter checks, still no number
  };
  for (const Case& c : kCases) {
    SegmentFacts s;
    s.numberField = c.numberField;
    s.latinText = c.latinText;
    s.classified = c.classified;
    EXPECT_EQ(RescoreApplies(RescoreGuard::kAlways, s), c.always);
    EXPECT_EQ(RescoreApplies(RescoreGuard::kLatinText, s), c.latin);
    EXPECT_EQ(RescoreApplies(RescoreGuard::kNotNumber, s), c.notNumber);
    EXPECT_EQ(RescoreApplies(RescoreGuard::kClassifiedLatinText, s), c.classifiedLatin);
  }
}

// Each step adds its letter to the trace.
std::string* g_trace = nullptr;
// The tracing steps ignore their arguments and write through g_trace, which must point to a live
// string before a chain is run.
void StepA(LineContext*, const SegmentFacts&, CandidateList&) { *g_trace += 'a'; }
void StepB(LineContext*, const SegmentFacts&, CandidateList&) { *g_trace += 'b'; }
void StepC(LineContext*, const SegmentFacts&, CandidateList&) { *g_trace += 'c'; }

TEST(CandidateRescorers, RunsTheStepsThatApplyInTableOrder) {
  // StepA stands at both ends under different guards, so a trace shows the order as well as which
  // of its two entries ran: \"abca\" with both, \"abc\" when the segment isn't classified.
  const RescoreStep chain[] = {
      {"a", RescoreGuard::kAlways, StepA},
      {"b", RescoreGuard::kLatinText, StepB},
      {"c", RescoreGuard::kNotNumber, StepC},
      {"a", RescoreGuard::kClassifiedLatinText, StepA},
  };
  struct Case {
    bool numberField, latinText, classified;
    const char* trace;
  };
  const Case kCases[] = {{false, true, true, "abca"}, {false, true, false, "abc"}, {true, false, true, "a"}};
  CandidateList list{};
  for (const Case& c : kCases) {
    std::string trace;
    // The string lives for one round of the loop, so the pointer is set anew each time and cleared
    // after the last round.
    g_trace = &trace;
    SegmentFacts s;
    s.numberField = c.numberField;
    s.latinText = c.latinText;
    s.classified = c.classified;
    // A null context will do here, because none of the tracing steps looks at it.
    RunRescorers(chain, nullptr, s, list);
    EXPECT_EQ(trace, c.trace);
  }
  g_trace = nullptr;
}

TEST(CandidateRescorers, EveryChainNamesItsSteps) {
  // Names matter beyond messages: OneStep finds a step by its name, and a null one would break
  // that comparison.
  for (auto chain : {kCjkRescorers, kLatinRescorers, kCleanedCellRescorers, kLatinFinishRescorers}) {
    ASSERT_FALSE(chain.empty());
    for (const RescoreStep& step : chain) {
      ASSERT_NE(step.name, nullptr);
      EXPECT_FALSE(std::string(step.name).empty());
      EXPECT_NE(step.run, nullptr) << step.name;
    }
  }
}

TEST(CandidateRescorers, LatinFinishKeepsABracketAloneAndTwelveDistinctCodes) {
  auto ctx = std::make_unique<LineContext>();
  // The field kind has to be set, since a telephone kind would keep the readings after the bracket
  // and the count would not drop to 1.
  ctx->fieldCode = kHintUndecided;
  SegmentFacts s;  // not classified: the dotted-stem check stays out
  CandidateList list{};
  const std::u16string bracketFirst = u"(1lI";
  for (size_t k = 0; k < bracketFirst.size(); ++k) {
    list.codes[k] = bracketFirst[k];
    list.distances[k] = 100 + static_cast<int>(k);
  }
  list.count = static_cast<int>(bracketFirst.size());
  RunRescorers(kLatinFinishRescorers, ctx.get(), s, list);
  ASSERT_EQ(list.count, 1);
  EXPECT_EQ(list.codes[0], u'(');

  // Holds 19 codes, of which 16 are distinct because a, b and c come twice. Dropping the repeats
  // still leaves more than the limit, so both the removal and the cut to 12 are put to work.
  const std::u16string many = u"abcabcdefghijklmnop";
  // Clears the list left by the bracket case, as the chain edits it in place.
  list = CandidateList{};
  for (size_t k = 0; k < many.size(); ++k) {
    list.codes[k] = many[k];
    list.distances[k] = 100 + 10 * static_cast<int>(k);
  }
  list.count = static_cast<int>(many.size());
  RunRescorers(kLatinFinishRescorers, ctx.get(), s, list);
  EXPECT_EQ(list.count, 12);
  // A set drops repeats, so 12 members out of 12 entries means that no code is left twice.
  std::set<uint16_t> seen(list.codes, list.codes + list.count);
  EXPECT_EQ(seen.size(), 12u);
  for (int k = 1; k < list.count; ++k) EXPECT_LE(list.distances[k - 1], list.distances[k]);
}

// The chain's step of that name (its first), alone.
std::span<const RescoreStep> OneStep(std::span<const RescoreStep> chain, const std::string& name) {
  // Gives a view of one entry inside the chain's own table, not a copy, so the guard of that step
  // still applies when it is run.
  for (size_t i = 0; i < chain.size(); ++i) {
    if (name == chain[i].name) return chain.subspan(i, 1);
  }
  // Marks the test as failed without stopping it; the empty span returned next makes the run do
  // nothing.
  ADD_FAILURE() << "no step " << name;
  return {};
}

TEST(CandidateRescorers, StepsOfTheChainsRunOneAtATime) {
  struct Case {
    std::span<const RescoreStep> chain;
    const char* step;
    std::u16string codes;
    std::vector<int> distances;
    std::u16string want;
  };
  // The limits are tested on both sides: 1499 stays and 1500 goes, 999 stays and 1000 goes. Sort
  // puts distance 100 first, so 300, 100, 200 turns abc into bca. KeepBest gets 14 equal distances
  // and must keep the first 12 in their order.
  const Case kCases[] = {
      {kCjkRescorers, "Sort", u"abc", {300, 100, 200}, u"bca"},
      {kCjkRescorers, "DropBeyond1500", u"abc", {100, 1499, 1500}, u"ab"},
      {kLatinRescorers, "DropBeyond999", u"abc", {100, 999, 1000}, u"ab"},
      {kLatinFinishRescorers, "OnlyBracketOrSlash", u"/1l", {100, 110, 120}, u"/"},
      {kLatinFinishRescorers, "OnlyBracketOrSlash", u"a1l", {100, 110, 120}, u"a1l"},
      {kLatinFinishRescorers, "Deduplicate", u"abab", {100, 110, 120, 130}, u"ab"},
      {kLatinFinishRescorers, "KeepBest", u"abcdefghijklmn", std::vector<int>(14, 100), u"abcdefghijkl"},
  };
  auto ctx = std::make_unique<LineContext>();
  ctx->fieldCode = kHintUndecided;
  for (const Case& c : kCases) {
    CandidateList list{};
    for (size_t k = 0; k < c.codes.size(); ++k) {
      list.codes[k] = c.codes[k];
      list.distances[k] = c.distances[k];
    }
    list.count = static_cast<int>(c.codes.size());
    // Default facts are passed, so a step expected to change its list must have a guard that lets
    // them through.
    RunRescorers(OneStep(c.chain, c.step), ctx.get(), SegmentFacts{}, list);
    EXPECT_TRUE(std::u16string(list.codes, list.codes + list.count) == c.want) << c.step;
  }
}

// A bracket read first is the only reading, except in the four telephone
// kinds, where a thin '1' or a blurred '5' is read as one: there the digit
// readings stay. A slash stays alone everywhere.
TEST(CandidateRescorers, BracketFirstKeepsTheOtherReadingsOnlyInPhoneNumbers) {
  struct Case {
    int fieldCode;
    std::u16string codes;
    std::u16string want;
  };
  // The same codes \")1l\" stay whole for a telephone and shrink to the bracket for a post code.
  // The slash case uses the mobile kind, to show that the exception covers brackets and not
  // slashes.
  const Case kCases[] = {
      {kHintTelephone, u")1l", u")1l"},
      {kHintMobile, u")15", u")15"},
      {kHintFax, u"(1l", u"(1l"},
      {kHintLandline, u")1l", u")1l"},
      {kHintMobile, u"/1l", u"/"},
      {kHintPostCode, u")1l", u")"},
      {kHintAddress, u"(1l", u"("},
      {kHintUndecided, u")1l", u")"},
  };
  auto ctx = std::make_unique<LineContext>();
  for (const Case& c : kCases) {
    ctx->fieldCode = c.fieldCode;
    CandidateList list{};
    for (size_t k = 0; k < c.codes.size(); ++k) {
      list.codes[k] = c.codes[k];
      // Distances rise by 10 from 100, so the first code is also the best reading, the one the
      // step decides by.
      list.distances[k] = 100 + 10 * static_cast<int>(k);
    }
    list.count = static_cast<int>(c.codes.size());
    RunRescorers(OneStep(kLatinFinishRescorers, "OnlyBracketOrSlash"), ctx.get(), SegmentFacts{}, list);
    EXPECT_TRUE(std::u16string(list.codes, list.codes + list.count) == c.want)
        << "field " << c.fieldCode << " codes " << c.codes.size();
  }
}

}  // namespace
}  // namespace engine
