#include "designer/ui/objects/qvlabelspecdlg.h"

#include "datadocs/layout/layout.h"
#include "foundation/globalvars.h"
#include "platform/messagebox.h"
#include "platform/ui/drawing/text.h"

#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cctype>
#include <cmath>

namespace {

constexpr const char* kDefault = "default";

}  // namespace

CQVLabelSpecDlg::CQVLabelSpecDlg(QWidget* parent) : CLocationStepDlg(parent, "Label Specification") {
  SetHelpId(504);
  auto* top = static_cast<QVBoxLayout*>(GetWindow()->layout());
  auto* group = new QGroupBox;
  auto* g = new QGridLayout(group);
  m_pCountText = new QLabel("Number of locations in the layout :");
  m_pLocNoText = new QLabel(" no. :");
  const LocationRows rows = AddLocationRows(g, m_pCountText, m_pLocNoText);
  m_pCount = rows.count;
  m_pLocNo = rows.number;
  m_pIdent = rows.ident;
  top->addWidget(group);
  AddControl(idGroup, group);
  AddControl(idCount, m_pCount);
  AddControl(idCountText, m_pCountText);
  AddControl(idLocNo, m_pLocNo);
  AddControl(idLocNoText, m_pLocNoText);
  AddControl(idIdent, m_pIdent);

  top->addWidget(new QLabel("Use %I or %i to automatically insert the identifier number"));
  m_pLabel = new QLineEdit;
  top->addWidget(m_pLabel);
  AddControl(idLabel, m_pLabel);
  QObject::connect(m_pLabel, &QLineEdit::textEdited, GetWindow(),
                   [this](const QString& t) { OnLabelChanged(plat::FromQString(t)); });
  m_pUseForAll = new QCheckBox("Use for all locations");
  top->addWidget(m_pUseForAll);
  AddControl(idUseForAll, m_pUseForAll);
  QObject::connect(m_pUseForAll, &QCheckBox::clicked, GetWindow(), [this] { OnUseForAll(); });

  auto* steps = new QHBoxLayout;
  m_btnPrev = AddCommandButton(idPrev, "<< Prev", [this] { OnPrev(); });
  m_btnNext = AddCommandButton(idNext, "Next >>", [this] { OnNext(); });
  m_btnFollowing = AddCommandButton(idFollowing, "Set for following locations", [this] { OnSetFollowing(); });
  steps->addWidget(m_btnPrev);
  steps->addWidget(m_btnNext);
  steps->addWidget(m_btnFollowing);
  steps->addWidget(AddCommandButton(idClearAll, "Clear all labels", [this] { OnClearAll(); }));
  top->addLayout(steps);

  m_pList = new QTreeWidget;
  m_pList->setRootIsDecorated(false);
  m_pList->setColumnCount(2);
  m_pList->setHeaderLabels({"ID", "Label - click on ID to select"});
  top->addWidget(m_pList);
  AddControl(idList, m_pList);
  QObject::connect(m_pList, &QTreeWidget::itemClicked, GetWindow(),
                   [this](QTreeWidgetItem* item, int) { OnListClicked(m_pList->indexOfTopLevelItem(item)); });
  AddOkCancel();
}

CQVLabelSpecDlg::~CQVLabelSpecDlg() = default;

void CQVLabelSpecDlg::SetData(const std::string& typeName, const CLayout& group, int32_t first) {
  m_strTypeName = typeName;
  m_nCount = group.GetCount();
  m_nCurrent = std::max(0, first - 1);
  m_nLocNo = m_nCurrent + 1;
  m_nIdent = group.GetLocationIdent(m_nLocNo);
  m_strLabel.clear();
  m_bUseForAll = 1;
  m_labels.clear();
  m_pIdents.clear();
  for (int i = 1; i <= m_nCount; ++i) {
    const CLocation* loc = group.GetAt(i);
    m_pIdents.push_back(loc->m_nIdent);
    const std::string label = loc->m_strLabel.empty() ? kDefault : loc->m_strLabel;
    // Labels are compared exactly, as the suite compares file names.
    if (!m_labels.empty() && label != m_labels.back()) m_bUseForAll = 0;
    m_labels.push_back(label);
  }
}

bool CQVLabelSpecDlg::OnInitDialog() {
  if (m_nCount < 1) {
    plat::MessageBox("Layout not set in SetData() - number of items is 0");
    return false;
  }
  const double scale = GetGlobalVars().ScreenScale / 100.0;
  m_pList->setColumnWidth(0, static_cast<int>(40 * scale));
  m_pList->setColumnWidth(1, static_cast<int>(500 * scale));
  m_pList->clear();
  for (int i = 0; i < m_nCount; ++i) {
    auto* item = new QTreeWidgetItem(m_pList);
    item->setText(0, QString::number(m_pIdents[i]));
    item->setText(1, plat::ToQString(m_labels[i]));
  }
  SelectCurrent();
  plat::Dialog::OnInitDialog();
  SetDlgItemText(idCount, std::to_string(m_nCount));
  static_cast<QGroupBox*>(GetDlgItem(idGroup))->setTitle(plat::ToQString(m_strTypeName));
  SetDlgItemText(idLocNoText, m_strTypeName + " no. :");
  std::string lower = m_strTypeName;
  if (!lower.empty()) lower[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(lower[0])));
  SetDlgItemText(idCountText, "Number of " + lower + " locations in the layout :");
  return true;
}

void CQVLabelSpecDlg::DoDataExchange(plat::DataExchange* dx) {
  m_bFilling = true;
  plat::DDX_Text(dx, m_pLocNo, m_nLocNo);
  plat::DDX_Text(dx, m_pIdent, m_nIdent);
  plat::DDX_Text(dx, m_pLabel, m_strLabel);
  plat::DDV_MaxChars(dx, m_strLabel, 260);
  plat::DDX_Check(dx, m_pUseForAll, m_bUseForAll);
  m_bFilling = false;
}

void CQVLabelSpecDlg::RefreshList() {
  for (int i = 0; i < m_nCount && i < m_pList->topLevelItemCount(); ++i)
    m_pList->topLevelItem(i)->setText(1, plat::ToQString(m_labels[i]));
}

void CQVLabelSpecDlg::SelectCurrent() {
  if (m_nCurrent < 0 || m_nCurrent >= m_nCount) return;
  SelectRow(m_pList);
  m_strLabel = m_labels[m_nCurrent] == kDefault ? std::string() : m_labels[m_nCurrent];
  m_nIdent = m_pIdents[m_nCurrent];
  m_nLocNo = m_nCurrent + 1;
  EnableSteps();
}

void CQVLabelSpecDlg::OnLabelChanged(const std::string& text) {
  if (m_bFilling || m_nCount < 1) return;
  m_strLabel = text.substr(0, 258);
  const std::string v = Current();
  if (m_bUseForAll) std::fill(m_labels.begin(), m_labels.end(), v);
  else m_labels[m_nCurrent] = v;
  RefreshList();
}

void CQVLabelSpecDlg::OnUseForAll() {
  if (!UpdateData(true)) return;
  if (m_bUseForAll) {
    std::fill(m_labels.begin(), m_labels.end(), Current());
    RefreshList();
    UpdateData(false);
  }
  EnableSteps();
}

void CQVLabelSpecDlg::OnSetFollowing() {
  if (!UpdateData(true)) return;
  for (int i = m_nCurrent; i < m_nCount; ++i) m_labels[i] = Current();
  RefreshList();
  UpdateData(false);
}

void CQVLabelSpecDlg::OnClearAll() {
  m_strLabel.clear();
  m_bUseForAll = 1;
  std::fill(m_labels.begin(), m_labels.end(), std::string(kDefault));
  RefreshList();
  UpdateData(false);
  m_btnFollowing->setEnabled(false);
}

void CQVLabelSpecDlg::GetData(CLayout& group) const {
  if (m_nCount != group.GetCount()) plat::MessageBox("Number of labels mismatch with layout list.");
  if (m_nCount != static_cast<int32_t>(m_labels.size()))
    plat::MessageBox("Number of labels mismatch with name list.");
  // Only the positions both hold: a shorter group takes back what it still has.
  const int n = std::min<int>({m_nCount, group.GetCount(), static_cast<int>(m_labels.size())});
  for (int i = 0; i < n; ++i)
    group.GetAt(i + 1)->m_strLabel = m_labels[i] == kDefault ? std::string() : m_labels[i];
}
