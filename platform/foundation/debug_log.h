// The debug log: lines written by the system for its developers. Lines go to
// standard error (unless silenced) and to an in-memory record that tests read.
#pragma once

#include <string>
#include <vector>

namespace platform {

// Appends one line to the debug log.
void DebugLog(const std::string& line);

// printf-style form of DebugLog.
void DebugLogf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The lines recorded since the last ClearDebugLog (at most the last 10000).
std::vector<std::string> DebugLogLines();

// True when some recorded line contains `text`.
bool DebugLogContains(const std::string& text);

void ClearDebugLog();

// Whether lines are also written to standard error (default: on, unless the
// environment variable CARD_QUIET_LOG is set).
void SetDebugLogEcho(bool on);
bool DebugLogEcho();

}  // namespace platform
