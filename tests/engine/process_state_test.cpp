/*
 * Sets nonzero values first, so the reset itself must produce the zeroed quad and the row count 1.
 */
#include "engine/core/process_state.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(ProcessState, ResetClearsQuadAndSetsOneRow) {
  StoredCardQuad.v[3] = 17.5f;
  PreviewRows = 720;
  ResetStoredCardQuad();
  for (float v : StoredCardQuad.v) EXPECT_EQ(v, 0.0f);
  EXPECT_EQ(PreviewRows, 1);
}

}  // namespace
}  // namespace engine
