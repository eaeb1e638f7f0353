/*
 * Lets the user pick a source, all its windows or one, and a range of target houses, then carries
 * out the copy on private duplicates of the window dialog's lists. The caller runs SetData, the
 * dialog, CopyWindows and GetData in that order; until GetData nothing reaches the window dialog.
 * House and window numbers count from 1 while the lists count from 0, hence the "- 1" at each
 * access. The arrow buttons and the typed numbers both keep 1 <= first <= last <= m_nCount.
 */
#include "designer/ui/objects/qvwindowcopydlg.h"

#include "datadocs/layout/qvobjectlist.h"
#include "datadocs/layout/qvwindow.h"
#include "designer/ui/objects/qvwindowspecdlg.h"
#include "platform/ui/drawing/text.h"

#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>

namespace {

// The whole number at the start of a box, as "%d" reads it.
bool ReadInt(QLineEdit* box, int32_t& value) {
  // The value is written only on success, so callers keep their old number while a box is empty or
  // holds just "-". Text after the digits is ignored: "12a" gives 12.
  const std::string text = plat::FromQString(box->text());
  int v = 0;
  if (text.empty() || std::sscanf(text.c_str(), "%d", &v) != 1) return false;
  value = v;
  return true;
}

}  // namespace

CQVWindowCopyDlg::CQVWindowCopyDlg(int32_t houses, QWidget* parent)
    : plat::Dialog(parent, "Copy Windows to Other Houses"), m_nCount(houses) {
  SetHelpId(673);
  auto* top = static_cast<QVBoxLayout*>(GetWindow()->layout());
  auto* g = new QGridLayout;
  m_pCount = new QLabel;
  g->addWidget(new QLabel("Number of house locations in the layout :"), 0, 0);
  g->addWidget(m_pCount, 0, 1);
  AddControl(idCount, m_pCount);
  // Builds one house line: caption, number, identifier and the two arrows. The created widgets go
  // back through the pointer arguments, because EnableControls and DoDataExchange need them later.
  auto row = [&](int r, const char* text, QWidget* house, int houseId, QLabel** ident, int identId,
                 QPushButton** prev, int prevId, QPushButton** next, int nextId,
                 std::function<void()> onPrev, std::function<void()> onNext) {
    g->addWidget(new QLabel(text), r, 0);
    g->addWidget(house, r, 1);
    AddControl(houseId, house);
    *ident = new QLabel;
    g->addWidget(new QLabel("Identifier :"), r, 2);
    g->addWidget(*ident, r, 3);
    AddControl(identId, *ident);
    *prev = AddCommandButton(prevId, "<< Prev", std::move(onPrev));
    *next = AddCommandButton(nextId, "Next >>", std::move(onNext));
    g->addWidget(*prev, r, 4);
    g->addWidget(*next, r, 5);
  };
  m_pSourceHouse = new QLabel;
  // The source house is fixed by the window dialog, so its arrows get empty handlers and
  // EnableControls hides them.
  row(1, "Copy from house no. :", m_pSourceHouse, idSourceHouse, &m_pSourceIdent, idSourceIdent,
      &m_btnSourcePrev, idSourcePrev, &m_btnSourceNext, idSourceNext, [] {}, [] {});
  // The 0 is a placeholder; OnInitDialog puts in the number of windows once SetData has supplied
  // it.
  m_pAll = new QRadioButton("all windows (from 1 to 0) or");
  m_pOne = new QRadioButton("window no. :");
  m_pWindowNo = new QLineEdit;
  AddControl(idAll, m_pAll);
  AddControl(idOne, m_pOne);
  AddControl(idWindowNo, m_pWindowNo);
  g->addWidget(m_pAll, 2, 1);
  g->addWidget(m_pOne, 3, 1);
  g->addWidget(m_pWindowNo, 3, 2);
  for (QRadioButton* b : {m_pAll, m_pOne})
    QObject::connect(b, &QRadioButton::clicked, GetWindow(), [this] { OnMode(); });
  QObject::connect(m_pWindowNo, &QLineEdit::textEdited, GetWindow(), [this] { OnWindowNoChanged(); });
  m_pFirstHouse = new QLineEdit;
  row(4, "To houses from house no. :", m_pFirstHouse, idFirstHouse, &m_pFirstIdent, idFirstIdent,
      &m_btnFirstPrev, idFirstPrev, &m_btnFirstNext, idFirstNext, [this] { OnFirstPrev(); },
      [this] { OnFirstNext(); });
  m_pLastHouse = new QLineEdit;
  row(5, "to house no. :", m_pLastHouse, idLastHouse, &m_pLastIdent, idLastIdent, &m_btnLastPrev,
      idLastPrev, &m_btnLastNext, idLastNext, [this] { OnLastPrev(); }, [this] { OnLastNext(); });
  // textEdited fires for typing only, so the setText calls in the handlers do not call them again.
  QObject::connect(m_pFirstHouse, &QLineEdit::textEdited, GetWindow(), [this] { OnFirstChanged(); });
  QObject::connect(m_pLastHouse, &QLineEdit::textEdited, GetWindow(), [this] { OnLastChanged(); });
  top->addLayout(g);
  m_pAppend = new QCheckBox("Append to existing windows in destination houses (otherwise delete)");
  AddControl(idAppend, m_pAppend);
  top->addWidget(m_pAppend);
  AddOkCancel();
}

CQVWindowCopyDlg::~CQVWindowCopyDlg() = default;

int32_t CQVWindowCopyDlg::IdentOf(int32_t house) const {
  // House 1 is entry 0. A number outside the list gives 0 instead of reading past its end.
  return house >= 1 && house <= static_cast<int32_t>(m_pIdents.size()) ? m_pIdents[static_cast<size_t>(house - 1)] : 0;
}

void CQVWindowCopyDlg::SetData(const CQVWindowSpecDlg& windows) {
  m_nSourceHouse = windows.m_nHouseNo;
  m_nCount = windows.m_nCount;
  m_nSourceWindows = windows.m_nWindows;
  m_pIdents = windows.m_pIdents;
  m_Lists.clear();
  for (const auto& list : windows.m_Lists) {
    auto copy = std::make_unique<CQVObjectList>();
    copy->AppendCopies(list.get(), CQVWindow::kTag, false);
    m_Lists.push_back(std::move(copy));
  }
  // The range starts as the whole layout. It may include the source house, since CopyWindows skips
  // that one.
  m_nFirstHouse = 1;
  m_nLastHouse = m_nCount;
  m_nSourceIdent = IdentOf(m_nSourceHouse);
  m_nFirstIdent = IdentOf(m_nFirstHouse);
  m_nLastIdent = IdentOf(m_nLastHouse);
}

bool CQVWindowCopyDlg::OnInitDialog() {
  SetDlgItemText(idCount, std::to_string(m_nCount));
  char text[64];
  std::snprintf(text, sizeof text, "all windows (from 1 to %ld) or", static_cast<long>(m_nSourceWindows));
  m_pAll->setText(text);
  plat::Dialog::OnInitDialog();
  EnableControls();
  return true;
}

void CQVWindowCopyDlg::EnableControls() {
  for (QPushButton* b : {m_btnSourcePrev, m_btnSourceNext}) {
    b->setEnabled(false);
    b->setVisible(false);
  }
  m_btnFirstPrev->setEnabled(m_nFirstHouse > 1);
  // First "Next" and last "Prev" share one condition, so the two ends can meet but not cross. With
  // first = last = 3 of 5 houses, only first "Prev" and last "Next" are enabled.
  m_btnFirstNext->setEnabled(m_nFirstHouse < m_nLastHouse);
  m_btnLastPrev->setEnabled(m_nFirstHouse < m_nLastHouse);
  m_btnLastNext->setEnabled(m_nLastHouse < m_nCount);
  m_pWindowNo->setEnabled(m_nMode == 1);
}

void CQVWindowCopyDlg::DoDataExchange(plat::DataExchange* dx) {
  plat::DDX_Text(dx, m_pSourceHouse, m_nSourceHouse);
  plat::DDX_Text(dx, m_pSourceIdent, m_nSourceIdent);
  plat::DDX_Radio(dx, {m_pAll, m_pOne}, m_nMode);
  plat::DDX_Text(dx, m_pWindowNo, m_nWindowNo);
  plat::DDX_Text(dx, m_pFirstHouse, m_nFirstHouse);
  // Each house number is checked against the layout here, but not their order; TakeHouse and
  // StepHouse look after first <= last.
  plat::DDV_MinMaxInt(dx, m_nFirstHouse, 1, m_nCount);
  plat::DDX_Text(dx, m_pFirstIdent, m_nFirstIdent);
  plat::DDX_Text(dx, m_pLastHouse, m_nLastHouse);
  plat::DDV_MinMaxInt(dx, m_nLastHouse, 1, m_nCount);
  plat::DDX_Text(dx, m_pLastIdent, m_nLastIdent);
  plat::DDX_Check(dx, m_pAppend, m_bAppend);
}

void CQVWindowCopyDlg::StepHouse(bool first, int32_t by) {
  // The same conditions as in EnableControls, repeated because the step is also refused here when
  // the range leaves no room for it.
  const bool allowed = first ? (by < 0 ? m_nFirstHouse > 1 : m_nFirstHouse < m_nLastHouse)
                             : (by < 0 ? m_nFirstHouse < m_nLastHouse : m_nLastHouse < m_nCount);
  if (!allowed || !UpdateData(true)) return;
  int32_t& house = first ? m_nFirstHouse : m_nLastHouse;
  house += by;
  (first ? m_nFirstIdent : m_nLastIdent) = IdentOf(house);
  UpdateData(false);
  EnableControls();
}

void CQVWindowCopyDlg::OnMode() {
  // The exchange brings the clicked radio button into m_nMode, which EnableControls then reads to
  // open or close the window number box.
  if (UpdateData(true)) UpdateData(false);
  EnableControls();
}

void CQVWindowCopyDlg::OnWindowNoChanged() {
  int32_t v = 0;
  if (!ReadInt(m_pWindowNo, v)) return;
  // The upper limit is applied first and the lower one last, so the result is at least 1 even with
  // no source windows. With 3 windows, 7 becomes 3 and 0 becomes 1.
  m_nWindowNo = std::max(1, std::min(v, m_nSourceWindows));
  m_pWindowNo->setText(QString::number(m_nWindowNo));
}

void CQVWindowCopyDlg::TakeHouse(bool first) {
  QLineEdit* box = first ? m_pFirstHouse : m_pLastHouse;
  int32_t v = 0;
  if (!ReadInt(box, v)) return;
  int32_t& house = first ? m_nFirstHouse : m_nLastHouse;
  int32_t& ident = first ? m_nFirstIdent : m_nLastIdent;
  QLabel* identBox = first ? m_pFirstIdent : m_pLastIdent;
  const bool inOrder = first ? v <= m_nLastHouse : v >= m_nFirstHouse;
  if (v >= 1 && v <= m_nCount && inOrder) {
    house = v;
  } else {
    // With first = 2, last = 5 and 8 houses, 7 typed as the first house becomes 5, and 9 typed as
    // the last becomes 8. The box is rewritten only when the number had to change.
    if (!inOrder) v = first ? m_nLastHouse : m_nFirstHouse;
    house = std::max(1, std::min(v, m_nCount));
    box->setText(QString::number(house));
  }
  ident = IdentOf(house);
  identBox->setText(QString::number(ident));
  EnableControls();
}

void CQVWindowCopyDlg::OnFirstChanged() { TakeHouse(true); }
void CQVWindowCopyDlg::OnLastChanged() { TakeHouse(false); }

void CQVWindowCopyDlg::CopyWindows() {
  if (m_nSourceHouse < 1 || m_nSourceHouse > static_cast<int32_t>(m_Lists.size())) return;
  const CQVObjectList& source = *m_Lists[static_cast<size_t>(m_nSourceHouse - 1)];
  // Leaving before the loop matters when replacing: an empty source would otherwise clear every
  // house of the range.
  if (source.IsEmpty()) return;
  const int32_t last = std::min<int32_t>(m_nLastHouse, static_cast<int32_t>(m_Lists.size()));
  for (int32_t h = std::max(1, m_nFirstHouse); h <= last; ++h) {
    // The source must not be its own target: replacing would empty it before it is read, and
    // appending would double its windows.
    if (h == m_nSourceHouse) continue;
    CQVObjectList& target = *m_Lists[static_cast<size_t>(h - 1)];
    if (!m_bAppend) target.RemoveAll();
    if (m_nMode == 1) {
      if (const CQVObject* w = source.GetAt(m_nWindowNo - 1)) target.Add(w->Clone());
    } else {
      target.AppendCopies(&source, CQVWindow::kTag, true);
    }
    // Identifiers follow the position in the list, so 2 existing windows and 3 appended ones end
    // up as 1 to 5.
    for (int i = 0; i < target.GetCount(); ++i) target.GetAt(i)->m_nIdent = i + 1;
  }
}

void CQVWindowCopyDlg::GetData(CQVWindowSpecDlg& windows) const {
  // A list that is empty here leaves the window dialog's list for that house as it was.
  const size_t n = std::min(m_Lists.size(), windows.m_Lists.size());
  for (size_t i = 0; i < n; ++i)
    if (!m_Lists[i]->IsEmpty()) windows.m_Lists[i]->AppendCopies(m_Lists[i].get(), CQVWindow::kTag, false);
}
