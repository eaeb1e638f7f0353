#include "designer/ui/project/mapregnewdialog.h"
#include "designer/ui/project/qvfeaturesavedlg.h"
#include "designer/ui/project/qvprojectnewdlg.h"

#include "platform/filechoice.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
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

namespace {

std::string Text(QLineEdit* e) { return e->text().toStdString(); }

// Key clicks make QLineEdit emit textEdited for every character, as a user's typing does, whereas
// setText and clear emit textChanged without it. The dialogs therefore see each partial text on
// the way to the full one.
void Type(QLineEdit* e, const QString& text) {
  e->clear();
  QTest::keyClicks(e, text);
}

TEST(ProjectNewDialog, TheIdentifierProposesFolderAndAbbreviation) {
  plat::ScopedScriptedMessages msgs;
  qvdlg::CQVProjectNewDlg dlg;
  dlg.m_strLocation = "/data";
  dlg.OnInitDialog();
  EXPECT_EQ(Text(dlg.m_pLocation), "/data");
  EXPECT_TRUE(dlg.m_pAutoNames->isHidden());
  Type(dlg.m_pIdentifier, "North Hill 2");
  EXPECT_EQ(Text(dlg.m_pLocation), "/data/NorthHill2");
  EXPECT_EQ(Text(dlg.m_pAbbreviation), "NorthHill2");
  // OK reports the change and shows the identifier as it will be kept.
  dlg.OnOK();
  EXPECT_EQ(msgs->Texts(), std::vector<std::string>{
                               "The project identifier has been changed to meet the restrictions specified."});
  EXPECT_EQ(Text(dlg.m_pIdentifier), "NORTHHILL2");
  // QWidget::focusWidget gives the child that last received setFocus, even while the window is
  // inactive, so the check needs no real keyboard focus.
  EXPECT_EQ(dlg.GetWindow()->focusWidget(), dlg.m_pIdentifier);
  // Result 0 is QDialog's initial value: the first OK rewrote the identifier and did not close the
  // dialog. The second OK finds nothing left to change and closes it.
  EXPECT_EQ(dlg.GetWindow()->result(), 0);
  msgs->Clear();
  dlg.OnOK();
  EXPECT_TRUE(msgs->Texts().empty());
  EXPECT_EQ(dlg.GetWindow()->result(), plat::IdOk);
  EXPECT_EQ(dlg.m_strProjectId, "NORTHHILL2");
  // The path is location, separator, abbreviation and .QVP. It keeps the mixed case of NorthHill2,
  // since the change to capitals touched the identifier alone.
  EXPECT_EQ(dlg.GetProjectPath(), "/data/NorthHill2/NorthHill2.QVP");
}

TEST(ProjectNewDialog, ProposalsReplaceTheLastNameAndDropSeparators) {
  plat::ScopedScriptedMessages msgs;
  qvdlg::CQVProjectNewDlg dlg;
  // The literal holds two backslashes and a slash after /data. All three trailing separators, of
  // both kinds, must go before the name is appended.
  dlg.m_strLocation = "/data\\\\/";
  dlg.OnInitDialog();
  Type(dlg.m_pIdentifier, "ABC");
  EXPECT_EQ(Text(dlg.m_pLocation), "/data/ABC");
  // Typing passes through A, AB and ABD. Each proposal has to replace the one before it, or the
  // location would grow to something like /data/ABC/A/AB/ABD.
  Type(dlg.m_pIdentifier, "ABD");
  EXPECT_EQ(Text(dlg.m_pLocation), "/data/ABD");
  // A hand-edited location gets the name appended.
  dlg.m_pLocation->setText("/sites");
  Type(dlg.m_pIdentifier, "ABE");
  EXPECT_EQ(Text(dlg.m_pLocation), "/sites/ABE");
  // A letter outside ASCII is dropped; an empty identifier leaves one separator.
  dlg.m_pIdentifier->setText(QString::fromUtf8("K\xc3\xa9ry"));
  dlg.OnIdentifierChanged();
  EXPECT_EQ(Text(dlg.m_pLocation), "/sites/Kry");
  EXPECT_EQ(Text(dlg.m_pAbbreviation), "Kry");
  dlg.m_pIdentifier->selectAll();
  // A single Delete on the selection empties the field through a key event. Type with an empty
  // string would send no key, because its clear call is not an edit by the user.
  QTest::keyClick(dlg.m_pIdentifier, Qt::Key_Delete);
  EXPECT_EQ(Text(dlg.m_pLocation), "/sites/");
  // Ampersand, hyphen and underscore survive the filter; the dot, the space and the byte above 127
  // are dropped.
  EXPECT_EQ(qvdlg::CQVProjectNewDlg::FilterIdentifier("a&b-c_d.e f\x80"), "a&b-c_def");
}

TEST(ProjectNewDialog, RefusalsKeepTheDialogWithTheFocusOnTheField) {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages msgs;
  const std::string existing = dir.Write("NH.QVP", "old project");
  struct Case {
    const char *id, *location, *abbreviation, *message;
    int field;  // 0 identifier, 1 location, 2 abbreviation
  } const cases[] = {
      {"", "/x", "NH", "Please enter a project identifier.", 0},
      {"NH", "", "NH", "Please enter a location.", 1},
      {"NH", "/x", "", "Please enter a project abbreviation.", 2},
      {"NH", "/x", "a/b", "The project abbreviation cannot contain the folder separators / or \\.", 2},
      {"NH", "/x", "a\\b", "The project abbreviation cannot contain the folder separators / or \\.", 2},
  };
  // Every row has one bad field, and a fresh dialog per row keeps the focus and result of one row
  // from deciding the next.
  for (const Case& c : cases) {
    qvdlg::CQVProjectNewDlg dlg;
    dlg.OnInitDialog();
    QLineEdit* fields[] = {dlg.m_pIdentifier, dlg.m_pLocation, dlg.m_pAbbreviation};
    dlg.m_pIdentifier->setText(c.id);
    dlg.m_pLocation->setText(c.location);
    dlg.m_pAbbreviation->setText(c.abbreviation);
    msgs->Clear();
    dlg.OnOK();
    EXPECT_EQ(msgs->Texts(), std::vector<std::string>{c.message});
    EXPECT_EQ(dlg.GetWindow()->focusWidget(), fields[c.field]) << c.message;
    EXPECT_EQ(dlg.GetWindow()->result(), 0);
  }
  // An existing project: No keeps the dialog on the location, Yes closes it, and the old
  // file is still there either way.
  for (const plat::Answer answer : {plat::IdNo, plat::IdYes}) {
    qvdlg::CQVProjectNewDlg dlg;
    dlg.OnInitDialog();
    dlg.m_pIdentifier->setText("NH");
    // The location ends in a separator, yet the path in the message must match the existing
    // file's, so no second separator may be added.
    dlg.m_pLocation->setText(QString::fromStdString(dir.Path() + "/"));
    dlg.m_pAbbreviation->setText("NH");
    msgs->Clear();
    msgs->QueueAnswer(answer);
    dlg.OnOK();
    // An ASSERT rather than an EXPECT, because the lines below index the first message and must
    // not run on an empty list.
    ASSERT_EQ(msgs->Messages().size(), 1u);
    EXPECT_EQ(msgs->Texts()[0], "Project :" + existing + "\nalready exists\n\nDo you want to replace it?");
    EXPECT_EQ(msgs->Messages()[0].icon, plat::Icon::Exclamation);
    if (answer == plat::IdNo) {
      EXPECT_EQ(dlg.GetWindow()->focusWidget(), dlg.m_pLocation);
      EXPECT_EQ(dlg.GetWindow()->result(), 0);
    } else {
      EXPECT_EQ(dlg.GetWindow()->result(), plat::IdOk);
    }
    EXPECT_EQ(qvtest::ReadAll(existing), "old project");
  }
}

// Locations are taken up to the system's limit on paths, far beyond 255 characters.
TEST(ProjectNewDialog, LongLocationsAreTaken) {
  plat::ScopedScriptedMessages msgs;
  // This comes to 368 characters: 6 for /data/, three names of 120 and two separators.
  const std::string deep = "/data/" + std::string(120, 'a') + "/" + std::string(120, 'b') + "/" +
                           std::string(120, 'c');
  qvdlg::CQVProjectNewDlg dlg;
  dlg.m_strLocation = deep;
  dlg.OnInitDialog();
  Type(dlg.m_pIdentifier, "Moor");
  // Mixed case alone brings no message: Moor passes on the first OK, while North Hill 2, which has
  // spaces to lose, is reported and needs a second one.
  dlg.OnOK();
  EXPECT_TRUE(msgs->Texts().empty());
  EXPECT_EQ(dlg.GetWindow()->result(), plat::IdOk);
  EXPECT_EQ(dlg.m_strLocation, deep + "/Moor");
  EXPECT_EQ(dlg.GetProjectPath(), deep + "/Moor/Moor.QVP");
}

TEST(ProjectNewDialog, ChangeLocationAppendsTheNameAgain) {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages msgs;
  plat::ScopedScriptedFileChoice files;
  const std::string start = plat::CurrentFolder();
  plat::CreateFolder(dir / "Sites");
  files->QueueAnswer(dir / "Sites");
  qvdlg::CQVProjectNewDlg dlg;
  dlg.m_strLocation = "/data";
  dlg.OnInitDialog();
  Type(dlg.m_pIdentifier, "Moor");
  // The chosen folder replaces /data, and the name from the typed identifier is put after it,
  // giving Sites/Moor rather than the bare choice.
  dlg.OnChangeLocation();
  EXPECT_EQ(Text(dlg.m_pLocation), dir / "Sites/Moor");
  plat::SetCurrentFolder(start);
}

TEST(ProjectCheckDialog, BrowseAndClearTheExcludedFolder) {
  qvtest::TempDir dir;
  plat::ScopedScriptedFileChoice files;
  const std::string start = plat::CurrentFolder();
  qvdlg::CQVProjectCheckDlg dlg;
  dlg.m_bCheckBlank = 1;
  dlg.OnInitDialog();
  EXPECT_TRUE(dlg.m_pFolder->isReadOnly());
  EXPECT_TRUE(dlg.m_pCheckBlank->isChecked());
  dlg.m_pAllowSearch->setChecked(false);
  files->QueueAnswer(dir.Path());
  // Browsing must not undo other edits: the box unticked just before has to read 0 in
  // m_bAllowSearch afterwards, although OnOK has not run.
  dlg.OnBrowse();
  EXPECT_EQ(dlg.m_strFolder, dir.Path());
  EXPECT_EQ(Text(dlg.m_pFolder), dir.Path());
  EXPECT_EQ(dlg.m_bAllowSearch, 0);
  dlg.OnClear();
  EXPECT_EQ(Text(dlg.m_pFolder), "");
  plat::SetCurrentFolder(start);
}

TEST(MapRegionDialog, GeneratedNamesFollowTheHighestNumber) {
  qvtest::TempDir dir;
  const std::string start = plat::CurrentFolder();
  // NextFileName looks at the files in the current folder, so this has to point at the temporary
  // folder before the first call.
  plat::SetCurrentFolder(dir.Path());
  qvdlg::CMapRegNewDialog dlg("ABC");
  dlg.OnInitDialog();
  EXPECT_EQ(dlg.NextFileName(), "ABC001");
  dir.Write("ABCSIT.GTH", "");
  EXPECT_EQ(dlg.NextFileName(), "ABC001");
  dir.Write("ABC001.GTH", "");
  dir.Write("abc007.gth", "");
  dir.Write("ABD009.GTH", "");
  // The highest number for the prefix counts, not the first gap: 001 and 007 give 008 although 002
  // is free. Case is ignored, so abc007.gth counts; ABD009 has another prefix and ABCSIT has no
  // number.
  dlg.OnGenerateName();
  EXPECT_EQ(Text(dlg.m_pFileName), "ABC008");
  dir.Write("ABC999.GTH", "");
  // Three digits are a minimum width, so 999 is followed by 1000 instead of wrapping or being cut.
  EXPECT_EQ(dlg.NextFileName(), "ABC1000");
  dlg.m_strPrefix = "H";
  // The prefix goes in front of the whole name, and the ABC files no longer count, so numbering
  // starts again at 001.
  EXPECT_EQ(dlg.NextFileName(), "HABC001");
  plat::SetCurrentFolder(start);
}

TEST(MapRegionDialog, RelativeExtentsComeBackAbsolute) {
  plat::ScopedScriptedMessages msgs;
  qvdlg::CMapRegNewDialog dlg("NH");
  dlg.m_nOriginX = 400000;
  dlg.m_nOriginY = 6100000;
  dlg.m_nWest = 400000;
  dlg.m_nSouth = 6100000;
  dlg.m_nEast = 402000;
  dlg.m_nNorth = 6102000;
  // The spacing is shown as 25, and that value is what OK works with: the new width of 1000 is 40
  // steps of 25 but no whole number of steps of 25.004.
  dlg.m_dSpacing = 25.004;
  dlg.OnInitDialog();
  EXPECT_EQ(Text(dlg.m_pWest), "0");
  EXPECT_EQ(Text(dlg.m_pEast), "2000");
  EXPECT_EQ(dlg.m_pSpacing->text().toDouble(), 25.0);
  dlg.m_pWest->setText("1000");
  dlg.m_pFileName->setText("NH002");
  dlg.OnOK();
  EXPECT_TRUE(msgs->Texts().empty());
  EXPECT_EQ(dlg.GetWindow()->result(), plat::IdOk);
  // The origin is added back on OK: 1000 typed plus 400000 gives 401000. East was left at 2000 and
  // returns to 402000.
  EXPECT_EQ(dlg.m_nWest, 401000);
  EXPECT_EQ(dlg.m_nEast, 402000);
  EXPECT_EQ(dlg.m_nSpacing, 25);
  // The box swaps the display to absolute.
  dlg.OnShowRelative();
  EXPECT_EQ(Text(dlg.m_pWest), "401000");
  EXPECT_FALSE(dlg.m_pShowRelative->isChecked());
}

TEST(MapRegionDialog, ChecksStopAtTheFirstFailure) {
  plat::ScopedScriptedMessages msgs;
  // A row may break more than one rule, and the message shows which check comes first: south -5
  // with north 100 is also 105 apart, no multiple of 10, yet the negative value is reported. Equal
  // west and east are refused too. Spacing may be fractional: 100 / 2.5 is 40, but 101 / 2.5 is
  // 40.4. Errors about east or north put the focus on west or south.
  struct Case {
    const char* name;
    int w, s, e, n;
    const char* spacing;
    const char* message;
    int field;  // 0 name, 1 west, 2 south
  } const cases[] = {
      {"NHSIT", 0, 0, 100, 100, "50", "The name NHSIT is kept for the site map.", 0},
      {"nhsit", 0, 0, 100, 100, "50", "The name NHSIT is kept for the site map.", 0},
      {"../x", 0, 0, 100, 100, "50", "The file name must be a plain name without a folder.", 0},
      {"a\\b", 0, 0, 100, 100, "50", "The file name must be a plain name without a folder.", 0},
      {"R", -10, 0, 100, 100, "10", "Absolute location cannot be less than 0", 1},
      {"R", 100, 0, 100, 100, "10", "East must be greater than West", 1},
      {"R", 0, -5, 100, 100, "10", "Absolute location cannot be less than 0", 2},
      {"R", 0, 100, 100, 50, "10", "North must be greater than South", 2},
      {"R", 0, 0, 105, 100, "10", "The distance East-West must be a multiple of the grid spacing", 1},
      {"R", 0, 0, 100, 101, "2.5", "The distance North-South must be a multiple of the grid spacing", 2},
  };
  for (const Case& c : cases) {
    qvdlg::CMapRegNewDialog dlg("NH");
    // With relative display off, the numbers typed below are absolute and no origin is added to
    // them.
    dlg.m_bShowRelative = 0;
    dlg.OnInitDialog();
    QLineEdit* fields[] = {dlg.m_pFileName, dlg.m_pWest, dlg.m_pSouth};
    dlg.m_pFileName->setText(c.name);
    dlg.m_pWest->setText(QString::number(c.w));
    dlg.m_pSouth->setText(QString::number(c.s));
    dlg.m_pEast->setText(QString::number(c.e));
    dlg.m_pNorth->setText(QString::number(c.n));
    dlg.m_pSpacing->setText(c.spacing);
    msgs->Clear();
    dlg.OnOK();
    EXPECT_EQ(msgs->Texts(), std::vector<std::string>{c.message}) << c.message;
    EXPECT_EQ(dlg.GetWindow()->focusWidget(), fields[c.field]) << c.message;
    EXPECT_EQ(dlg.GetWindow()->result(), 0);
  }
}

TEST(MapTilingDialogs, ModesAndEnabling) {
  plat::ScopedScriptedMessages msgs;
  {
    qvdlg::CQVMapArchiveDlg dlg;
    dlg.m_bUseMapArchive = 0;
    dlg.OnInitDialog();
    EXPECT_EQ(dlg.GetWindow()->windowTitle(), "Map Tiling Defaults");
    // isHidden reports the widget's own state. isVisible would also be false for any child of a
    // window that is not shown, and so could not tell the two modes apart.
    EXPECT_TRUE(dlg.m_pSetDefaults->isHidden());
    EXPECT_FALSE(dlg.m_pUseSingle->isEnabled());
    EXPECT_FALSE(dlg.GetDlgItem(4324)->isEnabled());
    // click emits clicked as a mouse press would, which setChecked does not. The member and the
    // dependent controls must follow at once, without waiting for OK.
    dlg.m_pUseTiling->click();
    EXPECT_EQ(dlg.m_bUseMapArchive, 1);
    EXPECT_TRUE(dlg.m_pUseSingle->isEnabled());
    EXPECT_TRUE(dlg.GetDlgItem(4324)->isEnabled());
  }
  {
    qvdlg::CQVMapArchiveDlg dlg;
    dlg.m_nProjectMode = 1;
    dlg.OnInitDialog();
    EXPECT_EQ(dlg.GetWindow()->windowTitle(), "Map Tiling for Project");
    EXPECT_TRUE(dlg.GetDlgItem(4324)->isHidden());
    EXPECT_FALSE(dlg.m_pSetDefaults->isHidden());
    EXPECT_EQ(dlg.m_pNote->text(), "These settings are only used in the present project.");
    dlg.m_pSetDefaults->click();
    EXPECT_EQ(dlg.m_bSetDefaults, 1);
  }
  // The level must lie strictly between 100 and 200, while the pixel limits 64 and 3200 are
  // themselves allowed. The rows sit on both sides of each bound.
  struct Case {
    const char *level, *pixels;
    bool ok;
  } const cases[] = {{"100", "800", false}, {"200", "800", false}, {"120", "63", false},
                     {"120", "3201", false}, {"101", "64", true}, {"199", "3200", true}};
  for (const Case& c : cases) {
    qvdlg::CQVMapArchPrefDlg prefs;
    prefs.OnInitDialog();
    prefs.m_pSwitch->setText(c.level);
    prefs.m_pMaxPixels->setText(c.pixels);
    msgs->Clear();
    prefs.OnOK();
    EXPECT_EQ(prefs.GetWindow()->result() == plat::IdOk, c.ok) << c.level << " " << c.pixels;
    EXPECT_EQ(msgs->Texts().empty(), c.ok);
  }
}

TEST(FeatureSaveDialog, TheChoiceFollowsTheRadioGroup) {
  qvdlg::CQVFeatureSaveDlg dlg;
  // The title is read before OnInitDialog, so it must already be set when the constructor returns.
  EXPECT_EQ(dlg.GetWindow()->windowTitle(), "Save Features");
  dlg.OnInitDialog();
  EXPECT_TRUE(dlg.m_pChoices[0]->isChecked());
  EXPECT_EQ(dlg.m_pChoices[0]->text(), "Save features in their defined files ");
  // The index in m_pChoices is the value OnOK stores in m_nChoice, so reordering the buttons would
  // change what a choice means to the caller.
  dlg.m_pChoices[2]->setChecked(true);
  dlg.OnOK();
  EXPECT_EQ(dlg.m_nChoice, 2);
  EXPECT_EQ(dlg.GetWindow()->result(), plat::IdOk);
}

}  // namespace
