#pragma once
// Every keyed text document of the suite, each opened and saved through its own class as
// its program does, on a copy of the bundled sample: what the hostile-file and the
// failed-save tests run over. An open gives whether it succeeded and every message it
// showed or left in the error list (the 3D program's files report there).
#include <functional>
#include <string>
#include <vector>

namespace doctest {

struct Outcome {
  bool ok = false;
  std::vector<std::string> messages;
};

struct DocumentKind {
  const char* name;  // as a planner names it ("layout", "wind flow run")
  const char* file;  // the sample's file of the kind, below the Sample folder
  std::function<Outcome(const std::string& path)> open;
  // Opens the file and saves it again under the same name.
  std::function<Outcome(const std::string& path)> openAndSave;
};

// The kinds, in a fixed order. The sample folder is where the files the documents name
// are found (the project folder and the 3D program's folders are set to it).
const std::vector<DocumentKind>& DocumentKinds();
void UseSampleFolder(const std::string& sample);

}  // namespace doctest
