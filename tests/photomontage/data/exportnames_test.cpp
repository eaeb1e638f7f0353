#include "photomontage/data/batchexportlist.h"
#include "photomontage/data/montageexport.h"

#include <gtest/gtest.h>

// The names the exports write: every viewpoint numbered, label images beside them, and
// batch outputs; extensions of any length stay whole.
TEST(ExportNames, ViewpointLabelAndBatchNamesKeepTheWholeExtension) {
  struct Case {
    const char* chosen;
    int32_t ident;
    const char* image;
    const char* label;
  } cases[] = {
      {"view.jpeg", 7, "view007.jpeg", "view007Leg.jpeg"},
      {"view.png", 7, "view007.png", "view007Leg.png"},
      {"out/view.tif", 123, "out/view123.tif", "out/view123Leg.tif"},
      {"my.folder/view", 2, "my.folder/view002", "my.folder/view002Leg.bmp"},
      {"a\\b.c\\view.bmp", 45, "a\\b.c\\view045.bmp", "a\\b.c\\view045Leg.bmp"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.chosen);
    EXPECT_EQ(ViewpointExportName(k.chosen, k.ident), k.image);
    EXPECT_EQ(ViewpointLabelName(MontageLegendFileName(k.chosen), k.ident), k.label);
  }
  // A label named by the user without "Leg" takes the number before its extension.
  EXPECT_EQ(ViewpointLabelName("key.png", 7), "key007.png");

  const std::string out = BatchOutputPath("Runs/Site A.QVV", "", "%R.jpeg");
  EXPECT_EQ(out, "Runs/Site A.jpeg");
  EXPECT_EQ(BatchLegendPath(out), "Runs/Site ALeg.jpeg");
  EXPECT_EQ(BatchOutputPath("/data/Runs/Site A.QVV", "", "%R_pm.jpg"), "/data/Runs/Site A_pm.jpg");
  EXPECT_EQ(BatchLegendPath("out.v2/plain"), "out.v2/plainLeg");
  EXPECT_EQ(ExportExtensionStart("x.y/z"), 5u);
  EXPECT_EQ(ExportExtensionStart("x.y/z.w"), 5u);
}
