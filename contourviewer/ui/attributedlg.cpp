/*
 * Lets the user tie attributes of a shapefile record to the four values of the contours in a list,
 * and turns the tied attributes into numbers on OK. Edits go to m_Index, a working copy indexed by
 * row and then by contour position; OnOK is the only method here that writes to the contours. A
 * change of contour runs ReadRecord, FillList and Refresh in that order, because the list needs
 * the record's texts and the buttons need the selection that FillList clears. The caller sets
 * m_pList, m_pShape and m_pCurrent before the dialog opens, since OnInitDialog reads them.
 */
#include "contourviewer/ui/attributedlg.h"

#include "foundation/globalvars.h"
#include "mapdata/formats/arcshape.h"
#include "platform/messagebox.h"
#include "terrain/contours/mapconlist.h"
#include "terrain/contours/mapcontour.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include <cstdio>
#include <cstdlib>

namespace {

// The position in these three tables is the row, 0 to 3: row 2 has 5432, 5433 and 5434.
constexpr int kAttachIds[] = {5426, 5429, 5432, 5435};
constexpr int kDetachIds[] = {5427, 5430, 5433, 5436};
constexpr int kAllIds[] = {5428, 5431, 5434, 5437};

// Returns a reference so that OnOK can assign through it.
double& ValueOfRow(CMapContour& c, int row) {
  switch (row) {
    case 0: return c.m_dValue;
    case 1: return c.m_dValue2;
    case 2: return c.m_dValue3;
    default: return c.m_dValue4;
  }
}

}  // namespace

CAttributeDlg::CAttributeDlg(QWidget* parent) : plat::Dialog(parent, "Attribute Selection") {
  auto* grid = new QGridLayout;
  auto* contourText = new QLabel;
  grid->addWidget(contourText, 0, 0, 1, 4);
  AddControl(5421, contourText);
  m_pAttributes = new QTreeWidget;
  m_pAttributes->setRootIsDecorated(false);
  m_pAttributes->setHeaderLabels({"Attribute", "Type", "Value"});
  // A scale factor of zero or less counts as 1.0; with 1.5 the columns become 180, 90 and 390
  // wide.
  const double scale = GetGlobalVars().SmallIconScaleFactor > 0 ? GetGlobalVars().SmallIconScaleFactor : 1.0;
  const int widths[] = {120, 60, 260};
  for (int c = 0; c < 3; ++c) m_pAttributes->setColumnWidth(c, static_cast<int>(widths[c] * scale));
  grid->addWidget(m_pAttributes, 1, 0, 1, 4);
  AddControl(5420, m_pAttributes);
  for (int r = 0; r < 4; ++r) {
    auto* text = new QLabel;
    AddControl(5422 + r, text);
    grid->addWidget(text, 2 + r, 0);
    char caption[64];
    std::snprintf(caption, sizeof caption, "Attach selected attribute to contour attribute %d",
                  r + 1);
    // The lambda takes r by value, because the loop variable is gone by the time the button is
    // pressed.
    m_pAttach[size_t(r)] = AddCommandButton(kAttachIds[r], caption, [this, r] { OnAttach(r); });
    grid->addWidget(m_pAttach[size_t(r)], 2 + r, 1);
    std::snprintf(caption, sizeof caption, "Detach attribute %d", r + 1);
    grid->addWidget(AddCommandButton(kDetachIds[r], caption, [this, r] { OnDetach(r); }), 2 + r, 2);
    auto* box = new QCheckBox("Use for all contours");
    m_pAllBoxes[size_t(r)] = box;
    AddControl(kAllIds[r], box);
    grid->addWidget(box, 2 + r, 3);
    // Qt emits clicked for the user's clicks but not for setChecked, so the setChecked calls in
    // this class do not come back into OnUseForAll.
    QObject::connect(box, &QCheckBox::clicked, GetWindow(), [this, r] { OnUseForAll(r); });
  }
  auto* nav = new QHBoxLayout;
  m_pFirst = AddCommandButton(5441, "|<", [this] { OnNavigate(0); });
  m_pPrev = AddCommandButton(5438, "<<", [this] { OnNavigate(1); });
  m_pNext = AddCommandButton(5439, ">>", [this] { OnNavigate(2); });
  m_pLast = AddCommandButton(5440, "> |", [this] { OnNavigate(3); });
  for (QPushButton* b : {m_pFirst, m_pPrev, m_pNext, m_pLast}) nav->addWidget(b);
  grid->addLayout(nav, 6, 0, 1, 4);
  static_cast<QBoxLayout*>(GetWindow()->layout())->addLayout(grid);
  AddOkCancel();
  QObject::connect(m_pAttributes, &QTreeWidget::itemClicked, GetWindow(),
                   [this](QTreeWidgetItem* item, int) {
                     // FillList adds the items in the order of m_Names, so an item's position is
                     // its attribute index.
                     OnSelectAttribute(item ? m_pAttributes->indexOfTopLevelItem(item) : -1);
                   });
}

// The cases take out 6 and 10 to 13 first, so "Integer" is left for 1 to 5 and 7 to 9; 0 and 14,
// for example, give "NULL".
const char* CAttributeDlg::TypeName(int32_t kind) {
  switch (kind) {
    case -1: return "Invalid";
    case 6: return "Character";
    case 10: return "Logical";
    case 11:
    case 12: return "Real";
    case 13: return "String";
    default: return kind >= 1 && kind <= 13 ? "Integer" : "NULL";
  }
}

// Loads the working copy from the contours. If m_pCurrent is not in the list the dialog starts at
// the first contour. A null or empty list gives m_nContours 0, which the other methods test before
// they look up the current contour.
bool CAttributeDlg::OnInitDialog() {
  plat::Dialog::OnInitDialog();
  m_nContours = m_pList ? m_pList->GetCount() : 0;
  for (auto& index : m_Index) index.assign(size_t(m_nContours), -1);
  m_nCurrent = 0;
  for (int32_t k = 0; k < m_nContours; ++k) {
    const CMapContour* c = m_pList->GetContour(size_t(k));
    if (c == m_pCurrent) m_nCurrent = k;
    for (size_t r = 0; r < 4; ++r) m_Index[r][size_t(k)] = c->m_nReference[r];
  }
  if (m_pShape) m_pShape->GetAttributeNames(m_Names);
  ReadRecord();
  FillList();
  for (size_t r = 0; r < 4; ++r) m_pAllBoxes[r]->setChecked(m_bUseForAll[r] != 0);
  Refresh();
  return true;
}

// Fetches the texts of a single record by giving the same number as first and last. After an early
// return m_Texts is empty, and FillList then shows "NULL" as the value of any attribute.
void CAttributeDlg::ReadRecord() {
  m_Texts.clear();
  if (!m_pShape || m_nContours < 1 || m_Names.empty()) return;
  const int32_t record = m_pList->GetContour(size_t(m_nCurrent))->m_nShapeNumber;
  m_pShape->GetAttributeTexts(0, int32_t(m_Names.size()) - 1, record, record, m_Texts);
}

// Needs the texts of ReadRecord. It also drops the selection, so after the next Refresh the attach
// buttons stay disabled until a list row is clicked.
void CAttributeDlg::FillList() {
  m_pAttributes->clear();
  m_nSelected = -1;
  const int32_t record =
      m_nContours > 0 ? m_pList->GetContour(size_t(m_nCurrent))->m_nShapeNumber : -1;
  for (size_t a = 0; a < m_Names.size(); ++a) {
    const int32_t kind = m_pShape ? m_pShape->GetAttributeKind(record, int32_t(a)) : 0;
    const std::string value = a < m_Texts.size() ? m_Texts[a] : std::string("NULL");
    auto* item = new QTreeWidgetItem(
        {QString::fromLocal8Bit(m_Names[a].c_str()), TypeName(kind),
         QString::fromLocal8Bit(value.c_str())});
    m_pAttributes->addTopLevelItem(item);
  }
}

std::string CAttributeDlg::ContourText() const {
  bool any = false;
  for (size_t r = 0; r < 4; ++r)
    if (m_nContours > 0 && m_Index[r][size_t(m_nCurrent)] >= 0) any = true;
  char text[128];
  std::snprintf(text, sizeof text,
                any ? "Contour Number : %d  is using attributes"
                    : "Contour Number : %d  does not have any attributes set",
                m_nCurrent + 1);
  return text;
}

// An index that is negative or beyond m_Names reads as no attribute, so a reference that does not
// fit this shapefile is never used to look up a name.
std::string CAttributeDlg::RowText(int row) const {
  const int32_t a = m_nContours > 0 ? m_Index[size_t(row)][size_t(m_nCurrent)] : -1;
  if (a < 0 || size_t(a) >= m_Names.size()) return "Selected Attribute : <None>";
  const std::string value = size_t(a) < m_Texts.size() ? m_Texts[size_t(a)] : std::string();
  return "Selected Attribute (" + m_Names[size_t(a)] + ") : " + value;
}

void CAttributeDlg::Refresh() {
  SetDlgItemText(5421, ContourText());
  for (int r = 0; r < 4; ++r) SetDlgItemText(5422 + r, RowText(r));
  // With one contour or none both tests are false, and the four navigation buttons are disabled.
  const bool notFirst = m_nCurrent > 0, notLast = m_nCurrent < m_nContours - 1;
  m_pFirst->setEnabled(notFirst);
  m_pPrev->setEnabled(notFirst);
  m_pNext->setEnabled(notLast);
  m_pLast->setEnabled(notLast);
  for (size_t r = 0; r < 4; ++r) {
    m_pAttach[r]->setEnabled(m_nSelected >= 0);
    const int32_t a = m_nContours > 0 ? m_Index[r][size_t(m_nCurrent)] : -1;
    m_pAllBoxes[r]->setEnabled(a >= -1);
  }
}

void CAttributeDlg::TakeBoxes() {
  for (size_t r = 0; r < 4; ++r) m_bUseForAll[r] = m_pAllBoxes[r]->isChecked() ? 1 : 0;
}

void CAttributeDlg::OnSelectAttribute(int row) {
  m_nSelected = row >= 0 && size_t(row) < m_Names.size() ? row : -1;
  Refresh();
}

// Steps stop at the ends instead of wrapping: with 5 contours, "next" at position 4 stays at 4.
// Attachments made so far are kept, as they live in m_Index and not in the controls.
void CAttributeDlg::OnNavigate(int step) {
  TakeBoxes();
  if (m_nContours < 1) return;
  int32_t next = m_nCurrent;
  switch (step) {
    case 0: next = 0; break;
    case 1: next = m_nCurrent > 0 ? m_nCurrent - 1 : m_nCurrent; break;
    case 2: next = m_nCurrent < m_nContours - 1 ? m_nCurrent + 1 : m_nCurrent; break;
    default: next = m_nContours - 1; break;
  }
  m_nCurrent = next;
  ReadRecord();
  FillList();
  for (size_t r = 0; r < 4; ++r) m_pAllBoxes[r]->setChecked(m_bUseForAll[r] != 0);
  Refresh();
}

// With the row's use-for-all flag on, the selected index goes to the whole row, otherwise to the
// current contour alone.
void CAttributeDlg::OnAttach(int row) {
  if (m_nSelected < 0 || m_nContours < 1) return;
  std::vector<int32_t>& index = m_Index[size_t(row)];
  if (m_bUseForAll[size_t(row)])
    std::fill(index.begin(), index.end(), m_nSelected);
  else
    index[size_t(m_nCurrent)] = m_nSelected;
  Refresh();
}

// Clears the whole row whatever the use-for-all flag says; -1 stands for no attribute.
void CAttributeDlg::OnDetach(int row) {
  std::fill(m_Index[size_t(row)].begin(), m_Index[size_t(row)].end(), -1);
  Refresh();
}

// Flips the stored flag and sets the box from it. Switching on spreads the current contour's index
// at once: with indices 2, -1, 5 and the third contour current, the row becomes 5, 5, 5. Switching
// off leaves the indices as they are.
void CAttributeDlg::OnUseForAll(int row) {
  int32_t& on = m_bUseForAll[size_t(row)];
  on = on ? 0 : 1;
  m_pAllBoxes[size_t(row)]->setChecked(on != 0);
  if (on && m_nContours > 0) {
    std::vector<int32_t>& index = m_Index[size_t(row)];
    std::fill(index.begin(), index.end(), index[size_t(m_nCurrent)]);
  }
  Refresh();
}

void CAttributeDlg::OnOK() {
  for (int32_t k = 0; k < m_nContours; ++k) {
    CMapContour& c = *m_pList->GetContour(size_t(k));
    for (size_t r = 0; r < 4; ++r) c.m_nReference[r] = m_Index[r][size_t(k)];
    std::vector<std::string> texts;
    for (size_t r = 0; r < 4; ++r) {
      const int32_t a = c.m_nReference[r];
      // A value with no attribute keeps what the contour had before, as does one whose text cannot
      // be fetched.
      if (a < 0 || !m_pShape) continue;
      if (m_pShape->GetAttributeTexts(a, a, c.m_nShapeNumber, c.m_nShapeNumber, texts) < 1)
        continue;
      // atof reads a leading number and ignores the rest: "12.5 m" gives 12.5 and "abc" gives 0.
      ValueOfRow(c, int(r)) = std::atof(texts[0].c_str());
    }
  }
  // Hands back the contour shown last and its position, or null and -1 when there are no contours.
  m_pCurrent = m_nContours > 0 ? m_pList->GetContour(size_t(m_nCurrent)) : nullptr;
  m_nCurrentPos = m_pCurrent ? m_nCurrent : -1;
  EndDialog(plat::IdOk);
}
