#pragma once
// The photomontage program's document: the one photomontage run shown (or none), tied to
// the project the program read at start-up, with the run's viewpoint set, the project's
// terrain grid and the turbines of the run's layout (the designer's layout when the run
// names none) for the photomontage view.
#include "foundation/automation/docautomation.h"
#include "photomontage/data/qvmontagedata.h"
#include "photomontage/data/qvmontagesheetdata.h"
#include "photomontage/ui/qvmontageseams.h"
#include "toolbase/ui/qvrundoc.h"

class CDocAutomation;
class CQVLayout;
class IDesignerLink;

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CQvMontageR5Doc : public CQvRunDocOf<CQvMontageData>, public IQvMontageViewDocument {
 public:
  static constexpr const char* kClassId = kMontageClassId;
  static constexpr const char* kRunFilter = "Photomontage data (*.QVV)|*.QVV|All (*.*)|*.*||";

  explicit CQvMontageR5Doc(CQVProject& project);
  ~CQvMontageR5Doc() override;

  void SetDesignerLayout(std::string layout) { m_strDesignerLayout = std::move(layout); }
  // Told when a run has been shown: the view opens the run's photograph.
  void SetRunShown(std::function<void()> shown) { m_RunShown = std::move(shown); }

  // Then the view is told (its photograph).
  bool OnOpenDocument(const std::string& path) override;
  // Between runs the open viewpoints file is what is saved.
  bool OnSaveDocument(const std::string& path) override;
  // The run-data sheet over the run (also while a new run is set up): the pages loaded
  // from the run and the view's colours, stored back on OK (modified). False when
  // cancelled: then only the main wind farm's layout and colours have been taken in.
  bool EditRunData(int32_t form) override;
  void SetEditSheet(std::unique_ptr<IQvMontageEditSheet> sheet) { m_pEditSheet = std::move(sheet); }
  // The view's turbine and group colours the sheet loads with, and those it gives back.
  void SetViewColours(std::function<CQvMontageViewColours()> get,
                      std::function<void(const CQvMontageViewColours&)> set) {
    m_GetViewColours = std::move(get);
    m_SetViewColours = std::move(set);
  }
  // What the last confirmed sheet changed.
  bool PhotoChanged() const { return m_bPhotoChanged; }
  // Whether the run names a photograph that exists; says which is wrong when not.
  bool PhotoFileFound() const;
  bool LayoutChanged() const { return m_bLayoutChanged; }
  std::string LayoutPath() const;

  // Start-up: the module folder's viewpoints file (its only one, or the older default
  // renamed to the current "V<abbreviation>001.VPT"), or a new set of one default
  // viewpoint under the current default name when the folder holds none.
  void OpenDefaultViewpoints();
  // The choice among several viewpoints files at start-up (File > Open Viewpoints File's
  // index): the chosen path, or empty when cancelled (then none is open). A start-up that
  // came before the choice was given asks it now, and opens the file chosen.
  void SetViewpointsChoice(std::function<std::string()> choose);
  // The start-up wire-frame choice, asked by OpenDefaultViewpoints when the module folder
  // holds a viewpoints file: 0 none, 1 full, 2 horizon only, -1 cancelled. It stays
  // pending until the view takes it.
  void SetStartupWireFrame(std::function<int32_t()> ask);
  int32_t PendingWireFrame() const { return m_nPendingWireFrame; }
  int32_t TakePendingWireFrame() {
    const int32_t mode = m_nPendingWireFrame;
    m_nPendingWireFrame = -1;
    return mode;
  }
  // Start-up: the module folder's viewpoints and run files should agree on whether the
  // earth's curvature is taken into account; files that do not read are said too.
  void CheckCurvatureConsistency();
  struct CurvatureCount {
    int32_t on = 0, off = 0, failed = 0;
  };
  CurvatureCount CountCurvatureSettings(bool runFiles) const;
  // Reads the viewpoints file as the document's own set; a missing or unreadable file
  // gives one default viewpoint with the project's earth-curvature settings (modified).
  // Fresh: the file is not read (a new set in its place).
  void OpenViewpointsFile(const std::string& path, bool fresh = false);
  bool IsViewpointsOpen() const { return m_bViewpointsOpen; }
  // File > New Viewpoints File once its dialog named the file: an open run closed (false
  // when its save question is cancelled), the new set started from a viewpoints file,
  // from a group of run files or from one default viewpoint, then written as
  // <module>/<name>.VPT with the title and opened between runs.
  struct ViewpointsFileAnswer {
    std::string name, title;
    std::string initialiseFrom;         // a viewpoints file to start from
    bool fromRunFiles = false;          // the group question answered Yes
    std::vector<std::string> runFiles;  // the run files chosen then
  };
  bool NewViewpointsFile(const ViewpointsFileAnswer& answer);
  // The own set made of one viewpoint per readable run file, numbered from the digits of
  // their identifiers when those are all distinct and not 0 (and the user agrees), else in
  // file order; the first file's earth settings and wind farms. False when none reads.
  bool BuildViewpointsFromRunFiles(const std::vector<std::string>& files);
  // File > Save Viewpoints File: the own set written to its path; false when that failed.
  bool SaveViewpointsFile();
  // File > Open Viewpoints File once a file was chosen: an open run closed first (false
  // when its save question is cancelled).
  bool OpenChosenViewpoints(const std::string& path);
  const std::string& GetViewpointsPath() const { return m_strViewpointsPath; }

  // What the photomontage view asks.
  const CAviationLightList* GetAviationLights(int32_t farm) const override;
  CQvMontageData* GetRunData() const override;
  bool OpenRunFile(const std::string& path) override { return OnOpenDocument(path); }
  CQVProject* GetProject() const override { return &m_project; }
  CQvWireData* GetWireData() const override;
  CGridData* GetTerrainGrid() const override { return m_pGrid.get(); }
  std::string GetTerrainGridPath() const override;
  // Options > Open Map Region: the site grid in place of the project's first height grid.
  void SetSiteGridPath(const std::string& path) { m_strSiteGridPath = path; }
  // Whether every turbine type must carry its geometry (the default); without it a type
  // gives its hub height and diameter from its data file. The frame asks the view each
  // time the tables are read: rendered turbines need their geometry, outlines do not.
  void SetGeometryRequired(bool required) {
    m_GeometryRequired = [required] { return required; };
  }
  void SetGeometryRequiredBy(std::function<bool()> required) { m_GeometryRequired = std::move(required); }
  // The last read gave some turbine the sizes of a type without geometry.
  bool HasTypesWithoutGeometry() const { return m_bTypesWithoutGeometry; }
  // The layout's turbines read again, then the designer's refresh of the view.
  void ReloadTurbines();
  std::string GetProjectFolder() const override;
  void GetTurbines(std::vector<CHorizonModel::Turbine>& turbines,
                   std::vector<std::string>& turbineFiles) const override;
  // The designer's messages (the automation members): the locators, the viewpoints and
  // their targets of the run, and the turbines of the view. While the link is not
  // permitted (Ctrl+K) nothing is taken and every answer is empty.
  plat::Variant GetDocumentInfo(int32_t code) override;
  void SetDocumentInfo(int32_t code, const plat::Variant& value) override;
  bool IsLinkPermitted() const { return m_bLinkPermitted; }
  void SetLinkPermitted(bool permitted) { m_bLinkPermitted = permitted; }
  // Ctrl+K: the link off or on again, and the user told which.
  void ToggleLink();
  // The designer selected turbine n (move: and moved it to easting, northing), n among
  // the main layout's turbines; the view follows.
  using TurbineEvent = std::function<void(bool move, int32_t n, int32_t easting, int32_t northing)>;
  void SetTurbineEvent(TurbineEvent event) { m_TurbineEvent = std::move(event); }
  // A viewpoint of the set was changed by the designer: the pane shows it again.
  void SetPaneRefresh(std::function<void()> refresh) { m_PaneRefresh = std::move(refresh); }
  void RefreshViewpointForm() override {
    if (m_PaneRefresh) m_PaneRefresh();
  }
  // The pane's controls enabled or disabled by the view.
  void SetPaneEnable(std::function<void(bool)> enable) { m_PaneEnable = std::move(enable); }
  void EnableViewpointForm(bool enable) override {
    if (m_PaneEnable) m_PaneEnable(enable);
  }
  // Locator changes are drawn at once (the profile's automatic update).
  void SetRedraw(std::function<void()> redraw) { m_Redraw = std::move(redraw); }
  // The code being handled, 0 when idle: what the document sends in answer is held back
  // while the designer's own message is handled.
  int32_t HandlingCode() const { return m_nHandling; }

  // What the document sends to the designer's layout document, all through one
  // information client, only while the link is permitted and no code of the designer's
  // is being handled (target messages still go while a viewpoint select or delete is).
  // Tests stand in for the client and for the designer's project question.
  void SetInfoClient(std::unique_ptr<CDocAutomation> client);
  void SetDesignerLink(IDesignerLink* link) { m_pLink = link; }
  // The working copy read again and the designer's layout saved, before the layout file
  // is announced.
  void SetLayoutRefresh(std::function<void()> refresh) { m_LayoutRefresh = std::move(refresh); }
  // The whole state of a viewpoint set: clear, the run's locators, the viewpoints and the
  // first target on the map, then the layout file (a run) or no layout (a viewpoints
  // file); redraw asks the designer to draw again.
  void PushToDesigner(CQvWireData* set, bool redraw);
  void SendAllLocators();
  void SendAllViewpoints(CQvWireData& set);
  // Action 13 adds viewpoint n, MTD_VIEWPOINT_CHANGED changes it; others send nothing.
  void SendViewpointRecord(int32_t action, int32_t n, const CViewPoint* viewpoint);
  // The pane deleted viewpoint n of the viewpoints file's set: the designer drops its own.
  void SendViewpointDeleted(int32_t n) { Send(MTD_VIEWPOINT_DELETE, plat::Variant::FromInt(n)); }
  // Action 8 on kind 6: the reset; action MTD_LAYOUT_FILE: the run's layout file.
  void ViewModified(int32_t action, int32_t kind);
  // The pane wrote an edit into the current viewpoint: the views take it when changes
  // are drawn as they come; the document is modified in any case.
  void OnViewpointEdited(long hint) {
    if (m_bAutoUpdate) UpdateAllViews(hint);
    SetModifiedFlag(true);
  }
  // The current viewpoint as the pane tells the designer of it: its target, its record
  // and, with automatic update, a redraw.
  void NotifyViewpoint();
  // The pane's target moved: sent also while a viewpoint select or delete is handled.
  void SendTargetMove(const CViewPoint& viewpoint);
  // The designer draws again (after a pane edit).
  void SendRedraw();
  // The main frame closes: the run file closed, the reset sent, the link closed for good.
  bool CloseForFrame();
  // Profile value "UPDATE"/"Accept": changes are drawn as they come.
  bool IsAutoUpdate() const { return m_bAutoUpdate; }
  void SetAutoUpdate(bool on) { m_bAutoUpdate = on; }
  // The main wind farm's layout as last read, with the designer's moves written into its
  // turbine list; null when none was read.
  CQVLayout* GetMainLayout() const { return m_pMainLayout.get(); }
  // DTM_REFRESH: the view reloads its layouts and turbines (its initial update).
  void SetDesignerRefresh(std::function<void()> refresh) { m_DesignerRefresh = std::move(refresh); }
  // A file's display profile into the view at a push (the set's named profile when it uses
  // one, else the one kept under the file's name), the view's settings kept under a file's
  // name at a save, and the start-up wire-frame mode, which the view takes after the profile
  // so that the choice made at start stands over the file's.
  void SetProfileApply(std::function<void(const std::string& name, const CQvWireData* set)> apply) {
    m_ApplyProfile = std::move(apply);
  }
  void SetProfileStore(std::function<void(const std::string& name)> store) { m_StoreProfile = std::move(store); }
  void SetWireFrameApply(std::function<void(int32_t mode)> apply) { m_ApplyWireFrame = std::move(apply); }
  void ApplyFileProfile(const std::string& path, const CQvWireData* set);
  void StoreFileProfile(const std::string& path);

  void SetModifiedFlag(bool modified = true) override { CQvRunDoc::SetModifiedFlag(modified); }
  using CQvRunDoc::UpdateAllViews;
  void UpdateAllViews(long hint) override { CQvRunDoc::UpdateAllViews(nullptr, hint); }

 private:
  void OnStartUp() override { OpenDefaultViewpoints(); }
  // The run's viewpoints take the site map region; its current one must lie on it.
  bool AcceptOpenedRun() override;
  void SetNewRunDefaults() override;
  void CheckStoredResults(const std::string&, const std::string&) override {}
  // The run's turbines, read before the views take the run.
  void ShowStoredResults(const std::string& projectFolder) override;
  // The frame shows the run's photograph and viewpoints, after an open and after a New.
  void OnRunShown() override;
  std::string StoredCopyPath() const override { return {}; }
  void ResetView() override;
  // Release 5 as a new run file; release 4 or 3 written beside it, the run staying as it was.
  void SaveAsChosenFile() override;
  // The run's viewpoint is known by the new run's name.
  void OnRunSavedAs() override;
  void SaveAsPreviousRelease(const std::string& path, int32_t release);
  // The turbines of the layout file's turbine groups, in their order; false when the
  // layout cannot be read.
  bool ReadTurbines(const std::string& layout);

  void OnRangeCode(int32_t code, const plat::Variant& value);
  // Sends one code to the designer's layout document; false when held back or not
  // delivered.
  bool Send(int32_t code, const plat::Variant& value, bool target = false);
  bool ProjectAnswers();
  void OnEventCode(int32_t code, const plat::Variant& value);
  // The designer's viewpoint and target codes on the set in use.
  void OnViewpointCode(int32_t code, int32_t n, int32_t id, int32_t e, int32_t no);
  // A viewpoint that uses its target looks at it.
  static void AimAtTarget(CViewPoint& v);

  std::unique_ptr<CQvWireData> m_pViewpoints;
  bool m_bViewpointsOpen = false;
  std::string m_strViewpointsPath;
  bool m_bLinkPermitted = true;
  int32_t m_nHandling = 0;
  TurbineEvent m_TurbineEvent;
  std::function<void()> m_PaneRefresh, m_Redraw;
  std::function<void(bool)> m_PaneEnable;
  std::string m_strDesignerLayout;
  std::function<void()> m_RunShown;
  std::function<std::string()> m_ChooseViewpoints;
  bool m_bViewpointsChoiceWanted = false;
  std::unique_ptr<CGridData> m_pGrid;
  std::vector<CHorizonModel::Turbine> m_Turbines;
  std::vector<std::string> m_TurbineFiles;
  std::string m_strSiteGridPath;
  std::function<bool()> m_GeometryRequired;
  bool m_bTypesWithoutGeometry = false;
  // The type values of one wind farm's turbines, from its first entry on; false (after
  // saying why) leaves them without a type.
  bool CheckLayoutTurbineTypes(int32_t farm, CQVLayout& layout, size_t first);
  std::unique_ptr<CQVLayout> m_pMainLayout;
  // Main-layout turbine k (from 1) is entry k of this list: its group and place there.
  std::vector<std::pair<int, int>> m_MainSlots;
  std::unique_ptr<IQvMontageEditSheet> m_pEditSheet;
  std::function<CQvMontageViewColours()> m_GetViewColours;
  std::function<void(const CQvMontageViewColours&)> m_SetViewColours;
  bool m_bPhotoChanged = false, m_bLayoutChanged = false;
  void AskStartupWireFrame();
  std::function<int32_t()> m_AskStartupWireFrame;
  int32_t m_nPendingWireFrame = -1;
  bool m_bWireFrameWanted = false;
  std::unique_ptr<CDocAutomation> m_pInfo;
  std::unique_ptr<IDesignerLink> m_pOwnLink;
  IDesignerLink* m_pLink = nullptr;
  std::function<void()> m_LayoutRefresh, m_DesignerRefresh;
  std::function<void(const std::string&, const CQvWireData*)> m_ApplyProfile;
  std::function<void(const std::string&)> m_StoreProfile;
  std::function<void(int32_t)> m_ApplyWireFrame;
  bool m_bAutoUpdate = true;
  bool m_bFrameClosing = false;
  int32_t m_nPushes = 0;
};
