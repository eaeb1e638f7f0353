/*
 * Builds the General, Control, Turbines and Gradient pages in code and moves their values between
 * widgets, page members and the run. LoadOptimPages copies the run into the members, each page's
 * DoDataExchange carries them to the widgets and back with range checks, and StoreOptimPages
 * returns them to the run. Checks that span several fields run last, when saving, and report
 * through Refuse. Button handlers mostly enable or disable fields; the General page's Add and
 * Delete change only the list widget, which m_fixed follows at the next successful save.
 */
#include "optimisation/ui/qvoptimsheetpages.h"

#include "designer/rundata/qvoptimdata.h"
#include "optimisation/qvplacepagechecks.h"
#include "platform/messagebox.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cstdio>
#include <cstdlib>

namespace {

// The cast is unchecked: the page's window must already have a QVBoxLayout. The grid is appended
// to that layout, which takes ownership of it.
QGridLayout* Grid(plat::Dialog& page) {
  auto* grid = new QGridLayout;
  static_cast<QVBoxLayout*>(page.GetWindow()->layout())->addLayout(grid);
  return grid;
}

// Does nothing if there is no problem or the exchange has already failed, so a user sees no second
// message on top of a failed range check.
void Refuse(plat::DataExchange* dx, plat::Dialog& page, const CQvYieldPageProblem& p) {
  if (!p || dx->Failed()) return;
  plat::MessageBox(p.message);
  dx->PrepareCtrl(page.GetDlgItem(p.control));
  dx->Fail();
}

}  // namespace

QLineEdit* COptimPageBase::AddEdit(int id, const std::string& label, QGridLayout* grid, int row) {
  auto* e = new QLineEdit;
  AddControl(id, e);
  grid->addWidget(new QLabel(QString::fromStdString(label)), row, 0);
  grid->addWidget(e, row, 1);
  return e;
}

QAbstractButton* COptimPageBase::AddRadio(int id, const std::string& text, QGridLayout* grid,
                                          int row) {
  auto* b = new QRadioButton(QString::fromStdString(text));
  AddControl(id, b);
  grid->addWidget(b, row, 0, 1, 2);
  return b;
}

QAbstractButton* COptimPageBase::AddCheck(int id, const std::string& text, QGridLayout* grid,
                                          int row) {
  auto* b = new QCheckBox(QString::fromStdString(text));
  AddControl(id, b);
  grid->addWidget(b, row, 0, 1, 2);
  return b;
}

// An identifier without a control on the page is ignored.
void COptimPageBase::Enable(int id, bool on) {
  if (QWidget* w = GetDlgItem(id)) w->setEnabled(on);
}

// General

COptimGenPage::COptimGenPage() : COptimPageBase("General") {
  QGridLayout* g = Grid(*this);
  int row = 0;
  QObject::connect(AddRadio(idMaxYield, "Maximum energy yield", g, row++), &QAbstractButton::clicked,
                   GetWindow(), [this] { EnableCost(); });
  QObject::connect(AddRadio(idMinCost, "Minimum cost of energy", g, row++), &QAbstractButton::clicked,
                   GetWindow(), [this] { EnableCost(); });
  AddEdit(idFixedCost, "Fixed cost (% of total capital cost) :", g, row++);
  AddEdit(idMinimum, "Minimum number of turbines :", g, row++);
  QLineEdit* number = AddEdit(idTurbNum, "Turbine number :", g, row++);
  number->setMaxLength(30);
  // Qt emits textChanged for text set by the program as well as typed text, so the turbine ID also
  // follows when an exchange fills in the number.
  QObject::connect(number, &QLineEdit::textChanged, GetWindow(), [this] { OnTurbNumChanged(); });
  AddEdit(idTurbIdent, "Turbine ID :", g, row++)->setReadOnly(true);
  // Add leaves row as it is and Delete advances it, which puts the two buttons side by side.
  g->addWidget(AddCommandButton(idAdd, "Add", [this] { OnAdd(); }), row, 0);
  g->addWidget(AddCommandButton(idDelete, "Delete", [this] { OnDelete(); }), row++, 1);
  m_pList = new QListWidget;
  AddControl(idList, m_pList);
  QObject::connect(m_pList, &QListWidget::itemDoubleClicked, GetWindow(), [this] { OnDelete(); });
  g->addWidget(m_pList, row++, 0, 1, 2);
  AddEdit(idWest, "West :", g, row++);
  AddEdit(idEast, "East :", g, row++);
  AddEdit(idSouth, "South :", g, row++);
  AddEdit(idNorth, "North :", g, row++);
  AddRadio(idQuiet, "Quiet - no output", g, row++);
  AddRadio(idGraph, "Graph showing progress", g, row++);
  // Two groups on one page: each is exclusive only within itself.
  for (auto [a, b] : {std::pair{int(idMaxYield), int(idMinCost)}, std::pair{int(idQuiet), int(idGraph)}}) {
    auto* group = new QButtonGroup(GetWindow());
    group->addButton(Button(a));
    group->addButton(Button(b));
  }
}

// EnableCost goes by the state of the radio button, so it runs after the base class has set up the
// page.
bool COptimGenPage::OnInitDialog() {
  plat::PropertyPage::OnInitDialog();
  EnableCost();
  return true;
}

void COptimGenPage::EnableCost() {
  const bool cost = Button(idMinCost)->isChecked();
  Enable(idFixedCost, cost);
  Enable(idMinimum, cost);
}

void COptimGenPage::DoDataExchange(plat::DataExchange* dx) {
  const int32_t turbines = static_cast<int32_t>(m_layoutIds.size());
  // Loading rebuilds the list from m_fixed, dropping additions and deletions not yet saved, and
  // offers the first fixed turbine as the number in the edit.
  if (!dx->m_bSaveAndValidate) {
    m_pList->clear();
    for (int32_t n : m_fixed) m_pList->addItem(QString::number(n));
    if (!m_fixed.empty()) m_strTurbNum = std::to_string(m_fixed.front());
    // A layout may have fewer turbines than the run asks for: a stored minimum of 20 with 12
    // turbines is shown as 12, and is stored as 12 if the user accepts.
    if (m_nMinimumTurbines > turbines) m_nMinimumTurbines = turbines;
  }
  plat::DDX_Radio(dx, {Button(idMaxYield), Button(idMinCost)}, m_nOptMode);
  plat::DDX_Text(dx, Item(idFixedCost), m_fFixedCost);
  plat::DDV_MinMaxFloat(dx, m_fFixedCost, 1.0f, 100.0f);
  plat::DDX_Text(dx, Item(idTurbNum), m_strTurbNum);
  plat::DDX_Text(dx, Item(idWest), m_nWest);
  plat::DDV_MinMaxInt(dx, m_nWest, 0, 99999999);
  plat::DDX_Text(dx, Item(idEast), m_nEast);
  // East's lower bound uses the west value just exchanged, so West has to come first: west 400000
  // needs east of at least 400001. South and North below depend on each other in the same way.
  plat::DDV_MinMaxInt(dx, m_nEast, m_nWest + 1, 99999999);
  plat::DDX_Text(dx, Item(idSouth), m_nSouth);
  plat::DDV_MinMaxInt(dx, m_nSouth, 0, 99999999);
  plat::DDX_Text(dx, Item(idNorth), m_nNorth);
  plat::DDV_MinMaxInt(dx, m_nNorth, m_nSouth + 1, 99999999);
  plat::DDX_Radio(dx, {Button(idQuiet), Button(idGraph)}, m_nOutput);
  plat::DDX_Text(dx, Item(idMinimum), m_nMinimumTurbines);
  plat::DDV_MinMaxInt(dx, m_nMinimumTurbines, 1, turbines);
  // m_fixed is replaced only once every check above has passed, so a refused page keeps its former
  // list.
  if (dx->m_bSaveAndValidate && !dx->Failed()) {
    std::vector<int32_t> fixed;
    for (int i = 0; i < m_pList->count(); ++i)
      fixed.push_back(static_cast<int32_t>(std::strtol(m_pList->item(i)->text().toUtf8().constData(), nullptr, 10)));
    m_fixed = std::move(fixed);
  }
}

void COptimGenPage::OnTurbNumChanged() {
  SetDlgItemText(idTurbIdent, FixedTurbineIdent(GetDlgItemText(idTurbNum), m_layoutIds));
}

// Reads the numbers from the list widget, not from m_fixed, so that additions and deletions since
// the last save count too. AddFixedTurbine works on this temporary vector, and the new number is
// taken from its end; if it answers false, the list stays as it is.
void COptimGenPage::OnAdd() {
  std::vector<int32_t> shown;
  for (int i = 0; i < m_pList->count(); ++i)
    shown.push_back(static_cast<int32_t>(std::strtol(m_pList->item(i)->text().toUtf8().constData(), nullptr, 10)));
  if (AddFixedTurbine(&shown, GetDlgItemText(idTurbNum), static_cast<int32_t>(m_layoutIds.size())))
    m_pList->addItem(QString::number(shown.back()));
}

// currentRow is -1 when nothing is selected. takeItem gives up the list's ownership of the item,
// so it must be deleted here.
void COptimGenPage::OnDelete() {
  const int row = m_pList->currentRow();
  if (row >= 0) delete m_pList->takeItem(row);
}

// Control

COptimCtrlPage::COptimCtrlPage() : COptimPageBase("Control") {
  QGridLayout* g = Grid(*this);
  int row = 0;
  AddRadio(idNormal, "Normal", g, row++);
  // These two choices can't be picked but still exist, because DDX_Radio below maps m_nCalcLevel
  // to a position among three buttons. A run with level 2 thus still has a button to stand for it.
  for (auto [id, text] : {std::pair{int(idMedium), "Medium"}, std::pair{int(idDetailed), "Detailed and slow"}}) {
    QAbstractButton* b = AddRadio(id, text, g, row++);
    b->hide();
    b->setEnabled(false);
  }
  AddEdit(idRandomStart, "Starting movement limit (m) :", g, row++);
  AddEdit(idRandomStep, "Step reduction in limit (m) :", g, row++);
  AddEdit(idCalcs, "Number of calculations :", g, row++);
  AddEdit(idStarts, "Number of restarts :", g, row++);
  AddEdit(idCalcTol, "Tolerance on calculations :", g, row++);
  AddEdit(idRepeatTol, "Tolerance on restarts :", g, row++);
  AddEdit(idSteps, "Integration steps per wind sector :", g, row++);
  AddCheck(idMatrixStart, "Include at start", g, row++);
  AddCheck(idMatrixEnd, "Include at end", g, row++);
}

void COptimCtrlPage::DoDataExchange(plat::DataExchange* dx) {
  plat::DDX_Radio(dx, {Button(idNormal), Button(idMedium), Button(idDetailed)}, m_nCalcLevel);
  plat::DDX_Text(dx, Item(idRandomStart), m_nRandomStart);
  plat::DDV_MinMaxInt(dx, m_nRandomStart, 0, 10000);
  plat::DDX_Text(dx, Item(idRandomStep), m_nRandomStep);
  plat::DDV_MinMaxInt(dx, m_nRandomStep, 0, 10000);
  plat::DDX_Text(dx, Item(idCalcs), m_nNoOfCalcs);
  plat::DDV_MinMaxInt(dx, m_nNoOfCalcs, 1, 100000);
  plat::DDX_Text(dx, Item(idStarts), m_nNoOfStarts);
  plat::DDV_MinMaxInt(dx, m_nNoOfStarts, 0, 100000);
  plat::DDX_Text(dx, Item(idCalcTol), m_fCalcTolerance);
  plat::DDV_MinMaxFloat(dx, m_fCalcTolerance, 0.0f, 1.0f);
  plat::DDX_Text(dx, Item(idRepeatTol), m_fRepeatTolerance);
  plat::DDV_MinMaxFloat(dx, m_fRepeatTolerance, 0.0f, 1.0f);
  plat::DDX_Text(dx, Item(idSteps), m_nStepsPerSector);
  plat::DDV_MinMaxInt(dx, m_nStepsPerSector, 1, 360);
  plat::DDX_Check(dx, Button(idMatrixStart), m_nMatrixStart);
  plat::DDX_Check(dx, Button(idMatrixEnd), m_nMatrixEnd);
  // The three restart values are checked against each other only after each has passed its own
  // range.
  if (dx->m_bSaveAndValidate && !dx->Failed())
    Refuse(dx, *this, CheckOptimRestarts(m_nRandomStart, m_nRandomStep, m_nNoOfStarts));
}

// Turbines

COptimTurbPage::COptimTurbPage() : COptimPageBase("Turbines") {
  QGridLayout* g = Grid(*this);
  int row = 0;
  for (auto [id, text] : {std::pair{int(idCircular), "Circular"}, std::pair{int(idElliptical), "Elliptical"},
                          std::pair{int(idRectangular), "Rectangular"}})
    QObject::connect(AddRadio(id, text, g, row++), &QAbstractButton::clicked, GetWindow(),
                     [this] { OnShape(); });
  AddEdit(idMinor, "Minor axis (rotor diameters) :", g, row++);
  AddEdit(idMajor, "Major axis (rotor diameters) :", g, row++);
  AddEdit(idDirection, "Major axis direction (degrees) :", g, row++);
  AddEdit(idMargin, "Margin (rotor diameters) :", g, row++);
  AddCheck(idDiffDiams, "Use different diameters", g, row++);
}

bool COptimTurbPage::OnInitDialog() {
  plat::PropertyPage::OnInitDialog();
  EnableAxes();
  return true;
}

// Writes the members to the widgets again, so values adjusted by an earlier check become visible,
// and only then sets the axis fields by the shape button.
bool COptimTurbPage::OnSetActive() {
  UpdateData(false);
  EnableAxes();
  return plat::PropertyPage::OnSetActive();
}

// Choosing a shape saves the whole page first, so a field out of range is reported at this click
// and not only on leaving the page.
void COptimTurbPage::OnShape() {
  UpdateData(true);
  EnableAxes();
}

// A circular shape leaves the major axis and the margin open for editing; only the minor axis and
// the direction are closed.
void COptimTurbPage::EnableAxes() {
  const bool shaped = !Button(idCircular)->isChecked();
  Enable(idMinor, shaped);
  Enable(idDirection, shaped);
}

void COptimTurbPage::DoDataExchange(plat::DataExchange* dx) {
  plat::DDX_Radio(dx, {Button(idCircular), Button(idElliptical), Button(idRectangular)}, m_nShape);
  plat::DDX_Text(dx, Item(idMinor), m_fMinorAxis);
  plat::DDV_MinMaxFloat(dx, m_fMinorAxis, 1.0f, 1000.0f);
  plat::DDX_Text(dx, Item(idMajor), m_fMajorAxis);
  plat::DDV_MinMaxFloat(dx, m_fMajorAxis, 1.0f, 1000.0f);
  plat::DDX_Text(dx, Item(idDirection), m_fMajorDirection);
  plat::DDV_MinMaxFloat(dx, m_fMajorDirection, 0.0f, 360.0f);
  plat::DDX_Text(dx, Item(idMargin), m_fMargin);
  plat::DDV_MinMaxFloat(dx, m_fMargin, -1000.0f, 1000.0f);
  plat::DDX_Check(dx, Button(idDiffDiams), m_nUseDifferentDiams);
  if (!dx->m_bSaveAndValidate || dx->Failed()) return;
  CQvPlaceAxesValues v{m_nShape, m_fMinorAxis, m_fMajorAxis, m_fMajorDirection, m_fMargin};
  // The check takes a pointer and may alter the values. The minor axis and direction are copied
  // back before Refuse, so the members take them even when the page is refused; the other three
  // fields are not copied back.
  const CQvYieldPageProblem p = CheckOptimAxes(&v);
  m_fMinorAxis = v.MinorAxis;
  m_fMajorDirection = v.MajorDirection;
  Refuse(dx, *this, p);
}

// Gradient

COptimGradPage::COptimGradPage() : COptimPageBase("Gradient") {
  QGridLayout* g = Grid(*this);
  QObject::connect(AddCheck(idApply, "Apply ground slope limit", g, 0), &QAbstractButton::clicked,
                   GetWindow(), [this] { EnableFields(); });
  AddEdit(idMaximum, "Maximum slope (%) :", g, 1);
  AddEdit(idMargin, "Margin (%) :", g, 2);
}

bool COptimGradPage::OnInitDialog() {
  plat::PropertyPage::OnInitDialog();
  EnableFields();
  return true;
}

bool COptimGradPage::OnSetActive() {
  EnableFields();
  return plat::PropertyPage::OnSetActive();
}

void COptimGradPage::EnableFields() {
  const bool on = Button(idApply)->isChecked();
  Enable(idMaximum, on);
  Enable(idMargin, on);
}

void COptimGradPage::DoDataExchange(plat::DataExchange* dx) {
  plat::DDX_Check(dx, Button(idApply), m_nApply);
  plat::DDX_Text(dx, Item(idMaximum), m_fMaximum);
  plat::DDV_MinMaxFloat(dx, m_fMaximum, 1.0f, 100.0f);
  plat::DDX_Text(dx, Item(idMargin), m_fMargin);
  // Keeps maximum plus margin between 0 and 100: a maximum of 15 allows margins from -15 to 85.
  // The maximum must therefore be exchanged first.
  plat::DDV_MinMaxFloat(dx, m_fMargin, -m_fMaximum, 100.0f - m_fMaximum);
}

// The run

void LoadOptimPages(const CQVOptimData& run, COptimGenPage& gen, COptimCtrlPage& ctrl,
                    COptimTurbPage& turb, COptimGradPage& grad) {
  // Sets members only; the widgets show them at the next exchange towards the screen. m_layoutIds
  // is not part of the run and has to be supplied separately.
  gen.m_nOptMode = run.OptMode;
  gen.m_fFixedCost = run.FixedCost;
  gen.m_nMinimumTurbines = run.MinimumTurbines;
  gen.m_fixed = run.m_fixedTurbines;
  // OverallLimit is ordered west, south, east, north, and StoreOptimPages must write it in that
  // same order.
  gen.m_nWest = run.OverallLimit[0], gen.m_nSouth = run.OverallLimit[1];
  gen.m_nEast = run.OverallLimit[2], gen.m_nNorth = run.OverallLimit[3];
  gen.m_nOutput = run.Output;
  ctrl.m_nCalcLevel = run.CalcLevel;
  ctrl.m_nNoOfCalcs = run.NoOfCalcs;
  ctrl.m_nNoOfStarts = run.NoOfStarts;
  ctrl.m_fCalcTolerance = run.CalcTolerance;
  ctrl.m_fRepeatTolerance = run.RepeatTolerance;
  ctrl.m_nRandomStart = run.RandomStart;
  ctrl.m_nRandomStep = run.RandomStep;
  ctrl.m_nMatrixStart = run.MatrixStart;
  ctrl.m_nMatrixEnd = run.MatrixEnd;
  ctrl.m_nStepsPerSector = run.StepsPerSector;
  // The run counts shapes from 1 and the radio buttons from 0, so a stored 3 selects Rectangular
  // at position 2. Storing adds the 1 back.
  turb.m_nShape = run.Shape - 1;
  turb.m_fMinorAxis = run.MinorAxis;
  turb.m_fMajorAxis = run.MajorAxis;
  turb.m_fMajorDirection = run.MajorDirection;
  turb.m_fMargin = run.SpacingMargin;
  turb.m_nUseDifferentDiams = run.UseDifferentDiams;
  grad.m_nApply = run.GradientApply;
  grad.m_fMaximum = run.GradientMaximum;
  grad.m_fMargin = run.GradientMargin;
}

// Copies without checking, so it relies on the pages having passed their exchanges first.
void StoreOptimPages(const COptimGenPage& gen, const COptimCtrlPage& ctrl,
                     const COptimTurbPage& turb, const COptimGradPage& grad, CQVOptimData& run) {
  run.OptMode = gen.m_nOptMode;
  run.FixedCost = gen.m_fFixedCost;
  run.MinimumTurbines = gen.m_nMinimumTurbines;
  run.m_fixedTurbines = gen.m_fixed;
  run.OverallLimit = {gen.m_nWest, gen.m_nSouth, gen.m_nEast, gen.m_nNorth};
  run.Output = gen.m_nOutput;
  run.CalcLevel = ctrl.m_nCalcLevel;
  run.NoOfCalcs = ctrl.m_nNoOfCalcs;
  run.NoOfStarts = ctrl.m_nNoOfStarts;
  run.CalcTolerance = ctrl.m_fCalcTolerance;
  run.RepeatTolerance = ctrl.m_fRepeatTolerance;
  run.RandomStart = ctrl.m_nRandomStart;
  run.RandomStep = ctrl.m_nRandomStep;
  run.MatrixStart = ctrl.m_nMatrixStart;
  run.MatrixEnd = ctrl.m_nMatrixEnd;
  run.StepsPerSector = ctrl.m_nStepsPerSector;
  run.Shape = turb.m_nShape + 1;
  run.MinorAxis = turb.m_fMinorAxis;
  run.MajorAxis = turb.m_fMajorAxis;
  run.MajorDirection = turb.m_fMajorDirection;
  run.SpacingMargin = turb.m_fMargin;
  run.UseDifferentDiams = turb.m_nUseDifferentDiams;
  run.GradientApply = grad.m_nApply;
  run.GradientMaximum = grad.m_fMaximum;
  run.GradientMargin = grad.m_fMargin;
}
