// File > Export Map on the sample project: the image and its world file, read back by
// GDAL's own gdalinfo code, lie exactly on the project's map region.
#include "designer/mainmenu.h"
#include "tests/designer/ui/layoutviewfixture.h"

#include <QApplication>
#include <QByteArray>
#include <QDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QTimer>
#include <cpl_string.h>
#include <gdal.h>
#include <gdal_utils.h>
#include <gtest/gtest.h>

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

}  // namespace layoutexportmap_test
