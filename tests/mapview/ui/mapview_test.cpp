#include "mapview/ui/mapview.h"
#include "tests/support/qtapp.h"

#include <gtest/gtest.h>

namespace {

TEST(MapView, StartsWithTheDefaultSettings) {
  CMapView view;
  EXPECT_EQ(view.m_nScale, -10000);
  EXPECT_EQ(view.m_nGridMode, 1);
  EXPECT_EQ(view.m_GridFont.lfFaceName, "Courier New");
}

}  // namespace
