/*
 * Edits a wind rose on a grid of cells whose layout depends on the kind of data: Rayleigh, Weibull
 * or frequency table. On opening, the kind is settled, the cells are built and the document's
 * values are filled in. An edit to a cell that feeds the calculation, or a press of the button,
 * runs RecalcVel, which rewrites the derived cells but not the document. CheckSheet reads the
 * sheet into temporaries and replaces the document's contents only after the last check has
 * passed. These steps find the sector cells through SectorCell, while the labels repeat its
 * positions by hand, so both must change together. Turbulence and frequency are percentages on the
 * sheet and fractions in the document.
 */
#include "mapview/ui/windedit/qvroseedit.h"

#include "datadocs/settings/qvrosedata.h"
#include "foundation/files/textutil.h"
#include "foundation/weibull.h"
#include "mapview/ui/windedit/qvroseprint.h"
#include "mapview/ui/windedit/qvroseprintsectdlg.h"
#include "mapview/ui/windedit/windsheetcalc.h"
#include "platform/messagebox.h"

#include <QDialog>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace qvdlg {

namespace {

constexpr int kLastSectorCol = 3 + qvwind::kMaxSheetSectors;  // AM
// Row 32 carries the headings, so wind speed j stands in row 33 + j; 100 speeds end at row 132.
constexpr int kFirstSpeedRow = 33;

const CQVWindSheetDlg::Ids kRoseIds = {3842, 3841, 3843, 3844, 3845, 3846};

}  // namespace

CQVRoseEdit::CQVRoseEdit(CQVRoseData* data, const std::string& fileName, plat::Document* owner,
                         QWidget* parent)
    : CQVWindSheetDlg(data, fileName, owner, parent, "Wind Rose Data", kRoseIds, "") {
  SetHelpId(384);
  // The name must match the one given to SetButton in BuildSheet, or the button does nothing.
  // Button and edits share one path: both arrive in OnSheetEvent as event 4.
  m_sheet.SetObjectHook([this](const std::string& name) {
    if (name == "RECALCVEL") OnSheetEvent(1, 4);
  });
  m_sheet.SetChangeHook([this](int row, int col) {
    if (IsRecalcInput(row, col)) OnSheetEvent(1, 4);
  });
}

// Maps quantity q and zero-based sector s to a cell. q runs 0 start, 1 turbulence, 2 exponent or
// Z0, 3 frequency, 4 mean, 5 scale, 6 shape. Rayleigh has one row per sector, the other kinds one
// column per sector: the frequency of the third sector (q = 3, s = 2) is at row 29, column 6 for
// Rayleigh and at row 27, column 6 otherwise.
void CQVRoseEdit::SectorCell(int q, int s, int& row, int& col) const {
  if (m_nKind == qvwind::kRayleigh) {
    row = 27 + s;
    col = 3 + q;
  } else {
    row = 24 + q;
    col = 4 + s;
  }
}

bool CQVRoseEdit::OnInitDialog() {
  // The kind comes from the document on opening and fixes the layout. Picking another distType
  // later changes the calculation and the stored type, but not where the cells are.
  m_nKind = qvwind::SheetKind(*m_pData);
  if (m_nKind == qvwind::kWindSteps) {
    plat::MessageBox("Steps not editable through rose dialog");
    // No sheet is built on this path, so the flag has to keep recalculation and checking away from
    // cells that do not exist.
    m_bRefused = true;
    return plat::Dialog::OnInitDialog();
  }
  BuildSheet();
  m_sheet.SetPrintTitle(m_strFileName);
  if (!m_pData->IsEmpty()) FillSheet();
  return plat::Dialog::OnInitDialog();
}

void CQVRoseEdit::OnOK() {
  // A refused document has nothing to store, so OK closes the dialog as Cancel does.
  if (m_bRefused) {
    EndDialog(plat::IdCancel);
    return;
  }
  plat::Dialog::OnOK();
}

void CQVRoseEdit::BuildSheet() {
  const bool rayleigh = m_nKind == qvwind::kRayleigh;
  const bool table = m_nKind == qvwind::kFrequencyTable;
  // The row count follows the kind: 33 + 100 - 1 = 132 for a table, 26 + 36 = 62 for Rayleigh with
  // its sectors downwards, 32 for Weibull. Rayleigh needs few columns; the others run out to the
  // last sector's column.
  FinishLayout(table      ? kFirstSpeedRow + qvwind::kMaxSheetSpeeds - 1
               : rayleigh ? 26 + qvwind::kMaxSheetSectors
                          : 32,
               rayleigh ? 11 : kLastSectorCol);
  BuildHeading("WIND ROSE DATA", 9);

  Label(11, 2, "Wind Rose Specification", true);
  if (table) {
    Label(13, 2, "Bin position");
    // The order of the list entries carries meaning: the stored code is the entry's index plus 1,
    // so "Centre of bin" is 1 and "End of bin" is 3. The distribution and profile lists work the
    // same way, and reordering any of them would change what existing documents show.
    m_sheet.SetListCell("binType", 13, 4, "Centre of bin;Start of bin;End of bin");
    m_sheet.SetSpan(13, 4, 1, 2);
  } else {
    Label(13, 2, "Distribution type");
    m_sheet.SetListCell("distType", 13, 4, "Rayleigh;Weibull");
    m_sheet.SetSpan(13, 4, 1, 2);
  }
  Label(14, 2, "Profile type");
  m_sheet.SetListCell("profType", 14, 4, "Uniform;Logarithmic;Exponential");
  m_sheet.SetSpan(14, 4, 1, 2);
  Label(15, 2, "Hours in year");
  m_sheet.SetListCell("hoursInYear", 15, 4, "8760;8766");
  m_sheet.SetSpan(15, 4, 1, 2);
  Label(17, 2, "Reference height (m)");
  Entry(17, 4);
  Label(18, 2, "Number of sectors");
  Entry(18, 4);
  if (table) {
    Label(19, 2, "Number of wind speeds");
    Entry(19, 4);
    Label(15, 6, "Weibull fit censor wind speed (m/s)");
    m_sheet.SetSpan(15, 6, 1, 5);
    Entry(15, 11);
    Label(19, 6, "Overall mean wind speed (m/s)");
    m_sheet.SetSpan(19, 6, 1, 5);
    m_sheet.SetButton("RECALCVEL", 17, 6, "Re-calculate mean wind speeds");
    m_sheet.SetSpan(17, 6, 1, 5);
  } else {
    // The overall mean goes in this column, one place further right for Weibull. FillSheet and
    // RecalcVel write to the same 9 or 10 as plain numbers, so all three places must agree.
    const int valueCol = rayleigh ? 9 : 10;
    Label(15, 6, "Overall mean wind speed (m/s)");
    m_sheet.SetSpan(15, 6, 1, valueCol - 6);
    m_sheet.SetButton("RECALCVEL", 17, 6, "Re-calculate mean wind speed");
    m_sheet.SetSpan(17, 6, 1, 4);
  }

  Label(21, 2, "Sector Data", true);
  Label(22, 2, "Enter sector angles in degrees (from grid north)");
  m_sheet.SetSpan(22, 2, 1, 6);
  static const char* const kNames[7] = {"Start", "Turbulence", "Exponent", "Frequency",
                                        "Mean",  "Weibull",    "Weibull"};
  static const char* const kUnits[7] = {"(deg)", "(%)",   "or Z0 (m)", "(%)",
                                        "(m/s)", "scale", "shape"};
  static const char* const kRowLabels[7] = {
      "Sector start (deg)",    "Turbulence (%)",      "Exponent or Z0 (m)", "Frequency (%)",
      "Mean wind speed (m/s)", "Weibull scale (m/s)", "Weibull shape"};
  if (rayleigh) {
    Label(25, 2, "Sector", true);
    for (int q = 0; q < 7; ++q) {
      Label(25, 3 + q, kNames[q], true);
      Label(26, 3 + q, kUnits[q], true);
    }
  } else {
    Label(23, 2, "Sector", true);
    // These labels stand in rows 24 to 30, the rows SectorCell gives for q = 0 to 6 in this
    // layout.
    for (int q = 0; q < 7; ++q) Label(24 + q, 2, kRowLabels[q]);
  }
  for (int s = 0; s < qvwind::kMaxSheetSectors; ++s) {
    if (rayleigh)
      Label(27 + s, 2, std::to_string(s + 1));
    else
      Label(23, 4 + s, std::to_string(s + 1), true);
    for (int q = 0; q < 7; ++q) {
      // The table's mean, scale and shape are worked out from its hours.
      if (table && q >= 4) continue;
      int row, col;
      SectorCell(q, s, row, col);
      Entry(row, col);
    }
  }
  if (table) {
    Label(31, 2, "Annual hours", true);
    Label(32, 3, "Speed", true);
    for (int s = 0; s < qvwind::kMaxSheetSectors; ++s)
      Label(32, 4 + s, std::to_string(s + 1), true);
    // Column 3 takes the wind speed of the row, and columns 4 onwards the hours of each sector at
    // that speed.
    for (int j = 0; j < qvwind::kMaxSheetSpeeds; ++j)
      for (int c = 3; c <= kLastSectorCol; ++c) Entry(kFirstSpeedRow + j, c);
  }
}

void CQVRoseEdit::FillSheet() {
  const CQVRoseData& d = *m_pData;
  // The sheet holds 36 sectors: say so, rather than lose the others unseen on OK.
  const int32_t n = FillCommonCells(qvwind::kMaxSheetSectors,
                                    "The number of sectors is greater than 36\n"
                                    "and only the first 36 are shown and stored on OK");
  // Anything other than 8766 is shown as 8760, and is stored as 8760 on OK.
  SetListEntry("hoursInYear", d.HoursInYear == 8766 ? 1 : 0, 2);
  if (m_nKind == qvwind::kFrequencyTable)
    SetListEntry("binType", d.BinPosition - 1, 3);
  else
    SetListEntry("distType", d.DistributionType - 1, 2);

  double overall = 0;
  for (int s = 0; s < n; ++s) {
    const size_t k = static_cast<size_t>(s);
    // One cell serves both quantities: profile type 2, logarithmic, shows the roughness length,
    // and the other types show the exponent. CheckSheet splits them again by the same test.
    const double profile =
        d.ProfileType == 2 ? qvwind::ValueAt(d.m_z0, k) : qvwind::ValueAt(d.m_exponent, k);
    // Turbulence and frequency are scaled up for display: a stored 0.12 appears as 12, and
    // CheckSheet divides by 100 on the way back.
    const double values[7] = {qvwind::ValueAt(d.m_sectorStart, k),
                              qvwind::ValueAt(d.m_turbulence, k) * 100.0,
                              profile,
                              qvwind::ValueAt(d.m_frequency, k) * 100.0,
                              qvwind::ValueAt(d.m_meanSpeed, k),
                              qvwind::ValueAt(d.m_weibullScale, k),
                              qvwind::ValueAt(d.m_weibullShape, k)};
    for (int q = 0; q < 7; ++q) {
      int row, col;
      SectorCell(q, s, row, col);
      m_sheet.SetNumber(row, col, values[q]);
    }
    // The mean is weighted by the fractional frequency: 6 m/s at 0.25 and 8 m/s at 0.75 give 1.5 +
    // 6 = 7.5 m/s. Sectors beyond those shown do not count.
    overall += double(qvwind::ValueAt(d.m_meanSpeed, k)) * qvwind::ValueAt(d.m_frequency, k);
  }
  if (m_nKind == qvwind::kRayleigh)
    m_sheet.SetNumber(15, 9, overall);
  else if (m_nKind == qvwind::kWeibull)
    m_sheet.SetNumber(15, 10, overall);
  else {
    m_sheet.SetNumber(19, 11, overall);
    int32_t m = std::max(0, d.NoOfWindSpeeds);
    if (m > qvwind::kMaxSheetSpeeds) {
      plat::MessageBox(
          "The number of wind speeds is greater than 100\n"
          "and is therefore being truncated to 100");
      m = qvwind::kMaxSheetSpeeds;
    }
    m_sheet.SetNumber(19, 4, m);
    m_sheet.SetNumber(15, 11, d.CensorSpeed);
    for (int j = 0; j < m; ++j) {
      m_sheet.SetNumber(kFirstSpeedRow + j, 3, qvwind::ValueAt(d.m_binSpeed, j));
      for (int s = 0; s < n; ++s) {
        // The hours table keeps every wind speed of the document, shown or not.
        const size_t at = static_cast<size_t>(s) * static_cast<size_t>(d.NoOfWindSpeeds) + j;
        m_sheet.SetNumber(kFirstSpeedRow + j, 4 + s, qvwind::ValueAt(d.m_table, at));
      }
    }
  }
  m_sheet.SetActiveCell(7, 3);
  m_sheet.ShowActiveCell();
}

// Tells which edits make the derived cells out of date. Sector starts, turbulence and exponents
// are left out because RecalcVel does not read them. Cells past the current sector count still
// match, since the limits come from the size of the sheet.
bool CQVRoseEdit::IsRecalcInput(int row, int col) const {
  if (m_bRefused) return false;
  if (row == 18 && col == 4) return true;
  if (m_nKind != qvwind::kFrequencyTable) {
    if (row == 13 && col == 4) return true;  // distType
    for (int q = 3; q <= 6; ++q) {
      // The cells of the first and last sector are the two ends of a strip, which is a column for
      // Rayleigh and a row for Weibull, so one range test serves both layouts.
      int r0, c0, r1, c1;
      SectorCell(q, 0, r0, c0);
      SectorCell(q, qvwind::kMaxSheetSectors - 1, r1, c1);
      if (row >= r0 && row <= r1 && col >= c0 && col <= c1) return true;
    }
    return false;
  }
  // The hours in the year matter for a table only, where the summed hours are divided by them.
  if ((row == 13 || row == 15) && col == 4) return true;  // binType, hoursInYear
  if ((row == 19 && col == 4) || (row == 15 && col == 11)) return true;
  // Row 27 is the frequency row, 24 + 3 in SectorCell's terms.
  if (row == 27 && col >= 4 && col <= kLastSectorCol) return true;
  return row >= kFirstSpeedRow && row < kFirstSpeedRow + qvwind::kMaxSheetSpeeds && col >= 3 &&
         col <= kLastSectorCol;
}

void CQVRoseEdit::OnSheetEvent(int32_t, int32_t event) {
  if (event == 4 && !m_bRefused) RecalcVel();
}

// Works out the derived cells from what is on the sheet now. A bad sector count, speed count or
// censor speed gives a message and false before anything is written, so the earlier results stay
// in view. CheckSheet does not rely on this having run for a table, as it computes the sectors
// again itself.
bool CQVRoseEdit::RecalcVel() {
  // Messages only: this runs while the user's edit is being stored, so the active cell
  // stays where the user is.
  auto say = [](const std::string& text) {
    plat::MessageBox(text);
    return false;
  };
  int32_t n = 0;
  if (!qvwind::CountFromCell(CellNumber(18, 4), qvwind::kMaxSheetSectors, n))
    return say(qvwind::BetweenText(1, qvwind::kMaxSheetSectors));
  // Negative values are reported and taken as 0.
  auto value = [&](int q, int s) {
    int row, col;
    SectorCell(q, s, row, col);
    double v = CellNumber(row, col);
    if (v < 0) {
      say(qvwind::NotLessThanText(0));
      v = 0;
    }
    return v;
  };
  auto put = [&](int q, int s, double v) {
    int row, col;
    SectorCell(q, s, row, col);
    m_sheet.SetNumber(row, col, v);
  };

  if (m_nKind != qvwind::kFrequencyTable) {
    const bool rayleigh = ListEntry("distType") == 0;
    double overall = 0;
    for (int s = 0; s < n; ++s) {
      const double frequency = value(3, s);
      double mean = value(4, s), scale = value(5, s), shape = value(6, s);
      if (rayleigh) {
        // Rayleigh is the Weibull distribution with shape 2, whose mean is scale × gamma(1.5),
        // about 0.8862. The mean therefore leads here and the scale follows: a mean of 8 m/s gives
        // a scale of about 9.03. For Weibull it is the other way round, with scale and shape
        // leading and the mean following.
        shape = 2;
        scale = mean / GammaFunction(1.5);
      } else {
        double factor = 0;
        // A shape too small for the gamma function keeps the sector's mean.
        if (qvwind::WeibullMeanFactor(shape, factor)) mean = factor * scale;
      }
      put(4, s, mean);
      put(5, s, scale);
      put(6, s, shape);
      overall += mean * frequency / 100.0;
    }
    m_sheet.SetNumber(15, m_nKind == qvwind::kRayleigh ? 9 : 10, overall);
    return true;
  }

  int32_t m = 0;
  if (!qvwind::CountFromCell(CellNumber(19, 4), qvwind::kMaxSheetSpeeds, m))
    return say(qvwind::BetweenText(1, qvwind::kMaxSheetSpeeds));
  const double censor = CellNumber(15, 11);
  if (!(censor > 0)) return say(qvwind::GreaterThanText(0));
  const int32_t bin = ListEntry("binType") + 1;
  const double hoursInYear = ListEntry("hoursInYear") == 1 ? 8766 : 8760;
  std::vector<float> speeds(static_cast<size_t>(m)), hours(static_cast<size_t>(m));
  for (int j = 0; j < m; ++j)
    speeds[static_cast<size_t>(j)] = static_cast<float>(CellNumber(kFirstSpeedRow + j, 3));
  // The representative speeds depend on the bins alone, not on the sector, so they are worked out
  // once before the loop.
  const std::vector<double> representative = qvwind::RepresentativeSpeeds(bin, speeds);
  double total = 0;
  for (int s = 0; s < n; ++s) {
    const double frequency = value(3, s) / 100.0;
    for (int j = 0; j < m; ++j)
      hours[static_cast<size_t>(j)] = static_cast<float>(CellNumber(kFirstSpeedRow + j, 4 + s));
    const qvwind::TableSector t = qvwind::ComputeTableSector(
        bin, static_cast<float>(censor), speeds, representative, hours, hoursInYear, frequency);
    put(4, s, t.mean);
    put(5, s, t.scale);
    put(6, s, t.shape);
    // Sectors with no frequency still get their own results but add nothing to the overall figure.
    if (frequency > 0) total += t.hoursSpeedSum;
  }
  // Dividing by the hours in the year turns the sum into a speed: a total of 61320 over 8760 hours
  // shows as 7 m/s.
  m_sheet.SetNumber(19, 11, total / hoursInYear);
  return true;
}

// Validates in reading order and stops at the first bad cell, passing its position to Refuse
// together with the reason. Everything goes into t and local vectors, so a refusal halfway leaves
// the document as it was.
bool CQVRoseEdit::CheckSheet() {
  if (m_bRefused) return false;
  CQVRoseData t(m_pData->GetProject());
  t.m_header.Title = m_sheet.GetText(7, 3);
  t.m_header.Author = m_sheet.GetText(8, 3);
  t.m_header.Comment = m_sheet.GetText(9, 3);
  t.ProfileType = ListEntry("profType") + 1;
  // A table sheet has no distType list to ask, so its type is set directly to 3.
  t.DistributionType = m_nKind == qvwind::kFrequencyTable ? 3 : ListEntry("distType") + 1;
  t.HoursInYear = ListEntry("hoursInYear") == 1 ? 8766 : 8760;
  const double height = CellNumber(17, 4);
  // The limits are written as negated comparisons so that a NaN fails them too; height <= 0 would
  // let it through.
  if (!(height > 0)) return Refuse(17, 4, qvwind::GreaterThanText(0));
  t.ReferenceHeight = static_cast<float>(height);
  int32_t n = 0;
  if (!qvwind::CountFromCell(CellNumber(18, 4), qvwind::kMaxSheetSectors, n))
    return Refuse(18, 4, qvwind::BetweenText(1, qvwind::kMaxSheetSectors));

  int32_t m = 0;
  const bool table = m_nKind == qvwind::kFrequencyTable;
  if (table) {
    const double censor = CellNumber(15, 11);
    if (!(censor > 0)) return Refuse(15, 11, qvwind::GreaterThanText(0));
    t.CensorSpeed = static_cast<float>(censor);
    t.BinPosition = ListEntry("binType") + 1;
    if (!qvwind::CountFromCell(CellNumber(19, 4), qvwind::kMaxSheetSpeeds, m))
      return Refuse(19, 4, qvwind::BetweenText(1, qvwind::kMaxSheetSpeeds));
  }

  const size_t k = static_cast<size_t>(n);
  std::vector<float> start(k), end(k), turb(k), expo(k, 0.0f), z0(k, 0.0f), freq(k), mean(k),
      scale(k), shape(k);
  for (int s = 0; s < n; ++s) {
    const size_t i = static_cast<size_t>(s);
    int row, col;
    // row and col are left at the cell just read, and the Refuse calls below depend on that to
    // point at the right place.
    auto read = [&](int q) {
      SectorCell(q, s, row, col);
      return CellNumber(row, col);
    };
    const double a = read(0);
    if (!(a > -360)) return Refuse(row, col, qvwind::GreaterThanText(-360));
    // Equal neighbours pass; only a fall is refused. Since starts down to just above -360 are
    // accepted, a first sector around north can be entered as -15 and followed by 15, 45 and so
    // on.
    if (s > 0 && a < start[i - 1])
      return Refuse(row, col, "Sector start must have increasing values");
    start[i] = static_cast<float>(a);
    const double tu = read(1);
    if (!(tu > 0)) return Refuse(row, col, qvwind::GreaterThanText(0));
    turb[i] = static_cast<float>(tu / 100.0);
    const double p = read(2);
    // The single cell goes to z0 or to the exponent by profile type. The vector not chosen keeps
    // its zeros, and a uniform profile leaves both at zero whatever the cell says.
    if (t.ProfileType == 2) {
      if (!(p > 0)) return Refuse(row, col, qvwind::GreaterThanText(0));
      z0[i] = static_cast<float>(p);
    } else if (t.ProfileType == 3) {
      if (!(p > -1)) return Refuse(row, col, qvwind::GreaterThanText(-1));
      expo[i] = static_cast<float>(p);
    }
    const double f = read(3);
    if (!table && !(f >= 0)) return Refuse(row, col, qvwind::NotLessThanText(0));
    freq[i] = static_cast<float>(f / 100.0);
    const double v = read(4);
    // For a table the mean, scale and shape cells hold results that are computed again further
    // down, so their limits apply to the other two kinds alone.
    if (!table && !(v >= 0.01)) return Refuse(row, col, qvwind::NotLessThanText(0.01));
    mean[i] = static_cast<float>(v);
    const double A = read(5);
    if (!table && !(A >= 0.01)) return Refuse(row, col, qvwind::NotLessThanText(0.01));
    scale[i] = static_cast<float>(A);
    const double kk = read(6);
    if (m_nKind == qvwind::kRayleigh && !(kk >= 1))
      return Refuse(row, col, qvwind::NotLessThanText(1));
    if (m_nKind == qvwind::kWeibull && !(kk > 1))
      return Refuse(row, col, qvwind::GreaterThanText(1));
    shape[i] = static_cast<float>(kk);
  }

  std::vector<float> speeds, hours;
  if (table) {
    const size_t mm = static_cast<size_t>(m);
    speeds.assign(mm, 0.0f);
    hours.assign(k * mm, 0.0f);
    for (int j = 0; j < m; ++j) {
      const int row = kFirstSpeedRow + j;
      const double v = CellNumber(row, 3);
      if (!(v >= 0)) return Refuse(row, 3, qvwind::NotLessThanText(0));
      if (j > 0 && v < speeds[static_cast<size_t>(j) - 1])
        return Refuse(row, 3, "Wind speeds must have increasing values");
      speeds[static_cast<size_t>(j)] = static_cast<float>(v);
      for (int s = 0; s < n; ++s) {
        const double h = CellNumber(row, 4 + s);
        if (!(h >= 0)) return Refuse(row, 4 + s, qvwind::NotLessThanText(0));
        // Hours are stored sector by sector with m entries each: with 25 speeds, sector s = 2 at j
        // = 3 is entry 2 × 25 + 3 = 53. FillSheet reads with the same stride.
        hours[static_cast<size_t>(s) * mm + static_cast<size_t>(j)] = static_cast<float>(h);
      }
    }
  }

  // Ends are not entered: each sector ends where the next one starts, and the last ends a full
  // turn after the first start. Twelve sectors of 30 degrees from -15 have a last start of 315 and
  // a last end of 345. With a single sector the loop does nothing and the sector spans the whole
  // circle.
  for (size_t i = 0; i + 1 < k; ++i) end[i] = start[i + 1];
  const double lastEnd = double(start[0]) + 360.0;
  // The last start must lie less than a full turn past the first: with a first start of 10, a last
  // start of 370 is refused.
  if (!(lastEnd > start[k - 1])) {
    int row, col;
    SectorCell(0, n - 1, row, col);
    return Refuse(row, col, "Last sector must not overlap the first");
  }
  end[k - 1] = static_cast<float>(lastEnd);

  // The results are computed from the values just checked instead of being read from their cells,
  // so the stored mean, scale and shape match the stored hours even when the sheet still shows
  // older figures.
  if (table) {
    const std::vector<double> representative = qvwind::RepresentativeSpeeds(t.BinPosition, speeds);
    const size_t mm = static_cast<size_t>(m);
    for (size_t i = 0; i < k; ++i) {
      std::vector<float> column(hours.begin() + static_cast<std::ptrdiff_t>(i * mm),
                                hours.begin() + static_cast<std::ptrdiff_t>((i + 1) * mm));
      const qvwind::TableSector r = qvwind::ComputeTableSector(
          t.BinPosition, t.CensorSpeed, speeds, representative, column, t.HoursInYear, freq[i]);
      mean[i] = static_cast<float>(r.mean);
      shape[i] = static_cast<float>(r.shape);
      scale[i] = static_cast<float>(r.scale);
    }
  }

  // Every value passed: the document takes them all.
  CQVRoseData& d = *m_pData;
  // Read before ResetKeepingName below. The sheet shows the censor speed and bin position for a
  // table only, so for the other kinds the document's present values are carried across the reset.
  const float censor = table ? t.CensorSpeed : d.CensorSpeed;
  const int32_t binPosition = table ? t.BinPosition : d.BinPosition;
  ResetKeepingName();
  d.m_header.Title = t.m_header.Title;
  d.m_header.Author = t.m_header.Author;
  d.m_header.Comment = t.m_header.Comment;
  d.HoursInYear = t.HoursInYear;
  d.BinPosition = binPosition;
  d.NoOfSectors = n;
  // Without a table the speed count is 0, in step with the speed and hours vectors, which are then
  // empty.
  d.NoOfWindSpeeds = table ? m : 0;
  d.ProfileType = t.ProfileType;
  d.DistributionType = t.DistributionType;
  d.ReferenceHeight = t.ReferenceHeight;
  d.CensorSpeed = censor;
  d.m_sectorStart = std::move(start);
  d.m_sectorEnd = std::move(end);
  d.m_turbulence = std::move(turb);
  d.m_exponent = std::move(expo);
  d.m_z0 = std::move(z0);
  d.m_frequency = std::move(freq);
  d.m_meanSpeed = std::move(mean);
  d.m_weibullScale = std::move(scale);
  d.m_weibullShape = std::move(shape);
  d.m_binSpeed = std::move(speeds);
  d.m_table = std::move(hours);
  d.m_bEmpty = false;
  return true;
}

// Takes the counts from the sheet as it stands. A cell without a usable count falls back to the
// document's number, clamped to at least 1 so that an empty document still gives a range. For
// kinds without a table m stays 1.
std::string CQVRoseEdit::PrintRange() const {
  int32_t n = 1, m = 1;
  if (!qvwind::CountFromCell(CellNumber(18, 4), qvwind::kMaxSheetSectors, n))
    n = std::clamp(m_pData->NoOfSectors, 1, qvwind::kMaxSheetSectors);
  if (m_nKind == qvwind::kFrequencyTable &&
      !qvwind::CountFromCell(CellNumber(19, 4), qvwind::kMaxSheetSpeeds, m))
    m = std::clamp(m_pData->NoOfWindSpeeds, 1, qvwind::kMaxSheetSpeeds);
  return qvwind::PrintRangeText(m_nKind, n, m);
}

// Asks for the number of sectors to print side by side, then lists the document's values, not the
// cells. Cancelling that question returns -1 and prints nothing.
int CQVRoseEdit::PrintFormatted() {
  CQVRosePrintSectDlg dlg(GetWindow());
  if (dlg.DoModal() != plat::IdOk) return -1;
  const CQVRoseData& d = *m_pData;
  // At least 1, because the next step divides by it.
  const int32_t s = std::max(1, dlg.m_nSectors);
  const int32_t n = std::max(0, d.NoOfSectors);
  // Rounds up to whole blocks: 12 sectors at 5 per block give 11 / 5 + 1 = 3.
  const int32_t blocks = (n - 1) / s + 1;
  // Rayleigh takes one line per sector, the other kinds ten per block. A table adds its speed rows
  // to each block: 3 blocks with 20 speeds make 3 × 10 + 14 = 44, plus 3 × 23 + 4 = 73, so 117
  // lines before the title and comment are counted.
  int32_t lines = m_nKind == qvwind::kRayleigh ? n + 16 : blocks * 10 + 14;
  if (m_nKind == qvwind::kFrequencyTable) lines += blocks * (3 + std::max(0, d.NoOfWindSpeeds)) + 4;
  // The fixed figures already allow one line each for title and comment, hence the - 2. A two-line
  // title with an empty comment adds 2 + 1 - 2 = 1 line.
  lines += std::max(1, CountTextLines(d.m_header.Title)) +
           std::max(1, CountTextLines(d.m_header.Comment)) - 2;
  CQVRosePrint view(m_pOwnerDoc, GetWindow(), m_pData, s);
  view.m_nTotalLines = lines;
  view.m_nHeadLines = 3;
  return view.PrintListing(m_strPrintFile);
}

bool CQVRoseEdit::WriteListing(const std::string& path, bool tabDelimited) {
  // No question is asked here: the view gets 0 where PrintFormatted passes a block size of 1 or
  // more.
  CQVRosePrint view(m_pOwnerDoc, GetWindow(), m_pData, 0);
  view.m_bTabDelimited = tabDelimited;
  return view.WriteListFile(path);
}

}  // namespace qvdlg
