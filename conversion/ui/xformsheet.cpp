/*
 * Runs the conversion wizard: the user picks a data type, file and format, passes the settings
 * pages that the format needs, and converts on the summary page. The pages here work on one shared
 * state object, reached through m_Sheet, so a value entered on one page is seen by the others
 * without being passed along. Next and Back handlers return the page to show, or -2 to stay. They
 * set m_bCheck first, and DoDataExchange uses it to tell the model's check which way the user is
 * leaving. Table data is handed to a separate wizard run from the input page.
 */
#include "conversion/ui/xformsheet.h"

#include "datadocs/timeseries/ui/tabrosepages.h"
#include "conversion/ui/tabbedlabel.h"
#include "conversion/ui/xformwidgets.h"
#include "conversion/xformcrosscheck.h"

#include "platform/filechoice.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "platform/ui/frame/pump.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

using namespace qvxfui;

// Indexed by data kind, in the same order as the radio buttons and m_Remembered. The names are
// also the stored profile keys, so renaming one loses the user's remembered format for that kind.
const char* const kKindKeys[4] = {"Height", "Roughness", "Turbine", "Wind"};

}  // namespace

// Turns the list position into a format code. No selection (-1) or a position past the end of the
// list gives 0, so callers get 0 for "no format" and need no range test of their own.
int32_t CQvXformSheetState::FormatCode() const {
  const std::vector<CQvXformFormat>& list = XformFormats(m_nKind);
  if (m_nPosition < 0 || static_cast<size_t>(m_nPosition) >= list.size()) return 0;
  return list[static_cast<size_t>(m_nPosition)].code;
}

// Gathers a snapshot for one conversion. The result is a copy, so callers such as ConvertData can
// replace the file or code without touching the wizard's state.
CQvXformInputs CQvXformSheetState::Inputs() const {
  CQvXformInputs in;
  in.code = FormatCode();
  in.inputFile = m_strInputFile;
  in.trans = m_Trans;
  in.genPar = m_GenPar;
  in.genGrid = m_GenGrid;
  return in;
}

CQvXformPage::CQvXformPage(int index, CQvXformSheetState& sheet)
    : plat::PropertyPage(XformPageCaption(index)), m_Sheet(sheet), m_nIndex(index) {}

// Derived pages call this first and then adjust their own controls. The input page offers no Back
// because it is the first step of the wizard.
bool CQvXformPage::OnSetActive() {
  plat::PropertyPage::OnSetActive();
  if (plat::PropertySheet* s = GetSheet())
    s->SetWizardButtons(m_nIndex == xfPageInput ? plat::PSWIZB_NEXT : plat::PSWIZB_BACK | plat::PSWIZB_NEXT);
  return true;
}

// Common end of a failed check: shows the message, points the exchange at the offending control,
// or at none when the problem names control 0, and marks the exchange as failed. Callers have
// nothing left to do after it.
void CQvXformPage::Refuse(plat::DataExchange* dx, const CQvXformProblem& p) {
  plat::MessageBox(p.message);
  dx->PrepareCtrl(p.control ? GetDlgItem(p.control) : nullptr);
  dx->Fail();
}

// ---- input

CQvXformInputPage::CQvXformInputPage(CQvXformSheetState& sheet) : CQvXformPage(xfPageInput, sheet) {
  for (int k = 0; k < 4; ++k) {
    const std::string v = plat::GetProfileString("INPUTTYPE", kKindKeys[k]);
    // A missing entry keeps the state's initial position. Text that is not a number reads as 0,
    // the first format in the list.
    if (!v.empty()) m_Sheet.m_Remembered[static_cast<size_t>(k)] = static_cast<int32_t>(std::atol(v.c_str()));
  }
  auto* layout = PageLayout(*this);
  auto* kinds = new QGroupBox("Data type");
  auto* kl = new QHBoxLayout(kinds);
  const char* const labels[4] = {"Height", "Roughness", "Turbine", "Wind distribution"};
  for (int k = 0; k < 4; ++k) {
    // The button IDs must run on from idHeight in kind order, since FillFormatList finds the
    // button again as idHeight + kind.
    QRadioButton* r = AddRadio(*this, idHeight + k, labels[k]);
    // The clicked signal is sent for user clicks but not for setChecked, so FillFormatList can
    // check the button itself without calling itself again.
    QObject::connect(r, &QRadioButton::clicked, [this, k] { FillFormatList(k); });
    kl->addWidget(r);
  }
  layout->addWidget(kinds);
  auto* file = new QGridLayout;
  file->addWidget(new QLabel("File name :"), 0, 0);
  AddEdit(*this, idcXfInputFile)->setMaxLength(260);
  file->addWidget(GetDlgItem(idcXfInputFile), 0, 1);
  file->addWidget(AddCommandButton(idcXfBrowse, "Browse", [this] { OnBrowse(); }), 0, 2);
  file->addWidget(new QLabel("File type :"), 1, 0);
  m_pList = new QComboBox;
  AddControl(idcXfFormatList, m_pList);
  file->addWidget(m_pList, 1, 1, 1, 2);
  layout->addLayout(file);
  // Kept out of sight, as the dialog always had it.
  QPushButton* cross = AddCommandButton(idcXfCrossCheck, "Cross Check &Files", [this] { OnCrossCheck(); });
  cross->setVisible(false);
  layout->addWidget(cross, 0, Qt::AlignLeft);
  layout->addStretch();
}

// Saves the remembered positions when the wizard is destroyed, however it was closed. The shared
// state must still exist here; it does, as the pages are members of the object that holds it.
CQvXformInputPage::~CQvXformInputPage() {
  for (int k = 0; k < 4; ++k)
    plat::WriteProfileString("INPUTTYPE", kKindKeys[k], Whole(m_Sheet.m_Remembered[static_cast<size_t>(k)]));
}

bool CQvXformInputPage::OnInitDialog() {
  CQvXformPage::OnInitDialog();
  // Fills the list only now, after the constructor has read the remembered positions from the
  // profile.
  FillFormatList(m_Sheet.m_nKind);
  return true;
}

// Switches the page to another data kind: notes the position in the old kind's list, refills the
// list, then restores the position last used for the new kind. Runs both at start-up and on a
// radio click.
void CQvXformInputPage::FillFormatList(int32_t kind) {
  // The count test matters on the first call. The list is still empty then and its index is -1,
  // which would overwrite the position just read from the profile.
  if (m_Sheet.m_nKind >= 0 && m_Sheet.m_nKind < 4 && m_pList->count() > 0)
    m_Sheet.m_Remembered[static_cast<size_t>(m_Sheet.m_nKind)] = m_pList->currentIndex();
  m_Sheet.m_nKind = kind;
  m_pList->clear();
  for (const CQvXformFormat& f : XformFormats(kind)) m_pList->addItem(f.text, f.code);
  const int32_t remembered = m_Sheet.m_Remembered[static_cast<size_t>(kind)];
  // A remembered position may come from a longer list. With 4 formats, position 3 is restored, but
  // 6 leaves nothing selected, and FormatCode then returns 0.
  m_pList->setCurrentIndex(remembered < m_pList->count() ? remembered : -1);
  m_Sheet.m_nPosition = m_pList->currentIndex();
  if (auto* r = static_cast<QRadioButton*>(GetDlgItem(idHeight + kind))) r->setChecked(true);
}

void CQvXformInputPage::DoDataExchange(plat::DataExchange* dx) {
  plat::DDX_Text(dx, GetDlgItem(idcXfInputFile), m_Sheet.m_strInputFile);
  if (!dx->m_bSaveAndValidate) return;
  // The combo box is not tied to the state by a DDX call, so its position is copied here, and only
  // when saving.
  m_Sheet.m_nPosition = m_pList->currentIndex();
  if (!m_bCheck) return;
  if (const CQvXformProblem p = CheckXformInput(m_Sheet.m_strInputFile, m_Sheet.m_nPosition)) {
    Refuse(dx, p);
    return;
  }
  // Reached only after the check has passed, so a refused choice is not remembered by this line.
  m_Sheet.m_Remembered[static_cast<size_t>(m_Sheet.m_nKind)] = m_Sheet.m_nPosition;
}

void CQvXformInputPage::OnBrowse() {
  plat::FileChoiceRequest r;
  r.filter = "All (*.*)|*.*||";
  r.initialFolder = plat::CurrentFolder();
  if (const auto path = plat::ChooseFile(r)) {
    // Sets the state and the box together, since the next saving exchange reads the box. A
    // cancelled dialog changes neither.
    m_Sheet.m_strInputFile = *path;
    SetDlgItemText(idcXfInputFile, *path);
  }
}

// Kind 1 checks height grids and kind 2 roughness grids. Turbine and wind data have no cross
// check, so nothing happens for them.
void CQvXformInputPage::OnCrossCheck() {
  if (m_Sheet.m_nKind == xfKindHeight) CQvXformHeightPage::CrossCheckFiles(1, 1);
  else if (m_Sheet.m_nKind == xfKindRoughness) CQvXformHeightPage::CrossCheckFiles(2, 1);
}

// The next page depends on the data kind and the format. The position is read from the combo box
// itself, because m_nPosition may be older than the user's last selection until a saving exchange
// has run.
int CQvXformInputPage::OnWizardNext() {
  m_bCheck = true;
  const int next = XformNextPage(m_Sheet.m_nKind, m_pList->currentIndex());
  if (next == xfNextNone) return -2;
  if (next == xfNextTableWizard) return RunTableWizard();
  return next;
}

// Runs the table wizard as a modal sheet inside this page's Next. Its data and rose settings are
// copied in from the shared state before the run and back afterwards, so a second run starts with
// the earlier entries. It returns -2 on all paths, since the outer wizard either stays on this
// page or is about to close.
int CQvXformInputPage::RunTableWizard() {
  // The table wizard takes the file name from the state, so the boxes must be saved and checked
  // first.
  if (!UpdateData(true)) return -2;
  // The table-to-rose pages outlive the sheet that shows them.
  struct Wizard {
    // The sheet is declared first because both pages are constructed with a reference to it.
    std::unique_ptr<CTableSheet> sheet;
    CQVTabRosePage rose;
    CQVTabFinishPage finish;
    explicit Wizard(QWidget* parent)
        : sheet(std::make_unique<CTableSheet>(parent)), rose(*sheet), finish(*sheet, rose) {}
    // Members are destroyed in reverse order, which would end the pages before the sheet that
    // still shows them. The explicit reset destroys the sheet first.
    ~Wizard() { sheet.reset(); }
  };
  plat::PropertySheet* own = GetSheet();
  Wizard w(own ? own->GetWindow() : nullptr);
  CTableSheet& table = *w.sheet;
  table.AddCallerPage(&w.rose, 220);
  table.AddCallerPage(&w.finish, 222);
  table.m_Data = m_Sheet.m_Table;
  // Must follow the copy above, which would otherwise bring back the file name of the previous
  // run.
  table.m_Data.TableFile = m_Sheet.m_strInputFile;
  table.m_Data.Embedded = 1;
  table.m_Data.Offset = 0;
  w.rose.m_Settings = m_Sheet.m_TableRose;
  table.m_Help = [this](int context) {
    if (m_Sheet.m_Help) m_Sheet.m_Help(context);
  };
  const int answer = table.RunModal();
  // Copied back before the answer is looked at, so entries are kept even when the table wizard was
  // cancelled.
  m_Sheet.m_Table = table.m_Data;
  m_Sheet.m_TableRose = w.rose.m_Settings;
  if (answer == plat::IdOk && table.m_Data.ResultCode == 0) return -2;  // another conversion
  // Cancelled or finished: the program ends with it, once this Next has returned.
  if (own)
    QTimer::singleShot(0, own->GetWindow(), [own] { own->PressCancel(); });
  return -2;
}

// ---- summary

CQvXformFinishPage::CQvXformFinishPage(CQvXformSheetState& sheet) : CQvXformPage(xfPageFinish, sheet) {
  auto* layout = PageLayout(*this);
  auto* g = new QGridLayout;
  const std::pair<const char*, int> rows[] = {{"File :", idcXfFinishFile},
                                              {"Of type :", idcXfFinishType},
                                              {"Converted to file :", idcXfFinishOutput},
                                              {"Of type :", idcXfFinishOutType}};
  int row = 0;
  // The row number moves on only after the second widget of a row, so each label stays beside its
  // value.
  for (const auto& [label, id] : rows) {
    g->addWidget(new QLabel(label), row, 0);
    auto* l = new QLabel;
    l->setWordWrap(true);
    AddControl(id, l);
    g->addWidget(l, row++, 1);
  }
  layout->addLayout(g);
  // Two separate lines for the result. ShowSummary blanks them and ShowResult fills them.
  for (int id : {idcXfMess1, idcXfMess2}) {
    auto* l = new CQvTabbedLabel(" ");
    AddControl(id, l);
    layout->addWidget(l);
  }
  layout->addStretch();
}

// Describes the coming conversion from the shared state and blanks any earlier result. Wind and
// turbine data have one fixed output type each and return early; height and roughness can be
// gridded or contour, so their type follows outputKind.
void CQvXformFinishPage::ShowSummary() {
  SetDlgItemText(idcXfFinishFile, m_Sheet.m_strInputFile);
  SetDlgItemText(idcXfFinishType, XformFormatText(m_Sheet.FormatCode()));
  SetDlgItemText(idcXfMess1, " ");
  SetDlgItemText(idcXfMess2, " ");
  if (m_Sheet.m_nKind == xfKindWind) {
    SetDlgItemText(idcXfFinishOutput, m_Sheet.m_RoseValues.outputFile);
    SetDlgItemText(idcXfFinishOutType, "Quorvane rose data");
    return;
  }
  if (m_Sheet.m_nKind == xfKindTurbine) {
    SetDlgItemText(idcXfFinishOutput, m_Sheet.m_TurbValues.outputFile);
    SetDlgItemText(idcXfFinishOutType, "Quorvane turbine data");
    return;
  }
  const bool rough = m_Sheet.m_nKind == xfKindRoughness;
  SetDlgItemText(idcXfFinishOutput, rough ? m_Sheet.m_RoughValues.outputFile : m_Sheet.m_Height.outputFile);
  const int32_t kind = rough ? m_Sheet.m_RoughValues.outputKind : m_Sheet.m_Height.outputKind;
  SetDlgItemText(idcXfFinishOutType, kind == 0 ? "Quorvane gridded data" : "Quorvane contour data");
}

// On failure both texts from the caller are dropped for a fixed message, so callers may build them
// without first testing the outcome.
void CQvXformFinishPage::ShowResult(bool converted, const std::string& message, const std::string& second) {
  SetDlgItemText(idcXfMess1, converted ? message : "The file has not been converted.");
  SetDlgItemText(idcXfMess2, converted ? second : " ");
}

bool CQvXformFinishPage::OnSetActive() {
  CQvXformPage::OnSetActive();
  // The button is shared by all pages of the sheet, so its text is set on each activation here.
  // OnWizardBack puts "Next" back.
  if (plat::PropertySheet* s = GetSheet()) s->SetButtonText(plat::ID_WIZNEXT, "Convert");
  ShowSummary();
  return true;
}

// Converts with the routine for the current data kind, offers the cross check where it applies,
// and shows the result on this same page. The buttons then change so that the user can finish or
// start another conversion.
int CQvXformFinishPage::OnWizardNext() {
  std::string message = "The file has been converted.\n\n", second = " ";
  bool ok;
  const int32_t code = m_Sheet.FormatCode();
  // Wind format 1411 is converted from the raw, transformation and rose settings together, and the
  // raw step's statistics supply the result texts. Other wind formats need the rose settings only.
  if (m_Sheet.m_nKind == xfKindWind && code == 1411) {
    {
      plat::WaitCursor wait;
      ok = XformWindRawConvert(m_Sheet.m_WindRawValues, m_Sheet.m_WindTransValues, m_Sheet.m_RoseValues,
                               m_Sheet.m_strInputFile, code);
    }
    message += XformWindSummaryText(m_Sheet.m_WindRawValues.stats, 1);
    second = XformWindSummaryText(m_Sheet.m_WindRawValues.stats, 2);
  } else if (m_Sheet.m_nKind == xfKindWind) {
    plat::WaitCursor wait;
    ok = XformRoseConvert(m_Sheet.m_RoseValues, m_Sheet.m_strInputFile, code);
  } else {
    // The wait cursor ends with this block, before the cross check question or the result appears.
    plat::WaitCursor wait;
    if (m_Sheet.m_nKind == xfKindTurbine)
      ok = XformTurbConvert(m_Sheet.m_TurbValues, m_Sheet.m_strInputFile, m_Sheet.FormatCode());
    else if (m_Sheet.m_nKind == xfKindRoughness)
      ok = XformRoughConvert(m_Sheet.m_RoughValues, m_Sheet.Inputs());
    else
      ok = XformHeightConvert(m_Sheet.m_Height, m_Sheet.Inputs());
  }
  // The tests run from left to right and stop at the first that fails, so the question is asked
  // only after a successful gridded height conversion of a format that offers the check.
  if (ok && m_Sheet.m_nKind == xfKindHeight && m_Sheet.m_Height.outputKind == 0 &&
      XformOffersCrossCheck(m_Sheet.FormatCode()) &&
      plat::MessageBox("Do you wish to cross check data files for missing data?", {}, plat::Buttons::YesNo,
                       plat::Icon::Question) == plat::IdYes)
    CQvXformHeightPage::CrossCheckFiles(1, 0);
  ShowResult(ok, message, second);
  if (plat::PropertySheet* s = GetSheet()) {
    // Back now serves as "Another" and Next becomes Finish. Cancel is hidden since the conversion
    // has already been done.
    s->SetWizardButtons(plat::PSWIZB_BACK | plat::PSWIZB_FINISH);
    s->SetButtonText(plat::ID_WIZBACK, "Another");
    s->ShowButton(plat::ID_SHEET_CANCEL, false);
  }
  // Tells OnWizardBack that the button now means a new conversion. Without it the user would
  // return to the output page of the finished one.
  m_bAnother = true;
  return -2;
}

// Before a conversion this returns to the output page of the current kind. After one it starts
// again at the input page, with the settings of the last conversion kept except for the region
// marks.
int CQvXformFinishPage::OnWizardBack() {
  int target = XformOutputPage(m_Sheet.m_nKind);
  if (m_bAnother) {
    // The regions belonged to the file just converted, so both marks are cleared and the next file
    // is treated as having no region yet.
    m_Sheet.m_Height.regionInitialised = false;
    m_Sheet.m_RoughValues.regionInitialised = false;
    target = xfPageInput;
  }
  m_bAnother = false;
  if (plat::PropertySheet* s = GetSheet()) {
    // Undoes the button changes made by OnSetActive and OnWizardNext. The buttons belong to the
    // sheet, so the next page would otherwise show "Convert" or "Another" and lack Cancel.
    s->ShowButton(plat::ID_SHEET_CANCEL, true);
    s->SetButtonText(plat::ID_WIZBACK, "Back");
    s->SetButtonText(plat::ID_WIZNEXT, "Next");
    s->SetWizardButtons(plat::PSWIZB_BACK | plat::PSWIZB_NEXT);
  }
  return target;
}

// ---- height output

CQvXformHeightPage::CQvXformHeightPage(CQvXformSheetState& sheet) : CQvXformPage(xfPageHeight, sheet) {
  auto* layout = PageLayout(*this);
  AddOutputFileRows(*this, idcXfTitle, idcXfOutFile, idcXfOutBrowse, [this] { OnBrowse(); });
  AddOutputKinds(*this, idcXfGridded, "Quorvane gridded data (*.GTH) ", idcXfContour,
                 "Quorvane contour data (*.CTH)", [this](int32_t k) { OnOutputKind(k); });
  AddRegionBox(*this, {idcXfRegionInit, idcXfSpacing, idcXfNorth, idcXfWest, idcXfEast, idcXfSouth, idcXfForce},
               [this] { OnRegionInit(); });
  auto* values = new QGridLayout;
  values->addWidget(new QLabel("Default height for missing data (m) :"), 0, 0);
  values->addWidget(AddEdit(*this, idcXfDefault), 0, 1);
  values->addWidget(new QLabel("Minimum height (m) :"), 1, 0);
  values->addWidget(AddEdit(*this, idcXfMinimum), 1, 1);
  values->addWidget(new QLabel("Interpolation method for contours :"), 2, 0);
  auto* interp = new QComboBox;
  interp->addItems({"Local cubics", "Linear"});
  AddControl(idcXfInterp, interp);
  values->addWidget(interp, 2, 1);
  auto* points = new QHBoxLayout;
  points->addWidget(AddRadio(*this, idcXfVector, "Vector"));
  points->addWidget(AddRadio(*this, idcXfRaster, "Raster"));
  values->addLayout(points, 3, 0, 1, 2);
  layout->addLayout(values);
  layout->addStretch();
  // Qt treats radio buttons with the same parent as one exclusive set. Their own group lets Vector
  // or Raster be chosen independently of the output kind.
  Group(*this, {idcXfVector, idcXfRaster});
}

// The controls listed here matter for gridded output (kind 0) only. The default height is not
// among them and stays open for contours too.
void CQvXformHeightPage::OnOutputKind(int32_t kind) {
  m_Sheet.m_Height.outputKind = kind;
  for (int id : {idcXfInterp, idcXfMinimum, idcXfSpacing, idcXfForce, idcXfVector, idcXfRaster})
    Enable(*this, id, kind == 0);
}

bool CQvXformHeightPage::OnSetActive() {
  CQvXformPage::OnSetActive();
  const int32_t code = m_Sheet.FormatCode();
  const bool grid = IsXformHeightGridCode(code);
  // For a grid format this replaces the stored kind, so a contour choice made earlier for another
  // format is not restored later.
  if (grid) OnOutputKind(0);
  else OnOutputKind(m_Sheet.m_Height.outputKind);
  Enable(*this, idcXfContour, !grid);
  static_cast<QRadioButton*>(GetDlgItem(m_Sheet.m_Height.outputKind == 0 ? idcXfGridded : idcXfContour))
      ->setChecked(true);
  return true;
}

void CQvXformHeightPage::DoDataExchange(plat::DataExchange* dx) {
  CQvXformHeightValues& v = m_Sheet.m_Height;
  plat::DDX_Text(dx, GetDlgItem(idcXfTitle), v.title);
  plat::DDV_MaxChars(dx, v.title, 80);
  plat::DDX_Radio(dx, {GetDlgButton(idcXfGridded), GetDlgButton(idcXfContour)}, v.outputKind);
  plat::DDX_Radio(dx, {GetDlgButton(idcXfVector), GetDlgButton(idcXfRaster)}, v.pointKind);
  plat::DDX_CBIndex(dx, static_cast<QComboBox*>(GetDlgItem(idcXfInterp)), v.interpolation);
  plat::DDX_Text(dx, GetDlgItem(idcXfOutFile), v.outputFile);
  plat::DDV_MaxChars(dx, v.outputFile, 260);
  // The check box exchange works on an integer, so the flag goes through a local value in both
  // directions.
  int32_t force = v.force ? 1 : 0;
  plat::DDX_Check(dx, static_cast<QCheckBox*>(GetDlgItem(idcXfForce)), force);
  v.force = force != 0;
  DDX_Real2(dx, *this, idcXfEast, v.east);
  DDX_Real2(dx, *this, idcXfNorth, v.north);
  DDX_Real2(dx, *this, idcXfSouth, v.south);
  DDX_Real2(dx, *this, idcXfWest, v.west);
  DDX_Real2(dx, *this, idcXfSpacing, v.spacing);
  // Spacing takes fractions here, down to 0.1, unlike the whole numbers from 1 on the roughness
  // page.
  plat::DDV_MinMaxDouble(dx, v.spacing, 0.1, 10000);
  plat::DDX_Text(dx, GetDlgItem(idcXfMinimum), v.minimumHeight);
  plat::DDV_MinMaxInt(dx, v.minimumHeight, -500, 30000);
  plat::DDX_Text(dx, GetDlgItem(idcXfDefault), v.defaultHeight);
  // The default for missing data may lie well below the lowest minimum height: -10000 is accepted
  // here, but only -500 above.
  plat::DDV_MinMaxInt(dx, v.defaultHeight, -10000, 30000);
  // The model's check needs complete values, so it is skipped on loading and after a failed field.
  if (!dx->m_bSaveAndValidate || dx->Failed()) return;
  v.checkOnLeave = m_bCheck;
  if (const CQvXformProblem p = CheckXformHeight(v)) Refuse(dx, p);
}

void CQvXformHeightPage::OnBrowse() {
  plat::FileChoiceRequest r;
  r.kind = plat::FileChoiceRequest::Kind::Save;
  r.mustExist = false;
  r.initialFolder = plat::CurrentFolder();
  const bool contour = m_Sheet.m_Height.outputKind == 1;
  r.filter = contour ? "Contour data (*.CTH)|*.CTH||" : "Gridded data (*.GTH)|*.GTH||";
  r.defaultExtension = contour ? "CTH" : "GTH";
  if (const auto path = plat::ChooseFile(r)) {
    m_Sheet.m_Height.outputFile = *path;
    SetDlgItemText(idcXfOutFile, *path);
  }
}

// Asks the model for region values from the input file and shows them. On failure the boxes stay
// as they are. Unlike the roughness page, it also rewrites the title and the point kind.
void CQvXformHeightPage::OnRegionInit() {
  bool ok;
  {
    plat::WaitCursor wait;
    ok = XformHeightRegionInit(m_Sheet.m_Height, m_Sheet.Inputs());
  }
  if (!ok) return;
  const CQvXformHeightValues& v = m_Sheet.m_Height;
  SetDlgItemText(idcXfTitle, v.title);
  SetDlgItemText(idcXfWest, Real2(v.west));
  SetDlgItemText(idcXfSouth, Real2(v.south));
  SetDlgItemText(idcXfEast, Real2(v.east));
  SetDlgItemText(idcXfNorth, Real2(v.north));
  SetDlgItemText(idcXfSpacing, Real2(v.spacing));
  SetDlgItemText(idcXfDefault, Whole(v.defaultHeight));
  static_cast<QRadioButton*>(GetDlgItem(v.pointKind == 0 ? idcXfVector : idcXfRaster))->setChecked(true);
}

int CQvXformHeightPage::OnWizardNext() {
  // The user can be held on this page when no region has been initialised; m_bCheck changes only
  // if they go on.
  if (!GoOnWithRegion(m_Sheet.m_Height.regionInitialised)) return -2;
  m_bCheck = true;
  return xfPageFinish;
}

int CQvXformHeightPage::OnWizardBack() {
  m_bCheck = false;
  return xfPageTrans;
}

// Converts another file with this page's output settings. The file and code replace those in a
// copy of the inputs, so the wizard's own selection is unchanged.
bool CQvXformHeightPage::ConvertData(const std::string& inputFile, int32_t code) {
  CQvXformInputs in = m_Sheet.Inputs();
  in.inputFile = inputFile;
  in.code = code;
  return XformHeightConvert(m_Sheet.m_Height, in);
}

// ---- generic contours

CQvXformGenParPage::CQvXformGenParPage(CQvXformSheetState& sheet) : CQvXformPage(xfPageGenPar, sheet) {
  auto* layout = PageLayout(*this);
  QCheckBox* on = AddCheck(*this, idcXfDelimOn,
                           "Contours start with text delimiter (at start of 1st information line) "
                           "without the number of contour points being specified");
  // The flag is stored at the click because ApplyEnables reads it from the state and not from the
  // check box.
  QObject::connect(on, &QCheckBox::clicked, [this](bool c) {
    m_Sheet.m_GenPar.delimiterOn = c;
    ApplyEnables();
  });
  layout->addWidget(on);
  auto* g = new QGridLayout;
  const std::pair<const char*, int> rows[] = {
      {"Number of header lines at the beginning of the file : ", idcXfHeaderLines},
      {"Line number (of the header lines) containing the title : ", idcXfTitleLine},
      {"Number of information lines beginning each contour : ", idcXfInfoLines},
      {"Line number (of the information lines) containing the contour parameters : ", idcXfParamLine},
      {"Number of parameters on the contour information line (including delimiter) : ", idcXfParamCount},
      {"Number of the parameter that specifies the number of contour points : ", idcXfCountParam},
      {"Number of the parameter that specifies the (left) level of the contour line : ", idcXfLevelParam},
      {"Number of the parameter that specifies the right level of the contour line : ", idcXfLevel2Param},
      {"Delimiter : ", idcXfDelimiter}};
  int row = 0;
  for (const auto& [label, id] : rows) {
    g->addWidget(new QLabel(label), row, 0);
    g->addWidget(AddEdit(*this, id), row++, 1);
  }
  layout->addLayout(g);
  layout->addStretch();
}

// Contours end either by a delimiter or by a point count, so exactly one of these two boxes is
// open at a time.
void CQvXformGenParPage::ApplyEnables() {
  Enable(*this, idcXfDelimiter, m_Sheet.m_GenPar.delimiterOn);
  Enable(*this, idcXfCountParam, !m_Sheet.m_GenPar.delimiterOn);
}

bool CQvXformGenParPage::OnSetActive() {
  CQvXformPage::OnSetActive();
  ApplyEnables();
  return true;
}

void CQvXformGenParPage::DoDataExchange(plat::DataExchange* dx) {
  CQvXformGenParValues& v = m_Sheet.m_GenPar;
  int32_t on = v.delimiterOn ? 1 : 0;
  plat::DDX_Check(dx, static_cast<QCheckBox*>(GetDlgItem(idcXfDelimOn)), on);
  v.delimiterOn = on != 0;
  struct Field {
    int id;
    int32_t* value;
    int32_t lo, hi;
  };
  // Each row ties a box to its value and its accepted range. A new field needs a row here and one
  // in the constructor's list, or its box would not exist when it is looked up.
  const Field fields[] = {{idcXfHeaderLines, &v.headerLines, 0, 10000}, {idcXfTitleLine, &v.titleLine, 0, 10},
                          {idcXfInfoLines, &v.infoLines, 1, 10000},     {idcXfParamLine, &v.paramLine, 1, 10},
                          {idcXfParamCount, &v.paramCount, 1, 100},     {idcXfCountParam, &v.countParam, 0, 100},
                          {idcXfLevelParam, &v.levelParam, 0, 100},     {idcXfLevel2Param, &v.level2Param, 0, 100}};
  // Runs over disabled boxes as well, so the count parameter must lie within 0 to 100 even while
  // the delimiter is in use.
  for (const Field& f : fields) {
    plat::DDX_Text(dx, GetDlgItem(f.id), *f.value);
    plat::DDV_MinMaxInt(dx, *f.value, f.lo, f.hi);
  }
  plat::DDX_Text(dx, GetDlgItem(idcXfDelimiter), v.delimiter);
}

int CQvXformGenParPage::OnWizardNext() {
  m_bCheck = true;
  return xfPageTrans;
}

int CQvXformGenParPage::OnWizardBack() {
  m_bCheck = false;
  return xfPageInput;
}

// ---- transformation

CQvXformTransPage::CQvXformTransPage(CQvXformSheetState& sheet) : CQvXformPage(xfPageTrans, sheet) {
  auto* layout = PageLayout(*this);
  QCheckBox* apply = AddCheck(*this, idcXfApply, "Apply transform");
  QObject::connect(apply, &QCheckBox::clicked, [this](bool c) {
    m_Sheet.m_Trans.apply = c;
    ApplyEnables(c);
  });
  layout->addWidget(apply);
  // The four edits take consecutive IDs from first in the order West, South, East, North. The
  // field array in DoDataExchange relies on the same order.
  auto box = [this, layout](const char* title, int first) {
    auto* b = new QGroupBox(title);
    auto* g = new QGridLayout(b);
    const char* const labels[4] = {"West", "South", "East", "North"};
    for (int k = 0; k < 4; ++k) {
      g->addWidget(new QLabel(labels[k]), k, 0);
      g->addWidget(AddEdit(*this, first + k), k, 1);
    }
    layout->addWidget(b);
  };
  box("Input Coordinates", idcXfInWest);
  box("Transformed to", idcXfOutWest);
  auto* values = new QGroupBox("Height or roughness");
  auto* vg = new QGridLayout(values);
  vg->addWidget(new QLabel("Scale"), 0, 0);
  vg->addWidget(AddEdit(*this, idcXfValueScale), 0, 1);
  vg->addWidget(new QLabel("Offset"), 1, 0);
  vg->addWidget(AddEdit(*this, idcXfValueOffset), 1, 1);
  layout->addWidget(values);
  layout->addWidget(AddCommandButton(idcXfReset, "Reset to defaults", [this] { OnReset(); }), 0, Qt::AlignLeft);
  layout->addStretch();
}

// Relies on the IDs from idcXfInWest to idcXfValueOffset being consecutive and belonging to these
// edits only. An unrelated ID placed between them would be switched along with the transform.
void CQvXformTransPage::ApplyEnables(bool on) {
  for (int id = idcXfInWest; id <= idcXfValueOffset; ++id) Enable(*this, id, on);
}

bool CQvXformTransPage::OnSetActive() {
  CQvXformPage::OnSetActive();
  ApplyEnables(m_Sheet.m_Trans.apply);
  return true;
}

void CQvXformTransPage::OnReset() {
  ResetXformTrans(m_Sheet.m_Trans);
  // The boxes must be reloaded after the reset, or the next saving exchange would write their old
  // numbers over the defaults.
  UpdateData(false);
  ApplyEnables(true);
}

void CQvXformTransPage::DoDataExchange(plat::DataExchange* dx) {
  CQvXformTransValues& v = m_Sheet.m_Trans;
  int32_t apply = v.apply ? 1 : 0;
  plat::DDX_Check(dx, static_cast<QCheckBox*>(GetDlgItem(idcXfApply)), apply);
  v.apply = apply != 0;
  // Position k belongs to the box idcXfInWest + k: 0 to 3 are the input edges, 4 to 7 the output
  // edges, 8 the scale and 9 the offset. Reordering either side would silently swap coordinates.
  float* const fields[10] = {&v.inWest,  &v.inSouth,  &v.inEast,  &v.inNorth,   &v.outWest,
                             &v.outSouth, &v.outEast, &v.outNorth, &v.valueScale, &v.valueOffset};
  for (int k = 0; k < 10; ++k) plat::DDX_Text(dx, GetDlgItem(idcXfInWest + k), *fields[k]);
  if (!dx->m_bSaveAndValidate || dx->Failed()) return;
  v.checkOnLeave = m_bCheck;
  if (const CQvXformProblem p = CheckXformTrans(v)) Refuse(dx, p);
}

int CQvXformTransPage::OnWizardNext() {
  m_bCheck = true;
  // Roughness data goes to the roughness output page and any other kind to the height page.
  return m_Sheet.m_nKind == xfKindRoughness ? xfPageRough : xfPageHeight;
}

int CQvXformTransPage::OnWizardBack() {
  m_bCheck = false;
  // The page before this one depends on the format, since the generic contour and generic grid
  // pages both lead here.
  return XformTransBackPage(m_Sheet.FormatCode());
}

// ---- generic grids

CQvXformGenGridPage::CQvXformGenGridPage(CQvXformSheetState& sheet) : CQvXformPage(xfPageGenGrid, sheet) {
  auto* layout = PageLayout(*this);
  auto* g = new QGridLayout;
  g->addWidget(new QLabel("Number of header lines at the beginning of the file : "), 0, 0);
  g->addWidget(AddEdit(*this, idcXfGridHeader), 0, 1);
  g->addWidget(new QLabel("Line number (of the header lines) containing the title (0=no title) : "), 1, 0);
  g->addWidget(AddEdit(*this, idcXfGridTitle), 1, 1);
  g->addWidget(new QLabel("Grid spacing of input data :\n(same in each direction)"), 2, 0);
  g->addWidget(AddEdit(*this, idcXfGridSpacing), 2, 1);
  layout->addLayout(g);
  auto* format = new QHBoxLayout;
  QRadioButton* free = AddRadio(*this, idcXfFree, "Free format");
  QRadioButton* fixed = AddRadio(*this, idcXfFixed, "Fixed format");
  QObject::connect(free, &QRadioButton::clicked, [this] { ApplyFormat(0); });
  QObject::connect(fixed, &QRadioButton::clicked, [this] { ApplyFormat(1); });
  format->addWidget(free);
  format->addWidget(fixed);
  layout->addLayout(format);
  auto* cols = new QGridLayout;
  cols->addWidget(new QLabel("Column"), 0, 1);
  cols->addWidget(new QLabel("Start character"), 0, 2);
  cols->addWidget(new QLabel("End character"), 0, 3);
  const char* const names[3] = {"Easting", "Northing", "Height"};
  // Row k uses the k-th ID after each of the three East IDs, so Northing and Height must follow
  // East in all three ID ranges. DoDataExchange uses the same order.
  for (int k = 0; k < 3; ++k) {
    cols->addWidget(new QLabel(names[k]), k + 1, 0);
    cols->addWidget(AddEdit(*this, idcXfEastCol + k), k + 1, 1);
    cols->addWidget(AddEdit(*this, idcXfEastStart + k), k + 1, 2);
    cols->addWidget(AddEdit(*this, idcXfEastEnd + k), k + 1, 3);
  }
  layout->addLayout(cols);
  layout->addStretch();
}

// Format 0 (free) finds a value by column number, and format 1 (fixed) by start and end character,
// so only the matching boxes are open.
void CQvXformGenGridPage::ApplyFormat(int32_t format) {
  m_Sheet.m_GenGrid.format = format;
  for (int k = 0; k < 3; ++k) {
    Enable(*this, idcXfEastCol + k, format == 0);
    Enable(*this, idcXfEastStart + k, format == 1);
    Enable(*this, idcXfEastEnd + k, format == 1);
  }
}

bool CQvXformGenGridPage::OnSetActive() {
  CQvXformPage::OnSetActive();
  CQvXformGenGridValues& v = m_Sheet.m_GenGrid;
  // The code is copied into the values because CheckXformGenGrid receives only these and cannot
  // ask the sheet.
  v.code = m_Sheet.FormatCode();
  // The grid spacing can be entered for these two formats only.
  Enable(*this, idcXfGridSpacing, v.code == 1111 || v.code == 1511);
  static_cast<QRadioButton*>(GetDlgItem(v.format == 0 ? idcXfFree : idcXfFixed))->setChecked(true);
  // Called explicitly because checking the button from code does not send the clicked signal that
  // would set the enables.
  ApplyFormat(v.format);
  return true;
}

void CQvXformGenGridPage::DoDataExchange(plat::DataExchange* dx) {
  CQvXformGenGridValues& v = m_Sheet.m_GenGrid;
  plat::DDX_Text(dx, GetDlgItem(idcXfGridHeader), v.headerLines);
  plat::DDV_MinMaxInt(dx, v.headerLines, 0, 1000000);
  plat::DDX_Text(dx, GetDlgItem(idcXfGridTitle), v.titleLine);
  plat::DDV_MinMaxInt(dx, v.titleLine, 0, 1000000);
  plat::DDX_Radio(dx, {GetDlgButton(idcXfFree), GetDlgButton(idcXfFixed)}, v.format);
  plat::DDX_Text(dx, GetDlgItem(idcXfGridSpacing), v.spacing);
  int32_t* const cols[3] = {&v.eastColumn, &v.northColumn, &v.heightColumn};
  int32_t* const starts[3] = {&v.eastStart, &v.northStart, &v.heightStart};
  int32_t* const ends[3] = {&v.eastEnd, &v.northEnd, &v.heightEnd};
  // Boxes for the format not in use are exchanged and range checked too, so their values are kept
  // when the user switches between free and fixed.
  for (int k = 0; k < 3; ++k) {
    plat::DDX_Text(dx, GetDlgItem(idcXfEastCol + k), *cols[k]);
    plat::DDV_MinMaxInt(dx, *cols[k], 0, 3);
    plat::DDX_Text(dx, GetDlgItem(idcXfEastStart + k), *starts[k]);
    plat::DDV_MinMaxInt(dx, *starts[k], 0, 256);
    plat::DDX_Text(dx, GetDlgItem(idcXfEastEnd + k), *ends[k]);
    plat::DDV_MinMaxInt(dx, *ends[k], 0, 256);
  }
  if (!dx->m_bSaveAndValidate || dx->Failed()) return;
  // Must be set before the check below, which gets it as part of the values.
  v.checkOnLeave = m_bCheck;
  if (const CQvXformProblem p = CheckXformGenGrid(v)) Refuse(dx, p);
}

int CQvXformGenGridPage::OnWizardNext() {
  m_bCheck = true;
  return xfPageTrans;
}

int CQvXformGenGridPage::OnWizardBack() {
  m_bCheck = false;
  return xfPageInput;
}

// ---- the sheet

CQvXformSheetPages::CQvXformSheetPages()
    : m_Input(*this), m_Finish(*this), m_HeightPage(*this), m_Rough(*this),
      m_Turb(*this), m_Rose(*this), m_GenParPage(*this),
      m_TransPage(*this), m_WindRaw(*this), m_WindTrans(*this),
      m_GenGridPage(*this) {}

CQvXformSheet::CQvXformSheet(QWidget* parent) : plat::PropertySheet("Wizard", parent) {
  // The position in this array becomes the page's index in the sheet, so it must agree with the
  // xfPage numbers that the Next and Back handlers return.
  plat::PropertyPage* const pages[xfPageCount] = {&m_Input,      &m_Finish,    &m_HeightPage, &m_Rough,
                                                  &m_Turb,       &m_Rose,      &m_GenParPage, &m_TransPage,
                                                  &m_WindRaw,    &m_WindTrans, &m_GenGridPage};
  for (plat::PropertyPage* p : pages) AddPage(p);
  SetWizardMode();
  SetHelp([this] { OnHelp(); });
}

void CQvXformSheet::OnHelp() {
  // The help context follows the page being shown. Without a help handler the request is ignored.
  if (m_Help) m_Help(XformHelpContext(GetActiveIndex()));
}
