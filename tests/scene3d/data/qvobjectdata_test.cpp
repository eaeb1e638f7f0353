// Object files: the four kinds' text forms, the node factory, the checks of the images and
// tree groups they name, and the point counts of damaged files.
#include "scene3d/data/qvobjectdata.h"

#include "scene3d/data/sceneobjects.h"
#include "scene3d/data/treegroup.h"
#include "tests/scene3d/data/scenefixture.h"

#include <gtest/gtest.h>

namespace {

using s3dtest::SceneFiles;

// Children go in as tree, forest, hedge, model, and the round-trip test picks them out by the
// indexes 1, 2 and 3, so a new kind belongs at the end. The child pointers are plain locals; the
// returned reference to the group is what keeps the nodes reachable for the caller.
smrt::ref_ptr<qv::Group> MixedGroup() {
  smrt::ref_ptr<qv::Group> g(new qv::Group);
  auto* tree = new qv::Tree;
  // Coordinates are held in integer units, 100 to 1.00 at the resolution used here, hence the
  // conversion before X and Y are set directly. AddPoint below takes plain coordinates and
  // converts them itself.
  tree->X() = tree->ToUnits(413100.5);
  tree->Y() = tree->ToUnits(5611200);
  tree->SetFile("oak.png");
  tree->Colour = 0xAFAFAFFF;
  g->AddChild(tree);
  auto* forest = new qv::Forest;
  // The outline ends on its own first point, so the reader has nothing to close and the count
  // stays at 4. The -1.2 gives a negative value with a fraction, which must come back as -120
  // units.
  for (auto [x, y] : {std::pair{0.0, 0.0}, {100.0, 0.0}, {100.0, -1.2}, {0.0, 0.0}})
    forest->AddPoint(x, y, 0);
  // Longer than what a file keeps: 263 of the 300 characters are expected back after reading.
  forest->SetTitle(std::string(300, 'w'));
  g->AddChild(forest);
  auto* hedge = new qv::Hedge;
  hedge->AddPoint(5, 5, 0);
  hedge->AddPoint(50, 5, 0);
  g->AddChild(hedge);
  auto* model = new qv::Model;
  model->SetFile("Models\\barn.obj");
  // Options is a flat list in which a name is followed by its value, so these two strings become
  // one line with the key Smooth and the value On Twice.
  model->SetOptions({"Smooth", "On Twice"});
  model->Rotation = 12.5;
  g->AddChild(model);
  return g;
}

// Saves the mixed group, checks selected lines of the text, reads it into a second document and
// saves that again. Comparing the two saved texts also catches fields that have no check of their
// own, as a value lost or altered in reading would change the second text.
TEST_F(SceneFiles, ObjectFilesRoundTripByteForByte) {
  QVObjectData doc;
  doc.Project = "Sample";
  doc.Header.Title = "Mixed";
  ASSERT_TRUE(doc.AddNodes(MixedGroup().get()));
  doc.SingleType = false;
  const std::string path = dir / "Objects.qof";
  ASSERT_TRUE(doc.OnSaveDocument(path));
  const std::string first = qvtest::ReadAll(path);
  const auto body = ddtest::Body(first);
  EXPECT_EQ(ddtest::Lines(first)[0], "[QUORVANEOBJECTDATA]     Release=5.0 Format=4.2");
  EXPECT_NE(std::find(body.begin(), body.end(), s3dtest::Key("ColourMin", "afafafff")), body.end());
  // A point is written as two fields, each 12 characters wide with two decimals, and without its
  // z.
  EXPECT_NE(std::find(body.begin(), body.end(), s3dtest::Key("Point", "      100.00       -1.20")),
            body.end());
  EXPECT_NE(std::find(body.begin(), body.end(), s3dtest::Key("Smooth", "On Twice")), body.end());
  // No name was given to the group; the File key takes the name of the saved file without its
  // folder.
  EXPECT_NE(std::find(body.begin(), body.end(), s3dtest::Key("File", "Objects.qof")), body.end());

  QVObjectData back;
  ASSERT_TRUE(back.OnOpenDocument(path)) << GetErrorList().GetText();
  ASSERT_EQ(back.Groups.size(), 1u);
  const qv::Group& g = *back.Groups[0];
  ASSERT_EQ(g.GetNumChildren(), 4u);
  EXPECT_EQ(g.Type(), qv::kMixedType);
  EXPECT_EQ(back.Type, qv::kMixedType);
  auto* forest = dynamic_cast<qv::Forest*>(g.GetChild(1));
  ASSERT_NE(forest, nullptr);
  EXPECT_EQ(forest->GetNumPoints(), 4);  // closed as written: nothing added
  EXPECT_EQ(forest->m_points[2].y, -120);
  EXPECT_EQ(forest->Title().size(), 263u);
  auto* hedge = dynamic_cast<qv::Hedge*>(g.GetChild(2));
  ASSERT_NE(hedge, nullptr);
  EXPECT_EQ(hedge->GetNumPoints(), 2);  // a polyline is never closed
  EXPECT_EQ(hedge->H(), 200);
  auto* model = dynamic_cast<qv::Model*>(g.GetChild(3));
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->Options, (std::vector<std::string>{"Smooth", "On Twice"}));
  EXPECT_EQ(model->File(), "Models\\barn.obj");
  // Saving over the same path is fine because the first text is already in memory. Both texts pass
  // through Stable before they are compared.
  ASSERT_TRUE(back.OnSaveDocument(path));
  EXPECT_EQ(s3dtest::Stable(qvtest::ReadAll(path)), s3dtest::Stable(first));
}

// What a node of each kind writes and how it reads when it comes from older or damaged files.
TEST_F(SceneFiles, ObjectFileReadingCases) {
  QVObjectData doc;
  smrt::ref_ptr<qv::Group> g(new qv::Group);
  // Three corners without a closing point: the file says NoOfPoints 3, and reading adds the first
  // corner again as the fourth point. The cases below depend on that written 3.
  auto* forest = new qv::Forest;
  forest->AddPoint(10, 10, 0);
  forest->AddPoint(20, 10, 0);
  forest->AddPoint(20, 20, 0);
  g->AddChild(forest);
  doc.AddGroup(g.get());
  const std::string path = dir / "f.qof";
  ASSERT_TRUE(doc.OnSaveDocument(path));
  const std::string good = qvtest::ReadAll(path);
  EXPECT_EQ(good.find("[OPTIONS]"), std::string::npos);

  // Clearing the error list first ties the reported error to this read. The groups are returned as
  // counted references, so they outlive the local document; a failed read returns an empty list.
  auto readText = [&](const std::string& text) {
    GetErrorList().ClearError();
    QVObjectData d;
    const bool ok = d.OnOpenDocument(dir.Write("case.qof", text));
    return std::pair{ok, ok ? d.Groups : std::vector<smrt::ref_ptr<qv::Group>>{}};
  };
  // Replaces the first match in a copy of the text. A pattern that is not found records a test
  // failure, so a case can't quietly run on unchanged text. EXPECT is used because ASSERT can't
  // return from a function that has a result.
  auto replaced = [&](std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
  };
  {
    auto [ok, groups] = readText(good);
    ASSERT_TRUE(ok);
    EXPECT_EQ(dynamic_cast<qv::Geom*>(groups[0]->GetChild(0))->GetNumPoints(), 4);  // closed
    EXPECT_EQ(groups[0]->Type(), qv::kForestType);
  }
  struct Case {
    const char* what;
    std::string text;
    int32_t error;
    const char* lastLine;  // the line the 15020 message names
  };
  // The opening four lines of the forest node exactly as the writer pads them; a change of key
  // order or padding in the writer has to be followed here.
  const std::string nodeStart = "[NODE]\r\n" + s3dtest::Key("Base", "2") + "\r\n" +
                                s3dtest::Key("GeomType", "5") + "\r\n" + s3dtest::Key("Type", "2004") + "\r\n";
  // Keys without padding are accepted by the reader too. The case below cuts the last 11
  // characters, the 9 of [ENDNODE] and the line end, to put another key where the node has to end.
  const std::string turbineNode = "[NODE]\r\nBase=1\r\nGeomType=1\r\nType=1001\r\n[ENDNODE]\r\n";
  const std::string points3 =
      "Point=10 10\r\nPoint=20 10\r\nPoint=20 20\r\n";
  const std::string countLine = s3dtest::Key("NoOfPoints", "3") + "\r\n";
  const size_t pointsAt = good.find(countLine);
  ASSERT_NE(pointsAt, std::string::npos);
  // The text is split around the count and its points, so a case can supply its own. The first
  // [ENDNODE] is the right one because the file holds a single node.
  const std::string beforeCount = good.substr(0, pointsAt);
  const std::string afterPoints = good.substr(good.find("[ENDNODE]"));
  // A later format has its own error, 15019, while an earlier one or a foreign tag gives 15020.
  // The two huge counts fail at different places: 400000000 is refused at the count line itself,
  // whereas 300000000 is accepted, three points are read, and the fourth read meets [ENDNODE]. A
  // forest with Tree 100 takes its trees from a file, and an empty name gives 10021, as opening a
  // tree group without a name does.
  const Case cases[] = {
      {"later format", replaced(good, "Format=4.2", "Format=4.3"), 15019, nullptr},
      {"format 3.1", replaced(good, "Format=4.2", "Format=3.1"), 15020, nullptr},
      {"another tag", replaced(good, "[QUORVANEOBJECTDATA]", "[QUORVANETERRAIN]   "), 15020, nullptr},
      {"turbine node with a key", replaced(good, nodeStart, turbineNode.substr(0, turbineNode.size() - 11) + "Name=x\r\n[ENDNODE]\r\n"), 15020, "Name=x"},
      {"count beyond a point list", beforeCount + "NoOfPoints=400000000\r\n" + points3 + afterPoints, 15020,
       "NoOfPoints=400000000"},
      {"count beyond the lines", beforeCount + "NoOfPoints=300000000\r\n" + points3 + afterPoints, 15020,
       "[ENDNODE]"},
      {"forest tree list without a file", replaced(good, s3dtest::Key("Tree", "1"), s3dtest::Key("Tree", "100")), 10021, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto [ok, groups] = readText(c.text);
    EXPECT_FALSE(ok);
    EXPECT_EQ(Error(), c.error);
    if (c.lastLine) {
      // The search ends with the start of the line, so padding or text after it in the message
      // does not matter.
      EXPECT_NE(Subject().find(std::string("Failure caused by line:\n") + c.lastLine), std::string::npos) << Subject();
    }
  }
  // Counts below 1 read no Point line; the following key is the node's end.
  for (const char* count : {"0", "-5"}) {
    // The points are left out along with the count. An empty outline stays empty: there is no
    // first point to repeat, so closing adds nothing.
    auto [ok, groups] = readText(beforeCount + "NoOfPoints=" + count + "\r\n" + afterPoints);
    ASSERT_TRUE(ok) << count << GetErrorList().GetText();
    EXPECT_EQ(dynamic_cast<qv::Geom*>(groups[0]->GetChild(0))->GetNumPoints(), 0);
  }
  // A turbine node of [NODE], three keys and [ENDNODE] creates nothing; text after the group
  // is skipped and the end line may be missing.
  {
    std::string text = replaced(good, nodeStart, turbineNode + nodeStart);
    // NoOfChildren counts the nodes in the file, not those created. With the turbine node in front
    // it must be 2, although the group ends up with one child.
    text = replaced(text, s3dtest::Key("NoOfChildren", "1"), s3dtest::Key("NoOfChildren", "2"));
    text = replaced(text, "[ENDQUORVANEOBJECTDATA]\r\n", "stray text\r\n[ODD]\r\n");
    auto [ok, groups] = readText(text);
    ASSERT_TRUE(ok) << GetErrorList().GetText();
    EXPECT_EQ(groups[0]->GetNumChildren(), 1u);
  }
}

// Reads a format 4.1 file with the former type numbers and expects the current type and geometry
// codes in memory. The group types stored as 0 are worked out again from the children.
TEST_F(SceneFiles, OlderObjectFilesTakeTheCurrentCodes) {
  const std::string node = [] {
    return std::string("[NODE]\r\nBase=2\r\nGeomType=3\r\nType=205\r\nName=Hedge\r\nLayer=0\r\n"
                       "Resolution=100\r\nX=0\r\nY=0\r\nZ=0\r\nH=200\r\nIdent=0\r\nLabel=\r\n"
                       "Title=\r\nFile=\r\nStyle=1\r\nTree=1\r\nWidth=2\r\nPanelSize=20\r\n"
                       "Colour=bfbfbfff\r\nNoOfPoints=3\r\nPoint=0 0\r\nPoint=10 0\r\nPoint=10 10\r\n"
                       "[ENDNODE]\r\n");
  }();
  const std::string tree =
      "[NODE]\r\nBase=1\r\nGeomType=1\r\nType=105\r\nName=Tree\r\nLayer=0\r\nResolution=100\r\n"
      "X=0\r\nY=0\r\nZ=0\r\nH=2000\r\nIdent=0\r\nLabel=\r\nTitle=\r\nFile=oak.png\r\nStyle=1\r\n"
      "Aspect=0\r\nColour=bfbfbfff\r\n[ENDNODE]\r\n";
  // The first group holds a hedge and a tree and so becomes mixed, and the document's type follows
  // although the file says 204. The second group has no children and keeps type 0.
  const std::string text = "[QUORVANEOBJECTDATA] Release=5.0 Format=4.1\r\n" + ddtest::HeaderBlock() +
                           "[GENERAL]\r\nProject=P\r\nSingleGroup=1\r\nSingleType=0\r\nType=204\r\n[ENDGENERAL]\r\n"
                           "[GROUP]\r\nBase=0\r\nGeomType=0\r\nType=0\r\nName=\r\nLayer=0\r\nResolution=100\r\n"
                           "X=0\r\nY=0\r\nZ=0\r\nH=0\r\nIdent=0\r\nLabel=\r\nTitle=\r\nFile=\r\nNoOfChildren=2\r\n" +
                           node + tree + "[ENDGROUP]\r\n[GROUP]\r\nBase=0\r\nGeomType=0\r\nType=0\r\nName=\r\nLayer=0\r\n"
                           "Resolution=100\r\nX=0\r\nY=0\r\nZ=0\r\nH=0\r\nIdent=0\r\nLabel=\r\nTitle=\r\nFile=\r\n"
                           "NoOfChildren=0\r\n[ENDGROUP]\r\n";
  QVObjectData d;
  ASSERT_TRUE(d.OnOpenDocument(dir.Write("old.qoh", text))) << GetErrorList().GetText();
  ASSERT_EQ(d.Groups.size(), 2u);
  const qv::Group& g = *d.Groups[0];
  EXPECT_EQ(g.GetChild(0)->Type(), qv::kHedgeType);
  EXPECT_EQ(g.GetChild(0)->GeomType(), 5);
  // An old hedge has become a polygon and is closed like a forest.
  EXPECT_EQ(dynamic_cast<const qv::Geom*>(g.GetChild(0))->GetNumPoints(), 4);
  EXPECT_EQ(g.GetChild(1)->Type(), qv::kTreeType);
  EXPECT_EQ(g.GetChild(1)->GeomType(), 8);
  EXPECT_EQ(g.Type(), qv::kMixedType);
  EXPECT_EQ(d.Groups[1]->Type(), 0);
  EXPECT_EQ(d.Type, qv::kMixedType);
  // The File key of the group is empty in the text, so the name comes from the path that was
  // opened.
  EXPECT_EQ(g.File(), "old.qoh");

  // The tree's image must exist in the TreeData folder.
  std::string missing = text;
  missing.replace(missing.find("oak.png"), 7, "elm.png");
  // The same document is used again on purpose: it still holds two groups from the good read, and
  // a failed read must drop them and set LoadFailed.
  EXPECT_FALSE(d.OnOpenDocument(dir.Write("old.qoh", missing)));
  EXPECT_EQ(Error(), 10002);
  EXPECT_EQ(Subject(), dir / "Trees/elm.png");
  EXPECT_TRUE(d.Groups.empty());
  EXPECT_TRUE(d.LoadFailed);
}

// A group's type and name follow its content: the first tree makes it Tree, and a forest added
// later turns the same group into Mixed instead of starting a second one. The tree stays child 0,
// which the cast below relies on.
TEST_F(SceneFiles, AddedNodesJoinTheFirstGroupAndSavesClearTheirMarks) {
  QVObjectData d;
  smrt::ref_ptr<qv::Group> trees(new qv::Group);
  trees->AddChild(new qv::Tree);
  ASSERT_TRUE(d.AddNodes(trees.get()));
  EXPECT_EQ(d.Groups[0]->Type(), qv::kTreeType);
  EXPECT_EQ(d.Groups[0]->Name(), "Tree");
  smrt::ref_ptr<qv::Group> more(new qv::Group);
  more->AddChild(new qv::Forest);
  d.AddNodes(more.get());
  EXPECT_EQ(d.Groups[0]->Type(), qv::kMixedType);
  EXPECT_EQ(d.Groups[0]->Name(), "Mixed");
  EXPECT_FALSE(d.AddNodes(nullptr));
  d.Groups[0]->Modified() = true;
  dynamic_cast<qv::Tree*>(d.Groups[0]->GetChild(0))->SetFile("oak.png");
  // The second path is tried only if the first save returns false; one successful save is enough
  // to clear the mark set above.
  ASSERT_TRUE(d.OnSaveDocument(dir / "Objects/../n.qot") || d.OnSaveDocument(dir / "n.qot"));
  EXPECT_FALSE(d.Groups[0]->Modified());
}

TEST_F(SceneFiles, TreeGroupFiles) {
  TreeGroup group;
  // The first and last entries name the same image in two spellings, and both are kept. The
  // fixture has no ash.png, which makes the reading below fail.
  group.Files = {"oak.png", "ash.png", ".\\oak.png"};
  const std::string path = dir / "mixed.tgd";
  ASSERT_TRUE(group.OnSaveDocument(path));
  const std::string first = qvtest::ReadAll(path);
  EXPECT_EQ(ddtest::Lines(first)[0], "[TREEGROUPDATA]          Release=5.0 Format=4.0");
  TreeGroup back;
  EXPECT_FALSE(back.OnOpenDocument(path));  // ash.png is missing
  EXPECT_EQ(Error(), 10002);
  EXPECT_EQ(Subject(), dir / "Trees/ash.png\n\nSpecified in tree group file : \n" + path);
  // A missing image fails the opening but leaves the list as read, so it can be inspected and
  // saved again. Index 3 is one past the end and gives empty strings.
  EXPECT_EQ(back.Files.size(), 3u);
  EXPECT_EQ(back.GetTreeFile(3), "");
  EXPECT_EQ(back.GetTreeFilePath(3), "");
  EXPECT_EQ(back.GetRelativeTreeFile(3), "");
  EXPECT_EQ(back.GetTreeFilePath(0), dir / "Trees/oak.png");
  ASSERT_TRUE(back.OnSaveDocument(path));
  EXPECT_EQ(s3dtest::Stable(qvtest::ReadAll(path)), s3dtest::Stable(first));

  std::string later = first;
  later.replace(later.find("Format=4.0"), 10, "Format=4.1");
  EXPECT_FALSE(back.OnOpenDocument(dir.Write("later.tgd", later)));
  EXPECT_EQ(Error(), 15019);
  // Here the header is refused before any name is read, and the list from the previous reading is
  // gone as well.
  EXPECT_TRUE(back.Files.empty());
  const std::string empty = "[TREEGROUPDATA] Release=5.0 Format=4.0\r\n" + ddtest::HeaderBlock() + "[ENDTREEGROUPDATA]\r\n";
  EXPECT_FALSE(back.OnOpenDocument(dir.Write("empty.tgd", empty)));
  EXPECT_EQ(Error(), 15025);
  EXPECT_FALSE(back.OnOpenDocument(""));
  EXPECT_EQ(Error(), 10021);
  EXPECT_FALSE(back.OnOpenDocument(dir / "none.tgd"));
  EXPECT_EQ(Error(), 10022);

  // A forest naming the tree group fails the object file's check with the group's error.
  QVObjectData doc;
  smrt::ref_ptr<qv::Group> g(new qv::Group);
  auto* forest = new qv::Forest;
  // From 100 upwards Tree means that File names a tree group instead of an image.
  forest->Tree = 150;
  forest->SetFile("mixed.tgd");
  g->AddChild(forest);
  doc.AddGroup(g.get());
  group.Files = {"oak.png"};
  // The forest's file name is looked up in the Trees folder, so the copy saved earlier beside it
  // in the main folder plays no part.
  ASSERT_TRUE(group.OnSaveDocument(dir / "Trees/mixed.tgd"));
  ASSERT_TRUE(doc.OnSaveDocument(dir / "g.qof"));
  QVObjectData read;
  EXPECT_TRUE(read.OnOpenDocument(dir / "g.qof")) << GetErrorList().GetText();
  // The object file stays as it was; changing the tree group alone is enough to make its next
  // opening fail.
  group.Files = {"gone.png"};
  ASSERT_TRUE(group.OnSaveDocument(dir / "Trees/mixed.tgd"));
  EXPECT_FALSE(read.OnOpenDocument(dir / "g.qof"));
  EXPECT_EQ(Error(), 10002);
}

}  // namespace

namespace {

// A point below zero keeps its stored value through ten cycles of a move and a save.
TEST_F(SceneFiles, NegativePointsSurviveMovesAndSaves) {
  const std::string path = dir / "h.qoh";
  {
    QVObjectData doc;
    smrt::ref_ptr<qv::Group> g(new qv::Group);
    auto* hedge = new qv::Hedge;
    // Values are rounded to the nearest unit, away from zero for these: 1.756 becomes 176 and
    // -12.347 becomes -1235, where cutting off would give -1234.
    hedge->AddPoint(-1.2, 1.756, 0);
    hedge->AddPoint(-12.347, 12.347, 0);
    g->AddChild(hedge);
    doc.AddNodes(g.get());
    ASSERT_TRUE(doc.OnSaveDocument(path));
  }
  // Point 0 goes through units, doubles and back as well as through the file, while point 1 goes
  // through the file alone. Adding 0.5 and cutting off would turn -120 into -119 at a conversion,
  // and ten cycles make such a drift plain.
  for (int cycle = 0; cycle < 10; ++cycle) {
    QVObjectData doc;
    ASSERT_TRUE(doc.OnOpenDocument(path));
    auto* hedge = dynamic_cast<qv::Hedge*>(doc.Groups[0]->GetChild(0));
    ASSERT_NE(hedge, nullptr);
    double x, y, z;
    // The vertex has to be read before it is removed; putting it back at index 0 keeps the order
    // of the points.
    hedge->GetVertex(0, &x, &y, &z);
    hedge->RemovePoint(0);
    hedge->InsertPoint(0, x, y, z);
    ASSERT_TRUE(doc.OnSaveDocument(path));
  }
  QVObjectData doc;
  ASSERT_TRUE(doc.OnOpenDocument(path));
  const auto& points = dynamic_cast<qv::Geom*>(doc.Groups[0]->GetChild(0))->m_points;
  EXPECT_EQ(points[0].x, -120);
  EXPECT_EQ(points[0].y, 176);
  EXPECT_EQ(points[1].x, -1235);
  EXPECT_EQ(points[1].y, 1235);
}

}  // namespace
