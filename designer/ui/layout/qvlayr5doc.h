#pragma once
// The designer's one layout document: the layout of the open project and what the layout
// view draws besides the maps (the project's map features, the optimisation boundaries
// shared with the optimisation program, the viewpoints, locators and target mirrored from
// the photomontage program). It lives from start-up to the end of the program, registered
// for automation under its identifier the whole time, and reaches the view only through
// CLayoutViewLink.
//
// Saving: a write that fails returns false and keeps the modified flag, so the next close
// asks again; the data document's message is the only one shown.
#include "datadocs/layout/layout.h"
#include "datadocs/layout/qvlayout.h"
#include "datadocs/project/qvfeaturedata.h"
#include "datadocs/viewpoint.h"
#include "designer/layouthold.h"
#include "foundation/automation/docautomation.h"
#include "foundation/automation/docautomationserver.h"
#include "foundation/geometry/mapregion.h"
#include "platform/ui/frame/docview.h"
#include "terrain/grids/griddata.h"
#include "terrain/ui/display/condatadisplay.h"
#include "terrain/ui/display/griddisplay.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CLayoutViewLink;
class CQVLayoutDataDlg;
class CQVProjDoc;
class CQVProjectExc;
class CDocAutomation;
class CToolList;

namespace qvdlg {
class CSumInfoDialog;
class CQVFeatureSaveDlg;
class CQVLayNewDialog;
class CQVLayoutAppendBase;
class CQVLayoutAppendDlg;
}  // namespace qvdlg

class CQVLayR5Doc : public plat::Document, public CDocAutomationServer {
 public:
  static constexpr const char* kClassId = kDesignerLayoutClassId;
  static constexpr const char* kMontageClassId = ::kMontageClassId;
  static constexpr int32_t kMontageTool = 913;  // the photomontage program
  static constexpr int32_t kOptimiserTool = 902;
  // Hint of the view update after the project or its features changed.
  static constexpr long kHintProject = 999;

  // Registers the document (without a registration it works on, unseen by the tools) and
  // reads the two overlay colours from the profile.
  CQVLayR5Doc();
  // Writes the overlay colours back; the registration goes.
  ~CQVLayR5Doc() override;

  void SetView(CLayoutViewLink* view) { m_pView = view; }
  void SetProjectDoc(CQVProjDoc* projDoc) { m_pProjDoc = projDoc; }
  CQVProjDoc* GetProjectDoc() const { return m_pProjDoc; }

  // Attaches the open project (null drops it) and refreshes the view; with newLayout the
  // layout data is replaced by an empty one for the project. False when a feature file
  // could not be read ("Error opening feature data\n\n" + path shown).
  bool SetProject(CQVProjectExc* project, bool newLayout);
  CQVProjectExc* GetProject() const { return m_pProject; }

  // File > New Layout: the new-layout dialog and the layout written at once. The first
  // call (start-up) and a call without a project open nothing. A failed first write
  // leaves no layout open and returns false.
  bool OnNewDocument() override;
  // Reads a layout of the open project; "Open the project first" without one. On failure
  // "Error opening " + path and no layout open.
  bool OnOpenDocument(const std::string& path) override;
  // A failed open has already left the project with no layout: nothing more (a new
  // document here would be File > New Layout's dialog).
  void OnOpenFailed() override {}
  // Writes the layout when modified, then edited features and boundaries. False (flag
  // kept) when the layout could not be written.
  bool OnSaveDocument(const std::string& path) override;
  // The class library's prompt while a layout is open; true without one.
  bool SaveModified() override;
  // File > Close Layout, also before every new or opened layout; nothing changes when the
  // save prompt is cancelled or its save failed.
  void OnCloseLayout();
  // File > Save Layout As...: a new layout file through the new-layout dialog, or the
  // standard save dialog (which also writes release 3). Layouts stay in the project
  // folder: the resolved folders must be the same, exactly.
  void OnSaveLayoutAs();
  // File > Append Layout...: turbines, anemometers or houses from another layout file or a
  // column text file; the document is marked modified and redrawn after OK.
  void OnAppendLayout();
  // Stores or discards edited map features; false when there was nothing to do.
  bool SaveFeatures();
  // Writes the boundary transfer file while the optimisation program runs with its link
  // open; otherwise deletes it and empties the boundaries.
  void StoreBounds();
  // Re-reads the boundary transfer file; false (boundaries empty) when it is missing or
  // unreadable.
  bool ReloadBounds();
  bool LoadFeatures();
  bool SetSiteRegion();
  // Ends the edit of map features without a layout.
  void EndFeatureEdit();

  // Sends an edit to the photomontage program (nothing while a code from it is handled,
  // and nothing but the drop of the mirrored data when it does not run). A turbine move,
  // addition or deletion saves the layout first; when that save fails nothing is sent,
  // since the other program would read the old file.
  void SendLayoutInfo(int32_t action, int32_t kind, int32_t a = 0, int32_t b = 0,
                      int32_t c = 0, int32_t d = 0);
  // The record of viewpoint n from the photomontage program, or "0".
  std::string GetViewpointRecord(int32_t n);
  void ReloadViewpoints();
  void ReloadViewpoint(int32_t n);

  // The automation members, also called inside the designer.
  bool IsDocActive() override { return m_bLayoutOpen != 0; }
  bool IsDocModified() override { return IsModified(); }
  void SetDocModified() override;
  plat::Variant GetDocumentName() override;
  void SaveDocument() override;
  plat::Variant GetDocumentInfo(int32_t) override { return {}; }
  void SetDocumentInfo(int32_t code, const plat::Variant& value) override;
  void OnMontageInfo(int32_t code, const plat::Variant& value);
  void OnOptimiserInfo(int32_t code);

  bool IsLayoutOpen() const { return m_bLayoutOpen != 0; }
  bool IsFeatureEdit() const { return m_bMapFeatureEdit != 0; }
  CQVLayout* GetLayout() const { return m_pLayout.get(); }
  const std::string& GetSiteGridPath() const { return m_strSiteHeightFile; }
  const std::string& GetBoundsFile() const { return m_strBoundsFile; }
  const CMapRegion& GetMapRegion() const { return m_mapRegion; }
  const std::string& GetLayoutTitle() const { return m_strLayoutTitle; }

  // The File, View and Contours commands the document handles (qvlayr5doccommands.cpp):
  // whether it handles the id, its enabling and check mark, and the command itself (a
  // disabled command does nothing).
  static bool IsDocCommand(int32_t id);
  bool IsDocCommandEnabled(int32_t id) const;
  bool IsDocCommandChecked(int32_t id) const;
  void OnDocCommand(int32_t id);
  void OnFileInformation();
  // The layout listing dialog, with the house levels of the view's last noise run when it
  // has one level per house of the layout.
  void OnLayoutData();
  std::vector<float> ListingNoiseLevels() const;
  void OnOpenGridFile();
  void OnCloseGridFile();
  void OnSelectGridPlane();
  void OnGridFileContours();
  void OnToggleGridContours();
  void OnOpenContourFile();
  void OnCloseContourFile();
  void OnContourFileContours();
  void OnToggleContourContours();
  bool HasGridOverlay() const;
  bool HasContourOverlay() const;

  int32_t m_bLayoutOpen = 0;
  int32_t m_bMapFeatureEdit = 0;
  int32_t m_bFeaturesModified = 0;
  int32_t m_bBoundsModified = 0;
  CQVFeatureData m_features;
  CQVFeatureData m_bounds;
  CLayout m_vptLayout;
  std::vector<std::unique_ptr<CViewPoint>> m_vptList;
  CLayout m_locLayout;
  CLayout m_targLayout;
  // The site height grid the view opens on GetSiteGridPath, a grid file and a contour
  // file shown as contours over the map.
  CGridData m_siteGrid;
  CGridDisplay m_gridOverlay;
  CConDataDisplay m_contourOverlay;

 protected:
  // The dialogs, one call each, so that tests and the frame can answer them.
  virtual bool RunNewLayoutDialog(qvdlg::CQVLayNewDialog& dialog);
  // The chosen way of keeping edited features (0 to 2), or -1 for Cancel.
  virtual int32_t RunFeatureSaveDialog(qvdlg::CQVFeatureSaveDlg& dialog);
  // The source of an append (0 a layout file, 1 a column text file), or -1 for Cancel.
  virtual int32_t RunAppendChoiceDialog(qvdlg::CQVLayoutAppendDlg& dialog);
  // One of the two append dialogs; true after OK.
  virtual bool RunAppendDialog(qvdlg::CQVLayoutAppendBase& dialog);
  // File Information; true after OK.
  virtual bool RunSumInfoDialog(qvdlg::CSumInfoDialog& dialog);
  virtual void RunLayoutDataDialog(CQVLayoutDataDlg& dialog);

 private:
  void InitLayoutDialog(qvdlg::CQVLayNewDialog& dialog) const;
  // Writes the layout to its own path as a fresh file (Access 1, Version 0) and makes it
  // the document's; false (flag kept) when the write failed.
  bool StoreAs();
  bool IsToolRunning(int32_t id) const;
  bool IsMontageRunning() const { return IsToolRunning(kMontageTool); }
  void DropMirroredData();
  void StoreViewpointRecord(const std::string& text);
  void UpdateViews(long hint = 0) { UpdateAllViews(nullptr, hint); }

  int32_t m_bFirstNew = 1;
  int32_t m_bRedrawOnTarget = 0;
  int32_t m_nInfoGroup = 0;
  int32_t m_bSending = 0;
  std::string m_strLayoutTitle;
  std::unique_ptr<CQVLayout> m_pLayout;
  std::string m_strBoundsFile;
  std::string m_strSiteHeightFile;
  CMapRegion m_mapRegion;
  CQVProjectExc* m_pProject = nullptr;
  CQVProjDoc* m_pProjDoc = nullptr;
  CLayoutViewLink* m_pView = nullptr;
};
