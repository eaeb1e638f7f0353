// Draws the control panel's pictures from the control description file at build time:
// for every panel its solid regions and its buttons and sticks on a transparent ground,
// each button in its own rectangle of the picture with its name along its bottom edge, as
// PNG into the program folder.
//   qv_panelgen <QvSceneControl.dat> <output folder>
#include "scene3d/engine/view/controlfile.h"
#include "scene3d/engine/view/hudcontrols.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <osg/Image>
#include <osgDB/WriteFile>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Rgba {
  unsigned char r, g, b, a;
};

void Fill(osg::Image& im, int x0, int y0, int w, int h, Rgba c) {
  for (int y = std::max(0, y0); y < std::min(im.t(), y0 + h); ++y)
    for (int x = std::max(0, x0); x < std::min(im.s(), x0 + w); ++x) {
      unsigned char* p = im.data(x, y);
      p[0] = c.r;
      p[1] = c.g;
      p[2] = c.b;
      p[3] = c.a;
    }
}

void Disc(osg::Image& im, double cx, double cy, double radius, Rgba c) {
  for (int y = 0; y < im.t(); ++y)
    for (int x = 0; x < im.s(); ++x) {
      const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
      if (dx * dx + dy * dy <= radius * radius) Fill(im, x, y, 1, 1, c);
    }
}

// The face colour of a button by its kind: steps blue-grey, toggles amber, presses green.
Rgba Face(const ControlButton& b) {
  if (b.pressKind == 1) return {170, 120, 50, 255};
  if (b.frameKind == 2) return {90, 110, 150, 255};
  return {70, 140, 90, 255};
}

// An arrow-head mark near the top edge of a step button, so that the buttons differ.
void Mark(osg::Image& im, const ControlButton& b, Rgba c) {
  const int cx = b.x + b.width / 2, top = b.y + b.height - 6;
  for (int row = 0; row < 6; ++row) Fill(im, cx - row, top - row, 2 * row + 1, 1, c);
}

// The button's name in the label font along its bottom edge, the largest size up to 13
// pixels that fits its width, blended by the glyphs' coverage.
class Labeller {
 public:
  Labeller() {
    const std::string font = LabelFontFile();
    if (font.empty() || FT_Init_FreeType(&m_lib) != 0) return;
    if (FT_New_Face(m_lib, font.c_str(), 0, &m_face) != 0) m_face = nullptr;
  }
  ~Labeller() {
    if (m_face) FT_Done_Face(m_face);
    if (m_lib) FT_Done_FreeType(m_lib);
  }
  bool Ready() const { return m_face != nullptr; }
  void Draw(osg::Image& im, const ControlButton& b, Rgba c) {
    if (!m_face) return;
    for (int size = 13; size >= 7; --size) {
      if (FT_Set_Pixel_Sizes(m_face, 0, static_cast<FT_UInt>(size)) != 0) return;
      const int width = Advance(b.name);
      if (width > b.width - 6 && size > 7) continue;
      int pen = b.x + (b.width - width) / 2;
      const int baseline = b.y + 5;
      for (unsigned char ch : b.name) {
        if (FT_Load_Char(m_face, ch, FT_LOAD_RENDER) != 0) continue;
        const FT_GlyphSlot g = m_face->glyph;
        for (unsigned row = 0; row < g->bitmap.rows; ++row)
          for (unsigned col = 0; col < g->bitmap.width; ++col) {
            const int x = pen + g->bitmap_left + static_cast<int>(col);
            const int y = baseline + g->bitmap_top - 1 - static_cast<int>(row);  // the picture's rows go up
            if (x < b.x || x >= b.x + b.width || y < b.y || y >= b.y + b.height) continue;
            const double a = g->bitmap.buffer[row * g->bitmap.pitch + col] / 255.0;
            unsigned char* p = im.data(x, y);
            p[0] = static_cast<unsigned char>(p[0] + (c.r - p[0]) * a + 0.5);
            p[1] = static_cast<unsigned char>(p[1] + (c.g - p[1]) * a + 0.5);
            p[2] = static_cast<unsigned char>(p[2] + (c.b - p[2]) * a + 0.5);
          }
        pen += static_cast<int>(g->advance.x >> 6);
      }
      return;
    }
  }

 private:
  int Advance(const std::string& text) {
    int w = 0;
    for (unsigned char ch : text)
      if (FT_Load_Char(m_face, ch, FT_LOAD_DEFAULT) == 0) w += static_cast<int>(m_face->glyph->advance.x >> 6);
    return w;
  }
  FT_Library m_lib = nullptr;
  FT_Face m_face = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: qv_panelgen <control file> <output folder>\n");
    return 2;
  }
  std::vector<ControlPanel> panels;
  std::string error;
  int line = 0;
  if (!ReadControlFile(argv[1], panels, error, line) || panels.empty()) {
    std::fprintf(stderr, "qv_panelgen: cannot read %s (line %d)\n", argv[1], line);
    return 1;
  }
  Labeller labels;
  if (!labels.Ready()) std::fprintf(stderr, "qv_panelgen: no label font, buttons drawn without names\n");
  for (const ControlPanel& p : panels) {
    osg::ref_ptr<osg::Image> im = new osg::Image;
    im->allocateImage(p.width, p.height, 1, GL_RGBA, GL_UNSIGNED_BYTE);
    Fill(*im, 0, 0, p.width, p.height, {0, 0, 0, 0});
    for (const ControlRegion& r : p.regions) Fill(*im, r.x, r.y, r.width, r.height, {40, 44, 52, 255});
    for (const ControlButton& b : p.buttons) {
      Fill(*im, b.x, b.y, b.width, b.height, {20, 20, 24, 255});
      if (b.pressKind == 4) {
        // A stick: its well and the knob at its centre.
        Fill(*im, b.x + 2, b.y + 2, b.width - 4, b.height - 4, {60, 64, 76, 255});
        Disc(*im, b.x + b.width / 2.0, b.y + b.height / 2.0, std::min(b.width, b.height) / 3.0, {176, 180, 196, 255});
      } else {
        Fill(*im, b.x + 2, b.y + 2, b.width - 4, b.height - 4, Face(b));
        Mark(*im, b, {230, 230, 235, 255});
      }
      labels.Draw(*im, b, {248, 248, 248, 255});
    }
    const std::string out = std::string(argv[2]) + "/" + p.picture;
    if (!osgDB::writeImageFile(*im, out)) {
      std::fprintf(stderr, "qv_panelgen: cannot write %s\n", out.c_str());
      return 1;
    }
  }
  return 0;
}
