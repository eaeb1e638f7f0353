/*
 * Runs the section window: a line dragged in the view or fixed by the user is sampled over the
 * owner's height grid and drawn by a child widget. SetSectionLine is the main path: it samples,
 * derives k, has the child work out its extent and asks for a repaint. The handlers for end
 * heights and options repeat the later steps of that path, since those inputs change the drawing
 * without changing the line. The export borrows the fonts and the child's scales for an image and
 * puts them back for the screen. The window's size is kept in the profile together with the screen
 * width it belongs to.
 */
#include "mapview/ui/section/sectiondlg.h"

#include "datadocs/project/qvproject.h"
#include "foundation/globalvars.h"
#include "foundation/images/dibimage.h"
#include "foundation/ui/dibdraw.h"
#include "mapview/ui/dialogs/qvexportmapdlg.h"
#include "mapview/heightgridsource.h"
#include "mapview/ui/section/drawsection.h"
#include "mapview/ui/section/sectionoptionsdlg.h"
#include "mapview/ui/section/sectionpointsdlg.h"
#include "mapview/ui/mapview.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "platform/ui/frame/pump.h"

#include <QBoxLayout>
#include <QDialog>
#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <utility>

namespace qvdlg {
namespace {

constexpr const char* kSizeSection = "DIALOGSIZE";
constexpr int32_t kStartResolution = 80;

// Calls the window's fitting after every size change of the dialog.
class SectionResizeWatch : public QObject {
public:
  SectionResizeWatch(QObject* parent, CSectionDlg* dlg) : QObject(parent), m_pDlg(dlg) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Qt sends the event after the new size is in force, so FitDrawingArea can read it from the
    // window. The event is then passed on, not consumed.
    if (event->type() == QEvent::Resize) m_pDlg->FitDrawingArea();
    return QObject::eventFilter(watched, event);
  }

private:
  CSectionDlg* m_pDlg;
};

}  // namespace

// The cast gives a null m_pGrid both for a null owner and for one that supplies no heights.
// LoadSettings has to stay at the end: it starts from the fonts as they are styled here, and a
// font without a stored record keeps that style.
CSectionDlg::CSectionDlg(CMapView* owner)
    : plat::Dialog(nullptr, "Landscape Section"),
      m_pOwner(owner),
      m_pGrid(dynamic_cast<const CHeightGridSource*>(owner)) {
  SetHelpId(494);
  // Fonts: both at 80 pixels per inch, the title 12 points bold.
  m_nTitlePixPerInch = m_nLabelPixPerInch = kStartResolution;
  for (qvmfc::CQVFont* font : {&m_TitleFont, &m_LabelFont}) {
    font->m_nPixPerInch = kStartResolution;
    font->ApplyStyle();
  }
  m_TitleFont.m_nPointSize = 12;
  m_TitleFont.ApplyStyle();
  m_TitleFont.m_nWeight = plat::FW_BOLD;
  m_TitleFont.ApplyStyle();

  QDialog* window = GetWindow();
  // The downcast is unchecked and relies on the base class giving its window a box layout.
  auto* layout = static_cast<QBoxLayout*>(window->layout());
  // The stored size holds, even below what the buttons would ask for.
  layout->setSizeConstraint(QLayout::SetNoConstraint);
  auto* row = new QHBoxLayout;
  m_pMouse = new QRadioButton("Mouse points");
  m_pFixed = new QRadioButton("Fixed points");
  AddControl(kMousePoints, m_pMouse);
  AddControl(kFixedPoints, m_pFixed);
  row->addWidget(m_pMouse);
  row->addWidget(m_pFixed);
  // The clicked signal is not sent when code checks a button, so the UpdateData(false) at the end
  // of SetSectionLine does not lead back into these handlers.
  QObject::connect(m_pMouse, &QRadioButton::clicked, window, [this] { OnMousePoints(); });
  QObject::connect(m_pFixed, &QRadioButton::clicked, window, [this] { OnFixedPoints(); });
  row->addWidget(AddCommandButton(kPointsButton, "Points", [this] { OnPoints(); }));
  row->addWidget(AddCommandButton(kOptionsButton, "Options", [this] { OnOptions(); }));
  row->addWidget(AddCommandButton(kResetButton, "Reset", [this] { OnReset(); }));
  row->addWidget(AddCommandButton(kExportButton, "Export", [this] { OnExport(); }));
  row->addWidget(AddCommandButton(plat::IdCancel, "Close", [this] { OnClose(); }));
  row->addStretch(1);
  layout->addLayout(row);
  // Takes up the height left over, which holds the button row at the top, clear of the drawing
  // area below it.
  layout->addStretch(1);

  // The drawing area is placed by FitDrawingArea, not by the layout.
  m_pDrawSection = new CDrawSection(this, window);
  AddControl(kDrawingArea, m_pDrawSection);
  const QMargins margins = layout->contentsMargins();
  // The drawing starts 6 pixels below the button row. FitDrawingArea keeps this corner and changes
  // the width and height alone.
  const int top = margins.top() + row->sizeHint().height() + 6;
  window->resize(640, 400);
  m_pDrawSection->setGeometry(10, top, 640 - 20, 400 - top - 8);
  m_pResizeWatch = new SectionResizeWatch(window, this);
  window->installEventFilter(m_pResizeWatch);
  FitDrawingArea();  // the initial rectangle, as the window starts

  m_Settings.SetDefaults();
  LoadSettings();
}

CSectionDlg::~CSectionDlg() {
  // The watch calls back into this object, so it is taken off before the members go; a resize
  // during the base class's teardown then no longer reaches them.
  if (QDialog* window = GetWindow()) window->removeEventFilter(m_pResizeWatch);
}

void CSectionDlg::TakeFont(qvmfc::CQVFont& font, const plat::LogFont& chosen, int32_t size,
                           uint32_t colour) {
  // No ApplyStyle here: the record goes in as chosen, and the size and style fields wait for the
  // next caller that applies them, such as SetDisplayResolution.
  font.SetFont(chosen);
  // The realised style follows the record: a later ApplyStyle keeps what was chosen.
  font.m_nWeight = chosen.lfWeight;
  // Any nonzero byte counts as set, so a record holding 255 gives 1.
  font.m_bItalic = chosen.lfItalic ? 1 : 0;
  font.m_bUnderline = chosen.lfUnderline ? 1 : 0;
  font.m_strFace = chosen.lfFaceName;
  font.m_nPointSize = size;
  font.m_crColour = colour;
}

void CSectionDlg::LoadSettings() {
  m_Settings.Load();
  for (auto [font, base] : {std::pair{&m_TitleFont, "Title"}, std::pair{&m_LabelFont, "Label"}}) {
    // Starts from the font in use, so when no record is stored LoadFontSetting changes nothing and
    // TakeFont writes the same values back.
    plat::LogFont lf = font->GetFont() ? *font->GetFont() : plat::LogFont{};
    int32_t size = font->m_nPointSize;
    uint32_t colour = font->m_crColour;
    qvmfc::LoadFontSetting(base, size, lf, colour);
    TakeFont(*font, lf, size, colour);
  }
}

void CSectionDlg::SetDisplayResolution(int32_t pixelsPerInch) {
  m_nTitlePixPerInch = m_nLabelPixPerInch = pixelsPerInch;
  if (pixelsPerInch > 9) {
    for (qvmfc::CQVFont* font : {&m_TitleFont, &m_LabelFont}) {
      font->m_nPixPerInch = pixelsPerInch;
      font->ApplyStyle();
    }
  }
}

void CSectionDlg::ComputeCurvature() { m_dK = m_Settings.CurvatureCoefficient(); }

int32_t CSectionDlg::ComputeSection(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  return m_Section.ComputeSection(m_pGrid, x1, y1, x2, y2);
}

void CSectionDlg::Redraw() {
  if (m_pDrawSection) m_pDrawSection->update();
}

void CSectionDlg::SetSectionLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  m_nX1 = x1;
  m_nY1 = y1;
  m_nX2 = x2;
  m_nY2 = y2;
  // Without samples k and the extent stay as they were and no repaint is asked for, although the
  // members already hold the new line. With samples, k comes before the extent, because the extent
  // step works the curvature corrections into the samples.
  if (ComputeSection(x1, y1, x2, y2) > 0) {
    ComputeCurvature();
    if (m_pDrawSection) m_pDrawSection->ComputeSectionExtent();
    Redraw();
  }
  UpdateData(false);
}

void CSectionDlg::LoadWindowSize() {
  m_nWidth = plat::GetProfileInt(kSizeSection, "SectionDlgWidth", 0);
  m_nHeight = plat::GetProfileInt(kSizeSection, "SectionDlgHeight", 0);
  const int32_t stored = plat::GetProfileInt(kSizeSection, "SectionDlgPixels", 0);
  const int32_t present = GetGlobalVars().ScreenWidthPixels;
  if (stored != 0 && present > 0 && stored != present) {
    // A width of 800 stored on a screen 1600 pixels wide becomes 800 * 2400 / 1600 = 1200 on one
    // of 2400. The product is formed in 64 bits so that it cannot overflow before the division. A
    // size of 0 stays 0 and is dealt with in PositionAtViewCorner.
    m_nWidth = static_cast<int32_t>(int64_t{m_nWidth} * present / stored);
    m_nHeight = static_cast<int32_t>(int64_t{m_nHeight} * present / stored);
  }
}

void CSectionDlg::SaveWindowSize() {
  QDialog* window = GetWindow();
  plat::WriteProfileInt(kSizeSection, "SectionDlgWidth", window->width());
  plat::WriteProfileInt(kSizeSection, "SectionDlgHeight", window->height());
  // Without this width LoadWindowSize could not tell that the size was measured on another screen,
  // and would use it unscaled.
  plat::WriteProfileInt(kSizeSection, "SectionDlgPixels", GetGlobalVars().ScreenWidthPixels);
}

void CSectionDlg::PositionAtViewCorner() {
  QDialog* window = GetWindow();
  LoadWindowSize();
  // Zero is the fallback for a size that was never stored; the window then keeps the size it has.
  if (m_nWidth == 0 || m_nHeight == 0) {
    m_nWidth = window->width();
    m_nHeight = window->height();
  }
  window->resize(m_nWidth, m_nHeight);
  if (QWidget* view = m_pOwner ? m_pOwner->GetWidget() : nullptr) {
    const QPoint corner = view->mapToGlobal(QPoint(0, 0));
    const int32_t clientWidth = m_pOwner->GetClientRect().Width();
    // With the view's corner at x = 100, a client width of 1000 and a window 400 wide, the left
    // edge goes to 100 + 1000 - 400 + 2 = 702. Without a view the window is not moved.
    window->move(corner.x() + clientWidth - m_nWidth + 2, corner.y() + 2);
  }
  // Qt holds back the resize event of a hidden window until it is shown, so the watch cannot be
  // relied on here.
  FitDrawingArea();
}

void CSectionDlg::FitDrawingArea() {
  QDialog* window = GetWindow();
  if (!window) return;
  m_nWidth = window->width();
  m_nHeight = window->height();
  // Taken once, before the window is first shown: the constructor's call records the 640 by 400
  // start, and later sizes do not replace it. OnReset returns to this size.
  if (!window->isVisible() && !m_bInitialTaken) {
    const QRect r = window->geometry();
    // Uses left + width because QRect::right() is left + width - 1, which would make the restored
    // window one pixel narrower.
    m_rcInitial = {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
    m_bInitialTaken = true;
  }
  if (!m_pDrawSection) return;
  const QPoint at = m_pDrawSection->pos();
  // A window 640 wide with the area at x = 10 gives 640 - 10 - 10 = 620. The floor of 1 keeps the
  // geometry valid when the window is smaller than the area's corner.
  m_pDrawSection->setGeometry(at.x(), at.y(), std::max(1, m_nWidth - 10 - at.x()),
                              std::max(1, m_nHeight - 8 - at.y()));
}

bool CSectionDlg::OnInitDialog() {
  if (m_pDrawSection) m_pDrawSection->ComputeSectionExtent();
  PositionAtViewCorner();
  // The null test comes first, so a window whose owner supplies no heights still opens.
  if (m_pGrid && m_pGrid->HasGridData()) m_Section.CopyGrid(*m_pGrid);
  return plat::Dialog::OnInitDialog();
}

void CSectionDlg::DoDataExchange(plat::DataExchange* dx) {
  plat::DDX_Radio(dx, {m_pMouse, m_pFixed}, m_nPointsMode);
}

void CSectionDlg::OnOK() {}

void CSectionDlg::OnCancel() { OnClose(); }

// The dialog object lives on, so the line, the fixed points and the export settings are still
// there when the window is shown again. The size goes to the profile as well.
void CSectionDlg::OnClose() {
  SaveWindowSize();
  GetWindow()->hide();
}

void CSectionDlg::OnMousePoints() {
  m_nPointsMode = 0;
  // These members hold the line sampled last, whichever mode it came from. After a fixed section
  // the same line is therefore sampled again, until the view passes a new one.
  SetSectionLine(m_nX1, m_nY1, m_nX2, m_nY2);
}

void CSectionDlg::OnFixedPoints() {
  m_nPointsMode = 1;
  SetSectionLine(m_nFixedX1, m_nFixedY1, m_nFixedX2, m_nFixedY2);
}

void CSectionDlg::OnPoints() {
  CSectionPointsDlg dlg(this, GetWindow());
  dlg.m_nX1 = m_nFixedX1;
  dlg.m_nY1 = m_nFixedY1;
  dlg.m_nX2 = m_nFixedX2;
  dlg.m_nY2 = m_nFixedY2;
  dlg.m_dHeight1 = m_dHeight1;
  dlg.m_dHeight2 = m_dHeight2;
  if (dlg.DoModal() == plat::IdOk) {
    m_nFixedX1 = dlg.m_nX1;
    m_nFixedY1 = dlg.m_nY1;
    m_nFixedX2 = dlg.m_nX2;
    m_nFixedY2 = dlg.m_nY2;
    m_dHeight1 = dlg.m_dHeight1;
    m_dHeight2 = dlg.m_dHeight2;
  }
  // Runs after Cancel too, where it samples the unchanged fixed line again. In mouse mode new
  // points are only kept, for use by OnFixedPoints.
  if (m_nPointsMode == 1) SetSectionLine(m_nFixedX1, m_nFixedY1, m_nFixedX2, m_nFixedY2);
  // The end heights raise the sight line, so the extent has to be worked out again even where the
  // line itself is the same.
  if (m_pDrawSection) m_pDrawSection->ComputeSectionExtent();
  Redraw();
}

void CSectionDlg::OnOptions() {
  CSectionOptionsDlg dlg(GetWindow());
  dlg.m_pProject = m_pProject;
  // The dialog edits a copy of the settings and only reads the fonts behind the pointers, so
  // Cancel leaves this window as it was. Defaults stored from inside the dialog stay in the
  // profile either way.
  dlg.m_Settings = m_Settings;
  dlg.m_pTitleFont = &m_TitleFont;
  dlg.m_pLabelFont = &m_LabelFont;
  dlg.m_nTitleSize = m_TitleFont.m_nPointSize;
  dlg.m_nLabelSize = m_LabelFont.m_nPointSize;
  dlg.m_crTitle = m_TitleFont.m_crColour;
  dlg.m_crLabel = m_LabelFont.m_crColour;
  if (dlg.DoModal() != plat::IdOk) return;
  m_Settings = dlg.m_Settings;
  if (m_Settings.m_strTitle.size() > static_cast<size_t>(CSectionSettings::kMaxTitle))
    m_Settings.m_strTitle.resize(CSectionSettings::kMaxTitle);
  // The old point size goes in with the new record. The loop below takes the new size only above 3
  // and then realises the font at its own resolution; at 3 or less the chosen record stays in use
  // with the old size.
  TakeFont(m_TitleFont, dlg.m_TitleLogFont, m_TitleFont.m_nPointSize, dlg.m_crTitle);
  TakeFont(m_LabelFont, dlg.m_LabelLogFont, m_LabelFont.m_nPointSize, dlg.m_crLabel);
  for (auto [font, size] : {std::pair{&m_TitleFont, dlg.m_nTitleSize},
                            std::pair{&m_LabelFont, dlg.m_nLabelSize}}) {
    if (size > 3) {
      font->m_nPointSize = size;
      font->ApplyStyle();
    }
  }
  ComputeCurvature();
  if (m_pDrawSection) m_pDrawSection->ComputeSectionExtent();
  Redraw();
}

void CSectionDlg::OnReset() {
  GetWindow()->resize(m_rcInitial.Width(), m_rcInitial.Height());
  // Has to come before PositionAtViewCorner, which reads the size back from the profile and would
  // otherwise restore the one from before the reset.
  SaveWindowSize();
  PositionAtViewCorner();
}

void CSectionDlg::OnExport() {
  if (!m_pDrawSection) {
    plat::MessageBox("Error getting landscape section window.");
    return;
  }
  // A file name without a full path is resolved against the current folder, here the project's.
  if (m_pProject) plat::SetCurrentFolder(m_pProject->GetFolder());
  CQVExportMapDlg dlg(GetWindow());
  dlg.m_strCaption = "Export Image";
  dlg.m_dResolution = m_dExportResolution;
  dlg.m_dWidth = m_dExportWidth;
  dlg.m_dHeight = m_dExportHeight;
  dlg.m_bMaintainAspect = m_bExportAspect;
  dlg.m_nSizeUnits = m_nExportSizeUnits;
  dlg.m_nResolutionUnits = m_nExportResUnits;
  dlg.m_strFileName = m_strExportFile;
  // No scale and no background: the drawing area's shape is the aspect to keep.
  dlg.m_bRegion = 0;
  dlg.m_bMaintainScale = 0;
  dlg.m_bNoBackground = 1;
  dlg.m_bUseBackgroundRes = 0;
  dlg.m_nGroups = 1;
  dlg.m_GroupWidths = {m_pDrawSection->width()};
  dlg.m_GroupHeights = {m_pDrawSection->height()};
  if (dlg.DoModal() != plat::IdOk) return;
  // Kept before the image is made, so the choices are offered again even if the export fails.
  m_dExportResolution = dlg.m_dResolution;
  m_dExportWidth = dlg.m_dWidth;
  m_dExportHeight = dlg.m_dHeight;
  m_bExportAspect = dlg.m_bMaintainAspect;
  m_nExportSizeUnits = dlg.m_nSizeUnits;
  m_nExportResUnits = dlg.m_nResolutionUnits;
  m_strExportFile = dlg.m_strFileName;

  // Sides below 1 become 4 pixels; absurd ones fail as an allocation would.
  auto pixels = [](double cm, double perCM) {
    // 15 cm at 100 pixels per cm give 1500. The cap of a million keeps the conversion to int32_t
    // in range, and a product that is not a number fails the comparison and gives 0.
    const double v = std::round(cm * perCM);
    return v >= 1 ? static_cast<int32_t>(std::min(v, 1.0e6)) : 0;
  };
  const int32_t width = pixels(m_dExportWidth, m_dExportResolution);
  const int32_t height = pixels(m_dExportHeight, m_dExportResolution);
  CDIBImage image;
  if (!image.CreateImage(8, width, height, 1)) {
    plat::MessageBox("Error trying to create bitmap\n\n" + image.GetErrorMessage());
    return;
  }
  plat::WaitCursor wait;
  const int32_t titlePPI = m_nTitlePixPerInch, labelPPI = m_nLabelPixPerInch;
  auto realise = [this](int32_t title, int32_t label) {
    m_nTitlePixPerInch = title;
    m_nLabelPixPerInch = label;
    // The same limit as in SetDisplayResolution, where a value above 9 realises the fonts.
    if (title >= 10) {
      m_TitleFont.m_nPixPerInch = title;
      m_TitleFont.ApplyStyle();
    }
    if (label >= 10) {
      m_LabelFont.m_nPixPerInch = label;
      m_LabelFont.ApplyStyle();
    }
  };
  // Pixels per cm to pixels per inch, rounded: 100 gives 254. Text so keeps its size in points on
  // the exported image.
  const int32_t imagePPI = static_cast<int32_t>(m_dExportResolution * 2.54 + 0.5);
  realise(imagePPI, imagePPI);
  DrawOnImage(image, [this, &image](plat::DC& dc) {
    m_pDrawSection->DrawItem(dc, plat::Rect{0, 0, image.GetWidth(), image.GetHeight()});
  });
  // Puts back the saved values and not the starting 80, since SetDisplayResolution may have set
  // others.
  realise(titlePPI, labelPPI);
  // The next paint puts the drawing's scales back for the screen.
  Redraw();
  image.SaveDIB(m_strExportFile);
}

}  // namespace qvdlg
