/*
 * Edits the windows of every house of a layout on working copies, which go back to the layout only
 * in GetData. SetData must fill the copies before the dialog opens. m_pShownList points at the
 * list of the shown house, m_nHouse counts from 0, and m_nShown counts from 1 with 0 for no
 * window. Values pass from the boxes through the members into the shown window, both while typing
 * and in the checked exchange that precedes a change of house or window. Lowering the window count
 * only hides windows; TrimShownHouse removes them later.
 */
#include "designer/ui/objects/qvwindowspecdlg.h"

#include "datadocs/keyio.h"
#include "datadocs/layout/layout.h"
#include "datadocs/layout/qvobjectlist.h"
#include "datadocs/layout/qvwindow.h"
#include "designer/ui/objects/qvwindowcopydlg.h"
#include "foundation/globalvars.h"
#include "platform/messagebox.h"
#include "platform/ui/drawing/text.h"

#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

CQVWindowSpecDlg::CQVWindowSpecDlg(CQVLayView* view, QWidget* parent)
    : plat::Dialog(parent, "Window Specification"), m_pView(view) {
  SetHelpId(502);
  auto* top = static_cast<QVBoxLayout*>(GetWindow()->layout());
  auto* houses = new QGridLayout;
  auto label = [&](QGridLayout* g, int row, int col, const char* text, int id) {
    auto* value = new QLabel;
    g->addWidget(new QLabel(text), row, col);
    g->addWidget(value, row, col + 1);
    AddControl(id, value);
    return value;
  };
  m_pHouseCount = label(houses, 0, 0, "Number of house locations in the layout :", idHouseCount);
  m_pHouseNo = label(houses, 1, 0, "House no. :", idHouseNo);
  m_pHouseIdent = label(houses, 2, 0, "Identifier :", idHouseIdent);
  m_btnHousePrev = AddCommandButton(idHousePrev, "<< Prev", [this] { OnHousePrev(); });
  m_btnHouseNext = AddCommandButton(idHouseNext, "Next >>", [this] { OnHouseNext(); });
  houses->addWidget(m_btnHousePrev, 1, 2);
  houses->addWidget(m_btnHouseNext, 1, 3);
  top->addLayout(houses);

  auto* windows = new QGridLayout;
  windows->addWidget(new QLabel("Number of windows :"), 0, 0);
  // The number is set with the arrows only, as the box beside the spin is read-only.
  m_Spin = new QSpinBox;
  m_Spin->setRange(0, 511);
  // QSpinBox does not offer its line edit publicly, so it is looked up as a child widget.
  if (auto* edit = m_Spin->findChild<QLineEdit*>()) edit->setReadOnly(true);
  windows->addWidget(m_Spin, 0, 1);
  AddControl(idWindows, m_Spin);
  // valueChanged also fires when code sets the number, unlike textEdited, so OnWindowCountChanged
  // has to ignore calls made during loading.
  QObject::connect(m_Spin, &QSpinBox::valueChanged, GetWindow(), [this] { OnWindowCountChanged(); });
  m_pShown = label(windows, 1, 0, "Window no. :", idShown);
  m_btnWindowPrev = AddCommandButton(idWindowPrev, "<< Prev", [this] { OnWindowPrev(); });
  m_btnWindowNext = AddCommandButton(idWindowNext, "Next >>", [this] { OnWindowNext(); });
  windows->addWidget(m_btnWindowPrev, 1, 2);
  windows->addWidget(m_btnWindowNext, 1, 3);
  // Ties each box's control id and caption to the member that will point at it, so one loop can
  // create and connect all seven.
  struct Field { int id; const char* text; QLineEdit** edit; };
  const Field fields[] = {
      {idEast, "East (m) :", &m_pEast},
      {idNorth, "North (m) :", &m_pNorth},
      {idDirection, "Direction (from North) :\n(clockwise positive)", &m_pDirection},
      {idTilt, "Tilt (degs from vertical) :\n(top backwards positive)", &m_pTilt},
      {idWidth, "Width (m) :", &m_pWidth},
      {idWindowHeight, "Height (m) :", &m_pWindowHeight},
      {idCentreHeight, "Height of the centre of the window above ground level (m) :", &m_pCentreHeight},
  };
  int row = 2;
  for (const Field& f : fields) {
    auto* edit = new QLineEdit;
    windows->addWidget(new QLabel(f.text), row++, 0);
    windows->addWidget(edit, row - 1, 1);
    AddControl(f.id, edit);
    *f.edit = edit;
    // The handler outlives the loop and the local table, so it captures a copy of the id, not the
    // reference f.
    const int id = f.id;
    QObject::connect(edit, &QLineEdit::textEdited, GetWindow(), [this, id] { OnFieldChanged(id); });
  }
  top->addLayout(windows);

  m_pUseForAll = new QCheckBox("Use for all windows");
  AddControl(idUseForAll, m_pUseForAll);
  QObject::connect(m_pUseForAll, &QCheckBox::clicked, GetWindow(), [this] { OnUseForAll(); });
  auto* commands = new QHBoxLayout;
  commands->addWidget(m_pUseForAll);
  m_btnFollowing = AddCommandButton(idFollowing, "Use for following windows", [this] { OnUseForFollowing(); });
  m_btnDelete = AddCommandButton(idDelete, "Delete Window", [this] { OnDeleteWindow(); });
  commands->addWidget(m_btnFollowing);
  commands->addWidget(m_btnDelete);
  commands->addWidget(AddCommandButton(idDeleteAll, "Delete all windows", [this] { OnDeleteAll(); }));
  top->addLayout(commands);
  m_btnCopy = AddCommandButton(idCopy, "Copy these windows to other houses", [this] { OnCopy(); });
  top->addWidget(m_btnCopy);

  m_List = new QTreeWidget;
  m_List->setRootIsDecorated(false);
  m_List->setColumnCount(8);
  // "Depth" is the window's own height (m_fDepth, the "Height (m)" box) and "Height" is the height
  // of its centre above ground (m_fHeight).
  m_List->setHeaderLabels({"No", "East", "North", "Direction", "Tilt", "Width", "Depth", "Height"});
  AddControl(idList, m_List);
  QObject::connect(m_List, &QTreeWidget::itemClicked, GetWindow(), [this] { OnListClicked(); });
  top->addWidget(m_List);
  AddOkCancel();
}

CQVWindowSpecDlg::~CQVWindowSpecDlg() = default;

void CQVWindowSpecDlg::SetData(const CLayout& houses, int32_t n) {
  // n counts from 1; 0 or less selects the first house. With 5 houses, n = 7 gives m_nHouse 4 and
  // m_nHouseNo 5.
  m_nHouse = std::max(0, n - 1);
  m_nHouseIdent = houses.GetLocationIdent(n);
  m_nCount = houses.GetCount();
  m_pIdents.clear();
  m_Lists.clear();
  for (int i = 1; i <= m_nCount; ++i) {
    const CLocation* house = houses.GetAt(i);
    m_pIdents.push_back(house->m_nIdent);
    auto list = std::make_unique<CQVObjectList>();
    list->AppendCopies(&house->m_objectList, CQVWindow::kTag, false);
    m_Lists.push_back(std::move(list));
  }
  // A position past the last house shows the last one.
  if (m_nCount > 0) m_nHouse = std::min(m_nHouse, m_nCount - 1);
  m_nHouseNo = m_nHouse + 1;
  // A plain pointer into m_Lists, which owns the list. It is set after the vector is filled and
  // must be set again whenever m_Lists is rebuilt.
  m_pShownList = m_nCount > 0 ? m_Lists[static_cast<size_t>(m_nHouse)].get() : nullptr;
  m_nWindows = m_pShownList ? m_pShownList->GetCount() : 0;
  // 0 means not chosen yet; the next load exchange turns it into 1 if the house has windows.
  m_nShown = 0;
}

bool CQVWindowSpecDlg::OnInitDialog() {
  if (m_nCount < 1) {
    plat::MessageBox("Layout not set in SetData() - number of houses is 0");
    return false;
  }
  const double scale = GetGlobalVars().ScreenScale / 100.0;
  const int widths[] = {30, 45, 45, 55, 50, 50, 50, 50};
  // Widths scale with the screen setting and round to the nearest pixel: 30 at 125 gives 37.5 and
  // so 38.
  for (int c = 0; c < 8; ++c) m_List->setColumnWidth(c, static_cast<int>(std::floor(widths[c] * scale + 0.5)));
  FillList();
  MarkShown();
  plat::Dialog::OnInitDialog();
  SetDlgItemText(idHouseCount, std::to_string(m_nCount));
  EnableControls();
  // Set last, so that filling the spin box during start-up is not taken for a change by the user.
  m_bInitialised = true;
  return true;
}

CQVWindow* CQVWindowSpecDlg::Window(int32_t shown) const {
  if (!m_pShownList) return nullptr;
  // Window numbers start at 1, list positions at 0. The result is null without a list or for an
  // object of another type, and callers test for it.
  return dynamic_cast<CQVWindow*>(m_pShownList->GetAt(shown - 1));
}

// Row i - 1 holds window i, which MarkShown and OnListClicked rely on. Only m_nWindows rows are
// made, so windows beyond a lowered count stay out of sight. Clearing the tree also drops the
// selection.
void CQVWindowSpecDlg::FillList() {
  m_List->clear();
  for (int32_t i = 1; i <= m_nWindows; ++i) {
    const CQVWindow* w = Window(i);
    if (!w) break;
    auto* item = new QTreeWidgetItem(m_List);
    const std::string texts[] = {std::to_string(i),
                                 std::to_string(w->m_nEasting),
                                 std::to_string(w->m_nNorthing),
                                 qvdd::Fmt("%.1f", w->m_fDirection),
                                 qvdd::Fmt("%.2f", w->m_fTilt),
                                 qvdd::Fmt("%.2f", w->m_fWidth),
                                 qvdd::Fmt("%.2f", w->m_fDepth),
                                 qvdd::Fmt("%.2f", w->m_fHeight)};
    for (int c = 0; c < 8; ++c) item->setText(c, plat::ToQString(texts[c]));
  }
}

void CQVWindowSpecDlg::MarkShown() {
  m_List->clearSelection();
  m_List->setCurrentItem(nullptr);
  if (m_nShown > 0)
    if (QTreeWidgetItem* item = m_List->topLevelItem(m_nShown - 1)) {
      m_List->setCurrentItem(item);
      item->setSelected(true);
    }
  // The house number and identifier are only updated in the members; the labels change at the next
  // UpdateData(false).
  if (m_nHouse >= 0 && m_nHouse < static_cast<int32_t>(m_pIdents.size()))
    m_nHouseIdent = m_pIdents[static_cast<size_t>(m_nHouse)];
  m_nHouseNo = m_nHouse + 1;
  EnableControls();
}

void CQVWindowSpecDlg::EnableControls() {
  m_btnFollowing->setEnabled(!m_bUseForAll);
  m_btnHousePrev->setEnabled(m_nHouse > 0);
  m_btnHouseNext->setEnabled(m_nHouse < m_nCount - 1);
  for (QLineEdit* e : {m_pEast, m_pNorth, m_pDirection, m_pTilt, m_pWidth, m_pWindowHeight, m_pCentreHeight})
    e->setEnabled(m_nWindows > 0);
  m_btnWindowPrev->setEnabled(m_nShown > 1);
  m_btnWindowNext->setEnabled(m_nShown < m_nWindows);
  m_btnDelete->setEnabled(m_nWindows > 0);
  m_btnCopy->setEnabled(m_nCount > 0 && m_nWindows > 0);
}

// Copies every edited value, position included, but not the identifier, which belongs to the place
// in the list. The names cross over here: m_fWindowHeight goes to m_fDepth and m_fCentreHeight to
// m_fHeight.
void CQVWindowSpecDlg::StoreFields(CQVWindow& w) const {
  w.m_nEasting = m_nEast;
  w.m_nNorthing = m_nNorth;
  w.m_fDirection = m_fDirection;
  w.m_fTilt = m_fTilt;
  w.m_fWidth = m_fWidth;
  w.m_fDepth = m_fWindowHeight;
  w.m_fHeight = m_fCentreHeight;
}

void CQVWindowSpecDlg::DoDataExchange(plat::DataExchange* dx) {
  // Keeps OnFieldChanged and OnWindowCountChanged quiet while the exchange itself touches the
  // controls.
  m_bLoading = true;
  if (!dx->m_bSaveAndValidate) {
    const CQVWindow* w = nullptr;
    if (m_nWindows > 0) {
      // The clamp needs an upper limit of at least 1, hence the separate branch for no windows. It
      // also moves m_nShown to the last window when the shown one has gone.
      m_nShown = std::clamp(m_nShown, 1, m_nWindows);
      w = Window(m_nShown);
    } else {
      m_nShown = 0;
    }
    if (w) {
      m_nWindowIdent = w->m_nIdent;
      m_nEast = w->m_nEasting;
      m_nNorth = w->m_nNorthing;
      m_fDirection = w->m_fDirection;
      m_fTilt = w->m_fTilt;
      m_fWidth = w->m_fWidth;
      m_fWindowHeight = w->m_fDepth;
      m_fCentreHeight = w->m_fHeight;
    } else {
      m_nWindowIdent = m_nEast = m_nNorth = 0;
      m_fDirection = m_fTilt = m_fWidth = m_fWindowHeight = m_fCentreHeight = 0;
    }
    // These four are written to the screen only. When saving, the window count is not read here;
    // m_nWindows is kept current by OnWindowCountChanged.
    plat::DDX_Text(dx, m_pHouseNo, m_nHouseNo);
    plat::DDX_Text(dx, m_pHouseIdent, m_nHouseIdent);
    plat::DDX_Text(dx, m_pShown, m_nShown);
    plat::DDX_Text(dx, m_Spin, m_nWindows);
  }
  plat::DDX_Check(dx, m_pUseForAll, m_bUseForAll);
  plat::DDX_Text(dx, m_pEast, m_nEast);
  plat::DDX_Text(dx, m_pNorth, m_nNorth);
  plat::DDX_Text(dx, m_pDirection, m_fDirection);
  plat::DDV_MinMaxFloat(dx, m_fDirection, 0.0f, 360.0f);
  plat::DDX_Text(dx, m_pTilt, m_fTilt);
  plat::DDV_MinMaxFloat(dx, m_fTilt, -90.0f, 90.0f);
  plat::DDX_Text(dx, m_pWidth, m_fWidth);
  plat::DDV_MinMaxFloat(dx, m_fWidth, 0.0f, 1000.0f);
  plat::DDX_Text(dx, m_pWindowHeight, m_fWindowHeight);
  plat::DDV_MinMaxFloat(dx, m_fWindowHeight, 0.0f, 1000.0f);
  plat::DDX_Text(dx, m_pCentreHeight, m_fCentreHeight);
  m_bLoading = false;
  // After a load there is nothing to store, and after a failed check the shown window must not
  // receive the values.
  if (!dx->m_bSaveAndValidate || dx->Failed()) return;
  if (m_nWindows <= 0) {
    m_nShown = m_nWindowIdent = m_nEast = m_nNorth = 0;
    m_fDirection = m_fTilt = m_fWidth = m_fWindowHeight = m_fCentreHeight = 0;
    return;
  }
  m_nShown = std::clamp(m_nShown, 1, m_nWindows);
  // Half the window's height, reduced by the tilt, must be less than the height of its centre. A 2
  // m window centred at 1 m is refused when upright (1 >= 1) but accepted at 60 degrees (0.5 < 1).
  if (std::cos(m_fTilt * 0.0174532925199433) * m_fWindowHeight * 0.5 >= m_fCentreHeight) {
    plat::MessageBox("The bottom of the window is below ground level.\n"
                     "Change the height, height of the window centre or tilt.");
    dx->PrepareCtrl(m_pWindowHeight);
    dx->Fail();
    return;
  }
  // Reached only when all checks have passed, so this is where the checked values enter the
  // working copy.
  if (CQVWindow* w = Window(m_nShown)) StoreFields(*w);
}

void CQVWindowSpecDlg::OnFieldChanged(int id) {
  if (m_bLoading || !m_pShownList) return;
  QLineEdit* edit = qobject_cast<QLineEdit*>(GetDlgItem(id));
  if (!edit) return;
  const std::string text = plat::FromQString(edit->text());
  // Empty or unreadable text leaves the member at its last value, so a half-typed number does not
  // turn into 0. East and North take whole numbers: "12.5" gives 12.
  if (!text.empty()) {
    int v = 0;
    float f = 0;
    if (id == idEast || id == idNorth) {
      if (std::sscanf(text.c_str(), "%d", &v) == 1) (id == idEast ? m_nEast : m_nNorth) = v;
    } else if (std::sscanf(text.c_str(), "%f", &f) == 1) {
      switch (id) {
        case idDirection: m_fDirection = f; break;
        case idTilt: m_fTilt = f; break;
        case idWidth: m_fWidth = f; break;
        case idWindowHeight: m_fWindowHeight = f; break;
        default: m_fCentreHeight = f; break;
      }
    }
  }
  // Writes only the field being typed in. With "Use for all windows" ticked, a new width therefore
  // reaches every window without touching their positions; the limits are tested later, in
  // DoDataExchange.
  auto put = [&](CQVWindow& w) {
    switch (id) {
      case idEast: w.m_nEasting = m_nEast; break;
      case idNorth: w.m_nNorthing = m_nNorth; break;
      case idDirection: w.m_fDirection = m_fDirection; break;
      case idTilt: w.m_fTilt = m_fTilt; break;
      case idWidth: w.m_fWidth = m_fWidth; break;
      case idWindowHeight: w.m_fDepth = m_fWindowHeight; break;
      default: w.m_fHeight = m_fCentreHeight; break;
    }
  };
  if (m_bUseForAll) {
    for (int i = 1; i <= m_pShownList->GetCount(); ++i)
      if (CQVWindow* w = Window(i)) put(*w);
  } else if (CQVWindow* w = Window(m_nShown)) {
    put(*w);
  }
  FillList();
}

void CQVWindowSpecDlg::OnWindowCountChanged() {
  if (!m_bInitialised || m_bLoading || !m_pShownList) return;
  m_nWindows = m_Spin->value();
  // The list grows but never shrinks here. Going from 5 to 3 and back to 5 brings windows 4 and 5
  // back with their old values, as long as the house has not been trimmed in between.
  while (m_pShownList->GetCount() < m_nWindows) {
    auto w = std::make_unique<CQVWindow>();
    // A new window starts with the values of the shown one. Without one it is 1 m by 1 m, centred
    // at 2 m, which passes the ground check (0.5 < 2).
    if (m_nShown >= 1) {
      StoreFields(*w);
    } else {
      w->m_fWidth = 1.0f;
      w->m_fDepth = 1.0f;
      w->m_fHeight = 2.0f;
    }
    w->m_nIdent = m_pShownList->GetCount() + 1;
    m_pShownList->Add(std::move(w));
  }
  // Reloads only if no window was shown or the shown one is now beyond the count; otherwise the
  // boxes keep what is being typed.
  if (m_nShown == 0 || m_nShown > m_nWindows) UpdateData(false);
  FillList();
  MarkShown();
}

void CQVWindowSpecDlg::RenumberShown() {
  for (int i = 0; i < m_pShownList->GetCount(); ++i) m_pShownList->GetAt(i)->m_nIdent = i + 1;
}

// Makes the list match m_nWindows by dropping windows from the end, then numbers the rest from 1.
// It works on the shown house only, so it must run before another house is shown and before the
// lists are copied out.
void CQVWindowSpecDlg::TrimShownHouse() {
  if (!m_pShownList) return;
  if (m_nWindows <= 0) m_pShownList->RemoveAll();
  while (m_pShownList->GetCount() > std::max(0, m_nWindows)) m_pShownList->RemoveAt(m_pShownList->GetCount() - 1);
  RenumberShown();
}

void CQVWindowSpecDlg::StepHouse(int32_t by) {
  const int32_t next = m_nHouse + by;
  if (next < 0 || next >= m_nCount) return;
  // Invalid values keep the user on the present house. The store and the trim both use
  // m_pShownList, so they come before the switch.
  if (!UpdateData(true)) return;
  TrimShownHouse();
  m_nHouse = next;
  m_pShownList = m_Lists[static_cast<size_t>(m_nHouse)].get();
  m_nWindows = m_pShownList->GetCount();
  m_nShown = 0;
  FillList();
  // MarkShown sets the new house number and identifier, so it goes before the UpdateData(false)
  // that displays them.
  MarkShown();
  UpdateData(false);
}

void CQVWindowSpecDlg::StepWindow(int32_t by) {
  // Saving writes to the window m_nShown points at, so it has to happen before the number moves.
  // At either end the step is dropped and the same window reloaded.
  if (!UpdateData(true)) return;
  if ((by < 0 && m_nShown > 1) || (by > 0 && m_nShown < m_nWindows)) m_nShown += by;
  UpdateData(false);
  MarkShown();
}

void CQVWindowSpecDlg::OnListClicked() {
  if (!UpdateData(true)) return;
  const QList<QTreeWidgetItem*> selected = m_List->selectedItems();
  // The save above does not rebuild the list, so the clicked row is still selected. If the save
  // fails, the previous window stays the shown one.
  if (!selected.isEmpty()) m_nShown = m_List->indexOfTopLevelItem(selected.front()) + 1;
  MarkShown();
  UpdateData(false);
}

void CQVWindowSpecDlg::OnDeleteWindow() {
  if (m_nShown < 1 || m_nShown > m_nWindows || !m_pShownList) return;
  // The boxes are not saved first, so a window with invalid values can be deleted too. The next
  // window moves up into its place; after deleting window 3 of 3, the load exchange shows window
  // 2.
  m_pShownList->RemoveAt(m_nShown - 1);
  --m_nWindows;
  RenumberShown();
  UpdateData(false);
  FillList();
  MarkShown();
}

void CQVWindowSpecDlg::OnDeleteAll() {
  if (plat::MessageBox("Please confirm that you wish to delete all the windows of this house.", {},
                       plat::Buttons::YesNo, plat::Icon::Exclamation) != plat::IdYes)
    return;
  if (m_nShown < 1 || !m_pShownList) return;
  m_pShownList->RemoveAll();
  m_nWindows = 0;
  // With m_nWindows at 0 the load exchange sets m_nShown and all the fields to 0.
  UpdateData(false);
  FillList();
  MarkShown();
}

void CQVWindowSpecDlg::OnUseForAll() {
  // The exchange overwrites m_bUseForAll before it checks the numbers, so the old tick is kept for
  // putting back.
  const int32_t before = m_bUseForAll;
  if (!UpdateData(true)) {
    // The tick waits for valid values.
    m_bUseForAll = before;
    m_pUseForAll->setChecked(before != 0);
    return;
  }
  // Removing the tick changes no window; it only makes "Use for following windows" available
  // again.
  if (!m_bUseForAll) {
    EnableControls();
    return;
  }
  if (m_pShownList)
    for (int i = 1; i <= m_pShownList->GetCount(); ++i)
      if (CQVWindow* w = Window(i)) StoreFields(*w);
  FillList();
  MarkShown();
}

void CQVWindowSpecDlg::OnUseForFollowing() {
  if (!UpdateData(true) || !m_pShownList) return;
  // Starts at the shown window, which merely gets its own values again. With window 3 of 5 shown,
  // 4 and 5 take over its values, position included.
  for (int i = std::max(1, m_nShown); i <= m_pShownList->GetCount(); ++i)
    if (CQVWindow* w = Window(i)) StoreFields(*w);
  FillList();
  MarkShown();
}

void CQVWindowSpecDlg::OnCopy() {
  if (m_nCount == 1) {
    plat::MessageBox("Number of houses is 1 so copying is not available.");
    return;
  }
  if (m_nHouseNo < 1 || m_nHouseNo > m_nCount) {
    plat::MessageBox("Selected house has not been set.");
    return;
  }
  // The shown window is checked first, so that only valid windows reach other houses.
  if (!UpdateData(true)) return;
  // Without the trim, windows hidden by a lowered count would be copied to the other houses too.
  TrimShownHouse();
  CQVWindowCopyDlg copy(m_nCount, GetWindow());
  copy.SetData(*this);
  if (!(m_runCopyDialog ? m_runCopyDialog(copy) : copy.DoModal() == plat::IdOk)) return;
  copy.CopyWindows();
  copy.GetData(*this);
  // The copy changes the contents of the lists, not the list objects, so m_pShownList still holds;
  // only the count has to be read again.
  m_nWindows = m_pShownList ? m_pShownList->GetCount() : 0;
  FillList();
  MarkShown();
  UpdateData(false);
}

void CQVWindowSpecDlg::GetData(CLayout& houses) {
  // The other houses were trimmed when the user left them, so only the shown one can still hold
  // surplus windows.
  TrimShownHouse();
  // Only the houses both hold, should the list have changed meanwhile.
  const int n = std::min<int>(houses.GetCount(), static_cast<int>(m_Lists.size()));
  for (int i = 0; i < n; ++i) {
    CQVObjectList& objects = houses.GetAt(i + 1)->m_objectList;
    // Only the windows are exchanged; the house's other objects stay and the windows are added
    // after them. The loop below then numbers all objects of the house by position, not just the
    // windows.
    objects.RemoveByTag(CQVWindow::kTag);
    objects.AppendCopies(m_Lists[static_cast<size_t>(i)].get(), CQVWindow::kTag, true);
    for (int k = 0; k < objects.GetCount(); ++k) objects.GetAt(k)->m_nIdent = k + 1;
  }
}
