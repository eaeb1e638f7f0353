/*
 * Renders the layout's wind turbines over a photograph and composites them into it. RenderTurbines
 * sets up view, sun and fog, has the renderer process one turbine at a time, farthest first, and
 * collects the indices of those drawn in m_Rendered. Each drawn turbine travels through an image
 * file: AddTurbineToDIB and CompositeTile find it by turbine and frame number, read it back row by
 * row and pass the rows to Composite. Exclusion zones must be converted to picture pixels by
 * SetupExclusionZones before any compositing, because overlap flags and point tests work on the
 * converted copies. The const tile path keeps its row buffer and flags in a caller's scratch,
 * while the whole-picture path shares the members.
 */
#include "photomontage/render/qvmontagerender.h"

#include "foundation/errors/errorlist.h"
#include "foundation/errors/logstream.h"
#include "foundation/geometry/pointinpolygon.h"
#include "foundation/images/dibimage.h"
#include "photomontage/data/qvmontagedata.h"
#include "photomontage/horizon/horizonmodel.h"
#include "photomontage/lights/aviationlight.h"
#include "photomontage/render/qvmontageblur.h"
#include "platform/messagebox.h"
#include "platform/paths.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <ostream>

namespace {

const char* kSummary = ".\\Photomontage\\Dump\\PHWTFILE";

// A value label padded to 18 characters, as every value line of the run's log has it.
std::ostream& Value(const char* label) {
  // The padded label plus colon and space takes 20 characters, and snprintf cuts a longer label at
  // the buffer's end instead of overrunning it.
  char text[32];
  std::snprintf(text, sizeof text, "%-18s: ", label);
  return GetLogStream(3) << text;
}

// The share is the part of the photograph that shows through, and the turbine colour is added
// unscaled, so it must already carry its own weight. Pixel 200 with share 0.2 and turbine 100
// gives 40 + 100 = 140; sums above 255 are held at 255.
uint8_t Blend(uint8_t pixel, float share, uint8_t turbine) {
  const float v = std::trunc(float(pixel) * share + float(turbine));
  return static_cast<uint8_t>(std::clamp(v, 0.0f, 255.0f));
}

}  // namespace

CQvMontageRender::CQvMontageRender() : m_pRend(std::make_unique<CRend3D>()) {
  m_SampleSkyColours = [this](CDIBImage& picture) { SampleSkyColours(picture); };
}

// Needs the renderer's view point and plot window to be set already, since PictureOf projects
// through them; RenderTurbines samples only after both calls. The outputs are written only when
// the result is true.
bool CQvMontageRender::SkySamplePoint(int32_t k, int32_t width, int32_t height, int32_t& column,
                                      int32_t& row) const {
  if (!m_pView || !m_pRunData || k < 0 || k >= static_cast<int32_t>(m_pView->m_Turbines.size()))
    return false;
  // Source 0 means no sampling, and a picture under 3 pixels either way cannot hold the 3 x 3
  // block. Source 2 raises the point by half the diameter; other non-zero values stay at hub
  // height.
  const int32_t source = m_pRunData->m_nFogColourSource;
  if (source == 0 || width < 3 || height < 3) return false;
  const CHorizonModel::Turbine& t = m_pView->m_Turbines[size_t(k)];
  const double height0 = t.hub + (source == 2 ? t.diameter * 0.5 : 0.0);
  double c = 0, r = 0;
  m_pRend->PictureOf(t.e, t.n, t.ground + height0, c, r);
  if (!std::isfinite(c) || !std::isfinite(r)) return false;
  // Rounds to the nearest pixel and keeps the result in 1..size-2, so that the neighbours at -1
  // and +1 exist. With size 100, 99.7 becomes 98 and -4 becomes 1. The clamp to 1e9 comes first
  // because converting an out-of-range double to int32_t is undefined.
  auto pixel = [](double v, int32_t size) {
    const double p = std::trunc(std::clamp(v + 0.5, -1e9, 1e9));
    return p <= 0 ? 1 : p >= size - 1 ? size - 2 : static_cast<int32_t>(p);
  };
  column = pixel(c, width);
  // The projection counts rows from the bottom.
  row = height - 1 - pixel(r, height);
  return true;
}

void CQvMontageRender::SampleSkyColours(const CDIBImage& picture) {
  // An unsuitable picture leaves m_SkyColour as it was, which in a rendering run is the fog colour
  // already assigned to every turbine.
  if (picture.IsNull() || picture.GetBPP() != 24 || !m_pView) return;
  const uint32_t fixed = m_pRunData ? m_pRunData->FogColour : 0xC0C0C0FF;
  const size_t count = m_pView->m_Turbines.size();
  // Filling with the fixed colour first gives each turbine that has no sample point a valid entry,
  // so the loop can simply pass over it.
  m_SkyColour.assign(count, fixed);
  for (size_t k = 0; k < count; ++k) {
    int32_t x = 0, y = 0;
    if (!SkySamplePoint(static_cast<int32_t>(k), picture.GetWidth(), picture.GetHeight(), x, y))
      continue;
    int32_t sum[3] = {};
    for (int32_t dy = -1; dy <= 1; ++dy)
      for (int32_t dx = -1; dx <= 1; ++dx) {
        const uint8_t* p = picture.GetImageRow(y + dy) + size_t(x + dx) * 3;
        for (int c = 0; c < 3; ++c) sum[c] += p[c];
      }
    // Pixels are stored blue, green, red, while the packed colour has red in the top byte and 255
    // in the lowest. The mean is an integer division: a sum of 1000 gives 111.
    const uint32_t b = uint32_t(sum[0] / 9), g = uint32_t(sum[1] / 9), r = uint32_t(sum[2] / 9);
    m_SkyColour[k] = (r << 24) | (g << 16) | (b << 8) | 255u;
  }
}

CQvMontageRender::~CQvMontageRender() = default;

int32_t CQvMontageRender::GetBlurLevel() const {
  return m_pRunData ? std::clamp(m_pRunData->BlurLevel, 0, 6) : 0;
}

std::string CQvMontageRender::TurbineImagePath(int32_t k, int32_t f) const {
  char name[40];
  // Frame comes first, then turbine, both counted from 1: k = 11 and f = 2 give T0030012.T01.
  // Rendering and compositing must agree on this name, as it is the only link between them here.
  std::snprintf(name, sizeof name, "T%03d%04d.T01", f + 1, k + 1);
  return plat::ResolvePath(
      plat::JoinPath(plat::JoinPath(m_strProjectFolder, "Photomontage/Turbines"), name));
}

// Must run before a new rendering. CompositeTile draws whatever file it finds, so an image left
// from an earlier run would bring back a turbine that is now hidden or gone.
void CQvMontageRender::RemoveTurbineImages() {
  const std::string folder =
      plat::ResolvePath(plat::JoinPath(m_strProjectFolder, "Photomontage/Turbines"));
  plat::CreateFolders(folder);
  for (const plat::DirEntry& e : plat::ListFolder(folder, "T*.T01"))
    if (!e.isFolder) plat::RemoveFile(plat::JoinPath(folder, e.name));
}

// Builds scaled copies and leaves the run data untouched. It also resets the overlap flags to one
// per zone, so call it again whenever the zones or the picture size change.
void CQvMontageRender::SetupExclusionZones(const CDIBImage* pDIB) {
  m_nSelectedZone = -1;
  m_nExcZones = 0;
  if (m_pRunData)
    m_nExcZones = std::clamp(m_pRunData->NoOfExcZones, 0, m_pRunData->m_ExcZones.GetCount());
  m_ExcZones.Clear();
  m_ExcOverlap.assign(static_cast<size_t>(m_nExcZones), 0);
  m_bExcOverlap = false;
  if (m_nExcZones == 0) return;
  // One factor, taken from the widths, serves both axes, so the picture must have the photograph's
  // proportions. Without a picture or photograph width the factor is 1.
  const double s =
      pDIB && m_nPhotoWidth > 0 ? double(pDIB->GetWidth()) / m_nPhotoWidth : 1.0;
  const double hp = m_nPhotoHeight;
  for (int32_t z = 0; z < m_nExcZones; ++z) {
    const CMapContour* src = m_pRunData->m_ExcZones.GetContour(z);
    // The point count is limited to the shorter coordinate array, so a stored count larger than
    // the data cannot lead to reading past its end.
    const int32_t n = static_cast<int32_t>(
        std::min({static_cast<size_t>(std::max(src->m_nPoints, 0)), src->m_Eastings.size(),
                  src->m_Northings.size()}));
    auto zone = std::make_unique<CMapContour>(src->m_dValue, n);
    zone->AllocatePoints();
    for (int32_t i = 0; i < n; ++i) {
      // With a 4000 x 3000 photograph and a picture 2000 wide, the factor is 0.5 and the point
      // (1000, 2500), measured from the bottom, becomes (500, 250), measured from the top.
      zone->m_Eastings[i] = src->m_Eastings[i] * s;
      zone->m_Northings[i] = (hp - src->m_Northings[i]) * s;
    }
    // The bounds start inside out, so the first point sets all four. A zone without points keeps
    // them that way and therefore fails every overlap test.
    zone->m_dMinEasting = zone->m_dMinNorthing = 1e20;
    zone->m_dMaxEasting = zone->m_dMaxNorthing = -1e20;
    for (int32_t i = 0; i < n; ++i) {
      zone->m_dMinEasting = std::min(zone->m_dMinEasting, zone->m_Eastings[i]);
      zone->m_dMaxEasting = std::max(zone->m_dMaxEasting, zone->m_Eastings[i]);
      zone->m_dMinNorthing = std::min(zone->m_dMinNorthing, zone->m_Northings[i]);
      zone->m_dMaxNorthing = std::max(zone->m_dMaxNorthing, zone->m_Northings[i]);
    }
    m_ExcZones.AddContour(std::move(zone));
  }
}

void CQvMontageRender::SetExclusionOverlap(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  SetOverlap(x1, y1, x2, y2, m_ExcOverlap, m_bExcOverlap);
}

// Flags the zones whose bounding box meets the rectangle, edges included. InZone then tests pixels
// against flagged zones only, so the flags are valid just for the turbine whose rectangle was
// given last.
void CQvMontageRender::SetOverlap(int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                                  std::vector<char>& flags, bool& any) const {
  any = false;
  flags.resize(m_ExcOverlap.size(), 0);
  for (int32_t z = 0; z < m_nExcZones && z < static_cast<int32_t>(flags.size()); ++z) {
    const CMapContour* c = m_ExcZones.GetContour(z);
    const bool miss = !c || x1 > c->m_dMaxEasting || c->m_dMinEasting > x2 ||
                      y1 > c->m_dMaxNorthing || c->m_dMinNorthing > y2;
    flags[size_t(z)] = !miss;
    if (!miss) any = true;
  }
}

bool CQvMontageRender::IsInExclusionZone(int32_t x, int32_t y) const {
  return InZone(x, y, m_ExcOverlap, m_bExcOverlap);
}

bool CQvMontageRender::InZone(int32_t x, int32_t y, const std::vector<char>& flags,
                              bool any) const {
  // The cheap tests come first because this runs for each visible turbine pixel: no overlap at
  // all, then the zone's flag, then its bounding box, and only then the polygon.
  if (m_nExcZones == 0 || !any) return false;
  for (int32_t z = 0; z < m_nExcZones && z < static_cast<int32_t>(flags.size()); ++z) {
    if (!flags[size_t(z)]) continue;
    const CMapContour* c = m_ExcZones.GetContour(z);
    if (x < c->m_dMinEasting || x > c->m_dMaxEasting || y < c->m_dMinNorthing ||
        y > c->m_dMaxNorthing)
      continue;
    if (PointInPolygon(x, y, c->m_Eastings.data(), c->m_Northings.data(), c->m_nPoints) >= 0)
      return true;
  }
  return false;
}

// Blends the reader's current output row (columns firstColumn..lastColumn) into a target
// row from byte offset targetOffset; j is the turbine row for the zone test.
void CQvMontageRender::Composite(CQvMontageBlur& blur, CDIBImage& target, int32_t c0,
                                 int32_t c1, int32_t offset, int32_t j, uint8_t* row,
                                 const CompositeScratch& s) const {
  // The scratch row holds four planes of w bytes one after another: red, green, blue and mask. The
  // mask tells how much photograph remains, from 0 for none to 255 for all.
  const size_t w = static_cast<size_t>(blur.m_nHSize);
  const uint8_t* red = &s.row[0];
  const uint8_t* green = &s.row[w];
  const uint8_t* blue = &s.row[2 * w];
  const uint8_t* mask = &s.row[3 * w];
  const int32_t width = target.GetWidth();
  for (int32_t c = c0; c <= c1; ++c) {
    const int32_t at = offset + (c - c0) * 3;
    // The sign needs its own test, because integer division turns offsets of -1 and -2 into column
    // 0, which would pass the width check.
    if (at < 0 || at / 3 >= width) continue;
    const uint8_t m = mask[c];
    // Fully transparent pixels are dropped before the zone test, which spares the polygon test for
    // the empty surroundings of a turbine. Zone coordinates are picture pixels, hence the added
    // image origin.
    if (m == 255 || InZone(blur.m_nHMin + c, blur.m_nVMin + j, s.overlap, s.any)) continue;
    uint8_t* p = row + at;
    if (m == 0) {
      p[0] = blue[c], p[1] = green[c], p[2] = red[c];
    } else {
      const float share = float(m) / 255.0f;
      p[0] = Blend(p[0], share, blue[c]);
      p[1] = Blend(p[1], share, green[c]);
      p[2] = Blend(p[2], share, red[c]);
    }
  }
}

// Rows count from the top here, unlike in the tile form. It writes m_Row and the member overlap
// flags, so calls on one object must not run at the same time.
void CQvMontageRender::AddTurbineToDIB(CDIBImage& picture, int32_t k, int32_t f) {
  GetLogStream(3) << "CQvMontageView::AddTurbineToDIB()\n";
  CQvMontageBlur blur;
  if (!blur.Init(TurbineImagePath(k, f), true)) return;
  blur.m_nBlurLevel = GetBlurLevel();
  // Tells the frame writer which rows and columns this turbine occupies, from the image's top row
  // to its middle row inclusive; an image whose middle is not below its top is not reported.
  if (m_pFrameWriter && blur.m_nVMid - blur.m_nVMin > 0)
    m_pFrameWriter->AddBlock(f == 0, blur.m_nVMin, blur.m_nVMid - blur.m_nVMin + 1, blur.m_nHMin,
                             blur.m_nHSize, picture.GetHeight());
  SetExclusionOverlap(blur.m_nHMin, blur.m_nVMin, blur.m_nHMin + blur.m_nHSize - 1,
                      blur.m_nVMin + blur.m_nVSize - 1);
  const size_t w = static_cast<size_t>(blur.m_nHSize);
  m_Row.resize(4 * w);
  const CompositeScratch scratch{m_Row, m_ExcOverlap, m_bExcOverlap};
  const int32_t height = picture.GetHeight(), width = picture.GetWidth();
  const bool deep = picture.GetBPP() == 24 && !picture.IsNull();
  // Whole columns inside the picture.
  const int32_t c0 = std::max(0, -blur.m_nHMin);
  // Clips both sides at once: an image starting at column -5 and 20 wide, in a picture 10 wide,
  // gives c0 = 5 and c1 = 14, which are exactly the picture's columns 0 to 9.
  const int32_t c1 = std::min(blur.m_nHSize - 1, width - 1 - blur.m_nHMin);
  for (int32_t j = 0; j < blur.m_nVSize; ++j) {
    // The reader delivers rows strictly in sequence, so a row above the picture must still be read
    // before it is passed over; otherwise all later rows would land too high.
    blur.NextRow(&m_Row[0], &m_Row[w], &m_Row[2 * w], &m_Row[3 * w]);
    const int32_t r = blur.m_nVMin + j;
    if (r < 0) continue;
    if (r >= height || !deep) break;
    if (c0 <= c1)
      Composite(blur, picture, c0, c1, (blur.m_nHMin + c0) * 3, j, picture.GetImageRow(r), scratch);
  }
  blur.Close();
}

// Lends the member buffers as scratch to CompositeTile, so this form belongs to one thread at a
// time. Parallel callers need a CompositeScratch of their own.
void CQvMontageRender::AddTurbineToDIB(CDIBImage& tile, bool firstFrame, int32_t k, int32_t f,
                                       int32_t ht1, int32_t vt1, int32_t ht2, int32_t vt2,
                                       int32_t photoWidth, int32_t hp) {
  CompositeScratch scratch{m_Row, m_ExcOverlap, m_bExcOverlap};
  CompositeTile(tile, firstFrame, k, f, ht1, vt1, ht2, vt2, photoWidth, hp, scratch, true);
}

void CQvMontageRender::CompositeTile(CDIBImage& tile, bool firstFrame, int32_t k, int32_t f,
                                     int32_t ht1, int32_t vt1, int32_t ht2, int32_t vt2,
                                     int32_t photoWidth, int32_t hp, CompositeScratch& s,
                                     bool log, int32_t left, int32_t right) const {
  const std::string path = TurbineImagePath(k, f);
  CQvMontageBlur blur;
  // A turbine without a file (hidden, or beside the picture) is skipped silently.
  if (!blur.Init(path, false)) return;
  if (log) GetLogStream(3) << "AddTurbineToDIB() - turbine : " << path << '\n';
  blur.m_nBlurLevel = GetBlurLevel();
  const int32_t hmin = blur.m_nHMin, vmin = blur.m_nVMin, hs = blur.m_nHSize, vs = blur.m_nVSize;
  if (log)
    GetLogStream(4) << "ihmin,ivmin,ihmax,ivmax,ihlen,ivlen = " << hmin << ", " << vmin << ", "
                  << hmin + hs - 1 << ", " << vmin + vs - 1 << ", " << hs << ", " << vs << '\n'
                  << "ht1,vt1,ht2,vt2,phw,phh = " << ht1 << ", " << vt1 << ", " << ht2 << ", "
                  << vt2 << ", " << photoWidth << ", " << hp << '\n';
  // Done before the overlap test, so the turbine's extent is reported even when this particular
  // tile does not touch it.
  if (m_pFrameWriter && blur.m_nVMid - vmin > 0)
    m_pFrameWriter->AddBlock(firstFrame, vmin, blur.m_nVMid - vmin + 1, hmin, hs, hp);
  // Rows counted upward from the photograph's bottom, as the per-row clipping counts them.
  const int32_t lowest = hp - 1 - (vmin + vs - 1), highest = hp - 1 - vmin;
  // The strip limits only narrow the tile's column range. The memory offset below still counts
  // from ht1, because the tile's rows begin there whatever strip is being filled.
  const int32_t lo = std::max(ht1, left), hi = std::min(ht2, right);
  // With hp = 3000, an image at vmin = 100 and 50 rows high covers upward rows 2850 to 2899; a
  // tile ending at row 2849 is rejected here without decoding anything.
  if (hmin > hi || hmin + hs - 1 < lo || lowest > vt2 || highest < vt1) {
    if (log) GetLogStream(4) << "No overlap of rendered turbine and tile.\n";
    return;
  }
  SetOverlap(hmin, vmin, hmin + hs - 1, vmin + vs - 1, s.overlap, s.any);
  // The turbine's columns c0..c1 inside the columns asked for; c0 lands at the offset.
  const int32_t c0 = lo > hmin ? lo - hmin : 0;
  // For a tile from column 256 to 511 and an image at 240 that is 400 wide, c0 is 16, the offset 0
  // and c1 271, so 256 pixels are filled.
  const int32_t offset = (hmin + c0 - ht1) * 3;
  const int32_t c1 = hmin + hs - 1 >= hi ? hi - hmin : hs - 1;
  const size_t w = static_cast<size_t>(hs);
  s.row.resize(4 * w);
  const bool deep = tile.GetBPP() == 24 && !tile.IsNull();
  // The turbine's rows above the tile are only passed.
  const int32_t above = std::clamp(hp - 1 - vmin - std::min(vt2, hp - 1), 0, vs);
  // Continuing that example, a tile whose top row is 2879 skips 2899 - 2879 = 20 image rows. The
  // minimum with hp - 1 also passes rows that lie above the photograph itself.
  if (deep) blur.SkipRows(above);
  for (int32_t j = above; j < vs && deep; ++j) {
    blur.NextRow(&s.row[0], &s.row[w], &s.row[2 * w], &s.row[3 * w]);
    const int32_t n = hp - 1 - (vmin + j);
    if (n > hp - 1) continue;
    // Upward row numbers fall as j grows, so once one is below the tile, the rest are too and
    // reading can stop.
    if (n < vt1) break;
    if (n > vt2 || n - vt1 >= tile.GetHeight()) continue;
    Composite(blur, tile, c0, c1, offset, j, tile.GetRow(n - vt1), s);
  }
  blur.Close();
}

// Common end for errors that stop a run: it shows the text, closes the summary, lets the owner
// switch rendering off and ends the progress display. The caller must still return by itself.
bool CQvMontageRender::Fail(const std::string& text) {
  plat::MessageBox(text);
  m_pRend->CloseSummary();
  if (m_OnRenderingFailed) m_OnRenderingFailed();
  if (m_Progress) m_Progress({}, 0, -1);
  return false;
}

void CQvMontageRender::RenderTurbines(CDIBImage* pDIB) {
  std::ostream& log = GetLogStream(3);
  log << "CQvMontageView::RenderTurbines()\n";
  if (!m_pView) return;
  CHorizonModel& v = *m_pView;
  CRend3D& rend = *m_pRend;
  const int32_t W = pDIB ? pDIB->GetWidth() : m_nPhotoWidth;
  const int32_t H = pDIB ? pDIB->GetHeight() : m_nPhotoHeight;

  // The angular window, in the projection's units of 1/500 degree: the whole picture's,
  // whatever part of it a zoom shows (the picture is the size of the whole).
  float pvd = v.PictureDirection();
  // Keeps the window continuous across north: direction 350 becomes -10, and with a 60 degree
  // angle the window runs from -20000 to 10000 rather than breaking at 360.
  if (pvd > 270) pvd -= 360;
  const float inc = v.PictureIncAngle(), pitch = v.PicturePitch();
  const float pmin = (pvd - inc * 0.5f) * 500, pmax = (pvd + inc * 0.5f) * 500;
  // The horizontal angle in projection units, scaled by H / W on the next line, so that a pixel
  // spans the same angle both ways. A zero width gives no vertical extent instead of a division by
  // zero.
  const float a = static_cast<float>(inc * CHorizonModel::kUnitsPerRadian * 6.283185307179586 / 360);
  const float vext = W > 0 ? H * a / W : 0;
  // The wireframe's own vertical offset, so that turbines and wireframe agree at any pitch.
  const float o = static_cast<float>(v.VerticalWindowOffset(pitch));
  const float zmax = vext * 0.5f + o, zmin = zmax - vext;
  m_fPMin = pmin, m_fPMax = pmax, m_fZMin = zmin, m_fZMax = zmax;

  SetupExclusionZones(pDIB);
  log << "SetupExclusionZones(pDIB)\n";
  // The tilted projection takes precedence when both flags are set.
  const int32_t projection = v.m_bTiltedProjection ? 4 : v.m_bPlaneProjection ? 3 : 1;
  rend.REND_INIT(projection);
  log << "REND_INIT()\n";
  Value("m_nProjection") << projection << '\n';
  rend.REND_VIEW_POINT(v.ViewEasting, v.ViewNorthing, v.m_dEyeHeight, pvd, pitch, inc);
  log << "REND_VIEW_POINT()\n";
  Value("xview") << v.ViewEasting << '\n';
  Value("yview") << v.ViewNorthing << '\n';
  Value("m_dEyeHeight") << v.m_dEyeHeight << '\n';
  Value("pvd") << pvd << '\n';
  Value("m_viewPitch") << pitch << '\n';
  Value("m_viewIncAngle") << inc << '\n';

  const int32_t dx = W - 1, dy = H - 1;
  // Scale and offset together map pmin to column 0 and pmax to column dx, and zmax to dy, so
  // projected rows grow upward. An empty window falls back to scale 1.
  const double kx = pmax > pmin ? dx / double(pmax - pmin) : 1;
  const double kz = zmax > zmin ? dy / double(zmax - zmin) : 1;
  rend.REND_PLOT_INIT(0, 0, static_cast<int32_t>(dx + 0.5), static_cast<int32_t>(dy + 0.5), kx,
                      -kx * pmin, kz, dy - kz * zmax);
  log << "REND_PLOT_INIT()\n";
  Value("dx") << dx << '\n';
  Value("dy") << dy << '\n';
  Value("pmin") << pmin << '\n';
  Value("pmax") << pmax << '\n';
  Value("zmin") << zmin << '\n';
  Value("zmax") << zmax << '\n';

  // The sun and the lighting of the run (the vector scaled as the run file stores it).
  int32_t xSun = 1000, ySun = -1000, zSun = 1000;
  int32_t ambient = 70, ambientVar = 20, diffuse = 30, specular = 100;
  int32_t bright = 0, red = 0, green = 0, blue = 0;
  int32_t fogMode = 0, fogLights = 1;
  float density = 0.0001f, start = 0, end = 10000;
  uint32_t fogColour = 0xC0C0C0FF;
  float windDirection = 0;
  if (const CQvMontageData* run = m_pRunData) {
    if (run->DirectionType == 1) {
      double x, y, z, az, el;
      run->GetSunDirection(x, y, z, az, el);
      xSun = static_cast<int32_t>(std::lround(x * 1000));
      ySun = static_cast<int32_t>(std::lround(y * 1000));
      zSun = static_cast<int32_t>(std::lround(z * 1000));
    } else {
      xSun = run->XSun, ySun = run->YSun, zSun = run->ZSun;
    }
    ambient = run->Ambient, ambientVar = run->AmbientVar, diffuse = run->Diffuse;
    specular = run->Specular;
    bright = run->BrightShift, red = run->RedShift, green = run->GreenShift, blue = run->BlueShift;
    // Only the last decimal digit selects the fog mode; a stored 12 gives mode 2, and 0 leaves sky
    // sampling and per-turbine fog off.
    fogMode = run->m_nFogModel % 10, fogLights = run->AVLights;
    density = static_cast<float>(run->Density), start = static_cast<float>(run->Start);
    end = static_cast<float>(run->End), fogColour = run->FogColour;
    windDirection = run->WindDirection;
  }
  rend.REND_SOURCE_POINT(float(xSun), float(ySun), float(zSun));
  log << "REND_SOURCE_POINT()\n";
  Value("m_xSun") << xSun << '\n';
  Value("m_ySun") << ySun << '\n';
  Value("m_zSun") << zSun << '\n';
  // Percentages become fractions, 70 becoming 0.7, and the variable ambient part is passed before
  // the ambient one.
  rend.REND_LIGHT_INTENSITY(ambientVar / 100.0f, ambient / 100.0f, diffuse / 100.0f,
                            specular / 100.0f);
  log << "REND_LIGHT_INTENSITY()\n";
  Value("m_ambientVar") << ambientVar << '\n';
  Value("m_ambient") << ambient << '\n';
  Value("m_diffuse") << diffuse << '\n';
  Value("m_specular") << specular << '\n';
  rend.REND_COLOUR_SHIFT(bright, red, green, blue);
  const int32_t fogR = (fogColour >> 24) & 255, fogG = (fogColour >> 16) & 255,
                fogB = (fogColour >> 8) & 255;
  rend.REND_FOG(fogMode, density, start, end, fogLights != 0, fogR, fogG, fogB);
  log << "REND_FOG()\n";
  Value("FogMode") << fogMode << '\n';
  Value("FogDensity") << density << '\n';
  Value("FogStart") << start << '\n';
  Value("FogEnd") << end << '\n';
  Value("FogRed") << fogR << '\n';
  Value("FogGreen") << fogG << '\n';
  Value("FogBlu") << fogB << '\n';

  // A summary file that exists must be readable before anything is rendered.
  const std::string summary =
      plat::ResolvePath(plat::JoinPath(m_strProjectFolder, plat::NormalisePath(kSummary)));
  for (const std::string& name : {summary, summary + ".T01"}) {
    if (plat::PathExists(name) && !std::ifstream(name, std::ios::binary).is_open()) {
      Fail("A file could not be opened for reading.\n\n" + name + "\n\nRenderTurbines()");
      return;
    }
  }

  const int32_t count = static_cast<int32_t>(v.m_Turbines.size());
  // These two checks return without Fail, so the failure callback is not called and m_bReRender
  // stays set for the next attempt.
  if (count == 0) {
    plat::MessageBox("There are no turbines specified in the layout.");
    return;
  }
  // The file list holds only turbines that have a type, so a differing size reveals a missing one.
  // Beyond this point m_TurbineFiles[k] may be indexed for each turbine.
  if (static_cast<int32_t>(m_TurbineFiles.size()) != count) {
    plat::MessageBox(std::string("Some locations in the layout do not have a turbine specified.\n\n") +
                     "Please edit the layout and select turbines\n" +
                     "or override the turbine selection.");
    return;
  }
  // Resizing keeps phases and rotation signs that were already given and only fills in the entries
  // still lacking.
  m_LightPhase.resize(count, 0.0);
  m_RotationSign.resize(count, 1);
  // Until the sky is sampled every turbine fogs towards the run's own colour.
  m_SkyColour.assign(count, fogColour);
  if (pDIB && fogMode > 0 && m_SampleSkyColours) m_SampleSkyColours(*pDIB);
  // The sampling callback can be replaced from outside and may leave another size; the loop below
  // needs one colour per turbine.
  m_SkyColour.resize(count, fogColour);

  v.SortTurbinesByDistance();
  int32_t frames = 1;
  const bool animating = m_pFrameWriter != nullptr;
  if (animating && m_pFrameWriter->GetNoOfFrames() > 1) {
    frames = m_pFrameWriter->GetNoOfFrames();
    // Spreads the lights over the clip by blade angle: 100 frames of 0.04 s last 4 s, so a blade
    // at 90 degrees gives a phase of 1 s.
    for (int32_t k = 0; k < count; ++k)
      m_LightPhase[k] = frames * m_pFrameWriter->GetTimeStep() * v.m_Turbines[k].bladeAngle / 360;
  }
  RemoveTurbineImages();
  // Forces the first turbine to load its geometry again even if the previous run ended with the
  // same file.
  m_strLastGeometry.clear();
  // Turns the wind direction by half a circle while staying within 0 to 360: 270 becomes 90, and
  // 90 becomes 270.
  const float direction = windDirection >= 180 ? windDirection - 180 : windDirection + 180;

  // Every frame of an animation starts again from the picture as it was given.
  std::unique_ptr<CDIBImage> base;
  if (animating && pDIB && frames > 1) {
    base = std::make_unique<CDIBImage>();
    if (!base->CreateFrom(pDIB->GetBPP(), pDIB, true, false, false, false)) base.reset();
  }
  for (int32_t f = 0; f < frames; ++f) {
    if (base && f > 0) base->BitBltTo(*pDIB, 0, 0, 0, 0, W, H);
    m_Rendered.clear();
    if (m_Progress) m_Progress({}, 0, count);
    log << "\nThere are " << count << " turbines\n";
    for (int32_t j = 0; j < static_cast<int32_t>(v.m_TurbineOrder.size()); ++j) {
      const int32_t k = v.m_TurbineOrder[j];
      if (k < 0 || k >= count) continue;
      const CHorizonModel::Turbine& t = v.m_Turbines[k];
      float blade = m_bBladeRandom ? static_cast<float>(t.bladeAngle) : m_fBladeAngle;
      char text[96];
      if (animating) {
        // The first frame is already one step on: angle 30, step 6 and sign -1 give 24 degrees in
        // frame 0.
        blade += static_cast<float>(m_RotationSign[k] * ((f + 1) * m_pFrameWriter->GetRotationStep(k)));
        std::snprintf(text, sizeof text, "Animation frame%4ld of%4ld, rendering turbine%4ld",
                      long(f + 1), long(frames), long(k + 1));
      } else {
        std::snprintf(text, sizeof text, "Rendering turbine%4ld", long(k + 1));
      }
      if (m_Progress) m_Progress(text, j, count);
      log << text << '\n';
      const double zhide = t.screen;
      char line[160];
      std::snprintf(line, sizeof line, "%s%3ld%7.1lf%7.1f%7.1f%7.1f\n",
                    "j,zhide,m_hubhwt,m_diamwt,m_zwt = ", long(k + 1), zhide, t.hub, t.diameter,
                    t.ground);
      log << line;
      // Compares the highest blade tip with the screening height: ground 100, hub 80 and diameter
      // 90 reach 225, so a screen of 225 or more hides the turbine. The negated form also counts a
      // NaN as hidden.
      if (!(t.ground + t.hub + t.diameter * 0.5 > zhide)) {
        log << "Turbine hidden\n";
        continue;
      }
      const std::string& geometry = m_TurbineFiles[k];
      // Geometry stays loaded in the renderer, so neighbours in drawing order that share a file
      // cost one load.
      if (geometry != m_strLastGeometry) {
        int32_t counts[3] = {};
        if (rend.RendGeomInput(geometry, counts) != 0) {
          Fail(GetErrorList().GetText());
          return;
        }
        log << "After REND_GEOM_INPUT()\n";
        m_strLastGeometry = geometry;
      }
      // Lights belong to one turbine; without the reset, those of the turbine before would remain
      // set.
      rend.ResetLights();
      if (v.m_GetAviationLights) {
        if (const CAviationLightList* lights = v.m_GetAviationLights(t.farm)) {
          int32_t slot = 1;
          for (const std::unique_ptr<CAviationLight>& def : *lights) {
            if (!def || !def->AppliesToTurbine(t.ident)) continue;
            def->UpdateSizeFactors();
            int32_t state = def->m_nLight;
            if (def->m_nLight == 1 && animating) {
              double L = frames * m_pFrameWriter->GetTimeStep();
              const double c = def->GetFlashTotal() / 100.0;
              // Rounds the clip to whole flash cycles so that it can repeat without a jump. A 4 s
              // clip with a 1.5 s cycle becomes 4.5 s, and 100 frames then step by 0.045 s.
              if (def->GetNumOfFlashes() > 0 && c > 0) L = std::round(L / c) * c;
              const double step = L > 0 ? L / frames : 1;
              const double phase = def->m_nRandomFlash == 1 ? m_LightPhase[k] : 0;
              state = def->IsLightOn(f * step + phase) ? 1 : 0;
            }
            // Slots run on from 1 across all definitions of the turbine, so a second definition
            // does not overwrite the lights of the first.
            for (uint32_t i = 0; i < def->GetNumber(); ++i)
              rend.SetLight(slot++, def->m_nType, state, static_cast<int32_t>(i), *def);
          }
        }
      }
      if (rend.RendGeomSetup(blade, direction, m_fPitchAngle) != 0) {
        Fail(GetErrorList().GetText());
        return;
      }
      std::snprintf(line, sizeof line, "%s %3ld %.1lf %.1lf %.1lf %.1lf\n",
                    "j,xwt,ywt,zwt,zhide             =", long(k + 1), t.e, t.n, t.ground, zhide);
      log << "REND_GEOM_SETUP()\n" << line;
      const uint32_t sky = m_SkyColour[k];
      // Replaces the run-wide fog colour with this turbine's own sky colour, so it must precede
      // the rendering call.
      if (fogMode > 0)
        rend.REND_FOG(fogMode, density, start, end, fogLights != 0, (sky >> 24) & 255,
                      (sky >> 16) & 255, (sky >> 8) & 255);
      // The digits match the image file name: k = 11 and f = 2 give 30012, as in T0030012.T01.
      const int32_t id = f * 10000 + k + 10001;
      const int32_t result = rend.RendTurbine(m_strProjectFolder, id, kSummary, t.e, t.n, t.ground, zhide);
      // Result 1 means there is nothing to composite and is no error; other non-zero results end
      // the run.
      if (result == 1) continue;
      if (result != 0) {
        Fail(GetErrorList().GetText());
        return;
      }
      log << "REND_TURBINE()\n";
      m_Rendered.push_back(k);
    }
    // Composited on this thread in render order: later turbines cover earlier ones.
    if (pDIB) {
      // Waits until the whole frame is rendered, so a renderer failure returns before this frame's
      // turbines touch the picture.
      for (int32_t k : m_Rendered) AddTurbineToDIB(*pDIB, k, f);
      if (pDIB->m_nError) {
        Fail(pDIB->GetErrorMessage());
        return;
      }
    }
    // A refused frame leaves the loop instead of returning, so the summary and the progress
    // display are still closed below.
    if (animating && pDIB && !m_pFrameWriter->CopyDIB(*pDIB, f)) {
      GetErrorList().SetError(15001, nullptr, "CQvMontageView::RenderTurbines()");
      plat::MessageBox(GetErrorList().GetText());
      break;
    }
  }
  rend.CloseSummary();
  if (m_Progress) m_Progress({}, 0, -1);
  m_bReRender = false;
}
