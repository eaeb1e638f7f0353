/*
 * Checks how CIndexFileList picks the files of a folder by pattern, tag and title. Fill yields two
 * lists: the candidates, whose names fit the pattern, and the entries, which are the candidates
 * whose content also has the wanted tag and a title that can be read. The tests write real files
 * with the qvtest builders, fill a list and compare the results. The extension setting and the
 * keyword are set before Fill, which builds the entries from them. RefusalText and the title
 * readers work on a single path and need no Fill.
 */
#include "foundation/files/indexfilelist.h"

#include "foundation/errors/errorlist.h"
#include "platform/paths.h"
#include "tests/foundation/files/indexfixtures.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

namespace {

using Names = std::vector<std::string>;

// Keeps the order of the entries, so comparing with a literal list also checks that Fill sorts
// without regard to case: "A.QVL" comes before "b.qvl".
Names NamesOf(const CIndexFileList& list) {
  Names out;
  for (const auto& e : list.GetEntries()) out.push_back(e.name);
  return out;
}

// A project folder as users keep them: layouts under their own and other extensions,
// files of other kinds under the layout extension, and a stray image.
struct LayoutFolder {
  qvtest::TempDir dir;
  LayoutFolder() {
    dir.Write("b.qvl", qvtest::KeyedFile("[QVLAYOUT]", "Ridge line"));
    dir.Write("A.QVL", qvtest::KeyedFile("[QVLAYOUT]", "Hill farm"));
    dir.Write("f.QVL", qvtest::KeyedFile("[QVLAYOUT]", "Farmstead east", false));
    dir.Write("c.QVLX", qvtest::KeyedFile("[QVLAYOUT]", "Longer extension"));
    dir.Write("d.txt", qvtest::KeyedFile("[QVLAYOUT]", "Saved as text"));
    dir.Write("noext", qvtest::KeyedFile("[qvlayout]", "No extension"));
    dir.Write("e.QVL", qvtest::KeyedFile("[PROJECT]", "A project"));
    // Has the right tag, but its header stops after Author and holds no Title, so the file is a
    // candidate that never becomes an entry.
    dir.Write("g.QVL",
              "[QVLAYOUT]                Release=5.0 Format=4.2\r\n[HEADER]\r\nAuthor=x\r\n");
    // Lines end in LF alone here, and the blanks after "Title=" must not become part of the title,
    // which is read as "LF ends".
    dir.Write("lf.QVL",
              "[QVLAYOUT]                Release=5.0 Format=4.2\n[HEADER]\nTitle=  LF ends\n"
              "Author=\nComment=\nDateCreated=\nTimeCreated=\nDateRevised=\nTimeRevised=\n"
              "Version=1\nAccess=1\nFormat=1\n[ENDHEADER]\n");
    dir.Write("h.QVL", "[QVLAYOUT]" + std::string(400, ' ') + "\r\n");  // first line too long
    dir.Write(".hidden.QVL", qvtest::KeyedFile("[QVLAYOUT]", "Hidden"));
    // The folder's own name fits "*.QVL". It must not be taken for a file, and the file inside it
    // must not be found.
    dir.Write("sub.QVL/inner.QVL", qvtest::KeyedFile("[QVLAYOUT]", "In a folder"));
  }
};

TEST(IndexFileList, PatternsKeepExactExtensionLengthsAndListOnlyTaggedFiles) {
  LayoutFolder f;
  struct Case {
    const char* patterns;
    bool showExtension;
    Names names;
    const char* extension;
  };
  // "*.QVL" must not take c.QVLX, as a plain wildcard match on the first three letters would. With
  // extensions hidden, GetExtension gives the extension of the last pattern, so "*.QVLX; *.txt"
  // gives ".txt"; with "*.*" there is no single extension to hide and the names stay whole. The
  // file noext is listed although its tag is in lower case, so tags compare without regard to
  // case.
  const Case cases[] = {
      {"*.QVL", true, {"A.QVL", "b.qvl", "f.QVL", "lf.QVL"}, ""},
      {"*.QVL", false, {"A", "b", "f", "lf"}, ".QVL"},
      // "All (*.*)": every file is tried; names keep their extension.
      {"*.*", false, {"A.QVL", "b.qvl", "c.QVLX", "d.txt", "f.QVL", "lf.QVL", "noext"}, ""},
      {"*.QVLX;*.txt", true, {"c.QVLX", "d.txt"}, ""},
      {"*.QVLX; *.txt", false, {"c", "d"}, ".txt"},
      {"*.QV?", true, {"A.QVL", "b.qvl", "f.QVL", "lf.QVL"}, ""},
      {"*.QVP", true, {}, ""},
      {"", true, {}, ""},
  };
  for (const Case& c : cases) {
    CIndexFileList list("[QVLAYOUT]", CIndexFileList::kindText);
    list.m_bShowExtension = c.showExtension;
    list.Fill(f.dir.Path(), c.patterns);
    EXPECT_EQ(NamesOf(list), c.names) << c.patterns << " " << c.showExtension;
    EXPECT_EQ(list.GetExtension(), c.extension) << c.patterns;
  }
  CIndexFileList list("[QVLAYOUT]", CIndexFileList::kindText);
  list.Fill(f.dir.Path(), "*.QVL");
  // Every file of the pattern is a candidate, listed or not; hidden files and folders not.
  EXPECT_EQ(list.GetCandidates(),
            (Names{"A.QVL", "b.qvl", "e.QVL", "f.QVL", "g.QVL", "h.QVL", "lf.QVL"}));
  // Stops the test on a wrong count, because the lines below index into the entries.
  ASSERT_EQ(list.GetEntries().size(), 4u);
  EXPECT_EQ(list.GetEntries()[0].title, "Hill farm");
  EXPECT_EQ(list.GetEntries()[2].title, "Farmstead east");  // keys without the block lines
  EXPECT_EQ(list.GetEntries()[3].title, "LF ends");
}

TEST(IndexFileList, KeywordMatchesAnywhereInTheTitleWithoutCase) {
  LayoutFolder f;
  // A keyword is looked for as one piece, blanks included: "hill FARM" finds "Hill farm", while "M
  // E" occurs in none of the titles. An empty keyword filters nothing and leaves m_bKeywordActive
  // false.
  const struct {
    const char* keyword;
    Names names;
  } cases[] = {{"farm", {"A.QVL", "f.QVL"}},
               {"RIDGE", {"b.qvl"}},
               {"M E", {}},
               {"", {"A.QVL", "b.qvl", "f.QVL", "lf.QVL"}},
               {"hill FARM", {"A.QVL"}}};
  for (const auto& c : cases) {
    CIndexFileList list("[QVLAYOUT]", CIndexFileList::kindText);
    list.SetKeyword(c.keyword);
    EXPECT_EQ(list.m_bKeywordActive, *c.keyword != '\0');
    list.Fill(f.dir.Path(), "*.QVL");
    EXPECT_EQ(NamesOf(list), c.names) << c.keyword;
  }
  CIndexFileList list("[QVLAYOUT]", CIndexFileList::kindText);
  // The keyword is stored in upper case and cut at 64 characters: 70 times "k" becomes 64 times
  // "K".
  list.SetKeyword(std::string(70, 'k'));
  EXPECT_EQ(list.m_strKeyword, std::string(64, 'K'));
}

TEST(IndexFileList, FileNameFieldSurvivesOnlyWhenACandidateBeginsWithIt) {
  LayoutFolder f;
  CIndexFileList list("[QVLAYOUT]", CIndexFileList::kindText);
  list.m_bShowExtension = false;
  list.Fill(f.dir.Path(), "*.QVL");
  // The typed text is compared with the full candidate names, whatever the display hides. "e.q" is
  // kept because e.QVL is a candidate, although its tag keeps it out of the entries.
  for (const char* kept : {"", "a", "A.Q", "b.QVL", "e.q"})
    EXPECT_TRUE(list.KeepsFileName(kept)) << kept;
  // "A.QVLX" is longer than A.QVL and so cannot be its beginning. "c.QV" and "noext" would fit
  // files of the folder, but not candidates of "*.QVL".
  for (const char* cleared : {"z", "c.QV", "A.QVLX", "noext"})
    EXPECT_FALSE(list.KeepsFileName(cleared)) << cleared;
  // A listed name goes into the field with its hidden extension.
  EXPECT_EQ(list.FileNameOf("A"), "A.QVL");
  list.m_bShowExtension = true;
  list.Fill(f.dir.Path(), "*.QVL");
  EXPECT_EQ(list.FileNameOf("A.QVL"), "A.QVL");
}

TEST(IndexFileList, GridFilesByMagicAndTheFirstThreeLettersOfTheType) {
  qvtest::TempDir dir;
  dir.Write("h1.GTH", qvtest::GridFile("GTH1", "North ridge"));
  dir.Write("h2.GTH", qvtest::GridFile("GTH2", "South valley"));
  dir.Write("r1.GTH", qvtest::GridFile("GTR1", "Roughness"));
  // One byte short of the 256-byte header, so it is refused. The next file has exactly 256 bytes
  // and is listed.
  dir.Write("short.GTH", qvtest::GridFile("GTH1", "Cut short", 255));
  dir.Write("exact.GTH", qvtest::GridFile("GTH1", "Just the header", 256));
  dir.Write("long.GTH", qvtest::GridFile("GTH1", std::string(85, 'T')));
  dir.Write("text.GTH", qvtest::KeyedFile("GTH1", "Not a grid"));
  std::string other = qvtest::GridFile("GTH1", "Other magic");
  // Changes the sixth byte of the magic, "IIDAGD01" to "IIDAGX01", and leaves the type code right,
  // so only the magic can rule the file out.
  other[5] = 'X';
  dir.Write("magic.GTH", other);
  for (int32_t flags : {CIndexFileList::kindGrid, CIndexFileList::kindGridOther}) {
    // The tag is given in lower case and ends in 1, yet h2.GTH with type GTH2 is listed as well.
    // GTR1 already differs in its third letter and is not.
    CIndexFileList list("gth1", flags);
    list.Fill(dir.Path(), "*.GTH");
    EXPECT_EQ(NamesOf(list), (Names{"exact.GTH", "h1.GTH", "h2.GTH", "long.GTH"})) << flags;
    ASSERT_EQ(list.GetEntries().size(), 4u);
    // Grid titles come back at their full width of 80 with the padding kept: 11 characters of text
    // and 69 blanks.
    EXPECT_EQ(list.GetEntries()[1].title, "North ridge" + std::string(69, ' '));
    EXPECT_EQ(list.GetEntries()[3].title, std::string(80, 'T'));
  }
  // Without a tag every grid qualifies; without a kind flag nothing does.
  CIndexFileList any("", CIndexFileList::kindGrid);
  any.Fill(dir.Path(), "*.GTH");
  // The four files from above and r1.GTH, whose type no longer matters. The short file, the text
  // file and the one with the changed magic stay out.
  EXPECT_EQ(any.GetEntries().size(), 5u);
  CIndexFileList none("GTH1", 0);
  none.Fill(dir.Path(), "*.*");
  EXPECT_TRUE(none.GetEntries().empty());
  EXPECT_FALSE(none.GetCandidates().empty());
}

TEST(IndexFileList, TitleReadErrors) {
  qvtest::TempDir dir;
  CIndexFileList list("[QVLAYOUT]", CIndexFileList::kindText);
  // Filled beforehand to show that a failed read empties the title and does not leave the old text
  // in place.
  std::string title = "stale";
  EXPECT_FALSE(list.ReadTextFileTitle("", title));
  EXPECT_EQ(list.GetError(), 10021);
  EXPECT_EQ(title, "");
  EXPECT_FALSE(list.ReadTextFileTitle(dir / "missing.QVL", title));
  EXPECT_EQ(list.GetError(), 10022);
  EXPECT_FALSE(list.ReadGridFileTitle(dir / "missing.GTH", title));
  const std::string path = dir.Write("x.QVL", qvtest::KeyedFile("[QVLAYOUT]", "Read"));
  EXPECT_TRUE(list.ReadTextFileTitle(path, title));
  EXPECT_EQ(title, "Read");
}

TEST(IndexFileList, AllFilesListsBesideALargeImageWithoutReadingIt) {
  qvtest::TempDir dir;
  dir.Write("a.QVL", qvtest::KeyedFile("[QVLAYOUT]", "Hill farm"));
  const int64_t size = 600ll << 20;
  const std::string image = qvtest::WriteSparseImage(dir, "map.bmp", size);
  // WriteSparseImage does not report a failed resize, so the size is checked here. With a tiny
  // image the limit on bytes read would prove nothing.
  ASSERT_EQ(plat::FileSize(image), size);
  dir.Write("z.QVL", qvtest::KeyedFile("[QVLAYOUT]", "Zenith"));
  CIndexFileList list("[QVLAYOUT]", CIndexFileList::kindText);
  const std::optional<int64_t> before = qvtest::BytesReadSoFar();
  list.Fill(dir.Path(), "*.*");
  const std::optional<int64_t> after = qvtest::BytesReadSoFar();
  EXPECT_EQ(NamesOf(list), (Names{"a.QVL", "z.QVL"}));
  // The image is a candidate of "*.*" like the two layouts, though it is not listed.
  EXPECT_EQ(list.GetCandidates().size(), 3u);
  // The list checks come first, so they still count on a system that gives no byte count.
  if (!before || !after) GTEST_SKIP() << "no byte count for this process";
  // Two small files and the start of the image: far below the image's size.
  EXPECT_LT(*after - *before, 64 * 1024);
}

// A file confirmed in the index that is not of the kind is refused with what is wrong
// with it: the damaged-file text for keyed text files, the grid texts for grids.
TEST(IndexFileList, RefusalsSayWhatIsWrongWithTheFile) {
  qvtest::TempDir dir;
  // The grid errors' texts, as the programs load them at start-up.
  ASSERT_TRUE(GetErrorList().Load((qvtest::ProgramFolder() + "/TerrainErrorNumber.h").c_str()));
  const std::string layout = qvtest::KeyedFile("[QVLAYOUT]", "Hill farm");
  const std::string damaged = "\n\nis not a layout file or it has been corrupted.";
  const std::string project = qvtest::KeyedFile("[PROJECT]", "A project");
  // Each row holds the file to write, the kind and tag to ask for, and the expected reason. In
  // cut.QVL the text ends just before the Comment key, so the header block is never closed. In
  // other.QVL the tag line itself is the failing line, and it is quoted without its line end.
  struct Case {
    const char* name;
    std::string bytes;
    int32_t kind;
    const char* tag;
    std::string said;  // after the path; empty: the file is of the kind
  } cases[] = {
      {"good.QVL", layout, CIndexFileList::kindText, "[QVLAYOUT]", ""},
      {"empty.QVL", "", CIndexFileList::kindText, "[QVLAYOUT]", damaged + "\n\nThe file is empty."},
      {"cut.QVL", layout.substr(0, layout.find("Comment")), CIndexFileList::kindText, "[QVLAYOUT]",
       damaged + "\n\nThe file ends before its data is complete."},
      {"other.QVL", project, CIndexFileList::kindText, "[QVLAYOUT]",
       damaged + "\n\nFailure has been caused by line:\n" + project.substr(0, project.find('\r'))},
      {"junk.QVL", std::string("\x01\x02PK\x7F") + std::string(150, 'x') + "\r\n",
       CIndexFileList::kindText, "[QVLAYOUT]",
       damaged + "\n\nIt is not text: it holds control characters."},
      {"image.QVL", "BM" + std::string(600, '\xFF'), CIndexFileList::kindText, "[QVLAYOUT]",
       damaged + "\n\nIt is not text: a line is longer than any such file holds."},
      {"good.GTH", qvtest::GridFile("GTH1", "Hill"), CIndexFileList::kindGrid, "GTH1", ""},
      {"empty.GTH", "", CIndexFileList::kindGrid, "GTH1", "The file is empty"},
      {"cut.GTH", qvtest::GridFile("GTH1", "Hill", 200), CIndexFileList::kindGrid, "GTH1",
       "Could not read gridded data file header"},
      {"junk.GTH", std::string(512, 'j'), CIndexFileList::kindGrid, "GTH1",
       "The file is not a grid file"},
      {"rough.GTH", qvtest::GridFile("GTR1", "Rough"), CIndexFileList::kindGrid, "GTH1",
       "Gridded data file is not of the expected type"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.Write(c.name, c.bytes);
    CIndexFileList list(c.tag, c.kind);
    // Goes into the text for keyed files, as in "is not a layout file". Unset, it gives the
    // general wording checked at the end of this test.
    list.m_strKindName = "layout";
    const std::string text = list.RefusalText(path);
    // The two kinds place the path differently: before the reason for keyed text files, after it
    // and a blank line for grids.
    if (c.said.empty()) {
      EXPECT_EQ(text, "");
    } else if (c.kind == CIndexFileList::kindText) {
      EXPECT_EQ(text, path + c.said);
    } else {
      EXPECT_EQ(text, c.said + "\n\n" + path);
    }
  }
  // Without a kind the text says the file is not of the kind asked for.
  CIndexFileList plain("[QVLAYOUT]", CIndexFileList::kindText);
  EXPECT_EQ(plain.RefusalText(dir / "empty.QVL"),
            dir / "empty.QVL" + "\n\nis not a file of the kind asked for or it has been "
                                "corrupted.\n\nThe file is empty.");
}

}  // namespace
