// "Photomontage Data" on the sample run: its fields and layout list, the ".RUV" export in
// both delimitings against the listing's lines, and the printed listing.
#include "photomontage/ui/dialogs/qvmontagedatadlg.h"

#include "datadocs/project/qvproject.h"
#include "foundation/globalvars.h"
#include "photomontage/data/qvmontagedata.h"
#include "photomontage/data/qvmontagelisting.h"
#include "photomontage/data/qvwiredata.h"
#include "platform/filechoice.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/ui/frame/docview.h"
#include "tests/support/qtapp.h"
#include "tests/support/samplecopy.h"
#include "tests/support/tempdir.h"

#include <QGroupBox>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <regex>

namespace {

// A fresh copy of the sample project with its run opened. Members are destroyed in reverse order,
// so the run goes before the project it was given a pointer to, and the temporary folder goes
// last.
struct SampleRun {
  qvtest::TempDir dir;
  plat::Document doc;
  CQVProject project;
  std::unique_ptr<CQvMontageData> run;
  SampleRun() {
    // Takes the messages raised while opening, and ends with the constructor, before a test sets
    // up its own.
    plat::ScopedScriptedMessages quiet;
    qvtest::CopySamples(dir);
    // GoogleTest's ASSERT macros cannot be used in a constructor, so a failed open is recorded and
    // the set-up goes on.
    EXPECT_TRUE(project.OnOpenDocument(dir / "Sample/Sample.QVP"));
    run = std::make_unique<CQvMontageData>(&project);
    EXPECT_TRUE(run->OnOpenDocument(dir / "Sample/Photomontage/SMP01.QVV"));
    // The export test expects the Module folder to be the one first offered and the Project folder
    // to be current afterwards.
    GetGlobalVars().SetFolder("Module", dir / "Sample/Photomontage");
    GetGlobalVars().SetFolder("Project", dir / "Sample");
  }
  // The listing as the model gives it, one CR LF line each, blanks between the fields.
  std::string Listing() const {
    // A wrapped item keeps the start of its line in firstPrefix, which has to be put back in front
    // of its text; the other kinds hold the whole line in text.
    std::string text;
    for (const std::string& l : MontageListingHeading(*run, "SMP01.QVV")) text += l + "\r\n";
    for (const CListingItem& item : MontageListingBody(*run))
      text += (item.kind == CListingItem::Wrapped ? item.firstPrefix + item.text : item.text) +
              "\r\n";
    return text;
  }
};

}  // namespace

TEST(MontageDataDialog, ShowsTheSampleRun) {
  SampleRun s;
  CQvMontageDataDlg dlg(&s.doc, s.run.get(), "SMP01.QVV");
  dlg.OnInitDialog();
  // The rows given by number are fog controls. Without fog 3740 says so and 3744 and 3754 are
  // blank; the linear fog test below fills the same ones.
  const std::pair<int, const char*> fields[] = {
      {CQvMontageDataDlg::idProject, "SAMPLE"},
      {CQvMontageDataDlg::idRunName, "SMP01.QVV"},
      {CQvMontageDataDlg::idRevision, "1"},
      {CQvMontageDataDlg::idTurbineFile, "No override"},
      {CQvMontageDataDlg::idBlades, "Random blade angle used"},
      {CQvMontageDataDlg::idWindDir, "225.00"},
      {CQvMontageDataDlg::idAmbient, "70%"},
      {CQvMontageDataDlg::idSunNorth, "-1000"},
      {CQvMontageDataDlg::idEarth1, "Using Earth's curvature,  radius :"},
      {CQvMontageDataDlg::idEarth2, "6370"},
      {CQvMontageDataDlg::idEarth3, "Not using atmospheric refraction."},
      {CQvMontageDataDlg::idViewEast, "410600"},
      {CQvMontageDataDlg::idEyeHeight, "1.60"},
      {CQvMontageDataDlg::idUseTarget, "Target point is used"},
      {CQvMontageDataDlg::idUseGeom, "Geometry is not used"},
      {3740, "Not using fog."},
      {3744, ""},
      {3754, ""},
  };
  for (const auto& [id, text] : fields) EXPECT_EQ(dlg.GetDlgItemText(id), text) << id;
  QTreeWidget* list = dlg.GetLayoutList();
  // Fatal, because topLevelItem(0) is null on an empty list and the next lines go through it.
  ASSERT_EQ(list->topLevelItemCount(), 1);
  EXPECT_EQ(list->topLevelItem(0)->text(0).toStdString(), "Main wind farm");
  EXPECT_EQ(list->topLevelItem(0)->text(1).toStdString(), "Layout1.QVL");
  EXPECT_EQ(static_cast<QGroupBox*>(dlg.GetDlgItem(CQvMontageDataDlg::idLayoutBox))
                ->title()
                .toStdString(),
            "Number of Wind Farm Layouts = 1");
}

TEST(MontageDataDialog, LinearFogShowsDistancesAndColour) {
  SampleRun s;
  s.run->m_nFogModel = 3;
  s.run->m_nFogColourSource = 0;
  s.run->Start = 120.0;
  s.run->End = 3000.25;
  // The top three bytes are shown as 1, 2 and 3 in fields 3750 to 3752; the lowest, 0xFF, is not
  // among the fields checked.
  s.run->FogColour = 0x010203FFu;
  CQvMontageDataDlg dlg(&s.doc, s.run.get(), "SMP01.QVV");
  dlg.OnInitDialog();
  // Distances show one decimal. 3000.25 is exact in binary and lies halfway, so it goes to the
  // even digit and shows as 3000.2.
  const std::pair<int, const char*> fields[] = {
      {3740, "Linear fading from start to end."}, {3744, "0.000100"}, {3745, "120.0"},
      {3746, "3000.2"}, {3750, "1"}, {3751, "2"}, {3752, "3"},
      {3754, "Fog is applied to aviation lights"}};
  for (const auto& [id, text] : fields) EXPECT_EQ(dlg.GetDlgItemText(id), text) << id;
}

TEST(MontageDataDialog, ExportsTheListingSpaceAndTabDelimited) {
  SampleRun s;
  CQvMontageDataDlg dlg(&s.doc, s.run.get(), "SMP01.QVV");
  dlg.OnInitDialog();
  plat::ScopedScriptedMessages msgs;
  plat::ScopedScriptedFileChoice files;
  const std::string module = s.dir / "Sample/Photomontage";
  // No gives the space-delimited form and Yes, further down, the tabbed one. The answers are
  // queued first because OnExport asks for them before it returns.
  msgs->QueueAnswer(plat::IdNo);
  files->QueueAnswer(module + "/SMP01.RUV");
  dlg.OnExport();
  ASSERT_EQ(files->Requests().size(), 1u);
  EXPECT_EQ(files->Requests()[0].initialName, "SMP01.RUV");
  EXPECT_EQ(files->Requests()[0].initialFolder, module);
  EXPECT_EQ(qvtest::ReadAll(module + "/SMP01.RUV"), s.Listing());
  EXPECT_EQ(plat::CurrentFolder(), s.dir / "Sample");

  msgs->QueueAnswer(plat::IdYes);
  files->QueueAnswer(module + "/tabs.RUV");
  dlg.OnExport();
  const std::string tabs = qvtest::ReadAll(module + "/tabs.RUV");
  // Each text is looked for together with the line ends around it, so the line must be complete:
  // label, a single tab, value.
  for (const char* line : {"\r\nPhotomontage run file :\tSMP01.QVV\r\n",
                           "\r\nUsing Earth's radius :\t6370\r\n", "\r\nAmbient light :\t70%\r\n",
                           "\r\nMain wind farm :\tLayout1.QVL\r\n"})
    EXPECT_NE(tabs.find(line), std::string::npos) << line << tabs;
  // One question per export and no other message.
  EXPECT_TRUE(msgs->Texts().size() == 2u) << ::testing::PrintToString(msgs->Texts());
}

TEST(MontageDataDialog, PrintsIntoAPdf) {
  SampleRun s;
  CQvMontageDataDlg dlg(&s.doc, s.run.get(), "SMP01.QVV");
  dlg.OnInitDialog();
  plat::ScopedScriptedMessages msgs;
  const std::string pdf = s.dir / "listing.pdf";
  const int pages = dlg.OnPrint(pdf);
  EXPECT_GE(pages, 1);
  const std::string bytes = qvtest::ReadAll(pdf);
  // rfind with position 0 matches only at the very start, where a PDF file has its signature.
  EXPECT_EQ(bytes.rfind("%PDF", 0), 0u);
  EXPECT_TRUE(msgs->Texts().empty()) << ::testing::PrintToString(msgs->Texts());
}
