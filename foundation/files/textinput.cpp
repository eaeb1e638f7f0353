/*
 * Finds a text file through the platform layer, which supplies the matched path and a failure
 * cause, then opens the caller's stream on that path.
 */
#include "foundation/files/textinput.h"

#include "platform/files.h"

bool OpenTextInput(const std::string& path, std::ifstream& in, int32_t& cause) {
  plat::File probe;
  if (!probe.Open(path, plat::OpenMode::Read)) {
    cause = probe.Cause() == plat::CauseNone ? plat::CauseGeneric : probe.Cause();
    return false;
  }
  const std::string actual = probe.Path();
  probe.Close();
  in.open(actual, std::ios::binary);
  if (!in) {
    cause = plat::CauseGeneric;
    return false;
  }
  return true;
}
