// The window calculation and the flicker map on flat ground against python3-ephem's
// brute-force search of the sun behind each rotor, seen from the same points.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>

#include "flicker/calc/shadowcalc.h"
#include "flicker/calc/shadowmapcalc.h"
#include "datadocs/timeseriesdefs/samplemast.h"
#include "platform/messagebox.h"
#include "tests/flicker/calc/flickerfixture.h"
#include "tests/support/tempdir.h"

namespace {

using qvshadow::kDeg;
using qvshadow::kPi;

// Totals of one search: the summed length of its periods, and how many periods it printed.
struct Year {
  double hours = 0;
  int days = 0;
};

// Starts one brute-force search per point and turbine at once, then reads them all; the
// periods as printed go into texts when given.
std::vector<Year> BruteForce(const std::vector<std::string>& args,
                             std::vector<std::string>* texts = nullptr) {
  // All pipes are opened before the first is read, so the searches run side by side. Reading them
  // in order costs nothing: a search whose pipe fills up simply waits for its turn.
  std::vector<FILE*> pipes;
  for (const std::string& a : args)
    pipes.push_back(popen((std::string("/usr/bin/python3 ") + QV_SUNREF_SCRIPT + " shadow " + a).c_str(), "r"));
  std::vector<Year> out;
  // A pipe that failed to open leaves a zero Year and adds no text, so the result has one entry
  // per argument while texts may be shorter. The callers check the days or the number of texts
  // before they go on.
  for (FILE* p : pipes) {
    Year y;
    if (p) {
      std::string text;
      char buffer[4096];
      size_t n;
      while ((n = fread(buffer, 1, sizeof buffer, p)) > 0) text.append(buffer, n);
      // pclose waits for the script and returns its exit status, so a script that stopped with an
      // error fails here and not as a puzzling difference in hours later.
      EXPECT_EQ(pclose(p), 0) << "python3-ephem comes with scripts/install-deps.sh";
      if (texts) texts->push_back(text);
      std::istringstream lines(text);
      // A printed line holds day, start, end and a fourth number. That last one is read to keep
      // the columns in step and is not used.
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
  // atan2 measures anticlockwise from east, so a quarter turn minus it gives the bearing clockwise
  // from grid north; the project's own direction then turns it to true north. For the first
  // turbine, 400 m west and 60 m north of the window, that is 90 - 171.47 = -81.47 degrees, or
  // 278.53 before the turn to true north.
  double a = kPi / 2 - std::atan2(dN, dE) - p.m_dTrueDirection * kDeg;
  // fmod keeps the sign of its first argument, so two full turns are added first to bring a
  // negative bearing into 0 to 360 degrees.
  a = std::fmod(a + 4 * kPi, 2 * kPi);
  // The ground is taken as 100 m high everywhere. The z of the caller must include the same 100,
  // as hub - z is used for both the elevation and the slant distance.
  const double hub = 100 + t.hubHeight;
  double lat, lon;
  ShadowLatLong(p, x, y, lat, lon);
  char text[200];
  // The angular radius uses the slant distance to the hub, not the ground distance, so it shrinks
  // as the hub rises above the eye.
  std::snprintf(text, sizeof text, "%d %.9f %.9f %.1f %.12f %.12f %.12f", run.ShadowYear, lat, lon,
                p.m_dTimeZone, a, std::atan2(hub - z, d),
                std::atan(t.diameter / 2 / std::hypot(d, hub - z)));
  return text;
}

// Flat ground, no curvature, no least sun height: two turbines and one small window.
std::unique_ptr<flktest::Run> ReferenceRun(const std::string& folder) {
  flktest::RunSettings s;
  s.visibilityMode = 2, s.curvature = 0;
  auto r = flktest::MakeRun(folder, s);
  r->run->MinimumSunHeight = 0;
  CLayout* turbines = r->layout->FindLayout("TURBINES");
  turbines->RemoveAll();
  const int32_t cx = static_cast<int32_t>(r->cx), cy = static_cast<int32_t>(r->cy);
  turbines->AddLocation(cx - 100, cy + 60);
  turbines->AddLocation(cx, cy - 150);
  CLayout* houses = r->layout->FindLayout("HOUSES");
  houses->RemoveAll();
  CLocation* house = houses->AddLocation(cx + 300, cy);  // on a grid node
  // The search sees the sun from a single point, so the window is made just 0.1 m wide to come
  // close to one. From the house the turbines stand at bearings of about 279 and 243 degrees, both
  // within 90 degrees of 290.
  auto win = std::make_unique<CQVWindow>();
  win->m_fWidth = win->m_fDepth = 0.1f;
  win->m_fHeight = 1.6f;
  win->m_fDirection = 290;
  house->m_objectList.Add(std::move(win));
  return r;
}

TEST(ShadowReference, WindowAndMapPointsAgreeWithEphem) {
  qvtest::TempDir dir;
  auto r = ReferenceRun(dir.Path());
  const int32_t cx = static_cast<int32_t>(r->cx), cy = static_cast<int32_t>(r->cy);

  plat::ScopedScriptedMessages quiet;
  // The calculation holds bare pointers into r, so r has to outlive it. They are set before
  // Initialise, and the turbines in m_Terrain are read after it.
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
  // Ground plus window height for the search. CalcPoint below is given the 1.6 alone, so the two
  // must be changed together.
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
    // Guards against an empty comparison: with no reference hours, a calculation that also found
    // none would agree.
    ASSERT_GT(ref[i].days, 20) << i;
    if (i < 2) {
      const size_t at = calc.WindowIndex(0, p.turbine);
      // The tolerance is relative, so 20 reference hours allow 0.4 h either way. The day count
      // below has a fixed slack of two days, as a very short period at either end of a season may
      // be found by one method and missed by the other.
      EXPECT_NEAR(calc.m_pTotalHours[at], ref[i].hours, 0.02 * ref[i].hours) << p.turbine;
      EXPECT_NEAR(calc.m_pDays[at], ref[i].days, 2) << p.turbine;
    }
    // The hours read below are compared with this one point's reference, so CalcPoint must leave
    // the result of this call there and not a running sum over the points.
    map.CalcPoint(0, p.x, p.y, 1.6, 0, 90, lists);
    std::printf("point %zu turbine %d: ephem %.4f h on %d days, window %.4f h on %d days, map %.4f h\n",
                i, p.turbine + 1, ref[i].hours, ref[i].days,
                i < 2 ? calc.m_pTotalHours[calc.WindowIndex(0, p.turbine)] : 0.0f,
                i < 2 ? calc.m_pDays[calc.WindowIndex(0, p.turbine)] : 0,
                map.m_ppTurbineHours[p.turbine]);
    EXPECT_NEAR(map.m_ppTurbineHours[p.turbine], ref[i].hours, 0.02 * ref[i].hours) << i;
  }
}

// The real-world hours of the window and both turbines with the sample mast series,
// against every shadow minute of the brute-force search weighted in numpy by its clock
// hour's factor: everything on, and each of wind speed, wind angle and sun alone.
TEST(ShadowReference, RealWorldHoursAgreeWithTheWeightedMinutes) {
  qvtest::TempDir dir;
  auto r = ReferenceRun(dir.Path());
  CFlikData& run = *r->run;
  const std::string series = std::string(QV_SAMPLES_DIR) + "/Sample/WindData/SMPMAST.TXT";
  run.TimeSeries = series;
  run.DataYear = run.ShadowYear;
  // 2001 is no leap year, which is what makes the 8760 hours (365 x 24) expected below right.
  ASSERT_EQ(run.ShadowYear, 2001);
  run.UseRealWorld = 1;
  run.RealWorldSheet().Definition = SampleMastRealWorldDefinition();
  // These settings are repeated as literals in the command for the script below. A change in one
  // place alone would make the two sides weigh the hours differently.
  run.Profile = 2, run.Exponent = 0.143f, run.ReferenceHeight = 60.0f;
  run.MinimumWindSpeed = 6.0f, run.MaximumWindSpeed = 25.0f, run.MaximumWindAngle = 85.0f;

  plat::ScopedScriptedMessages quiet;
  CQVShadowCalc calc(r->project.get());
  calc.m_pFlikData = &run;
  calc.m_pLayout = r->layout.get();
  ASSERT_EQ(calc.Initialise(1), 1);
  ASSERT_EQ(run.RealWorldHours(), 8760);
  ASSERT_EQ(calc.Calculate(), 1);
  const auto& T = calc.m_Terrain.m_Turbines;
  const double x = r->cx + 300, y = r->cy, z = 100 + 1.6;
  std::vector<std::string> args, periods;
  for (int t = 0; t < 2; ++t) args.push_back(Rotor(*r->project, run, T[t], x, y, z));
  // Only the printed periods are wanted here, so the totals are dropped. The size check that
  // follows also catches a pipe that did not open, before periods is indexed.
  BruteForce(args, &periods);
  ASSERT_EQ(periods.size(), 2u);
  struct Flags {
    int32_t speed, angle, sun;
  };
  // The order must match the four numbers the script prints, as ref[c] is compared with combos[c].
  const Flags combos[] = {{1, 1, 1}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (int t = 0; t < 2; ++t) {
    double dx = T[t].easting - x, dy = T[t].northing - y;
    // Reversing both parts keeps the same line between point and turbine but makes its east part
    // positive. For the first turbine, (-400, 60) becomes (400, -60), or about (0.989, -0.148) as
    // the unit vector passed on.
    if (dx < 0) dx = -dx, dy = -dy;
    const double d = std::hypot(dx, dy);
    const std::string in = dir.Write("periods" + std::to_string(t), periods[static_cast<size_t>(t)]);
    char command[1024];
    std::snprintf(command, sizeof command,
                  "/usr/bin/python3 %s %s 2 %d %d %d %.3f %.3f %.4f %.3f %.3f "
                  "%.3f %.12f %.12f < %s",
                  static_cast<const char*>(QV_REALWORLDREF_SCRIPT), series.c_str(), kMastSpeed60, kMastDirection, kMastSun, T[t].hubHeight, 60.0,
                  0.143, 6.0, 25.0, 85.0, dx / d, dy / d, in.c_str());
    FILE* p = popen(command, "r");
    ASSERT_NE(p, nullptr);
    double ref[4] = {-1, -1, -1, -1};
    // Stops at the first number that is missing, so no comparison is made with a leftover -1.
    for (double& v : ref) ASSERT_EQ(std::fscanf(p, "%lf", &v), 1);
    EXPECT_EQ(pclose(p), 0) << "numpy comes with scripts/install-deps.sh";
    const size_t at = calc.WindowIndex(0, t);
    for (size_t c = 0; c < 4; ++c) {
      // The shadow times come from the one Calculate above. Only the weighting is done again for
      // each set of flags, so m_pTotalHours stays the unweighted total that the upper limit below
      // relies on.
      run.UseWindSpeed = combos[c].speed, run.UseWindAngle = combos[c].angle;
      run.UseVisibility = combos[c].sun;
      calc.ApplyRealWorld();
      std::printf("turbine %d flags %d%d%d: numpy %.4f h, calculation %.4f h of %.4f h\n", t + 1,
                  combos[c].speed, combos[c].angle, combos[c].sun, ref[c], calc.m_pRealHours[at],
                  calc.m_pTotalHours[at]);
      EXPECT_GT(ref[c], 0) << t << " " << c;
      // Weighting can only take hours away. The 2 % allows for the total coming from the
      // calculation and ref from the search.
      EXPECT_LT(ref[c], calc.m_pTotalHours[at] * 1.02) << t << " " << c;
      EXPECT_NEAR(calc.m_pRealHours[at], ref[c], 0.02 * ref[c]) << t << " " << c;
    }
  }
}

}  // namespace
