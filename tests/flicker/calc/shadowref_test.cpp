// The window calculation and the flicker map on flat ground against python3-ephem's
// brute-force search of the sun behind each rotor, seen from the same points.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>

#include "flicker/calc/shadowcalc.h"
#include "flicker/calc/shadowmapcalc.h"
#include "tests/flicker/calc/flickerfixture.h"
#include "tests/support/tempdir.h"

namespace {

using qvshadow::kDeg;
using qvshadow::kPi;

struct Year {
  double hours = 0;
  int days = 0;
};

// Starts one brute-force search per point and turbine at once, then reads them all.
std::vector<Year> BruteForce(const std::vector<std::string>& args) {
  std::vector<FILE*> pipes;
  for (const std::string& a : args)
    pipes.push_back(popen((std::string("/usr/bin/python3 ") + QV_SUNREF_SCRIPT + " shadow " + a).c_str(), "r"));
  std::vector<Year> out;
  for (FILE* p : pipes) {
    Year y;
    if (p) {
      std::string text;
      char buffer[4096];
      size_t n;
      while ((n = fread(buffer, 1, sizeof buffer, p)) > 0) text.append(buffer, n);
      EXPECT_EQ(pclose(p), 0) << "python3-ephem comes with scripts/install-deps.sh";
      std::istringstream lines(text);
      int day, full;
      double start, end;
      while (lines >> day >> start >> end >> full) y.hours += end - start, ++y.days;
    }
    out.push_back(y);
  }
  return out;
}

// The rotor from a point as the search takes it: true bearing, elevation, angular radius.
std::string Rotor(const CQVProject& p, const CFlikData& run, const ShadowTurbine& t, double x,
                  double y, double z) {
  const double dE = t.easting - x, dN = t.northing - y, d = std::hypot(dE, dN);
  double a = kPi / 2 - std::atan2(dN, dE) - p.m_dTrueDirection * kDeg;
  a = std::fmod(a + 4 * kPi, 2 * kPi);
  const double hub = 100 + t.hubHeight;
  double lat, lon;
  ShadowLatLong(p, x, y, lat, lon);
  char text[200];
  std::snprintf(text, sizeof text, "%d %.9f %.9f %.1f %.12f %.12f %.12f", run.ShadowYear, lat, lon,
                p.m_dTimeZone, a, std::atan2(hub - z, d),
                std::atan(t.diameter / 2 / std::hypot(d, hub - z)));
  return text;
}

TEST(ShadowReference, WindowAndMapPointsAgreeWithEphem) {
  qvtest::TempDir dir;
  flktest::RunSettings s;
  s.visibilityMode = 2, s.curvature = 0;
  auto r = flktest::MakeRun(dir.Path(), s);
  r->run->MinimumSunHeight = 0;
  CLayout* turbines = r->layout->FindLayout("TURBINES");
  turbines->RemoveAll();
  const int32_t cx = static_cast<int32_t>(r->cx), cy = static_cast<int32_t>(r->cy);
  turbines->AddLocation(cx - 100, cy + 60);
  turbines->AddLocation(cx, cy - 150);
  CLayout* houses = r->layout->FindLayout("HOUSES");
  houses->RemoveAll();
  CLocation* house = houses->AddLocation(cx + 300, cy);  // on a grid node
  auto win = std::make_unique<CQVWindow>();
  win->m_fWidth = win->m_fDepth = 0.1f;
  win->m_fHeight = 1.6f;
  win->m_fDirection = 290;
  house->m_objectList.Add(std::move(win));

  plat::ScopedScriptedMessages quiet;
  CQVShadowCalc calc(r->project.get());
  calc.m_pFlikData = r->run.get();
  calc.m_pLayout = r->layout.get();
  ASSERT_EQ(calc.Initialise(1), 1);
  ASSERT_EQ(calc.Calculate(), 1);
  CQVShadowMapCalc map(r->project.get());
  map.m_pFlikData = r->run.get();
  map.m_pLayout = r->layout.get();
  ASSERT_EQ(map.Initialise(), 1);
  map.CalcSunriseSunset();

  const auto& T = calc.m_Terrain.m_Turbines;
  const double z = 100 + 1.6;
  // The window's centre (a map point too) for both turbines, and two more nodes.
  const struct Point {
    double x, y;
    int32_t turbine;
  } points[] = {{cx + 300.0, double(cy), 0}, {cx + 300.0, double(cy), 1},
                {cx + 200.0, cy + 100.0, 0}, {cx + 250.0, cy - 125.0, 1}};
  std::vector<std::string> args;
  for (const Point& p : points) args.push_back(Rotor(*r->project, *r->run, T[p.turbine], p.x, p.y, z));
  const std::vector<Year> ref = BruteForce(args);
  std::vector<CShadowList> lists;
  for (size_t i = 0; i < 4; ++i) {
    const Point& p = points[i];
    ASSERT_GT(ref[i].days, 20) << i;
    if (i < 2) {
      const size_t at = calc.WindowIndex(0, p.turbine);
      EXPECT_NEAR(calc.m_pTotalHours[at], ref[i].hours, 0.02 * ref[i].hours) << p.turbine;
      EXPECT_NEAR(calc.m_pDays[at], ref[i].days, 2) << p.turbine;
    }
    map.CalcPoint(0, p.x, p.y, 1.6, 0, 90, lists);
    std::printf("point %zu turbine %d: ephem %.4f h on %d days, window %.4f h on %d days, map %.4f h\n",
                i, p.turbine + 1, ref[i].hours, ref[i].days,
                i < 2 ? calc.m_pTotalHours[calc.WindowIndex(0, p.turbine)] : 0.0f,
                i < 2 ? calc.m_pDays[calc.WindowIndex(0, p.turbine)] : 0,
                map.m_ppTurbineHours[p.turbine]);
    EXPECT_NEAR(map.m_ppTurbineHours[p.turbine], ref[i].hours, 0.02 * ref[i].hours) << i;
  }
}

}  // namespace
