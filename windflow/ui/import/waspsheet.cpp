/*
 * Takes the user through importing WAsP grid files in three wizard pages that all work on one
 * CQVWaspSheetState. The first page gathers the files and derives their common region, the second
 * names the output files and settles profile and heights, and the third converts. Each page reads
 * the shared values when it is shown, so going back and changing something carries forward. The
 * order matters: the height lists come from the region, and the grid path comes from the run name
 * picked on the second page. The caller's run is filled during the conversion, but its runName is
 * set only after the dialog ends with OK.
 */
#include "windflow/ui/import/waspsheet.h"

#include "datadocs/settings/qvflowdata.h"
#include "foundation/files/nextfilename.h"
#include "foundation/files/pathutil.h"
#include "foundation/globalvars.h"
#include "foundation/ui/horzlistbox.h"
#include "foundation/ui/mfiledialog.h"
#include "platform/filechoice.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/ui/frame/pump.h"
#include "windflow/model/modeltext.h"
#include "windflow/ui/import/convertui.h"
#include "windflow/ui/import/importpagecontrols.h"

#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cstdlib>

namespace {

// The folder is stripped first, so a dot in a folder name is not taken for the extension. Only the
// last dot counts: "C:\a.b\run.1.QVF" gives "run.1", and a name without a dot comes back whole.
std::string Stem(const std::string& path) {
  std::string name = GetFileNamePart(path);
  const size_t dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

}  // namespace

// Worked out on every call from the current run name, so it follows a new choice on the output
// page. Without a request the project folder is passed as empty.
std::string CQVWaspSheetState::GridPath() const {
  return ImportGridPath(m_pRequest ? m_pRequest->projectFolder : std::string(), m_strRunName);
}

// ---- the WAsP files and their region

CQVWaspSpecPage::CQVWaspSpecPage(CQVWaspSheetState& sheet)
    : plat::PropertyPage("WAsP Files"), m_Sheet(sheet) {
  auto* layout = qvimportui::PageLayout(*this);
  auto* files = new QHBoxLayout;
  m_pList = new CHorzListBox;
  AddControl(idcWaspList, m_pList);
  files->addWidget(m_pList, 1);
  files->addWidget(AddCommandButton(idcWaspBrowse, "Browse", [this] { OnBrowse(); }), 0, Qt::AlignTop);
  layout->addLayout(files);
  auto* region = new QGroupBox("Grid Region");
  auto* grid = new QGridLayout(region);
  grid->addWidget(AddCommandButton(idcWaspInitialise, "Initialise", [this] { OnWaspInitMapRegion(); }), 0, 0);
  grid->addWidget(new QLabel("Grid spacing : "), 0, 1);
  // The five region fields are read-only: they show what the initialise step found in the files,
  // and DoDataExchange never reads them back. Only the two anemometer fields below take typing.
  grid->addWidget(qvimportui::AddEdit(*this, idcWaspSpacing, true), 0, 2);
  grid->addWidget(new QLabel("m"), 0, 3);
  grid->addWidget(new QLabel("North"), 1, 2);
  grid->addWidget(qvimportui::AddEdit(*this, idcWaspNorth, true), 2, 2);
  grid->addWidget(new QLabel("West"), 3, 0);
  grid->addWidget(qvimportui::AddEdit(*this, idcWaspWest, true), 3, 1);
  grid->addWidget(qvimportui::AddEdit(*this, idcWaspEast, true), 3, 3);
  grid->addWidget(new QLabel("East"), 3, 4);
  grid->addWidget(qvimportui::AddEdit(*this, idcWaspSouth, true), 4, 2);
  grid->addWidget(new QLabel("South"), 5, 2);
  layout->addWidget(region);
  auto* anem = new QGroupBox("Anemometer Reference Location");
  auto* a = new QGridLayout(anem);
  a->addWidget(new QLabel("Easting"), 0, 0);
  a->addWidget(qvimportui::AddEdit(*this, idcWaspEasting, false), 0, 1);
  a->addWidget(new QLabel("Northing"), 1, 0);
  a->addWidget(qvimportui::AddEdit(*this, idcWaspNorthing, false), 1, 1);
  layout->addWidget(anem);
  layout->addStretch();
}

bool CQVWaspSpecPage::OnInitDialog() {
  plat::PropertyPage::OnInitDialog();
  // The shared file list may already be filled when the dialog opens, so the button's state is
  // taken from it here as well as after Browse.
  GetDlgItem(idcWaspInitialise)->setEnabled(!m_Sheet.m_lstFiles.empty());
  return true;
}

void CQVWaspSpecPage::ShowRegion() {
  const CQVWaspRegion& r = m_Sheet.m_Values.region;
  SetDlgItemText(idcWaspWest, qvflow::Format("%ld", static_cast<long>(r.west)));
  SetDlgItemText(idcWaspEast, qvflow::Format("%ld", static_cast<long>(r.east)));
  SetDlgItemText(idcWaspSouth, qvflow::Format("%ld", static_cast<long>(r.south)));
  SetDlgItemText(idcWaspNorth, qvflow::Format("%ld", static_cast<long>(r.north)));
  SetDlgItemText(idcWaspSpacing, qvflow::Format("%ld", static_cast<long>(r.spacing)));
}

// Runs in both directions. Loading also shows the region; saving goes on to the range and leave
// checks, stopping after the first stage that fails so that a later check does not work on bad
// input.
void CQVWaspSpecPage::DoDataExchange(plat::DataExchange* dx) {
  CQVWaspRunValues& v = m_Sheet.m_Values;
  if (!dx->m_bSaveAndValidate) ShowRegion();
  plat::DDX_Text(dx, GetDlgItem(idcWaspEasting), v.anemometerEast);
  plat::DDV_MinMaxInt(dx, v.anemometerEast, 0, 100000000);
  plat::DDX_Text(dx, GetDlgItem(idcWaspNorthing), v.anemometerNorth);
  plat::DDV_MinMaxInt(dx, v.anemometerNorth, 0, 100000000);
  if (!dx->m_bSaveAndValidate || dx->Failed()) return;
  const CQVWaspRegion& r = v.region;
  // The region comes from the files rather than from typing, so its range is checked here on
  // leaving. A west edge of -500, for example, fails the exchange and keeps the page open.
  for (int32_t n : {r.west, r.south, r.east, r.north, r.spacing}) plat::DDV_MinMaxInt(dx, n, 0, 100000000);
  if (dx->Failed()) return;
  if (const CQVImportProblem p = CheckWaspSpecLeave(m_Sheet.m_lstFiles.size(), r, v.anemometerEast,
                                                    v.anemometerNorth)) {
    plat::MessageBox(p.message);
    // A problem without a control has the value 0, so no field is prepared for it. The exchange is
    // failed by hand because the model's check knows nothing of it.
    dx->PrepareCtrl(p.control ? GetDlgItem(p.control) : nullptr);
    dx->Fail();
  }
}

bool CQVWaspSpecPage::OnKillActive() {
  // The two checks before the fields: no file, no region.
  if (m_Sheet.m_lstFiles.empty() || !m_Sheet.m_Values.region.set) {
    // The anemometer fields have not been read in yet at this point, hence the zeros. No exchange
    // is running either, so the message and the focus are handled here.
    const CQVImportProblem p = CheckWaspSpecLeave(m_Sheet.m_lstFiles.size(), m_Sheet.m_Values.region, 0, 0);
    plat::MessageBox(p.message);
    if (QWidget* w = p.control ? GetDlgItem(p.control) : nullptr) w->setFocus();
    return false;
  }
  return UpdateData(true);
}

void CQVWaspSpecPage::OnBrowse() {
  const std::string current = plat::CurrentFolder();
  qvdlg::CMFileDialog dlg("WAsP V6 grid file (*.WRG)|*.WRG|WAsP V4 grid file (*.RSF)|*.RSF||", {}, GetWindow());
  // The dialog works directly on the shared list, so there is no result to copy back afterwards.
  dlg.m_pStrings = &m_Sheet.m_lstFiles;
  dlg.DoModal();
  if (dlg.m_bClosed) {
    m_pList->ResetContent();
    for (const std::string& f : m_Sheet.m_lstFiles) m_pList->AddPath(f);
    // The old region belonged to the previous files. Clearing the flag makes OnKillActive refuse
    // to leave until Initialise has run again, though the old figures stay on display until then.
    m_Sheet.m_Values.region.set = false;
  }
  GetDlgItem(idcWaspInitialise)->setEnabled(!m_Sheet.m_lstFiles.empty());
  // Puts back the working folder noted at the start, so browsing elsewhere has no effect on later
  // relative paths.
  plat::SetCurrentFolder(current);
}

void CQVWaspSpecPage::OnWaspInitMapRegion() {
  CQVWaspRunValues& v = m_Sheet.m_Values;
  // The typed anemometer is saved first, since UpdateData(false) below rewrites all the fields
  // from the shared values. UpdateData(true) would not do here: it runs the leave checks, which
  // also look at the region that is still to be initialised. Text that is not a number, or a blank
  // field, becomes 0.
  v.anemometerEast = std::atoi(GetDlgItemText(idcWaspEasting).c_str());
  v.anemometerNorth = std::atoi(GetDlgItemText(idcWaspNorthing).c_str());
  for (const CQVImportMessage& m : InitialiseWaspRegion(m_Sheet.m_lstFiles, v.region)) qvimportui::Show(m);
  UpdateData(false);
}

// ---- the run and wind rose files

CQVWaspOutPage::CQVWaspOutPage(CQVWaspSheetState& sheet)
    : CQVImportOutputPage("Output Files"), m_Sheet(sheet) {
  auto* layout = qvimportui::PageLayout(*this);
  // Builds the same box for the run file and the rose file. The name is read-only because it is
  // set through Browse, which also settles the values derived from it; the title is free text.
  auto fileBox = [this, layout](const char* title, int file, int browse, int fileTitle,
                                std::function<void()> onBrowse) {
    auto* box = new QGroupBox(title);
    auto* g = new QGridLayout(box);
    g->addWidget(new QLabel("File name :"), 0, 0);
    auto* name = qvimportui::AddEdit(*this, file, true);
    name->setMaxLength(260);
    g->addWidget(name, 0, 1);
    g->addWidget(AddCommandButton(browse, "Browse", std::move(onBrowse)), 0, 2);
    g->addWidget(new QLabel("File title :"), 1, 0);
    auto* t = qvimportui::AddEdit(*this, fileTitle, false);
    t->setMaxLength(260);
    g->addWidget(t, 1, 1, 1, 2);
    layout->addWidget(box);
  };
  fileBox("Wind Flow File", idcWaspRunFile, idcWaspRunBrowse, idcWaspRunTitle, [this] { OnBrowseRun(); });
  fileBox("Wind Rose File", idcWaspRoseFile, idcWaspRoseBrowse, idcWaspRoseTitle, [this] { OnBrowseRose(); });
  auto* profile = new QGroupBox("Wind Profile");
  auto* p = new QGridLayout(profile);
  const char* const labels[3] = {"Uniform", "Logarithmic,  Z0 =", "Exponential,  exp ="};
  for (int k = 0; k < 3; ++k) {
    auto* r = new QRadioButton(labels[k]);
    // The three ids must be consecutive and in label order: the button's position is what
    // DDX_Radio exchanges with the profile value, so 0 is uniform, 1 logarithmic and 2
    // exponential.
    AddControl(idcWaspUniform + k, r);
    p->addWidget(r, k, 0);
  }
  p->addWidget(qvimportui::AddEdit(*this, idcWaspZ0, false), 1, 1);
  p->addWidget(qvimportui::AddEdit(*this, idcWaspExponent, false), 2, 1);
  p->addWidget(new QLabel("Turbulence  % :"), 3, 0);
  p->addWidget(qvimportui::AddEdit(*this, idcWaspTurbulence, false), 3, 1);
  layout->addWidget(profile);
  auto* heights = new QGroupBox("Heights");
  auto* h = new QGridLayout(heights);
  const char* const heightLabels[3] = {"Lower profile height (m) :", "Upper profile height (m) :",
                                       "Wind rose height (m) :"};
  for (int k = 0; k < 3; ++k) {
    m_pHeights[k] = new QComboBox;
    // Ids, labels and m_pHeights share one order: lower, upper, rose. OnSetActive and
    // DoDataExchange address the boxes by these positions.
    AddControl(idcWaspLowerHeight + k, m_pHeights[k]);
    h->addWidget(new QLabel(heightLabels[k]), k, 0);
    h->addWidget(m_pHeights[k], k, 1);
  }
  layout->addWidget(heights);
  layout->addStretch();
}

bool CQVWaspOutPage::OnSetActive() {
  plat::PropertyPage::OnSetActive();
  CQVWaspRunValues& v = m_Sheet.m_Values;
  const std::vector<float>& heights = v.region.heights;
  // Refilled on every visit, because the user may have gone back and initialised a region with
  // other heights.
  for (QComboBox* box : m_pHeights) {
    box->clear();
    for (float height : heights) box->addItem(QString::fromStdString(qvflow::Format("%.2f", height)));
  }
  // Choices kept from an earlier, longer height list could point past the end of the new one. They
  // are adjusted after the lists are filled and before UpdateData(false) selects by them.
  ClampWaspHeightChoices(heights.size(), v.lower, v.upper, v.rose);
  // With fewer than two heights there is no pair to choose, so the profile must be given by type
  // and parameters. With two or more, the lower and upper boxes are enabled instead. Turbulence
  // and the rose height stay available in both cases.
  const bool one = heights.size() < 2;
  for (int id : {int{idcWaspUniform}, idcWaspUniform + 1, idcWaspUniform + 2, int{idcWaspZ0}, int{idcWaspExponent}})
    GetDlgItem(id)->setEnabled(one);
  m_pHeights[0]->setEnabled(!one);
  m_pHeights[1]->setEnabled(!one);
  GetSheet()->SetWizardButtons(plat::PSWIZB_BACK | plat::PSWIZB_NEXT);
  UpdateData(false);
  return true;
}

void CQVWaspOutPage::DoDataExchange(plat::DataExchange* dx) {
  CQVWaspRunValues& v = m_Sheet.m_Values;
  // The file names are exchanged through local copies. Loading shows the shared paths, while
  // saving drops what is read, so those paths change only in the Browse handlers.
  std::string run = m_Sheet.m_strRunFile, rose = v.roseFile;
  plat::DDX_Text(dx, GetDlgItem(idcWaspRunFile), run);
  plat::DDX_Text(dx, GetDlgItem(idcWaspRunTitle), v.runTitle);
  plat::DDV_MaxChars(dx, v.runTitle, 260);
  plat::DDX_Text(dx, GetDlgItem(idcWaspRoseFile), rose);
  plat::DDX_Text(dx, GetDlgItem(idcWaspRoseTitle), v.roseTitle);
  plat::DDV_MaxChars(dx, v.roseTitle, 260);
  plat::DDX_Radio(dx, {GetDlgButton(idcWaspUniform), GetDlgButton(idcWaspUniform + 1), GetDlgButton(idcWaspUniform + 2)},
                  v.profile);
  plat::DDX_Text(dx, GetDlgItem(idcWaspExponent), v.exponent);
  plat::DDV_MinMaxFloat(dx, v.exponent, -10.0f, 10.0f);
  plat::DDX_Text(dx, GetDlgItem(idcWaspZ0), v.z0);
  plat::DDV_MinMaxFloat(dx, v.z0, 0.0001f, 100.0f);
  plat::DDX_Text(dx, GetDlgItem(idcWaspTurbulence), v.turbulence);
  plat::DDV_MinMaxFloat(dx, v.turbulence, 0.0f, 100.0f);
  // These are positions in region.heights, not metres. With heights of 10, 50 and 80 m, lower 0
  // and upper 2 mean 10 m and 80 m.
  plat::DDX_CBIndex(dx, m_pHeights[0], v.lower);
  plat::DDX_CBIndex(dx, m_pHeights[1], v.upper);
  plat::DDX_CBIndex(dx, m_pHeights[2], v.rose);
  // Back comes through here with m_bForward false and skips the leave check, so a page with no
  // files chosen yet can still be left backwards.
  if (!dx->m_bSaveAndValidate || dx->Failed() || !m_bForward) return;
  if (const CQVImportProblem p = CheckWaspOutLeave(v.region.heights.size(), v.lower, v.upper,
                                                   m_Sheet.m_strRunFile, v.roseFile)) {
    plat::MessageBox(p.message);
    dx->PrepareCtrl(p.control ? GetDlgItem(p.control) : nullptr);
    dx->Fail();
  }
}

void CQVWaspOutPage::OnBrowseRun() {
  const CQvStreamImportRequest& req = *m_Sheet.m_pRequest;
  const std::string module = GetGlobalVars().GetFolder("Module");
  if (plat::MessageBox("Generate next Wind Flow file name?", {}, plat::Buttons::YesNo,
                       plat::Icon::Question) == plat::IdYes) {
    const CQVRunName next = NextRunName(module, req.flowPrefix, req.abbreviation);
    // The bare name and the relative path are set together in both branches. The name decides the
    // grid path, so changing one without the other would part the grid from its run file.
    m_Sheet.m_strRunName = next.baseName;
    m_Sheet.m_strRunFile = MakeRelativePath(req.projectFolder, next.path);
  } else {
    plat::SetCurrentFolder(module);
    plat::FileChoiceRequest request;
    request.kind = plat::FileChoiceRequest::Kind::Save;
    request.initialFolder = module;
    request.filter = "Wind flow data (*.QVF)|*.QVF||";
    request.defaultExtension = "QVF";
    // The user is naming an output, so a file that does not exist yet must be accepted.
    request.mustExist = false;
    if (auto chosen = plat::ChooseFile(request)) {
      // An empty string means the folder is acceptable; otherwise the text is the reason to show,
      // and the earlier choice stays in force.
      const std::string refused = CheckRunFolder(module, *chosen);
      if (!refused.empty()) {
        plat::MessageBox(refused);
      } else {
        m_Sheet.m_strRunName = Stem(*chosen);
        m_Sheet.m_strRunFile = MakeRelativePath(req.projectFolder, *chosen);
      }
    }
    plat::SetCurrentFolder(req.projectFolder);
  }
  // Only this field is refreshed. UpdateData(false) would overwrite titles and numbers that have
  // been typed but not yet read in. After a cancelled or refused choice it simply shows the
  // earlier path again.
  SetDlgItemText(idcWaspRunFile, m_Sheet.m_strRunFile);
}

void CQVWaspOutPage::OnBrowseRose() {
  const CQvStreamImportRequest& req = *m_Sheet.m_pRequest;
  const std::string folder = plat::JoinPath(req.projectFolder, "WindData");
  std::string path;
  if (plat::MessageBox("Generate next wind rose file name?", {}, plat::Buttons::YesNo,
                       plat::Icon::Question) == plat::IdYes) {
    // The prefix is a single character, made into a string for the name base. The generated name
    // has no extension, so it is added when the path is joined.
    const std::string name = NextProjectFileName(ProjectFileNameBase(std::string(1, req.rosePrefix), req.abbreviation),
                                                 folder, "QVR");
    path = plat::JoinPath(folder, name + ".QVR");
  } else {
    plat::FileChoiceRequest request;
    request.kind = plat::FileChoiceRequest::Kind::Save;
    request.initialFolder = folder;
    request.filter = "Wind rose data (*.QVR)|*.QVR||";
    request.defaultExtension = "QVR";
    request.mustExist = false;
    if (auto chosen = plat::ChooseFile(request)) path = *chosen;
  }
  // A cancelled dialog leaves the path empty, and the previously chosen rose file is kept.
  if (path.empty()) return;
  m_Sheet.m_strRoseName = Stem(path);
  m_Sheet.m_Values.roseFile = MakeRelativePath(req.projectFolder, path);
  SetDlgItemText(idcWaspRoseFile, m_Sheet.m_Values.roseFile);
}

// ---- the summary and the conversion

CQVWaspFinishPage::CQVWaspFinishPage(CQVWaspSheetState& sheet)
    : plat::PropertyPage("Summary"), m_Sheet(sheet) {
  auto* layout = qvimportui::PageLayout(*this);
  layout->addWidget(new QLabel("WAsP  Files : "));
  m_pList = new CHorzListBox;
  AddControl(idcWaspFiles, m_pList);
  layout->addWidget(m_pList, 1);
  auto* g = new QGridLayout;
  const char* const labels[3] = {"Wind Flow file : ", "Wind speed file : ", "and Rose file : "};
  for (int k = 0; k < 3; ++k) {
    g->addWidget(new QLabel(labels[k]), k, 0);
    // Relies on the ids of the run, grid and rose texts being consecutive, in the order of the
    // labels; OnSetActive fills them by their own names.
    g->addWidget(qvimportui::AddText(*this, idcWaspRunName + k), k, 1);
  }
  layout->addLayout(g);
  for (int id : {idcWaspStatus1, idcWaspStatus2, idcWaspStatus3}) layout->addWidget(qvimportui::AddText(*this, id));
}

bool CQVWaspFinishPage::OnSetActive() {
  plat::PropertyPage::OnSetActive();
  plat::PropertySheet* sheet = GetSheet();
  // The button keeps its id and only its caption changes, so pressing Convert arrives in
  // OnWizardNext.
  sheet->SetButtonText(plat::ID_WIZNEXT, "Convert");
  sheet->SetWizardButtons(plat::PSWIZB_BACK | plat::PSWIZB_NEXT);
  m_pList->ResetContent();
  for (const std::string& f : m_Sheet.m_lstFiles) m_pList->AddPath(f);
  SetDlgItemText(idcWaspRunName, m_Sheet.m_strRunFile);
  SetDlgItemText(idcWaspGridName, ".\\ZedeRazo\\Results\\" + m_Sheet.m_strRunName + ".FTV");
  SetDlgItemText(idcWaspRoseName, m_Sheet.m_Values.roseFile);
  // Clears the outcome of an earlier conversion, which would otherwise still show after going back
  // and returning.
  for (int id : {idcWaspStatus1, idcWaspStatus2, idcWaspStatus3}) SetDlgItemText(id, "");
  return true;
}

// Undoes what this page did to the buttons it shares with the others: the Convert caption, and the
// hidden Cancel and the Finish button after a successful conversion.
int CQVWaspFinishPage::OnWizardBack() {
  plat::PropertySheet* sheet = GetSheet();
  sheet->SetButtonText(plat::ID_WIZNEXT, "Next");
  sheet->SetWizardButtons(plat::PSWIZB_BACK | plat::PSWIZB_NEXT);
  sheet->ShowButton(plat::ID_SHEET_CANCEL, true);
  return -1;
}

int CQVWaspFinishPage::OnWizardNext() {
  plat::PropertySheet* sheet = GetSheet();
  CQvStreamImportRequest& req = *m_Sheet.m_pRequest;
  CQVWaspRunValues& v = m_Sheet.m_Values;
  v.projectName = req.projectName;
  bool converted = false, rose = false;
  {
    plat::WaitCursor wait;
    // The caller's run is filled before the grid is converted and whatever the outcome of that.
    // The project name has to be in the values by now, as they are all this call gets besides the
    // run.
    FillWaspRunData(*req.run, v);
    SetDlgItemText(idcWaspStatus1, "The wind flow run file has been created.");
    CQVWaspImport in;
    in.files = m_Sheet.m_lstFiles;
    in.anemometerEast = v.anemometerEast;
    in.anemometerNorth = v.anemometerNorth;
    in.gridPath = m_Sheet.GridPath();
    in.title = v.runTitle;
    // The heights are passed on as positions in the region's height list, just as the boxes hold
    // them.
    in.lowerHeight = v.lower;
    in.upperHeight = v.upper;
    in.roseHeight = v.rose;
    // The results folder is created first so that the converter has somewhere to write the grid.
    plat::CreateFolders(GetFolderPart(in.gridPath));
    CQVConvertUI ui;
    converted = ConvertWasp(in, m_Sheet.m_Result, ui);
    // The rose is made from the conversion's result, so it is tried only after a success.
    // Otherwise rose stays false and the third status line stays blank.
    if (converted) rose = WriteWaspRose(v, m_Sheet.m_Result, req.projectFolder, nullptr);
  }
  SetDlgItemText(idcWaspStatus2, converted ? "The WAsP RSF files have been converted."
                                           : "Failure converting the WAsP RSF files.");
  if (converted)
    SetDlgItemText(idcWaspStatus3, rose ? "The wind rose file has been created." : "Failure creating the wind rose file.");
  // Finish is offered only when both the grid and the rose were written, and Cancel goes away
  // because the work is already done. After any failure Back is the only wizard button; returning
  // to this page offers Convert again.
  if (converted && rose) {
    sheet->SetWizardButtons(plat::PSWIZB_BACK | plat::PSWIZB_FINISH);
    sheet->ShowButton(plat::ID_SHEET_CANCEL, false);
  } else {
    sheet->SetWizardButtons(plat::PSWIZB_BACK);
  }
  return -2;
}

// ---- the sheet

CQVWaspSheetPages::CQVWaspSheetPages() : m_Spec(*this), m_Out(*this), m_Finish(*this) {}

// The pages and their shared state sit in the first base class, so they exist before the property
// sheet is built and outlive it on destruction. The request is held by pointer and must last as
// long as the sheet. Pages appear in the order they are added.
CQVWaspSheet::CQVWaspSheet(CQvStreamImportRequest& request, QWidget* parent)
    : plat::PropertySheet("Wizard", parent) {
  m_pRequest = &request;
  AddPage(&m_Spec);
  AddPage(&m_Out);
  AddPage(&m_Finish);
  SetWizardMode();
}

bool CQVWaspSheet::Run() {
  // Closing the dialog in any other way leaves the request's runName as it was, even if a
  // conversion has already run.
  if (DoModal() != plat::IdOk) return false;
  m_pRequest->runName = m_strRunName;
  return true;
}
