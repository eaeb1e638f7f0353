#pragma once
// Intrusive reference count of objects that several owners share (map lists, palettes,
// the geometric object model, map archives). An object deletes itself when the last
// holder gives its reference back.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <utility>

namespace smrt {

class Referenced {
 public:
  Referenced();
  // A copy is a new object: it starts with no holders.
  Referenced(const Referenced&);
  Referenced& operator=(const Referenced&) { return *this; }

  // With on, gives the object a mutex for its count when it has none; without, drops it.
  virtual void SetThreadSafe(bool on);
  // Warns on standard output when holders still reference the object.
  virtual ~Referenced();

  void IncRef() const;
  // Deletes the object when the count falls to 0 or below.
  void DecRef() const;
  // Gives the reference back without deleting, for holders that hand the object on.
  void DecRefNoDelete() const;

  int32_t RefCount() const { return m_refCount.load(std::memory_order_acquire); }
  bool HasMutex() const { return m_mutex != nullptr; }

  // The process-wide switch: on when OSG_THREAD_SAFE_REF_UNREF was defined at the first
  // object's making; read once.
  static bool ThreadSafeByDefault();

 private:
  mutable std::unique_ptr<std::mutex> m_mutex;
  mutable std::atomic<int32_t> m_refCount{0};
};

// A counted reference: takes a reference when given an object, gives it back when
// reassigned, reset or destroyed. Assigning the object it already holds changes nothing.
template <class T>
class ref_ptr {
 public:
  ref_ptr() = default;
  ref_ptr(std::nullptr_t) {}
  ref_ptr(T* p) : m_ptr(p) {
    if (m_ptr) m_ptr->IncRef();
  }
  ref_ptr(const ref_ptr& o) : ref_ptr(o.m_ptr) {}
  template <class U>
  ref_ptr(const ref_ptr<U>& o) : ref_ptr(o.get()) {}
  ref_ptr(ref_ptr&& o) noexcept : m_ptr(std::exchange(o.m_ptr, nullptr)) {}
  ~ref_ptr() {
    if (m_ptr) m_ptr->DecRef();
  }

  ref_ptr& operator=(const ref_ptr& o) {
    assign(o.m_ptr);
    return *this;
  }
  ref_ptr& operator=(T* p) {
    assign(p);
    return *this;
  }
  ref_ptr& operator=(ref_ptr&& o) noexcept {
    if (this != &o) {
      T* old = std::exchange(m_ptr, std::exchange(o.m_ptr, nullptr));
      if (old) old->DecRef();
    }
    return *this;
  }

  void reset() { assign(nullptr); }
  // Hands the object out without giving the reference back and without deleting it.
  T* release() {
    T* p = std::exchange(m_ptr, nullptr);
    if (p) p->DecRefNoDelete();
    return p;
  }

  T* get() const { return m_ptr; }
  T* operator->() const { return m_ptr; }
  T& operator*() const { return *m_ptr; }
  bool valid() const { return m_ptr != nullptr; }
  explicit operator bool() const { return m_ptr != nullptr; }

  friend bool operator==(const ref_ptr& a, const ref_ptr& b) { return a.m_ptr == b.m_ptr; }
  friend bool operator==(const ref_ptr& a, const T* b) { return a.m_ptr == b; }
  friend bool operator==(const ref_ptr& a, std::nullptr_t) { return a.m_ptr == nullptr; }

 private:
  void assign(T* p) {
    if (p == m_ptr) return;
    T* old = m_ptr;
    m_ptr = p;
    if (m_ptr) m_ptr->IncRef();
    if (old) old->DecRef();  // last, so that an object held through the old one survives
  }
  T* m_ptr = nullptr;
};

}  // namespace smrt
