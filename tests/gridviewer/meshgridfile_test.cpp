/*
 * Exercises the document behind an open grid: naming and typing the output, deciding whether a
 * save is possible, and writing edited rows to disk. The naming rules are checked through tables
 * of static calls, the rest on small grids in a temporary directory. A document carries a path and
 * a count of applied boundaries between calls. A successful write resets the count, and OutputGrid
 * also moves the path to the new file; a failed write must leave both, and the files on disk, as
 * they were. Results are read back through a separate CGridData.
 */
#include "gridviewer/meshgridfile.h"

#include "platform/messagebox.h"
#include "terrain/grids/griddata.h"
#include "tests/gridviewer/gridfixture.h"
#include "tests/support/stagedfiles.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using qvtest::GridShape;
using qvtest::MakeGrid;

TEST(MeshGridFile, RoughnessByTypeCodeOrName) {
  const struct {
    const char* type;
    const char* path;
    // Either sign is enough: the type codes GTR1 and FTR1 count whatever the name, and the
    // extensions GTR and FTR in capitals count whatever the code.
    bool roughness;
  } cases[] = {{"GTH1", "a/site.gtr", false},  // a lower-case name does not count
               {"GTR1", "a/site.dat", true},  {"FTR1", "a/x", true},     {"NOI1", "a/x.GTR", true},
               {"NOI1", "a/x.FTR", true},     {"GTH2", "a/x.GTH", false}};
  for (const auto& c : cases)
    EXPECT_EQ(CQvMeshGridFile::IsRoughness(c.type, c.path), c.roughness) << c.type << c.path;
}

TEST(MeshGridFile, SaveAsPathsAndTypeCodes) {
  const struct {
    const char* chosen;
    int index;
    // The index picks the extension. A trailing dot is absorbed, a different extension is replaced
    // (flow.e00 at index 3 becomes flow.DXF), and the dot in the directory d.v is not taken for
    // one.
    const char* path;
  } exports[] = {{"/d/flow.", 2, "/d/flow.GRD"},
                 {"/d/flow.txt", 1, "/d/flow.XYZ"},
                 {"/d/flow", 5, "/d/flow.E00"},
                 {"/d.v/flow", 4, "/d.v/flow.ASC"},
                 {"/d/flow.e00", 3, "/d/flow.DXF"},
                 // The format's own extension typed in lower case stays as typed.
                 {"/d/kgm.asc", 4, "/d/kgm.asc"},
                 {"/d/kgm.Xyz", 1, "/d/kgm.Xyz"}};
  for (const auto& c : exports)
    EXPECT_EQ(CQvMeshGridFile::ExportPath(c.chosen, c.index), c.path) << c.chosen;
  EXPECT_EQ(CQvMeshGridFile::ExportFormat(1), 1111);
  EXPECT_EQ(CQvMeshGridFile::ExportFormat(2), 1144);
  EXPECT_EQ(CQvMeshGridFile::ExportFormat(3), 1134);
  EXPECT_EQ(CQvMeshGridFile::ExportFormat(4), 1150);
  EXPECT_EQ(CQvMeshGridFile::ExportFormat(5), 1151);
  // An index past the five formats gives 0.
  EXPECT_EQ(CQvMeshGridFile::ExportFormat(6), 0);

  EXPECT_EQ(CQvMeshGridFile::NativePath("/d/new.", "GTH"), "/d/new.GTH");
  EXPECT_EQ(CQvMeshGridFile::NativePath("/d/new.gth", "GTH"), "/d/new.gth");
  // The extension comes back in capitals, whatever the case in the path.
  EXPECT_EQ(CQvMeshGridFile::NativeExtension("/d/site.gtr"), "GTR");
  const struct {
    const char* ext;
    int dataType;
    int32_t factor;
    // A GTH grid gets GTH1 only as 16-bit data with factor 1; a factor of 10 or data type 3 gives
    // GTH2. An extension without a native type, such as NOI, gives an empty code.
    const char* type;
  } types[] = {{"GTH", 2, 1, "GTH1"}, {"GTH", 2, 10, "GTH2"}, {"GTH", 3, 1, "GTH2"},
               {"GTR", 2, 1, "GTR1"}, {"GTT", 4, 1, "GTT1"},  {"NOI", 2, 1, ""}};
  for (const auto& c : types)
    EXPECT_EQ(CQvMeshGridFile::NativeTypeCode(c.ext, c.dataType, c.factor), c.type) << c.ext;
}

TEST(MeshGridFile, OpenFailuresLeaveNothingOpen) {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages messages;
  CQvMeshGridFile doc;
  EXPECT_FALSE(doc.Open(dir / "none.gth"));
  // A file that exists but holds no grid is refused like a missing one, with a message of its own.
  EXPECT_FALSE(doc.Open(dir.Write("text.gth", "not a grid at all")));
  ASSERT_EQ(messages->Texts().size(), 2u);
  EXPECT_EQ(messages->Texts()[0], "Could not open file " + dir / "none.gth");
  EXPECT_FALSE(doc.m_bOpen);
  EXPECT_TRUE(doc.m_strGridPath.empty());

  // The name ends in gth while the type code is GTR1, so the roughness flag must come from the
  // code. The same document is reused after two failures to show that they left it usable.
  const std::string grid = MakeGrid<int16_t>(dir / "r.gth", GridShape{"GTR1"}, {{1, 2}, {3, 4}});
  ASSERT_TRUE(doc.Open(grid));
  EXPECT_TRUE(doc.m_bOpen);
  EXPECT_TRUE(doc.m_bRoughness);
  EXPECT_EQ(doc.m_strGridPath, grid);
}

TEST(MeshGridFile, SaveChecks) {
  plat::ScopedScriptedMessages messages;
  CQvMeshGridFile doc;
  // The fields are set by hand, since these checks need no grid on disk.
  doc.m_bOpen = true;
  doc.m_strGridPath = "/d/site.noi";
  EXPECT_FALSE(doc.CanSave(true));  // no boundaries
  doc.m_nBoundaries = 2;
  EXPECT_FALSE(doc.CanSave(false));
  // Both conditions are needed: at least one boundary applied and a true argument.
  EXPECT_TRUE(doc.CanSave(true));
  EXPECT_FALSE(doc.SaveAllowed());
  doc.m_strGridPath = "/d/site.gtr";
  EXPECT_TRUE(doc.SaveAllowed());
  // Exactly one message in all: the refused noi path gave it, while the allowed gtr path and the
  // CanSave calls stay silent.
  EXPECT_EQ(messages->Texts(),
            std::vector<std::string>{
                "Only modified height (GTH) and roughness (GTR) files can be saved."});
}

// Rows count from 1 and come from the level currently set on the grid. The buffer is 16-bit, so
// this suits only grids of that data type.
std::vector<int16_t> Row(CGridData& g, int32_t r) {
  std::vector<int16_t> v(static_cast<size_t>(g.GetNx()));
  EXPECT_EQ(g.ReadRow(r, v.data()), g.GetNx());
  return v;
}

// Three levels of 2 x 2; Save writes level 2 and keeps the others.
TEST(MeshGridFile, SaveWritesOneLevelInACopy) {
  qvtest::TempDir dir;
  const std::string path = dir / "flow.gth";
  {
    CGridData g;
    ASSERT_TRUE(g.CreateGrid(path, "GTH2", 2, 2, 2, 3));
    ASSERT_TRUE(g.SetXYZGrid(0, 0, 1, 10, 10, 3, 10, 10, 1, 2, 2, 3, 1));
    for (int level = 1; level <= 3; ++level) {
      g.SetLevel(level);
      for (int r = 1; r <= 2; ++r) {
        // The value names its place: level 3, row 2 holds 32. The second column is a hole
        // throughout.
        const int16_t v[2] = {static_cast<int16_t>(level * 10 + r), -999};
        ASSERT_TRUE(g.WriteRow(r, v));
      }
    }
    // Closed before the bytes are read below, so that the snapshot is of the finished file.
    ASSERT_TRUE(g.CloseGrid(true));
  }
  const std::string before = qvtest::ReadAll(path);
  CQvMeshGridFile doc;
  ASSERT_TRUE(doc.Open(path));
  doc.m_nBoundaries = 1;
  CGridData view;
  ASSERT_TRUE(view.OpenGrid(path, {}, CDAFile::modeRead));
  const int16_t r1[2] = {500, -999}, r2[2] = {600, 700};
  // A null entry stands for a row that cannot be had. The first row is good, so the failure comes
  // only after there was something to write.
  const void* rows[2] = {r1, nullptr};
  {
    plat::ScopedScriptedMessages messages;
    EXPECT_FALSE(doc.SaveRows(view, 2, rows));  // the second row cannot be written
    EXPECT_EQ(messages->Texts().size(), 1u);
  }
  // Compared byte for byte: the failed save must not have touched the grid, must keep the boundary
  // count so that saving can be tried again, and must leave no staged copy beside it.
  EXPECT_EQ(qvtest::ReadAll(path), before);
  EXPECT_EQ(doc.m_nBoundaries, 1);
  EXPECT_TRUE(qvtest::StagedBeside(path).empty());

  rows[1] = r2;
  EXPECT_TRUE(doc.SaveRows(view, 2, rows));
  EXPECT_EQ(doc.m_nBoundaries, 0);
  CGridData g;
  ASSERT_TRUE(g.OpenGrid(path, {}, CDAFile::modeRead));
  g.SetLevel(2);
  EXPECT_EQ(Row(g, 1), (std::vector<int16_t>{500, -999}));
  EXPECT_EQ(Row(g, 2), (std::vector<int16_t>{600, 700}));
  for (int level : {1, 3}) {
    // The levels that were not saved must still hold their first values, 12 and 32 in row 2.
    g.SetLevel(level);
    EXPECT_EQ(Row(g, 2), (std::vector<int16_t>{static_cast<int16_t>(level * 10 + 2), -999}));
  }
}

// A GTH2 grid with -999 holes saved natively as GTH1 keeps its holes, and a failed
// write leaves the document on the old grid.
TEST(MeshGridFile, NativeSaveKeepsHoles) {
  qvtest::TempDir dir;
  GridShape shape;
  shape.dx = shape.dy = 25;
  shape.title = "Holes";
  // The -1 is a real height placed beside a -999 hole, to show that a negative value is not
  // mistaken for a missing one.
  const std::string path = MakeGrid<int16_t>(dir / "h.gth", shape, {{-999, 2, 3}, {4, -1, -999}});
  CQvMeshGridFile doc;
  ASSERT_TRUE(doc.Open(path));
  doc.m_nBoundaries = 1;
  CGridData open;
  ASSERT_TRUE(open.OpenGrid(path, {}, CDAFile::modeRead));
  ASSERT_EQ(open.GetNoData(), -999);
  const int16_t r1[3] = {-999, 12, 13}, r2[3] = {14, -1, -999};
  const void* rows[2] = {r1, r2};

  // A directory already has the target name, so no file can be written there.
  std::filesystem::create_directory(dir / "taken.gth");
  {
    plat::ScopedScriptedMessages messages;
    EXPECT_FALSE(doc.OutputGrid(open, dir / "taken.gth", 2, rows));
    EXPECT_EQ(messages->Texts().size(), 1u);
  }
  EXPECT_EQ(doc.m_strGridPath, path);
  EXPECT_EQ(doc.m_nBoundaries, 1);

  // A row that cannot be had leaves an existing file as it was.
  const std::string saved = dir / "saved.gth";
  {
    // The unnamed stream closes at the end of this statement, so the old content is on disk before
    // the save is tried.
    std::ofstream(saved, std::ios::binary) << "an older grid";
    const void* broken[2] = {r1, nullptr};
    plat::ScopedScriptedMessages messages;
    EXPECT_FALSE(doc.OutputGrid(open, saved, 2, broken));
    EXPECT_EQ(messages->Texts().size(), 1u);
    EXPECT_EQ(qvtest::ReadAll(saved), "an older grid");
    EXPECT_EQ(doc.m_strGridPath, path);
    EXPECT_EQ(doc.m_nBoundaries, 1);
  }
  // The same target now succeeds and replaces the older file, and the document moves on to it.
  ASSERT_TRUE(doc.OutputGrid(open, saved, 2, rows));
  EXPECT_EQ(doc.m_strGridPath, saved);
  EXPECT_EQ(doc.m_nBoundaries, 0);
  CGridData g;
  ASSERT_TRUE(g.OpenGrid(saved, {}, CDAFile::modeRead));
  EXPECT_EQ(g.GetTypeCode(), "GTH1");
  EXPECT_EQ(g.GetNoData(), -999);
  EXPECT_EQ(g.GetTitle(), "Holes");
  // Two steps of 25 across three columns and one step across two rows, so the spacing survived the
  // change of type.
  EXPECT_DOUBLE_EQ(g.GetX1(), 50);
  EXPECT_DOUBLE_EQ(g.GetY1(), 25);
  EXPECT_EQ(Row(g, 1), (std::vector<int16_t>{-999, 12, 13}));
  EXPECT_EQ(Row(g, 2), (std::vector<int16_t>{14, -1, -999}));
  // -1 m is a height, the hole is still a hole.
  EXPECT_DOUBLE_EQ(g.InterpolateAt(2, 2), -1);
  // A hole is returned as the raw no-data value.
  EXPECT_DOUBLE_EQ(g.InterpolateAt(1, 1), g.GetRawNoData());
}

}  // namespace
