#pragma once
// The terrain heights the scene stands things on: tiles of regular height posts read from
// the terrain runs' height grid files, looked up with triangle or bilinear interpolation,
// plus the earth-curvature correction that the terrain database was built with.
#include "foundation/geometry/georegion.h"
#include "foundation/referenced.h"

#include <cstdint>
#include <string>
#include <vector>

// Earth curvature and refraction: a point r metres from the centre is lowered by r² times
// the coefficient and the whole terrain raised by the offset.
struct QVCurvature {
  bool m_bComputed = false;
  bool m_bCurvature = true;
  bool m_bRefraction = false;
  int32_t m_nRadiusKM = 6370;
  double m_dRefractCoeff = 0.075;
  double m_dOffset = 0.0;
  double m_dCoefficient = 0.0;
  double m_dHeightShift = 5000.0;
  double m_dCentreX = 0.0;
  double m_dCentreY = 0.0;
};

class QVHeightTile : public smrt::Referenced {
 public:
  QVHeightTile() = default;
  ~QVHeightTile() override = default;

  // Reads the tile; the path resolves against the project folder. False with the error
  // recorded in the error list.
  bool ReadHeightTile(const std::string& path);
  bool GetHeightTile(const std::string& path);
  // Fills the tile from posts in memory (heights[j * nx + i], row j at ymin + j * dy).
  bool SetPosts(int32_t nx, int32_t ny, double xmin, double ymin, double dx, double dy,
                std::vector<float> heights);
  void FreeHeights();
  // The interpolated height; 0 with column and row 0 outside the tile or when not loaded.
  double GetValue(double x, double y, int32_t& col, int32_t& row) const;
  // Whether the decision extent holds the point, bounds included.
  bool Contains(double x, double y) const;
  void Shift(double dx, double dy, double originX, double originY);

  bool m_bLoaded = false;
  std::string m_strPath;
  std::string m_strBaseFolder;  // the project folder relative paths resolve against
  QVCurvature m_Curvature;
  bool m_bInterpolate = true;  // triangles; off: bilinear
  int32_t m_nx = 0, m_ny = 0;
  double m_dx = 0, m_dy = 0;
  double m_originX = 0, m_originY = 0;
  double m_xMin = 0, m_xMax = 0, m_yMin = 0, m_yMax = 0, m_zMin = 0, m_zMax = 0;
  double m_inXMin = 0, m_inXMax = 0, m_inYMin = 0, m_inYMax = 0;
  std::vector<float> m_Heights;
};

class QVHeightGrid : public qv::GeoRegion {
 public:
  QVHeightGrid() { Clear(); }
  ~QVHeightGrid() override;
  void Clear() override;

  bool LoadTiles(const std::vector<std::string>& paths);
  bool ReadHeightGrid(const std::string& path);
  // Adds a tile made elsewhere, widening the grid as a read tile does.
  void AddTile(QVHeightTile* tile);
  void MoveOrigin(double x, double y);
  void ClearTiles();
  void ComputeCurvature(const qv::GeoRegion& region);
  // Fills the grid for a run's region (eastings and northings in metres) as the scene and
  // the terrain archive writer both need it: the tiles read, the extent set to the region,
  // the origin moved to its south-west corner, the curvature taken from the settings
  // and computed over the region. False when a tile fails (every tile dropped).
  bool LoadRegion(const std::vector<std::string>& paths, double west, double south, double east,
                  double north, const QVCurvature& settings);
  // Height at grid coordinates; column and row of the cell used, unchanged outside tiles.
  double GetHeight(double x, double y, int32_t& col, int32_t& row) const;
  double GetHeight(double x, double y) const;
  size_t TileCount() const { return m_Tiles.size(); }

  std::vector<smrt::ref_ptr<QVHeightTile>> m_Tiles;
  double m_dDefaultHeight = 0.0;
  std::string m_strBaseFolder;  // handed to the tiles it reads
  QVCurvature m_Curvature;
};
