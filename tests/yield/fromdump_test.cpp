/*
 * Calculates one site with one thread and then with the thread count 0, and compares the two dumps
 * byte for byte apart from the date stamp. The dump is then read back by a fresh calculator, first
 * as written and then rewritten in place in the earlier layout. The calculator of the last run
 * supplies the reference energies throughout.
 */
#include "designer/yield/qvyieldcalc.h"
#include "tests/designer/yield/yieldfixture.h"

#include <cstring>
#include <filesystem>

using yieldtest::Site;

namespace {

// Sixty turbines on a 12-sector rose in three steps per sector, writing the run's dump.
void SixtyTurbines(Site& s) {
  s.Grid(10, 6, 320);
  ASSERT_TRUE(s.LoadTypes());
  ASSERT_TRUE(s.rose.CreateFromParameters(2, 2, 8766, 12, 0.1f, 1, 0, 8, 8.5f, 2.1f));
  s.rose.ReferenceHeight = 80;
  // 12 sectors of 3 steps make the 36 steps used below.
  s.settings.StepsPerSector = 3;
  s.settings.LastWindSpeed = 26;
  std::filesystem::create_directories(s.dir / "Dump");
}

std::string DumpBytes(const std::string& path) {
  std::string b = qvtest::ReadAll(path);
  // Blanked because two runs may differ here. The length check keeps replace() from throwing on a
  // short or empty file.
  if (b.size() >= 116) b.replace(96, 20, 20, ' ');  // the date stamp
  return b;
}

// The same records in the earlier layout: the frequency record once per step, then five
// records per turbine.
void RewriteAsFormat3(const std::string& path, uint32_t T, uint32_t S) {
  CDAFile in;
  ASSERT_TRUE(in.OpenFile(path, CDAFile::modeRead));
  const uint32_t length = in.GetRecordLength();
  std::vector<uint8_t> header(128), rec(length);
  in.ReadHeaderBlock(header.data());
  std::vector<std::vector<uint8_t>> all(size_t(in.GetRecordCount()), std::vector<uint8_t>(length));
  // Records count from 1, the vector from 0. Everything is read before the same path is created
  // anew.
  for (uint32_t r = 0; r < in.GetRecordCount(); ++r) in.ReadRecord(r + 1, all[r].data());
  in.CloseFile();
  CDAFile out;
  // For 60 turbines and 36 steps: 36 * 301 = 10836 records instead of 12960.
  const uint32_t count = S * (5 * T + 1);
  ASSERT_TRUE(out.CreateFile(path, 128, length, count));
  std::memcpy(header.data(), "IIDAYD01YDU1", 12);
  // The count is stored lowest byte first.
  for (int i = 0; i < 4; ++i) header[124 + i] = uint8_t(count >> (8 * i));
  ASSERT_TRUE(out.WriteHeaderBlock(header.data()));
  for (uint32_t s = 0; s < S; ++s) {
    const uint32_t first = s * (5 * T + 1) + 1;
    // The first turbine's frequency record stands for the whole step: for s = 1, all[360] becomes
    // record 302.
    ASSERT_TRUE(out.WriteRecord(first, all[s * T * 6].data()));
    for (uint32_t t = 0; t < T; ++t)
      for (uint32_t k = 2; k <= 6; ++k)
        ASSERT_TRUE(out.WriteRecord(first + t * 5 + (k - 1), all[s * T * 6 + t * 6 + (k - 1)].data()));
  }
  ASSERT_TRUE(out.CloseFile());
}

}  // namespace

// One core and every core write the same dump; the results read back from it, in either
// layout, are the calculated ones.
TEST(YieldFromDump, AllCoresOneDumpAndItsResults) {
  Site s;
  SixtyTurbines(s);
  plat::ScopedScriptedMessages msgs;
  const std::string dump = s.dir / "Dump/RUN1.YDU";
  std::string bytes[2];
  CQVYieldCalc calc;
  for (unsigned threads : {1u, 0u}) {
    calc.m_nThreads = threads;
    calc.m_nWriteDump = 1;
    s.Give(calc);
    ASSERT_TRUE(calc.InitRun(true, true, true));
    ASSERT_TRUE(calc.Calculate());
    bytes[threads == 0] = DumpBytes(dump);
  }
  // Header, then turbines, records, steps, speeds and bytes per float: 1347968 bytes.
  EXPECT_EQ(bytes[0].size(), 128u + 60u * 6 * 36 * 26 * 4);
  // EXPECT_TRUE keeps a failure from printing both dumps.
  EXPECT_TRUE(bytes[0] == bytes[1]);

  // Format 4 has to come first, since the rewrite replaces the file.
  for (int format : {4, 3}) {
    if (format == 3) RewriteAsFormat3(dump, 60, 36);
    CQVYieldCalc back;
    back.m_nUseDump = 1;
    s.Give(back);
    ASSERT_TRUE(back.InitRun(true, true, true));
    EXPECT_EQ(back.m_nDump, format);
    ASSERT_TRUE(back.CalcFromDump());
    const double rel = 1e-6;
    EXPECT_NEAR(back.GetTotalEnergy(), calc.GetTotalEnergy(), rel * calc.GetTotalEnergy());
    EXPECT_NEAR(back.GetTotalNoWakeEnergy(), calc.GetTotalNoWakeEnergy(), rel * calc.GetTotalNoWakeEnergy());
    for (int32_t k = 1; k <= 12; ++k)
      EXPECT_NEAR(back.GetSectorEnergy(k), calc.GetSectorEnergy(k), rel * calc.GetSectorEnergy(k));
    for (int32_t n = 1; n <= 60; ++n)
      EXPECT_NEAR(back.GetTurbineEnergy(n), calc.GetTurbineEnergy(n), rel * calc.GetTurbineEnergy(n));
    for (int32_t h = 1; h <= 36; ++h) {
      EXPECT_NEAR(back.GetStepEnergy(h), calc.GetStepEnergy(h), rel * calc.GetStepEnergy(h));
      EXPECT_DOUBLE_EQ(back.GetStepDirection(h), calc.GetStepDirection(h));
    }
    EXPECT_FALSE(back.GetDumpFile().IsOpen());
  }
  EXPECT_TRUE(msgs->Texts().empty()) << ::testing::PrintToString(msgs->Texts());
}
