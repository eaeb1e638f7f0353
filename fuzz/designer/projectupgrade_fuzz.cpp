// A release-4 project folder brought up to release 5 as the designer opens it: the input is
// a folder of files (the project file first, then module folders and run files under their
// names); the release check rewrites the project file, and when the project then reads as
// release 4, the folders are renamed and filled and the run files rewritten.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "datadocs/project/qvprojectexc.h"
#include "designer/projectupgrade.h"
#include "fuzz/datadocs/docfuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qvfuzz::SetupDocuments();
  const std::vector<std::string> files =
      qvfuzz::WriteFolder(std::string_view(reinterpret_cast<const char*>(data), size), "upgrade");
  if (files.empty()) return 0;
  const std::string& path = files.front();
  if (!CheckProjectRelease(path)) return 0;
  CQVProjectExc project;
  if (!project.OnOpenDocument(path)) return 0;
  if (project.m_nReleaseMajor == 4) CQVProjectUpgrade().Run(project);
  return 0;
}
