/*
 * Runs a three-page wizard that converts wind field files of one of two kinds into a run and its
 * wind speed grid. The pages share one CQVFieldSheetState: the first fills in the files, region
 * and anemometer, the second the run file and title, and the last shows them and converts.
 * m_bWindSim selects the controls, the checks and the conversion source throughout. Import gathers
 * the state into the structure the conversion takes, and the caller's request supplies the project
 * and receives the run name.
 */
#include "windflow/ui/import/fieldsheet.h"

#include "windflow/ui/import/convertui.h"
#include "windflow/ui/import/importpagecontrols.h"

#include "datadocs/settings/qvflowdata.h"
#include "foundation/files/pathutil.h"
#include "foundation/globalvars.h"
#include "foundation/ui/horzlistbox.h"
#include "foundation/ui/messagebox.h"
#include "foundation/ui/mfiledialog.h"
#include "platform/filechoice.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/ui/frame/pump.h"
#include "windflow/model/modeltext.h"
#include "windflow/model/qvstreamcalc.h"

#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstdlib>
#include <memory>


// Copies the state as it stands at the call, so later changes on the pages do not reach the
// result. Without a request the project name and grid path are not set. The grid path is built
// from m_strBaseName, which the output page must have set by then.
CQVFieldImport CQVFieldSheetState::Import() const {
  CQVFieldImport in;
  in.directions = m_Set.directions;
  in.heights = m_Set.heights;
  in.files = m_lstFiles;
  in.west = m_Region.west;
  in.south = m_Region.south;
  in.east = m_Region.east;
  in.north = m_Region.north;
  in.cell = m_Region.cell;
  in.nx = m_Region.nx;
  in.ny = m_Region.ny;
  in.anemometerEast = m_Region.anemometerEast;
  in.anemometerNorth = m_Region.anemometerNorth;
  in.title = m_strTitle;
  if (m_pRequest) {
    in.projectName = m_pRequest->projectName;
    in.gridPath = ImportGridPath(m_pRequest->projectFolder, m_strBaseName);
  }
  return in;
}

// ---- the files and the grid region

CQVFieldSpecPage::CQVFieldSpecPage(CQVFieldSheetState& sheet)
    : plat::PropertyPage(sheet.m_bWindSim ? "WindSim Files" : "MeteoDyn Files"), m_Sheet(sheet) {
  const bool ws = sheet.m_bWindSim;
  auto* layout = qvimportui::PageLayout(*this);
  if (ws) {
    layout->addWidget(new QLabel("WindSim dtm.log File :"));
    auto* row = new QHBoxLayout;
    auto* dtm = qvimportui::AddEdit(*this, sheet.Id(11), false);
    dtm->setMaxLength(260);
    // QLineEdit sends textChanged for text set by code as well as for typing, so the stored path
    // and the Initialise button follow both the keyboard and Browse.
    QObject::connect(dtm, &QLineEdit::textChanged, GetWindow(), [this](const QString& text) {
      m_Sheet.m_strDtmLog = text.toStdString();
      UpdateInitialise();
    });
    row->addWidget(dtm);
    row->addWidget(AddCommandButton(sheet.Id(12), "Browse", [this] { OnBrowseDtmLog(); }));
    layout->addLayout(row);
    layout->addWidget(new QLabel("WindSim velocity_3d....vec Files :"));
  }
  auto* files = new QHBoxLayout;
  m_pList = new CHorzListBox;
  AddControl(sheet.Id(1), m_pList);
  files->addWidget(m_pList, 1);
  files->addWidget(AddCommandButton(sheet.Id(2), "Browse", [this] { OnBrowseFiles(); }), 0, Qt::AlignTop);
  layout->addLayout(files);

  auto* region = new QGroupBox(ws ? "Generated Grid Region" : "Grid Region");
  auto* grid = new QGridLayout(region);
  grid->addWidget(AddCommandButton(sheet.Id(3), "Initialise", [this] { OnInitMapRegion(); }), 0, 0);
  grid->addWidget(new QLabel("Grid spacing : "), 0, 1);
  grid->addWidget(qvimportui::AddEdit(*this, sheet.Id(8), true), 0, 2);
  grid->addWidget(new QLabel("m"), 0, 3);
  grid->addWidget(new QLabel("North"), 1, 2);
  grid->addWidget(qvimportui::AddEdit(*this, sheet.Id(4), true), 2, 2);
  grid->addWidget(new QLabel("West"), 3, 0);
  grid->addWidget(qvimportui::AddEdit(*this, sheet.Id(5), true), 3, 1);
  grid->addWidget(new QLabel("East"), 3, 4);
  grid->addWidget(qvimportui::AddEdit(*this, sheet.Id(7), true), 3, 3);
  grid->addWidget(qvimportui::AddEdit(*this, sheet.Id(6), true), 4, 2);
  grid->addWidget(new QLabel("South"), 5, 2);
  layout->addWidget(region);

  auto* anem = new QGroupBox("Analysis Anemometer Location");
  auto* a = new QGridLayout(anem);
  a->addWidget(new QLabel("Easting"), 0, 0);
  a->addWidget(qvimportui::AddEdit(*this, sheet.Id(9), false), 0, 1);
  a->addWidget(new QLabel("Northing"), 1, 0);
  a->addWidget(qvimportui::AddEdit(*this, sheet.Id(10), false), 1, 1);
  layout->addWidget(anem);
  layout->addStretch();
}

// The Initialise button's state depends on the log path and file set, so it is worked out once
// before the user has changed either.
bool CQVFieldSpecPage::OnInitDialog() {
  plat::PropertyPage::OnInitDialog();
  UpdateInitialise();
  return true;
}

// Writes the region from the shared state to its fields. The control numbers do not follow the
// order of the coordinates: 4 is north, 5 west, 6 south and 7 east.
void CQVFieldSpecPage::ShowRegion() {
  const CQVFieldRegion& r = m_Sheet.m_Region;
  SetDlgItemText(m_Sheet.Id(5), qvflow::Format("%.1lf", r.west));
  SetDlgItemText(m_Sheet.Id(7), qvflow::Format("%.1lf", r.east));
  SetDlgItemText(m_Sheet.Id(6), qvflow::Format("%.1lf", r.south));
  SetDlgItemText(m_Sheet.Id(4), qvflow::Format("%.1lf", r.north));
  SetDlgItemText(m_Sheet.Id(8), qvflow::Format("%ld", static_cast<long>(r.cell)));
}

// Works in both directions: m_bSaveAndValidate is true when reading from the controls. The region
// fields are only ever written here, and their checks use the values in m_Region rather than the
// displayed text, which is rounded to one decimal.
void CQVFieldSpecPage::DoDataExchange(plat::DataExchange* dx) {
  CQVFieldRegion& r = m_Sheet.m_Region;
  if (m_Sheet.m_bWindSim) {
    plat::DDX_Text(dx, GetDlgItem(m_Sheet.Id(11)), m_Sheet.m_strDtmLog);
    plat::DDV_MaxChars(dx, m_Sheet.m_strDtmLog, 260);
  }
  if (!dx->m_bSaveAndValidate) ShowRegion();
  plat::DDX_Text(dx, GetDlgItem(m_Sheet.Id(9)), r.anemometerEast);
  plat::DDV_MinMaxInt(dx, r.anemometerEast, 0, 100000000);
  plat::DDX_Text(dx, GetDlgItem(m_Sheet.Id(10)), r.anemometerNorth);
  plat::DDV_MinMaxInt(dx, r.anemometerNorth, 0, 100000000);
  // Filling the fields ends here, and so does a save whose anemometer or path was refused, so that
  // the user does not get a second message for the same attempt.
  if (!dx->m_bSaveAndValidate || dx->Failed()) return;
  for (double v : {r.west, r.south, r.east, r.north}) plat::DDV_MinMaxDouble(dx, v, 0.0, 1e8);
  if (dx->Failed()) return;
  // Comes after the single-field checks because it looks at the values together: the log path, the
  // number of files and the region.
  if (const CQVImportProblem p = CheckFieldSpecStore(m_Sheet.m_bWindSim, m_Sheet.m_strDtmLog,
                                                     m_Sheet.m_lstFiles.size(), r)) {
    plat::MessageBox(p.message);
    dx->PrepareCtrl(p.control ? GetDlgItem(p.control) : nullptr);
    dx->Fail();
  }
}

bool CQVFieldSpecPage::OnKillActive() {
  // The first page is left only forwards: the Next checks come before the fields'.
  if (const CQVImportProblem p = CheckFieldSpecNext(m_Sheet.m_bWindSim, m_Sheet.m_lstFiles.size(),
                                                    m_Sheet.m_Region.set)) {
    plat::MessageBox(p.message);
    if (QWidget* w = p.control ? GetDlgItem(p.control) : nullptr) w->setFocus();
    return false;
  }
  // The Next checks above may pass while a field is still invalid. UpdateData(true) runs
  // DoDataExchange to read and check the fields, and its result decides whether the page can be
  // left.
  return UpdateData(true);
}

void CQVFieldSpecPage::UpdateInitialise() {
  // Called after each change to the log path or file set. A missing button is passed over, as the
  // log edit is connected before the button is added.
  if (QWidget* b = GetDlgItem(m_Sheet.Id(3)))
    b->setEnabled(FieldInitialiseEnabled(m_Sheet.m_bWindSim, m_Sheet.m_strDtmLog, m_Sheet.m_Set));
}

// Lets the user edit the file list and then checks it as a set. The current folder is saved first
// and put back at the end, so that browsing does not move it for the rest of the program.
void CQVFieldSpecPage::OnBrowseFiles() {
  const std::string current = plat::CurrentFolder();
  const char* filter = m_Sheet.m_bWindSim
                           ? "WindSim velocity_3d file (*.VEC)|*.VEC|All files (*.*)|*.*||"
                           : "MeteoDyn wind field file (*.DAT)|*.DAT|All files (*.*)|*.*||";
  qvdlg::CMFileDialog dlg(filter, {}, GetWindow());
  // The dialog works directly on the shared list, so m_lstFiles may hold unchecked names until the
  // block below replaces it.
  dlg.m_pStrings = &m_Sheet.m_lstFiles;
  dlg.DoModal();
  if (dlg.m_bClosed) {
    // The checked set becomes the one source for both the list box and m_lstFiles. Taking either
    // from the dialog's own list could show or convert files that the check left out or put in
    // another order.
    m_Sheet.m_Set = CheckFieldFileSet(m_Sheet.m_lstFiles, m_Sheet.m_bWindSim);
    if (!m_Sheet.m_Set.message.empty()) plat::MessageBox(m_Sheet.m_Set.message);
    m_pList->ResetContent();
    for (const std::string& f : m_Sheet.m_Set.files) m_pList->AddPath(f);
    m_Sheet.m_lstFiles = m_Sheet.m_Set.files;
    // The region was worked out from the former set. Clearing the flag tells the Next checks in
    // OnKillActive that there is no region for these files yet.
    m_Sheet.m_Region.set = false;
  }
  UpdateInitialise();
  plat::SetCurrentFolder(current);
}

void CQVFieldSpecPage::OnBrowseDtmLog() {
  const std::string current = plat::CurrentFolder();
  plat::FileChoiceRequest request;
  request.kind = plat::FileChoiceRequest::Kind::Open;
  request.initialFolder = current;
  request.filter = "WindSim dtm.log file (*.LOG)|*.LOG||";
  request.defaultExtension = "LOG";
  if (auto chosen = plat::ChooseFile(request)) {
    m_Sheet.m_strDtmLog = *chosen;
    SetDlgItemText(m_Sheet.Id(11), *chosen);
  }
  UpdateInitialise();
  plat::SetCurrentFolder(current);
}

// Works out the region from the chosen files. The typed anemometer has to be stored first, because
// UpdateData(false) at the end writes m_Region back to the fields and would otherwise replace what
// the user typed. Text that is not a number is read as 0. For m_bWindSim the step is also given
// m_Grid, the object Convert later builds its source on.
void CQVFieldSpecPage::OnInitMapRegion() {
  CQVFieldRegion& r = m_Sheet.m_Region;
  // The anemometer as typed; its range is checked when the page is left.
  r.anemometerEast = std::atoi(GetDlgItemText(m_Sheet.Id(9)).c_str());
  r.anemometerNorth = std::atoi(GetDlgItemText(m_Sheet.Id(10)).c_str());
  const std::vector<CQVImportMessage> shown =
      m_Sheet.m_bWindSim ? InitialiseWindSimRegion(m_Sheet.m_strDtmLog, m_Sheet.m_Set, m_Sheet.m_Grid, r)
                         : InitialiseMeteoDynRegion(m_Sheet.m_Set, r);
  for (const CQVImportMessage& m : shown) qvimportui::Show(m);
  // The fields are refreshed only when a region is set; otherwise they keep what they showed
  // before.
  if (r.set) UpdateData(false);
}

// ---- the run file

CQVFieldOutPage::CQVFieldOutPage(CQVFieldSheetState& sheet)
    : CQVImportOutputPage("Output Files"), m_Sheet(sheet) {
  auto* layout = qvimportui::PageLayout(*this);
  auto* box = new QGroupBox("Wind Flow File");
  auto* g = new QGridLayout(box);
  g->addWidget(new QLabel("File name :"), 0, 0);
  qvimportui::AddEdit(*this, sheet.Id(21), true)->setMaxLength(260);
  g->addWidget(GetDlgItem(sheet.Id(21)), 0, 1);
  g->addWidget(AddCommandButton(sheet.Id(22), "Browse", [this] { OnBrowse(); }), 0, 2);
  g->addWidget(new QLabel("File title :"), 1, 0);
  qvimportui::AddEdit(*this, sheet.Id(23), false)->setMaxLength(260);
  g->addWidget(GetDlgItem(sheet.Id(23)), 1, 1, 1, 2);
  layout->addWidget(box);
  layout->addStretch();
}

// Suggests a title from the first file, but only while there is none, so a title the user typed
// survives going back and forth. It must be set before UpdateData(false), which is what puts it on
// the page.
bool CQVFieldOutPage::OnSetActive() {
  plat::PropertyPage::OnSetActive();
  if (m_Sheet.m_strTitle.empty() && !m_Sheet.m_lstFiles.empty())
    m_Sheet.m_strTitle = DefaultFieldTitle(m_Sheet.m_lstFiles[0], m_Sheet.m_bWindSim);
  GetSheet()->SetWizardButtons(plat::PSWIZB_BACK | plat::PSWIZB_NEXT);
  UpdateData(false);
  return true;
}

// The run file is shown relative to the project through a local copy, so nothing read from that
// field reaches m_strRunFile; OnBrowse is what sets it. The request must be present here, as it is
// used without a test.
void CQVFieldOutPage::DoDataExchange(plat::DataExchange* dx) {
  const std::string& project = m_Sheet.m_pRequest->projectFolder;
  std::string shown = m_Sheet.m_strRunFile.empty() ? std::string()
                                                   : MakeRelativePath(project, MakeFullPath(project, m_Sheet.m_strRunFile));
  plat::DDX_Text(dx, GetDlgItem(m_Sheet.Id(21)), shown);
  plat::DDX_Text(dx, GetDlgItem(m_Sheet.Id(23)), m_Sheet.m_strTitle);
  plat::DDV_MaxChars(dx, m_Sheet.m_strTitle, 260);
  // A missing run file is an error only with m_bForward set, so the page can otherwise be left
  // before a file is chosen. The title's length is checked in either case.
  if (!dx->m_bSaveAndValidate || dx->Failed() || !m_bForward) return;
  if (m_Sheet.m_strRunFile.empty()) {
    plat::MessageBox("Please select a Wind Flow output file");
    dx->PrepareCtrl(GetDlgItem(m_Sheet.Id(22)));
    dx->Fail();
  }
}

// Sets the run file either by numbering the next one or by asking for a name. m_strBaseName and
// m_strRunFile must change together, since the grid path and the returned run name come from the
// first and the page shows the second. A cancelled or refused choice leaves both as they were.
void CQVFieldOutPage::OnBrowse() {
  const std::string& project = m_Sheet.m_pRequest->projectFolder;
  const std::string module = GetGlobalVars().GetFolder("Module");
  if (plat::MessageBox("Generate next Wind Flow file name?", {}, plat::Buttons::YesNo,
                       plat::Icon::Question) == plat::IdYes) {
    const CQVRunName next = NextRunName(module, m_Sheet.m_pRequest->flowPrefix, m_Sheet.m_pRequest->abbreviation);
    m_Sheet.m_strBaseName = next.baseName;
    m_Sheet.m_strRunFile = MakeRelativePath(project, next.path);
  } else {
    plat::SetCurrentFolder(module);
    plat::FileChoiceRequest request;
    request.kind = plat::FileChoiceRequest::Kind::Save;
    request.initialFolder = module;
    request.filter = "Wind flow data (*.QVF)|*.QVF||";
    request.defaultExtension = "QVF";
    // The dialog must accept a name that does not exist yet, because the run file is still to be
    // made.
    request.mustExist = false;
    if (auto chosen = plat::ChooseFile(request)) {
      const std::string refused = CheckRunFolder(module, *chosen);
      if (!refused.empty()) {
        plat::MessageBox(refused);
      } else {
        std::string name = GetFileNamePart(*chosen);
        // Only the last extension is cut off: FSMP002.QVF gives FSMP002, and a name without a dot
        // is kept whole.
        const size_t dot = name.rfind('.');
        m_Sheet.m_strBaseName = dot == std::string::npos ? name : name.substr(0, dot);
        m_Sheet.m_strRunFile = MakeRelativePath(project, *chosen);
      }
    }
    plat::SetCurrentFolder(project);
  }
  SetDlgItemText(m_Sheet.Id(21), m_Sheet.m_strRunFile);
}

// ---- the summary and the conversion

CQVFieldFinishPage::CQVFieldFinishPage(CQVFieldSheetState& sheet)
    : plat::PropertyPage("Summary"), m_Sheet(sheet) {
  auto* layout = qvimportui::PageLayout(*this);
  layout->addWidget(new QLabel(sheet.m_bWindSim ? "WindSim Files : " : "MeteoDyn Files : "));
  m_pList = new CHorzListBox;
  AddControl(sheet.Id(41), m_pList);
  layout->addWidget(m_pList, 1);
  layout->addWidget(new QLabel("will be converted to "));
  auto* g = new QGridLayout;
  g->addWidget(new QLabel("Wind Flow file : "), 0, 0);
  g->addWidget(qvimportui::AddText(*this, sheet.Id(42)), 0, 1);
  g->addWidget(new QLabel("Wind speed file : "), 1, 0);
  g->addWidget(qvimportui::AddText(*this, sheet.Id(43)), 1, 1);
  layout->addLayout(g);
  layout->addWidget(qvimportui::AddText(*this, sheet.Id(45)));
  layout->addWidget(qvimportui::AddText(*this, sheet.Id(46)));
}

// Refills the summary at each visit, as the user may have gone back and changed the files or the
// output name. The two status lines are emptied so that the result of an earlier conversion does
// not stand beside new values.
bool CQVFieldFinishPage::OnSetActive() {
  plat::PropertyPage::OnSetActive();
  plat::PropertySheet* sheet = GetSheet();
  sheet->SetButtonText(plat::ID_WIZNEXT, "Convert");
  sheet->SetWizardButtons(plat::PSWIZB_BACK | plat::PSWIZB_NEXT);
  m_pList->ResetContent();
  for (const std::string& f : m_Sheet.m_lstFiles) m_pList->AddPath(f);
  SetDlgItemText(m_Sheet.Id(42), m_Sheet.m_strRunFile);
  const std::string& project = m_Sheet.m_pRequest->projectFolder;
  SetDlgItemText(m_Sheet.Id(43), MakeRelativePath(project, ImportGridPath(project, m_Sheet.m_strBaseName)));
  SetDlgItemText(m_Sheet.Id(45), "");
  SetDlgItemText(m_Sheet.Id(46), "");
  return true;
}

// The buttons belong to the sheet and are shared by its pages, so what this page changed has to be
// undone: the Convert label, the Next button taken away after a failure and the Cancel button
// hidden after a success.
int CQVFieldFinishPage::OnWizardBack() {
  plat::PropertySheet* sheet = GetSheet();
  sheet->SetButtonText(plat::ID_WIZNEXT, "Next");
  sheet->SetWizardButtons(plat::PSWIZB_BACK | plat::PSWIZB_NEXT);
  sheet->ShowButton(plat::ID_SHEET_CANCEL, true);
  return -1;
}

// Creates the grid file's folder before converting into it. Each source is a local object and is
// handed over by reference, so the conversion has to finish inside the block that declares it. The
// progress window lives until the method returns and handles waiting messages at each step, which
// keeps the program responsive.
bool CQVFieldFinishPage::Convert() {
  const CQVFieldImportKind& kind = m_Sheet.m_bWindSim ? WindSimImportKind() : MeteoDynImportKind();
  const CQVFieldImport in = m_Sheet.Import();
  plat::CreateFolders(GetFolderPart(in.gridPath));
  CQVConvertUI ui;
  if (m_Sheet.m_bWindSim) {
    CQVWindSimSource source(m_Sheet.m_Grid);
    return ConvertFieldImport(in, kind, source, ui);
  }
  CQVMeteoDynSource source;
  return ConvertFieldImport(in, kind, source, ui);
}

// Does the conversion when Convert is pressed. The request's run is filled first and is not
// restored if the conversion then fails. The result decides the way on: Back and Finish after a
// success, Back alone after a failure, so that the user can change the input and try again.
int CQVFieldFinishPage::OnWizardNext() {
  const CQVFieldImportKind& kind = m_Sheet.m_bWindSim ? WindSimImportKind() : MeteoDynImportKind();
  plat::PropertySheet* sheet = GetSheet();
  bool ok = false;
  {
    // The inner block limits the wait cursor to the work itself, so it is gone before the result
    // and the new buttons appear.
    plat::WaitCursor wait;
    FillRunData(*m_Sheet.m_pRequest->run, m_Sheet.Import(), kind);
    SetDlgItemText(m_Sheet.Id(45), "The wind flow run file has been created.");
    ok = Convert();
  }
  SetDlgItemText(m_Sheet.Id(46), ok ? kind.successText : kind.failureText);
  if (ok) {
    sheet->SetWizardButtons(plat::PSWIZB_BACK | plat::PSWIZB_FINISH);
    sheet->ShowButton(plat::ID_SHEET_CANCEL, false);
  } else {
    sheet->SetWizardButtons(plat::PSWIZB_BACK);
  }
  return -2;
}

// ---- the sheet

CQVFieldSheetPages::CQVFieldSheetPages(bool windSim)
    : CQVFieldSheetState(windSim), m_Spec(*this), m_Out(*this), m_Finish(*this) {}

// The pages are already built when this body starts, so their constructors may read the sheet kind
// and control numbers but not m_pRequest, which is set only here. The request is kept by pointer
// and must outlive the sheet. Without an anemometer in the request the region keeps its initial
// location.
CQVFieldSheet::CQVFieldSheet(bool windSim, CQvStreamImportRequest& request, QWidget* parent)
    : CQVFieldSheetPages(windSim), plat::PropertySheet("Wizard", parent) {
  m_pRequest = &request;
  if (request.hasAnemometer) {
    m_Region.anemometerEast = request.anemometerEast;
    m_Region.anemometerNorth = request.anemometerNorth;
  }
  AddPage(&m_Spec);
  AddPage(&m_Out);
  AddPage(&m_Finish);
  SetWizardMode();
}

// The request's runName is written only when the sheet ends with OK; on a cancel it keeps its old
// value, though the request's run may already have been filled by a conversion that failed.
bool CQVFieldSheet::Run() {
  if (DoModal() != plat::IdOk) return false;
  m_pRequest->runName = m_strBaseName;
  return true;
}
