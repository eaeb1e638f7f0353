/*
 * Pins down the tables that link file names, data types and dialog filters in the contour viewer.
 * The first test goes from a path to its extension, readability and write format; the second
 * compares whole filter strings, so the order of the entries counts as well as their presence.
 */
#include "contourviewer/contourfiletable.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ContourFileTable, WritersAndExtensions) {
  // The extension is expected in capitals whatever the case of the path, and "ab", which has no
  // dot, is expected back whole as "AB". Paths without a format of their own expect 1201.
  const struct {
    const char* path;
    const char* ext;
    int32_t format;
  } cases[] = {{"/d/hills.dxf", "DXF", 1234}, {"/d/hills.E00", "E00", 1250},
               {"/d/site.Map", "MAP", 1241},  {"/d/site.tcn", "TCN", 1201},
               {"/d/site.CTR", "CTR", 1201},  {"ab", "AB", 1201}};
  for (const auto& c : cases) {
    EXPECT_EQ(CContourFileTable::Extension(c.path), c.ext) << c.path;
    // Wrapped in std::string so that the text is compared and not the pointers.
    EXPECT_EQ(CContourFileTable::IsReadable(c.ext), c.ext == std::string("MAP") ||
                                                        c.ext == std::string("TCN") ||
                                                        c.ext == std::string("CTR"))
        << c.path;
    EXPECT_EQ(CContourFileTable::WriteFormat(c.path), c.format) << c.path;
  }
  EXPECT_EQ(CContourFileTable::OwnExtension(2), "CTR");
  EXPECT_EQ(CContourFileTable::OwnExtension(4), "CTB");
  // 7 is none of the data types 1 to 4 used in the filter cases below, yet it expects CTH and not
  // an empty text.
  EXPECT_EQ(CContourFileTable::OwnExtension(7), "CTH");
}

TEST(ContourFileTable, SaveAsFilters) {
  // Each piece is a description and a pattern, both closed by a bar; one more bar ends the whole
  // list.
  const std::string height = "Quorvane height data (*.CTH)|*.CTH|";
  const std::string rough = "Quorvane roughness data (*.CTR)|*.CTR|";
  const std::string feature = "Quorvane feature data (*.QVM)|*.QVM|";
  const std::string boundary = "Quorvane boundary data (*.CTB)|*.CTB|";
  const std::string dxfE00 = "AutoCad DXF data (*.DXF)|*.DXF|Arc/Info E00 data (*.E00)|*.E00|";
  const std::string wasp = "WAsP height data (*.MAP)|*.MAP|";
  // For MAP the data type picks the target, and only height adds the WAsP entry. For SHP the
  // representation decides: type 1 with representation 2 expects roughness, and representation 0
  // expects no filter at all.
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
