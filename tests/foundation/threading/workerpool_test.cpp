/*
 * Checks that a WorkerPool runs each index once per round, round after round on the same threads,
 * and hands a body's exception to the caller of Run.
 */
#include "foundation/threading/workerpool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <vector>

namespace {

TEST(WorkerPool, RunsEveryIndexOnceOverManyRounds) {
  for (unsigned threads : {1u, 2u, 0u}) {
    qvma::WorkerPool pool(threads);
    for (int round = 0; round < 200; ++round) {
      std::vector<std::atomic<int>> hits(37);
      pool.Run(hits.size(), [&](size_t i) { ++hits[i]; });
      for (auto& h : hits) ASSERT_EQ(h.load(), 1) << threads << " " << round;
    }
  }
}

TEST(WorkerPool, RaisesABodysExceptionOnTheCaller) {
  qvma::WorkerPool pool(3);
  EXPECT_THROW(pool.Run(100, [](size_t i) {
                 if (i == 42) throw std::runtime_error("x");
               }),
               std::runtime_error);
  // The same pool must still complete a whole round after a body has thrown.
  std::atomic<int> n{0};
  pool.Run(10, [&](size_t) { ++n; });
  EXPECT_EQ(n.load(), 10);
}

}  // namespace
