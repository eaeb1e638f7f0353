/*
 * Gathers file paths in a list and hands them back through the caller's string vector when the
 * dialog is closed rather than cancelled. DoModal fills the list from that vector, then either
 * runs the window with its embedded file panel or, under another file-choice service, lets
 * RunScripted ask for one path after another. Both ways add through AddFiles and finish through
 * OnClose, except that the panel's Cancel ends the dialog without touching the vector. m_pStrings
 * must be set before DoModal, and the destructor saves the size that the run left in the current
 * width and height.
 */
#include "foundation/ui/mfiledialog.h"

#include "foundation/ui/filepanel.h"
#include "foundation/ui/horzlistbox.h"
#include "platform/filechoice.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "platform/ui/dialogs/dialogsize.h"
#include "platform/ui/dialogs/qtservices.h"
#include "platform/ui/drawing/text.h"

#include <QDialog>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace qvdlg {

CMFileDialog::CMFileDialog(const std::string& filter, const std::string& startFolder,
                           QWidget* parent)
    : plat::Dialog(parent, "Select Files"), m_strFilter(filter), m_strStartFolder(startFolder) {
  QDialog* w = GetWindow();
  w->setSizeGripEnabled(true);
  auto* panel = new CFilePanel;
  panel->setFileMode(QFileDialog::ExistingFiles);
  panel->setLabelText(QFileDialog::Accept, "&Add");
  // Its accept adds the chosen files and keeps it open; its Cancel cancels the dialog.
  panel->onAccept = [this] {
    std::vector<std::string> paths;
    for (const QString& f : m_pPanel->selectedFiles()) paths.push_back(plat::PathFromQString(f));
    AddFiles(paths);
  };
  panel->onCancel = [this] { EndDialog(plat::IdCancel); };
  // The callbacks read m_pPanel when they run, so setting it after them is enough.
  m_pPanel = panel;

  m_pList = new CHorzListBox;
  m_pList->setSelectionMode(QAbstractItemView::SingleSelection);
  m_pClose = new QPushButton("&Close");
  m_pDelete = new QPushButton("&Delete");
  auto* label = new QLabel("Selected files:");
  auto* lower = new QHBoxLayout;
  auto* left = new QVBoxLayout;
  left->addWidget(label);
  left->addWidget(m_pList, 1);
  auto* right = new QVBoxLayout;
  // The space matches the label's height, which brings the buttons level with the top of the list.
  right->addSpacing(label->sizeHint().height());
  right->addWidget(m_pClose);
  right->addWidget(m_pDelete);
  right->addStretch(1);
  lower->addLayout(left, 1);
  lower->addLayout(right);
  auto* layout = static_cast<QVBoxLayout*>(w->layout());
  layout->addWidget(panel, 3);
  layout->addLayout(lower, 1);
  AddControl(4011, label);
  AddControl(4012, m_pList);
  AddControl(4013, m_pClose);
  AddControl(4014, m_pDelete);
  QObject::connect(m_pClose, &QPushButton::clicked, w, [this] { OnClose(); });
  QObject::connect(m_pDelete, &QPushButton::clicked, w, [this] { OnDelete(); });
  QObject::connect(m_pList, &QListWidget::itemDoubleClicked, w, [this] { OnDelete(); });
}

CMFileDialog::~CMFileDialog() {
  plat::SaveDialogSize("MFileDlg", {m_nCurrentWidth, m_nCurrentHeight}, 0);
}

int CMFileDialog::ScreenPixels() const {
  QScreen* s = QGuiApplication::primaryScreen();
  return s ? s->geometry().width() : 0;
}

void CMFileDialog::LoadSize() {
  // A width of 0 stands for no window: a scripted run then neither passes a resolution to the load
  // nor records one.
  const int present = m_bShowing ? ScreenPixels() : 0;
  plat::DialogSize s = plat::LoadDialogSize("MFileDlg", 720, 0, present);
  m_nStoredWidth = s.width;
  m_nStoredHeight = s.height;
  // Recorded only after the load, whose scaling needs the resolution of the earlier run.
  if (present > 0) plat::WriteProfileInt("DIALOGSIZE", "MFileDlgPixels", present);
}

void CMFileDialog::AddFiles(const std::vector<std::string>& paths) {
  for (const std::string& p : paths) {
    bool listed = false;
    // The comparison is exact, so paths differing only in case are two entries. The list grows
    // inside the loop, so a path repeated within the same call is also caught.
    for (int i = 0; i < m_pList->count() && !listed; ++i) listed = m_pList->GetPath(i) == p;
    if (!listed) m_pList->AddPath(p);
  }
}

void CMFileDialog::OnDelete() {
  const int row = m_pList->currentRow();
  // A list can have a current row that is not selected; such a row is left alone.
  if (row < 0 || !m_pList->item(row)->isSelected()) return;
  const int left = m_pList->DeleteString(row);
  // Selects the line that moved up, or the new last one: deleting row 2 of 3 leaves 2 lines and
  // selects row 1, deleting row 0 selects row 0 again. Repeated deletes thus need no new click.
  if (left > 0) m_pList->setCurrentRow(std::min(row, left - 1));
}

void CMFileDialog::OnClose() {
  m_bClosed = true;
  if (m_pStrings) {
    m_pStrings->clear();
    for (int i = 0; i < m_pList->count(); ++i) m_pStrings->push_back(m_pList->GetPath(i));
    m_nCount = static_cast<int32_t>(m_pStrings->size());
  } else {
    m_nCount = m_pList->count();
  }
  // Ends with the same code as a cancel, so m_bClosed is what tells the two apart.
  EndDialog(plat::IdCancel);
}

int CMFileDialog::DoModal() {
  m_bClosed = false;
  // Comes before the branch below because both ways of running start from the current folder.
  if (!m_strStartFolder.empty()) plat::SetCurrentFolder(m_strStartFolder);
  m_pList->ResetContent();
  if (m_pStrings)
    for (const std::string& s : *m_pStrings) m_pList->AddPath(s);
  if (!dynamic_cast<plat::QtFileChoiceService*>(&plat::GetFileChoiceService()))
    return RunScripted();

  const std::vector<std::string> filters = plat::QtNameFilters(m_strFilter);
  QStringList names;
  for (const std::string& f : filters) names << plat::ToQString(f);
  if (!names.isEmpty()) {
    m_pPanel->setNameFilters(names);
    // Brings a filter index outside the list into range: with 3 filters, 0 selects the first and 7
    // the third. The clamp needs at least one name, which the test above ensures.
    const int index = std::clamp(m_nFilterIndex, 1, static_cast<int32_t>(names.size()));
    m_pPanel->selectNameFilter(names[index - 1]);
  }
  m_pPanel->setDirectory(plat::PathToQString(plat::CurrentFolder()));
  m_pDelete->setDefault(true);
  QDialog* w = GetWindow();
  // Must be set before LoadSize, which otherwise takes the screen width as 0.
  m_bShowing = true;
  LoadSize();
  const QSize hint = w->sizeHint();
  m_nMinWidth = hint.width() + 10;
  m_nMinHeight = hint.height() + 5;
  plat::DialogSize stored =
      plat::AtLeast({m_nStoredWidth, m_nStoredHeight}, {m_nMinWidth, m_nMinHeight});
  m_nStoredWidth = stored.width;
  m_nStoredHeight = stored.height;
  w->resize(m_nStoredWidth, m_nStoredHeight);
  plat::Dialog::DoModal();
  m_bShowing = false;
  // Read after the modal run, whichever way it ended, so a cancelled dialog also keeps its new
  // size.
  m_nCurrentWidth = std::max(w->width(), m_nMinWidth);
  m_nCurrentHeight = std::max(w->height(), m_nMinHeight);
  const int chosen = names.indexOf(m_pPanel->selectedNameFilter());
  // Turns the position back into the 1-based index; when the selected filter is not among the
  // names, the caller's index stays as it was.
  if (chosen >= 0) m_nFilterIndex = chosen + 1;
  return plat::IdCancel;
}

// Each path the service gives is one "&Add", in the folder of the path before; its first
// cancel is "&Close".
int CMFileDialog::RunScripted() {
  LoadSize();
  m_nMinWidth = 200;
  m_nMinHeight = 100;
  plat::DialogSize stored =
      plat::AtLeast({m_nStoredWidth, m_nStoredHeight}, {m_nMinWidth, m_nMinHeight});
  // No window can be resized here, so the stored size is also the current one that the destructor
  // writes.
  m_nStoredWidth = m_nCurrentWidth = stored.width;
  m_nStoredHeight = m_nCurrentHeight = stored.height;
  std::string folder = plat::CurrentFolder();
  for (;;) {
    plat::FileChoiceRequest req;
    req.kind = plat::FileChoiceRequest::Kind::Open;
    req.title = "Select Files";
    req.initialFolder = folder;
    req.filter = m_strFilter;
    req.mustExist = true;
    std::optional<std::string> chosen = plat::ChooseFile(req);
    if (!chosen) break;
    AddFiles({*chosen});
    // The next request starts where this file was: after /data/a/x.txt the folder is /data/a. A
    // path without a separator keeps the folder.
    const size_t cut = plat::LastSeparator(*chosen);
    if (cut != std::string::npos) folder = chosen->substr(0, cut);
  }
  OnClose();
  return plat::IdCancel;
}

}  // namespace qvdlg
