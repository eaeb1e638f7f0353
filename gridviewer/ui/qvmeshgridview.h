#pragma once
// The grid viewer's view: the grid view base over the document's grid, which it opens by
// the document's grid path on every initial update, shaded with the contour settings.
#include "foundation/gridview/gridview.h"
#include "terrain/grids/griddata.h"

class CQvMeshR5Doc;

class CQvMeshGridView : public CGridView {
 public:
  CQvMeshGridView();
  ~CQvMeshGridView() override;

  void SetMeshDocument(CQvMeshR5Doc* doc) { m_pDoc = doc; }
  // Takes the document's grid path, then the grid view's initial update.
  void OnInitialUpdate() override;

  CGridData m_Grid;

 private:
  CQvMeshR5Doc* m_pDoc = nullptr;
};
