#include "designer/ui/noise/qvnoiserecspecdlg.h"

#include "datadocs/layout/layout.h"
#include "datadocs/layout/location.h"
#include "datadocs/layout/qvnoisereceiver.h"
#include "foundation/globalvars.h"
#include "platform/messagebox.h"
#include "platform/ui/drawing/text.h"

#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

namespace {

constexpr float kDefaultHeight = 2.0f, kDefaultPorosity = 0.0f;

std::string Format(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// "%f" of the box's text into value; false (value kept) when the box is empty or holds
// no number.
bool ParseBox(const QLineEdit* box, float& value) {
  const std::string text = plat::FromQString(box->text());
  if (text.empty()) return false;
  float v = 0;
  if (std::sscanf(text.c_str(), "%f", &v) != 1) return false;
  value = v;
  return true;
}

}  // namespace

CQVNoiseRecSpecDlg::CQVNoiseRecSpecDlg(CQVLayView* view, QWidget* parent)
    : CLocationStepDlg(parent, "House Noise Specification"), m_pView(view) {
  SetHelpId(500);
  auto* top = static_cast<QVBoxLayout*>(GetWindow()->layout());
  auto* g = new QGridLayout;
  const LocationRows rows = AddLocationRows(
      g, new QLabel("Number of house locations in the layout :"), new QLabel("House no. :"));
  m_pCount = rows.count;
  m_pHouseNo = rows.number;
  m_pIdent = rows.ident;
  AddControl(idCount, m_pCount);
  AddControl(idHouseNo, m_pHouseNo);
  AddControl(idIdent, m_pIdent);

  m_pOverrideHeight = new QCheckBox("Override receiver height using");
  m_pHeight = new QLineEdit;
  m_pOverridePorosity = new QCheckBox("Override ground porosity using");
  m_pPorosity = new QLineEdit;
  g->addWidget(m_pOverrideHeight, 3, 0);
  g->addWidget(m_pHeight, 3, 1);
  g->addWidget(new QLabel("metres above ground level"), 3, 2);
  g->addWidget(m_pOverridePorosity, 4, 0);
  g->addWidget(m_pPorosity, 4, 1);
  g->addWidget(new QLabel("(0 = hard, 1 = soft)"), 4, 2);
  AddControl(idOverrideHeight, m_pOverrideHeight);
  AddControl(idHeight, m_pHeight);
  AddControl(idOverridePorosity, m_pOverridePorosity);
  AddControl(idPorosity, m_pPorosity);
  top->addLayout(g);
  QObject::connect(m_pOverrideHeight, &QCheckBox::clicked, GetWindow(), [this] { OnOverrideHeight(); });
  QObject::connect(m_pOverridePorosity, &QCheckBox::clicked, GetWindow(), [this] { OnOverridePorosity(); });
  QObject::connect(m_pHeight, &QLineEdit::textEdited, GetWindow(), [this] { OnChangeHeight(); });
  QObject::connect(m_pPorosity, &QLineEdit::textEdited, GetWindow(), [this] { OnChangePorosity(); });

  m_pUseForAll = new QCheckBox("Use for all locations");
  AddControl(idUseForAll, m_pUseForAll);
  QObject::connect(m_pUseForAll, &QCheckBox::clicked, GetWindow(), [this] { OnUseForAll(); });
  top->addWidget(m_pUseForAll);
  auto* steps = new QHBoxLayout;
  m_btnPrev = AddCommandButton(idPrev, "<< Prev", [this] { OnPrev(); });
  m_btnNext = AddCommandButton(idNext, "Next >>", [this] { OnNext(); });
  m_btnFollowing = AddCommandButton(idFollowing, "Use for following locations", [this] { OnUseFollowing(); });
  steps->addWidget(m_btnPrev);
  steps->addWidget(m_btnNext);
  steps->addWidget(m_btnFollowing);
  steps->addWidget(AddCommandButton(idClearAll, "Clear all settings", [this] { OnClearAll(); }));
  top->addLayout(steps);

  m_List = new QTreeWidget;
  m_List->setRootIsDecorated(false);
  m_List->setColumnCount(4);
  m_List->setHeaderLabels({"ID", "Receiver Height", "    Porosity", "Click on ID to select"});
  AddControl(idList, m_List);
  QObject::connect(m_List, &QTreeWidget::itemClicked, GetWindow(),
                   [this](QTreeWidgetItem* item, int) { OnListClicked(m_List->indexOfTopLevelItem(item)); });
  top->addWidget(m_List);
  AddOkCancel();
}

CQVNoiseRecSpecDlg::~CQVNoiseRecSpecDlg() = default;

void CQVNoiseRecSpecDlg::SetData(const CLayout& houses, int32_t n) {
  m_nCurrent = std::max(0, n - 1);
  const CLocation* shown = houses.GetAt(n);
  m_nHouseIdent = shown ? shown->m_nIdent : 0;
  m_nHouseNo = m_nCurrent + 1;
  m_nCount = std::max(0, houses.GetCount());
  const size_t count = static_cast<size_t>(m_nCount);
  m_pHeights.assign(count, kDefaultHeight);
  m_pPorosities.assign(count, kDefaultPorosity);
  m_pUseHeight.assign(count, 0);
  m_pUsePorosity.assign(count, 0);
  m_pIdents.assign(count, 0);
  int32_t withReceiver = 0, first = -1;
  bool same = true;
  for (int32_t i = 0; i < m_nCount; ++i) {
    const CLocation* house = houses.GetAt(i + 1);
    if (!house) continue;
    m_pIdents[i] = house->m_nIdent;
    bool has = false;
    const CQVObjectList& objects = house->m_objectList;
    for (int k = 0; k < objects.GetCount(); ++k) {
      const CQVObject* o = objects.GetAt(k);
      const auto* r = o && o->HasTag(CQVNoiseReceiver::kTag) ? dynamic_cast<const CQVNoiseReceiver*>(o) : nullptr;
      if (!r) continue;
      m_pHeights[i] = r->m_fHeight;
      m_pPorosities[i] = r->m_fPorosity;
      m_pUseHeight[i] = r->m_bUseHeight;
      m_pUsePorosity[i] = r->m_bUsePorosity;
      has = true;
    }
    if (!has) continue;
    ++withReceiver;
    if (first < 0) {
      first = i;
    } else if (m_pHeights[i] != m_pHeights[first] || m_pPorosities[i] != m_pPorosities[first] ||
               m_pUseHeight[i] != m_pUseHeight[first] || m_pUsePorosity[i] != m_pUsePorosity[first]) {
      same = false;
    }
  }
  m_bUseForAll = withReceiver == 0 || (withReceiver == m_nCount && same) ? 1 : 0;
}

bool CQVNoiseRecSpecDlg::OnInitDialog() {
  if (m_nCount < 1) {
    plat::MessageBox("Layout not set in SetData() - number of houses is 0");
    return false;
  }
  const double scale = GetGlobalVars().ScreenScale / 100.0;
  const int widths[] = {40, 100, 100, 130};
  for (int c = 0; c < 4; ++c) m_List->setColumnWidth(c, static_cast<int>(std::floor(widths[c] * scale + 0.5)));
  m_List->clear();
  for (int32_t i = 0; i < m_nCount; ++i) {
    auto* item = new QTreeWidgetItem(m_List);
    item->setText(0, plat::ToQString(std::to_string(m_pIdents[i])));
  }
  FillValues();
  SelectCurrent();
  plat::Dialog::OnInitDialog();
  SetDlgItemText(idCount, std::to_string(m_nCount));
  return true;
}

void CQVNoiseRecSpecDlg::DoDataExchange(plat::DataExchange* dx) {
  plat::DDX_Text(dx, m_pHouseNo, m_nHouseNo);
  plat::DDX_Text(dx, m_pIdent, m_nHouseIdent);
  plat::DDX_Check(dx, m_pUseForAll, m_bUseForAll);
  plat::DDX_Check(dx, m_pOverrideHeight, m_bOverrideHeight);
  plat::DDX_Check(dx, m_pOverridePorosity, m_bOverridePorosity);
  if (dx->Failed()) return;
  if (!dx->m_bSaveAndValidate) {
    m_pHeight->setText(plat::ToQString(Format("%.2f", m_fHeight)));
    m_pPorosity->setText(plat::ToQString(Format("%.3f", m_fPorosity)));
    return;
  }
  ParseBox(m_pHeight, m_fHeight);
  if (m_fHeight < 1.0f || m_fHeight > 1000.0f) {
    plat::MessageBox("Please specify a height between 1 and 1000m.");
    dx->PrepareCtrl(m_pHeight);
    dx->Fail();
    return;
  }
  ParseBox(m_pPorosity, m_fPorosity);
  if (m_fPorosity < 0.0f || m_fPorosity > 1.0f) {
    plat::MessageBox("Please specify a porosity between 0 and 1.");
    dx->PrepareCtrl(m_pPorosity);
    dx->Fail();
  }
}

void CQVNoiseRecSpecDlg::FillValues() {
  const int rows = std::min(m_nCount, m_List->topLevelItemCount());
  for (int i = 0; i < rows; ++i) {
    QTreeWidgetItem* item = m_List->topLevelItem(i);
    item->setText(1, plat::ToQString(m_pUseHeight[i] ? Format("    %.2f", m_pHeights[i]) : "    default"));
    item->setText(2, plat::ToQString(m_pUsePorosity[i] ? Format("    %.3f", m_pPorosities[i]) : "    default"));
  }
}

void CQVNoiseRecSpecDlg::SelectCurrent() {
  if (m_nCurrent < 0 || m_nCurrent >= m_nCount) return;
  SelectRow(m_List);
  const size_t i = static_cast<size_t>(m_nCurrent);
  m_nHouseIdent = m_pIdents[i];
  m_fHeight = m_pHeights[i];
  m_fPorosity = m_pPorosities[i];
  m_bOverrideHeight = m_pUseHeight[i];
  m_bOverridePorosity = m_pUsePorosity[i];
  m_nHouseNo = m_nCurrent + 1;
  EnableSteps();
}

void CQVNoiseRecSpecDlg::ApplyTo(int32_t first, int32_t last) {
  for (int32_t i = std::max(0, first); i <= last && i < m_nCount; ++i) {
    m_pUseHeight[i] = m_bOverrideHeight;
    m_pUsePorosity[i] = m_bOverridePorosity;
    m_pHeights[i] = m_fHeight;
    m_pPorosities[i] = m_fPorosity;
  }
}

void CQVNoiseRecSpecDlg::OnOverrideHeight() {
  if (!UpdateData(true)) return;
  if (m_nCurrent < m_nCount) {
    m_pUseHeight[m_nCurrent] = m_bOverrideHeight;
    m_pHeights[m_nCurrent] = m_fHeight;
  }
  FillValues();
  UpdateData(false);
  if (m_bUseForAll) OnUseForAll();
}

void CQVNoiseRecSpecDlg::OnOverridePorosity() {
  if (!UpdateData(true)) return;
  if (m_nCurrent < m_nCount) {
    m_pUsePorosity[m_nCurrent] = m_bOverridePorosity;
    m_pPorosities[m_nCurrent] = m_fPorosity;
  }
  FillValues();
  UpdateData(false);
  if (m_bUseForAll) OnUseForAll();
}

void CQVNoiseRecSpecDlg::OnUseForAll() {
  if (!UpdateData(true)) return;
  if (m_bUseForAll) ApplyTo(0, m_nCount - 1);
  FillValues();
  UpdateData(false);
  EnableSteps();
}

void CQVNoiseRecSpecDlg::OnUseFollowing() {
  if (!UpdateData(true)) return;
  ApplyTo(m_nCurrent, m_nCount - 1);
  FillValues();
  UpdateData(false);
}

void CQVNoiseRecSpecDlg::OnClearAll() {
  m_bUseForAll = 1;
  m_bOverrideHeight = m_bOverridePorosity = 0;
  m_fHeight = kDefaultHeight;
  m_fPorosity = kDefaultPorosity;
  ApplyTo(0, m_nCount - 1);
  FillValues();
  UpdateData(false);
  EnableSteps();
}

void CQVNoiseRecSpecDlg::OnChangeHeight() {
  if (!m_pOverrideHeight->isChecked() || !ParseBox(m_pHeight, m_fHeight)) return;
  if (m_nCurrent < m_nCount) m_pHeights[m_nCurrent] = m_fHeight;
  if (m_pUseForAll->isChecked()) std::fill(m_pHeights.begin(), m_pHeights.end(), m_fHeight);
  FillValues();
}

void CQVNoiseRecSpecDlg::OnChangePorosity() {
  if (!m_pOverridePorosity->isChecked() || !ParseBox(m_pPorosity, m_fPorosity)) return;
  if (m_nCurrent < m_nCount) m_pPorosities[m_nCurrent] = m_fPorosity;
  if (m_pUseForAll->isChecked()) std::fill(m_pPorosities.begin(), m_pPorosities.end(), m_fPorosity);
  FillValues();
}

void CQVNoiseRecSpecDlg::GetData(CLayout& houses) const {
  const int32_t n = std::min(m_nCount, static_cast<int32_t>(houses.GetCount()));
  for (int32_t i = 0; i < n; ++i) {
    CLocation* house = houses.GetAt(i + 1);
    if (!house) continue;
    CQVObjectList& objects = house->m_objectList;
    objects.RemoveByTag(CQVNoiseReceiver::kTag);
    if (m_pUseHeight[i] || m_pUsePorosity[i]) {
      // The receiver stands at the house itself.
      auto r = std::make_unique<CQVNoiseReceiver>();
      r->m_fHeight = m_pHeights[i];
      r->m_fPorosity = m_pPorosities[i];
      r->m_bUseHeight = m_pUseHeight[i];
      r->m_bUsePorosity = m_pUsePorosity[i];
      objects.Add(std::move(r));
    }
    for (int k = 0; k < objects.GetCount(); ++k) objects.GetAt(k)->m_nIdent = k + 1;
  }
}
