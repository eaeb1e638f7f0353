#pragma once
// "Landscape Section": the terrain profile along a straight line over the owning map
// view's height grid, with the earth's curvature and refraction and a sight line between
// the end points raised by their heights above ground. A modeless, resizable window of
// one layout view: the view passes every new line while the user drags (SetSectionLine);
// the window can instead show a section between two fixed points, lets the user set the
// display options and exports the drawing as an image file. "Close" only hides it.
//
// The heights come from the owner through CHeightGridSource (the grid view implements
// it); an owner without one gives no sections.
#include "mapview/sectionprofile.h"
#include "mapview/sectionsettings.h"
#include "mapview/ui/section/qvfont.h"
#include "platform/ui/drawing/dc.h"
#include "platform/ui/dialogs/dialog.h"

#include <cstdint>
#include <memory>
#include <string>

class CDrawSection;
class CHeightGridSource;
class CMapView;
class CQVProject;
class QObject;
class QPushButton;
class QRadioButton;

namespace qvdlg {

class CSectionDlg : public plat::Dialog {
public:
  enum { IDD = 494 };
  enum : int { kMousePoints = 4941, kFixedPoints = 4942, kPointsButton = 4943,
               kOptionsButton = 4944, kResetButton = 4945, kExportButton = 4946,
               kDrawingArea = 4940 };

  // Fonts at 80 pixels per inch (title 12 points bold, labels 10 points), the factory
  // settings, then the settings of "LANDSECTION".
  explicit CSectionDlg(CMapView* owner);
  ~CSectionDlg() override;

  // Both font resolutions; a value above 9 also realises the fonts at it.
  void SetDisplayResolution(int32_t pixelsPerInch);
  // Keeps the line as the current one and samples it; with samples, k, the drawing's
  // extent and a repaint. The controls show the members afterwards.
  void SetSectionLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
  // The samples of a line (CSectionProfile::ComputeSection over the owner's grid).
  int32_t ComputeSection(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
  // k from the curvature settings.
  void ComputeCurvature();
  // The stored size (or the present one), the top-right corner at the view's, then the
  // drawing area fitted.
  void PositionAtViewCorner();
  // "SectionDlgWidth", "SectionDlgHeight" of "DIALOGSIZE", scaled by the present screen
  // width over "SectionDlgPixels" when that is stored and differs.
  void LoadWindowSize();
  void SaveWindowSize();
  // The drawing area 10 and 8 pixels inside the window's right and bottom edges.
  void FitDrawingArea();
  // "LANDSECTION": the settings and the two font records.
  void LoadSettings();

  bool OnInitDialog() override;
  void DoDataExchange(plat::DataExchange* dx) override;
  void OnOK() override;      // Enter does not close the window
  void OnCancel() override;  // as "Close"

  void OnMousePoints();
  void OnFixedPoints();
  void OnPoints();
  void OnOptions();
  void OnReset();
  // Export as an image: the "Export Image" dialog, an 8-bit image of the size chosen
  // (the 6-level colour cube, white), the fonts realised at the image's resolution for
  // the drawing, and the file by its extension. Messages on failure.
  void OnExport();
  void OnClose();

  CDrawSection* GetDrawSection() const { return m_pDrawSection; }
  const CHeightGridSource* GetGridSource() const { return m_pGrid; }
  const CSectionProfile& Section() const { return m_Section; }
  CSectionProfile& Section() { return m_Section; }

  CMapView* m_pOwner;
  CQVProject* m_pProject = nullptr;  // set by the view before each drag
  int32_t m_nPointsMode = 0;         // 0 mouse points, 1 fixed points
  int32_t m_nTitlePixPerInch = 80;
  int32_t m_nLabelPixPerInch = 80;
  CSectionSettings m_Settings;
  qvmfc::CQVFont m_TitleFont;  // its colour is the title's
  qvmfc::CQVFont m_LabelFont;  // its colour is the labels'
  int32_t m_nX1 = 0, m_nY1 = 0, m_nX2 = 0, m_nY2 = 0;  // current line, metres
  double m_dHeight1 = 0, m_dHeight2 = 0;               // above ground, metres
  int32_t m_nFixedX1 = 0, m_nFixedY1 = 0, m_nFixedX2 = 0, m_nFixedY2 = 0;
  double m_dK = 0;  // curvature coefficient, per metre

  // Export settings, kept for the next export.
  double m_dExportResolution = 100.0;  // pixels per cm
  double m_dExportWidth = 15.0;        // cm
  double m_dExportHeight = 15.0;       // cm
  int32_t m_bExportAspect = 1;
  int32_t m_nExportSizeUnits = 0;
  int32_t m_nExportResUnits = 0;
  std::string m_strExportFile;

  plat::Rect m_rcInitial;
  bool m_bInitialTaken = false;
  int32_t m_nWidth = 0, m_nHeight = 0;

private:
  // The title and label fonts rebuilt from records, keeping their chosen styles.
  void TakeFont(qvmfc::CQVFont& font, const plat::LogFont& chosen, int32_t size,
                uint32_t colour);
  void Redraw();

  const CHeightGridSource* m_pGrid = nullptr;
  CSectionProfile m_Section;
  CDrawSection* m_pDrawSection = nullptr;  // a child of the window
  QRadioButton* m_pMouse = nullptr;
  QRadioButton* m_pFixed = nullptr;
  QObject* m_pResizeWatch = nullptr;
};

}  // namespace qvdlg
