// The trace of the engine's ordered repair tables: each runner of a table of
// named steps (the entry repairs, the candidate rescorer chains, the Latin
// line repairs) reports every step it reaches to one process-wide sink.
//
//   StepTraceSink       the sink's signature
//   SetStepTraceSink()  sets or clears the sink
//   TraceStep()         what a runner calls for each step
//   StepTraceOn()       whether a sink is set
//
// Notes:
//  1. The sink is null by default; a runner then pays one branch a step.
//  2. Like the other process-wide values (process_state.h) the sink serves
//     one recognition at a time: set it before a run, clear it after.
#pragma once

namespace engine {

// table: the table's name; step: the step's name; applied: the step's guard
// held and it ran (false: the runner passed it over).
using StepTraceSink = void (*)(void* user, const char* table, const char* step, bool applied);

struct StepTrace {
  StepTraceSink sink = nullptr;
  void* user = nullptr;
};

inline StepTrace ActiveStepTrace;

// Sets the sink (nullptr clears it); user is handed back on every call.
inline void SetStepTraceSink(StepTraceSink sink, void* user) { ActiveStepTrace = {sink, user}; }

// Reports one step to the sink, when one is set.
inline void TraceStep(const char* table, const char* step, bool applied) {
  if (ActiveStepTrace.sink != nullptr) [[unlikely]] ActiveStepTrace.sink(ActiveStepTrace.user, table, step, applied);
}

// True when a sink is set (a runner that must work out its table's name asks
// first).
inline bool StepTraceOn() { return ActiveStepTrace.sink != nullptr; }

}  // namespace engine
