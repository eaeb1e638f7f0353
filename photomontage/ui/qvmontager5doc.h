#pragma once
// The photomontage program's document: the one photomontage run shown (or none), tied to
// the project the program read at start-up, with the run's viewpoint set, the project's
// terrain grid and the turbines of the run's layout (the designer's layout when the run
// names none) for the photomontage view.
#include "photomontage/data/qvmontagedata.h"
#include "photomontage/data/qvmontagesheetdata.h"
#include "photomontage/ui/qvmontageseams.h"
#include "toolbase/ui/qvrundoc.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CQvMontageR5Doc : public CQvRunDocOf<CQvMontageData>, public IQvMontageViewDocument {
 public:
  static constexpr const char* kClassId = "{BE392542-8BC5-FA50-9DC8-FCF1C8D81D1C}";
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
  bool LayoutChanged() const { return m_bLayoutChanged; }
  std::string LayoutPath() const;

  // Start-up: the module folder's viewpoints file (its only one, or the older default
  // renamed to the current "V<abbreviation>001.VPT"), or a new set of one default
  // viewpoint under the current default name when the folder holds none.
  void OpenDefaultViewpoints();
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
  // Reads the viewpoints file as the document's own set; a missing or unreadable file
  // gives one default viewpoint with the project's earth-curvature settings (modified).
  void OpenViewpointsFile(const std::string& path);
  bool IsViewpointsOpen() const { return m_bViewpointsOpen; }
  const std::string& GetViewpointsPath() const { return m_strViewpointsPath; }

  // What the photomontage view asks.
  const CAviationLightList* GetAviationLights(int32_t farm) const override;
  CQvMontageData* GetRunData() const override;
  CQVProject* GetProject() const override { return &m_project; }
  CQvWireData* GetWireData() const override;
  CGridData* GetTerrainGrid() const override { return m_pGrid.get(); }
  std::string GetTerrainGridPath() const override;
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
  // The designer selected turbine n (move: and moved it to easting, northing), n among
  // the main layout's turbines; the view follows.
  using TurbineEvent = std::function<void(bool move, int32_t n, int32_t easting, int32_t northing)>;
  void SetTurbineEvent(TurbineEvent event) { m_TurbineEvent = std::move(event); }
  // A viewpoint of the set was changed by the designer: the pane shows it again.
  void SetPaneRefresh(std::function<void()> refresh) { m_PaneRefresh = std::move(refresh); }
  void RefreshViewpointForm() override {
    if (m_PaneRefresh) m_PaneRefresh();
  }
  // Locator changes are drawn at once (the profile's automatic update).
  void SetRedraw(std::function<void()> redraw) { m_Redraw = std::move(redraw); }
  // The code being handled, 0 when idle: what the document sends in answer is held back
  // while the designer's own message is handled.
  int32_t HandlingCode() const { return m_nHandling; }

  void SetModifiedFlag(bool modified = true) override { CQvRunDoc::SetModifiedFlag(modified); }
  using CQvRunDoc::UpdateAllViews;
  void UpdateAllViews(long hint) override { CQvRunDoc::UpdateAllViews(nullptr, hint); }

 private:
  void OnStartUp() override { OpenDefaultViewpoints(); }
  void SetNewRunDefaults() override;
  void CheckStoredResults(const std::string&, const std::string&) override {}
  // The run's turbines, read before the views take the run.
  void ShowStoredResults(const std::string& projectFolder) override;
  std::string StoredCopyPath() const override { return {}; }
  void ResetView() override;
  void SaveAsChosenFile() override {}
  // The turbines of the layout file's turbine groups, in their order; false when the
  // layout cannot be read.
  bool ReadTurbines(const std::string& layout);

  void OnRangeCode(int32_t code, const plat::Variant& value);
  void OnEventCode(int32_t code, const plat::Variant& value);

  std::unique_ptr<CQvWireData> m_pViewpoints;
  bool m_bViewpointsOpen = false;
  std::string m_strViewpointsPath;
  bool m_bLinkPermitted = true;
  int32_t m_nHandling = 0;
  TurbineEvent m_TurbineEvent;
  std::function<void()> m_PaneRefresh, m_Redraw;
  std::string m_strDesignerLayout;
  std::function<void()> m_RunShown;
  std::unique_ptr<CGridData> m_pGrid;
  std::vector<CHorizonModel::Turbine> m_Turbines;
  std::vector<std::string> m_TurbineFiles;
  std::unique_ptr<IQvMontageEditSheet> m_pEditSheet;
  std::function<CQvMontageViewColours()> m_GetViewColours;
  std::function<void(const CQvMontageViewColours&)> m_SetViewColours;
  bool m_bPhotoChanged = false, m_bLayoutChanged = false;
  void AskStartupWireFrame();
  std::function<int32_t()> m_AskStartupWireFrame;
  int32_t m_nPendingWireFrame = -1;
  bool m_bWireFrameWanted = false;
};
