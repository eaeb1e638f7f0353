/*
 * Checks how a CQVOptimData run writes its limits and boundaries to a feature file, reads such a
 * file back in place of what it holds, and appends the regions of a contour file behind its own
 * boundaries. A shared fixture supplies a run with known limits and origin, a folder for the files
 * and the list of messages raised. Read tests use files from the run's own writer or from
 * CQVFeatureData, while append tests compose theirs as text. Refusals are judged by both the
 * message and what is left in the run, since a refused read can still empty the boundaries.
 */
#include "datadocs/project/qvfeaturedata.h"
#include "designer/rundata/qvoptimdata.h"
#include "tests/datadocs/streamio.h"
#include "tests/designer/rundata/rundatafixture.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using Points = std::vector<std::pair<float, float>>;

class BoundaryFileTest : public rdtest::RunDataTest {
 protected:
  // The project comes from the base fixture, which is built before the members, so its address can
  // be given to the run here. Limits and origin differ from a new document's 0, 0, 1000, 1000 and
  // 0, 0, so values that come back from a file cannot be mistaken for defaults.
  BoundaryFileTest() : run(&project) {
    run.OverallLimit = {1000, 2000, 3000, 4000};
    run.OriginEast = 100, run.OriginNorth = 200;
  }
  std::string Path(const char* name) { return dir / name; }
  // A feature file of the given features, each (type, value, attribute, points).
  struct F {
    int32_t type, value, attribute;
    Points points;
  };
  // The first point of a feature opens it and the others become vertices, so a feature without
  // points adds nothing to the file. Coordinates are cut to whole numbers. The ASSERT at the end
  // leaves just this helper, and the calling test goes on after a failed write.
  void WriteFeatures(const std::string& path, const std::vector<F>& features) {
    CQVFeatureData f;
    f.m_nDataType = 3, f.m_nContourType = 1, f.m_nDefaultType = 100;
    for (const F& ft : features) {
      for (size_t k = 0; k < ft.points.size(); ++k) {
        const auto [e, n] = ft.points[k];
        if (k == 0) {
          f.AddFeature(int32_t(e), int32_t(n), ft.type, ft.attribute, 0, 0, 0, 0);
          f.SetCurrentValue(ft.value);
        } else {
          f.AddVertex(int32_t(e), int32_t(n));
        }
      }
    }
    f.m_nWest = 0, f.m_nSouth = 0, f.m_nEast = 5000, f.m_nNorth = 5000;
    ASSERT_TRUE(f.OutputData(path));
  }
  // What a refused read must leave as it was.
  void ExpectUnchanged(const CQVOptimData& before) {
    // The comparison is with a second document, so the caller must first give that one the same
    // limits, east origin and boundaries as the run.
    EXPECT_EQ(run.OverallLimit, before.OverallLimit);
    EXPECT_EQ(run.OriginEast, before.OriginEast);
    EXPECT_EQ(run.NoOfBoundaries, before.NoOfBoundaries);
    EXPECT_EQ(run.m_pointEast, before.m_pointEast);
    EXPECT_EQ(run.m_margin, before.m_margin);
  }

  CQVOptimData run;
};

TEST_F(BoundaryFileTest, WriteThenReadGivesWholeMetrePolygonsSidesMarginsAndLimit) {
  run.AddBoundary(2, 1, 25, Points{{1100, 2100}, {1100, 2900}, {1900, 2900}, {1900, 2100}});
  // Halves round upward when written: 100.5 comes back as 101 but -100.5 as -100, while 1500.4
  // gives 1500 and 2700.6 gives 2701.
  run.AddBoundary(0, 0, -10, Points{{100.5f, 2500}, {-100.5f, 2600}, {1500.4f, 2700.6f}});
  const std::string path = Path("NH.ZIV");
  ASSERT_TRUE(run.WriteBoundaryFile(path)) << Messages();
  // Limits carry the combined code 20103; inside 102 and outside 104 with value 0.
  const std::string text = qvtest::ReadAll(path);
  EXPECT_NE(text.find("20103"), std::string::npos);

  CQVOptimData back(&project);
  // Limits unlike those in the file show that the read replaces them.
  back.OverallLimit = {0, 0, 1, 1};
  EXPECT_EQ(back.ReadBoundaryFile(path), 1) << Messages();
  EXPECT_EQ(back.OverallLimit, (std::array<int32_t, 4>{1000, 2000, 3000, 4000}));
  EXPECT_EQ(back.OriginEast, 100);
  EXPECT_EQ(back.OriginNorth, 200);
  ASSERT_EQ(back.NoOfBoundaries, 2);
  EXPECT_EQ(back.m_type, (std::vector<int32_t>{0, 0}));  // every boundary a polygon now
  EXPECT_EQ(back.m_turbinesInside, (std::vector<int32_t>{1, 0}));
  EXPECT_EQ(back.m_margin, (std::vector<int32_t>{25, -10}));
  EXPECT_EQ(back.m_noOfPoints, (std::vector<int32_t>{4, 3}));
  // First and last points are numbered from 1 over all boundaries together: four points take 1 to
  // 4, so the next three take 5 to 7. The coordinate arrays themselves are indexed from 0.
  EXPECT_EQ(back.m_firstPoint, (std::vector<int32_t>{1, 5}));
  EXPECT_EQ(back.m_lastPoint, (std::vector<int32_t>{4, 7}));
  EXPECT_EQ(back.m_pointEast, (std::vector<float>{1100, 1100, 1900, 1900, 101, -100, 1500}));
  EXPECT_EQ(back.m_pointNorth, (std::vector<float>{2100, 2900, 2900, 2100, 2500, 2600, 2701}));
  EXPECT_TRUE(msgs->Texts().empty()) << Messages();
}

TEST_F(BoundaryFileTest, NoBoundariesWritesTheLimitsAloneAndReadsBackNone) {
  const std::string path = Path("NH.ZIV");
  ASSERT_TRUE(run.WriteBoundaryFile(path));
  CQVOptimData back(&project);
  // A boundary held before the read must be gone afterwards. The result is still 1, as a file with
  // the limits alone is a valid one.
  back.AddBoundary(0, 1, 0, Points{{1, 1}, {2, 2}, {3, 1}});
  EXPECT_EQ(back.ReadBoundaryFile(path), 1);
  EXPECT_EQ(back.NoOfBoundaries, 0);
  EXPECT_TRUE(back.m_pointEast.empty());
  EXPECT_EQ(back.OverallLimit, run.OverallLimit);
}

TEST_F(BoundaryFileTest, FilesWithoutOneLimitsFeatureAreRefused) {
  const Points square{{10, 10}, {10, 20}, {20, 20}, {20, 10}};
  run.AddBoundary(0, 1, 5, square);
  struct Case {
    const char* name;
    std::vector<F> features;
    const char* message;
    // A file with a single feature that is not the limits costs the run its boundaries, though not
    // its limits. With several features and no single limits among them the run stays as it was.
    bool boundariesKept;
  };
  const Case cases[] = {
      {"only a boundary", {{102, 0, 0, square}}, "Only boundary is not the limits", false},
      {"three, no limits",
       {{102, 0, 0, square}, {104, 0, 0, square}, {102, 0, 3, square}},
       "The boundary file has no single limits boundary.", true},
      {"two limits", {{103, 2, 0, square}, {103, 2, 0, square}},
       "The boundary file has no single limits boundary.", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A twin of the run, built afresh for each case, serves as the record of the state before the
    // read.
    CQVOptimData before(&project);
    before.OverallLimit = run.OverallLimit, before.OriginEast = run.OriginEast;
    before.AddBoundary(0, 1, 5, square);
    WriteFeatures(Path("bad.ZIV"), c.features);
    // Cleared after the file is written, so the exact comparison below sees the messages of the
    // read alone.
    msgs->Clear();
    EXPECT_EQ(run.ReadBoundaryFile(Path("bad.ZIV")), 0);
    EXPECT_EQ(msgs->Texts(), std::vector<std::string>{c.message});
    if (c.boundariesKept) {
      ExpectUnchanged(before);
    } else {
      EXPECT_EQ(run.NoOfBoundaries, 0);
      EXPECT_EQ(run.OverallLimit, before.OverallLimit);
      // Puts back the boundary that this refusal removed, as the next case starts from the same
      // run.
      run.AddBoundary(0, 1, 5, square);
    }
  }
  // A missing or empty file: no features at all.
  msgs->Clear();
  // A file that cannot supply features acts like an empty one: the result is 0 and the boundaries
  // go, but the limits stay.
  EXPECT_EQ(run.ReadBoundaryFile(Path("missing.ZIV")), 0);
  EXPECT_EQ(msgs->Texts().back(), "Attempt to delete limits ignored");
  EXPECT_EQ(run.NoOfBoundaries, 0);
  EXPECT_EQ(run.OverallLimit, (std::array<int32_t, 4>{1000, 2000, 3000, 4000}));
}

// A boundary contour file of the suite's own layout: closed regions (the last point repeats
// the first) with the margin as the record's fifth number and the side code as its sixth.
std::string ContourFile(const std::vector<std::pair<double, double>>& codes, int points,
                        int dataType = 4, int contourType = 3) {
  char line[200];
  std::string s = "BOUNDARY\r\n02DATATYPE   CONTYPE    DEFVAL   DEFTYPE\r\n";
  std::snprintf(line, sizeof line, "%10d %9d %9.4f %9d\r\n", dataType, contourType, 0.0, 0);
  s += line;
  s += "      WEST     SOUTH      EAST     NORTH\r\n         0         0      5000      5000\r\n";
  s += "    WEORIG    SNORIG\r\n         0         0\r\n";
  for (const auto& [margin, side] : codes) {
    std::snprintf(line, sizeof line, "%10d %9.4f %9.4f %9.4f %9.4f %d 0 0 0 0\r\n", points, 0.0,
                  0.0, 0.0, margin, int(side));
    s += line;
    for (int k = 0; k < points; ++k) {
      // The last point takes the place of point 0 and closes the region. With 6 points p runs 0,
      // 1, 2, 3, 4, 0, and the norths are 200, 202, 208, 218, 232, 200.
      const int p = k == points - 1 ? 0 : k;
      std::snprintf(line, sizeof line, "%12.2f %11.2f\r\n", 100.0 + p, 200.0 + 2 * p * p);
      s += line;
    }
  }
  return s;
}

TEST_F(BoundaryFileTest, AppendTakesRegionsWithSideAndMarginAfterTheBoundaries) {
  // The file layout is the contour writer's; write one through it to learn its head.
  run.AddBoundary(2, 1, 0, Points{{1, 1}, {1, 2}, {2, 2}, {2, 1}});
  // Four and five points make nine in all, so the first appended region must start at point 10.
  run.AddBoundary(0, 0, 0, Points{{1, 1}, {1, 2}, {2, 2}, {2, 1}, {3, 3}});
  const std::string path = Path("B.CTB");
  {
    // Binary mode keeps the CR LF pairs as composed, and the end of the block closes the stream,
    // so the whole text is on disk before the append opens it.
    std::ofstream out(path, std::ios::binary);
    out << ContourFile({{25.9, 11}, {0, 21}, {0, 12}, {0, 2}, {0, 0}}, 6);
  }
  ASSERT_TRUE(run.AppendBoundaryFile(path)) << Messages();
  ASSERT_EQ(run.NoOfBoundaries, 7);
  // Side codes 11 and 21 become 1, while 12, 2 and 0 become 0.
  EXPECT_EQ(std::vector<int32_t>(run.m_turbinesInside.begin() + 2, run.m_turbinesInside.end()),
            (std::vector<int32_t>{1, 1, 0, 0, 0}));
  // The margin 25.9 is cut, not rounded.
  EXPECT_EQ(run.m_margin[2], 25);
  EXPECT_EQ(run.m_type[2], 0);
  EXPECT_EQ(run.m_firstPoint[2], 10);
  EXPECT_EQ(run.m_lastPoint[2], 15);
  EXPECT_EQ(run.m_noOfPoints[2], 6);
  EXPECT_FLOAT_EQ(run.m_pointEast[9], 100.0f);
  // Index 13 is the fifth point of the first appended region, after nine older points: p is 4, so
  // 200 + 2 * 16 = 232.
  EXPECT_FLOAT_EQ(run.m_pointNorth[13], 232.0f);

  CQVOptimData empty(&project);
  ASSERT_TRUE(empty.AppendBoundaryFile(path));
  // With no points before it the first region starts at 1, so the offset comes from the points
  // already held.
  EXPECT_EQ(empty.m_firstPoint[0], 1);
  EXPECT_EQ(empty.m_lastPoint[0], 6);
}

TEST_F(BoundaryFileTest, AppendRefusalsLeaveTheRunUnchanged) {
  run.AddBoundary(0, 1, 5, Points{{1, 1}, {1, 2}, {2, 2}});
  struct Case {
    const char* name;
    std::string text;
    std::string message;
  };
  const Case cases[] = {
      {"height data", ContourFile({{0, 1}}, 3, 1, 3), "The file being appended is not a boundary file."},
      {"normal contours", ContourFile({{0, 1}}, 3, 4, 1),
       "The file being appended is not of region contour type."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = Path("X.CTB");
    {
      std::ofstream out(path, std::ios::binary);
      out << c.text;
    }
    msgs->Clear();
    EXPECT_FALSE(run.AppendBoundaryFile(path));
    EXPECT_EQ(msgs->Texts(), std::vector<std::string>{c.message});
    EXPECT_EQ(run.NoOfBoundaries, 1);
    // The three points of the run's own boundary are still the only ones, so nothing of the
    // refused file was added.
    EXPECT_EQ(run.m_pointEast.size(), 3u);
  }
  msgs->Clear();
  EXPECT_FALSE(run.AppendBoundaryFile(Path("none.CTB")));
  ASSERT_EQ(msgs->Texts().size(), 1u);
  // A result of 0 from rfind means the message begins with this text. What follows the blank line
  // is left open.
  EXPECT_EQ(msgs->Texts()[0].rfind("Error reading " + Path("none.CTB") + ".\n\n", 0), 0u);
}

TEST_F(BoundaryFileTest, PathsJoinTheRunFilesToTheProjectFolder) {
  run.LayoutFile = ".\\Layout1.QVL";
  run.FlowFile = ".\\ZedeRazo\\F1.QVF";
  run.TurbineFile = "";
  EXPECT_EQ(run.GetLayoutPath(), run.MakeProjectFilePath(".\\Layout1.QVL"));
  EXPECT_NE(run.GetLayoutPath().find("Layout1.QVL"), std::string::npos);
  EXPECT_EQ(run.GetFlowPath(), run.MakeProjectFilePath(".\\ZedeRazo\\F1.QVF"));
  // An empty name goes through the same join as the others and is not turned into an empty path by
  // the getter.
  EXPECT_EQ(run.GetTurbinePath(), run.MakeProjectFilePath(""));
}

}  // namespace
