/*
 * Checks which map files CMapCheck accepts, what it asks the user and which message it hands back.
 * Each test writes a small file into a temporary folder and runs IsOK while scripted messages
 * stand in for the message boxes, recording texts and supplying answers. A refusal comes with a
 * false result, and its message depends on the cause and on whether a whole list is being checked.
 */
#include "mapview/mapcheck.h"

#include "foundation/errors/errorlist.h"
#include "platform/messagebox.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A raster of any size that costs nothing on disk: a VRT without pixel sources.
std::string WriteVrt(const qvtest::TempDir& dir, const std::string& name, int width, int height,
                     bool georeferenced) {
  std::string xml = "<VRTDataset rasterXSize=\"" + std::to_string(width) + "\" rasterYSize=\"" +
                    std::to_string(height) + "\">";
  // Origin first, then steps of 1 to the east and -1 to the south, so the map is north up.
  if (georeferenced) xml += "<GeoTransform>500000, 1, 0, 6200000, 0, -1</GeoTransform>";
  xml += "<VRTRasterBand dataType=\"Byte\" band=\"1\"/></VRTDataset>";
  return dir.Write(name, xml);
}

// The size in the text is that of big.vrt below, so the two must change together.
constexpr const char* kQuestion =
    "Image size is very large (21000 x 20000 pixels).\n\nDo you want to continue?";

TEST(MapCheck, SizeLimitAsksOnlyAboveFourHundredMegapixels) {
  qvtest::TempDir dir;
  struct Case {
    int width, height;
    bool asked;
  } cases[] = {{20000, 20000, false}, {21000, 20000, true}, {100000, 1000, false},
               {100001, 10, true}, {999, 999999, true}};
  for (const Case& c : cases) {
    // Created anew for each case, so the count of texts below covers one call only.
    plat::ScopedScriptedMessages messages;
    const std::string path = WriteVrt(dir, "map.vrt", c.width, c.height, true);
    CMapCheck check;
    // Filled beforehand to show that IsOK clears the message even when it accepts the map.
    std::string message = "left over";
    EXPECT_EQ(check.IsOK(path, message), true) << c.width;  // the default answer is Yes
    EXPECT_EQ(message, "");
    EXPECT_EQ(messages->Texts().size(), c.asked ? 1u : 0u) << c.width << " x " << c.height;
    if (c.asked) {
      EXPECT_EQ(messages->Messages()[0].buttons, plat::Buttons::YesNo);
      EXPECT_EQ(messages->Messages()[0].icon, plat::Icon::Exclamation);
    }
  }
}

// The closing advice belongs to checks of a whole list; a single chosen file is refused
// with the reason alone.
TEST(MapCheck, NoToTheQuestionRefusesTheMapWithTheAdviceOnlyForAList) {
  qvtest::TempDir dir;
  const std::string path = WriteVrt(dir, "big.vrt", 21000, 20000, true);
  for (const bool list : {true, false}) {
    plat::ScopedScriptedMessages messages;
    messages->QueueAnswer(plat::IdNo);
    CMapCheck check;
    std::string message = "left over";
    EXPECT_FALSE(check.IsOK(path, message, list));
    EXPECT_EQ(messages->Texts(), std::vector<std::string>{kQuestion});
    // The user has just answered the question, so for a single file there is no reason left to
    // report.
    EXPECT_EQ(message, list ? "Either delete the file from the list or cancel the dialog." : "");
  }
}

TEST(MapCheck, MapWithoutGeoreferenceIsRefusedWithItsPath) {
  qvtest::TempDir dir;
  const std::string path = WriteVrt(dir, "plain.vrt", 100, 100, false);
  const std::string reason = path +
                             "\n\ndoes not have geo-referencing information.\n\n"
                             "Use the Map Transform tool to position the map in the grid system.";
  struct Case {
    bool list;
    std::string message;
  } cases[] = {{true, reason + "\n\nEither delete the file from the list or cancel the dialog."},
               {false, reason}};
  for (const Case& c : cases) {
    plat::ScopedScriptedMessages messages;
    CMapCheck check;
    std::string message;
    EXPECT_FALSE(check.IsOK(path, message, c.list));
    EXPECT_EQ(message, c.message);
    EXPECT_TRUE(messages->Texts().empty());
  }
}

TEST(MapCheck, MissingOrUnreadableFileGivesTheImageErrorWithTheCaller) {
  // The error texts come from this file, so it has to be loaded before IsOK builds its message.
  ASSERT_TRUE(GetErrorList().LoadFile(qvtest::ProgramFolder() + "/ErrorNumber.h"));
  qvtest::TempDir dir;
  const std::string garbage = dir.Write("garbage.tif", "no image here");
  struct Case {
    std::string path;
    int32_t number;
    // A missing file and one that exists but is no image get different numbers. A null text skips
    // the check of the opening words.
    const char* text;
  } cases[] = {{dir / "none.tif", 10002, "Could not find file"}, {garbage, 10022, nullptr}};
  for (const Case& c : cases) {
    plat::ScopedScriptedMessages messages;
    CMapCheck check;
    std::string message;
    EXPECT_FALSE(check.IsOK(c.path, message));
    EXPECT_EQ(check.m_error.GetError(), c.number);
    // The place of the failure comes first and the caller is added below it.
    EXPECT_EQ(check.m_error.GetWhere(), "GeoImage::OpenImage()\nCalled from CMapCheck::IsOK()");
    EXPECT_EQ(message, GetErrorNumberText(c.number, c.path, check.m_error.GetWhere()));
    EXPECT_NE(message.find(c.path), std::string::npos);
    if (c.text) {
      // Searching backwards from position 0 can only match at the start, so this tests a prefix.
      EXPECT_EQ(message.rfind(c.text, 0), 0u) << message;
    }
    EXPECT_TRUE(messages->Texts().empty());
  }
}

}  // namespace
