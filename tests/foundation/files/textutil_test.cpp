/*
 * Checks the text helpers for tokens, wrapped lines, replacing, letter case and string lists,
 * together with the array allocators and the log streams. The token and line functions consume
 * their input: each call cuts the part it returns off the front of the caller's text, so a
 * sequence of calls walks through it and the text must be writable. The tests therefore check what
 * is left as well as what is returned.
 */
#include "foundation/files/textutil.h"

#include "foundation/errors/logstream.h"
#include "foundation/files/arrays.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <set>

namespace {

TEST(TextUtilTest, NextToken) {
  // The leading blanks and the comma after "12" go with the token, while the blank after the comma
  // stays until the next call. The return value is the length of the token.
  char text[] = "  12, 34";
  char out[16];
  EXPECT_EQ(NextToken(out, text), 2);
  EXPECT_STREQ(out, "12");
  EXPECT_STREQ(text, " 34");
  EXPECT_EQ(NextToken(out, text), 2);
  EXPECT_STREQ(out, "34");
  EXPECT_STREQ(text, "");

  char seps[] = " ,\t\r\n";
  EXPECT_EQ(NextToken(out, seps), 0);
  EXPECT_STREQ(out, "");
  EXPECT_STREQ(seps, "");

  char nums[] = "1.5e2,-3 x";
  // A word that is no number and an exhausted text both give 0, so the result alone does not tell
  // them apart from a real zero.
  EXPECT_DOUBLE_EQ(NextTokenDouble(nums), 150.0);
  EXPECT_DOUBLE_EQ(NextTokenDouble(nums), -3.0);
  EXPECT_DOUBLE_EQ(NextTokenDouble(nums), 0.0);  // not a number
  EXPECT_DOUBLE_EQ(NextTokenDouble(nums), 0.0);  // none left

  char ints[] = "42,-7";
  EXPECT_EQ(NextTokenLong(ints), 42);
  EXPECT_EQ(NextTokenLong(ints), -7);
  // The one separator after a token goes with it; empty tokens are skipped; a word
  // converts to 0 and is removed.
  char pair[] = "12, 34";
  EXPECT_EQ(NextTokenLong(pair), 12);
  EXPECT_STREQ(pair, " 34");
  char commas[] = ",,7";
  EXPECT_EQ(NextTokenLong(commas), 7);
  EXPECT_STREQ(commas, "");
  char blank[] = "   ";
  EXPECT_EQ(NextTokenLong(blank), 0);
  EXPECT_STREQ(blank, "");
  char word[] = "abc 5";
  EXPECT_EQ(NextTokenLong(word), 0);
  EXPECT_STREQ(word, "5");

  char row[] = "1 2.5\t3";
  // The nines show that places without a token are overwritten: the row has three tokens, and v[3]
  // becomes 0.
  float v[5] = {9, 9, 9, 9, 9};
  ReadFloatTokens(row, v, 5);
  EXPECT_FLOAT_EQ(v[1], 2.5f);
  EXPECT_FLOAT_EQ(v[2], 3.0f);
  EXPECT_FLOAT_EQ(v[3], 0.0f);

  std::string longToken(5000, '7');  // tokens longer than any work buffer
  std::vector<char> buf(longToken.begin(), longToken.end());
  buf.push_back('\0');
  // 5000 sevens lie beyond the range of a double, so the result is compared with what atof makes
  // of them and not with a written number.
  EXPECT_DOUBLE_EQ(NextTokenDouble(buf.data()), std::atof(longToken.c_str()));
}

TEST(TextUtilTest, TakeTextLine) {
  struct Case {
    std::string text;
    std::string line;
    std::string rest;
  };
  std::string a60(60, 'a'), a70(70, 'a');
  std::string blank45 = std::string(45, 'a') + " " + std::string(24, 'b');
  std::string blank30 = std::string(30, 'a') + " " + std::string(39, 'b');
  // A line holds at most 60 characters. A long one is broken after a blank if that blank lies far
  // enough along: with the blank at index 45 the line keeps 46 characters, the blank included,
  // while a blank at index 30 is ignored and the cut falls at 60.
  const Case cases[] = {
      {a60 + "x\nmore", a60, "x\nmore"},  // break at 61: wrapped at 60
      {a60 + "\nmore", a60, "more"},      // break at 60: taken
      {a70, a60, std::string(10, 'a')},
      {blank45, std::string(45, 'a') + " ", std::string(24, 'b')},
      {blank30, blank30.substr(0, 60), blank30.substr(60)},
      {"one\\r\\ntwo", "one", "two"},
      {"one\\ntwo", "one", "two"},
      {"one\r\ntwo", "one", "two"},
      {"ab\ncd\\nef", "ab\ncd", "ef"},  // escapes are tried before real breaks
      {"short", "short", ""},
      {"", "", ""},
      {"\nabc", "", "abc"},
  };
  for (const auto& c : cases) {
    std::string line, rest = c.text;
    EXPECT_EQ(TakeTextLine(line, rest), static_cast<int>(c.line.size())) << c.text;
    EXPECT_EQ(line, c.line) << c.text;
    EXPECT_EQ(rest, c.rest) << c.text;
  }
  // The overload for char arrays needs 61 bytes for the line, 60 characters and the terminator. It
  // shortens buf in place, from 70 characters to 10.
  char buf[200], line[61];
  std::strcpy(buf, a70.c_str());
  EXPECT_EQ(TakeTextLine(line, buf), 60);
  EXPECT_EQ(std::strlen(buf), 10u);
}

TEST(TextUtilTest, CountTextLines) {
  EXPECT_EQ(CountTextLines("abc"), 1);
  EXPECT_EQ(CountTextLines("abc\nabc"), 2);
  EXPECT_EQ(CountTextLines(""), 0);
  // Counting ends at the first empty line, so the text after it is not counted.
  EXPECT_EQ(CountTextLines("abc\n\nabc"), 1);
  EXPECT_EQ(CountTextLines(std::string(130, 'x')), 3);
}

TEST(TextUtilTest, ReplaceAll) {
  struct Case {
    std::string text, find, repl, want;
  };
  // A replacement of blanks for a tab sets the tab width, not the number of blanks. With width 4,
  // "abc" ends at column 3 and gets one blank; after a line break the column starts again at 0 and
  // the tab gets all four. The two characters "\t" written out are treated the same way. "%%%%"
  // shrinks to "%" because replacing goes on until no pair is left.
  const Case cases[] = {
      {"C:/a/b", "/", "\\", "C:\\a\\b"},
      {"%%%%", "%%", "%", "%"},
      {"abc\tx", "\t", "    ", "abc x"},
      {"a\tb", "\t", "        ", "a       b"},
      {"12\n\tx", "\t", "    ", "12\n    x"},
      {"a\tb\tc", "\t", "", "abc"},
      {"a\\tb", "\\t", "  ", "a b"},
      {"aaa", "a", "aa", "aaaaaa"},  // the replacement holds find: one pass, and it ends
      {"xyz", "", "q", "xyz"},
  };
  for (const auto& c : cases) {
    std::string t = c.text;
    ReplaceAll(t, c.find, c.repl);
    EXPECT_EQ(t, c.want) << c.text << " / " << c.find;
  }
}

TEST(TextUtilTest, StringHelpers) {
  // Counts outside the string are limited to it: asking for 5 characters of "abc" gives all three,
  // and dropping -1 drops nothing.
  EXPECT_EQ(RightPart("abcdef", 2), "ef");
  EXPECT_EQ(RightPart("abc", 5), "abc");
  EXPECT_EQ(RightPart("abc", 0), "");
  EXPECT_EQ(DropLeft("abcdef", 2), "cdef");
  EXPECT_EQ(DropLeft("abc", -1), "abc");
  EXPECT_EQ(DropLeft("abc", 3), "");
  std::string s = "Mixed \xe9";
  MakeUpper(s);
  EXPECT_EQ(s, "MIXED \xe9");  // 8-bit bytes unchanged in the C locale
  MakeLower(s);
  EXPECT_EQ(s, "mixed \xe9");
  EXPECT_TRUE(StringsEqualNoCase("Data", "DATA"));
  EXPECT_FALSE(StringsEqualNoCase("Data", "Data "));
  EXPECT_TRUE(EqualsNoCase("QVExe", "qvexe"));
  // A null pointer is accepted and does not equal an empty string.
  EXPECT_FALSE(EqualsNoCase("", nullptr));
}

TEST(TextUtilTest, RandomLettersDifferWithinASecond) {
  std::set<std::string> names;
  for (int i = 0; i < 20; ++i) {
    char buf[7];
    // Filled with "X" so that the terminator in the seventh byte can only come from the function.
    std::memset(buf, 'X', sizeof buf);
    MakeRandomLetters(buf);
    EXPECT_EQ(buf[6], '\0');
    for (int k = 0; k < 6; ++k) EXPECT_TRUE(buf[k] >= 'a' && buf[k] <= 'z');
    names.insert(buf);
  }
  // Random names may repeat now and then, so not all 20 have to differ. A generator started anew
  // from the clock's second on every call would give hardly more than one.
  EXPECT_GT(names.size(), 15u);
}

TEST(ArraysTest, CountsAreChecked) {
  EXPECT_EQ(AllocByteArray(0), nullptr);
  EXPECT_EQ(AllocByteArray(-5), nullptr);
  EXPECT_EQ(ReallocDoubleArray(nullptr, 0x10000000), nullptr);  // 2 GiB: over the bound
  // With pointers of 8 bytes this would be 4 GiB, also over the bound.
  EXPECT_EQ(AllocPtrArray(0x20000000), nullptr);
  double* d = ReallocDoubleArray(nullptr, 10);
  ASSERT_NE(d, nullptr);
  d[9] = 1.0;
  d = ReallocDoubleArray(d, 20);
  ASSERT_NE(d, nullptr);
  d[19] = 2.0;
  // The count 0 may give a null pointer, and delete[] on null does nothing. Arrays from these
  // functions are released with delete[], not free.
  delete[] ReallocDoubleArray(d, 0);
  int32_t* n = ReallocIntArray(nullptr, 4);
  ASSERT_NE(n, nullptr);
  delete[] n;
  uint8_t* b = AllocByteArray(3);
  delete[] b;
  void** p = AllocPtrArray(3);
  delete[] p;
}

TEST(LogStreamTest, DetailedTracesGoNowhere) {
  // Levels 4 and 9 share the one stream that discards its output, and levels 1 and 3 share
  // another, so the streams are compared by address.
  std::ostream& trace = GetLogStream(4);
  EXPECT_EQ(&trace, &GetLogStream(9));
  EXPECT_EQ(&trace, &InitNullLogStream());
  trace << "swallowed" << std::endl;
  EXPECT_NE(&GetLogStream(1), &trace);
  EXPECT_EQ(&GetLogStream(3), &GetLogStream(1));
}

}  // namespace

TEST(TextUtil, MidFourAndStringLists) {
  // The start counts from 0, and up to four characters are taken. A negative start counts as 0,
  // and one past the end gives an empty string.
  EXPECT_EQ(MidFour("ABCDEFGH", 2), "CDEF");
  EXPECT_EQ(MidFour("ABCDEFGH", 6), "GH");
  EXPECT_EQ(MidFour("ABCDEFGH", 0), "ABCD");
  EXPECT_EQ(MidFour("ABCDEFGH", -3), "ABCD");
  EXPECT_EQ(MidFour("ABCDEFGH", 9), "");
  std::list<std::string> list = {"old"};
  // Both list functions return the new count and replace the old content. The entries take the
  // stored relative form, with ".\" only for files below a sub-folder.
  EXPECT_EQ(FillStringListRelative({"/p/a/x.qof", "/p/b.qof"}, list, "/p"), 2);
  EXPECT_EQ(list, (std::list<std::string>{".\\a\\x.qof", "b.qof"}));
  std::vector<std::string> v = {"old"};
  EXPECT_EQ(CopyStringList(list, v), 2);
  EXPECT_EQ(v[0], ".\\a\\x.qof");
}
