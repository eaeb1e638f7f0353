#pragma once
// The map view of one binary grid file: the rows of one plane held in memory, drawn as a
// shaded image blended with the background, as contour lines, or both, with a read-out
// of the value at a map position and, for many-plane grids, a choice of the plane.
//
// The derived view supplies the grid object (m_pGridData) and the path (m_strGridPath);
// the map region is the view's own (m_GridRegion) unless the derived view points
// m_pMapRegion elsewhere. Repaints may load or free the rows as the display flags ask.
// Messages raised while the view paints go the map view's way (PostPaintMessage). Line
// drawing pumps events: nothing may free the rows meanwhile (commands are refused while
// it draws, see CContourDCOutput).
//
// It lends its loaded grid to the windows that read heights (the landscape section)
// through CHeightGridSource.
#include "foundation/geometry/mapregion.h"
#include "foundation/images/dibblend.h"
#include "mapview/heightgridsource.h"
#include "mapview/ui/mapview.h"

#include <cstdint>
#include <string>
#include <vector>

class CGridData;
struct ContourGrid;

class CGridView : public CMapView, public CHeightGridSource {
public:
  enum : int32_t { errNoGrid = 15017, errNoMemory = 15015, errVectors = 15020 };

  CGridView();
  ~CGridView() override;

  // Opens the grid file (exclusive, any type; for reading, or with write also for
  // writing) and checks its limits; true when the grid is valid. Failures show a message
  // (a file another program holds is "locked by other user"); the grid-valid flag is
  // cleared first.
  bool OpenGridFile(bool write = false);
  // Writes the rows held in memory back as the current plane of the file. The file must
  // open for writing (OpenGridFile's messages otherwise); the rows go through a copy that
  // replaces the file when complete (SaveGridLevel), so a failure leaves it as it was and
  // the rows in memory. False without rows or on any failure.
  bool SaveGridData();
  // Reads the header, the axis vectors and every row of the current plane (scan only: the
  // value range without keeping the rows) from the open grid. 0, or the error: 15017 no
  // open grid, 15020 unreadable vectors, 15015 out of memory, or the grid's row error
  // (15115, 15116); on failure a message shows, nothing is kept and the grid is not valid.
  int32_t LoadGridData(bool scanOnly = false);
  // Frees the axes and the rows.
  void FreeGridData();
  // Frees the grid data and the shaded image, then the map view's reset.
  void ResetMapControl() override;
  // Fits the region to the grid and loads (or, with load on demand, scans) it; without
  // a valid grid a 1000 m square in fit mode.
  void OnInitialUpdate() override;
  // Shaded image, background, grid lines and figures, contour lines.
  void OnDraw(plat::DC* dc) override;
  // Renders the shading of the visible part (in export mode: of the output image, every
  // cell) into the blend's image when it changed and puts the blend at the head of the
  // map view's blend list. Sets the drawn flag.
  void DrawGridImage(plat::DC* dc);
  // Contour lines (and the labelled line set) of the rows on the context, clipped to
  // what it shows; exports draw every cell.
  void DrawContourLines(plat::DC* dc);
  // The value at a map position (metres), in real units; 0 outside the region or without
  // rows. Corners holding no data are left out (the no-data value when none holds data);
  // in class-value mode one of the corner classes.
  double GetValueAt(int32_t x, int32_t y);
  // The grid's contour lines and shading shown as the contour settings switch them
  // (their Display boxes).
  void TakeContourSwitches();
  // The contour settings dialog for the grid; what it switches on or off is shown.
  void EditGridContourSettings();
  // Lets the user pick the plane (1-based, in and out) and loads it; nothing without rows.
  void ChoosePlane(int32_t& plane);
  // Both class-value settings of the contour control are on.
  bool UseClassValues() const;
  // Widen the range with the values of one row (raw, the no-data value skipped).
  void ScanRangeShort(int32_t count, const int16_t* values, float& minimum, float& maximum) const;
  void ScanRangeInt(int32_t count, const int32_t* values, float& minimum, float& maximum) const;
  void ScanRangeFloat(int32_t count, const float* values, float& minimum, float& maximum) const;
  void ScanRangeDouble(int32_t count, const double* values, float& minimum, float& maximum) const;

  bool HasRows() const { return !m_RowTable.empty(); }
  // A held row's bytes (0 the south row) for a view that changes values in memory; null
  // for a row not held. After changes, RescanRange widens the range from every row.
  uint8_t* MutableRow(int32_t row);
  void RescanRange();
  const void* const* GetRows() const { return HasRows() ? m_RowTable.data() : nullptr; }

  // The loaded grid for the height readers (the axes and rows of the plane shown).
  bool HasGridData() const override { return CMapView::HasGridData(); }
  const void* const* GetGridRows() const override { return GetRows(); }
  int32_t GetGridValueType() const override { return m_nDataType; }
  int32_t GetGridValueScale() const override { return m_nValueScale; }
  int32_t GetGridColumnCount() const override { return m_nX; }
  int32_t GetGridRowCount() const override { return m_nY; }
  const float* GetGridColumnEastings() const override;
  const float* GetGridRowNorthings() const override;
  void GetGridCorners(double& x0, double& y0, double& x1, double& y1) const override;

  // Header of the loaded grid.
  int32_t m_bCellCentred = 0;
  int32_t m_nDataType = 0;  // 2 int16, 3 int32, 4 float, 5 double
  int32_t m_nLevels = 0;
  int32_t m_nValueScale = 0;
  int32_t m_nX = 0, m_nY = 0;
  int32_t m_nNoData = 0;  // 0: none
  // Map coordinates of the first and last grid points (metres).
  double m_dX0 = 0, m_dY0 = 0, m_dX1 = 0, m_dY1 = 0;
  // Planes: sizes of dimensions 3 and 4 (0 when absent), their product (at least 1) and
  // the plane shown (1-based).
  int32_t m_nHeights = 0, m_nDirections = 0;
  int32_t m_nPlanes = 1;
  int32_t m_nPlane = 1;
  int32_t m_nDimensions = 0;
  int32_t m_nDimensionSizes[64] = {};
  std::vector<float> m_XAxis, m_YAxis, m_HeightAxis, m_DirectionAxis;

  CDIBBlend m_GridBlend;     // the shaded image
  int32_t m_bImageDrawn = 0;  // drawn outside the repaint: the repaint skips it
  int32_t m_bLoadOnDemand = 0;
  CGridData* m_pGridData = nullptr;  // not owned
  CMapRegion m_GridRegion;

private:
  class PaintScope;
  // Loads the rows when something of the grid is shown and none are held; frees them
  // with load on demand when nothing is shown.
  void LoadOrFreeRows();
  // The rows with the grid's rectangle in the units of the region in use.
  ContourGrid GridInView() const;
  // Shows a message, or queues it while the view paints.
  void Notify(const std::string& text);
  void CloseGrid();
  // Widens the value range with one row of the loaded data type.
  void ScanRow(const uint8_t* row);

  std::vector<std::vector<uint8_t>> m_Rows;
  std::vector<const void*> m_RowTable;
  uint8_t m_RawNoData[8] = {};  // the no-data value as the rows hold it
  int32_t m_nPainting = 0;
  // A load that failed during a paint is not tried again by later paints.
  int32_t m_bPaintLoadFailed = 0;
};
