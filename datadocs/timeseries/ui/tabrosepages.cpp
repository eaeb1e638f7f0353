/*
 * Builds the two pages that turn a described frequency table into wind rose data: one collects the
 * rose settings, the other shows them and converts. The settings live in the first page's
 * m_Settings, which the second page reads through a reference, so the first must outlive it.
 * Convert runs from the second page's Next button, calls ConvertTable on the first page and stays
 * on the page to show the resulting text. From then on the page is in its converted state, in
 * which Back ends the wizard instead of turning a page.
 */
#include "datadocs/timeseries/ui/tabrosepages.h"

#include "platform/filechoice.h"
#include "platform/messagebox.h"
#include "platform/paths.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The cast is unchecked: the page's window must already have a QVBoxLayout when a constructor
// calls this.
QVBoxLayout* RosePageLayout(plat::Dialog& page) {
  return static_cast<QVBoxLayout*>(page.GetWindow()->layout());
}

// Fills columns 0 and 1 of the row and leaves column 2 free, which is where the output file's
// Browse button goes.
QLineEdit* RoseEdit(plat::Dialog& page, int id, QGridLayout* grid, int row, const char* label) {
  auto* e = new QLineEdit;
  page.AddControl(id, e);
  grid->addWidget(new QLabel(label), row, 0);
  grid->addWidget(e, row, 1);
  return e;
}

QLabel* RoseField(plat::Dialog& page, int id, QGridLayout* grid, int row, const char* label) {
  auto* l = new QLabel;
  l->setWordWrap(true);
  page.AddControl(id, l);
  grid->addWidget(new QLabel(label), row, 0);
  grid->addWidget(l, row, 1);
  return l;
}

}  // namespace

// ---- the rose settings

CQVTabRosePage::CQVTabRosePage(CTableSheetState& sheet)
    : CTablePage("Wind Distribution Output Data", 220, sheet) {
  auto* layout = RosePageLayout(*this);
  auto* grid = new QGridLayout;
  auto* output = RoseEdit(*this, idOutput, grid, 0, "Output file :");
  // The same limits, 260 here and 80 for the title, are checked again in DoDataExchange; change
  // both places together.
  output->setMaxLength(260);
  auto* browse = AddCommandButton(idBrowse, "Browse...", [this] { OnBrowse(); });
  grid->addWidget(browse, 0, 2);
  RoseEdit(*this, idTitle, grid, 1, "File title :")->setMaxLength(80);
  auto* hours = new QComboBox;
  // The order matters: DoDataExchange exchanges the item's index, with 0 for 8760 and 1 for 8766.
  hours->addItems({"8760", "8766"});
  AddControl(idHours, hours);
  grid->addWidget(new QLabel("Hours in the year"), 2, 0);
  grid->addWidget(hours, 2, 1);
  RoseEdit(*this, idTurbulence, grid, 3, "Turbulence (%) :");
  RoseEdit(*this, idHeight, grid, 4, "Anemometer height (m) :");
  layout->addLayout(grid);
  auto* box = new QGroupBox("Profile");
  auto* g = new QGridLayout(box);
  // The place in this array is the grid row, so the Z0 and exponent fields added below at rows 1
  // and 2 sit beside their own radio buttons.
  const std::pair<int, const char*> radios[3] = {
      {idUniform, "Uniform"}, {idLogarithmic, "Logarithmic,  Z0 ="}, {idExponential, "Exponential,  exp ="}};
  for (int k = 0; k < 3; ++k) {
    auto* r = new QRadioButton(radios[k].second);
    AddControl(radios[k].first, r);
    g->addWidget(r, k, 0);
  }
  auto* z0 = new QLineEdit;
  AddControl(idZ0, z0);
  g->addWidget(z0, 1, 1);
  auto* exponent = new QLineEdit;
  AddControl(idExponent, exponent);
  g->addWidget(exponent, 2, 1);
  layout->addWidget(box);
  layout->addWidget(new QLabel("Note that the Quorvane frequency table created will have wind speeds in m/s"));
  layout->addStretch();
}

void CQVTabRosePage::DoDataExchange(plat::DataExchange* dx) {
  CTableRoseSettings& s = m_Settings;
  plat::DDX_Text(dx, GetDlgItem(idOutput), s.OutputFile);
  plat::DDV_MaxChars(dx, s.OutputFile, 260);
  plat::DDX_Text(dx, GetDlgItem(idTitle), s.Title);
  plat::DDV_MaxChars(dx, s.Title, 80);
  // The combo box exchanges an index, so the hours are mapped to one here and back at the end. A
  // stored 8766 gives index 1; any other value, such as 0, shows as 8760.
  int32_t hours = s.HoursInYear == 8766 ? 1 : 0;
  plat::DDX_CBIndex(dx, qobject_cast<QComboBox*>(GetDlgItem(idHours)), hours);
  plat::DDX_Text(dx, GetDlgItem(idTurbulence), s.Turbulence);
  plat::DDV_MinMaxFloat(dx, s.Turbulence, 0, 100);
  plat::DDX_Text(dx, GetDlgItem(idHeight), s.AnemometerHeight);
  plat::DDV_MinMaxFloat(dx, s.AnemometerHeight, 0.01f, 1000);
  // The buttons are listed in the order Profile counts them, which is not the order of their ids:
  // idExponential is lower than idLogarithmic.
  plat::DDX_Radio(dx, {GetDlgButton(idUniform), GetDlgButton(idLogarithmic), GetDlgButton(idExponential)},
                  s.Profile);
  plat::DDX_Text(dx, GetDlgItem(idZ0), s.Z0);
  // Z0 and the exponent are range-checked whichever profile is chosen, so even a uniform profile
  // needs acceptable values in both fields.
  plat::DDV_MinMaxFloat(dx, s.Z0, 0.00001f, 10);
  plat::DDX_Text(dx, GetDlgItem(idExponent), s.Exponent);
  plat::DDV_MinMaxFloat(dx, s.Exponent, -10, 10);
  // Written only when saving and when no check has failed, so a refused page keeps the earlier
  // hours.
  if (dx->m_bSaveAndValidate && !dx->Failed()) s.HoursInYear = hours == 1 ? 8766 : 8760;
}

// An empty output file name is refused with -2 after the message, with the focus put on the field;
// -1 is the ordinary answer.
int CQVTabRosePage::OnWizardNext() {
  if (m_Settings.OutputFile.empty()) {
    plat::MessageBox("Please select an output file");
    if (QWidget* w = GetDlgItem(idOutput)) w->setFocus();
    return -2;
  }
  return -1;
}

void CQVTabRosePage::OnBrowse() {
  plat::FileChoiceRequest r;
  r.kind = plat::FileChoiceRequest::Kind::Save;
  r.filter = "Wind rose data (*.QVR)|*.QVR||";
  r.defaultExtension = "QVR";
  r.mustExist = false;
  r.confirmOverwrite = true;
  r.initialFolder = plat::CurrentFolder();
  // The path goes into both the setting and the field, because the next saving exchange copies the
  // field's text over the setting. A cancelled choice changes neither.
  if (const auto path = plat::ChooseFile(r)) {
    m_Settings.OutputFile = *path;
    SetDlgItemText(idOutput, *path);
  }
}

bool CQVTabRosePage::ConvertTable(std::string* summary) {
  // Qt keeps override cursors on a stack, so this call must be paired with exactly one restore.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const bool ok = ConvertTableToRose(Data(), m_Settings, summary);
  QApplication::restoreOverrideCursor();
  return ok;
}

// ---- the summary and Convert

CQVTabFinishPage::CQVTabFinishPage(CTableSheetState& sheet, CQVTabRosePage& rose)
    : CTablePage("Summary Information", 222, sheet), m_Rose(rose) {
  // The fields are created empty; OnSetActive fills them in.
  auto* grid = new QGridLayout;
  RoseField(*this, idTableFile, grid, 0, "Input file :");
  RoseField(*this, idInputKind, grid, 1, "Input format :");
  RoseField(*this, idOutputFile, grid, 2, "Output file :");
  RoseField(*this, idOutputKind, grid, 3, "Output format :");
  RosePageLayout(*this)->addLayout(grid);
  auto* m1 = new QLabel;
  m1->setWordWrap(true);
  AddControl(idMessage1, m1);
  auto* m2 = new QLabel;
  m2->setWordWrap(true);
  AddControl(idMessage2, m2);
  RosePageLayout(*this)->addWidget(m1);
  RosePageLayout(*this)->addWidget(m2);
  RosePageLayout(*this)->addStretch();
}

// Refills the fields on every activation, since the user may have gone back and changed the output
// file, and puts the page back into its unconverted state.
bool CQVTabFinishPage::OnSetActive() {
  CTablePage::OnSetActive();
  m_bConverted = false;
  GetSheet()->SetWizardButtons(plat::PSWIZB_BACK | plat::PSWIZB_NEXT);
  GetSheet()->SetButtonText(plat::ID_WIZNEXT, "Convert");
  SetDlgItemText(idTableFile, Data().TableFile);
  SetDlgItemText(idInputKind, "Generic frequency table");
  SetDlgItemText(idOutputFile, m_Rose.m_Settings.OutputFile);
  SetDlgItemText(idOutputKind, "Quorvane rose data");
  SetDlgItemText(idMessage1, " ");
  SetDlgItemText(idMessage2, " ");
  return true;
}

// Converts in place: -2 keeps the page, so the summary text can be read. Finish then takes the
// place of Convert, and Cancel is hidden.
int CQVTabFinishPage::OnWizardNext() {
  std::string summary;
  m_Rose.ConvertTable(&summary);
  SetDlgItemText(idMessage1, summary);
  SetDlgItemText(idMessage2, "");
  plat::PropertySheet* sheet = GetSheet();
  sheet->SetWizardButtons(plat::PSWIZB_BACK | plat::PSWIZB_FINISH);
  sheet->SetButtonText(plat::ID_WIZBACK, "Another");
  sheet->ShowButton(plat::ID_SHEET_CANCEL, false);
  // Switches OnWizardBack to its other branch, matching the "Another" caption set above.
  m_bConverted = true;
  return -2;
}

// Back has two meanings here. The captions and the Cancel button belong to the sheet and not to
// this page, so both branches restore what they changed before leaving; otherwise another page
// would still show "Convert" or "Another".
int CQVTabFinishPage::OnWizardBack() {
  plat::PropertySheet* sheet = GetSheet();
  if (m_bConverted) {
    sheet->SetButtonText(plat::ID_WIZBACK, "< &Back");
    sheet->SetButtonText(plat::ID_WIZNEXT, "&Next >");
    sheet->ShowButton(plat::ID_SHEET_CANCEL, true);
    // Ends the wizard without the pages' checks; the -2 that follows keeps the sheet from turning
    // a page as well.
    EndAsFinished(0);
    return -2;
  }
  sheet->SetWizardButtons(plat::PSWIZB_BACK | plat::PSWIZB_NEXT);
  sheet->SetButtonText(plat::ID_WIZBACK, "< &Back");
  sheet->SetButtonText(plat::ID_WIZNEXT, "&Next >");
  return -1;
}
