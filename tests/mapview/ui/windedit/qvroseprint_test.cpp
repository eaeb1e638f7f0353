/*
 * Builds rose and step documents in memory, has the print views write them to a text file, and
 * compares that file line by line with literal text. Each test runs document, view, Listing and
 * FileLines in that order, so what is checked is the bytes on disk after splitting. A second check
 * recomputes the line count from the document alone and ties it to the length of the real listing.
 * Together the cases cover the one-line-per-sector layout, the block layout, the hours table, step
 * listings and tab-delimited output.
 */
#include "mapview/ui/windedit/qvroseprint.h"

#include "foundation/files/textutil.h"
#include "mapview/ui/windedit/qvstepprint.h"
#include "tests/mapview/ui/windedit/windeditfixture.h"

#include <QWidget>

#include <sstream>

namespace {

using windtest::WindEditTest;

// Blank lines come back as empty strings, and the final CR LF adds no extra entry, so "a\r\n\r\n"
// gives {"a", ""}. Text after the last CR LF records a failure and is dropped, while the lines
// already split are still returned.
std::vector<std::string> FileLines(const std::string& bytes) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find("\r\n", start);
    EXPECT_NE(end, std::string::npos) << "line without CR LF";
    if (end == std::string::npos) break;
    lines.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

// A rose as a document holds it after reading, with fixed stamps.
std::unique_ptr<CQVRoseData> MadeRose(int layout, int n, int profileType) {
  auto r = std::make_unique<CQVRoseData>(nullptr);
  // Turbulence goes in as the fraction 0.12 and is listed as 12.000. The profile value follows the
  // type: 0.03 for type 2, listed as Z0, and 0.14 otherwise.
  r->CreateFromParameters(layout, layout == 1 ? 1 : 2, 8766, n, 0.12f, profileType,
                          profileType == 2 ? 0.03f : 0.14f, 6.5f, 7.25f, 1.95f);
  r->SetProjectName("Hill Farm");
  r->SetPathName("/data/East.qvr");
  r->m_header.Title = "East mast";
  r->m_header.Author = "JB";
  // The separator here is a backslash followed by the letter n, two characters and not a real line
  // break. The listing still has to show two comment lines.
  r->m_header.Comment = "Line one\\nLine two";
  r->m_header.TimeCreated = "10:11:12";
  r->m_header.DateCreated = "01-Mar-2004";
  r->m_header.TimeRevised = "13:14:15";
  r->m_header.DateRevised = "02-Apr-2005";
  r->m_header.Version = 7;
  return r;
}

struct RosePrintTest : WindEditTest {
  QWidget parent;
  std::vector<std::string> Listing(CListView& view, bool tabs = false) {
    // The flag is set on each call, so one view can be listed first with spaces and then with
    // tabs. Both runs write the same list.txt, and the lines returned are from the latest one.
    view.m_bTabDelimited = tabs;
    EXPECT_TRUE(view.WriteListFile(dir / "list.txt")) << Texts();
    return FileLines(qvtest::ReadAll(dir / "list.txt"));
  }
  // The line count the editors print with, from the document alone.
  static int EditorLineCount(const CQVRoseData& d, int kind, int perBlock) {
    // Integer division rounds the block count up: 12 sectors at 8 per block give 11 / 8 + 1 = 2.
    // perBlock must not be zero here, although the view itself accepts 0.
    const int n = d.NoOfSectors, b = (n - 1) / perBlock + 1;
    int lines = kind == 1 ? n + 16 : kind == 101 ? n + 13 : b * 10 + 14;
    if (kind == 3) lines += b * (3 + d.NoOfWindSpeeds) + 4;
    // Title and comment take at least one line each, even when they are empty. For the two-sector
    // rose of kind 1 this gives 18 + 1 + 2 - 2 = 19.
    lines += std::max(1, CountTextLines(d.m_header.Title)) +
             std::max(1, CountTextLines(d.m_header.Comment));
    return kind == 101 ? lines : lines - 2;
  }
};

TEST_F(RosePrintTest, RayleighRoseListsOneLinePerSector) {
  auto r = MadeRose(1, 2, 2);
  CQVRosePrint view(nullptr, &parent, r.get(), 8);
  const std::vector<std::string> expected = {
      "Project name      : Hill Farm",
      "Rose name         : East.qvr",
      "",
      "Created           : 10:11:12  01-Mar-2004",
      "Revised           : 13:14:15  02-Apr-2005",
      "Revision          : 7",
      "Title             : East mast",
      "Author            : JB",
      "Comment           : Line one",
      "                  : Line two",
      "",
      "Wind Rose Specification",
      "",
      "Reference Height  : 40.00",
      "Distribution Type : Rayleigh",
      "Profile Type      : Z0",
      "Hours In Year     : 8766",
      "No of Sectors     : 2",
      "",
      "Sector                 Start     End    Turb      Z0    Freq    Mean   Scale   Shape",
      "       1             -90.000  90.000  12.000 0.03000  50.000   6.500   7.250   1.950",
      "       2              90.000 270.000  12.000 0.03000  50.000   6.500   7.250   1.950",
  };
  EXPECT_EQ(Listing(view), expected);
  // The written listing is three lines longer than the editor count, here 22 against 19. The other
  // tests expect the same difference, so a line added to a listing must be matched in the count.
  EXPECT_EQ(static_cast<int>(expected.size()) - 3, EditorLineCount(*r, 1, 8));
  // Tab-delimited: every column boundary of the sector lines becomes one tab.
  const auto tabs = Listing(view, true);
  // Indexes 19, 20 and 13 are the same lines as in the spaced listing, because tabs change the
  // columns and not the number of lines.
  EXPECT_EQ(tabs[19], "Sector\tStart\tEnd\tTurb\tZ0\tFreq\tMean\tScale\tShape");
  EXPECT_EQ(tabs[20], "1\t-90.000\t90.000\t12.000\t0.03000\t50.000\t6.500\t7.250\t1.950");
  EXPECT_EQ(tabs[13], "Reference Height :\t40.00");
}

TEST_F(RosePrintTest, WeibullRoseListsSectorsInBlocks) {
  auto r = MadeRose(2, 12, 1);
  r->m_exponent.assign(12, 0.2f);  // a uniform profile lists no exponents
  CQVRosePrint blocks(nullptr, &parent, r.get(), 8);
  const auto lines = Listing(blocks);
  std::vector<std::string> numbers;
  for (const auto& l : lines)
    if (l.rfind("Sector Number", 0) == 0) numbers.push_back(l);
  ASSERT_EQ(numbers.size(), 2u);
  EXPECT_EQ(numbers[0],
            "Sector Number     :        1       2       3       4       5       6       7       8");
  EXPECT_EQ(numbers[1], "Sector Number     :        9      10      11      12");
  EXPECT_EQ(static_cast<int>(lines.size()) - 3, EditorLineCount(*r, 2, 8));
  // The offsets below are counted from the second block's heading, so they read sectors 9 to 12.
  // With 12 sectors of 30 degrees and the first centred on north, sector 9 starts at -15 + 8 * 30
  // = 225.
  const auto at = std::find(lines.begin(), lines.end(), numbers[1]);
  ASSERT_NE(at, lines.end());
  EXPECT_EQ(*(at + 1), "SectorStart       :  225.000 255.000 285.000 315.000");
  EXPECT_EQ(*(at + 3), "Turbulence        :   12.000  12.000  12.000  12.000");
  EXPECT_EQ(*(at + 4), "Exponent          :   0.0000  0.0000  0.0000  0.0000");
  EXPECT_EQ(*(at + 5), "Frequency         :    8.333   8.333   8.333   8.333");
  EXPECT_EQ(*(at + 8), "Weibull Shape     :    1.950   1.950   1.950   1.950");
  // A block size of 0 puts all the sectors in one block, so the heading appears once.
  CQVRosePrint all(nullptr, &parent, r.get(), 0);
  int count = 0;
  for (const auto& l : Listing(all)) count += l.rfind("Sector Number", 0) == 0;
  EXPECT_EQ(count, 1);

  // The profile type picks both the label and the precision of the row: five decimals for Z0, four
  // for an exponent.
  auto z0 = MadeRose(2, 3, 2);
  CQVRosePrint log(nullptr, &parent, z0.get(), 0);
  const auto logLines = Listing(log);
  EXPECT_NE(
      std::find(logLines.begin(), logLines.end(), "Z0                :  0.03000 0.03000 0.03000"),
      logLines.end());
  auto exp = MadeRose(2, 3, 3);
  CQVRosePrint expo(nullptr, &parent, exp.get(), 0);
  const auto expLines = Listing(expo);
  EXPECT_NE(
      std::find(expLines.begin(), expLines.end(), "Exponent          :   0.1400  0.1400  0.1400"),
      expLines.end());
}

TEST_F(RosePrintTest, FrequencyTableListsItsHoursAfterTheBlocks) {
  auto r = MadeRose(3, 3, 3);
  r->BinPosition = 2;
  r->CensorSpeed = 3.5f;
  CQVRosePrint view(nullptr, &parent, r.get(), 2);
  const auto lines = Listing(view);
  EXPECT_EQ(static_cast<int>(lines.size()) - 3, EditorLineCount(*r, 3, 2));
  const auto at = std::find(lines.begin(), lines.end(), "No of Wind Speeds : 50");
  ASSERT_NE(at, lines.end());
  EXPECT_EQ(*(at + 1), "Bin Position      : Start");
  EXPECT_EQ(*(at + 2), "Weibull Fit Censor: 3.500");
  EXPECT_EQ(*(at + 3), "");
  EXPECT_EQ(*(at + 4), "Annual Hours");
  EXPECT_EQ(*(at + 5), "Wind Speeds                1       2");
  char first[80];
  // The expected row takes its hours from the document. The first index of TableValue is the
  // sector and the second the wind speed, so these are sectors 1 and 2 at the first speed.
  std::snprintf(first, sizeof first, "      0.500          %7.2f %7.2f", r->TableValue(0, 0),
                r->TableValue(1, 0));
  EXPECT_EQ(*(at + 6), first);
  // The 21 characters compared stop just before the hours, so only the speed label is checked.
  EXPECT_EQ(lines.back().substr(0, 21), "     49.500          ");  // the second block's last speed
  const auto tabs = Listing(view, true);
  const auto t = std::find(tabs.begin(), tabs.end(), "Annual Hours");
  ASSERT_NE(t, tabs.end());
  EXPECT_EQ(*(t + 1), "Wind Speeds\t1\t2");
}

TEST_F(RosePrintTest, StepListing) {
  CQVRoseData s(nullptr);
  // With two steps, each one takes an end of every range: the first has 10 degrees, speed 5 and
  // turbulence 0.1, the second 190, 9 and 0.2.
  ASSERT_TRUE(s.CreateStepFromParameters(10, 2, 190, 5, 9, 0.1f, 0.2f, 2, 0.01f, 0.05f));
  s.SetProjectName("Hill Farm");
  s.SetPathName("/data/Steps.qvs");
  s.m_header.Title = "Steps";
  s.m_header.Version = 2;
  CQVStepPrint view(nullptr, &parent, &s);
  const auto lines = Listing(view);
  const std::vector<std::string> tail = {
      "Wind Step Specification",
      "",
      "Reference Height  : 40.00",
      "Profile Type      : Z0",
      "No of Steps       : 2",
      "",
      "Step Number            |Wind   |Wind   |Turb     |Z0",
      "                  |Direction  |Speed    |(%)     |  ",
      "       1          :   10.000   5.000  10.000 0.01000",
      "       2          :  190.000   9.000  20.000 0.05000",
  };
  // Stops the test before the iterator subtraction below could go past the start of a short
  // listing.
  ASSERT_GE(lines.size(), tail.size());
  EXPECT_EQ(std::vector<std::string>(lines.end() - static_cast<long>(tail.size()), lines.end()),
            tail);
  EXPECT_EQ(lines[0], "Project Name      : Hill Farm");
  EXPECT_EQ(lines[1], "Wind Step Name    : Steps.qvs");
  EXPECT_EQ(lines[5], "Revision          : 2");
  EXPECT_EQ(static_cast<int>(lines.size()) - 3, EditorLineCount(s, 101, 1));
}

}  // namespace
