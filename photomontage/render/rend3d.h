#pragma once
// The turbine renderer: a panel model of one turbine type (tower, blades, hub, disc,
// nacelle parts), read from a turbine data or geometry file, placed with yaw, blade
// position and pitch, and rendered as seen from the photomontage viewpoint into one
// turbine image file per turbine and frame. Scan lines with per-pixel normals, sun and
// sky lighting with highlights, fog and aviation-light glows, 4 x 4 super-sampling;
// components drawn back to front from fixed order tables (no depth buffer).
//
// Every operation returns 0 or an error number, records it as the last error and
// reports it through the process-wide error list. The object is large (all tables are
// fixed arrays): make it once on the heap and keep it.
#include <cstdint>
#include <memory>
#include <string>

class CAviationLight;

namespace plat {
class AtomicWriter;
}

class CRend3D {
public:
  enum : int32_t {
    kMaxPanels = 10000,
    kMaxComponents = 256,
    kMaxTowerSections = 64,
    kMaxBladeSections = 64,
    kMaxHubSections = 50,
    kMaxNacelleRows = 128,
    kMaxNacellePoints = 32,
    kMaxNacelles = 32,
    kMaxLights = 32,
    kProfilePoints = 17,
  };
  // Component type codes.
  enum : int32_t {
    kTower = 1, kBladeRead = 2, kHub = 3, kDisc = 4, kNacelle = 5, kBlade1 = 6,
    kBladeTemplate = 12, kHubTemplate = 13, kDiscTemplate = 14, kNacelleTemplate = 15,
  };

  struct Panel {
    float x[4], y[4], z[4];
    float nx[4], ny[4], nz[4];
    float pnx, pny, pnz;
    int32_t colour[4];  // 0x00RRGGBB
    int32_t colourMode;  // 2: the corner colours are interpolated
  };
  struct Component {
    int32_t type, material, first, last;  // last < first: no panels
    int32_t firstRow, lastRow, pointsPerRow;  // nacelle parts
    int32_t format;
  };
  struct Material {
    int32_t red, green, blue, grey, gloss, specular;
  };
  struct Light {
    int32_t type, on, heightFlag;
    float height, x, y, xTurned, yTurned;
    int32_t red, green, blue;
    float size, sizeDistance, growth, core, minimum;
    int32_t model, edgeModel;
    double constant, linear, quadratic;
  };

  CRend3D();
  ~CRend3D();
  CRend3D(const CRend3D&) = delete;
  CRend3D& operator=(const CRend3D&) = delete;

  // Reads the geometry of a turbine data file ("[TURBINEDATA]", the geometry section
  // inside) or of a geometry file ("[TURBINEGEOMETRY]") into the model, replacing it.
  // counts[0] gets the nacelle parts declared (-1 none); counts[1] and counts[2] the y
  // of the last hub section and the diameter as floats stored in the integer elements.
  // 10002 missing file, 15522 not opened, 15523 a line missing, 15521 not turbine data, a
  // line without "=" or a table (components, nacelle parts, hub sections) that would
  // overflow, 15524 to 15528 panel, section, row and point limits. The model is then
  // unusable until a later read succeeds.
  int32_t RendGeomInput(const std::string& path, int32_t* counts);
  // Places the model: blade angle (degrees), direction (yaw = fmod(direction + 180, 360)
  // - 180) and blade pitch (degrees). 15529 to 15534 for a corner normal or a panel
  // without area; without a read model the read's error.
  int32_t RendGeomSetup(float bladeAngle, float direction, float pitch);

  // The viewing steps, in the order the view calls them.
  void REND_INIT(int32_t projection);
  void REND_VIEW_POINT(double easting, double northing, double eyeHeight, float direction,
                       float pitch, float fieldOfView);
  // Pixel columns and rows (rows count up from the bottom) from projection units.
  void REND_PLOT_INIT(int32_t firstColumn, int32_t firstRow, int32_t lastColumn,
                      int32_t lastRow, double hScale, double hOffset, double vScale,
                      double vOffset);
  void REND_SOURCE_POINT(float x, float y, float z);
  // Fractions (the view's percentages / 100).
  void REND_LIGHT_INTENSITY(float ambientVariation, float ambient, float diffuse,
                            float specular);
  // Percentages; on when any is non-zero.
  void REND_COLOUR_SHIFT(int32_t brightness, int32_t red, int32_t green, int32_t blue);
  // Mode 0 none, 1 exponential, 2 squared exponential, 3 linear; colour 0 to 255.
  void REND_FOG(int32_t mode, float density, float start, float end, bool fogLights,
                int32_t red, int32_t green, int32_t blue);

  // Clears all light slots.
  void ResetLights();
  // Fills slot n (1 to 32) from position `location` of the light with the given type (9
  // nacelle, 10 tower) and state (0 off); anything else is ignored. Widens the model's
  // height range to the light.
  void SetLight(int32_t slot, int32_t type, int32_t state, int32_t location,
                const CAviationLight& light);

  // Renders the placed model at the position into the image file
  // projectFolder/Photomontage/Turbines/T%03d%04d.T01 (identifier / 10000, % 10000) and
  // appends its line to the summary file (summaryPath, relative to the project folder,
  // opened at the first turbine of a run). 0 written, 1 hidden or outside the image (no
  // file), 15017 a file that cannot be written, 15015 no memory for the rows. Rows are
  // rendered in bands on all cores (threads 0) or on `threads` of them, the bytes the same.
  int32_t RendTurbine(const std::string& projectFolder, int32_t identifier,
                      const std::string& summaryPath, double easting, double northing,
                      double baseHeight, double hidingHeight);
  // Ends the run's summary file; false when it could not be written (15017).
  bool CloseSummary();
  void SetThreads(unsigned threads) { m_nThreads = threads; }

  // Which order table row the placed model uses for a turbine at the position, seen from
  // the viewpoint.
  int32_t OrderRowFor(double easting, double northing) const;
  // Tower radius at a height of the tower profile (0 above its top).
  float TowerRadiusAt(float height) const;

  int32_t GetLastError() const { return m_nLastError; }
  int32_t GetComponentCount() const { return m_nComponents; }
  int32_t GetPanelCount() const { return m_nPanels; }
  const Panel& GetPanel(int32_t p) const { return m_pPanels[p]; }
  const Component& GetComponent(int32_t c) const { return m_components[c]; }
  const Material& GetMaterial(int32_t c) const { return m_materials[c]; }
  int32_t GetNacelleCount() const { return m_nNacelles; }
  int32_t GetBlades() const { return m_nBlades; }
  float GetDiameter() const { return m_fDiameter; }
  float GetHubHeight() const { return m_fHubHeight; }
  // A map point in picture pixels through the projection and the plot window: the column
  // from the left, the row from the bottom.
  void PictureOf(double e, double n, double h, double& column, double& row) const {
    double hu = 0, vu = 0;
    Project(e, n, h, &hu, &vu);
    column = ColumnOf(hu), row = RowOf(vu);
  }
  float GetYaw() const { return m_fYaw; }
  float GetAzimuthOffset() const { return m_fAzimuthOffset; }
  float GetHighestZ() const { return m_fZMax; }
  float GetLowestZ() const { return m_fZMin; }
  float GetLowestTip() const { return m_fTipMin; }
  const Light& GetLight(int32_t slot) const { return m_lights[slot - 1]; }

  // What one turbine's rendering needs besides the model, and a band's row buffers.
  struct Scene;
  struct RowBuffers;

private:
  // Geometry reading (rend3dgeom.cpp).
  class Reader;
  int32_t Fail(int32_t number, const std::string& subject, const char* where);
  int32_t ReadBody(Reader& r, int32_t format, int32_t* counts);
  int32_t RendTowerInput(Reader& r, int32_t format);
  int32_t RendBladeInput(Reader& r, int32_t format);
  int32_t RendHubInput(Reader& r, int32_t format, int32_t* counts);
  int32_t RendDiscInput(Reader& r, int32_t format, const int32_t* counts);
  int32_t RendNacelleInput(Reader& r, int32_t format, int32_t part);
  int32_t ReadColours(Reader& r, int32_t format, const char* where);
  int32_t ReadMaterial(Reader& r, int32_t format, const char* where, const std::string& rgb);
  int32_t CopyComponent(int32_t templ, int32_t type, const char* where);
  void ResetModel();
  int32_t RendNormCalc();
  int32_t RendBladeCorners(int32_t comp);
  int32_t RendNacelleCorners(int32_t comp);
  bool RendNormAve(const int32_t* panels, int n, float* out) const;
  // Corner colours of a panel between two sections (format above 40) or the component's.
  void SetBandColours(Panel& p, int32_t format, int32_t mode, int32_t colour, int32_t below);
  Panel* NewPanel(const char* where, const std::string& subject);
  int32_t m_compColour = 0;

  // Rendering (rend3d.cpp).
  void Project(double e, double n, double h, double* hu, double* vu) const;
  double ColumnOf(double hu) const { return m_dHScale * hu + m_dHOffset; }
  double RowOf(double vu) const { return m_dVScale * vu + m_dVOffset; }
  int32_t OrderRow(double azimuth) const;
  // Renders row G into out (intensity, mask, red, green, blue, each HSIZE bytes).
  void RenderRow(const Scene& sc, int32_t G, RowBuffers& buf, uint8_t* out) const;
  void DrawComponent(const Scene& sc, int32_t comp, int32_t G, RowBuffers& buf) const;
  void DrawLights(const Scene& sc, int32_t kind, int32_t G, RowBuffers& buf) const;
  bool StartSummary(const std::string& projectFolder, const std::string& summaryPath);

  // Model.
  std::unique_ptr<Panel[]> m_pPanels;
  Component m_components[kMaxComponents];
  Material m_materials[kMaxComponents];
  int32_t m_nComponents = 0;
  int32_t m_nPanels = 0;
  bool m_bModelReady = false;
  std::string m_strGeomFile;

  float m_fDiameter = 0, m_fRadius = 0, m_fHubHeight = 0, m_fOverhang = 0;
  float m_fAxisAngle = 0, m_fConeAngle = 0;
  int32_t m_nDownwind = 0, m_nAntiClockwise = 0, m_nBlades = 1;
  int32_t m_nTowerSections = 0;
  float m_towerHeight[kMaxTowerSections] = {}, m_towerRadius[kMaxTowerSections] = {};
  // Blade sections of the last blade read: smooth flags and aerofoil types.
  int32_t m_nBladeSections = 0;
  int32_t m_bladeSmooth[kMaxBladeSections] = {}, m_bladeType[kMaxBladeSections] = {};
  // Nacelle points (x, y, z and three smoothing flags), rows of all parts together.
  int32_t m_nNacelleRows = 0;
  float m_nacX[kMaxNacelleRows][kMaxNacellePoints] = {};
  float m_nacY[kMaxNacelleRows][kMaxNacellePoints] = {};
  float m_nacZ[kMaxNacelleRows][kMaxNacellePoints] = {};
  int32_t m_nacFlag[kMaxNacelleRows][kMaxNacellePoints][3] = {};
  int32_t m_nNacelles = 0;
  float m_nacMean[kMaxNacelles][3] = {};
  int32_t m_nacRank[kMaxNacelles][3] = {};

  float m_fXMin = 0, m_fXMax = 0, m_fYMin = 0, m_fYMax = 0, m_fZMin = 0, m_fZMax = 0;
  float m_fTipMin = 0;

  float m_fYaw = 0, m_fAzimuthOffset = 0, m_fPitch = 0;
  int32_t m_nLastError = 0;

  // Viewing.
  int32_t m_nProjection = 1;
  double m_dEast = 0, m_dNorth = -5000, m_dEye = 0;
  double m_dDirection = 0, m_dPitchView = 0, m_dFieldOfView = 60;
  double m_dCosD = 1, m_dSinD = 0, m_dCosP = 1, m_dSinP = 0, m_dFocal = 1;
  double m_dHScale = 1, m_dHOffset = 0, m_dVScale = 1, m_dVOffset = 0;
  int32_t m_nIhMin = 0, m_nIvMin = 0, m_nIhMax = 0, m_nIvMax = 0;
  float m_sun[3] = {0.70710678f, -0.5f, 0.5f};
  float m_sky[3] = {0, 0, 1};
  float m_fElevation = 0;
  float m_fAmbient = 0.75f, m_fDiffuse = 0.25f, m_fAmbientVar = 0.2f, m_fSpecular = 1.0f;
  int32_t m_nFogMode = 0;
  float m_fFogDensity = 0.0001f, m_fFogStart = 0, m_fFogEnd = 10000;
  int32_t m_fogColour[3] = {192, 192, 192};
  bool m_bFogLights = true;
  bool m_bShift = false;
  int32_t m_shift[3] = {0, 0, 0};
  Light m_lights[kMaxLights];
  int32_t m_nSuper = 1;
  unsigned m_nThreads = 0;

  std::unique_ptr<plat::AtomicWriter> m_pSummary;  // open from the first turbine of a run
};
