#pragma once
// Plain arrays for counts read from files. Each returns null, never throws, when the
// count is 0 or less, when the byte size would pass 2^31 - 1, or when memory runs out.
// Release with delete[].
#include <cstdint>

// Both release old first (when not null); the contents are not kept.
double* ReallocDoubleArray(double* old, int n);
int32_t* ReallocIntArray(int32_t* old, int n);
uint8_t* AllocByteArray(int n);
void** AllocPtrArray(int n);
