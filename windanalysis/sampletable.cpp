/*
 * Makes the sample's frequency table by binning the mast series in a raw rose and printing the
 * hours as text. SampleTableText does the binning and WriteSampleTable stores its text, then saves
 * the definition from SampleTableDefinition beside it. The row layout and that definition describe
 * each other, so a change to one needs the same change in the other.
 */
#include "windanalysis/sampletable.h"

#include "datadocs/timeseries/tabledefinition.h"
#include "datadocs/timeseries/tablefreqdistcfg.h"
#include "datadocs/timeseriesdefs/qvmcptsdata.h"
#include "datadocs/timeseriesdefs/samplemast.h"
#include "datadocs/timeseriesdefs/tsdefinition.h"
#include "windanalysis/rawwinddata.h"

#include "platform/files.h"
#include "platform/paths.h"

#include <cmath>
#include <cstdio>
#include <sstream>

namespace {

constexpr int32_t kBins = 30, kSectors = 12;

}  // namespace

CTableDefinition SampleTableDefinition() {
  CTableDefinition d;
  d.General.NoOfHeaders = 1;
  d.General.LineTitle = 1;
  d.General.NoOfParameters = kSectors;
  // Value 1 of a row is the bin's speed, so the hours begin at value 2.
  d.Format.FirstPar = 2;
  return d;
}

std::string SampleTableText() {
  const CTimeSeriesDefinition def = SampleMastDefinition();
  CQVMcpTSData series(&def);
  series.m_nUseSpeed = series.m_nUseDirection = 0;
  series.m_nAllParameters = 1;
  if (!series.SetupLayout(0)) return {};
  CRawWindData raw;
  raw.m_pReader = &series;
  if (!raw.SetUpRose("SMP", "", 8760, 1, 0, 0.1f, 0, kBins, 1, 0, kSectors, -15)) return {};
  const auto& c = series.m_paramColumns;
  // Only the speed at 60 m with its deviation and the direction: the table is of one height.
  raw.SetColumns(0, series.m_nColumns, c[kTSVel1], 0, c[kTSStDev1], 0, c[kTSDir], 0, 0);
  // The rose starts with a sample time of 60; the series' own has to replace it before the records
  // are read.
  raw.m_fSampleTime = def.Info.SampleTime;
  std::istringstream in(SampleMastSeriesText());
  if (raw.ReadSiteStream(in) != 0 || raw.m_nPlacedV1 < 1) return {};
  std::string t = "Sample mast, hours by speed at 60 m and direction, 2001\r\n";
  char cell[32];
  for (int32_t b = 0; b < kBins; ++b) {
    std::snprintf(cell, sizeof cell, "%4d", static_cast<int>(b));
    t += cell;
    for (int32_t s = 0; s < kSectors; ++s) {
      // Cells run sector by sector within a bin: bin 2, sector 3 is cell 2 x 12 + 3 = 27.
      const float hours = raw.m_v1Hours[static_cast<size_t>(b) * kSectors + static_cast<size_t>(s)];
      // Each cell is rounded by itself to whole hours, halves away from zero, so the printed cells
      // can add up to a little more or less than the measured total.
      std::snprintf(cell, sizeof cell, " %5ld", std::lround(hours));
      t += cell;
    }
    t += "\r\n";
  }
  return t;
}

bool WriteSampleTable(const std::string& folder) {
  const std::string text = SampleTableText();
  if (text.empty()) return false;
  const std::string wind = plat::JoinPath(folder, "Sample/WindData");
  plat::CreateFolders(wind);
  plat::AtomicWriter out;
  if (!out.Begin(plat::JoinPath(wind, "SMPTABLE.TXT"))) return false;
  // The table is committed before the definition is saved: when that save fails, the result is
  // false but the table stays.
  if (std::fwrite(text.data(), 1, text.size(), out.Stream()) != text.size() || !out.Commit())
    return false;
  CTableSheetData sheet;
  sheet.Definition = SampleTableDefinition();
  CTableFreqDistCfg cfg(&sheet);
  cfg.m_header.Title = "Sample mast frequency table, 2001";
  cfg.m_header.Author = "Quorvane sample";
  cfg.m_header.Access = 1;
  cfg.m_nOutputFormat = 5;
  return cfg.OnSaveDocument(plat::JoinPath(wind, "SMPTABLE.TFW"));
}
