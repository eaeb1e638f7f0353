/*
 * Checks that a time series definition survives being written to its keyed text form and read
 * back, both as a file of its own and as a block inside a run file. CTimeSeriesSheetData holds the
 * definition, and a CTimeSeriesWindCfg made on that sheet writes or reads it. Tests usually save a
 * changed definition, sometimes edit the bytes, load them into a fresh sheet and compare with
 * ExpectSame. The edited files show which departures the reader accepts, such as moved sections,
 * and which it refuses, such as a later format or a missing section end.
 */
#include "datadocs/timeseriesdefs/timeserieswindcfg.h"

#include "datadocs/timeseriesdefs/tsdefinition.h"
#include "foundation/files/datastream.h"
#include "foundation/files/stdiofile.h"
#include "platform/messagebox.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Gives many fields values other than the defaults, so that a value lost on the way shows up as a
// difference. The two deviations and the pressure are left as they are, which puts default lines
// among the changed ones.
CTimeSeriesDefinition Changed() {
  CTimeSeriesDefinition d;
  // In order: FixedFormat, NoOfHeaders, LineTitle, NoofRecords, NoOfParameters, MaximumRecords and
  // SampleTime. The braces go by position, so reordering the members of the struct would silently
  // shift these values.
  d.Info = {0, 2, 1, 1, 6, 500, 10.0f};
  d.DateFree.FirstYear = 1960;
  d.DateFree.TimeLocation = 2;
  d.DateFree.DateSpec = 2;
  d.DateFree.DatePos = {1, 0, 0, 0};
  d.DateFree.DateStart = {2002, 3, 4};
  d.DateFree.DateDefn = "YYYY/MM/DD";
  d.DateFree.TimeSpec = 2;
  d.DateFree.TimePos = {2, 0, 0, 0};
  d.DateFree.TimeDefn = "HH:MM";
  // The order is position, end, minimum, maximum, scale and offset. Values need to fit the
  // decimals of the file: a speed offset of 0.25 is written as 0.250, but a fourth decimal would
  // be lost and the comparison would fail.
  d.Params[kTSVel1] = {3, 0, 0.0f, 60.0f, 1.5f, 0.25f};
  d.Params[kTSVel2] = {4, 0, 0.0f, 70.0f, 1.0f, 0.0f};
  d.Params[kTSDir] = {5, 0, 0.0f, 360.0f, 1.0f, -2.5f};
  d.Params[kTSTemp] = {6, 0, -40.0f, 45.0f, 1.0f, 0.0f};
  // Both heights come first, then StdDeviation, UnitsTemp, UnitsVel, and the representation and
  // its units for speed and for direction.
  d.Other = {80.0f, 60.0f, 1, 1, 2, 1, 0.5f, 1, 30.0f};
  return d;
}

// Compares field by field so that a failure names the field. RealWorld is not compared; the
// embedded test checks it separately.
void ExpectSame(const CTimeSeriesDefinition& a, const CTimeSeriesDefinition& b) {
  EXPECT_EQ(a.Info.FixedFormat, b.Info.FixedFormat);
  EXPECT_EQ(a.Info.NoOfHeaders, b.Info.NoOfHeaders);
  EXPECT_EQ(a.Info.LineTitle, b.Info.LineTitle);
  EXPECT_EQ(a.Info.NoofRecords, b.Info.NoofRecords);
  EXPECT_EQ(a.Info.NoOfParameters, b.Info.NoOfParameters);
  EXPECT_EQ(a.Info.MaximumRecords, b.Info.MaximumRecords);
  EXPECT_EQ(a.Info.SampleTime, b.Info.SampleTime);
  // Only the date form in use is in the file.
  if (a.Info.FixedFormat == 1) {
    EXPECT_EQ(a.DateFixed.FirstYear, b.DateFixed.FirstYear);
    EXPECT_EQ(a.DateFixed.TimeLocation, b.DateFixed.TimeLocation);
    EXPECT_EQ(a.DateFixed.DateP1, b.DateFixed.DateP1);
    EXPECT_EQ(a.DateFixed.DateP2, b.DateFixed.DateP2);
    EXPECT_EQ(a.DateFixed.TimeP1, b.DateFixed.TimeP1);
    EXPECT_EQ(a.DateFixed.TimeP2, b.DateFixed.TimeP2);
  }
  // For a fixed-format definition both references point at b.DateFree, so the checks below compare
  // it with itself and pass. The free form is not in such a file, and b then holds whatever it had
  // before the read.
  const CTSDateFree &f = a.Info.FixedFormat == 1 ? b.DateFree : a.DateFree, &g = b.DateFree;
  EXPECT_EQ(f.FirstYear, g.FirstYear);
  EXPECT_EQ(f.TimeLocation, g.TimeLocation);
  EXPECT_EQ(f.DateSpec, g.DateSpec);
  EXPECT_EQ(f.DatePos, g.DatePos);
  EXPECT_EQ(f.DateStart, g.DateStart);
  EXPECT_EQ(f.DateDefn, g.DateDefn);
  EXPECT_EQ(f.TimeSpec, g.TimeSpec);
  EXPECT_EQ(f.TimePos, g.TimePos);
  EXPECT_EQ(f.TimeStart, g.TimeStart);
  EXPECT_EQ(f.TimeDefn, g.TimeDefn);
  for (size_t i = 0; i < a.Params.size(); ++i) {
    const CTSParameter &p = a.Params[i], &q = b.Params[i];
    EXPECT_EQ(p.Position, q.Position) << i;
    EXPECT_EQ(p.End, q.End) << i;
    EXPECT_FLOAT_EQ(p.Minimum, q.Minimum) << i;
    EXPECT_FLOAT_EQ(p.Maximum, q.Maximum) << i;
    EXPECT_FLOAT_EQ(p.Scale, q.Scale) << i;
    EXPECT_FLOAT_EQ(p.Offset, q.Offset) << i;
  }
  const CTSOther &o = a.Other, &r = b.Other;
  EXPECT_EQ(o.VelHeight1, r.VelHeight1);
  EXPECT_EQ(o.VelHeight2, r.VelHeight2);
  EXPECT_EQ(o.StdDeviation, r.StdDeviation);
  EXPECT_EQ(o.UnitsTemp, r.UnitsTemp);
  EXPECT_EQ(o.UnitsVel, r.UnitsVel);
  EXPECT_EQ(o.VelRepresentation, r.VelRepresentation);
  EXPECT_EQ(o.VelRepUnits, r.VelRepUnits);
  EXPECT_EQ(o.DirRepresentation, r.DirRepresentation);
  EXPECT_EQ(o.DirRepUnits, r.DirRepUnits);
}

// Drops the first line and the header, which leaves the part that depends on the definition. The
// tag must be present: without it find returns npos and substr throws.
std::string Body(const std::string& s) { return s.substr(s.find("[ENDHEADER]")); }

// Writes the sheet through a fresh CTimeSeriesWindCfg and returns the bytes of the file. Saving
// again under the same name replaces the earlier file, which lets a test start over from unedited
// bytes. A failed save is reported but does not stop the caller.
std::string Save(CTimeSeriesSheetData& sheet, const qvtest::TempDir& dir, const char* name,
                 int format = 5) {
  CTimeSeriesWindCfg out(&sheet);
  out.m_nOutputFormat = format;
  EXPECT_TRUE(out.OnSaveDocument(dir / name));
  return qvtest::ReadAll(dir / name);
}

TEST(TimeSeriesDefinitionFile, DefaultsAreThoseOfTheWizard) {
  CTimeSeriesDefinition d;
  EXPECT_EQ(d.Info.NoOfParameters, 13);
  EXPECT_EQ(d.Info.SampleTime, 60.0f);
  EXPECT_EQ(d.Params[kTSVel1].Position, 1);
  EXPECT_EQ(d.Params[kTSDir].Position, 2);
  EXPECT_EQ(d.Params[kTSStDev1].Maximum, 6400.0f);
  EXPECT_EQ(d.Params[kTSTemp].Minimum, -50.0f);
  EXPECT_EQ(d.Params[kTSPres].Minimum, 500.0f);
  EXPECT_EQ(d.RealWorld.Direction.Maximum, 90.0f);
  EXPECT_EQ(d.DateFree.DateStart, (std::array<int32_t, 3>{2000, 1, 1}));
  // Reset has to undo changed values, so the definition is altered first; on a fresh one the check
  // would prove nothing.
  d = Changed();
  d.Reset();
  ExpectSame(d, CTimeSeriesDefinition());
  CTimeSeriesSheetData sheet;
  EXPECT_EQ(sheet.CalcYear, 2001);
  // A null name must be accepted and count as an empty one.
  sheet.SetDataFileName(nullptr);
  EXPECT_EQ(sheet.DataFileName, "");
}

TEST(TimeSeriesDefinitionFile, WritesTheFreeFormAndReadsEveryValueBack) {
  qvtest::TempDir dir;
  CTimeSeriesSheetData sheet;
  sheet.Definition = Changed();
  CTimeSeriesWindCfg out(&sheet);
  out.m_header.Title = "Mast 2001";
  ASSERT_TRUE(out.OnSaveDocument(dir / "M.TSW"));
  const std::string bytes = qvtest::ReadAll(dir / "M.TSW");
  EXPECT_EQ(bytes.substr(0, bytes.find("\r\n")), "[TIMESERIESWIND]         Release=5.0 Format=5.0");
  // The layout is compared byte for byte. Values start at character 26, after the key and its
  // padding, and lines end in CR LF. The decimals differ by parameter: speeds have three, with
  // four for the scale, direction and temperature have two, deviations and pressure one, the last
  // two kinds with three for the scale. Changing a width or a precision in the writer fails here.
  EXPECT_EQ(Body(bytes),
            "[ENDHEADER]\r\n[GENERAL]\r\n"
            "FixedFormat=             0\r\nNoOfHeaders=             2\r\n"
            "LineTitle=               1\r\nNoofRecords=             1\r\n"
            "NoOfParameters=          6\r\nMaximumRecords=          500\r\n"
            "SampleTime=              10.0\r\n[ENDGENERAL]\r\n[DATEANDTIME]\r\n"
            "FirstYear=               1960\r\nTimeLocation=            2\r\n"
            "DateSpec=                2\r\nDatePos=                 1 0 0 0\r\n"
            "DateStart=               2002 3 4\r\nDateDefn=                YYYY/MM/DD\r\n"
            "TimeSpec=                2\r\nTimePos=                 2 0 0 0\r\n"
            "TimeStart=               0 0 0\r\nTimeDefn=                HH:MM\r\n"
            "[ENDDATEANDTIME]\r\n[PARAMETERS]\r\n"
            "Param=                   Vel1     4   3   0     0.000    60.000    1.5000     0.250\r\n"
            "Param=                   Vel2     4   4   0     0.000    70.000    1.0000     0.000\r\n"
            "Param=                   StDev1   4   0   0       0.0    6400.0     1.000       0.0\r\n"
            "Param=                   StDev2   4   0   0       0.0    6400.0     1.000       0.0\r\n"
            "Param=                   Dir     21   5   0      0.00    360.00     1.000     -2.50\r\n"
            "Param=                   Temp     4   6   0    -40.00     45.00     1.000      0.00\r\n"
            "Param=                   Pres     4   0   0     500.0    1500.0     1.000       0.0\r\n"
            "[ENDPARAMETERS]\r\n[OTHER]\r\n"
            "VelHeight1=              80.00\r\nVelHeight2=              60.00\r\n"
            "StdDeviation=            1\r\nUnitsTemp=               1\r\n"
            "UnitsVel=                2\r\nVelRepresentation=       1\r\n"
            "VelRepUnits=             0.50\r\nDirRepresentation=       1\r\n"
            "DirRepUnits=             30.00\r\n[ENDOTHER]\r\n[ENDTIMESERIESWIND]\r\n");

  CTimeSeriesSheetData back;
  // Set to the opposite of what the file says, so that the 0 checked below can come from the read
  // alone.
  back.FixedFormat = 1;
  CTimeSeriesWindCfg in(&back);
  ASSERT_TRUE(in.OnOpenDocument(dir / "M.TSW"));
  ExpectSame(back.Definition, sheet.Definition);
  EXPECT_EQ(back.FixedFormat, 0);  // the pages' shared flag follows the file
  EXPECT_EQ(in.m_header.Title, "Mast 2001");
}

TEST(TimeSeriesDefinitionFile, FixedFormWritesOnlyItsKeysAndTheFormDecidesTheRead) {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages messages;
  CTimeSeriesSheetData sheet;
  sheet.Definition = Changed();
  sheet.Definition.Info.FixedFormat = 1;
  // FirstYear and TimeLocation, then the first and last characters of the date parts and of the
  // time parts. The year is at 1 to 4, the month at 5 to 6, the day at 7 to 8, the hour at 10 to
  // 11 and the minute at 13 to 14; the zeros mean there are no seconds.
  sheet.Definition.DateFixed = {1970, 1, {1, 5, 7}, {4, 6, 8}, {10, 13, 0}, {11, 14, 0}};
  const std::string fixed = Save(sheet, dir, "F.TSW");
  EXPECT_NE(fixed.find("DateP1=                  1 5 7\r\n"), std::string::npos);
  EXPECT_NE(fixed.find("TimeP2=                  11 14 0\r\n"), std::string::npos);
  // The free-form keys must be absent, because the reader expects one set of date keys or the
  // other.
  EXPECT_EQ(fixed.find("DateSpec"), std::string::npos);
  CTimeSeriesSheetData back;
  ASSERT_TRUE(CTimeSeriesWindCfg(&back).OnOpenDocument(dir / "F.TSW"));
  ExpectSame(back.Definition, sheet.Definition);
  EXPECT_EQ(back.FixedFormat, 1);

  // A free-form file whose FixedFormat says 1 expects the fixed keys and fails.
  sheet.Definition.Info.FixedFormat = 0;
  std::string bytes = Save(sheet, dir, "FREE.TSW");
  const std::string from = "FixedFormat=             0";
  // Just the digit changes, so the date section still holds the free-form keys.
  bytes.replace(bytes.find(from), from.size(), "FixedFormat=             1");
  dir.Write("MIXED.TSW", bytes);
  CTimeSeriesSheetData mixed;
  EXPECT_FALSE(CTimeSeriesWindCfg(&mixed).OnOpenDocument(dir / "MIXED.TSW"));
  // A failed read does not put the sheet back: the 6 from the file has already replaced the
  // default 13. A caller that wants the old definition after a failure has to keep its own copy.
  EXPECT_EQ(mixed.Definition.Info.NoOfParameters, 6);  // read before the failure
}

TEST(TimeSeriesDefinitionFile, SectionsInAnyOrderUnknownSectionsNamesAndAMissingEnd) {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages messages;
  CTimeSeriesSheetData sheet;
  sheet.Definition = Changed();
  std::string bytes = Save(sheet, dir, "M.TSW");
  const size_t g0 = bytes.find("[GENERAL]"), g1 = bytes.find("[DATEANDTIME]");
  const std::string general = bytes.substr(g0, g1 - g0);
  bytes.erase(g0, general.size());
  // The general section now follows the other sections, behind one the reader does not know, so
  // the date section comes before the FixedFormat line.
  bytes.insert(bytes.find("[ENDTIMESERIESWIND]"), "[NOTES]\r\nText=x\r\n[ENDNOTES]\r\n" + general);
  // Param lines are taken by place, whatever their names.
  for (const char* name : {"Vel1  ", "Vel2  ", "Dir   "}) bytes.replace(bytes.find(name), 6, "Xx    ");
  // Without a count, erase removes everything from the closing tag to the end of the text. The
  // final tag may be missing in a file of its own, unlike the closing line of a section, which is
  // tested further down.
  bytes.erase(bytes.find("[ENDTIMESERIESWIND]"));
  dir.Write("MOVED.TSW", bytes);
  CTimeSeriesSheetData moved;
  ASSERT_TRUE(CTimeSeriesWindCfg(&moved).OnOpenDocument(dir / "MOVED.TSW"));
  ExpectSame(moved.Definition, sheet.Definition);

  // A line of another key in place of a Param line leaves its parameter as it was; a
  // missing closing line fails.
  std::string other = Save(sheet, dir, "M.TSW");
  // Param= and its padding take 25 characters, so the search starts 5 characters before the Vel2
  // line, within the end of the Vel1 line. The next Param= found is therefore the one of Vel2.
  const size_t p = other.find("Param=", other.find("Vel2") - 30);
  // The new key is as long as the old one, so the rest of the line stays in place.
  other.replace(p, 6, "Parax=");
  dir.Write("OTHER.TSW", other);
  CTimeSeriesSheetData kept;
  ASSERT_TRUE(CTimeSeriesWindCfg(&kept).OnOpenDocument(dir / "OTHER.TSW"));
  // Vel2 keeps its default 0, and Dir still gets its own 5: the odd line uses up its place in the
  // sequence, so the later parameters do not move up by one.
  EXPECT_EQ(kept.Definition.Params[kTSVel2].Position, 0);
  EXPECT_EQ(kept.Definition.Params[kTSVel1].Position, 3);
  EXPECT_EQ(kept.Definition.Params[kTSDir].Position, 5);
  std::string open = Save(sheet, dir, "M.TSW");
  open.replace(open.find("[ENDOTHER]"), 10, "[ENDOTHERS]");
  dir.Write("OPEN.TSW", open);
  CTimeSeriesSheetData failed;
  EXPECT_FALSE(CTimeSeriesWindCfg(&failed).OnOpenDocument(dir / "OPEN.TSW"));
}

TEST(TimeSeriesDefinitionFile, FormatThreeAndFourHaveNoClosingLinesAndLaterFormatsAreRefused) {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages messages;
  CTimeSeriesSheetData sheet;
  sheet.Definition = Changed();
  const std::string old = Save(sheet, dir, "OLD.TSW", 3);
  // Asking for format 3 writes the minor version 1 as well.
  EXPECT_NE(old.find("Format=3.1"), std::string::npos);
  EXPECT_EQ(old.find("[END"), old.find("[ENDHEADER]"));
  CTimeSeriesSheetData read3;
  ASSERT_TRUE(CTimeSeriesWindCfg(&read3).OnOpenDocument(dir / "OLD.TSW"));
  ExpectSame(read3.Definition, sheet.Definition);
  std::string four = old;
  // The format 3 text is reused unchanged under the number 4.0, so both formats must accept the
  // same layout.
  four.replace(four.find("Format=3.1"), 10, "Format=4.0");
  dir.Write("FOUR.TSW", four);
  CTimeSeriesSheetData read4;
  ASSERT_TRUE(CTimeSeriesWindCfg(&read4).OnOpenDocument(dir / "FOUR.TSW"));
  ExpectSame(read4.Definition, sheet.Definition);

  const std::string good = Save(sheet, dir, "M.TSW");
  for (const char* later : {"Format=5.1", "Format=6.0"}) {
    std::string bytes = good;
    bytes.replace(bytes.find("Format=5.0"), 10, later);
    dir.Write("LATER.TSW", bytes);
    CTimeSeriesSheetData read;
    EXPECT_FALSE(CTimeSeriesWindCfg(&read).OnOpenDocument(dir / "LATER.TSW")) << later;
    // The default 13 rather than the 6 in the file shows that the format is refused before any of
    // the general section reaches the definition.
    EXPECT_EQ(read.Definition.Info.NoOfParameters, 13) << later;
  }
  std::string tag = good;
  // The tag [TIMESERIESWIND] is 16 characters long; the rest of the first line, with release and
  // format, stays valid, so the tag alone causes the refusal.
  tag.replace(0, 16, "[TABLEWINDFREQDIST]");
  dir.Write("TAG.TSW", tag);
  CTimeSeriesSheetData wrong;
  EXPECT_FALSE(CTimeSeriesWindCfg(&wrong).OnOpenDocument(dir / "TAG.TSW"));
}

// An embedded block written into and read from a keyed stream of the given format.
std::string WriteEmbedded(CTimeSeriesSheetData& sheet, const qvtest::TempDir& dir, int format) {
  {
    // The inner block ends the stream and then the file before ReadAll opens the same path, so
    // that nothing is left in a buffer.
    qvio::StdioFile f;
    EXPECT_TRUE(f.Open(dir / "RUN.QVK", qvio::StdioFile::modeWrite));
    CDataStream s(f, CDataStream::store);
    s.OutputFirstLine("[SHADOWFLICKER]", format, 0);
    CTimeSeriesWindCfg cfg(&sheet);
    cfg.m_bEmbedded = true;
    // Any format from 5 up gets the release 5 block. Format 6 therefore yields a familiar block
    // under an unfamiliar first line, which the last check of the test below relies on.
    EXPECT_TRUE(format >= 5 ? cfg.TextOutputRel5(s) : cfg.TextOutputRel3(s));
    s.OutputTag("[ENDREALWORLD]");
  }
  return qvtest::ReadAll(dir / "RUN.QVK");
}

// Reads RUN.QVK as WriteEmbedded left it, so the two are called in that order on the same
// directory. Success also needs the tag after the block: TextInput must stop exactly at the end of
// its own block, or the enclosing file could not be read on.
bool ReadEmbedded(CTimeSeriesSheetData& sheet, const qvtest::TempDir& dir) {
  qvio::StdioFile f;
  if (!f.Open(dir / "RUN.QVK", qvio::StdioFile::modeRead)) return false;
  CDataStream s(f, CDataStream::load);
  if (!s.InputFirstLine("[SHADOWFLICKER]")) return false;
  CTimeSeriesWindCfg cfg(&sheet);
  cfg.m_bEmbedded = true;
  return cfg.TextInput(s) && s.InputTag("[ENDREALWORLD]");
}

TEST(TimeSeriesDefinitionFile, RealWorldBlockEmbeddedTravelsInTheSpeedDirectionAndTemperatureSlots) {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages messages;
  CTimeSeriesSheetData sheet(true);
  sheet.Definition = Changed();
  // Position, end, minimum and maximum. In the file, Speed takes the place of Vel1, Direction that
  // of Dir and Sun that of Temp.
  sheet.Definition.RealWorld.Speed = {4, 0, 0.0f, 50.0f};
  sheet.Definition.RealWorld.Direction = {2, 0, 0.0f, 360.0f};
  sheet.Definition.RealWorld.Sun = {6, 0, 0.0f, 100.0f};
  sheet.Definition.RealWorld.Height = 30.0f;
  const std::string bytes = WriteEmbedded(sheet, dir, 5);
  EXPECT_EQ(bytes.find("[HEADER]"), std::string::npos);
  // Inside a run file the block has no header of its own, and its opening tag stands alone,
  // without release and format.
  EXPECT_NE(bytes.find("\r\n[TIMESERIESWIND]\r\n[GENERAL]"), std::string::npos);
  // Position and range come from RealWorld.Speed, while the scale of 1.5 is still that of
  // Params[kTSVel1].
  EXPECT_NE(bytes.find("Vel1     4   4   0     0.000    50.000    1.5000"), std::string::npos);
  EXPECT_NE(bytes.find("Vel2     4   0   0"), std::string::npos);  // reset
  EXPECT_NE(bytes.find("StDev1   4   0   0"), std::string::npos);
  EXPECT_NE(bytes.find("Dir     21   2   0      0.00    360.00"), std::string::npos);
  EXPECT_NE(bytes.find("Temp     4   6   0      0.00    100.00"), std::string::npos);
  EXPECT_NE(bytes.find("Pres     4   0   0"), std::string::npos);
  // RealWorld.Height travels as VelHeight1; the second height and StdDeviation are written as 0,
  // although Changed set them to 60 and 1.
  EXPECT_NE(bytes.find("VelHeight1=              30.00\r\nVelHeight2=              0.00\r\n"
                       "StdDeviation=            0"),
            std::string::npos);
  EXPECT_NE(bytes.find("[ENDTIMESERIESWIND]\r\n[ENDREALWORLD]"), std::string::npos);

  // Made with true like the sheet that wrote the block, and the values are expected back in
  // RealWorld.
  CTimeSeriesSheetData back(true);
  ASSERT_TRUE(ReadEmbedded(back, dir));
  EXPECT_EQ(back.Definition.RealWorld.Speed.Position, 4);
  EXPECT_EQ(back.Definition.RealWorld.Speed.Maximum, 50.0f);
  EXPECT_EQ(back.Definition.RealWorld.Direction.Maximum, 360.0f);
  EXPECT_EQ(back.Definition.RealWorld.Sun.Position, 6);
  EXPECT_EQ(back.Definition.RealWorld.Height, 30.0f);

  // Format 3 within a format-3 run file; a run file of another format fails.
  CTimeSeriesSheetData wind;
  wind.Definition = Changed();
  const std::string three = WriteEmbedded(wind, dir, 3);
  // The format 3 block has neither section tags nor a closing tag, so its end is not marked in the
  // text, yet the reader must still leave the enclosing tag for the caller.
  EXPECT_EQ(three.find("[ENDTIMESERIESWIND]"), std::string::npos);
  EXPECT_EQ(three.find("[GENERAL]"), std::string::npos);
  CTimeSeriesSheetData read3;
  ASSERT_TRUE(ReadEmbedded(read3, dir));
  ExpectSame(read3.Definition, wind.Definition);
  WriteEmbedded(wind, dir, 6);
  CTimeSeriesSheetData read6;
  EXPECT_FALSE(ReadEmbedded(read6, dir));
}

}  // namespace
