/*
 * Drives the animation dialog without a modal loop. The tests fill its public members, call
 * OnInitDialog to put them into the controls, press OK through OnOK, and then look at the window's
 * result, the scripted messages, and the frame count and cycle worked out. Members must be set
 * before OnInitDialog; later entries go through the controls. A question takes its answer from
 * those queued before OnOK.
 */
#include "photomontage/ui/qvmontageanimatedlg.h"

#include "platform/messagebox.h"
#include "tests/support/qtapp.h"

#include <QAbstractButton>
#include <QDialog>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

bool Closed(const CQvMontageAnimateDlg& dlg) { return dlg.GetWindow()->result() == plat::IdOk; }

TEST(AnimateDialog, NothingThatMovesKeepsTheDialogOpen) {
  plat::ScopedScriptedMessages msgs;
  CQvMontageAnimateDlg dlg;
  dlg.m_fSpeeds = {0.0f};
  dlg.m_nBlades = {3};
  dlg.OnInitDialog();
  dlg.OnOK();
  EXPECT_FALSE(Closed(dlg));
  EXPECT_EQ(msgs->Texts(),
            (std::vector<std::string>{"Nothing in this photomontage turns or flashes."}));
  EXPECT_EQ(dlg.m_nFrames, 0);

  // Two turbines, the first standing still: the second's blade passage, no question.
  msgs->Clear();
  CQvMontageAnimateDlg two;
  two.m_fSpeeds = {0.0f, 20.0f};
  two.m_nBlades = {3, 3};
  two.OnInitDialog();
  two.OnOK();
  EXPECT_TRUE(Closed(two));
  EXPECT_TRUE(msgs->Texts().empty());
  // At 20 turns a minute three blades pass 20 * 3 / 60 = 1 time a second, so the cycle is 1.0 s
  // and 10 frames cover it.
  EXPECT_DOUBLE_EQ(two.m_dCycle, 1.0);
  EXPECT_EQ(two.m_nFrames, 10);
}

TEST(AnimateDialog, QuestionsAboutTheNumberOfFrames) {
  plat::ScopedScriptedMessages msgs;
  const std::string question =
      "The number of frames required is 504\n\nThis may be reduced by increasing the "
      "tolerances.\n\nDo you wish to change the tolerances?";
  const std::string unusual =
      "The number of frames required is greater than 200, which is unusual.\n\nDo you wish "
      "to continue?";
  // Answers are taken in order. Yes to the first question keeps the dialog open for new
  // tolerances, so the second is not asked; No leads on to the second, whose answer decides
  // whether the dialog closes.
  struct Case {
    std::vector<plat::Answer> answers;
    bool closes;
    std::vector<std::string> texts;
  } const cases[] = {
      {{plat::IdYes}, false, {question}},
      {{plat::IdNo, plat::IdNo}, false, {question, unusual}},
      {{plat::IdNo, plat::IdYes}, true, {question, unusual}},
  };
  for (const auto& c : cases) {
    CQvMontageAnimateDlg dlg;
    // Blades passing every second and a light flashing every 10.13 s meet within 1 %
    // after 10.065 s: 504 frames at 50 a second.
    dlg.m_nFramesPerSecond = 50;
    dlg.m_nRpmTolerance = 1;
    dlg.m_nLightTolerance = 1;
    dlg.m_fSpeeds = {20.0f, 20.0f};
    dlg.m_nBlades = {3, 3};
    dlg.m_nLightCycles = {1013};
    dlg.OnInitDialog();
    msgs->Clear();
    for (auto a : c.answers) msgs->QueueAnswer(a);
    dlg.OnOK();
    EXPECT_EQ(Closed(dlg), c.closes);
    ASSERT_EQ(msgs->Messages().size(), c.texts.size());
    for (size_t i = 0; i < c.texts.size(); ++i) {
      EXPECT_EQ(msgs->Messages()[i].text, c.texts[i]);
      EXPECT_EQ(msgs->Messages()[i].buttons, plat::Buttons::YesNo);
      EXPECT_EQ(msgs->Messages()[i].icon, plat::Icon::Question);
    }
    if (c.closes) {
      // Ten blade passages take 10 s and one flash 10.13 s; 10.065 is their midpoint, about 0.65 %
      // from each. 10.065 * 50 = 503.25 is rounded up to 504.
      EXPECT_EQ(dlg.m_nFrames, 504);
      EXPECT_DOUBLE_EQ(dlg.m_dCycle, 10.065);
    } else {
      // The values stay as entered.
      EXPECT_EQ(dlg.GetDlgItemText(CQvMontageAnimateDlg::idRpmTolerance), "1");
    }
  }
}

TEST(AnimateDialog, ExistingAnimationAndRangeChecks) {
  plat::ScopedScriptedMessages msgs;
  CQvMontageAnimateDlg dlg;
  dlg.m_fSpeeds = {20.0f};
  dlg.m_nBlades = {3};
  dlg.OnInitDialog();
  // Without an existing animation its box is disabled and the fields enabled.
  EXPECT_FALSE(dlg.GetDlgItem(CQvMontageAnimateDlg::idUseExisting)->isEnabled());
  EXPECT_TRUE(dlg.GetDlgItem(CQvMontageAnimateDlg::idFramesPerSecond)->isEnabled());

  CQvMontageAnimateDlg existing;
  existing.m_bNoExistingAnimation = false;
  existing.m_fSpeeds = {0.0f};
  existing.m_nBlades = {3};
  existing.OnInitDialog();
  EXPECT_TRUE(existing.GetDlgItem(CQvMontageAnimateDlg::idUseExisting)->isEnabled());
  existing.GetDlgButton(CQvMontageAnimateDlg::idUseExisting)->click();
  EXPECT_EQ(existing.m_bUseExisting, 1);
  for (int id : {CQvMontageAnimateDlg::idFramesPerSecond, CQvMontageAnimateDlg::idRpmIncrease,
                 CQvMontageAnimateDlg::idRpmTolerance, CQvMontageAnimateDlg::idLightTolerance})
    EXPECT_FALSE(existing.GetDlgItem(id)->isEnabled()) << id;
  // Standing turbines alone would be refused, as in the first test; with the existing animation in
  // use OnOK passes without a message and works out no frames.
  existing.OnOK();
  EXPECT_TRUE(Closed(existing));
  EXPECT_TRUE(msgs->Texts().empty());
  EXPECT_EQ(existing.m_nFrames, 0);

  // One field at a time goes out of range while the others keep what OnInitDialog showed. 50
  // frames a second and tolerances of 1 are accepted above, so 51 and 0 lie just outside.
  struct Case { int id; const char* text; } const bad[] = {
      {CQvMontageAnimateDlg::idFramesPerSecond, "51"},
      {CQvMontageAnimateDlg::idRpmIncrease, "-99.5"},
      {CQvMontageAnimateDlg::idRpmTolerance, "0"},
      {CQvMontageAnimateDlg::idLightTolerance, "101"},
  };
  for (const auto& c : bad) {
    CQvMontageAnimateDlg form;
    form.m_fSpeeds = {20.0f};
    form.m_nBlades = {3};
    form.OnInitDialog();
    form.SetDlgItemText(c.id, c.text);
    msgs->Clear();
    form.OnOK();
    EXPECT_FALSE(Closed(form)) << c.id;
    EXPECT_EQ(msgs->Texts().size(), 1u) << c.id;
    // focusWidget() gives the child last given the focus even when the window is not active, so it
    // tells which field the refusal points to.
    EXPECT_EQ(form.GetWindow()->focusWidget(), form.GetDlgItem(c.id)) << c.id;
  }
}

}  // namespace
