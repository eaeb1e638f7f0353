/*
 * Follows the reference count of an object from creation to deletion, through direct calls,
 * through ref_ptr holders and from several threads. The tests watch a counter that the object's
 * destructor raises, and captured standard output for the warning on an early delete.
 */
#include "foundation/referenced.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

// Counts its deletions so tests see when the last reference goes.
struct Probe : smrt::Referenced {
  explicit Probe(int* deleted) : deleted_(deleted) {}
  ~Probe() override { ++*deleted_; }
  // Points at an int of the test, which outlives the object and can be read after the deletion.
  int* deleted_;
};

TEST(ReferencedTest, LastReleaseDeletesWithoutWarning) {
  int deleted = 0;
  testing::internal::CaptureStdout();
  auto* p = new Probe(&deleted);
  EXPECT_EQ(p->RefCount(), 0);
  p->IncRef();
  EXPECT_EQ(p->RefCount(), 1);
  p->DecRef();
  EXPECT_EQ(deleted, 1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST(ReferencedTest, DeletingAStillReferencedObjectWarnsWithItsCount) {
  int deleted = 0;
  auto* p = new Probe(&deleted);
  p->IncRef();
  p->IncRef();
  testing::internal::CaptureStdout();
  delete p;
  const std::string out = testing::internal::GetCapturedStdout();
  // rfind from position 0 can match only at the start, so this is a prefix check.
  EXPECT_EQ(out.rfind("Warning: deleting still referenced object ", 0), 0u) << out;
  EXPECT_NE(out.find(" of type '"), std::string::npos);
  EXPECT_NE(out.find("\n         the final reference count was 2, memory corruption possible.\n"),
            std::string::npos)
      << out;
}

TEST(ReferencedTest, ThreadSafeSwitchMakesOneMutexAndDropsIt) {
  int deleted = 0;
  smrt::ref_ptr<Probe> p(new Probe(&deleted));
  // With this environment variable set, an object may have its mutex from the start, so the
  // initial state is checked only without it.
  if (std::getenv("OSG_THREAD_SAFE_REF_UNREF") == nullptr) {
    EXPECT_FALSE(p->HasMutex());
    p->SetThreadSafe(false);  // nothing to drop
    EXPECT_FALSE(p->HasMutex());
  }
  p->SetThreadSafe(true);
  p->SetThreadSafe(true);
  EXPECT_TRUE(p->HasMutex());
  p->SetThreadSafe(false);
  EXPECT_FALSE(p->HasMutex());
}

TEST(ReferencedTest, HoldersShareAndReassignment) {
  int deleted = 0;
  smrt::ref_ptr<Probe> a(new Probe(&deleted));
  {
    smrt::ref_ptr<Probe> b = a;
    EXPECT_EQ(a->RefCount(), 2);
    b = a.get();  // the object it already holds: no change
    EXPECT_EQ(a->RefCount(), 2);
  }
  EXPECT_EQ(a->RefCount(), 1);
  smrt::ref_ptr<smrt::Referenced> base = a;
  // The first object survives through base, whose reference is now the only one; the reset below
  // deletes it.
  a = new Probe(&deleted);
  EXPECT_EQ(deleted, 0);
  base.reset();
  EXPECT_EQ(deleted, 1);
  smrt::ref_ptr<Probe> moved = std::move(a);
  EXPECT_FALSE(a);
  EXPECT_EQ(moved->RefCount(), 1);
  moved = nullptr;
  EXPECT_EQ(deleted, 2);
}

TEST(ReferencedTest, CountsStayExactAcrossThreadsWithTheMutex) {
  int deleted = 0;
  auto* p = new Probe(&deleted);
  p->SetThreadSafe(true);
  // This reference keeps the count at 1 or more while the threads run. Without it, a DecRef in one
  // thread could delete the object under the others.
  p->IncRef();
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([p] {
      for (int i = 0; i < 10000; ++i) {
        p->IncRef();
        p->DecRef();
      }
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(p->RefCount(), 1);
  p->DecRef();
  EXPECT_EQ(deleted, 1);
}

}  // namespace
