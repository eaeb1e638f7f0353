#pragma once
// One text box on the map: laid out and rendered off-screen at the screen resolution in
// tenths of a millimetre, then stretched into its place, so its text scales with the map
// without laying the lines out again.
#include "datadocs/layout/qvtextbox.h"
#include "platform/ui/drawing/dc.h"

#include <QImage>

#include <cstdint>
#include <string>

class CLocation;
class CMapRegion;

class CQVTextBoxDraw {
 public:
  explicit CQVTextBoxDraw(int32_t pixPerInch = 96) : m_nPixPerInch(pixPerInch) {}
  virtual ~CQVTextBoxDraw() = default;

  // Lays out and renders the box of the location (its first object, or the default box
  // when it has none; a box without Override takes the default's style first).
  void Prepare(bool selected, CLocation* location, const CQVTextBox& defaultBox,
               const CMapRegion* region, int32_t scale);
  // Line count, widest line, line height, width and height (tenths of a millimetre).
  void Measure(plat::DC* dc);
  // Places the box on the view's context, stores its extent in the location, draws the
  // pointer and the image. Nothing without a location, region or image.
  void Draw(plat::DC* dc, double pointerScale);
  // A provisional extent for a box just placed ("Text Box 999").
  static void SetNewTextBoxExtent(CLocation* location, const CQVTextBox& box,
                                  const CMapRegion* region, int32_t scale, int32_t pixPerInch = 96);

  CLocation* m_pLocation = nullptr;
  CQVTextBox m_box;  // the box in use, with its style settled
  CQVTextBox* m_pStored = nullptr;  // the location's own box, null for the default
  const CMapRegion* m_pRegion = nullptr;
  plat::Rect m_rect;  // the view's logical units, y upwards
  QImage m_image;
  int32_t m_nPixPerInch = 96;
  int32_t m_nWidth = 0, m_nHeight = 0, m_nWidest = 0, m_nLines = 0, m_nLineHeight = 0,
          m_nAveCharWidth = 0;
  std::string m_strText;
  bool m_bPrinting = false;
};
