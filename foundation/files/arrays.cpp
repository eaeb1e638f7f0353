/*
 * Allocates through one checked template, so a bad count gives null instead of an exception.
 */
#include "foundation/files/arrays.h"

#include <cstddef>
#include <new>

namespace {

template <class T>
T* Alloc(int n) {
  // Multiplied in 64 bits so the product cannot wrap; for double the largest count is 268435455.
  if (n <= 0 || static_cast<uint64_t>(n) * sizeof(T) > static_cast<uint64_t>(INT32_MAX))
    return nullptr;
  return new (std::nothrow) T[static_cast<size_t>(n)];
}

}  // namespace

double* ReallocDoubleArray(double* old, int n) {
  delete[] old;
  return Alloc<double>(n);
}

int32_t* ReallocIntArray(int32_t* old, int n) {
  delete[] old;
  return Alloc<int32_t>(n);
}

uint8_t* AllocByteArray(int n) { return Alloc<uint8_t>(n); }

void** AllocPtrArray(int n) { return Alloc<void*>(n); }
