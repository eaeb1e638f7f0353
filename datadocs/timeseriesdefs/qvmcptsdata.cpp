/*
 * Turns a time-series definition into the column layout of the base class and reads a file or
 * stream with it. Each way in calls SetupLayout first, which picks the free or fixed format and
 * notes in m_paramColumns where each parameter was placed. Open then reads the data and uses those
 * columns to add the half-bin offsets, while OpenScan reads with m_nScanOnly raised and adds none.
 * LoadRealWorldRecords goes through the records itself and hands out three columns of each.
 * Failures leave a code in m_nError or show a message box.
 */
#include "datadocs/timeseriesdefs/qvmcptsdata.h"

#include <fstream>

#include "platform/files.h"
#include "platform/messagebox.h"

namespace {
// The wizard's ranges of the values that size the layout; a definition file could hold
// anything.
bool InRanges(const CTSRecordInfo& g) {
  // All limits are inclusive. A NaN sample time fails its comparisons and is refused too.
  return g.NoOfHeaders >= 0 && g.NoOfHeaders <= 100000 && g.LineTitle >= 0 &&
         g.LineTitle <= 100000 && g.NoofRecords >= 1 && g.NoofRecords <= 100 &&
         g.NoOfParameters >= 1 && g.NoOfParameters <= 100 && g.MaximumRecords >= 0 &&
         g.MaximumRecords <= 1000000000 && g.SampleTime >= 0.0f && g.SampleTime <= 10000.0f;
}

// Six date and time fields followed by seven parameters, the last of them in column 7 + 6 = 13.
constexpr int32_t kFixedColumns = 13;
}  // namespace

// Clears the error and the parameter columns first, so an object can be set up again without
// traces of an earlier layout.
bool CQVMcpTSData::SetupLayout(int32_t rows) {
  m_nRowsToStore = rows;
  m_nError = 0;
  m_nAveragingMode = 3;
  m_paramColumns.fill(0);
  bool ok = false;
  if (m_pDef && InRanges(m_pDef->Info)) {
    ok = m_pDef->Info.FixedFormat == 1 ? SetupFixed(rows) : SetupFree(rows);
  } else {
    FreeData();
    m_nError = kErrLayout;
  }
  m_nRowsToStore = rows;
  // A set-up step can fail by its answer or by leaving an error code. If it left no code,
  // kErrLayout is filled in so that the message has an error to describe.
  if (!ok || m_nError != 0) {
    if (m_nError == 0) m_nError = kErrLayout;
    plat::MessageBox("Error setting up data\n\n" + GetErrorText());
    return false;
  }
  return true;
}

bool CQVMcpTSData::SetupFree(int32_t rows) {
  const CTimeSeriesDefinition& d = *m_pDef;
  const CTSRecordInfo& g = d.Info;
  const CTSDateFree& f = d.DateFree;
  if (!SetDefinition(0, f.TimeLocation, g.NoOfHeaders, g.LineTitle, g.NoofRecords,
                     g.NoOfParameters, g.MaximumRecords, 0, g.SampleTime))
    return false;
  m_nFirstYear = f.FirstYear;
  bool ok = true;
  // With 1 the date is in three columns, taken from DatePos[1] to DatePos[3]; with 2 it is one
  // text column at DatePos[0], read by DateDefn. Any other value passes the start date instead of
  // columns. The time below follows the same pattern.
  if (f.DateSpec == 1)
    ok = SetDateColumns(1, f.DatePos[1], f.DatePos[2], f.DatePos[3]);
  else if (f.DateSpec == 2)
    ok = SetDateText(f.DatePos[0], f.DateDefn);
  else
    ok = SetDateColumns(0, f.DateStart[0], f.DateStart[1], f.DateStart[2]);
  if (!ok) return false;
  if (f.TimeSpec == 1)
    ok = SetTimeColumns(1, f.TimePos[1], f.TimePos[2], f.TimePos[3]);
  else if (f.TimeSpec == 2)
    ok = SetTimeText(f.TimePos[0], f.TimeDefn);
  else
    ok = SetTimeColumns(0, f.TimeStart[0], f.TimeStart[1], f.TimeStart[2]);
  if (!ok) return false;
  // The column is noted only after it was accepted, so a parameter that is left out or refused
  // keeps 0, meaning not read.
  auto column = [&](int i) {
    const CTSParameter& p = d.Params[static_cast<size_t>(i)];
    if (!SetFreeColumn(p.Minimum, p.Position, i == kTSDir ? kDirection : kValue, p.Maximum,
                       p.Scale, p.Offset))
      return false;
    m_paramColumns[static_cast<size_t>(i)] = p.Position;
    return true;
  };
  // The reduced set: a limit of 0 with the default flags lays out only wind speed 1 and the
  // direction, while a limit of 100 lays out all seven parameters.
  if (rows <= 0 && m_nAllParameters == 0) {
    if (m_nUseSpeed && !column(kTSVel1)) return false;
    if (m_nUseDirection && !column(kTSDir)) return false;
  } else {
    for (int i = 0; i < kTSParameters; ++i)
      if (!column(i)) return false;
  }
  return m_nError == 0;
}

bool CQVMcpTSData::SetupFixed(int32_t rows) {
  const CTimeSeriesDefinition& d = *m_pDef;
  const CTSRecordInfo& g = d.Info;
  const CTSDateFixed& f = d.DateFixed;
  if (!SetDefinition(1, f.TimeLocation, g.NoOfHeaders, g.LineTitle, g.NoofRecords,
                     kFixedColumns, g.MaximumRecords, 0, g.SampleTime))
    return false;
  m_nFirstYear = f.FirstYear;
  if (!SetFixedDate(f.DateP1[0], f.DateP2[0], f.DateP1[1], f.DateP2[1], f.DateP1[2],
                    f.DateP2[2]) ||
      !SetFixedTime(f.TimeP1[0], f.TimeP2[0], f.TimeP1[1], f.TimeP2[1], f.TimeP1[2],
                    f.TimeP2[2]))
    return false;
  auto column = [&](int i, int32_t at) {
    const CTSParameter& p = d.Params[static_cast<size_t>(i)];
    if (!SetFixedColumn(at, p.Position, p.End, i == kTSDir ? kDirection : kValue, p.Minimum,
                        p.Maximum, p.Scale, p.Offset))
      return false;
    m_paramColumns[static_cast<size_t>(i)] = at;
    return true;
  };
  // The direction's column depends on the set: 8 in the reduced one, but 7 + kTSDir when all
  // parameters are laid out. Later code must therefore look it up in m_paramColumns.
  if (rows <= 0 && m_nAllParameters == 0) {
    if (m_nUseSpeed && !column(kTSVel1, 7)) return false;
    if (m_nUseDirection && !column(kTSDir, 8)) return false;
  } else {
    for (int i = 0; i < kTSParameters; ++i)
      if (!column(i, 7 + i)) return false;
  }
  return m_nError == 0;
}

// Moves values by half a bin where the definition's representation is 1: direction units of 30 add
// 15. Columns at 0 were not laid out and are skipped, as wind speed 2 is in the reduced set.
void CQVMcpTSData::ApplyRepresentation() {
  if (!m_pDef) return;
  const CTSOther& o = m_pDef->Other;
  if (o.VelRepresentation == 1) {
    for (int i : {kTSVel1, kTSVel2}) {
      const int32_t c = m_paramColumns[static_cast<size_t>(i)];
      if (c > 0) AddOffset(o.VelRepUnits / 2.0f, c);
    }
  }
  if (o.DirRepresentation == 1) {
    const int32_t c = m_paramColumns[kTSDir];
    if (c > 0) AddOffset(o.DirRepUnits / 2.0f, c);
  }
}

// Passes success through silently and reports a failure, so callers can return its answer
// directly.
bool CQVMcpTSData::Finish(bool read, const std::string& name) {
  if (read) return true;
  plat::MessageBox("Error opening file :\n\n" + name + "\n\n" + GetErrorText());
  return false;
}

bool CQVMcpTSData::Open(const std::string& fileName, int32_t limit) {
  if (!SetupLayout(limit)) return false;
  m_nScanOnly = 0;
  if (!Finish(ReadData(fileName), fileName)) return false;
  ApplyRepresentation();
  return true;
}

// The name serves only for the error message; the data comes from the stream.
bool CQVMcpTSData::Open(std::istream& in, const std::string& name, int32_t limit) {
  if (!SetupLayout(limit)) return false;
  m_nScanOnly = 0;
  if (!Finish(ReadStream(in), name)) return false;
  ApplyRepresentation();
  return true;
}

// The limit of 100 is positive, so all seven parameters are laid out. The answer is held in a
// variable so that m_nScanOnly is lowered again after a failed read too.
bool CQVMcpTSData::OpenScan(const std::string& fileName) {
  if (!SetupLayout(100)) return false;
  m_nScanOnly = 1;
  const bool ok = Finish(ReadData(fileName), fileName);
  m_nScanOnly = 0;
  return ok;
}

bool CQVMcpTSData::OpenScan(std::istream& in, const std::string& name) {
  if (!SetupLayout(100)) return false;
  m_nScanOnly = 1;
  const bool ok = Finish(ReadStream(in), name);
  m_nScanOnly = 0;
  return ok;
}

int32_t CQVMcpTSData::LoadRealWorldRecords(const std::string& fileName, int32_t count,
                                           int32_t c1, int32_t c2, int32_t c3,
                                           std::vector<std::array<float, 3>>* out) {
  // Asks for all parameters, because a count of 0 would otherwise select the reduced set. The
  // flags keep these values after the call.
  m_nUseSpeed = m_nUseDirection = 0;
  m_nAllParameters = 1;
  if (!SetupLayout(count)) return 0;
  // The probe supplies the cause of a failed open and the actual path; the reading itself needs a
  // standard stream, opened on that path afterwards. A failure here shows no message: the caller
  // gets 0 and finds the cause in m_nError.
  plat::File probe;
  if (!probe.Open(fileName, plat::OpenMode::Read)) {
    m_nError = probe.Cause() == plat::CauseNone ? plat::CauseGeneric : probe.Cause();
    return 0;
  }
  const std::string actual = probe.Path();
  probe.Close();
  std::ifstream in(actual, std::ios::binary);
  if (!in) {
    m_nError = plat::CauseGeneric;
    return 0;
  }
  return ReadRealWorld(in, count, c1, c2, c3, out);
}

int32_t CQVMcpTSData::LoadRealWorldRecords(std::istream& in, int32_t count, int32_t c1,
                                           int32_t c2, int32_t c3,
                                           std::vector<std::array<float, 3>>* out) {
  m_nUseSpeed = m_nUseDirection = 0;
  m_nAllParameters = 1;
  if (!SetupLayout(count)) return 0;
  return ReadRealWorld(in, count, c1, c2, c3, out);
}

int32_t CQVMcpTSData::ReadRealWorld(std::istream& in, int32_t count, int32_t c1, int32_t c2,
                                    int32_t c3, std::vector<std::array<float, 3>>* out) {
  if (!ReadHeaderLines(in)) return 0;
  // Columns count from 1. One outside the layout gives 0, such as column 14 of 13.
  auto value = [&](int32_t c) {
    return c >= 1 && c <= m_nColumns ? m_current[static_cast<size_t>(c)] : 0.0f;
  };
  // One element more than there are columns, since slot numbers start at 1.
  std::vector<int32_t> flags(static_cast<size_t>(m_nColumns) + 1, 0);
  std::string record;
  int32_t i = 0;
  // A count of 0 sets no limit, while a negative one reads nothing.
  for (; count == 0 || i < count; ++i) {
    if (!ReadRecord(in, record)) break;
    ParseRecord(record, flags);
    // Without an output vector the records are still read and counted.
    if (out) out->push_back({value(c1), value(c2), value(c3)});
  }
  // If the file ends early this is the number actually read: 3 for a count of 5 and three records.
  return i;
}
