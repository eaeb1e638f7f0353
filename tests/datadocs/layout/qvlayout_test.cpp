/*
 * Saves CQVLayout objects to files in a temporary folder, reads them back and compares text,
 * members and messages. Some tests follow an object through a save and an open in formats 4 and 3;
 * others start from hand-written file text, to show what the reader accepts, drops or refuses. The
 * fixture supplies the project a layout is built on and a message list that collects what saving
 * and opening report.
 */
#include "datadocs/layout/qvlayout.h"

#include "datadocs/layout/qvnoisereceiver.h"
#include "datadocs/layout/qvwindow.h"
#include "tests/datadocs/docfixture.h"
#include "tests/datadocs/streamio.h"

#include <gtest/gtest.h>

using ddtest::Key;
using ddtest::Body;
using ddtest::Lines;

namespace {



// Members are built in the order they stand and destroyed in reverse. The project takes its path
// from dir, so dir has to come first and outlives the project.
struct LayoutTest : ::testing::Test {
  qvtest::TempDir dir;
  ddtest::ScopedProjectCheck check{true, false, false};
  std::unique_ptr<CQVProject> project = ddtest::MakeProject(dir / "Site.QVP", "SITE");
  plat::ScopedScriptedMessages msgs;
};

}  // namespace

TEST_F(LayoutTest, NewLayoutInFormat4) {
  CQVLayout l(project.get());
  // Ident slots are addressed by number. Slot 10 has a default prefix that ends in a blank, slot 4
  // is unused in a new layout, and 32 lies outside the slots and gives an empty text.
  EXPECT_EQ(l.GetIdentText(10), "Text Box ");
  EXPECT_EQ(l.GetIdentText(4), "");
  EXPECT_EQ(l.GetIdentText(32), "");
  ASSERT_TRUE(l.OnSaveDocument(dir / "New.QVL"));
  std::string bytes = qvtest::ReadAll(dir / "New.QVL");
  EXPECT_EQ(Lines(bytes)[0], "[QVLAYOUT]               Release=5.0 Format=4.2");
  // Eight slots are written, 1 to 3 and 6 to 10, so 4 and 5 are skipped and a line has to start
  // with its own slot number. In "3 1 1 1 3 10 60 5 2 2" the fourth number is the weight, the
  // fifth the symbol, the sixth the minimum size, and the last three are text position, horizontal
  // and vertical alignment.
  std::vector<std::string> expected = {
      "[GENERAL]", Key("Project", "SITE"), "[ENDGENERAL]", "[IDENTS]", Key("NoOfIdents", "8"),
      Key("Ident", "1 1 0 1 1 10 60 5 2 2"), Key("Text", "T"),
      Key("Ident", "2 1 1 1 2 10 60 5 2 2"), Key("Text", "A"),
      Key("Ident", "3 1 1 1 3 10 60 5 2 2"), Key("Text", "H"),
      Key("Ident", "6 1 1 2 14 10 96 5 2 2"), Key("Text", "V"),
      Key("Ident", "7 0 0 2 6 10 60 5 2 2"), Key("Text", "L"),
      Key("Ident", "8 0 0 2 8 10 120 5 2 2"), Key("Text", "Target"),
      Key("Ident", "9 1 1 1 12 10 60 5 2 2"), Key("Text", "Model"),
      Key("Ident", "10 1 1 1 0 60 60 4 1 1"), Key("Text", "Text Box "), "[ENDIDENTS]",
      "[IDENTFONT]", Key("FaceName", "Courier New"), Key("Font", "-51 0 0 0 700 0 0 0 0 1 2 2 49"),
      Key("FixedSize", "1"), Key("Colour", "0"), "[ENDIDENTFONT]",
      "[GRIDFONT]", Key("FaceName", "Courier New"), Key("Font", "-51 0 0 0 700 0 0 0 0 1 2 2 49"),
      Key("FixedSize", "1"), Key("Colour", "0"), "[ENDGRIDFONT]",
      "[TEXTBOX]", Key("Ident", "0"), Key("Text", ""), Key("Override", "1"),
      Key("FillColour", "00ffffff"), Key("UseBorder", "1"), Key("BorderColour", "00000000"),
      Key("BorderWeight", "1"), Key("UsePointer", "0"), Key("PointerColour", "00000000"),
      Key("PointerWeight", "2"), Key("PointFrom", "4"), Key("Easting", "0"),
      Key("Northing", "0"), Key("Justification", "1"), "[FONT]", Key("FaceName", "Arial"),
      Key("Font", "-41 0 0 0 400 0 0 0 0 1 2 2 34"), Key("FixedSize", "1"), Key("Colour", "0"),
      "[ENDFONT]", "[ENDTEXTBOX]", "[ENDQVLAYOUT]"};
  EXPECT_EQ(Body(bytes), expected);
  // The file says Override=1 so that colours, pointer and font are written; a text box with
  // override 0 writes none of them. The member itself must still be 0 after the save.
  EXPECT_EQ(l.m_textBox.m_nOverride, 0);
  EXPECT_TRUE(msgs->Texts().empty());
}

TEST_F(LayoutTest, RoundTripInFormat4And3) {
  CQVLayout l(project.get());
  CLayout* t = l.AddLayout("TURBINES");
  std::string wtd = dir.Write("T1.WTD", "[TURBINEDATA]\r\n" + ddtest::HeaderBlock());
  // Eastings become 1000, 1300 and 1600. All three turbines name a file, so neither save nor open
  // has a reason to raise the turbine warning, and the message list can be expected empty at the
  // end.
  for (int i = 0; i < 3; ++i) {
    CLocation* r = t->AddLocation(1000 + i * 300, 2000, 0, "T");
    r->m_strFile = wtd;
    r->m_nHeight = 80;
  }
  CLayout* h = l.AddLayout("HOUSES");
  CLocation* house = h->AddLocation(1500, 2600, 0, "Farm");
  auto w = std::make_unique<CQVWindow>();
  w->m_fWidth = 1.5f;
  house->m_objectList.Add(std::move(w));
  house->m_objectList.Add(std::make_unique<CQVNoiseReceiver>());
  h->AddLocation(1700, 2700, 0, "Barn");
  l.AddLayout("ANEMOMETERS")->AddLocation(900, 1900, 0, "Mast");
  l.AddLayout("TREES")->AddLocation(1, 2);
  l.m_slots[1].m_strPrefix = "WTG";
  l.m_identFont.lfHeight = -30;
  l.m_textBox.m_nFillColour = 0x00abcdef;

  ASSERT_TRUE(l.OnSaveDocument(dir / "L4.QVL"));
  CQVLayout b(project.get());
  ASSERT_TRUE(b.OnOpenDocument(dir / "L4.QVL"));
  ASSERT_EQ(b.GetLayoutCount(), 4);
  // The two accessors count differently: GetLayoutAt starts at 0, so 3 is the fourth layout added,
  // while GetAt of a layout starts at 1, so 2 is the second turbine.
  EXPECT_EQ(b.GetLayoutAt(3)->GetSectionName(), "TREES");
  EXPECT_EQ(b.FindLayout("TURBINES")->GetAt(2)->m_strFile, wtd);
  EXPECT_EQ(b.FindLayout("TURBINES")->GetFolder(), project->GetFolder());
  EXPECT_EQ(b.FindLayout("HOUSES")->GetAt(1)->m_objectList.GetCount(), 2);
  EXPECT_EQ(b.m_slots, l.m_slots);
  EXPECT_EQ(b.m_identFont, l.m_identFont);
  EXPECT_EQ(b.m_textBox.m_nFillColour, 0x00abcdefu);
  EXPECT_EQ(b.GetProjectName(), "SITE");

  // The same object is saved again with another output format, so whatever is lost below is lost
  // through the format and not through different data.
  l.m_nOutputFormat = 3;
  ASSERT_TRUE(l.OnSaveDocument(dir / "L3.QVL"));
  std::string bytes = qvtest::ReadAll(dir / "L3.QVL");
  EXPECT_EQ(Lines(bytes)[0], "[QVLAYOUT]               Release=5.0 Format=3.1");
  EXPECT_EQ(bytes.find("[ENDIDENTS]"), std::string::npos);
  EXPECT_EQ(bytes.find("[TREES]"), std::string::npos);
  // In format 3 the turbine file name stands in a Type line of the section, not with the location;
  // reading has to put it back into m_strFile of the turbines.
  EXPECT_NE(bytes.find(Key("Type", wtd)), std::string::npos);
  CQVLayout c(project.get());
  ASSERT_TRUE(c.OnOpenDocument(dir / "L3.QVL"));
  EXPECT_EQ(c.GetFormatRead(), 3);
  ASSERT_EQ(c.GetLayoutCount(), 3);  // format 3 keeps turbines, houses, anemometers
  CLayout* t3 = c.FindLayout("TURBINES");
  ASSERT_EQ(t3->GetCount(), 3);
  EXPECT_EQ(t3->GetAt(3)->m_nEasting, 1600);
  EXPECT_EQ(t3->GetAt(3)->m_strFile, wtd);
  EXPECT_EQ(t3->GetAt(1)->m_nHeight, 0);  // not held by format 3
  CLayout* h3 = c.FindLayout("HOUSES");
  EXPECT_EQ(h3->GetAt(1)->m_objectList.GetCount(), 1);  // the window only
  EXPECT_EQ(h3->GetAt(2)->m_objectList.GetCount(), 0);
  EXPECT_EQ(c.GetIdentText(1), "WTG");
  EXPECT_TRUE(msgs->Texts().empty());
}

TEST_F(LayoutTest, SectionsInAnyOrderAndUnknownSections) {
  // The layouts come before [GENERAL], [WAKEMODEL] is a section the reader does not know, and
  // there are no ident or ident font sections. A section the file lacks leaves the defaults in
  // place, which is why the ident font is still Courier New.
  std::string file = "[QVLAYOUT]               Release=5.0 Format=4.2\r\n" + ddtest::HeaderBlock() +
                     "[LAYOUTS]\r\nNoOfLayouts=1\r\n[LAYOUT]\r\nSection=ANEMOMETERS\r\nNumber=0\r\n"
                     "[ENDLAYOUT]\r\n[ENDLAYOUTS]\r\n[WAKEMODEL]\r\nModel=3\r\n[ENDWAKEMODEL]\r\n"
                     "[GRIDFONT]\r\nFaceName=Arial\r\nFont=-10 0 0 0 400 0 0 0 0 1 2 2 34\r\n"
                     "FixedSize=0\r\nColour=255\r\n[ENDGRIDFONT]\r\n"
                     "[GENERAL]\r\nProject=SITE\r\n[ENDGENERAL]\r\n[ENDQVLAYOUT]\r\n";
  CQVLayout l(project.get());
  ASSERT_TRUE(l.OnOpenDocument(dir.Write("o.QVL", file)));
  EXPECT_EQ(l.GetLayoutCount(), 1);
  EXPECT_EQ(l.m_gridFont.lfFaceName, "Arial");
  EXPECT_EQ(l.m_nGridColour, 255u);
  EXPECT_EQ(l.m_nGridFixedSize, 0);
  EXPECT_EQ(l.m_identFont.lfFaceName, "Courier New");
  // Without its end line the file is refused.
  CQVLayout m(project.get());
  // The last 15 characters are "[ENDQVLAYOUT]" with 13 and the line end with 2, so exactly the
  // closing line is cut off.
  EXPECT_FALSE(m.OnOpenDocument(dir.Write("cut.QVL", file.substr(0, file.size() - 15))));
}

TEST_F(LayoutTest, TurbineFileCheckWarnsButSaves) {
  CQVLayout l(project.get());
  CLayout* t = l.AddLayout("TURBINES");
  // Turbines 0 to 6 get a file and 7 to 9 get none, which gives the 10 and the 3 of the message. A
  // mixed layout is a warning and not an error, so the save still returns true.
  for (int i = 0; i < 10; ++i) t->AddLocation(i * 100, 0)->m_strFile = i < 7 ? "T.WTD" : "";
  ASSERT_TRUE(l.OnSaveDocument(dir / "t.QVL"));
  ASSERT_EQ(msgs->Texts().size(), 1u);
  EXPECT_EQ(msgs->Texts()[0],
            "There are a total of 10 turbines - 3 do not have a turbine specified.\n\n"
            "Either none or all must be specified.\n\n"
            "The file will be saved but please edit the layout and re-specify the turbines.");
  msgs->Clear();
  CQVLayout b(project.get());
  ASSERT_TRUE(b.OnOpenDocument(dir / "t.QVL"));
  ASSERT_EQ(msgs->Texts().size(), 1u);
  EXPECT_NE(msgs->Texts()[0].find("\n\nPlease edit the layout and re-specify the turbines."),
            std::string::npos);
  msgs->Clear();
  // With the names cleared on all ten turbines the layout is consistent again, as none is as good
  // as all, and the save stays silent.
  for (int i = 1; i <= 10; ++i) t->GetAt(i)->m_strFile.clear();
  ASSERT_TRUE(l.OnSaveDocument(dir / "t.QVL"));
  EXPECT_TRUE(msgs->Texts().empty());
}

TEST_F(LayoutTest, Format3IdentsAndHouseWindowLists) {
  // The first line names no format and the sections have no end lines. The window lists stand
  // ahead of [HOUSES] and are joined to the houses through the Type lines: the third number of a
  // Location line is 2 for H1, which leads to list 2 with its two windows, and 0 for H2, which
  // leaves it without a list.
  std::string file =
      "[QVLAYOUT]\r\n" + ddtest::HeaderBlock() +
      "[GENERAL]\r\nProject=SITE\r\n[IDENTS]\r\nNoOfIdents=1\r\nIdent=3 1 1 2 0 20 30\r\n"
      "Text=House \r\n"
      "[OBJECTLIST]\r\nObjectListID=1\r\nNoOfObjects=1\r\n[WINDOW]\r\nIdent=1\r\nEasting=0\r\n"
      "Northing=0\r\nWidth=1\r\nDepth=1\r\nHeight=1\r\nTilt=0\r\nDirection=10\r\n"
      "[OBJECTLIST]\r\nObjectListID=2\r\nNoOfObjects=2\r\n[WINDOW]\r\nIdent=1\r\nEasting=0\r\n"
      "Northing=0\r\nWidth=1\r\nDepth=1\r\nHeight=1\r\nTilt=0\r\nDirection=20\r\n"
      "[WINDOW]\r\nIdent=2\r\nEasting=0\r\nNorthing=0\r\nWidth=1\r\nDepth=1\r\nHeight=1\r\n"
      "Tilt=0\r\nDirection=30\r\n"
      "[HOUSES]\r\nTypeCount=2\r\nTypeData=4\r\nType=1\r\nType=2\r\nNumber=2\r\n"
      "Origin=0 0\r\nLocation=100 200 2 1 H1\r\nLocation=300 400 0 2 H2\r\n";
  CQVLayout l(project.get());
  ASSERT_TRUE(l.OnOpenDocument(dir.Write("h.QVL", file)));
  // The line "3 1 1 2 0 20 30" has seven numbers. Weight 2 is taken over, but symbol 0 means the
  // sizes 20 and 30 are not used, so the minimum stays 10. Text position and alignments are not in
  // the line and keep their defaults.
  const CIdentSlot& s = l.m_slots[3];
  EXPECT_EQ(s.m_strPrefix, "House ");
  EXPECT_EQ(s.m_nWeight, 2);
  EXPECT_EQ(s.m_nSymbol, 3);  // symbol 0 read: symbol and sizes kept
  EXPECT_EQ(s.m_nSizeMin, 10);
  EXPECT_EQ(s.m_nTextPosition, 5);
  EXPECT_EQ(s.m_nHAlign, 2);
  EXPECT_EQ(s.m_nVAlign, 2);
  CLayout* h = l.FindLayout("HOUSES");
  ASSERT_NE(h, nullptr);
  const CQVObjectList& list = h->GetAt(1)->m_objectList;
  ASSERT_EQ(list.GetCount(), 2);
  EXPECT_EQ(list.m_nObjectListID, 2);
  EXPECT_FLOAT_EQ(dynamic_cast<CQVWindow*>(list.GetAt(1))->m_fDirection, 30.0f);
  EXPECT_EQ(h->GetAt(2)->m_objectList.GetCount(), 0);

  // A slot number of 32 fails the read.
  std::string bad = "[QVLAYOUT]\r\n" + ddtest::HeaderBlock() +
                    "[GENERAL]\r\nProject=SITE\r\n[IDENTS]\r\nNoOfIdents=1\r\n"
                    "Ident=32 1 1 2 0 20 30\r\nText=X\r\n";
  CQVLayout m(project.get());
  EXPECT_FALSE(m.OnOpenDocument(dir.Write("bad.QVL", bad)));
}

TEST_F(LayoutTest, DroppedObjectsAreReportedOnce) {
  // The window stops after Width, so its read fails at the end tag where the next value should be.
  std::string window = "[WINDOW]\r\nIdent=1\r\nEasting=0\r\nNorthing=0\r\nWidth=1\r\n[ENDWINDOW]\r\n";
  auto house = [&](int ident) {
    return "[LOCATION]\r\nIdent=" + std::to_string(ident) +
           "\r\nType=1003\r\nEasting=0\r\nNorthing=0\r\nAltitude=0\r\nHeight=0\r\nLabel=\r\n"
           "File=\r\n[OBJECTLIST]\r\nObjectListID=0\r\nNoOfObjects=1\r\n" + window +
           "[ENDOBJECTLIST]\r\n[ENDLOCATION]\r\n";
  };
  std::string file = "[QVLAYOUT]               Release=5.0 Format=4.2\r\n" + ddtest::HeaderBlock() +
                     "[GENERAL]\r\nProject=SITE\r\n[ENDGENERAL]\r\n[LAYOUTS]\r\nNoOfLayouts=1\r\n"
                     "[LAYOUT]\r\nSection=HOUSES\r\nNumber=2\r\n" + house(4) + house(9) +
                     "[ENDLAYOUT]\r\n[ENDLAYOUTS]\r\n[ENDQVLAYOUT]\r\n";
  CQVLayout l(project.get());
  const std::string path = dir.Write("d.QVL", file);
  ASSERT_TRUE(l.OnOpenDocument(path));
  // A failed window costs the window, not its house. Both losses are gathered into one message
  // that starts with the path and names section, house ident, tag and position for each, so a file
  // with many bad objects does not raise a message per object.
  EXPECT_EQ(l.FindLayout("HOUSES")->GetCount(), 2);
  ASSERT_EQ(msgs->Texts().size(), 1u);
  EXPECT_EQ(msgs->Texts()[0], path +
                                  "\n\nSome objects of the file could not be read and have been "
                                  "left out:\n\nHOUSES 4: [WINDOW] 1 of 1\nHOUSES 9: [WINDOW] 1 of 1\n");
}
