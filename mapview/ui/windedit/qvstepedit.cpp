/*
 * Edits a wind step file on a sheet: BuildSheet lays out the cells, FillSheet copies the document
 * into them, and CheckSheet reads them back. The steps live in the rose document class, with the
 * step count in NoOfSectors, directions in m_sectorStart and wind speeds in m_binSpeed. CheckSheet
 * collects everything in local arrays first and touches the document only after the last possible
 * refusal. Formatted printing and export pass the document, not the sheet, to CQVStepPrint.
 */
#include "mapview/ui/windedit/qvstepedit.h"

#include "datadocs/settings/qvrosedata.h"
#include "foundation/files/textutil.h"
#include "mapview/ui/windedit/qvstepprint.h"
#include "mapview/ui/windedit/windsheetcalc.h"
#include "platform/messagebox.h"

#include <QDialog>

#include <algorithm>
#include <utility>
#include <vector>

namespace qvdlg {

namespace {

// qvwind::PrintRangeText relies on this row too: its last row 26 + n is the row of step n, so 12
// steps end in row 38. Change both together.
constexpr int kFirstStepRow = 27;

const CQVWindSheetDlg::Ids kStepIds = {3852, 3851, 3853, 3854, 3855, 3856};

}  // namespace

CQVStepEdit::CQVStepEdit(CQVRoseData* data, const std::string& fileName, plat::Document* owner,
                         QWidget* parent)
    : CQVWindSheetDlg(data, fileName, owner, parent, "Wind Step Data", kStepIds, "File name : ") {
  SetHelpId(385);
}

// The layout comes first because FillSheet writes into its cells. An empty document leaves the
// sheet laid out but without values.
bool CQVStepEdit::OnInitDialog() {
  BuildSheet();
  m_sheet.SetPrintTitle(m_strFileName);
  if (!m_pData->IsEmpty()) FillSheet();
  return plat::Dialog::OnInitDialog();
}

void CQVStepEdit::BuildSheet() {
  FinishLayout(kFirstStepRow + qvwind::kMaxSheetSteps - 1, 9);
  BuildHeading("WIND STEP DATA", 9);
  Label(11, 2, "Wind Step Specification", true);
  Label(14, 2, "Profile type");
  // The order of the entries is significant: CheckSheet stores the entry's index plus 1 as
  // ProfileType, and type 2 means that column F holds Z0.
  m_sheet.SetListCell("profType", 14, 4, "Uniform;Logarithmic;Exponential");
  m_sheet.SetSpan(14, 4, 1, 2);
  Label(17, 2, "Reference height (m)");
  Entry(17, 4);
  Label(18, 2, "Number of steps");
  Entry(18, 4);
  Label(21, 2, "Step Data", true);
  Label(22, 2, "Enter step directions in degrees (from grid north)");
  m_sheet.SetSpan(22, 2, 1, 6);
  static const char* const kNames[4] = {"Direction", "Wind speed", "Turbulence", "Exponent"};
  static const char* const kUnits[4] = {"(deg)", "(m/s)", "(%)", "or Z0 (m)"};
  Label(25, 2, "Step", true);
  for (int q = 0; q < 4; ++q) {
    Label(25, 3 + q, kNames[q], true);
    Label(26, 3 + q, kUnits[q], true);
  }
  // All 200 rows are made at once, so a larger step count can be typed without laying out the
  // sheet again.
  for (int s = 0; s < qvwind::kMaxSheetSteps; ++s) {
    Label(kFirstStepRow + s, 2, std::to_string(s + 1));
    for (int c = 3; c <= 6; ++c) Entry(kFirstStepRow + s, c);
  }
}

void CQVStepEdit::FillSheet() {
  const CQVRoseData& d = *m_pData;
  const int32_t n = FillCommonCells(qvwind::kMaxSheetSteps,
                                    "The number of steps is greater than 200\n"
                                    "and only the first 200 are shown and stored on OK");
  for (int s = 0; s < n; ++s) {
    const size_t k = static_cast<size_t>(s);
    const int row = kFirstStepRow + s;
    m_sheet.SetNumber(row, 3, qvwind::ValueAt(d.m_sectorStart, k));
    m_sheet.SetNumber(row, 4, qvwind::ValueAt(d.m_binSpeed, k));
    // The document holds turbulence as a fraction and the sheet shows per cent; CheckSheet divides
    // by 100 again.
    m_sheet.SetNumber(row, 5, qvwind::ValueAt(d.m_turbulence, k) * 100.0);
    m_sheet.SetNumber(
        row, 6, d.ProfileType == 2 ? qvwind::ValueAt(d.m_z0, k) : qvwind::ValueAt(d.m_exponent, k));
  }
  m_sheet.SetActiveCell(7, 3);
  m_sheet.ShowActiveCell();
}

// Only the rows up to the entered step count are read; anything typed below them is ignored and
// not stored. The tests are written as !(x >= limit) so that a NaN is refused as well.
bool CQVStepEdit::CheckSheet() {
  const int32_t profileType = ListEntry("profType") + 1;
  const double height = CellNumber(17, 4);
  if (!(height > 0)) return Refuse(17, 4, qvwind::GreaterThanText(0));
  int32_t n = 0;
  if (!qvwind::CountFromCell(CellNumber(18, 4), qvwind::kMaxSheetSteps, n))
    return Refuse(18, 4, qvwind::BetweenText(1, qvwind::kMaxSheetSteps));
  const size_t k = static_cast<size_t>(n);
  std::vector<float> direction(k), speed(k), turb(k), expo(k, 0.0f), z0(k, 0.0f);
  for (int s = 0; s < n; ++s) {
    const size_t i = static_cast<size_t>(s);
    const int row = kFirstStepRow + s;
    const double a = CellNumber(row, 3);
    if (!(a >= 0)) return Refuse(row, 3, qvwind::NotLessThanText(0));
    if (!(a <= 360)) return Refuse(row, 3, "Invalid data entry\nValue should be 360 or less");
    direction[i] = static_cast<float>(a);
    const double v = CellNumber(row, 4);
    if (!(v >= 0)) return Refuse(row, 4, qvwind::NotLessThanText(0));
    speed[i] = static_cast<float>(v);
    const double t = CellNumber(row, 5);
    if (!(t > 0.01)) return Refuse(row, 5, qvwind::GreaterThanText(0.01));
    turb[i] = static_cast<float>(t / 100.0);
    const double p = CellNumber(row, 6);
    // Column F is checked by profile type: Z0 must be above 0 and an exponent above -1. For a
    // uniform profile the cell is not checked, and both arrays keep their zeros.
    if (profileType == 2) {
      if (!(p > 0)) return Refuse(row, 6, qvwind::GreaterThanText(0));
      z0[i] = static_cast<float>(p);
    } else if (profileType == 3) {
      if (!(p > -1)) return Refuse(row, 6, qvwind::GreaterThanText(-1));
      expo[i] = static_cast<float>(p);
    }
  }

  CQVRoseData& d = *m_pData;
  // The sheet has no cell for the hours in the year, so they are carried over the reset by hand.
  const int32_t hours = d.HoursInYear;
  ResetKeepingName();
  d.m_header.Title = m_sheet.GetText(7, 3);
  d.m_header.Author = m_sheet.GetText(8, 3);
  d.m_header.Comment = m_sheet.GetText(9, 3);
  d.HoursInYear = hours;
  d.ProfileType = profileType;
  d.ReferenceHeight = static_cast<float>(height);
  d.NoOfSectors = n;
  d.NoOfWindSpeeds = 0;
  d.m_sectorStart = std::move(direction);
  // Steps have no sector end, frequency or Weibull values, but these arrays are still given one
  // zero per step so that their lengths match NoOfSectors.
  d.m_sectorEnd.assign(k, 0.0f);
  d.m_turbulence = std::move(turb);
  d.m_exponent = std::move(expo);
  d.m_z0 = std::move(z0);
  for (auto* v : {&d.m_frequency, &d.m_meanSpeed, &d.m_weibullScale, &d.m_weibullShape})
    v->assign(k, 0.0f);
  d.m_binSpeed = std::move(speed);
  d.m_table.clear();
  d.m_bEmpty = false;
  return true;
}

// Follows the count now on the sheet, even before OK. If that cell holds no valid count, the
// document's own count is used, held within 1 to 200.
std::string CQVStepEdit::PrintRange() const {
  int32_t n = 1;
  if (!qvwind::CountFromCell(CellNumber(18, 4), qvwind::kMaxSheetSteps, n))
    n = std::clamp(m_pData->NoOfSectors, 1, qvwind::kMaxSheetSteps);
  return qvwind::PrintRangeText(qvwind::kWindSteps, n, 0);
}

int CQVStepEdit::PrintFormatted() {
  const CQVRoseData& d = *m_pData;
  CQVStepPrint view(m_pOwnerDoc, GetWindow(), m_pData);
  // The 13 counts the fixed lines of CQVStepPrint::PrintBody: seven in the shared opening, four
  // down to the empty line after the step count, and two of column headings. Twelve steps with a
  // one-line title and comment make 12 + 1 + 1 + 13 = 27. The 3 head lines are those of its
  // PrintHeader. A line added there must be added here.
  view.m_nTotalLines = std::max(0, d.NoOfSectors) + std::max(1, CountTextLines(d.m_header.Title)) +
                       std::max(1, CountTextLines(d.m_header.Comment)) + 13;
  view.m_nHeadLines = 3;
  return view.PrintListing(m_strPrintFile);
}

bool CQVStepEdit::WriteListing(const std::string& path, bool tabDelimited) {
  CQVStepPrint view(m_pOwnerDoc, GetWindow(), m_pData);
  view.m_bTabDelimited = tabDelimited;
  return view.WriteListFile(path);
}

}  // namespace qvdlg
