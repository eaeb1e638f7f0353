// Draws the installation's vegetation pictures at build time: tree and bush silhouettes on
// a transparent ground, as PNG. The built-in trees go to the program folder; the tree data
// folder gets the same trees by kind, the hedge texture and the sample's oak.
//   qv_treegen <program folder> <data folder>
#include <osg/Image>
#include <osgDB/WriteFile>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

struct Rgb {
  int r, g, b;
};

osg::ref_ptr<osg::Image> Blank(int w, int h) {
  osg::ref_ptr<osg::Image> im = new osg::Image;
  im->allocateImage(w, h, 1, GL_RGBA, GL_UNSIGNED_BYTE);
  std::fill(im->data(), im->data() + static_cast<size_t>(w) * h * 4, 0);
  return im;
}

// Row 0 is the bottom of the picture, as the texture coordinates count.
void Put(osg::Image& im, int x, int y, Rgb c) {
  if (x < 0 || y < 0 || x >= im.s() || y >= im.t()) return;
  unsigned char* p = im.data(x, y);
  p[0] = static_cast<unsigned char>(c.r);
  p[1] = static_cast<unsigned char>(c.g);
  p[2] = static_cast<unsigned char>(c.b);
  p[3] = 255;
}

// A little shading across the crown so the silhouette reads as round.
Rgb Shade(Rgb c, double f) {
  auto s = [f](int v) { return std::clamp(static_cast<int>(v * f), 0, 255); };
  return {s(c.r), s(c.g), s(c.b)};
}

void Trunk(osg::Image& im, double cx, double width, double top) {
  const Rgb bark{110, 80, 50};
  for (int y = 0; y < static_cast<int>(top); ++y)
    for (int x = static_cast<int>(cx - width / 2); x <= static_cast<int>(cx + width / 2); ++x) Put(im, x, y, bark);
}

void Blob(osg::Image& im, double cx, double cy, double rx, double ry, Rgb c) {
  for (int y = static_cast<int>(cy - ry); y <= static_cast<int>(cy + ry); ++y)
    for (int x = static_cast<int>(cx - rx); x <= static_cast<int>(cx + rx); ++x) {
      const double dx = (x - cx) / rx, dy = (y - cy) / ry;
      if (dx * dx + dy * dy <= 1.0) Put(im, x, y, Shade(c, 0.85 + 0.25 * (dy + 1) / 2 - 0.1 * dx));
    }
}

osg::ref_ptr<osg::Image> Deciduous(int variant) {
  const int w = 128, h = 128;
  osg::ref_ptr<osg::Image> im = Blank(w, h);
  // Darker than the lit terrain, so a forest reads against the slope behind it.
  const Rgb leaf[] = {{45, 110, 45}, {60, 118, 38}, {38, 98, 52}};
  const Rgb c = leaf[variant % 3];
  Trunk(*im, w / 2.0, 10, 50);
  if (variant == 0) {
    Blob(*im, 64, 80, 58, 46, c);
  } else if (variant == 1) {
    Blob(*im, 44, 72, 36, 32, c);
    Blob(*im, 84, 72, 36, 32, c);
    Blob(*im, 64, 98, 40, 28, c);
  } else {
    Blob(*im, 64, 84, 44, 42, c);
    Blob(*im, 64, 60, 56, 22, c);
  }
  return im;
}

osg::ref_ptr<osg::Image> Conifer(int variant) {
  const int w = 64, h = 128;
  osg::ref_ptr<osg::Image> im = Blank(w, h);
  const Rgb needle[] = {{28, 84, 52}, {34, 90, 44}, {24, 78, 58}};
  const Rgb c = needle[variant % 3];
  Trunk(*im, w / 2.0, 6, 20);
  const int tiers = 3 + variant;
  for (int t = 0; t < tiers; ++t) {
    const double base = 14 + t * (100.0 / tiers), top = base + 140.0 / tiers;
    const double half = (w / 2.0 - 2) * (1.0 - 0.55 * t / tiers);
    for (int y = static_cast<int>(base); y < static_cast<int>(std::min(top, 127.0)); ++y) {
      const double hw = half * (top - y) / (top - base);
      for (int x = static_cast<int>(w / 2.0 - hw); x <= static_cast<int>(w / 2.0 + hw); ++x)
        Put(*im, x, y, Shade(c, 0.85 + 0.3 * (x - (w / 2.0 - hw)) / (2 * hw + 1)));
    }
  }
  return im;
}

osg::ref_ptr<osg::Image> Hedge() {
  const int w = 256, h = 64;
  osg::ref_ptr<osg::Image> im = Blank(w, h);
  const Rgb c{55, 115, 45};
  for (int x = 0; x < w; ++x) {
    // A ragged top: the bushes' crowns along the wall.
    const double top = 52 + 6 * std::sin(x * 0.19) + 3 * std::sin(x * 0.53);
    for (int y = 0; y < static_cast<int>(top) && y < h; ++y)
      Put(*im, x, y, Shade(c, 0.8 + 0.3 * y / top + 0.08 * std::sin(x * 1.7 + y * 0.9)));
  }
  return im;
}

bool Write(const osg::Image& im, const std::filesystem::path& path) {
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  // Written aside and renamed, so a stopped build leaves no half picture.
  const std::filesystem::path temp = path.string() + ".part.png";
  if (!osgDB::writeImageFile(im, temp.string())) {
    std::fprintf(stderr, "qv_treegen: cannot write %s\n", temp.string().c_str());
    return false;
  }
  std::filesystem::rename(temp, path, ec);
  if (ec) std::fprintf(stderr, "qv_treegen: cannot write %s\n", path.string().c_str());
  return !ec;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: qv_treegen <program folder> <data folder>\n");
    return 2;
  }
  const std::filesystem::path exe = argv[1], trees = std::filesystem::path(argv[2]) / "TreeData";
  bool ok = true;
  for (int k = 0; k < 3; ++k) {
    char name[64];
    std::snprintf(name, sizeof name, "Deciduous_ZB%03d.png", k + 1);
    osg::ref_ptr<osg::Image> d = Deciduous(k);
    ok = Write(*d, exe / name) && Write(*d, trees / "Deciduous" / name) && ok;
    std::snprintf(name, sizeof name, "Conifer_ZB%03d.png", k + 1);
    osg::ref_ptr<osg::Image> c = Conifer(k);
    ok = Write(*c, exe / name) && Write(*c, trees / "Conifer" / name) && ok;
  }
  ok = Write(*Hedge(), trees / "Hedges" / "Hedge_ZB001.png") && ok;
  ok = Write(*Deciduous(0), trees / "Oak.png") && ok;
  return ok ? 0 : 1;
}
