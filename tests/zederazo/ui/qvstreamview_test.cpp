// The wind-flow view's Calculate, Stop and printing as the window runs them, on a copy of
// the sample project.
#include "zederazo/ui/qvstreamview.h"

#include "platform/messagebox.h"
#include "platform/ui/frame.h"
#include "tests/support/qtapp.h"
#include "tests/zederazo/ui/flowprogram.h"
#include "zederazo/ui/qvstreamapp.h"
#include "zederazo/ui/qvstreamframe.h"
#include "zederazo/ui/qvstreamr5doc.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QPrintPreviewDialog>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Compared as a whole with the recorded message, so it must match the view's wording exactly.
const char kStopQuestion[] = "Please confirm that you wish to stop the calculation.";

TEST_F(FlowProgram, StopDuringTheCalculationEndsItWithoutResultsAndPrintingFollowsTheListing) {
  ASSERT_TRUE(peer.Start(folder + "/Sample.QVP", folder + "/Layout1.QVL", dir / "saves"));
  CQvStreamApp app;
  ASSERT_TRUE(app.InitInstance({}));
  CQvStreamFrame& frame = *app.GetMainFrame();
  CQvStreamView& view = frame.GetView();
  view.m_bShowProgress = false;
  ASSERT_TRUE(app.GetDocument()->OnOpenDocument(run));
  QWidget* window = app.GetMainWindow();
  QAction* calculate = plat::FindCommandAction(window, 32774);
  QAction* stop = plat::FindCommandAction(window, 32785);
  QAction* print = plat::FindCommandAction(window, 57607);
  QAction* preview = plat::FindCommandAction(window, 57609);
  // The actions are looked up by command number; a missing one ends the test here, before any
  // pointer is used.
  ASSERT_TRUE(calculate && stop && print && preview);
  const std::string results = folder + "/ZedeRazo/Results/FSMP001";
  // Stored results have to go first: they would make printing available at once, and the later
  // check that a stopped run leaves no files would mean nothing.
  fs::remove(results + ".FTV");
  fs::remove(results + ".FRF");
  frame.UpdateCommandUI();
  EXPECT_TRUE(calculate->isEnabled());
  EXPECT_FALSE(stop->isEnabled());
  EXPECT_FALSE(print->isEnabled());  // no results yet
  EXPECT_FALSE(preview->isEnabled());

  // The first time, No keeps it running; the second, Yes stops it.
  messages->QueueAnswer(plat::IdYes);  // the region question
  messages->QueueAnswer(plat::IdNo);
  messages->QueueAnswer(plat::IdYes);
  int asked = 0;
  bool stopEnabled = false, calculateDisabled = false;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    // The timer may fire before the calculation starts and after the second question. Without this
    // test a third Stop would ask a question that has no queued answer.
    if (!view.IsCalculating() || asked == 2) return;
    frame.UpdateCommandUI();
    stopEnabled = stop->isEnabled();
    calculateDisabled = !calculate->isEnabled();
    // Counted before the trigger, so that a timeout arriving while Stop is being handled already
    // sees the new number.
    ++asked;
    stop->trigger();
  });
  poll.start(1);
  // Returns only when the calculation has ended, so the timer must be running beforehand, and its
  // handler is the only place where the test can act during the run.
  calculate->trigger();
  poll.stop();
  EXPECT_EQ(asked, 2);
  EXPECT_TRUE(stopEnabled);
  EXPECT_TRUE(calculateDisabled);
  const std::vector<std::string> texts = messages->Texts();
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0].rfind("The stored output from the wind flow calculation is based on the", 0), 0u);
  EXPECT_EQ(texts[1], kStopQuestion);
  EXPECT_EQ(texts[2], kStopQuestion);
  EXPECT_FALSE(view.IsCalculating());
  EXPECT_FALSE(view.m_bResults);
  EXPECT_FALSE(fs::exists(results + ".FTV"));
  EXPECT_FALSE(fs::exists(results + ".FRF"));
  frame.UpdateCommandUI();
  EXPECT_TRUE(calculate->isEnabled());
  EXPECT_FALSE(stop->isEnabled());
  EXPECT_FALSE(preview->isEnabled());

  // Run to the end: the listing is shown, and printing and its preview are offered.
  messages->Clear();
  // One answer is enough this time, for the region question, as nobody presses Stop.
  messages->QueueAnswer(plat::IdYes);
  calculate->trigger();
  ASSERT_TRUE(view.m_bResults) << ::testing::PrintToString(messages->Texts());
  EXPECT_EQ(messages->Texts().size(), 1u);
  EXPECT_TRUE(fs::exists(results + ".FTV"));
  frame.UpdateCommandUI();
  EXPECT_TRUE(print->isEnabled());
  EXPECT_TRUE(preview->isEnabled());
  // The preview lays the listing out on its pages, in the printer mode only while open.
  int modeWhileOpen = -1, pagesWhileOpen = 0;
  // The preview is modal and holds up trigger() until it is closed. This must be scheduled
  // beforehand: it notes the view's state and then closes the dialog, or the test would wait for
  // ever.
  QTimer::singleShot(300, [&] {
    modeWhileOpen = view.m_nOutputMode;
    pagesWhileOpen = view.m_nNumPages;
    if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) d->reject();
  });
  preview->trigger();
  // The starting value -1 would still be here if the timer had not run while the preview was open.
  EXPECT_EQ(modeWhileOpen, 2);
  EXPECT_GE(pagesWhileOpen, 1);
  // Closing the preview must put the output mode back to 1.
  EXPECT_EQ(view.m_nOutputMode, 1);
  EXPECT_EQ(messages->Texts().size(), 1u);
  app.ExitInstance();
  peer.Stop();
}

}  // namespace
