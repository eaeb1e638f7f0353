#pragma once
// A project, scripted messages and a fixed clock for the radar tests, and the run files
// they read and write.
#include "datadocs/project/qvproject.h"
#include "platform/messagebox.h"
#include "radar/radardata.h"
#include "tests/designer/rundata/rundatafixture.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace radartest {

using rdtest::K;
using rdtest::T;

// The first line of a run file of the format.
inline std::string RunFirstLine(const std::string& format = "4.1") {
  return "[RADARDATA]              Release=5.0 Format=" + format + "\r\n";
}

// A square zone of the height over [x0, x1] x [y0, y1], stored closed.
inline void AddSquareZone(CRadarData& run, double x0, double y0, double x1, double y1,
                          double height) {
  auto z = std::make_unique<CMapContour>(0.0, height, 5, CMapConList::ctRegion);
  z->m_Eastings = {x0, x1, x1, x0, x0};
  z->m_Northings = {y0, y0, y1, y1, y0};
  run.m_IntZones.AddContour(std::move(z));
  run.ComputeZoneExtents();
}

class RadarTest : public ::testing::Test {
protected:
  RadarTest() {
    project.SetPathName(dir / "NH.QVP");
    project.m_strProjectName = "NH";
    project.m_strAbbreviation = "NH";
  }
  std::string Messages() {
    std::string all;
    for (const auto& t : msgs->Texts()) all += t + "\n";
    return all;
  }
  // Writes the run to a file in the folder and returns the bytes.
  std::string Save(CRadarData& run, const std::string& name = "RUN.QVD") {
    EXPECT_TRUE(run.OnSaveDocument(dir / name, true)) << Messages();
    return qvtest::ReadAll(dir / name);
  }
  // Reads the bytes as a run file.
  bool Load(CRadarData& run, const std::string& bytes, const std::string& name = "IN.QVD") {
    return run.OnOpenDocument(dir.Write(name, bytes));
  }

  qvtest::TempDir dir;
  rdtest::ScopedFixedClock clock;
  plat::ScopedScriptedMessages msgs;
  CQVProject project;
};

}  // namespace radartest
