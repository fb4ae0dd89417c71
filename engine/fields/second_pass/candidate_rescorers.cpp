// candidate_rescorers.cpp: the rescoring chains of the segmentation decoders.
//
//   Chains (one screen each, at the end of the file)
//     kCjkRescorers, kLatinRescorers, kCleanedCellRescorers, kLatinFinishRescorers
//   bool  RescoreApplies()
//   void  RunRescorers(), SortCandidates()
//   bool  BareStemLetter()

#include "engine/fields/second_pass/candidate_rescorers.h"

#include <algorithm>

#include "engine/core/step_trace.h"
#include "engine/fields/second_pass/at_sign_shape.h"
#include "engine/fields/second_pass/bare_stem_letter.h"
#include "engine/fields/second_pass/decoder_scores.h"
#include "engine/fields/second_pass/segment_costs.h"
#include "engine/recognition/cell_image_classifier.h"
#include "engine/recognition/cjk_candidate_choice.h"
#include "engine/recognition/feature_classifier.h"

namespace engine {

namespace {

constexpr int kMaxSegmentCandidates = 12;

// The telephone kinds: landline, telephone, fax, mobile.
bool IsPhoneNumberField(int code) { return code >= kHintLandline && code <= kHintMobile; }

// Drops candidates from the end while their distance passes the limit (at
// least one stays). inclusive: distance >= limit drops, else > limit.
void DropWeakTail(CandidateList& list, int limit, bool inclusive) {
  while (list.count > 1) {
    const int d = list.distances[list.count - 1];
    if (inclusive ? d >= limit : d > limit) {
      --list.count;
    } else {
      break;
    }
  }
}

float InkRatio(const InkBox& box) {
  return static_cast<float>(box.width) / static_cast<float>(std::max(box.height, 1));
}

// ---- The steps. ----

void Sort(LineContext*, const SegmentFacts&, CandidateList& list) { SortCandidates(list); }

void ShapeRatio(LineContext*, const SegmentFacts&, CandidateList& list) {
  ShapeRatioRescore(list.codes, list.distances, list.count, InkRatio(list.box));
}

void Field(LineContext* ctx, const SegmentFacts&, CandidateList& list) {
  FieldRescore(ctx->fieldCode, list.codes, list.count, list.distances);
}

void Position(LineContext* ctx, const SegmentFacts&, CandidateList& list) {
  for (int k = 0; k < list.count; ++k) CharPositionCost(ctx, k);
}

// A cleaned cell's reading pays a small margin against the reading before.
void CleanedMarginAndPosition(LineContext* ctx, const SegmentFacts&, CandidateList& list) {
  for (int k = 0; k < list.count; ++k) {
    list.distances[k] += 50;
    CharPositionCost(ctx, k);
  }
}

void DropBeyond1500(LineContext*, const SegmentFacts&, CandidateList& list) { DropWeakTail(list, 1500, true); }
void DropBeyond999(LineContext*, const SegmentFacts&, CandidateList& list) { DropWeakTail(list, 999, false); }

// CJK readings of a segment narrower than the pitch pay 1000, and all CJK
// readings pay for the segment's blank columns.
void NarrowOrGappedCjk(LineContext* ctx, const SegmentFacts&, CandidateList& list) {
  const bool narrow = list.box.width < 0.7 * ctx->charPitch;
  const int gap = SegmentGapPenalty(ctx);
  for (int i = 0; i < list.count; ++i) {
    if (CharClassOf(list.codes[i]) != 5) continue;
    if (narrow) list.distances[i] += 1000;
    list.distances[i] += gap;
  }
}

void StemShape(LineContext* ctx, const SegmentFacts& s, CandidateList& list) {
  StemShapeRescore(ctx, s.h, s.g, list.codes, list.distances, list.count);
}

// A crossbar tells f and t from l; sorts only when it changed something.
void StemShapeThenSort(LineContext* ctx, const SegmentFacts& s, CandidateList& list) {
  if (StemShapeRescore(ctx, s.h, s.g, list.codes, list.distances, list.count) == 1) SortCandidates(list);
}

// A plain bar the classifier read as f, t or a brace is an l.
void BareStem(LineContext* ctx, const SegmentFacts& s, CandidateList& list) {
  BareStemLetter(ctx, s.h, s.g, list, true);
}

// A dotted stem whose first readings the field rules pushed away is an i.
void DottedStemThenSort(LineContext* ctx, const SegmentFacts& s, CandidateList& list) {
  if (DottedStemRescore(ctx, s.h, s.g, list.codes, list.distances, list.count) == 1) SortCandidates(list);
}

// In an e-mail line a segment shaped as an '@' reads as one ahead of the
// classifier's readings: it ranks the ring below letters and marks.
void AtSignShape(LineContext* ctx, const SegmentFacts& s, CandidateList& list) {
  if (ctx->fieldCode != kHintMail || list.count == 0) return;
  InkBox box{};
  if (MeasureInkBox(ctx, s.h, s.g, &box) == 0 || !LooksLikeAtSign(ctx, s.h, s.g, box)) return;
  int at = -1;
  int best = list.distances[0];
  for (int k = 0; k < list.count; ++k) {
    if (list.codes[k] == '@') at = k;
    best = std::min(best, list.distances[k]);
  }
  if (at < 0) {
    if (list.count >= kMaxLineCandidates) return;
    at = list.count++;
    list.codes[at] = '@';
    list.distances[at] = best;
  }
  list.distances[at] = std::max(0, std::min(list.distances[at], best - 50));
  SortCandidates(list);
}

// A bracket or slash read first is the only reading, except a bracket in a
// telephone, mobile or fax number: there a thin '1' or a blurred '5' is read
// as ')' about as often as a bracket is printed, and the field's rescoring
// (next) weighs the digit readings against it.
void OnlyBracketOrSlash(LineContext* ctx, const SegmentFacts&, CandidateList& list) {
  const uint16_t first = list.codes[0];
  const bool bracket = first == '(' || first == ')';
  if (bracket && IsPhoneNumberField(ctx->fieldCode)) return;
  if (bracket || first == '/') list.count = 1;
}

void Deduplicate(LineContext*, const SegmentFacts&, CandidateList& list) { RemoveDuplicateCodes(&list); }

void KeepBest(LineContext*, const SegmentFacts&, CandidateList& list) {
  list.count = std::min(list.count, kMaxSegmentCandidates);
}

// A rare or, in simplified text, traditional first candidate gives way to
// the candidate the first pass would choose; that candidate takes the first
// distance and the others move down one slot, keeping their distances.
void PreferLikelyFirst(LineContext*, const SegmentFacts& s, CandidateList& list) {
  if (list.count < 2 || !IsCjk(list.codes[0])) return;
  CharCell cell{};
  const int n = std::min(list.count, kCellCandidates);
  for (int k = 0; k < n; ++k) cell.code[k] = list.codes[k];
  cell.count = static_cast<uint16_t>(n);
  cell.confidence = static_cast<uint16_t>(CellImageConfidence(list.distances[0], list.distances[1], false));
  if (PreferLikelyCellCandidate(&cell, s.simplifiedText) != 1) return;
  for (int k = 0; k < n; ++k) list.codes[k] = cell.code[k];
}

// ---- The chains (note 2). ----
using G = RescoreGuard;

constexpr RescoreStep kCjk[] = {
    {"ShapeRatio", G::kAlways, ShapeRatio},
    {"Sort", G::kAlways, Sort},
    {"DropBeyond1500", G::kAlways, DropBeyond1500},
    {"Field", G::kAlways, Field},
    {"NarrowOrGappedCjk", G::kAlways, NarrowOrGappedCjk},
    {"Sort", G::kAlways, Sort},
    {"Deduplicate", G::kAlways, Deduplicate},
    {"KeepBest", G::kAlways, KeepBest},
    {"PreferLikelyFirst", G::kAlways, PreferLikelyFirst},
};

constexpr RescoreStep kLatin[] = {
    {"Position", G::kAlways, Position},
    {"ShapeRatio", G::kAlways, ShapeRatio},
    {"Sort", G::kAlways, Sort},
    {"StemShapeThenSort", G::kLatinText, StemShapeThenSort},
    {"BareStem", G::kLatinText, BareStem},
    {"AtSignShape", G::kLatinText, AtSignShape},
    {"DropBeyond999", G::kAlways, DropBeyond999},
};

constexpr RescoreStep kCleanedCell[] = {
    {"CleanedMarginAndPosition", G::kAlways, CleanedMarginAndPosition},
    {"ShapeRatio", G::kAlways, ShapeRatio},
    {"Sort", G::kAlways, Sort},
    {"StemShape", G::kNotNumber, StemShape},
    {"Sort", G::kAlways, Sort},
    {"BareStem", G::kLatinText, BareStem},
};

constexpr RescoreStep kLatinFinish[] = {
    {"OnlyBracketOrSlash", G::kAlways, OnlyBracketOrSlash},
    {"Field", G::kAlways, Field},
    {"Sort", G::kAlways, Sort},
    {"DottedStemThenSort", G::kClassifiedLatinText, DottedStemThenSort},
    {"Deduplicate", G::kAlways, Deduplicate},
    {"KeepBest", G::kAlways, KeepBest},
};

}  // namespace

const std::span<const RescoreStep> kCjkRescorers{kCjk};
const std::span<const RescoreStep> kLatinRescorers{kLatin};
const std::span<const RescoreStep> kCleanedCellRescorers{kCleanedCell};
const std::span<const RescoreStep> kLatinFinishRescorers{kLatinFinish};

namespace {

// The chain's name for the step trace ("Rescorers" for a chain of no table).
const char* ChainName(std::span<const RescoreStep> chain) {
  if (chain.data() == kCjkRescorers.data()) return "CjkRescorers";
  if (chain.data() == kLatinRescorers.data()) return "LatinRescorers";
  if (chain.data() == kCleanedCellRescorers.data()) return "CleanedCellRescorers";
  if (chain.data() == kLatinFinishRescorers.data()) return "LatinFinishRescorers";
  return "Rescorers";
}

}  // namespace

bool RescoreApplies(RescoreGuard guard, const SegmentFacts& s) {
  switch (guard) {
    case RescoreGuard::kAlways: return true;
    case RescoreGuard::kLatinText: return s.latinText;
    case RescoreGuard::kNotNumber: return !s.numberField;
    case RescoreGuard::kClassifiedLatinText: return s.classified && s.latinText;
  }
  return false;
}

void RunRescorers(std::span<const RescoreStep> chain, LineContext* ctx, const SegmentFacts& s, CandidateList& list) {
  const char* table = StepTraceOn() ? ChainName(chain) : nullptr;
  for (const RescoreStep& step : chain) {
    const bool applies = RescoreApplies(step.guard, s);
    TraceStep(table, step.name, applies);
    if (applies) step.run(ctx, s, list);
  }
}

void SortCandidates(CandidateList& list) {
  if (list.count > 1) SortScoresWithLabels(list.distances, list.codes, 0, list.count - 1);
}

bool BareStemLetter(const LineContext* ctx, int h, int g, CandidateList& list, bool restem) {
  int n = list.count;
  if (BareStemLetterRescore(ctx, h, g, list.codes, list.distances, &n, kMaxLineCandidates) != 1) return false;
  list.count = n;
  SortCandidates(list);
  if (restem) {
    StemShapeRescore(ctx, h, g, list.codes, list.distances, list.count);
    SortCandidates(list);
  }
  return true;
}

}  // namespace engine
