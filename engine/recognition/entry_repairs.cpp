// entry_repairs.cpp: the first pass's table of entry repairs and its runner.
//
//   kEntryRepairs   the table (one screen)
//   int  RunEntryRepairs()

#include "engine/recognition/entry_repairs.h"

#include <algorithm>

#include "engine/core/step_trace.h"
#include "engine/core/text_vocabulary.h"
#include "engine/recognition/cell_merge_split.h"
#include "engine/recognition/cjk_half_join.h"
#include "engine/recognition/first_pass.h"
#include "engine/recognition/line_dashes.h"
#include "engine/recognition/line_table_record.h"
#include "engine/recognition/look_alikes.h"
#include "engine/recognition/weak_run_recut.h"

namespace engine {

namespace {

// A table row carrying this set runs only for words whose field hint is one of these five codes;
// rows marked kAnyField are not tied to a hint in this way.
constexpr uint32_t kNumberFields = FieldSet({kHintLandline, kHintTelephone, kHintFax, kHintMobile, kHintPostCode});
constexpr uint32_t kAddressFields = FieldSet({kHintMail, kHintWeb});
// Narrower than the address set: the step that turns an unread cell into an at sign runs for mail
// fields but not for web fields, while the other two address steps serve both.
constexpr uint32_t kMailField = FieldSet({kHintMail});

// clang-format off
constexpr EntryRepair kTable[] = {
  {EntryPhase::kChinese, kAnyField, "JoinTallColonParts",
   [](const EntrySpan& e) { return JoinTallColonParts(e.context, e.word, e.first, e.end, e.height); }},
  {EntryPhase::kChinese, kAnyField, "JoinCjkCharacterParts",
   [](const EntrySpan& e) { return std::max(JoinCjkCharacterParts(e.context, e.word, e.first, e.end, e.height), 0); }},
  {EntryPhase::kChinese, kAnyField, "ReadCompanySuffix",
   [](const EntrySpan& e) { return ReadCompanySuffix(e.context, e.word, e.first, e.end); }},
  {EntryPhase::kChinese, kAnyField, "SplitDigitPairsBeforeUnits",
   [](const EntrySpan& e) { return SplitDigitPairsBeforeUnits(e.context, e.word, e.first, e.end); }},
  {EntryPhase::kChinese, kAnyField, "SettleCjkLineReadings",
   [](const EntrySpan& e) { return SettleCjkLineReadings(e.context, e.first, e.end, e.height), 0; }},
  {EntryPhase::kLatin, kAnyField, "JoinSplitRadicals",
   [](const EntrySpan& e) { return JoinSplitRadicals(e.context, e.word, e.first, e.end); }},
  {EntryPhase::kLatin, kAnyField, "SplitMergedDigitCells",
   [](const EntrySpan& e) { return SplitMergedDigitCells(e.context, e.word, e.first, e.end); }},
  {EntryPhase::kLatin, kAnyField, "ReadUnreadDescenderCells",
   [](const EntrySpan& e) { return ReadUnreadDescenderCells(e.context, e.first, e.end), 0; }},
  {EntryPhase::kLatin, kAnyField, "ReadRaisedDotsAsHyphens",
   [](const EntrySpan& e) { return ReadRaisedDotsAsHyphens(e.context, e.first, e.end), 0; }},
  {EntryPhase::kLatin, kAnyField, "ReadNarrowWeakLetters",
   [](const EntrySpan& e) { return ReadNarrowWeakLetters(e.context, e.first, e.end), 0; }},
  {EntryPhase::kLatin, kAnyField, "SplitUnreadLetterCells",
   [](const EntrySpan& e) { return SplitUnreadLetterCells(e.context, e.word, e.first, e.end); }},
  {EntryPhase::kLatin, kAnyField, "RecutRepeatedLetterRuns",
   [](const EntrySpan& e) { return RecutRepeatedLetterRuns(e.context, e.word, e.first, e.end); }},
  {EntryPhase::kLatin, kAnyField, "RecutWeakLetterRuns",
   [](const EntrySpan& e) { return RecutWeakLetterRuns(e.context, e.word, e.first, e.end); }},
  {EntryPhase::kLatin, kAnyField, "RecoverLineDashes",
   [](const EntrySpan& e) { return std::max(RecoverLineDashes(e.context, e.word, e.first, e.end), 0); }},
  {EntryPhase::kTyped, kNumberFields, "TakeDigitsAmongDigits",
   [](const EntrySpan& e) { return TakeDigitsAmongDigits(e.context, e.first, e.end); }},
  {EntryPhase::kTyped, kAddressFields, "ClearChineseAfterAt",
   [](const EntrySpan& e) { return ClearChineseAfterAt(e.context, e.first, e.end), 0; }},
  {EntryPhase::kTyped, kAddressFields, "ReadLowZeroAsO",
   [](const EntrySpan& e) { return ReadLowZeroAsO(e.context, e.first, e.end); }},
  {EntryPhase::kTyped, kMailField, "TakeUnreadCellAsAt",
   [](const EntrySpan& e) { return TakeUnreadCellAsAt(e.context, e.first, e.end), 0; }},
};
// clang-format on

}  // namespace

// The span only views the table, which has static storage, so it stays valid for the whole run.
// Row order is run order within a phase, so a new row must be placed with regard to the rows of
// its own phase before and after it.
const std::span<const EntryRepair> kEntryRepairs{kTable};

// The span is taken by value, so moving its end below changes what later steps see but not the
// caller's copy.
int RunEntryRepairs(EntryPhase phase, EntrySpan span, int lineEntry, std::span<const EntryRepair> steps) {
  RecognizerContext* context = span.context;
  const int field = span.word->fieldHint;
  int changes = 0;
  for (const EntryRepair& step : steps) {
    // Rows of other phases are passed over before the trace call. A row of this phase that the
    // field rules out is still traced, with applies false.
    if (step.phase != phase) continue;
    const bool applies = InFieldSet(step.fields, field);
    TraceStep("EntryRepairs", step.name, applies);
    if (!applies) continue;
    // The start of the next entry serves as this one's exclusive end, so the line table must hold
    // an element at lineEntry + 1. The minimum keeps the end within the cells in use: a next start
    // of 42 with 40 cells gives 40. A negative lineEntry leaves the caller's end in force for
    // every step.
    if (lineEntry >= 0) span.end = std::min(context->lineTable.lineStart[lineEntry + 1], context->cellCount);
    // Joins and splits both add, so the total is not the net change in cells: one join and one
    // split give 2. Table rows that clamp with std::max keep a negative result from lowering it.
    changes += step.run(span);
  }
  return changes;
}

}  // namespace engine
