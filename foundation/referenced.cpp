/*
 * Keeps the number of holders inside the object, which deletes itself when a release brings the
 * count to 0 or below. Objects start at 0 and must come from new if DecRef is to be called. The
 * count is atomic with or without the optional mutex.
 */
#include "foundation/referenced.h"

#include <cstdlib>
#include <cxxabi.h>
#include <iostream>
#include <string>
#include <typeinfo>

namespace smrt {

bool Referenced::ThreadSafeByDefault() {
  static const bool on = std::getenv("OSG_THREAD_SAFE_REF_UNREF") != nullptr;
  return on;
}

Referenced::Referenced() {
  if (ThreadSafeByDefault()) m_mutex = std::make_unique<std::mutex>();
}

// Delegating gives the copy its own mutex according to the process-wide switch, whatever the
// source has.
Referenced::Referenced(const Referenced&) : Referenced() {}

// Call this before other threads share the object, as nothing guards m_mutex itself.
void Referenced::SetThreadSafe(bool on) {
  if (on) {
    if (!m_mutex) m_mutex = std::make_unique<std::mutex>();
  } else {
    m_mutex.reset();
  }
}

Referenced::~Referenced() {
  const int32_t count = RefCount();
  if (count > 0) {
    const char* raw = typeid(const Referenced*).name();
    int status = 0;
    char* readable = abi::__cxa_demangle(raw, nullptr, nullptr, &status);
    const std::string type = status == 0 && readable ? readable : raw;
    std::free(readable);
    std::cout << "Warning: deleting still referenced object " << static_cast<const void*>(this)
              << " of type '" << type << "'" << std::endl;
    std::cout << "         the final reference count was " << count
              << ", memory corruption possible." << std::endl;
  }
}

void Referenced::IncRef() const {
  if (m_mutex) {
    std::lock_guard<std::mutex> lock(*m_mutex);
    m_refCount.fetch_add(1, std::memory_order_relaxed);
  } else {
    m_refCount.fetch_add(1, std::memory_order_relaxed);
  }
}

void Referenced::DecRef() const {
  int32_t now;
  if (m_mutex) {
    std::lock_guard<std::mutex> lock(*m_mutex);
    // The decision rests on this call's own result, not on a second read, so two releases cannot
    // both see the same last count.
    now = m_refCount.fetch_sub(1, std::memory_order_acq_rel) - 1;
  } else {
    now = m_refCount.fetch_sub(1, std::memory_order_acq_rel) - 1;
  }
  // The lock is released before the object (and its mutex) goes.
  if (now <= 0) delete this;
}

void Referenced::DecRefNoDelete() const {
  if (m_mutex) {
    std::lock_guard<std::mutex> lock(*m_mutex);
    m_refCount.fetch_sub(1, std::memory_order_acq_rel);
  } else {
    m_refCount.fetch_sub(1, std::memory_order_acq_rel);
  }
}

}  // namespace smrt
