/*
 * Runs the noise calculation dialog, a sheet whose pages edit one shared set of values, m_values,
 * beside the run data that is loaded from and saved to the noise run file. ReadRunFile fills the
 * values from the run data and WriteRunFile puts them back before saving. The calculation page
 * keeps the turbine list and the choice between the layout's turbines and one specified file. Its
 * OnCalculate copies the values into the run data, fills the view's results and saves the run
 * file. m_bCalculated and m_bChanged together decide whether results can be viewed.
 */
#include "designer/ui/noise/noisecalcsheet.h"

#include "datadocs/layout/layout.h"
#include "datadocs/layout/qvlayout.h"
#include "datadocs/project/qvproject.h"
#include "datadocs/settings/qvnoisedata.h"
#include "datadocs/turbines/wturbdata.h"
#include "datadocs/turbines/wturblist.h"
#include "designer/noise/noisecalculation.h"
#include "designer/ui/layout/qvlayr5doc.h"
#include "designer/ui/layout/qvlayview.h"
#include "designer/ui/noise/noisenewdialog.h"
#include "designer/ui/noise/qvhousenoisedatadlg.h"
#include "designer/ui/dialogs/qvnoisedatadlg.h"
#include "foundation/errors/errorlist.h"
#include "foundation/files/pathutil.h"
#include "foundation/globalvars.h"
#include "foundation/ui/indexdialog.h"
#include "foundation/ui/suminfodialog.h"
#include "mapview/progress/progresscallback.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/ui/frame/frame.h"
#include "platform/ui/frame/pump.h"

#include <QApplication>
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

namespace {

constexpr const char* kEmptyRunPath = "Please either open or create a new file";

QGridLayout* SheetPageGrid(plat::Dialog& page) {
  auto* grid = new QGridLayout;
  static_cast<QVBoxLayout*>(page.GetWindow()->layout())->addLayout(grid);
  return grid;
}

std::vector<QAbstractButton*> RadioPair(QRadioButton* a, QRadioButton* b) { return {a, b}; }

// The run's progress in the frame's status bar, the window kept alive between rows and
// the wait cursor shown; all put away when the run ends, whatever the outcome.
class NoiseRunProgress : public CProgressCallback {
 public:
  explicit NoiseRunProgress(plat::FrameWindow* frame) : m_pFrame(frame) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
  }
  ~NoiseRunProgress() override {
    if (m_pFrame && m_bStarted) m_pFrame->EndProgress();
    QApplication::restoreOverrideCursor();
  }
  // The bar is started on the first report, with that report's text, so a run that ends before
  // reporting leaves the status bar alone and the destructor has nothing to end. Without a frame,
  // reports are ignored and no messages are pumped.
  void Progress(int percent, int, const std::string& text) override {
    if (!m_pFrame) return;
    if (!m_bStarted) m_pFrame->StartProgress(text, 100);
    m_bStarted = true;
    m_pFrame->SetProgressPos(percent);
    plat::PumpMessages();
  }

 private:
  plat::FrameWindow* m_pFrame;
  bool m_bStarted = false;
};

// The project folder is current again whatever a file command did.
struct ProjectFolderAfter {
  // Empty means the current folder is left as it is. Declared at the top of a handler, the object
  // restores the folder on each return, after a dialog declared later is gone.
  std::string folder;
  ~ProjectFolderAfter() {
    if (!folder.empty()) plat::SetCurrentFolder(folder);
  }
};

}  // namespace

// --- the sheet ---------------------------------------------------------------------------

CNoiseSheetPages::CNoiseSheetPages(CNoiseCalcSheet* sheet)
    : m_filePage(sheet),
      m_calcPage(sheet, m_values.m_calc),
      m_modelPage(m_values.m_model),
      m_attenPage(m_values.m_atten, m_values.m_model),
      m_infoPage(m_values.m_calc, [this] { return m_calcPage.m_pTurbineList.get(); }),
      m_windPage([this] { return m_calcPage.m_pTurbineList.get(); }) {}

// The pages are built in the CNoiseSheetPages base, before m_pProject, m_pView and m_pRunData are
// set, so a page constructor may store the sheet pointer but must not use the sheet.
CNoiseCalcSheet::CNoiseCalcSheet(CQVProject* project, CQVLayView* view, CQVLayR5Doc* doc,
                                 const std::string& firstTurbineFile, QWidget* parent)
    : CNoiseSheetPages(this),
      plat::PropertySheet("Noise Calculation", parent),
      m_strFirstTurbineFile(firstTurbineFile),
      m_pProject(project),
      m_pView(view),
      m_pDoc(doc),
      m_pRunData(std::make_unique<CQVNoiseData>(project)) {
  m_values.m_calc.m_strFirstTurbineFile = firstTurbineFile;
  if (firstTurbineFile.empty()) m_values.m_calc.m_nTurbineSource = 1;
  // The file page has to stay first, because OnOK calls SetActivePage(0) to bring the user back to
  // it.
  for (plat::PropertyPage* p : std::initializer_list<plat::PropertyPage*>{
           &m_filePage, &m_calcPage, &m_modelPage, &m_attenPage, &m_infoPage})
    AddPage(p);
  SetOkCheck([this] {
    OnOK();
    return m_bClosing;
  });
}

CNoiseCalcSheet::~CNoiseCalcSheet() {
  if (m_pRunData) m_pRunData->ResetData();
}

// The global Project folder wins, and the project's own folder is used when that is empty. With
// neither, the result is an empty string, which ReadRunFile tests for before changing folders.
std::string CNoiseCalcSheet::ProjectFolder() const {
  const std::string f = GetGlobalVars().GetFolder("Project");
  return !f.empty() || !m_pProject ? f : m_pProject->GetFolder();
}

std::string CNoiseCalcSheet::NoiseFolder() const {
  return plat::JoinPath(ProjectFolder(), "Noise");
}

void CNoiseCalcSheet::SetRunPath(const std::string& path) {
  m_strRunPath = path;
  m_strRunFile = GetFileNamePart(path);
}

// Resets the run data before anything can fail, so an empty or missing path leaves no settings of
// the earlier run in it. The page values change only after the file has been read. The layout's
// first turbine file is passed along because the sheet holds it, not the run file.
bool CNoiseCalcSheet::ReadRunFile(const std::string& path) {
  if (!ProjectFolder().empty()) plat::SetCurrentFolder(ProjectFolder());
  m_pRunData->ResetData();
  SetRunPath(path);
  if (path.empty() || !plat::PathExists(path)) return false;
  if (!m_pRunData->OnOpenDocument(path)) return false;
  m_filePage.m_strPath = path;
  m_values.ReadFrom(*m_pRunData, m_strFirstTurbineFile);
  return true;
}

bool CNoiseCalcSheet::WriteRunFile() {
  m_values.WriteTo(*m_pRunData, ProjectFolder());
  // Refreshed after WriteTo, so that the box shows the turbine file name as the values hold it
  // then; it is left alone while the layout's turbines are the source.
  if (m_calcPage.GetWindow() && m_calcPage.m_pFile && m_values.m_calc.m_nTurbineSource == 1)
    m_calcPage.m_pFile->setText(QString::fromStdString(m_values.m_calc.m_strTurbineFile));
  return m_pRunData->OnSaveDocument(m_strRunPath);
}

// Clears m_bClosing first, so each early return refuses the close. Yes to the question goes back
// to the dialog; No still goes on to save the settings, provided a run path is set.
void CNoiseCalcSheet::OnOK() {
  m_bClosing = false;
  if (!m_bCalculated &&
      plat::MessageBox(
          std::string("A calculation has not been made.") + "\n\nReturn to the noise dialog?", {},
          plat::Buttons::YesNo, plat::Icon::Question) == plat::IdYes)
    return;
  // A run that has nowhere to go is not dropped silently.
  if (m_strRunPath.empty()) {
    plat::MessageBox(kEmptyRunPath);
    SetActivePage(0);
    return;
  }
  WriteRunFile();
  m_bClosing = true;
}

int CNoiseCalcSheet::DoModal() { return plat::PropertySheet::DoModal(); }

// --- Noise Run File ----------------------------------------------------------------------

CNoiseFilePage::CNoiseFilePage(CNoiseCalcSheet* sheet)
    : plat::PropertyPage("Noise Run File"), m_pSheet(sheet) {
  SetHelpId(419);
  QGridLayout* g = SheetPageGrid(*this);
  g->addWidget(new QLabel("Noise run file :"), 0, 0);
  m_pPath = new QLineEdit;
  m_pPath->setReadOnly(true);
  g->addWidget(m_pPath, 0, 1, 1, 3);
  AddControl(4192, m_pPath);
  g->addWidget(AddCommandButton(4190, "Open noise run file", [this] { OnOpenRunFile(); }), 1, 0);
  g->addWidget(AddCommandButton(4191, "New noise run file", [this] { OnNewRunFile(); }), 1, 1);
  g->addWidget(AddCommandButton(4193, "Save noise run file", [this] { OnSaveRunFile(); }), 1, 2);
  g->addWidget(AddCommandButton(4194, "Noise run file information", [this] { OnRunFileInfo(); }), 1,
               3);
}

CNoiseFilePage::~CNoiseFilePage() = default;

bool CNoiseFilePage::OnInitDialog() {
  m_strProjectFolder = m_pSheet->ProjectFolder();
  const bool ok = plat::PropertyPage::OnInitDialog();
  UpdateControls();
  return ok;
}

bool CNoiseFilePage::OnSetActive() {
  m_strProjectFolder = m_pSheet->ProjectFolder();
  UpdateData(false);
  UpdateControls();
  return plat::PropertyPage::OnSetActive();
}

bool CNoiseFilePage::OnKillActive() { return UpdateData(true); }

// An empty path is refused only when storing, so the page can be shown before a run file is
// chosen, but OnKillActive returns false until one is opened or created.
void CNoiseFilePage::DoDataExchange(plat::DataExchange* dx) {
  plat::DDX_Text(dx, m_pPath, m_strPath);
  if (dx->m_bSaveAndValidate && m_strPath.empty()) {
    plat::MessageBox(kEmptyRunPath);
    dx->PrepareCtrl(m_pPath);
    dx->Fail();
  }
}

void CNoiseFilePage::UpdateControls() {
  const bool hasData = !m_pSheet->GetRunData().IsEmpty();
  GetDlgItem(4193)->setEnabled(hasData);
  GetDlgItem(4194)->setEnabled(hasData);
}

// m_runIndexDialog, when set, stands in for the modal dialog and returns whether a file was
// chosen. Cancelling leaves the current run untouched, while a file that cannot be read clears the
// path and resets the run data.
void CNoiseFilePage::OnOpenRunFile() {
  ProjectFolderAfter after{m_strProjectFolder};
  const std::string folder = m_pSheet->NoiseFolder();
  plat::SetCurrentFolder(folder);
  qvdlg::CIndexDialog dlg("[QVNOISEDATA]", "Noise Run File (*.qvn)|*.qvn||",
                          "Quorvane Noise Run Data Selection", "Index of Noise Run data files",
                          folder, CIndexFileList::kindText, GetWindow());
  const bool ok =
      m_pSheet->m_runIndexDialog ? m_pSheet->m_runIndexDialog(dlg) : dlg.DoModal() == plat::IdOk;
  if (!ok) return;
  if (m_pSheet->ReadRunFile(dlg.GetPathName())) {
    m_strPath = dlg.GetPathName();
  } else {
    m_strPath.clear();
    m_pSheet->GetRunData().ResetData();
  }
  UpdateData(false);
  UpdateControls();
}

// Sets up a new run in memory and writes no run file; that happens with a later save. The run data
// is either read from the chosen existing run or reset.
void CNoiseFilePage::OnNewRunFile() {
  ProjectFolderAfter after{m_strProjectFolder};
  const std::string folder = m_pSheet->NoiseFolder();
  plat::SetCurrentFolder(folder);
  CQVProject* project = m_pSheet->GetProject();
  qvdlg::CNoiseNewDialog dlg(project ? project->GetAbbreviation() : std::string(), GetWindow());
  if (project) {
    const std::string& prefix = project->m_strPrefix;
    // Takes the sixteenth character of the prefix; a prefix of 15 characters or fewer gives *
    // instead.
    dlg.m_strPrefix = prefix.size() >= 16 ? prefix.substr(15, 1) : std::string("*");
    dlg.m_strProjectName = project->GetProjectName();
  }
  dlg.m_strLocation = folder;
  const bool ok =
      m_pSheet->m_runNewDialog ? m_pSheet->m_runNewDialog(dlg) : dlg.DoModal() == plat::IdOk;
  if (!ok || dlg.m_strFileName.empty()) return;
  CQVNoiseData& data = m_pSheet->GetRunData();
  if (!dlg.m_strInitialiseFrom.empty()) {
    if (!m_pSheet->ReadRunFile(dlg.m_strInitialiseFrom)) {
      const qv::ErrorList& errors = GetErrorList();
      plat::MessageBox(errors.IsError()
                           ? GetErrorBaseText(errors)
                           : "Could not read the noise run file\n\n" + dlg.m_strInitialiseFrom);
      return;
    }
  } else {
    data.ResetData();
  }
  const std::string path = plat::JoinPath(folder, dlg.m_strFileName + ".qvn");
  data.SetPathName(path);
  data.m_header.Title = dlg.m_strTitle;
  data.m_header.Access = 1;
  data.m_bEmpty = false;
  // Has to follow the ReadRunFile call above, which points the run path and the shown path at the
  // file initialised from; otherwise a save would go to that file.
  m_pSheet->SetRunPath(path);
  m_strPath = path;
  UpdateData(false);
  UpdateControls();
}

void CNoiseFilePage::OnSaveRunFile() { m_pSheet->GetRunData().OnSaveDocument(m_strPath); }

void CNoiseFilePage::OnRunFileInfo() {
  CQVNoiseData& data = m_pSheet->GetRunData();
  qvdlg::CSumInfoDialog dlg(GetWindow());
  dlg.SetFilePath(m_strPath);
  dlg.SetFromHeader(data.m_header);
  if (dlg.DoModal() == plat::IdOk) dlg.GetToHeader(data.m_header);
}

// --- Calculation -------------------------------------------------------------------------

CNoiseCalcPage::CNoiseCalcPage(CNoiseCalcSheet* sheet, CNoiseCalcValues& values)
    : plat::PropertyPage("Calculation"),
      m_v(values),
      m_pTurbineList(std::make_unique<CWTurbList>()),
      m_pSheet(sheet) {
  SetHelpId(411);
  QGridLayout* g = SheetPageGrid(*this);
  m_pGrid = new QCheckBox("Noise levels over the site map region");
  m_pHouses = new QCheckBox("Noise levels at houses");
  m_pFromLayout =
      new QRadioButton("Use turbine data from layout  (different turbines can be used)");
  m_pFromFile = new QRadioButton("Specify turbine data file (single turbine for all locations)");
  m_pFile = new QLineEdit;
  m_pFile->setMaxLength(260);
  g->addWidget(m_pGrid, 0, 0, 1, 2);
  g->addWidget(m_pHouses, 1, 0, 1, 2);
  g->addWidget(m_pFromLayout, 2, 0, 1, 3);
  g->addWidget(m_pFromFile, 3, 0, 1, 3);
  g->addWidget(m_pFile, 4, 0, 1, 2);
  g->addWidget(AddCommandButton(4113, "Browse", [this] { OnBrowse(); }), 4, 2);
  AddControl(4116, m_pGrid);
  AddControl(4115, m_pHouses);
  AddControl(4110, m_pFromLayout);
  AddControl(4111, m_pFromFile);
  AddControl(4112, m_pFile);
  m_wind = AddNoiseWindControls(*this);
  auto* buttons = new QGridLayout;
  static_cast<QVBoxLayout*>(GetWindow()->layout())->addLayout(buttons);
  buttons->addWidget(AddCommandButton(4114, "Calculate noise levels", [this] { OnCalculate(); }), 0,
                     0);
  buttons->addWidget(
      AddCommandButton(4117, "View, print or export noise data", [this] { OnViewNoiseData(); }), 0,
      1);
  buttons->addWidget(AddCommandButton(4118, "View, print or export house noise levels",
                                      [this] { OnViewHouseLevels(); }),
                     0, 2);
  auto* source = new QButtonGroup(m_pFromLayout);
  source->addButton(m_pFromLayout);
  source->addButton(m_pFromFile);
  // Qt emits clicked for user action and not for setChecked, so UpdateData(false) can set these
  // buttons without running the handlers again.
  QObject::connect(m_pFromLayout, &QRadioButton::clicked, GetWindow(),
                   [this] { OnUseLayoutTurbines(); });
  QObject::connect(m_pFromFile, &QRadioButton::clicked, GetWindow(), [this] {
    UpdateData(true);
    OnUseSpecifiedFile();
  });
  QObject::connect(m_pGrid, &QCheckBox::clicked, GetWindow(),
                   [this] { OnToggle(m_v.m_bCalcGrid); });
  QObject::connect(m_pHouses, &QCheckBox::clicked, GetWindow(),
                   [this] { OnToggle(m_v.m_bCalcHouses); });
  QObject::connect(m_wind.refSpeed, &QRadioButton::clicked, GetWindow(),
                   [this] { OnUseReferenceSpeed(); });
  QObject::connect(m_wind.givenSpeed, &QRadioButton::clicked, GetWindow(),
                   [this] { OnUseSpecifiedSpeed(); });
  QObject::connect(m_wind.useExponent, &QRadioButton::clicked, GetWindow(),
                   [this] { OnProfile(0); });
  QObject::connect(m_wind.useZ0, &QRadioButton::clicked, GetWindow(), [this] { OnProfile(1); });
}

CNoiseCalcPage::~CNoiseCalcPage() = default;

// An empty name stays empty and is not joined to the project folder, so callers can test for no
// file chosen.
std::string CNoiseCalcPage::SpecifiedFilePath() const {
  if (m_v.m_strTurbineFile.empty()) return {};
  return MakeFullPath(m_pSheet->ProjectFolder(), m_v.m_strTurbineFile);
}

// With wind mode 1 the wind values already held are kept. Otherwise the reference speed is
// selected and the exponent and Z0 go to 0.16 and 0.05 before the controls are filled.
bool CNoiseCalcPage::OnInitDialog() {
  const bool ok = plat::PropertyPage::OnInitDialog();
  if (m_v.m_nTurbineSource == 0)
    OnUseLayoutTurbines();
  else
    OnUseSpecifiedFile();
  if (m_v.m_wind.m_nWindMode == 1) {
    m_v.m_bChanged = 1;
    UpdateControls();
  } else {
    m_v.m_wind.UseReferenceSpeed();
    m_v.m_wind.m_fExponent = 0.16f;
    m_v.m_wind.m_fZ0 = 0.05f;
    UpdateData(false);
    UpdateControls();
  }
  return ok;
}

// m_bNotShown is cleared only after FillSpeedList, which passes it on: the first showing fills the
// list without a reset but with the third argument true. Until then the turbine source handlers
// skip their own fill, which does ask for a reset.
bool CNoiseCalcPage::OnSetActive() {
  FillSpeedList(false);
  UpdateData(false);
  m_v.m_wind.m_bNotShown = 0;
  UpdateControls();
  return plat::PropertyPage::OnSetActive();
}

// Leaving the page hands the wind choice to the turbine list that other pages fetch through their
// callbacks. It also counts as a change, so the view buttons stay off until the next run.
bool CNoiseCalcPage::OnKillActive() {
  if (!UpdateData(true)) return false;
  m_v.m_wind.SelectInTurbines(m_pTurbineList.get());
  m_v.m_bChanged = 1;
  return true;
}

void CNoiseCalcPage::DoDataExchange(plat::DataExchange* dx) {
  if (!dx->m_bSaveAndValidate && m_v.m_nTurbineSource == 0)
    m_pFile->setText(QString::fromStdString(m_v.m_strFirstTurbineFile));
  plat::DDX_Check(dx, m_pGrid, m_v.m_bCalcGrid);
  plat::DDX_Check(dx, m_pHouses, m_v.m_bCalcHouses);
  if (dx->m_bSaveAndValidate || m_v.m_nTurbineSource == 1) {
    // The text is stored by the source in force before DDX_Radio below updates it. When the user
    // switches from the layout to a file the source is still 0 here, so the layout's file name
    // shown in the box is not taken over as the specified file.
    std::string shown =
        m_v.m_nTurbineSource == 0 ? m_v.m_strFirstTurbineFile : m_v.m_strTurbineFile;
    plat::DDX_Text(dx, m_pFile, shown);
    plat::DDV_MaxChars(dx, shown, 260);
    if (m_v.m_nTurbineSource == 1) m_v.m_strTurbineFile = shown;
  }
  plat::DDX_Radio(dx, RadioPair(m_pFromLayout, m_pFromFile), m_v.m_nTurbineSource);
  ExchangeNoiseWind(dx, m_wind, m_v.m_wind);
  if (dx->m_bSaveAndValidate && !dx->Failed() && m_v.m_nTurbineSource == 1 &&
      !m_v.CheckTurbineFile(SpecifiedFilePath())) {
    dx->PrepareCtrl(m_pFile);
    dx->Fail();
  }
}

// Accepts the layout's turbines only if a type list can be built and each type has noise speeds;
// otherwise the list is emptied and the source falls back to the specified file. On success
// m_nNoOctaveType is the first 1-based type without octaves, or 0: with types 2 and 3 lacking them
// it is 2.
void CNoiseCalcPage::OnUseLayoutTurbines() {
  CQVLayView* view = m_pSheet->GetView();
  const CLayout* group = view ? view->m_pTurbines : nullptr;
  m_v.m_nNoOctaveType = 0;
  m_v.m_strFirstTurbineFile.clear();
  // A new object replaces the old list, so a pointer to it must not be kept; the info and wind
  // pages are given a callback that fetches the current one.
  m_pTurbineList = std::make_unique<CWTurbList>();
  if (!group || !m_pTurbineList->InitFromLayout(group, true, true)) {
    m_pTurbineList->RemoveAll();
    m_v.m_nTurbineSource = 1;
    OnUseSpecifiedFile();
    return;
  }
  for (int t = 1; t <= m_pTurbineList->GetTypeCount(); ++t) {
    const CWTurbData* d = m_pTurbineList->GetTypeData(t);
    if (!d || d->m_nNoiseSpeeds < 1) {
      plat::MessageBox("There is no noise data in the turbine file\n\n" +
                       m_pTurbineList->GetTypeName(t) + "\n\nPlease select another turbine.");
      m_pTurbineList->RemoveAll();
      m_v.m_nTurbineSource = 1;
      OnUseSpecifiedFile();
      return;
    }
    if (d->m_nOctaves < 1 && m_v.m_nNoOctaveType == 0) m_v.m_nNoOctaveType = t;
  }
  m_v.m_strFirstTurbineFile = m_pTurbineList->GetTypeFile(1);
  m_pFile->setText(QString::fromStdString(m_v.m_strFirstTurbineFile));
  m_v.m_nTurbineSource = 0;
  if (!m_v.m_wind.m_bNotShown) FillSpeedList(true);
  UpdateData(false);
  m_v.m_bChanged = 1;
  UpdateControls();
}

// Without a file that passes the check the list stays new and empty, and the speeds are filled
// from that. Otherwise the one file stands for the view's turbines, whose number is passed along,
// or 0 when there is no turbine group.
void CNoiseCalcPage::OnUseSpecifiedFile() {
  m_v.m_nTurbineSource = 1;
  m_pFile->setText(QString::fromStdString(m_v.m_strTurbineFile));
  m_pTurbineList = std::make_unique<CWTurbList>();
  const std::string path = SpecifiedFilePath();
  if (!path.empty() && m_v.CheckTurbineFile(path))
    m_pTurbineList->SetOverrideFile(m_pSheet->GetView() && m_pSheet->GetView()->m_pTurbines
                                        ? m_pSheet->GetView()->m_pTurbines->GetCount()
                                        : 0,
                                    path);
  if (!m_v.m_wind.m_bNotShown) FillSpeedList(true);
  UpdateData(false);
  m_v.m_bChanged = 1;
  UpdateControls();
}

void CNoiseCalcPage::OnBrowse() {
  ProjectFolderAfter after{m_pSheet->ProjectFolder()};
  CQVProject* project = m_pSheet->GetProject();
  const std::string start = project ? project->GetTurbinePath() : std::string();
  qvdlg::CIndexDialog dlg("[TURBINEDATA]", "Turbine data (*.WTD)|*.WTD|All (*.*)|*.*||",
                          "Select Turbine Data File for Initialisation",
                          "Index of turbine data files", start, CIndexFileList::kindText,
                          GetWindow());
  const bool ok =
      m_pSheet->m_runIndexDialog ? m_pSheet->m_runIndexDialog(dlg) : dlg.DoModal() == plat::IdOk;
  if (!ok) return;
  m_v.m_strTurbineFile = dlg.GetPathName();
  OnUseSpecifiedFile();
}

void CNoiseCalcPage::FillSpeedList(bool reset) {
  m_v.m_wind.FillSpeedList(m_pTurbineList.get(), reset, reset || m_v.m_wind.m_bNotShown != 0);
  ShowNoiseSpeeds(m_wind, m_v.m_wind);
  if (m_v.m_wind.m_nWindMode == 1) m_v.m_bChanged = 1;
  UpdateControls();
}

// Typed values are stored first, since the UpdateData(false) that shows the reference speed
// rewrites the controls. OnUseSpecifiedSpeed does not rewrite them from the values and needs no
// such step.
void CNoiseCalcPage::OnUseReferenceSpeed() {
  UpdateData(true);
  m_v.m_wind.UseReferenceSpeed();
  UpdateData(false);
  m_v.m_bChanged = 1;
  UpdateControls();
}

void CNoiseCalcPage::OnUseSpecifiedSpeed() {
  m_v.m_wind.m_nWindMode = 1;
  m_v.m_bChanged = 1;
  UpdateControls();
}

void CNoiseCalcPage::OnProfile(int32_t profile) {
  m_v.m_wind.m_nProfile = profile;
  m_v.m_bChanged = 1;
  UpdateControls();
}

// Flips the stored value without reading the check box, so the two have to agree before the click:
// a box shown unchecked, with 0 stored, becomes 1.
void CNoiseCalcPage::OnToggle(int32_t& member) {
  member = member ? 0 : 1;
  m_v.m_bChanged = 1;
}

void CNoiseCalcPage::UpdateControls() {
  const bool file = m_v.m_nTurbineSource == 1;
  m_pFile->setEnabled(file);
  GetDlgItem(4113)->setEnabled(file);
  // Results can be viewed only after a successful run with nothing marked as changed since;
  // OnCalculate clears m_bChanged at its end.
  const bool views = m_pSheet->m_bCalculated && !m_v.m_bChanged;
  GetDlgItem(4117)->setEnabled(views);
  GetDlgItem(4118)->setEnabled(views);
  EnableNoiseWind(m_wind, m_v.m_wind);
}

void CNoiseCalcPage::OnCalculate() {
  if (!UpdateData(true)) return;
  CQVLayView* view = m_pSheet->GetView();
  CQVLayR5Doc* doc = m_pSheet->GetLayoutDoc();
  if (!view) return;
  // Old results are freed before the run, so a failed run cannot leave them looking like its own.
  view->FreeNoiseResults();
  CQVNoiseData& settings = m_pSheet->GetRunData();
  const std::string specified = SpecifiedFilePath();
  m_pSheet->m_values.WriteTo(settings, m_pSheet->ProjectFolder());
  CNoiseCalculation calc;
  calc.m_pSettings = &settings;
  // With a specified file the list is null and the path in m_strTurbineFile names the turbine;
  // with the layout as source the page's own list is used.
  calc.m_pTurbineList = m_v.m_nTurbineSource == 0 ? m_pTurbineList.get() : nullptr;
  calc.m_strTurbineFile = specified;
  calc.m_nFirstTypeWithoutOctaves = m_v.m_nNoOctaveType;
  calc.m_pTurbines = view->m_pTurbines;
  calc.m_pHouses = view->m_pHouses;
  calc.m_pRegion = doc ? &doc->GetMapRegion() : nullptr;
  plat::BusyGuard busy;
  NoiseRunProgress progress(m_pSheet->m_pFrame);
  calc.m_pProgress = &progress;
  if (!calc.Run(view->m_houseResults, view->m_computedNoise)) return;
  m_pSheet->m_bCalculated = 1;
  m_pSheet->WriteRunFile();
  m_v.m_bChanged = 0;
  UpdateControls();
}

void CNoiseCalcPage::OnViewNoiseData() {
  CQVNoiseDataDlg dlg(&m_pSheet->GetRunData(), m_pSheet->GetLayoutDoc(), GetWindow());
  dlg.DoModal();
}

void CNoiseCalcPage::OnViewHouseLevels() {
  CQVLayView* view = m_pSheet->GetView();
  CQVLayR5Doc* doc = m_pSheet->GetLayoutDoc();
  // Looks at the results themselves and not at the flags, since OnCalculate frees them in the view
  // before each run.
  if (!view || view->m_houseResults.m_nHouses < 1 || view->m_houseResults.m_levels.empty()) {
    plat::MessageBox("There is no noise data to display - re-calculate the noise levels.");
    return;
  }
  CQVHouseNoiseDataDlg dlg(m_pSheet->GetRunName(), &m_pSheet->GetRunData(),
                           doc ? doc->GetLayout() : nullptr, doc, &view->m_houseResults, view,
                           GetWindow());
  dlg.DoModal();
}
