#pragma once
// Contour lines of a grid held in memory: level lines cell by cell (marching squares),
// level lines traced as continuous polylines (for dash patterns that run along a line and
// for labels), and the boundaries between areas of equal value in class grids
// (roughness). Tracing produces polylines and label positions in drawing units and hands
// them to a ContourOutput; drawing them is the output's business. Class boundaries can
// instead be stored as contours (ContourLineStore) with the values on their two sides.
#include <cstdint>
#include <string>
#include <vector>

struct ContourPoint {
  double x, y;
  bool operator==(const ContourPoint& o) const { return x == o.x && y == o.y; }
};

// A grid lent to the tracing: value type 2 int16, 3 int32, 4 float32, 5 float64 (other
// types trace nothing), the table of rows (row 0 is the south row), the numbers of
// columns and rows, and the drawing rectangle from the first column and row (x0, y0) to
// the last (x1, y1). Levels handed with it are in the grid's raw units, ascending.
struct ContourGrid {
  int32_t valueType = 0;
  const void* const* rows = nullptr;
  int32_t nc = 0, nr = 0;
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  // With hasNoData, the level walk leaves out every cell with a corner holding noData
  // (raw units): a line ends at such a cell as at the grid's edge. Off for the display.
  int32_t hasNoData = 0;
  double noData = 0;
};

// The part of the drawing that is visible: the clip rectangle in drawing units and its
// size in device pixels (the grid is thinned to about one cell per pixel).
struct ContourView {
  double left = 0, lower = 0, right = 0, upper = 0;
  int32_t deviceWidth = 0, deviceHeight = 0;
};

// A label of a traced line: the level value and its text, the start of the line (anchor)
// and a later point that gives the direction, the direction's angle in degrees (0 to 360,
// counter-clockwise, drawing units grow north), the font's escapement in tenths of a
// degree as a rotated font takes it, the font height, and where the text goes so that it
// sits centred on the line.
struct ContourLabel {
  double value = 0;
  std::string text;
  int32_t anchorX = 0, anchorY = 0;
  int32_t directionX = 0, directionY = 0;
  double angle = 0;
  int32_t escapement = 0;
  int32_t fontHeight = 0;
  double textX = 0, textY = 0;
};

// Where the traced lines and labels go.
class ContourOutput {
 public:
  virtual ~ContourOutput() = default;
  // A cell segment, a dash, or a traced line; a closed line ends on its first point.
  virtual void Polyline(const ContourPoint* points, size_t count) = 0;
  virtual void Label(const ContourLabel& label) {}
  // Called after each grid row and line: the drawing dispatches pending window messages.
  virtual void PumpMessages() {}
  // Before the lines of each level of a many-level trace: the level's index in the list.
  virtual void BeginLevel(int32_t index) {}
  // Printing draws every cell and turns labels the printer's way.
  virtual bool IsPrinting() const { return false; }
};

// Receives traced class boundaries as the contours of a contour data set.
class ContourLineStore {
 public:
  virtual ~ContourLineStore() = default;
  virtual int32_t GetDataType() const = 0;     // 2: roughness
  virtual int32_t GetContourType() const = 0;  // 1: normal (one value a contour)
  // A new contour at the end of the set: its contour type, value, second value (0 for
  // normal contours) and points.
  virtual void AppendContour(int32_t contourType, double value, double secondValue,
                             const std::vector<double>& eastings,
                             const std::vector<double>& northings) = 0;
};

// A contour data set as its drawing reads it: the contours in list order, each with its
// value and its points in map metres.
class CMapContour;

class ContourDataSource {
 public:
  virtual ~ContourDataSource() = default;
  virtual int32_t GetDataType() const = 0;  // 3 feature and 4 boundary data are filled areas
  virtual size_t GetContourCount() const = 0;
  // Whether contour k is the given one (a selected contour); never for a null one.
  virtual bool IsContour(size_t k, const CMapContour* contour) const { return false; }
  virtual double GetContourValue(size_t k) const = 0;
  virtual size_t GetPointCount(size_t k) const = 0;
  virtual const double* GetEastings(size_t k) const = 0;
  virtual const double* GetNorthings(size_t k) const = 0;
};

class CMapRegion;

class CDrawContour {
 public:
  static constexpr int32_t kSegmentLimit = 200000;  // segments of one traced line
  enum : int32_t { errNoMemory = 15015, errTraceLimit = 15331 };

  CDrawContour();
  virtual ~CDrawContour();
  // The defaults of every setting.
  void Init();

  // Draws the levels: traced lines for dashed and dotted pens, cell segments otherwise
  // (or class boundaries with m_bClassBoundaries). Without a view, when printing or with
  // m_bAllLevels, every cell is drawn.
  void DrawGridLevels(ContourOutput* out, const ContourGrid& grid, const double* levels,
                      int32_t count, const ContourView* view = nullptr);
  // Segments cell by cell over the visible part of the grid, thinned to the view, after
  // each row pumping. Large grids are drawn in bands of rows on m_nThreads cores and
  // handed to out in row order on the calling thread. errNoMemory when memory runs out.
  void DrawGridSegments(ContourOutput* out, const ContourGrid& grid, const double* levels,
                        int32_t count, const ContourView* view = nullptr);
  // Traces every line of one level. A line longer than kSegmentLimit segments is cut
  // there and recorded (m_nError errTraceLimit, m_nCutLines). Pumps after each grid row.
  void TraceLevel(ContourOutput* out, const ContourGrid& grid, double level);
  // Traces the levels one after the other, exactly as TraceLevel for each in turn, but
  // files the cells under the levels that cross them in one pass over the grid, so that
  // each level walks only its own cells. The levels are walked on m_nThreads cores; what
  // they draw reaches out in level order on the calling thread, with the same pumping.
  // errNoMemory when the cells or lines cannot be held.
  void TraceLevels(ContourOutput* out, const ContourGrid& grid, const double* levels,
                   int32_t count);
  // One segment under the dash pattern, continuing the phase (remaining length and pen).
  void DrawDashedSegment(ContourOutput* out, double& remaining, bool& penDown, double x1, double y1,
                         double x2, double y2);
  // Boundaries between areas of different value through the middles of the cell edges.
  // With m_pOutput set they are stored there, else drawn on out (when given). The edges
  // that differ are found on m_nThreads cores; the lines are traced on the calling thread.
  void TraceClassBoundaries(ContourOutput* out, const ContourGrid& grid);
  // Traces the grid into a contour set. Height mode: the levels (raw units) in their order,
  // each line stored with value = level / scale and second value 0 (the output's contour
  // type normally 1). Step mode (m_bClassBoundaries): the class boundaries with the values
  // on their left and right, then with m_bBorderSteps the outline stretches, values
  // divided by the scale. A scale of about 0 counts as 1. Points stay real. progress, when
  // given, is pumped after each grid row. Nothing without an output.
  void MakeContours(ContourLineStore* output, const ContourGrid& grid, const double* levels,
                    int32_t count, double scale, ContourOutput* progress = nullptr);
  // Cuts the grid's outline, walked anticlockwise from the south-west point, into stretches
  // of one border value, each stored with that value on its left and kOutside on its right
  // (outside the grid). Cuts lie half-way between differing border points. An outline of
  // one value gives nothing.
  void TraceBorderSteps(const ContourGrid& grid);
  static constexpr double kOutside = -1.0;  // raw value of "no area" beyond the outline
  void FlushLine();
  void StoreLine();
  void ResetPoints();
  const std::vector<ContourPoint>& GetPoints() const { return m_Points; }

  // Draws the levels at every label interval, then (with m_bDrawLabels) one label per
  // traced line of those levels, in values of the level divided by the unit factor.
  void DrawLabelledLevels(ContourOutput* out, const ContourGrid& grid, const double* levels,
                          int32_t count, int32_t labelInterval, double unitFactor,
                          const ContourView* view = nullptr);
  // Walks the level as TraceLevel does without drawing and places one label per line.
  void LabelLevel(ContourOutput* out, const ContourGrid& grid, double level);
  // LabelLevel for each level in turn, walked as TraceLevels walks.
  void LabelLevels(ContourOutput* out, const ContourGrid& grid, const double* levels,
                   int32_t count);
  // The index range of the levels (level / interval, rounded) and the label decimals
  // (m_nLabelDecimals) of the interval in label units (the interval / divisor).
  void LevelIndexRange(int32_t& first, int32_t& last, const double* levels, int32_t count,
                       int32_t labelInterval, double divisor = 1.0);
  void TrackLabelSpace(int32_t x, int32_t y);
  // Places the label when one is ready (the flag is cleared).
  void DrawLevelLabel(double value, ContourOutput* out);
  // The label's text: "  %.nf " or "  %ld " (draw mode 2: " %.nf" or " %ld").
  std::string FormatLevelLabel(double value) const;

  // Draws the contours whose values lie on the levels (every contour with m_bAllLevels),
  // within m_dMin to m_dMax with m_bLimit, in the map region's logical units. Feature and
  // boundary data are drawn as areas elsewhere and draw nothing here. A selected contour,
  // when it is drawn, gets a square outline in the contour pen around each of its points
  // (MarkerHalfSize of the region); without one the drawing is unchanged.
  void DrawContourDataLevels(ContourOutput* out, const CMapRegion& region,
                             const ContourDataSource& data, const double* levels, int32_t count,
                             const CMapContour* selected = nullptr);
  // labelInterval k > 0: the levels whose index is a multiple of k, labelled; k < 0: the
  // others, without labels. Each level is drawn on its own, the selected contour marked in
  // the pass that draws its level.
  void DrawLabelledContourData(ContourOutput* out, const CMapRegion& region,
                               const ContourDataSource& data, const double* levels, int32_t count,
                               int32_t labelInterval, const CMapContour* selected = nullptr);
  // The half-size of a selected contour's squares in logical units: 10 / zoom ratio + 1
  // (integer division), at least 2; a zoom ratio below 1 counts as 1.
  static int32_t MarkerHalfSize(const CMapRegion& region);

  int32_t m_nLineType = 0;  // 0 solid, 1 dash, 2 dot
  int32_t m_nWidth = 1;
  uint32_t m_crColour = 0;  // 0x00BBGGRR
  int32_t m_bLabelTracking = 0;
  int32_t m_bDrawLabels = 1;
  uint8_t m_nLabelDecimals = 0;
  int32_t m_bClassBoundaries = 0;
  int32_t m_bBorderSteps = 0;  // step mode of MakeContours adds the outline stretches
  int32_t m_bAllLevels = 0;
  int32_t m_bLimit = 0;
  double m_dMin = 0, m_dMax = 0;
  double m_dLabelScale = 1.0;
  double m_dValueDivisor = 1.0;
  double m_dClassDivisor = 10000.0;  // class values stored as roughness (data type 2)
  int32_t m_bProgress = 1;
  int32_t m_bPumpMessages = 1;
  int32_t m_nStep = 1;
  int32_t m_nDrawMode = 3;
  double m_dGap = 15.0, m_dDash = 30.0;
  int32_t m_nLabelX = 0, m_nLabelY = 0;
  int32_t m_nDirectionX = -999, m_nDirectionY = -999;
  int32_t m_bLabelReady = 0;
  ContourLineStore* m_pOutput = nullptr;
  double m_dLeftValue = 0, m_dRightValue = 0;
  int32_t m_bSkipDuplicates = 1;
  int32_t m_nError = 0;
  int32_t m_nCutLines = 0;  // lines cut at kSegmentLimit since Init
  int32_t m_nThreads = 0;   // cores that draw from grids: 0 every core, 1 the calling thread
  int32_t m_bFullScan = 0;  // plain forms: each level walks every cell, segments look at all

 private:
  template <class T>
  void SegmentsT(ContourOutput* out, const ContourGrid& grid, const double* levels, int32_t count,
                 const ContourView* view);
  // Holes: the grid's no-data option is on (a template switch, so that the walk without
  // it stays as it was).
  template <class T, bool Holes>
  void TraceLevelT(ContourOutput* out, const ContourGrid& grid, double level, bool draw);
  void TraceOrLabelLevels(ContourOutput* out, const ContourGrid& grid, const double* levels,
                          int32_t count, bool draw);
  template <class Index>
  int32_t TraceFiled(ContourOutput* out, const ContourGrid& grid, const double* levels,
                     int32_t count, const std::vector<double>& table,
                     const std::vector<int32_t>& position, bool draw);
  using CellLists = std::vector<const std::vector<uint32_t>*>;  // cells of a level, in order
  struct WalkScratch;
  size_t WalkCells(ContourOutput* out, const ContourGrid& grid, double level, bool draw,
                   const CellLists& cells, WalkScratch& scratch);
  template <class T, bool Holes>
  size_t WalkCellsT(ContourOutput* out, const ContourGrid& grid, double level, bool draw,
                    const CellLists& cells, WalkScratch& scratch);
  template <class T>
  void ClassBoundariesT(ContourOutput* out, const ContourGrid& grid);
  template <class T>
  void BorderStepsT(const ContourGrid& grid);
  class LevelStore;
  void TraceOrLabel(ContourOutput* out, const ContourGrid& grid, double level, bool draw);
  void AddPoint(double x, double y);
  // The label of a traced line starts at its first point, without a direction yet.
  void AnchorLabel(const ContourPoint& start);
  void EmitTrace(ContourOutput* out, const ContourPoint* first, size_t firstCount,
                 const ContourPoint* second, size_t secondCount, double& remaining,
                 bool& penDown);

  ContourOutput* m_pDraw = nullptr;  // the output of the drawing in progress
  std::vector<ContourPoint> m_Points;
  bool m_bPointsFailed = false;
};

// True when some level L lies within |value| / 1000 of the value (2.2e-16 for values of
// at most 1e-6 in size).
bool IsNearLevel(double value, const double* levels, int32_t count);
// The level a grid value is compared with: values on a level count as below it.
double NudgedLevel(double level);
