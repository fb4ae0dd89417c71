// The debug log.
//
//   DebugLog, DebugLogf, DebugLogLines, DebugLogContains, ClearDebugLog,
//   SetDebugLogEcho, DebugLogEcho
//
// Notes:
//  1. The in-memory record is bounded, so a long run cannot grow it without end.
//  2. Secrets are never passed here by our own code; the log keeps no
//     filtering of its own.
#include "platform/foundation/debug_log.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <mutex>

namespace platform {

namespace {

constexpr size_t kMaxLines = 10000;

std::mutex g_mu;
std::deque<std::string> g_lines;
bool g_echo = std::getenv("CARD_QUIET_LOG") == nullptr;

}  // namespace

void DebugLog(const std::string& line) {
  std::lock_guard<std::mutex> lock(g_mu);
  if (g_echo) std::fprintf(stderr, "%s\n", line.c_str());
  g_lines.push_back(line);
  if (g_lines.size() > kMaxLines) g_lines.pop_front();
}

void DebugLogf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list copy;
  va_copy(copy, args);
  int n = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  std::string line;
  if (n > 0) {
    line.resize(static_cast<size_t>(n) + 1);
    std::vsnprintf(line.data(), line.size(), format, args);
    line.resize(static_cast<size_t>(n));
  }
  va_end(args);
  DebugLog(line);
}

std::vector<std::string> DebugLogLines() {
  std::lock_guard<std::mutex> lock(g_mu);
  return std::vector<std::string>(g_lines.begin(), g_lines.end());
}

bool DebugLogContains(const std::string& text) {
  std::lock_guard<std::mutex> lock(g_mu);
  for (const std::string& line : g_lines) {
    if (line.find(text) != std::string::npos) return true;
  }
  return false;
}

void ClearDebugLog() {
  std::lock_guard<std::mutex> lock(g_mu);
  g_lines.clear();
}

void SetDebugLogEcho(bool on) {
  std::lock_guard<std::mutex> lock(g_mu);
  g_echo = on;
}

bool DebugLogEcho() {
  std::lock_guard<std::mutex> lock(g_mu);
  return g_echo;
}

}  // namespace platform
