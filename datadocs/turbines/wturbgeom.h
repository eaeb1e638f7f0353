#pragma once
// How a turbine type looks: a tower of stacked round sections, blades described along the
// radius, a hub of revolution given by a profile, an optional disc behind the hub and up
// to 256 part rows (nacelle bodies) built from cross-sections. Lengths in metres, colours
// 0 to 255. Read and written as a [TURBINEGEOMETRY] block of keyed text, either a file
// of its own (*.GEO) or embedded in a turbine data file.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/files/dataheader.h"

class CDataStream;

class CWTurbGeom {
public:
  static constexpr int32_t kMaxPartRows = 256;
  static constexpr int32_t kMaxStations = 6;
  static constexpr int32_t kMaxSections = 10000;

  struct Colour {
    int32_t r = 230, g = 230, b = 230;
  };
  struct TowerSection {
    float height = 0, diameter = 0;
    int32_t code = 0, flag = 0;
    Colour colour;
  };
  struct BladeSection {
    float radius = 0, twist = 0, chord = 0, thickness = 0, pitchAxis = 0;
    int32_t profile = 0, flag = 0;
    float further = 0;
    Colour colour;
  };
  struct HubPoint {
    float x = 0, radius = 0, angle = 0;
    int32_t flag = 0;
    Colour colour;
  };
  struct PartPoint {
    float x = 0, y = 0, z = 0;
    int32_t flatPanel = 1, smoothCorner = 0, smoothBlend = 0;
    int32_t colourMode = 0;  // 0 the row colour, 1 constant, 2 graded from the section before
    Colour colour;
  };
  // A station of a part row's key dimensions: where along the part (y) it stands, its
  // width, the heights of its top and bottom, and whether it blends smoothly.
  struct Station {
    float position = 0, width = 0, top = 0, bottom = 0;
    int32_t blend = 0;
  };
  struct PartRow {
    int32_t format = 3;
    std::string name;
    Colour colour;
    int32_t gloss = 2, specular = 20;
    int32_t pointsPerSection = 4, sectionCount = 0;
    int32_t shapeKind = 1, cornerPercent = 10;
    float scale = 1.0f;
    float offsetX = 0, offsetY = 0;  // scale with the diameter
    float referenceHeight = 40.0f;   // the origin's height, normally the hub height
    std::array<int32_t, 3> positionXYZ{1, 1, 1};
    std::array<float, 3> rotationAxis{1, 0, 0};
    float rotation = 0;
    int32_t stationCount = 0;
    std::array<Station, kMaxStations> stations{};
    std::vector<PartPoint> points;  // pointsPerSection x sectionCount, section after section
  };

  CWTurbGeom();
  virtual ~CWTurbGeom();
  CWTurbGeom(const CWTurbGeom&) = delete;
  CWTurbGeom& operator=(const CWTurbGeom&) = delete;

  // Defaults of every part (nothing present, grey, 40 m rotor and hub height).
  void ResetParts();
  // Empties the header and texts, frees every section and point, then ResetParts.
  void Clear();
  void SetTowerSectionCount(int32_t n);
  void SetBladeSectionCount(int32_t n);
  void SetHubSectionCount(int32_t n);
  // Sets the row's counts and reallocates its points: coordinates 0, flags 1, 0, 0 and the
  // row colour. Nothing for a row outside 0 ... 255 or negative counts.
  void AllocPartSections(int32_t row, int32_t pointsPerSection, int32_t sectionCount);

  // Scales the geometry to another rotor diameter and hub height; nothing unless both are
  // above 0. The tower top keeps its scaled distance below the hub.
  void ScaleToTurbine(float diameter, float hubHeight);
  // Rebuilds the hub profile from its front, end and radius; false, with the hub switched
  // off, when the end does not lie behind the front or the shape kind is unknown.
  bool BuildHubProfile();
  // Rebuilds a row's cross-sections from its stations, closed at both ends by a single
  // point on the axis at the middle height of the first and of the last station; false
  // for a row out of range or an unknown shape kind (-1 builds nothing and succeeds).
  bool BuildPartSections(int32_t row);
  // Takes the row's stations back from its points, the closing points at the ends left
  // out (format 3 only; -1 does nothing).
  bool BuildPartRow(int32_t row);
  // Writes one cross-section of the row's shape kind for the station into section s;
  // closing 1 (front) or 2 (rear) writes the closing point instead of the outline.
  void BuildPartSection(int32_t row, int32_t section, const Station& station, int32_t closing = 0);
  // Whether every point of the section is the same point (a closing section).
  bool IsClosingSection(int32_t row, int32_t section) const;
  // Points in one cross-section of a shape kind (0 for an unknown kind).
  static int32_t PointsForShape(int32_t kind);

  // A geometry file of its own. False with the error shown (10021 no name, 10022 cannot
  // open, 15019 later format, 15020 not a geometry file); a failed read leaves it clear.
  virtual bool OnOpenDocument(const std::string& path);
  virtual bool OnSaveDocument(const std::string& path);
  // The block in the form the embedded flag selects (a turbine data file sets it).
  bool TextOutput(CDataStream& stream);
  bool TextInput(CDataStream& stream);

  std::string m_strPathName;
  std::string m_strFileTitle;
  CDataHeader m_header;
  int32_t m_nRelease = 5;  // the generation written: 5 (5.1), 4 (4.2) or 3 (3.1)
  bool m_bEmpty = true;
  std::string m_strText;
  bool m_bEmbedded = false;
  int32_t m_nLoadFromFile = 0;
  std::string m_strGeomFile;

  int32_t m_nFormat = 3;
  bool m_bGeometryReady = false;
  float m_fDiameter = 40.0f;
  float m_fHubHeight = 40.0f;
  float m_fOverhang = 2.7f;  // scales with the diameter
  float m_fFurther = 5.0f;
  float m_fAxisAngle = 0, m_fConeAngle = 0;
  int32_t m_nDownwind = 0;

  bool m_bTower = false;
  int32_t m_nTowerFormat = 3;
  Colour m_towerColour;
  int32_t m_nTowerGloss = 2, m_nTowerSpecular = 20, m_nTowerSegments = 8;
  int32_t m_nTowerExtension = 0, m_nTowerFixedPoint = 1, m_nTowerPanelsFlat = 0;
  std::vector<TowerSection> m_tower;

  bool m_bBlades = false;
  int32_t m_nBladeFormat = 3;
  Colour m_bladeColour;
  int32_t m_nBladeGloss = 2, m_nBladeSpecular = 20, m_nBlades = 3, m_nAntiClockwise = 0;
  std::vector<BladeSection> m_blade;

  bool m_bHub = false;
  int32_t m_nHubFormat = 3;
  int32_t m_nHubShape = 0;  // 0 spinner, 1 flat-fronted cylinder, 2 sphere
  Colour m_hubColour;
  int32_t m_nHubGloss = 2, m_nHubSpecular = 20, m_nHubSegments = 16;
  std::vector<HubPoint> m_hub;
  float m_fHubFront = 0, m_fHubEnd = 0, m_fHubRadius = 0;

  bool m_bDisc = false;
  int32_t m_nDiscFormat = 3;
  Colour m_discColour;
  int32_t m_nDiscGloss = 2, m_nDiscSpecular = 20, m_nDiscSegments = 16;
  float m_fDiscFront = 0, m_fDiscRadius = 0, m_fDiscWidth = 0;  // radius and width scale

  int32_t m_nPartRows = 0;
  std::vector<PartRow> m_parts;  // always kMaxPartRows entries

  // The largest chord of the blade sections (never below 0), and the chord at 90 percent
  // of the last section's radius; both 0 without sections.
  float GetMaxChord() const;
  float GetOuterChord() const;

  // 4 when any part is detailed (its sections are authoritative), else 3.
  int32_t DetailedFormat() const;

private:
  bool ReadBody(CDataStream& s, int32_t generation);
  bool ReadPartRow(CDataStream& s, int32_t row, int32_t generation);
  bool ReadRelease3(CDataStream& s);
  void WriteRelease3(CDataStream& s);
  void WriteGeneralKeys(CDataStream& s) const;
  bool ReadGeneralKeys(CDataStream& s);
  void SetDerivedHubValues();
};
