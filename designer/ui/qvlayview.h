#pragma once
// The designer's map of the open project: a grid view over the project's map region.
// Without a project it shows an empty map. The layout's objects, the site map's contours
// and the editing come with the layout editor; until then the view keeps the edit mode
// and selections the document sets.
#include "designer/noise/noiseresults.h"
#include "designer/ui/layoutviewlink.h"
#include "foundation/gridview/gridview.h"

class CQVProjectExc;

class CQVLayView : public CGridView, public CLayoutViewLink {
 public:
  CQVLayView();
  ~CQVLayView() override;
  // Takes the project's map region (null: the empty map) and redraws at the fitting scale.
  void SetProject(const CQVProjectExc* project);
  void OnInitialUpdate() override;
  bool HasProject() const { return m_bHasProject; }
  // Set while project dialogs run: no drawing meanwhile.
  int32_t m_bBusy = 0;
  void OnDraw(plat::DC* dc) override;

  // The document's calls.
  int32_t GetEditMode() const override { return m_nEditMode; }
  void LeaveEditMode() override { m_nEditMode = 0; }
  void ResetEditMode() override;
  void SelectTurbine(int32_t n) override;
  void SelectViewpoint(int32_t n) override;
  void SetLocatorsActive(bool active) override { m_bLocatorsActive = active ? 1 : 0; }
  void ShowRegion(const CMapRegion* region) override;
  void ReleaseMaps() override;
  void SetupBackgroundMaps() override {}
  bool ShowsBackgroundMap() const override { return false; }
  void SetHeightContours(bool on) override { m_bHeightContours = on ? 1 : 0; }
  void InitialUpdate() override;
  void FreeNoiseResults() override {}
  void ClearLocationEditor() override {}
  void SetBusy(bool busy) override { m_bBusy = busy ? 1 : 0; }
  void Repaint() override { Invalidate(); }

  // Listings.
  const CHouseNoiseResults* GetHouseNoiseResults() const override { return &m_houseResults; }
  CGridView* GetListingView() override { return this; }
  // The last noise run's levels at the houses.
  CHouseNoiseResults m_houseResults;

  int32_t m_nEditMode = 0;
  int32_t m_bPointEditing = 1;
  int32_t m_nSelected = 0;
  int32_t m_bLocatorsActive = 0;
  int32_t m_bHeightContours = 1;

 private:
  CMapRegion m_LayRegion;
  bool m_bHasProject = false;
};
