/*
 * Edits a table of wind farms one entry at a time, where entry 0 is the main wind farm and entries
 * 1 to count are the additional ones. Exchange moves the current entry between table and controls;
 * Prev and Next read the controls back first and stay put when a check refuses. The two hosts
 * share this code and differ through their Options record and the callbacks they plug in. Typing
 * in the count box is ignored until Open has run.
 */
#include "photomontage/ui/sheet/farmeditor.h"

#include "foundation/ui/colourbtn.h"
#include "photomontage/ui/sheet/avschematicdlg.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "toolbase/ui/listqvdlg.h"

#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

// The ids are positional and must follow the member order of Ids. The three switches give a
// read-only count box, a count of 0 written as a number when there are no lights, and no change of
// folder ahead of the read-back checks of the main wind farm.
const CQvMontageFarmEditor::Options CQvMontageFarmEditor::kCumulativePage = {
    {3841, 3842, 3843, 3844, 3845, 3846, 3847, 3848, 3849, 3850, 3851, 3852, 3853, 3854, 3855,
     3856, 3857, 3858, 3859},
    &kSheetFarmTexts, false, false, false,
    "There are no aviation lights defined.\n\nPlease define some aviation lights first."};
const CQvMontageFarmEditor::Options CQvMontageFarmEditor::kMultipleLayouts = {
    {3861, 3862, 3863, 3864, 3865, 3866, 3867, 3868, 3869, 3870, 3871, 3872, 3873, 3874, 3875,
     3876, 3877, 3878, 3879},
    &kMultiLayoutFarmTexts, true, true, true,
    "There are no aviation lights defined.\n\nDefine aviation lights in a Photomontage\n"
    "run file and then copy to Viewpoint files."};

namespace {

// An empty folder leaves the current folder as it is.
void ToFarmFolder(const std::string& folder) {
  if (!folder.empty()) plat::SetCurrentFolder(folder);
}

}  // namespace

// Label and box take two neighbouring columns, so a caller's own widget in the same row goes in
// col + 2 or beyond.
QLineEdit* AddMontageEdit(plat::Dialog& host, int id, const char* label, QGridLayout* grid, int row,
                          int col) {
  auto* e = new QLineEdit;
  host.AddControl(id, e);
  grid->addWidget(new QLabel(label), row, col);
  grid->addWidget(e, row, col + 1);
  return e;
}

// Host, options, table and folder are held by reference, so all four must outlive the editor.
CQvMontageFarmEditor::CQvMontageFarmEditor(plat::Dialog& host, const Options& options,
                                           CQvMontageFarmTable& table, const std::string& projectFolder)
    : m_host(host), m_o(options), m_t(table), m_strFolder(projectFolder) {
  // The default run of the list. A cancel returns before Store is reached, so nothing is written
  // to the table and *changed keeps the caller's value.
  m_RunList = [this](CQvMontageFarmTable& t, bool* changed) {
    CListQVDlgOf<CQvMontageFarmTable> dlg(m_host.GetWindow());
    dlg.Load(t.count, t);
    if (dlg.DoModal() != plat::IdOk) return false;
    int32_t n = t.count;
    *changed = dlg.Store(&n, &t);
    return true;
  };
}

void CQvMontageFarmEditor::Build(QGridLayout* g) {
  const Ids& id = m_o.ids;
  plat::Dialog& h = m_host;
  QLineEdit* count = AddMontageEdit(h, id.count, "Number of additional wind farms :", g, 0);
  g->addWidget(h.AddCommandButton(id.editList, "Edit additional wind farms list", [this] { OnEditList(); }),
               0, 2);
  AddMontageEdit(h, id.current, "Additional wind farm number :\n(0 is the main wind farm)", g, 1);
  auto* paging = new QHBoxLayout;
  paging->addWidget(h.AddCommandButton(id.prev, "<< Prev", [this] { OnPrev(); }));
  paging->addWidget(h.AddCommandButton(id.next, "Next >>", [this] { OnNext(); }));
  g->addLayout(paging, 1, 2);
  AddMontageEdit(h, id.layout, "Wind farm layout file name :", g, 2);
  g->addWidget(h.AddCommandButton(id.browse, "Browse", [this] { OnBrowse(); }), 2, 2);
  AddMontageEdit(h, id.label, "Wind farm label :", g, 3);
  auto* display = new QCheckBox("Display this wind farm :");
  auto* markers = new QCheckBox("Display markers :");
  h.AddControl(id.display, display);
  h.AddControl(id.markers, markers);
  g->addWidget(display, 4, 0);
  g->addWidget(markers, 4, 1);
  m_pTurbine = new CColourBtn;
  m_pFill = new CColourBtn;
  h.AddControl(id.turbineColour, m_pTurbine);
  h.AddControl(id.fillColour, m_pFill);
  g->addWidget(new QLabel("Turbine outline colour :"), 5, 0);
  g->addWidget(m_pTurbine, 5, 1);
  g->addWidget(new QLabel("Turbine fill colour :"), 6, 0);
  g->addWidget(m_pFill, 6, 1);
  auto* all = new QGridLayout;
  all->addWidget(h.AddCommandButton(id.allFarms, "Display all additional wind farms",
                                    [this] { OnDisplayAll(false, 1); }), 0, 0);
  all->addWidget(h.AddCommandButton(id.noFarms, "Display no additional wind farms",
                                    [this] { OnDisplayAll(false, 0); }), 0, 1);
  all->addWidget(h.AddCommandButton(id.allMarkers, "Display all additional markers",
                                    [this] { OnDisplayAll(true, 1); }), 1, 0);
  all->addWidget(h.AddCommandButton(id.noMarkers, "Display no additional markers",
                                    [this] { OnDisplayAll(true, 0); }), 1, 1);
  g->addLayout(all, 7, 0, 1, 3);
  auto* lights = new QLabel;
  h.AddControl(id.lightCount, lights);
  g->addWidget(lights, 8, 0, 1, 3);
  // The callback is tested at the click rather than here, because the hosts set m_DefineLights
  // after Build.
  g->addWidget(h.AddCommandButton(id.lights, "Define aviation lights", [this] {
                 if (m_DefineLights) m_DefineLights();
               }), 9, 0);
  g->addWidget(h.AddCommandButton(id.schematic, "Define schematic aviation lights", [this] { OnSchematic(); }),
               9, 1);
  if (!m_o.countEditable) count->setReadOnly(true);
  static_cast<QLineEdit*>(h.GetDlgItem(id.current))->setReadOnly(true);
  // textChanged also fires when code sets the text, so filling the count box comes back to
  // OnCountChanged, which returns at once because the number equals the table's count.
  QObject::connect(count, &QLineEdit::textChanged, h.GetWindow(), [this] { OnCountChanged(); });
}

void CQvMontageFarmEditor::Exchange(plat::DataExchange* dx) {
  const Ids& id = m_o.ids;
  plat::Dialog& h = m_host;
  // The count can have dropped since the last exchange, so the position is brought back onto an
  // entry in use before the entry is fetched.
  m_nCurrent = std::clamp(m_nCurrent, 0, m_t.count);
  CQvMontageFarmEntry& e = m_t.farms[m_nCurrent];
  if (!dx->m_bSaveAndValidate) {
    h.SetDlgItemText(id.layout, MontageShownName(MontageStoredName(m_strFolder, e.LayoutFile)));
    h.SetDlgItemText(id.label, e.Label);
    h.SetDlgItemText(id.count, std::to_string(m_t.count));
    h.SetDlgItemText(id.current, std::to_string(m_nCurrent));
    h.GetDlgButton(id.display)->setChecked(e.Display != 0);
    h.GetDlgButton(id.markers)->setChecked(e.Markers != 0);
    char text[64];
    if (m_o.sayNoLights && e.Lights.empty())
      std::snprintf(text, sizeof text, "There are no aviation lights defined.");
    else
      std::snprintf(text, sizeof text, "There are %d aviation lights defined.",
                    static_cast<int>(e.Lights.size()));
    h.SetDlgItemText(id.lightCount, text);
    m_pTurbine->m_crColour = e.ColourTurbine;
    m_pFill->m_crColour = e.ColourFill;
    m_pTurbine->update();
    m_pFill->update();
    return;
  }
  // The flag goes up first and comes down only after the last check, so each early return below
  // leaves Failed() true for the callers that test it.
  m_bFailed = true;
  std::string layout = h.GetDlgItemText(id.layout), label = h.GetDlgItemText(id.label);
  // Everything is read into locals first, so a refusal leaves both the table and the position
  // untouched.
  int32_t count = m_t.count, current = m_nCurrent, display = e.Display, markers = e.Markers;
  plat::DDV_MaxChars(dx, layout, 260);
  plat::DDV_MaxChars(dx, label, 260);
  plat::DDX_Text(dx, h.GetDlgItem(id.count), count);
  plat::DDV_MinMaxInt(dx, count, 0, 255);
  plat::DDX_Text(dx, h.GetDlgItem(id.current), current);
  plat::DDV_MinMaxInt(dx, current, 0, 255);
  plat::DDX_Check(dx, h.GetDlgButton(id.display), display);
  plat::DDX_Check(dx, h.GetDlgButton(id.markers), markers);
  if (dx->Failed()) return;
  if (m_o.folderOnReadBack) ToFarmFolder(m_strFolder);
  // Only additional wind farms have their layout checked here; entry 0 passes without it.
  if (m_nCurrent > 0) {
    ToFarmFolder(m_strFolder);
    if (const CQvMontagePageProblem p = CheckFarmLayout(m_strFolder, layout, id.layout)) {
      plat::MessageBox(p.message);
      dx->PrepareCtrl(h.GetDlgItem(p.control));
      dx->Fail();
      return;
    }
  }
  layout = MontageStoredName(m_strFolder, layout);
  m_bFailed = false;
  m_t.count = count;
  // The entry is fetched again after the clamp, because the new count can move the position off
  // the entry that e refers to.
  m_nCurrent = std::clamp(m_nCurrent, 0, m_t.count);
  CQvMontageFarmEntry& c = m_t.farms[m_nCurrent];
  c.LayoutFile = layout;
  c.Label = label;
  c.Display = display;
  c.Markers = markers;
  c.ColourTurbine = m_pTurbine->m_crColour;
  c.ColourFill = m_pFill->m_crColour;
}

// Raises a negative count to 0 and sets the colour buttons and the enabling. The flag goes up
// last, and from then on a change of the count box is taken as an edit.
void CQvMontageFarmEditor::Open() {
  m_t.count = std::max(m_t.count, 0);
  m_pTurbine->m_crColour = m_t.farms[m_nCurrent].ColourTurbine;
  m_pFill->m_crColour = m_t.farms[m_nCurrent].ColourFill;
  Enable();
  m_bOpened = true;
}

void CQvMontageFarmEditor::Refresh() {
  m_host.UpdateData(false);
  Enable();
}

// Works from the position and count held, not from the boxes. With a count of 3, position 3 turns
// Next off and position 0 turns Prev and both layout controls off. The list and lights buttons
// need their callbacks, and the schematic button needs at least one light in the current wind
// farm.
void CQvMontageFarmEditor::Enable() {
  const Ids& id = m_o.ids;
  const int32_t n = m_t.count;
  m_host.GetDlgItem(id.prev)->setEnabled(m_nCurrent > 0);
  m_host.GetDlgItem(id.next)->setEnabled(m_nCurrent < n);
  m_host.GetDlgItem(id.layout)->setEnabled(n >= 1 && m_nCurrent >= 1);
  m_host.GetDlgItem(id.browse)->setEnabled(n >= 1 && m_nCurrent >= 1);
  m_host.GetDlgItem(id.editList)->setEnabled(static_cast<bool>(m_RunList));
  m_host.GetDlgItem(id.lights)->setEnabled(static_cast<bool>(m_DefineLights));
  m_host.GetDlgItem(id.schematic)->setEnabled(!m_t.farms[std::clamp(m_nCurrent, 0, n)].Lights.empty());
}

// The controls are read into the current entry before the step, since Refresh then overwrites them
// with the next entry's values.
void CQvMontageFarmEditor::OnPrev() {
  m_host.UpdateData(true);
  if (m_bFailed) return;
  m_nCurrent = std::max(m_nCurrent - 1, 0);
  Refresh();
}

void CQvMontageFarmEditor::OnNext() {
  m_host.UpdateData(true);
  if (m_bFailed) return;
  m_nCurrent = std::min(m_nCurrent + 1, m_t.count);
  Refresh();
}

void CQvMontageFarmEditor::OnCountChanged() {
  if (!m_bOpened) return;
  const std::string text = m_host.GetDlgItemText(m_o.ids.count);
  char* end = nullptr;
  const long n = std::strtol(text.c_str(), &end, 10);
  // No number can be read, as when the box has just been cleared. An editable box keeps the old
  // count while a new one is typed; a read-only one counts as 0.
  if (end == text.c_str()) {
    if (!m_o.countEditable) m_t.count = 0;
    return;
  }
  if (n == m_t.count) return;
  // Clamped as a long before it is narrowed, so an overlong number becomes the highest index,
  // kSize - 1, instead of wrapping.
  m_t.count = static_cast<int32_t>(std::clamp<long>(n, 0, CQvMontageFarmTable::kSize - 1));
  // An entry above the new count cannot stay on show. With entry 5 shown and 3 typed, the position
  // goes to 4, the refill's own clamp in Exchange takes it to 3, and the loop ends.
  while (m_t.count < m_nCurrent) {
    --m_nCurrent;
    m_host.UpdateData(false);
  }
  if (m_nCurrent == 0 && m_t.count > 0) m_host.UpdateData(false);
  Enable();
}

// The read-back keeps what was typed for the current entry; the refill then shows the switches as
// the table now has them.
void CQvMontageFarmEditor::OnDisplayAll(bool markers, int32_t value) {
  m_host.UpdateData(true);
  if (m_bFailed) return;
  if (markers)
    m_t.SetAllMarkers(value);
  else
    m_t.SetAllDisplay(value);
  Refresh();
}

void CQvMontageFarmEditor::OnEditList() {
  if (!m_RunList) return;
  bool changed = false;
  // A cancel and an OK without changes both leave the controls as they are.
  if (!m_RunList(m_t, &changed) || !changed) return;
  while (m_nCurrent > m_t.count) {
    --m_nCurrent;
    m_host.UpdateData(false);
  }
  Refresh();
}

void CQvMontageFarmEditor::OnBrowse() {
  const std::string chosen = BrowseRunLayout(m_ChooseLayout, m_strFolder);
  // Only the box changes here; the name reaches the table, and its checks, at the next read-back.
  if (!chosen.empty()) m_host.SetDlgItemText(m_o.ids.layout, MontageShownName(chosen));
  ToFarmFolder(m_strFolder);
}

void CQvMontageFarmEditor::OnSchematic() {
  CAviationLightList& lights = m_t.farms[std::clamp(m_nCurrent, 0, m_t.count)].Lights;
  if (lights.empty()) {
    plat::MessageBox(m_o.noLightsMessage, "", plat::Buttons::Ok, plat::Icon::Information);
    return;
  }
  CAvSchematicDlg dlg(m_host.GetWindow());
  // The last light of each type sets its group.
  for (const auto& l : lights) dlg.LoadFromLight(*l, l->m_nType);
  const bool ok = m_RunSchematic ? m_RunSchematic(dlg) : dlg.DoModal() == plat::IdOk;
  if (!ok) return;
  for (const auto& l : lights) dlg.StoreToLight(*l, l->m_nType);
  auto ask = [](const char* text) {
    return plat::MessageBox(text, "", plat::Buttons::YesNo, plat::Icon::Question) == plat::IdYes;
  };
  // A question is asked only when its tick is set, and both answers are in before another wind
  // farm's lights are touched.
  const bool nacelle = dlg.m_bAllNacelle && ask("Set all wind farms to the new nacelle schmatic settings?");
  const bool tower = dlg.m_bAllTower && ask("Set all wind farms to the new tower schmatic settings?");
  // Starts at 0, so the main wind farm is included; the current one already has its settings from
  // the loop above.
  for (int32_t i = 0; i <= m_t.count; ++i) {
    if (i == m_nCurrent) continue;
    for (const auto& l : m_t.farms[i].Lights)
      if ((nacelle && l->m_nType == CAviationLight::kNacelle) || (tower && l->m_nType == CAviationLight::kTower))
        dlg.StoreToLight(*l, l->m_nType);
  }
}
