#pragma once
// Projects, layouts and run data for the ZVI tests.
#include "datadocs/layout/layout.h"
#include "datadocs/layout/qvlayout.h"
#include "datadocs/project/qvproject.h"
#include "platform/messagebox.h"
#include "tests/datadocs/docfixture.h"
#include "tests/support/tempdir.h"
#include "zvi/zvidata.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace zvitest {

inline std::unique_ptr<CQVProject> MakeProject(const qvtest::TempDir& dir,
                                               const std::string& name = "Hilltop") {
  return ddtest::MakeProject(dir / (name + ".QVP"), name);
}

// A layout file whose TURBINES group holds the points.
inline void WriteLayout(CQVProject* project, const std::string& path,
                        const std::vector<std::pair<int32_t, int32_t>>& turbines) {
  plat::ScopedScriptedMessages quiet;
  CQVLayout layout(project);
  CLayout* g = layout.AddLayout("TURBINES");
  for (const auto& [e, n] : turbines) g->AddLocation(e, n);
  layout.OnSaveDocument(path, true);
}

}  // namespace zvitest
