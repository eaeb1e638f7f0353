/*
 * Edits a display list's groups eight rows at a time. The caller's m_nFirst and m_nLast mark the
 * window of groups on show; ListToRows copies that window into the row arrays and
 * UpdateData(false) puts them in the controls, while UpdateData(true) goes the other way and ends
 * in RowsToList. Most handlers therefore keep one order: save the rows, change the list or the
 * window, reload, then call EnableRows, which reads the list and not the check boxes.
 */
#include "radar/ui/sheet/groupcolourpage.h"

#include "radar/radardisplaylist.h"

#include "foundation/ui/colourbtn.h"
#include "foundation/ui/styles/areatypecombobox.h"
#include "platform/messagebox.h"

#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

}  // namespace

CGroupColourPage::CGroupColourPage(const std::string& title, CRadarDisplayList& groups,
                                   int32_t& firstGroup, int32_t& lastGroup, Options options)
    : plat::PropertyPage(title), m_groups(groups), m_nFirst(firstGroup), m_nLast(lastGroup),
      m_options(std::move(options)) {
  auto* page = static_cast<QVBoxLayout*>(GetWindow()->layout());
  const std::string& member = m_options.member;
  auto* top = new QHBoxLayout;
  top->addWidget(AddCommandButton(idCmy, "CMY default",
                                  [this] { OnPreset(CRadarDisplayList::presetStandard); }));
  top->addWidget(AddCommandButton(idRgb, "RGB default",
                                  [this] { OnPreset(CRadarDisplayList::presetThreeColour); }));
  top->addWidget(AddCommandButton(idUpdate, "Update blending using single " + member + " colours",
                                  [this] { OnUpdateBlending(); }));
  page->addLayout(top);
  auto* opts = new QHBoxLayout;
  auto* hatch = new QCheckBox(QString::fromStdString("Use hatching for single " + member + "s"));
  auto* custom = new QCheckBox("Custom blending");
  AddControl(idHatch, hatch);
  AddControl(idCustom, custom);
  opts->addWidget(hatch);
  opts->addWidget(custom);
  const char* blends[] = {"AND", "OR", "Average"};
  for (int i = 0; i < 3; ++i) {
    auto* r = new QRadioButton(blends[i]);
    // The three ids must stay consecutive and in the order of the texts, because i also goes to
    // OnBlend as the blend type.
    AddControl(idAnd + i, r);
    opts->addWidget(r);
    QObject::connect(r, &QRadioButton::clicked, GetWindow(), [this, i] { OnBlend(i); });
  }
  page->addLayout(opts);
  QObject::connect(hatch, &QCheckBox::clicked, GetWindow(), [this] { OnUseHatching(); });
  QObject::connect(custom, &QCheckBox::clicked, GetWindow(), [this] { OnCustom(); });
  auto* grid = new QGridLayout;
  auto* styleHead = new QLabel("Style");
  auto* intervalHead = new QLabel("Interval");
  AddControl(idStyleHead, styleHead);
  AddControl(idIntervalHead, intervalHead);
  grid->addWidget(new QLabel("Show"), 0, 1);
  grid->addWidget(new QLabel("Colour"), 0, 2);
  grid->addWidget(new QLabel("Intensity %"), 0, 3);
  grid->addWidget(styleHead, 0, 4);
  grid->addWidget(intervalHead, 0, 5);
  for (int r = 0; r < 8; ++r) {
    m_pName[r] = new QLabel;
    m_pShow[r] = new QCheckBox;
    m_pColour[r] = new CColourBtn;
    m_pIntensity[r] = new QLineEdit;
    m_pStyle[r] = new qvdlg::CAreaTypeComboBox;
    m_pInterval[r] = new QLineEdit;
    // Each column owns a block of eight ids: row 2 has name 3903, colour 3911, intensity 3919,
    // style 3927, interval 3935 and show 3943. A ninth name would take 3909, the first colour's
    // id.
    AddControl(3901 + r, m_pName[r]);
    AddControl(3941 + r, m_pShow[r]);
    AddControl(3909 + r, m_pColour[r]);
    AddControl(3917 + r, m_pIntensity[r]);
    AddControl(3925 + r, m_pStyle[r]);
    AddControl(3933 + r, m_pInterval[r]);
    grid->addWidget(m_pName[r], r + 1, 0);
    grid->addWidget(m_pShow[r], r + 1, 1);
    grid->addWidget(m_pColour[r], r + 1, 2);
    grid->addWidget(m_pIntensity[r], r + 1, 3);
    grid->addWidget(m_pStyle[r], r + 1, 4);
    grid->addWidget(m_pInterval[r], r + 1, 5);
  }
  // The columns keep their own widths and the rows stand under their headings: the
  // page's spare room goes to the right of the rows and below the page's last control.
  grid->setColumnStretch(6, 1);
  page->addLayout(grid);
  auto* paging = new QHBoxLayout;
  paging->addWidget(AddCommandButton(idPrev, "<< Prev 8", [this] { OnPrev(); }));
  paging->addWidget(AddCommandButton(idNext, "Next 8 >>", [this] { OnNext(); }));
  page->addLayout(paging);
  for (auto* s : m_pStyle) s->Fill(2);
}

// With 11 groups and the window 8 to 10, rows 0 to 2 take groups 8 to 10; rows 3 to 7 get an empty
// name, zeros and style 1, so nothing of the previous window stays behind.
void CGroupColourPage::ListToRows() {
  const CRadarDisplayList& g = m_groups;
  for (int r = 0; r < 8; ++r) {
    const int32_t k = m_nFirst + r;
    const bool in = k >= 0 && k <= m_nLast && k < g.GetGroupCount();
    m_Show[r] = in ? g.Show[k] : 0;
    m_Intensity[r] = in ? g.Intensity[k] : 0;
    m_Interval[r] = in ? g.Interval[k] : 0;
    m_Style[r] = in ? g.Style[k] : 1;
    // The colour has no row array: the button itself holds it until RowsToList reads it back.
    m_pColour[r]->m_crColour = in ? static_cast<plat::ColorRef>(g.Colour[k]) : 0;
    const std::string& label = in ? (m_options.numberLabels ? g.NumberLabels[k] : g.Labels[k])
                                  : std::string();
    m_pName[r]->setText(QString::fromLatin1(label.c_str()));
  }
}

// Stops at the first row past the window or the list, so the blank rows made by ListToRows reach
// no group. The target group is counted from m_nFirst, so this must run before the window moves.
void CGroupColourPage::RowsToList() {
  CRadarDisplayList& g = m_groups;
  for (int r = 0; r < 8; ++r) {
    const int32_t k = m_nFirst + r;
    if (k < 0 || k > m_nLast || k >= g.GetGroupCount()) break;
    g.Show[k] = m_Show[r];
    g.Intensity[k] = m_Intensity[r];
    g.Interval[k] = m_Interval[r];
    g.Style[k] = m_Style[r];
    g.Colour[k] = static_cast<int32_t>(m_pColour[r]->m_crColour);
  }
}

void CGroupColourPage::DoDataExchange(plat::DataExchange* dx) {
  for (int r = 0; r < 8; ++r) {
    plat::DDX_Check(dx, m_pShow[r], m_Show[r]);
    plat::DDX_Text(dx, m_pIntensity[r], m_Intensity[r]);
    plat::DDV_MinMaxInt(dx, m_Intensity[r], 0, 100);
    plat::DDX_Text(dx, m_pInterval[r], m_Interval[r]);
    plat::DDV_MinMaxInt(dx, m_Interval[r], 0, 100);
    if (dx->m_bSaveAndValidate)
      m_Style[r] = m_pStyle[r]->GetStyle();
    else
      m_pStyle[r]->SelectStyle(m_Style[r]);
  }
  // The list is written in one go after every row has passed its range checks; one bad number
  // leaves the list as it was.
  if (dx->m_bSaveAndValidate && !dx->Failed()) RowsToList();
}

// These flags are not part of DoDataExchange, so UpdateData(false) does not refresh them. The
// clamp keeps the id within the three blend buttons: a BlendType of 5 checks idAverage, and the
// list keeps its 5.
void CGroupColourPage::ShowListFlags() {
  GetDlgButton(idCustom)->setChecked(m_groups.Custom != 0);
  GetDlgButton(idHatch)->setChecked(m_groups.UseHatch != 0);
  GetDlgButton(idAnd + std::clamp(m_groups.BlendType, 0, 2))->setChecked(true);
}

bool CGroupColourPage::OnInitDialog() {
  // The stretch waits until here because deriving pages add their own controls in their
  // constructors, which run after this class's; added earlier it would stand above them. The flag
  // prevents a second stretch if the page is initialised again.
  if (!m_bStretched) {
    static_cast<QVBoxLayout*>(GetWindow()->layout())->addStretch(1);
    m_bStretched = true;
  }
  ListToRows();
  plat::PropertyPage::OnInitDialog();
  ShowListFlags();
  EnableRows();
  return true;
}

bool CGroupColourPage::OnSetActive() {
  const bool shown = plat::PropertyPage::OnSetActive();
  // Saving comes first, since a refill from the row arrays alone would discard what was typed.
  if (UpdateData(true)) UpdateData(false);
  return shown;
}

void CGroupColourPage::EnableRows() {
  const CRadarDisplayList& g = m_groups;
  const bool custom = g.Custom != 0, hatch = g.UseHatch != 0;
  GetDlgItem(idPrev)->setEnabled(m_nFirst > 0);
  GetDlgItem(idNext)->setEnabled(m_nLast < g.GetGroupCount() - 1);
  GetDlgItem(idUpdate)->setEnabled(!custom);
  for (int i = 0; i < 3; ++i) GetDlgItem(idAnd + i)->setEnabled(!custom);
  GetDlgItem(idStyleHead)->setVisible(hatch);
  GetDlgItem(idIntervalHead)->setVisible(hatch);
  for (int r = 0; r < 8; ++r) {
    const int32_t k = m_nFirst + r;
    // The list holds the single members first and the blended groups after them: with 3 members,
    // groups 0 to 2 are single and those from 3 on stay locked unless custom blending is on.
    const bool single = k < g.GetMemberCount();
    const bool shown = k <= m_nLast && k < g.GetGroupCount();
    QWidget* main[] = {m_pName[r], m_pShow[r], m_pColour[r], m_pIntensity[r]};
    for (QWidget* w : main) {
      w->setVisible(shown);
      w->setEnabled(single || custom);
    }
    for (QWidget* w : {static_cast<QWidget*>(m_pStyle[r]), static_cast<QWidget*>(m_pInterval[r])}) {
      w->setVisible(shown && single && hatch);
      w->setEnabled(shown && single);
    }
  }
}

void CGroupColourPage::OnUseHatching() {
  if (!UpdateData(true)) return;
  CRadarDisplayList& g = m_groups;
  g.UseHatch = g.UseHatch ? 0 : 1;
  if (!g.UseHatch) std::fill(g.Style.begin(), g.Style.end(), 1);
  ListToRows();
  UpdateData(false);
  GetDlgButton(idHatch)->setChecked(g.UseHatch != 0);
  EnableRows();
}

void CGroupColourPage::OnPreset(int32_t preset) {
  // The result is ignored on purpose of order: the rows are about to be replaced, so a bad entry
  // need not stop a preset.
  UpdateData(true);
  BuildPreset(preset);
  m_nFirst = 0;
  // The rebuilt list may have another number of groups, so the window restarts at the top: 3
  // groups give last 2, 15 groups give last 7.
  m_nLast = std::min(m_groups.GetGroupCount() - 1, 7);
  AfterPreset();
  ListToRows();
  UpdateData(false);
  ShowListFlags();
  EnableRows();
}

void CGroupColourPage::OnBlend(int32_t type) {
  if (!UpdateData(true)) return;
  CRadarDisplayList& g = m_groups;
  // Recolour works on the list's own arrays, which is why the typed member colours and intensities
  // were saved into them just before. Styles are passed only when hatched members are to be left
  // out of the blend.
  g.Recolour(type, g.Colour.data(), g.Intensity.data(),
             m_options.blendSolidOnly ? g.Style.data() : nullptr);
  ListToRows();
  UpdateData(false);
  EnableRows();
}

void CGroupColourPage::OnUpdateBlending() {
  m_groups.Custom = 0;
  GetDlgButton(idCustom)->setChecked(false);
  OnBlend(m_groups.BlendType);
}

void CGroupColourPage::OnCustom() {
  CRadarDisplayList& g = m_groups;
  // The list's flag decides, not the check box, which the click has already flipped; that is why
  // answering No has to check the box again.
  if (g.Custom) {
    if (plat::MessageBox(
            "If you switch off custom blending any changed blended settings will be lost."
            "\n\nContinue?",
            {}, plat::Buttons::YesNo, plat::Icon::Question) != plat::IdYes) {
      GetDlgButton(idCustom)->setChecked(true);
      return;
    }
    g.Custom = 0;
    OnBlend(g.BlendType);
  } else {
    g.Custom = 1;
  }
  GetDlgButton(idCustom)->setChecked(g.Custom != 0);
  EnableRows();
}

void CGroupColourPage::OnPrev() {
  if (!UpdateData(true) || m_nFirst <= 0) return;
  // The window steps back from its start, not its end, as the last window may be short: from 16 to
  // 19 it moves to 8 to 15.
  m_nLast = m_nFirst - 1;
  m_nFirst = std::max(0, m_nFirst - 8);
  ListToRows();
  UpdateData(false);
  EnableRows();
}

void CGroupColourPage::OnNext() {
  const int32_t groups = m_groups.GetGroupCount();
  if (!UpdateData(true) || m_nLast >= groups - 1) return;
  m_nFirst += 8;
  // With 20 groups the window 8 to 15 becomes 16 to 19, as 23 is cut to the last group.
  m_nLast = std::min(m_nLast + 8, groups - 1);
  ListToRows();
  UpdateData(false);
  EnableRows();
}
