#pragma once
// The keyed text documents are opened as the programs open them: from a file, with the
// project checks off (no search for a missing owner) and an owning project of their own.
#include <memory>
#include <string>

#include "datadocs/project/qvproject.h"
#include "foundation/globalvars.h"
#include "fuzz/support/fuzzsupport.h"

namespace qvfuzz {

// Setup, and the project checks off.
inline void SetupDocuments() {
  Setup();
  auto& g = GetGlobalVars();
  g.AllowProjectCheck = false;
  g.AllowProjectSearch = false;
  g.CheckProjectBlank = false;
}

// A project saved once in the temporary folder and kept open for the process.
inline CQVProject& OwnerProject() {
  static CQVProject* project = [] {
    const std::string path = Folder() + "/Owner.QVP";
    {
      CQVProject p;
      p.m_strProjectName = "OWNER";
      p.m_strAbbreviation = "OWN";
      p.OnSaveDocument(path);
    }
    auto* p = new CQVProject;
    p->OnOpenDocument(path);
    return p;
  }();
  return *project;
}

}  // namespace qvfuzz
