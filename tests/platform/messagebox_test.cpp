#include "platform/filechoice.h"
#include "platform/messagebox.h"

#include <gtest/gtest.h>

namespace {

TEST(MessageBoxTest, ScriptedServiceRecordsTextsAndAnswersInOrder) {
  plat::ScopedScriptedMessages box;
  box->QueueAnswer(plat::IdNo);
  EXPECT_EQ(plat::MessageBox("Overwrite?", "", plat::Buttons::YesNo, plat::Icon::Exclamation),
            plat::IdNo);
  // The queue is empty: the first button answers.
  EXPECT_EQ(plat::MessageBox("Again?", "Cap", plat::Buttons::YesNoCancel), plat::IdYes);
  ASSERT_EQ(box->Messages().size(), 2u);
  EXPECT_EQ(box->Messages()[0].text, "Overwrite?");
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
  ASSERT_EQ(choice->Requests().size(), 2u);
  EXPECT_EQ(choice->Requests()[0].title, "Find project");
}

}  // namespace
