#pragma once
// The designer's map of the open project: a grid view over the project's map region.
// Without a project it shows an empty map. The layout's objects and the site map's
// contours come with the layout editor.
#include "foundation/gridview/gridview.h"

class CQVProjectExc;

class CQVLayView : public CGridView {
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

 private:
  CMapRegion m_LayRegion;
  bool m_bHasProject = false;
};
