#pragma once
// What a run document asks of its new-file dialog, so that each tool program gives its own
// dialog and tests script it: the request (project, module folder, prefix) and the answer
// (the run's name without its extension, its title, an earlier run to start from).

#include <string>

struct CQvRunNewFileRequest {
  std::string prefix;       // the project's abbreviation
  char prefixCharacter = '*';  // '*' for none
  std::string folder;       // the module folder
  std::string projectName;
  bool saveAs = false;
  std::string title;  // Save As: the run's title
};
struct CQvRunNewFileAnswer {
  std::string name;
  std::string title;
  std::string initialiseFrom;
};

class IQvRunNewDialog {
 public:
  virtual ~IQvRunNewDialog() = default;
  // False when cancelled.
  virtual bool Run(const CQvRunNewFileRequest& request, CQvRunNewFileAnswer* answer) = 0;
};
