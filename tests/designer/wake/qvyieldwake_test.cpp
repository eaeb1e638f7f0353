#include "designer/wake/qvyieldwake.h"

#include "platform/paths.h"
#include "tests/designer/yield/yieldfixture.h"

#include <cmath>

using yieldtest::Site;
using yieldtest::TurbineDesign;

namespace {

// A table linear in every axis, so that interpolation and extension are exact.
float LinearDeficit(int k, int c, int i) { return 0.001f * (i + 1) + 0.01f * c + 0.1f * k; }
double LinearAt(double x, double ct, double ti) {
  return 0.001 * std::max(x, 1.0) + 0.05 * ct + 2 * ti;
}

// Turbines in a row from west to east, spacing in rotor diameters (80 m); wind from the west.
struct WakeRow : Site {
  CQVYieldWake wake;
  explicit WakeRow(std::vector<double> spacingD, std::vector<double> offsetsY = {},
                   const TurbineDesign& design = {})
      : Site(design) {
    double x = 0;
    for (size_t i = 0; i <= spacingD.size(); ++i) {
      if (i > 0) x += spacingD[i - 1] * 80;
      const double y = i < offsetsY.size() ? offsetsY[i] : 0;
      Add(static_cast<int32_t>(10000 + x), static_cast<int32_t>(20000 + y));
    }
    EXPECT_TRUE(LoadTypes());
  }
  bool Init(int32_t deficit, int32_t combination, int32_t meander, int32_t turbulence,
            int32_t points = 1, int32_t bins = 1) {
    const bool ok = wake.InitWake(deficit, combination, meander, turbulence, points, bins,
                                  group->GetCount(), group, &types, dir.Path());
    wake.SetAmbientTurbulence(0.1f);
    wake.BuildWindAlignedList(270);
    return ok;
  }
  // Ratios of every position at one free speed.
  std::vector<double> Run(float v) {
    std::vector<double> q;
    for (int k = 1; k <= group->GetCount(); ++k) q.push_back(wake.CalcVelocityRatio(v, 1, k));
    return q;
  }
};

double ParkDeficit(double q, double ct, double ti, double x) {
  return (1 - q * std::sqrt(1 - ct)) / ((1 + ti * x) * (1 + ti * x));
}

}  // namespace

TEST(WakeTable, LayoutInterpolationAndExtension) {
  WakeRow row({5});
  row.dir.Write("wake.dat", yieldtest::WakeTableBytes(LinearDeficit));
  plat::ScopedScriptedMessages msgs;
  ASSERT_TRUE(row.Init(1, 1, 0, 0)) << ::testing::PrintToString(msgs->Texts());
  const float* t = row.wake.GetWakeTable();
  ASSERT_NE(t, nullptr);
  // Value (k, c, i) is float (7k + c) x 100 + i after the four skipped blocks.
  EXPECT_FLOAT_EQ(t[(1 * 7 + 4) * 100 + 0], LinearDeficit(1, 4, 0));
  EXPECT_FLOAT_EQ(t[(8 * 7 + 6) * 100 + 99], LinearDeficit(8, 6, 99));
  const struct {
    double x, ct, ti;
  } cases[] = {
      {0.5, 0.3, 0.07},  // below 1 D: the 1 D value
      {-2, 0.3, 0.07},   // a turbine level with the rotor
      {1, 0, 0},         {37.25, 0.47, 0.123},
      {99.5, 1.1, 0.39}, {150, 0.3, 0.07},  // beyond 100 D: the 99 to 100 D interval extended
      {100, 1.2, 0.4},   {12, 1.5, 0.5},    // above 1.2 and 0.40: last intervals extended
  };
  for (const auto& c : cases)
    EXPECT_NEAR(CQVYieldWake::LookUpTable(t, c.x, c.ct, c.ti), LinearAt(c.x, c.ct, c.ti), 2e-6)
        << c.x << " " << c.ct << " " << c.ti;
  // Values that are not numbers index nothing outside the table.
  EXPECT_TRUE(std::isnan(CQVYieldWake::LookUpTable(t, NAN, NAN, NAN)));
}

TEST(WakeTable, TheStagedFileReadsAndExtends) {
  const std::string folder = qvtest::ProgramFolder();
  // The build generates the table into the program folder before this test is built.
  ASSERT_TRUE(plat::PathExists(plat::JoinPath(folder, "wake.dat"))) << folder;
  WakeRow row({5});
  CQVYieldWake& w = row.wake;
  plat::ScopedScriptedMessages msgs;
  ASSERT_TRUE(w.InitWake(1, 1, 0, 0, 1, 1, 2, row.group, &row.types, folder));
  const float* t = w.GetWakeTable();
  for (double ct : {0.2, 0.55, 1.0})
    for (double ti : {0.0, 0.08, 0.2}) {
      EXPECT_DOUBLE_EQ(CQVYieldWake::LookUpTable(t, 0.5, ct, ti),
                       CQVYieldWake::LookUpTable(t, 1.0, ct, ti));
      const double at99 = CQVYieldWake::LookUpTable(t, 99, ct, ti);
      const double at100 = CQVYieldWake::LookUpTable(t, 100, ct, ti);
      EXPECT_NEAR(CQVYieldWake::LookUpTable(t, 150, ct, ti), at100 + 50 * (at100 - at99), 1e-6);
    }
}

TEST(WakeTable, SetUpFailures) {
  struct Case {
    const char* name;
    std::string bytes;  // the folder's wake.dat; empty: none
    bool folder;
    int32_t deficit;
    const char* message;  // null: set-up succeeds
  };
  const std::string good = yieldtest::WakeTableBytes(LinearDeficit);
  // A deficit of NaN (its bit pattern) or inf at the table's last value.
  auto last = [&](const char bits[4]) {
    std::string b = good;
    b.replace(static_cast<size_t>(CQVYieldWake::kTableOffset) + 4 * (CQVYieldWake::kTableValues - 1), 4,
              bits, 4);
    return b;
  };
  const Case cases[] = {
      {"NaN deficit", last("\0\0\xC0\x7F"), true, 1, "Error reading wake data file"},
      {"inf deficit", last("\0\0\x80\xFF"), true, 1, "Error reading wake data file"},
      {"short file", good.substr(0, 26799), true, 1, "Error reading wake data file"},
      {"missing file", "", true, 1, "Error reading wake data file"},
      {"no folder", good, false, 1, "Path for wake data has not been set"},
      {"Park needs no table", "", true, 2, nullptr},
      {"longer file reads", good + "more", true, 1, nullptr},
  };
  for (const auto& c : cases) {
    WakeRow row({5});
    plat::RemoveFile(row.dir / "wake.dat");
    if (!c.bytes.empty()) row.dir.Write("wake.dat", c.bytes);
    plat::ScopedScriptedMessages msgs;
    const bool ok = row.wake.InitWake(c.deficit, 1, 0, 0, 1, 1, 2, row.group, &row.types,
                                      c.folder ? row.dir.Path() : std::string());
    EXPECT_EQ(ok, c.message == nullptr) << c.name;
    if (c.message) {
      ASSERT_EQ(msgs->Texts().size(), 1u) << c.name;
      EXPECT_EQ(msgs->Texts()[0], c.message) << c.name;
    } else {
      EXPECT_TRUE(msgs->Texts().empty()) << c.name;
    }
  }
}

TEST(WakeModel, CountsRotorPointsAndCombinationCodesAreChecked) {
  WakeRow row({5});
  CQVYieldWake& w = row.wake;
  plat::ScopedScriptedMessages msgs;
  EXPECT_FALSE(w.InitWake(1, 1, 0, 0, 1, 0, 2, row.group, &row.types, row.dir.Path()));
  EXPECT_FALSE(w.InitWake(1, 1, 0, 0, 1, 30, 0, row.group, &row.types, row.dir.Path()));
  EXPECT_FALSE(w.InitWake(1, 1, 0, 0, 73, 30, 2, row.group, &row.types, row.dir.Path()));
  EXPECT_FALSE(w.InitWake(1, 5, 0, 0, 1, 30, 2, row.group, &row.types, row.dir.Path()));
  const auto texts = msgs->Texts();
  ASSERT_EQ(texts.size(), 4u);
  EXPECT_EQ(texts[0], "Invalid number of turbines or \nvelocities for wake calculation");
  EXPECT_EQ(texts[1], texts[0]);
  EXPECT_NE(texts[2].find("72"), std::string::npos) << texts[2];
  EXPECT_NE(texts[2].find("NoOfTurbSectors 73"), std::string::npos) << texts[2];
  EXPECT_NE(texts[3].find("Wake combination code 5"), std::string::npos) << texts[3];
  msgs->Clear();
  EXPECT_TRUE(w.InitWake(1, 4, 0, 0, 72, 30, 2, row.group, &row.types, row.dir.Path()));
  EXPECT_TRUE(w.InitWake(1, 0, 0, 0, 1, 30, 2, row.group, &row.types, row.dir.Path()));
  EXPECT_TRUE(msgs->Texts().empty());
}

TEST(WakeModel, FormulasOfTheSingleWakeCase) {
  // D 76 m, Ct 0.4, 17 rpm, 9.5 m/s, ambient turbulence 0.10.
  const double xn = CQVYieldWake::NearWakeLength(0.4, 9.5, 38, 17, 0.10);
  EXPECT_NEAR(xn * 76, 149.4116, 5e-5);
  EXPECT_NEAR(std::sqrt(CQVYieldWake::AddedTurbulence(1001, 4, 0.4, 9.5, xn, 0.10)), 0.080722728,
              5e-9);
  // Garrad Hassan with the ambient turbulence in per cent: 5.7 Ct^0.7 I^0.68 (x/xn)^-0.96.
  for (double x : {2.0, 4.0, 9.0}) {
    const double percent =
        5.7 * std::pow(0.4, 0.7) * std::pow(10.0, 0.68) * std::pow(x / xn, -0.96);
    EXPECT_NEAR(CQVYieldWake::AddedTurbulence(1, x, 0.4, 9.5, xn, 0.10), percent * percent / 1e4,
                1e-5 * percent * percent / 1e4);
    // Larsen: 0.29 x^-1/3 sqrt(1 - sqrt(1 - Ct)).
    const double larsen = 0.29 * std::pow(x, -1.0 / 3) * std::sqrt(1 - std::sqrt(0.6));
    EXPECT_NEAR(CQVYieldWake::AddedTurbulence(3, x, 0.4, 9.5, xn, 0.10), larsen * larsen,
                2e-5 * larsen * larsen);
  }
  EXPECT_EQ(CQVYieldWake::AddedTurbulence(0, 4, 0.4, 9.5, xn, 0.1), 0);
  EXPECT_EQ(CQVYieldWake::AddedTurbulence(7, 4, 0.4, 9.5, xn, 0.1), 0);
  EXPECT_DOUBLE_EQ(CQVYieldWake::AddedTurbulence(2, 4, 0.4, 9.5, xn, 0.1), 1.2 * 0.4 / 16);
  EXPECT_DOUBLE_EQ(CQVYieldWake::AddedTurbulence(4, 4, 0.4, 9.5, xn, 0.1), 1.21 * 0.16 * 0.1 / 4);
  // Above Ct 0.8888 the near wake uses m = 3, whatever the coefficient.
  EXPECT_DOUBLE_EQ(CQVYieldWake::NearWakeLength(0.9, 9.5, 38, 17, 0.1),
                   CQVYieldWake::NearWakeLength(1.3, 9.5, 38, 17, 0.1));
  EXPECT_NE(CQVYieldWake::NearWakeLength(0.88, 9.5, 38, 17, 0.1),
            CQVYieldWake::NearWakeLength(0.9, 9.5, 38, 17, 0.1));
  EXPECT_EQ(CQVYieldWake::NearWakeLength(0.4, 0, 38, 17, 0.1), 1.0);
}

TEST(WakeModel, ThrustCoefficientOutsideTheCurveIsFiveHundredths) {
  TurbineDesign design;
  design.firstThrustSpeed = 4;
  WakeRow row({5}, {}, design);
  const CWTurbData& t = *row.types.GetTurbineData(1);
  EXPECT_NEAR(CQVYieldWake::ThrustCoefficient(t, 10), 0.6, 2e-4);
  EXPECT_DOUBLE_EQ(CQVYieldWake::ThrustCoefficient(t, 26), 0.05);   // above cut-out
  EXPECT_DOUBLE_EQ(CQVYieldWake::ThrustCoefficient(t, 3.5), 0.05);  // below the curve
  EXPECT_EQ(CQVYieldWake::ThrustCoefficient(t, 0), 0);
}

TEST(WakeModel, ParkWithoutMeanderIsTheTopHatFormula) {
  for (double spacing : {3.0, 5.0, 10.0}) {
    WakeRow row({spacing});
    ASSERT_TRUE(row.Init(2, 1, 0, 0));
    const auto q = row.Run(8);
    const int32_t up = row.wake.GetTurbineAt(1), down = row.wake.GetTurbineAt(2);
    EXPECT_EQ(up, 1);
    // The first turbine: no wake, the ambient turbulence, Ct at the free speed.
    EXPECT_EQ(q[0], 1);
    EXPECT_FLOAT_EQ(row.wake.GetTurbulence(1, up), 0.1f);
    const double ct = row.wake.GetThrust(1, up);
    EXPECT_NEAR(ct, 0.6, 2e-4);
    EXPECT_FLOAT_EQ(row.wake.GetSpeed(1, up), 8);
    const double k = 0.1 / 2;
    EXPECT_NEAR(q[1], 1 - (1 - std::sqrt(1 - ct)) / std::pow(1 + 2 * k * spacing, 2), 1e-6)
        << spacing;
    EXPECT_NEAR(row.wake.GetSpeed(1, down), 8 * q[1], 1e-5);
    EXPECT_EQ(row.wake.GetRatio(1, down), static_cast<float>(q[1]));
  }
  // Meandering (on unless switched off) widens the wake and shallows it by F.
  WakeRow row({5});
  EXPECT_EQ(row.wake.m_nMeander, 1);
  ASSERT_TRUE(row.Init(2, 1, 1, 0));
  const auto q = row.Run(8);
  const double ct = row.wake.GetThrust(1, 1), w = 1 + 0.1 * 5, g = 2 * 0.072 * 5 / w;
  EXPECT_NEAR(q[1], 1 - ParkDeficit(1, ct, 0.1, 5) / std::sqrt(1 + 7.12 * g * g), 1e-6);
}

TEST(WakeModel, WakesSeenFromDownwind) {
  {  // beside the wake: neither deficit nor added turbulence
    WakeRow row({5}, {0, 100});
    ASSERT_TRUE(row.Init(2, 1, 0, 2));
    EXPECT_EQ(row.Run(8)[1], 1);
    EXPECT_FLOAT_EQ(row.wake.GetTurbulence(1, 2), 0.1f);
  }
  {  // an upwind turbine whose thrust is 0 casts no wake
    WakeRow row({5});
    TurbineDesign idle;
    idle.ct = 0;
    row.group->GetAt(1)->m_strFile = yieldtest::WriteTurbine(row.dir, "IDLE.WTD", idle);
    ASSERT_TRUE(row.LoadTypes());
    ASSERT_TRUE(row.Init(2, 1, 0, 2));
    const auto q = row.Run(8);
    EXPECT_EQ(row.wake.GetThrust(1, 1), 0);
    EXPECT_EQ(q[1], 1);
  }
  {  // Park: a turbine already in a wake casts a deeper one
    WakeRow row({5, 5});
    ASSERT_TRUE(row.Init(2, 1, 0, 0));
    const auto q = row.Run(8);
    const double ct1 = row.wake.GetThrust(1, 1), ct2 = row.wake.GetThrust(1, 2);
    const double d13 = ParkDeficit(1, ct1, 0.1, 10), d23 = ParkDeficit(q[1], ct2, 0.1, 5);
    EXPECT_GT(d23, ParkDeficit(1, ct2, 0.1, 5));
    EXPECT_NEAR(q[2], 1 - std::sqrt(d13 * d13 + d23 * d23), 1e-6);
  }
  {  // energy balance at a free speed of 0, geometric sum without wakes
    WakeRow row({5}, {0, 500});
    ASSERT_TRUE(row.Init(2, 2, 0, 0));
    EXPECT_EQ(row.Run(0)[0], 0);
    ASSERT_TRUE(row.Init(2, 3, 0, 0));
    EXPECT_EQ(row.Run(8)[1], 1);
  }
}

TEST(WakeModel, CombinationRules) {
  // Three in a row: the third sits in the wakes of both others.
  for (int32_t code : {0, 1, 2, 3, 4}) {
    WakeRow row({5, 5});
    ASSERT_TRUE(row.Init(2, code, 0, 0));
    const float v = 8;
    const auto q = row.Run(v);
    const double ct1 = row.wake.GetThrust(1, 1), ct2 = row.wake.GetThrust(1, 2);
    const double d12 = ParkDeficit(1, ct1, 0.1, 5);
    EXPECT_NEAR(q[1], 1 - d12, 1e-6) << code;
    const double d13 = ParkDeficit(1, ct1, 0.1, 10), d23 = ParkDeficit(q[1], ct2, 0.1, 5);
    double expect = 0;
    switch (code) {
      case 0:
      case 1:
        expect = 1 - std::sqrt(d13 * d13 + d23 * d23);
        break;
      case 2: {
        const double U1 = v, U2 = q[1] * v;
        expect = std::sqrt(
            1 - ((1 - (1 - d13) * (1 - d13)) * U1 * U1 + (1 - (1 - d23) * (1 - d23)) * U2 * U2) /
                    (v * v));
        break;
      }
      case 3:
        expect = (1 - d13) * (1 - d23);
        break;
      case 4:
        expect = 1 - d13 - d23;
        break;
    }
    EXPECT_NEAR(q[2], expect, 2e-6) << code;
  }
}

TEST(WakeModel, RotorPointsAverageThePointsInsideTheWake) {
  // At 5 D the Park wake is 60 m wide; the rotor points lie 30 m from the hub. With the
  // hub 40 m to the north of the wake's axis the point on the north side lies outside.
  WakeRow row({5}, {0, 40});
  ASSERT_TRUE(row.Init(2, 1, 0, 2, 4));
  const auto q = row.Run(8);
  const double ct = row.wake.GetThrust(1, 1), d = ParkDeficit(1, ct, 0.1, 5);
  EXPECT_NEAR(q[1], (3 * (1 - d) + 1) / 4, 1e-6);
  const double added = 1.2 * ct / 25;
  EXPECT_NEAR(row.wake.GetTurbulence(1, 2), std::sqrt((3 * (0.01 + added) + 0.01) / 4), 1e-6);
  // The hub alone is inside.
  ASSERT_TRUE(row.Init(2, 1, 0, 2, 1));
  EXPECT_NEAR(row.Run(8)[1], 1 - d, 1e-6);
}
