#pragma once
// "Map Region Coverage": a new map region against the rectangles that the project's
// resource files cover and their bounding region, drawn to scale, with the edges of both
// in metres. "Map region" fits the drawing to the map region, "Bounding region" (the
// default) shows both. Only "Close".
#include "platform/ui/dialogs/dialog.h"

#include <cstdint>

class CDrawRegion;
class CMapRegion;
class CQVMapCover;
class QRadioButton;
class QWidget;

namespace qvdlg {

class CMapRegionsDLG : public plat::Dialog {
 public:
  enum : int { idDrawRegion = 5300, idMapRegion = 5301, idBoundingRegion = 5302 };

  explicit CMapRegionsDLG(QWidget* parent = nullptr);
  ~CMapRegionsDLG() override;

  // The coverage whose rectangles are drawn and the region; both stay the caller's and
  // must outlive the dialog's run. Either may be left out (nothing of it is drawn).
  void SetMapCover(const CQVMapCover* cover) { m_pMapCover = cover; }
  void SetMapRegion(const CMapRegion* region) { m_pMapRegion = region; }

  // Hands both to the drawing, computes the bounding region and shows the edges.
  bool OnInitDialog() override;
  // The display choice: 0 "Map region", 1 "Bounding region"; repaints the drawing.
  void SetDisplay(int32_t display);
  CDrawRegion* GetDrawRegion() const { return m_pDrawRegion; }

  int32_t m_nDisplay = 1;

 private:
  const CQVMapCover* m_pMapCover = nullptr;
  const CMapRegion* m_pMapRegion = nullptr;
  CDrawRegion* m_pDrawRegion = nullptr;  // owned by the window
  QRadioButton* m_pMapButton = nullptr;
  QRadioButton* m_pBoundingButton = nullptr;
};

// After "The regions will be displayed.": the coverage of the region by the project's
// height files, shown modally (the designer's new map region, the grid viewer's new grid,
// the radar's, ZVI's and shadow flicker's calculation regions).
void ShowMapCoverage(const CQVMapCover& cover, const CMapRegion& region, QWidget* parent = nullptr);

}  // namespace qvdlg
