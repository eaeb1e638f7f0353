/*
 * Shows the settings of one optimisation run as read-only text, with stepping through the
 * individual house values and output of the run listing. Fields turns the run into a list of
 * control id, label and text; the constructor uses the ids and labels to create the controls, and
 * OnInitDialog uses the texts to fill them once the house idents have been read from the layout.
 * The two step positions are separate state, and each accepted step rewrites its value text and
 * then refreshes the buttons. The run is held by a const pointer and is not changed here.
 */
#include "optimisation/ui/qvoptimdatadlg.h"

#include "datadocs/keyio.h"
#include "datadocs/layout/layout.h"
#include "datadocs/layout/qvlayout.h"
#include "designer/rundata/qvoptimdata.h"
#include "foundation/globalvars.h"
#include "foundation/ui/listingoutput.h"
#include "optimisation/placerunlisting.h"
#include "optimisation/ui/qvplacenoisedatadlg.h"
#include "optimisation/ui/qvplaceprint.h"
#include "platform/messagebox.h"

#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cmath>

using qvdd::Fmt;

namespace {

// The format strings use %ld, which needs a long. Where long is 64 bits wide, passing an int32_t
// through a variable argument list would not match it.
long L(int32_t v) { return static_cast<long>(v); }

// Position pos counts from 0. An empty list makes position 0 out of range as well, so a run
// without individual distances yields "N/A" instead of an invalid read.
std::string HouseText(const CQVOptimData& r, const std::vector<int32_t>& ids, int32_t pos) {
  if (pos < 0 || static_cast<size_t>(pos) >= r.m_houseSeparation.size()) return "N/A";
  return HouseValueText(pos, ids, Fmt("%ld", L(r.m_houseSeparation[size_t(pos)])));
}

// The noise limits have a length of their own, so the range is tested against that vector and not
// against the distances.
std::string NoiseText(const CQVOptimData& r, const std::vector<int32_t>& ids, int32_t pos) {
  if (pos < 0 || static_cast<size_t>(pos) >= r.m_houseNoiseLimit.size()) return "N/A";
  return HouseValueText(pos, ids, Fmt("%.1f", double(r.m_houseNoiseLimit[size_t(pos)])));
}

}  // namespace

// The dialog calls this twice, once to create the labels and once to fill them, so the set of ids
// must not depend on the settings. A field that does not apply still gets its entry, with "N/A" or
// "Not applied" as text.
std::vector<std::pair<int, std::pair<std::string, std::string>>> CQVOptimDataDlg::Fields(
    const CQVOptimData& r, const std::vector<int32_t>& ids) {
  const CDataHeader& h = r.m_header;
  const bool cost = r.OptMode != 0;
  // Shape counts from 1, so 3 selects "Rectangular". A value outside 1 to 3 gives an empty text
  // and does not index the array.
  const char* shapes[] = {"Circular", "Elliptical", "Rectangular"};
  std::vector<std::pair<int, std::pair<std::string, std::string>>> f = {
      {3341, {"Project :", r.GetProjectName()}},
      {3342, {"Run file :", r.GetFileName()}},
      {3346, {"Created :", h.GetCreatedText()}},
      {3347, {"Last Saved :", h.GetRevisedText()}},
      {3348, {"Revision :", Fmt("%ld", L(h.Version))}},
      {3343, {"Title :", h.Title}},
      {3344, {"Author :", h.Author}},
      {3345, {"Comment :", h.Comment}},
      {3903, {"Run type :", cost ? "Minimum cost" : "Maximum energy"}},
      {3904, {"Fixed cost (%) :", cost ? Fmt("%.1f", double(r.FixedCost)) : "N/A"}},
      {3905, {"Minimum no of turbines :", cost ? Fmt("%ld", L(r.MinimumTurbines)) : "N/A"}},
      {3906, {"No of fixed turbines :", Fmt("%ld", L(static_cast<int32_t>(r.m_fixedTurbines.size())))}},
      {3907, {"Region West :", Fmt("%ld", L(r.OverallLimit[0]))}},
      {3908, {"Region South :", Fmt("%ld", L(r.OverallLimit[1]))}},
      {3909, {"Region East :", Fmt("%ld", L(r.OverallLimit[2]))}},
      {3910, {"Region North :", Fmt("%ld", L(r.OverallLimit[3]))}},
      {3786, {"Layout file :", r.LayoutFile}},
      {3788, {"Wind flow file :", r.FlowFile}},
      {3789, {"Turbine file :", r.UseTurbineFile ? r.TurbineFile : "No override"}},
      {3911, {"Calculation type :", CalcLevelText(r.CalcLevel)}},
      {3912, {"Number of calculations :", Fmt("%ld", L(r.NoOfCalcs))}},
      {3913, {"Number of restarts :", Fmt("%ld", L(r.NoOfStarts))}},
      {3914, {"Calculation tolerance :", Fmt("%.1e", double(r.CalcTolerance))}},
      {3915, {"Restart tolerance :", Fmt("%.1e", double(r.RepeatTolerance))}},
      {3916, {"Random movement limit :", Fmt("%ld", L(r.RandomStart))}},
      {3917, {"Random limit reduction :", Fmt("%ld", L(r.RandomStep))}},
      {4350, {"Separation shape :", r.Shape >= 1 && r.Shape <= 3 ? shapes[r.Shape - 1] : ""}},
      {4351, {"Major axis :", Fmt("%.2f", double(r.MajorAxis))}},
      {4352, {"Minor axis :", Fmt("%.2f", double(r.MinorAxis))}},
      {4353, {"Major axis direction :", Fmt("%.2f", double(r.MajorDirection))}},
      {4354, {"Turbine margin :", Fmt("%.2f", double(r.SpacingMargin))}},
      {4355, {"Different diameters :", r.UseDifferentDiams ? "Yes" : "No"}},
  };
  auto add = [&f](int id, const char* label, std::string text) { f.push_back({id, {label, std::move(text)}}); };
  // Both branches add the same four ids. An id missing from one of them could leave OnInitDialog
  // looking for a label that was never created. The noise block below follows the same rule.
  if (r.HouseApply) {
    add(4360, "House separation :", Fmt("%ld", L(r.HouseMinimum)));
    add(4361, "House margin :", Fmt("%ld", L(r.HouseMargin)));
    add(4362, "Individual distances :", r.HouseUseIndividual ? "Yes" : "No");
    // Position 0 here agrees with the step position that OnInitDialog sets.
    add(idHouseValue, "House no., ID, distance :", r.HouseUseIndividual ? HouseText(r, ids, 0) : "N/A");
  } else {
    add(4360, "House separation :", "Not applied");
    add(4361, "House margin :", "N/A");
    add(4362, "Individual distances :", "N/A");
    add(idHouseValue, "House no., ID, distance :", "N/A");
  }
  add(4368, "Maximum gradient (%) :", r.GradientApply ? Fmt("%.1f", double(r.GradientMaximum)) : "Not applied");
  add(4369, "Gradient margin (%) :", r.GradientApply ? Fmt("%.1f", double(r.GradientMargin)) : "N/A");
  if (r.NoiseApply) {
    add(4370, "Noise limit :", Fmt("%.1f", double(r.NoiseLimit)));
    add(4371, "Noise margin :", Fmt("%.1f", double(r.NoiseMargin)));
    add(4372, "Individual limits :", r.NoiseUseIndividual ? "Yes" : "No");
    add(idNoiseValue, "House no., ID, limit :", r.NoiseUseIndividual ? NoiseText(r, ids, 0) : "N/A");
  } else {
    add(4370, "Noise limit :", "Not applied");
    add(4371, "Noise margin :", "N/A");
    add(4372, "Individual limits :", "N/A");
    add(idNoiseValue, "House no., ID, limit :", "N/A");
  }
  return f;
}

// Creates the controls but leaves the value labels empty; OnInitDialog fills them later. The
// buttons are bound to the methods by lambdas that hold this dialog's pointer.
CQVOptimDataDlg::CQVOptimDataDlg(CQVProject* project, const CQVOptimData* run, plat::Document* document,
                                 QWidget* parent)
    : plat::Dialog(parent, "Optimisation Run Data"), m_pProject(project), m_pRun(run), m_pDocument(document) {
  auto* layout = static_cast<QVBoxLayout*>(GetWindow()->layout());
  auto* grid = new QGridLayout;
  if (m_pRun) {
    int row = 0;
    // The house idents are still empty at this point, which does no harm because just the ids and
    // labels of the result are used.
    for (const auto& [id, field] : Fields(*m_pRun, m_houseIds)) {
      // The first 26 fields go down the left side and the rest start again at the top of the right
      // side. Field 25, the random limit reduction, is the last on the left; field 26, the
      // separation shape, lands in grid row 0 with its label in column 3 and its value in column
      // 4.
      const int column = row < 26 ? 0 : 3;
      grid->addWidget(new QLabel(QString::fromLocal8Bit(field.first.c_str())), row % 26, column);
      auto* value = new QLabel;
      value->setTextInteractionFlags(Qt::TextSelectableByMouse);
      AddControl(id, value);
      grid->addWidget(value, row % 26, column + 1);
      ++row;
    }
  }
  layout->addLayout(grid);
  auto* stepping = new QHBoxLayout;
  const std::pair<int, const char*> steps[] = {{idHouseFirst, "|<"}, {idHousePrev, "<"}, {idHouseNext, ">"},
                                               {idHouseLast, ">|"}, {idNoiseFirst, "|<"}, {idNoisePrev, "<"},
                                               {idNoiseNext, ">"}, {idNoiseLast, ">|"}};
  for (const auto& [id, text] : steps) {
    // The ids give the step code: 4365 - 4364 = 1 is back for the houses, and 4375 - 4364 = 11,
    // modulo 10, is also 1 for the noise limits. This needs the four ids of each group to be
    // consecutive, in the order first, back, on, last, and the two groups to lie ten apart.
    const int how = (id - idHouseFirst) % 10, noise = id >= idNoiseFirst;
    // The step code and group are captured by value, since the loop variables are gone when the
    // button is clicked.
    stepping->addWidget(AddCommandButton(id, text, [this, how, noise] { noise ? StepNoise(how) : StepHouse(how); }));
    if (id == idHouseLast) stepping->addSpacing(24);
  }
  stepping->addStretch();
  layout->addLayout(stepping);
  auto* roses = new QHBoxLayout;
  // These two values are not part of Fields; FillAnemometerList writes them together with the
  // table.
  for (int id : {3790, 3791}) {
    auto* value = new QLabel;
    AddControl(id, value);
    roses->addWidget(new QLabel(id == 3790 ? "Number of wind roses :" : "Averaging method :"));
    roses->addWidget(value);
  }
  roses->addStretch();
  layout->addLayout(roses);
  m_pRoses = new QTreeWidget;
  m_pRoses->setRootIsDecorated(false);
  AddControl(idRoses, m_pRoses);
  layout->addWidget(m_pRoses);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(AddCommandButton(idExport, "Export", [this] { OnExport(); }));
  buttons->addWidget(AddCommandButton(idPrint, "Print", [this] { OnPrint(); }));
  buttons->addWidget(AddCommandButton(idViewNoise, "View noise data", [this] { OnViewNoise(); }));
  buttons->addStretch();
  buttons->addWidget(AddCommandButton(plat::IdOk, "Close", [this] { EndDialog(plat::IdOk); }));
  layout->addLayout(buttons);
}

CQVOptimDataDlg::~CQVOptimDataDlg() = default;

void CQVOptimDataDlg::ReadLayoutHouses() {
  if (!m_pRun) return;
  CQVLayout layout(m_pProject);
  layout.m_bProjectCheck = false;
  if (!layout.OnOpenDocument(m_pRun->GetLayoutPath())) {
    plat::MessageBox("Error reading layout file\n\n" + m_pRun->LayoutFile);
    return;
  }
  // The old idents are dropped only after the layout has opened. A layout that opens but has no
  // HOUSES list leaves the vector empty.
  m_houseIds.clear();
  if (CLayout* houses = layout.FindLayout("HOUSES"))
    for (int n = 1; n <= houses->GetCount(); ++n)
      if (const CLocation* loc = houses->GetAt(n)) m_houseIds.push_back(loc->m_nIdent);
}

bool CQVOptimDataDlg::OnInitDialog() {
  plat::Dialog::OnInitDialog();
  if (!m_pRun) return true;
  // Must precede the Fields call, so that the first house distance and noise limit are shown with
  // their house ident.
  ReadLayoutHouses();
  // The cast relies on the constructor having made a QLabel for each id in this list. The texts
  // are 8-bit strings in the local encoding, hence the conversion.
  for (const auto& [id, field] : Fields(*m_pRun, m_houseIds))
    static_cast<QLabel*>(GetDlgItem(id))->setText(QString::fromLocal8Bit(field.second.c_str()));
  // Fields has just written the texts for position 0, so both positions start there and the
  // buttons are set from them.
  m_nHousePos = m_nNoisePos = 0;
  FillAnemometerList();
  UpdateButtons();
  return true;
}

// Needs a run: OnInitDialog returns before this call when there is none. The table is cleared
// first, so a repeated call replaces the rows.
void CQVOptimDataDlg::FillAnemometerList() {
  const CQVOptimData& r = *m_pRun;
  m_pRoses->clear();
  m_pRoses->setHeaderLabels({"No", "Use", "Easting", "Northing", "Confidence", "File"});
  const double scale = GetGlobalVars().PixelScaleFactor;
  const int widths[] = {30, 35, 55, 55, 55, 400};
  // The widths are given for a scale of 1. At 1.5 the 55 becomes 82.5 and is rounded to 83.
  for (int c = 0; c < 6; ++c) m_pRoses->setColumnWidth(c, static_cast<int>(std::lround(widths[c] * scale)));
  SetDlgItemText(3790, Fmt("%ld", L(r.NoOfRoses)));
  std::string method;
  // A type outside 0 to 3 leaves the method text empty.
  switch (r.AverageType) {
    case 0: method = "Simple"; break;
    case 1: method = "Linear on distance"; break;
    case 2: method = Fmt("Distance to a power of %ld", L(r.AveragePower)); break;
    case 3: method = "Nearest"; break;
    default: break;
  }
  SetDlgItemText(3791, method);
  // The rows end at the smaller of the rose count and the number of file names. The other vectors
  // may be shorter still: with three files and two use flags, the third row shows "No", and
  // missing positions or confidences show as 0.
  for (int32_t n = 0; n < r.NoOfRoses && static_cast<size_t>(n) < r.m_roseFiles.size(); ++n) {
    const size_t i = static_cast<size_t>(n);
    auto* item = new QTreeWidgetItem(QStringList{
        QString::number(n + 1), i < r.m_use.size() && r.m_use[i] ? "Yes" : "No",
        QString::number(i < r.m_east.size() ? r.m_east[i] : 0), QString::number(i < r.m_north.size() ? r.m_north[i] : 0),
        QString::fromStdString(Fmt("%.1f", i < r.m_confidence.size() ? r.m_confidence[i] : 0.0)),
        QString::fromLocal8Bit(r.m_roseFiles[i].c_str())});
    // The tree owns the item from here and deletes it when it is cleared or destroyed.
    m_pRoses->addTopLevelItem(item);
  }
}

namespace {

// The new position of a step through count values; the old one when refused.
int32_t Step(int how, int32_t pos, int32_t count) {
  // With 3 values, a step on from position 2 is refused because 2 < 2 is false, and the result is
  // 2 again. With no values every case returns the old position.
  switch (how) {
    case 0: return count >= 1 ? 0 : pos;
    case 1: return pos >= 1 ? pos - 1 : pos;
    case 2: return pos < count - 1 ? pos + 1 : pos;
    default: return count >= 1 ? count - 1 : pos;
  }
}

}  // namespace

void CQVOptimDataDlg::StepHouse(int how) {
  const auto count = static_cast<int32_t>(m_pRun->m_houseSeparation.size());
  const int32_t pos = Step(how, m_nHousePos, count);
  // A refused step back or on changes nothing and stops here. First and last carry on even when
  // the position stays the same, and write the value text again.
  if (pos == m_nHousePos && !(how == 0 || how == 3)) return;
  m_nHousePos = pos;
  SetDlgItemText(idHouseValue, HouseText(*m_pRun, m_houseIds, pos));
  UpdateButtons();
}

// Works as StepHouse does, but on its own position and list, so moving through the noise limits
// leaves the shown house distance alone.
void CQVOptimDataDlg::StepNoise(int how) {
  const auto count = static_cast<int32_t>(m_pRun->m_houseNoiseLimit.size());
  const int32_t pos = Step(how, m_nNoisePos, count);
  if (pos == m_nNoisePos && !(how == 0 || how == 3)) return;
  m_nNoisePos = pos;
  SetDlgItemText(idNoiseValue, NoiseText(*m_pRun, m_houseIds, pos));
  UpdateButtons();
}

void CQVOptimDataDlg::UpdateButtons() {
  if (!m_pRun) return;
  const CQVOptimData& r = *m_pRun;
  // Takes the id of a group's first button and expects back, on and last at the next three ids.
  // With one value, position 0 is both start and end, so all four are disabled; an empty list
  // gives the same result.
  auto follow = [this](bool on, int first, int32_t pos, int32_t count) {
    GetDlgItem(first)->setEnabled(on && pos > 0);
    GetDlgItem(first + 1)->setEnabled(on && pos > 0);
    GetDlgItem(first + 2)->setEnabled(on && pos < count - 1);
    GetDlgItem(first + 3)->setEnabled(on && pos < count - 1);
  };
  follow(r.HouseUseIndividual != 0, idHouseFirst, m_nHousePos, static_cast<int32_t>(r.m_houseSeparation.size()));
  follow(r.NoiseApply && r.NoiseUseIndividual, idNoiseFirst, m_nNoisePos,
         static_cast<int32_t>(r.m_houseNoiseLimit.size()));
  GetDlgItem(idViewNoise)->setEnabled(r.NoiseApply != 0);
}

int CQVOptimDataDlg::OnViewNoise() {
  if (!m_pRun) return plat::IdCancel;
  CQvPlaceNoiseDataDlg dialog(m_pProject, m_pRun, GetWindow());
  // The dialog object lives on the stack, so a substitute set in m_RunNoiseData may use it only
  // until it returns.
  return m_RunNoiseData ? m_RunNoiseData(dialog) : dialog.DoModal();
}

int CQVOptimDataDlg::OnPrint(const std::string& pdfPath) {
  if (!m_pRun) return -1;
  // The printer gets a pointer to the house idents, not a copy, and is gone before this method
  // ends.
  CQvPlacePrint print(m_pDocument, GetWindow(), m_pRun, &m_houseIds);
  print.m_nHeadLines = 3;
  // The length is worked out from the same run that is printed, and is set before printing starts.
  print.m_nTotalLines = PlaceListingLength(*m_pRun);
  return print.PrintListing(pdfPath);
}

void CQVOptimDataDlg::OnExport() {
  if (!m_pRun) return;
  bool tabs = false;
  // The chooser also sets the tab flag through the pointer. When it returns no path, nothing is
  // written.
  if (const auto path = ChooseRunListingFile(m_pRun->GetFileName(), "RUO", &tabs)) {
    CQvPlacePrint print(m_pDocument, GetWindow(), m_pRun, &m_houseIds);
    print.m_bTabDelimited = tabs;
    print.m_bSplitAtBlanks = false;
    print.WriteListFile(*path);
  }
}
