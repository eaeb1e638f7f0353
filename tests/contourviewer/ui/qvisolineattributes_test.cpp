// A shapefile made by ogr2ogr opened in the viewer: the right button on a contour offers
// the attribute dialog, and attaching a numeric attribute to row 1 for every contour
// gives each contour that attribute's value as its level.
#include "contourviewer/ui/attributedlg.h"
#include "contourviewer/ui/shapeequatedlg.h"
#include "mapdata/formats/arcattributechoice.h"
#include "platform/process.h"
#include "tests/contourviewer/ui/isolinefixture.h"
#include "tests/support/qtapp.h"
#include "tests/support/tempdir.h"

#include <QRadioButton>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(IsolineAttributes, RowOneTakesTheChosenAttributeAsTheLevel) {
  qvtest::TempDir dir;
  const std::string json = dir.Write(
      "in.geojson",
      "{\"type\":\"FeatureCollection\",\"features\":["
      "{\"type\":\"Feature\",\"properties\":{\"NAME\":\"a\",\"LEVEL\":125.5},"
      "\"geometry\":{\"type\":\"LineString\",\"coordinates\":[[401000,5602000],[401300,5602200]]}},"
      "{\"type\":\"Feature\",\"properties\":{\"NAME\":\"b\",\"LEVEL\":130},"
      "\"geometry\":{\"type\":\"LineString\",\"coordinates\":[[401100,5602100],[401250,5602300]]}}"
      "]}");
  plat::Process ogr2ogr;
  ASSERT_TRUE(ogr2ogr.Start({"/usr/bin/ogr2ogr", "-f", "ESRI Shapefile", dir / "c.shp", json}));
  ASSERT_TRUE(ogr2ogr.Wait(60000));
  ASSERT_EQ(ogr2ogr.ExitCode(), 0u);

  plat::ScopedScriptedMessages messages;
  qvtest::ScopedDialogs dialogs;
  ScopedScriptedAttributeChoice noHeight;  // the levels start at 0
  qvtest::IsolineFrame f;
  dialogs.Ok<CShapeEquateDlg>([](CShapeEquateDlg& d) { d.m_Choices[0]->setChecked(true); });
  ASSERT_TRUE(f.Open(dir / "c.shp"));
  CQvIsolineView& v = f.View();
  ASSERT_EQ(v.Data().GetCount(), 2);
  EXPECT_EQ(v.Data().GetContour(0)->m_dValue, 0);
  v.m_Selection.Select(0);

  messages->QueueAnswer(plat::IdYes);  // the attribute dialog
  messages->QueueAnswer(plat::IdNo);   // keep the selection
  std::vector<std::string> names;
  dialogs.Ok<CAttributeDlg>([&](CAttributeDlg& d) {
    names = d.m_Names;
    d.OnSelectAttribute(1);
    d.OnAttach(0);
  });
  v.OnRButtonDown(qvtest::DeviceOf(v, 401000, 5602000));
  EXPECT_EQ(names, (std::vector<std::string>{"NAME", "LEVEL"}));
  EXPECT_DOUBLE_EQ(v.Data().GetContour(0)->m_dValue, 125.5);
  EXPECT_DOUBLE_EQ(v.Data().GetContour(1)->m_dValue, 130);
  EXPECT_TRUE(f.Doc().IsModified());
  ASSERT_EQ(messages->Texts().size(), 2u);
  EXPECT_EQ(messages->Texts()[0],
            "Do you want the attribute selection dialog?\n\nAnswer NO to edit the contour level.");
  EXPECT_EQ(v.m_Selection.m_nPosition, 0);
}

}  // namespace
