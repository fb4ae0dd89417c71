/*
 * Exercises the in-memory debug log: plain and formatted lines go in, and the tests read them
 * back. The log is shared, so a test clears it before and after use and turns echo back on.
 */
#include "platform/foundation/debug_log.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(DebugLogTest, TestsReadTheLinesWritten) {
  SetDebugLogEcho(false);
  ClearDebugLog();
  DebugLog("fial");
  DebugLogf("pNumber = %d, %s", 7, "x");
  EXPECT_EQ(DebugLogLines(), (std::vector<std::string>{"fial", "pNumber = 7, x"}));
  EXPECT_TRUE(DebugLogContains("Number = 7"));
  EXPECT_FALSE(DebugLogContains("absent"));
  ClearDebugLog();
  EXPECT_TRUE(DebugLogLines().empty());
  SetDebugLogEcho(true);
}

TEST(DebugLogTest, KeepsOnlyTheNewestLines) {
  SetDebugLogEcho(false);
  ClearDebugLog();
  // Writes 0 to 10004; with room for 10000 lines, 0 to 4 drop out and 5 becomes the oldest.
  for (int i = 0; i < 10005; ++i) DebugLogf("%d", i);
  std::vector<std::string> lines = DebugLogLines();
  ASSERT_EQ(lines.size(), 10000u);
  EXPECT_EQ(lines.front(), "5");
  EXPECT_EQ(lines.back(), "10004");
  ClearDebugLog();
  SetDebugLogEcho(true);
}

}  // namespace
}  // namespace platform
