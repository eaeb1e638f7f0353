#pragma once
// The horizon view's engine: the project's height grid held in thousandths of a metre,
// with the earth's curvature and refraction baked in (the pre-4.0.2.1 method) or applied
// per node relative to the viewpoint; the projection of map points into angle
// coordinates (cylindrical, plane and tilted); the node angles of the whole grid; the
// hidden-line wireframe walked from the viewpoint outwards with its floating horizon,
// ridge lines and the filled strips of the alternate method. It draws through a
// CHorizonSink; the window half (CHorizonView) maps that onto its devices.
#include "photomontage/horizon/quadvisibility.h"
#include "photomontage/horizon/turbineschematic.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CAviationLight;
class CGridData;
class CHorizonSink;
class CViewPoint;
class CWTurbGeom;

class CHorizonModel {
 public:
  static constexpr double kUnitsPerRadian = 28647.88975654115;  // 500 × 180 / π
  static constexpr int32_t kNoDirection = -320000;
  static constexpr int32_t kTopGuard = 160000, kBottomGuard = -160000;

  CHorizonModel();
  virtual ~CHorizonModel();
  CHorizonModel(const CHorizonModel&) = delete;
  CHorizonModel& operator=(const CHorizonModel&) = delete;

  // Viewpoint block, in the order the viewpoint record gives it.
  int32_t ViewEasting = 376510;
  int32_t ViewNorthing = 418710;
  int32_t UseTarget = 0;
  int32_t TargetEasting = 377500;
  int32_t TargetNorthing = 417000;
  float ViewIncAngle = 40.0f;
  float ViewDirection = 155.0f;
  float ViewPitch = -2.4f;
  float ViewBank = 0.0f;
  float TurbineHubHeight = 40.0f;
  float TurbineDiameter = 40.0f;
  int32_t UseSpecGeom = 0;
  double ViewEyeHeight = 40.0;
  double m_dEyeHeight = 0;  // absolute: terrain at the viewpoint plus eye height

  // Earth curvature: the viewpoint set's settings and the method switch.
  int32_t UseCurvature = 1;
  int32_t UseRefraction = 0;
  int32_t RadiusKM = 6370;
  double RefractCoeff = 0.075;
  int32_t m_bPre4021 = 0;
  double m_dHeightOffset = 0;     // metres, keeps every corrected height positive
  double m_dCurvatureFactor = 0;  // k / 2R, per metre

  // Display switches.
  int32_t ViewWireFrame = 1;
  int32_t ViewHorizon = 0;
  int32_t m_bRidgeLines = 0;
  int32_t m_bTransparentWire = 0;
  int32_t m_bShowTurbines = 1;
  int32_t m_bAlternateRender = 0;
  int32_t m_bTiltedProjection = 0;
  int32_t m_bPlaneProjection = 0;
  int32_t m_bGeneralHorizon = 0;
  int32_t MarkTurbineHidden = 0;
  int32_t m_bAdaptiveGrid = 1;
  int32_t m_nAdaptiveDistance = 5000;  // metres
  int32_t m_nRidgeDef[2] = {2, 2};     // the second is the ridge visibility angle
  uint32_t WireFrame = 0x000000, Border = 0x000000;
  int32_t m_nWireWidth = 0;  // logical units, set by the view for its target

  // Terrain in memory.
  int32_t m_bLoaded = 0;
  int32_t m_nValueType = 2;
  int32_t m_nColumns = 0, m_nRows = 0;
  double m_dDx = 0, m_dDy = 0;
  int32_t m_nWest = 0, m_nEast = 0, m_nSouth = 0, m_nNorth = 0;
  std::vector<double> m_ColEasting, m_RowNorthing;
  // Rows from the south, columns + 1 values each, thousandths of a metre.
  std::vector<std::vector<int32_t>> m_Heights;
  double m_dLowest = 1e20, m_dHighest = -1e20;
  std::string m_strGridPath;
  CGridData* m_pGrid = nullptr;  // owned by the document

  // Node angles, rows of columns values; empty until TransformTerrain.
  std::vector<std::vector<int32_t>> m_NodeX, m_NodeY;

  // View window and clip limits (angle units).
  int32_t m_nWinWidth = 0, m_nWinHeight = 0, m_nWinLeft = 0, m_nWinRight = 0;
  int32_t m_nWinBottom = 0, m_nWinTop = 0;
  int32_t m_nCentre = 0, m_nLeftLimit = 0, m_nRightLimit = 0;
  int32_t m_nWrapLeft = 0, m_nWrapRight = 0;
  double m_dCosDir = 1, m_dSinDir = 0, m_dCosPitch = 1, m_dSinPitch = 0, m_dPlaneFactor = 1;

  // Cores for the row loops (0 all, 1 the reference run).
  unsigned m_nThreads = 0;
  // Progress of long steps: a text and a percentage, -1 when the step ends.
  std::function<void(const std::string& text, int percent)> m_Progress;

  // The viewpoint block and the eye height from a viewpoint record (the window no longer
  // narrowed).
  void SetViewpoint(const CViewPoint& v);

  // A zoom narrows the window onto a part of the picture: the view direction and pitch
  // become the part's centre and the field of view the picture's times the factor. The
  // picture's own values are kept meanwhile, and the projection, the turbines' facing and
  // the renderer go on using them, so that the zoom magnifies the picture rather than
  // projecting it again.
  void NarrowWindow(float direction, float pitch, float factor);
  // Back to the picture's own values; nothing when the window is not narrowed.
  void WidenWindow();
  bool IsWindowNarrowed() const { return m_bWindowNarrowed != 0; }
  float PictureIncAngle() const { return m_bWindowNarrowed ? m_fPictureIncAngle : ViewIncAngle; }
  float PictureDirection() const { return m_bWindowNarrowed ? m_fPictureDirection : ViewDirection; }
  float PicturePitch() const { return m_bWindowNarrowed ? m_fPicturePitch : ViewPitch; }
  // Frees the terrain, the node angles and the visibility arrays. Safe to repeat.
  virtual void ReleaseViewData();
  // Opens the grid (exclusive read), reads it and closes the file. On failure (the
  // message shown) nothing is loaded and false is returned.
  bool LoadTerrain();
  // False silently without a grid object or path; otherwise "Grid data file is locked by
  // another user :" or "Error opening grid data file :" with the path on failure.
  bool OpenTerrainGrid();
  // Reads the open grid into the rows; a row that cannot be read stays zero and leaves
  // the grid's error 15116.
  void ReadTerrainGrid();

  // Height in metres for the projection: current method offset less the drop plus the
  // bilinear terrain; pre-4.0.2.1 the stored (corrected) heights alone.
  double GetTerrainHeightAt(double e, double n, int32_t* col = nullptr, int32_t* row = nullptr) const;
  double GetTerrainHeightAtPoint(int32_t e, int32_t n) const;
  double GetRegionHeightAt(double x, double y) const;
  // Cell of a point; false (0, 0) outside the grid or without one.
  bool GetTerrainCell(double e, double n, int32_t& col, int32_t& row) const;
  // The cell nearest the point, clamped onto the grid.
  void GetNearestCell(double e, double n, int32_t& col, int32_t& row) const;
  // A node's height as the projection uses it (stored value, offset, drop).
  double NodeHeight(int32_t col, int32_t row) const;

  // Projects a map point; returns the horizontal angle, sets the vertical.
  int32_t ProjectPoint(double northing, double height, double easting, int32_t& vertical) const;
  // The vertical coordinate of a point straight ahead at elevation pitch (degrees): where
  // the wireframe window, the renderer's plot window and the zoom inverse put the centre.
  double VerticalWindowOffset(double pitchDegrees) const;
  // Its inverse: the pitch whose window centre lies at a vertical coordinate (the pitch
  // itself with the tilted projection, whose centre is always on the horizon).
  double PitchOfVerticalOffset(double vertical) const;
  // Derived members, then (while the wireframe is shown) the node angles, over rows.
  void TransformTerrain();
  // The window for a client (or photo) size in pixels, and the clip limits.
  void SetAngleWindow(int32_t clientWidth, int32_t clientHeight);
  // Page settings and the drawing's place on a printed page (device units).
  int32_t m_nAlignment = 4;  // 0..8: mod 3 left, centre, right; div 3 top, middle, bottom
  float m_fMarginTop = 2.0f, m_fMarginBottom = 2.0f, m_fMarginLeft = 2.0f, m_fMarginRight = 2.0f;  // cm
  int32_t m_bFitToPage = 0, m_nScale = 100;  // percent
  int32_t m_nPageLeft = 0, m_nPageTop = 0, m_nPageRight = 0, m_nPageBottom = 0;
  int32_t m_nPageWidth = 0, m_nPageHeight = 0;
  // Lays a drawing of width by height logical units out on a page of the device's pixels
  // per inch and resolution: fitted, or at the scale (with the printer's resolution, one
  // logical unit a tenth of a millimetre at 100 %), placed by the alignment.
  void LayoutPage(int32_t dpiX, int32_t dpiY, int32_t horzRes, int32_t vertRes, int32_t width,
                  int32_t height, bool usePrinterResolution);
  // Brings a horizontal angle next to the window centre.
  int32_t Unwrap(int32_t x) const;

  // The hidden-line wireframe (or the horizon or ridge lines only).
  void DrawWireframe(CHorizonSink& sink);
  // The alternate method: filled strips from the far corner towards the viewpoint.
  void DrawFilledTerrain(CHorizonSink& sink);

  // The floating horizon, used from index 1.
  int32_t GetHorizonCount() const { return m_nHorizon; }
  const std::vector<int32_t>& HorizonX() const { return m_HorX; }
  const std::vector<int32_t>& HorizonY() const { return m_HorY; }
  // The final horizon's vertical coordinate at x (the top guard where none): for checks
  // against an outside skyline.
  int32_t HorizonHeightAt(int32_t x) const;
  bool IsGeneralHorizon() const;

  // Horizon operations (public for the tests).
  void InitHorizon();
  bool IsAboveHorizon(int32_t x, int32_t y, int32_t& index) const;
  // The same answer by scanning every point, as a reference for the binary search.
  bool IsAboveHorizonLinear(int32_t x, int32_t y, int32_t& index) const;
  static bool IntersectSegments(const int32_t a[4], const int32_t b[4], int32_t& x, int32_t& y);

  // Rings walked by the last drawing and the largest step used (for the tests).
  int32_t m_nLastRing = 0, m_nLastStep = 1;

  CQuadVisibility m_Visibility;

  // Turbines of the layout and its added wind farms, filled by the photomontage view.
  struct Turbine {
    double e = 0, n = 0, ground = 0, screen = -1, dist = 0, bladeAngle = 0;
    float hub = 0, diameter = 0;
    int32_t blades = 0, ident = 0, farm = 0, labelPos = 999999, marked = 1;
    int32_t type = 0;  // 1-based in m_Geometries, 0 none
    uint32_t pen = 0xFF0000, fill = 0xFFFFFF;
    // The type's rotor speed (revolutions per minute) and rotation sign (-1 for a rotor
    // that turns the other way).
    float rpm = 0;
    int32_t rotationSign = 1;
  };
  std::vector<Turbine> m_Turbines;
  std::vector<int32_t> m_TurbineOrder;  // farthest first
  CTurbineSchematic m_Schematic;
  // The turbine types' geometries (the layout's turbine list), for the outline model.
  std::vector<const CWTurbGeom*> m_Geometries;
  uint32_t TurbinePen = 0xFF0000, TurbineFill = 0xFFFFFF;
  uint32_t TurbSelected = 0x0000FF, TurbSelectedFill = 0xFFFFFF;
  int32_t m_nSelectedTurbine = 0;  // 1-based, 0 none
  // Colour classes: ranges of turbine numbers (inclusive) drawn in their own colours.
  struct ColourClass {
    uint32_t pen = 0, fill = 0xFFFFFF;
    int32_t first = 0, last = 0;
  };
  ColourClass m_Classes[8] = {{0x0000FF}, {0x00C000}, {0xC000C0}, {0xE0C000},
                              {0x00E8E8}, {0x008000}, {0x0080FF}, {0x000000}};
  int32_t m_bColourClasses = 0;
  int32_t m_nTurbineWidth = 0;     // logical units, set by the view for its target
  // A vector plot's own pens: the wireframe and the turbines each with a device pen and a
  // line width in tenths of a millimetre; turbine polygons filled on the device or not.
  static constexpr int32_t kDeviceWirePen = 2, kDeviceTurbinePen = 3, kDeviceNoFill = 100, kDeviceFill = 101;
  int32_t WFrameLW = 2, TurbineLW = 2, DeviceTurbineFill = 0;
  double m_dLookDown = 0;          // vertical part of the unit direction to the last hub
  // The last turbine's screening points (left tip, turbine, right tip) and their angles.
  double m_ScreenE[3] = {}, m_ScreenN[3] = {}, m_ScreenH[3] = {};
  int32_t m_ScreenX[3] = {}, m_ScreenY[3] = {};

  // The document's one fill of the turbine tables; the heights follow.
  void FillTurbines(std::vector<Turbine> turbines);
  // Ground and screening heights of every turbine (screening -1 below 0.01 m).
  void UpdateTurbineHeights();
  // How high the terrain in front of turbine n (1-based) reaches at its distance, as seen
  // from the eye; -1 when the line of sight crosses no grid line.
  double GetScreeningHeight(int32_t n);
  // Builds and places the schematic of turbine i and projects it; false when it lies more
  // than 100 degrees off the view direction (or at the viewpoint). Pass 1 clips it at the
  // terrain in front.
  bool PlaceTurbine(int32_t i, bool& visible, int32_t pass);
  void SortTurbinesByDistance();
  // Collapses the part of an outline below the line through the three screening points
  // onto the cut (or, marking hidden turbines, lifts it onto the line).
  static void ClipPolygonToTerrain(int32_t n, int32_t* x, int32_t* y, const int32_t sx[3],
                                   const int32_t sy[3], bool markHidden);
  // Markers and identifiers (the MARKERS section of the program's profile).
  int32_t ShowMarker = 1, ShowIdent = 1, ShowIdentLabel = 0, ShowMarkerNotVis = 0;
  int32_t ShowIdentNotVis = 0, DrawMarkerTurbColour = 0, DrawIdentTurbColour = 0;
  int32_t AllowOverlap = 0, SwitchMainMarker = 0, ShowUmbrella = 0, LabelOnTop = 0;
  int32_t MarkerStart = 0, MarkerEnd = 1, MarkerGap = 1, PercentSpace = 110;
  uint32_t Marker = 0x000000, FontColour = 0x000000;
  // Labels on a box of their own background colour; drawn anti-aliased in the
  // smooth-text mode (where the surface has it).
  int32_t SpecTextBackColour = 1;
  uint32_t TextBackColour = 0xFFFFFF;
  int32_t m_bSmoothText = 0;
  int32_t m_nMarkerWidth = 0;                // logical units
  std::vector<std::string> m_LabelTexts;     // per turbine, may be shorter
  // The anchor of turbine i: start and end of its marker (angle units); false when it
  // lies more than 5 degrees outside the view.
  bool GetLabelAnchor(int32_t i, bool& visible, int32_t& x0, int32_t& y0, int32_t& x1, int32_t& y1);
  // Label positions of every turbine (999999 without an anchor), spread unless overlap
  // is allowed.
  void SpreadLabels(CHorizonSink& sink);
  // Labels in the smooth-text mode when it is on and the surface has it; a marker line
  // through n points and a label text, either way.
  void LabelPass(CHorizonSink& sink, const std::function<void()>& labels);
  void DrawMarkerLine(CHorizonSink& sink, const int32_t* x, const int32_t* y, int32_t n, uint32_t colour);
  void DrawLabelText(CHorizonSink& sink, int32_t x, int32_t y, const std::string& text, uint32_t colour);
  bool m_bSmoothLabels = false;  // during a label pass
  // Marker lines from the turbines up to the row of identifiers near the top of the view.
  void DrawTurbineLabels(CHorizonSink& sink);
  // Wind farms of a cumulative view: a bracket over the directions of each farm's turbines
  // with its name above, stacked in levels where they would overlap.
  int32_t ShowUmbrellaEnd = 1, UmbrellaAllLevel = 0, LabelAdjust = 1;
  void SetFarmNames(int32_t count, const std::string* names);
  void DrawUmbrellaLabels(CHorizonSink& sink);
  struct FarmLabel {
    int32_t start = 0, end = 0, boxStart = 0, boxEnd = 0, level = -1, flag = 0;
    bool anchored = false, visible = false, marked = false;
  };
  std::vector<std::string> m_FarmNames;
  std::vector<FarmLabel> m_FarmLabels;  // of the last drawing
  // The aviation lights of a wind farm (0 the run's own layout), from the document; null
  // or an empty list when it has none.
  std::function<const std::vector<std::unique_ptr<CAviationLight>>*(int32_t farm)> m_GetAviationLights;
  double m_dUnitsPerMM = 20;  // angle units per millimetre on the target, for screen sizes
  // The positions of a nacelle or tower light on turbine i, projected, with whether each
  // is above the screening height; the point one metre above the last follows them. False
  // when the first position lies more than 100 degrees off the view direction.
  bool PlaceAviationLights(int32_t i, const CAviationLight& light, std::vector<int32_t>& x,
                           std::vector<int32_t>& y, std::vector<char>& visible);
  // Every turbine farthest first; pass 0 unclipped, pass 1 clipped at the terrain.
  void DrawTurbines(CHorizonSink& sink, int32_t pass);

 protected:
  void DrawTurbineCode(CHorizonSink& sink, int32_t code);
  void DrawTurbineModels(CHorizonSink& sink, int32_t pass);
  void DrawAviationLights(CHorizonSink& sink, int32_t i);
  int32_t UnwrapAround(int32_t x) const;
  struct SegPoint {
    int32_t x, y;
    double e, n, h;
  };
  void DrawGridLine(CHorizonSink& sink, int32_t ring, const std::vector<int32_t>& cols,
                    const std::vector<int32_t>& rows, const std::vector<char>& ridge);
  void DrawHorizonSegments(CHorizonSink& sink, const std::vector<SegPoint>& pts,
                           const std::vector<char>& ridge);
  bool FindHorizonCrossing(const SegPoint& p, const SegPoint& q, int32_t& cx, int32_t& cy) const;
  void ClipAtLimit(SegPoint& p, const SegPoint& other, int32_t limit) const;
  void AppendVisiblePoint(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
  void FlushVisible(CHorizonSink& sink);
  void MergeIntoHorizon();
  void RemoveHorizonDuplicates();
  void DrawQuadrant(CHorizonSink& sink, int32_t quadrant, int32_t vc, int32_t vr);

  int32_t m_nHorizon = 0, m_nHorizonCap = 5000;
  std::vector<int32_t> m_HorX, m_HorY;
  int32_t m_nVisible = 0, m_nVisibleCap = 5000;
  std::vector<int32_t> m_VisX, m_VisY;
  // Plane or tilted projection: edges running against the bearing are walked reversed.
  bool m_bGeneral = false;
  int32_t m_bWindowNarrowed = 0;
  float m_fPictureIncAngle = 40.0f, m_fPictureDirection = 155.0f, m_fPicturePitch = -2.4f;
};
