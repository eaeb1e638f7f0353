/*
 * Builds a complete yield run, partly in memory and partly on disk, so that a target only has to
 * write its bytes to the path Dump gives and hand the members to a calculator. The constructor
 * works in a fixed order: folders, turbine file, layouts that name the file, types taken from the
 * layout, then the rose and run settings. The targets check their results against the sizes set
 * here, so the two must change together.
 */
#pragma once
// A small energy yield run for the dump readers: three turbines and two anemometers, a
// four-sector rose in two steps per sector over four speed bins, the run file in the folder
// and its dumps in the folder's Dump folder.
#include "datadocs/layout/layout.h"
#include "datadocs/layout/qvlayout.h"
#include "datadocs/project/qvproject.h"
#include "datadocs/settings/qvrosedata.h"
#include "datadocs/settings/qvyielddata.h"
#include "datadocs/turbines/wturbdata.h"
#include "datadocs/turbines/wturblist.h"
#include "platform/paths.h"

#include <memory>
#include <string>

namespace qvfuzz {

struct YieldDumpRun {
  std::string folder;
  // Members are initialised in the order they are declared, and the three below take this
  // project's address, so it stays above them.
  CQVProject project;
  CQVLayout layout{&project};
  CQVRoseData rose{&project};
  CQVYieldData run{&project};
  CWTurbList types;

  explicit YieldDumpRun(std::string where) : folder(std::move(where)) {
    plat::CreateFolders(plat::JoinPath(folder, "Dump"));
    CWTurbData t;
    t.m_header.Title = "fuzz 1 MW";
    t.m_fHubHeight = 60;
    t.m_fDiameter = 50;
    t.m_fSweptArea = 1963.5f;
    t.m_fRPM = 20;
    t.m_fCutOut = 25;
    t.m_fRatedSpeed = 12;
    for (int v = 3; v <= 25; ++v) {
      t.m_powerSpeed.push_back(float(v));
      // Power rises in a straight line from 0 at speed 3 to 1000 at 12 and then stays there; speed
      // 6 gives 1000 * 3 / 9 = 333.
      t.m_power.push_back(v >= 12 ? 1000.0f : 1000.0f * (v - 3) / 9.0f);
      t.m_thrustSpeed.push_back(float(v));
      t.m_storedThrustCoeff.push_back(0.6f);
      t.m_storedThrust.push_back(0.6f * 0.5f * 1.225f * t.m_fSweptArea * v * v / 1000);
    }
    t.m_nPowerPoints = t.m_nThrustPoints = static_cast<int32_t>(t.m_power.size());
    t.m_bPowerCurve = true;
    t.m_fThrustMarker = 0.6f;
    const std::string file = plat::JoinPath(folder, "FUZZ.WTD");
    t.OnSaveDocument(file);
    CLayout* g = layout.AddLayout("TURBINES");
    for (int i = 0; i < 3; ++i) g->AddLocation(1000 + 300 * i, 2000 + 100 * i)->m_strFile = file;
    CLayout* a = layout.AddLayout("ANEMOMETERS");
    a->AddLocation(900, 1900, 0, "A");
    a->AddLocation(1800, 2300, 0, "B");
    types.InitFromLayout(g, true, true);
    rose.CreateFromParameters(2, 2, 8766, 4, 0.1f, 1, 0, 7, 8, 2);
    rose.ReferenceHeight = 60;
    run.SetPathName(plat::JoinPath(folder, "RUN.QVY"));
    // Four sectors of two steps make 8 steps, and speeds 0 to 4 in bins of 1 make 4 bins.
    run.StepsPerSector = 2;
    run.FirstWindSpeed = 0;
    run.LastWindSpeed = 4;
    run.BinWidth = 1;
    run.AverageType = 1;
    run.NoOfRoses = 2;
    run.m_use = {1, 1};
    run.m_east = {900, 1800};
    run.m_north = {1900, 2300};
    run.m_confidence = {70, 30};
    run.m_roseFiles = {"A.QVR", "B.QVR"};
  }
  // The suffix follows the run name directly: "001.YDU" gives Dump/RUN001.YDU, the dump of a
  // single rose.
  std::string Dump(const std::string& suffix = ".YDU") const {
    return plat::JoinPath(folder, "Dump/RUN" + suffix);
  }
};

}  // namespace qvfuzz
