#include "designer/yield/qvyieldcalc.h"
#include "terrain/grids/dafile.h"
#include "tests/yield/yieldsite.h"
#include "yield/qvpowerlist.h"
#include "yield/qvyieldave.h"
#include "yield/yieldresults.h"

#include <filesystem>
#include <fstream>
#include <iterator>

using yieldruntest::SampleSite;

namespace {

struct Calculated {
  SampleSite s;
  CQVYieldCalc calc;
  CQVYieldAve average;
  CQVPowerList list;
  // The sample's own turbines, or a grid of columns x rows of its type.
  explicit Calculated(int columns = 0, int rows = 0) {
    if (columns > 0) s.UseTurbineGrid(columns, rows);
    plat::ScopedScriptedMessages msgs;
    EXPECT_TRUE(s.inputs.PrepareRun(s.run));
    EXPECT_TRUE(CalculateYieldRun(s.run, s.inputs, calc, average, s.wakeFolder));
    EXPECT_TRUE(list.InitFiles(&calc, &s.run, &s.inputs.m_rose, s.inputs.Turbines()));
  }
};

// The table of one turbine read record by record at its own positions in the dump, as a
// reading turbine by turbine does it.
std::vector<float> TurbineByTurbine(const CQVYieldCalc& calc, const CQVPowerList& list, int32_t t, bool power) {
  CDAFile f;
  EXPECT_TRUE(f.OpenFile(calc.GetDumpPathInUse(), CDAFile::modeRead));
  const int32_t T = calc.GetTurbineCount(), S = calc.GetBinCount(), D = 12;
  std::vector<float> table(size_t((S + 1) * (D + 1)), 0.0f), hours(static_cast<size_t>(S)), energy(static_cast<size_t>(S));
  std::vector<int32_t> steps(size_t(D + 1), 0);
  for (int32_t k = 1; k <= calc.GetStepCount(); ++k) {
    const uint32_t first = uint32_t((k - 1) * T * 6 + 6 * (t - 1) + 1);
    f.ReadRecord(first, hours.data());
    f.ReadRecord(first + 1, energy.data());
    const int32_t i = list.DirectionBin(calc.GetStepDirection(k));
    ++steps[size_t(i)];
    for (int32_t s = 1; s <= S; ++s) {
      float& cell = table[size_t(s * (D + 1) + i)];
      if (!power) cell += energy[size_t(s - 1)] * 1000.0f;
      else if (hours[size_t(s - 1)] > 0) cell += energy[size_t(s - 1)] * 1000000.0f / hours[size_t(s - 1)];
    }
  }
  if (power)
    for (int32_t i = 1; i <= D; ++i)
      if (steps[size_t(i)] > 0)
        for (int32_t s = 1; s <= S; ++s) table[size_t(s * (D + 1) + i)] /= float(steps[size_t(i)]);
  return table;
}

}  // namespace

// One pass in file order gives every turbine the values of its own record-by-record
// reading; the energies add up to the results listing's net yields, and the wind-farm
// table is the turbines' sum over 1000.
TEST(PowerList, OnePassEqualsTheTurbineByTurbineReadingAndAddsUpToTheYields) {
  Calculated c;
  ASSERT_EQ(c.s.inputs.m_rose.NoOfSectors, 12);
  const int32_t T = c.calc.GetTurbineCount(), S = c.calc.GetBinCount(), D = 12;
  // Sixty turbines on a grid, filled in the same one pass.
  Calculated sixty(10, 6);
  ASSERT_EQ(sixty.calc.GetTurbineCount(), 60);
  for (int32_t quantity : {0, 1}) {
    CQVPowerList::Options o;
    o.total = 0;
    o.quantity = quantity;
    sixty.list.TakeOptions(o);
    ASSERT_TRUE(sixty.list.GetData());
    for (int32_t t = 1; t <= 60; ++t) {
      const std::vector<float> ref = TurbineByTurbine(sixty.calc, sixty.list, t, quantity == 0);
      for (int32_t s = 1; s <= S; ++s)
        for (int32_t d = 1; d <= D; ++d)
          ASSERT_EQ(sixty.list.Value(t, s, d), ref[size_t(s * (D + 1) + d)]) << t << " " << s << " " << d;
    }
  }
  for (int32_t quantity : {0, 1}) {
    CQVPowerList::Options o;
    o.total = 0;
    o.quantity = quantity;
    c.list.TakeOptions(o);
    plat::ScopedScriptedMessages msgs;
    ASSERT_TRUE(c.list.GetData());
    EXPECT_TRUE(msgs->Texts().empty());
    for (int32_t t = 1; t <= T; ++t) {
      const std::vector<float> ref = TurbineByTurbine(c.calc, c.list, t, quantity == 0);
      double sum = 0;
      for (int32_t s = 1; s <= S; ++s)
        for (int32_t d = 1; d <= D; ++d) {
          ASSERT_EQ(c.list.Value(t, s, d), ref[size_t(s * (D + 1) + d)]) << t << " " << s << " " << d;
          sum += c.list.Value(t, s, d);
        }
      if (quantity == 1) EXPECT_NEAR(sum / 1000, c.calc.GetTurbineEnergy(t), 0.5e-4) << t;
    }
    float farm = 0;
    for (int32_t t = 1; t <= T; ++t) farm += c.list.Value(t, 3, 4) / 1000.0f;
    EXPECT_FLOAT_EQ(c.list.Value(0, 3, 4), farm);
    EXPECT_EQ(c.list.ListingLines(), (S + 5) * T + 2);
    EXPECT_EQ(c.list.ListingWidth(), 6 * 12 + 6);
  }

  // The total lists one table, also after one turbine had been chosen.
  CQVPowerList::Options o;
  o.oneTurbine = 1;
  o.turbineNumber = 2;
  o.quantity = 1;
  c.list.TakeOptions(o);
  ASSERT_TRUE(c.list.GetData());
  EXPECT_EQ(c.list.m_options.oneTurbine, 0);
  std::vector<std::string> lines;
  for (const CListingItem& i : c.list.Body())
    if (i.kind == CListingItem::Line) lines.push_back(i.text);
  ASSERT_EQ(int32_t(lines.size()), c.list.ListingLines());
  EXPECT_EQ(lines[3], "TOTAL ENERGY (GWH) FOR WIND FARM");
  EXPECT_EQ(lines[5], "  Wind |Direction (degs)");
  EXPECT_EQ(lines[6].substr(0, 12), " Speed|  0.0");
  EXPECT_EQ(lines[7].size(), size_t(6 + 6 * D));
}

// A dump of the older form (one hours record per step, five records per turbine) lists as
// the newer one of the same run.
TEST(PowerList, AnOlderFormDumpListsAsTheNewerOne) {
  Calculated c;
  CQVPowerList::Options o;
  o.total = 0;
  o.quantity = 1;
  c.list.TakeOptions(o);
  ASSERT_TRUE(c.list.GetData());
  const int32_t T = c.calc.GetTurbineCount(), S = c.calc.GetBinCount(), D = 12;
  std::vector<float> before;
  for (int32_t t = 1; t <= T; ++t)
    for (int32_t s = 1; s <= S; ++s)
      for (int32_t d = 1; d <= D; ++d) before.push_back(c.list.Value(t, s, d));

  const std::string path = c.calc.GetDumpPathInUse();
  std::string bytes;
  {
    std::ifstream in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  auto getInt = [&](size_t at) {
    uint32_t v = 0;
    for (int k = 0; k < 4; ++k) v |= uint32_t(uint8_t(bytes[at + size_t(k)])) << (8 * k);
    return v;
  };
  const size_t header = getInt(116), record = getInt(120);
  const size_t steps = size_t(c.calc.GetStepCount());
  ASSERT_EQ(getInt(124), 6 * size_t(T) * steps);
  std::string old = bytes.substr(0, header);
  old.replace(0, 12, "IIDAYD01YDU1");
  const uint32_t count = uint32_t((5 * size_t(T) + 1) * steps);
  for (int k = 0; k < 4; ++k) old[124 + size_t(k)] = char((count >> (8 * k)) & 0xff);
  for (size_t h = 0; h < steps; ++h) {
    const size_t first = header + h * 6 * size_t(T) * record;
    old += bytes.substr(first, record);  // the step's hours: the first turbine's
    for (size_t t = 0; t < size_t(T); ++t) old += bytes.substr(first + (6 * t + 1) * record, 5 * record);
  }
  std::ofstream(path, std::ios::binary | std::ios::trunc) << old;
  plat::ScopedScriptedMessages msgs;
  ASSERT_TRUE(c.list.GetData());
  EXPECT_TRUE(msgs->Texts().empty()) << ::testing::PrintToString(msgs->Texts());
  size_t k = 0;
  for (int32_t t = 1; t <= T; ++t)
    for (int32_t s = 1; s <= S; ++s)
      for (int32_t d = 1; d <= D; ++d) ASSERT_EQ(c.list.Value(t, s, d), before[k++]) << t << " " << s << " " << d;
}

// A dump cut to half its records is refused with the calculation's message, and the
// listing keeps no table.
TEST(PowerList, HalfADumpIsRefused) {
  Calculated c;
  const std::string dump = c.calc.GetDumpPathInUse();
  std::filesystem::resize_file(dump, std::filesystem::file_size(dump) / 2);
  plat::ScopedScriptedMessages msgs;
  EXPECT_FALSE(c.list.GetData());
  EXPECT_FALSE(c.list.HasData());
  EXPECT_EQ(msgs->Texts(), std::vector<std::string>{"Stored run data does not match run files.\n\n"
                                                    "The run will have to be re-calculated."});
  std::filesystem::remove(dump);
  EXPECT_FALSE(c.list.GetData());
  ASSERT_EQ(msgs->Texts().size(), 2u);
  EXPECT_EQ(msgs->Texts()[1].rfind("Unable to open the dump file.\n\n", 0), 0u);
}
