#pragma once
// The suite's grid chart, in place of the outside chart control: a data grid of rows and
// columns (row 1 the northern edge) drawn as a two-dimensional contour chart, its plot
// area shaded by colour bands through the contour shading, or as a three-dimensional
// surface (Qt Data Visualization) coloured by the same bands, with the main title, the two
// axis titles, the manual value axis and a band legend. Mouse presses and releases on it
// go to the owner with their button and position. The repaint flag, while off, holds the
// picture as it is. Where the display gives no OpenGL, the surface is drawn as contours
// and the picture says so.
#include "platform/ui/drawing/chartwidget.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class Q3DSurface;
class QImage;
class QPainter;
class QRect;
class QSize;
class QString;
class QWidget;

class CVcChart : public plat::ChartPicture {
 public:
  // The chart types the suite uses: the three-dimensional surface and the contour.
  enum : int32_t { kSurface = 23, kContour = 24 };
  // Mouse buttons as the owner gets them.
  enum : int32_t { kLeftButton = 1, kRightButton = 2 };

  CVcChart();
  ~CVcChart() override;
  CVcChart(const CVcChart&) = delete;
  CVcChart& operator=(const CVcChart&) = delete;

  // The chart window as a child of parent over (x, y, width, height); false when it
  // cannot be made. The text names the window.
  bool Create(const std::string& text, int x, int y, int width, int height, QWidget* parent,
              int32_t id);
  bool IsCreated() const;
  void DestroyWindow();
  void MoveWindow(int x, int y, int width, int height);
  QWidget* GetWidget() const override;

  // The surface and the contour types; another type is refused (false) and the chart
  // keeps its type.
  bool SetChartType(int32_t type);
  // Whether this display gives the OpenGL context a surface needs (asked once).
  static bool SurfaceAvailable();
  // Whether the surface type is drawn as a surface here, not as the contour fallback.
  bool SurfaceShown() const;
  // The surface's graph while one is drawn (its camera and theme are the chart's own
  // settings); null otherwise.
  Q3DSurface* SurfaceGraph() const;
  // The text the picture carries when a surface falls back to contours.
  static const char* SurfaceFallbackText();
  int32_t GetChartType() const { return m_nType; }
  void SetTitle(const std::string& title);
  const std::string& GetTitle() const { return m_strTitle; }
  // The row axis runs north-south, the column axis west-east.
  void SetAxisTitles(const std::string& column, const std::string& row);
  const std::string& GetColumnAxisTitle() const { return m_strColumnTitle; }
  const std::string& GetRowAxisTitle() const { return m_strRowTitle; }
  // The value axis from minimum to maximum at the step.
  void SetValueAxis(double minimum, double maximum, double step);
  // Band i from starts[i] to starts[i + 1] (the last one step wide) in colours[i]
  // (0xAARRGGBB, alpha ignored); values below the first start take the first band and
  // values above the last band the last.
  void SetBands(const std::vector<double>& starts, const std::vector<uint32_t>& colours);
  size_t BandCount() const { return m_bandStarts.size(); }

  // The data grid, 1-based: row 1 is the northern edge, column 1 the western.
  void SetDataSize(int32_t rows, int32_t columns);
  int32_t RowCount() const { return m_nRows; }
  int32_t ColumnCount() const { return m_nColumns; }
  void SetData(int32_t row, int32_t column, double value);
  double GetData(int32_t row, int32_t column) const;

  // While off, the window shows the picture it last drew.
  void SetRepaint(bool on);
  bool GetRepaint() const { return m_bRepaint; }
  // Presses and releases: button, then the position in the window.
  using MouseHandler = std::function<void(int32_t button, int x, int y)>;
  void SetMouseHandlers(MouseHandler down, MouseHandler up);

  // The picture at the size (the window's size when 0).
  QImage ToImage(int width = 0, int height = 0) const;
  bool SaveBitmap(const std::string& path) const override;
  void Print(QPrinter& printer) const override;
  void CopyToClipboard() const override;

  // Where a picture of width x height puts the plot (the grid's outer nodes on its edges)
  // and legend swatch i.
  QRect PlotRect(int width, int height) const;
  QRect SwatchRect(size_t band, int width, int height) const;
  // Draws the whole chart onto a painter over width x height.
  void Paint(QPainter& painter, int width, int height) const;

 private:
  class Window;
  friend class Window;
  struct Surface;
  void Pressed(bool down, int32_t button, int x, int y);
  // Brings the surface's graph up to the chart's data, axes and bands; false without one.
  bool SyncSurface() const;
  void Changed();
  QImage SurfaceImage(const QSize& size) const;
  QString TitleText() const;

  Window* m_pWindow = nullptr;  // owned by its parent window, cleared when it goes
  int32_t m_nType = kContour;
  std::string m_strTitle, m_strColumnTitle, m_strRowTitle;
  double m_dMinimum = 0, m_dMaximum = 1, m_dStep = 0.1;
  std::vector<double> m_bandStarts;
  std::vector<uint32_t> m_bandColours;
  int32_t m_nRows = 0, m_nColumns = 0;
  std::vector<double> m_values;  // row-major from the northern row
  bool m_bRepaint = true;
  MouseHandler m_down, m_up;
  mutable std::unique_ptr<Surface> m_pSurface;  // the graph, made when a surface is first drawn
};
