// The entry repairs of the first pass: one ordered table of named steps, each
// mending one line entry's cells.
//
//   EntryPhase, EntrySpan, EntryRepair   a step and what it is handed
//   kEntryRepairs                        the table: Chinese, Latin and typed steps
//   RunEntryRepairs()                    runs a phase's steps in table order
//
// Notes:
//  1. Each step returns the joins and splits it made (0 for a step that only
//     reads cells again). The block pass runs the Chinese steps on Chinese
//     entries and the Latin steps on the others, the entry's end read afresh
//     before each step (steps insert and remove cells); after the pass the
//     typed steps run on each entry whose field they name.
//  2. Every step reached is reported to the step trace (core/step_trace.h) as
//     table "EntryRepairs".
#pragma once

#include <cstdint>
#include <span>

#include "engine/core/recognizer_context.h"
#include "engine/image/line_records.h"

namespace engine {

enum class EntryPhase { kChinese, kLatin, kTyped };

// One entry: the cells first .. end - 1, of word's pieces from first on.
struct EntrySpan {
  RecognizerContext* context;
  TextWord* word;
  int first, end;
  int height;  // the entry's character height
};

struct EntryRepair {
  EntryPhase phase;
  uint32_t fields;  // the field codes the step applies to
  const char* name;
  int (*run)(const EntrySpan&);
};

extern const std::span<const EntryRepair> kEntryRepairs;

// Runs the phase's steps of steps (the table, or a part of it) on the entry
// in order, those whose fields hold the word's field hint. With lineEntry >= 0
// the entry's end is read afresh from the line table before each step.
// Returns the joins and splits made.
int RunEntryRepairs(EntryPhase phase, EntrySpan span, int lineEntry,
                    std::span<const EntryRepair> steps = kEntryRepairs);

}  // namespace engine
