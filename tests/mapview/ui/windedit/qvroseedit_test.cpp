/*
 * Drives the wind rose dialog the way a user would and checks its sheet, its messages and the
 * document behind it. A test builds a rose of a given layout in memory, opens the dialog on it
 * with OnInitDialog, changes cells and then calls OnOK, which either stores the sheet in the
 * document or refuses it with a message and the offending cell made active. Message boxes are
 * answered and recorded through msgs, so an answer has to be queued before the call that asks.
 * Cells are addressed by row and column from 1, as on the sheet, while sectors are counted from 0.
 */
#include "mapview/ui/windedit/qvroseedit.h"

#include "mapview/ui/windedit/windsheetcalc.h"
#include "platform/filechoice.h"
#include "tests/mapview/ui/windedit/windeditfixture.h"
#include "tests/terrain/ui/recordingdevice.h"

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <filesystem>
#include <regex>
#include <set>

namespace {

using qvdlg::CQVRoseEdit;
using windtest::WindEditTest;

// Serves every check with a lower bound of zero that is itself allowed: a negative shape typed
// into the sheet, a negative frequency, wind speed or table entry.
const std::string kMean0 = "Invalid data entry.\nValue should not be less than  0.0000";

// Answers the next modal dialog: sets the first line edit to text and accepts it.
void AnswerNextDialog(const std::string& text, std::string* shown = nullptr) {
  // A modal dialog blocks its caller, so the answer has to be armed beforehand; the timer then
  // fires inside the dialog's own event loop. If no dialog is up by then, nothing is answered. The
  // string behind shown must outlive that call.
  QTimer::singleShot(0, [text, shown] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    if (auto* edit = dialog->findChild<QLineEdit*>()) {
      if (shown) *shown = edit->text().toStdString();
      edit->setText(QString::fromStdString(text));
    }
    dialog->accept();
  });
}

// In these helpers q picks the sector quantity: 0 start, 1 turbulence, 2 exponent, 3 frequency, 4
// mean speed, 5 scale, 6 shape. The sector s counts from 0.
struct RoseEditTest : WindEditTest {
  bool Accepted(CQVRoseEdit& dlg) { return dlg.GetWindow()->result() == plat::IdOk; }
  // The cell depends on the sheet. Weibull sheets have a column per sector, at row 24 + q and
  // column 4 + s; the Rayleigh sheet has a row per sector, at row 27 + s and column 3 + q.
  // Turbulence of sector 4 (q = 1, s = 3) is thus at 25, 7 on the first and at 30, 4 on the
  // second.
  void Cell(CQVRoseEdit& dlg, int q, int s, int& row, int& col) { dlg.SectorCell(q, s, row, col); }
  double SectorValue(CQVRoseEdit& dlg, int q, int s) {
    int row, col;
    dlg.SectorCell(q, s, row, col);
    return Number(dlg.Sheet(), row, col);
  }
  void SetSector(CQVRoseEdit& dlg, int q, int s, const std::string& text) {
    int row, col;
    dlg.SectorCell(q, s, row, col);
    dlg.Sheet().SetText(row, col, text);  // quietly, as a value already there
  }
  // Unlike SetSector, this sets off the sheet's recomputation, so a mean, scale or shape entered
  // here changes the values that depend on it.
  void TypeSector(CQVRoseEdit& dlg, int q, int s, const std::string& text) {
    int row, col;
    dlg.SectorCell(q, s, row, col);
    Type(dlg.Sheet(), row, col, text);
  }
  int List(CQVRoseEdit& dlg, const std::string& name) { return dlg.ListEntry(name); }
  void SetList(CQVRoseEdit& dlg, const std::string& name, int index) {
    int row, col;
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_TRUE(dlg.Sheet().FindName(name, row, col));
    dlg.Sheet().SetListSelection(row, col, index);
  }
};

// Layout 2 is the Weibull sheet. The twelve sectors are 30 degrees wide and the first is centred
// on north, starting at -15, so sector 12 starts at -15 + 11 * 30 = 315.
TEST_F(RoseEditTest, WeibullRoseFillsItsSheetAtTheCellsOfItsKind) {
  auto rose = RoseFile("Weibull.qvr", 2, 12);
  CQVRoseEdit dlg(rose.get(), "proj/Weibull.qvr", nullptr);
  dlg.OnInitDialog();
  EXPECT_EQ(dlg.GetWindow()->windowTitle(), "Wind Rose Data");
  // The label shows the path in capitals.
  EXPECT_EQ(static_cast<QLabel*>(dlg.GetDlgItem(3842))->text(), "PROJ/WEIBULL.QVR");
  plat::TableEditor& s = dlg.Sheet();
  EXPECT_EQ(s.GetText(7, 3), "Test rose");
  EXPECT_EQ(s.GetText(8, 3), "A. Planner");
  EXPECT_EQ(s.GetText(9, 3), "Measured at the mast");
  EXPECT_EQ(Number(s, 17, 4), 40);
  EXPECT_EQ(Number(s, 18, 4), 12);
  EXPECT_EQ(List(dlg, "profType"), 2);
  EXPECT_EQ(List(dlg, "hoursInYear"), 1);
  EXPECT_EQ(List(dlg, "distType"), 1);
  // Sector 12 in column O, rows 24 to 30.
  EXPECT_NEAR(Number(s, 24, 15), 315, 1e-4);
  // Turbulence and frequency are shown in percent; an even share for twelve sectors is 100 / 12 =
  // 8.333.
  EXPECT_NEAR(Number(s, 25, 15), 10, 1e-4);
  EXPECT_NEAR(Number(s, 26, 15), 0.14, 1e-6);
  EXPECT_NEAR(Number(s, 27, 15), 100.0 / 12, 1e-3);
  EXPECT_NEAR(Number(s, 28, 15), 7, 1e-6);
  EXPECT_NEAR(Number(s, 29, 15), 7.9, 1e-5);
  EXPECT_NEAR(Number(s, 30, 15), 2.1, 1e-5);
  EXPECT_EQ(s.GetText(24, 16), "");         // no sector 13
  EXPECT_NEAR(Number(s, 15, 10), 7, 1e-3);  // J15: mean x frequency over the sectors
  int row, col;
  s.GetActiveCell(row, col);
  EXPECT_EQ(std::make_pair(row, col), std::make_pair(7, 3));
  // The range ends at the last sector's column: 3 + 12 = 15, which is O.
  EXPECT_EQ(dlg.PrintRange(), "A5:O30");
  EXPECT_TRUE(msgs->Texts().empty()) << Texts();
}

// A Rayleigh distribution is a Weibull one with shape 2, so mean / scale is gamma(1 + 1/2) =
// 0.8862 for every sector. The scale follows from the mean here, while on the Weibull sheet the
// mean follows from scale and shape.
TEST_F(RoseEditTest, RayleighRecomputationAgreesWithTheLibraryGamma) {
  auto rose = RoseFile("Rayleigh.qvr", 1, 4);
  CQVRoseEdit dlg(rose.get(), "Rayleigh.qvr", nullptr);
  dlg.OnInitDialog();
  EXPECT_EQ(dlg.PrintRange(), "A5:I30");
  EXPECT_EQ(List(dlg, "distType"), 0);
  // Typing a mean recomputes at once: G27 is sector 1's mean on the Rayleigh sheet.
  Type(dlg.Sheet(), 27, 7, "8.862");
  // 8.862 / 0.88623 is 9.9997, which is why the tolerance is 1e-3 and not tighter.
  EXPECT_NEAR(SectorValue(dlg, 5, 0), 10.0, 1e-3);  // 10.0 to three figures
  EXPECT_EQ(SectorValue(dlg, 6, 0), 2);
  const double means[] = {8.862, 3.5, 6.25, 11.75};
  // Starts at 1 because the first sector's mean was typed above.
  for (int s = 1; s < 4; ++s) TypeSector(dlg, 4, s, std::to_string(means[s]));
  for (int s = 0; s < 4; ++s) {
    EXPECT_NEAR(SectorValue(dlg, 4, s) / SectorValue(dlg, 5, s), std::tgamma(1.5), 5e-5) << s;
    EXPECT_EQ(SectorValue(dlg, 6, s), 2);
  }
  // I15: the sum of mean x frequency (25 % each).
  EXPECT_NEAR(Number(dlg.Sheet(), 15, 9), (8.862 + 3.5 + 6.25 + 11.75) / 4, 1e-9);
}

// The mean of a Weibull distribution is scale * gamma(1 + 1/shape). Scale 7 with shape 2, for
// example, gives 7 * 0.8862 = 6.20.
TEST_F(RoseEditTest, WeibullRecomputationAgreesWithTheLibraryGamma) {
  auto rose = RoseFile("Weibull.qvr", 2, 5);
  CQVRoseEdit dlg(rose.get(), "Weibull.qvr", nullptr);
  dlg.OnInitDialog();
  const double shapes[] = {1.2, 1.5, 2.0, 2.5, 3.7};
  const double scales[] = {5.0, 6.5, 7.0, 8.25, 11.0};
  for (int s = 0; s < 5; ++s) {
    TypeSector(dlg, 5, s, std::to_string(scales[s]));
    // The shape goes in last, so the mean compared below was worked out from both new values.
    TypeSector(dlg, 6, s, std::to_string(shapes[s]));
  }
  for (int s = 0; s < 5; ++s)
    EXPECT_NEAR(SectorValue(dlg, 4, s) / scales[s], std::tgamma(1 + 1 / shapes[s]), 5e-5) << s;
  // The Rayleigh entry of the list makes the same sheet a Rayleigh one.
  SetList(dlg, "distType", 0);
  // The button runs the recomputation for all sectors with the newly selected distribution, which
  // forces each shape to 2.
  dlg.Sheet().ClickButton("RECALCVEL");
  for (int s = 0; s < 5; ++s) EXPECT_EQ(SectorValue(dlg, 6, s), 2);
  EXPECT_TRUE(msgs->Texts().empty()) << Texts();
}

// The mean needs 1/shape, which zero, negative and minute shapes make useless. Typing one
// therefore leaves the mean of 7 alone, and a negative shape is also reported and replaced by 0.
// The stricter rule, a shape above 1, applies only on OK.
TEST_F(RoseEditTest, TinyOrNegativeShapesKeepTheMeanAtOnceAndOkRefusesThem) {
  auto rose = RoseFile("Weibull.qvr", 2, 3);
  CQVRoseEdit dlg(rose.get(), "Weibull.qvr", nullptr);
  dlg.OnInitDialog();
  // One dialog goes through all the cases, so each starts from the shape the case before it left
  // behind.
  const struct {
    const char* typed;
    double shown;
    bool message;
  } cases[] = {
      {"0", 0, false}, {"-1", 0, true}, {"1e-12", 1e-12, false}, {"1e-300", 1e-300, false}};
  for (const auto& c : cases) {
    msgs->Clear();
    TypeSector(dlg, 6, 1, c.typed);                          // E30: sector 2's shape
    EXPECT_DOUBLE_EQ(SectorValue(dlg, 4, 1), 7) << c.typed;  // the sector's mean stays
    EXPECT_EQ(SectorValue(dlg, 6, 1), c.shown) << c.typed;
    EXPECT_EQ(msgs->Texts(),
              c.message ? std::vector<std::string>{kMean0} : std::vector<std::string>{})
        << c.typed;
    // Separates the message for typing from the one for OK, since both are compared as whole
    // lists.
    msgs->Clear();
    dlg.OnOK();
    EXPECT_FALSE(Accepted(dlg)) << c.typed;
    EXPECT_EQ(msgs->Texts(), std::vector<std::string>{
                                 "Invalid data entry.\nValue should be greater than  1.0000"});
    int row, col;
    dlg.Sheet().GetActiveCell(row, col);
    EXPECT_EQ(std::make_pair(row, col), std::make_pair(30, 5)) << c.typed;
    EXPECT_FLOAT_EQ(rose->m_weibullShape[1], 2.1f);  // the document is untouched
  }
  // The same through the cell editor, as the user types it.
  QTableWidget* table = Table(dlg.Sheet());
  // The cell editor and the key events sent to it are exercised on a shown window.
  dlg.GetWindow()->show();
  msgs->Clear();
  // Read before the edit, because the point is that the refused shape leaves this very value in
  // place.
  const double mean3 = SectorValue(dlg, 4, 2);
  // QTableWidget counts from 0, so 29, 5 is the sheet's row 30, column 6.
  table->setCurrentCell(29, 5);  // F30: sector 3's shape
  QTest::keyClick(table, Qt::Key_F2);
  QLineEdit* editor = table->viewport()->findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr);
  editor->selectAll();
  QTest::keyClicks(editor, "-1");
  QTest::keyClick(editor, Qt::Key_Return);
  QApplication::processEvents();  // the editor stores its text from the event loop
  EXPECT_EQ(msgs->Texts(), std::vector<std::string>{kMean0});
  EXPECT_EQ(SectorValue(dlg, 6, 2), 0);
  EXPECT_DOUBLE_EQ(SectorValue(dlg, 4, 2), mean3);
  int row, col;
  dlg.Sheet().GetActiveCell(row, col);
  // The message must not move the user away: the cell just edited is still the active one.
  EXPECT_EQ(std::make_pair(row, col), std::make_pair(30, 6));
  // A count the recomputation cannot use is reported and changes nothing.
  msgs->Clear();
  // D18 holds the number of sectors, 1 to 36.
  Type(dlg.Sheet(), 18, 4, "40");
  EXPECT_EQ(msgs->Texts(),
            std::vector<std::string>{"Invalid data entry.\nValue should be between  1 and 36"});
  EXPECT_EQ(SectorValue(dlg, 6, 2), 0);
  dlg.GetWindow()->hide();
}

// Each case makes one change to an otherwise valid rose of four sectors and expects OK to stop at
// it with exactly one message.
TEST_F(RoseEditTest, ChecksRefuseEachValueWithItsMessageAndCell) {
  struct Case {
    // The rose layout: 1 is the Rayleigh sheet and 2 the Weibull one. It decides both the cell of
    // a sector value and some of the bounds.
    int kind;
    std::function<void(RoseEditTest&, CQVRoseEdit&)> change;
    std::string message;
    // The cell that must be active after the refusal.
    int row, col;
  };
  const std::string greater0 = "Invalid data entry.\nValue should be greater than  0.0000";
  // Some bounds are exclusive, and those cases use the bound itself: -360 for the first start, -1
  // for an exponent. The start of 40 for sector 3 fails because sector 2 starts at 45. The lowest
  // shape differs by sheet: 1.0 is refused on the Weibull sheet, but on the Rayleigh sheet only
  // values below 1 are, so that case uses 0.99.
  const std::vector<Case> cases = {
      {2, [](RoseEditTest&, CQVRoseEdit& d) { d.Sheet().SetText(17, 4, "0"); }, greater0, 17, 4},
      {2, [](RoseEditTest&, CQVRoseEdit& d) { d.Sheet().SetText(17, 4, "high"); }, greater0, 17, 4},
      {2, [](RoseEditTest&, CQVRoseEdit& d) { d.Sheet().SetText(18, 4, "36.6"); },
       "Invalid data entry.\nValue should be between  1 and 36", 18, 4},
      {2, [](RoseEditTest&, CQVRoseEdit& d) { d.Sheet().SetText(18, 4, "0.5"); },
       "Invalid data entry.\nValue should be between  1 and 36", 18, 4},
      {2, [](RoseEditTest& t, CQVRoseEdit& d) { t.SetSector(d, 0, 0, "-360"); },
       "Invalid data entry.\nValue should be greater than  -360.0000", 24, 4},
      {2, [](RoseEditTest& t, CQVRoseEdit& d) { t.SetSector(d, 0, 2, "40"); },
       "Sector start must have increasing values", 24, 6},
      {1, [](RoseEditTest& t, CQVRoseEdit& d) { t.SetSector(d, 1, 3, "0"); }, greater0, 30, 4},
      {2, [](RoseEditTest& t, CQVRoseEdit& d) { t.SetSector(d, 2, 1, "-1"); },
       "Invalid data entry.\nValue should be greater than  -1.0000", 26, 5},
      {2,
       [](RoseEditTest& t, CQVRoseEdit& d) {
         // The list entry decides the exponent's bound. At entry 1 it must be above 0; at entry 2,
         // which the Weibull rose opens with, it need only be above -1, as the case before this
         // one shows.
         t.SetList(d, "profType", 1);
         t.SetSector(d, 2, 1, "0");
       },
       greater0, 26, 5},
      {1, [](RoseEditTest& t, CQVRoseEdit& d) { t.SetSector(d, 3, 0, "-0.5"); }, kMean0, 27, 6},
      {1, [](RoseEditTest& t, CQVRoseEdit& d) { t.SetSector(d, 4, 2, "0.009"); },
       "Invalid data entry.\nValue should not be less than  0.0100", 29, 7},
      {2, [](RoseEditTest& t, CQVRoseEdit& d) { t.SetSector(d, 5, 3, "0"); },
       "Invalid data entry.\nValue should not be less than  0.0100", 29, 7},
      {1, [](RoseEditTest& t, CQVRoseEdit& d) { t.SetSector(d, 6, 0, "0.99"); },
       "Invalid data entry.\nValue should not be less than  1.0000", 27, 9},
      {2, [](RoseEditTest& t, CQVRoseEdit& d) { t.SetSector(d, 6, 0, "1.0"); },
       "Invalid data entry.\nValue should be greater than  1.0000", 30, 4},
      {2,
       [](RoseEditTest& t, CQVRoseEdit& d) {
         // The starts become 0, 90, 180 and then 360. The first sector begins again at 0 + 360, so
         // a last start of 360 leaves the last sector no room, although the starts still increase.
         for (int s = 0; s < 4; ++s) t.SetSector(d, 0, s, std::to_string(s * 90));
         t.SetSector(d, 0, 3, "360");
       },
       "Last sector must not overlap the first", 24, 7},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    // A new rose and dialog for every case, so that no change leaks into the next.
    auto rose = RoseFile("R.qvr", c.kind, 4);
    CQVRoseEdit dlg(rose.get(), "R.qvr", nullptr);
    dlg.OnInitDialog();
    // The changes are made quietly, so the value is still on the sheet when OK looks at it.
    c.change(*this, dlg);
    msgs->Clear();
    dlg.OnOK();
    EXPECT_FALSE(Accepted(dlg)) << i;
    EXPECT_FALSE(dlg.m_bCheckOK) << i;
    EXPECT_EQ(msgs->Texts(), std::vector<std::string>{c.message}) << i;
    int row, col;
    dlg.Sheet().GetActiveCell(row, col);
    EXPECT_EQ(std::make_pair(row, col), std::make_pair(c.row, c.col)) << i;
    // Sector 2 of four starts at -45 + 90 = 45. A refused OK must not have stored anything, not
    // even the starts it had already found good.
    EXPECT_FLOAT_EQ(rose->m_sectorStart[1], 45) << i;
  }
}

// The counterpart to the refusals: values right at a limit that OK must take.
TEST_F(RoseEditTest, AcceptedEdgesOfTheChecks) {
  // Equal starts, shape 1 on the Rayleigh sheet, quarter sectors from 0, D18 of 2.6.
  auto rose = RoseFile("Rayleigh.qvr", 1, 4);
  CQVRoseEdit dlg(rose.get(), "Rayleigh.qvr", nullptr);
  dlg.OnInitDialog();
  for (int s = 0; s < 4; ++s) SetSector(dlg, 0, s, std::to_string(s * 90));
  SetSector(dlg, 6, 2, "1.0");
  dlg.OnOK();
  ASSERT_TRUE(Accepted(dlg)) << Texts();
  EXPECT_TRUE(dlg.m_bCheckOK);
  // Ends are not entered but derived: each is the next sector's start, and the last is the first
  // start + 360.
  EXPECT_EQ(rose->m_sectorEnd, (std::vector<float>{90, 180, 270, 360}));
  EXPECT_FLOAT_EQ(rose->m_weibullShape[2], 1.0f);
  EXPECT_FALSE(rose->IsEmpty());

  // The sector count is rounded to a whole number, and a half does not go up: 2.6 is stored as 3
  // and 2.5 as 2.
  for (const auto& [typed, count] : {std::pair<const char*, int32_t>{"2.6", 3}, {"2.5", 2}}) {
    auto r = RoseFile("Weibull.qvr", 2, 4);
    CQVRoseEdit d(r.get(), "Weibull.qvr", nullptr);
    d.OnInitDialog();
    // Only a decreasing start is refused, so sector 1 gets no width here: it starts and ends at
    // -45.
    SetSector(d, 0, 1, "-45");  // equal to the sector before it
    d.Sheet().SetText(18, 4, typed);
    d.OnOK();
    ASSERT_TRUE(Accepted(d)) << typed << Texts();
    EXPECT_EQ(r->NoOfSectors, count) << typed;
    // The arrays shrink with the count, and the last end is worked out for the sectors that are
    // left: -45 + 360 = 315.
    EXPECT_EQ(r->m_sectorStart.size(), static_cast<size_t>(count));
    EXPECT_FLOAT_EQ(r->m_sectorEnd[0], -45);
    EXPECT_FLOAT_EQ(r->m_sectorEnd[count - 1], 315);
  }
}

TEST_F(RoseEditTest, FortySectorsOpenWithTheMessageAndStoreThirtySix) {
  auto rose = RoseFile("Forty.qvr", 2, 40);
  // Makes sure the fixture really exceeds the sheet's limit of 36; otherwise the rest would prove
  // nothing.
  ASSERT_EQ(rose->NoOfSectors, 40);
  CQVRoseEdit dlg(rose.get(), "Forty.qvr", nullptr);
  dlg.OnInitDialog();
  EXPECT_EQ(msgs->Texts(),
            std::vector<std::string>{"The number of sectors is greater than 36\n"
                                     "and only the first 36 are shown and stored on OK"});
  EXPECT_EQ(Number(dlg.Sheet(), 18, 4), 36);
  // Sectors are 9 degrees wide from -4.5, so sector 36 starts at 310.5.
  EXPECT_NEAR(Number(dlg.Sheet(), 24, 39), -4.5 + 35 * 9, 1e-4);  // AM24: sector 36
  EXPECT_EQ(dlg.PrintRange(), "A5:AM30");
  dlg.OnOK();
  ASSERT_TRUE(Accepted(dlg)) << Texts();
  EXPECT_EQ(rose->NoOfSectors, 36);
  EXPECT_EQ(rose->m_frequency.size(), 36u);
  // The last sector left still closes the circle. It now runs from 310.5 to 355.5 and takes in the
  // four sectors that were dropped.
  EXPECT_FLOAT_EQ(rose->m_sectorEnd[35], -4.5f + 360);
}

// The dialog opens on step data but only to say that it cannot edit it. From then on sheet events
// and OK must do nothing, and OK closes it as if cancelled.
TEST_F(RoseEditTest, StepDataIsRefusedAndOkLeavesTheDocumentAsItWas) {
  auto steps = StepFile("Steps.qvs", 5);
  // A copy, because the document's own vector is what might change.
  const std::vector<float> before = steps->m_sectorStart;
  const std::string path = steps->GetPathName();
  CQVRoseEdit dlg(steps.get(), "Steps.qvs", nullptr);
  dlg.OnInitDialog();
  EXPECT_EQ(msgs->Texts(), std::vector<std::string>{"Steps not editable through rose dialog"});
  EXPECT_EQ(dlg.Sheet().GetText(7, 3), "");  // the sheet stays empty
  // An edit, a sheet event and OK in turn: had any of them been handled, the count of 5 or the
  // starts would differ below.
  dlg.Sheet().SetText(18, 4, "3");
  dlg.OnSheetEvent(1, 4);
  dlg.OnOK();
  EXPECT_EQ(dlg.GetWindow()->result(), plat::IdCancel);
  // Still only the message from opening.
  EXPECT_EQ(msgs->Texts().size(), 1u);
  EXPECT_EQ(steps->NoOfSectors, 5);
  EXPECT_EQ(steps->m_sectorStart, before);
  EXPECT_EQ(steps->m_nStep, 1);
  EXPECT_EQ(steps->m_header.Title, "Test steps");
  EXPECT_EQ(steps->GetPathName(), path);
  EXPECT_FALSE(steps->IsEmpty());
}

// Layout 3 carries a table of hours per wind speed, and shape, mean and scale are worked out from
// it. The table is made from a known Weibull distribution, so the dialog has to find its k and A
// again.
TEST_F(RoseEditTest, FrequencyTableOfWeibullHoursRecomputesShapeMeanAndScale) {
  const double k = 2, A = 7;
  auto rose = RoseFile("Table.qvr", 3, 1, [&](CQVRoseData& r) {
    r.NoOfWindSpeeds = 30;
    r.m_binSpeed.clear();
    r.m_table.clear();
    // Bin j runs from j to j + 1 and is entered by its middle. Its hours are 8766 times the
    // probability between its limits: for j = 3 that is 8766 * (0.8322 - 0.7214), about 971.
    // Beyond the last bin at 30 only some 1e-8 of the distribution is left.
    for (int j = 0; j < 30; ++j) {
      r.m_binSpeed.push_back(j + 0.5f);
      r.m_table.push_back(static_cast<float>(
          8766 * (std::exp(-std::pow(j / A, k)) - std::exp(-std::pow((j + 1) / A, k)))));
    }
    // Deliberately wrong starting values, so that the right ones can only come from the table.
    r.m_meanSpeed[0] = r.m_weibullScale[0] = 1;
    r.m_weibullShape[0] = 1;
  });
  CQVRoseEdit dlg(rose.get(), "Table.qvr", nullptr);
  dlg.OnInitDialog();
  EXPECT_EQ(Number(dlg.Sheet(), 19, 4), 30);
  // The table begins at row 33, so thirty speeds end at row 62.
  EXPECT_EQ(dlg.PrintRange(), "A5:K62");
  EXPECT_EQ(List(dlg, "binType"), 0);
  dlg.Sheet().ClickButton("RECALCVEL");
  EXPECT_NEAR(Number(dlg.Sheet(), 30, 4), 2.0, 1e-3);
  // The expected mean is 7 * 0.8862 = 6.204; dividing by it makes the tolerance relative.
  EXPECT_NEAR(Number(dlg.Sheet(), 28, 4) / (A * std::tgamma(1.5)), 1, 1e-3);
  EXPECT_NEAR(Number(dlg.Sheet(), 29, 4) / A, 1, 1e-3);
  EXPECT_NEAR(Number(dlg.Sheet(), 19, 11), Number(dlg.Sheet(), 28, 4), 1e-3);  // K19, one sector
  // OK works the columns out again from the table, with row 27's frequency.
  dlg.Sheet().SetText(28, 4, "99");
  dlg.OnOK();
  ASSERT_TRUE(Accepted(dlg)) << Texts();
  EXPECT_NEAR(rose->m_weibullShape[0], 2.0, 1e-3);
  EXPECT_NEAR(rose->m_meanSpeed[0] / (A * std::tgamma(1.5)), 1, 1e-3);
  EXPECT_NEAR(rose->m_weibullScale[0] / A, 1, 1e-3);
  EXPECT_EQ(rose->NoOfWindSpeeds, 30);
  EXPECT_EQ(rose->DistributionType, 3);
  EXPECT_FLOAT_EQ(rose->m_binSpeed[29], 29.5f);
  EXPECT_NEAR(rose->m_table[3],
              8766 * (std::exp(-std::pow(3 / A, k)) - std::exp(-std::pow(4 / A, k))), 0.01);
}

// The document holds the table sector by sector, each with as many entries as there are speeds.
// Cutting 120 speeds to 100 therefore moves every sector but the first, both on the way to the
// sheet and on the way back.
TEST_F(RoseEditTest, FrequencyTableChecksAndTruncatesAHundredAndTwentySpeeds) {
  auto rose = RoseFile("Table.qvr", 3, 2, [](CQVRoseData& r) {
    r.NoOfWindSpeeds = 120;
    r.m_binSpeed.assign(120, 0);
    r.m_table.assign(240, 0);
    for (int j = 0; j < 120; ++j) {
      // Speeds rise by 0.25, so the hundredth, the last one kept, is 25.0.
      r.m_binSpeed[j] = 0.25f * (j + 1);
      r.m_table[j] = 10.0f + j;         // sector 1
      r.m_table[120 + j] = 500.0f + j;  // sector 2
    }
  });
  CQVRoseEdit dlg(rose.get(), "Table.qvr", nullptr);
  dlg.OnInitDialog();
  EXPECT_EQ(msgs->Texts(),
            std::vector<std::string>{"The number of wind speeds is greater than 100\n"
                                     "and is therefore being truncated to 100"});
  plat::TableEditor& s = dlg.Sheet();
  EXPECT_EQ(Number(s, 19, 4), 100);
  EXPECT_FLOAT_EQ(Number(s, 33 + 99, 3), 25.0f);
  EXPECT_FLOAT_EQ(Number(s, 33 + 99, 5), 599.0f);  // sector 2's hours keep its own stride
  // Each row breaks one rule. The second speed of 0.2 is below the first of 0.25, and row 40,
  // column 5 is an entry of sector 2 in the table.
  const struct {
    int row, col;
    const char* text;
    std::string message;
  } cases[] = {
      {15, 11, "0", "Invalid data entry.\nValue should be greater than  0.0000"},
      {19, 4, "101", "Invalid data entry.\nValue should be between  1 and 100"},
      {34, 3, "0.2", "Wind speeds must have increasing values"},
      {33, 3, "-0.1", kMean0},
      {40, 5, "-2", kMean0},
  };
  for (const auto& c : cases) {
    // The old text goes back at the end of the pass, so only one cell is wrong at a time and the
    // final OK finds a valid sheet.
    const std::string kept = s.GetText(c.row, c.col);
    s.SetText(c.row, c.col, c.text);
    msgs->Clear();
    dlg.OnOK();
    EXPECT_FALSE(Accepted(dlg)) << c.text;
    EXPECT_EQ(msgs->Texts(), std::vector<std::string>{c.message}) << c.text;
    int row, col;
    s.GetActiveCell(row, col);
    EXPECT_EQ(std::make_pair(row, col), std::make_pair(c.row, c.col)) << c.text;
    s.SetText(c.row, c.col, kept);
  }
  dlg.OnOK();
  ASSERT_TRUE(Accepted(dlg)) << Texts();
  EXPECT_EQ(rose->NoOfWindSpeeds, 100);
  ASSERT_EQ(rose->m_table.size(), 200u);
  // Sector 2 now begins at index 100 and its last entry is 500 + 99. Simply cutting the array to
  // 200 entries would leave 579 here, the old entry at 120 + 79.
  EXPECT_FLOAT_EQ(rose->m_table[100 + 99], 599.0f);
}

// Follows edits all the way: from the cells to the document, through a file into a second
// document, and onto the printed pages.
TEST_F(RoseEditTest, EditedWeibullRoseIsSavedAndReadBackAndPrintsItsRange) {
  auto rose = RoseFile("Weibull.qvr", 2, 12);
  CQVRoseEdit dlg(rose.get(), dir / "Weibull.qvr", nullptr);
  dlg.OnInitDialog();
  plat::TableEditor& s = dlg.Sheet();
  Type(s, 7, 3, "Edited rose");
  Type(s, 17, 4, "60");
  TypeSector(dlg, 5, 2, "8.5");   // sector 3's scale
  TypeSector(dlg, 6, 2, "2.4");   // and shape: its mean follows
  TypeSector(dlg, 3, 0, "12.5");  // sector 1's frequency
  TypeSector(dlg, 1, 11, "14");   // sector 12's turbulence
  // Entry 0 stands for a year of 8760 hours, as the value read back shows.
  SetList(dlg, "hoursInYear", 0);
  const double mean3 = SectorValue(dlg, 4, 2);
  // About 8.5 * 0.8865 = 7.54.
  EXPECT_NEAR(mean3, 8.5 * std::tgamma(1 + 1 / 2.4), 5e-4);
  dlg.OnOK();
  ASSERT_TRUE(Accepted(dlg)) << Texts();
  ASSERT_TRUE(rose->OnSaveDocument(dir / "Edited.qvr", true)) << Texts();
  // Reading into a fresh object means the values below can come only from the file.
  CQVRoseData back(nullptr);
  ASSERT_TRUE(back.OnOpenDocument(dir / "Edited.qvr")) << Texts();
  EXPECT_EQ(back.GetRoseLayout(), 2);
  EXPECT_EQ(back.m_header.Title, "Edited rose");
  EXPECT_EQ(back.m_header.Author, "A. Planner");
  EXPECT_FLOAT_EQ(back.ReferenceHeight, 60);
  EXPECT_EQ(back.HoursInYear, 8760);
  EXPECT_EQ(back.NoOfSectors, 12);
  EXPECT_NEAR(back.m_weibullScale[2], 8.5, 1e-3);
  EXPECT_NEAR(back.m_weibullShape[2], 2.4, 1e-3);
  EXPECT_NEAR(back.m_meanSpeed[2], mean3, 1e-3);
  // Percent on the sheet, a fraction in the document: the 12.5 typed above is 0.125 here.
  EXPECT_NEAR(back.m_frequency[0], 0.125, 1e-5);
  EXPECT_NEAR(back.m_turbulence[11], 0.14, 1e-5);
  EXPECT_NEAR(back.m_exponent[4], 0.14, 1e-4);
  EXPECT_NEAR(back.m_sectorEnd[11], 345, 1e-3);

  // Print... answered No: the direct print of A5:O30 into a PDF file.
  dlg.m_strPrintFile = dir / "sheet.pdf";
  msgs->Clear();
  msgs->QueueAnswer(plat::IdNo);
  dlg.OnPrintButton();
  ASSERT_EQ(msgs->Messages().size(), 1u);
  EXPECT_EQ(msgs->Messages()[0].buttons, plat::Buttons::YesNo);
  EXPECT_EQ(s.GetPrintRange(), "A5:O30");
  const std::string bytes = qvtest::ReadAll(dir / "sheet.pdf");
  ASSERT_EQ(bytes.substr(0, 5), "%PDF-");
  QPrinter* printer = s.GetPrinter();
  // Only the size of the printable area is kept; its offset on the paper plays no part in how the
  // sheet is divided into pages.
  const QRectF page(QPointF(0, 0), printer->pageRect(QPrinter::DevicePixel).size());
  const int pages = s.CountPrintPages(page, printer->resolution(), printer->resolution());
  // The last class keeps out the /Type /Pages node of the page tree, which is not a page itself.
  const std::regex pageObject("/Type\\s*/Page[^s]");
  EXPECT_EQ(std::distance(std::sregex_iterator(bytes.begin(), bytes.end(), pageObject),
                          std::sregex_iterator()),
            pages);
  // What those pages hold, laid out the same way on pages of screen resolution: the
  // range's corners and nothing beyond it.
  const double toScreen = 96.0 / printer->resolution();
  const QRectF screenPage(0, 0, page.width() * toScreen, page.height() * toScreen);
  std::set<std::string> printed;
  for (int p = 0; p < s.CountPrintPages(screenPage, 96, 96); ++p) {
    // The cast drops the fraction, so one pixel is added to cover the whole page.
    qvtest::RecordingDevice device(static_cast<int>(screenPage.width()) + 1,
                                   static_cast<int>(screenPage.height()) + 1);
    QPainter painter(&device);
    ASSERT_TRUE(s.PaintPrintPage(painter, screenPage, p));
    painter.end();
    // The device records the text drawn on it. Collected in a set, a string counts as 1 however
    // often it was printed.
    for (const qvtest::RecordedText& t : device.Engine().texts)
      printed.insert(t.text.toStdString());
  }
  for (const char* inside :
       {"WIND ROSE DATA", "Edited rose", "Sector start (deg)", "Weibull shape", "12", "14"})
    EXPECT_EQ(printed.count(inside), 1u) << inside;
  EXPECT_EQ(printed.count(s.GetText(30, 15)), 1u);  // O30
  EXPECT_EQ(printed.count("13"), 0u);               // P23: sector 13 is beyond the range
}

TEST_F(RoseEditTest, SheetShadesItsEditableCells) {
  // Screenshot check: cells the user edits are shaded light cyan, labels and worked-out
  // cells are not, on the Weibull and the frequency-table sheets.
  const QRgb shade = qRgb(204, 255, 255);
  for (int layout : {2, 3}) {
    auto rose = RoseFile("R.qvr", layout, 3);
    CQVRoseEdit dlg(rose.get(), "R.qvr", nullptr);
    dlg.OnInitDialog();
    QTableWidget* table = Table(dlg.Sheet());
    // Large enough to bring all sampled cells into view, since a grab holds only what is visible.
    dlg.GetWindow()->resize(1400, 1400);
    dlg.GetWindow()->show();
    // A current or selected cell would be painted in the highlight colour and spoil its sample.
    table->setCurrentCell(-1, -1);
    table->clearSelection();
    QApplication::processEvents();
    table->horizontalScrollBar()->setValue(0);
    table->verticalScrollBar()->setValue(0);
    QApplication::processEvents();
    const QImage image = table->viewport()->grab().toImage();
    // Samples away from the text: the left of a right-aligned number, the right of a label.
    auto at = [&](int row, int col, bool left) {
      // The model counts from 0. Three pixels in from the edge keeps clear of the grid line, and
      // the mask drops the alpha byte so that only the colour is compared.
      const QRect r = table->visualRect(table->model()->index(row - 1, col - 1));
      return image.pixel(left ? r.left() + 3 : r.right() - 3, r.center().y()) & 0xFFFFFF;
    };
    const QRgb base = table->palette().color(QPalette::Base).rgb() & 0xFFFFFF;
    const struct {
      int row, col;
      bool left, shaded;
    } cells[] = {{7, 9, false, true},  {8, 9, false, true},   {17, 4, true, true},
                 {18, 4, true, true},  {24, 4, true, true},   {27, 6, true, true},
                 {24, 10, true, true}, {17, 2, false, false}, {24, 2, false, false},
                 {5, 1, false, false}};
    for (const auto& c : cells)
      EXPECT_EQ(at(c.row, c.col, c.left), (c.shaded ? shade : base) & 0xFFFFFF)
          << layout << ": " << c.row << "," << c.col;
    // The sheets differ in row 28: the mean is typed on the Weibull sheet but worked out from the
    // table on the other.
    if (layout == 3) {
      EXPECT_EQ(at(28, 4, true), base & 0xFFFFFF);    // the worked-out mean
      EXPECT_EQ(at(33, 3, true), shade & 0xFFFFFF);   // the table
      EXPECT_EQ(at(15, 11, true), shade & 0xFFFFFF);  // K15
    } else {
      EXPECT_EQ(at(28, 4, true), shade & 0xFFFFFF);
      EXPECT_EQ(at(15, 10, true), base & 0xFFFFFF);  // J15, the overall mean
    }
    dlg.GetWindow()->hide();
  }
}

// Zoom is held between 10 and 400 percent: 500 becomes 400 and 5 becomes 10. The percent sign may
// be left out, and the next dialog starts from the value actually in force.
TEST_F(RoseEditTest, ZoomPageSetupAndExportButtons) {
  auto rose = RoseFile("Weibull.qvr", 2, 12);
  CQVRoseEdit dlg(rose.get(), dir / "Weibull.qvr", nullptr);
  dlg.OnInitDialog();
  std::string shown;
  AnswerNextDialog("500%", &shown);
  dlg.OnZoom();
  EXPECT_EQ(shown, "100%");
  EXPECT_EQ(dlg.Sheet().GetZoom(), 400);
  AnswerNextDialog("5");
  dlg.OnZoom();
  EXPECT_EQ(dlg.Sheet().GetZoom(), 10);
  AnswerNextDialog("250%", &shown);
  dlg.OnZoom();
  EXPECT_EQ(shown, "10%");
  EXPECT_EQ(dlg.Sheet().GetZoom(), 250);

  bool setUp = false;
  // Runs while OnPageSetup is blocked in its dialog, so the local flag it refers to is still
  // alive.
  QTimer::singleShot(0, [&] {
    setUp = QApplication::activeModalWidget() != nullptr;
    if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) d->reject();
  });
  dlg.OnPageSetup();
  EXPECT_TRUE(setUp);
  EXPECT_EQ(msgs->Texts(), std::vector<std::string>{
                               "This setup only applies to a direct print of this spreadsheet."});

  plat::ScopedScriptedFileChoice files;
  files->QueueAnswer(dir / "out.RUR");
  msgs->Clear();
  // Yes chooses tabs, which is why the listing is searched for a tab after each label.
  msgs->QueueAnswer(plat::IdYes);
  dlg.OnExport();
  ASSERT_EQ(files->Requests().size(), 1u);
  const plat::FileChoiceRequest& req = files->Requests()[0];
  EXPECT_EQ(req.kind, plat::FileChoiceRequest::Kind::Save);
  EXPECT_EQ(req.filter, "Wind rose listing  (*.RUR)|*.RUR|All  (*.*)|*.*||");
  // The proposed name is the rose's with its extension exchanged, in the current folder and not in
  // the rose's own.
  EXPECT_EQ(req.initialName, "Weibull.RUR");
  EXPECT_EQ(req.initialFolder, std::filesystem::current_path().string());
  EXPECT_TRUE(req.confirmOverwrite);
  EXPECT_EQ(msgs->Texts(),
            std::vector<std::string>{"Do you want tab delimited text exported?\n\n"
                                     "(The default export format is space delimited)"});
  const std::string text = qvtest::ReadAll(dir / "out.RUR");
  EXPECT_NE(text.find("Rose name :\tWeibull.qvr\r\n"), std::string::npos) << text;
  // One block of twelve sectors in an export.
  EXPECT_NE(text.find("SectorStart :\t"), std::string::npos);
  size_t blocks = 0;
  // Each search starts one past the last hit, or it would find the same heading for ever.
  for (size_t at = text.find("Sector Number"); at != std::string::npos;
       at = text.find("Sector Number", at + 1))
    ++blocks;
  EXPECT_EQ(blocks, 1u);

  // Cancelling the save writes nothing.
  files->QueueAnswer(std::nullopt);
  msgs->QueueAnswer(plat::IdNo);
  dlg.OnExport();
  EXPECT_FALSE(std::filesystem::exists(dir / "Weibull.RUR"));
}

// Yes to the print question leads to the formatted listing, where No printed the sheet itself. The
// listing first asks how many sectors to set across the page and proposes 8.
TEST_F(RoseEditTest, FormattedPrintAsksForSectorsAcrossThePage) {
  auto rose = RoseFile("Weibull.qvr", 2, 12);
  CQVRoseEdit dlg(rose.get(), "Weibull.qvr", nullptr);
  dlg.OnInitDialog();
  dlg.m_strPrintFile = dir / "listing.pdf";
  msgs->QueueAnswer(plat::IdYes);
  std::string shown;
  AnswerNextDialog("6", &shown);
  dlg.OnPrintButton();
  EXPECT_EQ(shown, "8");
  const std::string bytes = qvtest::ReadAll(dir / "listing.pdf");
  EXPECT_EQ(bytes.substr(0, 5), "%PDF-");
  // Cancelled: nothing printed.
  QTimer::singleShot(0, [] {
    if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) d->reject();
  });
  // Called directly, without the Yes or No question of the print button, so no answer is queued;
  // -1 reports the cancelled dialog.
  EXPECT_EQ(dlg.PrintFormatted(), -1);
}

}  // namespace
