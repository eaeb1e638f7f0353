/*
 * Runs a file panel and a filtered list side by side, with the process's working folder as the
 * link between them. A folder change in the panel moves the working folder, and FillFileList then
 * reads that folder through m_Listing and rebuilds the list. A click on the list goes back into
 * the panel as a selected file. Interactive and scripted choices both pass through OnFileNameOK
 * before m_strPathName is set. DoModal has to prepare filters, folder, list and size in that order
 * before the window runs.
 */
#include "foundation/ui/indexdialog.h"

#include "foundation/globalvars.h"
#include "foundation/ui/filepanel.h"
#include "platform/filechoice.h"
#include "platform/files.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "platform/ui/dialogs/dialogsize.h"
#include "platform/ui/dialogs/qtservices.h"
#include "platform/ui/drawing/text.h"

#include <QDialog>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace qvdlg {

CIndexDialog::CIndexDialog(const std::string& tag, const std::string& filter,
                           const std::string& title, const std::string& caption,
                           const std::string& startFolder, int32_t kindFlags, QWidget* parent)
    : plat::Dialog(parent, title.empty() ? "Open" : title),
      m_nFlags(kindFlags),
      m_nTagLength(static_cast<int32_t>(tag.size())),
      m_strTag(tag),
      m_strFilter(filter),
      m_strCaption(caption),
      m_strStartFolder(startFolder),
      m_strTitle(title.empty() ? "Open" : title),
      m_Listing(tag, kindFlags) {
  QDialog* w = GetWindow();
  w->setSizeGripEnabled(true);
  auto* panel = new CFilePanel;
  panel->setAcceptMode(QFileDialog::AcceptOpen);
  panel->setFileMode(QFileDialog::ExistingFile);
  panel->onAccept = [this] {
    const QStringList files = m_pPanel->selectedFiles();
    if (files.isEmpty()) return;
    const std::string path = plat::PathFromQString(files.front());
    // True means the file was refused and the user has been told, so the panel stays open for
    // another choice.
    if (OnFileNameOK(path)) return;
    m_strPathName = path;
    EndDialog(plat::IdOk);
  };
  panel->onCancel = [this] { EndDialog(plat::IdCancel); };
  m_pPanel = panel;
  // Every folder change of the panel (navigation, typed paths, history) sets its model's
  // root.
  auto* model = panel->findChild<QFileSystemModel*>();
  auto entered = [this](const QString& folder) {
    const std::string path = plat::PathFromQString(folder);
    plat::SetCurrentFolder(path);
    // The folder DoModal sets is reported late, because the connection is queued, when the list is
    // already filled. Comparing with m_strListedFolder avoids reading the same folder twice.
    if (m_bShowing && path != m_strListedFolder) FillFileList();
  };
  // Queued: the list follows once the panel has finished its own change (which keeps
  // the file-name field's text).
  if (model)
    QObject::connect(model, &QFileSystemModel::rootPathChanged, w, entered, Qt::QueuedConnection);
  else
    QObject::connect(panel, &QFileDialog::directoryEntered, w, entered, Qt::QueuedConnection);
  // A new file type needs a refill even though the folder is the same, so this does not go through
  // the folder comparison.
  QObject::connect(panel, &QFileDialog::filterSelected, w, [this] { FillFileList(); });

  auto* label = new QLabel("Keyword");
  m_pKeyword = new QLineEdit;
  m_pKeyword->setMaxLength(static_cast<int>(CIndexFileList::kKeywordLimit));
  QPushButton* search =
      AddCommandButton(idSearch, "Search for Keyword", [this] { OnSearchKeyword(); });
  m_pList = new QTreeWidget;
  m_pList->setRootIsDecorated(false);
  m_pList->setSelectionMode(QAbstractItemView::SingleSelection);
  m_pList->setColumnCount(2);
  m_pList->header()->setSectionsClickable(false);
  m_pList->header()->setSortIndicatorShown(false);
  QObject::connect(m_pList, &QTreeWidget::itemClicked, w, [this] { OnListClick(); });
  QObject::connect(m_pList, &QTreeWidget::itemDoubleClicked, w, [this] { OnListDoubleClick(); });

  auto* keywordRow = new QHBoxLayout;
  keywordRow->addWidget(label);
  keywordRow->addWidget(m_pKeyword, 1);
  keywordRow->addWidget(search);
  // The cast is unchecked: the base dialog must have given the window a QVBoxLayout.
  auto* layout = static_cast<QVBoxLayout*>(w->layout());
  layout->addWidget(panel, 3);
  layout->addLayout(keywordRow);
  layout->addWidget(m_pList, 2);
  AddControl(idKeyword, m_pKeyword);
  AddControl(idList, m_pList);
}

CIndexDialog::~CIndexDialog() {
  // A dialog that never ran has no size of its own to keep.
  if (m_bRan) plat::SaveDialogSize("IndexDlg", {m_nCurrentWidth, m_nCurrentHeight}, 0);
}

int CIndexDialog::ScreenPixels() const {
  QScreen* s = QGuiApplication::primaryScreen();
  return s ? s->geometry().width() : 0;
}

int CIndexDialog::ScreenHeightPixels() const {
  QScreen* s = QGuiApplication::primaryScreen();
  return s ? s->geometry().height() : 0;
}

void CIndexDialog::LoadSize() {
  // Outside a shown window the screen counts as 0, so a scripted run neither limits the size nor
  // records a resolution. DoModal must therefore set m_bShowing before it calls this.
  const int present = m_bShowing ? ScreenPixels() : 0;
  plat::DialogSize s = plat::LoadDialogSize("IndexDlg", 720, 0, present);
  if (present > 0) {
    // A size as large as the screen (from a larger screen) opens at 80 % of it.
    if (plat::GetProfileInt("DIALOGSIZE", "IndexDlgPixels", 0) > 0) {
      const int high = ScreenHeightPixels();
      // Width and height are limited separately: on a screen 1920 wide, a width of 1920 or more
      // becomes 1536, while a height that fits is kept.
      if (s.width >= present) s.width = present * 8 / 10;
      if (high > 0 && s.height >= high) s.height = high * 8 / 10;
    }
    // Written after the test above, which needs the value of an earlier run; the first run finds
    // none and applies no limit.
    plat::WriteProfileInt("DIALOGSIZE", "IndexDlgPixels", present);
  }
  m_nStoredWidth = s.width;
  m_nStoredHeight = s.height;
}

QLineEdit* CIndexDialog::GetFileNameField() const {
  // Looks the field up by the object name Qt gives it inside its own file panel, so callers must
  // be ready for null.
  return m_pPanel->findChild<QLineEdit*>("fileNameEdit");
}

// Turns the panel's selected filter back into the label from m_strFilter. The two lists are
// matched by position, and the first label serves when nothing matches.
std::string CIndexDialog::ChosenTypeText() const {
  const std::vector<std::string> labels = plat::FilterLabels(m_strFilter);
  const std::vector<std::string> qtNames = plat::QtNameFilters(m_strFilter);
  const std::string chosen = plat::FromQString(m_pPanel->selectedNameFilter());
  for (size_t i = 0; i < qtNames.size() && i < labels.size(); ++i)
    if (qtNames[i] == chosen) return labels[i];
  return labels.empty() ? std::string() : labels.front();
}

void CIndexDialog::FillFileList() {
  // The listing works from its own copies of these settings, so they must be handed over before
  // Fill. The extension and the keyword are read back afterwards, so the dialog holds what the
  // listing ended up with.
  m_Listing.m_bShowExtension = m_bShowExtension;
  m_Listing.m_strKeyword = m_strKeyword;
  m_Listing.m_bKeywordActive = m_bKeywordActive;
  m_strListedFolder = plat::CurrentFolder();
  m_Listing.Fill(m_strListedFolder, CIndexFileList::PatternsOf(ChosenTypeText()));
  m_strExtension = m_Listing.GetExtension();
  m_strKeyword = m_Listing.m_strKeyword;
  m_pList->clear();
  for (const CIndexFileList::Entry& e : m_Listing.GetEntries())
    new QTreeWidgetItem(m_pList, {plat::ToQString(e.name), plat::ToQString(e.title)});
  if (QLineEdit* field = GetFileNameField())
    if (!m_Listing.KeepsFileName(plat::FromQString(field->text()))) field->clear();
}

bool CIndexDialog::OnFileNameOK(const std::string& path) {
  {
    // The file is opened only to see whether it can be read; the object is gone before RefusalText
    // gets the path.
    plat::File file;
    if (!file.Open(path, plat::OpenMode::Read)) {
      plat::MessageBox("Could not open :" + path + "\n", {}, plat::Buttons::Ok,
                       plat::Icon::Information);
      return true;
    }
  }
  // A file of another kind is refused with what is wrong with it.
  const std::string refusal = m_Listing.RefusalText(path);
  if (refusal.empty()) return false;
  plat::MessageBox(refusal, {}, plat::Buttons::Ok, plat::Icon::Exclamation);
  return true;
}

void CIndexDialog::OnSearchKeyword() {
  m_strKeyword = plat::FromQString(m_pKeyword->text());
  // Searching with an empty box switches the keyword off again.
  m_bKeywordActive = !m_strKeyword.empty();
  FillFileList();
}

void CIndexDialog::OnListClick() {
  QTreeWidgetItem* item = m_pList->currentItem();
  QLineEdit* field = GetFileNameField();
  if (!item || !field) return;
  // Through the panel, so that its own view follows the name.
  m_pPanel->selectFile(plat::ToQString(m_Listing.FileNameOf(plat::FromQString(item->text(0)))));
}

void CIndexDialog::OnListDoubleClick() {
  OnListClick();
  // accept is virtual, so the call through QDialog still runs the file panel's own version.
  static_cast<QDialog*>(m_pPanel)->accept();  // accept is protected in QFileDialog
}

void CIndexDialog::OnInitDone() {
  const double factor = GetGlobalVars().SmallIconScaleFactor;
  m_pList->setHeaderLabels(
      {plat::ToQString(m_strCaption.empty() ? std::string("File Name") : m_strCaption), "Title"});
  // The widths are for a scale factor of 1; at 1.5 the columns become 300 and 1050 pixels.
  m_pList->setColumnWidth(0, static_cast<int>(std::lround(200 * factor)));
  m_pList->setColumnWidth(1, static_cast<int>(std::lround(700 * factor)));
  FillFileList();
}

int CIndexDialog::DoModal() {
  // Cleared first so that a cancelled run does not return the path of an earlier one.
  m_strPathName.clear();
  m_bRan = true;
  if (!m_strStartFolder.empty()) plat::SetCurrentFolder(m_strStartFolder);
  if (!dynamic_cast<plat::QtFileChoiceService*>(&plat::GetFileChoiceService()))
    return RunScripted();

  QStringList names;
  for (const std::string& f : plat::QtNameFilters(m_strFilter)) names << plat::ToQString(f);
  // Must come before OnInitDone, whose fill asks the panel for the selected filter.
  if (!names.isEmpty()) m_pPanel->setNameFilters(names);
  m_pPanel->setDirectory(plat::PathToQString(plat::CurrentFolder()));
  QDialog* w = GetWindow();
  m_bShowing = true;
  OnInitDone();
  LoadSize();
  // Taken once the filters and the list are in place. The hint plus a small margin becomes the
  // least size, for opening as well as for the size kept at the end.
  const QSize hint = w->sizeHint();
  m_nMinWidth = hint.width() + 10;
  m_nMinHeight = hint.height() + 5;
  const plat::DialogSize stored =
      plat::AtLeast({m_nStoredWidth, m_nStoredHeight}, {m_nMinWidth, m_nMinHeight});
  m_nStoredWidth = stored.width;
  m_nStoredHeight = stored.height;
  w->resize(m_nStoredWidth, m_nStoredHeight);
  m_bFirstSize = false;
  const int result = plat::Dialog::DoModal();
  m_bShowing = false;
  m_nCurrentWidth = std::max(w->width(), m_nMinWidth);
  m_nCurrentHeight = std::max(w->height(), m_nMinHeight);
  // Any result other than OK counts as Cancel.
  return result == plat::IdOk ? plat::IdOk : plat::IdCancel;
}

// Each path the service gives is confirmed as the OK button would; its cancel cancels.
int CIndexDialog::RunScripted() {
  LoadSize();
  m_nMinWidth = 200;
  m_nMinHeight = 100;
  const plat::DialogSize stored =
      plat::AtLeast({m_nStoredWidth, m_nStoredHeight}, {m_nMinWidth, m_nMinHeight});
  // There is no window to measure here, so the stored size also becomes the current one, which the
  // destructor saves.
  m_nStoredWidth = m_nCurrentWidth = stored.width;
  m_nStoredHeight = m_nCurrentHeight = stored.height;
  for (;;) {
    plat::FileChoiceRequest req;
    req.kind = plat::FileChoiceRequest::Kind::Open;
    req.title = m_strTitle;
    req.initialFolder = plat::CurrentFolder();
    req.filter = m_strFilter;
    req.mustExist = true;
    const std::optional<std::string> chosen = plat::ChooseFile(req);
    if (!chosen) return plat::IdCancel;
    // A refused path asks the service again; the loop ends only with an accepted path or a cancel.
    if (OnFileNameOK(*chosen)) continue;
    m_strPathName = *chosen;
    return plat::IdOk;
  }
}

}  // namespace qvdlg
