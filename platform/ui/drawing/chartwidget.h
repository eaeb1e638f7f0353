#pragma once
// The suite's graphs on Qt Charts, in place of the outside chart control: series of
// values over categories or x values, drawn as lines or bars, or as lines of radius
// against compass angle (polar: 0 degrees at the top, clockwise), with a title and axis
// titles; the chart's data as a table, saved as a bitmap, printed and copied.
#include <QPointF>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QImage;
class QPrinter;
class QWidget;

namespace plat {

class ChartWidget;

// A chart's picture saved as a bitmap file: staged beside the file and renamed into place
// once complete, so a save that fails leaves the old file as it was.
bool SaveChartBitmap(const QImage& image, const std::string& path);

// What the charts' popup menu does on any chart: its picture saved as a bitmap, printed
// and copied. Only a chart of series has a data table to edit and paste into.
class ChartPicture {
public:
  virtual ~ChartPicture() = default;
  virtual QWidget* GetWidget() const = 0;
  virtual bool SaveBitmap(const std::string& path) const = 0;
  virtual void Print(QPrinter& printer) const = 0;
  virtual void CopyToClipboard() const = 0;
  virtual ChartWidget* DataChart() { return nullptr; }
};

class ChartWidget : public ChartPicture {
public:
  // XY: every series takes two columns, its x values then its y values, so that each
  // series has x values of its own.
  enum class Kind { Line, Bar, Scatter, Polar, XY };
  // The chart's window, a child of parent when given; it is deleted with this object.
  explicit ChartWidget(QWidget* parent = nullptr);
  ~ChartWidget() override;
  ChartWidget(const ChartWidget&) = delete;
  ChartWidget& operator=(const ChartWidget&) = delete;

  QWidget* GetWidget() const override;
  ChartWidget* DataChart() override { return this; }
  // Shows the chart over the whole of its parent (a listing view), kept so as the parent
  // is resized, until the chart is deleted. Nothing without a parent.
  void CoverParent();
  void SetKind(Kind kind);
  Kind GetKind() const;
  void SetTitle(const std::string& title);
  std::string GetTitle() const;
  void SetAxisTitles(const std::string& x, const std::string& y);
  std::string GetXAxisTitle() const;
  std::string GetYAxisTitle() const;
  // Category labels of the rows (bar charts); x values are the row numbers otherwise.
  void SetCategories(const std::vector<std::string>& labels);
  const std::vector<std::string>& Categories() const;
  // One series per column: its name and one value per row.
  void SetSeries(const std::vector<std::string>& names,
                 const std::vector<std::vector<double>>& columns);
  int RowCount() const;
  int ColumnCount() const;
  double Value(int row, int column) const;
  const std::string& SeriesName(int column) const;
  void SetValue(int row, int column, double value);
  // The x value of each row (the angle in degrees for a polar chart); without them the
  // rows are numbered from 1.
  void SetXValues(const std::vector<double>& x);
  const std::vector<double>& XValues() const;
  // A fixed scale of the x axis of line and scatter charts; without one it spans the x values.
  void SetXRange(double lo, double hi);
  // The number of major divisions of that fixed scale (0: the chart's own choice).
  void SetXDivisions(int divisions);
  // Point sizes of the title, the axis titles and the axis labels, all bold or not; a size
  // of 0 keeps the chart's own font there.
  struct Fonts {
    double title = 0, axisTitles = 0, axisLabels = 0;
    bool bold = false;
  };
  void SetFonts(const Fonts& fonts);
  // The backdrop behind the whole chart, filled solid in this colour (0xRRGGBB).
  void SetBackdrop(uint32_t rgb);
  // In a bar chart, a series drawn as a line over the bars; in a scatter chart, one drawn
  // as a line through its points.
  void SetSeriesAsLine(int column, bool line);
  // A series drawn in its own colour rather than the theme's.
  void SetSeriesColour(int column, int red, int green, int blue);
  // A fixed value scale of the x or y axis of line, scatter and XY charts from lo to hi in
  // divisions major divisions, in place of the automatic one.
  void SetValueScale(bool yAxis, double lo, double hi, int divisions);
  // The pen of a series (in an XY chart the series of columns 2s and 2s + 1).
  void SetSeriesPen(int series, int width, int red, int green, int blue);
  // A value that is not a number (std::nan) is a null point: line, scatter and XY charts
  // leave it out, and a chart without any point shows its axes alone.
  // A hidden series keeps its data and its column.
  void SetSeriesVisible(int column, bool visible);
  bool IsSeriesVisible(int column) const;

  QImage ToImage(int width = 0, int height = 0) const;
  // The pixel of a value (x, y) of the first visible series in ToImage(width, height).
  QPointF MapValue(double x, double y, int width, int height) const;
  bool SaveBitmap(const std::string& path) const override;  // BMP through Qt
  void Print(QPrinter& printer) const override;
  void CopyToClipboard() const override;  // the picture and the data as tab-delimited text
  // Tab-delimited text of the data: a header row of names, then category and values.
  std::string DataAsText() const;

  // Right clicks on the chart, in the widget's coordinates.
  void SetContextMenuHandler(std::function<void(int x, int y)> handler);
  // Releases of the right mouse button on the chart, in the widget's coordinates.
  void SetRightReleaseHandler(std::function<void(int x, int y)> handler);

private:
  struct Impl;
  std::unique_ptr<Impl> d_;
  void Rebuild();
  void BuildSeries();
  void ApplyLook();
};

}  // namespace plat
