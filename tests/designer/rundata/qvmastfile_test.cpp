/*
 * Checks that CQvMastFile reads a wind analysis file, keeps the lines of its data definitions as
 * text and writes them back unchanged. The files are composed by the shared helpers for a given
 * data type, sometimes damaged by a text edit, then opened and in part saved again. A document can
 * be saved only after a successful read, so the tests also follow what a refused file leaves in
 * the document and on disk.
 */
#include "designer/rundata/qvmastfile.h"

#include "platform/paths.h"
#include "tests/datadocs/streamio.h"
#include "tests/designer/rundata/rundatafixture.h"

#include <gtest/gtest.h>

namespace {

using rdtest::K;
using rdtest::T;

using rdtest::Body;
using rdtest::File;

class MastTest : public rdtest::RunDataTest {};

TEST_F(MastTest, AReadFileIsWrittenBackByteForByte) {
  for (int32_t type : {1, 2}) {
    dir.Write("A.QVW", File(type));
    CQvMastFile m(&project);
    ASSERT_TRUE(m.OnOpenDocument(dir / "A.QVW")) << Messages();
    EXPECT_EQ(m.m_siteDefinition.size(), CQvMastFile::kSeriesLinesFixed);
    EXPECT_EQ(m.m_metDefinition.size(), CQvMastFile::kSeriesLinesFree);
    // The data type decides how many lines the third definition has: type 1 is a series with its
    // date lines in free format, type 2 a table.
    EXPECT_EQ(m.m_histDefinition.size(),
              type == 1 ? CQvMastFile::kSeriesLinesFree : CQvMastFile::kTableLines);
    // The key is padded to 25 characters and the rest is the value. Its own leading and trailing
    // blanks belong to it and must survive, or the saved file would differ.
    EXPECT_EQ(m.m_siteDefinition[2],
              "LineTitle=               "
              "  Site mast [10 min]  ");
    EXPECT_EQ(m.SiteFileName, ".\\WindData\\SITE.txt");
    EXPECT_EQ(m.NoOfSectors, 12);
    EXPECT_FLOAT_EQ(m.StartDirection, -15.0f);
    EXPECT_FLOAT_EQ(m.TurbCensor, 0.25f);
    EXPECT_EQ(m.HoursInYear, 8766);
    EXPECT_EQ(m.GetProjectName(), "NH");
    ASSERT_TRUE(m.OnSaveDocument(dir / "B.QVW", true)) << Messages();
    EXPECT_EQ(qvtest::ReadAll(dir / "B.QVW"),
              "[WINDANALYSIS]           Release=5.0 Format=3.1\r\n" + rdtest::FixedHeader(2) +
                  Body(type, true))
        << type;
  }
  EXPECT_TRUE(msgs->Texts().empty()) << Messages();
}

TEST_F(MastTest, AMissingTurbulenceCensorReadsAsZero) {
  // The second argument leaves the TurbCensor line out of the file.
  dir.Write("A.QVW", File(0, false));
  CQvMastFile m(&project);
  ASSERT_TRUE(m.OnOpenDocument(dir / "A.QVW")) << Messages();
  EXPECT_FLOAT_EQ(m.TurbCensor, 0.0f);
  EXPECT_EQ(m.m_histDefinition.size(), CQvMastFile::kTableLines);  // DataType 0: a table
  ASSERT_TRUE(m.OnSaveDocument(dir / "A.QVW", true));
  const auto lines = ddtest::Lines(qvtest::ReadAll(dir / "A.QVW"));
  // The save writes the key with three decimals even though the file read had none.
  EXPECT_NE(std::find(lines.begin(), lines.end(), "TurbCensor=              0.000"), lines.end());
}

TEST_F(MastTest, ADefinitionLineEndsAtANulByteAsWhenItIsWritten) {
  // "0", a NUL and "1": the format flag is the line's text before the NUL (free format, ten
  // date lines), and the line is written back as that text.
  std::string text = File(1);
  // Each search starts where the one nested in it ended, so the flag found is the one under
  // [METDATA] and not that of an earlier section.
  const size_t flag = text.find("0\r\n", text.find("FixedFormat=", text.find("[METDATA]")));
  // The length 4 must be given, as a string built from the pointer alone would stop at the NUL.
  // The blank after \0 keeps the 1 from being taken into the escape, which would make it the
  // single character \01.
  text.replace(flag, 1, std::string("0\0 1", 4));
  dir.Write("A.QVW", text);
  CQvMastFile m(&project);
  ASSERT_TRUE(m.OnOpenDocument(dir / "A.QVW")) << Messages();
  ASSERT_EQ(m.m_metDefinition.size(), CQvMastFile::kSeriesLinesFree);
  EXPECT_EQ(m.m_metDefinition[0], "FixedFormat=             0");
  ASSERT_TRUE(m.OnSaveDocument(dir / "B.QVW", true)) << Messages();
  CQvMastFile back(&project);
  ASSERT_TRUE(back.OnOpenDocument(dir / "B.QVW")) << Messages();
  // The shortened line is stable: a second read gives the same definition as the first.
  EXPECT_EQ(back.m_metDefinition, m.m_metDefinition);
}

TEST_F(MastTest, DamagedAndLaterFilesAreRefused) {
  const std::string good = File(1);
  struct Case {
    std::string text;
    const char* expected;
  } cases[] = {
      // The date block of a fixed-format series has 6 lines, not 10.
      {[&] {
         std::string t = good;
         const size_t at = t.find("DateP1");
         // The added line stands before the first date line, so the block is one longer than its
         // format flag allows.
         return t.insert(at, K("Extra", "1"));
       }(),
       "is not a wind analysis file or it has been corrupted"},
      {good.substr(0, good.find("[OTHER]")),
       "is not a wind analysis file or it has been corrupted"},
      {[&] {
         std::string t = good;
         // The new tag has the length of the old one, so nothing but the section name changes.
         return t.replace(t.find("[PARAMETERS]"), 12, "[PARAMETERZ]");
       }(),
       "is not a wind analysis file or it has been corrupted"},
      {[&] {
         std::string t = good;
         return t.replace(t.find("Format=3.1"), 10, "Format=4.0");
       }(),
       "has a file format from a later release"},
  };
  for (const auto& c : cases) {
    dir.Write("BAD.QVW", c.text);
    msgs->Clear();
    CQvMastFile m(&project);
    EXPECT_FALSE(m.OnOpenDocument(dir / "BAD.QVW"));
    ASSERT_EQ(msgs->Texts().size(), 1u);
    EXPECT_NE(msgs->Texts()[0].find(c.expected), std::string::npos) << msgs->Texts()[0];
    // A refused file leaves no site lines behind in the document.
    EXPECT_TRUE(m.m_siteDefinition.empty());
  }
}

TEST_F(MastTest, AnUnfilledDocumentIsNotWritten) {
  CQvMastFile m(&project);
  // Setting a member does not count as filling the document, and the save is still refused.
  m.SiteFileName = "SITE.txt";
  EXPECT_FALSE(m.OnSaveDocument(dir / "NEW.QVW", true));
  EXPECT_EQ(
      msgs->Texts(),
      std::vector<std::string>{
          "The wind analysis run data has not been read from a file, so it cannot be written."});
  EXPECT_FALSE(plat::PathExists(dir / "NEW.QVW"));
  // A failed read leaves it unfilled too, and an old file stays as it was.
  dir.Write("OLD.QVW", "kept");
  dir.Write("BAD.QVW", File(1).substr(0, 400));
  msgs->Clear();
  EXPECT_FALSE(m.OnOpenDocument(dir / "BAD.QVW"));
  // The refusal has to come before the target is opened for writing, or the old contents would be
  // lost.
  EXPECT_FALSE(m.OnSaveDocument(dir / "OLD.QVW", true));
  EXPECT_EQ(qvtest::ReadAll(dir / "OLD.QVW"), "kept");
}

TEST_F(MastTest, WithoutAProjectTheDocumentSaysSo) {
  // The constructor itself raises the message, as nothing else is called on the document.
  CQvMastFile m(nullptr);
  EXPECT_EQ(msgs->Texts(), std::vector<std::string>{
                               "CQvMastFile : the open project must be specified for this class."});
}

}  // namespace
