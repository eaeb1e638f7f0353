#include "contourviewer/isolinefile.h"

#include "contourviewer/contourfiletable.h"
#include "foundation/errors/errorlist.h"
#include "mapdata/formats/contourreader.h"
#include "platform/filechoice.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "tests/contourviewer/contourfixture.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using qvtest::ScriptedContourDialogs;
using qvtest::ThreeContours;
using qvtest::WriteContours;

const char* const kMapQuestion =
    "Either height data or roughness data can be read and displayed.\n"
    "The default is to read and display height data.\n\n"
    "Is this correct?  Answer NO to read and display roughness data.\n";

// A roughness WAsP map opened as roughness: stepped contours, default raised to 0.0001.
TEST(IsolineFileRead, MapOpenedAsRoughness) {
  qvtest::TempDir dir;
  ASSERT_TRUE(WriteContours(dir / "site.map", 1241, 2, 2, {{0.03, {{0, 0}, {10, 10}}}}));
  plat::ScopedScriptedMessages msgs;
  msgs->QueueAnswer(plat::IdNo);
  CQvIsolineFile file;
  ASSERT_TRUE(file.ReadContourFile(dir / "site.map")) << msgs->Texts().back();
  EXPECT_EQ(file.m_ConData.m_nDataType, 2);
  EXPECT_EQ(file.m_ConData.m_nContourType, 2);
  EXPECT_DOUBLE_EQ(file.m_ConData.m_dDefaultValue, 0.0001);
  EXPECT_EQ(file.m_nFormat, 1241);
  ASSERT_EQ(msgs->Texts().size(), 1u);
  EXPECT_EQ(msgs->Texts()[0], kMapQuestion);

  ASSERT_TRUE(WriteContours(dir / "heights.map", 1241, 1, 1, ThreeContours()));
  msgs->QueueAnswer(plat::IdYes);
  ASSERT_TRUE(file.ReadContourFile(dir / "heights.map"));
  EXPECT_EQ(file.m_ConData.m_nDataType, 1);
  EXPECT_EQ(file.m_ConData.m_nContourType, 1);
}

TEST(IsolineFileRead, UnknownExtensionAsksTheFileType) {
  qvtest::TempDir dir;
  ASSERT_TRUE(WriteContours(dir / "hills.txt", 1201, 1, 1, ThreeContours()));
  plat::ScopedScriptedMessages msgs;
  ScriptedContourDialogs dialogs;
  CQvIsolineFile file;
  file.SetDialogs(&dialogs);
  // Cancel reads nothing and says nothing.
  EXPECT_FALSE(file.ReadContourFile(dir / "hills.txt"));
  EXPECT_EQ(file.m_bDataLoaded, 0);
  ASSERT_EQ(dialogs.fileTypeTexts.size(), 1u);
  EXPECT_EQ(dialogs.fileTypeTexts[0], "Unrecognised file type - please select from list below.");
  dialogs.fileTypes.push_back("CTH");
  ASSERT_TRUE(file.ReadContourFile(dir / "hills.txt"));
  EXPECT_EQ(file.m_ConData.GetCount(), 3);
  EXPECT_DOUBLE_EQ(file.m_dValueLow, 100);
  EXPECT_DOUBLE_EQ(file.m_dValueHigh, 120);
  EXPECT_TRUE(msgs->Texts().empty());

  // The shapefile representation dialog comes first; Cancel reads nothing.
  EXPECT_FALSE(file.ReadContourFile(dir / "missing.shp"));
  EXPECT_EQ(dialogs.representationAsked, 1);
  EXPECT_EQ(file.m_nShapeRep, 0);
  EXPECT_TRUE(msgs->Texts().empty());
}

TEST(IsolineFileRead, FailuresAndDefaultValues) {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages msgs;
  CQvIsolineFile file;
  // A column file without contours.
  EXPECT_FALSE(file.ReadContourFile(dir.Write("empty.tcn", "Heights\ncomment\n")));
  EXPECT_EQ(msgs->Texts().back(), "No contours read\n\n" + (dir / "empty.tcn"));
  // The reader's error with the file it concerns.
  EXPECT_FALSE(file.ReadContourFile(dir / "missing.cth"));
  EXPECT_EQ(msgs->Texts().back(),
            GetErrorNumberText(file.m_ConData.m_nError, dir / "missing.cth", ""));
  EXPECT_EQ(file.m_bDataLoaded, 0);

  // A kind without its own default keeps the data set's, raised for heights.
  file.m_ConData.m_dDefaultValue = -5;
  ASSERT_TRUE(file.ReadContourFile(dir.Write("h.tcn", "Heights\ncomment\n1 2 150\n0 0\n10 10\n")));
  EXPECT_DOUBLE_EQ(file.m_ConData.m_dDefaultValue, 0);
  EXPECT_EQ(file.m_nFormat, 1242);
}

// An own contour file whose first record's count is -1 holds no contour: the viewer says
// so and names it, instead of reading every later line as a point of one diagonal line.
// One whose extent no map reaches is refused with the reader's message.
TEST(IsolineFileRead, AFirstCountOfMinusOneHoldsNoContours) {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages msgs;
  const std::string head =
      "Hill\r\n02DATATYPE   CONTYPE    DEFVAL   DEFTYPE\r\n         1         1    0.0000         0\r\n"
      "      WEST     SOUTH      EAST     NORTH\r\n";
  const std::string rest =
      "    WEORIG    SNORIG\r\n         0         0\r\n"
      "        -1   10.0000    0.0000    0.0000    0.0000 0 0 0 1 0\r\n"
      "   415235.83  5615250.00\r\n   415250.00  5615216.87\r\n"
      "       118   20.0000    0.0000    0.0000    0.0000 0 0 0 1 0\r\n"
      "   415235.83  5615250.00\r\n";
  CQvIsolineFile file;
  const std::string none = dir.Write("none.cth", head + "    409000   5609000    417000   5617000\r\n" + rest);
  EXPECT_FALSE(file.ReadContourFile(none));
  EXPECT_EQ(file.m_ConData.GetCount(), 0);
  ASSERT_EQ(msgs->Texts().size(), 1u);
  EXPECT_EQ(msgs->Texts()[0], "No contours read\n\n" + none);
  const std::string far = dir.Write("far.cth", head + "    409000   5609000     1e308   5617000\r\n" + rest);
  EXPECT_FALSE(file.ReadContourFile(far));
  ASSERT_EQ(msgs->Texts().size(), 2u);
  EXPECT_EQ(msgs->Texts()[1], GetErrorNumberText(15210, far, ""));
  EXPECT_EQ(file.m_bDataLoaded, 0);
}

// ---------------------------------------------------------------------------- saving

struct ForeignCase {
  const char* name;
  const char* bytes;  // empty: the NTF fixture
  const char* fileType;
  const char* ownExtension;  // offered by Save As: the own format's, readable again
};

// File > Save of a file its own reader could not read back opens Save As; the original
// stays byte for byte.
TEST(IsolineFileSave, ForeignFormatsGoToSaveAs) {
  qvtest::TempDir dir;
  ASSERT_TRUE(WriteContours(dir / "wasp.dat", 1241, 1, 1, ThreeContours()));
  const ForeignCase cases[] = {
      {"h.tcn", "Heights\ncomment\n1 2 150\n0 0\n10 10\n", nullptr, "CTH"},
      {"r.rbs", "Roughness\n3 4\n0 0\n100 0\n100 100\n0 0\n0 0\n1 3 50 50\n-1\n3 0.03\n", nullptr,
       "CTR"},
      {"nt00.ntf", "", nullptr, "CTH"},
      {"wasp.dat", "", "MAP", "CTH"},
  };
  for (const ForeignCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path = dir / c.name;
    if (c.bytes && *c.bytes) path = dir.Write(c.name, c.bytes);
    if (std::string(c.name) == "nt00.ntf") {
      ASSERT_TRUE(plat::CopyFile(qvtest::DataPath("contourviewer/nt00.ntf"), path, false));
    }
    const std::string before = qvtest::ReadAll(path);
    plat::ScopedScriptedMessages msgs;
    plat::ScopedScriptedFileChoice choice;
    ScriptedContourDialogs dialogs;
    if (c.fileType) dialogs.fileTypes.push_back(c.fileType);
    CQvIsolineFile file;
    file.SetDialogs(&dialogs);
    ASSERT_TRUE(file.ReadContourFile(path));
    // Cancelled: nothing written, still modified, the same path.
    ContourSaveOutcome out = file.SaveDocument(path, path, true);
    EXPECT_FALSE(out.saved);
    EXPECT_TRUE(out.modified);
    EXPECT_EQ(out.path, path);
    ASSERT_EQ(choice->Requests().size(), 1u);
    EXPECT_EQ(choice->Requests()[0].kind, plat::FileChoiceRequest::Kind::Save);
    EXPECT_EQ(choice->Requests()[0].defaultExtension, c.ownExtension);
    const std::string name = c.name;
    EXPECT_EQ(choice->Requests()[0].initialName, name.substr(0, name.size() - 3) + c.ownExtension);
    EXPECT_EQ(qvtest::ReadAll(path), before);
    // A name chosen without extension gets the own extension of the data, and reads back.
    const std::string stem = std::string("saved_") + c.name[0];
    choice->QueueAnswer(dir / stem);
    out = file.SaveDocument(path, path, true);
    EXPECT_TRUE(out.saved);
    EXPECT_TRUE(out.written);
    EXPECT_FALSE(out.modified);
    const std::string saved = dir / (stem + "." + c.ownExtension);
    EXPECT_EQ(out.path, saved);
    EXPECT_EQ(qvtest::ReadAll(path), before);
    CQvIsolineFile again;
    ASSERT_TRUE(again.ReadContourFile(saved));
    EXPECT_EQ(again.m_ConData.GetCount(), file.m_ConData.GetCount());
    EXPECT_EQ(again.m_ConData.m_nDataType, file.m_ConData.m_nDataType);
  }
}

TEST(IsolineFileSave, OwnFormatsAndTheirMessages) {
  qvtest::TempDir dir;
  ASSERT_TRUE(WriteContours(dir / "h.cth", 1201, 1, 1, ThreeContours()));
  plat::ScopedScriptedMessages msgs;
  plat::ScopedScriptedFileChoice choice;
  CQvIsolineFile file;
  ASSERT_TRUE(file.ReadContourFile(dir / "h.cth"));
  const std::string before = qvtest::ReadAll(dir / "h.cth");

  // Unchanged: nothing written, but saved.
  ContourSaveOutcome out = file.SaveDocument(dir / "h.cth", dir / "h.cth", false);
  EXPECT_TRUE(out.saved);
  EXPECT_FALSE(out.written);
  EXPECT_EQ(qvtest::ReadAll(dir / "h.cth"), before);
  out = file.SaveDocument(dir / "h.cth", dir / "h.cth", true);
  EXPECT_TRUE(out.written);
  EXPECT_EQ(out.path, dir / "h.cth");
  EXPECT_TRUE(msgs->Texts().empty());

  // Save As to DXF writes and keeps the document's path.
  choice->QueueAnswer(dir / "h.dxf");
  out = file.SaveDocumentAs(dir / "h.cth", false);
  EXPECT_TRUE(out.written);
  EXPECT_EQ(out.path, dir / "h.cth");
  EXPECT_EQ(msgs->Texts().back(),
            "The data format has been saved but it cannot be retained internally.\n\n"
            "The original data file is still active.");
  EXPECT_EQ(choice->Requests().back().defaultExtension, "CTH");

  // A shapefile path is refused.
  out = file.SaveDocument(dir / "a.shp", dir / "a.shp", true);
  EXPECT_FALSE(out.saved);
  EXPECT_TRUE(out.modified);
  EXPECT_EQ(msgs->Texts().back(), "Shape files cannot be saved directly.\n\nPlease use File Save As.");
}

// Save As writes the file type chosen in the dialog: a name typed without an extension
// under "AutoCad DXF data" is a DXF file, whatever the open file's type. The WAsP map stays
// open and the same; a second Save As to a type of its own reader keeps it too.
TEST(IsolineFileSave, SaveAsWritesTheTypeChosen) {
  qvtest::TempDir dir;
  ASSERT_TRUE(WriteContours(dir / "hill.MAP", 1241, 1, 1, ThreeContours()));
  const std::string before = qvtest::ReadAll(dir / "hill.MAP");
  plat::ScopedScriptedMessages msgs;
  plat::ScopedScriptedFileChoice choice;
  CQvIsolineFile file;
  msgs->QueueAnswer(plat::IdYes);  // heights
  ASSERT_TRUE(file.ReadContourFile(dir / "hill.MAP"));
  struct Case {
    int32_t filter;
    const char* written;
    int32_t format;  // as the file's bytes say (0: the own format, which names none)
  } cases[] = {{2, "frommap_d.DXF", 1234}, {3, "frommap_e.E00", 1250}, {1, "frommap_c.CTH", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.written);
    const std::string typed = std::string(c.written).substr(0, 9);
    choice->QueueAnswer(dir / typed, c.filter);
    const ContourSaveOutcome out = file.SaveDocumentAs(dir / "hill.MAP", false);
    EXPECT_TRUE(out.written);
    ASSERT_TRUE(plat::PathExists(dir / c.written));
    EXPECT_FALSE(plat::PathExists(dir / (typed + ".MAP")));
    if (c.format) EXPECT_EQ(IdentifyContourFormat(qvtest::ReadAll(dir / c.written), ""), c.format);
    EXPECT_EQ(qvtest::ReadAll(dir / "hill.MAP"), before);
  }
  // The own file is read back as the heights.
  CQvIsolineFile again;
  ASSERT_TRUE(again.ReadContourFile(dir / "frommap_c.CTH"));
  EXPECT_EQ(again.m_ConData.GetCount(), 3);
}

// After Save As into the own format from a file its writer cannot write (a column file, a
// shapefile), the document is that own file: Save writes it without the Save As dialog.
TEST(IsolineFileSave, SaveAfterSaveAsSaves) {
  qvtest::TempDir dir;
  const std::string tcn = dir.Write("h.tcn", "Heights\ncomment\n1 2 150\n0 0\n10 10\n");
  plat::ScopedScriptedMessages msgs;
  plat::ScopedScriptedFileChoice choice;
  CQvIsolineFile file;
  ASSERT_TRUE(file.ReadContourFile(tcn));
  choice->QueueAnswer(dir / "h2");
  ContourSaveOutcome out = file.SaveDocumentAs(tcn, false);
  ASSERT_TRUE(out.written);
  EXPECT_EQ(out.path, dir / "h2.CTH");
  ASSERT_EQ(choice->Requests().size(), 1u);
  file.m_ConData.m_strTitle = "Changed";
  out = file.SaveDocument(out.path, out.path, true);
  EXPECT_TRUE(out.saved);
  EXPECT_TRUE(out.written);
  EXPECT_EQ(out.path, dir / "h2.CTH");
  EXPECT_EQ(choice->Requests().size(), 1u);  // no dialog
  EXPECT_NE(qvtest::ReadAll(dir / "h2.CTH").find("Changed"), std::string::npos);
  EXPECT_TRUE(msgs->Texts().empty());
  // Save As of the own file offers its own extension again.
  choice->QueueAnswer(std::nullopt);
  file.SaveDocumentAs(out.path, true);
  EXPECT_EQ(choice->Requests().back().defaultExtension, "CTH");
  EXPECT_EQ(choice->Requests().back().initialName, "h2.CTH");
}

// A failing write answers false and keeps the modified flag and the old path.
TEST(IsolineFileSave, FailedWriteKeepsFlagAndPath) {
  qvtest::TempDir dir;
  ASSERT_TRUE(WriteContours(dir / "h.cth", 1201, 1, 1, ThreeContours()));
  plat::ScopedScriptedMessages msgs;
  plat::ScopedScriptedFileChoice choice;
  CQvIsolineFile file;
  ASSERT_TRUE(file.ReadContourFile(dir / "h.cth"));
  choice->QueueAnswer(dir / "no/such/folder/x.cth");
  ContourSaveOutcome out = file.SaveDocumentAs(dir / "h.cth", false);
  EXPECT_FALSE(out.saved);
  EXPECT_FALSE(out.written);
  EXPECT_TRUE(out.modified);
  EXPECT_EQ(out.path, dir / "h.cth");
  ASSERT_FALSE(msgs->Texts().empty());
  EXPECT_EQ(msgs->Texts().back(), file.m_ConData.GetErrorText());
  // The same for Save onto a name that is a folder.
  plat::CreateFolder(dir / "d.cth");
  out = file.SaveDocument(dir / "d.cth", dir / "h.cth", true, true);
  EXPECT_FALSE(out.saved);
  EXPECT_TRUE(out.modified);
  EXPECT_EQ(out.path, dir / "h.cth");
}

// File Information renames for a new data type without looking at the disk; the next Save
// asks before replacing a file of that name.
TEST(IsolineFileSave, TypeChangeAsksBeforeReplacing) {
  qvtest::TempDir dir;
  ASSERT_TRUE(WriteContours(dir / "h.cth", 1201, 1, 1, ThreeContours()));
  const std::string other = dir.Write("h.CTR", "someone else's roughness");
  plat::ScopedScriptedMessages msgs;
  plat::ScopedScriptedFileChoice choice;
  CQvIsolineFile file;
  ASSERT_TRUE(file.ReadContourFile(dir / "h.cth"));

  ContourFileProperties props = file.GetProperties();
  props.dataType = 2;
  props.contourType = 3;
  bool modified = false;
  const std::string renamed = file.ApplyProperties(props, dir / "h.cth", modified);
  EXPECT_TRUE(modified);
  EXPECT_EQ(renamed, other);
  EXPECT_EQ(qvtest::ReadAll(other), "someone else's roughness");
  // Every contour is closed for roughness.
  for (int k = 0; k < file.m_ConData.GetCount(); ++k) {
    const CMapContour* c = file.m_ConData.GetContour(static_cast<size_t>(k));
    EXPECT_EQ(c->m_Eastings.front(), c->m_Eastings.back());
    EXPECT_EQ(c->m_Northings.front(), c->m_Northings.back());
  }
  EXPECT_EQ(file.m_ConData.GetContour(0)->m_nPoints, 4);
  EXPECT_EQ(file.m_ConData.GetContour(2)->m_nPoints, 4);  // closed already

  // No: Save As instead (cancelled here); the other file stays.
  msgs->QueueAnswer(plat::IdNo);
  ContourSaveOutcome out = file.SaveDocument(renamed, renamed, true);
  EXPECT_FALSE(out.saved);
  EXPECT_TRUE(out.modified);
  ASSERT_EQ(msgs->Messages().size(), 1u);
  EXPECT_EQ(msgs->Messages()[0].text, "h.CTR already exists.\nDo you want to replace it?");
  EXPECT_EQ(msgs->Messages()[0].buttons, plat::Buttons::YesNoDefaultNo);
  EXPECT_EQ(choice->Requests().size(), 1u);
  EXPECT_EQ(qvtest::ReadAll(other), "someone else's roughness");
  // Yes replaces it, and a later Save does not ask again.
  msgs->QueueAnswer(plat::IdYes);
  out = file.SaveDocument(renamed, renamed, true);
  EXPECT_TRUE(out.written);
  EXPECT_EQ(out.path, renamed);
  EXPECT_NE(qvtest::ReadAll(other), "someone else's roughness");
  msgs->Clear();
  out = file.SaveDocument(renamed, renamed, true);
  EXPECT_TRUE(out.written);
  EXPECT_TRUE(msgs->Texts().empty());

  // Only the title: modified, same path, nothing asked later.
  props = file.GetProperties();
  props.title = "Renamed";
  modified = false;
  EXPECT_EQ(file.ApplyProperties(props, renamed, modified), renamed);
  EXPECT_TRUE(modified);
  EXPECT_EQ(file.m_ConData.m_strTitle, "Renamed");
}

TEST(IsolineFileSave, ShapefileSaveAsAsksTheRepresentationFirst) {
  plat::ScopedScriptedMessages msgs;
  plat::ScopedScriptedFileChoice choice;
  ScriptedContourDialogs dialogs;
  dialogs.representations.push_back(2);
  CQvIsolineFile file;
  file.SetDialogs(&dialogs);
  ContourSaveOutcome out = file.SaveDocumentAs("/d/lines.shp", false);
  EXPECT_FALSE(out.saved);
  EXPECT_EQ(file.m_nShapeRep, 2);
  EXPECT_TRUE(choice->Requests().empty());
  EXPECT_EQ(msgs->Texts(), (std::vector<std::string>{"Shape file representation needs setting for export.",
                                                     "Select File Save As again to export the file."}));
}

// ---------------------------------------------------------------------------- append

TEST(IsolineFileAppend, MapToMapDocumentReadsAsWaspMap) {
  qvtest::TempDir dir;
  ASSERT_TRUE(WriteContours(dir / "a.map", 1241, 1, 1, ThreeContours()));
  ASSERT_TRUE(WriteContours(dir / "b.map", 1241, 1, 1, {{130, {{5000, 5000}, {6000, 6100}}}}));
  plat::ScopedScriptedMessages msgs;
  plat::ScopedScriptedFileChoice choice;
  msgs->QueueAnswer(plat::IdYes);
  CQvIsolineFile file;
  ASSERT_TRUE(file.ReadContourFile(dir / "a.map"));
  const std::string title = file.m_ConData.m_strTitle;
  choice->QueueAnswer(dir / "b.map");
  ASSERT_TRUE(file.AppendFile(dir / "a.map"));
  EXPECT_EQ(choice->Requests()[0].filter, "WAsP data (*.MAP)|*.MAP||");
  EXPECT_EQ(file.m_ConData.GetCount(), 4);
  EXPECT_DOUBLE_EQ(file.m_ConData.GetContour(3)->m_dValue, 130);
  EXPECT_EQ(file.m_ConData.m_nDataType, 1);
  EXPECT_EQ(file.m_ConData.m_strTitle, title);
  EXPECT_GE(file.m_ConData.m_nEast, 6000);
}

TEST(IsolineFileAppend, RefusalsByTypeAndShapefile) {
  qvtest::TempDir dir;
  ASSERT_TRUE(WriteContours(dir / "h.cth", 1201, 1, 1, ThreeContours()));
  ASSERT_TRUE(WriteContours(dir / "r.ctr", 1201, 2, 3, {{0.03, {{0, 0}, {9, 9}, {0, 9}, {0, 0}}}}));
  ASSERT_TRUE(WriteContours(dir / "s.cth", 1201, 1, 2, {{10, {{0, 0}, {9, 9}}}}));
  plat::ScopedScriptedMessages msgs;
  plat::ScopedScriptedFileChoice choice;
  CQvIsolineFile file;
  ASSERT_TRUE(file.ReadContourFile(dir / "h.cth"));
  choice->QueueAnswer(dir / "r.ctr");
  EXPECT_FALSE(file.AppendFile(dir / "h.cth"));
  EXPECT_EQ(msgs->Texts().back(), "The file being appended is not a height data file.");
  choice->QueueAnswer(dir / "s.cth");
  EXPECT_FALSE(file.AppendFile(dir / "h.cth"));
  EXPECT_EQ(msgs->Texts().back(), "The file being appended is not of normal contour type.");
  EXPECT_EQ(choice->Requests()[0].filter, "Quorvane height data (*.CTH)|*.CTH||");
  EXPECT_FALSE(file.AppendFile(dir / "lines.shp"));
  EXPECT_EQ(msgs->Texts().back(),
            "Cannot append to an open shape file.\n\n"
            "Use File Save As specifying a Quorvane file type before appending.");
  EXPECT_EQ(choice->Requests().size(), 2u);
}

// ------------------------------------------------------------------------ merged New

TEST(IsolineFileMerge, FilesMergedIntoANewOwnFile) {
  qvtest::TempDir dir;
  ASSERT_TRUE(WriteContours(dir / "a.cth", 1201, 1, 1, ThreeContours()));
  ASSERT_TRUE(WriteContours(dir / "b.cth", 1201, 1, 1, {{130, {{5000, 5000}, {6000, 6100}}}}));
  plat::ScopedScriptedMessages msgs;
  CQvIsolineFile file;
  ContourMergeRequest request;
  request.files = {dir / "a.cth", dir / "b.cth"};
  request.dataType = 1;
  request.west = 10, request.east = 5;  // not proper: the extent read stays
  request.outputFile = dir / "m.cth";
  ASSERT_TRUE(file.WriteMergedFile(request));
  ASSERT_TRUE(file.ReadContourFile(dir / "m.cth"));
  EXPECT_EQ(file.m_ConData.GetCount(), 4);
  EXPECT_EQ(file.m_ConData.m_nContourType, 1);
  EXPECT_LE(file.m_ConData.m_nWest, 1000);
  EXPECT_GE(file.m_ConData.m_nEast, 6000);

  request.west = 0, request.south = 0, request.east = 9000, request.north = 9000;
  ASSERT_TRUE(file.WriteMergedFile(request));
  ASSERT_TRUE(file.ReadContourFile(dir / "m.cth"));
  EXPECT_EQ(file.m_ConData.m_nEast, 9000);

  request.files = {dir / "a.cth", dir / "missing.cth"};
  EXPECT_FALSE(file.WriteMergedFile(request));
  EXPECT_EQ(msgs->Texts().back().rfind("Error reading " + dir / "missing.cth" + "\n\n", 0), 0u);
}

}  // namespace
