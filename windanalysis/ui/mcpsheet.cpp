/*
 * Puts the wind analysis settings on property pages and starts the calculation from the last of
 * them. The pages share one CQVMcpSheetData: each exchanges its controls with it in
 * DoDataExchange, checks single fields first and then the page as a whole, and turns a failure
 * into a refusal through Refuse. CQVMcpSheet owns the pages and the calculation, and SetMode
 * decides which pages a new sheet shows. The files page reaches the definition dialogs through a
 * callback to the sheet, and the finish page reads what the other pages stored and runs the
 * analysis.
 */
#include "windanalysis/ui/mcpsheet.h"

#include "datadocs/timeseries/mcptabledata.h"
#include "datadocs/timeseries/ui/tablesheet.h"
#include "datadocs/timeseriesdefs/ui/timeseriessheet.h"
#include "datadocs/keyio.h"
#include "foundation/files/pathutil.h"
#include "platform/filechoice.h"
#include "platform/messagebox.h"
#include "windanalysis/mcppagechecks.h"
#include "windanalysis/mcpsheetdata.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using qvdd::Fmt;

// ---- Page base

CQVMcpPage::CQVMcpPage(const std::string& title, int dialogId, CQVMcpSheetData& data)
    : plat::PropertyPage(title), m_data(data), m_nDialogId(dialogId) {
  // Grid casts the window's layout to QVBoxLayout without a test, so a layout found here must
  // already be one.
  if (!GetWindow()->layout()) new QVBoxLayout(GetWindow());
}

QGridLayout* CQVMcpPage::Grid() {
  auto* grid = new QGridLayout;
  static_cast<QVBoxLayout*>(GetWindow()->layout())->addLayout(grid);
  return grid;
}

// Label and edit take columns 0 and 1; callers place buttons of the same row from column 2 on.
QLineEdit* CQVMcpPage::AddEdit(int id, const std::string& label, QGridLayout* grid, int row) {
  auto* e = new QLineEdit;
  AddControl(id, e);
  grid->addWidget(new QLabel(QString::fromStdString(label)), row, 0);
  grid->addWidget(e, row, 1);
  return e;
}

QAbstractButton* CQVMcpPage::AddRadio(int id, const std::string& text, QGridLayout* grid, int row) {
  auto* b = new QRadioButton(QString::fromStdString(text));
  AddControl(id, b);
  grid->addWidget(b, row, 0, 1, 2);
  return b;
}

void CQVMcpPage::Refuse(plat::DataExchange* dx, const std::string& message, int control) {
  // The first failure wins: once a field has failed, a later refusal shows no second message and
  // does not move to another control.
  if (dx->Failed()) return;
  if (!message.empty()) plat::MessageBox(message);
  // The control is named before Fail, so that the failure belongs to it; 0 names none. An empty
  // message refuses silently.
  if (control) dx->PrepareCtrl(GetDlgItem(control));
  dx->Fail();
}

// ---- Input Data Files

CQVMcpFilesPage::CQVMcpFilesPage(CQVMcpSheetData& data, CQVProject* project)
    : CQVMcpPage("Input Data Files", 210, data), m_pProject(project) {
  QGridLayout* g = Grid();
  struct Row {
    int edit, browse, define;
    const char *label, *filter;
  };
  int row = 0;
  // The order of the rows is a rule: the row number becomes OnDefine's argument, 0 for site, 1 for
  // met and 2 for history.
  for (const Row& r : {Row{kIdcMcpSiteFile, idBrowseSite, idDefineSite, "Wind farm measured site data",
                           "Site time series data (*.*)|*.*||"},
                       Row{kIdcMcpMetFile, idBrowseMet, idDefineMet, "Concurrent meteorological data",
                           "Met time series data (*.*)|*.*||"},
                       Row{kIdcMcpHistFile, idBrowseHist, idDefineHist, "Historical meteorological data",
                           "Historical met data (*.*)|*.*||"}}) {
    AddEdit(r.edit, r.label, g, row)->setMaxLength(260);
    // The callbacks outlive this loop, so they capture copies of the row's values and not r or
    // row, which goes on counting. The filter pointer stays good because it points to a string
    // literal.
    const int which = row;
    const char* filter = r.filter;
    const int edit = r.edit;
    g->addWidget(AddCommandButton(r.browse, "Browse", [this, edit, filter] { OnBrowse(edit, filter); }),
                 row, 2);
    g->addWidget(AddCommandButton(r.define, "Define", [this, which] { OnDefine(which); }), row, 3);
    ++row;
  }
  auto* group = new QButtonGroup(GetWindow());
  int32_t type = 0;
  for (const char* text : {"Historical data is a frequency table", "Historical data is a time series",
                           "Historical data is a Quorvane format frequency table (*.QVR)"}) {
    // The ids must follow one another from idTable in the order of the texts, as the button's
    // number is both its id offset and the data type stored.
    QAbstractButton* b = AddRadio(idTable + type, text, g, row++);
    group->addButton(b);
    QObject::connect(b, &QAbstractButton::clicked, GetWindow(), [this, type] { OnDataType(type); });
    ++type;
  }
}

bool CQVMcpFilesPage::OnInitDialog() {
  plat::PropertyPage::OnInitDialog();
  // Qt sends clicked only for the user's clicks, not when the exchange sets a button, so the
  // Define button's state for the stored type has to be set here.
  OnDataType(m_data.Files.DataType);
  return true;
}

void CQVMcpFilesPage::OnDataType(int32_t type) {
  // Stored at the click, without waiting for the page's exchange. Type 2, the rose format, takes
  // no definition, so its button is disabled.
  m_data.Files.DataType = type;
  if (QWidget* w = GetDlgItem(idDefineHist)) w->setEnabled(type != 2);
}

void CQVMcpFilesPage::OnBrowse(int control, const char* filter) {
  plat::FileChoiceRequest request;
  request.filter = filter;
  request.mustExist = false;
  // Only the edit changes here; the data get the name at the next exchange or when Define is
  // pressed. A cancelled choice leaves the edit as it was.
  if (auto chosen = plat::ChooseFile(request)) SetDlgItemText(control, *chosen);
}

void CQVMcpFilesPage::OnDefine(int which) {
  const int control = which == 0 ? kIdcMcpSiteFile : which == 1 ? kIdcMcpMetFile : kIdcMcpHistFile;
  const std::string name = MakeFullPath(m_data.Files.BaseFolder, GetDlgItemText(control));
  // The test looks at the typed text itself and not at the full path made from it, and it stands
  // before anything is stored.
  if (GetDlgItemText(control).empty()) {
    plat::MessageBox("Please select a file before defining the format");
    return;
  }
  // Define stores the full path at once, in the file values and in the definition it is about to
  // open, so both speak of the same file. The page's exchange makes it relative again for display.
  if (which == 0) m_data.Files.SiteFileName = name, m_data.Site.SetDataFileName(name.c_str());
  if (which == 1) m_data.Files.MetFileName = name, m_data.Met.SetDataFileName(name.c_str());
  if (which == 2) {
    m_data.Files.HistFileName = name;
    // A history that is no series keeps its file name in the table definition instead.
    if (m_data.HistoryIsSeries())
      m_data.HistSeries.SetDataFileName(name.c_str());
    else
      m_data.HistTable.TableFile = name;
  }
  if (m_showDefinition) m_showDefinition(which);
}

void CQVMcpFilesPage::DoDataExchange(plat::DataExchange* dx) {
  CQVMcpFilesValues& f = m_data.Files;
  // The exchange works on copies: the shortened names made for display do not get into the data,
  // and a failed save keeps the earlier names.
  std::string site = f.SiteFileName, met = f.MetFileName, hist = f.HistFileName;
  if (!dx->m_bSaveAndValidate)
    for (std::string* s : {&site, &met, &hist}) *s = MakeRelativePath(f.BaseFolder, *s);
  plat::DDX_Text(dx, GetDlgItem(kIdcMcpSiteFile), site);
  plat::DDX_Text(dx, GetDlgItem(kIdcMcpMetFile), met);
  plat::DDX_Text(dx, GetDlgItem(kIdcMcpHistFile), hist);
  // The order of the buttons gives the value: 0 table, 1 time series, 2 rose. Unlike the names, it
  // is exchanged with the data directly.
  plat::DDX_Radio(dx, {GetDlgButton(idTable), GetDlgButton(idSeries), GetDlgButton(idRose)},
                  f.DataType);
  if (!dx->m_bSaveAndValidate || dx->Failed()) return;
  // The names go in before the check because the check reads them from m_data. They therefore stay
  // there even when the page is then refused.
  f.SiteFileName = site;
  f.MetFileName = met;
  f.HistFileName = hist;
  bool ok = false;
  const CMcpPageProblem p = CheckMcpFilesPage(m_data, f.BaseFolder, m_pProject, &ok);
  // A refusal that names no control falls to the historical file's edit.
  if (!ok) Refuse(dx, p.message, p.control ? p.control : kIdcMcpHistFile);
}

// ---- Correlation Method

CQVMcpMethodPage::CQVMcpMethodPage(CQVMcpSheetData& data)
    : CQVMcpPage("Correlation Method", 220, data) {
  QGridLayout* g = Grid();
  auto* group = new QButtonGroup(GetWindow());
  group->addButton(AddRadio(idLeastSquares, "Standard least squares (errors only in the site data)", g, 0));
  group->addButton(AddRadio(idYork, "York linear regression (errors in both sets of data)", g, 1));
  AddEdit(kIdcMcpStartDirection, "Start of first sector", g, 2);
  AddEdit(kIdcMcpSectors, "Number of sectors", g, 3);
  auto* veer = new QCheckBox("Include veer correction");
  AddControl(idVeer, veer);
  g->addWidget(veer, 4, 0, 1, 2);
  g->addWidget(AddCommandButton(idModel, "Std. Dev. Model", [] {}), 5, 0);
}

bool CQVMcpMethodPage::OnSetActive() {
  plat::PropertyPage::OnSetActive();
  // No dialog of the program changes the deviation model.
  GetDlgItem(idModel)->hide();
  return true;
}

void CQVMcpMethodPage::DoDataExchange(plat::DataExchange* dx) {
  CQVMcpMethodValues& m = m_data.Method;
  // Only on the way to the controls, and before they are filled, so that they show the proposal;
  // on saving it could replace what the user typed.
  if (!dx->m_bSaveAndValidate) ProposeMcpSectors(m_data);
  plat::DDX_Radio(dx, {GetDlgButton(idLeastSquares), GetDlgButton(idYork)}, m.Method);
  plat::DDX_Text(dx, GetDlgItem(kIdcMcpStartDirection), m.StartDirection);
  // Each range check directly follows the exchange of its own field, so that a failure concerns
  // the control just read.
  plat::DDV_MinMaxFloat(dx, m.StartDirection, -360.0f, 360.0f);
  plat::DDX_Text(dx, GetDlgItem(kIdcMcpSectors), m.NoOfSectors);
  plat::DDV_MinMaxInt(dx, m.NoOfSectors, 1, 36);
  plat::DDX_Check(dx, GetDlgButton(idVeer), m.VeerCorrection);
  if (!dx->m_bSaveAndValidate || dx->Failed()) return;
  // Reached only when every single field has passed, so the joint check works on values within
  // their ranges.
  const CMcpPageProblem p = CheckMcpMethod(m_data);
  if (p) Refuse(dx, p.message, p.control);
}

// ---- Output Data

CQVMcpOutputPage::CQVMcpOutputPage(CQVMcpSheetData& data) : CQVMcpPage("Output Data", 230, data) {
  QGridLayout* g = Grid();
  int row = 0;
  // Read-only, because the name changes through OnBrowse alone.
  AddEdit(kIdcMcpOutputName, "Output file", g, row)->setReadOnly(true);
  g->addWidget(AddCommandButton(idBrowse, "Browse", [this] { OnBrowse(); }), row++, 2);
  AddEdit(idTitle, "Title", g, row++)->setMaxLength(80);
  auto* group = new QButtonGroup(GetWindow());
  group->addButton(AddRadio(idUniform, "Uniform", g, row++));
  // The row is counted on only after the edit, so that the value stands on the line of its radio;
  // the exponent below does the same.
  group->addButton(AddRadio(idLogarithmic, "Logarithmic,  Z0 =", g, row));
  AddEdit(idZ0, "", g, row++);
  group->addButton(AddRadio(idExponential, "Exponential,  exp =", g, row));
  AddEdit(idExponent, "", g, row++);
  AddEdit(idTurbulence, "Turbulence (default) %", g, row++);
  auto* hours = new QComboBox;
  // The items' order matters: the exchange carries the index, 0 for 8760 and 1 for 8766, not the
  // number shown.
  hours->addItems({"8760", "8766"});
  AddControl(idHours, hours);
  g->addWidget(new QLabel("Hours in the year"), row, 0);
  g->addWidget(hours, row++, 1);
  AddEdit(kIdcMcpVelMinimum, "Minimum wind speed", g, row++);
  AddEdit(idVelMaximum, "Maximum wind speed", g, row++);
  AddEdit(idVelInterval, "Wind speed bin width", g, row++);
  AddEdit(idCensor, "Turbulence censor (m/s)", g, row++);
  g->addWidget(new QLabel("The default turbulence and the wind profile are used only when the "
                          "measured data do not provide them."),
               row++, 0, 1, 3);
}

void CQVMcpOutputPage::DoDataExchange(plat::DataExchange* dx) {
  CQVMcpOutputValues& o = m_data.Output;
  std::string name = o.OutputName;
  if (!dx->m_bSaveAndValidate) {
    name = MakeRelativePath(o.BaseFolder, name);
    // The combo box needs an index, so the stored hours are turned into one before the controls
    // are filled.
    o.HoursChoice = McpHoursChoice(o.HoursInYear);
  }
  plat::DDX_Text(dx, GetDlgItem(kIdcMcpOutputName), name);
  plat::DDX_Text(dx, GetDlgItem(idTitle), o.Title);
  plat::DDV_MaxChars(dx, o.Title, 80);
  plat::DDX_Text(dx, GetDlgItem(idExponent), o.Exponent);
  plat::DDV_MinMaxFloat(dx, o.Exponent, -10.0f, 10.0f);
  // The radios run 0 uniform, 1 logarithmic, 2 exponential.
  plat::DDX_Radio(dx, {GetDlgButton(idUniform), GetDlgButton(idLogarithmic), GetDlgButton(idExponential)},
                  o.Profile);
  plat::DDX_Text(dx, GetDlgItem(idTurbulence), o.Turbulence);
  plat::DDV_MinMaxFloat(dx, o.Turbulence, 0.0f, 100.0f);
  plat::DDX_Text(dx, GetDlgItem(idZ0), o.Z0);
  // Checked whichever profile is chosen: a roughness of 0 is refused even with the uniform profile
  // selected. The same holds for the exponent.
  plat::DDV_MinMaxFloat(dx, o.Z0, 0.0001f, 10.0f);
  plat::DDX_CBIndex(dx, static_cast<QComboBox*>(GetDlgItem(idHours)), o.HoursChoice);
  plat::DDX_Text(dx, GetDlgItem(kIdcMcpVelMinimum), o.VelMinimum);
  plat::DDV_MinMaxFloat(dx, o.VelMinimum, 0.0f, 100.0f);
  plat::DDX_Text(dx, GetDlgItem(idVelMaximum), o.VelMaximum);
  // These limits look at one field at a time: a minimum of 50 with a maximum of 20 passes them
  // both.
  plat::DDV_MinMaxFloat(dx, o.VelMaximum, 1.0f, 100.0f);
  plat::DDX_Text(dx, GetDlgItem(idVelInterval), o.VelInterval);
  plat::DDV_MinMaxFloat(dx, o.VelInterval, 0.01f, 100.0f);
  plat::DDX_Text(dx, GetDlgItem(idCensor), o.TurbCensor);
  plat::DDV_MinMaxFloat(dx, o.TurbCensor, 0.0f, 100.0f);
  if (!dx->m_bSaveAndValidate || dx->Failed()) return;
  o.OutputName = name;
  const CMcpPageProblem p = CheckMcpOutput(o);
  if (p) Refuse(dx, p.message, p.control);
}

void CQVMcpOutputPage::OnBrowse() {
  CQVMcpOutputValues& o = m_data.Output;
  // Any answer but Yes goes on to the file choice, and cancelling that keeps the present name.
  if (plat::MessageBox("Generate next wind rose file name?", {}, plat::Buttons::YesNo,
                       plat::Icon::Question) == plat::IdYes) {
    o.OutputName = GenerateNextName(o, m_strModuleFolder);
  } else {
    plat::FileChoiceRequest request;
    request.kind = plat::FileChoiceRequest::Kind::Save;
    request.initialFolder = m_strModuleFolder;
    request.filter = "Wind rose data (*.QVR)|*.QVR||";
    request.defaultExtension = "QVR";
    request.mustExist = false;
    auto chosen = plat::ChooseFile(request);
    if (!chosen) return;
    o.OutputName = *chosen;
  }
  // The edit must follow the data, since the next save takes the name from the edit and would
  // otherwise bring the old one back.
  SetDlgItemText(kIdcMcpOutputName, o.OutputName);
}

// ---- Analyse the Data

CQVMcpFinishPage::CQVMcpFinishPage(CQVMcpSheetData& data, CQVMcpCalc& calc)
    : CQVMcpPage("Analyse the Data", 240, data), m_calc(calc) {
  QGridLayout* g = Grid();
  int row = 0;
  for (auto [id, label] : {std::pair{int(idSite), "Site data"}, {int(idMet), "Met data"},
                           {int(idHist), "Historical data"}, {int(idSectors), "Number of direction sectors"},
                           {int(idStart), "starting at direction"},
                           {int(idSpeeds), "Number of wind speed values"}, {int(idWidth), "with a bin width of"},
                           {int(idMeanSite), "Mean of concurrent site data"},
                           {int(idMeanMet), "Mean of concurrent met data"},
                           {int(idMeanHist), "Mean of input historical data"},
                           {int(idMeanLongTerm), "Mean of long term prediction"}}) {
    auto* value = new QLabel;
    // The value labels are registered as controls so that SetDlgItemText can fill them by id, here
    // on activation and later with the means.
    AddControl(id, value);
    g->addWidget(new QLabel(label), row, 0);
    g->addWidget(value, row++, 1);
  }
}

bool CQVMcpFinishPage::OnSetActive() {
  plat::PropertyPage::OnSetActive();
  plat::PropertySheet* sheet = GetSheet();
  sheet->ShowButton(plat::ID_WIZBACK, false);
  sheet->SetWizardButtons(plat::PSWIZB_NEXT);
  // The wizard's Next button does the analysis, so OnWizardNext is where it starts.
  sheet->SetButtonText(plat::ID_WIZNEXT, "Analyse");
  const CQVMcpFilesValues& f = m_data.Files;
  SetDlgItemText(idSite, f.SiteFileName);
  SetDlgItemText(idMet, f.MetFileName);
  SetDlgItemText(idHist, f.HistFileName);
  const CQVMcpOutputValues& o = m_data.Output;
  SetDlgItemText(idSpeeds, Fmt("%ld", static_cast<long>(CountMcpSpeedBins(o.VelMinimum, o.VelMaximum,
                                                                          o.VelInterval))));
  SetDlgItemText(idWidth, Fmt("%.2f", static_cast<double>(o.VelInterval)));
  int32_t sectors = m_data.Method.NoOfSectors;
  float start = m_data.Method.StartDirection;
  // A table brings its own sectors, so the count and start shown come from it and replace those of
  // the method page.
  if (!m_data.HistoryIsSeries()) {
    CQVMcpTableData table(&m_data.HistTable.Definition);
    if (!table.Open(MakeFullPath(f.BaseFolder, f.HistFileName), 0)) {
      // No analysis is offered on a table that cannot be read.
      EndDialog(plat::IdCancel);
      return false;
    }
    sectors = table.GetNoOfSectors();
    // The location moves the start by half sectors: a first direction of 0 with sectors of 30
    // degrees starts at -15 for location 1 and at 0 for location 0.
    start = table.GetFirstDirection() -
            table.GetSectorWidth() * 0.5f * static_cast<float>(table.GetDirLocation());
  }
  SetDlgItemText(idSectors, Fmt("%ld", static_cast<long>(sectors)));
  SetDlgItemText(idStart, Fmt("%.1f", static_cast<double>(start)));
  // The means are this analysis's, written once it has run: none of an earlier one's.
  for (int id : {int(idMeanSite), int(idMeanMet), int(idMeanHist), int(idMeanLongTerm)}) SetDlgItemText(id, "");
  return true;
}

int CQVMcpFinishPage::OnWizardNext() {
  m_calc.Bind(&m_data);
  // Set before Calculate, which reports the means through it. The callback holds this page, so the
  // page must live as long as the calculation may call it.
  m_calc.m_showMeans = [this](const std::array<std::string, 4>& means) {
    SetDlgItemText(idMeanSite, means[0]);
    SetDlgItemText(idMeanMet, means[1]);
    SetDlgItemText(idMeanHist, means[2]);
    SetDlgItemText(idMeanLongTerm, means[3]);
  };
  plat::PropertySheet* sheet = GetSheet();
  m_bAnalysed = m_calc.Calculate() == 1;
  // Success turns the button into OK and takes Cancel away; a failure hides Next instead, so the
  // analysis cannot be started again from the page as it stands.
  if (m_bAnalysed) {
    sheet->SetWizardButtons(plat::PSWIZB_FINISH);
    sheet->SetFinishText("OK");
    sheet->ShowButton(plat::ID_SHEET_CANCEL, false);
  } else {
    sheet->ShowButton(plat::ID_WIZNEXT, false);
  }
  // The sheet of mode 4 holds this page alone, so there is no page to move on to after either
  // outcome.
  return -2;
}

// ---- The sheet

CQVMcpSheet::CQVMcpSheet(CQVMcpSheetData& data, CQVProject* project, QWidget* parent)
    : m_data(data),
      m_calc(&data),
      m_files(data, project),
      m_method(data),
      m_output(data),
      m_finish(data, m_calc),
      m_pParent(parent) {
  m_files.m_showDefinition = [this](int which) { ShowDefinition(which); };
  // Builds the first property sheet, so m_pSheet is set once the constructor is done.
  SetMode(data.Mode);
}

CQVMcpSheet::~CQVMcpSheet() = default;

void CQVMcpSheet::SetMode(int32_t mode) {
  m_data.SetMode(mode);
  // Each change of mode replaces the sheet by a new one. The pages are members and are added by
  // address, so they keep their values; help has to be attached again to the new sheet.
  m_pSheet = std::make_unique<plat::PropertySheet>("Wind Analysis Data", m_pParent);
  // Mode -1 gives tabs with the three input pages; any other mode gives a wizard, to which only
  // mode 4 adds the finish page.
  if (mode == -1) {
    for (plat::PropertyPage* p : {static_cast<plat::PropertyPage*>(&m_files),
                                  static_cast<plat::PropertyPage*>(&m_method),
                                  static_cast<plat::PropertyPage*>(&m_output)})
      m_pSheet->AddPage(p);
  } else {
    m_pSheet->SetWizardMode();
    if (mode == 4) m_pSheet->AddPage(&m_finish);
  }
  m_pSheet->SetHelp([this] {
    if (m_help) m_help(HelpContext());
  });
}

void CQVMcpSheet::ShowDefinition(int which) {
  QWidget* parent = m_pSheet ? static_cast<QWidget*>(m_pSheet->GetWindow()) : m_pParent;
  const auto help = [this](int context) {
    if (m_help) m_help(context);
  };
  if (which < 2 || m_data.HistoryIsSeries()) {
    // The series sheet is given the definition's owner itself, while the table sheet further down
    // works on a copy that is taken back only on OK.
    CTimeSeriesSheetData& owner = which == 0 ? m_data.Site : which == 1 ? m_data.Met : m_data.HistSeries;
    CTimeSeriesSheet sheet(owner, parent);
    sheet.m_Help = help;
    // When set, m_runDefinition runs the dialog in place of RunModal, and for a table its answer
    // decides in the same way.
    if (m_runDefinition)
      m_runDefinition(sheet);
    else
      sheet.RunModal();
    return;
  }
  CTableSheet sheet(parent);
  sheet.m_Data = m_data.HistTable;
  sheet.m_Help = help;
  const int answer = m_runDefinition ? m_runDefinition(sheet) : sheet.RunModal();
  if (answer == plat::IdOk) m_data.HistTable = sheet.m_Data;
}

int CQVMcpSheet::HelpContext() const {
  static constexpr int kDialogs[] = {210, 220, 230, 240};
  // A positive mode picks the dialog by its number: mode 4 gives index 3 and so 0x20000 + 240.
  // Modes above 4 stay on the last one.
  if (m_data.Mode > 0) return 0x20000 + kDialogs[std::min(m_data.Mode - 1, 3)];
  const int active = m_pSheet->GetActiveIndex();
  // With tabs the active page decides; the clamp also covers an index of -1, which then gives the
  // first page's help.
  return 0x20000 + kDialogs[std::clamp(active, 0, 3)];
}
