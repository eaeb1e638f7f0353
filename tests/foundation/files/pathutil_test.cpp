/*
 * Checks the conversion between full paths and the form stored relative to a base folder, and the
 * helpers that split a path into parts. MakeRelativePath writes the stored form with backslashes
 * whatever the base looks like, and MakeFullPath turns it back into the style of the base. The
 * round trip test joins the two, so a change in one stored form has to be made in both functions.
 */
#include "foundation/files/pathutil.h"

#include <gtest/gtest.h>

namespace {

struct Case {
  const char* base;
  const char* path;
  const char* want;
};

TEST(PathUtilTest, MakeRelativePath) {
  // A file directly in the base becomes a bare name, and one further down starts with ".\".
  // Otherwise the result climbs one step for each folder of the base up to the root and then
  // repeats the whole path, shared folders included: from C:\A\B, the path C:\A\x gives
  // "..\..\A\x". Another drive or a share leaves the path as it is.
  const Case cases[] = {
      {"C:\\Proj", "C:\\Proj\\a.qvl", "a.qvl"},
      {"C:\\Proj", "C:\\Proj\\Maps\\m.bmp", ".\\Maps\\m.bmp"},
      {"C:\\Proj", "C:\\Other\\b.txt", "..\\Other\\b.txt"},
      {"C:\\Proj", "C:\\x.txt", "..\\x.txt"},
      {"C:\\Proj", "D:\\x.txt", "D:\\x.txt"},
      {"C:\\Proj", "\\\\server\\share\\x.txt", "\\\\server\\share\\x.txt"},
      {"C:\\A\\B", "C:x", "..\\..\\x"},
      {"C:\\Proj", "C:\\Project\\a.txt", "..\\Project\\a.txt"},
      {"C:\\A\\B", "C:\\A\\x", "..\\..\\A\\x"},
      {"C:/Proj", "C:/Proj/a.qvl", "a.qvl"},
      {"c:\\PROJ\\\\", "C:\\proj\\Maps\\m.bmp", ".\\Maps\\m.bmp"},
      {"C:\\", "C:\\Maps\\m.bmp", ".\\Maps\\m.bmp"},
      {"C:", "C:\\Maps\\m.bmp", ".\\Maps\\m.bmp"},
      {"C:Proj", "C:\\Proj\\a.qvl", "C:\\Proj\\a.qvl"},  // base without the root
      {"C:\\Proj", "Maps/m.bmp", "Maps\\m.bmp"},         // no drive: not made relative
      {"C:\\Proj", ".\\a.qvl", ".\\a.qvl"},
      {"C:\\Proj", "", ""},
      // This system's paths: one drive, rooted at "/".
      {"/home/u/Proj", "/home/u/Proj/a.qvl", "a.qvl"},
      {"/home/u/Proj", "/home/u/Proj/Maps/m.bmp", ".\\Maps\\m.bmp"},
      {"/home/u/Proj", "/home/u/Other/b.txt", "..\\Other\\b.txt"},
      {"/home/u/Proj/", "/home/x.txt", "..\\..\\..\\home\\x.txt"},  // climbs further, as on Windows
      {"/", "/etc/a.txt", ".\\etc\\a.txt"},
      {"C:\\Proj", "/Proj/a.qvl", "a.qvl"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MakeRelativePath(c.base, c.path), c.want) << c.base << " | " << c.path;
}

TEST(PathUtilTest, MakeFullPath) {
  // Only a bare name or a path starting with ".\" or "..\" is joined to the base, so "Maps\m.bmp"
  // stays unchanged. Surplus steps up stop at the root: three of them from C:\Proj still give
  // C:\x.
  const Case cases[] = {
      {"C:\\Proj\\", "a.qvl", "C:\\Proj\\a.qvl"},
      {"C:\\Proj\\", ".\\Maps\\m.bmp", "C:\\Proj\\Maps\\m.bmp"},
      {"C:\\Proj\\", "..\\Other\\b.txt", "C:\\Other\\b.txt"},
      {"C:\\Proj\\", "..\\..\\..\\x", "C:\\x"},
      {"C:\\Proj\\", "Maps\\m.bmp", "Maps\\m.bmp"},
      {"C:\\Proj", "D:\\x.txt", "D:\\x.txt"},
      {"C:\\Proj", ".\\", "C:\\Proj\\"},
      {"C:\\Proj", "..", "C:\\Proj\\.."},
      {"C:/Proj/", "a.qvl", "C:\\Proj\\a.qvl"},
      {"C:\\Proj", "", ""},
      {"", "a.qvl", "a.qvl"},
      // A base in this system's form gives a path to open here.
      {"/home/u/Proj", "a.qvl", "/home/u/Proj/a.qvl"},
      {"/home/u/Proj/", ".\\Maps\\m.bmp", "/home/u/Proj/Maps/m.bmp"},
      {"/home/u/Proj", "..\\Other\\b.txt", "/home/u/Other/b.txt"},
      {"/home/u/Proj", "..\\..\\..\\..\\x", "/x"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MakeFullPath(c.base, c.path), c.want) << c.base << " | " << c.path;
}

TEST(PathUtilTest, StoredFormsRoundTrip) {
  const char* bases[] = {"C:\\Proj", "C:\\A\\B", "/home/u/Proj"};
  const char* paths[] = {"C:\\Proj\\a.qvl", "C:\\Proj\\Maps\\m.bmp", "C:\\Other\\b.txt", "C:\\A\\x",
                         "C:\\A\\B\\C\\d.e"};
  for (const char* base : bases) {
    for (const char* path : paths) {
      std::string p = path;
      // Drops the "C:" and puts the path under /home/u, which leaves mixed separators such as
      // "/home/u\Proj\a.qvl".
      if (base[0] == '/') p = "/home/u" + p.substr(2);
      std::string stored = MakeRelativePath(base, p);
      std::string full = MakeFullPath(base, stored);
      // MakeFullPath answers with "/" for such a base, so the expected path is brought to that
      // form too.
      if (base[0] == '/') {
        for (char& ch : p)
          if (ch == '\\') ch = '/';
      }
      EXPECT_EQ(full, p) << base << " | " << stored;
    }
  }
}

TEST(PathUtilTest, PathParts) {
  EXPECT_EQ(GetExtension("C:\\a.b\\name"), "b\\name");  // the last dot anywhere
  EXPECT_EQ(GetExtensionPart("/p/x.QVL"), "QVL");
  EXPECT_EQ(GetExtensionPart("noext"), "");
  EXPECT_EQ(GetFolderPart("C:\\Proj/Maps\\m.bmp"), "C:\\Proj/Maps");
  EXPECT_EQ(GetPathFolder("/p/x/a.txt"), "/p/x");
  EXPECT_EQ(GetFolderPart("a.txt"), "");
  EXPECT_EQ(GetFileNamePart("C:\\Proj/m.bmp"), "m.bmp");
  // A drive colon ends the folder part just as a separator does.
  EXPECT_EQ(GetFileNamePart("C:m.bmp"), "m.bmp");
  EXPECT_EQ(GetFileNamePart("m.bmp"), "m.bmp");
  EXPECT_EQ(PrefixDotBackslash("Maps\\m.bmp"), ".\\Maps\\m.bmp");
}

}  // namespace
