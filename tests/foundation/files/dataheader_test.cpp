/*
 * Checks that a document header is written as aligned key lines, read back in a fixed key order,
 * cleared to its defaults and guarded by a question when it is read-only. Save and Load run a
 * header through a CDataStream on a temporary file, and both handle the stream's first line before
 * the header, because the stream refuses other work until then. Saving also changes the header
 * object, stamping it and counting its version up, so expected bytes are built from the object
 * after the save.
 */
#include "foundation/files/dataheader.h"

#include "foundation/files/datastream.h"
#include "foundation/files/stdiofile.h"
#include "foundation/time.h"
#include "platform/messagebox.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <clocale>
#include <regex>

namespace {

std::string Save(CDataHeader& h, const qvtest::TempDir& dir) {
  std::string path = dir / "h.txt";
  qvio::StdioFile file;
  EXPECT_TRUE(file.Open(path, qvio::StdioFile::modeWrite));
  CDataStream ds(file, CDataStream::store);
  ds.OutputFirstLine("[T]", 4, 0);
  EXPECT_TRUE(h.Output(ds));
  // Closing must come before the read, since a written file takes its place under the path only
  // when it is closed.
  file.Close();
  return qvtest::ReadAll(path);
}

bool Load(CDataHeader& h, const std::string& bytes, bool lookAhead = true) {
  qvtest::TempDir dir;
  qvio::StdioFile file;
  EXPECT_TRUE(file.Open(dir.Write("in.txt", bytes), qvio::StdioFile::modeRead));
  CDataStream ds(file, CDataStream::load);
  EXPECT_TRUE(ds.InputFirstLine("[T]"));
  // IsNextKey looks at the tag without using it up, so Input still finds the [HEADER] line; bare
  // key lines go straight to InputFields.
  if (lookAhead && ds.IsNextKey("[HEADER]")) return h.Input(ds);
  return h.InputFields(ds);
}

std::string Key(const std::string& k, const std::string& v) {
  // Values start in column 26: "Title" has 5 characters, then "=" and 19 blanks. The size test
  // keeps the unsigned subtraction from wrapping to a huge count for keys longer than 24.
  return k + "=" + std::string(k.size() < 24 ? 24 - k.size() : 0, ' ') + v + "\r\n";
}

TEST(DataHeaderTest, BlockByteFormAndStamps) {
  qvtest::TempDir dir;
  CDataHeader h;
  h.Title = "Hill farm";
  h.Author = "J. Smith";
  h.Comment = "";
  std::string bytes = Save(h, dir);
  EXPECT_EQ(h.Version, 1);
  EXPECT_EQ(h.DateCreated, h.DateRevised);
  EXPECT_EQ(h.TimeCreated, h.TimeRevised);
  EXPECT_TRUE(std::regex_match(h.DateRevised, std::regex("[0-3][0-9]-[A-Z][a-z][a-z]-[0-9]{4}")))
      << h.DateRevised;
  EXPECT_TRUE(std::regex_match(h.TimeRevised, std::regex("[0-2][0-9]:[0-5][0-9]:[0-6][0-9]")));
  std::string expected = "[T]" + std::string(22, ' ') + "Release=5.0 Format=4.0\r\n" +
                         "[HEADER]\r\n" + Key("Title", "Hill farm") + Key("Author", "J. Smith") +
                         Key("Comment", "") + Key("DateCreated", h.DateCreated) +
                         Key("TimeCreated", h.TimeCreated) + Key("DateRevised", h.DateRevised) +
                         Key("TimeRevised", h.TimeRevised) + Key("Version", "1") +
                         Key("Access", "1") + Key("Format", "1") + "[ENDHEADER]\r\n";
  EXPECT_EQ(bytes, expected);

  // The second save keeps the creation stamp and counts on.
  h.DateCreated = "05-Mar-2018";
  // A fixed past stamp differs from the time of the next save, so a creation stamp wrongly renewed
  // would show.
  h.TimeCreated = "14:07:09";
  bytes = Save(h, dir);
  EXPECT_EQ(h.Version, 2);
  EXPECT_EQ(h.DateCreated, "05-Mar-2018");
  EXPECT_NE(bytes.find(Key("Version", "2")), std::string::npos);
  EXPECT_EQ(h.GetCreatedText(), "14:07:09  05-Mar-2018");
  EXPECT_EQ(h.GetRevisedText(), h.TimeRevised + "  " + h.DateRevised);

  // An empty creation date replaces the creation time as well.
  h.DateCreated.clear();
  // Only the date is empty here; the time is filled in to show that the date alone decides whether
  // both are stamped anew.
  h.TimeCreated = "01:02:03";
  Save(h, dir);
  EXPECT_EQ(h.TimeCreated, h.TimeRevised);
}

TEST(DataHeaderTest, DatesUseEnglishMonthsWhateverTheLocale) {
  const char* was = std::setlocale(LC_TIME, nullptr);
  // Copied because a later setlocale call may overwrite the text behind the returned pointer.
  std::string saved = was ? was : "C";
  std::setlocale(LC_TIME, "de_DE.UTF-8");  // may be missing: then C stays
  std::tm t{};
  // Years count from 1900 and months from 0, so 118, 2 and 5 give 5 March 2018.
  t.tm_year = 118;
  t.tm_mon = 2;
  t.tm_mday = 5;
  qvutil::Time time(std::mktime(&t));
  EXPECT_EQ(time.Format("%d-%b-%Y"), "05-Mar-2018");
  std::setlocale(LC_TIME, saved.c_str());
}

TEST(DataHeaderTest, ReadsWithAndWithoutTheTagLines) {
  std::string keys = Key("Title", "T [x]") + Key("Author", "A") + Key("Comment", "C") +
                     Key("DateCreated", "05-Mar-2018") + Key("TimeCreated", "14:07:09") +
                     Key("DateRevised", "06-Mar-2018") + Key("TimeRevised", "15:00:00") +
                     Key("Version", "7") + Key("Access", "0") + Key("Format", "3");
  for (bool tagged : {true, false}) {
    CDataHeader h;
    std::string bytes = "[T] Release=5.0 Format=4.0\r\n" +
                        (tagged ? "[HEADER]\r\n" + keys + "[ENDHEADER]\r\n" : keys);
    ASSERT_TRUE(Load(h, bytes)) << tagged;
    EXPECT_EQ(h.Title, "T [x]");
    EXPECT_EQ(h.Comment, "C");
    EXPECT_EQ(h.DateRevised, "06-Mar-2018");
    // Reading keeps the stored 7; only a save counts the version up.
    EXPECT_EQ(h.Version, 7);
    EXPECT_EQ(h.Access, 0);
    EXPECT_EQ(h.Format, 3);
  }
}

TEST(DataHeaderTest, MismatchStopsAndKeepsWhatWasRead) {
  CDataHeader h;
  h.Comment = "old";
  std::string bytes = "[T] Release=5.0\r\n[HEADER]\r\n" + Key("Title", "New") + Key("Author", "A") +
                      Key("Remark", "x") + Key("DateCreated", "d");
  // "Remark" stands where "Comment" is due, so reading stops there. Title and Author are already
  // stored and are not rolled back, which means a header that failed to load may be half changed.
  EXPECT_FALSE(Load(h, bytes));
  EXPECT_EQ(h.Title, "New");
  EXPECT_EQ(h.Author, "A");
  EXPECT_EQ(h.Comment, "old");

  CDataHeader n;
  bytes = "[T] Release=5.0\r\n[HEADER]\r\n" + Key("Title", "") + Key("Author", "") +
          Key("Comment", "") + Key("DateCreated", "") + Key("TimeCreated", "") +
          Key("DateRevised", "") + Key("TimeRevised", "") + Key("Version", "many") +
          Key("Access", "1") + Key("Format", "1") + "[END]\r\n";
  n.Version = 4;
  EXPECT_FALSE(Load(n, bytes));  // wrong closing tag
  EXPECT_EQ(n.Version, 4);       // unscannable number: read, unchanged
}

TEST(DataHeaderTest, ClearAndReadOnlyQuestion) {
  CDataHeader h;
  h.Title = "x";
  h.Version = 3;
  h.Access = 0;
  h.Clear();
  EXPECT_EQ(h.Title, "");
  EXPECT_EQ(h.Version, 0);
  // Cleared means writable: Access 1 asks nothing, while 0 marks the file read-only.
  EXPECT_EQ(h.Access, 1);
  EXPECT_EQ(h.Format, 1);

  plat::ScopedScriptedMessages box;
  EXPECT_TRUE(h.ConfirmOverwrite("/p/a.QVL"));  // writable: no question
  EXPECT_TRUE(box->Messages().empty());

  h.Access = 0;
  // The answer has to be queued before the call, which asks its question and returns within the
  // same line.
  box->QueueAnswer(plat::IdNo);
  EXPECT_FALSE(h.ConfirmOverwrite("/p/a.QVL"));
  box->QueueAnswer(plat::IdYes);
  EXPECT_TRUE(h.ConfirmOverwrite(""));
  // Yes allows this one overwrite and leaves the flag set, so the next one would ask again.
  EXPECT_EQ(h.Access, 0);
  ASSERT_EQ(box->Messages().size(), 2u);
  const std::string tail =
      "is flagged as READ-ONLY.\n\nPlease confirm that you wish to overwrite the file.\n\n"
      "It will remain set as READ-ONLY unless changed\nby using the file information menu "
      "item\n\nOverwrite?";
  EXPECT_EQ(box->Messages()[0].text, "The file /p/a.QVL\n" + tail);
  // With an empty path, both the name and its line break are left out, and the sentence runs on as
  // "The file is flagged".
  EXPECT_EQ(box->Messages()[1].text, "The file " + tail);
  EXPECT_EQ(box->Messages()[0].buttons, plat::Buttons::YesNo);
  EXPECT_EQ(box->Messages()[0].icon, plat::Icon::Exclamation);
}

}  // namespace
