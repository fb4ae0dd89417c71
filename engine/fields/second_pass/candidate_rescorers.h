// The candidate rescorers of the segmentation decoders: each chain of steps
// that turns a segment's classifier candidates into the ones the beam walk
// scores, as one ordered table per chain.
//
//   kCjkRescorers            a CJK segment's candidates
//   kLatinRescorers          a Latin segment's candidates, first reading
//   kCleanedCellRescorers    a Latin segment re-read after its cell was cleaned
//                            (decoder B)
//   kLatinFinishRescorers    every Latin segment's candidates at the end
//   RunRescorers()           runs a chain's steps in order
//   BareStemLetter()         the bare-bar check, alone
//
// Notes:
//  1. Every step has one signature and declares when it applies (a guard);
//     the guards are decided once per segment (SegmentFacts), before any step.
//  2. The chains differ in when they sort: a step that sorts only when a
//     rescorer changed something keeps that, so the order of equal distances
//     stays what it was.
//  3. Every step reached is reported to the step trace (core/step_trace.h),
//     named by its chain ("CjkRescorers", "LatinRescorers", ...).
#pragma once

#include <cstdint>
#include <span>

#include "engine/fields/second_pass/line_context.h"

namespace engine {

// What a rescoring step knows of its segment [h, g].
struct SegmentFacts {
  int h = 0;
  int g = 0;
  bool numberField = false;  // the line is a telephone kind or post code
  bool latinText = false;    // no number, no CJK line: the letter checks apply
  bool classified = false;   // the candidates come from the classifier (not confirmed)
  int simplifiedText = 0;    // 1 when the first-pass reading is simplified text
};

// When a step applies.
enum class RescoreGuard : uint8_t { kAlways, kLatinText, kNotNumber, kClassifiedLatinText };

struct RescoreStep {
  const char* name;
  RescoreGuard guard;
  void (*run)(LineContext* ctx, const SegmentFacts& s, CandidateList& list);
};

extern const std::span<const RescoreStep> kCjkRescorers;
extern const std::span<const RescoreStep> kLatinRescorers;
extern const std::span<const RescoreStep> kCleanedCellRescorers;
extern const std::span<const RescoreStep> kLatinFinishRescorers;

// True when the step applies to the segment.
bool RescoreApplies(RescoreGuard guard, const SegmentFacts& s);

// Runs the chain's steps that apply, in order, on list (ctx->candidates).
void RunRescorers(std::span<const RescoreStep> chain, LineContext* ctx, const SegmentFacts& s, CandidateList& list);

// Sorts the candidates by distance.
void SortCandidates(CandidateList& list);

// True when the bare-bar check put l in place of a barred first reading;
// with restem the stem checks then choose again among l, i, I and 1.
bool BareStemLetter(const LineContext* ctx, int h, int g, CandidateList& list, bool restem);

}  // namespace engine
