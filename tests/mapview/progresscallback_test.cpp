/*
 * Checks that Progress leaves the cancel flag as it was, clear before Cancel and set after it.
 */
#include "mapview/progress/progresscallback.h"

#include <gtest/gtest.h>

TEST(ProgressCallback, CancelFlagStaysSetOnceCancelled) {
  CProgressCallback cb;
  EXPECT_FALSE(cb.IsCancelled());
  cb.Progress(37, 0, "step");
  EXPECT_FALSE(cb.IsCancelled());
  cb.Cancel();
  EXPECT_TRUE(cb.IsCancelled());
  cb.Progress(100, 0, "");
  EXPECT_TRUE(cb.IsCancelled());
}
