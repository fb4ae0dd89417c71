// The calling interface's process-wide records, for the driver's own tests
// and tools. Both are null before a successful EngineInit and after
// EngineRelease.
#pragma once

#include "engine/core/recognizer_context.h"
#include "engine/fields/classify/recognition_result.h"

namespace engine {

// The engine handle (context, work buffer, page size).
InputData* EngineHandle();

// The result record the field calls read.
RecognitionResult* EngineResultRecord();

}  // namespace engine
