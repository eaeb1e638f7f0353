/*
 * Edits a flow run's settings in a property sheet with general, map region and upstream roughness
 * pages. The pages work on one CQvStreamSheetData, and the upstream page builds on the other two:
 * the direction count sets how many of its rows are open, and half the east-west domain size goes
 * into its check. Each page's DoDataExchange fills its controls or, when saving, reads them, runs
 * a check function and refuses the exchange on a problem. CQVEditSheet owns the pages and the
 * sheet, shows them modally and tears them down again.
 */
#include "windflow/ui/qveditsheet.h"

#include "datadocs/keyio.h"
#include "platform/messagebox.h"
#include "platform/ui/drawing/text.h"

#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>

namespace {

QVBoxLayout* PageLayout(plat::Dialog& page) {
  return static_cast<QVBoxLayout*>(page.GetWindow()->layout());
}

QCheckBox* AddCheck(plat::Dialog& page, int id, const char* text, QLayout* layout) {
  auto* c = new QCheckBox(text);
  page.AddControl(id, c);
  layout->addWidget(c);
  return c;
}

// Box names count from 1: index 0 is Use1 and index 35 is Use36. BuildTemplate and OnSetActive
// both go through here, so they address the same box.
std::string UseBoxName(int i) { return "Use" + std::to_string(i + 1); }

constexpr uint32_t kWhite = 0xFFFFFF;

}  // namespace

// Nothing happens when there is no problem or the exchange has failed already, so a second message
// cannot follow the first. PrepareCtrl comes before Fail so that the failure is tied to the
// offending control.
void RefuseFlowProblem(plat::Dialog& page, plat::DataExchange* dx, const CQVFlowPageProblem& p) {
  if (!p || dx->Failed()) return;
  plat::MessageBox(p.message);
  dx->PrepareCtrl(page.GetDlgItem(p.control));
  dx->Fail();
}

void CQVFlowPage::Refuse(plat::DataExchange* dx, const CQVFlowPageProblem& p) { RefuseFlowProblem(*this, dx, p); }

QLineEdit* CQVFlowPage::AddEdit(int id, const std::string& label, QGridLayout* grid, int row, int col) {
  auto* e = new QLineEdit;
  AddControl(id, e);
  grid->addWidget(new QLabel(plat::ToQString(label)), row, col);
  grid->addWidget(e, row, col + 1);
  return e;
}

// ---- General

CQVGenPage::CQVGenPage(CQvStreamSheetData& data) : CQVFlowPage("General", data) {
  auto* v = PageLayout(*this);
  auto* top = new QGridLayout;
  AddEdit(idDirections, "Number of Wind Directions :", top, 0);
  v->addLayout(top);
  auto* types = new QGroupBox("Calculation Types");
  auto* tv = new QVBoxLayout(types);
  AddCheck(*this, idHeightCalc, "Topographic Height Calculation", tv);
  auto* spectral = AddCheck(*this, idSpectral, "Spectral Model Roughness Calculation", tv);
  auto* sempreviva = AddCheck(*this, idSempreviva, "Sempreviva Roughness Calculation", tv);
  v->addWidget(types);
  auto* heights = new QGroupBox("Calculation Heights (m)");
  auto* hg = new QGridLayout(heights);
  auto* entry = new QLineEdit;
  entry->setMaxLength(20);
  AddControl(idHeightEntry, entry);
  hg->addWidget(entry, 0, 0);
  hg->addWidget(AddCommandButton(idAdd, "Add", [this] { OnAdd(); }), 0, 1);
  m_pList = new QListWidget;
  AddControl(idHeightList, m_pList);
  hg->addWidget(m_pList, 1, 0);
  hg->addWidget(AddCommandButton(idDelete, "Delete", [this] { OnDelete(); }), 1, 1, Qt::AlignTop);
  v->addWidget(heights);
  auto* edges = new QGridLayout;
  AddEdit(idMinimumHeight, "Minimum Height :", edges, 0);
  AddEdit(idEdgeHeight, "Edge Height :", edges, 1);
  v->addLayout(edges);
  // setChecked does not emit clicked, so a handler that clears the other box does not set off the
  // other handler.
  QObject::connect(spectral, &QCheckBox::clicked, GetWindow(), [this] { OnSpectral(); });
  QObject::connect(sempreviva, &QCheckBox::clicked, GetWindow(), [this] { OnSempreviva(); });
  QObject::connect(m_pList, &QListWidget::itemDoubleClicked, GetWindow(), [this] { OnDelete(); });
}

bool CQVGenPage::OnInitDialog() {
  const CQVFlowGeneralShown shown = ShowFlowGeneral(d);
  m_heights.clear();
  for (float h : d.heights) {
    const std::string text = qvdd::Fmt("%.3f", static_cast<double>(h));
    // Keeps the texts in ascending order by inserting each before the first larger one. For
    // heights 10, 50, 30 the list grows to 10.000 and 50.000, and then 30.000 goes in between.
    auto at = std::find_if(m_heights.begin(), m_heights.end(),
                           [&](const std::string& s) { return std::atof(s.c_str()) > h; });
    m_heights.insert(at, text);
  }
  FillHeights();
  const bool ok = plat::PropertyPage::OnInitDialog();
  GetDlgItem(idHeightCalc)->setEnabled(shown.heightCalcEnabled);
  GetDlgItem(idSpectral)->setVisible(shown.spectralShown);
  if (!shown.warning.empty()) plat::MessageBox(shown.warning);
  return ok;
}

// Rebuilds the list box from m_heights, so that a list row number is also an index into m_heights;
// OnDelete depends on this.
void CQVGenPage::FillHeights() {
  m_pList->clear();
  for (const std::string& s : m_heights) m_pList->addItem(plat::ToQString(s));
}

void CQVGenPage::DoDataExchange(plat::DataExchange* dx) {
  plat::DDX_Text(dx, GetDlgItem(idDirections), d.directions);
  plat::DDX_Text(dx, GetDlgItem(idMinimumHeight), d.minimumHeight);
  plat::DDX_Text(dx, GetDlgItem(idEdgeHeight), d.edgeHeight);
  plat::DDX_Check(dx, GetDlgButton(idHeightCalc), d.heightCalc);
  plat::DDX_Check(dx, GetDlgButton(idSpectral), d.spectralRoughness);
  plat::DDX_Check(dx, GetDlgButton(idSempreviva), d.sempreviva);
  // The entry box is exchanged too, but the heights come from m_heights: a number typed without
  // pressing Add does not join the list.
  plat::DDX_Text(dx, GetDlgItem(idHeightEntry), m_strEntry);
  if (!dx->m_bSaveAndValidate || dx->Failed()) return;
  CQVFlowGeneralValues v;
  v.directions = d.directions;
  v.minimumHeight = d.minimumHeight;
  v.edgeHeight = d.edgeHeight;
  v.heightCount = m_heights.size();
  v.heightCalc = d.heightCalc != 0;
  v.spectralRoughness = d.spectralRoughness != 0;
  v.sempreviva = d.sempreviva != 0;
  const CQVFlowPageProblem p = CheckFlowGeneral(v);
  // A problem on some other control still lets the angles and heights be stored before Refuse
  // fails the exchange below. A bad direction count, minimum height or edge height prevents that.
  const bool inRange = !p || (p.control != idDirections && p.control != idMinimumHeight &&
                              p.control != idEdgeHeight);
  if (inRange) {
    // Whatever angles the run held, the directions are spread evenly from north.
    d.angles = FlowDirectionAngles(d.directions);
    d.heights = FlowHeightsOfList(m_heights);
  }
  Refuse(dx, p);
}

void CQVGenPage::OnAdd() {
  const std::string typed = plat::FromQString(static_cast<QLineEdit*>(GetDlgItem(idHeightEntry))->text());
  const std::string problem = AddFlowHeight(&m_heights, typed);
  if (!problem.empty()) {
    plat::MessageBox(problem);
    GetDlgItem(idHeightEntry)->setFocus();
    return;
  }
  FillHeights();
}

void CQVGenPage::OnDelete() {
  const int row = m_pList->currentRow();
  // currentRow is -1 when no row is current, as in an empty list.
  if (row < 0 || row >= static_cast<int>(m_heights.size())) return;
  m_heights.erase(m_heights.begin() + row);
  FillHeights();
}

// The two roughness calculations exclude each other, yet both may be off: clearing one box does
// not tick the other. OnSempreviva is the mirror image.
void CQVGenPage::OnSpectral() {
  if (GetDlgButton(idSpectral)->isChecked()) GetDlgButton(idSempreviva)->setChecked(false);
}

void CQVGenPage::OnSempreviva() {
  if (GetDlgButton(idSempreviva)->isChecked()) GetDlgButton(idSpectral)->setChecked(false);
}

// ---- Map Region

CQVMapPage::CQVMapPage(CQvStreamSheetData& data) : CQVFlowPage("Map Region", data) {
  auto* v = PageLayout(*this);
  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel("East - West"), 0, 1);
  grid->addWidget(new QLabel("North - South"), 0, 2);
  auto row = [&](int r, const char* label, int we, int sn) {
    grid->addWidget(new QLabel(label), r, 0);
    for (auto [id, col] : {std::pair{we, 1}, std::pair{sn, 2}}) {
      auto* e = new QLineEdit;
      AddControl(id, e);
      grid->addWidget(e, r, col);
    }
  };
  row(1, "Centre", idWECentre, idSNCentre);
  row(2, "No. of Points", idWEPoints, idSNPoints);
  row(3, "Domain Size", idWESize, idSNSize);
  static_cast<QLineEdit*>(GetDlgItem(idWESize))->setReadOnly(true);
  static_cast<QLineEdit*>(GetDlgItem(idSNSize))->setReadOnly(true);
  v->addLayout(grid);
  auto* more = new QGridLayout;
  AddEdit(idSpacing, "Grid Spacing (applies to both directions) :", more, 0);
  AddEdit(idInner, "Inner region (as % of the domain size) : ", more, 1);
  AddEdit(idOuter, "Outer region (as % of the domain size) : ", more, 2);
  v->addLayout(more);
  v->addStretch(1);
  // textEdited fires for typing and not for setText, so the numbers that the handlers write
  // through ShowNumber do not trigger further handlers.
  QObject::connect(static_cast<QLineEdit*>(GetDlgItem(idWEPoints)), &QLineEdit::textEdited, GetWindow(),
                   [this] { OnWEPointsChanged(); });
  QObject::connect(static_cast<QLineEdit*>(GetDlgItem(idSpacing)), &QLineEdit::textEdited, GetWindow(),
                   [this] { OnSpacingChanged(); });
}

bool CQVMapPage::OnSetActive() {
  const bool shown = plat::PropertyPage::OnSetActive();
  const bool rectangular = d.shape == 2;
  // Without a rectangular shape the north-south count follows the east-west one, which is why its
  // edit is made read-only below.
  if (!rectangular) d.snPoints = d.wePoints;
  // Sizes are worked out anew on each visit: 60 points at a spacing of 100 give 6000.
  // UpdateData(false) has to follow to bring the results into the controls.
  d.weSize = d.wePoints * d.spacing;
  d.snSize = d.snPoints * d.spacing;
  UpdateData(false);
  static_cast<QLineEdit*>(GetDlgItem(idSNPoints))->setReadOnly(!rectangular);
  return shown;
}

void CQVMapPage::DoDataExchange(plat::DataExchange* dx) {
  // Works on a copy, so a refused entry leaves the shared data as it was; the copy goes back once
  // CheckFlowRegion finds no problem. When the controls are being filled, the copy merely carries
  // the current values to them.
  CQVFlowRegionValues v;
  v.shape = d.shape;
  v.weCentre = d.weCentre, v.snCentre = d.snCentre, v.wePoints = d.wePoints, v.snPoints = d.snPoints;
  v.weSize = d.weSize, v.snSize = d.snSize, v.spacing = d.spacing, v.inner = d.inner, v.outer = d.outer;
  // In the order of the range checks.
  for (auto [id, value] : {std::pair{idSNSize, &v.snSize}, std::pair{idSNPoints, &v.snPoints},
                           std::pair{idSNCentre, &v.snCentre}, std::pair{idWESize, &v.weSize},
                           std::pair{idWEPoints, &v.wePoints}, std::pair{idWECentre, &v.weCentre},
                           std::pair{idInner, &v.inner}, std::pair{idOuter, &v.outer},
                           std::pair{idSpacing, &v.spacing}})
    plat::DDX_Text(dx, GetDlgItem(id), *value);
  if (!dx->m_bSaveAndValidate || dx->Failed()) return;
  const CQVFlowPageProblem p = CheckFlowRegion(v);
  if (p) return Refuse(dx, p);
  d.weCentre = v.weCentre, d.snCentre = v.snCentre, d.wePoints = v.wePoints, d.snPoints = v.snPoints;
  d.weSize = v.weSize, d.snSize = v.snSize, d.spacing = v.spacing, d.inner = v.inner, d.outer = v.outer;
}

// Reads a box while the user is still typing, when an empty or half-finished text is normal:
// anything that is not a whole number gives the fallback instead of a message.
int32_t CQVMapPage::Shown(int id, int32_t otherwise) const {
  bool ok = false;
  const int32_t v = static_cast<QLineEdit*>(GetDlgItem(id))->text().trimmed().toInt(&ok);
  return ok ? v : otherwise;
}

void CQVMapPage::ShowNumber(int id, int32_t value) {
  static_cast<QLineEdit*>(GetDlgItem(id))->setText(QString::number(value));
}

// With 40 points typed and a spacing of 50 the east-west size shows 2000; unless the region is
// rectangular, the north-south boxes show 40 and 2000 as well. An empty box counts as 0.
void CQVMapPage::OnWEPointsChanged() {
  const int32_t points = Shown(idWEPoints, 0), spacing = Shown(idSpacing, 0);
  ShowNumber(idWESize, points * spacing);
  if (d.shape == 2) return;
  ShowNumber(idSNPoints, points);
  ShowNumber(idSNSize, points * spacing);
}

void CQVMapPage::OnSpacingChanged() {
  const int32_t spacing = Shown(idSpacing, 0);
  ShowNumber(idWESize, Shown(idWEPoints, 0) * spacing);
  ShowNumber(idSNSize, Shown(idSNPoints, 0) * spacing);
}

// ---- Upstream Z0

CQVUpstrZ0Page::CQVUpstrZ0Page(CQvStreamSheetData& data)
    : CQVFlowPage("Upstream Z0", data), m_lastZ0(kLastRow + 1, 0.0), m_lastDistance(kLastRow + 1, 0.0) {
  // The last-value vectors above have kLastRow + 1 entries so that a table row number indexes them
  // directly.
  auto* v = PageLayout(*this);
  auto* grid = new QGridLayout;
  AddEdit(idIncludedAngle, "Included angle for Z0 averaging (degrees) :", grid, 0);
  v->addLayout(grid);
  m_pTable = std::make_unique<plat::TableEditor>(GetWindow());
  AddControl(idTable, m_pTable->GetWidget());
  m_pTable->GetWidget()->setMinimumSize(400, 360);
  v->addWidget(m_pTable->GetWidget(), 1);
}

void CQVUpstrZ0Page::BuildTemplate() {
  plat::TableEditor& t = *m_pTable;
  t.SetMaxRow(kLastRow);
  t.SetMaxCol(kUseCol);
  t.SetLetterHeadings();
  t.SetText(1, 1, "Edit values in the shaded cells or uncheck use box.");
  t.SetSpan(1, 1, 1, 4);
  t.SetText(2, 1, "Only used for alternate roughness calculation.");
  t.SetSpan(2, 1, 1, 4);
  t.SetText(3, 2, "Upstream Values");
  t.SetSpan(3, 2, 1, 2);
  t.SetBold(3, 2, true);
  const char* const headings[] = {"Direction", "Z0", "Distance (m)", "   Use"};
  for (int c = 0; c < 4; ++c) {
    t.SetText(4, c + 1, headings[c]);
    t.SetBold(4, c + 1, true);
  }
  // Each box sits in kUseBoxCol while its value lives in kUseCol of the same row, the column that
  // OnInitDialog hides and DoDataExchange reads.
  for (int i = 0; i < kLastRow - kFirstRow + 1; ++i)
    t.SetCheckBox(UseBoxName(i), kFirstRow + i, kUseBoxCol, kFirstRow + i, kUseCol);
  t.SetColumnWidth(1, 80);
  t.SetColumnWidth(2, 70);
  t.SetColumnWidth(3, 90);
  t.SetColumnWidth(4, 50);
  t.SetColumnWidth(5, 30);
  t.SetProtected(true);
  t.SetChangeHook([this](int row, int col) { OnCellChanged(row, col); });
}

bool CQVUpstrZ0Page::OnInitDialog() {
  BuildTemplate();
  // Column 6 holds each row's check box value.
  m_pTable->SetColumnHidden(kUseCol, true);
  return plat::PropertyPage::OnInitDialog();
}

bool CQVUpstrZ0Page::OnSetActive() {
  const bool shown = plat::PropertyPage::OnSetActive();
  plat::TableEditor& t = *m_pTable;
  const int n = std::clamp(d.directions, 0, 36);
  // Stored angles are used when there is one per direction; otherwise n evenly spread angles stand
  // in, as after a change of the direction count.
  const std::vector<float> angles =
      static_cast<int>(d.angles.size()) == n ? d.angles : FlowDirectionAngles(n);
  for (int i = 0; i < 36; ++i) {
    const int row = kFirstRow + i;
    const bool used = i < n;
    const size_t k = static_cast<size_t>(i);
    t.SetNumber(row, kDirectionCol, used ? angles[k] : 0.0);
    t.SetNumber(row, kZ0Col, used ? d.z0[k] : 0.0);
    t.SetNumber(row, kDistanceCol, used ? d.distance[k] : 0);
    t.SetNumber(row, kUseCol, used ? d.use[k] : 0);
    t.SetObjectVisible(UseBoxName(i), used);
    m_lastZ0[static_cast<size_t>(row)] = used ? d.z0[k] : 0.0;
    m_lastDistance[static_cast<size_t>(row)] = used ? d.distance[k] : 0;
  }
  // Every row is opened first and the unused ones are locked after, so rows locked by a smaller
  // count open again when the count grows. With 8 directions the rows from kFirstRow + 8 on end up
  // white and read-only.
  for (int row = kFirstRow; row <= kLastRow; ++row)
    for (int col : {kZ0Col, kDistanceCol}) {
      t.SetEditable(row, col, true);
      t.SetFill(row, col, 18, 0xC0C0C0, 0xF0F0F0);
    }
  for (int row = kFirstRow + n; row <= kLastRow; ++row)
    for (int col : {kZ0Col, kDistanceCol}) {
      t.SetEditable(row, col, false);
      t.SetFill(row, col, 1, kWhite, kWhite);
    }
  // From the top-left corner, so that the notes and headings stay in view.
  t.SetActiveCell(1, 1);
  t.ShowActiveCell();
  t.SetActiveCell(kFirstRow, kZ0Col);
  t.ShowActiveCell();
  return shown;
}

// The table's entry rules: a negative Z0 or distance is refused as it is typed and the
// cell keeps its value.
void CQVUpstrZ0Page::OnCellChanged(int row, int col) {
  if (row < kFirstRow || row > kLastRow || (col != kZ0Col && col != kDistanceCol)) return;
  std::vector<double>& last = col == kZ0Col ? m_lastZ0 : m_lastDistance;
  double value = 0;
  // Text that is no number passes here and leaves the last good value alone; the saving exchange
  // reads such a cell as 0.
  if (!m_pTable->GetNumber(row, col, value)) return;
  if (value < 0) {
    plat::MessageBox(col == kZ0Col ? "Z0 must not be less than 0" : "Distance must not be less than 0");
    // A cell showing 0.03 that is overtyped with -1 returns to 0.03; 0 itself is accepted.
    m_pTable->SetNumber(row, col, last[static_cast<size_t>(row)]);
    return;
  }
  last[static_cast<size_t>(row)] = value;
}

void CQVUpstrZ0Page::DoDataExchange(plat::DataExchange* dx) {
  plat::DDX_Text(dx, GetDlgItem(idIncludedAngle), d.includedAngle);
  if (!dx->m_bSaveAndValidate || dx->Failed()) return;
  const int n = std::clamp(d.directions, 0, 36);
  std::vector<CQVFlowUpstreamRow> rows(static_cast<size_t>(n));
  // A cell that holds no number reads as 0, as the table's numbers were read.
  auto number = [this](int row, int col) {
    double v = 0;
    return m_pTable->GetNumber(row, col, v) ? v : 0.0;
  };
  for (int i = 0; i < n; ++i) {
    CQVFlowUpstreamRow& r = rows[static_cast<size_t>(i)];
    r.z0 = number(kFirstRow + i, kZ0Col);
    r.distance = number(kFirstRow + i, kDistanceCol);
    r.use = number(kFirstRow + i, kUseCol);
  }
  CQVFlowUpstreamValues out;
  // The check gets half the east-west size as the shared data now holds it, 3000 for a domain of
  // 6000. The roughness values are replaced together, and just when the check passes.
  const CQVFlowPageProblem p = CheckFlowUpstream(d.includedAngle, rows, d.weSize / 2, &out);
  if (!p) {
    d.z0 = out.z0;
    d.distance = out.distance;
    d.use = out.use;
    return;
  }
  // Row 0 marks a problem with an ordinary control, which Refuse can handle. Any other row names a
  // table cell, so that cell is made active and the failure is tied to the table widget.
  if (p.row == 0) return Refuse(dx, p);
  plat::MessageBox(p.message);
  m_pTable->SetActiveCell(p.row, p.column);
  m_pTable->ShowActiveCell();
  dx->PrepareCtrl(m_pTable->GetWidget());
  dx->Fail();
}

// ---- The sheet

CQVEditSheet::CQVEditSheet(QWidget* parent) : m_pParent(parent) {}

CQVEditSheet::~CQVEditSheet() { Release(); }

void CQVEditSheet::Release() {
  // The sheet lets go of its pages' windows as it goes, so it goes first.
  m_pSheet.reset();
  m_pGen.reset();
  m_pMap.reset();
  m_pUpstream.reset();
}

// Releases earlier pages first, so it can be called again. The pages work on the given object
// directly, so it must stay alive as long as they do.
void CQVEditSheet::Prepare(CQvStreamSheetData& values) {
  Release();
  m_pGen = std::make_unique<CQVGenPage>(values);
  m_pMap = std::make_unique<CQVMapPage>(values);
  m_pUpstream = std::make_unique<CQVUpstrZ0Page>(values);
  m_pSheet = std::make_unique<plat::PropertySheet>(kCaption, m_pParent);
  m_pSheet->AddPage(m_pGen.get());
  m_pSheet->AddPage(m_pMap.get());
  m_pSheet->AddPage(m_pUpstream.get());
}

bool CQVEditSheet::Run(CQvStreamSheetData& values) {
  // Unlike CQVAnalysisSheet::Run, this hands the caller's object straight to the pages, which may
  // change it even when the sheet is cancelled: a visit to Map Region alone rewrites the sizes.
  // The result tells the caller whether to use the values.
  Prepare(values);
  const int answer = m_RunModal ? m_RunModal(*m_pSheet) : m_pSheet->DoModal();
  Release();
  return answer == plat::IdOk;
}
