// The repairs of a decoded Latin line, before its field text is finished: one
// ordered table of named steps, each with the fields it mends.
//
//   LineRepair           a step
//   kLatinLineRepairs    the table
//   RunLatinLineRepairs() runs the steps that take the line's field, in order
//
// Notes:
//  1. A step also leaves Chinese lines alone.
//  2. Every step reached is reported to the step trace (core/step_trace.h) as
//     table "LatinLineRepairs".
#pragma once

#include <cstdint>
#include <span>

#include "engine/fields/second_pass/line_context.h"

namespace engine {

struct LineRepair {
  uint32_t fields;  // the field codes the step mends
  const char* name;
  int (*run)(LineContext*);
};

extern const std::span<const LineRepair> kLatinLineRepairs;

// Runs the steps of steps (the table, or a part of it) whose fields hold
// ctx->fieldCode, in order.
void RunLatinLineRepairs(LineContext* ctx, std::span<const LineRepair> steps = kLatinLineRepairs);

}  // namespace engine
