/*
 * Provides the common frame of the run-data dialogs: a grid of labelled fields, boxed lists below
 * it and a row of buttons. A derived constructor adds its fields, calls EndFields, then adds its
 * lists and the buttons. Once the controls exist, the Show methods and Fill put the run's values
 * into them by control id. Export and Print are passed on to the derived class.
 */
#include "radar/ui/listings/rundatadlg.h"

#include "foundation/files/dataheader.h"
#include "foundation/globalvars.h"
#include "foundation/ui/listingoutput.h"
#include "platform/filechoice.h"
#include "platform/messagebox.h"
#include "platform/paths.h"

#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cstdio>

namespace {

// The cast relies on the dialog window's top layout being a vertical box.
QVBoxLayout* Layout(const plat::Dialog& dlg) {
  return static_cast<QVBoxLayout*>(dlg.GetWindow()->layout());
}

}  // namespace

// The grid is created here but joins the window only in EndFields, so each derived dialog has to
// call that once. The eight header fields fill the first four grid rows.
CRunDataDlg::CRunDataDlg(const std::string& caption, QWidget* parent)
    : plat::Dialog(parent, caption), m_pGrid(new QGridLayout) {
  AddField(idVersion, "Version :");
  AddField(idProject, "Project :");
  AddField(idRunName, "Run :");
  AddField(idCreated, "Created :");
  AddField(idSaved, "Last saved :");
  AddField(idTitle, "Title :");
  AddField(idAuthor, "Author :");
  AddField(idComment, "Comment :");
}

QTreeWidget* CRunDataDlg::GetList(int id) const {
  return static_cast<QTreeWidget*>(GetDlgItem(id));
}

void CRunDataDlg::AddField(int id, const char* label) {
  auto* value = new QLabel;
  AddControl(id, value);
  // m_nRow counts fields, not grid rows, and each field takes two columns. Field 5 lands in grid
  // row 2 with its label in column 2 and its value in column 3.
  m_pGrid->addWidget(new QLabel(label), m_nRow / 2, (m_nRow % 2) * 2);
  m_pGrid->addWidget(value, m_nRow / 2, (m_nRow % 2) * 2 + 1);
  ++m_nRow;
}

void CRunDataDlg::AddTextField(int textId, int valueId) {
  auto* text = new QLabel;
  AddControl(textId, text);
  m_pGrid->addWidget(text, m_nRow / 2, (m_nRow % 2) * 2);
  // Without a value id the cell beside the text stays empty, but the field still uses up its place
  // in the grid.
  if (valueId) {
    auto* value = new QLabel;
    AddControl(valueId, value);
    m_pGrid->addWidget(value, m_nRow / 2, (m_nRow % 2) * 2 + 1);
  }
  ++m_nRow;
}

// The earth lines are added last so that they stand below the derived dialog's own fields.
void CRunDataDlg::EndFields() {
  AddTextField(idEarth1, idEarth2);
  AddTextField(idEarth3, idEarth4);
  Layout(*this)->addLayout(m_pGrid);
}

void CRunDataDlg::AddList(int listId, int boxId, const char* title) {
  auto* box = new QGroupBox(title);
  auto* list = new QTreeWidget;
  list->setRootIsDecorated(false);
  (new QVBoxLayout(box))->addWidget(list);
  AddControl(listId, list);
  // A box is registered only when it has an id; without one its title cannot be changed through
  // GetDlgItem.
  if (boxId) AddControl(boxId, box);
  Layout(*this)->addWidget(box);
}

void CRunDataDlg::AddButtons() {
  auto* buttons = new QHBoxLayout;
  // The virtual call is made when the button is clicked, not here, so AddButtons can be used from
  // a derived constructor and still reach that class's override.
  buttons->addWidget(AddCommandButton(idExport, "Export", [this] { OnExportCommand(); }));
  buttons->addWidget(AddCommandButton(idPrint, "Print", [this] { OnPrintCommand(); }));
  buttons->addStretch();
  buttons->addWidget(AddCommandButton(plat::IdOk, "Close", [this] { EndDialog(plat::IdOk); }));
  Layout(*this)->addLayout(buttons);
}

void CRunDataDlg::ShowHeader(const CDataHeader& h, const std::string& project,
                             const std::string& runName) {
  SetDlgItemText(idVersion, std::to_string(h.Version));
  SetDlgItemText(idProject, project);
  SetDlgItemText(idRunName, runName);
  SetDlgItemText(idCreated, h.GetCreatedText());
  SetDlgItemText(idSaved, h.GetRevisedText());
  SetDlgItemText(idTitle, h.Title);
  SetDlgItemText(idAuthor, h.Author);
  SetDlgItemText(idComment, h.Comment);
}

void CRunDataDlg::ShowEarth(int32_t curvature, int32_t radiusKM, int32_t refraction,
                            double coeff, const char* refractionText) {
  // Clears all four texts first, since the branches below set only some of them. The loop needs
  // the four earth ids to stay consecutive.
  for (int id = idEarth1; id <= idEarth4; ++id) SetDlgItemText(id, "");
  // Without curvature nothing is said about refraction, whatever its setting.
  if (!curvature) {
    SetDlgItemText(idEarth1, "Not using Earth's curvature.");
    return;
  }
  SetDlgItemText(idEarth1, "Using Earth's curvature,  radius :");
  SetDlgItemText(idEarth2, std::to_string(radiusKM));
  if (refraction) {
    char text[64];
    std::snprintf(text, sizeof text, "%.4f", coeff);
    SetDlgItemText(idEarth3, refractionText);
    SetDlgItemText(idEarth4, text);
  } else {
    SetDlgItemText(idEarth3, "Not using atmospheric refraction.");
  }
}

// Replaces the list's whole content, so it can be called again with other rows. Cells are matched
// to columns by position, and the rows must follow the order of the headings.
void CRunDataDlg::Fill(QTreeWidget* list, const std::vector<std::pair<const char*, int>>& columns,
                       const CRadarRows& rows) {
  list->clear();
  QStringList heads;
  for (const auto& c : columns) heads << c.first;
  list->setHeaderLabels(heads);
  const int32_t percent = GetGlobalVars().ScreenScale;
  // A screen scale of 0 or less counts as 100 percent. At 125 percent a width of 50 becomes 62.5
  // and is rounded to 63.
  const double scale = percent > 0 ? percent / 100.0 : 1.0;
  for (size_t i = 0; i < columns.size(); ++i)
    if (columns[i].second > 0)
      list->setColumnWidth(static_cast<int>(i), static_cast<int>(columns[i].second * scale + 0.5));
  for (const auto& row : rows) {
    QStringList cells;
    // Each byte of the cell text becomes one character, so accented letters in labels are read as
    // Latin-1 and not as UTF-8.
    for (const auto& c : row) cells << QString::fromLatin1(c.c_str());
    // The list takes ownership of the item, and clear() deletes it on the next fill.
    list->addTopLevelItem(new QTreeWidgetItem(cells));
  }
}

std::optional<std::string> CRunDataDlg::ChooseListingFile(const std::string& runName,
                                                          const std::string& extension,
                                                          bool* tabs) {
  return ChooseRunListingFile(runName, extension, tabs);
}
