#pragma once
// The photomontage's turbine pipeline, without a window: the layout's turbines driven
// through the renderer into one image file per turbine and frame, and those files
// composited into a 24-bit picture (or a tile of a tiled photograph), farthest first,
// with the exclusion zones keeping the photograph in front. The photomontage view owns one
// and fills it from its horizon view, run data and document at every update; tile
// rendering and the frame writer call it as well.
#include "photomontage/animation/qvmontageframewriter.h"
#include "photomontage/render/rend3d.h"
#include "terrain/contours/mapconlist.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CDIBImage;
class CProgressCallback;
namespace qvph {
class PhotoControl;
}
class CHorizonModel;
class CQvMontageData;

class CQvMontageRender {
 public:
  CQvMontageRender();
  ~CQvMontageRender();
  CQvMontageRender(const CQvMontageRender&) = delete;
  CQvMontageRender& operator=(const CQvMontageRender&) = delete;

  // What the view gives: its horizon model (viewpoint, projection, turbine tables and
  // render order), the run data, the project folder the render files are joined onto,
  // and the photograph's size in pixels (0 without one).
  CHorizonModel* m_pView = nullptr;
  const CQvMontageData* m_pRunData = nullptr;
  std::string m_strProjectFolder;
  int32_t m_nPhotoWidth = 0, m_nPhotoHeight = 0;
  // The turbine data file of every turbine that has a type, in turbine order.
  std::vector<std::string> m_TurbineFiles;
  // Per turbine: light phase (seconds), rotation sign (+1, -1 for blades that turn the
  // other way) and sky colour (0xRRGGBBFF).
  std::vector<double> m_LightPhase;
  std::vector<int32_t> m_RotationSign;
  std::vector<uint32_t> m_SkyColour;
  // Blade settings, copied from the run data at every update.
  float m_fPitchAngle = 0, m_fBladeAngle = 20;
  int32_t m_bBladeRandom = 1;
  IQvMontageFrameWriter* m_pFrameWriter = nullptr;
  // Turns rendering off after a failure (View > Rendered Turbines); may stay empty.
  std::function<void()> m_OnRenderingFailed;
  // Progress: the text and the position out of the range; a range of -1 ends it.
  std::function<void(const std::string& text, int32_t position, int32_t range)> m_Progress;
  // Fills the per-turbine sky colours from a picture before fogging; until the sky is
  // sampled every turbine keeps the run's fog colour.
  std::function<void(CDIBImage& picture)> m_SampleSkyColours;
  unsigned m_nThreads = 0;  // the renderer's row bands: 0 all cores
  bool m_bReRender = true;

  // Renders the turbines, and composites them into the picture when there is one. On
  // success the re-render flag is cleared; failures are shown and end the run.
  void RenderTurbines(CDIBImage* pDIB);
  // The run's exclusion zones in picture pixels (y down) for a picture of the width.
  void SetupExclusionZones(const CDIBImage* pDIB);
  // Composites frame f of turbine k (both from 0) into the whole picture.
  void AddTurbineToDIB(CDIBImage& picture, int32_t k, int32_t f);
  // Composites it into a tile covering photograph columns ht1..ht2 and rows vt1..vt2
  // (rows counted upward from the photograph's bottom, the tile's memory rows the same
  // way); a missing file is skipped silently.
  void AddTurbineToDIB(CDIBImage& tile, bool firstFrame, int32_t k, int32_t f, int32_t ht1,
                       int32_t vt1, int32_t ht2, int32_t vt2, int32_t photoWidth,
                       int32_t photoHeight);
  // Each turbine's sky colour from the picture behind its hub (fog colour source 1) or its
  // top blade tip (2): the mean of the 3 x 3 pixels there, kept one pixel inside the
  // picture's edges. With source 0 every turbine keeps the run's fog colour. Uses the
  // projection of the current rendering run.
  void SampleSkyColours(const CDIBImage& picture);
  // The centre of turbine k's sample in a picture of the size (column from the left, row
  // from the top), clamped; false when the run samples nothing.
  bool SkySamplePoint(int32_t k, int32_t width, int32_t height, int32_t& column,
                      int32_t& row) const;
  // Composites the turbines of the last rendering run (frame 0, in drawing order) into
  // every full-resolution tile of the open tiled photograph, or of a background of its
  // size when the photograph is hidden, and writes the result as a new tiled archive
  // (PhotoArchRender.mapa in the project's Dump folder), opened in the control returned.
  // Null after a failure, which has been shown. The tiles of a row are composited and
  // coded on every core and written in order, so the archive is the same on any number.
  std::unique_ptr<qvph::PhotoControl> AddTurbinesToArchive(qvph::PhotoControl& photo,
                                                           int32_t turbines, bool showPhoto,
                                                           uint32_t background,
                                                           CProgressCallback* progress);
  // Composites frame 0 of every turbine of the view's drawing order into a picture
  // covering photograph columns ht1..ht2 and rows vt1..vt2 (counted upward from the
  // bottom, as the tile form does), with scratch of its own: pictures apart, and columns
  // left..right apart of one picture, may be composited on several threads at once.
  // Turbines from 0 to n - 1.
  void CompositeTurbines(CDIBImage& picture, int32_t n, int32_t ht1, int32_t vt1, int32_t ht2,
                         int32_t vt2, int32_t photoWidth, int32_t photoHeight,
                         int32_t left = INT32_MIN, int32_t right = INT32_MAX) const;
  // Columns of a picture of the width where it may be cut into strips that no rendered
  // turbine (0 to n - 1) crosses: each is the first column of a strip, ascending.
  std::vector<int32_t> TurbineFreeCuts(int32_t n, int32_t width) const;
  static constexpr const char* kRenderedArchive = ".\\Photomontage\\Dump\\PhotoArchRender.mapa";
  void SetExclusionOverlap(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
  bool IsInExclusionZone(int32_t x, int32_t y) const;
  // Deletes the render files T*.T01 of the project's turbine folder.
  void RemoveTurbineImages();
  // The render file of frame f and turbine k (both from 0), on the project folder.
  std::string TurbineImagePath(int32_t k, int32_t f) const;
  int32_t GetBlurLevel() const;

  // The plot window of the last run (for the tests): pixels per projection unit and
  // the angle window.
  float m_fPMin = 0, m_fPMax = 0, m_fZMin = 0, m_fZMax = 0;
  std::vector<int32_t> m_Rendered;  // turbines the renderer drew in the last frame
  CRend3D& GetRenderer() { return *m_pRend; }

  // The zones in picture pixels, their count and per-zone overlap flags.
  CMapConList m_ExcZones;
  int32_t m_nExcZones = 0;
  std::vector<char> m_ExcOverlap;
  bool m_bExcOverlap = false;
  int32_t m_nSelectedZone = -1;

 private:
  bool Fail(const std::string& text);
  // What one compositing call works in: the reader's rows and the zone overlap flags, so
  // that tiles can be composited side by side, each with its own.
  struct CompositeScratch {
    std::vector<uint8_t>& row;
    std::vector<char>& overlap;
    bool& any;
  };
  void Composite(class CQvMontageBlur& blur, CDIBImage& target, int32_t firstColumn,
                 int32_t lastColumn, int32_t targetOffset, int32_t j, uint8_t* targetRow,
                 const CompositeScratch& scratch) const;
  // Only photograph columns left..right of the tile change.
  void CompositeTile(CDIBImage& tile, bool firstFrame, int32_t k, int32_t f, int32_t ht1,
                     int32_t vt1, int32_t ht2, int32_t vt2, int32_t photoWidth,
                     int32_t photoHeight, CompositeScratch& scratch, bool log,
                     int32_t left = INT32_MIN, int32_t right = INT32_MAX) const;
  void SetOverlap(int32_t x1, int32_t y1, int32_t x2, int32_t y2, std::vector<char>& flags,
                  bool& any) const;
  bool InZone(int32_t x, int32_t y, const std::vector<char>& flags, bool any) const;

  std::unique_ptr<CRend3D> m_pRend;
  std::string m_strLastGeometry;
  std::vector<uint8_t> m_Row;  // the reader's four output rows
};
