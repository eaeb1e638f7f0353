/*
 * Holds the program's two kinds of document, a viewpoints file and a run, and keeps the layout
 * designer in step with whichever is in use. Opening either one reads the wind farm layouts into
 * one flat list of turbines and then pushes locators, viewpoints and the layout's path to the
 * designer. Codes that come back from the designer edit the same data and reach the pane and the
 * view through callbacks, which may be unset. The own viewpoints set stays loaded beneath an open
 * run, and GetWireData picks between the two. While an incoming code is handled, m_nHandling is
 * non-zero and holds back nearly all outgoing messages, so that the two programs do not echo each
 * other.
 */
#include "photomontage/ui/qvmontager5doc.h"

#include "datadocs/layout/layout.h"
#include "datadocs/layout/qvlayout.h"
#include "datadocs/project/qvproject.h"
#include "datadocs/viewpoint.h"
#include "foundation/automation/docautomation.h"
#include "foundation/automation/docautomationserver.h"
#include "foundation/files/saturate.h"
#include "foundation/globalvars.h"
#include "photomontage/data/qvwiredata.h"
#include "photomontage/horizon/turbinetype.h"
#include "photomontage/render/rend3d.h"
#include "photomontage/ui/globalclass.h"
#include "photomontage/ui/sheet/qvmontageeditsheet.h"
#include "platform/crt.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "toolbase/designerlink.h"
#include "terrain/grids/griddata.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

CQvRunDocSettings MontageRunDocSettings() {
  CQvRunDocSettings s;
  s.classId = CQvMontageR5Doc::kClassId;
  s.caption = "Photomontage";
  s.runName = "photomontage";
  s.extension = "QVV";
  s.prefixLetter = 3;
  s.openErrorText = "Error opening photomontage file";
  s.saveAsQuestion = "Do you wish to create a photomontage Release 5 run file?\n\n";
  return s;
}

const CQvRunDocSettings kMontageRunDoc = MontageRunDocSettings();

// The group of the designer's information codes.
constexpr int32_t kGroup = 0x10000, kGroupMask = static_cast<int32_t>(0xEFFF0000u);

// Formats into 256 bytes and cuts off what does not fit, so it suits numbers and short phrases;
// messages with file paths are joined as strings instead. The values go through C varargs, so each
// must match its format specifier and a string must be passed as a char pointer.
std::string Text(const char* format, auto... values) {
  char text[256];
  std::snprintf(text, sizeof text, format, values...);
  return text;
}

}  // namespace

CQvMontageR5Doc::CQvMontageR5Doc(CQVProject& project)
    : CQvRunDocOf(project, kMontageRunDoc),
      m_pViewpoints(std::make_unique<CQvWireData>(&project)),
      m_pGrid(std::make_unique<CGridData>()),
      m_pInfo(std::make_unique<CDocAutomation>()) {
  // Only the exact text TRUE switches automatic update on; when nothing is stored the default does
  // so too. The destructor writes the same two words back.
  m_bAutoUpdate = plat::GetProfileString("UPDATE", "Accept", "TRUE") == "TRUE";
  qv::GlobalClass::Enter(qv::GetGlobalClass().m_pDocument, this);
}

// The reset sent at the end goes out only if the link is still permitted. CloseForFrame has
// already sent one and withdrawn the link, so after a normal close of the frame nothing is sent
// twice.
CQvMontageR5Doc::~CQvMontageR5Doc() {
  qv::GlobalClass::Leave(qv::GetGlobalClass().m_pDocument, this);
  plat::WriteProfileString("UPDATE", "Accept", m_bAutoUpdate ? "TRUE" : "FALSE");
  ViewModified(8, 6);
}

// The document takes ownership of the client. A null client is accepted: Send then returns false
// for every message.
void CQvMontageR5Doc::SetInfoClient(std::unique_ptr<CDocAutomation> client) {
  m_pInfo = std::move(client);
}

// Every message to the designer goes through here. False can mean that the message was held back
// as well as that the call failed. While DTM_VIEWPOINT_DELETE is handled, for example,
// SendTargetMove gets through because it sets target, but SendRedraw is dropped.
bool CQvMontageR5Doc::Send(int32_t code, const plat::Variant& value, bool target) {
  if (!m_bLinkPermitted || !m_pInfo) return false;
  // The designer's own message is not echoed back to it; its viewpoint select and delete
  // still want the target that goes with them.
  if (m_nHandling != 0 &&
      !(target && (m_nHandling == DTM_VIEWPOINT_SELECT || m_nHandling == DTM_VIEWPOINT_DELETE)))
    return false;
  ToProjectFolder();
  return m_pInfo->SetDocumentInfo(kDesignerLayoutClassId, code, value);
}

// Asks for the project document's name just to learn whether there is an answer; the name itself
// is discarded. A link of the document's own is made on first need, when none has been set, and
// m_pLink then points to it without owning it.
bool CQvMontageR5Doc::ProjectAnswers() {
  if (!m_pLink) {
    if (!m_pOwnLink) m_pOwnLink = std::make_unique<CDesignerLink>();
    m_pLink = m_pOwnLink.get();
  }
  std::string name;
  return m_pLink->GetDocumentName(kDesignerProjectClassId, &name);
}

// Sends the whole state in a fixed order: clear, locators, viewpoints, then the layout or the word
// that there is none. The clear has to come first, as the records after it are sent as additions.
// A null set sends nothing and is not counted as a push.
void CQvMontageR5Doc::PushToDesigner(CQvWireData* set, bool redraw) {
  if (!set) return;
  // OnOpenDocument compares this count before and after a failed open to see whether the designer
  // has already been brought up to date.
  ++m_nPushes;
  Send(MTD_CLEAR, {});
  SendAllLocators();
  SendAllViewpoints(*set);
  if (m_bRunOpen) {
    ApplyFileProfile(GetPathName().empty() ? m_strRunFileName : GetPathName(), set);
    ViewModified(MTD_LAYOUT_FILE, 6);
  } else if (m_bViewpointsOpen) {
    ApplyFileProfile(m_strViewpointsPath, set);
    Send(MTD_NO_LAYOUT, {});
  }
  // The start-up choice after the file's profile, once.
  if (m_ApplyWireFrame && m_nPendingWireFrame >= 0) m_ApplyWireFrame(TakePendingWireFrame());
  if (redraw) Send(MTD_REDRAW, {});
}

void CQvMontageR5Doc::ApplyFileProfile(const std::string& path, const CQvWireData* set) {
  // Without a file name only a set's named profile can apply.
  if (!m_ApplyProfile || (path.empty() && !(set && set->UseProfileDesc))) return;
  m_ApplyProfile(plat::FileNamePart(path), set);
}

// Only the name without its folder is handed on, so files of the same name in two folders store
// under one name.
void CQvMontageR5Doc::StoreFileProfile(const std::string& path) {
  if (m_StoreProfile && !path.empty()) m_StoreProfile(plat::FileNamePart(path));
}

void CQvMontageR5Doc::SendAllLocators() {
  if (!m_bRunOpen || !m_bLinkPermitted || m_nHandling != 0 || !ProjectAnswers()) return;
  const CQvMontageData& run = *m_pRunData;
  // The number goes out twice, as place and as identifier: a second locator at 412000, 653000 is
  // sent as "2 2 412000 653000".
  for (int32_t i = 1; i <= run.GetLocatorCount(); ++i)
    Send(MTD_LOCATOR, plat::Variant::FromString(Text("%d %d %d %d", i, i, run.Easting[static_cast<size_t>(i - 1)],
                                                     run.Northing[static_cast<size_t>(i - 1)])));
}

// Sends each viewpoint as an addition, then one target for the whole set, that of the first
// viewpoint on the map region. With no viewpoint on the region, m_nFirstOnRegion is below 1 and no
// target is sent.
void CQvMontageR5Doc::SendAllViewpoints(CQvWireData& set) {
  if (!m_bLinkPermitted || !ProjectAnswers()) return;
  const int32_t count = set.GetViewpointCount();
  for (int32_t b = 1; b <= count; ++b) SendViewpointRecord(13, b, set.GetViewpointAt(b));
  if (count == 0) return;
  set.CheckViewpointsOnRegion();
  if (set.m_nFirstOnRegion < 1) return;
  // This selects the viewpoint as well as fetching it, so a push can change which viewpoint of the
  // set is current. Code that holds the current viewpoint across a push must fetch it again.
  const CViewPoint* first = set.SelectViewpoint(set.m_nFirstOnRegion);
  if (!first) return;
  Send(MTD_TARGET, plat::Variant::FromString(Text("%d %d %d %d", 1, 1, first->TargetEasting, first->TargetNorthing)),
       true);
}

// Action 13 sends an addition and MTD_VIEWPOINT_CHANGED a change; other actions send nothing. The
// early return while a designer code is handled means that viewpoint records are held back even
// when the target message is let through.
void CQvMontageR5Doc::SendViewpointRecord(int32_t action, int32_t n, const CViewPoint* viewpoint) {
  if (!viewpoint || m_nHandling != 0) return;
  if (action == 13)
    Send(MTD_VIEWPOINT_ADD, plat::Variant::FromString(viewpoint->Format(n)));
  else if (action == MTD_VIEWPOINT_CHANGED)
    Send(MTD_VIEWPOINT_CHANGED, plat::Variant::FromString(viewpoint->Format(n)));
}

// Knows two actions: 8 with kind 6 tells the designer to reset at closing, and MTD_LAYOUT_FILE
// sends the layout's path whatever the kind. Other combinations are ignored.
void CQvMontageR5Doc::ViewModified(int32_t action, int32_t kind) {
  if (!m_bLinkPermitted || m_nHandling != 0) return;
  if (action == 8 && kind == 6) {
    Send(MTD_RESET, {});
  } else if (action == MTD_LAYOUT_FILE) {
    // The designer saves its layout first, so the file it is told of is current.
    if (m_LayoutRefresh) m_LayoutRefresh();
    // The path is tested after the refresh, since the designer's save may be what creates the
    // file. If there is still no such file, an empty text is sent in place of the path.
    const std::string layout = LayoutPath();
    Send(MTD_LAYOUT_FILE, plat::Variant::FromString(plat::IsPlainFile(layout) ? layout : std::string()));
  }
}

void CQvMontageR5Doc::SendTargetMove(const CViewPoint& v) {
  Send(MTD_TARGET_MOVE, plat::Variant::FromString(Text("%d %d %d %d", 1, 1, v.TargetEasting, v.TargetNorthing)),
       true);
}

void CQvMontageR5Doc::SendRedraw() { Send(MTD_REDRAW, {}); }

void CQvMontageR5Doc::ToggleLink() {
  // The message comes before the switch, so it is chosen from the old state: a link that is
  // permitted now is reported as no longer active.
  Say(m_bLinkPermitted ? "Link to main Quorvane program is not active" : "Link to main Quorvane program is now active");
  m_bLinkPermitted = !m_bLinkPermitted;
}

// The save question comes first, and a refusal returns with nothing changed. After that the order
// matters: m_bFrameClosing must be set before the run closes, or ResetView would push the
// viewpoints to a designer about to be left, and the reset must go out before the link is
// withdrawn, or it would be held back.
bool CQvMontageR5Doc::CloseForFrame() {
  if ((m_bRunOpen || m_bViewpointsOpen) && !SaveModified()) return false;
  m_bFrameClosing = true;
  if (m_bRunOpen) CloseRun();
  SetModifiedFlag(false);
  ViewModified(8, 6);
  m_bLinkPermitted = false;
  return true;
}

std::string CQvMontageR5Doc::GetProjectFolder() const { return GetGlobalVars().GetFolder("Project"); }

// A site grid that has been chosen wins over the project's list; otherwise the first height file
// is used, taken from the project folder when its path is relative. The result is empty when there
// is neither.
std::string CQvMontageR5Doc::GetTerrainGridPath() const {
  if (!m_strSiteGridPath.empty()) return m_strSiteGridPath;
  if (m_project.m_heightFiles.empty()) return {};
  const std::string& file = m_project.m_heightFiles.front();
  return plat::IsAbsolutePath(file) ? file : plat::JoinPath(GetProjectFolder(), plat::NormalisePath(file));
}

CQvMontageData* CQvMontageR5Doc::GetRunData() const {
  return m_bRunOpen ? m_pRunData.get() : nullptr;
}

// The one place that decides which viewpoint set is in use: the run's while a run is open, else
// the viewpoints file's, else null. The pointer is not owned, and callers must ask again after a
// run has been opened or closed.
CQvWireData* CQvMontageR5Doc::GetWireData() const {
  if (m_bRunOpen) return &m_pRunData->GetWireData();
  return m_bViewpointsOpen ? m_pViewpoints.get() : nullptr;
}

CQvMontageR5Doc::CurvatureCount CQvMontageR5Doc::CountCurvatureSettings(bool runFiles) const {
  const std::string module = GetGlobalVars().GetFolder("Module");
  CurvatureCount c;
  plat::SetCurrentFolder(module);
  for (const plat::DirEntry& e : plat::ListFolder(module, runFiles ? "*.QVV" : "*.VPT")) {
    if (e.isFolder) continue;
    const std::string path = plat::JoinPath(module, e.name);
    // Read into objects of their own: the document's set and run stay as they are.
    int32_t curvature = -1;
    // The value stays at -1 when the file cannot be opened, which counts it as failed; 0 counts as
    // off and anything above as on. A file therefore adds to exactly one of the three counts.
    if (runFiles) {
      CQvMontageData run(&m_project);
      if (run.OnOpenDocument(path)) curvature = run.GetWireData().UseCurvature;
      run.ResetData();
    } else {
      CQvWireData set(&m_project);
      if (set.OnOpenDocument(path)) curvature = set.UseCurvature;
      set.ResetData();
    }
    (curvature < 0 ? c.failed : curvature ? c.on : c.off) += 1;
  }
  ToProjectFolder();
  return c;
}

// Viewpoints files and run files are judged together. With three viewpoints files on and one run
// file off, each kind agrees within itself, but off is 0 + 1 and on is 3 + 0, so the full report
// is shown. When all agree, a message appears only for files that failed to open.
void CQvMontageR5Doc::CheckCurvatureConsistency() {
  const CurvatureCount v = CountCurvatureSettings(false), r = CountCurvatureSettings(true);
  const bool disagree = v.off + r.off > 0 && v.on + r.on > 0;
  if (!disagree) {
    if (v.failed > 0)
      Say(Text("%d %s", v.on + v.off + v.failed, "viewpoint files have been checked ") +
          "for consistency of Earth's curvature setting.\n\n" +
          Text("%d %s", v.failed, "files failed on opening and were not checked."));
    if (r.failed > 0)
      Say(Text("%d %s", r.on + r.off + r.failed, "run files have been checked ") +
          "for consistency of Earth's curvature setting.\n\n" +
          Text("%d %s", r.failed, "files failed on opening and were not checked."));
    return;
  }
  auto lines = [](const CurvatureCount& c) {
    std::string text = Text("%d %s\n", c.on, "have Earth's curvature set to on.") +
                       Text("%d %s\n", c.off, "have Earth's curvature set to off.");
    if (c.failed > 0) text += Text("%d %s\n", c.failed, "files failed on opening and were not checked.");
    return text;
  };
  std::string text = "There is inconsistency in the Photomontage Earth's curvature setting.\n\n" +
                     Text("%s %d %s\n\n", "There are", v.on + v.off + v.failed, "viewpoint files.") + lines(v);
  if (r.on + r.off > 0)
    text += Text("\n%s %d %s\n\n", "There are", r.on + r.off + r.failed, "photomontage files.") + lines(r);
  Say(text);
}

// Chooses the viewpoints file to start with. For the abbreviation ABC the current name is
// VABC001.VPT and the older one ABC.VPT. The cases are tested in order: no file at all, a single
// file that is not the older name, the older name without the current one, and last anything that
// needs the user's choice.
void CQvMontageR5Doc::OpenDefaultViewpoints() {
  CheckCurvatureConsistency();
  const std::string module = GetGlobalVars().GetFolder("Module");
  const std::string abbreviation = m_project.m_strAbbreviation;
  const std::string current = plat::JoinPath(module, "V" + abbreviation + "001.VPT");
  const std::string older = plat::JoinPath(module, abbreviation + ".VPT");
  std::vector<std::string> files;
  for (const plat::DirEntry& e : plat::ListFolder(module, "*.VPT"))
    if (!e.isFolder) files.push_back(plat::JoinPath(module, e.name));
  if (!files.empty()) AskStartupWireFrame();
  std::string path;
  if (files.empty()) {
    path = current;
    Say("The following viewpoint file has been created:\n\n" + path +
            "\n\nA default viewpoint has been set 100m from the SW corner of the map.",
        plat::Icon::Information);
  } else if (!plat::IsPlainFile(older) && files.size() == 1) {
    // The only file is taken whatever it is called, even if it does not follow the project's
    // abbreviation.
    path = files.front();
  } else if (plat::IsPlainFile(older) && !plat::IsPlainFile(current)) {
    Say("For Release 4 the default viewpoint file name is\n\n" + current +
        "\n\nThe existing default viewpoint file name is\n\n" + older + "\n\nIt is being renamed.");
    // If the rename fails, the file is opened under its older name, so the viewpoints are still
    // found.
    path = plat::RenameNoReplace(older, current) ? current : older;
  } else {
    // Several files: the user chooses one (File > Open Viewpoints File); none on Cancel.
    // Before the frame gives the choice, it is asked when the frame does.
    m_bViewpointsChoiceWanted = !m_ChooseViewpoints;
    path = m_ChooseViewpoints ? m_ChooseViewpoints() : std::string();
    // An empty path, from Cancel or because the choice has been put off, leaves the start-up
    // without a viewpoints file, but the current folder is still set back.
    if (path.empty()) return ToProjectFolder();
  }
  ToProjectFolder();
  OpenViewpointsFile(path);
}

// Makes up for a choice that OpenDefaultViewpoints could not offer because no callback was there
// yet. The flag is cleared before the question, so it is asked once for each request.
void CQvMontageR5Doc::SetViewpointsChoice(std::function<std::string()> choose) {
  m_ChooseViewpoints = std::move(choose);
  if (!m_bViewpointsChoiceWanted || !m_ChooseViewpoints) return;
  m_bViewpointsChoiceWanted = false;
  const std::string path = m_ChooseViewpoints();
  ToProjectFolder();
  if (!path.empty()) OpenViewpointsFile(path);
}

void CQvMontageR5Doc::SetStartupWireFrame(std::function<int32_t()> ask) {
  m_AskStartupWireFrame = std::move(ask);
  // The document's start-up may have run before its frame could give the dialog.
  if (m_bWireFrameWanted) AskStartupWireFrame();
}

// Either asks now and keeps the answer for the next push, or notes that the question is still open
// so that SetStartupWireFrame can put it. A negative answer leaves the mode alone, as
// PushToDesigner applies only values from 0 up.
void CQvMontageR5Doc::AskStartupWireFrame() {
  m_bWireFrameWanted = !m_AskStartupWireFrame;
  if (m_AskStartupWireFrame) m_nPendingWireFrame = m_AskStartupWireFrame();
}

// Makes the own set current from a file or, when fresh is set or the file is missing or cannot be
// read, from one default viewpoint with the project's earth settings. The default case is marked
// as modified because the set does not come from the file.
void CQvMontageR5Doc::OpenViewpointsFile(const std::string& path, bool fresh) {
  ToProjectFolder();
  SetModifiedFlag(false);
  CQvWireData& set = *m_pViewpoints;
  set.SetMapRegion(&m_project.GetMapRegion());
  if (!fresh && plat::IsPlainFile(path) && set.OnOpenDocument(path)) {
    set.CheckViewpointsOnRegion();
    // Counts the viewpoints on the region. With 3 of 5 on it the user is only told; with 0 a
    // default one is added, because the view needs something to show. A file that holds no
    // viewpoints also ends in the second case.
    int32_t on = 0;
    for (int32_t i = 1; i <= set.GetViewpointCount(); ++i)
      if (CViewPoint* v = set.GetViewpointAt(i)) on += set.IsOnRegion(*v);
    if (on > 0 && on < set.GetViewpointCount()) {
      Say("Some of the viewpoints are not on the site map region.\n\n"
          "Select a larger region to make them all available.");
    } else if (on == 0) {
      Say("None of the viewpoints are on the site map region\n\n"
          "A default viewpoint will be added to permit view to display");
      set.AddViewpoint();
      SetModifiedFlag(true);
    }
  } else {
    set.SetDefaultViewpoint();
    set.UseCurvature = m_project.m_nEarthCurve, set.UseRefraction = m_project.m_nEarthRefract;
    set.RadiusKM = m_project.m_nEarthRadiusKM, set.RefractCoeff = m_project.m_dEarthRCoeff;
    SetModifiedFlag(true);
  }
  m_strViewpointsPath = path;
  SetTitle(plat::FileNamePart(path));
  // The platform's own method is called by its qualified name, which passes by any override in the
  // classes between.
  plat::Document::SetPathName(path, false);
  // Must be set before the turbines are read: LayoutPath and GetWireData both test it, and without
  // it the wind farms listed in the file would not be found.
  m_bViewpointsOpen = true;
  // Between runs the view shows the viewpoints file's wind farms.
  if (!m_bRunOpen) ReadTurbines(LayoutPath());
  if (m_RunShown) m_RunShown();
  PushToDesigner(&set, !m_bAutoUpdate);
}

// The modified flag is cleared only after a successful write, so a missing path or a failed save
// leaves the changes marked as unsaved.
bool CQvMontageR5Doc::SaveViewpointsFile() {
  CQvWireData& set = *m_pViewpoints;
  set.SetProjectName(m_project.GetProjectName());
  ToProjectFolder();
  if (m_strViewpointsPath.empty()) return false;
  StoreFileProfile(m_strViewpointsPath);
  if (!set.OnSaveDocument(m_strViewpointsPath, false)) return false;
  SetModifiedFlag(false);
  return true;
}

// A run that is open has to close first; if that is refused, the viewpoints in use stay as they
// are.
bool CQvMontageR5Doc::OpenChosenViewpoints(const std::string& path) {
  if (m_bRunOpen && !OnFileClose()) return false;
  SetModifiedFlag(false);
  OpenViewpointsFile(path);
  UpdateAllViews(0L);
  return true;
}

// Starts a viewpoints file from one of three sources: a copy of an existing file, the viewpoints
// of run files, or nothing. The first two are saved under the new name and read back by
// OpenViewpointsFile, so all three end in the same state. An empty name, a run that does not close
// or an unreadable source file gives false before the path changes.
bool CQvMontageR5Doc::NewViewpointsFile(const ViewpointsFileAnswer& answer) {
  if (answer.name.empty()) return false;
  if (m_bRunOpen && !OnFileClose()) return false;
  SetModifiedFlag(false);
  CQvWireData& set = *m_pViewpoints;
  const bool initialised = !answer.initialiseFrom.empty();
  if (initialised) {
    set.SetMapRegion(&m_project.GetMapRegion());
    if (!set.OnOpenDocument(answer.initialiseFrom)) return false;
  }
  // The path changes only after the source has been read, so the save that follows writes the new
  // file and not the source.
  m_strViewpointsPath = plat::JoinPath(GetGlobalVars().GetFolder("Module"), answer.name + ".VPT");
  bool reset = false;
  if (initialised) {
    SaveViewpointsFile();
  } else if (answer.fromRunFiles && BuildViewpointsFromRunFiles(answer.runFiles)) {
    SaveViewpointsFile();
  } else {
    set.ResetData();
    reset = true;
  }
  // A reset set is not read from the file the name may already have: one default
  // viewpoint with the project's earth settings.
  OpenViewpointsFile(m_strViewpointsPath, reset);
  // The header is filled after the open, because reading the file back would replace it. This is
  // why a second save is needed for the title to reach the file.
  set.m_bNested = 0;
  set.m_header.Clear();
  set.m_header.Title = answer.title;
  SetModifiedFlag(true);
  const bool saved = SaveViewpointsFile();
  UpdateAllViews(0L);
  return saved;
}

// Uses the document's run object as a scratch pad, so no run may be open; NewViewpointsFile closes
// one first. It reads the files twice: once to find which can be opened and what numbers their
// names carry, and again to copy the viewpoints after the numbering has been settled.
bool CQvMontageR5Doc::BuildViewpointsFromRunFiles(const std::vector<std::string>& files) {
  CQvMontageData& run = *m_pRunData;
  // These two lists run in parallel: numbers[i] belongs to read[i]. A file that fails in the first
  // pass enters neither, and one that fails only in the second is skipped without shifting the
  // others.
  std::vector<std::string> read;
  std::vector<int32_t> numbers;
  for (const std::string& file : files) {
    run.ResetData();
    if (!run.OnOpenDocument(file)) {
      Say(plat::FileNamePart(file) + "\n\nwill be deleted from the list.");
      continue;
    }
    CQvWireData& w = run.GetWireData();
    const CViewPoint* v = w.GetCurrentViewpoint() ? w.GetCurrentViewpoint() : w.GetFirstViewpoint();
    const std::string id = v ? v->ViewID : std::string();
    const size_t digit = id.find_first_of("0123456789");
    // The number is read from the first digit on: "VP12a" gives 12, and an identifier with no
    // digit gives 0, which later rules out numbering from the text.
    numbers.push_back(digit == std::string::npos ? 0 : static_cast<int32_t>(std::atol(id.c_str() + digit)));
    read.push_back(file);
  }
  if (read.empty()) {
    run.ResetData();
    Say("There are no Photomontage files to include.");
    return false;
  }
  bool fromText = false;
  // A sorted copy brings a zero to the front and puts equal numbers side by side. The original
  // order must be kept, since it matches the files.
  std::vector<int32_t> sorted = numbers;
  std::sort(sorted.begin(), sorted.end());
  if (sorted.front() == 0)
    Say("Generating identifier numbers based on file order\nbecause at least 1 viewpoint would be 0.");
  else if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end())
    Say("Generating identifier numbers based on file order\nbecause at least 2 viewpoints have the same identifier.");
  else
    fromText = plat::MessageBox("Do you want to generate identifier numbers from the text identifier of each file.",
                                "Photomontage", plat::Buttons::YesNo, plat::Icon::Question) == plat::IdYes;
  CQvWireData& set = *m_pViewpoints;
  set.ResetData();
  // The region's check adds a viewpoint to an empty set: the list is emptied after it.
  set.SetMapRegion(&m_project.GetMapRegion());
  set.RemoveAllViewpoints();
  CQvWireData first(&m_project);
  int32_t curvature = 0, refraction = 0, count = 0;
  bool differ = false;
  for (size_t i = 0; i < read.size(); ++i) {
    run.ResetData();
    if (!run.OnOpenDocument(read[i])) continue;
    CQvWireData& w = run.GetWireData();
    // The first file that opens sets the earth settings and the wind farm list for the whole set;
    // later files are only compared with it.
    if (count == 0) {
      first.CopyEarthCurvature(&w);
      set.CopyFarmList(&w);
    } else if (w.RadiusKM != first.RadiusKM || w.RefractCoeff != first.RefractCoeff) {
      differ = true;
    }
    ++count;
    curvature += w.UseCurvature != 0;
    refraction += w.UseRefraction != 0;
    const CViewPoint* v = w.GetCurrentViewpoint() ? w.GetCurrentViewpoint() : w.GetFirstViewpoint();
    set.AddViewpoint();
    set.CopyViewpointValues(v);
    if (CViewPoint* made = set.GetCurrentViewpoint()) made->Ident = fromText ? numbers[i] : static_cast<int32_t>(i + 1);
  }
  run.ResetData();
  set.CopyEarthCurvature(&first);
  // The settings agree only if none or all of the files have them on. With curvature on in 2 of 3
  // files, 2 is above 0 and below 3, so the warning is given.
  if ((curvature > 0 && curvature < count) || (refraction > 0 && refraction < count) || differ)
    Say("There is inconsistency in the Earth's curvature settings.\n\n"
        "The settings in the first file will be used.\n\n"
        "Use the Options menu to change the settings.");
  return count > 0;
}

// A wind farm without lights gives null, the same as an unknown number, so a list that is returned
// has at least one entry. The list belongs to the viewpoint set in use.
const CAviationLightList* CQvMontageR5Doc::GetAviationLights(int32_t farm) const {
  const CQvWireData* wire = GetWireData();
  if (!wire || farm < 0 || farm >= static_cast<int32_t>(wire->m_Farms.size())) return nullptr;
  const CAviationLightList& lights = wire->m_Farms[static_cast<size_t>(farm)].Lights;
  return lights.empty() ? nullptr : &lights;
}

// The result may be empty or relative to the project folder; ReadTurbines copes with both.
std::string CQvMontageR5Doc::LayoutPath() const {
  if (m_bRunOpen && !m_pRunData->LayoutFile.empty()) return m_pRunData->GetLayoutPath();
  // Between runs the designer's open layout is the main wind farm; without one, the main
  // wind farm that the viewpoints file lists.
  if (!m_strDesignerLayout.empty() || m_bRunOpen || !m_bViewpointsOpen) return m_strDesignerLayout;
  const CQvWireData* own = m_pViewpoints.get();
  return own && !own->m_Farms.empty() ? own->m_Farms[0].LayoutFile : std::string();
}

void CQvMontageR5Doc::SetNewRunDefaults() {
  m_pRunData->LayoutFile = m_strDesignerLayout;
  // The new run is seen from the own set's current viewpoint, with its earth settings and
  // wind farms; it is written nested in the run file.
  CQvWireData& wire = m_pRunData->GetWireData();
  wire.CopyEarthCurvature(m_pViewpoints.get());
  wire.CopyFarmList(m_pViewpoints.get());
  // Without a current viewpoint to copy, a viewpoint the run already has is kept, and a default
  // one is made only for an empty set.
  if (const CViewPoint* v = m_pViewpoints->GetCurrentViewpoint())
    wire.CopyViewpointValues(v);
  else if (wire.GetViewpointCount() == 0)
    wire.SetDefaultViewpoint();
  wire.m_bNested = 1;
}

// The sheet works on data and colours, which are copies, so Cancel leaves the run untouched. On OK
// the store step reports what changed, and the two flags keep that for later.
bool CQvMontageR5Doc::EditRunData(int32_t) {
  ToProjectFolder();
  CQvMontageData& run = *m_pRunData;
  CQvMontageViewColours colours = m_GetViewColours ? m_GetViewColours() : CQvMontageViewColours{};
  CQvMontageSheetData data;
  LoadMontageSheet(run, &m_project, GetProjectFolder(), colours, data);
  if (!m_pEditSheet) m_pEditSheet = std::make_unique<CQvMontageEditSheet>();
  const bool ok = m_pEditSheet->Run(data);
  if (ok) {
    const CQvMontageStoreResult r = StoreMontageSheet(data, run, colours);
    m_bPhotoChanged = r.photoChanged;
    m_bLayoutChanged = r.layoutChanged;
    if (m_SetViewColours) m_SetViewColours(colours);
    SetModifiedFlag(true);
  }
  ToProjectFolder();
  return ok;
}

// Works in two passes: all layouts are read first, then their turbines are put into m_Turbines,
// one wind farm after the other. If a named layout is missing or unreadable the method stops with
// the turbine list empty, while m_pMainLayout and m_MainSlots keep their former contents.
bool CQvMontageR5Doc::ReadTurbines(const std::string& mainPath) {
  m_Turbines.clear();
  m_TurbineFiles.clear();
  m_bTypesWithoutGeometry = false;
  const CQvWireData* wire = GetWireData();
  const size_t farms =
      wire ? std::clamp<size_t>(static_cast<size_t>(std::max(wire->GetFarmCount(), 1)), 1, wire->m_Farms.size()) : 1;
  // Every wind farm named is read; only those on display give turbines.
  std::vector<std::unique_ptr<CQVLayout>> layouts(farms);
  std::vector<bool> shown(farms, false);
  const std::string folder = GetProjectFolder();
  for (size_t i = 0; i < farms; ++i) {
    std::string path = i == 0 ? mainPath : wire->m_Farms[i].LayoutFile;
    // A wind farm without a path is no error. Its layout stays null and the second pass steps over
    // it.
    if (path.empty()) continue;
    if (!plat::IsAbsolutePath(path)) path = plat::JoinPath(folder, plat::NormalisePath(path));
    if (!plat::IsPlainFile(path)) {
      Say("Could not find layout file : " + path + "\n\nCurrent folder : " + plat::CurrentFolder() +
          "\nProject folder : " + folder);
      return false;
    }
    auto layout = std::make_unique<CQVLayout>(&m_project);
    if (!layout->OnOpenDocument(path)) {
      Say("Error reading layout file\n\n" + path);
      return false;
    }
    layouts[i] = std::move(layout);
    shown[i] = !wire || wire->m_Farms[i].Display != 0;
  }
  // Rotor angles: fixed from the position and the run's angle, or drawn in one order over
  // every wind farm read, so that an unchanged seed gives unchanged angles whichever are
  // shown.
  const float a = m_bRunOpen ? m_pRunData->BladeAngle : 0.0f;
  const bool fixed = m_bRunOpen && m_pRunData->BladeRandom == 0;
  plat::Srand(static_cast<uint32_t>(SaturateToInt32(a + 0.5f)));
  // The first number after seeding is thrown away. Without this call every random angle would
  // shift by one place.
  plat::Rand();
  // A negative x stands for random angles. Otherwise the angle follows from the position: at
  // 412300, 653100 with a blade angle of 30 the sum is 1065430, and the remainder by 360 is 190
  // degrees.
  const double x = fixed ? std::fabs(a) : -1.0;
  const CMapRegion* region = wire ? wire->GetMapRegion() : nullptr;
  m_MainSlots.clear();
  for (size_t i = 0; i < farms; ++i) {
    if (!layouts[i]) continue;
    int32_t outside = 0, count = 0;
    const size_t first = m_Turbines.size();
    for (int g = 0; g < layouts[i]->GetLayoutCount(); ++g) {
      CLayout* group = layouts[i]->GetLayoutAt(g);
      // Anemometers, houses, viewpoints and targets are no turbines of the picture.
      if (!group || group->GetSectionCode() != SectionCodeForName("TURBINES")) continue;
      // Locations within a group count from 1, while the groups themselves count from 0.
      for (int n = 1; n <= group->GetCount(); ++n) {
        int32_t e = 0, no = 0;
        group->GetLocation(n, e, no);
        const double angle = x >= 0 ? std::fmod(e + no + x, 360.0) : plat::Rand() * 360.0 / plat::kRandMax;
        // This test has to stay below the draw above, so that a hidden wind farm uses up as many
        // random numbers as a shown one.
        if (!shown[i]) continue;
        ++count;
        // Turbines exactly on the border count as on the region. Those outside are still added to
        // the list; they are only counted for the message.
        if (region && (e < region->GetXMin() || e > region->GetXMax() || no < region->GetYMin() ||
                       no > region->GetYMax()))
          ++outside;
        CHorizonModel::Turbine t;
        t.e = e, t.n = no, t.ident = group->GetLocationIdent(n);
        t.farm = static_cast<int32_t>(i);
        t.bladeAngle = angle;
        // The wind farm's marker colours and whether its markers are drawn.
        if (wire) {
          const CQvWireData::Farm& farm = wire->m_Farms[i];
          t.pen = farm.ColourTurbine, t.fill = farm.ColourFill, t.marked = farm.Markers;
        }
        m_Turbines.push_back(t);
        // Keeps m_TurbineFiles the same length as m_Turbines; the type check fills in the entry
        // later, and an empty one means that no type is known.
        m_TurbineFiles.emplace_back();
        // Wind farm 0 comes first in the loop, so the main layout's turbines lead m_Turbines and
        // slot k describes turbine k. The designer's turbine moves rely on this.
        if (i == 0) m_MainSlots.emplace_back(g, n);
      }
    }
    if (!shown[i]) continue;
    // The result is left aside on purpose of the loop's course: a problem with one wind farm's
    // types is reported and the remaining farms are still checked.
    if (count > 0) CheckLayoutTurbineTypes(static_cast<int32_t>(i), *layouts[i], first);
    if (count == 0) {
      Say(i == 0 ? std::string("There are no turbines in the main layout.")
                 : Text("There are no turbines in additional layout %d.", static_cast<int>(i)));
    } else if (outside > 0) {
      Say((i == 0 ? Text("There are %d %s\n\n", outside, "turbines in the main layout that are not on the map region.")
                  : Text("There are %d %s %d %s\n\n", outside, "turbines in additional layout", static_cast<int>(i),
                         "that are not on the map region.")) +
          "Please change the layout or the map region.");
    }
  }
  // The main layout outlives the read so that later moves can be written to it. It is null when
  // the main wind farm has no path.
  m_pMainLayout = std::move(layouts[0]);
  return true;
}

// Collects the type files in the same order, and with the same test on the section, as
// ReadTurbines adds the turbines, so files[k] belongs to m_Turbines[first + k]. A change to one
// loop must be made in the other as well.
bool CQvMontageR5Doc::CheckLayoutTurbineTypes(int32_t farm, CQVLayout& layout, size_t first) {
  std::vector<std::string> files;
  for (int g = 0; g < layout.GetLayoutCount(); ++g) {
    CLayout* group = layout.GetLayoutAt(g);
    if (!group || group->GetSectionCode() != SectionCodeForName("TURBINES")) continue;
    for (int n = 1; n <= group->GetCount(); ++n) files.push_back(group->GetLocationFullPath(n));
  }
  std::string problem;
  if (m_bRunOpen && m_pRunData->UseTurbineFile) {
    // The run's one turbine type stands for every turbine of the layout.
    std::fill(files.begin(), files.end(), m_pRunData->GetTurbinePath());
  } else {
    // Of 10 locations, 10 without a type give the message that there are no turbine files at all,
    // while 3 give a message with that number. In either case problem is set and the loop over the
    // types below does not run.
    const auto missing = std::count_if(files.begin(), files.end(), [](const std::string& f) { return f.empty(); });
    if (missing == static_cast<long>(files.size()))
      problem = "There are no turbines files specified in the layout.\n\nPlease edit the layout and select turbines\n"
                "or override the turbine selection.";
    else if (missing > 0)
      problem = Text("%ld %s\n\n%s\n%s", static_cast<long>(missing),
                     "locations in the layout do not have a turbine specified.",
                     "Please edit the layout and select turbines", "or override the turbine selection.");
  }
  CRend3D type;
  // Without a callback to ask, geometry counts as required, which is the stricter of the two
  // choices.
  const bool geometryRequired = !m_GeometryRequired || m_GeometryRequired();
  for (size_t k = 0; problem.empty() && k < files.size() && first + k < m_Turbines.size(); ++k) {
    int32_t counts[3] = {};
    CHorizonModel::Turbine& t = m_Turbines[first + k];
    // A result of 0 means that the geometry was read, and the hub height and diameter then come
    // from it.
    if (type.RendGeomInput(files[k], counts) == 0) {
      t.hub = type.GetHubHeight(), t.diameter = type.GetDiameter();
      ReadTurbineTypeValues(files[k], t);
    } else if (geometryRequired) {
      problem = "Geometry is not specified in turbine file\n\n" + files[k] +
                "\n\nModify layout or override turbine selection.";
      break;
    } else {
      // The sizes from the type's own data.
      if (!ReadTurbineTypeValues(files[k], t, true)) {
        problem = "QvMontage::CheckTurbineList() - Layout turbine list is corrupted";
        break;
      }
      // Remembers that some turbines have sizes but no geometry, so that the tables can be read
      // again if rendering is switched on later.
      m_bTypesWithoutGeometry = true;
    }
    m_TurbineFiles[first + k] = files[k];
  }
  if (problem.empty()) return true;
  Say(problem);
  Say(farm == 0 ? std::string("The problem occured in the main wind farm layout.")
                : Text("The problem occured in additional wind farm layout %d.", static_cast<int>(farm)));
  // The wind farm's turbines keep no type: the view takes the viewpoint's geometry.
  for (size_t k = first; k < m_Turbines.size() && m_Turbines[k].farm == farm; ++k) {
    m_Turbines[k].hub = 0, m_Turbines[k].diameter = 0;
    m_TurbineFiles[k].clear();
  }
  return false;
}

void CQvMontageR5Doc::GetTurbines(std::vector<CHorizonModel::Turbine>& turbines,
                                  std::vector<std::string>& turbineFiles) const {
  turbines = m_Turbines;
  turbineFiles = m_TurbineFiles;
}

void CQvMontageR5Doc::ShowStoredResults(const std::string&) {
  ReadTurbines(LayoutPath());
  // An opened or a new run: the designer shows its viewpoints, locators and layout.
  PushToDesigner(&m_pRunData->GetWireData(), !m_bAutoUpdate);
}

// The target goes first and is let through even while the designer's select or delete is handled;
// the record and the redraw are held back then.
void CQvMontageR5Doc::NotifyViewpoint() {
  CQvWireData* wire = GetWireData();
  const CViewPoint* v = wire ? wire->GetCurrentViewpoint() : nullptr;
  if (!v) return;
  SendTargetMove(*v);
  SendViewpointRecord(MTD_VIEWPOINT_CHANGED, wire->GetCurrentIndex(), v);
  if (m_bAutoUpdate) SendRedraw();
}

void CQvMontageR5Doc::OnViewpointCode(int32_t code, int32_t n, int32_t id, int32_t e, int32_t no) {
  CQvWireData* wire = GetWireData();
  if (!wire) return;
  // The designer's list chooses and edits the viewpoints of a viewpoints file; of an open
  // run it only moves one, as the pane's edit of its position would.
  const bool own = !m_bRunOpen;
  const int32_t count = wire->GetViewpointCount();
  // The hint stays at -1 while there is nothing to show. A value of 0 marks a changed or newly
  // chosen viewpoint, and 1 a view direction that has turned with the target.
  long hint = -1;
  switch (code) {
    case DTM_VIEWPOINT_SELECT:
    case DTM_VIEWPOINT_MOVE:
      if (n < 1 || n > count || (!own && code == DTM_VIEWPOINT_SELECT)) return;
      if (n != wire->GetCurrentIndex()) {
        wire->SelectViewpoint(n);
        hint = 0;
      }
      // The index is tested again because the selection may not have taken effect; the position
      // must not be written to another viewpoint.
      if (code == DTM_VIEWPOINT_MOVE && wire->GetCurrentIndex() == n) {
        CViewPoint& v = *wire->GetCurrentViewpoint();
        v.ViewEasting = e, v.ViewNorthing = no;
        if (v.UseTarget) AimAtTarget(v);
        SetModifiedFlag(true);
        hint = 0;
      }
      break;
    case DTM_VIEWPOINT_ADD:
      if (n < 1 || !own) return;
      if (CViewPoint* v = wire->AddViewpoint()) {
        v->ViewID.clear();
        v->Ident = id, v->ViewEasting = e, v->ViewNorthing = no, v->UseTarget = 1;
        AimAtTarget(*v);
      }
      SetModifiedFlag(true);
      hint = 0;
      break;
    case DTM_VIEWPOINT_DELETE:
      // The last viewpoint cannot be deleted: with a count of 1 the message is ignored, so the set
      // does not become empty here.
      if (n < 1 || !own || count < 2) return;
      wire->DeleteCurrentViewpoint();
      SetModifiedFlag(true);
      hint = 0;
      break;
    case DTM_VIEWPOINT_REORDER:
      if (n < 1 || !own || n > count) return;
      wire->MoveViewpoint(n, id);
      SetModifiedFlag(true);
      hint = 0;
      break;
    case DTM_TARGET_MOVE:
      if (CViewPoint* v = wire->GetCurrentViewpoint()) {
        v->TargetEasting = e, v->TargetNorthing = no;
        // The target's position is stored in any case, but the direction turns, and the views are
        // updated, only for a viewpoint that uses its target.
        if (v->UseTarget) {
          AimAtTarget(*v);
          hint = 1;
        }
      }
      SetModifiedFlag(true);
      break;
  }
  if (m_PaneRefresh) m_PaneRefresh();
  // A selection or a move is shown at once (the pane applies a move with a full update);
  // the list's other edits wait for automatic update.
  if (hint >= 0 && (m_bAutoUpdate || code == DTM_VIEWPOINT_SELECT || code == DTM_VIEWPOINT_MOVE))
    UpdateAllViews(hint);
  NotifyViewpoint();
}

// Gives a compass bearing: the easting difference is the first argument of atan2, so north is 0
// and east is 90. A target 100 m due west gives -90, which becomes 270. When target and viewpoint
// coincide the direction is 0. The conversion to double before subtracting avoids integer
// overflow.
void CQvMontageR5Doc::AimAtTarget(CViewPoint& v) {
  const double de = static_cast<double>(v.TargetEasting) - v.ViewEasting;
  const double dn = static_cast<double>(v.TargetNorthing) - v.ViewNorthing;
  double direction = de == 0 && dn == 0 ? 0.0 : std::atan2(de, dn) * 180.0 / 3.14159265358979323846;
  if (direction < 0) direction += 360.0;
  v.ViewDirection = static_cast<float>(direction);
}

void CQvMontageR5Doc::ReloadTurbines() {
  ReadTurbines(LayoutPath());
  if (m_DesignerRefresh) m_DesignerRefresh();
}

// Empties the turbine lists first, so that none of the closed run's turbines remain when nothing
// is read in their place. Reading again waits until m_bRunOpen is false, because LayoutPath and
// GetWireData would otherwise still answer for the run.
void CQvMontageR5Doc::ResetView() {
  m_Turbines.clear();
  m_TurbineFiles.clear();
  // File > Close goes back between runs: the viewpoints file's wind farms are shown.
  if (m_bClosingByCommand && m_bViewpointsOpen && !m_bRunOpen && !m_bFrameClosing) ReadTurbines(LayoutPath());
  // File > Close asks the designer to draw again when it does not follow by itself.
  if (!m_bFrameClosing) PushToDesigner(m_pViewpoints.get(), m_bClosingByCommand && !m_bAutoUpdate);
}

bool CQvMontageR5Doc::OnSaveDocument(const std::string& path) {
  if (m_bRunOpen || !m_bViewpointsOpen) {
    if (!CQvRunDoc::OnSaveDocument(path)) return false;
    // The run comes back with the display it was saved with.
    StoreFileProfile(path);
    return true;
  }
  // Between runs the document is the viewpoints file: never a run written over it.
  if (!m_pViewpoints->OnSaveDocument(path, false)) return false;
  SetModifiedFlag(false);
  StoreFileProfile(path);
  return true;
}

// Tells the user itself what is wrong, so a caller need only act on the result; without an open
// run it returns false with no message. A leading "./" is removed, so "./Photomontage/a.jpg" is
// looked for as Photomontage/a.jpg in the project folder.
bool CQvMontageR5Doc::PhotoFileFound() const {
  const CQvMontageData* run = GetRunData();
  if (!run) return false;
  if (run->PhotoFile.empty()) {
    Say("The photo file name is empty.");
    return false;
  }
  std::string name = plat::NormalisePath(run->PhotoFile);
  if (name.rfind("./", 0) == 0) name.erase(0, 2);  // the usual ".\\Photomontage\\..."
  const std::string path =
      plat::ResolvePath(plat::IsAbsolutePath(name) ? name : plat::JoinPath(GetProjectFolder(), name));
  if (plat::IsPlainFile(path)) return true;
  Say("Could not find photo file.\n\n" + path);
  return false;
}

bool CQvMontageR5Doc::AcceptOpenedRun() {
  // The read made the first viewpoint on the region current: none means none lies on it.
  CQvWireData& set = m_pRunData->GetWireData();
  CViewPoint* v = set.GetCurrentViewpoint();
  if (v && set.IsOnRegion(*v)) return true;
  Say("The photomontage viewpoint is not on the site map region.\n\nPlease select a larger map region.");
  // A refused run has no changes to keep, so it must not be left marked as modified.
  SetModifiedFlag(false);
  return false;
}

void CQvMontageR5Doc::SaveAsChosenFile() {
  CQvMontageData* run = GetRunData();
  if (!run) return;
  int32_t type = 1;
  if (auto chosen = ChooseRunPath(plat::CurrentFolder(),
                                  "Photomontage Data (*.QVV)|*.QVV|Release 4 Data (*.QVV)|*.QVV|"
                                  "Release 3 Data (*.QVV)|*.QVV||",
                                  "QVV", &type)) {
    // The type is the place of the chosen filter in the list, counted from 1: the second entry
    // writes release 4 and the third release 3. Anything else saves in the current form.
    if (type == 2 || type == 3) {
      SaveAsPreviousRelease(*chosen, type == 2 ? 4 : 3);
    } else {
      const bool wasModified = IsModified();
      // A failed save may have changed the flag, so a document that was modified before is marked
      // as modified again.
      if (!SaveRunAs(*chosen)) SetModifiedFlag(wasModified || IsModified());
    }
  }
  ToProjectFolder();
}

void CQvMontageR5Doc::OnRunSavedAs() {
  CViewPoint* v = m_pRunData ? m_pRunData->GetWireData().GetCurrentViewpoint() : nullptr;
  if (!v) return;
  const std::string name = m_strRunFileName;
  // Only the last extension is cut off: "A.B.QVV" gives the identifier "A.B", and a name without a
  // dot is used whole.
  const size_t dot = name.rfind('.');
  v->ViewID = dot == std::string::npos ? name : name.substr(0, dot);
  RefreshViewpointForm();
}

// Needs an open run, as the run data is used without a test; SaveAsChosenFile makes sure of it.
void CQvMontageR5Doc::SaveAsPreviousRelease(const std::string& path, int32_t release) {
  CQvMontageData& run = *GetRunData();
  CQvWireData& set = run.GetWireData();
  if (release == 4) {
    set.m_bRel4253 = 0;
    // The question is asked only when the registry holds exactly this version; a missing value
    // compares as unequal and leaves the flag at 0.
    if (plat::RegReadString(plat::RegRoot::LocalMachine, "Software\\Kelmor\\QuorvaneR4\\CurrentVersion",
                            "Version") == std::optional<std::string>("4.2.5301"))
      set.m_bRel4253 = plat::MessageBox("Do you want the file saved to be compatible with release 4.2.5.3?",
                                        "Photomontage", plat::Buttons::YesNo,
                                        plat::Icon::Question) == plat::IdYes;
  }
  Say("Some information will be lost when stored as a previous release.");
  // The older file is a copy: the document keeps its own file, its name and its state.
  const std::string own = run.GetPathName(), ownSet = set.GetPathName();
  run.SetOutputRelease(release);
  run.OnSaveDocument(path, false);
  // The release and the flag below hold for this one write. If they were left set, the next
  // ordinary save would be written in the older form too.
  run.SetOutputRelease(5);
  set.m_bRel4253 = 0;
  run.SetPathName(own);
  set.SetPathName(ownSet);
}

// The count taken first shows whether the base class's open has pushed anything before it failed.
// If it has, the designer already shows the own set and a second push would only repeat it.
bool CQvMontageR5Doc::OnOpenDocument(const std::string& path) {
  const int32_t pushes = m_nPushes;
  // The run's viewpoints are read knowing the site map region.
  if (m_pRunData) m_pRunData->GetWireData().SetMapRegion(&m_project.GetMapRegion());
  if (!CQvRunDoc::OnOpenDocument(path)) {
    // What the designer shows is the own set again (once).
    if (!m_bCreating && pushes == m_nPushes) PushToDesigner(m_pViewpoints.get(), false);
    return false;
  }
  // A run a new one begins from is shown here; any other through ShowRun.
  if (m_bCreating && m_RunShown) m_RunShown();
  return true;
}

void CQvMontageR5Doc::OnRunShown() {
  if (m_RunShown) m_RunShown();
}

plat::Variant CQvMontageR5Doc::GetDocumentInfo(int32_t code) {
  // The mask ignores the low 16 bits, which tell the codes of a group apart, and bit 28. So
  // 0x10001 belongs to the group and 0x20001 does not.
  if ((code & kGroupMask) != kGroup) return {};
  if (!m_bLinkPermitted) return plat::Variant::FromString("");
  // Three answers mean that there is nothing to give: an empty variant for a code of another
  // group, an empty text when the link is off, and "0" when the item asked for does not exist.
  std::string answer = "0";
  CQvMontageData* run = GetRunData();
  CQvWireData* wire = GetWireData();
  if (code > DQM_LOCATOR && code < DQM_FIRST_TARGET) {
    // The item's number is part of the code: DQM_LOCATOR + 3 asks for the third locator.
    // Viewpoints are numbered from DQM_VIEWPOINT in the same way.
    const int32_t i = code - DQM_LOCATOR;
    if (run && i <= run->GetLocatorCount())
      answer = Text("%d %d %d %d", i, i, run->Easting[static_cast<size_t>(i - 1)],
                    run->Northing[static_cast<size_t>(i - 1)]);
  } else if (code == DQM_FIRST_TARGET) {
    if (const CViewPoint* v = wire ? wire->GetFirstViewpoint() : nullptr)
      answer = Text("%d %d %d %d %d", 1, 1, v->UseTarget, v->TargetEasting, v->TargetNorthing);
  } else if (code > DQM_VIEWPOINT) {
    const int32_t n = code - DQM_VIEWPOINT;
    if (const CViewPoint* v = wire && n <= wire->GetViewpointCount() ? wire->GetViewpointAt(n) : nullptr)
      answer = v->Format(n);
  }
  return plat::Variant::FromString(answer);
}

void CQvMontageR5Doc::SetDocumentInfo(int32_t code, const plat::Variant& value) {
  if (!m_bLinkPermitted || (code & kGroupMask) != kGroup) return;
  // While this is non-zero, Send holds messages back. Range codes are marked with the plain group
  // value, which blocks everything; event codes are marked with the code itself, so that Send can
  // recognise a viewpoint select or delete.
  m_nHandling = kGroup;
  if (code >= DTM_SET_LOCATOR && code <= DTM_SET_LAST) {
    OnRangeCode(code, value);
  } else {
    m_nHandling = code;
    OnEventCode(code, value);
  }
  m_nHandling = 0;
}

// Takes records that replace a single item. A locator and a target carry their number in the text,
// a viewpoint carries it in the code. Text with too few fields for a locator or target, or a
// number out of range, changes no item.
void CQvMontageR5Doc::OnRangeCode(int32_t code, const plat::Variant& value) {
  if (!value.HasText()) return;
  const std::string& text = value.Text();
  CQvMontageData* run = GetRunData();
  CQvWireData* wire = GetWireData();
  if (code <= DTM_SET_LOCATOR_LAST) {
    int32_t n = 0, id = 0, e = 0, no = 0;
    if (std::sscanf(text.c_str(), "%d %d %d %d", &n, &id, &e, &no) == 4 && run &&
        n >= 1 && n <= run->GetLocatorCount())
      run->MoveLocator(n, e, no);
    return;
  }
  if (code == DTM_SET_VIEWPOINT_TARGET) {
    int32_t n = 0, second = 0, use = 0, e = 0, no = 0;
    if (std::sscanf(text.c_str(), "%d %d %d %d %d", &n, &second, &use, &e, &no) == 5 && wire &&
        n >= 1 && n <= wire->GetViewpointCount())
      if (CViewPoint* v = wire->GetViewpointAt(n)) {
        v->UseTarget = use, v->TargetEasting = e, v->TargetNorthing = no;
      }
  } else {
    const int32_t n = code - DTM_SET_VIEWPOINT;
    CViewPoint* v = wire && n >= 1 && n <= wire->GetViewpointCount() ? wire->GetViewpointAt(n) : nullptr;
    if (v) {
      // Fields 2 to 16: the record keeps what the text form does not carry.
      CViewPoint received;
      // Parsing goes into a separate record, and the fields that the text lacks are filled in from
      // the old one before the whole is copied over it; copying earlier would lose them.
      received.Parse(text);
      received.Projection = v->Projection, received.TitleLeft = v->TitleLeft;
      received.TitleTop = v->TitleTop, received.Title = v->Title, received.OnRegion = v->OnRegion;
      *v = received;
    }
  }
  if (m_PaneRefresh) m_PaneRefresh();
}

void CQvMontageR5Doc::OnEventCode(int32_t code, const plat::Variant& value) {
  // Fields missing from the text stay 0, so a message without a usable number fails the tests for
  // 1 and above. A plain integer sets only n.
  int32_t n = 0, id = 0, e = 0, no = 0;
  if (value.HasText()) {
    char name[80] = {};
    std::sscanf(value.Text().c_str(), "%d %d %d %d %79s", &n, &id, &e, &no, name);
  } else if (value.Kind() == plat::VarKind::Int) {
    n = value.Int();
  }
  CQvMontageData* run = GetRunData();
  const int32_t locators = run ? run->GetLocatorCount() : 0;
  switch (code) {
    case DTM_REFRESH:
      // The turbines are read again before the pane refreshes, so anything the pane sets off
      // already works with the new layout.
      ReloadTurbines();
      // What the pane then sends is the program's own answer, no echo.
      if (m_bAutoUpdate) m_nHandling = 0;
      if (m_PaneRefresh) m_PaneRefresh();
      return;
    case DTM_TURBINE_ADD:
    case DTM_TURBINE_DELETE:
    case DTM_TURBINE_DELETE_ALL:
      // The designer saved its layout before it told of the change.
      if (m_bAutoUpdate) ReloadTurbines();
      return;
    case DTM_VIEWPOINT_SELECT:
    case DTM_VIEWPOINT_MOVE:
    case DTM_VIEWPOINT_ADD:
    case DTM_VIEWPOINT_DELETE:
    case DTM_VIEWPOINT_REORDER:
    case DTM_TARGET_MOVE:
      OnViewpointCode(code, n, id, e, no);
      return;
    case DTM_TURBINE_SELECT:
      if (m_TurbineEvent) m_TurbineEvent(false, n, 0, 0);
      return;
    case DTM_TURBINE_MOVE: {
      // Only a turbine of the main layout moves: the view's others are added wind farms'.
      int32_t main = 0;
      for (const CHorizonModel::Turbine& t : m_Turbines) main += t.farm == 0;
      // The test against the main layout's count also covers a main wind farm that is hidden: it
      // has no turbines in the list, so no move is accepted.
      if (n < 1 || n > main) return;
      m_Turbines[static_cast<size_t>(n - 1)].e = e;
      m_Turbines[static_cast<size_t>(n - 1)].n = no;
      // The main layout's list follows, so a reload before the designer's save agrees.
      if (m_pMainLayout && static_cast<size_t>(n) <= m_MainSlots.size()) {
        // Turns the flat number back into the group and the location within it, as recorded when
        // the layout was read.
        const auto [g, k] = m_MainSlots[static_cast<size_t>(n - 1)];
        if (CLayout* group = m_pMainLayout->GetLayoutAt(g)) group->SetLocationPosition(k, e, no);
      }
      if (m_TurbineEvent) m_TurbineEvent(true, n, e, no);
      return;
    }
    default:
      break;
  }
  if (!run || code < DTM_LOCATOR_SELECT || code > DTM_LOCATOR_REORDER) return;
  switch (code) {
    case DTM_LOCATOR_SELECT:
    case DTM_LOCATOR_MOVE:
      // Number 0 is accepted as a selection and means that no locator is current, while a move
      // needs a number from 1 up.
      if (n >= 0 && n <= locators) run->m_nCurrentLocator = n;
      if (code == DTM_LOCATOR_MOVE && n >= 1 && n <= locators) run->MoveLocator(n, e, no);
      break;
    case DTM_LOCATOR_ADD:
      run->AddLocator(e, no);
      run->m_nCurrentLocator = run->GetLocatorCount();
      break;
    case DTM_LOCATOR_DELETE:
      if (n >= 1 && n <= locators) run->DeleteLocator(n);
      break;
    case DTM_LOCATOR_DELETE_ALL:
      run->ClearLocators();
      run->m_nCurrentLocator = 0;
      break;
    case DTM_LOCATOR_REORDER:
      if (n >= 1 && n <= locators) {
        // The locator goes to the end of the list, so its new number is the count, and it stays
        // the current one under that number.
        run->MoveLocatorToEnd(n);
        run->m_nCurrentLocator = run->GetLocatorCount();
      }
      break;
  }
  // Choosing a locator changes only what is current, not the run's data to be saved, so it does
  // not mark the document as modified.
  if (code != DTM_LOCATOR_SELECT) SetModifiedFlag(true);
  if (m_Redraw) m_Redraw();
}
