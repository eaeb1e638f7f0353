// The optimiser's noise model sheet as the Noise page opens it: the questions around it,
// what it gives the run and the designer's file, and its turbine noise page; the run's
// noise data and print from the run-data dialog; a run away from the defaults through
// both sheets.
#include "optimisation/ui/qvplacenoisesheet.h"

#include "datadocs/layout/layout.h"
#include "datadocs/layout/qvlayout.h"
#include "datadocs/project/qvproject.h"
#include "datadocs/settings/qvnoisedata.h"
#include "datadocs/turbines/wturbdata.h"
#include "datadocs/turbines/wturblist.h"
#include "designer/rundata/qvoptimdata.h"
#include "optimisation/placerunlisting.h"
#include "optimisation/ui/qvoptimdatadlg.h"
#include "optimisation/ui/qvplaceprint.h"
#include "optimisation/ui/qvoptimsheet.h"
#include "platform/messagebox.h"
#include "platform/ui/dialogs/propertysheet.h"
#include "tests/designer/noise/iso9613ref.h"
#include "tests/support/listingbands.h"
#include "tests/support/qtapp.h"
#include "tests/support/samplecopy.h"

#include <QAbstractButton>
#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

namespace {

const char kMatch[] = "Do you want the noise model set to match the Designer noise model settings?";
const char kReset[] = "Do you want the Designer noise model reset to match these settings?";
const char kDiscard[] =
    "Do you want to discard all your changes to the noise data?\n\n"
    "If you answer NO your latest changes will not be discarded.";

class NoiseSheetOnSample : public ::testing::Test {
 protected:
  void SetUp() override {
    qvtest::CopySamples(dir);
    ASSERT_TRUE(project.OnOpenDocument(dir / "Sample/Sample.QVP"));
    ASSERT_TRUE(run.OnOpenDocument(dir / "Sample/Optimisation/OSMP001.QVO"));
    sheet = std::make_unique<COptimSheet>(&project, &run);
    sheet->LoadRunData();
    msgs->Clear();
  }
  qvplace::CNoiseCalcSheet& Noise() { return *sheet->m_pNoiseSheet; }
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages msgs;
  CQVProject project;
  CQVOptimData run{&project};
  std::unique_ptr<COptimSheet> sheet;
};

void TypeNoise(plat::Dialog& page, int id, const std::string& text) {
  ASSERT_TRUE(plat::TypeIntoControl(page.GetDlgItem(id), text));
}

}  // namespace

// OK on the noise model sheet: the distance limit typed on the Model page (with its
// warning, as 800 m is unusually low) goes into the run (when the run-data sheet stores)
// and, on Yes, into the designer's file.
TEST_F(NoiseSheetOnSample, AcceptedModelGoesToTheRunAndOnYesToTheDesigner) {
  sheet->m_noisePage.m_nApply = 1;
  sheet->m_noisePage.OnSetActive();
  EXPECT_TRUE(sheet->m_noisePage.GetDlgItem(COptimNoisePage::idSetUp)->isEnabled());
  Noise().m_RunModal = [](plat::PropertySheet& s) {
    EXPECT_TRUE(s.SetActivePage(1));
    s.GetPage(1)->GetDlgButton(4138)->click();
    TypeNoise(*s.GetPage(1), 4139, "800");
    s.PressFinish();
    return s.GetWindow()->result();
  };
  msgs->QueueAnswer(plat::IdNo);
  msgs->QueueAnswer(plat::IdYes);
  sheet->OnSetUpNoiseModel();
  EXPECT_EQ(msgs->Texts(), (std::vector<std::string>{kMatch, "Warning - the distance limit is unusually low.", kReset}));
  EXPECT_EQ(sheet->m_bNoiseModelChanged, 1);
  CQVNoiseData designer(&project);
  ASSERT_TRUE(designer.OnOpenDocument(dir / "Sample/NSMP.QVN"));
  EXPECT_EQ(designer.UseDistanceLimit, 1);
  EXPECT_EQ(designer.DistanceLimit, 800);
  sheet->StoreRunData();
  EXPECT_EQ(run.UseDistanceLimit, 1);
  EXPECT_EQ(run.DistanceLimit, 800);
}

// Without OK nothing reaches the run; a Cancel after an accepted change asks, and Yes
// takes the run's settings back.
TEST_F(NoiseSheetOnSample, CancelAfterAChangeOffersToDiscardIt) {
  const int32_t before = run.DistanceLimit;
  Noise().m_RunModal = [](plat::PropertySheet& s) {
    s.SetActivePage(1);
    if (!s.GetPage(1)->GetDlgButton(4138)->isChecked()) s.GetPage(1)->GetDlgButton(4138)->click();
    TypeNoise(*s.GetPage(1), 4139, "4000");
    s.PressCancel();
    return s.GetWindow()->result();
  };
  msgs->QueueAnswer(plat::IdNo);
  sheet->OnSetUpNoiseModel();
  EXPECT_EQ(msgs->Texts(), std::vector<std::string>{kMatch});
  EXPECT_EQ(sheet->m_bNoiseModelChanged, 0);
  sheet->StoreRunData();
  EXPECT_EQ(run.DistanceLimit, before);

  sheet->m_bNoiseModelChanged = 1;
  msgs->Clear();
  msgs->QueueAnswer(plat::IdNo);
  msgs->QueueAnswer(plat::IdYes);
  sheet->OnSetUpNoiseModel();
  EXPECT_EQ(msgs->Texts(), (std::vector<std::string>{kMatch, kDiscard}));
  EXPECT_EQ(sheet->m_bNoiseModelChanged, 0);
  EXPECT_EQ(Noise().m_values.m_model.m_nDistanceLimit, before);
}

// ISO 9613 with broadband spreading: the note for no ground attenuation and for the
// alternative formulation; the Danish model says nothing.
TEST_F(NoiseSheetOnSample, BroadbandIsoNotes) {
  struct Case {
    int32_t model, ground;
    std::string note;
  } cases[] = {
      {1, 0,
       "Use of the ISO 9613 noise model with broadband spreading and no ground attenuation\n"
       "is unusual and the result will be 3dB lower than the Danish model because hard ground\n"
       "is not included as a default in the ISO 9613 model."},
      {1, 2,
       "Use of the ISO 9613 noise model with broadband spreading and the\n"
       "alternate ground attenuation model is not generally recommended."},
      {0, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ground);
    Noise().m_RunModal = [&](plat::PropertySheet& s) {
      Noise().m_values.m_model.m_nModel = c.model;
      Noise().m_values.m_model.m_nSpreading = 0;
      Noise().m_values.m_atten.m_nGround = c.ground;
      s.PressFinish();
      return s.GetWindow()->result();
    };
    msgs->Clear();
    msgs->QueueAnswer(plat::IdNo);
    if (!c.note.empty()) msgs->QueueAnswer(plat::IdOk);
    msgs->QueueAnswer(plat::IdNo);
    sheet->OnSetUpNoiseModel();
    std::vector<std::string> expected{kMatch};
    if (!c.note.empty()) expected.push_back(c.note);
    expected.push_back(kReset);
    EXPECT_EQ(msgs->Texts(), expected);
  }
  EXPECT_FALSE(plat::PathExists(dir / "Sample/NSMP.QVN"));
}

// The Attenuation page with ISO 9613 at 70 % and 10 degrees C shows ISO 9613-1's
// coefficients at 101.325 kPa after the table's rounding.
TEST_F(NoiseSheetOnSample, AttenuationPageShowsTheIsoCoefficients) {
  qvplace::CNoiseCalcSheet& noise = Noise();
  noise.m_values.m_model.m_nModel = 1, noise.m_values.m_model.m_nSpreading = 1;
  noise.m_values.m_atten.m_nSource = 2;
  noise.m_values.m_atten.m_nHumidity = 7, noise.m_values.m_atten.m_nTemperature = 6;
  ASSERT_TRUE(noise.Sheet().SetActivePage(2));
  for (int b = 0; b < 8; ++b) {
    const double f = 1000.0 * std::pow(10.0, 3.0 * (b - 4) / 10.0);
    const auto r = noisetest::iso::IsoRoundDbPerKm(1000.0 * noisetest::iso::Iso9613Alpha(f, 10.0, 70.0, 101.325));
    const std::string shown = noise.m_attenPage.GetDlgItemText(4176 + b);
    EXPECT_FLOAT_EQ(std::stof(shown), noisetest::iso::IsoDelivered(r)) << f << " Hz: " << shown;
  }
  EXPECT_FALSE(noise.m_attenPage.GetDlgItem(4176)->isEnabled());  // the table's, not typed
}

// The turbine noise page: the type's data at its current speed, the notice for types
// without noise data, and the defaults.
TEST_F(NoiseSheetOnSample, TurbinePageTakesTheTypesNoiseOrTheDefaults) {
  CWTurbList types;
  ASSERT_TRUE(types.SetOverrideFile(6, dir / "Sample/Turbines/QV2000.WTD"));
  const CWTurbData* d = types.GetTypeData(1);
  qvplace::CNoiseCalcSheet& noise = Noise();
  noise.m_pTurbines = &types;
  qvplace::CNoiseTurbPage& page = noise.m_turbPage;
  noise.m_nFirstWithoutNoise = 0;
  ASSERT_TRUE(noise.Sheet().SetActivePage(3));
  page.GetDlgButton(qvplace::CNoiseTurbPage::idUseData)->click();
  const auto at = static_cast<size_t>(d->m_nNoiseSpeedIndex);
  EXPECT_FLOAT_EQ(std::stof(page.GetDlgItemText(qvplace::CNoiseTurbPage::idSoundPower)), d->m_soundPower[at]);
  EXPECT_FLOAT_EQ(page.m_v.m_fRefSpeed, d->m_noiseSpeed[at]);
  EXPECT_EQ(page.GetDlgItemText(qvplace::CNoiseTurbPage::idFile), types.GetTypeName(1));
  EXPECT_FALSE(page.GetDlgItem(qvplace::CNoiseTurbPage::idSoundPower)->isEnabled());
  EXPECT_TRUE(page.GetDlgItem(qvplace::CNoiseTurbPage::idNext)->isHidden());  // one type
  EXPECT_TRUE(msgs->Texts().empty());

  noise.m_nFirstWithoutNoise = 1;
  ASSERT_TRUE(noise.Sheet().SetActivePage(2));
  ASSERT_TRUE(noise.Sheet().SetActivePage(3));
  EXPECT_EQ(msgs->Texts(), std::vector<std::string>{
                               "The turbine data does not contain noise information.\nPlease specify the noise data."});
  EXPECT_EQ(page.m_v.m_nSource, 1);
  EXPECT_FALSE(page.GetDlgItem(qvplace::CNoiseTurbPage::idUseData)->isEnabled());
  EXPECT_TRUE(page.GetDlgItem(qvplace::CNoiseTurbPage::idSoundPower)->isEnabled());
  page.OnReset();
  EXPECT_EQ(page.GetDlgItemText(qvplace::CNoiseTurbPage::idSoundPower), "100");
  EXPECT_EQ(page.GetDlgItemText(qvplace::CNoiseTurbPage::idFirstOctave), "79.2");
  EXPECT_EQ(page.GetDlgItemText(qvplace::CNoiseTurbPage::idFirstOctave + 7), "81.2");
  noise.m_pTurbines = nullptr;
}

// "View noise data" on the run-data dialog: enabled with the noise constraint; the noise
// data dialog shows the run's settings with the run's own texts and only Close.
TEST_F(NoiseSheetOnSample, RunDataDialogShowsTheRunsNoiseData) {
  struct Case {
    int32_t spec, useFile, refConditions;
    std::string source, file, speed, height;
  } cases[] = {
      {1, 0, 1, "Noise data specified", "N/A", "7.50", "12.5"},
      {0, 1, 0, "Overridden by turbine file", "Turbines\\QV2000.WTD", "6.00", "25.0"},
      {0, 0, 1, "From the layout - no override file", "N/A", "7.50", "12.5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    run.NoiseApply = 1, run.UseNoiseSpec = c.spec, run.UseTurbineFile = c.useFile;
    run.TurbineFile = "Turbines\\QV2000.WTD";
    run.UseRefConditions = c.refConditions, run.ReferenceSpeed = 7.5f, run.ReferenceHeight = 12.5f;
    run.WindSpeed = 6.0f, run.Height = 25.0f, run.UseDistanceLimit = 1, run.DistanceLimit = 5000;
    run.NoiseModel = 1, run.SpreadingModel = 2;
    CQVOptimDataDlg data(&project, &run, nullptr);
    data.OnInitDialog();
    EXPECT_TRUE(data.GetDlgItem(CQVOptimDataDlg::idViewNoise)->isEnabled());
    std::vector<std::string> shown;
    bool headerShown = true;
    int buttons = 0;
    data.m_RunNoiseData = [&](plat::Dialog& d) {
      d.OnInitDialog();
      for (int id : {4950, 4951, 4952, 4953, 4966, 4967, 4968, 4972}) shown.push_back(d.GetDlgItemText(id));
      headerShown = d.GetDlgItem(4940) != nullptr;
      buttons = static_cast<int>(d.GetWindow()->findChildren<QAbstractButton*>().size());
      EXPECT_EQ(d.GetWindow()->windowTitle().toStdString(), "Optimisation Noise Data");
      return plat::IdOk;
    };
    EXPECT_EQ(data.OnViewNoise(), plat::IdOk);
    EXPECT_EQ(shown, (std::vector<std::string>{c.source, c.file, "ISO 9613", "Octaves",
                                               c.refConditions ? "Yes" : "No", c.speed, c.height, "5000.00"}));
    EXPECT_FALSE(headerShown);
    EXPECT_EQ(buttons, 1);
  }
  run.NoiseApply = 0;
  CQVOptimDataDlg off(&project, &run, nullptr);
  off.OnInitDialog();
  EXPECT_FALSE(off.GetDlgItem(CQVOptimDataDlg::idViewNoise)->isEnabled());
}

// A run with every choice away from its default (the wake deficit and combination models,
// three roses on a layout with three anemometers, individual limits at each house, the
// noise constraint with ISO 9613 by octaves), taken through every page and the noise model
// sheet and accepted unchanged, saves every line outside its header as before.
TEST(NoiseSheetRoundTrip, ARunAwayFromTheDefaultsSavesTheSameLines) {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages msgs;
  qvtest::CopySamples(dir);
  CQVProject project;
  ASSERT_TRUE(project.OnOpenDocument(dir / "Sample/Sample.QVP"));
  const std::vector<std::pair<int32_t, int32_t>> masts{{412000, 5613000}, {412500, 5613200}, {413000, 5612800}};
  {
    CQVLayout layout(&project);
    ASSERT_TRUE(layout.OnOpenDocument(dir / "Sample/Layout1.QVL"));
    CLayout* anemometers = layout.FindLayout("ANEMOMETERS");
    ASSERT_NE(anemometers, nullptr);
    for (size_t i = 1; i < masts.size(); ++i) anemometers->AddLocation(masts[i].first, masts[i].second);
    ASSERT_TRUE(layout.OnSaveDocument(dir / "Sample/Layout1.QVL", true));
  }
  CQVOptimData run(&project);
  ASSERT_TRUE(run.OnOpenDocument(dir / "Sample/Optimisation/OSMP001.QVO"));
  run.WakeDeficit = 3, run.WakeCombination = 4;
  run.NoOfRoses = 3;
  run.m_use = {1, 1, 1}, run.m_confidence = {100.0, 50.0, 25.0};
  run.m_east.clear(), run.m_north.clear();
  for (const auto& [e, n] : masts) run.m_east.push_back(e), run.m_north.push_back(n);
  run.m_roseFiles.assign(3, run.m_roseFiles.front());
  run.HouseUseIndividual = 1, run.m_houseSeparation = {800, 900, 1000};
  run.NoiseApply = 1, run.NoiseUseIndividual = 1, run.m_houseNoiseLimit = {35.0f, 36.5f, 40.0f};
  run.NoiseModel = 1, run.SpreadingModel = 2, run.AttenuationModel = 2;
  run.Humidity = 7, run.NoiseTemperature = 6;
  // Specified turbine noise: with the turbine data in use the page would take the type's.
  run.UseNoiseSpec = 1, run.SoundPowerLevel = 104.5f, run.TonePenalty = 2.0f;
  CPlaceNoiseModel iso;
  iso.m_model.m_nModel = 1, iso.m_model.m_nSpreading = 1;
  iso.m_atten.m_nSource = 2;
  iso.m_atten.ApplySource();
  run.OctAttenuation = iso.m_atten.m_fCoeff;
  const std::string before = dir / "before.QVO", after = dir / "after.QVO";
  ASSERT_TRUE(run.OnSaveDocument(before, true));
  msgs->Clear();
  COptimSheet sheet(&project, &run);
  sheet.m_pNoiseSheet->m_RunModal = [](plat::PropertySheet& s) {
    for (int i = 0; i < s.GetPageCount(); ++i) EXPECT_TRUE(s.SetActivePage(i)) << i;
    s.PressFinish();
    return s.GetWindow()->result();
  };
  sheet.m_RunModal = [&](plat::PropertySheet& s) {
    for (int i = 0; i < s.GetPageCount(); ++i) EXPECT_TRUE(s.SetActivePage(i)) << i;
    msgs->QueueAnswer(plat::IdNo);
    msgs->QueueAnswer(plat::IdNo);
    sheet.OnSetUpNoiseModel();
    s.PressFinish();
    return s.GetWindow()->result();
  };
  ASSERT_TRUE(sheet.Edit()) << (msgs->Texts().empty() ? "" : msgs->Texts().front());
  EXPECT_EQ(sheet.m_bNoiseModelChanged, 1);
  ASSERT_TRUE(run.OnSaveDocument(after, true));
  auto body = [](const std::string& text) { return text.substr(text.find("[ENDHEADER]")); };
  EXPECT_EQ(body(qvtest::ReadAll(after)), body(qvtest::ReadAll(before)));
  EXPECT_EQ(msgs->Texts(), (std::vector<std::string>{kMatch, kReset}));
}

namespace {

int PdfPages(const std::string& bytes) {
  std::regex page("/Type\\s*/Page[^s]");
  return static_cast<int>(
      std::distance(std::sregex_iterator(bytes.begin(), bytes.end(), page), std::sregex_iterator()));
}

}  // namespace

// Print of the run data: the pages the listing's line total gives at the page's line
// pitch (three heading lines a page), in the PDF and as the dialog's answer. Individual
// limits for 40 houses make the listing run to several pages.
TEST_F(NoiseSheetOnSample, RunDataPrintHasTheComputedPageCount) {
  run.HouseUseIndividual = 1, run.m_houseSeparation.assign(40, 700);
  run.NoiseApply = 1, run.NoiseUseIndividual = 1, run.m_houseNoiseLimit.assign(40, 35.0f);
  run.m_header.Title = "First line\r\nSecond line\r\nThird line";
  CQvPlacePrint print(nullptr, nullptr, &run, nullptr);
  print.m_nHeadLines = 3;
  print.m_nTotalLines = PlaceListingLength(run);
  const std::string direct = dir / "direct.pdf";
  const int pages = print.PrintListing(direct);
  const int body = print.m_nLinesPerPage - 3;
  ASSERT_GT(body, 0);
  const int expected = (PlaceListingLength(run) - 1) / body + 1;
  EXPECT_GT(expected, 2);
  EXPECT_EQ(pages, expected);
  EXPECT_EQ(PdfPages(qvtest::ReadAll(direct)), expected);
  CQVOptimDataDlg dlg(&project, &run, nullptr);
  dlg.OnInitDialog();
  const std::string viaDialog = dir / "dialog.pdf";
  EXPECT_EQ(dlg.OnPrint(viaDialog), expected);
  EXPECT_EQ(PdfPages(qvtest::ReadAll(viaDialog)), expected);
}

// The printed run data drawn as the printer draws it: on pages 1 and 2 every band of ink
// is one text line of the page (the three heading lines, then the page's share of the
// body) at its place on the print font's line pitch, and the page number below; page 2
// repeats page 1's heading pixel for pixel.
TEST_F(NoiseSheetOnSample, RunDataPagesInkOnlyTheirLinesAndRepeatTheHeading) {
  run.HouseUseIndividual = 1, run.m_houseSeparation.assign(40, 700);
  run.NoiseApply = 1, run.NoiseUseIndividual = 1, run.m_houseNoiseLimit.assign(40, 35.0f);
  run.m_header.Title = "First line\r\nSecond line\r\nThird line";
  CQvPlacePrint print(nullptr, nullptr, &run, nullptr);
  // The lines as the listing file has them: the heading once, then the body.
  const std::string file = dir / "lines.RUO";
  ASSERT_TRUE(print.WriteListFile(file));
  std::vector<std::string> lines;
  {
    const std::string text = qvtest::ReadAll(file);
    for (size_t at = 0, end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
      lines.push_back(text.substr(at, end - at));
  }
  ASSERT_EQ(lines.size(), 3u + size_t(PlaceListingLength(run)));
  const std::vector<std::string> heading(lines.begin(), lines.begin() + 3);

  print.m_nOutputMode = 2;
  print.m_nHeadLines = 3;
  print.m_nTotalLines = PlaceListingLength(run);
  print.m_nNumPages = 0;
  const int dpi = 150;
  double pitch = 0;
  auto drawPage = [&](unsigned n) {
    QImage page(1240, 1754, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    plat::DC dc(&painter, dpi, dpi);
    dc.SetPrinting(true);
    plat::PrintInfo info;
    info.m_nCurPage = n;
    print.OnPrepareDC(&dc, &info);
    plat::Rect rect{0, 0, page.width(), page.height()};
    dc.DPtoLP(rect);
    info.m_rectDraw = rect;
    print.OnPrint(&dc, &info);
    EXPECT_TRUE(info.m_bContinuePrinting) << n;  // a third page follows
    pitch = print.m_nLineHeight * dpi / 1440.0;
    return page;
  };
  const QImage first = drawPage(1), second = drawPage(2);
  ASSERT_GT(pitch, 5.0);
  const auto body = static_cast<size_t>(print.m_nLinesPerPage - 3);
  ASSERT_GT(body, 10u);
  ASSERT_GT(lines.size(), 3 + 2 * body);
  const double top = 1134 * dpi / 1440.0;
  for (const unsigned n : {1u, 2u}) {
    SCOPED_TRACE(n);
    std::vector<std::string> pageLines = heading;
    pageLines.insert(pageLines.end(), lines.begin() + long(3 + (n - 1) * body), lines.begin() + long(3 + n * body));
    const std::vector<qvtest::InkBand> bands = qvtest::InkBands(n == 1 ? first : second);
    const std::vector<size_t> text = qvtest::TextLines(pageLines);
    ASSERT_EQ(bands.size(), text.size() + 1) << "pitch " << pitch;
    // Each band starts inside its own line's row (a wrong pitch would drift a pixel a line).
    for (size_t b = 0; b < text.size(); ++b) {
      const double rowTop = top + double(text[b]) * pitch;
      EXPECT_GE(bands[b].top, rowTop - 1) << pageLines[text[b]];
      EXPECT_LT(bands[b].top, rowTop + pitch / 2) << pageLines[text[b]];
    }
    EXPECT_GT(bands.back().top, top + double(pageLines.size()) * pitch);  // the page number
  }
  const int headingRows = int(top + 3 * pitch);
  EXPECT_EQ(first.copy(0, 0, first.width(), headingRows), second.copy(0, 0, second.width(), headingRows));
}
