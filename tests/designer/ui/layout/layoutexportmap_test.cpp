// File > Export Map on the sample project: the image and its world file, read back by
// GDAL's own gdalinfo code, lie exactly on the project's map region.
#include "designer/mainmenu.h"
#include "tests/designer/ui/layoutviewfixture.h"

#include <QApplication>
#include <QByteArray>
#include <QDialog>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QTimer>
#include <cpl_string.h>
#include <gdal.h>
#include <gdal_utils.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

namespace layoutexportmap_test {

class ExportMap : public qvtest::LayoutViewFixture {};

// The gdalinfo JSON of a file; empty when GDAL cannot open it.
QJsonObject GdalInfo(const std::string& path) {
  GDALAllRegister();
  GDALDatasetH ds = GDALOpen(path.c_str(), GA_ReadOnly);
  if (!ds) return {};
  char** args = CSLAddString(nullptr, "-json");
  GDALInfoOptions* options = GDALInfoOptionsNew(args, nullptr);
  CSLDestroy(args);
  char* text = GDALInfo(ds, options);
  GDALInfoOptionsFree(options);
  GDALClose(ds);
  if (!text) return {};
  const QJsonObject info = QJsonDocument::fromJson(QByteArray(text)).object();
  CPLFree(text);
  return info;
}

TEST_F(ExportMap, TheImageAndItsWorldFileCarryTheMapRegionsGeoreference) {
  const std::string out = folder + "/Exported.png";
  // The dialog takes the file name and OK once it is open.
  QTimer::singleShot(0, [out] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    auto* name = dialog->findChild<QLineEdit*>("6320");
    ASSERT_NE(name, nullptr);
    name->setText(QString::fromStdString(out));
    dialog->accept();
  });
  frame->RunCommand(designer_cmd::kExportMap);
  ASSERT_TRUE(std::filesystem::exists(out));
  EXPECT_TRUE(std::filesystem::exists(out + "w") || std::filesystem::exists(folder + "/Exported.pgw") ||
              std::filesystem::exists(folder + "/Exported.wld"));
  const QJsonObject info = GdalInfo(out);
  ASSERT_FALSE(info.isEmpty());
  const CMapRegion& region = *View().m_pMapRegion;
  const double west = region.GetXMinCM() / 100.0, east = region.GetXMaxCM() / 100.0;
  const double south = region.GetYMinCM() / 100.0, north = region.GetYMaxCM() / 100.0;
  const QJsonObject corners = info.value("cornerCoordinates").toObject();
  const QJsonArray ul = corners.value("upperLeft").toArray(), lr = corners.value("lowerRight").toArray();
  ASSERT_EQ(ul.size(), 2);
  ASSERT_EQ(lr.size(), 2);
  EXPECT_NEAR(ul[0].toDouble(), west, 1e-6);
  EXPECT_NEAR(ul[1].toDouble(), north, 1e-6);
  EXPECT_NEAR(lr[0].toDouble(), east, 1e-6);
  EXPECT_NEAR(lr[1].toDouble(), south, 1e-6);
  // Square pixels across the whole image, north up.
  const QJsonArray size = info.value("size").toArray();
  const QJsonArray transform = info.value("geoTransform").toArray();
  ASSERT_EQ(size.size(), 2);
  ASSERT_EQ(transform.size(), 6);
  EXPECT_GT(size[0].toInt(), 0);
  EXPECT_NEAR(transform[1].toDouble() * size[0].toInt(), east - west, 1e-6);
  EXPECT_NEAR(-transform[5].toDouble() * size[1].toInt(), north - south, 1e-6);
  EXPECT_EQ(transform[2].toDouble(), 0.0);
  EXPECT_EQ(transform[4].toDouble(), 0.0);
}

// The selected turbine shows in the highlight colour on screen only: the exported map
// shows it in the turbines' own colour.
TEST_F(ExportMap, TheSelectedTurbineIsExportedInItsOwnColour) {
  CQVLayView& v = View();
  v.m_crTurbine = 0x00C800;  // green, so that the highlight is red
  v.m_bShowHouses = v.m_bShowAnemometers = 0;
  v.SetHeightContours(false);
  v.OnEditTurbines();
  v.SelectLocation(1);
  ASSERT_EQ(v.m_nSelected, 1);
  const CLocation* t = v.m_pTurbines->GetAt(1);
  const CMapRegion& region = *v.m_pMapRegion;
  const double west = region.GetXMinCM() / 100.0, east = region.GetXMaxCM() / 100.0;
  const double south = region.GetYMinCM() / 100.0, north = region.GetYMaxCM() / 100.0;
  auto count = [](const QImage& image, QPointF at, int r, auto match) {
    int n = 0;
    for (int y = int(at.y()) - r; y <= int(at.y()) + r; ++y)
      for (int x = int(at.x()) - r; x <= int(at.x()) + r; ++x)
        if (image.valid(x, y) && match(image.pixel(x, y))) ++n;
    return n;
  };
  auto red = [](QRgb c) { return qRed(c) > 200 && qGreen(c) < 60 && qBlue(c) < 60; };
  auto green = [](QRgb c) { return qGreen(c) > 150 && qRed(c) < 60 && qBlue(c) < 60; };

  // On screen the selection is red.
  const QImage screen = Paint(50000);
  const CLogicalPoint q = MapPointToLogical(region, t->m_nEasting, t->m_nNorthing);
  const plat::Point d = v.ClientMapping().LPtoDP(plat::Point{q.x, q.y});
  EXPECT_GT(count(screen, QPointF(d.x, d.y), 10, red), 0);

  const std::string out = folder + "/Selected.png";
  QTimer::singleShot(0, [out] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    dialog->findChild<QLineEdit*>("6320")->setText(QString::fromStdString(out));
    dialog->accept();
  });
  frame->RunCommand(designer_cmd::kExportMap);
  QImage image(QString::fromStdString(out));
  ASSERT_FALSE(image.isNull());
  const QPointF at((t->m_nEasting - west) / (east - west) * image.width(),
                   (north - t->m_nNorthing) / (north - south) * image.height());
  const int r = std::max(4, image.width() / 100);
  EXPECT_GT(count(image, at, r, green), 0);
  EXPECT_EQ(count(image, at, r, red), 0);
  EXPECT_EQ(v.m_nSelected, 1);  // still selected on screen
}

}  // namespace layoutexportmap_test
