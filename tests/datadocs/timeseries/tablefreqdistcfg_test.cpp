/*
 * Writes table definitions to a file and reads them back, in the current format and in format 3,
 * and then alters good files to see which changes the reader accepts. The document object works on
 * a CTableSheetData given by pointer, so the values to save come from the sheet and the values
 * read end up in it. Sections may be moved, but keys within a section may not, and a failed read
 * leaves the sheet partly filled.
 */
#include "datadocs/timeseries/tablefreqdistcfg.h"

#include "datadocs/timeseries/tabledefinition.h"
#include "platform/messagebox.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The fractions here, such as 22.5, -11.25 and 0.5, are exact in binary and fit the decimals that
// the file writes. This is what lets ExpectSame compare floats for equality after a trip through
// text.
CTableDefinition Changed() {
  CTableDefinition d;
  // These braces fill the members by position, so a change to their order in the struct would move
  // the values without an error. Here 16 is the number of parameters and 20 the maximum of
  // records.
  d.General = {1, 3, 2, 4, 1, 16, 20};
  d.Format = {0, 5, 7, 6, 0.5f, -1.25f};
  d.Orientation.DirAlongCols = 1;
  d.Orientation.DirLocation = 1;
  d.Orientation.DirBinWidth = 22.5f;
  d.Orientation.DirMinimum = -11.25f;
  d.Orientation.VelLocation = 2;
  d.Orientation.VelBinWidth = 1.0f;
  d.Orientation.VelMinimum = 0.5f;
  d.Units = {1, 3, 12.5f};
  return d;
}

// Compares each section as one list, so a mismatch prints the section's values together. The
// integers are small enough to be exact as floats. A field added to the definition is not compared
// until it is listed here.
void ExpectSame(const CTableDefinition& a, const CTableDefinition& b) {
  const CTableGeneral &g = a.General, &h = b.General;
  EXPECT_EQ(std::vector<int32_t>({g.FixedFormat, g.NoOfHeaders, g.LineTitle, g.NoOfFooters,
                                  g.NoofRecords, g.NoOfParameters, g.MaximumRecords}),
            std::vector<int32_t>({h.FixedFormat, h.NoOfHeaders, h.LineTitle, h.NoOfFooters,
                                  h.NoofRecords, h.NoOfParameters, h.MaximumRecords}));
  EXPECT_EQ(std::vector<float>({static_cast<float>(a.Format.ParamStart),
                                static_cast<float>(a.Format.FirstChar),
                                static_cast<float>(a.Format.FirstPar),
                                static_cast<float>(a.Format.CharsPerVal), a.Format.DataFact,
                                a.Format.DataOffset}),
            std::vector<float>({static_cast<float>(b.Format.ParamStart),
                                static_cast<float>(b.Format.FirstChar),
                                static_cast<float>(b.Format.FirstPar),
                                static_cast<float>(b.Format.CharsPerVal), b.Format.DataFact,
                                b.Format.DataOffset}));
  const CTableOrientation &o = a.Orientation, &p = b.Orientation;
  EXPECT_EQ(std::vector<float>({float(o.DirAlongCols), float(o.DirLocation), o.DirBinWidth,
                                o.DirMinimum, float(o.VelLocation), o.VelBinWidth, o.VelMinimum}),
            std::vector<float>({float(p.DirAlongCols), float(p.DirLocation), p.DirBinWidth,
                                p.DirMinimum, float(p.VelLocation), p.VelBinWidth, p.VelMinimum}));
  EXPECT_EQ(a.Units.UnitsData, b.Units.UnitsData);
  EXPECT_EQ(a.Units.UnitsVel, b.Units.UnitsVel);
  EXPECT_EQ(a.Units.NoOfCalms, b.Units.NoOfCalms);
}

// Cuts away the first line and the header block, whose date and time stamps differ from run to
// run. The tag must be present: without it find gives npos and substr throws.
std::string Body(const std::string& s) { return s.substr(s.find("[ENDHEADER]")); }

TEST(TableDefinitionFile, WritesTheFourSectionsAndReadsEveryValueBack) {
  qvtest::TempDir dir;
  CTableSheetData sheet;
  sheet.Definition = Changed();
  CTableFreqDistCfg out(&sheet);
  out.m_header.Title = "Mast tables";
  ASSERT_TRUE(out.OnSaveDocument(dir / "T.TFW"));
  const std::string bytes = qvtest::ReadAll(dir / "T.TFW");
  EXPECT_EQ(bytes.substr(0, bytes.find("\r\n")),
            "[TABLEWINDFREQDIST]      Release=5.0 Format=5.0");
  // The whole body is compared byte for byte, which fixes the key order, the padding and the
  // decimals: three for DataFact and the speed values, two for the direction values and the calms.
  EXPECT_EQ(Body(bytes),
            "[ENDHEADER]\r\n[GENERAL]\r\n"
            "FixedFormat=             1\r\nNoOfHeaders=             3\r\n"
            "LineTitle=               2\r\nNoOfFooters=             4\r\n"
            "NoofRecords=             1\r\nNoOfParameters=          16\r\n"
            "MaximumRecords=          20\r\n[ENDGENERAL]\r\n[TABLEFORMAT]\r\n"
            "ParamStart=              0\r\nFirstChar=               5\r\n"
            "FirstPar=                7\r\nCharsPerVal=             6\r\n"
            "DataFact=                0.500\r\nDataOffset=              -1.250\r\n"
            "[ENDTABLEFORMAT]\r\n[TABLEORIENTATION]\r\n"
            "DirAlongCols=            1\r\nDirLocation=             1\r\n"
            "DirBinWidth=             22.50\r\nDirMinimum=              -11.25\r\n"
            "VelLocation=             2\r\nVelBinWidth=             1.000\r\n"
            "VelMinimum=              0.500\r\n[ENDTABLEORIENTATION]\r\n[OTHER]\r\n"
            "UnitsData=               1\r\nUnitsVel=                3\r\n"
            "NoOfCalms=               12.50\r\n[ENDOTHER]\r\n[ENDTABLEWINDFREQDIST]\r\n");

  // A second sheet with default values, so that what it holds afterwards can only have come from
  // the file.
  CTableSheetData back;
  CTableFreqDistCfg in(&back);
  ASSERT_TRUE(in.OnOpenDocument(dir / "T.TFW"));
  ExpectSame(back.Definition, sheet.Definition);
  EXPECT_EQ(back.FixedFormat, 1);  // the pages' shared flag follows the file
  EXPECT_EQ(in.m_header.Title, "Mast tables");
}

TEST(TableDefinitionFile, ReadsFormatThreeAndSectionsInAnyOrder) {
  qvtest::TempDir dir;
  CTableSheetData sheet;
  sheet.Definition = Changed();
  CTableFreqDistCfg out(&sheet);
  // Asking for 3 writes the first line as format 3.1, which the search below confirms.
  out.m_nOutputFormat = 3;
  ASSERT_TRUE(out.OnSaveDocument(dir / "OLD.TFW"));
  const std::string old = qvtest::ReadAll(dir / "OLD.TFW");
  EXPECT_EQ(old.find("[END"), old.find("[ENDHEADER]"));  // no closing lines
  EXPECT_NE(old.find("Format=3.1"), std::string::npos);
  CTableSheetData read3;
  // The document is a temporary that ends with this line. The values outlive it because they were
  // stored in the sheet.
  ASSERT_TRUE(CTableFreqDistCfg(&read3).OnOpenDocument(dir / "OLD.TFW"));
  ExpectSame(read3.Definition, sheet.Definition);

  ASSERT_TRUE(CTableFreqDistCfg(&sheet).OnSaveDocument(dir / "NEW.TFW"));
  std::string bytes = qvtest::ReadAll(dir / "NEW.TFW");
  const size_t g0 = bytes.find("[GENERAL]"), g1 = bytes.find("[TABLEFORMAT]");
  // Everything up to the next section tag is taken, so the block includes its own closing line and
  // can be moved whole.
  const std::string general = bytes.substr(g0, g1 - g0);
  bytes.erase(g0, general.size());
  // The insert position is searched after the erase, since the erase shifts all the text behind
  // it. The general section now comes last, behind a section the definition does not use, and both
  // must be coped with.
  bytes.insert(bytes.find("[ENDTABLEWINDFREQDIST]"), "[NOTES]\r\nText=x\r\n[ENDNOTES]\r\n" + general);
  dir.Write("MOVED.TFW", bytes);
  CTableSheetData moved;
  ASSERT_TRUE(CTableFreqDistCfg(&moved).OnOpenDocument(dir / "MOVED.TFW"));
  ExpectSame(moved.Definition, sheet.Definition);
}

TEST(TableDefinitionFile, RefusesOtherTagsLaterFormatsAndMisplacedKeys) {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages messages;
  CTableSheetData sheet;
  sheet.Definition = Changed();
  ASSERT_TRUE(CTableFreqDistCfg(&sheet).OnSaveDocument(dir / "T.TFW"));
  const std::string good = qvtest::ReadAll(dir / "T.TFW");
  struct Case {
    const char* name;
    std::string from, to;
  };
  // Each case makes one change to a good file: another document tag, a minor format above 5.0, two
  // keys of a section swapped together with their values, and a closing line that does not match
  // its section.
  for (const Case& c : {Case{"tag", "[TABLEWINDFREQDIST]", "[WINDROSE]"},
                        Case{"later", "Format=5.0", "Format=5.1"},
                        Case{"order", "LineTitle=               2\r\nNoOfFooters=             4",
                             "NoOfFooters=             4\r\nLineTitle=               2"},
                        Case{"closing", "[ENDTABLEFORMAT]", "[ENDFORMAT]"}}) {
    std::string bytes = good;
    // Replaces the first occurrence only. The text to replace must occur exactly as the writer
    // pads it, or replace throws on npos.
    bytes.replace(bytes.find(c.from), c.from.size(), c.to);
    dir.Write("BAD.TFW", bytes);
    CTableSheetData read;
    EXPECT_FALSE(CTableFreqDistCfg(&read).OnOpenDocument(dir / "BAD.TFW")) << c.name;
    // The sections read before the failure stay; the others keep their values.
    if (std::string(c.name) == "closing") {
      // The general section stands before the damaged one and has already been stored when the
      // read fails.
      EXPECT_EQ(read.Definition.General.NoOfParameters, 16);
      // The orientation follows the damaged section and is never reached, so the sheet keeps its
      // default of 30 and not the file's 22.5.
      EXPECT_EQ(read.Definition.Orientation.DirBinWidth, 30.0f);
    }
  }
}

}  // namespace
