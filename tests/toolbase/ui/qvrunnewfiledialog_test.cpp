// The tool programs' new-file dialog in each program's own words: the captions of both
// modes, the name label, the explanation and the index dialog of the run to start from.
#include "toolbase/ui/qvrunnewfiledialog.h"

#include "platform/filechoice.h"
#include "platform/messagebox.h"
#include "tests/support/qtapp.h"
#include "tests/support/tempdir.h"

#include <QDialog>
#include <QWidget>
#include <gtest/gtest.h>

#include <string>

namespace {

// Checks the words that each tool program puts into the shared new-file dialog, in its new mode
// and in its save-as mode. Each table row pairs the word set handed to the dialog with the literal
// texts expected back, so a change of wording has to be made in both places. The m_RunModal hook
// takes the place of the modal loop: it reads the texts, presses the initialise button where there
// is one and cancels, while a scripted file choice records what that button asked for.
struct WordsCase {
  const CQvRunFileWords* words;
  const char* program;
  const char* caption;
  const char* nameLabel;
  const char* qualifier;
  const char* kindWords;
  const char* filter;
  const char* initialiseCaption;
};

// GoogleTest finds this overload by argument-dependent lookup; without it a failing case would be
// reported as the raw bytes of the struct.
void PrintTo(const WordsCase& c, std::ostream* os) { *os << c.program; }

const WordsCase kCases[] = {
    {&kFlickerRunFiles, "Flicker", "New Shadow Flicker File", "Shadow flicker file name :", "QVK",
     "shadow flicker", "Shadow Flicker data (*.QVK)|*.QVK|All (*.*)|*.*||",
     "Select Shadow Flicker File for Initialisation"},
    {&kPlaceRunFiles, "Optimisation", "New Optimisation File", "Optimisation file name :", "QVO",
     "optimisation", "Optimisation data (*.QVO)|*.QVO|All (*.*)|*.*||",
     "Select Optimisation File for Initialisation"},
    {&kWindAnalysisRunFiles, "WindAnalysis", "New Wind Analysis File", "Wind analysis file name :",
     "QVW", "wind analysis", "Wind analysis data (*.QVW)|*.QVW|All (*.*)|*.*||",
     "Select Wind Analysis File for Initialisation"},
    {&kWindFlowRunFiles, "WindFlow", "New Wind Flow File", "Wind Flow file name :", "QVF",
     "wind flow", "Wind flow data (*.qvf)|*.qvf|All (*.*)|*.*||",
     "Select Wind Flow File for Initialisation"},
    {&kYieldRunFiles, "Yield", "New Energy Yield File", "Energy yield file name :", "QVY",
     "energy yield", "Yield data (*.QVY)|*.QVY|All (*.*)|*.*||",
     "Select Energy Yield File for Initialisation"},
};

class RunNewFileWords : public ::testing::TestWithParam<WordsCase> {};

TEST_P(RunNewFileWords, EachModeSpeaksOfTheProgramsRuns) {
  const WordsCase& c = GetParam();
  qvtest::TempDir folder;
  plat::ScopedScriptedFileChoice files;
  CQvRunNewFileDialog dialog(*c.words);
  std::vector<std::string> captions;
  std::string label, explanation;
  // Run calls this hook once per mode. The captions pile up, but label and explanation are
  // overwritten, so the checks further down see those of the save-as run.
  dialog.m_RunModal = [&](qvdlg::CQVNewDialog& d) {
    d.OnInitDialog();
    captions.push_back(d.GetWindow()->windowTitle().toStdString());
    label = d.GetDlgItemText(qvdlg::CQVNewDialog::idNameLabel);
    explanation = d.GetDlgItemText(qvdlg::CQVNewDialog::idExplanation);
    // isHidden tells whether the button itself was hidden. isVisible would not do here, because it
    // is false for every child of a dialog that is not on screen.
    if (!d.GetDlgItem(qvdlg::CQVNewDialog::idInitialise)->isHidden()) d.OnInitialiseFrom();
    // Cancelling makes Run return false, so no file name has to be entered.
    return int(plat::IdCancel);
  };
  CQvRunNewFileRequest request;
  request.prefix = "SMP";
  request.folder = folder.Path();
  CQvRunNewFileAnswer answer;
  EXPECT_FALSE(dialog.Run(request, &answer));
  request.saveAs = true;
  EXPECT_FALSE(dialog.Run(request, &answer));

  EXPECT_EQ(captions, (std::vector<std::string>{c.caption, "Save Run File As"}));
  EXPECT_EQ(label, c.nameLabel);
  EXPECT_EQ(explanation, std::string("Enter a new ") + c.kindWords +
                             " file name (without a qualifier) along with a title.  "
                             "Alternatively use the generate button to obtain the next name.  "
                             "The qualifier \"" + c.qualifier + "\" will be appended.");
  // Only the new run offers a run to start from.
  ASSERT_EQ(files->Requests().size(), 1u);
  EXPECT_EQ(files->Requests()[0].filter, c.filter);
  EXPECT_EQ(files->Requests()[0].title, c.initialiseCaption);
  EXPECT_EQ(CQvRunNewFileDialog::Texts(*c.words).initialiseTitle,
            std::string("Index of ") + c.kindWords + " data files");
}

// The program name becomes the last part of the test name, so it may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Programs, RunNewFileWords, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.program); });

}  // namespace
