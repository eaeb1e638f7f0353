// The sample's frequency table: the bundled table and definition are what the code writes,
// and the table converted to a rose through its definition is the rose the raw wind data
// accumulates from the mast series (the same hours, two paths).
#include "windanalysis/sampletable.h"

#include "datadocs/timeseries/mcptabledata.h"
#include "datadocs/timeseries/tabledefinition.h"
#include "datadocs/timeseries/tablefreqdistcfg.h"
#include "datadocs/timeseries/tablerose.h"
#include "datadocs/settings/qvrosedata.h"
#include "datadocs/timeseriesdefs/qvmcptsdata.h"
#include "datadocs/timeseriesdefs/samplemast.h"
#include "datadocs/timeseriesdefs/tsdefinition.h"
#include "windanalysis/rawwinddata.h"

#include "platform/messagebox.h"
#include "tests/support/samplecopy.h"
#include "tests/support/testpaths.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The bundled samples are read in place here, not copied, so whatever a test writes has to go to a
// temporary folder.
const std::string kWind = std::string(QV_SAMPLES_DIR) + "/Sample/WindData";

TEST(SampleTable, TheBundledTableAndDefinitionAreWhatTheCodeWrites) {
  plat::ScopedScriptedMessages messages;
  // One writer makes both files, so it is run once for each file compared.
  qvtest::ExpectWriterMakesBundledFile(WriteSampleTable, "Sample/WindData/SMPTABLE.TXT");
  qvtest::ExpectWriterMakesBundledFile(WriteSampleTable, "Sample/WindData/SMPTABLE.TFW");
  EXPECT_TRUE(messages->Texts().empty());
}

TEST(SampleTable, ConvertedWithItsDefinitionItIsTheRoseOfTheMastSeries) {
  plat::ScopedScriptedMessages messages;
  qvtest::TempDir dir;
  CTableSheetData sheet;
  CTableFreqDistCfg cfg(&sheet);
  // Opening the definition file fills sheet.Definition through the pointer given to cfg, so it has
  // to come before the conversion, which reads the table by that definition.
  ASSERT_TRUE(cfg.OnOpenDocument(kWind + "/SMPTABLE.TFW"));
  const CTableDefinition expected = SampleTableDefinition();
  EXPECT_EQ(sheet.Definition.General.NoOfParameters, expected.General.NoOfParameters);
  EXPECT_EQ(sheet.Definition.Format.FirstPar, expected.Format.FirstPar);
  sheet.TableFile = kWind + "/SMPTABLE.TXT";
  CTableRoseSettings settings;
  settings.OutputFile = dir / "SMPTABLE.QVR";
  settings.AnemometerHeight = 60;
  std::string summary;
  ASSERT_TRUE(ConvertTableToRose(sheet, settings, &summary)) << summary;
  CQVRoseData saved(nullptr);
  ASSERT_TRUE(saved.OnOpenDocument(settings.OutputFile));
  // The same rose before the file's rounding.
  CQVMcpTableData read(&sheet.Definition);
  ASSERT_TRUE(read.Open(sheet.TableFile, 0));
  CQVRoseData table(nullptr);
  // Built a second time in memory, so that it can be held to a tighter tolerance than the rose
  // read back from disk.
  ASSERT_TRUE(BuildTableRose(sheet.Definition, read, settings, table, &summary)) << summary;

  // The raw wind data's own rose of the series at 60 m, scaled to the same year.
  const CTimeSeriesDefinition def = SampleMastDefinition();
  CQVMcpTSData series(&def);
  series.m_nUseSpeed = series.m_nUseDirection = 0;
  series.m_nAllParameters = 1;
  // The speed and direction choices above go in before the layout is set up, and the column
  // numbers passed to SetColumns are read from the series after it.
  ASSERT_TRUE(series.SetupLayout(0));
  CRawWindData raw;
  raw.m_pReader = &series;
  // Twelve sectors are 30 degrees wide, so a start of -15 centres the first on north and the
  // seventh begins at -15 + 6 * 30 = 165.
  ASSERT_TRUE(raw.SetUpRose("SMP", "", 8760, 1, 0, 0.1f, 0, 30, 1, 0, 12, -15));
  const auto& c = series.m_paramColumns;
  raw.SetColumns(0, series.m_nColumns, c[kTSVel1], 0, c[kTSStDev1], 0, c[kTSDir], 0, 0);
  ASSERT_EQ(raw.ReadSiteFile(kWind + "/SMPMAST.TXT"), 0);
  // One record for each hour of a 365-day year: 365 * 24 = 8760.
  EXPECT_EQ(raw.m_nRead, 8760);

  // These two stop the test on a mismatch, because the loops below index the arrays with 12 and 30
  // fixed.
  ASSERT_EQ(table.NoOfSectors, 12);
  ASSERT_EQ(table.NoOfWindSpeeds, 30);
  double hours = 0;
  for (int32_t s = 0; s < 12; ++s) {
    const size_t sk = static_cast<size_t>(s);
    EXPECT_NEAR(table.m_sectorStart[sk], raw.m_sectorStart[sk], 1e-4) << s;
    EXPECT_NEAR(table.m_frequency[sk], raw.m_frequency[sk], 1e-6) << s;
    // Ten times looser than the check above, to allow for the rounding in the saved file.
    EXPECT_NEAR(saved.m_frequency[sk], raw.m_frequency[sk], 1e-5) << s;
    for (int32_t b = 0; b < 30; ++b) {
      // The hours lie in one flat array, sector by sector, and each rose is indexed by its own
      // number of speeds. With 30 speeds, sector 2 and bin 5, both counted from 0, give 2 * 30 + 5
      // = 65.
      const size_t t = sk * static_cast<size_t>(table.NoOfWindSpeeds) + static_cast<size_t>(b);
      const size_t r = sk * static_cast<size_t>(raw.NoOfWindSpeeds) + static_cast<size_t>(b);
      EXPECT_NEAR(table.m_table[t], raw.m_table[r], 1e-3) << s << " " << b;
      hours += table.m_table[t];
    }
  }
  // Tighter than the cell checks together: 360 cells each off by 0.001 could drift by 0.36 hours.
  EXPECT_NEAR(hours, 8760, 0.05);
  EXPECT_TRUE(messages->Texts().empty());
}

}  // namespace
