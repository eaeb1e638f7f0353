#pragma once
// The grid viewer's document: the one grid shown (or none). Opening probes the grid and
// has the view load it; Save writes the view's modified plane back through a copy of the
// grid; Save As writes a modified grid natively, any other grid into an export format.
#include "gridviewer/meshgridfile.h"
#include "platform/ui/frame/docview.h"
#include "terrain/contours/mapconlist.h"

#include <string>

class CQvMeshGridView;

class CQvMeshR5Doc : public plat::Document {
 public:
  CQvMeshR5Doc();
  ~CQvMeshR5Doc() override;

  void SetView(CQvMeshGridView* view) { m_pView = view; }

  bool OnNewDocument() override;
  // Closes what is open, probes the grid and has the view load it. A failure shows why
  // and leaves nothing open.
  bool OnOpenDocument(const std::string& path) override;
  // Writes the modified plane into the grid; false, with the document still modified,
  // when not allowed or not written.
  bool OnSaveDocument(const std::string& path) override;
  // The export choice (filter index remembered), then ExportAs.
  void OnFileSaveAs();
  // Exports the open grid to the chosen path under the filter entry (1 XYZ .. 5 E00).
  bool ExportAs(const std::string& chosen, int filterIndex);
  // Nothing open, no boundaries; the view reset (its scratch grid deleted).
  void CloseGrid();
  // With a background map shown, its scratch grid as the open grid, no title; false
  // without a map or when the scratch grid cannot be made.
  bool ShowMapAlone();

  // Edit > Height Modification from File: the boundary file, the mode and heights for
  // boundaries without one, then the view reloads the grid and applies them. Anything
  // held before is dropped first.
  void OnHeightModification();
  // Edit > Fill Grid Files that have Missing Data (refused while a grid is open).
  void OnFillMissing();
  // File > New: closes the grid (asking to save it), the New Grid dialog, the build, and
  // the new grid opened. False when nothing new was opened.
  bool OnFileNew();
  // Save As of a height-modified grid: a new native grid of the modified values.
  bool OutputQVGRID();
  // Forgets the boundaries (after a save).
  void ClearBoundaries();
  bool HoldsBoundaries() const { return m_Boundaries.GetCount() > 0; }
  const CMapConList& Boundaries() const { return m_Boundaries; }
  const std::string& GetBoundaryPath() const { return m_strBoundaryPath; }

  int32_t m_nModificationMode = 0;

  std::string GetGridPath() const { return m_File.m_strGridPath; }
  CQvMeshGridFile& File() { return m_File; }
  bool IsGridOpen() const { return m_File.m_bOpen; }

 private:
  CQvMeshGridFile m_File;
  CQvMeshGridView* m_pView = nullptr;
  int32_t m_nExportFilter = 1;
  CMapConList m_Boundaries;
  std::string m_strBoundaryPath;
};
