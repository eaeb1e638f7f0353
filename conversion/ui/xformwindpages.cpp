// The wind distribution pages: the output page with the rose settings (raw wind data and
// the WAsP formats), the raw data layout and the raw data transform.
#include "datadocs/timeseries/ui/wizardpagekit.h"
#include "conversion/ui/xformsheet.h"
#include "conversion/ui/xformwidgets.h"

#include "platform/filechoice.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/ui/frame/pump.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

namespace {

// The order is the parameter index used for the columns, limits, scales and offsets on both raw
// data pages. Index 0 (speed 1) and index 4 (direction) are the required ones in the raw page's
// exchange.
const char* const kParameterNames[kXformWindParameters] = {
    "Wind speed 1", "Wind speed 2", "Wind speed 1 squared", "Wind speed 2 squared",
    "Direction", "Temperature", "Pressure"};

// A real edit with its target and range. A low above the high, written as 1, 0 in this file, means
// that the value has no limits.
struct RealField {
  int id;
  double* value;
  double low, high;
};

struct WholeField {
  int id;
  int32_t* value;
  int32_t low, high;
};

// Does nothing once an earlier field has failed, so callers can list their fields in a row without
// testing between them.
void Exchange(plat::DataExchange* dx, plat::Dialog& page, const RealField& f) {
  if (dx->Failed()) return;
  plat::DDX_Text(dx, page.GetDlgItem(f.id), *f.value);
  if (f.low <= f.high) plat::DDV_MinMaxDouble(dx, *f.value, f.low, f.high);
}

// Unlike the real version this one has no form without limits: low and high are applied as given.
void Exchange(plat::DataExchange* dx, plat::Dialog& page, const WholeField& f) {
  if (dx->Failed()) return;
  plat::DDX_Text(dx, page.GetDlgItem(f.id), *f.value);
  plat::DDV_MinMaxInt(dx, *f.value, f.low, f.high);
}

// A label and an edit in a grid row.
QLineEdit* Row(plat::Dialog& page, QGridLayout* g, int row, const char* label, int id, QLabel** made = nullptr) {
  auto* l = new QLabel(label);
  g->addWidget(l, row, 0);
  QLineEdit* e = qvxfui::AddEdit(page, id);
  g->addWidget(e, row, 1);
  // Handed back so that the caller can hide the label together with its edit.
  if (made) *made = l;
  return e;
}

}  // namespace

using namespace qvxfui;

// ---- wind distribution output

CQvXformRosePage::CQvXformRosePage(CQvXformSheetState& sheet) : CQvXformPage(xfPageRose, sheet) {
  auto* layout = qvwizard::PageLayout(*this);
  AddOutputFileRows(*this, idcXwTitle, idcXwOutFile, idcXwOutBrowse, [this] { OnBrowse(); });
  auto* g = new QGridLayout;
  g->addWidget(new QLabel("Hours in the year"), 0, 0);
  auto* hours = new QComboBox;
  hours->addItems({"8760", "8766"});
  AddControl(idcXwHours, hours);
  g->addWidget(hours, 0, 1);
  Row(*this, g, 1, "Default turbulence (%) :", idcXwTurbulence);
  // The resource point and the turbulence censor share one place.
  Row(*this, g, 2, "Point in the resource file :", idcXwPoint, &m_pPointLabel);
  Row(*this, g, 2, "Turbulence censor speed (m/s) :", idcXwCensor, &m_pCensorLabel);
  layout->addLayout(g);
  auto* profile = new QHBoxLayout;
  qvwizard::AddRadios(*this, idcXwUniform, "Profile", {"Uniform", "Exponential,  exp =", "Logarithmic,  Z0 ="},
                      profile);
  auto* values = new QGridLayout;
  Row(*this, values, 0, "Exponent :", idcXwExponent);
  Row(*this, values, 1, "Z0 (m) :", idcXwZ0);
  profile->addLayout(values);
  layout->addLayout(profile);
  auto* table = new QGroupBox("Raw wind data table");
  auto* t = new QGridLayout(table);
  Row(*this, t, 0, "Minimum wind speed :", idcXwMinSpeed);
  Row(*this, t, 1, "Maximum wind speed :", idcXwMaxSpeed);
  Row(*this, t, 2, "Wind speed bin width :", idcXwBinWidth);
  Row(*this, t, 3, "Calm wind speed :", idcXwCalm);
  Row(*this, t, 4, "Number of wind directions :", idcXwDirections);
  layout->addWidget(table);
  layout->addStretch();
}

// The format can change on the input page between visits, so the fields are set again on each
// activation. Raw data (1411) gets the table settings and the censor speed, the other formats the
// resource point.
bool CQvXformRosePage::OnSetActive() {
  CQvXformPage::OnSetActive();
  const int32_t code = m_Sheet.FormatCode();
  const bool raw = code == 1411;
  // Counts through the ids, so those from idcXwMinSpeed to idcXwDirections must stay consecutive,
  // and an id placed between them would be switched as well.
  for (int id = idcXwMinSpeed; id <= idcXwDirections; ++id) Enable(*this, id, raw);
  for (QWidget* w : {static_cast<QWidget*>(m_pPointLabel), GetDlgItem(idcXwPoint)}) w->setVisible(!raw);
  for (QWidget* w : {static_cast<QWidget*>(m_pCensorLabel), GetDlgItem(idcXwCensor)}) w->setVisible(raw);
  // The point stays visible but greyed for formats other than 1411 and 1412, which keeps the
  // layout the same.
  Enable(*this, idcXwPoint, code == 1412);
  return true;
}

// Fields that are hidden or greyed for the current format are exchanged and range checked too, so
// their values must stay within the limits. The point, for example, must be 1 to 30000 even for
// raw data.
void CQvXformRosePage::DoDataExchange(plat::DataExchange* dx) {
  CQvXformRoseValues& v = m_Sheet.m_RoseValues;
  plat::DDX_Text(dx, GetDlgItem(idcXwOutFile), v.outputFile);
  plat::DDV_MaxChars(dx, v.outputFile, 260);
  plat::DDX_Text(dx, GetDlgItem(idcXwTitle), v.title);
  plat::DDV_MaxChars(dx, v.title, 80);
  plat::DDX_CBIndex(dx, static_cast<QComboBox*>(GetDlgItem(idcXwHours)), v.hoursIndex);
  // Index 0 stands for 8760 hours and 1 for 8766. The limits also refuse -1, which a Qt combo box
  // gives when nothing is selected.
  if (dx->m_bSaveAndValidate && !dx->Failed()) plat::DDV_MinMaxInt(dx, v.hoursIndex, 0, 1);
  Exchange(dx, *this, RealField{idcXwTurbulence, &v.turbulence, 0, 100});
  Exchange(dx, *this, WholeField{idcXwPoint, &v.point, 1, 30000});
  Exchange(dx, *this, RealField{idcXwCensor, &v.censor, 0, 100});
  // The Exchange helpers test for an earlier failure themselves, but the radio exchange below is
  // called directly, so the test is made here.
  if (dx->Failed()) return;
  // The profile number is tied to this order, uniform, logarithmic, exponential, which is not the
  // order of the labels on the page.
  plat::DDX_Radio(dx, {GetDlgButton(idcXwUniform), GetDlgButton(idcXwLogarithmic), GetDlgButton(idcXwExponential)},
                  v.profile);
  // Z0 has a lower limit above 0 because a logarithmic profile has no value for a roughness length
  // of 0. The exponent may be negative.
  const RealField reals[] = {{idcXwZ0, &v.z0, 0.00001, 10},        {idcXwExponent, &v.exponent, -10, 10},
                             {idcXwMinSpeed, &v.minSpeed, 0, 100}, {idcXwMaxSpeed, &v.maxSpeed, 1, 100},
                             {idcXwBinWidth, &v.binWidth, 0.01, 100}, {idcXwCalm, &v.calm, 0, 50}};
  for (const RealField& f : reals) Exchange(dx, *this, f);
  Exchange(dx, *this, WholeField{idcXwDirections, &v.directions, 1, 36});
  // The check across fields, such as one value against another, belongs in CheckXformRose and runs
  // on saving, after the single ranges have passed.
  if (!dx->m_bSaveAndValidate || dx->Failed() || !m_bCheck) return;
  if (const CQvXformProblem p = CheckXformRose(v)) Refuse(dx, p);
}

void CQvXformRosePage::OnBrowse() {
  plat::MessageBox("If this conversion is part of a project\nthe normal output folder for the wind rose\n"
                   "would be .\\Projectname\\WindData\n\nSelect this folder if that is desired.",
                   {}, plat::Buttons::Ok, plat::Icon::Exclamation);
  plat::FileChoiceRequest r;
  r.kind = plat::FileChoiceRequest::Kind::Save;
  r.filter = "Wind rose data (*.QVR)|*.QVR||";
  r.defaultExtension = "QVR";
  r.mustExist = false;
  // An existing rose file would be replaced by the conversion, so the dialog is asked to confirm
  // that.
  r.confirmOverwrite = true;
  r.initialFolder = plat::CurrentFolder();
  if (const auto path = plat::ChooseFile(r)) {
    // Record and edit are set together: the edit is what the next save reads, the record what
    // ConvertData uses. Cancel leaves both.
    m_Sheet.m_RoseValues.outputFile = *path;
    SetDlgItemText(idcXwOutFile, *path);
  }
}

int CQvXformRosePage::OnWizardNext() {
  m_bCheck = true;
  return xfPageFinish;
}

// Back takes no values here, so the checks stay on for the next Next.
int CQvXformRosePage::OnWizardBack() {
  // Raw data reached this page through the layout and transform pages, so Back goes to the
  // transform. The other formats return straight to the input page.
  return m_Sheet.FormatCode() == 1411 ? xfPageWindTrans : xfPageInput;
}

bool CQvXformRosePage::ConvertData(const std::string& inputFile, int32_t code) {
  // The wait cursor is tied to this object and lasts until the conversion returns, whichever way
  // it ends.
  plat::WaitCursor wait;
  return XformRoseConvert(m_Sheet.m_RoseValues, inputFile, code);
}

// ---- raw wind data

CQvXformWindRawPage::CQvXformWindRawPage(CQvXformSheetState& sheet) : CQvXformPage(xfPageWindRaw, sheet) {
  auto* layout = qvwizard::PageLayout(*this);
  auto* g = new QGridLayout;
  Row(*this, g, 0, "Number of header lines at the beginning of the file :", idcXwHeaderLines);
  Row(*this, g, 1, "Line number (of the header lines) containing the title (0 = no title) :", idcXwTitleLine);
  Row(*this, g, 2, "Number of records to read (0 = all) :", idcXwRecords);
  Row(*this, g, 3, "Number of lines forming one record :", idcXwLinesPerRecord);
  Row(*this, g, 4, "Number of parameters per record (including time stamps) :", idcXwParameters);
  layout->addLayout(g);
  auto* box = new QGroupBox("Parameters");
  auto* p = new QGridLayout(box);
  p->addWidget(new QLabel("Column"), 0, 1);
  p->addWidget(new QLabel("Minimum"), 0, 2);
  p->addWidget(new QLabel("Maximum"), 0, 3);
  for (int k = 0; k < kXformWindParameters; ++k) {
    p->addWidget(new QLabel(kParameterNames[k]), k + 1, 0);
    // The ids are a base plus the parameter index, and DoDataExchange uses the same sums. The
    // column, minimum and maximum ids thus need kXformWindParameters consecutive numbers each,
    // with no overlap.
    p->addWidget(AddEdit(*this, idcXwColumn + k), k + 1, 1);
    p->addWidget(AddEdit(*this, idcXwMinimum + k), k + 1, 2);
    p->addWidget(AddEdit(*this, idcXwMaximum + k), k + 1, 3);
  }
  // Row 0 holds the headings and rows 1 to 7 the seven parameters, so the note goes in row 8.
  // Another parameter would need this row moved down.
  p->addWidget(new QLabel("The minimum and maximum values are in the raw data units"), 8, 0, 1, 4);
  layout->addWidget(box);
  auto* h = new QGridLayout;
  Row(*this, h, 0, "Minutes between records :", idcXwMinutes);
  Row(*this, h, 1, "Height of anemometer 1 (m) :", idcXwHeight1);
  Row(*this, h, 2, "Height of anemometer 2 (m) :", idcXwHeight2);
  layout->addLayout(h);
  layout->addWidget(AddCheck(*this, idcXwStdDev, "Standard deviation is in the file in place of wind speed squared"));
  layout->addStretch();
}

void CQvXformWindRawPage::DoDataExchange(plat::DataExchange* dx) {
  CQvXformWindRawValues& v = m_Sheet.m_WindRawValues;
  const WholeField wholes[] = {{idcXwHeaderLines, &v.headerLines, 0, 10000},
                               {idcXwTitleLine, &v.titleLine, 0, 10000},
                               {idcXwRecords, &v.records, 0, 1000000000},
                               {idcXwLinesPerRecord, &v.linesPerRecord, 1, 100},
                               {idcXwParameters, &v.parameters, 2, 100}};
  for (const WholeField& f : wholes) Exchange(dx, *this, f);
  for (int k = 0; k < kXformWindParameters; ++k) {
    const size_t i = static_cast<size_t>(k);
    // Speed 1 and the direction must be in the file; the others may be absent (0).
    const int32_t low = (k == 0 || k == 4) ? 1 : 0;
    Exchange(dx, *this, WholeField{idcXwColumn + k, &v.column[i], low, 100});
    // The 1, 0 pair switches the range check off, as these limits are in the units of the raw file
    // and no general range fits them.
    Exchange(dx, *this, RealField{idcXwMinimum + k, &v.minimum[i], 1, 0});
    Exchange(dx, *this, RealField{idcXwMaximum + k, &v.maximum[i], 1, 0});
  }
  Exchange(dx, *this, RealField{idcXwMinutes, &v.minutes, 0.1, 10000});
  Exchange(dx, *this, RealField{idcXwHeight1, &v.height1, 1, 1000});
  // No range is applied to the second height, so 0 can be entered where there is no second
  // anemometer.
  Exchange(dx, *this, RealField{idcXwHeight2, &v.height2, 1, 0});
  if (dx->Failed()) return;
  // The check box exchanges a whole number while the record holds a bool, so the value goes
  // through a local and back. When the page is being filled this writes the same value again.
  int32_t deviation = v.standardDeviation ? 1 : 0;
  plat::DDX_Check(dx, static_cast<QCheckBox*>(GetDlgItem(idcXwStdDev)), deviation);
  v.standardDeviation = deviation != 0;
  if (!dx->m_bSaveAndValidate || !m_bCheck) return;
  if (const CQvXformProblem p = CheckXformWindRaw(v)) Refuse(dx, p);
}

int CQvXformWindRawPage::OnWizardNext() {
  // CheckXformWindRaw is tied to this flag, so leaving forwards asks for a consistent layout.
  m_bCheck = true;
  return xfPageWindTrans;
}

int CQvXformWindRawPage::OnWizardBack() {
  return xfPageInput;
}

bool CQvXformWindRawPage::ConvertData(const std::string& inputFile, int32_t code) {
  plat::WaitCursor wait;
  // Needs three records: the layout from this page, the transform and the rose settings. The two
  // later pages must have stored theirs before the conversion starts.
  return XformWindRawConvert(m_Sheet.m_WindRawValues, m_Sheet.m_WindTransValues, m_Sheet.m_RoseValues, inputFile,
                             code);
}

std::string CQvXformWindRawPage::GetSummaryText(int32_t part) const {
  // The statistics are read from the shared record, not from the page, so they can be asked for
  // while another page is showing.
  return XformWindSummaryText(m_Sheet.m_WindRawValues.stats, part);
}

// ---- raw wind data transform

CQvXformWindTransPage::CQvXformWindTransPage(CQvXformSheetState& sheet) : CQvXformPage(xfPageWindTrans, sheet) {
  auto* layout = qvwizard::PageLayout(*this);
  // The offset is added before the scaling. With scale 2 and offset 3 a raw value of 10 becomes 2
  // * (10 + 3) = 26, not 23.
  layout->addWidget(new QLabel("new  =  scale  *  (old  +  offset)"));
  auto* g = new QGridLayout;
  g->addWidget(new QLabel("Scale"), 0, 1);
  g->addWidget(new QLabel("Offset"), 0, 2);
  for (int k = 0; k < kXformWindParameters; ++k) {
    g->addWidget(new QLabel(kParameterNames[k]), k + 1, 0);
    g->addWidget(AddEdit(*this, idcXwScale + k), k + 1, 1);
    g->addWidget(AddEdit(*this, idcXwOffset + k), k + 1, 2);
  }
  layout->addLayout(g);
  layout->addStretch();
}

// The values have no ranges and no check across fields, so a failure can come only from the text
// exchange itself. The index k pairs each edit with the parameter of the same row on the raw data
// page.
void CQvXformWindTransPage::DoDataExchange(plat::DataExchange* dx) {
  CQvXformWindTransValues& v = m_Sheet.m_WindTransValues;
  for (int k = 0; k < kXformWindParameters; ++k) {
    const size_t i = static_cast<size_t>(k);
    Exchange(dx, *this, RealField{idcXwScale + k, &v.scale[i], 1, 0});
    Exchange(dx, *this, RealField{idcXwOffset + k, &v.offset[i], 1, 0});
  }
}

// The raw data route is layout, transform, rose settings, finish; Back walks the same way in
// reverse.
int CQvXformWindTransPage::OnWizardNext() { return xfPageRose; }

int CQvXformWindTransPage::OnWizardBack() { return xfPageWindRaw; }
