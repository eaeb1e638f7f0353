/*
 * Turns forest, hedge and tree records into scene nodes standing on the terrain. The forest and
 * hedge group functions work in three passes: the calling thread reads points and image lists and
 * asks its questions, ParallelFor builds one job per record, and the calling thread then names,
 * logs and attaches the results in record order. Workers touch just their own job and leave
 * messages in a note, since message boxes, the error list and the registry are used from the
 * calling thread. Placement reads one generator per job in a fixed draw order, so adding, dropping
 * or swapping a draw moves what follows it.
 */
#include "scene3d/engine/scene/vegetation.h"

#include "foundation/errors/errorlist.h"
#include "foundation/errors/logstream.h"
#include "foundation/files/pathutil.h"
#include "foundation/geometry/pointinpolygon.h"
#include "foundation/globalvars.h"
#include "foundation/threading/parallelfor.h"
#include "mapdata/objects/group.h"
#include "platform/messagebox.h"
#include "scene3d/data/sceneobjects.h"
#include "scene3d/data/treegroup.h"
#include "scene3d/engine/view/guistate.h"
#include "scene3d/engine/terrain/qvheightgrid.h"

#include <osg/Geode>
#include <osg/Geometry>
#include <osg/Group>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <unordered_map>

namespace {

// A fill that finds no point inside after this many draws for one tree stops there.
constexpr long kMaxDraws = 1000000;
// A wall is cut into at most this many sections.
constexpr size_t kMaxWallQuads = 1000000;

// Used after the parallel pass has finished; workers hand their text over in Note instead of
// writing to the log.
std::ostream& Trace() { return GetLogStream(3); }

// Shows a pending error only when its code is above 0, but clears the list either way, so a
// reported error is not shown again by the next caller.
void InformErrors() {
  if (GetErrorList().GetError() > 0)
    plat::MessageBox(GetErrorList().GetText(), {}, plat::Buttons::Ok, plat::Icon::Information);
  GetErrorList().ClearError();
}

// Expects a format with two int fields: 3 and 12 in the forest format give ForestGroup0003F0012.
// The names built here need at most 34 characters, well inside the buffer.
std::string Numbered(const char* format, int a, int b) {
  char text[64];
  std::snprintf(text, sizeof text, format, a, b);
  return text;
}

// Takes coordinates relative to the grid origin, as Points produces them. Without a grid the
// ground is flat at 320.
double Ground(const QVHeightGrid* grid, double x, double y) { return grid ? grid->GetHeight(x, y) : 320.0; }

// A draw of 0 gives a and a draw of 32767 gives b. One draw is used up even when a equals b.
float RandomF(plat::RandState& r, float a, float b) {
  return a + static_cast<float>(r.Next()) * (b - a) / 32767.0f;
}
double RandomD(plat::RandState& r, double a, double b) {
  return a + static_cast<double>(r.Next()) * (b - a) / 32767.0;
}
// Truncation means b itself comes up only on a draw of 32767. Between 100 and 200, a draw of 16384
// gives 100 + trunc(50.002) = 150.
int Channel(plat::RandState& r, int a, int b) {
  return a + static_cast<int>(std::trunc(static_cast<float>(r.Next()) * static_cast<float>(b - a) / 32767.0f));
}

// Clamps before narrowing, because a plain cast would wrap 256 round to 0.
uint8_t Byte(int v) { return static_cast<uint8_t>(std::clamp(v, 0, 255)); }

// Blue, green and red drawn in that order between the limits' channels; alpha opaque.
osg::Vec4ub DrawColour(plat::RandState& r, uint32_t lo, uint32_t hi) {
  auto ch = [](uint32_t c, int shift) { return static_cast<int>((c >> shift) & 0xff); };
  const int b = Channel(r, ch(lo, 8), ch(hi, 8));
  const int g = Channel(r, ch(lo, 16), ch(hi, 16));
  const int red = Channel(r, ch(lo, 24), ch(hi, 24));
  return osg::Vec4ub(Byte(red), Byte(g), Byte(b), 255);
}

// Red sits in the top byte, then green, then blue; the lowest byte is ignored. 0x11223344 becomes
// 17, 34, 51 with alpha 255.
osg::Vec4ub FixedColour(uint32_t c) {
  return osg::Vec4ub(static_cast<uint8_t>(c >> 24), static_cast<uint8_t>(c >> 16), static_cast<uint8_t>(c >> 8), 255);
}

// Draws the height first, then the aspect, which is a percentage added to 100: a height of 8 with
// an aspect of -25 gives a width of 75 * 8 / 100 = 6. Takes two draws even when the limits are
// equal.
void DrawSize(plat::RandState& r, TreeManager::osgTree& t, float hMin, float hMax, float aMin, float aMax) {
  const double h = RandomD(r, hMin, hMax);
  t.Height = static_cast<float>(h);
  t.Width = static_cast<float>((RandomD(r, aMin, aMax) + 100.0) * static_cast<double>(t.Height) / 100.0);
}

// Returns -1 without drawing when there are no images, so the draws that follow shift by one
// compared with a run that has some. The remainder catches the top draw: with 4 images, 16384
// gives index 2, while 32767 gives 4, which wraps to 0.
int DrawImage(plat::RandState& r, size_t images) {
  if (images == 0) return -1;
  const int n = static_cast<int>(images);
  return static_cast<int>(std::trunc(static_cast<float>(r.Next()) * static_cast<float>(n) / 32767.0f)) % n;
}

// Cumulative lengths along the open polyline.
std::vector<double> Cumulative(int n, const double* xs, const double* ys) {
  std::vector<double> c(n > 0 ? n : 0, 0.0);
  // Points (0,0), (3,4), (3,10) give 0, 5, 11. A repeated point repeats its length, which
  // SegmentAt and PointAt allow for.
  for (int i = 1; i < n; ++i) c[i] = c[i - 1] + std::hypot(xs[i] - xs[i - 1], ys[i] - ys[i - 1]);
  return c;
}

// Binary search for the last segment that starts at or before d. With lengths 0, 5, 11 a d of 5
// gives segment 1, not the end of segment 0; with 0, 5, 5, 11 it gives segment 2 and so steps over
// the zero-length one.
int SegmentAt(const std::vector<double>& c, double d) {
  int lo = 0, hi = static_cast<int>(c.size()) - 1;
  while (hi - lo > 1) {
    const int mid = (lo + hi) / 2;
    if (c[mid] <= d)
      lo = mid;
    else
      hi = mid;
  }
  // Keeps the index at a segment rather than at the last point, so that index + 1 is still an
  // entry when there are two points or more.
  return std::clamp(lo, 0, std::max(0, static_cast<int>(c.size()) - 2));
}

// Needs at least two points, because it reads entry j + 1; both callers check this first. A d past
// the end is not clamped and would run on along the last segment's line.
void PointAt(const std::vector<double>& c, const double* xs, const double* ys, double d, int& j, double& x,
             double& y) {
  j = SegmentAt(c, d);
  const double len = c[j + 1] - c[j];
  const double frac = len > 0 ? (d - c[j]) / len : 0.0;
  x = xs[j] + (xs[j + 1] - xs[j]) * frac;
  y = ys[j] + (ys[j + 1] - ys[j]) * frac;
}

std::string Lower(std::string s) {
  // The cast to unsigned char matters: std::tolower is undefined for negative values, which a
  // plain char can hold for non-ASCII bytes.
  for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return s;
}

std::string TreeFolder() { return GetGlobalVars().GetFolder("TreeData"); }

// False means the name was blank, which also sets error 15014, or the group did not open; list is
// left untouched in both cases. True can still come with an empty list, when none of the named
// files exist.
bool ReadList(const std::string& name, std::vector<std::string>& list, const char* blank, const char* where) {
  if (name.empty()) {
    GetErrorList().SetError(15014, blank, where);
    return false;
  }
  TreeGroup group;
  if (!group.OnOpenDocument(MakeFullPath(TreeFolder(), name))) return false;
  list.clear();
  for (int i = 0; i < static_cast<int>(group.Files.size()); ++i) {
    const std::string path = group.GetTreeFilePath(i);
    std::error_code ec;
    // The error_code overload reports a failed lookup as not existing instead of throwing, so such
    // a path is just left out.
    if (std::filesystem::exists(path, ec)) list.push_back(path);
  }
  return true;
}

// Shifts the points to the grid's origin, which keeps the numbers small enough for the float
// positions used later. The z of each vertex is dropped, since heights are looked up with Ground.
void Points(const qv::Geom& geom, const QVHeightGrid* grid, std::vector<double>& xs, std::vector<double>& ys) {
  const double ox = grid ? grid->m_originX : 0.0, oy = grid ? grid->m_originY : 0.0;
  xs.clear();
  ys.clear();
  for (int i = 0; i < geom.GetNumPoints(); ++i) {
    double x = 0, y = 0, z = 0;
    geom.GetVertex(static_cast<size_t>(i), &x, &y, &z);
    xs.push_back(x - ox);
    ys.push_back(y - oy);
  }
}

// Returns true when the caller must give up, having already told the user.
bool NoGrid(const QVHeightGrid* grid) {
  if (grid) return false;
  plat::MessageBox("Height data grid has not been set.", {}, plat::Buttons::Ok, plat::Icon::Information);
  return true;
}

// The new handler is held both by the viewer's list and by the returned pointer. With no list
// there is no handler, so users of the result test it for null.
osg::ref_ptr<TreeEventHandler> MakeHandler(vegetation::HandlerList* handlers) {
  if (!handlers) return nullptr;
  osg::ref_ptr<TreeEventHandler> h = new TreeEventHandler;
  handlers->push_back(h.get());
  return h;
}

}  // namespace

namespace vegetation {

TreeList Thin(const TreeList& trees, double m) {
  // Written as a negation so that a NaN distance also returns the list unchanged.
  if (!(m > 0)) return trees;
  if (!std::isfinite(m)) {
    // Every pair is closer than an endless distance: the first tree stays alone.
    return trees.empty() ? TreeList{} : TreeList{trees.front()};
  }
  // A tree stays exactly when no tree kept before it lies closer than m: removed trees
  // remove nothing. Kept trees are filed by cell; the 3 × 3 cells around a tree hold all
  // kept trees within m of it in x and y.
  auto key = [](int64_t i, int64_t j) { return (static_cast<uint64_t>(i) << 32) ^ static_cast<uint64_t>(j & 0xffffffff); };
  // Non-finite results go to cell 0 because converting them to an integer is undefined. The clamp
  // keeps an index and its neighbours within 32 bits, so key gives distinct cells distinct values;
  // it never moves two cells further apart, so the 3 × 3 search still finds near trees.
  auto cellOf = [m](double v) {
    double c = std::floor(v / m);
    if (!std::isfinite(c)) c = 0;
    return static_cast<int64_t>(std::clamp(c, -2.0e9, 2.0e9));
  };
  std::unordered_map<uint64_t, std::vector<uint32_t>> grid;
  TreeList kept;
  const double m2 = m * m;
  // List order decides who survives. With m = 4, trees at x = 0, 3 and 5 keep 0 and 5: the one at
  // 3 is too near 0, and once dropped it no longer counts against 5.
  for (const auto& t : trees) {
    const double x = t->Position.x(), y = t->Position.y(), z = t->Position.z();
    const int64_t ci = cellOf(x), cj = cellOf(y);
    bool near = false;
    for (int64_t di = -1; di <= 1 && !near; ++di)
      for (int64_t dj = -1; dj <= 1 && !near; ++dj) {
        auto it = grid.find(key(ci + di, cj + dj));
        if (it == grid.end()) continue;
        for (uint32_t k : it->second) {
          const osg::Vec3f& p = kept[k]->Position;
          const double dx = p.x() - x, dy = p.y() - y, dz = p.z() - z;
          // Compares squares to avoid a root. The test is strict, so a tree at exactly m stays.
          if (dx * dx + dy * dy + dz * dz < m2) {
            near = true;
            break;
          }
        }
      }
    if (near) continue;
    // Files the index the tree is about to get, so this must come before the push_back.
    grid[key(ci, cj)].push_back(static_cast<uint32_t>(kept.size()));
    kept.push_back(t);
  }
  return kept;
}

// Sums signed trapezoids between each edge and the x axis, so parts outside the polygon cancel. A
// square with 100 m sides sums to 10000 in size, which is 1 hectare.
double AreaHectares(int n, const double* xs, const double* ys) {
  if (n <= 2) return 0.0;
  double sum = 0.0;
  for (int i = 1; i < n; ++i) sum += (xs[i] - xs[i - 1]) * (ys[i] + ys[i - 1]) / 2;
  // The edge from the last point back to the first, which the loop does not reach.
  sum += (xs[0] - xs[n - 1]) * (ys[n - 1] + ys[0]) / 2;
  // The sign of the sum depends on which way round the points run, so it is removed.
  return std::fabs(sum) / 10000.0;
}

// Splits the point's offset from each edge into e along it and f across it. For an edge from (0,0)
// to (10,0) and the point (13,4), e = 13 and f = 4; e lies 3 past the end, so the distance is
// sqrt(16 + 9) = 5. With no points the result stays 1e40.
double BoundaryDistance(int n, const double* xs, const double* ys, double a, double b) {
  double best = 1e40;
  for (int i = 0; i < n; ++i) {
    const int k = (i + 1) % n;
    const double len = std::hypot(xs[k] - xs[i], ys[k] - ys[i]);
    // A zero-length edge gets an arbitrary unit direction; with len 0 the branches below then give
    // the plain distance to that point.
    const double ux = len > 0 ? (xs[k] - xs[i]) / len : 1.0, uy = len > 0 ? (ys[k] - ys[i]) / len : 0.0;
    const double e = ux * (a - xs[i]) + uy * (b - ys[i]);
    const double f = ux * (b - ys[i]) - uy * (a - xs[i]);
    double d = std::fabs(f);
    if (e < 0)
      d = std::sqrt(e * e + f * f);
    else if (e > len)
      d = std::sqrt(f * f + (e - len) * (e - len));
    best = std::min(best, d);
  }
  return best;
}

}  // namespace vegetation

// Draws points in the bounding box and rejects those outside the polygon. It neither seeds Rand
// nor clears Note, which PlaceForest does before calling. For one tree the draws run x and y until
// a hit, then three for colour, then height and aspect.
vegetation::TreeList ForestTechniqueManager::RandomFill(long count, int technique, int n, const double* xs,
                                                        const double* ys, float heightMin, float heightMax,
                                                        float aspectMin, float aspectMax, uint32_t colourMin,
                                                        uint32_t colourMax) {
  vegetation::TreeList trees;
  if (n <= 0) return trees;
  auto make = [&]() {
    osg::ref_ptr<TreeManager::osgTree> t = new TreeManager::osgTree;
    t->Technique = technique;
    return t;
  };
  double xMin = 1e20, yMin = 1e20, xMax = -1e20, yMax = -1e20;
  for (int i = 0; i < n; ++i) {
    xMin = std::min(xMin, xs[i]);
    xMax = std::max(xMax, xs[i]);
    yMin = std::min(yMin, ys[i]);
    yMax = std::max(yMax, ys[i]);
  }
  for (long c = 0; c < count; ++c) {
    osg::ref_ptr<TreeManager::osgTree> t = make();
    double x = 0, y = 0;
    long draws = 0;
    bool inside = false;
    while (draws < kMaxDraws) {
      x = RandomF(Rand, static_cast<float>(xMin), static_cast<float>(xMax));
      y = RandomF(Rand, static_cast<float>(yMin), static_cast<float>(yMax));
      ++draws;
      if (PointInPolygon(x, y, xs, ys, n) == 1) {
        inside = true;
        break;
      }
    }
    // Ends the whole fill and not just this tree, because the next one would face the same polygon
    // and could cost as many draws again. The trees placed so far are still returned.
    if (!inside) {
      Note = "found no point inside after " + std::to_string(kMaxDraws) + " draws; " +
             std::to_string(trees.size()) + " trees placed";
      break;
    }
    t->Position.set(static_cast<float>(x), static_cast<float>(y), static_cast<float>(Ground(HeightGrid, x, y)));
    t->Colour = DrawColour(Rand, colourMin, colourMax);
    // Takes no image draw here, unlike the outline row in PlaceForest.
    t->ImageIndex = -1;
    DrawSize(Rand, *t, heightMin, heightMax, aspectMin, aspectMax);
    trees.push_back(t);
  }
  return trees;
}

// The last digit of style is the technique and the rest the pattern: 12 means technique 2 with
// pattern 10. Patterns 0 and 10 fill the polygon, 20 sets a row along the outline, and other
// values place nothing. The list is thinned in each case, so the result can hold fewer trees than
// density times area.
vegetation::TreeList ForestTechniqueManager::PlaceForest(int style, int n, const double* xs, const double* ys,
                                                         double density, float heightMin, float heightMax,
                                                         float aspectMin, float aspectMax, uint32_t colourMin,
                                                         uint32_t colourMax) {
  using vegetation::TreeList;
  const int technique = style % 10;
  const int pattern = style - technique;
  const double area = vegetation::AreaHectares(n, xs, ys);
  // Reseeding per forest makes its layout independent of which forests were built before it or on
  // which thread.
  Rand.Seed(1);
  Note.clear();
  TreeList trees;
  auto make = [&]() {
    osg::ref_ptr<TreeManager::osgTree> t = new TreeManager::osgTree;
    t->Technique = technique;
    return t;
  };
  if (pattern == 0 || pattern == 10) {
    const double wanted = std::trunc(density * area);
    // A density of 400 per hectare over 2.5 hectares asks for 1000 trees. A NaN count fails the
    // test and becomes 0; the cap keeps the conversion to long in range where long has 32 bits.
    trees = RandomFill(wanted > 0 ? static_cast<long>(std::min(wanted, 1e9)) : 0, technique, n, xs, ys, heightMin,
                       heightMax, aspectMin, aspectMax, colourMin, colourMax);
  } else if (pattern == 20) {
    const int c = static_cast<int>(std::trunc(std::sqrt(std::max(density, 0.0)) * 0.5));
    // The line is taken as open: the stretch from the last point back to the first gets trees only
    // if the points themselves close the outline.
    const std::vector<double> cum = Cumulative(n, xs, ys);
    const double total = cum.empty() ? 0.0 : cum.back();
    // Trees along the outline stand a fifth of step apart. At density 400, c is trunc(20 * 0.5) =
    // 10, step is 10 and the spacing is 2 m before jitter.
    const float step = 100.0f / static_cast<float>(c);
    if (n >= 2 && total > 0) {
      float d = 0;
      do {
        int j = 0;
        double x = 0, y = 0;
        PointAt(cum, xs, ys, d, j, x, y);
        // Moves the tree by up to 2 m either way in x, then in y, so the row does not look ruled.
        // The height is looked up after this, at the shifted spot.
        x += static_cast<float>(Rand.Next()) * 4.0f / 32767.0f - 2.0f;
        y += static_cast<float>(Rand.Next()) * 4.0f / 32767.0f - 2.0f;
        osg::ref_ptr<TreeManager::osgTree> t = make();
        t->Position.set(static_cast<float>(x), static_cast<float>(y), static_cast<float>(Ground(HeightGrid, x, y)));
        t->Colour = DrawColour(Rand, colourMin, colourMax);
        t->ImageIndex = DrawImage(Rand, Images.size());
        DrawSize(Rand, *t, heightMin, heightMax, aspectMin, aspectMax);
        trees.push_back(t);
        d = static_cast<float>(static_cast<double>(d) + 0.2 * static_cast<double>(step));
      } while (d < total);
    }
  }
  // The side of the square one tree would have to itself, a hectare being 100 m by 100 m: density
  // 400 gives s = 5. Pattern 10 then uses a 10 m band, and the last thinning a distance of 2.5 m.
  const float s = 100.0f / std::sqrt(static_cast<float>(density));
  if (pattern == 10) {
    const double band = 2.0 * s;
    // Pattern 10 keeps a dense edge round a sparse interior: trees further than band from the
    // outline are thinned to band apart, the others are left for the final pass.
    TreeList edge, interior;
    for (auto& t : trees)
      (vegetation::BoundaryDistance(n, xs, ys, t->Position.x(), t->Position.y()) > band ? interior : edge).push_back(t);
    interior = vegetation::Thin(interior, band);
    // Edge trees go first on purpose: Thin favours earlier entries, so where the two sets meet the
    // interior tree gives way.
    edge.insert(edge.end(), interior.begin(), interior.end());
    trees.swap(edge);
  }
  return vegetation::Thin(trees, 0.5 * s);
}

// Placement must come first, as it seeds Rand; CreateTreeScene is then handed the same generator
// in the state placement left it. The raw pointer returned should go straight into a ref_ptr, as
// CreateForestGroup does.
RadioSwitch* ForestTechniqueManager::CreateForest(int style, int kind, int n, const double* xs, const double* ys,
                                                  double density, float heightMin, float heightMax, float aspectMin,
                                                  float aspectMax, uint32_t colourMin, uint32_t colourMax) {
  Trees = PlaceForest(style, n, xs, ys, density, heightMin, heightMax, aspectMin, aspectMax, colourMin, colourMax);
  osg::ref_ptr<TreeManager> manager = new TreeManager(AllTechniques, HeightGrid);
  manager->AddImages(Images);
  return manager->CreateTreeScene(style % 10, kind, Trees, Rand, NoImages);
}

// Sets bushes along the open line at three widths apart, starting at its first point. A height of
// 1.5 on a 10 m line gives bushes at 0, 4.5 and 9. Fewer than two points or a line without length
// gives an empty list and no note.
vegetation::TreeList HedgeTechniqueManager::PlaceBushes(int technique, int n, const double* xs, const double* ys,
                                                        float height, uint32_t colour) {
  vegetation::TreeList bushes;
  Rand.Seed(1);
  Note.clear();
  if (n < 2) return bushes;
  // Bearings clockwise from north; a zero-length segment takes the one before it, and
  // those at the start the first segment that has a length.
  std::vector<double> bearing(n - 1, 0.0);
  int firstReal = -1;
  for (int i = 0; i + 1 < n; ++i) {
    const double dx = xs[i + 1] - xs[i], dy = ys[i + 1] - ys[i];
    if (dx == 0 && dy == 0) {
      if (i > 0) bearing[i] = bearing[i - 1];
      continue;
    }
    // The arguments are swapped from the usual y, x so that north is 0 and east is 90. West comes
    // out as -90 and is lifted to 270.
    double b = std::atan2(dx, dy) * 180.0 / 3.14159265358979323846;
    if (b < 0) b += 360.0;
    bearing[i] = b;
    if (firstReal < 0) {
      firstReal = i;
      // Overwrites the zeros left by zero-length segments at the start of the line.
      for (int k = 0; k < i; ++k) bearing[k] = b;
    }
  }
  const std::vector<double> cum = Cumulative(n, xs, ys);
  const double total = cum.back();
  // Works out to the height itself. It sets both the bush size and the spacing, so the loop below
  // would never advance if it were 0.
  const float width = (height + height) / 2;
  if (!(total > 0)) return bushes;
  if (!(width > 0)) {
    Note = "has no height to space its bushes by";
    return bushes;
  }
  double d = 0;
  while (d < total) {
    int j = 0;
    double x = 0, y = 0;
    PointAt(cum, xs, ys, d, j, x, y);
    osg::ref_ptr<TreeManager::osgTree> t = new TreeManager::osgTree;
    t->Position.set(static_cast<float>(x), static_cast<float>(y), static_cast<float>(Ground(HeightGrid, x, y)));
    // With equal limits the colour is fixed, yet three draws are spent, and the height below
    // spends one more. They decide which draw the next image pick gets, so removing them would
    // change the bushes' pictures.
    t->Colour = DrawColour(Rand, colour, colour);
    t->Technique = technique;
    t->ImageIndex = DrawImage(Rand, Images.size());
    t->Height = static_cast<float>(RandomD(Rand, height, height));
    t->Width = t->Depth = width;
    // Lines the bush up with its segment, turned 5 degrees further clockwise.
    t->Rotation = static_cast<float>(bearing[j] + 5.0);
    bushes.push_back(t);
    d += 3.0 * t->Width;
  }
  return bushes;
}

// CreateHedgeGroup sends only Style 0 here, so its bush rows are drawn with technique 1.
RadioSwitch* HedgeTechniqueManager::CreateBushes(int style, int kind, int n, const double* xs, const double* ys,
                                                 float height, uint32_t colour) {
  // Technique 0 draws nothing; bush rows are shown as billboards then.
  int technique = style % 10;
  if (technique == 0) technique = 1;
  Trees = PlaceBushes(technique, n, xs, ys, height, colour);
  osg::ref_ptr<TreeManager> manager = new TreeManager(AllTechniques, HeightGrid);
  manager->AddImages(Images);
  return manager->CreateTreeScene(technique, kind, Trees, Rand, NoImages);
}

QVForest::QVForest(const QVHeightGrid* grid, vegetation::HandlerList* handlers)
    : HeightGrid(grid), Handler(MakeHandler(handlers)) {}

bool QVForest::GetTreeList(const std::string& name, std::vector<std::string>& list) {
  return ReadList(name, list, "Blank tree group list name.", "QVForest::GetTreeList()");
}

// Returns null when there is no grid, when the user declines the default list, or when one forest
// yields no scene; a single failure drops the whole group. The result is released from its
// ref_ptr, so the caller takes it over.
osg::Group* QVForest::CreateForestGroup(int groupNumber, const qv::Group& forests, GUIState* registry) {
  if (NoGrid(HeightGrid)) return nullptr;
  struct Job {
    const qv::Forest* forest = nullptr;
    std::vector<double> xs, ys;
    std::vector<std::string> images;
    osg::ref_ptr<ForestTechniqueManager> manager;
    osg::ref_ptr<RadioSwitch> result;
  };
  std::vector<Job> jobs;
  // Tree lists and their questions first, on this thread.
  for (size_t i = 0; i < forests.GetNumChildren(); ++i) {
    const auto* forest = dynamic_cast<const qv::Forest*>(forests.GetChild(i));
    if (!forest) continue;
    Job job;
    job.forest = forest;
    Points(*forest, HeightGrid, job.xs, job.ys);
    // Only Tree values from 100 up name a list file; below that the job goes on with no images of
    // its own.
    if (forest->Tree >= 100) {
      if (!GetTreeList(forest->File(), job.images)) {
        InformErrors();
        if (plat::MessageBox("Do you want to continue by using the default treelist?", {}, plat::Buttons::YesNo,
                             plat::Icon::Question) != plat::IdYes)
          return nullptr;
        job.images.clear();
      }
    }
    jobs.push_back(std::move(job));
  }
  // The jobs vector keeps its size from here on, so references into it stay valid while workers
  // run. Each job has its own manager and generator; what they share is the height grid, used for
  // lookups.
  qvma::ParallelFor(
      jobs.size(),
      [&](size_t i) {
        Job& job = jobs[i];
        const qv::Forest& f = *job.forest;
        job.manager = new ForestTechniqueManager(AllTechniques, HeightGrid);
        job.manager->AddImages(job.images);
        job.result = job.manager->CreateForest(
            f.Style, f.Tree, static_cast<int>(job.xs.size()), job.xs.data(), job.ys.data(), f.Density,
            static_cast<float>(f.HeightMin), static_cast<float>(f.HeightMax), static_cast<float>(f.AspectMin),
            static_cast<float>(f.AspectMax), f.ColourMin, f.ColourMax);
      },
      m_nThreads);
  osg::ref_ptr<osg::Group> group = new osg::Group;
  Built.clear();
  for (size_t i = 0; i < jobs.size(); ++i) {
    Job& job = jobs[i];
    Built.push_back(job.manager->Trees);
    // Numbers count forests, not children: a child of another type takes no number.
    const std::string name = Numbered("ForestGroup%04dF%04d", groupNumber, static_cast<int>(i + 1));
    if (!job.manager->Note.empty()) Trace() << "QVForest::CreateForestGroup() - " << name << " " << job.manager->Note << "\n";
    if (!job.result) {
      GetErrorList().SetError(10002, "No tree images found.", "TreeManager::CreateTreeScene()");
      InformErrors();
      return nullptr;
    }
    if (Handler) Handler->AddSwitch(job.result.get());
    job.result->setName(name);
    group->addChild(job.result.get());
    if (registry) registry->RegisterItem(name, job.result.get());
  }
  return group.release();
}

QVHedge::QVHedge(const QVHeightGrid* grid, vegetation::HandlerList* handlers)
    : HeightGrid(grid), Handler(MakeHandler(handlers)) {}

bool QVHedge::GetBushList(const std::string& name, std::vector<std::string>& list) {
  return ReadList(name, list, "Blank bush group list name.", "QVHedge::GetBushList()");
}

// Builds the wall as upright quads that follow the ground, with the hedge picture repeated along
// it. A quad ends at a line point, at the end of the picture or after one panel length, whichever
// comes first.
osg::Geode* QVHedge::CreateWall(const qv::Hedge& hedge, int n, const double* xs, const double* ys,
                                std::string& note) const {
  const double h = hedge.ToMetres(hedge.H());
  const std::string image = (std::filesystem::path(TreeFolder()) / "Hedges" / "Hedge_ZB001.png").string();
  double aspect = 1.0;
  const bool readable = TreeManager::ImageAspect(image, aspect);
  if (!readable) aspect = 1.0;
  // The length of wall one picture covers: a height of 2 and an aspect of 1.5 give e = 3.
  const double e = h * aspect;
  // Trims half a percent off either end of the picture, so texture coordinates run from 0.005 to
  // 0.995 and stay off its borders.
  const double f = 0.005 * e;
  const double panel = hedge.PanelSize;
  // Each section must move the walk on, or it never ends.
  if (!(h > 0) || !(e > 0) || !(panel > 0)) {
    note = "has no wall: its height, image width or panel size is not above 0";
    return nullptr;
  }
  osg::ref_ptr<osg::Vec3Array> v = new osg::Vec3Array;
  osg::ref_ptr<osg::Vec3Array> normals = new osg::Vec3Array;
  osg::ref_ptr<osg::Vec2Array> tc = new osg::Vec2Array;
  // The position within the picture, in metres. It carries over from one segment to the next, so
  // the pattern goes on round corners.
  double m = f;
  size_t quads = 0;
  auto advance = [&](double len) {
    m += len;
    // The small tolerance makes a rounded sum that stops just short of the end count as the end;
    // otherwise a sliver of a section would follow.
    if (m >= e - f - 1e-12 * e) m = f;
  };
  auto emit = [&](double ax, double ay, double bx, double by, double mA, double mB, const osg::Vec3& normal) {
    if (quads >= kMaxWallQuads) return;
    ++quads;
    // Looks up the ground at both ends, so the foot slopes with the terrain and the top runs
    // parallel to it, h above.
    const float ga = static_cast<float>(Ground(HeightGrid, ax, ay)), gb = static_cast<float>(Ground(HeightGrid, bx, by));
    const float fh = static_cast<float>(h);
    v->push_back({static_cast<float>(bx), static_cast<float>(by), gb});
    v->push_back({static_cast<float>(ax), static_cast<float>(ay), ga});
    v->push_back({static_cast<float>(ax), static_cast<float>(ay), ga + fh});
    v->push_back({static_cast<float>(bx), static_cast<float>(by), gb + fh});
    tc->push_back({static_cast<float>(mB / e), 0});
    tc->push_back({static_cast<float>(mA / e), 0});
    tc->push_back({static_cast<float>(mA / e), 1});
    tc->push_back({static_cast<float>(mB / e), 1});
    for (int k = 0; k < 4; ++k) normals->push_back(normal);
  };
  for (int i = 0; i + 1 < n && quads < kMaxWallQuads; ++i) {
    const double dx = xs[i + 1] - xs[i], dy = ys[i + 1] - ys[i];
    const double len = std::hypot(dx, dy);
    // Skips repeated points, whose length would otherwise be divided by below.
    if (len < 2.220446049250313e-16) continue;
    // Points to the left of the walking direction: a segment going east gets a normal facing
    // north.
    const osg::Vec3 normal(static_cast<float>(-dy / len), static_cast<float>(dx / len), 0);
    const double ux = dx / len, uy = dy / len;
    double pos = 0, J = len;
    double I = e - f - m;
    // Runs until the rest fits both the picture and a panel. With e = 3, f = 0.015 and a panel of
    // 1, a 2.5 m segment from the picture's start gives sections of 1, 1 and 0.5, and the next
    // segment starts with 0.47 of the picture left. A cut is always shorter than J, so the last
    // piece has a length.
    while (((J > panel && I > panel) || J > I) && quads < kMaxWallQuads) {
      const double cut = std::min(I, panel);
      emit(xs[i] + ux * pos, ys[i] + uy * pos, xs[i] + ux * (pos + cut), ys[i] + uy * (pos + cut), m, m + cut, normal);
      advance(cut);
      pos += cut;
      J -= cut;
      I = e - f - m;
    }
    // Ends on the line point itself rather than on a computed one, so neighbouring segments meet
    // without a rounding gap.
    emit(xs[i] + ux * pos, ys[i] + uy * pos, xs[i + 1], ys[i + 1], m, m + J, normal);
    advance(J);
  }
  if (quads >= kMaxWallQuads) note = "was cut short after " + std::to_string(kMaxWallQuads) + " sections";
  osg::ref_ptr<osg::Geometry> g = new osg::Geometry;
  g->setVertexArray(v.get());
  g->setNormalArray(normals.get(), osg::Array::BIND_PER_VERTEX);
  g->setTexCoordArray(0, tc.get());
  osg::ref_ptr<osg::Vec4Array> colour = new osg::Vec4Array;
  const osg::Vec4ub c = FixedColour(hedge.Colour);
  colour->push_back(osg::Vec4(c.r() / 255.0f, c.g() / 255.0f, c.b() / 255.0f, 1.0f));
  g->setColorArray(colour.get(), osg::Array::BIND_OVERALL);
  g->addPrimitiveSet(new osg::DrawArrays(GL_QUADS, 0, static_cast<GLsizei>(v->size())));
  osg::ref_ptr<osg::Geode> geode = new osg::Geode;
  // Without a readable picture the wall is still built, as if the picture were square, and shown
  // in the hedge colour alone.
  if (readable) geode->setStateSet(TreeManager::MakeImageState(image));
  geode->addDrawable(g.get());
  return geode.release();
}

// More forgiving than the forest version: a refused list or a hedge that yields nothing is skipped
// and the others are still built. The group may therefore be empty, and null means only that there
// is no grid.
osg::Group* QVHedge::CreateHedgeGroup(int groupNumber, const qv::Group& hedges, GUIState* registry) {
  if (NoGrid(HeightGrid)) return nullptr;
  struct Job {
    const qv::Hedge* hedge = nullptr;
    int number = 0;
    std::vector<double> xs, ys;
    std::vector<std::string> images;
    osg::ref_ptr<HedgeTechniqueManager> manager;
    osg::ref_ptr<osg::Node> result;
    std::string note;
  };
  std::vector<Job> jobs;
  int number = 0;
  for (size_t i = 0; i < hedges.GetNumChildren(); ++i) {
    const auto* hedge = dynamic_cast<const qv::Hedge*>(hedges.GetChild(i));
    if (!hedge) continue;
    // Counted before a row can be skipped, so a hedge's name keeps its place in the group: if the
    // second of three is refused, the names end in 0001 and 0003.
    ++number;
    Job job;
    job.hedge = hedge;
    job.number = number;
    Points(*hedge, HeightGrid, job.xs, job.ys);
    // Walls never read a bush list, so no question is asked for them.
    if (hedge->Style == 0 && hedge->Tree >= 100 && !GetBushList(hedge->File(), job.images)) {
      InformErrors();
      if (plat::MessageBox("Do you want to continue by using the default bushlist?", {}, plat::Buttons::YesNo,
                           plat::Icon::Question) != plat::IdYes)
        continue;
      job.images.clear();
    }
    jobs.push_back(std::move(job));
  }
  qvma::ParallelFor(
      jobs.size(),
      [&](size_t i) {
        Job& job = jobs[i];
        const qv::Hedge& h = *job.hedge;
        const int n = static_cast<int>(job.xs.size());
        // Style 0 is a bush row and any other value a wall. Walls leave manager null, which the
        // last pass tests for.
        if (h.Style != 0) {
          job.result = CreateWall(h, n, job.xs.data(), job.ys.data(), job.note);
          return;
        }
        job.manager = new HedgeTechniqueManager(AllTechniques, HeightGrid);
        job.manager->AddImages(job.images);
        job.result = job.manager->CreateBushes(h.Style, h.Tree, n, job.xs.data(), job.ys.data(),
                                               static_cast<float>(h.ToMetres(h.H())), h.Colour);
        job.note = job.manager->Note;
      },
      m_nThreads);
  osg::ref_ptr<osg::Group> group = new osg::Group;
  Built.clear();
  for (Job& job : jobs) {
    if (job.manager) Built.push_back(job.manager->Trees);
    const std::string name = Numbered("HedgeGroup%04dH%04d", groupNumber, job.number);
    if (!job.note.empty()) Trace() << "QVHedge::CreateHedgeGroup() - " << name << " " << job.note << "\n";
    if (!job.result) {
      // Records the error without a message box, leaving it in the list for the caller. A wall
      // that could not be built has its reason in the note logged above.
      if (job.manager && job.manager->NoImages)
        GetErrorList().SetError(10002, "No tree images found.", "TreeManager::CreateTreeScene()");
      continue;
    }
    // Only bush rows are switches; a wall is a plain Geode and stays out of the handler.
    if (auto* radio = dynamic_cast<RadioSwitch*>(job.result.get()); radio && Handler) Handler->AddSwitch(radio);
    job.result->setName(name);
    group->addChild(job.result.get());
    if (registry) registry->RegisterItem(name, job.result.get());
  }
  return group.release();
}

QVTree::QVTree(const QVHeightGrid* grid, vegetation::HandlerList* handlers)
    : HeightGrid(grid), Handler(MakeHandler(handlers)) {}

// Puts single trees into one scene without any random draws. Null comes back when there is no
// grid, no child, or no scene from the tree manager.
RadioSwitch* QVTree::CreateTreeGroup(const qv::Group& trees) {
  if (NoGrid(HeightGrid)) return nullptr;
  if (trees.GetNumChildren() == 0) return nullptr;
  Trees.clear();
  std::vector<std::string> images, lowered;
  int technique = 0;
  const std::string folder = TreeFolder();
  for (size_t i = 0; i < trees.GetNumChildren(); ++i) {
    const auto* tree = dynamic_cast<const qv::Tree*>(trees.GetChild(i));
    if (!tree) continue;
    osg::ref_ptr<TreeManager::osgTree> t = new TreeManager::osgTree;
    // The same shift to the grid's origin that Points makes. The grid is used directly because
    // NoGrid has already ruled out null.
    const double x = tree->ToMetres(tree->X()) - HeightGrid->m_originX;
    const double y = tree->ToMetres(tree->Y()) - HeightGrid->m_originY;
    t->Position.set(static_cast<float>(x), static_cast<float>(y), static_cast<float>(HeightGrid->GetHeight(x, y)));
    t->Colour = FixedColour(tree->Colour);
    t->Technique = tree->Style;
    t->ImageIndex = -1;
    if (!tree->File().empty()) {
      const std::string path = MakeFullPath(folder, tree->File());
      std::error_code ec;
      if (std::filesystem::exists(path, ec)) {
        // Compares paths in lower case so that a picture named twice with different capitals is
        // loaded once, while images keeps the spelling as given.
        const std::string key = Lower(path);
        auto it = std::find(lowered.begin(), lowered.end(), key);
        // Taken before the push_back, which could invalidate the iterator. For a new path the
        // distance equals the list's size, the very index it is about to get: a third distinct
        // picture gets 2.
        t->ImageIndex = static_cast<int32_t>(it - lowered.begin());
        if (it == lowered.end()) {
          lowered.push_back(key);
          images.push_back(path);
        }
      }
    }
    t->Height = static_cast<float>(tree->ToMetres(tree->H()));
    t->Width = static_cast<float>(static_cast<double>(t->Height) * (tree->Aspect + 100.0) / 100.0);
    t->Rotation = 999.0f;
    t->Depth = -1.0f;
    // Overwritten on each pass, so the scene as a whole is created with the last tree's style.
    technique = tree->Style;
    Trees.push_back(t);
  }
  osg::ref_ptr<TreeManager> manager = new TreeManager(AllTechniques, HeightGrid);
  // Must keep the order of images, since the trees refer to them by index.
  manager->AddImages(images);
  osg::ref_ptr<RadioSwitch> radio = manager->CreateTreeScene(technique, 100, Trees);
  if (radio && Handler) Handler->AddSwitch(radio.get());
  return radio.release();
}
