// The animation file: paths with their viewing rules written and read back, and the cases
// where a file is refused or its values are taken with their rules.
#include "scene3d/data/animationdata.h"

#include "foundation/errors/errorlist.h"
#include "tests/scene3d/data/scenefixture.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using s3dtest::SceneFiles;

// The defaults make a file that opens, so a case overrides only the values it is about.
struct FileParts {
  std::string format = "4.2";
  std::string geomType = "3";
  std::string type = "2003";
  std::string projection = "2";
  // At resolution 100 this is 1234.5 units and is read as 1235, so the default also tests
  // rounding.
  std::string target = "12.345";
  std::string lastPoint = "   140.50     200.80";
  // Sets NoOfAnimations and whether a path is written at all; 2 still writes a single path, so the
  // file then ends before its count is met.
  std::string count = "1";
};

// An animation file of one three-point path starting at 100, 200.
std::string AnimationFile(const FileParts& p) {
  std::string s = "[QVANIMATIONDATA]     Release=5.0 Format=" + p.format + "\r\n";
  s += "[HEADER]\r\nTitle=T\r\nAuthor=\r\nComment=\r\nDateCreated=\r\nTimeCreated=\r\n"
       "DateRevised=\r\nTimeRevised=\r\nVersion=1\r\nAccess=1\r\nFormat=1\r\n"
       "[ENDHEADER]\r\n";
  s += "[UNKNOWN]\r\nStray=1\r\n";
  s += "[GENERAL]\r\nProject=Sample\r\n[ENDGENERAL]\r\n";
  s += "[ANIMATIONS]\r\nNoOfAnimations=" + p.count + "\r\n";
  if (p.count != "0") {
    s += "[ANIMATION]\r\nBase=2\r\nGeomType=" + p.geomType + "\r\nType=" + p.type +
         "\r\nName=Animation\r\nLayer=0\r\nResolution=100\r\nX=0\r\nY=0\r\nZ=0\r\nH=0\r\n"
         "Ident=7\r\nLabel=\r\nTitle=Round\r\nFile=\r\n";
    s += "Continuous=0\r\nLookAt=3\r\nViewPitchFixed=2\r\nEyeHeightFixed=1\r\nEyeHeight=150\r\n"
         "EyeHeightMin=20\r\nViewIncAngle=45\r\nViewDirection=10\r\nViewPitch=-5\r\n"
         "ViewAngle=30\r\nTargetEast=" + p.target + "\r\nTargetNorth=-2\r\nTargetHeight=60\r\n"
         "Speed=25\r\nProjection=" + p.projection + "\r\nNoOfPoints=3\r\n";
    s += "Point=      100.00      200.00\r\nPoint=      400.00      200.00\r\nPoint=" +
         p.lastPoint + "\r\n[ENDANIMATION]\r\n";
  }
  s += "[ENDANIMATIONS]\r\n[ENDQVANIMATIONDATA]\r\n";
  return s;
}

TEST_F(SceneFiles, AnimationFilesRoundTripWithTheirViewingRules) {
  AnimationData data;
  data.m_strProjectName = "Sample";
  for (int i = 0; i < 2; ++i) {
    smrt::ref_ptr<qv::Animation> a(new qv::Animation);
    // 40 and 41 are not positions, so the 1 and 2 expected after saving can only come from
    // renumbering.
    a->Ident() = 40 + i;
    a->SetTitle(i ? "Second" : "First");
    a->LookAt = 2;
    a->ViewAngle = 12.5;
    // A new animation is continuous, so the false read back for the second one must come from the
    // file.
    a->Continuous = i == 0;
    a->TargetEast = 1235;
    a->AddPoint(10, 20, 0);
    a->AddPoint(-310.25, 20, 0);
    a->GeomType() = 3;
    data.GetGroup().AddChild(a.get());
  }
  const std::string path = dir / "ATST001.qva";
  ASSERT_TRUE(data.OnSaveDocument(path)) << GetErrorList().GetText();
  const std::string bytes = qvtest::ReadAll(path);
  const auto lines = ddtest::Lines(bytes);
  EXPECT_EQ(lines[0], "[QVANIMATIONDATA]        Release=5.0 Format=4.2");
  EXPECT_NE(bytes.find("\r\n"), std::string::npos);
  // Idents are rewritten as positions.
  EXPECT_EQ(data.GetGroup().GetChild(1)->Ident(), 2);
  // TargetEast 1235 is written as 12.35, and both coordinates of a point are right-aligned in 12
  // characters with two decimals.
  for (const std::string& want :
       {s3dtest::Key("NoOfAnimations", "2"), s3dtest::Key("Ident", "1"),
        s3dtest::Key("Ident", "2"), s3dtest::Key("TargetEast", "12.35"),
        s3dtest::Key("ViewAngle", "12.50"), s3dtest::Key("Point", "     -310.25       20.00")})
    EXPECT_NE(std::find(lines.begin(), lines.end(), want), lines.end()) << want;

  AnimationData back;
  ASSERT_TRUE(back.OnOpenDocument(path)) << GetErrorList().GetText();
  ASSERT_EQ(back.GetCount(), 2);
  EXPECT_EQ(back.m_strProjectName, "Sample");
  EXPECT_EQ(back.m_strFileName, "ATST001.qva");
  EXPECT_FALSE(back.m_bModified);
  // The selection counts from 1, so 2 is the second animation, and 3 is past the end and gives
  // null.
  back.m_nSelected = 2;
  const qv::Animation* a = back.GetSelectedAnimation();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->Title(), "Second");
  EXPECT_FALSE(a->Continuous);
  EXPECT_EQ(a->LookAt, 2);
  EXPECT_EQ(a->TargetEast, 1235);
  EXPECT_EQ(a->GeomType(), 3);
  EXPECT_EQ(a->m_points[1].x, -31025);
  back.m_nSelected = 3;
  EXPECT_EQ(back.GetSelectedAnimation(), nullptr);
  ASSERT_TRUE(back.OnSaveDocument(path));
  EXPECT_EQ(s3dtest::Stable(qvtest::ReadAll(path)), s3dtest::Stable(bytes));

  AnimationData empty;
  ASSERT_TRUE(empty.OnSaveDocument(path));
  const std::string none = qvtest::ReadAll(path);
  EXPECT_NE(none.find(s3dtest::Key("NoOfAnimations", "0")), std::string::npos);
  // The closing bracket matters: without it the search would also match [ANIMATIONS].
  EXPECT_EQ(none.find("[ANIMATION]"), std::string::npos);
  // back still holds two animations, so a count of 0 shows that opening replaces what was there
  // instead of adding to it.
  ASSERT_TRUE(back.OnOpenDocument(path));
  EXPECT_EQ(back.GetCount(), 0);
}

TEST_F(SceneFiles, AnimationFileReadingCases) {
  struct Case {
    const char* what;
    FileParts parts;
    bool ok;
    int32_t error;
    int32_t geomType;
    int32_t type;
    int32_t projection;
    int32_t targetEast;
    int32_t lastEast;  // units
  };
  // The end lies 0.90 m from the start along each axis, about 1.27 m in a straight line, and still
  // closes the path, so the 1 m limit is not the straight-line distance. Closing makes the kind 5
  // and puts the last point on the start (10000) without adding a fourth.
  FileParts closed;
  closed.lastPoint = "   100.90     199.10";
  FileParts projection7;
  projection7.projection = "7";
  // This case and the next hold the same codes and differ only in format. GeomType 1 ends as 3 in
  // both, so the type code alone shows the upgrade: 105 becomes 1005 from format 4.1 and stays 105
  // from 4.2.
  FileParts old;
  old.format = "4.1", old.geomType = "1", old.type = "105";
  FileParts same;
  same.geomType = "1", same.type = "105";
  FileParts later;
  later.format = "4.3";
  FileParts release5;
  release5.format = "5.0";
  FileParts older;
  older.format = "3.1";
  FileParts noAnimations;
  noAnimations.count = "0";
  FileParts tooMany;
  tooMany.count = "2";
  const Case cases[] = {
      {"open path", FileParts{}, true, 0, 3, 2003, 2, 1235, 14050},
      {"closed within 1 m", closed, true, 0, 5, 2003, 2, 1235, 10000},
      {"projection 7 keeps 3", projection7, true, 0, 3, 2003, 3, 1235, 14050},
      {"4.1 codes upgraded", old, true, 0, 3, 1005, 2, 1235, 14050},
      {"4.2 codes unchanged", same, true, 0, 3, 105, 2, 1235, 14050},
      {"later format", later, false, 15019, 0, 0, 0, 0, 0},
      {"release 5 format", release5, false, 15019, 0, 0, 0, 0, 0},
      {"older format", older, false, 15020, 0, 0, 0, 0, 0},
      {"no animations", noAnimations, true, 0, 0, 0, 0, 0, 0},
      {"count past the file", tooMany, false, 15020, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The error list outlives each case; clearing it keeps one refusal's number from being taken
    // for the next one's.
    GetErrorList().ClearError();
    const std::string path = dir / "case.qva";
    dir.Write("case.qva", AnimationFile(c.parts));
    AnimationData data;
    EXPECT_EQ(data.OnOpenDocument(path), c.ok);
    if (!c.ok) {
      EXPECT_EQ(Error(), c.error);
      // With a count of 2, one whole path comes before the failure, so 0 here means that a refused
      // file leaves nothing half read.
      EXPECT_EQ(data.GetCount(), 0);
      EXPECT_TRUE(data.m_strPathName.empty());
      // The text for 15019 is fixed, but the one for 15020 goes on to quote the line at fault, so
      // only its beginning is compared.
      if (c.error == 15019)
        EXPECT_EQ(Subject(), "The file format is from a later release of Quorvane\n"
                             "and cannot be used by this release.");
      else
        EXPECT_EQ(Subject().rfind("This is not a Quorvane animation file or it has been "
                                  "corrupted.\n\nFailure caused by line:\n", 0), 0u) << Subject();
      continue;
    }
    if (c.parts.count == "0") {
      EXPECT_EQ(data.GetCount(), 0);
      continue;
    }
    ASSERT_EQ(data.GetCount(), 1);
    data.m_nSelected = 1;
    const qv::Animation* a = data.GetSelectedAnimation();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GeomType(), c.geomType);
    EXPECT_EQ(a->Type(), c.type);
    EXPECT_EQ(a->Projection, c.projection);
    EXPECT_EQ(a->TargetEast, c.targetEast);
    EXPECT_EQ(a->TargetNorth, -200);
    // The file says Ident=7; a path that is read gets its position instead.
    EXPECT_EQ(a->Ident(), 1);
    EXPECT_EQ(a->LookAt, 3);
    EXPECT_EQ(a->EyeHeightFixed, 1);
    EXPECT_DOUBLE_EQ(a->Speed, 25);
    ASSERT_EQ(a->GetNumPoints(), 3);
    EXPECT_EQ(a->m_points[2].x, c.lastEast);
    EXPECT_EQ(a->m_points[2].z, 0);
  }
  // The list is not cleared between these two, so the second refusal must put its own number in
  // place of the first.
  AnimationData data;
  EXPECT_FALSE(data.OnOpenDocument(""));
  EXPECT_EQ(Error(), 10021);
  EXPECT_FALSE(data.OnOpenDocument(dir / "missing.qva"));
  EXPECT_EQ(Error(), 10022);
}

TEST(AnimationObject, DefaultsAndCopies) {
  qv::Animation a;
  EXPECT_EQ(a.Base(), 2);
  EXPECT_EQ(a.Type(), 2003);
  EXPECT_EQ(a.GeomType(), 5);
  EXPECT_EQ(a.Name(), "Animation");
  EXPECT_EQ(a.Resolution(), 100);
  EXPECT_TRUE(a.Line().Visible);
  EXPECT_EQ(a.Line().Colour, 0x0000FFFFu);
  EXPECT_TRUE(a.Continuous);
  EXPECT_EQ(a.ViewPitchFixed, 1);
  EXPECT_DOUBLE_EQ(a.Speed, 50.0);
  a.SetTitle("Copy me");
  a.EyeHeight = 150;
  a.AddPoint(1, 2, 0);
  // The ref_ptr owns the clone; copy only points into it and is valid as long as c is.
  smrt::ref_ptr<qv::Object> c(a.Clone());
  auto* copy = dynamic_cast<qv::Animation*>(c.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(a.IsSameKindAs(copy));
  EXPECT_EQ(copy->Title(), "Copy me");
  EXPECT_DOUBLE_EQ(copy->EyeHeight, 150);
  EXPECT_EQ(copy->GetNumPoints(), 1);
  qv::Geom plain;
  EXPECT_FALSE(a.IsSameKindAs(&plain));
}

}  // namespace
