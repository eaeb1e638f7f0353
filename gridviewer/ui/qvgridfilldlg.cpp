/*
 * Lets the user gather grid files and fill the gaps in one or all of them from the others. The
 * file list and the fill itself live in m_Fill; the list box is a picture of m_Fill.m_Files that
 * RefillList redraws after browsing. OnFill records its result in m_bDone, which OnOK reads to
 * decide whether leaving needs a question.
 */
#include "gridviewer/ui/qvgridfilldlg.h"

#include "gridviewer/ui/gridfilebrowse.h"

#include "foundation/ui/horzlistbox.h"
#include "platform/messagebox.h"

#include <QBoxLayout>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QString>

CQVGridFillDlg::CQVGridFillDlg(QWidget* parent)
    : plat::Dialog(parent, "Fill Missing Data in a Grid File from other Grid Files") {
  auto* layout = static_cast<QBoxLayout*>(GetWindow()->layout());
  layout->addWidget(new QLabel("List of grid files to be cross-checked :"));
  m_pList = new CHorzListBox;
  AddControl(IDC_FILES, m_pList);
  auto* row = new QHBoxLayout;
  row->addWidget(m_pList, 1);
  row->addWidget(AddCommandButton(IDC_BROWSE, "Browse", [this] { OnBrowse(); }), 0, Qt::AlignTop);
  layout->addLayout(row);
  layout->addWidget(new QLabel(
      "The fill values are taken from the files in order,\nso the highest in the list takes "
      "precedent when files overlap."));
  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel("Fill missing values in the FIRST file only using the other files."),
                  0, 0);
  grid->addWidget(
      AddCommandButton(IDC_FILL_FIRST, "Fill First", [this] { OnFill(CQVGridFill::modeFirst); }), 0,
      1);
  grid->addWidget(new QLabel("Fill missing values in ALL the files using the other files."), 1, 0);
  grid->addWidget(
      AddCommandButton(IDC_FILL_ALL, "Fill All", [this] { OnFill(CQVGridFill::modeAll); }), 1, 1);
  layout->addLayout(grid);
  auto* box = new QDialogButtonBox;
  QPushButton* exit = box->addButton("Exit", QDialogButtonBox::AcceptRole);
  // This button is made by hand to carry the text Exit, so its click has to be connected to OnOK
  // here.
  QObject::connect(exit, &QPushButton::clicked, GetWindow(), [this] { OnOK(); });
  AddControl(plat::IdOk, exit);
  layout->addWidget(box);
  // The control ids as object names, so a script can find the controls.
  for (int id : {int(IDC_FILES), int(IDC_BROWSE), int(IDC_FILL_FIRST), int(IDC_FILL_ALL), 1})
    GetDlgItem(id)->setObjectName(QString::number(id));
}

void CQVGridFillDlg::OnBrowse() {
  BrowseGridFiles(GetWindow(), m_Fill.m_Files, m_Fill.m_nFilterIndex, m_Fill.m_bRoughness);
  RefillList();
}

void CQVGridFillDlg::RefillList() {
  // The box is emptied and rebuilt in the order of m_Files, so the order shown is the order of
  // precedence.
  m_pList->ResetContent();
  for (const std::string& path : m_Fill.m_Files) m_pList->AddPath(path);
}

void CQVGridFillDlg::OnFill(int32_t mode) {
  if (m_Fill.m_Files.size() < 2) {
    plat::MessageBox("At least 2 files have to be selected.");
    return;
  }
  const char* question = mode == CQVGridFill::modeFirst
                             ? "The fill operation will overwrite the FIRST file on the list.\n\n"
                               "Continue?"
                             : "The fill operation will overwrite ALL the files on the list.\n\n"
                               "Continue?";
  if (plat::MessageBox(question, {}, plat::Buttons::YesNo) != plat::IdYes) return;
  m_Fill.m_nMode = mode;
  // The flag holds the result of the latest run only: a completed fill followed by one that fails
  // makes Exit ask again. Answering No to the question above leaves the earlier result standing.
  m_bDone = m_Fill.CrossCheckFiles();
}

void CQVGridFillDlg::OnOK() {
  // The left side is tested first, so the question appears only when no fill is marked as done.
  if (!m_bDone && plat::MessageBox("The fill operation has not been completed.\n\nExit now?", {},
                                   plat::Buttons::YesNo) != plat::IdYes)
    return;
  EndDialog(plat::IdOk);
}
