#pragma once
// The legend box of the photomontage view: a framed title of one or more lines and one
// row per wind farm with its name and a swatch in its turbine outline and fill colours.
// It renders itself into a bitmap that is placed on the screen or an exported image
// (and saved as an image of its own when asked), draws itself on the vector devices, and
// is a rectangle tracker so the user can drag it.
//
// Logical coordinates are those of the target: y grows upwards, so a box at (x, y)
// covers x to x + width and y - height to y. The view fills the members below before
// each drawing; the font and the target are borrowed.
#include "foundation/images/dibimage.h"
#include "mapview/qvfont.h"
#include "platform/ui/drawing/dc.h"
#include "platform/ui/frame/recttracker.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CGDevice;

class CQVLegend : public plat::RectTracker {
public:
  CQVLegend();
  ~CQVLegend() override;

  // Frees the bitmap and the entries and puts texts, scale and font back to their
  // defaults; bounds and position stay.
  void Reset();
  // Copies n entries: names, groups (0 without an array), outline and fill colours.
  // With n <= 0 the box has no entries and no vector styles.
  // Every wind farm's entry shown, or only those with turbines.
  bool GetShowAll() const { return m_bShowAll; }
  void SetShowAll(bool showAll) { m_bShowAll = showAll; }
  void SetEntries(int32_t count, bool unused, bool showAll, const int32_t* groups,
                  const std::string* names, const plat::ColorRef* pens,
                  const plat::ColorRef* fills);
  // The swatches' outline pens and fill types on vector devices; 1 for a missing array.
  void SetEntryPens(const int32_t* pens, const int32_t* fillTypes);
  // Renders the box into its bitmap for the target (and saves it when a bitmap file is
  // named). Leaves no bitmap when there is no title and no entry.
  void Prepare(plat::DC& target);
  // Places the box within the bounds and draws the bitmap; nothing without a bitmap.
  void Place(plat::DC& target);
  // Draws the box with the device's operations; nothing without a title and entries.
  void DrawOnDevice(CGDevice& device);
  // After a drag: the tracker rectangle pushed back inside the bounds becomes the position.
  void AfterTrack(plat::DC& view);
  // The position relative to the bounds in 1/10000 (0..10000 each).
  void GetRelativePosition(int32_t* x, int32_t* y) const;
  // Fields ("%R", "%T", "%W"), date and time directives and tabs of the title.
  std::string ExpandText(const std::string& text) const;

  int32_t GetWidth() const { return m_nWidth; }
  int32_t GetHeight() const { return m_nHeight; }
  int32_t GetLineHeight() const { return m_nLineHeight; }
  int32_t GetMargin() const { return m_nMargin; }
  int32_t GetSwatchWidth() const { return m_nSwatchWidth; }
  int32_t GetTitleLines() const { return m_nTitleLines; }
  int32_t GetEntryCount() const { return m_nEntries; }
  const CDIBImage* GetBitmap() const { return m_pBitmap.get(); }
  const plat::Rect& GetBoxRect() const { return m_rectBox; }
  const qvmfc::CQVFont& GetOwnFont() const { return m_OwnFont; }

  // Set by the view.
  int32_t m_nBoundLeft = 0, m_nBoundRight = 0, m_nBoundBottom = 0, m_nBoundTop = 0;
  int32_t m_nPosX = 0, m_nPosY = 0;
  plat::ColorRef m_crText = 0;
  qvmfc::CQVFont* m_pFont = nullptr;  // null or borrowed; the own font when null
  std::string m_strTitle;             // lines separated by the two characters "\n"
  std::string m_strRunName, m_strRunTitle, m_strProjectTitle;
  bool m_bFixedScale = false;
  double m_dScale = 100.0;  // fixed scale: pixels per 0.1 mm x 100
  std::string m_strBitmapFile;

private:
  // Text measures through whichever context is in use.
  int32_t TextWidth(const std::string& text) const;
  void MeasureFont();
  void Measure(const std::string& expanded);
  std::vector<std::string> TitleLines(const std::string& expanded) const;
  const plat::LogFont* FontRecord() const;
  void CreateOwnFont();

  plat::DC* m_pMemDC = nullptr;    // during Prepare
  CGDevice* m_pDevice = nullptr;   // during DrawOnDevice
  plat::Rect m_rectBox;
  std::unique_ptr<CDIBImage> m_pBitmap;
  int32_t m_nAlign = 1;
  int32_t m_nHeight = 0, m_nWidth = 0, m_nEntriesWidth = 0;
  double m_dResX = 96.0, m_dResY = 96.0;
  int32_t m_nWidestEntry = 0, m_nMargin = 0, m_nLineHeight = 0, m_nSwatchWidth = 0;
  int32_t m_nTitleLines = 0, m_nEntries = 0;
  std::vector<int32_t> m_nEntryPens, m_nEntryFills, m_nEntryGroups;
  std::vector<plat::ColorRef> m_crEntryPens, m_crEntryFills;
  std::vector<std::string> m_strEntryNames;
  bool m_bShowAll = false;
  qvmfc::CQVFont m_OwnFont;
};
