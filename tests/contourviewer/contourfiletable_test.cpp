#include "contourviewer/contourfiletable.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ContourFileTable, ReadKindsByExtension) {
  const struct {
    const char* ext;
    bool mapAsRoughness;
    int32_t representation;
    int32_t format, dataType, contourType;
    double defaultValue;  // -1: the data set keeps its own
  } cases[] = {
      {"CTH", false, 0, 1201, 1, 1, 0.0},     {"CTR", false, 0, 1201, 2, 3, 0.04},
      {"QVM", false, 0, 1201, 3, 1, 0.0},     {"CTB", false, 0, 1201, 4, 3, 0.0},
      {"TCN", false, 0, 1242, 1, 1, -1},      {"RBS", false, 0, 1243, 2, 1, 0.0001},
      {"MAP", false, 0, 1241, 1, 1, 0.0},     {"MAP", true, 0, 1241, 2, 2, 0.0001},
      {"NTF", false, 0, 1222, 1, 1, -1},      {"SHP", false, 1, 1251, 1, 1, -1},
      {"SHP", false, 2, 1251, 2, 3, 0.04},    {"SHP", false, 3, 1251, 3, 1, -1},
      {"SHP", false, 4, 1251, 4, 3, -1},      {"DXF", false, 0, 0, 0, 0, -1},
      {"E00", false, 0, 0, 0, 0, -1},         {"TXT", false, 0, 0, 0, 0, -1},
  };
  for (const auto& c : cases) {
    const ContourFileKind k = CContourFileTable::ReadKind(c.ext, c.mapAsRoughness, c.representation);
    SCOPED_TRACE(std::string(c.ext) + " " + std::to_string(c.representation));
    EXPECT_EQ(k.format, c.format);
    EXPECT_EQ(k.dataType, c.dataType);
    EXPECT_EQ(k.contourType, c.contourType);
    EXPECT_EQ(k.defaultValue.has_value(), c.defaultValue >= 0);
    if (k.defaultValue) {
      EXPECT_DOUBLE_EQ(*k.defaultValue, c.defaultValue);
    }
    EXPECT_EQ(CContourFileTable::IsReadable(c.ext), c.format != 0);
  }
}

TEST(ContourFileTable, WritersAndExtensions) {
  const struct {
    const char* path;
    const char* ext;
    int32_t format;
  } cases[] = {{"/d/hills.dxf", "DXF", 1234}, {"/d/hills.E00", "E00", 1250},
               {"/d/site.Map", "MAP", 1241},  {"/d/site.tcn", "TCN", 1201},
               {"/d/site.CTR", "CTR", 1201},  {"ab", "AB", 1201}};
  for (const auto& c : cases) {
    EXPECT_EQ(CContourFileTable::Extension(c.path), c.ext) << c.path;
    EXPECT_EQ(CContourFileTable::WriteFormat(c.path), c.format) << c.path;
  }
  EXPECT_EQ(CContourFileTable::OwnExtension(2), "CTR");
  EXPECT_EQ(CContourFileTable::OwnExtension(4), "CTB");
  EXPECT_EQ(CContourFileTable::OwnExtension(7), "CTH");
}

TEST(ContourFileTable, SaveAsFilters) {
  const std::string height = "Quorvane height data (*.CTH)|*.CTH|";
  const std::string rough = "Quorvane roughness data (*.CTR)|*.CTR|";
  const std::string feature = "Quorvane feature data (*.QVM)|*.QVM|";
  const std::string boundary = "Quorvane boundary data (*.CTB)|*.CTB|";
  const std::string dxfE00 = "AutoCad DXF data (*.DXF)|*.DXF|Arc/Info E00 data (*.E00)|*.E00|";
  const std::string wasp = "WAsP height data (*.MAP)|*.MAP|";
  const struct {
    const char* ext;
    int32_t dataType, representation;
    std::string filter;
  } cases[] = {
      {"CTH", 1, 0, height + dxfE00 + wasp + "|"},
      {"MAP", 1, 0, height + dxfE00 + wasp + "|"},
      {"MAP", 2, 0, rough + dxfE00 + "|"},
      {"SHP", 1, 2, rough + dxfE00 + "|"},
      {"QVM", 3, 0, feature + dxfE00 + "|"},
      {"SHP", 4, 4, boundary + dxfE00 + "|"},
      // Column and NTF files offer every target type.
      {"TCN", 1, 0, height + rough + feature + boundary + dxfE00 + wasp + "|"},
      {"NTF", 1, 0, height + rough + feature + boundary + dxfE00 + wasp + "|"},
      {"SHP", 1, 0, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CContourFileTable::SaveAsFilter(c.ext, c.dataType, c.representation), c.filter)
        << c.ext << c.representation;
  EXPECT_EQ(CContourFileTable::AppendFilter("MAP"), "WAsP data (*.MAP)|*.MAP||");
  EXPECT_EQ(CContourFileTable::AppendFilter("TCN"), "");
}

}  // namespace
