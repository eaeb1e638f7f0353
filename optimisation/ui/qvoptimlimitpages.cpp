/*
 * Implements the optimiser's house distance and noise limit pages as one template that differs by
 * value type and by a form of ids, texts and ranges. Values travel in two stages: FillRows and
 * WriteRows move them between the house list and a buffer of visible rows, and UpdateData moves
 * them between that buffer and the edits. Code that changes the visible block must therefore read
 * the edits, write the rows back, step, refill and show again, in that order. UpdateControls then
 * decides what is visible and enabled from the members, not from the controls.
 */
#include "optimisation/ui/qvoptimlimitpages.h"

#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstdio>

namespace {

// Rows and headings hidden on a short view keep their place, so the page does not move.
void KeepPlace(QWidget* w) {
  // The policy obtained here is a copy, so the change has no effect until it is set on the widget
  // again.
  QSizePolicy policy = w->sizePolicy();
  policy.setRetainSizeWhenHidden(true);
  w->setSizePolicy(policy);
}

// The two overloads let the template check a whole number or a float with the same call; the type
// of the value picks the matching check.
void Range(plat::DataExchange* dx, int32_t value, double low, double high) {
  plat::DDV_MinMaxInt(dx, value, static_cast<int32_t>(low), static_cast<int32_t>(high));
}

void Range(plat::DataExchange* dx, float value, double low, double high) {
  plat::DDV_MinMaxFloat(dx, value, static_cast<float>(low), static_cast<float>(high));
}

// The entries are positional and must follow the member order of the form. The 0 among the ids
// stands where the noise form has its set-up button, and means that this page gets none.
const COptimLimitForm kHouseForm{
    "Houses", COptimHousePage::idApply, COptimHousePage::idMinimum, COptimHousePage::idMargin,
    COptimHousePage::idIndividual, 0, COptimHousePage::idSetAll, COptimHousePage::idPrev,
    COptimHousePage::idNext, COptimHousePage::idNotice, COptimHousePage::idFirstLabel,
    COptimHousePage::idFirstEdit, COptimHousePage::idHeadLeft, COptimHousePage::idHeadRight,
    "Apply minimum house distance", "Minimum distance (m) :", "Margin (m) :",
    "Use individual separation distances (same margin applies to all)",
    "Set all distances to overall minimum",
    "A separation constraint cannot be applied as there are no houses in the layout.",
    "Distance (m)", 1, 99999, 0, 99999, 1, 99999};

const COptimLimitForm kNoiseForm{
    "Noise", COptimNoisePage::idApply, COptimNoisePage::idLimit, COptimNoisePage::idMargin,
    COptimNoisePage::idIndividual, COptimNoisePage::idSetUp, COptimNoisePage::idSetAll,
    COptimNoisePage::idPrev, COptimNoisePage::idNext, COptimNoisePage::idNotice,
    COptimNoisePage::idFirstLabel, COptimNoisePage::idFirstEdit, COptimNoisePage::idHeadLeft,
    COptimNoisePage::idHeadRight, "Apply noise constraint", "Noise limit dB(A) :",
    "Margin dB(A) :", "Use individual noise limits (same margin applies to all)",
    "Set all noise limits to overall value",
    "A noise constraint cannot be applied as there are no houses in the layout.",
    "Noise limit dB (A)", 1.0, 1000.0, 1.0, 100.0, 10.0, 100.0};

}  // namespace

template <class T>
COptimLimitPage<T>::COptimLimitPage(const COptimLimitForm& form, T overall)
    : COptimPageBase(form.title), m_overall(overall), m_form(form) {
  for (T& v : m_shown) v = overall;
  auto* top = new QGridLayout;
  static_cast<QVBoxLayout*>(GetWindow()->layout())->addLayout(top);
  int row = 0;
  // The boxes are read into the members first, because UpdateControls looks at the members.
  auto clicked = [this] {
    UpdateData(true);
    UpdateControls();
  };
  QObject::connect(AddCheck(form.apply, form.applyText, top, row++), &QAbstractButton::clicked,
                   GetWindow(), clicked);
  // The overall and margin edits have to stay in grid rows 1 and 2, since their labels are looked
  // up at those places further down.
  AddEdit(form.overall, form.overallText, top, row++);
  AddEdit(form.margin, form.marginText, top, row++);
  QObject::connect(AddCheck(form.individual, form.individualText, top, row++),
                   &QAbstractButton::clicked, GetWindow(), clicked);
  // These controls vanish when the layout has no houses. The right-hand heading is left out
  // because it also depends on the number of rows shown.
  m_housesOnly = {form.apply, form.overall, form.margin, form.individual, form.setAll, form.prev,
                  form.next, form.headLeft};
  if (form.setUp) {
    // The callback is tested at the click, so it may be assigned after the page has been
    // constructed.
    top->addWidget(AddCommandButton(form.setUp, "Set up noise model", [this] {
                     if (m_SetUp) m_SetUp();
                   }),
                   row++, 0);
    m_housesOnly.push_back(form.setUp);
  }
  // The labels of the two edits go with them.
  for (int id : {form.overall, form.margin})
    if (QWidget* label = top->itemAtPosition(id == form.overall ? 1 : 2, 0)->widget())
      AddControl(id + 100000, label);
  m_housesOnly.push_back(form.overall + 100000);
  m_housesOnly.push_back(form.margin + 100000);

  auto* rows = new QGridLayout;
  static_cast<QVBoxLayout*>(GetWindow()->layout())->addLayout(rows);
  for (int column = 0; column < 2; ++column) {
    auto* heading = new QLabel(form.headingText);
    KeepPlace(heading);
    AddControl(column ? form.headRight : form.headLeft, heading);
    rows->addWidget(heading, 0, column * 2 + 1);
  }
  for (int i = 0; i < CQvHouseLimitList<T>::kRows; ++i) {
    auto* label = new QLabel;
    KeepPlace(label);
    AddControl(form.firstLabel + i, label);
    auto* edit = new QLineEdit;
    KeepPlace(edit);
    AddControl(form.firstEdit + i, edit);
    // Rows run down the left side, then the right. For i = 7 this gives column 1 and r = 3, so the
    // label goes to grid column 2 and the edit to column 3; row 0 holds the headings.
    const int column = i / 5, r = i % 5 + 1;
    rows->addWidget(label, r, column * 2);
    rows->addWidget(edit, r, column * 2 + 1);
  }
  auto* buttons = new QGridLayout;
  static_cast<QVBoxLayout*>(GetWindow()->layout())->addLayout(buttons);
  buttons->addWidget(AddCommandButton(form.setAll, form.setAllText, [this] { OnSetAll(); }), 0, 0, 1, 2);
  buttons->addWidget(AddCommandButton(form.prev, "<< Prev 10", [this] { OnPrev(); }), 1, 0);
  buttons->addWidget(AddCommandButton(form.next, "Next 10 >>", [this] { OnNext(); }), 1, 1);
  auto* notice = new QLabel(form.noticeText);
  notice->setWordWrap(true);
  AddControl(form.notice, notice);
  static_cast<QVBoxLayout*>(GetWindow()->layout())->addWidget(notice);
  static_cast<QVBoxLayout*>(GetWindow()->layout())->addStretch(1);
}

template <class T>
void COptimLimitPage<T>::Show(int id, bool shown) {
  // An id without a control is passed over.
  if (QWidget* w = GetDlgItem(id)) w->setVisible(shown);
}

template <class T>
void COptimLimitPage<T>::FillRows() {
  for (int32_t j = 0; j < m_list.ShownRows(); ++j) {
    // First is the 0-based index of the house in the top row. A house with no known ident gets 0.
    const int32_t house = m_list.First() + j;
    m_shown[j] = m_list.Shown(j, m_overall);
    m_shownIds[j] = m_pHouseIds && house < Houses() ? (*m_pHouseIds)[static_cast<size_t>(house)] : 0;
  }
}

template <class T>
void COptimLimitPage<T>::WriteRows() {
  // The reverse of FillRows. It stores by row within the current block, so it has to run before
  // the block moves.
  for (int32_t j = 0; j < m_list.ShownRows(); ++j) m_list.SetShown(j, m_shown[j]);
}

template <class T>
std::vector<T> COptimLimitPage<T>::CopyValues() const {
  // The rows went back into the values when the page was left (the sheet's OK leaves
  // it); rows of a page never shown hold nothing of the run.
  return m_list.Values();
}

template <class T>
void COptimLimitPage<T>::DoDataExchange(plat::DataExchange* dx) {
  const COptimLimitForm& f = m_form;
  plat::DDX_Check(dx, Button(f.apply), m_nApply);
  plat::DDX_Text(dx, Item(f.overall), m_overall);
  Range(dx, m_overall, f.overallMin, f.overallMax);
  plat::DDX_Text(dx, Item(f.margin), m_margin);
  // The lower bound depends on the overall value, which is why that is exchanged first. An overall
  // distance of 500 with a floor of 0 allows margins down to -500, so that the sum does not fall
  // below the floor.
  Range(dx, m_margin, f.marginFloor - static_cast<double>(m_overall), f.marginMax);
  plat::DDX_Check(dx, Button(f.individual), m_nUseIndividual);
  for (int32_t i = 0; i < CQvHouseLimitList<T>::kRows; ++i) {
    if (i >= m_list.ShownRows()) continue;  // hidden rows keep what they held
    if (!dx->m_bSaveAndValidate) {
      char text[64];
      // House numbers count from 1: with First at 10, row 2 is labelled House 13.
      std::snprintf(text, sizeof text, "House %2d,  ID = %d :", m_list.First() + i + 1, m_shownIds[i]);
      static_cast<QLabel*>(Item(f.firstLabel + i))->setText(text);
    }
    plat::DDX_Text(dx, Item(f.firstEdit + i), m_shown[i]);
    Range(dx, m_shown[i], f.rowMin, f.rowMax);
  }
}

template <class T>
void COptimLimitPage<T>::UpdateControls() {
  const COptimLimitForm& f = m_form;
  const bool houses = Houses() > 0;
  Show(f.notice, !houses);
  // Without houses these are hidden and the notice takes their place.
  for (int id : m_housesOnly) Show(id, houses);
  const bool apply = m_nApply != 0;
  for (int id : {f.overall, f.margin, f.individual}) Enable(id, apply);
  if (f.setUp) Enable(f.setUp, apply && m_SetUp != nullptr);
  const bool individual = apply && m_nUseIndividual != 0;
  Enable(f.prev, individual && m_list.CanPrev());
  Enable(f.next, individual && m_list.CanNext());
  Enable(f.setAll, individual);
  const int32_t shown = m_list.ShownRows();
  for (int32_t j = 0; j < CQvHouseLimitList<T>::kRows; ++j) {
    const bool visible = houses && j < shown;
    Show(f.firstLabel + j, visible);
    Show(f.firstEdit + j, visible);
    // Rows stay visible but disabled while individual values are off, so the stored values can
    // still be seen.
    Enable(f.firstEdit + j, visible && individual);
  }
  // The right-hand side starts with the sixth row, so five shown rows need no second heading.
  Show(f.headRight, houses && shown > 5);
}

template <class T>
bool COptimLimitPage<T>::OnSetActive() {
  // The count comes first because it determines how many rows FillRows fills; the filled buffer is
  // then shown by UpdateData(false).
  SetHouseCount(Houses());
  FillRows();
  const bool ok = COptimPageBase::OnSetActive();
  UpdateData(false);
  UpdateControls();
  return ok;
}

template <class T>
bool COptimLimitPage<T>::OnKillActive() {
  // An entry out of range keeps the user on the page, and the list retains its previous values.
  if (!UpdateData(true)) return false;
  WriteRows();
  return true;
}

template <class T>
void COptimLimitPage<T>::OnSetAll() {
  // Fetches the overall value as typed. The row edits are read too but not written back, since
  // SetAll replaces them.
  if (!UpdateData(true)) return;
  m_list.SetAll(m_overall);
  FillRows();
  UpdateData(false);
}

template <class T>
void COptimLimitPage<T>::OnPrev() {
  if (!UpdateData(true)) return;
  // Typed values are stored before the step. Afterwards row 0 would mean a different house, and
  // they would end up there.
  WriteRows();
  m_list.Prev();
  FillRows();
  UpdateData(false);
  UpdateControls();
}

template <class T>
void COptimLimitPage<T>::OnNext() {
  if (!UpdateData(true)) return;
  WriteRows();
  m_list.Next();
  FillRows();
  UpdateData(false);
  // The new block may have another number of rows, and the Prev and Next buttons depend on the new
  // position.
  UpdateControls();
}

// The member functions are defined in this source and not in the header, so other sources can link
// only against the types instantiated here. A page with a further value type needs its own line.
template class COptimLimitPage<int32_t>;
template class COptimLimitPage<float>;

COptimHousePage::COptimHousePage() : COptimLimitPage<int32_t>(kHouseForm, 500) {}

COptimNoisePage::COptimNoisePage() : COptimLimitPage<float>(kNoiseForm, 30.0f) {}
