/*
 * Exercises how an error is recorded, turned into a message and given its text from header-style
 * files. An ErrorBase holds one current error (number, subject, place) beside a table of texts by
 * number; BuildMessage joins them, looking in its own table first and then in the one passed in.
 * The ErrorListTest cases mostly use the shared list behind GetErrorList, which
 * LoadErrorNumberFile fills from the folder named "QVExe". That list and folder outlive a single
 * test, so the tests use numbers of their own and put the folder back.
 */
#include "foundation/errors/errorbase.h"

#include "foundation/errors/errorlist.h"
#include "foundation/globalvars.h"
#include "platform/messagebox.h"
#include "platform/operation.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// Covers the order in which a text is chosen (own table, passed table, then "Error number N") and
// the blank line that separates text, subject and place.
TEST(ErrorBaseTest, MessageComposition) {
  qv::ErrorBase e;
  // Number 0 means no error, so the subject and place given with it do not reach the message.
  e.SetError(0, "subject", "where");
  EXPECT_EQ(e.BuildMessage(nullptr), "There is no error number set.");

  e.SetError(15999, "C:\\a.grd", "Reader::Open()");
  EXPECT_EQ(e.GetText(), "Error number 15999\n\nC:\\a.grd\n\nReader::Open()");
  EXPECT_EQ(e.GetMessage(), e.GetText());

  qv::ErrorBase texts;
  texts.AddText(15999, "Bad grid");
  EXPECT_EQ(e.BuildMessage(&texts), "Bad grid\n\nC:\\a.grd\n\nReader::Open()");
  e.AddText(15999, "Own text");
  EXPECT_EQ(e.BuildMessage(&texts), "Own text\n\nC:\\a.grd\n\nReader::Open()");

  qv::ErrorBase blank;
  blank.AddText(15999, "");
  blank.SetError(15999);
  EXPECT_EQ(blank.BuildMessage(&texts), "Bad grid");  // an empty text counts as none
  // The empty-text rule holds for the passed table too: its blank entry for 15999 is passed over
  // and the bare number is shown.
  qv::ErrorBase none;
  none.SetError(15999);
  EXPECT_EQ(none.BuildMessage(&blank), "Error number 15999");

  // A null subject replaces the earlier one with an empty string, and an empty part takes its
  // separator with it, so no run of blank lines is left in the message.
  e.SetError(15999, nullptr, "Only::Where()");
  EXPECT_EQ(e.GetSubject(), "");
  EXPECT_EQ(e.GetText(), "Own text\n\nOnly::Where()");
  e.SetError(15999, "Only subject", nullptr);
  EXPECT_EQ(e.GetText(), "Own text\n\nOnly subject");
}

// AddCaller takes over the number and subject of the inner error and appends one "Called from"
// line to its place, so the chain reads from the point of failure outwards.
TEST(ErrorBaseTest, CallersChainInOrder) {
  qv::ErrorBase inner, middle, outer;
  inner.SetError(15017, "x.bmp", "Image::Load()");
  middle.AddCaller(inner, "MapList::Load()");
  outer.AddCaller(middle, "View::Open()");
  EXPECT_EQ(outer.GetError(), 15017);
  EXPECT_EQ(outer.GetSubject(), "x.bmp");
  EXPECT_EQ(outer.GetWhere(),
            "Image::Load()\nCalled from MapList::Load()\nCalled from View::Open()");
  outer.CopyError(outer);  // itself: unchanged
  EXPECT_EQ(outer.GetError(), 15017);

  // The first error wins: the second AddError leaves 15011 and "s" in place, drops 15012 and "t",
  // and keeps only its place, as a caller line.
  qv::ErrorBase add;
  add.AddError(15011, "s", "First()");
  add.AddError(15012, "t", "Second()");
  EXPECT_EQ(add.GetError(), 15011);
  EXPECT_EQ(add.GetSubject(), "s");
  EXPECT_EQ(add.GetWhere(), "First()\nCalled from Second()");
}

// An empty table starts with its minimum above its maximum, so no number lies in range and the
// first AddText sets both ends. The range only bounds the numbers: 12000 lies between 10021 and
// 15017 yet has no text. Adding a number again replaces its text.
TEST(ErrorBaseTest, RegisteredRangeBoundsLookUp) {
  qv::ErrorBase e;
  EXPECT_EQ(e.GetMinNumber(), 10000000);
  EXPECT_EQ(e.GetMaxNumber(), -10000000);
  EXPECT_EQ(e.LookUpText(15017), "");
  e.AddText(15017, "a");
  e.AddText(10021, "b");
  EXPECT_EQ(e.GetMinNumber(), 10021);
  EXPECT_EQ(e.GetMaxNumber(), 15017);
  EXPECT_EQ(e.LookUpText(10021), "b");
  EXPECT_EQ(e.LookUpText(12000), "");
  e.AddText(10021, "c");
  EXPECT_EQ(e.LookUpText(10021), "c");
}

// A line counts when it starts with #define, after optional blanks, and has a name, a positive
// number and a // comment. Exactly one character after the slashes is dropped, whatever it is:
// "//x" therefore yields an empty text, and "//  two" keeps its second blank.
TEST(ErrorBaseTest, ErrorNumberFileFormat) {
  qvtest::TempDir dir;
  std::string path = dir.Write("TestErrorNumber.h",
                               "// comment line\r\n"
                               "#define A 15017 // Could not open file\r\n"
                               "#define B\t15018\t//\tTabbed\n"
                               "#ifndef X\r\n"
                               "#define ZERO 0 // zero is skipped\r\n"
                               "#define WORD abc // not a number\r\n"
                               "#define NOSLASH 15019 no comment\r\n"
                               "#define EMPTY 15020 //\r\n"
                               "#define SHORT 15022 //x\r\n"
                               "#defineX C 15023 // begins with #define\r\n"
                               "  #define D 15024 //  two blanks kept\r\n"
                               "#define NEG -5 // negative\r\n");
  qv::ErrorBase e;
  ASSERT_TRUE(e.Load(path));
  EXPECT_EQ(e.GetError(), 0);
  EXPECT_EQ(e.LookUpText(15017), "Could not open file");
  EXPECT_EQ(e.LookUpText(15018), "Tabbed");
  EXPECT_FALSE(e.HasText(0));
  EXPECT_FALSE(e.HasText(15019));
  // LookUpText returns an empty string both for an empty text and for no text, so HasText is what
  // tells 15020 from 15019.
  EXPECT_TRUE(e.HasText(15020));
  EXPECT_EQ(e.LookUpText(15020), "");
  EXPECT_EQ(e.LookUpText(15022), "");
  EXPECT_EQ(e.LookUpText(15023), "begins with #define");
  EXPECT_EQ(e.LookUpText(15024), " two blanks kept");
  // The six are 15017, 15018, 15020, 15022, 15023 and 15024; the zero, word, uncommented and
  // negative lines add nothing.
  EXPECT_EQ(e.GetTextCount(), 6u);
}

// The 600-character line stops the reading without failing the load: 10001 and 10002 stay, and
// 10003 after it is not read. A second load adds to the same table, replacing 10001 and raising
// the maximum to 19000.
TEST(ErrorBaseTest, LongLineEndsTheFileAndLaterFilesWin) {
  qvtest::TempDir dir;
  std::string one = dir.Write("OneErrorNumber.h",
                              "#define A 10001 // first\r\n"
                              "#define B 10002 // kept\r\n" +
                                  std::string(600, 'x') + "\r\n#define C 10003 // lost\r\n");
  std::string two = dir.Write("TwoErrorNumber.h",
                              "#define A 10001 // second\r\n"
                              "#define Z 19000 // high\r\n");
  qv::ErrorBase e;
  ASSERT_TRUE(e.LoadFile(one));
  EXPECT_EQ(e.LookUpText(10002), "kept");
  EXPECT_FALSE(e.HasText(10003));
  ASSERT_TRUE(e.LoadFile(two));
  EXPECT_EQ(e.LookUpText(10001), "second");
  EXPECT_EQ(e.GetMinNumber(), 10001);
  EXPECT_EQ(e.GetMaxNumber(), 19000);
}

// A failed load records its error in the object itself, and its message has a sentence although no
// file was read, because the loader supplies built-in texts for its own failures.
TEST(ErrorBaseTest, LoadFailures) {
  qv::ErrorBase e;
  EXPECT_FALSE(e.Load(static_cast<const char*>(nullptr)));
  EXPECT_EQ(e.GetText(), "Invalid argument\n\nNo file name specified.\n\nErrorBase::Load()");

  qvtest::TempDir dir;
  std::string missing = dir / "NoErrorNumber.h";
  EXPECT_FALSE(e.LoadFile(missing));
  EXPECT_EQ(e.GetText(), "Could not open file\n\n" + missing + "\n\nErrorBase::LoadFile()");
  // Built-in texts do not replace loaded ones.
  qv::ErrorBase f;
  f.AddText(15017, "Loaded text");
  EXPECT_FALSE(f.LoadFile(""));
  EXPECT_EQ(f.LookUpText(15017), "Loaded text");

  // A file that opens but holds no entries still returns true and sets 15021, so the return value
  // alone does not show that texts were found.
  qv::ErrorBase g;
  EXPECT_TRUE(g.LoadFile(dir.Write("EmptyErrorNumber.h", "// nothing\r\n")));
  EXPECT_EQ(g.GetError(), 15021);
  EXPECT_EQ(g.LookUpText(15021), "No strings found");
}

// Bare numbers are offset by 10000: 17 finds the text of 10017, and 0 becomes 10000, while 10017
// is used as it stands. A number such as -20000 gets a sentence of its own, with the place worked
// into it when one is given.
TEST(ErrorListTest, BareNumbersAndObjectErrors) {
  qv::ErrorList& list = GetErrorList();
  list.AddText(10017, "Seventeen");
  EXPECT_EQ(GetErrorNumberText(17), "Seventeen");
  EXPECT_EQ(GetErrorNumberText(10017, "p.QVP", "Doc::Open()"), "Seventeen\n\np.QVP\n\nDoc::Open()");
  EXPECT_EQ(GetErrorNumberText(-20000, nullptr, "Doc::Save()"),
            "There is no error number registered in Doc::Save()");
  EXPECT_EQ(GetErrorNumberText(-20000), "There is no error number registered.");
  EXPECT_EQ(GetErrorNumberText(0), "Error number 10000");

  // Neither object has a text for 10017; GetErrorBaseText finds it in the shared list, just as
  // passing that list to BuildMessage does.
  qv::ErrorBase inner, outer;
  inner.SetError(10017, "f.txt", "Inner()");
  outer.AddCaller(inner, "Outer()");
  EXPECT_EQ(GetErrorBaseText(outer), "Seventeen\n\nf.txt\n\nInner()\nCalled from Outer()");
  EXPECT_EQ(outer.BuildMessage(&list), "Seventeen\n\nf.txt\n\nInner()\nCalled from Outer()");
}

// The loader takes files whose names end in ErrorNumber.h from the folder itself, not from its
// subfolders.
TEST(ErrorListTest, StartUpLoaderReadsEveryErrorNumberFile) {
  qvtest::TempDir dir;
  dir.Write("ErrorNumber.h", "#define A 15901 // main\r\n");
  dir.Write("GridErrorNumber.h", "#define B 15902 // grid\r\n");
  dir.Write("Other.h", "#define C 15903 // not loaded\r\n");
  dir.Write("sub/DeepErrorNumber.h", "#define D 15904 // not loaded\r\n");
  qv::GlobalVars& vars = GetGlobalVars();
  std::string saved = vars.GetFolder("QVExe");
  vars.SetFolder("QVExe", dir.Path());
  // Collects the message boxes raised while it lives, so the test can count and read them.
  plat::ScopedScriptedMessages box;
  LoadErrorNumberFile();
  EXPECT_TRUE(box->Texts().empty());
  EXPECT_EQ(GetErrorNumberText(15901), "main");
  EXPECT_EQ(GetErrorNumberText(15902), "grid");
  EXPECT_FALSE(GetErrorList().HasText(15903));
  EXPECT_FALSE(GetErrorList().HasText(15904));

  // A missing ErrorNumber.h is reported once, but the other matching files are still loaded, so
  // 15905 has its text.
  qvtest::TempDir none;
  none.Write("XErrorNumber.h", "#define E 15905 // extra\r\n");
  vars.SetFolder("QVExe", none.Path());
  LoadErrorNumberFile();
  ASSERT_EQ(box->Texts().size(), 1u);
  EXPECT_EQ(box->Texts()[0],
            "ErrorNumber.h resource has not been found.\n\nYou can continue but please inform "
            "Kelmor.");
  EXPECT_EQ(GetErrorNumberText(15905), "extra");

  // With no folder set the loader does nothing and says nothing. The box is cleared first because
  // it still holds the earlier message.
  vars.SetFolder("QVExe", "");
  box->Clear();
  LoadErrorNumberFile();
  EXPECT_TRUE(box->Texts().empty());
  vars.SetFolder("QVExe", saved);
}

TEST(ErrorListTest, UnreadableFileIsShownAndLoadingGoesOn) {
  qvtest::TempDir dir;
  dir.Write("ErrorNumber.h", "#define A 15911 // readable\r\n");
  // A link to nothing is listed as a file but cannot be opened.
  ASSERT_EQ(symlink((dir / "gone").c_str(), (dir / "BadErrorNumber.h").c_str()), 0);
  qv::GlobalVars& vars = GetGlobalVars();
  std::string saved = vars.GetFolder("QVExe");
  vars.SetFolder("QVExe", dir.Path());
  plat::ScopedScriptedMessages box;
  LoadErrorNumberFile();
  // Restored before the ASSERT below, which leaves the test at once if it fails.
  vars.SetFolder("QVExe", saved);
  ASSERT_EQ(box->Texts().size(), 1u);
  // The path between the two checked pieces lies in a temporary folder, so the start and the end
  // of the message are matched separately.
  EXPECT_EQ(box->Texts()[0].rfind("Could not open file\n\n", 0), 0u);
  EXPECT_NE(box->Texts()[0].find("BadErrorNumber.h\n\nErrorBase::LoadFile()"), std::string::npos);
  // The failure has been shown and does not linger in the shared list as its current error.
  EXPECT_EQ(GetErrorList().GetError(), 0);
  EXPECT_EQ(GetErrorNumberText(15911), "readable");
}

// Reads the ErrorNumber.h that stands beside the program, not a made-up one, so it fails when a
// number the code relies on loses its text there.
TEST(ErrorListTest, StagedErrorNumberFileHasTheFoundationTexts) {
  qv::ErrorBase e;
  ASSERT_TRUE(e.Load(qvtest::ProgramFolder() + "/ErrorNumber.h"));
  EXPECT_EQ(e.GetError(), 0);
  for (int32_t n = 10001; n <= 10014; ++n) EXPECT_TRUE(e.HasText(n)) << n;
  EXPECT_EQ(e.LookUpText(10002), "Could not find file");
  EXPECT_EQ(e.LookUpText(10013), "The disc is full");
  EXPECT_FALSE(e.LookUpText(10021).empty());
  EXPECT_FALSE(e.LookUpText(10022).empty());
  EXPECT_FALSE(e.LookUpText(10025).empty());
  // These three sentences equal the built-in ones that LoadFailures expects, so a message reads
  // the same with or without the file.
  EXPECT_EQ(e.LookUpText(15011), "Invalid argument");
  EXPECT_EQ(e.LookUpText(15017), "Could not open file");
  EXPECT_EQ(e.LookUpText(15021), "No strings found");
}

// The message of an error whose whole text is given is that text and where it happened;
// the number's own text is not put before it, and a later error of the usual kind composes
// as ever.
TEST(ErrorText, AGivenTextIsTheWholeMessage) {
  qv::ErrorBase e;
  e.AddText(15020, "Some other kind's sentence.");
  e.SetErrorText(15020, "This is not a Quorvane animation file.\n\nFailure caused by line:\nX=1",
                 "/p/a.qva");
  EXPECT_EQ(e.GetText(),
            "This is not a Quorvane animation file.\n\nFailure caused by line:\nX=1\n\n/p/a.qva");
  // The copy has no table, and e does hold a text for 15020; equal messages show that a given text
  // is copied as such and outranks both tables.
  qv::ErrorBase copy;
  copy.CopyError(e);
  EXPECT_EQ(copy.BuildMessage(&e), e.GetText());
  // A plain SetError with the same number discards the given text, and the registered one is used
  // again.
  e.SetError(15020, "subject", "where");
  EXPECT_EQ(e.GetText(), "Some other kind's sentence.\n\nsubject\n\nwhere");
}

// Each operation a planner starts (a menu command, a document opened) begins with an
// empty error list: an error left by the last one is not shown with the next.
TEST(ErrorListTest, AnOperationStartsWithAnEmptyList) {
  GetErrorList().SetError(15019, "left from the last operation", "somewhere");
  // The call is handed no list, so it has to reach the shared one itself.
  plat::BeginOperation();
  EXPECT_EQ(GetErrorList().GetError(), 0);
  EXPECT_EQ(GetErrorList().GetText(), "There is no error number set.");
}

}  // namespace
