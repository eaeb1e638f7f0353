// A project file's identity (title, name, abbreviation) as the project search reads it
// from every project file below the data folder, without loading the project.
#include <cstdint>
#include <string>

#include "datadocs/project/qvprojectfind.h"
#include "fuzz/support/fuzzsupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qvfuzz::Setup();
  const std::string path = qvfuzz::WriteInput(data, size, "input.QVP");
  CQVProjectFind find;
  std::string title, name, abbreviation;
  if (find.ReadProjectInfo(path, title, name, abbreviation))
    QV_FUZZ_CHECK(title.size() + name.size() + abbreviation.size() <= size);
  return 0;
}
