// The turbines of a wind farm read from layout files of both generations, with the errors
// that tell the scene which turbines have no data and which files hold none.
#include "scene3d/data/turbinelayout.h"

#include "tests/scene3d/data/scenefixture.h"
#include "tests/support/testpaths.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using s3dtest::Key;

// Builds layout files as text, writes them to a temporary folder and reads them with
// TurbineLayout, whose constructor takes the layout path, a turbine file and whether to use that
// file for the turbines. Small builders each make one block and are nested into a whole file, so
// that a test can damage a single spot. OnOpenDocument does the reading, and its result must be
// looked at together with the global error list, since a read can succeed and still leave an error
// there.
std::string FirstLine(const char* format) {
  return "[QVLAYOUT]" + std::string(16, ' ') + "Release=5.0 Format=" + format + "\r\n";
}

std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& l : lines) text += l + "\r\n";
  return text;
}

std::string Header() {
  return Lines({"[HEADER]", Key("Title", "T"), Key("Author", ""), Key("Comment", ""),
                Key("DateCreated", "18-Dec-2026"), Key("TimeCreated", "06:46:40"),
                Key("DateRevised", "18-Dec-2026"), Key("TimeRevised", "06:46:40"),
                Key("Version", "1"), Key("Access", "1"), Key("Format", "1"), "[ENDHEADER]"});
}

// The order of the keys matters: the reader refuses a location with Type before Ident. Coordinates
// are whole metres, and an empty file makes a turbine without data.
std::string Location(int ident, int east, int north, const std::string& file) {
  return Lines({"[LOCATION]", Key("Ident", std::to_string(ident)), Key("Type", "1001"),
                Key("Easting", std::to_string(east)), Key("Northing", std::to_string(north)),
                Key("Altitude", "259"), Key("Height", "80"), Key("Label", ""), Key("File", file),
                "[OBJECTLIST]", Key("NoOfObjects", "0"), "[ENDOBJECTLIST]", "[ENDLOCATION]"});
}

// The one house has no file, so a reader that took it for a turbine would give both a wrong count
// and an error.
std::string Houses() {
  return Lines({"[LAYOUT]", Key("Section", "HOUSES"), Key("Number", "1")}) +
         Location(9, 1, 2, "") + Lines({"[ENDLAYOUT]"});
}

// A format 4 layout: the given layouts inside [LAYOUTS], other blocks around them.
std::string Rel4(const char* format, int layouts, const std::string& body) {
  // The number of layouts is only written, not derived from the body, so a caller has to pass the
  // count that fits its blocks.
  return FirstLine(format) + Header() +
         Lines({"[GENERAL]", Key("Project", "SAMPLE"), "[ENDGENERAL]", "[LAYOUTS]",
                Key("NoOfLayouts", std::to_string(layouts))}) +
         body + Lines({"[ENDLAYOUTS]", "[ENDQVLAYOUT]"});
}

// Number is given apart from the locations so that a test can let the two disagree, as with 0 or
// -2.
std::string Turbines(int number, const std::string& locations) {
  return Lines({"[LAYOUT]", Key("Section", "TURBINES"), Key("Number", std::to_string(number))}) +
         locations + Lines({"[ENDLAYOUT]"});
}

class TurbineLayoutTest : public s3dtest::SceneFiles {
 protected:
  // All texts of a test share one file name, so each write replaces the last; a layout must be
  // opened before the next text is written.
  std::string Write(const std::string& text) { return dir.Write("farm.QVL", text); }
};

TEST_F(TurbineLayoutTest, Format4TakesTheTurbinesLayoutPastHousesAtResolution100) {
  const std::string path = Write(Rel4("4.2", 2, Houses() + Turbines(2, Location(1, 412200, 5612400, ".\\Turbines\\A.WTD") +
                                                                          Location(7, 412600, 5612550, "B.WTD"))));
  // With no turbine file and the flag off, each turbine keeps the file named in its own location.
  TurbineLayout layout(path, "", false);
  ASSERT_TRUE(layout.OnOpenDocument(path)) << GetErrorList().GetText();
  EXPECT_EQ(Error(), 0);
  EXPECT_EQ(layout.GetNumber(), 2);
  qv::Group* g = layout.GetTurbines();
  ASSERT_TRUE(g);
  ASSERT_EQ(g->GetNumChildren(), 2u);
  const auto* t = dynamic_cast<const qv::Turbine*>(g->GetChild(0));
  ASSERT_TRUE(t);
  // Metres times the resolution of 100: 412200 becomes 41220000 and 5612400 becomes 561240000.
  EXPECT_EQ(t->X(), 41220000);
  EXPECT_EQ(t->Y(), 561240000);
  EXPECT_EQ(t->Resolution(), 100);
  EXPECT_EQ(t->File(), ".\\Turbines\\A.WTD");
  EXPECT_EQ(t->Ident(), 1);
  EXPECT_EQ(t->Base(), 1);
  EXPECT_EQ(t->GeomType(), 1);
  EXPECT_EQ(t->Type(), 1001);
  EXPECT_EQ(t->Name(), "Turbine");
  EXPECT_STREQ(t->ClassName(), "Turbine");
  qv::Turbine copy(*t);
  EXPECT_EQ(copy.Symbol().Kind, 13);
  EXPECT_EQ(copy.Symbol().Colour, 0xFFFFFFFFu);
  EXPECT_TRUE(copy.Symbol().Visible && copy.Symbol().Enabled);
  smrt::ref_ptr<qv::Object> clone = t->Clone();
  // The comparison goes by the kind of object and not by its identity, so a clone matches and the
  // group that holds the turbine does not.
  EXPECT_TRUE(t->IsSameKindAs(clone.get()));
  EXPECT_FALSE(t->IsSameKindAs(g));
  // The identifier is the one in the file, 7, and not the turbine's place in the group.
  EXPECT_EQ(dynamic_cast<const qv::Turbine*>(g->GetChild(1))->Ident(), 7);
}

TEST_F(TurbineLayoutTest, TurbinesWithoutDataAreKeptAndReported) {
  const std::string locations = Location(1, 10, 20, "A.WTD") + Location(2, 30, 40, "") + Location(3, 50, 60, "C.WTD");
  const std::string path = Write(Rel4("4.2", 1, Turbines(3, locations)));
  {
    TurbineLayout layout(path, "", false);
    // The read succeeds although 19006 is set: the turbine without a file stays in the group and
    // the error only reports it. A caller that goes by the return value alone misses it.
    EXPECT_TRUE(layout.OnOpenDocument(path));
    EXPECT_EQ(Error(), 19006);
    EXPECT_EQ(GetErrorList().GetWhere(), "TurbineLayout::TextInputRel4()");
    ASSERT_TRUE(layout.GetTurbines());
    ASSERT_EQ(layout.GetTurbines()->GetNumChildren(), 3u);
    EXPECT_EQ(layout.GetTurbines()->GetChild(1)->File(), "");
  }
  // The list is shared by all documents, so the 19006 of the first read would otherwise still be
  // there for the second.
  GetErrorList().ClearError();
  TurbineLayout layout(path, "farm.WTD", true);
  EXPECT_TRUE(layout.OnOpenDocument(path));
  EXPECT_EQ(Error(), 0);
  // The wind farm's turbine file replaces the names A.WTD and C.WTD as well as the empty one,
  // which leaves nothing to report.
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(layout.GetTurbines()->GetChild(i)->File(), "farm.WTD");
}

TEST_F(TurbineLayoutTest, TheReadEndsAfterTheLastLocation) {
  // Damage after the turbines' last location is never read.
  std::string text = Rel4("4.2", 1, Turbines(1, Location(1, 10, 20, "A.WTD")));
  text += "garbage\r\n[LAYOUT]\r\n";
  // The 12 is the length of "[ENDLAYOUTS]". The search cannot stop at the turbines' own
  // "[ENDLAYOUT]", which lacks the S.
  text.replace(text.find("[ENDLAYOUTS]"), 12, "[NOTTHEEND]");
  const std::string path = Write(text);
  TurbineLayout layout(path, "", false);
  EXPECT_TRUE(layout.OnOpenDocument(path));
  EXPECT_EQ(layout.GetTurbines()->GetNumChildren(), 1u);
}

TEST_F(TurbineLayoutTest, RefusedLayoutsNameTheirErrorAndLine) {
  // An empty line means that the last line of the error text is not compared. For the numbers 0
  // and -2 the line named is the one right after Number, whatever block it opens or closes.
  struct Case {
    const char* name;
    std::string text;
    int32_t error;
    std::string line;  // the line the corruption text ends with
  } cases[] = {
      {"later format", Rel4("4.3", 1, Turbines(1, Location(1, 1, 2, "A"))), 15019, ""},
      {"number 0", Rel4("4.2", 1, Turbines(0, Location(1, 1, 2, "A"))), 15020, "[LOCATION]"},
      {"negative number", Rel4("4.2", 1, Turbines(-2, "")), 15020, "[ENDLAYOUT]"},
      {"key out of order", Rel4("4.2", 1, Turbines(1, Lines({"[LOCATION]", Key("Type", "1"), Key("Ident", "1")}))), 15020,
       Key("Type", "1")},
      {"cut file", Rel4("4.2", 1, Turbines(5, Location(1, 1, 2, "A"))).substr(0, 900), 15020, ""},
      {"not a layout", "[QVPROJECT]               Release=5.0 Format=4.2\r\n", 15020, ""},
      {"format 2", FirstLine("2.1") + Header(), 15020, ""},
      {"no houses end", Rel4("4.2", 1, Lines({"[LAYOUT]", Key("Section", "HOUSES")})), 15020, ""},
  };
  for (const Case& c : cases) {
    GetErrorList().ClearError();
    const std::string path = Write(c.text);
    // A turbine file and the flag are passed in on purpose: a refused read must reset these too,
    // with the path, the number and the group, and not leave a half-filled object.
    TurbineLayout layout(path, "farm.WTD", true);
    EXPECT_FALSE(layout.OnOpenDocument(path)) << c.name;
    EXPECT_EQ(Error(), c.error) << c.name;
    // A refused file is reported under its path, whereas the errors found in the data name the
    // method.
    EXPECT_EQ(GetErrorList().GetWhere(), path) << c.name;
    EXPECT_EQ(layout.GetTurbines(), nullptr) << c.name;
    EXPECT_EQ(layout.GetNumber(), 0) << c.name;
    EXPECT_EQ(layout.GetLayoutPath(), "") << c.name;
    EXPECT_EQ(layout.GetTurbineFile(), "") << c.name;
    EXPECT_FALSE(layout.GetUseTurbineFile()) << c.name;
    if (c.error == 15019) {
      EXPECT_EQ(Subject(), "The file format is from a later release of Quorvane\nand cannot be used by this release.");
    } else if (!c.line.empty()) {
      // The offending line is the last one of the subject, so what follows the final line break is
      // compared. Without a break, npos + 1 is 0 and the whole text is taken.
      EXPECT_EQ(Subject().substr(Subject().rfind('\n') + 1), c.line) << c.name;
    }
  }
}

TEST_F(TurbineLayoutTest, MissingFilesAndLayoutsWithoutTurbines) {
  TurbineLayout none("", "", false);
  // An empty path and a path to no file are told apart, 10021 and 10022.
  EXPECT_FALSE(none.OnOpenDocument(""));
  EXPECT_EQ(Error(), 10021);
  EXPECT_EQ(GetErrorList().GetWhere(), "TurbineLayout::OnOpenDocument()");
  GetErrorList().ClearError();
  EXPECT_FALSE(none.OnOpenDocument(dir / "absent.QVL"));
  EXPECT_EQ(Error(), 10022);
  // Only houses: read, then refused for holding no turbines.
  GetErrorList().ClearError();
  const std::string path = Write(Rel4("4.0", 1, Houses()));
  TurbineLayout houses(path, "", false);
  // The text itself is well formed, so the refusal comes from the check after the read; it names
  // the method, with the path as its subject.
  EXPECT_FALSE(houses.OnOpenDocument(path));
  EXPECT_EQ(Error(), 19005);
  EXPECT_EQ(Subject(), path);
  EXPECT_EQ(GetErrorList().GetWhere(), "TurbineLayout::CheckData()");
}

TEST_F(TurbineLayoutTest, Format3TakesTypesFromItsTypeTableAndOffsetsFromTheOrigin) {
  // A format 3 location holds an east offset, a north offset, a type number and an identifier. The
  // type counts from 1 into the Type lines above, so 2 is B.WTD and 3 points past the table of
  // two.
  const std::string body =
      FirstLine("3.1") + Header() +
      Lines({"[HOUSES]", Key("TypeCount", "0"), Key("Number", "0"), Key("Origin", "0 0"), "[TURBINES]",
             Key("TypeCount", "2"), Key("TypeData", "1"), Key("Type", "A.WTD"), Key("Type", "B.WTD"),
             Key("Number", "3"), Key("Origin", "      400000     5600000"),
             Key("Location", "  1200  2400    2   11"), Key("Location", "  1300  2500    1   12"),
             Key("Location", "  1400  2600    3   13"), "[ENDQVLAYOUT]"});
  const std::string path = Write(body);
  TurbineLayout layout(path, "", false);
  // The third turbine finds no type and gets an empty file, so the read succeeds with 19006 set,
  // just as in format 4.
  ASSERT_TRUE(layout.OnOpenDocument(path)) << GetErrorList().GetText();
  EXPECT_EQ(Error(), 19006);
  ASSERT_EQ(layout.GetTurbines()->GetNumChildren(), 3u);
  const qv::Node* t = layout.GetTurbines()->GetChild(0);
  // Origin plus offset, then times 100: 400000 + 1200 = 401200 gives 40120000, and 5600000 + 2400
  // gives 560240000.
  EXPECT_EQ(t->X(), 40120000);
  EXPECT_EQ(t->Y(), 560240000);
  EXPECT_EQ(t->Ident(), 11);
  EXPECT_EQ(t->File(), "B.WTD");
  EXPECT_EQ(layout.GetTurbines()->GetChild(1)->File(), "A.WTD");
  EXPECT_EQ(layout.GetTurbines()->GetChild(2)->File(), "");
  // Without a turbines block: read, no turbines, 19005.
  GetErrorList().ClearError();
  // A missing turbines block does not count as corruption: the text is read to its end and then
  // refused for holding no turbines.
  const std::string empty = Write(FirstLine("3.1") + Header() + Lines({"[ENDQVLAYOUT]"}));
  TurbineLayout none(empty, "", false);
  EXPECT_FALSE(none.OnOpenDocument(empty));
  EXPECT_EQ(Error(), 19005);
}

TEST_F(TurbineLayoutTest, TheSampleLayoutHoldsSixTurbinesOfItsType) {
  // Read straight from the samples folder and not from a copy, so this test must not save.
  const std::string path = std::string(QV_SAMPLES_DIR) + "/Sample/Layout1.QVL";
  TurbineLayout layout(path, ".\\Turbines\\QV2000.WTD", true);
  ASSERT_TRUE(layout.OnOpenDocument(path)) << GetErrorList().GetText();
  EXPECT_EQ(Error(), 0);
  ASSERT_EQ(layout.GetTurbines()->GetNumChildren(), 6u);
  // The sixth turbine stands at 413200, 5613400 in metres, which shows that the order of the file
  // is kept.
  EXPECT_EQ(layout.GetTurbines()->GetChild(5)->X(), 41320000);
  EXPECT_EQ(layout.GetTurbines()->GetChild(5)->Y(), 561340000);
}

}  // namespace
