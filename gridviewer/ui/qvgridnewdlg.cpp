/*
 * Gathers what is needed to create a grid file from existing ones: output name, title, source
 * files, region, spacing and value rules. The data and the decisions belong to m_New, while this
 * class shows them and passes changes on. The usual path is to browse for source files, initialise
 * the region and file type from them, choose the output file, then press OK. After a change that
 * affects what is allowed, UpdateControls brings the enabled states back into line with the model.
 */
#include "gridviewer/ui/qvgridnewdlg.h"

#include "gridviewer/meshgridfile.h"
#include "gridviewer/ui/gridfilebrowse.h"

#include "foundation/ui/horzlistbox.h"
#include "platform/filechoice.h"
#include "platform/messagebox.h"
#include "platform/paths.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QDialog>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>

#include <cstdio>
#include <cstdlib>

namespace {

// Gives 1234.5 as "1234.50". OnOK reads the fields back, so a corner of 12.346 put there by
// Initialise becomes 12.35 in the model. Text beyond the buffer is cut off by snprintf.
std::string Fixed2(double v) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2lf", v);
  return text;
}

}  // namespace

CQVGridNewDlg::CQVGridNewDlg(QWidget* parent) : plat::Dialog(parent, "New Grid File") {
  auto* layout = static_cast<QBoxLayout*>(GetWindow()->layout());
  auto* form = new QFormLayout;
  auto* name = new QLineEdit;
  name->setReadOnly(true);
  // The ids come from the model class, so an id returned by its validation can be looked up here
  // directly.
  AddControl(CQVGridNew::idFileName, name);
  auto* nameRow = new QHBoxLayout;
  nameRow->addWidget(name, 1);
  nameRow->addWidget(
      AddCommandButton(CQVGridNew::idBrowseOutput, "Browse", [this] { OnBrowseOutput(); }));
  form->addRow("File name :", nameRow);
  auto* title = new QLineEdit;
  AddControl(CQVGridNew::idTitle, title);
  form->addRow("Title :", title);
  layout->addLayout(form);

  layout->addWidget(new QLabel("Based on grid files (must be of the same type) :"));
  m_pList = new CHorzListBox;
  AddControl(CQVGridNew::idFiles, m_pList);
  auto* filesRow = new QHBoxLayout;
  filesRow->addWidget(m_pList, 1);
  auto* filesButtons = new QVBoxLayout;
  filesButtons->addWidget(
      AddCommandButton(CQVGridNew::idBrowseFiles, "Browse", [this] { OnBrowseFiles(); }));
  filesButtons->addWidget(
      AddCommandButton(CQVGridNew::idInitialise, "Initialise", [this] { OnInitialise(); }));
  filesButtons->addStretch();
  filesRow->addLayout(filesButtons);
  layout->addLayout(filesRow);

  auto* region = new QFormLayout;
  const struct {
    int id;
    const char* label;
  } fields[] = {{CQVGridNew::idWest, "West :"},
                {CQVGridNew::idSouth, "South :"},
                {CQVGridNew::idEast, "East :"},
                {CQVGridNew::idNorth, "North :"},
                {CQVGridNew::idSpacing, "Grid spacing :"}};
  for (const auto& f : fields) {
    auto* edit = new QLineEdit;
    AddControl(f.id, edit);
    region->addRow(f.label, edit);
  }
  layout->addLayout(region);
  // OK follows the spacing as it is typed.
  QObject::connect(static_cast<QLineEdit*>(GetDlgItem(CQVGridNew::idSpacing)),
                   &QLineEdit::textEdited, GetWindow(), [this](const QString& text) {
                     // Text that does not start with a number gives 0, so clearing the field
                     // disables OK again, while "25" gives 25. Qt sends textEdited for the user's
                     // typing only, not for text set by the program.
                     m_New.m_dSpacing = std::strtod(text.toLatin1().constData(), nullptr);
                     UpdateControls();
                   });

  auto* values = new QFormLayout;
  m_pSetMissing = new QCheckBox("Set any missing data to the default value :");
  AddControl(CQVGridNew::idSetMissing, m_pSetMissing);
  auto* defaultValue = new QLineEdit;
  AddControl(CQVGridNew::idDefault, defaultValue);
  values->addRow(m_pSetMissing, defaultValue);
  m_pSetMinimum = new QCheckBox("Set all data to a minimum value of :");
  AddControl(CQVGridNew::idSetMinimum, m_pSetMinimum);
  auto* minimum = new QLineEdit;
  AddControl(CQVGridNew::idMinimum, minimum);
  values->addRow(m_pSetMinimum, minimum);
  layout->addLayout(values);
  for (QCheckBox* box : {m_pSetMissing, m_pSetMinimum})
    QObject::connect(box, &QCheckBox::toggled, GetWindow(), [this](bool) {
      // One handler serves both boxes, so it reads both states; the signal's argument tells only
      // the state of the box that changed.
      m_New.m_bSetMissing = m_pSetMissing->isChecked() ? 1 : 0;
      m_New.m_bSetMinimum = m_pSetMinimum->isChecked() ? 1 : 0;
      UpdateControls();
    });
  AddOkCancel();
  // The control ids as object names, so a script can find the controls.
  for (int id = CQVGridNew::idFileName; id <= CQVGridNew::idSetMinimum; ++id)
    if (QWidget* w = GetDlgItem(id)) w->setObjectName(QString::number(id));
  GetDlgItem(plat::IdOk)->setObjectName("1");
}

bool CQVGridNewDlg::OnInitDialog() {
  plat::Dialog::OnInitDialog();
  // m_New is public and may have been filled before the dialog opens, so the list and the enabled
  // states are drawn from it at the start.
  RefillList();
  UpdateControls();
  return true;
}

void CQVGridNewDlg::DoDataExchange(plat::DataExchange* dx) {
  CQVGridNew& n = m_New;
  plat::DDX_Text(dx, GetDlgItem(CQVGridNew::idFileName), n.m_strFileName);
  plat::DDV_MaxChars(dx, n.m_strFileName, 260);
  plat::DDX_Text(dx, GetDlgItem(CQVGridNew::idTitle), n.m_strTitle);
  plat::DDV_MaxChars(dx, n.m_strTitle, 260);
  // Corners stop where 32-bit centimetres do.
  for (auto [id, value] :
       {std::pair{CQVGridNew::idEast, &n.m_dEast}, std::pair{CQVGridNew::idNorth, &n.m_dNorth},
        std::pair{CQVGridNew::idSouth, &n.m_dSouth}, std::pair{CQVGridNew::idWest, &n.m_dWest}}) {
    // Each id is paired with the member it fills, and the range check must follow the transfer
    // because it tests that member.
    plat::DDX_Text(dx, GetDlgItem(id), *value);
    plat::DDV_MinMaxDouble(dx, *value, 0, CQVGridNew::kMaxCoordinate);
  }
  plat::DDX_Text(dx, GetDlgItem(CQVGridNew::idSpacing), n.m_dSpacing);
  // This range lets 0 through; a spacing of 0 is held back by the disabled OK button instead.
  plat::DDV_MinMaxDouble(dx, n.m_dSpacing, 0, 10000);
  plat::DDX_Text(dx, GetDlgItem(CQVGridNew::idDefault), n.m_dDefault);
  plat::DDX_Check(dx, m_pSetMissing, n.m_bSetMissing);
  plat::DDX_Text(dx, GetDlgItem(CQVGridNew::idMinimum), n.m_dMinimum);
  plat::DDX_Check(dx, m_pSetMinimum, n.m_bSetMinimum);
}

void CQVGridNewDlg::OnOK() {
  if (!UpdateData(true)) return;
  // Validation returns 0 when all is well, otherwise the id of the field to correct. It needs the
  // values just taken by UpdateData, so it cannot run earlier.
  if (const int id = m_New.ValidateOK()) {
    if (QWidget* field = GetDlgItem(id)) field->setFocus();
    return;
  }
  EndDialog(plat::IdOk);
}

void CQVGridNewDlg::RefillList() {
  m_pList->ResetContent();
  for (const std::string& path : m_New.m_Files) m_pList->AddPath(path);
}

void CQVGridNewDlg::OnBrowseFiles() {
  BrowseGridFiles(GetWindow(), m_New.m_Files, m_New.m_nFilterIndex, m_New.m_bRoughness);
  RefillList();
  // The Initialise and output Browse buttons depend on the chosen files, so they are reconsidered
  // after each browse.
  UpdateControls();
}

void CQVGridNewDlg::OnInitialise() {
  // On failure the fields keep their text. On success only the five region fields are written; a
  // full UpdateData(false) would also replace a title or default value typed but not yet taken
  // into the model.
  if (!m_New.OnInitMapRegion()) return;
  SetDlgItemText(CQVGridNew::idWest, Fixed2(m_New.m_dWest));
  SetDlgItemText(CQVGridNew::idEast, Fixed2(m_New.m_dEast));
  SetDlgItemText(CQVGridNew::idSouth, Fixed2(m_New.m_dSouth));
  SetDlgItemText(CQVGridNew::idNorth, Fixed2(m_New.m_dNorth));
  SetDlgItemText(CQVGridNew::idSpacing, Fixed2(m_New.m_dSpacing));
  // Setting the spacing from code does not trigger the textEdited handler, so OK has to be updated
  // explicitly.
  UpdateControls();
}

void CQVGridNewDlg::OnBrowseOutput() {
  // The filter and extension below depend on the file type. Browse is enabled as soon as files are
  // chosen, which can be before Initialise has found that type, hence the message.
  if (m_New.m_strTypeCode.empty()) {
    plat::MessageBox("Please initialise first to determine the file type.");
    return;
  }
  // The folder is remembered before the file dialog and put back at the end, whether a file was
  // chosen or not, so browsing for the output does not move the current folder.
  const std::string folder = plat::CurrentFolder();
  plat::FileChoiceRequest request;
  request.kind = plat::FileChoiceRequest::Kind::Save;
  request.initialFolder = folder;
  request.filter = m_New.OutputFilter();
  request.defaultExtension = m_New.OutputExtension();
  request.mustExist = false;
  if (const std::optional<std::string> path = plat::ChooseFile(request)) {
    // The chosen path and its form with the output extension are both handed over for
    // confirmation. The model and the field change only if a name comes back, so cancelling at
    // either step keeps the previous one.
    if (const std::optional<std::string> named = plat::ConfirmChangedSaveName(
            *path, CQvMeshGridFile::NativePath(*path, m_New.OutputExtension()))) {
      m_New.m_strFileName = *named;
      SetDlgItemText(CQVGridNew::idFileName, m_New.m_strFileName);
    }
  }
  plat::SetCurrentFolder(folder);
}

void CQVGridNewDlg::UpdateControls() {
  const bool files = m_New.CanInitialise();
  GetDlgItem(CQVGridNew::idInitialise)->setEnabled(files);
  GetDlgItem(CQVGridNew::idBrowseOutput)->setEnabled(files);
  GetDlgItem(plat::IdOk)->setEnabled(m_New.CanOK());
  // The value fields follow the check boxes themselves, so an unticked rule has a greyed value.
  GetDlgItem(CQVGridNew::idDefault)->setEnabled(m_pSetMissing->isChecked());
  GetDlgItem(CQVGridNew::idMinimum)->setEnabled(m_pSetMinimum->isChecked());
}
