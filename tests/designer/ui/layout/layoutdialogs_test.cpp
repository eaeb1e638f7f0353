/*
 * Drives the layout dialogs as a user would, without starting the designer's frame. A test sets a
 * dialog's fields, calls OnInitDialog to fill the controls, types or clicks, calls OnOK and then
 * reads the result, the focus and the fields. Messages and file choices come from scripted objects
 * that must exist before the dialog asks. A window result of 0 after OnOK means the input was
 * refused and the dialog stays open. Working and project folders are shared by the whole process,
 * so tests that move them hold a guard.
 */
#include "designer/ui/blocks/qvplacetypedlg.h"
#include "designer/ui/layout/qvgotodlg.h"
#include "designer/ui/dialogs/qvlaynewdialog.h"
#include "designer/ui/layout/qvlayoutappenddlg.h"

#include "datadocs/layout/layout.h"
#include "datadocs/layout/qvlayout.h"
#include "datadocs/project/qvproject.h"
#include "foundation/geometry/mapregion.h"
#include "foundation/globalvars.h"
#include "platform/filechoice.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "tests/foundation/files/indexfixtures.h"
#include "tests/support/qtapp.h"
#include "tests/support/tempdir.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace layoutdialogs_test {

std::string Text(const QLineEdit* e) { return e->text().toStdString(); }

// Clears first because key clicks insert at the cursor. Unlike setText, the text arrives as key
// presses, so the control reacts as it does to a user; an empty text just clears the box.
void Type(QLineEdit* e, const QString& text) {
  e->clear();
  QTest::keyClicks(e, text);
}

// The cast is not checked, so the id must belong to a push button of a dialog that has been
// initialised.
void Click(plat::Dialog& dlg, int id) {
  QTest::mouseClick(static_cast<QPushButton*>(dlg.GetDlgItem(id)), Qt::LeftButton);
}

// Puts the working folder and the project folder back after a test that moves them.
struct FolderGuard {
  // Both folders are read when the guard is constructed, so it must be declared before the test
  // changes either.
  std::string start = plat::CurrentFolder();
  std::string project = GetGlobalVars().GetFolder("Project");
  // Runs on an early return from an ASSERT as well. Declared after the TempDir, the guard is
  // destroyed before it, so the process has left the directory by then.
  ~FolderGuard() {
    plat::SetCurrentFolder(start);
    GetGlobalVars().SetProjectFolder(project);
  }
};

// A name is prefix, base and the highest number found plus 1, padded to three digits. Files 001,
// 002 and 010 give 011 and not the gap at 003.
TEST(LayoutNewDialog, GeneratedNamesFollowTheHighestNumberOfTheLocation) {
  qvtest::TempDir dir;
  FolderGuard guard;
  // The working folder is somewhere else, so the numbers can only come from the files in
  // m_strLocation.
  plat::SetCurrentFolder("/");
  qvdlg::CQVLayNewDialog dlg("ABC");
  dlg.m_strLocation = dir.Path();
  dlg.m_strPrefix = "L";
  dlg.OnInitDialog();
  EXPECT_EQ(dlg.NextFileName(), "LABC001");
  dir.Write("LABC001.QVL", "");
  dir.Write("LABC002.QVL", "");
  dir.Write("LABC010.QVL", "");
  dir.Write("LABCX.QVL", "");    // letters after the base count as 0
  dir.Write("LABC050.QVR", "");  // another file type
  // Button 3225 generates the name again from the files present now and writes it into the name
  // box.
  Click(dlg, 3225);
  EXPECT_EQ(Text(dlg.m_pFileName), "LABC011");
  dir.Write("LABC999.QVL", "");
  Click(dlg, 3225);
  // Three digits are a minimum width and not a limit, so 999 is followed by 1000.
  EXPECT_EQ(Text(dlg.m_pFileName), "LABC1000");
  // A prefix of "*" means none. The files in the folder begin with LABC and do not match the bare
  // base, so numbering starts at 001.
  dlg.m_strPrefix = "*";
  EXPECT_EQ(dlg.NextFileName(), "ABC001");
}

// One dialog serves both commands. Saving under a new name hides the three controls for
// initialising from another layout, while the name button, project name and location stay in both
// modes.
TEST(LayoutNewDialog, SaveAsModeHidesTheInitialisation) {
  for (const bool saveAs : {false, true}) {
    qvdlg::CQVLayNewDialog dlg("ABC");
    dlg.m_bSaveAs = saveAs;
    dlg.m_strProjectName = "North Hill";
    dlg.m_strLocation = "/data/NH";
    dlg.OnInitDialog();
    EXPECT_EQ(dlg.GetWindow()->windowTitle().toStdString(),
              saveAs ? "Save Quorvane Layout As" : "New Quorvane Layout");
    // isHidden tells whether the control itself was hidden. The dialog is never shown here, so
    // isVisible would be false for all its controls.
    for (const int id : {3227, 3229, 3228}) EXPECT_EQ(dlg.GetDlgItem(id)->isHidden(), saveAs) << id;
    EXPECT_FALSE(dlg.GetDlgItem(3225)->isHidden());
    EXPECT_EQ(dlg.m_pProjectName->text().toStdString(), "North Hill");
    EXPECT_EQ(dlg.m_pLocation->text().toStdString(), "/data/NH");
  }
}

// The button opens the file choice in the project folder and leaves the working folder there,
// after a choice and after Cancel alike.
TEST(LayoutNewDialog, InitialiseFromChoosesInTheProjectFolder) {
  qvtest::TempDir dir;
  FolderGuard guard;
  plat::ScopedScriptedMessages msgs;
  plat::ScopedScriptedFileChoice files;
  GetGlobalVars().SetProjectFolder(dir.Path());
  const std::string earlier = dir.Write("LABC001.QVL", qvtest::KeyedFile("[QVLAYOUT]", "First"));
  // Starting from another folder makes the later checks of the working folder meaningful.
  plat::SetCurrentFolder("/");
  qvdlg::CQVLayNewDialog dlg("ABC");
  dlg.m_strLocation = dir.Path();
  dlg.OnInitDialog();
  // The answer must be queued before the click, because the choice is made while the click is
  // handled.
  files->QueueAnswer(earlier);
  Click(dlg, 3227);
  EXPECT_EQ(dlg.m_strInitialiseFrom, earlier);
  EXPECT_EQ(dlg.m_pInitialiseFrom->text().toStdString(), earlier);
  ASSERT_EQ(files->Requests().size(), 1u);
  EXPECT_EQ(files->Requests()[0].title, "Select Layout File for Initialisation");
  EXPECT_EQ(files->Requests()[0].initialFolder, dir.Path());
  EXPECT_EQ(files->Requests()[0].filter, "Layout data (*.QVL)|*.QVL|All (*.*)|*.*||");
  EXPECT_EQ(plat::CurrentFolder(), dir.Path());
  // Cancel clears an earlier choice.
  plat::SetCurrentFolder("/");
  // No answer is queued this time, and the scripted file choice then acts as Cancel.
  Click(dlg, 3227);
  EXPECT_EQ(dlg.m_strInitialiseFrom, "");
  EXPECT_EQ(dlg.m_pInitialiseFrom->text().toStdString(), "");
  EXPECT_EQ(plat::CurrentFolder(), dir.Path());
  EXPECT_TRUE(msgs->Texts().empty());
}

// Both modes ask before an existing layout: No returns to the name and leaves the file,
// Yes closes; a new name or an empty one (the caller's Cancel) asks nothing.
TEST(LayoutNewDialog, AnExistingLayoutIsReplacedOnlyOnYes) {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages msgs;
  const std::string existing = dir.Write("LABC001.QVL", "old layout");
  for (const bool saveAs : {false, true}) {
    for (const plat::Answer answer : {plat::IdNo, plat::IdYes}) {
      qvdlg::CQVLayNewDialog dlg("ABC");
      dlg.m_bSaveAs = saveAs;
      dlg.m_strLocation = dir.Path();
      dlg.OnInitDialog();
      // Typed without an extension: the dialog adds .QVL when it looks for the file, as the path
      // in the question shows, but m_strFileName comes back as typed.
      Type(dlg.m_pFileName, "LABC001");
      Type(dlg.m_pTitle, "Second try");
      msgs->Clear();
      // Queued after Clear and before OnOK, which asks the question and needs the answer at once.
      msgs->QueueAnswer(answer);
      dlg.OnOK();
      ASSERT_EQ(msgs->Messages().size(), 1u);
      EXPECT_EQ(msgs->Texts()[0],
                "The file\n\n" + existing + "\n\nalready exists. Do you want to replace it?");
      EXPECT_EQ(msgs->Messages()[0].buttons, plat::Buttons::YesNoDefaultNo);
      if (answer == plat::IdNo) {
        EXPECT_EQ(dlg.GetWindow()->result(), 0);
        EXPECT_EQ(dlg.GetWindow()->focusWidget(), dlg.m_pFileName);
      } else {
        EXPECT_EQ(dlg.GetWindow()->result(), plat::IdOk);
        EXPECT_EQ(dlg.m_strFileName, "LABC001");
        EXPECT_EQ(dlg.m_strTitle, "Second try");
      }
      // The dialog only asks and never writes, so the old contents remain even after Yes;
      // replacing the file is left to the caller.
      EXPECT_EQ(qvtest::ReadAll(existing), "old layout");
    }
  }
  for (const char* name : {"LABC002", ""}) {
    qvdlg::CQVLayNewDialog dlg("ABC");
    dlg.m_strLocation = dir.Path();
    dlg.OnInitDialog();
    Type(dlg.m_pFileName, name);
    msgs->Clear();
    dlg.OnOK();
    EXPECT_TRUE(msgs->Texts().empty()) << name;
    EXPECT_EQ(dlg.GetWindow()->result(), plat::IdOk);
    EXPECT_EQ(dlg.m_strFileName, name);
  }
}

// The limits are 80 characters for the name and 255 for the title. One character over is refused,
// with the focus put on the name box in the first case.
TEST(LayoutNewDialog, NamesAndTitlesAreLimited) {
  plat::ScopedScriptedMessages msgs;
  qvdlg::CQVLayNewDialog dlg("ABC");
  dlg.OnInitDialog();
  dlg.m_pFileName->setText(QString(81, 'n'));
  dlg.OnOK();
  EXPECT_EQ(msgs->Texts(), std::vector<std::string>{"Please enter no more than 80 characters."});
  EXPECT_EQ(dlg.GetWindow()->focusWidget(), dlg.m_pFileName);
  msgs->Clear();
  // Exactly 80 passes: the only message now is the one about the title, which has 256 characters.
  dlg.m_pFileName->setText(QString(80, 'n'));
  dlg.m_pTitle->setText(QString(256, 't'));
  dlg.OnOK();
  EXPECT_EQ(msgs->Texts(), std::vector<std::string>{"Please enter no more than 255 characters."});
  EXPECT_EQ(dlg.GetWindow()->result(), 0);
}

// The identifiers are out of order and one is repeated, so the highest (7), the last and the
// number of entries (4) cannot all be confused with the position found.
struct GoToList {
  CLayout list;
  GoToList() {
    list.SetSectionName("TURBINES");
    list.AddLocation(100, 200, 3);
    list.AddLocation(110, 210, 7);
    list.AddLocation(120, 220, 5);
    list.AddLocation(130, 230, 7);  // a second 7: the first one is found
  }
};

// The search runs from the start of the list and stops at the first match: 7 gives the point 110,
// 210 and not the later 130, 230.
TEST(GoToDialog, FindsTheFirstObjectWithTheIdentifier) {
  GoToList f;
  plat::ScopedScriptedMessages msgs;
  qvdlg::CQVGoToDlg dlg;
  dlg.m_pList = &f.list;
  dlg.m_nKind = 1;
  dlg.OnInitDialog();
  Type(dlg.m_pIdent, "7");
  dlg.OnOK();
  EXPECT_TRUE(msgs->Texts().empty());
  EXPECT_EQ(dlg.GetWindow()->result(), plat::IdOk);
  EXPECT_EQ(dlg.m_nIdent, 7);
  EXPECT_EQ(dlg.m_nEasting, 110);
  EXPECT_EQ(dlg.m_nNorthing, 210);
}

// Three checks in order: the number must lie in 1 to 100000, then must not exceed the list's
// highest identifier, then must be in the list. 100001 is also above 7 but gets the range message,
// and 4 passes the first two and fails the third.
TEST(GoToDialog, MissesSayWhyAndKeepTheDialog) {
  GoToList f;
  CLayout empty;
  plat::ScopedScriptedMessages msgs;
  struct Case {
    // May be null; a missing list is treated like an empty one, with a highest identifier of 0.
    CLayout* list;
    const char* ident;
    const char* message;
  } const cases[] = {
      {&f.list, "8", "Maximum identifier value is 7"},
      {&f.list, "4", "Identifier not found"},
      {&empty, "1", "Maximum identifier value is 0"},
      {nullptr, "1", "Maximum identifier value is 0"},
      {&f.list, "0", "Please enter an integer between 1 and 100000."},
      {&f.list, "100001", "Please enter an integer between 1 and 100000."},
  };
  for (const Case& c : cases) {
    qvdlg::CQVGoToDlg dlg;
    dlg.m_pList = c.list;
    dlg.OnInitDialog();
    Type(dlg.m_pIdent, c.ident);
    msgs->Clear();
    dlg.OnOK();
    EXPECT_EQ(msgs->Texts(), std::vector<std::string>{c.message}) << c.ident;
    EXPECT_EQ(dlg.GetWindow()->result(), 0);
    EXPECT_EQ(dlg.GetWindow()->focusWidget(), dlg.m_pIdent);
  }
}

// The kind uses the view's edit mode numbers, for example 1 for turbines and 5 for boundaries. A
// kind without a wording of its own, such as 0 or 9, falls back to the plain label.
TEST(GoToDialog, TheLabelNamesTheEditMode) {
  const std::pair<int, const char*> labels[] = {
      {1, "Turbine identifier :"},  {2, "Anemometer identifier :"}, {3, "House identifier :"},
      {4, "Feature :"},             {5, "Boundary :"},              {6, "Viewpoint identifier :"},
      {7, "Locator identifier :"},  {8, "Target identifier :"},     {10, "Text box identifier :"},
      {9, "Identifier :"},          {0, "Identifier :"}};
  for (const auto& [kind, text] : labels) {
    qvdlg::CQVGoToDlg dlg;
    dlg.m_nKind = kind;
    dlg.OnInitDialog();
    EXPECT_EQ(dlg.m_pKindLabel->text().toStdString(), text) << kind;
  }
}

// A rectangle is offered when no points are given yet or exactly four are. With 3 or 5 the option
// is disabled and the request for one is changed to a polygon.
TEST(PlaceTypeDialog, ARectangleNeedsNoneOrFourPoints) {
  struct Case {
    int points;
    bool rectangle;
  } const cases[] = {{0, true}, {4, true}, {3, false}, {5, false}};
  for (const Case& c : cases) {
    qvdlg::CQvPlaceTypeDlg dlg;
    dlg.m_nPoints = c.points;
    dlg.m_nShape = 1;
    dlg.OnInitDialog();
    EXPECT_EQ(dlg.m_pRectangle->isEnabled(), c.rectangle) << c.points;
    EXPECT_EQ(dlg.m_pRectangle->isChecked(), c.rectangle) << c.points;
    EXPECT_EQ(dlg.m_pPolygon->isChecked(), !c.rectangle) << c.points;
    // The member is corrected by OnInitDialog itself, so it agrees with the selected button before
    // OK is pressed.
    EXPECT_EQ(dlg.m_nShape, c.rectangle ? 1 : 0);
  }
}

// Inside, polygon and a margin of 0 are the defaults. After the changes OK returns side 0 for
// outside, shape 1 for rectangle and the margin, which may be negative.
TEST(PlaceTypeDialog, DefaultsAndChoicesComeBack) {
  plat::ScopedScriptedMessages msgs;
  qvdlg::CQvPlaceTypeDlg dlg;
  dlg.OnInitDialog();
  dlg.GetWindow()->show();
  // The simulated mouse clicks need a window that is on the screen and laid out, so the test stops
  // here if it does not appear.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(dlg.GetWindow()));
  EXPECT_TRUE(dlg.m_pInside->isChecked());
  EXPECT_TRUE(dlg.m_pPolygon->isChecked());
  EXPECT_EQ(Text(dlg.m_pMargin), "0");
  QTest::mouseClick(dlg.m_pOutside, Qt::LeftButton);
  QTest::mouseClick(dlg.m_pRectangle, Qt::LeftButton);
  // Each radio group keeps its own choice.
  EXPECT_TRUE(dlg.m_pOutside->isChecked());
  EXPECT_TRUE(dlg.m_pRectangle->isChecked());
  // One above the upper limit of 99999. The refusal leaves the dialog usable, so the same one then
  // accepts -250.
  Type(dlg.m_pMargin, "100000");
  dlg.OnOK();
  EXPECT_EQ(msgs->Texts(), std::vector<std::string>{"Please enter an integer between -99999 and 99999."});
  EXPECT_EQ(dlg.GetWindow()->result(), 0);
  Type(dlg.m_pMargin, "-250");
  dlg.OnOK();
  EXPECT_EQ(dlg.GetWindow()->result(), plat::IdOk);
  EXPECT_EQ(dlg.m_nSide, 0);
  EXPECT_EQ(dlg.m_nShape, 1);
  EXPECT_EQ(dlg.m_nMargin, -250);
}

TEST(AppendLayoutDialog, ChoosesBetweenTheTwoSources) {
  qvdlg::CQVLayoutAppendDlg dlg;
  dlg.OnInitDialog();
  dlg.GetWindow()->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(dlg.GetWindow()));
  EXPECT_TRUE(dlg.m_pQuorvane->isChecked());
  // Clicks near the left edge, on the button's indicator. A radio button ignores clicks beyond its
  // label, and the default point, the centre of the control, may lie there when the control is
  // wide.
  QTest::mouseClick(dlg.m_pExternal, Qt::LeftButton, {}, QPoint(6, dlg.m_pExternal->height() / 2));
  dlg.OnOK();
  EXPECT_EQ(dlg.GetWindow()->result(), plat::IdOk);
  EXPECT_EQ(dlg.m_nChoice, 1);
}

// An open layout and a project folder holding a layout file to append from.
struct AppendFixture {
  // The order of the members matters: the guard notes the old project folder before the
  // constructor body changes it, and the project must exist before the open layout that points to
  // it.
  qvtest::TempDir dir;
  FolderGuard guard;
  plat::ScopedScriptedMessages msgs;
  CQVProject project;
  CQVLayout open{&project};
  CMapRegion region;
  AppendFixture() {
    GetGlobalVars().SetProjectFolder(dir.Path());
    // The region ends at 5000 in both directions, so a point such as easting 9000 counts as off
    // the map.
    region.SetRegion(0, 0, 5000, 5000);
  }
  // Adds to the existing turbine group or creates it, numbering upwards from firstIdent. Without a
  // file name m_strFile is left alone, which lets a test mix turbines with and without one.
  static void AddTurbines(CQVLayout& layout, std::vector<std::pair<int32_t, int32_t>> at,
                          int32_t firstIdent, const char* file = nullptr) {
    CLayout* g = layout.FindLayout("TURBINES");
    if (!g) g = layout.AddLayout("TURBINES");
    for (const auto& [e, n] : at) {
      CLocation* r = g->AddLocation(e, n, firstIdent++);
      if (file) r->m_strFile = file;
    }
  }
  // Saves a layout with turbines 4 and 5 and an empty anemometer group, but no houses, so that a
  // test can ask for a kind the file does not hold.
  std::string SourceLayout(const std::string& name) {
    CQVLayout source(&project);
    AddTurbines(source, {{1000, 1000}, {1200, 1300}}, 4);
    source.AddLayout("ANEMOMETERS");
    const std::string path = dir / name;
    EXPECT_TRUE(source.OnSaveDocument(path, true));
    // Whatever the save reported is dropped, so a test sees only the messages of the dialog it
    // opens.
    msgs->Clear();
    return path;
  }
};

// One turbine names a file and the other does not. Both append dialogs refuse such a layout before
// they open, so DoModal returns Cancel without waiting for a user.
TEST(AppendQuorvaneLayoutDialog, MixedTurbineFilesInTheOpenLayoutCancelAtOnce) {
  AppendFixture f;
  AppendFixture::AddTurbines(f.open, {{10, 10}}, 1, "T.QVT");
  AppendFixture::AddTurbines(f.open, {{20, 20}}, 2);
  qvdlg::CQVLayoutAppQVDlg dlg(&f.project, &f.open, &f.region);
  EXPECT_EQ(dlg.DoModal(), plat::IdCancel);
  ASSERT_EQ(f.msgs->Texts().size(), 1u);
  // rfind with position 0 matches only at the very start, which makes this a test of how the
  // message begins; the rest of its text is left open.
  EXPECT_EQ(f.msgs->Texts()[0].rfind("There are 2 turbines in the original layout.\n\n - 1 ", 0), 0u);
  qvdlg::CQVLayoutAppExDlg external(&f.project, &f.open, &f.region);
  EXPECT_EQ(external.DoModal(), plat::IdCancel);
}

TEST(AppendQuorvaneLayoutDialog, AppendsTheChosenKindsAndStaysOpenWithoutAny) {
  AppendFixture f;
  const std::string source = f.SourceLayout("LABC002.QVL");
  qvdlg::CQVLayoutAppQVDlg dlg(&f.project, &f.open, &f.region);
  // Called by hand here, before OnInitDialog, because the test goes round DoModal to keep control
  // of the dialog.
  ASSERT_TRUE(dlg.CheckOpenLayout());
  dlg.OnInitDialog();
  EXPECT_TRUE(dlg.m_pTurbines->isChecked());
  EXPECT_FALSE(dlg.m_pAnemometers->isChecked());
  EXPECT_FALSE(dlg.m_pHouses->isChecked());
  // No file, a file that is missing, and a file without the chosen kinds.
  dlg.OnOK();
  EXPECT_EQ(f.msgs->Texts(), std::vector<std::string>{"Please specify a file name"});
  const std::string missing = f.dir / "gone.QVL";
  Type(dlg.m_pFile, QString::fromStdString(missing));
  f.msgs->Clear();
  dlg.OnOK();
  ASSERT_FALSE(f.msgs->Texts().empty());
  EXPECT_EQ(f.msgs->Texts().back(), "Could not open " + missing);
  Type(dlg.m_pFile, QString::fromStdString(source));
  dlg.m_pTurbines->setChecked(false);
  dlg.m_pHouses->setChecked(true);
  f.msgs->Clear();
  dlg.OnOK();
  // One message for each chosen kind that is missing, then one more because nothing at all was
  // found, and that keeps the dialog open.
  EXPECT_EQ(f.msgs->Texts(), (std::vector<std::string>{"Could not locate any houses in the appended file",
                                                       "No objects were found to append."}));
  EXPECT_EQ(dlg.GetWindow()->result(), 0);
  EXPECT_EQ(dlg.GetWindow()->focusWidget(), dlg.m_pFile);
  // The refused attempt must not leave an empty house group behind in the open layout.
  EXPECT_EQ(f.open.FindLayout("HOUSES"), nullptr);
  // Turbines into the empty layout keep their identifiers.
  dlg.m_pTurbines->setChecked(true);
  f.msgs->Clear();
  dlg.OnOK();
  // Houses are still ticked and still reported missing, but finding turbines is enough to append
  // them and close.
  EXPECT_EQ(f.msgs->Texts(), std::vector<std::string>{"Could not locate any houses in the appended file"});
  EXPECT_EQ(dlg.GetWindow()->result(), plat::IdOk);
  const CLayout* turbines = f.open.FindLayout("TURBINES");
  ASSERT_NE(turbines, nullptr);
  ASSERT_EQ(turbines->GetCount(), 2);
  // The source numbers its turbines from 4, and with none in the open layout they are not
  // renumbered from 1.
  EXPECT_EQ(turbines->GetAt(1)->m_nIdent, 4);
  EXPECT_EQ(turbines->GetAt(2)->m_nEasting, 1200);
  EXPECT_EQ(turbines->GetAt(2)->m_nNorthing, 1300);
}

TEST(AppendQuorvaneLayoutDialog, BrowseTakesLayoutFilesOnlyAndKeepsTheWorkingFolder) {
  AppendFixture f;
  plat::ScopedScriptedFileChoice files;
  const std::string layout = f.dir.Write("LABC001.QVL", qvtest::KeyedFile("[QVLAYOUT]", "One"));
  // Has the same kind of content as the valid file, so only its extension can cause the refusal.
  const std::string other = f.dir.Write("LABC001.TXT", qvtest::KeyedFile("[QVLAYOUT]", "Two"));
  plat::SetCurrentFolder("/");
  qvdlg::CQVLayoutAppQVDlg dlg(&f.project, &f.open, &f.region);
  dlg.OnInitDialog();
  files->QueueAnswer(other);
  Click(dlg, 4811);
  EXPECT_EQ(f.msgs->Texts(), std::vector<std::string>{"Invalid file qualifier - should be QVL : TXT"});
  EXPECT_EQ(Text(dlg.m_pFile), "");
  files->QueueAnswer(layout);
  Click(dlg, 4811);
  EXPECT_EQ(Text(dlg.m_pFile), layout);
  ASSERT_EQ(files->Requests().size(), 2u);
  EXPECT_EQ(files->Requests()[0].initialFolder, f.dir.Path());
  EXPECT_EQ(files->Requests()[0].filter, "Quorvane Layout (*.QVL)|*.QVL||");
  // The file choice starts in the project folder, but the working folder is as before, unlike in
  // the new layout dialog, whose choice moves it.
  EXPECT_EQ(plat::CurrentFolder(), "/");
}

// Three things decide what the controls show: an empty file box disables OK, fixed format adds the
// end columns and changes the labels, and just the turbines offer file names.
TEST(AppendExternalLayoutDialog, ControlsFollowKindFormatAndFile) {
  AppendFixture f;
  qvdlg::CQVLayoutAppExDlg dlg(&f.project, &f.open, &f.region);
  dlg.OnInitDialog();
  // The window must be shown, because isVisible is false for each control of a window that is not.
  dlg.GetWindow()->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(dlg.GetWindow()));
  auto clickRadio = [](QRadioButton* b) {
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
  };
  auto visible = [&](int id) { return dlg.GetDlgItem(id)->isVisible(); };
  QWidget* ok = dlg.GetDlgItem(plat::IdOk);
  EXPECT_FALSE(ok->isEnabled());
  Type(dlg.m_pFile, "points.txt");
  EXPECT_TRUE(ok->isEnabled());
  // Turbines in free format: names offered, no end columns.
  EXPECT_TRUE(visible(4335));
  EXPECT_TRUE(visible(4848));
  EXPECT_FALSE(visible(4840));
  EXPECT_FALSE(visible(4850));
  // The file name column is shown for turbines but stays disabled until the reading of file names
  // is switched on.
  EXPECT_FALSE(dlg.m_pNameStart->isEnabled());
  EXPECT_EQ(dlg.m_pEastLabel->text().toStdString(), "Position/column of Easting in line :");
  clickRadio(dlg.m_pFixed);
  EXPECT_TRUE(visible(4840));
  EXPECT_TRUE(visible(4842));
  EXPECT_TRUE(visible(4850));
  EXPECT_EQ(dlg.m_pEastLabel->text().toStdString(), "Start character of Easting in line :");
  EXPECT_EQ(dlg.m_pNameLabel->text().toStdString(), "Start character of file name in line :");
  QTest::mouseClick(dlg.m_pReadFileNames, Qt::LeftButton, {}, QPoint(6, dlg.m_pReadFileNames->height() / 2));
  EXPECT_TRUE(dlg.m_pNameStart->isEnabled());
  EXPECT_TRUE(dlg.m_pNameEnd->isEnabled());
  // Houses: no file names, and the switch goes off.
  clickRadio(dlg.m_pHouses);
  EXPECT_FALSE(visible(4335));
  EXPECT_FALSE(visible(4850));
  EXPECT_TRUE(visible(4840));
  // The box is unticked and its member set to 0 at once, so a choice made for turbines cannot
  // carry over to houses. The end columns stay visible because the format is still fixed.
  EXPECT_FALSE(dlg.m_pReadFileNames->isChecked());
  EXPECT_EQ(dlg.m_bReadFileNames, 0);
  dlg.m_pFile->clear();
  EXPECT_FALSE(ok->isEnabled());
}

// Each row starts a new dialog with one wrong entry and expects exactly one message, the focus on
// the control to correct, and no turbine group created in the open layout.
TEST(AppendExternalLayoutDialog, RefusalsKeepTheDialogAndTheLayout) {
  AppendFixture f;
  const std::string points = f.dir.Write("points.txt", "E N\r\n100 200\r\n");
  struct Case {
    const char* file;
    // 0 selects free format and 1 fixed format.
    int format;
    const char *east, *north, *headers;
    // Null stands for the "Could not open" message, which contains the full path and so can only
    // be put together in the loop.
    const char* message;
    // The id of the control that must have the focus after the refusal. Asking for 5 header lines
    // of a file with two is blamed on the file, so it expects the file box.
    int field;
  } const cases[] = {
      {"", 0, "1", "2", "0", "Please specify a file name", 4830},
      {"points.txt", 0, "2", "2", "0", "Northing must be different to Easting", 4834},
      {"points.txt", 1, "1", "3", "0", "End column cannot be less than start", 4842},
      {"gone.txt", 0, "1", "2", "0", nullptr, 4830},
      {"points.txt", 0, "1", "2", "5", "Unexpected end of file in header", 4830},
  };
  for (const Case& c : cases) {
    qvdlg::CQVLayoutAppExDlg dlg(&f.project, &f.open, &f.region);
    ASSERT_TRUE(dlg.CheckOpenLayout());
    dlg.OnInitDialog();
    // An empty name stays empty; joined to the folder it would give a path and miss the check for
    // no file name.
    const std::string path = *c.file ? f.dir / c.file : std::string();
    dlg.m_pFile->setText(QString::fromStdString(path));
    (c.format ? dlg.m_pFixed : dlg.m_pFree)->setChecked(true);
    dlg.m_pEastStart->setText(c.east);
    dlg.m_pNorthStart->setText(c.north);
    dlg.m_pHeaderLines->setText(c.headers);
    f.msgs->Clear();
    dlg.OnOK();
    const std::string message = c.message ? c.message : "Could not open " + path;
    EXPECT_EQ(f.msgs->Texts(), std::vector<std::string>{message});
    EXPECT_EQ(dlg.GetWindow()->focusWidget(), dlg.GetDlgItem(c.field)) << message;
    EXPECT_EQ(dlg.GetWindow()->result(), 0);
    EXPECT_EQ(f.open.FindLayout("TURBINES"), nullptr);
  }
  (void)points;
}

// With one header line skipped and columns 2 and 3 read, the first line gives 100.4 and 200.6,
// stored as 100 and 201 by rounding to the nearest metre. New identifiers follow the highest
// present, so after 7 come 8 and 9.
TEST(AppendExternalLayoutDialog, AppendsThePointsOfTheChosenKind) {
  AppendFixture f;
  const std::string path = f.dir.Write("mast.csv", "name,east,north\r\nA,100.4,200.6\r\nB,9000,300\r\n");
  // The group exists beforehand and is read through this pointer afterwards, so the points must be
  // added to it and not to a second group of the same name.
  CLayout* masts = f.open.AddLayout("ANEMOMETERS");
  masts->AddLocation(50, 50, 7);
  qvdlg::CQVLayoutAppExDlg dlg(&f.project, &f.open, &f.region);
  ASSERT_TRUE(dlg.CheckOpenLayout());
  dlg.OnInitDialog();
  dlg.m_pFile->setText(QString::fromStdString(path));
  dlg.m_pAnemometers->setChecked(true);
  dlg.m_pHeaderLines->setText("1");
  dlg.m_pEastStart->setText("2");
  dlg.m_pNorthStart->setText("3");
  dlg.OnOK();
  // The point at easting 9000 is outside the region and is counted in the message, yet it is
  // appended all the same, as the last checks show.
  EXPECT_EQ(f.msgs->Texts(), std::vector<std::string>{"1 points are not on the map region."});
  EXPECT_EQ(dlg.GetWindow()->result(), plat::IdOk);
  ASSERT_EQ(masts->GetCount(), 3);
  EXPECT_EQ(masts->GetAt(2)->m_nIdent, 8);
  EXPECT_EQ(masts->GetAt(2)->m_nEasting, 100);
  EXPECT_EQ(masts->GetAt(2)->m_nNorthing, 201);
  EXPECT_EQ(masts->GetAt(3)->m_nIdent, 9);
  EXPECT_EQ(masts->GetAt(3)->m_nEasting, 9000);
}

}  // namespace layoutdialogs_test
