#include "datadocs/timeseriesdefs/ui/timeseriessheet.h"

#include "datadocs/timeseries/ui/configtitledlg.h"
#include "datadocs/timeseries/ui/wizardpagekit.h"
#include "datadocs/timeseriesdefs/qvmcptsdata.h"
#include "datadocs/timeseriesdefs/timeserieswindcfg.h"
#include "datadocs/timeseriesdefs/tssummary.h"

#include "foundation/globalvars.h"
#include "foundation/ui/indexdialog.h"
#include "platform/ui/frame/help.h"
#include "platform/filechoice.h"
#include "platform/messagebox.h"
#include "platform/paths.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

using qvwizard::Group;
using qvwizard::PageLayout;
using qvwizard::ToFolder;

constexpr int kHelpContextBase = 0x20000;
constexpr const char* kReadFailure =
    "General failure reading the data.\nCheck that the definition matches the data";
constexpr const char* kParamRows[kTSParameters] = {"Wind speed 1 : ",
                                                   "Wind speed 2 : ",
                                                   "Square of wind speed 1 : ",
                                                   "Square of wind speed 2 : ",
                                                   "Direction :",
                                                   "Temperature : ",
                                                   "Pressure :"};
constexpr const char* kFixedHeading = "Character   Start   End";
constexpr const char* kFreeHeading = "  Column in record";

QLineEdit* Edit(plat::Dialog& page, int id, QGridLayout* grid, int row, int column) {
  auto* e = new QLineEdit;
  page.AddControl(id, e);
  grid->addWidget(e, row, column);
  return e;
}

QLabel* Label(const char* text, QGridLayout* grid, int row, int column) {
  auto* l = new QLabel(text);
  grid->addWidget(l, row, column);
  return l;
}

// The pages' radio groups run across.
std::vector<QAbstractButton*> AddRadios(plat::Dialog& page, int first, const char* title,
                                        std::initializer_list<const char*> labels, QLayout* into) {
  return qvwizard::AddRadios(page, first, title, labels, into, Qt::Horizontal);
}

void Show(plat::Dialog& page, int id, bool shown) {
  if (QWidget* w = page.GetDlgItem(id)) {
    w->setEnabled(shown);
    w->setVisible(shown);
  }
}

void Enable(plat::Dialog& page, int id, bool on) {
  if (QWidget* w = page.GetDlgItem(id)) w->setEnabled(on);
}

// A parameter row: position, end character, minimum and maximum.
void ParameterField(plat::DataExchange* dx, plat::Dialog& page, CTSParameter& p, int position,
                    int end, int minimum, int maximum) {
  plat::DDX_Text(dx, page.GetDlgItem(position), p.Position);
  plat::DDX_Text(dx, page.GetDlgItem(end), p.End);
  plat::DDX_Text(dx, page.GetDlgItem(minimum), p.Minimum);
  plat::DDX_Text(dx, page.GetDlgItem(maximum), p.Maximum);
}

void ShowEnds(plat::Dialog& page, int heading, int firstEnd, int count, bool fixed) {
  page.SetDlgItemText(heading, fixed ? kFixedHeading : kFreeHeading);
  for (int i = 0; i < count; ++i) Show(page, firstEnd + i, fixed);
}

}  // namespace

// ---- the pages' common part

CTimeSeriesPage::CTimeSeriesPage(const std::string& title, int templateId,
                                 CTimeSeriesSheetState& sheet)
    : plat::PropertyPage(title), m_Sheet(sheet), m_nTemplate(templateId) {}

bool CTimeSeriesPage::OnSetActive() {
  plat::PropertyPage::OnSetActive();
  // The record may have changed on another page (a definition loaded on the first).
  UpdateData(false);
  return true;
}

void CTimeSeriesPage::Refuse(plat::DataExchange* dx, const CTSPageProblem& p) {
  if (!p || dx->Failed()) return;
  plat::MessageBox(p.message);
  if (p.control) dx->PrepareCtrl(GetDlgItem(p.control));
  dx->Fail();
}

int CTimeSeriesPage::BackTo(int position) { return UpdateData(true) ? position : -2; }

// ---- Record information

CTimeSeriesInfo::CTimeSeriesInfo(CTimeSeriesSheetState& sheet)
    : CTimeSeriesPage("Time Series Record Information", 310, sheet) {
  auto* layout = PageLayout(*this);
  auto* init = new QGroupBox("Definition Initialisation");
  auto* il = new QHBoxLayout(init);
  il->addWidget(new QLabel("File name : "));
  auto* loaded = new QLabel;
  AddControl(idLoaded, loaded);
  il->addWidget(loaded, 1);
  il->addWidget(AddCommandButton(idInitialise, "Initialise from Configuration File",
                                 [this] { OnInitialise(); }));
  layout->addWidget(init);
  auto radios = AddRadios(*this, idFree, "Data Format", {"Free format", "Fixed format"}, layout);
  auto* grid = new QGridLayout;
  Label("Number of header lines at the beginning of the file : ", grid, 0, 0);
  Edit(*this, kIdcTSHeaders, grid, 0, 1);
  Label("Line number (of the header lines) containing the title (0=no title) : ", grid, 1, 0);
  Edit(*this, kIdcTSTitleLine, grid, 1, 1);
  Label("Number of records to read (excluding header lines) 0=all : ", grid, 2, 0);
  Edit(*this, kIdcTSMaxRecords, grid, 2, 1);
  Label("Number of lines forming one record : ", grid, 3, 0);
  Edit(*this, kIdcTSLinesPerRecord, grid, 3, 1);
  Label(
      "Number of parameters in each record (including time stamps) : \n"
      "  -  must be at least the highest column number if free format",
      grid, 4, 0);
  Edit(*this, kIdcTSParameters, grid, 4, 1);
  AddControl(idSampleLabel, Label("Time between records in minutes : ", grid, 5, 0));
  Edit(*this, kIdcTSSampleTime, grid, 5, 1);
  layout->addLayout(grid);
  layout->addStretch();
  QObject::connect(radios[0], &QRadioButton::clicked, GetWindow(), [this] { OnFormat(0); });
  QObject::connect(radios[1], &QRadioButton::clicked, GetWindow(), [this] { OnFormat(1); });
}

void CTimeSeriesInfo::DoDataExchange(plat::DataExchange* dx) {
  CTSRecordInfo& g = Def().Info;
  int32_t fixed = g.FixedFormat == 1 ? 1 : 0;
  plat::DDX_Radio(dx, Group(*this, idFree, 2), fixed);
  if (dx->m_bSaveAndValidate) g.FixedFormat = fixed;
  plat::DDX_Text(dx, GetDlgItem(kIdcTSHeaders), g.NoOfHeaders);
  plat::DDX_Text(dx, GetDlgItem(kIdcTSTitleLine), g.LineTitle);
  plat::DDX_Text(dx, GetDlgItem(kIdcTSMaxRecords), g.MaximumRecords);
  plat::DDX_Text(dx, GetDlgItem(kIdcTSLinesPerRecord), g.NoofRecords);
  plat::DDX_Text(dx, GetDlgItem(kIdcTSParameters), g.NoOfParameters);
  plat::DDX_Text(dx, GetDlgItem(kIdcTSSampleTime), g.SampleTime);
  std::string loaded = Data().LoadedDefinition;
  plat::DDX_Text(dx, GetDlgItem(idLoaded), loaded);
  if (dx->m_bSaveAndValidate) Refuse(dx, CheckTSInfo(g, RealWorld()));
}

bool CTimeSeriesInfo::OnSetActive() {
  CTimeSeriesPage::OnSetActive();
  GetSheet()->SetWizardButtons(plat::PSWIZB_NEXT);
  if (RealWorld()) {
    // One line a record and the hours of a year: not the user's to set here.
    for (int id : {kIdcTSLinesPerRecord, kIdcTSSampleTime})
      if (auto* e = qobject_cast<QLineEdit*>(GetDlgItem(id))) e->setReadOnly(true);
    Show(*this, kIdcTSSampleTime, false);
    Show(*this, idSampleLabel, false);
  }
  return true;
}

int CTimeSeriesInfo::OnWizardNext() { return NextFromInfo(Data()); }

void CTimeSeriesInfo::OnFormat(int32_t fixed) {
  Def().Info.FixedFormat = fixed;
  Data().FixedFormat = fixed;
}

void CTimeSeriesInfo::OnInitialise() {
  ToFolder("Module");
  qvdlg::CIndexDialog dlg(
      "[TIMESERIESWIND]", "Time series configuration (*.TSW)|*.TSW|All (*.*)|*.*||",
      "Time Series Configuration Selection", "Index of configuration files",
      GetGlobalVars().GetFolder("Module"), CIndexFileList::kindText, GetWindow());
  if (dlg.DoModal() == plat::IdOk) {
    Data().LoadedDefinition = dlg.GetPathName();
    CTimeSeriesWindCfg cfg(&Data());
    cfg.OnOpenDocument(dlg.GetPathName());
    Def().Info.FixedFormat = Def().Info.FixedFormat == 1 ? 1 : 0;
    Data().FixedFormat = Def().Info.FixedFormat;
    UpdateData(false);
  }
  ToFolder("Project");
}

// ---- Free-format dates and times

CTimeSeriesDateFree::CTimeSeriesDateFree(CTimeSeriesSheetState& sheet)
    : CTimeSeriesPage("Time Series Date & Time - Free Format", 320, sheet) {
  auto* layout = PageLayout(*this);
  struct Part {
    const char* box;
    int radios;
    const char* start;
    int startId, columnId, defnId;
    const char* const* layouts;
    int layoutCount;
    const char* parts[3];
  };
  const Part parts[2] = {{"Date Format",
                          idDate0,
                          "Data start date :",
                          kIdcTSDateStart,
                          kIdcTSDateColumn,
                          kIdcTSDateDefn,
                          kTSDateLayouts,
                          24,
                          {"Year", "Month", "Day"}},
                         {"Time Format",
                          idTime0,
                          "Data start time :",
                          kIdcTSTimeStart,
                          kIdcTSTimeColumn,
                          kIdcTSTimeDefn,
                          kTSTimeLayouts,
                          5,
                          {"Hour", "Minute", "Second"}}};
  for (const Part& p : parts) {
    auto* box = new QGroupBox(p.box);
    auto* grid = new QGridLayout(box);
    const int first = p.radios;
    int col = 0;
    for (const char* text : {"None", "Free format", "String"}) {
      auto* r = new QRadioButton(text);
      AddControl(first + col, r);
      grid->addWidget(r, 0, col++);
      QObject::connect(r, &QRadioButton::clicked, GetWindow(), [this] {
        UpdateData(true);
        Enable();
      });
    }
    for (int k = 0; k < 3; ++k) Label(p.parts[k], grid, 1, 1 + k);
    Label(p.start, grid, 2, 0);
    for (int k = 0; k < 3; ++k) Edit(*this, p.startId + k, grid, 2, 1 + k);
    Label("Column in record :", grid, 3, 0);
    for (int k = 0; k < 3; ++k) Edit(*this, p.columnId + 1 + k, grid, 3, 1 + k);
    Label("Definition :", grid, 4, 0);
    auto* defn = new QComboBox;
    defn->setEditable(true);
    for (int k = 0; k < p.layoutCount; ++k) defn->addItem(p.layouts[k]);
    AddControl(p.defnId, defn);
    grid->addWidget(defn, 4, 1);
    Label("Position :", grid, 4, 2);
    Edit(*this, p.columnId, grid, 4, 3);
    layout->addWidget(box);
  }
  auto* grid = new QGridLayout;
  Label("Earliest year in data file (only needed for 2-digit dates) :", grid, 0, 0);
  Edit(*this, kIdcTSFirstYear, grid, 0, 1);
  layout->addLayout(grid);
  AddRadios(*this, idLocation0, "Time location : ", {"Beginning", "Middle", "End   of data sample"},
            layout);
  layout->addStretch();
}

void CTimeSeriesDateFree::DoDataExchange(plat::DataExchange* dx) {
  CTSDateFree& f = Def().DateFree;
  if (!dx->m_bSaveAndValidate) FixStartDateForDisplay(f);
  plat::DDX_Radio(dx, Group(*this, idDate0, 3), f.DateSpec);
  plat::DDX_Radio(dx, Group(*this, idTime0, 3), f.TimeSpec);
  for (int k = 0; k < 3; ++k) {
    const size_t i = static_cast<size_t>(k);
    plat::DDX_Text(dx, GetDlgItem(kIdcTSDateStart + k), f.DateStart[i]);
    plat::DDX_Text(dx, GetDlgItem(kIdcTSTimeStart + k), f.TimeStart[i]);
  }
  for (int k = 0; k < 4; ++k) {
    const size_t i = static_cast<size_t>(k);
    plat::DDX_Text(dx, GetDlgItem(kIdcTSDateColumn + k), f.DatePos[i]);
    plat::DDX_Text(dx, GetDlgItem(kIdcTSTimeColumn + k), f.TimePos[i]);
  }
  plat::DDX_CBString(dx, qobject_cast<QComboBox*>(GetDlgItem(kIdcTSDateDefn)), f.DateDefn);
  plat::DDX_CBString(dx, qobject_cast<QComboBox*>(GetDlgItem(kIdcTSTimeDefn)), f.TimeDefn);
  plat::DDX_Text(dx, GetDlgItem(kIdcTSFirstYear), f.FirstYear);
  plat::DDX_Radio(dx, Group(*this, idLocation0, 3), f.TimeLocation);
  if (dx->m_bSaveAndValidate) Refuse(dx, CheckTSDateFree(f, Data().ParametersPerRecord));
}

bool CTimeSeriesDateFree::OnSetActive() {
  CTimeSeriesPage::OnSetActive();
  GetSheet()->SetWizardButtons(plat::PSWIZB_BACK | plat::PSWIZB_NEXT);
  Enable();
  return true;
}

void CTimeSeriesDateFree::Enable() {
  const CTSDateFree& f = Def().DateFree;
  for (int k = 0; k < 3; ++k) {
    ::Enable(*this, kIdcTSDateStart + k, f.DateSpec == 0);
    ::Enable(*this, kIdcTSDateColumn + 1 + k, f.DateSpec == 1);
    ::Enable(*this, kIdcTSTimeStart + k, f.TimeSpec == 0);
    ::Enable(*this, kIdcTSTimeColumn + 1 + k, f.TimeSpec == 1);
  }
  Show(*this, kIdcTSDateDefn, f.DateSpec == 2);
  ::Enable(*this, kIdcTSDateColumn, f.DateSpec == 2);
  Show(*this, kIdcTSTimeDefn, f.TimeSpec == 2);
  ::Enable(*this, kIdcTSTimeColumn, f.TimeSpec == 2);
}

// ---- Fixed-format dates and times

CTimeSeriesDateFixed::CTimeSeriesDateFixed(CTimeSeriesSheetState& sheet)
    : CTimeSeriesPage("Time Series Date & Time - Fixed Format", 360, sheet) {
  auto* layout = PageLayout(*this);
  layout->addWidget(new QLabel(
      "Enter the position in the record of each of the parameters.      If you wish to ignore a "
      "parameter or it does not exist enter 0. "));
  auto* grid = new QGridLayout;
  Label(kFixedHeading, grid, 0, 1);
  const char* rows[6] = {"Year : ", "Month : ", "Day : ", "Hour : ", "Minute : ", "Second : "};
  for (int k = 0; k < 6; ++k) {
    Label(rows[k], grid, 1 + k, 0);
    Edit(*this, kIdcTSFixedStart + k, grid, 1 + k, 1);
    Edit(*this, kIdcTSFixedEnd + k, grid, 1 + k, 2);
  }
  Label("Earliest year in data file\n (only needed for 2-digit dates) :", grid, 7, 0);
  Edit(*this, kIdcTSFirstYear, grid, 7, 1);
  layout->addLayout(grid);
  AddRadios(*this, idLocation0, "Time location : ", {"Beginning", "Middle", "End   of data sample"},
            layout);
  layout->addStretch();
}

void CTimeSeriesDateFixed::DoDataExchange(plat::DataExchange* dx) {
  CTSDateFixed& f = Def().DateFixed;
  for (int k = 0; k < 3; ++k) {
    const size_t i = static_cast<size_t>(k);
    plat::DDX_Text(dx, GetDlgItem(kIdcTSFixedStart + k), f.DateP1[i]);
    plat::DDX_Text(dx, GetDlgItem(kIdcTSFixedEnd + k), f.DateP2[i]);
    plat::DDX_Text(dx, GetDlgItem(kIdcTSFixedStart + 3 + k), f.TimeP1[i]);
    plat::DDX_Text(dx, GetDlgItem(kIdcTSFixedEnd + 3 + k), f.TimeP2[i]);
  }
  plat::DDX_Text(dx, GetDlgItem(kIdcTSFirstYear), f.FirstYear);
  plat::DDX_Radio(dx, Group(*this, idLocation0, 3), f.TimeLocation);
  if (dx->m_bSaveAndValidate) Refuse(dx, CheckTSDateFixed(f));
}

// ---- Parameters

CTimeSeriesParams::CTimeSeriesParams(CTimeSeriesSheetState& sheet)
    : CTimeSeriesPage("Time Series Parameters", 330, sheet) {
  auto* layout = PageLayout(*this);
  auto* grid = new QGridLayout;
  auto* heading = Label(kFreeHeading, grid, 0, 1);
  AddControl(idHeading, heading);
  Label("Minimum", grid, 0, 3);
  Label("Maximum", grid, 0, 4);
  for (int i = 0; i < kTSParameters; ++i) {
    Label(kParamRows[i], grid, 1 + i, 0);
    Edit(*this, kIdcTSPosition + i, grid, 1 + i, 1);
    Edit(*this, kIdcTSEnd + i, grid, 1 + i, 2);
    Edit(*this, idMinimum + i, grid, 1 + i, 3);
    Edit(*this, idMaximum + i, grid, 1 + i, 4);
  }
  Label("Height : ", grid, 1, 5);
  Edit(*this, kIdcTSHeight1, grid, 1, 6);
  Label("Height : ", grid, 2, 5);
  Edit(*this, kIdcTSHeight2, grid, 2, 6);
  layout->addLayout(grid);
  auto* sd = new QCheckBox("Standard deviation is in the file in place of wind speed squared");
  AddControl(idStdDeviation, sd);
  layout->addWidget(sd);
  layout->addStretch();
}

void CTimeSeriesParams::DoDataExchange(plat::DataExchange* dx) {
  CTimeSeriesDefinition& d = Def();
  for (int i = 0; i < kTSParameters; ++i)
    ParameterField(dx, *this, d.Params[static_cast<size_t>(i)], kIdcTSPosition + i, kIdcTSEnd + i,
                   idMinimum + i, idMaximum + i);
  plat::DDX_Text(dx, GetDlgItem(kIdcTSHeight1), d.Other.VelHeight1);
  plat::DDX_Text(dx, GetDlgItem(kIdcTSHeight2), d.Other.VelHeight2);
  plat::DDX_Check(dx, GetDlgButton(idStdDeviation), d.Other.StdDeviation);
  if (dx->m_bSaveAndValidate)
    Refuse(dx, CheckTSParams(d, Data().FixedFormat == 1, Data().ParametersPerRecord));
}

bool CTimeSeriesParams::OnSetActive() {
  CTimeSeriesPage::OnSetActive();
  GetSheet()->SetWizardButtons(plat::PSWIZB_BACK | plat::PSWIZB_NEXT);
  ShowEnds(*this, idHeading, kIdcTSEnd, kTSParameters, Data().FixedFormat == 1);
  return true;
}

// ---- Scaling

CTimeSeriesScale::CTimeSeriesScale(CTimeSeriesSheetState& sheet)
    : CTimeSeriesPage("Time Series Scaling", 340, sheet) {
  auto* layout = PageLayout(*this);
  layout->addWidget(new QLabel("The scaling is applied as :   new  =  scale  *  (old  +  offset)"));
  auto* grid = new QGridLayout;
  Label("Scale", grid, 0, 1);
  Label("Offset", grid, 0, 2);
  for (int i = 0; i < kTSParameters; ++i) {
    Label(kParamRows[i], grid, 1 + i, 0);
    Edit(*this, idScale + i, grid, 1 + i, 1);
    Edit(*this, idOffset + i, grid, 1 + i, 2);
  }
  layout->addLayout(grid);
  layout->addStretch();
}

void CTimeSeriesScale::DoDataExchange(plat::DataExchange* dx) {
  for (int i = 0; i < kTSParameters; ++i) {
    CTSParameter& p = Def().Params[static_cast<size_t>(i)];
    plat::DDX_Text(dx, GetDlgItem(idScale + i), p.Scale);
    plat::DDX_Text(dx, GetDlgItem(idOffset + i), p.Offset);
  }
}

// ---- Units

CTimeSeriesUnits::CTimeSeriesUnits(CTimeSeriesSheetState& sheet)
    : CTimeSeriesPage("Time Series Units", 350, sheet) {
  auto* layout = PageLayout(*this);
  AddRadios(*this, idVel0, "Units for wind speed",
            {"metres per second", "knots", "miles per hour", "feet per second", "km per hour"},
            layout);
  AddRadios(*this, idTemp0, "Units for temperature", {"Centigrade", "Farenheit"}, layout);
  const char* reps[] = {"as recorded", "rounded down", "nearest value"};
  struct Rep {
    const char* box;
    int first, units;
    const char* after;
  };
  for (const Rep& r : {Rep{"Representation of wind speed", idVelRep0, kIdcTSVelRepUnits, ""},
                       Rep{"Representation of direction", idDirRep0, kIdcTSDirRepUnits, "degs"}}) {
    auto* box = new QGroupBox(r.box);
    auto* grid = new QGridLayout(box);
    for (int k = 0; k < 3; ++k) {
      auto* b = new QRadioButton(reps[k]);
      AddControl(r.first + k, b);
      grid->addWidget(b, 0, k);
    }
    Label("In multiples of", grid, 1, 0);
    Edit(*this, r.units, grid, 1, 1);
    Label(r.after, grid, 1, 2);
    layout->addWidget(box);
  }
  layout->addStretch();
}

void CTimeSeriesUnits::DoDataExchange(plat::DataExchange* dx) {
  CTSOther& o = Def().Other;
  plat::DDX_Radio(dx, Group(*this, idVel0, 5), o.UnitsVel);
  plat::DDX_Radio(dx, Group(*this, idTemp0, 2), o.UnitsTemp);
  plat::DDX_Radio(dx, Group(*this, idVelRep0, 3), o.VelRepresentation);
  plat::DDX_Text(dx, GetDlgItem(kIdcTSVelRepUnits), o.VelRepUnits);
  plat::DDX_Radio(dx, Group(*this, idDirRep0, 3), o.DirRepresentation);
  plat::DDX_Text(dx, GetDlgItem(kIdcTSDirRepUnits), o.DirRepUnits);
  if (dx->m_bSaveAndValidate) Refuse(dx, CheckTSUnits(o));
}

// ---- Real-world parameters

CTimeSeriesParamsRW::CTimeSeriesParamsRW(CTimeSeriesSheetState& sheet)
    : CTimeSeriesPage("Time Series Parameters", 331, sheet) {
  auto* layout = PageLayout(*this);
  auto* grid = new QGridLayout;
  AddControl(idHeading, Label(kFreeHeading, grid, 0, 1));
  Label("Minimum", grid, 0, 3);
  Label("Maximum", grid, 0, 4);
  const char* rows[3] = {"Wind speed {m/s) : ", "Direction (degs) :", "Sun factor (% or hours) : "};
  for (int k = 0; k < 3; ++k) {
    Label(rows[k], grid, 1 + k, 0);
    Edit(*this, kIdcTSRWPosition + k, grid, 1 + k, 1);
    Edit(*this, kIdcTSRWEnd + k, grid, 1 + k, 2);
    Edit(*this, idMinimum + k, grid, 1 + k, 3);
    Edit(*this, idMaximum + k, grid, 1 + k, 4);
  }
  Label("Height : ", grid, 1, 5);
  Edit(*this, kIdcTSRWHeight, grid, 1, 6);
  layout->addLayout(grid);
  layout->addStretch();
}

void CTimeSeriesParamsRW::DoDataExchange(plat::DataExchange* dx) {
  CTSRealWorld& r = Def().RealWorld;
  CTSParameter* rows[3] = {&r.Speed, &r.Direction, &r.Sun};
  for (int k = 0; k < 3; ++k)
    ParameterField(dx, *this, *rows[k], kIdcTSRWPosition + k, kIdcTSRWEnd + k, idMinimum + k,
                   idMaximum + k);
  plat::DDX_Text(dx, GetDlgItem(kIdcTSRWHeight), r.Height);
  if (dx->m_bSaveAndValidate) {
    Def().CopyRealWorldToParameters();
    Refuse(dx, CheckTSParamsRW(r, Data().FixedFormat == 1, Data().ParametersPerRecord));
  }
}

bool CTimeSeriesParamsRW::OnSetActive() {
  CTimeSeriesPage::OnSetActive();
  GetSheet()->SetWizardButtons(plat::PSWIZB_BACK | plat::PSWIZB_NEXT);
  ShowEnds(*this, idHeading, kIdcTSRWEnd, 3, Data().FixedFormat == 1);
  return true;
}

int CTimeSeriesParamsRW::OnWizardNext() {
  Def().CopyRealWorldToParameters();
  return 2;
}

int CTimeSeriesParamsRW::OnWizardBack() {
  Def().CopyRealWorldToParameters();
  return kTSPageInfo;
}

// ---- Summary

CTimeSeriesSummary::CTimeSeriesSummary(CTimeSeriesSheetState& sheet)
    : CTimeSeriesPage("Time Series Summary", 370, sheet) {
  auto* layout = PageLayout(*this);
  auto* top = new QHBoxLayout;
  top->addWidget(
      new QLabel(
          "The table below shows up to the first 100 valid data lines of the file as intepreted by "
          "your definition.  Modify your definition if it is not correct."),
      1);
  top->addWidget(AddCommandButton(idScan, "Scan All Data", [this] { OnScan(); }));
  layout->addLayout(top);
  m_pList = new QTreeWidget;
  m_pList->setRootIsDecorated(false);
  m_pList->setUniformRowHeights(true);
  // The date columns are narrower than the style's least section.
  m_pList->header()->setMinimumSectionSize(1);
  AddControl(idList, m_pList);
  layout->addWidget(m_pList);
}

bool CTimeSeriesSummary::OnSetActive() {
  plat::PropertyPage::OnSetActive();
  GetSheet()->SetWizardButtons(plat::PSWIZB_BACK | plat::PSWIZB_FINISH);
  Data().FixedFormat = Def().Info.FixedFormat;
  if (Data().DataFileName.empty()) return true;
  m_pList->clear();
  m_pList->setColumnCount(0);
  CQVMcpTSData series(&Def());
  if (!series.OpenPreview(Data().DataFileName)) {
    plat::MessageBox(kReadFailure);
    return true;
  }
  if (series.m_nRecordsParsed < 1) {
    plat::MessageBox(TSNoValidDataMessage(series, RealWorld(), Data().FixedFormat == 1));
    return true;
  }
  const double f = GetGlobalVars().PixelScaleFactor > 0 ? GetGlobalVars().PixelScaleFactor : 1.0;
  const CTSSummaryList list = MakeTSSummaryList(series, Def(), RealWorld(), f);
  QStringList headers;
  for (const std::string& h : list.headers) headers << QString::fromStdString(h);
  m_pList->setColumnCount(static_cast<int>(headers.size()));
  m_pList->setHeaderLabels(headers);
  m_pList->header()->setStretchLastSection(false);
  for (int c = 0; c < static_cast<int>(list.widths.size()); ++c)
    m_pList->setColumnWidth(c, list.widths[static_cast<size_t>(c)]);
  for (const auto& row : list.rows) {
    auto* item = new QTreeWidgetItem;
    for (size_t c = 0; c < row.size(); ++c)
      item->setText(static_cast<int>(c), QString::fromStdString(row[c]));
    m_pList->addTopLevelItem(item);
  }
  if (RealWorld()) YearCheck();
  return true;
}

void CTimeSeriesSummary::YearCheck() {
  CQVMcpTSData series(&Def());
  if (!series.OpenScan(Data().DataFileName)) {
    plat::MessageBox(kReadFailure);
    return;
  }
  const std::string m = TSYearCheckMessage(series.m_nRecordsRead, Data().CalcYear);
  if (!m.empty()) plat::MessageBox(m, {}, plat::Buttons::Ok, plat::Icon::Exclamation);
}

void CTimeSeriesSummary::OnScan() {
  Data().FixedFormat = Def().Info.FixedFormat;
  if (Data().DataFileName.empty()) return;
  CQVMcpTSData series(&Def());
  if (!series.OpenScan(Data().DataFileName)) {
    plat::MessageBox(kReadFailure);
    return;
  }
  plat::MessageBox(TSScanReport(series, Def(), RealWorld()), {}, plat::Buttons::Ok,
                   plat::Icon::Information);
}

void CTimeSeriesSummary::OfferSave() {
  OfferToSaveDefinition(GetWindow(), "Time series configuration (*.TSW)|*.TSW||", "TSW",
                        m_Sheet.m_RunTitleDialog,
                        [this](const std::string& path, const std::string& title) {
                          CTimeSeriesWindCfg cfg(&Data());
                          cfg.m_header.Title = title;
                          cfg.m_nOutputFormat = 5;
                          cfg.OnSaveDocument(path);
                        });
}

int CTimeSeriesSummary::OnWizardNext() {
  OfferSave();
  return -1;
}

bool CTimeSeriesSummary::OnWizardFinish() {
  OfferSave();
  return true;
}

int CTimeSeriesSummary::OnWizardBack() {
  GetSheet()->SetWizardButtons(plat::PSWIZB_BACK | plat::PSWIZB_NEXT);
  return -1;
}

// ---- the sheet

CTimeSeriesSheetPages::CTimeSeriesSheetPages(const CTimeSeriesSheetData& owner)
    : CTimeSeriesSheetState(owner),
      m_Info(*this),
      m_DateFree(*this),
      m_DateFixed(*this),
      m_Params(*this),
      m_Scale(*this),
      m_Units(*this),
      m_ParamsRW(*this),
      m_Summary(*this) {}

CTimeSeriesSheet::CTimeSeriesSheet(CTimeSeriesSheetData& owner, QWidget* parent)
    : CTimeSeriesSheetPages(owner),
      plat::PropertySheet("Time Series Data", parent),
      m_Owner(owner) {
  if (m_Data.RealWorld) {
    for (CTimeSeriesPage* p :
         std::initializer_list<CTimeSeriesPage*>{&m_Info, &m_ParamsRW, &m_Summary})
      AddPage(p);
  } else {
    for (CTimeSeriesPage* p : std::initializer_list<CTimeSeriesPage*>{
             &m_Info, &m_DateFree, &m_DateFixed, &m_Params, &m_Scale, &m_Units, &m_Summary})
      AddPage(p);
  }
  SetWizardMode();
  // Each page's own topic: in the real-world variant too, where the seven-page order's
  // second and third topics would describe pages that are not shown.
  SetHelp([this] {
    auto* page = dynamic_cast<CTimeSeriesPage*>(GetActivePage());
    if (!page) return;
    // Without a help of its own the program's help route answers.
    const int context = kHelpContextBase + page->TemplateId();
    if (m_Help)
      m_Help(context);
    else
      plat::RouteHelp(context);
  });
  SetOkCheck([this] {
    m_Owner = m_Data;
    return true;
  });
}

CTimeSeriesSheet::~CTimeSeriesSheet() = default;

void CTimeSeriesSheet::SetDataFileName(const char* name) {
  m_Owner.SetDataFileName(name);
  m_Data.SetDataFileName(name);
}

void CTimeSeriesSheet::SetCalcYear(int32_t year) { m_Owner.CalcYear = m_Data.CalcYear = year; }

int CTimeSeriesSheet::RunModal() {
  m_Data = m_Owner;
  if (m_Data.Offset) {
    QDialog* w = GetWindow();
    w->move(w->pos() + QPoint(25, 25));
  }
  return DoModal();
}
