/*
 * Builds the sky as one OSG geode of 12 triangle strips around the terrain. Create stores the
 * settings on the object, takes the centre and radius from the height grid and passes them to
 * BuildDome. BuildDome has FillArrays compute plain arrays, copies them into OSG arrays and adds
 * the strips. FillArrays reads the stored settings, so they must be set before either method is
 * called directly.
 */
#include "scene3d/engine/scene/qvsky.h"

#include "scene3d/engine/terrain/qvheightgrid.h"

#include <osg/Geode>
#include <osg/Geometry>
#include <osg/Texture2D>
#include <osgDB/ReadFile>
#include <osgDB/Registry>

#include <algorithm>
#include <cmath>

// Degrees above the horizon, lowest row first. The row at -15 carries the dome below the horizon,
// and at 90 the whole row meets in one point.
const float QVSky::kElevations[QVSky::kRows] = {-15, 0, 5, 10, 15, 20, 25, 30, 35, 40, 50, 60, 90};

namespace {
constexpr double kDegToRad = 3.14159265358979323846 / 180.0;

// Red is the top byte and the lowest byte is ignored: 0xA0AADCFF gives 160/255, 170/255 and
// 220/255, about 0.63, 0.67 and 0.86.
std::array<float, 3> ColourOf(uint32_t rgba) {
  return {((rgba >> 24) & 0xFF) / 255.0f, ((rgba >> 16) & 0xFF) / 255.0f, ((rgba >> 8) & 0xFF) / 255.0f};
}
}  // namespace

osg::Geode* QVSky::Create(int skyType, int imageType, float rotation, uint32_t horizon,
                          uint32_t overhead) {
  m_nSkyType = skyType;
  m_nImageType = imageType;
  m_fRotation = rotation;
  m_ColourHorizon = horizon;
  m_ColourOverhead = overhead;
  if (!m_pHeightGrid) return nullptr;
  const QVHeightGrid& g = *m_pHeightGrid;
  const double cx = g.m_xMax > g.m_xMin ? (g.m_xMin + g.m_xMax) / 2 : 0.0;
  const double cy = g.m_yMax > g.m_yMin ? (g.m_yMin + g.m_yMax) / 2 : 0.0;
  const double w = g.m_xMax - g.m_xMin, h = g.m_yMax - g.m_yMin;
  // Half the diagonal puts the grid's corners on the dome's horizon circle: 6000 by 8000 gives
  // 5000. A grid without extent gives 0, and the dome shrinks to a point.
  const double radius = w > 0 && h > 0 ? std::sqrt(w * w + h * h) / 2 : 0.0;
  return BuildDome(g.GetHeight(cx, cy), cx, radius, cy);
}

void QVSky::FillArrays(Dome& dome, double radius, double cx, double cy, double zc) const {
  const auto hz = ColourOf(m_ColourHorizon), ov = ColourOf(m_ColourOverhead);
  const bool image = IsImageSky();
  dome.vertices.assign(kVertices, {});
  dome.normals.assign(kVertices, {});
  dome.colours.assign(kVertices, {});
  dome.texCoords.assign(IsImageSky() ? kVertices : 0, {});
  for (int r = 0; r < kRows; ++r) {
    std::array<float, 4> colour = {hz[0], hz[1], hz[2], 1.0f};
    // Rows 0 and 1 keep the plain horizon colour. Red and green reach the overhead colour at row
    // 12 (11/11), blue already at row 10 (9/9) and is held there, as its fraction would pass 1
    // above. Row 6 is 5/11 of the way in red and green, 5/9 in blue.
    if (r >= 2) {
      colour[0] = hz[0] + (ov[0] - hz[0]) * (r - 1) / 11.0f;
      colour[1] = hz[1] + (ov[1] - hz[1]) * (r - 1) / 11.0f;
      colour[2] = r >= 10 ? ov[2] : hz[2] + (ov[2] - hz[2]) * (r - 1) / 9.0f;
    }
    const double phi = kElevations[r] * kDegToRad;
    for (int c = 0; c < kColumns; ++c) {
      const int k = r * kColumns + c;
      // Column 36 lies at 360 degrees, on top of column 0. The doubled column closes the dome and
      // lets a panorama end at its right edge instead of running back to the left.
      const double a = 10.0 * c;
      const double theta = (a + m_fRotation) * kDegToRad;
      const double dx = std::sin(theta) * std::cos(phi), dy = std::cos(theta) * std::cos(phi),
                   dz = std::sin(phi);
      dome.vertices[k] = {static_cast<float>(cx + radius * dx), static_cast<float>(cy + radius * dy),
                          static_cast<float>(zc + radius * dz)};
      // The normals point inwards, to the viewer inside the dome.
      dome.normals[k] = {static_cast<float>(-dx), static_cast<float>(-dy), static_cast<float>(-dz)};
      if (!image) {
        dome.colours[k] = colour;
        // texCoords is empty for a colour sky, so the code below must not be reached then.
        continue;
      }
      dome.colours[k] = {1, 1, 1, 1};
      if (m_nImageType == 1) {
        // A round image with the zenith in its middle: elevation 90 gives q 0, the horizon 0.45,
        // and -15 would give 0.525 but is held at the image edge, 0.5. The angle leaves out the
        // rotation, so the picture turns with the vertices.
        const double q = std::min((90.0 - kElevations[r]) / 200.0, 0.5);
        dome.texCoords[k] = {static_cast<float>(0.5 + q * std::sin(a * kDegToRad)),
                             static_cast<float>(0.5 + q * std::cos(a * kDegToRad))};
      } else {
        // The panorama strip, also for image types that have no mapping of their own.
        const double s = std::clamp(a / 360.0, 0.0005, 0.9995);
        // The horizon sits at 0.03 and the zenith at 1; the row at -15 would give -0.13 and is
        // held at 0.
        const double t = std::clamp(kElevations[r] * 0.97 / 90.0 + 0.03, 0.0, 1.0);
        dome.texCoords[k] = {static_cast<float>(s), static_cast<float>(t)};
      }
    }
  }
}

osg::Geode* QVSky::BuildDome(double centreHeight, double cx, double radius, double cy) {
  osg::ref_ptr<osg::Geode> geode = new osg::Geode;
  osg::StateSet* state = geode->getOrCreateStateSet();
  if (IsImageSky()) {
    osg::ref_ptr<osg::Image> image =
        osgDB::readImageFile(m_strImagePath, osgDB::Registry::instance()->getOptions());
    // When the image cannot be read the dome is still built, white and without a texture.
    if (image) {
      osg::ref_ptr<osg::Texture2D> texture = new osg::Texture2D(image.get());
      texture->setMaxAnisotropy(16.0f);
      state->setTextureAttributeAndModes(0, texture.get(), osg::StateAttribute::ON);
    }
  }
  state->setMode(GL_LIGHTING, osg::StateAttribute::OFF);

  Dome dome;
  FillArrays(dome, radius, cx, cy, centreHeight);
  osg::ref_ptr<osg::Vec3Array> vertices = new osg::Vec3Array(kVertices);
  osg::ref_ptr<osg::Vec3Array> normals = new osg::Vec3Array(kVertices);
  osg::ref_ptr<osg::Vec4Array> colours = new osg::Vec4Array(kVertices);
  for (int k = 0; k < kVertices; ++k) {
    (*vertices)[k].set(dome.vertices[k][0], dome.vertices[k][1], dome.vertices[k][2]);
    (*normals)[k].set(dome.normals[k][0], dome.normals[k][1], dome.normals[k][2]);
    (*colours)[k].set(dome.colours[k][0], dome.colours[k][1], dome.colours[k][2], dome.colours[k][3]);
  }
  osg::ref_ptr<osg::Geometry> geometry = new osg::Geometry;
  geometry->setVertexArray(vertices.get());
  geometry->setColorArray(colours.get(), osg::Array::BIND_PER_VERTEX);
  if (!dome.texCoords.empty()) {
    osg::ref_ptr<osg::Vec2Array> tex = new osg::Vec2Array(kVertices);
    for (int k = 0; k < kVertices; ++k) (*tex)[k].set(dome.texCoords[k][0], dome.texCoords[k][1]);
    geometry->setTexCoordArray(0, tex.get());
  }
  geometry->setNormalArray(normals.get(), osg::Array::BIND_PER_VERTEX);
  // Two neighbouring rows make a strip of 74 indices, upper vertex first. This order sets the
  // winding of the triangles.
  for (int r = 0; r + 1 < kRows; ++r) {
    osg::ref_ptr<osg::DrawElementsUInt> strip = new osg::DrawElementsUInt(GL_TRIANGLE_STRIP);
    strip->reserve(2 * kColumns);
    for (int c = 0; c < kColumns; ++c) {
      strip->push_back(static_cast<unsigned>((r + 1) * kColumns + c));
      strip->push_back(static_cast<unsigned>(r * kColumns + c));
    }
    geometry->addPrimitiveSet(strip.get());
  }
  geometry->setUseDisplayList(true);
  geometry->setUseVertexBufferObjects(false);
  geode->addDrawable(geometry.get());
  geode->setName("Sky");
  return geode.release();
}
