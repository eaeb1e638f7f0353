#include "photomontage/ui/qvmontageview.h"

#include "datadocs/layout/layout.h"
#include "datadocs/layout/qvlayout.h"
#include "datadocs/project/qvproject.h"
#include "datadocs/viewpoint.h"
#include "foundation/ui/dialogs/pagesetupsheet.h"
#include "foundation/globalvars.h"
#include "foundation/images/dibimage.h"
#include "photomontage/animation/animate.h"
#include "photomontage/animation/animplay.h"
#include "photomontage/data/qvmontagedata.h"
#include "photomontage/data/qvwiredata.h"
#include "photomontage/horizon/turbinetype.h"
#include "photomontage/render/rend3d.h"
#include "photomontage/ui/qvmontageseams.h"
#include "photomontage/ui/reprojectiondlg.h"
#include "foundation/ui/horzlistbox.h"
#include "photomontage/ui/dialogs/exportbatchdlg.h"
#include "photomontage/ui/dialogs/montageoutputdlgs.h"
#include "photomontage/ui/dialogs/montageviewdialogs.h"
#include "platform/ui/dialogs/dialog.h"
#include "foundation/errors/errorlist.h"
#include "foundation/errors/logstream.h"
#include "platform/filechoice.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "platform/ui/drawing/dc.h"
#include "platform/ui/frame/docview.h"
#include "platform/ui/frame/pump.h"
#include "terrain/contours/mapconlist.h"
#include "terrain/contours/mapcontour.h"
#include "terrain/grids/griddata.h"
#include "tests/photomontage/output/knownpage.h"
#include "tests/support/qtapp.h"
#include "tests/support/tempdir.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QTimer>
#include <QCoreApplication>
#include <QImage>
#include <QScrollBar>
#include <QPainter>
#include <QWidget>

#include <gdal.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <cmath>
#include <deque>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

const std::string kMontageSample = std::string(QV_SAMPLES_DIR) + "/Sample";

// The rest of a left-button drag queued on the widget: half way, the whole way by `by`,
// then the release; the press that starts the tracking loop follows.
void QueueLeftDrag(QWidget* port, QPoint from, QPoint by) {
  auto post = [&](QEvent::Type type, QPoint at, Qt::MouseButton b, Qt::MouseButtons held) {
    QCoreApplication::postEvent(port, new QMouseEvent(type, QPointF(at), QPointF(port->mapToGlobal(at)), b, held,
                                                      Qt::NoModifier));
  };
  post(QEvent::MouseMove, from + by / 2, Qt::NoButton, Qt::LeftButton);
  post(QEvent::MouseMove, from + by, Qt::NoButton, Qt::LeftButton);
  post(QEvent::MouseButtonRelease, from + by, Qt::LeftButton, Qt::NoButton);
}

// The document's side of the seam over a private copy of the sample project: the run
// SMP01.QVV, its viewpoint set, the sample grid and the six turbines of its layout.
class SampleDocument : public IQvMontageViewDocument {
 public:
  explicit SampleDocument(const std::string& folder) : folder_(folder), project_() {
    namespace fs = std::filesystem;
    for (const char* f : {"Sample.QVP", "Layout1.QVL", "SampleHill.GTH", "Turbines/QV2000.WTD",
                          "Photomontage/SMP01.QVV", "Photomontage/SMP01.VPT",
                          "Photomontage/Photos/SMP01.jpg"}) {
      fs::create_directories(fs::path(folder_ + "/" + f).parent_path());
      fs::copy_file(kMontageSample + "/" + f, folder_ + "/" + f);
    }
    ok = project_.OnOpenDocument(folder_ + "/Sample.QVP");
    run_ = std::make_unique<CQvMontageData>(&project_);
    ok = ok && run_->OnOpenDocument(folder_ + "/Photomontage/SMP01.QVV");
    CQVLayout layout(&project_);
    ok = ok && layout.OnOpenDocument(folder_ + "/Layout1.QVL");
    CLayout* group = ok ? layout.GetLayoutAt(0) : nullptr;
    ok = ok && group;
    CRend3D type;
    int32_t counts[3] = {};
    for (int n = 1; ok && n <= group->GetCount(); ++n) {
      int32_t e, no;
      group->GetLocation(n, e, no);
      const std::string file = group->GetLocationFullPath(n);
      ok = !file.empty() && type.RendGeomInput(file, counts) == 0;
      CHorizonModel::Turbine t;
      t.e = e, t.n = no, t.ident = group->GetLocationIdent(n);
      t.hub = type.GetHubHeight(), t.diameter = type.GetDiameter();
      ok = ok && ReadTurbineTypeValues(file, t);
      t.bladeAngle = 17.0 * n;
      turbines_.push_back(t);
      files_.push_back(file);
    }
  }
  bool ok = false;
  const CAviationLightList* GetAviationLights(int32_t) const override { return nullptr; }
  CQvMontageData* GetRunData() const override { return run_.get(); }
  CQvWireData* GetWireData() const override { return &run_->GetWireData(); }
  CQVProject* GetProject() const override { return &project_; }
  CGridData* GetTerrainGrid() const override { return &grid_; }
  std::string GetTerrainGridPath() const override { return folder_ + "/SampleHill.GTH"; }
  std::string GetProjectFolder() const override { return folder_; }
  void GetTurbines(std::vector<CHorizonModel::Turbine>& t, std::vector<std::string>& f) const override {
    t = turbines_, f = files_;
    if (noTurbineFiles) f.clear();
  }
  bool noTurbineFiles = false;
  bool GetLocatorSizes(int32_t& cross, int32_t& width) const override {
    cross = locatorCross, width = locatorWidth;
    return locatorCross > 0;
  }
  int32_t locatorCross = 0, locatorWidth = 1;
  void SetModifiedFlag(bool m) override { modified += m; }
  int modified = 0;
  void EnableViewpointForm(bool enable) override { formEnabled = enable; }
  int formEnabled = -1;

 private:
  std::string folder_;
  mutable CQVProject project_;
  std::unique_ptr<CQvMontageData> run_;
  mutable CGridData grid_;
  std::vector<CHorizonModel::Turbine> turbines_;
  std::vector<std::string> files_;
};

// The view reads and writes the program profile: a store of its own for the fixture.
struct ProfileStore {
  qvtest::TempDir dir;
  ProfileStore() {
    setenv("QV_USER_CONFIG_DIR", (dir / "user").c_str(), 1);
    setenv("QV_MACHINE_CONFIG_DIR", (dir / "machine").c_str(), 1);
    plat::SetProfile("Kelmor Release 5", "Photomontage");
  }
  ~ProfileStore() {
    unsetenv("QV_USER_CONFIG_DIR");
    unsetenv("QV_MACHINE_CONFIG_DIR");
  }
};

class MontageViewSample : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(doc.ok);
    messages->Clear();
    view.m_pMontageDocument = &doc;
    view.OnInitialUpdate();
    ASSERT_TRUE(view.OpenPhotograph(doc.GetRunData()->PhotoFile));
    photo = view.m_pPhoto->GetPhoto();
    ASSERT_NE(photo, nullptr);
    W = photo->GetWidth(), H = photo->GetHeight();
  }
  QImage Grab() {
    QImage img(W, H, QImage::Format_RGB32);
    img.fill(Qt::white);
    EXPECT_TRUE(view.DrawMontageToImage(img));
    return img;
  }
  int Differs(const QImage& img, int x, int y) const {
    const QRgb p = img.pixel(x, y);
    const uint8_t* q = photo->GetImageRow(y) + 3 * x;
    return std::max({std::abs(qRed(p) - q[2]), std::abs(qGreen(p) - q[1]), std::abs(qBlue(p) - q[0])});
  }
  // Column and row where the cylindrical photograph puts a point, computed from the
  // viewpoint, direction, included angle and width alone.
  double Column(double e, double n) const {
    const CViewPoint& v = *doc.GetWireData()->GetCurrentViewpoint();
    double bearing = std::atan2(e - v.ViewEasting, n - v.ViewNorthing) * 180 / M_PI;
    if (bearing < 0) bearing += 360;
    return W / 2.0 + (bearing - v.ViewDirection) * W / v.ViewIncAngle;
  }
  double Row(double e, double n, double height) const {
    const CViewPoint& v = *doc.GetWireData()->GetCurrentViewpoint();
    const double d = std::hypot(e - v.ViewEasting, n - v.ViewNorthing);
    const double slope = (height - view.m_dEyeHeight) / d * 180 / M_PI;
    return H / 2.0 - (slope - v.ViewPitch) * W / v.ViewIncAngle;
  }
  ProfileStore store;
  plat::ScopedScriptedMessages messages;
  qvtest::TempDir dir;
  SampleDocument doc{dir.Path()};
  CQvMontageView view;
  const CDIBImage* photo = nullptr;
  int W = 0, H = 0;
};

TEST_F(MontageViewSample, TheSampleRunShowsItsPhotographWithTheSixTurbinesRenderedIn) {
  view.m_bRenderTurbines = 1;
  view.m_bShowTurbines = 0;
  view.ViewWireFrame = 0;
  view.ShowMarker = view.ShowIdent = 0;
  view.OnUpdate(nullptr, 0, nullptr);
  const QImage img = Grab();
  EXPECT_TRUE(messages->Texts().empty()) << messages->Texts()[0];
  ASSERT_EQ(view.m_Turbines.size(), 6u);
  EXPECT_EQ(view.m_Render.m_Rendered.size(), 6u);
  // The sky and ground away from the turbines (and the label box at the top right) are
  // the photograph's own pixels.
  for (int y : {5, H / 3, H - 5})
    for (int x : {5, W / 4, W / 2}) EXPECT_EQ(Differs(img, x, y), 0) << x << "," << y;
  EXPECT_EQ(Differs(img, W - 5, H - 5), 0);
  int seen = 0;
  for (const CHorizonModel::Turbine& t : view.m_Turbines) {
    SCOPED_TRACE(t.ident);
    const double c = Column(t.e, t.n);
    const double hub = Row(t.e, t.n, t.ground + t.hub);
    ASSERT_GT(c, 10);
    ASSERT_LT(c, W - 10);
    ++seen;
    // The nacelle covers the hub.
    const int hx = static_cast<int>(std::lround(c)), hy = static_cast<int>(std::lround(hub));
    int hit = 0;
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) hit += Differs(img, hx + dx, hy + dy) > 12;
    EXPECT_GT(hit, 0);
    // The top of the nacelle and rotor hub: the first covered row on the axis above the hub.
    int top = hy;
    while (top > 0 && Differs(img, hx, top - 1) > 12) --top;
    EXPECT_LE(hy - top, 6);
    // The tower between the lowest blade tip and the visible foot: its centre column.
    const double low = std::max(t.ground, t.screen);
    const double tip = t.ground + t.hub - t.diameter / 2;
    if (tip - low < 8) continue;
    const int y = static_cast<int>(std::lround((Row(t.e, t.n, tip) + Row(t.e, t.n, low)) / 2));
    int first = -1, last = -1;
    for (int x = hx - 12; x <= hx + 12; ++x)
      if (Differs(img, x, y) > 12) {
        if (first < 0) first = x;
        last = x;
      }
    ASSERT_GE(first, 0) << "row " << y;
    EXPECT_NEAR((first + last) / 2.0 + 0.5, c, 1.0);
  }
  EXPECT_EQ(seen, 6);
  img.save(QString::fromStdString(testing::TempDir() + "qvmontageview_rendered.png"));
}

TEST_F(MontageViewSample, TheWireframeSkylineLiesOnThePhotographsHorizon) {
  view.m_bRenderTurbines = 1;
  view.ShowMarker = view.ShowIdent = 0;
  view.OnUpdate(nullptr, 0, nullptr);
  const QImage img = Grab();
  EXPECT_TRUE(messages->Texts().empty());
  img.save(QString::fromStdString(testing::TempDir() + "qvmontageview_wire.png"));
  int checked = 0;
  for (int x = 20; x < W - 20; x += 11) {
    // The photograph's sky/ground edge: where the blue of the sky gives way.
    int edge = -1;
    for (int y = 1; y < H && edge < 0; ++y) {
      const uint8_t* q = photo->GetImageRow(y) + 3 * x;
      if (q[0] < q[1]) edge = y;
    }
    // The first drawn pixel from the top that is near black (the wire colour), below the
    // label box.
    int wire = -1;
    for (int y = 40; y < H && wire < 0; ++y)
      if (qGray(img.pixel(x, y)) < 60) wire = y;
    if (edge < 0 || wire < 0) continue;
    bool nearTurbine = false;
    for (const CHorizonModel::Turbine& t : view.m_Turbines) nearTurbine |= std::fabs(Column(t.e, t.n) - x) < 40;
    if (nearTurbine) continue;
    ++checked;
    EXPECT_NEAR(wire, edge, 1.5) << "column " << x;
  }
  EXPECT_GT(checked, 40);
}

TEST_F(MontageViewSample, RenderingOffShowsThePhotographAndAHiddenPhotographTheBackground) {
  view.ViewWireFrame = 0;
  view.m_bShowTurbines = 0;
  view.ShowMarker = view.ShowIdent = 0;
  view.OnUpdate(nullptr, 0, nullptr);
  QImage img = Grab();
  int differ = 0;
  for (int y = 0; y < H; y += 7)
    for (int x = 0; x < W; x += 7) differ += !(x > W - 220 && y < 40) && Differs(img, x, y) != 0;
  img.save(QString::fromStdString(testing::TempDir() + "qvmontageview_plain.png"));
  EXPECT_EQ(differ, 0);  // all but the label box with its legend
  EXPECT_TRUE(view.m_Render.m_Rendered.empty());
  view.m_bShowPhoto = 0;
  view.m_bRenderTurbines = 1;
  view.m_BackgroundColour = 0x204060;
  img = Grab();
  EXPECT_EQ(img.pixel(3, 3) & 0xFFFFFF, 0x604020u);
  EXPECT_EQ(view.m_Render.m_Rendered.size(), 6u);
}

// Pitched 10 degrees up, plane and cylindrical: the rendered turbine stands where the
// horizon view puts its hub, so turbines and wireframe agree.
TEST_F(MontageViewSample, AtPitchTenRenderedHubsMeetTheWireframesHubs) {
  for (int plane = 0; plane <= 1; ++plane) {
    SCOPED_TRACE(plane ? "plane" : "cylindrical");
    doc.GetWireData()->GetCurrentViewpoint()->ViewPitch = 10;
    view.m_bPlaneProjection = plane;
    view.m_bRenderTurbines = 1;
    view.m_bShowTurbines = 0;
    view.ViewWireFrame = 0;
    view.ShowMarker = view.ShowIdent = 0;
    view.OnUpdate(nullptr, 0, nullptr);
    const QImage img = Grab();
    EXPECT_TRUE(messages->Texts().empty());
    ASSERT_EQ(view.m_Render.m_Rendered.size(), 6u);
    const double scale = double(W) / view.m_nWinWidth;
    for (const CHorizonModel::Turbine& t : view.m_Turbines) {
      SCOPED_TRACE(t.ident);
      int32_t y = 0;
      const int32_t x = view.Unwrap(view.ProjectPoint(t.n, t.ground + t.hub, t.e, y));
      const double c = (x - view.m_nWinLeft) * scale, r = (view.m_nWinTop - y) * scale;
      ASSERT_GT(r, 420);  // moved well down the picture by the pitch
      const int hx = static_cast<int>(std::lround(c)), hy = static_cast<int>(std::lround(r));
      int hit = 0;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) hit += Differs(img, hx + dx, hy + dy) > 12;
      EXPECT_GT(hit, 0);
      // The tower a quarter of the rotor below the hub is centred on the hub's column.
      int32_t yt = 0;
      view.ProjectPoint(t.n, t.ground + t.hub - t.diameter * 0.75, t.e, yt);
      const int rt = static_cast<int>(std::lround((view.m_nWinTop - yt) * scale));
      if (t.screen >= t.ground + t.hub - t.diameter * 0.75) continue;
      int first = -1, last = -1;
      for (int xx = hx - 12; xx <= hx + 12; ++xx)
        if (Differs(img, xx, rt) > 12) {
          if (first < 0) first = xx;
          last = xx;
        }
      ASSERT_GE(first, 0);
      EXPECT_NEAR((first + last) / 2.0 + 0.5, c, 1.0);
    }
    if (plane) img.save(QString::fromStdString(testing::TempDir() + "qvmontageview_pitch.png"));
  }
}

// The view starts with the program profile's settings and leaves its own there.
TEST(MontageView, DisplaySettingsComeFromAndGoBackToTheProgramProfile) {
  ProfileStore store;
  plat::WriteProfileString("COLOURS", "Locator", std::to_string(0x00AA00));
  plat::WriteProfileInt("VIEW", "ViewWireFrame", 0);
  plat::WriteProfileInt("TILEDPHOTO", "MaxTileSize", 640);
  {
    CQvMontageView view;
    EXPECT_EQ(view.m_LocatorColour, 0x00AA00u);
    EXPECT_EQ(view.ViewWireFrame, 0);
    EXPECT_EQ(view.m_pPhoto->m_maxTileSize, 640);
    EXPECT_EQ(view.PercentSpace, 100);
    view.TurbinePen = 0x0000AA;
    view.m_nWireBorderMask = 3;
  }
  EXPECT_EQ(plat::GetProfileString("COLOURS", "Turbine"), std::to_string(0x0000AA));
  EXPECT_EQ(plat::GetProfileInt("BORDERS", "WireBorder", 0), 3);
  EXPECT_EQ(plat::GetProfileInt("TILEDPHOTO", "MaxTileSize", 0), 640);
}

// The run's own display profile is kept in the project and given back to the view.
TEST_F(MontageViewSample, TheRunsLocalProfileComesBackToTheView) {
  CQvMontageProfileCopy copy = view.MakeProfileCopy();
  view.m_LocatorColour = 0x00FF00;
  view.m_pPhoto->m_maxTileSize = 512;
  copy.SetProfile(doc.GetRunData()->GetPathName(), nullptr);
  EXPECT_TRUE(plat::PathExists(dir / "Photomontage/Profiles/LocalProfiles.prf"));
  view.m_LocatorColour = 0x0000FF;
  view.m_pPhoto->m_maxTileSize = 300;
  copy.SetProfile("SMP01.qvv", nullptr);
  EXPECT_EQ(view.m_LocatorColour, 0x00FF00u);
  EXPECT_EQ(view.m_pPhoto->m_maxTileSize, 300);  // not a profile setting
  EXPECT_TRUE(messages->Texts().empty());
}

// A plot straight to the printer: the drawing that writes it frames it, closes it, sends
// the file to the queue unchanged and deletes it.
TEST_F(MontageViewSample, ADirectPlotIsSentRawToTheQueueAndDeleted) {
  const std::string lp = dir.Write("bin/lp", "#!/bin/sh\nfor a; do last=$a; done\ncat \"$last\" > '" +
                                                 (dir / "received") + "'\n");
  chmod(lp.c_str(), 0755);
  view.m_RawPrinter.m_strProgram = lp;
  view.m_RawPrinter.m_ChoosePrinter = [](std::string& p, int32_t& n) { return p = "Plotter", n = 1, true; };
  view.m_bDirectPrint = 1;
  view.m_nWireBorderMask = view.m_nPhotoBorderMask = 2;
  const std::string plot = dir / "plot.plt";
  ASSERT_EQ(view.m_DeviceHPGL.OpenFile(plot), 1);
  view.SetActiveDevice(&view.m_DeviceHPGL);
  view.OnUpdate(nullptr, 0, nullptr);
  Grab();
  EXPECT_FALSE(view.m_DeviceHPGL.IsOpen());
  EXPECT_FALSE(plat::PathExists(plot));
  const std::string sent = qvtest::ReadAll(dir / "received");
  EXPECT_GT(sent.size(), 1000u);
  EXPECT_NE(sent.find("PD"), std::string::npos);  // the wireframe's lines
  EXPECT_TRUE(messages->Texts().empty());
  view.SetActiveDevice(nullptr);
}

// A sun from a date and time in a project without a site position: the message once, and
// the run's sun becomes its vector.
TEST_F(MontageViewSample, ADatedSunWithoutTheSitesPositionFallsBackToTheVector) {
  ASSERT_EQ(doc.GetRunData()->DirectionType, 1);
  EXPECT_NE(doc.GetRunData()->m_dSiteLatitude, 0.0);  // copied from the sample project
  doc.GetProject()->m_dLongitude = doc.GetProject()->m_dLatitude = 0;
  view.OnUpdate(nullptr, 0, nullptr);
  ASSERT_EQ(messages->Texts().size(), 1u);
  EXPECT_EQ(messages->Texts()[0].rfind("Longitude and latitude have to be set in the project data\n", 0), 0u);
  EXPECT_EQ(doc.GetRunData()->DirectionType, 0);
  view.OnUpdate(nullptr, 0, nullptr);
  EXPECT_EQ(messages->Texts().size(), 1u);
}

// The ink (anything not white) inside a rectangle of a page: its bounding box, empty
// when there is none.
QRect Ink(const QImage& img, const QRect& area) {
  QRect box;
  for (int y = std::max(area.top(), 0); y <= std::min(area.bottom(), img.height() - 1); ++y)
    for (int x = std::max(area.left(), 0); x <= std::min(area.right(), img.width() - 1); ++x)
      if ((img.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) box |= QRect(x, y, 1, 1);
  return box;
}

class MontageViewPrint : public MontageViewSample {
 protected:
  void SetUp() override {
    MontageViewSample::SetUp();
    view.m_bRenderTurbines = 1;
    view.ViewWireFrame = 0;
    view.m_bShowTurbines = 0;
    view.ShowMarker = view.ShowIdent = 0;
    view.OnUpdate(nullptr, 0, nullptr);
    qvdlg::CPageSetupGen& g = sheet.m_pageGen;
    g.m_fMargLeft = g.m_fMargRight = g.m_fMargTop = g.m_fMargBottom = 2.0f;
    g.m_fHeadLocation = 1.0f, g.m_fFootLocation = 1.5f;
    sheet.m_pageHead.m_strLeft = "%R %T";
    sheet.m_pageFoot.m_strRight = "Page %p";
    view.m_pPageSetup = &sheet;
  }
  // One A4 page at the resolution, printed as the printer gets it.
  QImage PrintPage(int dpi) {
    const int width = static_cast<int>(210 / 25.4 * dpi), height = static_cast<int>(297 / 25.4 * dpi);
    QImage page(width, height, QImage::Format_RGB32);
    page.fill(Qt::white);
    const int dpm = static_cast<int>(dpi / 0.0254 + 0.5);
    page.setDotsPerMeterX(dpm);
    page.setDotsPerMeterY(dpm);
    view.PreparePrintSettings();
    plat::PrintInfo info;
    info.SetMaxPage(1);
    QPainter painter(&page);
    plat::DC dc(&painter, dpi, dpi);
    dc.SetPrinting(true);
    view.OnPrepareDC(&dc, &info);
    view.OnPrint(&dc, &info);
    painter.end();
    return page;
  }
  int DiffersAt(const QImage& page, int px, int py, double x, double y) const {
    const QRgb p = page.pixel(px, py);
    const uint8_t* q = photo->GetImageRow(static_cast<int>(y)) + 3 * static_cast<int>(x);
    return std::max({std::abs(qRed(p) - q[2]), std::abs(qGreen(p) - q[1]), std::abs(qBlue(p) - q[0])});
  }
  qvdlg::CPageSetupSheet sheet;
};

// Fitted and centred on A4 at 150 dpi: the photograph fills the printable width between
// the 2 cm margins and sits in the middle of the page, the turbines rendered in; the
// header sits 1 cm from the top and the footer 1.5 cm from the bottom, nothing else.
TEST_F(MontageViewPrint, AFittedPageHasThePhotographCentredWithTheHeaderAndFooter) {
  sheet.m_pageGen.m_nFitToPage = 1;
  sheet.m_pageGen.m_nLocation = 4;
  const int dpi = 150;
  const QImage page = PrintPage(dpi);
  EXPECT_TRUE(messages->Texts().empty()) << messages->Texts()[0];
  page.save(QString::fromStdString(testing::TempDir() + "qvmontageview_print.png"));
  EXPECT_EQ(sheet.m_strRunName, "SMP01");
  EXPECT_EQ(sheet.m_strRunTitle, "From the lane south-west of the ridge");  // the viewpoint's
  EXPECT_EQ(sheet.m_strProjectTitle, doc.GetProject()->GetTitle());
  const double margin = 2.0 * dpi / 2.54;
  const double left = margin, right = page.width() - margin;
  const double scale = (right - left) / W;
  const double top = margin + (page.height() - 2 * margin - H * scale) / 2;
  const double bottom = top + H * scale;
  const QRect drawing = Ink(page, QRect(0, static_cast<int>(margin) + 5, page.width(),
                                        static_cast<int>(page.height() - 2 * margin) - 10));
  EXPECT_NEAR(drawing.left(), left, 2);
  EXPECT_NEAR(drawing.right() + 1, right, 2);
  EXPECT_NEAR(drawing.top(), top, 2);
  EXPECT_NEAR(drawing.bottom() + 1, bottom, 3);  // the layout truncates twice
  // The photograph's own pixels in the sky and on the ground, away from the label box.
  for (double fx : {0.05, 0.3, 0.5})
    for (double fy : {0.05, 0.95}) {
      const int px = static_cast<int>(left + fx * W * scale), py = static_cast<int>(top + fy * H * scale);
      EXPECT_LT(DiffersAt(page, px, py, fx * W, fy * H), 24) << fx << "," << fy;
    }
  // Every turbine's hub is covered on the page where the photograph puts it.
  ASSERT_EQ(view.m_Render.m_Rendered.size(), 6u);
  for (const CHorizonModel::Turbine& t : view.m_Turbines) {
    SCOPED_TRACE(t.ident);
    const double c = Column(t.e, t.n), r = Row(t.e, t.n, t.ground + t.hub);
    const int px = static_cast<int>(std::lround(left + c * scale)), py = static_cast<int>(std::lround(top + r * scale));
    int hit = 0;
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) hit += DiffersAt(page, px + dx, py + dy, c, r) > 30;
    EXPECT_GT(hit, 0);
  }
  // The header on its line from the left margin, the footer flush right on its line.
  const int headY = static_cast<int>(1.0 * dpi / 2.54), footY = page.height() - static_cast<int>(1.5 * dpi / 2.54);
  const QRect head = Ink(page, QRect(0, 0, page.width(), static_cast<int>(margin)));
  ASSERT_FALSE(head.isEmpty());
  EXPECT_NEAR(head.left(), left, 4);
  EXPECT_NEAR(head.top(), headY, 8);
  EXPECT_GT(head.width(), 400);  // the run name and the viewpoint's title, not the codes
  EXPECT_LT(head.right(), right);
  const QRect foot = Ink(page, QRect(0, page.height() - static_cast<int>(margin), page.width(), static_cast<int>(margin)));
  ASSERT_FALSE(foot.isEmpty());
  EXPECT_NEAR(foot.right() + 1, right, 4);
  EXPECT_NEAR(foot.top(), footY, 8);
  EXPECT_GT(foot.left(), page.width() / 2);
  // Between them only the drawing.
  EXPECT_TRUE(Ink(page, QRect(0, static_cast<int>(margin), page.width(), static_cast<int>(top - margin) - 3)).isEmpty());
  EXPECT_TRUE(Ink(page, QRect(0, static_cast<int>(bottom) + 3, page.width(),
                              static_cast<int>(page.height() - margin - bottom) - 3)).isEmpty());
}

// At 100 % the photograph is printed one page pixel a photograph pixel from the top left
// margin; what reaches past the paper is cut at its edge. The screen's rendered picture
// is not replaced by the page's.
TEST_F(MontageViewPrint, AtFullScaleThePhotographKeepsItsPixelsAndStopsAtTheMargin) {
  Grab();
  const CDIBImage* screen = view.m_pRenderedDIB.get();
  ASSERT_NE(screen, nullptr);
  const int screenWidth = screen->GetWidth();
  sheet.m_pageGen.m_nFitToPage = 0;
  sheet.m_pageGen.m_nScale = 100;
  sheet.m_pageGen.m_nLocation = 0;
  const int dpi = 120;  // A4 is 992 pixels across: the photograph reaches past its margin
  const QImage page = PrintPage(dpi);
  const double margin = 2.0 * dpi / 2.54;
  const QRect drawing = Ink(page, QRect(0, static_cast<int>(margin) + 2, page.width(),
                                        static_cast<int>(page.height() - 2 * margin) - 4));
  EXPECT_NEAR(drawing.left(), margin, 2);
  EXPECT_EQ(drawing.right() + 1, page.width());
  EXPECT_NEAR(drawing.top(), margin, 2);
  EXPECT_NEAR(drawing.bottom() + 1, margin + H, 2);
  for (double fx : {0.05, 0.4})
    for (double fy : {0.05, 0.95}) {
      const int px = static_cast<int>(margin + fx * W), py = static_cast<int>(margin + fy * H);
      EXPECT_LT(DiffersAt(page, px, py, fx * W, fy * H), 12) << fx << "," << fy;
    }
  EXPECT_EQ(view.m_pRenderedDIB.get(), screen);
  EXPECT_EQ(view.m_pRenderedDIB->GetWidth(), screenWidth);
}

// Into a PDF file without a dialog: one page with the rendered photograph as its image.
TEST_F(MontageViewPrint, PrintsOnePageIntoAPdfFile) {
  sheet.m_pageGen.m_nFitToPage = 1;
  view.PreparePrintSettings();
  plat::PrintInfo info;
  info.m_strPdfPath = dir / "montage.pdf";
  EXPECT_EQ(view.DoPrint(info), 1);
  const std::string pdf = qvtest::ReadAll(dir / "montage.pdf");
  EXPECT_EQ(pdf.rfind("%PDF", 0), 0u);
  EXPECT_NE(pdf.find("/Subtype /Image"), std::string::npos);
  EXPECT_TRUE(messages->Texts().empty());
}

// The viewpoint's own turbine size against the layout's: rendering goes off at a
// mismatch; without rendering the viewpoint's size takes over, with its message once; a
// match while rendering hands the drawing back to the layout's sizes.
TEST_F(MontageViewSample, TheViewpointsTurbineSizeIsCheckedAgainstTheLayouts) {
  CViewPoint& v = *doc.GetWireData()->GetCurrentViewpoint();
  ASSERT_EQ(v.UseSpecGeom, 0);
  EXPECT_TRUE(messages->Texts().empty());  // the sample's sizes agree
  // Rendering switched off brings the outlines back in place of the rendered turbines.
  struct Step {
    float hub;
    int32_t render;
    std::vector<std::string> shown;
    int32_t renderAfter, flagAfter, outlinesAfter;
  } steps[] = {
      {60, 1, {"Switching off rendering"}, 0, 0, 1},
      {60, 0, {"The turbine diameter and hub height\nhave been overridden by the dialog settings."}, 0, 1, 0},
      {60, 0, {}, 0, 1, 0},
      {80, 1, {}, 1, 0, 0},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(std::to_string(s.hub) + " " + std::to_string(s.render));
    messages->Clear();
    v.TurbineHuhHeight = s.hub;
    view.m_bRenderTurbines = s.render;
    view.m_bShowTurbines = 0;
    view.OnUpdate(nullptr, 0, nullptr);
    EXPECT_EQ(messages->Texts(), s.shown);
    EXPECT_EQ(view.m_bRenderTurbines, s.renderAfter);
    EXPECT_EQ(v.UseSpecGeom, s.flagAfter);
    EXPECT_EQ(view.UseSpecGeom, s.flagAfter);
    EXPECT_EQ(view.m_bShowTurbines, s.outlinesAfter);
  }
  // A run whose layout gives the renderer no turbine files (a run opened anew, as Save As
  // does) switches rendering off the same way: the outlines are drawn instead.
  doc.noTurbineFiles = true;
  messages->Clear();
  view.m_bRenderTurbines = 1;
  view.m_bShowTurbines = 0;
  view.OnUpdate(nullptr, 0, nullptr);
  EXPECT_EQ(messages->Texts(), std::vector<std::string>{"Switching off rendering"});
  EXPECT_EQ(view.m_bRenderTurbines, 0);
  EXPECT_EQ(view.m_bShowTurbines, 1);
}

// The squares at a selected zone's points are at least a millimetre a side from the
// middle at any resolution; other zones have none.
TEST_F(MontageViewSample, SelectedZoneSquaresAreAtLeastAMillimetre) {
  Grab();
  CMapConList& zones = doc.GetRunData()->m_ExcZones;
  for (int z = 0; z < 2; ++z) {
    auto c = std::make_unique<CMapContour>(0.0, 4);
    c->AllocatePoints();
    const double x0 = 200 + 500 * z, y0 = 300;
    const double xs[] = {x0, x0 + 200, x0 + 200, x0}, ys[] = {y0, y0, y0 + 200, y0 + 200};
    for (int i = 0; i < 4; ++i) c->m_Eastings[i] = xs[i], c->m_Northings[i] = ys[i];
    zones.AddContour(std::move(c));
  }
  view.m_Render.m_nSelectedZone = 0;
  for (int dpi : {96, 600}) {
    SCOPED_TRACE(dpi);
    QImage img(W, H, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
      QPainter painter(&img);
      plat::DC dc(&painter, dpi, dpi);
      view.SetAngleWindow(dc, W, H);
      view.DrawExclusionZones(dc);
    }
    // Left of the lower left point of each zone (photograph y runs up): the selected
    // zone's square, nothing of the other.
    const QRect square = Ink(img, QRect(150, H - 300 - 60, 50, 120));
    const QRect plain = Ink(img, QRect(650, H - 300 - 60, 50, 120));
    const double half = std::max(3.0 * GetGlobalVars().PixelScaleFactor, 10 * dpi / 254.0);
    ASSERT_FALSE(square.isEmpty());
    EXPECT_NEAR(200 - square.left(), half, 1.5);
    EXPECT_NEAR(square.bottom() - (H - 300), half, 1.5);
    EXPECT_TRUE(plain.isEmpty());
  }
}

// A locator's cross takes the document's size in tenths of a millimetre on the target
// and its line width; without the document's sizes it keeps six pixels a side.
TEST_F(MontageViewSample, LocatorCrossesTakeTheDocumentsSizes) {
  Grab();
  CQvMontageData& run = *doc.GetRunData();
  const CHorizonModel::Turbine& t = view.m_Turbines[0];
  run.AddLocator(t.e - 150, t.n - 150);
  run.m_nCurrentLocator = 0;  // drawn in the locator colour
  view.m_bShowLocatorLabels = 0;
  const double c = Column(t.e - 150, t.n - 150);
  struct Case {
    int32_t cross, width, dpi;
    double half;  // pixels from the centre to the cross's end, each way
  } cases[] = {{0, 1, 96, 6}, {60, 1, 96, 3 * 96 / 25.4}, {60, 4, 96, 3 * 96 / 25.4}, {60, 1, 300, 3 * 300 / 25.4}};
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.cross) + " " + std::to_string(k.dpi));
    doc.locatorCross = k.cross, doc.locatorWidth = k.width;
    QImage img(W, H, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
      QPainter painter(&img);
      plat::DC dc(&painter, k.dpi, k.dpi);
      view.SetAngleWindow(dc, W, H);
      view.DrawLocators(dc);
    }
    const QRect cross = Ink(img, QRect(0, 0, W, H));
    ASSERT_FALSE(cross.isEmpty());
    const double pen = std::max(std::floor(3 * k.dpi / 254.0 * view.m_nWinWidth / W) * W / view.m_nWinWidth,
                                double(k.width));
    EXPECT_NEAR((cross.left() + cross.right() + 1) / 2.0, c, 1.5);
    EXPECT_NEAR(cross.width(), 2 * k.half + pen, 2.5);
    EXPECT_NEAR(cross.height(), cross.width(), 1.5);
    // The stroke's thickness across the cross's middle row.
    const int mid = (cross.top() + cross.bottom()) / 2;
    int thick = 0;
    for (int x = cross.left(); x <= cross.right(); ++x) thick += (img.pixel(x, mid) & 0xFFFFFF) != 0xFFFFFF;
    EXPECT_NEAR(thick, pen * 1.414, 2.5);
  }
  // Smooth: the same cross with softened edges.
  view.m_bSmoothText = 1;
  doc.locatorCross = 60, doc.locatorWidth = 2;
  QImage img(W, H, QImage::Format_RGB32);
  img.fill(Qt::white);
  {
    QPainter painter(&img);
    plat::DC dc(&painter, 96, 96);
    view.SetAngleWindow(dc, W, H);
    view.DrawLocators(dc);
  }
  const QRect cross = Ink(img, QRect(0, 0, W, H));
  ASSERT_FALSE(cross.isEmpty());
  EXPECT_NEAR((cross.left() + cross.right() + 1) / 2.0, c, 1.5);
  EXPECT_NEAR(cross.width(), 2 * 3 * 96 / 25.4 + 2, 3);
  int soft = 0, solid = 0;
  for (int y = cross.top(); y <= cross.bottom(); ++y)
    for (int x = cross.left(); x <= cross.right(); ++x) {
      const QRgb p = img.pixel(x, y);
      const uint32_t c = view.m_LocatorColour;
      solid += std::max({std::abs(qRed(p) - int(plat::GetRValue(c))), std::abs(qGreen(p) - int(plat::GetGValue(c))),
                         std::abs(qBlue(p) - int(plat::GetBValue(c)))}) < 60;
      soft += (p & 0xFFFFFF) != 0xFFFFFF && qGreen(p) > 40 && qGreen(p) < 215;
    }
  EXPECT_GT(solid, 10);
  EXPECT_GT(soft, 10);
  view.m_bSmoothText = 0;
}

// The window holds the photograph's shape at the client's width, at its own size in
// photo-resolution mode and twice that zoomed; the scroll sizes follow.
TEST_F(MontageViewSample, TheDisplayKeepsThePhotographsShapeAndTheScrollSizesFollow) {
  ASSERT_TRUE(view.Create(nullptr, false));
  view.GetWidget()->resize(600 + 40, 300 + 40);
  const plat::Rect client = view.GetClientRect();
  ASSERT_GT(client.Width(), 100);
  struct Case {
    int32_t resolution, zoom;
    int32_t width, height;
  } cases[] = {{0, 1, client.Width(), client.Width() * H / W},
               {1, 1, W, H},
               {1, 2, 2 * W, 2 * H}};
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.resolution) + " " + std::to_string(k.zoom));
    view.m_bPhotoResolution = k.resolution;
    view.m_nZoomLevel = k.zoom;
    const plat::Size size = view.GetDisplaySize();
    EXPECT_EQ(size.cx, k.width);
    EXPECT_EQ(size.cy, k.height);
    view.SetPhotoScrollSizes();
    EXPECT_EQ(view.GetTotalSize().cx, k.width);
    EXPECT_EQ(view.GetTotalSize().cy, k.height);
    // The photograph's bottom edge on the screen lies where its shape puts it.
    QImage img(k.width, k.height, QImage::Format_RGB32);
    QPainter painter(&img);
    plat::DC dc(&painter, 96, 96);
    view.OnPrepareDC(&dc);
    plat::Point bottomRight{view.m_nWinRight / std::max(view.m_nDivisor, 1), view.m_nWinBottom / std::max(view.m_nDivisor, 1)};
    dc.LPtoDP(&bottomRight, 1);
    EXPECT_NEAR(bottomRight.x, k.width, 1);
    EXPECT_NEAR(bottomRight.y, k.height, 1);
  }
  view.m_bPhotoResolution = 0, view.m_nZoomLevel = 1;
}

// After a re-initialisation the fitted photograph fills the client's width with no bar while
// the picture at the width a vertical bar would leave fits the client's height (also where
// the photograph at the full width is a few pixels taller); only a taller one shows the
// vertical bar, kept shown, the picture drawn at the width it leaves. Never a horizontal bar.
TEST_F(MontageViewSample, TheFittedPhotographFillsTheWidthWithOnlyTheBarsItNeeds) {
  ASSERT_TRUE(view.Create(nullptr, true));
  auto* area = qobject_cast<QAbstractScrollArea*>(view.GetWidget());
  ASSERT_NE(area, nullptr);
  const int frame = 2 * area->frameWidth();
  const int fullWidth = 600, bar = area->verticalScrollBar()->sizeHint().width();
  const int tall = fullWidth * H / W;  // the photograph's height at the full width
  const int narrowTall = (fullWidth - bar) * H / W;
  ASSERT_GT(tall - narrowTall, 4);
  struct Case {
    int clientHeight;
    bool vertical;
  } cases[] = {{tall + 40, false}, {tall, false},           {tall - 3, false}, {narrowTall, false},
               {narrowTall - 1, true}, {tall / 2, true}, {tall + 1, false}, {tall - 2, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.clientHeight);
    area->resize(fullWidth + frame, k.clientHeight + frame);
    QCoreApplication::processEvents();
    view.OnInitialUpdate();
    QCoreApplication::processEvents();
    ASSERT_TRUE(view.m_bPhotoMode);
    EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
    EXPECT_EQ(area->verticalScrollBar()->isVisible(), k.vertical);
    const plat::Rect client = view.GetClientRect();
    EXPECT_EQ(client.Width(), k.vertical ? fullWidth - bar : fullWidth);
    EXPECT_EQ(client.Height(), k.clientHeight);
    const plat::Size size = view.GetDisplaySize();
    EXPECT_EQ(size.cx, client.Width());
    EXPECT_EQ(size.cy, client.Width() * H / W);
    EXPECT_EQ(view.GetTotalSize().cx, client.Width());
    if (!k.vertical) EXPECT_LE(view.GetTotalSize().cy, client.Height());
    // The picture on the screen reaches the client's right edge: the photograph's own
    // colours in the last column, not the white background.
    const QImage shot = area->viewport()->grab().toImage();
    ASSERT_EQ(shot.width(), client.Width());
    int photoLike = 0;
    for (int y = 2; y < std::min(size.cy, client.Height()) - 2; y += 7) {
      const QRgb p = shot.pixel(shot.width() - 1, y);
      const int py = std::min(H - 1, y * W / client.Width());
      const uint8_t* q = photo->GetImageRow(py) + 3 * (W - 1);
      photoLike += std::max({std::abs(qRed(p) - q[2]), std::abs(qGreen(p) - q[1]), std::abs(qBlue(p) - q[0])}) < 40;
    }
    EXPECT_GT(photoLike, 5);
  }
}

// A photograph shown from its tiled archive looks as the plain photograph does, the
// turbines rendered into the screen picture and into the printed copy alike.
TEST_F(MontageViewSample, ATiledPhotographShowsAndPrintsWithItsTurbines) {
  view.m_bRenderTurbines = 1;
  view.ViewWireFrame = 0;
  view.m_bShowTurbines = 0;
  view.ShowMarker = view.ShowIdent = 0;
  view.OnUpdate(nullptr, 0, nullptr);
  const QImage plain = Grab();
  // Reopening frees the photograph the fixture compares with: a copy stands in for it.
  CDIBImage kept;
  ASSERT_TRUE(kept.CreateFrom(24, photo, true, false, false, false));
  photo = &kept;
  doc.GetRunData()->UseTiledPhoto = 1;
  ASSERT_TRUE(view.OpenPhotograph(doc.GetRunData()->PhotoFile));
  ASSERT_TRUE(view.m_pPhoto->IsArchiveOpen());
  ASSERT_EQ(view.m_pPhoto->GetPhoto(), nullptr);
  view.m_bRenderTurbines = 1;
  view.ViewWireFrame = 0;
  const QImage tiled = Grab();
  EXPECT_TRUE(messages->Texts().empty()) << messages->Texts()[0];
  EXPECT_EQ(view.m_Render.m_Rendered.size(), 6u);
  tiled.save(QString::fromStdString(testing::TempDir() + "qvmontageview_tiled.png"));
  int64_t total = 0;
  int far = 0;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const QRgb a = plain.pixel(x, y), b = tiled.pixel(x, y);
      const int d = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                              std::abs(qBlue(a) - qBlue(b))});
      total += d;
      far += d > 40;
    }
  EXPECT_LT(double(total) / (W * H), 2.0);
  EXPECT_LT(far, W * H / 1000);  // the turbines stand in the same places
  // Photo-resolution mode draws the tiles themselves: without rendered turbines the
  // photograph's own, with them a new tiled archive that has the turbines composited into
  // its full-resolution tiles, showing them where the plain photograph's rendering does.
  view.m_bPhotoResolution = 1;
  auto drawFull = [&] {
    QImage full(W, H, QImage::Format_RGB32);
    full.fill(Qt::white);
    QPainter painter(&full);
    plat::DC dc(&painter, 96, 96);
    view.SetAngleWindow(dc, W, H);
    view.OnDraw(&dc);
    return full;
  };
  view.m_bRenderTurbines = 0;
  const QImage bare = drawFull();
  EXPECT_TRUE(messages->Texts().empty());
  EXPECT_EQ(view.m_pRenderedTiledPhoto, nullptr);
  int differ = 0;
  for (int y = 0; y < H; y += 5)
    for (int x = 0; x < W; x += 5) differ += !(x > W - 260 && y < 50) && Differs(bare, x, y) > 24;
  EXPECT_LT(differ, W * H / 25 / 200);
  view.m_bRenderTurbines = 1;
  view.m_Render.m_bReRender = true;
  const QImage withTurbines = drawFull();
  EXPECT_TRUE(messages->Texts().empty()) << messages->Texts()[0];
  ASSERT_NE(view.m_pRenderedTiledPhoto, nullptr);
  EXPECT_TRUE(std::filesystem::exists(dir / "Photomontage/Dump/PhotoArchRender.mapa"));
  int64_t apart = 0;
  int turbinePixels = 0, misplaced = 0;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      if (x > W - 260 && y < 50) continue;  // the label box
      const QRgb a = plain.pixel(x, y), b = withTurbines.pixel(x, y);
      const int d = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                              std::abs(qBlue(a) - qBlue(b))});
      apart += d;
      misplaced += d > 40;
      turbinePixels += Differs(withTurbines, x, y) > 40;
    }
  EXPECT_GT(turbinePixels, 200);
  EXPECT_LT(double(apart) / (W * H), 2.0);
  EXPECT_LT(misplaced, turbinePixels / 10);
  // Drawn again unchanged, the archive is kept; a new rendering makes it again.
  const qvph::PhotoControl* made = view.m_pRenderedTiledPhoto.get();
  drawFull();
  EXPECT_EQ(view.m_pRenderedTiledPhoto.get(), made);
  view.ReleasePhoto();
  EXPECT_EQ(view.m_pRenderedTiledPhoto, nullptr);
}

// A rendering asked for while one picture is shown is owed to the other too: the tiled
// archive drawn at the photograph's resolution and the screen's picture each take it.
TEST_F(MontageViewSample, ARenderingAskedForReachesTheScreenAndTheTiledArchive) {
  doc.GetRunData()->UseTiledPhoto = 1;
  ASSERT_TRUE(view.OpenPhotograph(doc.GetRunData()->PhotoFile));
  ASSERT_TRUE(view.m_pPhoto->IsArchiveOpen());
  view.m_bRenderTurbines = 1;
  view.ViewWireFrame = 0;
  auto drawFull = [&] {
    view.m_bPhotoResolution = 1;
    QImage full(W, H, QImage::Format_RGB32);
    QPainter painter(&full);
    plat::DC dc(&painter, 96, 96);
    view.SetAngleWindow(dc, W, H);
    view.OnDraw(&dc);
    view.m_bPhotoResolution = 0;
  };
  // A mark in the screen's rendered picture stays until that picture is made again.
  auto mark = [&] { std::copy_n("\1\2\3", 3, view.m_pRenderedDIB->GetImageRow(0)); };
  auto marked = [&] { return std::equal(view.m_pRenderedDIB->GetImageRow(0), view.m_pRenderedDIB->GetImageRow(0) + 3,
                                        reinterpret_cast<const uint8_t*>("\1\2\3")); };
  Grab();
  ASSERT_NE(view.m_pRenderedDIB, nullptr);
  mark();
  drawFull();
  ASSERT_NE(view.m_pRenderedTiledPhoto, nullptr);
  Grab();
  EXPECT_TRUE(marked());  // nothing asked: the screen's picture stays
  // Asked while the tiles are shown: the screen's picture is rendered again when shown.
  view.m_Render.m_bReRender = true;
  drawFull();
  EXPECT_FALSE(view.m_Render.m_bReRender);
  Grab();
  ASSERT_NE(view.m_pRenderedDIB, nullptr);
  EXPECT_FALSE(marked());
  // Asked while the screen is shown: the archive is made again when the tiles are shown.
  view.m_Render.m_bReRender = true;
  Grab();
  EXPECT_FALSE(view.m_bTiledPhotoRendered);
  drawFull();
  EXPECT_TRUE(view.m_bTiledPhotoRendered);
  ASSERT_NE(view.m_pRenderedTiledPhoto, nullptr);
  EXPECT_TRUE(messages->Texts().empty()) << messages->Texts()[0];
}

// A 12-frame animation of the sample run: rendered through the view into its frame
// archive, played offscreen, every drawing holding GDAL's decode of each block's member
// (bottom row first) inside the block and the photograph outside, then its blocks exported.
TEST_F(MontageViewSample, ATwelveFrameAnimationOfTheSampleRunPlaysAndExportsItsBlocks) {
  view.m_bRenderTurbines = 1;
  view.m_bShowTurbines = 0;
  view.ViewWireFrame = 0;
  view.ShowMarker = view.ShowIdent = 0;
  std::filesystem::create_directories(dir / "Photomontage/Animations");
  CAnimate anim;
  anim.AllocateFrames(6);
  anim.SetFileNames(dir / "Photomontage/Animations/SMP01");
  anim.NoOfFrames = 12;
  anim.TimeStep = 2.0 / 12;
  const float rpm[6] = {15, 15, 15, 15, 15, 15};
  const int32_t blades[6] = {3, 3, 3, 3, 3, 3};
  anim.SetRotationSteps(6, rpm, blades);
  view.m_Render.m_pFrameWriter = &anim;
  view.OnUpdate(nullptr, 0, nullptr);
  Grab();
  view.m_Render.m_pFrameWriter = nullptr;
  ASSERT_TRUE(messages->Texts().empty()) << messages->Texts()[0];
  ASSERT_GE(anim.NoOfBlocks, 1);
  ASSERT_TRUE(anim.StoreFile(W, H));
  const std::string description = dir / "Photomontage/Animations/SMP01.mva";
  const std::string archive = dir / "Photomontage/Animations/SMP01-F1To12.pnga";

  struct View : IAnimationView {
    int32_t width = 0;
    CAnimRel5* player = nullptr;
    std::vector<std::vector<uint8_t>> drawn;
    int32_t GetClientWidth() const override { return width; }
    int32_t GetScrollableWidth() const override { return width; }
    int32_t GetScrollX() const override { return 0; }
    int32_t GetScrollY() const override { return 0; }
    void ScrollTo(int32_t, int32_t) override {}
    void DrawPicture(const CDIBImage& p, int32_t, int32_t) override {
      std::vector<uint8_t> all;
      for (int32_t y = 0; y < p.GetHeight(); ++y)
        all.insert(all.end(), p.GetImageRow(y), p.GetImageRow(y) + 3 * p.GetWidth());
      drawn.push_back(std::move(all));
    }
    void PumpMessages() override {
      if (drawn.size() >= 12) player->m_bStop = 1;
    }
  } window;
  window.width = W;
  CAnimRel5 player;
  window.player = &player;
  player.m_Sleep = [](std::chrono::milliseconds) {};
  CDIBImage picture;
  ASSERT_TRUE(picture.CreateFrom(24, photo, true, false, false, false));
  ASSERT_TRUE(player.ViewAnimate(description, picture, window)) << GetErrorList().GetText();
  ASSERT_EQ(window.drawn.size(), 12u);

  qvar::ArchiveIO io;
  ASSERT_TRUE(io.OpenRead(archive));
  GDALAllRegister();
  std::vector<int8_t> inBlock(size_t(W) * H, 0);
  for (int32_t k = 0; k < 12; ++k) {
    std::vector<uint8_t> want(window.drawn[size_t(k)].size());
    for (int32_t y = 0; y < H; ++y)
      std::copy_n(photo->GetImageRow(y), 3 * W, &want[size_t(y) * W * 3]);
    for (int32_t b = 0; b < anim.NoOfBlocks; ++b) {
      const auto& entry = io.GetNameMap().at(CAnimate::MemberName(k, b));
      const std::string sub = "/vsisubfile/" + std::to_string(entry.first) + "_" +
                              std::to_string(entry.second) + "," + archive;
      GDALDatasetH ds = GDALOpen(sub.c_str(), GA_ReadOnly);
      ASSERT_NE(ds, nullptr);
      const int w = GDALGetRasterXSize(ds), h = GDALGetRasterYSize(ds);
      std::vector<uint8_t> rgb(size_t(w) * h * 3);
      int bands[3] = {1, 2, 3};
      ASSERT_EQ(GDALDatasetRasterIO(ds, GF_Read, 0, 0, w, h, rgb.data(), w, h, GDT_Byte, 3, bands, 3,
                                    3 * w, 1),
                CE_None);
      GDALClose(ds);
      const int32_t l = anim.HorizontalOrig[b], t = anim.VerticalOrig[b];
      for (int r = 0; r < h; ++r)
        for (int x = 0; x < w; ++x) {
          const int32_t px = l + x, py = t + h - 1 - r;  // the member's first row is the bottom
          if (px < 0 || px >= W || py < 0 || py >= H) continue;
          uint8_t* q = &want[(size_t(py) * W + px) * 3];
          const uint8_t* g = &rgb[(size_t(r) * w + x) * 3];
          q[0] = g[2], q[1] = g[1], q[2] = g[0];
          inBlock[size_t(py) * W + px] = 1;
        }
    }
    EXPECT_TRUE(window.drawn[size_t(k)] == want) << "frame " << k;
  }
  // The blocks hold the turbines: the rendered frames differ from the photograph there.
  int changed = 0;
  for (int32_t y = 0; y < H; ++y)
    for (int32_t x = 0; x < W; ++x)
      changed += inBlock[size_t(y) * W + x] &&
                 std::memcmp(&window.drawn[0][(size_t(y) * W + x) * 3], photo->GetImageRow(y) + 3 * x, 3) != 0;
  EXPECT_GT(changed, 50);

  messages->Clear();
  EXPECT_EQ(player.BlockExport(description, 0), 1) << GetErrorList().GetText();
  int files = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir / "Photomontage/Animations"))
    files += e.path().filename().string().rfind("SMP01FR", 0) == 0;
  EXPECT_EQ(files, 12 * anim.NoOfBlocks);
  EXPECT_TRUE(std::filesystem::exists(dir / "Photomontage/Animations/SMP01FR012BL001.png"));
}

}  // namespace

namespace {

// The view's dialogs answered by the test: each call counted, OK with the test's values
// or Cancel.
struct ScriptedViewDialogs : IQvMontageViewDialogs {
  bool ok = true;
  int calls = 0;
  CMontageLegendChoice legend;
  CMontageBorderMasks borders;
  std::array<int32_t, 9> widths{};
  CMontageCurvature curvature;
  const CQVProject* project = nullptr;
  CMontageViewpointProfile profile;
  bool HasDialog(Dialog) const override { return true; }
  template <class T>
  bool Answer(T& values, const T& answer) {
    ++calls;
    if (ok) values = answer;
    return ok;
  }
  bool Legend(CMontageLegendChoice& c) override { return Answer(c, legend); }
  bool Borders(CMontageBorderMasks& m) override { return Answer(m, borders); }
  bool LineWidths(std::array<int32_t, 9>& w) override { return Answer(w, widths); }
  bool EarthCurvature(CMontageCurvature& c, const CQVProject* p) override {
    project = p;
    return Answer(c, curvature);
  }
  bool ViewpointProfile(CMontageViewpointProfile& p) override { return Answer(p, profile); }
  CMontagePanning panning;
  bool AnimationPanning(CMontagePanning& p) override { return Answer(p, panning); }
  CMontageAnimationChoice animationSeen;
  int32_t useExisting = 1;
  int64_t frames = 0;  // with a new animation: its frames over the cycle (seconds)
  double cycle = 0;
  bool Animate(CMontageAnimationChoice& c) override {
    ++calls;
    animationSeen = c;
    c.useExisting = useExisting;
    if (frames > 0) c.frames = frames, c.cycle = cycle;
    return ok;
  }
  CMontageBlockExport block;
  bool ExportBlock(CMontageBlockExport& e) override { return Answer(e, block); }
  CMontageTiling tiling, tilingSeen;
  bool TiledPhoto(CMontageTiling& t) override {
    tilingSeen = t;
    return Answer(t, tiling);
  }
};

}  // namespace

// Options commands through the dialog interface: OK stores the values and marks the run
// modified only when they changed; Cancel and no dialogs leave everything alone.
TEST_F(MontageViewSample, OptionDialogsStoreTheirValuesAndMarkTheRunModified) {
  ScriptedViewDialogs dialogs;
  view.OnOptionsBorders();  // no dialogs: nothing
  EXPECT_EQ(doc.modified, 0);
  view.m_pDialogs = &dialogs;
  const int32_t wireMask = view.m_nWireBorderMask;
  dialogs.borders = {wireMask, 5};
  dialogs.ok = false;
  view.OnOptionsBorders();
  EXPECT_EQ(view.m_nPhotoBorderMask, 0);
  EXPECT_EQ(doc.modified, 0);
  dialogs.ok = true;
  view.OnOptionsBorders();
  EXPECT_EQ(view.m_nPhotoBorderMask, 5);
  EXPECT_EQ(view.m_nWireBorderMask, wireMask);
  EXPECT_EQ(doc.modified, 1);
  view.OnOptionsBorders();  // unchanged: not modified again
  EXPECT_EQ(doc.modified, 1);

  dialogs.widths = view.m_LineWidths;
  view.OnOptionsLineWidths();
  EXPECT_EQ(doc.modified, 1);
  dialogs.widths[4] = 7;
  view.OnOptionsLineWidths();
  EXPECT_EQ(view.m_LineWidths[4], 7);
  EXPECT_EQ(doc.modified, 2);

  // The legend is a view switch kept in the run's ShowLegend, without marking it.
  dialogs.legend = {0, 1};
  view.OnViewLegend();
  EXPECT_EQ(view.m_bShowLegend, 0);
  EXPECT_TRUE(view.m_Legend.GetShowAll());
  EXPECT_EQ(doc.GetRunData()->ShowLegend, 0);
  EXPECT_EQ(doc.modified, 2);

  // The curvature goes into the viewpoint set and the view, and the terrain is loaded again.
  dialogs.curvature = {1, 1, 6000, 0.13};
  view.OnOptionsEarthCurvature();
  EXPECT_EQ(dialogs.project, doc.GetProject());
  const CQvWireData& wire = *doc.GetWireData();
  EXPECT_EQ(wire.UseRefraction, 1);
  EXPECT_EQ(wire.RadiusKM, 6000);
  EXPECT_DOUBLE_EQ(wire.RefractCoeff, 0.13);
  EXPECT_EQ(view.RadiusKM, 6000);
  EXPECT_EQ(view.UseRefraction, 1);
  EXPECT_EQ(doc.modified, 3);
  EXPECT_EQ(dialogs.calls, 7);
  EXPECT_TRUE(messages->Texts().empty());
}

// The display switches: Horizon Only twice leaves nothing shown; projections reach the
// viewpoint and the derived switches; a zone nudged moves by photograph pixels.
TEST_F(MontageViewSample, DisplayCommandsSetTheViewsSwitches) {
  view.ViewWireFrame = 1, view.ViewHorizon = 0, view.m_bRidgeLines = 0;
  view.OnViewHorizonOnly();
  EXPECT_EQ(view.ViewHorizon, 1);
  view.OnViewHorizonOnly();
  EXPECT_EQ(view.ViewWireFrame, 0);
  EXPECT_EQ(view.ViewHorizon, 0);
  view.OnViewWireFrame();
  EXPECT_EQ(view.ViewWireFrame, 1);
  EXPECT_EQ(doc.modified, 3);
  const int32_t labels = view.m_bShowLocatorLabels;
  view.OnViewLocatorLabels();
  EXPECT_EQ(view.m_bShowLocatorLabels, !labels);
  const int32_t photo = view.m_bShowPhoto;
  view.OnViewPhotograph();
  EXPECT_EQ(view.m_bShowPhoto, !photo);
  EXPECT_EQ(doc.modified, 3);

  view.OnOptionsProjection(32864);
  EXPECT_EQ(view.m_nProjection, 4);
  EXPECT_EQ(doc.GetWireData()->GetCurrentViewpoint()->Projection, 4);
  EXPECT_EQ(view.m_bTiltedProjection, 1);
  EXPECT_EQ(view.m_bPlaneProjection, 1);
  EXPECT_EQ(view.m_bGeneralHorizon, 1);
  view.OnOptionsProjection(32861);
  EXPECT_EQ(view.m_nProjection, 1);
  EXPECT_EQ(view.m_bTiltedProjection + view.m_bPlaneProjection + view.m_bGeneralHorizon, 0);

  CMapConList& zones = doc.GetRunData()->m_ExcZones;
  auto c = std::make_unique<CMapContour>(0.0, 4);
  c->m_Eastings = {200, 400, 400, 200};
  c->m_Northings = {300, 300, 500, 500};
  zones.AddContour(std::move(c));
  view.m_Render.m_nSelectedZone = 0;
  const int before = doc.modified;
  ASSERT_TRUE(view.CanMoveZone());
  view.OnMoveZone(32931);  // Ctrl+Alt+Shift+Up
  view.OnMoveZone(32925);  // Shift+Left
  EXPECT_EQ(zones.GetContour(0)->m_Northings, (std::vector<double>{400, 400, 600, 600}));
  EXPECT_EQ(zones.GetContour(0)->m_Eastings, (std::vector<double>{199, 399, 399, 199}));
  EXPECT_EQ(doc.modified, before + 2);
  view.m_bAddingZone = 1;  // no nudges while a zone is being added
  EXPECT_FALSE(view.CanMoveZone());
  view.OnMoveZone(32931);
  EXPECT_EQ(zones.GetContour(0)->m_Northings[0], 400);
  view.m_bAddingZone = 0;
  view.m_Render.m_nSelectedZone = 3;  // no such zone
  view.OnMoveZone(32931);
  EXPECT_EQ(doc.modified, before + 2);
}

// Without a viewpoint set the viewpoint file profile is refused with its message.
TEST(MontageViewCommandsAlone, TheViewpointProfileNeedsAViewpointSet) {
  plat::ScopedScriptedMessages messages;
  CQvMontageView view;
  view.OnOptionsViewpointProfile();
  ASSERT_EQ(messages->Texts().size(), 1u);
  EXPECT_EQ(messages->Texts()[0], "CQvWireData* is NULL in ViewCQvMontageView::OnOptionsViewpointProfile()");
}

namespace {

// The option dialogs of the turbine, marker, colour, grid and ridge-line commands,
// answered by the test on top of the others.
struct ScriptedOptionDialogs : ScriptedViewDialogs {
  CMontageTurbineSettings turbine, turbineSeen;
  CMontageSchematic schematic;
  CMontageMarkers markers, markersSeen;
  CMontageColours colours, coloursSeen;
  CMontageAdaptiveGrid grid;
  CMontageRidgeLine ridge;
  bool TurbineSettings(CMontageTurbineSettings& t) override {
    turbineSeen = t;
    return Answer(t, turbine);
  }
  bool Schematic(CMontageSchematic& s) override { return Answer(s, schematic); }
  bool Markers(CMontageMarkers& m) override {
    markersSeen = m;
    return Answer(m, markers);
  }
  bool Colours(CMontageColours& c) override {
    coloursSeen = c;
    return Answer(c, colours);
  }
  bool AdaptiveGrid(CMontageAdaptiveGrid& g) override { return Answer(g, grid); }
  bool RidgeLine(CMontageRidgeLine& r) override { return Answer(r, ridge); }
};

}  // namespace

// Turbine settings with a run: the entered wind direction is brought into [0, 360) and
// the yaw taken against the view direction into (-180, 180]; the blade settings go into
// the run and the turbines' own geometry sets the schematic type. Without a run the
// entered value is the yaw.
TEST_F(MontageViewSample, TurbineSettingsTurnTheWindDirectionIntoTheYaw) {
  ScriptedOptionDialogs dialogs;
  view.m_pDialogs = &dialogs;
  CViewPoint& v = *doc.GetWireData()->GetCurrentViewpoint();
  v.ViewDirection = 200, view.ViewDirection = 200;
  CQvMontageData& run = *doc.GetRunData();
  struct Case {
    float entered, wind, yaw;
    int32_t givenGeometry, typeBefore, typeAfter;
  } cases[] = {
      {-30, 330, -50, 0, 2, 1}, {500, 140, 120, 1, 1, 2}, {200, 200, 180, 0, 0, 0}, {20, 20, 0, 0, 1, 1},
  };
  int modified = doc.modified;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entered);
    view.m_Schematic.SchematicType = c.typeBefore;
    run.WindDirection = 77;
    dialogs.turbine = {3.0f, 2.0f, 6.0f, 12.5f, c.entered, 2, 1, 1, 1, 1, 1, c.givenGeometry, 1};
    view.OnOptionsTurbineSettings();
    EXPECT_EQ(dialogs.turbineSeen.windDirectionMode, 1);
    EXPECT_FLOAT_EQ(dialogs.turbineSeen.yaw, 77);
    EXPECT_EQ(dialogs.turbineSeen.specGeometry, c.typeBefore == 2);
    EXPECT_FLOAT_EQ(run.WindDirection, c.wind);
    EXPECT_FLOAT_EQ(view.m_fYawAngle, c.yaw);
    EXPECT_FLOAT_EQ(view.m_Schematic.YawAngle, c.yaw);
    EXPECT_EQ(view.m_Schematic.SchematicType, c.typeAfter);
    EXPECT_EQ(doc.modified, ++modified);
  }
  EXPECT_FLOAT_EQ(run.BladeAngle, 12.5f);
  EXPECT_EQ(run.BladeRandom, 1);
  EXPECT_EQ(run.BladeRandomLoc, 1);
  EXPECT_EQ(view.m_Schematic.NumBlades, 2);
  EXPECT_FLOAT_EQ(view.m_Schematic.TowerBottomRad, 3.0f);
  EXPECT_EQ(view.MarkTurbineHidden, 1);
  EXPECT_EQ(view.m_Display.BladeRandomQV, 1);
  dialogs.ok = false;  // Cancel changes nothing
  view.OnOptionsTurbineSettings();
  EXPECT_FLOAT_EQ(run.WindDirection, 20);
  EXPECT_EQ(doc.modified, modified);
  // A loaded display profile gives the run's blades and wind direction back to the view.
  run.BladeAngle = 33, run.PitchAngle = 4, run.BladeRandom = 0, run.WindDirection = 10;
  view.m_Schematic.YawAngle = 99;
  view.OnProfileLoaded();
  EXPECT_FLOAT_EQ(view.m_Schematic.BladeAngle, 33);
  EXPECT_FLOAT_EQ(view.m_Schematic.PitchAngle, 4);
  EXPECT_EQ(view.m_Render.m_bBladeRandom, 0);
  EXPECT_FLOAT_EQ(view.m_fYawAngle, -10);  // 10 - 200 - 180, brought into range
  EXPECT_FLOAT_EQ(view.m_Schematic.YawAngle, -10);
  EXPECT_EQ(doc.modified, modified + 1);

  CQvMontageView alone;
  ScriptedOptionDialogs more;
  alone.m_pDialogs = &more;
  more.turbine.yaw = -135;
  alone.OnOptionsTurbineSettings();
  EXPECT_EQ(more.turbineSeen.windDirectionMode, 0);
  EXPECT_FLOAT_EQ(alone.m_fYawAngle, -135);
  EXPECT_TRUE(messages->Texts().empty());
}

// Rendering is refused while the viewpoint's turbine geometry is specified; otherwise it
// toggles with the outlines standing in and marks the run. The schematic type, adaptive
// grid and ridge lines follow their own rules of what they store and mark.
TEST_F(MontageViewSample, OptionCommandsKeepTheirStateRules) {
  ScriptedOptionDialogs dialogs;
  view.m_pDialogs = &dialogs;
  view.m_bRenderTurbines = 0, view.UseSpecGeom = 1;
  view.OnViewRenderedTurbines();
  EXPECT_EQ(messages->Texts(),
            (std::vector<std::string>{"Please switch off the Specify Geometry check box before trying to render."}));
  EXPECT_EQ(view.m_bRenderTurbines, 0);
  EXPECT_EQ(doc.modified, 1);  // the document is told either way
  view.UseSpecGeom = 0;
  view.m_nZoomLevel = 3;
  view.OnViewRenderedTurbines();
  EXPECT_EQ(view.m_bRenderTurbines, 1);
  EXPECT_EQ(view.m_bShowTurbines, 0);
  EXPECT_EQ(view.m_nZoomLevel, 1);
  view.m_bAnimating = 1, view.m_bStopAnimation = 0;
  view.OnViewRenderedTurbines();
  EXPECT_EQ(view.m_bRenderTurbines, 0);
  EXPECT_EQ(view.m_bShowTurbines, 1);
  EXPECT_EQ(view.m_bAnimating, 0);
  EXPECT_EQ(view.m_bStopAnimation, 1);
  EXPECT_EQ(doc.modified, 3);
  // Refresh renders again, unzoomed.
  view.m_Render.m_bReRender = false;
  view.m_nZoomLevel = 2;
  view.OnViewRefresh();
  EXPECT_TRUE(view.m_Render.m_bReRender);
  EXPECT_EQ(view.m_nZoomLevel, 1);

  // The simplified nacelle only with the turbines' own geometry; a view-only switch.
  struct Schematic {
    int32_t type, simple, kept;
  } schematics[] = {{2, 1, 1}, {1, 1, 0}, {0, 0, 0}, {2, 0, 0}};
  for (const Schematic& s : schematics) {
    dialogs.schematic = {s.type, s.simple};
    view.OnOptionsSchematic();
    EXPECT_EQ(view.m_Schematic.SchematicType, s.type);
    EXPECT_EQ(view.m_Schematic.SchematicSimp, s.kept) << s.type << s.simple;
  }
  EXPECT_EQ(doc.modified, 3);

  // The adaptive grid marks the run when it changed; the ridge lines never do.
  dialogs.grid = {view.m_bAdaptiveGrid, view.m_nAdaptiveDistance};
  view.OnOptionsAdaptiveGrid();
  EXPECT_EQ(doc.modified, 3);
  dialogs.grid = {0, 2500};
  view.OnOptionsAdaptiveGrid();
  EXPECT_EQ(view.m_bAdaptiveGrid, 0);
  EXPECT_EQ(view.m_nAdaptiveDistance, 2500);
  EXPECT_EQ(doc.modified, 4);
  dialogs.ridge = {5, -3};
  view.OnOptionsRidgeLine();
  EXPECT_EQ(view.m_nRidgeDef[0], 5);
  EXPECT_EQ(view.m_nRidgeDef[1], -3);
  EXPECT_EQ(doc.modified, 4);
  // Another option putting the display settings back leaves both as they were chosen.
  dialogs.markers = CMontageMarkers{};
  view.OnOptionsMarkers();
  EXPECT_EQ(view.m_bAdaptiveGrid, 0);
  EXPECT_EQ(view.m_nRidgeDef[1], -3);
  dialogs.ok = false;
  view.OnOptionsRidgeLine();
  view.OnOptionsAdaptiveGrid();
  view.OnOptionsSchematic();
  EXPECT_EQ(view.m_nAdaptiveDistance, 2500);
  EXPECT_EQ(doc.modified, 4);
  EXPECT_EQ(messages->Texts().size(), 1u);
}

namespace {

// How many pixels of the image are within 60 of the colour on every channel.
int CountNear(const QImage& img, QRgb colour) {
  int n = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      const QRgb p = img.pixel(x, y);
      n += std::abs(qRed(p) - qRed(colour)) < 60 && std::abs(qGreen(p) - qGreen(colour)) < 60 &&
           std::abs(qBlue(p) - qBlue(colour)) < 60;
    }
  return n;
}

}  // namespace

// The colours dialog's wire-frame colour and the line widths' screen width reach the
// drawn wire frame; the main wind farm takes the turbine colours and the run is marked.
TEST_F(MontageViewSample, ColoursAndLineWidthsReachTheDrawnWireframe) {
  ScriptedOptionDialogs dialogs;
  view.m_pDialogs = &dialogs;
  view.m_bShowPhoto = 0;
  view.ShowMarker = view.ShowIdent = 0;
  view.ViewWireFrame = 1;
  dialogs.ok = false;
  view.OnOptionsColours();  // the view's colours as the dialog sees them, then Cancel
  dialogs.ok = true;
  EXPECT_EQ(dialogs.coloursSeen.colours[4], view.WireFrame);
  EXPECT_EQ(dialogs.coloursSeen.colours[9], view.m_Classes[0].pen);
  dialogs.colours = dialogs.coloursSeen;
  dialogs.colours.colours[0] = 0x0000C0;
  dialogs.colours.colours[1] = 0x00FFFF;
  dialogs.colours.colours[4] = 0x00C000;  // green wire frame
  dialogs.colours.first[2] = 2, dialogs.colours.last[2] = 4, dialogs.colours.useGroups = 1;
  const int before = doc.modified;
  view.OnOptionsColours();
  EXPECT_EQ(view.WireFrame, 0x00C000u);
  EXPECT_EQ(view.m_Classes[2].first, 2);
  EXPECT_EQ(view.m_Classes[2].last, 4);
  EXPECT_EQ(view.m_bColourClasses, 1);
  EXPECT_EQ(doc.GetWireData()->m_Farms[0].ColourTurbine, 0x0000C0u);
  EXPECT_EQ(doc.GetWireData()->m_Farms[0].ColourFill, 0x00FFFFu);
  EXPECT_EQ(doc.modified, before + 1);
  view.m_bShowTurbines = 0;  // only the wire frame in green
  const int thin = CountNear(Grab(), qRgb(0, 0xC0, 0));
  ASSERT_GT(thin, 500);
  dialogs.widths = view.m_LineWidths;
  dialogs.widths[0] = 10;  // 1 mm on the screen, about 3.8 pixels at 96 per inch
  view.OnOptionsLineWidths();
  const QImage img = Grab();
  img.save(QString::fromStdString(testing::TempDir() + "qvmontageview_widewire.png"));
  const int wide = CountNear(img, qRgb(0, 0xC0, 0));
  EXPECT_GT(wide, 2 * thin);
  // The export's width applies while an export runs.
  view.m_dExportResolution = 40;
  EXPECT_LT(CountNear(Grab(), qRgb(0, 0xC0, 0)), wide);
  view.m_dExportResolution = 0;
  // Kept with the display settings.
  view.TakeDisplaySettings();
  EXPECT_EQ(view.m_Display.WireScreen, 10);
}

// The markers dialog's answer reaches the drawing: the identifiers in the chosen font's
// colour, at its height in tenths of a millimetre turned into the image's pixels.
TEST_F(MontageViewSample, MarkersDrawTheIdentifiersInTheChosenFont) {
  ScriptedOptionDialogs dialogs;
  view.m_pDialogs = &dialogs;
  view.m_bShowPhoto = 0;
  view.ViewWireFrame = 0;
  view.m_bShowTurbines = 1;
  dialogs.ok = false;
  view.OnOptionsMarkers();
  dialogs.ok = true;
  EXPECT_EQ(dialogs.markersSeen.font, view.m_Display.IdentFont);
  EXPECT_EQ(dialogs.markersSeen.showIdents, view.ShowIdent);
  EXPECT_EQ(dialogs.markersSeen.startValue, view.m_Schematic.PercentStart);
  // The identifiers' rows: where pure red ink lies.
  auto inkRows = [&](int32_t height) {
    dialogs.markers = dialogs.markersSeen;
    dialogs.markers.showMarkers = 0, dialogs.markers.showIdents = 1, dialogs.markers.outlineIdents = 0;
    dialogs.markers.useBack = 0, dialogs.markers.fontColour = 0x0000FF;
    dialogs.markers.font.lfHeight = height;
    dialogs.markers.endValue = 20;
    view.OnOptionsMarkers();
    const QImage img = Grab();
    int top = H, bottom = -1;
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) {
        const QRgb p = img.pixel(x, y);
        if (qRed(p) > 200 && qGreen(p) < 60 && qBlue(p) < 60) top = std::min(top, y), bottom = std::max(bottom, y);
      }
    return bottom - top + 1;
  };
  const int small = inkRows(-30), large = inkRows(-120);
  EXPECT_EQ(view.FontColour, 0x0000FFu);
  EXPECT_EQ(view.m_Display.IdentFont.lfHeight, -120);
  EXPECT_EQ(view.m_Schematic.PercentEnd, 20);
  // 12 mm against 3 mm: the digits' ink four times as tall, within a pixel or two a side.
  ASSERT_GT(small, 3);
  EXPECT_NEAR(double(large) / small, 4.0, 1.0);
  EXPECT_EQ(doc.modified, 0);
  EXPECT_TRUE(messages->Texts().empty());
}

namespace {

// The colour at the centre of a dialog's control in a grab of its window, 0x00BBGGRR.
uint32_t ControlCentreColour(plat::Dialog& dlg, int id) {
  const QImage shot = dlg.GetWindow()->grab().toImage();
  QWidget* w = dlg.GetDlgItem(id);
  const QRgb p = shot.pixel(w->mapTo(dlg.GetWindow(), w->rect().center()));
  return static_cast<uint32_t>(qRed(p) | (qGreen(p) << 8) | (qBlue(p) << 16));
}

// The next modal dialog is checked and filled by `fill`, then confirmed.
void AnswerNextDialog(std::function<void(plat::Dialog&)> fill) {
  QTimer::singleShot(0, [fill] {
    plat::Dialog* d = plat::DialogOfWindow(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    fill(*d);
    d->OnOK();
  });
}

}  // namespace

// The commands through the program's own dialogs, filled as a user fills them: each shows
// the view's values (the colour buttons in the view's colours) and hands back the edits.
TEST_F(MontageViewSample, TheOptionCommandsShowTheViewsValuesInTheirDialogs) {
  CQvMontageViewDialogs dialogs;
  view.m_pDialogs = &dialogs;
  view.TurbinePen = 0x102030, view.TurbineFill = 0x405060, view.WireFrame = 0x00A000;
  view.m_Classes[7].fill = 0x7080C0;
  std::vector<uint32_t> shown;
  AnswerNextDialog([&](plat::Dialog& d) {
    for (int id = 2101; id <= 2125; ++id) shown.push_back(ControlCentreColour(d, id));
    EXPECT_TRUE(plat::TypeIntoControl(d.GetDlgItem(3964), "2"));
    EXPECT_TRUE(plat::TypeIntoControl(d.GetDlgItem(3965), "5"));
    EXPECT_TRUE(plat::TypeIntoControl(d.GetDlgItem(3968), "1"));
  });
  view.OnOptionsColours();
  const std::vector<uint32_t> expected = {0x102030, 0x405060, view.TurbSelected, view.TurbSelectedFill,
                                          0x00A000, view.m_LocatorColour, view.Marker, view.m_BackgroundColour,
                                          view.m_Display.Border};
  ASSERT_EQ(shown.size(), 25u);
  EXPECT_EQ(std::vector<uint32_t>(shown.begin(), shown.begin() + 9), expected);
  for (size_t g = 0; g < 8; ++g) {
    EXPECT_EQ(shown[9 + g], view.m_Classes[g].pen) << g;
    EXPECT_EQ(shown[17 + g], view.m_Classes[g].fill) << g;
  }
  EXPECT_EQ(shown[24], 0x7080C0u);
  EXPECT_EQ(view.m_Classes[2].first, 2);
  EXPECT_EQ(view.m_Classes[2].last, 5);
  EXPECT_EQ(view.m_bColourClasses, 1);

  view.TextBackColour = 0x30C090;  // the view's own value, taken into the display settings
  view.ShowMarker = 1;
  AnswerNextDialog([&](plat::Dialog& d) {
    EXPECT_TRUE(d.GetDlgButton(3421)->isChecked());
    EXPECT_EQ(ControlCentreColour(d, 3442), 0x30C090u);
    EXPECT_TRUE(plat::TypeIntoControl(d.GetDlgItem(3421), "0"));
    EXPECT_TRUE(plat::TypeIntoControl(d.GetDlgItem(3450), "4"));
  });
  view.OnOptionsMarkers();
  EXPECT_EQ(view.ShowMarker, 0);
  EXPECT_EQ(view.MarkerGap, 4);
  EXPECT_EQ(view.m_Display.TextBackColour, 0x30C090u);

  CQvMontageData& run = *doc.GetRunData();
  run.WindDirection = 45;
  AnswerNextDialog([&](plat::Dialog& d) {
    EXPECT_EQ(d.GetDlgItemText(3405), "Wind direction (used to set yaw angle) :");
    EXPECT_EQ(std::stod(d.GetDlgItemText(3404)), 45.0);
    EXPECT_TRUE(plat::TypeIntoControl(d.GetDlgItem(3404), "-30"));
  });
  view.OnOptionsTurbineSettings();
  EXPECT_FLOAT_EQ(run.WindDirection, 330);

  AnswerNextDialog([](plat::Dialog& d) { EXPECT_TRUE(plat::TypeIntoControl(d.GetDlgItem(6718), "-3")); });
  view.OnOptionsRidgeLine();
  EXPECT_EQ(view.m_nRidgeDef[1], -3);
  AnswerNextDialog([](plat::Dialog& d) { EXPECT_TRUE(plat::TypeIntoControl(d.GetDlgItem(3996), "2500")); });
  view.OnOptionsAdaptiveGrid();
  EXPECT_EQ(view.m_nAdaptiveDistance, 2500);
  AnswerNextDialog([](plat::Dialog& d) {
    EXPECT_TRUE(plat::TypeIntoControl(d.GetDlgItem(6802), "1"));
    EXPECT_TRUE(plat::TypeIntoControl(d.GetDlgItem(6803), "1"));
  });
  view.OnOptionsSchematic();
  EXPECT_EQ(view.m_Schematic.SchematicType, 2);
  EXPECT_EQ(view.m_Schematic.SchematicSimp, 1);
  EXPECT_TRUE(messages->Texts().empty()) << ::testing::PrintToString(messages->Texts());
}

// The animation file is the run's name in the project's animations folder.
TEST_F(MontageViewSample, TheAnimationFileIsNamedAfterTheRun) {
  EXPECT_EQ(view.GetAnimationFileName(), dir / "Photomontage/Animations/SMP01.mva");
  const std::string kept = doc.GetRunData()->GetPathName();
  doc.GetRunData()->SetPathName(dir / "Photomontage/Site A.QVV");
  EXPECT_EQ(view.GetAnimationFileName(), dir / "Photomontage/Animations/Site A.mva");
  doc.GetRunData()->SetPathName(kept);
}

// Ctrl+E checks the chosen file's first line before writing the frames and blocks; View >
// Animate plays the existing animation in the window until Stop Animation; Ctrl+G keeps
// the panning for the next playback.
TEST_F(MontageViewSample, AnimationCommandsPlayAndExportTheRunsAnimation) {
  ScriptedViewDialogs dialogs;
  view.m_pDialogs = &dialogs;
  dialogs.panning = {1, 25};
  view.OnAnimationPanning();
  EXPECT_EQ(view.m_bPan, 1);
  EXPECT_EQ(view.m_nPanTime, 25);
  dialogs.panning = {0, 10};

  struct FileCase {
    const char* name;
    const char* content;  // null: no file
    const char* message;
  } files[] = {{"missing.mva", nullptr, "Could not open file :\n"},
               {"empty.mva", "", "Could not read file :\n"},
               {"short.mva", "[ANIMDAT\r\n", "This is not a release 5 animation file :\n"},
               {"other.mva", "[ANIMDATA] but nothing more\r\n", nullptr}};
  for (const FileCase& k : files) {
    SCOPED_TRACE(k.name);
    messages->Clear();
    GetErrorList().ClearError();
    dialogs.block = {dir / k.name, 0};
    if (k.content) std::ofstream(dialogs.block.file, std::ios::binary) << k.content;
    view.OnFileExportBlock();
    ASSERT_FALSE(messages->Texts().empty());
    if (k.message) {
      ASSERT_EQ(messages->Texts().size(), 1u);
      EXPECT_EQ(messages->Texts()[0], k.message + dialogs.block.file);
    } else {
      // It passes the check, and the export's failure is reported.
      EXPECT_NE(messages->Texts().back().find("CQvMontageView::OnFileExportBlock()"), std::string::npos)
          << messages->Texts().back();
    }
  }

  // A twelve-frame animation of the sample run, made as the renderer makes it while the
  // window paints.
  view.m_bRenderTurbines = 1;
  view.m_bShowTurbines = 0;
  view.ViewWireFrame = 0;
  view.ShowMarker = view.ShowIdent = 0;
  ASSERT_TRUE(view.Create(nullptr, true));
  view.GetWidget()->resize(400, 300);
  QCoreApplication::processEvents();
  std::filesystem::create_directories(dir / "Photomontage/Animations");
  CAnimate anim;
  anim.AllocateFrames(6);
  anim.SetFileNames(dir / "Photomontage/Animations/SMP01");
  anim.NoOfFrames = 12;
  anim.TimeStep = 2.0 / 12;
  const float rpm[6] = {15, 15, 15, 15, 15, 15};
  const int32_t blades[6] = {3, 3, 3, 3, 3, 3};
  anim.SetRotationSteps(6, rpm, blades);
  view.m_Render.m_pFrameWriter = &anim;
  view.OnUpdate(nullptr, 0, nullptr);
  qobject_cast<QAbstractScrollArea*>(view.GetWidget())->viewport()->repaint();
  view.m_Render.m_pFrameWriter = nullptr;
  ASSERT_NE(view.m_pRenderedDIB, nullptr);
  ASSERT_GE(anim.NoOfBlocks, 1);
  ASSERT_TRUE(anim.StoreFile(view.m_pRenderedDIB->GetWidth(), view.m_pRenderedDIB->GetHeight()));
  messages->Clear();

  dialogs.block = {view.GetAnimationFileName(), 0};
  view.OnFileExportBlock();
  ASSERT_EQ(messages->Texts().size(), 2u);
  EXPECT_EQ(messages->Texts()[1].rfind("Exported 12 frames, each with", 0), 0u) << messages->Texts()[1];
  messages->Clear();
  for (const char* member : {"SMP01FR001BL001.png", "SMP01FR012BL001.png"})
    EXPECT_TRUE(std::filesystem::exists(dir / "Photomontage/Animations" + std::string("/") + member)) << member;

  // Playback in the window, stopped after a few frames by Stop Animation.
  int frames = 0, same = 0, points = 0;
  auto* area = qobject_cast<QAbstractScrollArea*>(view.GetWidget());
  const int hook = plat::AddPumpHook([&] {
    if (!view.m_pAnimationFrame) return;
    if (++frames == 3) {
      // The window shows the player's frame.
      const QImage shot = area->viewport()->grab().toImage();
      const CDIBImage& f = *view.m_pAnimationFrame;
      for (int y = 5; y < std::min(shot.height(), f.GetHeight()) - 5; y += 23)
        for (int x = 5; x < std::min(shot.width(), f.GetWidth()) - 5; x += 31) {
          const QRgb p = shot.pixel(x, y);
          const uint8_t* q = f.GetImageRow(y) + 3 * x;
          ++points;
          same += std::max({std::abs(qRed(p) - q[2]), std::abs(qGreen(p) - q[1]), std::abs(qBlue(p) - q[0])}) <= 2;
        }
    }
    if (frames >= 5) view.OnStopAnimation();
  });
  view.OnViewAnimate();
  plat::RemovePumpHook(hook);
  EXPECT_FALSE(dialogs.animationSeen.noExistingAnimation);
  EXPECT_EQ(dialogs.animationSeen.blades.size(), 6u);
  EXPECT_GE(frames, 5);
  EXPECT_EQ(view.m_bAnimating, 0);
  EXPECT_EQ(view.m_bStopAnimation, 1);
  EXPECT_EQ(view.m_pAnimationFrame, nullptr);
  EXPECT_GT(points, 50);
  EXPECT_EQ(same, points);
  ASSERT_EQ(messages->Texts().size(), 1u);
  EXPECT_EQ(messages->Texts()[0].rfind("Animation ended.", 0), 0u) << messages->Texts()[0];
  messages->Clear();

  // Without turbines nothing is asked.
  const int calls = dialogs.calls;
  view.m_Turbines.clear();
  view.OnViewAnimate();
  ASSERT_EQ(messages->Texts().size(), 1u);
  EXPECT_EQ(messages->Texts()[0], "There are no turbines to animate");
  EXPECT_EQ(dialogs.calls, calls);
}

// View > Animate without the existing animation makes a new one: the dialog hears each
// turbine's rotor speed and blade count from its type, and the frames rendered into the
// animation turn every rotor a whole number of blade spacings, so that the last frame
// shows the rotors as the still picture does and the loop has no jump.
TEST_F(MontageViewSample, ANewAnimationTurnsEachRotorAtItsTypesSpeed) {
  // The rotor speed and blade count the sample's turbine type gives.
  float rpm = 0;
  int blades = 0;
  {
    std::ifstream in(dir / "Turbines/QV2000.WTD");
    for (std::string line; std::getline(in, line);) {
      if (line.rfind("RPM=", 0) == 0) rpm = std::stof(line.substr(4));
      if (line.rfind("NoOfBlades=", 0) == 0) blades = std::stoi(line.substr(11));
    }
  }
  ASSERT_GT(rpm, 0);
  ASSERT_GT(blades, 0);
  view.m_bRenderTurbines = 1;
  view.m_bShowTurbines = 0;
  view.ViewWireFrame = 0;
  view.ShowMarker = view.ShowIdent = 0;
  view.OnUpdate(nullptr, 0, nullptr);
  Grab();
  ASSERT_NE(view.m_pRenderedDIB, nullptr);
  CDIBImage still;
  ASSERT_TRUE(still.CreateFrom(24, view.m_pRenderedDIB.get(), true, false, false, false));
  ScriptedViewDialogs dialogs;
  view.m_pDialogs = &dialogs;
  dialogs.useExisting = 0;
  // One blade passing at the sample's speed over the twelve frames.
  dialogs.frames = 12;
  dialogs.cycle = 60.0 / rpm / blades;
  ASSERT_TRUE(view.AnimateData()) << (messages->Texts().empty() ? "" : messages->Texts()[0]);
  EXPECT_TRUE(messages->Texts().empty()) << messages->Texts()[0];
  ASSERT_EQ(dialogs.animationSeen.speeds.size(), 6u);
  for (size_t k = 0; k < 6; ++k) {
    EXPECT_FLOAT_EQ(dialogs.animationSeen.speeds[k], rpm);
    EXPECT_EQ(dialogs.animationSeen.blades[k], blades);
  }
  EXPECT_TRUE(dialogs.animationSeen.lightCycles.empty());  // the sample has no lights
  const std::string base = dir / "Photomontage/Animations/SMP01";
  for (const char* f : {".mva", "Ani.png", "-F1To12.pnga"})
    EXPECT_TRUE(std::filesystem::exists(base + f)) << f;
  CAnimData stored;
  ASSERT_TRUE(stored.LoadFile(base + ".mva"));
  EXPECT_EQ(stored.NoOfFrames, 12);
  EXPECT_EQ(stored.FramesPerSec, 10);
  EXPECT_NEAR(stored.TimeStep, dialogs.cycle / 12, 0.0006);
  ASSERT_GE(stored.NoOfBlocks, 1);

  // The frames as the player shows them over the still picture.
  struct Frames : IAnimationView {
    CAnimRel5* player = nullptr;
    int32_t width = 0;
    std::vector<std::unique_ptr<CDIBImage>> drawn;
    int32_t GetClientWidth() const override { return width; }
    int32_t GetScrollableWidth() const override { return width; }
    int32_t GetScrollX() const override { return 0; }
    int32_t GetScrollY() const override { return 0; }
    void ScrollTo(int32_t, int32_t) override {}
    void DrawPicture(const CDIBImage& p, int32_t, int32_t) override {
      drawn.push_back(std::make_unique<CDIBImage>());
      drawn.back()->CreateFrom(24, &p, true, false, false, false);
    }
    void PumpMessages() override {
      if (drawn.size() >= 12) player->m_bStop = 1;
    }
  } window;
  CAnimRel5 player;
  player.m_Sleep = [](std::chrono::milliseconds) {};
  window.player = &player;
  window.width = view.GetClientRect().Width();  // the window the animation was made in
  CDIBImage picture;
  ASSERT_TRUE(picture.CreateFrom(24, &still, true, false, false, false));
  ASSERT_TRUE(player.ViewAnimate(base + ".mva", picture, window)) << GetErrorList().GetText();
  ASSERT_EQ(window.drawn.size(), 12u);
  auto moved = [&](const CDIBImage& f) {
    int n = 0;
    for (int32_t y = 0; y < H; ++y)
      for (int32_t x = 0; x < W; ++x) {
        const uint8_t *a = f.GetImageRow(y) + 3 * x, *b = still.GetImageRow(y) + 3 * x;
        n += std::max({std::abs(a[0] - b[0]), std::abs(a[1] - b[1]), std::abs(a[2] - b[2])}) > 40;
      }
    return n;
  };
  // Half a blade spacing on, the blades stand elsewhere; after the whole passing they are
  // back where the still picture has them.
  const int half = moved(*window.drawn[5]), whole = moved(*window.drawn[11]);
  EXPECT_GT(half, 60);
  EXPECT_LT(whole * 10, half) << whole << " pixels moved after a whole passing, " << half << " after half";
  messages->Clear();

  // Played in the view: the frame's command states are brought up to date as the playback
  // starts (its pump runs no idle update, and Stop Animation must be there) and as it ends.
  std::vector<int32_t> states;
  view.m_UpdateCommandStates = [&] { states.push_back(view.m_bAnimating); };
  dialogs.useExisting = 1;
  const int hook = plat::AddPumpHook([&] {
    if (view.m_pAnimationFrame) view.OnStopAnimation();
  });
  view.OnViewAnimate();
  plat::RemovePumpHook(hook);
  EXPECT_EQ(states, (std::vector<int32_t>{1, 0}));
  ASSERT_EQ(messages->Texts().size(), 1u);
  EXPECT_EQ(messages->Texts()[0].rfind("Animation ended.", 0), 0u) << messages->Texts()[0];
  messages->Clear();
}

// Ctrl+T shows the photo control's tiling and gives the dialog's values back to it; a
// view-only setting, so the run stays unmodified, and Cancel changes nothing.
TEST_F(MontageViewSample, TheTilingDialogSetsThePhotoControlsTiling) {
  ScriptedViewDialogs dialogs;
  view.m_pDialogs = &dialogs;
  qvph::PhotoControl& p = *view.m_pPhoto;
  p.m_useTiles = 0, p.m_minPhotoArchive = 250, p.m_maxTileSize = 800;
  const int modified = doc.modified;
  struct Case {
    bool ok;
    CMontageTiling answer;
    int32_t use, limit, size;
  } cases[] = {{true, {1, 0, 2400}, 1, 0, 2400},
               {false, {0, 900, 300}, 1, 0, 2400},
               {true, {0, 1000, 200}, 0, 1000, 200}};
  for (const Case& k : cases) {
    const CMontageTiling before{p.m_useTiles, p.m_minPhotoArchive, p.m_maxTileSize};
    dialogs.ok = k.ok;
    dialogs.tiling = k.answer;
    view.OnOptionsTiledPhoto();
    EXPECT_EQ(dialogs.tilingSeen.useTiles, before.useTiles);
    EXPECT_EQ(dialogs.tilingSeen.sizeLimitMB, before.sizeLimitMB);
    EXPECT_EQ(dialogs.tilingSeen.tileSize, before.tileSize);
    EXPECT_EQ(p.m_useTiles, k.use);
    EXPECT_EQ(p.m_minPhotoArchive, k.limit);
    EXPECT_EQ(p.m_maxTileSize, k.size);
  }
  EXPECT_EQ(doc.modified, modified);
  EXPECT_TRUE(messages->Texts().empty());
}

// Ctrl+D writes the diagnostic lines into the next free numbered log file, and again off.
TEST_F(MontageViewSample, TheDebugLogGoesToTheNextFreeNumberedFile) {
  const std::string dump = dir / "Photomontage/Dump";
  std::filesystem::create_directories(dump);
  for (const char* f : {"Log001.log", "Log002.log"}) std::ofstream(dump + "/" + f) << "kept";
  GetLogStream(4) << "before the log" << std::endl;
  view.OnDebugLog();
  const std::string first = dump + "/Log003.log";
  ASSERT_EQ(messages->Texts().size(), 1u);
  EXPECT_EQ(messages->Texts()[0], "Debugging has been switched on writing to file:\n\n" + first);
  EXPECT_EQ(GetTraceLevel(), 4);
  GetLogStream(4) << "a tile line" << std::endl;
  view.OnDebugLog();
  EXPECT_EQ(messages->Texts().back(), "Debugging has been switched off");
  GetLogStream(3) << "after the log" << std::endl;
  std::ifstream in(first);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text.rfind("Quorvane Photomontage Log\n\nLog File : " + first + "\n\n", 0), 0u) << text;
  EXPECT_NE(text.find("a tile line\n"), std::string::npos);
  EXPECT_EQ(text.find("before the log"), std::string::npos);
  EXPECT_EQ(text.find("after the log"), std::string::npos);
  view.OnDebugLog();  // on again: a second file
  EXPECT_EQ(messages->Texts().back(), "Debugging has been switched on writing to file:\n\n" + dump + "/Log004.log");
  view.OnDebugLog();
  EXPECT_TRUE(std::filesystem::exists(dump + "/Log004.log"));
  std::ifstream kept(dump + "/Log001.log");
  std::string word;
  kept >> word;
  EXPECT_EQ(word, "kept");
  SetTraceLevel(3);
}

// Answers the popup menus as they come up, one a name in turn ("" closes the menu without
// a choice); each menu's place on the screen and its enabled items are kept.
struct MenuAnswers {
  struct Seen {
    QPoint at;
    std::vector<std::string> enabled;
  };
  std::deque<std::string> choices;
  std::vector<Seen> seen;
  QTimer timer;
  MenuAnswers() {
    timer.setInterval(0);
    QObject::connect(&timer, &QTimer::timeout, [this] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (!menu || !menu->isVisible()) return;
      Seen s{menu->pos(), {}};
      QAction* chosen = nullptr;
      const std::string want = choices.empty() ? std::string() : choices.front();
      if (!choices.empty()) choices.pop_front();
      for (QAction* a : menu->actions()) {
        if (a->isEnabled()) s.enabled.push_back(a->text().toStdString());
        if (!want.empty() && a->text().toStdString() == want) chosen = a;
      }
      seen.push_back(s);
      if (chosen) {
        menu->setActiveAction(chosen);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(menu, &enter);
      } else {
        menu->close();
      }
    });
    timer.start();
  }
};

// Digitising: three clicks in the shown window make a zone stored with four points (the
// last the first) at the photograph pixels the clicks fall on; fewer than three are refused;
// the zone shows red in the window, and Delete takes it away again.
TEST_F(MontageViewSample, ClickedPointsDigitiseAnExclusionZone) {
  ASSERT_TRUE(view.Create(nullptr, true));
  view.GetWidget()->resize(600 + 4, 400 + 4);
  QCoreApplication::processEvents();
  view.OnInitialUpdate();
  QCoreApplication::processEvents();
  auto* area = qobject_cast<QAbstractScrollArea*>(view.GetWidget());
  const plat::Size shown = view.GetDisplaySize();
  ASSERT_GT(shown.cx, 100);
  doc.GetRunData()->m_ExcZones.Clear();
  view.OnAddExclusionZones();
  ASSERT_EQ(messages->Texts().size(), 1u);
  EXPECT_EQ(messages->Texts()[0].rfind("You can now add exclusion zones.\n\n", 0), 0u);
  view.OnNewZone();
  const plat::Point clicks[] = {{100, 100}, {300, 120}, {200, 250}};
  // The photograph's pixel under a client point: the window shows the whole photograph
  // across the display width, rows from its bottom edge.
  auto pixel = [&](plat::Point c, double& x, double& y) {
    const double s = double(shown.cx) / W;
    x = std::trunc(c.x / s + 0.5);
    y = std::trunc((shown.cy - c.y) / s + 0.5);
  };
  view.OnLButtonDown(0, clicks[0]);
  view.OnLButtonDown(0, clicks[1]);
  view.OnCloseZone();
  EXPECT_EQ(messages->Texts().back(), "There must be at least 3 points in an exclusion zone");
  EXPECT_EQ(view.m_bZoneOpen, 1);
  view.OnLButtonDown(0, clicks[2]);
  // As after a rendering: every change of the zones renders the turbines again, so that
  // those a new zone hides go at once.
  view.m_Render.m_bReRender = false;
  {
    MenuAnswers menus;  // the digitising menu again, closed
    view.OnCloseZone();
    EXPECT_EQ(menus.seen.size(), 1u);
  }
  EXPECT_EQ(view.m_bZoneOpen, 0);
  EXPECT_TRUE(view.m_Render.m_bReRender);
  view.m_Render.m_bReRender = false;
  view.OnExitDigitise();
  EXPECT_TRUE(view.m_Render.m_bReRender);
  const CMapConList& zones = doc.GetRunData()->m_ExcZones;
  ASSERT_EQ(zones.GetCount(), 1);
  const CMapContour& z = *zones.GetContour(0);
  ASSERT_EQ(z.m_Eastings.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    double x = 0, y = 0;
    pixel(clicks[i % 3], x, y);
    EXPECT_NEAR(z.m_Eastings[i], x, 2) << i;
    EXPECT_NEAR(z.m_Northings[i], y, 2) << i;
  }
  EXPECT_EQ(doc.GetRunData()->NoOfExcZones, 1);
  EXPECT_GE(doc.modified, 1);
  // The zone's red line runs between the first two clicks.
  area->viewport()->repaint();
  const QImage shot = area->viewport()->grab().toImage();
  int red = 0;
  for (int t = 10; t <= 90; t += 10) {
    const int x = clicks[0].x + (clicks[1].x - clicks[0].x) * t / 100;
    const int y = clicks[0].y + (clicks[1].y - clicks[0].y) * t / 100;
    bool found = false;
    for (int dy = -2; dy <= 2 && !found; ++dy) {
      const QRgb p = shot.pixel(x, y + dy);
      found = qRed(p) > 200 && qGreen(p) < 60 && qBlue(p) < 60;
    }
    red += found;
  }
  EXPECT_GE(red, 8);
  view.m_Render.m_nSelectedZone = 0;
  view.m_Render.m_bReRender = false;
  view.OnDeleteZone();
  EXPECT_TRUE(view.m_Render.m_bReRender);
  EXPECT_EQ(zones.GetCount(), 0);
  EXPECT_EQ(doc.GetRunData()->NoOfExcZones, 0);
}

// Dragging with active scroll moves the picture by the mouse's movement, within the
// picture; without it a dragged thumb scrolls only where it is let go.
TEST_F(MontageViewSample, DraggingScrollsThePictureWithinItsSize) {
  ASSERT_TRUE(view.Create(nullptr, true));
  view.GetWidget()->resize(400, 300);
  QCoreApplication::processEvents();
  view.m_bPhotoResolution = 1;
  view.SetPhotoScrollSizes();
  QCoreApplication::processEvents();
  const plat::Rect client = view.GetClientRect();
  ASSERT_EQ(view.GetTotalSize().cx, W);
  view.ScrollToPosition({0, 0});
  view.m_bActiveScroll = 1;
  view.OnLButtonDown(0, {100, 100});
  view.OnMouseMove(plat::MK_LBUTTON, {60, 70});
  EXPECT_EQ(view.DeviceScrollOffset().x, 40);
  EXPECT_EQ(view.DeviceScrollOffset().y, 30);
  view.OnMouseMove(plat::MK_LBUTTON, {-5000, -5000});
  EXPECT_EQ(view.DeviceScrollOffset().x, W - client.Width());
  EXPECT_EQ(view.DeviceScrollOffset().y, H - client.Height());
  view.OnMouseMove(plat::MK_LBUTTON, {9000, 9000});
  EXPECT_EQ(view.DeviceScrollOffset().x, 0);
  EXPECT_EQ(view.DeviceScrollOffset().y, 0);
  view.OnLButtonUp(0, {9000, 9000});
  EXPECT_EQ(view.m_bDragging, 0);
  view.OnMouseMove(0, {0, 0});  // no longer dragging
  EXPECT_EQ(view.DeviceScrollOffset().x, 0);

  view.m_bActiveScroll = 0;
  view.OnHScroll(plat::SB_THUMBTRACK, 50);
  view.OnVScroll(plat::SB_THUMBTRACK, 20);
  EXPECT_EQ(view.DeviceScrollOffset().x, 0);
  EXPECT_EQ(view.DeviceScrollOffset().y, 0);
  view.OnHScroll(plat::SB_THUMBPOSITION, 50);
  view.OnVScroll(plat::SB_THUMBPOSITION, 20);
  EXPECT_EQ(view.DeviceScrollOffset().x, 50);
  EXPECT_EQ(view.DeviceScrollOffset().y, 20);
  view.m_bActiveScroll = 1;
  view.OnHScroll(plat::SB_THUMBTRACK, 70);
  EXPECT_EQ(view.DeviceScrollOffset().x, 70);
  view.m_bPhotoResolution = 0;
}

// ---------------------------------------------------------------- zoom, label box, vertices

namespace {

// The client position of a photograph pixel (x from the left, y down from the top) in the
// view as it is scrolled, from the display size and the scroll offset alone.
QPointF ClientOfPhotoPixel(const CQvMontageView& view, double x, double y, int W, int H) {
  const plat::Size size = view.GetDisplaySize();
  const plat::Point at = view.DeviceScrollOffset();
  return {x * size.cx / W - at.x, y * size.cy / H - at.y};
}

}  // namespace

// With the zoom cursor a click zooms in one level with the clicked photograph pixel in the
// client's middle, again at the middle a level further, a right click one level out; the
// zoom cursor's command leaves the zoom. The zoom window's centre gives the direction and
// pitch of the clicked point at any pitch.
TEST_F(MontageViewSample, ZoomingAtAClickKeepsItsPhotographPixelInTheMiddle) {
  ASSERT_TRUE(view.Create(nullptr, true));
  view.GetWidget()->resize(600 + 4, 400 + 4);
  QCoreApplication::processEvents();
  // The photograph alone under the zoom.
  view.ViewWireFrame = 0;
  view.m_bShowTurbines = 0;
  view.ShowMarker = view.ShowIdent = 0;
  for (float pitch : {0.0f, 10.0f}) {
    SCOPED_TRACE(pitch);
    doc.GetWireData()->GetCurrentViewpoint()->ViewPitch = pitch;
    view.OnInitialUpdate();
    QCoreApplication::processEvents();
    ASSERT_EQ(view.m_nZoomLevel, 1);
    view.OnViewZoomCursor();
    ASSERT_EQ(view.m_bZoomCursor, 1);
    // The window's centre: the zoom window's centre is the viewpoint's own direction.
    plat::Point centre{(view.m_nWinLeft + view.m_nWinWidth / 2) / std::max(view.m_nDivisor, 1),
                       (view.m_nWinTop + view.m_nWinBottom) / 2 / std::max(view.m_nDivisor, 1)};
    {
      QImage scratch(1, 1, QImage::Format_RGB32);
      QPainter painter(&scratch);
      plat::DC dc(&painter);
      view.OnPrepareDC(&dc);
      dc.LPtoDP(&centre, 1);
    }
    view.OnLButtonDown(0, centre);
    EXPECT_NEAR(view.m_ZoomWindow.direction, view.ViewDirection, 0.05);
    EXPECT_NEAR(view.m_ZoomWindow.pitch, pitch, 0.03);
    EXPECT_FLOAT_EQ(view.m_ZoomWindow.factor, 0.5f);
    view.OnViewZoomCursor();  // off, and back to level 1
    EXPECT_EQ(view.m_nZoomLevel, 1);
    EXPECT_EQ(view.DeviceScrollOffset().x, 0);
    view.OnViewZoomCursor();
    QCoreApplication::processEvents();
    const plat::Size shown = view.GetDisplaySize();
    const plat::Point click{shown.cx * 3 / 8, shown.cy * 5 / 8};
    const double px = click.x * double(W) / shown.cx, py = click.y * double(H) / shown.cy;
    doc.formEnabled = -1;
    view.OnLButtonDown(0, click);
    ASSERT_EQ(view.m_nZoomLevel, 2);
    EXPECT_EQ(doc.formEnabled, 0) << "the viewpoint form is taken while zoomed";
    QCoreApplication::processEvents();
    const plat::Rect client = view.GetClientRect();
    const QPointF middle((client.Width() + 1) / 2, (client.Height() + 1) / 2);
    EXPECT_EQ(view.GetDisplaySize().cx, 2 * shown.cx);
    QPointF at = ClientOfPhotoPixel(view, px, py, W, H);
    EXPECT_NEAR(at.x(), middle.x(), 1.0);
    EXPECT_NEAR(at.y(), middle.y(), 1.0);
    view.OnLButtonDown(0, {int(middle.x()), int(middle.y())});
    ASSERT_EQ(view.m_nZoomLevel, 3);
    at = ClientOfPhotoPixel(view, px, py, W, H);
    EXPECT_NEAR(at.x(), middle.x(), 1.5);
    EXPECT_NEAR(at.y(), middle.y(), 1.5);
    // The picture drawn is the photograph at three times the display's scale there.
    auto* area = qobject_cast<QAbstractScrollArea*>(view.GetWidget());
    area->viewport()->repaint();
    const QImage shot = area->viewport()->grab().toImage();
    ASSERT_FALSE(shot.isNull());
    double diff = 0;
    int n = 0;
    for (int dy = -60; dy <= 60; dy += 6)
      for (int dx = -90; dx <= 90; dx += 6) {
        const QPointF c = middle + QPointF(dx, dy);
        const double sx = px + dx * double(W) / (3 * shown.cx), sy = py + dy * double(H) / (3 * shown.cy);
        const QRgb p = shot.pixel(int(c.x()), int(c.y()));
        const uint8_t* q = photo->GetImageRow(int(sy)) + 3 * int(sx);
        diff += std::abs(qRed(p) - q[2]) + std::abs(qGreen(p) - q[1]) + std::abs(qBlue(p) - q[0]);
        ++n;
      }
    EXPECT_LT(diff / (3 * n), 12) << "mean difference from the photograph";
    // The sky's edge where the photograph has it, three times as far from the middle.
    const double scale = 3.0 * shown.cx / W;
    auto ground = [](int r, int g, int b) { return g > b + 10 && g > r; };
    int edges = 0;
    for (int cx = 20; cx < client.Width() - 20; cx += 40) {
      const int sx = int(px + (cx - middle.x()) / scale);
      if (sx < 0 || sx >= W) continue;
      int row = -1;
      for (int r = 0; r < H && row < 0; ++r) {
        const uint8_t* q = photo->GetImageRow(r) + 3 * sx;
        if (ground(q[2], q[1], q[0])) row = r;
      }
      const double expected = middle.y() + (row - py) * scale;
      if (row <= 0 || expected < 2 || expected > client.Height() - 3) continue;
      int seen = -1;
      for (int y = 0; y < shot.height() && seen < 0; ++y) {
        const QRgb p = shot.pixel(cx, y);
        if (ground(qRed(p), qGreen(p), qBlue(p))) seen = y;
      }
      EXPECT_NEAR(seen, expected, 3.5) << "column " << cx;
      ++edges;
    }
    if (pitch == 0.0f) EXPECT_GE(edges, 5);
    view.OnRButtonDown(0, {int(middle.x()), int(middle.y())});
    ASSERT_EQ(view.m_nZoomLevel, 2);
    at = ClientOfPhotoPixel(view, px, py, W, H);
    EXPECT_NEAR(at.x(), middle.x(), 1.5);
    EXPECT_NEAR(at.y(), middle.y(), 1.5);
    view.OnViewZoomCursor();
    EXPECT_EQ(view.m_bZoomCursor, 0);
    EXPECT_EQ(view.m_nZoomLevel, 1);
    EXPECT_EQ(view.DeviceScrollOffset().y, 0);
    EXPECT_EQ(doc.formEnabled, 1);
  }
  EXPECT_TRUE(messages->Texts().empty());
  // Without the photograph shown the zoom cursor cannot go on.
  view.m_bShowPhoto = 0;
  view.OnViewZoomCursor();
  EXPECT_EQ(view.m_bZoomCursor, 0);
  view.m_bShowPhoto = 1;
}

// Zoomed, the picture keeps the display it had at zoom level 1: a resized window shows
// the same zoomed photograph (the same screen picture, each client pixel on its
// photograph pixel); back at level 1 the display follows the new window.
TEST_F(MontageViewSample, ResizingTheZoomedWindowKeepsTheZoomedPicture) {
  ASSERT_TRUE(view.Create(nullptr, true));
  auto* area = qobject_cast<QAbstractScrollArea*>(view.GetWidget());
  view.GetWidget()->resize(600 + 4, 400 + 4);
  QCoreApplication::processEvents();
  view.OnInitialUpdate();
  QCoreApplication::processEvents();
  area->viewport()->repaint();
  const plat::Size shown = view.GetDisplaySize();
  view.OnViewZoomCursor();
  view.OnLButtonDown(0, {shown.cx / 2, shown.cy / 2});
  ASSERT_EQ(view.m_nZoomLevel, 2);
  QCoreApplication::processEvents();
  area->viewport()->repaint();
  const CDIBImage* screen = view.m_pScreenPhoto.get();
  ASSERT_NE(screen, nullptr);
  const int32_t screenWidth = view.m_nScreenPhotoWidth;
  const plat::Point probes[] = {{10, 10}, {200, 150}, {350, 300}};
  std::vector<std::pair<double, double>> before;
  for (plat::Point p : probes) {
    double x = 0, y = 0;
    view.LogicalToPhoto(view.ClientToLogical(p), x, y);
    before.emplace_back(x, y);
  }
  view.GetWidget()->resize(800 + 4, 500 + 4);
  QCoreApplication::processEvents();
  area->viewport()->repaint();
  EXPECT_EQ(view.GetDisplaySize().cx, 2 * shown.cx);
  EXPECT_EQ(view.GetDisplaySize().cy, 2 * shown.cy);
  EXPECT_EQ(view.GetTotalSize().cx, 2 * shown.cx);
  EXPECT_EQ(view.m_pScreenPhoto.get(), screen) << "the zoomed screen picture stays in use";
  EXPECT_EQ(view.m_nScreenPhotoWidth, screenWidth);
  for (size_t i = 0; i < std::size(probes); ++i) {
    double x = 0, y = 0;
    view.LogicalToPhoto(view.ClientToLogical(probes[i]), x, y);
    EXPECT_NEAR(x, before[i].first, 1) << i;
    EXPECT_NEAR(y, before[i].second, 1) << i;
  }
  view.OnViewZoomCursor();
  ASSERT_EQ(view.m_nZoomLevel, 1);
  QCoreApplication::processEvents();
  area->viewport()->repaint();
  EXPECT_EQ(view.GetDisplaySize().cx, view.GetClientRect().Width());
  EXPECT_GT(view.GetDisplaySize().cx, shown.cx);
  EXPECT_EQ(view.m_nDisplayWidth, view.GetDisplaySize().cx);
  EXPECT_TRUE(messages->Texts().empty());
}

// Photo Resolution shows the photograph at its own size from the origin, zoom and zoom
// cursor off; Refresh renders again and leaves the zoom.
TEST_F(MontageViewSample, PhotoResolutionAndRefreshLeaveTheZoom) {
  ASSERT_TRUE(view.Create(nullptr, true));
  view.GetWidget()->resize(500, 300);
  QCoreApplication::processEvents();
  view.OnInitialUpdate();
  view.OnViewZoomCursor();
  view.OnLButtonDown(0, {200, 100});
  ASSERT_EQ(view.m_nZoomLevel, 2);
  view.OnViewPhotoResolution();
  EXPECT_EQ(view.m_bPhotoResolution, 1);
  EXPECT_EQ(view.m_bZoomCursor, 0);
  EXPECT_EQ(view.m_nZoomLevel, 1);
  EXPECT_EQ(view.GetTotalSize().cx, W);
  EXPECT_EQ(view.GetTotalSize().cy, H);
  EXPECT_EQ(view.DeviceScrollOffset().x, 0);
  // Zoomed at the photograph's resolution, Refresh comes back to the photograph's own
  // size with the zoomed place kept in the middle.
  view.m_bZoomCursor = 1;
  view.OnLButtonDown(0, {250, 150});
  ASSERT_EQ(view.m_nZoomLevel, 2);
  EXPECT_EQ(view.GetTotalSize().cx, 2 * W);
  const plat::Point scrolled = view.DeviceScrollOffset();
  const double px = (scrolled.x + view.GetClientRect().Width() / 2) / 2.0;
  view.m_Render.m_bReRender = false;
  view.OnViewRefresh();
  EXPECT_TRUE(view.m_Render.m_bReRender);
  EXPECT_EQ(view.m_nZoomLevel, 1);
  EXPECT_EQ(view.GetTotalSize().cx, W);
  EXPECT_NEAR(view.DeviceScrollOffset().x + view.GetClientRect().Width() / 2, px, 2);
  view.OnViewPhotoResolution();
  EXPECT_EQ(view.m_bPhotoResolution, 0);
}

// The label box dragged by its middle: its new corner is stored in the run's label
// At the photograph's own size in a window wider than the zoomed part, the narrowed window
// still reaches both edges of the client: its clip limits lie outside them.
TEST_F(MontageViewSample, TheZoomedWindowReachesTheEdgesOfAClientWiderThanThePart) {
  ASSERT_TRUE(view.Create(nullptr, true));
  view.GetWidget()->resize(1700 + 4, 500 + 4);
  QCoreApplication::processEvents();
  view.OnInitialUpdate();
  view.OnViewPhotoResolution();
  const float included = view.ViewIncAngle;
  view.m_bZoomCursor = 1;
  view.OnLButtonDown(0, {W / 2, H / 2});
  ASSERT_EQ(view.m_nZoomLevel, 2);
  QCoreApplication::processEvents();
  qobject_cast<QAbstractScrollArea*>(view.GetWidget())->viewport()->repaint();
  ASSERT_TRUE(view.IsWindowNarrowed());
  EXPECT_GT(view.ViewIncAngle, included / 2);
  EXPECT_LE(view.ViewIncAngle, included);
  const plat::Rect client = view.GetClientRect();
  ASSERT_GT(client.Width(), 1600);
  const int32_t div = std::max(view.m_nDivisor, 1);
  const int32_t left = view.ClientToLogical({0, client.Height() / 2}).x * div;
  const int32_t right = view.ClientToLogical({client.Width(), client.Height() / 2}).x * div;
  EXPECT_LE(view.m_nLeftLimit, left);
  EXPECT_GE(view.m_nRightLimit, right);
  EXPECT_GT(right - left, view.m_nPhotoWinWidth / 2 + 1000) << "the client shows more than half the picture";
}

// position in photograph pixels, the run marked modified.
TEST_F(MontageViewSample, DraggingTheLabelBoxMovesTheRunsLabel) {
  ASSERT_TRUE(view.Create(nullptr, true));
  view.GetWidget()->resize(600 + 4, 400 + 4);
  QCoreApplication::processEvents();
  view.OnInitialUpdate();
  CQvMontageData& run = *doc.GetRunData();
  run.Left = 200, run.Top = 100;
  auto* area = qobject_cast<QAbstractScrollArea*>(view.GetWidget());
  area->viewport()->repaint();
  ASSERT_NE(view.m_Legend.GetBitmap(), nullptr);
  const plat::Rect box = view.m_Legend.m_rect;
  ASSERT_GT(box.Width(), 10);
  const plat::Size shown = view.GetDisplaySize();
  // The box's corner where the run puts it.
  EXPECT_NEAR(box.left, 200.0 * shown.cx / W, 2);
  EXPECT_NEAR(box.top, 100.0 * shown.cy / H, 2);
  const QPoint from((box.left + box.right) / 2, (box.top + box.bottom) / 2), by(-60, 40);
  QWidget* port = area->viewport();
  QueueLeftDrag(port, from, by);
  const int modified = doc.modified;
  view.OnLButtonDown(0, {from.x(), from.y()});
  EXPECT_NEAR(run.Left, 200 + by.x() * double(W) / shown.cx, 2);
  EXPECT_NEAR(run.Top, 100 + by.y() * double(H) / shown.cy, 2);
  EXPECT_GT(doc.modified, modified);
  area->viewport()->repaint();
  EXPECT_NEAR(view.m_Legend.m_rect.left, box.left + by.x(), 2);
  EXPECT_NEAR(view.m_Legend.m_rect.top, box.top + by.y(), 2);
}

// A click on a vertex selects its zone; with Shift the vertex goes where the button is let
// go, the closing point with the first; a click off every vertex clears the selection.
TEST_F(MontageViewSample, ShiftDraggingAVertexMovesItAndTheZonesClosingPoint) {
  ASSERT_TRUE(view.Create(nullptr, true));
  view.GetWidget()->resize(600 + 4, 400 + 4);
  QCoreApplication::processEvents();
  view.OnInitialUpdate();
  CQvMontageData& run = *doc.GetRunData();
  run.m_ExcZones.Clear();
  // Photograph pixels, y up from the bottom edge.
  const double pts[][2] = {{100, 100}, {300, 100}, {200, 300}, {100, 100}};
  auto zone = std::make_unique<CMapContour>(0.0, 4);
  zone->AllocatePoints();
  for (int i = 0; i < 4; ++i) zone->m_Eastings[i] = pts[i][0], zone->m_Northings[i] = pts[i][1];
  zone->CalcExtents();
  run.m_ExcZones.AddContour(std::move(zone));
  run.UpdateZoneExtents();
  view.m_bShowExclusionZones = 1;
  auto* area = qobject_cast<QAbstractScrollArea*>(view.GetWidget());
  area->viewport()->repaint();
  const plat::Size shown = view.GetDisplaySize();
  auto client = [&](double x, double y) {
    return plat::Point{int(std::lround(x * shown.cx / W)), int(std::lround((H - y) * shown.cy / H))};
  };
  const plat::Point second = client(300, 100);
  view.OnLButtonDown(0, {second.x + 1, second.y - 1});
  EXPECT_EQ(view.m_Render.m_nSelectedZone, 0);
  EXPECT_EQ(view.m_nSelectedVertex, 1);
  view.OnLButtonUp(0, client(300, 100));
  EXPECT_EQ(run.m_ExcZones.GetContour(0)->m_Eastings[1], 300);  // a plain click moves nothing
  const int modified = doc.modified;
  view.OnLButtonDown(plat::MK_SHIFT, client(100, 100));
  EXPECT_EQ(view.m_nSelectedVertex, 0);
  EXPECT_EQ(doc.formEnabled, 0) << "the viewpoint form is taken while a zone is selected";
  const plat::Point to{250, 200};
  view.OnLButtonUp(0, to);
  const CMapContour& z = *run.m_ExcZones.GetContour(0);
  const double ex = std::trunc(to.x * double(W) / shown.cx + 0.5), ey = std::trunc((shown.cy - to.y) * double(H) / shown.cy + 0.5);
  EXPECT_NEAR(z.m_Eastings[0], ex, 1);
  EXPECT_NEAR(z.m_Northings[0], ey, 1);
  EXPECT_EQ(z.m_Eastings[3], z.m_Eastings[0]);
  EXPECT_EQ(z.m_Northings[3], z.m_Northings[0]);
  EXPECT_EQ(z.m_Eastings[1], 300);
  EXPECT_GT(doc.modified, modified);
  EXPECT_EQ(z.m_dMinNorthing, std::min(100.0, z.m_Northings[0]));
  // Off every vertex: nothing selected, the zone commands' state follows.
  view.OnLButtonDown(0, {5, 5});
  EXPECT_EQ(view.m_Render.m_nSelectedZone, -1);
  EXPECT_EQ(view.m_nSelectedVertex, -1);
  EXPECT_EQ(doc.formEnabled, 1);
}

// The locators' labels take the identifier font at its height in tenths of a millimetre
// on the target: about three times as tall at 300 dpi as at 96.
TEST_F(MontageViewSample, LocatorLabelsTakeTheIdentifierFontAtItsSizeOnTheTarget) {
  Grab();
  CQvMontageData& run = *doc.GetRunData();
  const CHorizonModel::Turbine& t = view.m_Turbines[0];
  run.AddLocator(t.e - 150, t.n - 150);
  run.LabelHeight[0] = run.MarkerHeight[0] = 400;
  run.Label[0] = "L1 Mast";
  view.m_bShowLocatorLabels = 1;
  view.Marker = 0xFFFFFF;  // the marker line out of the way
  view.m_Display.IdentFont.lfHeight = -40;
  int heights[2] = {};
  const int dpis[2] = {96, 300};
  for (int i = 0; i < 2; ++i) {
    QImage img(W, H, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
      QPainter painter(&img);
      plat::DC dc(&painter, dpis[i], dpis[i]);
      view.SetAngleWindow(dc, W, H);
      view.DrawLocators(dc);
    }
    // The text's ink above the cross.
    int y = 0;
    view.ProjectPoint(t.n - 150, view.GetTerrainHeightAtPoint(t.e - 150, t.n - 150), t.e - 150, y);
    const double crossRow = H / 2.0 - (y - (view.m_nWinTop + view.m_nWinBottom) / 2.0) * W / view.m_nWinWidth;
    const QRect text = Ink(img, QRect(0, 0, W, int(crossRow) - 15));
    ASSERT_FALSE(text.isEmpty()) << dpis[i];
    heights[i] = text.height();
  }
  // 4 mm of text: a cap height of about 0.7 of 15 pixels on the screen.
  EXPECT_GE(heights[0], 8);
  EXPECT_LE(heights[0], 16);
  EXPECT_NEAR(double(heights[1]) / heights[0], 300.0 / 96, 0.5);
}

// Ctrl+H switches the anti-aliased drawing on and off, saying which.
TEST_F(MontageViewSample, SmoothTextIsToggledWithItsMessage) {
  view.OnToggleSmoothText();
  EXPECT_EQ(view.m_bSmoothText, 1);
  view.OnToggleSmoothText();
  EXPECT_EQ(view.m_bSmoothText, 0);
  EXPECT_EQ(messages->Texts(),
            (std::vector<std::string>{"Using Gdiplus for graphics.", "Not using Gdiplus for graphics."}));
}

// File > Print Preview shows the one page File > Print would print.
TEST_F(MontageViewPrint, PrintPreviewShowsTheOnePage) {
  int pages = -1;
  QTimer::singleShot(0, [&pages] {
    auto* preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(preview, nullptr);
    QCoreApplication::processEvents();
    if (auto* widget = preview->findChild<QPrintPreviewWidget*>()) {
      widget->updatePreview();
      pages = widget->pageCount();
    }
    preview->reject();
  });
  ASSERT_TRUE(view.Create(nullptr, false));
  view.OnFilePrintPreview();
  EXPECT_EQ(pages, 1);
  EXPECT_EQ(sheet.m_strRunName, "SMP01");
  EXPECT_TRUE(messages->Texts().empty()) << ::testing::PrintToString(messages->Texts());
}

// Digitising through the menu: a right click opens it, New starts a zone, clicks add its
// points; Close and save stores the zone and shows the menu again where it was opened, with
// New and Exit to choose from; Exit ends digitising.
TEST_F(MontageViewSample, CloseAndSaveShowsTheDigitisingMenuAgain) {
  ASSERT_TRUE(view.Create(nullptr, true));
  view.GetWidget()->resize(600 + 4, 400 + 4);
  QCoreApplication::processEvents();
  view.OnInitialUpdate();
  QCoreApplication::processEvents();
  doc.GetRunData()->m_ExcZones.Clear();
  view.OnAddExclusionZones();
  MenuAnswers menus;
  menus.choices = {"New exclusion zone", "Close and save exclusion zone (form polygon)",
                   "Exit  (end adding exclusion zones)"};
  view.OnRButtonDown(0, {250, 200});
  EXPECT_EQ(view.m_bZoneOpen, 1);
  for (plat::Point p : {plat::Point{100, 100}, {300, 120}, {200, 250}}) view.OnLButtonDown(0, p);
  view.OnRButtonDown(0, {320, 180});
  ASSERT_EQ(menus.seen.size(), 3u);
  // The menu after Close and save stands where the one that closed the zone opened.
  EXPECT_EQ(menus.seen[2].at, menus.seen[1].at);
  EXPECT_NE(menus.seen[1].at, menus.seen[0].at);
  const std::vector<std::string> between = {"New exclusion zone", "Exit  (end adding exclusion zones)",
                                            "Zoom in", "Zoom out"};
  EXPECT_EQ(menus.seen[2].enabled, between);
  EXPECT_EQ(menus.seen[1].enabled, (std::vector<std::string>{"Close and save exclusion zone (form polygon)",
                                                             "Zoom in", "Zoom out"}));
  EXPECT_EQ(doc.GetRunData()->m_ExcZones.GetCount(), 1);
  EXPECT_EQ(doc.GetRunData()->m_ExcZones.GetContour(0)->m_Eastings.size(), 4u);
  EXPECT_EQ(view.m_bAddingZone, 0);
  EXPECT_EQ(view.m_bZoneOpen, 0);
}

// A right click with only a zone selected shows the digitising menu with its three zone
// commands greyed; its Zoom in zooms at the place the menu was opened.
TEST_F(MontageViewSample, TheDigitisingMenuGreysTheZoneCommandsAndZoomsWhereItOpened) {
  ASSERT_TRUE(view.Create(nullptr, true));
  view.GetWidget()->resize(600 + 4, 400 + 4);
  QCoreApplication::processEvents();
  view.OnInitialUpdate();
  QCoreApplication::processEvents();
  view.m_Render.m_nSelectedZone = 0;
  std::vector<std::pair<std::string, bool>> items;
  QTimer::singleShot(0, [&items] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QAction* zoomIn = nullptr;
    for (QAction* a : menu->actions()) {
      items.emplace_back(a->text().toStdString(), a->isEnabled());
      if (a->text() == "Zoom in") zoomIn = a;
    }
    ASSERT_NE(zoomIn, nullptr);
    menu->setActiveAction(zoomIn);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(menu, &enter);
  });
  const plat::Point at{200, 150};
  const plat::Size shown = view.GetDisplaySize();
  view.OnRButtonDown(0, at);
  const std::vector<std::pair<std::string, bool>> want = {
      {"New exclusion zone", false}, {"Close and save exclusion zone (form polygon)", false},
      {"Exit  (end adding exclusion zones)", false}, {"Zoom in", true}, {"Zoom out", true}};
  EXPECT_EQ(items, want);
  ASSERT_EQ(view.m_nZoomLevel, 2);
  const plat::Rect client = view.GetClientRect();
  const QPointF p = ClientOfPhotoPixel(view, at.x * double(W) / shown.cx, at.y * double(H) / shown.cy, W, H);
  EXPECT_NEAR(p.x(), (client.Width() + 1) / 2, 1.5);
  EXPECT_NEAR(p.y(), (client.Height() + 1) / 2, 1.5);
  view.m_Render.m_nSelectedZone = -1;
}

// ---------------------------------------------------------------- image and vector exports

namespace {

// The output dialogs answered with fixed values; the run files of a batch opened anew.
struct ScriptedOutputDialogs : IQvMontageViewDialogs {
  bool HasDialog(Dialog) const override { return true; }
  CMontageImageExport image;
  CMontageWireExport wire;
  CMontageBatchExport batch;
  CMontageVectorOutput vector;
  CMontageImageExport imageSeen;
  bool ExportImage(CMontageImageExport& e) override {
    imageSeen = e;
    e = image;
    return true;
  }
  bool ExportWire(CMontageWireExport& e) override { return e = wire, true; }
  bool ExportBatch(CMontageBatchExport& e) override { return e = batch, true; }
  bool VectorOutput(CMontageVectorOutput& v) override {
    const int32_t kind = v.kind;
    v = vector;
    v.kind = kind;
    return true;
  }
};

struct ReadImage {
  int width = 0, height = 0;
  double transform[6] = {};
  bool georeferenced = false;
  std::vector<uint8_t> rgb;  // R, G, B a pixel
  const uint8_t* At(int x, int y) const { return &rgb[(size_t(y) * width + x) * 3]; }
};

ReadImage ReadWithGdal(const std::string& path) {
  GDALAllRegister();
  ReadImage r;
  GDALDatasetH ds = GDALOpen(path.c_str(), GA_ReadOnly);
  if (!ds) return r;
  r.width = GDALGetRasterXSize(ds), r.height = GDALGetRasterYSize(ds);
  r.georeferenced = GDALGetGeoTransform(ds, r.transform) == CE_None;
  const int bands = GDALGetRasterCount(ds);
  const size_t n = size_t(r.width) * r.height;
  r.rgb.assign(3 * n, 0);
  std::vector<uint8_t> plane(n);
  GDALColorTableH table = bands == 1 ? GDALGetRasterColorTable(GDALGetRasterBand(ds, 1)) : nullptr;
  for (int b = 0; b < std::min(bands, 3); ++b) {
    if (GDALRasterIO(GDALGetRasterBand(ds, b + 1), GF_Read, 0, 0, r.width, r.height, plane.data(),
                     r.width, r.height, GDT_Byte, 0, 0) != CE_None)
      break;
    for (size_t i = 0; i < n; ++i) {
      if (table) {
        const GDALColorEntry* e = GDALGetColorEntry(table, plane[i]);
        r.rgb[3 * i] = uint8_t(e->c1), r.rgb[3 * i + 1] = uint8_t(e->c2), r.rgb[3 * i + 2] = uint8_t(e->c3);
      } else {
        r.rgb[3 * i + b] = plane[i];
        if (bands == 1) r.rgb[3 * i + 1] = r.rgb[3 * i + 2] = plane[i];
      }
    }
  }
  GDALClose(ds);
  return r;
}

std::vector<std::string> FolderNames(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

// Render mode 0 as PNG: the photograph held whole and the same photograph tiled give one
// picture, with the world file of photograph pixels; the turbines are in, the wireframe
// is not, and elsewhere the picture is the photograph. On one core it is the same file.
TEST_F(MontageViewSample, TheWholeAndTheTiledPhotographExportAlike) {
  view.m_bRenderTurbines = 1;
  view.m_bShowTurbines = 0;
  view.OnUpdate(nullptr, 0, nullptr);
  view.m_nPHMRend = 0;
  const std::string whole = dir / "whole.png", tiled = dir / "tiled.png", one = dir / "one.png";
  ASSERT_TRUE(view.ExportMemoryPhoto(whole));
  EXPECT_TRUE(messages->Texts().empty()) << messages->Texts()[0];
  // The switches are back.
  EXPECT_EQ(view.m_bRenderTurbines, 1);
  EXPECT_EQ(view.m_bShowTurbines, 0);
  EXPECT_EQ(view.m_bExporting, 0);
  std::filesystem::copy_file(whole, testing::TempDir() + "qvmontageview_export.png",
                             std::filesystem::copy_options::overwrite_existing);
  const ReadImage w = ReadWithGdal(whole);
  ASSERT_EQ(w.width, W);
  ASSERT_EQ(w.height, H);
  ASSERT_TRUE(w.georeferenced);
  const double pixels[6] = {0, 1, 0, double(H), 0, -1};
  for (int i = 0; i < 6; ++i) EXPECT_DOUBLE_EQ(w.transform[i], pixels[i]) << i;
  // Turbines where the renderer put them, the photograph everywhere else.
  const auto& boxes = view.m_Render.m_Rendered;
  EXPECT_EQ(boxes.size(), 6u);
  int64_t changed = 0, outside = 0;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const uint8_t* p = w.At(x, y);
      const uint8_t* q = photo->GetImageRow(y) + 3 * x;
      const int d = std::max({std::abs(p[0] - q[2]), std::abs(p[1] - q[1]), std::abs(p[2] - q[0])});
      changed += d > 0;
      outside += d > 0 && (y > H * 3 / 4);  // the ground in front: no turbine there
    }
  EXPECT_GT(changed, 500);
  EXPECT_EQ(outside, 0);

  doc.GetRunData()->UseTiledPhoto = 1;
  ASSERT_TRUE(view.OpenPhotograph(doc.GetRunData()->PhotoFile));
  ASSERT_TRUE(view.m_pPhoto->IsArchiveOpen());
  view.m_bRenderTurbines = 1;
  view.m_bShowTurbines = 0;
  ASSERT_TRUE(view.ExportTiledPhoto(tiled));
  view.m_nExportThreads = 1;
  ASSERT_TRUE(view.ExportTiledPhoto(one));
  EXPECT_TRUE(messages->Texts().empty()) << messages->Texts()[0];
  EXPECT_EQ(qvtest::ReadAll(tiled), qvtest::ReadAll(one));
  const ReadImage t = ReadWithGdal(tiled);
  ASSERT_EQ(t.width, W);
  ASSERT_EQ(t.height, H);
  for (int i = 0; i < 6; ++i) EXPECT_DOUBLE_EQ(t.transform[i], pixels[i]) << i;
  int64_t differ = 0;
  for (size_t i = 0; i < t.rgb.size(); ++i) differ += t.rgb[i] != w.rgb[i];
  EXPECT_EQ(differ, 0);
  // Only the pictures and their world files are left.
  EXPECT_EQ(qvtest::ReadAll(dir / "whole.wld"), qvtest::ReadAll(dir / "tiled.wld"));
  for (const std::string& name : FolderNames(dir.Path()))
    EXPECT_TRUE(name.find("24.") == std::string::npos) << name;
}

namespace {

// The sample's viewpoint set without a run: the wireframe view alone.
class NoRunDocument : public SampleDocument {
 public:
  using SampleDocument::SampleDocument;
  CQvMontageData* GetRunData() const override { return nullptr; }
  CQvWireData* GetWireData() const override { return SampleDocument::GetWireData(); }
};

// The view of the document alone, shown at 600 by 400.
void ShowWireView(CQvMontageView& view, NoRunDocument& doc) {
  view.m_pMontageDocument = &doc;
  ASSERT_TRUE(view.Create(nullptr, true));
  view.GetWidget()->resize(600 + 4, 400 + 4);
  QCoreApplication::processEvents();
  view.OnInitialUpdate();
}

}  // namespace

// Without a run file the wireframe goes out at 100 pixels a centimetre, 25 by 25 cm: an
// image of 2500 by 2500 pixels in which each turbine stands where the viewpoint's
// direction and included angle put it.
TEST_F(MontageViewSample, TheWireframeExportPutsTheTurbinesWhereTheViewpointSees) {
  qvtest::TempDir own;
  NoRunDocument alone(own.Path());
  ASSERT_TRUE(alone.ok);
  CQvMontageView wireView;
  wireView.m_pMontageDocument = &alone;
  wireView.OnInitialUpdate();
  ASSERT_EQ(wireView.m_bHasRunData, 0);
  wireView.ViewWireFrame = 0;
  wireView.ShowMarker = wireView.ShowIdent = 0;
  wireView.m_bShowTitle = 0, wireView.m_bShowLegend = 0;
  // A turbine colour off the 8-bit picture's default colour cube.
  const uint32_t orange = 0x2878C8;
  wireView.TurbinePen = orange;
  for (CQvWireData::Farm& f : alone.GetWireData()->m_Farms) f.ColourTurbine = orange;
  ScriptedOutputDialogs dialogs;
  dialogs.wire.file = own / "wire.png";
  dialogs.wire.resolution = 100, dialogs.wire.width = 25, dialogs.wire.height = 25;
  wireView.m_pDialogs = &dialogs;
  // As the fixture's own document, setting up a copy of the sample says what it lacks.
  messages->Clear();
  messages->QueueAnswer(plat::IdNo);  // no separate label image
  wireView.OnFileExportBatch();
  const ReadImage r = ReadWithGdal(own / "wire.png");
  ASSERT_EQ(r.width, 2500);
  ASSERT_EQ(r.height, 2500);
  std::filesystem::copy_file(own / "wire.png", testing::TempDir() + "qvmontageview_wire.png",
                             std::filesystem::copy_options::overwrite_existing);
  const CViewPoint& v = *alone.GetWireData()->GetCurrentViewpoint();
  const std::vector<CHorizonModel::Turbine>& turbines = wireView.m_Turbines;
  ASSERT_EQ(turbines.size(), 6u);
  const double perDegree = 2500.0 / v.ViewIncAngle;
  int towers = 0;
  for (size_t k = 0; k < turbines.size(); ++k) {
    const CHorizonModel::Turbine& t = turbines[k];
    double bearing = std::atan2(t.e - v.ViewEasting, t.n - v.ViewNorthing) * 180 / M_PI;
    if (bearing < 0) bearing += 360;
    const double column = 1250 + (bearing - v.ViewDirection) * perDegree;
    const double d = std::hypot(t.e - v.ViewEasting, t.n - v.ViewNorthing);
    const double hub = t.ground + t.hub;
    const double slope = (hub - wireView.m_dEyeHeight) / d * 180 / M_PI;
    const double row = 1250 - (slope - v.ViewPitch) * perDegree;
    auto ink = [&r](int x, int y) {
      const uint8_t* p = r.At(x, y);
      return p[0] + p[1] + p[2] < 600;
    };
    // The blades meet at the hub.
    bool atHub = false;
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) atHub |= ink(int(std::lround(column)) + dx, int(std::lround(row)) + dy);
    EXPECT_TRUE(atHub) << k;
    // Below the lowest blade tip only the tower is drawn, on the turbine's column.
    const double radius = t.diameter / 2.0 / d * 180 / M_PI * perDegree;
    double sum = 0;
    int n = 0;
    for (int y = int(row + radius) + 2; y < int(row + radius) + 12; ++y)
      for (int x = int(column) - 5; x <= int(column) + 5; ++x)
        if (ink(x, y)) sum += x, ++n;
    if (n > 0) EXPECT_NEAR(sum / n, column, 1.0) << k;
    towers += n > 0;
  }
  EXPECT_GE(towers, 3);
  // An 8-bit picture with its palette, in which the turbines keep their colour exactly.
  {
    GDALDatasetH ds = GDALOpen((own / "wire.png").c_str(), GA_ReadOnly);
    ASSERT_NE(ds, nullptr);
    EXPECT_EQ(GDALGetRasterCount(ds), 1);
    EXPECT_NE(GDALGetRasterColorTable(GDALGetRasterBand(ds, 1)), nullptr);
    GDALClose(ds);
  }
  int64_t exact = 0;
  for (size_t i = 0; i + 2 < r.rgb.size(); i += 3)
    exact += r.rgb[i] == 0xC8 && r.rgb[i + 1] == 0x78 && r.rgb[i + 2] == 0x28;
  EXPECT_GT(exact, 100);
  // Only the label question: one viewpoint needs no question about all of them.
  ASSERT_EQ(messages->Texts().size(), 1u);
  EXPECT_EQ(messages->Texts()[0].rfind("Do you want the label box exported as a separate image?", 0), 0u);
}

// Between runs the label box holds the viewpoint's title at the viewpoint's title position
// (ten-thousandths of the view, from the left and the bottom: the bottom right by
// default); dragged, the viewpoint keeps the new place and the next drawing puts it there.
TEST_F(MontageViewSample, BetweenRunsTheLabelBoxStandsAtTheViewpointsTitlePosition) {
  qvtest::TempDir own;
  NoRunDocument alone(own.Path());
  ASSERT_TRUE(alone.ok);
  CQvMontageView wireView;
  ShowWireView(wireView, alone);
  ASSERT_EQ(wireView.m_bHasRunData, 0);
  wireView.m_bShowLegend = 0;
  CViewPoint& v = *alone.GetWireData()->GetCurrentViewpoint();
  ASSERT_EQ(v.TitleLeft, 10000);
  ASSERT_EQ(v.TitleTop, 0);
  auto* area = qobject_cast<QAbstractScrollArea*>(wireView.GetWidget());
  QWidget* port = area->viewport();
  port->repaint();
  ASSERT_NE(wireView.m_Legend.GetBitmap(), nullptr);
  EXPECT_EQ(wireView.m_Legend.m_strTitle, v.Title);
  // The view window's edges on the client, the box inside them by a pixel.
  const CQVLegend& legend = wireView.m_Legend;
  plat::Rect bounds{legend.m_nBoundLeft, legend.m_nBoundTop, legend.m_nBoundRight, legend.m_nBoundBottom};
  {
    QImage scratch(1, 1, QImage::Format_RGB32);
    QPainter painter(&scratch);
    plat::DC dc(&painter);
    wireView.OnPrepareDC(&dc, nullptr);
    dc.LPtoDP(bounds);
  }
  ASSERT_GT(bounds.Width(), 300);
  const plat::Rect box = legend.m_rect;
  ASSERT_GT(box.Width(), 20);
  EXPECT_NEAR(box.right, bounds.right, 2);
  EXPECT_NEAR(box.bottom, bounds.bottom, 2);
  // Dragged up and to the left by its middle.
  const QPoint from((box.left + box.right) / 2, (box.top + box.bottom) / 2), by(-250, -120);
  QueueLeftDrag(port, from, by);
  const int modified = alone.modified;
  wireView.OnLButtonDown(0, {from.x(), from.y()});
  EXPECT_GT(alone.modified, modified);
  // The corner's share of the view's width from the left and of its height from the
  // bottom, in ten-thousandths.
  const double left = box.left + by.x(), top = box.top + by.y();
  EXPECT_NEAR(v.TitleLeft, (left - bounds.left) * 10000.0 / bounds.Width(), 40);
  EXPECT_NEAR(v.TitleTop, (bounds.bottom - top) * 10000.0 / std::abs(bounds.Height()), 40);
  // A later drawing, from the viewpoint's values alone, puts it there.
  wireView.m_Legend.m_rect = {};
  port->repaint();
  EXPECT_NEAR(wireView.m_Legend.m_rect.left, left, 2);
  EXPECT_NEAR(wireView.m_Legend.m_rect.top, top, 2);
  // Without the title the box has nothing to show.
  wireView.m_bShowTitle = 0;
  port->repaint();
  EXPECT_EQ(wireView.m_Legend.GetBitmap(), nullptr);
}

// Between runs the label box stands at the viewpoint's title position in the whole
// picture's window: zoomed it stays on its photograph pixels, and what a drag would store
// is still the viewpoint's position.
TEST_F(MontageViewSample, BetweenRunsTheZoomedLabelBoxStaysOnItsPhotographPixels) {
  qvtest::TempDir own;
  NoRunDocument alone(own.Path());
  ASSERT_TRUE(alone.ok);
  CQvMontageView wireView;
  ShowWireView(wireView, alone);
  wireView.m_bShowLegend = 0;
  CViewPoint& v = *alone.GetWireData()->GetCurrentViewpoint();
  v.TitleLeft = 3000, v.TitleTop = 6000;
  ASSERT_TRUE(wireView.OpenPhotograph(doc.GetRunData()->PhotoFile));
  wireView.OnUpdate(nullptr, 1, nullptr);
  QCoreApplication::processEvents();
  auto* area = qobject_cast<QAbstractScrollArea*>(wireView.GetWidget());
  QWidget* port = area->viewport();
  port->repaint();
  const CQVLegend& legend = wireView.m_Legend;
  ASSERT_NE(legend.GetBitmap(), nullptr);
  double x1 = 0, y1 = 0;
  wireView.LogicalToPhoto({legend.m_nPosX, legend.m_nPosY}, x1, y1);
  wireView.OnViewZoomCursor();
  wireView.OnLButtonDown(0, {420, 120});
  ASSERT_EQ(wireView.m_nZoomLevel, 2);
  ASSERT_TRUE(wireView.IsWindowNarrowed());
  QCoreApplication::processEvents();
  port->repaint();
  double x2 = 0, y2 = 0;
  wireView.LogicalToPhoto({legend.m_nPosX, legend.m_nPosY}, x2, y2);
  EXPECT_NEAR(x2, x1, 1);
  EXPECT_NEAR(y2, y1, 1);
  int32_t left = 0, top = 0;
  legend.GetRelativePosition(&left, &top);
  EXPECT_NEAR(left, 3000, 2);
  EXPECT_NEAR(top, 6000, 2);
}

namespace {

// The sample view as a plot: photograph mode, no wireframe, markers or label, the
// turbines as solid fills and the export frame.
void PlotSetUp(CQvMontageView& view) {
  view.m_bRenderTurbines = 0;
  view.m_bShowTurbines = 1;
  view.ViewWireFrame = 0;
  view.ShowMarker = view.ShowIdent = 0;
  view.m_bShowLocators = 0;
  view.m_bFitToPage = 1;
  view.m_nPhotoBorderMask = view.m_nWireBorderMask = 2;
  view.m_Display.DeviceTurbineFill = 1;
  view.OnUpdate(nullptr, 0, nullptr);
}

// The frame's place on an A4 landscape page with 2 cm margins, the photograph of w x h
// fitted and centred: left, top, width and height in twips from the top-left corner.
struct Frame {
  double left, top, width, height;
};
Frame FittedFrame(int w, int h) {
  const double paperW = std::floor(29.7 * 1440 / 2.54 + 0.5), paperH = std::floor(21.0 * 1440 / 2.54 + 0.5);
  const double margin = std::floor(2.0 * 1440 / 2.54 + 0.5);
  const double across = paperW - 2 * margin, down = paperH - 2 * margin;
  const double t = std::min(across / w, down / h);
  return {margin + (across - w * t) / 2, margin + (down - h * t) / 2, w * t, h * t};
}

}  // namespace

// File > Export Vector File > SVG of the sample view: a well-formed file that rsvg-convert
// draws with the frame where the margins put it and each turbine's fill in the column of
// its bearing; the plain HP-GL plot read by hp2xx has the frame's size.
TEST_F(MontageViewSample, TheVectorFilesHoldTheFrameAndTheTurbinesWhereThePagePutsThem) {
  PlotSetUp(view);
  ScriptedOutputDialogs dialogs;
  view.m_pDialogs = &dialogs;
  dialogs.vector.path = dir / "view.svg";
  dialogs.vector.orientation = 2;
  dialogs.vector.solidFill = 1;
  // The labels take the identifier font's weight, slant and pitch.
  view.m_Display.IdentFont.lfWeight = 300, view.m_Display.IdentFont.lfItalic = 1;
  view.m_Display.IdentFont.lfPitchAndFamily = plat::FIXED_PITCH;
  // The thinnest turbine outline, so that the fill shows inside the farthest tower.
  dialogs.vector.turbineLW = 1;
  view.OnVectorExport(3);
  EXPECT_TRUE(messages->Texts().empty()) << messages->Texts()[0];
  EXPECT_FALSE(view.m_DeviceSVG.IsOpen());
  const std::string svg = qvtest::ReadAll(dir / "view.svg");
  EXPECT_NE(svg.find("font-family:monospace; font-size:"), std::string::npos);
  EXPECT_NE(svg.find("font-style:italic; font-weight:300;"), std::string::npos);
  std::filesystem::copy_file(dir / "view.svg", testing::TempDir() + "qvmontageview_plot.svg",
                             std::filesystem::copy_options::overwrite_existing);
  ASSERT_EQ(pmtest::Run("xmllint --noout --nonet " + (dir / "view.svg")), 0);
  ASSERT_EQ(pmtest::Run("rsvg-convert -d 144 -p 144 -b white -f png -o " + (dir / "svg.png") + " " +
                        (dir / "view.svg")),
            0);
  const ReadImage p = ReadWithGdal(dir / "svg.png");
  ASSERT_NEAR(p.width, 1684, 1);
  auto dark = [&p](int x, int y) {
    if (x < 0 || y < 0 || x >= p.width || y >= p.height) return false;
    const uint8_t* c = p.At(x, y);
    return c[0] + c[1] + c[2] < 600;
  };
  const Frame f = FittedFrame(W, H);
  const double left = f.left / 10, top = f.top / 10, right = (f.left + f.width) / 10, bottom = (f.top + f.height) / 10;
  // The frame's four sides, each within 2 pixels, along their middle half.
  auto nearDark = [&](double x, double y) {
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx)
        if (dark(int(std::lround(x)) + dx, int(std::lround(y)) + dy)) return true;
    return false;
  };
  for (double s = 0.25; s <= 0.75; s += 0.125) {
    const double x = left + (right - left) * s, y = top + (bottom - top) * s;
    EXPECT_TRUE(nearDark(x, top)) << s;
    EXPECT_TRUE(nearDark(x, bottom)) << s;
    EXPECT_TRUE(nearDark(left, y)) << s;
    EXPECT_TRUE(nearDark(right, y)) << s;
  }
  EXPECT_FALSE(nearDark(left - 8, (top + bottom) / 2));
  // Each turbine's solid black fill in the column of its bearing, mapped onto the frame.
  auto black = [&p](int x, int y) {
    const uint8_t* c = p.At(std::clamp(x, 0, p.width - 1), std::clamp(y, 0, p.height - 1));
    return c[0] + c[1] + c[2] < 100;
  };
  const double scale = (right - left) / W;
  int blackAway = 0;
  for (const CHorizonModel::Turbine& t : view.m_Turbines) {
    const double x = left + Column(t.e, t.n) * scale;
    int hits = 0;
    for (int y = int(top) + 60; y < int(bottom) - 3; ++y)
      for (int dx = -2; dx <= 2; ++dx) hits += black(int(std::lround(x)) + dx, y);
    EXPECT_GT(hits, 3) << t.ident;
  }
  for (int y = int(top) + 60; y < int(bottom) - 3; ++y) blackAway += black(int(left) + 40, y);
  EXPECT_EQ(blackAway, 0);

  // Plain HP-GL through hp2xx at 100 dots an inch: the frame's width and height.
  dialogs.vector.path = dir / "view.plt";
  dialogs.vector.format = 1;
  view.OnVectorExport(2);
  EXPECT_TRUE(messages->Texts().empty()) << messages->Texts()[0];
  ASSERT_EQ(pmtest::Run("hp2xx -q -m png -t -d 100 -f " + (dir / "plt.png") + " " + (dir / "view.plt")), 0);
  const ReadImage h = ReadWithGdal(dir / "plt.png");
  ASSERT_GT(h.width, 0);
  int x0 = h.width, x1 = -1, y0 = h.height, y1 = -1;
  for (int y = 0; y < h.height; ++y)
    for (int x = 0; x < h.width; ++x) {
      const uint8_t* c = h.At(x, y);
      if (c[0] + c[1] + c[2] < 600) x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
  EXPECT_NEAR(x1 - x0, f.width / 1440 * 100, 2);
  EXPECT_NEAR(y1 - y0, f.height / 1440 * 100, 2);
}

// A zoom narrows the window onto the zoomed part (the zoom window's direction and pitch,
// half the included angle at level 2) and magnifies the picture: the turbines rendered at
// the zoomed display's size stand on their photograph pixels, as do those drawn in the
// client; a printed page and a plot hold the whole picture, as they do at level 1.
TEST_F(MontageViewPrint, AZoomNarrowsTheWindowAndLeavesTheRenderedTurbinesPageAndPlot) {
  ASSERT_TRUE(view.Create(nullptr, true));
  view.GetWidget()->resize(600 + 4, 400 + 4);
  QCoreApplication::processEvents();
  view.OnInitialUpdate();
  QCoreApplication::processEvents();
  auto* area = qobject_cast<QAbstractScrollArea*>(view.GetWidget());
  area->viewport()->repaint();
  sheet.m_pageGen.m_nFitToPage = 1;
  const QImage page = PrintPage(100);
  ScriptedOutputDialogs dialogs;
  view.m_pDialogs = &dialogs;
  dialogs.vector.orientation = 2;
  dialogs.vector.solidFill = 1;
  auto plot = [&](const std::string& name) {
    dialogs.vector.path = dir / name;
    view.m_bShowTurbines = 1;
    view.OnVectorExport(3);
    view.m_bShowTurbines = 0;
    return qvtest::ReadAll(dir / name);
  };
  const std::string svg = plot("whole.svg");
  ASSERT_GT(svg.size(), 1000u);
  const float included = view.ViewIncAngle, direction = view.ViewDirection;

  view.OnViewZoomCursor();
  view.OnLButtonDown(0, {430, 130});
  ASSERT_EQ(view.m_nZoomLevel, 2);
  EXPECT_TRUE(view.IsWindowNarrowed());
  EXPECT_FLOAT_EQ(view.ViewIncAngle, included / 2);
  EXPECT_FLOAT_EQ(view.ViewDirection, view.m_ZoomWindow.direction);
  EXPECT_FLOAT_EQ(view.ViewPitch, view.m_ZoomWindow.pitch);
  EXPECT_GT(view.ViewDirection, direction + 2);
  EXPECT_FLOAT_EQ(view.PictureIncAngle(), included);
  QCoreApplication::processEvents();
  area->viewport()->repaint();
  EXPECT_EQ(view.m_nWinWidth, static_cast<int32_t>(included / 2 * 500 + 0.5)) << "the screen's window";
  // The rendered picture: each hub covered and each tower centred where the photograph
  // has them.
  const CDIBImage* rendered = view.m_pRenderedDIB.get();
  ASSERT_NE(rendered, nullptr);
  EXPECT_FALSE(view.m_Render.m_bReRender);
  const double sx = double(rendered->GetWidth()) / W, sy = double(rendered->GetHeight()) / H;
  ASSERT_NEAR(sx, 2.0 * view.m_nDisplayWidth / W, 0.01);
  auto covered = [&](int x, int y) {
    const uint8_t* p = rendered->GetImageRow(y) + 3 * x;
    const uint8_t* q = photo->GetImageRow(std::min(int(y / sy), H - 1)) + 3 * std::min(int(x / sx), W - 1);
    return std::max({std::abs(p[0] - q[0]), std::abs(p[1] - q[1]), std::abs(p[2] - q[2])}) > 30;
  };
  for (const CHorizonModel::Turbine& t : view.m_Turbines) {
    SCOPED_TRACE(t.ident);
    const double c = Column(t.e, t.n) * sx, hub = Row(t.e, t.n, t.ground + t.hub) * sy;
    const int hx = int(std::lround(c)), hy = int(std::lround(hub));
    int hit = 0;
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) hit += covered(hx + dx, hy + dy);
    EXPECT_GT(hit, 0);
    const double low = std::max(t.ground, t.screen), tip = t.ground + t.hub - t.diameter / 2;
    if (tip - low < 8) continue;
    const int y = int(std::lround((Row(t.e, t.n, tip) + Row(t.e, t.n, low)) / 2 * sy));
    // The covered run through the hub's column (a turbine behind may stand close by).
    int x0 = hx;
    for (int dx : {0, -1, 1, -2, 2})
      if (covered(hx + dx, y)) {
        x0 = hx + dx;
        break;
      }
    ASSERT_TRUE(covered(x0, y)) << "row " << y;
    int first = x0, last = x0;
    while (first > 0 && covered(first - 1, y)) --first;
    while (last + 1 < rendered->GetWidth() && covered(last + 1, y)) ++last;
    EXPECT_NEAR((first + last) / 2.0 + 0.5, c, 1.5);
  }
  // Each turbine in the client where its photograph pixel is shown.
  const QImage shot = area->viewport()->grab().toImage();
  const plat::Rect client = view.GetClientRect();
  int shown = 0;
  for (const CHorizonModel::Turbine& t : view.m_Turbines) {
    const double c = Column(t.e, t.n), r = Row(t.e, t.n, t.ground + t.hub);
    const QPointF at = ClientOfPhotoPixel(view, c, r, W, H);
    if (at.x() < 3 || at.y() < 3 || at.x() > client.Width() - 4 || at.y() > client.Height() - 4) continue;
    ++shown;
    int hit = 0;
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        const QRgb p = shot.pixel(int(std::lround(at.x())) + dx, int(std::lround(at.y())) + dy);
        const uint8_t* q = photo->GetImageRow(int(r)) + 3 * int(c);
        hit += std::max({std::abs(qRed(p) - q[2]), std::abs(qGreen(p) - q[1]), std::abs(qBlue(p) - q[0])}) > 30;
      }
    EXPECT_GT(hit, 0) << t.ident;
  }
  EXPECT_GE(shown, 2);
  // The page and the plot of the whole picture; the screen's window narrowed again after.
  const QImage zoomedPage = PrintPage(100);
  ASSERT_EQ(zoomedPage.size(), page.size());
  int differ = 0;
  for (int y = 0; y < page.height(); ++y)
    for (int x = 0; x < page.width(); ++x) differ += zoomedPage.pixel(x, y) != page.pixel(x, y);
  EXPECT_EQ(differ, 0) << "the zoomed page is not the whole picture's";
  EXPECT_TRUE(plot("zoomed.svg") == svg) << "the zoomed plot is not the whole picture's";
  area->viewport()->repaint();
  EXPECT_TRUE(view.IsWindowNarrowed());
  EXPECT_FLOAT_EQ(view.ViewIncAngle, included / 2);
  EXPECT_TRUE(messages->Texts().empty()) << messages->Texts()[0];
  view.OnViewZoomCursor();
  EXPECT_FALSE(view.IsWindowNarrowed());
  EXPECT_FLOAT_EQ(view.ViewIncAngle, included);
}

// Straight to the printer: the PCL plot goes to the print command byte for byte and its
// temporary file is gone; a failing command is said, and leaves no file either.
TEST_F(MontageViewSample, ADirectPlotGoesToThePrinterAndLeavesNoFile) {
  PlotSetUp(view);
  const std::string work = dir / "work";
  std::filesystem::create_directories(work);
  const std::string was = plat::CurrentFolder();
  plat::SetCurrentFolder(work);
  ScriptedOutputDialogs dialogs;
  view.m_pDialogs = &dialogs;
  dialogs.vector.path = dir / "file.plt";
  dialogs.vector.format = 0;
  view.OnVectorExport(2);
  const std::string file = qvtest::ReadAll(dir / "file.plt");
  ASSERT_GT(file.size(), 1000u);
  const std::string lp = dir.Write("bin/lp", "#!/bin/sh\nfor a; do last=$a; done\ncat \"$last\" > '" +
                                                 (dir / "received") + "'\n");
  chmod(lp.c_str(), 0755);
  view.m_RawPrinter.m_strProgram = lp;
  view.m_RawPrinter.m_ChoosePrinter = [](std::string& p, int32_t& n) { return p = "Plotter", n = 1, true; };
  dialogs.vector.directPrint = 1;
  dialogs.vector.path.clear();
  view.OnVectorExport(2);
  EXPECT_TRUE(messages->Texts().empty()) << messages->Texts()[0];
  EXPECT_EQ(qvtest::ReadAll(dir / "received"), file);
  EXPECT_TRUE(FolderNames(work).empty());
  // The command fails: said, and the plot's file still goes.
  const std::string failing = dir.Write("bin/lpfail", "#!/bin/sh\nexit 1\n");
  chmod(failing.c_str(), 0755);
  view.m_RawPrinter.m_strProgram = failing;
  view.OnVectorExport(2);
  EXPECT_EQ(messages->Texts().size(), 1u);
  EXPECT_TRUE(FolderNames(work).empty());
  // SVG is never sent to the printer: the file is written.
  dialogs.vector.path = dir / "direct.svg";
  messages->Clear();
  view.OnVectorExport(3);
  EXPECT_TRUE(plat::PathExists(dir / "direct.svg"));
  EXPECT_TRUE(FolderNames(work).empty());
  plat::SetCurrentFolder(was);
}

namespace {

// The sample's document that opens run files as File > Open does.
class BatchDocument : public SampleDocument {
 public:
  using SampleDocument::SampleDocument;
  bool OpenRunFile(const std::string& path) override {
    auto run = std::make_unique<CQvMontageData>(GetProject());
    if (!run->OnOpenDocument(path)) return false;
    opened.push_back(plat::FileNamePart(path));
    run_ = std::move(run);
    return true;
  }
  CQvMontageData* GetRunData() const override { return run_ ? run_.get() : SampleDocument::GetRunData(); }
  CQvWireData* GetWireData() const override { return &GetRunData()->GetWireData(); }
  std::vector<std::string> opened;

 private:
  std::unique_ptr<CQvMontageData> run_;
};

}  // namespace

// A batch of two run files, "%R.png" beside each run with the label apart: each run's
// picture and its label image, the label not on the picture, and the first run open again.
TEST_F(MontageViewSample, ABatchExportWritesEachRunsPictureAndLabelBesideIt) {
  qvtest::TempDir own;
  BatchDocument batchDoc(own.Path());
  ASSERT_TRUE(batchDoc.ok);
  const std::string folder = own / "Photomontage";
  std::filesystem::copy_file(folder + "/SMP01.QVV", folder + "/SMP02.QVV");
  messages->Clear();
  CQvMontageView v;
  v.m_pMontageDocument = &batchDoc;
  v.OnInitialUpdate();
  ASSERT_TRUE(v.OpenPhotograph(batchDoc.GetRunData()->PhotoFile));
  v.m_bRenderTurbines = 1;
  v.m_bShowTurbines = 0;
  ScriptedOutputDialogs dialogs;
  dialogs.batch.files = {folder + "/SMP01.QVV", folder + "/SMP02.QVV"};
  dialogs.batch.pattern = "%R.png";
  dialogs.batch.exportLabel = 1;
  dialogs.batch.width = 30;
  v.m_pDialogs = &dialogs;
  messages->QueueAnswer(plat::IdYes);  // a group at once
  v.OnFileExportBatch();
  ASSERT_EQ(messages->Texts().size(), 1u);
  EXPECT_EQ(messages->Texts()[0], "Do you want to export a group of photomontages at once?\n\n");
  EXPECT_EQ(batchDoc.opened, (std::vector<std::string>{"SMP01.QVV", "SMP02.QVV", "SMP01.QVV"}));
  // The height keeps the photograph's shape.
  EXPECT_DOUBLE_EQ(v.m_dPHMVSize, 30.0 / (double(W) / H));
  for (const char* run : {"SMP01", "SMP02"}) {
    const ReadImage picture = ReadWithGdal(folder + "/" + run + ".png");
    ASSERT_EQ(picture.width, W) << run;
    ASSERT_EQ(picture.height, H) << run;
    EXPECT_TRUE(picture.georeferenced);
    const ReadImage label = ReadWithGdal(folder + "/" + run + "Leg.png");
    EXPECT_GT(label.width, 20) << run;
    EXPECT_LT(label.width, W / 2) << run;
    EXPECT_GT(label.height, 5) << run;
    // The top-right corner, where the label box stands on screen, is the photograph's.
    int differ = 0;
    for (int y = 0; y < 30; ++y)
      for (int x = W - 250; x < W; ++x) {
        const uint8_t* p = picture.At(x, y);
        const uint8_t* q = photo->GetImageRow(y) + 3 * x;
        differ += std::max({std::abs(p[0] - q[2]), std::abs(p[1] - q[1]), std::abs(p[2] - q[0])}) > 0;
      }
    EXPECT_EQ(differ, 0) << run;
  }
  // A rendered export with specify geometry on is refused before anything is asked.
  v.UseSpecGeom = 1;
  v.m_bRenderTurbines = 1;
  messages->Clear();
  v.OnFileExportBatch();
  ASSERT_EQ(messages->Texts().size(), 1u);
  EXPECT_EQ(messages->Texts()[0], "Please switch off the Specify Geometry check box before exporting.");
}

// File > Export Image for the open run alone: the dialog shows the photograph's pixels and
// the view's sizes; the picture and its label image go where it says.
TEST_F(MontageViewSample, TheSingleExportTakesTheDialogsFileAndLabel) {
  view.m_bRenderTurbines = 1;
  view.m_bShowTurbines = 0;
  ScriptedOutputDialogs dialogs;
  dialogs.image.file = dir / "single.png";
  dialogs.image.width = 40, dialogs.image.height = 40 / 1.5;
  dialogs.image.exportLabel = 1;
  view.m_pDialogs = &dialogs;
  messages->QueueAnswer(plat::IdNo);  // not a group
  view.OnFileExportBatch();
  EXPECT_EQ(dialogs.imageSeen.pixelWidth, W);
  EXPECT_EQ(dialogs.imageSeen.pixelHeight, H);
  EXPECT_EQ(messages->Texts().size(), 1u);
  EXPECT_EQ(ReadWithGdal(dir / "single.png").width, W);
  EXPECT_GT(ReadWithGdal(dir / "singleLeg.png").width, 20);
  EXPECT_EQ(view.m_strExportFolder, dir.Path());
  EXPECT_DOUBLE_EQ(view.m_dBMPRes, 100.0);  // put back after the export's W / 40 cm
  EXPECT_EQ(view.m_bBusy, 0);
}

namespace {

// The modal dialog the next call shows, filled as a user fills it and closed with OK.
template <class Dlg>
void FillNextDialog(const std::vector<std::pair<int, std::string>>& values, std::vector<int> ticks,
                    std::map<int, std::string>* shown = nullptr) {
  QTimer::singleShot(0, [values, ticks, shown] {
    QWidget* w = QApplication::activeModalWidget();
    ASSERT_NE(w, nullptr);
    auto* d = dynamic_cast<Dlg*>(plat::DialogOfWindow(w));
    ASSERT_NE(d, nullptr);
    if (shown)
      for (auto& [id, text] : *shown) text = d->GetDlgItemText(id);
    for (const auto& [id, text] : values) EXPECT_TRUE(plat::TypeIntoControl(d->GetDlgItem(id), text)) << id;
    for (int id : ticks) d->GetDlgButton(id)->click();
    d->OnOK();
  });
}

}  // namespace

// The program's own dialogs behind the view: the SVG plot typed into the vector dialog is
// the plot of the same values given directly, and the photomontage export dialog's file
// and label give the picture at the pixel size it showed and its legend beside it.
TEST_F(MontageViewSample, TheOutputDialogsHandTheirValuesToTheExports) {
  PlotSetUp(view);
  ScriptedOutputDialogs scripted;
  scripted.vector.path = dir / "scripted.svg";
  scripted.vector.orientation = 2;
  view.m_pDialogs = &scripted;
  view.OnVectorExport(3);
  CQvMontageViewDialogs real;
  view.m_pDialogs = &real;
  view.m_strVectorFile.clear();
  FillNextDialog<CQVHPGLOutputDlg>({{CQVHPGLOutputDlg::idPath, dir / "typed.svg"}}, {CQVHPGLOutputDlg::idLandscape});
  view.OnVectorExport(3);
  EXPECT_TRUE(messages->Texts().empty()) << messages->Texts()[0];
  const std::string typed = qvtest::ReadAll(dir / "typed.svg");
  EXPECT_GT(typed.size(), 1000u);
  EXPECT_EQ(typed, qvtest::ReadAll(dir / "scripted.svg"));
  EXPECT_EQ(view.m_strVectorFile, dir / "typed.svg");

  view.m_bRenderTurbines = 1;
  view.m_bShowTurbines = 0;
  std::map<int, std::string> shown{{CQVExportQvMontageDlg::idPixelWidth, ""},
                                   {CQVExportQvMontageDlg::idPixelHeight, ""}};
  messages->QueueAnswer(plat::IdNo);  // not a group
  FillNextDialog<CQVExportQvMontageDlg>({{CQVExportQvMontageDlg::idFile, dir / "typed.png"}},
                                        {CQVExportQvMontageDlg::idExportLabel}, &shown);
  view.OnFileExportBatch();
  ASSERT_EQ(messages->Texts().size(), 1u);
  const ReadImage picture = ReadWithGdal(dir / "typed.png");
  EXPECT_EQ(std::to_string(picture.width), shown[CQVExportQvMontageDlg::idPixelWidth]);
  EXPECT_EQ(std::to_string(picture.height), shown[CQVExportQvMontageDlg::idPixelHeight]);
  EXPECT_TRUE(picture.georeferenced);
  EXPECT_GT(ReadWithGdal(dir / "typedLeg.png").width, 20);
}

// The batch and the wireframe exports behind the program's own dialogs: the run files added
// from a list file, the pattern, width and label typed into "Batch Export of Images" give
// each run's picture and label as the same values given directly do; the wireframe's size
// typed into its dialog gives the image of that many pixels, equal to the export of the
// same values given directly.
TEST_F(MontageViewSample, TheBatchAndWireframeDialogsHandTheirValuesToTheExports) {
  qvtest::TempDir own;
  BatchDocument batchDoc(own.Path());
  ASSERT_TRUE(batchDoc.ok);
  const std::string folder = own / "Photomontage";
  std::filesystem::copy_file(folder + "/SMP01.QVV", folder + "/SMP02.QVV");
  std::ofstream(own / "runs.txt", std::ios::binary)
      << folder << "/SMP01.QVV\r\n" << folder << "/SMP02.QVV\r\n";
  messages->Clear();
  CQvMontageView v;
  v.m_pMontageDocument = &batchDoc;
  v.OnInitialUpdate();
  ASSERT_TRUE(v.OpenPhotograph(batchDoc.GetRunData()->PhotoFile));
  v.m_bRenderTurbines = 1;
  v.m_bShowTurbines = 0;
  CQvMontageViewDialogs real;
  v.m_pDialogs = &real;
  plat::ScopedScriptedFileChoice choices;
  choices->QueueAnswer(own / "runs.txt");
  messages->QueueAnswer(plat::IdYes);  // a group at once
  QTimer::singleShot(0, [] {
    auto* d = dynamic_cast<CQVExportBatchDlg*>(plat::DialogOfWindow(QApplication::activeModalWidget()));
    ASSERT_NE(d, nullptr);
    d->GetDlgButton(CQVExportBatchDlg::idAddList)->click();
    EXPECT_EQ(d->GetList()->count(), 2);
    for (const auto& [id, text] : std::vector<std::pair<int, std::string>>{
             {CQVExportBatchDlg::idPattern, "%R_typed.png"}, {CQVExportBatchDlg::idWidth, "30"}})
      EXPECT_TRUE(plat::TypeIntoControl(d->GetDlgItem(id), text)) << id;
    if (!d->GetDlgButton(CQVExportBatchDlg::idExportLabel)->isChecked())
      d->GetDlgButton(CQVExportBatchDlg::idExportLabel)->click();
    d->OnOK();
  });
  v.OnFileExportBatch();
  EXPECT_EQ(messages->Texts(),
            (std::vector<std::string>{"Do you want to export a group of photomontages at once?\n\n"}));
  EXPECT_EQ(batchDoc.opened, (std::vector<std::string>{"SMP01.QVV", "SMP02.QVV", "SMP01.QVV"}));
  EXPECT_DOUBLE_EQ(v.m_dPHMVSize, 30.0 / (double(W) / H));
  // The same batch given directly: the same pictures and labels.
  ScriptedOutputDialogs scripted;
  scripted.batch.files = {folder + "/SMP01.QVV", folder + "/SMP02.QVV"};
  scripted.batch.pattern = "%R_given.png";
  scripted.batch.exportLabel = 1;
  scripted.batch.width = 30;
  v.m_pDialogs = &scripted;
  messages->QueueAnswer(plat::IdYes);
  v.OnFileExportBatch();
  for (const char* run : {"SMP01", "SMP02"})
    for (const char* part : {"", "Leg"}) {
      const std::string typed = qvtest::ReadAll(folder + "/" + run + "_typed" + part + ".png");
      EXPECT_GT(typed.size(), 100u) << run << part;
      EXPECT_TRUE(typed == qvtest::ReadAll(folder + "/" + run + "_given" + part + ".png")) << run << part;
    }

  // The wireframe export (no run file) with 60 pixels a centimetre over 20 cm typed in.
  NoRunDocument alone(own / "alone");
  ASSERT_TRUE(alone.ok);
  CQvMontageView wireView;
  wireView.m_pMontageDocument = &alone;
  wireView.OnInitialUpdate();
  wireView.m_pDialogs = &real;
  std::map<int, std::string> shown{{6352, ""}, {6353, ""}};
  messages->Clear();
  messages->QueueAnswer(plat::IdNo);  // no separate label image
  QTimer::singleShot(0, [&shown, file = own / "typed-wire.png"] {
    auto* d = dynamic_cast<CQVExportWireDlg*>(plat::DialogOfWindow(QApplication::activeModalWidget()));
    ASSERT_NE(d, nullptr);
    // No map scale here; the size typed apart, not kept to the window's shape.
    EXPECT_TRUE(d->GetDlgItem(6349)->isHidden());
    EXPECT_TRUE(plat::TypeIntoControl(d->GetDlgItem(6347), "0"));
    for (const auto& [id, text] : std::vector<std::pair<int, std::string>>{
             {6340, file}, {6342, "60"}, {6343, "20"}, {6344, "15"}})
      EXPECT_TRUE(plat::TypeIntoControl(d->GetDlgItem(id), text)) << id;
    for (auto& [id, text] : shown) text = d->GetDlgItemText(id);
    d->OnOK();
  });
  wireView.OnFileExportBatch();
  const ReadImage typed = ReadWithGdal(own / "typed-wire.png");
  EXPECT_EQ(typed.width, 1200);
  EXPECT_EQ(typed.height, 900);
  EXPECT_EQ(std::to_string(typed.width), shown[6352]);
  EXPECT_EQ(std::to_string(typed.height), shown[6353]);
  EXPECT_DOUBLE_EQ(wireView.m_dBMPRes, 60.0);
  ScriptedOutputDialogs given;
  given.wire.file = own / "given-wire.png";
  given.wire.resolution = 60, given.wire.width = 20, given.wire.height = 15;
  wireView.m_pDialogs = &given;
  messages->QueueAnswer(plat::IdNo);
  wireView.OnFileExportBatch();
  EXPECT_TRUE(qvtest::ReadAll(own / "typed-wire.png") == qvtest::ReadAll(own / "given-wire.png"));
}

// Options > Photograph Reprojection opens its dialog on the document's project.
TEST_F(MontageViewSample, ThePhotographReprojectionDialogWorksInTheDocumentsProject) {
  CQVProject* seen = nullptr;
  bool shown = false;
  QTimer::singleShot(0, [&] {
    auto* d = dynamic_cast<CReprojectionDlg*>(plat::DialogOfWindow(QApplication::activeModalWidget()));
    ASSERT_NE(d, nullptr);
    shown = true;
    seen = d->m_pProject;
    d->EndDialog(plat::IdCancel);
  });
  view.OnPhotoReprojection();
  EXPECT_TRUE(shown);
  ASSERT_NE(doc.GetProject(), nullptr);
  EXPECT_EQ(seen, doc.GetProject());
}

// All the viewpoints at once: each image and its label image numbered with the
// viewpoint's identifier, and the viewpoint current before the export current again.
TEST_F(MontageViewSample, AllViewpointsExportWithTheirIdentifiersInTheNames) {
  qvtest::TempDir own;
  NoRunDocument alone(own.Path());
  ASSERT_TRUE(alone.ok);
  CQvWireData& wire = *alone.GetWireData();
  const CViewPoint first = *wire.GetCurrentViewpoint();
  CViewPoint* second = wire.AddViewpoint();
  const int32_t ident = second->Ident;
  *second = first;
  second->Ident = 7;
  wire.SelectViewpoint(1);
  messages->Clear();
  CQvMontageView wireView;
  wireView.m_pMontageDocument = &alone;
  wireView.OnInitialUpdate();
  ScriptedOutputDialogs dialogs;
  dialogs.wire.file = own / "view.png";
  dialogs.wire.resolution = 10, dialogs.wire.width = 25, dialogs.wire.height = 20;
  wireView.m_pDialogs = &dialogs;
  messages->QueueAnswer(plat::IdYes);  // the label apart
  messages->QueueAnswer(plat::IdYes);  // every viewpoint
  wireView.OnFileExportBitmap();
  ASSERT_EQ(messages->Texts().size(), 2u) << ident;
  EXPECT_EQ(messages->Texts()[0],
            "Do you want the label box exported as a separate image?\n\nIf you do, it will not appear "
            "on the image and it will be saved as\n" + (own / "viewLeg.png") + "\n");
  char number[8];
  std::snprintf(number, sizeof number, "%03d", static_cast<int>(first.Ident));
  for (const std::string& n : {std::string(number), std::string("007")}) {
    const ReadImage r = ReadWithGdal(own / ("view" + n + ".png"));
    EXPECT_EQ(r.width, 250) << n;
    EXPECT_EQ(r.height, 200) << n;
    EXPECT_GT(ReadWithGdal(own / ("view" + n + "Leg.png")).width, 10) << n;
  }
  EXPECT_FALSE(plat::PathExists(own / "view.png"));
  EXPECT_EQ(wire.GetCurrentIndex(), 1);
  EXPECT_EQ(wireView.m_strLabelImageName, own / "viewLeg.png");
}

// A picture that cannot be written: into a folder that is not one, and over an existing
// file in a format the copy refuses. Each is said; no temporary or partial file is left,
// the old file keeps its bytes and the view's switches are back.
TEST_F(MontageViewSample, AFailedExportSaysSoAndLeavesTheOldFileAndTheSwitches) {
  view.m_bRenderTurbines = 0;
  view.m_bShowTurbines = 1;
  view.m_nPHMRend = 0;
  const std::string notFolder = dir.Write("exports/plain", "not a folder");
  EXPECT_FALSE(view.ExportMemoryPhoto(notFolder + "/view.png"));
  EXPECT_EQ(messages->Texts().size(), 1u);
  const std::string old = dir.Write("exports/view.jpeg", "the old picture");
  EXPECT_FALSE(view.ExportMemoryPhoto(old));
  EXPECT_EQ(messages->Texts().size(), 2u);
  EXPECT_EQ(qvtest::ReadAll(old), "the old picture");
  EXPECT_EQ(FolderNames(dir / "exports"), (std::vector<std::string>{"plain", "view.jpeg"}));
  EXPECT_EQ(view.m_bRenderTurbines, 0);
  EXPECT_EQ(view.m_bShowTurbines, 1);
  EXPECT_EQ(view.m_bExporting, 0);
  EXPECT_DOUBLE_EQ(view.m_dExportResolution, 0.0);
  // A tiled export without an archive says so.
  messages->Clear();
  EXPECT_FALSE(view.ExportTiledPhoto(dir / "exports/tiled.png"));
  ASSERT_EQ(messages->Texts().size(), 1u);
  EXPECT_EQ(messages->Texts()[0], "Error archive does not exist.");
}

// With the wire frame set to none, the label and locators off and no turbines, the window
// shows the bare photograph; each switch brings its layer back.
TEST_F(MontageViewSample, WireFrameNoneLabelAndLocatorsLeaveTheBarePhotograph) {
  CQvMontageData& run = *doc.GetRunData();
  const CHorizonModel::Turbine& t = view.m_Turbines[0];
  run.AddLocator(t.e - 150, t.n - 150);
  view.m_bShowTurbines = 0, view.m_bRenderTurbines = 0, view.m_bShowLegend = 0;
  for (CHorizonModel::Turbine& k : view.m_Turbines) k.marked = 0;
  run.ShowLegend = 0;
  view.ViewWireFrame = 1, view.ViewHorizon = 1, view.m_bRidgeLines = 1;
  auto changed = [&] {
    const QImage img = Grab();
    int n = 0;
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) n += Differs(img, x, y) > 40;
    return n;
  };
  const int modified = doc.modified;
  view.OnViewWireFrameNone();
  EXPECT_EQ(view.ViewWireFrame + view.ViewHorizon + view.m_bRidgeLines, 0);
  EXPECT_EQ(doc.modified, modified + 1);
  if (view.IsLabelShown()) view.OnViewLabel();
  EXPECT_EQ(run.ShowLabel, 0);
  EXPECT_EQ(view.m_bShowTitle, 0);
  if (view.m_bShowLocators) view.OnViewLocators();
  EXPECT_EQ(changed(), 0);
  view.OnViewLocators();
  EXPECT_GT(changed(), 10);
  view.OnViewLocators();
  view.OnViewLabel();
  EXPECT_EQ(run.ShowLabel, 1);
  EXPECT_GT(changed(), 10);
  view.OnViewLabel();
  view.OnViewWireFrame();
  EXPECT_GT(changed(), 100);
  EXPECT_EQ(doc.modified, modified + 2);  // label and locators are the view's own
}

// The transparent wire frame marks the run; Ctrl+J loads the terrain again by the other
// curvature method and says which one is now used; Ctrl+U and Active Scroll toggle.
TEST_F(MontageViewSample, TheWireFrameRenderAndCurvatureSwitchesToggle) {
  const int modified = doc.modified;
  view.OnViewTransparentWireFrame();
  EXPECT_EQ(view.m_bTransparentWire, 1);
  EXPECT_EQ(doc.modified, modified + 1);
  view.OnViewTransparentWireFrame();
  EXPECT_EQ(view.m_bTransparentWire, 0);
  view.OnAlternateRender();
  EXPECT_EQ(view.m_bAlternateRender, 1);
  view.OnAlternateRender();
  EXPECT_EQ(view.m_bAlternateRender, 0);
  view.OnOptionsActiveScroll();
  EXPECT_EQ(view.m_bActiveScroll, 1);
  EXPECT_EQ(doc.modified, modified + 2);

  ASSERT_EQ(view.m_bPre4021, 0);
  const auto heights = view.m_Heights;
  ASSERT_FALSE(heights.empty());
  view.OnOlderCurvature();
  EXPECT_EQ(view.m_bPre4021, 1);
  EXPECT_NE(view.m_Heights, heights);
  view.OnOlderCurvature();
  EXPECT_EQ(view.m_bPre4021, 0);
  EXPECT_EQ(view.m_Heights, heights);
  EXPECT_EQ(messages->Texts(), (std::vector<std::string>{"Pre 4.0.2.1 implementation of Earth's curvature will be used.",
                                                         "4.0.2.1 implementation of Earth's curvature will be used."}));
}

// Which of the display commands are enabled and checked in each state of the view.
TEST_F(MontageViewSample, DisplayCommandsAreEnabledAndCheckedByTheViewsState) {
  struct State {
    const char* name;
    int32_t run, photo, animating, adding, dragging;
  } states[] = {{"closed", 0, 0, 0, 0, 0},   {"run", 1, 1, 0, 0, 0},      {"no photo", 1, 0, 0, 0, 0},
                {"animating", 1, 1, 1, 0, 0}, {"adding", 1, 1, 0, 1, 0}, {"dragging", 1, 1, 0, 0, 1}};
  // Per command, enabled in the states above in order.
  const std::pair<int, std::vector<bool>> rules[] = {
      {32855, {1, 1, 1, 1, 1, 1}}, {32873, {0, 1, 1, 1, 1, 1}}, {32856, {0, 1, 1, 1, 1, 1}},
      {32805, {0, 1, 0, 1, 1, 1}}, {32843, {0, 1, 0, 0, 1, 1}}, {32773, {1, 1, 1, 1, 1, 1}},
      {32874, {1, 1, 1, 1, 1, 1}}, {32865, {1, 1, 1, 1, 1, 1}}, {32790, {0, 1, 1, 0, 0, 0}}};
  for (size_t s = 0; s < std::size(states); ++s) {
    const State& st = states[s];
    view.m_bHasRunData = st.run, view.m_bHasViewData = 0, view.m_bPhotoMode = st.photo;
    view.m_bAnimating = st.animating, view.m_bAddingZone = st.adding, view.m_bDragging = st.dragging;
    for (const auto& [id, enabled] : rules) {
      bool on = !enabled[s];
      int checked = 7;
      ASSERT_TRUE(view.GetCommandState(id, on, checked)) << id;
      EXPECT_EQ(on, enabled[s]) << id << " " << st.name;
    }
  }
  bool on = false;
  int checked = 0;
  EXPECT_FALSE(view.GetCommandState(32782, on, checked));  // not one of these
  // The checks follow the switches.
  view.m_bHasRunData = 1, view.m_bPhotoMode = 1, view.m_bAnimating = 0, view.m_bAddingZone = 0, view.m_bDragging = 0;
  struct Check {
    int id;
    std::function<void()> set;
    int expected;
  } checks[] = {{32855, [&] { view.ViewWireFrame = 0; }, 1},
                {32855, [&] { view.ViewWireFrame = 1; }, 0},
                {32873, [&] { view.m_bTransparentWire = 1; }, 1},
                {32856, [&] { doc.GetRunData()->ShowLabel = 0, view.m_bShowTitle = 1; }, 0},
                {32856, [&] { doc.GetRunData()->ShowLabel = 1; }, 1},
                {32805, [&] { view.m_bShowLocators = 0; }, 0},
                {32843, [&] { view.m_bActiveScroll = 1; }, 1},
                {32773, [] {}, -1},
                {32790, [] {}, -1}};
  for (const Check& c : checks) {
    c.set();
    ASSERT_TRUE(view.GetCommandState(c.id, on, checked));
    EXPECT_EQ(checked, c.expected) << c.id;
  }
}

// A locator's label stands on its marker line's upper end and reads upright, plain and in
// the smooth-text mode alike.
TEST_F(MontageViewSample, LocatorLabelsStandUprightOnTheirMarkerInBothModes) {
  Grab();
  CQvMontageData& run = *doc.GetRunData();
  const CHorizonModel::Turbine& t = view.m_Turbines[0];
  run.AddLocator(t.e - 150, t.n - 150);
  run.Label.resize(1), run.LabelHeight.resize(1), run.MarkerHeight.resize(1);
  run.Label[0] = "Lane", run.LabelHeight[0] = 60, run.MarkerHeight[0] = 0;
  view.m_bShowLocatorLabels = 1;
  view.SpecTextBackColour = 0;
  // The rows of the label's ink above the marker line's top, and the row where the
  // letters' stems rise highest at their left (the "L" is tall at its left, low at its
  // right: mirrored upside down its foot would be at the top).
  struct Seen {
    int markerTop = 1 << 20, inkTop = 1 << 20, inkBottom = -1, footRow = -1;
  };
  auto draw = [&](int32_t smooth) {
    view.m_bSmoothText = smooth;
    QImage img(W, H, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
      QPainter painter(&img);
      plat::DC dc(&painter, 96, 96);
      view.SetAngleWindow(dc, W, H);
      view.DrawLocators(dc);
    }
    Seen s;
    // Up the locator's column from the bottom: the cross, its marker line, then white.
    const int c = static_cast<int>(std::lround(Column(t.e - 150, t.n - 150)));
    int y = H - 1;
    while (y > 0 && (img.pixel(c, y) & 0xFFFFFF) == 0xFFFFFF) --y;
    while (y > 0 && (img.pixel(c, y - 1) & 0xFFFFFF) != 0xFFFFFF) --y;
    s.markerTop = y;
    int left = W;
    for (int y = 0; y < s.markerTop - 1; ++y)
      for (int x = 0; x < W; ++x)
        if (qGray(img.pixel(x, y)) < 128) {
          s.inkTop = std::min(s.inkTop, y), s.inkBottom = std::max(s.inkBottom, y);
          left = std::min(left, x);
        }
    // The "L": its foot is the longest dark run in the leftmost letter's columns.
    int best = 0;
    for (int y = s.inkTop; y <= s.inkBottom; ++y) {
      int run = 0;
      for (int x = left; x < left + 12 && x < W; ++x) run += qGray(img.pixel(x, y)) < 128;
      if (run > best) best = run, s.footRow = y;
    }
    return s;
  };
  const Seen plain = draw(0), smooth = draw(1);
  view.m_bSmoothText = 0;
  for (const Seen& s : {plain, smooth}) {
    ASSERT_GE(s.inkBottom, 0);
    EXPECT_LE(s.markerTop - s.inkBottom, 8);  // standing on the marker
    EXPECT_GT(s.footRow, (s.inkTop + s.inkBottom) / 2);  // the L's foot at the bottom
  }
  EXPECT_NEAR(smooth.inkTop, plain.inkTop, 4);
  EXPECT_NEAR(smooth.inkBottom, plain.inkBottom, 4);
}
