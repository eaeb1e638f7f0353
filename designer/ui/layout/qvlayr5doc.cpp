/*
 * Handles the life of a layout from new or open through save and close, and passes edits between
 * the designer, the photomontage program and the optimisation program. Outgoing edits leave
 * through SendLayoutInfo; incoming codes enter through SetDocumentInfo, which hands them to a
 * handler for each program. m_nInfoGroup marks the time a received code is being handled, so that
 * its effects are not sent back to the sender. SetProject must attach a project before a layout
 * can be opened, and both replacing and closing a layout go through OnCloseLayout, which saves
 * pending edits first. Viewpoints are held twice, as locations in m_vptLayout and as full records
 * in m_vptList, matched by position.
 */
#include "designer/ui/layout/qvlayr5doc.h"

#include "datadocs/project/qvprojectexc.h"
#include "designer/layout/positiontext.h"
#include "designer/qvdesignapp.h"
#include "designer/toollist.h"
#include "designer/ui/layout/layoutviewlink.h"
#include "designer/ui/dialogs/qvlaynewdialog.h"
#include "designer/ui/layout/qvlayoutappenddlg.h"
#include "designer/ui/project/qvfeaturesavedlg.h"
#include "designer/ui/project/qvprojdoc.h"
#include "foundation/automation/docautomation.h"
#include "foundation/files/pathutil.h"
#include "foundation/files/textutil.h"
#include "platform/filechoice.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/registry.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace {

// The text after the last separator of either kind.
std::string AfterLastSeparator(const std::string& path) {
  // Both separators count, so "maps\A.QVL" and "maps/A.QVL" give "A.QVL". A path ending in a
  // separator gives an empty string.
  const size_t cut = path.find_last_of("/\\");
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

// The folder after links and ".." steps; the text itself when it cannot be resolved.
std::string ResolvedFolder(const std::string& folder) {
  std::error_code ec;
  // The weak form also accepts a path whose last parts do not exist yet, and the error code
  // overload reports failure without throwing.
  std::filesystem::path p = std::filesystem::weakly_canonical(folder, ec);
  if (ec) return folder;
  // Trailing slashes go so that "/p/site/" and "/p/site" compare equal; the size test keeps the
  // root "/" from becoming empty.
  std::string s = p.string();
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s;
}

CQvDesignApp* App() { return QvDesignApp(); }

// The standard save dialog in the project folder, with its overwrite prompt.
plat::FileChoiceRequest SaveRequest(const std::string& folder, const char* filter,
                                    const char* extension) {
  plat::FileChoiceRequest req;
  req.kind = plat::FileChoiceRequest::Kind::Save;
  req.title = "Save As";
  req.initialFolder = folder;
  req.filter = filter;
  req.defaultExtension = extension;
  // A name that does not exist yet must be accepted, since this dialog chooses files to be
  // written.
  req.mustExist = false;
  return req;
}

}  // namespace

// The region set here only stands in until SetSiteRegion copies the project's own;
// SetProject(nullptr) goes back to the same 1000 by 1000 square. An overlay colour missing from
// the profile starts as 0.
CQVLayR5Doc::CQVLayR5Doc() {
  m_mapRegion.SetScale(10000);
  m_mapRegion.SetRegion(0, 0, 1000, 1000);
  RegisterActive(kClassId);
  m_gridOverlay.m_Display.m_crLineColour =
      static_cast<uint32_t>(plat::GetProfileInt("COLOURS", "GridContour", 0));
  m_contourOverlay.m_crLineColour =
      static_cast<uint32_t>(plat::GetProfileInt("COLOURS", "ContContour", 0));
}

CQVLayR5Doc::~CQVLayR5Doc() {
  // The registration goes before the layout data, so the document is no longer registered under
  // its identifier while it is being emptied.
  RevokeActive();
  if (m_pLayout) m_pLayout->ResetData();
  plat::WriteProfileInt("COLOURS", "GridContour",
                        static_cast<int32_t>(m_gridOverlay.m_Display.m_crLineColour));
  plat::WriteProfileInt("COLOURS", "ContContour",
                        static_cast<int32_t>(m_contourOverlay.m_crLineColour));
}

// A missing application object or tool list counts as "not running". A true result therefore also
// proves App() is not null, which the senders rely on when they use it without a test.
bool CQVLayR5Doc::IsToolRunning(int32_t id) const {
  CQvDesignApp* app = App();
  return app && app->GetToolList() && app->GetToolList()->IsToolRunning(id);
}

// The two viewpoint lists must be emptied together, because entry n - 1 of m_vptList and position
// n of m_vptLayout describe the same viewpoint.
void CQVLayR5Doc::DropMirroredData() {
  m_vptList.clear();
  m_vptLayout.Clear();
  m_locLayout.Clear();
  m_targLayout.Clear();
}

// ---------------------------------------------------------------- project

bool CQVLayR5Doc::SetProject(CQVProjectExc* project, bool newLayout) {
  // Set before anything else, since SetSiteRegion and LoadFeatures work on m_pProject.
  m_pProject = project;
  if (newLayout && m_pLayout) {
    m_pLayout->ResetData();
    m_pLayout.reset();
    m_bLayoutOpen = 0;
  }
  // Without a project the view first lets go of its maps and of the region pointer; the paths and
  // region are then reset before the view is initialised again.
  if (!project) {
    if (m_pView) {
      m_pView->ReleaseMaps();
      m_pView->ShowRegion(nullptr);
    }
    m_strSiteHeightFile.clear();
    m_strBoundsFile.clear();
    m_mapRegion.SetRegion(0, 0, 1000, 1000);
    if (m_pView) m_pView->InitialUpdate();
    return true;
  }
  // With newLayout false an existing layout object is kept, so pointers from GetLayout stay valid;
  // with newLayout true they do not.
  if (newLayout || !m_pLayout) m_pLayout = std::make_unique<CQVLayout>(project);
  // For the abbreviation "ABC" this is ABC.ZIV in the Optimisation folder of the project.
  // StoreBounds creates that folder when it first needs it.
  m_strBoundsFile = plat::JoinPath(plat::JoinPath(project->GetFolder(), "Optimisation"),
                                   project->GetAbbreviation() + ".ZIV");
  SetSiteRegion();
  // Stops before the view is refreshed; the project, paths and region are already in place by
  // then.
  if (!LoadFeatures()) return false;
  if (m_pView) {
    // A project with a background map that the view is showing starts with its height contours
    // off.
    if (!project->GetBackgroundMap().empty() && m_pView->ShowsBackgroundMap())
      m_pView->SetHeightContours(false);
    // The view gets the address of the member, not a copy, so the region must already hold the
    // project's values and the document must outlive the view's use of it.
    m_pView->ShowRegion(&m_mapRegion);
    m_pView->SetupBackgroundMaps();
    m_pView->InitialUpdate();
  }
  UpdateViews(kHintProject);
  SendLayoutInfo(DIA_REFRESH, 0);
  return true;
}

bool CQVLayR5Doc::SetSiteRegion() {
  if (!m_pProject) return true;
  // For the abbreviation "ABC" the grid is ABCSIT.GTH, directly in the project folder.
  m_strSiteHeightFile =
      plat::JoinPath(m_pProject->GetFolder(), m_pProject->GetAbbreviation() + "SIT.GTH");
  m_mapRegion = m_pProject->GetMapRegion();
  return true;
}

// Replaces the features in memory with those on file, so unsaved edits are lost. SaveFeatures uses
// this to discard changes as well as to read back what it wrote.
bool CQVLayR5Doc::LoadFeatures() {
  if (!m_pProject) return true;
  m_features.RemoveAll();
  std::vector<std::string> files;
  m_pProject->MakeFullPaths(files, m_pProject->m_featureFiles);
  for (const std::string& f : files) {
    // A negative result is the failure. Files read before the failing one stay loaded.
    if (m_features.InputData(f, true) < 0) {
      plat::MessageBox("Error opening feature data\n\n" + f);
      return false;
    }
  }
  return true;
}

void CQVLayR5Doc::EndFeatureEdit() {
  // Either flag alone is enough: one belongs to the document, the other to the feature data
  // itself. SaveFeatures makes the same test and clears both.
  if (m_bFeaturesModified || m_features.m_bModified) SaveFeatures();
  m_bMapFeatureEdit = 0;
}

// ---------------------------------------------------------------- new, open, save

void CQVLayR5Doc::InitLayoutDialog(qvdlg::CQVLayNewDialog& dialog) const {
  // The caller must have checked that a project is attached.
  dialog.m_strProjectName = m_pProject->GetProjectName();
  dialog.m_strLocation = m_pProject->GetFolder();
  const std::string& prefix = m_pProject->m_strPrefix;
  // Takes the second character of the prefix: "XY" gives "Y", while "X" or an empty prefix gives
  // "*".
  dialog.m_strPrefix = prefix.size() > 1 ? prefix.substr(1, 1) : std::string("*");
}

bool CQVLayR5Doc::RunNewLayoutDialog(qvdlg::CQVLayNewDialog& dialog) {
  return dialog.DoModal() == plat::IdOk;
}

int32_t CQVLayR5Doc::RunFeatureSaveDialog(qvdlg::CQVFeatureSaveDlg& dialog) {
  return dialog.DoModal() == plat::IdOk ? dialog.m_nChoice : -1;
}

bool CQVLayR5Doc::OnNewDocument() {
  if (!plat::Document::OnNewDocument()) return false;
  // The framework's first call comes at start-up, when no dialog may appear; m_bFirstNew lets
  // exactly that one pass. Later calls also end here until a project and its layout object exist.
  if (m_bFirstNew || !m_pProject || !m_pLayout) {
    SetTitle({});
    m_bFirstNew = 0;
    return true;
  }
  if (m_pView) m_pView->LeaveEditMode();
  if (m_pProjDoc) m_pProjDoc->SaveDocument();
  if (m_bLayoutOpen) OnCloseLayout();
  m_bLayoutOpen = 0;
  m_strLayoutTitle.clear();

  qvdlg::CQVLayNewDialog dialog(m_pProject->GetAbbreviation());
  InitLayoutDialog(dialog);
  // Cancelling, or giving no file name, is not a failure: the call returns true with no layout
  // open.
  if (!RunNewLayoutDialog(dialog) || dialog.m_strFileName.empty()) return true;

  if (!dialog.m_strInitialiseFrom.empty()) {
    if (!OnOpenDocument(dialog.m_strInitialiseFrom)) return false;
    // OnOpenDocument has marked the source file as the open layout. Its data now become a new
    // layout, so the flag and the source's header are cleared; the path is replaced before StoreAs
    // writes.
    m_bLayoutOpen = 0;
    m_pLayout->m_header.Clear();
    m_pLayout->SetProjectName(m_pProject->GetProjectName());
  } else {
    // A layout started from nothing still gets both groups, empty, because the rest of the code
    // looks lists up by these names.
    m_pLayout->ResetData();
    m_pLayout->SetProjectName(m_pProject->GetProjectName());
    m_pLayout->AddLayout("TURBINES");
    m_pLayout->AddLayout("ANEMOMETERS");
  }
  m_pLayout->m_header.Title = dialog.m_strTitle;
  m_strLayoutTitle = dialog.m_strFileName + ".QVL";
  m_pLayout->SetPathName(plat::JoinPath(m_pProject->GetFolder(), m_strLayoutTitle));
  if (!StoreAs()) {
    // A layout that never reached its file is not left open.
    m_pLayout->ResetData();
    m_strLayoutTitle.clear();
    // StoreAs leaves the flag set after a failed write, but the data have just been emptied, so
    // nothing is left to save.
    SetModifiedFlag(false);
    plat::Document::SetPathName({}, false);
    SetTitle({});
    UpdateViews(kHintProject);
    return false;
  }
  SendLayoutInfo(DIA_REFRESH, 1);
  m_bLayoutOpen = 1;
  // The view edits the lists it took at its last update: the new layout's, from here on.
  UpdateViews(kHintProject);
  return true;
}

bool CQVLayR5Doc::StoreAs() {
  // The caller must have set the layout's path and m_strLayoutTitle, as both are used here without
  // a check.
  m_pLayout->m_header.Access = 1;
  m_pLayout->m_header.Version = 0;
  // Marked modified before the write, so that a failure leaves the document in need of saving. The
  // document's own path and title change only after success.
  SetModifiedFlag(true);
  const bool ok = m_pLayout->OnSaveDocument(m_pLayout->GetPathName());
  // The header writer counted the version up; the next save writes 1 again.
  m_pLayout->m_header.Version = 0;
  if (!ok) return false;
  SetModifiedFlag(false);
  plat::Document::SetPathName(m_pLayout->GetPathName());
  SetTitle(m_strLayoutTitle);
  return true;
}

bool CQVLayR5Doc::OnOpenDocument(const std::string& path) {
  if (!m_pProject || !m_pLayout) {
    plat::MessageBox("Open the project first");
    return false;
  }
  if (m_pView) m_pView->LeaveEditMode();
  if (m_pProjDoc) m_pProjDoc->SaveDocument();
  if (m_bLayoutOpen) {
    // OnCloseLayout returns no result; the open flag still being set is the sign that it was
    // cancelled or its save failed.
    OnCloseLayout();
    if (m_bLayoutOpen) return false;  // the user kept the open layout
  }
  SetModifiedFlag(false);
  m_bLayoutOpen = m_pLayout->OnOpenDocument(path) ? 1 : 0;
  if (!m_bLayoutOpen) {
    plat::MessageBox("Error opening " + path);
    SetTitle({});
    return false;
  }
  // Only a notice: a layout of another project is still opened. Names that differ just in case
  // count as the same project.
  if (!StringsEqualNoCase(m_pLayout->GetProjectName(), m_pProject->GetProjectName()))
    plat::MessageBox(
        "The layout file is not from this project and normally should not be used.\n\n"
        "The layout file project identifier is " + m_pLayout->GetProjectName() +
            "\n\nThe present project identifer is " + m_pProject->GetProjectName(),
        {}, plat::Buttons::Ok, plat::Icon::Information);
  m_strLayoutTitle = AfterLastSeparator(path);
  plat::Document::SetPathName(m_pLayout->GetPathName());
  SetTitle(m_strLayoutTitle);
  // Older or partial files may lack these groups. Adding them empty means later lookups of
  // turbines and anemometers find a list; HOUSES stays optional, hence the null test below.
  for (const char* group : {"TURBINES", "ANEMOMETERS"})
    if (!m_pLayout->FindLayout(group)) m_pLayout->AddLayout(group);

  std::string outside;
  const struct {
    const char* group;
    const char* text;
  } counts[] = {{"TURBINES", "There are %ld turbines not on the map region.\n\n"},
                {"ANEMOMETERS", "There are %ld anemometers not on the map region.\n\n"},
                {"HOUSES", "There are %ld houses not on the map region.\n\n"}};
  for (const auto& c : counts) {
    const CLayout* g = m_pLayout->FindLayout(c.group);
    const long n = g ? g->CountOutsideRegion(&m_pProject->GetMapRegion()) : 0;
    // Groups with nothing outside are left out, so the user sees one message with up to three
    // paragraphs, or none.
    if (n <= 0) continue;
    char line[128];
    std::snprintf(line, sizeof line, c.text, n);
    outside += line;
  }
  if (!outside.empty()) plat::MessageBox(outside);
  SendLayoutInfo(DIA_REFRESH, 1);
  // However the open came (File > Open, a new layout from a file, the photomontage
  // program), the view takes the layout's lists now.
  UpdateViews(kHintProject);
  return true;
}

bool CQVLayR5Doc::OnSaveDocument(const std::string& path) {
  // An unmodified layout is not written, but edited features and boundaries are still stored. The
  // layout goes first: if it fails, the return leaves the other two flags set for the next save.
  if (IsModified() && m_pLayout) {
    if (!m_pLayout->OnSaveDocument(path)) return false;
    m_strLayoutTitle = AfterLastSeparator(path);
    plat::Document::SetPathName(path);
    SetTitle(m_strLayoutTitle);
  }
  if (m_bFeaturesModified) SaveFeatures();
  if (m_bBoundsModified) StoreBounds();
  m_bFeaturesModified = 0;
  m_bBoundsModified = 0;
  SetModifiedFlag(false);
  return true;
}

bool CQVLayR5Doc::SaveModified() {
  // With no layout open the modified flag has nothing to refer to, so the prompt is skipped and
  // the caller may go on.
  if (!m_bLayoutOpen) return true;
  return plat::Document::SaveModified();
}

void CQVLayR5Doc::OnSaveLayoutAs() {
  if (!m_bLayoutOpen || !m_pProject) return;
  const plat::Answer a = plat::MessageBox(
      "Do you wish to create a new Quorvane layout file?\n\n"
      "If you answer No the standard File Save As dialog will start,\n"
      "which also permits saving in release 3 format (change file type).",
      {}, plat::Buttons::YesNoCancel, plat::Icon::Question);
  const std::string folder = m_pProject->GetFolder();
  // Yes writes the layout in memory to a new file, which then becomes the open one. Leaving the
  // dialog without a name changes nothing.
  if (a == plat::IdYes) {
    qvdlg::CQVLayNewDialog dialog(m_pProject->GetAbbreviation());
    InitLayoutDialog(dialog);
    dialog.m_bSaveAs = true;
    if (!RunNewLayoutDialog(dialog) || dialog.m_strFileName.empty()) return;
    m_strLayoutTitle = dialog.m_strFileName + ".QVL";
    m_pLayout->SetPathName(plat::JoinPath(folder, m_strLayoutTitle));
    m_pLayout->m_header.Title = dialog.m_strTitle;
    StoreAs();
    return;
  }
  if (a != plat::IdNo) return;

  // The index counts from 1 and is written through the pointer in the request, so this variable
  // must live until ChooseFile returns. A 2 means release 3 format.
  int32_t filter = 1;
  plat::FileChoiceRequest req = SaveRequest(
      folder, "Quorvane Layout (*.QVL)|*.QVL|Release 3 Layout (*.QVL)|*.QVL||", "QVL");
  req.chosenFilterIndex = &filter;
  plat::SetCurrentFolder(folder);
  std::optional<std::string> chosen = plat::ChooseFile(req);
  // Set again because the user may have browsed elsewhere. The folder test below also needs it, as
  // "." stands for the current folder.
  plat::SetCurrentFolder(folder);
  if (!chosen) return;
  const std::string name = AfterLastSeparator(*chosen);
  const size_t dot = name.rfind('.');
  std::string ext = dot == std::string::npos ? std::string() : name.substr(dot + 1);
  // Upper case makes the test accept "site.qvl" too. A name without a dot gives an empty extension
  // and is refused.
  MakeUpper(ext);
  if (ext != "QVL") {
    plat::MessageBox("Invalid file qualifier : " + ext);
    return;
  }
  // Cutting the name off the end leaves the folder with its separator; a bare "A.QVL" leaves
  // nothing and is then resolved as ".", the project folder.
  const std::string chosenFolder = chosen->substr(0, chosen->size() - name.size());
  // Folders that differ in case are different folders here.
  if (ResolvedFolder(chosenFolder.empty() ? std::string(".") : chosenFolder) !=
      ResolvedFolder(folder)) {
    plat::MessageBox("Layouts can only be stored in the project folder");
    return;
  }
  if (filter == 2) {
    // The release 3 file is only an export. The path and output format are put back whether or not
    // the write succeeded, so the next normal save goes to the original file in its own format.
    const std::string previous = m_pLayout->GetPathName();
    const int32_t format = m_pLayout->m_nOutputFormat;
    m_pLayout->m_nOutputFormat = 3;
    const bool ok = m_pLayout->OnSaveDocument(*chosen);
    m_pLayout->m_nOutputFormat = format;
    m_pLayout->SetPathName(previous);
    if (ok)
      plat::MessageBox("The original layout has been retained as the open layout\n"
                       "because release 3 format cannot be retained internally.",
                       {}, plat::Buttons::Ok, plat::Icon::Information);
    return;
  }
  m_strLayoutTitle = name;
  m_pLayout->SetPathName(plat::JoinPath(folder, m_strLayoutTitle));
  // The standard dialog asks for no title, so the old one is not carried into the new file. This
  // comes after the release 3 branch, which keeps the open layout's header title.
  m_pLayout->m_header.Title.clear();
  StoreAs();
}

int32_t CQVLayR5Doc::RunAppendChoiceDialog(qvdlg::CQVLayoutAppendDlg& dialog) {
  return dialog.DoModal() == plat::IdOk ? dialog.m_nChoice : -1;
}

bool CQVLayR5Doc::RunAppendDialog(qvdlg::CQVLayoutAppendBase& dialog) {
  return dialog.DoModal() == plat::IdOk;
}

void CQVLayR5Doc::OnAppendLayout() {
  if (!m_bLayoutOpen || !m_pProject) return;
  // Editing ends before the append dialogs get the layout, as they may change the lists being
  // edited.
  if (m_pView) m_pView->LeaveEditMode();
  qvdlg::CQVLayoutAppendDlg choice;
  const int32_t source = RunAppendChoiceDialog(choice);
  if (source < 0) return;
  bool ok = false;
  if (source == 1) {
    qvdlg::CQVLayoutAppExDlg dialog(m_pProject, m_pLayout.get(), &m_mapRegion);
    ok = RunAppendDialog(dialog);
  } else {
    qvdlg::CQVLayoutAppQVDlg dialog(m_pProject, m_pLayout.get(), &m_mapRegion);
    ok = RunAppendDialog(dialog);
  }
  if (!ok) return;
  // The appended entries are only in memory at this point; the next save writes them.
  SetModifiedFlag(true);
  UpdateViews();
  if (m_pView) m_pView->Repaint();
}

void CQVLayR5Doc::OnCloseLayout() {
  // Nothing has been touched yet, so a cancelled prompt leaves the layout fully open. Features and
  // boundaries are stored after it, while the project and their data are still there.
  if (!SaveModified()) return;
  if (m_bFeaturesModified) {
    SaveFeatures();
    m_bFeaturesModified = 0;
    m_features.m_bModified = 0;
  }
  if (m_bBoundsModified) {
    StoreBounds();
    m_bBoundsModified = 0;
  }
  // The object is emptied but kept, so a later open can read into it. The open flag falls before
  // the view is initialised, so the view finds no open layout.
  if (m_pLayout) m_pLayout->ResetData();
  m_bLayoutOpen = 0;
  if (m_pView) {
    m_pView->ClearLocationEditor();
    m_pView->ResetEditMode();
    m_pView->FreeNoiseResults();
    m_pView->InitialUpdate();
  }
  plat::Document::SetPathName({}, false);
  SetModifiedFlag(false);
  SetTitle({});
  m_strLayoutTitle.clear();
  // When the close was caused by a code from the photomontage program, nothing is sent back and
  // its mirrored data stay. Otherwise it is told to delete all turbines, or the mirrored data are
  // dropped if it does not run.
  if (m_nInfoGroup != DOCINFO_MONTAGE) {
    if (IsMontageRunning())
      App()->GetAutomationClient().SetDocumentInfo(kMontageClassId, DTM_TURBINE_DELETE_ALL, {});
    else
      DropMirroredData();
  }
  UpdateViews();
}

// ---------------------------------------------------------------- features and boundaries

bool CQVLayR5Doc::SaveFeatures() {
  if (!m_pProject || (!m_bFeaturesModified && !m_features.m_bModified)) return false;
  if (m_pView) m_pView->SetBusy(true);
  const char* kDiscard = "Do you want to delete all changes?";
  int32_t choice = -1;
  // Ends with 0, 1 or 2. Cancel and a discard choice both lead to the confirmation, and answering
  // No there shows the dialog again, so edits are never dropped unasked.
  for (;;) {
    qvdlg::CQVFeatureSaveDlg dialog;
    choice = RunFeatureSaveDialog(dialog);
    if (choice == 0 || choice == 1) break;
    if (plat::MessageBox(kDiscard, {}, plat::Buttons::YesNoDefaultNo,
                         plat::Icon::Question) == plat::IdYes) {
      choice = 2;
      break;
    }
  }
  const std::string folder = m_pProject->GetFolder();
  // Repeats until a file is written or the user agrees to discard, which turns the choice into 2.
  // A successful write leaves it at 1.
  while (choice == 1) {
    plat::FileChoiceRequest req = SaveRequest(folder, "Feature data (*.QVM)|*.QVM||", "QVM");
    req.initialName = "*.QVM";
    std::optional<std::string> chosen = plat::ChooseFile(req);
    plat::SetCurrentFolder(folder);
    if (chosen) {
      if (m_features.OutputData(*chosen)) {
        // The whole feature set is now in one file, so that file replaces the project's list;
        // LoadFeatures then reads from it.
        m_pProject->m_featureFiles = {*chosen};
        LoadFeatures();
        break;
      }
      continue;  // the write failed with its message: choose again
    }
    if (plat::MessageBox(kDiscard, {}, plat::Buttons::YesNoDefaultNo,
                         plat::Icon::Question) == plat::IdYes)
      choice = 2;
  }
  if (choice == 0) {
    m_features.OutputDataToStoredNames();
    if (!m_features.m_FileNames.empty()) {
      std::vector<std::string> names;
      // The project's list is rebuilt with full paths, since stored names may be relative to the
      // project folder.
      for (const std::string& n : m_features.m_FileNames) names.push_back(MakeFullPath(folder, n));
      m_pProject->m_featureFiles = names;
    }
    LoadFeatures();
  }
  if (choice == 2) LoadFeatures();
  m_bFeaturesModified = 0;
  m_features.m_bModified = 0;
  // The list of feature files belongs to the project, so the project document is marked and saved
  // too. A discard leaves the list alone and needs no save.
  if (choice != 2 && m_pProjDoc) {
    m_pProjDoc->SetModifiedFlag(true);
    m_pProjDoc->SaveDocument();
  }
  if (m_pView) {
    m_pView->SetBusy(false);
    m_pView->InitialUpdate();
  }
  UpdateViews(kHintProject);
  SendLayoutInfo(DIA_REFRESH, 0);
  return true;
}

void CQVLayR5Doc::StoreBounds() {
  if (!m_pProject) return;
  CQvDesignApp* app = App();
  // A running optimiser is not enough: after it has announced its exit, m_bOptimLinkClosed is set
  // and the boundaries take the discard path below.
  if (app && !app->m_bOptimLinkClosed && IsToolRunning(kOptimiserTool)) {
    plat::CreateFolders(plat::JoinPath(m_pProject->GetFolder(), "Optimisation"));
    // The optimiser is notified only after a successful write, so it is not sent to read a file
    // that was not updated.
    if (m_bounds.OutputData(m_strBoundsFile)) app->NotifyOptimiserBoundariesChanged();
    return;
  }
  // Boundaries edited while no optimiser listens are discarded.
  if (plat::PathExists(m_strBoundsFile)) plat::RemoveFile(m_strBoundsFile);
  m_bounds.RemoveAll();
}

bool CQVLayR5Doc::ReloadBounds() {
  if (!m_pProject) return false;
  // Emptied before the file is looked for, so a missing file means no boundaries instead of the
  // old ones; a failed read is cleared again for the same reason.
  m_bounds.RemoveAll();
  if (!plat::PathExists(m_strBoundsFile)) return false;
  if (m_bounds.InputData(m_strBoundsFile, false) < 0) {
    m_bounds.RemoveAll();
    return false;
  }
  return true;
}

// ---------------------------------------------------------------- automation members

void CQVLayR5Doc::SetDocModified() {
  if (m_bLayoutOpen) SetModifiedFlag(true);
}

plat::Variant CQVLayR5Doc::GetDocumentName() {
  // Without an open, named layout the caller gets a null string, not an empty one.
  if (m_bLayoutOpen && !GetPathName().empty()) return plat::Variant::FromString(GetPathName());
  return plat::Variant::NullString();
}

void CQVLayR5Doc::SaveDocument() {
  if (m_bLayoutOpen) OnSaveDocument(GetPathName());
}

void CQVLayR5Doc::SetDocumentInfo(int32_t code, const plat::Variant& value) {
  // Held for the whole handling of the code. If the photomontage program names a layout file,
  // OnOpenDocument runs and calls SendLayoutInfo, which sees this group and returns, so the two
  // programs do not answer each other endlessly.
  m_nInfoGroup = DocInfoGroup(code);
  if (m_nInfoGroup == DOCINFO_MONTAGE)
    OnMontageInfo(code, value);
  else if (m_nInfoGroup == DOCINFO_OPTIMISER)
    OnOptimiserInfo(code);
  // Back to 0, or later edits made in the designer would no longer be sent.
  m_nInfoGroup = 0;
}

// ---------------------------------------------------------------- to the photomontage program

void CQVLayR5Doc::SendLayoutInfo(int32_t action, int32_t kind, int32_t a, int32_t b, int32_t c,
                                 int32_t d) {
  if (m_nInfoGroup == DOCINFO_MONTAGE) return;
  if (!IsMontageRunning()) {
    DropMirroredData();
    return;
  }
  m_bRedrawOnTarget = 0;
  // While this is set, the viewpoint reloads return at once, so a call that comes back during the
  // send does not start new requests.
  m_bSending = 1;
  // Stays empty for actions that need no detail, such as DIA_DELETE_ALL.
  plat::Variant value;
  switch (action) {
    case DIA_REFRESH: value = plat::Variant::FromInt(kind); break;
    case DIA_SELECT:
    case DIA_DELETE: value = plat::Variant::FromInt(a); break;
    case DIA_MOVE:
    case DIA_ADD:
    case DIA_REORDER: value = plat::Variant::FromString(CPositionText::Format(a, b, c, d)); break;
    default: break;
  }
  const bool turbineChange = kind == DIK_TURBINE &&
                             (action == DIA_MOVE || action == DIA_ADD || action == DIA_DELETE ||
                              action == DIA_DELETE_ALL);
  // The photomontage program reads the layout file: an old file must not be announced.
  if (turbineChange && m_bLayoutOpen && !OnSaveDocument(GetPathName())) {
    // Cleared on this early exit too, otherwise viewpoint reloads would stay blocked.
    m_bSending = 0;
    return;
  }
  if (kind == DIK_VIEWPOINT && (action == DIA_SELECT || action == DIA_ADD || action == DIA_DELETE))
    m_bRedrawOnTarget = 1;
  // A code of 0 means this action and kind have no message, and nothing is sent.
  if (const int32_t code = DesignerInfoCode(action, kind))
    App()->GetAutomationClient().SetDocumentInfo(kMontageClassId, code, value);
  m_bSending = 0;
}

std::string CQVLayR5Doc::GetViewpointRecord(int32_t n) {
  if (!IsMontageRunning()) {
    DropMirroredData();
    return "0";
  }
  // The viewpoint number is part of the request code: viewpoint 3 is asked for with DQM_VIEWPOINT
  // + 3.
  const plat::Variant v = App()->GetAutomationClient().GetDocumentInfo(kMontageClassId, DQM_VIEWPOINT + n);
  return v.HasText() ? v.Text() : std::string("0");
}

void CQVLayR5Doc::ReloadViewpoints() {
  if (m_bSending) return;
  if (!IsMontageRunning()) {
    m_vptList.clear();
    return;
  }
  // Records are gathered in a separate list, so m_vptList stays whole during the requests and is
  // replaced in one step. A record that does not carry the number asked for is left out.
  std::vector<std::unique_ptr<CViewPoint>> fresh;
  for (int32_t n = 1; n <= m_vptLayout.GetCount(); ++n) {
    auto vp = std::make_unique<CViewPoint>();
    if (vp->Parse(GetViewpointRecord(n)) == n) fresh.push_back(std::move(vp));
  }
  m_vptList = std::move(fresh);
  if (m_pView) m_pView->Repaint();
  UpdateViews();
}

void CQVLayR5Doc::ReloadViewpoint(int32_t n) {
  if (m_bSending || !IsMontageRunning()) return;
  auto vp = std::make_unique<CViewPoint>();
  if (vp->Parse(GetViewpointRecord(n)) != n) return;
  // Replacing the entry destroys the old CViewPoint, so pointers to it must not be kept across
  // this call.
  if (n >= 1 && n <= static_cast<int32_t>(m_vptList.size())) m_vptList[n - 1] = std::move(vp);
}

// ---------------------------------------------------------------- from the other programs

void CQVLayR5Doc::StoreViewpointRecord(const std::string& text) {
  auto vp = std::make_unique<CViewPoint>();
  const int32_t n = vp->Parse(text);
  if (n <= 0) return;
  vp->ClearNameEqualToIdent();
  const int v = m_vptLayout.GetCount();
  const int count = static_cast<int>(m_vptList.size());
  // The record list may match the locations or be one behind. Other differences are reported, but
  // the record is still handled.
  if (count != v && count != v - 1) {
    char line[96];
    std::snprintf(line, sizeof line, "m_vptList.GetCount()=%d, m_vptLayout.Number()=%d\n", count, v);
    plat::MessageBox(line);
  }
  // Positions must stay without gaps. With 3 locations, record 4 is appended, record 2 replaces an
  // entry and record 5 is ignored.
  if (n > v + 1) return;
  if (n == v + 1) {
    // The fields are read before the record is moved into the list; after the move vp is null.
    m_vptLayout.AddLocation(vp->ViewEasting, vp->ViewNorthing, vp->Ident, vp->ViewID.c_str());
    m_vptList.push_back(std::move(vp));
  } else {
    m_vptLayout.SetLocationData(n, vp->ViewEasting, vp->ViewNorthing, vp->Ident, vp->ViewID.c_str());
    // Covers the list that is one behind: with 3 locations and 2 records, record 3 updates its
    // location and is appended here.
    if (count < n)
      m_vptList.push_back(std::move(vp));
    else
      m_vptList[n - 1] = std::move(vp);
  }
  if (m_pView && m_pView->GetEditMode() == DIK_VIEWPOINT) m_pView->SelectViewpoint(n);
}

void CQVLayR5Doc::OnMontageInfo(int32_t code, const plat::Variant& value) {
  // Viewpoint records have their own text format, so they are taken out before the general
  // position text is parsed.
  if (value.IsString() && (code == MTD_VIEWPOINT_CHANGED || code == MTD_VIEWPOINT_RECORD ||
                           code == MTD_VIEWPOINT_ADD)) {
    StoreViewpointRecord(value.Text());
    if (m_pView) m_pView->MirroredListsChanged();
    return;
  }
  CPositionText pos;
  if (value.IsString()) pos.Parse(value.Text());
  // Null when there is no layout object or no such group; the turbine cases test it.
  CLayout* turbines = m_pLayout ? m_pLayout->FindLayout("TURBINES") : nullptr;
  switch (code) {
    case MTD_CLEAR:
    case MTD_RESET:
    case MTD_RESET_ALL:
      DropMirroredData();
      // A plain clear ends editing only if a mode is active, and does not update the other views;
      // both resets do each of these regardless.
      if (m_pView && (code != MTD_CLEAR || m_pView->GetEditMode() != 0)) m_pView->LeaveEditMode();
      if (code != MTD_CLEAR) UpdateViews();
      break;
    case MTD_REDRAW:
      if (m_pView) m_pView->Repaint();
      UpdateViews();
      break;
    case MTD_TURBINE_SELECT: {
      // A position outside the list is ignored; 0 clears the selection.
      const int32_t n = value.Int();
      if (m_pView && turbines && n >= 0 && n <= turbines->GetCount()) m_pView->SelectTurbine(n);
      break;
    }
    case MTD_TURBINE_MOVE:
      // Positions count from 1. The move is made in memory and marks the layout modified, but is
      // not reported back to the sender.
      if (pos.position > 0 && turbines && pos.position <= turbines->GetCount()) {
        turbines->SetLocationPosition(pos.position, pos.easting, pos.northing);
        SetModifiedFlag(true);
        if (m_pView) m_pView->Repaint();
      }
      break;
    case MTD_LAYOUT_FILE: {
      const std::string path = value.HasText() ? value.Text() : std::string();
      // A layout that is already open under this path, ignoring case, is left as it is, with its
      // unsaved edits. An empty path asks for the open layout to be closed.
      if (!m_bLayoutOpen || GetPathName().empty() || !StringsEqualNoCase(GetPathName(), path)) {
        if (!path.empty())
          OnOpenDocument(path);
        else if (m_bLayoutOpen)
          OnCloseLayout();
      }
      if (m_pView) m_pView->SetLocatorsActive(true);
      break;
    }
    case MTD_NO_LAYOUT:
      if (m_pView) m_pView->SetLocatorsActive(false);
      m_locLayout.Clear();
      break;
    case MTD_VIEWPOINT_DELETE: {
      const int32_t n = value.Int();
      // The two lists can differ in length by one, so each has its own range test. m_vptLayout
      // counts from 1, the vector from 0.
      if (n >= 1 && n <= static_cast<int32_t>(m_vptList.size())) m_vptList.erase(m_vptList.begin() + (n - 1));
      if (n >= 1 && n <= m_vptLayout.GetCount()) m_vptLayout.RemoveAt(n);
      break;
    }
    case MTD_LOCATOR:
      if (pos.position <= 0) break;
      // A known position is overwritten and the next free one appended. With 2 locators, position
      // 4 would leave a gap and only brings the message.
      if (pos.position <= m_locLayout.GetCount())
        m_locLayout.SetLocationData(pos.position, pos.easting, pos.northing, pos.ident, pos.label.c_str());
      else if (pos.position == m_locLayout.GetCount() + 1)
        m_locLayout.AddLocation(pos.easting, pos.northing, pos.ident, pos.label.c_str());
      else
        plat::MessageBox("nvp-1 != m_locLayout.Number()");
      break;
    case MTD_TARGET_MOVE:
      if (pos.position != 1) break;
      // A move changes an existing target only; MTD_TARGET creates it. There is just one target,
      // so positions other than 1 are ignored.
      if (m_targLayout.GetCount() > 0) m_targLayout.SetLocationPosition(1, pos.easting, pos.northing);
      if (m_bRedrawOnTarget && m_pView) m_pView->Repaint();
      m_bRedrawOnTarget = 0;
      break;
    case MTD_TARGET:
      if (pos.position != 1) break;
      if (m_targLayout.GetCount() > 0)
        m_targLayout.SetLocationData(1, pos.easting, pos.northing, pos.ident, pos.label.c_str());
      else
        m_targLayout.AddLocation(pos.easting, pos.northing, pos.ident, pos.label.c_str());
      break;
    default:
      break;
  }
  // A list that came or went (a first viewpoint, all cleared) is one the view's commands
  // and drawing see at once.
  if (m_pView) m_pView->MirroredListsChanged();
}

// The optimiser's state is kept in flags on the application object, not here; StoreBounds reads
// the link flag before writing.
void CQVLayR5Doc::OnOptimiserInfo(int32_t code) {
  CQvDesignApp* app = App();
  if (!app) return;
  switch (code) {
    case OTD_RUN_START: app->m_bOptimRunning = 1; break;
    case OTD_RUN_END: app->m_bOptimRunning = 0; break;
    case OTD_BOUNDARIES_CHANGED:
      app->m_bOptimBoundariesChanged = 1;
      // The file is read again before the views are updated, so they draw the new boundaries.
      ReloadBounds();
      UpdateViews();
      if (m_pView) m_pView->Repaint();
      break;
    case OTD_EXITING:
      // With the link closed, StoreBounds stops writing the transfer file. The running and changed
      // flags fall as well, since no end code need follow an exit.
      app->m_bOptimLinkClosed = 1;
      app->m_bOptimRunning = 0;
      app->m_bOptimBoundariesChanged = 0;
      break;
    case OTD_REDRAW:
      UpdateViews();
      if (m_pView) m_pView->Repaint();
      break;
    case OTD_RUNFILE_OPEN: app->m_bOptimRunOpen = 1; break;
    case OTD_RUNFILE_CLOSED: app->m_bOptimRunOpen = 0; break;
    default: break;
  }
}
