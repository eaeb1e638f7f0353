#include "foundation/files/datastream.h"

#include "foundation/files/stdiofile.h"
#include "platform/messagebox.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <functional>
#include <limits>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Writes through a stream into a file and returns the bytes.
template <class F>
std::string Written(F&& body) {
  qvtest::TempDir dir;
  std::string path = dir / "out.txt";
  qvio::StdioFile file;
  EXPECT_TRUE(file.Open(path, qvio::StdioFile::modeWrite));
  {
    CDataStream ds(file, CDataStream::store);
    body(ds);
  }
  file.Close();
  EXPECT_EQ(file.GetError(), 0);
  return qvtest::ReadAll(path);
}

// A reader over the given bytes; the stream's first line is taken when a tag is given.
struct Reader {
  qvtest::TempDir dir;
  qvio::StdioFile file;
  std::unique_ptr<CDataStream> ds;
  explicit Reader(const std::string& bytes) {
    EXPECT_TRUE(file.Open(dir.Write("in.txt", bytes), qvio::StdioFile::modeRead));
    ds = std::make_unique<CDataStream>(file, CDataStream::load);
  }
  CDataStream* operator->() { return ds.get(); }
};

TEST(StdioFileTest, OpenFailuresSetTheirNumbers) {
  qvio::StdioFile file;
  EXPECT_FALSE(file.Open("", qvio::StdioFile::modeRead));
  EXPECT_EQ(file.GetError(), 10021);
  EXPECT_FALSE(file.Open(static_cast<const char*>(nullptr), qvio::StdioFile::modeRead));
  EXPECT_EQ(file.GetError(), 10021);
  qvtest::TempDir dir;
  EXPECT_FALSE(file.Open(dir / "missing.txt", qvio::StdioFile::modeRead));
  EXPECT_EQ(file.GetError(), 10022);
  EXPECT_FALSE(file.Open(dir / "no/such/folder/x.txt", qvio::StdioFile::modeWrite));
  EXPECT_EQ(file.GetError(), 10022);
  EXPECT_TRUE(file.GetFileName().empty());
}

TEST(StdioFileTest, WriteWhileClosedOrOnAFullDiscReports10025) {
  qvio::StdioFile file;
  EXPECT_FALSE(file.WriteText("x"));
  EXPECT_EQ(file.GetError(), 10025);
  EXPECT_TRUE(file.WriteFailed());

  qvio::StdioFile full;
  ASSERT_TRUE(full.Open("/dev/full", qvio::StdioFile::modeWrite));
  EXPECT_FALSE(full.WriteFailed());
  std::string big(1 << 17, 'x');  // more than any stdio buffer
  full.WriteText(big);
  full.Close();
  EXPECT_EQ(full.GetError(), 10025);
  EXPECT_TRUE(full.WriteFailed());
}

TEST(StdioFileTest, WrittenFileReplacesTheOldOneOnlyWhenComplete) {
  qvtest::TempDir dir;
  std::string path = dir.Write("doc.QVL", "old content");
  qvio::StdioFile file;
  ASSERT_TRUE(file.Open(path, qvio::StdioFile::modeWrite));
  EXPECT_TRUE(file.WriteText("new"));
  EXPECT_EQ(qvtest::ReadAll(path), "old content");  // not yet in place
  file.Close();
  EXPECT_EQ(file.GetError(), 0);
  EXPECT_EQ(qvtest::ReadAll(path), "new");

  // A save that cannot be completed (here: the file-size limit) leaves the old file.
  struct rlimit was;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &was), 0);
  auto oldHandler = signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = was;
  small.rlim_cur = 1000;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  ASSERT_TRUE(file.Open(path, qvio::StdioFile::modeWrite));
  CDataStream ds(file, CDataStream::store);
  ds.OutputFirstLine("[T]", 4, 0);
  for (int i = 0; i < 200; ++i) ds.OutputKey("Key", "a value");
  file.Close();
  setrlimit(RLIMIT_FSIZE, &was);
  signal(SIGXFSZ, oldHandler);
  EXPECT_EQ(file.GetError(), 10025);
  EXPECT_EQ(qvtest::ReadAll(path), "new");
  EXPECT_EQ(qvtest::ReadAll(path).size(), 3u);

  // An existing read-only file is not replaced.
  chmod(path.c_str(), 0444);
  if (geteuid() != 0) {
    EXPECT_FALSE(file.Open(path, qvio::StdioFile::modeWrite));
    EXPECT_EQ(file.GetError(), 10022);
  }
  // Writing to a reading stream fails.
  qvio::StdioFile reader;
  ASSERT_TRUE(reader.Open(path, qvio::StdioFile::modeRead));
  EXPECT_FALSE(reader.WriteText("x"));
  EXPECT_TRUE(reader.WriteFailed());
}

TEST(StdioFileTest, LinesReadWithLfOrCrLfAndLimitHolds) {
  qvtest::TempDir dir;
  std::string bytes =
      "one\r\ntwo\nthr\xe9\x80\r\n" + std::string(10, 'a') + "\n" + std::string(11, 'b') + "\nlast";
  qvio::StdioFile file;
  ASSERT_TRUE(file.Open(dir.Write("a.txt", bytes), qvio::StdioFile::modeRead));
  char buf[11];
  ASSERT_NE(file.GetLine(buf, sizeof buf), nullptr);
  EXPECT_STREQ(buf, "one");
  ASSERT_NE(file.GetLine(buf, sizeof buf), nullptr);
  EXPECT_STREQ(buf, "two");
  ASSERT_NE(file.GetLine(buf, sizeof buf), nullptr);
  EXPECT_STREQ(buf, "thr\xe9\x80");                   // 8-bit bytes unchanged
  ASSERT_NE(file.GetLine(buf, sizeof buf), nullptr);  // exactly size - 1
  EXPECT_EQ(std::string(buf), std::string(10, 'a'));
  EXPECT_EQ(file.GetLine(buf, sizeof buf), nullptr);  // one too long: fails
  EXPECT_EQ(file.GetLine(buf, sizeof buf), nullptr);  // and stays failed
}

TEST(DataStreamTest, FirstLineByteForm) {
  struct Case {
    const char* tag;
    int32_t major, minor;
    std::string bytes;
  };
  const Case cases[] = {
      {"[QVLAYOUT]", 4, 2, "[QVLAYOUT]" + std::string(15, ' ') + "Release=5.0 Format=4.2\r\n"},
      {"[PROJECT]", 3, 0, "[PROJECT]" + std::string(16, ' ') + "Release=5.0 Format=3.0\r\n"},
      {"[PROJECT]", 2, 5, "[PROJECT]" + std::string(16, ' ') + "Release=5.0 Format=3.1\r\n"},
      {"[PROJECT]", 3, -1, "[PROJECT]" + std::string(16, ' ') + "Release=5.0 Format=3.1\r\n"},
      {"[ABCDEFGHIJKLMNOPQRSTUV]", 6, 0,  // 24 characters: one blank
       "[ABCDEFGHIJKLMNOPQRSTUV] Release=5.0 Format=6.0\r\n"},
      {"[ABCDEFGHIJKLMNOPQRSTUVWXYZ]", 5, 1,
       "[ABCDEFGHIJKLMNOPQRSTUVWXYZ] Release=5.0 Format=5.1\r\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Written([&](CDataStream& ds) {
                ds.OutputFirstLine(c.tag, c.major, c.minor);
                EXPECT_EQ(ds.m_nReleaseMajor, 5);
                EXPECT_EQ(ds.m_nReleaseMinor, 0);
              }),
              c.bytes)
        << c.tag;
  }
  // "Release" starts in column 26 for tags of up to 24 characters.
  std::string line = Written([](CDataStream& ds) { ds.OutputFirstLine("[QVLAYOUT]", 4, 2); });
  EXPECT_EQ(line.find("Release"), 25u);
}

TEST(DataStreamTest, KeyColumnAndTagByteForms) {
  std::string bytes = Written([](CDataStream& ds) {
    ds.OutputFirstLine("[X]", 4, 0);
    ds.OutputTag("[GENERAL]");
    ds.OutputKey("Title", "My title ");
    ds.OutputKey("ABCDEFGHIJKLMNOPQRSTUVWX", "v24");
    ds.OutputKey("ABCDEFGHIJKLMNOPQRSTUVWXYZ", "v26");
    ds.OutputInt("Count", "%ld", 42);
    ds.OutputInt("Neg", "%5ld", -3);
    ds.OutputInt("Pct", "%d%%", 7);
    ds.OutputDouble("Height", 12.5, "%.2f");
    ds.OutputColumns("Project=", "P1");
    ds.OutputColumns("ABCDEFGHIJKLMNOPQRSTUVWXYZ", "c");
    ds.OutputText("raw");
    ds.OutputTag("[ENDGENERAL]");
  });
  std::string expected =
      "[X]" + std::string(22, ' ') + "Release=5.0 Format=4.0\r\n" + "[GENERAL]\r\n" +
      "Title=" + std::string(19, ' ') + "My title \r\n" + "ABCDEFGHIJKLMNOPQRSTUVWX=v24\r\n" +
      "ABCDEFGHIJKLMNOPQRSTUVWXYZ=v26\r\n" + "Count=" + std::string(19, ' ') + "42\r\n" +
      "Neg=" + std::string(21, ' ') + "   -3\r\n" + "Pct=" + std::string(21, ' ') + "7%\r\n" +
      "Height=" + std::string(18, ' ') + "12.50\r\n" + "Project=" + std::string(17, ' ') +
      "P1\r\n" + "ABCDEFGHIJKLMNOPQRSTUVWXYZc\r\n" + "raw[ENDGENERAL]\r\n";
  EXPECT_EQ(bytes, expected);
}

TEST(DataStreamTest, MisusedFirstLineStateShowsMessagesAndDoesNothing) {
  plat::ScopedScriptedMessages box;
  std::string bytes = Written([](CDataStream& ds) {
    ds.OutputTag("[EARLY]");
    ds.OutputFirstLine("[A]", 4, 0);
    ds.OutputFirstLine("[B]", 4, 0);
  });
  EXPECT_EQ(bytes, "[A]" + std::string(22, ' ') + "Release=5.0 Format=4.0\r\n");
  ASSERT_EQ(box->Texts().size(), 2u);
  EXPECT_EQ(box->Texts()[0], "Data output has not been modified to OUTPUTFIRSTLINE");
  EXPECT_EQ(box->Texts()[1], "VERIFY failure : m_bFirstLine is false.");

  Reader r("[A] Release=5.0\r\n[GENERAL]\r\n");
  EXPECT_FALSE(r->InputTag("[A]"));
  EXPECT_TRUE(r->InputFirstLine("[A]"));
  EXPECT_FALSE(r->InputFirstLine("[GENERAL]"));
  EXPECT_TRUE(r->InputTag("[GENERAL]"));  // nothing was read by the refused calls
  ASSERT_EQ(box->Texts().size(), 4u);
  EXPECT_EQ(box->Texts()[2], "Data read has not been modified to INPUTFIRSTLINE.");
  EXPECT_EQ(box->Texts()[3], "InputFirstLine() VERIFY failure : m_bFirstLine is false.");
}

TEST(DataStreamTest, FirstLineReleaseAndFormat) {
  struct Case {
    std::string line;
    bool match;
    int32_t rmaj, rmin, fmaj, fmin;
  };
  const Case cases[] = {
      {"[qvlayout]" + std::string(15, ' ') + "release=5.0 format=4.2", true, 5, 0, 4, 2},
      {"[QVLAYOUT]", true, 3, 0, 3, 0},
      {"[QVLAYOUT] Release=5.0", true, 5, 0, 3, 0},
      {"[QVLAYOUT] Format=6", true, 3, 0, 6, 0},
      {"[QVLAYOUT] Release= -4.7 Format=12.34", true, -4, 7, 12, 34},
      {"[PROJECT] Release=5.0 Format=4.2", false, 0, 0, 0, 0},
      {" [QVLAYOUT] Release=5.0 Format=4.2", false, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    Reader r(c.line + "\r\n[NEXT]\r\n");
    EXPECT_EQ(r->InputFirstLine("[QVLAYOUT]"), c.match) << c.line;
    EXPECT_EQ(r->m_nReleaseMajor, c.rmaj) << c.line;
    EXPECT_EQ(r->m_nReleaseMinor, c.rmin) << c.line;
    EXPECT_EQ(r->m_nFormatMajor, c.fmaj) << c.line;
    EXPECT_EQ(r->m_nFormatMinor, c.fmin) << c.line;
    EXPECT_EQ(r->GetLastLine(), c.line);
  }
}

TEST(DataStreamTest, WrittenFileReadsBack) {
  qvtest::TempDir dir;
  std::string path = dir / "rt.QVL";
  {
    qvio::StdioFile file;
    ASSERT_TRUE(file.Open(path, qvio::StdioFile::modeWrite));
    CDataStream ds(file, CDataStream::store);
    ds.OutputFirstLine("[QVLAYOUT]", 4, 2);
    ds.OutputTag("[GENERAL]");
    ds.OutputKey("ProjectName", "Hill [North] = 2");
    ds.OutputKey("Map", "..\\Maps\\x]y.bmp");
    ds.OutputInt("Count", "%d", -17);
    ds.OutputDouble("Height", 101.25, "%.2f");
    ds.OutputKey("Short", "65535");
    ds.OutputTag("[ENDGENERAL]");
    EXPECT_FALSE(ds.WriteFailed());
  }
  qvio::StdioFile file;
  ASSERT_TRUE(file.Open(path, qvio::StdioFile::modeRead));
  CDataStream ds(file, CDataStream::load);
  ASSERT_TRUE(ds.IsLoading());
  ASSERT_TRUE(ds.InputFirstLine("[QVLAYOUT]"));
  EXPECT_EQ(ds.m_nFormatMajor, 4);
  EXPECT_EQ(ds.m_nFormatMinor, 2);
  EXPECT_TRUE(ds.InputTag("[GENERAL]"));
  std::string v;
  // Values holding "]" and "=" read back as written.
  EXPECT_TRUE(ds.InputString("ProjectName", v));
  EXPECT_EQ(v, "Hill [North] = 2");
  EXPECT_TRUE(ds.InputString("Map", v));
  EXPECT_EQ(v, "..\\Maps\\x]y.bmp");
  int32_t n = 0;
  EXPECT_TRUE(ds.ReadInt("Count", n, qvfile::FieldKind::code));
  EXPECT_EQ(n, -17);
  double h = 0;
  EXPECT_TRUE(ds.ReadDouble("Height", h, qvfile::FieldKind::metres));
  EXPECT_DOUBLE_EQ(h, 101.25);
  uint16_t s = 0;
  EXPECT_TRUE(ds.ReadUShort("Short", s, qvfile::FieldKind::code));
  EXPECT_EQ(s, 65535);
  EXPECT_TRUE(ds.InputTag("[ENDGENERAL]"));
  EXPECT_FALSE(ds.InputTag("[ANY]"));
  EXPECT_TRUE(ds.IsEndOfData());
}

TEST(DataStreamTest, KeyMatchingByPrefixInUpperCase) {
  Reader r(
      "[T]\r\n"
      "projectname = Hill  \r\n"
      "ProjectNameLong=x\r\n"
      "Prefix=abc\r\n"
      "Next=1\r\n"
      "Value=a=b\r\n"
      "PLAIN text line\r\n"
      "Count=letters\r\n");
  ASSERT_TRUE(r->InputFirstLine("[T]"));
  std::string v;
  EXPECT_TRUE(r->InputString("ProjectName", v));
  EXPECT_EQ(v, "Hill  ");  // leading blanks dropped, trailing kept
  EXPECT_EQ(r->GetLastValue(), "Hill  ");
  EXPECT_TRUE(r->InputString("ProjectName", v));  // a longer key that starts with it
  EXPECT_EQ(v, "x");
  EXPECT_FALSE(r->InputString("Abbreviation", v));  // the Prefix line is consumed
  EXPECT_EQ(v, "");
  EXPECT_EQ(r->GetLastValue(), "");
  EXPECT_EQ(r->GetLastLine(), "Prefix=abc");
  EXPECT_TRUE(r->InputString("Next", v));
  EXPECT_TRUE(r->InputString("VALUE", v));
  EXPECT_EQ(v, "a=b");
  // Other lines are their own key, not converted: only upper-case text matches.
  EXPECT_TRUE(r->InputString("plain", v));
  EXPECT_EQ(v, "PLAIN text line");
  int32_t n = 7;
  EXPECT_TRUE(r->InputValue("Count", "%ld", &n, qvfile::FieldKind::count));  // matched, not scanned
  EXPECT_EQ(n, 7);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(r->InputString("Count", v));
  EXPECT_TRUE(r->IsEndOfData());
}

TEST(DataStreamTest, LookAheadAndSkipping) {
  Reader r(
      "[T]\r\n"
      "[HEADER]\r\n"
      "[UNKNOWN] trailing\r\n"
      "Key=1\r\n"
      " [INDENTED]\r\n"
      "[KNOWN]\r\n"
      "Last=9\r\n");
  ASSERT_TRUE(r->InputFirstLine("[T]"));
  EXPECT_TRUE(r->IsNextKey("[HEADER]"));
  EXPECT_TRUE(r->InputTag("[HEADER]"));  // consumed once
  EXPECT_FALSE(r->IsNextKey("[HEADER]"));
  EXPECT_TRUE(r->IsNextKey("[UNKNOWN]"));
  EXPECT_EQ(r->GetTagRemainder(), " TRAILING");
  // Drops the held-back tag and stops at the next line that begins with "[".
  EXPECT_TRUE(r->SkipToNextTag());
  EXPECT_TRUE(r->InputTag("[KNOWN]"));
  EXPECT_TRUE(r->IsNextKey("Last"));
  EXPECT_EQ(r->GetLastValue(), "9");
  int32_t n = 0;
  EXPECT_TRUE(r->ReadInt("Last", n, qvfile::FieldKind::code));
  EXPECT_EQ(n, 9);
  EXPECT_FALSE(r->SkipToNextTag());
  EXPECT_FALSE(r->IsNextKey("Last"));
  EXPECT_FALSE(r->ReadInt("Last", n, qvfile::FieldKind::code));
}

TEST(DataStreamTest, TagsCompareExactlyAfterTheBracket) {
  Reader r("[T]\r\n[general]   rest\r\n [GENERAL]\r\n[GENERALX]\r\n");
  ASSERT_TRUE(r->InputFirstLine("[T]"));
  EXPECT_TRUE(r->InputTag("[GENERAL]"));
  EXPECT_FALSE(r->InputTag("[GENERAL]"));  // a leading blank makes it differ
  EXPECT_FALSE(r->InputTag("[GENERAL]"));
}

TEST(DataStreamTest, LineLimitsFailTheStream) {
  std::string value519(519 - 4, 'v');
  std::string value520(520 - 4, 'v');
  Reader r("[T]\r\nKey=" + value519 + "\r\nKey=" + value520 + "\r\nKey=after\r\n");
  ASSERT_TRUE(r->InputFirstLine("[T]"));
  std::string v;
  EXPECT_TRUE(r->InputString("Key", v));
  EXPECT_EQ(v, value519);
  EXPECT_FALSE(r->InputString("Key", v));
  EXPECT_TRUE(r->IsEndOfData());
  EXPECT_EQ(r->GetLastLine(), "");
  EXPECT_FALSE(r->InputString("Key", v));  // stays failed

  // A long value is read also when the line was looked at first or skipped over.
  Reader k("[T]\r\nComment=" + value519.substr(4) + "\r\n[A]\r\nX=" + value519.substr(2) +
           "\r\n[B]\r\n");
  ASSERT_TRUE(k->InputFirstLine("[T]"));
  EXPECT_FALSE(k->IsNextKey("[HEADER]"));
  EXPECT_TRUE(k->InputString("Comment", v));
  EXPECT_EQ(v.size(), 519u - 8);
  EXPECT_TRUE(k->InputTag("[A]"));
  EXPECT_TRUE(k->SkipToNextTag());
  EXPECT_TRUE(k->InputTag("[B]"));

  Reader t(std::string(260, '[') + "\r\n");
  EXPECT_FALSE(t->InputFirstLine("[T]"));
  EXPECT_TRUE(t->IsEndOfData());
}

TEST(DataStreamTest, LongFormatsFitThirtyTwoBits) {
  Reader r("[T]\r\nA=-123456\r\nB=4000000000\r\nC=2.5\r\n");
  ASSERT_TRUE(r->InputFirstLine("[T]"));
  struct {
    int32_t value = 0;
    int32_t guard = 0x5a5a5a5a;  // a 64-bit store would overwrite it
  } a;
  uint32_t b = 0;
  double c = 0;
  EXPECT_TRUE(r->InputValue("A", "%ld", &a.value, qvfile::FieldKind::code));
  EXPECT_EQ(a.value, -123456);
  EXPECT_EQ(a.guard, 0x5a5a5a5a);
  EXPECT_TRUE(r->InputValue("B", "%lu", &b, qvfile::FieldKind::code));
  EXPECT_EQ(b, 4000000000u);
  EXPECT_TRUE(r->InputValue("C", "%lf", &c, qvfile::FieldKind::code));
  EXPECT_DOUBLE_EQ(c, 2.5);
  EXPECT_TRUE(CDataStream::FormatTakesLong("%-5ld"));
  EXPECT_FALSE(CDataStream::FormatTakesLong("%%ld %d"));
  EXPECT_FALSE(CDataStream::FormatTakesLong("%lf"));
}

TEST(DataStreamTest, TypedReaders) {
  Reader r("[T]\r\nF=2.5\r\nU=4000000000\r\nH=0000ff10\r\nOn=1\r\nOff=0\r\nBad=x\r\n");
  ASSERT_TRUE(r->InputFirstLine("[T]"));
  float f = 0;
  uint32_t u = 0, h = 0;
  bool on = false, off = true, bad = true;
  EXPECT_TRUE(r->ReadFloat("F", f, qvfile::FieldKind::code));
  EXPECT_FLOAT_EQ(f, 2.5f);
  EXPECT_TRUE(r->ReadULong("U", u, qvfile::FieldKind::code));
  EXPECT_EQ(u, 4000000000u);
  EXPECT_TRUE(r->ReadHex("H", h));
  EXPECT_EQ(h, 0xff10u);
  EXPECT_TRUE(r->ReadFlag("On", on));
  EXPECT_TRUE(r->ReadFlag("Off", off));
  EXPECT_TRUE(r->ReadFlag("Bad", bad));
  EXPECT_TRUE(on);
  EXPECT_FALSE(off);
  EXPECT_TRUE(bad);
}

TEST(DataStreamTest, FailedWritesAreVisibleOnTheStream) {
  qvio::StdioFile file;
  ASSERT_TRUE(file.Open("/dev/full", qvio::StdioFile::modeWrite));
  CDataStream ds(file, CDataStream::store);
  ds.OutputFirstLine("[T]", 4, 0);
  for (int i = 0; i < 5000; ++i) ds.OutputKey("Key", "some value that fills the buffer");
  EXPECT_TRUE(ds.WriteFailed());
  EXPECT_EQ(ds.GetError(), 10025);
}

// A number no field of its type can hold stops the reading at its line: the read gives
// false, the target keeps its value, later reads give nothing, and the last line stays the
// one that held it (the reader's message quotes it). Values the types hold read as ever.
TEST(DataStreamTest, ImpossibleNumbersStopTheReadingAtTheirLine) {
  struct Case {
    const char* value;
    std::function<bool(CDataStream&)> read;  // true when the read gave true
    bool refused;
  };
  auto asDouble = [](CDataStream& s) { double d = 7; return s.ReadDouble("V", d, qvfile::FieldKind::number) && d != 7; };
  auto asFloat = [](CDataStream& s) { float f = 7; return s.ReadFloat("V", f, qvfile::FieldKind::number) && f != 7; };
  auto asInt = [](CDataStream& s) { int32_t i = 7; return s.ReadInt("V", i, qvfile::FieldKind::code); };
  auto asLong = [](CDataStream& s) { int32_t i = 7; return s.InputValue("V", "%ld", &i, qvfile::FieldKind::code); };
  auto asULong = [](CDataStream& s) { uint32_t u = 7; return s.ReadULong("V", u, qvfile::FieldKind::code); };
  auto asUShort = [](CDataStream& s) { uint16_t u = 7; return s.ReadUShort("V", u, qvfile::FieldKind::code); };
  auto asCount = [](CDataStream& s) { long long c = 7; return s.InputValue("V", "%lld", &c, qvfile::FieldKind::number); };
  auto asFlag = [](CDataStream& s) { bool b = false; return s.ReadFlag("V", b); };
  const Case cases[] = {
      {"nan", asDouble, true},          {"-inf", asDouble, true},
      {"1e999", asDouble, true},        {"NAN(0x1)", asFloat, true},
      {"1e39", asFloat, true},          {"infinity", asFloat, true},
      {"2147483648", asInt, true},      {"-2147483649", asInt, true},
      {"99999999999999999999", asLong, true}, {"4294967296", asULong, true},
      {"65536", asUShort, true},        {"99999999999999999999", asCount, true},
      {"3000000000", asFlag, true},
      {"nan", asInt, true},             {"-inf", asULong, true},
      {"Infinity", asLong, true},       {"NaN", asFlag, true},
      // A whole-number field scans only the whole digits of a real, which must fit too.
      {"1e308", asInt, true},           {"-2.5e9", asLong, true},
      {"4.3e9", asULong, true},         {"7e4", asUShort, true},
      {"1e10", asFlag, true},
      // Too small to be a normal number: no field's kind means such a value.
      {"1e-320", asDouble, true},       {"-4e-310", asDouble, true},
      // Held by their fields: the extremes, a negative unsigned one (it wraps, as the
      // Windows suite writes 32-bit colours), the smallest normal real, and text that does
      // not scan.
      {"1e308", asDouble, false},       {"2.3e-308", asDouble, false},
      {"3.4e38", asFloat, false},       {"2147483647", asInt, false},
      {"-2147483648", asLong, false},   {"-1", asULong, false},
      {"4294967295", asULong, false},   {"65535", asUShort, false},
      {"9223372036854775807", asCount, false}, {"x", asInt, false},
      {"information", asInt, false},    {"nano", asULong, false},
      {"12.5", asInt, false},           {"1e3", asLong, false},
      {"2147483647.0", asInt, false},
      {"", asDouble, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    const std::string line = std::string("V=                       ") + c.value;
    Reader r("[T]\r\n" + line + "\r\nNext=1\r\n");
    ASSERT_TRUE(r->InputFirstLine("[T]"));
    const bool read = c.read(*r.ds);
    EXPECT_EQ(r->IsValueRefused(), c.refused);
    EXPECT_EQ(r->GetLastLine(), line);
    int32_t next = 0;
    if (c.refused) {
      EXPECT_FALSE(read);
      EXPECT_FALSE(r->ReadInt("Next", next, qvfile::FieldKind::code));
      EXPECT_FALSE(r->IsNextKey("Next"));
      EXPECT_FALSE(r->SkipToNextTag());
      EXPECT_FALSE(r->IsEndOfData());
      EXPECT_EQ(r->GetLastLine(), line);
    } else {
      EXPECT_TRUE(r->ReadInt("Next", next, qvfile::FieldKind::code));
      EXPECT_EQ(next, 1);
    }
  }
}

// A field of a kind takes the values its kind can mean, from the widest range an editing
// page allows for such a field, and refuses the rest at its line, whole-number fields and
// reals alike; a value that does not scan leaves the field as it was.
TEST(DataStreamTest, FieldKindsRefuseWhatNoFieldOfTheKindCanHold) {
  using qvfile::FieldKind;
  // A whole-number field scans the whole digits of a real ("60.5" is 60), but a real
  // beyond 32 bits is refused there whatever its kind.
  struct Case {
    FieldKind kind;
    const char* value;
    bool refusedAsReal, refusedAsWhole;
  };
  const Case cases[] = {
      {FieldKind::metres, "100000000", false, false}, {FieldKind::metres, "-100000000", false, false},
      {FieldKind::metres, "100000001", true, true},   {FieldKind::metres, "1e308", true, true},
      {FieldKind::metres, "-2e8", true, false},       {FieldKind::metres, "0.0002", false, false},
      {FieldKind::degrees, "360", false, false},      {FieldKind::degrees, "-360", false, false},
      {FieldKind::degrees, "360.01", true, false},    {FieldKind::degrees, "1e308", true, true},
      {FieldKind::degrees, "1e12", true, true},       {FieldKind::latitude, "-90", false, false},
      {FieldKind::latitude, "91", true, true},        {FieldKind::longitude, "180", false, false},
      {FieldKind::longitude, "-181", true, true},     {FieldKind::arcPart, "59.999", false, false},
      {FieldKind::arcPart, "-60", false, false},      {FieldKind::arcPart, "60.5", true, false},
      {FieldKind::arcPart, "61", true, true},         {FieldKind::timeZone, "-12", false, false},
      {FieldKind::timeZone, "12.5", true, false},     {FieldKind::timeZone, "13", true, true},
      {FieldKind::fraction, "0.5", false, false},     {FieldKind::fraction, "1", false, false},
      {FieldKind::fraction, "2", true, true},         {FieldKind::fraction, "-1e308", true, true},
      {FieldKind::number, "1e308", false, true},      {FieldKind::number, "nan", true, true},
      {FieldKind::degrees, "letters", false, false},
      // A spacing is at least a millionth; a terrain height one the earth can have; a count
      // none below zero; a page's own range at both ends; no kind a subnormal number. (A
      // whole-number field takes the whole digits of "1e-9", 1.)
      {FieldKind::spacing, "0", true, true},          {FieldKind::spacing, "-1", true, true},
      {FieldKind::spacing, "1e-9", true, false},      {FieldKind::spacing, "0.000001", false, true},
      {FieldKind::spacing, "100000000", false, false}, {FieldKind::spacing, "1e-320", true, false},
      {FieldKind::Above(0, 1000), "1e-320", true, false}, {FieldKind::number, "-1e-320", true, false},
      {FieldKind::terrainHeight, "12000", false, false}, {FieldKind::terrainHeight, "-12000.5", true, false},
      {FieldKind::terrainHeight, "1e308", true, true}, {FieldKind::count, "-1", true, true},
      {FieldKind::count, "1000000000", false, false}, {FieldKind::count, "2147483647", true, true},
      {FieldKind::Within(1, 1000), "1", false, false}, {FieldKind::Within(1, 1000), "0.5", true, true},
      {FieldKind::Within(1, 1000), "1e-300", true, false}, {FieldKind::Within(1, 1000), "1000.5", true, false},
      {FieldKind::Above(0, 1000), "0", true, true},   {FieldKind::Above(0, 1000), "0.001", false, true},
  };
  for (const Case& c : cases) {
    for (bool whole : {false, true}) {
      SCOPED_TRACE(std::string(c.value) + (whole ? " whole" : " real"));
      const std::string line = std::string("V=                       ") + c.value;
      Reader r("[T]\r\n" + line + "\r\nNext=1\r\n");
      ASSERT_TRUE(r->InputFirstLine("[T]"));
      double d = 7;
      int32_t i = 7;
      const bool read = whole ? r->ReadInt("V", i, c.kind) : r->ReadDouble("V", d, c.kind);
      const bool refused = whole ? c.refusedAsWhole : c.refusedAsReal;
      EXPECT_EQ(r->IsValueRefused(), refused);
      EXPECT_EQ(read, !refused);
      if (refused) EXPECT_EQ(r->GetLastLine(), line);
      // Refused or not scanned, the field is as it was.
      if (refused || std::strcmp(c.value, "letters") == 0) {
        EXPECT_EQ(d, 7);
        EXPECT_EQ(i, 7);
      }
    }
  }
  EXPECT_FALSE(qvfile::FieldHolds(FieldKind::number, std::numeric_limits<double>::infinity()));
}

// A counted list whose records run out before the count does is refused at the count's
// line, whatever comes in their place: the list's end tag, the end of the data or, for a
// list of key lines, any other line. A damaged record is left to fail at its own line.
TEST(DataStreamTest, ACountBeyondItsRecordsIsRefusedAtItsLine) {
  const std::string count = "NoOfThings=              3";
  struct Case {
    const char* what;
    std::string after;  // the lines after the count and one good record
    const char* record;
    const char* endTag;
    bool follows;
    bool refused;
    std::string lastLine;
  } const cases[] = {
      {"the end tag", "[ENDTHINGS]\r\n", "[THING]", "[ENDTHINGS]", false, true, count},
      {"the end of the data", "", "[THING]", "[ENDTHINGS]", false, true, count},
      {"a damaged record tag", "[THNIG]\r\n", "[THING]", "[ENDTHINGS]", false, false, "[THNIG]"},
      {"another section", "[OTHER]\r\n", "[THING]", "[ENDTHINGS]", false, false, "[OTHER]"},
      {"a next record", "[THING]\r\n", "[THING]", "[ENDTHINGS]", true, false, "[THING]"},
      {"a key list's next section", "[ENDLIGHT]\r\n", "Point", nullptr, false, true, count},
      {"a key list's next key", "Model=1\r\n", "Point", nullptr, false, true, count},
      {"a key list's next record", "Point=1 2\r\n", "Point", nullptr, true, false, "Point=1 2"},
      {"a next record no field can hold", "Point=1 nan\r\n", "Point", nullptr, false, true,
       "Point=1 nan"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reader r("[T]\r\n" + count + "\r\n[THING]\r\n" + c.after);
    ASSERT_TRUE(r->InputFirstLine("[T]"));
    int32_t n = 0;
    ASSERT_TRUE(r->ReadInt("NoOfThings", n, qvfile::FieldKind::count));
    const std::string countLine = r->GetLastLine();
    ASSERT_TRUE(r->RecordFollows("[THING]", "[ENDTHINGS]", countLine));
    ASSERT_TRUE(r->InputTag("[THING]"));
    EXPECT_EQ(r->RecordFollows(c.record, c.endTag, countLine), c.follows);
    EXPECT_EQ(r->IsValueRefused(), c.refused);
    EXPECT_EQ(r->GetLastLine(), c.lastLine);
    if (c.refused) EXPECT_FALSE(r->IsEndOfData()) << "the message quotes the line";
  }
}

}  // namespace
