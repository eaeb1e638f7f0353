// The photomontage run-data sheet driven through the document's Edit > Run Data and
// File > New over a copy of the sample, its pages' controls pressed as a user would.
#include "photomontage/ui/sheet/qvmontageeditsheet.h"

#include "photomontage/ui/sheet/avlightdlgs.h"
#include "photomontage/ui/sheet/avschematicdlg.h"
#include "photomontage/ui/sheet/multilayoutdlg.h"

#include "datadocs/project/qvproject.h"
#include "foundation/globalvars.h"
#include "foundation/ui/colourbtn.h"
#include "photomontage/data/qvwiredata.h"
#include "photomontage/ui/qvmontager5doc.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "tests/photomontage/ui/dialogtyping.h"
#include "tests/support/helptopics.h"
#include "tests/support/qtapp.h"
#include "tests/support/samplecopy.h"

#include <QLineEdit>
#include <QTreeWidget>
#include <QSlider>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// Page positions in the sheet, as SetActivePage takes them and GetActiveIndex returns them.
enum : int { kFiles = 0, kSun = 1, kColour = 2, kEarth = 3, kLabels = 4, kCumulative = 5 };

// A document over its own copy of the sample, with the edit sheet handed to it. A test sets
// m_RunModal on the sheet to stand for the user: EditRunData or OnNewDocument runs it in place of
// a modal loop, and the window result it returns decides between OK and Cancel. The document is
// declared after the project it was made with, so it is destroyed first.
struct SheetSite {
  qvtest::TempDir dir;
  CQVProject project;
  std::unique_ptr<CQvMontageR5Doc> doc;
  CQvMontageEditSheet* sheet = nullptr;  // the document's
  SheetSite() {
    // Settings are directed to the temporary folder, away from the user's own and those of other
    // tests, before SetProfile names the application.
    setenv("QV_USER_CONFIG_DIR", (dir / "user").c_str(), 1);
    setenv("QV_MACHINE_CONFIG_DIR", (dir / "machine").c_str(), 1);
    plat::SetProfile("Kelmor Release 5", "QvMontageR5");
    qvtest::CopySamples(dir);
    EXPECT_TRUE(project.OnOpenDocument(dir / "Sample/Sample.QVP"));
    GetGlobalVars().SetFolder("Project", project.GetFolder());
    GetGlobalVars().SetFolder("Module", plat::JoinPath(project.GetFolder(), "Photomontage"));
    doc = std::make_unique<CQvMontageR5Doc>(project);
    EXPECT_TRUE(doc->OnNewDocument());
    auto s = std::make_unique<CQvMontageEditSheet>();
    // The raw pointer is taken before ownership moves to the document; it stays valid as long as
    // the document keeps this sheet.
    sheet = s.get();
    doc->SetEditSheet(std::move(s));
  }
  ~SheetSite() {
    // Environment variables outlive the fixture; left set, they would still name this test's
    // folder in the tests that follow.
    unsetenv("QV_USER_CONFIG_DIR");
    unsetenv("QV_MACHINE_CONFIG_DIR");
  }
  std::string Run() const { return dir / "Sample/Photomontage/SMP01.QVV"; }
  bool Open() { return doc->OnOpenDocument(Run()); }
  // The run as written now, but for the lines a save changes.
  std::string Written(const std::string& name) {
    // Saves under another name, leaving SMP01.QVV as it was, and cuts the first Version= entry up
    // to its line end. With no line end after it, the erase runs to the end of the text.
    const std::string path = dir / name;
    EXPECT_TRUE(doc->GetRunData()->OnSaveDocument(path));
    std::string text = ddtest::WithoutTimeLines(qvtest::ReadAll(path));
    const size_t at = text.find("Version=");
    return at == std::string::npos ? text : text.erase(at, text.find('\n', at) - at);
  }
};

// ASSERT in here returns from this helper, not from the test, so a control that refuses the typing
// is reported with its id and the caller carries on.
void Type(plat::Dialog& page, int id, const std::string& text) {
  ASSERT_TRUE(plat::TypeIntoControl(page.GetDlgItem(id), text)) << id;
}

// The button is drawn into an image and read at its centre; the mask drops the alpha byte, leaving
// 0xRRGGBB to compare with ScreenToRgb.
QRgb Face(CColourBtn* button) {
  const QImage image = button->grab().toImage();
  return image.pixel(image.width() / 2, image.height() / 2) & 0xFFFFFFu;
}

// Screen colours hold red in the low byte and blue in the third, so the two change places:
// 0x804020 becomes 0x204080.
QRgb ScreenToRgb(uint32_t screen) {
  return ((screen & 0xFF) << 16) | (screen & 0xFF00) | ((screen >> 16) & 0xFF);
}

// Answers File > New without a window. The name becomes the run's file, VNEW.QVV, and the title
// goes into its header.
class ScriptedNewDialog : public IQvRunNewDialog {
 public:
  bool Run(const CQvRunNewFileRequest&, CQvRunNewFileAnswer* answer) override {
    answer->name = "VNEW";
    answer->title = "A new photomontage";
    return true;
  }
};

}  // namespace

TEST(MontageEditSheet, EditingEveryPageThenCancelLeavesTheRunAsItWas) {
  plat::ScopedScriptedMessages msgs;
  SheetSite s;
  ASSERT_TRUE(s.Open());
  const std::string before = s.Written("before.QVV");
  // The lambda returns the dialog's result, and ASSERT macros need a void function, so checks
  // inside it are EXPECT; a failure is recorded and the sheet still gets closed.
  s.sheet->m_RunModal = [&](plat::PropertySheet& sh) {
    EXPECT_TRUE(sh.SetActivePage(kFiles));
    Type(s.sheet->Files(), CQvMontageFilePage::idAngle, "12.5");
    EXPECT_TRUE(sh.SetActivePage(kSun));
    // A preset can hold the ambient field read-only, as sun type 4 does in a later test, so the
    // custom choice comes before the typing.
    s.sheet->Sun().GetDlgButton(CQvMontageSunPage::idCustom)->click();
    Type(s.sheet->Sun(), CQvMontageSunPage::idAmbient, "33");
    EXPECT_TRUE(sh.SetActivePage(kColour));
    Type(s.sheet->Colour(), CQvMontageColourPage::idBlur, "4");
    EXPECT_TRUE(sh.SetActivePage(kEarth));
    Type(s.sheet->Earth(), idcEarthRadius, "7000");
    EXPECT_TRUE(sh.SetActivePage(kLabels));
    Type(s.sheet->Labels(), CQvMontageLegPage::idTitle, "Another\ntitle");
    EXPECT_TRUE(sh.SetActivePage(kCumulative));
    Type(s.sheet->Cumulative(), CQvMontageCumPage::idLabel, "Another farm");
    // Leaving the last page makes it read its controls back too, so by now each page's edit has
    // been taken up and Cancel has something to drop.
    EXPECT_TRUE(sh.SetActivePage(kFiles));
    sh.PressCancel();
    return sh.GetWindow()->result();
  };
  EXPECT_FALSE(s.doc->EditRunData(1));
  EXPECT_FALSE(s.doc->IsModified());
  // IsModified alone would miss a change left in the run's data; comparing the saved text catches
  // it.
  EXPECT_EQ(s.Written("after.QVV"), before);
  EXPECT_TRUE(msgs->Texts().empty()) << ::testing::PrintToString(msgs->Texts());
}

TEST(MontageEditSheet, TheMainWindFarmsLabelEditedOnTheCumulativePageSurvivesAPageChange) {
  plat::ScopedScriptedMessages msgs;
  SheetSite s;
  ASSERT_TRUE(s.Open());
  std::string shownAgain;
  s.sheet->m_RunModal = [&](plat::PropertySheet& sh) {
    EXPECT_TRUE(sh.SetActivePage(kFiles));
    EXPECT_TRUE(sh.SetActivePage(kCumulative));
    CQvMontageCumPage& cum = s.sheet->Cumulative();
    EXPECT_EQ(cum.GetDlgItemText(CQvMontageCumPage::idLabel), "Sample wind farm");
    EXPECT_EQ(cum.GetDlgItemText(CQvMontageCumPage::idLayout), "Layout1.QVL");
    // The main wind farm: its layout belongs to the Files page, and there is no other.
    EXPECT_FALSE(cum.GetDlgItem(CQvMontageCumPage::idLayout)->isEnabled());
    EXPECT_FALSE(cum.GetDlgItem(CQvMontageCumPage::idNext)->isEnabled());
    EXPECT_EQ(cum.GetDlgItemText(CQvMontageCumPage::idLightCount), "There are 0 aviation lights defined.");
    Type(cum, CQvMontageCumPage::idLabel, "The lane's wind farm");
    // The way to Files and back has the page store the label and show it afresh; losing it in
    // either step would bring back "Sample wind farm".
    EXPECT_TRUE(sh.SetActivePage(kFiles));
    EXPECT_TRUE(sh.SetActivePage(kCumulative));
    shownAgain = cum.GetDlgItemText(CQvMontageCumPage::idLabel);
    sh.PressFinish();
    return sh.GetWindow()->result();
  };
  ASSERT_TRUE(s.doc->EditRunData(1));
  EXPECT_EQ(shownAgain, "The lane's wind farm");
  EXPECT_EQ(s.doc->GetRunData()->GetWireData().m_Farms[0].Label, "The lane's wind farm");
  EXPECT_TRUE(s.doc->IsModified());
  // A new label alone marks the run as modified, without counting as a changed photograph or a
  // changed layout.
  EXPECT_FALSE(s.doc->PhotoChanged());
  EXPECT_FALSE(s.doc->LayoutChanged());
  EXPECT_TRUE(msgs->Texts().empty()) << ::testing::PrintToString(msgs->Texts());
}

TEST(MontageEditSheet, HelpAsksForTheActivePagesTopic) {
  plat::ScopedScriptedMessages msgs;
  SheetSite s;
  ASSERT_TRUE(s.Open());
  std::vector<int> asked;
  // Records the context instead of opening the help.
  s.sheet->m_Help = [&](int context) { asked.push_back(context); };
  s.sheet->m_RunModal = [&](plat::PropertySheet& sh) {
    EXPECT_TRUE(sh.SetActivePage(kFiles));
    for (int page : {kFiles, kSun, kColour, kEarth, kLabels, kCumulative}) {
      EXPECT_TRUE(sh.SetActivePage(page));
      sh.PressHelp();
    }
    sh.PressCancel();
    return sh.GetWindow()->result();
  };
  EXPECT_FALSE(s.doc->EditRunData(1));
  // In the order the loop visits the pages, each a number on top of 0x20000, for example 0x20000 +
  // 311 = 131383 for Files.
  const std::vector<int> expected = {0x20000 + 311, 0x20000 + 314, 0x20000 + 331,
                                     0x20000 + 322, 0x20000 + 383, 0x20000 + 384};
  EXPECT_EQ(asked, expected);
  qvtest::ExpectHelpTopics("qvmontage", asked);
}

TEST(MontageEditSheet, APalettePhotoKeepsTheFilesPageAndTheSamplePhotoPasses) {
  plat::ScopedScriptedMessages msgs;
  SheetSite s;
  ASSERT_TRUE(s.Open());
  const std::string photos = s.dir / "Sample/Photomontage/Photos";
  // Copies one band of the sample photograph into a GIF, a format that stores palette indices, so
  // the file is a readable image that is not 24-bit. Needs the gdal_translate program on the path;
  // without it the next line ends the test.
  const std::string cmd = "gdal_translate -q -of GIF -b 1 '" + photos + "/SMP01.jpg' '" + photos + "/grey.gif'";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  // -1 is no page, so the check against kFiles, which is 0, cannot pass unless the sheet ran.
  int keptOn = -1;
  std::string shownPhoto;
  s.sheet->m_RunModal = [&](plat::PropertySheet& sh) {
    EXPECT_TRUE(sh.SetActivePage(kFiles));
    CQvMontageFilePage& files = s.sheet->Files();
    shownPhoto = files.GetDlgItemText(CQvMontageFilePage::idPhoto);
    Type(files, CQvMontageFilePage::idPhoto, "./Photomontage/Photos/grey.gif");
    // A page that refuses its contents makes SetActivePage return false and stays active.
    EXPECT_FALSE(sh.SetActivePage(kSun));
    keptOn = sh.GetActiveIndex();
    // Typing the first path back lets PressFinish through; the one message counted below belongs
    // to the GIF.
    Type(files, CQvMontageFilePage::idPhoto, shownPhoto);
    sh.PressFinish();
    return sh.GetWindow()->result();
  };
  ASSERT_TRUE(s.doc->EditRunData(1));
  EXPECT_EQ(keptOn, kFiles);
  EXPECT_EQ(shownPhoto, "./Photomontage/Photos/SMP01.jpg");
  ASSERT_EQ(msgs->Texts().size(), 1u);
  EXPECT_EQ(msgs->Texts()[0], "Photo must be 24-bit full colour image file");
  // Shown with the platform's separators, stored in the run's own form.
  EXPECT_EQ(s.doc->GetRunData()->PhotoFile, ".\\Photomontage\\Photos\\SMP01.jpg");
}

TEST(MontageEditSheet, TheCumulativePageShowsEachWindFarmsColoursOnItsButtons) {
  plat::ScopedScriptedMessages msgs;
  SheetSite s;
  ASSERT_TRUE(s.Open());
  CQvWireData& wire = s.doc->GetRunData()->GetWireData();
  // m_nNoOfQuorvanes counts the additional wind farms. Entry 0 of m_Farms is the main one and is
  // not counted, so 1 brings entry 1 into use.
  wire.m_nNoOfQuorvanes = 1;
  wire.m_Farms[1].LayoutFile = "Layout1.QVL";
  wire.m_Farms[1].ColourTurbine = 0x00C000;
  wire.m_Farms[1].ColourFill = 0x804020;
  // The main wind farm takes the view's colours as the sheet is loaded.
  s.doc->SetViewColours([] {
    CQvMontageViewColours c;
    c.turbine = 0x0000FF;
    c.fill = 0xFFFF00;
    return c;
  }, {});
  // First index the wind farm, second its turbine or fill colour.
  QRgb shown[2][2] = {};
  s.sheet->m_RunModal = [&](plat::PropertySheet& sh) {
    EXPECT_TRUE(sh.SetActivePage(kFiles));
    sh.GetWindow()->resize(600, 600);
    EXPECT_TRUE(sh.SetActivePage(kCumulative));
    CQvMontageCumPage& cum = s.sheet->Cumulative();
    shown[0][0] = Face(cum.TurbineButton());
    shown[0][1] = Face(cum.FillButton());
    cum.GetDlgButton(CQvMontageCumPage::idNext)->click();
    EXPECT_EQ(cum.GetDlgItemText(CQvMontageCumPage::idCurrent), "1");
    shown[1][0] = Face(cum.TurbineButton());
    shown[1][1] = Face(cum.FillButton());
    sh.PressCancel();
    return sh.GetWindow()->result();
  };
  EXPECT_FALSE(s.doc->EditRunData(1));
  EXPECT_EQ(shown[0][0], ScreenToRgb(0x0000FF));
  // A check that does not go through ScreenToRgb: the view's 0x0000FF, red in the low byte, must
  // be pure red on the button.
  EXPECT_EQ(shown[0][0], 0xFF0000u);
  EXPECT_EQ(shown[0][1], ScreenToRgb(0xFFFF00));
  EXPECT_EQ(shown[1][0], ScreenToRgb(wire.m_Farms[1].ColourTurbine));
  EXPECT_EQ(shown[1][1], ScreenToRgb(wire.m_Farms[1].ColourFill));
}

TEST(MontageEditSheet, RepeatedAndMissingAdditionalLayoutsKeepTheCumulativePage) {
  plat::ScopedScriptedMessages msgs;
  SheetSite s;
  ASSERT_TRUE(s.Open());
  CQvWireData& wire = s.doc->GetRunData()->GetWireData();
  // Two wrong entries at once: entry 1 repeats the main layout, which the sample run already uses,
  // and entry 2 names a file that is not there. The page reports one at a time and makes the entry
  // concerned current.
  wire.m_nNoOfQuorvanes = 2;
  wire.m_Farms[1].LayoutFile = "Layout1.QVL";
  wire.m_Farms[2].LayoutFile = "Gone.QVL";
  std::string currentAfterRepeat, currentAfterMissing;
  bool displayKept = false;
  size_t saidBeforeButton = 0;
  s.sheet->m_RunModal = [&](plat::PropertySheet& sh) {
    EXPECT_TRUE(sh.SetActivePage(kFiles));
    EXPECT_TRUE(sh.SetActivePage(kCumulative));
    CQvMontageCumPage& cum = s.sheet->Cumulative();
    EXPECT_FALSE(sh.SetActivePage(kFiles));
    currentAfterRepeat = cum.GetDlgItemText(CQvMontageCumPage::idCurrent);
    // Entry 1 mended to another name of an existing layout; entry 2 is still missing.
    std::filesystem::copy(s.dir / "Sample/Layout1.QVL", s.dir / "Sample/Other.QVL");
    // Prev goes to entry 0 and Next back to 1 while the repeat still stands. Neither says
    // anything, since the second message collected is the one about Gone.QVL.
    cum.GetDlgButton(CQvMontageCumPage::idPrev)->click();
    cum.GetDlgButton(CQvMontageCumPage::idNext)->click();
    Type(cum, CQvMontageCumPage::idLayout, "Other.QVL");
    EXPECT_FALSE(sh.SetActivePage(kFiles));
    currentAfterMissing = cum.GetDlgItemText(CQvMontageCumPage::idCurrent);
    // Counted here so that the button's own refusal can be told from the messages before it.
    saidBeforeButton = msgs->Texts().size();
    cum.GetDlgButton(CQvMontageCumPage::idNoFarms)->click();
    displayKept = cum.GetDlgButton(CQvMontageCumPage::idDisplay)->isChecked();
    sh.PressCancel();
    return sh.GetWindow()->result();
  };
  EXPECT_FALSE(s.doc->EditRunData(1));
  EXPECT_EQ(currentAfterRepeat, "1");
  EXPECT_EQ(currentAfterMissing, "2");
  // The read-back of the missing layout refuses again and stops the button.
  EXPECT_TRUE(displayKept);
  EXPECT_EQ(msgs->Texts().size(), saidBeforeButton + 1);
  ASSERT_GE(msgs->Texts().size(), 2u);
  // rfind at position 0 compares the beginning; what follows in the message is left open.
  EXPECT_EQ(msgs->Texts()[0].rfind("Layout1.QVL\nis the main wind farm and is also an additional one.", 0), 0u);
  EXPECT_EQ(msgs->Texts()[1], "Could not find layout file\n\nGone.QVL");
}

TEST(MontageEditSheet, TheSunPageOpensADarkRunReadOnlyAndTheColourPageFollowsItsBoxes) {
  plat::ScopedScriptedMessages msgs;
  SheetSite s;
  ASSERT_TRUE(s.Open());
  CQvMontageData& run = *s.doc->GetRunData();
  run.SunType = 4;
  run.Ambient = 1;  // the preset replaces what the file held
  run.Start = 600;  // no fog, so not compared with the end
  run.End = 500;
  bool readOnly = false;
  std::string ambient;
  // 99 is neither of the values expected, so a slider that was not read shows up.
  int sliderAfterMinus = 99, sliderAfterFive = 99;
  int keptOn = -1;
  std::vector<std::string> texts;
  s.sheet->m_RunModal = [&](plat::PropertySheet& sh) {
    EXPECT_TRUE(sh.SetActivePage(kFiles));
    EXPECT_TRUE(sh.SetActivePage(kSun));
    CQvMontageSunPage& sun = s.sheet->Sun();
    readOnly = static_cast<QLineEdit*>(sun.GetDlgItem(CQvMontageSunPage::idAmbient))->isReadOnly();
    ambient = sun.GetDlgItemText(CQvMontageSunPage::idAmbient) + " " +
              sun.GetDlgItemText(CQvMontageSunPage::idAmbientVar) + " " +
              sun.GetDlgItemText(CQvMontageSunPage::idDiffuse) + " " +
              sun.GetDlgItemText(CQvMontageSunPage::idSpecular);
    EXPECT_TRUE(sh.SetActivePage(kColour));
    CQvMontageColourPage& colour = s.sheet->Colour();
    auto* red = static_cast<QSlider*>(colour.GetDlgItem(CQvMontageColourPage::idRedSlider));
    // A lone minus is what the box holds on the way to -5. It is no number yet, and the slider
    // rests at 0 until the digit follows. The edit handler is called by hand after each text is
    // set.
    colour.SetDlgItemText(CQvMontageColourPage::idRed, "-");
    colour.OnShiftEdited(CQvMontageColourPage::idRed);
    sliderAfterMinus = red->value();
    colour.SetDlgItemText(CQvMontageColourPage::idRed, "-5");
    colour.OnShiftEdited(CQvMontageColourPage::idRed);
    sliderAfterFive = red->value();
    // No fog: start and end are not compared; linear fog: they are, at the click.
    EXPECT_TRUE(static_cast<QLineEdit*>(colour.GetDlgItem(CQvMontageColourPage::idStart))->isReadOnly());
    EXPECT_TRUE(sh.SetActivePage(kEarth));
    EXPECT_TRUE(sh.SetActivePage(kColour));
    EXPECT_TRUE(msgs->Texts().empty()) << ::testing::PrintToString(msgs->Texts());
    // Choosing linear fog compares 600 with 500 at once and brings one message, but the choice
    // stands; the move to the Earth page is then refused for the same reason.
    colour.GetDlgButton(CQvMontageColourPage::idFogLinear)->click();
    EXPECT_EQ(msgs->Texts().size(), 1u);
    EXPECT_FALSE(sh.SetActivePage(kEarth));
    keptOn = sh.GetActiveIndex();
    texts = msgs->Texts();
    sh.PressCancel();
    return sh.GetWindow()->result();
  };
  EXPECT_FALSE(s.doc->EditRunData(1));
  EXPECT_TRUE(readOnly);
  // In the order the four fields were joined above; the 1 put into Ambient has given way to the
  // preset's 20.
  EXPECT_EQ(ambient, "20 20 0 0");
  EXPECT_EQ(sliderAfterMinus, 0);
  EXPECT_EQ(sliderAfterFive, -5);
  EXPECT_EQ(keptOn, kColour);
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.back(), "Start must be less than end");
}

TEST(MontageEditSheet, WithNoLocatorsTheLabelsPageShowsNoneAndKeepsItsBoxesOff) {
  plat::ScopedScriptedMessages msgs;
  SheetSite s;
  ASSERT_TRUE(s.Open());
  // The run keeps its title on one line, with a backslash and an n for a break. The page shows a
  // real line break and has to turn it back on OK, which the last checks compare.
  s.doc->GetRunData()->Title = "Two\\nlines";
  std::string count, shown, title;
  bool enabled = true;
  s.sheet->m_RunModal = [&](plat::PropertySheet& sh) {
    EXPECT_TRUE(sh.SetActivePage(kFiles));
    EXPECT_TRUE(sh.SetActivePage(kLabels));
    CQvMontageLegPage& leg = s.sheet->Labels();
    count = leg.GetDlgItemText(CQvMontageLegPage::idCount);
    shown = leg.GetDlgItemText(CQvMontageLegPage::idShown);
    title = leg.GetDlgItemText(CQvMontageLegPage::idTitle);
    for (int id : {CQvMontageLegPage::idLabel, CQvMontageLegPage::idLabelHeight,
                   CQvMontageLegPage::idMarkerHeight})
      enabled = enabled && leg.GetDlgItem(id)->isEnabled();
    sh.PressFinish();
    return sh.GetWindow()->result();
  };
  ASSERT_TRUE(s.doc->EditRunData(1));
  EXPECT_EQ(count, "0");
  EXPECT_EQ(shown, "0");
  EXPECT_EQ(title, "Two\nlines");
  EXPECT_FALSE(enabled);
  EXPECT_EQ(s.doc->GetRunData()->Title, "Two\\nlines");
  // Pressing OK on a page that shows 0 of 0 must not create a locator.
  EXPECT_EQ(s.doc->GetRunData()->GetLocatorCount(), 0);
}

TEST(MontageEditSheet, FileNewWritesTheRunAfterOkAndNothingAfterCancel) {
  plat::ScopedScriptedMessages msgs;
  SheetSite s;
  s.doc->SetNewDialog(std::make_unique<ScriptedNewDialog>());
  s.doc->SetDesignerLayout(s.dir / "Sample/Layout1.QVL");
  const std::string path = s.dir / "Sample/Photomontage/VNEW.QVV";
  // The first round is a Cancel: no file, no open run and no call to the frame may come of it.
  s.sheet->m_RunModal = [&](plat::PropertySheet& sh) {
    EXPECT_TRUE(sh.SetActivePage(kFiles));
    sh.PressCancel();
    return sh.GetWindow()->result();
  };
  // The frame shows each run the views take, a new one as an opened one, with its photograph.
  std::vector<std::string> shownPhotos;
  s.doc->SetRunShown([&] {
    shownPhotos.push_back(s.doc->GetRunData() ? s.doc->GetRunData()->PhotoFile : "");
  });
  EXPECT_FALSE(s.doc->OnNewDocument());
  EXPECT_FALSE(plat::IsPlainFile(path));
  EXPECT_FALSE(s.doc->IsRunOpen());
  EXPECT_TRUE(shownPhotos.empty());
  std::string refusal;
  s.sheet->m_RunModal = [&](plat::PropertySheet& sh) {
    EXPECT_TRUE(sh.SetActivePage(kFiles));
    // A new run has no photograph until one is given.
    sh.PressFinish();
    refusal = msgs->Texts().empty() ? "" : msgs->Texts().back();
    Type(s.sheet->Files(), CQvMontageFilePage::idPhoto, "./Photomontage/Photos/SMP01.jpg");
    sh.PressFinish();
    return sh.GetWindow()->result();
  };
  EXPECT_TRUE(s.doc->OnNewDocument());
  EXPECT_EQ(refusal, "A photo file must be specified");
  // A single entry: the frame is told once, after OK, and by then the photograph's path is in the
  // run's own form.
  EXPECT_EQ(shownPhotos, std::vector<std::string>{".\\Photomontage\\Photos\\SMP01.jpg"});
  ASSERT_TRUE(plat::IsPlainFile(path));
  // A fresh object reads the file back, so the checks see what was written and not what the
  // document holds in memory.
  CQvMontageData written(&s.project);
  ASSERT_TRUE(written.OnOpenDocument(path));
  EXPECT_EQ(written.PhotoFile, ".\\Photomontage\\Photos\\SMP01.jpg");
  EXPECT_EQ(written.m_header.Title, "A new photomontage");
  EXPECT_EQ(written.GetWireData().GetViewpointCount(), 1);
}

TEST(MontageEditSheet, TheWindFarmsListRaisesWithItsOwnColoursAndLoweringMovesTheCurrentEntry) {
  plat::ScopedScriptedMessages msgs;
  SheetSite s;
  ASSERT_TRUE(s.Open());
  CQvWireData& wire = s.doc->GetRunData()->GetWireData();
  // All five layouts are given files, so the page finds none missing while it is stepped through.
  wire.m_nNoOfQuorvanes = 5;
  for (int i = 1; i <= 5; ++i) {
    wire.m_Farms[static_cast<size_t>(i)].LayoutFile = "F" + std::to_string(i) + ".QVL";
    std::filesystem::copy(s.dir / "Sample/Layout1.QVL", s.dir / ("Sample/F" + std::to_string(i) + ".QVL"));
  }
  auto nacelle = std::make_unique<CAviationLight>();
  nacelle->SetDefaults(CAviationLight::kNacelle);
  wire.m_Farms[0].Lights.push_back(std::move(nacelle));
  // Kept to compare addresses at the end: the main wind farm must still hold this very light, not
  // an equal copy.
  const CAviationLight* mainLight = wire.m_Farms[0].Lights[0].get();
  std::string currentAfterLowering, countShown;
  uint32_t raisedPen[2] = {}, raisedFill[2] = {};
  std::vector<std::string> rows;
  s.sheet->m_OnPrepared = [&](CQvMontageEditSheet& sheet) {
    int step = 0;
    // Runs in place of the list dialog, after the outer lambda has returned. Hence step is
    // captured by copy in a mutable lambda: it counts the calls without referring to a local that
    // is gone. The first call lowers the count to 2, the second raises it to 3.
    sheet.Cumulative().Editor().m_RunList = [&, step](CQvMontageFarmTable& t, bool* changed) mutable {
      CMontageListQVDlg dlg;
      dlg.Load(t.count, t);
      dlg.OnInitDialog();
      // Rows pile up over both calls, five from the first and two from the second, so rows[4] is
      // the last row of the first call.
      for (int r = 0; r < dlg.GetList()->topLevelItemCount(); ++r)
        rows.push_back(dlg.GetList()->topLevelItem(r)->text(1).toStdString());
      const int32_t to = step++ == 0 ? 2 : 3;
      dlg.m_RunCount = [to](int32_t* n) {
        *n = to;
        return true;
      };
      dlg.OnChange();
      int32_t n = t.count;
      *changed = dlg.Store(&n, &t);
      // After the raise, wind farm k + 2 goes into slot k: slot 0 is wind farm 2, which was there
      // before, and slot 1 is wind farm 3, the new one.
      if (to == 3)
        for (int k = 0; k < 2; ++k) raisedPen[k] = t.farms[k + 2].ColourTurbine, raisedFill[k] = t.farms[k + 2].ColourFill;
      return true;
    };
  };
  s.sheet->m_RunModal = [&](plat::PropertySheet& sh) {
    EXPECT_TRUE(sh.SetActivePage(kFiles));
    EXPECT_TRUE(sh.SetActivePage(kCumulative));
    CQvMontageCumPage& cum = s.sheet->Cumulative();
    // The page starts at entry 0, so four steps reach 4; lowering the count to 2 then has to move
    // it off an entry that is gone.
    for (int i = 0; i < 4; ++i) cum.GetDlgButton(CQvMontageCumPage::idNext)->click();
    EXPECT_EQ(cum.GetDlgItemText(CQvMontageCumPage::idCurrent), "4");
    cum.GetDlgButton(CQvMontageCumPage::idEditList)->click();
    currentAfterLowering = cum.GetDlgItemText(CQvMontageCumPage::idCurrent);
    cum.GetDlgButton(CQvMontageCumPage::idEditList)->click();
    countShown = cum.GetDlgItemText(CQvMontageCumPage::idCount);
    // The raised entry needs its layout before the page lets go.
    cum.GetDlgButton(CQvMontageCumPage::idNext)->click();
    Type(cum, CQvMontageCumPage::idLayout, "F3.QVL");
    sh.PressFinish();
    return sh.GetWindow()->result();
  };
  ASSERT_TRUE(s.doc->EditRunData(1));
  EXPECT_EQ(currentAfterLowering, "2");
  EXPECT_EQ(countShown, "3");
  ASSERT_GE(rows.size(), 5u);
  EXPECT_EQ(rows[4], "F5.QVL");
  // The list's own colours for the raised entries, whatever the sheet's defaults.
  EXPECT_EQ(raisedPen[1], 0xC000C0u);
  EXPECT_EQ(raisedFill[1], 0xFFFFFFu);
  EXPECT_EQ(wire.m_nNoOfQuorvanes, 3);
  EXPECT_EQ(wire.m_Farms[3].ColourTurbine, 0xC000C0u);
  EXPECT_EQ(wire.m_Farms[2].LayoutFile, "F2.QVL");
  EXPECT_EQ(wire.m_Farms[3].LayoutFile, "F3.QVL");
  // The main wind farm's lights are never the list's to change.
  ASSERT_EQ(wire.m_Farms[0].Lights.size(), 1u);
  EXPECT_EQ(wire.m_Farms[0].Lights[0].get(), mainLight);
}

TEST(MontageEditSheet, TheListDialogRaisesTheCountWithItsOwnDefaultColours) {
  CQvMontageFarmTable page;
  // The first two colours differ from those checked below, so a new entry that took the sheet's
  // defaults instead of the list's would fail.
  page.SetSheetDefaults(0x112233, 0x445566, CQvMontageViewColours{}.groupPen, CQvMontageViewColours{}.groupFill);
  page.count = 1;
  page.farms[1].LayoutFile = "B.QVL";
  CMontageListQVDlg dlg;
  dlg.Load(page.count, page);
  dlg.OnInitDialog();
  dlg.m_RunCount = [](int32_t* n) {
    *n = 3;
    return true;
  };
  dlg.OnChange();
  ASSERT_EQ(dlg.GetList()->topLevelItemCount(), 3);
  // The main wind farm is not in the list, so row 0 is farms[1].
  EXPECT_EQ(dlg.GetList()->topLevelItem(0)->text(1).toStdString(), "B.QVL");
  int32_t n = page.count;
  EXPECT_TRUE(dlg.Store(&n, &page));
  EXPECT_EQ(n, 3);
  EXPECT_EQ(page.count, 3);
  EXPECT_EQ(page.farms[2].ColourTurbine, 0x00C000u);
  EXPECT_EQ(page.farms[3].ColourTurbine, 0xC000C0u);
  EXPECT_EQ(page.farms[2].ColourFill, 0xFFFFFFu);
  EXPECT_EQ(page.farms[3].ColourFill, 0xFFFFFFu);
  // Deleting the first moves the others down.
  dlg.m_bConfirm = 0;
  dlg.GetList()->setCurrentItem(dlg.GetList()->topLevelItem(0));
  dlg.OnDelete();
  EXPECT_EQ(dlg.GetList()->topLevelItemCount(), 2);
  EXPECT_TRUE(dlg.Store(&n, &page));
  EXPECT_EQ(n, 2);
  // B.QVL went with the deleted row; the first raised entry moved from 2 to 1 with its colour
  // 0x00C000 and its empty layout name.
  EXPECT_EQ(page.farms[1].ColourTurbine, 0x00C000u);
  EXPECT_EQ(page.farms[1].LayoutFile, "");
}

TEST(MultiLayoutDlg, TheViewpointSetsWindFarmsOnTheSameEditorWithTheirOwnTextsAndChecks) {
  plat::ScopedScriptedMessages msgs;
  qvtest::TempDir dir;
  qvtest::CopySamples(dir);
  const std::string folder = dir / "Sample";
  for (const char* name : {"F1.QVL", "F2.QVL", "F3.QVL", "F4.QVL", "F5.QVL"})
    std::filesystem::copy(dir / "Sample/Layout1.QVL", dir / (std::string("Sample/") + name));
  CQVProject project;
  ASSERT_TRUE(project.OnOpenDocument(dir / "Sample/Sample.QVP"));
  CQvWireData wire(&project);
  wire.m_nNoOfQuorvanes = 5;
  wire.m_Farms[0].LayoutFile = "Layout1.QVL";
  // Entry 0 starts without markers, so it can show that the all-markers button leaves the main
  // wind farm alone while setting entry 1.
  wire.m_Farms[0].Markers = 0;
  for (int i = 1; i <= 5; ++i) wire.m_Farms[static_cast<size_t>(i)].LayoutFile = "F" + std::to_string(i) + ".QVL";
  wire.m_Farms[2].Lights.push_back(std::make_unique<CAviationLight>());
  const CAviationLight* light = wire.m_Farms[2].Lights[0].get();
  CQvMontageViewColours view;
  view.turbine = 0x123456;
  CMultiLayoutDlg dlg;
  // Folder, default colours and farm table all go in before OnInitDialog, which shows them.
  dlg.m_strProjectFolder = folder;
  dlg.SetDefaultColours(view);
  dlg.SetFarmTable(wire);
  dlg.OnInitDialog();
  CQvMontageFarmEditor& e = dlg.Editor();
  using E = CQvMontageFarmEditor;
  // The editor is the one the cumulative page uses, here with another set of control ids and
  // texts. The wording differs even for none: "no aviation lights" here, "0 aviation lights" on
  // that page.
  const E::Ids& id = E::kMultipleLayouts.ids;
  EXPECT_FALSE(dlg.GetDlgItem(id.layout)->isEnabled());  // the main wind farm's
  EXPECT_EQ(dlg.GetDlgItemText(id.lightCount), "There are no aviation lights defined.");
  for (int i = 0; i < 4; ++i) dlg.GetDlgButton(id.next)->click();
  EXPECT_EQ(dlg.GetDlgItemText(id.current), "4");
  // Lowering the count in its box makes the last remaining wind farm current.
  Type(dlg, id.count, "2");
  EXPECT_EQ(e.m_nCurrent, 2);
  EXPECT_EQ(dlg.GetDlgItemText(id.current), "2");
  EXPECT_FALSE(dlg.GetDlgItem(id.next)->isEnabled());
  EXPECT_EQ(dlg.GetDlgItemText(id.lightCount), "There are 1 aviation lights defined.");
  dlg.GetDlgButton(id.noMarkers)->click();
  dlg.GetDlgButton(id.allMarkers)->click();
  EXPECT_EQ(dlg.m_table.farms[0].Markers, 0);
  EXPECT_EQ(dlg.m_table.farms[1].Markers, 1);
  // "Define aviation lights" points to the run file.
  dlg.GetDlgButton(id.lights)->click();
  ASSERT_EQ(msgs->Texts().size(), 1u) << ::testing::PrintToString(msgs->Texts());
  EXPECT_EQ(msgs->Texts()[0], "Define aviation lights in a Photomontage\nrun file and then copy to Viewpoint files. ");
  // Entry 2 named as the main wind farm in another case: refused with this dialog's text.
  Type(dlg, id.layout, "LAYOUT1.qvl");
  dlg.OnOK();
  ASSERT_EQ(msgs->Texts().size(), 2u);
  // The names are compared without regard to case, and the message gives the main wind farm's
  // spelling, not the one typed.
  EXPECT_EQ(msgs->Texts()[1],
            "Layout1.QVL\nis the main wind farm and is also an additional one.\n\nChange the main wind farm "
            "in the Designer\nor the repeated wind farm in multiple layouts.");
  Type(dlg, id.layout, "F2.QVL");
  dlg.OnOK();
  // Still two: F2.QVL was accepted without a word.
  EXPECT_EQ(msgs->Texts().size(), 2u);
  EXPECT_EQ(dlg.GetWindow()->result(), plat::IdOk);
  // Lights unchanged: the set keeps its own light objects.
  EXPECT_TRUE(dlg.GetFarmTable(wire));
  EXPECT_EQ(wire.m_nNoOfQuorvanes, 2);
  ASSERT_EQ(wire.m_Farms[2].Lights.size(), 1u);
  EXPECT_EQ(wire.m_Farms[2].Lights[0].get(), light);
  EXPECT_EQ(wire.m_Farms[1].Markers, 1);
  // Above the count the multiple layouts' own defaults: the view's turbine colour from 8.
  EXPECT_EQ(wire.m_Farms[9].ColourTurbine, 0x123456u);
  EXPECT_EQ(wire.m_Farms[3].ColourTurbine, view.groupPen[3]);
}

TEST(AvSchematicDlg, TheSymbolBoxesShowTheSevenSymbolsInTheGroupsColour) {
  // Symbols are numbered from 1. Pixels of the symbol must be opaque red, since 0x0000FF holds red
  // in the low byte and qRgb gives full alpha; the rest must be fully transparent.
  for (int32_t s = 1; s <= kAvSymbolCount; ++s) {
    const QImage image = CAvSchematicDlg::SymbolImage(s, 0x0000FF);
    for (int y = 0; y < kAvSymbolSize; ++y)
      for (int x = 0; x < kAvSymbolSize; ++x) {
        const QRgb p = image.pixel(x, y);
        if (AvLightSymbolPixel(s, x, y))
          EXPECT_EQ(p, qRgb(255, 0, 0)) << s << " " << x << "," << y;
        else
          EXPECT_EQ(qAlpha(p), 0) << s << " " << x << "," << y;
      }
  }
  CAvSchematicDlg dlg;
  dlg.OnInitDialog();
  auto* box = dlg.GetDlgItem(CAvSchematicDlg::kTowerIds.symbol);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(dlg.GetDlgItemText(CAvSchematicDlg::kTowerIds.sizeMM), "20");
}

TEST(MontageEditSheet, SchematicLightsOfOneWindFarmAndOnAskingOfAllTheOthers) {
  plat::ScopedScriptedMessages msgs;
  SheetSite s;
  ASSERT_TRUE(s.Open());
  CQvWireData& wire = s.doc->GetRunData()->GetWireData();
  wire.m_nNoOfQuorvanes = 1;
  wire.m_Farms[1].LayoutFile = "Layout1b.QVL";
  std::filesystem::copy(s.dir / "Sample/Layout1.QVL", s.dir / "Sample/Layout1b.QVL");
  // Each wind farm gets its nacelle light first and its tower light second, so Lights[0] and
  // Lights[1] below are of those types.
  for (int farm : {0, 1})
    for (int32_t type : {CAviationLight::kNacelle, CAviationLight::kTower}) {
      auto l = std::make_unique<CAviationLight>();
      l->SetDefaults(type);
      wire.m_Farms[static_cast<size_t>(farm)].Lights.push_back(std::move(l));
    }
  // Queued in the order the two questions are asked; swapped, wind farm 0 would take the tower
  // size instead of the nacelle one.
  msgs->QueueAnswer(plat::IdYes);  // nacelle lights of all wind farms
  msgs->QueueAnswer(plat::IdNo);   // tower lights: only this one's
  bool schematicOn = false;
  s.sheet->m_OnPrepared = [&](CQvMontageEditSheet& sheet) {
    sheet.Cumulative().Editor().m_RunSchematic = [](CAvSchematicDlg& dlg) {
      dlg.OnInitDialog();
      Type(dlg, CAvSchematicDlg::kNacelleIds.sizeMM, "55");
      Type(dlg, CAvSchematicDlg::kTowerIds.sizeMetres, "9");
      // The two all boxes call for the questions answered above, one for each type of light.
      dlg.GetDlgButton(CAvSchematicDlg::kNacelleIds.all)->setChecked(true);
      dlg.GetDlgButton(CAvSchematicDlg::kTowerIds.all)->setChecked(true);
      // UpdateData(true) moves the typed values from the controls into the dialog's members,
      // without which the editor would see the old ones.
      return dlg.UpdateData(true);
    };
  };
  s.sheet->m_RunModal = [&](plat::PropertySheet& sh) {
    EXPECT_TRUE(sh.SetActivePage(kFiles));
    EXPECT_TRUE(sh.SetActivePage(kCumulative));
    CQvMontageCumPage& cum = s.sheet->Cumulative();
    cum.GetDlgButton(CQvMontageCumPage::idNext)->click();
    schematicOn = cum.GetDlgItem(CQvMontageCumPage::idSchematic)->isEnabled();
    cum.GetDlgButton(CQvMontageCumPage::idSchematic)->click();
    sh.PressFinish();
    return sh.GetWindow()->result();
  };
  ASSERT_TRUE(s.doc->EditRunData(1));
  EXPECT_TRUE(schematicOn);
  ASSERT_EQ(msgs->Texts().size(), 2u) << ::testing::PrintToString(msgs->Texts());
  EXPECT_EQ(msgs->Texts()[0], "Set all wind farms to the new nacelle schmatic settings?");
  EXPECT_EQ(msgs->Texts()[1], "Set all wind farms to the new tower schmatic settings?");
  // Wind farm 1 took both; wind farm 0 only the nacelle settings.
  EXPECT_EQ(wire.m_Farms[1].Lights[0]->m_nSizeMM, 55);
  EXPECT_EQ(wire.m_Farms[1].Lights[1]->m_nSizeMetres, 9);
  EXPECT_EQ(wire.m_Farms[0].Lights[0]->m_nSizeMM, 55);
  // The tower size of 9 stops at wind farm 1 because the second answer was No; 4 is what
  // SetDefaults gave this light.
  EXPECT_EQ(wire.m_Farms[0].Lights[1]->m_nSizeMetres, 4);
}

TEST(MontageEditSheet, DefineAviationLightsReplacesTheWindFarmsLightsWithTheLayoutsTurbines) {
  plat::ScopedScriptedMessages msgs;
  SheetSite s;
  ASSERT_TRUE(s.Open());
  CQvWireData& wire = s.doc->GetRunData()->GetWireData();
  // Starts from no lights, so the single one counted at the end has to come from the dialog.
  ClearAviationLights(wire.m_Farms[0].Lights);
  std::vector<int32_t> shownIds;
  bool cancel = true;
  std::string shownCount;
  s.sheet->m_OnPrepared = [&](CQvMontageEditSheet& sheet) {
    // Plays the light list twice. The first time it adds a light to the dialog's list and returns
    // false, as Cancel would; that light must not reach the wind farm, or more than one would be
    // counted afterwards. The second time it adds a tower light and presses OK.
    sheet.Cumulative().m_RunLights = [&](CAvLightListDlg& dlg) {
      // The dialog already holds the layout's turbine ids when it is run, before OnInitDialog is
      // called.
      shownIds = dlg.m_WTID;
      if (cancel) {
        dlg.m_Lights.push_back(std::make_unique<CAviationLight>());
        return false;
      }
      dlg.m_RunNew = [](CAvLightDlg& d) {
        d.OnInitDialog();
        d.GetDlgButton(CAvLightDlg::idTower)->click();
        return qvtest::TypeAndOk(d, {});
      };
      dlg.m_RunSpec = [](CAvLightSpecDlg& d) {
        d.OnInitDialog();
        return qvtest::TypeAndOk(d, {{CAvLightSpecDlg::idSize, "300"}});
      };
      dlg.OnInitDialog();
      dlg.GetDlgButton(CAvLightListDlg::idAdd)->click();
      return qvtest::TypeAndOk(dlg, {});
    };
  };
  s.sheet->m_RunModal = [&](plat::PropertySheet& sh) {
    EXPECT_TRUE(sh.SetActivePage(kCumulative));
    CQvMontageCumPage& cum = s.sheet->Cumulative();
    EXPECT_TRUE(cum.GetDlgItem(CQvMontageCumPage::idLights)->isEnabled());
    cum.GetDlgButton(CQvMontageCumPage::idLights)->click();
    cancel = false;
    cum.GetDlgButton(CQvMontageCumPage::idLights)->click();
    shownCount = cum.GetDlgItemText(CQvMontageCumPage::idLightCount);
    sh.PressFinish();
    return sh.GetWindow()->result();
  };
  ASSERT_TRUE(s.doc->EditRunData(1));
  // The main layout's six turbines.
  EXPECT_EQ(shownIds.size(), 6u);
  EXPECT_EQ(shownCount, "There are 1 aviation lights defined.");
  ASSERT_EQ(wire.m_Farms[0].Lights.size(), 1u);
  EXPECT_EQ(wire.m_Farms[0].Lights[0]->m_nType, CAviationLight::kTower);
  // The 300 typed as the size is held as 3.0, a hundredth of the entry.
  EXPECT_DOUBLE_EQ(wire.m_Farms[0].Lights[0]->m_dSize, 3.0);
  EXPECT_TRUE(msgs->Texts().empty()) << ::testing::PrintToString(msgs->Texts());
}

TEST(MontageEditSheet, TheProfileBrowseOpensTheProfileChoiceAndShowsTheChosenDescription) {
  plat::ScopedScriptedMessages msgs;
  SheetSite s;
  ASSERT_TRUE(s.Open());
  bool enabled = false;
  std::string shown;
  s.sheet->m_RunModal = [&](plat::PropertySheet& sh) {
    CQvMontageFilePage& files = s.sheet->Files();
    enabled = files.GetDlgItem(CQvMontageFilePage::idProfileBrowse)->isEnabled();
    // The landed choice is the profile dialog in its select mode; here it is answered.
    EXPECT_TRUE(static_cast<bool>(files.m_ChooseProfile));
    // Replaces the choice after checking that the sheet had set one, so no dialog opens; the text
    // it returns goes into the profile box.
    files.m_ChooseProfile = [] { return std::optional<std::string>("Winter haze"); };
    files.GetDlgButton(CQvMontageFilePage::idProfileBrowse)->click();
    shown = files.GetDlgItemText(CQvMontageFilePage::idProfile);
    sh.PressCancel();
    return sh.GetWindow()->result();
  };
  EXPECT_FALSE(s.doc->EditRunData(1));
  EXPECT_TRUE(enabled);
  EXPECT_EQ(shown, "Winter haze");
}
