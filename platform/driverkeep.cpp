/*
 * Preloads the software GL drivers once per process in AddressSanitizer builds, and compiles to an
 * empty function otherwise.
 */
#include "platform/driverkeep.h"

#include <dlfcn.h>

#include <string>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QV_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
// GCC announces the sanitizer by this macro, Clang through __has_feature.
#define QV_ADDRESS_SANITIZER 1
#endif

namespace plat {

void KeepGraphicsDriversLoaded() {
#ifdef QV_ADDRESS_SANITIZER
  // The static initialiser runs once, even with several threads; a driver that fails to load is
  // ignored.
  static const bool done = [] {
    for (const char* folder : {"/usr/lib/x86_64-linux-gnu/dri/", "/usr/lib/aarch64-linux-gnu/dri/",
                               "/usr/lib64/dri/", "/usr/lib/dri/"})
      for (const char* driver : {"swrast_dri.so", "kms_swrast_dri.so"})
        // Never closed: the handle's only purpose is to keep the driver mapped.
        (void)dlopen((std::string(folder) + driver).c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    return true;
  }();
  (void)done;
#endif
}

}  // namespace plat
