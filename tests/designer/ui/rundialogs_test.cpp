/*
 * Exercises the wind rose, wind step and noise run dialogs through their real widgets: values go
 * in as key clicks, buttons and radios are pressed with the mouse, and OK is called as a method
 * with its outcome read from the window's result. Message boxes and file choosers are scripted, so
 * a test queues an answer before the step that asks and afterwards reads what was asked. Each
 * dialog gets its location and prefix before OnInitDialog, which fills the controls from the
 * members. The current folder and the global folders are shared by the whole process, so tests
 * that change the global folders hold a FolderGuard.
 */
#include "designer/ui/noise/noisenewdialog.h"
#include "designer/ui/wind/qvrosenewdialog.h"
#include "designer/ui/wind/qvstepnewdialog.h"

#include "foundation/globalvars.h"
#include "platform/filechoice.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "tests/foundation/files/indexfixtures.h"
#include "tests/support/qtapp.h"
#include "tests/support/tempdir.h"

#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>

namespace rundialogs_test {

std::string Text(const QLineEdit* e) { return e->text().toStdString(); }

// Clears first because key clicks insert into the text already there. An empty text just leaves
// the field empty, which the refusal tables rely on.
void Type(QLineEdit* e, const QString& text) {
  e->clear();
  QTest::keyClicks(e, text);
}

// The id must belong to a push button of this dialog, as the cast is unchecked. The click is
// delivered before the call returns, so the results can be checked on the next line.
void Click(plat::Dialog& dlg, int id) {
  QTest::mouseClick(static_cast<QPushButton*>(dlg.GetDlgItem(id)), Qt::LeftButton);
}

// On the indicator: a radio in a wide column takes clicks only on its indicator and text.
void ClickRadio(QRadioButton* radio) {
  QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(6, radio->height() / 2));
}

// ASSERT_TRUE needs a function that returns void and cannot stand in a constructor, so the
// fixtures' constructors reach it through this helper.
void Show(plat::Dialog& dlg) {
  dlg.GetWindow()->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(dlg.GetWindow()));
}

// Gives the three decimals the dialog shows for mean, scale and shape, so 8.92979 becomes "8.930"
// with its trailing zero.
std::string Fixed3(double v) {
  char s[32];
  std::snprintf(s, sizeof s, "%.3f", v);
  return s;
}

// The member initialisers take the snapshot, so a guard has to exist before the first folder
// change. Declared after a TempDir, it is destroyed first and moves the current folder away before
// the directory object goes.
struct FolderGuard {
  std::string start = plat::CurrentFolder();
  std::string project = GetGlobalVars().GetFolder("Project");
  std::string windData = GetGlobalVars().GetFolder("WindData");
  ~FolderGuard() {
    plat::SetCurrentFolder(start);
    GetGlobalVars().SetProjectFolder(project);
    GetGlobalVars().SetFolder("WindData", windData);
  }
};

// A rose dialog on a location of its own, with a name and a reference height typed in.
struct RoseFixture {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages msgs;
  qvdlg::CQVRoseNewDialog dlg{"ABC"};
  // Leaves the file name empty and the reference height at its default of 0. OK refuses both, so a
  // test that wants to close the dialog types them or initialises from a file.
  RoseFixture() {
    dlg.m_strLocation = dir.Path();
    dlg.m_strPrefix = "R";
    dlg.OnInitDialog();
    Show(dlg);
  }
  // Clearing first means the recorded texts belong to this OK alone. Tests that expect a question
  // do these steps themselves, because the answer is queued between Clear and OnOK.
  void Ok() {
    msgs->Clear();
    dlg.OnOK();
  }
  bool Closed() const { return dlg.GetWindow()->result() == plat::IdOk; }
};

TEST(RoseNewDialog, GeneratedNamesFollowTheHighestNumberOfTheLocation) {
  RoseFixture f;
  // With the current folder elsewhere, the names can only come from the files in the dialog's
  // location.
  plat::SetCurrentFolder("/");
  EXPECT_EQ(f.dlg.NextFileName(), "RABC001");
  f.dir.Write("RABC001.QVR", "");
  // The next number is the highest plus one and gaps are not filled: 1 and 7 give 008, not 002.
  // RABCX has no number and the .QVS file has the wrong extension; had that one counted, the name
  // would be RABC021.
  f.dir.Write("RABC007.QVR", "");
  f.dir.Write("RABCX.QVR", "");
  f.dir.Write("RABC020.QVS", "");
  Click(f.dlg, 3235);
  EXPECT_EQ(Text(f.dlg.m_pFileName), "RABC008");
  // Three digits are a minimum width, not a limit, so 999 is followed by 1000.
  f.dir.Write("RABC999.QVR", "");
  Click(f.dlg, 3235);
  EXPECT_EQ(Text(f.dlg.m_pFileName), "RABC1000");
}

// The values follow the distribution chosen: Rayleigh from the mean, Weibull from scale
// and shape. The expected texts come from std::tgamma here.
TEST(RoseNewDialog, RayleighAndWeibullCompleteEachOther) {
  RoseFixture f;
  auto& d = f.dlg;
  // Rayleigh is Weibull with shape 2, whose mean is scale * gamma(1 + 1/2). Gamma(1.5) is about
  // 0.8862, so a mean of 8 gives 8 / 0.8862 = 9.027.
  const std::string rayleighScale = Fixed3(8.0 / std::tgamma(1.5));
  ASSERT_EQ(rayleighScale, "9.027");
  // On opening the Rayleigh handler has run once.
  EXPECT_TRUE(d.m_pRayleigh->isChecked());
  EXPECT_EQ(Text(d.m_pMean), "8.000");
  EXPECT_EQ(Text(d.m_pScale), rayleighScale);
  EXPECT_EQ(Text(d.m_pShape), "2.000");
  EXPECT_TRUE(d.m_pMean->isEnabled());
  EXPECT_FALSE(d.m_pScale->isEnabled());
  EXPECT_FALSE(d.m_pShape->isEnabled());

  // Going to Weibull and back without typing must not shift the values. Even from the rounded
  // text, 9.027 * 0.8862 is 7.99997, which shows as 8.000 again.
  ClickRadio(d.m_pWeibull);
  EXPECT_TRUE(d.m_pWeibull->isChecked());
  EXPECT_EQ(Text(d.m_pScale), rayleighScale);
  EXPECT_FALSE(d.m_pMean->isEnabled());
  EXPECT_TRUE(d.m_pScale->isEnabled());
  EXPECT_TRUE(d.m_pShape->isEnabled());
  ClickRadio(d.m_pRayleigh);
  EXPECT_EQ(Text(d.m_pMean), "8.000");
  EXPECT_EQ(Text(d.m_pScale), "9.027");
  EXPECT_EQ(Text(d.m_pShape), "2.000");

  // Weibull values typed in give the mean on the way back to Rayleigh.
  ClickRadio(d.m_pWeibull);
  // Gamma(1 + 1/3) is about 0.8930, so scale 10 with shape 3 has a mean of 8.930.
  Type(d.m_pScale, "10");
  Type(d.m_pShape, "3");
  ClickRadio(d.m_pRayleigh);
  EXPECT_EQ(Text(d.m_pMean), Fixed3(10.0 * std::tgamma(1.0 + 1.0 / 3.0)));
  EXPECT_EQ(Text(d.m_pMean), "8.930");
  EXPECT_EQ(Text(d.m_pShape), "2.000");
  // The scale is left as typed until the next switch or OK.
  EXPECT_EQ(Text(d.m_pScale), "10.000");
}

TEST(RoseNewDialog, OkCompletesTheChosenDistribution) {
  for (const bool weibull : {false, true}) {
    // A new fixture for each distribution, because a successful OK leaves its result on the window
    // and Closed would still report it in the next pass.
    RoseFixture f;
    auto& d = f.dlg;
    Type(d.m_pFileName, "RABC001");
    Type(d.m_pRefHeight, "50");
    if (weibull) {
      ClickRadio(d.m_pWeibull);
      Type(d.m_pScale, "7.5");
      Type(d.m_pShape, "1.8");
    } else {
      Type(d.m_pMean, "6.5");
    }
    d.m_pHours->setCurrentText("8766");
    f.Ok();
    EXPECT_TRUE(f.msgs->Texts().empty());
    ASSERT_TRUE(f.Closed());
    EXPECT_EQ(d.m_nDistribution, weibull ? 1 : 0);
    EXPECT_EQ(d.m_nHours, 8766);
    EXPECT_FLOAT_EQ(d.m_fRefHeight, 50.0f);
    // OK fills in the values that were not typed. Scale 7.5 and shape 1.8 give a mean of about
    // 6.67; a Rayleigh mean of 6.5 gives a scale of about 7.33 and forces shape 2.
    if (weibull) {
      EXPECT_FLOAT_EQ(d.m_fMean, static_cast<float>(7.5 * std::tgamma(1.0 + 1.0 / 1.8)));
      EXPECT_FLOAT_EQ(d.m_fShape, 1.8f);
    } else {
      EXPECT_FLOAT_EQ(d.m_fScale, static_cast<float>(6.5 / std::tgamma(1.5)));
      EXPECT_FLOAT_EQ(d.m_fShape, 2.0f);
    }
  }
}

TEST(RoseNewDialog, DefaultsAndProfileEdits) {
  RoseFixture f;
  auto& d = f.dlg;
  EXPECT_TRUE(d.m_pSectorFormat->isChecked());
  EXPECT_EQ(Text(d.m_pSectors), "12");
  EXPECT_EQ(Text(d.m_pTurbulence), "10");
  EXPECT_EQ(Text(d.m_pRefHeight), "0");
  EXPECT_EQ(Text(d.m_pZ0), "0.04");
  EXPECT_EQ(Text(d.m_pExponent), "0.1429");
  EXPECT_EQ(d.m_pHours->currentText().toStdString(), "8760");
  EXPECT_TRUE(d.m_pExponential->isChecked());
  // Each row names the one field its profile uses; uniform uses neither. The dialog opens as
  // exponential, so starting with uniform makes every click a real change.
  struct Case {
    QRadioButton* radio;
    bool z0, exponent;
  } const cases[] = {{d.m_pUniform, false, false}, {d.m_pLogarithmic, true, false},
                     {d.m_pExponential, false, true}};
  for (const Case& c : cases) {
    ClickRadio(c.radio);
    EXPECT_TRUE(c.radio->isChecked()) << c.radio->text().toStdString();
    EXPECT_EQ(d.m_pZ0->isEnabled(), c.z0) << c.radio->text().toStdString();
    EXPECT_EQ(d.m_pExponent->isEnabled(), c.exponent) << c.radio->text().toStdString();
  }
  // A profile the dialog does not know opens as uniform; Weibull opens with its handler.
  qvdlg::CQVRoseNewDialog other("ABC");
  // Members have to be set before OnInitDialog, which reads them. No mean is given here: the 8.930
  // expected below is worked out from scale 10 and shape 3 while the dialog opens.
  other.m_nProfile = 7;
  other.m_nDistribution = 1;
  other.m_fScale = 10.0f;
  other.m_fShape = 3.0f;
  other.OnInitDialog();
  EXPECT_TRUE(other.m_pUniform->isChecked());
  EXPECT_FALSE(other.m_pZ0->isEnabled());
  EXPECT_FALSE(other.m_pExponent->isEnabled());
  EXPECT_TRUE(other.m_pWeibull->isChecked());
  EXPECT_EQ(Text(other.m_pMean), "8.930");
  EXPECT_FALSE(other.m_pMean->isEnabled());
}

TEST(RoseNewDialog, RefusalsKeepTheDialogOnTheField) {
  RoseFixture f;
  auto& d = f.dlg;
  // Height 0 lies within the 0 to 500 range and is refused by a message of its own, while -1 fails
  // the range itself. Every row retypes all three fields, so nothing carries over from the row
  // before.
  struct Case {
    const char *name, *height, *sectors;
    const char* message;
    QLineEdit* field;
  } const cases[] = {
      {"", "50", "12", "Please specify a file name or generate the next", d.m_pFileName},
      {"RABC001", "0", "12", "Please specify a reference height", d.m_pRefHeight},
      {"RABC001", "-1", "12", "Please enter a number between 0 and 500.", d.m_pRefHeight},
      {"RABC001", "50", "37", "Please enter an integer between 1 and 36.", d.m_pSectors},
  };
  for (const Case& c : cases) {
    Type(d.m_pFileName, c.name);
    Type(d.m_pRefHeight, c.height);
    Type(d.m_pSectors, c.sectors);
    f.Ok();
    // Comparing the whole list also proves that one OK raises one message and stops at the first
    // refusal.
    EXPECT_EQ(f.msgs->Texts(), std::vector<std::string>{c.message});
    // The window's focusWidget is the child that has or would get the focus, so this does not
    // depend on the window being active.
    EXPECT_EQ(d.GetWindow()->focusWidget(), c.field) << c.message;
    EXPECT_FALSE(f.Closed());
  }
}

TEST(RoseNewDialog, AnExistingRoseIsReplacedOnlyOnYes) {
  RoseFixture f;
  const std::string existing = f.dir.Write("RABC001.QVR", "old rose");
  Type(f.dlg.m_pFileName, "RABC001");
  // Without a height above 0 the dialog would not close even after Yes.
  Type(f.dlg.m_pRefHeight, "50");
  f.msgs->Clear();
  f.msgs->QueueAnswer(plat::IdNo);
  f.dlg.OnOK();
  EXPECT_EQ(f.msgs->Texts(), std::vector<std::string>{"The file\n\n" + existing +
                                                       "\n\nalready exists. Do you want to replace it?"});
  EXPECT_FALSE(f.Closed());
  EXPECT_EQ(f.dlg.GetWindow()->focusWidget(), f.dlg.m_pFileName);
  f.msgs->Clear();
  f.msgs->QueueAnswer(plat::IdYes);
  f.dlg.OnOK();
  EXPECT_TRUE(f.Closed());
  // Yes only closes the dialog. The old contents are still there, so replacing the file is left to
  // whoever uses the result.
  EXPECT_EQ(qvtest::ReadAll(existing), "old rose");
}

TEST(RoseNewDialog, InitialisingFromARoseDisablesItsValuesAndNeedsNoHeight) {
  RoseFixture f;
  FolderGuard guard;
  plat::ScopedScriptedFileChoice files;
  plat::CreateFolder(f.dir / "WindData");
  GetGlobalVars().SetProjectFolder(f.dir.Path());
  GetGlobalVars().SetFolder("WindData", f.dir / "WindData");
  const std::string earlier =
      f.dir.Write("WindData/RABC001.QVR", qvtest::KeyedFile("[WINDROSE]", "Old rose"));
  plat::SetCurrentFolder("/");
  // Cancel leaves no file and every control as it was.
  Click(f.dlg, 3238);
  EXPECT_EQ(f.dlg.m_strInitialiseFrom, "");
  EXPECT_TRUE(f.dlg.m_pSectors->isEnabled());
  // Even a cancelled choice moves the current folder from / to the project folder.
  EXPECT_EQ(plat::CurrentFolder(), f.dir.Path());
  files->QueueAnswer(earlier);
  Click(f.dlg, 3238);
  // The cancelled request is recorded too, so the answered one is at index 1.
  ASSERT_EQ(files->Requests().size(), 2u);
  EXPECT_EQ(files->Requests()[1].title, "Select Wind Data File for Initialisation");
  EXPECT_EQ(files->Requests()[1].initialFolder, f.dir / "WindData");
  EXPECT_EQ(files->Requests()[1].filter, "Rose data (*.QVR)|*.QVR|All (*.*)|*.*||");
  EXPECT_EQ(f.dlg.m_strInitialiseFrom, earlier);
  EXPECT_EQ(f.dlg.m_pInitialiseFrom->text().toStdString(), earlier);
  EXPECT_EQ(plat::CurrentFolder(), f.dir.Path());
  for (const int id : {3241, 3377, 3244, 3245, 3246, 3247, 3243, 3248, 3249, 3375, 3376, 3371,
                       3372, 3373, 3374, 3379})
    EXPECT_FALSE(f.dlg.GetDlgItem(id)->isEnabled()) << id;
  // The new rose still needs a name of its own, so this field stays open while the values are
  // locked.
  EXPECT_TRUE(f.dlg.m_pFileName->isEnabled());
  Type(f.dlg.m_pFileName, "RABC002");
  // No reference height was typed. The default 0, refused for a fresh rose, is accepted once the
  // rose is initialised from a file.
  f.Ok();
  EXPECT_TRUE(f.msgs->Texts().empty());
  EXPECT_TRUE(f.Closed());
}

// The scale box as drawn in the dialog is the same picture as a box of its size and font
// that shows "9.027" and nothing else.
TEST(RoseNewDialog, TheScaleBoxDrawsTheRayleighScale) {
  RoseFixture f;
  QDialog* w = f.dlg.GetWindow();
  QLineEdit* box = f.dlg.m_pScale;
  QImage shown(w->size(), QImage::Format_ARGB32_Premultiplied);
  // Both images start from the same white, so pixels a widget does not paint cannot make them
  // differ.
  shown.fill(Qt::white);
  w->render(&shown);
  const QImage scaleBox = shown.copy(QRect(box->mapTo(w, QPoint(0, 0)), box->size()));

  auto alone = [&](const QString& text) {
    QLineEdit reference;
    reference.setFont(box->font());
    // A disabled box is drawn in other colours, and the scale box is disabled under Rayleigh, so
    // the reference has to share that state as well as font and size.
    reference.setEnabled(box->isEnabled());
    reference.setText(text);
    reference.resize(box->size());
    QImage image(box->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    reference.render(&image);
    return image;
  };
  EXPECT_EQ(scaleBox, alone("9.027"));
  // The counter-check: one changed digit must alter the picture, otherwise two boxes without
  // visible text would pass the line above.
  EXPECT_NE(scaleBox, alone("9.026"));
}

// A step dialog on a WindData folder of its own, with the project folder above it.
struct StepFixture {
  qvtest::TempDir dir;
  FolderGuard guard;
  plat::ScopedScriptedMessages msgs;
  std::string windData = dir / "WindData";
  // Held by pointer so that it is built in the constructor body, after the folders are set; a
  // plain member would be constructed before them.
  std::unique_ptr<qvdlg::CQVStepNewDialog> dlg;
  StepFixture() {
    plat::CreateFolder(windData);
    GetGlobalVars().SetProjectFolder(dir.Path());
    GetGlobalVars().SetFolder("WindData", windData);
    plat::SetCurrentFolder(windData);
    dlg = std::make_unique<qvdlg::CQVStepNewDialog>("ABC");
    dlg->m_strPrefix = "S";
    dlg->m_strLocation = windData;
    dlg->OnInitDialog();
    Show(*dlg);
  }
  void Ok() {
    msgs->Clear();
    dlg->OnOK();
  }
  bool Closed() const { return dlg->GetWindow()->result() == plat::IdOk; }
};

TEST(StepNewDialog, DefaultsAndGeneratedNames) {
  StepFixture f;
  plat::ScopedScriptedFileChoice files;
  auto& d = *f.dlg;
  EXPECT_EQ(Text(d.m_pSteps), "200");
  EXPECT_EQ(Text(d.m_pRefHeight), "40");
  EXPECT_EQ(Text(d.m_pSpeedEnd), "0");
  EXPECT_TRUE(d.m_pExponential->isChecked());
  EXPECT_EQ(d.NextFileName(), "SABC001");
  f.dir.Write("WindData/SABC001.QVS", "");
  // Case is ignored, so sabc004.qvs counts and the next number is 5. The .QVR file does not count,
  // or it would be 10.
  f.dir.Write("WindData/sabc004.qvs", "");
  f.dir.Write("WindData/SABC009.QVR", "");
  f.dir.Write("SABC050.QVS", "");  // the project folder's files are not the step files
  Click(d, 3435);
  EXPECT_EQ(Text(d.m_pFileName), "SABC005");
  // An initialisation makes the project folder current: the names still follow WindData.
  Click(d, 3438);
  EXPECT_EQ(plat::CurrentFolder(), f.dir.Path());
  // Counting in the current folder would now find SABC050 and give SABC051.
  Click(d, 3435);
  EXPECT_EQ(Text(d.m_pFileName), "SABC005");
}

TEST(StepNewDialog, RefusalsKeepTheDialogOnTheField) {
  StepFixture f;
  auto& d = *f.dlg;
  // The Z0 rows use the logarithmic profile because only there must start and end be above 0. One
  // row fails at the start with a valid end, the other the reverse, so each field is shown to get
  // the focus itself.
  struct Case {
    const char *name, *steps, *direction, *start, *end;
    int profile;  // 0 uniform, 1 logarithmic, 2 exponential
    const char* message;
    QLineEdit* field;
  } const cases[] = {
      {"", "200", "0", "0", "0", 2, "Please specify a file name or generate the next", d.m_pFileName},
      {"SABC001", "201", "0", "0", "0", 2, "Please enter an integer between 1 and 200.", d.m_pSteps},
      {"SABC001", "10", "361", "0", "0", 2, "Please enter a number between 0 and 360.", d.m_pDirectionStart},
      {"SABC001", "10", "0", "0", "0.1", 1, "Z0 must be greater than 0", d.m_pProfileStart},
      {"SABC001", "10", "0", "0.1", "-0.1", 1, "Z0 must be greater than 0", d.m_pProfileEnd},
  };
  // In the order of Case::profile, which is also the numbering m_nProfile holds after OK.
  QRadioButton* profiles[] = {d.m_pUniform, d.m_pLogarithmic, d.m_pExponential};
  for (const Case& c : cases) {
    Type(d.m_pFileName, c.name);
    Type(d.m_pSteps, c.steps);
    Type(d.m_pDirectionStart, c.direction);
    Type(d.m_pProfileStart, c.start);
    Type(d.m_pProfileEnd, c.end);
    ClickRadio(profiles[c.profile]);
    f.Ok();
    EXPECT_EQ(f.msgs->Texts(), std::vector<std::string>{c.message});
    EXPECT_EQ(d.GetWindow()->focusWidget(), c.field) << c.message;
    EXPECT_FALSE(f.Closed());
  }
  // Exponents of 0 or below are fine for the other profiles.
  Type(d.m_pProfileStart, "-0.2");
  Type(d.m_pProfileEnd, "0");
  ClickRadio(d.m_pExponential);
  Type(d.m_pSpeedStart, "4");
  Type(d.m_pSpeedEnd, "25");
  f.Ok();
  EXPECT_TRUE(f.msgs->Texts().empty());
  ASSERT_TRUE(f.Closed());
  EXPECT_EQ(d.m_nProfile, 2);
  // Still the 10 typed by the last row of the table; name and direction are kept from there too.
  EXPECT_EQ(d.m_nSteps, 10);
  EXPECT_FLOAT_EQ(d.m_fSpeedStart, 4.0f);
  EXPECT_FLOAT_EQ(d.m_fSpeedEnd, 25.0f);
  EXPECT_FLOAT_EQ(d.m_fProfileStart, -0.2f);
}

TEST(StepNewDialog, AnExistingStepFileIsReplacedOnlyOnYes) {
  StepFixture f;
  const std::string existing = f.dir.Write("WindData/SABC001.QVS", "old steps");
  // The name is enough here: the step dialog's defaults, such as height 40, pass OK as they are.
  Type(f.dlg->m_pFileName, "SABC001");
  f.msgs->Clear();
  f.msgs->QueueAnswer(plat::IdNo);
  f.dlg->OnOK();
  EXPECT_EQ(f.msgs->Texts(), std::vector<std::string>{"The file\n\n" + existing +
                                                       "\n\nalready exists. Do you want to replace it?"});
  EXPECT_FALSE(f.Closed());
  EXPECT_EQ(f.dlg->GetWindow()->focusWidget(), f.dlg->m_pFileName);
  f.msgs->Clear();
  f.msgs->QueueAnswer(plat::IdYes);
  f.dlg->OnOK();
  EXPECT_TRUE(f.Closed());
  EXPECT_EQ(qvtest::ReadAll(existing), "old steps");
}

TEST(StepNewDialog, InitialisingDisablesTheStepsButNotTheHeight) {
  StepFixture f;
  plat::ScopedScriptedFileChoice files;
  const std::string earlier =
      f.dir.Write("WindData/SABC001.QVS", qvtest::KeyedFile("[WINDSTEP]", "Old steps"));
  plat::SetCurrentFolder("/");
  // One answer for two clicks on the button: the first click uses it up, so the second one acts as
  // Cancel.
  files->QueueAnswer(earlier);
  Click(*f.dlg, 3438);
  ASSERT_EQ(files->Requests().size(), 1u);
  EXPECT_EQ(files->Requests()[0].title, "Select Wind Step File for Initialisation");
  EXPECT_EQ(files->Requests()[0].initialFolder, f.windData);
  EXPECT_EQ(files->Requests()[0].filter, "Step data (*.QVS)|*.QVS|All (*.*)|*.*||");
  EXPECT_EQ(f.dlg->m_strInitialiseFrom, earlier);
  // The chooser opened on WindData although / was current, and afterwards the project folder is
  // current.
  EXPECT_EQ(plat::CurrentFolder(), f.dir.Path());
  for (const int id : {3440, 3442, 3443, 3444, 3445, 3446, 3447, 3448, 3449, 3450, 3451, 3452})
    EXPECT_FALSE(f.dlg->GetDlgItem(id)->isEnabled()) << id;
  EXPECT_TRUE(f.dlg->m_pRefHeight->isEnabled());
  // Cancel drops the file; the controls stay as they are.
  Click(*f.dlg, 3438);
  EXPECT_EQ(f.dlg->m_strInitialiseFrom, "");
  EXPECT_EQ(f.dlg->m_pInitialiseFrom->text().toStdString(), "");
}

TEST(NoiseNewDialog, NamesFollowTheLocationWhateverTheCase) {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages msgs;
  qvdlg::CNoiseNewDialog dlg("ABC");
  dlg.m_strLocation = dir.Path();
  dlg.m_strPrefix = "N";
  dlg.m_strProjectName = "North Hill";
  dlg.OnInitDialog();
  EXPECT_EQ(dlg.m_pLocation->text().toStdString(), dir.Path());
  EXPECT_EQ(dlg.GetWindow()->windowTitle().toStdString(), "New Quorvane Noise Run File");
  EXPECT_EQ(dlg.NextFileName(), "NABC001");
  // Both spellings of the extension count, so the highest number is 11 and the next name ends in
  // 012.
  dir.Write("NABC002.qvn", "");
  dir.Write("NABC011.QVN", "");
  Click(dlg, 4214);
  EXPECT_EQ(Text(dlg.m_pFileName), "NABC012");
  // A prefix of "*" adds nothing to the name, and the NABC files no longer count towards the
  // number.
  dlg.m_strPrefix = "*";
  EXPECT_EQ(dlg.NextFileName(), "ABC001");
  // OK needs a name, and asks before a run file whose name differs only in case.
  Type(dlg.m_pFileName, "");
  dlg.OnOK();
  EXPECT_EQ(msgs->Texts(), std::vector<std::string>{"Please specify a file name or generate the next"});
  EXPECT_EQ(dlg.GetWindow()->result(), 0);
  Type(dlg.m_pFileName, "NABC011");
  msgs->Clear();
  dlg.OnOK();  // unanswered: the default, No
  ASSERT_EQ(msgs->Texts().size(), 1u);
  // rfind with position 0 tests only how the text begins, which leaves the path in the message
  // unchecked.
  EXPECT_EQ(msgs->Texts()[0].rfind("The file\n\n", 0), 0u);
  EXPECT_EQ(msgs->Messages()[0].buttons, plat::Buttons::YesNoDefaultNo);
  EXPECT_EQ(dlg.GetWindow()->result(), 0);
  EXPECT_EQ(dlg.GetWindow()->focusWidget(), dlg.m_pFileName);
  EXPECT_EQ(qvtest::ReadAll(dir / "NABC011.QVN"), "");
  Type(dlg.m_pFileName, "NABC012");
  msgs->Clear();
  dlg.OnOK();
  EXPECT_TRUE(msgs->Texts().empty());
  EXPECT_EQ(dlg.GetWindow()->result(), plat::IdOk);
  // The member receives the name as typed, without folder or extension.
  EXPECT_EQ(dlg.m_strFileName, "NABC012");
}

TEST(NoiseNewDialog, InitialiseLeavesTheWorkingFolderAsItWas) {
  qvtest::TempDir dir;
  FolderGuard guard;
  plat::ScopedScriptedFileChoice files;
  GetGlobalVars().SetProjectFolder(dir.Path());
  plat::CreateFolder(dir / "Noise");
  const std::string earlier =
      dir.Write("Noise/NABC001.qvn", qvtest::KeyedFile("[QVNOISEDATA]", "First run"));
  // Unlike the wind dialogs, this one opens its chooser on the current folder and leaves that
  // folder current afterwards.
  plat::SetCurrentFolder(dir / "Noise");
  qvdlg::CNoiseNewDialog dlg("ABC");
  dlg.m_strLocation = dir / "Noise";
  dlg.OnInitDialog();
  files->QueueAnswer(earlier);
  Click(dlg, 4216);
  ASSERT_EQ(files->Requests().size(), 1u);
  EXPECT_EQ(files->Requests()[0].title, "Select Noise Run File for Initialisation");
  EXPECT_EQ(files->Requests()[0].filter, "Noise run file (*.qvn)|*.qvn||");
  EXPECT_EQ(dlg.m_strInitialiseFrom, earlier);
  EXPECT_EQ(dlg.m_pInitialiseFrom->text().toStdString(), earlier);
  EXPECT_EQ(plat::CurrentFolder(), dir / "Noise");
  plat::SetCurrentFolder("/");
  Click(dlg, 4216);
  // The starting folder follows the current one, now /, and not the dialog's location. No answer
  // is left, so this click is a Cancel and empties the earlier choice.
  EXPECT_EQ(files->Requests()[1].initialFolder, "/");
  EXPECT_EQ(dlg.m_strInitialiseFrom, "");
  EXPECT_EQ(plat::CurrentFolder(), "/");
  EXPECT_TRUE(dlg.m_pFileName->isEnabled());
}

}  // namespace rundialogs_test
