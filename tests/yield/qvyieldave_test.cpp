#include "datadocs/layout/layout.h"
#include "datadocs/layout/location.h"
#include "designer/yield/qvyieldcalc.h"
#include "tests/yield/yieldsite.h"
#include "datadocs/keyio.h"
#include "platform/messagebox.h"
#include "yield/qvmultilist.h"
#include "yield/qvyieldave.h"

#include <cmath>
#include <cstring>

using yieldruntest::SampleSite;
using Method = CQVYieldAve::Method;

namespace {

std::vector<double> Weights(const Method& m, double e, double n, const std::vector<double>& ae,
                            const std::vector<double>& an, const std::vector<double>& c) {
  return CQVYieldAve::TurbineWeights(m, e, n, ae, an, c, CQVYieldAve::AnemometerMatrix(m, ae, an, c));
}

void ExpectWeights(const std::vector<double>& w, const std::vector<double>& expected, double tol) {
  ASSERT_EQ(w.size(), expected.size());
  double sum = 0;
  for (size_t i = 0; i < w.size(); ++i) {
    EXPECT_TRUE(std::isfinite(w[i])) << i;
    EXPECT_NEAR(w[i], expected[i], tol) << i;
    sum += w[i];
  }
  EXPECT_NEAR(sum, 1.0, 1e-12);
}

// A hand-made per-rose dump: value(step, turbine, kind, bin), 1-based but for the bin.
using Value = std::function<float(int s, int t, int k, int b)>;
void WriteDump(const std::string& path, int format, int S, int T, int B, const Value& v) {
  CDAFile f;
  const uint32_t count = format == 4 ? uint32_t(S * T * 6) : uint32_t(S * (5 * T + 1));
  ASSERT_TRUE(f.CreateFile(path, 128, uint32_t(4 * B), count));
  uint8_t header[128] = {};
  std::memcpy(header, format == 4 ? "IIDAYD02YDU1" : "IIDAYD01YDU1", 12);
  auto put = [](uint8_t* p, uint32_t x) {
    for (int i = 0; i < 4; ++i) p[i] = uint8_t(x >> (8 * i));
  };
  put(header + 116, 128);
  put(header + 120, uint32_t(4 * B));
  put(header + 124, count);
  ASSERT_TRUE(f.WriteHeaderBlock(header));
  std::vector<uint8_t> rec(size_t(4 * B));
  auto record = [&](uint32_t r, int s, int t, int k) {
    for (int b = 0; b < B; ++b) {
      const float x = v(s, t, k, b);
      uint32_t bits;
      std::memcpy(&bits, &x, 4);
      put(&rec[size_t(4 * b)], bits);
    }
    ASSERT_TRUE(f.WriteRecord(r, rec.data()));
  };
  for (int s = 1; s <= S; ++s)
    for (int t = 1; t <= T; ++t) {
      if (format == 4) {
        for (int k = 1; k <= 6; ++k) record(uint32_t((s - 1) * T * 6 + (t - 1) * 6 + k), s, t, k);
      } else {
        const uint32_t first = uint32_t((s - 1) * (5 * T + 1) + 1);
        if (t == 1) record(first, s, 1, 1);
        for (int k = 2; k <= 6; ++k) record(first + uint32_t((t - 1) * 5 + (k - 1)), s, t, k);
      }
    }
  ASSERT_TRUE(f.CloseFile());
}

float ReadValue(CDAFile& f, int S, int T, int B, int s, int t, int k, int b) {
  (void)S;
  std::vector<float> rec(static_cast<size_t>(B));
  f.ReadRecord(uint32_t((s - 1) * T * 6 + (t - 1) * 6 + k), rec.data());
  return rec[size_t(b)];
}

// Two turbines, two anemometers and a one-sector rose calculated in two steps per sector
// over three speed bins: the small case worked by hand.
struct SmallRun {
  qvtest::TempDir dir;
  CQVProject project;
  CQVYieldData run{&project};
  CQVLayout layout{&project};
  CQVRoseData rose{&project};
  SmallRun() {
    run.SetPathName(dir / "RUN.QVY");
    run.FirstWindSpeed = 0;
    run.LastWindSpeed = 3;
    run.BinWidth = 1;
    run.StepsPerSector = 2;
    run.AverageType = 0;
    run.UseConfidence = 1;
    run.NoOfRoses = 3;
    run.m_use = {1, 0, 1};  // the middle rose is not used
    run.m_east = {0, 0, 0};
    run.m_north = {0, 0, 0};
    run.m_confidence = {80, 50, 20};
    run.m_roseFiles = {"A.QVR", "B.QVR", "C.QVR"};
    rose.NoOfSectors = 1;
    CLayout* t = layout.AddLayout("TURBINES");
    t->AddLocation(100, 0, 0, "T1");
    t->AddLocation(900, 0, 0, "T2");
    CLayout* a = layout.AddLayout("ANEMOMETERS");
    a->AddLocation(0, 0, 0, "M1");
    a->AddLocation(500, 0, 0, "M2");
    a->AddLocation(1000, 0, 0, "M3");
    std::filesystem::create_directories(dir / "Dump");
  }
};

float V1(int s, int t, int k, int b) { return float(1000 + 100 * s + 10 * t + k) + 0.125f * b; }
float V2(int s, int t, int k, int b) { return float(2000 + 100 * s + 10 * t + k) - 0.25f * b; }
// The frequency record is the same for every turbine, as a format-3 dump stores it.
float F1(int s, int t, int k, int b) { return k == 1 ? V1(s, 1, 1, b) : V1(s, t, k, b); }
float F2(int s, int t, int k, int b) { return k == 1 ? V2(s, 1, 1, b) : V2(s, t, k, b); }

}  // namespace

// The methods' weights on hand-worked positions.
TEST(YieldAverage, WeightsByMethod) {
  Method simple{0, 2, false, 0}, simpleC{0, 2, true, 0}, linear{1, 2, false, 0}, nearest{3, 2, false, 0};
  ExpectWeights(Weights(simple, 0, 0, {0, 500}, {0, 0}, {0.8, 0.2}), {0.5, 0.5}, 1e-15);
  ExpectWeights(Weights(simpleC, 0, 0, {0, 500}, {0, 0}, {0.8, 0.2}), {0.8, 0.2}, 1e-15);
  ExpectWeights(Weights(simpleC, 0, 0, {0, 500, 9}, {0, 0, 9}, {0, 0, 0}), {1 / 3.0, 1 / 3.0, 1 / 3.0},
                1e-15);
  // Of equal distances the first rose wins; a later one must be strictly nearer.
  ExpectWeights(Weights(nearest, 0, 0, {-100, 100}, {0, 0}, {1, 1}), {1, 0}, 0);
  ExpectWeights(Weights(nearest, 0, 0, {-100, 99}, {0, 0}, {1, 1}), {0, 1}, 0);
  // A turbine on an anemometer takes that rose alone.
  ExpectWeights(Weights(linear, 1000, 0, {0, 1000, 3000}, {0, 0, 0}, {1, 1, 1}), {0, 1, 0}, 0);
  ExpectWeights(Weights(linear, 0, 0, {100, 0, 300}, {0, 0, 0}, {1, 1, 1}), {0, 1, 0}, 0);
  // Inverse distance: 100 m and 300 m give 3:1; a negative power favours the farther one.
  ExpectWeights(Weights(linear, 0, 0, {100, 300}, {0, 0}, {1, 1}), {0.75, 0.25}, 1e-15);
  ExpectWeights(Weights(Method{2, -2, false, 0}, 0, 0, {100, 300}, {0, 0}, {1, 1}), {0.1, 0.9}, 1e-15);
}

// Products of distances to a power overflow or vanish with many or close anemometers; the
// weights stay the normalised inverse measures.
TEST(YieldAverage, DistancePowersStayFinite) {
  std::vector<double> e, n, c, expected;
  double sum = 0;
  for (int i = 1; i <= 20; ++i) {
    e.push_back(1000.0 * i);
    n.push_back(0);
    c.push_back(0.05);
    sum += std::pow(1000.0 * i, -4);
  }
  for (int i = 1; i <= 20; ++i) expected.push_back(std::pow(1000.0 * i, -4) / sum);
  ExpectWeights(Weights(Method{2, 4, false, 0}, 0, 0, e, n, c), expected, 1e-12);
  for (double& x : Weights(Method{2, 4, true, 1000}, 0, 0, e, n, c)) EXPECT_TRUE(std::isfinite(x));

  const double d4 = 1 + 16 + 81;
  ExpectWeights(Weights(Method{2, -4, false, 0}, 0, 0, {1000, 2000, 3000}, {0, 0, 0}, {1, 1, 1}),
                {1 / d4, 16 / d4, 81 / d4}, 1e-12);
}

// With confidence the anemometer matrix shares each rose's doubt among the others by their
// confidence and inverse distance, damped by the half distance.
TEST(YieldAverage, ConfidenceWithHalfDistance) {
  const Method m{1, 2, true, 2000};
  // Worked by hand: v = 0.75, 0.25; N = [[0.6, 0.8 x 0.4], [4/7 x 0.6, 0.4]].
  const double u0 = 0.75 * 0.6 + 0.25 * (2000.0 / 3500.0) * 0.6;
  const double u1 = 0.75 * (2000.0 / 2500.0) * 0.4 + 0.25 * 0.4;
  ExpectWeights(Weights(m, 500, 0, {0, 2000}, {0, 0}, {0.6, 0.4}), {u0 / (u0 + u1), u1 / (u0 + u1)},
                1e-14);
  // No half distance and a turbine on an anemometer: nothing divides zero by zero.
  ExpectWeights(Weights(Method{1, 2, true, 0}, 0, 0, {0, 2000}, {0, 0}, {0.6, 0.4}), {1, 0}, 1e-15);
}

// The averaged dump of the small case against the values worked by hand, from format-4
// and format-3 per-rose dumps alike, on one core and on all.
TEST(YieldAverage, AveragedDumpOfASmallRun) {
  SmallRun r;
  plat::ScopedScriptedMessages msgs;
  const std::string main = r.dir / "Dump/RUN.YDU";
  std::string bytes[3];
  int i = 0;
  for (int format : {4, 3}) {
    for (unsigned threads : {1u, 0u}) {
      WriteDump(r.dir / "Dump/RUN001.YDU", format, 2, 2, 3, F1);
      WriteDump(r.dir / "Dump/RUN002.YDU", format, 2, 2, 3, F2);
      CQVYieldAve ave;
      ave.m_nThreads = threads;
      ave.SetInputs(&r.run, &r.layout, &r.rose);
      ASSERT_TRUE(ave.AverageAnemometers()) << ::testing::PrintToString(msgs->Texts());
      EXPECT_EQ(ave.GetDumpType(), format);
      ASSERT_EQ(ave.GetRoses(), 2);
      EXPECT_EQ(ave.GetAnemometerEast(2), 1000);  // the third rose goes with the third mast
      EXPECT_DOUBLE_EQ(ave.GetWeight(1, 1), 0.8);
      EXPECT_DOUBLE_EQ(ave.GetWeight(2, 2), 0.2);
      // Unweighted totals: rose 2, turbine 1, net energy, over both steps and three bins.
      double total = 0;
      for (int s = 1; s <= 2; ++s)
        for (int b = 0; b < 3; ++b) total += V2(s, 1, 2, b);
      EXPECT_DOUBLE_EQ(ave.GetRoseTotal(2, 1, CQVYieldAve::kNet), total);
      CDAFile f;
      ASSERT_TRUE(f.OpenFile(main, CDAFile::modeRead));
      EXPECT_EQ(f.GetRecordCount(), 24u);
      for (int s = 1; s <= 2; ++s)
        for (int t = 1; t <= 2; ++t)
          for (int k = 1; k <= 6; ++k)
            for (int b = 0; b < 3; ++b) {
              const double expected = 0.8 * F1(s, t, k, b) + 0.2 * F2(s, t, k, b);
              EXPECT_NEAR(ReadValue(f, 2, 2, 3, s, t, k, b), expected, 1e-6 * expected);
            }
      f.CloseFile();
      std::string b = qvtest::ReadAll(main);
      b.replace(96, 20, 20, ' ');  // the date stamp
      if (i < 2) bytes[i] = b;
      if (format == 4 && threads == 0) EXPECT_EQ(b, bytes[0]) << "all cores give one core's bytes";
      if (format == 3) EXPECT_EQ(b, bytes[0]) << "format 3 reads as format 4";
      ++i;
    }
  }
  EXPECT_TRUE(msgs->Texts().empty()) << ::testing::PrintToString(msgs->Texts());
}

// A missing or cut per-rose dump ends the averaging without writing; the weights-only
// pass writes nothing but fills the totals.
TEST(YieldAverage, MissingShortAndWeightsOnly) {
  SmallRun r;
  plat::ScopedScriptedMessages msgs;
  const std::string main = r.dir / "Dump/RUN.YDU";
  WriteDump(r.dir / "Dump/RUN001.YDU", 4, 2, 2, 3, V1);
  CQVYieldAve ave;
  ave.SetInputs(&r.run, &r.layout, &r.rose);
  EXPECT_FALSE(ave.AverageAnemometers());
  ASSERT_EQ(msgs->Texts().size(), 1u);
  EXPECT_EQ(msgs->Texts()[0].rfind("Unable to open the dump file:\n" + r.dir / "Dump/RUN002.YDU", 0), 0u)
      << msgs->Texts()[0];
  EXPECT_FALSE(plat::PathExists(main));

  WriteDump(r.dir / "Dump/RUN002.YDU", 4, 2, 2, 3, V2);
  std::filesystem::resize_file(r.dir / "Dump/RUN002.YDU", 128 + 12 * 12);
  EXPECT_FALSE(ave.AverageAnemometers());
  ASSERT_EQ(msgs->Texts().size(), 2u);
  EXPECT_EQ(msgs->Texts()[1], "Run file does not match stored data for:\n" + r.dir / "Dump/RUN002.YDU" +
                                  "\n\nThe run will have to be re-calculated.");
  EXPECT_FALSE(plat::PathExists(main));

  WriteDump(r.dir / "Dump/RUN002.YDU", 4, 2, 2, 3, V2);
  ave.SetWeightsOnly(true);
  EXPECT_TRUE(ave.AverageAnemometers());
  EXPECT_FALSE(plat::PathExists(main));
  EXPECT_GT(ave.GetRoseTotal(1, 2, CQVYieldAve::kBase), 0);
  EXPECT_EQ(msgs->Texts().size(), 2u);
}

// A run of two roses: both calculated into their dumps, averaged and read back. The same
// rose twice gives the single run's results; a method outside 0 to 3 is refused.
TEST(YieldAverage, TwoRoseRunOfTheSample) {
  SampleSite s;
  plat::ScopedScriptedMessages msgs;
  ASSERT_TRUE(s.inputs.PrepareRun(s.run));
  CQVYieldCalc single;
  CQVYieldAve average;
  ASSERT_TRUE(CalculateYieldRun(s.run, s.inputs, single, average, s.wakeFolder));

  CQVLayout layout(&s.project);
  ASSERT_TRUE(layout.OnOpenDocument(s.site + "/Layout1.QVL"));
  layout.FindLayout("ANEMOMETERS")->AddLocation(413500, 5612000, 0, "Second");
  ASSERT_TRUE(layout.OnSaveDocument(s.site + "/Layout1.QVL"));
  s.run.NoOfRoses = 2;
  s.run.m_use = {1, 1};
  s.run.m_east.push_back(413500);
  s.run.m_north.push_back(5612000);
  s.run.m_confidence = {50, 50};
  s.run.m_roseFiles.push_back(s.run.m_roseFiles[0]);
  s.run.AverageType = 7;
  EXPECT_FALSE(s.inputs.PrepareRun(s.run));
  ASSERT_EQ(msgs->Texts().size(), 1u);
  EXPECT_EQ(msgs->Texts()[0], "Averaging method 7 is not valid");
  EXPECT_EQ(s.run.AverageType, 7);

  s.run.AverageType = 2;
  ASSERT_TRUE(s.inputs.PrepareRun(s.run));
  CQVYieldCalc multi;
  ASSERT_TRUE(CalculateYieldRun(s.run, s.inputs, multi, average, s.wakeFolder));
  EXPECT_EQ(msgs->Texts().size(), 1u) << ::testing::PrintToString(msgs->Texts());
  EXPECT_TRUE(plat::PathExists(s.DumpPath("YSMP001001.YDU")));
  EXPECT_TRUE(plat::PathExists(s.DumpPath("YSMP001002.YDU")));
  EXPECT_NEAR(multi.GetTotalEnergy(), single.GetTotalEnergy(), 1e-6 * single.GetTotalEnergy());
  for (int32_t n = 1; n <= single.GetTurbineCount(); ++n)
    EXPECT_NEAR(multi.GetTurbineEnergy(n), single.GetTurbineEnergy(n), 1e-6 * single.GetTurbineEnergy(n));
  for (int32_t t = 1; t <= single.GetTurbineCount(); ++t)
    EXPECT_NEAR(average.GetWeight(1, t) + average.GetWeight(2, t), 1.0, 1e-12);
}

// The multi-anemometer listing of the small run's averaging, in its three kinds.
TEST(MultiList, WeightsYieldsAndWeightedYieldsOfEachAnemometer) {
  SmallRun r;
  plat::ScopedScriptedMessages msgs;
  WriteDump(r.dir / "Dump/RUN001.YDU", 4, 2, 2, 3, F1);
  WriteDump(r.dir / "Dump/RUN002.YDU", 4, 2, 2, 3, F2);
  CQVYieldAve ave;
  ave.SetInputs(&r.run, &r.layout, &r.rose);
  ASSERT_TRUE(ave.AverageAnemometers()) << ::testing::PrintToString(msgs->Texts());
  CQVMultiList list;
  EXPECT_FALSE(list.GetData());
  EXPECT_TRUE(list.Body().empty());
  list.InitFiles(nullptr, &r.run, &ave);
  ASSERT_TRUE(list.GetData());
  EXPECT_EQ(list.ListingWidth(), 9 * 2 + 19);
  auto text = [&] {
    std::vector<std::string> lines;
    for (const CListingItem& i : list.Body())
      if (i.kind == CListingItem::Line) lines.push_back(i.text);
    return lines;
  };
  const long m1 = ave.GetAnemometerIdent(1), m3 = ave.GetAnemometerIdent(2);
  const long t1 = ave.GetTurbineIdent(1), t2 = ave.GetTurbineIdent(2);
  const std::string idents = qvdd::Fmt("Identifier|%8ld|%8ld", m1, m3);
  // Net energy of rose a and turbine t over both steps and three bins.
  auto E = [](int a, int t) {
    double e = 0;
    for (int s = 1; s <= 2; ++s)
      for (int b = 0; b < 3; ++b) e += a == 1 ? V1(s, t, 2, b) : V2(s, t, 2, b);
    return e;
  };
  list.m_options.kind = 0;
  EXPECT_EQ(text(), (std::vector<std::string>{"  Turbine |Weighting for Anemometer Identifier", idents + "   |Total",
                                              qvdd::Fmt("%7ld   |  0.8000|  0.2000|  1.0000", t1),
                                              qvdd::Fmt("%7ld   |  0.8000|  0.2000|  1.0000", t2)}));
  EXPECT_EQ(list.ListingLines(), 2 + 2);
  // Yields of each rose and their weighted mean; the totals add the columns. Over 1000 GWh
  // the totals line takes three decimals.
  const double w1 = 0.8 * E(1, 1) + 0.2 * E(2, 1), w2 = 0.8 * E(1, 2) + 0.2 * E(2, 2);
  ASSERT_GE(w1 + w2, 1000.0);
  list.m_options.kind = 1;
  EXPECT_EQ(text(), (std::vector<std::string>{
                        "  Turbine |Total Energy for Anemometer Identifier", idents + " |Average",
                        qvdd::Fmt("%7ld   |%8.4f|%8.4f|%8.4f", t1, E(1, 1), E(2, 1), w1),
                        qvdd::Fmt("%7ld   |%8.4f|%8.4f|%8.4f", t2, E(1, 2), E(2, 2), w2), "",
                        qvdd::Fmt("  Totals  |%8.3f|%8.3f|%8.3f", E(1, 1) + E(1, 2), E(2, 1) + E(2, 2), w1 + w2)}));
  EXPECT_EQ(list.ListingLines(), 2 + 4);
  list.m_options.kind = 2;
  const std::vector<std::string> weighted = text();
  ASSERT_EQ(weighted.size(), 6u);
  EXPECT_EQ(weighted[1], idents + "   |Total");
  EXPECT_EQ(weighted[2], qvdd::Fmt("%7ld   |%8.4f|%8.4f|%8.4f", t1, 0.8 * E(1, 1), 0.2 * E(2, 1), w1));
  EXPECT_EQ(weighted[5], qvdd::Fmt("  Totals  |%8.3f|%8.3f|%8.3f", 0.8 * (E(1, 1) + E(1, 2)),
                                   0.2 * (E(2, 1) + E(2, 2)), w1 + w2));
  // The identifiers' line and the weightings are as wide as the listing says.
  EXPECT_EQ(int32_t(weighted[1].size()), list.ListingWidth());
  list.m_options.kind = 0;
  EXPECT_EQ(int32_t(text()[2].size()), list.ListingWidth());
}
