// The module programs' new-file dialog: its texts per mode, the numbered names, and the
// names it refuses or asks about before a file is replaced.
#include "foundation/ui/qvnewdialog.h"

#include "platform/messagebox.h"
#include "tests/support/qtapp.h"
#include "tests/support/tempdir.h"

#include <QDialog>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

using qvdlg::CQVNewDialog;

// The first dialog passes true, false as its last arguments and gets the "New" texts; the second
// passes false, true and gets the "Save As" ones, without the controls for initialising and
// generating.
TEST(ModuleNewDialog, TextsOfEachMode) {
  CQVNewDialog make("ABC", "Radar", "qvd", "[RADARDATA]", 'D', true, false);
  // OnInitDialog is called directly, so the texts can be read without a modal loop.
  make.OnInitDialog();
  EXPECT_EQ(make.GetWindow()->windowTitle().toStdString(), "New Radar File");
  EXPECT_EQ(make.GetDlgItemText(CQVNewDialog::idExplanation),
            "Enter a new Radar file name (without a qualifier) along with a title.  Alternatively use "
            "the generate button to obtain the next name.  The qualifier ''qvd'' will be appended.");
  EXPECT_EQ(make.GetDlgItemText(CQVNewDialog::idNameLabel), "Radar file name :");
  // isHidden() reports the state of the control itself; isVisible() would also depend on the
  // window being on screen.
  EXPECT_FALSE(make.GetDlgItem(CQVNewDialog::idInitialise)->isHidden());
  EXPECT_TRUE(make.GetDlgItem(CQVNewDialog::idProjectLabel)->isHidden());
  CQVNewDialog save("ABC", "Radar", "qvd", "[RADARDATA]", '*', false, true);
  save.m_strProjectName = "Hill";
  save.OnInitDialog();
  EXPECT_EQ(save.GetWindow()->windowTitle().toStdString(), "Save Radar File As");
  EXPECT_TRUE(save.GetDlgItem(CQVNewDialog::idInitialise)->isHidden());
  EXPECT_TRUE(save.GetDlgItem(CQVNewDialog::idGenerate)->isHidden());
  EXPECT_FALSE(save.GetDlgItem(CQVNewDialog::idProjectLabel)->isHidden());
}

TEST(ModuleNewDialog, GeneratesTheNextNumberedName) {
  qvtest::TempDir dir;
  // The next name is the highest number in use plus one, not the first gap: 001 and 012 give 013.
  // Numbers are padded to three digits but may grow, so 999 gives 1000. A name with no number
  // after the stem, such as DABCx, does not count, and the prefix '*' adds no letter in front of
  // ABC.
  struct Case {
    std::vector<std::string> files;
    char prefix;
    const char* expected;
  } const cases[] = {
      {{"DABC001.qvd", "DABC012.qvd"}, 'D', "DABC013"},
      {{"DABC999.qvd"}, 'D', "DABC1000"},
      {{"DABCx.qvd"}, 'D', "DABC001"},
      {{}, '*', "ABC001"},
  };
  for (const Case& c : cases) {
    // A folder for each case, so that the files of one do not raise the number in the next.
    qvtest::TempDir folder;
    for (const auto& f : c.files) folder.Write(f, "[RADARDATA]\r\n");
    CQVNewDialog dlg("ABC", "Radar", "qvd", "[RADARDATA]", c.prefix, true, false);
    // The location has to be set before OnGenerate, as the numbers come from the files in that
    // folder.
    dlg.m_strLocation = folder.Path();
    dlg.OnInitDialog();
    dlg.OnGenerate();
    EXPECT_EQ(dlg.GetDlgItemText(CQVNewDialog::idFileName), c.expected);
  }
}

TEST(ModuleNewDialog, RefusesFoldersAndAsksBeforeReplacing) {
  plat::ScopedScriptedMessages msgs;
  qvtest::TempDir dir;
  const std::string existing = dir.Write("R001.qvd", "keep");
  // The message field has three meanings: a text is the one message expected, an empty string
  // means no message at all, and null means the question about replacing, which is built below
  // because it holds the temporary path. "r001" gets that question with the path of R001.qvd, so
  // names are matched without regard to case.
  struct Case {
    const char* name;
    plat::Answer answer;
    bool closes;
    const char* message;
  } const cases[] = {
      {"", plat::IdOk, false, "Please specify a file name or generate the next"},
      {"a/b", plat::IdOk, false, "The file name must not contain a folder or a drive.\n\na/b"},
      {"a\\b", plat::IdOk, false, "The file name must not contain a folder or a drive.\n\na\\b"},
      {"C:run", plat::IdOk, false, "The file name must not contain a folder or a drive.\n\nC:run"},
      {"R001", plat::IdNo, false, nullptr},
      {"r001", plat::IdYes, true, nullptr},
      {"R002", plat::IdOk, true, ""},
  };
  for (const Case& c : cases) {
    CQVNewDialog dlg("ABC", "Radar", "qvd", "[RADARDATA]", 'R', true, false);
    dlg.m_strLocation = dir.Path();
    dlg.OnInitDialog();
    dlg.SetDlgItemText(CQVNewDialog::idFileName, c.name);
    // One message script serves all the cases, so the texts of the previous one are dropped first.
    msgs->Clear();
    msgs->QueueAnswer(c.answer);
    dlg.OnOK();
    // No modal loop runs here; the result code left by OnOK tells whether it accepted the name.
    EXPECT_EQ(dlg.GetWindow()->result() == plat::IdOk, c.closes) << c.name;
    if (c.message && *c.message) {
      EXPECT_EQ(msgs->Texts(), (std::vector<std::string>{c.message}));
    } else if (c.message) {
      EXPECT_TRUE(msgs->Texts().empty()) << c.name;
    } else {
      EXPECT_EQ(msgs->Texts(), (std::vector<std::string>{"The file\n\n" + existing +
                                                         "\n\nalready exists. Do you want to replace it?"}));
    }
    // After a refusal the focus is back in the name field, ready for another try.
    if (!c.closes)
      EXPECT_EQ(dlg.GetWindow()->focusWidget(), dlg.GetDlgItem(CQVNewDialog::idFileName)) << c.name;
  }
  // Agreeing to replace only closes the dialog; the file itself is left as it was.
  EXPECT_EQ(qvtest::ReadAll(existing), "keep");
}

}  // namespace

namespace {

TEST(ModuleNewDialog, InitialisingFromPhotomontageFilesNeedsAtLeastOne) {
  plat::ScopedScriptedMessages msgs;
  qvtest::TempDir folder;
  std::vector<std::string> files;
  CQVNewDialog dlg("SMP", "viewpoints", "VPT", "[QVWIREDATA]", 'V', true, false);
  dlg.m_strLocation = folder.Path();
  // The dialog is given a pointer to the vector, which therefore has to outlive its use and can
  // still be filled later.
  dlg.SetInitialiseFromFiles(&files);
  dlg.OnInitDialog();
  EXPECT_EQ(dlg.GetDlgItemText(CQVNewDialog::idInitialise), "Initialise from Photomontage files");
  EXPECT_EQ(dlg.GetDlgItemText(CQVNewDialog::idInitialiseFrom), "Photomontage files");
  dlg.SetDlgItemText(CQVNewDialog::idFileName, "VSMP002");
  // The file name is valid and free, so the empty vector is the only reason for refusing.
  EXPECT_FALSE(dlg.UpdateData(true));
  ASSERT_FALSE(msgs->Texts().empty());
  EXPECT_EQ(msgs->Texts().back(), "You must initialise from the photomontage files");
  // Filled after OnInitDialog: the second UpdateData sees the new entry, so the vector is looked
  // at on each call.
  files = {folder / "VSMP001.QVV"};
  msgs->Clear();
  EXPECT_TRUE(dlg.UpdateData(true));
  EXPECT_TRUE(msgs->Texts().empty());
  EXPECT_TRUE(dlg.m_strInitialiseFrom.empty());
}

}  // namespace
