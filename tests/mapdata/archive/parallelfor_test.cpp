/*
 * Checks that the parallel loop visits each index exactly once, hands a body's exception back to
 * the caller, and with one thread runs in index order on the calling thread.
 */
#include "mapdata/archive/parallelfor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

TEST(ParallelFor, EachIndexOnceAndExceptionsReachTheCaller) {
  std::vector<int> hits(1000, 0);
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
  // Index 5 throws before it reaches the increment, so at most 63 of the 64 calls can count.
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
        // An unguarded push_back works because one thread makes all these calls; more threads
        // would need a lock.
        order.push_back(i);
      },
      1);
  ASSERT_EQ(order.size(), 50u);
  for (size_t i = 0; i < order.size(); ++i) EXPECT_EQ(order[i], i);
}
