/*
 * Runs CQVData's shared opening and saving rules through two document classes, CQVLayout for
 * reading real layout files and a small CUserDoc for behaviour of the base alone. Each test writes
 * its input into a temporary folder, opens or saves it, and then checks the return value, the
 * document's state and the exact messages shown. Answers to questions are queued before the call
 * that asks them, because the scripted message box and file dialog reply during that call.
 * Messages pile up in one list until Clear(), so the expected indexes and counts depend on where
 * it was last emptied.
 */
#include "datadocs/qvdata.h"

#include "datadocs/layout/qvlayout.h"
#include "foundation/errors/errorlist.h"
#include "foundation/files/datastream.h"
#include "foundation/globalvars.h"
#include "platform/filechoice.h"
#include "platform/paths.h"
#include "tests/datadocs/docfixture.h"
#include "tests/datadocs/streamio.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using ddtest::Key;

namespace {

std::string Header() { return ddtest::HeaderBlock(); }

// Builds the smallest layout file these tests need. An empty format leaves the Format key out,
// which the reader takes as format 3. The extra text lands inside [GENERAL] straight after
// Project, so it must bring its own line ends.
std::string LayoutFile(const std::string& format, const std::string& project,
                       const std::string& extra = {}) {
  // Ten characters of tag and fifteen spaces put Release at column 25, the same column as in the
  // first lines written out by hand further down.
  std::string first = "[QVLAYOUT]" + std::string(15, ' ') + "Release=5.0";
  if (!format.empty()) first += " Format=" + format;
  // The rfind call with position 0 is a prefix test, so "3" or "3.1" counts as format 3. Such
  // files, and those with no format, get no closing tags; "4.2" gets both.
  return first + "\r\n" + Header() + "[GENERAL]\r\nProject=" + project + "\r\n" + extra +
         (format.rfind("3", 0) == 0 || format.empty() ? "" : "[ENDGENERAL]\r\n[ENDQVLAYOUT]\r\n");
}

// A document with user strings and format-4 reading only, for the base's own behaviour.
class CUserDoc : public CQVData {
public:
  // The 4 and 0 match the format written by TextOutputRel5 below, so a saved file is read back
  // through TextInputRel4.
  explicit CUserDoc(CQVProject* p) : CQVData("user", "[USERDOC]", 4, 0, p) {}
  // Called for output format 5, though the first line it writes says format 4. Only this writer is
  // overridden, so other output formats fall through to the base, which the saving tests rely on.
  bool TextOutputRel5(CDataStream& s) override {
    s.OutputFirstLine("[USERDOC]", 4, 0);
    m_header.Output(s);
    s.OutputKey("Project", m_strProjectName);
    return TextOutputUserData(s);
  }
  // Reads in the order the writer wrote: header, project, user strings. The && chain stops at the
  // first part that fails, so later parts are not read from the wrong line.
  bool TextInputRel4(CDataStream& s) override {
    return m_header.Input(s) && s.InputString("Project", m_strProjectName) &&
           TextInputUserData(s);
  }
};

}  // namespace

TEST(QVData, FormatDispatchAndLaterFormat) {
  qvtest::TempDir dir;
  auto project = ddtest::MakeProject(dir / "Site.QVP", "SITE");
  // With the search off, the owning project cannot raise a question, so any message seen here
  // comes from the format check.
  ddtest::ScopedProjectCheck check(true, false, false);
  plat::ScopedScriptedMessages msgs;
  {
    CQVLayout l(project.get());
    // One minor step above 4.2, which the loop below accepts, so this pins the boundary between
    // readable and too new.
    std::string path = dir.Write("later.QVL", LayoutFile("4.3", "SITE"));
    EXPECT_FALSE(l.OnOpenDocument(path));
    ASSERT_EQ(msgs->Texts().size(), 1u);
    EXPECT_EQ(msgs->Texts()[0], path +
                                    "\n\nhas a file format from a later release of Quorvane\n"
                                    "and cannot be used by this release.");
    EXPECT_EQ(msgs->Messages()[0].icon, plat::Icon::Exclamation);
    // A refused file must leave no half-read layout behind.
    EXPECT_TRUE(l.IsEmpty());
  }
  for (const char* f : {"4.2", "4.0"}) {
    CQVLayout l(project.get());
    msgs->Clear();
    EXPECT_TRUE(l.OnOpenDocument(dir.Write("ok.QVL", LayoutFile(f, "SITE")))) << f;
    EXPECT_EQ(l.GetFormatRead(), 4);
    EXPECT_FALSE(l.IsEmpty());
    EXPECT_TRUE(msgs->Texts().empty());
  }
  {
    CQVLayout l(project.get());
    // No Format key at all: the file still opens and reports format 3.
    EXPECT_TRUE(l.OnOpenDocument(dir.Write("old.QVL", LayoutFile("", "SITE"))));
    EXPECT_EQ(l.GetFormatRead(), 3);
  }
}

TEST(QVData, CorruptFilesQuoteTheFailingLine) {
  qvtest::TempDir dir;
  auto project = ddtest::MakeProject(dir / "Site.QVP", "SITE");
  plat::ScopedScriptedMessages msgs;
  CQVLayout l(project.get());
  // A well-formed first line, but of another document type, so the failing line quoted is the
  // first one.
  std::string other = dir.Write("other.QVL", "[PROJECT]                Release=5.0 Format=5.0\r\n");
  EXPECT_FALSE(l.OnOpenDocument(other));
  ASSERT_EQ(msgs->Texts().size(), 1u);
  EXPECT_EQ(msgs->Texts()[0], other +
                                  "\n\nis not a layout file or it has been corrupted.\n\n"
                                  "Failure has been caused by line:\n"
                                  "[PROJECT]                Release=5.0 Format=5.0");
  msgs->Clear();
  // The tag and header are good here; the misspelt key is what stops the reader, and the message
  // must quote that line and not the first.
  std::string broken = dir.Write("broken.QVL", "[QVLAYOUT]               Release=5.0 Format=4.2\r\n" +
                                                   Header() + "[GENERAL]\r\nProjekt=SITE\r\n");
  EXPECT_FALSE(l.OnOpenDocument(broken));
  ASSERT_EQ(msgs->Texts().size(), 1u);
  EXPECT_NE(msgs->Texts()[0].find("Failure has been caused by line:\nProjekt=SITE"),
            std::string::npos);
  msgs->Clear();
  EXPECT_FALSE(l.OnOpenDocument(dir / "missing.QVL"));
  ASSERT_EQ(msgs->Texts().size(), 1u);
  EXPECT_EQ(msgs->Texts()[0],
            GetErrorNumberText(10022, dir / "missing.QVL", "CQVData::OnOpenDocument()"));
}

// Each way a file can fail to be a layout is said with the file's name and the reason.
TEST(QVData, DamagedFilesSayWhyTheyCannotBeRead) {
  qvtest::TempDir dir;
  auto project = ddtest::MakeProject(dir / "Site.QVP", "SITE");
  plat::ScopedScriptedMessages msgs;
  const std::string good = LayoutFile("4.2", "SITE");
  // The added 2 keeps the line end, so the junk lines appended below start on a line of their own.
  const std::string firstLine = good.substr(0, good.find("\r\n") + 2);
  // 155 characters in all, which is past the 100 that the message quotes before the dots.
  const std::string longLine = "Junk=" + std::string(150, 'y');
  // Each pair holds the file's bytes and the reason expected in the message. The second case keeps
  // the first line and header but stops before [GENERAL], so it is cut short and not malformed.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", "The file is empty."},
      {good.substr(0, good.find("[GENERAL]")), "The file ends before its data is complete."},
      // A long line is quoted cut short; a binary one is not quoted.
      {firstLine + longLine + "\r\n",
       "Failure has been caused by line:\n" + longLine.substr(0, 100) + "..."},
      {firstLine + "Junk=\x01\x02\x03\r\n", "It is not text: it holds control characters."},
      {std::string(3000, 'x'), "It is not text: a line is longer than any such file holds."},
  };
  for (size_t k = 0; k < cases.size(); ++k) {
    const auto& [bytes, reason] = cases[k];
    SCOPED_TRACE(reason);
    CQVLayout l(project.get());
    msgs->Clear();
    const std::string path = dir.Write("bad" + std::to_string(k) + ".QVL", bytes);
    EXPECT_FALSE(l.OnOpenDocument(path));
    ASSERT_EQ(msgs->Texts().size(), 1u);
    const std::string text = msgs->Texts()[0];
    // Finding the text at position 0 proves the message begins with the path and the common
    // sentence; the reason is then looked for anywhere in it.
    EXPECT_EQ(text.rfind(path + "\n\nis not a layout file or it has been corrupted.\n\n", 0), 0u)
        << text;
    EXPECT_NE(text.find(reason), std::string::npos) << text;
    EXPECT_TRUE(l.IsEmpty());
  }
}

TEST(QVData, OwningProjectCheck) {
  qvtest::TempDir dir;
  auto project = ddtest::MakeProject(dir / "Site.QVP", "SITE");
  // Kept so that a file can record this same path under an outdated project name.
  const std::string openPath = project->GetProjectPathName();
  plat::ScopedScriptedMessages msgs;
  {
    ddtest::ScopedProjectCheck check(true, true, false);
    CQVLayout l(project.get());
    // The name is given in lower case to show that case alone does not make a file foreign.
    EXPECT_TRUE(l.OnOpenDocument(dir.Write("a.QVL", LayoutFile("4.2", "site"))));
    EXPECT_EQ(l.GetProjectName(), "SITE");  // upper-cased and equal
    EXPECT_TRUE(msgs->Texts().empty());
    // A file that records the open project's path under another name takes its name.
    EXPECT_TRUE(l.OnOpenDocument(
        dir.Write("b.QVL", LayoutFile("4.2", "OLDNAME", "ProjectFile=" + openPath + "\r\n"))));
    EXPECT_EQ(l.GetProjectName(), "SITE");
    EXPECT_TRUE(msgs->Texts().empty());
  }
  {
    // A blank name: silent unless the blank check is on; No refuses.
    ddtest::ScopedProjectCheck off(true, true, false);
    CQVLayout l(project.get());
    EXPECT_TRUE(l.OnOpenDocument(dir.Write("c.QVL", LayoutFile("4.2", ""))));
    EXPECT_TRUE(msgs->Texts().empty());
    ddtest::ScopedProjectCheck on(true, true, true);
    CQVLayout l2(project.get());
    // Must be queued before the open, which asks the question while it runs. The file is the one
    // written a few lines up, so only the blank check differs between the two opens.
    msgs->QueueAnswer(plat::IdNo);
    std::string c = dir / "c.QVL";
    EXPECT_FALSE(l2.OnOpenDocument(c));
    // Refusing gives two messages: the question itself, then the notice that reading was
    // abandoned.
    ASSERT_EQ(msgs->Texts().size(), 2u);
    EXPECT_EQ(msgs->Texts()[0], c +
                                    "\nhas a blank project name which should not normally happen.\n\n"
                                    "Do you wish to continue regardless?");
    EXPECT_EQ(msgs->Messages()[0].buttons, plat::Buttons::YesNo);
    EXPECT_EQ(msgs->Texts()[1], "Aborting the reading of file:\n\n" + c);
    EXPECT_EQ(l2.GetLayoutCount(), 0);
    // The next blocks expect an empty list, so the two messages above have to go first.
    msgs->Clear();
  }
  {
    // Another project's file that cannot be found, search off: accepted as it is.
    ddtest::ScopedProjectCheck check(true, false, false);
    CQVLayout l(project.get());
    EXPECT_TRUE(l.OnOpenDocument(dir.Write("d.QVL", LayoutFile("4.2", "ELSEWHERE"))));
    // The document keeps the foreign name from the file, while its project path is that of the
    // open project.
    EXPECT_EQ(l.GetProjectName(), "ELSEWHERE");
    EXPECT_EQ(l.GetProjectPathName(), openPath);
    EXPECT_TRUE(msgs->Texts().empty());
  }
  {
    // The one folder that is never checked.
    ddtest::ScopedProjectCheck check(true, true, false, dir.Path());
    CQVLayout l(project.get());
    // This file still names ELSEWHERE and the search is now on, so silence here comes from the
    // exempt folder passed as the last argument.
    EXPECT_TRUE(l.OnOpenDocument(dir / "d.QVL"));
    EXPECT_TRUE(msgs->Texts().empty());
  }
}

TEST(QVData, MissingOwningProjectAsksAndSearches) {
  qvtest::TempDir dir;
  plat::CreateFolders(dir / "Site");
  plat::CreateFolders(dir / "Other");
  auto project = ddtest::MakeProject(dir / "Site/Site.QVP", "SITE");
  // The returned project is dropped, since only the file it leaves on disk matters to the search.
  ddtest::MakeProject(dir / "Other/Other.QVP", "OTHER");
  ddtest::ScopedProjectCheck check(true, true, false);
  plat::ScopedScriptedMessages msgs;
  plat::ScopedScriptedFileChoice choice;
  // The layout sits in Site while its project lies in Other, so the owner is not beside it and the
  // question has to be asked.
  const std::string layout = dir.Write("Site/e.QVL", LayoutFile("4.2", "OTHER"));
  const std::string question =
      layout +
      "\nis from a different project and the associated project file was not found.\n\n"
      "This can be ignored or you can search for the associated project file.\n\n"
      "Click Yes to search for and specify the associated project file.\n"
      "Click No to continue regardless.\n"
      "Click Cancel to abort opening the file.";
  {
    CQVLayout l(project.get());
    msgs->QueueAnswer(plat::IdCancel);
    EXPECT_FALSE(l.OnOpenDocument(layout));
    ASSERT_EQ(msgs->Texts().size(), 2u);
    EXPECT_EQ(msgs->Texts()[0], question);
    EXPECT_EQ(msgs->Messages()[0].buttons, plat::Buttons::YesNoCancel);
    EXPECT_EQ(msgs->Texts()[1], "Aborting the reading of file:\n\n" + layout);
    // Cancel at the question ends the open before the file dialog is reached.
    EXPECT_TRUE(choice->Requests().empty());
  }
  {
    msgs->Clear();
    CQVLayout l(project.get());
    msgs->QueueAnswer(plat::IdYes);
    // Two answers are needed on this path: Yes to the question, then the project file picked in
    // the dialog.
    choice->QueueAnswer(dir / "Other/Other.QVP");
    EXPECT_TRUE(l.OnOpenDocument(layout));
    ASSERT_EQ(choice->Requests().size(), 1u);
    EXPECT_EQ(choice->Requests()[0].filter, "Project data (*.QVP)|*.QVP||");
    EXPECT_EQ(choice->Requests()[0].defaultExtension, "QVP");
    EXPECT_EQ(l.GetProjectPathName(), dir / "Other/Other.QVP");
    EXPECT_EQ(l.GetProjectName(), "OTHER");
    // After the choice the current folder must be the open project's, not that of the picked file.
    EXPECT_EQ(plat::CurrentFolder(), project->GetFolder());
  }
  {
    msgs->Clear();
    CQVLayout l(project.get());
    // No file choice is queued, which stands for a cancelled dialog. Agreeing to search and then
    // picking nothing refuses the file; it does not fall back to continuing regardless.
    msgs->QueueAnswer(plat::IdYes);  // then the dialog is cancelled
    EXPECT_FALSE(l.OnOpenDocument(layout));
  }
  {
    // A project of that name beside the file is found without a question.
    msgs->Clear();
    CQVLayout l(project.get());
    std::string near = dir.Write("Other/f.QVL", LayoutFile("4.2", "OTHER"));
    EXPECT_TRUE(l.OnOpenDocument(near));
    EXPECT_TRUE(msgs->Texts().empty());
    EXPECT_EQ(l.GetProjectPathName(), dir / "Other/Other.QVP");
  }
}

TEST(QVData, UserStrings) {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages msgs;
  CUserDoc doc(nullptr);
  ASSERT_TRUE(doc.OnSaveDocument(dir / "none.usr"));
  EXPECT_EQ(qvtest::ReadAll(dir / "none.usr").find("[USERDATA]"), std::string::npos);
  // The empty last string checks that blank entries are counted and written, giving NoOfStrings 3
  // and not 2.
  doc.m_userStrings = {"one", "two words", ""};
  ASSERT_TRUE(doc.OnSaveDocument(dir / "three.usr"));
  std::string bytes = qvtest::ReadAll(dir / "three.usr");
  EXPECT_NE(bytes.find("[USERDATA]\r\n" + Key("NoOfStrings", "3") + "\r\n" +
                       Key("String", "one") + "\r\n" + Key("String", "two words") + "\r\n" +
                       Key("String", "") + "\r\n[ENDUSERDATA]\r\n"),
            std::string::npos);
  CUserDoc back(nullptr);
  ASSERT_TRUE(back.OnOpenDocument(dir / "three.usr"));
  EXPECT_EQ(back.m_userStrings, doc.m_userStrings);
  // The same object is opened again on purpose: the three strings from the first file must be
  // cleared when the new file has no [USERDATA] section.
  ASSERT_TRUE(back.OnOpenDocument(dir / "none.usr"));
  EXPECT_TRUE(back.m_userStrings.empty());
  EXPECT_TRUE(msgs->Texts().empty());
  // A writer the document lacks: the base's message and a failed save.
  back.m_nOutputFormat = 3;
  EXPECT_FALSE(back.OnSaveDocument(dir / "r3.usr"));
  EXPECT_EQ(msgs->Texts().at(0), "TextOutputRel3() has not been implemented in derived class");
  // The failed save must not leave an empty or partial file under the requested name.
  EXPECT_FALSE(plat::PathExists(dir / "r3.usr"));
  // No writer exists for 7, so the base reports the number itself. Its message is at index 1
  // because the list has not been cleared since the format 3 attempt.
  back.m_nOutputFormat = 7;
  EXPECT_FALSE(back.OnSaveDocument(dir / "r7.usr"));
  EXPECT_EQ(msgs->Texts().at(1), "Output release number not set - please contact Kelmor");
}

TEST(QVData, SavingKeepsTheOldFileWhenItCannotBeReplaced) {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages msgs;
  CUserDoc doc(nullptr);
  ASSERT_TRUE(doc.OnSaveDocument(dir / "doc.usr"));
  const std::string before = qvtest::ReadAll(dir / "doc.usr");
  // Makes the target read-only on disk; without this taking effect the refusal below would prove
  // nothing, hence the assertion.
  ASSERT_EQ(chmod((dir / "doc.usr").c_str(), 0444), 0);
  doc.m_userStrings = {"new"};
  EXPECT_FALSE(doc.OnSaveDocument(dir / "doc.usr"));
  ASSERT_EQ(msgs->Texts().size(), 1u);
  EXPECT_EQ(msgs->Texts()[0],
            GetErrorNumberText(10022, dir / "doc.usr", "CQVData::OnSaveDocument()"));
  EXPECT_EQ(qvtest::ReadAll(dir / "doc.usr"), before);
  // Write permission has to return before the next part, where only the header flag should stand
  // in the way of saving.
  chmod((dir / "doc.usr").c_str(), 0644);

  // A header flagged read-only asks first; No leaves the file untouched.
  msgs->Clear();
  // Zero marks the document read-only in its own header, separate from the file's permissions.
  doc.m_header.Access = 0;
  msgs->QueueAnswer(plat::IdNo);
  EXPECT_FALSE(doc.OnSaveDocument(dir / "doc.usr"));
  EXPECT_EQ(msgs->Messages().at(0).buttons, plat::Buttons::YesNo);
  EXPECT_EQ(qvtest::ReadAll(dir / "doc.usr"), before);
  msgs->QueueAnswer(plat::IdYes);
  EXPECT_TRUE(doc.OnSaveDocument(dir / "doc.usr"));
  // The string "new" was set before the first refused save, so the bytes change only once a save
  // goes through.
  EXPECT_NE(qvtest::ReadAll(dir / "doc.usr"), before);

  // A writer that gives up leaves the old file as it was.
  msgs->Clear();
  const std::string saved = qvtest::ReadAll(dir / "doc.usr");
  doc.m_nOutputFormat = 4;
  // The writer for format 4 is missing, so the save fails midway. The first message expected is
  // the writer's, so no read-only question comes ahead of it.
  EXPECT_FALSE(doc.OnSaveDocument(dir / "doc.usr", true));
  EXPECT_EQ(msgs->Texts().at(0), "TextOutputRel4() has not been implemented in derived class");
  EXPECT_EQ(qvtest::ReadAll(dir / "doc.usr"), saved);
  EXPECT_EQ(doc.GetPathName(), dir / "doc.usr");
  // Back to the format that has a writer, so the last failure can only come from the empty name.
  doc.m_nOutputFormat = 5;

  msgs->Clear();
  EXPECT_FALSE(doc.OnSaveDocument(""));
  EXPECT_EQ(msgs->Texts().at(0), "No file name has been specified");
}
