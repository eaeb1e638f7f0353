#pragma once
// Projects and settings for the document tests.
#include <memory>
#include <string>

#include "datadocs/project/qvproject.h"
#include "foundation/globalvars.h"
#include "platform/messagebox.h"
#include "tests/support/tempdir.h"

namespace ddtest {

// Writes a new project file with the name and opens it; messages of the save and the
// open are swallowed.
inline std::unique_ptr<CQVProject> MakeProject(const std::string& path, const std::string& name) {
  plat::ScopedScriptedMessages quiet;
  {
    CQVProject p;
    p.m_strProjectName = name;
    p.m_strAbbreviation = name.substr(0, 3);
    p.OnSaveDocument(path);
  }
  auto p = std::make_unique<CQVProject>();
  p->OnOpenDocument(path);
  return p;
}

// Puts the project check switches back after a test.
class ScopedProjectCheck {
public:
  ScopedProjectCheck(bool check, bool search, bool blank, const std::string& allowPath = {}) {
    auto& g = GetGlobalVars();
    saved_[0] = g.AllowProjectCheck;
    saved_[1] = g.AllowProjectSearch;
    saved_[2] = g.CheckProjectBlank;
    savedPath_ = g.AllowProjectPath;
    g.AllowProjectCheck = check;
    g.AllowProjectSearch = search;
    g.CheckProjectBlank = blank;
    g.AllowProjectPath = allowPath;
  }
  ~ScopedProjectCheck() {
    auto& g = GetGlobalVars();
    g.AllowProjectCheck = saved_[0];
    g.AllowProjectSearch = saved_[1];
    g.CheckProjectBlank = saved_[2];
    g.AllowProjectPath = savedPath_;
  }

private:
  bool saved_[3];
  std::string savedPath_;
};

}  // namespace ddtest
