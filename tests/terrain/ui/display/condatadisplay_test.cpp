/*
 * Follows a contour file from the choice of its type, through LoadFile, to the pixels that Draw
 * leaves. The type comes from a known extension, from the caller, or from a chooser that the
 * fixture replaces with one that notes the path and returns a preset answer. WriteOwn makes input
 * files with the contour list's own writer, and DrawFile sets up the scale that lets a test relate
 * metres to pixels.
 */
#include "terrain/ui/display/condatadisplay.h"

#include "foundation/geometry/mapregion.h"
#include "platform/messagebox.h"
#include "platform/ui/drawing/dc.h"
#include "tests/support/qtapp.h"
#include "tests/support/tempdir.h"
#include "tests/terrain/ui/configfolders.h"
#include "tests/terrain/ui/recordingdevice.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// An own-format contour file of the given kinds: squares at the values, 100 m to 900 m.
std::string WriteOwn(const qvtest::TempDir& dir, const std::string& name, int32_t dataType,
                     int32_t contourType, const std::vector<double>& values,
                     int32_t featureCode = 0) {
  CMapConList set;
  set.m_nDataType = dataType;
  set.m_nContourType = contourType;
  double d = 100;
  for (double v : values) {
    // Five points close the square, the last repeating the first. Each square lies 100 m inside
    // the one before: 100 to 900, then 200 to 800. A fifth value would give d = 500 and shrink to
    // a single point, so pass four at most.
    auto c = std::make_unique<CMapContour>(v, 5);
    c->m_nContourType = contourType;
    c->m_Eastings = {d, 1000 - d, 1000 - d, d, d};
    c->m_Northings = {d, d, 1000 - d, 1000 - d, d};
    c->m_nFeatureLow = featureCode;
    c->CalcExtents();
    set.AddContour(std::move(c));
    d += 100;
  }
  set.m_nWest = set.m_nSouth = 0;
  set.m_nEast = set.m_nNorth = 1000;
  const std::string path = dir / name;
  // EXPECT rather than ASSERT, as ASSERT cannot be used in a function that returns a value. The
  // path is returned even if writing failed.
  EXPECT_EQ(set.WriteFile(path, CMapConList::fmtOwn, 0), 1);
  return path;
}

class ConDataDisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The answer is read when the chooser is called, so a test can change it between loads.
    SetContourFileTypeChooser([this](const std::string& path) {
      asked.push_back(path);
      return answer;
    });
  }
  // The chooser holds a pointer to this fixture and must be removed before the fixture is
  // destroyed.
  void TearDown() override { SetContourFileTypeChooser({}); }
  qvtest::ConfigFolders folders_;
  qvtest::TempDir dir_;
  std::vector<std::string> asked;
  int answer = -1;
};

TEST_F(ConDataDisplayTest, TheTypeComesFromTheExtensionOrTheDialog) {
  EXPECT_EQ(ChooseContourFileType("/a/site.cth"), "CTH");
  // The case of the extension does not matter.
  EXPECT_EQ(ChooseContourFileType("/a/SITE.Rbs"), "RBS");
  EXPECT_TRUE(asked.empty());
  answer = 4;
  EXPECT_EQ(ChooseContourFileType("/a/site.ntf"), "MAP");  // NTF is not among them
  answer = -1;
  // -1 means the dialog was cancelled and gives an empty type.
  EXPECT_EQ(ChooseContourFileType("/a/site.txt"), "");
  // Only the two unknown extensions led to a question.
  EXPECT_EQ(asked.size(), 2u);
}

TEST_F(ConDataDisplayTest, ATextFileReadAsTheFourthChoiceIsBoundaryData) {
  const std::string path = WriteOwn(dir_, "bounds.txt", 4, 3, {1, 2});
  // Choices count from 0, so 3 is the fourth.
  answer = 3;
  CConDataDisplay d;
  ASSERT_TRUE(d.LoadFile(path));
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(d.m_strFileType, "CTB");
  EXPECT_EQ(d.m_nFormat, 1201);
  EXPECT_EQ(d.m_ConData.m_nDataType, 4);
  EXPECT_EQ(d.m_ConData.m_nContourType, 3);
  EXPECT_EQ(d.m_ConData.GetCount(), 2);
  EXPECT_EQ(d.m_bConDataLoaded, 1);
  EXPECT_EQ(d.m_strFileName, path);
  // Cancelled: nothing read.
  answer = -1;
  // The same object is loaded again, so the two contours from the first load must be cleared, not
  // kept.
  EXPECT_FALSE(d.LoadFile(path));
  EXPECT_EQ(d.m_ConData.GetCount(), 0);
  EXPECT_EQ(d.m_bConDataLoaded, 0);
}

TEST_F(ConDataDisplayTest, FailuresLeaveTheDisplayEmpty) {
  plat::ScopedScriptedMessages messages;
  CConDataDisplay d;
  const std::string heights = WriteOwn(dir_, "h.cth", 1, 1, {100});
  // A type passed in wins over the extension: the file itself is valid and ends in .cth, yet XYZ
  // is refused.
  EXPECT_FALSE(d.LoadFile(heights, "XYZ"));
  // Given as NTF the file is read as NTF (and is not one); no dialog.
  std::string ntf = dir_.Write("site.ntf", "not an NTF volume\n");
  EXPECT_FALSE(d.LoadFile(ntf, "NTF"));
  EXPECT_TRUE(asked.empty());
  // A column file without contours.
  std::string empty = dir_.Write("none.tcn", "Heights\ncomment\n");
  EXPECT_FALSE(d.LoadFile(empty));
  // One message for each failed load, in order. ASSERT guards the indexing below.
  ASSERT_EQ(messages->Texts().size(), 3u);
  EXPECT_EQ(messages->Texts()[0], "File type not recognised");
  EXPECT_NE(messages->Texts()[1], "File type not recognised");
  EXPECT_EQ(messages->Texts()[2], "No contours read");
  EXPECT_EQ(d.m_bConDataLoaded, 0);
  EXPECT_TRUE(d.m_strFileName.empty());
}

TEST_F(ConDataDisplayTest, AWaspMapAnsweredNoHoldsSteppedRoughness) {
  const std::string path = dir_.Write("r.map",
                                      "+ Site roughness\r\n"
                                      "         0.0         0.0         0.0         0.0\r\n"
                                      "         1.0         1.0         1.0         1.0\r\n"
                                      "         1.0         0.0\r\n"
                                      "   100.00000     0.50000           2\r\n"
                                      "      1000.0      2001.0\r\n"
                                      "      1010.0      2010.0\r\n");
  plat::ScopedScriptedMessages messages;
  // The answer is queued before loading, because the question is asked while LoadFile runs.
  messages->QueueAnswer(plat::IdNo);
  CConDataDisplay d;
  ASSERT_TRUE(d.LoadFile(path));
  EXPECT_EQ(messages->Texts().size(), 1u);
  EXPECT_EQ(d.m_ConData.m_nDataType, 2);
  EXPECT_EQ(d.m_ConData.m_nContourType, 2);
  EXPECT_EQ(d.m_nFormat, 1241);
}

// Draws the 1000 m square map on 100 by 100 pixels, 10 m to a pixel. The negative height and the
// origin at 100 put north at the top: easting 100, northing 500 falls on pixel (10, 50).
QImage DrawFile(CConDataDisplay& d) {
  QImage image(100, 100, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  plat::DC dc(&painter);
  CMapRegion map;
  map.SetRegion(0, 0, 1000, 1000);
  dc.SetMapMode(plat::MM_ANISOTROPIC);
  dc.SetWindowExt(1000, 1000);
  dc.SetViewportExt(100, -100);
  dc.SetViewportOrg(0, 100);
  d.Draw(&dc, &map, false, false, 96, 96);
  return image;
}

TEST_F(ConDataDisplayTest, HeightContoursAreDrawnAsLinesAndFeaturesAsAreas) {
  CConDataDisplay heights;
  ASSERT_TRUE(heights.LoadFile(WriteOwn(dir_, "h.cth", 1, 1, {100, 150, 200})));
  EXPECT_DOUBLE_EQ(heights.m_dDataMin, 100);
  EXPECT_DOUBLE_EQ(heights.m_dDataMax, 200);
  QImage img = DrawFile(heights);
  // Every contour is drawn (All): the squares at 100, 200 and 300 m from the edge.
  for (int x : {10, 20, 30}) EXPECT_EQ(img.pixel(x, 50), qRgb(0, 0, 0)) << x;
  // The centre lies inside all three squares but on no line, so white shows that heights are not
  // filled.
  EXPECT_EQ(img.pixel(50, 50), qRgb(255, 255, 255));

  CConDataDisplay features;
  // One square from 100 to 900 m with data type 3 is filled: the centre takes the colour, while x
  // = 5, at 50 m, lies outside and stays white.
  ASSERT_TRUE(features.LoadFile(WriteOwn(dir_, "f.qvm", 3, 1, {0}, 1200)));
  img = DrawFile(features);
  EXPECT_EQ(img.pixel(50, 50), qRgb(0, 224, 0));
  EXPECT_EQ(img.pixel(5, 50), qRgb(255, 255, 255));
}

}  // namespace
