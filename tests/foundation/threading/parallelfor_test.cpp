/*
 * Checks that ParallelFor visits each index once, passes a body's exception to its caller, and
 * keeps to the thread limit and the cores the process may use.
 */
#include "foundation/threading/parallelfor.h"

#include <gtest/gtest.h>

#include <sched.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

TEST(ParallelFor, EachIndexOnceAndExceptionsReachTheCaller) {
  std::vector<int> hits(1000, 0);
  // Plain ints are enough here, because each index writes only its own element.
  qvma::ParallelFor(hits.size(), [&](size_t i) { ++hits[i]; });
  for (size_t i = 0; i < hits.size(); ++i) ASSERT_EQ(hits[i], 1) << i;

  // A throwing body must not end the program from a worker thread.
  std::atomic<int> done{0};
  EXPECT_THROW(qvma::ParallelFor(64,
                                 [&](size_t i) {
                                   if (i == 5) throw std::runtime_error("tile");
                                   ++done;
                                 }),
               std::runtime_error);
  // Index 5 throws before it counts, so at most 63 bodies can finish.
  EXPECT_LT(done.load(), 64);
  qvma::ParallelFor(0, [](size_t) { FAIL(); });
}

TEST(ParallelFor, OneThreadRunsInOrderOnTheCallingThread) {
  const auto caller = std::this_thread::get_id();
  std::vector<size_t> order;
  qvma::ParallelFor(
      50,
      [&](size_t i) {
        EXPECT_EQ(std::this_thread::get_id(), caller);
        // The unguarded push_back relies on the limit of one thread.
        order.push_back(i);
      },
      1);
  ASSERT_EQ(order.size(), 50u);
  for (size_t i = 0; i < order.size(); ++i) EXPECT_EQ(order[i], i);
}

TEST(ParallelFor, AllCoresMeansTheCoresThisProcessMayUse) {
  cpu_set_t saved;
  ASSERT_EQ(sched_getaffinity(0, sizeof saved, &saved), 0);
  cpu_set_t one;
  CPU_ZERO(&one);
  for (int c = 0; c < CPU_SETSIZE; ++c)
    if (CPU_ISSET(c, &saved)) {
      // Takes the first core already allowed, since core 0 may be outside the mask.
      CPU_SET(c, &one);
      break;
    }
  ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
  const unsigned narrowed = qvma::UsableCores();
  // Pinned to one core, "all cores" runs on the calling thread alone.
  const auto caller = std::this_thread::get_id();
  std::atomic<int> elsewhere{0};
  qvma::ParallelFor(200, [&](size_t) { elsewhere += std::this_thread::get_id() != caller; });
  // Restored before the last check, which expects UsableCores to read the mask anew instead of
  // keeping the narrowed count.
  sched_setaffinity(0, sizeof saved, &saved);
  EXPECT_EQ(narrowed, 1u);
  EXPECT_EQ(elsewhere, 0);
  EXPECT_EQ(qvma::UsableCores(), unsigned(CPU_COUNT(&saved)));
}
