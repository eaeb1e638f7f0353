/*
 * Checks CWTurbList, which turns one file name per turbine into a shorter list of distinct turbine
 * types and loads their data. Names come from a layout, from a plain list or from a single
 * override file. Turbines and types are both numbered from 1, and a lookup goes from turbine
 * number to type number to the loaded data. The helpers write small turbine files and build
 * layouts that point at them. Failures show up as a false result plus message texts, which are
 * collected and compared word for word.
 */
#include "datadocs/turbines/wturblist.h"

#include "datadocs/layout/layout.h"
#include "datadocs/turbines/wturbdata.h"
#include "platform/messagebox.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

namespace {

// Writes the opening line and a header block, which is enough for the reader to accept the file.
// The title is what the list later reports as the type name. Returns the path written.
std::string TurbineFile(const qvtest::TempDir& dir, const std::string& name,
                        const std::string& title) {
  return dir.Write(name, "[TURBINEDATA]             Release=5.0 Format=5.0\r\n"
                         "[HEADER]\r\nTitle=                   " + title +
                             "\r\nAuthor=\r\nComment=\r\nDateCreated=\r\nTimeCreated=\r\n"
                             "DateRevised=\r\nTimeRevised=\r\nVersion=1\r\nAccess=1\r\n"
                             "Format=1\r\n[ENDHEADER]\r\n");
}

// Adds one location per entry, so turbine numbers follow the order of the vector. An empty string
// gives a turbine without a file.
void Turbines(CLayout& g, const std::vector<std::string>& files) {
  g.SetSectionName("TURBINES");
  for (const auto& f : files) g.AddLocation(0, 0)->m_strFile = f;
}

}  // namespace

TEST(WTurbList, DistinctFilesInOrderOfFirstUseCaseIgnored) {
  qvtest::TempDir dir;
  std::string a = TurbineFile(dir, "a.wtd", "Alpha 2MW");
  std::string b = TurbineFile(dir, "b.wtd", "Beta 3MW");
  std::string upperA = dir.Path() + "/A.WTD";
  CLayout g;
  Turbines(g, {a, b, a, upperA});
  CWTurbList list;
  plat::ScopedScriptedMessages msgs;
  // The upper-case spelling names the same type; on this file system it need not exist.
  std::vector<std::string> files;
  g.GetFileList(&files);
  list.SetTurbineFiles(files);
  // Numbering the types works on the names alone. Four turbines a, b, a and A.WTD give two types,
  // with turbines 3 and 4 both going back to type 1.
  EXPECT_EQ(list.InitFileList(), 2);
  EXPECT_EQ(list.GetTypeIndex(1), 1);
  EXPECT_EQ(list.GetTypeIndex(2), 2);
  EXPECT_EQ(list.GetTypeIndex(3), 1);
  EXPECT_EQ(list.GetTypeIndex(4), 1);
  // 0 is the answer for a turbine number outside 1 to 4, so it can never be mistaken for a type.
  EXPECT_EQ(list.GetTypeIndex(0), 0);
  EXPECT_EQ(list.GetTypeIndex(5), 0);

  CLayout g2;
  Turbines(g2, {a, b, a});
  ASSERT_TRUE(list.InitFromLayout(&g2, true, true));
  EXPECT_EQ(list.GetLoadedCount(), 2);
  EXPECT_EQ(list.GetTypeName(2), "Beta 3MW");
  // This lookup takes a turbine number, whereas GetTypeName takes a type number: turbine 3 uses
  // file a, which is type 1.
  EXPECT_EQ(list.GetTurbineTypeName(3), "Alpha 2MW");
  EXPECT_EQ(list.GetTypeFile(1), a);
  EXPECT_EQ(list.GetTurbineData(2)->GetTitle(), "Beta 3MW");
  // The second layout has three turbines, so number 4 yields null and callers have to test for it.
  EXPECT_EQ(list.GetTurbineData(4), nullptr);
  EXPECT_TRUE(msgs->Messages().empty());
}

TEST(WTurbList, MissingFilesAndRequiredFlag) {
  qvtest::TempDir dir;
  std::string a = TurbineFile(dir, "a.wtd", "Alpha");
  {
    CLayout none;
    Turbines(none, {"", ""});
    CWTurbList list;
    plat::ScopedScriptedMessages msgs;
    // When files are not required, a layout with no names at all succeeds with zero types and no
    // message; the single text counted below belongs to the next call.
    EXPECT_TRUE(list.InitFromLayout(&none, true, false));
    EXPECT_EQ(list.GetTypeCount(), 0);
    EXPECT_FALSE(list.InitFromLayout(&none, true, true));
    ASSERT_EQ(msgs->Texts().size(), 1u);
    EXPECT_EQ(msgs->Texts()[0],
              "There are no turbines types specified in the layout.\n\n"
              "Please edit the layout and re-specify the turbines.");
  }
  {
    CLayout some;
    Turbines(some, {a, "", a, "", a});
    CWTurbList list;
    plat::ScopedScriptedMessages msgs;
    EXPECT_FALSE(list.InitFromLayout(&some, false, true));
    ASSERT_EQ(msgs->Texts().size(), 1u);
    EXPECT_EQ(msgs->Texts()[0],
              "There are a total of 5 turbines - 2 do not have a turbine specified.\n\n"
              "Either none or all must be specified.\n\n"
              "Please edit the layout and re-specify the turbines.");
    // Without the flag the empty name is a type of its own, which cannot be found.
    msgs->Clear();
    EXPECT_FALSE(list.InitFromLayout(&some, false, false));
    EXPECT_EQ(list.GetTypeCount(), 2);
    ASSERT_EQ(msgs->Texts().size(), 1u);
    // The text ends after the blank line because the name that could not be found is the empty
    // one.
    EXPECT_EQ(msgs->Texts()[0], "Could not find turbine file\n\n");
  }
  {
    // The file exists but opens with another document's marker, so it fails on reading and not on
    // being found.
    std::string bad = dir.Write("bad.wtd", "[QVLAYOUT]\r\n");
    CLayout g;
    Turbines(g, {a, bad});
    CWTurbList list;
    plat::ScopedScriptedMessages msgs;
    EXPECT_FALSE(list.InitFromLayout(&g, true, true));
    // File a is good and comes first, yet nothing stays loaded: one bad file undoes the whole
    // list.
    EXPECT_EQ(list.GetLoadedCount(), 0);
    // The turbine data reader tells why first, then the list names the file.
    ASSERT_EQ(msgs->Texts().size(), 2u);
    // Searching backwards from position 0 can match only at the start, so this tests how the text
    // begins.
    EXPECT_EQ(msgs->Texts()[0].rfind(bad + "\n\nThis is not a wind turbine data file", 0), 0u);
    EXPECT_EQ(msgs->Texts()[1], "Error reading turbine file\n\n" + bad);
  }
}

TEST(WTurbList, OverrideServesEveryTurbine) {
  qvtest::TempDir dir;
  std::string a = TurbineFile(dir, "a.wtd", "Alpha");
  CWTurbList list;
  plat::ScopedScriptedMessages msgs;
  EXPECT_FALSE(list.SetOverrideFile(3, ""));
  EXPECT_EQ(msgs->Texts().at(0), "Empty file name specified for override name.");
  // No layout has been given to this list. From here on turbines 1 and 99 alike resolve to type 1,
  // and the type lookups ignore the number they are given.
  ASSERT_TRUE(list.SetOverrideFile(3, a));
  EXPECT_EQ(list.GetTypeIndex(1), 1);
  EXPECT_EQ(list.GetTypeIndex(99), 1);
  EXPECT_EQ(list.GetTurbineData(99)->GetTitle(), "Alpha");
  EXPECT_EQ(list.GetTypeName(7), "Alpha");
  EXPECT_EQ(list.GetTypeFile(0), a);
}

TEST(WTurbList, OverrideWordingAndTypesFromNames) {
  qvtest::TempDir dir;
  const std::string a = TurbineFile(dir, "a.wtd", "Alpha 2MW");
  plat::ScopedScriptedMessages msgs;
  CWTurbList list;
  // Ten turbines without files, then three of ten named: the messages offer the override
  // only when the run data allows one.
  CLayout none, some;
  Turbines(none, std::vector<std::string>(10));
  std::vector<std::string> three(10);
  three[0] = three[4] = three[7] = a;
  Turbines(some, three);
  // The offer of an override needs the third and the fourth argument both true. With only the
  // fourth set, the next call still refuses the empty layout but leaves the offer out; with only
  // the third, as in the last call, the same happens for the partly filled one.
  EXPECT_FALSE(list.InitFromLayout(&none, true, true, true));
  EXPECT_FALSE(list.InitFromLayout(&none, true, false, true));
  EXPECT_FALSE(list.InitFromLayout(&some, true, true, true));
  EXPECT_FALSE(list.InitFromLayout(&some, true, true));
  // One message per refused call, in call order, so the indexes below match the four calls above.
  ASSERT_EQ(msgs->Messages().size(), 4u);
  const std::string head = "There are no turbines types specified in the layout.\n\n"
                           "Please edit the layout and re-specify the turbines";
  EXPECT_EQ(msgs->Messages()[0].text, head + "\nor select an override turbine in the run data.");
  EXPECT_EQ(msgs->Messages()[1].text, head + ".");
  const std::string part = "There are a total of 10 turbines - 7 do not have a turbine specified."
                           "\n\nEither none or all must be specified.\n\nPlease edit the layout "
                           "and re-specify the turbines";
  EXPECT_EQ(msgs->Messages()[2].text, part + " or select an override turbine in the run data.");
  EXPECT_EQ(msgs->Messages()[3].text, part + ".");

  // From names: the files read in order of first use; no names, or a missing file, fail.
  ASSERT_TRUE(list.InitFromNames({a, a, a}));
  EXPECT_EQ(list.GetTypeCount(), 1);
  EXPECT_EQ(list.GetTurbineTypeName(3), "Alpha 2MW");
  // An empty list of names fails with the override wording, although no flag asks for it, and also
  // drops the type found by the call before.
  EXPECT_FALSE(list.InitFromNames({}));
  EXPECT_EQ(msgs->Messages().back().text, head + "\nor select an override turbine in the run data.");
  EXPECT_EQ(list.GetTypeCount(), 0);
  // One missing file fails the call even though the other can be read, and the message names the
  // missing one.
  EXPECT_FALSE(list.InitFromNames({a, dir / "missing.wtd"}));
  EXPECT_EQ(msgs->Messages().back().text, "Could not find turbine file\n\n" + (dir / "missing.wtd"));
}
