#include "mapview/exportbands.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "tests/mapview/ui/mapviewfixture.h"
#include "tests/support/qtapp.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTimer>

#include <fstream>

#include <gtest/gtest.h>

namespace {

using qvtest::Group;
using qvtest::Paint;
using qvtest::RegionView;
using qvtest::TileWidth;
using Source = qvtest::MapSource;

// Opens the view's background as the map's archive (tiled on the way, full colour).
void OpenArchive(RegionView& view, const std::string& tiff,
                 plat::ScopedScriptedMessages& messages) {
  view.m_bMapArchiveMode = 1;
  messages->QueueAnswer(plat::IdYes);
  messages->QueueAnswer(plat::IdNo);
  ASSERT_TRUE(view.OpenMapGroupImages({Group({tiff})}));
  messages->Clear();
}

// Fills the modal Export Map dialog with a file name and presses OK once it is open.
void AnswerExportDialog(const std::string& path) {
  QTimer::singleShot(0, [path] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    auto* name = dialog->findChild<QLineEdit*>("6320");
    ASSERT_NE(name, nullptr);
    name->setText(QString::fromStdString(path));
    dialog->accept();
  });
}

struct BandLimit {
  explicit BandLimit(int64_t kb) { CExportBands::SetBandLimitKB(kb); }
  ~BandLimit() { CExportBands::SetBandLimitKB(0); }
};

// The region: 100 x 80 m inside the map, at whole metres on the map's pixel edges.
constexpr int32_t kRW = 500020, kRS = 5999880, kRE = 500120, kRN = 5999960;

TEST(MapViewExport, BackgroundResolutionExportsTheMapsPixelsFromBitmapAndArchive) {
  Source src;
  TileWidth tiles(75);
  const QImage expected = src.Window(kRW, kRN, kRE, kRS);
  ASSERT_EQ(expected.size(), QSize(200, 160));
  for (int archive = 0; archive < 2; ++archive) {
    SCOPED_TRACE(archive ? "map archive" : "single bitmap");
    RegionView view(kRW, kRS, kRE, kRN);
    plat::ScopedScriptedMessages messages;
    if (archive)
      OpenArchive(view, src.tiff, messages);
    else
      ASSERT_TRUE(view.OpenBackgroundMap(src.tiff));
    Paint(view, 20000);  // a coarse screen paint first: the screen copies are made
    int32_t count = 0, rw = 0, rh = 0;
    std::vector<int32_t> widths, heights;
    view.GetBackgroundResolutions(count, widths, heights, rw, rh);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(widths[0], 200);
    EXPECT_EQ(heights[0], 160);
    EXPECT_EQ(rw, 100);
    EXPECT_EQ(rh, 80);

    const std::string out = src.dir / (archive ? "archive.tif" : "bitmap.tif");
    std::string path;
    bool reduce = true;
    messages->QueueAnswer(plat::IdNo);  // not reduced to 256 colours
    AnswerExportDialog(out);
    ASSERT_TRUE(view.AskExportMapSettings(path, reduce));
    EXPECT_EQ(path, out);
    EXPECT_FALSE(reduce);
    ASSERT_EQ(messages->Texts().size(), 1u);
    EXPECT_EQ(messages->Texts()[0], "Do you want the image reduced to 256 colour (8-bit)?");
    EXPECT_EQ(view.m_nOutputWidthPixels, 200);
    EXPECT_EQ(view.m_nOutputHeightPixels, 160);
    EXPECT_DOUBLE_EQ(view.m_dResolution, 25000.0 * 2.0 / 100.0);
    if (archive)
      view.ExportBitmapArchive(path, reduce);
    else
      view.ExportMapBitmap(path, reduce);
    EXPECT_EQ(qvtest::DifferentPixels(qvtest::ReadRGB(out), expected), 0);
    double w = 0, n = 0, e = 0, s = 0;
    ASSERT_TRUE(qvtest::GdalInfoCorners(out, &w, &n, &e, &s));
    EXPECT_NEAR(w, kRW, 1e-6);
    EXPECT_NEAR(n, kRN, 1e-6);
    EXPECT_NEAR(e, kRE, 1e-6);
    EXPECT_NEAR(s, kRS, 1e-6);
    // The view is back as it was.
    EXPECT_EQ(view.m_bExportMode, 0);
    EXPECT_EQ(view.m_nScale, 20000);
    EXPECT_EQ(view.m_nPixPerInch, 254);
    EXPECT_EQ(view.m_Region.GetXMin(), kRW);
    EXPECT_EQ(view.m_Region.GetYMax(), kRN);
    EXPECT_EQ(view.m_bRebuildScreenBitmap, 1);
    // No temporary file is left beside the output.
    for (const auto& entry : plat::ListFolder(src.dir.Path()))
      EXPECT_EQ(entry.name.find("24.bmp"), std::string::npos) << entry.name;
  }
}

TEST(MapViewExport, EveryFormatOpensInGdalWithTheRegionsCorners) {
  Source src;
  for (int archive = 0; archive < 2; ++archive) {
    RegionView view(kRW, kRS, kRE, kRN);
    plat::ScopedScriptedMessages messages;
    if (archive)
      OpenArchive(view, src.tiff, messages);
    else
      ASSERT_TRUE(view.OpenBackgroundMap(src.tiff));
    view.m_nExportScale = 5000;
    view.m_dResolution = 100.0;
    view.m_nOutputWidthPixels = 200;
    view.m_nOutputHeightPixels = 160;
    const QImage expected = src.Window(kRW, kRN, kRE, kRS);
    for (const char* ext : {"bmp", "gif", "jpg", "png", "tif"}) {
      SCOPED_TRACE(std::string(archive ? "archive " : "bitmap ") + ext);
      const std::string out = src.dir / (std::string(archive ? "a." : "b.") + ext);
      const bool reduce = std::string(ext) == "gif";
      if (archive)
        view.ExportBitmapArchive(out, reduce);
      else
        view.ExportMapBitmap(out, reduce);
      const QImage read = qvtest::ReadRGB(out);
      ASSERT_EQ(read.size(), QSize(200, 160));
      double w = 0, n = 0, e = 0, s = 0;
      ASSERT_TRUE(qvtest::GdalInfoCorners(out, &w, &n, &e, &s));
      EXPECT_NEAR(w, kRW, 1e-6);
      EXPECT_NEAR(n, kRN, 1e-6);
      EXPECT_NEAR(e, kRE, 1e-6);
      EXPECT_NEAR(s, kRS, 1e-6);
      if (!reduce && std::string(ext) != "jpg") {
        EXPECT_EQ(qvtest::DifferentPixels(read, expected), 0);
      }
    }
    EXPECT_TRUE(messages->Texts().empty()) << messages->Texts().front();
  }
}

TEST(MapViewExport, ReducedArchiveExportHasAPaletteAndNoTemporaryFiles) {
  Source src;
  RegionView view(kRW, kRS, kRE, kRN);
  plat::ScopedScriptedMessages messages;
  OpenArchive(view, src.tiff, messages);
  view.m_nExportScale = 5000;
  view.m_dResolution = 100.0;
  view.m_nOutputWidthPixels = 200;
  view.m_nOutputHeightPixels = 160;
  const std::string out = src.dir / "reduced.png";
  view.ExportBitmapArchive(out, true);
  GDALDatasetH ds = GDALOpen(out.c_str(), GA_ReadOnly);
  ASSERT_NE(ds, nullptr);
  EXPECT_EQ(GDALGetRasterCount(ds), 1);
  EXPECT_NE(GDALGetRasterColorTable(GDALGetRasterBand(ds, 1)), nullptr);
  GDALClose(ds);
  // Only the map, its archive and world file and the output with its world file remain.
  for (const auto& entry : plat::ListFolder(src.dir.Path())) {
    EXPECT_EQ(entry.name.find("24."), std::string::npos) << entry.name;
    EXPECT_EQ(entry.name.find("08."), std::string::npos) << entry.name;
  }
  EXPECT_EQ(plat::ListFolder(src.dir.Path()).size(), 5u);
}

// TIFF and BMP outputs are written band by band straight into their own format: a TIFF is
// still LZW-compressed, an earlier file of the name is replaced with its world file, and
// no temporary file stays behind.
TEST(MapViewExport, StreamedArchiveExportReplacesTheOutputAndLeavesNoTemporaryFiles) {
  Source src;
  RegionView view(kRW, kRS, kRE, kRN);
  plat::ScopedScriptedMessages messages;
  OpenArchive(view, src.tiff, messages);
  BandLimit limit(30);  // three bands
  view.m_nExportScale = 5000;
  view.m_dResolution = 100.0;
  view.m_nOutputWidthPixels = 200;
  view.m_nOutputHeightPixels = 160;
  const QImage expected = src.Window(kRW, kRN, kRE, kRS);
  const size_t before = plat::ListFolder(src.dir.Path()).size();
  for (const char* name : {"streamed.tif", "streamed.bmp"}) {
    SCOPED_TRACE(name);
    const std::string out = src.dir / name;
    // An earlier output of another size and place, with its world file.
    const bool tiff = std::string(name).ends_with(".tif");
    if (tiff)
      ASSERT_TRUE(qvtest::MakeGeoTiff(out, 8, 8, 1000, 2000, 5));
    else
      ASSERT_TRUE(QImage(8, 8, QImage::Format_RGB888).save(QString::fromStdString(out)));
    std::ofstream(src.dir / (tiff ? "streamed.tfw" : "streamed.wld")) << "5\n0\n0\n-5\n1000\n2000\n";
    view.ExportBitmapArchive(out, false);
    EXPECT_EQ(qvtest::DifferentPixels(qvtest::ReadRGB(out), expected), 0);
    double w = 0, n = 0, e = 0, s = 0;
    ASSERT_TRUE(qvtest::GdalInfoCorners(out, &w, &n, &e, &s));
    EXPECT_NEAR(w, kRW, 1e-6);
    EXPECT_NEAR(n, kRN, 1e-6);
    EXPECT_NEAR(e, kRE, 1e-6);
    EXPECT_NEAR(s, kRS, 1e-6);
  }
  GDALDatasetH ds = GDALOpen((src.dir / "streamed.tif").c_str(), GA_ReadOnly);
  ASSERT_NE(ds, nullptr);
  const char* compression = GDALGetMetadataItem(ds, "COMPRESSION", "IMAGE_STRUCTURE");
  EXPECT_STREQ(compression ? compression : "", "LZW");
  GDALClose(ds);
  for (const auto& entry : plat::ListFolder(src.dir.Path())) {
    EXPECT_EQ(entry.name.find("24."), std::string::npos) << entry.name;
    EXPECT_EQ(entry.name.find("08."), std::string::npos) << entry.name;
  }
  // The two images and their world files.
  EXPECT_EQ(plat::ListFolder(src.dir.Path()).size(), before + 4);
  EXPECT_TRUE(messages->Texts().empty()) << messages->Texts().front();
}

TEST(MapViewExport, BandsOffWholeMetresEqualTheOneBandExport) {
  Source src;
  TileWidth tiles(75);
  for (int frame = 0; frame < 2; ++frame) {
    SCOPED_TRACE(frame ? "with grid and frame" : "plain");
    RegionView view(kRW, kRS, kRE, kRN);
    plat::ScopedScriptedMessages messages;
    OpenArchive(view, src.tiff, messages);
    if (frame) {
      view.m_bFrame = 1;
      view.m_nGridMode = 2;  // major and dotted minor lines
    }
    // 1:5000 at 100 pixels a centimetre: 0.5 m a pixel and a logical unit.
    view.m_nExportScale = 5000;
    view.m_dResolution = 100.0;
    view.m_nOutputWidthPixels = 200;
    view.m_nOutputHeightPixels = 160;
    const std::string one = src.dir / "one.tif", cut = src.dir / "bands.tif";
    view.ExportBitmapArchive(one, false);
    {
      // 97 thousand bytes in bands of 27 rows: band edges at odd rows, on half metres.
      BandLimit limit(19);
      CExportBands bands;
      ASSERT_TRUE(bands.Split(200, 160));
      ASSERT_EQ(bands.GetCount(), 6);
      ASSERT_EQ(bands.GetBandHeight(), 27);
      view.ExportBitmapArchive(cut, false);
    }
    const QImage a = qvtest::ReadRGB(one), b = qvtest::ReadRGB(cut);
    ASSERT_EQ(a.size(), QSize(200, 160));
    EXPECT_EQ(qvtest::DifferentPixels(a, b), 0);
    if (!frame) {
      EXPECT_EQ(qvtest::DifferentPixels(a, src.Window(kRW, kRN, kRE, kRS)), 0);
    }
  }
}

TEST(MapViewExport, AScreenPaintDuringAnExportDrawsNoBackground) {
  Source src;
  RegionView view(kRW, kRS, kRE, kRN);
  plat::ScopedScriptedMessages messages;
  OpenArchive(view, src.tiff, messages);
  // The state an export leaves between its bands, when its progress box lets the window
  // repaint: the tiles of the export's resolution must not be loaded for the screen.
  view.m_bExportMode = 1;
  const QImage painted = Paint(view, 5000);
  view.m_bExportMode = 0;
  for (int y = 0; y < 160; y += 7)
    for (int x = 0; x < 200; x += 7) ASSERT_EQ(painted.pixel(x, y) & 0xFFFFFF, 0xFFFFFFu);
  const QImage drawn = Paint(view, 5000);
  EXPECT_EQ(qvtest::DifferentPixels(drawn.copy(0, 0, 200, 160), src.Window(kRW, kRN, kRE, kRS)), 0);
}

TEST(MapViewExport, JpegQuestionGoesBackToTheDialogAndGifIsAlwaysReduced) {
  Source src;
  RegionView view(kRW, kRS, kRE, kRN);
  plat::ScopedScriptedMessages messages;
  const std::string jpg = src.dir / "x.jpg";
  std::string path;
  bool reduce = false;
  // Yes to reducing, No to the JPEG notice: the dialog comes back with the name entered.
  messages->QueueAnswer(plat::IdYes);
  messages->QueueAnswer(plat::IdNo);
  messages->QueueAnswer(plat::IdNo);  // the second time: not reduced
  QTimer::singleShot(0, [jpg] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    dialog->findChild<QLineEdit*>("6320")->setText(QString::fromStdString(jpg));
    dialog->accept();
    QTimer::singleShot(0, [jpg] {
      auto* again = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(again, nullptr);
      EXPECT_EQ(again->findChild<QLineEdit*>("6320")->text().toStdString(), jpg);
      again->accept();
    });
  });
  ASSERT_TRUE(view.AskExportMapSettings(path, reduce));
  EXPECT_EQ(path, jpg);
  EXPECT_FALSE(reduce);
  ASSERT_EQ(messages->Texts().size(), 3u);
  EXPECT_EQ(messages->Texts()[1], "JPEGs can only be 24-bit full-colour.\n\nContinue?");
  // Without a background the size follows scale and resolution: 100 m at 1:25000 is 0.4 cm.
  EXPECT_EQ(view.m_nOutputWidthPixels, 40);
  EXPECT_EQ(view.m_nOutputHeightPixels, 32);

  messages->Clear();
  AnswerExportDialog(src.dir / "x.gif");
  ASSERT_TRUE(view.AskExportMapSettings(path, reduce));
  EXPECT_TRUE(reduce);
  EXPECT_TRUE(messages->Texts().empty());

  // Cancel keeps nothing.
  QTimer::singleShot(0, [] {
    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->reject();
  });
  EXPECT_FALSE(view.AskExportMapSettings(path, reduce));
}

}  // namespace
