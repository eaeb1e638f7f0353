/*
 * Picks between two platform streams, so callers write without testing the level.
 */
#include "foundation/logstream.h"

#include "platform/crt.h"

#include <ostream>

std::ostream& InitNullLogStream() { return plat::NullStream(); }

std::ostream& GetLogStream(int level) {
  return level <= 3 ? plat::LogStream() : InitNullLogStream();
}
