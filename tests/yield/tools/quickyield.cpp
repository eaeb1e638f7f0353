// Prints the designer's quick energy yield of a layout (GWh, nine decimals), for the
// end-to-end checks that compare a program's results with it. Without a rose file the
// project defaults' own rose is used, as in the designer with no distribution open.
//   qv_quick_yield <project .QVP> <layout .QVL> <wake table folder> [rose .QVR]
#include "datadocs/layout/qvlayout.h"
#include "datadocs/project/qvproject.h"
#include "datadocs/settings/qvrosedata.h"
#include "designer/yield/quickyield.h"
#include "platform/messagebox.h"

#include <cstdio>
#include <filesystem>

// The designer names its files in full; the calculation makes the project folder current.
static std::string Whole(const char* path) {
  std::error_code ec;
  const std::filesystem::path p = std::filesystem::absolute(path, ec);
  return ec ? std::string(path) : p.lexically_normal().string();
}

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s <project .QVP> <layout .QVL> <wake table folder> [rose .QVR]\n", argv[0]);
    return 2;
  }
  plat::ScopedScriptedMessages msgs;
  auto fail = [&](const char* what) {
    std::fprintf(stderr, "%s\n", what);
    for (const std::string& text : msgs->Texts()) std::fprintf(stderr, "  %s\n", text.c_str());
    return 1;
  };
  CQVProject project;
  if (!project.OnOpenDocument(Whole(argv[1]))) return fail("the project does not open");
  CQVLayout layout(&project);
  if (!layout.OnOpenDocument(Whole(argv[2]))) return fail("the layout does not open");
  CQVRoseData rose(&project);
  if (argc > 4 && !rose.OnOpenDocument(Whole(argv[4]))) return fail("the rose does not open");
  const QuickYieldResult result = ComputeQuickYield(project, layout, rose, false, false, Whole(argv[3]));
  if (result.outcome != QuickYieldResult::Done) return fail("the quick yield stopped");
  std::printf("%.9f\n", result.total);
  return 0;
}
