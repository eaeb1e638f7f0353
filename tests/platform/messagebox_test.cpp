/*
 * Checks how message boxes and file choices are answered and recorded when a scripted service
 * stands in for the user. A test creates the scoped service, queues answers, calls the plat
 * functions and then reads back the recorded messages or requests. Queued answers are used first;
 * with none left, a message box gives its default answer and a file choice gives nothing. The last
 * test uses message boxes too, since a changed save name can raise a question.
 */
#include "platform/filechoice.h"
#include "platform/messagebox.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

namespace {

TEST(MessageBoxTest, ScriptedServiceRecordsTextsAndAnswersInOrder) {
  plat::ScopedScriptedMessages box;
  box->QueueAnswer(plat::IdNo);
  EXPECT_EQ(plat::MessageBox("Overwrite?", "", plat::Buttons::YesNo, plat::Icon::Exclamation),
            plat::IdNo);
  // The queue is empty: the first button answers.
  EXPECT_EQ(plat::MessageBox("Again?", "Cap", plat::Buttons::YesNoCancel), plat::IdYes);
  // This has to stop the test on failure, because the lines below index both entries.
  ASSERT_EQ(box->Messages().size(), 2u);
  EXPECT_EQ(box->Messages()[0].text, "Overwrite?");
  // The empty caption was replaced by the application's name before it was recorded; "Cap" stays
  // as given.
  EXPECT_EQ(box->Messages()[0].caption, plat::GetAppName());
  EXPECT_EQ(box->Messages()[0].icon, plat::Icon::Exclamation);
  EXPECT_EQ(box->Messages()[1].caption, "Cap");
}

TEST(MessageBoxTest, DefaultAnswerIsTheFirstButton) {
  struct Case { plat::Buttons b; plat::Answer a; };
  const Case cases[] = {{plat::Buttons::Ok, plat::IdOk},
                        {plat::Buttons::OkCancel, plat::IdOk},
                        {plat::Buttons::AbortRetryIgnore, plat::IdAbort},
                        {plat::Buttons::YesNoCancel, plat::IdYes},
                        {plat::Buttons::YesNo, plat::IdYes},
                        {plat::Buttons::RetryCancel, plat::IdRetry}};
  for (const auto& c : cases) EXPECT_EQ(plat::DefaultAnswer(c.b), c.a);
}

TEST(MessageBoxTest, YesNoDefaultNoAnswersNoUnasked) {
  EXPECT_EQ(plat::DefaultAnswer(plat::Buttons::YesNoDefaultNo), plat::IdNo);
  plat::ScopedScriptedMessages box;
  // With nothing queued the default, No, comes back; the Yes queued next shows that a scripted
  // answer overrides it.
  EXPECT_EQ(plat::MessageBox("Replace?", {}, plat::Buttons::YesNoDefaultNo), plat::IdNo);
  box->QueueAnswer(plat::IdYes);
  EXPECT_EQ(plat::MessageBox("Replace?", {}, plat::Buttons::YesNoDefaultNo), plat::IdYes);
}

TEST(FileChoiceTest, ScriptedServiceAnswersThenCancels) {
  plat::ScopedScriptedFileChoice choice;
  choice->QueueAnswer(std::string("/tmp/a.QVP"));
  plat::FileChoiceRequest req;
  req.title = "Find project";
  EXPECT_EQ(plat::ChooseFile(req).value_or(""), "/tmp/a.QVP");
  EXPECT_FALSE(plat::ChooseFile(req).has_value());
  // The cancelled choice is recorded as well, hence two requests for one queued answer.
  ASSERT_EQ(choice->Requests().size(), 2u);
  EXPECT_EQ(choice->Requests()[0].title, "Find project");
}

// A name changed after the dialog: asked about only when it names an existing file the
// dialog did not confirm; the existing file of any letter case is the one written.
TEST(FileChoiceTest, AChangedSaveNameAsksBeforeAnotherFileIsReplaced) {
  qvtest::TempDir dir;
  dir.Write("old.ASC", "x");
  dir.Write("lower.xyz", "x");
  struct Case {
    const char* confirmed;
    const char* changed;
    plat::Answer answer;  // to the question, when one is asked
    bool asked;
    const char* written;  // empty: nothing
  } cases[] = {
      {"new.xyz", "new.ASC", plat::IdYes, false, "new.ASC"},   // no such file
      {"old.xyz", "old.ASC", plat::IdNo, true, ""},            // kept
      {"old.xyz", "old.ASC", plat::IdYes, true, "old.ASC"},    // replaced
      {"old.ASC", "old.ASC", plat::IdNo, false, "old.ASC"},    // the dialog asked
      {"lower.xyz", "lower.XYZ", plat::IdNo, false, "lower.xyz"},
      {"lower.grd", "lower.XYZ", plat::IdYes, true, "lower.xyz"},
  };
  for (const Case& c : cases) {
    plat::ScopedScriptedMessages box;
    // Queued even where no question is expected: a needless question for "old.ASC" would take the
    // No and return nothing, failing the next check.
    box->QueueAnswer(c.answer);
    const std::optional<std::string> got = plat::ConfirmChangedSaveName(dir / c.confirmed, dir / c.changed);
    EXPECT_EQ(got.value_or(""), *c.written ? dir / c.written : "") << c.confirmed;
    ASSERT_EQ(box->Messages().size(), c.asked ? 1u : 0u) << c.confirmed;
    if (c.asked) {
      // The question names the file as it is on disk: "lower.XYZ" asks about "lower.xyz". The
      // refused case has an empty written name, so "old.ASC" is filled in.
      EXPECT_EQ(box->Messages()[0].text,
                std::string(c.written[0] ? c.written : "old.ASC") +
                    " already exists.\nDo you want to replace it?");
      EXPECT_EQ(box->Messages()[0].buttons, plat::Buttons::YesNoDefaultNo);
    }
  }
}

}  // namespace
