#pragma once
// The sky dome: 13 rows of elevations by 37 columns of azimuths over the terrain's centre,
// shaded from the horizon colour to the overhead colour or covered with a sky image.
#include <array>
#include <utility>
#include <cstdint>
#include <string>
#include <vector>

namespace osg {
class Geode;
}
class QVHeightGrid;

class QVSky {
 public:
  static constexpr int kRows = 13;
  static constexpr int kColumns = 37;
  static constexpr int kVertices = kRows * kColumns;
  static const float kElevations[kRows];

  // The dome's arrays without the scene graph, vertex k = row * 37 + column.
  struct Dome {
    std::vector<std::array<float, 3>> vertices, normals;
    std::vector<std::array<float, 4>> colours;
    std::vector<std::array<float, 2>> texCoords;  // empty for a colour sky
  };

  QVSky(const QVHeightGrid* grid, std::string imagePath)
      : m_pHeightGrid(grid), m_strImagePath(std::move(imagePath)) {}
  virtual ~QVSky() = default;

  // The geode "Sky" centred over the grid, or null without a grid. The caller takes the
  // first reference.
  osg::Geode* Create(int skyType, int imageType, float rotation, uint32_t horizon,
                     uint32_t overhead);
  osg::Geode* BuildDome(double centreHeight, double cx, double radius, double cy);
  void FillArrays(Dome& dome, double radius, double cx, double cy, double zc) const;
  // Whether the dome carries texture coordinates: an image sky with an image path.
  bool IsImageSky() const { return m_nSkyType == 1 && !m_strImagePath.empty(); }

  int m_nSkyType = 0;
  int m_nImageType = 0;
  float m_fRotation = 0;
  uint32_t m_ColourHorizon = 0xA0AADCFF;
  uint32_t m_ColourOverhead = 0x283C8CFF;
  const QVHeightGrid* m_pHeightGrid = nullptr;
  std::string m_strImagePath;
};
