#pragma once
// A small project for the wind-flow command and analysis tests: a hill to 900 m in contour
// files round (10000, 20000), a 64 x 64 point run at 100 m with two directions and one
// height, and the command set up to record its progress.
#include "datadocs/project/qvproject.h"
#include "datadocs/settings/qvflowdata.h"
#include "platform/messagebox.h"
#include "tests/support/tempdir.h"
#include "tests/terrain/inputs/contourfixture.h"
#include "windflow/flowcalculate.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qvtest {

constexpr int32_t kFlowEast = 10000, kFlowNorth = 20000;

struct FlowSite {
  TempDir dir;
  plat::ScopedScriptedMessages msgs;
  CQVProject project;
  CQVFlowData run{&project};
  std::vector<int32_t> progress;

  FlowSite() {
    project.SetPathName(dir / "Hill.QVP");
    project.m_strAbbreviation = "HIL";
    project.m_header.Title = "Hill";
    project.m_dDefaultHeight = 50;
    project.m_dDefaultRoughness = 0.03;
    // A hill to 900 m in contours every 50 m.
    WriteHillContours(dir / "hill.cth", 50, 0, kFlowEast, kFlowNorth, 900, 1200);
    project.m_nHeightFileType = 1;
    project.m_heightFiles = {"hill.cth"};
    project.GetMapRegion().SetRegion(kFlowEast - 1000, kFlowNorth - 1000, kFlowEast + 1000, kFlowNorth + 1000);
    project.GetMapRegion().SetGridSpacing(100);
    run.m_strRunName = "RUN";
    run.NoOfWEPoints = run.NoOfSNPoints = 64;
    run.WESpacing = run.SNSpacing = 100;
    run.WEOrigin = kFlowEast;
    run.SNOrigin = kFlowNorth;
    run.EdgeRoughness = 0.03f;
    run.m_directions = {270.0f, 0.0f};
    run.NoOfDirections = 2;
    run.m_heights = {40.0f};
    run.NoOfHeights = 1;
  }
  std::string In(const std::string& name) const { return dir / name; }
  CQvStreamCalculate Command(CQvStreamCalcUI* ui = nullptr) {
    CQvStreamCalculate c(project, run);
    c.m_pUI = ui;
    c.m_StartProgress = [this](int32_t steps) { progress.push_back(-steps); };
    c.m_SetProgress = [this](int32_t at) { progress.push_back(at); };
    return c;
  }
};

}  // namespace qvtest
