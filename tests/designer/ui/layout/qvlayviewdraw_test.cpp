// The layout view's drawing on a copy of the sample project: symbols where the map puts
// them, their extents and labels, separation areas, text boxes, the edit mode that ends
// with its list, the background map, printing on one page.
#include "datadocs/layout/layout.h"
#include "datadocs/layout/qvlayout.h"
#include "datadocs/layout/qvtextbox.h"
#include "datadocs/project/qvfeaturedata.h"
#include "datadocs/project/qvprojectexc.h"
#include "datadocs/turbines/wturbdata.h"
#include "designer/qvdesignapp.h"
#include "designer/ui/blocks/qvseparationdlg.h"
#include "designer/ui/frame/qvdesignuiapp.h"
#include "designer/ui/frame/qvlayframe.h"
#include "designer/ui/layout/qvlayr5doc.h"
#include "designer/ui/layout/qvlayview.h"
#include "designer/ui/layout/qvtextboxdraw.h"
#include "designer/ui/objects/qvlaylocdlg.h"
#include "designer/ui/project/qvprojdoc.h"
#include "foundation/ui/dialogs/pagesetupsheet.h"
#include "foundation/globalvars.h"
#include "mapview/ui/section/sectiondlg.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "platform/ui/frame/docview.h"
#include "tests/designer/ui/layoutviewfixture.h"
#include "tests/designer/ui/sampleinstall.h"
#include "tests/support/automationchild.h"
#include "tests/support/qtapp.h"
#include "tests/support/tempdir.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QImage>
#include <QLineEdit>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <string>

namespace {

using qvtest::kWest;
using qvtest::kNorth;
constexpr uint32_t kGreen = 0x00C800;                // turbines, as 0x00BBGGRR
const QRgb kGreenRgb = qRgb(0, 200, 0);

// Green drawn with GDI+ pens and brushes, whose edges may be blended.
bool Greenish(QRgb c) { return qGreen(c) > qRed(c) + 50 && qGreen(c) > qBlue(c) + 50; }

class LayoutViewDraw : public qvtest::LayoutViewFixture {};

TEST_F(LayoutViewDraw, SymbolsSitWhereTheirCoordinatesPutThemInsideTheirExtents) {
  CQVLayView& v = View();
  v.m_crTurbine = kGreen;
  ASSERT_NE(v.m_pTurbines, nullptr);
  ASSERT_EQ(v.m_pTurbines->GetCount(), 6);
  constexpr int32_t kScale = 10000;
  const QImage image = Paint(kScale);
  const double k = PerMetre(kScale);
  v.m_pCurrentList = v.m_pTurbines;
  for (int i = 1; i <= 6; ++i) {
    const CLocation* loc = v.m_pTurbines->GetAt(i);
    const double ex = (loc->m_nEasting - kWest) * k, ey = (kNorth - loc->m_nNorthing) * k;
    // The centroid of the symbol's pixels (a circle with a cross) is its centre.
    double sx = 0, sy = 0;
    int n = 0, outside = 0;
    const int r = 20;
    // The stored extent, map metres about the turbine, in pixels.
    const double left = (loc->m_nEasting + loc->m_rect.left - kWest) * k;
    const double right = (loc->m_nEasting + loc->m_rect.right - kWest) * k;
    const double top = (kNorth - loc->m_nNorthing - loc->m_rect.top) * k;
    const double bottom = (kNorth - loc->m_nNorthing - loc->m_rect.bottom) * k;
    for (int y = static_cast<int>(ey) - r; y <= static_cast<int>(ey) + r; ++y) {
      for (int x = static_cast<int>(ex) - r; x <= static_cast<int>(ex) + r; ++x) {
        if (image.pixel(x, y) != kGreenRgb) continue;
        sx += x;
        sy += y;
        ++n;
        if (x < left - 1 || x > right + 1 || y < top - 1 || y > bottom + 1) ++outside;
      }
    }
    ASSERT_GT(n, 20) << "turbine " << i;
    EXPECT_NEAR(sx / n, ex, 1.0) << "turbine " << i;
    EXPECT_NEAR(sy / n, ey, 1.0) << "turbine " << i;
    EXPECT_EQ(outside, 0) << "turbine " << i;
    // The label starts 1.5 half-sizes (45 tenths of a millimetre) right of the point and
    // widens the extent beyond it.
    EXPECT_GT(right - ex, 45 * v.m_nPixPerInch / 254.0) << "turbine " << i;
    // GetLocationPoint gives that point.
    plat::Point p;
    ASSERT_EQ(v.GetLocationPoint(i, &p), 1);
    QPainter painter(const_cast<QImage*>(&image));
    plat::DC dc(&painter);
    v.OnPrepareDC(&dc);
    v.m_pCurrentList = v.m_pTurbines;
    dc.LPtoDP(&p, 1);
    EXPECT_NEAR(p.x, ex, 1.0);
    EXPECT_NEAR(p.y, ey, 1.0);
  }
  plat::Point none{5, 5};
  EXPECT_EQ(v.GetLocationPoint(0, &none), 0);
  EXPECT_EQ(none, (plat::Point{0, 0}));
  EXPECT_EQ(v.GetLocationPoint(7, &none), 0);
  // At 1:10000 the symbol keeps its full size: half of 60 is the largest half-size.
  EXPECT_EQ(v.m_nMaxSymbolHalf, 30);
}

TEST_F(LayoutViewDraw, SymbolSizesAndLabelsFollowTheSlots) {
  CQVLayView& v = View();
  const CIdentSlot& turbine = v.m_pLayout->m_slots[1];
  struct Case {
    int32_t scale, half;
  } sizes[] = {{20000, 15}, {200000, 5}, {5000, 30}, {-20000, 15}};
  for (const auto& c : sizes) EXPECT_EQ(CQVLayView::SymbolSize(&turbine, c.scale) / 2, c.half) << c.scale;
  EXPECT_EQ(CQVLayView::SymbolSize(nullptr, 20000), 0);

  v.m_pCurrentList = v.m_pTurbines;
  EXPECT_EQ(v.LabelText(1, 3), "3");
  CLocation* seven = v.m_pTurbines->GetAt(1);
  seven->m_nIdent = 7;
  seven->m_strLabel = "WTG %I (%%) %i%%%%";
  EXPECT_EQ(v.LabelText(1, 1), "WTG 7 (%) 7%%");
  v.m_pCurrentList = v.m_pAnemometers;
  ASSERT_NE(v.m_pAnemometers, nullptr);
  EXPECT_EQ(v.LabelText(2, 1), "Mast");  // its own label
  v.m_pAnemometers->GetAt(1)->m_strLabel.clear();
  EXPECT_EQ(v.LabelText(2, 1), "A" + std::to_string(v.m_pAnemometers->GetLocationIdent(1)));
  // Locators and the target show no label text by default.
  EXPECT_EQ(v.LabelText(7, 1), "");
  EXPECT_EQ(v.LabelText(8, 1), "");

  // A 300-character label draws its first 255: the stored extent ends where 255 end.
  const std::string longLabel = std::string(200, 'W') + std::string(100, 'i');
  seven->m_strLabel = longLabel;
  v.m_pCurrentList = v.m_pTurbines;
  EXPECT_EQ(v.LabelText(1, 1), longLabel.substr(0, 255));
  Paint(10000);
  QImage probe(10, 10, QImage::Format_RGB32);
  QPainter painter(&probe);
  plat::DC dc(&painter);
  v.OnPrepareDC(&dc);
  dc.SelectFont(v.m_pLayout->m_identFont);
  const int32_t w255 = dc.GetTextExtent(longLabel.substr(0, 255)).cx;
  const int32_t w300 = dc.GetTextExtent(longLabel).cx;
  ASSERT_GT(w300 - w255, 50);
  const double perUnit = v.m_pMapRegion->GetMetresPerUnit();
  const int32_t q = 3 * 30 / 2;  // the label starts 1.5 half-sizes right of the point
  EXPECT_NEAR(seven->m_rect.right, (q + w255) * perUnit, 2 * perUnit + 1);
}

TEST_F(LayoutViewDraw, SelectionHighlightsAndNumbersOffKeepThePickingExtent) {
  CQVLayView& v = View();
  v.m_crTurbine = kGreen;
  Paint(10000);
  const CLocationRect withNumbers = v.m_pTurbines->GetAt(2)->m_rect;
  v.m_bShowNumbers = 0;
  QImage plain = Paint(10000);
  EXPECT_EQ(v.m_pTurbines->GetAt(2)->m_rect, withNumbers);
  // Turbine 2 selected in turbine editing is red; a red turbine colour highlights blue.
  v.m_nEditMode = 1;
  v.m_nSelected = 2;
  const CLocation* two = v.m_pTurbines->GetAt(2);
  const double k = PerMetre(10000);
  const int cx = static_cast<int>(std::lround((two->m_nEasting - kWest) * k));
  const int cy = static_cast<int>(std::lround((kNorth - two->m_nNorthing) * k));
  auto countAround = [&](const QImage& im, QRgb colour) {
    int n = 0;
    for (int y = cy - 15; y <= cy + 15; ++y)
      for (int x = cx - 15; x <= cx + 15; ++x) n += im.pixel(x, y) == colour;
    return n;
  };
  EXPECT_EQ(countAround(plain, qRgb(255, 0, 0)), 0);
  EXPECT_GT(countAround(Paint(10000), qRgb(255, 0, 0)), 20);
  v.m_crTurbine = 0x0000FF;
  EXPECT_GT(countAround(Paint(10000), qRgb(0, 0, 255)), 20);
}

TEST_F(LayoutViewDraw, SeparationEllipsesReachTheirDistances) {
  CQVLayView& v = View();
  v.m_nDownWindMetres = 500;
  v.m_nCrossWindMetres = 300;
  v.m_dDownWindAngle = 90;
  v.m_bDrawTurbineSep = 1;
  v.RebuildSeparationTables();
  Paint(10000);
  const double m = v.m_pMapRegion->GetMetresPerUnit();
  ASSERT_EQ(v.ComputeTurbineSeparation(), 60);
  // East and west 500 m, north and south 300 m (to a logical unit).
  EXPECT_NEAR(v.m_nSepMaxX * m, 500, 2 * m);
  EXPECT_NEAR(v.m_nSepMinX * m, -500, 2 * m);
  EXPECT_NEAR(v.m_nSepMaxY * m, 300, 2 * m);
  EXPECT_NEAR(v.m_nSepMinY * m, -300, 2 * m);
  v.m_bHalfEllipse = 1;
  v.ComputeTurbineSeparation();
  EXPECT_NEAR(v.m_nSepMaxX * m, 250, 2 * m);
  EXPECT_NEAR(v.m_nSepMaxY * m, 150, 2 * m);
  // The drawn area joins the turbine's extent; its outline passes 500 m east and west
  // and 300 m north and south of the turbine.
  v.m_bHalfEllipse = 0;
  v.m_crTurbine = kGreen;
  const QImage image = Paint(10000);
  const CLocation* one = v.m_pTurbines->GetAt(1);
  const double k = PerMetre(10000);
  auto near = [&](double east, double north) {
    const int x = static_cast<int>(std::lround((one->m_nEasting + east - kWest) * k));
    const int y = static_cast<int>(std::lround((kNorth - one->m_nNorthing - north) * k));
    int n = 0;
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) n += Greenish(image.pixel(x + dx, y + dy));
    return n;
  };
  EXPECT_GT(near(500, 0), 0);
  EXPECT_GT(near(-500, 0), 0);
  EXPECT_GT(near(0, 300), 0);
  EXPECT_GT(near(0, -300), 0);
  EXPECT_EQ(near(400, 200), 0);  // inside, off the outline
  const CLocationRect& r = v.m_pTurbines->GetAt(1)->m_rect;
  EXPECT_NEAR(r.left, -500, 3);
  EXPECT_GE(r.right, 500 - 3);
  // Houses: radius 500, the southern half at 50 %.
  v.m_nHouseRadius = 500;
  v.m_nHouseRadiusPC = 50;
  v.m_bHouseSouth = 1;
  ASSERT_EQ(v.ComputeHouseSeparation(), 60);
  EXPECT_NEAR(v.m_nSepMaxY * m, 500, 2 * m);
  EXPECT_NEAR(v.m_nSepMinY * m, -250, 2 * m);
  EXPECT_NEAR(v.m_nSepMaxX * m, 500, 2 * m);
  EXPECT_NEAR(v.m_nSepMinX * m, -500, 2 * m);
}

TEST_F(LayoutViewDraw, LocatorEditingEndsWhenThePhotomontageProgramIsAbsent) {
  CQVLayView& v = View();
  CQVLayR5Doc& doc = Doc();
  doc.m_vptLayout.AddLocation(412000, 5612000, 1);
  doc.m_locLayout.AddLocation(412100, 5612100, 1);
  doc.m_targLayout.AddLocation(412200, 5612200, 1);
  bool running = true;
  v.m_isMontageRunning = [&running] { return running; };
  v.m_bLocatorsActive = 1;
  v.m_nEditMode = 7;
  v.m_nSelected = 1;
  v.OnUpdate(nullptr, 0, nullptr);
  EXPECT_EQ(v.m_nEditMode, 7);
  EXPECT_EQ(v.m_pLocators, &doc.m_locLayout);
  EXPECT_EQ(v.m_pTargets, &doc.m_targLayout);
  running = false;
  v.OnUpdate(nullptr, 0, nullptr);
  EXPECT_EQ(v.m_nEditMode, 0);
  EXPECT_EQ(v.m_nSelected, 0);
  EXPECT_EQ(v.m_pCurrentList, nullptr);
  EXPECT_EQ(v.m_pLocators, nullptr);
  EXPECT_EQ(v.m_pTargets, nullptr);
  EXPECT_FALSE(v.m_pLocEditor->HasWindow());  // the location editor is not opened
  // Without viewpoints the locators' announcement goes too.
  doc.m_vptLayout.Clear();
  v.OnUpdate(nullptr, 0, nullptr);
  EXPECT_EQ(v.m_bLocatorsActive, 0);
}

TEST_F(LayoutViewDraw, ActivatingTheFrameTakesChangedBoundariesOrLetsThemGo) {
  CQVLayView& v = View();
  CQVLayR5Doc& doc = Doc();
  CQvDesignApp& a = app;
  plat::CreateFolders(folder + "/Optimisation");
  doc.m_bounds.AddFeature(100, 100, 100, 0, 0, 0, 1, 0);
  doc.m_bounds.AddVertex(412000, 5612000);
  doc.m_bounds.AddVertex(413000, 5612000);
  doc.m_bounds.AddVertex(413000, 5613000);
  ASSERT_TRUE(doc.m_bounds.OutputData(doc.GetBoundsFile()));
  doc.m_bounds.RemoveAll();
  v.OnUpdate(nullptr, 0, nullptr);
  ASSERT_EQ(v.m_pBoundaryList, nullptr);
  auto activate = [&] {
    QEvent event(QEvent::WindowActivate);
    QCoreApplication::sendEvent(frame->Window(), &event);
  };

  // During a run the optimiser's changed boundaries are read when the window activates.
  a.m_bOptimRunning = 1;
  activate();
  EXPECT_EQ(v.m_pBoundaryList, nullptr);  // nothing changed yet
  a.m_bOptimBoundariesChanged = 1;
  activate();
  EXPECT_EQ(a.m_bOptimBoundariesChanged, 0);
  EXPECT_EQ(v.m_pBoundaryList, &doc.m_bounds.Vertices());
  EXPECT_EQ(doc.m_bounds.GetFeatureCount(), 1u);

  // No run and no link to the optimiser: a boundary edit ends and the boundaries go.
  a.m_bOptimRunning = 0;
  a.m_bOptimLinkClosed = 1;
  v.m_nEditMode = 5;
  v.m_nEditKind = 2;
  activate();
  EXPECT_EQ(v.m_pBoundaryList, nullptr);
  EXPECT_EQ(doc.m_bounds.GetFeatureCount(), 0u);
  EXPECT_EQ(v.m_nEditMode, 0);
  EXPECT_EQ(v.m_nEditKind, 1);
  EXPECT_EQ(v.m_pCurrentList, nullptr);
}

TEST_F(LayoutViewDraw, ResetMapControlKeepsTheNoiseColourAndLetsTheResultsGo) {
  CQVLayView& v = View();
  v.m_houseResults.m_bValid = 1;
  v.m_houseResults.m_nHouses = 1;
  v.m_houseResults.m_nTurbines = 1;
  v.m_houseResults.m_levels = {{41.0f, 41.0f}};
  v.m_computedNoise.m_nColumns = v.m_computedNoise.m_nRows = 2;
  v.m_computedNoise.m_rows = {{1, 2}, {3, 4}};
  v.m_NoiseDisplay.m_crLineColour = 0x123456;
  v.m_bZoomCursor = 1;
  v.ResetMapControl();
  EXPECT_EQ(v.m_houseResults.m_nHouses, 0);
  EXPECT_EQ(v.m_houseResults.m_bValid, 0);
  EXPECT_TRUE(v.m_houseResults.m_levels.empty());
  EXPECT_EQ(v.m_computedNoise.m_nRows, 0);
  EXPECT_TRUE(v.m_computedNoise.m_rows.empty());
  EXPECT_EQ(v.m_bZoomCursor, 0);
  EXPECT_EQ(plat::GetProfileString("COLOURS", "NoiseContour", ""), std::to_string(0x123456));
}

TEST_F(LayoutViewDraw, WithoutMapArchivesAttachingOpensTheBackgroundMap) {
  GetGlobalVars().UseMapArchive = false;
  GetGlobalVars().UseMapArchiveSingle = false;
  CQVProjectExc& project = frame->GetProjDoc().GetProject();
  QImage map(300, 300, QImage::Format_RGB32);
  map.fill(Qt::yellow);
  ASSERT_TRUE(map.save(QString::fromStdString(folder + "/Back.png"), "PNG"));
  dir.Write("Data/Sample/Back.pgw", "20.0\r\n0.0\r\n0.0\r\n-20.0\r\n410010.0\r\n5615990.0\r\n");
  CQVLayView& v = View();
  struct Case {
    const char* map;
    bool opened;
  } cases[] = {{"Missing.png", false}, {"Back.png", true}};
  for (const auto& c : cases) {
    v.CloseBackgroundMap();
    project.m_strBackgroundMap = c.map;
    ASSERT_TRUE(Doc().SetProject(nullptr, false));
    ASSERT_TRUE(Doc().SetProject(&project, false));
    EXPECT_EQ(v.m_bBackgroundLoaded != 0, c.opened) << c.map;
    EXPECT_EQ(v.m_bMapArchiveMode, 0);
  }
  EXPECT_EQ(v.m_strBackgroundPath.substr(v.m_strBackgroundPath.size() - 8), "Back.png");
  EXPECT_TRUE(messages->Texts().empty());
  // The map is drawn under the layout.
  const QImage image = Paint(25000);
  const double k = PerMetre(25000);
  // Away from the grid lines, and inside the window: a screen paint draws the map only
  // where the window shows it.
  const QPoint p(static_cast<int>(1500 * k), static_cast<int>(1070 * k));
  const plat::Rect client = v.GetClientRect();
  ASSERT_TRUE(p.x() < client.right && p.y() < client.bottom);
  EXPECT_EQ(image.pixel(p), qRgb(255, 255, 0));
}

// A text box of the layout at a map point, with its own style.
CQVTextBox* AddTextBox(CQVLayout& layout, int32_t east, int32_t north, int32_t ident,
                       const std::string& text) {
  CLayout* boxes = layout.FindLayout("TEXTBOXES");
  if (!boxes) boxes = layout.AddLayout("TEXTBOXES");
  CLocation* loc = boxes->AddLocation(east, north, ident);
  auto box = std::make_unique<CQVTextBox>();
  box->m_strText = text;
  box->m_nOverride = 1;
  CQVTextBox* raw = box.get();
  loc->m_objectList.Add(std::move(box));
  return raw;
}

// The columns of a row band of the image that hold text (darker than the fill).
std::pair<int, int> InkColumns(const QImage& im, int y0, int y1) {
  int first = im.width(), last = -1;
  for (int y = y0; y < y1; ++y)
    for (int x = 0; x < im.width(); ++x)
      if (qGray(im.pixel(x, y)) < 128) first = std::min(first, x), last = std::max(last, x);
  return {first, last};
}

TEST_F(LayoutViewDraw, TextBoxesLayOutTheirLinesAndFrames) {
  CQVLayout& layout = *Doc().GetLayout();
  CQVTextBox* empty = AddTextBox(layout, 413000, 5613000, 3, "");
  CLayout* boxes = layout.FindLayout("TEXTBOXES");
  CLocation* loc = boxes->GetAt(1);
  const CMapRegion* region = View().m_pMapRegion;
  CQVTextBoxDraw draw(96);
  draw.Prepare(false, loc, layout.m_textBox, region, 10000);
  EXPECT_EQ(draw.m_strText, "Text Box 3");
  EXPECT_EQ(draw.m_nLines, 1);
  EXPECT_EQ(draw.m_nWidth, 6 + 2 * draw.m_nAveCharWidth + draw.m_nWidest);
  EXPECT_EQ(draw.m_nHeight, 6 + draw.m_nLineHeight + draw.m_nLineHeight / 2);
  empty->m_strText = "one\\ntwo\\nthree";
  draw.Prepare(false, loc, layout.m_textBox, region, 10000);
  EXPECT_EQ(draw.m_nLines, 3);
  empty->m_strText = "one\ntwo";  // a real line feed stays in its line
  draw.Prepare(false, loc, layout.m_textBox, region, 10000);
  EXPECT_EQ(draw.m_nLines, 1);

  // Justification: right ends line up at 2, left ends at 0.
  empty->m_strText = "W\\nWWWWWW";
  empty->m_nUseBorder = 0;
  for (int32_t j : {0, 2}) {
    empty->m_nJustification = j;
    draw.Prepare(false, loc, layout.m_textBox, region, 10000);
    const int mid = draw.m_image.height() / 2;
    const auto first = InkColumns(draw.m_image, 0, mid), second = InkColumns(draw.m_image, mid, draw.m_image.height());
    if (j == 2) EXPECT_NEAR(first.second, second.second, 2);
    else EXPECT_NEAR(first.first, second.first, 2);
    EXPECT_LT(second.first + 10, second.second);
  }
  // The selected box is framed in red even without a border; a red border turns blue.
  draw.Prepare(true, loc, layout.m_textBox, region, 10000);
  EXPECT_EQ(draw.m_image.pixel(0, draw.m_image.height() / 2), qRgb(255, 0, 0));
  draw.Prepare(false, loc, layout.m_textBox, region, 10000);
  EXPECT_EQ(draw.m_image.pixel(0, draw.m_image.height() / 2), qRgb(255, 255, 255));
  empty->m_nBorderColour = 0x0000FF;
  draw.Prepare(true, loc, layout.m_textBox, region, 10000);
  EXPECT_EQ(draw.m_image.pixel(0, draw.m_image.height() / 2), qRgb(0, 0, 255));

  // A box without its own style takes the default's, and keeps it.
  empty->m_nOverride = 0;
  empty->m_nFillColour = 0x00FF00;
  layout.m_textBox.m_nFillColour = 0xC0FFFF;
  draw.Prepare(false, loc, layout.m_textBox, region, 10000);
  EXPECT_EQ(empty->m_nFillColour, 0xC0FFFFu);
  EXPECT_EQ(empty->m_strText, "W\\nWWWWWW");

  // A font that is not fixed-size shrinks at scales beyond 1:10000.
  empty->m_nOverride = 1;
  empty->m_nFixedSize = 0;
  empty->m_font.lfHeight = -80;
  draw.Prepare(false, loc, layout.m_textBox, region, 10000);
  const int32_t full = draw.m_nLineHeight;
  draw.Prepare(false, loc, layout.m_textBox, region, 20000);
  EXPECT_NEAR(draw.m_nLineHeight * 2, full, 4);
  empty->m_nFixedSize = 1;
  draw.Prepare(false, loc, layout.m_textBox, region, 20000);
  EXPECT_EQ(draw.m_nLineHeight, full);

  // On the map: the box is centred on its point in its fill colour, with its extent kept.
  empty->m_nFillColour = 0x00FFFF;  // yellow
  empty->m_strText = "Note";
  View().OnUpdate(nullptr, CQVLayR5Doc::kHintProject, nullptr);
  ASSERT_EQ(View().m_pLayoutTextBoxes, boxes);
  const QImage image = Paint(10000);
  const double k = PerMetre(10000);
  const double left = (loc->m_nEasting + loc->m_rect.left - kWest) * k;
  const double top = (kNorth - loc->m_nNorthing - loc->m_rect.top) * k;
  const double right = (loc->m_nEasting + loc->m_rect.right - kWest) * k;
  const double bottom = (kNorth - loc->m_nNorthing - loc->m_rect.bottom) * k;
  EXPECT_NEAR((left + right) / 2, (loc->m_nEasting - kWest) * k, 1.5);
  EXPECT_NEAR((top + bottom) / 2, (kNorth - loc->m_nNorthing) * k, 1.5);
  EXPECT_EQ(image.pixel(static_cast<int>(left) + 3, static_cast<int>(top) + 3), qRgb(255, 255, 0));
  EXPECT_EQ(image.pixel(static_cast<int>(right) - 3, static_cast<int>(bottom) - 3), qRgb(255, 255, 0));
  EXPECT_NE(image.pixel(static_cast<int>(left) - 4, static_cast<int>(top) + 3), qRgb(255, 255, 0));
}

TEST_F(LayoutViewDraw, EditedFeatureShowsItsVerticesAndHatch) {
  CQVLayView& v = View();
  CQVFeatureData& features = Doc().m_features;
  features.m_bEditing = 1;
  // An own-styled area hatched with crosses in green, without outline.
  features.StartFeature("", "", -1, 412000, 5614000, 0, 0, 2 * 256 + 4, 0, 0x00C800, 0);
  features.AddVertex(413000, 5614000);
  features.AddVertex(413000, 5613000);
  features.AddVertex(412000, 5613000);
  const int32_t first = features.GetCurrent()->m_nFirst;
  v.OnUpdate(nullptr, CQVLayR5Doc::kHintProject, nullptr);
  ASSERT_NE(v.m_pFeatureList, nullptr);
  const double k = PerMetre(10000);
  auto px = [&](double east, double north) {
    return QPoint(static_cast<int>(std::lround((east - kWest) * k)),
                  static_cast<int>(std::lround((kNorth - north) * k)));
  };
  QImage image = Paint(10000);
  int green = 0, all = 0;
  for (int y = px(0, 5613900).y(); y < px(0, 5613100).y(); ++y)
    for (int x = px(412100, 0).x(); x < px(412900, 0).x(); ++x, ++all)
      green += image.pixel(x, y) == qRgb(0, 200, 0);
  EXPECT_GT(green, all / 20);  // hatched, not filled
  EXPECT_LT(green, all / 2);
  // Feature editing with its second vertex selected: black squares, the selected red.
  v.m_nEditMode = 4;
  v.m_nEditKind = 2;
  v.m_nSelected = first + 1;
  image = Paint(10000);
  EXPECT_EQ(v.m_nEditFirstVertex, first);
  EXPECT_EQ(v.m_nEditLastVertex, first + 3);
  EXPECT_EQ(image.pixel(px(413000, 5614000)), qRgb(255, 0, 0));
  EXPECT_EQ(image.pixel(px(412000, 5614000)), qRgb(0, 0, 0));
  EXPECT_EQ(image.pixel(px(412000, 5613000)), qRgb(0, 0, 0));
}

TEST_F(LayoutViewDraw, TheTextBoxTrackerReportsTheDraggedCorner) {
  QWidget window;
  window.resize(300, 200);
  window.show();
  CTextBoxTracker tracker(&View(), {50, 40, 150, 100}, {7, 5});
  std::vector<plat::Point> moves;
  tracker.m_onMove = [&moves](plat::Point p) { moves.push_back(p); };
  auto post = [&window](QEvent::Type type, int x, int y, Qt::MouseButton b, Qt::MouseButtons held) {
    QCoreApplication::postEvent(&window, new QMouseEvent(type, QPointF(x, y),
                                                         QPointF(window.mapToGlobal(QPoint(x, y))),
                                                         b, held, Qt::NoModifier));
  };
  post(QEvent::MouseMove, 110, 80, Qt::NoButton, Qt::LeftButton);
  post(QEvent::MouseButtonRelease, 110, 80, Qt::LeftButton, Qt::NoButton);
  ASSERT_TRUE(tracker.Track(&window, {100, 70}));
  EXPECT_EQ(tracker.m_rect, (plat::Rect{60, 50, 160, 110}));
  ASSERT_FALSE(moves.empty());
  EXPECT_EQ(moves.front(), (plat::Point{67, 55}));
  EXPECT_EQ(moves.back(), (plat::Point{67, 55}));
}

int PdfPageCount(const std::string& bytes) {
  std::regex page("/Type\\s*/Page[^s]");
  return static_cast<int>(
      std::distance(std::sregex_iterator(bytes.begin(), bytes.end(), page), std::sregex_iterator()));
}

TEST_F(LayoutViewDraw, PrintingToPdfGivesOnePageWithHeaderAndFooter) {
  CQVLayView& v = View();
  qvdlg::CPageSetupSheet* sheet = app.GetPageSetupSheet();
  ASSERT_NE(sheet, nullptr);
  sheet->m_nPageNumber = 0;
  plat::PrintInfo info;
  info.m_strPdfPath = dir.Path() + "/layout.pdf";
  EXPECT_EQ(v.PrintLayout(info), 1);
  EXPECT_EQ(info.GetMaxPage(), 1u);
  EXPECT_EQ(PdfPageCount(qvtest::ReadAll(info.m_strPdfPath)), 1);
  // The page set-up printed its header and footer with the layout's values: %R the file
  // name without its extension, %T the title of the layout's header, not its file name.
  EXPECT_EQ(sheet->m_nPageNumber, 1);
  EXPECT_EQ(sheet->m_strRunName, "Layout1");
  ASSERT_NE(Doc().GetLayout(), nullptr);
  EXPECT_EQ(sheet->m_strRunTitle, Doc().GetLayout()->m_header.Title);
  EXPECT_NE(sheet->m_strRunTitle, Doc().GetLayoutTitle());
  EXPECT_EQ(sheet->m_strProjectTitle, Doc().GetProject()->GetTitle());
}

TEST_F(LayoutViewDraw, PrintPreviewShowsThePageInQtsPreviewWindow) {
  CQVLayView& v = View();
  qvdlg::CPageSetupSheet* sheet = app.GetPageSetupSheet();
  ASSERT_NE(sheet, nullptr);
  sheet->m_nPageNumber = 0;
  bool shown = false;
  QTimer::singleShot(300, [&shown] {
    if (QWidget* w = QApplication::activeModalWidget()) {
      shown = true;
      w->close();
    }
  });
  v.PrintPreviewLayout();
  EXPECT_TRUE(shown);
  EXPECT_EQ(sheet->m_nPageNumber, 1);  // the page was drawn with its header and footer
  EXPECT_EQ(v.m_bPrinting, 0);
  EXPECT_EQ(v.m_bPreview, 0);
}

TEST_F(LayoutViewDraw, LocalDiametersScaleEachTurbinesSeparationArea) {
  CQVLayView& v = View();
  // 5 D down-wind and 3 D across, per turbine from its own rotor: the dialog stores
  // the entries times 100 and the drawing scales them by diameter / 100.
  v.m_bUseDiameters = 1;
  v.m_bUseTurbDiameter = 1;
  v.m_nDownWindMetres = 500;
  v.m_nCrossWindMetres = 300;
  v.m_dDownWindAngle = 90;
  v.m_bDrawTurbineSep = 1;
  v.RebuildSeparationTables();
  Paint(10000);
  const std::string path = v.m_pTurbines->GetLocationFullPath(1);
  ASSERT_FALSE(path.empty());
  CWTurbData turbine;
  ASSERT_TRUE(turbine.OnOpenDocument(path));
  ASSERT_GT(turbine.m_fDiameter, 0);
  const double d = turbine.m_fDiameter;
  const CLocationRect& r = v.m_pTurbines->GetAt(1)->m_rect;
  EXPECT_NEAR(r.left, -5 * d, 3);
  EXPECT_NEAR(r.right, 5 * d, 3);
  EXPECT_NEAR(r.top, 3 * d, 3);
  EXPECT_NEAR(r.bottom, -3 * d, 3);
  // Without local diameters the areas keep the worked-out distances.
  v.m_bUseTurbDiameter = 0;
  Paint(10000);
  EXPECT_NEAR(v.m_pTurbines->GetAt(1)->m_rect.left, -500, 3);
}

TEST(SeparationDialog, DistancesConvertBetweenMetresAndDiameters) {
  qvdlg::CQVSeparationDlg d;
  d.OnInitDialog();
  EXPECT_FALSE(d.m_pDiameter->isEnabled());
  // 300 m entries with a 60 m rotor are 5 D; and back.
  d.m_pUseDiameters->click();
  EXPECT_EQ(d.m_bUseDiameters, 1);
  EXPECT_TRUE(d.m_pDiameter->isEnabled());
  EXPECT_DOUBLE_EQ(d.m_pDownWind->text().toDouble(), 5.0);
  EXPECT_DOUBLE_EQ(d.m_pCrossWind->text().toDouble(), 5.0);
  EXPECT_EQ(d.m_nDownWindMetres, 300);
  d.m_pUseDiameters->click();
  EXPECT_DOUBLE_EQ(d.m_pDownWind->text().toDouble(), 300.0);
  EXPECT_EQ(d.m_bUseDiameters, 0);
  // 5 D and 3 D with 80 m: 400 m and 240 m; with local diameters, for a 100 m rotor.
  struct Case {
    int32_t local;
    int32_t down, cross;
  } cases[] = {{0, 400, 240}, {1, 500, 300}};
  for (const auto& c : cases) {
    d.m_bUseDiameters = 1;
    d.m_pDiameter->setText("80");
    d.m_pDownWind->setText("5");
    d.m_pCrossWind->setText("3");
    d.m_pUseLocal->setChecked(c.local != 0);
    ASSERT_TRUE(d.UpdateData(true));
    EXPECT_EQ(d.m_nDownWindMetres, c.down) << c.local;
    EXPECT_EQ(d.m_nCrossWindMetres, c.cross) << c.local;
  }
  // A radius outside 1 to 10000 is refused.
  plat::ScopedScriptedMessages messages;
  d.m_pRadius->setText("0");
  EXPECT_FALSE(d.UpdateData(true));
}

TEST_F(LayoutViewDraw, TheSeparationDialogSwitchesTheAreasOn) {
  CQVLayView& v = View();
  qvdlg::CQVSeparationDlg d;
  v.FillSeparationDialog(d);
  EXPECT_EQ(d.m_nRadius, 500);
  d.m_bDrawTurbines = 1;
  d.m_dAngle = 90;
  d.m_nDownWindMetres = 500;
  d.m_nCrossWindMetres = 300;
  v.TakeSeparationDialog(d);
  Paint(10000);
  EXPECT_NEAR(v.m_pTurbines->GetAt(1)->m_rect.right, 500, 3);
  // Kept in the profile when the view resets; the switches are not.
  v.ResetMapControl();
  EXPECT_EQ(plat::GetProfileInt("SEPARATION", "DownWindMetres", 0), 500);
  EXPECT_EQ(plat::GetProfileString("SEPARATION", "DownWindAngle", ""), "90.000");
}

TEST_F(LayoutViewDraw, PickSizeFollowsTheScaleAndTheLargestSymbol) {
  CQVLayView& v = View();
  struct Case {
    int32_t scale, maxHalf, pick;
  } cases[] = {{10000, 0, 30}, {20000, 0, 15}, {200000, 0, 2}, {5000, 0, 30}, {20000, 12, 12}};
  QImage image(10, 10, QImage::Format_RGB32);
  QPainter painter(&image);
  for (const auto& c : cases) {
    v.m_nScale = c.scale;
    v.m_nMaxSymbolHalf = c.maxHalf;
    plat::DC dc(&painter);
    v.OnPrepareDC(&dc);
    EXPECT_EQ(v.m_nPickSize, c.pick) << c.scale << " " << c.maxHalf;
    EXPECT_EQ(v.m_rcPick, (plat::Rect{-c.pick, c.pick, c.pick, -c.pick}));
    // The redraw margin: 2 max(90, 6a) right and 2 max(30, 2a) down, in pixels.
    const plat::Size dev = dc.Map().LPtoDP(plat::Size{2 * std::max(90, 6 * c.pick), 2 * std::max(30, 2 * c.pick)});
    EXPECT_EQ(v.m_rcRedrawMargin, (plat::Rect{dev.cy, dev.cy * 3 / 2, dev.cx, dev.cy}));
  }
}

TEST_F(LayoutViewDraw, EverySymbolStaysInsideTheExtentItReports) {
  CQVLayView& v = View();
  v.m_nScale = 10000;
  for (int32_t shape = 0; shape <= 18; ++shape) {
    QImage image(200, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    plat::DC dc(&painter);
    v.OnPrepareDC(&dc);
    // The logical point under pixel (100, 100).
    plat::Point p{100, 100};
    dc.DPtoLP(&p, 1);
    dc.SelectPen({plat::PS_SOLID, 0, 0});
    dc.SelectBrush({plat::BS_SOLID, 0x808080, 0});
    const plat::Rect e = v.DrawSymbol(&dc, shape, 30, 45, 60, p);
    painter.end();
    int left = 200, right = -1, top = 200, bottom = -1;
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 200; ++x)
        if (image.pixel(x, y) != qRgb(255, 255, 255))
          left = std::min(left, x), right = std::max(right, x), top = std::min(top, y),
          bottom = std::max(bottom, y);
    if (shape == 0) {
      EXPECT_EQ(right, -1);
      EXPECT_EQ(e, (plat::Rect{0, 0, 0, 0}));
      continue;
    }
    ASSERT_GE(right, 0) << "shape " << shape;
    QPainter again(&image);
    plat::DC map(&again);
    v.OnPrepareDC(&map);
    plat::Point corners[] = {{p.x + e.left, p.y + e.top}, {p.x + e.right, p.y + e.bottom}};
    map.LPtoDP(corners, 2);
    EXPECT_GE(left, corners[0].x - 1) << "shape " << shape;
    EXPECT_GE(top, corners[0].y - 1) << "shape " << shape;
    EXPECT_LE(right, corners[1].x + 1) << "shape " << shape;
    EXPECT_LE(bottom, corners[1].y + 1) << "shape " << shape;
    // The house reaches twice its half-size above the point.
    if (shape == 3 || shape == 11) EXPECT_LT(top, 100 - 15) << "shape " << shape;
  }
}

TEST_F(LayoutViewDraw, BoundaryLinesTakeTheirColourAndHousesTheirHatch) {
  CQVLayView& v = View();
  // A dashed overall boundary (line style 3): drawn in the boundaries' colour.
  CQVFeatureData& bounds = Doc().m_bounds;
  bounds.m_bEditing = 1;
  bounds.StartFeature("", "", -1, 411000, 5615000, 3, 0, 0, 0, 0, 0);
  bounds.AddVertex(415000, 5615000);
  v.m_crOptBoundary = kGreen;
  v.OnUpdate(nullptr, CQVLayR5Doc::kHintProject, nullptr);
  ASSERT_NE(v.m_pBoundaryList, nullptr);
  ASSERT_EQ(bounds.GetFeatureCount(), 1u);
  ASSERT_EQ(bounds.GetCurrent()->m_nCount, 2) << bounds.GetCurrent()->m_nType;
  ASSERT_EQ(v.m_pBoundaryList->GetCount(), 2);
  const double k = PerMetre(10000);
  QImage image = Paint(10000);
  const int y = static_cast<int>(std::lround((kNorth - 5615000) * k));
  auto countLine = [&](const QImage& im) {
    int n = 0;
    for (int x = static_cast<int>(1200 * k); x < static_cast<int>(4800 * k); ++x)
      for (int dy = -2; dy <= 2; ++dy) n += Greenish(im.pixel(x, y + dy));
    return n;
  };
  EXPECT_GT(countLine(image), static_cast<int>(3600 * k / 4));  // dashed: much of the length
  v.m_bShowOptBounds = 0;
  EXPECT_EQ(countLine(Paint(10000)), 0);

  // Hatched house areas: a hatch brush at 100 %, the hatch image beyond 150 %.
  v.m_crHouse = kGreen;
  v.m_bHatchHouseSep = 1;
  v.m_nHouseRadius = 300;
  v.RebuildSeparationTables();
  const CLocation* house = v.m_pHouses->GetAt(1);
  const int cx = static_cast<int>(std::lround((house->m_nEasting - kWest) * k));
  const int cy = static_cast<int>(std::lround((kNorth - house->m_nNorthing) * k));
  const int reach = static_cast<int>(200 * k);  // well inside the 300 m circle
  for (int32_t percent : {100, 175}) {
    GetGlobalVars().ScreenScale = percent;
    image = Paint(10000);
    int hatched = 0, all = 0;
    for (int yy = cy - reach; yy <= cy + reach; ++yy)
      for (int xx = cx - reach; xx <= cx + reach; ++xx, ++all) hatched += Greenish(image.pixel(xx, yy));
    EXPECT_GT(hatched, all / 20) << percent;
    EXPECT_LT(hatched, all / 2) << percent;
  }
  GetGlobalVars().ScreenScale = 100;
  EXPECT_TRUE(messages->Texts().empty());
}

TEST_F(LayoutViewDraw, TextBoxPointersStartAtTheirAnchorAndNewBoxesGetAnExtent) {
  CQVLayout& layout = *Doc().GetLayout();
  CQVTextBox* box = AddTextBox(layout, 413000, 5613000, 4, "Pointer");
  box->m_nUsePointer = 1;
  box->m_nPointerColour = kGreen;
  box->m_nPointFrom = 8;  // the lower right corner
  box->m_nEasting = 414000;  // 1 km east and south of the box
  box->m_nNorthing = 5612000;
  View().OnUpdate(nullptr, CQVLayR5Doc::kHintProject, nullptr);
  const QImage image = Paint(10000);
  const CLocation* loc = layout.FindLayout("TEXTBOXES")->GetAt(1);
  const double k = PerMetre(10000);
  const double right = (loc->m_nEasting + loc->m_rect.right - kWest) * k;
  const double bottom = (kNorth - loc->m_nNorthing - loc->m_rect.bottom) * k;
  const double tipX = (414000 - kWest) * k, tipY = (kNorth - 5612000) * k;
  // Along the line from the corner to the tip, and nowhere beside it.
  auto around = [&](double x, double y) {
    int n = 0;
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        n += Greenish(image.pixel(static_cast<int>(std::lround(x)) + dx, static_cast<int>(std::lround(y)) + dy));
    return n;
  };
  for (double t : {0.1, 0.5, 0.9}) {
    EXPECT_GT(around(right + (tipX - right) * t, bottom + (tipY - bottom) * t), 0) << t;
  }
  EXPECT_EQ(around(right + (tipX - right) * 0.5 + 20, bottom + (tipY - bottom) * 0.5 - 20), 0);

  // A box just placed: "Text Box 999" wide, one and a half lines high, centred.
  CLocation* fresh = layout.FindLayout("TEXTBOXES")->AddLocation(412000, 5614000, 5);
  CQVTextBoxDraw::SetNewTextBoxExtent(fresh, layout.m_textBox, View().m_pMapRegion, 10000);
  EXPECT_GT(fresh->m_rect.right, 0);
  EXPECT_NEAR(fresh->m_rect.left + fresh->m_rect.right, 0, 2);
  EXPECT_NEAR(fresh->m_rect.top + fresh->m_rect.bottom, 0, 2);
  EXPECT_GT(fresh->m_rect.right - fresh->m_rect.left, fresh->m_rect.top - fresh->m_rect.bottom);
}

TEST_F(LayoutViewDraw, TheSectionCallbackMovesTheCursorAndTheOpenWindowsLine) {
  CQVLayView& v = View();
  std::vector<plat::Point> moves;
  v.m_onSectionMove = [&moves](plat::Point p) { moves.push_back(p); };
  qvdlg::CSectionDlg& section = *v.m_pSectionDlg;
  const double s = v.m_pMapRegion->GetMetresPerUnit();
  const int32_t ox = v.m_pMapRegion->GetOriginX(), oy = v.m_pMapRegion->GetOriginY();
  v.OnSectionCursorMoved(10, 20, 100, 200, 300, 400);
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0], (plat::Point{10, 20}));
  EXPECT_EQ(section.m_nX2, 0);  // a closed window gets no line
  section.GetWindow()->show();
  v.OnSectionCursorMoved(10, 20, 100, 200, 300, 400);
  EXPECT_EQ(section.m_nX1, static_cast<int32_t>(std::lround(100 * s)) + ox);
  EXPECT_EQ(section.m_nY1, static_cast<int32_t>(std::lround(200 * s)) + oy);
  EXPECT_EQ(section.m_nX2, static_cast<int32_t>(std::lround(300 * s)) + ox);
  EXPECT_EQ(section.m_nY2, static_cast<int32_t>(std::lround(400 * s)) + oy);
  section.GetWindow()->hide();
}

}  // namespace
